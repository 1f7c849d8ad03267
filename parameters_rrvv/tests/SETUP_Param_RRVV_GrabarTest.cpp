// Saving life-annuity parameters: the checks, the transaction's sequence
// against a stand-in server, and "Insert. Mes" then "Grabar" on a real one.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include <QTabWidget>
#include <QTest>

#include "COT_GENERALES.h"
#include "ParamRRVVSupport.h"
#include "RecordingPeer.h"
#include "SETUP_Param_RRVV.h"
#include "SesionPrueba.h"
#include "TestServer.h"
#include "ui/testing/ScriptedHost.h"

namespace {

using namespace param_prueba;
using namespace SETUP_Param_RRVV;
using Rows = std::vector<std::vector<std::string>>;

// Heading of a refusal in which no field named holds a number. The screen appends one "\rCampo:
// ..." line per field to it, and the tests compare the whole text exactly, so a change of wording
// on the screen must be made here too.
const std::string NoEsNumero = "Alguno de los datos ingresados no corresponde a un numero. Revise y vuelva a intentar";
// A number the field does not take is no "non-number".
const std::string NoEsValido = "Alguno de los datos ingresados no es valido. Revise y vuelva a intentar";
// This refusal carries no field name: the same text is expected whether the cell at fault is in
// SG_RI, SG_RI_MIN or SG_RI_Patrimonio, and an empty cell gets it as well as 999.01 or -0.5.
const std::string Rentabilidad =
    "Verifique rentabilidades ingresadas. Una rentabilidad no puede ser negativa o superior al 999%.\r"
    "Puede que se haya ingresado como rentabilidad un caracter. Revise y vuelva a intentar";
const std::string Escudo = "Verifique Escudo Tributario ingresado. Valor minimo 0 y valor maximo 100.\r"
                           "Puede que se haya ingresado como escudo un caracter. Revise y vuelva a intentar";
const std::string Gasto =
    "Verifique vector de Gasto de Administracion ingresado. Un factor no puede ser negativ0 o superior al 1.\r"
    "Puede que se haya ingresado como vector de gasto de administracion un caracter. Revise y vuelva a intentar";
const std::string Hijos = "Limite Grupo Hijo 1 no pueder inferior a 18 años. Revise y vuelva a intentar";
// Answer expected for options 0 and 1 of TR_EERR, while option 3 passes. It is expected alone even
// when another field is empty, so this check comes before the check of the single values.
const std::string EERR =
    "Forma Calculo estado de resultado solo puede ser Anual Nuevo o Mensual Nuevo. Revise y vuelva a intentar";

// A sequence of statements as runs: each statement with how many times in a row it was sent.
using Tramos = std::vector<std::pair<std::string, int>>;

// Merges neighbours only and never sorts, so the order of the sequence survives: A, A, B, A gives
// {A,2}, {B,1}, {A,1}. Two adjacent groups that meet on the same statement therefore become one
// run, which the expected lists below must allow for.
Tramos EnTramos(const std::vector<std::string>& secuencia)
{
    Tramos tramos;
    for (const std::string& s : secuencia) {
        if (!tramos.empty() && tramos.back().first == s) ++tramos.back().second;
        else tramos.push_back({s, 1});
    }
    return tramos;
}

// "Insert. Mes" answered Yes for `mes` ("Enero 2024"), its starting values read.
void InsertaMes(ui::ScriptedHost& host, TF_SETUP_Param_RRVV& f, const std::string& mes)
{
    // The dialogs are announced before the click because the click itself runs them to the end.
    // The two notices after the question belong to a load that worked: the second one comes only
    // when the values of the previous month could be read.
    host.expectMessage("Generará los paramétros del mes " + mes + ". ¿Desea continuar?", ui::MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    host.expectMessage("Se mostrarán los datos del mes anterior.");
    host.expectMessage("Modifique y luego Grabe los Parametros.");
    f.BB_ManualClick();
    host.verifyAllShown();
}

// "Grabar" answered Yes, ending with the success dialog of the period.
void GrabaConExito(ui::ScriptedHost& host, TF_SETUP_Param_RRVV& f, const std::string& periodo)
{
    // The success text is the last dialog only when the saved period could also be shown again. A
    // save that stands but cannot be redisplayed ends with a longer message and needs its own
    // expectations.
    host.expectMessage("Se grabaran los parametros del mes de " + periodo + ". ¿Desea continuar?",
                       ui::MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    host.expectMessage("Se han actualizado los parámetros de " + periodo);
    f.BB_GrabarClick();
    host.verifyAllShown();
}

// Tests against a scripted peer: what is checked is which statements are sent, with which
// parameters and in which order. The flags GrabarRI, GrabarParam and the like, ConsEdit,
// Anno_Grabar and Mes_Grabar are not members of the form, so a test reads and sets them directly,
// and they do not start afresh merely because a new form is built.
class GrabarParametros : public ::testing::Test {
protected:
    // A screen showing the stand-in's version of the period in edit mode.
    void edita(TF_SETUP_Param_RRVV& f, const VersionSimulada& version, int anno = 2026, int mes = 12)
    {
        // The lambda holds its own copy of the version. The peer keeps calling the script after
        // this method has returned, when a reference to the parameter could already be dangling.
        peer.setScript([version](const RecordedCall& call) { return version.responde(call); });
        EligePeriodo(f, anno, mes, 1);
        f.BB_EditarClick();
        host.verifyAllShown();
    }

    void grabaConExito(TF_SETUP_Param_RRVV& f, const std::string& periodo) { GrabaConExito(host, f, periodo); }

    // The calls of the save's transaction, from its begin to its commit.
    std::vector<RecordedCall> transaccion(std::size_t desde) const
    {
        // Keeps what lies between begin and commit, both included. Reaching Q_Update_inicia
        // empties the list, which drops the reads made before the transaction, and Q_Update_Acepta
        // ends the loop, which leaves out the reads that show the saved period again. With no
        // commit, the rest of the calls is returned.
        const auto calls = peer.calls();
        std::vector<RecordedCall> llamadas;
        for (std::size_t i = desde; i < calls.size(); ++i) {
            const std::string s = Sentencia(calls[i]);
            if (s == "Q_Update_inicia") llamadas.clear();
            // The clock query is left out, so the expected sequences do not depend on how often or
            // at which point the screen asks for the date.
            if (s != "Q_FechaSystem") llamadas.push_back(calls[i]);
            if (s == "Q_Update_Acepta") break;
        }
        return llamadas;
    }

    // The peer comes before the client built on it: members are constructed in the order of
    // declaration and destroyed in reverse, so the client never outlives its peer.
    RecordingPeer peer;
    ClientePeer cliente{peer};
    ui::ScriptedHost host;
};

// Each case alters a screen that would otherwise pass and asks RevisaParaGrabar directly, so no
// dialog is involved and nothing is saved. The table goes on from limits that are accepted to
// values just past them: 999 and 999.01, 100 and 100.5, 1 and 1.01, 18 and 17.
TEST_F(GrabarParametros, LasRevisionesEnSuOrden)
{
    TF_SETUP_Param_RRVV f;
    edita(f, VersionSimulada::Completa());
    struct Caso {
        std::string nombre;
        std::function<void(TF_SETUP_Param_RRVV&)> cambia;
        std::string mensaje;  // "" passes
    };
    // How a comma is read decides several cases. "-2,5" and "18,5" count as decimals, so they are
    // refused for being negative or not whole. "4,950" could mean 4950 or 4.950 and is refused
    // with advice on how to write either. "1.5,000" fits neither reading. "18.0000000000000001"
    // would become exactly 18 as a double, so the whole-number check has to look at the text.
    const std::vector<Caso> casos = {
        {"rentabilidad 999", [](auto& f) { f.SG_RI->Cells[2][1] = "999"; }, ""},
        {"rentabilidad 0", [](auto& f) { f.SG_RI_MAX->Cells[4][60] = "0"; }, ""},
        {"escudo 100", [](auto& f) { f.SG_Escudo->Cells[2][60] = "100"; }, ""},
        {"factor 1", [](auto& f) { f.SG_GastoAdmin->Cells[2][1] = "1"; }, ""},
        {"hijos 18", [](auto& f) { f.CE_LimiteHijo_1->Text = "18"; }, ""},
        {"resultados 3", [](auto& f) { f.TR_EERR->ItemIndex = 3; }, ""},
        {"rentabilidad 999.01", [](auto& f) { f.SG_RI->Cells[2][1] = "999.01"; }, Rentabilidad},
        {"patrimonio -0.5", [](auto& f) { f.SG_RI_Patrimonio->Cells[3][7] = "-0.5"; }, Rentabilidad},
        {"rentabilidad vacía", [](auto& f) { f.SG_RI_MIN->Cells[3][30] = ""; }, Rentabilidad},
        {"escudo 100.5", [](auto& f) { f.SG_Escudo->Cells[2][3] = "100.5"; }, Escudo},
        {"factor 1.01", [](auto& f) { f.SG_GastoAdmin->Cells[2][20] = "1.01"; }, Gasto},
        {"hijos 17", [](auto& f) { f.CE_LimiteHijo_1->Text = "17"; }, Hijos},
        {"hijos 17.5", [](auto& f) { f.CE_LimiteHijo_1->Text = "17.5"; },
         NoEsValido + "\rCampo: Limite Edad Hijos (años) debe ser un numero entero."},
        {"hijos 18,5", [](auto& f) { f.CE_LimiteHijo_1->Text = "18,5"; },
         NoEsValido + "\rCampo: Limite Edad Hijos (años) debe ser un numero entero."},
        {"hijos vacío", [](auto& f) { f.CE_LimiteHijo_1->Text = ""; },
         NoEsNumero + "\rCampo: Limite Edad Hijos (años) no fue ingresado."},
        {"tasa vacía", [](auto& f) { f.Tasa_Merc_Sob_PEN->Text = ""; },
         NoEsNumero + "\rCampo: Tasas Prom Sobrevivencia Soles Ajust. no fue ingresado."},
        {"sepelio negativo", [](auto& f) { f.CE_GastosSep->Text = "-5000"; },
         NoEsValido + "\rCampo: Gastos Sepelio (S/.) no puede ser negativo."},
        {"impuesto negativo", [](auto& f) { f.CE_Impuesto->Text = "-30"; },
         NoEsValido + "\rCampo: % Impuesto no puede ser negativo."},
        {"tasa de descuento negativa", [](auto& f) { f.CE_TD_Soles->Text = "-2,5"; },
         NoEsValido + "\rCampo: Tasa de Descuento Soles VAC no puede ser negativo."},
        {"coma sola", [](auto& f) { f.CE_GastosSep->Text = "4,950"; },
         NoEsNumero + "\rCampo: Gastos Sepelio (S/.) no corresponde a un numero. Escriba \"4950\" o \"4,950.00\" si "
                      "son miles, o \"4.950\" si la coma es decimal."},
        {"punto y coma", [](auto& f) { f.CE_GastosSep->Text = "1.5,000"; },
         NoEsNumero + "\rCampo: Gastos Sepelio (S/.) no corresponde a un numero."},
        {"sepelio -99999", [](auto& f) { f.CE_GastosSep->Text = "-99999"; },
         NoEsValido + "\rCampo: Gastos Sepelio (S/.) no puede ser negativo."},
        {"hijos con 16 decimales", [](auto& f) { f.CE_LimiteHijo_1->Text = "18.0000000000000001"; },
         NoEsValido + "\rCampo: Limite Edad Hijos (años) debe ser un numero entero."},
        {"sepelio con exponente", [](auto& f) { f.CE_GastosSep->Text = "5e3"; },
         NoEsNumero + "\rCampo: Gastos Sepelio (S/.) no corresponde a un numero."},
        // Every field named at once, each with why; the heading calls them
        // "no number" only when none of them is one.
        {"sin numero y negativo", [](auto& f) { f.CE_TD_Soles->Text = "abc"; f.CE_GastosSep->Text = "-5"; },
         NoEsValido + "\rCampo: Tasa de Descuento Soles VAC no corresponde a un numero.\rCampo: Gastos Sepelio (S/.) "
                      "no puede ser negativo."},
        {"dos sin numero", [](auto& f) { f.CE_TD_Soles->Text = "abc"; f.CE_GastosSep->Text = ""; },
         NoEsNumero + "\rCampo: Tasa de Descuento Soles VAC no corresponde a un numero.\rCampo: Gastos Sepelio (S/.) "
                      "no fue ingresado."},
        {"resultados 0 antes que todo", [](auto& f) { f.TR_EERR->ItemIndex = 0; f.CE_PM_SBS->Text = ""; }, EERR},
        {"resultados 1", [](auto& f) { f.TR_EERR->ItemIndex = 1; }, EERR},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // A new screen for each case, loaded from the complete version again, so the change made
        // by one case cannot alter the answer of the next.
        TF_SETUP_Param_RRVV g;
        edita(g, VersionSimulada::Completa());
        caso.cambia(g);
        EXPECT_EQ(g.RevisaParaGrabar(), caso.mensaje);
    }
}

// With only GrabarParam set, the save writes the single values under a new group id, and the new
// version's row goes on pointing to the groups the period already had for the other blocks.
TEST_F(GrabarParametros, SoloValoresUnicos)
{
    VersionSimulada version = VersionSimulada::Completa();
    // The ids differ from one another so that a swap between blocks would show: CPK 3, returns 4,
    // parameters 5, inflation 6, AFP 8 and no-quote 9 are traced to the inserted row below. Just
    // the 5 changes there, to 42, one above the last id 41 answered by Q_UltimoIdGrupoParam.
    version.filas["Q_GruposValidos"] = {{"7", "12", "2026", "3", "4", "5", "S", "6", "1", "", "8", "2", "9", ""}};
    version.filas["Q_Max_VersionGrupo"] = {{"2"}};
    version.filas["Q_UltimoIdGrupoParam"] = {{"41"}};
    TF_SETUP_Param_RRVV f;
    edita(f, version);
    f.CE_TD_Soles->Text = "3.75";
    // The flag is set by hand, so the test itself decides which block is written and does not
    // depend on which event of the screen marks it as changed.
    GrabarParam = true;
    f.BB_Grabar->setEnabled(true);
    // Taken from sequence() and used below as an index into calls(), which requires both to hold
    // one entry per call in the same order.
    const auto antes = peer.sequence().size();

    host.expectMessage("Se grabaran los parametros del mes de Diciembre de 2026. ¿Desea continuar?",
                       ui::MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    host.expectMessage("Se han actualizado los parámetros de Diciembre de 2026");
    f.BB_GrabarClick();
    host.verifyAllShown();

    const auto calls = peer.calls();
    std::vector<std::string> grabacion;
    std::vector<RecordedCall> escrituras;
    // Collects two views of the same calls: the names, to check the order, and the inserts with
    // their parameters, to check the values. It stops at the commit because the screen then reads
    // the saved period again, and those reads are not part of the save.
    for (std::size_t i = antes; i < calls.size(); ++i) {
        const std::string s = Sentencia(calls[i]);
        if (s != "Q_FechaSystem") grabacion.push_back(s);
        if (s == "Q_InsParam" || s == "Q_InsIdGrupos") escrituras.push_back(calls[i]);
        if (s == "Q_Update_Acepta") break;
    }
    // The period's current groups and its highest version are read before the transaction begins,
    // whereas the new group id is asked for inside it. The row that ties the groups together goes
    // last, after the rows it refers to.
    EXPECT_EQ(grabacion, (std::vector<std::string>{"Q_GruposValidos", "Q_Max_VersionGrupo", "Q_Update_inicia",
                                                   "Q_UltimoIdGrupoParam", "Q_InsGrupoParam", "Q_InsParam",
                                                   "Q_InsParam", "Q_InsParam", "Q_InsParam", "Q_ModIdGrupos",
                                                   "Q_InsIdGrupos", "Q_Update_Acepta"}));
    // Four parameter rows, one per currency code, plus the row of Q_InsIdGrupos. The assertion
    // stops the test here, before escrituras[4] is read, if there are fewer.
    ASSERT_EQ(escrituras.size(), 5u);
    // The parameters are checked by position, so this also fixes the order in which the statement
    // binds them. A parameter added in the middle of Q_InsParam shifts the indexes used here and
    // in the December 2018 test.
    const auto soles = Parametros(escrituras[0]);
    EXPECT_EQ(soles.at(0), (std::pair<std::string, std::string>{"ID_GRUPO_PARAM", "42"}));
    EXPECT_EQ(soles.at(1).second, "TMS/.");
    EXPECT_EQ(soles.at(2).second, "4950") << "GASTO_SEPELIO without separators";
    EXPECT_EQ(soles.at(3).second, "0") << "TM from December 2018 on";
    EXPECT_EQ(soles.at(7).second, "3.75");
    EXPECT_EQ(soles.at(17).second, "0") << "CALCULOTASACOSTO from December 2018 on";
    EXPECT_EQ(soles.at(20).second, "2");
    const auto usd = Parametros(escrituras[1]);
    EXPECT_EQ(usd.at(21).second, "0") << "TASA_JUB of TMUS$";
    const auto ajustado = Parametros(escrituras[2]);
    EXPECT_EQ(ajustado.at(1).second, "TMUS$Aj.");
    EXPECT_EQ(ajustado.at(21).second, "3.05");
    const auto fila = Parametros(escrituras[4]);
    // Looked up by name, so the order of this statement's parameters does not matter. A name that
    // was not sent yields an empty string from operator[], which then fails the comparison.
    std::map<std::string, std::string> v(fila.begin(), fila.end());
    EXPECT_EQ(v["ID_GRUPO_CPK"], "3");
    EXPECT_EQ(v["ID_GRUPO_RENT"], "4");
    EXPECT_EQ(v["ID_GRUPO_PARAM"], "42");
    EXPECT_EQ(v["ID_GRUPO_INFLACION"], "6");
    EXPECT_EQ(v["ID_GRUPO_AFP"], "8");
    EXPECT_EQ(v["ID_NOCOTIZA"], "9");
    EXPECT_EQ(v["VERSION"], "3");
    EXPECT_EQ(v["FECHA_ACTUALIZ"], "17/12/2026 10:00:00");
    // 1 is the consult mode and 2 the edit mode: a successful save leaves editing, while the tests
    // of failed saves expect the 2 to remain.
    EXPECT_EQ(ConsEdit, 1);
    EXPECT_FALSE(GrabarParam);
}

TEST_F(GrabarParametros, UnaGrabacionCompletaEscribeCadaBloqueEnSuOrden)
{
    VersionSimulada version = VersionSimulada::Completa();
    // Each block gets a last id from a different ten, so the new ids 21, 31, 41, 51, 61 and 71
    // cannot be confused, and a row saved under another block's id is caught.
    version.filas["Q_UltimoIdGrupoRent"] = {{"20"}};
    version.filas["Q_UltimoIdGrupoInflacion"] = {{"30"}};
    version.filas["Q_UltimoIdGrupoCPK"] = {{"40"}};
    version.filas["Q_Ult_GrupoTasaAFP"] = {{"50"}};
    version.filas["Q_UltimoIdGrupoParam"] = {{"60"}};
    version.filas["Q_Max_NoCotiza"] = {{"70"}};
    version.filas["Q_SelTasaAFP"][1][4] = "4.9876";
    TF_SETUP_Param_RRVV f;
    edita(f, version);
    // The cell shows 4.9876 as 4.99. Without this difference between the text shown and the value
    // read, the later check that the rate is saved as 4.9876 would prove nothing.
    ASSERT_EQ(f.SG_AFP->Cells[2][2].str(), "4.99");
    // The third AFP shown (PRIMA AFP) is no longer among the AFP codes.
    peer.setScript([version](const RecordedCall& call) {
        // An empty result means that the code no longer exists, and the save must pass over that
        // AFP. The other codes are echoed back as one row, which counts as found.
        if (Sentencia(call) == "Q_Verif_Codigo") {
            const std::string codigo = Parametros(call).at(0).second;
            return PeerAnswer::rows(codigo == "AFPRIM" ? Filas{} : Filas{{codigo}});
        }
        return version.responde(call);
    });
    // A risk-free curve, as a workbook upload leaves it.
    for (int m = 1; m <= 1332; ++m)
        for (int col = 2; col <= 4; ++col) f.SG_TASA_DESC->Cells[col][m] = "4.5";
    // All six blocks at once, so the sequence shows their relative order as well as the content of
    // each one.
    GrabarRI = GrabarInflacion = GrabarCPK = GrabarAFP = GrabarParam = GrabarNoCotiza = true;
    f.BB_Grabar->setEnabled(true);
    const auto antes = peer.calls().size();

    grabaConExito(f, "Diciembre de 2026");

    const std::vector<RecordedCall> llamadas = transaccion(antes);
    std::vector<std::string> secuencia;
    for (const RecordedCall& call : llamadas) secuencia.push_back(Sentencia(call));
    // What one AFP costs when its code is found: the check, its rate and ten returns.
    const Tramos unaAFP = {{"Q_Verif_Codigo", 1}, {"Q_InsTasaAFP", 1}, {"Q_ins_RentabAFP", 10}};
    // The counts follow the grids: 1332 curve rows as filled above, 60 tax shield rows, and 30 CPK
    // rows from three columns of ten periods. Q_InsGrupoRent and Q_InsGrupoCPK are not sent next
    // to their own rows but after the AFP block, so they appear in the closing part of the list.
    Tramos esperado = {{"Q_Update_inicia", 1},
                       {"Q_UltimoIdGrupoRent", 1}, {"Q_InsRentab", 240}, {"Q_InsTasasDesc", 1332},
                       {"Q_UltimoIdGrupoInflacion", 1}, {"Q_InsInflacion", 20}, {"Q_InsEscudo", 60},
                       {"Q_InsGrupoInflacion", 1},
                       {"Q_UltimoIdGrupoCPK", 1}, {"Q_InsCPK", 30},
                       {"Q_Ult_GrupoTasaAFP", 1}, {"Q_ModTasaAFP", 4}};
    esperado.insert(esperado.end(), unaAFP.begin(), unaAFP.end());
    esperado.insert(esperado.end(), unaAFP.begin(), unaAFP.end());
    // PRIMA AFP's check, skipped with no rate and no returns, runs into PROFUTURO AFP's.
    esperado.push_back({"Q_Verif_Codigo", 2});
    // Starts at the second entry because the check of this AFP is already counted in the run of
    // two just added. Inserting all of unaAFP would expect a third Q_Verif_Codigo.
    esperado.insert(esperado.end(), unaAFP.begin() + 1, unaAFP.end());
    const Tramos resto = {{"Q_InsGrupoRent", 1}, {"Q_InsGrupoCPK", 1},
                          {"Q_UltimoIdGrupoParam", 1}, {"Q_InsGrupoParam", 1}, {"Q_InsParam", 4},
                          {"Q_Max_NoCotiza", 1}, {"Q_InsNoCotiza", 2},
                          {"Q_ModIdGrupos", 1}, {"Q_InsIdGrupos", 1}, {"Q_Update_Acepta", 1}};
    esperado.insert(esperado.end(), resto.begin(), resto.end());
    EXPECT_EQ(EnTramos(secuencia), esperado);

    // Every row carries its block's new id; the AFP rows carry the codes shown, in their order.
    const std::map<std::string, std::string> ids = {
        {"ID_GRUPO_RENT", "21"}, {"ID_GRUPO_DESC", "21"},    {"ID_GRUPO_INFLACION", "31"}, {"ID_GRUPO_CPK", "41"},
        {"ID_GRUPO_AFP", "51"},  {"ID_GRUPO_RENTAFP", "51"}, {"ID_GRUPO_PARAM", "61"},     {"ID_NOCOTIZA", "71"}};
    std::vector<std::string> afps, tasas;
    for (const RecordedCall& call : llamadas) {
        const std::string s = Sentencia(call);
        // Looks at the parameters of all calls in the transaction, whatever the statement, and
        // compares those whose name is in the table. One loop thus covers the detail rows, the
        // group rows and the final row that joins them.
        for (const auto& [nombre, valor] : Parametros(call)) {
            const auto id = ids.find(nombre);
            if (id != ids.end()) {
                EXPECT_EQ(valor, id->second) << s << " " << nombre;
            }
            // Taken from Q_InsTasaAFP, which is sent once per AFP, so the ten return rows of an
            // AFP cannot repeat its code in the list.
            if (nombre == "ID_AFP" && s == "Q_InsTasaAFP") afps.push_back(valor);
            if (nombre == "TASA") tasas.push_back(valor);
        }
        // The four updates carry the period and nothing else, so they are identical in their
        // parameters and say nothing about a particular AFP.
        if (s == "Q_ModTasaAFP") {
            EXPECT_EQ(Parametros(call), (std::vector<std::pair<std::string, std::string>>{{"PERIODO_ANNO", "2026"},
                                                                                           {"PERIODO_MES", "12"}}));
        }
    }
    EXPECT_EQ(afps, (std::vector<std::string>{"AFHABI", "AFINTE", "AFPROF"}));
    EXPECT_EQ(tasas, (std::vector<std::string>{"4.9", "4.9876", "4.93"})) << "each rate as the server gave it";
    // The flags are cleared once the save is committed; otherwise the next save would write all
    // the blocks again under new ids.
    EXPECT_FALSE(GrabarRI || GrabarInflacion || GrabarCPK || GrabarAFP || GrabarParam || GrabarNoCotiza);
}

// Runs the same screen contents through the last month before the change and the first one after
// it. The fields hold non-zero values in both, so a zero in December can only come from the rule
// on the period and not from the data.
TEST_F(GrabarParametros, DesdeDiciembre2018ElTMElCPKYLaTasaDeCostoSeGrabanEnCero)
{
    struct Caso {
        // The key is year * 12 + month: 2018 * 12 = 24216, plus 11 gives 24227 and plus 12 gives
        // 24228.
        int mes;  // of 2018: key 24227 for November, 24228 for December
        std::string periodo;
        bool conCpk;
    };
    for (const Caso& caso : {Caso{11, "Noviembre de 2018", true}, Caso{12, "Diciembre de 2018", false}}) {
        SCOPED_TRACE(caso.periodo);
        VersionSimulada version = VersionSimulada::Completa();
        version.filas["Q_AnnosParam"] = {{"2018"}};
        version.filas["Q_MesesParam"] = {{std::to_string(caso.mes), caso.periodo.substr(0, caso.periodo.find(' '))}};
        TF_SETUP_Param_RRVV f;
        edita(f, version, 2018, caso.mes);
        // The four TM values differ from each other, so the test also notices a value sent in the
        // row of another currency.
        f.CE_TM_Soles->Text = "6.11";
        f.CE_TM_USD->Text = "5.22";
        f.CE_TM_DolaresNom->Text = "5.33";
        f.CE_TM_SolesNom->Text = "6.44";
        f.CE_TD_Soles->Text = "3.75";
        f.CE_TD_USD->Text = "2.5";
        f.CE_TD_SolesNominales->Text = "5.25";
        f.CB_CalculoTasaCosto->ItemIndex = 1;
        ASSERT_EQ(f.SG_CPK->RowCount, 11);
        // Builds a different text for each cell, for example 201.5 for column 2, row 1 and 410.5
        // for column 4, row 10, so that a swapped row or column is noticed.
        auto cpkMostrado = [](int col, int r) { return std::to_string(100 * col + r) + ".5"; };
        for (int col = 2; col <= 4; ++col)
            for (int r = 1; r <= 10; ++r) f.SG_CPK->Cells[col][r] = cpkMostrado(col, r);
        GrabarCPK = GrabarParam = true;
        f.BB_Grabar->setEnabled(true);
        const auto antes = peer.calls().size();

        grabaConExito(f, caso.periodo);

        // The value itself for November and "0" for December, so both cases share the expectations
        // that follow.
        auto siCpk = [&](const std::string& valor) { return caso.conCpk ? valor : std::string("0"); };
        std::vector<std::string> tm, tasaCosto, td, cpk;
        std::vector<std::string> esperadoCpk;
        // The rows are expected column by column, with the ten periods of one column before the
        // next column starts. The loops must nest in this order to match what the save sends.
        for (int col = 2; col <= 4; ++col)
            for (int r = 1; r <= 10; ++r) esperadoCpk.push_back(siCpk(cpkMostrado(col, r)));
        for (const RecordedCall& call : transaccion(antes)) {
            const auto pares = Parametros(call);
            if (Sentencia(call) == "Q_InsCPK") cpk.push_back(pares.at(3).second);
            if (Sentencia(call) != "Q_InsParam") continue;
            tm.push_back(pares.at(3).second);
            td.push_back(pares.at(7).second);
            tasaCosto.push_back(pares.at(17).second);
        }
        EXPECT_EQ(tm, (std::vector<std::string>{siCpk("6.11"), siCpk("5.22"), siCpk("5.33"), siCpk("6.44")}));
        EXPECT_EQ(tasaCosto, std::vector<std::string>(4, siCpk("1")));
        EXPECT_EQ(cpk, esperadoCpk);
        // The third row, the adjusted dollars, is expected with "0" in both months although no
        // field was set to it; the other three carry what was typed.
        EXPECT_EQ(td, (std::vector<std::string>{"3.75", "2.5", "0", "5.25"})) << "TD does not depend on the period";
    }
}

TEST_F(GrabarParametros, UnPeriodoFuturoSeFechaEnSuPrimerDia)
{
    TF_SETUP_Param_RRVV f;
    edita(f, VersionSimulada::Completa());
    Anno_Grabar = 2027;
    Mes_Grabar = 3;
    GrabarParam = true;
    host.expectMessage("Se grabaran los parametros del mes de Marzo de 2027. ¿Desea continuar?",
                       ui::MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    // The stand-in lists no March 2027: the save stands, the screen says it could not show it.
    host.expectMessage("Se han actualizado los parámetros de Marzo de 2027, pero no se pudieron volver a mostrar: "
                       "no se encontró la versión grabada");
    f.BB_GrabarClick();
    host.verifyAllShown();
    // Filled from all recorded calls, where a later row would overwrite an earlier one. This holds
    // because the test saves once and so sends a single Q_InsIdGrupos.
    std::map<std::string, std::string> v;
    for (const RecordedCall& call : peer.calls())
        if (Sentencia(call) == "Q_InsIdGrupos")
            for (const auto& [nombre, valor] : Parametros(call)) v[nombre] = valor;
    EXPECT_EQ(v["FECHA_ACTUALIZ"], "01/03/2027 00:00:00");
    EXPECT_EQ(v["VERSION"], "2");
    EXPECT_EQ(v["PERIODO_MES"], "3");
    EXPECT_EQ(v["FECHA_EFECTIVA"], "17/12/2026");
    EXPECT_FALSE(GrabarParam);
    EXPECT_EQ(ConsEdit, 1);
}

TEST_F(GrabarParametros, UnIdMenosUnoDetieneLaGrabacion)
{
    VersionSimulada version = VersionSimulada::Completa();
    // An id of -1 means that the server could not give one. Adding one to it as usual would save
    // the rows under group 0, so the save has to stop before any insert.
    version.filas["Q_UltimoIdGrupoCPK"] = {{"-1"}};
    TF_SETUP_Param_RRVV f;
    edita(f, version);
    // CPK comes first among these four blocks, so a stop at its id must leave no trace of the
    // others: the expected sequence goes from Q_UltimoIdGrupoCPK straight to the rollback.
    GrabarCPK = GrabarAFP = GrabarParam = GrabarNoCotiza = true;
    Anno_Grabar = 2018;
    Mes_Grabar = 11;
    const auto antes = peer.sequence().size();
    host.expectMessage("Se grabaran los parametros del mes de Noviembre de 2018. ¿Desea continuar?",
                       ui::MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    host.expectMessage("Problemas para grabar la informacion. Vuelva a intentar");
    f.BB_GrabarClick();
    host.verifyAllShown();
    const auto todo = peer.sequence();
    std::vector<std::string> grabacion;
    for (std::size_t i = antes; i < todo.size(); ++i)
        if (todo[i] != "Q_FechaSystem") grabacion.push_back(todo[i]);
    EXPECT_EQ(grabacion, (std::vector<std::string>{"Q_GruposValidos", "Q_Max_VersionGrupo", "Q_Update_inicia",
                                                   "Q_UltimoIdGrupoCPK",
                                                   "Rollback_Transaction"}));
    EXPECT_TRUE(GrabarCPK) << "the screen stays as it was";
    EXPECT_EQ(ConsEdit, 2);
}

// A refused statement is handled differently from a missing id: the save goes on to the end,
// remembers that something failed, and closes with a rollback in place of the commit.
TEST_F(GrabarParametros, UnPasoRechazadoNoDetieneLosDemasYTerminaEnRollback)
{
    TF_SETUP_Param_RRVV f;
    edita(f, VersionSimulada::Completa());
    int insert = 0;
    const VersionSimulada version = VersionSimulada::Completa();
    peer.setScript([&insert, version](const RecordedCall& call) {
        // Refuses just the seventh return row. The counter lives in the test and is captured by
        // reference, so it keeps counting from call to call.
        if (Sentencia(call) == "Q_InsRentab" && ++insert == 7) return PeerAnswer::result("SQL rechazado");
        return version.responde(call);
    });
    GrabarRI = true;
    f.BB_Grabar->setEnabled(true);
    const auto antes = peer.sequence().size();
    host.expectMessage("Se grabaran los parametros del mes de Diciembre de 2026. ¿Desea continuar?",
                       ui::MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    host.expectMessage("No se pudo actualizar la informacion.");
    f.BB_GrabarClick();
    host.verifyAllShown();
    const auto todo = peer.sequence();
    const std::vector<std::string> grabacion(todo.begin() + antes, todo.end());
    // All 240 rows are sent although the seventh was refused, and the row of the new version is
    // sent too. None of it remains, because the last call is the rollback.
    EXPECT_EQ(std::count(grabacion.begin(), grabacion.end(), "Q_InsRentab"), 240);
    EXPECT_EQ(std::count(grabacion.begin(), grabacion.end(), "Q_InsTasasDesc"), 0) << "a version without a curve";
    EXPECT_EQ(std::count(grabacion.begin(), grabacion.end(), "Q_InsIdGrupos"), 1);
    EXPECT_EQ(grabacion.back(), "Rollback_Transaction");
    EXPECT_EQ(std::count(grabacion.begin(), grabacion.end(), "Q_Update_Acepta"), 0);
    // The flag stays set and the button enabled, so the user can try again without having to edit
    // something first.
    EXPECT_TRUE(GrabarRI);
    EXPECT_TRUE(f.BB_Grabar->isEnabled());
}

TEST_F(GrabarParametros, UnErrorEnLaTransaccionConservaLasBanderasYSePuedeReintentar)
{
    TF_SETUP_Param_RRVV f;
    edita(f, VersionSimulada::Completa());
    bool falla = true;
    const VersionSimulada version = VersionSimulada::Completa();
    // Fails once and then behaves: the first Q_InsEscudo gets a body that cannot be read as an
    // answer, and clearing the switch lets the second attempt through. Unlike a refused statement,
    // this breaks off the save and ends in an error dialog.
    peer.setScript([&falla, version](const RecordedCall& call) {
        if (Sentencia(call) == "Q_InsEscudo" && falla) {
            falla = false;
            return PeerAnswer::raw("no es una respuesta", 200);
        }
        return version.responde(call);
    });
    GrabarInflacion = true;
    // One attempt to save, with the final dialog as its parameter. Both attempts go through the
    // same confirmation, so the test can run them one after the other on the same screen.
    auto graba = [&](const std::string& final, ui::MsgDlgType tipo) {
        host.expectMessage("Se grabaran los parametros del mes de Diciembre de 2026. ¿Desea continuar?",
                           ui::MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        host.expectMessage(final, tipo);
        f.BB_GrabarClick();
        host.verifyAllShown();
    };
    graba("No se pudo actualizar los parámetros", ui::MsgDlgType::Error);
    EXPECT_TRUE(GrabarInflacion) << "the flags stay";
    EXPECT_EQ(ConsEdit, 2);
    // Counts from here on, so that the statements of the broken attempt are not added to those of
    // the second. The second sends the whole block again, 20 and 60 rows, and does not resume at
    // the row that failed.
    const auto antes = peer.sequence().size();
    graba("Se han actualizado los parámetros de Diciembre de 2026", ui::MsgDlgType::Information);
    const auto todo = peer.sequence();
    const std::vector<std::string> grabacion(todo.begin() + antes, todo.end());
    EXPECT_EQ(std::count(grabacion.begin(), grabacion.end(), "Q_InsInflacion"), 20);
    EXPECT_EQ(std::count(grabacion.begin(), grabacion.end(), "Q_InsEscudo"), 60);
    EXPECT_EQ(std::count(grabacion.begin(), grabacion.end(), "Q_InsIdGrupos"), 1);
    EXPECT_EQ(std::count(grabacion.begin(), grabacion.end(), "Q_Update_Acepta"), 1);
}

// The values come from the previous month but the layout must follow the month being created.
// October to November 2018 keeps the old fields, while November to December hides them and shows
// tab 5, although the data read belongs to a month of the old layout.
TEST_F(GrabarParametros, InsertarMesTomaElDisenoDelMesNuevo)
{
    struct Caso {
        int mesAnterior;
        std::string mesNuevo;
        bool antiguo;
    };
    for (const Caso& caso : {Caso{10, "Noviembre", true}, Caso{11, "Diciembre", false}}) {
        SCOPED_TRACE(caso.mesNuevo);
        VersionSimulada version = VersionSimulada::Completa();
        version.filas["Q_Max_MesParam"] = {{std::to_string(caso.mesAnterior), "2018", "2"}};
        version.filas["Q_MesIPC"] = {{std::to_string(caso.mesAnterior + 1), caso.mesNuevo}};
        peer.setScript([version](const RecordedCall& call) { return version.responde(call); });
        TF_SETUP_Param_RRVV f;
        f.show();
        InsertaMes(host, f, caso.mesNuevo + " 2018");
        EXPECT_EQ(Mes_Grabar, caso.mesAnterior + 1);
        EXPECT_EQ(!f.SG_CPK->isHidden(), caso.antiguo);
        EXPECT_EQ(!f.CE_TM_Soles->isHidden(), caso.antiguo);
        EXPECT_EQ(!f.CE_TasaAncla_SolNominales->isHidden(), caso.antiguo);
        EXPECT_EQ(!f.CB_CalculoTasaCosto->isHidden(), caso.antiguo);
        EXPECT_EQ(f.PageControl2->isTabVisible(5), !caso.antiguo);
    }
}

// Covers the change of year: the latest month is 12 of 2023, so the new one is 1 of 2024. The same
// steps then run with a load that fails, to compare what each outcome leaves enabled.
TEST_F(GrabarParametros, InsertarMesDeDiciembreAEneroYCargaFallida)
{
    struct Caso {
        std::string nombre;
        bool cargaFalla;
    };
    for (const Caso& caso : {Caso{"carga completa", false}, Caso{"carga fallida", true}}) {
        SCOPED_TRACE(caso.nombre);
        VersionSimulada version = VersionSimulada::Completa();
        version.filas["Q_Max_MesParam"] = {{"12", "2023", "5"}};
        version.filas["Q_MesIPC"] = {{"1", "Enero"}};
        version.filas["Q_SelParam"][0][25] = "0";
        // The CPK query fails after the user has said yes and seen the first notice, so the
        // failure arrives in the middle of the load and not before it.
        if (caso.cargaFalla) version.fallan = {"Q_SelCPK"};
        peer.setScript([version](const RecordedCall& call) { return version.responde(call); });
        TF_SETUP_Param_RRVV f;
        f.show();
        host.expectMessage("Generará los paramétros del mes Enero 2024. ¿Desea continuar?",
                           ui::MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        host.expectMessage("Se mostrarán los datos del mes anterior.");
        if (caso.cargaFalla) {
            host.expectBox("Problemas para recuperar la informacion");
            host.expectMessage("Problemas en la recuperacion de la Informacion. Avise al Administrador");
        } else {
            host.expectMessage("Modifique y luego Grabe los Parametros.");
        }
        f.BB_ManualClick();
        host.verifyAllShown();
        // January 2024 is expected in both cases, as no month was on the screen before. Where one
        // was, UnaCargaFallidaDeInsertarMesDevuelveLaPantallaComoEstaba expects its period to come
        // back.
        EXPECT_EQ(Mes_Grabar, 1);
        EXPECT_EQ(Anno_Grabar, 2024);
        if (caso.cargaFalla) {
            // After a failed load nothing may be marked for saving, or "Grabar" could store a
            // mixture of read and unread blocks as the new month.
            EXPECT_FALSE(GrabarRI || GrabarCPK || GrabarAFP || GrabarParam || GrabarInflacion || GrabarNoCotiza);
            EXPECT_FALSE(f.BB_Grabar->isEnabled());
            EXPECT_TRUE(f.BB_Manual->isEnabled());
            EXPECT_FALSE(f.RXDBLK_Anno->isHidden());
        } else {
            EXPECT_TRUE(GrabarRI && GrabarCPK && GrabarAFP && GrabarParam && GrabarInflacion && GrabarNoCotiza);
            EXPECT_EQ(f.TR_EERR->ItemIndex, 1);
            EXPECT_EQ(ConsEdit, 2);
            EXPECT_FALSE(f.BB_Manual->isEnabled());
            EXPECT_FALSE(f.BB_Descargar->isEnabled());
            EXPECT_TRUE(f.BB_Actualizar->isEnabled());
            EXPECT_TRUE(f.PageControl2->isTabVisible(5)) << "January 2024 uses the new layout";
        }
        // Each Q_MesIPC call overwrites the result, so the last one decides. It must ask for month
        // 1 and carry no other parameter; month 13 would be the mistake of adding one to December.
        bool pidioEnero = false;
        for (const RecordedCall& call : peer.calls())
            if (Sentencia(call) == "Q_MesIPC")
                pidioEnero = Parametros(call) == std::vector<std::pair<std::string, std::string>>{{"Mes", "1"}};
        EXPECT_TRUE(pidioEnero);
    }
}

// What a user sees of the screen: mode, layout, a few values, selectors,
// commands and the period a save would write.
std::vector<std::string> Foto(const TF_SETUP_Param_RRVV& f)
{
    // The state is put into labelled strings so that one comparison covers it all and a failure
    // shows which part differs.
    auto si = [](bool valor) { return std::string(valor ? "sí" : "no"); };
    std::vector<std::string> foto = {
        "modo " + f.TE_ModalidadTrabajo->Text.get() + " " + std::to_string(ConsEdit),
        "graba " + std::to_string(Mes_Grabar) + "/" + std::to_string(Anno_Grabar) + " " + NombreMes,
        "CPK visible " + si(!f.SG_CPK->isHidden()),
        "Tasas Prom " + si(f.PageControl2->isTabVisible(5)),
        "SG_RI " + f.SG_RI->Cells[2][1].str() + " " + f.SG_RI->Cells[4][60].str(),
        "impuesto " + f.CE_Impuesto->Text.get(),
        "no cotiza " + f.SG_NoCotiza->Cells[0][0].str(),
        "AFP " + f.SG_Rentabilidad_AFP->Cells[2][0].str() + " " + f.SG_Rentabilidad_AFP->Cells[2][1].str(),
        "selectores " + si(!f.RXDBLK_Anno->isHidden()) + " " + std::to_string(f.RXDBLK_Version->ItemIndex),
        "solo lectura " + si(f.CE_TD_Soles->ReadOnly.get()),
    };
    // Takes the commands from the form itself, so a button added to Comandos() is compared without
    // a change here.
    for (const QWidget* w : f.Comandos()) foto.push_back(w->objectName().toStdString() + " " + si(w->isEnabled()));
    return foto;
}

TEST_F(GrabarParametros, UnaCargaFallidaDeInsertarMesDevuelveLaPantallaComoEstaba)
{
    struct Caso {
        std::string nombre;
        bool editando;
        bool releerFalla;  // the month shown cannot be read again either
    };
    for (const Caso& caso : {Caso{"consultando", false, false}, Caso{"editando", true, false},
                             Caso{"aunque ya no se pudiera releer", true, true}}) {
        SCOPED_TRACE(caso.nombre);
        VersionSimulada version = VersionSimulada::Completa();
        version.filas["Q_Max_MesParam"] = {{"12", "2026", "5"}};
        version.filas["Q_MesIPC"] = {{"1", "Enero"}};
        bool releerFalla = false;
        // The read fails for the number 5, which Q_Max_MesParam gives with December 2026, while
        // the month chosen first can still be loaded. The switch is captured by reference because
        // the test turns it on later, once that first load is over.
        peer.setScript([version, &releerFalla](const RecordedCall& call) {
            if (Sentencia(call) == "Q_SelRentab_New" && (Parametros(call).at(0).second == "5" || releerFalla))
                return PeerAnswer::error("SQL la base de datos rechazó la sentencia");
            return version.responde(call);
        });
        TF_SETUP_Param_RRVV f;
        f.show();
        // November 2018 shows the old layout; January 2027 would show the new one.
        EligePeriodo(f, 2018, 11, 1);
        caso.editando ? f.BB_EditarClick() : f.BB_ConsultarClick();
        host.verifyAllShown();
        // Taken after the month is on the screen and before the insertion, along with the period
        // to save. These are the values the failed load has to give back.
        const std::vector<std::string> antes = Foto(f);
        const int mes = Mes_Grabar, anno = Anno_Grabar;

        // Turned on only now: had it been on from the start, the first load would have failed too
        // and there would be no screen to restore.
        releerFalla = caso.releerFalla;
        host.expectMessage("Generará los paramétros del mes Enero 2027. ¿Desea continuar?",
                           ui::MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        host.expectMessage("Se mostrarán los datos del mes anterior.");
        host.expectBox("Error");
        host.expectMessage("Problemas en la recuperacion de la Informacion. Avise al Administrador");
        const auto llamadas = peer.sequence().size();
        f.BB_ManualClick();
        host.verifyAllShown();

        // No dialog may appear while the wait cursor is on, and each switch to it must be undone.
        // A load that breaks off halfway is where a missing restore would show.
        EXPECT_TRUE(host.shownUnderHourglass().empty());
        EXPECT_TRUE(host.hourglassBalanced());
        EXPECT_FALSE(GrabarRI || GrabarCPK || GrabarAFP || GrabarParam || GrabarInflacion || GrabarNoCotiza);
        EXPECT_EQ(Mes_Grabar, mes);
        EXPECT_EQ(Anno_Grabar, anno);
        // The screen is given back as it was, without reading the month shown again.
        EXPECT_EQ(Foto(f), antes);
        const auto todo = peer.sequence();
        // One read is the one that failed. A second would mean that the old month was fetched
        // again, which could fail as well; the third case makes sure that it would.
        EXPECT_EQ(std::count(todo.begin() + llamadas, todo.end(), "Q_SelRentab_New"), 1);
    }
}

// The same screen against a test server with seeded tables, so the checks here look at what ended
// up stored and not at the statements sent. The seed holds group 1 for each block, and a new group
// is therefore number 2.
class GrabarEnServidor : public ::testing::Test {
protected:
    // First cell of the first row. A query without rows makes at() throw, which fails the test
    // where an unchecked index would read past the end.
    std::string uno(const std::string& sql) const { return server.query(sql).at(0).at(0); }

    // The server is declared before the session that refers to it and so is still there when the
    // session is destroyed.
    zoztest::TestServer server;
    SesionPrueba sesion{server};
    ui::ScriptedHost host;
};

TEST_F(GrabarEnServidor, InsertarMesYGrabarEscribenLaVersionUnoDelMesSiguiente)
{
    // The month is read from the tables, so the test holds for whatever period the seed contains.
    const int mes = std::stoi(uno("SELECT PERIODO_MES FROM grupos_validos WHERE ID_GRUPOS_VALIDOS = 1"));
    const int anno = std::stoi(uno("SELECT PERIODO_ANNO FROM grupos_validos WHERE ID_GRUPOS_VALIDOS = 1"));
    // Month 12 gives 12 % 12 + 1 = 1 and month 11 gives 11 % 12 + 1 = 12. The year goes up just in
    // the first case.
    const int mesNuevo = mes % 12 + 1;
    const int annoNuevo = mes == 12 ? anno + 1 : anno;
    const std::string nombre = uno("SELECT NOMBRE FROM meses WHERE MES = " + std::to_string(mesNuevo));

    TF_SETUP_Param_RRVV f;
    f.show();
    f.FormShow();
    InsertaMes(host, f, nombre + " " + std::to_string(annoNuevo));
    EXPECT_EQ(ConsEdit, 2);
    EXPECT_TRUE(f.BB_Grabar->isEnabled());
    EXPECT_FALSE(f.BB_Manual->isEnabled());
    EXPECT_TRUE(f.RXDBLK_Anno->isHidden());
    EXPECT_EQ(f.LB10->text().toStdString(), "Creando Mes de : " + nombre + " " + std::to_string(annoNuevo));

    f.CE_Impuesto->Text = "30";
    host.expectMessage("Se grabaran los parametros del mes de " + nombre + " de " + std::to_string(annoNuevo) +
                           ". ¿Desea continuar?",
                       ui::MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    host.expectMessage("Se han actualizado los parámetros de " + nombre + " de " + std::to_string(annoNuevo));
    f.BB_GrabarClick();
    host.verifyAllShown();

    const std::string nueva = "FROM grupos_validos WHERE PERIODO_MES = " + std::to_string(mesNuevo) +
                              " AND PERIODO_ANNO = " + std::to_string(annoNuevo);
    // The row must point to group 2 in all six blocks, since inserting a month marks each of them
    // for saving. Its date is the first day of the new month at midnight, with the month padded to
    // two digits: March is written 03.
    EXPECT_EQ(server.query("SELECT VERSION, ID_VIGENTE, ID_GRUPO_RENT, ID_GRUPO_CPK, ID_GRUPO_INFLACION, "
                           "ID_GRUPO_PARAM, ID_GRUPO_AFP, ID_NOCOTIZA, FECHA_ACTUALIZ " + nueva),
              (Rows{{"1", "S", "2", "2", "2", "2", "2", "2",
                     std::to_string(annoNuevo) + "-" + (mesNuevo < 10 ? "0" : "") + std::to_string(mesNuevo) +
                         "-01 00:00:00"}}));
    EXPECT_EQ(uno("SELECT COUNT(*) FROM rentabilidades WHERE ID_GRUPO_RENT = 2"), "240");
    EXPECT_EQ(uno("SELECT COUNT(*) FROM tasas_descuento WHERE ID_GRUPO_DESC = 2"), "1332");
    EXPECT_EQ(uno("SELECT COUNT(*) FROM inflacion WHERE ID_GRUPO_INFLACION = 2"), "20");
    EXPECT_EQ(uno("SELECT COUNT(*) FROM escudo_tributario WHERE ID_GRUPO_INFLACION = 2"), "60");
    // All 30 rows exist and hold 0: the block is still written from December 2018 on, only without
    // its values.
    EXPECT_EQ(uno("SELECT COUNT(*) FROM cpk WHERE ID_GRUPO_CPK = 2 AND CPK = 0"), "30");
    EXPECT_EQ(uno("SELECT COUNT(*) FROM tasas_afp WHERE ID_GRUPO_AFP = 2"), "4");
    EXPECT_EQ(uno("SELECT COUNT(*) FROM rentab_afp WHERE ID_GRUPO_RENTAFP = 2"), "40");
    // Ordered by rowid, which is the order of insertion, so this also checks that the currencies
    // are saved in their fixed order.
    EXPECT_EQ(server.query("SELECT ID_MONEDA, IMPUESTO, TM FROM parametros WHERE ID_GRUPO_PARAM = 2 ORDER BY rowid"),
              (Rows{{"TMS/.", "30", "0"}, {"TMUS$", "30", "0"}, {"TMUS$Aj.", "30", "0"}, {"TMS/.Aj.", "30", "0"}}));
    EXPECT_EQ(uno("SELECT ID_MONEDA FROM no_cotiza WHERE ID_NOCOTIZA = 2"), "TMEUR");
    // The version the new month was copied from stays in force for its own period.
    EXPECT_EQ(uno("SELECT COUNT(*) FROM grupos_validos WHERE ID_GRUPOS_VALIDOS = 1 AND ID_VIGENTE = 'S'"), "1");

    // The saved month is shown in consult.
    EXPECT_EQ(ConsEdit, 1);
    EXPECT_EQ(f.TE_ModalidadTrabajo->Text.get(), "  Consultar");
    // The table holds 30 and the field shows 30.00, so this text comes from reading the saved
    // month and not from what was typed.
    EXPECT_EQ(f.CE_Impuesto->Text.get(), "30.00");
    EXPECT_EQ(f.SG_RI->Cells[2][1].str(), "3.2125");
    EXPECT_EQ(f.SG_NoCotiza->Cells[0][0].str(), "Euros");
    EXPECT_FALSE(f.BB_Grabar->isEnabled());
    EXPECT_TRUE(f.BB_Imprimir->isEnabled());
    EXPECT_EQ(f.RXDBLK_Mes->Text.get(), nombre);
}

TEST_F(GrabarEnServidor, LoQueElUsuarioNoTecleaSeGrabaComoSeLeyo)
{
    // The latest month is October 2018, so the new month keeps the old layout
    // with its CPK; its version lacks two CPK periods and three returns of an
    // AFP, and holds a health discount with three decimals.
    server.exec("UPDATE grupos_validos SET PERIODO_MES = 10, PERIODO_ANNO = 2018 WHERE ID_GRUPOS_VALIDOS = 1");
    // Leaves 8 of the 10 periods for each of the three currencies: 8 * 3 = 24 rows, the count
    // expected in the new group.
    server.exec("DELETE FROM cpk WHERE ID_GRUPO_CPK = 1 AND PERIODO > 8");
    server.exec("UPDATE parametros SET DESCUENTO_SALUD = '4.125' WHERE ID_GRUPO_PARAM = 1");
    const std::string afp = uno("SELECT MIN(ID_AFP) FROM rentab_afp WHERE ID_GRUPO_RENTAFP = 1");
    // Takes away 3 of this AFP's 10 returns, so 7 remain for it, and 37 of the 40 in total.
    server.exec("DELETE FROM rentab_afp WHERE ID_GRUPO_RENTAFP = 1 AND ID_AFP = '" + afp + "' AND PERIODO > 7");
    const std::string noviembre = uno("SELECT NOMBRE FROM meses WHERE MES = 11");
    const std::string cpkFaltante = "Problemas de datos en CPK. Avise al Administrador";
    const std::string ajustadoFaltante =
        "Problemas de datos en Rentabilidad de Inversiones Ajustadas. Avise al Administrador";

    TF_SETUP_Param_RRVV f;
    f.show();
    f.FormShow();
    host.expectMessage("Generará los paramétros del mes " + noviembre + " 2018. ¿Desea continuar?",
                       ui::MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    host.expectMessage("Se mostrarán los datos del mes anterior.");
    host.expectMessage(cpkFaltante);
    host.expectMessage(ajustadoFaltante);
    host.expectMessage("Modifique y luego Grabe los Parametros.");
    f.BB_ManualClick();
    host.verifyAllShown();
    ASSERT_FALSE(f.SG_CPK->isHidden()) << "November 2018 shows the CPK";

    host.expectMessage("Se grabaran los parametros del mes de " + noviembre + " de 2018. ¿Desea continuar?",
                       ui::MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    // The two warnings come a second time because the saved month is read and shown after the
    // commit, and it has the same gaps as the one it was copied from.
    host.expectMessage(cpkFaltante);
    host.expectMessage(ajustadoFaltante);
    host.expectMessage("Se han actualizado los parámetros de " + noviembre + " de 2018");
    f.BB_GrabarClick();
    host.verifyAllShown();
    EXPECT_TRUE(host.shownUnderHourglass().empty());

    ASSERT_EQ(uno("SELECT COUNT(*) FROM grupos_validos WHERE PERIODO_MES = 11 AND PERIODO_ANNO = 2018"), "1");
    EXPECT_EQ(uno("SELECT COUNT(*) FROM cpk WHERE ID_GRUPO_CPK = 2"), "24") << "no row for a period never read";
    // Counting the rows alone would accept wrong values. The join keeps a new row only if group 1
    // has the same currency, period and CPK, so 24 means that each of the new rows has its match.
    EXPECT_EQ(uno("SELECT COUNT(*) FROM cpk n JOIN cpk v ON v.ID_GRUPO_CPK = 1 AND v.ID_MONEDA = n.ID_MONEDA AND "
                  "v.PERIODO = n.PERIODO AND v.CPK = n.CPK WHERE n.ID_GRUPO_CPK = 2"),
              "24")
        << "each CPK as it was read";
    EXPECT_EQ(uno("SELECT COUNT(*) FROM rentab_afp WHERE ID_GRUPO_RENTAFP = 2 AND ID_AFP = '" + afp + "'"), "7");
    EXPECT_EQ(uno("SELECT COUNT(*) FROM rentab_afp WHERE ID_GRUPO_RENTAFP = 2"), "37");
    EXPECT_EQ(server.query("SELECT DISTINCT DESCUENTO_SALUD FROM parametros WHERE ID_GRUPO_PARAM = 2"),
              (Rows{{"4.125"}}));
    // -99999 must not reach the tables. A gap in what was read has to stay a missing row, not
    // become a number that later calculations would take as a rate.
    EXPECT_EQ(uno("SELECT (SELECT COUNT(*) FROM cpk WHERE CPK = -99999) + (SELECT COUNT(*) FROM rentab_afp WHERE "
                  "RENTABILIDAD = -99999) + (SELECT COUNT(*) FROM parametros WHERE DESCUENTO_SALUD = '-99999' OR "
                  "TASA_P_GAR = -99999)"),
              "0");
}

// Every REAL column of the seeded single values, less what the screen sends
// as a literal 0 and the age limit (whole years), gets decimals its edits do
// not show.
const char* const ValoresConDecimales =
    "UPDATE parametros SET GASTO_SEPELIO = round(GASTO_SEPELIO + 0.004321, 7), GC = round(GC + 0.0000004321, 10), "
    "A = round(A + 0.004321, 7), TD = CASE WHEN TD <> 0 THEN round(TD + 0.004321, 7) ELSE 0 END, "
    "PM = round(PM + 0.004321, 7), TA = round(TA + 0.004321, 7), GM = round(GM + 0.004321, 7), "
    "IMPUESTO = round(IMPUESTO + 0.004321, 7), "
    "PM_SBS = CASE WHEN PM_SBS <> 0 THEN round(PM_SBS + 0.004321, 7) ELSE 0 END, "
    "TASA_AJUSTE = CASE WHEN TASA_AJUSTE <> 0 THEN round(TASA_AJUSTE + 0.004321, 7) ELSE 0 END, "
    "CIC_MINIMO = round(CIC_MINIMO + 0.004321, 7), "
    "FACTOR_RP = 0.9876, DESCUENTO_SALUD = '4.125', "
    "TASA_JUB = CASE WHEN TASA_JUB <> 0 THEN round(TASA_JUB + 0.004321, 7) ELSE 0 END, "
    "TASA_INV = CASE WHEN TASA_INV <> 0 THEN round(TASA_INV + 0.004321, 7) ELSE 0 END, "
    "TASA_SOB = CASE WHEN TASA_SOB <> 0 THEN round(TASA_SOB + 0.004321, 7) ELSE 0 END, "
    "TASA_P_GAR = round(TASA_P_GAR + 0.004321, 7)";
// IMPUESTO is left out because one test changes it and checks it apart; the test of the new month
// adds it to the query itself. The group id is absent as well, since it differs between the two
// groups compared.
const char* const ColumnasParam =
    "ID_MONEDA, GASTO_SEPELIO, TM, FORM_CALC, GC, A, TD, PM, TA, GM, PM_SBS, TASA_AJUSTE, CIC_MINIMO, "
    "EdadLimiteHijos_1, CALCULORESERVAS, CALCULOTASACOSTO, FACTOR_RP, DESCUENTO_SALUD, FORMA_EERR, TASA_JUB, "
    "TASA_INV, TASA_SOB, TASA_P_GAR";

TEST_F(GrabarEnServidor, CambiarSoloElImpuestoGrabaLosDemasValoresComoEstanEnElServidor)
{
    server.exec(ValoresConDecimales);
    const std::string periodo = PeriodoDeHoy(server);
    TF_SETUP_Param_RRVV f;
    f.show();
    f.FormShow();
    f.BB_EditarClick();
    host.verifyAllShown();
    // Both assertions confirm that the fields show less than is stored: 0.9876 appears as 0.99,
    // and the 0.004321 added to the funeral cost does not appear at all. A save that took the text
    // of the fields would lose those decimals.
    ASSERT_EQ(f.CE_FactorRP->Text.get(), "0.99");
    ASSERT_EQ(f.CE_GastosSep->Text.get(), "4,950.00");
    f.CE_Impuesto->Text = "30";
    GrabarParam = true;
    f.BB_Grabar->setEnabled(true);
    GrabaConExito(host, f, periodo);

    ASSERT_EQ(uno("SELECT MAX(ID_GRUPO_PARAM) FROM parametros"), "2");
    EXPECT_EQ(server.query("SELECT DISTINCT FACTOR_RP FROM parametros WHERE ID_GRUPO_PARAM = 2"), (Rows{{"0.9876"}}));
    EXPECT_EQ(server.query("SELECT DISTINCT IMPUESTO FROM parametros WHERE ID_GRUPO_PARAM = 2"), (Rows{{"30"}}));
    // Sorted by currency, so the rows of both groups line up and can be compared as whole tables.
    auto valores = [&](int grupo) {
        return server.query(std::string("SELECT ") + ColumnasParam + " FROM parametros WHERE ID_GRUPO_PARAM = " +
                            std::to_string(grupo) + " ORDER BY ID_MONEDA");
    };
    EXPECT_EQ(valores(2), valores(1)) << "every value but the tax, as the server held it";
}

TEST_F(GrabarEnServidor, UnMesNuevoGrabaCadaCeldaComoEstaEnElServidorYSoloLasFilasQueTenia)
{
    // More decimals than any grid shows, in every block.
    server.exec("UPDATE rentabilidades SET RENTAB = round(RENTAB + 0.000043, 7), "
                "RENTAB_MIN = round(RENTAB_MIN + 0.000043, 7), RENTAB_MAX = round(RENTAB_MAX + 0.000043, 7)");
    server.exec("UPDATE tasas_descuento SET SOLESVAC = round(SOLESVAC + 0.000043, 7), DOL = round(DOL + 0.000043, 7), "
                "SOLESNOMINALES = round(SOLESNOMINALES + 0.000043, 7)");
    server.exec("UPDATE inflacion SET INFLACION = round(INFLACION + 0.0043, 7), "
                "FACTOR_G_ADMIN = round(FACTOR_G_ADMIN + 0.00043, 7)");
    server.exec("UPDATE escudo_tributario SET VECTOR = round(VECTOR + 0.0043, 7)");
    server.exec("UPDATE rentab_afp SET RENTABILIDAD = round(RENTABILIDAD + 0.0043, 7)");
    server.exec(ValoresConDecimales);
    // The first AFP has no returns, the second only its first four.
    const Rows afps = server.query("SELECT ID_AFP FROM tasas_afp WHERE ID_GRUPO_AFP = 1 ORDER BY ID_AFP");
    // Three different situations are needed: an AFP without returns, one with four, and at least
    // one left complete.
    ASSERT_GE(afps.size(), 3u);
    server.exec("DELETE FROM rentab_afp WHERE ID_GRUPO_RENTAFP = 1 AND ID_AFP = '" + afps[0][0] + "'");
    server.exec("DELETE FROM rentab_afp WHERE ID_GRUPO_RENTAFP = 1 AND ID_AFP = '" + afps[1][0] +
                "' AND PERIODO > 4");
    const int mes = std::stoi(uno("SELECT PERIODO_MES FROM grupos_validos WHERE ID_GRUPOS_VALIDOS = 1"));
    const int anno = std::stoi(uno("SELECT PERIODO_ANNO FROM grupos_validos WHERE ID_GRUPOS_VALIDOS = 1"));
    const int mesNuevo = mes % 12 + 1;
    const std::string annoNuevo = std::to_string(mes == 12 ? anno + 1 : anno);
    const std::string nombre = uno("SELECT NOMBRE FROM meses WHERE MES = " + std::to_string(mesNuevo));

    TF_SETUP_Param_RRVV f;
    f.show();
    f.FormShow();
    // Nothing is edited between the insertion and the save, so any difference between group 1 and
    // group 2 comes from the path through the screen.
    InsertaMes(host, f, nombre + " " + annoNuevo);
    GrabaConExito(host, f, nombre + " de " + annoNuevo);
    // The comparisons below read group 2 by number. This stops the test if the new month did not
    // get it, so that they do not run on the wrong rows.
    ASSERT_EQ(uno("SELECT ID_GRUPO_AFP FROM grupos_validos WHERE ID_VIGENTE = 'S' AND PERIODO_MES = " +
                  std::to_string(mesNuevo)),
              "2");

    struct Bloque {
        std::string nombre, consulta;  // %d: the group
    };
    // The queries select no group id and have a fixed order, so the same query for groups 1 and 2
    // must give equal tables. CPK is not among them, because a month from December 2018 on stores
    // it as 0.
    const std::vector<Bloque> bloques = {
        {"rentabilidades", "SELECT ANNO, ID_MONEDA, RENTAB, RENTAB_MIN, RENTAB_MAX FROM rentabilidades "
                           "WHERE ID_GRUPO_RENT = %d ORDER BY ANNO, ID_MONEDA"},
        {"curva", "SELECT ANNO, SOLESVAC, DOL, SOLESNOMINALES FROM tasas_descuento WHERE ID_GRUPO_DESC = %d "
                  "ORDER BY ANNO"},
        {"inflacion", "SELECT PERIODO, INFLACION, FACTOR_G_ADMIN FROM inflacion WHERE ID_GRUPO_INFLACION = %d "
                      "ORDER BY PERIODO"},
        {"escudo", "SELECT PERIODO, VECTOR FROM escudo_tributario WHERE ID_GRUPO_INFLACION = %d ORDER BY PERIODO"},
        {"tasas AFP", "SELECT ID_AFP, TASA FROM tasas_afp WHERE ID_GRUPO_AFP = %d ORDER BY ID_AFP"},
        {"rentabilidades AFP", "SELECT ID_AFP, PERIODO, RENTABILIDAD FROM rentab_afp WHERE ID_GRUPO_RENTAFP = %d "
                               "ORDER BY ID_AFP, PERIODO"},
        {"parametros", std::string("SELECT IMPUESTO, ") + ColumnasParam +
                           " FROM parametros WHERE ID_GRUPO_PARAM = %d ORDER BY ID_MONEDA"},
    };
    auto filas = [&](const std::string& consulta, int grupo) {
        std::string sql = consulta;
        // Replaces the first "%d" and no other, so each query may contain it once.
        sql.replace(sql.find("%d"), 2, std::to_string(grupo));
        return server.query(sql);
    };
    for (const Bloque& b : bloques) {
        SCOPED_TRACE(b.nombre);
        const Rows leidas = filas(b.consulta, 1);
        // Without this, a block that is empty in both groups would count as equal.
        ASSERT_FALSE(leidas.empty());
        EXPECT_EQ(filas(b.consulta, 2), leidas);
    }
    // The AFP without returns gets no rows and the second keeps its four: the empty cells of the
    // grid are not filled up to ten when saving.
    EXPECT_EQ(uno("SELECT COUNT(*) FROM rentab_afp WHERE ID_GRUPO_RENTAFP = 2 AND ID_AFP = '" + afps[0][0] + "'"), "0");
    EXPECT_EQ(uno("SELECT COUNT(*) FROM rentab_afp WHERE ID_GRUPO_RENTAFP = 2 AND ID_AFP = '" + afps[1][0] + "'"), "4");
}

TEST_F(GrabarEnServidor, UnNoAlInsertarMesNoCambiaElPeriodoAGrabar)
{
    TF_SETUP_Param_RRVV f;
    f.show();
    f.FormShow();
    f.BB_EditarClick();
    // Read after entering edit mode, which is what sets the period to save. The "No" must leave it
    // alone, or a later save would write the month on the screen under the next month's period.
    const int anno = Anno_Grabar, mes = Mes_Grabar;
    host.verifyAllShown();
    const int mesNuevo = mes % 12 + 1;
    const std::string nombre = uno("SELECT NOMBRE FROM meses WHERE MES = " + std::to_string(mesNuevo));
    host.expectMessage("Generará los paramétros del mes " + nombre + " " +
                           std::to_string(mes == 12 ? anno + 1 : anno) + ". ¿Desea continuar?",
                       ui::MsgDlgType::Confirmation)
        .answer(ui::mrNo);
    f.BB_ManualClick();
    host.verifyAllShown();
    EXPECT_EQ(Anno_Grabar, anno);
    EXPECT_EQ(Mes_Grabar, mes);
    EXPECT_EQ(ConsEdit, 2);
    EXPECT_TRUE(f.BB_Manual->isEnabled());
    EXPECT_FALSE(f.RXDBLK_Anno->isHidden());
}

// A version stored by an earlier program may hold values its fields do not
// take. They show as stored, and a save that changes only the tax names
// every field that must change, in one refusal, before anything is sent; a
// value the user cannot edit that the server's rules refuse is named by its
// field after the server's refusal.
TEST_F(GrabarEnServidor, UnValorGuardadoQueSuCampoNoTomaSeMuestraComoEstaYSeNombraAlGrabar)
{
    const std::string periodo = PeriodoDeHoy(server);
    const std::string confirma = "Se grabaran los parametros del mes de " + periodo + ". ¿Desea continuar?";
    struct Caso {
        std::string nombre;
        std::string guardado;  // what an earlier program stored
        std::vector<std::pair<std::string, std::string>> mostrados;  // control, text shown
        std::string mensaje;
    };
    const std::vector<Caso> casos = {
        {"a children's age limit of 18.5",
         "EdadLimiteHijos_1 = 18.5",
         {{"CE_LimiteHijo_1", "18.5"}},
         NoEsValido + "\rCampo: Limite Edad Hijos (años) debe ser un numero entero."},
        {"an age limit of 18.5 and a negative minimum CIC",
         "EdadLimiteHijos_1 = 18.5, CIC_MINIMO = -3",
         {{"CE_LimiteHijo_1", "18.5"}, {"CE_CICMinimo", "-3"}},
         NoEsValido + "\rCampo: Limite Edad Hijos (años) debe ser un numero entero.\rCampo: CIC Minimo para Cotizar "
                      "(S/.) no puede ser negativo."},
        {"a health discount of 150, which no one types",
         "DESCUENTO_SALUD = '150'",
         {{"TE_DescuentoSalud", "150"}},
         // The field is hidden: the refusal says where its value comes from.
         "No se pudo actualizar la informacion.\rCampo: Porcent. Retiro Salud (no se muestra en esta pantalla: es el "
         "valor del mes leído o del libro cargado) está fuera del rango permitido (0 a 100)."},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // The server is shared by the cases, so the three columns are first given values their
        // fields take. Otherwise the 18.5 of one case would still be there in the next and add a
        // line to its message.
        server.exec("UPDATE parametros SET EdadLimiteHijos_1 = 18, CIC_MINIMO = 100, DESCUENTO_SALUD = '4' "
                    "WHERE ID_GRUPO_PARAM = 1");
        server.exec("UPDATE parametros SET " + caso.guardado + " WHERE ID_GRUPO_PARAM = 1");
        TF_SETUP_Param_RRVV f;
        f.show();
        f.FormShow();
        f.BB_EditarClick();
        host.verifyAllShown();
        // The control is found by its object name, which must match the member's name for the
        // lookup to work.
        for (const auto& [control, texto] : caso.mostrados)
            EXPECT_EQ(f.findChild<ui::TEdit*>(QString::fromStdString(control))->Text.get(), texto) << control;

        // The tax is typed with key events instead of being assigned, as a user would do it.
        // Selecting the text first makes the typed 30 replace the old value rather than be added
        // to it.
        f.CE_Impuesto->setFocus();
        f.CE_Impuesto->selectAll();
        QTest::keyClicks(f.CE_Impuesto, "30");
        GrabarParam = true;
        f.BB_Grabar->setEnabled(true);
        // The confirmation comes before the refusal: the values are checked after the user agrees
        // to save.
        host.expectMessage(confirma, ui::MsgDlgType::Confirmation).answer(ui::mrYes);
        host.expectMessage(caso.mensaje);
        f.BB_GrabarClick();
        host.verifyAllShown();
        // Holds also for the case the server refuses, where the save had already begun: the
        // highest group is still 1, so nothing of it was kept.
        EXPECT_EQ(uno("SELECT MAX(ID_GRUPO_PARAM) FROM parametros"), "1") << "nothing stored";
        EXPECT_EQ(uno("SELECT COUNT(*) FROM grupos_validos WHERE ID_VIGENTE = 'S' AND ID_GRUPO_PARAM <> 1"), "0");
        EXPECT_EQ(f.CE_Impuesto->Text.get(), "30") << "what was typed stays";
    }
}

// Once the field shows what is stored, the user corrects it and the save goes through.
TEST_F(GrabarEnServidor, UnLimiteDeHijosCorregidoSeGraba)
{
    server.exec("UPDATE parametros SET EdadLimiteHijos_1 = 18.5 WHERE ID_GRUPO_PARAM = 1");
    const std::string periodo = PeriodoDeHoy(server);
    TF_SETUP_Param_RRVV f;
    f.show();
    f.FormShow();
    f.BB_EditarClick();
    host.verifyAllShown();
    // Makes sure that the field starts with the value that is refused, so the 18 stored in the end
    // is known to come from the correction.
    ASSERT_EQ(f.CE_LimiteHijo_1->Text.get(), "18.5");
    f.CE_LimiteHijo_1->setFocus();
    f.CE_LimiteHijo_1->selectAll();
    QTest::keyClicks(f.CE_LimiteHijo_1, "18");
    f.CE_Impuesto->setFocus();
    f.CE_Impuesto->selectAll();
    QTest::keyClicks(f.CE_Impuesto, "30");
    GrabarParam = true;
    f.BB_Grabar->setEnabled(true);
    GrabaConExito(host, f, periodo);
    // DISTINCT over the new group gives a single row, so both changes reached the rows of all the
    // currencies. The limit is stored as 18, without decimals.
    EXPECT_EQ(server.query("SELECT DISTINCT EdadLimiteHijos_1, IMPUESTO FROM parametros WHERE ID_GRUPO_PARAM = 2"),
              (Rows{{"18", "30"}}));
}

}  // namespace
