// Row selection driven through the event loop: the first click on a row of
// the plan list, of an option screen's grid and of a plan editor's option
// grid and of the plan log selects the whole row; a key in the plan log
// does too.
#include <gtest/gtest.h>

#include <QTest>

#include "COT_GENERALES.h"
#include "SETUP_Opciones.h"
#include "SETUP_PlanInicial.h"
#include "SETUP_PlanLog.h"
#include "SesionPrueba.h"
#include "Setup_Plan.h"
#include "TestServer.h"
#include "ui/testing/ScriptedHost.h"

namespace {

// Sends a real click to the centre of a cell. The cell is scrolled into view first, because its
// rectangle is relative to the viewport and may lie outside it. The viewport is the widget that
// gets a table's mouse events. The cell must hold an item. The arguments are row, then column, the
// reverse of Cells.
void Clic(ui::TStringGrid* grilla, int fila, int columna)
{
    grilla->scrollToItem(grilla->item(fila, columna));
    QTest::mouseClick(grilla->viewport(), Qt::LeftButton, {},
                      grilla->visualItemRect(grilla->item(fila, columna)).center());
}

// Tells whether the grid is in whole-row mode. The tests check that it is off before the first
// click, as a grid already in that mode would prove nothing.
bool FilaEntera(const ui::TStringGrid* grilla)
{
    return grilla->Options.get().Contains(ui::goRowSelect);
}

// The cells of `fila` the grid shows selected.
int Seleccionadas(const ui::TStringGrid* grilla, int fila)
{
    // The comparison adds 1 for each selected cell of the row and 0 for the others. A fully
    // selected row therefore gives the number of columns.
    int celdas = 0;
    for (const QModelIndex& i : grilla->selectionModel()->selectedIndexes()) celdas += i.row() == fila;
    return celdas;
}

// Clicks need a window that is really on screen. A failed ASSERT ends this helper, not the test
// that called it.
void Muestra(QWidget& form)
{
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
}

// Uses a real server so that the grids are filled by the screens' own loads before the clicks.
class SeleccionFila : public ::testing::Test {
protected:
    void TearDown() override { SETUP_PlanInicial::AbreEditorPlan = nullptr; }

