// The adjustment and levelling factor screens: search, the export walk read
// back sheet by sheet, loads (round trip, skipped columns, refusals) against
// a real server, and one key's statements against a recording peer.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStatusBar>
#include <QTemporaryDir>

#include <fstream>
#include <regex>

#include <nlohmann/json.hpp>

#include "MortalidadSupport.h"
#include "RecordingPeer.h"
#include "SETUP_Ajuste_Priv.h"
#include "SETUP_Ajuste_RRVV.h"
#include "SesionPrueba.h"
#include "TestServer.h"
#include "ui/testing/ScriptedHost.h"

namespace {

namespace fs = std::filesystem;
using Rows = std::vector<std::vector<std::string>>;
using Pares = std::vector<std::pair<std::string, std::string>>;
using ui::MsgDlgType;

// The dialogs are matched by their whole text, "\r" breaks included, so a change of wording in the
// screens has to be repeated here.
const std::string kExporta = "Creara Archivo excel con factores de ajuste almacenados.\r¿Desea continuar?";
const std::string kCarga = "Cargará nuevos factores de ajustes a las tablas de mortalidad Compañía utilizando una "
                           "planilla excel.\r¿Desea continuar?";
const std::string kHojas = "Las hojas de la planilla excel deben estar numeradas desde 1 a n. \r\rSi tiene dudas "
                           "presione boton de ejemplo.";

// Every sheet of a workbook by name, each {"B1": value, ...} for the cells that hold one.
nlohmann::json LeeHojas(const fs::path& libro)
{
    // openpyxl reads the workbook independently of the code that wrote it. default=str turns a
    // value JSON has no form for, such as a date, into text instead of stopping the script.
    const std::string script =
        "import json, sys, openpyxl\n"
        "wb = openpyxl.load_workbook(sys.argv[1])\n"
        "print(json.dumps({ws.title: {c.coordinate: c.value for row in ws.iter_rows() for c in row"
        " if c.value is not None} for ws in wb.worksheets}, default=str))\n";
    QProcess python;
    python.start("/usr/bin/python3", {"-c", QString::fromStdString(script), QString::fromStdString(libro.string())});
    // Qt waits 30 seconds unless told otherwise; a large export gets 60.
    python.waitForFinished(60000);
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    // The last argument switches parse exceptions off: output that is not JSON comes back as a
    // discarded value.
    return nlohmann::json::parse(python.readAllStandardOutput().toStdString(), nullptr, false);
}

// Each test gets its own server, session, scripted dialogs and folder, because gtest builds a new
// fixture object per test. The helpers put brackets and factors straight into the database, then
// drive the screen's buttons as a user would, with the dialogs queued beforehand.
class Ajustes : public ::testing::Test {
protected:
    // A constructor cannot hold an ASSERT, so an unusable folder is only noted here.
    Ajustes()
    {
        EXPECT_TRUE(carpeta.isValid());
    }
    fs::path archivo(const std::string& nombre) const { return fs::path(carpeta.path().toStdString()) / nombre; }
    // `n` brackets on `linea`: n current limits.
    void Tramos(const std::string& linea, int n)
    {
        // The line's earlier limits go first, so `n` is the exact count. With n = 0 nothing is
        // inserted and the line is left with its single open bracket; n = 2 gives the limits
        // 100000 and 200000, hence three brackets.
        server.exec("DELETE FROM tramos WHERE LINEA = '" + linea + "'");
        for (int t = 1; t <= n; ++t)
            server.exec("INSERT INTO tramos (LINEA, CORR, Tramo, Limite, Vigente) VALUES ('" + linea + "', 1, " +
                        std::to_string(t) + ", " + std::to_string(t * 100000) + ", 'S')");
    }
    // Distinct current factors for every key of bracket 1, and no others.
    void Factores(const std::string& linea)
    {
        server.exec("DELETE FROM ajustes WHERE LINEA = '" + linea + "'");
        // Ages 0 to 110, ten classes and six kinds make 6,660 rows for RRVV, whose only type is
        // empty, and twice that for PRIV, with "P" and "V". The factor can be worked out from the
        // key: age 40, class 3, kind 2 gives 1 + 0.04 + 0.03 + 0.2 = 1.27, and "V" adds 0.5. The
        // insert names no columns, so the SELECT must keep the table's column order.
        server.exec("WITH RECURSIVE e (MES) AS (SELECT 0 UNION ALL SELECT MES + 1 FROM e WHERE MES < 110), "
                    "n (N) AS (SELECT 1 UNION ALL SELECT N + 1 FROM n WHERE N < 10), "
                    "t (T) AS (SELECT '' WHERE '" + linea + "' = 'RRVV' UNION ALL SELECT 'P' WHERE '" + linea +
                    "' = 'PRIV' UNION ALL SELECT 'V' WHERE '" + linea + "' = 'PRIV') "
                    "INSERT INTO ajustes SELECT '" + linea + "', ROW_NUMBER() OVER (), c.N, 1, k.N, e.MES, "
                    "CAST(round(1 + e.MES * 0.001 + c.N * 0.01 + k.N * 0.1 + (t.T = 'V') * 0.5, 6) AS TEXT), 'S', "
                    "c.N * 10 + k.N, t.T FROM e, n c, n k, t WHERE k.N <= 6");
    }
    // Leaves out the id and the group, which a load assigns anew, and sorts by the whole key, so
    // two readings can be compared directly even when every row was replaced in between.
    Rows vigentes(const std::string& linea) const
    {
        // The factors as numbers: the fixture's texts ("2.0") travel in general format ("2").
        return server.query("SELECT CLASE, TRAMO, TABLA, TIPO_TABLA, MES, AJUSTE + 0 FROM ajustes WHERE ID_VIGENTE = 'S' "
                            "AND LINEA = '" + linea + "' ORDER BY TIPO_TABLA, CLASE, TRAMO, TABLA, MES");
    }
    // The dialogs are queued before the click because the handler runs to its closing message
    // before it returns. Only a complete export fits here; a failed one ends in another text.
    void Exporta(TF_Ajuste& f, const fs::path& libro)
    {
        host.expectMessage(kExporta, MsgDlgType::Confirmation).answer(ui::mrYes);
        host.expectSave().choose(libro);
        host.expectMessage("El archivo de ejemplo se ha creado con exito.");
        f.BB_ExcelClick();
        host.verifyAllShown();
    }
    // `final` is the closing text and `caja` tells whether it comes in a box or in a message. RRVV
    // ends a good load in a box and PRIV in a message; a refused cell or insert is a message, and
    // an unreadable workbook a box on both lines.
    void Carga(TF_Ajuste& f, const fs::path& libro, const std::string& final, bool caja)
    {
        host.expectMessage(kCarga, MsgDlgType::Confirmation).answer(ui::mrYes);
        host.expectMessage(kHojas);
        host.expectOpen().choose(libro);
        if (caja)
            host.expectBox(final);
        else
            host.expectMessage(final);
        f.BitBtn1Click();
        host.verifyAllShown();
        // Said once the hourglass is gone and the commands are back.
        EXPECT_EQ(host.shown().back().hourglass, 0) << final;
        // Holds after failed loads too: the refusal tests come through here as well.
        EXPECT_TRUE(f.BitBtn1->isEnabled());
    }

