#include "HostileBooks.h"

#include <malloc.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "Figures.h"
#include "excel/Excel.h"

namespace {

namespace fs = std::filesystem;

// Each workbook: one sheet whose part is HEAD, BODY written COUNT times,
// TAIL; or, for "styles", a trivial sheet and a styles part built so.
const char* const kWriter = R"PY(
import sys, zipfile
dir = sys.argv[1]
MiB = 1 << 20
workbook = '<workbook xmlns:r="r"><sheets><sheet name="Hoja1" r:id="h1"/></sheets></workbook>'
rels = ('<Relationships><Relationship Id="h1" Type="a/worksheet" Target="worksheets/sheet1.xml"/>'
        '<Relationship Id="h2" Type="a/styles" Target="styles.xml"/></Relationships>')
cell = '<sheetData><row r="1"><c r="A1"><v>1</v></c></row></sheetData>'

def write(name, part, head, pieces, tail):
    with zipfile.ZipFile(dir + '/' + name + '.xlsx', 'w', zipfile.ZIP_DEFLATED, compresslevel=1) as z:
        z.writestr('xl/workbook.xml', workbook)
        z.writestr('xl/_rels/workbook.xml.rels', rels)
        if part != 'xl/worksheets/sheet1.xml':
            z.writestr('xl/worksheets/sheet1.xml', '<worksheet>' + cell + '</worksheet>')
        with z.open(part, 'w', force_zip64=True) as f:
            f.write(head.encode())
            for piece, count in pieces:
                block = (piece * max(1, (4 * MiB) // len(piece))).encode()
                left = count
                while left > 0:
                    n = min(left, len(block) // len(piece))
                    f.write(block[:n * len(piece)])
                    left -= n
            f.write(tail.encode())

def tags(size):
    return [('<' + 'a' * (size - 3) + '/>', 1), ('<x' + ' ' * (size - 4) + '/>', 1),
            ('<x a="' + 'v' * (size - 9) + '"/>', 1)]

sheet = 'xl/worksheets/sheet1.xml'
# 60 tags of 3.9 MB: a long name, blanks inside a tag, a long attribute value.
write('long-tag', sheet, '<worksheet>' + cell, tags(3900000) * 20, '</worksheet>')
# 240 tags of 1,000,000 bytes, each within what a part may hold.
write('long-tag-under-limit', sheet, '<worksheet>' + cell, tags(1000000) * 80, '</worksheet>')
# 240 MB of tags of 4,000 bytes, each too short to count as a long one.
write('4k-tags', sheet, '<worksheet>' + cell, tags(4000) * 20000, '</worksheet>')
# 250 MiB of markup that stores no cell.
# (The cells and rows name one place, so that no limit of the sheet's size
# stops them first.)
for name, piece in (('empty-rows', '<row r="1"/>'), ('empty-cells', '<c r="A1"/>'),
                    ('empty-values', '<c r="A1"><v></v></c>'), ('newlines', '\n')):
    head = '<worksheet><sheetData><row r="1">' if name != 'empty-rows' else '<worksheet><sheetData>'
    tail = '</row></sheetData></worksheet>' if name != 'empty-rows' else '</sheetData></worksheet>'
    write(name, sheet, head, [(piece, 250 * MiB // len(piece))], tail)
write('large-styles', 'xl/styles.xml', '<styleSheet><cellXfs>', [('<xf/>', 255 * MiB // 5)],
      '</cellXfs></styleSheet>')
# 250 closing tags of 1,000,000 bytes (blanks before the ">"), each after its opening one.
write('closing-tags', sheet, '<worksheet>' + cell, [('<x></x' + ' ' * (1000000 - 4) + '>', 250)], '</worksheet>')
)PY";

const std::vector<const char*> kBooks = {"long-tag",    "long-tag-under-limit", "4k-tags",  "empty-rows",
                                         "empty-cells", "empty-values",         "newlines", "large-styles",
                                         "closing-tags"};

// A zip of empty entries, and the end records a zip reader finds it by.
struct ZipLayout {
    const char* name;
    std::uint64_t entries;
    // A zip64 end record and its locator before the end record, which
    // then holds markers, or the counts `declared` gives.
    bool zip64 = true;
    // What the end record counts (16 bits), when it holds no markers.
    std::uint64_t declared = 0;
    std::uint16_t comment = 0;   // the end record's comment, in bytes
    int endCopies = 0;           // copies of the end record inside the comment
    int extraFields = 0;         // empty extra fields of every directory entry
};

// The zip laid out as it is (each local header, the directory, the zip64
// end record and its locator where used, and the end record), written
// directly: a zip library takes minutes for millions of entries.
void writeZip(const fs::path& file, const ZipLayout& zip)
{
    std::ofstream out(file, std::ios::binary);
    const auto put = [&out](std::uint64_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out.put(char(value >> (8 * i) & 0xFF));
    };
    const auto name = [](std::uint64_t i) {
        char text[24];
        std::snprintf(text, sizeof text, "x/%07llu", static_cast<unsigned long long>(i));
        return std::string(text);
    };
    // Stored, empty, dated 01/01/1980: signature, versions, flags, method, time, date, CRC, sizes.
    const auto header = [&](std::uint32_t signature, bool central) {
        put(signature, 4);
        if (central) put(20, 2);
        put(20, 2), put(0, 2), put(0, 2), put(0, 2), put(0x21, 2), put(0, 4), put(0, 4), put(0, 4);
    };
    for (std::uint64_t i = 0; i < zip.entries; ++i) {
        header(0x04034b50, false);
        put(name(i).size(), 2), put(0, 2);
        out << name(i);
    }
    const std::uint64_t localSize = std::uint64_t(out.tellp());
    const std::uint64_t localEntry = localSize / zip.entries;
    const std::string extra(std::size_t(zip.extraFields) * 4, '\0');
    for (std::uint64_t i = 0; i < zip.entries; ++i) {
        header(0x02014b50, true);
        put(name(i).size(), 2), put(extra.size(), 2), put(0, 2), put(0, 2), put(0, 2), put(0, 4), put(i * localEntry, 4);
        out << name(i) << extra;
    }
    const std::uint64_t end64 = std::uint64_t(out.tellp());
    const std::uint64_t directorySize = end64 - localSize;
    if (zip.zip64) {
        put(0x06064b50, 4), put(44, 8), put(45, 2), put(45, 2), put(0, 4), put(0, 4);
        put(zip.entries, 8), put(zip.entries, 8), put(directorySize, 8), put(localSize, 8);
        put(0x07064b50, 4), put(0, 4), put(end64, 8), put(1, 4);
    }
    const bool markers = zip.zip64 && zip.declared == 0;
    const auto end = [&](std::uint16_t comment) {
        put(0x06054b50, 4), put(0, 2), put(0, 2);
        put(markers ? 0xFFFF : zip.declared, 2), put(markers ? 0xFFFF : zip.declared, 2);
        put(markers ? 0xFFFFFFFF : directorySize, 4), put(markers ? 0xFFFFFFFF : localSize, 4), put(comment, 2);
    };
    end(zip.comment);
    for (int i = 0; i < zip.endCopies; ++i) end(0);
    for (std::uint64_t i = std::uint64_t(zip.endCopies) * 22; i < zip.comment; ++i) out.put('c');
}

// The zips of millions of entries, and those whose end records tell the
// zip library less than the directory holds.
const std::vector<ZipLayout> kZips = {
    {"2m-entries", 2000000},
    // A zip64 end record just within reach of a reader, behind a comment
    // of 65,535 bytes, and an end record that counts 9 entries.
    {"hidden-zip64", 2000000, true, 9, 0xFFFF},
    // 1,966,087 entries counted as 7 (the count taken modulo 65,536).
    {"wrapped-count", 1966087, false, 1966087 % 65536},
    {"count-below", 2000000, false, 10000},
    // 2,978 end records over one directory of 10,000 entries.
    {"end-records", 10000, false, 10000, 2977 * 22, 2977},
    // 2,000 entries of 16,383 empty extra fields each (131 MB).
    {"extra-fields", 2000, false, 2000, 0, 0, 16383},
};

// The mean time to open the workbook or to be refused it, in ms.
double openMs(const fs::path& file)
{
    constexpr int kRuns = 3;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRuns; ++i) {
        try {
            excel::Application app;
            app.open(file);
        } catch (const excel::ExcelError&) {
        }
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / kRuns;
}

// A "VmHWM:" or "VmRSS:" figure of /proc/self/status, in KiB; -1 if missing.
long statusKiB(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + field.size());
    return -1;
}

}  // namespace

double peakAddedMiB(const std::function<void()>& work)
{
    malloc_trim(0);
    if (!(std::ofstream("/proc/self/clear_refs") << "5")) return -1;
    const long before = statusKiB("VmRSS:");
    work();
    const long peak = statusKiB("VmHWM:");
    return before < 0 || peak < 0 ? -1 : double(peak - before) / 1024;
}

bool printHostileOpenTimes(const fs::path& dir)
{
    // Each refused from the zip's directory, before the zip library reads it.
    for (const ZipLayout& zip : kZips) {
        const fs::path file = dir / (std::string(zip.name) + ".xlsx");
        writeZip(file, zip);
        zozbench::print(std::string("xlsx-") + zip.name + "-open-ms", openMs(file));
        const double peak = peakAddedMiB([&file] { openMs(file); });
        if (peak >= 0) zozbench::print(std::string("xlsx-") + zip.name + "-peak-mib", peak);
        fs::remove(file);
    }

    const fs::path script = dir / "hostile_books.py";
    std::ofstream(script) << kWriter;
    const std::string command = "/usr/bin/python3 '" + script.string() + "' '" + dir.string() + "'";
    if (std::system(command.c_str()) != 0) return false;
    for (const char* name : kBooks) {
        const fs::path file = dir / (std::string(name) + ".xlsx");
        zozbench::print(std::string("xlsx-") + name + "-open-ms", openMs(file));
        fs::remove(file);
    }
    return true;
}
