/*
 * Checks how the server finds a statement by name, binds its parameters, runs it and writes the
 * answer. Calls go through a logged-in client, and server.query then reads the table directly to
 * confirm what was stored. A failed query gives status 500 with an error text, whereas a failed
 * write usually gives status 200 with the failure in its result, so the tests look in a different
 * place for each. The number format is tested last by calling formatReal without a server.
 */
#include "RawCall.h"
#include "Sqlite.h"
#include "TestServer.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace zozsrv::test {
namespace {

using Rows = std::vector<std::vector<std::string>>;

class ServerStatement : public testing::Test {
protected:
    // Declared before the client, which needs a running server to log in to when it is built.
    zoztest::TestServer server;
    RawClient client = adminClient(server);
};

TEST_F(ServerStatement, BindsByNameAndKeepsValuesAsData)
{
    // Pasted into the SQL text, this value would end the string and drop the table; bound as a
    // parameter, it is stored as it stands.
    const std::string hostile = "O'Brien\"; DROP TABLE prueba; --";
    // The pairs are out of the usual order and mixed with fillers, so binding by position would
    // put values in the wrong columns. ID comes twice, and 7 must win over 8.
    const Answer answer = client.insert("Q_Ins_Prueba", {{"nnn", "filler"},
                                                         {"MONTO", "2.5"},
                                                         {"nnn", ""},
                                                         {"NOMBRE", hostile},
                                                         {"ID", "7"},
                                                         {"ID", "8"}});  // the first pair of a name counts
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.result(), "Exito");
    EXPECT_EQ(server.query("SELECT id, nombre, monto, vigente FROM prueba"), (Rows{{"7", hostile, "2.5", "S"}}));

    const Answer one = client.query("Q_Prueba_Uno", {{"id", "7"}});  // names compare without regard to case
    // Two parses are needed: the first opens the outer object, and its "0" is a string that holds
    // the row as another JSON array.
    EXPECT_EQ(nlohmann::json::parse(nlohmann::json::parse(one.result())["0"].get<std::string>()),
              (nlohmann::json{"7", hostile, "2.5", "S"}));
}

TEST_F(ServerStatement, MissingParameterIsRefusedBeforeAnythingRuns)
{
    // MONTO is missing altogether, which is not the same as sending it empty: an empty value is
    // accepted.
    const Answer write = client.insert("Q_Ins_Prueba", {{"ID", "1"}, {"NOMBRE", "Ana"}});
    EXPECT_EQ(write.status, 200);
    EXPECT_EQ(write.result().rfind("PARAMETROS ", 0), 0u) << write.body;
    EXPECT_NE(write.result().find("MONTO"), std::string::npos);
    EXPECT_TRUE(server.query("SELECT * FROM prueba").empty());

    // The same mistake in a query comes back as status 500 in the error, not as a result.
    const Answer read = client.query("Q_Prueba_Uno", {{"nnn", "1"}});  // a filler binds nothing
    EXPECT_EQ(read.status, 500);
    EXPECT_EQ(read.error().rfind("PARAMETROS ", 0), 0u) << read.body;
}

TEST_F(ServerStatement, AnswersRowsAsTextInTheClientsFormat)
{
    // A query without rows answers the bare word vacio, not JSON, so a client must check for it
    // before parsing. Q_Max_Prueba still has one row on an empty table, holding 0.
    EXPECT_EQ(client.query("Q_Prueba_Lista").result(), "vacio");
    EXPECT_EQ(client.query("Q_Max_Prueba").result(), R"({"Limit":"0","Limit_Fields":"1","0":"[\"0\"]"})");

    // The values cover the conversions to text: NULL becomes an empty string, 3.0 loses its
    // decimals, 0.1 + 0.2 is rounded to 0.3, and a small number gets an exponent with a capital E.
    server.exec("INSERT INTO prueba (id, nombre, monto) VALUES (1, 'Ana', NULL), (2, 'Ñandú \"x\"', 2.5),"
                " (3, 'Luis', 3.0), (4, 'Eva', 0.1 + 0.2), (10, 'Raúl', 1.5e-6)");
    // Limit is the index of the last row, not the count, so five rows give 4; Limit_Fields is the
    // number of columns. Quotes inside a name are escaped twice, once for the row's array and once
    // for the string that holds it.
    EXPECT_EQ(client.query("Q_Prueba_Lista").result(),
              R"({"Limit":"4","Limit_Fields":"3",)"
              R"("0":"[\"1\",\"Ana\",\"\"]",)"
              R"("1":"[\"2\",\"Ñandú \\\"x\\\"\",\"2.5\"]",)"
              R"("2":"[\"3\",\"Luis\",\"3\"]",)"
              R"("3":"[\"4\",\"Eva\",\"0.3\"]",)"
              R"("4":"[\"10\",\"Raúl\",\"1.5E-6\"]"})");
    EXPECT_EQ(client.query("Q_Max_Prueba").result(), R"({"Limit":"0","Limit_Fields":"1","0":"[\"10\"]"})");
}

