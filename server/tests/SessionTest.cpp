/*
 * Runs a real server and talks to it over HTTP to check how calls, transactions and credentials
 * are tied to a session. Each test starts its own TestServer; adminClient logs a client in, and
 * the id kept in that client's session field goes along with its later calls. server.query and
 * server.exec reach the database outside of any session, so they show what was really committed. A
 * transaction statement sent in the wrong order is reported in the result, while an unknown
 * session gives status 500 and an error text.
 */
#include "RawCall.h"
#include "TestServer.h"

#include <gtest/gtest.h>

#include <regex>
#include <thread>

namespace zozsrv::test {
namespace {

using Rows = std::vector<std::vector<std::string>>;

class ServerSession : public testing::Test {
protected:
    // MONTO goes out empty instead of being left out, since a write that lacks one of its
    // statement's parameters is refused.
    Answer insert(RawClient& client, const std::string& id, const std::string& nombre)
    {
        return client.insert("Q_Ins_Prueba", {{"ID", id}, {"NOMBRE", nombre}, {"MONTO", ""}});
    }
    // Begin and commit travel as named update statements, while rollback is a method of its own,
    // Rollback_Transaction.
    Answer begin(RawClient& client) { return client.update("Q_Update_inicia"); }
    Answer commit(RawClient& client) { return client.update("Q_Update_Acepta"); }

