/*
 * Runs a real server process for a test, with a throwaway directory holding its database, password
 * files and output. The constructor makes the directory, optionally has the server binary create
 * the database, then forks the server and polls its output file until the listening line gives the
 * port. Tests then reach the data through short-lived SQLite connections beside the running
 * server, which is why these wait on locks. The process id is the shared state: it is positive
 * only while there is a child to stop or reap, and stopping, killing, restarting and cleaning up
 * all test it first.
 */
#include "TestServer.h"

#include "Passwords.h"
#include "Sqlite.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sodium.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace zoztest {
namespace {

using namespace std::chrono_literals;

// A file that does not exist or cannot be opened gives "", not an error. The polling in start()
// relies on this, since the child may not have created its output file yet.
std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::filesystem::path makeTempDir()
{
    // mkdtemp replaces the six X's in place, so it needs a writable buffer, and the string then
    // holds the real directory name.
    std::string pattern = (std::filesystem::temp_directory_path() / "zoziz-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("TestServer: no temp dir");
    return pattern;
}

// The exit status of `pid` once it ends within `timeout`, or -1.
int waitFor(pid_t pid, std::chrono::milliseconds timeout)
{
    // The steady clock keeps the timeout right even when the system time is changed during a test.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        // A child ended by a signal gives 128 plus the signal number, as shells do: SIGKILL (9)
        // gives 137, which cannot be mistaken for the -1 of a timeout.
        if (done == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        if (done < 0) return -1;
        // On a timeout the child is still running and not reaped. The caller has to kill it and
        // wait for it, or it stays behind.
        if (std::chrono::steady_clock::now() > deadline) return -1;
        std::this_thread::sleep_for(2ms);
    }
}

// Runs `args` with standard output and error into `outPath`; its exit
// status, or -1 when it did not end within `timeout` (it is killed then).
int runToEnd(std::vector<std::string> args, const std::string& outPath, std::chrono::milliseconds timeout)
{
    // execv wants a null-terminated array of mutable pointers. They point into the strings of
    // args, so args must not change from here on.
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("TestServer: fork failed");
    if (pid == 0) {
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // The child leaves through _exit, so it neither flushes stdio buffers copied from the test
        // process nor runs its exit handlers. Status 126 means the output file could not be
        // opened, 127 that execv failed, as execv returns only on failure.
        if (out < 0) _exit(126);
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
        execv(argv[0], argv.data());
        _exit(127);
    }
    const int status = waitFor(pid, timeout);
    if (status < 0) {
        ::kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    return status;
}

// One SQLite connection that closes with its scope. It opens without the create flag, so a missing
// database is an error and not a new empty file.
class Connection {
public:
    explicit Connection(const std::filesystem::path& path)
    {
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            // The message belongs to the handle, so it is copied before the close. The handle is
            // closed here because a destructor does not run for an object whose constructor
            // throws.
            const std::string message = sqlite3_errmsg(db);
            sqlite3_close_v2(db);
            throw std::runtime_error("TestServer: cannot open " + path.string() + ": " + message);
        }
        // The server may hold a lock on the same file; a statement retries for up to 10 s before
        // it fails as busy.
        sqlite3_busy_timeout(db, 10000);
        // SQLite keeps this setting per connection, so the server having it on would not check the
        // rows written from here.
        sqlite3_exec(db, "PRAGMA foreign_keys=ON", nullptr, nullptr, nullptr);
    }
    ~Connection() { sqlite3_close_v2(db); }

    // Runs one statement with its ?1, ?2, ... bound to `values` as text;
    // answers the first column of its first row ("" when none).
    std::string run(const std::string& sql, const std::vector<std::string>& values)
    {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
            throw std::runtime_error("TestServer: " + std::string(sqlite3_errmsg(db)));
        // SQLite numbers parameters from 1, so values[0] goes to ?1. SQLITE_TRANSIENT makes SQLite
        // take its own copy of each text.
        for (size_t i = 0; i < values.size(); ++i)
            sqlite3_bind_text(statement, static_cast<int>(i + 1), values[i].c_str(), -1, SQLITE_TRANSIENT);
        std::string first;
        int rc = sqlite3_step(statement);
        // Only the first row is kept, but the statement is stepped to its end, so an error in a
        // later row is still reported.
        if (rc == SQLITE_ROW) first = zozsrv::cellText(statement, 0);
        while (rc == SQLITE_ROW) rc = sqlite3_step(statement);
        const std::string message = sqlite3_errmsg(db);
        sqlite3_finalize(statement);
        if (rc != SQLITE_DONE) throw std::runtime_error("TestServer: " + message);
        return first;
    }

    // Open to query() and exec(), which use the handle directly; the connection object still owns
    // it.
    sqlite3* db = nullptr;
};

}  // namespace

std::string rightsWith(std::initializer_list<int> granted)
{
    // Right numbers start at 1: {1, 3} sets positions 0 and 2, giving "SNSNN...". With 0 or 50 the
    // index falls outside the 49 characters and at() throws std::out_of_range.
    std::string rights(49, 'N');
    for (const int n : granted) rights.at(static_cast<size_t>(n - 1)) = 'S';
    return rights;
}

std::filesystem::path serverBinary() { return ZOZIZ_SERVER_PATH; }
std::filesystem::path fixturesDir() { return std::filesystem::path(ZOZIZ_SOURCE_DIR) / "testing" / "fixtures"; }

TestServer::TestServer(ServerOptions options)
{
    tempDir_ = makeTempDir();
    dbPath_ = tempDir_ / "zoziz.db";
    // The destructor does not run when the constructor throws, so a failed start has to stop the
    // child and remove the directory here.
    try {
        if (options.initDb) initDatabase(options.demo);
        // Kept after the database is made, because both restarts start the server again with the
        // same options.
        options_ = std::move(options);
        start(options_);
    } catch (...) {
        cleanUp();
        throw;
    }
}

TestServer::~TestServer() { cleanUp(); }

void TestServer::initDatabase(bool demo)
{
    const auto passwordFile = tempDir_ / "admin-password";
    // The temporary stream closes at the end of this statement, so the password is on disk before
    // the child is started to read it.
    std::ofstream(passwordFile) << adminPassword() << "\n";
    const std::string outPath = (tempDir_ / "init.out").string();
    std::vector<std::string> args{serverBinary().string(), "--init-db", dbPath_.string(), "--admin", adminLogin(),
                                  "--admin-password-file", passwordFile.string(), "--pwhash-cost", "min"};
    if (demo) args.push_back("--demo");
    const int status = runToEnd(args, outPath, 30s);
    if (status != 0)
        throw std::runtime_error("zoziz-server --init-db failed (exit " + std::to_string(status) + "):\n"
                                 + readFile(outPath));
}

// With port 0 the server picks a free port, and the real one is read back from its output. The
// database must already exist unless the options say otherwise to the server.
void TestServer::start(const ServerOptions& options, int port)
{
    std::vector<std::string> args{serverBinary().string(), "--db", dbPath_.string(), "--host", host(),
                                  "--port", std::to_string(port), "--pwhash-cost", "min"};
    if (!options.authUser.empty()) {
        const auto passwordFile = tempDir_ / "auth-password";
        std::ofstream(passwordFile) << options.authPassword << "\n";
        args.insert(args.end(), {"--auth-user", options.authUser, "--auth-password-file", passwordFile.string()});
    }
    if (options.idleTimeoutSeconds > 0)
        args.insert(args.end(), {"--idle-timeout", std::to_string(options.idleTimeoutSeconds)});
    if (options.testFixtures)
        args.insert(args.end(), {"--schema-dir", (fixturesDir() / "schema").string(), "--statements-dir",
                                 (fixturesDir() / "statements").string()});
    for (const auto& dir : options.schemaDirs) args.insert(args.end(), {"--schema-dir", dir.string()});
    for (const auto& dir : options.statementDirs) args.insert(args.end(), {"--statements-dir", dir.string()});
    args.insert(args.end(), options.extraArgs.begin(), options.extraArgs.end());

    // Everything the child needs is ready before fork: it only opens, dups and execs.
    std::vector<char*> argv;
    // The pointers refer to the strings in args, so every argument must have been added before
    // this loop.
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const std::string outPath = (tempDir_ / "server.out").string();
    const std::string errPath = (tempDir_ / "server.log").string();
    const pid_t parent = getpid();
    std::filesystem::remove(outPath);  // a restart must not read the last run's port

    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("TestServer: fork failed");
    if (pid_ == 0) {
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Truncated at each start, so after a restart log() shows the latest run only.
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0) _exit(126);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        // The server goes with the test process (and its starting thread),
        // even when that one crashes.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // If the parent ended before prctl took effect, its death signal would never arrive. The
        // changed parent id reveals that case, and the child exits by itself.
        if (getppid() != parent) _exit(125);
        execv(argv[0], argv.data());
        _exit(127);
    }

