// Lists longer than one answer, read page by page from a real zoziz-server.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <set>
#include <string>

#include "COT_Utiles.h"
#include "Listas.h"
#include "RecordingPeer.h"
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
    return LeeLista("Q_Prueba_Paginas", params, {TClave::Texto(1), TClave::Numero(0)}, entrePaginas);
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
        LeeLista("Q_Prueba_Filas", params, {TClave::Numero(0)});
        FAIL() << "read a list that never ends";
    } catch (const EQueryError& e) {
        EXPECT_NE(std::string(e.what()).find("no avanza"), std::string::npos) << e.what();
    }
}

// A screen's message for a failed read names the list and the reason when
// the reading refused the list, and stands alone otherwise.
TEST(ListasMensaje, UnaListaRechazadaSeNombraTrasElMensajeDeLaPantalla)
{
    const std::string mensaje = "Problemas para recuperar la informacion.";
    const EListaRechazada rechazo("Respuesta no válida del servidor a Q_Meses_Admin: la lista pasa de 1,000,000 filas.");
    EXPECT_EQ(MensajeFallaLectura(mensaje, rechazo),
              mensaje + "\rRespuesta no válida del servidor a Q_Meses_Admin: la lista pasa de 1,000,000 filas.");
    EXPECT_EQ(MensajeFallaLectura(mensaje, EQueryError("Error del servidor en querie_in")), mensaje);
    EXPECT_EQ(MensajeFallaLectura(mensaje, std::runtime_error("sin conexión")), mensaje);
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

// A stand-in server whose list statement answers, for the key DESDE_1 it is
// sent ("" for the first page), the page of one-column rows `pagina` gives.
using TPaginas = std::function<std::vector<std::string>(const std::string& desde)>;

struct CasoPaginas {
    const char* caso;
    TClave clave;
    TPaginas pagina;
    const char* motivo;  // what the refusal says after the statement's name; none for a list read whole
    int paginas;         // the pages asked for
};

const char* const kNoAvanza = "la página siguiente no avanza más allá de la anterior";
const char* const kSinFin = "la lista pasa de 1,000,000 filas";
const char* const kFilaNoAvanza = "una fila de la página no avanza más allá de la anterior";
const char* const kDemasiadosBytes = "la lista pasa de 64 MB";

std::string Desde(const RecordedCall& call)
{
    for (const auto& [nombre, valor] : Parametros(call))
        if (nombre == "DESDE_1") return valor;
    return "";
}

// `cuantos` numbers from `primero` on, rising or falling by one (a full page by default).
std::vector<std::string> Numeros(long long primero, int paso, int cuantos = T_ComboBox_line::Rows)
{
    std::vector<std::string> claves;
    for (int i = 0; i < cuantos; ++i) claves.push_back(std::to_string(primero + static_cast<long long>(i) * paso));
    return claves;
}

// A well-behaved server: the rows of `todas` after the one whose key is
// `desde`, at most one page of them.
TPaginas EnPaginas(std::vector<std::string> todas)
{
    return [todas](const std::string& desde) {
        auto desdeAqui = todas.begin();
        if (!desde.empty()) desdeAqui = std::find(todas.begin(), todas.end(), desde) + 1;
        const auto hasta = todas.end() - desdeAqui > T_ComboBox_line::Rows ? desdeAqui + T_ComboBox_line::Rows : todas.end();
        return std::vector<std::string>(desdeAqui, hasta);
    };
}

std::vector<std::string> TextosDeNumeros(int hasta)
{
    std::vector<std::string> textos = Numeros(1, 1, hasta);
    std::sort(textos.begin(), textos.end());  // "1", "10", "100", "101", ... "2", "20", ...
    return textos;
}

// `claves` with the key at `donde` replaced by `por`.
std::vector<std::string> Cambia(std::vector<std::string> claves, std::size_t donde, std::string por)
{
    claves.at(donde) = std::move(por);
    return claves;
}

TEST(ListasDeUnServidorQueNoAvanza, CadaPaginaEmpiezaYTerminaDespuesDeLaAnteriorYLaListaTieneUnTope)
{
    const std::vector<CasoPaginas> casos = {
        {"numbers rising to a digit more", TClave::Numero(0), EnPaginas(Numeros(799, 1, 450)), nullptr, 3},
        {"numbers falling", TClave::NumeroDesc(0), EnPaginas(Numeros(1200, -1, 450)), nullptr, 3},
        {"numbers sorted as texts", TClave::Texto(0), EnPaginas(TextosDeNumeros(450)), nullptr, 3},
        {"pages that cycle", TClave::Numero(0),
         [](const std::string& desde) { return desde == "201" ? Numeros(202, 1) : Numeros(1, 1); }, kNoAvanza, 3},
        {"a page that goes back", TClave::Numero(0),
         [](const std::string& desde) { return desde.empty() ? Numeros(1, 1) : Numeros(100, 1); }, kNoAvanza, 2},
        {"a page that starts at the last key", TClave::Numero(0),
         [](const std::string& desde) { return Numeros(desde.empty() ? 1 : std::stoll(desde), 1); }, kNoAvanza, 2},
        {"a falling list that rises", TClave::NumeroDesc(0),
         [](const std::string& desde) { return desde.empty() ? Numeros(1000, -1) : Numeros(1001, 1); },
         kNoAvanza, 2},
        {"a page that ends before it starts", TClave::Numero(0),
         [](const std::string& desde) {
             std::vector<std::string> claves = Numeros(desde.empty() ? 1 : std::stoll(desde) + 1, 1);
             if (!desde.empty()) claves.back() = "5";
             return claves;
         },
         kNoAvanza, 2},
        {"numbers read as texts", TClave::Texto(0), EnPaginas(Numeros(799, 1, 450)), kNoAvanza, 2},
        {"no number where one belongs", TClave::Numero(0),
         [](const std::string& desde) { return desde.empty() ? Numeros(1, 1) : std::vector<std::string>(201, "x"); },
         kNoAvanza, 2},
        // Inside a page each row comes after the row before it, as the
        // first row comes after the previous page.
        {"a key repeated inside the first page", TClave::Numero(0), EnPaginas(Cambia(Numeros(1, 1, 450), 100, "100")),
         kFilaNoAvanza, 1},
        {"keys out of order inside a later page", TClave::Numero(0),
         EnPaginas(Cambia(Cambia(Numeros(1, 1, 450), 250, "252"), 251, "251")), kFilaNoAvanza, 2},
        {"a key repeated inside a falling page", TClave::NumeroDesc(0),
         EnPaginas(Cambia(Numeros(1200, -1, 450), 300, "901")), kFilaNoAvanza, 2},
        {"texts out of order in a list of one page", TClave::Texto(0),
         EnPaginas({"a", "c", "b"}), kFilaNoAvanza, 1},
        {"pages that never end", TClave::Numero(0),
         [](const std::string& desde) { return Numeros(desde.empty() ? 1 : std::stoll(desde) + 1, 1); },
         kSinFin, MaxFilasLista / T_ComboBox_line::Rows + 1},
    };
    for (const CasoPaginas& caso : casos) {
        SCOPED_TRACE(caso.caso);
        RecordingPeer peer;
        ClientePeer cliente(peer);
        peer.setScript([&caso](const RecordedCall& call) {
            std::vector<std::vector<std::string>> filas;
            for (std::string& clave : caso.pagina(Desde(call))) filas.push_back({std::move(clave)});
            return PeerAnswer::rows(filas);
        });
        T_Param_Query_Cliente params;
        Inicializa_Params(params);
        try {
            const TLista lista = LeeLista("Q_Lista_Prueba", params, {caso.clave});
            EXPECT_EQ(caso.motivo, nullptr) << "read whole";
            EXPECT_EQ(lista.Filas(), 450);
        } catch (const EQueryError& e) {
            ASSERT_NE(caso.motivo, nullptr) << e.what();
            EXPECT_EQ(std::string(e.what()), std::string("Respuesta no válida del servidor a Q_Lista_Prueba: ") +
                                                 caso.motivo + ".");
        }
        // Refused at the page that does not move, or at the one that would
        // take the list past its bound: never later.
        const std::vector<std::string> llamadas = peer.sequence();
        EXPECT_EQ(std::count(llamadas.begin(), llamadas.end(), "Q_Lista_Prueba"), caso.paginas);
    }
}

// A list is bounded by the bytes its rows take as well as by their number:
// long rows, or rows of many cells, are refused at the page that would take
// the list past MaxBytesLista, neither sooner nor later; a list under it is
// read whole.
TEST(ListasDeUnServidorQueNoAvanza, UnaListaTieneUnTopeDeBytes)
{
    struct Caso {
        const char* caso;
        int filas;
        int columnas;       // a key of 6 digits, then cells of `texto` bytes
        std::size_t texto;
        const char* motivo;  // none for a list read whole
    };
    const std::vector<Caso> casos = {
        {"4 KB rows, 8 MB in all", 2'000, 2, 4096, nullptr},
        {"4 KB rows past 64 MiB", 20'000, 2, 4096, kDemasiadosBytes},
        {"151 empty columns", 20'000, T_ComboBox_line::Columns, 0, kDemasiadosBytes},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.caso);
        // What a row takes in the list: the row, its cells and their texts.
        const std::size_t fila = sizeof(TFilaLista) + std::size_t(caso.columnas) * sizeof(std::string) + 6 +
                                 std::size_t(caso.columnas - 1) * caso.texto;
        ASSERT_EQ(caso.motivo != nullptr, std::size_t(caso.filas) * fila > MaxBytesLista);
        const std::string largo(caso.texto, 'x');
        RecordingPeer peer;
        ClientePeer cliente(peer);
        peer.setScript([&](const RecordedCall& call) {
            const std::string desde = Desde(call);
            const int primera = desde.empty() ? 1 : std::stoi(desde) + 1;
            std::vector<std::vector<std::string>> filas;
            for (int i = primera; i <= caso.filas && i < primera + T_ComboBox_line::Rows; ++i) {
                char clave[16];
                std::snprintf(clave, sizeof clave, "%06d", i);
                filas.emplace_back(std::size_t(caso.columnas), largo);
                filas.back()[0] = clave;
            }
            return PeerAnswer::rows(filas);
        });
        T_Param_Query_Cliente params;
        Inicializa_Params(params);
        int paginas = caso.filas / T_ComboBox_line::Rows + 1;
        try {
            const TLista lista = LeeLista("Q_Lista_Prueba", params, {TClave::Numero(0)});
            EXPECT_EQ(caso.motivo, nullptr) << "read whole";
            ASSERT_EQ(lista.Filas(), caso.filas);
            EXPECT_EQ(std::stoi(lista[caso.filas - 1][0]), caso.filas);
            EXPECT_EQ(lista[caso.filas - 1][caso.columnas - 1].size(), caso.texto);
        } catch (const EQueryError& e) {
            ASSERT_NE(caso.motivo, nullptr) << e.what();
            EXPECT_EQ(std::string(e.what()), std::string("Respuesta no válida del servidor a Q_Lista_Prueba: ") +
                                                 caso.motivo + ".");
            paginas = int(MaxBytesLista / (T_ComboBox_line::Rows * fila)) + 1;
        }
        const std::vector<std::string> llamadas = peer.sequence();
        EXPECT_EQ(std::count(llamadas.begin(), llamadas.end(), "Q_Lista_Prueba"), paginas);
    }
}

}  // namespace
