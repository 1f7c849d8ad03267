/*
 * Wraps the SQLite calls the server shares: opening a connection with its settings, running SQL,
 * splitting a script into prepared statements and turning cells into text. Failed opens,
 * preparations and steps become SqlError, carrying SQLite's code and message. Script errors are
 * located by skipBlanks and lineAt, and SqlStatement::text answers through cellText, which leaves
 * reals to formatReal.
 */
#include "Sqlite.h"

#include <cstdio>
#include <cstdlib>

namespace zozsrv {

sqlite3* openDatabase(const std::string& path)
{
    sqlite3* db = nullptr;
    // NOMUTEX leaves out SQLite's own locking of the connection, so two threads must not use it at
    // the same time.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open usually still yields a handle, which holds the message and has to be
        // closed; it is null when memory ran out.
        std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close_v2(db);
        throw SqlError(rc, "no se pudo abrir la base de datos " + path + ": " + message);
    }
    try {
        sqlite3_busy_timeout(db, 5000);
        // Later errors carry the detailed code, such as 2067 for a UNIQUE violation; its low byte,
        // 2067 & 255 = 19, is the plain SQLITE_CONSTRAINT.
        sqlite3_extended_result_codes(db, 1);
        execSql(db, "PRAGMA journal_mode=WAL");
        // Belongs to the connection and not to the file, unlike WAL, so each new connection has to
        // set it.
        execSql(db, "PRAGMA foreign_keys=ON");
        // The keys a write retired (a locality, an access profile), checked
        // for current users before the change is committed (Runner.cpp).
        execSql(db, "CREATE TEMP TABLE IF NOT EXISTS retiros (TABLA TEXT NOT NULL, ID INTEGER NOT NULL)");
    } catch (...) {
        sqlite3_close_v2(db);
        throw;
    }
    return db;
}

void execSql(sqlite3* db, const char* sql)
{
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        // The message is SQLite's allocation: copied here, then released with sqlite3_free before
        // the throw.
        std::string text = message ? message : sqlite3_errstr(rc);
        sqlite3_free(message);
        throw SqlError(rc, text);
    }
}

SqlStatement::SqlStatement(sqlite3* db, std::string_view sql) : db_(db)
{
    // Prepares the first statement of `sql` and ignores what follows it. On failure SQLite leaves
    // statement_ null, so nothing leaks although the destructor does not run.
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr) != SQLITE_OK)
        throw SqlError(sqlite3_errcode(db), sqlite3_errmsg(db));
}

SqlStatement& SqlStatement::bind(int index, const std::string& text)
{
    // Indexes start at 1. SQLite copies the text, so the caller's string may end before step().
    sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
}

SqlStatement& SqlStatement::bind(int index, int value)
{
    sqlite3_bind_int(statement_, index, value);
    return *this;
}

SqlStatement& SqlStatement::bind(int index, long long value)
{
    sqlite3_bind_int64(statement_, index, value);
    return *this;
}

bool SqlStatement::step()
{
    const int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) throw SqlError(rc, sqlite3_errmsg(db_));
    return false;
}

std::string SqlStatement::text(int column) const { return cellText(statement_, column); }

std::vector<sqlite3_stmt*> prepareAll(sqlite3* db, std::string_view sql, unsigned flags)
{
    std::vector<sqlite3_stmt*> statements;
    const char* begin = sql.data();
    const char* end = sql.data() + sql.size();
    const char* next = begin;
    while (next < end) {
        sqlite3_stmt* statement = nullptr;
        const char* tail = nullptr;
        const int rc = sqlite3_prepare_v3(db, next, static_cast<int>(end - next), flags, &statement, &tail);
        if (rc != SQLITE_OK) {
            finalizeAll(statements);
            throw PrepareError(rc, sqlite3_errmsg(db), skipBlanks(sql, next - begin));
        }
        if (statement) statements.push_back(statement);  // null: only blanks or comments left
        // No progress was made; going on would repeat the same call forever.
        if (tail == next) break;
        next = tail;
    }
    return statements;
}

void finalizeAll(std::vector<sqlite3_stmt*>& statements)
{
    for (sqlite3_stmt* statement : statements) sqlite3_finalize(statement);
    statements.clear();
}

size_t skipBlanks(std::string_view sql, size_t offset)
{
    while (offset < sql.size()) {
        const char c = sql[offset];
        // A semicolon counts as blank: in "-- a\n;SELECT 1" offset 0 moves past the comment to 5,
        // past the semicolon to 6, and stops at the S.
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ';') {
            ++offset;
        } else if (sql.substr(offset, 2) == "--") {
            const size_t eol = sql.find('\n', offset);
            offset = eol == std::string_view::npos ? sql.size() : eol + 1;
        } else if (sql.substr(offset, 2) == "/*") {
            const size_t close = sql.find("*/", offset + 2);
            offset = close == std::string_view::npos ? sql.size() : close + 2;
        } else {
            break;
        }
    }
    return offset;
}

int lineAt(std::string_view text, size_t offset)
{
    int line = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i)
        if (text[i] == '\n') ++line;
    return line;
}

std::string cellText(sqlite3_stmt* statement, int column)
{
    // The type is asked before any value is read, since reading a cell as text may convert it.
    // NULL and empty text come out alike.
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return std::to_string(sqlite3_column_int64(statement, column));
    case SQLITE_FLOAT:
        return formatReal(sqlite3_column_double(statement, column));
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        // The byte count is asked after the text, so it measures the converted form, and it keeps
        // any NUL inside the value.
        return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(statement, column)));
    }
    }
}

std::string formatReal(double value)
{
    if (value == 0) return "0";  // also -0
    char buffer[40];
    // Fifteen digits hide binary noise: 0.1 + 0.2 gives "0.3". Exponents start at 1E15; 1E14 is
    // still written out in full.
    std::snprintf(buffer, sizeof buffer, "%.15G", value);
    std::string text = buffer;
    // "%G" writes the exponent as "E+20" / "E-06"; we send "E20" / "E-6".
    const size_t e = text.find('E');
    if (e == std::string::npos) return text;
    std::string mantissa = text.substr(0, e);
    // atoi takes the sign and drops leading zeros: "+20" becomes 20 and "-06" becomes -6.
    const int exponent = std::atoi(text.c_str() + e + 1);
    return mantissa + "E" + std::to_string(exponent);
}

}  // namespace zozsrv
