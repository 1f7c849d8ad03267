// The module versions: both grids after loading, choosing a module, and the
// save transaction with its history row, against a real server and against
// a scripted one where the exact statements or a failing step matter.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTabWidget>
#include <QToolButton>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "COT_GENERALES.h"
#include "CamposPrueba.h"
#include "Proxi_DataSnap_Cliente.h"
#include "COT_Utiles.h"
#include "COT_VERSIONES.h"
#include "RecordingPeer.h"
#include "SesionPrueba.h"
#include "TestServer.h"
#include "ui/testing/ScriptedHost.h"

namespace {

using Texts = std::vector<std::string>;
using Rows = std::vector<Texts>;

// Drives the module versions screen as a user would and compares its grids, its messages and what
// reaches the server. One fixture runs on a real test server and reads the tables afterwards; the
// other answers from a script, which lets a chosen step be refused and the exact sequence of
// statements be compared. Both go through the same helpers, which open the screen, pick a module
// and read the grids. Expected messages are registered before the action that triggers them,
// because the dialogs are answered while that action is still running.
const std::string kPregunta = "Modificara las Versiones Vigentes ¿Desea continuar?";
const std::string kExito = "La version fue actualizada con exito.";
const std::string kFalla = "No se pudo actualizar la información. Intente nuevamente.";
const std::string kSinModulo = "Debe seleccionar un Modulo. Proceso cancelado";

// The rows of a grid below its header.
Rows filas(const ui::TStringGrid* grid)
{
    Rows rows;
    // Row 0 holds the headings, so data row n of the result is grid row n + 1.
    for (int r = 1; r < grid->RowCount; ++r) {
        Texts row;
        for (int c = 0; c < grid->ColCount; ++c) row.push_back(grid->Cell(c, r));
        rows.push_back(row);
    }
    return rows;
}

Texts columna(const Rows& rows, size_t col)
{
    Texts values;
    for (const Texts& row : rows) values.push_back(row.at(col));
    return values;
}

// The screen is opened, `drive` acts as the user, then it is closed.
void abre(ui::ScriptedHost& host, const std::function<void(TF_COT_VERSIONES&)>& drive)
{
    // The modal's actions are registered before ShowModal, since that call does not return until
    // the screen has been closed by the click on exit.
    host.expectModal<TF_COT_VERSIONES>([&](TF_COT_VERSIONES& f) {
        drive(f);
        f.SB_SalirClick();
    });
    TF_COT_VERSIONES form;
    form.ShowModal();
    host.verifyAllShown();
}

// The user picks the module at `index` in the selector.
void elige(TF_COT_VERSIONES& f, int index)
{
    // The change handler is called by hand after setting the index, so the pick does not depend on
    // a key or mouse event. The test about typed versions uses real keys where that path matters.
    f.RXDBLK_Modulo->ItemIndex = index;
    f.RXDBLK_ModuloChange();
}

// --- Against a real server -----------------------------------------------------

class COT_VERSIONES_Servidor : public ::testing::Test {
protected:
    // Writes the row straight into the table as user 1, past the screen's own save. The values are
    // pasted between quotes, so none of them may contain a single quote. Dates go in as
    // year-month-day text, while the grid shows day/month/year.
    void historia(int id, const std::string& fecha, const std::string& modulo, const std::string& servicio,
                  const std::string& cliente)
    {
        server.exec("INSERT INTO versiones VALUES (" + std::to_string(id) + ", 1, '" + fecha + "', '" + modulo +
                    "', '" + servicio + "', '" + cliente + "')");
    }

