#include "LoginLedger.h"

#include "Log.h"
#include "Refusal.h"
#include "Sqlite.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

namespace zozsrv {

namespace {

constexpr const char* failureWord = "F";
constexpr const char* clearWord = "C";
// The first word of a leftover file, followed by its database's token.
constexpr const char* leftoverHeading = "zoziz-ingresos-pendientes";

}  // namespace

namespace {

constexpr const char* tieTable = "CREATE TABLE IF NOT EXISTS ingresos_vinculo (token TEXT NOT NULL)";

std::string readToken(sqlite3* db, const char* table)
{
    SqlStatement sql(db, std::string("SELECT token FROM ") + table + " LIMIT 1");
    return sql.step() ? sql.text(0) : std::string();
}

std::string newToken()
{
    unsigned char bytes[16];
    randombytes_buf(bytes, sizeof bytes);
    char hex[sizeof bytes * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
    return hex;
}

// Whether the file system of `fd` copies a block on each write (btrfs,
// ZFS): there a block written ahead is no room kept for a later write.
bool copiesOnWrite(int fd)
{
    struct statfs system{};
    if (::fstatfs(fd, &system) != 0) return false;
    const auto type = static_cast<unsigned long>(system.f_type);
    return type == 0x9123683EUL /* btrfs */ || type == 0x2FC12FC1UL /* ZFS */ || type == 0xCA451A4EUL /* bcachefs */;
}

// Makes the leftover file hold LoginLedger::leftoverRoom bytes written on
// disk (zeros after what it holds, or only zeros when `empty`), so a stop
// on a full disk writes its leftovers over room the file already has. The
// room is kept only where a write goes over the blocks a file already has:
// on a file system that copies on write, the log says so.
bool reserveRoom(const std::string& path, bool empty)
{
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    struct stat file{};
    bool done = ::fstat(fd, &file) == 0;
    static const std::vector<char> zeros(64 * 1024, '\0');
    off_t at = empty ? 0 : file.st_size;
    while (done && at < static_cast<off_t>(LoginLedger::leftoverRoom)) {
        const std::size_t part = std::min(zeros.size(), LoginLedger::leftoverRoom - static_cast<std::size_t>(at));
        const ssize_t n = ::pwrite(fd, zeros.data(), part, at);
        done = n > 0;
        if (done) at += n;
    }
    done = done && ::fsync(fd) == 0;
    if (done && copiesOnWrite(fd))
        logLine("el sistema de archivos de " + path + " copia al escribir: el lugar reservado no asegura que una"
                " detención con el disco lleno pueda guardar allí los intentos de ingreso sin registrar");
    return ::close(fd) == 0 && done;
}

// Writes `content` and an end mark from the start of the file, over what it
// held, and flushes it to disk.
bool writeOver(const std::string& path, std::string content)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    content += '\0';
    const bool done = ::pwrite(fd, content.data(), content.size(), 0) == static_cast<ssize_t>(content.size())
                      && ::fsync(fd) == 0;
    return ::close(fd) == 0 && done;
}

Refusal cannotRecord()
{
    return Refusal("REGISTRO", "El servidor no puede registrar los ingresos de este usuario en este momento; "
                               "intente más tarde o avise al administrador del sistema.");
}

}  // namespace

void LoginLedger::tie(sqlite3* db)
{
    execSql(db, tieTable);
    if (!readToken(db, "ingresos_vinculo").empty()) return;
    SqlStatement insert(db, "INSERT INTO ingresos_vinculo (token) VALUES (?1)");
    insert.bind(1, newToken()).step();
}

LoginLedger::LoginLedger(const std::string& dbPath, WriteGate& gate)
    : dbPath_(dbPath), companionPath_(companionPath(dbPath)), db_(openDatabase(dbPath)), gate_(gate)
{
    try {
        execSql(db_, tieTable);
        token_ = readToken(db_, "ingresos_vinculo");
        openCompanion(true);
        if (token_.empty()) {  // a database made before companions were tied
            tie(db_);
            token_ = readToken(db_, "ingresos_vinculo");
            execSql(companion_, "DELETE FROM vinculo");
            SqlStatement insert(companion_, "INSERT INTO vinculo (token) VALUES (?1)");
            insert.bind(1, token_).step();
        }
        recover();
        loadPairs();
        // What the last stop left in the leftover file goes to the companion
        // now; the file goes once nothing of it is only there.
        bool leftoversKept = false;
        {
            std::lock_guard lock(mutex_);
            recordMissing();
            leftoversKept = std::none_of(pending_.begin(), pending_.end(), [](const Pending& p) { return !p.recorded; });
        }
        std::lock_guard writing(writing_);
        if (writePending(true)) leftoversKept = true;
        else logLine("no se pudieron grabar los intentos de ingreso registrados (se reintenta)");
        // The leftover file keeps its room for the next stop, emptied once
        // nothing of it is only there.
        if (!reserveRoom(leftoverPath(dbPath_), leftoversKept))
            logLine("no se pudo reservar lugar en " + leftoverPath(dbPath_)
                    + " para los intentos de ingreso que una detención con el disco lleno no pueda registrar");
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
    savePairs();
    sqlite3_close_v2(companion_);
    sqlite3_close_v2(db_);
}

void LoginLedger::openCompanion(bool atStart)
{
    sqlite3* companion = nullptr;
    try {
        companion = openDatabase(companionPath_);
        execSql(companion, "CREATE TABLE IF NOT EXISTS cambios (numero INTEGER PRIMARY KEY,"
                           " id_usuario INTEGER NOT NULL, cambio TEXT NOT NULL)");
        execSql(companion, "CREATE TABLE IF NOT EXISTS vinculo (token TEXT NOT NULL)");
        execSql(companion, "CREATE TABLE IF NOT EXISTS conocidos (nombre TEXT NOT NULL, direccion TEXT NOT NULL,"
                           " visto INTEGER NOT NULL, PRIMARY KEY (nombre, direccion))");
        const std::string token = readToken(companion, "vinculo");
        if (token != token_) {
            SqlStatement count(companion, "SELECT COUNT(*) FROM cambios");
            count.step();
            // A companion that holds changes of another database is not
            // merged into this one; an empty one is simply taken over.
            if (atStart && count.number(0) > 0 && !(token.empty() && token_.empty())) {
                throw std::runtime_error("el archivo de intentos de ingreso " + companionPath_
                                         + " no es de la base de datos " + dbPath_
                                         + " (quedó de otra base); muévalo a otra carpeta o bórrelo y vuelva a"
                                           " iniciar el servidor");
            }
            execSql(companion, "DELETE FROM cambios");
            execSql(companion, "DELETE FROM vinculo");
            execSql(companion, "DELETE FROM conocidos");
            if (!token_.empty()) {
                SqlStatement insert(companion, "INSERT INTO vinculo (token) VALUES (?1)");
                insert.bind(1, token_).step();
            }
        }
    } catch (const SqlError& e) {
        sqlite3_close_v2(companion);
        if (!atStart) throw;
        throw std::runtime_error("el archivo de intentos de ingreso " + companionPath_ + " no se puede usar ("
                                 + e.what() + "); si está dañado, muévalo a otra carpeta y vuelva a iniciar el"
                                              " servidor (los intentos que guardaba sin aplicar se pierden)");
    } catch (...) {
        sqlite3_close_v2(companion);
        throw;
    }
    struct stat file{};
    if (::stat(companionPath_.c_str(), &file) == 0) {
        companionDevice_ = file.st_dev;
        companionInode_ = file.st_ino;
    }
    sqlite3_close_v2(companion_);
    companion_ = companion;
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
        pending_.push_back(
            {number, left.number(1), left.text(2) == clearWord ? Change::Clear : Change::Failure, true});
        nextNumber_ = std::max(nextNumber_, number + 1);
    }
    for (const Pending& leftover : readLeftovers()) {
        if (leftover.number <= last) continue;
        const bool held = std::any_of(pending_.begin(), pending_.end(),
                                      [&](const Pending& p) { return p.number == leftover.number; });
        if (!held) pending_.push_back(leftover);
        nextNumber_ = std::max(nextNumber_, leftover.number + 1);
    }
    std::sort(pending_.begin(), pending_.end(), [](const Pending& a, const Pending& b) { return a.number < b.number; });
    if (!pending_.empty())
        logLine(std::to_string(pending_.size()) + " intentos de ingreso registrados antes de una caída se graban ahora");
}

std::vector<LoginLedger::Pending> LoginLedger::readLeftovers() const
{
    const std::string path = leftoverPath(dbPath_);
    std::ifstream file(path, std::ios::binary);
    if (!file) return {};
    std::string held((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Only zeros: the room a start kept, holding nothing. Otherwise what it
    // holds begins with its heading and ends at its first NUL (the rest is
    // room): one that begins with a NUL and holds more is damaged.
    if (held.find_first_not_of('\0') == std::string::npos) return {};
    held.resize(held[0] == '\0' ? 0 : std::min(held.size(), held.find('\0')));
    std::istringstream in(held);
    std::string heading, token;
    in >> heading >> token;
    if (heading != leftoverHeading || token != token_)
        throw std::runtime_error("el archivo de intentos de ingreso " + path + " no es de la base de datos " + dbPath_
                                 + " o está dañado; muévalo a otra carpeta y vuelva a iniciar el servidor (los"
                                   " intentos que guardaba se pierden)");
    std::vector<Pending> leftovers;
    long long number = 0;
    int userId = 0;
    std::string change;
    while (in >> number >> userId >> change)
        leftovers.push_back({number, userId, change == clearWord ? Change::Clear : Change::Failure, false});
    if (!in.eof())
        throw std::runtime_error("el archivo de intentos de ingreso " + path + " está dañado; muévalo a otra carpeta"
                                 " y vuelva a iniciar el servidor (los intentos que guardaba se pierden)");
    if (!leftovers.empty())
        logLine(std::to_string(leftovers.size()) + " intentos de ingreso que quedaron en " + path + " se graban ahora");
    return leftovers;
}

bool LoginLedger::keepLeftovers()
{
    std::lock_guard lock(mutex_);
    leftoversKept_ = true;
    return writeLeftovers();
}

bool LoginLedger::writeLeftovers()
{
    recordMissing();
    std::ostringstream text;
    text << leftoverHeading << ' ' << token_ << '\n';
    std::size_t count = 0;
    for (const Pending& pending : pending_) {
        if (pending.recorded) continue;
        text << pending.number << ' ' << pending.userId << ' '
             << (pending.change == Change::Failure ? failureWord : clearWord) << '\n';
        ++count;
    }
    if (count == 0) return true;
    // Written over the room the start kept, which a full disk still has;
    // when they are more than it holds, as many as it holds.
    const std::string path = leftoverPath(dbPath_);
    std::string content = text.str();
    std::size_t kept = count;
    bool written = writeOver(path, content);
    if (!written && content.size() >= leftoverRoom) {
        content.resize(content.rfind('\n', leftoverRoom - 2) + 1);
        kept = static_cast<std::size_t>(std::count(content.begin(), content.end(), '\n')) - 1;  // not the heading
        written = kept > 0 && writeOver(path, content);
    }
    if (!written) kept = 0;
    if (kept < count)
        logLine("no se pudieron guardar " + std::to_string(count - kept) + " intentos de ingreso sin registrar en "
                + path + "; se pierden");
    if (kept > 0)
        logLine(std::to_string(kept) + " intentos de ingreso sin registrar quedan en " + path
                + "; se graban al iniciar el servidor");
    return kept == count;
}

void LoginLedger::loadPairs()
{
    SqlStatement sql(companion_, "SELECT nombre, direccion, visto FROM conocidos ORDER BY visto");
    std::lock_guard lock(pairsMutex_);
    while (sql.step()) {
        const long long seen = sql.wholeNumber(2);
        Addresses& addresses = pairs_[sql.text(0)];
        addresses.emplace_back(sql.text(1), seen);
        if (addresses.size() > addressesPerName) addresses.erase(addresses.begin());
        lastSeen_ = std::max(lastSeen_, seen);
    }
}

bool LoginLedger::knowsPair(const std::string& name, const std::string& address) const
{
    std::lock_guard lock(pairsMutex_);
    const auto found = pairs_.find(name);
    if (found == pairs_.end()) return false;
    return std::any_of(found->second.begin(), found->second.end(),
                       [&](const auto& pair) { return pair.first == address; });
}

void LoginLedger::rememberPair(const std::string& name, const std::string& address)
{
    {
        std::lock_guard lock(pairsMutex_);
        Addresses& addresses = pairs_[name];
        if (!addresses.empty() && addresses.back().first == address) return;  // the name's newest already
        std::erase_if(addresses, [&](const auto& pair) { return pair.first == address; });
        addresses.emplace_back(address, ++lastSeen_);
        pairChanges_.push_back({name, address, lastSeen_});
        while (addresses.size() > addressesPerName) {
            pairChanges_.push_back({name, std::move(addresses.front().first), 0});
            addresses.erase(addresses.begin());
        }
    }
    {
        std::lock_guard lock(mutex_);
        pairsChanged_ = true;
    }
    wake_.notify_all();
}

void LoginLedger::savePairs()
{
    std::lock_guard lock(mutex_);
    writePairChanges();
}

void LoginLedger::writePairChanges()
{
    pairsChanged_ = false;
    recordMissing();  // a companion made again gets every pair
    std::vector<PairChange> changes;
    {
        std::lock_guard lock(pairsMutex_);
        changes.swap(pairChanges_);
    }
    if (!companion_ || changes.empty()) return;
    // Pairs are no failed attempts: a crash of the machine may lose the
    // last ones, so their commit waits for no disk flush.
    sqlite3_exec(companion_, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    sqlite3_exec(companion_, "BEGIN", nullptr, nullptr, nullptr);
    for (const PairChange& change : changes) {
        if (change.seen > 0) {
            writePair(change.name, change.address, change.seen);
            continue;
        }
        try {
            SqlStatement forget(companion_, "DELETE FROM conocidos WHERE nombre = ?1 AND direccion = ?2");
            forget.bind(1, change.name).bind(2, change.address).step();
        } catch (const SqlError& e) {
            logLine("no se pudo olvidar una dirección de ingreso en " + companionPath_ + ": " + e.what());
        }
    }
    if (sqlite3_exec(companion_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        logLine("no se pudieron recordar las direcciones de ingreso en " + companionPath_ + ": "
                + sqlite3_errmsg(companion_));
        sqlite3_exec(companion_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    sqlite3_exec(companion_, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
}

void LoginLedger::writePair(const std::string& name, const std::string& address, long long seen)
{
    if (!companion_) return;
    try {
        SqlStatement upsert(companion_, "INSERT INTO conocidos (nombre, direccion, visto) VALUES (?1, ?2, ?3)"
                                        " ON CONFLICT (nombre, direccion) DO UPDATE SET visto = MAX(visto, excluded.visto)");
        upsert.bind(1, name).bind(2, address).bind(3, seen).step();
    } catch (const SqlError& e) {
        logLine("no se pudo recordar una dirección de ingreso en " + companionPath_ + ": " + e.what());
    }
}

void LoginLedger::writeAllPairs()
{
    std::vector<std::pair<std::string, Addresses>> all;
    {
        std::lock_guard lock(pairsMutex_);
        all.assign(pairs_.begin(), pairs_.end());
    }
    if (!companion_) return;
    sqlite3_exec(companion_, "BEGIN", nullptr, nullptr, nullptr);
    for (const auto& [name, addresses] : all)
        for (const auto& [address, seen] : addresses) writePair(name, address, seen);
    sqlite3_exec(companion_, "COMMIT", nullptr, nullptr, nullptr);
}

bool LoginLedger::insertChange(const Pending& pending)
{
    if (!companion_) return false;
    try {
        // A companion that already holds the change (a copy of itself put
        // in its place) keeps it.
        SqlStatement insert(companion_, "INSERT INTO cambios (numero, id_usuario, cambio) VALUES (?1, ?2, ?3)"
                                        " ON CONFLICT (numero) DO UPDATE SET id_usuario = excluded.id_usuario,"
                                        " cambio = excluded.cambio");
        insert.bind(1, pending.number)
            .bind(2, pending.userId)
            .bind(3, std::string(pending.change == Change::Failure ? failureWord : clearWord));
        insert.step();
        return true;
    } catch (const SqlError& e) {
        logLine("no se pudo registrar un intento de ingreso en " + companionPath_ + ": " + e.what());
        return false;
    }
}

void LoginLedger::recordMissing()
{
    // Deleted or replaced while the server runs: made again, with every
    // change not merged yet.
    struct stat file{};
    const bool same = companion_ && ::stat(companionPath_.c_str(), &file) == 0
                      && file.st_dev == companionDevice_ && file.st_ino == companionInode_;
    if (!same) {
        logLine("el archivo de intentos de ingreso " + companionPath_ + " no está o fue reemplazado; se crea de nuevo");
        try {
            openCompanion(false);
            for (Pending& pending : pending_) pending.recorded = false;
            writeAllPairs();
        } catch (const std::exception& e) {
            logLine("no se pudo crear de nuevo " + companionPath_ + ": " + e.what());
            sqlite3_close_v2(companion_);
            companion_ = nullptr;
            for (Pending& pending : pending_) pending.recorded = false;
            return;
        }
    }
    for (Pending& pending : pending_) {
        if (pending.recorded) continue;
        if (!insertChange(pending)) return;
        pending.recorded = true;
    }
}

bool LoginLedger::unrecorded(int userId) const
{
    for (const Pending& pending : pending_)
        if (pending.userId == userId && !pending.recorded) return true;
    return false;
}

bool LoginLedger::record(int userId, Change change)
{
    pending_.push_back({nextNumber_++, userId, change, false});
    pending_.back().recorded = insertChange(pending_.back());
    return pending_.back().recorded;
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
        recordMissing();
        state = effective(db, userId);
        if (!state) return std::nullopt;
        if (!state->enabled) {
            if (unrecorded(userId)) throw cannotRecord();
            return std::nullopt;
        }
        record(userId, Change::Failure);  // counted even when it could not be recorded
        apply(*state, Change::Failure);
        // Counted after the stop wrote the leftovers: they are written again with it.
        if (leftoversKept_ && unrecorded(userId)) writeLeftovers();
    }
    writeSoon();
    std::lock_guard lock(mutex_);
    if (unrecorded(userId)) throw cannotRecord();  // not merged by writeSoon either
    return state->failures;
}

bool LoginLedger::clearFailures(sqlite3* db, int userId)
{
    {
        std::lock_guard lock(mutex_);
        recordMissing();
        if (unrecorded(userId)) throw cannotRecord();
        const std::optional<State> state = effective(db, userId);
        if (!state || !state->enabled) return false;
        if (state->failures == 0) return true;  // nothing to write
        if (!record(userId, Change::Clear)) {
            // Not recorded: the count stays as it was and the login does not enter.
            pending_.pop_back();
            --nextNumber_;
            throw cannotRecord();
        }
    }
    writeSoon();
    return true;
}

void LoginLedger::merge()
{
    std::lock_guard writing(writing_);
    std::vector<Pending> batch;
    {
        std::lock_guard lock(mutex_);
        batch.assign(pending_.begin(), pending_.end());
    }
    if (batch.empty()) return;
    gate_.acquire(this, true);
    try {
        mergeBatch(batch);
    } catch (...) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        gate_.release(this);
        throw;
    }
    gate_.release(this);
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
        mergeBatch(batch);
        written = true;
    } catch (const SqlError& e) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        logLine(std::string("no se pudieron grabar los intentos de ingreso (se reintenta): ") + e.what());
    }
    gate_.release(this);
    return written;
}

// A change whose number the database has merged already (another process,
// --enable-user, merged the companion) is not applied again; the check and
// the changes are one transaction.
void LoginLedger::mergeBatch(const std::vector<Pending>& batch)
{
    execSql(db_, "BEGIN IMMEDIATE");
    SqlStatement merged(db_, "SELECT COALESCE(MAX(ultimo), 0) FROM ingresos_aplicados");
    merged.step();
    const long long last = merged.wholeNumber(0);
    SqlStatement failure(db_,
            "UPDATE usuarios SET INTENTOS = COALESCE(CAST(INTENTOS AS INTEGER), 0) + 1,"
            " HABILITADO = CASE WHEN COALESCE(CAST(INTENTOS AS INTEGER), 0) + 1 >= ?2 THEN 'N' ELSE HABILITADO END"
            " WHERE ID_USUARIO = ?1 AND HABILITADO = 'S'");
    SqlStatement clear(db_, "UPDATE usuarios SET INTENTOS = 0 WHERE ID_USUARIO = ?1 AND HABILITADO = 'S'");
    failure.bind(2, failuresToDisable);
    for (const Pending& pending : batch) {
        if (pending.number <= last) continue;
        SqlStatement& update = pending.change == Change::Failure ? failure : clear;
        update.bind(1, pending.userId);
        update.step();
        update.reset();
    }
    SqlStatement mergedNow(db_, "UPDATE ingresos_aplicados SET ultimo = MAX(ultimo, ?1)");
    mergedNow.bind(1, batch.back().number).step();
    std::lock_guard lock(mutex_);
    execSql(db_, "COMMIT");
    // Leave the queue when committed, under the lock readers take, so a
    // reader sees each change either in the database or in the queue.
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(batch.size()));
    written_.notify_all();
    // Merged: the companion forgets them (should this fail, the number
    // merged keeps them from being merged twice).
    if (companion_) {
        const std::string forget = "DELETE FROM cambios WHERE numero <= " + std::to_string(batch.back().number);
        sqlite3_exec(companion_, forget.c_str(), nullptr, nullptr, nullptr);
    }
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
        wake_.wait(lock, [this] { return stop_ || handedOver_ || pairsChanged_; });
        if (pairsChanged_) writePairChanges();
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
