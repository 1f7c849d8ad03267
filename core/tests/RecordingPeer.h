// A stand-in application server for the request layer's tests: it records
// every server-method call and answers from a script.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace httplib {
class Server;
}

struct RecordedCall {
    std::string method;
    std::vector<std::string> arguments;
    std::string pragma;         // the request's Pragma header
    std::string authorization;  // the request's Authorization header
};

// What the peer sends back for one call.
struct PeerAnswer {
    int status = 200;
    std::string body;  // the whole HTTP body

    static PeerAnswer result(const std::string& text);
    static PeerAnswer error(const std::string& text, int status = 500);
    static PeerAnswer raw(const std::string& body, int status = 200);
};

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
    // The statement names of the recorded querie_in/Insert_in/Update_in calls, and the other methods by name.
    std::vector<std::string> sequence() const;

private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    Script script_;
    std::vector<RecordedCall> calls_;
};