    zoztest::TestServer server;
    ui::ScriptedHost host;
};

TEST_F(COT_VERSIONES_Servidor, BothGridsAfterLoadingTheHistoryNewestFirst)
{
    historia(1, "2025-03-10 09:15:00", "V_SET", "SV35.01", "SP35.01");
    historia(2, "2025-03-10 09:18:42", "V_RRVV", "SV41.05", "CR41.05");
    historia(3, "2025-06-02 18:40:11", "V_PRIV", "SV12.01", "CP12.01");
    historia(4, "2025-08-21 08:05:37", "V_RRVV", "SV41.07", "CR41.07");
    historia(5, "2025-09-15 00:00:00", "V_SET", "SV35.03", "SP35.03");
    SesionPrueba sesion(server);
    abre(host, [](TF_COT_VERSIONES& f) {
        // The current versions do not come from the history: V_PRIV shows SV12.02 here while its
        // only history row says SV12.01, and modules without history still have their line. The
        // order is that of the module list.
        EXPECT_EQ(filas(f.DBG_Solicitudes), (Rows{
                                                {"SetUp", "SV35.03", "SP35.03", "V_SET"},
                                                {"Cotizador RRVV", "SV41.07", "CR41.07", "V_RRVV"},
                                                {"Cotizador Privada", "SV12.02", "CP12.02", "V_PRIV"},
                                                {"Polizas", "SV8.15", "PO8.15", "V_POL"},
                                                {"Pensiones", "SV6.04", "PE6.04", "V_PENS"},
                                                {"Reservas", "SV3.11", "RE3.11", "V_RES"},
                                            }));
        // Rows were inserted from oldest to newest, with ids 1 to 5, and must appear reversed.
        // Midnight is displayed in full as 00:00:00, unlike the stamp sent when saving, which
        // drops it.
        EXPECT_EQ(filas(f.DBG_Historico),
                  (Rows{
                      {"SetUp", "SV35.03", "SP35.03", "Administrador del Sistema", "15/09/2025 00:00:00"},
                      {"Cotizador RRVV", "SV41.07", "CR41.07", "Administrador del Sistema", "21/08/2025 08:05:37"},
                      {"Cotizador Privada", "SV12.01", "CP12.01", "Administrador del Sistema", "02/06/2025 18:40:11"},
                      {"Cotizador RRVV", "SV41.05", "CR41.05", "Administrador del Sistema", "10/03/2025 09:18:42"},
                      {"SetUp", "SV35.01", "SP35.01", "Administrador del Sistema", "10/03/2025 09:15:00"},
                  }));
        EXPECT_EQ(f.DBG_Solicitudes->Cell(0, 0), "Modulo");
        // The module code stays readable in its cells, where the other checks find it, although
        // its column has width -1.
        EXPECT_EQ(int(f.DBG_Solicitudes->ColWidths[3]), -1);
        EXPECT_EQ(f.DBG_Historico->Cell(4, 0), "Fecha");
        EXPECT_EQ(f.PC->currentWidget(), f.TS1);
        EXPECT_EQ(f.RXDBLK_Modulo->Items.Count(), 6);
        // Nothing is selected on opening, and the edits stay read-only until a module is chosen,
        // so no version can be typed without a module to belong to.
        EXPECT_EQ(f.RXDBLK_Modulo->ItemIndex, -1);
        EXPECT_TRUE(f.TE_Servicio->ReadOnly);
    });
}

TEST_F(COT_VERSIONES_Servidor, TheWindowKeepsItsSizeOnEitherTab)
{
    // More history than the grid shows at once.
    for (int id = 1; id <= 40; ++id) historia(id, "2025-03-10 09:15:00", "V_SET", "SV35.01", "SP35.01");
    SesionPrueba sesion(server);
    abre(host, [](TF_COT_VERSIONES& f) {
        f.show();
        // Pending layout and resize events must be handled before a size is read; otherwise a
        // change caused by switching tabs could arrive after the comparison and go unnoticed.
        QApplication::processEvents();
        const QSize actual = f.size();
        f.PC->setCurrentWidget(f.TS2);
        QApplication::processEvents();
        EXPECT_EQ(f.size(), actual) << "on the history tab";
        f.PC->setCurrentWidget(f.TS1);
        QApplication::processEvents();
        EXPECT_EQ(f.size(), actual) << "back on the first tab";
    });
}

TEST_F(COT_VERSIONES_Servidor, ThreeModulesAndNoHistoryShowExactlyThat)
{
    server.exec("DELETE FROM codigos WHERE COD = 'VERSIONES' AND ID_COD IN ('V_POL', 'V_PENS', 'V_RES')");
    SesionPrueba sesion(server);
    abre(host, [](TF_COT_VERSIONES& f) {
        EXPECT_EQ(columna(filas(f.DBG_Solicitudes), 3), (Texts{"V_SET", "V_RRVV", "V_PRIV"}));
        // An empty history still leaves one blank line of five cells below the header rather than
        // no line.
        EXPECT_EQ(filas(f.DBG_Historico), (Rows{{"", "", "", "", ""}}));
    });
}

TEST_F(COT_VERSIONES_Servidor, ChoosingAModuleFillsBothEditsAndAnotherReplacesThem)
{
    SesionPrueba sesion(server);
    abre(host, [](TF_COT_VERSIONES& f) {
        // Index 1 is the second module, Cotizador RRVV. Moving on to index 3 raises no question
        // here because nothing was typed in between.
        elige(f, 1);
        EXPECT_EQ(f.TE_Servicio->Text.get(), "SV41.07");
        EXPECT_EQ(f.TE_Cliente->Text.get(), "CR41.07");
        EXPECT_FALSE(f.TE_Servicio->ReadOnly);
        EXPECT_FALSE(f.TE_Cliente->ReadOnly);
        EXPECT_EQ(f.TE_Servicio->MaxLength, 40);
        elige(f, 3);
        EXPECT_EQ(f.TE_Servicio->Text.get(), "SV8.15");
        EXPECT_EQ(f.TE_Cliente->Text.get(), "PO8.15");
    });
}

// A module picked with the arrow key after versions were typed: the question,
// No keeps the typed versions and the module they were typed for (a save
// stores them there), Yes shows the picked module's versions.
TEST_F(COT_VERSIONES_Servidor, APickAfterTypingAsksAndNoKeepsTheVersionsForTheirModule)
{
    const std::string kDescarta = "¿Desea descartar los valores ingresados?";
    SesionPrueba sesion(server);
    abre(host, [&](TF_COT_VERSIONES& f) {
        // Qt gives a widget keyboard focus only inside the active window, and the typing and arrow
        // key below rely on it.
        QApplication::setActiveWindow(&f);
        elige(f, 1);
        // Typed as keystrokes rather than assigned to Text, so that the screen sees an edit made
        // by the user.
        Teclea(f.TE_Servicio, "SV41.09");
        f.RXDBLK_Modulo->setFocus();
        host.expectMessage(kDescarta, ui::MsgDlgType::Confirmation).answer(ui::mrNo);
        QTest::keyClick(f.RXDBLK_Modulo, Qt::Key_Down);
        host.verifyAllShown();
        // The arrow key had moved the selector from 1 to 2; answering No must bring it back to 1,
        // together with the typed service version and the untouched client version.
        EXPECT_EQ(f.RXDBLK_Modulo->ItemIndex, 1);
        EXPECT_EQ(f.TE_Servicio->Text.get(), "SV41.09");
        EXPECT_EQ(f.TE_Cliente->Text.get(), "CR41.07");

        // Saving right after the No shows that the restored selection is the one really used: the
        // table checks at the end expect SV41.09 under V_RRVV and not under the module the arrow
        // reached.
        host.expectMessage(kPregunta, ui::MsgDlgType::Confirmation).answer(ui::mrYes);
        host.expectMessage(kExito);
        QTest::mouseClick(f.BB_Grabar, Qt::LeftButton);
        host.verifyAllShown();

        // The module has to be picked again because a successful save clears both the selector and
        // the edits.
        elige(f, 1);
        Teclea(f.TE_Cliente, "CR41.10");
        f.RXDBLK_Modulo->setFocus();
        host.expectMessage(kDescarta, ui::MsgDlgType::Confirmation).answer(ui::mrYes);
        QTest::keyClick(f.RXDBLK_Modulo, Qt::Key_Down);
        host.verifyAllShown();
        EXPECT_EQ(f.RXDBLK_Modulo->ItemIndex, 2);
        // Module index 2 is grid row 3 because of the header, and column 2 holds the client
        // version. After Yes the edit must show that stored value, not the CR41.10 typed for the
        // previous module.
        EXPECT_EQ(f.TE_Cliente->Text.get(), f.DBG_Solicitudes->Cell(2, 3));
    });
    // Only the first, confirmed save may have left a trace. CR41.10 was discarded, so the client
    // version is still CR41.07 and the history has a single row.
    EXPECT_EQ(server.query("SELECT DESC_COD, VALOR FROM codigos WHERE ID_COD = 'V_RRVV'"),
              (Rows{{"SV41.09", "CR41.07"}}));
    EXPECT_EQ(server.query("SELECT MODULO, VERSION_SERVICIO FROM versiones"), (Rows{{"V_RRVV", "SV41.09"}}));
}

TEST_F(COT_VERSIONES_Servidor, ASavedChangeIsStoredAndShownInBothGrids)
{
    historia(1, "2025-03-10 09:15:00", "V_SET", "SV35.01", "SP35.01");
    SesionPrueba sesion(server);
    abre(host, [this](TF_COT_VERSIONES& f) {
        elige(f, 1);
        // The surrounding blanks are deliberate: both grids and both tables are expected to hold
        // the version without them.
        f.TE_Servicio->Text = " SV41.08 ";
        f.TE_Cliente->Text = "CR41.08";
        host.expectMessage(kPregunta, ui::MsgDlgType::Confirmation).answer(ui::mrYes);
        host.expectMessage(kExito);
        f.BB_GrabarClick();

        const Rows actuales = filas(f.DBG_Solicitudes);
        EXPECT_EQ(actuales.at(1), (Texts{"Cotizador RRVV", "SV41.08", "CR41.08", "V_RRVV"}));
        const Rows historico = filas(f.DBG_Historico);
        ASSERT_EQ(historico.size(), 2u);
        // Only the first four cells are compared, as the fifth is the server's time at the moment
        // of saving and cannot be known beforehand.
        EXPECT_EQ(Texts(historico[0].begin(), historico[0].begin() + 4),
                  (Texts{"Cotizador RRVV", "SV41.08", "CR41.08", "Administrador del Sistema"}));
        EXPECT_EQ(historico[1][0], "SetUp");
        EXPECT_EQ(f.RXDBLK_Modulo->ItemIndex, -1);
        EXPECT_EQ(f.TE_Servicio->Text.get(), "");
        EXPECT_EQ(f.TE_Cliente->Text.get(), "");
        EXPECT_TRUE(f.TE_Servicio->ReadOnly);
    });
    EXPECT_EQ(server.query("SELECT DESC_COD, VALOR FROM codigos WHERE ID_COD = 'V_RRVV'"),
              (Rows{{"SV41.08", "CR41.08"}}));
    // The new id is the highest existing one plus one, here 1 + 1 = 2. In SQLite datetime(FECHA) =
    // FECHA gives 1 only when the stored text is already in full year-month-day hour:minute:second
    // form, so it checks the format without knowing the time.
    EXPECT_EQ(server.query("SELECT ID_VERS, ID_USUARIO, MODULO, VERSION_SERVICIO, VERSION_CLIENTE,"
                           " datetime(FECHA) = FECHA FROM versiones WHERE ID_VERS = 2"),
              (Rows{{"2", "1", "V_RRVV", "SV41.08", "CR41.08", "1"}}));
}

TEST_F(COT_VERSIONES_Servidor, AFailingStepLeavesTheDatabaseAndTheGridsAsTheyWere)
{
    // RAISE(ABORT) undoes just the failing insert and leaves the transaction open. The module
    // update made before it therefore disappears only if the save itself rolls back, which is what
    // the table checks below prove.
    server.exec("CREATE TRIGGER falla BEFORE INSERT ON versiones BEGIN SELECT RAISE(ABORT, 'sin espacio'); END");
    SesionPrueba sesion(server);
    abre(host, [this](TF_COT_VERSIONES& f) {
        const Rows antes = filas(f.DBG_Solicitudes);
        elige(f, 2);
        f.TE_Servicio->Text = "SV13.00";
        f.TE_Cliente->Text = "CP13.00";
        host.expectMessage(kPregunta, ui::MsgDlgType::Confirmation).answer(ui::mrYes);
        host.expectMessage(kFalla);
        f.BB_GrabarClick();
        EXPECT_EQ(filas(f.DBG_Solicitudes), antes);
        // After a failure the selection and the typed versions remain and the buttons work again,
        // so the user can retry without entering everything a second time.
        EXPECT_EQ(f.RXDBLK_Modulo->ItemIndex, 2);
        EXPECT_EQ(f.TE_Servicio->Text.get(), "SV13.00");
        EXPECT_TRUE(f.BB_Grabar->isEnabled());
        EXPECT_TRUE(f.SB_Salir->isEnabled());
    });
    EXPECT_EQ(server.query("SELECT DESC_COD, VALOR FROM codigos WHERE ID_COD = 'V_PRIV'"),
              (Rows{{"SV12.02", "CP12.02"}}));
    EXPECT_EQ(server.query("SELECT COUNT(*) FROM versiones"), (Rows{{"0"}}));
}

TEST_F(COT_VERSIONES_Servidor, NoModuleOrNoConfirmationWritesNothing)
{
    SesionPrueba sesion(server);
    abre(host, [this](TF_COT_VERSIONES& f) {
        // Without a module the save stops at this message and never reaches the confirmation
        // question.
        host.expectMessage(kSinModulo);
        f.BB_GrabarClick();
        elige(f, 0);
        f.TE_Cliente->Text = "SP99.99";
        host.expectMessage(kPregunta, ui::MsgDlgType::Confirmation).answer(ui::mrNo);
        f.BB_GrabarClick();
    });
    // Compares the client versions of the whole list, so a write to the wrong module would show as
    // well as one to the chosen module.
    EXPECT_EQ(server.query("SELECT VALOR FROM codigos WHERE COD = 'VERSIONES' ORDER BY ITEM_COD"),
              (Rows{{"SP35.03"}, {"CR41.07"}, {"CP12.02"}, {"PO8.15"}, {"PE6.04"}, {"RE3.11"}}));
    EXPECT_EQ(server.query("SELECT COUNT(*) FROM versiones"), (Rows{{"0"}}));
}

TEST_F(COT_VERSIONES_Servidor, AnAdministratorWhoMustChangeHisPasswordStillSetsVersions)
{
    SesionPrueba sesion(server, server.adminLogin(), server.adminPassword());
    // The flag is asserted first because the test means nothing if this login is not in the state
    // it is about; an ordinary session, such as the one of the user without the right, reports
    // "0".
    ASSERT_EQ(sesion.flag(), "6");
    abre(host, [this](TF_COT_VERSIONES& f) {
        ASSERT_EQ(filas(f.DBG_Solicitudes).size(), 6u);
        elige(f, 0);
        f.TE_Cliente->Text = "SP35.04";
        host.expectMessage(kPregunta, ui::MsgDlgType::Confirmation).answer(ui::mrYes);
        host.expectMessage(kExito);
        f.BB_GrabarClick();
    });
    EXPECT_EQ(server.query("SELECT VALOR FROM codigos WHERE ID_COD = 'V_SET'"), (Rows{{"SP35.04"}}));
}

TEST_F(COT_VERSIONES_Servidor, AUserWithoutTheRightDoesNotGetTheScreen)
{
    // The profile has some rights but not the one for this screen, so the login succeeds and the
    // refusal comes only when the screen is opened.
    const int perfil = server.addProfile("SET", "Consulta", zoztest::rightsWith({1, 2, 3}));
    server.addUser({.login = "consulta", .password = "Consulta#2024", .setProfile = perfil});
    SesionPrueba sesion(server, "consulta", "Consulta#2024");
    ASSERT_EQ(sesion.flag(), "0");
    // The callback exists only to fail the test if the window opens. The refusal must come as an
    // error message, with ShowModal returning mrCancel.
    host.expectModal<TF_COT_VERSIONES>([](TF_COT_VERSIONES&) { ADD_FAILURE() << "the screen opened"; });
    host.expectError("Su perfil de acceso no le permite realizar esta operación.");
    TF_COT_VERSIONES form;
    EXPECT_EQ(form.ShowModal(), ui::mrCancel);
    host.verifyAllShown();
}

TEST_F(COT_VERSIONES_Servidor, TheHistoryInsertStoresDateOnlyStampsAndRefusesUnreadableOnes)
{
    SesionPrueba sesion(server);
    T_Param_Query_Cliente params;
    // Sends the history insert without the screen, which lets dates and modules be tried that the
    // screen would not produce. The parameters are reset before each call so nothing is carried
    // over from the previous one.
    const auto inserta = [&](const std::string& id, const std::string& fecha, const std::string& modulo) {
        Inicializa_Params(params);
        params[0] = {"ID_VERS", id};
        params[1] = {"ID_USUARIO", "1"};
        params[2] = {"FECHA", fecha};
        params[3] = {"MODULO", modulo};
        params[4] = {"VERSION_SERVICIO", "S"};
        params[5] = {"VERSION_CLIENTE", "C"};
        std::string respuesta;
        Call_Insert("Q_Ins_Versiones", params, 0, 2, 1, respuesta);
        return respuesta;
    };
    EXPECT_EQ(inserta("1", "15/01/2026", "V_SET"), "Exito");
    EXPECT_EQ(inserta("2", "15/01/2026 09:05:07", "V_RES"), "Exito");
    // Refused in turn are a year-first date, a time with a one-digit hour and no seconds, an empty
    // module and a module that is not in the list. Only the absence of "Exito" is required, not a
    // particular text.
    EXPECT_NE(inserta("3", "2026-01-15", "V_SET"), "Exito");
    EXPECT_NE(inserta("4", "15/01/2026 9:05", "V_SET"), "Exito");
    EXPECT_NE(inserta("5", "15/01/2026", ""), "Exito");
    EXPECT_NE(inserta("6", "15/01/2026", "V_OTRO"), "Exito");
    // The refused inserts left no row, and a date without time is stored as midnight.
    EXPECT_EQ(server.query("SELECT ID_VERS, FECHA, MODULO FROM versiones ORDER BY ID_VERS"),
              (Rows{{"1", "2026-01-15 00:00:00", "V_SET"}, {"2", "2026-01-15 09:05:07", "V_RES"}}));
}

// --- Against a scripted server ---------------------------------------------------

struct Guion {
    std::string fecha = "15/01/2026 09:05:07";
    std::string rechazada;  // the write answered with a refusal
    int cargaConError = -1;  // the load (0 the first) whose "Q_Vers_Modulos" fails
    int cargas = 0;

