#include "WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <mutex>
#include <string>
#include <vector>

namespace zozsrv::test {
namespace {

// The flags the calls of each key started with, once a first call that held
// the one worker lets the queued ones run.
std::vector<bool> HurriedFlags(const std::vector<std::string>& keys)
{
    std::vector<bool> flags;
    std::mutex mutex;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<int> done{0};
    {
        WorkerPool pool(1, WorkerPool::Caps{0, 0, 0, 0}, 4, 0);
        pool.post("first", [released](bool) { released.wait(); });
        for (const std::string& key : keys)
            pool.post(key, [&](bool hurried) {
                std::lock_guard lock(mutex);
                flags.push_back(hurried);
                ++done;
            });
        release.set_value();
    }  // the pool joins its worker after the queue ran out
    EXPECT_EQ(done.load(), static_cast<int>(keys.size()));
    return flags;
}

TEST(ServerWorkerPool, OnlyOtherCallersBacklogHurriesACall)
{
    // Ten calls of one caller: never more than 4 of others waiting.
    const std::vector<bool> alone = HurriedFlags(std::vector<std::string>(10, "a"));
    EXPECT_EQ(alone, std::vector<bool>(10, false));

    // Ten callers of one call each: the first ones start with more than 4 others waiting.
    std::vector<std::string> keys;
    for (int i = 0; i < 10; ++i) keys.push_back("k" + std::to_string(i));
    const std::vector<bool> many = HurriedFlags(keys);
    EXPECT_EQ(many, (std::vector<bool>{true, true, true, true, true, false, false, false, false, false}));
}

}  // namespace
}  // namespace zozsrv::test