    const auto deadline = std::chrono::steady_clock::now() + 10s;
    const std::string marker = "listening on ";
    for (;;) {
        const std::string out = readFile(outPath);
        const size_t at = out.find(marker);
        // When the marker is absent, at is npos and this search finds nothing either. Requiring
        // the line end keeps a half-written port from being read as a shorter number.
        const size_t eol = out.find('\n', at);
        if (at != std::string::npos && eol != std::string::npos) {
            const std::string address = out.substr(at + marker.size(), eol - at - marker.size());
            port_ = std::atoi(address.substr(address.rfind(':') + 1).c_str());
            return;
        }
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            // waitpid has just reaped the child, so its id is forgotten before the throw;
            // cleanUp() must not signal a number the system may reuse.
            pid_ = -1;
            const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            throw std::runtime_error("zoziz-server did not start (exit " + std::to_string(code) + "):\n" + log());
        }
        // Here pid_ stays set, as the child still runs; cleanUp() stops it later.
        if (std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error("zoziz-server did not say it was listening within 10 s:\n" + log());
        std::this_thread::sleep_for(5ms);
    }
}

void TestServer::cleanUp()
{
    // The test also guards the call itself: kill with -1 would signal every process the user may
    // signal.
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        if (waitFor(pid_, 15s) < 0) {
            ::kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        pid_ = -1;
    }
    // Failures to copy or remove go into this code instead of being thrown, since this runs from
    // the destructor. The log is copied before its directory is removed.
    std::error_code ignored;
    // ZOZIZ_KEEP_SERVER_LOGS=DIR keeps each server's log there (scripts/save-spans reads them).
    if (const char* keep = std::getenv("ZOZIZ_KEEP_SERVER_LOGS"); keep && *keep)
        std::filesystem::copy_file(tempDir_ / "server.log",
                                   std::filesystem::path(keep) / (tempDir_.filename().string() + ".log"),
                                   std::filesystem::copy_options::overwrite_existing, ignored);
    std::filesystem::remove_all(tempDir_, ignored);
}

