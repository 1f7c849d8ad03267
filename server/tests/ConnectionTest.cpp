// What slow, idle or malformed connections cannot do to the HTTP front.
#include "Passwords.h"
#include "RawCall.h"
#include "TestServer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <deque>
#include <thread>
#include <string>
#include <vector>

namespace zozsrv::test {
namespace {

// Everything the server sends until it closes the connection (then
// "<EOF>" is appended), or until `seconds` pass without a byte.
std::string readUntilClosed(int fd, int seconds)
{
    std::string text;
    for (;;) {
        pollfd readable{fd, POLLIN, 0};
        if (poll(&readable, 1, seconds * 1000) != 1) return text;
        char buffer[4096];
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) return text + "<EOF>";
        text.append(buffer, static_cast<size_t>(n));
    }
}

// One whole answer on a kept-alive connection: its headers and its body.
std::string readAnswer(int fd, int seconds)
{
    std::string text;
    for (;;) {
        const size_t headersEnd = text.find("\r\n\r\n");
        if (headersEnd != std::string::npos) {
            const size_t length = text.find("Content-Length: ");
            if (length != std::string::npos
                && text.size() >= headersEnd + 4 + std::stoul(text.substr(length + 16)))
                return text;
        }
        pollfd readable{fd, POLLIN, 0};
        if (poll(&readable, 1, seconds * 1000) != 1) return text;
        char buffer[4096];
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) return text + "<EOF>";
        text.append(buffer, static_cast<size_t>(n));
    }
}

std::string call(const std::string& method, const std::string& extraHeaders = "")
{
    const std::string body = "{\"_parameters\":[]}";
    return "POST /datasnap/rest/TServerMethods1/%22" + method + "%22 HTTP/1.1\r\nHost: x\r\n"
           "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) + "\r\n" + extraHeaders
           + "\r\n" + body;
}

// A whole call from `from` on a new connection: the answer's first line, or
// what went wrong.
std::string firstLineOfCall(const std::string& from, int port)
{
    const int fd = openFrom(from, port);
    if (fd < 0) return "no connection";
    if (!sendAll(fd, call("Hora_Server"))) {
        close(fd);
        return "not sent";
    }
    const std::string answer = readAnswer(fd, 20);
    close(fd);
    return answer.substr(0, answer.find("\r\n"));
}

TEST(ServerConnections, CallersGetInWhileTheTableIsFullOfSlowAndIdleConnections)
{
    zoztest::TestServer server;
    // Four addresses, each with as many connections as one address may
    // hold: a quarter of them idle after a call, the rest sending a header now
    // and then.
    std::vector<int> held;
    for (int address = 2; address <= 5; ++address) {
        const std::string from = "127.0.0." + std::to_string(address);
        for (int i = 0; i < 256; ++i) {
            const int fd = openFrom(from, server.port());
            if (fd < 0) continue;
            held.push_back(fd);
            if (i % 4 == 0) {
                if (sendAll(fd, call("Hora_Server"))) readAnswer(fd, 5);
            } else {
                sendAll(fd, "POST /datasnap/rest/TServerMethods1/%22Hora_Server%22 HTTP/1.1\r\nX-Lento: 1\r\n");
            }
        }
    }
    for (const int fd : held) sendAll(fd, "X-Lento-Mas: 1\r\n");

    EXPECT_EQ(firstLineOfCall("127.0.0.9", server.port()), "HTTP/1.1 200 OK") << "a caller from another address";
    EXPECT_EQ(firstLineOfCall("127.0.0.3", server.port()), "HTTP/1.1 200 OK") << "a caller from a crowded address";
    RawClient client(server.host(), server.port());
    EXPECT_EQ(client.query("Q_FechaSystem").status, 200);
    for (const int fd : held) close(fd);
}

// The first line of the answer to a call on the open connection `fd`.
std::string firstLineOn(int fd)
{
    if (!sendAll(fd, call("Hora_Server"))) return "not sent";
    const std::string answer = readAnswer(fd, 20);
    return answer.substr(0, answer.find("\r\n"));
}

