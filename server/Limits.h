// What one call may carry. Checked before anything is parsed, so no input
// can make the server recurse deeply or hold much memory.
#pragma once

#include <cstddef>
#include <string_view>

namespace zozsrv {

// The largest request body taken (HTTP 413, DEMASIADO_GRANDE, above it).
inline constexpr std::size_t maxBodyBytes = 1024 * 1024;
// The largest body of a login (a name and a password) and of any call that
// carries no valid session (which may only log in or read the login's own
// rows), checked from the headers before the body is held.
inline constexpr std::size_t maxSessionlessBodyBytes = 8 * 1024;
inline constexpr const char* bodyTooLarge = "La llamada es demasiado grande.";
// What each connection reads a request's line and headers into (and its
// body, piece by piece): headers of more than about 14 KiB get HTTP 431.
inline constexpr std::size_t connectionMemoryBytes = 16 * 1024;

// The deepest nesting of objects and arrays a body or a request argument
// may have: an object argument inside the body is four levels deep.
inline constexpr int maxJsonDepth = 8;

// The parameter pairs of a request (the client always sends 151).
inline constexpr std::size_t maxParameterPairs = 151;

// Throws Refusal (ANIDAMIENTO) when `json` nests objects and arrays deeper
// than maxJsonDepth. Looks at brackets outside strings only; whether the
// text is valid JSON is the parser's matter.
void checkJsonDepth(std::string_view json);

// The same refusal, for a parser that found the nesting too deep itself.
[[noreturn]] void refuseJsonDepth();

}  // namespace zozsrv
