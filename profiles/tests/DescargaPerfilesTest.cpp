// "Descargar Perfiles" of both profile screens against a real server, the
// workbooks read back with openpyxl.
#include <gtest/gtest.h>

#include <filesystem>

#include "LeeLibro.h"
#include "PerfilesSupport.h"
#include "SETUP_Perfiles.h"
#include "SETUP_Perfiles_Priv.h"
#include "SesionPrueba.h"
#include "TestServer.h"
#include "ui/testing/ScriptedHost.h"

namespace {

using ui::MsgDlgType;
using namespace perfiles_prueba;

const std::string kExito = "La información se ha descargado en forma exitosa.";
const std::string kFalla =
    "Se han producido problemas en el proceso de descarga de la información. Intente nuevamente";

// The tests delete codes and rename tables freely because GoogleTest builds this fixture, and with
// it the server object, anew for each one. The two members below only add the fixture's host to
// the shared helpers, and are templates so that they take either form by its own type.
class DescargaPerfiles : public ::testing::Test {
protected:
    template <class F>
    void inicializa(F& f, const std::string& exito)
    {
        Inicializa(host, f, exito);
    }
    template <class F>
    void descarga(F& f, const std::filesystem::path& libro, const std::string& mensaje)
    {
        Descarga(host, f, libro, mensaje);
    }

