// Sessions: each client run gets one, named by a random id. A session owns
// its own database connection (so its transaction is its own), its prepared
// statements, and its login state. Calls of one session run one at a time.
#pragma once

#include "WriteGate.h"

#include <sqlite3.h>

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

namespace zozsrv {

// What the logged-in user may do: the access rights AC_1 to AC_49 of the
// user's "SET" profile. Nothing is granted until a full login fills it.
struct AccessRights {
    static constexpr int count = 49;
    std::array<bool, count + 1> granted{};  // by right number; [0] unused

    bool has(int right) const { return right >= 1 && right <= count && granted[right]; }
};

// What a session may run (see checkAllowed): before a login only the
// login's own reads; after a login that asked for a password change only
// what the main menu needs; after any other login what the rights allow.
enum class SessionMode { Anonymous, Restricted, Full };

// A password change that has passed its checks and waits for the write
// lock (Cambio_Paswword): the new hash and the newest password it replaces.
struct PendingPassword {
    std::string hash;
    int newestCorr = 0;
};

struct Session {
    Session(std::string id, sqlite3* db, size_t statementCount, WriteGate& gate);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    bool inTransaction() const { return db && sqlite3_get_autocommit(db) == 0; }
    // Rolls back an open transaction, finalizes the statements and closes the
    // connection, and leaves the write gate; the session answers no more calls.
    void close();
    // Rolls back an open transaction (harmless when none is open) and
    // leaves the write gate.
    void rollback();
    // Gives the write gate back once no transaction is open.
    void releaseGateIfIdle();

    const std::string id;
    WriteGate& gate;
    std::mutex mutex;  // held for a whole call; guards everything below

    sqlite3* db;
    std::vector<std::vector<sqlite3_stmt*>> prepared;  // by catalogue index, empty until first use
    std::chrono::steady_clock::time_point lastUsed;
    bool forgotten = false;  // closed by the sweeper or at shutdown
    // When the open transaction began ("Q_Update_inicia"), and when its last
    // write ended (the begin, until it writes). Only writes renew its clock:
    // reads do not (see SessionTable::endTransactionIfDue).
    std::chrono::steady_clock::time_point transactionBegan;
    std::chrono::steady_clock::time_point lastWrite;
    // The open transaction was rolled back by the server's clock: no write
    // for the transaction timeout, or (with transactionOutlived) its whole
    // life passed the longest a save may take. Writes are refused until the
    // client rolls back, begins anew or logs in again, so no step of it
    // commits on its own.
    bool transactionExpired = false;
    bool transactionOutlived = false;  // read only while transactionExpired
    // The open transaction was rolled back by the database itself when one
    // of its steps failed (a full disk); refused the same way.
    bool transactionLost = false;

    SessionMode mode = SessionMode::Anonymous;
    int userId = 0;  // 0: not logged in
    // The login of the user whose login opened the session, or last
    // entered in it; kept when a later login in it fails.
    std::string account;
    bool isAdmin = false;
    AccessRights rights;
    // The current password was confirmed (Valida_Password_SM) since the
    // login; a password change needs it and uses it up.
    bool currentPasswordConfirmed = false;
    // Wrong current passwords given in this session since the login.
    int wrongPasswordChecks = 0;
    // Calls of the session parked for the write lock (Dispatcher.h).
    int parkedCalls = 0;
    // A password change waiting for the write lock.
    std::optional<PendingPassword> pendingPassword;
};

class SessionTable {
public:
    // Starts the sweeper, which rolls back transactions without a write for
    // `transactionTimeout` or open longer than `transactionLifetime`, and
    // forgets sessions idle longer than `idleTimeout`.
    SessionTable(std::string dbPath, std::chrono::seconds idleTimeout, std::chrono::seconds transactionTimeout,
                 std::chrono::seconds transactionLifetime, size_t statementCount, WriteGate& gate);
    ~SessionTable();  // closeAll()
    SessionTable(const SessionTable&) = delete;
    SessionTable& operator=(const SessionTable&) = delete;

    // An anonymous session for a call that carries no session id: taken
    // from a small pool of connections, or opened. It is in no table and
    // has no id a client could name. Throws Refusal (INTERNO) when the
    // database cannot be opened.
    std::shared_ptr<Session> anonymous();
    // Returns an anonymous session to the pool (unless the pool is full).
    void giveBack(std::shared_ptr<Session> session);
    // Puts a session that has just logged in into the table, checking the
    // limit and adding under one lock. A user holds at most
    // sessionsPerUser sessions: the one of them used least recently (and not
    // in a call) is rolled back and forgotten. A full table makes room for an
    // administrator the same way, forgetting the session of another user
    // (no administrator) used least recently, one without an open
    // transaction before one in the middle of a save. Throws Refusal (SESIONES) when
    // too many are open or the table is closed.
    void adopt(const std::shared_ptr<Session>& session);
    // The session of that id, or null. The caller locks its mutex and checks
    // `forgotten` (the sweeper may have closed it in between).
    std::shared_ptr<Session> find(std::string_view id) const;

    // Rolls back and forgets every session idle since before now - timeout
    // whose mutex is free (a session in a call is not idle), and ends the
    // transactions that are due (endTransactionIfDue).
    void forgetIdle(std::chrono::steady_clock::time_point now);
    // Rolls back the session's open transaction (giving the write gate to
    // the next in line) when it has not written for the transaction timeout
    // or began longer ago than the transaction lifetime, and marks it
    // expired. The caller holds the session's mutex: the sweeper, and every
    // call before it runs (so a session whose calls never pause cannot keep
    // a transaction past its time). True when it ended one.
    bool endTransactionIfDue(Session& session, std::chrono::steady_clock::time_point now) const;
    // Stops the sweeper, then rolls back and closes every session (waiting
    // for calls in progress); later calls are refused.
    void closeAll();

    std::chrono::seconds idleTimeout() const { return idleTimeout_; }
    std::chrono::seconds transactionTimeout() const { return transactionTimeout_; }
    std::chrono::seconds transactionLifetime() const { return transactionLifetime_; }
    size_t size() const;

    static constexpr size_t maxSessions = 1000;
    static constexpr size_t sessionsPerUser = 8;
    static constexpr size_t anonymousPoolSize = 16;

private:
    struct IdHash {
        using is_transparent = void;
        size_t operator()(std::string_view id) const { return std::hash<std::string_view>{}(id); }
    };

    using Held = std::pair<std::shared_ptr<Session>, std::unique_lock<std::mutex>>;

    void sweep();
    std::shared_ptr<Session> openSession();
    // The session of a user who is no administrator, not in a call, used
    // least recently among those without an open transaction (or among all
    // when every one has one), locked; under mutex_.
    std::optional<Held> idlestNonAdministrator();

    const std::string dbPath_;
    const std::chrono::seconds idleTimeout_;
    const std::chrono::seconds transactionTimeout_;
    const std::chrono::seconds transactionLifetime_;
    const size_t statementCount_;
    WriteGate& gate_;

    mutable std::mutex mutex_;
    std::unordered_map<std::string, std::shared_ptr<Session>, IdHash, std::equal_to<>> sessions_;
    bool closed_ = false;
    std::vector<std::shared_ptr<Session>> anonymousPool_;  // under mutex_

    std::mutex sweepMutex_;
    std::condition_variable sweepWake_;
    bool stopSweeping_ = false;
    std::thread sweeper_;
};

}  // namespace zozsrv
