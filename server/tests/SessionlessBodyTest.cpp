// A call that carries no valid session is refused from its headers when its
// body would pass 8 KiB: nothing of the body is read or held. A logged-in
// session's calls keep the 1 MiB limit. A body in a transfer coding other
// than plain chunked is refused from the headers too, and so are headers
// beyond what a connection reads a request into.
#include "RawCall.h"
#include "TestServer.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

namespace zozsrv::test {
namespace {

// What the server answers to `text`, sent alone on a new connection, with
// nothing after it.
std::string answerTo(const zoztest::TestServer& server, const std::string& text)
{
    const int fd = openFrom("127.0.0.1", server.port());
    EXPECT_GE(fd, 0);
    EXPECT_TRUE(sendAll(fd, text));
    const std::string answer = readReply(fd, 20);
    close(fd);
    return answer;
}

enum class Carries { Nothing, UnknownSession };

struct Announced {
    std::string label;
    std::string method;
    Carries carries;
    std::size_t length;  // the body's size the headers announce
};

void PrintTo(const Announced& c, std::ostream* out) { *out << c.label; }

class ServerSessionlessBody : public testing::TestWithParam<Announced> {};

// Only the headers go out: the answer must come without the body.
TEST_P(ServerSessionlessBody, IsRefusedBeforeItsBodyIsRead)
{
    const Announced& c = GetParam();
    zoztest::TestServer server;
    const std::string session = c.carries == Carries::UnknownSession ? std::string(32, 'a') : std::string();
    const std::string whole = rawRequest(c.method, std::string(c.length, 'x'), session);
    const std::string answer = answerTo(server, whole.substr(0, whole.find("\r\n\r\n") + 4));
    EXPECT_EQ(answer.substr(0, 12), "HTTP/1.1 413") << answer;
    EXPECT_NE(answer.find("DEMASIADO_GRANDE La llamada es demasiado grande."), std::string::npos) << answer;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ServerSessionlessBody,
    testing::Values(Announced{"AQueryWithoutASession", "querie_in", Carries::Nothing, 8 * 1024 + 1},
                    Announced{"APasswordCheckWithoutASession", "Valida_Password_SM", Carries::Nothing, 1024 * 1024},
                    Announced{"ALoginWithAnUnknownSession", "LoginUsuario", Carries::UnknownSession, 9 * 1024},
                    Announced{"AWriteWithAnUnknownSession", "Insert_in", Carries::UnknownSession, 64 * 1024}),
    [](const testing::TestParamInfo<Announced>& info) { return info.param.label; });

struct Coding {
    std::string label;
    std::string headers;  // its Transfer-Encoding lines
};

void PrintTo(const Coding& c, std::ostream* out) { *out << c.label; }

class ServerTransferCoding : public testing::TestWithParam<Coding> {};

// The headers and the first bytes of a chunked body go out, and no more:
// the answer must come without the rest.
TEST_P(ServerTransferCoding, OtherThanPlainChunkedIsRefusedAtOnce)
{
    zoztest::TestServer server;
    const std::string request = "POST /datasnap/rest/TServerMethods1/%22LoginUsuario%22 HTTP/1.1\r\nHost: x\r\n"
                                "Content-Type: application/json\r\n" + GetParam().headers + "\r\n10\r\n";
    const std::string answer = answerTo(server, request);
    EXPECT_EQ(answer.substr(0, 12), "HTTP/1.1 501") << answer;
    EXPECT_NE(answer.find("SOLICITUD La llamada viene en una codificación que el servidor no lee."), std::string::npos)
        << answer;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ServerTransferCoding,
    testing::Values(Coding{"GzipThenChunked", "Transfer-Encoding: gzip, chunked\r\n"},
                    Coding{"GzipAlone", "Transfer-Encoding: gzip\r\n"},
                    Coding{"ChunkedTwice", "Transfer-Encoding: chunked, chunked\r\n"},
                    Coding{"TwoHeaders", "Transfer-Encoding: gzip\r\nTransfer-Encoding: chunked\r\n"}),
    [](const testing::TestParamInfo<Coding>& info) { return info.param.label; });

// Each connection reads its request into 16 KiB: headers far beyond what
// any client sends still go through, and more than that is refused by the
// HTTP library without the call being run.
TEST(ServerRequestHeaders, TenKiBAreReadAndTwentyAreRefused)
{
    zoztest::TestServer server;
    const auto withHeader = [](std::size_t size) {
        std::string request = rawRequest("LoginUsuario", loginBody("nadie", "mala"));
        return request.insert(request.find("\r\n") + 2, "X-Relleno: " + std::string(size, 'a') + "\r\n");
    };
    const std::string read = answerTo(server, withHeader(10 * 1024));
    EXPECT_EQ(read.substr(0, 12), "HTTP/1.1 200") << read.substr(0, 200);
    EXPECT_NE(read.find(R"(\"FlagRespuesta\":\"1\")"), std::string::npos) << read.substr(0, 400);
    const std::string refused = answerTo(server, withHeader(20 * 1024));
    EXPECT_EQ(refused.substr(0, 12), "HTTP/1.1 431") << refused.substr(0, 200);
}

TEST(ServerSessionlessBody, ALoggedInSessionsCallKeepsTheLargerLimit)
{
    zoztest::TestServer server;
    RawClient client = adminClient(server);
    const std::string padded = R"({"_parameters":[""],"relleno":")" + std::string(20 * 1024, 'x') + "\"}";
    const Answer answer = client.call("querie_in", padded);
    EXPECT_NE(answer.status, 413) << answer.body;
    EXPECT_EQ(answer.error().substr(0, 5), "JSON ") << "read and parsed: " << answer.body;

    RawClient anonymous(server.host(), server.port());
    EXPECT_EQ(anonymous.call("querie_in", padded).status, 413) << "the same call without the session";
}

}  // namespace
}  // namespace zozsrv::test
