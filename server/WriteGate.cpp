/*
 * Hands one write lock from owner to owner through a queue, with a timer thread that turns away
 * waiters whose deadline passes. The owner, the queue and the stop flag are read and changed under
 * mutex_. release and forget take the next waiter through passOn, which makes it the owner in the
 * same locked step, so no newcomer slips in between. Callbacks are collected under the lock and
 * run after it is let go, because one may call back into the gate and the mutex is not recursive.
 */
#include "WriteGate.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace zozsrv {

WriteGate::WriteGate(std::chrono::milliseconds longestWait) : longestWait_(longestWait)
{
    timer_ = std::thread([this] { expire(); });
}

WriteGate::~WriteGate()
{
    {
        // Set under the mutex, or the timer could test stop_, miss the notification and sleep on,
        // and join() would never return.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    timer_.join();
}

bool WriteGate::acquireOrQueue(Owner owner, Granted granted)
{
    std::lock_guard lock(mutex_);
    // nullptr marks a free gate, so an owner must not be null: it would seem to hold a free one.
    if (owner_ == owner) return true;
    if (!owner_ && waiters_.empty()) {
        owner_ = owner;
        return true;
    }
    waiters_.push_back({owner, Clock::now() + longestWait_, std::move(granted)});
    changed_.notify_all();
    return false;
}

void WriteGate::enqueue(Owner owner, Granted granted)
{
    std::lock_guard lock(mutex_);
    // The gate is not handed over here; the callback runs on a later release or forget, or at the
    // deadline.
    waiters_.push_back({owner, Clock::now() + longestWait_, std::move(granted)});
    changed_.notify_all();
}

bool WriteGate::tryAcquire(Owner owner)
{
    std::lock_guard lock(mutex_);
    if (owner_ == owner) return true;
    if (owner_ || !waiters_.empty()) return false;
    owner_ = owner;
    return true;
}

bool WriteGate::acquire(Owner owner, bool unbounded)
{
    struct Answer {
        std::mutex mutex;
        std::condition_variable done;
        std::optional<bool> granted;
    };
    // Shared with the callback, which may still be unlocking the mutex when this thread returns.
    const auto answer = std::make_shared<Answer>();
    {
        std::lock_guard lock(mutex_);
        if (owner_ == owner) return true;
        if (!owner_ && waiters_.empty()) {
            owner_ = owner;
            return true;
        }
        const Clock::time_point deadline = unbounded ? Clock::time_point::max() : Clock::now() + longestWait_;
        // Goes behind earlier unbounded waits and ahead of the first bounded one: with U1, B1, B2
        // queued, U2 gives U1, U2, B1, B2.
        const auto place =
            unbounded ? std::find_if(waiters_.begin(), waiters_.end(),
                                     [](const Waiter& waiter) { return waiter.deadline != Clock::time_point::max(); })
                      : waiters_.end();
        waiters_.insert(place, {owner, deadline, [answer](bool granted) {
                                    std::lock_guard lock(answer->mutex);
                                    answer->granted = granted;
                                    answer->done.notify_all();
                                }});
        changed_.notify_all();
    }
    std::unique_lock lock(answer->mutex);
    answer->done.wait(lock, [&] { return answer->granted.has_value(); });
    return *answer->granted;
}

bool WriteGate::holds(Owner owner) const
{
    std::lock_guard lock(mutex_);
    return owner_ == owner;
}

WriteGate::Granted WriteGate::passOn(std::unique_lock<std::mutex>&)
{
    owner_ = nullptr;
    if (waiters_.empty()) return {};
    Waiter next = std::move(waiters_.front());
    waiters_.pop_front();
    owner_ = next.owner;
    return std::move(next.granted);
}

void WriteGate::release(Owner owner)
{
    Granted next;
    {
        std::unique_lock lock(mutex_);
        if (owner_ != owner) return;
        next = passOn(lock);
    }
    if (next) next(true);
}

void WriteGate::forget(Owner owner)
{
    std::vector<Granted> dropped;
    Granted next;
    {
        std::unique_lock lock(mutex_);
        for (auto it = waiters_.begin(); it != waiters_.end();) {
            if (it->owner == owner) {
                dropped.push_back(std::move(it->granted));
                it = waiters_.erase(it);
            } else {
                ++it;
            }
        }
        // Comes after the owner's own waits are erased, or the gate could pass straight back to
        // it.
        if (owner_ == owner) next = passOn(lock);
    }
    for (Granted& granted : dropped) granted(false);
    if (next) next(true);
}

void WriteGate::expire()
{
    std::unique_lock lock(mutex_);
    while (!stop_) {
        Clock::time_point earliest = Clock::time_point::max();
        for (const Waiter& waiter : waiters_) earliest = std::min(earliest, waiter.deadline);
        if (earliest == Clock::time_point::max()) {
            changed_.wait(lock);
            continue;
        }
        // An early wake means the queue changed or the wake was spurious, so the earliest deadline
        // is worked out anew.
        if (changed_.wait_until(lock, earliest) == std::cv_status::no_timeout) continue;
        std::vector<Granted> late;
        const Clock::time_point now = Clock::now();
        for (auto it = waiters_.begin(); it != waiters_.end();) {
            if (it->deadline <= now) {
                late.push_back(std::move(it->granted));
                it = waiters_.erase(it);
            } else {
                ++it;
            }
        }
        lock.unlock();
        for (Granted& granted : late) granted(false);
        lock.lock();
    }
}

}  // namespace zozsrv