    // sesion is built from server and members are built in declaration order, so server has to
    // stay above it.
    zoztest::TestServer server;
    SesionPrueba sesion{server};
    ui::ScriptedHost host;
};

TEST_F(DescargaPerfiles, VidaUnaFilaPorCombinacionConSusLimites)
{
    // Removing one currency and one benefit keeps the sheet predictable: 2 groups x 1 currency x 3
    // benefits x 2 rent types x 4 brackets are 48 rows.
    server.exec("DELETE FROM codigos WHERE (COD = 'TM' AND ID_COD = 'US') OR (COD = 'PR' AND ID_COD = 'PR04')");
    DejaTramos(server, "RRVV", {100000, 200000, 500000});
    TF_SETUP_Perfiles f;
    f.FormShow();
    inicializa(f, "Se ha actualizado exitosamente la informacion");
    // Changed in the table after the initialisation, so 5.25 can reach the sheet only from there.
    // The row is the last combination: group 2 skips 24 rows, the third benefit 16, the second
    // rent type 4 and bracket 4 another 3, which gives 3 + 47 = row 50.
    server.exec("UPDATE perfiles_rrvv SET TIR_MAX = 5.25 WHERE ID_PERFIL = 'GR02' AND TRAMO = 4 AND ID_PREST = 'PR03' "
                "AND ID_TIPO_RENTA = 'TR4'");
    const auto libro = server.tempDir() / "Perfiles.xlsx";
    descarga(f, libro, kExito);

    // The JSON keeps numbers apart from text, so the limits compare as numbers and the open end of
    // the last bracket as a string.
    const nlohmann::json celdas = LeeCeldas(libro);
    EXPECT_EQ(celdas["A2"], "Perfil");
    EXPECT_EQ(celdas["T2"], "Com. Def. (%)");
    EXPECT_EQ(celdas["A3"], "GRUPO 1");
    EXPECT_EQ(celdas["B3"], "SOLES");
    EXPECT_EQ(celdas["C3"], "JUBILACION");
    EXPECT_EQ(celdas["D3"], "Actuarial");
    EXPECT_EQ(celdas["F3"], 0);
    EXPECT_EQ(celdas["G3"], 100000);
    EXPECT_EQ(celdas["F6"], 500000);
    EXPECT_EQ(celdas["G6"], ">>");
    EXPECT_EQ(celdas["H3"], 0);
    EXPECT_EQ(celdas["D7"], "Financiera");
    EXPECT_EQ(celdas["J50"], 5.25);
    EXPECT_EQ(celdas["A50"], "GRUPO 2");
    EXPECT_FALSE(celdas.contains("A51")) << "2 x 1 x 3 x 2 x 4 rows, 3 to 50";
    for (const auto& [celda, valor] : celdas.items()) {
        // The letters before the first digit are the column. The length test is needed because
        // text comparison puts "AA" before "U", so without it columns 27 to 38 would pass.
        const std::string columna = celda.substr(0, celda.find_first_of("0123456789"));
        EXPECT_TRUE(columna != "E" && columna.size() == 1 && columna < "U")
            << celda << " column 5 and 21-38 stay empty";
    }
}

TEST_F(DescargaPerfiles, PrivadaLimitesConSusDecimalesEInfinito)
{
    // One profile and one temporality are left, so with 2 currencies, 2 calculation types and 4
    // brackets the rows run from 3 to 18.
    server.exec("DELETE FROM codigos WHERE COD = 'TP' AND ID_COD <> 'TP'");
    server.exec("DELETE FROM codigos WHERE COD = 'PERFIL_PRIV' AND ID_COD <> 'GAG'");
    DejaTramos(server, "PRIV", {100000, 200000, 500000});
    // Has to follow DejaTramos, as it replaces the first limit set there. The fraction must show
    // twice: as the end of bracket 1 and as the start of bracket 2.
    server.exec("UPDATE tramos SET Limite = 1500.5 WHERE LINEA = 'PRIV' AND Tramo = 1");
    TF_SETUP_Perfiles_Priv f;
    f.FormShow();
    inicializa(f, "Los perfiles fueron inicializados con exito.");
    // Lands in AF18: the second currency starts at row 11, its "C" block at row 15, and bracket 4
    // is the last row of that block.
    server.exec("UPDATE perfiles_priv SET TIR_DURATION_2 = 4.5 WHERE TIPO_CALCULO = 'C' AND ID_MONEDA = 'US' "
                "AND TRAMO = 4");
    const auto libro = server.tempDir() / "Perfiles.xlsx";
    descarga(f, libro, kExito);

    const std::map<std::string, std::string> hoja = LeeHoja(libro);
    EXPECT_EQ(hoja.at("B2"), "Perfil");
    EXPECT_EQ(hoja.at("AF2"), "TIR Durat 2 (%)");
    EXPECT_EQ(hoja.at("B3"), "GERENTE DE AGENCIA");
    EXPECT_EQ(hoja.at("C3"), "SOLES");
    EXPECT_EQ(hoja.at("D3"), "SIMULACION");
    EXPECT_EQ(hoja.at("E3"), "Vitalicio");
    const std::vector<std::pair<std::string, std::string>> limites = {
        {"0", "1500.5"}, {"1500.5", "200000"}, {"200000", "500000"}, {"500000", "Infinito"}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(hoja.at("F" + std::to_string(3 + k)), limites[k].first) << k;
        EXPECT_EQ(hoja.at("G" + std::to_string(3 + k)), limites[k].second) << k;
    }
    EXPECT_EQ(hoja.at("D7"), "COTIZACION");
    EXPECT_EQ(hoja.at("AF18"), "4.5");
    EXPECT_EQ(hoja.count("B19"), 0u) << "1 x 2 x 2 x 1 x 4 rows";
    EXPECT_EQ(hoja.count("A3"), 0u);
}

TEST_F(DescargaPerfiles, UnaClaveSinFilasOUnArchivoExistenteNoDejanLibro)
{
    TF_SETUP_Perfiles_Priv f;
    f.FormShow();
    const auto libro = server.tempDir() / "Perfiles.xlsx";
    descarga(f, libro, kFalla);
    EXPECT_FALSE(std::filesystem::exists(libro));

    const auto existente = server.tempDir() / "Existente.xlsx";
    // The temporary stream closes at the end of the statement, so the 8 bytes of "no tocar" are on
    // disk before the download starts; the same size afterwards shows that the file was not
    // overwritten.
    std::ofstream(existente) << "no tocar";
    descarga(f, existente, "Error: Nombre de Archivo ya existe. Proceso cancelado.");
    EXPECT_EQ(std::filesystem::file_size(existente), 8u);
}

// A failed download leaves the status bar with its last progress text, a
// download that wrote every row clears it; in both lines.
TEST_F(DescargaPerfiles, UnaDescargaFallidaDejaElUltimoTextoDeAvance)
{
    server.exec("DELETE FROM codigos WHERE COD = 'TP' AND ID_COD <> 'TP'");
    server.exec("DELETE FROM codigos WHERE COD = 'PERFIL_PRIV' AND ID_COD <> 'GAG'");
    {
        TF_SETUP_Perfiles_Priv f;
        f.FormShow();
        // No profile row yet: the first key stops the download.
        descarga(f, server.tempDir() / "SinFilas.xlsx", kFalla);
        EXPECT_EQ(f.SBar->currentMessage().toStdString(), "Generando Planilla Excel. Fila : 1");
        inicializa(f, "Los perfiles fueron inicializados con exito.");
        descarga(f, server.tempDir() / "Privada.xlsx", kExito);
        EXPECT_EQ(f.SBar->currentMessage().toStdString(), " ");
    }
    TF_SETUP_Perfiles f;
    f.FormShow();
    // Expected to succeed without initialising first, so the failure further down can be put down
    // to the renamed table alone.
    descarga(f, server.tempDir() / "Vida.xlsx", kExito);
    EXPECT_EQ(f.SBar->currentMessage().toStdString(), " ");
    // The profile rows cannot be read.
    server.exec("ALTER TABLE perfiles_rrvv RENAME TO perfiles_rrvv_aparte");
    descarga(f, server.tempDir() / "VidaRota.xlsx", kFalla);
    EXPECT_EQ(f.SBar->currentMessage().toStdString(), "Grabando Perfiles: 1");
    EXPECT_FALSE(std::filesystem::exists(server.tempDir() / "VidaRota.xlsx"));
}

// The brackets of the private download cannot be read: the download ends
// with its failure text once confirmed, before any file is chosen.
TEST_F(DescargaPerfiles, PrivadaSinPoderLeerLosTramosNoDejaLibro)
{
    TF_SETUP_Perfiles_Priv f;
    f.FormShow();
    inicializa(f, "Los perfiles fueron inicializados con exito.");
    // A marker: a progress text would replace it, so finding it at the end shows that the download
    // stopped before reporting any row.
    f.SBar->showMessage("antes");
    server.exec("ALTER TABLE tramos RENAME TO tramos_aparte");
    // Scripted by hand rather than through descarga, which takes a path: no save dialog is
    // expected between the confirmation and the failure text.
    host.expectMessage("Descargará los perfiles vigentes a Excel. ¿Desea continuar?", MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    host.expectMessage(kFalla);
    f.BB_ExcelClick();
    host.verifyAllShown();
    EXPECT_TRUE(host.hourglassBalanced());
    for (const ui::ScriptedHost::Shown& visto : host.shown())
        EXPECT_EQ(visto.hourglass, 0) << "under the hourglass: " << visto.text;
    EXPECT_FALSE(std::filesystem::exists(server.tempDir() / "Perfiles.xlsx"));
    EXPECT_EQ(f.SBar->currentMessage().toStdString(), "antes") << "the status bar keeps its last text";
    EXPECT_TRUE(f.BB_Excel->isEnabled());
    EXPECT_TRUE(f.SB_Salir->isEnabled());
}

}  // namespace
