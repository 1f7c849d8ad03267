// No caller holds up another: a session's own flood stays in its own line,
// users who logged in before from their address get in under floods from
// many addresses or from their own, a logged-in client keeps its connection,
// refusals say whose load it is, and a login's body is small.
#include "Passwords.h"
#include "RawCall.h"
#include "TestServer.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace zozsrv::test {
namespace {

using Clock = std::chrono::steady_clock;

// A user whose password takes a real (interactive) hash to check.
int addSlowUser(const zoztest::TestServer& server, const std::string& login, const std::string& password)
{
    const int id = server.addUser({.login = login, .password = "x"});
    server.exec("UPDATE usuarios_clave SET CLAVE_HASH = '" + hashPassword(password, HashCost::Interactive)
                + "' WHERE ID_USUARIO = " + std::to_string(id));
    return id;
}

// `count` users "<prefix><n>" whose password takes a real hash to check.
void addSlowUsers(const zoztest::TestServer& server, const std::string& prefix, int count, const std::string& password)
{
    for (int n = 0; n < count; ++n) server.addUser({.login = prefix + std::to_string(n), .password = "x"});
    setSlowPasswords(server, prefix + "%", password);
}

// `count` connections, the i-th from `from(i)`, each sending `request(i)`.
std::vector<int> flood(int port, int count, const std::function<std::string(int)>& from,
                       const std::function<std::string(int)>& request)
{
    return sendFrom(port, count, from, request);
}

// `count` connections, the i-th from `from(i)`, each sending `request`.
std::vector<int> flood(int port, int count, const std::function<std::string(int)>& from, const std::string& request)
{
    return sendFrom(port, count, from, [&request](int) { return request; });
}

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

TEST(ServerFairness, ASessionsOwnFloodWaitsInItsLineAndOthersGoOn)
{
    zoztest::TestServer server;
    addSlowUser(server, "consulta", "Clave-Lenta-1");
    RawClient own(server.host(), server.port());
    ASSERT_EQ(own.login("consulta", "Clave-Lenta-1").flag, "0");
    RawClient other = adminClient(server);

    // 100 logins at once inside the one session, each a slow hash.
    constexpr int calls = 100;
    const std::vector<int> fds = flood(
        server.port(), calls, [](int) { return "127.0.0.1"; },
        rawRequest("LoginUsuario", loginBody("consulta", "Clave-Lenta-1"), own.session));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    const auto start = Clock::now();
    EXPECT_EQ(other.insert("Q_Ins_Prueba", {{"ID", "1"}, {"NOMBRE", "otra"}, {"MONTO", ""}}).result(), "Exito");
    EXPECT_LT(secondsSince(start), 2.0) << "another session's write does not wait for the flood's logins";

    int entered = 0, refused = 0;
    for (const int fd : fds) {
        const std::string answer = readReply(fd, 60);
        if (answer.find(R"(\"FlagRespuesta\":\"0\")") != std::string::npos) ++entered;
        else if (answer.find("\"error\":\"OCUPADO Esta sesión") != std::string::npos) ++refused;
        else ADD_FAILURE() << answer;
    }
    closeAll(fds);
    EXPECT_LE(entered, 5) << "one running and a few waiting";
    EXPECT_EQ(entered + refused, calls);
    EXPECT_EQ(own.query("Q_Prueba_Lista").status, 200) << "the session goes on";
}

TEST(ServerFairness, AReturningUserGoesFirstUnderAFloodFromManyAddresses)
{
    zoztest::TestServer server;
    addSlowUsers(server, "lento", 150, "Clave-Lenta-1");
    server.addUser({.login = "ana", .password = "Buena-Clave-1"});
    RawClient before(server.host(), server.port());
    ASSERT_EQ(before.login("ana", "Buena-Clave-1").flag, "0") << "ana has logged in from 127.0.0.1";

    // One slow login from each of 150 other addresses, each of a name of its own.
    const std::vector<int> fds = flood(
        server.port(), 150, [](int i) { return "127.0.0." + std::to_string(10 + i); },
        [](int i) { return rawRequest("LoginUsuario", loginBody("lento" + std::to_string(i), "Clave-Lenta-1")); });
    ASSERT_EQ(fds.size(), 150u);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));

    RawClient again(server.host(), server.port());
    EXPECT_EQ(again.login("ana", "Buena-Clave-1").flag, "0");
    int waiting = 0;
    for (const int fd : fds) waiting += answered(fd) ? 0 : 1;
    EXPECT_GE(waiting, 75) << "ana's login did not wait for a turn of every flooding address";
    closeAll(fds);
}

