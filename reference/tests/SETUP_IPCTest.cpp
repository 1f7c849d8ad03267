// The price-index screen and its dialogs against a real server: the years
// offered, inserting and correcting a month, refusals, the download and the
// printed listing of a year.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include "COT_GENERALES.h"
#include "CatalogosSupport.h"
#include "LeeLibro.h"
#include "ReferenciaMensualSupport.h"
#include "RegistroMenu.h"
#include "SETUP_EditarIPC.h"
#include "SETUP_IPC.h"
#include "SETUP_InsertaIPC.h"
#include "SesionPrueba.h"
#include "TestServer.h"
#include "ui/testing/ScriptedHost.h"

namespace fs = std::filesystem;
using namespace referencia_prueba;
using Rows = std::vector<std::vector<std::string>>;

namespace {

// The tests share one pattern: seed months with valor, open the form, pick a year, script the
// host, call a handler, then compare table and grid. Seeding has to come before the form is built
// or the year is picked, because that is when the screen reads the table.
class SETUP_IPCPantalla : public ::testing::Test {
protected:
    // Writes a month in force ('S') with a date of 10 characters and no time. The number is passed
    // as text and quoted as it stands, so a test decides exactly what is stored.
    void valor(int anno, int mes, const std::string& ipc)
    {
        server.exec("INSERT INTO ipc (MES, ANNO, ID_USUARIO, FECHA_CREADO, IPC, ID_VIGENTE) VALUES (" +
                    std::to_string(mes) + ", " + std::to_string(anno) + ", 1, '2024-01-01', '" + ipc + "', 'S')");
    }
    // Acts as a click on a month: row 1 is January and row 12 December. Row must be set first,
    // since the signal has no argument to say which row was clicked.
    static void clic(ui::TStringGrid* grid, int fila)
    {
        grid->Row = fila;
        emit grid->OnClick();
    }

