// Reading and writing .xlsx files: our own round trip, files made by
// openpyxl, our files read by openpyxl, hand-made packages and broken files.
#include <gtest/gtest.h>

#include <clocale>
#include <map>
#include <nlohmann/json.hpp>

#include "TestSupport.h"
#include "excel/Excel.h"

namespace excel {
namespace {

using test::TempDir;
using Cells = std::map<std::pair<int, int>, Variant>;  // (row, column) -> value

// Every cell of the sheet, the empty ones included, against the expected ones.
void expectSheet(const Worksheet& sheet, const std::string& name, const Cells& expected)
{
    // The check has three stages: the sheet's name, its bounds, then its cells one by one. The
    // bounds are worked out from the keys of the expected map, so a sheet that should be empty is
    // given as {} and must report 0 for its last row and its last column.
    EXPECT_EQ(sheet.name(), name);
    int lastRow = 0, lastColumn = 0;
    // The map is ordered by row and then by column, so its last key gives the last row but says
    // nothing about the widest one. With keys (1, 6) and (3, 5) the last column is 6, which is why
    // a maximum is kept.
    for (const auto& [at, value] : expected) {
        lastRow = std::max(lastRow, at.first);
        lastColumn = std::max(lastColumn, at.second);
    }
    EXPECT_EQ(sheet.lastRow(), lastRow) << name;
    EXPECT_EQ(sheet.lastColumn(), lastColumn) << name;
    // The loops run to the larger of the expected and the reported bounds. If the two differ, the
    // cells that lie in just one of them are compared too, so a failure shows which cells are
    // extra or missing and not merely that the bounds are wrong.
    for (int r = 1; r <= std::max(lastRow, sheet.lastRow()); ++r) {
        for (int c = 1; c <= std::max(lastColumn, sheet.lastColumn()); ++c) {
            auto it = expected.find({r, c});
            // A position absent from the map stands for an empty Variant. A stray value in a gap
            // therefore fails, such as something in row 3 when the map goes from row 2 to row 4.
            const Variant want = it == expected.end() ? Variant{} : it->second;
            const Variant got = sheet.cell(r, c);
            // The kinds are compared as integers so that a failure prints them as plain numbers.
            // Kind, number, text and format are checked apart because one can be right while
            // another is wrong: a date taken for a number may still hold 46371.
            EXPECT_EQ(int(got.kind), int(want.kind)) << name << " (" << r << "," << c << ")";
            // This comparison allows a difference of up to 4 units in the last place, which leaves
            // room for values such as 37815.0 / 86400 that can be reached by other arithmetic.
            // Checks that need every bit use EXPECT_EQ instead.
            EXPECT_DOUBLE_EQ(got.number, want.number) << name << " (" << r << "," << c << ")";
            EXPECT_EQ(got.text, want.text) << name << " (" << r << "," << c << ")";
            EXPECT_EQ(got.numberFormat, want.numberFormat) << name << " (" << r << "," << c << ")";
        }
    }
}

// The values go in by the map's order, row by row and left to right. A test that needs another
// order has to call the sheet itself.
void fill(Worksheet& sheet, const Cells& cells)
{
    for (const auto& [at, value] : cells) sheet.setValue(at.first, at.second, value);
}

// Saves four sheets, opens the result with the same Application and compares every sheet cell by
// cell. The values go in by two roads: setValue, which takes a Variant with its format, and
// setText, which works out the kind and the format from what is typed.
TEST(ExcelXlsxFile, OurFilesReadBackAsWritten)
{
    TempDir dir;
    // Dates are days counted from 30/12/1899: 46371 is 15/12/2026, and the fraction .4375 is 10.5
    // / 24, that is 10:30. The entries at (12, 28) and (1000, 3) leave wide gaps, so a reader that
    // counted the stored cells instead of following their references would misplace them. Column
    // 28 is AB, as 26 + 2.
    const Cells data = {
        {{1, 1}, Variant::fromText("Nombre")},
        {{1, 2}, Variant::fromNumber(1234.5, "#,##0.00")},
        {{1, 3}, Variant::fromDate(46371, "dd/mm/yyyy")},
        {{1, 4}, Variant::fromDate(46371.4375, "dd/mm/yyyy hh:mm")},
        {{1, 5}, Variant::fromBoolean(true)},
        {{1, 6}, Variant::fromBoolean(false)},
        {{2, 1}, Variant::fromText("Pérez & Hijos <S.A.> \"sí\"")},
        {{2, 2}, Variant::fromNumber(-0.125, "0.00%")},
        {{2, 3}, Variant::fromNumber(1.5e-7)},
        {{2, 4}, Variant::fromNumber(123456789012345.0, "#,##0")},
        {{3, 1}, Variant::fromText("  con espacios  ")},
        {{3, 2}, Variant::fromText("línea 1\nlínea 2")},
        {{3, 3}, Variant::fromText("€ ñ ü 日本")},
        {{3, 4}, Variant::fromText(" ")},
        {{3, 5}, Variant::fromText("Nombre")},  // the same text twice
        {{12, 28}, Variant::fromText("AB12")},
        {{1000, 3}, Variant::fromDate(16, "dd/mm/yyyy")},  // 15/01/1900, before Excel's phantom 29/02/1900
    };
    Application app;
    // Three sheets come with the new workbook, and addSheet below makes a fourth. The third is
    // left alone, so it must come back empty and with the name it was given, Hoja3.
    app.setSheetsInNewWorkbook(3);
    Workbook& book = app.addWorkbook();
    book.sheet(1).setName("Datos");
    fill(book.sheet(1), data);
    book.sheet(2).setName("Año 2026");
    // setText turns "5%" into 0.05 shown as "0%", and "1,234.50" into 1234.5 shown as "#,##0.00",
    // which is what the comparison of this sheet expects further down.
    book.sheet(2).setText(5, 1, "5%");  // written out of order on purpose
    book.sheet(2).setText(1, 1, "1,234.50");
    book.addSheet().setValue(1, 1, Variant::fromDate(46371));  // a date without format
    book.saveAs(dir / "libro.xlsx");
    // A successful save makes the path the workbook's full name. The test of failed saves checks
    // the other half of the rule: there the name stays empty.
    EXPECT_EQ(book.fullName(), dir / "libro.xlsx");

    Workbook& read = app.open(dir / "libro.xlsx");
    // This has to stop the test when it fails, since the lines below ask for sheets up to the
    // fourth.
    ASSERT_EQ(read.sheetCount(), 4);
    expectSheet(read.sheet(1), "Datos", data);
    expectSheet(read.sheet(2), "Año 2026",
                {{{1, 1}, Variant::fromNumber(1234.5, "#,##0.00")}, {{5, 1}, Variant::fromNumber(0.05, "0%")}});
    expectSheet(read.sheet(3), "Hoja3", {});
    // The date went in without a format and comes back with "dd/mm/yyyy". It has to get one on the
    // way, because a bare 46371 in the file would be read as a number.
    expectSheet(read.sheet(4), "Hoja4", {{{1, 1}, Variant::fromDate(46371, "dd/mm/yyyy")}});
}

// Two saves of the same workbook that must fail for different reasons. After both the workbook
// must still have no full name, so a failed save leaves no trace of its target there.
TEST(ExcelXlsxFile, SavingWhereItCannotBeWrittenIsAnExcelError)
{
    TempDir dir;
    Application app;
    Workbook& book = app.addWorkbook();
    book.sheet(1).setText(1, 1, "x");
    // A directory takes the very name of the second target, so no file can be put in its place.
    // The first target fails because its folder does not exist.
    std::filesystem::create_directory(dir / "carpeta.xlsx");
    for (const auto& target : {dir / "no-existe" / "libro.xlsx", dir / "carpeta.xlsx"}) {
        try {
            book.saveAs(target);
            // This marks the failure without leaving the loop, so the second target is tried even
            // when the first one is wrongly accepted.
            ADD_FAILURE() << "saved as " << target;
        } catch (const ExcelError& e) {
            const std::string message = e.what();
            // rfind with position 0 looks for the text at the very start and nowhere else, so it
            // tests a prefix. What follows the colon is the reason, and it is left open here.
            EXPECT_EQ(message.rfind("No se pudo grabar el libro " + target.string() + ": ", 0), 0u) << message;
        }
    }
    EXPECT_TRUE(book.fullName().empty());
}

// Builds a workbook with openpyxl, then reshapes it the way Excel stores
// things openpyxl does not write: texts in the shared table (one stays
// inline), a rich text with a phonetic run, a formula with a text result and
// an error value.
const char* const kMakeFixture = R"PY(
import datetime, re, sys, zipfile
from openpyxl import Workbook

path = sys.argv[1]
wb = Workbook()
ws = wb.active
ws.title = "Clientes"
ws["A1"], ws["B1"], ws["C1"], ws["D1"] = "Nombre", "Importe", "Alta", "Activo"
ws["A2"] = "Pérez & Hijos <S.A.>"
ws["B2"] = 1234.5
ws["B2"].number_format = "#,##0.00"
ws["C2"] = datetime.date(2026, 12, 15)
ws["D2"] = True
ws["A4"] = "  con espacios  "
ws["B4"] = 42
ws["C4"] = datetime.datetime(2026, 12, 15, 10, 30)
ws["D4"] = False
ws["F4"] = "en línea"
ws["G4"] = "@@RICH@@"
ws["H4"] = 0
ws["I4"] = 0
ws["J4"] = "Nombre"
ws2 = wb.create_sheet("Año 2026")
ws2["B3"] = 0.05
ws2["B3"].number_format = "0%"
ws2["C3"] = 7
ws2["C3"].number_format = '0.00 "días"'
ws2["D3"] = 3
ws2["D3"].number_format = "[Red]0.00"
ws2["E3"] = 46371
ws2["E3"].number_format = "mm-dd-yy"
ws2["F3"] = 0.4375
ws2["F3"].number_format = "[h]:mm"
ws2["AB12"] = "lejos"
wb.create_sheet("Vacía")
wb.save(path)

with zipfile.ZipFile(path) as z:
    parts = {name: z.read(name).decode("utf-8") for name in z.namelist()}

shared = []
def to_shared(m):
    ref, text = m.group(1), m.group(2)
    if ref == "F4":
        return m.group(0)
    if text not in shared:
        shared.append(text)
    return '<c r="%s" t="s"><v>%d</v></c>' % (ref, shared.index(text))

inline = re.compile(r'<c r="([A-Z]+[0-9]+)" t="inlineStr"><is><t[^>]*>(.*?)</t></is></c>')
for name in parts:
    if name.startswith("xl/worksheets/"):
        parts[name] = inline.sub(to_shared, parts[name])
sheet1 = parts["xl/worksheets/sheet1.xml"]
sheet1 = re.sub(r'<c r="H4"[^>]*>.*?</c>', '<c r="H4" t="str"><f>A1&amp;"x"</f><v>resultado</v></c>', sheet1)
sheet1 = re.sub(r'<c r="I4"[^>]*>.*?</c>', '<c r="I4" t="e"><f>1/0</f><v>#DIV/0!</v></c>', sheet1)
parts["xl/worksheets/sheet1.xml"] = sheet1

items = []
for text in shared:
    if text == "@@RICH@@":
        items.append('<si><r><t>Negrita</t></r><r><rPr><b/></rPr><t xml:space="preserve"> normal</t></r>'
                     '<rPh sb="0" eb="1"><t>ネ</t></rPh><phoneticPr fontId="1"/></si>')
    else:
        items.append('<si><t xml:space="preserve">%s</t></si>' % text)
parts["xl/sharedStrings.xml"] = (
    '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
    '<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="%d" uniqueCount="%d">%s</sst>'
    % (len(items), len(items), "".join(items)))
parts["xl/_rels/workbook.xml.rels"] = parts["xl/_rels/workbook.xml.rels"].replace(
    "</Relationships>",
    '<Relationship Id="rIdSst" Target="sharedStrings.xml" '
    'Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings"/></Relationships>')
parts["[Content_Types].xml"] = parts["[Content_Types].xml"].replace(
    "</Types>",
    '<Override PartName="/xl/sharedStrings.xml" '
    'ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/></Types>')

with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
    for name, text in parts.items():
        z.writestr(name, text.encode("utf-8"))
print("ok")
)PY";

// The script first saves a workbook and then rewrites its XML, so the expected cells come from two
// stages. H4 and I4, for instance, start as 0 and are replaced by a formula with a cached text and
// one with a cached error.
TEST(ExcelXlsxFile, ReadsAWorkbookMadeByOpenpyxl)
{
    TempDir dir;
    test::writeFile(dir / "make.py", kMakeFixture);
    int status = 0;
    // The script receives the path of the workbook as its first argument. Its output is kept for
    // the failure message, where a missing openpyxl would show.
    const std::string output = test::runPython(dir / "make.py", {(dir / "fixture.xlsx").string()}, status);
    ASSERT_EQ(status, 0) << output << "\n(python3-openpyxl comes with scripts/install-deps)";

    Application app;
    Workbook& book = app.open(dir / "fixture.xlsx");
    ASSERT_EQ(book.sheetCount(), 3);
    // Row 3 and E4 are absent from the list and so must be empty. A1 and J4 hold the same text and
    // point to one entry of the shared table, while F4 stays inline. G4 joins the two runs of its
    // rich text, "Negrita" and " normal", and leaves out the phonetic run. C2 and C4 keep the
    // formats openpyxl gives to a date and to a date with a time.
    expectSheet(book.sheet(1), "Clientes",
                {
                    {{1, 1}, Variant::fromText("Nombre")},
                    {{1, 2}, Variant::fromText("Importe")},
                    {{1, 3}, Variant::fromText("Alta")},
                    {{1, 4}, Variant::fromText("Activo")},
                    {{2, 1}, Variant::fromText("Pérez & Hijos <S.A.>")},
                    {{2, 2}, Variant::fromNumber(1234.5, "#,##0.00")},
                    {{2, 3}, Variant::fromDate(46371, "yyyy-mm-dd")},
                    {{2, 4}, Variant::fromBoolean(true)},
                    {{4, 1}, Variant::fromText("  con espacios  ")},
                    {{4, 2}, Variant::fromNumber(42)},
                    {{4, 3}, Variant::fromDate(46371.4375, "yyyy-mm-dd h:mm:ss")},
                    {{4, 4}, Variant::fromBoolean(false)},
                    {{4, 6}, Variant::fromText("en línea")},
                    {{4, 7}, Variant::fromText("Negrita normal")},
                    {{4, 8}, Variant::fromText("resultado")},
                    {{4, 9}, Variant::fromError("#DIV/0!")},
                    {{4, 10}, Variant::fromText("Nombre")},
                });
    // Letters in a format do not by themselves make a date: the d of "días" is inside quotes and
    // the one of "[Red]" inside brackets, so both cells stay numbers.
    expectSheet(book.sheet(2), "Año 2026",
                {
                    {{3, 2}, Variant::fromNumber(0.05, "0%")},
                    {{3, 3}, Variant::fromNumber(7, "0.00 \"días\"")},
                    {{3, 4}, Variant::fromNumber(3, "[Red]0.00")},
                    {{3, 5}, Variant::fromDate(46371, "dd/mm/yyyy")},  // built-in format 14
                    {{3, 6}, Variant::fromNumber(0.4375, "[h]:mm")},  // an elapsed time
                    {{12, 28}, Variant::fromText("lejos")},
                });
    expectSheet(book.sheet(3), "Vacía", {});
    // The text shows the day first although the cell's format is "yyyy-mm-dd".
    EXPECT_EQ(book.sheet(1).cell(2, 3).toString(), "15/12/2026");
}

// openpyxl writing ISO dates (t="d") writes a time of day alone as
// "10:30:15": it is read as that time of day 0, as openpyxl reads it.
TEST(ExcelXlsxFile, ReadsTheIsoDatesAndTimesOpenpyxlWrites)
{
    TempDir dir;
    // The four cells are a time alone, a date with a time, a date alone and the last microsecond
    // of a day.
    test::writeFile(dir / "make.py", R"PY(
import datetime, sys
from openpyxl import Workbook
wb = Workbook(iso_dates=True)
ws = wb.active
ws["A1"] = datetime.time(10, 30, 15)
ws["A2"] = datetime.datetime(2026, 12, 15, 10, 30)
ws["A3"] = datetime.date(2026, 12, 15)
ws["A4"] = datetime.time(23, 59, 59, 999999)
wb.save(sys.argv[1])
)PY");
    int status = 0;
    const std::string output = test::runPython(dir / "make.py", {(dir / "iso.xlsx").string()}, status);
    ASSERT_EQ(status, 0) << output;

    Application app;
    const Worksheet& sheet = app.open(dir / "iso.xlsx").sheet(1);
    // 37815 is 10 x 3600 + 30 x 60 + 15, the seconds of 10:30:15, so the value is that share of a
    // day. The last cell was 23:59:59.999999 and must stay at 86399.999 seconds: rounded up it
    // would be a whole day, and the time would turn into day 1.
    expectSheet(sheet, "Sheet",
                {
                    {{1, 1}, Variant::fromDate(37815.0 / 86400, "h:mm:ss")},
                    {{2, 1}, Variant::fromDate(46371.4375, "yyyy-mm-dd h:mm:ss")},
                    {{3, 1}, Variant::fromDate(46371, "yyyy-mm-dd")},
                    {{4, 1}, Variant::fromDate(86399.999 / 86400, "h:mm:ss")},
                });
    EXPECT_EQ(sheet.cell(1, 1).toString(), "10:30:15");
}

// A time shows as the run-time library shows a time of day alone; an
// elapsed time ([h]:mm:ss and the like), however long, is a number of days.
TEST(ExcelXlsxFile, DurationsAreNumbersOfDaysAndATimeOfDayShowsAlone)
{
    TempDir dir;
    test::writeFile(dir / "make.py", R"PY(
import datetime, sys
from openpyxl import Workbook
wb = Workbook()
ws = wb.active
cells = [(1.25, "[h]:mm:ss"), (1.25, "[hh]:mm"), (0.02, "[mm]:ss"), (0.5, "[s]"),
         (datetime.timedelta(hours=30), None), (datetime.time(10, 30, 15), None), (0.4375, "hh:mm:ss"),
         (0.75, "h:mm AM/PM"), (datetime.datetime(2026, 12, 15, 10, 30), None), (46371, "dd/mm/yyyy"),
         (0, "h:mm:ss"), (datetime.time(0, 0, 0), None), (0, "dd/mm/yyyy")]
for row, (value, shown) in enumerate(cells, 1):
    ws.cell(row, 1, value)
    if shown:
        ws.cell(row, 1).number_format = shown
wb.save(sys.argv[1])
)PY");
    int status = 0;
    const std::string output = test::runPython(dir / "make.py", {(dir / "durations.xlsx").string()}, status);
    ASSERT_EQ(status, 0) << output;

    // A case and a row of the Python list belong together by their place, so the two lists must
    // keep the same length and order. The first member is not a cell reference but a description,
    // printed when the case fails.
    struct Shown {
        const char* cell;
        Variant::Kind kind;
        const char* text;
    };
    // The format decides between a number and a date, not the value. 1.25 days are 30 hours and
    // stay 1.25 under "[h]:mm:ss", while 0.75 becomes 18:00:00 under "h:mm AM/PM". The value 0
    // shows as 00:00:00 under a time format and as 30/12/1899, the day the count starts from,
    // under a day format.
    const Shown cases[] = {
        {"30 hours as [h]:mm:ss", Variant::Kind::Number, "1.25"},
        {"30 hours as [hh]:mm", Variant::Kind::Number, "1.25"},
        {"28.8 minutes as [mm]:ss", Variant::Kind::Number, "0.02"},
        {"12 hours as [s]", Variant::Kind::Number, "0.5"},
        {"a timedelta of 30 hours", Variant::Kind::Number, "1.25"},
        {"a time of day", Variant::Kind::Date, "10:30:15"},
        {"a time of day as hh:mm:ss", Variant::Kind::Date, "10:30:00"},
        {"a time of day as h:mm AM/PM", Variant::Kind::Date, "18:00:00"},
        {"a day and a time", Variant::Kind::Date, "15/12/2026 10:30:00"},
        {"a day", Variant::Kind::Date, "15/12/2026"},
        {"midnight as h:mm:ss", Variant::Kind::Date, "00:00:00"},
        {"midnight as a time", Variant::Kind::Date, "00:00:00"},
        {"day 0 as a day", Variant::Kind::Date, "30/12/1899"},
    };
    Application app;
    const Worksheet& sheet = app.open(dir / "durations.xlsx").sheet(1);
    int row = 0;
    for (const Shown& c : cases) {
        // Rows start at 1 and the counter at 0, so it is raised before it is used.
        const Variant cell = sheet.cell(++row, 1);
        EXPECT_EQ(int(cell.kind), int(c.kind)) << c.cell;
        EXPECT_EQ(cell.toString(), c.text) << c.cell;
    }
}

// Prints the workbook as JSON: a list with one object per sheet, holding its name and its filled
// cells keyed by reference, such as "AB3". Booleans are tested before numbers because a Python
// bool is also an int, and True would otherwise count as a number. Dates leave as ISO text, since
// JSON has no date.
const char* const kDumpWithOpenpyxl = R"PY(
import datetime, json, sys
from openpyxl import load_workbook

out = []
for ws in load_workbook(sys.argv[1]).worksheets:
    cells = {}
    for row in ws.iter_rows():
        for c in row:
            v = c.value
            if v is None:
                continue
            if isinstance(v, (datetime.datetime, datetime.date)):
                kind, v = "date", v.isoformat()
            elif isinstance(v, bool):
                kind = "bool"
            elif isinstance(v, (int, float)):
                kind = "number"
            else:
                kind = "text"
            cells[c.coordinate] = {"kind": kind, "value": v, "format": c.number_format}
    out.append({"name": ws.title, "cells": cells})
print(json.dumps(out))
)PY";

