#include "RecordingPeer.h"

#include <chrono>

#include <httplib.h>

#include "COT_GENERALES.h"
#include "Proxi_DataSnap_Cliente.h"
#include "datasnap/Connection.h"

std::string RespuestaConsulta(const std::vector<std::vector<std::string>>& filas)
{
    if (filas.empty()) return "vacio";
    nlohmann::ordered_json answer;
    answer["Limit"] = std::to_string(filas.size() - 1);
    answer["Limit_Fields"] = std::to_string(filas.front().size());
    for (std::size_t r = 0; r < filas.size(); ++r) answer[std::to_string(r)] = nlohmann::json(filas[r]).dump();
    return answer.dump();
}

PeerAnswer PeerAnswer::result(const std::string& text)
{
    return {200, nlohmann::json{{"result", {text}}}.dump()};
}

PeerAnswer PeerAnswer::rows(const std::vector<std::vector<std::string>>& rows)
{
    return result(RespuestaConsulta(rows));
}

PeerAnswer PeerAnswer::error(const std::string& text, int status)
{
    return {status, nlohmann::json{{"error", text}}.dump()};
}

PeerAnswer PeerAnswer::raw(const std::string& body, int status)
{
    return {status, body};
}

namespace {

// The request a statement call sent: its one argument, parsed (not an object otherwise).
nlohmann::json Solicitud(const RecordedCall& call)
{
    if (call.arguments.empty()) return nlohmann::json();
    return nlohmann::json::parse(call.arguments.front(), nullptr, false);
}

}  // namespace

std::string Sentencia(const RecordedCall& call)
{
    const nlohmann::json solicitud = Solicitud(call);
    if (solicitud.is_object())
        for (const char* clave : {"Nombre_qry", "Nombre_Insert", "Nombre_Update"})
            if (solicitud.contains(clave)) return solicitud[clave].get<std::string>();
    return call.method;
}

std::vector<std::pair<std::string, std::string>> Parametros(const RecordedCall& call)
{
    std::vector<std::pair<std::string, std::string>> pares;
    const nlohmann::json solicitud = Solicitud(call);
    if (!solicitud.is_object() || !solicitud.contains("Parametros")) return pares;
    const auto& nombres = solicitud["Parametros"];
    const auto& valores = solicitud["Valor_Parametros"];
    for (std::size_t i = 0; i < nombres.size(); ++i)
        if (nombres[i] != "nnn") pares.emplace_back(nombres[i].get<std::string>(), valores[i].get<std::string>());
    return pares;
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
    // Without it each answer waits for the client's delayed acknowledgement.
    server_->set_tcp_nodelay(true);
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
    for (const RecordedCall& call : calls()) names.push_back(Sentencia(call));
    return names;
}

ClientePeer::ClientePeer(const RecordingPeer& peer)
{
    datasnap::ConnectionParams params;
    params.HostName = "127.0.0.1";
    params.Port = std::to_string(peer.port());
    connection_ = std::make_unique<datasnap::Connection>(params);
    connection_->Open();
    proxy_ = std::make_unique<TServerMethods1Client>(connection_.get());
    anterior_ = V_ServerMethods1Client;
    V_ServerMethods1Client = proxy_.get();
}

ClientePeer::~ClientePeer()
{
    if (V_ServerMethods1Client == proxy_.get()) V_ServerMethods1Client = anterior_;
}
