#include "WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <mutex>
#include <string>
#include <vector>

namespace zozsrv::test {
namespace {

using Start = WorkerPool::Start;
using Admission = WorkerPool::Admission;

// The flags the calls of each name started with, once a first call that
// held the one worker lets the queued ones run.
std::vector<bool> HurriedFlags(const std::vector<std::string>& names)
{
    std::vector<bool> flags;
    std::mutex mutex;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<int> done{0};
    {
        WorkerPool pool(1, WorkerPool::Caps{}, 4, 0);
        pool.submit("first", "f", [released](Start) {
            released.wait();
            return WorkerPool::Then();
        });
        for (const std::string& name : names)
            pool.submit(name, "a", [&](Start start) {
                std::lock_guard lock(mutex);
                flags.push_back(start == Start::Hurried);
                ++done;
                return WorkerPool::Then();
            });
        release.set_value();
    }  // the pool joins its worker after the queue ran out
    EXPECT_EQ(done.load(), static_cast<int>(names.size()));
    return flags;
}

TEST(ServerWorkerPool, OnlyOtherNamesBacklogHurriesACall)
{
    // Ten calls of one name: never more than 4 of others waiting.
    const std::vector<bool> alone = HurriedFlags(std::vector<std::string>(10, "a"));
    EXPECT_EQ(alone, std::vector<bool>(10, false));

    // Ten names of one call each: the first ones start with more than 4 others waiting.
    std::vector<std::string> names;
    for (int i = 0; i < 10; ++i) names.push_back("k" + std::to_string(i));
    const std::vector<bool> many = HurriedFlags(names);
    EXPECT_EQ(many, (std::vector<bool>{true, true, true, true, true, false, false, false, false, false}));
}

// A call "name@address".
struct Call {
    std::string name, address;
};

struct TurnCase {
    std::string label;
    WorkerPool::Caps caps;
    std::vector<Call> calls;             // queued behind a first call (name "first", address "f") that holds the one worker
    std::vector<Admission> admissions;   // of each call
    std::vector<std::string> order;      // what ran, in order: "name@address", or refused: "name@address refused"
                                         // (the queue's place) or "name@address refused by name"
    std::vector<std::string> pushedBack = {};  // addresses a failed login pushed back before the calls came
};

void PrintTo(const TurnCase& c, std::ostream* out) { *out << c.label; }

class ServerWorkerPoolTurns : public testing::TestWithParam<TurnCase> {};

TEST_P(ServerWorkerPoolTurns, ServesInFairTurnsOfNameAndAddress)
{
    const TurnCase& c = GetParam();
    std::vector<std::string> order;
    std::vector<Admission> admissions;
    std::mutex mutex;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    {
        WorkerPool pool(1, c.caps, 0, 0);
        for (const std::string& address : c.pushedBack) pool.pushBack(address);
        std::promise<void> started;
        ASSERT_EQ(pool.submit("first", "f",
                              [released, &started](Start) {
                                  started.set_value();
                                  released.wait();
                                  return WorkerPool::Then();
                              }),
                  Admission::Admitted);
        started.get_future().wait();  // taken alone: the calls below wait for their turns
        for (const Call& call : c.calls) {
            const std::string label = call.name + "@" + call.address;
            admissions.push_back(pool.submit(
                call.name, call.address,
                [&, label](Start start) {
                    std::lock_guard lock(mutex);
                    order.push_back(start == Start::Refused       ? label + " refused"
                                    : start == Start::NameRefused ? label + " refused by name"
                                                                  : label);
                    return WorkerPool::Then();
                }));
        }
        release.set_value();
    }
    EXPECT_EQ(admissions, c.admissions);
    EXPECT_EQ(order, c.order);
}

const Admission in = Admission::Admitted;

INSTANTIATE_TEST_SUITE_P(
    Cases, ServerWorkerPoolTurns,
    testing::Values(
        // Each call waits for the calls whose name and address were both
        // served less recently: ana's address x had its turn with lento.
        TurnCase{"AFloodOfOneNameWaitsForTheOtherNamesAndAddresses",
                 {},
                 {{"lento", "x"}, {"lento", "y"}, {"lento", "z"}, {"ana", "x"}, {"beto", "w"}},
                 {in, in, in, in, in},
                 {"lento@x", "beto@w", "ana@x", "lento@y", "lento@z"}},
        // The victim's name failed once long ago; the flood's own name is
        // served at every other turn.
        TurnCase{"AFloodOfOneAccountFromManyAddressesLeavesEveryOtherTurnToAnotherName",
                 {},
                 {{"atacante", "a1"}, {"atacante", "a2"}, {"atacante", "a3"}, {"atacante", "a4"}, {"victima", "v"},
                  {"victima", "v"}},
                 {in, in, in, in, in, in},
                 {"atacante@a1", "victima@v", "atacante@a2", "victima@v", "atacante@a3", "atacante@a4"}},
        // Fresh names from a few addresses: a caller new to both goes
        // before every address's second call.
        TurnCase{"ManyFreshNamesFromFewAddressesWaitBehindACallerNewToBoth",
                 {},
                 {{"n1", "x"}, {"n2", "x"}, {"n3", "y"}, {"n4", "y"}, {"n5", "x"}, {"ana", "z"}},
                 {in, in, in, in, in, in},
                 {"n1@x", "n3@y", "ana@z", "n2@x", "n4@y", "n5@x"}},
        TurnCase{"ANamesAddressesTakeTurns",
                 {},
                 {{"ana", "x"}, {"ana", "x"}, {"ana", "x"}, {"ana", "y"}},
                 {in, in, in, in},
                 {"ana@x", "ana@y", "ana@x", "ana@x"}},
        TurnCase{"ANameOverItsPlacesIsRefused",
                 {.perName = 2},
                 {{"lento", "x"}, {"lento", "y"}, {"lento", "z"}, {"ana", "z"}},
                 {in, in, Admission::NameFull, in},
                 {"lento@x", "ana@z", "lento@y"}},
        TurnCase{"AnAddressOverItsShareIsRefused",
                 {.perAddress = 2},
                 {{"a", "x"}, {"b", "x"}, {"c", "x"}, {"c", "y"}},
                 {in, in, Admission::AddressFull, in},
                 {"a@x", "c@y", "b@x"}},
        TurnCase{"AFullQueueMakesRoomOutOfTheMostCrowdedAddress",
                 {.total = 4},
                 {{"a", "x"}, {"b", "x"}, {"c", "x"}, {"ana", "y"}, {"d", "x"}, {"e", "y"}},
                 {in, in, in, in, Admission::QueueFull, Admission::QueueFull},
                 {"c@x refused", "a@x", "ana@y", "b@x"}},
        TurnCase{"ANewAddressTakesTheNewestPlaceOfTheNamesMostCrowdedAddress",
                 {.perName = 4},
                 {{"ana", "x"}, {"ana", "x"}, {"ana", "y"}, {"ana", "x"}, {"ana", "z"}, {"ana", "w"}, {"ana", "v"}},
                 {in, in, in, in, in, in, Admission::NameFull},
                 {"ana@x refused by name", "ana@x refused by name", "ana@x", "ana@y", "ana@z", "ana@w"}},
        // One place each on addresses whose logins failed: a new address
        // takes the newest of them, and goes first among the name's calls.
        TurnCase{"ANewAddressTakesAPlaceOfAPushedBackAddressInAFullName",
                 {.perName = 3},
                 {{"ana", "p1"}, {"ana", "p2"}, {"ana", "p3"}, {"ana", "v"}, {"ana", "p4"}},
                 {in, in, in, in, Admission::NameFull},
                 {"ana@p3 refused by name", "ana@v", "ana@p1", "ana@p2"},
                 {"p1", "p2", "p3", "p4"}},
        // The name's calls from a pushed-back address take every other turn
        // at most, after one from its other addresses.
        TurnCase{"APushedBackAddressTakesEveryOtherTurnOfItsName",
                 {},
                 {{"ana", "p"}, {"ana", "q"}, {"ana", "v"}, {"beto", "p"}},
                 {in, in, in, in},
                 {"ana@q", "ana@p", "ana@v", "beto@p"},
                 {"p"}},
        // Wrong passwords of many names from addresses whose logins failed:
        // a user whose name was just served still waits for one of them
        // only, not for a turn of each name.
        TurnCase{"AddressesWhoseLoginsFailedTakeEveryOtherTurn",
                 {},
                 {{"beto", "x"}, {"n1", "p1"}, {"n2", "p2"}, {"n3", "p3"}, {"beto", "y"}},
                 {in, in, in, in, in},
                 {"beto@x", "n1@p1", "beto@y", "n2@p2", "n3@p3"},
                 {"p1", "p2", "p3"}},
        // Wrong passwords of the victim's name from addresses whose logins
        // failed, at every other turn, beside another account's flood: they
        // do not use up his name's turns from a new address.
        TurnCase{"ANamesTurnsFromPushedBackAddressesLeaveItsOthersTurns",
                 {},
                 {{"atacante", "a1"}, {"atacante", "a2"}, {"atacante", "a3"}, {"victima", "p1"}, {"victima", "p2"},
                  {"victima", "p3"}, {"victima", "v"}},
                 {in, in, in, in, in, in, in},
                 {"atacante@a1", "victima@p1", "victima@v", "victima@p2", "atacante@a2", "victima@p3", "atacante@a3"},
                 {"p1", "p2", "p3"}}),
    [](const testing::TestParamInfo<TurnCase>& info) { return info.param.label; });

// Logins that go first, however many, leave the shared threads every other
// turn to the ordinary lane.
TEST(ServerWorkerPool, AFullPriorityLaneLeavesTheOrdinaryLaneEveryOtherTurn)
{
    std::vector<std::string> order;
    std::mutex mutex;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    const auto job = [&](const std::string& label) {
        return [&, label](Start) {
            std::lock_guard lock(mutex);
            order.push_back(label);
            return WorkerPool::Then();
        };
    };
    {
        WorkerPool pool(1, WorkerPool::Caps{.priorityTotal = 8, .priorityPerName = 8}, 0, 0);
        std::promise<void> running;
        pool.submit("first", "f", [released, &running](Start) {
            running.set_value();
            released.wait();
            return WorkerPool::Then();
        });
        running.get_future().wait();
        for (const std::string label : {"a1", "a2", "a3", "a4"}) ASSERT_TRUE(pool.submitPriority("ana", job(label)));
        pool.submit("beto", "x", job("b1"));
        pool.submit("beto", "x", job("b2"));
        release.set_value();
    }
    EXPECT_EQ(order, (std::vector<std::string>{"a1", "b1", "a2", "b2", "a3", "a4"}));
}

// The caller of a call that ends may call again as soon as its answer
// arrives: the place is already free.
TEST(ServerWorkerPool, ANamesPlaceIsFreeWhenItsAnswerArrives)
{
    std::promise<Admission> next;
    {
        WorkerPool pool(1, WorkerPool::Caps{.perName = 1}, 0, 0);
        pool.submit("ana", "x", [&](Start) {
            // What sends the answer: the caller reads it and logs in again.
            return WorkerPool::Then([&] { next.set_value(pool.submit("ana", "x", [](Start) { return WorkerPool::Then(); })); });
        });
    }
    EXPECT_EQ(next.get_future().get(), Admission::Admitted);
}

}  // namespace
}  // namespace zozsrv::test
