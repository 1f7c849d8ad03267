// The statements of both profile loads against a recording peer: the life
// load's two transactions in order, and a refused commit in each load.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "COT_GENERALES.h"
#include "PerfilesSupport.h"
#include "SETUP_Perfiles.h"
#include "SETUP_Perfiles_Carga.h"
#include "SETUP_Perfiles_Carga_Priv.h"
#include "SETUP_Perfiles_Priv.h"
#include "excel/Excel.h"
#include "ui/testing/ScriptedHost.h"

namespace {

using Texts = std::vector<std::string>;
using ui::MsgDlgType;
using namespace perfiles_prueba;

// Runs a load form against a recording peer instead of a server: guion supplies the answers, the
// peer keeps the statements in the order sent, and host plays the user in the dialogs. The tests
// then compare recorded names and parameters, so they pin down the order of the statements and not
// only the result.
class CargaPerfiles_Guion : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The lambda looks at guion on each call, so a test can change guion.rechaza or clear
        // guion.veces after SetUp and the peer follows.
        peer.setScript([this](const RecordedCall& call) { return guion.responde(call); });
        UsuarioConectado = 9;
        using namespace SETUP_Perfiles;
        // One group, one currency and one benefit make 1 x 1 x 1 x 2 rent types x 2 brackets = 4
        // expected rows, the number set in TotalFilas_Perfiles and written by libro.
        Agrupacion_Perfiles = {{"G1", ""}};
        Agrupacion_Monedas = {{"NS", ""}};
        Agrupacion_Prestaciones = {{"P1", ""}};
        // The private lookup answers C1 for a profile and for a currency alike.
        SETUP_Perfiles_Priv::Agrupacion_Perfiles = {{"C1", ""}};
        // The code has blanks around it here while the lookup answers a bare C1. The private load
        // must match the two all the same, or no row would reach its insert.
        SETUP_Perfiles_Priv::Agrupacion_Monedas = {{" C1 ", ""}};
        TotalTramos = 2;
        TotalFilas_Perfiles = 4;
        // Answers are keyed by statement name. Q_COT_VERIF_TIRTVCOM answers 0 each time, so
        // workbook rows 3 and 5, which carry the same names and limit, both load.
        guion.consultas = {{"Q_Busca_Codigo", {{"C1"}}},
                           {"Q_RecuperaTramo", {{"1"}}},
                           {"Q_COT_VERIF_TIRTVCOM", {{"0"}}},
                           {"Q_Recup_Codigo_Priv", {{"C1"}}},
                           {"Q_Recup_IDTemporal_Priv", {{"TP"}}},
                           {"Q_SelTramosN_Priv", {{"1", "1", "100000"}}},
                           {"Q_RecuperaTramo_Priv", {{"1"}}},
                           {"Q_Max_TIRTVCOM_Priv", {{"7"}}}};
    }
    // UsuarioConectado is a global that outlives the fixture. The lists and totals are not reset,
    // as SetUp assigns them again before each test.
    void TearDown() override { UsuarioConectado = 0; }

    QTemporaryDir carpeta;  // the workbooks go away with the test

    // A workbook of four data rows in the layout of `primera` (column of the
    // names) with the limit column 7 "100000" and ">>"/"Infinito" alternately.
    std::string libro(int primera, const std::string& abierto)
    {
        const auto archivo = std::filesystem::path(carpeta.path().toStdString()) /
                             ("carga_guion_" + std::to_string(primera) + ".xlsx");
        // The name depends only on `primera`, so a test that loads in a loop gets the same path
        // each round; the earlier workbook is removed first. Removing a file that does not exist
        // is no error.
        std::filesystem::remove(archivo);
        excel::Application Excel;
        excel::Workbook& book = Excel.addWorkbook();
        for (int r = 3; r <= 6; ++r) {
            for (int c = primera; c <= 5; ++c) book.activeSheet().setText(r, c, "NOMBRE");
            // Column 4 is the calculation type in the private layout and must hold a word the load
            // knows. In the life layout it is one more name, and the scripted lookup accepts any.
            book.activeSheet().setText(r, 4, primera == 2 ? "SIMULACION" : "NOMBRE");
            // Rows 3 and 5 get the limit 100000, rows 4 and 6 the mark of the open bracket.
            book.activeSheet().setText(r, 7, r % 2 ? "100000" : abierto);
            for (int c = 9; c <= 11; ++c) book.activeSheet().setText(r, c, "1.5");
        }
        book.saveAs(archivo);
        return archivo.string();
    }

    template <class C>
    void carga(const std::string& archivo, const std::string& mensaje, int filas = -1,
               const std::function<void(C&)>& revisa = {})
    {
        C form;
        form.FormShow();
        // The dialogs come up inside the click further down, so the answers have to be queued
        // before it, in the order in which the load asks.
        host.expectMessage("Cargará nuevos perfiles al sistema utilizando el archivo " + archivo +
                               "\rLa estructura del archivo debe ser las misma del archivo excel de descarga."
                               "\r¿Desea continuar?",
                           MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        // Only the private load asks about the row count; the default -1 leaves that question out
        // for the life load.
        if (filas >= 0)
            host.expectMessage("Total Filas de excel a carga :" + std::to_string(filas) + "     ¿Desea continuar?",
                               MsgDlgType::Confirmation)
                .answer(ui::mrYes);
        host.expectMessage(mensaje);
        form.BB_AbrirArchivoClick();
        host.verifyAllShown();
        EXPECT_TRUE(form.SB_Salir->isEnabled());
        // The load button stays off after a success and after a refusal alike: a form that has run
        // its load can only be closed.
        EXPECT_FALSE(form.BB_AbrirArchivo->isEnabled());
        EXPECT_TRUE(host.hourglassBalanced());
        // The load must have taken the wait cursor back before it shows a message, on its failure
        // paths too.
        for (const ui::ScriptedHost::Shown& visto : host.shown())
            EXPECT_EQ(visto.hourglass, 0) << "under the hourglass: " << visto.text;
        // The form dies when this method returns, so a test that wants to read its labels has to
        // do it in `revisa`.
        if (revisa) revisa(form);
    }

    RecordingPeer peer;
    Guion guion;
    // Built on peer, so it must be declared after it: members are built in this order and
    // destroyed in reverse.
    ClientePeer cliente{peer};
    ui::ScriptedHost host;
};

