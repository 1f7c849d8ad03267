// The HTTP side of the server: the DataSnap-style REST route, Basic
// credentials, the session header, error answers for everything else, and
// the log line of every call.
//
// Connections are served by libmicrohttpd's epoll loops; idle and slow
// connections hold no thread, and ConnectionWatch closes those that wait
// too long or take the room of new callers. A call that may take long
// (hashing a password, a write outside the session's transaction) is handed
// to a pool of workers, so it never holds up other connections; the others
// answer on the event thread. Calls without a session (logins) have a pool
// of their own, with a bounded share per address (FrontLimits). A write waiting for its turn at the write lock
// is parked and holds no worker.
#pragma once

#include "ConnectionWatch.h"
#include "Dispatcher.h"

#include <sodium.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

struct MHD_Daemon;
struct MHD_Connection;

namespace zozsrv {

struct Credentials {
    std::string user;  // empty: no credentials asked
    std::string password;
};

// The certificate and key of HTTPS, as PEM text; empty: plain HTTP.
struct TlsFiles {
    std::string certificatePem;
    std::string keyPem;
};

// What one client may hold of the front.
struct FrontLimits {
    WatchLimits watch;                  // open connections, room kept, request and keep-alive timeouts
    unsigned readTimeoutSeconds = 120;  // a connection silent for longer while answered is closed
    unsigned eventThreads = 8;          // epoll loops reading and writing
    unsigned workers = 32;              // threads running the calls of sessions
    // Calls without a session (logins) run on workers of their own, so
    // they never hold up those of logged-in sessions. Each address may have
    // this many queued or running (more are answered OCUPADO at once), all
    // addresses together anonymousQueue; addresses are served in turn.
    unsigned anonymousWorkers = 3;
    std::size_t anonymousPerAddress = 64;
    std::size_t anonymousQueue = 512;
};

class HttpFront {
public:
    HttpFront(Dispatcher& dispatcher, std::chrono::seconds idleTimeout, const Credentials& credentials,
              TlsFiles tls = {}, FrontLimits limits = {});
    ~HttpFront();
    HttpFront(const HttpFront&) = delete;
    HttpFront& operator=(const HttpFront&) = delete;

    // Binds to host:port (port 0: a free one) and returns the port; throws
    // std::runtime_error when it cannot, among others when another process
    // already listens there.
    int bind(const std::string& host, int port);
    // Serves until stop(); returns false when serving failed.
    bool run();
    void stop();

    const FrontLimits& limits() const { return limits_; }

    struct Call;  // one request in progress (HttpFront.cpp)

private:
    class Workers;

    bool authorized(const char* authorization) const;
    Reply answer(const Call& call, bool wait, const LockWait& lockWait = {});
    // Runs the call on a worker; a call parked for the write lock comes back
    // here when its turn comes (or its wait ran out): `resumed`.
    void runOnWorker(Call* call, MHD_Connection* connection, bool ranOut, bool resumed);
    std::function<void()> workerJob(Call* call, MHD_Connection* connection, bool ranOut, bool resumed);

    Dispatcher& dispatcher_;
    const std::string sessionExpiry_;  // ",dssessionexpires=<ms>"
    const bool authRequired_;
    const TlsFiles tls_;
    const FrontLimits limits_;
    unsigned char expected_[crypto_generichash_BYTES] = {};  // hash of "user:password"
    int listenSocket_ = -1;
    MHD_Daemon* daemon_ = nullptr;
    std::unique_ptr<Workers> workers_;    // calls of sessions
    std::unique_ptr<Workers> anonymous_;  // calls without a session
    std::unique_ptr<ConnectionWatch> watch_;

    std::mutex stopMutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
};

// The dssession value of a Pragma header ("dssession=<id>,..."), or "".
std::string sessionOfPragma(std::string_view pragma);

// The method of a request path "/datasnap/rest/TServerMethods1/%22<method>%22"
// (quotes plain or encoded, either optional, a trailing '/' allowed), or ""
// when the path is not of that form.
std::string methodOfPath(std::string_view path);

}  // namespace zozsrv