    // The session refers to the server, so the server is declared first; members are destroyed in
    // reverse, which ends the session before its server.
    zoztest::TestServer server;
    SesionPrueba sesion{server};
    ui::ScriptedHost host;
};

TEST_F(SETUP_IPCPantalla, LosAnnosIncluyenElActualDelServidor)
{
    // Neither seeded year is the server's own, and 2022 is left out on purpose: the list must hold
    // 2023, 2021 and the current year, without filling the gap.
    valor(2023, 1, "101.5");
    valor(2021, 1, "99.1");
    const std::string actual = std::to_string(AnnoServidor(server));

    TF_Setup_IPC f;
    // Stops the test here if the count is wrong, because the next lines index up to item 2.
    ASSERT_EQ(f.CB_Anno->Items.Count(), 3);
    EXPECT_EQ(f.CB_Anno->Items[0], actual) << "newest first, and a new year can be started";
    EXPECT_EQ(f.CB_Anno->Items[1], "2023");
    EXPECT_EQ(f.CB_Anno->Items[2], "2021");
    EXPECT_EQ(f.SG_Ipc->Cells[0][0].str(), "Mes");
    EXPECT_EQ(f.SG_Ipc->Cells[1][0].str(), "IPC");
    // No year has been picked yet, so these labels show that the form opens on the first one
    // offered. All twelve months are listed even though the year has no values.
    EXPECT_EQ(f.SG_Ipc->Cells[0][1].str(), "Enero  " + actual);
    EXPECT_EQ(f.SG_Ipc->Cells[0][12].str(), "Diciembre  " + actual);
    EXPECT_TRUE(f.BB_Insertar->isEnabled());
    EXPECT_FALSE(f.BB_Editar->isEnabled());

    EligeAnno(f, "2023");
    EXPECT_EQ(f.SG_Ipc->Cells[0][1].str(), "Enero  2023");
    EXPECT_EQ(f.SG_Ipc->Cells[1][1].str(), "101.500");
    // A month without a value shows an empty cell, not 0.000.
    EXPECT_EQ(f.SG_Ipc->Cells[1][2].str(), "");
    host.verifyAllShown();
}

TEST_F(SETUP_IPCPantalla, InsertarGuardaElNumeroTecleado)
{
    // January to March are filled, so the insertion must land on April, the first month without a
    // value.
    valor(2024, 1, "1101.1");
    valor(2024, 2, "1102.2");
    valor(2024, 3, "1103.3");

    TF_Setup_IPC f;
    EligeAnno(f, "2024");
    EXPECT_EQ(f.SG_Ipc->Cells[1][1].str(), "1,101.100");
    ASSERT_TRUE(f.BB_Insertar->isEnabled());

    std::string etiqueta;
    host.expectModal<TF_SETUP_InsertaIPC>([&](TF_SETUP_InsertaIPC& d) {
        etiqueta = d.LB1->text().toStdString();
        // One number in three forms: typed as 105.20, stored as 105.2 and shown in the grid as
        // 105.200.
        d.CE_IPC_Nuevo->Text = "105.20";
        d.BB_GrabarClick();
        // The question and the success message are both answered inside the click, so the result
        // is already set when it returns.
        EXPECT_EQ(d.ModalResult.get(), ui::mrOk);
    });
    host.expectMessage("Grabara un nuevo valor de IPC para el mes de Abril  2024. ¿Desea Continuar?",
                       ui::MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    host.expectMessage("Se ha actualizado exitosamente la informacion");
    f.BB_InsertarClick();
    host.verifyAllShown();

    EXPECT_EQ(etiqueta, "Ingresara el Valor del IPC de Abril  2024");
    EXPECT_EQ(server.query("SELECT IPC, ID_VIGENTE, ID_USUARIO, length(FECHA_CREADO) FROM ipc WHERE ANNO = 2024 AND MES = 4"),
              (Rows{{"105.2", "S", std::to_string(sesion.usuario()), "19"}}))
        << "stored as the number typed; the insert dialog stamps date and time";
    EXPECT_EQ(f.SG_Ipc->Cells[1][4].str(), "105.200");
}

TEST_F(SETUP_IPCPantalla, InsertarSoloGrabaConSi)
{
    TF_Setup_IPC f;
    host.expectModal<TF_SETUP_InsertaIPC>([&](TF_SETUP_InsertaIPC& d) {
        d.CE_IPC_Nuevo->Text = "105.2";
        d.BB_GrabarClick();
        // After No the dialog is still open with its value, so the scripted user has to leave with
        // the exit button.
        EXPECT_EQ(d.ModalResult.get(), ui::mrNone);
        d.SB_SalirClick();
    });
    // The table is empty and no year was picked, so the question names January of the server's
    // year.
    const std::string pregunta = "Grabara un nuevo valor de IPC para el mes de Enero  " +
                                 std::to_string(AnnoServidor(server)) + ". ¿Desea Continuar?";
    host.expectMessage(pregunta, ui::MsgDlgType::Confirmation).answer(ui::mrNo);
    f.BB_InsertarClick();
    host.verifyAllShown();
    EXPECT_EQ(server.query("SELECT COUNT(*) FROM ipc"), (Rows{{"0"}}));
}

TEST_F(SETUP_IPCPantalla, UnaCorreccionRetiraElValorAnterior)
{
    valor(2024, 1, "101");
    valor(2024, 2, "102");
    valor(2024, 3, "103.5");

    TF_Setup_IPC f;
    EligeAnno(f, "2024");
    clic(f.SG_Ipc, 3);
    ASSERT_TRUE(f.BB_Editar->isEnabled());

    std::string mes, actual;
    host.expectModal<TF_SETUP_EditarIPC>([&](TF_SETUP_EditarIPC& d) {
        mes = d.TE_Mes->Text;
        actual = d.CE_IPC_Antiguo->Text;
        d.CE_IPC_Nuevo->Text = "103.75";
        d.BB_GrabarClick();
    });
    host.expectMessage("Grabara un nuevo valor de IPC para el mes de Marzo  2024. ¿Desea Continuar?",
                       ui::MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    host.expectMessage("Se ha actualizado exitosamente la informacion");
    f.BB_EditarClick();
    host.verifyAllShown();

    EXPECT_EQ(mes, "Marzo  2024");
    EXPECT_EQ(actual, "103.500");
    // A correction leaves two rows for March. The old one is marked 'N' and the new one 'S', so
    // anything that reads the value in force has to filter on ID_VIGENTE.
    EXPECT_EQ(server.query("SELECT IPC, ID_VIGENTE, length(FECHA_CREADO) FROM ipc WHERE ANNO = 2024 AND MES = 3 ORDER BY ID_IPC"),
              (Rows{{"103.5", "N", "10"}, {"103.75", "S", "10"}}))
        << "the edit dialog stamps the date alone";
    EXPECT_EQ(f.SG_Ipc->Cells[1][3].str(), "103.750");
    // Saving reloads the grid and drops the picked month, so another correction needs a new click.
    EXPECT_FALSE(f.BB_Editar->isEnabled());
}

TEST_F(SETUP_IPCPantalla, EditarYInsertarSegunLosMesesConValor)
{
    // Fills 2022 with 101 to 112, leaving no month to insert.
    for (int m = 1; m <= 12; ++m) valor(2022, m, std::to_string(100 + m));
    valor(2024, 1, "101");

    TF_Setup_IPC f;
    EligeAnno(f, "2022");
    EXPECT_FALSE(f.BB_Insertar->isEnabled()) << "a full year";
    EligeAnno(f, "2024");
    EXPECT_TRUE(f.BB_Insertar->isEnabled());

    // The order of the clicks matters. A month without a value does not enable the button at
    // first, and does not disable it after January has. The button can therefore be enabled over
    // an empty month, which is why the handler refuses on its own.
    clic(f.SG_Ipc, 5);
    EXPECT_FALSE(f.BB_Editar->isEnabled()) << "a month without a value";
    clic(f.SG_Ipc, 1);
    EXPECT_TRUE(f.BB_Editar->isEnabled());
    clic(f.SG_Ipc, 5);
    EXPECT_TRUE(f.BB_Editar->isEnabled()) << "left as it was";
    host.expectMessage("Error: Para editar IPC primero debe ser ingresado");
    f.BB_EditarClick();
    host.verifyAllShown();
}

TEST_F(SETUP_IPCPantalla, UnPasoRechazadoNoCambiaLaBaseYLoDice)
{
    valor(2024, 1, "101");
    // The trigger makes every later insert into ipc fail, so it has to come after the seeding,
    // which inserts too. ABORT undoes only the statement that failed; a retirement of the old row
    // done in a separate statement would stay unless the whole correction is rolled back.
    server.exec("CREATE TRIGGER falla_ipc BEFORE INSERT ON ipc BEGIN SELECT RAISE(ABORT, 'sin espacio'); END");

    TF_Setup_IPC f;
    EligeAnno(f, "2024");
    clic(f.SG_Ipc, 1);
    host.expectModal<TF_SETUP_EditarIPC>([&](TF_SETUP_EditarIPC& d) {
        d.CE_IPC_Nuevo->Text = "101.25";
        d.BB_GrabarClick();
        EXPECT_EQ(d.ModalResult.get(), ui::mrNone) << "a failed save keeps the dialog open";
        d.SB_SalirClick();
    });
    host.expectMessage("Grabara un nuevo valor de IPC para el mes de Enero  2024. ¿Desea Continuar?",
                       ui::MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    host.expectMessage("No se pudo actualizar la informacion.");
    f.BB_EditarClick();
    host.verifyAllShown();

    // One row, still 'S': the old value was not left retired without a successor.
    EXPECT_EQ(server.query("SELECT IPC, ID_VIGENTE FROM ipc"), (Rows{{"101", "S"}}));
    EXPECT_EQ(f.SG_Ipc->Cells[1][1].str(), "101.000");
}

TEST_F(SETUP_IPCPantalla, DescargaElAnnoComoSeMuestra)
{
    valor(2024, 1, "101.5");
    valor(2024, 2, "1102.25");
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const fs::path libro = fs::path(carpeta.path().toStdString()) / "ipc.xlsx";

    TF_Setup_IPC f;
    EligeAnno(f, "2024");
    // Descarga runs the click with the save dialog already scripted to answer with this path, and
    // hands back what the screen offered.
    ui::Expectation& guardar = Descarga(host, libro, [&] { f.BB_DescargarClick(); });

    EXPECT_EQ(guardar.offered().Title, "Descarga de IPC");
    EXPECT_EQ(guardar.offered().FileName, "IPC");
    const nlohmann::json celdas = LeeCeldas(libro);
    EXPECT_EQ(celdas["A1"], "MES");
    EXPECT_EQ(celdas["B1"], "IPC");
    EXPECT_EQ(celdas["A2"], "Enero  2024");
    EXPECT_EQ(celdas["B2"], 101.5);
    // A number without the grid's formatting, which would read 1,102.250.
    EXPECT_EQ(celdas["B3"], 1102.25);
    EXPECT_EQ(celdas["A13"], "Diciembre  2024");
    EXPECT_FALSE(celdas.contains("B4"));
    // Row 1 holds the headings and rows 2 to 13 the months, so nothing may follow row 13. March
    // has no value and its cell is missing.
    EXPECT_FALSE(celdas.contains("A14"));
}

// The listing prints exactly the months that have a value, in month order,
// even when a month in between has none.
TEST_F(SETUP_IPCPantalla, ElListadoImprimeLosMesesConValor)
{
    valor(2024, 1, "101.1");
    valor(2024, 2, "102.2");
    valor(2024, 4, "104.4");
    valor(2024, 5, "1105.5");
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const fs::path pdf = fs::path(carpeta.path().toStdString()) / "ipc.pdf";

    TF_Setup_IPC f;
    EligeAnno(f, "2024");
    std::string texto;
    catalogos_prueba::MarcoPdf marco;
    // The report is only at hand while the preview is open, so its text, both PDFs and its frame
    // are taken inside the lambda. The frame check gets a file of its own and leaves ipc.pdf alone
    // for the text search below.
    host.expectPreview([&](const report::Report& listado) {
        texto = listado.plainText();
        listado.exportPdf(pdf);
        marco = catalogos_prueba::LeeMarco(listado, fs::path(carpeta.path().toStdString()) / "marco.pdf");
        EXPECT_EQ(listado.frame.footerAlign, Qt::AlignRight);
    });
    f.BB_ImprimirClick();
    host.verifyAllShown();

    // The count covers the months printed, 4 here, not the twelve rows of the grid.
    EXPECT_EQ(SETUP_IPC::TotalIPC, 4);
    // The expected date comes from the server's database in local time, as day/month/year, so the
    // test holds on whatever day it runs.
    const std::string hoy = server.query("SELECT strftime('%d/%m/%Y', 'now', 'localtime')").at(0).at(0);
    EXPECT_EQ(texto, hoy + "\nOrtivan\nSetup IPC\nAño: 2024\nMES\tIPC\n"
                     "Enero  2024\t101.100\nFebrero  2024\t102.200\nAbril  2024\t104.400\nMayo  2024\t1,105.500\n");

    // The text of the PDF is searched piece by piece, so the spacing between its columns does not
    // matter.
    const std::string enPdf = TextoPdf(pdf);
    for (const char* esperado : {"Setup IPC", "Año: 2024", "Enero", "101.100", "Febrero", "102.200", "Abril", "104.400",
                                 "Mayo", "1,105.500"})
        EXPECT_NE(enPdf.find(esperado), std::string::npos) << esperado << "\n" << enPdf;
    EXPECT_EQ(enPdf.find("Marzo"), std::string::npos) << enPdf;
    // 612 by 792 points, at 72 to the inch, is 8.5 by 11 inches: Letter paper.
    EXPECT_TRUE(marco.tamano.starts_with("612 x 792 pts")) << marco.tamano;
    EXPECT_EQ(marco.cabecera, hoy + " Ortivan") << marco.texto;
    EXPECT_EQ(marco.pie, "Página 1 de 1") << marco.texto;
}

TEST_F(SETUP_IPCPantalla, UnAnnoSinValoresNoImprimeFilas)
{
    TF_Setup_IPC f;
    std::string texto;
    host.expectPreview([&](const report::Report& listado) { texto = listado.plainText(); });
    f.BB_ImprimirClick();
    host.verifyAllShown();
    // The total is a global, so it must be set again for each listing; otherwise a year without
    // values would keep the count of the one printed before.
    EXPECT_EQ(SETUP_IPC::TotalIPC, 0);
    EXPECT_NE(texto.find("Año: " + std::to_string(AnnoServidor(server)) + "\nMES\tIPC\n"), std::string::npos) << texto;
    // The text ends at the headings, so no row was printed, not even a blank one.
    EXPECT_TRUE(texto.ends_with("MES\tIPC\n")) << texto;
}

TEST_F(SETUP_IPCPantalla, ElMenuLaAbreYLaLibera)
{
    bool mostrada = false;
    host.expectModal<TF_Setup_IPC>([&](TF_Setup_IPC& f) {
        // While the screen is open the global points to it. The result goes into a flag because
        // the pointer is null again by the time it can be checked.
        mostrada = F_Setup_IPC == &f;
        f.SB_SalirClick();
    });
    QWidget principal;
    AbrePantalla(F_Setup_IPC, &principal);
    host.verifyAllShown();
    EXPECT_TRUE(mostrada);
    // The pointer is cleared when the form is freed, so nothing is left pointing at a destroyed
    // screen.
    EXPECT_EQ(F_Setup_IPC, nullptr);
}

// The checks of a typed value, in their order, in both dialogs.
TEST(SETUP_IPCRevision, LasRevisionesVanEnOrdenConSusMensajes)
{
    struct Caso {
        std::string valor, mensaje;
    };
    // The first failed check decides the message: number, then above zero, then decimals. Zeros at
    // the end do not count as decimals: 105.1230 is accepted as 105.123, while 105.1234 has four
    // and is refused.
    const std::vector<Caso> casos = {
        {"", "IPC ingresado no corresponde a un  numero.Intente nuevamente."},
        {"1.2.3", "IPC ingresado no corresponde a un  numero.Intente nuevamente."},
        {"0", "IPC ingresado debe ser mayor a cero."},
        {"0.000", "IPC ingresado debe ser mayor a cero."},
        {"105.1234", "IPC ingresado tiene mas de 3 decimales.Intente nuevamente."},
        {"105.1230", "Grabara un nuevo valor de IPC para el mes de Mayo  2024. ¿Desea Continuar?"},
    };
    // Without a screen, the test fills in the globals the dialogs read. ValorEdita is given in the
    // grid's three-decimal form, as when a month is picked there.
    SETUP_IPC::Mes = 5;
    SETUP_IPC::Anno = 2024;
    SETUP_IPC::MesInserta = "Mayo  2024";
    SETUP_IPC::ValorEdita = "104.000";
    for (const Caso& c : casos) {
        const bool pregunta = c.mensaje.starts_with("Grabara");
        // A new host for each case, so an expectation left over from one cannot answer for the
        // next.
        ui::ScriptedHost host;
        host.expectModal<TF_SETUP_InsertaIPC>([&](TF_SETUP_InsertaIPC& d) {
            d.CE_IPC_Nuevo->Text = c.valor;
            d.BB_GrabarClick();
        });
        // Queued after the dialog because it appears while the dialog's lambda is running. The
        // accepted value is answered No, which avoids a save: this test has no server.
        host.expectMessage(c.mensaje, pregunta ? ui::MsgDlgType::Confirmation : ui::MsgDlgType::Information)
            .answer(pregunta ? ui::mrNo : ui::mrOk);
        host.expectModal<TF_SETUP_EditarIPC>([&](TF_SETUP_EditarIPC& d) {
            d.CE_IPC_Nuevo->Text = c.valor;
            d.BB_GrabarClick();
        });
        host.expectMessage(c.mensaje, pregunta ? ui::MsgDlgType::Confirmation : ui::MsgDlgType::Information)
            .answer(pregunta ? ui::mrNo : ui::mrOk);
        TF_SETUP_InsertaIPC inserta;
        inserta.ShowModal();
        TF_SETUP_EditarIPC edita;
        edita.ShowModal();
        host.verifyAllShown();
    }
}

}  // namespace
