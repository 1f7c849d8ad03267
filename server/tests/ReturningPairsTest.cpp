// The name-and-address pairs whose logins go first: kept in the companion
// PATH-ingresos so a restart keeps them, refreshed by each login that
// enters, at most 16 addresses a name (its newest).
#include "Passwords.h"
#include "RawCall.h"
#include "Sqlite.h"
#include "TestServer.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace zozsrv::test {
namespace {

std::string address(int n) { return "127.0.0." + std::to_string(10 + n); }

// The flag of ana's login from `from`.
std::string loginFrom(const zoztest::TestServer& server, const std::string& from)
{
    const int fd = openFrom(from, server.port());
    if (fd < 0) return "no connection";
    sendAll(fd, rawRequest("LoginUsuario", loginBody("ana", "Buena-Clave-1")));
    const std::string answer = readReply(fd, 20);
    close(fd);
    const std::string flag = R"(\"FlagRespuesta\":\")";
    const size_t at = answer.find(flag);
    return at == std::string::npos ? answer : answer.substr(at + flag.size(), 1);
}

// The addresses the companion keeps for ana.
std::set<std::string> rememberedAddresses(const zoztest::TestServer& server)
{
    sqlite3* companion = openDatabase(server.dbPath().string() + "-ingresos");
    std::set<std::string> addresses;
    try {
        SqlStatement sql(companion, "SELECT direccion FROM conocidos WHERE nombre = 'ana'");
        while (sql.step()) addresses.insert(sql.text(0));
    } catch (const SqlError& e) {
        ADD_FAILURE() << e.what();
    }
    sqlite3_close_v2(companion);
    return addresses;
}

struct Logins {
    std::string label;
    std::vector<int> from;      // the addresses ana logs in from, in order
    std::vector<int> kept;      // the addresses remembered, beside the one of a login after a restart
};

void PrintTo(const Logins& c, std::ostream* out) { *out << c.label; }

std::vector<int> range(int first, int last)
{
    std::vector<int> numbers;
    for (int n = first; n <= last; ++n) numbers.push_back(n);
    return numbers;
}

std::vector<int> join(std::vector<int> a, const std::vector<int>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class ServerReturningPairs : public testing::TestWithParam<Logins> {};

TEST_P(ServerReturningPairs, AreKeptAcrossARestart)
{
    zoztest::TestServer server;
    server.addUser({.login = "ana", .password = "Buena-Clave-1"});
    for (const int n : GetParam().from) ASSERT_EQ(loginFrom(server, address(n)), "0") << address(n);
    server.restart();
    ASSERT_EQ(loginFrom(server, "127.0.0.2"), "0") << "the restarted server takes logins";
    ASSERT_EQ(server.stop(), 0);

    std::set<std::string> expected{"127.0.0.2"};
    for (const int n : GetParam().kept) expected.insert(address(n));
    EXPECT_EQ(rememberedAddresses(server), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ServerReturningPairs,
    testing::Values(Logins{"OneAddress", {0}, {0}},
                    Logins{"ANameKeepsItsNewestSixteen", range(0, 19), range(5, 19)},
                    Logins{"AReloginRefreshesItsPair", join(join(range(0, 14), {0}), {15}), join({0}, range(2, 15))}),
    [](const testing::TestParamInfo<Logins>& info) { return info.param.label; });

// After a restart, a user who logged in before from his address still goes
// before a flood of slow logins from many addresses.
TEST(ServerReturningPairs, AReturningUserGoesFirstAfterARestart)
{
    zoztest::TestServer server;
    server.addUser({.login = "ana", .password = "Buena-Clave-1"});
    for (int n = 0; n < 150; ++n) server.addUser({.login = "lento" + std::to_string(n), .password = "x"});
    server.exec("UPDATE usuarios_clave SET CLAVE_HASH = '" + hashPassword("Clave-Lenta-1", HashCost::Interactive)
                + "' WHERE ID_USUARIO IN (SELECT ID_USUARIO FROM usuarios WHERE LOGIN LIKE 'lento%')");
    ASSERT_EQ(loginFrom(server, "127.0.0.1"), "0");
    server.restart();

    std::vector<int> fds;
    for (int i = 0; i < 150; ++i) {
        const int fd = openFrom("127.0.0." + std::to_string(20 + i), server.port());
        ASSERT_GE(fd, 0);
        sendAll(fd, rawRequest("LoginUsuario", loginBody("lento" + std::to_string(i), "Clave-Lenta-1")));
        fds.push_back(fd);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));

    EXPECT_EQ(loginFrom(server, "127.0.0.1"), "0");
    int waiting = 0;
    for (const int fd : fds) waiting += answered(fd) ? 0 : 1;
    EXPECT_GE(waiting, 75) << "ana's login did not wait for a turn of every flooding name";
    for (const int fd : fds) close(fd);
}

}  // namespace
}  // namespace zozsrv::test