    // The server must be declared before the client: members are built in order, and the client
    // logs in to the server while it is being built.
    zoztest::TestServer server;
    RawClient client = adminClient(server);
};

TEST_F(ServerSession, LoginOpensASessionThatLaterCallsKeep)
{
    const Answer first = client.call("GetID");
    EXPECT_TRUE(std::regex_match(first.pragma, std::regex("dssession=[0-9a-f]{32},dssessionexpires=1800000")))
        << first.pragma;
    EXPECT_EQ(first.result(), client.session);

    const std::string id = client.session;
    EXPECT_EQ(client.call("GetID").result(), id);
    // The first 42 characters are the 10 of "dssession=" and the 32 of the id, which leaves out
    // the expiry after them.
    EXPECT_EQ(client.call("Hora_Server").pragma.substr(0, 42), "dssession=" + id);

    const std::regex stamp(R"(\d\d/\d\d/\d{4} \d\d:\d\d:\d\d)");
    EXPECT_TRUE(std::regex_match(client.call("Hora_Server").result(), stamp));
    EXPECT_TRUE(std::regex_match(client.call("Tiempo_Expiracion").result(), stamp));
    // Each row is a JSON array stored as a string inside the outer object, hence the backslashes
    // before its quotes.
    EXPECT_TRUE(std::regex_match(client.query("Q_FechaSystem").result(),
                                 std::regex(R"(\{"Limit":"0","Limit_Fields":"1","0":"\[\\"\d\d/\d\d/\d{4} \d\d:\d\d:\d\d\\"\]"\})")));
    EXPECT_EQ(client.call("Timer_Timeout_Server").body, R"({"result":[false]})");

    // This client has not logged in, and must not be handed the id of a session that belongs to
    // another.
    RawClient other(server.host(), server.port());
    EXPECT_NE(other.call("GetID").result(), id);
}

TEST_F(ServerSession, UnknownSessionIsRefusedWithoutOpeningOne)
{
    // The id has the 32 hex digits of a real one, so its shape alone gives no reason to refuse it.
    client.session = "0123456789abcdef0123456789abcdef";
    for (const char* method : {"GetID", "Rollback_Transaction"}) {
        const Answer answer = client.call(method);
        EXPECT_EQ(answer.status, 500);
        EXPECT_EQ(answer.error().rfind("SESION_DESCONOCIDA ", 0), 0u) << answer.body;
        EXPECT_EQ(answer.pragma, "");
    }
    // A write usually reports its failure in the result with status 200; an unknown session is
    // answered with 500 even here.
    const Answer write = client.insert("Q_Ins_Prueba", {{"ID", "1"}, {"NOMBRE", "Ana"}, {"MONTO", ""}});
    EXPECT_EQ(write.status, 500);
    EXPECT_EQ(write.error().rfind("SESION_DESCONOCIDA ", 0), 0u) << write.body;
    EXPECT_TRUE(server.query("SELECT * FROM prueba").empty());
}

TEST_F(ServerSession, TransactionStatementsRefuseTheWrongOrder)
{
    EXPECT_EQ(commit(client).result().rfind("TRANSACCION ", 0), 0u);
    // Rollback succeeds with no transaction open, unlike commit, so a client can send it without
    // knowing the state.
    EXPECT_EQ(client.call("Rollback_Transaction").result(), "Exito");
    EXPECT_EQ(begin(client).result(), "Exito");
    // The second begin is refused but leaves the first transaction open, which the commit after it
    // proves.
    EXPECT_EQ(begin(client).result().rfind("TRANSACCION ", 0), 0u);
    EXPECT_EQ(commit(client).result(), "Exito");
    EXPECT_EQ(commit(client).result().rfind("TRANSACCION ", 0), 0u);
}

TEST_F(ServerSession, CommitKeepsAndRollbackUndoesOnlyThisSessionsWork)
{
    RawClient other = adminClient(server);
    ASSERT_EQ(begin(client).result(), "Exito");
    ASSERT_EQ(insert(client, "1", "Ana").result(), "Exito");
    // The session sees its own uncommitted row, so the maximum is 1; the other session still sees
    // an empty table, answered as 0.
    EXPECT_EQ(client.query("Q_Max_Prueba").result(), R"({"Limit":"0","Limit_Fields":"1","0":"[\"1\"]"})");
    EXPECT_EQ(other.query("Q_Max_Prueba").result(), R"({"Limit":"0","Limit_Fields":"1","0":"[\"0\"]"})");
    EXPECT_EQ(other.call("Rollback_Transaction").result(), "Exito");  // not other's transaction
    ASSERT_EQ(commit(client).result(), "Exito");

    // The second round shows that a rollback reaches back only to the last begin: Luis goes, while
    // Ana, already committed, stays.
    ASSERT_EQ(begin(client).result(), "Exito");
    ASSERT_EQ(insert(client, "2", "Luis").result(), "Exito");
    EXPECT_EQ(client.call("Rollback_Transaction").result(), "Exito");

    EXPECT_EQ(server.query("SELECT id, nombre FROM prueba"), (Rows{{"1", "Ana"}}));
}

TEST_F(ServerSession, ParallelSessionsEachSaveTheirOwnRows)
{
    constexpr int sessions = 8;
    // Ids are s * 100 + r, so session 3 writes 300 to 319. More than 100 rows each would make the
    // ranges overlap and the ids collide.
    constexpr int rowsEach = 20;
    std::vector<std::thread> threads;
    // The vector has its full size before the threads start and each thread writes only its own
    // element, so no lock is needed.
    std::vector<std::string> failures(sessions);
    for (int s = 0; s < sessions; ++s) {
        threads.emplace_back([&, s] {
            RawClient own = adminClient(server);
            const auto expect = [&](const Answer& answer) {
                // Only the first failure is kept, as later ones may just follow from it.
                if (answer.result() != "Exito" && failures[s].empty()) failures[s] = answer.body;
            };
            expect(begin(own));
            for (int r = 0; r < rowsEach; ++r) expect(insert(own, std::to_string(s * 100 + r), "fila"));
            expect(commit(own));
        });
    }
    // The failures may be read only after every thread has been joined.
    for (std::thread& thread : threads) thread.join();
    for (const std::string& failure : failures) EXPECT_EQ(failure, "");
    // Dividing the id by 100 gives back the session number: 160 rows in all, from 8 different
    // sessions.
    EXPECT_EQ(server.query("SELECT COUNT(*), COUNT(DISTINCT id / 100) FROM prueba"),
              (Rows{{std::to_string(sessions * rowsEach), std::to_string(sessions)}}));
}

TEST(ServerSessionIdle, IdleSessionIsRolledBackAndForgotten)
{
    zoztest::ServerOptions options;
    options.idleTimeoutSeconds = 1;
    zoztest::TestServer server(options);
    RawClient client = adminClient(server);
    // The open transaction with its insert is what makes the outside write below wait.
    ASSERT_EQ(client.update("Q_Update_inicia").result(), "Exito");
    ASSERT_EQ(client.insert("Q_Ins_Prueba", {{"ID", "1"}, {"NOMBRE", "Ana"}, {"MONTO", ""}}).result(), "Exito");

    // Waits (on the database lock) until the sweeper rolls the session back.
    server.exec("INSERT INTO prueba (id, nombre) VALUES (2, 'fuera')");

    const Answer late = client.update("Q_Update_Acepta");
    EXPECT_EQ(late.status, 500);
    EXPECT_EQ(late.error().rfind("SESION_DESCONOCIDA ", 0), 0u) << late.body;
    // Row 1 was undone with the expired session, so only the row written from outside remains.
    EXPECT_EQ(server.query("SELECT id FROM prueba"), (Rows{{"2"}}));
    EXPECT_NE(server.log().find("vencida por inactividad, transacción deshecha"), std::string::npos);
}

struct CredentialCase {
    std::string label;
    std::string user, password;  // empty user: no Authorization header
    int status;
};

// GoogleTest finds this by its name and uses it to show a case by its label.
void PrintTo(const CredentialCase& c, std::ostream* out) { *out << c.label; }

class ServerCredentials : public testing::TestWithParam<CredentialCase> {};

TEST_P(ServerCredentials, AreCheckedOnEveryCall)
{
    zoztest::ServerOptions options;
    options.authUser = "zoziz";
    // The colon matters because Basic credentials join user and password with one. The "wrong
    // password" case sends just the part before it, so a server that cut the password there would
    // wrongly accept it.
    options.authPassword = "cl4ve:segura";
    zoztest::TestServer server(options);
    RawClient client(server.host(), server.port());
    if (!GetParam().user.empty()) client.http.set_basic_auth(GetParam().user, GetParam().password);

    const Answer answer = client.call("GetID");
    EXPECT_EQ(answer.status, GetParam().status);
    if (GetParam().status == 401) {
        EXPECT_EQ(answer.wwwAuthenticate, "Basic realm=\"zoziz\"");
        EXPECT_EQ(answer.error().rfind("AUTENTICACION ", 0), 0u) << answer.body;
        EXPECT_EQ(answer.pragma, "");
    }
    // Searching for the first part of the password covers both the whole one and the shortened one
    // of the wrong case.
    EXPECT_EQ(server.log().find("cl4ve"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Cases, ServerCredentials,
                         testing::Values(CredentialCase{"none", "", "", 401},
                                         CredentialCase{"wrong password", "zoziz", "cl4ve", 401},
                                         CredentialCase{"wrong user", "admin", "cl4ve:segura", 401},
                                         CredentialCase{"right", "zoziz", "cl4ve:segura", 200}));

TEST_F(ServerSession, LogsEachCallWithoutValues)
{
    // The answers are ignored on purpose; the log they leave is what gets checked.
    insert(client, "5", "ValorSecreto-9137");
    client.query("Q_Inventada_xyz");
    const std::string log = server.log();
    EXPECT_TRUE(std::regex_search(log, std::regex("Insert_in Q_Ins_Prueba [0-9a-f]{8} ok \\d+us")));
    // The log puts a dash where the statement name would be, because an unknown name is text
    // chosen by the client.
    EXPECT_TRUE(std::regex_search(log, std::regex("querie_in - [0-9a-f]{8} SENTENCIA_DESCONOCIDA \\d+us")));
    EXPECT_EQ(log.find("ValorSecreto"), std::string::npos);
    EXPECT_EQ(log.find("Q_Inventada_xyz"), std::string::npos);
    EXPECT_EQ(log.find(client.session), std::string::npos) << "the whole session id is a credential";
}

TEST_F(ServerSession, TermRollsBackAndStopsCleanly)
{
    // This insert comes before the begin, so it is committed by itself and must outlive the stop;
    // the second one must not.
    ASSERT_EQ(insert(client, "1", "Ana").result(), "Exito");
    ASSERT_EQ(begin(client).result(), "Exito");
    ASSERT_EQ(insert(client, "2", "Luis").result(), "Exito");

    EXPECT_EQ(server.stop(), 0);
    EXPECT_NE(server.log().find("servidor detenido"), std::string::npos);
    // The database can still be read after the server has stopped, as this query does not pass
    // through it.
    EXPECT_EQ(server.query("SELECT id FROM prueba"), (Rows{{"1"}}));
}

TEST_F(ServerSession, KillLeavesNoHalfSave)
{
    ASSERT_EQ(insert(client, "1", "Ana").result(), "Exito");
    ASSERT_EQ(begin(client).result(), "Exito");
    ASSERT_EQ(insert(client, "2", "Luis").result(), "Exito");

    // A killed server gets no chance to roll back, so the unfinished transaction has to be
    // discarded by the database itself.
    server.kill();
    EXPECT_EQ(server.query("SELECT id FROM prueba"), (Rows{{"1"}}));
}

}  // namespace
}  // namespace zozsrv::test
