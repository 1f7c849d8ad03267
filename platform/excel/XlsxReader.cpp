// Reads an .xlsx package: _rels/.rels -> workbook part -> its relationships
// -> sheets in workbook order, with the shared strings and the styles (for
// number formats and dates). Element names are compared without their
// namespace prefix, since some producers write "x:row" instead of "row".
//
// Sheets, shared strings and styles are read as a stream and stored as they
// come, every stored value drawn from the workbook's Budget: whatever the
// file holds, the reader refuses it before it costs more than the budget.
#include <cstring>
#include <pugixml.hpp>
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

// --- XML helpers -----------------------------------------------------------

bool named(const pugi::xml_node& node, const char* local)
{
    return node.type() == pugi::node_element && std::strcmp(xlsx::localName(node.name()), local) == 0;
}

pugi::xml_node child(const pugi::xml_node& node, const char* local)
{
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
        if (named(c, local)) return c;
    return {};
}

// A namespaced attribute by its local name, whatever the prefix ("r:id").
pugi::xml_attribute prefixedAttribute(const pugi::xml_node& node, const char* local)
{
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
        const char* bare = xlsx::localName(a.name());
        if (bare != a.name() && std::strcmp(bare, local) == 0) return a;
    }
    return {};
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

// The relationships of a part, by id; none when the part has no .rels.
std::unordered_map<std::string, Relationship> relationshipsOf(Package& package, const std::string& part)
{
    std::unordered_map<std::string, Relationship> result;
    const std::string dir = directoryOf(part);
    const std::string relsPart = dir + "_rels/" + part.substr(dir.size()) + ".rels";
    if (!package.has(relsPart)) return result;
    std::string data;
    pugi::xml_document doc;
    package.parse(relsPart, doc, data);
    for (pugi::xml_node rel = doc.document_element().first_child(); rel; rel = rel.next_sibling()) {
        if (!named(rel, "Relationship")) continue;
        if (std::strcmp(rel.attribute("TargetMode").as_string(), "External") == 0) continue;
        std::string type = rel.attribute("Type").as_string();
        type = type.substr(type.rfind('/') + 1);
        result[rel.attribute("Id").as_string()] = {type, resolve(dir, rel.attribute("Target").as_string())};
    }
    return result;
}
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

bool isDateFormat(const std::string& code)
{
    for (size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (c == '"') {
            i = code.find('"', i + 1);
            if (i == std::string::npos) return false;
        } else if (c == '[') {
            // Colours, conditions and locales are skipped; [h], [mm], [ss] are elapsed time.
            const size_t close = code.find(']', i + 1);
            if (close == std::string::npos) return false;
            const std::string inside = code.substr(i + 1, close - i - 1);
            if (!inside.empty() && inside.find_first_not_of("hHmMsS") == std::string::npos) return true;
            i = close;
        } else if (c == '\\' || c == '_' || c == '*') {
            ++i;  // an escaped literal, or the character a padding refers to
        } else if (std::strchr("dDmMyYhHsS", c)) {
            return true;
        }
    }
    return false;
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
            std::string data;
            pugi::xml_document doc;
            package.parse(workbookPart, doc, data);
            const pugi::xml_node root = doc.document_element();
            const std::string flag = child(root, "workbookPr").attribute("date1904").as_string();
            date1904 = flag == "1" || flag == "true";
            int position = 0;
            for (pugi::xml_node s = child(root, "sheets").first_child(); s; s = s.next_sibling()) {
                if (!named(s, "sheet")) continue;
                if (++position > kMaxSheets)
                    refuse("el libro es demasiado grande: tiene más de " + std::to_string(kMaxSheets) + " hojas");
                auto rel = rels.find(prefixedAttribute(s, "id").as_string());
                std::string part = rel != rels.end() ? rel->second.target : "";
                if (rels.empty()) part = dir + "worksheets/sheet" + std::to_string(position) + ".xml";
                // Chart sheets and dialog sheets have no cells: they stay empty.
                if (rel != rels.end() && rel->second.type != "worksheet") part.clear();
                entries.push_back({s.attribute("name").as_string(), std::move(part)});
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