// Here our writer is judged by an independent reader. The sheet is filled through setText,
// setNumber and setValue, several times without a format, so the formats the program chooses by
// itself are checked along with the values.
TEST(ExcelXlsxFile, OpenpyxlReadsOurFiles)
{
    TempDir dir;
    Application app;
    app.setSheetsInNewWorkbook(2);
    Workbook& book = app.addWorkbook();
    Worksheet& first = book.sheet(1);
    first.setName("Datos");
    first.setText(1, 1, "Nombre & <más>");
    // These texts become values: "1,234.50" a number and "15/12/2026" a date, as the expected JSON
    // shows by their kinds and formats. A1 stays a text, and its & and < have to be escaped in the
    // XML.
    first.setText(1, 2, "1,234.50");
    first.setText(1, 3, "15/12/2026");
    first.setValue(1, 4, Variant::fromBoolean(true));
    first.setNumber(2, 1, 42);
    first.setText(2, 2, "5%");
    // Neither this date nor the next brings a format. The one with a time gets "dd/mm/yyyy
    // hh:mm:ss" and the one without gets "dd/mm/yyyy".
    first.setValue(2, 3, Variant::fromDate(46371.4375));
    // Excel's own count includes a 29/02/1900 that never was, so it gives this day the number 15
    // and not 16. openpyxl reads by Excel's count, and the writer has to shift the value for the
    // right day to come out.
    first.setValue(2, 4, Variant::fromDate(16));  // 15/01/1900
    book.sheet(2).setName("Año 2026");
    book.sheet(2).setText(3, 28, "€ ñ");
    book.saveAs(dir / "nuestro.xlsx");

    test::writeFile(dir / "dump.py", kDumpWithOpenpyxl);
    int status = 0;
    const std::string output = test::runPython(dir / "dump.py", {(dir / "nuestro.xlsx").string()}, status);
    ASSERT_EQ(status, 0) << output;

    // The whole document is compared at once, so an extra cell or sheet fails as surely as a
    // missing one. The order of the keys does not count, because both sides are parsed JSON. AB3
    // is row 3, column 28 of the second sheet.
    const auto expected = nlohmann::json::parse(R"([
      {"name": "Datos", "cells": {
        "A1": {"kind": "text", "value": "Nombre & <más>", "format": "General"},
        "B1": {"kind": "number", "value": 1234.5, "format": "#,##0.00"},
        "C1": {"kind": "date", "value": "2026-12-15T00:00:00", "format": "dd/mm/yyyy"},
        "D1": {"kind": "bool", "value": true, "format": "General"},
        "A2": {"kind": "number", "value": 42, "format": "General"},
        "B2": {"kind": "number", "value": 0.05, "format": "0%"},
        "C2": {"kind": "date", "value": "2026-12-15T10:30:00", "format": "dd/mm/yyyy hh:mm:ss"},
        "D2": {"kind": "date", "value": "1900-01-15T00:00:00", "format": "dd/mm/yyyy"}}},
      {"name": "Año 2026", "cells": {
        "AB3": {"kind": "text", "value": "€ ñ", "format": "General"}}}
    ])");
    EXPECT_EQ(nlohmann::json::parse(output), expected) << output;
}

