#include "datasnap/PlainHttp.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <string_view>

namespace datasnap {

namespace {

constexpr std::size_t maxHeaderBytes = 64 * 1024;

bool sameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool hasToken(std::string_view value, std::string_view token)
{
    while (!value.empty()) {
        const std::size_t comma = value.find(',');
        std::string_view part = value.substr(0, comma);
        while (!part.empty() && (part.front() == ' ' || part.front() == '\t')) part.remove_prefix(1);
        while (!part.empty() && (part.back() == ' ' || part.back() == '\t')) part.remove_suffix(1);
        if (sameName(part, token)) return true;
        if (comma == std::string_view::npos) break;
        value.remove_prefix(comma + 1);
    }
    return false;
}

// Whether the value is the one token, blanks around it aside.
bool hasOnlyToken(std::string_view value, std::string_view token)
{
    return value.find(',') == std::string_view::npos && hasToken(value, token);
}

// A whole number in `text` (decimal or, for chunk sizes, hexadecimal).
bool number(std::string_view text, std::size_t& value, int base)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    if (text.empty()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return error == std::errc() && end == text.data() + text.size();
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

PlainHttp::PlainHttp(std::string host, int port, std::string authorization, int connectTimeoutSeconds,
                     int readTimeoutSeconds, int callTimeoutSeconds, std::size_t maxBodyBytes)
    : host_(std::move(host)),
      port_(port),
      hostHeader_((host_.find(':') != std::string::npos ? "[" + host_ + "]" : host_) + ":" + std::to_string(port)),
      authorization_(std::move(authorization)),
      connectTimeoutMs_(connectTimeoutSeconds * 1000),
      readTimeoutMs_(readTimeoutSeconds * 1000),
      callTimeout_(std::chrono::seconds(callTimeoutSeconds)),
      maxBodyBytes_(maxBodyBytes)
{
}

PlainHttp::~PlainHttp() { disconnect(); }

int PlainHttp::waitMs(int limitMs) const
{
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline_ - std::chrono::steady_clock::now()).count();
    return left <= 0 ? 0 : static_cast<int>(std::min<long long>(left, limitMs));
}

bool PlainHttp::connect()
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (getaddrinfo(host_.c_str(), std::to_string(port_).c_str(), &hints, &found) != 0) return false;
    for (addrinfo* address = found; address && fd_ < 0; address = address->ai_next) {
        const int fd = ::socket(address->ai_family, address->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK,
                                address->ai_protocol);
        if (fd < 0) continue;
        bool open = ::connect(fd, address->ai_addr, address->ai_addrlen) == 0;
        if (!open && errno == EINPROGRESS) {
            pollfd waiting{fd, POLLOUT, 0};
            int error = 0;
            socklen_t length = sizeof error;
            const int wait = waitMs(connectTimeoutMs_);
            open = wait > 0 && ::poll(&waiting, 1, wait) == 1
                   && getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
        }
        if (!open) {
            ::close(fd);
            continue;
        }
        const int on = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on);
        fd_ = fd;
    }
    freeaddrinfo(found);
    return fd_ >= 0;
}

void PlainHttp::disconnect()
{
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    buffer_.clear();
}

bool PlainHttp::idleAndOpen() const
{
    // An idle kept-alive socket has nothing to read; the server's close (or
    // anything else it sent unasked) makes it readable.
    pollfd idle{fd_, POLLIN, 0};
    return ::poll(&idle, 1, 0) == 0;
}

bool PlainHttp::sendAll(const std::string& bytes)
{
    for (std::size_t sent = 0; sent < bytes.size();) {
        const ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd writable{fd_, POLLOUT, 0};
            const int wait = waitMs(readTimeoutMs_);
            if (wait > 0 && ::poll(&writable, 1, wait) == 1) continue;
        }
        return false;
    }
    return true;
}

bool PlainHttp::readMore()
{
    char block[64 * 1024];
    for (;;) {
        if (waitMs(readTimeoutMs_) == 0) {
            timedOut_ = true;
            return false;
        }
        const ssize_t n = ::recv(fd_, block, sizeof block, 0);
        if (n > 0) {
            buffer_.append(block, static_cast<std::size_t>(n));
            return true;
        }
        if (n == 0) return false;
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) return false;
        pollfd readable{fd_, POLLIN, 0};
        const int ready = ::poll(&readable, 1, waitMs(readTimeoutMs_));
        if (ready == 0) {
            timedOut_ = true;
            return false;
        }
        if (ready < 0 && errno != EINTR) return false;
    }
}