TEST_F(CargaPerfiles_Guion, VidaDosTransaccionesEnOrden)
{
    SETUP_Perfiles::Nombre_Archivo = libro(1, ">>");
    carga<TF_SETUP_Perfiles_Carga>(SETUP_Perfiles::Nombre_Archivo,
                                   "Actualizacion de Perfiles se ha realizado con exito.");
    const std::vector<Peticion> enviadas = Peticiones(peer);
    const Texts fila = {"Q_Busca_Codigo",       "Q_Busca_Codigo",         "Q_Busca_Codigo", "Q_Busca_Codigo",
                        "Q_RecuperaTramo",      "Q_COT_VERIF_TIRTVCOM",   "Q_Update_verifTIRTVCOM",
                        "Q_InsTirTvCom"};
    // The first transaction refills the verification rows, one for each expected key, and commits
    // on its own. The second writes the profile rows.
    Texts esperadas = {"Q_Update_inicia", "Q_Delete_COTTIRTVCOMVERIF", "Q_Ins_VerifPerfil", "Q_Ins_VerifPerfil",
                       "Q_Ins_VerifPerfil", "Q_Ins_VerifPerfil", "Q_Update_Acepta",
                       "Q_Update_inicia", "Q_NoVig_TIRTVCOM", "Q_FechaSystem"};
    // Ten statements come before the first workbook row and each row sends eight, so row n (from
    // 0) starts at index 10 + 8n: 10, 18, 26 and 34. The indexes below follow from this.
    for (int i = 0; i < 4; ++i) esperadas.insert(esperadas.end(), fila.begin(), fila.end());
    esperadas.push_back("Q_Update_Acepta");
    EXPECT_EQ(Nombres(enviadas), esperadas);

    // The second of the four verification inserts: the bracket has moved to 2 while the rent type
    // is still TR1, so brackets run fastest. The count starts at 0.
    const Peticion& verif = enviadas[3];
    EXPECT_EQ(verif.pares, (std::vector<std::pair<std::string, std::string>>{{"ID_PERFIL", "G1"},
                                                                              {"ID_MONEDA", "NS"},
                                                                              {"ID_PREST", "P1"},
                                                                              {"ID_TIPO_RENTA", "TR1"},
                                                                              {"TRAMO", "2"},
                                                                              {"CANTIDAD", "0"}}));
    const Peticion& conteo = enviadas[15];
    EXPECT_EQ(conteo.pares, (std::vector<std::pair<std::string, std::string>>{{"ID_PERFIL", "C1"},
                                                                               {"ID_MONEDA", "C1"},
                                                                               {"ID_PREST", "C1"},
                                                                               {"TRAMO", "1"},
                                                                               {"ID_TIPO_RENTA", "C1"},
                                                                               {"ID_LOCALIDAD", "0"}}));
    // The scripted count was 0, and the load stores it plus one.
    EXPECT_EQ(enviadas[16].valor("CANTIDAD"), "1");
    EXPECT_EQ(enviadas[14].valor("LIMITE"), "100000");
    // Index 22 is 10 + 8 + 4, the bracket lookup of the second row, whose ">>" is sent as -1.
    EXPECT_EQ(enviadas[22].valor("LIMITE"), "-1");
    EXPECT_EQ(enviadas[17].valor("FECHA"), "17/12/2026 10:00:00");
    EXPECT_EQ(enviadas[17].valor("TIR_MIN"), "1.5");
    // The scripted Q_RecuperaTramo answers 1 for this row as well, so the 2 is not that answer; it
    // equals TotalTramos.
    EXPECT_EQ(enviadas[25].valor("TRAMO"), "2") << "the open bracket is the last one";
}

