// The client transport against a peer that answers whatever a test says:
// what goes on the wire, and the answers it refuses before parsing them.
#include "datasnap/Connection.h"
#include "datasnap/PlainHttp.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

namespace {

class Peer {
public:
    Peer()
    {
        server_.Post(R"(/datasnap/rest/TServerMethods1/(.*))", [this](const httplib::Request& request,
                                                                      httplib::Response& response) {
            std::lock_guard lock(mutex_);
            seen.push_back(request);
            response.set_header("Pragma", "dssession=abc,dssessionexpires=1000");
            response.status = status;
            const std::string body = request.target.find("GetID") != std::string::npos ? R"({"result":["abc"]})" : answer;
            if (!chunked) {
                response.set_content(body, "application/json");
                return;
            }
            response.set_chunked_content_provider("application/json", [body](size_t, httplib::DataSink& sink) {
                for (size_t at = 0; at < body.size(); at += 7)
                    sink.write(body.data() + at, std::min<size_t>(7, body.size() - at));
                sink.done();
                return true;
            });
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
    }
    ~Peer()
    {
        server_.stop();
        thread_.join();
    }
    datasnap::ConnectionParams params() const
    {
        datasnap::ConnectionParams p;
        p.HostName = "127.0.0.1";
        p.Port = std::to_string(port_);
        p.DSAuthenticationUser = "zoziz";
        p.DSAuthenticationPassword = "secreto";
        return p;
    }

    std::string answer;
    int status = 200;
    bool chunked = false;  // answers in chunks, without a length
    std::vector<httplib::Request> seen;

private:
    httplib::Server server_;
    std::thread thread_;
    std::mutex mutex_;
    int port_ = 0;
};

std::string errorOf(datasnap::Connection& connection)
{
    try {
        connection.call("TServerMethods1", "querie_in", {"x"});
    } catch (const datasnap::DataSnapError& e) {
        return e.what();
    }
    return "(no error)";
}

TEST(DataSnapTransport, TheWireFormIsThatOfTheDataSnapClient)
{
    Peer peer;
    peer.answer = R"({"result":["vacio"]})";
    datasnap::Connection connection(peer.params());
    connection.Open();
    EXPECT_EQ(connection.call("TServerMethods1", "querie_in", {"{\"a\":1}"}), nlohmann::json::array({"vacio"}));
    EXPECT_EQ(connection.call("TServerMethods1", "querie_in", {"b"}), nlohmann::json::array({"vacio"}));

    ASSERT_EQ(peer.seen.size(), 3u);
    const httplib::Request& first = peer.seen[0];
    EXPECT_EQ(first.method, "POST");
    EXPECT_EQ(first.target, "/datasnap/rest/TServerMethods1/%22GetID%22");
    EXPECT_FALSE(first.has_header("Pragma"));
    EXPECT_EQ(first.body, R"({"_parameters":[]})");
    const httplib::Request& query = peer.seen[1];
    EXPECT_EQ(query.target, "/datasnap/rest/TServerMethods1/%22querie_in%22");
    EXPECT_EQ(query.get_header_value("Pragma"), "dssession=abc");
    EXPECT_EQ(query.get_header_value("Content-Type"), "application/json");
    EXPECT_EQ(query.get_header_value("Authorization"), "Basic em96aXo6c2VjcmV0bw==");
    EXPECT_FALSE(query.has_header("Expect"));
    EXPECT_EQ(query.body, R"({"_parameters":["{\"a\":1}"]})");
    EXPECT_EQ(peer.seen[2].remote_port, query.remote_port) << "one kept-alive connection";
}

TEST(DataSnapTransport, AnswersInChunksAndClosedConnectionsAreTakenInStride)
{
    Peer peer;
    peer.chunked = true;
    peer.answer = R"({"result":["una respuesta en trozos de siete bytes"]})";
    datasnap::Connection connection(peer.params());
    connection.Open();
    // The peer closes its side after every fifth call on a connection.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(connection.call("TServerMethods1", "querie_in", {"x"}),
                  nlohmann::json::array({"una respuesta en trozos de siete bytes"}));
    EXPECT_EQ(peer.seen.size(), 13u);
}

TEST(DataSnapTransport, ArgumentsAreEscapedAsJsonWritesThem)
{
    Peer peer;
    peer.answer = R"({"result":["vacio"]})";
    datasnap::Connection connection(peer.params());
    connection.Open();
    const std::vector<std::string> arguments{"", "comillas \"y\" barra \\ /", "\b\f\n\r\t\x01\x1f\x7f fin",
                                             "Peñaranda ÁÉÍÓÚ €", R"({"Parametros":["ID","nnn"]})"};
    connection.call("TServerMethods1", "querie_in", arguments);
    ASSERT_EQ(peer.seen.size(), 2u);
    EXPECT_EQ(peer.seen[1].body, nlohmann::json({{"_parameters", arguments}}).dump());

    try {
        connection.call("TServerMethods1", "querie_in", {"mal \xC3("});
        ADD_FAILURE();
    } catch (const datasnap::DataSnapError& e) {
        EXPECT_STREQ(e.what(), "La llamada querie_in lleva un texto que no es UTF-8 válido.");
    }
    EXPECT_EQ(peer.seen.size(), 2u) << "nothing sent";
}

TEST(DataSnapTransport, HostileAnswersAreRefusedNamingTheMethod)
{
    Peer peer;
    datasnap::Connection connection(peer.params());
    connection.Open();

    peer.answer = "{\"result\":[" + std::string(100000, '[') + std::string(100000, ']') + "]}";
    EXPECT_EQ(errorOf(connection), "Respuesta no válida del servidor a querie_in (anida demasiados niveles).");

    peer.status = 500;
    peer.answer = "{\"error\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    EXPECT_EQ(errorOf(connection), "Respuesta no válida del servidor a querie_in (anida demasiados niveles).");
    peer.answer = R"({"error":{"texto":[1,2,3]}})";
    EXPECT_EQ(errorOf(connection), "Error del servidor en querie_in: (sin descripción)");
    peer.answer = R"({"error":"SQL La base de datos rechazó Q_X."})";
    EXPECT_EQ(errorOf(connection), "Error del servidor en querie_in: SQL La base de datos rechazó Q_X.");

    peer.status = 200;
    peer.answer = "{\"result\":[\"" + std::string(datasnap::maxAnswerBytes, 'a') + "\"]}";
    EXPECT_EQ(errorOf(connection), "La respuesta del servidor a querie_in es demasiado grande.");
    peer.answer = R"({"result":["vacio"]})";
    EXPECT_EQ(connection.call("TServerMethods1", "querie_in", {"x"}), nlohmann::json::array({"vacio"}))
        << "the connection goes on";
}

TEST(DataSnapTransport, RefusedAndLostCallsKeepTheirMessages)
{
    datasnap::ConnectionParams params;
    params.HostName = "127.0.0.1";
    params.Port = "1";
    datasnap::Connection nowhere(params);
    try {
        nowhere.Open();
        ADD_FAILURE();
    } catch (const datasnap::DataSnapError& e) {
        EXPECT_STREQ(e.what(), "No se pudo conectar con el servidor 127.0.0.1:1.");
    }
    params.Protocol = "ftp";
    params.Port = "8055";
    datasnap::Connection ftp(params);
    EXPECT_THROW(ftp.Open(), datasnap::DataSnapError);

    auto peer = std::make_unique<Peer>();
    datasnap::Connection connection(peer->params());
    connection.Open();
    peer.reset();
    EXPECT_EQ(errorOf(connection).rfind("No se pudo conectar con el servidor 127.0.0.1:", 0), 0u) << errorOf(connection);
}

// A peer that takes one connection, reads the request's head and answers
// as its script says, at the pace it says. The script tells whether it
// got to its end (false: the client left first).
class RawPeer {
public:
    using Script = std::function<bool(int fd)>;