    // Answers one call according to the settings above. Statements with no rule of their own,
    // among them the start, the commit and the writes, succeed with "Exito".
    PeerAnswer responde(const std::string& nombre, const std::map<std::string, std::string>& pares)
    {
        // A refusal travels as an ordinary result whose text is not "Exito", whereas the failing
        // load below is answered as an error; the two reach the screen by different paths.
        if (nombre == rechazada) return PeerAnswer::result("SQL La base de datos rechazó " + nombre);
        if (nombre == "Q_Vers_Modulos") {
            // The counter is compared before it grows, so the first load is 0 and the reload after
            // a save is 1. The default of -1 never matches.
            if (cargas++ == cargaConError) return PeerAnswer::error("OCUPADO La base de datos está ocupada.");
            return PeerAnswer::rows({{"SV35.03", "SP35.03", "V_SET"}, {"SV41.07", "CR41.07", "V_RRVV"}});
        }
        // The same answer serves two purposes: loading reads the details of ids 2 and 1, and
        // saving numbers the new row 3.
        if (nombre == "Q_Max_Id_Version") return PeerAnswer::rows({{"2"}});
        if (nombre == "Q_Detalle_Version") {
            const std::string id = pares.at("ID_VERS");
            // The id is built into the month and both versions, so each line can be told apart: id
            // 2 gives 01/02/2025, SV2 and SP2. This works only for one-digit ids.
            return PeerAnswer::rows(
                {{id, "Administrador", "01/0" + id + "/2025 10:00:00", "V_SET", "SV" + id, "SP" + id}});
        }
        if (nombre == "Q_FechaSystem") return PeerAnswer::rows({{fecha}});
        return PeerAnswer::result("Exito");
    }
};

// The statement a recorded call ran (the method for any other call) and its named pairs.
struct Peticion {
    std::string nombre;
    std::map<std::string, std::string> pares;
};

// Turns the recorded parameters into a map, so tests compare them by name whatever the order in
// which they were sent.
Peticion peticion(const RecordedCall& call)
{
    const auto pares = Parametros(call);
    return {Sentencia(call), {pares.begin(), pares.end()}};
}

class COT_VERSIONES_Guion : public ::testing::Test {
protected:
    void SetUp() override
    {
        peer.setScript([this](const RecordedCall& call) {
            // The settings are read at each call, not when the script is installed, so a test may
            // change them between two saves.
            const Peticion p = peticion(call);
            return guion.responde(p.nombre, p.pares);
        });
        // The connected user is a global; the history row must carry this 9 as ID_USUARIO. It is
        // set back to 0 afterwards so later tests do not inherit it.
        UsuarioConectado = 9;
    }
    void TearDown() override { UsuarioConectado = 0; }

