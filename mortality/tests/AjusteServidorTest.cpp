// The server side of the adjustment and levelling factors, and the line
// descriptions of their screens.
#include <gtest/gtest.h>

#include "COT_GENERALES.h"
#include "COT_Utiles.h"
#include "LineaAjuste.h"
#include "MortalidadSupport.h"
#include "SesionPrueba.h"
#include "TestServer.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;
using mortalidad_prueba::Escribe;
using mortalidad_prueba::Pares;

// Hands the answer back as a value, so a check can index it in place. A refused statement leaves
// as an exception, which the rights test counts on.
T_ComboBox_line ConsultaAjuste(const std::string& nombre, const Pares& pares = {})
{
    T_ComboBox_line respuesta;
    mortalidad_prueba::Consulta(nombre, pares, respuesta);
    return respuesta;
}

// One factor of class 3, bracket 1, kind 2 and group 7; only id, age, factor and type vary. Two
// rows with the same age and type therefore compete for one key, whatever their ids.
Pares Fila(const std::string& id, const std::string& mes, const std::string& ajuste, const std::string& tipo = "")
{
    Pares pares = {{"Id_Ajuste", id}, {"CLASE", "3"}, {"TRAMO", "1"},      {"TABLA", "2"},
                         {"MES", mes},      {"AJUSTE", ajuste}, {"ID_VIGENTE", "S"}, {"Id_grupo_ajuste", "7"}};
    // Left out when empty: the RRVV statements are sent no type.
    if (!tipo.empty()) pares.push_back({"TIPO_TABLA", tipo});
    return pares;
}

TEST(LineaAjuste, CadaLineaTieneSusTextosYSentencias)
{
    EXPECT_EQ(LineaAjusteRRVV().selTramos, "Q_SelTramosN");
    EXPECT_EQ(LineaAjusteRRVV().insAjuste, "Q_Ins_Ajuste");
    EXPECT_TRUE(LineaAjusteRRVV().tipos.empty());
    // Rows 1 to 3 hold the key and row 4 the heading, so age 0 falls on row 5; the private line's
    // extra key row, the type, moves it to 6.
    EXPECT_EQ(LineaAjusteRRVV().filaEdad0, 5);
    // Ten classes by six kinds make 60 keys per bracket; the private line's two types double them
    // to 120.
    EXPECT_EQ(LineaAjusteRRVV().llavesPorTramo, 60);
    EXPECT_EQ(LineaAjustePriv().noVigAjuste, "Q_NoVigAjuste_Priv");
    EXPECT_EQ(LineaAjustePriv().maxAjuste, "Q_max_Ajuste_Priv");
    EXPECT_EQ(LineaAjustePriv().tipos, (std::vector<std::string>{"P", "V"}));
    EXPECT_EQ(LineaAjustePriv().filaEdad0, 6);
    EXPECT_EQ(LineaAjustePriv().llavesPorTramo, 120);
    EXPECT_FALSE(LineaAjustePriv().terminadoEnCaja);
}