    // The order of these members matters: the session is built on the server, so it has to be
    // declared after it, and is then destroyed before it.
    zoztest::TestServer server;
    SesionPrueba sesion{server};
    ui::ScriptedHost host;
    QTemporaryDir carpeta;
};

// Exports with no stored factor prepared, to check the layout alone: how many keys go on each
// sheet, in which order, and where the headings and the last age fall.
TEST_F(Ajustes, ElRecorridoDeLaExportacionLlenaLasHojasNecesarias)
{
    // n limits make n + 1 brackets, the last one open.
    struct Caso {
        std::string linea;
        int tramos;
        std::vector<int> llavesPorHoja;
    };
    // A sheet takes 249 keys, columns B to IP. Five brackets by 60 keys are 300, so 249 go on the
    // first sheet and 51 on the second; one private bracket is 120 keys and fits on one.
    const std::vector<Caso> casos = {{"RRVV", 1, {60}}, {"RRVV", 5, {249, 51}}, {"PRIV", 1, {120}}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.linea + " " + std::to_string(c.tramos));
        Tramos(c.linea, c.tramos - 1);
        std::unique_ptr<TF_Ajuste> f;
        if (c.linea == "RRVV")
            f = std::make_unique<TF_SETUP_Ajuste_RRVV>();
        else
            f = std::make_unique<TF_SETUP_Ajuste_Priv>();
        f->FormShow();
        EXPECT_EQ(f->C_Tramo->Items.Count(), c.tramos);
        std::vector<std::string> estados;
        // Connected before the export, since the progress texts replace one another in the bar and
        // only a record of them can be checked afterwards.
        QObject::connect(f->SBar, &QStatusBar::messageChanged,
                         [&](const QString& texto) { estados.push_back(texto.toStdString()); });
        const fs::path libro = archivo(c.linea + std::to_string(c.tramos) + ".xlsx");
        Exporta(*f, libro);

        const nlohmann::json hojas = LeeHojas(libro);
        // Asserted because the loop below looks the sheets up by the names "1", "2" and so on,
        // which must exist.
        ASSERT_EQ(hojas.size(), c.llavesPorHoja.size());
        for (std::size_t h = 0; h < c.llavesPorHoja.size(); ++h) {
            const nlohmann::json& hoja = hojas[std::to_string(h + 1)];
            EXPECT_EQ(hoja["A1"], "TABLA (1: Afil H, 2:Afil M, 3: Benef H, 4:Benef M, 5:Inv H, 6:inv M)");
            EXPECT_EQ(hoja["A3"], "NIVELACION (1 .. 10)");
            // Age 110 lies 110 rows below age 0: 5 + 110 = 115 for RRVV, 6 + 110 = 116 for PRIV.
            EXPECT_EQ(hoja["A" + std::to_string(c.linea == "RRVV" ? 115 : 116)], 110);
            // The keys: row 1 from column B on.
            int llaves = 0;
            // The whole cell name has to match, so "B1" and "IP1" count while "B11" does not; A1
            // is left out because it holds the heading.
            for (const auto& [celda, valor] : hoja.items())
                if (std::regex_match(celda, std::regex("[B-Z]1|[A-Z][A-Z]1"))) ++llaves;
            EXPECT_EQ(llaves, c.llavesPorHoja[h]);
        }
        const nlohmann::json& primera = hojas["1"];
        EXPECT_EQ(primera["B1"], 1);
        EXPECT_EQ(primera["B2"], 1);
        EXPECT_EQ(primera["B3"], 1);
        // Key n sits in column n + 1: B to G are kinds 1 to 6 of the first class and bracket. H,
        // the seventh key, moves on to bracket 2, or to class 2 when there is only one bracket.
        EXPECT_EQ(primera["G1"], 6);
        EXPECT_EQ(primera["H3"], c.tramos == 1 ? 2 : 1) << "kind inside bracket inside class";
        if (c.linea == "PRIV") {
            EXPECT_EQ(primera["B4"], "P");
            // BJ is column 62, the 61st key: the first one after the 60 "P" keys of the single
            // bracket.
            EXPECT_EQ(primera["BJ4"], "V") << "every P key before the V keys";
            EXPECT_EQ(primera["A5"], "AÑO");
        } else {
            EXPECT_EQ(primera["A4"], "AÑO");
        }
        // The bar is blanked at the end, so "Completado 100.00%" has to be looked for among the
        // earlier texts.
        EXPECT_EQ(estados.back(), " ");
        EXPECT_NE(std::find(estados.begin(), estados.end(), "Completado 100.00%"), estados.end());
    }
}