    // Statements and methods sent since `desde` calls were recorded.
    Texts enviados(size_t desde) const
    {
        const Texts todos = peer.sequence();
        Texts result;
        // Positions are counted in the full sequence, GetID calls included, because the starting
        // point was measured on that same sequence. Dropping GetID before applying the index would
        // shift the cut.
        for (size_t i = 0; i < todos.size(); ++i)
            if (todos[i] != "GetID" && i >= desde) result.push_back(todos[i]);
        return result;
    }
    Peticion ultima(const std::string& nombre) const
    {
        Peticion found;
        // Later matches overwrite earlier ones, so the last call of that name wins. If there was
        // none, the result is empty and looking up a parameter in it throws.
        for (const RecordedCall& call : peer.calls())
            if (Peticion p = peticion(call); p.nombre == nombre) found = p;
        return found;
    }

    // Opens the screen, picks "Cotizador RRVV", types the versions and saves.
    void grabaRRVV(const std::vector<std::string>& mensajes, ui::MsgDlgType tipo = ui::MsgDlgType::Information)
    {
        abre(host, [&](TF_COT_VERSIONES& f) {
            // Measured once the screen is open, so the statements of the first load stay out of
            // the comparison and the list begins with the save.
            desde = peer.sequence().size();
            elige(f, 1);
            f.TE_Servicio->Text = "SV41.08";
            f.TE_Cliente->Text = "CR41.08";
            host.expectMessage(kPregunta, ui::MsgDlgType::Confirmation).answer(ui::mrYes);
            for (const std::string& mensaje : mensajes) host.expectMessage(mensaje, tipo);
            f.BB_GrabarClick();
        });
    }

