// A fixed set of threads running the calls the HTTP front hands over.
//
// Calls are queued by a name (a login's name) and an address (the caller's)
// and served by name first: the names with waiting calls take turns, and
// within a name its addresses take turns, so neither a name nor an address
// holds the others back. With caps set, a name holds at most `perName`
// places (queued or running), an address at most `perAddress`, and the
// queue at most `total`; submit() refuses a call beyond them and says which
// cap. When the queue is full, a call from an address holding fewer places
// than the address holding the most takes the place of that address's
// newest waiting call, which is then started refused: a crowded address
// makes room out of its own calls.
//
// A second, smaller lane is served first: the logins of a name from an
// address where it has logged in before (HttpFront). Each name may hold at
// most `priorityPerName` places there, the lane at most `priorityTotal`; a
// call that finds no room in it goes to the ordinary lane. `reserved`
// further threads serve that lane only, so its calls never wait for
// ordinary ones to end.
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
        std::size_t perName = 0;  // 0: no cap
        std::size_t perAddress = 0;
        std::size_t total = 0;
        std::size_t priorityTotal = 0;  // 0: no priority lane
        std::size_t priorityPerName = 0;
    };
    enum class Admission { Admitted, NameFull, AddressFull, QueueFull };
    // How a job starts: plainly; hurried, when the ordinary lane is long
    // (more than `backlog` calls of other names waiting; it may then answer
    // more cheaply); or refused, when its place went to another address's
    // call (it answers at once that the queue is full).
    enum class Start { Plain, Hurried, Refused };
    using Job = std::function<void(Start)>;

    explicit WorkerPool(unsigned count) : WorkerPool(count, Caps{}, 0, 0) {}
    WorkerPool(unsigned count, Caps caps, std::size_t backlog, unsigned reserved);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Queues a call of `name` from `address` in the ordinary lane, or says
    // which cap refuses it. A waiting call whose place it took is started
    // refused before this returns.
    Admission submit(const std::string& name, const std::string& address, Job job);
    // Queues a call of `name` in the priority lane; false when the name's
    // share or the lane is full.
    bool submitPriority(const std::string& name, Job job);
    // Queues a call that no cap applies to.
    void post(Job job) { submit({}, {}, std::move(job)); }

private:
    struct Queued {
        unsigned long long number;  // in the order calls came
        Job job;
    };
    // The calls of one name.
    struct Name {
        std::unordered_map<std::string, std::deque<Queued>> byAddress;  // waiting
        std::deque<std::string> turns;  // addresses with waiting calls, in turn
        std::size_t waiting = 0;
        std::size_t held = 0;  // waiting or running
    };

    void work(bool priorityOnly);
    // The newest waiting call of the address that holds the most places,
    // taken out of the queue, when that address holds more than
    // `fewer` + 1; none otherwise. Under mutex_.
    Job takePlaceFromCrowdedAddress(std::size_t fewer);
    void release(const std::string& name, const std::string& address);  // under mutex_

    const Caps caps_;
    const std::size_t backlog_;
    const unsigned reserved_;  // threads that take only the priority lane
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::unordered_map<std::string, Name> names_;
    std::deque<std::string> nameTurns_;                      // names with waiting calls, in turn
    std::unordered_map<std::string, std::size_t> byAddress_;  // ordinary lane, waiting or running
    std::size_t held_ = 0;                                    // ordinary lane: waiting or running
    std::size_t waiting_ = 0;                                 // ordinary lane: waiting
    unsigned long long nextNumber_ = 0;
    std::deque<std::pair<std::string, Job>> priority_;
    std::unordered_map<std::string, std::size_t> priorityByName_;  // waiting or running
    std::size_t priorityHeld_ = 0;
    bool stop_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace zozsrv
