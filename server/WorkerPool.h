// A fixed set of threads running the calls the HTTP front hands over.
//
// Calls are queued by a name (a login's account, a password check's
// account) and an address (the caller's, a session), and served in fair
// turns of both: the next call is the one whose name and address were both
// served the longest ago (a source never served, or served more than
// `memory` turns ago, counts as never), so no name and no address gets more
// than its share of the threads while another waits. A flood of one name
// from many addresses waits behind every other name; a flood of many names
// from a few addresses waits behind every other address; a caller new to
// both waits only for the calls already running and for those of other
// sources new to both that came before it. Addresses that were pushed back
// (a login from them failed, see pushBack) take these turns among
// themselves, and while calls of both kinds wait the two kinds are served
// one for one: callers whose logins fail, from however many addresses,
// take at most every other turn from the others. Nothing a caller names on
// its own (a login name it has no password for) changes where another
// caller's calls wait.
//
// With caps set, a name holds at most `perName` places (queued or running),
// an address at most `perAddress`, and the queue at most `total`; submit()
// refuses a call beyond them and says which cap. The places of a full name
// are shared among its addresses: a call from an address holding fewer of
// them than the name's most crowded address (with calls waiting) by two or
// more takes the place of that address's newest waiting call of the name,
// and a call from an address that is not pushed back takes the place of the
// newest waiting call of a pushed-back one; the call whose place is taken is
// then started refused. Likewise, when the queue is full, a call from an
// address holding fewer places than the address holding the most takes the
// place of that address's newest waiting call: a crowded address makes room
// out of its own calls.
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
// close() starts every waiting call as stopping and refuses new ones.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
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
    enum class Admission { Admitted, NameFull, AddressFull, QueueFull, Closed };
    // How a job starts: plainly; hurried, when the ordinary lane is long
    // (more than `backlog` calls of other names waiting; it may then answer
    // more cheaply); or refused, when its place went to another address's
    // call: of the full queue (Refused) or of its full name (NameRefused);
    // or stopping, when the pool was closed while it waited. A refused or
    // stopping job answers at once.
    enum class Start { Plain, Hurried, Refused, NameRefused, Stopping };
    // Turns after which a name or an address served counts as never served.
    static constexpr unsigned long long memory = 4096;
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
    // refused before this returns.
    Admission submit(const std::string& name, const std::string& address, Job job);
    // A login from `address` failed: its calls come after those of the
    // name's other addresses, and give up their places of a full name to
    // them, until a login from it enters (forgive).
    void pushBack(const std::string& address);
    void forgive(const std::string& address);
    // Starts every waiting call as stopping (on this thread) and refuses
    // every later one; then waits at most `longest` until no call runs.
    // False when some still ran then.
    bool close(std::chrono::milliseconds longest);
    // Queues a call of `name` in the priority lane; false when the name's
    // share or the lane is full.
    bool submitPriority(const std::string& name, Job job);
    // Queues a call that no cap applies to.
    void post(Job job) { submit({}, {}, std::move(job)); }
    // Whether `address` is pushed back now.
    bool pushedBack(const std::string& address) const;

private:
    struct Queued {
        unsigned long long number;  // in the order calls came
        Job job;
    };
    // The calls of one name.
    struct Name {
        std::unordered_map<std::string, std::deque<Queued>> byAddress;  // waiting
        std::unordered_map<std::string, std::size_t> heldByAddress;     // waiting or running
        std::size_t waiting = 0;
        std::size_t held = 0;  // waiting or running
    };

    void work(bool priorityOnly);
    // Whether an ordinary call waits; under mutex_.
    bool anyWaiting() const { return waiting_ > 0; }
    // The turn `key` was last served in (0: never, or too long ago); under mutex_.
    static unsigned long long lastServed(const std::unordered_map<std::string, unsigned long long>& served,
                                         const std::string& key);
    // The name and address whose call is served next; under mutex_, with a
    // call waiting.
    std::pair<std::string, std::string> nextTurn();
    // Records that `name` and `address` were served now, forgetting what
    // was served too long ago; under mutex_.
    void served(const std::string& name, const std::string& address);
    // The newest waiting call of the name (`key`) from a pushed-back
    // address other than `address` (of the one holding the most), taken out
    // of the queue; none when there is none. Under mutex_.
    Job takeNamePlaceFromPushedBack(const std::string& key, Name& name, const std::string& address);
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

    const Caps caps_;
    const std::size_t backlog_;
    const unsigned reserved_;  // threads that take only the priority lane
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::unordered_map<std::string, Name> names_;
    // The turn each name and each address was last served in, and when
    // each pushed-back address was pushed back; forgotten after `memory`
    // turns.
    std::unordered_map<std::string, unsigned long long> servedAddresses_, pushedBack_;
    // Names by the class of the address they were served from: not pushed
    // back [0], pushed back [1].
    std::unordered_map<std::string, unsigned long long> servedNames_[2];
    unsigned long long turn_ = 0;
    std::unordered_map<std::string, std::size_t> byAddress_;  // ordinary lane, waiting or running
    std::size_t held_ = 0;                                    // ordinary lane: waiting or running
    std::size_t waiting_ = 0;                                 // ordinary lane: waiting
    unsigned long long nextNumber_ = 0;
    std::deque<std::pair<std::string, Job>> priority_;
    std::unordered_map<std::string, std::size_t> priorityByName_;  // waiting or running
    std::size_t priorityHeld_ = 0;
    bool priorityTurn_ = true;  // whose turn it is on the shared threads when both lanes wait
    bool pushedBackTurn_ = false;  // whether pushed-back addresses go next when both classes wait
    unsigned running_ = 0;  // calls running, of both lanes
    bool closed_ = false;
    bool stop_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace zozsrv
