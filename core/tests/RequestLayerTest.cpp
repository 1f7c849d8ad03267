// The request layer against a recording peer: the exact request texts, the
// answer matrix's partial clear and bounds, and how failures reach callers.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "COT_GENERALES.h"
#include "COT_Utiles.h"
#include "Proxi_DataSnap_Cliente.h"
#include "RecordingPeer.h"
#include "datasnap/Connection.h"

namespace {

// A query answer of `rows` rows and `fields` fields; cell text "r<row>c<col>"
// prefixed by `tag`. Row pairs are written last row first when `reversed`.
std::string answer(int rows, int fields, const std::string& tag = "", bool reversed = false)
{
    nlohmann::ordered_json object;
    object["Limit"] = std::to_string(rows - 1);
    object["Limit_Fields"] = std::to_string(fields);
    for (int i = 0; i < rows; ++i) {
        const int r = reversed ? rows - 1 - i : i;
        nlohmann::json cells = nlohmann::json::array();
        for (int c = 0; c < fields; ++c) cells.push_back(tag + "r" + std::to_string(r) + "c" + std::to_string(c));
        object[std::to_string(r)] = cells.dump();
    }
    return object.dump();
}

class RequestLayer : public ::testing::Test {
protected:
    void SetUp() override { Inicializa_Params(params1); }

    // The one argument of the last recorded call, parsed.
    nlohmann::ordered_json lastRequest() const
    {
        return nlohmann::ordered_json::parse(peer.calls().back().arguments.at(0));
    }

    // Each answer, given to a query named `statement`, raises an error that names it.
    void expectRefusedNaming(const std::vector<std::string>& answers, const std::string& statement)
    {
        for (const std::string& text : answers) {
            peer.answerQueries({text});
            try {
                Call_Query(statement, params1, matrix);
                ADD_FAILURE() << "no error for " << text.substr(0, 80);
            } catch (const EQueryError& e) {
                EXPECT_NE(std::string(e.what()).find(statement), std::string::npos) << e.what();
            }
        }
    }

    RecordingPeer peer;
    ClientePeer cliente{peer};
    T_Param_Query_Cliente params1;
    T_ComboBox_line matrix;
};

TEST_F(RequestLayer, QueryRequestCarriesAll151PairsInOrderAsCompactJson)
{
    params1[0] = {"ID_USUARIO", "7"};
    peer.answerQueries({"vacio"});
    Call_Query("Q_Usuario", params1, matrix);

    const std::string sent = peer.calls().back().arguments.at(0);
    std::string names = "\"ID_USUARIO\"", values = "\"7\"";
    for (int i = 1; i <= Rango_Param; ++i) {
        names += ",\"nnn\"";
        values += ",\"nnn\"";
    }
    EXPECT_EQ(sent, "{\"Nombre_qry\":\"Q_Usuario\",\"Parametros\":[" + names + "],\"Valor_Parametros\":[" + values + "]}");
}

TEST_F(RequestLayer, WriteRequestsEndWithInicioFinAndNAsStrings)
{
    params1[0] = {"NOMBRE", "Año \"2026\"\n"};
    std::string result;
    Call_Update("Q_UpdateTC", params1, 0, 2, 1, result);
    nlohmann::ordered_json update = lastRequest();
    Call_Insert("Q_Ins_TC", params1, 0, 2, 1, result);
    nlohmann::ordered_json insert = lastRequest();

    std::vector<std::string> keys;
    for (auto it = update.begin(); it != update.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"Nombre_Update", "Parametros", "Valor_Parametros", "Inicio", "Fin", "N"}));
    EXPECT_EQ(insert.begin().key(), "Nombre_Insert");
    EXPECT_EQ(update["Valor_Parametros"][0], "Año \"2026\"\n");
    const std::string sent = peer.calls().back().arguments.at(0);
    EXPECT_NE(sent.find("]," "\"Inicio\":\"0\",\"Fin\":\"2\",\"N\":\"1\"}"), std::string::npos) << sent;
    EXPECT_EQ(result, "Exito");
    EXPECT_EQ(peer.calls()[1].method, "Update_in");
    EXPECT_EQ(peer.calls()[2].method, "Insert_in");
}

