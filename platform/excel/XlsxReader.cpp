// Reads an .xlsx package: _rels/.rels -> workbook part -> its relationships
// -> sheets in workbook order, with the shared strings and the styles (for
// number formats and dates). Element names are compared without their
// namespace prefix, since some producers write "x:row" instead of "row".
//
// Sheets, shared strings and styles are read as a stream and stored as they
// come, every stored value drawn from the workbook's Budget: whatever the
// file holds, the reader refuses it before it costs more than the budget.
#include <charconv>
#include <cmath>
#include <cstring>
#include <pugixml.hpp>
#include <string_view>
#include <unordered_map>

#include "CellStore.h"
#include "Xlsx.h"
#include "XlsxPackage.h"
#include "rtl/DateUtils.h"

namespace excel {

using xlsx::attribute;
using xlsx::Budget;
using xlsx::Package;
using xlsx::refuse;

namespace {

// The size of an Excel sheet, and the most sheets a workbook may have here.
constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;
constexpr int kMaxSheets = 1000;

// The longest text or value one element may hold: Excel's longest text is
// 32,767 characters.
constexpr std::size_t kMaxText = std::size_t(1) << 20;

// What a stored value costs, with the slack of the vectors that hold it.
constexpr std::uint64_t kCellCost = sizeof(StoredCell);
constexpr std::uint64_t kRowCost = 4 * sizeof(StoredRow) + 16;
constexpr std::uint64_t kTextCost = 3 * sizeof(std::string);

std::uint64_t textCost(const std::string& text)
{
    return kTextCost + (text.size() >= sizeof(std::string) / 2 ? text.size() + 17 : 0);
}

// Days between 30/12/1899 and 01/01/1904, where the 1904 date system counts from.
constexpr double k1904Offset = 1462;
// The dates a TDateTime can show: 01/01/0001 up to 31/12/9999.
constexpr double kFirstDate = -693593;
constexpr double kAfterLastDate = 2958466;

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

bool isXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && isXmlSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isXmlSpace(s.back())) s.remove_suffix(1);
    return s;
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
std::string unescape(std::string out)
{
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

// A double as XML Schema reads one: surrounding whitespace, an optional
// sign ("+" too), digits with an optional point, an optional exponent. A
// value too small for a double is 0; one too large, like INF and NaN, is
// not a number a cell can hold.
bool schemaDouble(std::string_view text, double& value)
{
    text = trimmed(text);
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    int integerDigits = 0, fractionDigits = 0;
    long magnitude = 0;  // the power of ten of the first significant digit, before the exponent
    bool significant = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++integerDigits) {
        if (!significant && text[i] != '0') significant = true;
        if (significant) ++magnitude;
    }
    if (significant) --magnitude;
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++fractionDigits) {
            if (!significant && text[i] != '0') {
                significant = true;
                magnitude = -(fractionDigits + 1);
            }
        }
    }
    if (integerDigits + fractionDigits == 0) return false;
    long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        const bool negative = i < text.size() && text[i] == '-';
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        const size_t digits = i;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
            exponent = std::min(exponent * 10 + (text[i] - '0'), 1000000L);
        if (i == digits) return false;
        if (negative) exponent = -exponent;
    }
    if (i != text.size()) return false;

    // from_chars takes a "-" but not a "+".
    const char* first = text.data() + (text[0] == '+' ? 1 : 0);
    const auto [end, ec] = std::from_chars(first, text.data() + text.size(), value);
    if (ec == std::errc::result_out_of_range && significant && magnitude + exponent < 0) {
        value = 0;
        return true;
    }
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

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

// Row 3, column 2 -> "B3".
std::string cellName(int row, int col)
{
    std::string letters;
    for (int c = col; c > 0; c = (c - 1) / 26) letters.insert(letters.begin(), char('A' + (c - 1) % 26));
    return letters + std::to_string(row);
}

