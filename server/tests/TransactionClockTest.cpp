// A transaction's clock: only its writes renew it, its whole life is
// bounded, and a save that finds the write lock held waits its turn for as
// long as a transaction may live, then is refused. The bounds are set short
// by the options; the waits below are generous, not measures.
#include "RawCall.h"
#include "TestServer.h"
#include "WriteGate.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace zozsrv::test {
namespace {

using namespace std::chrono_literals;
using Rows = std::vector<std::vector<std::string>>;

Pairs row(int id, const std::string& name) { return {{"ID", std::to_string(id)}, {"NOMBRE", name}, {"MONTO", ""}}; }

zoztest::ServerOptions clock(int timeoutSeconds, int lifetimeSeconds)
{
    zoztest::ServerOptions options;
    options.extraArgs = {"--transaction-timeout", std::to_string(timeoutSeconds), "--transaction-lifetime",
                         std::to_string(lifetimeSeconds)};
    return options;
}

// A whole save of one row in its own session: begin (waiting its turn),
// insert, commit; the first answer that is not "Exito", or "Exito".
std::string save(RawClient& client, int id)
{
    std::string answer = client.update("Q_Update_inicia").result();
    if (answer != "Exito") return answer.substr(0, answer.find(' '));
    answer = client.insert("Q_Ins_Prueba", row(id, "guardada")).result();
    if (answer == "Exito") answer = client.update("Q_Update_Acepta").result();
    return answer.substr(0, answer.find(' '));
}

// Calls `step` every `every` until `until` has passed; the answers' code words.
template <typename Step>
std::vector<std::string> loop(std::chrono::steady_clock::duration until, std::chrono::milliseconds every, Step step)
{
    std::vector<std::string> codes;
    for (const auto end = std::chrono::steady_clock::now() + until; std::chrono::steady_clock::now() < end;) {
        codes.push_back(codeOf(step()));
        std::this_thread::sleep_for(every);
    }
    return codes;
}

// A session that began a transaction and only reads keeps it no longer than
// the transaction timeout: reads do not renew it. The write lock goes to the
// save waiting for it while the reader still loops.
TEST(TransactionClock, ReadsDoNotKeepATransactionOpen)
{
    zoztest::ServerOptions options;
    options.extraArgs = {"--transaction-timeout", "1"};
    zoztest::TestServer server(options);
    RawClient reader = adminClient(server);
    RawClient saver = adminClient(server);
    ASSERT_EQ(reader.update("Q_Update_inicia").result(), "Exito");

    auto saved = std::async(std::launch::async, [&] { return save(saver, 7); });
    const std::vector<std::string> reads = loop(4s, 200ms, [&] { return reader.query("Q_Prueba_Lista"); });
    ASSERT_EQ(saved.wait_for(0s), std::future_status::ready) << "the save still waits behind the reader";
    EXPECT_EQ(saved.get(), "Exito");
    for (const std::string& code : reads) EXPECT_NE(code, "OCUPADO") << "reads are answered throughout";

    EXPECT_EQ(codeOf(reader.insert("Q_Ins_Prueba", row(1, "tarde"))), "TRANSACCION_VENCIDA");
    EXPECT_EQ(codeOf(reader.update("Q_Update_Acepta")), "TRANSACCION_VENCIDA");
    EXPECT_EQ(server.query("SELECT id FROM prueba"), (Rows{{"7"}}));
}

// A session that keeps writing keeps its transaction only for the
// transaction lifetime: then it is rolled back whole, its later writes and
// its commit are refused, and the save waiting for the lock gets it.
TEST(TransactionClock, ATransactionThatKeepsWritingEndsAtItsLifetime)
{
    zoztest::TestServer server(clock(2, 3));
    RawClient writer = adminClient(server);
    RawClient saver = adminClient(server);
    ASSERT_EQ(writer.update("Q_Update_inicia").result(), "Exito");

    auto saved = std::async(std::launch::async, [&] { return save(saver, 7); });
    int id = 100;
    const std::vector<std::string> writes =
        loop(6s, 300ms, [&] { return writer.insert("Q_Ins_Prueba", row(id++, "sin fin")); });
    ASSERT_FALSE(writes.empty());
    EXPECT_EQ(writes.front(), "Exito");
    EXPECT_EQ(writes.back(), "TRANSACCION_VENCIDA");
    EXPECT_EQ(codeOf(writer.update("Q_Update_Acepta")), "TRANSACCION_VENCIDA");
    EXPECT_EQ(saved.get(), "Exito");
    EXPECT_EQ(server.query("SELECT id FROM prueba"), (Rows{{"7"}})) << "nothing of the long transaction stays";
    EXPECT_NE(server.log().find("transacción deshecha por durar más que una grabación"), std::string::npos);
}

// With the default bounds, a save that finds the lock held past the old
// 15 s waits its turn and is stored once the holder commits.
TEST(TransactionClock, ASaveWaitsForTheHolderToCommit)
{
    zoztest::TestServer server;
    RawClient holder = adminClient(server);
    RawClient saver = adminClient(server);
    saver.http.set_read_timeout(120, 0);
    ASSERT_EQ(holder.update("Q_Update_inicia").result(), "Exito");

    auto saved = std::async(std::launch::async, [&] { return save(saver, 7); });
    int id = 100;
    const std::vector<std::string> writes =
        loop(17s, 1000ms, [&] { return holder.insert("Q_Ins_Prueba", row(id++, "larga")); });
    EXPECT_EQ(saved.wait_for(0s), std::future_status::timeout) << "the save waits while the holder writes";
    for (const std::string& code : writes) EXPECT_EQ(code, "Exito");
    ASSERT_EQ(holder.update("Q_Update_Acepta").result(), "Exito");
    EXPECT_EQ(saved.get(), "Exito");
    EXPECT_EQ(server.query("SELECT COUNT(*) FROM prueba WHERE id = 7"), (Rows{{"1"}}));
}

// A save behind another waiting save may wait past the lifetime (and the
// margin): it is refused then, OCUPADO, and stores nothing; the one ahead of
// it got the lock when the holder's time ran out.
TEST(TransactionClock, ASaveIsRefusedWhenItsWaitPassesTheLifetime)
{
    zoztest::TestServer server(clock(60, 3));
    RawClient holder = adminClient(server);
    RawClient first = adminClient(server);
    RawClient second = adminClient(server);
    ASSERT_EQ(holder.update("Q_Update_inicia").result(), "Exito");

    auto firstBegin = std::async(std::launch::async, [&] { return first.update("Q_Update_inicia").result(); });
    std::this_thread::sleep_for(300ms);  // the first is parked before the second
    const Answer refused = second.update("Q_Update_inicia");
    EXPECT_EQ(firstBegin.get(), "Exito") << "the first in line got the lock when the holder's lifetime ran out";
    EXPECT_EQ(codeOf(refused), "OCUPADO");
    EXPECT_EQ(refused.result(), "OCUPADO La base de datos está ocupada por otra sesión; intente de nuevo.");
    EXPECT_EQ(codeOf(holder.update("Q_Update_Acepta")), "TRANSACCION_VENCIDA");
    EXPECT_EQ(server.query("SELECT COUNT(*) FROM prueba"), (Rows{{"0"}}));
}

// The login recorder's wait goes ahead of waiting saves: it waits for the
// holder only, never for the saves queued behind it.
TEST(TransactionClock, TheLoginRecorderGoesAheadOfWaitingSaves)
{
    WriteGate gate(std::chrono::seconds(30));
    int holder = 0, save = 0, recorder = 0;
    ASSERT_TRUE(gate.tryAcquire(&holder));
    std::promise<bool> saveGranted;
    gate.enqueue(&save, [&](bool granted) { saveGranted.set_value(granted); });
    auto recorded = std::async(std::launch::async, [&] { return gate.acquire(&recorder, true); });
    std::this_thread::sleep_for(200ms);  // the recorder is queued

    gate.release(&holder);
    EXPECT_EQ(recorded.wait_for(5s), std::future_status::ready) << "the recorder's turn came before the save's";
    gate.release(&save);  // nothing, unless the save went first
    EXPECT_TRUE(recorded.get());
    gate.release(&recorder);
    EXPECT_TRUE(saveGranted.get_future().get());
    EXPECT_TRUE(gate.holds(&save));
    gate.release(&save);
}

}  // namespace
}  // namespace zozsrv::test
