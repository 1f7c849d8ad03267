// A call's admission, from its headers to its turn: what its headers must
// show, the room its body may take, its place in its session's line, the
// lane it runs in and its turn there (HttpFront.h says what each bounds).
// A refused call is told why here, before anything of its body is held
// when its headers tell enough.
#include "HttpCall.h"

#include "Limits.h"
#include "Log.h"

#include <strings.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace zozsrv {

using namespace http;

namespace {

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
constexpr const char* stoppingText = "El servidor se está deteniendo; intente de nuevo en unos segundos.";
constexpr const char* unknownSession = "La sesión no existe o venció; ingrese de nuevo.";

// The text a login is refused with when it finds no place, or loses its
// place to a caller from a less crowded address.
const char* admissionText(WorkerPool::Admission admission)
{
    switch (admission) {
    case WorkerPool::Admission::NameFull:
        return tooManyWithName;
    case WorkerPool::Admission::AddressFull:
        return tooManyFromAddress;
    case WorkerPool::Admission::Closed:
        return stoppingText;
    default:
        return tooManyLogins;
    }
}

const char* admissionText(WorkerPool::Start start)
{
    return admissionText(start == WorkerPool::Start::NameRefused ? WorkerPool::Admission::NameFull
                         : start == WorkerPool::Start::Stopping  ? WorkerPool::Admission::Closed
                                                                 : WorkerPool::Admission::QueueFull);
}

bool refused(WorkerPool::Start start)
{
    return start == WorkerPool::Start::Refused || start == WorkerPool::Start::NameRefused
           || start == WorkerPool::Start::Stopping;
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

int HttpFront::admit(MHD_Connection* connection, const char* url, const char* method, void** state)
{
    if (stopping_) return refuse(connection, errorReply(500, "OCUPADO", stoppingText), true);
    if (conflictingLengths(connection))
        return refuse(connection, errorReply(400, "SOLICITUD", "La llamada trae dos longitudes distintas."),
                      true);
    if (unreadableCoding(connection))
        return refuse(connection,
                      errorReply(501, "SOLICITUD", "La llamada viene en una codificación que el servidor no lee."),
                      true);
    if (authRequired_ && !authorized(header(connection, MHD_HTTP_HEADER_AUTHORIZATION)))
        return refuse(connection, errorReply(401, "AUTENTICACION", "Usuario o clave del servidor incorrectos."));
    if (std::strcmp(method, MHD_HTTP_METHOD_POST) != 0 || methodOfPath(url).empty())
        return refuse(connection, errorReply(404, "METODO_DESCONOCIDO", "El servidor no tiene ese método."));
    auto* call = new Call;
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
    const bool inSession = !call->sessionId.empty() && dispatcher_.knowsSession(call->sessionId);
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
        const BodyRoom::Taken taken = bodies_.take(call->sessionId, call->room);
        if (taken != BodyRoom::Taken::Yes) {
            delete call;
            if (taken == BodyRoom::Taken::SessionFull)
                watch_->carriesSession(linkOf(connection), false);  // not kept for its session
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

int HttpFront::begin(Call* call)
{
    MHD_Connection* connection = call->connection;
    watch_->requestIn(call->link);
    call->started = std::chrono::steady_clock::now();
    if (stopping_) return refuse(connection, errorReply(500, "OCUPADO", stoppingText), true);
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
        checks_->submit(dispatcher_.accountOf(call->sessionId), call->sessionId,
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
    // A login is charged to the account whose session it carries, whatever
    // name it names; without a session, to the name it names.
    std::string account = call->loginName;
    if (!call->sessionId.empty()) {
        account = dispatcher_.accountOf(call->sessionId);
        if (account.empty()) {  // the session was forgotten meanwhile
            call->reply = errorReply(500, "SESION_DESCONOCIDA", unknownSession);
            logLine(call->method + " - - SESION_DESCONOCIDA");
            MHD_resume_connection(call->connection);
            return true;
        }
    }
    LoginLedger& ledger = dispatcher_.ledger();
    auto job = [this, call, &ledger](WorkerPool::Start start) {
        if (refused(start)) {
            // Its place went to another caller, or the server is stopping.
            const char* text = admissionText(start);
            call->reply = errorReply(500, "OCUPADO", text);
            logLine(call->method + " - - OCUPADO (" + text + ")");
        } else if (callerGone(call->connection)) {
            // Its caller gave up waiting: no password is checked for nobody.
            call->reply = errorReply(500, "OCUPADO", "El cliente ya no espera la llamada.");
            logLine(call->method + " - - ABANDONADA (el cliente cerró la conexión)");
        } else {
            Reply reply = answer(*call, true, {}, start == WorkerPool::Start::Hurried);
            if (reply.entered) {
                ledger.rememberPair(call->loginName, call->address);
                anonymous_->forgive(call->address);
            } else if (call->method == loginMethod) {
                // The address it came from waits behind its name's other
                // addresses from now on; the name it named keeps its turns.
                anonymous_->pushBack(call->address);
            }
            call->reply = std::move(reply);
        }
        return resume(call->connection);  // the call is not touched after this
    };
    // Counted before it is handed over: its answer may be sent at once.
    countLogin(call);
    if (!call->loginName.empty() && ledger.knowsPair(call->loginName, call->address)
        && anonymous_->submitPriority(account, job))
        return true;
    const WorkerPool::Admission admission = anonymous_->submit(account, call->address, std::move(job));
    if (admission != WorkerPool::Admission::Admitted) {
        refusal = admissionText(admission);
        return false;
    }
    return true;
}

void HttpFront::countLogin(Call* call)
{
    if (call->inLoginPool) return;
    call->inLoginPool = true;
    std::lock_guard lock(stopMutex_);
    ++loginsOut_;
}

void HttpFront::finished(Call* call, ConnectionWatch::Link* link)
{
    if (watch_) watch_->answered(link);
    if (!call) return;  // refused before its body
    if (call->holdsRoom) bodies_.give(call->sessionId, call->room);
    const std::string sessionId = call->inLine ? call->sessionId : std::string();
    const bool wasLogin = call->inLoginPool;
    delete call;
    if (!sessionId.empty()) leaveLine(sessionId);
    if (wasLogin) {
        std::lock_guard lock(stopMutex_);
        if (--loginsOut_ == 0) stopped_.notify_all();
    }
}

}  // namespace zozsrv