    zoztest::TestServer server;
    SesionPrueba sesion{server};
    ui::ScriptedHost host;
};

TEST_F(SeleccionFila, ElPrimerClicEnLaListaDePlanesEligeLaFilaEntera)
{
    // Both versions are current, so the initial filter lists them on rows 1 and 2.
    server.exec("INSERT INTO planes (ID_PLAN, VERS, NOMBRE, ID_VIGENTE, FECHA_CREA) VALUES "
                "(1, 2, 'Uno', 'S', '2026-01-03 10:00:00'), (12, 3, 'Doce', 'S', '2026-01-04 10:00:00')");
    TF_SETUP_PlanInicial f;
    f.FormShow();
    Muestra(f);
    ASSERT_FALSE(FilaEntera(f.DBG_PLan));

    Clic(f.DBG_PLan, 2, 1);
    EXPECT_TRUE(FilaEntera(f.DBG_PLan)) << "the first click";
    // Four cells from one click. If the mode changed too late for that click, just the clicked
    // cell would be selected.
    EXPECT_EQ(Seleccionadas(f.DBG_PLan, 2), 4) << "every column of the row";
    EXPECT_TRUE(f.BB_Abrir->isEnabled());

    // A reload leaves no row picked; the next click picks one whole again.
    f.RG_Estado->ItemIndex = 2;
    EXPECT_FALSE(FilaEntera(f.DBG_PLan));
    EXPECT_FALSE(f.BB_Abrir->isEnabled());
    Clic(f.DBG_PLan, 1, 3);
    EXPECT_TRUE(FilaEntera(f.DBG_PLan));
    EXPECT_EQ(Seleccionadas(f.DBG_PLan, 1), 4);
    EXPECT_TRUE(f.BB_Abrir->isEnabled());
}

TEST_F(SeleccionFila, ElPrimerClicEnUnaGrillaDeOpcionesEligeLaFilaEntera)
{
    TF_SETUP_Opciones f;
    f.FormShow();
    Muestra(f);
    for (const char* tipo : {"PG", "GS"}) {
        SCOPED_TRACE(tipo);
        TF_SETUP_Opciones::TPestana& pestana = f.Pestana(tipo);
        // The grid's parent is its tab page. The page has to be in front, since a grid on a hidden
        // page cannot be clicked where the user would see it.
        f.PC->setCurrentWidget(pestana.Grilla->parentWidget());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        ASSERT_FALSE(FilaEntera(pestana.Grilla));
        Clic(pestana.Grilla, 1, 0);
        EXPECT_TRUE(FilaEntera(pestana.Grilla)) << "the first click";
        EXPECT_EQ(pestana.Grilla->Row, 1);
        // These grids have a single column, so one selected cell is the whole row.
        EXPECT_EQ(Seleccionadas(pestana.Grilla, 1), 1);
    }
}

TEST_F(SeleccionFila, ElPrimerClicEnLasGrillasDelPlanEligeLaFilaEntera)
{
    // The plan is a global that may still hold another test's values, so it is reset before it is
    // filled.
    Setup_Plan::PLAN = TFilaPlan();
    TFilaPlan& p = Setup_Plan::PLAN;
    p.Nombre = "Renta Segura";
    p.Descripcion = "Plan de prueba";
    p.Pension_Temporal = "S";
    p.Garantizado = 1;
    // The ages rise within each set of limits, as a plan that can be saved requires.
    p.LimEdad1 = "40"; p.LimEdad2 = "60"; p.LimEdad3 = "80";
    p.LimEdad1_C = "45"; p.LimEdad2_C = "65"; p.LimEdad3_C = "85";
    // The option lists are global too and are not part of PLAN, so resetting the plan does not
    // empty them.
    for (auto& l : Setup_Plan::OpcionesPlan) l.clear();
    Setup_Plan::ListaDelTipo("PG") = {{"PG5", ""}, {"PG10", ""}};
    Setup_Plan::ListaDelTipo("TP") = {{"TP5", ""}, {"TP10", ""}};
    ASSERT_TRUE(Setup_Plan::GrabaVersion(true, false).exito);
    SETUP_PlanInicial::Origen = "VE";
    SETUP_PlanInicial::VigentePlan = "S";
    TF_Setup_Plan f;
    f.FormShow();
    // A version opens locked. "Editar" is what makes the option grids take clicks, and it asks
    // first.
    host.expectMessage("Editara el Plan : Renta Segura. ¿Desea continuar?", ui::MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    f.BB_EditarClick();
    host.verifyAllShown();
    Muestra(f);
    for (const char* tipo : {"PG", "TP"}) {
        SCOPED_TRACE(tipo);
        ui::TStringGrid* grilla = f.Lista(tipo).Grilla;
        // Makes sure that row 1 exists before it is clicked.
        ASSERT_EQ(grilla->Cells[0][1].str(), "10 años");
        ASSERT_FALSE(FilaEntera(grilla));
        Clic(grilla, 1, 0);
        EXPECT_TRUE(FilaEntera(grilla)) << "the first click";
        EXPECT_EQ(grilla->Row, 1);
    }
}

TEST_F(SeleccionFila, UnaTeclaEnElLogEligeLaFilaEntera)
{
    // Two open rows of the version to show, so that the grid has content when the key arrives.
    server.exec("INSERT INTO planes_log VALUES (1, 4, 2, 1, '2026-01-02 10:00:00', NULL, NULL), "
                "(2, 4, 2, 1, '2026-01-06 11:00:00', NULL, NULL)");
    SETUP_PlanInicial::NUMERO_PLAN = 4;
    SETUP_PlanInicial::NUMERO_VERSION = 2;
    TF_SETUP_PlanLog f;
    f.FormShow();
    Muestra(f);
    f.DBG_PLanLog->setFocus();
    ASSERT_FALSE(FilaEntera(f.DBG_PLanLog));
    QTest::keyClick(f.DBG_PLanLog, Qt::Key_A);  // a key that moves nothing
    EXPECT_TRUE(FilaEntera(f.DBG_PLanLog)) << "the first key";
}

TEST_F(SeleccionFila, UnClicEnElLogEligeLaFilaEntera)
{
    // One closed and one open row: the open one has blank closing cells, and these must be
    // selected like the others.
    server.exec("INSERT INTO planes_log VALUES (1, 4, 2, 1, '2026-01-02 10:00:00', 1, '2026-01-05 09:30:00'), "
                "(2, 4, 2, 1, '2026-01-06 11:00:00', NULL, NULL)");
    SETUP_PlanInicial::NUMERO_PLAN = 4;
    SETUP_PlanInicial::NUMERO_VERSION = 2;
    TF_SETUP_PlanLog f;
    f.FormShow();
    Muestra(f);
    ASSERT_FALSE(FilaEntera(f.DBG_PLanLog));
    Clic(f.DBG_PLanLog, 2, 1);
    EXPECT_TRUE(FilaEntera(f.DBG_PLanLog)) << "the first click";
    EXPECT_EQ(Seleccionadas(f.DBG_PLanLog, 2), 4) << "every column of the row";
    // The second click moves the selection. Row 1 gains its four cells and row 2 keeps none.
    Clic(f.DBG_PLanLog, 1, 3);
    EXPECT_EQ(f.DBG_PLanLog->Row, 1);
    EXPECT_EQ(Seleccionadas(f.DBG_PLanLog, 1), 4);
    EXPECT_EQ(Seleccionadas(f.DBG_PLanLog, 2), 0);
}

}  // namespace