// What an export writes, a load must accept and store with the same values, even though each
// factor is retired and inserted again on the way.
TEST_F(Ajustes, UnLibroExportadoSeCargaSinCambios)
{
    for (const std::string linea : {"RRVV", "PRIV"}) {
        SCOPED_TRACE(linea);
        // No limits, hence one bracket: the only one Factores fills. With more brackets the
        // exported book would hold keys without factors.
        Tramos(linea, 0);
        Factores(linea);
        const Rows antes = vigentes(linea);
        std::unique_ptr<TF_Ajuste> f;
        if (linea == "RRVV")
            f = std::make_unique<TF_SETUP_Ajuste_RRVV>();
        else
            f = std::make_unique<TF_SETUP_Ajuste_Priv>();
        f->FormShow();
        std::vector<std::string> estados;
        QObject::connect(f->SBar, &QStatusBar::messageChanged,
                         [&](const QString& texto) { estados.push_back(texto.toStdString()); });
        const fs::path libro = archivo(linea + ".xlsx");
        Exporta(*f, libro);
        EXPECT_NE(std::find(estados.begin(), estados.end(), "Completado 0.00%"), estados.end());
        Carga(*f, libro, "Proceso terminado", linea == "RRVV");
        EXPECT_EQ(vigentes(linea), antes);
        // Proof that the load did write: every factor current before it is now retired, and equal
        // new rows have taken their place.
        EXPECT_EQ(server.query("SELECT COUNT(*) FROM ajustes WHERE ID_VIGENTE = 'N' AND LINEA = '" + linea + "'"),
                  (Rows{{std::to_string(antes.size())}}));

        // Search shows one key by age.
        f->C_Clase->ItemIndex = 2;
        f->CB_Tabla->ItemIndex = 1;
        f->CB_TipoTabla->ItemIndex = 1;
        f->BitBtn2Click();
        EXPECT_EQ(f->SB_Ajuste->Cells[0][41].str(), "40");
        EXPECT_EQ(f->SB_Ajuste->Cells[1][41].str(), linea == "RRVV" ? "1.27000000000000" : "1.77000000000000");
    }
}

