// Plain sockets to a server on loopback, for what a client library hides
// (the server's tests and its flood benchmarks share them).
#pragma once

#include <string>

namespace zozsrv::test {

// Plain sockets, for what a client library hides: a connection from a
// given loopback address (127.0.0.x; -1 when refused), a request written
// whole, and one whole answer read back ("" when none came within
// `seconds`, "<EOF>" appended when the server closed the connection).
int openFrom(const std::string& from, int port);
bool sendAll(int fd, const std::string& text);
std::string readReply(int fd, int seconds);
// A whole POST of `method` with `body`, carrying the session when given.
std::string rawRequest(const std::string& method, const std::string& body, const std::string& session = "");
// {"_parameters":["<login>","<password>"]}
std::string loginBody(const std::string& login, const std::string& password);
// Whether an answer has come in on `fd` (or the connection closed).
bool answered(int fd);

}  // namespace zozsrv::test
