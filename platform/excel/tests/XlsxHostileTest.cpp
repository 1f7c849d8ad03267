// Workbooks written by other programs, damaged or built to harm: each one is
// read as its cells say or refused with a reason, never with a memory blow-up;
// and what we write reads back exactly, in our reader and in openpyxl.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>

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

// The workbook part most fixtures share: one sheet, tied by the id h1 to the relationship in
// kRels. The two constants must keep the same id.
const std::string kWorkbook = R"(<workbook xmlns:r="r"><sheets><sheet name="Hoja1" r:id="h1"/></sheets></workbook>)";
// The target is relative to the folder of the workbook part, so it means xl/worksheets/sheet1.xml,
// the name under which the helpers store the sheet.
const std::string kRels = R"(<Relationships><Relationship Id="h1" Type="a/worksheet" Target="worksheets/sheet1.xml"/></Relationships>)";

// Wraps rows into a sheet part. The rows are pasted as they come, so a case can pass them out of
// order, without references or with values that must be refused.
std::string sheetXml(const std::string& rows)
{
    return "<worksheet><sheetData>" + rows + "</sheetData></worksheet>";
}

// The processor time this thread has used so far, in seconds.
double cpuSeconds()
{
    // RUSAGE_THREAD counts this thread alone, so the Python scripts, which are other processes,
    // and time spent waiting do not enter. User and system time are added, and the microseconds
    // are divided by 1e6 to join the seconds.
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
           + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The peak resident memory of this process so far, in MiB.
long peakMiB()
{
    // Linux gives ru_maxrss in KiB, hence the 1024. It is a high-water mark that does not fall
    // again, so a reading taken after one test also covers what earlier tests in the same process
    // have used.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// One case of the suite: how to build the file and what must come of opening it. The fixtures are
// written as lists in this order of members, so a new member needs a default and belongs at the
// end. The last two are given just where a case needs limits of its own.
struct Fixture {
    // Becomes the last part of the test's name, so it has to be unique and made of letters, digits
    // or underscores.
    const char* name;
    // Writes the workbook into the file.
    std::function<void(const std::filesystem::path&, const TempDir&)> make;
    // The pointer does not own its text. It must lead to a literal or to one of the string
    // constants of this namespace, which outlive the tests.
    const char* refusal;  // part of the message; nullptr when the workbook opens
    // Keyed by row and column, with the empty cells left out. Error cells are entered as "error "
    // followed by their text, which tells them from a text cell with the same words.
    std::map<std::pair<int, int>, std::string> cells;  // what the first sheet holds, as text
    // The processor time reading it may take at most: a guard against work
    // without end, far above what it takes.
    double seconds = 5;
    // The peak memory of the test, reading it included, in MiB.
    long mebibytes = 512;
};

// GoogleTest finds this overload through the namespace of Fixture and prints the case by its name.
// Without it a failure would show the bytes of the structure.
void PrintTo(const Fixture& f, std::ostream* os) { *os << f.name; }

// Styles 1 and 2 show dates, 3 a number with decimals.
const std::string kStyles = R"(<styleSheet><numFmts><numFmt numFmtId="170" formatCode="dd/mm/yyyy"/></numFmts>)"
                            R"(<cellXfs><xf numFmtId="0"/><xf numFmtId="14"/><xf numFmtId="170"/><xf numFmtId="4"/>)"
                            R"(</cellXfs></styleSheet>)";

// Builds a package around the given rows. The s attribute of a cell picks a format of kStyles by
// its place, counted from 0: s="2" is the third xf, whose id 170 is "dd/mm/yyyy". A case can
// replace the workbook part or the styles, but the relationships stay, so a workbook passed here
// should use the id h1.
void zipOf(const std::filesystem::path& file, const std::string& rows, const std::string& workbook = kWorkbook,
           const std::string& styles = kStyles)
{
    test::writeZip(file, {{"xl/workbook.xml", workbook},
                          {"xl/_rels/workbook.xml.rels", kRels},
                          {"xl/styles.xml", styles},
                          {"xl/worksheets/sheet1.xml", sheetXml(rows)}});
}

// A workbook of one sheet whose part is exactly `sheet`.
void sheetZip(const std::filesystem::path& file, const std::string& sheet)
{
    // No styles part goes in, so these sheets suit cases whose cells need no format.
    test::writeZip(file, {{"xl/workbook.xml", kWorkbook}, {"xl/_rels/workbook.xml.rels", kRels}, {"xl/worksheets/sheet1.xml", sheet}});
}

// A sheet of one cell followed by a million elements, each bringing a name
// never met before: "<" + before + i + after.
void millionNames(const std::filesystem::path& file, const std::string& before, const std::string& after)
{
    // Called with "e" and "/>" it gives <e0/>, <e1/> and so on, a million element names. Called
    // with "x a" and a tail that closes an empty value, it gives the one element x with a million
    // different attribute names. They come after sheetData, outside the cells.
    std::string names;
    for (int i = 0; i < 1000000; ++i) names += "<" + before + std::to_string(i) + after;
    sheetZip(file, "<worksheet><sheetData><row><c><v>1</v></c></row></sheetData>" + names + "</worksheet>");
}

// The entries come in groups of six strings: name, declared size, repeat count, head, body and
// tail. The script repeats the body 65536 times for each unit of the count, so "10" stands for
// 655360 copies that never pass through the command line. It writes the zip headers itself, which
// lets the declared size differ from the true one.
void rawZip(const std::filesystem::path& file, const TempDir& dir, const std::vector<std::string>& entries)
{
    test::writeFile(dir / "rawzip.py", kRawZip);
    // The output path goes first; the script takes what follows in sixes.
    std::vector<std::string> args = {file.string()};
    args.insert(args.end(), entries.begin(), entries.end());
    int status = 0;
    const std::string output = test::runPython(dir / "rawzip.py", args, status);
    // An ASSERT inside a helper leaves just the helper, not the test that called it. The test
    // therefore looks at HasFatalFailure after building its file.
    ASSERT_EQ(status, 0) << output;
}

// A workbook of one sheet holding 1 in A1, with empty parts "x/1", "x/2"...
// up to `entries` entries in all.
void withEntries(const std::filesystem::path& file, int entries)
{
    std::vector<std::pair<std::string, std::string>> parts = {
        {"xl/workbook.xml", kWorkbook},
        {"xl/_rels/workbook.xml.rels", kRels},
        {"xl/worksheets/sheet1.xml", sheetXml(R"(<row r="1"><c r="A1"><v>1</v></c></row>)")}};
    // The three real parts count towards the total: for 10000 entries the loop adds 9997 empty
    // ones.
    for (int i = 1; parts.size() < std::size_t(entries); ++i) parts.emplace_back("x/" + std::to_string(i), "");
    test::writeZip(file, parts);
}

// A zip of `entries` empty entries, written as it is laid out (each local
// header, the directory, the zip64 end record, its locator and the end
// record), without a zip library: millions of them take a second.
void rawEntries(const std::filesystem::path& file, std::uint64_t entries)
{
    // The steps follow the order of the file because later records need positions taken from the
    // stream: the directory starts where the local headers end, and the locator holds the offset
    // of the zip64 end record. The number of entries must be greater than 0, as it divides the
    // size of the local part.
    std::ofstream out(file, std::ios::binary);
    // Zip numbers are little-endian, lowest byte first: the value 0x0201 in two bytes comes out as
    // 01 02.
    const auto put = [&out](std::uint64_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out.put(char(value >> (8 * i) & 0xFF));
    };
    const auto name = [](std::uint64_t i) {
        // Seven digits with leading zeros give names of 9 bytes for numbers below ten million.
        // Names of equal length are what lets the directory work out each offset by a
        // multiplication further down.
        char text[24];
        std::snprintf(text, sizeof text, "x/%07llu", static_cast<unsigned long long>(i));
        return std::string(text);
    };
    // Stored, empty, dated 01/01/1980: signature, versions, flags, method, time, date, CRC, sizes.
    const auto header = [&](std::uint32_t signature, bool central) {
        // The two kinds of header share their middle fields, and the directory's has one more
        // version in front of them. The CRC and both sizes are 0 because the entries are empty.
        put(signature, 4);
        if (central) put(20, 2);
        put(20, 2), put(0, 2), put(0, 2), put(0, 2), put(0x21, 2), put(0, 4), put(0, 4), put(0, 4);
    };
    for (std::uint64_t i = 0; i < entries; ++i) {
        header(0x04034b50, false);
        // The lengths of the name and of the extra field close the local header. With its name, an
        // entry takes 30 + 9 = 39 bytes.
        put(name(i).size(), 2), put(0, 2);
        out << name(i);
    }
    const std::uint64_t localSize = std::uint64_t(out.tellp());
    // The division is exact because the entries have the same length. At 39 bytes each, the entry
    // with index 5 starts at byte 195.
    const std::uint64_t localEntry = localSize / entries;
    for (std::uint64_t i = 0; i < entries; ++i) {
        header(0x02014b50, true);
        // After the length of the name come those of the extra field and the comment, the disk
        // number and the attributes, all 0, and last the offset of the local header.
        put(name(i).size(), 2), put(0, 2), put(0, 2), put(0, 2), put(0, 2), put(0, 4), put(i * localEntry, 4);
        out << name(i);
    }
    // Both positions are taken before the end records are written: the directory's size is the
    // distance between them, and the locator needs this one to point back.
    const std::uint64_t end64 = std::uint64_t(out.tellp());
    const std::uint64_t directorySize = end64 - localSize;
    // The record states the length of what follows its first 12 bytes: 56 - 12 = 44.
    put(0x06064b50, 4), put(44, 8), put(45, 2), put(45, 2), put(0, 4), put(0, 4);
    put(entries, 8), put(entries, 8), put(directorySize, 8), put(localSize, 8);
    // The locator tells where the zip64 end record starts. A reader that comes from the end of the
    // file meets the locator first.
    put(0x07064b50, 4), put(0, 4), put(end64, 8), put(1, 4);
    // 0xFFFF in the two counts is the marker that sends a reader to the zip64 record for the true
    // number, since two million does not fit in 16 bits.
    put(0x06054b50, 4), put(0, 2), put(0, 2), put(0xFFFF, 2), put(0xFFFF, 2);
    // The size and the offset still fit in 32 bits. For two million entries the directory takes
    // 2000000 x 55 = 110000000 bytes and starts at 2000000 x 39 = 78000000.
    put(directorySize, 4), put(localSize, 4), put(0, 2);
}

// Zips laid out byte by byte around a workbook of one sheet holding 1 in A1
// (stored entries), followed by `fillers` empty entries, with the end
// records the case gives:
//   plain     one end record, as every zip writer leaves it
//   hidden64  a zip64 end record and its locator, behind an end record
//             that counts only the workbook's 3 entries and has a comment
//             of 65,535 bytes (hidden64-N: of N bytes)
//   wrapped   one end record whose 16-bit count has wrapped
//   below     one end record that counts 10,000 entries
//   ends      the end record, and copies of it inside its comment
//   extras    each entry of the directory with 100 empty extra fields, or
//             16,383 for the sheet
//   zip64     the end record's markers, the counts in the zip64 end record,
//             and the sheet's offset in its zip64 extra field
// Usage: zipends.py OUT CASE FILLERS
const char* const kZipEnds = R"PY(
import struct, sys, zlib
out, case, fillers = sys.argv[1], sys.argv[2], int(sys.argv[3])
parts = [("xl/workbook.xml", '<workbook xmlns:r="r"><sheets><sheet name="Hoja1" r:id="h1"/></sheets></workbook>'),
         ("xl/_rels/workbook.xml.rels", '<Relationships><Relationship Id="h1" Type="a/worksheet" '
                                        'Target="worksheets/sheet1.xml"/></Relationships>'),
         ("xl/worksheets/sheet1.xml", '<worksheet><sheetData><row r="1"><c r="A1"><v>1</v></c></row></sheetData></worksheet>')]
parts += [("x/%d" % i, "") for i in range(fillers)]
local, central = [], []
offset = 0
for name, text in parts:
    name, data = name.encode(), text.encode()
    crc = zlib.crc32(data)
    header = struct.pack("<IHHHHHIIIHH", 0x04034b50, 20, 0, 0, 0, 0x21, crc, len(data), len(data), len(name), 0)
    extra, at = b"", offset
    if case == "extras":
        extra = b"\x99\x99\x00\x00" * (16383 if name.endswith(b"sheet1.xml") else 100)
    if case == "zip64" and name.endswith(b"sheet1.xml"):
        extra, at = struct.pack("<HHQ", 1, 8, offset), 0xFFFFFFFF
    central.append(struct.pack("<IHHHHHHIIIHHHHHII", 0x02014b50, 20, 20, 0, 0, 0, 0x21, crc, len(data), len(data),
                               len(name), len(extra), 0, 0, 0, 0, at) + name + extra)
    local.append(header + name + data)
    offset += len(header) + len(name) + len(data)
body = b"".join(local)
directory = b"".join(central)
count, size, start = len(parts), len(directory), len(body)
end64 = struct.pack("<IQHHIIQQQQ", 0x06064b50, 44, 45, 45, 0, 0, count, count, size, start)
locator = struct.pack("<IIQI", 0x07064b50, 0, start + size, 1)
def end(entries, size, start, comment=b""):
    return struct.pack("<IHHHHIIH", 0x06054b50, 0, 0, entries, entries, size, start, len(comment)) + comment
if case.startswith("hidden64"):
    tail = end64 + locator + end(3, size, start, b"c" * int((case + "-65535").split("-")[1]))
elif case == "wrapped":
    tail = end(count % 65536, size, start)
elif case == "below":
    tail = end(10000, size, start)
elif case == "ends":
    tail = end(count, size, start, end(count, size, start) * 3)
elif case == "zip64":
    tail = end64 + locator + struct.pack("<IHHHHIIH", 0x06054b50, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF,
                                         0xFFFFFFFF, 0xFFFFFFFF, 0)
else:
    tail = end(count, size, start)
open(out, "wb").write(body + directory + tail)
)PY";

// The fillers come on top of the 3 parts of the workbook, so 9997 of them make 10000 entries. With
// "wrapped" and 65536 fillers the true count is 65539, and the end record says 65539 - 65536 = 3.
// A layout the script does not know gets the plain end record, so a misspelt name would build a
// file without the trait its case is about.
void zipEnds(const std::filesystem::path& file, const TempDir& dir, const std::string& layout, int fillers = 0)
{
    test::writeFile(dir / "zipends.py", kZipEnds);
    int status = 0;
    const std::string output = test::runPython(dir / "zipends.py", {file.string(), layout, std::to_string(fillers)}, status);
    ASSERT_EQ(status, 0) << output;
}

// A workbook openpyxl writes (1 in A1), with what the case adds:
//   embedded     a text document inserted as an object: a zip, stored
//   picture      a stored picture whose bytes hold an end-record signature
//   trailing     512 zero bytes after the end record
//   lure         a stored part holding a directory of 65,535 entries and
//                1,000 end records that describe it, after the part's
//                own place in the file
//   comment      an entry's comment in the directory that holds a signature
//   trailing-end bytes after the end record that hold another one
//   method       the workbook part compressed by a method no reader knows
//   encrypted    the workbook part marked as encrypted
// Usage: withparts.py OUT CASE
const char* const kWithParts = R"PY(
import io, struct, sys, zipfile, openpyxl
out, case = sys.argv[1], sys.argv[2]
book = openpyxl.Workbook()
book.active["A1"] = 1
book.save(out)
def stored(name, data, comment=b""):
    info = zipfile.ZipInfo(name)
    info.compress_type = zipfile.ZIP_STORED
    info.comment = comment
    with zipfile.ZipFile(out, "a") as z:
        z.writestr(info, data)
        return z.getinfo(name)
if case == "embedded":
    document = io.BytesIO()
    with zipfile.ZipFile(document, "w") as z:
        z.writestr("word/document.xml", "<w:document/>")
    stored("xl/embeddings/x.docx", document.getvalue())
elif case == "picture":
    stored("xl/media/image1.png", b"\x89PNG\r\n\x1a\n" + b"PK\x05\x06" + bytes(range(256)) * 4)
elif case == "lure":
    entries, ends = 65535, 1000
    size = entries * 47 + ends * 22
    info = stored("xl/media/lure.bin", b"\0" * size)
    data = open(out, "rb").read()
    name, extra = struct.unpack("<HH", data[info.header_offset + 26:info.header_offset + 30])
    at = info.header_offset + 30 + name + extra
    directory = struct.pack("<IHHHHHHIIIHHHHHII", 0x02014b50, 20, 20, 0, 0, 0, 0x21, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0) + b"x"
    end = struct.pack("<IHHHHIIH", 0x06054b50, 0, 0, entries, entries, entries * 47, at, 0)
    data = data[:at] + directory * entries + end * ends + data[at + size:]
    open(out, "wb").write(data)
elif case == "comment":
    stored("xl/media/image1.png", b"\x89PNG", b"PK\x05\x06")
elif case in ("method", "encrypted"):
    data = bytearray(open(out, "rb").read())
    with zipfile.ZipFile(out) as z:
        local = z.getinfo("xl/workbook.xml").header_offset
    central = data.rfind(b"PK\x01\x02", 0, data.rfind(b"xl/workbook.xml"))
    for flags, method in ((local + 6, local + 8), (central + 8, central + 10)):
        if case == "method":
            data[method:method + 2] = struct.pack("<H", 97)
        else:
            data[flags] |= 1
    open(out, "wb").write(bytes(data))
elif case == "trailing":
    open(out, "ab").write(b"\0" * 512)
elif case == "trailing-end":
    data = open(out, "rb").read()
    open(out, "ab").write(b"\0" * 100 + data[-22:])
)PY";