std::string TestServer::baseUrl() const { return "http://" + host() + ":" + std::to_string(port_); }

std::string TestServer::log() const { return readFile(tempDir_ / "server.log"); }

// Only the first statement in sql is compiled and run; exec() runs all of a semicolon-separated
// list.
std::vector<std::vector<std::string>> TestServer::query(const std::string& sql) const
{
    Connection connection(dbPath_);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(connection.db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
        throw std::runtime_error("TestServer::query: " + std::string(sqlite3_errmsg(connection.db)));
    std::vector<std::vector<std::string>> rows;
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        std::vector<std::string>& row = rows.emplace_back();
        for (int c = 0; c < sqlite3_column_count(statement); ++c) row.push_back(zozsrv::cellText(statement, c));
    }
    // Copied before sqlite3_finalize, which may change the connection's last error.
    const std::string message = sqlite3_errmsg(connection.db);
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE) throw std::runtime_error("TestServer::query: " + message);
    return rows;
}

void TestServer::exec(const std::string& sql) const
{
    Connection connection(dbPath_);
    char* message = nullptr;
    if (sqlite3_exec(connection.db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        // SQLite allocates this message for the caller, so it is copied and then released with
        // sqlite3_free before the throw.
        const std::string text = message ? message : "?";
        sqlite3_free(message);
        throw std::runtime_error("TestServer::exec: " + text);
    }
}

void TestServer::setAdminPasswordFresh() const
{
    Connection(dbPath_).run("UPDATE usuarios SET PASS_RESETEADA = 'N' WHERE LOGIN = ?1 AND VIGENTE = 'S'",
                            {adminLogin()});
}

int TestServer::addUser(const UserSpec& user) const
{
    // libsodium must be initialised before hashing. Repeated calls are fine: they return 1, and
    // only a negative result is a failure.
    if (sodium_init() < 0) throw std::runtime_error("TestServer: libsodium did not start");
    const std::string hash = zozsrv::hashPassword(user.password, zozsrv::HashCost::Minimum);
    Connection connection(dbPath_);
    const std::string id = connection.run("SELECT COALESCE(MAX(ID_USUARIO), 0) + 1 FROM usuarios", {});
    // run() binds everything as text, hence the casts for the numeric columns.
    connection.run("INSERT INTO usuarios (ID_USUARIO, LOGIN, NOMBRE, APELLIDO, HABILITADO, INTENTOS, PASS_RESETEADA,"
                   " SETUP, ES_ADMIN, VIGENTE, ID_USUARIOING, FECHA_ING)"
                   " VALUES (?1, ?2, ?3, ?4, ?5, CAST(?6 AS INTEGER), ?7, CAST(?8 AS INTEGER), ?9, 'S', 1,"
                   " datetime('now', 'localtime'))",
                   {id, user.login, user.name, user.surname, user.enabled ? "S" : "N",
                    std::to_string(user.failedAttempts), user.reset ? "S" : "N", std::to_string(user.setProfile),
                    user.admin ? "S" : "N"});
    // ID_CORR continues over the whole table, not per user. An empty password date becomes NULL
    // through NULLIF, and COALESCE then takes today.
    connection.run("INSERT INTO usuarios_clave (ID_USUARIO, ID_CORR, CLAVE_HASH, FECHA)"
                   " VALUES (?1, (SELECT COALESCE(MAX(ID_CORR), 0) + 1 FROM usuarios_clave), ?2,"
                   " COALESCE(NULLIF(?3, ''), date('now', 'localtime')))",
                   {id, hash, user.passwordDate});
    return std::stoi(id);
}

int TestServer::addProfile(const std::string& module, const std::string& name, const std::string& rights) const
{
    if (rights.size() != 49) throw std::invalid_argument("TestServer::addProfile: rights must be 49 characters");
    std::string columns;
    std::string values;
    // The first three values are id, name and module, so right n is bound to ?(n + 3): AC_1 to ?4
    // and AC_49 to ?52. The id's slot is filled once the connection is open.
    std::vector<std::string> bound{"", name, module};
    for (int n = 1; n <= 49; ++n) {
        columns += ", AC_" + std::to_string(n);
        values += ", ?" + std::to_string(n + 3);
        bound.push_back(rights.substr(static_cast<size_t>(n - 1), 1));
    }
    Connection connection(dbPath_);
    bound[0] = connection.run("SELECT COALESCE(MAX(ID_ACCESO), 0) + 1 FROM accesos", {});
    connection.run("INSERT INTO accesos (ID_ACCESO, VERS, ID_VIGENTE, USUARIO_CREA, FECHA_CREA, USUARIO_ELIM,"
                   " FECHA_ELIM, NOMBRE, MODULO" + columns + ") VALUES (?1, 1, 'S', 1, datetime('now', 'localtime'),"
                   " 1, '1899-01-01 00:00:00', ?2, ?3" + values + ")",
                   bound);
    return std::stoi(bound[0]);
}

// Gives the server no chance to shut down, but reaps it and leaves the directory, so restart() can
// open the database as the crash left it.
void TestServer::kill()
{
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

void TestServer::restart()
{
    if (pid_ > 0) stop();
    start(options_);
}

void TestServer::restartOnSamePort()
{
    if (pid_ > 0) stop();
    // Neither stop() nor kill() clears port_, so it still holds the port of the last run.
    start(options_, port_);
}

// The result is -1 both when no server is running and when it had to be killed after 15 s.
int TestServer::stop()
{
    if (pid_ <= 0) return -1;
    ::kill(pid_, SIGTERM);
    int status = waitFor(pid_, 15s);
    if (status < 0) {
        ::kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
    // A server that does not stop cleanly says why in its log.
    if (status != 0) std::cerr << "zoziz-server stopped with status " << status << "; its log:\n" << log() << std::flush;
    return status;
}

}  // namespace zoztest
