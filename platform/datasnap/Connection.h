// The connection to the application server.
//
// Server methods are called the DataSnap REST way over one kept-alive HTTP
// connection: POST <context>rest/<class>/%22<method>%22 with the arguments in
// {"_parameters":[...]}, the answer in {"result":[...]} or {"error":"..."}.
// The session id the server hands out in "Pragma: dssession=..." is kept and
// sent back on every later call. HTTPS is used when the installation asks
// for it (ZOZIZ_DS_PROTOCOL=https, trusting ZOZIZ_DS_CA_FILE when given).
//
// An answer is refused, naming the method, when it is larger than
// maxAnswerBytes or nests objects and arrays deeper than maxAnswerDepth,
// before anything parses it.
#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace datasnap {

inline constexpr std::size_t maxAnswerBytes = 32 * 1024 * 1024;
inline constexpr int maxAnswerDepth = 8;

// A call that could not be made or whose answer was refused or unreadable.
class DataSnapError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The connection's settings, as an installation keeps them. The
// authentication user and password, the protocol and the certificate
// authority come from the installation's environment (ZOZIZ_DS_USER,
// ZOZIZ_DS_PASSWORD, ZOZIZ_DS_PROTOCOL "http" or "https", ZOZIZ_DS_CA_FILE);
// nothing is built in.
struct ConnectionParams {
    std::string DriverName = "DataSnap";
    std::string CommunicationProtocol = "tcp/ip";
    std::string DSContext = "datasnap/";
    std::string HostName = "localhost";
    std::string Port = "8055";
    std::string DSProxyPort = "8888";
    std::string Filters = "{}";
    bool LoginPrompt = false;
    std::string DSAuthenticationUser;
    std::string DSAuthenticationPassword;
    std::string Protocol = "http";  // or "https"
    std::string CaFile;             // PEM file of the authority HTTPS trusts; empty: the system's

    static ConnectionParams fromEnvironment();
};

class Connection {
public:
    explicit Connection(ConnectionParams params = ConnectionParams::fromEnvironment());
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    ConnectionParams Params;

    // Connects and opens the session on the server; raises DataSnapError.
    void Open();
    void Close();
    bool Connected() const;

    // Runs <serverClass>.<method> with string arguments and returns the
    // answer's "result" array; raises DataSnapError.
    nlohmann::json call(const std::string& serverClass, const std::string& method,
                        const std::vector<std::string>& arguments);

    const std::string& sessionId() const { return sessionId_; }

private:
    std::string endpoint() const;
    std::string path(const std::string& serverClass, const std::string& method) const;

    struct Transport;
    std::unique_ptr<Transport> transport_;
    std::string sessionId_;
};

// One prepared server method: its request path is built once and reused.
class ServerMethodCommand {
public:
    ServerMethodCommand(Connection& connection, std::string text);  // text: "Class.Method"
    const std::string& Text() const { return text_; }
    nlohmann::json execute(const std::vector<std::string>& arguments);
    // The first result as text; raises DataSnapError when it is not a string.
    std::string executeString(const std::vector<std::string>& arguments);

private:
    Connection& connection_;
    std::string text_;
    std::string serverClass_;
    std::string method_;
};

}  // namespace datasnap