    explicit RawPeer(Script script)
    {
        listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(listen_, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(listen_, 1) != 0
            || ::getsockname(listen_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            ADD_FAILURE() << "no listening socket";
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this, script = std::move(script)] {
            const int fd = ::accept(listen_, nullptr, nullptr);
            if (fd < 0) return;
            std::string request;
            char buffer[4096];
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                request.append(buffer, static_cast<std::size_t>(n));
            }
            finished = script(fd);
            ::close(fd);
        });
    }
    ~RawPeer()
    {
        join();
        ::close(listen_);
    }
    void join()
    {
        if (thread_.joinable()) thread_.join();
    }
    int port() const { return port_; }

    static bool put(int fd, std::string_view bytes)
    {
        while (!bytes.empty()) {
            const ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (n <= 0) return false;
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
        return true;
    }

    std::atomic<bool> finished{false};

private:
    int listen_ = -1;
    int port_ = 0;
    std::thread thread_;
};

// Scripts that would hold a call for 20 s, with a server that never stays
// silent long enough for the read timeout: the call's own deadline ends it.
TEST(DataSnapTransport, AServerThatTricklesCannotHoldACallPastItsDeadline)
{
    using namespace std::chrono_literals;
    const std::pair<const char*, RawPeer::Script> scripts[] = {
        {"interim answers without end",
         [](int fd) {
             for (int i = 0; i < 1000; ++i) {
                 if (!RawPeer::put(fd, "HTTP/1.1 100 Continue\r\n\r\n")) return false;
                 std::this_thread::sleep_for(20ms);
             }
             return true;
         }},
        {"a byte at a time",
         [](int fd) {
             if (!RawPeer::put(fd, "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n")) return false;
             for (int i = 0; i < 1000; ++i) {
                 if (!RawPeer::put(fd, "x")) return false;
                 std::this_thread::sleep_for(20ms);
             }
             return true;
         }},
        {"one-byte chunks, slowly",
         [](int fd) {
             if (!RawPeer::put(fd, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n")) return false;
             for (int i = 0; i < 1000; ++i) {
                 if (!RawPeer::put(fd, "1\r\nx\r\n")) return false;
                 std::this_thread::sleep_for(20ms);
             }
             return RawPeer::put(fd, "0\r\n\r\n");
         }},
    };
    for (const auto& [name, script] : scripts) {
        RawPeer peer(script);
        {
            // Silence may last 300 s, the whole call 1 s.
            datasnap::PlainHttp http("127.0.0.1", peer.port(), "", 5, 300, 1, 1 << 20);
            datasnap::HttpAnswer answer;
            EXPECT_EQ(http.post("/datasnap/rest/TServerMethods1/%22querie_in%22", "", "{}", answer),
                      datasnap::PlainHttp::Failure::NoAnswer)
                << name;
        }
        peer.join();
        EXPECT_FALSE(peer.finished) << name << ": the call waited for the whole answer";
    }
}

// Answers whose end is in doubt, a head past 64 KiB, a switch of protocol,
// a status HTTP has not and a coding other than chunks are refused; the same
// length twice is one.
TEST(DataSnapTransport, AnswersOfDoubtfulFramingAreRefused)
{
    struct Case {
        const char* name;
        std::string wire;
        datasnap::PlainHttp::Failure failure;
        std::string body;
    };
    using Failure = datasnap::PlainHttp::Failure;
    const std::vector<Case> cases = {
        {"two different lengths", "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nContent-Length: 5\r\n\r\nhello",
         Failure::Malformed, ""},
        {"the same length twice", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\ncontent-length:  5\r\n\r\nhello",
         Failure::None, "hello"},
        {"chunk data without its CRLF",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabcXY0\r\n\r\n", Failure::Malformed, ""},
        {"chunk data with a lone LF",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\n\n0\r\n\r\n", Failure::Malformed, ""},
        {"two codings, the last one plain",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nTransfer-Encoding: identity\r\nContent-Length: 5\r\n\r\nhello",
         Failure::Malformed, ""},
        {"two codings, the last one chunked",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n",
         Failure::Malformed, ""},
        {"a head of 100 KiB",
         "HTTP/1.1 200 OK\r\nX-Relleno: " + std::string(100 * 1024, 'a') + "\r\nContent-Length: 5\r\n\r\nhello",
         Failure::Malformed, ""},
        {"a head of almost 64 KiB", "HTTP/1.1 200 OK\r\nX-Relleno: " + std::string(65000, 'a') + "\r\nContent-Length: 5\r\n\r\nhello",
         Failure::None, "hello"},
        {"a switch of protocol before the answer",
         "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello",
         Failure::Malformed, ""},
        {"an interim answer before the answer",
         "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello", Failure::None, "hello"},
        {"a status below 100", "HTTP/1.1 099 Odd\r\nContent-Length: 5\r\n\r\nhello", Failure::Malformed, ""},
        {"a status of 000", "HTTP/1.1 000 Odd\r\nContent-Length: 5\r\n\r\nhello", Failure::Malformed, ""},
        {"a status above 599", "HTTP/1.1 600 Odd\r\nContent-Length: 5\r\n\r\nhello", Failure::Malformed, ""},
        {"a status of 999", "HTTP/1.1 999 Odd\r\nContent-Length: 5\r\n\r\nhello", Failure::Malformed, ""},
        {"a status of 599", "HTTP/1.1 599 Odd\r\nContent-Length: 5\r\n\r\nhello", Failure::None, "hello"},
        {"a status of four digits", "HTTP/1.1 2000 OK\r\nContent-Length: 5\r\n\r\nhello", Failure::Malformed, ""},
        {"an interim status of four digits", "HTTP/1.1 1000 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello",
         Failure::Malformed, ""},
        {"a status with a sign", "HTTP/1.1 +20 OK\r\nContent-Length: 5\r\n\r\nhello", Failure::Malformed, ""},
        {"a status alone on its line", "HTTP/1.1 200\r\nContent-Length: 5\r\n\r\nhello", Failure::None, "hello"},
        {"chunks of gzip", "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip, chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n",
         Failure::Malformed, ""},
        {"gzip alone", "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip\r\nContent-Length: 5\r\n\r\nhello",
         Failure::Malformed, ""},
        {"chunked twice in one coding",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked, chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n", Failure::Malformed, ""},
        {"a plain body said so", "HTTP/1.1 200 OK\r\nTransfer-Encoding: identity\r\nContent-Length: 5\r\n\r\nhello",
         Failure::None, "hello"},
        {"chunks said in capitals and blanks",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding:  Chunked \r\n\r\n3\r\nabc\r\n0\r\n\r\n", Failure::None, "abc"},
        {"chunks as they should be",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n2\r\nde\r\n0\r\n\r\n", Failure::None,
         "abcde"},
    };
    for (const Case& c : cases) {
        RawPeer peer([&c](int fd) { return RawPeer::put(fd, c.wire); });
        datasnap::PlainHttp http("127.0.0.1", peer.port(), "", 5, 30, 30, 1 << 20);
        datasnap::HttpAnswer answer;
        EXPECT_EQ(http.post("/datasnap/rest/TServerMethods1/%22querie_in%22", "", "{}", answer), c.failure) << c.name;
        if (c.failure == Failure::None) {
            EXPECT_EQ(answer.body, c.body) << c.name;
        }
    }
}

// 128 MiB of interim answers sent at once cost their bytes, not their
// number times the block they are read in: the answer after them arrives
// well within the call's deadline.
TEST(DataSnapTransport, InterimAnswersInBulkAreDroppedBlockByBlock)
{
    RawPeer peer([](int fd) {
        std::string interim;
        while (interim.size() < (1 << 20)) interim += "HTTP/1.1 100 Continue\r\n\r\n";
        for (int i = 0; i < 128; ++i)
            if (!RawPeer::put(fd, interim)) return false;
        return RawPeer::put(fd, "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");
    });
    // A call may last 10 s, many times what reading 128 MiB takes.
    datasnap::PlainHttp http("127.0.0.1", peer.port(), "", 5, 30, 10, 1 << 20);
    datasnap::HttpAnswer answer;
    ASSERT_EQ(http.post("/datasnap/rest/TServerMethods1/%22querie_in%22", "", "{}", answer),
              datasnap::PlainHttp::Failure::None);
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.body, "ok");
}

// A 16 MiB answer in one-byte chunks (96 MiB on the wire) is read intact,
// each block of the socket parsed where it stands.
TEST(DataSnapTransport, AnAnswerInOneByteChunksIsReadInBlocks)
{
    constexpr std::size_t size = 16 << 20;
    std::string body(size, '\0');
    for (std::size_t i = 0; i < size; ++i) body[i] = char('a' + i % 26);
    RawPeer peer([&body](int fd) {
        std::string wire = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
        wire.reserve(wire.size() + body.size() * 6 + 5);
        for (const char c : body) wire.append("1\r\n").append(1, c).append("\r\n");
        wire.append("0\r\n\r\n");
        return RawPeer::put(fd, wire);
    });
    datasnap::PlainHttp http("127.0.0.1", peer.port(), "", 5, 300, 600, datasnap::maxAnswerBytes);
    datasnap::HttpAnswer answer;
    ASSERT_EQ(http.post("/datasnap/rest/TServerMethods1/%22querie_in%22", "", "{}", answer),
              datasnap::PlainHttp::Failure::None);
    EXPECT_EQ(answer.status, 200);
    EXPECT_TRUE(answer.body == body);
}

}  // namespace
