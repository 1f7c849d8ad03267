// A stand-in application server for the request layer's tests: it records
// every server-method call and answers from a script. With it: the answers
// it gives, what a recorded call carried, and a client that makes the
// program talk to it.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace httplib {
class Server;
}
namespace datasnap {
class Connection;
}
class TServerMethods1Client;

struct RecordedCall {
    std::string method;
    std::vector<std::string> arguments;
    std::string pragma;         // the request's Pragma header
    std::string authorization;  // the request's Authorization header
};

// The text of a query answer holding these rows, as the server writes it
// ("vacio" for none).
std::string RespuestaConsulta(const std::vector<std::vector<std::string>>& filas);

// What the peer sends back for one call.
struct PeerAnswer {
    int status = 200;
    std::string body;  // the whole HTTP body

    static PeerAnswer result(const std::string& text);
    // A query answer holding these rows (see RespuestaConsulta).
    static PeerAnswer rows(const std::vector<std::vector<std::string>>& rows);
    static PeerAnswer error(const std::string& text, int status = 500);
    static PeerAnswer raw(const std::string& body, int status = 200);
};

// The statement a querie_in / Insert_in / Update_in call named ("Q_Ins_TC");
// the method's name for any other call.
std::string Sentencia(const RecordedCall& call);
// The (name, value) pairs a statement call sent, in order, fillers left out;
// none for any other call.
std::vector<std::pair<std::string, std::string>> Parametros(const RecordedCall& call);

class RecordingPeer {
public:
    using Script = std::function<PeerAnswer(const RecordedCall&)>;

    // Answers every call with "Exito" until a script is set.
    RecordingPeer();
    ~RecordingPeer();

    int port() const { return port_; }
    void setScript(Script script);
    // Answers querie_in with the given texts in turn, everything else with "Exito".
    void answerQueries(std::vector<std::string> answers);
    std::vector<RecordedCall> calls() const;
    // What every recorded call ran, in order: its statement, or its method (see Sentencia).
    std::vector<std::string> sequence() const;

private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    Script script_;
    std::vector<RecordedCall> calls_;
};

// The program's server proxy talks to `peer` while this lives (through a
// connection of its own, opened at once); the proxy it replaced comes back
// afterwards.
class ClientePeer {
public:
    explicit ClientePeer(const RecordingPeer& peer);
    ~ClientePeer();
    ClientePeer(const ClientePeer&) = delete;
    ClientePeer& operator=(const ClientePeer&) = delete;

private:
    std::unique_ptr<datasnap::Connection> connection_;
    std::unique_ptr<TServerMethods1Client> proxy_;
    TServerMethods1Client* anterior_ = nullptr;
};
