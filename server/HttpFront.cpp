#include "HttpFront.h"

#include "Limits.h"
#include "Log.h"

#include <microhttpd.h>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <optional>
#include <cerrno>
#include <atomic>
#include <cstring>
#include <deque>
#include <functional>
#include <stdexcept>
#include <thread>
#include <unordered_map>
#include <vector>

namespace zozsrv {

// One request from its headers to its answer.
struct HttpFront::Call {
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();  // its body came in
    MHD_Connection* connection = nullptr;
    ConnectionWatch::Link* link = nullptr;
    std::string address;  // the caller's
    std::string path;
    std::string method;
    std::string pragma;
    std::string sessionId;  // of the pragma
    std::string loginName;  // of a login's body
    std::string body;
    size_t received = 0;
    size_t bodyLimit = 0;
    size_t room = 0;         // of its body, taken from the front's BodyRoom
    bool holdsRoom = false;  // a logged-in session's call: gives its room back when it ends
    bool handedOver = false;
    bool inLine = false;  // holds or waits for its session's turn
    // Set by the first of the two that must both have happened before a
    // call that waited in its session's line starts: its connection was
    // suspended, and its turn came.
    std::atomic<bool> lineReady = false;
    Reply reply;
};

namespace {

constexpr const char* jsonType = "application/json";
constexpr size_t discardLimitBytes = 64 * maxBodyBytes;
constexpr const char* tooManyWithName =
    "Hay demasiados ingresos en curso con ese nombre de usuario; intente de nuevo en unos segundos.";
constexpr const char* tooManyFromAddress =
    "Hay demasiados ingresos en curso desde su dirección; intente de nuevo en unos segundos.";
constexpr const char* tooManyLogins =
    "El servidor tiene demasiados ingresos en curso; intente de nuevo en unos segundos.";
constexpr const char* tooManyInSession =
    "Esta sesión ya tiene demasiadas llamadas en curso; espere sus respuestas e intente de nuevo.";
constexpr const char* tooManyLargeBodies =
    "El servidor está recibiendo demasiadas llamadas grandes; intente de nuevo en unos segundos.";
constexpr const char* loginMethod = "LoginUsuario";

void hashCredentials(unsigned char (&out)[crypto_generichash_BYTES], std::string_view text)
{
    crypto_generichash(out, sizeof out, reinterpret_cast<const unsigned char*>(text.data()), text.size(), nullptr, 0);
}

std::string_view trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

std::string shortId(const std::string& sessionId) { return sessionId.empty() ? "-" : sessionId.substr(0, 8); }

bool skipPrefix(std::string_view& text, std::string_view prefix)
{
    if (text.substr(0, prefix.size()) != prefix) return false;
    text.remove_prefix(prefix.size());
    return true;
}

const char* header(MHD_Connection* connection, const char* name)
{
    return MHD_lookup_connection_value(connection, MHD_HEADER_KIND, name);
}

MHD_Result send(MHD_Connection* connection, const Reply& reply, const std::string& sessionExpiry,
               bool closeAfter = false)
{
    MHD_Response* response = MHD_create_response_from_buffer(reply.body.size(), const_cast<char*>(reply.body.data()),
                                                              MHD_RESPMEM_MUST_COPY);
    if (!response) return MHD_NO;
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, jsonType);
    if (!reply.sessionId.empty())
        MHD_add_response_header(response, "Pragma", ("dssession=" + reply.sessionId + sessionExpiry).c_str());
    if (reply.status == 401) MHD_add_response_header(response, MHD_HTTP_HEADER_WWW_AUTHENTICATE, "Basic realm=\"zoziz\"");
    if (closeAfter) MHD_add_response_header(response, MHD_HTTP_HEADER_CONNECTION, "close");
    const MHD_Result queued = MHD_queue_response(connection, reply.status, response);
    MHD_destroy_response(response);
    return queued;
}

// A request refused before its body is read.
MHD_Result refuse(MHD_Connection* connection, const Reply& reply, bool closeAfter = false)
{
    logLine("- - - " + reply.outcome + " (HTTP " + std::to_string(reply.status) + ")");
    return send(connection, reply, {}, closeAfter);
}

ConnectionWatch::Link* linkOf(MHD_Connection* connection)
{
    const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
    return info ? static_cast<ConnectionWatch::Link*>(info->socket_context) : nullptr;
}

void completed(void* front, MHD_Connection* connection, void** state, MHD_RequestTerminationCode)
{
    auto* call = static_cast<HttpFront::Call*>(*state);
    *state = nullptr;
    static_cast<HttpFront*>(front)->finished(call, linkOf(connection));
}

std::string addressText(const sockaddr* address)
{
    char text[INET6_ADDRSTRLEN] = "?";
    if (!address) return text;
    if (address->sa_family == AF_INET)
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, text, sizeof text);
    else if (address->sa_family == AF_INET6)
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr, text, sizeof text);
    return text;
}

