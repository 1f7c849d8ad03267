// The plan statements of the reference server, through the request layer:
// the list filters, the highest numbers, enabling, disabling and the log.
#include <gtest/gtest.h>

#include <functional>

#include "COT_Utiles.h"
#include "Comun_Priv.h"
#include "PlanFila.h"
#include "SesionPrueba.h"
#include "TestServer.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;
using productos_priv::Pares;

// Sends a named query through the request layer and copies the first columnas cells of each
// answered row, so the tests can compare plain tables. The row count comes from FilasRespuesta,
// and an answer without rows gives an empty table.
Rows Consulta(const std::string& nombre, const T_Param_Query_Cliente& params, int columnas)
{
    T_ComboBox_line respuesta;
    Call_Query(nombre, params, respuesta);
    Rows tabla;
    for (int r = 0; r < productos_priv::FilasRespuesta(respuesta); ++r) {
        tabla.emplace_back();
        for (int c = 0; c < columnas; ++c) tabla.back().push_back(respuesta[r][c]);
    }
    return tabla;
}

class PlanesServidor : public ::testing::Test {
protected:
    // Plan 1 has an old version and a current one, plan 12 just one that is not current. That is
    // enough to tell the filters apart and to keep the highest plan number, 12, different from the
    // number of plans.
    void SetUp() override
    {
        server.exec("INSERT INTO planes (ID_PLAN, VERS, NOMBRE, ID_VIGENTE, FECHA_CREA) VALUES "
                    "(1, 1, 'Uno', 'N', '2026-01-02 10:00:00'), (1, 2, 'Uno', 'S', '2026-01-03 10:00:00'), "
                    "(12, 3, 'Doce', 'N', '2026-01-04 10:00:00')");
    }
    zoztest::TestServer server;
    SesionPrueba sesion{server};
};

TEST_F(PlanesServidor, LosFiltrosDeLaLista)
{
    const std::vector<std::pair<std::string, std::string>> filtros = {{"S", "N"}, {"N", "N"}, {"S", "S"}};
    const std::vector<Rows> esperadas = {
        {{"Uno", "1 - 2", "S", "Vigente", "1", "2", "03/01/2026 10:00:00"}},
        {{"Uno", "1 - 1", "N", "No Vigente", "1", "1", "02/01/2026 10:00:00"},
         {"Doce", "12 - 3", "N", "No Vigente", "12", "3", "04/01/2026 10:00:00"}},
        {{"Uno", "1 - 1", "N", "No Vigente", "1", "1", "02/01/2026 10:00:00"},
         {"Uno", "1 - 2", "S", "Vigente", "1", "2", "03/01/2026 10:00:00"},
         {"Doce", "12 - 3", "N", "No Vigente", "12", "3", "04/01/2026 10:00:00"}},
    };
    // Filters and expected tables are matched by position, so a new filter needs its table at the
    // same index.
    for (std::size_t i = 0; i < filtros.size(); ++i)
        EXPECT_EQ(Consulta("Q_Planes", Pares({{"ID_VIGENTE", filtros[i].first}, {"TODOS", filtros[i].second}}), 7),
                  esperadas[i]);
    EXPECT_EQ(Consulta("Q_Max_Plan", Pares({}), 1), (Rows{{"12"}}));
    EXPECT_EQ(Consulta("Q_Max_VersionPlan", Pares({{"ID_PLAN", "1"}}), 1), (Rows{{"2"}}));
    // A plan without versions answers 0 instead of an empty reply, as does the empty log in the
    // next check. A caller that adds one therefore starts at 1.
    EXPECT_EQ(Consulta("Q_Max_VersionPlan", Pares({{"ID_PLAN", "7"}}), 1), (Rows{{"0"}}));
    EXPECT_EQ(Consulta("Q_Max_Log", Pares({}), 1), (Rows{{"0"}}));
}

