// The request layer's costs: building a request, parsing a full answer, and
// one query round trip to zoziz-server on loopback, over the kept-alive
// connection and over a fresh connection per call.
#include <httplib.h>

#include <nlohmann/json.hpp>

#include "COT_GENERALES.h"
#include "Proxi_DataSnap_Cliente.h"
#include "COT_Utiles.h"
#include "Figures.h"
#include "SesionPrueba.h"
#include "TestServer.h"

namespace {

zoztest::TestServer* server = nullptr;

void BM_RequestBuild(benchmark::State& state)
{
    T_Param_Query_Cliente params;
    Inicializa_Params(params);
    for (int i = 0; i < 10; ++i) params[i] = {"PARAMETRO_" + std::to_string(i), std::to_string(i * 1000)};
    for (auto _ : state) benchmark::DoNotOptimize(QueryRequestJson("Q_TipoCambio", params));
}

std::string fullAnswer()
{
    nlohmann::ordered_json object;
    object["Limit"] = "200";
    object["Limit_Fields"] = "151";
    for (int r = 0; r < 201; ++r) {
        nlohmann::json cells = nlohmann::json::array();
        for (int c = 0; c < 151; ++c) cells.push_back(c % 2 ? "1234.5678" : "texto de celda");
        object[std::to_string(r)] = cells.dump();
    }
    return object.dump();
}

void BM_AnswerParse(benchmark::State& state)
{
    const std::string answer = fullAnswer();
    T_ComboBox_line matrix;
    for (auto _ : state) Json_to_Matrix_Combobox(answer, matrix);
}

void BM_RoundTripKeepAlive(benchmark::State& state)
{
    T_Param_Query_Cliente params;
    Inicializa_Params(params);
    params[0] = {"ID", "1"};
    T_ComboBox_line matrix;
    for (auto _ : state) Call_Query("Q_Prueba_Uno", params, matrix);
}

void BM_RoundTripNewConnection(benchmark::State& state, const std::string& session)
{
    T_Param_Query_Cliente params;
    Inicializa_Params(params);
    params[0] = {"ID", "1"};
    T_ComboBox_line matrix;
    const httplib::Headers headers = {{"Pragma", "dssession=" + session}};
    for (auto _ : state) {
        httplib::Client client(server->host(), server->port());
        client.set_keep_alive(false);
        const std::string body = nlohmann::json{{"_parameters", {QueryRequestJson("Q_Prueba_Uno", params)}}}.dump();
        auto result = client.Post("/datasnap/rest/TServerMethods1/%22querie_in%22", headers, body, "application/json");
        if (!result || result->status != 200) {
            state.SkipWithError("la llamada falló");
            break;
        }
        Json_to_Matrix_Combobox(nlohmann::json::parse(result->body)["result"][0].get<std::string>(), matrix);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    zoztest::TestServer testServer;
    server = &testServer;
    testServer.exec("INSERT INTO prueba (id, nombre, monto) VALUES (1, 'uno', 1.5)");

    SesionPrueba sesion(testServer);

    benchmark::RegisterBenchmark("request-build", BM_RequestBuild);
    benchmark::RegisterBenchmark("answer-parse", BM_AnswerParse);
    benchmark::RegisterBenchmark("roundtrip-keepalive", BM_RoundTripKeepAlive);
    benchmark::RegisterBenchmark("roundtrip-newconn", BM_RoundTripNewConnection, sesion.sessionId());
    const auto us = zozbench::runAll(argc, argv);

    zozbench::print("request-build-us", us.at("request-build"));
    zozbench::print("answer-parse-201x151-us", us.at("answer-parse"));
    zozbench::print("query-roundtrip-keepalive-us", us.at("roundtrip-keepalive"));
    zozbench::print("query-roundtrip-newconn-us", us.at("roundtrip-newconn"));
    return 0;
}
