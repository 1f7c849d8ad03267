// Mortality-table groups: the slot mapping of each line, the groups screen
// ("Asignar", "Ver", "Historico") and the group editor, against a real
// server and, for the statements sent, a recording peer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <functional>
#include <map>
#include <memory>

#include "COT_GENERALES.h"
#include "CamposPrueba.h"
#include "LineaMortalidad.h"
#include "MortalidadSupport.h"
#include "RecordingPeer.h"
#include "SETUP_GrupoTablas_Priv.h"
#include "SETUP_GrupoTablas_RES.h"
#include "SETUP_GrupoTablas_RRVV.h"
#include "SETUP_HistoricoGrupos_RES.h"
#include "SETUP_HistoricoGrupos_RRVV.h"
#include "SETUP_TabMortalidad_RRVV.h"
#include "SETUP_TabMortalidad_Vig_Priv.h"
#include "SETUP_TabMortalidad_Vig_RES.h"
#include "SETUP_TabMortalidad_Vig_RRVV.h"
#include "SesionPrueba.h"
#include "TestServer.h"
#include "ui/testing/Look.h"
#include "ui/testing/ScriptedHost.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;
using Pares = std::vector<std::pair<std::string, std::string>>;
using mortalidad_prueba::ClicFila;
using ui::MsgDlgType;

// Drives the groups screen, the group editor and the history through their handlers and through
// real mouse and key events. GruposTablas works on a server that starts with group 1 current in
// each line and checks the rows left behind; GruposSecuencia answers from a script and checks the
// names, order and parameters of the statements. Expected dialogs are queued on the host before
// the action that raises them, and verifyAllShown closes the step. The editor loads the group
// named by its line's ID_GRUPO_VER, which outlives a form, so a test that opens an editor directly
// sets it before FormShow.
const std::string kModifica = "Modificará las tablas vigentes . ¿Desea continuar?";

// Selectors are numbered from 1 as on the screen. In the RRVV and RES cases the CIA fields belong
// to the second six selectors and to types 7 to 12. The private line turns this round: selectors 1
// to 6 fill the CIA fields, and both halves draw on types 1 to 6. So private selectors 1 and 7
// both list type 1 but fill AF_H_CIA and AF_H.
TEST(SlotsGrupo, CadaSelectorLlenaSuCampoConTablasDeSuTipo)
{
    struct Caso {
        const TLineaMortalidad& linea;
        int selector;
        std::string campo;
        // The column is the zero-based position of the slot's table id in the group's row; the
        // scripted Q_Tablas_Priv answer further down fills the same positions, 2 to 7 and 20 to
        // 25.
        int tipo, columna;
    };
    const std::vector<Caso> casos = {
        {LineaMortalidadRRVV(), 1, "AF_H", 1, 2},         {LineaMortalidadRRVV(), 6, "INV_M", 6, 7},
        {LineaMortalidadRRVV(), 7, "AF_H_CIA", 7, 8},     {LineaMortalidadRRVV(), 12, "INV_M_CIA", 12, 13},
        {LineaMortalidadRES(), 4, "BENEF_M", 4, 5},       {LineaMortalidadRES(), 9, "BENEF_H_CIA", 9, 10},
        {LineaMortalidadPriv(), 1, "AF_H_CIA", 1, 20},    {LineaMortalidadPriv(), 6, "INV_M_CIA", 6, 25},
        {LineaMortalidadPriv(), 7, "AF_H", 1, 2},         {LineaMortalidadPriv(), 12, "INV_M", 6, 7},
        {LineaMortalidadPriv(), 3, "BENEF_H_CIA", 3, 22}, {LineaMortalidadPriv(), 10, "BENEF_M", 4, 5},
    };
    for (const Caso& c : casos) {
        // Selector n is entry n - 1 of the list; at() throws if a line has too few slots.
        const TSlotGrupo& slot = c.linea.slotsGrupo.at(c.selector - 1);
        EXPECT_EQ(slot.campo, c.campo) << c.linea.grupoTablas << " selector " << c.selector;
        EXPECT_EQ(slot.tipoTabla, c.tipo) << c.linea.grupoTablas << " selector " << c.selector;
        EXPECT_EQ(slot.columna, c.columna) << c.linea.grupoTablas << " selector " << c.selector;
    }
    EXPECT_EQ(LineaMortalidadPriv().cajasGrupo[0], " Tablas Vida");
    EXPECT_EQ(LineaMortalidadPriv().cajasGrupo[1], " Tablas Pensiones ");
    EXPECT_EQ(LineaMortalidadRES().detalleGrupos, "Q_detalle_RES");
}

class GruposTablas : public ::testing::Test {
protected:
    // A second, not current group of `linea` whose slots all name table 1.
    void SegundoGrupo(const std::string& linea, const std::string& nombre)
    {
        // The values follow the table's column order: twelve slots naming table 1, then RP,
        // VIGENTE, the creator and the stamp. The id is fixed at 2, next to the initial group 1,
        // so call this once per line.
        server.exec("INSERT INTO mortalidad_grupos VALUES ('" + linea + "', 2, '" + nombre +
                    "', 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, '0', 'N', 1, '2025-06-01 08:00:00')");
    }
    // Returns every current group, so comparing with a single row also proves that no second group
    // is current.
    Rows vigentes(const std::string& linea) const
    {
        return server.query("SELECT ID_GRUPO FROM mortalidad_grupos WHERE VIGENTE = 'S' AND LINEA = '" + linea + "'");
    }
    // Gives one "name|state" text per group in the order shown, starting at row 1 because row 0 is
    // the heading.
    std::vector<std::string> nombres(TF_GrupoTablas& f) const
    {
        std::vector<std::string> lista;
        for (int r = 1; r < f.DBG_Grupos->RowCount; ++r)
            lista.push_back(f.DBG_Grupos->Cells[0][r].str() + "|" + f.DBG_Grupos->Cells[1][r].str());
        return lista;
    }

