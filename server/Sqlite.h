// Small helpers around the SQLite C interface that the server's parts share.
#pragma once

#include <sqlite3.h>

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
// connection of the server uses: WAL journal, 5 s busy timeout, foreign keys.
sqlite3* openDatabase(const std::string& path);

// Runs SQL that takes no parameters and answers nothing (BEGIN, pragmas, ...).
void execSql(sqlite3* db, const char* sql);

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

// A cell the way the server answers it: NULL as "", integers as digits,
// reals through formatReal, text as stored.
std::string cellText(sqlite3_stmt* statement, int column);

// General format with up to 15 significant digits and '.' as decimal mark;
// whole values without a fraction ("3"), exponents as "1.5E-6" / "1E20".
std::string formatReal(double value);

}  // namespace zozsrv
