// zoziz-server: see README.md for the command line and the wire form.
#include "Catalogue.h"
#include "Dispatcher.h"
#include "HttpFront.h"
#include "Log.h"
#include "Login.h"
#include "LoginLedger.h"
#include "Options.h"
#include "Passwords.h"
#include "Schema.h"
#include "Seed.h"
#include "Sessions.h"
#include "Sqlite.h"
#include "WriteGate.h"

#include <sodium.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <pthread.h>
#include <sys/resource.h>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace zozsrv;

namespace {

std::string unwritable(const std::string& path)
{
    return "la base de datos " + path + " no se puede escribir (revise sus permisos y los de su carpeta)";
}

// The database's folder must take new files: the journal and shared-memory
// files beside the database, and the failed-login companion.
void refuseUnwritableFolder(const std::string& path)
{
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (folder.empty()) folder = ".";
    if (access(folder.c_str(), W_OK | X_OK) != 0) throw std::runtime_error(unwritable(path));
}

// A file SQLite can only read is opened all the same; every write (the
// first failed login among them) would then fail.
void refuseUnwritable(sqlite3* db, const std::string& path)
{
    const std::string refusal = unwritable(path);
    if (sqlite3_db_readonly(db, "main") != 0) throw std::runtime_error(refusal);
    try {
        SqlStatement version(db, "PRAGMA user_version");
        version.step();
        const std::string same = "PRAGMA user_version = " + version.text(0);
        execSql(db, "BEGIN IMMEDIATE");
        execSql(db, same.c_str());  // a real write, rolled back
        execSql(db, "ROLLBACK");
    } catch (const SqlError& e) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw std::runtime_error(refusal + ": " + e.what());
    }
}

void prepareDatabase(const Options& options)
{
    refuseUnwritableFolder(options.db);
    sqlite3* db = openDatabase(options.db);
    try {
        applySchema(db, schemaFiles(options.schemaDirs));
        refuseUnwritable(db, options.db);
    } catch (...) {
        sqlite3_close_v2(db);
        throw;
    }
    sqlite3_close_v2(db);
}

// --init-db: creates the database and shows each generated password once.
int initDatabase(const Options& options)
{
    NewDatabase request;
    request.path = options.initDb;
    request.adminLogin = options.adminLogin;
    if (!options.adminPasswordFile.empty()) request.adminPassword = readPasswordFile(options.adminPasswordFile);
    request.demo = options.demo;
    request.cost = options.hashCost;

    for (const Credential& credential : createDatabase(request)) {
        std::printf("%s: %s\n", credential.admin ? "administrador" : "usuario", credential.login.c_str());
        if (!credential.password.empty()) std::printf("clave: %s\n", credential.password.c_str());
    }
    std::fflush(stdout);
    return 0;
}

