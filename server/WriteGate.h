// The database has one writer at a time. Inside the server the write lock
// is handed out by this gate, first come first served, before SQLite is
// asked for it: a session takes the gate before "Q_Update_inicia" (and
// before a write outside a transaction) and gives it back when its
// transaction ends. A caller that must wait is queued; a call waiting for
// its turn holds no thread (see acquireOrQueue).
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace zozsrv {

class WriteGate {
public:
    // Who holds or waits: a session, or the login recorder. Only compared.
    using Owner = const void*;
    using Clock = std::chrono::steady_clock;
    // Called once: with true when the gate has become the owner's, with
    // false when the owner waited longer than the gate's longest wait (or was
    // forgotten). Runs on the releasing thread or the gate's timer, and must
    // not block (it posts the call back to a worker).
    using Granted = std::function<void(bool)>;

    explicit WriteGate(std::chrono::milliseconds longestWait);
    ~WriteGate();
    WriteGate(const WriteGate&) = delete;
    WriteGate& operator=(const WriteGate&) = delete;

    // True when the gate is now the owner's (it was free and nobody waited,
    // or the owner held it already). Otherwise queues `granted` and answers
    // false.
    bool acquireOrQueue(Owner owner, Granted granted);
    // Queues `granted` even when the owner holds the gate (a later call of
    // the owner waits behind an earlier one).
    void enqueue(Owner owner, Granted granted);
    // True when the gate is now the owner's; never waits nor queues.
    bool tryAcquire(Owner owner);
    // Waits on this thread for the gate; false when the wait passed the
    // longest wait. An `unbounded` wait (the login recorder's, whose writes
    // are short) never runs out and goes ahead of the bounded ones, so it
    // waits only for the holder's end, never for the saves queued behind it.
    bool acquire(Owner owner, bool unbounded = false);
    bool holds(Owner owner) const;
    // Gives the gate to the next in line; nothing when the owner does not hold it.
    void release(Owner owner);
    // The owner ends (a session closed): its waits are dropped (their
    // callbacks get false) and the gate is released if it held it.
    void forget(Owner owner);

    std::chrono::milliseconds longestWait() const { return longestWait_; }

    // What a wait adds to the longest a holder may keep the gate, so that
    // the end of an overdue holder (noticed within a second by the session
    // sweeper) comes before the wait of the first in line runs out.
    static constexpr std::chrono::seconds noticeMargin{2};

private:
    struct Waiter {
        Owner owner;
        Clock::time_point deadline;  // max(): none
        Granted granted;
    };
    // Hands the gate to the first waiter; answers the callback to run
    // outside the lock.
    Granted passOn(std::unique_lock<std::mutex>& lock);
    void expire();

    const std::chrono::milliseconds longestWait_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;  // for the timer
    Owner owner_ = nullptr;
    std::deque<Waiter> waiters_;
    bool stop_ = false;
    std::thread timer_;
};

}  // namespace zozsrv
