#include "WorkerPool.h"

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

WorkerPool::Admission WorkerPool::admit(const std::string& key)
{
    std::lock_guard lock(mutex_);
    if (caps_.total && queued_ >= caps_.total) return Admission::QueueFull;
    std::size_t& held = held_[key];
    if (caps_.perKey && held >= caps_.perKey) return Admission::KeyFull;
    ++held;
    ++queued_;
    return Admission::Admitted;
}

bool WorkerPool::admitPriority(const std::string& name)
{
    std::lock_guard lock(mutex_);
    if (!caps_.priorityTotal || priorityHeld_ >= caps_.priorityTotal) return false;
    std::size_t& held = byName_[name];
    if (caps_.perName && held >= caps_.perName) return false;
    ++held;
    ++priorityHeld_;
    return true;
}

void WorkerPool::post(const std::string& key, Job job)
{
    {
        std::lock_guard lock(mutex_);
        std::deque<Job>& jobs = jobs_[key];
        if (jobs.empty()) turns_.push_back(key);
        jobs.push_back(std::move(job));
        ++waiting_;
    }
    // A thread kept for the priority lane would not take it: wake them all then.
    if (reserved_ > 0) wake_.notify_all();
    else wake_.notify_one();
}

void WorkerPool::postPriority(const std::string& name, Job job)
{
    {
        std::lock_guard lock(mutex_);
        priority_.emplace_back(name, std::move(job));
    }
    wake_.notify_one();
}

void WorkerPool::work(bool priorityOnly)
{
    for (;;) {
        Job job;
        std::string key;
        bool priority = false;
        bool hurried = false;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock,
                       [&] { return stop_ || (!turns_.empty() && !priorityOnly) || !priority_.empty(); });
            if (!priority_.empty()) {
                priority = true;
                key = std::move(priority_.front().first);
                job = std::move(priority_.front().second);
                priority_.pop_front();
            } else if (!turns_.empty() && !priorityOnly) {
                key = std::move(turns_.front());
                turns_.pop_front();
                const auto jobs = jobs_.find(key);
                job = std::move(jobs->second.front());
                jobs->second.pop_front();
                --waiting_;
                // Only other callers' backlog hurries a call: a caller cannot
                // make its own calls cheaper by queueing many of them.
                const std::size_t own = jobs->second.size();
                hurried = backlog_ && waiting_ - own > backlog_;
                if (jobs->second.empty()) jobs_.erase(jobs);
                else turns_.push_back(key);  // its next call waits for the other keys' turns
            } else {
                return;  // stopping
            }
            if (priority) hurried = backlog_ && waiting_ > backlog_;
        }
        job(hurried);
        std::lock_guard lock(mutex_);
        if (priority) {
            --priorityHeld_;
            if (--byName_[key] == 0) byName_.erase(key);
        } else {
            --queued_;
            if (--held_[key] == 0) held_.erase(key);
        }
    }
}

}  // namespace zozsrv
