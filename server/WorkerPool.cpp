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

WorkerPool::Admission WorkerPool::submit(const std::string& name, const std::string& address, Job job)
{
    Job displaced;
    {
        std::lock_guard lock(mutex_);
        const auto known = names_.find(name);
        if (caps_.perName && known != names_.end() && known->second.held >= caps_.perName) return Admission::NameFull;
        const auto from = byAddress_.find(address);
        const std::size_t fromAddress = from == byAddress_.end() ? 0 : from->second;
        if (caps_.perAddress && fromAddress >= caps_.perAddress) return Admission::AddressFull;
        if (caps_.total && held_ >= caps_.total) {
            displaced = takePlaceFromCrowdedAddress(fromAddress);
            if (!displaced) return Admission::QueueFull;
        }
        Name& entry = names_[name];
        std::deque<Queued>& queued = entry.byAddress[address];
        if (queued.empty()) entry.turns.push_back(address);
        queued.push_back({nextNumber_++, std::move(job)});
        if (entry.waiting++ == 0) nameTurns_.push_back(name);
        ++entry.held;
        ++byAddress_[address];
        ++held_;
        ++waiting_;
    }
    // A thread kept for the priority lane would not take it: wake them all then.
    if (reserved_ > 0) wake_.notify_all();
    else wake_.notify_one();
    if (displaced) displaced(Start::Refused);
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
    const std::string name = *newestNameKey;
    std::deque<Queued>& queued = newestName->byAddress[address];
    Job job = std::move(queued.back().job);
    queued.pop_back();
    if (queued.empty()) {
        newestName->byAddress.erase(address);
        newestName->turns.erase(std::find(newestName->turns.begin(), newestName->turns.end(), address));
    }
    if (--newestName->waiting == 0) nameTurns_.erase(std::find(nameTurns_.begin(), nameTurns_.end(), name));
    --waiting_;
    release(name, address);
    return job;
}

void WorkerPool::release(const std::string& name, const std::string& address)
{
    --held_;
    const auto from = byAddress_.find(address);
    if (--from->second == 0) byAddress_.erase(from);
    const auto entry = names_.find(name);
    if (--entry->second.held == 0) names_.erase(entry);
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
            wake_.wait(lock,
                       [&] { return stop_ || (!nameTurns_.empty() && !priorityOnly) || !priority_.empty(); });
            if (!priority_.empty()) {
                priority = true;
                name = std::move(priority_.front().first);
                job = std::move(priority_.front().second);
                priority_.pop_front();
                hurried = backlog_ && waiting_ > backlog_;
            } else if (!nameTurns_.empty() && !priorityOnly) {
                // The name whose turn it is, and its address whose turn it is.
                name = std::move(nameTurns_.front());
                nameTurns_.pop_front();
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
                if (--entry.waiting > 0) nameTurns_.push_back(name);  // its next call waits for the other names
            } else {
                return;  // stopping
            }
        }
        job(hurried ? Start::Hurried : Start::Plain);
        std::lock_guard lock(mutex_);
        if (priority) {
            --priorityHeld_;
            if (--priorityByName_[name] == 0) priorityByName_.erase(name);
        } else {
            release(name, address);
        }
    }
}

}  // namespace zozsrv
