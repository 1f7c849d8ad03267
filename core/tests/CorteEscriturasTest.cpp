// Saves whose connection is cut in the middle of a data step, through a proxy
// before a real zoziz-server: the save ends in an error (no server refusal),
// the server's transaction is rolled back, and the session goes on working.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "COT_GENERALES.h"
#include "COT_Utiles.h"
#include "CorteEscrituras.h"
#include "Proxi_DataSnap_Cliente.h"
#include "Rechazos.h"
#include "SesionPrueba.h"
#include "TestServer.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

T_Param_Query_Cliente prueba(const std::string& id, const std::string& nombre)
{
    T_Param_Query_Cliente params;
    Inicializa_Params(params);
    params[0] = {"ID", id};
    params[1] = {"NOMBRE", nombre};
    params[2] = {"MONTO", ""};
    return params;
}

Rows listed()
{
    T_Param_Query_Cliente params;
    Inicializa_Params(params);
    T_ComboBox_line matrix;
    Call_Query("Q_Prueba_Lista", params, matrix);
    Rows rows;
    for (int row = 0; !matrix[row][0].empty(); ++row) rows.push_back({matrix[row][0], matrix[row][1]});
    return rows;
}

class CorteEscriturasTest : public ::testing::Test {
protected:
    void TearDown() override { V_ServerMethods1Client = nullptr; }
};

struct Cut {
    const char* name;
    const char* method;  // the call cut
    std::function<void(TTransaccion&)> step;
    Rows afterSave;  // the table once the step is saved with the proxy disarmed
};

TEST_F(CorteEscriturasTest, ASaveCutInADataStepEndsInAnErrorAndIsRolledBack)
{
    const std::vector<Cut> cases = {
        {"insert", "Insert_in", [](TTransaccion& t) { t.Insert("Q_Ins_Prueba", prueba("6", "nuevo")); },
         Rows{{"5", "existente"}, {"6", "nuevo"}}},
        {"update", "Update_in", [](TTransaccion& t) { t.Update("Q_Update_Prueba", prueba("5", "cambiado")); },
         Rows{{"5", "cambiado"}}},
    };
    for (const Cut& cut : cases) {
        SCOPED_TRACE(cut.name);
        zoztest::TestServer server;
        server.exec("INSERT INTO prueba (id, nombre) VALUES (5, 'existente')");
        zoztest::CorteEscrituras corte(server);
        SesionPrueba sesion(server, corte.host(), corte.port());
        corte.arma(true);

        EXPECT_EQ(listed(), (Rows{{"5", "existente"}}));

        const TResultadoTransaccion cortada = EjecutaTransaccion(cut.step);
        EXPECT_FALSE(cortada.exito);
        EXPECT_TRUE(cortada.rechazo.empty()) << cortada.rechazo;
        EXPECT_NE(cortada.error.find(std::string("no respondió a ") + cut.method), std::string::npos) << cortada.error;
        EXPECT_TRUE(CodigoRechazo(cortada.error).empty()) << cortada.error;
        EXPECT_EQ(server.query("SELECT id, nombre FROM prueba"), (Rows{{"5", "existente"}}));
        // The request layer sends a call that a kept-alive connection ended
        // unanswered once more on a fresh connection: the step is cut twice.
        EXPECT_EQ(corte.cortes(), 2);

        // The session goes on, on a new connection; the roll-back closed the
        // server's transaction, or this begin would be refused.
        EXPECT_EQ(listed(), (Rows{{"5", "existente"}}));
        corte.arma(false);
        const TResultadoTransaccion guardada = EjecutaTransaccion(cut.step);
        EXPECT_TRUE(guardada.exito) << guardada.error << guardada.rechazo;
        EXPECT_EQ(server.query("SELECT id, nombre FROM prueba ORDER BY id"), cut.afterSave);
        EXPECT_EQ(corte.cortes(), 2);
    }
}

TEST_F(CorteEscriturasTest, AnArmedProxyPassesLoginsQueriesBeginCommitAndRollBack)
{
    zoztest::TestServer server;
    server.exec("INSERT INTO prueba (id, nombre) VALUES (5, 'existente')");
    zoztest::CorteEscrituras corte(server);
    corte.arma(true);
    SesionPrueba sesion(server, corte.host(), corte.port());
    EXPECT_EQ(sesion.flag(), "0");

    EXPECT_EQ(listed(), (Rows{{"5", "existente"}}));
    const TResultadoTransaccion vacia = EjecutaTransaccion([](TTransaccion&) {});
    EXPECT_TRUE(vacia.exito) << vacia.error << vacia.rechazo;
    EXPECT_NO_THROW(RollBack());
    EXPECT_EQ(listed(), (Rows{{"5", "existente"}}));
    EXPECT_EQ(corte.cortes(), 0);
}

TEST_F(CorteEscriturasTest, TheProxyStopsWithAConnectionStillOpen)
{
    zoztest::TestServer server;
    std::optional<zoztest::CorteEscrituras> corte(std::in_place, server);
    SesionPrueba sesion(server, corte->host(), corte->port());
    EXPECT_TRUE(listed().empty());
    corte.reset();  // the session's kept-alive connection is still open
    EXPECT_THROW(listed(), datasnap::DataSnapError);
}

TEST(CorteEscrituras, TellsTheDataStepsOfASaveFromEveryOtherCall)
{
    const auto head = [](const std::string& method) {
        return "POST /datasnap/rest/TServerMethods1/%22" + method + "%22 HTTP/1.1\r\nHost: 127.0.0.1:1\r\n"
               "Content-Type: application/json\r\nContent-Length: 10";
    };
    const auto body = [](const std::string& key, const std::string& statement) {
        return R"({"_parameters":["{\")" + key + R"(\":\")" + statement +
               R"(\",\"Parametros\":[\"ID\"],\"Valor_Parametros\":[\"Q_Update_inicia\"]}"]})";
    };
    struct Case {
        std::string method, key, statement;
        bool dataStep;
    };
    for (const Case& c : std::vector<Case>{
             {"Insert_in", "Nombre_Insert", "Q_Ins_Prueba", true},
             {"Update_in", "Nombre_Update", "Q_Update_Prueba", true},
             {"Update_in", "Nombre_Update", "Q_Update_inicia", false},
             {"Update_in", "Nombre_Update", "Q_Update_Acepta", false},
             {"querie_in", "Nombre_qry", "Q_Prueba_Lista", false},
             {"Rollback_Transaction", "", "", false},
             {"LoginUsuario", "", "", false},
         }) {
        EXPECT_EQ(zoztest::CorteEscrituras::esPasoDeDatos(head(c.method), body(c.key, c.statement)), c.dataStep)
            << c.method << " " << c.statement;
    }
}

}  // namespace