PlainHttp::Failure PlainHttp::readAnswer(HttpAnswer& answer, bool& keepAlive)
{
    std::size_t headerEnd;
    bool chunked = false;
    bool lengthKnown = false;
    std::size_t length = 0;
    // `start` is where the answer being read starts: the interim answers
    // before it are dropped only when more must be read, once per block
    // however many it held. `from` is where the end of its head is looked for.
    std::size_t start = 0;
    std::size_t from = 0;
    for (;;) {
        while ((headerEnd = buffer_.find("\r\n\r\n", from)) == std::string::npos) {
            if (buffer_.size() - start > maxHeaderBytes) return Failure::Malformed;
            from = std::max(start, buffer_.size() - std::min<std::size_t>(buffer_.size(), 3)) - start;
            buffer_.erase(0, start);
            start = 0;
            if (!readMore()) return Failure::NoAnswer;
        }
        // However it arrived, a head longer than any server sends is not an answer.
        if (headerEnd - start > maxHeaderBytes) return Failure::Malformed;
        // "HTTP/1.1 200 OK": the version, a blank, exactly three digits,
        // then a blank or the line's end ("2000" is no 200).
        const std::string_view head(buffer_.data() + start, headerEnd - start);
        const std::size_t lineEnd = head.find("\r\n");
        const std::string_view statusLine = head.substr(0, lineEnd);
        const auto threeDigits = [](std::string_view code) {
            return std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; });
        };
        std::size_t status = 0;
        if (statusLine.substr(0, 5) != "HTTP/" || statusLine.size() < 12 || statusLine[8] != ' '
            || !threeDigits(statusLine.substr(9, 3)) || (statusLine.size() > 12 && statusLine[12] != ' ')
            || !number(statusLine.substr(9, 3), status, 10))
            return Failure::Malformed;
        // A status out of HTTP's 1xx to 5xx says nothing of how the call went.
        if (status < 100 || status > 599) return Failure::Malformed;
        // 101 switches to another protocol, which a call never asks for: no
        // answer of ours follows it.
        if (status == 101) return Failure::Malformed;
        if (status >= 100 && status < 200) {  // an interim answer: the real one follows
            start = from = headerEnd + 4;
            continue;
        }
        answer.status = static_cast<long>(status);
        bool codingSeen = false;
        keepAlive = statusLine.substr(0, 8) != "HTTP/1.0";
        std::string_view headers = lineEnd == std::string_view::npos ? std::string_view() : head.substr(lineEnd + 2);
        while (!headers.empty()) {
            const std::size_t end = headers.find("\r\n");
            const std::string_view line = headers.substr(0, end);
            headers.remove_prefix(end == std::string_view::npos ? headers.size() : end + 2);
            const std::size_t colon = line.find(':');
            if (colon == std::string_view::npos) continue;
            const std::string_view name = line.substr(0, colon);
            const std::string_view value = line.substr(colon + 1);
            if (sameName(name, "Content-Length")) {
                // Two different lengths leave where the answer ends a guess.
                std::size_t stated = 0;
                if (!number(value, stated, 10) || (lengthKnown && stated != length)) return Failure::Malformed;
                length = stated;
                lengthKnown = true;
            } else if (sameName(name, "Transfer-Encoding")) {
                // Which of two codings holds is a guess, as with two lengths.
                if (codingSeen) return Failure::Malformed;
                codingSeen = true;
                // Chunks, or the body as it is: any other coding (gzip under
                // the chunks) would be read as what it is not.
                if (hasOnlyToken(value, "chunked")) chunked = true;
                else if (!hasOnlyToken(value, "identity")) return Failure::Malformed;
            } else if (sameName(name, "Connection")) {
                if (hasToken(value, "close")) keepAlive = false;
                if (hasToken(value, "keep-alive")) keepAlive = true;
            } else if (sameName(name, "Pragma")) {
                answer.pragma.assign(value);
            }
        }
        buffer_.erase(0, headerEnd + 4);
        break;
    }

    answer.body.clear();
    if (answer.status == 204 || answer.status == 304) return Failure::None;
    if (chunked) {
        // `at` is where the unread part of buffer_ starts; what lies before
        // it is dropped only when more must be read, so each block read is
        // parsed where it stands, however small its chunks.
        std::size_t at = 0;
        const auto more = [&] {
            buffer_.erase(0, at);
            at = 0;
            return readMore();
        };
        for (;;) {
            // The usual size line, hexadecimal digits and CRLF, is read in
            // place; anything else (an extension, blanks) the slow way.
            std::size_t size = 0;
            std::size_t line = 0;
            const char* p = buffer_.data() + at;
            const char* const end = buffer_.data() + buffer_.size();
            const char* digit = p;
            for (; digit < end && digit - p < 15; ++digit) {
                const int value = hexDigit(*digit);
                if (value < 0) break;
                size = size * 16 + static_cast<std::size_t>(value);
            }
            if (digit > p && end - digit >= 2 && digit[0] == '\r' && digit[1] == '\n') {
                line = static_cast<std::size_t>(digit - p) + 2;
            } else {
                std::size_t lineEnd;
                while ((lineEnd = buffer_.find("\r\n", at)) == std::string::npos) {
                    if (buffer_.size() - at > maxHeaderBytes) return Failure::Malformed;
                    if (!more()) return Failure::NoAnswer;
                }
                std::string_view sizeText(buffer_.data() + at, lineEnd - at);
                sizeText = sizeText.substr(0, sizeText.find(';'));
                if (!number(sizeText, size, 16)) return Failure::Malformed;
                line = lineEnd - at + 2;
            }
            if (size > maxBodyBytes_ - answer.body.size()) return Failure::TooLarge;
            if (size == 0) {  // trailers are not used: the empty line ends the answer
                while (buffer_.find("\r\n", at + line) == std::string::npos) {
                    if (buffer_.size() - at > maxHeaderBytes) return Failure::Malformed;
                    if (!more()) return Failure::NoAnswer;
                }
                buffer_.clear();
                return Failure::None;
            }
            while (buffer_.size() - at < line + size + 2)
                if (!more()) return Failure::NoAnswer;
            if (buffer_.compare(at + line + size, 2, "\r\n") != 0) return Failure::Malformed;
            answer.body.append(buffer_.data() + at + line, size);
            at += line + size + 2;
        }
    }
    if (lengthKnown) {
        if (length > maxBodyBytes_) return Failure::TooLarge;
        // Read into its whole length at once and handed over as it is: an
        // answer of many megabytes is neither grown nor copied.
        buffer_.reserve(length);
        while (buffer_.size() < length)
            if (!readMore()) return Failure::NoAnswer;
        buffer_.resize(length);
        answer.body.swap(buffer_);
        buffer_.clear();
        return Failure::None;
    }
    // Neither: the answer runs to the end of the connection.
    keepAlive = false;
    while (readMore())
        if (buffer_.size() > maxBodyBytes_) return Failure::TooLarge;
    if (timedOut_) return Failure::NoAnswer;
    answer.body.swap(buffer_);
    return Failure::None;
}

