#include "ConnectionWatch.h"

#include "Log.h"

#include <linux/sockios.h>
#include <netinet/in.h>
#include <linux/tcp.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>

namespace zozsrv {

namespace {

// Whether the client sent something and nothing was answered (nor queued
// to be) on the socket.
bool sentUnanswered(int fd)
{
    tcp_info info{};
    socklen_t length = sizeof info;
    if (getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &length) != 0) return false;
    int queued = 0;
    if (ioctl(fd, SIOCOUTQ, &queued) != 0) return false;
    if (length < offsetof(tcp_info, tcpi_bytes_received) + sizeof info.tcpi_bytes_received) return false;
    return info.tcpi_bytes_received > 0 && info.tcpi_bytes_sent == 0 && queued == 0;
}

// Bytes the client has sent on the socket.
unsigned long long bytesReceived(int fd)
{
    tcp_info info{};
    socklen_t length = sizeof info;
    if (getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &length) != 0) return 0;
    if (length < offsetof(tcp_info, tcpi_bytes_received) + sizeof info.tcpi_bytes_received) return 0;
    return info.tcpi_bytes_received;
}

constexpr char badRequest[] = "HTTP/1.1 400 Bad Request\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";

void answerBadRequest(int fd)
{
    (void)!::send(fd, badRequest, sizeof badRequest - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
    logLine("- - - SOLICITUD (HTTP 400, no es HTTP)");
}

}  // namespace

struct ConnectionWatch::Link {
    int fd;  // a duplicate: the socket stays the same one until closed()
    std::string address;
    State state = State::Incomplete;
    Clock::time_point since = Clock::now();
    bool closing = false;
    bool requestLine = false;  // the first request's line came in
    bool session = false;      // carried a logged-in session's call
};

ConnectionWatch::ConnectionWatch(WatchLimits limits) : limits_(limits)
{
    patrol_ = std::thread([this] { patrol(); });
}

ConnectionWatch::~ConnectionWatch()
{
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    patrol_.join();
    for (Link* link : links_) {
        if (link->fd >= 0) ::close(link->fd);
        delete link;
    }
}

ConnectionWatch::Link* ConnectionWatch::opened(int fd, std::string address)
{
    auto* link = new Link{fd >= 0 ? ::dup(fd) : -1, std::move(address)};
    std::lock_guard lock(mutex_);
    links_.insert(link);
    ++open_;
    const std::size_t fromAddress = ++perAddress_[link->address];
    // Room for the next caller: the oldest connection that is only waiting goes.
    if (fromAddress + limits_.roomPerAddress > limits_.perAddress)
        if (Link* oldest = oldestWaiting(&link->address, link)) close(*oldest, "sin espacio para su dirección");
    if (open_ + limits_.room > limits_.connections)
        if (Link* oldest = oldestWaiting(nullptr, link)) close(*oldest, "sin espacio");
    return link;
}

void ConnectionWatch::requestLineIn(Link* link)
{
    if (!link) return;
    std::lock_guard lock(mutex_);
    link->requestLine = true;
}

void ConnectionWatch::requestIn(Link* link)
{
    if (!link) return;
    std::lock_guard lock(mutex_);
    link->state = State::Busy;
}

void ConnectionWatch::answered(Link* link)
{
    if (!link) return;
    std::lock_guard lock(mutex_);
    link->state = State::Idle;
    link->since = Clock::now();
}

void ConnectionWatch::carriesSession(Link* link, bool carries)
{
    if (!link) return;
    std::lock_guard lock(mutex_);
    link->session = carries;
}

void ConnectionWatch::closed(Link* link)
{
    if (!link) return;
    // Closed by the HTTP library before any request came in whole and
    // without an answer: what came was not HTTP. Say so (when the client is
    // gone, this write fails, which is all right).
    if (link->state == State::Incomplete && !link->closing && link->fd >= 0 && limits_.answerMalformed
        && sentUnanswered(link->fd)) {
        answerBadRequest(link->fd);
    }
    {
        std::lock_guard lock(mutex_);
        links_.erase(link);
        if (!link->closing) {
            --open_;
            if (--perAddress_[link->address] == 0) perAddress_.erase(link->address);
        }
    }
    if (link->fd >= 0) ::close(link->fd);
    delete link;
}

std::size_t ConnectionWatch::size() const
{
    std::lock_guard lock(mutex_);
    return open_;
}

void ConnectionWatch::close(Link& link, const char* why)
{
    if (link.closing) return;
    link.closing = true;
    --open_;
    if (--perAddress_[link.address] == 0) perAddress_.erase(link.address);
    if (link.fd >= 0) ::shutdown(link.fd, SHUT_RDWR);
    if (why) logLine(std::string("- - - conexión cerrada: ") + why);
}

// A connection that never completed a request goes before one that has
// (kept alive between the calls of a client that works): the oldest of the
// first kind, or else the one idle the longest. Without an address, the
// connections of the address that holds the most go first.
ConnectionWatch::Link* ConnectionWatch::oldestWaiting(const std::string* address, const Link* except) const
{
    Link* oldest = nullptr;
    std::size_t oldestHeld = 0;
    for (Link* link : links_) {
        if (link == except || link->closing || link->state == State::Busy || link->session) continue;
        if (address && link->address != *address) continue;
        std::size_t held = 0;
        if (!address) {
            const auto count = perAddress_.find(link->address);
            held = count == perAddress_.end() ? 0 : count->second;
        }
        const bool neverCompleted = link->state == State::Incomplete;
        const bool oldestNeverCompleted = oldest && oldest->state == State::Incomplete;
        if (!oldest || held > oldestHeld
            || (held == oldestHeld
                && ((neverCompleted && !oldestNeverCompleted)
                    || (neverCompleted == oldestNeverCompleted && link->since < oldest->since)))) {
            oldest = link;
            oldestHeld = held;
        }
    }
    return oldest;
}

void ConnectionWatch::patrol()
{
    const auto interval =
        std::min({limits_.requestTimeout / 8, limits_.keepAlive / 8, limits_.notHttpAfter / 2 + std::chrono::milliseconds(1)});
    std::unique_lock lock(mutex_);
    while (!wake_.wait_for(lock, interval, [this] { return stop_; })) {
        const Clock::time_point now = Clock::now();
        for (Link* link : links_) {
            if (link->closing) continue;
            // A client that sends HTTP sends its request line at once; bytes
            // that make none (NUL bytes, a TLS hello) are no HTTP.
            if (limits_.answerMalformed && link->state == State::Incomplete && !link->requestLine
                && now - link->since > limits_.notHttpAfter && link->fd >= 0 && bytesReceived(link->fd) > 0) {
                answerBadRequest(link->fd);
                close(*link, nullptr);
                continue;
            }
            if (link->state == State::Incomplete && now - link->since > limits_.requestTimeout)
                close(*link, "sin una llamada completa a tiempo");
            else if (link->state == State::Idle && now - link->since > limits_.keepAlive)
                close(*link, nullptr);  // an idle kept-alive one: the client opens another
        }
    }
}

}  // namespace zozsrv
