// Reading, checking and saving a private-annuity parameter version against a
// recording stand-in server: the statements sent, in order and with their
// parameters, and what the set holds afterwards.
#include <gtest/gtest.h>

#include <algorithm>

#include "COT_GENERALES.h"
#include "ParamPrivSupport.h"
#include "ParametrosPriv.h"
#include "RecordingPeer.h"
#include "SETUP_Param_Priv.h"
#include "ui/testing/ScriptedHost.h"

using namespace param_priv;
using namespace param_priv_prueba;
using Pares = std::map<std::string, std::string>;

namespace {

long Cuenta(const std::vector<std::string>& pasos, const std::string& nombre)
{
    return std::count(pasos.begin(), pasos.end(), nombre);
}

// The statements sent, without the connection's opening call.
std::vector<std::string> Enviadas(const RecordingPeer& peer)
{
    std::vector<std::string> pasos = peer.sequence();
    std::erase(pasos, "GetID");
    return pasos;
}

// Answers GrabaMes by statement name, counting the calls of each name so that one particular call
// can be refused or made to fail. A refusal is a normal answer whose text is not "Exito"; a
// failure reaches the caller as an error. With both pairs left empty no call matches, and each
// step succeeds.
class GrabaMesSecuencia : public ::testing::Test {
protected:
    GrabaMesSecuencia()
    {
        UsuarioConectado = 7;
        peer.setScript([this](const RecordedCall& call) {
            const std::string nombre = Sentencia(call);
            const int n = ++vistas[nombre];
            if (nombre == "Q_Max_VersionParam_Mes_Priv") return PeerAnswer::rows({{"3"}});
            // The two clock reads get different seconds, 31 and 32, so the test can tell which one
            // fills FECHA_INGRESA and which DESDE_CUANDO.
            if (nombre == "Q_FechaSystem") return PeerAnswer::rows({{"15/03/2026 10:20:3" + std::to_string(n)}});
            if (nombre == rechazada.first && n == rechazada.second) return PeerAnswer::result("SQL no se pudo");
            if (nombre == fallida.first && n == fallida.second) return PeerAnswer::error("SQL caida", 500);
            return PeerAnswer::result("Exito");
        });
    }

