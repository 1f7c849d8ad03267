// The open connections of the HTTP front and how long each has gone without
// a whole request, so that slow or idle callers cannot hold the front:
//
// - a connection that has not sent a whole request within the request
//   timeout of its opening, or whose next request is not whole within the
//   keep-alive timeout of its last answer, is closed;
// - past `connections - room` open connections (or `perAddress - roomPerAddress`
//   from one address) a new connection closes the oldest one that never
//   completed a request (of the address that holds the most connections, or
//   of its own), or when there is none the one idle the longest, so there is
//   always room for a caller, a crowded address makes room out of its own
//   connections, and a client's kept-alive connection outlasts connections
//   that only open. A connection that has carried a logged-in session's
//   call is never closed for room.
//
// A new connection that sends bytes but no HTTP request line (NUL bytes, a
// TLS hello on the plain port) is answered 400 and closed within a moment.
// A connection whose request is being answered is never closed here.
// Closing is a shutdown() of the socket; the HTTP library then ends the
// connection as if the client had.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>

namespace zozsrv {

struct WatchLimits {
    std::size_t connections = 1024;
    std::size_t perAddress = 256;
    std::size_t room = 64;
    std::size_t roomPerAddress = 16;
    std::chrono::milliseconds requestTimeout{10'000};
    std::chrono::milliseconds keepAlive{30'000};
    bool answerMalformed = true;  // plain HTTP: a request line that is not HTTP gets 400
    // Plain HTTP: a new connection that has sent bytes but no request line
    // by then is not HTTP; it gets 400 and is closed.
    std::chrono::milliseconds notHttpAfter{1000};
};

class ConnectionWatch {
public:
    struct Link;

    explicit ConnectionWatch(WatchLimits limits);
    ~ConnectionWatch();
    ConnectionWatch(const ConnectionWatch&) = delete;
    ConnectionWatch& operator=(const ConnectionWatch&) = delete;

    // A new connection on socket `fd` (kept open here through a duplicate
    // until closed()) from `address`.
    Link* opened(int fd, std::string address);
    // The request line of its request came in.
    void requestLineIn(Link* link);
    // Its request came in whole: no timeout runs while it is answered.
    void requestIn(Link* link);
    // Its answer went out: idle until its next request is whole.
    void answered(Link* link);
    // It carries a logged-in session's calls (or, `carries` false, it sent
    // more calls of its session than the session may have waiting).
    void carriesSession(Link* link, bool carries = true);
    void closed(Link* link);

    std::size_t size() const;

private:
    enum class State { Incomplete, Busy, Idle };
    using Clock = std::chrono::steady_clock;

    void close(Link& link, const char* why);  // under mutex_
    // The connection to close for room: of `address`, or (null) of the
    // address that holds the most; null when none may go.
    Link* oldestWaiting(const std::string* address, const Link* except) const;
    void patrol();

    const WatchLimits limits_;
    mutable std::mutex mutex_;
    std::unordered_set<Link*> links_;
    std::unordered_map<std::string, std::size_t> perAddress_;
    std::size_t open_ = 0;  // links not closing
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread patrol_;
};

}  // namespace zozsrv
