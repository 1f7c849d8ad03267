// A login is ranked only by what its caller cannot forge: one wrong
// password does not put a user behind another account's flood, logins
// carrying a session are charged to that session's account, logins parked
// from addresses whose logins failed give their places of a name to a new
// address, and a stop answers and counts the logins it lets end.
#include "RawCall.h"
#include "TestServer.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace zozsrv::test {
namespace {

using Clock = std::chrono::steady_clock;

std::string address(int last) { return "127.0.0." + std::to_string(last); }

// Users "otro<n>" (twelve unless told) whose passwords take a real hash to check.
void addOthers(const zoztest::TestServer& server, int count = 12)
{
    for (int n = 0; n < count; ++n) server.addUser({.login = "otro" + std::to_string(n), .password = "x"});
    setSlowPasswords(server, "otro%", "Clave-Otro-1");
}

// The login workers busy with a backlog: a wrong password of each "otro<n>"
// from one address.
std::vector<int> othersBacklog(const zoztest::TestServer& server)
{
    return sendFrom(server.port(), 12, [](int) { return address(40); },
                    [](int i) { return rawRequest("LoginUsuario", loginBody("otro" + std::to_string(i), "mala")); });
}

std::string flagOf(const std::string& answer)
{
    const std::string key = R"(\"FlagRespuesta\":\")";
    const size_t at = answer.find(key);
    return at == std::string::npos ? answer : answer.substr(at + key.size(), answer.find('\\', at + key.size()) - at - key.size());
}

// The attacker's own right logins, looped from 16 addresses of his, until
// stopped (at the latest after two minutes).
class OwnAccountFlood {
public:
    OwnAccountFlood(int port, const std::string& login, const std::string& password)
    {
        const auto deadline = Clock::now() + std::chrono::seconds(120);
        for (int i = 0; i < 16; ++i)
            threads_.emplace_back([this, port, login, password, i, deadline] {
                while (!stop_ && Clock::now() < deadline) {
                    const int fd = openFrom(address(100 + i), port);
                    if (fd < 0) continue;
                    if (sendAll(fd, rawRequest("LoginUsuario", loginBody(login, password)))
                        && flagOf(readReply(fd, 30)) == "0")
                        ++entered;
                    close(fd);
                }
            });
        while (entered < 3 && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ~OwnAccountFlood()
    {
        stop_ = true;
        for (std::thread& thread : threads_) thread.join();
    }
    std::atomic<int> entered = 0;

private:
    std::atomic<bool> stop_ = false;
    std::vector<std::thread> threads_;
};

// One wrong password of the victim counted, the attacker floods his own
// right logins: the victim, from an address he never used, gets in while
// the flood goes on (before, his failing name waited for the flood's end).
TEST(ServerLoginTurns, OneWrongPasswordDoesNotPutAUserBehindAnotherAccountsFlood)
{
    zoztest::TestServer server;
    server.addUser({.login = "atacante", .password = "x"});
    server.addUser({.login = "victima", .password = "x"});
    setSlowPasswords(server, "atacante", "Clave-Atacante-1");
    setSlowPasswords(server, "victima", "Clave-Victima-1");
    ASSERT_EQ(RawClient(server.host(), server.port()).login("victima", "mala").flag, "2");

    OwnAccountFlood flood(server.port(), "atacante", "Clave-Atacante-1");
    const int fd = openFrom(address(200), server.port());
    ASSERT_TRUE(sendAll(fd, rawRequest("LoginUsuario", loginBody("victima", "Clave-Victima-1"))));
    const std::string answer = readReply(fd, 60);
    close(fd);
    const int floodBefore = flood.entered;
    EXPECT_EQ(flagOf(answer), "0") << "the victim gets in while the flood goes on";
    const auto longest = Clock::now() + std::chrono::seconds(30);
    while (flood.entered == floodBefore && Clock::now() < longest)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_GT(flood.entered, floodBefore) << "the flood was still going on";
}

// Each of the attacker's sessions, from an address of its own, sends a
// wrong password of the victim's name: the logins are charged to the
// attacker's account, so the victim's name keeps its places and its turn.
TEST(ServerLoginTurns, ALoginCarryingASessionIsChargedToThatSessionsAccount)
{
    zoztest::TestServer server;
    server.addUser({.login = "atacante", .password = "Clave-Atacante-1"});
    server.addUser({.login = "victima", .password = "x"});
    setSlowPasswords(server, "victima", "Clave-Victima-1");
    std::vector<std::string> sessions;
    for (int s = 0; s < 8; ++s) {
        RawClient client(server.host(), server.port());
        ASSERT_EQ(client.login("atacante", "Clave-Atacante-1").flag, "0");
        sessions.push_back(client.session);
    }
    addOthers(server);
    const std::vector<int> backlog = othersBacklog(server);
    setSlowPasswords(server, "atacante", "Clave-Atacante-1");
    const std::vector<int> carried = sendFrom(
        server.port(), 8, [](int s) { return address(50 + s); },
        [&](int s) { return rawRequest("LoginUsuario", loginBody("victima", "mala"), sessions[static_cast<size_t>(s)]); });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));