    // Declared before `cliente`, which is built on it: members are created in this order and
    // destroyed in reverse, so the client never outlives its peer.
    RecordingPeer peer;
    ClientePeer cliente{peer};
    std::map<std::string, int> vistas;
    std::pair<std::string, int> rechazada;  // a step answered with a refusal (statement, n-th call from 1)
    std::pair<std::string, int> fallida;    // a step whose call fails
};

TEST_F(GrabaMesSecuencia, EscribeCadaBloqueEnUnaTransaccion)
{
    const TResultadoTransaccion resultado = GrabaMes(ConjuntoValido(), 3, 2026);
    EXPECT_TRUE(resultado.exito);

    std::vector<std::string> esperados = {"Q_Update_inicia", "Q_Max_VersionParam_Mes_Priv", "Q_No_Vig_Param_Priv",
                                          "Q_FechaSystem",   "Q_FechaSystem",               "Q_Ins_Param_Priv"};
    // Counts by block: 6 rates, 10 brackets by 60 years = 600 returns, 20 years of expenses, 1332
    // months, 60 shield periods. With the main row that makes 2,019 inserts; the other 6 calls are
    // the begin, the version query, the retire, two clock reads and the commit.
    esperados.insert(esperados.end(), 6, "Q_Ins_TasaDescuento_Priv");
    esperados.insert(esperados.end(), 600, "Q_Ins_Rentab_Priv");
    esperados.insert(esperados.end(), 20, "Q_Ins_Gasto_Priv");
    esperados.insert(esperados.end(), 1332, "Q_Ins_Descuento_Priv");
    esperados.insert(esperados.end(), 60, "Q_InsEscudo_Priv");
    esperados.push_back("Q_Update_Acepta");
    EXPECT_EQ(Enviadas(peer), esperados) << "2,019 + 6 calls";

    const std::vector<RecordedCall> llamadas = peer.calls();
    std::vector<std::pair<std::string, std::string>> pares;
    for (const RecordedCall& llamada : llamadas)
        if (Sentencia(llamada) == "Q_Ins_Param_Priv") pares = Parametros(llamada);
    // Simple values travel as plain numbers: "1,000.00" becomes "1000" and "1.50" becomes "1.5".
    // The zeros in TD_VAC, TD_NOMINALES and TD_USD are not the rates of the set; those go with
    // Q_Ins_TasaDescuento_Priv.
    const std::vector<std::pair<std::string, std::string>> esperadas = {
        {"MES", "3"}, {"ANNO", "2026"}, {"VERS", "4"}, {"ID_VIGENTE", "S"}, {"TRAMOS_DURATION", "5"},
        {"GC", "1.5"}, {"APRE", "2"}, {"TD_VAC", "0"}, {"TD_NOMINALES", "0"}, {"TD_USD", "0"}, {"GM", "120"},
        {"IMPUESTO", "29.5"}, {"EDAD_MIN_CON", "18"}, {"EDAD_MAX_CON", "75"}, {"EDAD_MIN_ASEG", "0"},
        {"EDAD_MAX_ASEG", "85"}, {"SUMA_MIN_BENEF", "100"}, {"SUMA_MAX_BENEF", "100"}, {"USUARIO_INGRESA", "7"},
        {"FECHA_INGRESA", "15/03/2026 10:20:31"}, {"DESDE_CUANDO", "15/03/2026 10:20:32"}, {"TRAMO1", "2"},
        {"TRAMO2", "5"}, {"TRAMO3", "8"}, {"TRAMO4", "12"}, {"TRAMO5", "20"}, {"TRAMO6", "0"}, {"TRAMO7", "0"},
        {"TRAMO8", "0"}, {"TRAMO9", "0"}, {"TRAMO10", "0"}, {"VIGENCIA_OPCION", "30"}, {"VIGENCIA_COTIZACION", "15"},
        {"PORCENT_PRIMA", "2.5"}, {"FALLEC_O_SUPERV", "-1"}, {"VIGENCIA_SUSCRIPCION", "60"},
        {"PRIMA_CONVERGENCIA", "1000"}, {"PORCENT_PRIM_RECAL", "5"}, {"PORCENT_PRIM_RECOTIZ", "5"},
        {"MESES_MONTORIESGO", "12"}, {"PORC_GASTOEMISION", "0"}, {"GS_MAX", "30"}, {"GM2", "80"},
        {"FORMA_CALC_TIR", "1"}, {"FORMA_EERR", "1"}};
    EXPECT_EQ(pares, esperadas) << "the 45 pairs, in order";

    EXPECT_EQ(ParametrosDe(llamadas, "Q_Ins_TasaDescuento_Priv", 0),
              (Pares{{"MES", "3"}, {"ANNO", "2026"}, {"VERS", "4"}, {"ID_TEMPORAL", "TP"}, {"TD_VAC", "3.50"},
                     {"TD_NOMINALES", "5.25"}, {"TD_USD", "4.10"}}))
        << "rates go as the grid shows them";
    const TParamPriv set = ConjuntoValido();
    // Bracket 2, year 3 is the 63rd return: brackets outer, years inner.
    const Pares rentab = ParametrosDe(llamadas, "Q_Ins_Rentab_Priv", 62);
    EXPECT_EQ(rentab.at("TRAMO"), "2");
    EXPECT_EQ(rentab.at("ANNO_FLUJO"), "3");
    // Currencies 1 to 4 are sent as VAC, USD, NOMINAL and PATRI. Expected texts go through
    // TextoExacto because a sum such as 4 + 0.2 - 0.03 + 0.5 need not be exactly 4.67 as a double.
    EXPECT_EQ(rentab.at("RENT_VAC"), TextoExacto(set.Rentab(1, 3, 2)));
    EXPECT_EQ(rentab.at("RENT_USD_MIN"), TextoExacto(set.Rentab_Min(2, 3, 2)));
    EXPECT_EQ(rentab.at("RENT_NOMINAL_MAX"), TextoExacto(set.Rentab_Max(3, 3, 2)));
    EXPECT_EQ(rentab.at("RENT_PATRI"), TextoExacto(set.Rentab(4, 3, 2)));
    // Index 599 is bracket 10, year 60. All ten brackets are written although the set uses five.
    EXPECT_EQ(ParametrosDe(llamadas, "Q_Ins_Rentab_Priv", 599).at("RENT_VAC"), "0") << "brackets above the count";
    // The set's rate 0.3 + 1332 / 10000 goes as the very number it holds.
    EXPECT_EQ(ParametrosDe(llamadas, "Q_Ins_Descuento_Priv", 1331),
              (Pares{{"MES", "3"}, {"ANNO", "2026"}, {"VERS", "4"}, {"ANNO_TASA", "1332"}, {"DOL", "0.43320000000000003"},
                     {"SOLESNOMINALES", "0.45"}, {"SOLESVAC", "0.25"}}));
    EXPECT_EQ(ParametrosDe(llamadas, "Q_Ins_Gasto_Priv", 19),
              (Pares{{"MES", "3"}, {"ANNO", "2026"}, {"VERS", "4"}, {"ANNO_VECTOR", "20"}, {"VECTOR", "1.25"},
                     {"INFLACION", "2.5"}}));
    // Period 60 gives 29.5 - 0.25 * 60 = 14.5.
    EXPECT_EQ(ParametrosDe(llamadas, "Q_InsEscudo_Priv", 59),
              (Pares{{"MES", "3"}, {"ANNO", "2026"}, {"VERS", "4"}, {"PERIODO", "60"}, {"VECTOR", "14.5"}}));
}

// The rule under test: when the text shown is just the formatted form of what the server gave, the
// server's number is sent, so a save does not wear away decimals the screen hides. Otherwise the
// number shown is sent.
TEST_F(GrabaMesSecuencia, UnValorSinCambiosVaComoLoDioElServidorYLosDemasComoElNumeroQueSeLee)
{
    TParamPriv set = ConjuntoValido();
    struct Caso {
        const char* control;
        const char* mostrado;
        const char* leido;
        const char* par;
        const char* enviado;
    };
    // 2.125 is shown as 2.13, so bracket 1 counts as unchanged and keeps its third decimal; blanks
    // around the server's text do not matter. 0.9876 would be shown as 0.99, so 0.95 is a new
    // value and is sent. An empty or unreadable server text can match nothing, and the number
    // shown is used.
    const Caso casos[] = {
        {"CE_GastoMant", "1,234,567.13", "1234567.125", "GM", "1234567.125"},  // shown rounded, unchanged
        {"CE_Dur_1", "2.13", " 2.125 ", "TRAMO1", "2.125"},
        {"CE_GS_MAX", "0.95", "0.9876", "GS_MAX", "0.95"},                    // changed
        {"CE_GastoMant2", "1,500.00", "", "GM2", "1500"},                     // nothing read for it
        {"CE_Impuesto", "0.00", "x", "IMPUESTO", "0"},                        // the server's text is no number
        {"CE_PrimaConvergencia", "2,000,000", "2000000", "PRIMA_CONVERGENCIA", "2000000"},
    };
    for (const Caso& caso : casos) {
        set.Valores[caso.control] = caso.mostrado;
        set.Leidos[caso.control] = caso.leido;
    }
    set.Tasas[0].Vac = "1,234.50";
    set.Tasas[0].Usd = "4.10";
    set.Tasas[1].Vac = "1,000.5";
    // Only the first rate row has a server version, in the order soles VAC, nominal, dollars. Row
    // 0 therefore sends 1234.5 and 4.1 as read but 5.25 as shown; row 1 has nothing to compare
    // with and sends its own number.
    set.TasasLeidas = {{"1234.5", "5.3", "4.1"}};
    EXPECT_TRUE(GrabaMes(set, 3, 2026).exito);

    const std::vector<RecordedCall> llamadas = peer.calls();
    const Pares param = ParametrosDe(llamadas, "Q_Ins_Param_Priv");
    for (const Caso& caso : casos) EXPECT_EQ(param.at(caso.par), caso.enviado) << caso.par;
    const Pares primera = ParametrosDe(llamadas, "Q_Ins_TasaDescuento_Priv", 0);
    EXPECT_EQ(primera.at("TD_VAC"), "1234.5");
    EXPECT_EQ(primera.at("TD_NOMINALES"), "5.25") << "shown 5.25, read 5.3: changed";
    EXPECT_EQ(primera.at("TD_USD"), "4.1");
    EXPECT_EQ(ParametrosDe(llamadas, "Q_Ins_TasaDescuento_Priv", 1).at("TD_VAC"), "1000.50")
        << "the number shown, with two decimals and no thousands comma";
}

// Separates two kinds of failure. A refused step does not stop the sequence: the later inserts are
// still sent, but the commit is not. A raised error stops it at once. Both end in a rollback, and
// so does a commit that is itself refused.
TEST_F(GrabaMesSecuencia, UnFalloTerminaEnRollBackSinAceptar)
{
    struct Caso {
        const char* que;
        std::pair<std::string, int> rechazada, fallida;
        bool sigue;  // the later steps are still sent
        bool error;  // the outcome carries the error raised
    };
    const Caso casos[] = {
        {"a refused data step", {"Q_Ins_Gasto_Priv", 5}, {}, true, false},
        {"a refused retire", {"Q_No_Vig_Param_Priv", 1}, {}, true, false},
        {"a refused commit", {"Q_Update_Acepta", 1}, {}, true, false},
        {"an error raised", {}, {"Q_Ins_Rentab_Priv", 3}, false, true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.que);
        // These hide the fixture's members of the same names: each case needs its own record and
        // its counters from zero, or the n-th call would be counted across cases.
        RecordingPeer peer;
        ClientePeer cliente{peer};
        std::map<std::string, int> vistas;
        peer.setScript([&](const RecordedCall& call) {
            const std::string nombre = Sentencia(call);
            const int n = ++vistas[nombre];
            if (nombre == "Q_Max_VersionParam_Mes_Priv") return PeerAnswer::rows({{""}});
            if (nombre == "Q_FechaSystem") return PeerAnswer::rows({{"15/03/2026 10:20:30"}});
            if (nombre == caso.rechazada.first && n == caso.rechazada.second) return PeerAnswer::result("SQL no");
            if (nombre == caso.fallida.first && n == caso.fallida.second) return PeerAnswer::error("SQL caida", 500);
            return PeerAnswer::result("Exito");
        });
        const TResultadoTransaccion resultado = GrabaMes(ConjuntoValido(), 3, 2026);
        EXPECT_FALSE(resultado.exito);
        EXPECT_EQ(!resultado.error.empty(), caso.error);
        const std::vector<std::string> pasos = Enviadas(peer);
        ASSERT_FALSE(pasos.empty());
        EXPECT_EQ(pasos.back(), "Rollback_Transaction");
        // The shield inserts come last, after the refused expense and after the failing third
        // return, so their count shows whether the sequence went on: 60 or none.
        EXPECT_EQ(Cuenta(pasos, "Q_InsEscudo_Priv"), caso.sigue ? 60 : 0);
        EXPECT_EQ(Cuenta(pasos, "Q_Update_Acepta"), caso.rechazada.first == "Q_Update_Acepta" ? 1 : 0);
        EXPECT_EQ(ParametrosDe(peer.calls(), "Q_Ins_Param_Priv").at("VERS"), "1") << "a month without versions";
    }
}

// --- Reading ----------------------------------------------------------------

class RecuperaDatosRespuestas : public ::testing::Test {
protected:
    // Plays a stored version whose cells can be recognised by their value, with gaps and
    // out-of-range rows mixed in, so the tests can see where a cell lands and what a missing row
    // leaves behind.
    RecuperaDatosRespuestas()
    {
        peer.setScript([this](const RecordedCall& call) {
            const std::string nombre = Sentencia(call);
            const int n = ++vistas[nombre];
            if (nombre == falla.first && n == falla.second) return PeerAnswer::error("SQL caida", 500);
            if (nombre == "Q_Tasas_Descuent_Priv") return PeerAnswer::rows(tasas);
            if (nombre == "Q_RecuperaParam_Priv") return PeerAnswer::rows({param});
            if (nombre == "Q_Recupera_Rentan_Priv") {
                const Pares p = ParametrosDe({call}, nombre);
                if (p.at("ANNO_FLUJO") == "2" && p.at("TRAMO") == "1") return PeerAnswer::rows({});
                // After month, year, version, flow year and bracket come cells 5 to 16, filled as
                // cell number, point, bracket: cell 7 of bracket 3 is 7.3. Four cells each hold
                // the expected, minimum and maximum returns.
                std::vector<std::string> fila = {"3", "2026", "1", p.at("ANNO_FLUJO"), p.at("TRAMO")};
                for (int c = 5; c <= 16; ++c) fila.push_back(std::to_string(c) + "." + p.at("TRAMO"));
                return PeerAnswer::rows({fila});
            }
            // Cell 3 is the year, cell 4 the factor and cell 5 the inflation. Years 0 and 21 lie
            // just outside 1 to 20, and the last row arrives after them to show that reading goes
            // on.
            if (nombre == "Q_Recupera_Gasto_Priv")
                return PeerAnswer::rows({{"3", "2026", "1", "1", "1.01", "2.5"},
                                         {"3", "2026", "1", "0", "9", "9"},
                                         {"3", "2026", "1", "21", "9", "9"},
                                         {"3", "2026", "1", "20", "1.2", "3.5"}});
            // The period is in the last cell and the value in the one before it. Period 111 is one
            // past the highest that the test looks up.
            if (nombre == "Q_Recupera_Escudo_Priv")
                return PeerAnswer::rows({{"3", "2026", "1", "29.25", "1"}, {"3", "2026", "1", "9", "111"},
                                         {"3", "2026", "1", "7", "110"}});
            if (nombre == "Q_Recupera_Descuento_Priv") {
                const std::string m = ParametrosDe({call}, nombre).at("ANNO_TASA");
                // Month 5 has no answer, and month 6 is answered with a row for month 1333, one
                // past the end. Month 6 must then stay at 0, so a row is not filed under the month
                // asked for.
                if (m == "5") return PeerAnswer::rows({});
                if (m == "6") return PeerAnswer::rows({{"3", "2026", "1", "1333", "9", "9", "9"}});
                return PeerAnswer::rows({{"3", "2026", "1", m, "0.1", "0.2", "0.3"}});
            }
            return PeerAnswer::result("Exito");
        });
        // Blank cells except the ones tested: cell 4 is the bracket count, 21 the first duration,
        // 47 the TIR choice and 48 the results form, given here as a text that is no number.
        param.assign(49, "");
        param[4] = "3";
        param[21] = "2";
        param[47] = "1";
        param[48] = "x";
    }

