/*
 * Carries HTTP requests from libmicrohttpd to the Dispatcher and its JSON answers back. For one
 * request the library calls onRequest several times: with no Call yet, when admit decides from the
 * headers; with each piece of the body; with the body complete, when begin starts the call; and,
 * for a call handed over, again once its connection is resumed, to send the stored reply. A worker
 * writes Call::reply before it resumes the connection and leaves the call alone afterwards. bind
 * must come before run, which blocks until stop sets stopping_ under stopMutex_.
 */
#include "HttpCall.h"

#include "Limits.h"
#include "Log.h"

#include <microhttpd.h>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace zozsrv {

namespace http {

// Strips spaces and tabs, the blanks HTTP allows around a header value. The result points into the
// caller's text and must not outlive it; a text of blanks alone becomes empty.
std::string_view trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// The library ignores case in `name`. The value belongs to the connection's memory and lasts no
// longer than the request, so anything needed later has to be copied.
const char* header(MHD_Connection* connection, const char* name)
{
    return MHD_lookup_connection_value(connection, MHD_HEADER_KIND, name);
}

MHD_Result send(MHD_Connection* connection, const Reply& reply, const std::string& sessionExpiry, bool closeAfter)
{
    // With MUST_COPY the library takes its own copy here, so the reply may change or go away while
    // the bytes are still being sent. The const_cast only fits the C signature: the body is not
    // written to.
    MHD_Response* response = MHD_create_response_from_buffer(reply.body.size(), const_cast<char*>(reply.body.data()),
                                                              MHD_RESPMEM_MUST_COPY);
    if (!response) return MHD_NO;
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, "application/json");
    // With an idle timeout of 1200 seconds the value reads
    // "dssession=<id>,dssessionexpires=1200000". sessionExpiry brings its own leading comma, so an
    // empty one leaves just the id.
    if (!reply.sessionId.empty())
        MHD_add_response_header(response, "Pragma", ("dssession=" + reply.sessionId + sessionExpiry).c_str());
    if (reply.status == 401) MHD_add_response_header(response, MHD_HTTP_HEADER_WWW_AUTHENTICATE, "Basic realm=\"zoziz\"");
    if (closeAfter) MHD_add_response_header(response, MHD_HTTP_HEADER_CONNECTION, "close");
    const MHD_Result queued = MHD_queue_response(connection, reply.status, response);
    // Drops this function's reference alone. A queued response keeps one of its own until it is
    // sent, and one that could not be queued is freed here.
    MHD_destroy_response(response);
    return queued;
}

MHD_Result refuse(MHD_Connection* connection, const Reply& reply, bool closeAfter)
{
    // The three dashes fill the columns where answer() logs method, statement and session, so the
    // outcome stays in fourth place.
    logLine("- - - " + reply.outcome + " (HTTP " + std::to_string(reply.status) + ")");
    return send(connection, reply, {}, closeAfter);
}

// Reads back the pointer that connectionChanged stored when the connection opened; null when the
// library has none to give.
ConnectionWatch::Link* linkOf(MHD_Connection* connection)
{
    const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
    return info ? static_cast<ConnectionWatch::Link*>(info->socket_context) : nullptr;
}

std::string addressText(const sockaddr* address)
{
    // "?" stays for a null address or a family other than IPv4 and IPv6. The buffer has the length
    // of the longest IPv6 text, which also fits IPv4.
    char text[INET6_ADDRSTRLEN] = "?";
    if (!address) return text;
    if (address->sa_family == AF_INET)
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, text, sizeof text);
    else if (address->sa_family == AF_INET6)
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr, text, sizeof text);
    return text;
}

bool callerGone(MHD_Connection* connection)
{
    const MHD_ConnectionInfo* fd = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
    if (!fd) return false;
    // The zero timeout makes this a question, not a wait. POLLRDHUP has to be asked for and shows
    // that the peer closed its sending side; poll reports POLLHUP and POLLERR unasked. A poll that
    // fails counts as a caller still there, so its call is run.
    pollfd closed{fd->connect_fd, POLLRDHUP, 0};
    return poll(&closed, 1, 0) == 1 && (closed.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
}

WorkerPool::Then resume(MHD_Connection* connection)
{
    return [connection] { MHD_resume_connection(connection); };
}

}  // namespace http

using namespace http;

