/*
 * Runs one server-method call from name to reply. Dispatcher::call looks the name up in a fixed
 * table, finds the named session or borrows a pooled anonymous one, and callIn then runs the call
 * under that session's mutex. Catalogue statements pass through statementCall, which checks the
 * access rules and takes the write lock before a write. Failures travel up as Refusal and a call
 * that must wait its turn as Parked; callIn turns both into a Reply. A parked call must come back
 * with `resumed` set or be ended by abandon, because both lower the session's count of parked
 * calls.
 */
#include "Dispatcher.h"

#include "ActualizaPassword.h"
#include "BoundedJson.h"
#include "CambioPassword.h"
#include "Limits.h"
#include "Log.h"
#include "Login.h"
#include "Refusal.h"
#include "Runner.h"

#include <nlohmann/json.hpp>

#include <array>
#include <chrono>
#include <ctime>

namespace zozsrv {

// A value added here needs a row in `methods` to be reachable and a case in callIn: that switch
// has no default, so without a case the reply would be a 200 with an empty body.
enum class Method {
    Login,
    Query,
    Insert,
    Update,
    Rollback,
    GetId,
    ServerTime,
    Expiry,
    TimeoutFlag,
    UpdatePassword,
    ValidatePassword,
    ChangePassword,
};

// Outside the unnamed namespace because Dispatcher.h declares the type for callIn's signature.
struct MethodEntry {
    std::string_view name;
    Method method;
};

// Names are compared exactly, so their spelling is part of the protocol. Keep the size in step
// with the rows: with fewer rows than 12, the leftover entry would have an empty name and the
// value Login.
constexpr std::array<MethodEntry, 12> methods{{
    {"LoginUsuario", Method::Login},
    {"querie_in", Method::Query},
    {"Insert_in", Method::Insert},
    {"Update_in", Method::Update},
    {"Rollback_Transaction", Method::Rollback},
    {"GetID", Method::GetId},
    {"Hora_Server", Method::ServerTime},
    {"Tiempo_Expiracion", Method::Expiry},
    {"Timer_Timeout_Server", Method::TimeoutFlag},
    {"Actualiza_Password", Method::UpdatePassword},
    {"Valida_Password_SM", Method::ValidatePassword},
    {"Cambio_Paswword", Method::ChangePassword},
}};

namespace {

using Json = nlohmann::json;

// Shared by call, when the lookup finds no session, and callIn, when the session was forgotten
// after the lookup, so the client sees the same answer either way.
constexpr const char* unknownSession = "La sesión no existe o venció; ingrese de nuevo.";

// Invalid UTF-8 in a value is replaced instead of making the dump throw, so a bad byte in stored
// text cannot cost the whole answer.
std::string dump(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

// Local time of the server's zone: 5 March 2024, 14:07:09 gives "05/03/2024 14:07:09". Uses
// localtime_r because calls run on several threads.
std::string localStamp(std::chrono::system_clock::time_point when)
{
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%d/%m/%Y %H:%M:%S", &local);
    return text;
}

// "Exito" becomes {"result":["Exito"]}: the text is always the single element of an array.
std::string textResult(const std::string& text) { return dump(Json{{"result", Json::array({text})}}); }

// The pointer leads into the constant table, so it stays valid for the whole run; null means the
// method is unknown.
const MethodEntry* findMethod(std::string_view name)
{
    for (const MethodEntry& entry : methods)
        if (entry.name == name) return &entry;
    return nullptr;
}

// The "_parameters" list of the call's body.
Json parameterList(const std::string& body)
{
    // Looks at the raw text, before any tree is built from it.
    checkJsonDepth(body);
    // With exceptions off, a syntax error gives a discarded value, which the next test turns into
    // a Refusal like any other wrong body.
    Json envelope = Json::parse(body, nullptr, false);
    if (envelope.is_discarded() || !envelope.is_object())
        throw Refusal("JSON", "El cuerpo de la llamada no es un objeto JSON.");
    const auto parameters = envelope.find("_parameters");
    if (parameters == envelope.end() || !parameters->is_array() || parameters->empty())
        throw Refusal("JSON", "La llamada no trae el argumento en \"_parameters\".");
    // The envelope ends with this function, so the list is moved out instead of copied.
    return std::move(*parameters);
}

struct LoginArguments {
    std::string login;
    std::string password;
};

// {"_parameters":["<login>","<password>"]}
LoginArguments loginArguments(const std::string& body)
{
    const Json parameters = parameterList(body);
    // The size test must come first, since indexing a const array past its end is undefined.
    // Elements after the second are ignored.
    if (parameters.size() < 2 || !parameters[0].is_string() || !parameters[1].is_string())
        throw Refusal("JSON", "LoginUsuario lleva dos textos: el usuario y la clave.");
    return {parameters[0].get<std::string>(), parameters[1].get<std::string>()};
}

// The request argument of {"_parameters":["<request JSON>"]} (an object in
// place of the text is taken as well). Read with simdjson, like the request.
StatementRequest requestArgument(const std::string& body)
{
    // One parser per thread, so its buffers are reused between calls. The document and everything
    // read from it point into the parser and last only until its next parse.
    thread_local simdjson::dom::parser parser = boundedParser();
    simdjson::dom::element document;
    simdjson::dom::array parameters;
    const simdjson::error_code error = parser.parse(body).get(document);
    if (error == simdjson::DEPTH_ERROR) refuseJsonDepth();
    if (error != simdjson::SUCCESS) checkJsonDepth(body);  // as the other parsers would
    // The error is tested first because `document` is set only by a successful parse. A body that
    // is not an object fails at at_key and gets the same refusal.
    if (error != simdjson::SUCCESS || document.at_key("_parameters").get(parameters) != simdjson::SUCCESS
        || parameters.size() == 0)
        throw Refusal("JSON", "La llamada no trae el argumento en \"_parameters\".");
    const simdjson::dom::element argument = parameters.at(0).value_unsafe();
    if (argument.is_string()) return readStatementRequest(argument.get_string().value_unsafe());
    // The object is turned back into text so that both forms go through the same reader.
    if (argument.is_object()) return readStatementRequest(simdjson::minify(argument));
    throw Refusal("JSON", "El argumento de la llamada no es un texto JSON.");
}

// Strips spaces only, not tabs or line breaks. The result is a view into the caller's text, empty
// when that is all spaces.
std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// A call that waits for the write lock without a thread (LockWait::park).
struct Parked {};

Refusal busyRefusal()
{
    return Refusal("OCUPADO", "La base de datos está ocupada por otra sesión; intente de nuevo.");
}

// Makes the write lock the session's, in turn: at once, parked, or waiting
// on this thread (see LockWait).
void takeWriteLock(Session& session, const LockWait& wait)
{
    // The lock may have become the session's for a call of it still
    // parked: a later call does not overtake it.
    const bool behindOwn = session.parkedCalls > 0 && !wait.resumed && !session.inTransaction();
    // Example: call A is parked and the gate is then granted to the session; call B arrives before
    // A returns. B sees parkedCalls 1 and is not resumed, so it skips this return and queues. A
    // comes back with `resumed` set and passes here.
    if (!behindOwn && session.gate.holds(&session)) return;
    // Tested after the ownership check, so a call whose session holds the lock goes on even if its
    // wait ran out.
    if (wait.ranOut) throw busyRefusal();
    if (!wait.park) {
        if (!session.gate.acquire(&session)) throw busyRefusal();
        return;
    }
    if (behindOwn) {
        // Queues without trying for the lock, because the session may already hold it on behalf of
        // the earlier call.
        session.gate.enqueue(&session, wait.park);
        throw Parked{};
    }
    if (!session.gate.acquireOrQueue(&session, wait.park)) throw Parked{};
}

// Without this check the remaining steps of an undone save would run as separate writes with no
// transaction around them. The flags stay set until a new begin or a rollback clears them, so
// every later step is refused too.
void refuseExpiredTransaction(const Session& session)
{
    if (session.transactionExpired)
        throw Refusal("TRANSACCION_VENCIDA",
                      session.transactionOutlived
                          ? "La transacción se deshizo porque duró más de lo que puede durar una grabación; grabe de nuevo."
                          : "La transacción se deshizo porque pasó demasiado tiempo sin grabar; grabe de nuevo.");
    if (session.transactionLost)
        throw Refusal("SQL",
                      "La transacción se deshizo porque la base de datos rechazó uno de sus pasos; grabe de nuevo.");
}

// querie_in, Insert_in and Update_in: the answer text. `loggedName` gets the
// statement's name once the catalogue knows it.
std::string statementCall(const Catalogue& catalogue, Session& session, Method method, const std::string& body,
                          std::string& loggedName, const LockWait& lockWait)
{
    const bool isWrite = method != Method::Query;
    const StatementRequest request = requestArgument(body);
    // The method decides which name is read; a name sent under another kind counts as missing.
    const std::string* sentName = request.statementName(method == Method::Insert   ? StatementRequest::Insert
                                                        : method == Method::Update ? StatementRequest::Update
                                                                                   : StatementRequest::Query);
    if (!sentName) throw Refusal("JSON", "La solicitud no nombra la sentencia.");
    const Statement* statement = catalogue.find(trimmed(*sentName));
    if (!statement) throw Refusal("SENTENCIA_DESCONOCIDA", "La sentencia pedida no está en el catálogo.");
    // Set before the checks below so that a refused statement is still logged by name. Refusals
    // above this line leave the "-" of Reply.
    loggedName = statement->name;
    // True for both mismatches: a query sent through a write method (true == true) and a write
    // sent through querie_in (false == false).
    if ((statement->kind == Statement::Kind::Query) == isWrite)
        throw Refusal("SENTENCIA_TIPO", "La sentencia " + statement->name
                                            + (isWrite ? " es una consulta." : " no es una consulta."));
    checkAllowed(session, *statement);

    switch (statement->builtin) {
    case Statement::Builtin::Begin:
        // A session that may only change its password cannot begin one; an
        // administrator's may, for the versions screen.
        if (session.mode != SessionMode::Full && !session.isAdmin)
            throw Refusal("SIN_DERECHO", "Mientras no cambie su clave no puede grabar.");
        if (session.inTransaction()) throw Refusal("TRANSACCION", "Ya hay una transacción abierta en esta sesión.");
        // The lock comes before the transaction, so an open transaction implies the session holds
        // the gate; callIn relies on this to run its writes at once.
        takeWriteLock(session, lockWait);
        beginTransaction(session);
        // Both clocks start at the same instant: one measures the transaction's whole life, the
        // other the pause since its last write.
        session.transactionBegan = session.lastWrite = std::chrono::steady_clock::now();
        session.transactionExpired = false;
        session.transactionLost = false;
        return "Exito";
    case Statement::Builtin::Commit: {
        refuseExpiredTransaction(session);
        // Remembered beforehand, so that a commit sent with no transaction open is not recorded as
        // a lost one.
        const bool open = session.inTransaction();
        try {
            commitTransaction(session);
        } catch (const Refusal&) {
            // A commit the database refused and rolled back itself: nothing
            // of the save may commit later on its own.
            if (open && !session.inTransaction()) session.transactionLost = true;
            throw;
        }
        return "Exito";
    }
    case Statement::Builtin::None:
        break;
    }
    if (!isWrite) return runQuery(session, *statement, request);
    refuseExpiredTransaction(session);
    // Inside a transaction this normally returns at once. Outside one, the lock is taken for this
    // single write and given back when callIn ends.
    takeWriteLock(session, lockWait);
    runWrite(session, *statement, request);
    return "Exito";
}

}  // namespace

// The order of the tests matters: each early return lets a wider group through before the narrower
// conditions are tried.
void checkAllowed(const Session& session, const Statement& statement)
{
    using Access = Statement::Access;
    if (statement.access == Access::Public) return;
    if (session.mode == SessionMode::Anonymous)
        throw Refusal("SIN_SESION", "Debe ingresar al sistema antes de usar " + statement.name + ".");
    if (statement.access == Access::Restricted) return;
    // Passes in any logged-in mode and without looking at the rights, but only for statements
    // marked for it.
    if (session.isAdmin && statement.adminRestrictedOk) return;
    if (session.mode != SessionMode::Full)
        throw Refusal("SIN_DERECHO", "Mientras no cambie su clave, " + statement.name + " no está permitida.");
    if (statement.rights.empty()) return;
    // One matching right is enough: a statement listing 3 and 7 is open to a session that has only
    // 7.
    for (const int right : statement.rights)
        if (session.rights.has(right)) return;
    throw Refusal("SIN_DERECHO", "El perfil de acceso del usuario no permite " + statement.name + ".");
}

Reply errorReply(int status, const std::string& code, const std::string& text)
{
    Reply reply;
    reply.status = status;
    reply.outcome = code;
    reply.body = dump(Json{{"error", code + " " + text}});
    return reply;
}

// Only references are kept, so the four objects must outlive the dispatcher.
Dispatcher::Dispatcher(const Catalogue& catalogue, SessionTable& sessions, const PasswordCheck& passwords,
                       LoginLedger& ledger)
    : catalogue_(catalogue), sessions_(sessions), passwords_(passwords), ledger_(ledger)
{
}

void Dispatcher::abandon(std::string_view sessionId)
{
    const std::shared_ptr<Session> session = sessionId.empty() ? nullptr : sessions_.find(sessionId);
    if (!session) return;
    std::lock_guard lock(session->mutex);
    // Undoes the count made when the call was parked. Left too high, it would make later calls of
    // the session queue behind one that never returns.
    --session->parkedCalls;
    session->pendingPassword.reset();
    session->releaseGateIfIdle();
}

std::string Dispatcher::accountOf(std::string_view sessionId) const
{
    const std::shared_ptr<Session> session = sessions_.find(sessionId);
    if (!session) return {};
    std::lock_guard lock(session->mutex);
    // The session may have been forgotten between the lookup and the lock, so this is tested under
    // the mutex.
    return session->forgotten ? std::string() : session->account;
}

bool Dispatcher::isMethod(std::string_view method) { return findMethod(method) != nullptr; }

bool Dispatcher::mayWait(std::string_view method)
{
    const MethodEntry* entry = findMethod(method);
    if (!entry) return false;
    switch (entry->method) {
    case Method::Login:
    case Method::UpdatePassword:
    case Method::ValidatePassword:
    case Method::ChangePassword:
        return true;
    default:
        return false;
    }
}

bool Dispatcher::checksPassword(std::string_view method)
{
    const MethodEntry* entry = findMethod(method);
    return entry && (entry->method == Method::ValidatePassword || entry->method == Method::ChangePassword);
}

std::string Dispatcher::loginName(const std::string& body)
{
    try {
        return loginArguments(body).login;
    } catch (const Refusal&) {
        // The refusal is dropped here because call reads the body again and answers it.
        return {};
    }
}

Reply Dispatcher::call(std::string_view methodName, std::string_view sessionId, const std::string& body, bool wait,
                       const LockWait& lockWait, bool hurried)
{
    const MethodEntry* entry = findMethod(methodName);
    if (!entry) return errorReply(404, "METODO_DESCONOCIDO", "El servidor no tiene ese método.");

    // A call without a session id runs in a pooled anonymous session; only
    // a login that enters makes a session of its own.
    const bool anonymous = sessionId.empty();
    std::shared_ptr<Session> session;
    try {
        session = anonymous ? sessions_.anonymous() : sessions_.find(sessionId);
        if (!session) throw Refusal("SESION_DESCONOCIDA", unknownSession);
    } catch (const Refusal& refusal) {
        return errorReply(500, refusal.code, refusal.text);
    }
    // An anonymous call always waits on this thread and is never parked: the client has no session
    // id with which the call could be made again.
    Reply reply = anonymous ? callIn(*session, *entry, body, true, true, LockWait{}, hurried) : Reply{};
    if (anonymous) {
        if (session->mode != SessionMode::Anonymous) {
            try {
                sessions_.adopt(session);
                reply.sessionId = session->id;
            } catch (const Refusal& refusal) {
                std::lock_guard lock(session->mutex);
                // The session is already logged in, so it is closed rather than given back to the
                // pool, where the next anonymous caller would inherit its login.
                session->close();
                return errorReply(500, refusal.code, refusal.text);
            }
        } else {
            sessions_.giveBack(std::move(session));
        }
        return reply;
    }
    return callIn(*session, *entry, body, false, wait, lockWait, hurried);
}

Reply Dispatcher::callIn(Session& session, const MethodEntry& entry, const std::string& body, bool anonymous,
                         bool wait, const LockWait& lockWait, bool hurried)
{
    const Method method = entry.method;
    // Governs three things below: handing the call to a worker, answering a refusal as status
    // text, and renewing the transaction's clock.
    const bool isWrite = method == Method::Insert || method == Method::Update || method == Method::UpdatePassword;
    Reply reply;
    std::unique_lock lock(session.mutex, std::defer_lock);
    if (wait) {
        lock.lock();
    } else if (!lock.try_lock()) {
        reply.status = 0;
        return reply;
    }
    // Whatever happens, the write lock goes back once no transaction is open.
    struct ReleaseGate {
        Session& session;
        // Declared after `lock`, so it is destroyed first and the gate is released while the
        // session's mutex is still held.
        ~ReleaseGate() { session.releaseGateIfIdle(); }
    } releaseGate{session};
    // Done before the forgotten check, so the count is right on every path of a call that comes
    // back.
    if (lockWait.resumed) --session.parkedCalls;
    // The session can end while this call waits for its mutex; the caller's shared pointer keeps
    // only the object alive.
    if (session.forgotten)
        return errorReply(500, "SESION_DESCONOCIDA", unknownSession);
    // A transaction past its time ends before the call runs, whatever the
    // call: a session whose calls never pause for the sweeper keeps none.
    sessions_.endTransactionIfDue(session, std::chrono::steady_clock::now());
    // A write inside the session's own open transaction already holds the
    // database's write lock and never waits for another session: it runs at
    // once. Any other write (the begin among them) may wait for the lock, and
    // goes to a worker.
    if (!wait && isWrite && !session.inTransaction()) {
        reply.status = 0;
        return reply;
    }
    if (!anonymous) reply.sessionId = session.id;

    try {
        switch (method) {
        case Method::Login: {
            const LoginArguments arguments = loginArguments(body);
            const LoginAnswer answer =
                logIn(session, passwords_, ledger_, arguments.login, arguments.password, !hurried);
            reply.statement = "respuesta:" + answer.flag;
            reply.entered = answer.userId != 0;
            reply.body = textResult(loginAnswerText(answer));
            break;
        }
        case Method::Query:
        case Method::Insert:
        case Method::Update:
            reply.body = textResult(statementCall(catalogue_, session, method, body, reply.statement, lockWait));
            break;
        case Method::Rollback:
            session.rollback();
            session.transactionExpired = false;
            session.transactionLost = false;
            reply.body = textResult("Exito");
            break;
        case Method::GetId:
            reply.body = textResult(anonymous ? std::string() : session.id);
            break;
        case Method::ServerTime:
            reply.body = textResult(localStamp(std::chrono::system_clock::now()));
            break;
        case Method::Expiry:
            reply.body = textResult(localStamp(std::chrono::system_clock::now() + sessions_.idleTimeout()));
            break;
        case Method::TimeoutFlag:
            reply.body = dump(Json{{"result", Json::array({false})}});
            break;
        case Method::UpdatePassword:
            reply.body = textResult(actualizaPassword(session, passwords_, body));
            break;
        case Method::ValidatePassword:
        case Method::ChangePassword: {
            std::string answer;
            if (method == Method::ValidatePassword) {
                answer = validatePasswordCall(session, passwords_, parameterList(body));
            } else {
                // Checked and hashed first; stored once the write lock is the session's.
                if (!session.pendingPassword) answer = changePasswordCall(session, passwords_, parameterList(body));
                // A call resumed after parking finds the password already prepared, so it is not
                // checked and hashed a second time.
                if (session.pendingPassword) {
                    try {
                        takeWriteLock(session, lockWait);
                    } catch (const Refusal&) {
                        // Dropped on refusal, or the session's next change would store this
                        // password instead of its own. Parked is not a Refusal, so parking keeps
                        // it.
                        session.pendingPassword.reset();
                        throw;
                    }
                    answer = storePendingPassword(session);
                }
            }
            reply.statement = "respuesta:" + answer;
            reply.body = textResult(answer);
            break;
        }
        }
    } catch (const Parked&) {
        // Counted while the mutex is still held, so the session's next call already sees it and
        // queues behind.
        ++session.parkedCalls;
        reply.status = parkedStatus;
        return reply;
    } catch (const Refusal& refusal) {
        reply.outcome = refusal.code;
        if (isWrite) {
            reply.body = textResult(refusal.what());  // a write answers its failure as status text
        } else {
            reply.status = 500;
            reply.body = dump(Json{{"error", refusal.what()}});
        }
    } catch (const std::exception& e) {
        // Our own exceptions only (JSON parsing does not throw here); their
        // texts carry no request values.
        logLine("error interno en " + std::string(entry.name) + ": " + e.what());
        reply.outcome = "INTERNO";
        reply.status = 500;
        reply.body = dump(Json{{"error", "INTERNO Error interno del servidor."}});
    }
    // Refused calls count as use too; calls that were parked or handed back have returned earlier
    // and do not.
    session.lastUsed = std::chrono::steady_clock::now();
    // Only a write renews the transaction's clock; reads do not.
    if (isWrite && reply.outcome == "ok" && session.inTransaction()) session.lastWrite = session.lastUsed;
    return reply;
}

}  // namespace zozsrv
