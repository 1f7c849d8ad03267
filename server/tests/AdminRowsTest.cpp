// An administrator's user row, and the rows that hang on it, change only
// from an administrator's session: a user administrator who is no
// administrator is refused with SIN_DERECHO and nothing changes.
#include "RawCall.h"
#include "TestServer.h"

#include <gtest/gtest.h>

#include <functional>

namespace zozsrv::test {
namespace {

using Rows = std::vector<std::vector<std::string>>;

constexpr const char* now = "15/03/2026 10:00:00";

Pairs userRecord(const std::string& user, const std::string& login)
{
    return {{"ID_USUARIO", user}, {"LOGIN", login}, {"NOMBRE", "OTRO"}, {"APELLIDO", "NOMBRE"},
            {"ID_SUCURSAL", ""},  {"CODIGO_TRAB", ""}, {"ID_PERFIL", ""}, {"DNI", ""},
            {"ID_MATRIZACCESO", ""}, {"DIRECTORIO", ""}, {"ID_PERFIL_PRIVADA", ""}, {"MAIL", ""},
            {"FECHA", now},       {"COTI_RRVV", "0"}, {"COTI_PRIV", "0"}, {"POL", "0"},
            {"PENS", "0"},        {"SETUP", "0"},     {"RES", "0"}};
}

struct Write {
    std::string statement;
    // Picks client.insert over client.update in the test, so it must match the statement's kind.
    bool insert;
    // The pairs that write the rows of `user` (`login` its login); `n` makes
    // a new row's key differ from call to call.
    std::function<Pairs(const std::string& user, const std::string& login, int n)> pairs;
};

void PrintTo(const Write& w, std::ostream* out) { *out << w.statement; }

// Holds no state: each test starts its own server, so rows changed for one statement are not there
// for the next.
class AdministratorRows : public testing::TestWithParam<Write> {};

// The order of the three runs matters. The refused one comes first, so `before` still describes
// jefa when the administrator's change is compared with it. The run on ana shows that beto does
// hold the right the statement asks for; without it, a missing right could explain the refusal.
TEST_P(AdministratorRows, ChangeOnlyFromAnAdministratorsSession)
{
    zoztest::TestServer server;
    RawClient admin = adminClient(server);
    // Right 40 is what lets beto write user rows; he is not an administrator, so only the
    // administrator rule can stop him at jefa.
    const int users = server.addProfile("SET", "USUARIOS", zoztest::rightsWith({40}));
    server.addUser({.login = "beto", .password = "Buena-Clave-1", .setProfile = users});
    // A second administrator beside user 1. Were she the only one, Q_UsuarioNoVig on her would
    // meet ULTIMO_ADMINISTRADOR instead of SIN_DERECHO, and the administrator could not retire her
    // either.
    const std::string jefa = std::to_string(server.addUser({.login = "jefa", .password = "Buena-Clave-1",
                                                            .setProfile = 1, .admin = true}));
    const std::string ana = std::to_string(server.addUser({.login = "ana", .password = "Buena-Clave-1"}));
    // What hangs on a user: a locality (none for the statement that adds
    // one) and relations of both product lines.
    for (const std::string& user : {jefa, ana}) {
        if (GetParam().statement != "Q_Ins_UsuariosLocalidad")
            server.exec("INSERT INTO usuarios_localidad (ID_USUARIO, ID_LOCALIDAD, ID_USUARIOING, FECHA_ING)"
                        " VALUES (" + user + ", '1', 1, '2026-01-01 10:00:00')");
        // The user stands as ID_USUARIOSUB, the column rowsOf searches by; user 1 is the other
        // end. Without these rows the statements that end relations would have nothing to change
        // and the EXPECT_NE checks would fail.
        for (const char* table : {"relaciones_rrvv", "relaciones_privada"})
            server.exec(std::string("INSERT INTO ") + table
                        + " (ID_USUARIOJEF, ID_USUARIOSUB, ID_USUARIOING, FECHA_ING) VALUES (1, " + user
                        + ", 1, '2026-01-01 10:00:00')");
    }
    // Joins the user's own row and the rows of the four other tables into one list, so a single
    // comparison notices a change in any of them, whichever table the statement writes.
    const auto rowsOf = [&](const std::string& user) {
        Rows rows = server.query("SELECT * FROM usuarios WHERE ID_USUARIO = " + user);
        for (const std::string sql : {"SELECT * FROM usuarios_localidad WHERE ID_USUARIO = ",
                                      "SELECT * FROM usuarios_respaldo WHERE ID_USUARIO = ",
                                      "SELECT * FROM relaciones_rrvv WHERE ID_USUARIOSUB = ",
                                      "SELECT * FROM relaciones_privada WHERE ID_USUARIOSUB = "})
            for (const auto& row : server.query(sql + user)) rows.push_back(row);
        return rows;
    };

    RawClient beto(server.host(), server.port());
    ASSERT_EQ(beto.login("beto", "Buena-Clave-1").flag, "0");
    const Write& w = GetParam();
    // n is 1, 2 and 3 in the runs below, so keys built as 100 + n come out as 101, 102 and 103 and
    // do not clash.
    const auto run = [&](RawClient& client, const std::string& user, const std::string& login, int n) {
        return w.insert ? client.insert(w.statement, w.pairs(user, login, n))
                        : client.update(w.statement, w.pairs(user, login, n));
    };

    const Rows before = rowsOf(jefa);
    const Answer refused = run(beto, jefa, "jefa", 1);
    EXPECT_EQ(codeOf(refused), "SIN_DERECHO") << refused.body;
    EXPECT_EQ(rowsOf(jefa), before) << "nothing of the administrator changed";

    const Rows anaBefore = rowsOf(ana);
    EXPECT_EQ(run(beto, ana, "ana", 2).result(), "Exito") << "another user's rows stay his to change";
    // Exito alone would also fit a statement that touched no row, so the rows must differ as well.
    EXPECT_NE(rowsOf(ana), anaBefore);
    EXPECT_EQ(run(admin, jefa, "jefa", 3).result(), "Exito") << "an administrator changes an administrator";
    EXPECT_NE(rowsOf(jefa), before);
}

// A statement added here must succeed against the rows seeded above and change something that
// rowsOf reads, for both ana and jefa.
INSTANTIATE_TEST_SUITE_P(
    Sweep, AdministratorRows,
    testing::Values(
        Write{"Q_UpdateUsuario", false,
              [](const std::string& user, const std::string&, int n) {
                  // The login passed in is dropped for a new one: renombrado2 for ana, renombrado3
                  // for jefa, and renombrado1 in the refused try.
                  return userRecord(user, "renombrado" + std::to_string(n));
              }},
        Write{"Q_UsuarioNoVig", false,
              [](const std::string& user, const std::string&, int) {
                  return Pairs{{"ID_USUARIO", user}, {"FECHA_ELIM", now}};
              }},
        Write{"Q_UpdateIntentos", false,
              [](const std::string& user, const std::string&, int) {
                  return Pairs{{"ID_USUARIO", user}, {"HABILITADO", "N"}, {"INTENTOS", "5"}};
              }},
        Write{"Q_UpdatePass", false,
              [](const std::string& user, const std::string&, int) {
                  // The users start with the flag clear, so the write shows.
                  return Pairs{{"ID_USUARIO", user}};
              }},
        Write{"Q_NoVig_UsuarioLocalidad", false,
              [](const std::string& user, const std::string&, int) {
                  return Pairs{{"ID_USUARIO", user}, {"FECHA_ELIM", now}};
              }},
        Write{"Q_Ins_UsuariosLocalidad", true,
              [](const std::string& user, const std::string&, int n) {
                  return Pairs{{"ID_CORR", std::to_string(100 + n)}, {"ID_USUARIO", user}, {"ID_LOCALIDAD", "2"},
                               {"FECHA_ING", now}};
              }},
        Write{"Q_Ins_Usuario_Respaldo", true,
              [](const std::string& user, const std::string& login, int n) {
                  // The one entry that uses the login: the backup row repeats the user's record,
                  // then adds its own key and state columns.
                  Pairs pairs = userRecord(user, login);
                  pairs.insert(pairs.end(), {{"ID_CORR", std::to_string(100 + n)}, {"HABILITADO", "N"},
                                             {"INTENTOS", "0"}, {"PASS_RESETEADA", "N"}, {"ID_LOCALIDAD", "1"},
                                             {"ACCION", "EDITA"}});
                  return pairs;
              }},
        Write{"Q_Elim_Relaciones_RRVV", false,
              [](const std::string& user, const std::string&, int) {
                  return Pairs{{"ID_USUARIO", user}, {"FECHA", now}};
              }},
        Write{"Q_Elim_Relaciones_PRIVADA", false,
              [](const std::string& user, const std::string&, int) {
                  return Pairs{{"ID_USUARIO", user}, {"FECHA", now}};
              }},
        Write{"Q_NoVig_RelacionesRRVV", false,
              [](const std::string& user, const std::string&, int) {
                  return Pairs{{"ID_USUARIO", user}, {"FECHA_ELIM", now}};
              }},
        Write{"Q_NoVig_RelacionesPrivada", false,
              [](const std::string& user, const std::string&, int) {
                  return Pairs{{"ID_USUARIO", user}, {"FECHA_ELIM", now}};
              }}));

// The only administrator cannot be retired by anybody: the schema's own
// rule says so first.
TEST(AdministratorRows, TheLastAdministratorIsRefusedAsSuch)
{
    zoztest::TestServer server;
    const int users = server.addProfile("SET", "USUARIOS", zoztest::rightsWith({40}));
    server.addUser({.login = "beto", .password = "Buena-Clave-1", .setProfile = users});
    RawClient beto(server.host(), server.port());
    ASSERT_EQ(beto.login("beto", "Buena-Clave-1").flag, "0");
    EXPECT_EQ(codeOf(beto.update("Q_UsuarioNoVig", {{"ID_USUARIO", "1"}, {"FECHA_ELIM", now}})),
              "ULTIMO_ADMINISTRADOR");
    EXPECT_EQ(server.query("SELECT VIGENTE FROM usuarios WHERE ID_USUARIO = 1"), (Rows{{"S"}}));
}

// The access profile an administrator holds is his too: retiring it or
// giving it a new version takes his rights away.
TEST(AdministratorRows, AnAdministratorsAccessProfileChangesOnlyFromAnAdministrator)
{
    zoztest::TestServer server;
    RawClient admin = adminClient(server);
    const int profiles = server.addProfile("SET", "PERFILES", zoztest::rightsWith({41}));
    // Nobody is given this profile, so beto may change it; that shows right 41 is enough when no
    // administrator holds the profile.
    const int free = server.addProfile("SET", "LIBRE", zoztest::rightsWith({1}));
    server.addUser({.login = "beto", .password = "Buena-Clave-1", .setProfile = profiles});
    RawClient beto(server.host(), server.port());
    ASSERT_EQ(beto.login("beto", "Buena-Clave-1").flag, "0");

    // Replaces a profile in one transaction: begin, retire the old version, insert version 2,
    // commit. Returns the codes of the last three steps; the begin is checked apart.
    const auto edit = [&](RawClient& client, int profile) {
        Pairs version{{"ID_ACCESO", std::to_string(profile)}, {"VERS", "2"}, {"ID_VIGENTE", "S"},
                      {"FECHA_CREA", now}, {"USUARIO_ELIM", "1"}, {"FECHA_ELIM", "01/01/1899"},
                      {"NOMBRE", "OTRO"}, {"MODULO", "SET"}};
        // Every right is N, so whoever holds the profile loses all of them with the new version.
        for (int n = 1; n <= 49; ++n) version.emplace_back("AC_" + std::to_string(n), "N");
        std::vector<std::string> codes;
        EXPECT_EQ(client.update("Q_Update_inicia").result(), "Exito");
        // Elements of a braced list are evaluated left to right, so the old version is retired
        // before the new one goes in.
        for (const Answer& answer :
             {client.update("Q_NoVig_Acceso", {{"ID_ACCESO", std::to_string(profile)}, {"FECHA_ELIM", now}}),
              client.insert("Q_Ins_Accesos", version)})
            codes.push_back(codeOf(answer));
        const Answer commit = client.update("Q_Update_Acepta");
        // Closes a transaction that a failed commit may have left open, so it does not hold up the
        // next edit.
        if (commit.result() != "Exito") client.call("Rollback_Transaction");
        codes.push_back(codeOf(commit));
        return codes;
    };
    const Rows before = server.query("SELECT * FROM accesos WHERE ID_ACCESO = 1");
    // Both writes are refused, yet the commit succeeds, with nothing in it. The outer parentheses
    // keep the commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ(edit(beto, 1), (std::vector<std::string>{"SIN_DERECHO", "SIN_DERECHO", "Exito"}));
    EXPECT_EQ(server.query("SELECT * FROM accesos WHERE ID_ACCESO = 1"), before);
    EXPECT_EQ(edit(beto, free), (std::vector<std::string>{"Exito", "Exito", "Exito"}));
    // Goes last, because it turns all rights of the administrator's own profile to N, and `before`
    // no longer holds.
    EXPECT_EQ(edit(admin, 1), (std::vector<std::string>{"Exito", "Exito", "Exito"}));
    // A single row, so version 2 has taken the place of the retired one instead of standing beside
    // it.
    EXPECT_EQ(server.query("SELECT NOMBRE FROM accesos WHERE ID_ACCESO = 1 AND ID_VIGENTE = 'S'"), (Rows{{"OTRO"}}));
}

}  // namespace
}  // namespace zozsrv::test