// The workstation's locale (Qt sets it from the environment) may use a
// decimal comma; the numbers in the file must not follow it.
TEST(ExcelXlsxFile, NumbersAreWrittenTheSameUnderADecimalCommaLocale)
{
    // setlocale returns a pointer to storage that a later call may overwrite, so the name is
    // copied into a string before another locale is tried.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    const char* found = nullptr;
    // A locale is taken if it is installed and does use a comma; its name alone does not prove the
    // second. A rejected one that is installed stays set until the next try or the restoration
    // below.
    for (const char* name : {"es_PE.UTF-8", "es_PE.utf8", "es_ES.UTF-8", "es_ES.utf8"})
        if (std::setlocale(LC_ALL, name) && std::string(std::localeconv()->decimal_point) == ",") {
            found = name;
            break;
        }
    if (!found) {
        // The loop may have left a locale with a decimal point set. The former one goes back
        // before the test is skipped, or later tests in this process would run under the wrong
        // one.
        std::setlocale(LC_ALL, previous.c_str());
        GTEST_SKIP() << "no locale with a comma decimal point is installed";
    }
    TempDir dir;
    Application app;
    Workbook& book = app.addWorkbook();
    // These calls and the save run under the comma locale. 1234.5 must not be written as "1234,5",
    // and the text "3.712" must be taken as the number 3.712, with its point as the decimal one.
    book.sheet(1).setNumber(1, 1, 1234.5);
    book.sheet(1).setNumber(2, 1, 0.30000000000000004);
    book.sheet(1).setText(3, 1, "3.712");
    book.saveAs(dir / "coma.xlsx");
    // The locale is restored before the file is read, so the checks below judge the writing alone.
    std::setlocale(LC_ALL, previous.c_str());

    test::writeFile(dir / "dump.py", kDumpWithOpenpyxl);
    int status = 0;
    const std::string output = test::runPython(dir / "dump.py", {(dir / "coma.xlsx").string()}, status);
    ASSERT_EQ(status, 0) << output;
    const auto cells = nlohmann::json::parse(output)[0]["cells"];
    EXPECT_EQ(cells["A1"]["value"], 1234.5) << output;
    // This value is the double right after the one nearest to 0.3, and it needs its 17 significant
    // digits in the file to come back.
    EXPECT_EQ(cells["A2"]["value"], 0.30000000000000004) << output;
    EXPECT_EQ(cells["A3"]["value"], 3.712) << output;
}

