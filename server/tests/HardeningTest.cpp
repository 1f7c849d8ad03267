// What a hostile or careless client cannot do to the server: crash it,
// fill it, hold its writes, or store what the screens would refuse.
#include "RawCall.h"
#include "TestServer.h"

#include "datasnap/Connection.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace zozsrv::test {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// deep(3) gives "[[[]]]". The brackets balance, so the text is well formed and only its depth can
// be the ground for refusal. At 65,000 levels it is 130,000 characters long, far below the 2 MB of
// the size case.
std::string deep(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

// One refused call with both places where the refusal shows. Status and code are checked
// separately because the same code word can come under different statuses: ANIDAMIENTO is a 500
// when the body itself is nested, and a 200 when the nested text travels inside the envelope.
struct Hostile {
    std::string label;
    std::string method;
    std::string body;
    int status;        // the HTTP status of the answer
    std::string code;  // the code word it begins with
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Hostile. It keeps a failing case to its label instead of its fields, one of which is a 2 MB
// body.
void PrintTo(const Hostile& c, std::ostream* out) { *out << c.label; }

// The defaults are values the server accepts, so a case that spoils one argument is refused for
// that one. The order of the pairs matters too: a test below changes the branch code by its index,
// 2.
Pairs branch(const std::string& id, const std::string& name, const std::string& date = "15/03/2026")
{
    return {{"ID_SUCURSAL", id}, {"NOMBRE_SUCURSAL", name}, {"CODIGO_SUCURSAL", "LIM"}, {"FECHA_CREADO", date}};
}

// Year, stamp and buying rate stay fixed, so day, month and selling rate are the values under
// test. Day and month are judged together with the year: "31" and "4" are each in range, but April
// has 30 days.
Pairs rate(const std::string& day, const std::string& month, const std::string& sell)
{
    return {{"ID_TC", "7"},           {"DIA", day},     {"MES", month},       {"ANNO", "2026"},
            {"FECHA_CREADO", "15/03/2026 10:00:00"}, {"TC", sell}, {"ID_VIGENTE", "S"}, {"TC_COMPRA", "3.5"}};
}

// Gives a finished body for RawClient::call, which lets the case table name the method itself. The
// cases for Insert_in and Update_in both use it, with the statement's name under the same key.
std::string write(const std::string& name, const Pairs& pairs)
{
    return envelope(statementRequest("Nombre_Insert", name, pairs));
}

// Starts from the four pairs of a valid branch and adds 148 fillers, 152 in all. The real values
// come first and are acceptable, which leaves the excess pairs as the thing to refuse.
Pairs manyPairs()
{
    Pairs pairs = branch("2", "NORTE");
    while (pairs.size() < 152) pairs.emplace_back("nnn", "");
    return pairs;
}

class HostileInput : public testing::TestWithParam<Hostile> {};

TEST_P(HostileInput, IsRefusedStoresNothingAndTheServerGoesOn)
{
    // Static, so one server and one logged-in client serve the whole table. Harm done by one case,
    // such as a dead process or a lost session, then shows in that case or in the ones after it.
    // The client is declared second and so is destroyed first, while its server still exists.
    static zoztest::TestServer server;
    static RawClient client = adminClient(server);
    // The tables are set anew for each case because the server is shared, and a failed case may
    // have left rows. The one branch put back is what a write that got through would change: the
    // DELETE hidden in the id would remove it, and a retire would fill its FECHA_ELIM.
    server.exec("DELETE FROM sucursales; DELETE FROM tipo_cambio");
    server.exec("INSERT INTO sucursales (ID_SUCURSAL, NOMBRE_SUCURSAL, ID_USUARIO, FECHA_CREADO, CODIGO_SUCURSAL)"
                " VALUES (1, 'LIMA', 1, '2026-01-01', 'LIM')");

    // Goes through call() with the prepared body, because several of these bodies could not be
    // built from a statement name and pairs.
    const Answer answer = client.call(GetParam().method, GetParam().body);
    EXPECT_EQ(answer.status, GetParam().status) << answer.body;
    EXPECT_EQ(codeOf(answer), GetParam().code) << answer.body;
    EXPECT_EQ(server.query("SELECT ID_SUCURSAL, FECHA_ELIM FROM sucursales"), (Rows{{"1", ""}}));
    EXPECT_EQ(server.query("SELECT COUNT(*) FROM tipo_cambio"), (Rows{{"0"}}));

    // Two separate questions: a new connection shows that the process still accepts clients, the
    // old one that the refusal did not cost the caller its session.
    RawClient fresh(server.host(), server.port());
    EXPECT_EQ(fresh.query("Q_FechaSystem").status, 200) << "the server still answers";
    EXPECT_EQ(client.query("Q_FechaSystem").status, 200) << "the session still answers";
}

// Refusals of the body as a whole carry an HTTP error status, 500 or 413. Refusals of what the
// request text holds come under 200, so there the code word is the only sign. Several values sit
// one step past a limit whose last accepted value is in the next test: 31 characters against 30,
// four decimals against three, 31 April against 30 April.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileInput,
    testing::Values(
        Hostile{"nesting of 65,000 levels in the body", "querie_in",
                "{\"_parameters\":[" + deep(65000) + "]}", 500, "ANIDAMIENTO"},
        Hostile{"nesting of 65,000 levels in the request text", "Insert_in", envelope("{\"x\":" + deep(65000) + "}"),
                200, "ANIDAMIENTO"},
        Hostile{"a body of 2 MB", "querie_in", envelope(std::string(2 * 1024 * 1024, 'a')), 413, "DEMASIADO_GRANDE"},
        Hostile{"152 parameter pairs", "Insert_in", write("Q_InsSucu", manyPairs()), 200, "PARAMETROS"},
        Hostile{"an id with SQL after it", "Update_in",
                write("Q_ModSucu", {{"ID_SUCURSAL", "1; DELETE FROM sucursales"}, {"FECHA_ELIM", "15/03/2026"}}),
                200, "VALOR"},
        Hostile{"the 31st of April", "Insert_in", write("Q_Ins_TC", rate("31", "4", "3.75")), 200, "VALOR"},
        Hostile{"a month 13", "Insert_in", write("Q_Ins_TC", rate("1", "13", "3.75")), 200, "VALOR"},
        Hostile{"a negative rate", "Insert_in", write("Q_Ins_TC", rate("1", "4", "-3.75")), 200, "VALOR"},
        Hostile{"a rate with four decimals", "Insert_in", write("Q_Ins_TC", rate("1", "4", "3.7512")), 200, "VALOR"},
        Hostile{"a name of 31 characters", "Insert_in", write("Q_InsSucu", branch("2", std::string(31, 'N'))), 200,
                "VALOR"},
        Hostile{"the 30th of February", "Insert_in", write("Q_InsSucu", branch("2", "NORTE", "30/02/2026")), 200,
                "VALOR"}));

// The other side of the table above: values right at the limits must pass, or a rule made too
// strict would go unnoticed.
TEST(ServerHardening, TheRulesLetTheScreensValuesThrough)
{
    zoztest::TestServer server;
    RawClient client = adminClient(server);
    // The day has a leading blank, which is accepted and dropped: the row read back below holds
    // "30". Three decimals are the most the rate cases allow.
    EXPECT_EQ(client.insert("Q_Ins_TC", rate(" 30", "4", "3.751")).result(), "Exito");
    // The name is exactly 30 characters but 32 bytes in UTF-8, since each Ñ takes two. A limit
    // that counted bytes would refuse it. The date exists only because 2024 is a leap year.
    Pairs leap = branch("92", "SUCURSAL DE 30 CARACTERES ÑAÑA", "29/02/2024");
    // Index 2 is CODIGO_SUCURSAL in the order branch() builds. Six letters replace the usual three
    // to show that a longer code passes.
    leap[2].second = "PRUEBA";
    EXPECT_EQ(client.insert("Q_InsSucu", leap).result(), "Exito");
    EXPECT_EQ(server.query("SELECT DIA, TC FROM tipo_cambio"), (Rows{{"30", "3.751"}}));
    // The date arrives as day/month/year and is stored year first.
    EXPECT_EQ(server.query("SELECT FECHA_CREADO FROM sucursales WHERE ID_SUCURSAL = 92"), (Rows{{"2024-02-29"}}));
}

TEST(ServerHardening, AnonymousCallsOpenNoSession)
{
    zoztest::TestServer server;
    RawClient anonymous(server.host(), server.port());
    for (int i = 0; i < 200; ++i) {
        const Answer answer = anonymous.call("GetID");
        ASSERT_EQ(answer.status, 200);
        EXPECT_EQ(answer.result(), "");
        EXPECT_EQ(answer.pragma, "");
    }
    // A read that is open to callers without a login must not create a session either. The check
    // of anonymous.session below covers both this query and the refused login.
    EXPECT_EQ(anonymous.query("Q_Version_Software", {{"ID_COD", "V_SET"}}).status, 200);
    EXPECT_EQ(anonymous.login(server.adminLogin(), "mala").flag, "2");
    EXPECT_EQ(anonymous.session, "") << "a refused login opens none";

    RawClient client = adminClient(server);
    EXPECT_FALSE(client.session.empty()) << "a login that enters does";
    // The server's own idea of the session must match the id the client keeps. For the anonymous
    // client above the same call gave an empty text.
    EXPECT_EQ(client.call("GetID").result(), client.session);
}

TEST(ServerHardening, AStalledTransactionIsRolledBackAndTheLoginStays)
{
    zoztest::ServerOptions options;
    // One second, so the test can outwait the limit without taking long.
    options.extraArgs = {"--transaction-timeout", "1"};
    zoztest::TestServer server(options);
    RawClient client = adminClient(server);
    // Logged in before the first client opens its transaction, so that the later start by this
    // session is the step that depends on the write lock.
    RawClient other = adminClient(server);

    ASSERT_EQ(client.update("Q_Update_inicia").result(), "Exito");
    // A pending row, written but not committed. It must vanish with the transaction, which the
    // count of rows further down confirms.
    ASSERT_EQ(client.insert("Q_Ins_Prueba", {{"ID", "1"}, {"NOMBRE", "Ana"}, {"MONTO", ""}}).result(), "Exito");
    // Two and a half times the limit, which leaves the server room to notice the expiry on a slow
    // machine. A wait close to one second would make the outcome a matter of timing.
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));

    // Can succeed only if the stalled transaction has let go of the lock, as SQLite allows one
    // writer at a time. It is closed at once, so that this session does not hold the lock in its
    // turn.
    EXPECT_EQ(other.update("Q_Update_inicia").result(), "Exito") << "the write lock is free again";
    EXPECT_EQ(other.update("Q_Update_Acepta").result(), "Exito");
    // Ana's row is already rolled back. If this insert ran by itself it would store Beto alone,
    // half of a job the client believes to be whole, so the session keeps refusing writes.
    EXPECT_EQ(codeOf(client.insert("Q_Ins_Prueba", {{"ID", "2"}, {"NOMBRE", "Beto"}, {"MONTO", ""}})),
              "TRANSACCION_VENCIDA")
        << "no later step of it commits on its own";
    EXPECT_EQ(codeOf(client.update("Q_Update_Acepta")), "TRANSACCION_VENCIDA");
    EXPECT_TRUE(server.query("SELECT * FROM prueba").empty());

    // The client has to acknowledge the loss. Until this call both the insert and the commit
    // answer TRANSACCION_VENCIDA; after it a new transaction can start on the same session.
    EXPECT_EQ(client.call("Rollback_Transaction").result(), "Exito");
    EXPECT_EQ(client.query("Q_Prueba_Lista").status, 200) << "the session and its login stay";
    EXPECT_EQ(client.update("Q_Update_inicia").result(), "Exito");
    EXPECT_EQ(client.insert("Q_Ins_Prueba", {{"ID", "3"}, {"NOMBRE", "Carla"}, {"MONTO", ""}}).result(), "Exito");
    EXPECT_EQ(client.update("Q_Update_Acepta").result(), "Exito");
    // Of the three inserts just the one from the new transaction is there; ids 1 and 2 left
    // nothing.
    EXPECT_EQ(server.query("SELECT id FROM prueba"), (Rows{{"3"}}));
}