// The flood comes from the address of an office whose users logged in
// before; one of them is logged in and keeps working on his connection.
TEST(ServerFairness, AnOfficeKeepsWorkingUnderAFloodFromItsOwnAddress)
{
    zoztest::TestServer server;
    server.setAdminPasswordFresh();
    addSlowUser(server, "lento", "Clave-Lenta-1");
    server.addUser({.login = "ana", .password = "Buena-Clave-1"});
    RawClient before(server.host(), server.port());
    ASSERT_EQ(before.login("ana", "Buena-Clave-1").flag, "0");

    const int kept = openFrom("127.0.0.1", server.port());
    ASSERT_GE(kept, 0);
    ASSERT_TRUE(sendAll(kept, rawRequest("LoginUsuario", loginBody(server.adminLogin(), server.adminPassword()))));
    const std::string in = readReply(kept, 20);
    const size_t at = in.find("dssession=");
    ASSERT_NE(at, std::string::npos) << in;
    const std::string session = in.substr(at + 10, 32);

    const std::vector<int> fds = flood(
        server.port(), 250, [](int) { return "127.0.0.1"; }, rawRequest("LoginUsuario", loginBody("lento", "Clave-Lenta-1")));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    std::string flag;
    try {
        RawClient again(server.host(), server.port());
        flag = again.login("ana", "Buena-Clave-1").flag;
    } catch (const std::exception& e) {
        flag = e.what();
    }
    EXPECT_EQ(flag, "0") << "a user who logged in from the office before gets in";
    for (int call = 0; call < 3; ++call) {
        ASSERT_TRUE(sendAll(kept, rawRequest("GetID", "{\"_parameters\":[]}", session)));
        const std::string answer = readReply(kept, 20);
        EXPECT_EQ(answer.substr(0, 15), "HTTP/1.1 200 OK") << "the logged-in client's connection stays: " << answer;
    }
    close(kept);
    closeAll(fds);
}

// The login queue (512) is full of the logins of 70 names (8 places each)
// from ten addresses (within their shares of 64).
TEST(ServerFairness, ARefusalSaysWhoseLoadItIs)
{
    zoztest::TestServer server;
    addSlowUsers(server, "lento", 70, "Clave-Lenta-1");
    addSlowUsers(server, "fresco", 1, "Clave-Fresca-1");
    const auto from = [](int i) { return "127.0.0." + std::to_string(20 + i % 10); };
    const auto login = [](int i) {
        return rawRequest("LoginUsuario", loginBody("lento" + std::to_string(i % 70), "Clave-Lenta-1"));
    };
    const std::vector<int> fds = flood(server.port(), 560, from, login);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // The places the first checks freed meanwhile are taken again at once,
    // so that the queue is still full when the newcomer comes.
    const std::vector<int> more = flood(server.port(), 60, from, login);

    // A caller from an address with nothing queued takes the place of the
    // newest call of the most crowded address, and waits for its name's turn
    // (a user in good standing: a name nobody has would wait behind them all).
    const int fresh = openFrom("127.0.0.99", server.port());
    ASSERT_TRUE(sendAll(fresh, rawRequest("LoginUsuario", loginBody("fresco0", "Clave-Fresca-1"))));
    const std::string answer = readReply(fresh, 100);
    close(fresh);
    EXPECT_NE(answer.find(R"(\"FlagRespuesta\":\"0\")"), std::string::npos) << answer;

    // The refusals came at once; the logins that entered meanwhile too.
    int byServer = 0;
    for (const std::vector<int>* group : {&fds, &more})
        for (const int fd : *group) {
            if (!answered(fd)) continue;
            const std::string reply = readReply(fd, 20);
            EXPECT_EQ(reply.find("su dirección"), std::string::npos) << "every address stayed within its share";
            const bool byName = reply.find("OCUPADO Hay demasiados ingresos en curso con ese nombre") != std::string::npos;
            if (reply.find("OCUPADO El servidor tiene demasiados ingresos en curso") != std::string::npos) {
                ++byServer;
            } else if (!byName) {
                EXPECT_NE(reply.find(R"(\"FlagRespuesta\":\"0\")"), std::string::npos) << reply;
            }
        }
    EXPECT_GE(byServer, 1) << "the calls the full queue refused were told the server's load";
    closeAll(fds);
    closeAll(more);
}

TEST(ServerFairness, ANamesCallsOverItsPlacesAreToldSoAndOthersGoOn)
{
    zoztest::TestServer server;
    addSlowUser(server, "lento", "Clave-Lenta-1");
    server.addUser({.login = "ana", .password = "Buena-Clave-1"});
    // 24 logins of one name at once, from one address: eight places.
    const std::vector<int> fds = flood(server.port(), 24, [](int) { return "127.0.0.30"; },
                                       rawRequest("LoginUsuario", loginBody("lento", "Clave-Lenta-1")));
    RawClient other(server.host(), server.port());
    EXPECT_EQ(other.login("ana", "Buena-Clave-1").flag, "0") << "another name from another address gets in";

    int entered = 0, byName = 0;
    for (const int fd : fds) {
        const std::string reply = readReply(fd, 100);
        if (reply.find(R"(\"FlagRespuesta\":\"0\")") != std::string::npos) ++entered;
        else if (reply.find("OCUPADO Hay demasiados ingresos en curso con ese nombre de usuario") != std::string::npos)
            ++byName;
        else ADD_FAILURE() << reply;
    }
    closeAll(fds);
    EXPECT_GE(entered, 1);
    EXPECT_GE(byName, 1);
    EXPECT_EQ(entered + byName, 24);
}

