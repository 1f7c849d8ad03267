#include "datasnap/Connection.h"

#include <cstdlib>

#include <httplib.h>

namespace datasnap {

namespace {

constexpr time_t kConnectTimeoutSeconds = 5;
constexpr time_t kReadTimeoutSeconds = 300;
constexpr time_t kWriteTimeoutSeconds = 60;

std::string envOrEmpty(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The session id from a "Pragma: dssession=<id>,dssessionexpires=<ms>" header.
std::string sessionFromPragma(const std::string& pragma)
{
    const std::string key = "dssession=";
    const auto start = pragma.find(key);
    if (start == std::string::npos) return {};
    const auto begin = start + key.size();
    const auto end = pragma.find_first_of(",; \t", begin);
    return pragma.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

}  // namespace

ConnectionParams ConnectionParams::fromEnvironment()
{
    ConnectionParams params;
    params.DSAuthenticationUser = envOrEmpty("ZOZIZ_DS_USER");
    params.DSAuthenticationPassword = envOrEmpty("ZOZIZ_DS_PASSWORD");
    return params;
}

Connection::Connection(ConnectionParams params) : Params(std::move(params)) {}

Connection::~Connection() = default;

std::string Connection::endpoint() const
{
    return Params.HostName + ":" + Params.Port;
}

std::string Connection::path(const std::string& serverClass, const std::string& method) const
{
    std::string context = Params.DSContext;
    if (context.empty() || context.front() != '/') context.insert(context.begin(), '/');
    if (context.back() != '/') context.push_back('/');
    return context + "rest/" + serverClass + "/%22" + method + "%22";
}

void Connection::Open()
{
    Close();
    int port = 0;
    const std::string& text = Params.Port;
    const bool digits = !text.empty() && text.size() <= 5 &&
                        text.find_first_not_of("0123456789") == std::string::npos;
    if (digits) port = std::stoi(text);
    if (port <= 0 || port > 65535)
        throw DataSnapError("El puerto del servidor \"" + text + "\" no es válido.");
    if (Params.HostName.empty()) throw DataSnapError("No se indicó la dirección del servidor.");

    auto client = std::make_unique<httplib::Client>(Params.HostName, port);
    client->set_keep_alive(true);
    client->set_tcp_nodelay(true);
    client->set_connection_timeout(kConnectTimeoutSeconds, 0);
    client->set_read_timeout(kReadTimeoutSeconds, 0);
    client->set_write_timeout(kWriteTimeoutSeconds, 0);
    if (!Params.DSAuthenticationUser.empty() || !Params.DSAuthenticationPassword.empty())
        client->set_basic_auth(Params.DSAuthenticationUser, Params.DSAuthenticationPassword);
    client_ = std::move(client);
    try {
        ServerMethodCommand getId(*this, "TServerMethods1.GetID");
        getId.execute({});
    } catch (...) {
        Close();
        throw;
    }
}

void Connection::Close()
{
    if (client_) client_->stop();
    client_.reset();
    sessionId_.clear();
}

bool Connection::Connected() const
{
    return client_ != nullptr;
}

nlohmann::json Connection::call(const std::string& serverClass, const std::string& method,
                                const std::vector<std::string>& arguments)
{
    if (!client_) throw DataSnapError("No hay conexión abierta con el servidor.");

    const std::string body = nlohmann::json{{"_parameters", arguments}}.dump();
    httplib::Headers headers;
    if (!sessionId_.empty()) headers.emplace("Pragma", "dssession=" + sessionId_);

    httplib::Result result = client_->Post(path(serverClass, method), headers, body, "application/json");
    if (!result) {
        switch (result.error()) {
        case httplib::Error::Connection:
        case httplib::Error::ConnectionTimeout:
            throw DataSnapError("No se pudo conectar con el servidor " + endpoint() + ".");
        case httplib::Error::Read:
            throw DataSnapError("El servidor " + endpoint() + " no respondió a " + method +
                                " (conexión perdida o tiempo de espera agotado).");
        case httplib::Error::Write:
            throw DataSnapError("Se perdió la conexión con el servidor " + endpoint() + ".");
        default:
            throw DataSnapError("Falló la llamada " + method + " al servidor " + endpoint() + ": " +
                                httplib::to_string(result.error()) + ".");
        }
    }

    const std::string session = sessionFromPragma(result->get_header_value("Pragma"));
    if (!session.empty()) sessionId_ = session;

    if (result->status == 401)
        throw DataSnapError("El servidor rechazó las credenciales de la conexión.");

    nlohmann::json answer = nlohmann::json::parse(result->body, nullptr, false);
    if (answer.is_object() && answer.contains("error")) {
        const nlohmann::json& error = answer["error"];
        throw DataSnapError("Error del servidor en " + method + ": " +
                            (error.is_string() ? error.get<std::string>() : error.dump()));
    }
    if (result->status != 200)
        throw DataSnapError("El servidor respondió " + std::to_string(result->status) + " a " + method + ".");
    if (!answer.is_object() || !answer.contains("result") || !answer["result"].is_array())
        throw DataSnapError("Respuesta no válida del servidor a " + method + ".");
    return std::move(answer["result"]);
}

ServerMethodCommand::ServerMethodCommand(Connection& connection, std::string text)
    : connection_(connection), text_(std::move(text))
{
    const auto dot = text_.find('.');
    serverClass_ = text_.substr(0, dot);
    method_ = dot == std::string::npos ? std::string() : text_.substr(dot + 1);
}

nlohmann::json ServerMethodCommand::execute(const std::vector<std::string>& arguments)
{
    return connection_.call(serverClass_, method_, arguments);
}

std::string ServerMethodCommand::executeString(const std::vector<std::string>& arguments)
{
    nlohmann::json result = execute(arguments);
    if (result.empty() || !result[0].is_string())
        throw DataSnapError("Respuesta no válida del servidor a " + method_ + ".");
    return result[0].get<std::string>();
}

}  // namespace datasnap