TEST(ExcelXlsxFile, ReadsHandMadePackagesLikeOtherProducersWriteThem)
{
    // Workbook part outside xl/, found through _rels/.rels; prefixed element
    // names; absolute and relative targets; rows and cells without their
    // reference; ISO dates (t="d"); escaped control characters.
    TempDir dir;
    // The string starts with a blank because it is pasted right after an element name, as in
    // "<x:worksheet" + ns.
    const std::string ns = R"( xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main")"
                           R"( xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships")";
    const std::string relType = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    // The relationships list h2 before h1, so the sheets have to be matched by id and not by
    // order. The target "hojas/../hojas/a.xml" is resolved from the workbook part's folder to
    // libro/hojas/a.xml, while "/libro/hojas/b.xml" starts at the root of the package. The
    // external hyperlink leads to no part of the zip and must not prevent the opening.
    test::writeZip(dir / "a_mano.xlsx",
                   {
                       {"_rels/.rels", R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
                                       R"(<Relationship Id="rId1" Type=")" + relType + R"(officeDocument" Target="/libro/principal.xml"/>)"
                                       "</Relationships>"},
                       {"libro/_rels/principal.xml.rels",
                        R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
                        R"(<Relationship Id="h2" Type=")" + relType + R"(worksheet" Target="/libro/hojas/b.xml"/>)"
                        R"(<Relationship Id="h1" Type=")" + relType + R"(worksheet" Target="hojas/../hojas/a.xml"/>)"
                        R"(<Relationship Id="e" Type=")" + relType + R"(hyperlink" Target="http://x" TargetMode="External"/>)"
                        "</Relationships>"},
                       {"libro/principal.xml", "<x:workbook" + ns + "><x:sheets>"
                                               R"(<x:sheet name="Primera" sheetId="1" r:id="h1"/>)"
                                               R"(<x:sheet name="Segunda" sheetId="2" r:id="h2"/>)"
                                               "</x:sheets></x:workbook>"},
                       {"libro/hojas/a.xml", "<x:worksheet" + ns + "><x:sheetData>"
                                             R"(<x:row><x:c t="inlineStr"><x:is><x:t>uno</x:t></x:is></x:c><x:c><x:v>2</x:v></x:c></x:row>)"
                                             R"(<x:row r="4"><x:c r="C4" t="d"><x:v>2026-12-15T10:30:00</x:v></x:c><x:c><x:v>3.5</x:v></x:c></x:row>)"
                                             R"(<x:row><x:c t="inlineStr"><x:is><x:t>a_x000D_b_x005F_x0041_</x:t></x:is></x:c></x:row>)"
                                             "</x:sheetData></x:worksheet>"},
                       {"libro/hojas/b.xml", "<x:worksheet" + ns + "><x:sheetData/></x:worksheet>"},
                   });

    Application app;
    Workbook& book = app.open(dir / "a_mano.xlsx");
    ASSERT_EQ(book.sheetCount(), 2);
    // Positions left out are counted on from the previous ones: the first row is 1 and its cells
    // are A1 and B1, the cell after C4 is D4, and the row after 4 is 5. In the last text _x000D_
    // becomes a carriage return and _x005F_ an underscore, which leaves "_x0041_" as plain text
    // and not as an escape for A.
    expectSheet(book.sheet(1), "Primera",
                {
                    {{1, 1}, Variant::fromText("uno")},
                    {{1, 2}, Variant::fromNumber(2)},
                    {{4, 3}, Variant::fromDate(46371.4375, "dd/mm/yyyy")},
                    {{4, 4}, Variant::fromNumber(3.5)},
                    {{5, 1}, Variant::fromText("a\rb_x0041_")},
                });
    expectSheet(book.sheet(2), "Segunda", {});
}

