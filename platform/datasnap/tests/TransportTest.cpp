// The client transport against a peer that answers whatever a test says:
// what goes on the wire, and the answers it refuses before parsing them.
#include "datasnap/Connection.h"

#include <gtest/gtest.h>
#include <httplib.h>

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
            response.set_content(request.target.find("GetID") != std::string::npos ? R"({"result":["abc"]})" : answer,
                                 "application/json");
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

}  // namespace