namespace {

// Measured against all the bytes received for one request, not just those beyond its bodyLimit.
constexpr size_t discardLimitBytes = 64 * maxBodyBytes;

// Digests have one fixed length, so authorized() can compare them in constant time whatever the
// length of the text given. Taking the array by reference keeps `sizeof out` the whole digest and
// not a pointer's size.
void hashCredentials(unsigned char (&out)[crypto_generichash_BYTES], std::string_view text)
{
    crypto_generichash(out, sizeof out, reinterpret_cast<const unsigned char*>(text.data()), text.size(), nullptr, 0);
}

std::string shortId(const std::string& sessionId) { return sessionId.empty() ? "-" : sessionId.substr(0, 8); }

// On a mismatch the text stays as it was, so a caller can try another prefix next, as methodOfPath
// does with its two forms of quote. A text shorter than the prefix simply does not match.
bool skipPrefix(std::string_view& text, std::string_view prefix)
{
    if (text.substr(0, prefix.size()) != prefix) return false;
    text.remove_prefix(prefix.size());
    return true;
}

void completed(void* front, MHD_Connection* connection, void** state, MHD_RequestTerminationCode)
{
    auto* call = static_cast<HttpFront::Call*>(*state);
    *state = nullptr;
    static_cast<HttpFront*>(front)->finished(call, linkOf(connection));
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
    // Runs before the headers are read. The null returned below becomes the request's state, and
    // that is how onRequest knows its first visit and calls admit.
    static_cast<ConnectionWatch*>(watch)->requestLineIn(linkOf(connection));
    return nullptr;
}

}  // namespace

// From "no-cache, dssession=AB12,dssessionexpires=1200000" it returns "AB12". The key includes the
// '=', so dssessionexpires never matches; the first match wins, and case matters.
std::string sessionOfPragma(std::string_view pragma)
{
    constexpr std::string_view key = "dssession=";
    while (!pragma.empty()) {
        const size_t comma = pragma.find(',');
        const std::string_view part = trim(pragma.substr(0, comma));
        if (part.substr(0, key.size()) == key) return std::string(trim(part.substr(key.size())));
        // That was the last part. Without this exit npos + 1 would wrap to 0, nothing would be
        // removed and the loop would not end.
        if (comma == std::string_view::npos) break;
        pragma.remove_prefix(comma + 1);
    }
    return {};
}

// "/datasnap/rest/TServerMethods1/%22LoginUsuario%22/" gives "LoginUsuario"; with "x" after the
// final slash it gives "".
std::string methodOfPath(std::string_view path)
{
    if (!skipPrefix(path, "/datasnap/rest/TServerMethods1/")) return {};
    // The opening and closing quotes are tried independently, so one may be missing or written in
    // the other form.
    if (!skipPrefix(path, "%22")) skipPrefix(path, "\"");
    size_t length = 0;
    // The name ends at the first character that is not a letter, digit or underscore, which
    // includes the '%' of an encoded quote. The cast matters because isalnum is undefined for
    // negative char values.
    while (length < path.size() && (std::isalnum(static_cast<unsigned char>(path[length])) || path[length] == '_'))
        ++length;
    const std::string_view method = path.substr(0, length);
    path.remove_prefix(length);
    if (!skipPrefix(path, "%22")) skipPrefix(path, "\"");
    skipPrefix(path, "/");
    return path.empty() ? std::string(method) : std::string();
}

// The expiry text is built once, in milliseconds. BodyRoom's first figure is the running call plus
// those allowed to wait behind it: 5 with the default limits.
HttpFront::HttpFront(Dispatcher& dispatcher, std::chrono::seconds idleTimeout, const Credentials& credentials,
                     TlsFiles tls, FrontLimits limits)
    : dispatcher_(dispatcher),
      sessionExpiry_(",dssessionexpires=" + std::to_string(idleTimeout.count() * 1000)),
      authRequired_(!credentials.user.empty()),
      tls_(std::move(tls)),
      limits_(limits),
      bodies_({1 + limits.waitingPerSession, limits.sharedBodyBytes, maxSessionlessBodyBytes})
{
    // "user:password" is the form a Basic header decodes to, so authorized() can hash the decoded
    // text as it stands and compare.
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
    // Tries the resolved addresses in order and keeps the first that both binds and listens. If
    // none does, the exception carries the last error recorded here.
    for (addrinfo* address = found; address && listenSocket_ < 0; address = address->ai_next) {
        const int fd = ::socket(address->ai_family, address->ai_socktype | SOCK_CLOEXEC, address->ai_protocol);
        if (fd < 0) continue;
        // SO_REUSEADDR only: a port another process listens on stays refused.
        const int on = 1;
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        if (::bind(fd, address->ai_addr, address->ai_addrlen) == 0 && ::listen(fd, 512) == 0) {
            listenSocket_ = fd;
        } else {
            // The text is taken before close, which may overwrite errno.
            error = errno == EADDRINUSE ? "el puerto ya está en uso" : std::strerror(errno);
            ::close(fd);
        }
    }
    freeaddrinfo(found);
    if (listenSocket_ < 0) throw std::runtime_error("no se pudo escuchar en " + where + ": " + error);

    // Asks the system which port was bound, since port 0 lets it choose one. sockaddr_storage has
    // room for either family, and the port arrives in network byte order.
    sockaddr_storage bound{};
    socklen_t length = sizeof bound;
    getsockname(listenSocket_, reinterpret_cast<sockaddr*>(&bound), &length);
    return ntohs(bound.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port
                                             : reinterpret_cast<sockaddr_in*>(&bound)->sin_port);
}

