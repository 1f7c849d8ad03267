// Runs catalogue statements on a session's connection: binds the request's
// values by parameter name, answers queries in the client's row format, and
// keeps the session's one transaction. Every failure is a Refusal.
#pragma once

#include "Catalogue.h"
#include "Refusal.h"
#include "Request.h"
#include "Sessions.h"

#include <string>
#include <string_view>

namespace zozsrv {

// The reserved parameter a statement names to get the session's user id
// (0 before a login), for its WHERE or for audit columns.
inline constexpr const char* sessionUserParameter = "SESION_USUARIO";
// Reserved too: "S" when the session's user is an administrator, else "N";
// and the session's 49 rights as "S"/"N", AC_1 first.
inline constexpr const char* sessionAdminParameter = "SESION_ADMIN";
inline constexpr const char* sessionRightsParameter = "SESION_DERECHOS";

// "vacio" when the query answers no row, otherwise
// {"Limit":"<last row>","Limit_Fields":"<columns>","0":"[\"a\",\"b\"]",...}.
std::string runQuery(Session& session, const Statement& statement, const StatementRequest& request);
// Runs every statement of the body; all or nothing.
void runWrite(Session& session, const Statement& statement, const StatementRequest& request);

// The refusal for SQLite failing with `code` and `message` while running
// `what` (a statement's name, or what a server method was doing): OCUPADO
// while another session holds the database, otherwise SQL.
Refusal sqlRefusal(int code, const std::string& what, const std::string& message);

// The caller holds the write gate (WriteGate.h); Session::rollback ends one.
void beginTransaction(Session& session);   // refused while one is open
void commitTransaction(Session& session);  // refused when none is open

}  // namespace zozsrv
