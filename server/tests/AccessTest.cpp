/*
 * Checks which statements a session may run, by how its login ended and which rights its profile
 * grants. Each ModeCase starts a fresh server with the statements below, logs one client in
 * through logIn and runs the names in `columns` in order, comparing outcome() of each answer with
 * the case's expected word. The same client then shows which user id the server put in the
 * reserved parameter, and further calls show that it still serves after refusals. A separate test
 * covers odd characters in the rights string.
 */
#include "RawCall.h"
#include "TestServer.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>

namespace zozsrv::test {
namespace {

// One statement per kind of access; the users' profile grants AC_3 and
// denies AC_5 and AC_7.
const char* const statements = R"(
-- name: Q_T_Publica
-- kind: query
-- access: public
-- rights: none
SELECT :SESION_USUARIO;

-- name: Q_T_Restringida
-- kind: query
-- access: restricted
-- rights: none
SELECT 'restringida';

-- name: Q_T_Completa
-- kind: query
-- rights: none
SELECT 'completa';

-- name: Q_T_Con_Derecho
-- kind: query
-- access: full
-- rights: AC_5 AC_3
SELECT 'con derecho';

-- name: Q_T_Sin_Derecho
-- kind: query
-- rights: AC_5
SELECT 'sin derecho';

-- name: Q_T_Versiones
-- kind: query
-- admin: restricted-ok
-- rights: AC_7
SELECT 'versiones';
)";

// What a session may run, in the order of `columns`.
constexpr std::array<const char*, 7> columns{"Q_T_Publica",     "Q_T_Restringida", "Q_T_Completa",   "Q_T_Con_Derecho",
                                             "Q_T_Sin_Derecho", "Q_T_Versiones",   "Q_Update_inicia"};

enum class Kind {
    Anonymous,
    Reset,          // login answered "6"
    Expired,        // "7"
    ResetAdmin,     // an administrator, "6"
    Full,           // "0"
    FullAdmin,      // an administrator, "0"
    Warned,         // "8"
    OtherModule,    // "0", but the user's "SET" profile belongs to another module
    AfterFailure,   // "0", then a wrong password
};

struct ModeCase {
    std::string label;
    Kind kind;
    // Lines up with `columns` by index. A list that is too short still compiles and leaves null
    // pointers, which cannot be compared with a std::string.
    std::array<const char*, columns.size()> expected;  // "ok" or the refusal's code word
};

// GoogleTest finds this by argument-dependent lookup, so a failure shows the label instead of the
// raw bytes of the case.
void PrintTo(const ModeCase& c, std::ostream* out) { *out << c.label; }

constexpr const char* ok = "ok";
constexpr const char* noSession = "SIN_SESION";
constexpr const char* denied = "SIN_DERECHO";

class ServerAccess : public testing::TestWithParam<ModeCase> {
protected:
    // The statements file must exist before the server is built with its folder, hence the
    // optional: emplace runs only after the write.
    ServerAccess()
    {
        dir.write("500_acceso.sql", statements);
        zoztest::ServerOptions options;
        options.statementDirs = {dir.path()};
        server.emplace(options);
    }

    // Logs `client` in as the case says; answers the user id ("0" for none).
    std::string logIn(RawClient& client, Kind kind)
    {
        const int profile = server->addProfile("SET", "PRUEBA", zoztest::rightsWith({3}));
        zoztest::UserSpec user{.login = "ana", .password = "Buena-Clave-1", .setProfile = profile};
        std::string flag = "0";
        switch (kind) {
        case Kind::Anonymous:
            return "0";
        case Kind::Reset: user.reset = true; flag = "6"; break;
        case Kind::Expired: user.passwordDate = "2001-01-01"; flag = "7"; break;
        case Kind::ResetAdmin: user.reset = user.admin = true; flag = "6"; break;
        case Kind::Full: break;
        case Kind::FullAdmin: user.admin = true; break;
        case Kind::Warned: user.passwordDate = "2001-01-01"; break;
        // All 49 rights are granted, so a refusal can only come from the profile's module.
        case Kind::OtherModule: user.setProfile = server->addProfile("POL", "POLIZAS", std::string(49, 'S')); break;
        case Kind::AfterFailure: break;
        }
        // Same old password date as Expired: 99999 days from 2001-01-01 run into 2274, so it is
        // still valid, and fewer than 99999 days remain, so the warning applies.
        if (kind == Kind::Warned) {
            // Long validity, and a warning window that reaches the last day.
            server->exec("UPDATE codigos SET VALOR = '99999' WHERE ID_COD IN ('PW_DIAS_VIGENCIA', 'PW_DIAS_AVISO')");
            flag = "8";
        }
        const std::string id = std::to_string(server->addUser(user));
        EXPECT_EQ(client.login("ana", "Buena-Clave-1").flag, flag);
        if (kind != Kind::AfterFailure) return id;
        // The wrong password comes on the client that has just logged in: the failure ends the
        // earlier login, so the expected id is 0.
        EXPECT_EQ(client.login("ana", "mala").flag, "2");
        return "0";
    }

