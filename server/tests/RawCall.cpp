/*
 * Calls the server's REST methods as a client that keeps its connection and its session, and holds
 * the helpers for password hashes, batches of plain sockets and runs of the server's binary.
 * Statements are built as JSON, wrapped in an envelope and posted through call, which keeps the
 * session id of an answer and sends it with the next request. The order of calls on one client
 * therefore matters: what follows a login runs in its session.
 */
#include "RawCall.h"

#include "HttpFront.h"
#include "Passwords.h"
#include "TestServer.h"

#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace zozsrv::test {

using Json = nlohmann::json;

std::string Answer::result() const
{
    // Parsing without exceptions turns a body that is not JSON into a value that is no object, so
    // it gives "" like a missing result.
    const Json json = Json::parse(body, nullptr, false);
    if (json.is_object() && json.contains("result") && json["result"].is_array() && !json["result"].empty()
        && json["result"][0].is_string())
        return json["result"][0];
    return {};
}

std::string Answer::error() const
{
    const Json json = Json::parse(body, nullptr, false);
    if (json.is_object() && json.contains("error") && json["error"].is_string()) return json["error"];
    return {};
}

std::string statementRequest(const std::string& nameKey, const std::string& name, const Pairs& pairs)
{
    Json names = Json::array();
    Json values = Json::array();
    for (const auto& [key, value] : pairs) {
        names.push_back(key);
        values.push_back(value);
    }
    // Names and values are filled up together to 151 so that each value keeps its name's position:
    // ten pairs get 141 fillers. A longer list goes as it is.
    while (names.size() < 151) {
        names.push_back("nnn");
        values.push_back("");
    }
    return Json{{nameKey, name}, {"Parametros", names}, {"Valor_Parametros", values}}.dump();
}

// The argument is JSON already and travels as a string inside this JSON, so its quotes go out
// escaped.
std::string envelope(const std::string& argument) { return Json{{"_parameters", {argument}}}.dump(); }

RawClient::RawClient(const std::string& host, int port) : http(host, port)
{
    http.set_keep_alive(true);
    http.set_tcp_nodelay(true);
    http.set_read_timeout(30, 0);
}

Answer RawClient::call(const std::string& method, const std::string& body)
{
    httplib::Headers headers;
    if (!session.empty()) headers.emplace("Pragma", "dssession=" + session);
    const auto result = http.Post("/datasnap/rest/TServerMethods1/%22" + method + "%22", headers, body,
                                  "application/json");
    // Only a missing answer throws; an HTTP error status comes back in the Answer for the test to
    // check.
    if (!result) throw std::runtime_error("no answer from the server: " + httplib::to_string(result.error()));
    Answer answer;
    answer.status = result->status;
    answer.body = result->body;
    answer.pragma = result->get_header_value("Pragma");
    answer.wwwAuthenticate = result->get_header_value("WWW-Authenticate");
    // An answer without a session id leaves the earlier one in use.
    const std::string id = sessionOfPragma(answer.pragma);
    if (!id.empty()) session = id;
    return answer;
}

Answer RawClient::query(const std::string& name, const Pairs& pairs)
{
    return call("querie_in", envelope(statementRequest("Nombre_qry", name, pairs)));
}

Answer RawClient::insert(const std::string& name, const Pairs& pairs)
{
    return call("Insert_in", envelope(statementRequest("Nombre_Insert", name, pairs)));
}

Answer RawClient::update(const std::string& name, const Pairs& pairs)
{
    return call("Update_in", envelope(statementRequest("Nombre_Update", name, pairs)));
}

LoginReply RawClient::login(const std::string& user, const std::string& password)
{
    const Answer answer = call("LoginUsuario", Json{{"_parameters", {user, password}}}.dump());
    // The result is itself JSON text and needs a second parse. A refusal in plain words fails it
    // and throws with the whole body, so tests that expect one read the answer by other means.
    const Json triple = Json::parse(answer.result(), nullptr, false);
    if (!triple.is_object() || triple.size() != 3 || !triple.contains("FlagRespuesta"))
        throw std::runtime_error("LoginUsuario answered " + answer.body);
    return {triple["FlagRespuesta"], triple["UsuarioConectado"], triple["MensajeRespuesta"]};
}

RawClient adminClient(const zoztest::TestServer& server)
{
    server.setAdminPasswordFresh();
    RawClient client(server.host(), server.port());
    const LoginReply reply = client.login(server.adminLogin(), server.adminPassword());
    if (reply.flag != "0") throw std::runtime_error("the administrator's login answered " + reply.flag);
    return client;
}

// One hash is computed and given to every login the LIKE pattern matches. Being an UPDATE, it
// reaches only users already added. Both texts go into the SQL as they are, so they must hold no
// single quote.
void setSlowPasswords(const zoztest::TestServer& server, const std::string& loginLike, const std::string& password)
{
    server.exec("UPDATE usuarios_clave SET CLAVE_HASH = '" + hashPassword(password, HashCost::Interactive)
                + "' WHERE ID_USUARIO IN (SELECT ID_USUARIO FROM usuarios WHERE LOGIN LIKE '" + loginLike + "')");
}

// Sends the requests one after another without reading any answer, which leaves them all pending
// together. An address that cannot connect is skipped, so the list may be shorter than count and
// its positions may shift. The caller closes the descriptors, with closeAll for instance.
std::vector<int> sendFrom(int port, int count, const std::function<std::string(int)>& from,
                          const std::function<std::string(int)>& request)
{
    std::vector<int> fds;
    for (int i = 0; i < count; ++i) {
        const int fd = openFrom(from(i), port);
        if (fd < 0) continue;
        sendAll(fd, request(i));
        fds.push_back(fd);
    }
    return fds;
}

void closeAll(const std::vector<int>& fds)
{
    for (const int fd : fds) close(fd);
}

CommandResult runServer(const std::vector<std::string>& args, const std::vector<std::string>& as, int limitSeconds)
{
    // The words before the binary form a command that launches it, and timeout goes in front of
    // them all to limit the whole run. The shell reads this line, so no word may hold a single
    // quote.
    std::string command = limitSeconds > 0 ? "timeout " + std::to_string(limitSeconds) + " " : "";
    for (const std::string& word : as) command += "'" + word + "' ";
    command += "'" + zoztest::serverBinary().string() + "'";
    for (const std::string& arg : args) command += " '" + arg + "'";
    command += " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) throw std::runtime_error("popen failed");
    CommandResult result;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, n);
    // The output is read to its end first: a child with much to print would block on a full pipe
    // while pclose waited for it.
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "zoziz-server-test-XXXXXX").string();
    // mkdtemp writes the final name over the X's, so it needs the string's own buffer, and the
    // path is taken only afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir()
{
    // With an error code a failed removal is ignored; an exception leaving the destructor would
    // end the test process.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void TempDir::write(const std::string& name, const std::string& text) const
{
    // The stream is a temporary that closes at the end of the statement, so the text is written
    // out before a server run that reads it. A file of the same name is replaced.
    std::ofstream(std::filesystem::path(path_) / name, std::ios::binary) << text;
}

}  // namespace zozsrv::test
