// The commission workbook against a real server: the download read back with
// openpyxl, the refusals of the upload, and a round trip.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "COT_GENERALES.h"
#include "LeeLibro.h"
#include "SETUP_Comisiones_Priv.h"
#include "SesionPrueba.h"
#include "TestServer.h"
#include "ui/testing/ScriptedHost.h"

namespace {

namespace fs = std::filesystem;
using Rows = std::vector<std::vector<std::string>>;
using ui::MsgDlgType;

// Writes workbooks with openpyxl, all in one run: {file: {cell: value}},
// each value given as JSON (a number stays a number, a text a text).
void EscribeLibros(const nlohmann::json& libros)
{
    // The cell type follows from the value: openpyxl stores a text that begins with = as a formula
    // without a computed result, and "#N/A" or "#DIV/0!" as an error cell, which is how the
    // refusal cases get those cells.
    const std::string script =
        "import json, sys, openpyxl\n"
        "for libro, celdas in json.loads(sys.argv[1]).items():\n"
        "    wb = openpyxl.Workbook()\n"
        "    for k, v in celdas.items(): wb.active[k] = v\n"
        "    wb.save(libro)\n";
    QProcess python;
    // Script and JSON go as separate arguments with no shell between, so their quotes and blanks
    // need no escaping.
    python.start("/usr/bin/python3", {"-c", QString::fromStdString(script), QString::fromStdString(libros.dump())});
    python.waitForFinished(60000);
    // ASSERT_EQ returns from the function it stands in, so it needs a void function; Python's own
    // error text is attached to the failure.
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
}

// Hands over one workbook as a map with a single entry: the inner braces, a text and a value,
// become a key and its cells.
void EscribeLibro(const fs::path& libro, const nlohmann::json& celdas)
{
    EscribeLibros({{libro.string(), celdas}});
}

// A sound upload: general values and the nine pairs of 3 x 3 brackets.
nlohmann::json LibroValido()
{
    // Rows 10 to 18 follow one another with the temporality bracket running fastest: p = 2 and t =
    // 3 land in row 15 with a commission of 2.3 and a premio of 1. Row 19 stays empty, which ends
    // the data for the upload. Tests that change a cell rely on this layout.
    nlohmann::json celdas = {{"D4", 1.5}, {"D5", 0.75}, {"D6", 250}};
    int fila = 10;
    for (int p = 1; p <= 3; ++p)
        for (int t = 1; t <= 3; ++t, ++fila) {
            const std::string f = std::to_string(fila);
            celdas["A" + f] = p;
            celdas["B" + f] = t;
            // Each pair gets its own commission, so a value stored under another pair would show.
            celdas["C" + f] = p + t / 10.0;
            celdas["D" + f] = 1;
        }
    return celdas;
}

// Shares one server, session, set of scripted dialogs and temporary folder within a test. The
// helpers queue the expected dialogs first and then call the click handler, because the handler
// runs through its dialogs before it returns.
class SETUP_Comisiones_Libro : public ::testing::Test {
protected:
    void SetUp() override
    {
        carpeta = fs::path(dir.path().toStdString());
        // Makes the stored commissions tell their pair: premium 2 with temporality 3 holds 23.25.
        // The quarter also shows whether decimals survive the download.
        server.exec("UPDATE comisiones_det SET COMISION = TRAMO_PRIMA * 10 + TRAMO_PERIODO + 0.25, PREMIO = 0.5");
    }
    // Expects a download that succeeds: the question answered with yes, the file choice, the
    // success message. `libro` may come without an extension; the workbook then ends in .xlsx.
    void descarga(TF_SETUP_Comisiones_Priv& f, const fs::path& libro)
    {
        host.expectMessage("Descargará la estructura de comisiones a Excel. ¿Desea continuar?",
                           MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        host.expectSave().choose(libro);
        host.expectMessage("La información se ha descargado en forma exitosa.");
        f.BB_DescargarClick();
        host.verifyAllShown();
    }
    // Expects the question, the file choice and then `mensaje` as the single closing dialog, so
    // the same helper serves accepted and refused workbooks.
    void carga(TF_SETUP_Comisiones_Priv& f, const fs::path& libro, const std::string& mensaje)
    {
        host.expectMessage("Actualizara las comisiones utilizando Excel. ¿Desea continuar?", MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        host.expectOpen().choose(libro);
        host.expectMessage(mensaje);
        f.BB_CargarClick();
        host.verifyAllShown();
    }
    // The current group is the one flagged S; an upload that stores adds a group and turns the
    // former one to N, so this list shows whether anything was saved.
    Rows grupos() const { return server.query("SELECT ID_GRUPO, ID_VIGENTE FROM comisiones_general ORDER BY 1"); }
    // How many transactions the server was asked to begin (its log names each statement run).
    int inicios() const
    {
        // Counts over the whole log, including what ran earlier in the test, so callers take a
        // reading first and compare with it.
        const std::string log = server.log();
        int veces = 0;
        for (auto at = log.find("Q_Update_inicia"); at != std::string::npos; at = log.find("Q_Update_inicia", at + 1))
            ++veces;
        return veces;
    }

    // The session is built on the server, so the server has to be declared before it; members are
    // destroyed in reverse order.
    zoztest::TestServer server;
    SesionPrueba sesion{server};
    ui::ScriptedHost host;
    QTemporaryDir dir;
    fs::path carpeta;
};

// The download reads the brackets and pairs again, while the labels beside them come from what the
// screen loaded. With three premium and four temporality brackets it writes 12 rows, 10 to 21; the
// pairs of the fourth bracket have no stored row and come out as 0.
TEST_F(SETUP_Comisiones_Libro, DescargaTresPorCuatroConUnParQueFalta)
{
    server.exec("UPDATE comisiones_general SET COMISION_GA = 1.5, BENEF_LAB = 40");
    TF_SETUP_Comisiones_Priv f;
    f.FormShow();
    // A fourth temporality bracket appears after the screen loaded its labels.
    server.exec("INSERT INTO tramos_temp (CORR, TRAMO, LIMITE, ID_USUARIOCREA, FECHA_CREA) "
                "VALUES (1, 3, 20, 1, '2026-01-01')");
    descarga(f, carpeta / "Comisiones");

    const nlohmann::json celdas = LeeCeldas(carpeta / "Comisiones.xlsx");
    EXPECT_EQ(celdas["A2"], "Comisiones");
    EXPECT_EQ(celdas["B5"], "Comision Supervisor");
    EXPECT_EQ(celdas["D4"], 1.5);
    EXPECT_EQ(celdas["D6"], 40);
    EXPECT_EQ(celdas["K9"], "Tramo de Temporalidad");
    int fila = 10;
    for (int p = 1; p <= 3; ++p)
        for (int t = 1; t <= 4; ++t, ++fila) {
            // For p = 2 the rows are 14 to 17: t = 3 gives 23.25 and 0.5 in row 16, t = 4 gives
            // two zeros in row 17.
            const std::string n = std::to_string(fila);
            SCOPED_TRACE(n);
            EXPECT_EQ(celdas["A" + n], p);
            EXPECT_EQ(celdas["B" + n], t);
            EXPECT_EQ(celdas["C" + n], t == 4 ? 0 : p * 10 + t + 0.25);
            EXPECT_EQ(celdas["D" + n], t == 4 ? 0 : 0.5);
        }
    // A cell that holds nothing is absent from the map; contains has to ask for it, as operator[]
    // on a constant json must not be given a missing key.
    EXPECT_FALSE(celdas.contains("A22"));
    EXPECT_EQ(celdas["H10"], "S/. 0.00  hasta  S/. 50,000.00");
    EXPECT_EQ(celdas["K11"], "6 años  hasta  10");
    // Two limits make three labels: the last bracket starts one year after the limit 10 and has no
    // upper end.
    EXPECT_EQ(celdas["K12"], "11 años  hasta  Vitalicio ");
    EXPECT_FALSE(celdas.contains("K13")) << "the fourth bracket was not loaded on screen: no label";
}

// Two ways a download stops before writing. An existing file is refused after the file choice; a
// missing group stops it right after the question, which is why the second half queues no file
// dialog.
TEST_F(SETUP_Comisiones_Libro, NoSobrescribeNiDescargaSinGrupo)
{
    TF_SETUP_Comisiones_Priv f;
    f.FormShow();
    // The unnamed stream closes at the end of this statement, so the file is on disk before the
    // click.
    std::ofstream(carpeta / "Comisiones.xlsx") << "anterior";
    host.expectMessage("Descargará la estructura de comisiones a Excel. ¿Desea continuar?", MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    host.expectSave().choose(carpeta / "Comisiones.xlsx");
    host.expectMessage("Error: Nombre de Archivo ya existe. Proceso cancelado.");
    f.BB_DescargarClick();
    host.verifyAllShown();

    server.exec("DELETE FROM comisiones_general");
    host.expectMessage("Descargará la estructura de comisiones a Excel. ¿Desea continuar?", MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    host.expectMessage("Problemas para recuperar la informacion. Intente nuevamente.");
    f.BB_DescargarClick();
    host.verifyAllShown();
}

// Runs many damaged copies of the sound workbook through the same form. A refusal must name the
// sheet row or the general value, begin no transaction and leave the form ready for the next
// upload.
TEST_F(SETUP_Comisiones_Libro, LaCargaRechazaYNoCambiaNada)
{
    struct Caso {
        std::string nombre;
        nlohmann::json cambios;  // over the sound workbook; null removes the cell
        std::string mensaje;
        std::string estado;  // the status panel afterwards, when it matters
    };
    // Sheet row 10 is the first data row. The message gives the sheet row, the status panel the
    // position within the data: row 10 is "Fila : 1", row 14 is "Fila : 5".
    const std::string fila10 = "Problemas en la Fila 10. Proceso Cancelado";
    // There are three brackets on either side, so 4 is the first number out of range for A and B.
    // Commission 100.5 lies just above the highest value, 100, which other tests upload with
    // success.
    const std::vector<Caso> casos = {
        {"fila 10 vacia", {{"A10", nullptr}, {"B10", nullptr}, {"C10", nullptr}, {"D10", nullptr}}, fila10, ""},
        {"A vacia", {{"A10", nullptr}}, fila10, ""},
        {"A cero", {{"A10", 0}}, fila10, ""},
        {"A 2.5", {{"A10", 2.5}}, fila10, ""},
        {"A sobre la cuenta", {{"A10", 4}}, fila10, ""},
        {"B sobre la cuenta", {{"B12", 4}}, "Problemas en la Fila 12. Proceso Cancelado", ""},
        {"C 100.5", {{"C10", 100.5}}, fila10, ""},
        {"C negativa", {{"C10", -1}}, fila10, ""},
        {"C vacia", {{"C11", nullptr}}, "Problemas en la Fila 11. Proceso Cancelado", ""},
        {"D5 vacia", {{"D5", nullptr}}, "Problemas con Comision Supervisor. Proceso Cancelado", ""},
        // Cells that hold no value anyone typed are never read as empty or 0.
        {"D4 formula sin calcular", {{"D4", "=1.5+0"}}, "Problemas con Comision Agente. Proceso Cancelado", ""},
        {"D6 error N-A", {{"D6", "#N/A"}}, "Problemas con Beneficios Laborales. Proceso Cancelado", ""},
        {"C10 formula sin calcular", {{"C10", "=3.1+0"}}, fila10, "Fila : 1"},
        {"D11 error N-A", {{"D11", "#N/A"}}, "Problemas en la Fila 11. Proceso Cancelado", "Fila : 2"},
        {"A12 error DIV-0", {{"A12", "#DIV/0!"}}, "Problemas en la Fila 12. Proceso Cancelado", "Fila : 3"},
        // Row 14 gives again the pair of row 11.
        {"par repetido", {{"A14", 1}, {"B14", 2}},
         "Tramo de Prima y Tramo de Temporalidad repetidos en la Fila 14. Proceso Cancelado", "Fila : 5"},
        // A text cell is read as a typed number is: a lone comma before three
        // digits is never guessed.
        {"D4 texto 4,950", {{"D4", "4,950"}}, "Problemas con Comision Agente. Proceso Cancelado", ""},
        {"D6 texto 1 000", {{"D6", "1 000"}}, "Problemas con Beneficios Laborales. Proceso Cancelado", ""},
        {"C11 texto 2,500", {{"C11", "2,500"}}, "Problemas en la Fila 11. Proceso Cancelado", "Fila : 2"},
        {"D12 texto 100,000", {{"D12", "100,000"}}, "Problemas en la Fila 12. Proceso Cancelado", "Fila : 3"},
        {"A13 texto 1,000", {{"A13", "1,000"}}, "Problemas en la Fila 13. Proceso Cancelado", "Fila : 4"},
    };
    TF_SETUP_Comisiones_Priv f;
    f.FormShow();
    // Taken after the screen has loaded and compared at the end, after all the refusals together.
    const Rows antes = server.query("SELECT * FROM comisiones_det ORDER BY 1, 2, 3");
    nlohmann::json libros = nlohmann::json::object();
    for (const Caso& c : casos) {
        nlohmann::json celdas = LibroValido();
        for (const auto& [celda, valor] : c.cambios.items()) {
            // A null in the table takes the cell out of the map, so the workbook has no such cell
            // at all.
            if (valor.is_null())
                celdas.erase(celda);
            else
                celdas[celda] = valor;
        }
        libros[(carpeta / (c.nombre + ".xlsx")).string()] = celdas;
    }
    // Written in one go, so Python starts once for the whole table.
    EscribeLibros(libros);
    const int iniciosAntes = inicios();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        carga(f, carpeta / (c.nombre + ".xlsx"), c.mensaje);
        if (!c.estado.empty()) {
            EXPECT_EQ(f.SBar1->Text(), c.estado);
        }
        EXPECT_EQ(inicios(), iniciosAntes) << "a refused workbook begins no transaction";
    }
    // Has the extension but not the zip content of a workbook, so there is no row to name and the
    // general message closes the upload.
    std::ofstream(carpeta / "texto.xlsx") << "no soy un libro";
    carga(f, carpeta / "texto.xlsx", "Problemas en el proceso. Intente nuevamente");
    EXPECT_EQ(inicios(), iniciosAntes) << "a file that is no workbook begins no transaction";

    EXPECT_EQ(grupos(), (Rows{{"1", "S"}}));
    EXPECT_EQ(server.query("SELECT * FROM comisiones_det ORDER BY 1, 2, 3"), antes);
}

// The server refuses the details of premium bracket 3, rows 16 to 18 of the sheet. The group and
// the pairs of brackets 1 and 2 are sound, so unchanged tables show that the save is undone as a
// whole.
TEST_F(SETUP_Comisiones_Libro, UnaFilaQueElServidorRechazaNoGuardaNada)
{
    // In SQLite, ABORT undoes the statement that failed but leaves the transaction open, so
    // earlier inserts vanish only through a rollback.
    server.exec("CREATE TRIGGER rechaza_prima_3 BEFORE INSERT ON comisiones_det WHEN NEW.TRAMO_PRIMA = 3 "
                "BEGIN SELECT RAISE(ABORT, 'rechazada'); END");
    EscribeLibro(carpeta / "libro.xlsx", LibroValido());
    TF_SETUP_Comisiones_Priv f;
    f.FormShow();
    const Rows antes = server.query("SELECT * FROM comisiones_det ORDER BY 1, 2, 3");
    carga(f, carpeta / "libro.xlsx", "No se pudo actualizar la informacion.");
    EXPECT_EQ(grupos(), (Rows{{"1", "S"}}));
    EXPECT_EQ(server.query("SELECT * FROM comisiones_det ORDER BY 1, 2, 3"), antes);
    // Row 18 is the ninth data row. Saving while reading would have stopped at 7, the first row
    // with premium bracket 3.
    EXPECT_EQ(f.SBar1->Text(), "Fila : 9") << "the last row read";
}

// A workbook that cannot be written ends with the error message, and the button is enabled again
// for another try.
TEST_F(SETUP_Comisiones_Libro, UnaDescargaQueNoSePuedeEscribirLoDice)
{
    TF_SETUP_Comisiones_Priv f;
    f.FormShow();
    host.expectMessage("Descargará la estructura de comisiones a Excel. ¿Desea continuar?", MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    // The folder does not exist, and the download must not create it.
    host.expectSave().choose(carpeta / "no-existe" / "Comisiones.xlsx");
    host.expectMessage("Se han producido problemas en el proceso de descarga de la información. Intente nuevamente");
    f.BB_DescargarClick();
    host.verifyAllShown();
    EXPECT_FALSE(fs::exists(carpeta / "no-existe"));
    EXPECT_TRUE(f.BB_Descargar->isEnabled());
}

// An empty cell in B ends the data: rows 10 to 18 are stored and row 20 is left unread, although
// its text in A is no bracket number. 100 is the highest commission accepted.
TEST_F(SETUP_Comisiones_Libro, CargaHastaLaPrimeraBVaciaYAceptaCien)
{
    nlohmann::json celdas = LibroValido();
    celdas["C10"] = 100;
    celdas["A20"] = "x";  // row 19 ends the data: what follows is not read
    celdas["B20"] = 1;
    celdas.erase("B19");
    celdas.erase("A19");
    EscribeLibro(carpeta / "libro.xlsx", celdas);
    TF_SETUP_Comisiones_Priv f;
    f.FormShow();
    carga(f, carpeta / "libro.xlsx", "Proceso terminado exitosamente");
    // The upload adds group 2 and takes the current flag from group 1 instead of overwriting it.
    EXPECT_EQ(grupos(), (Rows{{"1", "N"}, {"2", "S"}}));
    EXPECT_EQ(server.query("SELECT COMISION_GA, COMISION_SUPERV, BENEF_LAB FROM comisiones_general WHERE ID_GRUPO = 2"),
              (Rows{{"1.5", "0.75", "250"}}));
    // Nine rows show that row 20 was not stored; the maximum can only be C10, as the other
    // commissions reach 3.3 at most.
    EXPECT_EQ(server.query("SELECT COUNT(*), MAX(COMISION) FROM comisiones_det WHERE ID_GRUPO = 2"),
              (Rows{{"9", "100"}}));
    // The grid was read again after the upload; column 2, row 1 is the commission of premium
    // bracket 1 under the first temporality bracket, shown with five decimals.
    EXPECT_EQ(f.SG_COMISIONES->Cells[2][1].str(), "100.00000 %");
}

// Text cells have to be stored as the numbers they spell, with comma or point as the decimal mark,
// and the ends of the range, 0 and 100, are accepted. "1,5" becomes 1.5, since one digit after the
// comma cannot be a group of thousands.
TEST_F(SETUP_Comisiones_Libro, LasCeldasDeTextoYLosTopesLleganComoNumeros)
{
    nlohmann::json celdas = LibroValido();
    celdas["D4"] = "1,5";        // the comma can only be the decimal mark
    celdas["D5"] = "0.125";
    celdas["C10"] = "2,5";
    celdas["D10"] = 100;         // the highest commission and premio
    celdas["C11"] = "100";
    celdas["D11"] = "99.99";
    celdas["C12"] = 0;
    EscribeLibro(carpeta / "libro.xlsx", celdas);
    TF_SETUP_Comisiones_Priv f;
    f.FormShow();
    // Counted from here, one begin covers the general values and the nine pairs together.
    const int antes = inicios();
    carga(f, carpeta / "libro.xlsx", "Proceso terminado exitosamente");
    EXPECT_EQ(inicios(), antes + 1);
    EXPECT_EQ(server.query("SELECT COMISION_GA, COMISION_SUPERV, BENEF_LAB FROM comisiones_general "
                           "WHERE ID_VIGENTE = 'S'"),
              (Rows{{"1.5", "0.125", "250"}}));
    // Rows 10 to 12 hold premium bracket 1. D12 was not edited and keeps the 1 of the sound
    // workbook.
    EXPECT_EQ(server.query("SELECT TRAMO_PRIMA, TRAMO_PERIODO, COMISION, PREMIO FROM comisiones_det "
                           "WHERE ID_GRUPO = 2 AND TRAMO_PRIMA = 1 ORDER BY TRAMO_PERIODO"),
              (Rows{{"1", "1", "2.5", "100"}, {"1", "2", "100", "99.99"}, {"1", "3", "0", "1"}}));
}

// A double can need 17 significant digits to come back unchanged, so a step that prints 15 or 16
// on the way from the sheet to the table would alter such values. The comparison is made on the
// digits, not with a tolerance.
TEST_F(SETUP_Comisiones_Libro, LasCeldasNumericasGuardanCadaCifra)
{
    // Numbers of 17 significant digits, which 15 would round.
    const std::vector<std::pair<std::string, double>> valores = {
        {"D4", 1.2345678901234567}, {"D5", 0.33333333333333331}, {"D6", 45.000000000000007},
        {"C10", 12.345678901234567}, {"D10", 33.333333333333336}, {"C11", 2.7182818284590451},
        {"D11", 0.10000000000000001}, {"C12", 99.999999999999986}};
    nlohmann::json celdas = LibroValido();
    for (const auto& [celda, valor] : valores) celdas[celda] = valor;
    EscribeLibro(carpeta / "libro.xlsx", celdas);
    // openpyxl writes 16 digits; the sheet is given every one of the 17.
    const std::string script =
        "import sys, zipfile\n"
        "libro = sys.argv[1]\n"
        "partes = {n: zipfile.ZipFile(libro).read(n) for n in zipfile.ZipFile(libro).namelist()}\n"
        "hoja = partes['xl/worksheets/sheet1.xml'].decode()\n"
        "for v in map(float, sys.argv[2:]):\n"
        "    hoja = hoja.replace('<v>%.16g</v>' % v, '<v>%r</v>' % v)\n"
        "partes['xl/worksheets/sheet1.xml'] = hoja.encode()\n"
        "with zipfile.ZipFile(libro, 'w') as z:\n"
        "    for n, d in partes.items(): z.writestr(n, d)\n";
    // The script swaps the 16 digit text of a value for its longer one: 1.234567890123457 becomes
    // 1.2345678901234567 inside the v element. It reads the parts of the archive into memory
    // first, because opening the file for writing empties it.
    QStringList argumentos{"-c", QString::fromStdString(script), QString::fromStdString((carpeta / "libro.xlsx").string())};
    for (const auto& [celda, valor] : valores) {
        // 17 digits carry a double through text without loss, so Python's float gets the same
        // number.
        char texto[40];
        std::snprintf(texto, sizeof texto, "%.17g", valor);
        argumentos << texto;
    }
    QProcess python;
    python.start("/usr/bin/python3", argumentos);
    python.waitForFinished(60000);
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    TF_SETUP_Comisiones_Priv f;
    f.FormShow();
    carga(f, carpeta / "libro.xlsx", "Proceso terminado exitosamente");
    // Formats the expected values with the same 17 digits that the query asks of SQLite, so both
    // sides compare as text.
    auto exacto = [](double v) {
        char texto[40];
        std::snprintf(texto, sizeof texto, "%.17g", v);
        return std::string(texto);
    };
    // The ! flag lets SQLite print more than its usual 16 digits. It also keeps a digit after the
    // point, hence "1.0" for the untouched D12 below.
    EXPECT_EQ(server.query("SELECT printf('%!.17g', COMISION_GA), printf('%!.17g', COMISION_SUPERV), "
                           "printf('%!.17g', BENEF_LAB) FROM comisiones_general WHERE ID_VIGENTE = 'S'"),
              (Rows{{exacto(valores[0].second), exacto(valores[1].second), exacto(valores[2].second)}}));
    // Entries 3 to 7 of `valores` go by row: C10 with D10, C11 with D11, then C12 beside the
    // untouched D12.
    EXPECT_EQ(server.query("SELECT printf('%!.17g', COMISION), printf('%!.17g', PREMIO) FROM comisiones_det "
                           "WHERE ID_GRUPO = 2 AND TRAMO_PRIMA = 1 ORDER BY TRAMO_PERIODO"),
              (Rows{{exacto(valores[3].second), exacto(valores[4].second)},
                    {exacto(valores[5].second), exacto(valores[6].second)},
                    {exacto(valores[7].second), "1.0"}}));
}

// The row of a refused upload stays in the status panel until a download has written its workbook.
// A download answered with no leaves it.
TEST_F(SETUP_Comisiones_Libro, UnaDescargaBorraLaFilaDeUnaCargaRechazada)
{
    nlohmann::json celdas = LibroValido();
    // Above 100, so row 12, the third data row, is refused.
    celdas["C12"] = 100.5;
    EscribeLibro(carpeta / "libro.xlsx", celdas);
    TF_SETUP_Comisiones_Priv f;
    f.FormShow();
    carga(f, carpeta / "libro.xlsx", "Problemas en la Fila 12. Proceso Cancelado");
    ASSERT_EQ(f.SBar1->Text(), "Fila : 3") << "the refused upload keeps its row";

    // A download that ends early keeps it; one that writes its workbook clears it.
    host.expectMessage("Descargará la estructura de comisiones a Excel. ¿Desea continuar?", MsgDlgType::Confirmation)
        .answer(ui::mrNo);
    f.BB_DescargarClick();
    host.verifyAllShown();
    EXPECT_EQ(f.SBar1->Text(), "Fila : 3");
    // Cleared before the success message shows (the number of dialogs shown
    // when the status changed).
    std::vector<std::pair<std::string, std::size_t>> estados;
    // Records each new text together with the number of dialogs shown so far, which places the
    // change between two dialogs.
    QObject::connect(f.SBar1, &QStatusBar::messageChanged, [&](const QString& texto) {
        estados.push_back({texto.toStdString(), host.shown().size()});
    });
    // The upload showed three dialogs and the declined download one, so this is 4 and the expected
    // entry carries 6. Clearing after the success message would give 7.
    const std::size_t mostrados = host.shown().size();
    descarga(f, carpeta / "Comisiones.xlsx");
    EXPECT_EQ(estados, (std::vector<std::pair<std::string, std::size_t>>{{" ", mostrados + 2}}))
        << "after the confirmation and the file, before the success message";
    EXPECT_EQ(f.SBar1->Text(), " ");
    EXPECT_TRUE(fs::exists(carpeta / "Comisiones.xlsx"));
}

// Downloads the stored values, edits two cells outside the program and uploads the result. Row 12
// holds premium 1 with temporality 3, stored as 13.25 before.
TEST_F(SETUP_Comisiones_Libro, IdaYVueltaGuardaLoEditado)
{
    TF_SETUP_Comisiones_Priv f;
    f.FormShow();
    descarga(f, carpeta / "Comisiones.xlsx");
    const std::string script =
        "import sys, openpyxl\n"
        "wb = openpyxl.load_workbook(sys.argv[1])\n"
        "wb.active['C12'] = 7.125\n"
        "wb.active['D4'] = 2\n"
        "wb.save(sys.argv[1])\n";
    QProcess python;
    python.start("/usr/bin/python3",
                 {"-c", QString::fromStdString(script), QString::fromStdString((carpeta / "Comisiones.xlsx").string())});
    python.waitForFinished(60000);
    ASSERT_EQ(python.exitCode(), 0);
    carga(f, carpeta / "Comisiones.xlsx", "Proceso terminado exitosamente");
    // The condition repeats the formula of SetUp, so it returns just the pairs that differ from
    // the downloaded ones: the other eight came back exact.
    EXPECT_EQ(server.query("SELECT TRAMO_PRIMA, TRAMO_PERIODO, COMISION FROM comisiones_det WHERE ID_GRUPO = 2 "
                           "AND COMISION <> TRAMO_PRIMA * 10 + TRAMO_PERIODO + 0.25"),
              (Rows{{"1", "3", "7.125"}}));
    EXPECT_EQ(server.query("SELECT COMISION_GA FROM comisiones_general WHERE ID_VIGENTE = 'S'"), (Rows{{"2"}}));
}

}  // namespace