// The base file comes from openpyxl, and the script then appends a part or bytes, or edits some in
// place, so these cases differ from an ordinary workbook in one trait. A layout the script does
// not know leaves the workbook untouched.
void withParts(const std::filesystem::path& file, const TempDir& dir, const std::string& layout)
{
    test::writeFile(dir / "withparts.py", kWithParts);
    int status = 0;
    const std::string output = test::runPython(dir / "withparts.py", {file.string(), layout}, status);
    ASSERT_EQ(status, 0) << output;
}

// The suite needs no state of its own: the Fixture given as its parameter carries what a case is
// made of.
class XlsxHostile : public ::testing::TestWithParam<Fixture> {};

// The same steps serve both outcomes. The file is built and opened. If it opens, its first sheet
// is compared with the expected cells; if it is refused, the message must carry the case's reason.
// The memory and time limits are checked at the end either way.
TEST_P(XlsxHostile, IsReadOrRefusedWithItsReason)
{
    const Fixture& fixture = GetParam();
    TempDir dir;
    const auto file = dir / "libro.xlsx";
    fixture.make(file, dir);
    // Without this, a script that failed to build the file would show up as a wrong refusal by the
    // reader.
    ASSERT_FALSE(HasFatalFailure());

    Application app;
    // The clock starts once the file is built, so the cost of making it is not charged to the
    // reader.
    const double started = cpuSeconds();
    try {
        Workbook& book = app.open(file);
        // The pointer itself is compared with null. A case that expects a refusal fails here, and
        // the comparison of cells that follows adds what was read.
        EXPECT_EQ(fixture.refusal, nullptr) << "opened";
        const Worksheet& sheet = book.sheet(1);
        std::map<std::pair<int, int>, std::string> cells;
        // At most 20 rows are compared, which keeps a sheet of 65536 rows from filling the map. A
        // fixture has to list its expected cells within those rows.
        for (int r = 1; r <= std::min(sheet.lastRow(), 20); ++r)
            for (int c = 1; c <= sheet.lastColumn(); ++c)
                if (sheet.cell(r, c).isError()) cells[{r, c}] = "error " + sheet.cell(r, c).text;
                else if (!sheet.cell(r, c).isEmpty()) cells[{r, c}] = sheet.cell(r, c).toString();
        EXPECT_EQ(cells, fixture.cells);
    } catch (const ExcelError& e) {
        const std::string message = e.what();
        // This has to stop the test, because the lines below search the message for the reason and
        // a null pointer cannot be searched for.
        ASSERT_NE(fixture.refusal, nullptr) << message;
        EXPECT_EQ(message.rfind("No se pudo abrir el libro " + file.string() + ": ", 0), 0u) << message;
        // The reason may stand anywhere in the message, so a case can give just the piece that
        // matters to it, without a part's name or a figure.
        EXPECT_NE(message.find(fixture.refusal), std::string::npos) << message;
        // The reader says what is wrong in its own words, never in the zip
        // library's.
        for (int code = ZIP_ER_MULTIDISK; code <= ZIP_ER_CANCELLED; ++code) {
            zip_error_t error;
            zip_error_init_with_code(&error, code);
            // The text belongs to the error object, so it is copied into a string before the
            // object is released.
            const std::string text = zip_error_strerror(&error);
            zip_error_fini(&error);
            // Just the words before a colon are searched for, as a detail from the system or from
            // zlib may follow it. A text without a colon is used whole, since substr takes npos as
            // the full length.
            EXPECT_EQ(message.find(text.substr(0, text.find(':'))), std::string::npos) << message;
        }
    }
    // Every fixture inflates to far more than the machine may spend, or to
    // almost nothing: whatever the workbook holds, reading it stays within
    // the limit, and in a few seconds.
    EXPECT_LT(peakMiB(), fixture.mebibytes);
    // The difference covers the comparison of the cells as well as the reading, both on this
    // thread.
    EXPECT_LT(cpuSeconds() - started, fixture.seconds);
}

