// Writes the in-memory workbook with libxlsxwriter. Cells are kept sorted by
// row and column, which is the order libxlsxwriter writes them in anyway.
//
// libxlsxwriter writes numbers with 16 significant digits, which changes some
// doubles (0.30000000000000004 reads back as 0.3); once it has written the
// file, the number cells that 16 digits would change get the shortest text
// that reads back as exactly the same double (at most 17 digits). A date on
// 31/12/1899, which no Excel serial number shows, is rewritten as an ISO
// date cell (t="d"). A text longer than libxlsxwriter takes once escaped
// (Excel's limit is checked when it is stored, counted as Excel counts) is
// written as a number and put in afterwards as an inline text. Sheets
// without such a cell are left as written.
#include <xlsxwriter.h>
#include <zip.h>

#include <locale.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <pugixml.hpp>
#include <sstream>

#include "CellStore.h"
#include "Xlsx.h"
#include "ZipSource.h"

namespace excel {

namespace {

// libxlsxwriter prints numbers with the C library, which follows the
// workstation's locale once Qt has set it: under a decimal-comma locale the
// file would hold "1234,5", which no reader takes. While a workbook is
// written this thread uses the "C" numbers, whatever the process locale.
class ClassicNumbers {
public:
    ClassicNumbers()
        : classic_(newlocale(LC_NUMERIC_MASK, "C", duplocale(LC_GLOBAL_LOCALE))),
          previous_(classic_ ? uselocale(classic_) : nullptr)
    {
    }
    ~ClassicNumbers()
    {
        if (!classic_) return;
        uselocale(previous_);
        freelocale(classic_);
    }
    ClassicNumbers(const ClassicNumbers&) = delete;
    ClassicNumbers& operator=(const ClassicNumbers&) = delete;

private:
    locale_t classic_;
    locale_t previous_;
};

const char* const kDateFormat = "dd/mm/yyyy";
const char* const kDateTimeFormat = "dd/mm/yyyy hh:mm:ss";

std::string reasonFor(lxw_error error)
{
    switch (error) {
    case LXW_ERROR_CREATING_XLSX_FILE:
        return "no se pudo crear el archivo (compruebe que la carpeta existe y que se puede escribir en ella)";
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
        return "no se pudo usar un archivo temporal";
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
        return "no hay memoria suficiente";
    default:
        return lxw_strerror(error);
    }
}

std::string xmlText(const std::string& text);

// One lxw_format per distinct number format; General needs none.
class Formats {
public:
    explicit Formats(lxw_workbook* book) : book_(book) {}

    lxw_format* get(const std::string& numberFormat)
    {
        if (numberFormat.empty() || numberFormat == "General") return nullptr;
        auto [it, added] = formats_.try_emplace(numberFormat, nullptr);
        if (added) {
            it->second = workbook_add_format(book_);
            format_set_num_format(it->second, xmlText(numberFormat).c_str());
        }
        return it->second;
    }

private:
    lxw_workbook* book_;
    std::map<std::string, lxw_format*> formats_;
};

// A text that holds what looks like one of Excel's "_xHHHH_" escapes gets the
// underscore escaped ("_x005F_"), so that it reads back as written.
std::string escapeLiteralEscapes(const std::string& text)
{
    if (text.find("_x") == std::string::npos) return text;
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool escape = text[i] == '_' && i + 6 < text.size() && text[i + 1] == 'x' && text[i + 6] == '_'
                            && std::isxdigit(static_cast<unsigned char>(text[i + 2]))
                            && std::isxdigit(static_cast<unsigned char>(text[i + 3]))
                            && std::isxdigit(static_cast<unsigned char>(text[i + 4]))
                            && std::isxdigit(static_cast<unsigned char>(text[i + 5]));
        out += escape ? "_x005F_" : text.substr(i, 1);
    }
    return out;
}

// Walks the text as XML can hold it: `kept(i, length)` for each well-formed
// character, `replaced()` for what becomes U+FFFD, the replacement
// character (a byte that is not part of valid UTF-8, a NUL, the
// non-characters U+FFFE and U+FFFF).
template <class Kept, class Replaced>
void forEachCharacter(const std::string& text, Kept kept, Replaced replaced)
{
    const auto byte = [&](size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u; };
    const auto continuation = [](unsigned c) { return (c & 0xC0) == 0x80; };
    for (size_t i = 0; i < text.size();) {
        const unsigned c = byte(i);
        if (c == 0) {
            replaced();
            ++i;
            continue;
        }
        if (c < 0x80) {
            kept(i, 1);
            ++i;
            continue;
        }
        // The well-formed sequences of Unicode's table 3-7: no overlong
        // forms, no surrogate halves, nothing past U+10FFFF.
        size_t length = 0;
        unsigned low = 0x80, high = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) length = 2;
        else if (c >= 0xE0 && c <= 0xEF) length = 3, low = c == 0xE0 ? 0xA0 : 0x80, high = c == 0xED ? 0x9F : 0xBF;
        else if (c >= 0xF0 && c <= 0xF4) length = 4, low = c == 0xF0 ? 0x90 : 0x80, high = c == 0xF4 ? 0x8F : 0xBF;
        bool valid = length > 0 && byte(i + 1) >= low && byte(i + 1) <= high;
        for (size_t k = 2; valid && k < length; ++k) valid = continuation(byte(i + k));
        if (!valid) {
            replaced();
            ++i;
            continue;
        }
        const bool nonCharacter = length == 3 && c == 0xEF && byte(i + 1) == 0xBF && byte(i + 2) >= 0xBE;
        if (nonCharacter) replaced();
        else kept(i, length);
        i += length;
    }
}