TEST(ServerConnections, ACrowdedAddressKeepsTheConnectionsOfAClientThatWorks)
{
    zoztest::TestServer server;
    const std::string from = "127.0.0.6";
    int kept = openFrom(from, server.port());
    ASSERT_GE(kept, 0);
    ASSERT_EQ(firstLineOn(kept), "HTTP/1.1 200 OK");
    // Between the client's calls, its address opens more connections than
    // it may hold, none of which ever sends a request.
    std::deque<int> churn;
    int reconnects = 0, failures = 0;
    for (int round = 0; round < 5; ++round) {
        for (int i = 0; i < 300; ++i) {
            const int fd = openFrom(from, server.port());
            if (fd >= 0) churn.push_back(fd);
            while (churn.size() > 400) {
                close(churn.front());
                churn.pop_front();
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the server has taken them in
        if (firstLineOn(kept) == "HTTP/1.1 200 OK") continue;
        // Closed for room: the client opens a new one and tries once more.
        ++reconnects;
        close(kept);
        kept = openFrom(from, server.port());
        if (kept < 0 || firstLineOn(kept) != "HTTP/1.1 200 OK") ++failures;
    }
    EXPECT_EQ(reconnects, 0) << "the kept-alive connection was closed for room";
    EXPECT_EQ(failures, 0);
    if (kept >= 0) close(kept);
    for (const int fd : churn) close(fd);
}

// Logins of one user whose password takes a real hash to check, many at
// once from one address: an enabled user with the right password, or a
// disabled one (whose password is checked too, so that the time taken does
// not tell a disabled account).
struct Flood {
    std::string label;
    bool enabled;
    std::string flag;  // what an admitted login answers
};

void PrintTo(const Flood& c, std::ostream* out) { *out << c.label; }

class LoginFlood : public testing::TestWithParam<Flood> {};

TEST_P(LoginFlood, IsBoundedPerAddressAndEveryoneElseGoesOn)
{
    zoztest::TestServer server;
    const int slow = server.addUser({.login = "lento", .password = "x", .enabled = GetParam().enabled});
    server.exec("UPDATE usuarios_clave SET CLAVE_HASH = '" + hashPassword("Clave-Lenta-1", HashCost::Interactive)
                + "' WHERE ID_USUARIO = " + std::to_string(slow));
    server.addUser({.login = "ana", .password = "Buena-Clave-1"});
    RawClient writer = adminClient(server);

    constexpr int logins = 100;
    const std::string body = R"({"_parameters":["lento","Clave-Lenta-1"]})";
    const std::string login = "POST /datasnap/rest/TServerMethods1/%22LoginUsuario%22 HTTP/1.1\r\nHost: x\r\n"
                              "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size())
                              + "\r\n\r\n" + body;
    std::vector<int> flood;
    for (int i = 0; i < logins; ++i) {
        const int fd = openFrom("127.0.0.7", server.port());
        ASSERT_GE(fd, 0);
        ASSERT_TRUE(sendAll(fd, login));
        flood.push_back(fd);
    }
    // Meanwhile a login from another address, and a logged-in session's write.
    RawClient ana(server.host(), server.port());
    EXPECT_EQ(ana.login("ana", "Buena-Clave-1").flag, "0");
    EXPECT_EQ(writer.insert("Q_Ins_Prueba", {{"ID", "1"}, {"NOMBRE", "Ana"}, {"MONTO", ""}}).result(), "Exito");

    const std::string admitted = "\\\"FlagRespuesta\\\":\\\"" + GetParam().flag + "\\\"";
    int answered = 0, refused = 0;
    for (const int fd : flood) {
        const std::string answer = readAnswer(fd, 60);
        close(fd);
        if (answer.find(admitted) != std::string::npos) ++answered;
        else if (answer.find("\"error\":\"OCUPADO ") != std::string::npos) ++refused;
        else ADD_FAILURE() << answer;
    }
    // One name holds only a few places of the login queue (8, as many as the
    // sessions one user may hold): the rest of its flood is refused at once.
    EXPECT_GT(refused, 0) << "the name's share is bounded";
    EXPECT_GE(answered, 8) << "its places are served";
    EXPECT_EQ(answered + refused, logins);
}

INSTANTIATE_TEST_SUITE_P(Cases, LoginFlood,
                         testing::Values(Flood{"enabled", true, "0"}, Flood{"disabled", false, "3"}),
                         [](const testing::TestParamInfo<Flood>& info) { return info.param.label; });

TEST(ServerConnections, AConnectionWithoutAWholeRequestIsClosed)
{
    zoztest::TestServer server;
    const int fd = openFrom("127.0.0.1", server.port());
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(sendAll(fd, "POST /datasnap/rest/TServerMethods1/%22GetID%22 HTTP/1.1\r\nHost: x\r\n"));
    // A header now and then keeps it busy but never makes a whole request.
    std::string seen;
    for (int i = 0; i < 40 && seen.empty(); ++i) {
        sendAll(fd, "X-Lento-" + std::to_string(i) + ": 1\r\n");
        seen = readUntilClosed(fd, 1);
    }
    EXPECT_TRUE(seen.ends_with("<EOF>")) << "closed well before the 40 s of this test";
    close(fd);
    RawClient client(server.host(), server.port());
    EXPECT_EQ(client.call("GetID").status, 200);
}

TEST(ServerConnections, MalformedRequestsAreAnswered400AndClosed)
{
    zoztest::TestServer server;
    const std::vector<std::string> malformed{
        call("GetID", "Content-Length: 3\r\n"),  // a second, different length
        "GARBAGE\r\n\r\n",                      // no HTTP request line
        "{\"_parameters\":[]}\r\n\r\n",
        std::string(64, '\0'),                                  // NUL bytes and no line
        std::string("\x16\x03\x01\x00\xf4\x01\x00\x00\xf0\x03\x03", 11) + std::string(32, '\x11'),  // a TLS hello
    };
    for (const std::string& request : malformed) {
        const int fd = openFrom("127.0.0.1", server.port());
        ASSERT_GE(fd, 0);
        ASSERT_TRUE(sendAll(fd, request));
        const std::string answer = readUntilClosed(fd, 20);
        close(fd);
        EXPECT_EQ(answer.substr(0, 24), "HTTP/1.1 400 Bad Request") << request;
        EXPECT_TRUE(answer.ends_with("<EOF>")) << request;
    }
    const int fd = openFrom("127.0.0.1", server.port());
    ASSERT_TRUE(sendAll(fd, call("GetID", "Content-Length: 18\r\n")));  // the same twice is one length
    EXPECT_EQ(readAnswer(fd, 20).substr(0, 15), "HTTP/1.1 200 OK");
    close(fd);
}

}  // namespace
}  // namespace zozsrv::test