// ISO 8601 "2026-12-15" or "2026-12-15T10:30:00[.000][Z]", as t="d" cells
// hold: digits only, hours 0 to 23, minutes and seconds 0 to 59.
bool parseIsoDate(std::string_view text, double& date)
{
    const char* p = text.data();
    const char* const end = p + text.size();
    auto number = [&](int digits, int& out) {
        out = 0;
        for (int i = 0; i < digits; ++i, ++p) {
            if (p == end || *p < '0' || *p > '9') return false;
            out = out * 10 + (*p - '0');
        }
        return true;
    };
    auto next = [&](char c) { return p < end && *p++ == c; };
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, whole = 0;
    double s = 0;
    if (!number(4, y) || !next('-') || !number(2, mo) || !next('-') || !number(2, d)) return false;
    rtl::TDateTime day = 0;
    if (!rtl::TryEncodeDate(y, mo, d, day)) return false;
    if (p < end && (*p == 'T' || *p == ' ')) {
        ++p;
        if (!number(2, h) || !next(':') || !number(2, mi)) return false;
        if (p < end && *p == ':') {
            const char* seconds = ++p;
            if (!number(2, whole)) return false;
            if (p < end && *p == '.') {  // a fraction of a second: ".5", ".000"
                const char* digits = ++p;
                while (p < end && *p >= '0' && *p <= '9') ++p;
                if (p == digits) return false;
            }
            std::from_chars(seconds, p, s);
        }
        if (p < end && *p == 'Z') ++p;
    }
    if (p != end || h > 23 || mi > 59 || whole > 59) return false;
    date = day + (h * 3600 + mi * 60 + s) / 86400.0;
    return true;
}

[[noreturn]] void tooLongText(const std::string& part)
{
    refuse("el libro es demasiado grande: " + part + " tiene un texto o un valor de más de "
           + std::to_string(kMaxText >> 20) + " MB");
}

