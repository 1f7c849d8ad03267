#include "Runner.h"

#include "Refusal.h"
#include "Sqlite.h"

#include <nlohmann/json.hpp>

#include <strings.h>

#include <cstdlib>
#include <string>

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

// DESDE_1..DESDE_n of a statement read in pages.
bool isPageKey(const Statement& statement, const char* name)
{
    if (strncasecmp(name, "DESDE_", 6) != 0) return false;
    const int key = std::atoi(name + 6);
    return key >= 1 && key <= statement.pageKeys && std::to_string(key) == name + 6;
}

// The statement's parameters by name: :SESION_USUARIO, :SESION_ADMIN and
// :SESION_DERECHOS are the session's (whatever the client sends under those
// names), every other one the request's value.
void bindAll(const std::vector<sqlite3_stmt*>& parts, const StatementRequest& request, const Statement& statement,
             const Session& session)
{
    for (sqlite3_stmt* part : parts) {
        const int count = sqlite3_bind_parameter_count(part);
        for (int i = 1; i <= count; ++i) {
            const std::string_view name = sqlite3_bind_parameter_name(part, i) + 1;  // without ':'
            const std::string upper(name);
            if (strcasecmp(upper.c_str(), sessionUserParameter) == 0) {
                sqlite3_bind_int64(part, i, session.userId);
                continue;
            }
            if (strcasecmp(upper.c_str(), sessionAdminParameter) == 0) {
                sqlite3_bind_text(part, i, session.isAdmin ? "S" : "N", 1, SQLITE_STATIC);
                continue;
            }
            if (strcasecmp(upper.c_str(), sessionRightsParameter) == 0) {
                std::string rights(AccessRights::count, 'N');
                for (int right = 1; right <= AccessRights::count; ++right)
                    if (session.rights.has(right)) rights[right - 1] = 'S';
                sqlite3_bind_text(part, i, rights.data(), static_cast<int>(rights.size()), SQLITE_TRANSIENT);
                continue;
            }
            const RequestValue* value = request.find(name);
            if (!value && isPageKey(statement, upper.c_str())) {
                sqlite3_bind_null(part, i);  // the first page
                continue;
            }
            if (!value)
                throw Refusal("PARAMETROS", "Falta el parámetro " + std::string(name) + " de " + statement.name + ".");
            if (value->null)
                sqlite3_bind_null(part, i);
            else  // the request outlives the run; ResetOnExit clears the bindings
                sqlite3_bind_text(part, i, value->text.data(), static_cast<int>(value->text.size()), SQLITE_STATIC);
        }
    }
}

// Refuses (VALOR) the values the statement's rules do not accept, every one
// of them in one answer: "El valor de A <problem>; el valor de B <problem>
// (<statement>)."; missing ones are left to bindAll.
void checkValues(const Statement& statement, const StatementRequest& request)
{
    std::string refused;
    for (const ValueRule& rule : statement.values) {
        const RequestValue* value = request.find(rule.parameter);
        if (!value) continue;
        const std::string problem = value->null ? "falta" : valueProblem(rule, value->text);
        if (problem.empty()) continue;
        refused += (refused.empty() ? "El valor de " : "; el valor de ") + rule.parameter + " " + problem;
    }
    if (!refused.empty()) throw Refusal("VALOR", refused + " (" + statement.name + ").");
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

// A locality or access profile retired by this connection's pending change
// that no current version replaces while a current user still holds it.
// An edit retires and inserts anew in one transaction, so the check waits
// for the whole change: the commit, or the end of a write outside one.
constexpr const char* retiredInUseSql = R"(
SELECT r.TABLA FROM temp.retiros r
 WHERE (r.TABLA = 'localidades'
        AND NOT EXISTS (SELECT 1 FROM localidades l WHERE l.ID_LOCALIDAD = r.ID AND l.VIGENTE = 'S')
        AND EXISTS (SELECT 1 FROM usuarios_localidad ul
                      JOIN usuarios u ON u.ID_USUARIO = ul.ID_USUARIO AND u.VIGENTE = 'S'
                     WHERE ul.VIGENTE = 'S' AND TRIM(ul.ID_LOCALIDAD) <> ''
                       AND CAST(TRIM(ul.ID_LOCALIDAD) AS INTEGER) = r.ID))
    OR (r.TABLA = 'accesos'
        AND NOT EXISTS (SELECT 1 FROM accesos a WHERE a.ID_ACCESO = r.ID AND a.ID_VIGENTE = 'S')
        AND EXISTS (SELECT 1 FROM usuarios u
                     WHERE u.VIGENTE = 'S' AND r.ID IN (u.COTI_RRVV, u.COTI_PRIV, u.POL, u.PENS, u.SETUP, u.RES)))
 LIMIT 1)";

