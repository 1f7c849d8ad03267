/*
 * Counts, under one mutex, the calls each session holds and the bytes of larger bodies across all
 * sessions. Each give() must repeat the session and size of a take() that answered Yes, or the
 * totals drift.
 */
#include "BodyRoom.h"

namespace zozsrv {

BodyRoom::Taken BodyRoom::take(const std::string& sessionId, std::size_t bytes)
{
    const std::size_t shared = sharedPart(bytes);
    std::lock_guard lock(mutex_);
    const auto found = calls_.find(sessionId);
    if (found != calls_.end() && found->second >= limits_.callsPerSession) return Taken::SessionFull;
    // Subtracting on the limit's side keeps a huge announced size from wrapping round.
    if (shared > limits_.sharedBytes - shared_) return Taken::ServerFull;
    ++calls_[sessionId];
    shared_ += shared;
    return Taken::Yes;
}

void BodyRoom::give(const std::string& sessionId, std::size_t bytes)
{
    std::lock_guard lock(mutex_);
    const auto found = calls_.find(sessionId);
    if (found == calls_.end()) return;
    if (--found->second == 0) calls_.erase(found);
    shared_ -= sharedPart(bytes);
}

}  // namespace zozsrv