// The text as XML can hold it; nothing is cut.
std::string xmlText(const std::string& text)
{
    static const char* const kReplacement = "\xEF\xBF\xBD";
    std::string out;
    out.reserve(text.size());
    forEachCharacter(
        text, [&](size_t i, size_t length) { out.append(text, i, length); }, [&] { out += kReplacement; });
    return out;
}

// The longest text libxlsxwriter writes, which it counts in characters
// once the text is escaped.
constexpr std::size_t kLongestWrittenText = 32767;

std::size_t codePoints(const std::string& text)
{
    std::size_t n = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

// An inline text as libxlsxwriter writes a shared one: control characters
// other than tab and line feed as Excel's escapes.
std::string inlineText(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n') {
            char escape[8];
            std::snprintf(escape, sizeof escape, "_x%04X_", unsigned(c));
            out += escape;
        } else {
            out += c;
        }
    }
    return out;
}

// Whether libxlsxwriter's "%.16G" reads back as another double.
bool changedBy16Digits(double value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.16G", value);
    return std::strtod(buffer, nullptr) != value;
}

std::string exactNumber(double value)
{
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, ec == std::errc() ? end : buffer);
}

// 1899-12-31T18:00:00 for a date in [1, 2) (31/12/1899 and its times).
std::string isoDate1899(double date)
{
    const long long ms = std::min(std::llround((date - 1) * 86400000.0), 86399999LL);
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "1899-12-31T%02lld:%02lld:%02lld", ms / 3600000, ms / 60000 % 60, ms / 1000 % 60);
    std::string text = buffer;
    if (ms % 1000) {
        std::snprintf(buffer, sizeof buffer, ".%03lld", ms % 1000);
        text += buffer;
    }
    return text;
}

// What a cell's value is rewritten to: the number spelled out exactly, an
// ISO date, or a text longer than libxlsxwriter writes (once escaped), put
// in place of the number written for it.
struct Rewrite {
    enum class Kind { Number, IsoDate, Text };
    std::string value;
    Kind kind = Kind::Number;
};

// Every cell of one sheet in row-major order: its rewrite, or nothing (a
// text, a boolean, a number 16 digits keep).
using SheetNumbers = std::vector<std::optional<Rewrite>>;