    zoztest::TestServer server;
    SesionPrueba sesion{server};
    ui::ScriptedHost host;
};

// Walks one form through three attempts in order: the group already current, a declined change and
// an accepted one. The later checks depend on the earlier attempts having changed nothing.
TEST_F(GruposTablas, AsignarDejaUnSoloGrupoVigenteYLoRegistra)
{
    SegundoGrupo("RRVV", "Grupo Dos");
    TF_SETUP_GrupoTablas_RRVV f;
    f.FormShow();
    EXPECT_EQ(nombres(f), (std::vector<std::string>{"Grupo Inicial RRVV|VIGENTE", "Grupo Dos|NO VIGENTE"}));
    // No row has been clicked yet, so there is no group to assign or view.
    EXPECT_FALSE(f.BB_Asignar->isEnabled());
    EXPECT_FALSE(f.BB_Vigentes->isEnabled());

    // The current group cannot be assigned again.
    ClicFila(f.DBG_Grupos, 1);
    EXPECT_TRUE(f.BB_Vigentes->isEnabled());
    EXPECT_FALSE(f.BB_Asignar->isEnabled());
    host.expectMessage(kModifica, MsgDlgType::Confirmation).answer(ui::mrYes);
    host.expectMessage("¿ Esta seguro de asignar como tablas vigentes el grupo Grupo Inicial RRVV?",
                       MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    host.expectBox("Grupo de tablas seleccionado ya se encuentra vigente vigente");
    // The button is disabled here, so the handler is called directly: it has to refuse the current
    // group by itself, and it does so after both confirmations.
    f.BB_AsignarClick();
    host.verifyAllShown();

    // Declining either confirmation sends nothing.
    ClicFila(f.DBG_Grupos, 2);
    EXPECT_TRUE(f.BB_Asignar->isEnabled());
    host.expectMessage(kModifica, MsgDlgType::Confirmation).answer(ui::mrNo);
    f.BB_AsignarClick();
    host.expectMessage(kModifica, MsgDlgType::Confirmation).answer(ui::mrYes);
    host.expectMessage("¿ Esta seguro de asignar como tablas vigentes el grupo Grupo Dos?", MsgDlgType::Confirmation)
        .answer(ui::mrNo);
    f.BB_AsignarClick();
    host.verifyAllShown();
    EXPECT_TRUE(f.BB_Asignar->isEnabled());
    EXPECT_EQ(vigentes("RRVV"), (Rows{{"1"}}));

    host.expectMessage(kModifica, MsgDlgType::Confirmation).answer(ui::mrYes);
    host.expectMessage("¿ Esta seguro de asignar como tablas vigentes el grupo Grupo Dos?", MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    host.expectBox("Proceso terminado con exito.");
    f.BB_AsignarClick();
    host.verifyAllShown();

    // The old group must lose its mark in the same step that gives it to group 2, or two rows
    // would come back.
    EXPECT_EQ(vigentes("RRVV"), (Rows{{"2"}}));
    EXPECT_EQ(vigentes("PRIV"), (Rows{{"1"}})) << "other lines keep theirs";
    EXPECT_EQ(nombres(f), (std::vector<std::string>{"Grupo Inicial RRVV|NO VIGENTE", "Grupo Dos|VIGENTE"}));
    // The list was read again after the save and no row is selected, so both buttons go off until
    // the next click.
    EXPECT_FALSE(f.BB_Asignar->isEnabled());
    EXPECT_FALSE(f.BB_Vigentes->isEnabled());
    // These are the values SegundoGrupo inserted; assigning a group must not rewrite who created
    // it or when.
    EXPECT_EQ(server.query("SELECT ID_USUARIO_ING, FECHA_ING FROM mortalidad_grupos WHERE LINEA = 'RRVV' AND ID_GRUPO = 2"),
              (Rows{{"1", "2025-06-01 08:00:00"}}))
        << "the group keeps its creator and stamp";
    // The newest log row names the group and the user who assigned it, which is the session's user
    // and not the group's creator.
    EXPECT_EQ(server.query("SELECT ID_GRUPO, ID_USUARIO_ING FROM mortalidad_grupos_asignacion WHERE LINEA = 'RRVV' "
                           "ORDER BY ID_ASIGNACION DESC LIMIT 1"),
              (Rows{{"2", std::to_string(sesion.usuario())}}));
}

TEST_F(GruposTablas, UnPasoRechazadoDejaElGrupoAnteriorVigente)
{
    SegundoGrupo("RRVV", "Grupo Dos");
    // The trigger refuses the log row, which is the last write before the transaction is accepted.
    // By then the old group has been retired and the new one marked, so finding group 1 still
    // current shows that those writes were undone.
    server.exec("CREATE TRIGGER rechaza_registro BEFORE INSERT ON mortalidad_grupos_asignacion "
                "BEGIN SELECT RAISE(ABORT, 'rechazado'); END");
    TF_SETUP_GrupoTablas_RRVV f;
    f.FormShow();
    ClicFila(f.DBG_Grupos, 2);
    host.expectMessage(kModifica, MsgDlgType::Confirmation).answer(ui::mrYes);
    host.expectMessage("¿ Esta seguro de asignar como tablas vigentes el grupo Grupo Dos?", MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    host.expectMessage("No se pudo actualizar la informacion.");
    f.BB_AsignarClick();
    host.verifyAllShown();
    EXPECT_EQ(vigentes("RRVV"), (Rows{{"1"}}));
    EXPECT_TRUE(f.BB_Asignar->isEnabled()) << "the list and buttons stay as they were";

    // The editor's save is rolled back the same way.
    SETUP_GrupoTablas_RRVV::ID_GRUPO_VER = 1;
    TF_SETUP_TabMortalidad_Vig_RRVV e;
    e.FormShow();
    e.show();
    QApplication::setActiveWindow(&e);
    host.expectMessage("Editará las tablas vigentes . ¿Desea continuar?", MsgDlgType::Confirmation).answer(ui::mrYes);
    QTest::mouseClick(e.BB_Editar, Qt::LeftButton);
    Teclea(e.TE_NombreGrupoTablas, "Grupo Tres");
    host.expectMessage(kModifica, MsgDlgType::Confirmation).answer(ui::mrYes);
    host.expectMessage("¿ Esta seguro de modificar tablas vigentes ?", MsgDlgType::Confirmation).answer(ui::mrYes);
    host.expectMessage("No se pudo actualizar la informacion.");
    e.BB_GrabarClick();
    host.verifyAllShown();
    EXPECT_EQ(vigentes("RRVV"), (Rows{{"1"}}));
    // Groups 1 and 2 remain; the third, inserted before the refused log row, is gone.
    EXPECT_EQ(server.query("SELECT COUNT(*) FROM mortalidad_grupos WHERE LINEA = 'RRVV'"), (Rows{{"2"}}));
    EXPECT_TRUE(e.BB_Grabar->isEnabled()) << "edit mode stays, with what was typed";
    EXPECT_EQ(e.TE_NombreGrupoTablas->Text.get(), "Grupo Tres");
    EXPECT_FALSE(e.TE_NombreGrupoTablas->ReadOnly);

    // "Editar" again would start from an empty name: it asks first, and No keeps it.
    host.expectMessage("¿Desea descartar los valores ingresados?", MsgDlgType::Confirmation).answer(ui::mrNo);
    QTest::mouseClick(e.BB_Editar, Qt::LeftButton);
    host.verifyAllShown();
    EXPECT_EQ(e.TE_NombreGrupoTablas->Text.get(), "Grupo Tres");
    // Saying Yes to discarding leads to the usual question about editing, so two answers are
    // queued for one click.
    host.expectMessage("¿Desea descartar los valores ingresados?", MsgDlgType::Confirmation).answer(ui::mrYes);
    host.expectMessage("Editará las tablas vigentes . ¿Desea continuar?", MsgDlgType::Confirmation).answer(ui::mrYes);
    QTest::mouseClick(e.BB_Editar, Qt::LeftButton);
    host.verifyAllShown();
    EXPECT_EQ(e.TE_NombreGrupoTablas->Text.get(), "");
}

// Each expectModal callback runs while its form is open, so the screens are nested as the user
// opens them: the base screen, the groups list, then the editor. The inner click returns when the
// editor closes, and the checks after it see the reloaded list.
TEST_F(GruposTablas, VerAbreElEditorYAlVolverRecargaLaLista)
{
    TF_SETUP_TabMortalidad_RRVV b;
    b.FormShow();
    EXPECT_TRUE(b.BB_Vigentes->isEnabled());
    host.expectModal<TF_SETUP_GrupoTablas_RRVV>([&](TF_SETUP_GrupoTablas_RRVV& f) {
        ClicFila(f.DBG_Grupos, 1);
        host.expectModal<TF_SETUP_TabMortalidad_Vig_RRVV>([&](TF_SETUP_TabMortalidad_Vig_RRVV& e) {
            EXPECT_EQ(e.TE_NombreGrupoTablas->Text.get(), "Grupo Inicial RRVV");
            // The change is made behind the list's back, so NO VIGENTE can appear in it just by
            // asking the server again.
            server.exec("UPDATE mortalidad_grupos SET VIGENTE = 'N'");  // seen when the list reloads
            e.SB_SalirClick();
        });
        // Selecting row 1 beforehand is what tells the editor which group to open; this test does
        // not set ID_GRUPO_VER itself.
        f.BB_VigentesClick();
        EXPECT_EQ(f.DBG_Grupos->Cells[1][1].str(), "NO VIGENTE");
        EXPECT_FALSE(f.BB_Vigentes->isEnabled());
        EXPECT_FALSE(f.BB_Asignar->isEnabled());
        f.SB_SalirClick();
    });
    b.BB_VigentesClick();
    host.verifyAllShown();
}

TEST_F(GruposTablas, UnaFilaSinGrupoNoHabilitaNada)
{
    // The line is left with no group and no assignment, which gives the list nothing to show.
    server.exec("DROP TRIGGER mortalidad_grupos_asignacion_borrado");
    server.exec("DELETE FROM mortalidad_grupos_asignacion WHERE LINEA = 'RRVV'");
    server.exec("DELETE FROM mortalidad_grupos WHERE LINEA = 'RRVV'");
    TF_SETUP_GrupoTablas_RRVV f;
    f.FormShow();
    EXPECT_EQ(f.Total_Grupos, 0);
    // Row 3 holds no group, so the click handler must not take a clicked row for a selected group.
    ClicFila(f.DBG_Grupos, 3);
    EXPECT_FALSE(f.BB_Vigentes->isEnabled());
    EXPECT_FALSE(f.BB_Asignar->isEnabled());
}

TEST_F(GruposTablas, ElEditorMuestraCambiaYGrabaUnGrupoNuevoVigente)
{
    // Adds a second table of type 5, the type listed by the fifth selector, so that one selector
    // offers a choice.
    server.exec("INSERT INTO mortalidad_tablas VALUES ('RRVV', 5, 2, 'Invalidos 2024', 1, '2026-01-01 10:00:00', '2024')");
    SETUP_GrupoTablas_RRVV::ID_GRUPO_VER = 1;
    TF_SETUP_TabMortalidad_Vig_RRVV e;
    e.FormShow();
    host.verifyAllShown();
    EXPECT_EQ(e.TE_NombreGrupoTablas->Text.get(), "Grupo Inicial RRVV");
    EXPECT_EQ(e.TE_ESTADO->Text.get(), "VIGENTE");
    // Each selector picks the group's table; the newest tables come first.
    for (int k = 0; k < 12; ++k) {
        // The new table takes place 0 in the fifth selector and pushes the group's table 1 to
        // place 1; the other selectors have table 1 at place 0.
        const int item = k == 4 ? 1 : 0;
        EXPECT_EQ(e.DBLK_Tabla[k]->ItemIndex, item) << "selector " << k + 1;
        // ID_TABLAS runs parallel to the items shown: the position chosen in a selector gives the
        // table id to store.
        EXPECT_EQ(e.ID_TABLAS[k].at(item), 1) << "selector " << k + 1;
    }
    EXPECT_EQ(e.DBLK_Tabla[4]->Items[0], "Invalidos 2024");
    EXPECT_EQ(e.DBLK_Tabla[0]->Text.get(), "RV SPP-S-2017 Afiliado Hombre");
    EXPECT_EQ(e.DBLK_Tabla[11]->Text.get(), "RV CIA-2020 Invalido Mujer");
    EXPECT_FALSE(e.GroupBox2->isEnabled());
    EXPECT_FALSE(e.BB_Grabar->isEnabled());

    host.expectMessage("Editará las tablas vigentes . ¿Desea continuar?", MsgDlgType::Confirmation).answer(ui::mrYes);
    // Editing starts a new group from the tables shown, so the name is emptied and the user, which
    // belongs to the stored group, is hidden.
    e.BB_EditarClick();
    EXPECT_TRUE(e.GroupBox1->isEnabled());
    EXPECT_TRUE(e.BB_Grabar->isEnabled());
    EXPECT_EQ(e.TE_NombreGrupoTablas->Text.get(), "");
    EXPECT_TRUE(e.TE_Usuario->isHidden());
    EXPECT_EQ(e.DBLK_Tabla[3]->palette().color(QPalette::Base), QApplication::palette().color(QPalette::ToolTipBase));

    // The flag caja marks the checks made before any confirmation and told in a box. The duplicate
    // name is found after both confirmations and told as a message, so the two kinds need
    // different answers queued.
    struct Caso {
        std::string que;
        std::function<void()> cambia;
        std::string mensaje;
        bool caja;
    };
    // The cases run on one form and build on each other. The second gives a valid name so that the
    // empty selector is what stops the save; the third picks a table again so that the name is
    // what stops it. That leaves the fifth selector on item 0, table 2, for the save that follows.
    const std::vector<Caso> casos = {
        {"blank name", [&] { e.TE_NombreGrupoTablas->Text = "  "; },
         "Debe ingresar nombre de Grupo de Tablas. Proceso cancelado.", true},
        {"a selector without a table",
         [&] { e.TE_NombreGrupoTablas->Text = "Grupo Nuevo"; e.DBLK_Tabla[4]->ItemIndex = -1; },
         "Debe escoger todas las tablas del grupo. Proceso cancelado.", true},
        {"an existing name", [&] { e.DBLK_Tabla[4]->ItemIndex = 0; e.TE_NombreGrupoTablas->Text = "Grupo Inicial RRVV"; },
         "Nombre de tabla ya existe. Intente nuevamente", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        c.cambia();
        if (!c.caja) {
            host.expectMessage(kModifica, MsgDlgType::Confirmation).answer(ui::mrYes);
            host.expectMessage("¿ Esta seguro de modificar tablas vigentes ?", MsgDlgType::Confirmation)
                .answer(ui::mrYes);
            host.expectMessage(c.mensaje);
        } else {
            host.expectBox(c.mensaje);
        }
        e.BB_GrabarClick();
        host.verifyAllShown();
        EXPECT_TRUE(e.BB_Grabar->isEnabled()) << "still editing";
        EXPECT_EQ(host.shown().back().hourglass, 0) << "said once the hourglass is gone";
    }
    // After three refused saves the initial group is still the only one of the line.
    EXPECT_EQ(server.query("SELECT COUNT(*) FROM mortalidad_grupos WHERE LINEA = 'RRVV'"), (Rows{{"1"}}));

    // A name made of blanks was refused above, but blanks around a name are kept and must reach
    // the server as typed.
    e.TE_NombreGrupoTablas->Text = " Grupo Nuevo ";
    host.expectMessage(kModifica, MsgDlgType::Confirmation).answer(ui::mrYes);
    host.expectMessage("¿ Esta seguro de modificar tablas vigentes ?", MsgDlgType::Confirmation).answer(ui::mrYes);
    host.expectBox("Proceso terminado con exito.");
    e.BB_GrabarClick();
    host.verifyAllShown();

    EXPECT_FALSE(e.BB_Grabar->isEnabled());
    EXPECT_FALSE(e.TE_Usuario->isHidden());
    // What was stored: the session's user, and the group current.
    EXPECT_EQ(e.TE_Usuario->Text.get(),
              server.query("SELECT NOMBRE || ' ' || APELLIDO FROM usuarios WHERE ID_USUARIO = " +
                           std::to_string(sesion.usuario()))[0][0]);
    EXPECT_EQ(e.TE_ESTADO->Text.get(), "VIGENTE");
    EXPECT_EQ(vigentes("RRVV"), (Rows{{"2"}}));
    // INV_H is 2 because the fifth selector was left on the new table; the other slots read here
    // keep table 1.
    EXPECT_EQ(server.query("SELECT NOMBRE, AF_H, INV_H, INV_M_CIA, RP, ID_USUARIO_ING FROM mortalidad_grupos "
                           "WHERE LINEA = 'RRVV' AND ID_GRUPO = 2"),
              (Rows{{" Grupo Nuevo ", "1", "2", "1", "0", std::to_string(sesion.usuario())}}));

    // The history lists the newest assignment first, and its three rows are the heading and two
    // assignments.
    TF_SETUP_HistoricoGrupos_RRVV h;
    h.FormShow();
    EXPECT_EQ(h.DBG_Grupos->Cells[0][1].str(), " Grupo Nuevo ");
    EXPECT_EQ(h.DBG_Grupos->Cells[1][1].str(),
              server.query("SELECT NOMBRE || ' ' || APELLIDO FROM usuarios WHERE ID_USUARIO = 1")[0][0]);
    EXPECT_EQ(h.DBG_Grupos->Cells[0][2].str(), "Grupo Inicial RRVV");
    EXPECT_EQ(h.DBG_Grupos->RowCount, 3);
}

// Clicks the field as the user does and types `texto` into whatever took
// the focus.
void ClicYTeclea(ui::TEdit* campo, const QString& texto)
{
    // The click comes first because it decides where the keys go.
    QTest::mouseClick(campo, Qt::LeftButton);
    // Keys go to the widget that has the focus and not to the field clicked, so a click that fails
    // to move the focus shows up as text in the wrong field. The window must be active, or there
    // is no focus widget to type into.
    QTest::keyClicks(QApplication::focusWidget(), texto);
}

// The group editor of each line, as the user meets it. Shown, its fields
// are read-only and look it: a click selects, typing changes nothing. While
// editing, only the name takes typing: a click on "Estado" takes the focus
// there, so what is typed next goes nowhere, and the name is stored as it
// was typed.
TEST_F(GruposTablas, UnCampoQueNoSeEscribeLoPareceYNoDesviaLasTeclas)
{
    struct Caso {
        std::string linea;
        std::function<TF_TabMortalidadVig*()> abre;
    };
    // Owns the form of the current line. On reset the next form is built before the previous one
    // is deleted, and the last one goes before the fixture's server and session.
    std::unique_ptr<TF_TabMortalidadVig> editor;
    const std::vector<Caso> casos = {
        {"RRVV", [] { SETUP_GrupoTablas_RRVV::ID_GRUPO_VER = 1; return new TF_SETUP_TabMortalidad_Vig_RRVV; }},
        {"PRIV", [] { SETUP_GrupoTablas_Priv::ID_GRUPO_VER = 1; return new TF_SETUP_TabMortalidad_Vig_Priv; }},
        {"RES", [] { SETUP_GrupoTablas_RES::ID_GRUPO_VER = 1; return new TF_SETUP_TabMortalidad_Vig_RES; }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.linea);
        editor.reset(c.abre());
        TF_TabMortalidadVig& e = *editor;
        e.show();
        e.FormShow();
        QApplication::setActiveWindow(&e);
        // Focus and mouse events need a window that is active and on screen, so the test stops
        // here if it does not appear.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&e));
        // Kept to check after the save that the original group still has its name.
        const std::string inicial = e.TE_NombreGrupoTablas->Text;
        const QColor ventana = e.palette().color(QPalette::Window);
        for (ui::TEdit* campo : {e.TE_NombreGrupoTablas, e.TE_ESTADO, e.TE_Usuario, e.TE_Fecha}) {
            SCOPED_TRACE(campo->objectName().toStdString());
            const std::string antes = campo->Text;
            EXPECT_EQ(ui::ShownBackground(*campo), ventana) << "shown, it looks read-only";
            ClicYTeclea(campo, "XY");
            // A read-only field still takes the focus, so the typed XY does reach it and has to be
            // ignored there.
            EXPECT_TRUE(campo->hasFocus());
            EXPECT_EQ(campo->Text.get(), antes);
        }

        host.expectMessage("Editará las tablas vigentes . ¿Desea continuar?", MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        QTest::mouseClick(e.BB_Editar, Qt::LeftButton);
        host.verifyAllShown();
        // Starting to edit emptied the name, so the typed text is the whole name and is not added
        // to the old one.
        ClicYTeclea(e.TE_NombreGrupoTablas, "Grupo Tres");
        EXPECT_EQ(e.TE_NombreGrupoTablas->Text.get(), "Grupo Tres");
        EXPECT_EQ(ui::ShownBackground(*e.TE_NombreGrupoTablas), QApplication::palette().color(QPalette::ToolTipBase));
        // If the click left the focus in the name, XY and the backspace would turn "Grupo Tres"
        // into "Grupo TresX".
        ClicYTeclea(e.TE_ESTADO, "XY");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        EXPECT_TRUE(e.TE_ESTADO->hasFocus());
        EXPECT_EQ(e.TE_ESTADO->Text.get(), "VIGENTE");
        EXPECT_EQ(ui::ShownBackground(*e.TE_ESTADO), ventana);
        EXPECT_EQ(e.TE_NombreGrupoTablas->Text.get(), "Grupo Tres") << "nothing typed lands in the name";

        host.expectMessage(kModifica, MsgDlgType::Confirmation).answer(ui::mrYes);
        host.expectMessage("¿ Esta seguro de modificar tablas vigentes ?", MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        host.expectBox("Proceso terminado con exito.");
        QTest::mouseClick(e.BB_Grabar, Qt::LeftButton);
        host.verifyAllShown();
        EXPECT_EQ(server.query("SELECT NOMBRE FROM mortalidad_grupos WHERE VIGENTE = 'S' AND LINEA = '" + c.linea + "'"),
                  (Rows{{"Grupo Tres"}}));
        // The save adds a group under the new name; the one that was being viewed is not renamed.
        EXPECT_EQ(server.query("SELECT COUNT(*) FROM mortalidad_grupos WHERE NOMBRE = '" + inicial + "'"),
                  (Rows{{"1"}}));
        EXPECT_EQ(ui::ShownBackground(*e.TE_NombreGrupoTablas), ventana) << "saved, it is shown read-only again";
        ClicYTeclea(e.TE_NombreGrupoTablas, "XY");
        EXPECT_EQ(e.TE_NombreGrupoTablas->Text.get(), "Grupo Tres");
    }
}

// Saves a group in RES and checks that neither the current group of RRVV nor its assignments mix
// with it.
TEST_F(GruposTablas, LaReservaTieneSuPropioHistorico)
{
    SETUP_GrupoTablas_RES::ID_GRUPO_VER = 1;
    TF_SETUP_TabMortalidad_Vig_RES e;
    e.FormShow();
    host.expectMessage("Editará las tablas vigentes . ¿Desea continuar?", MsgDlgType::Confirmation).answer(ui::mrYes);
    e.BB_EditarClick();
    e.TE_NombreGrupoTablas->Text = "Reserva Nueva";
    host.expectMessage(kModifica, MsgDlgType::Confirmation).answer(ui::mrYes);
    host.expectMessage("¿ Esta seguro de modificar tablas vigentes ?", MsgDlgType::Confirmation).answer(ui::mrYes);
    host.expectBox("Proceso terminado con exito.");
    e.BB_GrabarClick();
    host.verifyAllShown();
    EXPECT_EQ(vigentes("RES"), (Rows{{"2"}}));
    EXPECT_EQ(vigentes("RRVV"), (Rows{{"1"}}));

    TF_SETUP_GrupoTablas_RES f;
    f.FormShow();
    // The callback is queued first and runs inside BB_HistoricoClick, while the history is open;
    // it closes the form so that the call can return.
    host.expectModal<TF_SETUP_HistoricoGrupos_RES>([](TF_SETUP_HistoricoGrupos_RES& h) {
        EXPECT_EQ(h.DBG_Grupos->Cells[0][1].str(), "Reserva Nueva");
        EXPECT_EQ(h.DBG_Grupos->Cells[0][2].str(), "Grupo Inicial RES");
        EXPECT_EQ(h.DBG_Grupos->RowCount, 3) << "no other line's assignments";
        h.SB_SalirClick();
    });
    f.BB_HistoricoClick();
    host.verifyAllShown();
}

TEST_F(GruposTablas, ElNombreSeComparaTalComoSeEscribioConSusBlancos)
{
    SETUP_GrupoTablas_Priv::ID_GRUPO_VER = 1;
    TF_SETUP_TabMortalidad_Vig_Priv e;
    e.FormShow();
    // Does one whole edit and save, with existe choosing the outcome to expect. It must start in
    // view mode: after a refused save the form is still editing and would first ask about
    // discarding the values, so the refused call comes last.
    auto graba = [&](const std::string& nombre, bool existe) {
        host.expectMessage("Editará las tablas vigentes . ¿Desea continuar?", MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        e.BB_EditarClick();
        e.TE_NombreGrupoTablas->Text = nombre;
        host.expectMessage(kModifica, MsgDlgType::Confirmation).answer(ui::mrYes);
        host.expectMessage("¿ Esta seguro de modificar tablas vigentes ?", MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        if (existe)
            host.expectMessage("Nombre de tabla ya existe. Intente nuevamente");
        else
            host.expectBox("Proceso terminado con exito.");
        e.BB_GrabarClick();
        host.verifyAllShown();
        EXPECT_EQ(host.shown().back().hourglass, 0);
        EXPECT_TRUE(e.SB_Salir->isEnabled());
    };
    // The existing name with a trailing blank is another name, and is stored with it.
    graba("Grupo Inicial PRIV ", false);
    // The brackets make the trailing blank visible in the result.
    EXPECT_EQ(server.query("SELECT ID_GRUPO, '[' || NOMBRE || ']' FROM mortalidad_grupos WHERE LINEA = 'PRIV' "
                           "ORDER BY ID_GRUPO"),
              (Rows{{"1", "[Grupo Inicial PRIV]"}, {"2", "[Grupo Inicial PRIV ]"}}));
    graba("Grupo Inicial PRIV ", true);
    EXPECT_TRUE(e.BB_Grabar->isEnabled()) << "still editing";
    // Group 2 from the first save is still current, so the refused save did not retire it.
    EXPECT_EQ(vigentes("PRIV"), (Rows{{"2"}}));
}

TEST_F(GruposTablas, UnGrupoQueNoSePuedeMostrarQuedaEnVista)
{
    // The line has no group 99, so loading fails with an error and the editor stays in view mode
    // with empty selectors.
    SETUP_GrupoTablas_Priv::ID_GRUPO_VER = 99;
    TF_SETUP_TabMortalidad_Vig_Priv e;
    host.expectError("No se encontró el grupo de tablas 99.");
    e.FormShow();
    host.verifyAllShown();
    EXPECT_FALSE(e.BB_Grabar->isEnabled());
    EXPECT_FALSE(e.GroupBox1->isEnabled());

    // With no table in its selectors it cannot save.
    host.expectMessage("Editará las tablas vigentes . ¿Desea continuar?", MsgDlgType::Confirmation).answer(ui::mrYes);
    e.BB_EditarClick();
    // With a name given, the missing tables are what stops the save, and they do so before any
    // confirmation is asked.
    e.TE_NombreGrupoTablas->Text = "Sin Tablas";
    host.expectBox("Debe escoger todas las tablas del grupo. Proceso cancelado.");
    e.BB_GrabarClick();
    host.verifyAllShown();
}

// The statements the screens send, against a recording peer.
class GruposSecuencia : public ::testing::Test {
protected:
    GruposSecuencia()
    {
        // Plays the server: it picks an answer by the statement's name. Calls other than querie_in
        // are told "Exito", and queries without a case of their own get "vacio".
        peer.setScript([this](const RecordedCall& call) {
            const std::string nombre = Sentencia(call);
            if (call.method != "querie_in") return PeerAnswer::result("Exito");
            // Each reading of the clock is one second later than the one before, 10:20:10 and then
            // 10:20:11, so a test can tell which reading a statement carried.
            if (nombre == "Q_FechaSystem")
                return PeerAnswer::rows({{"15/03/2026 10:20:" + std::to_string(10 + lecturas++)}});
            // Matches by the start of the name, so it serves the group list whatever the line's
            // suffix.
            if (nombre.rfind("Q_GrupoTablas", 0) == 0)
                return PeerAnswer::rows({{"Uno", "VIGENTE", "1", "S"}, {"Dos", "NO VIGENTE", "2", "N"}});
            if (nombre == "Q_Tablas_Priv") {
                // Group 1 as shown first; group 7 as the editor's save stored it.
                const bool nuevo = Parametros(call).at(0).second == "7";
                // The row has 26 cells, and the ones filled sit where the slots' columns point.
                // Cell 20 is the first selector of the upper box, so the saved group differs from
                // the first one there.
                std::vector<std::string> fila(26, "");
                fila[0] = nuevo ? "7" : "1";
                fila[1] = nuevo ? "Privado Nuevo" : "Privado";
                for (int c = 2; c <= 7; ++c) fila[c] = "1";      // the pension tables
                for (int c = 20; c <= 25; ++c) fila[c] = "2";    // the life tables
                if (nuevo) fila[20] = "1";
                fila[16] = nuevo ? "15/03/2026 10:20:10" : "01/02/2026 09:00:00";
                fila[18] = "Ana Torres";
                fila[19] = nuevo ? "VIGENTE" : "NO VIGENTE";
                return PeerAnswer::rows({fila});
            }
            // Newest table first, as the server lists them.
            if (nombre == "Q_NombreTablas_Det_Priv") return PeerAnswer::rows({{"1", "2", "Dos"}, {"1", "1", "Uno"}});
            // The highest group is 6, so the editor must store the new one as 7, the id that
            // selects the second form of the row above.
            if (nombre == "Q_Max_Grupo_Priv") return PeerAnswer::rows({{"6"}});
            return PeerAnswer::result("vacio");
        });
    }
    // Keeps the named statements and any rollback, so a rollback would break the comparison with
    // the expected steps.
    std::vector<std::string> pasos() const
    {
        std::vector<std::string> nombres;
        for (const std::string& nombre : peer.sequence())
            if (nombre.rfind("Q_", 0) == 0 || nombre == "Rollback_Transaction") nombres.push_back(nombre);
        return nombres;
    }
    // Gives the parameters of each sending of a statement, in the order sent; at(0) on the result
    // throws if it was not sent at all.
    std::vector<Pares> escrituras(const std::string& nombre) const
    {
        std::vector<Pares> lista;
        for (const RecordedCall& call : peer.calls())
            if (Sentencia(call) == nombre) lista.push_back(Parametros(call));
        return lista;
    }

    // Counts the clock readings answered so far; each test gets a new fixture and starts again at
    // 0.
    int lecturas = 0;
    RecordingPeer peer;
    ClientePeer cliente{peer};
    ui::ScriptedHost host;
};

TEST_F(GruposSecuencia, AsignarRetiraHaceVigenteYRegistraConDosLecturasDelReloj)
{
    TF_SETUP_GrupoTablas_Priv f;
    f.FormShow();
    ClicFila(f.DBG_Grupos, 2);
    host.expectMessage(kModifica, MsgDlgType::Confirmation).answer(ui::mrYes);
    host.expectMessage("¿ Esta seguro de asignar como tablas vigentes el grupo Dos?", MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    host.expectBox("Proceso terminado con exito.");
    f.BB_AsignarClick();
    host.verifyAllShown();
    // The writes lie between Q_Update_inicia and Q_Update_Acepta, and the list is read again after
    // the second. The clock is read once before marking the group and once more before logging it.
    EXPECT_EQ(pasos(), (std::vector<std::string>{"Q_GrupoTablas_Priv", "Q_Update_inicia", "Q_NoVig_GrupoTablas_Priv",
                                                 "Q_FechaSystem", "Q_Vig_GrupoTablas_Priv", "Q_FechaSystem",
                                                 "Q_Ins_GrupoDetalle_Priv", "Q_Update_Acepta", "Q_GrupoTablas_Priv"}));
    // Retiring names no group, so it has to come before the new group is marked or it would take
    // the mark off that one too.
    EXPECT_EQ(escrituras("Q_NoVig_GrupoTablas_Priv").at(0), (Pares{{"VIGENTE", "N"}}));
    const Pares vigente = escrituras("Q_Vig_GrupoTablas_Priv").at(0);
    const Pares registro = escrituras("Q_Ins_GrupoDetalle_Priv").at(0);
    EXPECT_EQ(vigente.at(0), (std::pair<std::string, std::string>{"ID_GRUPO", "2"}));
    EXPECT_EQ(vigente.at(2).second, "15/03/2026 10:20:10");
    EXPECT_EQ(registro.at(2).second, "15/03/2026 10:20:11") << "two readings of the server clock";
}

TEST_F(GruposSecuencia, LaCajaDeArribaDelPrivadoLlenaLosCamposCIA)
{
    SETUP_GrupoTablas_Priv::ID_GRUPO_VER = 1;
    TF_SETUP_TabMortalidad_Vig_Priv e;
    e.FormShow();
    host.verifyAllShown();
    // The scripted group has table 2 in cells 20 to 25 and table 1 in cells 2 to 7, so a swap of
    // the two boxes would show as "Uno" above and "Dos" below.
    for (int k = 0; k < 6; ++k) EXPECT_EQ(e.DBLK_Tabla[k]->Text.get(), "Dos") << "upper box, selector " << k + 1;
    for (int k = 6; k < 12; ++k) EXPECT_EQ(e.DBLK_Tabla[k]->Text.get(), "Uno") << "lower box, selector " << k + 1;
    EXPECT_EQ(e.GroupBox2->title().toStdString(), " Tablas Vida");

    host.expectMessage("Editará las tablas vigentes . ¿Desea continuar?", MsgDlgType::Confirmation).answer(ui::mrYes);
    e.BB_EditarClick();
    e.TE_NombreGrupoTablas->Text = "Privado Nuevo";
    // The list has the newest table first, "Dos" and then "Uno", so item 1 is table 1.
    e.DBLK_Tabla[0]->ItemIndex = 1;  // upper box, affiliate man: table 1
    host.expectMessage(kModifica, MsgDlgType::Confirmation).answer(ui::mrYes);
    host.expectMessage("¿ Esta seguro de modificar tablas vigentes ?", MsgDlgType::Confirmation).answer(ui::mrYes);
    host.expectBox("Proceso terminado con exito.");
    e.BB_GrabarClick();
    host.verifyAllShown();

    const Pares grupo = escrituras("Q_Ins_GrupoTablas_Priv").at(0);
    // The parameters are compared with their order. The change made in the upper box appears in
    // AF_H_CIA alone, as 1, while the other CIA fields keep 2 and the six fields of the lower box
    // keep 1.
    EXPECT_EQ(grupo, (Pares{{"ID_GRUPO", "7"},        {"NOMBRE", "Privado Nuevo"}, {"AF_H", "1"},
                            {"AF_M", "1"},            {"BENEF_H", "1"},            {"BENEF_M", "1"},
                            {"INV_H", "1"},           {"INV_M", "1"},              {"AF_H_CIA", "1"},
                            {"AF_M_CIA", "2"},        {"BENEF_H_CIA", "2"},        {"BENEF_M_CIA", "2"},
                            {"INV_H_CIA", "2"},       {"INV_M_CIA", "2"},          {"RP", "0"},
                            {"VIGENTE", "S"},         {"ID_USUARIO_ING", std::to_string(UsuarioConectado)},
                            {"FECHA_ING", "15/03/2026 10:20:10"}}));
    // The log row carries the second clock reading, one second after the group's own stamp.
    EXPECT_EQ(escrituras("Q_Ins_GrupoDetalle_Priv").at(0).at(2).second, "15/03/2026 10:20:11");
    // The editor then shows the group as stored, read back once.
    EXPECT_EQ(e.TE_NombreGrupoTablas->Text.get(), "Privado Nuevo");
    EXPECT_EQ(e.TE_ESTADO->Text.get(), "VIGENTE");
    EXPECT_EQ(e.TE_Fecha->Text.get(), "15/03/2026 10:20:10");
    EXPECT_EQ(e.TE_Usuario->Text.get(), "Ana Torres");
    // The first selector shows the table just chosen and the second the one it had, both taken
    // from the row answered for group 7.
    EXPECT_EQ(e.DBLK_Tabla[0]->Text.get(), "Uno");
    EXPECT_EQ(e.DBLK_Tabla[1]->Text.get(), "Dos");
    const std::vector<std::string> enviados = pasos();
    // The last ten steps are the whole save. The name check and the highest id come before the
    // transaction opens, and the single Q_Tablas_Priv after it is accepted is the editor reading
    // the group back.
    const std::vector<std::string> cola(enviados.end() - 10, enviados.end());
    EXPECT_EQ(cola, (std::vector<std::string>{"Q_Nombregrupotabla_existe_Priv", "Q_Max_Grupo_Priv", "Q_Update_inicia",
                                              "Q_NoVig_GrupoTablas_Priv", "Q_FechaSystem", "Q_Ins_GrupoTablas_Priv",
                                              "Q_FechaSystem", "Q_Ins_GrupoDetalle_Priv", "Q_Update_Acepta",
                                              "Q_Tablas_Priv"}));
}

}  // namespace