// A column whose key is not valid is passed over without a message and the load still ends well,
// unlike a cell with no readable value, which refuses the whole book.
TEST_F(Ajustes, LasColumnasSinLlaveValidaSeSaltanYLaUltimaRepetidaGana)
{
    Tramos("PRIV", 0);
    server.exec("DELETE FROM ajustes");
    // Writes one column of the private layout: up to four key cells, then the same factor for all
    // 111 ages from row 6 on. A null argument leaves its cell out of the book.
    auto columna = [](nlohmann::json& celdas, const std::string& letra, nlohmann::json tabla, nlohmann::json tramo,
                      nlohmann::json clase, nlohmann::json tipo, double factor) {
        if (!tabla.is_null()) celdas[letra + "1"] = tabla;
        if (!tramo.is_null()) celdas[letra + "2"] = tramo;
        if (!clase.is_null()) celdas[letra + "3"] = clase;
        if (!tipo.is_null()) celdas[letra + "4"] = tipo;
        for (int edad = 0; edad <= 110; ++edad) celdas[letra + std::to_string(edad + 6)] = factor;
    };
    nlohmann::json celdas = nlohmann::json::object();
    columna(celdas, "B", 1, 1, 1, "P", 1.5);        // loaded
    columna(celdas, "C", 1, 2, 1, "P", 9);          // bracket above the count
    columna(celdas, "D", 1, 1, 11, "P", 9);         // class 11
    columna(celdas, "E", 0, 1, 1, "P", 9);          // kind 0
    columna(celdas, "F", "dos", 1, 1, "P", 9);      // kind as text
    columna(celdas, "G", 2, 1, 1, "p", 9);          // type in lower case
    columna(celdas, "H", 2, 1, 1, nullptr, 9);      // no type
    columna(celdas, "J", 2, 1, 1, "V", 2.25);       // a key given twice: the last column wins
    columna(celdas, "K", 2, 1, 1, "V", 2.5);
    const fs::path libro = archivo("llaves.xlsx");
    mortalidad_prueba::EscribeLibro(libro, celdas);

    TF_SETUP_Ajuste_Priv f;
    f.FormShow();
    Carga(f, libro, "Proceso terminado", false);
    // The columns to skip carry the factor 9, so loading one would show as a larger count, another
    // maximum or an extra group. Exactly 111 rows for kind 2 also show that column J left nothing
    // current beside column K.
    EXPECT_EQ(server.query("SELECT TABLA, TIPO_TABLA, COUNT(*), MIN(AJUSTE), MAX(AJUSTE) FROM ajustes "
                           "WHERE ID_VIGENTE = 'S' GROUP BY TABLA, TIPO_TABLA ORDER BY TABLA"),
              (Rows{{"1", "P", "111", "1.5", "1.5"}, {"2", "V", "111", "2.5", "2.5"}}));
}

// Two failures at different stages: a cell that cannot be read, and an insert the database refuses
// once writing has begun. Both must leave the current factors as they were, and the same screen
// must then be able to load the corrected book.
TEST_F(Ajustes, UnFactorIlegibleOUnaInsercionRechazadaNoDejanNada)
{
    Tramos("RRVV", 1);
    Factores("RRVV");
    const Rows antes = vigentes("RRVV");
    nlohmann::json celdas = nlohmann::json::object();
    celdas["F1"] = 1;
    celdas["F2"] = 1;
    celdas["F3"] = 1;
    // Age 7 is on row 7 + 5 = 12, the row the message must name. The other ages are texts with a
    // decimal comma, which the load accepts.
    for (int edad = 0; edad <= 110; ++edad) celdas["F" + std::to_string(edad + 5)] = edad == 7 ? "uno" : "1,05";
    const fs::path libro = archivo("malo.xlsx");
    mortalidad_prueba::EscribeLibro(libro, celdas);
    TF_SETUP_Ajuste_RRVV f;
    f.FormShow();
    Carga(f, libro, "El factor de la hoja 1, columna F, fila 12 no es un numero valido. Proceso cancelado.", false);
    EXPECT_EQ(vigentes("RRVV"), antes);

    // With the cell repaired the book passes the reading, so the next refusal can only come from
    // the database.
    celdas["F12"] = 1.05;
    mortalidad_prueba::EscribeLibro(libro, celdas);
    // Age 40 is in the middle of the key, so the refusal comes when rows for other ages may
    // already have been written. Equal factors afterwards show that those changes, retirements
    // included, were undone.
    server.exec("CREATE TRIGGER rechaza_40 BEFORE INSERT ON ajustes WHEN NEW.MES = 40 "
                "BEGIN SELECT RAISE(ABORT, 'edad 40'); END");
    Carga(f, libro, "No se pudo actualizar la informacion.", false);
    EXPECT_EQ(vigentes("RRVV"), antes);
    EXPECT_TRUE(f.BitBtn1->isEnabled());
    EXPECT_TRUE(f.SB_Salir->isEnabled());

    // The same book and the same screen: nothing kept from the two failures stands in the way of a
    // good load.
    server.exec("DROP TRIGGER rechaza_40");
    Carga(f, libro, "Proceso terminado", true);
    EXPECT_EQ(server.query("SELECT AJUSTE FROM ajustes WHERE ID_VIGENTE = 'S' AND LINEA = 'RRVV' AND CLASE = 1 AND TRAMO = 1 "
                           "AND TABLA = 1 AND MES = 7"),
              (Rows{{"1.05"}}))
        << "a text \"1,05\" goes as 1.05";
}