TEST_F(RequestLayer, OnlyTheWindowOfRows0To50AndColumns0To80IsCleared)
{
    peer.answerQueries({answer(60, 100, "old"), "vacio", answer(2, 3, "new")});
    Call_Query("Q_A", params1, matrix);
    Call_Query("Q_A", params1, matrix);
    EXPECT_EQ(matrix[0][0], "");
    EXPECT_EQ(matrix[50][80], "");
    EXPECT_EQ(matrix[51][0], "oldr51c0");
    EXPECT_EQ(matrix[59][99], "oldr59c99");
    EXPECT_EQ(matrix[0][81], "oldr0c81");

    Call_Query("Q_A", params1, matrix);
    EXPECT_EQ(matrix[1][2], "newr1c2");
    EXPECT_EQ(matrix[1][3], "");
    EXPECT_EQ(matrix[2][0], "");
    EXPECT_EQ(matrix[0][99], "oldr0c99");

    T_ComboBox_line::Row kept = matrix[40];  // written by the screen between two calls
    peer.answerQueries({"vacio", "vacio"});
    Call_Query("Q_A", params1, matrix);
    kept[80] = "pantalla";
    Call_Query("Q_A", params1, matrix);
    EXPECT_EQ(matrix.at(40, 80), "");
}

TEST_F(RequestLayer, AnswersAreStoredByRowIndexAndFieldCount)
{
    struct Case {
        std::string answer;
        std::vector<std::pair<std::pair<int, int>, std::string>> cells;
    };
    const std::vector<Case> cases = {
        {answer(1, 5), {{{0, 0}, "r0c0"}, {{0, 4}, "r0c4"}, {{0, 5}, ""}, {{1, 0}, ""}}},
        {answer(3, 2, "", true), {{{0, 1}, "r0c1"}, {{1, 0}, "r1c0"}, {{2, 1}, "r2c1"}}},
        {R"({"Limit":"0","Limit_Fields":"2","0":"[\"a\",\"b\",\"c\"]"})", {{{0, 1}, "b"}, {{0, 2}, ""}}},
        {R"({"Limit":0,"Limit_Fields":4,"0":"[1.50,-3,null,true]"})",
         {{{0, 0}, "1.50"}, {{0, 1}, "-3"}, {{0, 2}, ""}, {{0, 3}, "true"}}},
        {R"({"Limit":"-1","Limit_Fields":"3"})", {{{0, 0}, ""}}},
        {answer(201, 151), {{{200, 150}, "r200c150"}}},
        {R"({"Limit":"0","Limit_Fields":"5","0":"[\"a\\\"b\\u00f1\", 1E2 , 18446744073709551615, -0, 2.5e-3]"})",
         {{{0, 0}, "a\"b\u00f1"}, {{0, 1}, "1E2"}, {{0, 2}, "18446744073709551615"}, {{0, 3}, "0"}, {{0, 4}, "2.5e-3"}}},
    };
    for (const Case& c : cases) {
        peer.answerQueries({c.answer});
        Call_Query("Q_A", params1, matrix);
        for (const auto& [at, text] : c.cells) EXPECT_EQ(matrix[at.first][at.second], text) << c.answer.substr(0, 80);
    }
}

TEST_F(RequestLayer, MalformedOrOversizedAnswersRaiseNamingTheStatement)
{
    const std::vector<std::string> bad = {
        "Vacio",
        " vacio",
        answer(202, 1),
        answer(1, 152),
        R"({"Limit":"x","Limit_Fields":"1","0":"[\"a\"]"})",
        R"({"Limit":"1","Limit_Fields":"1","0":"[\"a\"]"})",
        R"({"Limit":"0","Limit_Fields":"3","0":"[\"a\",\"b\"]"})",
        R"({"Limit":"0","Limit_Fields":"1","0":["a"]})",
        R"({"Limit":"0","Limit_Fields":"1","0":"[[\"a\"]]"})",
        R"({"Limit":"0","Limit_Fields":"1","0":"not json"})",
        R"({"Limit_Fields":"1"})",
        "[1,2]",
    };
    expectRefusedNaming(bad, "Q_Malo");
}

TEST_F(RequestLayer, TheSessionIdIsSentBackAndServerFailuresRaise)
{
    peer.setScript([](const RecordedCall& call) {
        if (call.method == "querie_in") return PeerAnswer::error("SQL no se pudo ejecutar");
        if (call.method == "Insert_in") return PeerAnswer::raw("<html>oops</html>");
        if (call.method == "Update_in") return PeerAnswer::raw(R"({"result":[42]})");
        return PeerAnswer::result("Exito");
    });
    std::string result;
    EXPECT_THROW(Call_Query("Q_A", params1, matrix), datasnap::DataSnapError);
    EXPECT_THROW(Call_Insert("Q_Ins_A", params1, 0, 2, 1, result), datasnap::DataSnapError);
    EXPECT_THROW(Call_Update("Q_Update_A", params1, 0, 2, 1, result), datasnap::DataSnapError);

    const auto calls = peer.calls();
    EXPECT_EQ(calls.front().method, "GetID");
    EXPECT_EQ(calls.front().pragma, "");
    EXPECT_EQ(calls.back().pragma, "dssession=peer-session-1");
}

