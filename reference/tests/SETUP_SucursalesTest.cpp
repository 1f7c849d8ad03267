// The branch screen against a real server: adding (upper-cased, checked for
// blanks and repeats), deleting unless a user has the branch, and the listing.
#include <gtest/gtest.h>

#include "Catalogos_Comun.h"
#include "CatalogosSupport.h"
#include "COT_GENERALES.h"
#include "RegistroMenu.h"
#include "SETUP_Sucursales.h"
#include "SesionPrueba.h"
#include "TestServer.h"
#include "report/Report.h"
#include "ui/testing/ScriptedHost.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;
using catalogos_prueba::ClicFila;
using ui::MsgDlgType;

// Adding and deleting both happen on the screen itself, without a second dialog, so the tests set
// its fields or click a row and script only messages. A deleted branch stays in the table with its
// deletion date, so an empty FECHA_ELIM is what marks a branch in force.
class SETUP_Sucursales_Pantalla : public ::testing::Test {
protected:
    // The names the grid shows, row 1 on.
    std::vector<std::string> nombresListados(TF_SETUP_Sucursales& f)
    {
        std::vector<std::string> nombres;
        // RowCount includes the heading in row 0, so a list without branches gives an empty
        // vector.
        for (int r = 1; r < f.SG_Sucursales->RowCount; ++r) nombres.push_back(f.SG_Sucursales->Cells[0][r]);
        return nombres;
    }

    // Declared before the session, which is built on it and must not outlive it.
    zoztest::TestServer server;
    SesionPrueba sesion{server};
    ui::ScriptedHost host;
};

TEST_F(SETUP_Sucursales_Pantalla, SeAbreDesdeElMenuConLaListaCargada)
{
    host.expectModal<TF_SETUP_Sucursales>([](TF_SETUP_Sucursales& f) {
        EXPECT_EQ(F_SETUP_Sucursales, &f);
        // The first name by alphabetical order is already there when the menu shows the screen;
        // the tests that build the form themselves call FormShow to load it.
        EXPECT_EQ(f.SG_Sucursales->Cells[0][1].str(), "AREQUIPA");
        f.SB_SalirClick();
    });
    AbrePantalla(F_SETUP_Sucursales, nullptr);
    host.verifyAllShown();
    EXPECT_EQ(F_SETUP_Sucursales, nullptr);
}

TEST_F(SETUP_Sucursales_Pantalla, AgregaLaSucursalConSusLetrasAaZEnMayusculas)
{
    TF_SETUP_Sucursales f;
    f.FormShow();
    EXPECT_EQ(nombresListados(f), (std::vector<std::string>{"AREQUIPA", "LIMA CENTRO", "MIRAFLORES", "TRUJILLO"}));

    // Only the letters a to z are put in capitals, so the ñ stays small: lima piña becomes LIMA
    // PIñA in the question, the table and the grid alike.
    f.TE_Sucu->Text = "lima piña";
    f.TE_CodigoSucursal->Text = "lim05";
    host.expectMessage("Agregara la Sucursal LIMA PIñA. ¿Desea Continuar?", MsgDlgType::Confirmation).answer(ui::mrYes);
    host.expectMessage("Se ha actualizado exitosamente la informacion");
    f.BB_AgregarClick();
    host.verifyAllShown();

    // The new branch takes id 5, after the four starting ones, and its deletion date is empty, so
    // it is in force.
    EXPECT_EQ(server.query("SELECT ID_SUCURSAL, NOMBRE_SUCURSAL, CODIGO_SUCURSAL, ID_USUARIO, FECHA_CREADO, FECHA_ELIM "
                           "FROM sucursales WHERE ID_SUCURSAL = 5"),
              (Rows{{"5", "LIMA PIñA", "LIM05", "1", catalogos_prueba::HoyIso(server), ""}}));
    EXPECT_EQ(nombresListados(f),
              (std::vector<std::string>{"AREQUIPA", "LIMA CENTRO", "LIMA PIñA", "MIRAFLORES", "TRUJILLO"}));
    // Names are in column 0 and codes in column 1. The new branch is in row 3 because the list is
    // sorted by name again after the addition.
    EXPECT_EQ(f.SG_Sucursales->Cells[1][3].str(), "LIM05");
    // The fields are emptied only after a save; a refusal leaves them for the user to correct.
    EXPECT_EQ(f.TE_Sucu->Text.get(), "");
    EXPECT_EQ(f.TE_CodigoSucursal->Text.get(), "");
}

