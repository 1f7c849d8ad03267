// The failed-login count (INTENTOS) and the enabled flag (HABILITADO) as
// logins see them: what the database holds plus the changes logins made
// that are not written yet. A login decides its answer from this at once and
// never waits for another session's transaction; one thread writes the
// changes, in the order the logins came, as soon as the write lock is free.
//
// Before its answer goes out, each change is recorded in a small companion
// database next to the main one (companionPath), which only the ledger
// writes, so it never waits for a save either. A change leaves it once it is
// merged into usuarios; a server that starts (or --enable-user) first merges
// what a crash left there, so a killed server loses no counted attempt. The
// companion is tied to its database (a token both hold): a foreign one with
// changes in it, or a damaged one, stops the start with a message naming
// it. One deleted while the server runs is made again, with every change not
// merged yet.
//
// An attempt that cannot be recorded (a full disk) still counts, in memory;
// while one of a user's changes is neither recorded nor merged, every login
// of that user is refused (REGISTRO). Both are tried again at each login and
// by the writer, so everything counts once the disk has room. A change
// recorded again in a companion that already holds it (one replaced by a
// copy of itself) is simply kept. At a stop, what is neither recorded nor
// merged goes to a small file beside the database (leftoverPath), merged
// and emptied at the next start. The start gives that file its room on
// disk, so a stop on a full disk still has where to write them.
//
// The companion also keeps the name-and-address pairs of the logins that
// entered (the logins that go first, HttpFront), so a restart keeps them:
// each entering login refreshes its pair, and a name keeps its 16 newest
// addresses.
#pragma once

#include "WriteGate.h"

#include <sqlite3.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zozsrv {

class LoginLedger {
public:
    static constexpr int failuresToDisable = 5;

    // Opens its own connections to `dbPath` and its companion, and merges
    // what the companion holds; throws SqlError when it cannot.
    LoginLedger(const std::string& dbPath, WriteGate& gate);
    // Writes what is pending (waiting for the write lock) and stops.
    ~LoginLedger();
    LoginLedger(const LoginLedger&) = delete;
    LoginLedger& operator=(const LoginLedger&) = delete;

    // A wrong password for the user: one more failure, and the user is
    // disabled at the fifth. The count after it, or nothing when the user is
    // disabled. `db` reads what is committed (no transaction may be open on
    // it). Throws SqlError, or Refusal (REGISTRO) when the user's attempts
    // cannot be recorded (this one still counts).
    std::optional<int> countFailure(sqlite3* db, int userId);
    // A right password: clears the count (nothing to write when it is 0
    // already). False when the user is disabled. Throws SqlError, or Refusal
    // (REGISTRO) when the user's attempts cannot be recorded (nothing is
    // cleared then).
    bool clearFailures(sqlite3* db, int userId);

    // Merges what is pending now, waiting for the write lock; throws
    // SqlError when the database refuses (--enable-user).
    void merge();

    // Gives a new database the token that ties a companion to it.
    static void tie(sqlite3* db);

    // Waits at most `longest` until everything pending is written; false
    // when something is still pending.
    bool flush(std::chrono::milliseconds longest);
    // At a stop: what is still pending and could not be recorded in the
    // companion goes to the leftover file, for the next start, over the room
    // the start kept there. False when even that failed, or some did not fit
    // (the log says so).
    // A failure counted after it and not recorded is added to the file.
    bool keepLeftovers();
    // The room the leftover file keeps from the start: at least 7,000 changes.
    static constexpr std::size_t leftoverRoom = 256 * 1024;

    // Whether a login of `name` from `address` has entered before.
    bool knowsPair(const std::string& name, const std::string& address) const;
    // A login of `name` from `address` entered: its pair is the name's
    // newest, and the name's oldest beyond addressesPerName is forgotten.
    // The companion takes the change soon after, on the writer thread.
    void rememberPair(const std::string& name, const std::string& address);
    // Writes the pair changes not written yet (at a stop).
    void savePairs();
    static constexpr std::size_t addressesPerName = 16;

    static std::string companionPath(const std::string& dbPath) { return dbPath + "-ingresos"; }
    static std::string leftoverPath(const std::string& dbPath) { return dbPath + "-ingresos-pendientes"; }

private:
    enum class Change { Failure, Clear };
    struct Pending {
        long long number;  // in the companion
        int userId;
        Change change;
        bool recorded;  // in the companion
    };
    struct State {
        bool enabled = false;
        int failures = 0;
    };
    // What the user's row will hold once the pending changes are written;
    // under mutex_.
    std::optional<State> effective(sqlite3* db, int userId) const;
    static void apply(State& state, Change change);
    // Queues the change and records it in the companion; false when it
    // could not be recorded; under mutex_.
    bool record(int userId, Change change);
    // Records the queued changes that are not recorded yet, in order, and
    // makes the companion again when it is gone; under mutex_.
    void recordMissing();
    bool insertChange(const Pending& pending);  // under mutex_
    // Writes what is neither recorded nor merged to the leftover file; under mutex_.
    bool writeLeftovers();
    // Whether a change of the user is neither recorded nor merged; under mutex_.
    bool unrecorded(int userId) const;
    // Opens (or makes) the companion and checks it belongs to the database.
    void openCompanion(bool atStart);
    // Queues what the companion and the leftover file hold and is not
    // merged yet.
    void recover();
    // The changes of the leftover file (none when there is no file); throws
    // std::runtime_error when it is another database's or unreadable.
    std::vector<Pending> readLeftovers() const;
    // Loads the remembered pairs from the companion.
    void loadPairs();
    // Writes one pair (or every pair, for a companion made again, or the
    // changes not written yet); under mutex_.
    void writePair(const std::string& name, const std::string& address, long long seen);
    void writeAllPairs();
    void writePairChanges();
    bool writePending(bool wait);
    // Merges `batch` (the oldest pending changes); throws SqlError.
    void mergeBatch(const std::vector<Pending>& batch);
    void writeSoon();
    void work();

    const std::string dbPath_;
    const std::string companionPath_;
    sqlite3* db_ = nullptr;         // under writing_
    sqlite3* companion_ = nullptr;  // under mutex_; null when it could not be made
    std::string token_;             // the database's
    unsigned long long companionDevice_ = 0, companionInode_ = 0;
    WriteGate& gate_;
    std::mutex writing_;  // one writer of the queue at a time

    mutable std::mutex mutex_;  // guards pending_, and commits of the writer against readers
    std::condition_variable wake_;
    std::condition_variable written_;
    std::deque<Pending> pending_;
    long long nextNumber_ = 1;
    bool handedOver_ = false;  // a login left its change to the writer thread
    bool leftoversKept_ = false;  // the stop wrote the leftover file
    bool stop_ = false;
    std::thread writer_;

    // By name, its addresses with when each last entered (a count), newest last.
    using Addresses = std::vector<std::pair<std::string, long long>>;
    struct PairChange {
        std::string name, address;
        long long seen;  // 0: forgotten
    };
    mutable std::mutex pairsMutex_;  // taken after mutex_ when both are
    std::unordered_map<std::string, Addresses> pairs_;
    std::vector<PairChange> pairChanges_;  // not written yet
    long long lastSeen_ = 0;
    bool pairsChanged_ = false;  // under mutex_: for the writer thread
};

}  // namespace zozsrv
