// The workbook reader on arbitrary part contents inside a valid zip: the
// first byte picks the part (workbook, its relationships, the sheet, the
// shared strings, the styles), the rest is that part's content; the other
// parts are those of a small sound workbook.
#include <zip.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "OpenWorkbook.h"

namespace {

std::vector<std::pair<std::string, std::string>> soundParts()
{
    return {
        {"xl/workbook.xml", R"(<workbook xmlns:r="r"><sheets><sheet name="Hoja1" r:id="h1"/></sheets></workbook>)"},
        {"xl/_rels/workbook.xml.rels",
         R"(<Relationships><Relationship Id="h1" Type="a/worksheet" Target="worksheets/sheet1.xml"/>)"
         R"(<Relationship Id="s" Type="a/sharedStrings" Target="sharedStrings.xml"/>)"
         R"(<Relationship Id="e" Type="a/styles" Target="styles.xml"/></Relationships>)"},
        {"xl/worksheets/sheet1.xml",
         R"(<worksheet><sheetData><row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" s="1"><v>46371</v></c></row>)"
         R"(</sheetData></worksheet>)"},
        {"xl/sharedStrings.xml", R"(<sst><si><t>uno</t></si></sst>)"},
        {"xl/styles.xml", R"(<styleSheet><cellXfs count="2"><xf numFmtId="0"/><xf numFmtId="14"/></cellXfs></styleSheet>)"},
    };
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    static const std::filesystem::path file = fuzz::inputFile("parts");
    auto parts = soundParts();
    parts[data[0] % parts.size()].second.assign(reinterpret_cast<const char*>(data + 1), size - 1);

    int error = 0;
    zip_t* zip = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip) return 0;
    for (const auto& [name, content] : parts) {
        zip_source_t* source = zip_source_buffer(zip, content.data(), content.size(), 0);
        if (zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) zip_source_free(source);
    }
    if (zip_close(zip) != 0) {
        zip_discard(zip);
        return 0;
    }
    fuzz::openWorkbook(file);
    return 0;
}
