// The error paths of the mortality screens: the private-line listing and a
// download after a change of selector against a real server, and every
// server failure of the browse, creation, group, editor and factor screens
// against a recording peer that refuses one step or the commit, or answers
// one statement with an error: the screen's message, shown once the
// hourglass is gone, and the transaction rolled back, never committed.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <filesystem>
#include <map>

#include "COT_GENERALES.h"
#include "LeeLibro.h"
#include "MortalidadSupport.h"
#include "RecordingPeer.h"
#include "SETUP_Ajuste_RRVV.h"
#include "SETUP_GrupoTablas_RRVV.h"
#include "SETUP_TabMortalidad_Crear_RRVV.h"
#include "SETUP_TabMortalidad_Priv.h"
#include "SETUP_TabMortalidad_RRVV.h"
#include "SETUP_TabMortalidad_Vig_RRVV.h"
#include "SesionPrueba.h"
#include "TestServer.h"
#include "report/Report.h"
#include "ui/testing/ScriptedHost.h"

namespace {

using mortalidad_prueba::Elige;

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;
using ui::MsgDlgType;

// Expected as a plain message when the server answers a write with something other than "Exito";
// the text below is expected in a box when a statement ends in a server error. The factor screen
// has its own text for the second case.
const std::string kNoSePudo = "No se pudo actualizar la informacion.";
const std::string kTerminar = "Problemas para terminar el proceso. Intente nuevamente.";

TEST(MortalidadListados, ElListadoPrivadoYUnaDescargaTrasCambiarDeClase)
{
    zoztest::TestServer server;
    SesionPrueba sesion{server};
    ui::ScriptedHost host;

    TF_SETUP_TabMortalidad_Priv p;
    p.FormShow();
    Elige(p, 1, 2, 0);
    std::string texto;
    // The preview has to be scripted before the click that opens it; the callback keeps the
    // listing's text for the checks that follow.
    host.expectPreview([&](const report::Report& listado) { texto = listado.plainText(); });
    p.BB_ImprimirClick();
    host.verifyAllShown();
    EXPECT_NE(texto.find("Listado Tabla Mortalidad Rentas Privadas"), std::string::npos) << texto;
    EXPECT_NE(texto.find("Tabla: Tabla Afiliado Mujer"), std::string::npos) << texto;
    EXPECT_NE(texto.find("Nombre Tabla: RP SPP-S-2017 Afiliado Mujer"), std::string::npos) << texto;
    EXPECT_NE(texto.find("Año Base: 2017"), std::string::npos) << texto;
    // One row for each age from 0 to 110.
    EXPECT_EQ(p.TotalMort, 111);

    // A table searched, then another kind picked: the grid is emptied and the
    // download writes the current selectors and no values.
    TF_SETUP_TabMortalidad_RRVV f;
    f.FormShow();
    Elige(f, 2, 1, 0);
    f.BB_BuscarClick();
    // Shows that the grid was full before the change; without it, the empty cells checked at the
    // end would prove nothing.
    ASSERT_EQ(f.SG_Tabla->Cells[1][111].str(), "110");
    // Kind 3 is the beneficiary man, the name B2 must carry below. The test sets the index and
    // then calls the change handler itself.
    f.CB_Tabla->ItemIndex = 3;
    f.CB_TablaChange();
    // The folder is deleted with this object, so the workbook must be read before the test ends.
    QTemporaryDir carpeta;
    const fs::path libro = fs::path(carpeta.path().toStdString()) / "cambio.xlsx";
    host.expectMessage("Descargará los datos de la tabla de mortalidad a Excel. ¿Desea continuar?",
                       MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    host.expectSave().choose(libro);
    host.expectMessage("La información se ha descargado en forma exitosa.");
    f.BB_DescargarClick();
    host.verifyAllShown();
    const nlohmann::json celdas = LeeCeldas(libro);
    EXPECT_EQ(celdas["B1"], "Tipo Tablas :Tablas Compañía");
    EXPECT_EQ(celdas["B2"], "Tabla :Tabla Beneficiario Hombre");
    EXPECT_EQ(celdas["B3"], "Nombre Tabla :RV CIA-2020 Beneficiario Hombre");
    // The label stands without a year, although B3 already names the table offered for the new
    // kind.
    EXPECT_EQ(celdas["B4"], "Año Base : ");
    EXPECT_EQ(celdas["B6"], "Año");
    // Values would start under the heading in row 6, so ages 0 to 110 would fill rows 7 to 117 (7
    // + 110). These two cells are the first and the last row of that block.
    EXPECT_FALSE(celdas.contains("B7"));
    EXPECT_FALSE(celdas.contains("C117"));
}

// A recording peer that answers the named queries their rows, every other
// query "vacio" and every write "Exito", except the statement a case refuses
// (an answer that is not "Exito") or fails (a server error).
class MortalidadErrores : public ::testing::Test {
protected:
    // The script reads the members at each call, not when it is set, so a test can fill the rows
    // or change the failing statement after the fixture is built.
    MortalidadErrores()
    {
        peer.setScript([this](const RecordedCall& call) {
            const std::string nombre = Sentencia(call);
            // Tested before the kind of call, so a server error can hit a query or a write alike.
            if (nombre == fallida) return PeerAnswer::error("SQL la base no responde");
            if (call.method == "querie_in") {
                if (nombre == "Q_FechaSystem") return PeerAnswer::rows({{"15/03/2026 10:20:30"}});
                // A query with no rows registered gets "vacio", so a test lists only the answers
                // its screen needs.
                const auto respuesta = filas.find(nombre);
                return respuesta == filas.end() ? PeerAnswer::result("vacio") : PeerAnswer::rows(respuesta->second);
            }
            // Refusal applies to writes alone: a query named in rechazada would still be answered
            // normally, which is why the cases make queries fail through fallida.
            return PeerAnswer::result(nombre == rechazada ? "SQL rechazada" : "Exito");
        });
    }
    // Call it right before the action under test. It marks the current end of the peer's record,
    // so statements sent while opening or preparing the screen do not count for the case.
    void caso(const std::string& rechazo, const std::string& falla)
    {
        rechazada = rechazo;
        fallida = falla;
        desde = peer.sequence().size();
    }
    // The statements of this case.
    Texts pasos() const
    {
        const Texts todas = peer.sequence();
        Texts nombres;
        for (auto it = todas.begin() + desde; it != todas.end(); ++it)
            if (it->rfind("Q_", 0) == 0 || *it == "Rollback_Transaction") nombres.push_back(*it);
        return nombres;
    }
    // The message shown once the hourglass was gone; a transaction begun was
    // rolled back and nothing was committed.
    void revisa(bool transaccion = true) const
    {
        // The last dialog is the one examined, so the failing action must have shown its message
        // before this is called.
        EXPECT_EQ(host.shown().back().hourglass, 0);
        const Texts nombres = pasos();
        // The failure came before the transaction was opened, so the check is that Q_Update_inicia
        // was not sent; no rollback is asked for.
        if (!transaccion) {
            EXPECT_EQ(std::count(nombres.begin(), nombres.end(), "Q_Update_inicia"), 0)
                << ::testing::PrintToString(nombres);
            return;
        }
        EXPECT_NE(std::find(nombres.begin(), nombres.end(), "Rollback_Transaction"), nombres.end())
            << ::testing::PrintToString(nombres);
        // When the refused step is the commit itself, it was sent and stands in the record, so its
        // absence can only be asked of the other cases.
        if (rechazada != "Q_Update_Acepta") {
            EXPECT_EQ(std::count(nombres.begin(), nombres.end(), "Q_Update_Acepta"), 0)
                << ::testing::PrintToString(nombres);
        }
    }

    // The script reads these members, so they are declared before the peer and outlive it; the
    // client, built on the peer, comes after it and is destroyed first.
    std::map<std::string, std::vector<std::vector<std::string>>> filas;
    std::string rechazada, fallida;
    std::size_t desde = 0;
    RecordingPeer peer;
    ClientePeer cliente{peer};
    ui::ScriptedHost host;
};

TEST_F(MortalidadErrores, ConsultaListadoYDescarga)
{
    filas["Q_NombreTablas"] = {{"1", "7", "Tabla Siete", "", "01/01/2026", "ANA", "2010"}};
    filas["Q_TablaMortalidad"] = {{"0", "0.1", "0"}};
    TF_SETUP_TabMortalidad_RRVV f;
    f.FormShow();

    f.CB_tipoTabla->ItemIndex = 1;
    f.CB_Tabla->ItemIndex = 1;
    // The failure is set only now, so opening the screen went through with normal answers.
    caso("", "Q_NombreTablas");
    host.expectBox("Problemas para recuperar la informacion. Intente nuevamente");
    f.CB_TablaChange();
    host.verifyAllShown();
    revisa(false);
    EXPECT_EQ(f.DBLK_NombreTabla->Items.Count(), 0);

    // With the failure cleared, the same selection must now load its table: the earlier error has
    // not left the screen stuck.
    caso("", "");
    f.CB_TablaChange();
    ASSERT_EQ(f.DBLK_NombreTabla->Text.get(), "Tabla Siete");
    // Search and listing both read Q_TablaMortalidad, so one failing statement covers both, each
    // with its own text.
    caso("", "Q_TablaMortalidad");
    host.expectBox("Problemas para recuperar la informacion. Intente nuevamente");
    f.BB_BuscarClick();
    host.expectBox("Problemas para recuperar la informacion de listado. Intente nuevamente");
    f.BB_ImprimirClick();
    host.verifyAllShown();
    revisa(false);

    // A workbook that cannot be written: the download's failure text, no file.
    const fs::path libro = fs::path("/nonexistent-folder") / "tabla.xlsx";
    host.expectMessage("Descargará los datos de la tabla de mortalidad a Excel. ¿Desea continuar?",
                       MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    host.expectSave().choose(libro);
    host.expectMessage("Se han producido problemas en el proceso de descarga de la información. Intente nuevamente");
    f.BB_DescargarClick();
    host.verifyAllShown();
    // The download has its own check here because its failure comes from the file, not from a
    // statement.
    EXPECT_EQ(host.shown().back().hourglass, 0);
    EXPECT_FALSE(fs::exists(libro));
    EXPECT_TRUE(f.BB_Buscar->isEnabled());
}

TEST_F(MortalidadErrores, CreacionDeUnaTabla)
{
    struct Caso {
        std::string rechazada, fallida, mensaje;
        bool caja, transaccion;
    };
    // The rows follow the order of the save: name check, highest number, begin, header, rows,
    // commit. The first two fail before the transaction opens. A refused Q_Update_inicia still has
    // to be followed by a rollback. The last row repeats the row insert as a server error, which
    // changes the message but not the rollback.
    const std::vector<Caso> casos = {
        {"", "Q_Nombretabla_existe", kTerminar, true, false},
        {"", "Q_Max_Afil_H_SBS", kTerminar, true, false},
        {"Q_Update_inicia", "", kNoSePudo, false, true},
        {"Q_Ins_Tabla", "", kNoSePudo, false, true},
        {"Q_Ins_AFil_H_SBS", "", kNoSePudo, false, true},
        {"Q_Update_Acepta", "", kNoSePudo, false, true},
        {"", "Q_Ins_AFil_H_SBS", kTerminar, true, true},
    };
    // One form goes through all the cases, so each save also shows that the previous failure left
    // the typed data and the buttons usable.
    TF_SETUP_TabMortalidad_Crear_RRVV f;
    f.FormShow();
    // Type 1 and kind 1 give code 1, hence the Afil_H_SBS statements in the cases.
    f.CB_tipoTabla->ItemIndex = 1;
    f.CB_Tabla->ItemIndex = 1;
    f.TE_NombreTabla->Text = "Tabla Nueva";
    f.CE_AnnoBase->Text = "2020";
    // Row 0 is the heading, so rows 1 to 111 stand for ages 0 to 110.
    for (int fila = 1; fila <= 111; ++fila) {
        f.SG_Tabla->Cells[2][fila] = "0.001";
        f.SG_Tabla->Cells[3][fila] = "0.01";
    }
    // The cells were filled directly, so the test enables the button itself.
    f.BB_Grabar->setEnabled(true);
    for (const Caso& c : casos) {
        // Only one of the two names is filled in each case, so joining them gives the statement
        // that fails.
        SCOPED_TRACE(c.rechazada + c.fallida);
        caso(c.rechazada, c.fallida);
        host.expectMessage("Se grabará la tabla de mortalidad. ¿Desea continuar?", MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        if (c.caja)
            host.expectBox(c.mensaje);
        else
            host.expectMessage(c.mensaje);
        f.BB_GrabarClick();
        host.verifyAllShown();
        revisa(c.transaccion);
        EXPECT_TRUE(f.BB_Grabar->isEnabled()) << "the user may save again";
        EXPECT_TRUE(f.SB_Salir->isEnabled());
    }
}

TEST_F(MortalidadErrores, AsignarUnGrupo)
{
    // "Dos" is the group that is not current; it sits on grid row 2, below the heading and "Uno",
    // and the second confirmation must name it.
    filas["Q_GrupoTablas"] = {{"Uno", "VIGENTE", "1", "S"}, {"Dos", "NO VIGENTE", "2", "N"}};
    struct Caso {
        std::string rechazada, fallida, mensaje;
        bool caja;
    };
    const std::vector<Caso> casos = {
        {"Q_Update_inicia", "", kNoSePudo, false},
        {"Q_NoVig_GrupoTablas", "", kNoSePudo, false},
        {"Q_Vig_GrupoTablas", "", kNoSePudo, false},
        {"Q_Update_Acepta", "", kNoSePudo, false},
        {"", "Q_Ins_GrupoDetalle", kTerminar, true},
    };
    TF_SETUP_GrupoTablas_RRVV f;
    f.FormShow();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.rechazada + c.fallida);
        // The row is picked again for each case, and the case stops here if that does not enable
        // the button.
        mortalidad_prueba::ClicFila(f.DBG_Grupos, 2);
        ASSERT_TRUE(f.BB_Asignar->isEnabled());
        caso(c.rechazada, c.fallida);
        host.expectMessage("Modificará las tablas vigentes . ¿Desea continuar?", MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        host.expectMessage("¿ Esta seguro de asignar como tablas vigentes el grupo Dos?", MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        if (c.caja)
            host.expectBox(c.mensaje);
        else
            host.expectMessage(c.mensaje);
        f.BB_AsignarClick();
        host.verifyAllShown();
        // All the cases here fail inside the transaction, so the default applies and a rollback is
        // required.
        revisa();
        EXPECT_TRUE(f.BB_Asignar->isEnabled()) << "the user may assign again";
    }
}

TEST_F(MortalidadErrores, GrabarUnGrupoDesdeElEditor)
{
    std::vector<std::string> grupo(26, "");
    grupo[0] = "1";
    grupo[1] = "Uno";
    // Fields 2 to 13 point at table 1, the one table Q_NombreTablas_Det offers below. A slot whose
    // table is not offered would stay empty, and the save could be refused before reaching the
    // statement under test.
    for (int c = 2; c <= 13; ++c) grupo[c] = "1";
    filas["Q_Tablas"] = {grupo};
    filas["Q_NombreTablas_Det"] = {{"1", "1", "Tabla Uno"}};
    filas["Q_Max_Grupo"] = {{"1"}};
    struct Caso {
        std::string rechazada, fallida, mensaje;
        // Rows that leave out the last value expect a rollback; only the two queries made before
        // the transaction set it to false.
        bool caja, transaccion = true;
    };
    const std::vector<Caso> casos = {
        {"", "Q_Nombregrupotabla_existe", kTerminar, true, false},
        {"", "Q_Max_Grupo", kTerminar, true, false},
        {"Q_Update_inicia", "", kNoSePudo, false},
        {"Q_NoVig_GrupoTablas", "", kNoSePudo, false},
        {"Q_Ins_GrupoTablas", "", kNoSePudo, false},
        {"Q_Update_Acepta", "", kNoSePudo, false},
        {"", "Q_Ins_GrupoDetalle", kTerminar, true},
    };
    // The editor takes the group to show from this shared variable, so it is set before the form
    // is opened.
    SETUP_GrupoTablas_RRVV::ID_GRUPO_VER = 1;
    TF_SETUP_TabMortalidad_Vig_RRVV e;
    e.FormShow();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.rechazada + c.fallida);
        host.expectMessage("Editará las tablas vigentes . ¿Desea continuar?", MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        // Each case enters editing again, since a failed save is expected to leave "Editar"
        // enabled. This differs from the creation screen, where "Grabar" stays enabled for another
        // try.
        e.BB_EditarClick();
        e.TE_NombreGrupoTablas->Text = "Grupo Nuevo";
        // Set after "Editar", so that only the save's own statements are examined.
        caso(c.rechazada, c.fallida);
        host.expectMessage("Modificará las tablas vigentes . ¿Desea continuar?", MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        host.expectMessage("¿ Esta seguro de modificar tablas vigentes ?", MsgDlgType::Confirmation).answer(ui::mrYes);
        if (c.caja)
            host.expectBox(c.mensaje);
        else
            host.expectMessage(c.mensaje);
        e.BB_GrabarClick();
        host.verifyAllShown();
        revisa(c.transaccion);
        EXPECT_TRUE(e.BB_Editar->isEnabled());
        EXPECT_TRUE(e.SB_Salir->isEnabled());
    }
}

TEST_F(MortalidadErrores, CargarFactores)
{
    filas["Q_SelTramosN"] = {{"1", "1", "100000"}};
    filas["Q_max_Ajuste"] = {{"10", "2"}};
    QTemporaryDir carpeta;
    const fs::path libro = fs::path(carpeta.path().toStdString()) / "factores.xlsx";
    nlohmann::json celdas = nlohmann::json::object();
    celdas["B1"] = 1;
    celdas["B2"] = 2;
    celdas["B3"] = 1;
    // Age 0 goes in row 5 and age 110 in row 115. The workbook is written once and loaded again by
    // each case.
    for (int edad = 0; edad <= 110; ++edad) celdas["B" + std::to_string(edad + 5)] = 1.5;
    mortalidad_prueba::EscribeLibro(libro, celdas);
    struct Caso {
        std::string rechazada, fallida, mensaje;
        bool caja;
    };
    // A rollback is expected when Q_max_Ajuste fails too, unlike Q_Max_Grupo in the group editor,
    // whose failure comes before the transaction.
    const std::vector<Caso> casos = {
        {"Q_Update_inicia", "", kNoSePudo, false},
        {"Q_NoVigAjuste", "", kNoSePudo, false},
        {"Q_Update_Acepta", "", kNoSePudo, false},
        {"", "Q_max_Ajuste", "Problemas en el proceso. Intente nuevamente", true},
        {"", "Q_Ins_Ajuste", "Problemas en el proceso. Intente nuevamente", true},
    };
    TF_SETUP_Ajuste_RRVV f;
    f.FormShow();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.rechazada + c.fallida);
        caso(c.rechazada, c.fallida);
        host.expectMessage("Cargará nuevos factores de ajustes a las tablas de mortalidad Compañía utilizando una "
                           "planilla excel.\r¿Desea continuar?",
                           MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        // The dialogs are scripted in the order the load shows them: confirmation, note on sheet
        // numbering, file choice, then the failure text.
        host.expectMessage("Las hojas de la planilla excel deben estar numeradas desde 1 a n. \r\rSi tiene dudas "
                           "presione boton de ejemplo.");
        host.expectOpen().choose(libro);
        if (c.caja)
            host.expectBox(c.mensaje);
        else
            host.expectMessage(c.mensaje);
        f.BitBtn1Click();
        host.verifyAllShown();
        revisa();
        EXPECT_TRUE(f.BitBtn1->isEnabled());
        // The status bar must end at a single space, not an empty text, so no progress message is
        // left behind after a failure.
        EXPECT_EQ(f.SBar->currentMessage().toStdString(), " ");
    }
}

}  // namespace