    RecordingPeer peer;
    ClientePeer cliente{peer};
    std::map<std::string, int> vistas;
    std::pair<std::string, int> falla;
    // Cells are code, soles VAC, nominal soles, dollars, term text and number of years. 3.555
    // needs rounding, "TP" has no years, and "1 año" differs from the "1 años" the set is to hold.
    std::vector<std::vector<std::string>> tasas = {{"TP", "3.5", "5.25", "4.1", "Vitalicio", ""},
                                                   {"TP5", "3.555", "5", "4", "5 años", "5"},
                                                   {"TP1", "1", "1", "1", "1 año", "1"}};
    std::vector<std::string> param;
};

TEST_F(RecuperaDatosRespuestas, CadaCeldaVaASuLugar)
{
    TParamPriv set;
    std::vector<std::string> avances;
    const TLectura lectura = RecuperaDatos(3, 2026, 1, set, [&](const std::string& t) { avances.push_back(t); });
    ASSERT_TRUE(lectura.completa) << lectura.mensaje;

    EXPECT_EQ(set.Tasas, (std::vector<TTasaDescuento>{{"TP", "Vitalicio", "3.50", "5.25", "4.10"},
                                                      {"TP5", "5 años", "3.56", "5.00", "4.00"},
                                                      {"TP1", "1 años", "1.00", "1.00", "1.00"}}));
    EXPECT_EQ(set.Valor("CE_TotalTramos"), "3");
    EXPECT_EQ(set.Valor("CE_Dur_1"), "2.00");
    EXPECT_EQ(set.Total_Tramos_Rentab, 3);
    EXPECT_EQ(set.CalculoTIR, 1);
    // "x" is not a number, and the unreadable choice becomes -1, a position that no item has.
    EXPECT_EQ(set.EERR, -1);

    // Cells 5..8 are soles VAC, nominal soles, US dollars, equity; the set
    // keeps soles VAC, US dollars, nominal soles, equity.
    EXPECT_DOUBLE_EQ(set.Rentab(1, 1, 3), 5.3);
    EXPECT_DOUBLE_EQ(set.Rentab(2, 1, 3), 7.3);
    EXPECT_DOUBLE_EQ(set.Rentab(3, 1, 3), 6.3);
    EXPECT_DOUBLE_EQ(set.Rentab(4, 1, 3), 8.3);
    // The minimum block starts at cell 9 and the maximum at 13. Dollars are third in the server's
    // order, so their minimum is cell 11, which for bracket 1 reads 11.1; nominal soles are
    // second, so their maximum is cell 14.
    EXPECT_DOUBLE_EQ(set.Rentab_Min(2, 60, 1), 11.1);
    EXPECT_DOUBLE_EQ(set.Rentab_Max(3, 60, 1), 14.1);
    EXPECT_DOUBLE_EQ(set.Rentab_Max(4, 60, 2), 16.2);
    // Two kinds of absence: Indefinido marks a return that was asked for and not answered, while a
    // bracket above the count is never asked for and stays 0.
    EXPECT_EQ(set.Rentab(1, 2, 1), Indefinido) << "a year and bracket the server did not answer";
    EXPECT_EQ(set.Rentab_Min(4, 2, 1), Indefinido);
    EXPECT_EQ(set.Rentab(1, 1, 4), 0) << "above the bracket count";

    EXPECT_DOUBLE_EQ(set.Gasto[1], 1.01);
    EXPECT_DOUBLE_EQ(set.Inflacion[20], 3.5);
    EXPECT_DOUBLE_EQ(set.Vector_Escudo[1], 29.25);
    EXPECT_DOUBLE_EQ(set.Vector_Escudo[110], 7);
    EXPECT_EQ(set.Descuento[5], (std::array<double, 3>{0, 0, 0})) << "a month without an answer keeps 0";
    EXPECT_EQ(set.Descuento[6], (std::array<double, 3>{0, 0, 0})) << "month 1333 is no month of the set";
    EXPECT_EQ(set.Descuento[1332], (std::array<double, 3>{0.1, 0.2, 0.3}));

    EXPECT_EQ(Cuenta(peer.sequence(), "Q_Recupera_Rentan_Priv"), 180);
    // 1,516 calls: the rates and the main row, 3 brackets by 60 years = 180 returns, the expenses
    // and the shield in one call each, and one call per month.
    EXPECT_EQ(Enviadas(peer).size(), 2u + 180 + 2 + 1332);
    EXPECT_EQ(avances.front(), "Recupera Rentabilidad Inversiones : 1");
    EXPECT_EQ(avances.at(179), "Recupera Rentabilidad Inversiones : 180");
    EXPECT_EQ(avances.at(180), "Recupera Tasas Libre de Riesgo : 1");
    EXPECT_EQ(avances.back(), " ");
}

// Reading stops at ten brackets, 10 * 60 = 600 calls, but the count itself is kept as 12. That
// lets the check before a save refuse the set instead of quietly treating it as ten.
TEST_F(RecuperaDatosRespuestas, NoLeeMasDeDiezTramos)
{
    param[4] = "12";
    TParamPriv set;
    ASSERT_TRUE(RecuperaDatos(3, 2026, 1, set).completa);
    EXPECT_EQ(Cuenta(peer.sequence(), "Q_Recupera_Rentan_Priv"), 600);
    EXPECT_EQ(set.Total_Tramos_Rentab, 12);
}

// Whichever step fails, the caller's set must be as it was: a read has to finish before its values
// replace the old ones.
TEST_F(RecuperaDatosRespuestas, UnaLecturaIncompletaNoCambiaElConjunto)
{
    struct Caso {
        std::pair<std::string, int> falla;
        bool sinTasas;
        std::string mensaje;
    };
    // The number that ends the message tells how far the reading got: 7 and 10 are the failing
    // return and month, and 3 matches the three rates read before the main row.
    const Caso casos[] = {
        {{}, true, "Problemas para recuperar Tasas de Descuento. Proceso cancelado."},
        {{"Q_RecuperaParam_Priv", 1}, false, "Problemas para recuperar datos. Intenta nuevamente.3"},
        {{"Q_Recupera_Rentan_Priv", 7}, false, "Problemas para recuperar datos. Intenta nuevamente.7"},
        {{"Q_Recupera_Descuento_Priv", 10}, false, "Problemas para recuperar datos. Intenta nuevamente.10"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.mensaje);
        vistas.clear();
        falla = caso.falla;
        tasas = caso.sinTasas ? std::vector<std::vector<std::string>>{}
                              : std::vector<std::vector<std::string>>{{"TP", "1", "1", "1", "", ""},
                                                                      {"TP5", "1", "1", "1", "", "5"},
                                                                      {"TP9", "1", "1", "1", "", "9"}};
        TParamPriv set = ConjuntoValido();
        const TLectura lectura = RecuperaDatos(3, 2026, 1, set);
        EXPECT_FALSE(lectura.completa);
        EXPECT_EQ(lectura.mensaje, caso.mensaje);
        const TParamPriv antes = ConjuntoValido();
        EXPECT_EQ(set.Tasas, antes.Tasas);
        EXPECT_EQ(set.Valores, antes.Valores);
        EXPECT_EQ(set.Rentab(1, 1, 1), antes.Rentab(1, 1, 1));
        EXPECT_EQ(set.Descuento[1], antes.Descuento[1]);
    }
}

// --- The checks of "Grabar" ---------------------------------------------------

TEST(GrabarVerificaciones, UnNumeroIlegibleSeRechazaNombrandoSuCampo)
{
    // Two headings: one for a text that cannot be read as a number, one for a number that breaks
    // the rule of its field, such as whole, not negative, within a range or with few decimals.
    const std::string noNumero = "Al menos un dato no corresponde a un numero valido. Intente nuevamente.\rCampo: ";
    const std::string noValido = "Al menos un dato no es valido. Intente nuevamente.\rCampo: ";
    struct Caso {
        const char* control;
        const char* texto;
        std::string mensaje;
    };
    // Decimals are judged on the text, since 1.0000000000000001 as a double is simply 1 and would
    // pass. "1e1" is refused though many parsers read it as 10. -99999 equals the mark for a
    // missing return, yet typed here it is refused like any negative number.
    const std::vector<Caso> casos = {
        {"CE_Dur_4", "abc", noNumero + "Duration Tramo 4 no corresponde a un numero."},
        // A lone comma: the hint offers only the readings the field takes.
        {"Suma_Max", "240,000",
         noNumero + "Suma Por. Benef. Pension Max no corresponde a un numero. Escriba \"240.000\" si la coma es decimal."},
        {"CE_Impuesto", "3,815", noNumero + "% Impuesto no corresponde a un numero. Escriba \"3815\" o \"3,815.00\" si son miles, o \"3.815\" si la coma es decimal."},
        {"CE_PorcAprec", "5 5", noNumero + "% Apreciación Anual no corresponde a un numero."},
        {"CE_Max_Aseg", "", noNumero + "Edad Asegurado (años) Max no fue ingresado."},
        {"CE_GastoContrib", "1.234,5,6", noNumero + "% Gasto de Contribución no corresponde a un numero."},
        {"CE_VigenciaSuscripcion", "-", noNumero + "Vigencia Suscrip no corresponde a un numero."},
        // Each field's kind: whole days, nothing below zero.
        {"CE_VigenciaOpcion", "30,5", noValido + "Vigencia Opcion debe ser un numero entero."},
        {"CE_VigenciaCotizacion", "-7", noValido + "Vigencia Cotizacion no puede ser negativo."},
        {"CE_Porcent_PrimaRecalculo", "-5", noValido + "% Prima recalculo no puede ser negativo."},
        {"CE_GS_MAX", "100.5", noValido + "GS Max como % Prima debe estar entre 0 y 100."},
        {"CE_GastoMant2", "12.345", noValido + "Gasto Mant. Anual Secundario admite a lo mas 2 decimales."},
        // -99999 is the number it is; decimals count as written; no exponent.
        {"CE_Impuesto", "-99999", noValido + "% Impuesto no puede ser negativo."},
        {"CE_GastoMant2", "1.0000000000000001", noValido + "Gasto Mant. Anual Secundario admite a lo mas 2 decimales."},
        {"CE_VigenciaOpcion", "30.0000000000000001", noValido + "Vigencia Opcion debe ser un numero entero."},
        {"CE_GastoMant2", "1e1", noNumero + "Gasto Mant. Anual Secundario no corresponde a un numero."},
        {"CE_VigenciaOpcion", "1.2e1", noNumero + "Vigencia Opcion no corresponde a un numero."},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.control) + " '" + caso.texto + "'");
        TParamPriv set = param_priv_prueba::ConjuntoValido();
        set.Valores[caso.control] = caso.texto;
        const auto rechazo = VerificaNumeros(set);
        ASSERT_TRUE(rechazo.has_value());
        EXPECT_EQ(rechazo->Mensaje, caso.mensaje);
        EXPECT_TRUE(rechazo->Cajas.empty());
    }
}