bool HttpFront::run()
{
    if (listenSocket_ < 0) return false;
    // The pools, and the watch below, must exist before the daemon starts: its threads can deliver
    // a request at once, while this one is still in run.
    workers_ = std::make_unique<WorkerPool>(limits_.workers);
    anonymous_ = std::make_unique<WorkerPool>(
        limits_.anonymousWorkers,
        WorkerPool::Caps{limits_.anonymousPerName, limits_.anonymousPerAddress, limits_.anonymousQueue,
                         limits_.returningQueue, limits_.returningPerName},
        limits_.hurriedBacklog, limits_.returningWorkers);
    checks_ = std::make_unique<WorkerPool>(limits_.checkWorkers);

    // Captures nothing, so that it can become the plain C function pointer the library wants; the
    // front comes in through `self`.
    const auto onRequest = [](void* self, MHD_Connection* connection, const char* url, const char* method,
                              const char*, const char* upload, size_t* uploadSize, void** state) -> MHD_Result {
        auto& front = *static_cast<HttpFront*>(self);
        auto* call = static_cast<Call*>(*state);
        if (!call) return static_cast<MHD_Result>(front.admit(connection, url, method, state));  // headers read
        if (*uploadSize > 0) {
            // A body over the limit is read on and thrown away, so its sender
            // gets the answer; one far over it ends the connection.
            call->received += *uploadSize;
            if (call->received > discardLimitBytes) {
                logLine("- - - DEMASIADO_GRANDE (conexión cerrada)");
                return MHD_NO;
            }
            // The kept body never passes bodyLimit. With a limit of 8192 and pieces of 5000 bytes,
            // the first is stored, the second brings the count to 10000 and is dropped, and the
            // 413 follows once the body has ended. The zero set below tells the library the piece
            // was consumed; otherwise it would offer the same bytes again.
            if (call->received <= call->bodyLimit) call->body.append(upload, *uploadSize);
            *uploadSize = 0;
            return MHD_YES;
        }
        if (call->received > call->bodyLimit) {
            // The swap releases the memory now; clear() could keep the capacity until the call is
            // destroyed.
            std::string().swap(call->body);
            return refuse(connection, errorReply(413, "DEMASIADO_GRANDE", bodyTooLarge));
        }
        // A call handed over passes here twice: first to begin, then after its resume, when its
        // reply is ready to send.
        if (!call->handedOver) return static_cast<MHD_Result>(front.begin(call));
        return send(connection, call->reply, front.sessionExpiry_);
    };

    WatchLimits watch = limits_.watch;
    watch.answerMalformed = tls_.certificatePem.empty();  // no plain text into TLS
    watch_ = std::make_unique<ConnectionWatch>(watch);
    // Suspending has to be enabled at start, because calls handed to a pool wait with their
    // connection suspended.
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
        // The client's headers take well under 1 KiB: a flood's connections
        // hold half what the library's default would.
        {MHD_OPTION_CONNECTION_MEMORY_LIMIT, static_cast<intptr_t>(connectionMemoryBytes), nullptr},
        {MHD_OPTION_CONNECTION_TIMEOUT, static_cast<intptr_t>(limits_.readTimeoutSeconds), nullptr},
        {MHD_OPTION_NOTIFY_COMPLETED, reinterpret_cast<intptr_t>(&completed), this},
        {MHD_OPTION_NOTIFY_CONNECTION, reinterpret_cast<intptr_t>(&connectionChanged), watch_.get()},
        {MHD_OPTION_URI_LOG_CALLBACK, reinterpret_cast<intptr_t>(&requestLineRead), watch_.get()},
    };
    if (!tls_.certificatePem.empty()) {
        options.push_back({MHD_OPTION_HTTPS_MEM_CERT, 0, const_cast<char*>(tls_.certificatePem.c_str())});
        options.push_back({MHD_OPTION_HTTPS_MEM_KEY, 0, const_cast<char*>(tls_.keyPem.c_str())});
    }
    // The array carries no length, so the library reads up to this entry; further options must be
    // pushed before it.
    options.push_back({MHD_OPTION_END, 0, nullptr});

    // The port is 0 because the listening socket in the options takes its place. `this` is what
    // onRequest receives as `self`.
    daemon_ = MHD_start_daemon(flags, 0, nullptr, nullptr, +onRequest, this, MHD_OPTION_ARRAY, options.data(),
                               MHD_OPTION_END);
    if (!daemon_) {
        logLine(tls_.certificatePem.empty() ? "no se pudo iniciar el servidor HTTP"
                                            : "no se pudo iniciar el servidor HTTPS (¿certificado o clave no válidos?)");
        return false;
    }
    std::unique_lock lock(stopMutex_);
    // The daemon serves on its own threads while this one sleeps. Testing the flag as the
    // condition makes run return at once if stop came before the wait.
    stopped_.wait(lock, [this] { return stopping_.load(); });
    return true;
}