TEST_F(RequestLayer, RollBackIgnoresTheAnswerAndALostServerRaises)
{
    peer.setScript([](const RecordedCall&) { return PeerAnswer::result("cualquier cosa"); });
    EXPECT_NO_THROW(RollBack());
    EXPECT_EQ(peer.calls().back().method, "Rollback_Transaction");

    datasnap::ConnectionParams params;
    params.HostName = "127.0.0.1";
    params.Port = "1";  // nothing listens there
    datasnap::Connection nowhere(params);
    EXPECT_THROW(nowhere.Open(), datasnap::DataSnapError);
    params.Port = "";
    datasnap::Connection noPort(params);
    EXPECT_THROW(noPort.Open(), datasnap::DataSnapError);
}

TEST(RequestLayerOffline, CallsWithoutAProxyRaise)
{
    T_Param_Query_Cliente params;
    Inicializa_Params(params);
    T_ComboBox_line matrix;
    EXPECT_THROW(Call_Query("Q_A", params, matrix), std::exception);
}

TEST(RequestLayerOffline, TheMatrixRefusesCellsOutsideItsBounds)
{
    T_ComboBox_line matrix;
    EXPECT_THROW(matrix[201][0], std::out_of_range);
    EXPECT_THROW(matrix[0][151], std::out_of_range);
    EXPECT_THROW(matrix[-1][0], std::out_of_range);
    EXPECT_NO_THROW(matrix[200][150] = "x");
}

TEST_F(RequestLayer, RequestTextsEscapeEveryValueAsTheJsonLibraryDoes)
{
    const std::vector<std::string> values = {
        "", "comillas \" y barra \\", "línea\nnueva\ttab\r\b\f", std::string("\x01\x1f\x7f", 3), "S/. 1,234.50 €", "nnn",
    };
    for (std::size_t i = 0; i < values.size(); ++i) params1[i] = {"P\"" + std::to_string(i), values[i]};

    nlohmann::ordered_json names = nlohmann::ordered_json::array(), valores = nlohmann::ordered_json::array();
    for (const auto& pair : params1) {
        names.push_back(pair[0]);
        valores.push_back(pair[1]);
    }
    nlohmann::ordered_json query;
    query["Nombre_qry"] = "Q_Año";
    query["Parametros"] = names;
    query["Valor_Parametros"] = valores;
    EXPECT_EQ(QueryRequestJson("Q_Año", params1), query.dump());

    nlohmann::ordered_json write;
    write["Nombre_Update"] = "Q_Upd";
    write["Parametros"] = names;
    write["Valor_Parametros"] = valores;
    write["Inicio"] = "0";
    write["Fin"] = "-2";
    write["N"] = "1";
    EXPECT_EQ(WriteRequestJson("Nombre_Update", "Q_Upd", params1, 0, -2, 1), write.dump());

    params1[7] = {"MAL", std::string("\xC3", 1)};  // a cut UTF-8 sequence is refused, not sent
    EXPECT_THROW(QueryRequestJson("Q_Año", params1), EQueryError);
}

// Answers a server should never send: nesting far deeper than an answer has
// (it once exhausted the stack), and a "Limit" that is no row index.
TEST_F(RequestLayer, DeepOrOutOfRangeAnswersAreRefusedNamingTheStatement)
{
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::vector<std::string> bad = {
        R"({"Limit":"0","Limit_Fields":"1","0":"[\"a\"]","x":)" + deep + "}",
        R"({"Limit":"0","Limit_Fields":"1","0":")" + std::string(100000, '[') + R"("})",
        R"({"Limit":"2147483647","Limit_Fields":"1","0":"[\"a\"]"})",
        R"({"Limit":2147483647,"Limit_Fields":"1","0":"[\"a\"]"})",
        R"({"Limit":"-2147483648","Limit_Fields":"1"})",
        R"({"Limit":"-2","Limit_Fields":"1"})",
        R"({"Limit":"99999999999","Limit_Fields":"1"})",
    };
    expectRefusedNaming(bad, "Q_Profundo");

    TUser_Result record;
    EXPECT_THROW(JSON_Triplet_to_Record(R"({"FlagRespuesta":)" + deep + R"(,"UsuarioConectado":"1","MensajeRespuesta":""})",
                                        record),
                 EQueryError);
}

