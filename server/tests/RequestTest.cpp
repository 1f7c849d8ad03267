/*
 * Feeds JSON texts to readStatementRequest and checks what can be read back: the statement name
 * for each kind, the parameters looked up by name, and the raw name and value lists. Names and
 * values arrive as two separate arrays and are matched by position, so most cases turn on how the
 * two line up. Input that cannot be read must throw a Refusal, whose code tells malformed JSON
 * from nesting that is too deep. Everything runs in memory, with no server or database.
 */
#include "Refusal.h"
#include "Request.h"

#include <gtest/gtest.h>

namespace zozsrv::test {
namespace {

TEST(ServerRequest, KeepsNamesAndPairsAndSkipsTheRest)
{
    // The lookups below use another case than the names sent, so find must ignore case. The number
    // 2.50 must keep its final zero, since a value is held as the text that was sent. "Otro" is a
    // key of the request and no parameter, so find("OTRO") gives nullptr.
    const StatementRequest request = readStatementRequest(
        R"({"Otro":{"x":[1,{"y":null}]},"Nombre_Update":"Q_U","Nombre_qry":"Q_Q",)"
        R"("Parametros":["ID","MONTO","vigente","NADA","nnn","ID"],)"
        R"("Valor_Parametros":["7",2.50,true,null,"filler","8"],"Limite":3})");
    EXPECT_EQ(*request.statementName(StatementRequest::Query), "Q_Q");
    EXPECT_EQ(*request.statementName(StatementRequest::Update), "Q_U");
    EXPECT_EQ(*request.statementName(StatementRequest::Insert), "Q_Q");  // any name when its own is absent

    EXPECT_EQ(request.find("ID")->text, "7");  // the first pair of a name counts
    EXPECT_EQ(request.find("monto")->text, "2.50");
    EXPECT_EQ(request.find("VIGENTE")->text, "true");
    EXPECT_TRUE(request.find("NADA")->null);
    EXPECT_EQ(request.find("nnn"), nullptr);
    EXPECT_EQ(request.find("OTRO"), nullptr);
}

TEST(ServerRequest, WholeNumbersBooleansNullsAndRepeatedKeysReadAsBefore)
{
    const StatementRequest request = readStatementRequest(
        R"({"Nombre_qry":"Q_1","Parametros":["ID",7,"NEG"],"Valor_Parametros":["7",-3,18446744073709551615],)"
        R"("Nombre_qry":"Q_2","Parametros":["SI",null],"Valor_Parametros":[false,null]})");
    EXPECT_EQ(*request.statementName(StatementRequest::Query), "Q_2");  // the last name sent counts
    // Repeated arrays add to the earlier ones: three names, then two, make five. A name that is no
    // text (7, null) becomes "" instead of being dropped, which keeps the later names level with
    // their values.
    EXPECT_EQ(request.parameterNames, (std::vector<std::string>{"ID", "", "NEG", "SI", ""}));
    // 18446744073709551615 is 2^64 - 1, which overflows a signed 64-bit integer, so it must come
    // through digit for digit.
    EXPECT_EQ(request.find("neg")->text, "18446744073709551615");
    EXPECT_EQ(request.find("SI")->text, "false");
    ASSERT_EQ(request.parameterValues.size(), 5u);
    EXPECT_EQ(request.parameterValues[1].text, "-3");
    EXPECT_TRUE(request.parameterValues[4].null);
}

TEST(ServerRequest, NamesWithoutValuesAreMissing)
{
    const StatementRequest request =
        readStatementRequest(R"({"Nombre_qry":"Q","Parametros":["A","B"],"Valor_Parametros":["1"]})");
    // "B" is at index 1 and the values end at index 0. It counts as not sent, unlike a parameter
    // sent as null, which find does return.
    EXPECT_EQ(request.find("A")->text, "1");
    EXPECT_EQ(request.find("B"), nullptr);
}

TEST(ServerRequest, RefusesWhatIsNotARequest)
{
    // A lone number or null in the names is tolerated, but an array or object inside either list
    // is refused, as are a top level that is no object and text that is empty or cut short.
    for (const char* json : {"", "[]", "\"Q\"", "{\"Nombre_qry\":\"Q\"", R"({"Parametros":"ID","Valor_Parametros":[]})",
                             R"({"Parametros":[["ID"]],"Valor_Parametros":["1"]})",
                             R"({"Parametros":["ID"],"Valor_Parametros":[{"v":"1"}]})"}) {
        try {
            readStatementRequest(json);
            ADD_FAILURE() << "read: " << json;
        } catch (const Refusal& refusal) {
            EXPECT_EQ(refusal.code, "JSON") << json;
        }
    }
}

// A request nesting `depth` levels in all: the top object, then an "Otro"
// value nested the rest of the way. With a number that has a fraction the
// request takes the slower reader, which must draw the line at the same depth.
std::string nestedRequest(int depth, bool fraction)
{
    std::string inner = "0";
    // The top object is level 1, so the loop adds depth - 1 brackets: depth 8 puts seven around
    // the 0.
    for (int level = 1; level < depth; ++level) inner = "[" + inner + "]";
    return R"({"Nombre_qry":"Q","Otro":)" + inner + R"(,"Parametros":["ID"],"Valor_Parametros":[)" +
           (fraction ? "1.5" : "\"1\"") + "]}";
}

TEST(ServerRequest, NestingOfEightLevelsReadsAndNineIsRefusedOnEitherReader)
{
    for (const bool fraction : {false, true}) {
        EXPECT_EQ(readStatementRequest(nestedRequest(8, fraction)).find("ID")->text, fraction ? "1.5" : "1");
        for (const int depth : {9, 5000}) {
            try {
                readStatementRequest(nestedRequest(depth, fraction));
                ADD_FAILURE() << "read " << depth << " levels";
            } catch (const Refusal& refusal) {
                EXPECT_EQ(refusal.code, "ANIDAMIENTO") << depth << (fraction ? " with a fraction" : "");
            }
        }
    }
}

}  // namespace
}  // namespace zozsrv::test