std::optional<Rewrite> rewriteOf(const Variant& value, const std::string& text)
{
    if (!text.empty() && codePoints(text) > kLongestWrittenText) return Rewrite{inlineText(text), Rewrite::Kind::Text};
    if (value.kind == Variant::Kind::Date && value.number >= 1 && value.number < 2)
        return Rewrite{isoDate1899(value.number), Rewrite::Kind::IsoDate};
    if (value.kind != Variant::Kind::Number && value.kind != Variant::Kind::Date) return std::nullopt;
    const double number = value.kind == Variant::Kind::Date ? serialFromDate(value.number) : value.number;
    if (!changedBy16Digits(number)) return std::nullopt;
    return Rewrite{exactNumber(number), Rewrite::Kind::Number};
}

// Rewrites the value of every number cell of the sheets libxlsxwriter wrote
// (xl/worksheets/sheetN.xml, cells in row-major order like ours).
void writeExactNumbers(const std::vector<SheetNumbers>& sheets, const std::filesystem::path& file)
{
    int error = 0;
    zip_t* zip = zip_open(file.c_str(), 0, &error);
    if (!zip) throw std::runtime_error("no se pudo volver a abrir el libro escrito");
    std::vector<std::string> keep;  // zip_source_buffer reads them at zip_close
    keep.reserve(sheets.size());
    const auto fail = [&](const std::string& reason) {
        zip_discard(zip);
        throw std::runtime_error(reason);
    };
    for (size_t i = 0; i < sheets.size(); ++i) {
        const SheetNumbers& numbers = sheets[i];
        if (std::none_of(numbers.begin(), numbers.end(), [](const auto& n) { return n.has_value(); })) continue;

        const std::string part = "xl/worksheets/sheet" + std::to_string(i + 1) + ".xml";
        zip_stat_t st;
        zip_file_t* f = zip_stat(zip, part.c_str(), 0, &st) == 0 ? zip_fopen(zip, part.c_str(), 0) : nullptr;
        if (!f) fail("falta la hoja " + part);
        std::string xml(st.size, '\0');
        const zip_int64_t n = zip_fread(f, xml.data(), st.size);
        zip_fclose(f);
        if (n != zip_int64_t(st.size)) fail("no se pudo releer la hoja " + part);

        pugi::xml_document doc;
        if (!doc.load_buffer(xml.data(), xml.size())) fail("la hoja " + part + " quedó mal formada");
        auto cell = numbers.begin();
        for (pugi::xml_node row : doc.child("worksheet").child("sheetData").children("row")) {
            for (pugi::xml_node c : row.children("c")) {
                if (cell == numbers.end()) fail("la hoja " + part + " tiene celdas de más");
                if (*cell) {
                    const Rewrite& rewrite = **cell;
                    const auto setType = [&](const char* type) {
                        pugi::xml_attribute t = c.attribute("t");
                        (t ? t : c.append_attribute("t")).set_value(type);
                    };
                    if (rewrite.kind == Rewrite::Kind::Text) {
                        c.remove_child("v");
                        setType("inlineStr");
                        pugi::xml_node t = c.append_child("is").append_child("t");
                        t.append_attribute("xml:space").set_value("preserve");
                        t.text().set(rewrite.value.c_str());
                    } else {
                        c.child("v").text().set(rewrite.value.c_str());
                        if (rewrite.kind == Rewrite::Kind::IsoDate) setType("d");
                    }
                }
                ++cell;
            }
        }
        if (cell != numbers.end()) fail("a la hoja " + part + " le faltan celdas");

        std::ostringstream out;
        doc.save(out, "", pugi::format_raw);
        keep.push_back(out.str());
        zip_source_t* source = zip_source_buffer(zip, keep.back().data(), keep.back().size(), 0);
        if (!source || zip_file_add(zip, part.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
            if (source) zip_source_free(source);
            fail("no se pudo reescribir la hoja " + part);
        }
    }
    if (zip_close(zip) != 0) fail("no se pudo cerrar el libro: " + xlsx::zipProblem(zip_error_code_zip(zip_get_error(zip))));
}

// `text` is what a text or an error value is written as.
lxw_error writeCell(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t col, const Variant& value,
                    const std::string& text, Formats& formats)
{
    switch (value.kind) {
    case Variant::Kind::Number:
        return worksheet_write_number(sheet, row, col, value.number, formats.get(value.numberFormat));
    case Variant::Kind::Date: {
        std::string format = value.numberFormat;
        if (format.empty()) format = value.number == std::floor(value.number) ? kDateFormat : kDateTimeFormat;
        return worksheet_write_number(sheet, row, col, serialFromDate(value.number), formats.get(format));
    }
    case Variant::Kind::Text:
    case Variant::Kind::Error:  // an error value is kept as its text: no formula is written
        return worksheet_write_string(sheet, row, col, text.c_str(), nullptr);
    case Variant::Kind::Boolean:
        return worksheet_write_boolean(sheet, row, col, value.number != 0, nullptr);
    case Variant::Kind::Empty:
        break;
    }
    return LXW_NO_ERROR;
}

}  // namespace

