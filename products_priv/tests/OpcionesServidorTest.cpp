// The option statements of the reference server refuse what the option
// screens would not send, and answer as the screens expect on empty tables.
#include <gtest/gtest.h>

#include "COT_Utiles.h"
#include "SesionPrueba.h"
#include "TestServer.h"
#include "rtl/SysUtils.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// The parameter block is initialised before the pairs are copied in from slot 0, so the slots past
// the last pair keep what Inicializa_Params put there. The pairs must fit in the block, as the
// index is not checked.
T_Param_Query_Cliente Pares(const std::vector<std::pair<std::string, std::string>>& pares)
{
    T_Param_Query_Cliente params;
    Inicializa_Params(params);
    int i = 0;
    for (const auto& [nombre, valor] : pares) params[i++] = {nombre, valor};
    return params;
}

class OpcionesServidor : public ::testing::Test {
protected:
    // The status text a lone write answers inside its own transaction.
    std::string escribe(const std::string& sentencia, const T_Param_Query_Cliente& params)
    {
        // The status is copied from aux within the step, right after the write, so it is the text
        // of this Insert and not of anything that runs later. The outcome of the transaction
        // itself is not looked at.
        std::string respuesta;
        EjecutaTransaccion([&](TTransaccion& t) {
            t.Insert(sentencia, params);
            respuesta = aux;
        });
        return respuesta;
    }

    zoztest::TestServer server;
    SesionPrueba sesion{server};
};

TEST_F(OpcionesServidor, RechazaLoQueLasPantallasNoEnvian)
{
    // Only the group and the identifier vary, so differing answers below come from those two
    // values.
    auto codigo = [](const std::string& cod, const std::string& id) {
        return Pares({{"ID_COD", id}, {"DESC_COD", "5"}, {"COD", cod}, {"ITEM_COD", "5"}, {"VALOR", " años "},
                      {"MEMO_MELER", "05"}, {"VIGENTE", "S"}, {"FECHA_CREADO", "15/03/2025"}, {"CREADO_POR", "1"},
                      {"FECHA_MOD", "01/01/1899"}, {"MOD_POR", "05"}});
    };
    // Two refusals with the same status: a group that may not be written, and an identifier, TP7,
    // that does not start with its group PG.
    EXPECT_TRUE(escribe("Q_Ins_Codigo", codigo("AF", "AF5")).starts_with("SIN_DERECHO"));
    EXPECT_TRUE(escribe("Q_Ins_Codigo", codigo("PG", "TP7")).starts_with("SIN_DERECHO"));
    EXPECT_NE(escribe("Q_Ins_Codigo", codigo("PG", "PG5")), "Exito") << "the code exists";
    EXPECT_EQ(escribe("Q_Ins_Codigo", codigo("PG", "PG7")), "Exito");

    std::vector<std::pair<std::string, std::string>> topes;
    // The nine limits fill positions 0 to 8 in this order, and the change to topes[8] further down
    // relies on it to reach TOPE_DEVOLUCION.
    for (const char* t : {"TOPE_AJUSTE", "TOPE_TEMPORALIDAD", "TOPE_GARANTIZADO", "TOPE_DIFERIDO", "TOPE_DOBLE",
                          "TOPE_FALLEC", "TOPE_SUPERV", "TOPE_SEPELIO", "TOPE_DEVOLUCION"})
        topes.push_back({t, "05"});
    topes.push_back({"ID_USUARIO", "1"});
    topes.push_back({"FECHA_ING", "15/03/2025 10:20:30"});
    // The current row is retired before each insert, so the second one is refused for its value
    // and not because the row just written is still current.
    server.exec("UPDATE masiva_opc SET VIGENTE = 'N'");
    EXPECT_EQ(escribe("Q_Ins_MasivaOPC", Pares(topes)), "Exito");
    server.exec("UPDATE masiva_opc SET VIGENTE = 'N'");
    // One limit out of nine changes, from "05" to "6", and that alone must turn "Exito" into a
    // VALOR refusal.
    topes[8].second = "6";
    EXPECT_TRUE(escribe("Q_Ins_MasivaOPC", Pares(topes)).starts_with("VALOR"));

    EXPECT_NE(escribe("Q_Ins_Opciones", Pares({{"ID_GRUPO", "2"}, {"ID_COD", "XX1"}, {"ID_USUARIO", "1"},
                                              {"FECHA_CREADO", "15/03/2025 10:20:30"}})),
              "Exito")
        << "only catalogue options can be enabled";
}

TEST_F(OpcionesServidor, ResponeVacioOCeroSinFilas)
{
    server.exec("DELETE FROM opciones_validas; DELETE FROM masiva_opc; DELETE FROM param_priv");
    // Returns just the first cell, which is where these statements put their single answer.
    auto celda = [](const std::string& sentencia, const T_Param_Query_Cliente& params) {
        T_ComboBox_line respuesta;
        Call_Query(sentencia, params, respuesta);
        return respuesta[0][0];
    };
    // The two maxima differ on an empty table: this one answers "0" and the next an empty text.
    EXPECT_EQ(celda("Q_Max_OpcionesOpc", Pares({})), "0");
    EXPECT_EQ(celda("Q_Max_Opciones", Pares({})), "");
    EXPECT_EQ(celda("Q_Opcion_Esta_en_Plan", Pares({{"ID_COD", "PG5"}})), "");
    EXPECT_EQ(celda("Q_ExisteCodigo", Pares({{"ID_COD", "PG99"}})), "");
    EXPECT_EQ(celda("Q_RecuperaParam_Vigente", Pares({{"MES", "3"}, {"ANNO", "2025"}})), "");
    // Still "2" after the three deletes, so this total does not depend on the emptied tables.
    EXPECT_EQ(celda("Q_TotalGS", Pares({})), "2");
    // Retiring rows when there are none counts as success, for each update and for the
    // transaction.
    const TResultadoTransaccion r = EjecutaTransaccion([](TTransaccion& t) {
        EXPECT_TRUE(t.Update("Q_NoVig_Opciones", Pares({})));
        EXPECT_TRUE(t.Update("Q_NoVig_MasivaOpc", Pares({})));
    });
    EXPECT_TRUE(r.exito);
}

}  // namespace
