// The server's command line.
#pragma once

#include "Passwords.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace zozsrv {

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Options {
    // Serving a database (--db) ...
    std::string db;
    std::string host = "127.0.0.1";
    int port = 8055;
    std::string authUser;
    std::filesystem::path authPasswordFile;
    int idleTimeoutSeconds = 1800;
    // A transaction is rolled back when it has not written for the timeout,
    // or has been open for the lifetime; a save waits for the write lock at
    // most the lifetime (see server/README.md, "The write lock").
    int transactionTimeoutSeconds = 10;
    int transactionLifetimeSeconds = 120;
    std::filesystem::path tlsCert, tlsKey;  // both or neither: HTTPS
    std::string enableUser;                 // --enable-user: re-enable this login and end
    std::vector<std::filesystem::path> schemaDirs;
    std::vector<std::filesystem::path> statementDirs;
    // ... or creating one (--init-db) and ending.
    std::string initDb;
    std::string adminLogin;
    std::filesystem::path adminPasswordFile;  // empty: generate the password
    bool demo = false;

    HashCost hashCost = HashCost::Interactive;
    bool help = false;
};

// Reads "--name value" and "--name=value". Throws UsageError on an unknown
// option, a missing or bad value, a missing --db (unless --help or
// --init-db), options of serving and of creating mixed, or --enable-user
// with options of serving other than --db.
Options parseOptions(const std::vector<std::string>& args);

std::string usageText();

// The first line of the password file, without its line end.
std::string readPasswordFile(const std::filesystem::path& path);

}  // namespace zozsrv
