// The locality screen against a real server: adding (the server's next id,
// the name trimmed), renaming, the refusals, deleting unless a user has the
// locality, and the dialog's exit question.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "COT_GENERALES.h"
#include "CamposPrueba.h"
#include "CatalogosSupport.h"
#include "RegistroMenu.h"
#include "SETUP_Localidad.h"
#include "SETUP_Localidad_Agregar.h"
#include "SesionPrueba.h"
#include "TestServer.h"
#include "ui/testing/ScriptedHost.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;
using catalogos_prueba::ClicFila;
using ui::MsgDlgType;

// The screen keeps localities as rows that are retired and replaced, not changed, so the tests
// compare the table, history included, with the names in the grid. Ids and grid rows are different
// things here: the grid is sorted by name, so LIMA has id 1 but sits in row 3 of the starting
// list.
class SETUP_Localidad_Pantalla : public ::testing::Test {
protected:
    // Reads the name column from row 1, since row 0 is the heading and RowCount includes it. The
    // names come in grid order, so a comparison checks the sorting as well as the contents.
    std::vector<std::string> nombresListados(TF_SETUP_Localidad& f)
    {
        std::vector<std::string> nombres;
        for (int r = 1; r < f.SG_Localidades->RowCount; ++r) nombres.push_back(f.SG_Localidades->Cells[0][r]);
        return nombres;
    }

    // Adds through "Agregar" and its dialog, answering Yes.
    void agrega(TF_SETUP_Localidad& f, const std::string& escrito, const std::string& nombre)
    {
        // The helper takes the name twice: as typed, and as the screen is expected to save it,
        // trimmed and in capitals.
        host.expectModal<TF_SETUP_Localidad_Agregar>([escrito](TF_SETUP_Localidad_Agregar& d) {
            d.TE_Localidad->Text = escrito;
            d.BB_GrabarClick();
        });
        // AREQUIPA is the locality the dialog's combo has selected on opening; the helper never
        // touches the combo, so the question has to name it.
        host.expectMessage("Creará la Localidad " + nombre + " utilizando los perfiles de la Localidad AREQUIPA. "
                           "¿Desea continuar?",
                           MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        host.expectMessage("Se ha actualizado exitosamente la informacion");
        f.BB_AgregarClick();
        // Checked inside the helper, so each addition is verified before the next one is scripted.
        host.verifyAllShown();
    }

    // The session needs a running server, so the server stays declared before it.
    zoztest::TestServer server;
    SesionPrueba sesion{server};
    ui::ScriptedHost host;
};

TEST_F(SETUP_Localidad_Pantalla, SeAbreDesdeElMenuConLaListaCargada)
{
    host.expectModal<TF_SETUP_Localidad>([](TF_SETUP_Localidad& f) {
        EXPECT_EQ(F_SETUP_Localidad, &f);
        // The list is already loaded here without a call to FormShow. The other tests build the
        // form directly and have to call FormShow themselves before reading the grid.
        EXPECT_EQ(f.SG_Localidades->Cells[0][1].str(), "AREQUIPA");
        f.SB_SalirClick();
    });
    AbrePantalla(F_SETUP_Localidad, nullptr);
    host.verifyAllShown();
    EXPECT_EQ(F_SETUP_Localidad, nullptr);
}

TEST_F(SETUP_Localidad_Pantalla, DosLocalidadesAgregadasSeguidasTomanIdsDistintos)
{
    TF_SETUP_Localidad f;
    f.FormShow();
    EXPECT_EQ(nombresListados(f), (std::vector<std::string>{"AREQUIPA", "CUSCO", "LIMA", "TRUJILLO"}));

    agrega(f, "  la molina ", "LA MOLINA");
    agrega(f, "surco", "SURCO");

    // The starting localities end at id 4, so the two additions must get 5 and 6. The date
    // comparison yields 1 when the row was stamped today, which keeps the expected values free of
    // a date.
    EXPECT_EQ(server.query("SELECT ID_LOCALIDAD, NOMBRE_LOCALIDAD, ID_USUARIO_ING, VIGENTE, date(FECHA_ING) = "
                           "date('now', 'localtime') FROM localidades WHERE ID_LOCALIDAD > 4 ORDER BY ID_LOCALIDAD"),
              (Rows{{"5", "LA MOLINA", "1", "S", "1"}, {"6", "SURCO", "1", "S", "1"}}));
    EXPECT_EQ(nombresListados(f),
              (std::vector<std::string>{"AREQUIPA", "CUSCO", "LA MOLINA", "LIMA", "SURCO", "TRUJILLO"}));
    // Row 3 is LA MOLINA, placed by its name and not at the end; the second column shows the name
    // of the user who added it.
    EXPECT_EQ(f.SG_Localidades->Cells[1][3].str(), "Administrador del Sistema");
    EXPECT_FALSE(f.BB_Editar->isEnabled());
    EXPECT_FALSE(f.BB_Eliminar->isEnabled());
}

TEST_F(SETUP_Localidad_Pantalla, RechazaUnNombreEnBlancoOYaIngresado)
{
    struct Caso {
        int modo;
        std::string nombre, mensaje;
    };
    const std::string repetido =
        "Nombre de la Localidad ya se encuentra ingresado en la base de datos. Proceso suspendido.";
    // The name is trimmed and put in capitals before it is checked: three spaces count as blank
    // and " lima " as a repeat of LIMA.
    const std::vector<Caso> casos = {
        {1, "   ", "Debe ingresar Nombre de la Localidad"},
        {1, " lima ", repetido},
        {2, "LIMA", repetido},  // a rename that keeps the name
    };
    TF_SETUP_Localidad f;
    f.FormShow();
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // These globals tell the dialog how to behave and must be set before it opens: 1 adds a
        // locality, 2 renames the selected one.
        SETUP_Localidad::LocalidadDesde = caso.modo;
        // This is the row in the grid, not the id: LIMA is third by name, after AREQUIPA and
        // CUSCO, and its id is 1.
        SETUP_Localidad::LocalidadSeleccionada = 3;  // LIMA
        host.expectModal<TF_SETUP_Localidad_Agregar>([&](TF_SETUP_Localidad_Agregar& d) {
            d.TE_Localidad->Text = caso.nombre;
            d.BB_GrabarClick();
            EXPECT_EQ(d.ModalResult, ui::mrNone) << "the dialog stays open";
        });
        // Only the refusal is scripted, so it has to come before any confirmation.
        host.expectMessage(caso.mensaje);
        TF_SETUP_Localidad_Agregar d(&f);
        d.ShowModal();
        host.verifyAllShown();
    }
    // In SQLite a comparison gives 1 or 0, so the sum counts the rows in force. Four of four means
    // that nothing was added or retired.
    EXPECT_EQ(server.query("SELECT COUNT(*), SUM(VIGENTE = 'S') FROM localidades"), (Rows{{"4", "4"}}));
}

