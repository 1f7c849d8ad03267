// What the calls of logged-in sessions may hold of their bodies, decided
// from their headers before any of the body is read. A session has room for
// the calls its line admits (one running, a few waiting); a body larger
// than a small one also takes its announced size out of a bound the whole
// server shares, so no set of sessions holds more than that bound of
// bodies. Small bodies take nothing from the bound: they are bounded by the
// connections the front keeps.
#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

namespace zozsrv {

class BodyRoom {
public:
    struct Limits {
        std::size_t callsPerSession = 5;            // running and waiting
        std::size_t sharedBytes = 32 * 1024 * 1024;  // the larger bodies of all sessions together
        std::size_t smallBytes = 8 * 1024;           // bodies up to this take none of sharedBytes
    };
    enum class Taken { Yes, SessionFull, ServerFull };

    explicit BodyRoom(Limits limits) : limits_(limits) {}

    // A call of `sessionId` whose body may hold up to `bytes`: room for it,
    // or why there is none. Room taken is given back with give().
    Taken take(const std::string& sessionId, std::size_t bytes);
    void give(const std::string& sessionId, std::size_t bytes);

private:
    std::size_t sharedPart(std::size_t bytes) const { return bytes > limits_.smallBytes ? bytes : 0; }

    const Limits limits_;
    std::mutex mutex_;
    std::unordered_map<std::string, std::size_t> calls_;  // by session, those holding room
    std::size_t shared_ = 0;
};

}  // namespace zozsrv