// A line without limits still has one bracket, open from the start. List, load and export must
// agree on that count.
TEST_F(Ajustes, SinLimitesHayUnSoloTramo)
{
    Tramos("RRVV", 0);
    server.exec("DELETE FROM ajustes");
    TF_SETUP_Ajuste_RRVV f;
    f.FormShow();
    EXPECT_EQ(f.C_Tramo->Items.Count(), 1);
    // The first bracket comes already chosen, so a search works without touching the list.
    EXPECT_EQ(f.C_Tramo->ItemIndex, 0);
    nlohmann::json celdas = nlohmann::json::object();
    for (const char* letra : {"B", "C"}) {
        celdas[std::string(letra) + "1"] = 1;
        // Compared as std::string because `letra` is a plain pointer, and == on it would compare
        // addresses.
        celdas[std::string(letra) + "2"] = letra == std::string("B") ? 1 : 2;  // C: a second bracket
        celdas[std::string(letra) + "3"] = 1;
        for (int edad = 0; edad <= 110; ++edad) celdas[std::string(letra) + std::to_string(edad + 5)] = 1.5;
    }
    const fs::path libro = archivo("sin_limites.xlsx");
    mortalidad_prueba::EscribeLibro(libro, celdas);
    Carga(f, libro, "Proceso terminado", true);
    // Column C asked for bracket 2, which the line does not have: it was skipped and column B
    // loaded alone.
    EXPECT_EQ(server.query("SELECT TRAMO, COUNT(*) FROM ajustes WHERE ID_VIGENTE = 'S' GROUP BY TRAMO"),
              (Rows{{"1", "111"}}));

    // The export walks that one bracket: one sheet of 60 keys.
    const fs::path exportado = archivo("sin_limites_exportado.xlsx");
    Exporta(f, exportado);
    const nlohmann::json hojas = LeeHojas(exportado);
    ASSERT_EQ(hojas.size(), 1u) << hojas.dump();
    // B is class 1, bracket 1, kind 1, the key just loaded, and row 5 is its age 0.
    EXPECT_EQ(hojas["1"]["B5"], 1.5);
    // BI is column 61, so key 60; the empty BJ shows that the walk stopped there.
    EXPECT_EQ(hojas["1"]["BI2"], 1) << "the 60th key";
    EXPECT_FALSE(hojas["1"].contains("BJ1"));
}

TEST_F(Ajustes, UnLibroIlegibleNoEscribeNadaEnNingunaLinea)
{
    Tramos("RRVV", 1);
    Tramos("PRIV", 1);
    Factores("RRVV");
    Factores("PRIV");
    // Every column is compared, not just the current factors: a row retired, renumbered or added
    // would show too.
    const Rows antes = server.query("SELECT * FROM ajustes ORDER BY 1, 2");
    const fs::path libro = archivo("no_es_libro.xlsx");
    // Plain text under a workbook's extension: the name passes the open dialog and the failure
    // comes when the content is read.
    std::ofstream(libro) << "CLASE;TRAMO;TABLA\n1;1;1\n";
    TF_SETUP_Ajuste_RRVV vida;
    vida.FormShow();
    Carga(vida, libro, "Problemas en el proceso. Intente nuevamente", true);
    TF_SETUP_Ajuste_Priv privada;
    privada.FormShow();
    Carga(privada, libro, "Problemas en el proceso. Intente nuevamente", true);
    EXPECT_EQ(server.query("SELECT * FROM ajustes ORDER BY 1, 2"), antes);
}

// Neither Tramos nor Factores is called here: the test works on what a new database brings, and
// takes the last, open bracket through search, export and load.
TEST_F(Ajustes, EnUnaBaseNuevaElTramoAbiertoSeOfreceExportaYCarga)
{
    // The new database: limits 100,000 and 200,000 on each line, factor 1 for brackets 1 to 3.
    for (const std::string linea : {"RRVV", "PRIV"}) {
        SCOPED_TRACE(linea);
        const bool vida = linea == "RRVV";
        std::unique_ptr<TF_Ajuste> f;
        if (vida)
            f = std::make_unique<TF_SETUP_Ajuste_RRVV>();
        else
            f = std::make_unique<TF_SETUP_Ajuste_Priv>();
        f->FormShow();
        ASSERT_EQ(f->C_Tramo->Items.Count(), 3);
        EXPECT_EQ(f->C_Tramo->Items[2], "3");
        // The third item is bracket 3, the one above the highest limit.
        f->C_Tramo->ItemIndex = 2;
        f->BitBtn2Click();
        EXPECT_EQ(f->SB_Ajuste->Cells[0][111].str(), "110");
        EXPECT_EQ(f->SB_Ajuste->Cells[1][111].str(), "1.00000000000000");

        const fs::path exportado = archivo(linea + "_nueva.xlsx");
        Exporta(*f, exportado);
        const nlohmann::json hojas = LeeHojas(exportado);
        // Three brackets by 60 keys are 180 and fit on one sheet of 249; the private line's 360
        // need a second one for the last 111.
        EXPECT_EQ(hojas.size(), vida ? 1u : 2u) << "180 keys, private 360";
        // Class 1, bracket 3, kind 1: the thirteenth key.
        const nlohmann::json& primera = hojas["1"];
        EXPECT_EQ(primera["N1"], 1);
        EXPECT_EQ(primera["N2"], 3);
        EXPECT_EQ(primera["N3"], 1);
        EXPECT_EQ(primera[vida ? "N5" : "N6"], 1);
        // S is key 18, the last of class 1, since three brackets by six kinds fill 18 columns; T
        // is key 19.
        EXPECT_EQ(primera["S2"], 3);
        EXPECT_EQ(primera["T2"], 1) << "class 2 starts after bracket 3";

        // A column of the open bracket is loaded.
        nlohmann::json celdas = nlohmann::json::object();
        // The rows are kind, bracket and class from top to bottom: this is kind 4, bracket 3,
        // class 7.
        celdas["B1"] = 4;
        celdas["B2"] = 3;
        celdas["B3"] = 7;
        if (!vida) celdas["B4"] = "V";
        for (int edad = 0; edad <= 110; ++edad) celdas["B" + std::to_string(edad + (vida ? 5 : 6))] = 0.5;
        const fs::path libro = archivo(linea + "_tramo3.xlsx");
        mortalidad_prueba::EscribeLibro(libro, celdas);
        Carga(*f, libro, "Proceso terminado", vida);
        // On the private line only "V" was in the book, so "P" keeps its factor 1. A count of 111
        // per type means that the factors replaced are no longer current.
        EXPECT_EQ(server.query("SELECT TIPO_TABLA, COUNT(*), MIN(AJUSTE), MAX(AJUSTE) FROM ajustes WHERE LINEA = '" +
                               linea + "' AND ID_VIGENTE = 'S' AND TRAMO = 3 AND TABLA = 4 AND CLASE = 7 "
                               "GROUP BY TIPO_TABLA ORDER BY TIPO_TABLA"),
                  vida ? (Rows{{"", "111", "0.5", "0.5"}})
                       : (Rows{{"P", "111", "1", "1"}, {"V", "111", "0.5", "0.5"}}));
    }
}