void connectionChanged(void* watch, MHD_Connection* connection, void** context, MHD_ConnectionNotificationCode code)
{
    auto& connections = *static_cast<ConnectionWatch*>(watch);
    if (code == MHD_CONNECTION_NOTIFY_STARTED) {
        const MHD_ConnectionInfo* fd = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
        const MHD_ConnectionInfo* address = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
        *context = connections.opened(fd ? fd->connect_fd : -1, addressText(address ? address->client_addr : nullptr));
    } else {
        connections.closed(static_cast<ConnectionWatch::Link*>(*context));
        *context = nullptr;
    }
}

// The request line was read; the request's own state starts empty.
void* requestLineRead(void* watch, const char*, MHD_Connection* connection)
{
    static_cast<ConnectionWatch*>(watch)->requestLineIn(linkOf(connection));
    return nullptr;
}

// Whether the client closed its side of the connection (or it failed).
bool callerGone(MHD_Connection* connection)
{
    const MHD_ConnectionInfo* fd = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
    if (!fd) return false;
    pollfd closed{fd->connect_fd, POLLRDHUP, 0};
    return poll(&closed, 1, 0) == 1 && (closed.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
}

// The text a login is refused with when it finds no place, or loses its
// place to a caller from a less crowded address.
const char* admissionText(WorkerPool::Admission admission)
{
    switch (admission) {
    case WorkerPool::Admission::NameFull:
        return tooManyWithName;
    case WorkerPool::Admission::AddressFull:
        return tooManyFromAddress;
    default:
        return tooManyLogins;
    }
}

const char* admissionText(WorkerPool::Start start)
{
    return admissionText(start == WorkerPool::Start::NameRefused ? WorkerPool::Admission::NameFull
                                                                 : WorkerPool::Admission::QueueFull);
}

bool refused(WorkerPool::Start start)
{
    return start == WorkerPool::Start::Refused || start == WorkerPool::Start::NameRefused;
}

// What sends a call's answer once its place in a pool is free.
WorkerPool::Then resume(MHD_Connection* connection)
{
    return [connection] { MHD_resume_connection(connection); };
}

// Calls for the login pool: logins, whatever session they carry, and the
// calls without a session that may take long.
bool forLoginPool(const std::string& method, const std::string& sessionId)
{
    return method == loginMethod || (sessionId.empty() && Dispatcher::mayWait(method));
}

// The values of every header `name` of the request, trimmed, in order.
std::vector<std::string> headerValues(MHD_Connection* connection, const char* name)
{
    struct Wanted {
        const char* name;
        std::vector<std::string> values;
    } wanted{name, {}};
    MHD_get_connection_values(
        connection, MHD_HEADER_KIND,
        [](void* state, MHD_ValueKind, const char* key, const char* value) -> MHD_Result {
            auto& wanted = *static_cast<Wanted*>(state);
            if (strcasecmp(key, wanted.name) == 0) wanted.values.emplace_back(trim(value ? value : ""));
            return MHD_YES;
        },
        &wanted);
    return wanted.values;
}

// Whether the request carries Content-Length more than once with different
// values: where its body ends would be a guess.
bool conflictingLengths(MHD_Connection* connection)
{
    const std::vector<std::string> lengths = headerValues(connection, MHD_HTTP_HEADER_CONTENT_LENGTH);
    return std::adjacent_find(lengths.begin(), lengths.end(), std::not_equal_to<>()) != lengths.end();
}

// Whether the request's body comes in a transfer coding other than plain
// chunked (gzip, or chunked more than once): the server reads no other, and
// where such a body ends it cannot tell.
bool unreadableCoding(MHD_Connection* connection)
{
    const std::vector<std::string> codings = headerValues(connection, MHD_HTTP_HEADER_TRANSFER_ENCODING);
    return codings.size() > 1 || (codings.size() == 1 && strcasecmp(codings.front().c_str(), "chunked") != 0);
}

// The body size the headers announce: its Content-Length, or nothing
// (chunked, or none given).
std::optional<unsigned long long> announcedLength(MHD_Connection* connection)
{
    const char* text = header(connection, MHD_HTTP_HEADER_CONTENT_LENGTH);
    if (!text) return std::nullopt;
    const std::string_view value = trim(text);
    unsigned long long length = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), length);
    if (error == std::errc::result_out_of_range) return std::numeric_limits<unsigned long long>::max();
    if (error != std::errc() || end != value.data() + value.size()) return std::nullopt;
    return length;
}

}  // namespace

