// Lists whose tables grow with use (months, plan versions, logs, a user's
// history) past the 201 rows one answer holds, against a real server: each
// keeps the order its screen reads; a list read in pages comes whole, the
// others hold their newest 201 rows.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "COT_GENERALES.h"
#include "COT_Utiles.h"
#include "Listas.h"
#include "SesionPrueba.h"
#include "TestServer.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// 0, 1, .. 205 as the rows of a recursive CTE named n (column i).
const std::string k206 = "WITH RECURSIVE n (i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 205) ";

// The answer's first `columnas` columns of rows `filas`, and its row count.
std::pair<Rows, int> Pide(const std::string& sentencia, const std::vector<std::pair<std::string, std::string>>& pares,
                          const std::vector<int>& filas, int columnas)
{
    T_Param_Query_Cliente Params1;
    Inicializa_Params(Params1);
    for (std::size_t k = 0; k < pares.size(); ++k) Params1[k] = {pares[k].first, pares[k].second};
    T_ComboBox_line respuesta;
    Call_Query(sentencia, Params1, respuesta);
    Rows elegidas;
    for (int fila : filas) {
        std::vector<std::string> celdas;
        for (int c = 0; c < columnas; ++c) celdas.push_back(respuesta[fila][c]);
        elegidas.push_back(celdas);
    }
    int total = 0;
    while (total < T_ComboBox_line::Rows && !respuesta[total][0].empty()) ++total;
    return {elegidas, total};
}

TEST(ListasLargas, LosMesesMasNuevosPrimero)
{
    zoztest::TestServer server;
    SesionPrueba sesion(server);
    // Months January 2000 (i = 0) to February 2017 (i = 205).
    server.exec(k206 + "INSERT INTO tipo_cambio (DIA, MES, ANNO, ID_USUARIO, FECHA_CREADO, TC, ID_VIGENTE, TC_COMPRA) "
                       "SELECT 1, i % 12 + 1, 2000 + i / 12, 1, '2024-01-01', '3.7', 'S', '3.7' FROM n");
    EXPECT_EQ(Pide("Q_MesTC", {}, {0, 200}, 2), (std::pair<Rows, int>{{{"2", "2017"}, {"6", "2000"}}, 201}));

    server.exec("DELETE FROM param_admin_rrvv");
    server.exec(k206 + "INSERT INTO param_admin_rrvv (MES_PARAM, ANNO_PARAM, ID_VIGENTE, PORCENT_SALUD, GASTO_SEPELIO, "
                       "USUARIO_ING, FECHA_ING, RETIENE_SALUD) "
                       "SELECT i % 12 + 1, 2000 + i / 12, 'S', 4, 4950, 1, '2024-01-01 10:00:00', 'S' FROM n");
    EXPECT_EQ(Pide("Q_Meses_Admin", {}, {0, 200}, 2), (std::pair<Rows, int>{{{"2", "2017"}, {"6", "2000"}}, 201}));
}

// The answer's first `columnas` columns of rows `filas` of the whole list, read
// page by page after the key columns `clave`, and its row count.
std::pair<Rows, int> PideTodo(const std::string& sentencia,
                              const std::vector<std::pair<std::string, std::string>>& pares,
                              std::initializer_list<TClave> clave, const std::vector<int>& filas, int columnas)
{
    T_Param_Query_Cliente Params1;
    Inicializa_Params(Params1);
    for (std::size_t k = 0; k < pares.size(); ++k) Params1[k] = {pares[k].first, pares[k].second};
    const TLista lista = LeeLista(sentencia, Params1, clave);
    Rows elegidas;
    for (int fila : filas) {
        std::vector<std::string> celdas;
        for (int c = 0; c < columnas; ++c) celdas.push_back(lista[fila][c]);
        elegidas.push_back(celdas);
    }
    return {elegidas, lista.Filas()};
}