// The check on use comes at different moments. A branch is refused when the retire is sent, even
// inside a transaction. Localities and profiles are judged at the commit if a transaction is open,
// and at the write itself if not.
TEST(ServerHardening, RetiringWhatACurrentUserHoldsIsRefused)
{
    zoztest::TestServer server;
    RawClient client = adminClient(server);
    server.exec("INSERT INTO sucursales (ID_SUCURSAL, NOMBRE_SUCURSAL, ID_USUARIO, FECHA_CREADO, CODIGO_SUCURSAL)"
                " VALUES (95, 'PRUEBA NORTE', 1, '2026-01-01', 'PNO')");
    server.exec("INSERT INTO localidades (ID_LOCALIDAD, NOMBRE_LOCALIDAD, ID_USUARIO_ING, FECHA_ING)"
                " VALUES (99, 'LOCALIDAD PRUEBA', 1, '2026-01-01 10:00:00')");
    const int ana = server.addUser({.login = "ana", .password = "Buena-Clave-1"});
    const int profile = server.addProfile("SET", "CONSULTA", zoztest::rightsWith({1}));
    // Makes ana the holder of the branch and the profile, and the insert after it adds the
    // locality. It is done by SQL, so the setup does not depend on the rules under test.
    server.exec("UPDATE usuarios SET ID_SUCURSAL = '95', SETUP = " + std::to_string(profile)
                + " WHERE ID_USUARIO = " + std::to_string(ana));
    server.exec("INSERT INTO usuarios_localidad (ID_USUARIO, ID_LOCALIDAD, ID_USUARIOING, FECHA_ING)"
                " VALUES (" + std::to_string(ana) + ", '99', 1, '2026-01-01 10:00:00')");
    const std::string now = "15/03/2026 10:00:00";

    // A branch: refused by the retire itself, inside the open transaction.
    ASSERT_EQ(client.update("Q_Update_inicia").result(), "Exito");
    EXPECT_EQ(codeOf(client.update("Q_ModSucu", {{"ID_SUCURSAL", "95"}, {"FECHA_ELIM", "15/03/2026"}})), "EN_USO");
    // The refused retire leaves the transaction to the client, which has to end it before the next
    // one begins.
    EXPECT_EQ(client.call("Rollback_Transaction").result(), "Exito");
    EXPECT_EQ(server.query("SELECT FECHA_ELIM FROM sucursales WHERE ID_SUCURSAL = 95"), (Rows{{""}}));

    // A locality and a profile: an edit (retire and insert anew) commits ...
    ASSERT_EQ(client.update("Q_Update_inicia").result(), "Exito");
    // Answers Exito although ana holds the locality, because an edit is a retire followed by an
    // insert under the same id. At the commit 99 is current again and nothing is missing. A check
    // made here already would refuse each edit of a locality in use.
    ASSERT_EQ(client.update("Q_NoVig_Localidad", {{"ID_LOCALIDAD", "99"}, {"FECHA_ANUL", now}}).result(), "Exito");
    ASSERT_EQ(client.insert("Q_InsLocalidad", {{"ID_LOCALIDAD", "99"}, {"NOMBRE_LOCALIDAD", "LOCALIDAD PRUEBA SUR"},
                                               {"FECHA_ING", now}}).result(), "Exito");
    EXPECT_EQ(client.update("Q_Update_Acepta").result(), "Exito");
    // ... a delete is refused at the commit, and nothing of it stays.
    for (const auto& [statement, pairs] : std::vector<std::pair<std::string, Pairs>>{
             {"Q_NoVig_Localidad", {{"ID_LOCALIDAD", "99"}, {"FECHA_ANUL", now}}},
             {"Q_NoVig_Acceso", {{"ID_ACCESO", std::to_string(profile)}, {"FECHA_ELIM", now}}}}) {
        // The retire is the same as in the edit, but no insert follows, so the commit finds a held
        // id without a current row. The rollback has to come before the last call of the pass,
        // which is meant to run with no transaction open.
        ASSERT_EQ(client.update("Q_Update_inicia").result(), "Exito");
        ASSERT_EQ(client.update(statement, pairs).result(), "Exito") << statement;
        EXPECT_EQ(codeOf(client.update("Q_Update_Acepta")), "EN_USO") << statement;
        EXPECT_EQ(client.call("Rollback_Transaction").result(), "Exito");
        // Outside a transaction the write itself is refused.
        EXPECT_EQ(codeOf(client.update(statement, pairs)), "EN_USO") << statement;
    }
    // The name from the edit is the current one, so the refused deletes undid nothing that had
    // been committed before them.
    EXPECT_EQ(server.query("SELECT NOMBRE_LOCALIDAD FROM localidades WHERE VIGENTE = 'S' AND ID_LOCALIDAD = 99"),
              (Rows{{"LOCALIDAD PRUEBA SUR"}}));
    EXPECT_EQ(server.query("SELECT ID_VIGENTE FROM accesos WHERE ID_ACCESO = " + std::to_string(profile)),
              (Rows{{"S"}}));

    // Once no current user holds them, they go.
    server.exec("UPDATE usuarios SET VIGENTE = 'N' WHERE ID_USUARIO = " + std::to_string(ana));
    // ana's row still names branch 95 and her locality row is still there. What changed is her
    // VIGENTE, so it is current users that count, not mere references.
    EXPECT_EQ(client.update("Q_ModSucu", {{"ID_SUCURSAL", "95"}, {"FECHA_ELIM", "15/03/2026"}}).result(), "Exito");
    EXPECT_EQ(client.update("Q_NoVig_Localidad", {{"ID_LOCALIDAD", "99"}, {"FECHA_ANUL", now}}).result(), "Exito");
    EXPECT_EQ(server.query("SELECT COUNT(*) FROM localidades WHERE VIGENTE = 'S' AND ID_LOCALIDAD = 99"), (Rows{{"0"}}));
}

