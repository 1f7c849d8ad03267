// What the server answers to the statements of the private-annuity
// parameters on the edges the screen relies on, and what its seeds hold.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "COT_Utiles.h"
#include "SesionPrueba.h"
#include "TestServer.h"

using Rows = std::vector<std::vector<std::string>>;

namespace {

// GoogleTest builds a new fixture for each TEST_F, so the server and session below are constructed
// again for every test and destroyed after it.
class ServidorParamPriv : public ::testing::Test {
protected:
    // Members are constructed before this body runs, so the session already exists when the admin
    // password is set.
    ServidorParamPriv() { server.setAdminPasswordFresh(); }

    // The rows a query answers, each cut to `columnas` cells.
    Rows consulta(const std::string& nombre, std::vector<std::pair<std::string, std::string>> pares, int columnas)
    {
        T_Param_Query_Cliente Params1;
        Inicializa_Params(Params1);
        // Pairs fill the slots from 0 in the order given, so the caller must not pass more pairs
        // than the parameter block holds. The other slots stay as Inicializa_Params left them.
        for (std::size_t i = 0; i < pares.size(); ++i) Params1[i] = {pares[i].first, pares[i].second};
        T_ComboBox_line respuesta;
        Call_Query(nombre, Params1, respuesta);
        Rows filas;
        // An empty first cell marks the end of the answer. A query without rows therefore gives an
        // empty Rows, and a row with a blank first column would hide those after it.
        for (int r = 0; r < T_ComboBox_line::Rows && !respuesta[r][0].empty(); ++r) {
            filas.emplace_back();
            for (int c = 0; c < columnas; ++c) filas.back().push_back(respuesta[r][c]);
        }
        return filas;
    }

    std::string hoy(const char* formato) const
    {
        // The cast drops the leading zero strftime writes, so March comes back as "3" and not
        // "03", the form the expected rows use.
        return server.query(std::string("SELECT CAST(strftime('") + formato + "', 'now', 'localtime') AS INTEGER)")
            .at(0)
            .at(0);
    }

    zoztest::TestServer server;
    // Declared after the server because it is built from it; members are destroyed in reverse
    // order, so the session goes first.
    SesionPrueba sesion{server};
};

TEST_F(ServidorParamPriv, RechazaValoresQueLaPantallaNoEnviaria)
{
    struct Caso {
        const char* que;
        std::vector<std::pair<std::string, std::string>> pares;
    };
    const std::vector<std::pair<std::string, std::string>> bien = {
        {"MES", "1"}, {"ANNO", "2090"}, {"VERS", "1"}, {"ANNO_VECTOR", "20"}, {"VECTOR", "1.0125"}, {"INFLACION", "-2.5"}};
    // Works on a copy of the valid set and changes one value, so a rejection can only come from
    // that field.
    auto con = [&](const std::string& nombre, const std::string& valor) {
        auto pares = bien;
        for (auto& [n, v] : pares)
            if (n == nombre) v = valor;
        return pares;
    };
    const Caso casos[] = {
        {"year of the vector 21", con("ANNO_VECTOR", "21")},
        {"month 13", con("MES", "13")},
        {"a comma as decimal mark", con("VECTOR", "1,5")},
        {"no number", con("INFLACION", "abc")},
    };
    auto inserta = [](const std::vector<std::pair<std::string, std::string>>& pares) {
        T_Param_Query_Cliente Params1;
        Inicializa_Params(Params1);
        for (std::size_t i = 0; i < pares.size(); ++i) Params1[i] = {pares[i].first, pares[i].second};
        std::string respuesta;
        Call_Insert("Q_Ins_Gasto_Priv", Params1, 0, 2, 1, respuesta);
        return respuesta;
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.que);
        // With position 0, rfind only matches at the start: the answer must begin with VALOR, and
        // whatever follows is not compared.
        EXPECT_EQ(inserta(caso.pares).rfind("VALOR", 0), 0u);
    }
    // Has to come before the valid insert, which stores a row under the same year 2090.
    EXPECT_EQ(server.query("SELECT COUNT(*) FROM gasto_priv WHERE ANNO = 2090"), (Rows{{"0"}}));
    // Accepting the unchanged set proves that the other values in the rejected cases were fine.
    EXPECT_EQ(inserta(bien), "Exito");
    EXPECT_EQ(server.query("SELECT VECTOR, INFLACION FROM gasto_priv WHERE ANNO = 2090"), (Rows{{"1.0125", "-2.5"}}));
}