std::size_t excelLength(const std::string& text)
{
    std::size_t units = 0;
    forEachCharacter(
        text, [&](size_t, size_t length) { units += length == 4 ? 2 : 1; }, [&] { ++units; });
    return units;
}

void writeXlsx(const Workbook& book, const std::filesystem::path& file)
{
    const auto fail = [&](const std::string& reason) {
        return ExcelError("No se pudo grabar el libro " + file.string() + ": " + reason);
    };

    // Checked here too so that the common case gets a clear message (and
    // libxlsxwriter does not print its own on standard error).
    std::error_code ec;
    const std::filesystem::path folder = file.parent_path();
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec))
        throw fail("la carpeta " + folder.string() + " no existe");

    const ClassicNumbers classicNumbers;
    lxw_workbook_options options = {};
    options.constant_memory = LXW_FALSE;
    lxw_workbook* out = workbook_new_opt(file.c_str(), &options);
    if (!out) throw fail("no se pudo preparar el libro");

    Formats formats(out);
    std::vector<SheetNumbers> numbers;
    lxw_error error = LXW_NO_ERROR;
    for (int i = 1; i <= book.sheetCount() && error == LXW_NO_ERROR; ++i) {
        const Worksheet& sheet = book.sheet(i);
        lxw_worksheet* ws = workbook_add_worksheet(out, xmlText(sheet.name_).c_str());
        if (!ws) {
            lxw_workbook_free(out);
            throw fail("el nombre de hoja '" + sheet.name_ + "' no es válido");
        }
        SheetNumbers& written = numbers.emplace_back();
        for (const StoredRow& row : sheet.cells_->rows()) {
            for (const StoredCell& cell : row.cells) {
                const Variant value = sheet.cells_->value(cell);
                if (value.kind == Variant::Kind::Number || value.kind == Variant::Kind::Date) {
                    if (!std::isfinite(value.number)) {
                        lxw_workbook_free(out);
                        throw fail("la celda (fila " + std::to_string(row.row) + ", columna "
                                   + std::to_string(cell.column) + ") no tiene un número válido");
                    }
                }
                std::string text;
                if (value.kind == Variant::Kind::Text || value.kind == Variant::Kind::Error) {
                    text = escapeLiteralEscapes(xmlText(value.text));
                    // An error value without a text (only a program makes
                    // one) has nothing to write: the cell stays empty.
                    if (text.empty()) continue;
                }
                std::optional<Rewrite> rewrite = rewriteOf(value, text);
                const lxw_row_t r = lxw_row_t(row.row - 1);
                const lxw_col_t c = lxw_col_t(cell.column - 1);
                // A text libxlsxwriter would find too long is put in afterwards.
                error = rewrite && rewrite->kind == Rewrite::Kind::Text ? worksheet_write_number(ws, r, c, 0, nullptr)
                                                                        : writeCell(ws, r, c, value, text, formats);
                written.push_back(std::move(rewrite));
                if (error != LXW_NO_ERROR) break;
            }
            if (error != LXW_NO_ERROR) break;
        }
    }
    if (error != LXW_NO_ERROR) {
        lxw_workbook_free(out);
        throw fail(reasonFor(error));
    }
    error = workbook_close(out);
    if (error != LXW_NO_ERROR) throw fail(reasonFor(error));
    try {
        writeExactNumbers(numbers, file);
    } catch (const std::runtime_error& e) {
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
        throw fail(e.what());
    }
}

}  // namespace excel