    const int fd = openFrom(address(200), server.port());
    ASSERT_TRUE(sendAll(fd, rawRequest("LoginUsuario", loginBody("victima", "Clave-Victima-1"))));
    const std::string answer = readReply(fd, 60);
    close(fd);
    EXPECT_EQ(flagOf(answer), "0") << "the victim's name had its places";
    for (const int carriedFd : carried) {
        const std::string reply = readReply(carriedFd, 60);
        EXPECT_EQ(reply.find("con ese nombre de usuario"), std::string::npos) << reply;
    }
    closeAll(carried);
    closeAll(backlog);
}

// Eight addresses whose logins failed park one wrong password each of the
// victim's name, its eight places: a new address takes one of theirs, and
// is served before them. The login workers are kept busy by wrong
// passwords of other names from addresses whose logins failed before the
// parking ones', which take their turns first.
TEST(ServerLoginTurns, LoginsParkedFromAddressesWhoseLoginsFailedGiveANewAddressAPlace)
{
    zoztest::TestServer server;
    server.addUser({.login = "victima", .password = "x"});
    addOthers(server, 24);
    setSlowPasswords(server, "victima", "Clave-Victima-1");
    // A wrong login from each address of the backlog, then from each
    // parking address and one more.
    const auto failFrom = [&](int first, int count) {
        const std::vector<int> fds =
            sendFrom(server.port(), count, [first](int i) { return address(first + i); },
                     [](int i) { return rawRequest("LoginUsuario", loginBody("nadie" + std::to_string(i), "mala")); });
        for (const int fd : fds) EXPECT_EQ(flagOf(readReply(fd, 30)), "1");
        closeAll(fds);
    };
    failFrom(40, 24);
    failFrom(70, 9);
    const std::vector<int> backlog =
        sendFrom(server.port(), 24, [](int i) { return address(40 + i); },
                 [](int i) { return rawRequest("LoginUsuario", loginBody("otro" + std::to_string(i), "mala")); });
    const std::vector<int> parked = sendFrom(server.port(), 8, [](int p) { return address(70 + p); },
                                             [](int) { return rawRequest("LoginUsuario", loginBody("victima", "mala")); });
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // each of them admitted, also on a busy machine
    // The name is full: one more from a pushed-back address is refused.
    const int ninth = openFrom(address(78), server.port());
    ASSERT_TRUE(sendAll(ninth, rawRequest("LoginUsuario", loginBody("victima", "mala"))));
    const std::string full = readReply(ninth, 30);
    close(ninth);
    ASSERT_NE(full.find("OCUPADO Hay demasiados ingresos en curso con ese nombre"), std::string::npos) << full;

    const int fd = openFrom(address(200), server.port());
    ASSERT_TRUE(sendAll(fd, rawRequest("LoginUsuario", loginBody("victima", "Clave-Victima-1"))));
    const std::string answer = readReply(fd, 60);
    close(fd);
    EXPECT_EQ(flagOf(answer), "0") << "a new address gets a place of the name, before the parked logins";
    int refused = 0;
    for (const int parkedFd : parked)
        if (readReply(parkedFd, 60).find("con ese nombre de usuario") != std::string::npos) ++refused;
    EXPECT_EQ(refused, 1) << "one parked login gave its place";
    closeAll(parked);
    closeAll(backlog);
}

// Wrong passwords being checked when the stop comes are answered, and
// each one answered is counted at the next start.
TEST(ServerLoginTurns, AStopAnswersTheLoginsItLetsEndAndCountsThem)
{
    zoztest::TestServer server;
    server.addUser({.login = "ana", .password = "x"});
    setSlowPasswords(server, "ana", "Buena-Clave-1");
    const std::vector<int> fds = sendFrom(server.port(), 3, [](int i) { return address(60 + i); },
                                          [](int) { return rawRequest("LoginUsuario", loginBody("ana", "mala")); });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::thread stopper([&] { EXPECT_EQ(server.stop(), 0); });
    int failures = 0;
    for (const int fd : fds) {
        const std::string answer = readReply(fd, 30);
        const std::string flag = flagOf(answer);
        if (flag == "2" || flag == "4") ++failures;
        else EXPECT_NE(answer.find("OCUPADO El servidor se está deteniendo"), std::string::npos) << answer;
    }
    stopper.join();
    closeAll(fds);
    server.restart();
    EXPECT_EQ(server.query("SELECT COALESCE(INTENTOS, 0) FROM usuarios WHERE LOGIN = 'ana'"),
              (std::vector<std::vector<std::string>>{{std::to_string(failures)}}));
}

}  // namespace
}  // namespace zozsrv::test