// These pieces of messages are shared by many cases. The fixtures keep pointers into them, so they
// have to be constants of the namespace and not strings made inside a case.
const std::string kTooLarge = "el libro es demasiado grande: su contenido pasa de 256 MB";
// The text ends before the figure, so the cases that use it do not depend on the size of the
// budget.
const std::string kTooManyValues = "el libro es demasiado grande: sus celdas y textos ocupan más de";
// The figure is part of this text. Another limit in the reader means another text here, and
// perhaps other repeat counts in the cases that must pass it: 123 x 65536 = 8060928 goes past
// 6000000.
const std::string kTooManyPieces =
    "el libro es demasiado grande: sus partes tienen más de 6000000 elementos y textos, más de lo que este programa "
    "puede cargar";
// It names the sheet part, so it suits the cases whose long markup is in sheet1.xml.
const std::string kTooLongMarkup = "xl/worksheets/sheet1.xml tiene una marca XML de más de 1 MB";
// 10000 is the last number accepted: there is one case with 10000 entries that opens and one with
// 10001 that does not.
const std::string kTooManyEntries =
    "el libro es demasiado grande: tiene más de 10000 partes, más de lo que este programa puede cargar";
// One message answers for several kinds of disagreement between a zip's end records and its
// directory.
const std::string kDamaged = "el archivo está dañado o incompleto";
// This limit is on the sum of the pieces longer than 4 KB. Ten pieces of 900000 bytes make
// 9000000, past 8 MB (8388608), though each one is under 1 MB.
const std::string kTooMuchLongMarkup = "el libro es demasiado grande: sus marcas XML de más de 4 KB suman más de 8 MB";

// One piece of markup of `length` bytes: a long element name, blanks inside
// a tag, a long attribute value, blanks inside a closing tag (after its
// opening one) or a long comment.
std::string longPiece(char kind, std::size_t length)
{
    // The fixed characters of each form are subtracted, so the piece measures exactly `length`
    // bytes: for 'v' there are 6 before the value and 3 after it, hence the 9. The length is
    // unsigned and must not be smaller than the fixed part, or the subtraction would wrap around
    // to a huge number.
    switch (kind) {
    case 'n': return "<" + std::string(length - 3, 'a') + "/>";
    case 'b': return "<x" + std::string(length - 4, ' ') + "/>";
    case 'v': return "<x a=\"" + std::string(length - 9, 'v') + "\"/>";
    // Here the length is that of the closing tag alone: 3 bytes of "</x", the blanks and the ">".
    // The opening <x> in front is a piece of its own.
    case 'e': return "<x></x" + std::string(length - 4, ' ') + ">";
    default: return "<!--" + std::string(length - 7, 'c') + "-->";
    }
}

// A sheet of one cell followed by the pieces (kind, length) of markup.
Fixture longMarkup(const char* name, std::vector<std::pair<char, std::size_t>> pieces, const std::string& refusal)
{
    // The fixture keeps the pointer that c_str() gives, so a reason must come from a string that
    // outlives this call, as the constants above do. An empty reason means that the sheet opens,
    // and then the cell written ahead of the markup is expected.
    return Fixture{name,
                   [pieces](auto& file, auto&) {
                       // The pieces are captured by value because the file is made when the test
                       // runs, long after longMarkup has returned.
                       std::string markup;
                       for (const auto& [kind, length] : pieces) markup += longPiece(kind, length);
                       sheetZip(file, "<worksheet><sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c></row></sheetData>"
                                          + markup + "</worksheet>");
                   },
                   refusal.empty() ? nullptr : refusal.c_str(),
                   refusal.empty() ? std::map<std::pair<int, int>, std::string>{{{1, 1}, "1"}}
                                   : std::map<std::pair<int, int>, std::string>{}};
}

// A sheet, or (`part` "xl/styles.xml") a styles part, of HEAD, then BODY
// 65536 x REPEAT times, then TAIL: markup that stores nothing.
Fixture emptyMarkup(const char* name, const std::string& part, const std::string& repeat, const std::string& head,
                    const std::string& body, const std::string& tail)
{
    // The refusal is fixed, so the caller must choose a repeat count that passes 6000000 pieces.
    // For cells with an empty value 62 is enough: 62 x 65536 = 4063232 cells make 8126464
    // elements, as each brings a c and a v.
    return Fixture{name,
                   [=](auto& file, auto& dir) {
                       // Six strings describe an entry. "-" asks for the true size, and "0" leaves
                       // the body out, so the part is its head and its tail.
                       std::vector<std::string> entries = {"xl/workbook.xml", "-", "0", kWorkbook, "", "",
                                                           "xl/_rels/workbook.xml.rels", "-", "0", kRels, "", "",
                                                           part, "-", repeat, head, body, tail};
                       // When the markup is in the styles part, the workbook still needs the sheet
                       // its relationship points to, so an empty one is added.
                       if (part != "xl/worksheets/sheet1.xml")
                           for (const std::string& e : {std::string("xl/worksheets/sheet1.xml"), std::string("-"),
                                                        std::string("0"), sheetXml(""), std::string(), std::string()})
                               entries.push_back(e);
                       rawZip(file, dir, entries);
                   },
                   kTooManyPieces.c_str(),
                   {}};
}

// A workbook whose workbook part, or relationships part, is the one given.
void packageOf(const std::filesystem::path& file, const std::string& workbook, const std::string& rels)
{
    // Unlike zipOf, this lets the relationships change as well. The sheet holds 1 in A1 whatever
    // is passed, so the outcome depends on how the two small parts are read.
    test::writeZip(file, {{"xl/workbook.xml", workbook},
                          {"xl/_rels/workbook.xml.rels", rels},
                          {"xl/worksheets/sheet1.xml", sheetXml(R"(<row r="1"><c r="A1"><v>1</v></c></row>)")}});
}

std::string workbookNaming(const std::string& sheetName)
{
    // The name is pasted without escaping, which lets a case put an entity or a character
    // reference into the attribute.
    return R"(<workbook xmlns:r="r"><sheets><sheet name=")" + sheetName + R"(" r:id="h1"/></sheets></workbook>)";
}

// A row of `count` cells of the type holding the value.
std::string rowOfCells(const std::string& type, const std::string& value, int count)
{
    // Neither the row nor its cells carry a reference, so the reader places them by counting. The
    // same text can then be repeated thousands of times and give a new row each time.
    std::string row = "<row>";
    for (int i = 0; i < count; ++i) row += R"(<c t=")" + type + R"("><v>)" + value + "</v></c>";
    return row + "</row>";
}

// With 16 cells to the row, one unit of the repeat count gives 16 x 65536 = 1048576 cells, already
// past the limit of 1000000.
std::string sixteenCells(const std::string& type, const std::string& value) { return rowOfCells(type, value, 16); }

// The sheet part is HEAD, then BODY 65536 x REPEAT times, then TAIL.
std::vector<std::string> bigSheet(const std::string& repeat, const std::string& head, const std::string& body,
                                  const std::string& tail)
{
    // Gives the arguments for rawZip with the workbook and its relationships in place, so a case
    // states just its sheet.
    return {"xl/workbook.xml", "-", "0", kWorkbook, "", "",
            "xl/_rels/workbook.xml.rels", "-", "0", kRels, "", "",
            "xl/worksheets/sheet1.xml", "-", repeat, head, body, tail};
}

