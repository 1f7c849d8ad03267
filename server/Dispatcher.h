// Turns one server-method call into its answer: finds the session (a login
// that enters opens one), checks the statement, runs it, and shapes the
// answer or the refusal.
// Nothing here knows about HTTP beyond the status code of the answer.
#pragma once

#include "Catalogue.h"
#include "LoginLedger.h"
#include "Passwords.h"
#include "Sessions.h"
#include "WriteGate.h"

#include <string>
#include <string_view>

namespace zozsrv {

// The status of a call parked until the write lock is its session's: it
// is not answered now (see LockWait).
inline constexpr int parkedStatus = -1;

// How a call that needs the write lock waits for its turn. With `park` set
// and the lock taken, the call is parked (Reply::status parkedStatus) and
// holds no thread: the gate calls `park` with true once the lock is the
// session's, or with false when the wait grew too long, and the caller then
// makes the same call again, with `ranOut` set after false (the call answers
// OCUPADO). Without `park` the call waits on its own thread. A session's
// calls take the lock in the order they came: while one of them is parked,
// a later one that needs the lock (outside a transaction) queues behind it.
struct LockWait {
    WriteGate::Granted park;
    bool ranOut = false;
    bool resumed = false;  // the call was parked and comes back (granted or not)
};

struct Reply {
    int status = 200;
    std::string body;              // JSON text
    std::string sessionId;         // sent back in the Pragma header when set
    std::string outcome = "ok";    // "ok" or the refusal's code word, for the log
    std::string statement = "-";   // the catalogue name, for the log
    bool entered = false;          // a login that entered
};

// Whether the session may run the statement; throws Refusal when not:
// SIN_SESION for a session that has not logged in, SIN_DERECHO for one
// whose mode or rights do not reach. Every statement goes through here
// before any SQL runs.
void checkAllowed(const Session& session, const Statement& statement);

struct MethodEntry;

class Dispatcher {
public:
    Dispatcher(const Catalogue& catalogue, SessionTable& sessions, const PasswordCheck& passwords,
               LoginLedger& ledger);

    // `sessionId` is the dssession the client sent, empty for none; `body` is
    // the request body ({"_parameters":[...]}). With `wait` false, a call
    // whose session is busy with another call is not run: the answer is
    // empty (status 0) and the caller runs it later with `wait`.
    // With `hurried` (many logins wait), a login for a name nobody has is
    // answered without spending a password check's time.
    Reply call(std::string_view method, std::string_view sessionId, const std::string& body, bool wait = true,
               const LockWait& lockWait = {}, bool hurried = false);

    // A call of the session parked for the write lock will not run: its
    // caller has gone. The lock, if its turn had come, goes to the next in
    // line, and a password change waiting for it is dropped.
    void abandon(std::string_view sessionId);

    static bool isMethod(std::string_view method);
    // Whether the method always may take long (a login, the password
    // methods: they hash passwords). Writes are tried at once and handed over
    // only when they may wait for the write lock (see callIn); the rest
    // answer at once.
    static bool mayWait(std::string_view method);
    // Whether the method checks a password of the session's user
    // (Valida_Password_SM, Cambio_Paswword).
    static bool checksPassword(std::string_view method);
    // The login name of a LoginUsuario body, or "" when it has none.
    static std::string loginName(const std::string& body);

    // Whether a session of that id is open.
    bool knowsSession(std::string_view sessionId) const { return sessions_.find(sessionId) != nullptr; }
    // The login of the account whose login opened the session of that id
    // (or last entered in it); "" when no such session is open.
    std::string accountOf(std::string_view sessionId) const;
    LoginLedger& ledger() const { return ledger_; }

private:
    // Runs the call in `session`, holding its lock; `anonymous`: the session
    // is a pooled one the client cannot name.
    Reply callIn(Session& session, const MethodEntry& entry, const std::string& body, bool anonymous, bool wait,
                 const LockWait& lockWait, bool hurried);

    const Catalogue& catalogue_;
    SessionTable& sessions_;
    const PasswordCheck& passwords_;
    LoginLedger& ledger_;
};

// {"error":"CODE text"} with its HTTP status.
Reply errorReply(int status, const std::string& code, const std::string& text);

}  // namespace zozsrv
