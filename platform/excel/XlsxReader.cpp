// Reads an .xlsx package: _rels/.rels -> workbook part -> its relationships
// -> sheets in workbook order, with the shared strings and the styles (for
// number formats and dates). Element names are compared without their
// namespace prefix, since some producers write "x:row" instead of "row".
#include <zip.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <pugixml.hpp>
#include <set>
#include <unordered_map>

#include "Xlsx.h"
#include "rtl/DateUtils.h"

namespace excel {

namespace {

// A reason to refuse the file; Xlsx::read turns it into the ExcelError that
// names the file.
struct Refused {
    std::string reason;
};

[[noreturn]] void refuse(const std::string& reason) { throw Refused{reason}; }

// The size of an Excel sheet.
constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;

// --- XML helpers -----------------------------------------------------------

const char* localName(const char* name)
{
    const char* colon = std::strchr(name, ':');
    return colon ? colon + 1 : name;
}

bool named(const pugi::xml_node& node, const char* local)
{
    return node.type() == pugi::node_element && std::strcmp(localName(node.name()), local) == 0;
}

pugi::xml_node child(const pugi::xml_node& node, const char* local)
{
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
        if (named(c, local)) return c;
    return {};
}

// A namespaced attribute by its local name, whatever the prefix ("r:id").
// Plain attributes carry no namespace, so node.attribute("r") finds them.
pugi::xml_attribute prefixedAttribute(const pugi::xml_node& node, const char* local)
{
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
        const char* bare = localName(a.name());
        if (bare != a.name() && std::strcmp(bare, local) == 0) return a;
    }
    return {};
}

void parse(pugi::xml_document& doc, std::string& data, const std::string& part)
{
    // Whitespace-only text is kept when it is the whole element: <t> </t>.
    const unsigned options = pugi::parse_default | pugi::parse_ws_pcdata_single;
    const pugi::xml_parse_result result = doc.load_buffer_inplace(data.data(), data.size(), options);
    if (!result) refuse("el XML de " + part + " está mal formado (" + result.description() + ")");
}

void appendUtf8(std::string& out, unsigned code)
{
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

// Excel writes characters XML cannot hold as "_xHHHH_" ("_x000D_" for CR,
// "_x005F_" for a literal underscore). A NUL or a lone surrogate half has no
// place in a text, so such an escape stays as it is written.
std::string unescape(const char* text)
{
    std::string out = text;
    if (out.find("_x") == std::string::npos) return out;
    std::string result;
    for (size_t i = 0; i < out.size(); ++i) {
        unsigned code = 0;
        if (out[i] == '_' && i + 6 < out.size() && out[i + 1] == 'x' && out[i + 6] == '_') {
            auto [end, ec] = std::from_chars(out.data() + i + 2, out.data() + i + 6, code, 16);
            const bool character = code != 0 && (code < 0xD800 || code > 0xDFFF);
            if (ec == std::errc() && end == out.data() + i + 6 && character) {
                appendUtf8(result, code);
                i += 6;
                continue;
            }
        }
        result += out[i];
    }
    return result;
}

// The text of an <si> or <is>: plain <t>, or rich-text runs <r><t>
// concatenated; phonetic runs <rPh> are not part of the value.
std::string stringItem(const pugi::xml_node& item)
{
    std::string text;
    for (pugi::xml_node c = item.first_child(); c; c = c.next_sibling()) {
        if (named(c, "t")) {
            text += unescape(c.child_value());
        } else if (named(c, "r")) {
            if (pugi::xml_node t = child(c, "t")) text += unescape(t.child_value());
        }
    }
    return text;
}

bool toDouble(const char* text, double& value)
{
    while (*text == ' ') ++text;
    const char* end = text + std::strlen(text);
    while (end > text && end[-1] == ' ') --end;
    auto [p, ec] = std::from_chars(text, end, value);
    // from_chars also takes "nan" and "inf", which are not numbers of a cell.
    return ec == std::errc() && p == end && p != text && std::isfinite(value);
}

// --- The package -----------------------------------------------------------

class Package {
public:
    explicit Package(const std::filesystem::path& file)
    {
        std::error_code ec;
        if (std::filesystem::is_directory(file, ec)) refuse("es una carpeta, no un libro");
        int error = 0;
        zip_ = zip_open(file.c_str(), ZIP_RDONLY, &error);
        if (!zip_) {
            switch (error) {
            case ZIP_ER_NOENT: refuse("el archivo no existe");
            case ZIP_ER_NOZIP: refuse("no es un libro de Excel .xlsx o está dañado");
            case ZIP_ER_INCONS: refuse("el archivo está dañado o incompleto");
            default: {
                zip_error_t ze;
                zip_error_init_with_code(&ze, error);
                const std::string text = zip_error_strerror(&ze);
                zip_error_fini(&ze);
                refuse("no se pudo leer el archivo (" + text + ")");
            }
            }
        }
        // What the entries declare is checked up front for a quick answer;
        // what they really hold is counted while inflating (read()).
        zip_uint64_t declared = 0;
        const zip_int64_t entries = zip_get_num_entries(zip_, 0);
        for (zip_int64_t i = 0; i < entries; ++i) {
            zip_stat_t st;
            if (zip_stat_index(zip_, zip_uint64_t(i), 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE)) {
                declared += std::min<zip_uint64_t>(st.size, kMaxWorkbookSize + 1);
                if (declared > kMaxWorkbookSize) {
                    zip_discard(zip_);
                    tooLarge();
                }
            }
        }
    }
    ~Package() { zip_discard(zip_); }
    Package(const Package&) = delete;
    Package& operator=(const Package&) = delete;

    bool has(const std::string& part) const
    {
        return zip_name_locate(zip_, part.c_str(), ZIP_FL_NOCASE) >= 0;
    }

    // The uncompressed part; refuses the file when it is missing or damaged,
    // when it was read before (a part is never read twice), or when the parts
    // read so far hold more than kMaxWorkbookSize. The size an entry declares
    // is not trusted: the part is inflated in steps and counted as it comes.
    std::string read(const std::string& part)
    {
        const zip_int64_t index = zip_name_locate(zip_, part.c_str(), ZIP_FL_NOCASE);
        if (index < 0) refuse("falta la parte " + part);
        if (!read_.insert(zip_uint64_t(index)).second) refuse("la parte " + part + " se usa más de una vez");
        zip_file_t* f = zip_fopen_index(zip_, zip_uint64_t(index), 0);
        if (!f) refuse("no se puede leer la parte " + part + " (" + zip_strerror(zip_) + ")");
        std::string data;
        bool ok = true;
        for (;;) {
            const size_t at = data.size();
            data.resize(at + kStep);
            const zip_int64_t n = zip_fread(f, data.data() + at, kStep);
            data.resize(at + size_t(std::max<zip_int64_t>(n, 0)));
            if (n < 0) ok = false;
            if (n <= 0) break;
            total_ += zip_uint64_t(n);
            if (total_ > kMaxWorkbookSize) {
                zip_fclose(f);
                tooLarge();
            }
        }
        ok = ok && zip_error_code_zip(zip_file_get_error(f)) == ZIP_ER_OK;
        zip_fclose(f);
        if (!ok) refuse("la parte " + part + " está dañada");
        return data;
    }

private:
    static constexpr size_t kStep = 64 * 1024;

    [[noreturn]] static void tooLarge()
    {
        refuse("su contenido pasa de " + std::to_string(kMaxWorkbookSize >> 20)
               + " MB, más de lo que este programa puede cargar");
    }

    zip_t* zip_ = nullptr;
    std::set<zip_uint64_t> read_;
    zip_uint64_t total_ = 0;
};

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
    std::string data = package.read(relsPart);
    pugi::xml_document doc;
    parse(doc, data, relsPart);
    for (pugi::xml_node rel = doc.document_element().first_child(); rel; rel = rel.next_sibling()) {
        if (!named(rel, "Relationship")) continue;
        if (std::strcmp(rel.attribute("TargetMode").as_string(), "External") == 0) continue;
        std::string type = rel.attribute("Type").as_string();
        type = type.substr(type.rfind('/') + 1);
        result[rel.attribute("Id").as_string()] = {type, resolve(dir, rel.attribute("Target").as_string())};
    }
    return result;
}

// --- Styles ----------------------------------------------------------------

// Excel's built-in number formats, as a Spanish Excel shows them.
std::string builtinFormat(int id)
{
    switch (id) {
    case 1: return "0";
    case 2: return "0.00";
    case 3: return "#,##0";
    case 4: return "#,##0.00";
    case 9: return "0%";
    case 10: return "0.00%";
    case 11: return "0.00E+00";
    case 12: return "# ?/?";
    case 13: return "# ?\?/?\?";
    case 14: return "dd/mm/yyyy";
    case 15: return "d-mmm-yy";
    case 16: return "d-mmm";
    case 17: return "mmm-yy";
    case 18: return "h:mm AM/PM";
    case 19: return "h:mm:ss AM/PM";
    case 20: return "h:mm";
    case 21: return "h:mm:ss";
    case 22: return "dd/mm/yyyy h:mm";
    case 37: return "#,##0 ;(#,##0)";
    case 38: return "#,##0 ;[Red](#,##0)";
    case 39: return "#,##0.00;(#,##0.00)";
    case 40: return "#,##0.00;[Red](#,##0.00)";
    case 45: return "mm:ss";
    case 46: return "[h]:mm:ss";
    case 47: return "mmss.0";
    case 48: return "##0.0E+0";
    case 49: return "@";
    default: return {};
    }
}

struct CellStyle {
    std::string numberFormat;
    bool date = false;
};

std::vector<CellStyle> readStyles(Package& package, const std::string& part)
{
    std::vector<CellStyle> styles;
    if (part.empty() || !package.has(part)) return styles;
    std::string data = package.read(part);
    pugi::xml_document doc;
    parse(doc, data, part);
    const pugi::xml_node root = doc.document_element();

    std::unordered_map<int, std::string> custom;
    for (pugi::xml_node f = child(child(root, "numFmts"), "numFmt"); f; f = f.next_sibling())
        if (named(f, "numFmt")) custom[f.attribute("numFmtId").as_int()] = f.attribute("formatCode").as_string();

    for (pugi::xml_node xf = child(root, "cellXfs").first_child(); xf; xf = xf.next_sibling()) {
        if (!named(xf, "xf")) continue;
        const int id = xf.attribute("numFmtId").as_int();
        CellStyle style;
        auto it = custom.find(id);
        style.numberFormat = it != custom.end() ? it->second : builtinFormat(id);
        if (style.numberFormat == "General") style.numberFormat.clear();
        style.date = (id >= 14 && id <= 22) || (id >= 45 && id <= 47) || isDateFormat(style.numberFormat);
        styles.push_back(std::move(style));
    }
    return styles;
}

// --- Cells -----------------------------------------------------------------

// "AB12" -> row 12, column 28; false when it is not a cell reference.
bool parseReference(const char* ref, int& row, int& col)
{
    col = 0;
    row = 0;
    const char* p = ref;
    for (; (*p >= 'A' && *p <= 'Z') || (*p >= 'a' && *p <= 'z'); ++p) {
        col = col * 26 + ((*p | 0x20) - 'a' + 1);
        if (col > kMaxColumns) return false;
    }
    if (p == ref) return false;
    const char* digits = p;
    for (; *p >= '0' && *p <= '9'; ++p) {
        row = row * 10 + (*p - '0');
        if (row > kMaxRows) return false;
    }
    return *p == '\0' && p != digits && row >= 1;
}

// ISO 8601 "2026-12-15" or "2026-12-15T10:30:00[.000][Z]", as t="d" cells hold.
bool parseIsoDate(const char* text, double& date)
{
    int y = 0, mo = 0, d = 0, h = 0, mi = 0;
    double s = 0;
    const char* end = text + std::strlen(text);
    auto number = [&](const char*& p, int digits, int& out) {
        auto [q, ec] = std::from_chars(p, std::min(p + digits, end), out);
        if (ec != std::errc() || q != p + digits) return false;
        p = q;
        return true;
    };
    const char* p = text;
    if (!number(p, 4, y) || *p++ != '-' || !number(p, 2, mo) || *p++ != '-' || !number(p, 2, d)) return false;
    rtl::TDateTime day = 0;
    if (!rtl::TryEncodeDate(y, mo, d, day)) return false;
    if (*p == 'T' || *p == ' ') {
        ++p;
        if (!number(p, 2, h) || *p++ != ':' || !number(p, 2, mi)) return false;
        if (*p == ':') {
            ++p;
            auto [q, ec] = std::from_chars(p, end, s);
            if (ec != std::errc()) return false;
            p = q;
        }
        if (*p == 'Z') ++p;
    }
    if (*p != '\0' || h > 23 || mi > 59 || s >= 60) return false;
    date = day + (h * 3600 + mi * 60 + s) / 86400.0;
    return true;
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

namespace {

struct SheetContext {
    const std::vector<std::string>& strings;
    const std::vector<CellStyle>& styles;
    const std::string& part;
};

Variant cellValue(const pugi::xml_node& c, const SheetContext& ctx)
{
    const char* type = c.attribute("t").as_string("n");
    const pugi::xml_node v = child(c, "v");
    const char* text = v.child_value();

    if (std::strcmp(type, "inlineStr") == 0) return Variant::fromText(stringItem(child(c, "is")));
    // A formula its writer did not calculate (openpyxl, for one) has no value
    // or an empty one: it holds nothing the user typed, so it is never empty
    // or 0. A formula that calculated the empty text is written t="str".
    if (child(c, "f") && (!v || (*text == '\0' && std::strcmp(type, "str") != 0)))
        return Variant::fromError(kFormulaSinCalcular);
    if (!v || *text == '\0') return {};
    if (std::strcmp(type, "s") == 0) {
        int index = -1;
        auto [p, ec] = std::from_chars(text, text + std::strlen(text), index);
        if (ec != std::errc() || index < 0 || index >= int(ctx.strings.size()))
            refuse("la celda " + std::string(c.attribute("r").as_string()) + " de " + ctx.part
                   + " usa un texto compartido que no existe");
        return Variant::fromText(ctx.strings[index]);
    }
    if (std::strcmp(type, "str") == 0) return Variant::fromText(unescape(text));
    if (std::strcmp(type, "e") == 0) return Variant::fromError(unescape(text));
    if (std::strcmp(type, "b") == 0) return Variant::fromBoolean(std::strcmp(text, "0") != 0 && *text != '\0');

    const unsigned styleIndex = c.attribute("s").as_uint();
    const CellStyle* style = styleIndex < ctx.styles.size() ? &ctx.styles[styleIndex] : nullptr;
    double number = 0;
    if (std::strcmp(type, "d") == 0) {
        if (!parseIsoDate(text, number)) return Variant::fromText(text);
        return Variant::fromDate(number, style && style->date ? style->numberFormat : "dd/mm/yyyy");
    }
    if (!toDouble(text, number))
        refuse("la celda " + std::string(c.attribute("r").as_string()) + " de " + ctx.part + " tiene un número no válido");
    if (style && style->date) return Variant::fromDate(dateFromSerial(number), style->numberFormat);
    return Variant::fromNumber(number, style ? style->numberFormat : std::string());
}

void readSheet(Package& package, const std::string& part, const SheetContext& ctx, Worksheet& sheet)
{
    std::string data = package.read(part);
    pugi::xml_document doc;
    parse(doc, data, part);
    const pugi::xml_node sheetData = child(doc.document_element(), "sheetData");
    int row = 0;
    for (pugi::xml_node r = sheetData.first_child(); r; r = r.next_sibling()) {
        if (!named(r, "row")) continue;
        // Rows and cells may leave out their reference: they follow the previous one.
        if (const pugi::xml_attribute rowRef = r.attribute("r")) {
            const char* digits = rowRef.value();
            const char* end = digits + std::strlen(digits);
            auto [p, ec] = std::from_chars(digits, end, row);
            if (ec != std::errc() || p != end || row < 1 || row > kMaxRows)
                refuse("el número de fila '" + std::string(digits) + "' de " + part + " no es válido");
        } else {
            if (row == kMaxRows) refuse("hay celdas fuera de los límites de la hoja en " + part);
            ++row;
        }
        int col = 0;
        for (pugi::xml_node c = r.first_child(); c; c = c.next_sibling()) {
            if (!named(c, "c")) continue;
            if (const pugi::xml_attribute ref = c.attribute("r")) {
                if (!parseReference(ref.value(), row, col))
                    refuse("la referencia de celda '" + std::string(ref.value()) + "' de " + part + " no es válida");
            } else {
                ++col;
            }
            if (row < 1 || row > kMaxRows || col > kMaxColumns) refuse("hay celdas fuera de los límites de la hoja en " + part);
            Variant value = cellValue(c, ctx);
            if (value.isEmpty() || (value.kind == Variant::Kind::Text && value.text.empty())) continue;
            XlsxReader::store(sheet, row, col, std::move(value));
        }
    }
}

}  // namespace

void XlsxReader::read(const std::filesystem::path& file, Workbook& book)
{
    try {
        Package package(file);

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

        std::vector<std::string> strings;
        if (package.has(stringsPart)) {
            std::string data = package.read(stringsPart);
            pugi::xml_document doc;
            parse(doc, data, stringsPart);
            for (pugi::xml_node si = doc.document_element().first_child(); si; si = si.next_sibling())
                if (named(si, "si")) strings.push_back(stringItem(si));
        }
        const std::vector<CellStyle> styles = readStyles(package, stylesPart);

        std::string data = package.read(workbookPart);
        pugi::xml_document workbookDoc;
        parse(workbookDoc, data, workbookPart);
        const pugi::xml_node sheets = child(workbookDoc.document_element(), "sheets");
        int position = 0;
        for (pugi::xml_node s = sheets.first_child(); s; s = s.next_sibling()) {
            if (!named(s, "sheet")) continue;
            ++position;
            Worksheet& sheet = appendSheet(book, s.attribute("name").as_string());
            auto rel = rels.find(prefixedAttribute(s, "id").as_string());
            std::string part = rel != rels.end() ? rel->second.target : "";
            if (rels.empty()) part = dir + "worksheets/sheet" + std::to_string(position) + ".xml";
            // Chart sheets and dialog sheets have no cells: they stay empty.
            if (part.empty() || (rel != rels.end() && rel->second.type != "worksheet")) continue;
            readSheet(package, part, SheetContext{strings, styles, part}, sheet);
        }
        if (book.sheetCount() == 0) refuse("el libro no tiene ninguna hoja");
    } catch (const Refused& refused) {
        throw ExcelError("No se pudo abrir el libro " + file.string() + ": " + refused.reason);
    }
}

Worksheet& XlsxReader::appendSheet(Workbook& book, const std::string& name)
{
    return book.appendSheet(name);
}

void XlsxReader::store(Worksheet& sheet, int row, int col, Variant value)
{
    // Cells come in order, so the hint makes each insertion constant time.
    sheet.cells_.emplace_hint(sheet.cells_.end(), Worksheet::key(row, col), std::move(value));
    if (col > sheet.lastColumn_) sheet.lastColumn_ = col;
}

}  // namespace excel