PlainHttp::Failure PlainHttp::post(const std::string& target, const std::string& pragma, const std::string& body,
                                   HttpAnswer& answer)
{
    request_.clear();
    request_.append("POST ").append(target).append(" HTTP/1.1\r\nHost: ").append(hostHeader_).append("\r\n");
    if (!authorization_.empty()) request_.append("Authorization: ").append(authorization_).append("\r\n");
    request_.append("Accept: */*\r\n");
    if (!pragma.empty()) request_.append("Pragma: ").append(pragma).append("\r\n");
    request_.append("Content-Type: application/json\r\nContent-Length: ")
        .append(std::to_string(body.size()))
        .append("\r\n\r\n")
        .append(body);

    deadline_ = std::chrono::steady_clock::now() + callTimeout_;
    for (int attempt = 0;; ++attempt) {
        bool reused = fd_ >= 0;
        if (reused && !idleAndOpen()) {
            disconnect();
            reused = false;
        }
        if (fd_ < 0 && !connect()) return Failure::Connect;
        buffer_.clear();
        timedOut_ = false;
        answer = HttpAnswer();
        const bool sent = sendAll(request_);
        bool keepAlive = true;
        const Failure failure = sent ? readAnswer(answer, keepAlive) : Failure::Send;
        // Nothing came back on a socket the server closed as the request
        // arrived: the request was not taken; once more on a fresh one.
        const bool unanswered = (failure == Failure::Send || failure == Failure::NoAnswer) && buffer_.empty()
                                && !timedOut_ && answer.status == 0;
        if (failure != Failure::None || !keepAlive) disconnect();
        if (unanswered && reused && attempt == 0) continue;
        return failure;
    }
}

}  // namespace datasnap
