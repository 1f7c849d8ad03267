// Lists longer than one answer, read page by page from a real zoziz-server.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "COT_Utiles.h"
#include "Listas.h"
#include "SesionPrueba.h"
#include "TestServer.h"

namespace {

// `filas` rows of prueba: ids 1.., names "n0000".. in the reverse order of
// their ids, so the list's order (by name, then id) is not the ids' order.
void Llena(const zoztest::TestServer& server, int filas)
{
    if (filas == 0) return;
    server.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(filas) +
                ") INSERT INTO prueba (id, nombre, monto) SELECT i, printf('n%04d', " + std::to_string(filas) +
                " - i), i FROM n");
}

TLista Lee(const std::function<void()>& entrePaginas = {})
{
    T_Param_Query_Cliente params;
    Inicializa_Params(params);
    return LeeLista("Q_Prueba_Paginas", params, {1, 0}, entrePaginas);
}

std::vector<std::string> Nombres(const TLista& lista)
{
    std::vector<std::string> nombres;
    for (const TFilaLista& fila : lista) nombres.push_back(fila[1]);
    return nombres;
}

class Listas : public ::testing::Test {
protected:
    Listas() : sesion(server) { sesion.usa(); }
    zoztest::TestServer server;
    SesionPrueba sesion;
};

TEST_F(Listas, EveryRowIsReadInItsOrderWhateverTheNumberOfPages)
{
    struct Caso {
        int filas, paginasLlenas;
    };
    for (const Caso caso : {Caso{0, 0}, Caso{1, 0}, Caso{200, 0}, Caso{201, 1}, Caso{202, 1}, Caso{603, 3}}) {
        server.exec("DELETE FROM prueba");
        Llena(server, caso.filas);
        int paginas = 0;
        const TLista lista = Lee([&] { ++paginas; });
        ASSERT_EQ(lista.Filas(), caso.filas) << caso.filas << " rows";
        EXPECT_EQ(paginas, caso.paginasLlenas) << caso.filas << " rows";
        for (int i = 0; i < caso.filas; ++i) {
            char nombre[16];
            std::snprintf(nombre, sizeof nombre, "n%04d", i);
            ASSERT_EQ(lista[i][1], nombre) << caso.filas << " rows, row " << i;
            EXPECT_EQ(lista[i][0], std::to_string(caso.filas - i));
        }
    }
}

TEST_F(Listas, ARowAddedOrRetiredBetweenTwoPagesIsNeitherLostNorReadTwice)
{
    Llena(server, 450);  // names n0000..n0449; the first page ends at n0200
    bool hecho = false;
    const TLista lista = Lee([&] {
        if (hecho) return;
        hecho = true;
        server.exec("DELETE FROM prueba WHERE nombre IN ('n0010', 'n0300')");  // one read, one still to come
        server.exec("INSERT INTO prueba (id, nombre) VALUES (1001, 'n0005x'), (1002, 'n0400x')");
    });
    const std::vector<std::string> nombres = Nombres(lista);
    const std::set<std::string> distintos(nombres.begin(), nombres.end());
    EXPECT_EQ(distintos.size(), nombres.size()) << "a row was read twice";
    EXPECT_EQ(nombres.size(), 450u);  // 450, minus n0300, plus n0400x; n0010 was read, n0005x comes too late
    EXPECT_TRUE(distintos.count("n0010"));
    EXPECT_FALSE(distintos.count("n0300"));
    EXPECT_TRUE(distintos.count("n0400x"));
    for (int i = 0; i < 450; ++i) {
        char nombre[16];
        std::snprintf(nombre, sizeof nombre, "n%04d", i);
        if (i == 300) continue;
        EXPECT_TRUE(distintos.count(nombre)) << nombre << " was lost";
    }
}

TEST_F(Listas, AListThatDoesNotMovePastItsPageIsRefused)
{
    // Q_Prueba_Filas is no list in pages: it answers the same 201 rows again.
    T_Param_Query_Cliente params;
    Inicializa_Params(params);
    params[0] = {"FILAS", "201"};
    try {
        LeeLista("Q_Prueba_Filas", params, {0});
        FAIL() << "read a list that never ends";
    } catch (const EQueryError& e) {
        EXPECT_NE(std::string(e.what()).find("no avanza"), std::string::npos) << e.what();
    }
}

TEST_F(Listas, APageNeverHoldsMoreThanOneAnswer)
{
    // The server cuts a page at 201 rows even when the statement asks for more.
    Llena(server, 300);
    T_Param_Query_Cliente params;
    Inicializa_Params(params);
    T_ComboBox_line respuesta;
    int columnas = 0;
    EXPECT_EQ(Call_QueryPagina("Q_Prueba_Paginas", params, respuesta, columnas), 201);
    EXPECT_EQ(columnas, 3);
}

}  // namespace