TEST_F(Ajustes, LaExportacionDeMasDe53TramosSigueEnMasHojas)
{
    // 54 limits, so 55 brackets with the open one.
    Tramos("RRVV", 54);
    server.exec("DELETE FROM ajustes");
    TF_SETUP_Ajuste_RRVV f;
    f.FormShow();
    ASSERT_EQ(f.C_Tramo->Items.Count(), 55);
    const fs::path libro = archivo("muchos_tramos.xlsx");
    Exporta(f, libro);
    // 55 brackets x 60 = 3,300 keys, 249 a sheet: 13 full sheets and 63 keys on the 14th.
    const nlohmann::json hojas = LeeHojas(libro);
    ASSERT_EQ(hojas.size(), 14u);
    for (int h = 1; h <= 14; ++h) EXPECT_TRUE(hojas.contains(std::to_string(h))) << h;
    const nlohmann::json& ultima = hojas["14"];
    EXPECT_EQ(ultima["A3"], "NIVELACION (1 .. 10)");
    int llaves = 0;
    for (const auto& [celda, valor] : ultima.items())
        if (std::regex_match(celda, std::regex("[B-Z]1|[A-Z][A-Z]1"))) ++llaves;
    EXPECT_EQ(llaves, 63);
    // BL is column 64, key 63 of the sheet.
    EXPECT_EQ(ultima["BL2"], 55) << "the last key: class 10, the open bracket 55, kind 6";
    EXPECT_EQ(ultima["BL3"], 10);
    EXPECT_EQ(ultima["BL1"], 6);
}

