// Reads an .xlsx package: _rels/.rels -> workbook part -> its relationships
// -> sheets in workbook order, with the shared strings and the styles (for
// number formats and dates). Element names are compared without their
// namespace prefix, since some producers write "x:row" instead of "row".
//
// Every part is read by expat under the same rules. Sheets, shared strings
// and styles are read as a stream and stored as they come, every stored
// value drawn from the workbook's Budget: whatever the file holds, the
// reader refuses it before it costs more than the budget.
#include <cstring>
#include <unordered_map>

#include "CellStore.h"
#include "Xlsx.h"
#include "XlsxPackage.h"
#include "XlsxSheetReader.h"
#include "XlsxTables.h"

namespace excel {

using xlsx::Budget;
using xlsx::Package;
using xlsx::refuse;

namespace {

// The most sheets a workbook may have here.
constexpr int kMaxSheets = 1000;

// A namespaced attribute by its local name, whatever the prefix ("r:id");
// empty when missing.
std::string prefixedAttribute(const char** attributes, const char* local)
{
    for (const char** a = attributes; *a; a += 2) {
        const char* bare = xlsx::localName(*a);
        if (bare != *a && std::strcmp(bare, local) == 0) return a[1];
    }
    return {};
}

std::string attributeText(const char** attributes, const char* name)
{
    const char* value = xlsx::attribute(attributes, name);
    return value ? value : "";
}

// --- Relationships ---------------------------------------------------------

struct Relationship {
    std::string type;    // the last segment of the type URI: "worksheet", "styles"...
    std::string target;  // the part name, resolved from the package root
};

std::string directoryOf(const std::string& part)
{
    const size_t slash = part.rfind('/');
    return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}

// Resolves a relationship target against the folder of its source part.
std::string resolve(const std::string& baseDir, const std::string& target)
{
    const std::string joined = !target.empty() && target[0] == '/' ? target.substr(1) : baseDir + target;
    std::vector<std::string> segments;
    size_t start = 0;
    while (start <= joined.size()) {
        size_t slash = joined.find('/', start);
        if (slash == std::string::npos) slash = joined.size();
        const std::string segment = joined.substr(start, slash - start);
        if (segment == "..") {
            if (!segments.empty()) segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
        start = slash + 1;
    }
    std::string path;
    for (const auto& s : segments) path += (path.empty() ? "" : "/") + s;
    return path;
}

using Relationships = std::unordered_map<std::string, Relationship>;

// <Relationships><Relationship Id Type Target [TargetMode]>: the package's
// own ones, by id (a later one of the same id wins).
class RelationshipsReader : public xlsx::XmlHandler {
public:
    RelationshipsReader(Relationships& result, const std::string& dir) : result_(result), dir_(dir) {}

    void start(const char* name, const char** attributes) override
    {
        if (++depth_ != 2 || std::strcmp(name, "Relationship") != 0) return;
        if (attributeText(attributes, "TargetMode") == "External") return;
        std::string type = attributeText(attributes, "Type");
        type = type.substr(type.rfind('/') + 1);
        result_[attributeText(attributes, "Id")] = {type, resolve(dir_, attributeText(attributes, "Target"))};
    }
    void end(const char*) override { --depth_; }
    void text(const char*, int) override {}

private:
    Relationships& result_;
    const std::string& dir_;
    int depth_ = 0;
};

// The relationships of a part, by id; none when the part has no .rels.
Relationships relationshipsOf(Package& package, const std::string& part)
{
    Relationships result;
    const std::string dir = directoryOf(part);
    const std::string relsPart = dir + "_rels/" + part.substr(dir.size()) + ".rels";
    if (!package.has(relsPart)) return result;
    RelationshipsReader reader(result, dir);
    package.parse(relsPart, reader);
    return result;
}

// --- The workbook part -----------------------------------------------------

// <workbook><workbookPr date1904><sheets><sheet name r:id>: the sheets in
// order, and the date system (of the first workbookPr, the first sheets).
class WorkbookPartReader : public xlsx::XmlHandler {
public:
    struct Sheet {
        std::string name, id;
    };

    void start(const char* name, const char** attributes) override
    {
        ++depth_;
        if (depth_ == 2 && std::strcmp(name, "workbookPr") == 0 && !propertiesSeen_) {
            propertiesSeen_ = true;
            const std::string flag = attributeText(attributes, "date1904");
            date1904 = flag == "1" || flag == "true";
        } else if (depth_ == 2 && std::strcmp(name, "sheets") == 0 && !sheetsSeen_) {
            inSheets_ = sheetsSeen_ = true;
        } else if (depth_ == 3 && inSheets_ && std::strcmp(name, "sheet") == 0) {
            if (sheets.size() == std::size_t(kMaxSheets))
                refuse("el libro es demasiado grande: tiene más de " + std::to_string(kMaxSheets) + " hojas");
            sheets.push_back({attributeText(attributes, "name"), prefixedAttribute(attributes, "id")});
        }
    }
    void end(const char*) override
    {
        if (depth_ == 2) inSheets_ = false;
        --depth_;
    }
    void text(const char*, int) override {}

    std::vector<Sheet> sheets;
    bool date1904 = false;

private:
    int depth_ = 0;
    bool propertiesSeen_ = false, sheetsSeen_ = false, inSheets_ = false;
};
}  // namespace

// --- Shared with the writer ------------------------------------------------

double dateFromSerial(double serial)
{
    return serial >= 1 && serial < 60 ? serial + 1 : serial;
}

double serialFromDate(double date)
{
    return date >= 2 && date < 61 ? date - 1 : date;
}

namespace {

// The date and time letters ("d", "m", "y", "h", "s") a number format shows,
// outside quotes, brackets and escapes, lower case; none for a format that
// shows elapsed time ([h], [mm], [ss]: a number of days however long, no
// date) or whose quotes or brackets never close.
std::string dateLetters(const std::string& code)
{
    std::string letters;
    for (size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (c == '"') {
            i = code.find('"', i + 1);
            if (i == std::string::npos) return {};
        } else if (c == '[') {
            // Colours, conditions and locales are skipped.
            const size_t close = code.find(']', i + 1);
            if (close == std::string::npos) return {};
            const std::string inside = code.substr(i + 1, close - i - 1);
            if (!inside.empty() && inside.find_first_not_of("hHmMsS") == std::string::npos) return {};
            i = close;
        } else if (c == '\\' || c == '_' || c == '*') {
            ++i;  // an escaped literal, or the character a padding refers to
        } else if (std::strchr("dDmMyYhHsS", c)) {
            letters += char(c | 0x20);
        }
    }
    return letters;
}

}  // namespace

bool isDateFormat(const std::string& code)
{
    return !dateLetters(code).empty();
}

bool isTimeOfDayFormat(const std::string& code)
{
    const std::string letters = dateLetters(code);
    return letters.find_first_of("hs") != std::string::npos && letters.find_first_of("dy") == std::string::npos;
}

// --- The reader ------------------------------------------------------------

void XlsxReader::read(const std::filesystem::path& file, Workbook& book)
{
    try {
        Budget budget;
        Package package(file, budget);

        std::string workbookPart = "xl/workbook.xml";
        for (const auto& [id, rel] : relationshipsOf(package, ""))
            if (rel.type == "officeDocument") workbookPart = rel.target;
        if (!package.has(workbookPart)) refuse("no contiene ningún libro (falta " + workbookPart + ")");

        const auto rels = relationshipsOf(package, workbookPart);
        std::string stringsPart, stylesPart;
        for (const auto& [id, rel] : rels) {
            if (rel.type == "sharedStrings") stringsPart = rel.target;
            if (rel.type == "styles") stylesPart = rel.target;
        }
        const std::string dir = directoryOf(workbookPart);
        if (stringsPart.empty()) stringsPart = dir + "sharedStrings.xml";
        if (stylesPart.empty()) stylesPart = dir + "styles.xml";

        // The workbook part first, while nothing else is held: its sheets
        // (name and part) and its date system.
        struct SheetEntry {
            std::string name, part;
        };
        std::vector<SheetEntry> entries;
        bool date1904 = false;
        {
            WorkbookPartReader reader;
            package.parse(workbookPart, reader);
            date1904 = reader.date1904;
            int position = 0;
            for (auto& s : reader.sheets) {
                ++position;
                auto rel = rels.find(s.id);
                std::string part = rel != rels.end() ? rel->second.target : "";
                if (rels.empty()) part = dir + "worksheets/sheet" + std::to_string(position) + ".xml";
                // Chart sheets and dialog sheets have no cells: they stay empty.
                if (rel != rels.end() && rel->second.type != "worksheet") part.clear();
                entries.push_back({std::move(s.name), std::move(part)});
            }
        }

        std::vector<std::string> strings;
        if (package.has(stringsPart)) strings = xlsx::readSharedStrings(package, stringsPart, budget);
        std::vector<xlsx::CellStyle> styles;
        if (!stylesPart.empty() && package.has(stylesPart)) styles = xlsx::readStyles(package, stylesPart, budget);

        const xlsx::WorkbookContext ctx{strings, styles, date1904};
        for (const auto& entry : entries) {
            Worksheet& sheet = appendSheet(book, entry.name);
            if (entry.part.empty()) continue;
            xlsx::readSheet(package, entry.part, *sheet.cells_, ctx, budget);
        }
        if (book.sheetCount() == 0) refuse("el libro no tiene ninguna hoja");
    } catch (const xlsx::Refused& refused) {
        throw ExcelError("No se pudo abrir el libro " + file.string() + ": " + refused.reason);
    }
}

Worksheet& XlsxReader::appendSheet(Workbook& book, const std::string& name)
{
    return book.appendSheet(name);
}

}  // namespace excel