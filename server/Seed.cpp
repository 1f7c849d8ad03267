/*
 * Builds a new database in a fixed order: the empty file is claimed, the schema is applied, and
 * one transaction then takes the seed rows, the passwords and the ledger tie. setPasswords runs
 * after runSeedFile because it looks for the users the seed statements left without a password. A
 * failure after the file is claimed closes the connection and deletes the file, so that a
 * half-seeded database is not left to be opened.
 */
#include "Seed.h"

#include "EmbeddedSql.h"
#include "LoginLedger.h"
#include "Schema.h"
#include "Sqlite.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <stdexcept>

namespace zozsrv {
namespace {

using Parameters = std::map<std::string, std::string>;

// Runs the statements of one seed file in turn, binding its :NAME
// parameters from `parameters`. Throws std::runtime_error naming the line.
void runSeedFile(sqlite3* db, const SqlFile& file, const Parameters& parameters)
{
    const std::string_view text = file.text;
    size_t offset = 0;
    while (offset < text.size()) {
        // Taken before preparing, so that an error names the line where the statement starts and
        // not that of the blanks or comments before it.
        const size_t at = skipBlanks(text, offset);
        const auto fail = [&](const std::string& message) {
            throw std::runtime_error(std::string(file.path) + ":" + std::to_string(lineAt(text, at)) + ": " + message);
        };
        sqlite3_stmt* statement = nullptr;
        const char* start = text.data() + offset;
        const char* tail = nullptr;
        if (sqlite3_prepare_v2(db, start, static_cast<int>(text.size() - offset), &statement, &tail) != SQLITE_OK)
            fail(sqlite3_errmsg(db));
        if (!statement) break;  // only blanks and comments left
        for (int i = 1; i <= sqlite3_bind_parameter_count(statement); ++i) {
            const char* name = sqlite3_bind_parameter_name(statement, i);
            // SQLite's name includes the leading colon, so :ADMIN_LOGIN is looked up as
            // ADMIN_LOGIN. A bare ? has no name and counts as unknown.
            const auto value = name ? parameters.find(name + 1) : parameters.end();
            if (value == parameters.end()) {
                sqlite3_finalize(statement);
                fail(std::string("parámetro desconocido ") + (name ? name : "?"));
            }
            sqlite3_bind_text(statement, i, value->second.data(), static_cast<int>(value->second.size()),
                              SQLITE_TRANSIENT);
        }
        int rc;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {}
        // Copied before finalizing, as the text belongs to the connection and a later call may
        // overwrite it.
        const std::string message = sqlite3_errmsg(db);
        sqlite3_finalize(statement);
        if (rc != SQLITE_DONE) fail(message);
        offset = static_cast<size_t>(tail - text.data());
    }
}

// Gives every user without a password one, and answers who got which.
std::vector<Credential> setPasswords(sqlite3* db, const NewDatabase& request)
{
    struct User {
        int id;
        std::string login;
    };
    std::vector<User> users;
    {
        // The list is complete and its statement finalized before the first password is added, so
        // the query does not run over rows being changed.
        SqlStatement list(db, "SELECT ID_USUARIO, LOGIN FROM usuarios u WHERE NOT EXISTS"
                              " (SELECT 1 FROM usuarios_clave c WHERE c.ID_USUARIO = u.ID_USUARIO)"
                              " ORDER BY ID_USUARIO");
        while (list.step()) users.push_back({list.number(0), list.text(1)});
    }
    std::vector<Credential> credentials;
    for (const User& user : users) {
        Credential credential{user.login, {}, user.login == request.adminLogin};
        std::string password;
        // With a given administrator password, the logins "admin" and "ventas" yield {admin,
        // empty, true} and {ventas, generated, false}: the caller's own password is not echoed
        // back.
        if (credential.admin && request.adminPassword) {
            password = *request.adminPassword;
        } else {
            password = generatePassword();
            credential.password = password;
        }
        addPassword(db, user.id, hashPassword(password, request.cost));
        credentials.push_back(std::move(credential));
    }
    return credentials;
}

void removeDatabase(const std::string& path)
{
    // Failures are swallowed, since this runs while another exception is being handled and that
    // one must reach the caller.
    std::error_code ignored;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(path + suffix, ignored);
}

}  // namespace

std::vector<Credential> createDatabase(const NewDatabase& request)
{
    // Made here, and only if missing, so that nothing else's file is taken over.
    const int fd = ::open(request.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (errno == EEXIST) throw std::runtime_error("el archivo " + request.path + " ya existe; no se toca");
        throw std::runtime_error("no se pudo crear " + request.path + ": " + std::strerror(errno));
    }
    ::close(fd);

    sqlite3* db = nullptr;
    // Entered only once the file is this call's own: the refusal of an existing path is thrown
    // outside, so the handler cannot delete that file.
    try {
        db = openDatabase(request.path);
        // Must come before BEGIN: each schema file runs in a transaction of its own, and SQLite
        // does not nest BEGIN.
        applySchema(db, schemaFiles({}));
        execSql(db, "BEGIN IMMEDIATE");
        const Parameters parameters{{"ADMIN_LOGIN", request.adminLogin}};
        for (const SqlFile& file : seedFiles()) runSeedFile(db, file, parameters);
        if (request.demo)
            for (const SqlFile& file : demoSeedFiles()) runSeedFile(db, file, parameters);
        std::vector<Credential> credentials = setPasswords(db, request);
        // A failed-login companion left beside the path by an earlier
        // database is not this one's.
        LoginLedger::tie(db);
        execSql(db, "COMMIT");
        sqlite3_close_v2(db);
        return credentials;
    } catch (...) {
        // Closing first discards the open transaction and lets go of the files before they are
        // deleted. A null db, when the open itself failed, is accepted.
        sqlite3_close_v2(db);
        removeDatabase(request.path);
        throw;
    }
}

}  // namespace zozsrv