TEST_F(CargaPerfiles_Guion, UnCommitRechazadoDeCualquierEtapaDeshace)
{
    for (int etapa : {1, 2}) {
        SCOPED_TRACE(etapa);
        // The peer goes on recording through the whole test, so each round notes where it starts
        // and looks only at its own tail.
        const std::size_t desde = Peticiones(peer).size();
        // `vez` counts the sends of one name. Without this reset the first commit of round two
        // would already be number 2 and be refused one stage early.
        guion.veces.clear();
        guion.rechaza = [etapa](const std::string& nombre, int vez) {
            return nombre == "Q_Update_Acepta" && vez == etapa ? std::string("SQL commit rechazado") : std::string();
        };
        SETUP_Perfiles::Nombre_Archivo = libro(1, ">>");
        carga<TF_SETUP_Perfiles_Carga>(SETUP_Perfiles::Nombre_Archivo, "No se pudo actualizar la informacion.");
        const Texts todas = Nombres(Peticiones(peer));
        const Texts nombres(todas.begin() + desde, todas.end());
        EXPECT_EQ(nombres.back(), "Rollback_Transaction");
        // With the first commit refused, the second transaction is never begun (1); with the
        // second refused, both were begun (2).
        EXPECT_EQ(std::count(nombres.begin(), nombres.end(), "Q_Update_inicia"), etapa);
    }

    const std::size_t desde = Peticiones(peer).size();
    guion.veces.clear();
    guion.rechaza = [](const std::string& nombre, int) {
        return nombre == "Q_Update_Acepta" ? std::string("SQL commit rechazado") : std::string();
    };
    SETUP_Perfiles_Priv::Nombre_Archivo = libro(2, "Infinito");
    carga<TF_SETUP_Perfiles_Carga_Priv>(SETUP_Perfiles_Priv::Nombre_Archivo,
                                        "No se pudo actualizar la informacion. Intente nuevamente", 4);
    const Texts todas = Nombres(Peticiones(peer));
    const Texts nombres(todas.begin() + desde, todas.end());
    // The four rows were sent before the commit was tried, so the rollback has the whole set to
    // undo.
    EXPECT_EQ(std::count(nombres.begin(), nombres.end(), "Q_InsTirTvCom_Priv"), 4);
    EXPECT_EQ(nombres.back(), "Rollback_Transaction");
}

