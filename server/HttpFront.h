// The HTTP side of the server: the DataSnap-style REST route, Basic
// credentials, the session header, error answers for everything else, and
// the log line of every call.
#pragma once

#include "Dispatcher.h"

#include <httplib.h>
#include <sodium.h>

#include <string>

namespace zozsrv {

struct Credentials {
    std::string user;  // empty: no credentials asked
    std::string password;
};

class HttpFront {
public:
    HttpFront(Dispatcher& dispatcher, std::chrono::seconds idleTimeout, const Credentials& credentials);

    // Binds to host:port (port 0: a free one) and returns the port; throws
    // std::runtime_error when it cannot.
    int bind(const std::string& host, int port);
    // Serves until stop(); returns false when serving failed.
    bool run();
    void stop();

    static constexpr int workerThreads = 32;

private:
    bool authorized(const httplib::Request& request) const;
    void handle(const httplib::Request& request, httplib::Response& response);

    Dispatcher& dispatcher_;
    std::string sessionExpiry_;  // ",dssessionexpires=<ms>"
    bool authRequired_ = false;
    unsigned char expected_[crypto_generichash_BYTES] = {};  // hash of "user:password"
    httplib::Server server_;
};

// The dssession value of a Pragma header ("dssession=<id>,..."), or "".
std::string sessionOfPragma(std::string_view pragma);

}  // namespace zozsrv
