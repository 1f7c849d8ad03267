/*
 * Gathers the schema files, built-in ones first and then those of the given folders, and runs each
 * one not yet recorded in the table schema_applied. A file's statements and its record share one
 * transaction, so a failed file leaves no mark and is tried again next time, while the files
 * before it stay applied. Files are known by name alone: changing the text of an applied one has
 * no effect.
 */
#include "Schema.h"

#include "EmbeddedSql.h"
#include "Sqlite.h"

#include <set>

namespace zozsrv {
namespace {

bool alreadyApplied(sqlite3* db, const std::string& key)
{
    SqlStatement applied(db, "SELECT 1 FROM schema_applied WHERE file = ?");
    return applied.bind(1, key).step();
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
        // Moves past the blanks before the statement, so the error names the line where it begins.
        const size_t statementOffset = skipBlanks(text, offset);
        if (rc == SQLITE_OK && statement) {
            while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {}
            if (rc == SQLITE_DONE) rc = SQLITE_OK;
        }
        // Copied before the finalize, which may change the connection's error message.
        const std::string message = sqlite3_errmsg(db);
        sqlite3_finalize(statement);
        if (rc != SQLITE_OK)
            throw SchemaError(file.path + ":" + std::to_string(lineAt(text, statementOffset)) + ": " + message);
        // No statement means that only blanks or comments were left.
        if (!statement || tail == start) break;
        offset = static_cast<size_t>(tail - text.data());
    }
}

void applyOne(sqlite3* db, const SchemaFile& file)
{
    // Takes the write lock before looking at the record, so two processes starting together cannot
    // both run the file. The script itself must not begin or end a transaction.
    execSql(db, "BEGIN IMMEDIATE");
    try {
        if (!alreadyApplied(db, file.key)) {
            runScript(db, file);
            SqlStatement record(db, "INSERT INTO schema_applied (file, applied)"
                                    " VALUES (?, datetime('now', 'localtime'))");
            record.bind(1, file.key);
            record.step();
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
    for (const auto& dir : dirs)
        for (SqlFolderFile& file : readSqlFolder<SchemaError>(dir, "la carpeta de esquema"))
            files.push_back({file.path.filename().string(), file.path.string(), std::move(file.text)});
    // The same name in two folders is refused, because the second file would pass for already
    // applied and be skipped.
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
