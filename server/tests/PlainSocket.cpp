/*
 * Speaks HTTP by hand over blocking TCP sockets, so that a caller picks its loopback address and
 * can leave many requests waiting at once. The usual path is openFrom, sendAll with the text of
 * rawRequest, then readReply; answered can look in between without taking any bytes. The caller
 * owns the descriptor and closes it.
 */
#include "PlainSocket.h"

#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zozsrv::test {

int openFrom(const std::string& from, int port)
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    inet_pton(AF_INET, from.c_str(), &local.sin_addr);
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
    // The local port stays 0: bind fixes only the address and the system picks a free port. It has
    // to come before connect, which would otherwise choose the address itself.
    if (bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0
        || connect(fd, reinterpret_cast<sockaddr*>(&server), sizeof server) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

bool sendAll(int fd, const std::string& text)
{
    size_t sent = 0;
    while (sent < text.size()) {
        // send may take only part of the text, hence the offset. MSG_NOSIGNAL makes a closed
        // connection an error here instead of a SIGPIPE that would end the test process.
        const ssize_t n = send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

std::string readReply(int fd, int seconds)
{
    std::string text;
    for (;;) {
        const size_t headersEnd = text.find("\r\n\r\n");
        if (headersEnd != std::string::npos) {
            const size_t length = text.find("Content-Length: ");
            // 4 skips the blank line and 16 the header's name: with the headers ending at 100 and
            // a length of 20, the answer is whole at 124 bytes.
            if (length != std::string::npos && text.size() >= headersEnd + 4 + std::stoul(text.substr(length + 16)))
                return text;
        }
        pollfd readable{fd, POLLIN, 0};
        // The wait starts anew for each piece, so the limit is on each silence and not on the
        // whole answer.
        if (poll(&readable, 1, seconds * 1000) != 1) return text;
        char buffer[4096];
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) return text + "<EOF>";
        text.append(buffer, static_cast<size_t>(n));
    }
}

std::string rawRequest(const std::string& method, const std::string& body, const std::string& session)
{
    return "POST /datasnap/rest/TServerMethods1/%22" + method + "%22 HTTP/1.1\r\nHost: x\r\n"
           "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) + "\r\n"
           + (session.empty() ? "" : "Pragma: dssession=" + session + "\r\n") + "\r\n" + body;
}

std::string loginBody(const std::string& login, const std::string& password)
{
    return nlohmann::json{{"_parameters", {login, password}}}.dump();
}

bool answered(int fd)
{
    pollfd readable{fd, POLLIN, 0};
    return poll(&readable, 1, 0) == 1;
}

}  // namespace zozsrv::test