void refuseRetiredInUse(Session& session)
{
    std::string table;
    try {
        SqlStatement check(session.db, retiredInUseSql);
        if (!check.step()) return;
        table = check.text(0);
    } catch (const SqlError& e) {
        throw sqlRefusal(e.code, "la verificación de lo eliminado", e.what());
    }
    throw Refusal("EN_USO", table == "localidades"
                                ? "La localidad está asignada a un usuario vigente; no se puede eliminar."
                                : "El perfil de acceso está asignado a un usuario vigente; no se puede eliminar.");
}

void forgetRetired(Session& session) { sqlite3_exec(session.db, "DELETE FROM temp.retiros", nullptr, nullptr, nullptr); }

// The statements of a write, under one savepoint when there are checks or
// several of them: inside the client's transaction (which holds the write
// lock) or as their own, so nothing another session does can come in
// between.
void runParts(Session& session, const Statement& statement, std::vector<sqlite3_stmt*>& parts, bool ownTransaction)
{
    const bool guarded = !statement.refusals.empty();
    if (parts.size() == 1 && !guarded) {
        stepToEnd(session.db, parts.front(), statement);  // one statement is atomic on its own
        return;
    }
    execOrRefuse(session, "SAVEPOINT zoziz_escritura", statement.name);
    try {
        const size_t checks = statement.refusals.size();
        for (size_t i = 0; i < checks; ++i) {
            const int rc = sqlite3_step(parts[i]);
            if (rc == SQLITE_ROW) throw Refusal(statement.refusals[i].code, statement.refusals[i].text);
            if (rc != SQLITE_DONE) throw sqlRefusal(rc, statement.name, sqlite3_errmsg(session.db));
        }
        for (size_t i = checks; i < parts.size(); ++i) stepToEnd(session.db, parts[i], statement);
        if (ownTransaction) {
            refuseRetiredInUse(session);
            forgetRetired(session);
        }
    } catch (...) {
        for (sqlite3_stmt* part : parts) sqlite3_reset(part);
        sqlite3_exec(session.db, "ROLLBACK TO zoziz_escritura; RELEASE zoziz_escritura", nullptr, nullptr, nullptr);
        throw;
    }
    execOrRefuse(session, "RELEASE zoziz_escritura", statement.name);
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
    checkValues(statement, request);
    std::vector<sqlite3_stmt*>& parts = preparedFor(session, statement);
    ResetOnExit reset(parts);
    bindAll(parts, request, statement, session);
    for (size_t i = 0; i + 1 < parts.size(); ++i) stepToEnd(session.db, parts[i], statement);

    sqlite3_stmt* last = parts.back();
    const int columns = sqlite3_column_count(last);
    std::vector<std::string> rows;
    Json row = Json::array();
    int rc = SQLITE_DONE;
    // A page holds at most pageRows rows; the client asks for the next one
    // after the last row's key.
    const size_t maxRows = statement.pageKeys > 0 ? Statement::pageRows : SIZE_MAX;
    while (rows.size() < maxRows && (rc = sqlite3_step(last)) == SQLITE_ROW) {
        row.clear();
        for (int c = 0; c < columns; ++c) row.push_back(cellText(last, c));
        rows.push_back(dump(row));
    }
    if (rows.size() < maxRows && rc != SQLITE_DONE) throw sqlRefusal(rc, statement.name, sqlite3_errmsg(session.db));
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
    checkValues(statement, request);
    std::vector<sqlite3_stmt*>& parts = preparedFor(session, statement);
    ResetOnExit reset(parts);
    bindAll(parts, request, statement, session);
    const bool ownTransaction = !session.inTransaction();
    try {
        runParts(session, statement, parts, ownTransaction);
    } catch (...) {
        for (sqlite3_stmt* part : parts) sqlite3_reset(part);
        // A failed write of its own leaves nothing open, whatever failed
        // (the RELEASE among them: on a full disk or a deferred check). The
        // client's transaction may have been rolled back by SQLite itself
        // (a full disk, no memory): its later steps must not commit alone.
        if (ownTransaction) {
            if (session.inTransaction()) sqlite3_exec(session.db, "ROLLBACK", nullptr, nullptr, nullptr);
        } else if (!session.inTransaction()) {
            session.transactionLost = true;
        }
        throw;
    }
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
    refuseRetiredInUse(session);  // the transaction stays open; the client rolls back
    execOrRefuse(session, "COMMIT", "Q_Update_Acepta");
    forgetRetired(session);
}

}  // namespace zozsrv