// Runs three transactions on the same log row: one opens it, one fails and must leave it as it
// was, and the last closes it. Their order matters, since each check reads what the previous
// transaction left.
TEST_F(PlanesServidor, HabilitarDeshabilitarYElLog)
{
    const TResultadoTransaccion r = EjecutaTransaccion([](TTransaccion& t) {
        // The log is still empty here, so this update matches no row and is nevertheless reported
        // as done. A first save can thus send the closing step without failing.
        EXPECT_TRUE(t.Update("Q_Log_Deshabilita", Pares({{"ID_PLAN", "1"}, {"USUARIO_DESHAB", "1"},
                                                          {"FECHA_DESHAB", "05/01/2026 09:00:00"}})));
        // The row goes in with 01/01/1899 as its closing date and still counts as open: the log
        // query shows that date with a blank closing user until Q_Log_Deshabilita fills both.
        EXPECT_TRUE(t.Insert("Q_Ins_PlanLog", Pares({{"ID_LOG", "1"}, {"ID_PLAN", "1"}, {"VERS", "1"},
                                                      {"USUARIO_HAB", "9"}, {"FECHA_HAB", "05/01/2026 10:00:00"},
                                                      {"USUARIO_DESHAB", "1"}, {"FECHA_DESHAB", "01/01/1899"}})));
        // All versions of the plan are cleared first and then one is marked. The other way round,
        // the clearing would also wipe the version just enabled.
        EXPECT_TRUE(t.Update("Q_NoVig_Plan", Pares({{"ID_PLAN", "1"}})));
        EXPECT_TRUE(t.Update("Q_Habilita_Plan", Pares({{"ID_PLAN", "1"}, {"VERS", "1"}, {"ID_VIGENTE", "S"}})));
    });
    ASSERT_TRUE(r.exito) << r.error << r.rechazo;
    EXPECT_EQ(server.query("SELECT VERS, ID_VIGENTE FROM planes WHERE ID_PLAN = 1 ORDER BY VERS"),
              (Rows{{"1", "S"}, {"2", "N"}}));
    EXPECT_EQ(Consulta("Q_LogPlan", Pares({{"ID_PLAN", "1"}, {"VERS", "1"}}), 5),
              (Rows{{"05/01/2026 10:00:00", "Administrador del Sistema", "", "01/01/1899", ""}}));

    // A second row taking the same log number fails its save.
    const TResultadoTransaccion repetido = EjecutaTransaccion([](TTransaccion& t) {
        // This closing is valid by itself, but the insert after it repeats log number 1. The
        // results of the two calls are ignored on purpose of the check below: the failure has to
        // show in the transaction as a whole, and the closing has to be undone with it.
        t.Update("Q_Log_Deshabilita", Pares({{"ID_PLAN", "1"}, {"USUARIO_DESHAB", "1"},
                                             {"FECHA_DESHAB", "06/01/2026 09:00:00"}}));
        t.Insert("Q_Ins_PlanLog", Pares({{"ID_LOG", "1"}, {"ID_PLAN", "1"}, {"VERS", "2"}, {"USUARIO_HAB", "1"},
                                         {"FECHA_HAB", "06/01/2026 10:00:00"}, {"USUARIO_DESHAB", "1"},
                                         {"FECHA_DESHAB", "01/01/1899"}}));
    });
    EXPECT_FALSE(repetido.exito);
    EXPECT_EQ(Consulta("Q_LogPlan", Pares({{"ID_PLAN", "1"}, {"VERS", "1"}}), 5),
              (Rows{{"05/01/2026 10:00:00", "Administrador del Sistema", "", "01/01/1899", ""}}))
        << "rolled back: the row stays open";

    const TResultadoTransaccion cierra = EjecutaTransaccion([](TTransaccion& t) {
        t.Update("Q_NoVig_Plan", Pares({{"ID_PLAN", "1"}}));
        t.Update("Q_Log_Deshabilita", Pares({{"ID_PLAN", "1"}, {"USUARIO_DESHAB", "1"},
                                             {"FECHA_DESHAB", "07/01/2026 08:30:00"}}));
    });
    EXPECT_TRUE(cierra.exito);
    // After the closing, the third cell holds the closing user's number, and the date and name
    // follow it.
    EXPECT_EQ(Consulta("Q_LogPlan", Pares({{"ID_PLAN", "1"}, {"VERS", "1"}}), 5),
              (Rows{{"05/01/2026 10:00:00", "Administrador del Sistema", "1", "07/01/2026 08:30:00",
                     "Administrador del Sistema"}}));
}