// Logins that carry a session nobody has are answered before they take a
// place of the name they carry: the name's own user gets in from an address
// he never used, while the login workers are busy with a hashed backlog.
TEST(ServerFairness, AMadeUpSessionCarryingANameTakesNoneOfItsPlaces)
{
    zoztest::TestServer server;
    addSlowUsers(server, "lento", 24, "Clave-Lenta-1");
    server.addUser({.login = "ana", .password = "Buena-Clave-1"});
    const std::vector<int> backlog = flood(
        server.port(), 24, [](int) { return "127.0.0.40"; },
        [](int i) { return rawRequest("LoginUsuario", loginBody("lento" + std::to_string(i), "Clave-Lenta-1")); });
    // From as many addresses as the name has places, and more.
    const std::vector<int> madeUp = flood(
        server.port(), 16, [](int i) { return "127.0.0." + std::to_string(50 + i); },
        [](int i) {
            return rawRequest("LoginUsuario", loginBody("ana", "mala"), std::string(30, 'f') + std::to_string(10 + i));
        });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));

    std::string flag;
    try {
        flag = RawClient(server.host(), server.port()).login("ana", "Buena-Clave-1").flag;
    } catch (const std::exception& e) {
        flag = e.what();
    }
    EXPECT_EQ(flag, "0") << "ana gets in from an address she never used";
    for (const int fd : madeUp) {
        const std::string answer = readReply(fd, 20);
        EXPECT_NE(answer.find("\"error\":\"SESION_DESCONOCIDA"), std::string::npos) << answer;
    }
    closeAll(madeUp);
    closeAll(backlog);
}

// 64 sessions (8 users, 8 sessions each) check their right passwords at
// once, each a real hash: the checks wait in their own line, so another
// session's write and another user's login answer while most of them wait,
// and that user's own check waits for a turn of each account, not of each
// session.
TEST(ServerFairness, SessionsPasswordChecksLeaveLoginsASlotOthersTheirWorkersAndAccountsTheirTurns)
{
    zoztest::TestServer server;
    RawClient other = adminClient(server);
    addSlowUser(server, "ana", "Buena-Clave-1");
    std::vector<std::string> sessions;
    for (int u = 0; u < 8; ++u) {
        const std::string login = "s" + std::to_string(u);
        server.addUser({.login = login, .password = "Clave-Sesion-1"});
        for (int n = 0; n < 8; ++n) {
            RawClient client(server.host(), server.port());
            ASSERT_EQ(client.login(login, "Clave-Sesion-1").flag, "0");
            sessions.push_back(client.session);
        }
    }
    server.exec("UPDATE usuarios_clave SET CLAVE_HASH = '" + hashPassword("Clave-Sesion-1", HashCost::Interactive)
                + "' WHERE ID_USUARIO IN (SELECT ID_USUARIO FROM usuarios WHERE LOGIN LIKE 's%')");

    std::vector<int> fds;
    for (const std::string& session : sessions) {
        const int fd = openFrom("127.0.0.1", server.port());
        ASSERT_GE(fd, 0);
        sendAll(fd, rawRequest("Valida_Password_SM", R"({"_parameters":["Clave-Sesion-1"]})", session));
        fds.push_back(fd);
    }
    const auto waiting = [&] {
        int count = 0;
        for (const int fd : fds) count += answered(fd) ? 0 : 1;
        return count;
    };

    EXPECT_EQ(other.insert("Q_Ins_Prueba", {{"ID", "1"}, {"NOMBRE", "otra"}, {"MONTO", ""}}).result(), "Exito");
    EXPECT_GE(waiting(), 48) << "the write did not wait for the checks";
    RawClient newcomer(server.host(), server.port());
    EXPECT_EQ(newcomer.login("ana", "Buena-Clave-1").flag, "0");
    EXPECT_GE(waiting(), 40) << "the login did not wait for the checks";
    EXPECT_EQ(newcomer.call("Valida_Password_SM", R"({"_parameters":["Buena-Clave-1"]})").result(), "PW_True");
    EXPECT_GE(waiting(), 24) << "ana's check waited for a few accounts' checks, not for every session's";

    for (const int fd : fds) {
        if (!answered(fd)) continue;
        const std::string answer = readReply(fd, 20);
        EXPECT_NE(answer.find("PW_True"), std::string::npos) << answer;
    }
    closeAll(fds);
}

TEST(ServerFairness, ALoginsBodyIsSmall)
{
    zoztest::TestServer server;
    server.addUser({.login = "ana", .password = "Buena-Clave-1"});
    const std::string body =
        R"({"_parameters":["ana","Buena-Clave-1"],"relleno":")" + std::string(64 * 1024, 'x') + "\"}";
    const int fd = openFrom("127.0.0.1", server.port());
    ASSERT_TRUE(sendAll(fd, rawRequest("LoginUsuario", body)));
    const std::string answer = readReply(fd, 20);
    close(fd);
    EXPECT_EQ(answer.substr(0, 12), "HTTP/1.1 413") << answer;
    EXPECT_NE(answer.find("DEMASIADO_GRANDE"), std::string::npos);
}

}  // namespace
}  // namespace zozsrv::test
