// Plain HTTP/1.1 over one kept-alive loopback or LAN socket: the calls of an
// "http" connection. A call is one write of the request (Nagle off) and a
// blocking read of the answer by its Content-Length (or chunks, or to the
// end), every wait bounded by poll: no silence longer than the read
// timeout, and no call, however the server dribbles its answer (interim
// 1xx answers without end, a byte at a time), longer than the call timeout.
// Chunks and interim answers are taken from each block read as it stands,
// so that tiny ones cost no more than their bytes. An answer whose end is in
// doubt (two different Content-Lengths, two Transfer-Encodings, chunk data
// not followed by CRLF), a head over 64 KiB and a 101 answer are Malformed.
//
// A kept-alive socket the server closed while idle is noticed before the
// request goes out and opened again; a request the server dropped unread
// (it closed as the request arrived: nothing answered) is sent once more on
// a fresh socket, as libcurl does.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace datasnap {

struct HttpAnswer {
    long status = 0;
    std::string pragma;  // the Pragma header's value, as sent
    std::string body;
};

class PlainHttp {
public:
    enum class Failure {
        None,
        Connect,    // the server could not be reached
        Send,       // the request could not be sent
        NoAnswer,   // no full answer: connection lost or silent too long
        TooLarge,   // the answer is longer than the limit
        Malformed,  // not an HTTP answer
    };

    // `authorization`: the whole Authorization header value, or empty.
    PlainHttp(std::string host, int port, std::string authorization, int connectTimeoutSeconds,
              int readTimeoutSeconds, int callTimeoutSeconds, std::size_t maxBodyBytes);
    ~PlainHttp();
    PlainHttp(const PlainHttp&) = delete;
    PlainHttp& operator=(const PlainHttp&) = delete;

    // POSTs `body` (application/json) to `target`, with "Pragma: <pragma>"
    // when it is not empty. Failure::None: `answer` holds the answer.
    Failure post(const std::string& target, const std::string& pragma, const std::string& body, HttpAnswer& answer);

private:
    bool connect();
    void disconnect();
    bool sendAll(const std::string& bytes);
    // Reads more of the answer into buffer_; false on end, error or timeout
    // (timedOut_ tells which).
    bool readMore();
    // How long the next wait may be: `limitMs`, or less when the call's
    // deadline is nearer; 0 once it has passed.
    int waitMs(int limitMs) const;
    bool idleAndOpen() const;
    Failure readAnswer(HttpAnswer& answer, bool& keepAlive);

    const std::string host_;
    const int port_;
    const std::string hostHeader_;
    const std::string authorization_;
    const int connectTimeoutMs_;
    const int readTimeoutMs_;
    const std::chrono::milliseconds callTimeout_;
    const std::size_t maxBodyBytes_;
    std::chrono::steady_clock::time_point deadline_;
    int fd_ = -1;
    bool timedOut_ = false;
    std::string request_;  // reused from call to call
    std::string buffer_;   // bytes read and not yet taken
};

}  // namespace datasnap
