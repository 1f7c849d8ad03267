// What the server does while it is busy or its database fails: logins
// never wait for another session's save and what they count survives a
// crash, writes wait their turn for the write lock (in order) without timing
// out behind a long save, nobody can take the session table from an
// administrator, a transaction rolled back for its timeout is cleared as
// documented, and a failed write leaves nothing open.
#include "RawCall.h"
#include "TestServer.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace zozsrv::test {
namespace {

using Rows = std::vector<std::vector<std::string>>;

Pairs row(int id, const std::string& name) { return {{"ID", std::to_string(id)}, {"NOMBRE", name}, {"MONTO", ""}}; }

// What the database holds once the server has written what it has pending
// (a generous wait, not a measure).
Rows eventually(const zoztest::TestServer& server, const std::string& sql, const Rows& expected)
{
    Rows rows = server.query(sql);
    for (int i = 0; i < 200 && rows != expected; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        rows = server.query(sql);
    }
    return rows;
}

TEST(BusyServer, LoginsAnswerWhileAnotherSessionHoldsTheWriteLock)
{
    zoztest::TestServer server;
    RawClient holder = adminClient(server);
    server.addUser({.login = "ana", .password = "Buena-Clave-1", .failedAttempts = 2});
    server.addUser({.login = "beto", .password = "Buena-Clave-1"});
    server.addUser({.login = "carla", .password = "Buena-Clave-1"});
    ASSERT_EQ(holder.update("Q_Update_inicia").result(), "Exito");
    ASSERT_EQ(holder.insert("Q_Ins_Prueba", row(1, "Ana")).result(), "Exito");

    RawClient anonymous(server.host(), server.port());
    EXPECT_EQ(anonymous.login("carla", "Buena-Clave-1").flag, "0") << "a right password with no failures";
    anonymous.session.clear();
    EXPECT_EQ(anonymous.login("ana", "Buena-Clave-1").flag, "0") << "a right password clears two failures";
    anonymous.session.clear();
    for (const char* flag : {"2", "2", "2", "4", "5"}) EXPECT_EQ(anonymous.login("beto", "mala").flag, flag);
    EXPECT_EQ(anonymous.login("beto", "Buena-Clave-1").flag, "3") << "the fifth failure disabled beto";

    // The password methods check without waiting too.
    RawClient carla(server.host(), server.port());
    ASSERT_EQ(carla.login("carla", "Buena-Clave-1").flag, "0");
    EXPECT_EQ(carla.call("Valida_Password_SM", R"({"_parameters":["Buena-Clave-1"]})").result(), "PW_True");

    const std::string counts = "SELECT LOGIN, INTENTOS, HABILITADO FROM usuarios"
                               " WHERE LOGIN IN ('ana', 'beto', 'carla') ORDER BY LOGIN";
    EXPECT_EQ(server.query(counts), (Rows{{"ana", "2", "S"}, {"beto", "0", "S"}, {"carla", "0", "S"}}))
        << "nothing is written while the other session holds the lock";
    ASSERT_EQ(holder.update("Q_Update_Acepta").result(), "Exito");
    const Rows after{{"ana", "0", "S"}, {"beto", "5", "N"}, {"carla", "0", "S"}};
    EXPECT_EQ(eventually(server, counts, after), after) << "then everything lands, in order";
    EXPECT_EQ(server.query("SELECT id FROM prueba"), (Rows{{"1"}}));
}

TEST(BusyServer, WritesWaitTheirTurnBehindALongSave)
{
    zoztest::TestServer server;
    RawClient holder = adminClient(server);
    RawClient checker = adminClient(server);
    // More writers than the server has workers, each with its own user and
    // save, while the lock is held longer than SQLite's own wait.
    constexpr int writers = 40;
    std::vector<std::unique_ptr<RawClient>> clients;
    for (int w = 0; w < writers; ++w) {
        const std::string login = "escritor" + std::to_string(w);
        server.addUser({.login = login, .password = "Buena-Clave-1", .setProfile = 1});
        clients.push_back(std::make_unique<RawClient>(server.host(), server.port()));
        ASSERT_EQ(clients.back()->login(login, "Buena-Clave-1").flag, "0");
        clients.back()->http.set_read_timeout(60, 0);
    }
    ASSERT_EQ(holder.update("Q_Update_inicia").result(), "Exito");

    std::vector<std::string> answers(writers);
    std::vector<std::thread> threads;
    for (int w = 0; w < writers; ++w) {
        threads.emplace_back([&, w] {
            RawClient& own = *clients[w];
            std::string answer = own.update("Q_Update_inicia").result();
            if (answer == "Exito") answer = own.insert("Q_Ins_Prueba", row(100 + w, "turno")).result();
            if (answer == "Exito") answer = own.update("Q_Update_Acepta").result();
            answers[w] = answer;
        });
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(6000));
    EXPECT_EQ(checker.call("Valida_Password_SM", "{\"_parameters\":[\"" + server.adminPassword() + "\"]}").result(),
              "PW_True");
    ASSERT_EQ(holder.insert("Q_Ins_Prueba", row(1, "larga")).result(), "Exito");
    ASSERT_EQ(holder.update("Q_Update_Acepta").result(), "Exito");
    for (std::thread& thread : threads) thread.join();
    for (int w = 0; w < writers; ++w) EXPECT_EQ(answers[w], "Exito") << "writer " << w;
    EXPECT_EQ(server.query("SELECT COUNT(*) FROM prueba"), (Rows{{std::to_string(writers + 1)}}));
}

TEST(BusyServer, AnsweredAttemptsSurviveAKill)
{
    zoztest::TestServer server;
    RawClient holder = adminClient(server);
    server.addUser({.login = "ana", .password = "Buena-Clave-1"});
    server.addUser({.login = "beto", .password = "Buena-Clave-1", .failedAttempts = 1});
    server.addUser({.login = "carla", .password = "Buena-Clave-1", .failedAttempts = 3});
    server.addUser({.login = "dora", .password = "Buena-Clave-1"});
    // The attempts wait behind an open save for the write lock.
    ASSERT_EQ(holder.update("Q_Update_inicia").result(), "Exito");
    ASSERT_EQ(holder.insert("Q_Ins_Prueba", row(1, "perdida")).result(), "Exito");

    RawClient anonymous(server.host(), server.port());
    for (const char* login : {"ana", "dora"})
        for (const char* flag : {"2", "2", "2", "4", "5"}) EXPECT_EQ(anonymous.login(login, "mala").flag, flag) << login;
    EXPECT_EQ(anonymous.login("beto", "mala").flag, "2");
    EXPECT_EQ(anonymous.login("carla", "Buena-Clave-1").flag, "0");
    const std::string counts = "SELECT LOGIN, INTENTOS, HABILITADO FROM usuarios"
                               " WHERE LOGIN IN ('ana', 'beto', 'carla', 'dora') ORDER BY LOGIN";
    ASSERT_EQ(server.query(counts), (Rows{{"ana", "0", "S"}, {"beto", "1", "S"}, {"carla", "3", "S"}, {"dora", "0", "S"}}))
        << "nothing is merged while the save is open";

    server.kill();
    // The operator enables ana before the server runs again: her recorded
    // failures do not disable her once more.
    const CommandResult enabled = runServer({"--db", server.dbPath().string(), "--enable-user", "ana"});
    EXPECT_EQ(enabled.exitCode, 0) << enabled.output;
    server.restart();
    EXPECT_EQ(server.query(counts),
              (Rows{{"ana", "0", "S"}, {"beto", "2", "S"}, {"carla", "0", "S"}, {"dora", "5", "N"}}));
    EXPECT_TRUE(server.query("SELECT id FROM prueba").empty()) << "the open save is gone";
    RawClient after(server.host(), server.port());
    EXPECT_EQ(after.login("dora", "Buena-Clave-1").flag, "3");
    after.session.clear();
    EXPECT_EQ(after.login("ana", "Buena-Clave-1").flag, "0");
}

TEST(BusyServer, ABeginWhoseCallerLeftDoesNotTakeTheLock)
{
    zoztest::TestServer server;
    RawClient holder = adminClient(server);
    RawClient leaver = adminClient(server);
    RawClient next = adminClient(server);
    ASSERT_EQ(holder.update("Q_Update_inicia").result(), "Exito");
    // The leaver's begin waits for the lock; its caller gives up and closes
    // the connection.
    leaver.http.set_read_timeout(0, 300'000);
    EXPECT_ANY_THROW(leaver.update("Q_Update_inicia"));
    leaver.http.set_read_timeout(60, 0);
    ASSERT_EQ(holder.update("Q_Update_Acepta").result(), "Exito");

    EXPECT_EQ(next.update("Q_Update_inicia").result(), "Exito") << "the lock is not held for the caller that left";
    EXPECT_EQ(next.insert("Q_Ins_Prueba", row(1, "siguiente")).result(), "Exito");
    EXPECT_EQ(next.update("Q_Update_Acepta").result(), "Exito");
    EXPECT_EQ(codeOf(leaver.update("Q_Update_Acepta")), "TRANSACCION") << "its begin never ran";
    EXPECT_EQ(server.query("SELECT id FROM prueba"), (Rows{{"1"}}));
}

// A session that sends a second write while its first waits for the write
// lock: they run in the order they came, the second never first.
TEST(BusyServer, ASessionsQueuedWritesKeepTheirOrder)
{
    zoztest::TestServer server;
    RawClient holder = adminClient(server);
    RawClient first = adminClient(server);
    RawClient second(server.host(), server.port());
    second.session = first.session;
    ASSERT_EQ(holder.update("Q_Update_inicia").result(), "Exito");
    for (RawClient* client : {&first, &second}) client->http.set_read_timeout(60, 0);

    std::string firstAnswer, secondAnswer;
    std::thread insert([&] { firstAnswer = first.insert("Q_Ins_Prueba", row(1, "uno")).result(); });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the insert waits its turn
    std::thread rename([&] {
        secondAnswer = second.update("Q_Update_Prueba", {{"ID", "1"}, {"NOMBRE", "dos"}}).result();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // and the rename behind it
    ASSERT_EQ(holder.update("Q_Update_Acepta").result(), "Exito");
    insert.join();
    rename.join();
    EXPECT_EQ(firstAnswer, "Exito");
    EXPECT_EQ(secondAnswer, "Exito");
    EXPECT_EQ(server.query("SELECT id, nombre FROM prueba"), (Rows{{"1", "dos"}})) << "the rename came second";
}

TEST(BusyServer, OneLoginNameCannotTakeTheSessionTable)
{
    zoztest::TestServer server;
    server.setAdminPasswordFresh();
    server.addUser({.login = "ana", .password = "Buena-Clave-1"});
    server.addUser({.login = "beto", .password = "Buena-Clave-1"});

    RawClient ana(server.host(), server.port());
    std::vector<std::string> sessions;
    for (int i = 0; i < 1000; ++i) {
        ana.session.clear();
        ASSERT_EQ(ana.login("ana", "Buena-Clave-1").flag, "0") << "login " << i;
        sessions.push_back(ana.session);
    }

    const auto logIn = [&](const std::string& login, const std::string& password, std::string& flag) {
        try {
            RawClient client(server.host(), server.port());
            flag = client.login(login, password).flag;
        } catch (const std::exception& e) {
            flag = e.what();
        }
    };
    std::string adminFlag, betoFlag;
    std::thread admin([&] { logIn(server.adminLogin(), server.adminPassword(), adminFlag); });
    std::thread beto([&] { logIn("beto", "Buena-Clave-1", betoFlag); });
    admin.join();
    beto.join();
    EXPECT_EQ(adminFlag, "0");
    EXPECT_EQ(betoFlag, "0");

    // Ana keeps her last eight sessions; the older ones are forgotten.
    RawClient probe(server.host(), server.port());
    for (size_t i = sessions.size() - 8; i < sessions.size(); ++i) {
        probe.session = sessions[i];
        EXPECT_EQ(probe.call("GetID").result(), sessions[i]);
    }
    probe.session = sessions[sessions.size() - 9];
    EXPECT_EQ(codeOf(probe.call("GetID")), "SESION_DESCONOCIDA");
}

TEST(BusyServer, ManyUsersCannotLockTheAdministratorOut)
{
    zoztest::TestServer server;
    server.setAdminPasswordFresh();
    constexpr int users = 130, perUser = 8;
    for (int u = 0; u < users; ++u) server.addUser({.login = "u" + std::to_string(u), .password = "Buena-Clave-1"});
    server.addUser({.login = "tarde", .password = "Buena-Clave-1"});
    RawClient client(server.host(), server.port());
    std::vector<std::string> first;
    int refused = 0;
    for (int u = 0; u < users; ++u) {
        for (int s = 0; s < perUser; ++s) {
            client.session.clear();
            const Answer answer = client.call("LoginUsuario", "{\"_parameters\":[\"u" + std::to_string(u)
                                                                  + "\",\"Buena-Clave-1\"]}");
            if (codeOf(answer) == "SESIONES") ++refused;
            else if (u == 0 && s == 0) first.push_back(client.session);
        }
    }
    EXPECT_EQ(refused, users * perUser - 1000) << "the table holds 1,000 sessions";

    RawClient admin(server.host(), server.port());
    EXPECT_EQ(admin.login(server.adminLogin(), server.adminPassword()).flag, "0");
    EXPECT_EQ(admin.query("Q_Prueba_Lista").status, 200);
    RawClient probe(server.host(), server.port());
    probe.session = first.at(0);
    EXPECT_EQ(codeOf(probe.call("GetID")), "SESION_DESCONOCIDA") << "the session used least recently went";

    RawClient late(server.host(), server.port());
    EXPECT_EQ(codeOf(late.call("LoginUsuario", R"({"_parameters":["tarde","Buena-Clave-1"]})")), "SESIONES")
        << "the room is kept for administrators only";
}

class ExpiredTransaction : public testing::TestWithParam<std::string> {};

// After the transaction timeout, a rollback or a new login in the session
// clears the refusal: writes outside a transaction go through again.
TEST_P(ExpiredTransaction, IsClearedBy)
{
    zoztest::ServerOptions options;
    options.extraArgs = {"--transaction-timeout", "1"};
    zoztest::TestServer server(options);
    RawClient client = adminClient(server);
    ASSERT_EQ(client.update("Q_Update_inicia").result(), "Exito");
    ASSERT_EQ(client.insert("Q_Ins_Prueba", row(1, "perdida")).result(), "Exito");
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    ASSERT_EQ(codeOf(client.insert("Q_Ins_Prueba", row(2, "tarde"))), "TRANSACCION_VENCIDA");

    if (GetParam() == "Rollback_Transaction")
        EXPECT_EQ(client.call("Rollback_Transaction").result(), "Exito");
    else
        EXPECT_EQ(client.login(server.adminLogin(), server.adminPassword()).flag, "0");
    EXPECT_EQ(client.insert("Q_Ins_Prueba", row(3, "nueva")).result(), "Exito");
    EXPECT_EQ(server.query("SELECT id FROM prueba"), (Rows{{"3"}}));
}

INSTANTIATE_TEST_SUITE_P(Cases, ExpiredTransaction, testing::Values("Rollback_Transaction", "LoginUsuario"));

class UnwritableDatabase : public testing::TestWithParam<std::string> {};

// The file cannot be written, or its folder cannot take the files written
// beside it: the same clear refusal at start.
TEST_P(UnwritableDatabase, IsRefusedAtStart)
{
    TempDir dir;
    const std::string db = dir.path() + "/solo-lectura.db";
    const CommandResult made = runServer({"--init-db", db, "--admin", "admin", "--pwhash-cost", "min"});
    ASSERT_EQ(made.exitCode, 0) << made.output;
    using std::filesystem::perms;
    const perms readable = perms::owner_read | perms::group_read | perms::others_read;
    const perms all = readable | perms::owner_write | perms::group_write | perms::others_write;
    const perms enterable = perms::owner_exec | perms::group_exec | perms::others_exec;
    if (GetParam() == "file") {
        std::filesystem::permissions(dir.path(), perms::all);
        std::filesystem::permissions(db, readable);
    } else {
        std::filesystem::permissions(dir.path(), readable | enterable);
        std::filesystem::permissions(db, all);
    }
    // The superuser writes any file: the server then runs as nobody.
    std::vector<std::string> as;
    if (geteuid() == 0) as = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    const CommandResult started = runServer({"--db", db, "--port", "0"}, as, 20);
    std::filesystem::permissions(dir.path(), perms::all);
    EXPECT_EQ(started.exitCode, 1) << started.output;
    EXPECT_NE(started.output.find("la base de datos " + db + " no se puede escribir"), std::string::npos)
        << started.output;
}

INSTANTIATE_TEST_SUITE_P(Cases, UnwritableDatabase, testing::Values("file", "folder"));

// A write the database refuses leaves nothing open: its own transaction is
// rolled back and the write lock goes back, even when the last step (the
// release of its savepoint) is what failed; a client transaction the
// database rolled back itself commits nothing of its later steps.
// A child row whose parent is checked only when the change ends (so the
// savepoint's release is what fails), a write that grows the file by far,
// and a way to make the session's database full at its present size.
constexpr const char* failingSchema = R"(
CREATE TABLE padre_diferido (id INTEGER PRIMARY KEY);
CREATE TABLE hijo_diferido (
    id    INTEGER PRIMARY KEY,
    padre INTEGER REFERENCES padre_diferido (id) DEFERRABLE INITIALLY DEFERRED
);
)";

constexpr const char* failingStatements = R"(
-- name: Q_Ins_Hijo_Huerfano
-- kind: write
-- access: restricted
-- rights: none
INSERT INTO hijo_diferido (id, padre) VALUES (:ID, 999);
INSERT INTO prueba (id, nombre) VALUES (:ID, 'hijo');

-- name: Q_Ins_Prueba_Grande
-- kind: write
-- access: restricted
-- rights: none
INSERT INTO prueba (id, nombre) VALUES (:ID, 'grande');
INSERT INTO prueba (id, nombre) VALUES (:ID + 1, printf('%.*c', 400000, 'x'));

-- name: Q_Disco_Lleno
-- kind: write
-- access: restricted
-- rights: none
PRAGMA max_page_count = 1;
)";

struct Failure {
    std::string label;
    std::string statement;  // the write that fails
    bool fullDisk;          // the session's database can grow no more
    bool inTransaction;     // inside the client's own transaction
};

void PrintTo(const Failure& c, std::ostream* out) { *out << c.label; }

class FailedWrite : public testing::TestWithParam<Failure> {
protected:
    FailedWrite() : server(options()) {}

    zoztest::ServerOptions options()
    {
        std::filesystem::create_directories(dir.path() + "/schema");
        std::filesystem::create_directories(dir.path() + "/statements");
        dir.write("schema/990_fallas.sql", failingSchema);
        dir.write("statements/990_fallas.sql", failingStatements);
        zoztest::ServerOptions options;
        options.schemaDirs = {dir.path() + "/schema"};
        options.statementDirs = {dir.path() + "/statements"};
        return options;
    }

    TempDir dir;
    zoztest::TestServer server;
};

TEST_P(FailedWrite, LeavesNothingOpenAndTheNextWritesGoOn)
{
    const Failure& failure = GetParam();
    RawClient client = adminClient(server);
    RawClient other = adminClient(server);
    if (failure.fullDisk) {
        ASSERT_EQ(client.update("Q_Disco_Lleno").result(), "Exito");
    }
    if (failure.inTransaction) {
        ASSERT_EQ(client.update("Q_Update_inicia").result(), "Exito");
        ASSERT_EQ(client.insert("Q_Ins_Prueba", row(1, "antes")).result(), "Exito");
    }

    const Answer failed = client.insert(failure.statement, row(10, "falla"));
    EXPECT_EQ(codeOf(failed), "SQL") << failed.body;

    // The next write of the session commits, or (when the database rolled
    // back the client's transaction) is refused: nothing answers "Exito"
    // that is not stored.
    const std::string next = client.insert("Q_Ins_Prueba", row(2, "despues")).result();
    if (failure.inTransaction) {
        EXPECT_EQ(next.substr(0, next.find(' ')), "SQL") << next;
        EXPECT_NE(client.update("Q_Update_Acepta").result(), "Exito");
        EXPECT_EQ(client.call("Rollback_Transaction").result(), "Exito");
        EXPECT_TRUE(server.query("SELECT id FROM prueba").empty()) << "nothing of the lost save stays";
        EXPECT_EQ(client.insert("Q_Ins_Prueba", row(2, "despues")).result(), "Exito") << "after the rollback";
    } else {
        EXPECT_EQ(next, "Exito");
    }
    EXPECT_EQ(server.query("SELECT id FROM prueba"), (Rows{{"2"}})) << "the session's write is committed";

    EXPECT_EQ(other.insert("Q_Ins_Prueba", row(3, "otra")).result(), "Exito") << "the write lock is free";
    EXPECT_EQ(other.update("Q_Update_inicia").result(), "Exito");
    EXPECT_EQ(other.update("Q_Update_Acepta").result(), "Exito");
    EXPECT_EQ(server.query("SELECT id FROM prueba ORDER BY id"), (Rows{{"2"}, {"3"}}));
    EXPECT_TRUE(server.query("SELECT id FROM hijo_diferido").empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailedWrite,
    testing::Values(Failure{"its savepoint's release fails", "Q_Ins_Hijo_Huerfano", false, false},
                    Failure{"the disk is full", "Q_Ins_Prueba_Grande", true, false},
                    Failure{"the disk is full inside the client's transaction", "Q_Ins_Prueba_Grande", true, true}),
    [](const testing::TestParamInfo<Failure>& info) {
        std::string name;
        for (const char c : info.param.label) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

}  // namespace
}  // namespace zozsrv::test