TEST(ServerHardening, RightsReachOnlyTheirOwnRows)
{
    zoztest::TestServer server;
    const int afpOnly = server.addProfile("SET", "AFP", zoztest::rightsWith({5}));
    server.addUser({.login = "ana", .password = "Buena-Clave-1", .setProfile = afpOnly});
    RawClient ana(server.host(), server.port());
    ASSERT_EQ(ana.login("ana", "Buena-Clave-1").flag, "0");

    // The family is the one thing that varies. One statement, one user and one right give a
    // refusal for VERSIONES and a success for AF, so the decision rests on the content of the row.
    // Both rows use the id X1, and the count of 0 between them shows that the first attempt stored
    // nothing.
    const auto code = [](const std::string& family) {
        return Pairs{{"ID_COD", "X1"}, {"DESC_COD", "X"}, {"COD", family}, {"ITEM_COD", "1"},
                     {"VALOR", "SP99"}, {"MEMO_MELER", ""}, {"FECHA_CREADO", "15/03/2026 10:00:00"}};
    };
    EXPECT_EQ(codeOf(ana.insert("Q_InsCodigos", code("VERSIONES"))), "SIN_DERECHO");
    EXPECT_EQ(server.query("SELECT COUNT(*) FROM codigos WHERE ID_COD = 'X1'"), (Rows{{"0"}}));
    EXPECT_EQ(ana.insert("Q_InsCodigos", code("AF")).result(), "Exito");

    // A user administrator who is no administrator cannot touch an
    // administrator's password.
    const int users = server.addProfile("SET", "USUARIOS", zoztest::rightsWith({40}));
    server.addUser({.login = "beto", .password = "Buena-Clave-1", .setProfile = users});
    RawClient beto(server.host(), server.port());
    ASSERT_EQ(beto.login("beto", "Buena-Clave-1").flag, "0");
    // A transaction surrounds the attempts so that the one accepted reset, ana's, can be undone.
    // The two refusals inside it do not end it, since the third call still succeeds.
    ASSERT_EQ(beto.update("Q_Update_inicia").result(), "Exito");
    EXPECT_EQ(codeOf(beto.update("Q_UpdatePass", {{"ID_USUARIO", "1"}})), "SIN_DERECHO");
    // A password can be reached by a named update and by a method of its own. Both must refuse for
    // user 1.
    EXPECT_EQ(codeOf(beto.call("Actualiza_Password", R"({"_parameters":["9","1","Otra-Clave-99"]})")), "SIN_DERECHO");
    // ana was the first user added after the administrator, who is 1, so her id is 2.
    EXPECT_EQ(beto.update("Q_UpdatePass", {{"ID_USUARIO", "2"}}).result(), "Exito") << "ana is no administrator";
    EXPECT_EQ(beto.call("Rollback_Transaction").result(), "Exito");
    // The administrator still has a single password row: neither refused call added one.
    EXPECT_EQ(server.query("SELECT COUNT(*) FROM usuarios_clave WHERE ID_USUARIO = 1"), (Rows{{"1"}}));
}

