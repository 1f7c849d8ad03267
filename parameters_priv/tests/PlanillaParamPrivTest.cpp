// The parameter workbook: "Descargar" and "Detalle" read back with openpyxl,
// "Actualizar" over small openpyxl fixtures, and a round trip through a real
// server.
#include <gtest/gtest.h>

#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <fstream>

#include <nlohmann/json.hpp>

#include "LeeLibro.h"
#include "ParamPrivSupport.h"
#include "PlanillaParamPriv.h"
#include "SETUP_Param_Priv.h"
#include "SesionPrueba.h"
#include "TestServer.h"
#include "excel/Excel.h"
#include "ui/testing/ScriptedHost.h"

namespace fs = std::filesystem;
using namespace param_priv;
using namespace param_priv_prueba;
using Rows = std::vector<std::vector<std::string>>;

namespace {

// These texts are handed to the scripted host as the messages to expect, so a change of wording on
// the screen has to be repeated here.
const char* const Confirmacion = "Descargará la informacion de Parametros a Excel. ¿Desea continuar?";
const char* const Exito = "La información se ha descargado en forma exitosa.";
// The question of "Actualizar" for the month shown.
std::string PreguntaActualizar(const std::string& mes, const std::string& anno)
{
    // The month and year are spliced in as given, so the caller has to pass them as the screen
    // shows them: "Marzo" and "2026", not 3 and 2026.
    return "Actualizara en pantalla las Rentabilidad de Inversiones y Gastos de administracion del mes de " + mes + " " +
           anno + " utilizando Excel. ¿Desea continuar?";
}
// Tied to the month and year that the PlanillaParamPriv constructor puts in the selectors;
// changing one without the other makes the uploads of that fixture wait for the wrong question.
const std::string PreguntaCarga = PreguntaActualizar("Marzo", "2026");
const char* const Aviso = "El archivo Excel debe tener la misma estructura que el archivo de Descarga.";
const char* const ExitoCarga = "Proceso termina con Exito. Para Guardar la Informacion debe presionar el Boton Grabar.";
const char* const FallaCarga = "Se han producido problemas en el proceso de carga de la información. Intente nuevamente";

std::string MesMostrado(const TF_SETUP_Param_Priv& f) { return rtl::Trim(f.RXDBLK_Mes->Text); }
std::string AnnoMostrado(const TF_SETUP_Param_Priv& f) { return rtl::Trim(f.RXDBLK_Anno->Text); }

// Uploads `libro` through "Actualizar" on the month shown, answering as the
// user does; `mensaje` ends it.
void ActualizaMes(ui::ScriptedHost& host, TF_SETUP_Param_Priv& f, const fs::path& libro, const std::string& mensaje)
{
    // The whole conversation is scripted before the click, because the dialogs open while
    // BB_ActualizarClick() runs. The order is question, notice about the structure, file choice,
    // final message.
    host.expectMessage(PreguntaActualizar(MesMostrado(f), AnnoMostrado(f)), ui::MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    host.expectMessage(Aviso);
    host.expectOpen().choose(libro);
    host.expectMessage(mensaje);
    f.BB_ActualizarClick();
    // Fails the test if the upload ended early and left a scripted dialog unopened, for example
    // when it stops before asking for the file.
    host.verifyAllShown();
}

// Saves the month shown through "Grabar", answering Yes.
void GrabaMes(ui::ScriptedHost& host, TF_SETUP_Param_Priv& f)
{
    // The question is built from the selectors before the click, so it names the month on screen
    // at that moment. The second message confirms the save; a caller can query the server once
    // this returns.
    host.expectMessage("Grabara los paramétros del mes " + MesMostrado(f) + " de " + AnnoMostrado(f) +
                           ". ¿Desea continuar?",
                       ui::MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    host.expectMessage("Proceso terminado con exito.");
    f.BB_GrabarClick();
    host.verifyAllShown();
}

// Changes cells of a workbook's first sheet with openpyxl: {"C3": 12,
// "D9": "4,5", "BT40": null}. openpyxl writes a number with 16 significant
// digits; with `cifrasCompletas` it writes each in full, as Excel does
// ("0.30000000000000004").
void Modifica(const fs::path& libro, const nlohmann::json& celdas, bool cifrasCompletas = false)
{
    // The script gets the path and the cells as arguments, so no value has to be escaped into
    // Python source. The override replaces the name inside the writer module, where cells are
    // turned into text; floats go through repr, which gives the shortest text that reads back as
    // the same double, and other values still use the previous function.
    const std::string script =
        "import json, sys, openpyxl\n" +
        std::string(cifrasCompletas ? "import openpyxl.cell._writer as w\n"
                                      "texto = w.safe_string\n"
                                      "w.safe_string = lambda v: repr(v) if isinstance(v, float) else texto(v)\n"
                                    : "") +
        "wb = openpyxl.load_workbook(sys.argv[1])\n"
        "ws = wb.worksheets[0]\n"
        "for k, v in json.loads(sys.argv[2]).items(): ws[k] = v\n"
        "wb.save(sys.argv[1])\n";
    QProcess python;
    // The cells travel as JSON, which keeps their kinds apart: 4950 arrives as a number, "4,5" as
    // a text and null as None, which empties the cell. openpyxl itself turns a text starting with
    // "=" into a formula and "#N/A" into an error cell.
    python.start("/usr/bin/python3", {"-c", QString::fromStdString(script), QString::fromStdString(libro.string()),
                                      QString::fromStdString(celdas.dump())});
    python.waitForFinished(60000);
    // A Python error is reported with its own stderr. ASSERT leaves this function alone, so the
    // calling test goes on with the workbook as it is on disk.
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
}

class PlanillaParamPriv : public ::testing::Test {
protected:
    // One entry in each selector, already selected, is enough to work without a server. The three
    // texts also make up the heading of a download: cell B1 is expected to read "Marzo / 2026 /
    // 2".
    PlanillaParamPriv()
    {
        f.RXDBLK_Anno->addItem("2026", 2026);
        f.RXDBLK_Mes->addItem("Marzo", 3);
        f.RXDBLK_Version->addItem("2", 2);
        for (ui::TComboBox* selector : {f.RXDBLK_Anno, f.RXDBLK_Mes, f.RXDBLK_Version}) selector->ItemIndex = 0;
    }

    // The set of the fixtures: three brackets, a return of -0.5, inflation
    // 2.5, the fourth bracket's label kept though above the count.
    static TParamPriv Conjunto()
    {
        // Starts from the set that the tests load on screen and makes it differ: 3 brackets
        // against 5, and 5 discount rows against 6. An upload that took hold, wholly or in part,
        // can therefore be told from one that did not.
        TParamPriv set = ConjuntoValido();
        set.Total_Tramos_Rentab = 3;
        // The count lives twice, as a number in Total_Tramos_Rentab and as text in two entries of
        // Valores, and has to be changed in both.
        set.Valores["CE_TotalTramos"] = set.Valores["CE_TotalTramosNuevos"] = "3";
        set.Rentab(1, 1, 1) = -0.5;
        // Bracket 10 lies above the count of 3. Finding this value in BQ210 shows that a download
        // writes brackets beyond the count as well.
        set.Rentab_Max(4, 60, 10) = 7.25;
        set.Inflacion[1] = 2.5;
        set.Tasas.resize(5);
        return set;
    }

    // Downloads through `comando` into `libro`, answering as the user does.
    void descarga(QPushButton* comando, const fs::path& libro, const std::string& propuesto)
    {
        host.expectMessage(Confirmacion, ui::MsgDlgType::Confirmation).answer(ui::mrYes);
        // The reference is kept because what the dialog was offered, title, file name and filter,
        // can be checked only after the click has opened it.
        ui::Expectation& guardar = host.expectSave().choose(libro);
        host.expectMessage(Exito);
        // A real click() does nothing on a disabled button, so the caller has to enable the button
        // first; otherwise the scripted dialogs stay unopened and verifyAllShown() reports it.
        comando->click();
        host.verifyAllShown();
        EXPECT_EQ(guardar.offered().Title, "Descarga de Parametros");
        EXPECT_EQ(guardar.offered().FileName, propuesto);
        EXPECT_EQ(guardar.offered().Filter, "Excel file|*.xlsx");
    }

    // A plain workbook of Conjunto() on disk.
    fs::path libroDe(const TParamPriv& set, const std::string& nombre)
    {
        // The set written is whichever one the caller passes, not necessarily Conjunto(). It is
        // written straight to the sheet without going through the screen, so an upload test does
        // not depend on the download dialogs.
        const fs::path libro = fs::path(dir.path().toStdString()) / nombre;
        excel::Application excel;
        excel::Workbook& book = excel.addWorkbook();
        EscribePlanilla(book.activeSheet(), set, "Marzo / 2026 / 1", false);
        book.saveAs(libro);
        return libro;
    }

    // Uploads `libro` through "Actualizar" and expects `mensaje` at the end.
    void actualiza(const fs::path& libro, const std::string& mensaje)
    {
        host.expectMessage(PreguntaCarga, ui::MsgDlgType::Confirmation).answer(ui::mrYes);
        host.expectMessage(Aviso);
        ui::Expectation& abrir = host.expectOpen().choose(libro);
        host.expectMessage(mensaje);
        f.BB_Actualizar->setEnabled(true);
        // Enabled beforehand so that the check further down means something: finding it disabled
        // afterwards proves that the upload did it. That check holds for accepted and refused
        // workbooks alike, since both kinds of test come through here.
        f.BB_Imprimir->setEnabled(true);
        f.BB_ActualizarClick();
        host.verifyAllShown();
        EXPECT_EQ(abrir.offered().Title, "Actualizacion de Rentabilidad y CPK");
        EXPECT_EQ(abrir.offered().FileName, "");
        EXPECT_FALSE(f.BB_Imprimir->isEnabled()) << "Detalle disabled, as after a success";
        EXPECT_TRUE(f.CE_TotalTramosNuevos->ReadOnly.get());
    }

    // Each case changes cells of a sound workbook; the upload refuses it with
    // the case's message and the screen keeps the set it showed.
    struct CasoRechazo {
        // `que` is more than a label for the trace: a name starting with "a date" also makes
        // rechazaCada() turn C230 into a real date. Renaming such a case would leave a plain text
        // in the cell.
        const char* que;
        nlohmann::json cambios;
        std::string mensaje;
    };
    void rechazaCada(const std::vector<CasoRechazo>& casos)
    {
        // The screen holds 5 brackets and the workbook 3, so a refused upload that had already
        // copied the count or cleared bracket 5 would be caught by the comparisons at the end of
        // the loop.
        const TParamPriv enPantalla = ConjuntoValido();
        const fs::path original = libroDe(Conjunto(), "original.xlsx");
        int n = 0;
        for (const CasoRechazo& caso : casos) {
            SCOPED_TRACE(caso.que);
            const fs::path libro = fs::path(dir.path().toStdString()) / ("caso" + std::to_string(++n) + ".xlsx");
            // A fresh copy per case keeps the changes of one case from reaching the next, where an
            // earlier bad cell could be the one named in the message.
            fs::copy_file(original, libro);
            Modifica(libro, caso.cambios);
            if (std::string(caso.que).starts_with("a date")) {
                // openpyxl takes an ISO text as a text; make it a real date.
                const std::string script = "import sys, openpyxl, datetime\nwb = openpyxl.load_workbook(sys.argv[1])\n"
                                           "wb.worksheets[0]['C230'] = datetime.datetime(2026, 3, 1)\nwb.save(sys.argv[1])\n";
                // execute() waits for Python to finish, so the date is on disk before the upload
                // opens the workbook.
                QProcess::execute("/usr/bin/python3", {"-c", QString::fromStdString(script), QString::fromStdString(libro.string())});
            }
            // Reloading before each upload means that a case which did alter the screen cannot
            // make the following ones fail too.
            Carga(f, enPantalla);
            actualiza(libro, caso.mensaje);
            // Both copies of the data are checked: what the screen gives back as a set, and the
            // values held in Parametros, with one sample from bracket 5 and the rates of month 1.
            EXPECT_EQ(f.ConjuntoEnPantalla().Valores, enPantalla.Valores);
            EXPECT_EQ(f.ConjuntoEnPantalla().Tasas, enPantalla.Tasas);
            EXPECT_EQ(f.Parametros.Total_Tramos_Rentab, 5);
            EXPECT_EQ(f.Parametros.Rentab(1, 1, 5), enPantalla.Rentab(1, 1, 5));
            EXPECT_EQ(f.Parametros.Descuento[1], enPantalla.Descuento[1]);
        }
        fs::remove(original);
    }

    // Removes its folder when destroyed, so the workbooks need no cleaning up. Members are
    // destroyed in reverse order, which puts the folder last, after the host and the screen.
    QTemporaryDir dir;
    TF_SETUP_Param_Priv f;
    ui::ScriptedHost host;
};

TEST_F(PlanillaParamPriv, DescargarYDetalleEscribenCadaCelda)
{
    Carga(f, Conjunto());
    // Both buttons are pressed with click(), which has no effect while they are disabled.
    f.BB_Descargar->setEnabled(true);
    f.BB_Imprimir->setEnabled(true);
    const fs::path plano = fs::path(dir.path().toStdString()) / "Parametros.xlsx";
    const fs::path detalle = fs::path(dir.path().toStdString()) / "DetalleParametros.xlsx";
    descarga(f.BB_Descargar, plano, "Parametros");
    descarga(f.BB_Imprimir, detalle, "DetalleParametros");
    EXPECT_EQ(f.ReporteViene, "IMPRIMIR");
    EXPECT_TRUE(f.CE_TotalTramosNuevos->ReadOnly.get());

    const nlohmann::json celdasPlano = LeeCeldas(plano);
    const nlohmann::json celdas = LeeCeldas(detalle);
    // Brackets are 7 columns apart: bracket t has its label in column 2 + 7(t - 1), so bracket 10
    // starts at 65, BM, and its fourth series is in 69, BQ. Year 1 is in row 9 for expected
    // returns, 81 for minimum and 151 for maximum; year 60 of the maximum is thus row 151 + 59 =
    // 210, and Rentab_Max(4, 60, 10) is found in BQ210.
    const std::pair<const char*, nlohmann::json> esperadas[] = {
        {"B1", "Marzo / 2026 / 2"},
        {"B3", "Total Tramos"},
        {"C3", 3},
        {"B5", "Rentabilidad Esperada"},
        {"B7", "Duration_1"},
        {"C7", 2},
        {"I7", "Duration_2"},
        {"J7", 5},
        {"BM7", "Duration_10"},
        {"BN7", 0},
        {"B8", "Año"},
        {"F8", "Patri"},
        {"B9", 1},
        {"C9", -0.5},
        {"B68", 60},
        {"B75", "Rentabilidad Minima"},
        {"BM79", "Duration_10"},
        {"B145", "Rentabilidad Maxima"},
        {"BQ210", 7.25},
        {"BT7", "Vector Gasto de Administracion e inflacion"},
        {"BV9", 2.5},
        {"BT30", "Tasas Libre de Riesgo"},
        {"BW31", "S/. VAC"},
        {"BT1363", 1332},
        {"BU1363", 0.4332},
        {"J214", "Tasas de Descuento"},
        {"J216", "Vitalicio"},
        {"K216", 3.5},
        {"J220", "20 años"},
        {"B213", "Escudo Tributario"},
        {"C275", 14.5},
    };
    for (const auto& [celda, valor] : esperadas) {
        // A cell that is absent comes back as null, so it fails the comparison under its own name
        // instead of throwing and hiding the cells after it.
        EXPECT_EQ(celdasPlano.value(celda, nlohmann::json()), valor) << celda;
        EXPECT_EQ(celdas.value(celda, nlohmann::json()), valor) << celda << " (Detalle)";
    }
    EXPECT_FALSE(celdasPlano.contains("C79")) << "no label cell in the minimum block";
    EXPECT_FALSE(celdasPlano.contains("J221")) << "five discount rows";

    EXPECT_EQ(celdas.value("P214", nlohmann::json()), "Datos Generales");
    EXPECT_EQ(celdas.value("P217", nlohmann::json()), "Fallecimiento Edad Contratante Minima");
    EXPECT_EQ(celdas.value("Q217", nlohmann::json()), 18);
    EXPECT_EQ(celdas.value("Q227", nlohmann::json()), 1000) << "1,000.00 typed into a cell";
    EXPECT_EQ(celdas.value("P237", nlohmann::json()), "Calculo x TIR");
    EXPECT_EQ(celdas.value("Q237", nlohmann::json()), "Por TIR / Duration");
    int soloDetalle = 0;
    for (const auto& [celda, valor] : celdas.items())
        if (!celdasPlano.contains(celda)) ++soloDetalle;
    // The detail adds exactly the general data, whose first and last rows are checked above. A new
    // field there changes this count and the one in the next check.
    EXPECT_EQ(soloDetalle, 43);
    // Together with the count above, this proves that the detail lost nothing: if it has 43 cells
    // of its own and is 43 cells larger, no cell of the plain workbook can be missing from it.
    EXPECT_EQ(celdasPlano.size() + 43, celdas.size());
}

TEST_F(PlanillaParamPriv, UnaDescargaQueNoSeHaceNoDejaArchivo)
{
    Carga(f, Conjunto());
    // Opened for editing so that the attempts below show where it is closed: answering No leaves
    // it open, while getting as far as the file dialog closes it, even when that dialog is
    // cancelled.
    f.CE_TotalTramosNuevos->ReadOnly = false;
    const fs::path existente = fs::path(dir.path().toStdString()) / "Parametros.xlsx";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // first attempt.
    std::ofstream(existente) << "no tocar";

    host.expectMessage(Confirmacion, ui::MsgDlgType::Confirmation).answer(ui::mrNo);
    f.BB_DescargarClick();
    host.verifyAllShown();
    EXPECT_FALSE(f.CE_TotalTramosNuevos->ReadOnly.get()) << "No changes nothing";

    host.expectMessage(Confirmacion, ui::MsgDlgType::Confirmation).answer(ui::mrYes);
    host.expectSave().cancel();
    f.BB_DescargarClick();
    host.verifyAllShown();
    EXPECT_TRUE(f.CE_TotalTramosNuevos->ReadOnly.get()) << "a cancelled dialog still ends the new-count edit";

    host.expectMessage(Confirmacion, ui::MsgDlgType::Confirmation).answer(ui::mrYes);
    host.expectSave().choose(existente);
    host.expectMessage("Error: Nombre de Archivo ya existe. Proceso cancelado.");
    f.BB_DescargarClick();
    host.verifyAllShown();
    std::ifstream leido(existente);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(leido), {}), "no tocar");
    // One entry in the folder means that none of the three attempts left a new or half-written
    // file beside the existing one.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path().toStdString()), fs::directory_iterator()), 1);

    // The parent folder does not exist, which makes the save itself fail after the dialog was
    // accepted. The failure has to end in a message, and the folder must not be created along the
    // way.
    const fs::path sinCarpeta = fs::path(dir.path().toStdString()) / "no-existe" / "Parametros.xlsx";
    host.expectMessage(Confirmacion, ui::MsgDlgType::Confirmation).answer(ui::mrYes);
    host.expectSave().choose(sinCarpeta);
    host.expectMessage("Se han producido problemas en el proceso de descarga de la información. Intente nuevamente");
    f.BB_DescargarClick();
    host.verifyAllShown();
    EXPECT_FALSE(fs::exists(sinCarpeta.parent_path()));
}

TEST_F(PlanillaParamPriv, ActualizarLeeElLibroEnElConjunto)
{
    TParamPriv origen = Conjunto();
    // The samples sit away from the first cell, in the last row or in a later column or bracket,
    // so a reader that is off by one row, column or bracket picks up a different value.
    origen.Rentab(2, 5, 3) = 6.125;
    origen.Rentab_Min(3, 60, 2) = -1.5;
    origen.Rentab(1, 1, 4) = 9;  // above the count: not read back
    origen.Gasto[20] = 1.75;
    origen.Descuento[1332][2] = 0.0125;
    origen.Vector_Escudo[60] = 3.5;
    origen.Valores["CE_Dur_3"] = "8.5";
    const fs::path libro = libroDe(origen, "libro.xlsx");
    // K216 and L217 are discount rates of the first and second rows. 4.567 tests the rounding to
    // two decimals on screen, and the text "3.1" the padding to two decimals.
    Modifica(libro, {{"K216", 4.567}, {"L217", "3.1"}});

    TParamPriv enPantalla = ConjuntoValido();
    Carga(f, enPantalla);
    // Chooses the minimum returns before the upload, to check that the grids are redrawn with the
    // chosen variant and not with the expected returns.
    f.RG_TipoRentabilidad->ItemIndex = 1;
    actualiza(libro, ExitoCarga);

    EXPECT_EQ(f.Parametros.Total_Tramos_Rentab, 3);
    EXPECT_EQ(f.CE_TotalTramos->Text.get(), "3");
    EXPECT_EQ(f.CE_TotalTramosNuevos->Text.get(), "3");
    // CE_Dur counts from 0, so index 2 shows CE_Dur_3. Index 3 belongs to bracket 4, above the
    // count of 3, and is expected to be "0" although the workbook carries a label for it.
    EXPECT_EQ(f.CE_Dur[2]->Text.get(), "8.5");
    EXPECT_EQ(f.CE_Dur[3]->Text.get(), "0");
    EXPECT_DOUBLE_EQ(f.Parametros.Rentab(2, 5, 3), 6.125);
    EXPECT_DOUBLE_EQ(f.Parametros.Rentab_Min(3, 60, 2), -1.5);
    EXPECT_EQ(f.Parametros.Rentab(1, 1, 4), 0);
    EXPECT_EQ(f.Parametros.Rentab(1, 1, 5), 0) << "the set held returns in bracket 5 before";
    EXPECT_DOUBLE_EQ(f.Parametros.Gasto[20], 1.75);
    EXPECT_DOUBLE_EQ(f.Parametros.Descuento[1332][2], 0.0125);
    EXPECT_DOUBLE_EQ(f.Parametros.Vector_Escudo[60], 3.5);
    EXPECT_EQ(f.SG_TasaDescuento->Cells[2][1].str(), "4.57");
    EXPECT_EQ(f.SG_TasaDescuento->Cells[3][2].str(), "3.10") << "a number-like text is read as a number";
    EXPECT_EQ(f.SG_TasaDescuento->Cells[1][1].str(), "Vitalicio") << "the temporality is not read";
    EXPECT_EQ(f.SG_TasaDescuento->Cells[2][6].str(), "0.00") << "five rows in the workbook, six on screen";
    EXPECT_FALSE(f.PC->isTabVisible(3));
    // In these grids the series is one column to the right of its index and the row is the year:
    // Rentab_Min(3, 60, 2) appears in the grid of bracket 2, index 1, at column 4, row 60.
    EXPECT_EQ(f.SG_RI_Tramo[1]->Cells[4][60].str(), "-1.5000") << "the variant on display: minimum";
    EXPECT_EQ(f.CE_GastoMant->Text.get(), "120.00") << "the general data are not read";
}

TEST_F(PlanillaParamPriv, UnLibroRechazadoNoCambiaNada)
{
    // An empty count, 1 and the fraction 2.5 share the message of the lower limit, whereas 12 gets
    // that of the upper one. A fraction is thus refused, not cut down to 2.
    const std::string inferior = "Total Tramos no puede ser inferior a 2. Intente Nuevamente";
    rechazaCada({
        {"count empty", {{"C3", nullptr}}, inferior},
        {"count 1", {{"C3", 1}}, inferior},
        {"count 2.5", {{"C3", 2.5}}, inferior},
        {"count 12", {{"C3", 12}}, "Total Tramos no puede ser mayor a 10. Intente Nuevamente"},
    });
}

TEST_F(PlanillaParamPriv, UnValorIlegibleRechazaElLibroNombrandolo)
{
    // The message names the first bad cell met, by row and by column number: R is 18 and BU is 2 x
    // 26 + 21 = 73. D90 is bad in both of the first two cases. The first stops earlier, at R66,
    // because "4,950" could be 4950 or 4.95; the second accepts "4,5" there and gets as far as
    // D90.
    rechazaCada({
        {"4,950 in a return: a comma that may group thousands or mark decimals", {{"R66", "4,950"}, {"D90", "x"}},
         "El Valor de  la Fila: 66 columna: 18 no es numero valido\rProceso Cancelado"},
        {"4,5 is read as typed, x is not a number", {{"R66", "4,5"}, {"D90", "x"}},
         "El Valor de  la Fila: 90 columna: 4 no es numero valido\rProceso Cancelado"},
        {"a blank inside a rate", {{"BU40", "1 000"}},
         "El Valor de  la Fila: 40 columna: 73 no es numero valido\rProceso Cancelado"},
        {"4,950 as a discount rate", {{"L217", "4,950"}},
         "El Valor de  la Fila: 217 columna: 12 no es numero valido\rProceso Cancelado"},
        {"a date in the tax shield", {{"C230", "2026-03-01T00:00:00"}},
         "El Valor de  la Fila: 230 columna: 3 no es numero valido\rProceso Cancelado"},
    });
    const fs::path noEsLibro = fs::path(dir.path().toStdString()) / "texto.xlsx";
    // Plain text under an .xlsx name cannot be opened as a workbook, so there is no cell to name
    // and the general failure message is expected.
    std::ofstream(noEsLibro) << "esto no es un libro";
    const TParamPriv enPantalla = ConjuntoValido();
    Carga(f, enPantalla);
    actualiza(noEsLibro, FallaCarga);
    EXPECT_EQ(f.ConjuntoEnPantalla().Valores, enPantalla.Valores);
}

TEST_F(PlanillaParamPriv, UnTextoSeLeeComoUnNumeroTecleado)
{
    const fs::path libro = libroDe(Conjunto(), "textos.xlsx");
    // These texts have one possible reading. A comma followed by two digits or fewer marks
    // decimals, "4,5" being 4.5; a comma with a later point, or two commas, groups thousands, so
    // "1,234.5" is 1234.5 and "1,234,567" is 1234567. Blanks around the number are dropped, unlike
    // the one inside "1 000", which is refused.
    Modifica(libro, {{"R66", "4,5"},
                     {"C10", "-99999.0000"},
                     {"BU9", "1,234.5"},
                     {"BV9", " 2,5 "},
                     {"BV40", "1,234,567"},
                     {"C216", "4,900.00"},
                     {"K216", "1,234,567"},
                     {"L216", 4950}});
    Carga(f, ConjuntoValido());
    actualiza(libro, ExitoCarga);

    // R66 is column 18, two to the right of P, where bracket 3 starts, and row 66 is year 66 - 8 =
    // 58; hence series 2, year 58, bracket 3.
    EXPECT_DOUBLE_EQ(f.Parametros.Rentab(2, 58, 3), 4.5);
    EXPECT_EQ(f.Parametros.Rentab(1, 2, 1), Indefinido) << "the value a download writes for one never answered";
    EXPECT_DOUBLE_EQ(f.Parametros.Gasto[1], 1234.5);
    EXPECT_DOUBLE_EQ(f.Parametros.Inflacion[1], 2.5);
    // The risk-free rates start in row 32, so row 40 is month 9, and BV is the second of their
    // three columns, index 1.
    EXPECT_DOUBLE_EQ(f.Parametros.Descuento[9][1], 1234567);
    EXPECT_DOUBLE_EQ(f.Parametros.Vector_Escudo[1], 4900);
    EXPECT_EQ(f.SG_TasaDescuento->Cells[2][1].str(), "1234567.00");
    EXPECT_EQ(f.SG_TasaDescuento->Cells[3][1].str(), "4950.00") << "a number cell is its number";
}

TEST_F(PlanillaParamPriv, UnaCeldaQueNadieTecleoRechazaElLibroNombrandola)
{
    // openpyxl saves a formula without a result, and "#N/A" as an error, so neither cell holds a
    // number. The count shows the difference from a blank: an empty C3 is answered with the
    // lower-limit message, but a formula without a result is refused by its row and column.
    rechazaCada({
        {"#N/A in a risk-free rate", {{"BV500", "#N/A"}},
         "El Valor de  la Fila: 500 columna: 74 no es numero valido\rProceso Cancelado"},
        {"#N/A as a label", {{"J7", "#N/A"}}, "El Valor de  la Fila: 7 columna: 10 no es numero valido\rProceso Cancelado"},
        {"a formula nobody calculated as the count", {{"C3", "=3+0"}},
         "El Valor de  la Fila: 3 columna: 3 no es numero valido\rProceso Cancelado"},
        {"a formula nobody calculated in a return", {{"C9", "=3.1+0"}},
         "El Valor de  la Fila: 9 columna: 3 no es numero valido\rProceso Cancelado"},
    });
}

TEST_F(PlanillaParamPriv, LasTasasDeDescuentoSeLeenPorPosicion)
{
    TParamPriv cinco = ConjuntoValido();
    cinco.Tasas.resize(5);
    // One workbook has more rows than the screen's 5 and the other fewer. With 7, the last two are
    // ignored; with 3, rows 4 and 5 become "0.00". The filler passed to resize() is used just for
    // the longer one.
    for (const std::size_t filasLibro : {std::size_t(7), std::size_t(3)}) {
        SCOPED_TRACE(filasLibro);
        TParamPriv origen = ConjuntoValido();
        origen.Tasas.resize(filasLibro, {"TP30", "30 años", "9.10", "9.20", "9.30"});
        excel::Application excel;
        excel::Workbook& book = excel.addWorkbook();
        EscribePlanilla(book.activeSheet(), origen, "", false);

        TParamPriv leido;
        // `cinco` stands for the set on screen, which supplies the codes and the number of rows;
        // the rates come from the sheet. An empty result means the workbook was accepted. The
        // sheet is read in memory, so no file is needed.
        ASSERT_EQ(LeePlanilla(book.activeSheet(), cinco, leido), "");
        // Has to be an ASSERT, since the loop below indexes five rows.
        ASSERT_EQ(leido.Tasas.size(), 5u) << "the grid keeps its rows";
        for (std::size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(leido.Tasas[i].Codigo, cinco.Tasas[i].Codigo);
            EXPECT_EQ(leido.Tasas[i].Vac, i < filasLibro ? origen.Tasas[i].Vac : "0.00") << i;
            EXPECT_EQ(leido.Tasas[i].Usd, i < filasLibro ? origen.Tasas[i].Usd : "0.00") << i;
        }
    }
}

TEST_F(PlanillaParamPriv, NoOCancelarNoLeeNada)
{
    const TParamPriv enPantalla = ConjuntoValido();
    Carga(f, enPantalla);
    f.CE_TotalTramosNuevos->ReadOnly = false;
    f.BB_Imprimir->setEnabled(true);

    host.expectMessage(PreguntaCarga, ui::MsgDlgType::Confirmation).answer(ui::mrNo);
    f.BB_ActualizarClick();
    host.verifyAllShown();
    EXPECT_FALSE(f.CE_TotalTramosNuevos->ReadOnly.get());

    host.expectMessage(PreguntaCarga, ui::MsgDlgType::Confirmation).answer(ui::mrYes);
    host.expectMessage(Aviso);
    host.expectOpen().cancel();
    f.BB_ActualizarClick();
    host.verifyAllShown();
    EXPECT_TRUE(f.CE_TotalTramosNuevos->ReadOnly.get()) << "only step 3 took effect";
    // Still enabled, because a cancelled file dialog reads nothing; an upload that opens a file
    // leaves it disabled, whether the workbook is accepted or refused.
    EXPECT_TRUE(f.BB_Imprimir->isEnabled());
    EXPECT_EQ(f.ConjuntoEnPantalla().Valores, enPantalla.Valores);
}

// Against a real server, as the administrator.
class PlanillaParamPrivServidor : public ::testing::Test {
protected:
    // Declared before the session, which is constructed from it and has to be destroyed first. The
    // tests create their screen as a local variable, so it comes after both and goes before them.
    zoztest::TestServer server;
    SesionPrueba sesion{server};
    ui::ScriptedHost host;
    QTemporaryDir dir;
};

TEST_F(PlanillaParamPrivServidor, IdaYVueltaGuardaLaMismaVersion)
{
    const fs::path libro = fs::path(dir.path().toStdString()) / "Parametros.xlsx";

    TF_SETUP_Param_Priv f;
    f.FormShow();
    f.BB_ConsultarClick();
    host.expectMessage(Confirmacion, ui::MsgDlgType::Confirmation).answer(ui::mrYes);
    host.expectSave().choose(libro);
    host.expectMessage(Exito);
    f.BB_DescargarClick();

    // Editing starts between the download and the upload, and the save that follows stores version
    // 2 next to version 1, which is what the queries compare.
    f.BB_EditarClick();
    ActualizaMes(host, f, libro, ExitoCarga);
    GrabaMes(host, f);

    // Runs the same query for both versions. Sorting by the first two columns puts the rows in the
    // same order on both sides, so the results can be compared as they are.
    auto filas = [&](const std::string& sql) {
        return std::make_pair(server.query(sql + " WHERE VERS = 1 ORDER BY 1, 2"),
                              server.query(sql + " WHERE VERS = 2 ORDER BY 1, 2"));
    };
    // Values are cast to REAL where the number matters and not its spelling: a stored "3.290" and
    // "3.29" count as equal. The discount rates are compared without a cast, so there the text
    // itself must survive the round trip.
    for (const std::string sql :
         {"SELECT ANNO_FLUJO, TRAMO, CAST(RENT_VAC AS REAL), CAST(RENT_USD AS REAL), CAST(RENT_NOMINAL AS REAL),"
          " CAST(RENT_PATRI AS REAL), CAST(RENT_VAC_MIN AS REAL), CAST(RENT_PATRI_MAX AS REAL) FROM rentab_priv",
          "SELECT ANNO_VECTOR, CAST(VECTOR AS REAL), CAST(INFLACION AS REAL) FROM gasto_priv",
          "SELECT ANNO_TASA, CAST(DOL AS REAL), CAST(SOLESNOMINALES AS REAL), CAST(SOLESVAC AS REAL) FROM descuento_priv",
          "SELECT PERIODO, CAST(VECTOR AS REAL) FROM escudo_priv",
          "SELECT ID_TEMPORAL, TD_VAC, TD_NOMINALES, TD_USD FROM tasa_descuento_priv",
          "SELECT TRAMOS_DURATION, CAST(TRAMO1 AS REAL), CAST(TRAMO5 AS REAL), CAST(TRAMO6 AS REAL) FROM param_priv"}) {
        const auto [primera, segunda] = filas(sql);
        // Without this, a query that found nothing for either version would pass as equal.
        EXPECT_FALSE(primera.empty()) << sql;
        EXPECT_EQ(primera, segunda) << sql;
    }
}

// A value the workbook holds goes to the server as the very number read,
// every digit kept: the stored texts are the shortest that read back as
// the cell's value, never a rounding to 15 digits.
TEST_F(PlanillaParamPrivServidor, UnValorDelLibroSeGuardaConTodasSusCifras)
{
    const fs::path libro = fs::path(dir.path().toStdString()) / "Parametros.xlsx";

    TF_SETUP_Param_Priv f;
    f.FormShow();
    f.BB_EditarClick();
    {
        // The block ends the Application before openpyxl rewrites the file it saved.
        excel::Application excel;
        excel::Workbook& book = excel.addWorkbook();
        EscribePlanilla(book.activeSheet(), f.ConjuntoEnPantalla(), "", false);
        book.saveAs(libro);
    }
    // Bracket 1, year 1, soles VAC of the minimum, expected and maximum
    // returns; expense and inflation of year 1; the risk-free rates of
    // month 1; the tax shield of period 1.
    Modifica(libro, {{"C81", 0.3}, {"C9", 0.30000000000000004}, {"C151", 99999999999999.98},
                     {"BU9", 1.2345678901234567}, {"BV9", 99999999999999.98},
                     {"BU32", 0.30000000000000004}, {"BV32", 2.0000000000000004}, {"BW32", 1e-7},
                     {"C216", 123456789.12345679}},
             true);

    ActualizaMes(host, f, libro, ExitoCarga);
    GrabaMes(host, f);

    // The columns follow the order of C81, C9 and C151. They are compared as text, without a cast,
    // because the spelling stored is what is being tested.
    EXPECT_EQ(server.query("SELECT RENT_VAC_MIN, RENT_VAC, RENT_VAC_MAX FROM rentab_priv"
                           " WHERE VERS = 2 AND TRAMO = 1 AND ANNO_FLUJO = 1"),
              (Rows{{"0.3", "0.30000000000000004", "99999999999999.98"}}));
    EXPECT_EQ(server.query("SELECT VECTOR, INFLACION FROM gasto_priv WHERE VERS = 2 AND ANNO_VECTOR = 1"),
              (Rows{{"1.2345678901234567", "99999999999999.98"}}));
    // 1e-7 is expected as "0.0000001": small values are stored in plain decimals, without an
    // exponent.
    EXPECT_EQ(server.query("SELECT DOL, SOLESNOMINALES, SOLESVAC FROM descuento_priv WHERE VERS = 2 AND ANNO_TASA = 1"),
              (Rows{{"0.30000000000000004", "2.0000000000000004", "0.0000001"}}));
    EXPECT_EQ(server.query("SELECT VECTOR FROM escudo_priv WHERE VERS = 2 AND PERIODO = 1"),
              (Rows{{"123456789.12345679"}}));
}

TEST_F(PlanillaParamPrivServidor, UnaCeldaSinValorTecleadoRechazaElLibroYNadaSeLeeComoCero)
{

    TF_SETUP_Param_Priv f;
    f.FormShow();
    f.BB_EditarClick();
    const TParamPriv leido = f.ConjuntoEnPantalla();
    // Fixes the starting value, so that the 3.29 expected after each refusal is known to come from
    // the server and can be told from both 3.1, the formula's result, and 0.
    ASSERT_DOUBLE_EQ(leido.Rentab(1, 1, 1), 3.29);

    struct Caso {
        const char* celda;
        const char* valor;
        std::string mensaje;
    };
    // C9 and D9 are the first two series of bracket 1, year 1, that is Rentab(1, 1, 1) and
    // Rentab(2, 1, 1), the two values checked after each upload.
    const Caso casos[] = {
        {"C9", "=3.1+0", "El Valor de  la Fila: 9 columna: 3 no es numero valido\rProceso Cancelado"},
        {"D9", "#N/A", "El Valor de  la Fila: 9 columna: 4 no es numero valido\rProceso Cancelado"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.valor);
        const fs::path libro = fs::path(dir.path().toStdString()) / (std::string(caso.celda) + ".xlsx");
        {
            excel::Application excel;
            excel::Workbook& book = excel.addWorkbook();
            EscribePlanilla(book.activeSheet(), leido, "", false);
            book.saveAs(libro);
        }
        Modifica(libro, {{caso.celda, caso.valor}});
        // The screen is not reloaded between the cases, so the second upload also shows that a
        // refusal leaves editing open for another try.
        ActualizaMes(host, f, libro, caso.mensaje);
        EXPECT_DOUBLE_EQ(f.Parametros.Rentab(1, 1, 1), 3.29);
        EXPECT_EQ(f.Parametros.Rentab(2, 1, 1), leido.Rentab(2, 1, 1));
        EXPECT_EQ(f.SG_RI_Tramo[0]->Cells[2][1].str(), "3.2900");
    }
    // The single row is the version that was read; a refused upload must not store one of its own.
    EXPECT_EQ(server.query("SELECT COUNT(*) FROM param_priv"), (Rows{{"1"}})) << "nothing stored";

    // What the screen holds is still the version read, and saves as such.
    GrabaMes(host, f);
    // The save after two refusals has to produce a version 2 with the same two returns as version
    // 1, which would fail if either bad cell had reached the set as zero.
    EXPECT_EQ(server.query("SELECT CAST(RENT_VAC AS REAL), CAST(RENT_USD AS REAL) FROM rentab_priv"
                           " WHERE VERS = 2 AND TRAMO = 1 AND ANNO_FLUJO = 1"),
              server.query("SELECT CAST(RENT_VAC AS REAL), CAST(RENT_USD AS REAL) FROM rentab_priv"
                           " WHERE VERS = 1 AND TRAMO = 1 AND ANNO_FLUJO = 1"));
}

}  // namespace
