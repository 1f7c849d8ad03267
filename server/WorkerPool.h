// A fixed set of threads running the calls the HTTP front hands over.
//
// Calls are queued by a key (the caller's address, or one key for all) and
// served a key at a time in turn, so no key holds the others back. With caps
// set, a key holds at most `perKey` calls (queued or running) and the queue
// at most `total`; admit() refuses a call beyond them and says which cap.
//
// A second, smaller lane is served first: the logins of a name from an
// address where it has logged in before (HttpFront). Each name may hold at
// most `perName` places there, the lane at most `priorityTotal`; a call that
// finds no room in it goes to the ordinary lane. `reserved` further threads
// serve that lane only, so its calls never wait for ordinary ones to end.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace zozsrv {

class WorkerPool {
public:
    struct Caps {
        std::size_t perKey = 0;  // 0: no cap
        std::size_t total = 0;
        std::size_t priorityTotal = 0;  // 0: no priority lane
        std::size_t perName = 0;
    };
    enum class Admission { Admitted, KeyFull, QueueFull };
    // A job learns whether the ordinary lane is long when it starts (more
    // than `backlog` calls of other keys waiting): it may then answer more
    // cheaply.
    using Job = std::function<void(bool hurried)>;

    explicit WorkerPool(unsigned count) : WorkerPool(count, Caps{0, 0, 0, 0}, 0, 0) {}
    WorkerPool(unsigned count, Caps caps, std::size_t backlog, unsigned reserved);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Takes a place in the ordinary lane for a call of `key`.
    Admission admit(const std::string& key);
    // Takes a place in the priority lane for a call of `name`; false when
    // the name's share or the lane is full.
    bool admitPriority(const std::string& name);
    // Queues the call of an admitted place.
    void post(const std::string& key, Job job);
    void postPriority(const std::string& name, Job job);

private:
    void work(bool priorityOnly);

    const Caps caps_;
    const std::size_t backlog_;
    const unsigned reserved_;  // threads that take only the priority lane
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::unordered_map<std::string, std::deque<Job>> jobs_;
    std::unordered_map<std::string, std::size_t> held_;  // queued or running, by key
    std::deque<std::string> turns_;                       // keys with queued calls, in turn
    std::size_t queued_ = 0;                              // ordinary lane: queued or running
    std::size_t waiting_ = 0;                             // ordinary lane: queued
    std::deque<std::pair<std::string, Job>> priority_;
    std::unordered_map<std::string, std::size_t> byName_;  // priority lane, queued or running
    std::size_t priorityHeld_ = 0;
    bool stop_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace zozsrv
