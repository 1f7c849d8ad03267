// The commission statements of the reference server, through the request
// layer: the seeded structure, answers on empty tables, and refusals.
#include <gtest/gtest.h>

#include "COT_Utiles.h"
#include "Comun_Priv.h"
#include "SesionPrueba.h"
#include "TestServer.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

using productos_priv::Pares;

// Copies the top-left block of filas by columnas cells out of the answer. The size comes from the
// caller and not from the number of rows returned, so asking for one row more than the data holds
// yields a row of empty texts, which a test can use to prove that the list ends there.
Rows Consulta(const std::string& nombre, const T_Param_Query_Cliente& params, int filas, int columnas)
{
    T_ComboBox_line respuesta;
    Call_Query(nombre, params, respuesta);
    Rows tabla;
    for (int r = 0; r < filas; ++r) {
        tabla.emplace_back();
        for (int c = 0; c < columnas; ++c) tabla.back().push_back(respuesta[r][c]);
    }
    return tabla;
}

class ComisionesServidor : public ::testing::Test {
protected:
    zoztest::TestServer server;
    // Takes the server by reference to start, so it must stay declared after it: members are built
    // in declaration order and destroyed in reverse.
    SesionPrueba sesion{server};
};

TEST_F(ComisionesServidor, LaEstructuraSembradaSeLeeEnOrden)
{
    // Three rows are requested for two seeded ones; the blank third shows that nothing follows
    // them.
    EXPECT_EQ(Consulta("Q_SelTramos_Comi", Pares({}), 3, 3),
              (Rows{{"1", "1", "50000"}, {"1", "2", "150000"}, {"", "", ""}}));
    EXPECT_EQ(Consulta("Q_SelTramos_Temp", Pares({}), 2, 3), (Rows{{"1", "1", "5"}, {"1", "2", "10"}}));
    EXPECT_EQ(Consulta("Q_Comisiones", Pares({}), 1, 4), (Rows{{"1", "0", "0", "0"}}));
    EXPECT_EQ(Consulta("Q_Comisiones_Detalle", Pares({{"ID_GRUPO", "1"}, {"TRAMO_PERIODO", "3"}}), 3, 5),
              (Rows{{"1", "1", "3", "0", "0"}, {"1", "2", "3", "0", "0"}, {"1", "3", "3", "0", "0"}}));
    // A pair with no commission answers an empty cell, not the "0" that the zero rows above carry.
    EXPECT_EQ(Consulta("Q_Comi_Det", Pares({{"ID_GRUPO", "1"}, {"TRAMO_PERIODO", "4"}, {"TRAMO_PRIMA", "1"}}), 1, 1),
              (Rows{{""}}));
}

TEST_F(ComisionesServidor, LosMaximosSonCeroYLosRetirosSinFilasSonExito)
{
    // All four tables are emptied first, so the maxima have nothing to aggregate and the updates
    // below match no row.
    server.exec("DELETE FROM tramos_prima; DELETE FROM tramos_temp; DELETE FROM comisiones_det; "
                "DELETE FROM comisiones_general");
    for (const char* maximo : {"Q_Max_TramosPrima", "Q_Max_TramosTemp", "Q_Max_ID_Comi"})
        EXPECT_EQ(Consulta(maximo, Pares({}), 1, 1), (Rows{{"0"}})) << maximo;
    const TResultadoTransaccion r = EjecutaTransaccion([](TTransaccion& t) {
        // Two results matter: each Update must return true with zero rows touched, and the
        // transaction as a whole must still end in success.
        EXPECT_TRUE(t.Update("Q_NoVig_TramosPrima", Pares({{"ID_USUARIOELIM", "1"}, {"FECHAELIM", "01/02/2026"}})));
        EXPECT_TRUE(t.Update("Q_NoVig_TramosTemp", Pares({{"ID_USUARIOELIM", "1"}, {"FECHAELIM", "01/02/2026"}})));
        EXPECT_TRUE(t.Update("Q_NoVig_Comi_General", Pares({})));
        EXPECT_TRUE(t.Update("Q_Comi_NoVigTramosMayoresTemp", Pares({{"TRAMO_PERIODO", "1"}})));
    });
    EXPECT_TRUE(r.exito) << r.error;
}

TEST_F(ComisionesServidor, UnPorDosVecesOUnLimiteNoEnteroSeRechazanSinGuardar)
{
    const auto limite = [](const std::string& valor) {
        return Pares({{"CORR", "2"}, {"Tramo", "1"}, {"Limite", valor}, {"Vigente", "S"}, {"ID_USUARIOCREA", "1"},
                      {"FECHA_CREA", "01/02/2026"}, {"ID_USUARIOELIM", "1"}, {"FECHAELIM", "01/01/1899"}});
    };
    // Group 1 with both tramos at 1 is already seeded with commission 0, so inserting it again is
    // a duplicate.
    const auto par = Pares({{"ID_GRUPO", "1"}, {"TRAMO_PRIMA", "1"}, {"TRAMO_PERIODO", "1"}, {"COMISION", "2.5"},
                            {"PREMIO", "1"}});
    // Each write gets a transaction of its own, so one refusal cannot hide the next. The steps
    // ignore what Insert returns; the failure has to reach the transaction's result.
    for (const auto& paso : std::vector<std::function<void(TTransaccion&)>>{
             [&](TTransaccion& t) { t.Insert("Q_Ins_Comi_Detalle", par); },
             [&](TTransaccion& t) { t.Insert("Q_Ins_TramosTemp", limite("5.0")); },
             [&](TTransaccion& t) { t.Insert("Q_Ins_TramosTemp", limite("100")); },
             [&](TTransaccion& t) { t.Insert("Q_Ins_TramosPrima", limite("abc")); }}) {
        const TResultadoTransaccion r = EjecutaTransaccion(paso);
        EXPECT_FALSE(r.exito);
    }
    // Both counts stay at the two seeded rows, and the duplicate's 2.5 has not replaced the stored
    // 0.
    EXPECT_EQ(server.query("SELECT COUNT(*) FROM tramos_temp"), (Rows{{"2"}}));
    EXPECT_EQ(server.query("SELECT COUNT(*) FROM tramos_prima"), (Rows{{"2"}}));
    EXPECT_EQ(server.query("SELECT COMISION FROM comisiones_det WHERE ID_GRUPO = 1 AND TRAMO_PRIMA = 1 "
                           "AND TRAMO_PERIODO = 1"),
              (Rows{{"0"}}));
}

}  // namespace