TEST_F(SETUP_Localidad_Pantalla, CambiarElNombreRetiraLaFilaYAgregaOtraConElMismoId)
{
    TF_SETUP_Localidad f;
    f.FormShow();
    ClicFila(f.SG_Localidades, 3);
    ASSERT_TRUE(f.BB_Editar->isEnabled());

    host.expectModal<TF_SETUP_Localidad_Agregar>([](TF_SETUP_Localidad_Agregar& d) {
        EXPECT_EQ(d.GB_Localidad->title().toStdString(), " Editar Localidad ");
        EXPECT_EQ(d.TE_Localidad->Text.get(), "LIMA");
        // The dialog shows the id of the picked locality, 1, although the click was on row 3.
        EXPECT_EQ(d.TE_IDLOCALIDAD->Text.get(), "1");
        EXPECT_EQ(d.TE_UsuarioIng->Text.get(), "Administrador del Sistema");
        EXPECT_FALSE(d.CB_Localidad->isVisible());
        d.TE_Localidad->Text = "lima norte";
        d.BB_GrabarClick();
    });
    host.expectMessage("Modificará el nombre de la Localidad LIMA reemplazandolo por el nombre LIMA NORTE. "
                       "¿Desea continuar?",
                       MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    host.expectMessage("Se ha actualizado exitosamente la informacion");
    f.BB_EditarClick();
    host.verifyAllShown();

    // ID_LOCALIDAD does not identify a single row after a rename: both names share id 1, and
    // ID_CORR tells them apart in order of creation. The old row records who retired it and when;
    // the new one has both empty. Keeping the id means that data referring to the locality stays
    // valid.
    EXPECT_EQ(server.query("SELECT NOMBRE_LOCALIDAD, VIGENTE, ID_USUARIO_ANUL, FECHA_ANUL IS NOT NULL "
                           "FROM localidades WHERE ID_LOCALIDAD = 1 ORDER BY ID_CORR"),
              (Rows{{"LIMA", "N", "1", "1"}, {"LIMA NORTE", "S", "", "0"}}));
    EXPECT_EQ(nombresListados(f), (std::vector<std::string>{"AREQUIPA", "CUSCO", "LIMA NORTE", "TRUJILLO"}));
}

TEST_F(SETUP_Localidad_Pantalla, EliminaTrasDosConfirmacionesSiNingunUsuarioLaTiene)
{
    TF_SETUP_Localidad f;
    f.FormShow();

    // No at the second question retires nothing.
    ClicFila(f.SG_Localidades, 2);
    // Two questions guard a deletion, and here the second gets the No.
    host.expectMessage("Eliminará la Localidad CUSCO. ¿Desea continuar?", MsgDlgType::Confirmation).answer(ui::mrYes);
    host.expectMessage("Está Seguro que desea eliminar la Localidad CUSCO. ¿Desea continuar?", MsgDlgType::Confirmation)
        .answer(ui::mrNo);
    f.BB_EliminarClick();
    host.verifyAllShown();
    EXPECT_EQ(server.query("SELECT VIGENTE FROM localidades WHERE ID_LOCALIDAD = 4"), (Rows{{"S"}}));

    host.expectMessage("Eliminará la Localidad CUSCO. ¿Desea continuar?", MsgDlgType::Confirmation).answer(ui::mrYes);
    host.expectMessage("Está Seguro que desea eliminar la Localidad CUSCO. ¿Desea continuar?", MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    host.expectMessage("Se ha actualizado exitosamente la informacion");
    // No new click on the grid is needed: answering No left CUSCO selected.
    f.BB_EliminarClick();
    host.verifyAllShown();
    // The row stays in the table with 'N' and the user who retired it; it only disappears from the
    // list.
    EXPECT_EQ(server.query("SELECT VIGENTE, ID_USUARIO_ANUL FROM localidades WHERE ID_LOCALIDAD = 4"),
              (Rows{{"N", "1"}}));
    EXPECT_EQ(nombresListados(f), (std::vector<std::string>{"AREQUIPA", "LIMA", "TRUJILLO"}));
}

TEST_F(SETUP_Localidad_Pantalla, NoEliminaUnaLocalidadQueTieneUsuarios)
{
    // The assignment refers to the locality by its id, written as text. One such row is enough to
    // block the deletion.
    server.exec("INSERT INTO usuarios_localidad (ID_USUARIO, ID_LOCALIDAD, ID_USUARIOING, FECHA_ING) "
                "VALUES (1, '2', 1, datetime('now', 'localtime'))");  // AREQUIPA
    TF_SETUP_Localidad f;
    f.FormShow();
    ClicFila(f.SG_Localidades, 1);
    host.expectMessage("Eliminará la Localidad AREQUIPA. ¿Desea continuar?", MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    host.expectMessage("Está Seguro que desea eliminar la Localidad AREQUIPA. ¿Desea continuar?",
                       MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    // The users are checked only after both questions have been answered Yes, so the refusal comes
    // third.
    host.expectMessage("No se eliminar el acceso ya que al menos un usuario lo tiene asignado");
    f.BB_EliminarClick();
    host.verifyAllShown();

    EXPECT_EQ(server.query("SELECT VIGENTE FROM localidades WHERE ID_LOCALIDAD = 2"), (Rows{{"S"}}));
    // A refusal drops the selection, unlike a No at a question, so the user must click a row
    // again.
    EXPECT_FALSE(f.BB_Editar->isEnabled());
    EXPECT_FALSE(f.BB_Eliminar->isEnabled());
}

TEST_F(SETUP_Localidad_Pantalla, ElBotonDeSalidaDelDialogoPreguntaAntesDeCerrar)
{
    TF_SETUP_Localidad f;
    f.FormShow();
    SETUP_Localidad::LocalidadDesde = 1;
    host.expectModal<TF_SETUP_Localidad_Agregar>([](TF_SETUP_Localidad_Agregar& d) {
        EXPECT_EQ(d.GB_Localidad->title().toStdString(), " Ingreso Nueva Localidad ");
        EXPECT_EQ(d.CB_Localidad->Items.Count(), 4);
        EXPECT_EQ(d.CB_Localidad->Text.get(), "AREQUIPA");
        // The first exit gets the No, so the dialog keeps running with no result; the second gets
        // the Yes and closes it.
        d.SB_SalirClick();
        EXPECT_EQ(d.ModalResult, ui::mrNone);
        d.SB_SalirClick();
    });
    // Both questions have the same text, so only the order of the queue decides which answer goes
    // to which exit.
    host.expectMessage("No se ha agregado una nueva Localidad. ¿Desea continuar?", MsgDlgType::Confirmation)
        .answer(ui::mrNo);
    host.expectMessage("No se ha agregado una nueva Localidad. ¿Desea continuar?", MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    TF_SETUP_Localidad_Agregar d(&f);
    // A confirmed exit returns mrCancel, which lets the caller tell it from a save.
    EXPECT_EQ(d.ShowModal(), ui::mrCancel);
    host.verifyAllShown();
}

// The exit button's own question is the one about what was typed: Yes
// closes without a second one.
TEST_F(SETUP_Localidad_Pantalla, LaSalidaConUnNombreTecleadoPreguntaUnaSolaVez)
{
    TF_SETUP_Localidad f;
    f.FormShow();
    SETUP_Localidad::LocalidadDesde = 1;
    host.expectModal<TF_SETUP_Localidad_Agregar>([](TF_SETUP_Localidad_Agregar& d) {
        // Qt gives keyboard focus only within the active window, so the dialog must be made active
        // for typing and leaving the field to work as they do for a user.
        QApplication::setActiveWindow(&d);
        Teclea(d.TE_Localidad, "CUSCO");
        // A real mouse click, not a call to SB_SalirClick, so that the field is left with a typed
        // name in it on the way to the button. CUSCO already exists, and only one question is
        // scripted.
        QTest::mouseClick(d.SB_Salir, Qt::LeftButton);
    });
    host.expectMessage("No se ha agregado una nueva Localidad. ¿Desea continuar?", MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    TF_SETUP_Localidad_Agregar d(&f);
    EXPECT_EQ(d.ShowModal(), ui::mrCancel);
    host.verifyAllShown();
}

}  // namespace
