// A fixed set of threads running the calls the HTTP front hands over.
//
// Calls are queued by a name (a login's name, an account) and an address
// (the caller's, a session) and served by name first: the names with
// waiting calls take turns, and within a name its addresses take turns, so
// neither a name nor an address holds the others back. A call is queued as
// of a name in good standing or of a failing one (a login name whose recent
// attempts failed, or that nobody has): failing names take their turns only
// when no name in good standing waits, so however many of them flood the
// queue, a name in good standing waits only for the calls already running.
//
// With caps set, a name holds at most `perName` places (queued or running),
// an address at most `perAddress`, and the queue at most `total`; submit()
// refuses a call beyond them and says which cap. The places of a full name
// are shared among its addresses: a call from an address holding fewer of
// them than the name's most crowded address (with calls waiting) takes the
// place of that address's newest waiting call of the name, which is then
// started refused. Likewise, when the queue is full, a call from an address
// holding fewer places than the address holding the most takes the place
// of that address's newest waiting call: a crowded address makes room out
// of its own calls.
//
// A second, smaller lane is served first: the logins of a name from an
// address where it has logged in before (HttpFront). Each name may hold at
// most `priorityPerName` places there, the lane at most `priorityTotal`; a
// call that finds no room in it goes to the ordinary lane. `reserved`
// further threads serve that lane only, so its calls never wait for
// ordinary ones to end; the other threads, while both lanes wait, take a
// call of each in turn, so a lane that is never empty starves neither.
//
// A job may hand back what sends its answer: it runs once the call's place
// is free, so the caller finds the place free when the answer arrives.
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
    // call: of the full queue (Refused) or of its full name (NameRefused).
    // A refused job answers at once.
    enum class Start { Plain, Hurried, Refused, NameRefused };
    enum class Standing { Good, Failing };
    // What sends a job's answer, run after its place is freed; may be empty.
    using Then = std::function<void()>;
    using Job = std::function<Then(Start)>;

    explicit WorkerPool(unsigned count) : WorkerPool(count, Caps{}, 0, 0) {}
    WorkerPool(unsigned count, Caps caps, std::size_t backlog, unsigned reserved);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Queues a call of `name` from `address` in the ordinary lane, or says
    // which cap refuses it. A waiting call whose place it took is started
    // refused before this returns. `standing` is the name's from now on.
    Admission submit(const std::string& name, const std::string& address, Job job,
                     Standing standing = Standing::Good);
    // From now on `name` is of that standing: its waiting calls move to the
    // back of that standing's turns (a login of it just failed, say).
    void setStanding(const std::string& name, Standing standing);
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
        std::unordered_map<std::string, std::size_t> heldByAddress;     // waiting or running
        std::deque<std::string> turns;  // addresses with waiting calls, in turn
        std::size_t waiting = 0;
        std::size_t held = 0;  // waiting or running
        Standing standing = Standing::Good;
        Standing queuedAs = Standing::Good;  // the turns it waits in, while it waits
    };

    void work(bool priorityOnly);
    std::deque<std::string>& turnsOf(Standing standing)
    {
        return standing == Standing::Good ? goodTurns_ : failingTurns_;
    }
    // Whether an ordinary call waits; under mutex_.
    bool anyWaiting() const { return !goodTurns_.empty() || !failingTurns_.empty(); }
    // The newest waiting call of the address that holds the most places,
    // taken out of the queue, when that address holds more than
    // `fewer` + 1; none otherwise. Under mutex_.
    Job takePlaceFromCrowdedAddress(std::size_t fewer);
    // The same among the places of one name (`key`) and its addresses that
    // have calls waiting. Under mutex_.
    Job takeNamePlaceFromCrowdedAddress(const std::string& key, Name& name, std::size_t fewer);
    // The newest waiting call of `name` (`key`) from `address`, taken out
    // of the queue and its place freed. Under mutex_.
    Job takeNewest(const std::string& key, Name& name, const std::string& address);
    void release(const std::string& name, const std::string& address);  // under mutex_
    // Gives the name (`key`) its standing, moving it to that standing's
    // turns when it waits in the other's. Under mutex_.
    void restand(const std::string& key, Name& name, Standing standing);

    const Caps caps_;
    const std::size_t backlog_;
    const unsigned reserved_;  // threads that take only the priority lane
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::unordered_map<std::string, Name> names_;
    std::deque<std::string> goodTurns_;                       // names in good standing with waiting calls, in turn
    std::deque<std::string> failingTurns_;                    // failing names with waiting calls, in turn
    std::unordered_map<std::string, std::size_t> byAddress_;  // ordinary lane, waiting or running
    std::size_t held_ = 0;                                    // ordinary lane: waiting or running
    std::size_t waiting_ = 0;                                 // ordinary lane: waiting
    unsigned long long nextNumber_ = 0;
    std::deque<std::pair<std::string, Job>> priority_;
    std::unordered_map<std::string, std::size_t> priorityByName_;  // waiting or running
    std::size_t priorityHeld_ = 0;
    bool priorityTurn_ = true;  // whose turn it is on the shared threads when both lanes wait
    bool stop_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace zozsrv