TEST(ServerHardening, EnableUserBringsBackADisabledUser)
{
    zoztest::TestServer server;
    // Without this the right password would answer 6, must be changed, and the final "0" would not
    // be reached.
    server.setAdminPasswordFresh();
    RawClient anonymous(server.host(), server.port());
    // Three plain refusals, a warning on the fourth and the disabling on the fifth. From then on
    // even the right password gets a 3, as the next line checks.
    for (const char* flag : {"2", "2", "2", "4", "5"}) EXPECT_EQ(anonymous.login(server.adminLogin(), "mala").flag, flag);
    EXPECT_EQ(anonymous.login(server.adminLogin(), server.adminPassword()).flag, "3");

    // A separate process works on the database while the server has it open. The login after the
    // second run shows that the server sees the change without a restart.
    const CommandResult unknown = runServer({"--db", server.dbPath().string(), "--enable-user", "nadie"});
    EXPECT_EQ(unknown.exitCode, 1) << unknown.output;
    const CommandResult enabled = runServer({"--db", server.dbPath().string(), "--enable-user", server.adminLogin()});
    EXPECT_EQ(enabled.exitCode, 0) << enabled.output;
    EXPECT_EQ(anonymous.login(server.adminLogin(), server.adminPassword()).flag, "0");
    // A combination of options that is not accepted gives 2, while a run that fails gives 1. No
    // user "x" was added, so the 2 also shows that the options are judged before the user is
    // looked up.
    EXPECT_EQ(runServer({"--db", server.dbPath().string(), "--enable-user", "x", "--port", "1"}).exitCode, 2);
}