std::string sessionOfPragma(std::string_view pragma)
{
    constexpr std::string_view key = "dssession=";
    while (!pragma.empty()) {
        const size_t comma = pragma.find(',');
        const std::string_view part = trim(pragma.substr(0, comma));
        if (part.substr(0, key.size()) == key) return std::string(trim(part.substr(key.size())));
        if (comma == std::string_view::npos) break;
        pragma.remove_prefix(comma + 1);
    }
    return {};
}

std::string methodOfPath(std::string_view path)
{
    if (!skipPrefix(path, "/datasnap/rest/TServerMethods1/")) return {};
    if (!skipPrefix(path, "%22")) skipPrefix(path, "\"");
    size_t length = 0;
    while (length < path.size() && (std::isalnum(static_cast<unsigned char>(path[length])) || path[length] == '_'))
        ++length;
    const std::string_view method = path.substr(0, length);
    path.remove_prefix(length);
    if (!skipPrefix(path, "%22")) skipPrefix(path, "\"");
    skipPrefix(path, "/");
    return path.empty() ? std::string(method) : std::string();
}

HttpFront::HttpFront(Dispatcher& dispatcher, std::chrono::seconds idleTimeout, const Credentials& credentials,
                     TlsFiles tls, FrontLimits limits)
    : dispatcher_(dispatcher),
      sessionExpiry_(",dssessionexpires=" + std::to_string(idleTimeout.count() * 1000)),
      authRequired_(!credentials.user.empty()),
      tls_(std::move(tls)),
      limits_(limits),
      bodies_({1 + limits.waitingPerSession, limits.sharedBodyBytes, maxSessionlessBodyBytes})
{
    if (authRequired_) hashCredentials(expected_, credentials.user + ":" + credentials.password);
}

HttpFront::~HttpFront()
{
    if (daemon_) MHD_stop_daemon(daemon_);
    workers_.reset();
    anonymous_.reset();
    checks_.reset();
    if (listenSocket_ >= 0) ::close(listenSocket_);
}

int HttpFront::bind(const std::string& host, int port)
{
    const std::string where = host + ":" + std::to_string(port);
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || !found)
        throw std::runtime_error("no se pudo escuchar en " + where + ": dirección desconocida");
    std::string error = "sin dirección";
    for (addrinfo* address = found; address && listenSocket_ < 0; address = address->ai_next) {
        const int fd = ::socket(address->ai_family, address->ai_socktype | SOCK_CLOEXEC, address->ai_protocol);
        if (fd < 0) continue;
        // SO_REUSEADDR only: a port another process listens on stays refused.
        const int on = 1;
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        if (::bind(fd, address->ai_addr, address->ai_addrlen) == 0 && ::listen(fd, 512) == 0) {
            listenSocket_ = fd;
        } else {
            error = errno == EADDRINUSE ? "el puerto ya está en uso" : std::strerror(errno);
            ::close(fd);
        }
    }
    freeaddrinfo(found);
    if (listenSocket_ < 0) throw std::runtime_error("no se pudo escuchar en " + where + ": " + error);

    sockaddr_storage bound{};
    socklen_t length = sizeof bound;
    getsockname(listenSocket_, reinterpret_cast<sockaddr*>(&bound), &length);
    return ntohs(bound.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port
                                             : reinterpret_cast<sockaddr_in*>(&bound)->sin_port);
}

