#include "Runner.h"

#include "Refusal.h"
#include "Sqlite.h"

#include <nlohmann/json.hpp>

#include <strings.h>

namespace zozsrv {
namespace {

using Json = nlohmann::json;

std::string dump(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::vector<sqlite3_stmt*>& preparedFor(Session& session, const Statement& statement)
{
    std::vector<sqlite3_stmt*>& parts = session.prepared[statement.index];
    if (parts.empty()) {
        try {
            parts = prepareAll(session.db, statement.sql, SQLITE_PREPARE_PERSISTENT);
        } catch (const PrepareError& e) {
            throw Refusal("SQL", "No se pudo preparar " + statement.name + ": " + e.what());
        }
    }
    return parts;
}

// Leaves the statements ready for the next call whatever happens: reset (so
// no read snapshot stays open) and bindings cleared (the values they point
// into belong to this call's request).
class ResetOnExit {
public:
    explicit ResetOnExit(std::vector<sqlite3_stmt*>& parts) : parts_(parts) {}
    ~ResetOnExit()
    {
        for (sqlite3_stmt* part : parts_) {
            sqlite3_reset(part);
            sqlite3_clear_bindings(part);
        }
    }

private:
    std::vector<sqlite3_stmt*>& parts_;
};

// The statement's parameters by name: :SESION_USUARIO is the session's user
// (whatever the client sends under that name), every other one the
// request's value.
void bindAll(const std::vector<sqlite3_stmt*>& parts, const StatementRequest& request, const Statement& statement,
             const Session& session)
{
    for (sqlite3_stmt* part : parts) {
        const int count = sqlite3_bind_parameter_count(part);
        for (int i = 1; i <= count; ++i) {
            const std::string_view name = sqlite3_bind_parameter_name(part, i) + 1;  // without ':'
            if (strcasecmp(std::string(name).c_str(), sessionUserParameter) == 0) {
                sqlite3_bind_int64(part, i, session.userId);
                continue;
            }
            const RequestValue* value = request.find(name);
            if (!value)
                throw Refusal("PARAMETROS", "Falta el parámetro " + std::string(name) + " de " + statement.name + ".");
            if (value->null)
                sqlite3_bind_null(part, i);
            else  // the request outlives the run; ResetOnExit clears the bindings
                sqlite3_bind_text(part, i, value->text.data(), static_cast<int>(value->text.size()), SQLITE_STATIC);
        }
    }
}

void stepToEnd(sqlite3* db, sqlite3_stmt* part, const Statement& statement)
{
    int rc;
    while ((rc = sqlite3_step(part)) == SQLITE_ROW) {}
    if (rc != SQLITE_DONE) throw sqlRefusal(rc, statement.name, sqlite3_errmsg(db));
}

void execOrRefuse(Session& session, const char* sql, const std::string& name)
{
    try {
        execSql(session.db, sql);
    } catch (const SqlError& e) {
        throw sqlRefusal(e.code, name, sqlite3_errmsg(session.db));
    }
}

}  // namespace

Refusal sqlRefusal(int code, const std::string& what, const std::string& message)
{
    const int primary = code & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        return Refusal("OCUPADO", "La base de datos está ocupada por otra sesión; intente de nuevo.");
    // A rule of the schema (a trigger) refuses with "RECHAZO <code word> <text>".
    const std::string marker = "RECHAZO ";
    if (primary == SQLITE_CONSTRAINT && message.starts_with(marker)) {
        const std::string rest = message.substr(marker.size());
        const auto space = rest.find(' ');
        const std::string word = rest.substr(0, space);
        if (!word.empty() && word.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ_") == std::string::npos)
            return Refusal(word, space == std::string::npos ? std::string() : rest.substr(space + 1));
    }
    return Refusal("SQL", "La base de datos rechazó " + what + ": " + message);
}

std::string runQuery(Session& session, const Statement& statement, const StatementRequest& request)
{
    std::vector<sqlite3_stmt*>& parts = preparedFor(session, statement);
    ResetOnExit reset(parts);
    bindAll(parts, request, statement, session);
    for (size_t i = 0; i + 1 < parts.size(); ++i) stepToEnd(session.db, parts[i], statement);

    sqlite3_stmt* last = parts.back();
    const int columns = sqlite3_column_count(last);
    std::vector<std::string> rows;
    Json row = Json::array();
    int rc;
    while ((rc = sqlite3_step(last)) == SQLITE_ROW) {
        row.clear();
        for (int c = 0; c < columns; ++c) row.push_back(cellText(last, c));
        rows.push_back(dump(row));
    }
    if (rc != SQLITE_DONE) throw sqlRefusal(rc, statement.name, sqlite3_errmsg(session.db));
    if (rows.empty()) return "vacio";

    // Built by hand: the keys must stay in this order, and an ordered object
    // looks keys up one by one.
    std::string answer = "{\"Limit\":\"" + std::to_string(rows.size() - 1) + "\",\"Limit_Fields\":\""
                         + std::to_string(columns) + "\"";
    for (size_t i = 0; i < rows.size(); ++i) {
        answer += ",\"";
        answer += std::to_string(i);
        answer += "\":";
        answer += dump(rows[i]);
    }
    answer += '}';
    return answer;
}

void runWrite(Session& session, const Statement& statement, const StatementRequest& request)
{
    std::vector<sqlite3_stmt*>& parts = preparedFor(session, statement);
    ResetOnExit reset(parts);
    bindAll(parts, request, statement, session);
    if (parts.size() == 1) {
        stepToEnd(session.db, parts.front(), statement);  // one statement is atomic on its own
        return;
    }
    execOrRefuse(session, "SAVEPOINT zoziz_escritura", statement.name);
    try {
        for (sqlite3_stmt* part : parts) stepToEnd(session.db, part, statement);
    } catch (...) {
        for (sqlite3_stmt* part : parts) sqlite3_reset(part);
        sqlite3_exec(session.db, "ROLLBACK TO zoziz_escritura; RELEASE zoziz_escritura", nullptr, nullptr, nullptr);
        throw;
    }
    execOrRefuse(session, "RELEASE zoziz_escritura", statement.name);
}

void beginTransaction(Session& session)
{
    if (session.inTransaction())
        throw Refusal("TRANSACCION", "Ya hay una transacción abierta en esta sesión.");
    execOrRefuse(session, "BEGIN IMMEDIATE", "Q_Update_inicia");
}

void commitTransaction(Session& session)
{
    if (!session.inTransaction())
        throw Refusal("TRANSACCION", "No hay una transacción abierta que aceptar.");
    execOrRefuse(session, "COMMIT", "Q_Update_Acepta");
}

void rollbackTransaction(Session& session)
{
    if (session.inTransaction()) sqlite3_exec(session.db, "ROLLBACK", nullptr, nullptr, nullptr);
}

}  // namespace zozsrv
