// What the two halves of the HTTP front share: one request in progress
// (HttpFront::Call) and the small helpers that read its headers and send
// its answer. HttpFront.cpp runs the daemon, reads bodies and runs calls;
// Admission.cpp decides, from a call's headers on, whether and where it
// waits: its room, its session's line, its lane and its turn.
// Included by those two files only.
#pragma once

#include "HttpFront.h"

#include <microhttpd.h>

#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <string>
#include <string_view>

namespace zozsrv {

// One request from its headers to its answer.
struct HttpFront::Call {
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();  // its body came in
    MHD_Connection* connection = nullptr;
    ConnectionWatch::Link* link = nullptr;
    std::string address;  // the caller's
    std::string path;
    std::string method;
    std::string pragma;
    std::string sessionId;  // of the pragma
    std::string loginName;  // of a login's body
    std::string body;
    size_t received = 0;
    size_t bodyLimit = 0;
    size_t room = 0;         // of its body, taken from the front's BodyRoom
    bool holdsRoom = false;  // a logged-in session's call: gives its room back when it ends
    bool handedOver = false;
    bool inLine = false;  // holds or waits for its session's turn
    bool inLoginPool = false;  // handed to the login pool: counted until it ends
    // Set by the first of the two that must both have happened before a
    // call that waited in its session's line starts: its connection was
    // suspended, and its turn came.
    std::atomic<bool> lineReady = false;
    Reply reply;
};

namespace http {

inline constexpr const char* loginMethod = "LoginUsuario";

std::string_view trim(std::string_view text);
// The value of the request's header `name`, or null.
const char* header(MHD_Connection* connection, const char* name);
MHD_Result send(MHD_Connection* connection, const Reply& reply, const std::string& sessionExpiry,
                bool closeAfter = false);
// A request refused before its body is read (logged, no session).
MHD_Result refuse(MHD_Connection* connection, const Reply& reply, bool closeAfter = false);
ConnectionWatch::Link* linkOf(MHD_Connection* connection);
std::string addressText(const sockaddr* address);
// Whether the client closed its side of the connection (or it failed).
bool callerGone(MHD_Connection* connection);
// What sends a call's answer once its place in a pool is free.
WorkerPool::Then resume(MHD_Connection* connection);

}  // namespace http
}  // namespace zozsrv
