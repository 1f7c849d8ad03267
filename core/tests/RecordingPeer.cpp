#include "RecordingPeer.h"

#include <chrono>

#include <httplib.h>

PeerAnswer PeerAnswer::result(const std::string& text)
{
    return {200, nlohmann::json{{"result", {text}}}.dump()};
}

PeerAnswer PeerAnswer::error(const std::string& text, int status)
{
    return {status, nlohmann::json{{"error", text}}.dump()};
}

PeerAnswer PeerAnswer::raw(const std::string& body, int status)
{
    return {status, body};
}

RecordingPeer::RecordingPeer() : server_(std::make_unique<httplib::Server>())
{
    script_ = [](const RecordedCall&) { return PeerAnswer::result("Exito"); };
    server_->Post(R"(/datasnap/rest/TServerMethods1/(?:%22|")(\w+)(?:%22|"))",
                  [this](const httplib::Request& request, httplib::Response& response) {
                      RecordedCall call;
                      call.method = request.matches[1];
                      call.pragma = request.get_header_value("Pragma");
                      call.authorization = request.get_header_value("Authorization");
                      const auto body = nlohmann::json::parse(request.body, nullptr, false);
                      if (body.is_object() && body.contains("_parameters"))
                          for (const auto& argument : body["_parameters"]) call.arguments.push_back(argument.get<std::string>());
                      Script script;
                      {
                          std::lock_guard lock(mutex_);
                          calls_.push_back(call);
                          script = script_;
                      }
                      const PeerAnswer answer = script(call);
                      response.status = answer.status;
                      response.set_header("Pragma", "dssession=peer-session-1,dssessionexpires=300000");
                      response.set_content(answer.body, "application/json");
                  });
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

RecordingPeer::~RecordingPeer()
{
    server_->stop();
    thread_.join();
}

void RecordingPeer::setScript(Script script)
{
    std::lock_guard lock(mutex_);
    script_ = std::move(script);
}

void RecordingPeer::answerQueries(std::vector<std::string> answers)
{
    auto queue = std::make_shared<std::vector<std::string>>(std::move(answers));
    auto next = std::make_shared<std::size_t>(0);
    setScript([queue, next](const RecordedCall& call) {
        if (call.method == "querie_in" && *next < queue->size()) return PeerAnswer::result((*queue)[(*next)++]);
        return PeerAnswer::result("Exito");
    });
}

std::vector<RecordedCall> RecordingPeer::calls() const
{
    std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<std::string> RecordingPeer::sequence() const
{
    std::vector<std::string> names;
    for (const RecordedCall& call : calls()) {
        if ((call.method == "querie_in" || call.method == "Insert_in" || call.method == "Update_in") &&
            !call.arguments.empty()) {
            const auto request = nlohmann::json::parse(call.arguments[0], nullptr, false);
            for (const char* key : {"Nombre_qry", "Nombre_Insert", "Nombre_Update"})
                if (request.is_object() && request.contains(key)) names.push_back(request[key].get<std::string>());
        } else {
            names.push_back(call.method);
        }
    }
    return names;
}
