// The browse screens of mortality tables: opening from the menu, the name
// list, a search, the download read back and loaded again, and the listing.
#include <gtest/gtest.h>

#include <QStatusBar>
#include <QTemporaryDir>

#include <fstream>

#include "LeeLibro.h"
#include "MortalidadSupport.h"
#include "RecordingPeer.h"
#include "RegistroMenu.h"
#include "SETUP_TabMortalidad_Crear_RRVV.h"
#include "SETUP_TabMortalidad_Priv.h"
#include "SETUP_TabMortalidad_RES.h"
#include "SETUP_TabMortalidad_RRVV.h"
#include "SesionPrueba.h"
#include "TestServer.h"
#include "report/Report.h"
#include "ui/testing/ScriptedHost.h"

// Has to run before PantallaRegistrada is asked for a screen of this module.
void RegistraMenu_mortality();

namespace {

using mortalidad_prueba::Elige;

namespace fs = std::filesystem;
using Rows = std::vector<std::vector<std::string>>;
using ui::MsgDlgType;

// The order of the members matters: the session is opened against the server, and at the end the
// members go in reverse, so the session closes while its server still exists.
class ConsultaTablas : public ::testing::Test {
protected:
    zoztest::TestServer server;
    SesionPrueba sesion{server};
    ui::ScriptedHost host;
};

TEST_F(ConsultaTablas, SeAbrenDesdeElMenuYCrearTablaAbreLaCreacionDeSuLinea)
{
    RegistraMenu_mortality();
    // The function given here runs while the screen is open, inside the menu call further down. It
    // must end with SB_SalirClick, or the modal screen would not return. The creation screen is
    // expected from within, just before the button that opens it.
    host.expectModal<TF_SETUP_TabMortalidad_RRVV>([&](TF_SETUP_TabMortalidad_RRVV& f) {
        // The global pointer names the screen while it is open; the check after BitBtn1Click shows
        // that it is null again once the screen has closed.
        EXPECT_EQ(F_SETUP_TabMortalidad_RRVV, &f);
        EXPECT_EQ(f.DBLK_NombreTabla->Items.Count(), 0) << "code 0 names no table";
        // Download and print stay off as long as no table is chosen.
        EXPECT_FALSE(f.BB_Descargar->isEnabled());
        EXPECT_FALSE(f.BB_Imprimir->isEnabled());
        EXPECT_TRUE(f.BB_Vigentes->isEnabled());
        host.expectModal<TF_SETUP_TabMortalidad_Crear_RRVV>([](TF_SETUP_TabMortalidad_Crear_RRVV& c) {
            EXPECT_EQ(F_SETUP_TabMortalidad_Crear_RRVV, &c);
            EXPECT_FALSE(c.BB_Grabar->isEnabled());
            c.SB_SalirClick();
        });
        f.BitBtn1Click();
        EXPECT_EQ(F_SETUP_TabMortalidad_Crear_RRVV, nullptr);
        f.SB_SalirClick();
    });
    PantallaRegistrada("CH_13")(nullptr);
    host.verifyAllShown();

    // The private screen lists the official tables of the kind chosen.
    host.expectModal<TF_SETUP_TabMortalidad_Priv>([](TF_SETUP_TabMortalidad_Priv& f) {
        EXPECT_FALSE(f.CB_tipoTabla->isVisible());
        EXPECT_EQ(f.CB_tipoTabla->Text.get(), "Tablas Oficiales");
        // The type is fixed and hidden on this screen, so kind 5 alone gives code 5. The change
        // handler also selects the first name, which is why the text is there without a pick.
        f.CB_Tabla->ItemIndex = 5;
        f.CB_TablaChange();
        EXPECT_EQ(f.DBLK_NombreTabla->Text.get(), "RP SPP-I-2017 Invalido Hombre");
        EXPECT_EQ(f.CB_Tabla->Text.get(), "Tabla Inv./Fumador Hombre");
        f.SB_SalirClick();
    });
    PantallaRegistrada("CH_20")(nullptr);
    host.expectModal<TF_SETUP_TabMortalidad_RES>([](TF_SETUP_TabMortalidad_RES& f) {
        // Type 2 adds 6 to the kind, so kind 6 is code 12.
        Elige(f, 2, 6, 0);
        EXPECT_EQ(f.DBLK_NombreTabla->Text.get(), "RS CIA-2020 Invalido Mujer");
        f.SB_SalirClick();
    });
    PantallaRegistrada("ablasdeMortalidad1")(nullptr);
    host.verifyAllShown();
}

TEST_F(ConsultaTablas, SinTipoLaClaseDaUnCodigoSinTablasYBuscarRehusa)
{
    TF_SETUP_TabMortalidad_RRVV f;
    f.FormShow();
    f.CB_Tabla->ItemIndex = 2;  // type still blank: code 2 - 6
    f.CB_TablaChange();
    EXPECT_EQ(f.DBLK_NombreTabla->Items.Count(), 0);
    // Searching and printing make the same check and show the same box, so neither goes on without
    // a table.
    host.expectBox("Debe escoger una tabla. Intente nuevamente");
    f.BB_BuscarClick();
    host.expectBox("Debe escoger una tabla. Intente nuevamente");
    f.BB_ImprimirClick();
    host.verifyAllShown();
}

// More tables of one code than the original's fixed list held: each position
// still names its own table.
TEST_F(ConsultaTablas, CadaPosicionDeLaListaEligeSuPropiaTabla)
{
    server.exec("WITH RECURSIVE ids (n) AS (SELECT 2 UNION ALL SELECT n + 1 FROM ids WHERE n < 160) "
                "INSERT INTO mortalidad_tablas (LINEA, ID_TIPOTABLA, ID_TABLA, NOMBRE, ID_USUARIO_ING, FECHA_ING, "
                "ANNO_BASE) SELECT 'RRVV', 3, n, 'Tabla ' || n, 1, '2026-01-01 10:00:00', 2000 + n % 50 FROM ids");
    // Each added table gets a single row whose qx is made from its own id, so the value on screen
    // tells which table was really loaded: id 150 gives 0.150.
    server.exec("INSERT INTO mortalidad_filas (LINEA, ID_TIPOTABLA, ID_TABLA, MES, LX, FACTOR) "
                "SELECT 'RRVV', 3, ID_TABLA, 0, '0.' || ID_TABLA, '1' FROM mortalidad_tablas "
                "WHERE LINEA = 'RRVV' AND ID_TIPOTABLA = 3 AND ID_TABLA > 1");
    TF_SETUP_TabMortalidad_RRVV f;
    f.FormShow();
    // The list runs from id 160 down, so position 10 is 160 - 10 = 150.
    Elige(f, 1, 3, 10);
    EXPECT_EQ(f.Total_Tablas, 160);
    EXPECT_EQ(f.DBLK_NombreTabla->Text.get(), "Tabla 150");
    f.BB_BuscarClick();
    host.verifyAllShown();
    // One title row and the row of age 0.
    EXPECT_EQ(f.SG_Tabla->RowCount, 2);
    EXPECT_EQ(f.SG_Tabla->Cells[2][1].str(), "0.150000000");
    // 2000 + 150 % 50 = 2000, from the insert above.
    EXPECT_EQ(f.Label6->text().toStdString(), "Año Base :  2000");
    EXPECT_EQ(f.Label5->text().toStdString(), "Fecha Ingreso : 01/01/2026 10:00:00");
}

// Rows go at their age; an age past the rows answered grows the grid.
TEST(ConsultaTablasSecuencia, UnaEdadMasAllaDeLaGrillaLaAgranda)
{
    RecordingPeer peer;
    // A scripted peer takes the place of the server so that the rows can come out of order and go
    // past age 110. A statement not named here is answered "vacio", which stands for no rows.
    peer.setScript([](const RecordedCall& call) {
        const std::string nombre = Sentencia(call);
        if (nombre == "Q_NombreTablas") return PeerAnswer::rows({{"1", "7", "Tabla Rara", "1", "01/01/2026", "ANA", "2010"}});
        if (nombre == "Q_TablaMortalidad") return PeerAnswer::rows({{"2", "0.2", "0"}, {"0", "0.1", "0"}, {"130", "0.9", "0"}});
        if (nombre == "Q_FechaSystem") return PeerAnswer::rows({{"15/03/2026 10:20:30"}});
        return PeerAnswer::result("vacio");
    });
    ClientePeer cliente{peer};
    ui::ScriptedHost host;
    TF_SETUP_TabMortalidad_RRVV f;
    f.FormShow();
    Elige(f, 1, 1, 0);
    f.BB_BuscarClick();
    host.verifyAllShown();
    // A row stands at its age + 1 below the title row, so age 130 is row 131 and the grid needs
    // 132 rows.
    EXPECT_EQ(f.SG_Tabla->RowCount, 132);
    EXPECT_EQ(f.SG_Tabla->Cells[1][1].str(), "0");
    // Age 2 came first in the answer and still goes to row 3.
    EXPECT_EQ(f.SG_Tabla->Cells[2][3].str(), "0.200000000");
    EXPECT_EQ(f.SG_Tabla->Cells[1][131].str(), "130");
    // Age 1 was not answered, so its row stays blank instead of taking the next age.
    EXPECT_EQ(f.SG_Tabla->Cells[1][2].str(), "");

    // The listing keeps the answer's order; its date is the server's.
    std::string texto;
    // The text is copied out inside the function, as the report is handed over only for that call.
    host.expectPreview([&](const report::Report& listado) { texto = listado.plainText(); });
    f.BB_ImprimirClick();
    host.verifyAllShown();
    // rfind with position 0 makes this a check that the listing begins with the server's date.
    EXPECT_EQ(texto.rfind("15/03/2026", 0), 0u) << texto;
    EXPECT_NE(texto.find("2\t0.200000000\t0.000000000\n0\t0.100000000\t0.000000000\n130\t0.900000000"),
              std::string::npos)
        << texto;
}

TEST_F(ConsultaTablas, LaDescargaSeLeeYSeCargaSinCambios)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const fs::path libro = fs::path(carpeta.path().toStdString()) / "tabla.xlsx";