TEST(ServerHardening, TheDatabaseFilesAreTheOwnersOnly)
{
    zoztest::TestServer server;
    RawClient client = adminClient(server);
    // The write makes sure the -wal and -shm files exist. SQLite normally removes them when the
    // last connection closes, so they are examined while the server runs.
    ASSERT_EQ(client.insert("Q_Ins_Prueba", {{"ID", "1"}, {"NOMBRE", "Ana"}, {"MONTO", ""}}).result(), "Exito");
    for (const std::string suffix : {"", "-wal", "-shm"}) {
        struct stat info {};
        ASSERT_EQ(stat((server.dbPath().string() + suffix).c_str(), &info), 0) << suffix;
        // The mask drops the file type bits from st_mode and leaves the permissions: 0600 is read
        // and write for the owner and nothing for group or others.
        EXPECT_EQ(info.st_mode & 0777, 0600u) << suffix;
    }
}

TEST(ServerHardening, ASecondServerOnAPortInUseDoesNotStart)
{
    zoztest::TestServer server;
    const CommandResult second = runServer({"--db", server.dbPath().string(), "--port", std::to_string(server.port())});
    // The second process has to end by itself with a message that names the cause, and the first
    // must go on serving, which the query at the end checks.
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_NE(second.output.find("el puerto ya está en uso"), std::string::npos) << second.output;
    RawClient client(server.host(), server.port());
    EXPECT_EQ(client.query("Q_FechaSystem").status, 200);
}