// --enable-user: the operator's way back for a user disabled by failed logins.
int enableUserCommand(const Options& options)
{
    if (!std::filesystem::exists(options.db)) throw std::runtime_error("la base " + options.db + " no existe");
    if (sodium_init() < 0) throw std::runtime_error("no se pudo iniciar libsodium");
    sqlite3* db = openDatabase(options.db);
    bool found = false;
    try {
        // Failed logins a server recorded but did not merge go in first, so
        // they cannot disable the user again later. A running server's open
        // save holds the database: wait for it, and say so.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        bool told = false;
        WriteGate gate(std::chrono::seconds(15));
        std::unique_ptr<LoginLedger> ledger;
        bool schemaApplied = false;
        for (;;) {
            try {
                if (!schemaApplied) applySchema(db, schemaFiles({}));
                schemaApplied = true;
                if (!ledger) ledger = std::make_unique<LoginLedger>(options.db, gate);
                ledger->merge();
                execSql(db, "BEGIN IMMEDIATE");
                found = enableUser(db, options.enableUser);
                execSql(db, "COMMIT");
                break;
            } catch (const SqlError& e) {
                sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
                const int primary = e.code & 0xff;
                if (primary != SQLITE_BUSY && primary != SQLITE_LOCKED) throw;
                if (std::chrono::steady_clock::now() > deadline)
                    throw std::runtime_error("la base de datos siguió ocupada por una grabación en curso; intente de"
                                             " nuevo más tarde");
            }
            if (!told) {
                std::fprintf(stderr, "zoziz-server: la base de datos está ocupada por una grabación en curso; "
                                     "esperando a que termine...\n");
                told = true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        if (told) std::fprintf(stderr, "zoziz-server: la grabación terminó; se continúa\n");
    } catch (...) {
        sqlite3_close_v2(db);
        throw;
    }
    sqlite3_close_v2(db);
    if (!found) {
        std::fprintf(stderr, "zoziz-server: ningún usuario vigente tiene ese login\n");
        return 1;
    }
    std::printf("usuario habilitado: %s\n", options.enableUser.c_str());
    return 0;
}

std::string readTextFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in || text.str().empty()) throw std::runtime_error("no se pudo leer " + path.string());
    return text.str();
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    try {
        options = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const UsageError& e) {
        std::fprintf(stderr, "zoziz-server: %s\n\n%s", e.what(), usageText().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(usageText().c_str(), stdout);
        return 0;
    }

    // The database, its WAL and shared-memory files are the owner's only.
    umask(077);

    if (!options.enableUser.empty()) {
        try {
            return enableUserCommand(options);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "zoziz-server: %s\n", e.what());
            return 1;
        }
    }

    if (!options.initDb.empty()) {
        try {
            if (sodium_init() < 0) throw std::runtime_error("no se pudo iniciar libsodium");
            return initDatabase(options);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "zoziz-server: %s\n", e.what());
            return 1;
        }
    }

    // Every connection takes two descriptors (HttpFront.h, ConnectionWatch.h):
    // allow as many as the system lets this process have.
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }

    // SIGINT and SIGTERM are taken by one thread (below); no other thread
    // ever sees them. A client that hangs up must not end the server.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    try {
        if (sodium_init() < 0) throw std::runtime_error("no se pudo iniciar libsodium");
        Credentials credentials;
        if (!options.authUser.empty())
            credentials = {options.authUser, readPasswordFile(options.authPasswordFile)};

        prepareDatabase(options);
        const Catalogue catalogue = loadCatalogue(options.statementDirs, options.db);
        const std::chrono::seconds idleTimeout(options.idleTimeoutSeconds);
        // A write waits for its turn at the write lock as long as a
        // transaction may live, and the sweeper's moment to notice its end,
        // before it is answered OCUPADO: the first in line always gets it.
        const std::chrono::seconds transactionLifetime(options.transactionLifetimeSeconds);
        WriteGate gate(transactionLifetime + WriteGate::noticeMargin);
        LoginLedger ledger(options.db, gate);
        SessionTable sessions(options.db, idleTimeout, std::chrono::seconds(options.transactionTimeoutSeconds),
                              transactionLifetime, catalogue.size(), gate);
        const PasswordCheck passwords(options.hashCost);
        Dispatcher dispatcher(catalogue, sessions, passwords, ledger);
        TlsFiles tls;
        if (!options.tlsCert.empty()) tls = {readTextFile(options.tlsCert), readTextFile(options.tlsKey)};
        HttpFront front(dispatcher, idleTimeout, credentials, std::move(tls));
        const int port = front.bind(options.host, options.port);

        // Stops the server: no new connections, every session rolled back
        // and closed, then the process ends without waiting for idle
        // kept-alive connections to time out.
        std::atomic<int> exitCode = 0;
        std::thread stopper([&] {
            int signal = 0;
            sigwait(&stopSignals, &signal);
            if (exitCode == 0) logLine("deteniendo el servidor");
            front.stop();
            sessions.closeAll();
            ledger.savePairs();
            if (!ledger.flush(std::chrono::seconds(10))) {
                logLine("quedaron intentos de ingreso sin grabar");
                ledger.keepLeftovers();
            }
            logLine("servidor detenido");
            std::fflush(stdout);
            std::fflush(stderr);
            std::_Exit(exitCode);
        });

        logLine("base " + options.db + ", " + std::to_string(catalogue.size()) + " sentencias, "
                + std::to_string(front.limits().workers) + " hilos"
                + (options.tlsCert.empty() ? "" : ", HTTPS"));
        std::printf("zoziz-server listening on %s:%d\n", options.host.c_str(), port);
        std::fflush(stdout);

        if (!front.run()) {
            logLine("el servidor HTTP se detuvo solo");
            exitCode = 1;
        }
        pthread_kill(stopper.native_handle(), SIGTERM);
        stopper.join();  // never returns: the stopper ends the process
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zoziz-server: %s\n", e.what());
        return 1;
    }
    return 0;
}
