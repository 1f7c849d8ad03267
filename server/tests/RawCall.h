// Calls a running zoziz-server the way the client does, through plain HTTP.
#pragma once

#include "PlainSocket.h"

#include <httplib.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace zoztest {
class TestServer;
}

namespace zozsrv::test {

using Pairs = std::vector<std::pair<std::string, std::string>>;

struct Answer {
    int status = 0;
    std::string body;
    std::string pragma;
    std::string wwwAuthenticate;
    std::string result() const;  // result[0] when it is a text, else ""
    std::string error() const;   // the "error" text, else ""
};

// The code word an answer begins with: "Exito", "VALOR", "OCUPADO"...
inline std::string codeOf(const Answer& answer)
{
    const std::string text = answer.status == 200 ? answer.result() : answer.error();
    return text.substr(0, text.find(' '));
}

// `base` with the pairs of `changes` put in place of those of the same name.
inline Pairs with(Pairs base, const Pairs& changes)
{
    for (const auto& [name, value] : changes)
        for (auto& pair : base)
            if (pair.first == name) pair.second = value;
    return base;
}

// The request JSON of a statement: `pairs` first, then "nnn" fillers up to 151.
std::string statementRequest(const std::string& nameKey, const std::string& name, const Pairs& pairs);
// {"_parameters":["<argument>"]}
std::string envelope(const std::string& argument);

// The three pairs of a LoginUsuario answer.
struct LoginReply {
    std::string flag;     // FlagRespuesta
    std::string user;     // UsuarioConectado
    std::string message;  // MensajeRespuesta
};

class RawClient {
public:
    RawClient(const std::string& host, int port);

    Answer call(const std::string& method, const std::string& body = "{\"_parameters\":[]}");
    Answer query(const std::string& name, const Pairs& pairs = {});
    Answer insert(const std::string& name, const Pairs& pairs = {});
    Answer update(const std::string& name, const Pairs& pairs = {});
    // LoginUsuario; throws when the answer is not the three pairs.
    LoginReply login(const std::string& user, const std::string& password);

    std::string session;  // sent as dssession when set; kept from every answer
    httplib::Client http;
};

// A client whose session the server's administrator logged into fully
// (its reset flag cleared first).
RawClient adminClient(const zoztest::TestServer& server);

// Gives the users whose login is like `loginLike` (a LIKE pattern) the
// password `password`, hashed at the interactive cost: each check of it
// takes a real hash.
void setSlowPasswords(const zoztest::TestServer& server, const std::string& loginLike, const std::string& password);
// `count` connections, the i-th from `from(i)`, each sending `request(i)`
// and left to be read later; a connection that cannot open is left out.
std::vector<int> sendFrom(int port, int count, const std::function<std::string(int)>& from,
                          const std::function<std::string(int)>& request);
void closeAll(const std::vector<int>& fds);

struct CommandResult {
    int exitCode = -1;
    std::string output;  // standard output and error together
};
// Runs zoziz-server with `args` to its end: through the command `as` when
// given (e.g. setpriv), and killed after `limitSeconds` when not 0.
CommandResult runServer(const std::vector<std::string>& args, const std::vector<std::string>& as = {},
                        int limitSeconds = 0);

// A fresh folder under the system temp dir, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& path() const { return path_; }
    void write(const std::string& name, const std::string& text) const;

private:
    std::string path_;
};

}  // namespace zozsrv::test