// The last argument names each test after its fixture. A case with a refusal passes an empty map,
// which is not looked at when the file is refused. A new case goes into the list with a reason or
// with cells, and with limits of its own if the defaults do not suit it.
INSTANTIATE_TEST_SUITE_P(
    Excel, XlsxHostile,
    ::testing::Values(
        Fixture{"EmptyCachedValuesAreEmptyCellsButAnUncalculatedFormulaIsNot",
                [](auto& file, auto&) {
                    // F2 and J2 hold formulas without a result, one with an empty value and one
                    // with none, and are read as errors. G2 and H2 are empty values of a text and
                    // a boolean, so they are empty cells. I2 has a formula too, but its type says
                    // the result is a text, and an empty text is a result. None of these three
                    // appears in the expected map.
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
                    // Sixty sheets with different names lead to the same relationship, so one part
                    // would be read sixty times. Refusing the second use of a part keeps a small
                    // file from multiplying its cells.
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
        // Memory: what is held is bounded by a budget for the whole workbook.
        Fixture{"SixSheetsOf64MiBAreRefusedTogether",
                [](auto& file, auto& dir) {
                    // A repeat count of 3 gives 3 x 65536 x 16 = 3145728 cells in a sheet, about
                    // 65 MiB of XML, and the six together take some 390 MiB. More than one limit
                    // stands in the way, so the expected text is just the opening their messages
                    // share.
                    std::string sheets, rels;
                    std::vector<std::string> entries;
                    for (int i = 1; i <= 6; ++i) {
                        const std::string n = std::to_string(i);
                        sheets += R"(<sheet name="H)" + n + R"(" r:id="h)" + n + R"("/>)";
                        rels += R"(<Relationship Id="h)" + n + R"(" Type="a/worksheet" Target="worksheets/sheet)" + n + R"(.xml"/>)";
                        // The strings are the six fields of one entry, in the order the script
                        // reads them.
                        for (const std::string& e : {"xl/worksheets/sheet" + n + ".xml", std::string("-"), std::string("3"),
                                                     std::string("<worksheet><sheetData>"), sixteenCells("b", "1"),
                                                     std::string("</sheetData></worksheet>")})
                            entries.push_back(e);
                    }
                    // These two parts are added after the loop because they list the sheets it has
                    // gathered.
                    for (const std::string& e : {std::string("xl/workbook.xml"), std::string("-"), std::string("0"),
                                                 R"(<workbook xmlns:r="r"><sheets>)" + sheets + "</sheets></workbook>",
                                                 std::string(), std::string(), std::string("xl/_rels/workbook.xml.rels"),
                                                 std::string("-"), std::string("0"), "<Relationships>" + rels + "</Relationships>",
                                                 std::string(), std::string()})
                        entries.push_back(e);
                    rawZip(file, dir, entries);
                },
                "el libro es demasiado grande",
                {}},
        Fixture{"AlmostAMillionBooleansOpen",
                [](auto& file, auto& dir) {
                    // 65,536 rows of 15: 983,040 cells.
                    rawZip(file, dir, bigSheet("1", "<worksheet><sheetData>", rowOfCells("b", "1", 15), "</sheetData></worksheet>"));
                },
                nullptr,
                [] {
                    // Out of 65536 rows, just the 20 that the test compares are expected. "True"
                    // is the text a boolean shows.
                    std::map<std::pair<int, int>, std::string> cells;
                    for (int r = 1; r <= 20; ++r)
                        for (int c = 1; c <= 15; ++c) cells[{r, c}] = "True";
                    return cells;
                }()},
        Fixture{"TenMillionBooleansArePastTheCellLimit",
                [](auto& file, auto& dir) {
                    // 10 x 65536 rows of 16 cells make 10485760.
                    rawZip(file, dir, bigSheet("10", "<worksheet><sheetData>", sixteenCells("b", "1"), "</sheetData></worksheet>"));
                },
                "el libro es demasiado grande: tiene más de 1000000 celdas, más de lo que este programa puede cargar",
                {}},
        Fixture{"CellsOfAllSheetsCountTogether",
                [](auto& file, auto&) {
                    // Three sheets of 350,000 cells, each one far below the limit.
                    std::string rows;
                    // Two of these sheets hold 700000 cells, and the third takes the count to
                    // 1050000. A counter started afresh for each sheet would let the workbook in.
                    for (int r = 1; r <= 350000; ++r) rows += R"(<row><c t="b"><v>1</v></c></row>)";
                    std::string sheets, rels;
                    std::vector<std::pair<std::string, std::string>> parts;
                    for (int i = 1; i <= 3; ++i) {
                        const std::string n = std::to_string(i);
                        sheets += R"(<sheet name="H)" + n + R"(" r:id="h)" + n + R"("/>)";
                        rels += R"(<Relationship Id="h)" + n + R"(" Type="a/worksheet" Target="worksheets/sheet)" + n + R"(.xml"/>)";
                        // The rows are the same for the three sheets, but each gets a part of its
                        // own, because a part used twice is refused for that reason.
                        parts.emplace_back("xl/worksheets/sheet" + n + ".xml", sheetXml(rows));
                    }
                    parts.emplace_back("xl/workbook.xml", R"(<workbook xmlns:r="r"><sheets>)" + sheets + "</sheets></workbook>");
                    parts.emplace_back("xl/_rels/workbook.xml.rels", "<Relationships>" + rels + "</Relationships>");
                    test::writeZip(file, parts);
                },
                "el libro es demasiado grande: tiene más de 1000000 celdas",
                {}},
        Fixture{"MillionsOfTextCellsArePastTheBudget",
                [](auto& file, auto& dir) {
                    // Ten million cells point to one shared text of 400 letters. The message
                    // expected is the one about space and not the one about the number of cells,
                    // so the space has to be counted as the cells come in and run out before the
                    // millionth.
                    rawZip(file, dir, {"xl/workbook.xml", "-", "0", kWorkbook, "", "",
                                       "xl/_rels/workbook.xml.rels", "-", "0", kRels, "", "",
                                       "xl/sharedStrings.xml", "-", "0",
                                       "<sst><si><t>" + std::string(400, 'u') + "</t></si></sst>", "", "",
                                       "xl/worksheets/sheet1.xml", "-", "10", "<worksheet><sheetData>",
                                       sixteenCells("s", "0"), "</sheetData></worksheet>"});
                },
                kTooManyValues.c_str(),
                {}},
        Fixture{"MillionsOfEmptyElementsOutsideTheCellsArePastTheBudget",
                [](auto& file, auto& dir) {
                    // 450 x 65536 = 29491200 elements of 4 bytes are some 112 MiB. That is under
                    // the 256 MB allowed to the contents, so it is the count of pieces that must
                    // stop them. The case is given 20 seconds instead of 5.
                    rawZip(file, dir, bigSheet("450", "<worksheet><sheetData><row><c><v>1</v></c></row></sheetData><x>",
                                               "<a/>", "</x></worksheet>"));
                },
                kTooManyPieces.c_str(),
                {}, 20},
        // Markup that stores no cell is counted all the same.
        emptyMarkup("MillionsOfEmptyRowsArePastTheBudget", "xl/worksheets/sheet1.xml", "123",
                    "<worksheet><sheetData>", R"(<row r="1"/>)", "</sheetData></worksheet>"),
        emptyMarkup("MillionsOfEmptyCellsArePastTheBudget", "xl/worksheets/sheet1.xml", "123",
                    R"(<worksheet><sheetData><row r="1">)", R"(<c r="A1"/>)", "</row></sheetData></worksheet>"),
        emptyMarkup("MillionsOfEmptyValuesArePastTheBudget", "xl/worksheets/sheet1.xml", "62",
                    R"(<worksheet><sheetData><row r="1">)", R"(<c r="A1"><v></v></c>)", "</row></sheetData></worksheet>"),
        emptyMarkup("MillionsOfNewlinesArePastTheBudget", "xl/worksheets/sheet1.xml", "123",
                    "<worksheet><sheetData>", "\n", "</sheetData></worksheet>"),
        emptyMarkup("MillionsOfEmptyCellFormatsArePastTheBudget", "xl/styles.xml", "123",
                    "<styleSheet><cellXfs>", "<xf/>", "</cellXfs></styleSheet>"),
        Fixture{"MillionsOfEmptySharedStringsArePastTheBudget",
                [](auto& file, auto& dir) {
                    // 100 x 65536 = 6553600 empty strings. They hold no letters, yet the message
                    // expected is the one about space, so an entry of the shared table has a cost
                    // even when it is empty.
                    rawZip(file, dir, {"xl/workbook.xml", "-", "0", kWorkbook, "", "",
                                       "xl/_rels/workbook.xml.rels", "-", "0", kRels, "", "",
                                       "xl/worksheets/sheet1.xml", "-", "0", sheetXml(""), "", "",
                                       "xl/sharedStrings.xml", "-", "100", "<sst>", "<si/>", "</sst>"});
                },
                kTooManyValues.c_str(),
                {}},
        // The zip library reads every entry when it opens the file: their
        // number is read from the zip's end first.
        Fixture{"TenThousandEntriesOpen", [](auto& file, auto&) { withEntries(file, 10000); }, nullptr,
                {{{1, 1}, "1"}}},
        Fixture{"MoreThanTenThousandEntriesAreRefused", [](auto& file, auto&) { withEntries(file, 10001); },
                kTooManyEntries.c_str(), {}},
        Fixture{"TwoMillionEntriesAreRefusedBeforeTheZipIsRead",
                [](auto& file, auto&) { rawEntries(file, 2000000); }, kTooManyEntries.c_str(), {}},
        // Nor does the zip library get a directory other than the one
        // counted: one end record, agreeing with the directory it ends.
        Fixture{"AZipOfOneEndRecordOpens", [](auto& file, auto& dir) { zipEnds(file, dir, "plain", 9997); }, nullptr,
                {{{1, 1}, "1"}}},
        Fixture{"AZip64WorkbookOpensWithItsValues", [](auto& file, auto& dir) { zipEnds(file, dir, "zip64"); }, nullptr,
                {{{1, 1}, "1"}}},
        Fixture{"AZip64EndRecordBehindALongCommentIsCounted",
                [](auto& file, auto& dir) { zipEnds(file, dir, "hidden64", 9998); }, kDamaged.c_str(), {}},
        Fixture{"AZip64EndRecordBehindACommentOf65516BytesIsCounted",
                [](auto& file, auto& dir) { zipEnds(file, dir, "hidden64-65516", 9998); }, kDamaged.c_str(), {}},
        Fixture{"ACountThatWrapsIsRefused", [](auto& file, auto& dir) { zipEnds(file, dir, "wrapped", 65536); },
                kDamaged.c_str(), {}},
        // The directory is not read past the count: 400,000 entries would
        // take the zip library over 100 MiB.
        Fixture{"ACountBelowTheDirectorysEntriesIsRefused",
                [](auto& file, auto& dir) { zipEnds(file, dir, "below", 400000); }, kDamaged.c_str(), {}, 5, 64},
        Fixture{"SeveralEndRecordsAreRefused", [](auto& file, auto& dir) { zipEnds(file, dir, "ends"); },
                kDamaged.c_str(), {}},
        Fixture{"ManyExtraFieldsAreRefused", [](auto& file, auto& dir) { zipEnds(file, dir, "extras"); },
                kDamaged.c_str(), {}},
        // The end record is the last one, where the directory ends; a
        // signature inside a part's data is no record, and the zip library
        // does not see it.
        Fixture{"AStoredEmbeddedDocumentOpens", [](auto& file, auto& dir) { withParts(file, dir, "embedded"); },
                nullptr, {{{1, 1}, "1"}}},
        Fixture{"AStoredPictureHoldingTheSignatureOpens",
                [](auto& file, auto& dir) { withParts(file, dir, "picture"); }, nullptr, {{{1, 1}, "1"}}},
        Fixture{"BytesAfterTheEndRecordAreLeftAside", [](auto& file, auto& dir) { withParts(file, dir, "trailing"); },
                nullptr, {{{1, 1}, "1"}}},
        Fixture{"EndRecordsInsideAPartAreNotTried", [](auto& file, auto& dir) { withParts(file, dir, "lure"); },
                nullptr, {{{1, 1}, "1"}}},
        Fixture{"ASignatureInTheDirectoryIsRefused", [](auto& file, auto& dir) { withParts(file, dir, "comment"); },
                kDamaged.c_str(), {}},
        Fixture{"AnEndRecordAfterTheEndRecordIsRefused",
                [](auto& file, auto& dir) { withParts(file, dir, "trailing-end"); }, kDamaged.c_str(), {}},
        // What the zip library cannot read is said in the reader's words.
        Fixture{"AnUnknownCompressionMethodIsNamed", [](auto& file, auto& dir) { withParts(file, dir, "method"); },
                "no se puede leer la parte xl/workbook.xml: usa un método de compresión que este programa no sabe leer",
                {}},
        Fixture{"AnEncryptedPartIsNamed", [](auto& file, auto& dir) { withParts(file, dir, "encrypted"); },
                "no se puede leer la parte xl/workbook.xml: sus datos están cifrados con contraseña", {}},
        Fixture{"MoreThanAThousandSheetsAreRefused",
                [](auto& file, auto&) {
                    // 1001 sheets, one past the limit. They have no id and the zip holds no sheet
                    // part, so the count has to be checked before the parts are looked for, or
                    // another message would come out.
                    std::string sheets;
                    for (int i = 1; i <= 1001; ++i) sheets += R"(<sheet name="H)" + std::to_string(i) + R"("/>)";
                    test::writeZip(file, {{"xl/workbook.xml", "<workbook><sheets>" + sheets + "</sheets></workbook>"}});
                },
                "el libro es demasiado grande: tiene más de 1000 hojas",
                {}},
        Fixture{"TwoMillionSheetsAreRefused",
                [](auto& file, auto& dir) {
                    // 30 x 65536 = 1966080 sheets of 17 bytes take about 32 MiB. The size of the
                    // workbook part is met before the number of sheets, which is why the message
                    // differs from that of the case above.
                    rawZip(file, dir, {"xl/workbook.xml", "-", "30", "<workbook><sheets>", R"(<sheet name="H"/>)",
                                       "</sheets></workbook>"});
                },
                "el libro es demasiado grande: la parte xl/workbook.xml pasa de 8 MB",
                {}},
        Fixture{"AnEndlessTagIsRefused",
                [](auto& file, auto& dir) {
                    // 4 x 100 x 65536 = 26214400 bytes, 25 MiB, lie between the quotes of a single
                    // attribute, 25 times the limit for a piece of markup.
                    rawZip(file, dir, bigSheet("100", "<worksheet><x a=\"", "aaaa", "\"/></worksheet>"));
                },
                "tiene una marca XML de más de 1 MB",
                {}},
        // A piece of markup a spreadsheet could hold is far shorter than 1 MiB,
        // and it has few that pass 4 KiB.
        longMarkup("ALongElementNameIsRefused", {{'n', (1 << 20) + 1}}, kTooLongMarkup),
        longMarkup("BlanksFillingATagAreRefused", {{'b', (1 << 20) + 1}}, kTooLongMarkup),
        longMarkup("ALongAttributeValueIsRefused", {{'v', (1 << 20) + 1}}, kTooLongMarkup),
        longMarkup("ALongCommentIsRefused", {{'c', (1 << 20) + 1}}, kTooLongMarkup),
        longMarkup("LongTagsAreReadWithinTheirLimits", {{'n', 1 << 20}, {'b', 1 << 20}, {'v', 1 << 20}, {'c', 1 << 20},
                                                        {'n', 4096}, {'v', 4096}},
                   ""),
        longMarkup("LongTagsAddUpToALimit", {{'n', 900000}, {'b', 900000}, {'v', 900000}, {'c', 900000},
                                             {'n', 900000}, {'b', 900000}, {'v', 900000}, {'c', 900000},
                                             {'n', 900000}, {'b', 900000}},
                   kTooMuchLongMarkup),
        // A closing tag counts as an opening one does.
        longMarkup("BlanksFillingAClosingTagAreRefused", {{'e', (1 << 20) + 1}}, kTooLongMarkup),
        longMarkup("LongClosingTagsAreReadWithinTheirLimits", {{'e', 1 << 20}, {'e', 1 << 20}, {'n', 1 << 20},
                                                               {'e', 4096}},
                   ""),
        longMarkup("LongClosingTagsAddUpToALimit", {{'e', 900000}, {'e', 900000}, {'e', 900000}, {'e', 900000},
                                                    {'e', 900000}, {'e', 900000}, {'e', 900000}, {'e', 900000},
                                                    {'e', 900000}, {'e', 900000}},
                   kTooMuchLongMarkup),
        longMarkup("LongClosingAndOpeningTagsAddUpTogether", {{'e', 900000}, {'n', 900000}, {'e', 900000},
                                                              {'b', 900000}, {'e', 900000}, {'v', 900000},
                                                              {'e', 900000}, {'c', 900000}, {'e', 900000},
                                                              {'n', 900000}},
                   kTooMuchLongMarkup),
        Fixture{"ALongTextInTheWorkbookPartIsNoLongTag",
                [](auto& file, auto&) {
                    // 3 << 20 is 3 MiB of text between two tags. It is past the 1 MB allowed to a
                    // piece of markup and below the 8 MB allowed to the workbook part, so the file
                    // opens: text does not count as part of a tag.
                    packageOf(file,
                              R"(<workbook xmlns:r="r"><definedNames><definedName name="x">)" + std::string(3 << 20, 'A')
                                  + R"(</definedName></definedNames><sheets><sheet name="Hoja1" r:id="h1"/></sheets></workbook>)",
                              kRels);
                },
                nullptr,
                {{{1, 1}, "1"}}},
        Fixture{"ALongTagInTheWorkbookPartIsRefused",
                [](auto& file, auto&) { packageOf(file, workbookNaming(std::string(1 << 20, 'H')), kRels); },
                "xl/workbook.xml tiene una marca XML de más de 1 MB",
                {}},
        Fixture{"AnEndlessValueIsRefused",
                [](auto& file, auto& dir) {
                    // The same 25 MiB, now as the text of a cell and not as an attribute. Texts
                    // and values have a limit of their own, with its own message.
                    rawZip(file, dir, {"xl/workbook.xml", "-", "0", kWorkbook, "", "",
                                       "xl/_rels/workbook.xml.rels", "-", "0", kRels, "", "",
                                       "xl/worksheets/sheet1.xml", "-", "100",
                                       R"(<worksheet><sheetData><row><c r="A1" t="inlineStr"><is><t>)", "abcd",
                                       "</t></is></c></row></sheetData></worksheet>"});
                },
                "xl/worksheets/sheet1.xml tiene un texto o un valor de más de 1 MB",
                {}},
        Fixture{"DeepNestingIsRefused",
                [](auto& file, auto& dir) { rawZip(file, dir, bigSheet("10", "<worksheet>", "<a>", "</worksheet>")); },
                "xl/worksheets/sheet1.xml anida más de 256 elementos",
                {}},
        Fixture{"EntitiesAreRefused",
                [](auto& file, auto&) {
                    // The entity b is made of many copies of a, so the text would grow as it is
                    // expanded. The message expected names the DOCTYPE, which comes before the
                    // first cell, so the refusal does not depend on what the entities hold.
                    test::writeZip(file, {{"xl/workbook.xml", kWorkbook},
                                          {"xl/_rels/workbook.xml.rels", kRels},
                                          {"xl/worksheets/sheet1.xml",
                                           R"(<!DOCTYPE worksheet [<!ENTITY a "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa">)"
                                           R"(<!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">]>)"
                                           R"(<worksheet><sheetData><row><c t="inlineStr"><is><t>&b;</t></is></c></row>)"
                                           R"(</sheetData></worksheet>)"}});
                },
                "xl/worksheets/sheet1.xml tiene una declaración DOCTYPE, que un libro no usa",
                {}},
        Fixture{"DefaultAttributesAreRefused",
                [](auto& file, auto&) {
                    // The declaration gives c a default attribute t="e". Applied, it would turn
                    // A1, written as the number 1, into an error cell with nothing in the cell
                    // itself to show it.
                    sheetZip(file, R"(<!DOCTYPE worksheet [<!ATTLIST c t CDATA "e">]>)"
                                       + sheetXml(R"(<row r="1"><c r="A1"><v>1</v></c></row>)"));
                },
                "xl/worksheets/sheet1.xml tiene una declaración DOCTYPE, que un libro no usa",
                {}},
        Fixture{"ADoctypeOfNoDeclarationIsRefused",
                [](auto& file, auto&) {
                    // This DOCTYPE declares nothing and would change no value. It is refused like
                    // the others, so what counts is that the declaration is there and not what it
                    // holds.
                    sheetZip(file, "<!DOCTYPE worksheet>" + sheetXml(R"(<row r="1"><c r="A1"><v>1</v></c></row>)"));
                },
                "xl/worksheets/sheet1.xml tiene una declaración DOCTYPE, que un libro no usa",
                {}},
        Fixture{"ADoctypeInASmallPartIsRefused",
                [](auto& file, auto&) {
                    // The same rule applied to the workbook part. The DOCTYPE goes in front of
                    // kWorkbook because XML wants it ahead of the root element.
                    zipOf(file, R"(<row r="1"><c r="A1"><v>1</v></c></row>)",
                          R"(<!DOCTYPE workbook [<!ATTLIST sheet name CDATA "Otra">]>)" + kWorkbook);
                },
                "xl/workbook.xml tiene una declaración DOCTYPE, que un libro no usa",
                {}},
        // The parser keeps every distinct name it meets until the part ends.
        Fixture{"AMillionElementNamesAreRefused",
                [](auto& file, auto&) { millionNames(file, "e", "/>"); },
                "el libro es demasiado grande: leer el XML de xl/worksheets/sheet1.xml ocupa más de 32 MB",
                {}},
        Fixture{"AMillionAttributeNamesAreRefused",
                [](auto& file, auto&) { millionNames(file, "x a", "=\"\"/>"); },
                "el libro es demasiado grande: leer el XML de xl/worksheets/sheet1.xml ocupa más de 32 MB",
                {}},
        // Values as other programs write them.
        Fixture{"NumbersAreReadAsXmlSchemaReadsThem",
                [](auto& file, auto&) {
                    // Blanks, tabs and newlines around a number are dropped, and a leading plus, a
                    // missing whole part and a missing decimal part are accepted: .5e1 is 5 and
                    // "7." is 7. 1e-400 is too small for a double and becomes 0, and its negative
                    // also shows as "0", without a sign. A number too large is another matter: the
                    // next case refuses 1e400.
                    zipOf(file, "<row r=\"1\"><c r=\"A1\"><v> 1.5\n</v></c><c r=\"B1\"><v>+2</v></c>"
                                R"(<c r="C1"><v>1e-400</v></c><c r="D1"><v>-1E-400</v></c><c r="E1"><v>.5e1</v></c>)"
                                R"(<c r="F1"><v>7.</v></c><c r="G1" s="3"><v>	-3	</v></c></row>)");
                },
                nullptr,
                {{{1, 1}, "1.5"}, {{1, 2}, "2"}, {{1, 3}, "0"}, {{1, 4}, "0"}, {{1, 5}, "5"}, {{1, 6}, "7"}, {{1, 7}, "-3"}}},
        Fixture{"NumbersXmlSchemaDoesNotReadAreRefused",
                [](auto& file, auto&) { zipOf(file, R"(<row r="1"><c r="A1"><v>1e400</v></c></row>)"); },
                "la celda A1 de xl/worksheets/sheet1.xml tiene un número no válido",
                {}},
        Fixture{"ARefusedCellWithoutReferenceIsNamedByItsRowAndColumn",
                [](auto& file, auto&) { zipOf(file, R"(<row r="3"><c><v>1</v></c><c><v>uno</v></c></row>)"); },
                "la celda B3 de xl/worksheets/sheet1.xml tiene un número no válido",
                {}},
        Fixture{"BooleansAreReadByTheirWord",
                [](auto& file, auto&) {
                    // A boolean may be a word or a digit, and the blanks around it are dropped. It
                    // shows as "True" or "False" however it was written.
                    zipOf(file, R"(<row r="1"><c r="A1" t="b"><v>false</v></c><c r="B1" t="b"><v>true</v></c>)"
                                R"(<c r="C1" t="b"><v>0</v></c><c r="D1" t="b"><v> 1 </v></c></row>)");
                },
                nullptr,
                {{{1, 1}, "False"}, {{1, 2}, "True"}, {{1, 3}, "False"}, {{1, 4}, "True"}}},
        Fixture{"ABooleanOfNoWordIsRefused",
                [](auto& file, auto&) { zipOf(file, R"(<row r="2"><c r="A2" t="b"><v>yes</v></c></row>)"); },
                "la celda A2 de xl/worksheets/sheet1.xml tiene un valor lógico no válido",
                {}},
        Fixture{"DatesNoCalendarShowsAreReadAsTheirNumbers",
                [](auto& file, auto&) {
                    // 2958465 is 31/12/9999, the last day with a year of four digits, and is still
                    // a date. 1e7 lies beyond it and -700000 before the year 1, so both fall back
                    // to plain numbers despite their date formats.
                    zipOf(file, R"(<row r="1"><c r="A1" s="1"><v>46371</v></c><c r="B1" s="1"><v>1e7</v></c>)"
                                R"(<c r="C1" s="2"><v>-700000</v></c><c r="D1" s="2"><v>2958465</v></c></row>)");
                },
                nullptr,
                {{{1, 1}, "15/12/2026"}, {{1, 2}, "10000000"}, {{1, 3}, "-700000"}, {{1, 4}, "31/12/9999"}}},
        Fixture{"ABuiltInDateFormatTheWorkbookRedefinesShowsWhatItDefines",
                [](auto& file, auto&) {
                    // The workbook's own definition wins over the built-in one. Ids 14 and 21 mean
                    // a date and a time unless redefined; here they mean "0.00" and "0%", so A1
                    // and B1 are numbers. Id 22 is left alone and still shows a date with its
                    // time. The text of a number is its bare value: 0.25 and not 25%.
                    zipOf(file,
                          R"(<row r="1"><c r="A1" s="1"><v>0.5</v></c><c r="B1" s="2"><v>0.25</v></c>)"
                          R"(<c r="C1" s="3"><v>46371.5</v></c></row>)",
                          kWorkbook,
                          R"(<styleSheet><numFmts><numFmt numFmtId="14" formatCode="0.00"/><numFmt numFmtId="21" )"
                          R"(formatCode="0%"/></numFmts><cellXfs><xf numFmtId="0"/><xf numFmtId="14"/>)"
                          R"(<xf numFmtId="21"/><xf numFmtId="22"/></cellXfs></styleSheet>)");
                },
                nullptr,
                {{{1, 1}, "0.5"}, {{1, 2}, "0.25"}, {{1, 3}, "15/12/2026 12:00:00"}}},
        Fixture{"The1904DateSystemIsHonoured",
                [](auto& file, auto&) {
                    // The 1904 system starts 1462 days after the other one: 44909 + 1462 = 46371,
                    // which is 15/12/2026. C1 has no date format, so it stays 5 and is not
                    // shifted.
                    zipOf(file, R"(<row r="1"><c r="A1" s="1"><v>44909</v></c><c r="B1" s="2"><v>0</v></c><c r="C1"><v>5</v></c></row>)",
                          R"(<workbook xmlns:r="r"><workbookPr date1904="1"/><sheets><sheet name="Hoja1" r:id="h1"/></sheets></workbook>)");
                },
                nullptr,
                {{{1, 1}, "15/12/2026"}, {{1, 2}, "01/01/1904"}, {{1, 3}, "5"}}},
        Fixture{"CellsOutOfOrderKeepTheFirstValueOfEachCell",
                [](auto& file, auto&) {
                    // The reference says where a cell goes, not its place in the file: C5 is
                    // written inside row 1 and lands in row 5. Row 3 comes twice, and the 99 and
                    // the "no" of its second time are left out because A3 and B3 already have a
                    // value.
                    zipOf(file, R"(<row r="3"><c r="B3"><v>3</v></c><c r="A3"><v>1</v></c></row>)"
                                R"(<row r="1"><c r="A1"><v>10</v></c><c r="C5"><v>5</v></c></row>)"
                                R"(<row r="3"><c r="A3"><v>99</v></c><c r="B3" t="inlineStr"><is><t>no</t></is></c></row>)");
                },
                nullptr,
                {{{1, 1}, "10"}, {{3, 1}, "1"}, {{3, 2}, "3"}, {{5, 3}, "5"}}},
        // Every part is read by the same rules.
        Fixture{"AnUndefinedEntityInTheWorkbookPartIsRefused",
                [](auto& file, auto&) { packageOf(file, workbookNaming("H&foo;"), kRels); },
                "el XML de xl/workbook.xml está mal formado (undefined entity, línea 1)",
                {}},
        Fixture{"ANulCharacterInTheWorkbookPartIsRefused",
                [](auto& file, auto&) { packageOf(file, workbookNaming("Ho&#0;ja"), kRels); },
                "el XML de xl/workbook.xml está mal formado (reference to invalid character number, línea 1)",
                {}},
        Fixture{"AHalfSurrogateInTheWorkbookPartIsRefused",
                [](auto& file, auto&) { packageOf(file, workbookNaming("Ho&#xD800;ja"), kRels); },
                "el XML de xl/workbook.xml está mal formado (reference to invalid character number, línea 1)",
                {}},
        Fixture{"AnUndefinedEntityInTheRelationshipsIsRefused",
                [](auto& file, auto&) {
                    // The entity stands at the end of the target, so a reader that simply dropped
                    // it would be left with a valid path and would open the workbook.
                    packageOf(file, kWorkbook,
                              R"(<Relationships><Relationship Id="h1" Type="a/worksheet" Target="worksheets/sheet1.xml&foo;"/></Relationships>)");
                },
                "el XML de xl/_rels/workbook.xml.rels está mal formado (undefined entity, línea 1)",
                {}},
        Fixture{"CharacterReferencesInTheWorkbookPartAreRead",
                [](auto& file, auto&) { packageOf(file, workbookNaming("A&#241;o &amp; &#x1D11E;"), kRels); },
                nullptr,
                {{{1, 1}, "1"}}},
        // Part names are compared ignoring case: two that differ only in
        // case leave which part is meant a guess.
        Fixture{"PartsWhoseNamesDifferInCaseAreRefused",
                [](auto& file, auto&) {
                    // The two sheets hold 2 and 1, so either would pass for the right one. The
                    // expected text stops after the folder and leaves open which of the two names
                    // is given first.
                    test::writeZip(file, {{"xl/workbook.xml", kWorkbook},
                                          {"xl/_rels/workbook.xml.rels", kRels},
                                          {"xl/worksheets/Sheet1.xml", sheetXml(R"(<row r="1"><c r="A1"><v>2</v></c></row>)")},
                                          {"xl/worksheets/sheet1.xml", sheetXml(R"(<row r="1"><c r="A1"><v>1</v></c></row>)")}});
                },
                "tiene dos partes del mismo nombre (xl/worksheets/",
                {}},
        Fixture{"APartNamedTwiceIsRefused",
                [](auto& file, auto& dir) {
                    // The first of the two entries is an empty sheet and the second has 1 in A1,
                    // so what the workbook holds would depend on which one a reader takes.
                    rawZip(file, dir, {"xl/workbook.xml", "-", "0", kWorkbook, "", "",
                                       "xl/_rels/workbook.xml.rels", "-", "0", kRels, "", "",
                                       "xl/worksheets/sheet1.xml", "-", "0", sheetXml(""), "", "",
                                       "xl/worksheets/sheet1.xml", "-", "0", sheetXml(R"(<row r="1"><c r="A1"><v>1</v></c></row>)"), "", ""});
                },
                "tiene dos partes del mismo nombre (xl/worksheets/sheet1.xml y xl/worksheets/sheet1.xml)",
                {}},
        // References as Excel writes them: capitals, and a row without leading zeros.
        Fixture{"ALowerCaseReferenceIsRefused",
                [](auto& file, auto&) { zipOf(file, R"(<row r="1"><c r="b1"><v>1</v></c></row>)"); },
                "la referencia de celda 'b1' de xl/worksheets/sheet1.xml no es válida",
                {}},
        Fixture{"AReferenceWithALeadingZeroIsRefused",
                [](auto& file, auto&) { zipOf(file, R"(<row r="1"><c r="B01"><v>1</v></c></row>)"); },
                "la referencia de celda 'B01' de xl/worksheets/sheet1.xml no es válida",
                {}},
        Fixture{"EscapesOfNoCharacterStayAsWritten",
                [](auto& file, auto&) {
                    // D800 is half of a surrogate pair and 0000 is the NUL character. Neither is a
                    // character XML can hold, so both escapes stay as they are written. 00F1 is ñ
                    // and is read as such, which shows that the escapes of the same text are still
                    // looked at one by one.
                    zipOf(file, R"(<row r="1"><c r="A1" t="inlineStr"><is><t>a_xD800_b_x0000_c_x00F1_</t></is></c></row>)");
                },
                nullptr,
                {{{1, 1}, "a_xD800_b_x0000_cñ"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// An ISO date cell (t="d") is a date of the calendar written with digits
// only, or its cell is refused by name.
TEST(ExcelXlsxReader, IsoDatesAreDigitsOfARealDayAndTime)
{
    // A date of 0 marks a refusal, so a case that must be read needs another value. Midnight
    // alone, whose value is 0, cannot be listed here.
    struct Case {
        const char* value;
        double date;  // 0: refused
    };
    // Fractions of a second are rounded to the millisecond: .0004 gives 37815.0 seconds and .0005
    // gives 37815.001. The rounding does not pass into the next second, so 59.9999999999 stays at
    // 59.999 and the 15th does not turn into the 16th. Among the refused values are signs, missing
    // digits, hours and minutes out of range, words such as nan, and a 30th of February.
    const std::vector<Case> cases = {
        {"2026-12-15", 46371},
        {"2026-12-15T10:30", 46371.4375},
        {"2026-12-15T23:59:59.5Z", 46371 + 86399.5 / 86400},
        // Kept to the millisecond, within its second.
        {"2026-12-15T23:59:59.9999999999", 46371 + 86399.999 / 86400},
        {"2026-12-15T10:30:15.0004", 46371 + 37815.0 / 86400},
        {"2026-12-15T10:30:15.0005", 46371 + 37815.001 / 86400},
        // A time of day alone is day 0 (openpyxl writes time values so).
        {"10:30:15", 37815.0 / 86400},
        {"10:30", 0.4375},
        {"23:59:59.9999999999Z", 86399.999 / 86400},
        {"10:30:15.", 0},
        {"24:00", 0},
        {"1:30", 0},
        {"10:3", 0},
        {"T10:30", 0},
        {"2026-12-15T10:30:nan", 0},
        {"2026-12-15T10:30:inf", 0},
        {"NAN", 0},
        {"2026-12-15T-1:-1", 0},
        {"2026-12-15T10:-1", 0},
        {"2026-12-15T10:30:-1", 0},
        {"2026-12-15T+1:30", 0},
        {"2026-12-15T24:00", 0},
        {"2026-12-15T10:60", 0},
        {"2026-12-15T10:30:60", 0},
        {"2026-12-15T10:30:1e1", 0},
        {"2026-12-15T10:30:05.", 0},
        {"2026-12-15T10:30:05.-1", 0},
        {"2026-02-30", 0},
        {"+026-12-15", 0},
        {"2026-1-15", 0},
    };
    for (const Case& c : cases) {
        // The cases share one test, so this adds the value in question to the message of any
        // failure inside the loop.
        SCOPED_TRACE(c.value);
        TempDir dir;
        // With the cell at B3, a message that fell back to the first cell of the sheet would not
        // match.
        zipOf(dir / "fecha.xlsx", std::string(R"(<row r="3"><c r="B3" t="d"><v>)") + c.value + "</v></c></row>");
        Application app;
        try {
            const Variant cell = app.open(dir / "fecha.xlsx").sheet(1).cell(3, 2);
            // Reaching this line means that the value was read. If the case is a refusal this
            // fails, and it prints the number the text was taken for.
            EXPECT_NE(c.date, 0) << "read as " << cell.number;
            EXPECT_EQ(cell.kind, Variant::Kind::Date);
            EXPECT_DOUBLE_EQ(cell.number, c.date);
        } catch (const ExcelError& e) {
            EXPECT_EQ(c.date, 0) << e.what();
            // The whole message is compared: file, cell, part and reason. A refusal for some other
            // cause does not pass.
            EXPECT_EQ(e.what(), "No se pudo abrir el libro " + (dir / "fecha.xlsx").string()
                                    + ": la celda B3 de xl/worksheets/sheet1.xml tiene una fecha no válida");
        }
    }
}

// A text as long as Excel takes, counted as Excel counts it, is saved
// whatever it holds, though its escaped form is longer; an error value
// without a text leaves its cell empty. Read back by us and by openpyxl.
TEST(ExcelXlsxWriter, TheLongestTextsAreSavedWhateverTheyHold)
{
    // The limit is 32767 characters, counted in UTF-16 units and before escaping. The four texts
    // reach it exactly, by different means.
    TempDir dir;
    std::string escapes;  // 4,681 escape patterns: 60,853 characters once escaped
    while (escapes.size() < 32767 - 7) escapes += "_x0041_";
    // 7 characters in front, 32752 letters, 1 newline and the 7 of "_x0041_" added below make
    // 32767. The front holds what XML escapes (<, & and >), a carriage return and a 0x01, which
    // need Excel's escapes, and a tab, which can stand as it is.
    const std::string controls = "<&>\r\t\x01 " + std::string(32767 - 7 - 1 - 7, 'c') + "\n";
    std::string clef;
    // This character lies outside the 16-bit range, so it counts as two units and takes 4 bytes.
    // 16383 of them are 32766 units, and the "a" added below makes 32767. Counted in bytes the
    // text would have 65533 and be past the limit.
    for (int i = 0; i < 16383; ++i) clef += "\xF0\x9D\x84\x9E";
    const std::string fffd = "\xEF\xBF\xBD";
    // The last text ends in a stray byte 0x80 that forms no character. It counts as one and is
    // replaced by one U+FFFD, so this text also has 32767.
    const std::vector<std::string> texts = {escapes + "_x0041_", controls + "_x0041_", clef + "a",
                                            std::string(32766, 's') + "\x80"};
    Application app;
    Workbook& book = app.addWorkbook();
    Worksheet& sheet = book.sheet(1);
    for (size_t i = 0; i < texts.size(); ++i) sheet.setValue(int(i) + 1, 1, Variant::fromText(texts[i]));
    sheet.setValue(1, 2, Variant::fromError(""));
    sheet.setValue(2, 2, Variant::fromError("#N/A"));
    sheet.setNumber(3, 2, 0.30000000000000004);
    const auto file = dir / "largos.xlsx";
    // If the save throws there is no file to read back, so the test stops here.
    ASSERT_NO_THROW(book.saveAs(file));

    // The same as what was written, except for the stray byte, now U+FFFD.
    const std::vector<std::string> read = {texts[0], texts[1], texts[2], std::string(32766, 's') + fffd};
    const Worksheet& back = app.open(file).sheet(1);
    // EXPECT_TRUE on the comparison keeps a failure from printing two texts of 32767 characters
    // each; the index tells which one it was.
    for (size_t i = 0; i < read.size(); ++i) EXPECT_TRUE(back.cell(int(i) + 1, 1).text == read[i]) << i;
    EXPECT_TRUE(back.cell(1, 2).isEmpty());
    EXPECT_EQ(back.cell(2, 2).text, "#N/A");
    EXPECT_EQ(back.cell(3, 2).number, 0.30000000000000004);

    // openpyxl leaves Excel's escapes of an inline text as they are written.
    test::writeFile(dir / "dump.py", R"PY(
import json, sys
from openpyxl import load_workbook
ws = load_workbook(sys.argv[1]).active
print(json.dumps([ws.cell(r, 1).value for r in range(1, 5)] + [ws.cell(r, 2).value for r in range(1, 4)]))
)PY");
    int status = 0;
    const std::string output = test::runPython(dir / "dump.py", {file.string()}, status);
    ASSERT_EQ(status, 0) << output;
    // The list holds the four texts of column 1 and then the three values of column 2, so items 4
    // to 6 are the error without a text, "#N/A" and the number.
    const auto values = nlohmann::json::parse(output);
    std::string escapedTwice;
    // `escapes` holds 32760 / 7 = 4680 patterns and the text written had one more, hence the + 1.
    // Each pattern comes back with 13 characters instead of 7.
    for (size_t i = 0; i < escapes.size() / 7 + 1; ++i) escapedTwice += "_x005F_x0041_";
    EXPECT_TRUE(values[0] == escapedTwice);
    // The carriage return and the 0x01 show as escapes, and the tab and the newline as themselves.
    // The <, & and > are plain again because the XML parser has undone their entities.
    EXPECT_TRUE(values[1] == "<&>_x000D_\t_x0001_ " + std::string(32767 - 7 - 1 - 7, 'c') + "\n_x005F_x0041_");
    EXPECT_TRUE(values[2] == texts[2]);
    EXPECT_TRUE(values[3] == read[3]);
    EXPECT_TRUE(values[4].is_null());
    EXPECT_EQ(values[5], "#N/A");
    EXPECT_EQ(values[6], 0.30000000000000004);
}

// Texts and numbers that the writer must escape or spell out in full, read
// back by us and by openpyxl.
TEST(ExcelXlsxWriter, TextsAndNumbersReadBackExactly)
{
    TempDir dir;
    // The first four look like escapes but are meant literally: read without care, "_x0041_" would
    // turn into A. "_x005F_" is the escape for the underscore itself, "_xd800_" names half of a
    // surrogate pair, and "_x12_" has too few digits to be an escape. The other three bring a
    // newline, a carriage return and a tab.
    const std::vector<std::string> texts = {"código _x0041_ fin", "_x005F_", "a_xd800_b", "sin escape _x12_",
                                            "línea\nsegunda", "retorno\r", "tab\tfin"};
    // Values that lose something if they are written with too few digits or without an exponent.
    // 1.7976931348623157e308 is the largest double, so rounding it up would overflow.
    // 123456789012345678.0 is already rounded to the nearest double in this list, and that double
    // is what must come back.
    const std::vector<double> numbers = {0.30000000000000004, 123456789012345678.0, 0.1, 1.0 / 3,
                                         -2.5e-300, 1.7976931348623157e308, 46371.43753472222};
    Application app;
    Workbook& book = app.addWorkbook();
    Worksheet& sheet = book.sheet(1);
    for (size_t i = 0; i < texts.size(); ++i) sheet.setValue(int(i) + 1, 1, Variant::fromText(texts[i]));
    // The numbers at odd positions get a format with two decimals. It must change how they show
    // and not what is stored: 1.0 / 3 has to come back whole and not as 0.33.
    for (size_t i = 0; i < numbers.size(); ++i) sheet.setNumber(int(i) + 1, 2, numbers[i], i % 2 ? "#,##0.00" : "");
    book.saveAs(dir / "exacto.xlsx");

    const Worksheet& read = app.open(dir / "exacto.xlsx").sheet(1);
    for (size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(read.cell(int(i) + 1, 1).text, texts[i]);
    // Exact equality: a difference in the last bit fails.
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
    // The texts at 1, 5 and 6 are not compared with what openpyxl gives; our own reader has
    // checked them above.
    const auto rows = nlohmann::json::parse(output);
    // openpyxl spells out the "_x005F_" escape only in front of another one.
    EXPECT_EQ(rows[0][0], "código _x0041_ fin");
    EXPECT_EQ(rows[2][0], "a_xd800_b");
    EXPECT_EQ(rows[3][0], "sin escape _x12_");
    EXPECT_EQ(rows[4][0], "línea\nsegunda");
    // Python's repr gives the shortest digits that lead back to the same double, so equal texts
    // mean equal values. That is why 123456789012345678.0 shows as 1.2345678901234568e+17.
    const std::vector<std::string> pythonRepr = {"0.30000000000000004", "1.2345678901234568e+17", "0.1",
                                                 "0.3333333333333333", "-2.5e-300", "1.7976931348623157e+308",
                                                 "46371.43753472222"};
    for (size_t i = 0; i < numbers.size(); ++i) EXPECT_EQ(rows[i][1], pythonRepr[i]) << i;
}

// Texts XML cannot hold (an uploaded file can bring any byte) are written
// so that every program opens the workbook: what XML has no place for
// becomes U+FFFD, control characters Excel's escapes (which openpyxl leaves
// as they are written); nothing is cut.
TEST(ExcelXlsxWriter, TextsXmlCannotHoldAreWrittenSoThatOtherProgramsOpenThem)
{
    TempDir dir;
    const std::string fffd = "\xEF\xBF\xBD";
    // Three forms of one text: as given to the writer, as our reader returns it and as openpyxl
    // does. The last two differ where a control character was escaped, since our reader undoes the
    // escape.
    struct Text {
        std::string written, read, readByOpenpyxl;
    };
    // U+FFFE and U+FFFF are well-formed but not allowed in XML, and give one U+FFFD each. The
    // three bytes of a half surrogate and the two of the overlong C0 AF are not valid UTF-8, and
    // there each byte gives its own. After the lone C3 the bracket survives, as it is no part of
    // the broken character. The first text passes its length, 14 bytes, because a bare literal
    // would end at the NUL.
    const std::vector<Text> texts = {
        {std::string("antes\0después", 14), "antes" + fffd + "después", "antes" + fffd + "después"},
        {"no car\xEF\xBF\xBE\xEF\xBF\xBF", "no car" + fffd + fffd, "no car" + fffd + fffd},
        {"byte \xC3( suelto \xFF", "byte " + fffd + "( suelto " + fffd, "byte " + fffd + "( suelto " + fffd},
        {"mitad \xED\xA0\x80 de par", "mitad " + fffd + fffd + fffd + " de par", "mitad " + fffd + fffd + fffd + " de par"},
        {"largo \xC0\xAF", "largo " + fffd + fffd, "largo " + fffd + fffd},
        {"control \x01\x08\x0B\x1F fin", "control \x01\x08\x0B\x1F fin", "control _x0001__x0008__x000B__x001F_ fin"},
        {"tab\tlínea\nretorno\r", "tab\tlínea\nretorno\r", "tab\tlínea\nretorno_x000D_"},
        {"ñandú € 𝄞", "ñandú € 𝄞", "ñandú € 𝄞"},
    };
    Application app;
    Workbook& book = app.addWorkbook();
    for (size_t i = 0; i < texts.size(); ++i) book.sheet(1).setValue(int(i) + 1, 1, Variant::fromText(texts[i].written));
    // 31/12/1899, the day before Excel's first one, and with a time.
    book.sheet(1).setValue(1, 2, Variant::fromDate(1, "dd/mm/yyyy"));
    // 18 / 24 is .75, so the time is 18:00 of the same day.
    book.sheet(1).setValue(2, 2, Variant::fromDate(1.75, "dd/mm/yyyy hh:mm"));
    // Day 2 is 01/01/1900, where Excel's own calendar starts, so the three dates stand on both
    // sides of that border.
    book.sheet(1).setValue(3, 2, Variant::fromDate(2, "dd/mm/yyyy"));
    book.saveAs(dir / "textos.xlsx");

    const Worksheet& read = app.open(dir / "textos.xlsx").sheet(1);
    for (size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(read.cell(int(i) + 1, 1).text, texts[i].read) << i;
    EXPECT_EQ(read.cell(1, 2), Variant::fromDate(1, "dd/mm/yyyy"));
    EXPECT_EQ(read.cell(2, 2), Variant::fromDate(1.75, "dd/mm/yyyy hh:mm"));
    EXPECT_EQ(read.cell(3, 2), Variant::fromDate(2, "dd/mm/yyyy"));

    // The dates are turned into text by Python's str, as JSON cannot hold them. The eight texts
    // come first, so the dates are items 8 to 10.
    test::writeFile(dir / "dump.py", R"PY(
import json, sys
from openpyxl import load_workbook
ws = load_workbook(sys.argv[1]).active
print(json.dumps([ws.cell(r, 1).value for r in range(1, 9)] + [str(ws.cell(r, 2).value) for r in range(1, 4)]))
)PY");
    int status = 0;
    const std::string output = test::runPython(dir / "dump.py", {(dir / "textos.xlsx").string()}, status);
    ASSERT_EQ(status, 0) << output;
    const auto values = nlohmann::json::parse(output);
    for (size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(values[i], texts[i].readByOpenpyxl) << i;
    EXPECT_EQ(values[8], "1899-12-31 00:00:00");
    EXPECT_EQ(values[9], "1899-12-31 18:00:00");
    EXPECT_EQ(values[10], "1900-01-01 00:00:00");
}

}  // namespace
}  // namespace excel