    TempDir dir;
    std::optional<zoztest::TestServer> server;
};

// Brings both kinds of answer to one word. A query with status 200 counts as Exito; a refusal is
// cut at its first space, so "SIN_DERECHO some text" gives SIN_DERECHO, and a text without a space
// stays whole.
std::string outcome(const Answer& answer, bool write)
{
    const std::string text = write ? answer.result() : answer.status == 200 ? "Exito" : answer.error();
    if (text == "Exito") return ok;
    return text.substr(0, text.find(' '));
}

TEST_P(ServerAccess, ModeAndRightsDecide)
{
    RawClient client(server->host(), server->port());
    const std::string userId = logIn(client, GetParam().kind);

    for (size_t i = 0; i < columns.size(); ++i) {
        const std::string name = columns[i];
        const bool write = name == "Q_Update_inicia";
        const Answer answer = write ? client.update(name) : client.query(name, {{"SESION_USUARIO", "77"}});
        EXPECT_EQ(outcome(answer, write), GetParam().expected[i]) << name << ": " << answer.body;
        if (!write && answer.status != 200) {
            EXPECT_EQ(answer.status, 500) << name;
        }
    }
    // Ends the transaction that Q_Update_inicia, the last column, may have opened; Exito is
    // expected even where the begin was refused.
    EXPECT_EQ(client.call("Rollback_Transaction").result(), "Exito");

    // The reserved parameter is the session's user, whatever the client sent.
    EXPECT_EQ(client.query("Q_T_Publica", {{"SESION_USUARIO", "77"}}).result(),
              R"({"Limit":"0","Limit_Fields":"1","0":"[\")" + userId + R"(\"]"})");
    // Refusals leave the session and the server serving.
    EXPECT_EQ(client.call("GetID").status, 200);
    RawClient other(server->host(), server->port());
    EXPECT_EQ(other.query("Q_FechaSystem").status, 200);
}

// One granted right of those listed is enough: AC_3 opens Q_T_Con_Derecho though AC_5 is denied.
// Being an administrator does not replace a right, as Q_T_Sin_Derecho stays denied, but it opens
// Q_T_Versiones, even with a password to be reset.
INSTANTIATE_TEST_SUITE_P(
    Cases, ServerAccess,
    testing::Values(
        //                                             public restricted full  right   no right version begin
        ModeCase{"anonymous", Kind::Anonymous, {ok, noSession, noSession, noSession, noSession, noSession, noSession}},
        ModeCase{"password reset", Kind::Reset, {ok, ok, denied, denied, denied, denied, denied}},
        ModeCase{"password expired", Kind::Expired, {ok, ok, denied, denied, denied, denied, denied}},
        ModeCase{"administrator, password reset", Kind::ResetAdmin, {ok, ok, denied, denied, denied, ok, ok}},
        ModeCase{"full", Kind::Full, {ok, ok, ok, ok, denied, denied, ok}},
        ModeCase{"full administrator", Kind::FullAdmin, {ok, ok, ok, ok, denied, ok, ok}},
        ModeCase{"full, expiry warned", Kind::Warned, {ok, ok, ok, ok, denied, denied, ok}},
        ModeCase{"profile of another module", Kind::OtherModule, {ok, ok, ok, denied, denied, denied, ok}},
        ModeCase{"failed login after a full one", Kind::AfterFailure,
                 {ok, noSession, noSession, noSession, noSession, noSession, noSession}}));

TEST(ServerAccessRights, OnlyAnExactNDenies)
{
    zoztest::ServerOptions options;
    TempDir dir;
    dir.write("500_acceso.sql", statements);
    options.statementDirs = {dir.path()};
    zoztest::TestServer server(options);
    std::string rights = zoztest::rightsWith({});
    // AC_n sits at index n - 1. AC_3 gets a lower-case s and AC_5 a blank, neither of them N,
    // while AC_7 keeps what rightsWith({}) gave it and is refused below.
    rights[3 - 1] = 's';
    rights[5 - 1] = ' ';
    const int profile = server.addProfile("SET", "MINUSCULAS", rights);
    server.addUser({.login = "ana", .password = "Buena-Clave-1", .setProfile = profile});
    RawClient client(server.host(), server.port());
    ASSERT_EQ(client.login("ana", "Buena-Clave-1").flag, "0");

    EXPECT_EQ(client.query("Q_T_Sin_Derecho").status, 200) << "AC_5 is a blank";
    EXPECT_EQ(client.query("Q_T_Con_Derecho").status, 200);
    EXPECT_EQ(client.query("Q_T_Versiones").error().rfind("SIN_DERECHO ", 0), 0u);
}

}  // namespace
}  // namespace zozsrv::test