TEST(AjusteServidor, TramosYFactoresComoLosLeenLasPantallas)
{
    zoztest::TestServer server;
    SesionPrueba sesion(server);
    // A new database already holds factors; with them the highest id and group read below would
    // not be 0.
    server.exec("DELETE FROM ajustes");

    // Two limits per line: three brackets, the last one open.
    T_ComboBox_line tramos = ConsultaAjuste("Q_SelTramosN");
    EXPECT_EQ((std::vector<std::string>{tramos[0][0], tramos[0][1], tramos[0][2], tramos[1][1], tramos[1][2]}),
              (std::vector<std::string>{"1", "1", "100000", "2", "200000"}));
    EXPECT_EQ(TotalTramos(tramos), 3);
    EXPECT_EQ(TotalTramos(ConsultaAjuste("Q_SelTramosN_Priv")), 3);

    T_ComboBox_line maximo = ConsultaAjuste("Q_max_Ajuste");
    EXPECT_EQ(maximo[0][0], "0");
    EXPECT_EQ(maximo[0][1], "0");
    const Pares llave = {{"CLASE", "3"}, {"TRAMO", "1"}, {"TABLA", "2"}, {"MES", "40"}};
    EXPECT_EQ(Escribe("Q_NoVigAjuste", llave), "Exito") << "nothing current is fine";

    EXPECT_EQ(Escribe("Q_Ins_Ajuste", Fila("1", "40", "1.05")), "Exito");
    // The id is new, so the refusal comes from the key, which is still current. Once the key is
    // retired the same insert passes.
    EXPECT_NE(Escribe("Q_Ins_Ajuste", Fila("2", "40", "1.07")), "Exito") << "one current factor per key";
    EXPECT_EQ(Escribe("Q_NoVigAjuste", llave), "Exito");
    EXPECT_EQ(Escribe("Q_Ins_Ajuste", Fila("2", "40", "1.07")), "Exito");
    // Id 3 and age 41 are both unused, which leaves the text "abc" as the only reason to refuse.
    EXPECT_NE(Escribe("Q_Ins_Ajuste", Fila("3", "41", "abc")), "Exito") << "a factor is a number";
    EXPECT_NE(Escribe("Q_Ins_Ajuste", Fila("3", "111", "1")), "Exito") << "ages 0 to 110";

    T_ComboBox_line factores = ConsultaAjuste("Q_selectAjuste", {{"CLASE", "3"}, {"TRAMO", "1"}, {"TABLA", "2"}});
    EXPECT_EQ(factores[0][4], "40");
    EXPECT_EQ(factores[0][5], "1.07");
    // The retired 1.05 is not answered: after the one current factor the rows read empty.
    EXPECT_EQ(factores[1][0], "");
    maximo = ConsultaAjuste("Q_max_Ajuste");
    // The refused inserts carried id 3 and did not raise the highest id.
    EXPECT_EQ(maximo[0][0], "2");
    EXPECT_EQ(maximo[0][1], "7");
    EXPECT_EQ(ConsultaAjuste("Q_max_Ajuste_Priv")[0][0], "0") << "each line its own rows";

    // The private key holds its table type; "P" and "V" are kept apart.
    EXPECT_EQ(Escribe("Q_Ins_Ajuste_Priv", Fila("1", "40", "0.98", "P")), "Exito");
    // Same class, bracket, kind and age as the "P" row: the type alone makes it another key.
    EXPECT_EQ(Escribe("Q_Ins_Ajuste_Priv", Fila("2", "40", "0.99", "V")), "Exito");
    EXPECT_NE(Escribe("Q_Ins_Ajuste_Priv", Fila("3", "41", "0.99", "p")), "Exito");
    T_ComboBox_line vida =
        ConsultaAjuste("Q_selectAjuste_Priv", {{"CLASE", "3"}, {"TRAMO", "1"}, {"TABLA", "2"}, {"TIPO_TABLA", "V"}});
    EXPECT_EQ(vida[0][5], "0.99");
    // Both RRVV rows, the retired and the current one, have an empty type, and no private row is
    // stored under RRVV.
    EXPECT_EQ(server.query("SELECT TIPO_TABLA FROM ajustes WHERE LINEA = 'RRVV'"), (Rows{{""}, {""}}));
}

TEST(AjusteServidor, CadaPantallaPideSuDerecho)
{
    zoztest::TestServer server;
    const int perfil = server.addProfile("SET", "Perfiles de vida", zoztest::rightsWith({10}));
    server.addUser({.login = "perfiles", .password = "Clave-Perf-2024", .setProfile = perfil});
    SesionPrueba sesion(server, "perfiles", "Clave-Perf-2024");
    // Asserted, not expected: with the session in another state, the refusals below could pass for
    // a reason other than the missing right.
    ASSERT_EQ(sesion.flag(), "0");
    EXPECT_NO_THROW(ConsultaAjuste("Q_SelTramosN")) << "shared with the profile screen";
    EXPECT_NO_THROW(ConsultaAjuste("Q_max_Ajuste"));
    // Rights go by statement: this one belongs to the same line as the two allowed above and is
    // still refused.
    EXPECT_ANY_THROW(ConsultaAjuste("Q_selectAjuste", {{"CLASE", "1"}, {"TRAMO", "1"}, {"TABLA", "1"}}));
    EXPECT_ANY_THROW(ConsultaAjuste("Q_SelTramosN_Priv"));
}

}  // namespace