TEST(ServerHardening, HttpsRoundTripWithTheClientTransport)
{
    TempDir dir;
    const std::string cert = dir.path() + "/cert.pem", key = dir.path() + "/key.pem";
    // Needs the openssl program on the machine. The address goes into subjectAltName because the
    // client connects by IP and the certificate has to name it. -nodes leaves the key without a
    // passphrase, so the server can start unattended.
    const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1"
                             " -addext subjectAltName=IP:127.0.0.1 -keyout '" + key + "' -out '" + cert
                             + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(make.c_str()), 0);
    zoztest::ServerOptions options;
    options.extraArgs = {"--tls-cert", cert, "--tls-key", key};
    zoztest::TestServer server(options);

    datasnap::ConnectionParams params;
    params.HostName = server.host();
    params.Port = std::to_string(server.port());
    params.Protocol = "https";
    // The certificate is self-signed, so it serves as its own authority.
    params.CaFile = cert;
    datasnap::Connection connection(params);
    ASSERT_NO_THROW(connection.Open());
    datasnap::ServerMethodCommand login(connection, "TServerMethods1.LoginUsuario");
    // Flag 6 is the answer to the administrator's seeded password, which must be changed. It still
    // counts as a login, so the connection has a session id afterwards.
    EXPECT_NE(login.executeString({server.adminLogin(), server.adminPassword()}).find("\"FlagRespuesta\":\"6\""),
              std::string::npos);
    EXPECT_FALSE(connection.sessionId().empty());

    params.CaFile.clear();  // the system's authorities do not know this certificate
    datasnap::Connection untrusted(params);
    try {
        // ADD_FAILURE is reached only if Open() does not throw. The text of the error is checked
        // as well, so that a failure for some other reason does not pass for a rejected
        // certificate.
        untrusted.Open();
        ADD_FAILURE() << "an unknown certificate was trusted";
    } catch (const datasnap::DataSnapError& e) {
        EXPECT_NE(std::string(e.what()).find("conexión segura"), std::string::npos) << e.what();
    }
    RawClient plain(server.host(), server.port());
    // A server that expects a TLS handshake has no HTTP answer for this call. Two seconds bound
    // the wait if the connection is left open.
    plain.http.set_read_timeout(2, 0);
    EXPECT_ANY_THROW(plain.call("GetID")) << "plain HTTP is not served";
}

}  // namespace
}  // namespace zozsrv::test