TEST_F(ServerStatement, AnswersEveryRow)
{
    const nlohmann::json answer = nlohmann::json::parse(client.query("Q_Prueba_Filas", {{"FILAS", "1500"}}).result());
    EXPECT_EQ(answer["Limit"], "1499");
    EXPECT_EQ(answer["Limit_Fields"], "2");
    // The 1500 rows are numbered from 0 to 1499, and Limit and Limit_Fields add two more keys.
    EXPECT_EQ(answer.size(), 1502u);
    EXPECT_EQ(answer["1499"], R"(["1499","fila 1499"])");
    EXPECT_EQ(client.query("Q_Prueba_Filas", {{"FILAS", "0"}}).result(), "vacio");
}

TEST_F(ServerStatement, WriteOutcomes)
{
    EXPECT_EQ(client.insert("Q_Ins_Prueba", {{"ID", "1"}, {"NOMBRE", "Ana"}, {"MONTO", ""}}).result(), "Exito");
    EXPECT_EQ(client.update("Q_Update_Prueba", {{"ID", "1"}, {"NOMBRE", "Ana María"}}).result(), "Exito");
    // An update that matches no row is still a success, so Exito does not tell the client that
    // anything changed.
    EXPECT_EQ(client.update("Q_Update_Prueba", {{"ID", "99"}, {"NOMBRE", "nadie"}}).result(), "Exito");

    const std::string duplicate = client.insert("Q_Ins_Prueba", {{"ID", "1"}, {"NOMBRE", "B"}, {"MONTO", ""}}).result();
    EXPECT_EQ(duplicate.rfind("SQL ", 0), 0u) << duplicate;
    // The database's own message is passed on after the code, which lets the client see which kind
    // of rule was broken.
    EXPECT_NE(duplicate.find("UNIQUE"), std::string::npos) << duplicate;
    EXPECT_EQ(server.query("SELECT id, nombre, monto FROM prueba"), (Rows{{"1", "Ana María", ""}}));
}

struct Refused {
    std::string label;
    std::string method;
    std::string body;
    int status;
    std::string prefix;  // of the error text (500) or of the status text (200)
};

void PrintTo(const Refused& c, std::ostream* out) { *out << c.label; }

// The fixture already derives from testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class ServerStatementRefused : public ServerStatement, public testing::WithParamInterface<Refused> {};

TEST_P(ServerStatementRefused, AnswersTheCodeAndKeepsServing)
{
    const Answer answer = client.call(GetParam().method, GetParam().body);
    EXPECT_EQ(answer.status, GetParam().status) << answer.body;
    const std::string text = answer.status == 200 ? answer.result() : answer.error();
    // The added space makes the code match as a whole word at the start of the text, not as the
    // beginning of a longer code.
    EXPECT_EQ(text.rfind(GetParam().prefix + " ", 0), 0u) << answer.body;
    EXPECT_EQ(answer.body.find("Q_Inventada_xyz"), std::string::npos) << "echoes the client's text";
    // A refused call must leave both the server and this session usable.
    EXPECT_EQ(client.call("GetID").status, 200);
}

// Builds the body of a call that names a statement and gives no parameters; the key differs
// between queries, inserts and updates.
std::string request(const std::string& key, const std::string& name)
{
    return envelope(statementRequest(key, name, {}));
}

