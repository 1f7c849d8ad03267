/*
 * Hands out sessions and takes them back: anonymous ones come from a pool or a fresh connection, a
 * login puts one into the table through adopt, and find answers later calls by id. mutex_ guards
 * the table and the pool, while each session's own mutex guards its state. Code holding mutex_
 * only tries a session's mutex and passes over a busy one, and sessions taken out of the table are
 * closed after mutex_ is released. A sweeper thread ends overdue transactions and idle sessions
 * until closeAll stops it.
 */
#include "Sessions.h"

#include "Log.h"
#include "Refusal.h"
#include "Sqlite.h"

#include <sodium.h>

#include <algorithm>

namespace zozsrv {
namespace {

std::string newSessionId()
{
    unsigned char bytes[16];
    randombytes_buf(bytes, sizeof bytes);
    // Two hex digits per byte and the closing NUL: 16 bytes give 32 digits in 33 chars.
    char hex[sizeof bytes * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
    return hex;
}

}  // namespace

Session::Session(std::string id, sqlite3* db, size_t statementCount, WriteGate& gate)
    : id(std::move(id)), gate(gate), db(db), prepared(statementCount), lastUsed(std::chrono::steady_clock::now())
{
}

Session::~Session() { close(); }

// May run twice, since the destructor calls it again: db is null by then and the database part is
// skipped. The gate is left last, after the rollback has given up the database's write lock, so
// that the next writer does not find it held.
void Session::close()
{
    forgotten = true;
    pendingPassword.reset();
    if (db) {
        if (inTransaction()) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        for (auto& statements : prepared) finalizeAll(statements);
        sqlite3_close_v2(db);
        db = nullptr;
    }
    gate.forget(this);
}

void Session::rollback()
{
    if (inTransaction()) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    releaseGateIfIdle();
}

void Session::releaseGateIfIdle()
{
    if (!inTransaction()) gate.release(this);
}

SessionTable::SessionTable(std::string dbPath, std::chrono::seconds idleTimeout,
                           std::chrono::seconds transactionTimeout, std::chrono::seconds transactionLifetime,
                           size_t statementCount, WriteGate& gate)
    : dbPath_(std::move(dbPath)),
      idleTimeout_(idleTimeout),
      transactionTimeout_(transactionTimeout),
      transactionLifetime_(transactionLifetime),
      statementCount_(statementCount),
      gate_(gate)
{
    // Started in the body, once the mutexes, the condition variable and the flag that the thread
    // uses have been constructed.
    sweeper_ = std::thread([this] { sweep(); });
}

SessionTable::~SessionTable() { closeAll(); }

std::shared_ptr<Session> SessionTable::openSession()
{
    sqlite3* db = nullptr;
    try {
        db = openDatabase(dbPath_);
    } catch (const SqlError& e) {
        logLine(std::string("no se pudo abrir una conexión para una sesión nueva: ") + e.what());
        throw Refusal("INTERNO", "No se pudo abrir la base de datos.");
    }
    return std::make_shared<Session>(newSessionId(), db, statementCount_, gate_);
}

std::shared_ptr<Session> SessionTable::anonymous()
{
    {
        std::lock_guard lock(mutex_);
        if (closed_) throw Refusal("SESIONES", "El servidor se está cerrando.");
        if (!anonymousPool_.empty()) {
            std::shared_ptr<Session> session = std::move(anonymousPool_.back());
            anonymousPool_.pop_back();
            return session;
        }
    }
    // Opened outside mutex_, because opening can wait on a busy database and would hold up the
    // whole table.
    return openSession();
}

void SessionTable::giveBack(std::shared_ptr<Session> session)
{
    // A session that has logged in must not be pooled, or the next anonymous caller would inherit
    // its user. One that is not kept closes itself when its last owner lets go.
    if (session->mode != SessionMode::Anonymous || session->inTransaction() || session->forgotten) return;
    std::lock_guard lock(mutex_);
    if (!closed_ && anonymousPool_.size() < anonymousPoolSize) anonymousPool_.push_back(std::move(session));
}

void SessionTable::adopt(const std::shared_ptr<Session>& session)
{
    // Holds the sessions and their locks past the block below, so that the rollbacks and closes
    // run without mutex_ and no call can enter a session on its way out.
    std::vector<Held> evicted;
    {
        std::lock_guard lock(mutex_);
        if (closed_) throw Refusal("SESIONES", "El servidor se está cerrando.");
        // The user's other sessions that are not in a call, least recently
        // used first; the oldest go until the new one fits.
        std::vector<Held> same;
        for (const auto& [id, other] : sessions_) {
            std::unique_lock otherLock(other->mutex, std::try_to_lock);
            if (otherLock.owns_lock() && !other->forgotten && other->userId == session->userId)
                same.emplace_back(other, std::move(otherLock));
        }
        std::sort(same.begin(), same.end(),
                  [](const Held& a, const Held& b) { return a.first->lastUsed < b.first->lastUsed; });
        // Leaves sessionsPerUser - 1 of them, to make room for the new one: with 8 in `same` the
        // oldest goes, with 9 the two oldest, with 7 none.
        for (size_t i = 0; i + sessionsPerUser <= same.size(); ++i) {
            sessions_.erase(same[i].first->id);
            evicted.push_back(std::move(same[i]));
        }
        if (sessions_.size() >= maxSessions) {
            // A full table keeps room for administrators: the session of
            // another user used least recently (and not in a call) goes.
            std::optional<Held> idlest;
            if (session->isAdmin) idlest = idlestNonAdministrator();
            if (!idlest) throw Refusal("SESIONES", "Hay demasiadas sesiones abiertas; intente más tarde.");
            sessions_.erase(idlest->first->id);
            evicted.push_back(std::move(*idlest));
        }
        // A session from the pool may carry an old stamp; without a new one the next sweep could
        // take it for idle.
        session->lastUsed = std::chrono::steady_clock::now();
        sessions_.emplace(session->id, session);
    }
    for (auto& [old, lock] : evicted) {
        old->close();
        logLine("sesion " + old->id.substr(0, 8) + " olvidada: "
                + (old->userId == session->userId ? "su usuario abrió otra" : "un administrador necesitó su lugar"));
    }
}

std::optional<SessionTable::Held> SessionTable::idlestNonAdministrator()
{
    // A session in the middle of a save goes only when every other one is.
    std::optional<Held> idlest;
    bool idlestSaving = false;
    for (const auto& [id, other] : sessions_) {
        if (other->isAdmin) continue;
        std::unique_lock otherLock(other->mutex, std::try_to_lock);
        if (!otherLock.owns_lock() || other->forgotten) continue;
        const bool saving = other->inTransaction();
        // Of A (saving, used at 10), B (not saving, used at 50) and C (not saving, used at 30),
        // visited in that order, B replaces A for not saving and C replaces B for being older.
        // Replacing the choice also unlocks the session it held.
        if (idlest && (saving > idlestSaving || (saving == idlestSaving && idlest->first->lastUsed <= other->lastUsed)))
            continue;
        idlest.emplace(other, std::move(otherLock));
        idlestSaving = saving;
    }
    return idlest;
}

std::shared_ptr<Session> SessionTable::find(std::string_view id) const
{
    std::lock_guard lock(mutex_);
    // Looked up by string_view without building a string. The shared_ptr returned keeps the
    // session alive even if it is erased right afterwards.
    const auto it = sessions_.find(id);
    return it == sessions_.end() ? nullptr : it->second;
}

void SessionTable::forgetIdle(std::chrono::steady_clock::time_point now)
{
    std::vector<std::pair<std::shared_ptr<Session>, std::unique_lock<std::mutex>>> expired;
    {
        std::lock_guard lock(mutex_);
        for (auto it = sessions_.begin(); it != sessions_.end();) {
            Session& session = *it->second;
            std::unique_lock sessionLock(session.mutex, std::try_to_lock);
            // The lock is tested first because lastUsed may be read only under the session's
            // mutex.
            if (sessionLock.owns_lock() && now - session.lastUsed > idleTimeout_) {
                expired.emplace_back(it->second, std::move(sessionLock));
                it = sessions_.erase(it);
                continue;
            }
            if (sessionLock.owns_lock()) endTransactionIfDue(session, now);
            ++it;
        }
    }
    for (auto& [session, lock] : expired) {
        // Asked before close(), which drops the connection that knows the answer.
        const bool rolledBack = session->inTransaction();
        session->close();
        logLine("sesion " + session->id.substr(0, 8) + " vencida por inactividad"
                + (rolledBack ? ", transacción deshecha" : ""));
    }
}

bool SessionTable::endTransactionIfDue(Session& session, std::chrono::steady_clock::time_point now) const
{
    if (!session.inTransaction()) return false;
    // The lifetime counts from the beginning, whatever was written since. With a timeout of 60 s
    // and a lifetime of 600 s, a transaction begun at 0 and last written at 590 ends at 601 as
    // outlived; one last written at 30 is kept at 90 and ends at 91.
    const bool outlived = now - session.transactionBegan > transactionLifetime_;
    if (!outlived && now - session.lastWrite <= transactionTimeout_) return false;
    session.rollback();
    session.transactionExpired = true;
    session.transactionOutlived = outlived;
    logLine("sesion " + session.id.substr(0, 8) + ": transacción deshecha "
            + (outlived ? "por durar más que una grabación" : "porque no grabó a tiempo"));
    return true;
}

void SessionTable::closeAll()
{
    {
        std::lock_guard lock(sweepMutex_);
        stopSweeping_ = true;
    }
    sweepWake_.notify_all();
    // After the first closeAll the thread is no longer joinable, so the destructor can call this
    // again.
    if (sweeper_.joinable()) sweeper_.join();

    std::unordered_map<std::string, std::shared_ptr<Session>, IdHash, std::equal_to<>> sessions;
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
        sessions.swap(sessions_);
        anonymousPool_.clear();
    }
    // Waits for each session's running call without holding mutex_; otherwise a call that needs
    // the table to finish would deadlock with this loop.
    for (auto& [id, session] : sessions) {
        std::lock_guard sessionLock(session->mutex);
        session->close();
    }
}

size_t SessionTable::size() const
{
    std::lock_guard lock(mutex_);
    return sessions_.size();
}

// Checks at least four times per timeout (the shortest one) and at least once a second.
void SessionTable::sweep()
{
    // The division is in whole seconds: a shortest timeout of 3 s gives 0, raised to 50 ms, while
    // 4 s gives 1 s and 60 s gives 15 s, cut to 1 s.
    const auto interval = std::clamp<std::chrono::steady_clock::duration>(
        std::min({idleTimeout_, transactionTimeout_, transactionLifetime_}) / 4, std::chrono::milliseconds(50),
        std::chrono::seconds(1));
    std::unique_lock lock(sweepMutex_);
    while (!sweepWake_.wait_for(lock, interval, [this] { return stopSweeping_; })) {
        // Released during the sweep so that closeAll can set the flag at once. A notification
        // missed meanwhile does no harm, as wait_for checks the flag before it sleeps.
        lock.unlock();
        forgetIdle(std::chrono::steady_clock::now());
        lock.lock();
    }
}

}  // namespace zozsrv
