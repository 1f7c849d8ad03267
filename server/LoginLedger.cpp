#include "LoginLedger.h"

#include "Log.h"
#include "Sqlite.h"

#include <chrono>
#include <algorithm>
#include <cstddef>
#include <vector>

namespace zozsrv {

namespace {

constexpr const char* failureWord = "F";
constexpr const char* clearWord = "C";

}  // namespace

LoginLedger::LoginLedger(const std::string& dbPath, WriteGate& gate) : db_(openDatabase(dbPath)), gate_(gate)
{
    try {
        companion_ = openDatabase(companionPath(dbPath));
        execSql(companion_, "CREATE TABLE IF NOT EXISTS cambios (numero INTEGER PRIMARY KEY,"
                            " id_usuario INTEGER NOT NULL, cambio TEXT NOT NULL)");
        recover();
        std::lock_guard writing(writing_);
        if (!writePending(true)) logLine("no se pudieron grabar los intentos de ingreso registrados (se reintenta)");
    } catch (...) {
        sqlite3_close_v2(companion_);
        sqlite3_close_v2(db_);
        throw;
    }
    writer_ = std::thread([this] { work(); });
    if (!pending_.empty()) writeSoon();
}

LoginLedger::~LoginLedger()
{
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    writer_.join();
    sqlite3_close_v2(companion_);
    sqlite3_close_v2(db_);
}

void LoginLedger::recover()
{
    SqlStatement merged(db_, "SELECT COALESCE(MAX(ultimo), 0) FROM ingresos_aplicados");
    merged.step();
    const long long last = merged.wholeNumber(0);
    SqlStatement forget(companion_, "DELETE FROM cambios WHERE numero <= ?1");
    forget.bind(1, last).step();
    std::lock_guard lock(mutex_);
    nextNumber_ = last + 1;
    SqlStatement left(companion_, "SELECT numero, id_usuario, cambio FROM cambios ORDER BY numero");
    while (left.step()) {
        const long long number = left.wholeNumber(0);
        pending_.push_back({number, left.number(1), left.text(2) == clearWord ? Change::Clear : Change::Failure});
        nextNumber_ = std::max(nextNumber_, number + 1);
    }
    if (!pending_.empty())
        logLine(std::to_string(pending_.size()) + " intentos de ingreso registrados antes de una caída se graban ahora");
}

void LoginLedger::record(int userId, Change change)
{
    SqlStatement insert(companion_, "INSERT INTO cambios (numero, id_usuario, cambio) VALUES (?1, ?2, ?3)");
    insert.bind(1, nextNumber_).bind(2, userId).bind(3, std::string(change == Change::Failure ? failureWord : clearWord));
    insert.step();
    pending_.push_back({nextNumber_++, userId, change});
}

std::optional<LoginLedger::State> LoginLedger::effective(sqlite3* db, int userId) const
{
    SqlStatement sql(db, "SELECT HABILITADO, COALESCE(CAST(INTENTOS AS INTEGER), 0) FROM usuarios WHERE ID_USUARIO = ?1");
    sql.bind(1, userId);
    if (!sql.step()) return std::nullopt;
    State state{sql.text(0) == "S", sql.number(1)};
    for (const Pending& pending : pending_)
        if (pending.userId == userId) apply(state, pending.change);
    return state;
}

// The same rules as the statements the writer runs (writePending).
void LoginLedger::apply(State& state, Change change)
{
    if (!state.enabled) return;
    if (change == Change::Clear) {
        state.failures = 0;
        return;
    }
    ++state.failures;
    if (state.failures >= failuresToDisable) state.enabled = false;
}

std::optional<int> LoginLedger::countFailure(sqlite3* db, int userId)
{
    std::optional<State> state;
    {
        std::lock_guard lock(mutex_);
        state = effective(db, userId);
        if (!state || !state->enabled) return std::nullopt;
        record(userId, Change::Failure);
        apply(*state, Change::Failure);
    }
    writeSoon();
    return state->failures;
}

bool LoginLedger::clearFailures(sqlite3* db, int userId)
{
    {
        std::lock_guard lock(mutex_);
        const std::optional<State> state = effective(db, userId);
        if (!state || !state->enabled) return false;
        if (state->failures == 0) return true;  // nothing to write
        record(userId, Change::Clear);
    }
    writeSoon();
    return true;
}

// Written at once when the write lock is free and nobody else is writing
// them; otherwise the writer thread waits for the lock.
void LoginLedger::writeSoon()
{
    {
        std::unique_lock writing(writing_, std::try_to_lock);
        if (writing.owns_lock() && writePending(false)) return;
    }
    {
        std::lock_guard lock(mutex_);
        handedOver_ = true;
    }
    wake_.notify_all();
}

// Writes the changes pending now in one transaction (the caller holds
// writing_); they leave the queue when it commits, under the lock readers
// take, so a reader sees each change either in the database or in the
// queue, never in both. Without `wait`, writes only when the write lock is
// free now. True when nothing is left pending of what was there.
bool LoginLedger::writePending(bool wait)
{
    std::vector<Pending> batch;
    {
        std::lock_guard lock(mutex_);
        batch.assign(pending_.begin(), pending_.end());
    }
    if (batch.empty()) return true;
    if (wait) gate_.acquire(this, true);
    else if (!gate_.tryAcquire(this)) return false;
    bool written = false;
    try {
        execSql(db_, "BEGIN IMMEDIATE");
        SqlStatement failure(db_,
                "UPDATE usuarios SET INTENTOS = COALESCE(CAST(INTENTOS AS INTEGER), 0) + 1,"
                " HABILITADO = CASE WHEN COALESCE(CAST(INTENTOS AS INTEGER), 0) + 1 >= ?2 THEN 'N' ELSE HABILITADO END"
                " WHERE ID_USUARIO = ?1 AND HABILITADO = 'S'");
        SqlStatement clear(db_, "UPDATE usuarios SET INTENTOS = 0 WHERE ID_USUARIO = ?1 AND HABILITADO = 'S'");
        failure.bind(2, failuresToDisable);
        for (const Pending& pending : batch) {
            SqlStatement& update = pending.change == Change::Failure ? failure : clear;
            update.bind(1, pending.userId);
            update.step();
            update.reset();
        }
        SqlStatement merged(db_, "UPDATE ingresos_aplicados SET ultimo = ?1");
        merged.bind(1, batch.back().number).step();
        std::lock_guard lock(mutex_);
        execSql(db_, "COMMIT");
        pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(batch.size()));
        written = true;
        written_.notify_all();
        // Merged: the companion forgets them (should this fail, the number
        // merged keeps them from being merged twice).
        const std::string forget = "DELETE FROM cambios WHERE numero <= " + std::to_string(batch.back().number);
        sqlite3_exec(companion_, forget.c_str(), nullptr, nullptr, nullptr);
    } catch (const SqlError& e) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        logLine(std::string("no se pudieron grabar los intentos de ingreso (se reintenta): ") + e.what());
    }
    gate_.release(this);
    return written;
}

bool LoginLedger::flush(std::chrono::milliseconds longest)
{
    std::unique_lock lock(mutex_);
    return written_.wait_for(lock, longest, [this] { return pending_.empty(); });
}

void LoginLedger::work()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || handedOver_; });
        handedOver_ = false;
        while (!pending_.empty()) {
            lock.unlock();
            bool written = false;
            {
                std::lock_guard writing(writing_);
                written = writePending(true);
            }
            lock.lock();
            if (written) continue;
            if (stop_) return;
            // The database refused: try again in a while, keeping the queue.
            wake_.wait_for(lock, std::chrono::seconds(1), [this] { return stop_; });
        }
        if (stop_) return;
    }
}

}  // namespace zozsrv
