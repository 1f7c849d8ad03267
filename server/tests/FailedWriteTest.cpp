// A write the database refuses leaves nothing open: its own transaction is
// rolled back and the write lock goes back, even when the last step (the
// release of its savepoint) is what failed; a client transaction the
// database rolled back itself commits nothing of its later steps.
#include "RawCall.h"
#include "TestServer.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

namespace zozsrv::test {
namespace {

using Rows = std::vector<std::vector<std::string>>;

std::string codeOf(const Answer& answer)
{
    const std::string text = answer.status == 200 ? answer.result() : answer.error();
    return text.substr(0, text.find(' '));
}

Pairs row(int id, const std::string& name) { return {{"ID", std::to_string(id)}, {"NOMBRE", name}, {"MONTO", ""}}; }

// A child row whose parent is checked only when the change ends (so the
// savepoint's release is what fails), a write that grows the file by far,
// and a way to make the session's database full at its present size.
constexpr const char* failingSchema = R"(
CREATE TABLE padre_diferido (id INTEGER PRIMARY KEY);
CREATE TABLE hijo_diferido (
    id    INTEGER PRIMARY KEY,
    padre INTEGER REFERENCES padre_diferido (id) DEFERRABLE INITIALLY DEFERRED
);
)";

constexpr const char* failingStatements = R"(
-- name: Q_Ins_Hijo_Huerfano
-- kind: write
-- access: restricted
-- rights: none
INSERT INTO hijo_diferido (id, padre) VALUES (:ID, 999);
INSERT INTO prueba (id, nombre) VALUES (:ID, 'hijo');

-- name: Q_Ins_Prueba_Grande
-- kind: write
-- access: restricted
-- rights: none
INSERT INTO prueba (id, nombre) VALUES (:ID, 'grande');
INSERT INTO prueba (id, nombre) VALUES (:ID + 1, printf('%.*c', 400000, 'x'));

-- name: Q_Disco_Lleno
-- kind: write
-- access: restricted
-- rights: none
PRAGMA max_page_count = 1;
)";

struct Failure {
    std::string label;
    std::string statement;  // the write that fails
    bool fullDisk;          // the session's database can grow no more
    bool inTransaction;     // inside the client's own transaction
};

void PrintTo(const Failure& c, std::ostream* out) { *out << c.label; }

class FailedWrite : public testing::TestWithParam<Failure> {
protected:
    FailedWrite() : server(options()) {}

    zoztest::ServerOptions options()
    {
        std::filesystem::create_directories(dir.path() + "/schema");
        std::filesystem::create_directories(dir.path() + "/statements");
        dir.write("schema/990_fallas.sql", failingSchema);
        dir.write("statements/990_fallas.sql", failingStatements);
        zoztest::ServerOptions options;
        options.schemaDirs = {dir.path() + "/schema"};
        options.statementDirs = {dir.path() + "/statements"};
        return options;
    }

    TempDir dir;
    zoztest::TestServer server;
};

TEST_P(FailedWrite, LeavesNothingOpenAndTheNextWritesGoOn)
{
    const Failure& failure = GetParam();
    RawClient client = adminClient(server);
    RawClient other = adminClient(server);
    if (failure.fullDisk) {
        ASSERT_EQ(client.update("Q_Disco_Lleno").result(), "Exito");
    }
    if (failure.inTransaction) {
        ASSERT_EQ(client.update("Q_Update_inicia").result(), "Exito");
        ASSERT_EQ(client.insert("Q_Ins_Prueba", row(1, "antes")).result(), "Exito");
    }

    const Answer failed = client.insert(failure.statement, row(10, "falla"));
    EXPECT_EQ(codeOf(failed), "SQL") << failed.body;

    // The next write of the session commits, or (when the database rolled
    // back the client's transaction) is refused: nothing answers "Exito"
    // that is not stored.
    const std::string next = client.insert("Q_Ins_Prueba", row(2, "despues")).result();
    if (failure.inTransaction) {
        EXPECT_EQ(next.substr(0, next.find(' ')), "SQL") << next;
        EXPECT_NE(client.update("Q_Update_Acepta").result(), "Exito");
        EXPECT_EQ(client.call("Rollback_Transaction").result(), "Exito");
        EXPECT_TRUE(server.query("SELECT id FROM prueba").empty()) << "nothing of the lost save stays";
        EXPECT_EQ(client.insert("Q_Ins_Prueba", row(2, "despues")).result(), "Exito") << "after the rollback";
    } else {
        EXPECT_EQ(next, "Exito");
    }
    EXPECT_EQ(server.query("SELECT id FROM prueba"), (Rows{{"2"}})) << "the session's write is committed";

    EXPECT_EQ(other.insert("Q_Ins_Prueba", row(3, "otra")).result(), "Exito") << "the write lock is free";
    EXPECT_EQ(other.update("Q_Update_inicia").result(), "Exito");
    EXPECT_EQ(other.update("Q_Update_Acepta").result(), "Exito");
    EXPECT_EQ(server.query("SELECT id FROM prueba ORDER BY id"), (Rows{{"2"}, {"3"}}));
    EXPECT_TRUE(server.query("SELECT id FROM hijo_diferido").empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailedWrite,
    testing::Values(Failure{"its savepoint's release fails", "Q_Ins_Hijo_Huerfano", false, false},
                    Failure{"the disk is full", "Q_Ins_Prueba_Grande", true, false},
                    Failure{"the disk is full inside the client's transaction", "Q_Ins_Prueba_Grande", true, true}),
    [](const testing::TestParamInfo<Failure>& info) {
        std::string name;
        for (const char c : info.param.label) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

}  // namespace
}  // namespace zozsrv::test