TEST_F(ServidorParamPriv, LasRespuestasEnLosBordes)
{
    const std::string mes = hoy("%m"), anno = hoy("%Y");
    const std::string siguienteAnno = std::to_string(std::stoi(anno) + 1);

    // A month without versions answers a row holding 0, not an empty result.
    EXPECT_EQ(consulta("Q_Max_VersionParam_Mes_Priv", {{"MES", "1"}, {"ANNO", "2090"}}, 1), (Rows{{"0"}}));
    EXPECT_EQ(consulta("Q_Max_VersionParam_Mes_Priv", {{"MES", mes}, {"ANNO", anno}}, 1), (Rows{{"1"}}));
    // Asks for the same month one year ahead: in March 2025 it would send 3 and 2026 and expect 3,
    // 2025, version 1.
    EXPECT_EQ(consulta("Q_Ve_PARAM_Vigente", {{"MES", mes}, {"ANNO", siguienteAnno}}, 3), (Rows{{mes, anno, "1"}}))
        << "a later date finds the latest month before it";
    EXPECT_EQ(consulta("Q_Ve_PARAM_Vigente", {{"MES", "12"}, {"ANNO", "2000"}}, 3), Rows{}) << "vacio";
    EXPECT_EQ(consulta("Q_Cod_Temporal_Opc_Priv", {}, 1), (Rows{{"TP5"}, {"TP10"}, {"TP15"}, {"TP20"}}))
        << "lifetime left out";
    EXPECT_EQ(consulta("Q_MesIPC", {{"Mes", "1"}}, 2), (Rows{{"1", "Enero"}}));

    T_Param_Query_Cliente Params1;
    Inicializa_Params(Params1);
    Params1[0] = {"MES", "1"};
    Params1[1] = {"ANNO", "2090"};
    std::string respuesta;
    Call_Update("Q_No_Vig_Param_Priv", Params1, 0, 2, 1, respuesta);
    EXPECT_EQ(respuesta, "Exito") << "a month without versions retires nothing";

    // Kept last because the expectations above need the seeded rows.
    server.exec("DELETE FROM param_priv");
    EXPECT_EQ(consulta("Q_Max_Mes_Param_Priv", {}, 3), Rows{}) << "vacio on an empty table";
}

// The answer of `sql` on the database file `db`, every cell as text.
Rows Consulta(const std::filesystem::path& db, const std::string& sql)
{
    // A failed open or prepare leaves the result empty, so the caller's comparison fails.
    // Read-only mode also keeps SQLite from creating a missing file.
    sqlite3* conexion = nullptr;
    Rows filas;
    if (sqlite3_open_v2(db.c_str(), &conexion, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* sentencia = nullptr;
        if (sqlite3_prepare_v2(conexion, sql.c_str(), -1, &sentencia, nullptr) == SQLITE_OK) {
            while (sqlite3_step(sentencia) == SQLITE_ROW) {
                filas.emplace_back();
                for (int c = 0; c < sqlite3_column_count(sentencia); ++c) {
                    const unsigned char* texto = sqlite3_column_text(sentencia, c);
                    // SQL NULL arrives as a null pointer, which a std::string cannot be built
                    // from, so it becomes an empty cell.
                    filas.back().push_back(texto ? reinterpret_cast<const char*>(texto) : "");
                }
            }
        }
        // Finalizing a null statement does nothing, which covers a failed prepare.
        sqlite3_finalize(sentencia);
    }
    sqlite3_close(conexion);
    return filas;
}

TEST(ServidorParamPrivSemilla, LaDemoAgregaDosMesesAnteriores)
{
    // The process id keeps test processes running at the same time out of each other's directory.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("param_priv_demo_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path db = dir / "demo.db";
    const std::string orden = zoztest::serverBinary().string() + " --init-db " + db.string() +
                              " --admin jefe --demo --pwhash-cost min > " + (dir / "salida").string() + " 2>&1";
    // Stops here on failure, since the queries below need the database this command creates.
    ASSERT_EQ(std::system(orden.c_str()), 0);
    // Year times 12 plus month numbers the months without gaps or clashes: December 2024 is 24300
    // and January 2025 is 24301. The sum counts rows in force, as each comparison yields 1 or 0.
    EXPECT_EQ(Consulta(db, "SELECT COUNT(DISTINCT ANNO * 12 + MES), COUNT(*), SUM(ID_VIGENTE = 'S') FROM param_priv"),
              (Rows{{"3", "4", "3"}}))
        << "the current month, the previous one with two versions and the one before it";
    EXPECT_EQ(Consulta(db, "SELECT COUNT(*), COUNT(DISTINCT ANNO * 100 + MES * 10 + VERS) FROM descuento_priv"),
              (Rows{{"5328", "4"}}));
    std::filesystem::remove_all(dir);
}

}  // namespace