bool HttpFront::run()
{
    if (listenSocket_ < 0) return false;
    workers_ = std::make_unique<WorkerPool>(limits_.workers);
    anonymous_ = std::make_unique<WorkerPool>(
        limits_.anonymousWorkers,
        WorkerPool::Caps{limits_.anonymousPerName, limits_.anonymousPerAddress, limits_.anonymousQueue,
                         limits_.returningQueue, limits_.returningPerName},
        limits_.hurriedBacklog, limits_.returningWorkers);
    checks_ = std::make_unique<WorkerPool>(limits_.checkWorkers);

    const auto onRequest = [](void* self, MHD_Connection* connection, const char* url, const char* method,
                              const char*, const char* upload, size_t* uploadSize, void** state) -> MHD_Result {
        auto& front = *static_cast<HttpFront*>(self);
        auto* call = static_cast<Call*>(*state);
        if (!call) {  // headers read, body not yet
            if (conflictingLengths(connection))
                return refuse(connection, errorReply(400, "SOLICITUD", "La llamada trae dos longitudes distintas."),
                              true);
            if (unreadableCoding(connection))
                return refuse(connection,
                              errorReply(501, "SOLICITUD", "La llamada viene en una codificación que el servidor no lee."),
                              true);
            if (front.authRequired_ && !front.authorized(header(connection, MHD_HTTP_HEADER_AUTHORIZATION)))
                return refuse(connection, errorReply(401, "AUTENTICACION", "Usuario o clave del servidor incorrectos."));
            if (std::strcmp(method, MHD_HTTP_METHOD_POST) != 0 || methodOfPath(url).empty())
                return refuse(connection, errorReply(404, "METODO_DESCONOCIDO", "El servidor no tiene ese método."));
            call = new Call;
            call->connection = connection;
            call->link = linkOf(connection);
            const MHD_ConnectionInfo* address = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
            call->address = addressText(address ? address->client_addr : nullptr);
            call->path = url;
            call->method = methodOfPath(url);
            if (const char* pragma = header(connection, "Pragma")) call->pragma = pragma;
            call->sessionId = sessionOfPragma(call->pragma);
            // A login carries a name and a password, and a call without a
            // valid session may only log in or read the login's own rows:
            // their bodies are small, and are refused from the headers
            // before anything of them is held.
            const bool inSession = !call->sessionId.empty() && front.dispatcher_.knowsSession(call->sessionId);
            call->bodyLimit = inSession && call->method != loginMethod ? maxBodyBytes : maxSessionlessBodyBytes;
            const std::optional<unsigned long long> length = announcedLength(connection);
            if (!inSession && length && *length > call->bodyLimit) {
                delete call;
                return refuse(connection, errorReply(413, "DEMASIADO_GRANDE", bodyTooLarge), true);
            }
            if (inSession) {
                // A logged-in session's call takes room for its body before
                // any of it is read: a place in its session's line, and for
                // a large body a part of what all sessions may hold.
                const bool chunked = header(connection, MHD_HTTP_HEADER_TRANSFER_ENCODING) != nullptr;
                call->room = length ? std::min<size_t>(*length, call->bodyLimit) : chunked ? call->bodyLimit : 0;
                const BodyRoom::Taken taken = front.bodies_.take(call->sessionId, call->room);
                if (taken != BodyRoom::Taken::Yes) {
                    delete call;
                    if (taken == BodyRoom::Taken::SessionFull)
                        front.watch_->carriesSession(linkOf(connection), false);  // not kept for its session
                    return refuse(connection,
                                  errorReply(500, "OCUPADO",
                                             taken == BodyRoom::Taken::SessionFull ? tooManyInSession
                                                                                   : tooManyLargeBodies),
                                  true);
                }
                call->holdsRoom = true;
            }
            *state = call;
            return MHD_YES;
        }
        if (*uploadSize > 0) {
            // A body over the limit is read on and thrown away, so its sender
            // gets the answer; one far over it ends the connection.
            call->received += *uploadSize;
            if (call->received > discardLimitBytes) {
                logLine("- - - DEMASIADO_GRANDE (conexión cerrada)");
                return MHD_NO;
            }
            if (call->received <= call->bodyLimit) call->body.append(upload, *uploadSize);
            *uploadSize = 0;
            return MHD_YES;
        }
        if (call->received > call->bodyLimit) {
            std::string().swap(call->body);
            return refuse(connection, errorReply(413, "DEMASIADO_GRANDE", bodyTooLarge));
        }
        if (!call->handedOver) return static_cast<MHD_Result>(front.begin(call));
        return send(connection, call->reply, front.sessionExpiry_);
    };

    WatchLimits watch = limits_.watch;
    watch.answerMalformed = tls_.certificatePem.empty();  // no plain text into TLS
    watch_ = std::make_unique<ConnectionWatch>(watch);
    unsigned flags = MHD_USE_EPOLL_INTERNAL_THREAD | MHD_ALLOW_SUSPEND_RESUME | MHD_USE_TURBO;
    if (!tls_.certificatePem.empty()) flags |= MHD_USE_TLS;
    std::vector<MHD_OptionItem> options{
        {MHD_OPTION_LISTEN_SOCKET, listenSocket_, nullptr},
        {MHD_OPTION_THREAD_POOL_SIZE, static_cast<intptr_t>(limits_.eventThreads), nullptr},
        // The watch keeps connections well below these: they only bound
        // connections that are all being answered. The library shares the
        // total out among its loops, so it gets twice the total.
        {MHD_OPTION_CONNECTION_LIMIT, static_cast<intptr_t>(2 * limits_.watch.connections), nullptr},
        {MHD_OPTION_PER_IP_CONNECTION_LIMIT, static_cast<intptr_t>(limits_.watch.perAddress), nullptr},
        {MHD_OPTION_CONNECTION_TIMEOUT, static_cast<intptr_t>(limits_.readTimeoutSeconds), nullptr},
        {MHD_OPTION_NOTIFY_COMPLETED, reinterpret_cast<intptr_t>(&completed), this},
        {MHD_OPTION_NOTIFY_CONNECTION, reinterpret_cast<intptr_t>(&connectionChanged), watch_.get()},
        {MHD_OPTION_URI_LOG_CALLBACK, reinterpret_cast<intptr_t>(&requestLineRead), watch_.get()},
    };
    if (!tls_.certificatePem.empty()) {
        options.push_back({MHD_OPTION_HTTPS_MEM_CERT, 0, const_cast<char*>(tls_.certificatePem.c_str())});
        options.push_back({MHD_OPTION_HTTPS_MEM_KEY, 0, const_cast<char*>(tls_.keyPem.c_str())});
    }
    options.push_back({MHD_OPTION_END, 0, nullptr});

    daemon_ = MHD_start_daemon(flags, 0, nullptr, nullptr, +onRequest, this, MHD_OPTION_ARRAY, options.data(),
                               MHD_OPTION_END);
    if (!daemon_) {
        logLine(tls_.certificatePem.empty() ? "no se pudo iniciar el servidor HTTP"
                                            : "no se pudo iniciar el servidor HTTPS (¿certificado o clave no válidos?)");
        return false;
    }
    std::unique_lock lock(stopMutex_);
    stopped_.wait(lock, [this] { return stopping_; });
    return true;
}

