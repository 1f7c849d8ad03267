// Small helpers around the SQLite C interface, and the folders of SQL files,
// that the server's parts share.
#pragma once

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zozsrv {

// A failed SQLite call: `code` is the SQLite result code.
class SqlError : public std::runtime_error {
public:
    SqlError(int code, const std::string& message) : std::runtime_error(message), code(code) {}
    int code;
};

// Opens the database file (creating it when missing) with the settings every
// connection of the server uses: WAL journal, 5 s busy timeout, foreign keys,
// and the connection's temporary table `retiros` (TABLA, ID).
sqlite3* openDatabase(const std::string& path);

// Runs SQL that takes no parameters and answers nothing (BEGIN, pragmas, ...).
void execSql(sqlite3* db, const char* sql);

// One prepared statement, finalized when it goes out of scope. A failure to
// prepare or to step throws SqlError.
class SqlStatement {
public:
    SqlStatement(sqlite3* db, std::string_view sql);
    ~SqlStatement() { sqlite3_finalize(statement_); }
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;

    SqlStatement& bind(int index, const std::string& text);
    SqlStatement& bind(int index, int value);
    SqlStatement& bind(int index, long long value);
    // True while there is a row to read.
    bool step();
    // Ready to step again, bindings kept.
    void reset() { sqlite3_reset(statement_); }
    std::string text(int column) const;  // as cellText answers it
    int number(int column) const { return sqlite3_column_int(statement_, column); }
    long long wholeNumber(int column) const { return sqlite3_column_int64(statement_, column); }

private:
    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
};

// Prepares every statement of `sql`, in order. On failure finalizes what it
// prepared and throws PrepareError with the offset of the failing statement.
class PrepareError : public SqlError {
public:
    PrepareError(int code, const std::string& message, size_t offset)
        : SqlError(code, message), offset(offset) {}
    size_t offset;
};
std::vector<sqlite3_stmt*> prepareAll(sqlite3* db, std::string_view sql, unsigned flags = 0);
void finalizeAll(std::vector<sqlite3_stmt*>& statements);

// The offset of the first SQL token at or after `offset` (skips blanks and
// comments), so an error points at the statement's own line.
size_t skipBlanks(std::string_view sql, size_t offset);
// 1-based line of `offset` in `text`.
int lineAt(std::string_view text, size_t offset);

// A ".sql" file of a folder, with its text.
struct SqlFolderFile {
    std::filesystem::path path;
    std::string text;
};

// The ".sql" files directly in `dir`, in name order. Throws Error when `dir`
// is not a folder ("<folder> <dir> no existe", `folder` saying what it holds)
// or a file cannot be read.
template <typename Error>
std::vector<SqlFolderFile> readSqlFolder(const std::filesystem::path& dir, const std::string& folder)
{
    std::error_code error;
    if (!std::filesystem::is_directory(dir, error)) throw Error(folder + " " + dir.string() + " no existe");
    std::vector<std::filesystem::path> paths;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.is_regular_file() && entry.path().extension() == ".sql") paths.push_back(entry.path());
    std::sort(paths.begin(), paths.end());
    std::vector<SqlFolderFile> files;
    for (const auto& path : paths) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        if (!in) throw Error("no se pudo leer " + path.string());
        files.push_back({path, text.str()});
    }
    return files;
}

// A cell the way the server answers it: NULL as "", integers as digits,
// reals through formatReal, text as stored.
std::string cellText(sqlite3_stmt* statement, int column);

// General format with up to 15 significant digits and '.' as decimal mark;
// whole values without a fraction ("3"), exponents as "1.5E-6" / "1E20".
std::string formatReal(double value);

}  // namespace zozsrv
