// A logged-in session holds at most the bodies of the calls its line admits
// (one running, a few waiting): the others are refused from their headers,
// before anything of their bodies is read. The larger bodies of all sessions
// together are bounded too.
#include "RawCall.h"
#include "TestServer.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace zozsrv::test {
namespace {

constexpr std::size_t megabyte = 1024 * 1024;

// The headers of a query of the session whose body is `length` bytes,
// which never follow; and the body itself.
struct Unfinished {
    std::string headers;
    std::string body;
};

Unfinished unfinishedQuery(const std::string& session, std::size_t length)
{
    const std::string whole = rawRequest("querie_in", std::string(length, 'x'), session);
    const std::size_t end = whole.find("\r\n\r\n") + 4;
    return {whole.substr(0, end), whole.substr(end)};
}

// One connection per session of `sessions`, each sending only the headers of
// a 1 MiB query.
std::vector<int> sendHeaders(const zoztest::TestServer& server, const std::vector<std::string>& sessions)
{
    std::vector<int> fds;
    for (const std::string& session : sessions) {
        const int fd = openFrom("127.0.0.1", server.port());
        EXPECT_GE(fd, 0);
        EXPECT_TRUE(sendAll(fd, unfinishedQuery(session, megabyte).headers));
        fds.push_back(fd);
    }
    return fds;
}

// Waits until one of `fds` is answered (or closed) and gives its index; -1
// when none is by `seconds`.
int firstAnswered(const std::vector<int>& fds, int seconds)
{
    std::vector<pollfd> polled;
    for (const int fd : fds) polled.push_back({fd, POLLIN, 0});
    if (poll(polled.data(), polled.size(), seconds * 1000) < 1) return -1;
    for (std::size_t i = 0; i < polled.size(); ++i)
        if (polled[i].revents != 0) return static_cast<int>(i);
    return -1;
}

// Of `fds`, whose bodies never came: exactly one is answered, with `refusal`,
// and none of the others.
void expectOneRefused(const std::vector<int>& fds, const std::string& refusal)
{
    const int refused = firstAnswered(fds, 20);
    ASSERT_GE(refused, 0) << "no call was answered without its body";
    const std::string answer = readReply(fds[static_cast<std::size_t>(refused)], 20);
    EXPECT_EQ(answer.substr(0, 12), "HTTP/1.1 500") << answer;
    EXPECT_NE(answer.find("\"error\":\"OCUPADO " + refusal), std::string::npos) << answer;
    for (std::size_t i = 0; i < fds.size(); ++i) {
        if (static_cast<int>(i) == refused) continue;
        EXPECT_FALSE(answered(fds[i])) << "call " << i << " was admitted";
    }
}

TEST(ServerSessionBody, ASessionsCallsBeyondItsLineAreRefusedFromTheirHeaders)
{
    zoztest::TestServer server;
    RawClient client = adminClient(server);
    // One running and four waiting fit; the sixth does not.
    const std::vector<int> fds = sendHeaders(server, std::vector<std::string>(6, client.session));
    expectOneRefused(fds, "Esta sesión ya tiene demasiadas llamadas en curso");

    // The admitted ones are read and answered in turn once their bodies
    // come. The bodies go out together: a connection must send its whole
    // request within 10 s of opening, which on a slow machine the last ones
    // would pass if each waited for the answers of those before it.
    std::vector<int> admitted;
    for (const int fd : fds) {
        if (answered(fd)) continue;
        ASSERT_TRUE(sendAll(fd, unfinishedQuery(client.session, megabyte).body));
        admitted.push_back(fd);
    }
    for (const int fd : admitted) {
        const std::string answer = readReply(fd, 30);
        EXPECT_NE(answer.find("\"error\":\"JSON "), std::string::npos) << "read and parsed: " << answer;
    }
    closeAll(fds);
    RawClient other = adminClient(server);
    EXPECT_EQ(other.query("Q_FechaSystem").status, 200);
}

TEST(ServerSessionBody, TheLargeBodiesOfAllSessionsShareOneBound)
{
    zoztest::TestServer server;
    server.addUser({.login = "ana", .password = "Buena-Clave-1"});
    // Seven sessions of one user, with up to five calls each: 33 large
    // bodies, one more than the 32 MiB the server holds of them.
    std::vector<RawClient> clients;
    std::vector<std::string> sessions;
    for (int n = 0; n < 7; ++n) {
        clients.emplace_back(server.host(), server.port());
        ASSERT_EQ(clients.back().login("ana", "Buena-Clave-1").flag, "0");
        for (int call = 0; call < (n < 6 ? 5 : 3); ++call) sessions.push_back(clients.back().session);
    }
    const std::vector<int> fds = sendHeaders(server, sessions);
    expectOneRefused(fds, "El servidor está recibiendo demasiadas llamadas grandes");

    // A small call of a session with room in its line still gets in.
    EXPECT_EQ(clients.back().query("Q_FechaSystem").status, 200);
    closeAll(fds);
}

}  // namespace
}  // namespace zozsrv::test