// Sends rows straight to the insert, without the editor's checks, so the refusals seen here come
// from the server. Each case changes a valid row in a few fields, and both the transaction's
// result and the stored row are checked.
TEST_F(PlanesServidor, UnaVersionQueElEditorRechazariaNoSeGuarda)
{
    // A version that passes the editor's checks, as its row goes out.
    TFilaPlan base;
    base.Nombre = "Plan";
    base.Descripcion = "Plan";
    base.LimEdad1 = "40"; base.LimEdad2 = "60"; base.LimEdad3 = "80";
    base.LimEdad1_C = "45"; base.LimEdad2_C = "65"; base.LimEdad3_C = "85";
    // The second limit may not fall below the first: the case with 999 against this 1000 is
    // refused.
    base.LimUSD_1_1 = "1000"; base.LimUSD_2_1 = "2000";
    base.Diferido_Max = 24;
    base.PlazoDev_Min = "6"; base.PlazoDev_Max = "12";
    // cambia edits a copy of the base row, and guarda says whether the server must store the
    // result.
    struct Caso {
        const char* nombre;
        std::function<void(TFilaPlan&)> cambia;
        bool guarda;
    };
    // Cases sit on the edges: age 119 is stored, 120 is not, and 119.5 is refused although it is
    // below 120. The cap of 9,999,999.99 holds for the first limit but not the second, which
    // passes at 12,000,000. In the over-cap case the second limit stays above the first, so the
    // cap alone explains the refusal.
    const std::vector<Caso> casos = {
        {"tal cual", [](TFilaPlan&) {}, true},
        {"edad con decimales", [](TFilaPlan& p) { p.LimEdad3 = "119.5"; }, false},
        {"edad 119", [](TFilaPlan& p) { p.LimEdad3 = "119"; }, true},
        {"edad 18", [](TFilaPlan& p) { p.LimEdad1 = "18"; }, false},
        {"edad 120", [](TFilaPlan& p) { p.LimEdad3_C = "120"; }, false},
        {"edades que no suben", [](TFilaPlan& p) { p.LimEdad2_C = "45"; }, false},
        {"ok cotiza al tope", [](TFilaPlan& p) { p.LimSol_1_2 = "9999999.99"; p.LimSol_2_2 = "12000000"; }, true},
        {"ok cotiza sobre el tope", [](TFilaPlan& p) { p.LimSol_1_2 = "10000000"; p.LimSol_2_2 = "12000000"; }, false},
        {"examen bajo ok cotiza", [](TFilaPlan& p) { p.LimUSD_2_1 = "999"; }, false},
        {"riesgo negativo", [](TFilaPlan& p) { p.LimC_USD_1_4 = "-1"; }, false},
        {"diferido al reves", [](TFilaPlan& p) { p.Diferido_min = 30; }, false},
        {"diferido negativo", [](TFilaPlan& p) { p.Diferido_min = -1; }, false},
        {"meses de devolucion en blanco", [](TFilaPlan& p) { p.PlazoDev_Min = ""; }, true},
        {"meses de devolucion con decimales", [](TFilaPlan& p) { p.PlazoDev_Min = "6.5"; }, false},
        {"meses de devolucion al reves", [](TFilaPlan& p) { p.PlazoDev_Min = "13"; }, false},
    };
    // The number grows before each insert, so the cases use 101 onwards, clear of plans 1 and 12
    // from SetUp. With one number per case, the count below sees that case's row alone.
    int plan = 100;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        TFilaPlan fila = base;
        c.cambia(fila);
        ++plan;
        // The insert's own result is not looked at; the outcome is read from the finished
        // transaction.
        const TResultadoTransaccion r = EjecutaTransaccion([&](TTransaccion& t) {
            t.Insert("Q_Ins_Plan", ParametrosInsPlan(fila, plan, 1, "05/01/2026 10:00:00"));
        });
        EXPECT_EQ(r.exito, c.guarda) << r.error << r.rechazo;
        EXPECT_EQ(server.query("SELECT COUNT(*) FROM planes WHERE ID_PLAN = " + std::to_string(plan)),
                  (Rows{{c.guarda ? "1" : "0"}}));
    }
}

TEST_F(PlanesServidor, LasOpcionesDeUnTipoVienenDelSetValido)
{
    // PG5 comes before PG10, which sorting the codes as text would reverse.
    EXPECT_EQ(Consulta("Q_Opc_Plan", Pares({{"COD", "PG"}}), 3), (Rows{{"PG5", "PG", "5 años"}, {"PG10", "PG", "10 años"}}));
    // With GS002 no longer valid one GS option remains, so the second row of the answer is blank.
    server.exec("UPDATE opciones_validas SET VIGENTE = 'N' WHERE ID_COD = 'GS002'");
    T_ComboBox_line respuesta;
    Call_Query("Q_Opc_Plan", Pares({{"COD", "GS"}}), respuesta);
    EXPECT_EQ(respuesta[0][8], "S/. VAC 1,500.00 ( 3.00 % )");
    EXPECT_EQ(respuesta[1][0], "");
    // The code is sent with a trailing blank and the option is still found.
    Call_Query("Q_Detalle_OpcionPlan", Pares({{"ID_COD", "TP10 "}}), respuesta);
    EXPECT_EQ(respuesta[0][6], "10 años");
    EXPECT_EQ(respuesta[0][11], "TP");
}

}  // namespace
