// The parameter workbooks against a real server with the seeded version:
// "Descargar" and "Detalle" read back with openpyxl, a downloaded workbook
// uploaded again, and the workbooks the upload refuses.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "COT_GENERALES.h"
#include "LeeLibro.h"
#include "Param_RRVV_Celdas.h"
#include "SETUP_Param_RRVV.h"
#include "SesionPrueba.h"
#include "TestServer.h"
#include "ui/testing/ScriptedHost.h"

namespace {

using namespace SETUP_Param_RRVV;
namespace fs = std::filesystem;

// Closing message of both "Descargar" and "Detalle"; descarga() scripts it last, after the save
// dialog.
const std::string Exito = "La información se ha descargado en forma exitosa.";

// Fixture for all the tests here. gtest builds a new one for each test, so none of them sees the
// versions another test saved. The Grabar... flags are not members: they come from the
// SETUP_Param_RRVV namespace and are shared with the form's handlers.
class LibroParametros : public ::testing::Test {
protected:
    void SetUp() override
    {
        f.show();
        f.FormShow();
    }

    // "Descargar" (or "Detalle") into `libro`, answering Yes and OK.
    void descarga(const fs::path& libro, bool detalle = false)
    {
        // The whole conversation is scripted before the click, because the dialogs come up while
        // the handler runs. The text is built from the month, year and version the form shows at
        // that moment, so a test must have them on screen before it calls this.
        host.expectMessage("Descargará las Rentabilidad de Inversiones y parametros generales del mes de " + mes() +
                               " " + anno() + " " + f.RXDBLK_Version->Text.get() + " a Excel. ¿Desea continuar?",
                           ui::MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        host.expectSave().choose(libro);
        host.expectMessage(Exito);
        // Both buttons hold the same conversation, so only the handler differs.
        detalle ? f.BB_ImprimirClick() : f.BB_DescargarClick();
        // Without this check, a handler that stopped before its last dialog would go unnoticed.
        host.verifyAllShown();
    }

    // "Actualizar" from `libro`; `mensaje` is what it ends with.
    void sube(const fs::path& libro, const std::string& mensaje)
    {
        // An upload talks through five dialogs in this order: a confirmation, a notice about the
        // layout, the open dialog, a second confirmation naming the file, and the closing message.
        host.expectMessage("Actualizara en pantalla las Rentabilidad de Inversiones y parametros generales del mes de " +
                               mes() + " " + anno() + " utilizando Excel. ¿Desea continuar?",
                           ui::MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        host.expectMessage("El archivo Excel debe tener la misma estructura que el archivo de Descarga.");
        host.expectOpen().choose(libro);
        // The path in this text must be the one chosen in the open dialog just before, written the
        // same way, or the expected message does not match.
        host.expectMessage("Actualizara en pantalla las Rentabilidad de Inversiones y parametros generales "
                           "utilizando archivo " + libro.string() + "\r ¿Desea continuar?",
                           ui::MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        // Success and refusal both end here, so the same helper serves accepted and refused
        // workbooks. The workbook's content is judged only after the second confirmation.
        host.expectMessage(mensaje);
        f.BB_ActualizarClick();
        host.verifyAllShown();
    }

    // "Grabar" answered Yes, ending with the success dialog of the month shown.
    void grabaConExito()
    {
        host.expectMessage("Se grabaran los parametros del mes de " + mes() + " de " + anno() + ". ¿Desea continuar?",
                           ui::MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        // The text is made before the click, so the success dialog has to name the month and year
        // that were shown when saving began.
        host.expectMessage("Se han actualizado los parámetros de " + mes() + " de " + anno());
        f.BB_GrabarClick();
        host.verifyAllShown();
    }

    // Returning std::string turns the Text property into a plain string that can be joined with +;
    // where a test joins Text directly it calls get().
    std::string mes() const { return f.RXDBLK_Mes->Text; }
    std::string anno() const { return f.RXDBLK_Anno->Text; }

    // Changes cells of a copy of `origen` with openpyxl: {"B5": "None", "L35": "100.01", ...}.
    fs::path cambia(const fs::path& origen, const std::string& nombre,
                    const std::vector<std::pair<std::string, std::string>>& celdas)
    {
        // `nombre` names both the copy and its script in the temporary folder, so two calls in one
        // test need different names or the second overwrites the first.
        const fs::path destino = server.tempDir() / (nombre + ".xlsx");
        std::string script = "import openpyxl, sys\nwb = openpyxl.load_workbook(sys.argv[1])\nws = wb.worksheets[0]\n";
        // `valor` is pasted in as Python source, not as text: None empties the cell, 4.5 writes a
        // number, and a string must bring its own quotes, as in '5,25'. Only the first sheet is
        // changed.
        for (const auto& [celda, valor] : celdas) script += "ws['" + celda + "'] = " + valor + "\n";
        script += "wb.save(sys.argv[2])\n";
        const fs::path py = server.tempDir() / (nombre + ".py");
        // The unnamed stream is closed at the end of this statement, so the script is complete on
        // disk before python3 runs it.
        std::ofstream(py) << script;
        const std::string orden =
            "/usr/bin/python3 '" + py.string() + "' '" + origen.string() + "' '" + destino.string() + "'";
        // A failed run prints the script. ASSERT cannot be used in a function that returns a
        // value, so the path is returned even then.
        EXPECT_EQ(std::system(orden.c_str()), 0) << script;
        return destino;
    }

    // True when at least one block of parameters is marked for saving. A refused upload must leave
    // all six flags down.
    static bool algunFlag()
    {
        return GrabarRI || GrabarCPK || GrabarAFP || GrabarParam || GrabarInflacion || GrabarNoCotiza;
    }

    // The order of these members matters: the session is built on the server, so the server must
    // come first, and destruction runs in reverse, with the form going first and the server last.
    zoztest::TestServer server;
    SesionPrueba sesion{server};
    ui::ScriptedHost host;
    TF_SETUP_Param_RRVV f;
};

TEST_F(LibroParametros, DescargarYDetalle)
{
    f.BB_ConsultarClick();
    const fs::path libro = server.tempDir() / "Parametros.xlsx";
    descarga(libro);
    // Cells are looked up by their sheet name and compared as text. The yearly tables start below
    // a title and a header row: year 1 is on row 5, so D64 is year 60. In the second table year 1
    // is on row 75, so E204 is year 130.
    auto hoja = LeeHoja(libro);
    EXPECT_EQ(hoja["A1"], "Periodo: " + f.RXDBLK_Mes->Text.get() + " de " + f.RXDBLK_Anno->Text.get());
    EXPECT_EQ(hoja["E1"], "Version 1 (Vigente)");
    EXPECT_EQ(hoja["A3"], "Tasas de Inversion Estimadas");
    EXPECT_EQ(hoja["B4"], "Soles VAc");
    EXPECT_EQ(hoja["A5"], "1");
    EXPECT_EQ(hoja["B5"], "3.2125");
    EXPECT_EQ(hoja["D64"], "6.15");
    EXPECT_EQ(hoja["E5"], "7.1125");
    EXPECT_EQ(hoja["A73"], "Tasas de Inversion Minimas");
    EXPECT_EQ(hoja["B75"], "2.4125");
    EXPECT_EQ(hoja["E204"], "8.75");
    EXPECT_EQ(hoja["L5"], "2.49");
    EXPECT_EQ(hoja["O24"], "0.8");
    EXPECT_EQ(hoja["S5"], "1");
    EXPECT_EQ(hoja["T4"], "AFP HABITAT");
    EXPECT_EQ(hoja["W4"], "PROFUTURO AFP");
    EXPECT_EQ(hoja["T5"], "6.4");
    // The curve starts on row 35, so its point n is on row n + 34: 1332 + 34 = 1366.
    EXPECT_EQ(hoja["K1366"], "1332");
    EXPECT_EQ(hoja["L35"], "2.101");
    EXPECT_EQ(hoja["N1366"], "5.7988");
    EXPECT_EQ(hoja["T94"], "14.5");
    EXPECT_EQ(hoja.count("AG3"), 0u) << "detail blocks only in the detail workbook";

    const fs::path detalle = server.tempDir() / "DetalleParametros.xlsx";
    descarga(detalle, true);
    hoja = LeeHoja(detalle);
    EXPECT_EQ(hoja["AG5"], "AFP HABITAT");
    EXPECT_EQ(hoja["AH5"], "4.93");
    EXPECT_EQ(hoja["AK5"], "Euros");
    EXPECT_EQ(hoja["AN3"], "Otros Datos");
    EXPECT_EQ(hoja["AN5"], "Tasa Prom. Jubilacion Soles VAC");
    EXPECT_EQ(hoja["AO5"], "3.41");
    EXPECT_EQ(hoja["AN40"], "Calculo Tasa de Costo");
    EXPECT_EQ(hoja["AO40"], "Con Tablas SBS");
    EXPECT_EQ(hoja["AO36"], "Normativa FC2");
    EXPECT_EQ(hoja["AO32"], "4950") << "\"4,950.00\" typed into a cell becomes a number";
}

// With a change pending, the download ends at a single message, with no confirmation and no save
// dialog. That is why this test scripts its own dialog and does not use descarga().
TEST_F(LibroParametros, DescargaRechazadaConCambiosSinGrabar)
{
    f.BB_EditarClick();
    f.CE_Impuesto->Text = "30";
    GrabarParam = true;
    host.expectMessage("Ha modificado algun parametro. Antes de Descargar a Excel debe almacenar la informacion");
    f.BB_DescargarClick();
    host.verifyAllShown();
}

TEST_F(LibroParametros, UnLibroDescargadoSeSubeIgualYGrabaLoTecleadoAntes)
{
    f.BB_ConsultarClick();
    const fs::path libro = server.tempDir() / "Parametros.xlsx";
    descarga(libro);
    // Taken before the upload, to compare with the same curve cell afterwards. The comparison is
    // made on numbers, since the text of the cell may be written differently after the round trip.
    const std::string antes = f.SG_TASA_DESC->Cells[3][700].str();

    f.BB_EditarClick();
    f.CE_Impuesto->Text = "30";
    GrabarParam = true;
    sube(libro, "Proceso termina con Exito. Para Guardar la Informacion debe presionar el Boton Grabar.");
    // The upload raises these four flags by itself. GrabarParam was raised by the test and must
    // survive, while GrabarNoCotiza must stay down.
    EXPECT_TRUE(GrabarRI && GrabarCPK && GrabarInflacion && GrabarAFP);
    EXPECT_TRUE(GrabarParam) << "the value typed before the upload is still saved";
    EXPECT_FALSE(GrabarNoCotiza);
    EXPECT_TRUE(f.BB_Grabar->isEnabled());
    // The upload fills the CPK grid with zeros: this cell held 6.6 as the server gave it.
    EXPECT_EQ(f.SG_CPK->Cells[2][1].str(), "0");
    EXPECT_EQ(f.SG_CPK->Cells[4][10].str(), "0");
    EXPECT_EQ(Numero_StrtoFloat(f.SG_TASA_DESC->Cells[3][700]), Numero_StrtoFloat(antes));
    EXPECT_EQ(f.SG_RI->Cells[2][1].str(), "3.2125");
    // Column 6 ends with the same uploaded return as column 2, and column 5 with zero.
    EXPECT_EQ(f.SG_RI->Cells[6][1].str(), "3.2125");
    EXPECT_EQ(f.SG_RI->Cells[5][1].str(), "0");
    EXPECT_EQ(f.SG_RI_Patrimonio->Cells[2][60].str(), "7.05");
    EXPECT_EQ(f.SG_Rentabilidad_AFP->Cells[2][1].str(), "6.4");

    grabaConExito();
    // Saving makes version 2 the current one. It must hold both the tax typed before the upload
    // (30) and the CPK the upload set (0); the join repeats the pair over many rows, so one is
    // enough.
    EXPECT_EQ(server.query("SELECT p.IMPUESTO, c.CPK FROM grupos_validos g JOIN parametros p ON p.ID_GRUPO_PARAM = "
                           "g.ID_GRUPO_PARAM JOIN cpk c ON c.ID_GRUPO_CPK = g.ID_GRUPO_CPK WHERE g.ID_VIGENTE = 'S' "
                           "AND g.VERSION = 2 LIMIT 1"),
              (std::vector<std::vector<std::string>>{{"30", "0"}}));
}

TEST_F(LibroParametros, UnLibroSubidoTalCualGrabaLoQueTieneElServidor)
{
    // Returns with more decimals than shown, and an AFP without returns.
    server.exec("UPDATE rentabilidades SET RENTAB = round(RENTAB + 0.000043, 7)");
    // PROFUTURO AFP keeps its column in the workbook but has no rows left on the server, so its
    // cells are written as 0.
    server.exec("DELETE FROM rentab_afp WHERE ID_AFP = 'AFPROF'");
    f.BB_ConsultarClick();
    const fs::path libro = server.tempDir() / "Parametros.xlsx";
    descarga(libro);
    EXPECT_EQ(LeeHoja(libro)["W5"], "0");
    f.BB_EditarClick();
    // One return changed in the workbook goes as the workbook has it.
    sube(cambia(libro, "b6", {{"B6", "4.5"}}),
         "Proceso termina con Exito. Para Guardar la Informacion debe presionar el Boton Grabar.");
    grabaConExito();
    // Year 2 is row 6, the cell changed to 4.5. Years 1 and 3 must keep the decimals added above:
    // 3.2125 + 0.000043 = 3.212543.
    EXPECT_EQ(server.query("SELECT ANNO, RENTAB FROM rentabilidades WHERE ID_GRUPO_RENT = 2 AND ID_MONEDA = 'TMS/.' "
                           "AND ANNO <= 3 ORDER BY ANNO"),
              (std::vector<std::vector<std::string>>{{"1", "3.212543"}, {"2", "4.5"}, {"3", "3.237543"}}));
    // The zeros downloaded for the AFP without returns must not become rows: only the other three
    // are saved, with ten periods each.
    EXPECT_EQ(server.query("SELECT ID_AFP, COUNT(*) FROM rentab_afp WHERE ID_GRUPO_RENTAFP = 2 GROUP BY ID_AFP "
                           "ORDER BY ID_AFP"),
              (std::vector<std::vector<std::string>>{{"AFHABI", "10"}, {"AFINTE", "10"}, {"AFPRIM", "10"}}));
}

// All the refusals run on one form, one after another, so each case also relies on the one before
// having left grids and flags as they were.
TEST_F(LibroParametros, LibrosRechazadosNoTocanGrillasNiBanderas)
{
    f.BB_ConsultarClick();
    const fs::path libro = server.tempDir() / "Parametros.xlsx";
    descarga(libro);
    f.BB_EditarClick();

    // Plain text under an .xlsx name, for the case where the file cannot be opened as a workbook
    // at all.
    const fs::path roto = server.tempDir() / "roto.xlsx";
    std::ofstream(roto) << "esto no es un libro";
    const std::string noNumero = " no es numero valido\rProceso Cancelado";
    const std::string fueraDeRango = " esta fuera del rango 0% - 100%\rProceso Cancelado";
    struct Caso {
        std::string nombre;
        std::vector<std::pair<std::string, std::string>> celdas;
        std::string mensaje;
    };
    // The messages count rows and columns from 1, so B5 is row 5, column 2 and U7 is row 7, column
    // 21. In the first case both AFP names are known but swapped: a name has to stand in its own
    // column. The curve cases lie just past the limits, by 0.01.
    const std::vector<Caso> casos = {
        {"afp_orden", {{"T4", "'AFP INTEGRA'"}, {"U4", "'AFP HABITAT'"}},
         "Una de las AFPs no tiene match. Proceso Cancelado"},
        {"b5_vacio", {{"B5", "None"}}, "El Valor de  la Fila: 5 columna: 2" + noNumero},
        {"b5_coma", {{"B5", "'5,25'"}}, "El Valor de  la Fila: 5 columna: 2" + noNumero},
        // A lone comma before three digits is never guessed, nor a thousands comma.
        {"l5_miles", {{"L5", "'4,950'"}}, "El Valor de  la Fila: 5 columna: 12" + noNumero},
        {"curva_alta", {{"M40", "100.01"}}, "El Valor de  la Fila: 40 columna: 13" + fueraDeRango},
        {"curva_baja", {{"L35", "-100.01"}}, "El Valor de  la Fila: 35 columna: 12" + fueraDeRango},
        {"proyeccion_vacia", {{"U7", "None"}}, "El Valor de  la Fila: 7 columna: 21" + noNumero},
    };
    // One known value from each of three grids, as loaded before any upload, plus flags and
    // button. A partly applied workbook would show up here.
    auto revisaIntacta = [this] {
        EXPECT_EQ(f.SG_RI->Cells[2][1].str(), "3.2125");
        EXPECT_EQ(f.SG_CPK->Cells[2][1].str(), "6.6");
        EXPECT_EQ(f.SG_TASA_DESC->Cells[3][6].str(), "2.8048");
        EXPECT_FALSE(algunFlag());
        EXPECT_FALSE(f.BB_Grabar->isEnabled());
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        sube(cambia(libro, caso.nombre, caso.celdas), caso.mensaje);
        revisaIntacta();
    }
    {
        SCOPED_TRACE("ilegible");
        sube(roto, "Se han producido problemas en el proceso de carga de la información. Intente nuevamente");
        revisaIntacta();
    }
    // The limits of a risk-free rate pass.
    sube(cambia(libro, "curva_limites", {{"L35", "-100"}, {"N1366", "100"}}),
         "Proceso termina con Exito. Para Guardar la Informacion debe presionar el Boton Grabar.");
    // Curve cells move to the grid 34 rows up and 10 columns left: L35 is column 2, row 1, and
    // N1366 is column 4, row 1332. Both limits are included. This upload comes last because it
    // succeeds, after which revisaIntacta() would no longer hold.
    EXPECT_EQ(f.SG_TASA_DESC->Cells[2][1].str(), "-100");
    EXPECT_EQ(f.SG_TASA_DESC->Cells[4][1332].str(), "100");
}

TEST_F(LibroParametros, UnaCeldaSinValorTecleadoSeRechazaNombrandoSuCelda)
{
    f.BB_ConsultarClick();
    const fs::path libro = server.tempDir() / "Parametros.xlsx";
    descarga(libro);
    f.BB_EditarClick();
    // A copy of the version table before the refused uploads, compared with the table at the end.
    const auto versiones = server.query("SELECT * FROM grupos_validos");

    const std::string noNumero = " no es numero valido\rProceso Cancelado";
    struct Caso {
        std::string nombre;
        std::vector<std::pair<std::string, std::string>> celdas;
        std::string mensaje;
    };
    // A formula openpyxl writes without a value, or an error value.
    const std::vector<Caso> casos = {
        {"formula_rentabilidad", {{"B5", "'=3.1+0'"}}, "El Valor de  la Fila: 5 columna: 2" + noNumero},
        {"error_patrimonio", {{"E7", "'#N/A'"}}, "El Valor de  la Fila: 7 columna: 5" + noNumero},
        {"error_nombre_afp", {{"T4", "'#NAME?'"}}, "Una de las AFPs no tiene match. Proceso Cancelado"},
    };
    // openpyxl stores a string starting with "=" as a formula with no result, and "#N/A" or
    // "#NAME?" as an error cell. So '=3.1+0' is refused although it would work out to a valid 3.1:
    // the upload needs a stored value.
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        sube(cambia(libro, caso.nombre, caso.celdas), caso.mensaje);
        EXPECT_EQ(f.SG_RI->Cells[2][1].str(), "3.2125");
        EXPECT_EQ(f.SG_RI_Patrimonio->Cells[3][7].str(), "7.1875");
        EXPECT_EQ(f.SG_CPK->Cells[2][1].str(), "6.6");
        EXPECT_FALSE(algunFlag());
        EXPECT_FALSE(f.BB_Grabar->isEnabled());
    }
    EXPECT_TRUE(host.shownUnderHourglass().empty());
    EXPECT_EQ(server.query("SELECT * FROM grupos_validos"), versiones) << "nothing reaches the server";
}

TEST_F(LibroParametros, UnaAFPConMenosPeriodosTomaDeVueltaSuDescarga)
{
    // One AFP has only six return periods: the periods it lacks come out blank.
    const std::string afp = server.query("SELECT MIN(ID_AFP) FROM rentab_afp WHERE ID_GRUPO_RENTAFP = 1").at(0).at(0);
    // Four AFPs with ten periods make 40 rows; dropping periods 7 to 10 of one leaves the 36
    // asserted below.
    server.exec("DELETE FROM rentab_afp WHERE ID_GRUPO_RENTAFP = 1 AND ID_AFP = '" + afp + "' AND PERIODO > 6");
    // The group is a parameter so that the same query reads the returns before (group 1) and after
    // saving (group 2).
    auto rentabilidades = [this](int grupo) {
        return server.query("SELECT ID_AFP, PERIODO, RENTABILIDAD FROM rentab_afp WHERE ID_GRUPO_RENTAFP = " +
                            std::to_string(grupo) + " ORDER BY ID_AFP, PERIODO");
    };
    const auto antes = rentabilidades(1);
    // Stops the test here if the seeded data differ, since the comparison after saving would then
    // prove nothing.
    ASSERT_EQ(antes.size(), 36u);
    f.BB_ConsultarClick();
    const fs::path libro = server.tempDir() / "Parametros.xlsx";
    descarga(libro);
    f.BB_EditarClick();
    sube(libro, "Proceso termina con Exito. Para Guardar la Informacion debe presionar el Boton Grabar.");
    grabaConExito();
    // Blank cells must not be saved as zeros: that would add four rows to group 2.
    EXPECT_EQ(rentabilidades(2), antes) << "the same periods, the same returns";

    // A blank cell of a period the version has is still refused.
    f.BB_EditarClick();
    // The letter counts from 0 and the message from 1, hence + 1 here and + 2 below: the first AFP
    // is in T, 19 letters after A and column 20 of the sheet. Row 6 is period 2, which even the
    // shortened AFP still has. A single letter reaches only as far as Z.
    const std::string columna(1, static_cast<char>('A' + param_rrvv::ColumnaProyeccionAFP + 1));  // the first AFP's column
    sube(cambia(libro, "periodo_vacio", {{columna + "6", "None"}}),
         "El Valor de  la Fila: 6 columna: " + std::to_string(param_rrvv::ColumnaProyeccionAFP + 2) +
             " no es numero valido\rProceso Cancelado");
}

TEST_F(LibroParametros, UnaCargaGuardaCadaDigitoDelNumeroDeLaCelda)
{
    f.BB_ConsultarClick();
    const fs::path libro = server.tempDir() / "Parametros.xlsx";
    descarga(libro);
    f.BB_EditarClick();
    // Numbers of 17 significant digits, as another program writes them
    // (openpyxl writes 16: marks are put in and the sheet's text changed).
    const fs::path marcado = cambia(libro, "marcas", {{"B5", "111.25"}, {"B6", "222.25"}, {"T5", "333.25"}});
    const fs::path diecisiete = server.tempDir() / "diecisiete.xlsx";
    const fs::path py = server.tempDir() / "diecisiete.py";
    // An .xlsx file is a zip of XML parts, so the numbers can be swapped as raw bytes inside their
    // <v> tags. The marks end in .25, which binary holds exactly, so they are written just as
    // typed and can be found again.
    std::ofstream(py) << "import sys, zipfile\n"
                         "marcas = {b'<v>111.25</v>': b'<v>0.12345678901234567</v>',\n"
                         "          b'<v>222.25</v>': b'<v>3.1415926535897931</v>',\n"
                         "          b'<v>333.25</v>': b'<v>6.4000000000000012</v>'}\n"
                         "with zipfile.ZipFile(sys.argv[1]) as a, zipfile.ZipFile(sys.argv[2], 'w') as b:\n"
                         "    for item in a.infolist():\n"
                         "        datos = a.read(item.filename)\n"
                         "        for marca, numero in marcas.items(): datos = datos.replace(marca, numero)\n"
                         "        b.writestr(item, datos)\n";
    // ASSERT, because without the rewritten workbook the rest of the test has nothing to upload.
    ASSERT_EQ(std::system(("/usr/bin/python3 '" + py.string() + "' '" + marcado.string() + "' '" +
                           diecisiete.string() + "'").c_str()),
              0);
    sube(diecisiete, "Proceso termina con Exito. Para Guardar la Informacion debe presionar el Boton Grabar.");
    // Compared for exact equality, with no tolerance: a digit lost in the grid's text would give a
    // different double.
    EXPECT_EQ(Numero_StrtoFloat(f.SG_RI->Cells[2][1]), 0.12345678901234567) << f.SG_RI->Cells[2][1].str();
    grabaConExito();
    // First column of the first row. The comparison itself is done by the server, which answers 1
    // for true, so the result does not depend on how many digits a returned number is printed
    // with.
    const auto exacto = [this](const std::string& sql) { return server.query(sql).at(0).at(0); };
    EXPECT_EQ(exacto("SELECT RENTAB = 0.12345678901234567 FROM rentabilidades WHERE ID_GRUPO_RENT = 2 AND "
                     "ID_MONEDA = 'TMS/.' AND ANNO = 1"),
              "1");
    EXPECT_EQ(exacto("SELECT RENTAB = 3.1415926535897931 FROM rentabilidades WHERE ID_GRUPO_RENT = 2 AND "
                     "ID_MONEDA = 'TMS/.' AND ANNO = 2"),
              "1");
    // Only the AFP in column T had its first period changed, so exactly one row may match.
    EXPECT_EQ(exacto("SELECT COUNT(*) FROM rentab_afp WHERE ID_GRUPO_RENTAFP = 2 AND PERIODO = 1 AND "
                     "RENTABILIDAD = 6.4000000000000012"),
              "1");
}

}  // namespace