    TF_SETUP_TabMortalidad_RRVV f;
    f.FormShow();
    Elige(f, 1, 1, 0);
    f.BB_BuscarClick();
    // The dialogs are queued in the order of the download: confirmation, file name, final message.
    host.expectMessage("Descargará los datos de la tabla de mortalidad a Excel. ¿Desea continuar?",
                       MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    ui::Expectation& guardar = host.expectSave().choose(libro);
    host.expectMessage("La información se ha descargado en forma exitosa.");
    f.BB_DescargarClick();
    host.verifyAllShown();
    EXPECT_EQ(guardar.offered().Title, "Descarga Tabla Mortalidad");
    EXPECT_EQ(guardar.offered().FileName, "Tabla_Mortalidad");
    // The status bar is left with a single blank once the download ends, not with a progress text.
    EXPECT_EQ(f.SBar1_Status->currentMessage().toStdString(), " ");

    const nlohmann::json celdas = LeeCeldas(libro);
    EXPECT_EQ(celdas["B1"], "Tipo Tablas :Tablas SBS");
    EXPECT_EQ(celdas["B2"], "Tabla :Tabla Afiliado Hombre");
    EXPECT_EQ(celdas["B3"], "Nombre Tabla :RV SPP-S-2017 Afiliado Hombre");
    EXPECT_EQ(celdas["B4"], "Año Base :  2017");
    // Row 5 stays empty between the four heading lines and the column titles in row 6.
    EXPECT_FALSE(celdas.contains("B5"));
    EXPECT_EQ(celdas["B6"], "Año");
    EXPECT_EQ(celdas["C6"], "qx");
    EXPECT_EQ(celdas["D6"], "Factor Mejoram.");
    // Compared with numbers and not texts: the download must write numeric cells, as the creation
    // screen reads the same layout back.
    EXPECT_EQ(celdas["B7"], 0);
    EXPECT_EQ(celdas["C7"], 0.0003);
    EXPECT_EQ(celdas["D7"], 0.02);
    EXPECT_EQ(celdas["B117"], 110);
    // Age 110 is on row 117, so nothing may follow it.
    EXPECT_FALSE(celdas.contains("B118"));

    // Loaded into the creation screen and saved, it is the same table.
    TF_SETUP_TabMortalidad_Crear_RRVV c;
    c.FormShow();
    // Type 2 with kind 1 is code 1 + 6 = 7. Its seeded table has id 1, so the copy gets id 2, the
    // pair queried below.
    mortalidad_prueba::Carga(host, c, 2, 1, "Copia", "2017", libro);
    host.expectMessage("Se grabará la tabla de mortalidad. ¿Desea continuar?", MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    host.expectBox("Proceso terminado con exito.");
    c.BB_GrabarClick();
    host.verifyAllShown();
    const std::string filas = "SELECT MES, LX, FACTOR FROM mortalidad_filas WHERE LINEA = 'RRVV' AND ";
    // The stored texts are compared age by age, so a digit lost or added on the way through the
    // workbook would show here.
    EXPECT_EQ(server.query(filas + "ID_TIPOTABLA = 7 AND ID_TABLA = 2 ORDER BY MES"),
              server.query(filas + "ID_TIPOTABLA = 1 AND ID_TABLA = 1 ORDER BY MES"));
}

TEST_F(ConsultaTablas, ElListadoSaleEnUnaPaginaCarta)
{
    // Id 2 is newer than the seeded table of code 4, so it stands at position 0 of the list.
    server.exec("INSERT INTO mortalidad_tablas VALUES ('RRVV', 4, 2, 'Corta', 1, '2026-02-01 09:00:00', '2021')");
    server.exec("INSERT INTO mortalidad_filas VALUES ('RRVV', 4, 2, 0, '0.001', '0.5'), ('RRVV', 4, 2, 1, '0.002', '0.25'),"
                " ('RRVV', 4, 2, 2, '0.0035', '0')");
    TF_SETUP_TabMortalidad_RRVV f;
    f.FormShow();
    Elige(f, 1, 4, 0);
    ASSERT_EQ(f.DBLK_NombreTabla->Text.get(), "Corta");
    std::string texto;
    int paginas = 0;
    std::string pie;
    bool negrita = false;
    bool pdf = false;
    // Everything about the report is gathered while the preview is open and checked afterwards,
    // when the variables hold what the function copied.
    host.expectPreview([&](const report::Report& listado) {
        texto = listado.plainText();
        paginas = listado.pageCount();
        pie = listado.footerText(1);
        negrita = listado.frame.footerBold && listado.frame.companyBold;
        const fs::path archivo = server.tempDir() / "tabla.pdf";
        listado.exportPdf(archivo);
        std::ifstream in(archivo, std::ios::binary);
        std::string inicio(4, '\0');
        in.read(inicio.data(), 4);
        // A PDF file begins with these four bytes, which is enough to tell that the export wrote
        // one.
        pdf = inicio == "%PDF";
    });
    // No search comes before this click, so printing has to load the table by itself.
    f.BB_ImprimirClick();
    host.verifyAllShown();
    EXPECT_TRUE(pdf);
    EXPECT_EQ(paginas, 1);
    EXPECT_EQ(pie, "Página 1 de 1");
    EXPECT_TRUE(negrita);
    EXPECT_NE(texto.find("Ortivan"), std::string::npos) << texto;
    EXPECT_NE(texto.find("Listado Tabla Mortalidad RRVV"), std::string::npos) << texto;
    EXPECT_NE(texto.find("Tipo Tabla: Tablas SBS Tabla beneficiario Mujer"), std::string::npos) << texto;
    EXPECT_NE(texto.find("Nombre Tabla: Corta"), std::string::npos) << texto;
    EXPECT_NE(texto.find("Año Base :  2021"), std::string::npos) << texto;
    // The columns are divided by tabs, and both values are shown with nine decimals whatever was
    // stored: 0.0035 becomes 0.003500000.
    EXPECT_NE(texto.find("AÑO\tQX\tFACTOR MEJORAM.\n0\t0.001000000\t0.500000000\n1\t0.002000000\t0.250000000\n"
                         "2\t0.003500000\t0.000000000"),
              std::string::npos)
        << texto;
    // These are set by the load that printing did: the three rows are counted and the download is
    // open without a search.
    EXPECT_EQ(f.TotalMort, 3);
    EXPECT_TRUE(f.BB_Descargar->isEnabled());
}

}  // namespace