void HttpFront::stop()
{
    {
        std::lock_guard lock(stopMutex_);
        if (stopping_) return;
        stopping_ = true;
        if (daemon_) MHD_quiesce_daemon(daemon_);  // no new connections
    }
    stopped_.notify_all();
}

bool HttpFront::authorized(const char* authorization) const
{
    if (!authorization) return false;
    const std::string_view header = authorization;
    constexpr std::string_view scheme = "basic ";
    if (header.size() <= scheme.size()) return false;
    for (size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(header[i])) != scheme[i]) return false;
    const std::string_view encoded = trim(header.substr(scheme.size()));

    std::string decoded(encoded.size(), '\0');
    size_t length = 0;
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(decoded.data()), decoded.size(), encoded.data(),
                          encoded.size(), nullptr, &length, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0)
        return false;
    decoded.resize(length);

    unsigned char given[crypto_generichash_BYTES];
    hashCredentials(given, decoded);
    const bool same = sodium_memcmp(given, expected_, sizeof given) == 0;
    sodium_memzero(decoded.data(), decoded.size());
    return same;
}

int HttpFront::begin(Call* call)
{
    MHD_Connection* connection = call->connection;
    watch_->requestIn(call->link);
    call->started = std::chrono::steady_clock::now();
    if (!call->sessionId.empty() && !dispatcher_.knowsSession(call->sessionId)) {
        // Answered here, before it takes a place anywhere: a made-up session
        // holds nothing of a name, nor of a line.
        call->reply = answer(*call, false);
        return send(connection, call->reply, sessionExpiry_);
    }
    if (!call->sessionId.empty()) {
        switch (takeTurn(call)) {
        case Turn::Refused:
            watch_->carriesSession(call->link, false);  // a flood of its session is not kept for it
            return refuse(connection, errorReply(500, "OCUPADO", tooManyInSession));
        case Turn::Waiting:
            return MHD_YES;
        case Turn::Now:
            break;
        }
    }
    if (forLoginPool(call->method, call->sessionId)) {
        std::string refusal;
        call->handedOver = true;
        MHD_suspend_connection(connection);
        if (!postLogin(call, refusal)) {
            call->reply = errorReply(500, "OCUPADO", refusal);
            logLine(call->method + " - - OCUPADO (" + refusal + ")");
            MHD_resume_connection(connection);
        }
        return MHD_YES;
    }
    if (!Dispatcher::mayWait(call->method)) {
        // Answers at once unless it may wait for the write lock: run here.
        call->reply = answer(*call, false);
        if (call->reply.status != 0) return send(connection, call->reply, sessionExpiry_);
    }
    call->handedOver = true;
    MHD_suspend_connection(connection);
    runSessionCall(call);
    return MHD_YES;
}

