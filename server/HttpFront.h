// The HTTP side of the server: the DataSnap-style REST route, Basic
// credentials, the session header, error answers for everything else, and
// the log line of every call.
//
// Connections are served by libmicrohttpd's epoll loops; idle and slow
// connections hold no thread, and ConnectionWatch closes those that wait
// too long or take the room of new callers. A call that may take long
// (hashing a password, a write outside the session's transaction) is handed
// to a pool of workers, so it never holds up other connections; the others
// answer on the event thread. A call carrying a session nobody has is
// answered at once, before it takes any place. Logins (whatever open
// session they carry) and the other calls without a session have a pool of
// their own, served in fair turns of account and address (a login carrying
// a session is charged to that session's account, one without to the name
// it names), with a bounded share per account (shared among its addresses)
// and per address and a lane first served for the names that logged in
// before from the caller's address (FrontLimits). The password
// checks of logged-in sessions have a pool of their own too, served by
// account, smaller than the hash slots, so they neither hold the workers of
// other calls nor take every slot from logins. A session
// runs one call at a time: its next calls wait in its own line, holding no
// worker, and a few at most; the calls beyond those are refused from their
// headers, so a session holds at most the bodies of the calls its line
// admits, and the larger bodies of all sessions share one bound (BodyRoom).
// A write waiting for its turn at the write lock is parked and holds no
// worker. A call that carries no valid session is refused from its headers
// when its body would pass 8 KiB.
//
// HttpFront.cpp runs the daemon, reads bodies and runs the calls;
// Admission.cpp holds a call's admission, from its headers to its turn.
#pragma once

#include "BodyRoom.h"
#include "ConnectionWatch.h"
#include "Dispatcher.h"
#include "WorkerPool.h"

#include <sodium.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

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
    // they never hold up those of logged-in sessions. Each account may
    // have this many queued or running (as many as the sessions a user may
    // hold), each address anonymousPerAddress (more are answered OCUPADO at
    // once), all together anonymousQueue; accounts and addresses take turns
    // (WorkerPool).
    unsigned anonymousWorkers = 3;
    std::size_t anonymousPerName = 8;
    std::size_t anonymousPerAddress = 64;
    std::size_t anonymousQueue = 512;
    // Logins of a name from an address where it logged in before go first:
    // at most this many of one name, this many in all (more wait in the
    // ordinary queue).
    std::size_t returningPerName = 2;
    std::size_t returningQueue = 128;
    unsigned returningWorkers = 1;  // beside the anonymous workers, for those logins only
    // With more logins than this waiting, one for a name nobody has is
    // answered without the password check that evens out the time taken.
    std::size_t hurriedBacklog = 32;
    // Threads running the password checks of logged-in sessions (at most
    // PasswordCheck::sessionSlots check at once anyway).
    unsigned checkWorkers = 2;
    // Calls of one session waiting behind its running one; more are refused
    // from their headers, before their bodies are read.
    std::size_t waitingPerSession = 4;
    // The bodies over 8 KiB of all logged-in sessions' calls together, by
    // the size their headers announce (a chunked one counts as 1 MiB); a
    // call that would pass it is refused from its headers.
    std::size_t sharedBodyBytes = 32 * 1024 * 1024;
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
    // Refuses every call from now on (by a flag the event loops read),
    // answers the logins still waiting, and waits a little for those
    // running; the daemon is left running for the process's end.
    void stop();

    const FrontLimits& limits() const { return limits_; }

    struct Call;  // one request in progress (HttpFront.cpp)

    // The request's answer went out, or its connection ended; `call` is
    // null for a request refused before its body.
    void finished(Call* call, ConnectionWatch::Link* link);

private:
    enum class Turn { Now, Waiting, Refused };

    bool authorized(const char* authorization) const;
    // A request's headers were read (Admission.cpp): refuses it from them,
    // or makes its Call, with the room its body may take, in `state`.
    int admit(MHD_Connection* connection, const char* url, const char* method, void** state);
    Reply answer(const Call& call, bool wait, const LockWait& lockWait = {}, bool hurried = false);
    // Starts a whole request on the event loop (the answer or MHD_YES once
    // handed over).
    int begin(Call* call);
    // A session's call takes its turn: now, waiting in the session's line,
    // or refused when the line is full.
    Turn takeTurn(Call* call);
    // The session's running call ended: the next in its line starts.
    void leaveLine(const std::string& sessionId);
    // Starts a call that waited in its session's line (on a worker).
    void startWaiting(Call* call);
    // Hands a login (or another call for the login pool) over; false with
    // the refusal's text when the pool has no place for it.
    bool postLogin(Call* call, std::string& refusal);
    // The call is one of the logins whose answers a stop waits for.
    void countLogin(Call* call);
    // Runs a call of a logged-in session on a worker, or its password
    // check on the checks' pool.
    void runSessionCall(Call* call);
    // Runs the call on a worker; a call parked for the write lock comes back
    // here when its turn comes (or its wait ran out): `resumed`.
    void runOnWorker(Call* call, MHD_Connection* connection, bool ranOut, bool resumed);
    WorkerPool::Job workerJob(Call* call, MHD_Connection* connection, bool ranOut, bool resumed);

    Dispatcher& dispatcher_;
    const std::string sessionExpiry_;  // ",dssessionexpires=<ms>"
    const bool authRequired_;
    const TlsFiles tls_;
    const FrontLimits limits_;
    unsigned char expected_[crypto_generichash_BYTES] = {};  // hash of "user:password"
    int listenSocket_ = -1;
    MHD_Daemon* daemon_ = nullptr;
    std::unique_ptr<WorkerPool> workers_;    // calls of sessions
    std::unique_ptr<WorkerPool> anonymous_;  // logins and calls without a session
    std::unique_ptr<WorkerPool> checks_;     // password checks of logged-in sessions
    std::unique_ptr<ConnectionWatch> watch_;

    BodyRoom bodies_;  // what the calls of logged-in sessions hold of their bodies

    // Sessions with a call in progress, and the calls waiting behind it.
    std::mutex linesMutex_;
    std::unordered_map<std::string, std::deque<Call*>> lines_;

    std::mutex stopMutex_;
    std::condition_variable stopped_;
    std::atomic<bool> stopping_ = false;  // calls are refused from now on
    std::size_t loginsOut_ = 0;  // calls handed to the login pool whose answers have not gone out
};

// The dssession value of a Pragma header ("dssession=<id>,..."), or "".
std::string sessionOfPragma(std::string_view pragma);

// The method of a request path "/datasnap/rest/TServerMethods1/%22<method>%22"
// (quotes plain or encoded, either optional, a trailing '/' allowed), or ""
// when the path is not of that form.
std::string methodOfPath(std::string_view path);

}  // namespace zozsrv
