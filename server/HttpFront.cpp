#include "HttpFront.h"

#include "Log.h"

#include <chrono>
#include <limits>
#include <stdexcept>

namespace zozsrv {
namespace {

constexpr const char* jsonType = "application/json";

void hashCredentials(unsigned char (&out)[crypto_generichash_BYTES], std::string_view text)
{
    crypto_generichash(out, sizeof out, reinterpret_cast<const unsigned char*>(text.data()), text.size(), nullptr, 0);
}

std::string_view trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

std::string shortId(const std::string& sessionId) { return sessionId.empty() ? "-" : sessionId.substr(0, 8); }

}  // namespace

std::string sessionOfPragma(std::string_view pragma)
{
    constexpr std::string_view key = "dssession=";
    while (!pragma.empty()) {
        const size_t comma = pragma.find(',');
        const std::string_view part = trim(pragma.substr(0, comma));
        if (part.substr(0, key.size()) == key) return std::string(trim(part.substr(key.size())));
        if (comma == std::string_view::npos) break;
        pragma.remove_prefix(comma + 1);
    }
    return {};
}

HttpFront::HttpFront(Dispatcher& dispatcher, std::chrono::seconds idleTimeout, const Credentials& credentials)
    : dispatcher_(dispatcher),
      sessionExpiry_(",dssessionexpires=" + std::to_string(idleTimeout.count() * 1000)),
      authRequired_(!credentials.user.empty())
{
    if (authRequired_) hashCredentials(expected_, credentials.user + ":" + credentials.password);

    server_.new_task_queue = [] { return new httplib::ThreadPool(workerThreads); };
    // One client keeps one connection for its whole run.
    server_.set_keep_alive_max_count(std::numeric_limits<int>::max());
    server_.set_keep_alive_timeout(30);
    server_.set_tcp_nodelay(true);
    server_.set_payload_max_length(64 * 1024 * 1024);

    server_.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
        if (!authRequired_ || authorized(request)) return httplib::Server::HandlerResponse::Unhandled;
        const Reply reply = errorReply(401, "AUTENTICACION", "Usuario o clave del servidor incorrectos.");
        response.status = reply.status;
        response.set_header("WWW-Authenticate", "Basic realm=\"zoziz\"");
        response.set_content(reply.body, jsonType);
        logLine("- - - AUTENTICACION");
        return httplib::Server::HandlerResponse::Handled;
    });

    const auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        handle(request, response);
    };
    server_.Post(R"(/datasnap/rest/TServerMethods1/(?:%22|")?(\w+)(?:%22|")?/?)", handler);

    // Whatever no route answered (unknown path, wrong HTTP method, a request
    // httplib could not read) gets the same error form as the calls.
    server_.set_error_handler(httplib::Server::HandlerWithResponse(
        [](const httplib::Request&, httplib::Response& response) {
        if (!response.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
        const Reply reply = response.status == 404
                                ? errorReply(404, "METODO_DESCONOCIDO", "El servidor no tiene ese método.")
                                : errorReply(response.status, "SOLICITUD", "La solicitud HTTP no es válida.");
        response.set_content(reply.body, jsonType);
        logLine("- - - " + reply.outcome + " (HTTP " + std::to_string(response.status) + ")");
        return httplib::Server::HandlerResponse::Handled;
    }));
    server_.set_exception_handler([](const httplib::Request&, httplib::Response& response, std::exception_ptr) {
        const Reply reply = errorReply(500, "INTERNO", "Error interno del servidor.");
        response.status = reply.status;
        response.set_content(reply.body, jsonType);
        logLine("- - - INTERNO (excepción no atendida)");
    });
}

int HttpFront::bind(const std::string& host, int port)
{
    const int bound = port == 0 ? server_.bind_to_any_port(host) : (server_.bind_to_port(host, port) ? port : -1);
    if (bound <= 0) throw std::runtime_error("no se pudo escuchar en " + host + ":" + std::to_string(port));
    return bound;
}

bool HttpFront::run() { return server_.listen_after_bind(); }

void HttpFront::stop() { server_.stop(); }

bool HttpFront::authorized(const httplib::Request& request) const
{
    const std::string value = request.get_header_value("Authorization");
    const std::string_view header = value;
    constexpr std::string_view scheme = "basic ";
    if (header.size() <= scheme.size()) return false;
    for (size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(header[i])) != scheme[i]) return false;
    const std::string_view encoded = trim(header.substr(scheme.size()));

    std::string decoded(encoded.size(), '\0');
    size_t length = 0;
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(decoded.data()), decoded.size(), encoded.data(),
                          encoded.size(), nullptr, &length, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0)
        return false;
    decoded.resize(length);

    unsigned char given[crypto_generichash_BYTES];
    hashCredentials(given, decoded);
    const bool same = sodium_memcmp(given, expected_, sizeof given) == 0;
    sodium_memzero(decoded.data(), decoded.size());
    return same;
}

void HttpFront::handle(const httplib::Request& request, httplib::Response& response)
{
    const auto started = std::chrono::steady_clock::now();
    const std::string method = request.matches[1];
    const Reply reply = dispatcher_.call(method, sessionOfPragma(request.get_header_value("Pragma")), request.body);
    const auto micros =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started).count();

    response.status = reply.status;
    if (!reply.sessionId.empty()) response.set_header("Pragma", "dssession=" + reply.sessionId + sessionExpiry_);
    response.set_content(reply.body, jsonType);

    std::string line = Dispatcher::isMethod(method) ? method : "?";
    line += ' ';
    line += reply.statement;
    line += ' ';
    line += shortId(reply.sessionId);
    line += ' ';
    line += reply.outcome;
    line += ' ';
    line += std::to_string(micros);
    line += "us";
    logLine(line);
}

}  // namespace zozsrv
