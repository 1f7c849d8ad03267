/*
 * Holds jobs in an ordinary and a priority lane and runs them on a fixed set of threads. submit
 * checks the caps, may take out a waiting job to make room, and queues the new one; work picks a
 * job, runs it, frees its place and then runs what the job handed back. A place is held from
 * admission until the job returns, while the waiting counts already fall when a thread picks the
 * call. names_, byAddress_, held_ and waiting_ describe the same calls, so they must change
 * together under mutex_. Jobs and their answers run outside that lock.
 */
#include "WorkerPool.h"

#include <algorithm>
#include <optional>
#include <tuple>

namespace zozsrv {

WorkerPool::WorkerPool(unsigned count, Caps caps, std::size_t backlog, unsigned reserved)
    : caps_(caps), backlog_(backlog), reserved_(reserved)
{
    // With count 4 and reserved 2, threads 4 and 5 serve the priority lane only. threads_ is the
    // last member declared, so the threads find all the others already built.
    for (unsigned i = 0; i < count + reserved; ++i) threads_.emplace_back([this, i, count] { work(i >= count); });
}

WorkerPool::~WorkerPool()
{
    {
        std::lock_guard lock(mutex_);
        // Set under the lock so that a thread between testing its wait condition and falling
        // asleep cannot miss the wake-up.
        stop_ = true;
    }
    wake_.notify_all();
    // Threads leave only once the lanes they serve are empty, so without an earlier close() this
    // join also waits for the queued calls to run.
    for (std::thread& thread : threads_) thread.join();
}

WorkerPool::Admission WorkerPool::submit(const std::string& name, const std::string& address, Job job)
{
    // Declared outside the locked block, because the displaced job is started only after mutex_ is
    // released.
    Job displaced;
    Start displacedAs = Start::Refused;
    {
        std::lock_guard lock(mutex_);
        if (closed_) return Admission::Closed;
        const auto from = byAddress_.find(address);
        const std::size_t fromAddress = from == byAddress_.end() ? 0 : from->second;
        // Comes before any displacing, so an address at its own cap never pushes out another's
        // call.
        if (caps_.perAddress && fromAddress >= caps_.perAddress) return Admission::AddressFull;
        const auto known = names_.find(name);
        if (caps_.perName && known != names_.end() && known->second.held >= caps_.perName) {
            const auto mine = known->second.heldByAddress.find(address);
            displaced = takeNamePlaceFromCrowdedAddress(
                name, known->second, mine == known->second.heldByAddress.end() ? 0 : mine->second);
            // The second attempt is only for addresses that are not pushed back; the first
            // compares numbers of places whatever the class.
            if (!displaced && !pushedBack_.contains(address))
                displaced = takeNamePlaceFromPushedBack(name, names_.find(name)->second, address);
            if (!displaced) return Admission::NameFull;
            // The place taken from the name was also given back to held_, so the total needs no
            // check in this case.
            displacedAs = Start::NameRefused;
        } else if (caps_.total && held_ >= caps_.total) {
            displaced = takePlaceFromCrowdedAddress(fromAddress);
            if (!displaced) return Admission::QueueFull;
        }
        // Looked up afresh because displacing may have erased the entry: with perName 1, taking
        // its only call forgets the name.
        Name& entry = names_[name];
        // Numbers rise across all names, so calls of different names can be compared by age.
        entry.byAddress[address].push_back({nextNumber_++, std::move(job)});
        ++entry.waiting;
        ++entry.held;
        ++entry.heldByAddress[address];
        ++byAddress_[address];
        ++held_;
        ++waiting_;
    }
    // A thread kept for the priority lane would not take it: wake them all then.
    if (reserved_ > 0) wake_.notify_all();
    else wake_.notify_one();
    // Runs on the submitting thread. The displaced call's place is already freed, so its answer
    // can go out right after the job returns.
    if (displaced) {
        if (const Then then = displaced(displacedAs)) then();
    }
    return Admission::Admitted;
}

WorkerPool::Job WorkerPool::takePlaceFromCrowdedAddress(std::size_t fewer)
{
    const auto crowded = std::max_element(byAddress_.begin(), byAddress_.end(),
                                          [](const auto& a, const auto& b) { return a.second < b.second; });
    // The margin of two keeps a swap from merely turning the imbalance round. If the newcomer
    // holds 2 and the other 3, nothing moves; with 4 against 2, both end at 3.
    if (crowded == byAddress_.end() || crowded->second <= fewer + 1) return {};
    const std::string address = crowded->first;
    // Its newest waiting call, whichever name it carries.
    Name* newestName = nullptr;
    const std::string* newestNameKey = nullptr;
    for (auto& [key, entry] : names_) {
        const auto queued = entry.byAddress.find(address);
        if (queued == entry.byAddress.end()) continue;
        // back() is valid because an address stays in byAddress only while it has calls waiting:
        // takeNewest and work erase emptied queues.
        if (!newestName || queued->second.back().number > newestName->byAddress[address].back().number) {
            newestName = &entry;
            newestNameKey = &key;
        }
    }
    if (!newestName) return {};  // all its calls are running
    // The key is copied because release may erase the names_ entry that owns it.
    return takeNewest(std::string(*newestNameKey), *newestName, address);
}

WorkerPool::Job WorkerPool::takeNamePlaceFromCrowdedAddress(const std::string& key, Name& name, std::size_t fewer)
{
    const std::string* crowded = nullptr;
    std::size_t most = 0;
    // Goes through waiting calls only, as a running one cannot give up its place, yet ranks the
    // addresses by all places they hold, running ones included.
    for (const auto& [address, queued] : name.byAddress) {
        const std::size_t held = name.heldByAddress.at(address);
        if (held > most) {
            most = held;
            crowded = &address;
        }
    }
    if (!crowded || most <= fewer + 1) return {};
    // takeNewest may erase the map entry `crowded` points into and still needs the address for
    // release, so it gets a copy.
    return takeNewest(std::string(key), name, std::string(*crowded));
}

// No margin applies here: a pushed-back address gives up a place even when it holds just one.
WorkerPool::Job WorkerPool::takeNamePlaceFromPushedBack(const std::string& key, Name& name, const std::string& address)
{
    // The one holding the most; among equals, the one whose newest call came last.
    const std::string* crowded = nullptr;
    std::size_t most = 0;
    unsigned long long newest = 0;
    for (const auto& [from, queued] : name.byAddress) {
        if (from == address || !pushedBack_.contains(from)) continue;
        const std::size_t held = name.heldByAddress.at(from);
        if (held > most || (held == most && queued.back().number > newest)) {
            most = held;
            newest = queued.back().number;
            crowded = &from;
        }
    }
    if (!crowded) return {};
    return takeNewest(std::string(key), name, std::string(*crowded));
}

WorkerPool::Job WorkerPool::takeNewest(const std::string& key, Name& name, const std::string& address)
{
    // The caller must know that a call waits here: at() throws for an address without a queue.
    std::deque<Queued>& queued = name.byAddress.at(address);
    Job job = std::move(queued.back().job);
    queued.pop_back();
    if (queued.empty()) name.byAddress.erase(address);
    // Only the waiting counts are lowered here; release lowers the held ones. Neither `name` nor
    // `queued` may be used after it.
    --name.waiting;
    --waiting_;
    release(key, address);  // may forget `name`
    return job;
}

// Gives back one ordinary place in every held count. The call must have left its queue and the
// waiting counts before, since the name is erased once it holds nothing. Entries at zero are
// dropped, so these maps grow only with the callers present.
void WorkerPool::release(const std::string& name, const std::string& address)
{
    --held_;
    const auto from = byAddress_.find(address);
    if (--from->second == 0) byAddress_.erase(from);
    const auto entry = names_.find(name);
    const auto mine = entry->second.heldByAddress.find(address);
    if (--mine->second == 0) entry->second.heldByAddress.erase(mine);
    if (--entry->second.held == 0) names_.erase(entry);
}

unsigned long long WorkerPool::lastServed(const std::unordered_map<std::string, unsigned long long>& served,
                                          const std::string& key)
{
    // 0 can stand for never because served raises turn_ before recording it, so the first recorded
    // turn is 1.
    const auto found = served.find(key);
    return found == served.end() ? 0 : found->second;
}

std::pair<std::string, std::string> WorkerPool::nextTurn()
{
    // In each class (addresses not pushed back, and pushed back) the call
    // whose name (in that class) and address were both served the longest
    // ago, so that a name's turns among pushed-back addresses never use up
    // its turns among the others; among
    // equals, the name served the longest ago, then the address, then the
    // first that came. While both classes wait, they are served in turn.
    using Rank = std::tuple<unsigned long long, unsigned long long, unsigned long long, unsigned long long>;
    std::optional<Rank> best[2];
    std::pair<std::string, std::string> next[2];
    for (const auto& [name, entry] : names_) {
        if (entry.waiting == 0) continue;
        for (const auto& [address, queued] : entry.byAddress) {
            const int marked = pushedBack_.contains(address) ? 1 : 0;
            const unsigned long long nameServed = lastServed(servedNames_[marked], name);
            const unsigned long long addressServed = lastServed(servedAddresses_, address);
            // The larger turn comes first, so one fresh half does not help: a name served at turn
            // 10 with a new address ranks 10 and waits behind a name served at 7 with an address
            // served at 8.
            const Rank rank{std::max(nameServed, addressServed), nameServed, addressServed, queued.front().number};
            if (!best[marked] || rank < *best[marked]) {
                best[marked] = rank;
                next[marked] = {name, address};
            }
        }
    }
    // The turn flips only when both classes wait, so a class that is served alone does not use up
    // its next turn.
    if (best[0] && best[1]) {
        const int pick = pushedBackTurn_ ? 1 : 0;
        pushedBackTurn_ = !pushedBackTurn_;
        return next[pick];
    }
    return best[0] ? next[0] : next[1];
}

void WorkerPool::served(const std::string& name, const std::string& address)
{
    // Turns count ordinary calls picked, not time, so an idle pool forgets nothing.
    ++turn_;
    servedNames_[pushedBack_.contains(address) ? 1 : 0][name] = turn_;
    servedAddresses_[address] = turn_;
    // What was served more than `memory` turns ago counts as never served.
    if (turn_ % memory == 0) {
        // The sweep runs at multiples of 4096: at turn 8192 the records from before turn 4096 go.
        // Adding `memory` to the record avoids an unsigned subtraction that would wrap at low
        // turns.
        for (auto* map : {&servedNames_[0], &servedNames_[1], &servedAddresses_, &pushedBack_})
            std::erase_if(*map, [this](const auto& entry) { return entry.second + memory < turn_; });
    }
}

void WorkerPool::pushBack(const std::string& address)
{
    std::lock_guard lock(mutex_);
    // Acts on calls already waiting too, since the class is looked up at each pick and not stored
    // with the call. Pushing back again renews the turn and so delays the forgetting.
    pushedBack_[address] = turn_;
}

void WorkerPool::forgive(const std::string& address)
{
    std::lock_guard lock(mutex_);
    pushedBack_.erase(address);
}

bool WorkerPool::pushedBack(const std::string& address) const
{
    std::lock_guard lock(mutex_);
    return pushedBack_.contains(address);
}

bool WorkerPool::submitPriority(const std::string& name, Job job)
{
    {
        std::lock_guard lock(mutex_);
        if (closed_ || !caps_.priorityTotal || priorityHeld_ >= caps_.priorityTotal) return false;
        std::size_t& held = priorityByName_[name];
        // This return leaves no empty entry behind: a name that has reached a cap above 0 was
        // already in the map.
        if (caps_.priorityPerName && held >= caps_.priorityPerName) return false;
        ++held;
        ++priorityHeld_;
        priority_.emplace_back(name, std::move(job));
    }
    wake_.notify_all();
    return true;
}

bool WorkerPool::close(std::chrono::milliseconds longest)
{
    std::vector<Job> waiting;
    {
        std::lock_guard lock(mutex_);
        // Set under the same lock that empties both lanes, so no call can slip in between.
        closed_ = true;
        for (auto& [key, job] : priority_) {
            waiting.push_back(std::move(job));
            // These calls never reach work, which would otherwise give back their places.
            --priorityHeld_;
            if (--priorityByName_[key] == 0) priorityByName_.erase(key);
        }
        priority_.clear();
        while (waiting_ > 0) {  // in any order: none of them runs
            const auto name = std::find_if(names_.begin(), names_.end(),
                                           [](const auto& entry) { return entry.second.waiting > 0; });
            // Copies, because takeNewest may erase the entries that own both strings. It also
            // lowers waiting_, which ends the loop.
            const std::string key = name->first, address = name->second.byAddress.begin()->first;
            waiting.push_back(takeNewest(key, name->second, address));
        }
    }
    for (Job& job : waiting)
        if (const Then then = job(Start::Stopping)) then();
    std::unique_lock lock(mutex_);
    // With both lanes empty and closed, running_ can only fall. It falls after a call's answer has
    // run, so true means those answers were run too.
    return idle_.wait_for(lock, longest, [this] { return running_ == 0; });
}

void WorkerPool::work(bool priorityOnly)
{
    for (;;) {
        Job job;
        std::string name, address;
        bool priority = false;
        bool hurried = false;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stop_ || (anyWaiting() && !priorityOnly) || !priority_.empty(); });
            bool fromPriority = !priority_.empty();
            // The turn is used only by shared threads and only when both lanes wait; priorityTurn_
            // starts true, so the priority lane goes first.
            if (fromPriority && anyWaiting() && !priorityOnly) {
                // Both lanes wait: the shared threads take them in turn.
                fromPriority = priorityTurn_;
                priorityTurn_ = !priorityTurn_;
            }
            if (fromPriority) {
                priority = true;
                name = std::move(priority_.front().first);
                job = std::move(priority_.front().second);
                priority_.pop_front();
                // Here the whole ordinary lane counts, whatever the names; a backlog of 0 turns
                // hurrying off.
                hurried = backlog_ && waiting_ > backlog_;
            } else if (anyWaiting() && !priorityOnly) {
                std::tie(name, address) = nextTurn();
                // Recorded at the pick, not at the end, so the next thread to choose already sees
                // this name and address as just served.
                served(name, address);
                Name& entry = names_.find(name)->second;
                const auto queued = entry.byAddress.find(address);
                job = std::move(queued->second.front().job);
                queued->second.pop_front();
                if (queued->second.empty()) entry.byAddress.erase(queued);
                // Both counts fall before `hurried` is worked out, so the picked call is not
                // counted itself. With a backlog of 10 and 15 left waiting, 6 of them of this
                // name, 9 remain and the call starts plain.
                --waiting_;
                --entry.waiting;
                // Only other names' backlog hurries a call: a caller cannot
                // make its own calls cheaper by queueing many of them.
                hurried = backlog_ && waiting_ - entry.waiting > backlog_;
            } else {
                return;  // stopping
            }
            // Raised under the lock of the pick, so close() never finds a call that is neither
            // waiting nor running.
            ++running_;
        }
        const Then then = job(hurried ? Start::Hurried : Start::Plain);
        {
            std::lock_guard lock(mutex_);
            if (priority) {
                --priorityHeld_;
                if (--priorityByName_[name] == 0) priorityByName_.erase(name);
            } else {
                release(name, address);
            }
        }
        if (then) then();
        {
            std::lock_guard lock(mutex_);
            // Kept apart from freeing the place, and after `then`, so that close() also waits for
            // the answer.
            --running_;
        }
        idle_.notify_all();
    }
}

}  // namespace zozsrv
