#include "WorkerPool.h"

#include <algorithm>

namespace zozsrv {

WorkerPool::WorkerPool(unsigned count, Caps caps, std::size_t backlog, unsigned reserved)
    : caps_(caps), backlog_(backlog), reserved_(reserved)
{
    for (unsigned i = 0; i < count + reserved; ++i) threads_.emplace_back([this, i, count] { work(i >= count); });
}

WorkerPool::~WorkerPool()
{
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

WorkerPool::Admission WorkerPool::submit(const std::string& name, const std::string& address, Job job,
                                         Standing standing)
{
    Job displaced;
    Start displacedAs = Start::Refused;
    {
        std::lock_guard lock(mutex_);
        const auto from = byAddress_.find(address);
        const std::size_t fromAddress = from == byAddress_.end() ? 0 : from->second;
        if (caps_.perAddress && fromAddress >= caps_.perAddress) return Admission::AddressFull;
        const auto known = names_.find(name);
        if (caps_.perName && known != names_.end() && known->second.held >= caps_.perName) {
            const auto mine = known->second.heldByAddress.find(address);
            displaced = takeNamePlaceFromCrowdedAddress(
                name, known->second, mine == known->second.heldByAddress.end() ? 0 : mine->second);
            if (!displaced) return Admission::NameFull;
            displacedAs = Start::NameRefused;
        } else if (caps_.total && held_ >= caps_.total) {
            displaced = takePlaceFromCrowdedAddress(fromAddress);
            if (!displaced) return Admission::QueueFull;
        }
        Name& entry = names_[name];
        restand(name, entry, standing);
        std::deque<Queued>& queued = entry.byAddress[address];
        if (queued.empty()) entry.turns.push_back(address);
        queued.push_back({nextNumber_++, std::move(job)});
        if (entry.waiting++ == 0) {
            entry.queuedAs = standing;
            turnsOf(standing).push_back(name);
        }
        ++entry.held;
        ++entry.heldByAddress[address];
        ++byAddress_[address];
        ++held_;
        ++waiting_;
    }
    // A thread kept for the priority lane would not take it: wake them all then.
    if (reserved_ > 0) wake_.notify_all();
    else wake_.notify_one();
    if (displaced) {
        if (const Then then = displaced(displacedAs)) then();
    }
    return Admission::Admitted;
}

WorkerPool::Job WorkerPool::takePlaceFromCrowdedAddress(std::size_t fewer)
{
    const auto crowded = std::max_element(byAddress_.begin(), byAddress_.end(),
                                          [](const auto& a, const auto& b) { return a.second < b.second; });
    if (crowded == byAddress_.end() || crowded->second <= fewer + 1) return {};
    const std::string address = crowded->first;
    // Its newest waiting call, whichever name it carries.
    Name* newestName = nullptr;
    const std::string* newestNameKey = nullptr;
    for (auto& [key, entry] : names_) {
        const auto queued = entry.byAddress.find(address);
        if (queued == entry.byAddress.end()) continue;
        if (!newestName || queued->second.back().number > newestName->byAddress[address].back().number) {
            newestName = &entry;
            newestNameKey = &key;
        }
    }
    if (!newestName) return {};  // all its calls are running
    return takeNewest(std::string(*newestNameKey), *newestName, address);
}

WorkerPool::Job WorkerPool::takeNamePlaceFromCrowdedAddress(const std::string& key, Name& name, std::size_t fewer)
{
    const std::string* crowded = nullptr;
    std::size_t most = 0;
    for (const auto& [address, queued] : name.byAddress) {
        const std::size_t held = name.heldByAddress.at(address);
        if (held > most) {
            most = held;
            crowded = &address;
        }
    }
    if (!crowded || most <= fewer + 1) return {};
    return takeNewest(std::string(key), name, std::string(*crowded));
}

WorkerPool::Job WorkerPool::takeNewest(const std::string& key, Name& name, const std::string& address)
{
    std::deque<Queued>& queued = name.byAddress.at(address);
    Job job = std::move(queued.back().job);
    queued.pop_back();
    if (queued.empty()) {
        name.byAddress.erase(address);
        name.turns.erase(std::find(name.turns.begin(), name.turns.end(), address));
    }
    if (--name.waiting == 0) {
        std::deque<std::string>& turns = turnsOf(name.queuedAs);
        turns.erase(std::find(turns.begin(), turns.end(), key));
    }
    --waiting_;
    release(key, address);  // may forget `name`
    return job;
}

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

void WorkerPool::restand(const std::string& key, Name& name, Standing standing)
{
    name.standing = standing;
    if (name.waiting == 0 || name.queuedAs == standing) return;
    std::deque<std::string>& from = turnsOf(name.queuedAs);
    from.erase(std::find(from.begin(), from.end(), key));
    turnsOf(standing).push_back(key);
    name.queuedAs = standing;
}

void WorkerPool::setStanding(const std::string& name, Standing standing)
{
    std::lock_guard lock(mutex_);
    const auto entry = names_.find(name);
    if (entry != names_.end()) restand(name, entry->second, standing);
}

bool WorkerPool::submitPriority(const std::string& name, Job job)
{
    {
        std::lock_guard lock(mutex_);
        if (!caps_.priorityTotal || priorityHeld_ >= caps_.priorityTotal) return false;
        std::size_t& held = priorityByName_[name];
        if (caps_.priorityPerName && held >= caps_.priorityPerName) return false;
        ++held;
        ++priorityHeld_;
        priority_.emplace_back(name, std::move(job));
    }
    wake_.notify_all();
    return true;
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
                hurried = backlog_ && waiting_ > backlog_;
            } else if (anyWaiting() && !priorityOnly) {
                // The name whose turn it is (failing names only when no other
                // waits), and its address whose turn it is.
                std::deque<std::string>& turns = goodTurns_.empty() ? failingTurns_ : goodTurns_;
                name = std::move(turns.front());
                turns.pop_front();
                Name& entry = names_.find(name)->second;
                address = std::move(entry.turns.front());
                entry.turns.pop_front();
                const auto queued = entry.byAddress.find(address);
                job = std::move(queued->second.front().job);
                queued->second.pop_front();
                if (queued->second.empty()) entry.byAddress.erase(queued);
                else entry.turns.push_back(address);  // its next call waits for the name's other addresses
                --waiting_;
                // Only other names' backlog hurries a call: a caller cannot
                // make its own calls cheaper by queueing many of them.
                hurried = backlog_ && waiting_ - (entry.waiting - 1) > backlog_;
                if (--entry.waiting > 0) {  // its next call waits for the other names
                    entry.queuedAs = entry.standing;
                    turnsOf(entry.standing).push_back(name);
                }
            } else {
                return;  // stopping
            }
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
    }
}

}  // namespace zozsrv