TEST_F(SETUP_Sucursales_Pantalla, RechazaDatosEnBlancoYNombresOCodigosRepetidos)
{
    struct Caso {
        std::string nombre, codigo;
        bool pregunta;  // the refusal comes after the confirmation
        std::string mensaje;
    };
    const std::string faltan = "Favor ingrese todos los datos de la Sucursal.";
    const std::string repetida = "No se puede grabar esta Sucursal : Nombre o Codigo ya existe.";
    // Blank fields are refused before the question, repeats after it. Either field alone is enough
    // for a repeat: miraflores matches an existing name, and " lim01", trimmed and in capitals,
    // matches the code of LIMA CENTRO.
    const std::vector<Caso> casos = {
        {"", "LIM09", false, faltan},
        {"   ", "LIM09", false, faltan},
        {"NUEVA", "  ", false, faltan},
        {"miraflores", "LIM09", true, repetida},
        {"NUEVA", " lim01", true, repetida},
    };
    TF_SETUP_Sucursales f;
    f.FormShow();
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre + "/" + caso.codigo);
        f.TE_Sucu->Text = caso.nombre;
        f.TE_CodigoSucursal->Text = caso.codigo;
        // The screen puts the typed name in capitals before it checks anything, so the question
        // and the field afterwards show miraflores as MIRAFLORES.
        const std::string nombre = catalogos::MayusculasAZ(caso.nombre);
        // Only the question depends on the case; the refusal below it is expected in all of them.
        if (caso.pregunta)
            host.expectMessage("Agregara la Sucursal " + nombre + ". ¿Desea Continuar?", MsgDlgType::Confirmation)
                .answer(ui::mrYes);
        host.expectMessage(caso.mensaje);
        f.BB_AgregarClick();
        host.verifyAllShown();
        EXPECT_EQ(f.TE_Sucu->Text.get(), nombre) << "a refusal keeps what was typed";
    }
    EXPECT_EQ(server.query("SELECT COUNT(*) FROM sucursales"), (Rows{{"4"}}));
}

TEST_F(SETUP_Sucursales_Pantalla, EliminaLaSucursalDeLaFilaElegida)
{
    TF_SETUP_Sucursales f;
    f.FormShow();
    EXPECT_FALSE(f.BB_Eliminar->isEnabled());
    // Row 4 is the last of the starting list, TRUJILLO. The button stays disabled until a row has
    // been clicked.
    ClicFila(f.SG_Sucursales, 4);
    EXPECT_TRUE(f.BB_Eliminar->isEnabled());

    host.expectMessage("¿Seguro desea eliminar la Sucursal : TRUJILLO?", MsgDlgType::Confirmation).answer(ui::mrYes);
    host.expectMessage("Se ha actualizado exitosamente la informacion");
    f.BB_EliminarClick();
    host.verifyAllShown();

    // Deleting fills in today's date and the user on the same row, instead of removing it.
    EXPECT_EQ(server.query("SELECT FECHA_ELIM, ELIM_POR FROM sucursales WHERE ID_SUCURSAL = 4"),
              (Rows{{catalogos_prueba::HoyIso(server), "1"}}));
    EXPECT_EQ(nombresListados(f), (std::vector<std::string>{"AREQUIPA", "LIMA CENTRO", "MIRAFLORES"}));
}

TEST_F(SETUP_Sucursales_Pantalla, TrasEliminarNingunaFilaQuedaElegida)
{
    TF_SETUP_Sucursales f;
    f.FormShow();
    ClicFila(f.SG_Sucursales, 2);
    host.expectMessage("¿Seguro desea eliminar la Sucursal : LIMA CENTRO?", MsgDlgType::Confirmation).answer(ui::mrYes);
    host.expectMessage("Se ha actualizado exitosamente la informacion");
    f.BB_EliminarClick();
    host.verifyAllShown();

    // MIRAFLORES moved into the deleted branch's row: it is not the next one to go.
    EXPECT_EQ(nombresListados(f), (std::vector<std::string>{"AREQUIPA", "MIRAFLORES", "TRUJILLO"}));
    EXPECT_TRUE(f.SG_Sucursales->selectionModel()->selectedIndexes().isEmpty());
    // Qt keeps the current cell apart from the selection, and clearing one does not clear the
    // other. Both are checked because a row left current could still be taken as the one to
    // delete.
    EXPECT_EQ(f.SG_Sucursales->currentRow(), -1);
    EXPECT_FALSE(f.BB_Eliminar->isEnabled());

    // TRUJILLO is now in row 3, one up from where it started, since the deletion closed the gap.
    ClicFila(f.SG_Sucursales, 3);
    EXPECT_TRUE(f.BB_Eliminar->isEnabled()) << "a click picks a row again";
    host.expectMessage("¿Seguro desea eliminar la Sucursal : TRUJILLO?", MsgDlgType::Confirmation).answer(ui::mrNo);
    f.BB_EliminarClick();
    host.verifyAllShown();
}