// Appends the text of an element to `out`, refusing one that passes kMaxText.
void collect(std::string& out, const char* data, int length, const std::string& part)
{
    if (out.size() + std::size_t(length) > kMaxText) tooLongText(part);
    out.append(data, std::size_t(length));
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

// --- Shared strings --------------------------------------------------------

// The text of an <si>: plain <t>, or rich-text runs <r><t> concatenated;
// phonetic runs <rPh> are not part of the value.
class StringsReader : public xlsx::XmlHandler {
public:
    StringsReader(std::vector<std::string>& strings, Budget& budget, const std::string& part)
        : strings_(strings), budget_(budget), part_(part)
    {
    }

    void start(const char* name, const char**) override
    {
        ++depth_;
        if (depth_ == 2 && std::strcmp(name, "si") == 0) {
            inItem_ = true;
            item_.clear();
        } else if (inItem_ && depth_ == 3 && std::strcmp(name, "t") == 0) {
            collecting_ = 3;
        } else if (inItem_ && depth_ == 3 && std::strcmp(name, "r") == 0) {
            inRun_ = true;
            runTaken_ = false;
        } else if (inRun_ && depth_ == 4 && std::strcmp(name, "t") == 0 && !runTaken_) {
            collecting_ = 4;
            runTaken_ = true;
        }
    }
    void end(const char*) override
    {
        if (collecting_ == depth_) {
            item_ += unescape(std::move(piece_));
            piece_.clear();
            collecting_ = 0;
            if (item_.size() > kMaxText) tooLongText(part_);
        } else if (inRun_ && depth_ == 3) {
            inRun_ = false;
        } else if (inItem_ && depth_ == 2) {
            budget_.hold(textCost(item_));
            strings_.push_back(std::move(item_));
            item_.clear();
            inItem_ = false;
        }
        --depth_;
    }
    void text(const char* data, int length) override
    {
        if (collecting_ == depth_) collect(piece_, data, length, part_);
    }

private:
    std::vector<std::string>& strings_;
    Budget& budget_;
    const std::string& part_;
    int depth_ = 0;
    bool inItem_ = false, inRun_ = false, runTaken_ = false;
    int collecting_ = 0;  // the depth of the <t> whose text is collected
    std::string item_, piece_;
};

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

int intAttribute(const char** attributes, const char* name)
{
    const char* text = attribute(attributes, name);
    int value = 0;
    if (!text) return 0;
    const std::string_view t = trimmed(text);
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    return ec == std::errc() ? value : 0;
}

struct CellStyle {
    std::string numberFormat;
    bool date = false;
};

// The number format of every cell format (<cellXfs><xf>), in order.
class StylesReader : public xlsx::XmlHandler {
public:
    explicit StylesReader(Budget& budget) : budget_(budget) {}

    void start(const char* name, const char** attributes) override
    {
        ++depth_;
        if (depth_ == 2) {
            section_ = None;
            if (std::strcmp(name, "numFmts") == 0 && !numFmtsSeen_) section_ = NumFmts, numFmtsSeen_ = true;
            if (std::strcmp(name, "cellXfs") == 0 && !cellXfsSeen_) section_ = CellXfs, cellXfsSeen_ = true;
        } else if (depth_ == 3 && section_ == NumFmts && std::strcmp(name, "numFmt") == 0) {
            const char* code = attribute(attributes, "formatCode");
            std::string format = code ? code : "";
            budget_.hold(textCost(format));
            custom_[intAttribute(attributes, "numFmtId")] = std::move(format);
        } else if (depth_ == 3 && section_ == CellXfs && std::strcmp(name, "xf") == 0) {
            budget_.hold(sizeof(int) * 2);
            ids_.push_back(intAttribute(attributes, "numFmtId"));
        }
    }
    void end(const char*) override
    {
        if (depth_ == 2) section_ = None;
        --depth_;
    }
    void text(const char*, int) override {}

    std::vector<CellStyle> styles()
    {
        std::vector<CellStyle> styles;
        styles.reserve(ids_.size());
        for (const int id : ids_) {
            CellStyle style;
            auto it = custom_.find(id);
            style.numberFormat = it != custom_.end() ? it->second : builtinFormat(id);
            if (style.numberFormat == "General") style.numberFormat.clear();
            style.date = (id >= 14 && id <= 22) || (id >= 45 && id <= 47) || isDateFormat(style.numberFormat);
            budget_.hold(textCost(style.numberFormat));
            styles.push_back(std::move(style));
        }
        return styles;
    }

private:
    enum Section { None, NumFmts, CellXfs };
    Budget& budget_;
    int depth_ = 0;
    Section section_ = None;
    bool numFmtsSeen_ = false, cellXfsSeen_ = false;
    std::unordered_map<int, std::string> custom_;
    std::vector<int> ids_;
};

// --- Sheets ----------------------------------------------------------------

struct WorkbookContext {
    const std::vector<std::string>& strings;
    const std::vector<CellStyle>& styles;
    bool date1904 = false;
};

// <worksheet><sheetData><row><c><v|f|is>: the cells of the first sheetData,
// stored as they come.
class SheetReader : public xlsx::XmlHandler {
public:
    SheetReader(CellStore& store, const WorkbookContext& ctx, Budget& budget, const std::string& part)
        : store_(store), ctx_(ctx), budget_(budget), part_(part), styleFormats_(ctx.styles.size(), -1)
    {
    }

    void start(const char* name, const char** attributes) override
    {
        ++depth_;
        switch (depth_) {
        case 2:
            if (std::strcmp(name, "sheetData") == 0 && !sheetDataSeen_) inSheetData_ = sheetDataSeen_ = true;
            break;
        case 3:
            if (inSheetData_ && std::strcmp(name, "row") == 0) startRow(attribute(attributes, "r"));
            break;
        case 4:
            if (inRow_ && std::strcmp(name, "c") == 0) startCell(attributes);
            break;
        case 5:
            if (!inCell_) break;
            if (std::strcmp(name, "f") == 0) {
                hasFormula_ = true;
            } else if (std::strcmp(name, "v") == 0 && !hasValue_) {
                hasValue_ = true;
                collecting_ = 5;
            } else if (std::strcmp(name, "is") == 0 && !inlineSeen_) {
                inInline_ = inlineSeen_ = true;
            }
            break;
        case 6:
            if (!inInline_) break;
            if (std::strcmp(name, "t") == 0) {
                collecting_ = 6;
            } else if (std::strcmp(name, "r") == 0) {
                inRun_ = true;
                runTaken_ = false;
            }
            break;
        case 7:
            if (inRun_ && !runTaken_ && std::strcmp(name, "t") == 0) {
                collecting_ = 7;
                runTaken_ = true;
            }
            break;
        }
    }

    void end(const char*) override
    {
        if (collecting_ == depth_) {
            // The end of a <v> or of a <t> of an inline text.
            if (depth_ > 5) {
                inlineText_ += unescape(std::move(piece_));
                piece_.clear();
                if (inlineText_.size() > kMaxText) tooLongText(part_);
            }
            collecting_ = 0;
        } else if (depth_ == 6 && inRun_) {
            inRun_ = false;
        } else if (depth_ == 5 && inInline_) {
            inInline_ = false;
        } else if (depth_ == 4 && inCell_) {
            finishCell();
        } else if (depth_ == 3 && inRow_) {
            finishRow();
        } else if (depth_ == 2 && inSheetData_) {
            inSheetData_ = false;
        }
        --depth_;
    }

    void text(const char* data, int length) override
    {
        if (collecting_ == depth_) collect(depth_ == 5 ? value_ : piece_, data, length, part_);
    }

    void finish()
    {
        flush();
        store_.finishReading();
    }

private:
    enum class Type { Number, Shared, Text, Inline, Boolean, Error, Date };

    void startRow(const char* ref)
    {
        // Rows and cells may leave out their reference: they follow the previous one.
        if (ref) {
            const std::string_view digits(ref);
            const auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), row_);
            if (ec != std::errc() || p != digits.data() + digits.size() || row_ < 1 || row_ > kMaxRows)
                refuse("el número de fila '" + std::string(ref) + "' de " + part_ + " no es válido");
        } else {
            if (row_ == kMaxRows) refuse("hay celdas fuera de los límites de la hoja en " + part_);
            ++row_;
        }
        col_ = 0;
        inRow_ = true;
    }

    void startCell(const char** attributes)
    {
        if (const char* ref = attribute(attributes, "r")) {
            if (!parseReference(ref, row_, col_))
                refuse("la referencia de celda '" + std::string(ref) + "' de " + part_ + " no es válida");
        } else {
            ++col_;
        }
        if (row_ < 1 || row_ > kMaxRows || col_ > kMaxColumns)
            refuse("hay celdas fuera de los límites de la hoja en " + part_);
        const char* type = attribute(attributes, "t");
        type_ = Type::Number;
        if (!type) type_ = Type::Number;
        else if (std::strcmp(type, "s") == 0) type_ = Type::Shared;
        else if (std::strcmp(type, "str") == 0) type_ = Type::Text;
        else if (std::strcmp(type, "inlineStr") == 0) type_ = Type::Inline;
        else if (std::strcmp(type, "b") == 0) type_ = Type::Boolean;
        else if (std::strcmp(type, "e") == 0) type_ = Type::Error;
        else if (std::strcmp(type, "d") == 0) type_ = Type::Date;
        const char* style = attribute(attributes, "s");
        style_ = 0;
        if (style) {
            const std::string_view s = trimmed(style);
            std::from_chars(s.data(), s.data() + s.size(), style_);
        }
        inCell_ = true;
        hasFormula_ = hasValue_ = inlineSeen_ = inInline_ = inRun_ = false;
        value_.clear();
        inlineText_.clear();
    }

    void storeText(Variant::Kind kind, std::string text)
    {
        if (text.empty() && kind == Variant::Kind::Text) return;
        budget_.cell();
        budget_.hold(kCellCost + textCost(text));
        StoredCell cell;
        cell.column = std::uint16_t(col_);
        cell.kind = std::uint8_t(kind);
        cell.aux = store_.addText(std::move(text));
        add(cell);
    }

    void storeNumber(Variant::Kind kind, double number, std::uint32_t format)
    {
        budget_.cell();
        budget_.hold(kCellCost);
        StoredCell cell;
        cell.column = std::uint16_t(col_);
        cell.kind = std::uint8_t(kind);
        cell.aux = format;
        cell.number = number;
        add(cell);
    }

    // A cell goes with the cells read before it while they share a row (a
    // cell's reference may name another row than its <row>).
    void add(const StoredCell& cell)
    {
        if (row_ != cellsRow_) flush();
        cellsRow_ = row_;
        cells_.push_back(cell);
        // Cells naming the same columns again are dropped as they pile up.
        if (cells_.size() >= 2 * std::size_t(kMaxColumns)) CellStore::sortCells(cells_);
    }

    void flush()
    {
        if (cells_.empty()) return;
        budget_.hold(kRowCost);
        store_.appendRow(cellsRow_, cells_);
        cells_.clear();
    }

    const CellStyle* style() const { return style_ < ctx_.styles.size() ? &ctx_.styles[style_] : nullptr; }

    // The store's id of the cell style's number format, looked up once per style.
    std::uint32_t styleFormat()
    {
        if (style_ >= styleFormats_.size()) return 0;
        if (styleFormats_[style_] < 0) styleFormats_[style_] = store_.formatId(ctx_.styles[style_].numberFormat);
        return std::uint32_t(styleFormats_[style_]);
    }

    [[noreturn]] void refuseCell(const std::string& what) const
    {
        refuse("la celda " + cellName(row_, col_) + " de " + part_ + " " + what);
    }

    void finishCell()
    {
        inCell_ = false;
        if (type_ == Type::Inline) return storeText(Variant::Kind::Text, std::move(inlineText_));
        // A formula its writer did not calculate (openpyxl, for one) has no value
        // or an empty one: it holds nothing the user typed, so it is never empty
        // or 0. A formula that calculated the empty text is written t="str".
        if (hasFormula_ && (!hasValue_ || (value_.empty() && type_ != Type::Text)))
            return storeText(Variant::Kind::Error, kFormulaSinCalcular);
        if (value_.empty()) return;
        switch (type_) {
        case Type::Shared: {
            const std::string_view t = trimmed(value_);
            int index = -1;
            const auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), index);
            if (ec != std::errc() || p != t.data() + t.size() || index < 0 || index >= int(ctx_.strings.size()))
                refuseCell("usa un texto compartido que no existe");
            return storeText(Variant::Kind::Text, ctx_.strings[std::size_t(index)]);
        }
        case Type::Text: return storeText(Variant::Kind::Text, unescape(std::move(value_)));
        case Type::Error: return storeText(Variant::Kind::Error, unescape(std::move(value_)));
        case Type::Boolean: {
            const std::string_view t = trimmed(value_);
            if (t == "1" || t == "true") return storeNumber(Variant::Kind::Boolean, 1, 0);
            if (t == "0" || t == "false") return storeNumber(Variant::Kind::Boolean, 0, 0);
            refuseCell("tiene un valor lógico no válido");
        }
        case Type::Date: {
            double date = 0;
            if (!parseIsoDate(trimmed(value_), date)) refuseCell("tiene una fecha no válida");
            const CellStyle* s = style();
            return storeNumber(Variant::Kind::Date, date, s && s->date ? styleFormat() : store_.formatId("dd/mm/yyyy"));
        }
        case Type::Inline:
        case Type::Number: break;
        }
        double number = 0;
        if (!schemaDouble(value_, number)) refuseCell("tiene un número no válido");
        if (number == 0) number = 0;  // no "-0"
        const CellStyle* s = style();
        if (s && s->date) {
            const double date = ctx_.date1904 ? number + k1904Offset : dateFromSerial(number);
            // A date no calendar shows is kept as the number it is.
            if (date >= kFirstDate && date < kAfterLastDate) return storeNumber(Variant::Kind::Date, date, styleFormat());
        }
        storeNumber(Variant::Kind::Number, number, styleFormat());
    }

    void finishRow()
    {
        inRow_ = false;
        flush();
    }

    CellStore& store_;
    const WorkbookContext& ctx_;
    Budget& budget_;
    const std::string& part_;
    std::vector<int> styleFormats_;

    int depth_ = 0;
    bool sheetDataSeen_ = false, inSheetData_ = false, inRow_ = false, inCell_ = false;
    bool hasFormula_ = false, hasValue_ = false, inlineSeen_ = false, inInline_ = false, inRun_ = false,
         runTaken_ = false;
    int collecting_ = 0;  // the depth of the <v> or <t> whose text is collected
    int row_ = 0, col_ = 0;
    int cellsRow_ = 0;  // the row of cells_
    Type type_ = Type::Number;
    unsigned style_ = 0;
    std::string value_, piece_, inlineText_;
    std::vector<StoredCell> cells_;  // of the row being read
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
        if (package.has(stringsPart)) {
            StringsReader reader(strings, budget, stringsPart);
            package.stream(stringsPart, reader);
        }
        std::vector<CellStyle> styles;
        if (!stylesPart.empty() && package.has(stylesPart)) {
            StylesReader reader(budget);
            package.stream(stylesPart, reader);
            styles = reader.styles();
        }

        const WorkbookContext ctx{strings, styles, date1904};
        for (const auto& entry : entries) {
            Worksheet& sheet = appendSheet(book, entry.name);
            if (entry.part.empty()) continue;
            SheetReader reader(*sheet.cells_, ctx, budget, entry.part);
            package.stream(entry.part, reader);
            reader.finish();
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