// Each file must end in an ExcelError that starts with the same words and names the file. The
// reason is not checked here, so a new case needs just a file and its entry in the list of names.
TEST(ExcelXlsxFile, BrokenFilesAreExcelErrorsNamingTheFile)
{
    TempDir dir;
    {
        Application app;
        Workbook& book = app.addWorkbook();
        for (int r = 1; r <= 200; ++r) book.sheet(1).setText(r, 1, "fila " + std::to_string(r));
        book.saveAs(dir / "bueno.xlsx");
    }
    std::string good;
    {
        std::ifstream in(dir / "bueno.xlsx", std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Half of a good file. A zip keeps its directory at the end, so the cut takes it away though
    // the beginning is intact.
    test::writeFile(dir / "truncado.xlsx", good.substr(0, good.size() / 2));
    test::writeFile(dir / "texto.xlsx", "Esto no es un libro de Excel.\n");
    test::writeZip(dir / "sin_libro.xlsx", {{"docProps/app.xml", "<Properties/>"}});
    test::writeZip(dir / "xml_roto.xlsx", {{"xl/workbook.xml", "<workbook><sheets><sheet name=\"a\"</sheets>"}});
    test::writeZip(dir / "sin_hojas.xlsx", {{"xl/workbook.xml", "<workbook><sheets/></workbook>"}});
    // The workbook and its relationships agree, but the sheet part they lead to is not in the zip.
    test::writeZip(dir / "falta_hoja.xlsx",
                   {{"xl/workbook.xml", R"(<workbook xmlns:r="r"><sheets><sheet name="a" r:id="x"/></sheets></workbook>)"},
                    {"xl/_rels/workbook.xml.rels",
                     R"(<Relationships><Relationship Id="x" Type="a/worksheet" Target="worksheets/sheet1.xml"/></Relationships>)"}});
    // The reference "1A" has its number before its letter.
    test::writeZip(dir / "celda_rota.xlsx",
                   {{"xl/workbook.xml", R"(<workbook><sheets><sheet name="a"/></sheets></workbook>)"},
                    {"xl/worksheets/sheet1.xml", R"(<worksheet><sheetData><row><c r="1A"><v>1</v></c></row></sheetData></worksheet>)"}});

    // no_existe.xlsx is never created, so the list also covers a path that leads nowhere.
    const std::string files[] = {"no_existe.xlsx", "truncado.xlsx", "texto.xlsx", "sin_libro.xlsx",
                                 "xml_roto.xlsx", "sin_hojas.xlsx", "falta_hoja.xlsx", "celda_rota.xlsx"};
    for (const auto& name : files) {
        // A new Application for each file keeps a failed opening from reaching the next case.
        Application app;
        try {
            app.open(dir / name);
            ADD_FAILURE() << name << " opened";
        } catch (const ExcelError& e) {
            const std::string message = e.what();
            EXPECT_EQ(message.rfind("No se pudo abrir el libro ", 0), 0u) << message;
            EXPECT_NE(message.find(name), std::string::npos) << message;
        }
    }
}

}  // namespace
}  // namespace excel