TEST_F(SETUP_Sucursales_Pantalla, NoEliminaUnaSucursalQueTieneUsuarios)
{
    // The user's branch is stored as text padded with zeros, while ids read from sucursales come
    // without them, as in the "5" above. The check for users has to match the two forms.
    server.exec("UPDATE usuarios SET ID_SUCURSAL = '003' WHERE ID_USUARIO = 1");  // AREQUIPA
    TF_SETUP_Sucursales f;
    f.FormShow();
    ClicFila(f.SG_Sucursales, 1);

    host.expectMessage("¿Seguro desea eliminar la Sucursal : AREQUIPA?", MsgDlgType::Confirmation).answer(ui::mrYes);
    // The users are looked up only after the Yes, so the refusal follows the question.
    host.expectMessage("No se puede eliminar la sucursal ya que al menos un usuario la tiene asignada");
    f.BB_EliminarClick();
    host.verifyAllShown();

    EXPECT_EQ(server.query("SELECT COUNT(*) FROM sucursales WHERE FECHA_ELIM IS NULL"), (Rows{{"4"}}));

    // No at the question retires nothing either.
    host.expectMessage("¿Seguro desea eliminar la Sucursal : AREQUIPA?", MsgDlgType::Confirmation).answer(ui::mrNo);
    // The row was not clicked again: the refusal left AREQUIPA picked, and the question names it
    // once more.
    f.BB_EliminarClick();
    EXPECT_EQ(server.query("SELECT COUNT(*) FROM sucursales WHERE FECHA_ELIM IS NULL"), (Rows{{"4"}}));
}

TEST_F(SETUP_Sucursales_Pantalla, ImprimeElListadoDeSucursalesEnPdf)
{
    TF_SETUP_Sucursales f;
    f.FormShow();
    // The click enables Eliminar, so the last check of this test can show that printing disables
    // it.
    ClicFila(f.SG_Sucursales, 2);
    std::string texto;
    bool pdf = false;
    catalogos_prueba::MarcoPdf marco;
    Qt::Alignment pie;
    // Everything needed from the report is copied out while the preview is open. The two PDFs get
    // different names in the server's temporary folder, so neither overwrites the other.
    host.expectPreview([&](const report::Report& listado) {
        texto = listado.plainText();
        pdf = catalogos_prueba::EsPdf(listado, server.tempDir() / "sucursales.pdf");
        marco = catalogos_prueba::LeeMarco(listado, server.tempDir() / "marco.pdf");
        pie = listado.frame.footerAlign;
    });
    f.BB_ImprimirClick();
    host.verifyAllShown();

    EXPECT_TRUE(pdf);
    // Letter paper, the server's date and the company above the title, the page count below.
    EXPECT_EQ(marco.paginas, 1);
    EXPECT_TRUE(marco.tamano.starts_with("612 x 792 pts")) << marco.tamano;
    EXPECT_EQ(marco.cabecera, catalogos_prueba::HoyListado(server) + " Ortivan") << marco.texto;
    EXPECT_EQ(marco.pie, "Página 1 de 1") << marco.texto;
    // This listing has its page count on the left, whereas the price-index listing has it on the
    // right, so the alignment belongs to each report.
    EXPECT_EQ(pie, Qt::AlignLeft);
    EXPECT_NE(texto.find("Listado de Sucursales"), std::string::npos) << texto;
    EXPECT_NE(texto.find("NOMBRE SUCURSAL\tCODIGO"), std::string::npos) << texto;
    // A tab separates the columns in the plain text, so this matches a name together with its own
    // code and not just somewhere on the page.
    EXPECT_NE(texto.find("LIMA CENTRO\tLIM01"), std::string::npos) << texto;
    EXPECT_NE(texto.find("TRUJILLO\tTRU01"), std::string::npos) << texto;
    EXPECT_FALSE(f.BB_Eliminar->isEnabled()) << "printing disables Eliminar until a row is clicked";
}

}  // namespace