void HttpFront::stop()
{
    {
        // The flag changes under the mutex so that run cannot miss the wake-up between its test
        // and its sleep. It is atomic as well, so it can be read without the lock. A second stop
        // returns here without waiting for the first.
        std::lock_guard lock(stopMutex_);
        if (stopping_) return;
        // From now on every call is refused from its headers (or, when its
        // body was coming in, once it is in). The daemon's loops run on until
        // the process ends: nothing here touches them from this thread.
        stopping_ = true;
    }
    stopped_.notify_all();
    // Logins still waiting are answered that the server stops; those
    // running end first, so whatever they counted is written by the stop.
    if (anonymous_ && !anonymous_->close(std::chrono::seconds(10)))
        logLine("quedaron ingresos en curso al detener el servidor");
    // And their answers go out before the process ends.
    std::unique_lock lock(stopMutex_);
    // Shares the condition variable with run, each waiting on its own condition; the mutex is free
    // during the wait, so loginsOut_ can go down.
    if (!stopped_.wait_for(lock, std::chrono::seconds(2), [this] { return loginsOut_ == 0; }))
        logLine("quedaron respuestas de ingresos sin enviar al detener el servidor");
}

// "Basic dTpw" decodes to "u:p", whose hash is compared with expected_. The scheme's name matches
// in any case.
bool HttpFront::authorized(const char* authorization) const
{
    if (!authorization) return false;
    const std::string_view header = authorization;
    constexpr std::string_view scheme = "basic ";
    if (header.size() <= scheme.size()) return false;
    for (size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(header[i])) != scheme[i]) return false;
    const std::string_view encoded = trim(header.substr(scheme.size()));

    // Base64 decodes to fewer bytes than it has characters, so the encoded length is room enough.
    std::string decoded(encoded.size(), '\0');
    size_t length = 0;
    // With no characters to ignore and no end pointer, the whole text must be valid, padded
    // base64; a stray character makes it fail.
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(decoded.data()), decoded.size(), encoded.data(),
                          encoded.size(), nullptr, &length, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0)
        return false;
    decoded.resize(length);

    unsigned char given[crypto_generichash_BYTES];
    hashCredentials(given, decoded);
    const bool same = sodium_memcmp(given, expected_, sizeof given) == 0;
    // Wipes the clear password before its memory is released; unlike a plain memset, this call is
    // not optimised away.
    sodium_memzero(decoded.data(), decoded.size());
    return same;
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
            // The connection is still suspended, so it is resumed below even with nobody to read
            // the reply: only then can the library end the request and pass the call to finished
            // through completed.
            dispatcher_.abandon(sessionOfPragma(call->pragma));
            logLine(methodOfPath(call->path) + " - - ABANDONADA (el cliente cerró la conexión)");
            call->reply = errorReply(500, "OCUPADO", "La llamada esperó demasiado y el cliente ya no espera.");
            return resume(connection);
        }
        LockWait lockWait;
        lockWait.ranOut = ranOut;
        lockWait.resumed = resumed;
        // The turn's result comes back inverted: granted false becomes ranOut true. The new job
        // runs the call from its start, with resumed set, so it first checks that the caller is
        // still there.
        lockWait.park = [this, call, connection](bool granted) { runOnWorker(call, connection, !granted, true); };
        // The gate may post the call again before this one returns: the call
        // is only written once it is answered.
        Reply reply = answer(*call, true, lockWait);
        // An empty Then leaves the connection suspended and frees the worker. From here the call
        // belongs to the job that park posts, which may already be running.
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
        // Neither status is an answer yet, so nothing is logged: a call that parks and runs again
        // leaves one line, at its end.
        if (reply.status == 0 || reply.status == parkedStatus) return reply;  // run later
    } catch (const std::exception& e) {
        // The exception's text goes to the log and the client gets a general message. Letting it
        // escape would carry it into a worker or through the library's C code.
        logLine("error interno en " + method + ": " + e.what());
        reply = errorReply(500, "INTERNO", "Error interno del servidor.");
    }
    // Counted from Call::started, so time spent in a line, in a pool or parked is included.
    const auto micros =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - call.started).count();

    // The name was taken from the caller's path, so one the Dispatcher does not know is logged as
    // "?" and not as it was sent.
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
