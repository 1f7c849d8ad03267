#include "Schema.h"

#include "EmbeddedSql.h"
#include "Sqlite.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

namespace zozsrv {
namespace {

bool alreadyApplied(sqlite3* db, const std::string& key)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT 1 FROM schema_applied WHERE file = ?", -1, &statement, nullptr) != SQLITE_OK)
        throw SqlError(sqlite3_errcode(db), sqlite3_errmsg(db));
    sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    const int rc = sqlite3_step(statement);
    sqlite3_finalize(statement);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) throw SqlError(rc, sqlite3_errmsg(db));
    return rc == SQLITE_ROW;
}

// Runs the statements of `text` one after the other (a later one may use a
// table an earlier one created). Throws SchemaError naming the line.
void runScript(sqlite3* db, const SchemaFile& file)
{
    const std::string_view text = file.text;
    size_t offset = 0;
    while (offset < text.size()) {
        sqlite3_stmt* statement = nullptr;
        const char* tail = nullptr;
        const char* start = text.data() + offset;
        int rc = sqlite3_prepare_v2(db, start, static_cast<int>(text.size() - offset), &statement, &tail);
        const size_t statementOffset = skipBlanks(text, offset);
        if (rc == SQLITE_OK && statement) {
            while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {}
            if (rc == SQLITE_DONE) rc = SQLITE_OK;
        }
        const std::string message = sqlite3_errmsg(db);
        sqlite3_finalize(statement);
        if (rc != SQLITE_OK)
            throw SchemaError(file.path + ":" + std::to_string(lineAt(text, statementOffset)) + ": " + message);
        if (!statement || tail == start) break;
        offset = static_cast<size_t>(tail - text.data());
    }
}

void applyOne(sqlite3* db, const SchemaFile& file)
{
    execSql(db, "BEGIN IMMEDIATE");
    try {
        if (!alreadyApplied(db, file.key)) {
            runScript(db, file);
            sqlite3_stmt* record = nullptr;
            sqlite3_prepare_v2(db, "INSERT INTO schema_applied (file, applied) VALUES (?, datetime('now', 'localtime'))",
                               -1, &record, nullptr);
            sqlite3_bind_text(record, 1, file.key.c_str(), -1, SQLITE_TRANSIENT);
            const int rc = sqlite3_step(record);
            sqlite3_finalize(record);
            if (rc != SQLITE_DONE) throw SqlError(rc, sqlite3_errmsg(db));
        }
        execSql(db, "COMMIT");
    } catch (...) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

}  // namespace

std::vector<SchemaFile> schemaFiles(const std::vector<std::filesystem::path>& dirs)
{
    std::vector<SchemaFile> files;
    for (const SqlFile& file : builtinSchemaFiles()) {
        const std::string path(file.path);
        files.push_back({path.substr(path.rfind('/') + 1), path, std::string(file.text)});
    }
    for (const auto& dir : dirs) {
        std::error_code error;
        if (!std::filesystem::is_directory(dir, error))
            throw SchemaError("la carpeta de esquema " + dir.string() + " no existe");
        std::vector<std::filesystem::path> paths;
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            if (entry.is_regular_file() && entry.path().extension() == ".sql") paths.push_back(entry.path());
        std::sort(paths.begin(), paths.end());
        for (const auto& path : paths) {
            std::ifstream in(path, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            if (!in) throw SchemaError("no se pudo leer " + path.string());
            files.push_back({path.filename().string(), path.string(), text.str()});
        }
    }
    std::set<std::string> keys;
    for (const SchemaFile& file : files)
        if (!keys.insert(file.key).second)
            throw SchemaError(file.path + ": hay otro archivo de esquema con el nombre " + file.key);
    return files;
}

void applySchema(sqlite3* db, const std::vector<SchemaFile>& files)
{
    execSql(db, "CREATE TABLE IF NOT EXISTS schema_applied (file TEXT PRIMARY KEY, applied TEXT)");
    for (const SchemaFile& file : files) applyOne(db, file);
}

}  // namespace zozsrv
