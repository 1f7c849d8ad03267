#include "HostileBooks.h"

#include <chrono>
#include <cstdio>
#include <fstream>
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
)PY";

const std::vector<const char*> kBooks = {"long-tag",    "long-tag-under-limit", "4k-tags",      "empty-rows",
                                         "empty-cells", "empty-values",         "newlines",     "large-styles"};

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

}  // namespace

bool printHostileOpenTimes(const fs::path& dir)
{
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