void HttpFront::runSessionCall(Call* call)
{
    // Accounts take turns at the checks, and each account's sessions in turn.
    if (Dispatcher::checksPassword(call->method))
        checks_->submit(std::to_string(dispatcher_.accountOf(call->sessionId)), call->sessionId,
                        workerJob(call, call->connection, false, false));
    else
        runOnWorker(call, call->connection, false, false);
}

HttpFront::Turn HttpFront::takeTurn(Call* call)
{
    {
        std::lock_guard lock(linesMutex_);
        const auto [line, fresh] = lines_.try_emplace(call->sessionId);
        if (fresh) {
            call->inLine = true;
            return Turn::Now;
        }
        if (line->second.size() >= limits_.waitingPerSession) return Turn::Refused;
        call->inLine = true;
        call->handedOver = true;
        line->second.push_back(call);
    }
    MHD_suspend_connection(call->connection);
    if (call->lineReady.exchange(true)) startWaiting(call);
    return Turn::Waiting;
}

void HttpFront::leaveLine(const std::string& sessionId)
{
    Call* next = nullptr;
    {
        std::lock_guard lock(linesMutex_);
        const auto line = lines_.find(sessionId);
        if (line == lines_.end()) return;
        if (line->second.empty()) {
            lines_.erase(line);
            return;
        }
        next = line->second.front();
        line->second.pop_front();
    }
    if (next->lineReady.exchange(true)) startWaiting(next);
}

void HttpFront::startWaiting(Call* call)
{
    // Started on a worker: the thread that ended the session's last call may
    // be one of the HTTP library's own.
    workers_->post([this, call](WorkerPool::Start) {
        MHD_Connection* connection = call->connection;
        std::string refusal;
        if (callerGone(connection)) {
            call->reply = errorReply(500, "OCUPADO", "El cliente ya no espera la llamada.");
            logLine(call->method + " - - ABANDONADA (el cliente cerró la conexión)");
        } else if (forLoginPool(call->method, call->sessionId)) {
            if (postLogin(call, refusal)) return WorkerPool::Then();
            call->reply = errorReply(500, "OCUPADO", refusal);
            logLine(call->method + " - - OCUPADO (" + refusal + ")");
        } else if (Dispatcher::checksPassword(call->method)) {
            runSessionCall(call);
            return WorkerPool::Then();
        } else {
            return workerJob(call, connection, false, false)(WorkerPool::Start::Plain);
        }
        return resume(connection);
    });
}