TEST_F(CargaPerfiles_Guion, UnPasoRechazadoDejaLaLineaDeLaEtapaUnoYUnCommitRechazadoLaBorra)
{
    struct Caso {
        std::string rechazada;
        int vez;
        std::string etapa1;
    };
    // When a statement inside the second transaction is refused, Label6 keeps the line of the
    // stage that did commit. When the second commit itself is refused, the line is cleared.
    for (const Caso& c : std::vector<Caso>{{"Q_InsTirTvCom", 2, "(1) Inicialización del Sistema : Terminado."},
                                           {"Q_Update_verifTIRTVCOM", 1, "(1) Inicialización del Sistema : Terminado."},
                                           {"Q_Update_Acepta", 2, ""}}) {
        SCOPED_TRACE(c.rechazada);
        guion.veces.clear();
        // `c` is captured by value because guion.rechaza stays in the fixture after the loop's
        // vector is gone.
        guion.rechaza = [c](const std::string& nombre, int vez) {
            return nombre == c.rechazada && vez == c.vez ? std::string("SQL rechazado") : std::string();
        };
        const std::size_t desde = Peticiones(peer).size();
        SETUP_Perfiles::Nombre_Archivo = libro(1, ">>");
        carga<TF_SETUP_Perfiles_Carga>(SETUP_Perfiles::Nombre_Archivo, "No se pudo actualizar la informacion.", -1,
                                       [&](TF_SETUP_Perfiles_Carga& form) {
                                           EXPECT_EQ(form.Label6->text().toStdString(), c.etapa1);
                                       });
        const Texts todas = Nombres(Peticiones(peer));
        const Texts nombres(todas.begin() + desde, todas.end());
        EXPECT_EQ(nombres.back(), "Rollback_Transaction");
        if (c.rechazada == "Q_InsTirTvCom") {
            // The peer also records the refused insert: one for the first row and one refused make
            // 2. A load that went on would show more, up to 4.
            EXPECT_EQ(std::count(nombres.begin(), nombres.end(), "Q_InsTirTvCom"), 2) << "it stops at that row";
        }
    }
}

TEST_F(CargaPerfiles_Guion, PrivadaSoloGuardaCodigosDeLaFamiliaDeSuColumna)
{
    // The lookup finds a code, but not one of the screen's profiles (or currencies).
    struct Caso {
        std::vector<perfiles::TCodigo> perfiles, monedas;
        std::string mensaje;
    };
    for (const Caso& c : std::vector<Caso>{
             {{{"GAG", ""}}, {{"C1", ""}}, "Perfil de la Fila de Excel 3 no tiene match con la base de datos"},
             {{{"C1", ""}}, {{"NS", ""}}, "Moneda de la Fila de Excel 3 no tiene match con la base de datos"}}) {
        SCOPED_TRACE(c.mensaje);
        // In the first case C1 is missing from the profiles. In the second the profile passes and
        // C1 is missing from the currencies, so the message moves on to the next column.
        SETUP_Perfiles_Priv::Agrupacion_Perfiles = c.perfiles;
        SETUP_Perfiles_Priv::Agrupacion_Monedas = c.monedas;
        const std::size_t desde = Peticiones(peer).size();
        SETUP_Perfiles_Priv::Nombre_Archivo = libro(2, "Infinito");
        carga<TF_SETUP_Perfiles_Carga_Priv>(SETUP_Perfiles_Priv::Nombre_Archivo, c.mensaje + "\rProceso Cancelado", 4);
        const Texts todas = Nombres(Peticiones(peer));
        const Texts nombres(todas.begin() + desde, todas.end());
        EXPECT_EQ(std::count(nombres.begin(), nombres.end(), "Q_InsTirTvCom_Priv"), 0);
        // No insert but a rollback: the codes are checked when the transaction is already open.
        EXPECT_EQ(nombres.back(), "Rollback_Transaction");
    }
}

}  // namespace