// The invented name turns up as a statement, a raw body, a broken argument and a method, so the
// echo check covers each of those paths. The same fault gives 500 through querie_in and 200
// through Insert_in or Update_in; an unknown method gives 404.
INSTANTIATE_TEST_SUITE_P(
    Cases, ServerStatementRefused,
    testing::Values(
        Refused{"unknown query", "querie_in", request("Nombre_qry", "Q_Inventada_xyz"), 500, "SENTENCIA_DESCONOCIDA"},
        Refused{"unknown write", "Insert_in", request("Nombre_Insert", "Q_Inventada_xyz"), 200,
                "SENTENCIA_DESCONOCIDA"},
        Refused{"query sent as insert", "Insert_in", request("Nombre_Insert", "Q_Prueba_Lista"), 200,
                "SENTENCIA_TIPO"},
        Refused{"query sent as update", "Update_in", request("Nombre_Update", "Q_Max_Prueba"), 200, "SENTENCIA_TIPO"},
        Refused{"write sent as query", "querie_in", request("Nombre_qry", "Q_Ins_Prueba"), 500, "SENTENCIA_TIPO"},
        Refused{"begin sent as query", "querie_in", request("Nombre_qry", "Q_Update_inicia"), 500, "SENTENCIA_TIPO"},
        Refused{"body not JSON", "querie_in", "Q_Inventada_xyz", 500, "JSON"},
        Refused{"no _parameters", "querie_in", "{}", 500, "JSON"},
        Refused{"argument not JSON", "querie_in", envelope("{\"Nombre_qry\": Q_Inventada_xyz"), 500, "JSON"},
        Refused{"write argument not JSON", "Insert_in", envelope("{Q_Inventada_xyz"), 200, "JSON"},
        Refused{"no statement name", "querie_in", envelope("{\"Parametros\":[],\"Valor_Parametros\":[]}"), 500,
                "JSON"},
        Refused{"lists that are not lists", "querie_in",
                envelope(R"({"Nombre_qry":"Q_Prueba_Lista","Parametros":"ID","Valor_Parametros":[]})"), 500, "JSON"},
        Refused{"unknown method", "Q_Inventada_xyz", "{}", 404, "METODO_DESCONOCIDO"}));

TEST(ServerStatementAtomicity, AFailingPartUndoesTheWholeWrite)
{
    // Declared before the server so that the directory outlives the server that was given it.
    TempDir statements;
    // One named write holds two inserts with separate ids, which lets the test make only the
    // second one fail.
    statements.write("500_dos.sql", "-- name: Q_Ins_Dos\n-- kind: write\n-- rights: none\n"
                                    "INSERT INTO prueba (id, nombre) VALUES (:ID, 'primera');\n"
                                    "INSERT INTO prueba (id, nombre) VALUES (:OTRO, 'segunda');\n");
    zoztest::ServerOptions options;
    options.statementDirs = {statements.path()};
    zoztest::TestServer server(options);
    RawClient client = adminClient(server);

    // Both ids are 1, so the first insert works and the second breaks the key; the empty table
    // then shows that the first was undone too. With 1 and 2 both rows stay.
    EXPECT_EQ(client.insert("Q_Ins_Dos", {{"ID", "1"}, {"OTRO", "1"}}).result().rfind("SQL ", 0), 0u);
    EXPECT_TRUE(server.query("SELECT * FROM prueba").empty());
    EXPECT_EQ(client.insert("Q_Ins_Dos", {{"ID", "1"}, {"OTRO", "2"}}).result(), "Exito");
    EXPECT_EQ(server.query("SELECT id FROM prueba ORDER BY id"), (Rows{{"1"}, {"2"}}));
}

struct RealCase {
    double value;
    std::string text;
};

TEST(ServerFormatReal, GeneralFormatWithFifteenDigits)
{
    // The cases sit around the switch to an exponent: 123456789012345 has 15 digits and stays
    // plain, while 1e15 needs 16 and becomes 1E15. At the small end 0.0001 stays plain and 1.5e-6
    // does not. Negative zero loses its sign.
    const RealCase cases[] = {
        {3.0, "3"},
        {-42.0, "-42"},
        {2.5, "2.5"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3.0, "0.333333333333333"},
        {-0.0, "0"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E15"},
        {1.5e-6, "1.5E-6"},
        {0.0001, "0.0001"},
        {-2.75e20, "-2.75E20"},
    };
    for (const RealCase& c : cases) EXPECT_EQ(formatReal(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace zozsrv::test