    RecordingPeer peer;
    Guion guion;
    // Declared after the peer it is built on, and therefore destroyed before it.
    ClientePeer cliente{peer};
    ui::ScriptedHost host;
    size_t desde = 0;
};

TEST_F(COT_VERSIONES_Guion, TheSaveSendsItsStepsInOrderAndReloads)
{
    grabaRRVV({kExito});
    // The id and the date are read inside the transaction, between the two writes. After the
    // commit the screen loads again: the modules, the highest id, then one detail query for each
    // id from 2 down to 1.
    EXPECT_EQ(enviados(desde), (Texts{"Q_Update_inicia", "Q_Update_Versiones", "Q_Max_Id_Version", "Q_FechaSystem",
                                      "Q_Ins_Versiones", "Q_Update_Acepta", "Q_Vers_Modulos", "Q_Max_Id_Version",
                                      "Q_Detalle_Version", "Q_Detalle_Version"}));
    // The service version travels in DESC_COD and the client version in VALOR; swapping them would
    // exchange the two columns of the grid.
    EXPECT_EQ(ultima("Q_Update_Versiones").pares,
              (std::map<std::string, std::string>{{"DESC_COD", "SV41.08"}, {"VALOR", "CR41.08"}, {"ID_COD", "V_RRVV"}}));
    EXPECT_EQ(ultima("Q_Ins_Versiones").pares, (std::map<std::string, std::string>{{"ID_VERS", "3"},
                                                                                   {"ID_USUARIO", "9"},
                                                                                   {"FECHA", "15/01/2026 09:05:07"},
                                                                                   {"MODULO", "V_RRVV"},
                                                                                   {"VERSION_SERVICIO", "SV41.08"},
                                                                                   {"VERSION_CLIENTE", "CR41.08"}}));
}

TEST_F(COT_VERSIONES_Guion, TheStampLeavesTheTimeOutOnlyAtExactlyMidnight)
{
    // One second past midnight must already carry its time, so the rule depends on the whole time
    // being zero and not just on the hour.
    const std::vector<std::pair<std::string, std::string>> casos = {
        {"15/01/2026 00:00:00", "15/01/2026"},
        {"15/01/2026 00:00:01", "15/01/2026 00:00:01"},
        {"31/12/2026 23:59:59", "31/12/2026 23:59:59"},
    };
    for (const auto& [servidor, enviado] : casos) {
        SCOPED_TRACE(servidor);
        guion.fecha = servidor;
        grabaRRVV({kExito});
        // The recorded calls pile up over the cases, and taking the last insert is what ties the
        // check to the current one.
        EXPECT_EQ(ultima("Q_Ins_Versiones").pares.at("FECHA"), enviado);
    }
}

TEST_F(COT_VERSIONES_Guion, ARefusedStepEndsInRollBackNeverInTheCommit)
{
    struct Caso {
        std::string rechazada;
        Texts enviados;
    };
    // A refused start ends the work at once. A refused module update does not: the id, the date
    // and the insert are still sent, and the outcome is decided after them. In each case the
    // rollback closes the list, so a failed save does not reload the grids.
    const std::vector<Caso> casos = {
        {"Q_Update_inicia", {"Q_Update_inicia", "Rollback_Transaction"}},
        {"Q_Update_Versiones",
         {"Q_Update_inicia", "Q_Update_Versiones", "Q_Max_Id_Version", "Q_FechaSystem", "Q_Ins_Versiones",
          "Rollback_Transaction"}},
        {"Q_Ins_Versiones",
         {"Q_Update_inicia", "Q_Update_Versiones", "Q_Max_Id_Version", "Q_FechaSystem", "Q_Ins_Versiones",
          "Rollback_Transaction"}},
        {"Q_Update_Acepta",
         {"Q_Update_inicia", "Q_Update_Versiones", "Q_Max_Id_Version", "Q_FechaSystem", "Q_Ins_Versiones",
          "Q_Update_Acepta", "Rollback_Transaction"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.rechazada);
        guion.rechazada = c.rechazada;
        grabaRRVV({kFalla});
        EXPECT_EQ(enviados(desde), c.enviados);
    }
}

TEST_F(COT_VERSIONES_Guion, AnErrorWhileReloadingAfterTheCommitIsReportedAsAReloadProblem)
{
    // Load 0 opens the screen normally and load 1, the one after the commit, fails.
    guion.cargaConError = 1;
    // The text must say that the versions were saved, or the user would repeat a save that is
    // already stored. It comes as a warning, with the server's busy reply turned into a fuller
    // sentence.
    grabaRRVV({"La version fue actualizada con exito, pero no se pudo recargar la informacion: La base de datos está "
               "ocupada por otro usuario. Intente nuevamente en unos momentos."},
              ui::MsgDlgType::Warning);
    // The commit is the sixth statement and the failed module query the last one, so no rollback
    // follows a transaction that is already closed.
    EXPECT_EQ(enviados(desde).at(5), "Q_Update_Acepta");
    EXPECT_EQ(enviados(desde).back(), "Q_Vers_Modulos");
}

TEST_F(COT_VERSIONES_Guion, AnErrorWhileLoadingKeepsTheScreenClosed)
{
    // Here the very first load fails, so the error is shown on its own and the window never
    // appears.
    guion.cargaConError = 0;
    host.expectModal<TF_COT_VERSIONES>([](TF_COT_VERSIONES&) { ADD_FAILURE() << "the screen opened"; });
    host.expectError("La base de datos está ocupada por otro usuario. Intente nuevamente en unos momentos.");
    TF_COT_VERSIONES form;
    EXPECT_EQ(form.ShowModal(), ui::mrCancel);
}

TEST_F(COT_VERSIONES_Guion, AHistoryIdWithoutARowStillTakesItsLine)
{
    // Replaces the fixture's script but hands everything except the detail of id 1 to it, so the
    // rest of the load behaves as usual.
    peer.setScript([this](const RecordedCall& call) {
        const Peticion p = peticion(call);
        if (p.nombre == "Q_Detalle_Version" && p.pares.at("ID_VERS") == "1") return PeerAnswer::result("vacio");
        return guion.responde(p.nombre, p.pares);
    });
    abre(host, [](TF_COT_VERSIONES& f) {
        // Id 1 gets no data, yet its blank line stays below that of id 2 instead of the grid
        // closing up. The first line also shows the reordering: module, versions, user and date,
        // with V_SET shown by its name.
        EXPECT_EQ(filas(f.DBG_Historico), (Rows{{"SetUp", "SV2", "SP2", "Administrador", "01/02/2025 10:00:00"},
                                                {"", "", "", "", ""}}));
    });
}

}  // namespace
