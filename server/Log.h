// The server's log: one line per event on standard error, with the local time.
// Callers never pass parameter values or credentials.
#pragma once

#include <string_view>

namespace zozsrv {

void logLine(std::string_view text);

}  // namespace zozsrv
