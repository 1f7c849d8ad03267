// The plan statements of the reference server, through the request layer:
// the list filters, the highest numbers, enabling, disabling and the log.
#include <gtest/gtest.h>

#include "COT_Utiles.h"
#include "Comun_Priv.h"
#include "SesionPrueba.h"
#include "TestServer.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;
using productos_priv::Pares;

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
    for (std::size_t i = 0; i < filtros.size(); ++i)
        EXPECT_EQ(Consulta("Q_Planes", Pares({{"ID_VIGENTE", filtros[i].first}, {"TODOS", filtros[i].second}}), 7),
                  esperadas[i]);
    EXPECT_EQ(Consulta("Q_Max_Plan", Pares({}), 1), (Rows{{"12"}}));
    EXPECT_EQ(Consulta("Q_Max_VersionPlan", Pares({{"ID_PLAN", "1"}}), 1), (Rows{{"2"}}));
    EXPECT_EQ(Consulta("Q_Max_VersionPlan", Pares({{"ID_PLAN", "7"}}), 1), (Rows{{"0"}}));
    EXPECT_EQ(Consulta("Q_Max_Log", Pares({}), 1), (Rows{{"0"}}));
}

TEST_F(PlanesServidor, HabilitarDeshabilitarYElLog)
{
    const TResultadoTransaccion r = EjecutaTransaccion([](TTransaccion& t) {
        EXPECT_TRUE(t.Update("Q_Log_Deshabilita", Pares({{"ID_PLAN", "1"}, {"USUARIO_DESHAB", "1"},
                                                          {"FECHA_DESHAB", "05/01/2026 09:00:00"}})));
        EXPECT_TRUE(t.Insert("Q_Ins_PlanLog", Pares({{"ID_LOG", "1"}, {"ID_PLAN", "1"}, {"VERS", "1"},
                                                      {"USUARIO_HAB", "9"}, {"FECHA_HAB", "05/01/2026 10:00:00"},
                                                      {"USUARIO_DESHAB", "1"}, {"FECHA_DESHAB", "01/01/1899"}})));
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
    EXPECT_EQ(Consulta("Q_LogPlan", Pares({{"ID_PLAN", "1"}, {"VERS", "1"}}), 5),
              (Rows{{"05/01/2026 10:00:00", "Administrador del Sistema", "1", "07/01/2026 08:30:00",
                     "Administrador del Sistema"}}));
}

TEST_F(PlanesServidor, LasOpcionesDeUnTipoVienenDelSetValido)
{
    EXPECT_EQ(Consulta("Q_Opc_Plan", Pares({{"COD", "PG"}}), 3), (Rows{{"PG5", "PG", "5 años"}, {"PG10", "PG", "10 años"}}));
    server.exec("UPDATE opciones_validas SET VIGENTE = 'N' WHERE ID_COD = 'GS002'");
    T_ComboBox_line respuesta;
    Call_Query("Q_Opc_Plan", Pares({{"COD", "GS"}}), respuesta);
    EXPECT_EQ(respuesta[0][8], "S/. VAC 1,500.00 ( 3.00 % )");
    EXPECT_EQ(respuesta[1][0], "");
    Call_Query("Q_Detalle_OpcionPlan", Pares({{"ID_COD", "TP10 "}}), respuesta);
    EXPECT_EQ(respuesta[0][6], "10 años");
    EXPECT_EQ(respuesta[0][11], "TP");
}

}  // namespace
