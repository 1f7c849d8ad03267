// Workbooks written by other programs, damaged or built to harm: each one is
// read as its cells say or refused with a reason, never with a memory blow-up;
// and what we write reads back exactly, in our reader and in openpyxl.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <nlohmann/json.hpp>

#include "TestSupport.h"
#include "excel/Excel.h"

namespace excel {
namespace {

using test::TempDir;

// Raw zips whose entries declare the uncompressed size the case wants, and
// entries that repeat one text many times (a deflate bomb).
// Usage: rawzip.py OUT NAME DECLARED REPEAT HEAD BODY TAIL [NAME ...]
// (DECLARED "-" means the true size).
const char* const kRawZip = R"PY(
import struct, sys, zlib
out, args = sys.argv[1], sys.argv[2:]
local, central, offset = b"", b"", 0
for i in range(0, len(args), 6):
    name, declared, repeat, head, body, tail = args[i:i + 6]
    name = name.encode()
    comp = zlib.compressobj(9, zlib.DEFLATED, -15)
    crc, size, data = 0, 0, b""
    chunks = [head.encode()] + [body.encode() * 65536] * int(repeat) + [tail.encode()]
    for chunk in chunks:
        crc, size = zlib.crc32(chunk, crc), size + len(chunk)
        data += comp.compress(chunk)
    data += comp.flush()
    usize = size if declared == "-" else int(declared)
    header = struct.pack("<IHHHHHIII", 0x04034b50, 20, 0, 8, 0, 0x21, crc, len(data), usize)
    local_entry = header + struct.pack("<HH", len(name), 0) + name + data
    central += struct.pack("<IHHHHHHIIIHHHHHII", 0x02014b50, 20, 20, 0, 8, 0, 0x21, crc, len(data), usize,
                           len(name), 0, 0, 0, 0, 0, offset) + name
    local += local_entry
    offset += len(local_entry)
end = struct.pack("<IHHHHIIH", 0x06054b50, 0, 0, len(args) // 6, len(args) // 6, len(central), offset, 0)
open(out, "wb").write(local + central + end)
)PY";

const std::string kWorkbook = R"(<workbook xmlns:r="r"><sheets><sheet name="Hoja1" r:id="h1"/></sheets></workbook>)";
const std::string kRels = R"(<Relationships><Relationship Id="h1" Type="a/worksheet" Target="worksheets/sheet1.xml"/></Relationships>)";

std::string sheetXml(const std::string& rows)
{
    return "<worksheet><sheetData>" + rows + "</sheetData></worksheet>";
}

// The peak resident memory of this process so far, in MiB.
long peakMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

struct Fixture {
    const char* name;
    // Writes the workbook into the file.
    std::function<void(const std::filesystem::path&, const TempDir&)> make;
    const char* refusal;  // part of the message; nullptr when the workbook opens
    std::map<std::pair<int, int>, std::string> cells;  // what the first sheet holds, as text
};

void PrintTo(const Fixture& f, std::ostream* os) { *os << f.name; }

void zipOf(const std::filesystem::path& file, const std::string& rows)
{
    test::writeZip(file, {{"xl/workbook.xml", kWorkbook},
                          {"xl/_rels/workbook.xml.rels", kRels},
                          {"xl/worksheets/sheet1.xml", sheetXml(rows)}});
}

void rawZip(const std::filesystem::path& file, const TempDir& dir, const std::vector<std::string>& entries)
{
    test::writeFile(dir / "rawzip.py", kRawZip);
    std::vector<std::string> args = {file.string()};
    args.insert(args.end(), entries.begin(), entries.end());
    int status = 0;
    const std::string output = test::runPython(dir / "rawzip.py", args, status);
    ASSERT_EQ(status, 0) << output;
}

class XlsxHostile : public ::testing::TestWithParam<Fixture> {};

TEST_P(XlsxHostile, IsReadOrRefusedWithItsReason)
{
    const Fixture& fixture = GetParam();
    TempDir dir;
    const auto file = dir / "libro.xlsx";
    fixture.make(file, dir);
    ASSERT_FALSE(HasFatalFailure());

    Application app;
    try {
        Workbook& book = app.open(file);
        EXPECT_EQ(fixture.refusal, nullptr) << "opened";
        const Worksheet& sheet = book.sheet(1);
        std::map<std::pair<int, int>, std::string> cells;
        for (int r = 1; r <= std::min(sheet.lastRow(), 20); ++r)
            for (int c = 1; c <= sheet.lastColumn(); ++c)
                if (sheet.cell(r, c).isError()) cells[{r, c}] = "error " + sheet.cell(r, c).text;
                else if (!sheet.cell(r, c).isEmpty()) cells[{r, c}] = sheet.cell(r, c).toString();
        EXPECT_EQ(cells, fixture.cells);
    } catch (const ExcelError& e) {
        const std::string message = e.what();
        ASSERT_NE(fixture.refusal, nullptr) << message;
        EXPECT_EQ(message.rfind("No se pudo abrir el libro " + file.string() + ": ", 0), 0u) << message;
        EXPECT_NE(message.find(fixture.refusal), std::string::npos) << message;
    }
    // Every fixture inflates to far more than the machine may spend, or to
    // almost nothing: what was read stays within the workbook limit.
    EXPECT_LT(peakMiB(), 700);
}

const std::string kTooLarge = "pasa de 256 MB";

INSTANTIATE_TEST_SUITE_P(
    Excel, XlsxHostile,
    ::testing::Values(
        Fixture{"EmptyCachedValuesAreEmptyCellsButAnUncalculatedFormulaIsNot",
                [](auto& file, auto&) {
                    zipOf(file, R"(<row r="2"><c r="A2"><v>3</v></c><c r="F2"><f>A2*2</f><v></v></c>)"
                                R"(<c r="G2" t="s"><v/></c><c r="H2" t="b"><v></v></c><c r="I2" t="str"><f>A1</f><v></v></c>)"
                                R"(<c r="J2"><f>3.1+0</f></c></row>)");
                },
                nullptr,
                {{{2, 1}, "3"}, {{2, 6}, "error fórmula sin calcular"}, {{2, 10}, "error fórmula sin calcular"}}},
        Fixture{"ADeclaredSizeThatLiesIsNotAllocated",
                [](auto& file, auto& dir) { rawZip(file, dir, {"xl/workbook.xml", "1073741824", "0", "<", "", ">"}); },
                kTooLarge.c_str(),
                {}},
        Fixture{"ADeflateBombIsStoppedAtTheLimit",
                [](auto& file, auto& dir) {
                    // 300 MiB of blanks inside a sheet that says it holds 200 bytes.
                    rawZip(file, dir, {"xl/workbook.xml", "-", "0", kWorkbook, "", "",
                                       "xl/worksheets/sheet1.xml", "200", "1200", "<worksheet><sheetData>", "    ",
                                       "</sheetData></worksheet>"});
                },
                kTooLarge.c_str(),
                {}},
        Fixture{"SheetsSharingOnePartAreRefused",
                [](auto& file, auto&) {
                    std::string sheets;
                    for (int i = 1; i <= 60; ++i)
                        sheets += R"(<sheet name="H)" + std::to_string(i) + R"(" r:id="h1"/>)";
                    test::writeZip(file, {{"xl/workbook.xml", R"(<workbook xmlns:r="r"><sheets>)" + sheets + "</sheets></workbook>"},
                                          {"xl/_rels/workbook.xml.rels", kRels},
                                          {"xl/worksheets/sheet1.xml", sheetXml(R"(<row><c><v>1</v></c></row>)")}});
                },
                "la parte xl/worksheets/sheet1.xml se usa más de una vez",
                {}},
        Fixture{"ARowNumberPastTheSheetIsRefused",
                [](auto& file, auto&) { zipOf(file, R"(<row r="2147483647"/><row><c><v>1</v></c></row>)"); },
                "el número de fila '2147483647' de xl/worksheets/sheet1.xml no es válido",
                {}},
        Fixture{"ARowAfterTheLastOneIsRefused",
                [](auto& file, auto&) { zipOf(file, R"(<row r="1048576"><c><v>1</v></c></row><row><c><v>2</v></c></row>)"); },
                "hay celdas fuera de los límites de la hoja en xl/worksheets/sheet1.xml",
                {}},
        Fixture{"NanIsNotANumber",
                [](auto& file, auto&) { zipOf(file, R"(<row r="1"><c r="A1"><v>1</v></c><c r="B1"><v>nan</v></c></row>)"); },
                "la celda B1 de xl/worksheets/sheet1.xml tiene un número no válido",
                {}},
        Fixture{"InfinityIsNotANumber",
                [](auto& file, auto&) { zipOf(file, R"(<row r="1"><c r="C1"><v>-inf</v></c></row>)"); },
                "la celda C1 de xl/worksheets/sheet1.xml tiene un número no válido",
                {}},
        Fixture{"EscapesOfNoCharacterStayAsWritten",
                [](auto& file, auto&) {
                    zipOf(file, R"(<row r="1"><c r="A1" t="inlineStr"><is><t>a_xD800_b_x0000_c_x00F1_</t></is></c></row>)");
                },
                nullptr,
                {{{1, 1}, "a_xD800_b_x0000_cñ"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Texts and numbers that the writer must escape or spell out in full, read
// back by us and by openpyxl.
TEST(ExcelXlsxWriter, TextsAndNumbersReadBackExactly)
{
    TempDir dir;
    const std::vector<std::string> texts = {"código _x0041_ fin", "_x005F_", "a_xd800_b", "sin escape _x12_",
                                            "línea\nsegunda", "retorno\r", "tab\tfin"};
    const std::vector<double> numbers = {0.30000000000000004, 123456789012345678.0, 0.1, 1.0 / 3,
                                         -2.5e-300, 1.7976931348623157e308, 46371.43753472222};
    Application app;
    Workbook& book = app.addWorkbook();
    Worksheet& sheet = book.sheet(1);
    for (size_t i = 0; i < texts.size(); ++i) sheet.setValue(int(i) + 1, 1, Variant::fromText(texts[i]));
    for (size_t i = 0; i < numbers.size(); ++i) sheet.setNumber(int(i) + 1, 2, numbers[i], i % 2 ? "#,##0.00" : "");
    book.saveAs(dir / "exacto.xlsx");

    const Worksheet& read = app.open(dir / "exacto.xlsx").sheet(1);
    for (size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(read.cell(int(i) + 1, 1).text, texts[i]);
    for (size_t i = 0; i < numbers.size(); ++i) EXPECT_EQ(read.cell(int(i) + 1, 2).number, numbers[i]) << i;

    test::writeFile(dir / "dump.py", R"PY(
import json, sys
from openpyxl import load_workbook
ws = load_workbook(sys.argv[1]).active
print(json.dumps([[ws.cell(r, 1).value, repr(float(ws.cell(r, 2).value))] for r in range(1, 8)]))
)PY");
    int status = 0;
    const std::string output = test::runPython(dir / "dump.py", {(dir / "exacto.xlsx").string()}, status);
    ASSERT_EQ(status, 0) << output;
    const auto rows = nlohmann::json::parse(output);
    // openpyxl spells out the "_x005F_" escape only in front of another one.
    EXPECT_EQ(rows[0][0], "código _x0041_ fin");
    EXPECT_EQ(rows[2][0], "a_xd800_b");
    EXPECT_EQ(rows[3][0], "sin escape _x12_");
    EXPECT_EQ(rows[4][0], "línea\nsegunda");
    const std::vector<std::string> pythonRepr = {"0.30000000000000004", "1.2345678901234568e+17", "0.1",
                                                 "0.3333333333333333", "-2.5e-300", "1.7976931348623157e+308",
                                                 "46371.43753472222"};
    for (size_t i = 0; i < numbers.size(); ++i) EXPECT_EQ(rows[i][1], pythonRepr[i]) << i;
}

}  // namespace
}  // namespace excel