// The book also holds a good column B, ahead of most of the broken cells. Nothing of it may be
// stored: the load refuses the book as a whole and does not keep what it could read.
TEST_F(Ajustes, UnaCeldaSinValorEscritoRechazaElLibroSinEscribir)
{
    // A formula never calculated and an error value, in a factor or a key cell.
    struct Caso {
        std::string linea, celda, valor, mensaje;
    };
    // A factor and a key cell have different messages, both naming sheet, column and row. Row 12
    // is age 7 in RRVV and row 116 is age 110 in PRIV, while rows 1 to 4 belong to the key.
    const std::vector<Caso> casos = {
        {"RRVV", "F12", "=3.1+0", "El factor de la hoja 1, columna F, fila 12 no es un numero valido. Proceso cancelado."},
        {"RRVV", "F40", "#N/A", "El factor de la hoja 1, columna F, fila 40 no es un numero valido. Proceso cancelado."},
        {"RRVV", "F2", "#N/A", "El dato de la hoja 1, columna F, fila 2 no es valido. Proceso cancelado."},
        {"RRVV", "G1", "=NA()", "El dato de la hoja 1, columna G, fila 1 no es valido. Proceso cancelado."},
        {"PRIV", "F4", "=3.1+0", "El dato de la hoja 1, columna F, fila 4 no es valido. Proceso cancelado."},
        {"PRIV", "F116", "#DIV/0!", "El factor de la hoja 1, columna F, fila 116 no es un numero valido. Proceso cancelado."},
    };
    for (const std::string linea : {"RRVV", "PRIV"}) {
        Tramos(linea, 1);
        Factores(linea);
    }
    const Rows antes = server.query("SELECT * FROM ajustes ORDER BY 1, 2");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.linea + " " + c.celda + " " + c.valor);
        const bool vida = c.linea == "RRVV";
        nlohmann::json celdas = nlohmann::json::object();
        for (const char* letra : {"B", "F"}) {
            celdas[std::string(letra) + "1"] = 1;
            celdas[std::string(letra) + "2"] = 1;
            // B is class 1 and F class 2: two different keys, both valid until one cell is
            // replaced below.
            celdas[std::string(letra) + "3"] = letra == std::string("B") ? 1 : 2;
            if (!vida) celdas[std::string(letra) + "4"] = "P";
            for (int edad = 0; edad <= 110; ++edad)
                celdas[std::string(letra) + std::to_string(edad + (vida ? 5 : 6))] = 1.25;
        }
        // Replaces one good cell of column F, or, for G1, starts a further column whose only cell
        // is the broken one.
        celdas[c.celda] = c.valor;
        const fs::path libro = archivo("sin_valor.xlsx");
        mortalidad_prueba::EscribeLibro(libro, celdas);
        std::unique_ptr<TF_Ajuste> f;
        if (vida)
            f = std::make_unique<TF_SETUP_Ajuste_RRVV>();
        else
            f = std::make_unique<TF_SETUP_Ajuste_Priv>();
        f->FormShow();
        Carga(*f, libro, c.mensaje, false);
        // Both lines are compared in full, so a write under the wrong line would be caught as
        // well.
        EXPECT_EQ(server.query("SELECT * FROM ajustes ORDER BY 1, 2"), antes);
    }
}

// Runs against a peer that records the calls and answers from a script, so that what the screen
// asks for can be checked, and not only what it shows.
TEST(AjustesSecuencia, BuscarSinTramoElegidoNoPideNada)
{
    RecordingPeer peer;
    // One limit makes two brackets. The search always answers a single row, age 0 with factor 1.5,
    // whatever key is asked for.
    peer.setScript([](const RecordedCall& call) {
        const std::string nombre = Sentencia(call);
        if (nombre == "Q_SelTramosN") return PeerAnswer::rows({{"1", "1", "100000"}});
        if (nombre == "Q_selectAjuste") return PeerAnswer::rows({{"9", "1", "2", "1", "0", "1.5"}});
        return PeerAnswer::result("vacio");
    });
    ClientePeer cliente{peer};
    ui::ScriptedHost host;
    TF_SETUP_Ajuste_RRVV f;
    f.FormShow();
    f.C_Tramo->ItemIndex = 1;
    f.BitBtn2Click();
    EXPECT_EQ(f.SB_Ajuste->Cells[1][1].str(), "1.50000000000000");
    const std::vector<Pares> esperados = {{{"CLASE", "1"}, {"TRAMO", "2"}, {"TABLA", "1"}}};
    std::vector<Pares> busquedas;
    // Only the searches are picked out: FormShow has made calls of its own by now.
    for (const RecordedCall& call : peer.calls())
        if (Sentencia(call) == "Q_selectAjuste") busquedas.push_back(Parametros(call));
    EXPECT_EQ(busquedas, esperados) << "the open bracket 2 is asked for";

    // The count is taken after a search that filled the grid, so the next one has something to
    // clear. Without a chosen bracket it must empty the rows, send nothing and show no dialog.
    const std::size_t llamadas = peer.calls().size();
    f.C_Tramo->ItemIndex = -1;
    f.BitBtn2Click();
    EXPECT_EQ(peer.calls().size(), llamadas);
    EXPECT_EQ(f.SB_Ajuste->Cells[0][1].str(), "");
    EXPECT_EQ(f.SB_Ajuste->Cells[1][1].str(), "");
    EXPECT_TRUE(host.shown().empty());
}