TEST(RequestLayerOffline, LoginAnswerNeedsItsThreePairs)
{
    TUser_Result record;
    JSON_Triplet_to_Record(R"({"FlagRespuesta":"8","UsuarioConectado":"12","MensajeRespuesta":"30/12/2026"})", record);
    EXPECT_EQ(record.FlagRespuesta, "8");
    EXPECT_EQ(record.UsuarioConectado, "12");
    EXPECT_EQ(record.MensajeRespuesta, "30/12/2026");
    EXPECT_THROW(JSON_Triplet_to_Record(R"({"FlagRespuesta":"0"})", record), EQueryError);
    EXPECT_THROW(JSON_Triplet_to_Record("vacio", record), EQueryError);
}

// The transaction helper: which steps go out, and that nothing is committed
// after a refused begin, step or an error.
TEST_F(RequestLayer, TransactionCommitsOnlyWhenEveryAnswerWasExito)
{
    struct Case {
        std::string name;
        std::string refuse;  // statement answered "Error ..."
        bool raiseInSteps;
        bool exito;
        std::vector<std::string> sequence;
    };
    const std::vector<Case> cases = {
        {"all well", "", false, true, {"Q_Update_inicia", "Q_Ins_A", "Q_UpdateB", "Q_Update_Acepta"}},
        {"begin refused", "Q_Update_inicia", false, false, {"Q_Update_inicia", "Rollback_Transaction"}},
        {"step refused", "Q_Ins_A", false, false, {"Q_Update_inicia", "Q_Ins_A", "Q_UpdateB", "Rollback_Transaction"}},
        {"commit refused", "Q_Update_Acepta", false, false,
         {"Q_Update_inicia", "Q_Ins_A", "Q_UpdateB", "Q_Update_Acepta", "Rollback_Transaction"}},
        {"error raised", "", true, false, {"Q_Update_inicia", "Q_Ins_A", "Rollback_Transaction"}},
    };
    for (const Case& c : cases) {
        RecordingPeer local;
        ClientePeer client(local);  // until the case ends, then the fixture's again
        const std::string refuse = c.refuse;
        local.setScript([refuse](const RecordedCall& call) {
            if (!refuse.empty() && call.arguments.size() == 1 && call.arguments[0].find("\"" + refuse + "\"") != std::string::npos)
                return PeerAnswer::result("Error: rechazado");
            return PeerAnswer::result(" Exito ");
        });

        const TResultadoTransaccion result = EjecutaTransaccion([&](TTransaccion& t) {
            t.Insert("Q_Ins_A", params1);
            if (c.raiseInSteps) throw std::runtime_error("se cortó");
            t.Update("Q_UpdateB", params1);
        });
        EXPECT_EQ(result.exito, c.exito) << c.name;
        EXPECT_EQ(result.error.empty(), !c.raiseInSteps) << c.name;
        std::vector<std::string> sequence = local.sequence();
        sequence.erase(sequence.begin());  // GetID of Open
        EXPECT_EQ(sequence, c.sequence) << c.name;
    }
    // Every refused step is kept, in order, for the screen to name what was refused.
    {
        RecordingPeer local;
        ClientePeer client(local);
        local.setScript([](const RecordedCall& call) {
            for (const char* paso : {"Q_Ins_A", "Q_UpdateB"})
                if (call.arguments.size() == 1 && call.arguments[0].find(std::string("\"") + paso + "\"") != std::string::npos)
                    return PeerAnswer::result(std::string("VALOR rechazado en ") + paso);
            return PeerAnswer::result("Exito");
        });
        const TResultadoTransaccion result = EjecutaTransaccion([&](TTransaccion& t) {
            t.Insert("Q_Ins_A", params1);
            t.Insert("Q_Ins_C", params1);
            t.Update("Q_UpdateB", params1);
        });
        EXPECT_FALSE(result.exito);
        EXPECT_EQ(result.rechazo, "VALOR rechazado en Q_Ins_A");
        EXPECT_EQ(result.rechazos,
                  (std::vector<std::string>{"VALOR rechazado en Q_Ins_A", "VALOR rechazado en Q_UpdateB"}));
    }
    // Begin with N 0, steps with N 1, commit with N 2; always Inicio 0, Fin 2.
    EjecutaTransaccion([&](TTransaccion& t) { t.Insert("Q_Ins_A", params1); });
    const auto calls = peer.calls();
    const std::vector<std::string> expectedN = {"0", "1", "2"};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto request = nlohmann::json::parse(calls[calls.size() - 3 + i].arguments[0]);
        EXPECT_EQ(request["N"], expectedN[i]);
        EXPECT_EQ(request["Inicio"], "0");
        EXPECT_EQ(request["Fin"], "2");
    }
}

}  // namespace