bool HttpFront::postLogin(Call* call, std::string& refusal)
{
    if (call->method == loginMethod) call->loginName = Dispatcher::loginName(call->body);
    LoginLedger& ledger = dispatcher_.ledger();
    auto job = [this, call, &ledger](WorkerPool::Start start) {
        if (refused(start)) {
            // Its place went to a caller from a less crowded address.
            const char* text = admissionText(start);
            call->reply = errorReply(500, "OCUPADO", text);
            logLine(call->method + " - - OCUPADO (" + text + ")");
        } else {
            Reply reply = answer(*call, true, {}, start == WorkerPool::Start::Hurried);
            if (reply.entered) ledger.rememberPair(call->loginName, call->address);
            // A name whose login just failed waits behind the others from now on.
            else if (call->method == loginMethod) anonymous_->setStanding(call->loginName, WorkerPool::Standing::Failing);
            call->reply = std::move(reply);
        }
        return resume(call->connection);  // the call is not touched after this
    };
    if (!call->loginName.empty() && ledger.knowsPair(call->loginName, call->address)
        && anonymous_->submitPriority(call->loginName, job))
        return true;
    // A name whose user has failed logins counted, is disabled, or does not
    // exist waits behind the names of users in good standing.
    const WorkerPool::Standing standing = call->loginName.empty() || dispatcher_.inGoodStanding(call->loginName)
                                              ? WorkerPool::Standing::Good
                                              : WorkerPool::Standing::Failing;
    const WorkerPool::Admission admission =
        anonymous_->submit(call->loginName, call->address, std::move(job), standing);
    if (admission != WorkerPool::Admission::Admitted) {
        refusal = admissionText(admission);
        return false;
    }
    return true;
}

void HttpFront::finished(Call* call, ConnectionWatch::Link* link)
{
    if (watch_) watch_->answered(link);
    if (!call) return;  // refused before its body
    if (call->holdsRoom) bodies_.give(call->sessionId, call->room);
    const std::string sessionId = call->inLine ? call->sessionId : std::string();
    delete call;
    if (!sessionId.empty()) leaveLine(sessionId);
}

void HttpFront::runOnWorker(Call* call, MHD_Connection* connection, bool ranOut, bool resumed)
{
    workers_->post(workerJob(call, connection, ranOut, resumed));
}

WorkerPool::Job HttpFront::workerJob(Call* call, MHD_Connection* connection, bool ranOut, bool resumed)
{
    return [this, call, connection, ranOut, resumed](WorkerPool::Start) {
        // A call that waited for the write lock is not run once its caller
        // has gone: a begin would hold the lock for nobody.
        if (resumed && callerGone(connection)) {
            dispatcher_.abandon(sessionOfPragma(call->pragma));
            logLine(methodOfPath(call->path) + " - - ABANDONADA (el cliente cerró la conexión)");
            call->reply = errorReply(500, "OCUPADO", "La llamada esperó demasiado y el cliente ya no espera.");
            return resume(connection);
        }
        LockWait lockWait;
        lockWait.ranOut = ranOut;
        lockWait.resumed = resumed;
        lockWait.park = [this, call, connection](bool granted) { runOnWorker(call, connection, !granted, true); };
        // The gate may post the call again before this one returns: the call
        // is only written once it is answered.
        Reply reply = answer(*call, true, lockWait);
        if (reply.status == parkedStatus) return WorkerPool::Then();
        call->reply = std::move(reply);
        return resume(connection);  // the call is not touched after this
    };
}

Reply HttpFront::answer(const Call& call, bool wait, const LockWait& lockWait, bool hurried)
{
    const std::string& method = call.method;
    Reply reply;
    try {
        reply = dispatcher_.call(method, call.sessionId, call.body, wait, lockWait, hurried);
        if (reply.status == 0 || reply.status == parkedStatus) return reply;  // run later
    } catch (const std::exception& e) {
        logLine("error interno en " + method + ": " + e.what());
        reply = errorReply(500, "INTERNO", "Error interno del servidor.");
    }
    const auto micros =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - call.started).count();

    std::string line = Dispatcher::isMethod(method) ? method : "?";
    line += ' ';
    line += reply.statement;
    line += ' ';
    line += shortId(reply.sessionId);
    line += ' ';
    line += reply.outcome;
    line += ' ';
    line += std::to_string(micros);
    line += "us";
    logLine(line);
    // The connection carries a logged-in session's calls: it is not closed
    // to make room for others.
    if (!reply.sessionId.empty()) watch_->carriesSession(call.link);
    return reply;
}

}  // namespace zozsrv