// Checks the exact statements of a load of one private key, their order and their parameters. The
// order carries the rules: all writes lie between the start and the acceptance of the transaction,
// and each age is retired before its new factor is inserted.
TEST(AjustesSecuencia, UnaLlaveRetiraEInsertaCadaEdad)
{
    RecordingPeer peer;
    peer.setScript([](const RecordedCall& call) {
        const std::string nombre = Sentencia(call);
        // Whatever is not a query counts as a write and is accepted; the queries are told apart by
        // name below.
        if (call.method != "querie_in") return PeerAnswer::result("Exito");
        if (nombre == "Q_SelTramosN_Priv") return PeerAnswer::rows({{"1", "1", "100000"}});
        // Highest id 500 and highest group 20: the new rows must go on from 501 and share group
        // 21.
        if (nombre == "Q_max_Ajuste_Priv") return PeerAnswer::rows({{"500", "20"}});
        return PeerAnswer::result("vacio");
    });
    ClientePeer cliente{peer};
    ui::ScriptedHost host;
    QTemporaryDir carpeta;
    const fs::path libro = fs::path(carpeta.path().toStdString()) / "una.xlsx";
    nlohmann::json celdas = nlohmann::json::object();
    // Row 1 is the kind and row 3 the class, so 3 and 4 must arrive as TABLA 3 and CLASE 4; equal
    // values would hide a swap.
    celdas["B1"] = 3;
    celdas["B2"] = 1;
    celdas["B3"] = 4;
    celdas["B4"] = "V";
    for (int edad = 0; edad <= 110; ++edad) celdas["B" + std::to_string(edad + 6)] = 0.75;
    mortalidad_prueba::EscribeLibro(libro, celdas);

    TF_SETUP_Ajuste_Priv f;
    f.FormShow();
    host.expectMessage(kCarga, MsgDlgType::Confirmation).answer(ui::mrYes);
    host.expectMessage(kHojas);
    host.expectOpen().choose(libro);
    host.expectMessage("Proceso terminado");
    f.BitBtn1Click();
    host.verifyAllShown();

    // The highest id is asked for after the transaction has begun, not before.
    std::vector<std::string> esperados = {"Q_SelTramosN_Priv", "Q_Update_inicia", "Q_max_Ajuste_Priv"};
    for (int edad = 0; edad <= 110; ++edad) esperados.insert(esperados.end(), {"Q_NoVigAjuste_Priv", "Q_Ins_Ajuste_Priv"});
    // The grid then shows the stored factors of the key it names.
    esperados.insert(esperados.end(), {"Q_Update_Acepta", "Q_selectAjuste_Priv"});
    // Calls that are not named statements are dropped from the record before comparing.
    std::vector<std::string> enviados;
    for (const std::string& nombre : peer.sequence())
        if (nombre.rfind("Q_", 0) == 0) enviados.push_back(nombre);
    EXPECT_EQ(enviados, esperados);
    std::vector<Pares> escritos;
    for (const RecordedCall& call : peer.calls())
        if (Sentencia(call) == "Q_NoVigAjuste_Priv" || Sentencia(call) == "Q_Ins_Ajuste_Priv")
            escritos.push_back(Parametros(call));
    // 111 ages with two writes each. Asserted because the checks below index the first and the
    // last one.
    ASSERT_EQ(escritos.size(), 222u);
    EXPECT_EQ(escritos[0], (Pares{{"CLASE", "4"}, {"TRAMO", "1"}, {"TABLA", "3"}, {"MES", "0"}, {"TIPO_TABLA", "V"}}));
    // The last insert is age 110, the 111th row: 500 + 111 = 611. The group stays 21, one for the
    // whole load.
    EXPECT_EQ(escritos[221], (Pares{{"Id_Ajuste", "611"}, {"CLASE", "4"}, {"TRAMO", "1"}, {"TABLA", "3"},
                                    {"MES", "110"}, {"AJUSTE", "0.75"}, {"ID_VIGENTE", "S"},
                                    {"Id_grupo_ajuste", "21"}, {"TIPO_TABLA", "V"}}));
}

// An export cut short by the server still leaves the workbook on disk, with the keys finished
// until then.
TEST(AjustesSecuencia, UnErrorDeLaExportacionGuardaLoEscrito)
{
    RecordingPeer peer;
    int busquedas = 0;
    peer.setScript([&](const RecordedCall& call) {
        const std::string nombre = Sentencia(call);
        if (nombre == "Q_SelTramosN") return PeerAnswer::rows({{"1", "1", "150000"}});
        // The counter goes up only for searches, as the name is tested first. The third one fails;
        // the others fall through to the next line and get a factor for age 0.
        if (nombre == "Q_selectAjuste" && ++busquedas == 3) return PeerAnswer::error("SQL la base no responde");
        if (nombre == "Q_selectAjuste") return PeerAnswer::rows({{"1", "1", "1", "1", "0", "1.25"}});
        return PeerAnswer::result("vacio");
    });
    ClientePeer cliente{peer};
    ui::ScriptedHost host;
    QTemporaryDir carpeta;
    const fs::path libro = fs::path(carpeta.path().toStdString()) / "parcial.xlsx";
    TF_SETUP_Ajuste_RRVV f;
    f.FormShow();
    host.expectMessage(kExporta, MsgDlgType::Confirmation).answer(ui::mrYes);
    host.expectSave().choose(libro);
    host.expectMessage("Problemas para generar la informacion. Intente nuevamente.");
    f.BB_ExcelClick();
    host.verifyAllShown();
    const nlohmann::json hojas = LeeHojas(libro);
    EXPECT_EQ(hojas["1"]["B5"], 1.25);
    EXPECT_EQ(hojas["1"]["C5"], 1.25);
    // The key cells are written before the factors are asked for, so D has its key and no factor,
    // and the walk ends there without starting E.
    EXPECT_EQ(hojas["1"]["D1"], 3) << "the third key was started";
    EXPECT_FALSE(hojas["1"].contains("D5"));
    EXPECT_FALSE(hojas["1"].contains("E1"));
}

}  // namespace