// Runs the whole click, not the checks alone. The order matters: number and months-at-risk checks
// come before the code query, and the checks of rates, durations, bracket count and returns after
// it. `consultaCodigos` says on which side a case falls.
TEST(GrabarVerificaciones, CadaChequeoDetieneLaGrabacion)
{
    using Cambio = std::function<void(TParamPriv&)>;
    struct Caso {
        const char* que;
        Cambio cambio;
        std::vector<std::string> cajas;
        std::string mensaje;
        bool consultaCodigos;  // the check comes after the query of the codes
    };
    const std::string noNumero = "Al menos un dato no corresponde a un numero valido. Intente nuevamente.";
    const std::string noValido = "Al menos un dato no es valido. Intente nuevamente.";
    const std::string mesesNoValido = "Meses para monto en riesgo no es valido. Intente nuevamente.";
    auto valor = [](const char* control, const char* texto) {
        return [=](TParamPriv& s) { s.Valores[control] = texto; };
    };
    const std::vector<Caso> casos = {
        {"months at risk 0", valor("CE_Meses_MontoRiesgo", "0"), {}, mesesNoValido, false},
        {"months at risk empty", valor("CE_Meses_MontoRiesgo", ""), {},
         noNumero + "\rCampo: Periodo Monto en Riesgo no fue ingresado.", false},
        {"months at risk 2.5", valor("CE_Meses_MontoRiesgo", "2.5"), {},
         noValido + "\rCampo: Periodo Monto en Riesgo debe ser un numero entero.", false},
        {"months at risk 121", valor("CE_Meses_MontoRiesgo", "121"), {},
         "Meses para monto en riesgo no puede ser superior a 120. Intente nuevamente.", false},
        {"a blank edit", valor("CE_GS_MAX", " "), {}, noNumero + "\rCampo: GS Max como % Prima no fue ingresado.", false},
        {"an edit showing -99999", valor("CE_Min_com", "-99,999.00"), {},
         noValido + "\rCampo: Edad Contratante (años) Min no puede ser negativo.", false},
        {"six rows for five codes", [](TParamPriv& s) { s.Tasas.pop_back(); }, {},
         "Problemas en Tasas de Descuento. Intente nuevamente.", true},
        {"durations 2, 5, 5, 9, 12",
         [](TParamPriv& s) {
             // The 5 of bracket 2 is repeated in bracket 3, so the durations no longer rise.
             // Bracket 6 gets 1 although only five count.
             s.Valores["CE_Dur_3"] = "5";
             s.Valores["CE_Dur_4"] = "9";
             s.Valores["CE_Dur_5"] = "12";
             s.Valores["CE_Dur_6"] = "1";
         },
         {}, "Valores de duration mal ingresados. Intente nuevamente.", true},
        {"bracket count 11", [](TParamPriv& s) { s.Total_Tramos_Rentab = 11; }, {},
         "Total Tramos no puede ser mayor a 10. Intente Nuevamente", true},
        {"bracket count 1", [](TParamPriv& s) { s.Total_Tramos_Rentab = 1; }, {},
         "Total Tramos no puede ser inferior a 2. Intente Nuevamente", true},
        {"minimum above expected at (2, 7, 3)", [](TParamPriv& s) { s.Rentab_Min(2, 7, 3) = s.Rentab(2, 7, 3) + 0.25; },
         {"i :2", "j :7", "k :3", "Rentab[i,j,k] :5.23", "Rentab_Max[i,j,k] :5.73", "Rentab_Min[i,j,k] :5.48"},
         "Valores de Rentabilidades mal ingresados. Intente nuevamente.", true},
        {"a return the server did not answer", [](TParamPriv& s) { s.Rentab(4, 60, 10) = Indefinido; },
         {"i :4", "j :60", "k :10", "Rentab[i,j,k] :-99999", "Rentab_Max[i,j,k] :0", "Rentab_Min[i,j,k] :0"},
         "Valores de Rentabilidades mal ingresados. Intente nuevamente.", true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.que);
        RecordingPeer peer;
        ClientePeer cliente{peer};
        peer.setScript([](const RecordedCall&) {
            return PeerAnswer::rows({{"TP5"}, {"TP10"}, {"TP15"}, {"TP20"}, {"TP25"}});
        });
        TF_SETUP_Param_Priv f;
        TParamPriv set = ConjuntoValido();
        caso.cambio(set);
        Carga(f, set);
        // Opened first so the end of the case can tell whether the save closed it: it turns
        // read-only once the code query has been made, and stays open when an earlier check stops
        // the save.
        f.CE_TotalTramosNuevos->ReadOnly = false;

        ui::ScriptedHost host;
        host.expectMessage("Grabara los paramétros del mes Marzo de 2026. ¿Desea continuar?",
                           ui::MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        // Only the two return cases show boxes. For (2, 7, 3) the expected return is 5.23, the
        // maximum 5.23 + 0.5 = 5.73 and the minimum 5.23 + 0.25 = 5.48. The other is in bracket
        // 10, above the count of five, so the check covers unused brackets too; their zeros pass
        // because equal values are allowed.
        for (const std::string& caja : caso.cajas) host.expectBox(caja);
        host.expectMessage(caso.mensaje);
        f.BB_GrabarClick();
        host.verifyAllShown();
        EXPECT_EQ(Enviadas(peer), caso.consultaCodigos ? std::vector<std::string>{"Q_Cod_Temporal_Opc_Priv"}
                                                        : std::vector<std::string>{})
            << "nothing is written";
        EXPECT_EQ(f.CE_TotalTramosNuevos->ReadOnly.get(), caso.consultaCodigos);
        EXPECT_FALSE(f.SeGraboParam);
    }
}

// An error in the code query ends the save before any check that needs the codes: the user sees a
// general text, not the server's "SQL caida", and no statement follows.
TEST(GrabarVerificaciones, UnErrorAlConsultarLosCodigosVaAlCuadroDeError)
{
    RecordingPeer peer;
    ClientePeer cliente{peer};
    peer.setScript([](const RecordedCall&) { return PeerAnswer::error("SQL caida", 500); });
    TF_SETUP_Param_Priv f;
    Carga(f, ConjuntoValido());
    ui::ScriptedHost host;
    host.expectMessage("Grabara los paramétros del mes Marzo de 2026. ¿Desea continuar?", ui::MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    host.expectError("La base de datos rechazó la operación. Revise los datos e intente nuevamente.");
    f.BB_GrabarClick();
    host.verifyAllShown();
    EXPECT_EQ(Enviadas(peer), std::vector<std::string>{"Q_Cod_Temporal_Opc_Priv"});
}

}  // namespace