TEST(ListasLargas, LasVersionesDePlanesYSuRegistroSeLeenEnterosEnOrdenDePlanYVersion)
{
    zoztest::TestServer server;
    SesionPrueba sesion(server);
    server.exec("DELETE FROM planes_det");
    server.exec("DELETE FROM planes");
    // Plan 1 in versions 1 to 206 (the last current), and plan 2, current and older than all of them.
    server.exec(k206 + "INSERT INTO planes (ID_PLAN, VERS, NOMBRE, ID_VIGENTE, FECHA_CREA) "
                       "SELECT 1, i + 1, 'Plan Uno', CASE i WHEN 205 THEN 'S' ELSE 'N' END, "
                       "datetime('2020-01-01 00:00:00', '+' || i || ' minutes') FROM n");
    server.exec("INSERT INTO planes (ID_PLAN, VERS, NOMBRE, ID_VIGENTE, FECHA_CREA) "
                "VALUES (2, 1, 'Plan Dos', 'S', '2019-01-01 00:00:00')");
    const auto todos = PideTodo("Q_Planes", {{"ID_VIGENTE", "S"}, {"TODOS", "S"}}, {TClave::Numero(4), TClave::Numero(5)}, {0, 205, 206}, 3);
    EXPECT_EQ(todos, (std::pair<Rows, int>{{{"Plan Uno", "1 - 1", "N"}, {"Plan Uno", "1 - 206", "S"},
                                            {"Plan Dos", "2 - 1", "S"}},
                                           207}))
        << "every version, by plan and version";
    const auto vigentes = PideTodo("Q_Planes", {{"ID_VIGENTE", "S"}, {"TODOS", "N"}}, {TClave::Numero(4), TClave::Numero(5)}, {0, 1}, 2);
    EXPECT_EQ(vigentes, (std::pair<Rows, int>{{{"Plan Uno", "1 - 206"}, {"Plan Dos", "2 - 1"}}, 2}));

    // A version's log of 206 rows: all of them, in log order.
    server.exec("DELETE FROM planes_log");
    server.exec(k206 + "INSERT INTO planes_log (ID_LOG, ID_PLAN, VERS, USUARIO_HAB, FECHA_HAB) "
                       "SELECT i + 1, 1, 206, 1, datetime('2020-01-01 08:00:00', '+' || i || ' days') FROM n");
    const Rows esperado = server.query("SELECT strftime('%d/%m/%Y %H:%M:%S', FECHA_HAB) FROM planes_log "
                                       "WHERE ID_LOG IN (1, 206) ORDER BY ID_LOG");
    EXPECT_EQ(PideTodo("Q_LogPlan", {{"ID_PLAN", "1"}, {"VERS", "206"}}, {TClave::Numero(5)}, {0, 205}, 1),
              (std::pair<Rows, int>{esperado, 206}));
}

TEST(ListasLargas, ElHistorialDeUnUsuarioSeLeeEnteroPorPaginas)
{
    zoztest::TestServer server;
    SesionPrueba sesion(server);
    server.exec(k206 + "INSERT INTO usuarios_respaldo (ID_USUARIO, LOGIN, FECHA, ID_USUARIOING, ACCION) "
                       "SELECT 4242, 'ana' || i, '2024-01-01 10:00:00', 1, 'EDITA' FROM n");
    T_Param_Query_Cliente Params1;
    Inicializa_Params(Params1);
    Params1[0] = {"ID_USUARIO", "4242"};
    const TLista historial = LeeLista("Q_Detalle_Historial", Params1, {TClave::Numero(0)});
    ASSERT_EQ(historial.Filas(), 206) << "oldest first, every row";
    for (int i : {0, 200, 201, 205}) {
        EXPECT_EQ(historial[i][2], "ana" + std::to_string(i));
        EXPECT_EQ(historial[i][0],
                  server.query("SELECT ID_CORR FROM usuarios_respaldo WHERE LOGIN = 'ana" + std::to_string(i) + "'")[0][0]);
    }
}

}  // namespace
