#include "Excel.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <utility>

#include "CellStore.h"
#include "Xlsx.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"

namespace excel {

namespace {

constexpr int kMaxRow = 1048576;
constexpr int kMaxColumn = 16384;
constexpr int kMaxTextLength = 32767;
constexpr int kMaxSheetNameLength = 31;

int utf8Length(const std::string& s)
{
    int n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool sameNameIgnoringCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (asciiLower(a[i]) != asciiLower(b[i])) return false;
    return true;
}

std::string_view trimBlanks(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// A number as Excel recognises it when typed: optional sign, digits with ","
// grouping thousands in threes, optional "." and decimals, then either an
// exponent or a percent sign.
std::optional<Variant> typedNumber(std::string_view s)
{
    std::string plain;  // the same number without thousands separators, for from_chars
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        if (s[i] == '-') plain += '-';
        ++i;
    }
    int integerDigits = 0, groupDigits = 0;
    bool grouped = false;
    for (; i < s.size(); ++i) {
        if (isDigit(s[i])) {
            plain += s[i];
            ++integerDigits;
            ++groupDigits;
        } else if (s[i] == ',') {
            if (integerDigits == 0 || (grouped ? groupDigits != 3 : groupDigits > 3)) return std::nullopt;
            grouped = true;
            groupDigits = 0;
        } else {
            break;
        }
    }
    if (grouped && groupDigits != 3) return std::nullopt;
    int decimals = 0;
    if (i < s.size() && s[i] == '.') {
        plain += '.';
        for (++i; i < s.size() && isDigit(s[i]); ++i, ++decimals) plain += s[i];
    }
    if (integerDigits + decimals == 0) return std::nullopt;
    bool percent = false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E') && !grouped) {
        plain += 'e';
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) plain += s[i++];
        int exponentDigits = 0;
        for (; i < s.size() && isDigit(s[i]); ++i, ++exponentDigits) plain += s[i];
        if (exponentDigits == 0) return std::nullopt;
    } else if (i < s.size() && s[i] == '%') {
        percent = true;
        plain += "e-2";
        ++i;
    }
    if (i != s.size()) return std::nullopt;

    double value = 0;
    auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (ec != std::errc() || end != plain.data() + plain.size() || !std::isfinite(value)) return std::nullopt;
    if (value == 0) value = 0;  // no "-0"
    std::string format;
    if (percent)
        format = decimals > 0 ? "0.00%" : "0%";
    else if (grouped)
        format = decimals > 0 ? "#,##0.00" : "#,##0";
    return Variant::fromNumber(value, format);
}

// "d/m/yyyy" with one or two digits for day and month, years from 1900
// (Excel has no earlier dates).
std::optional<Variant> typedDate(std::string_view s)
{
    int parts[3] = {};
    size_t i = 0;
    for (int p = 0; p < 3; ++p) {
        const size_t start = i;
        while (i < s.size() && isDigit(s[i])) parts[p] = parts[p] * 10 + (s[i++] - '0');
        const size_t digits = i - start;
        if (p < 2 ? (digits < 1 || digits > 2) : digits != 4) return std::nullopt;
        if (p < 2) {
            if (i >= s.size() || s[i] != '/') return std::nullopt;
            ++i;
        }
    }
    if (i != s.size() || parts[2] < 1900) return std::nullopt;
    rtl::TDateTime date = 0;
    if (!rtl::TryEncodeDate(parts[2], parts[1], parts[0], date)) return std::nullopt;
    return Variant::fromDate(date, "dd/mm/yyyy");
}

void checkCell(int row, int col)
{
    if (row < 1 || row > kMaxRow || col < 1 || col > kMaxColumn)
        throw ExcelError("La celda (fila " + std::to_string(row) + ", columna " + std::to_string(col)
                         + ") está fuera de los límites de la hoja");
}

}  // namespace

// --- Variant ---------------------------------------------------------------

Variant Variant::fromNumber(double value, const std::string& numberFormat)
{
    return Variant{Kind::Number, value, {}, numberFormat};
}

Variant Variant::fromText(const std::string& text)
{
    return Variant{Kind::Text, 0, text, {}};
}

Variant Variant::fromBoolean(bool value)
{
    return Variant{Kind::Boolean, value ? 1.0 : 0.0, {}, {}};
}

Variant Variant::fromDate(double date, const std::string& numberFormat)
{
    return Variant{Kind::Date, date, {}, numberFormat};
}

Variant Variant::fromError(const std::string& value)
{
    return Variant{Kind::Error, 0, value, {}};
}

std::string Variant::toString() const
{
    switch (kind) {
    case Kind::Empty: return {};
    case Kind::Number: return rtl::FloatToStr(number);
    case Kind::Text: return text;
    case Kind::Boolean: return number != 0 ? "True" : "False";
    case Kind::Date:
        // A time of day alone (day 0, 30/12/1899) shows as the time only,
        // midnight too when its format shows no day.
        if (std::trunc(number) == 0 && (number != 0 || isTimeOfDayFormat(numberFormat))) return rtl::TimeToStr(number);
        if (number == std::floor(number)) return rtl::DateToStr(number);
        return rtl::DateTimeToStr(number);
    case Kind::Error: throw ExcelError("La celda tiene el valor de error " + text + ", que no se puede leer como texto");
    }
    return {};
}

std::string Variant::toStringAsRead() const
{
    if (kind != Kind::Number || !std::isfinite(number)) return toString();
    return rtl::FloatToStrExact(number, -5, 16);
}

// --- Worksheet -------------------------------------------------------------

Worksheet::Worksheet(Workbook& book, std::string name)
    : book_(&book), name_(std::move(name)), cells_(std::make_unique<CellStore>())
{
}

Worksheet::~Worksheet() = default;

void Worksheet::setName(const std::string& name)
{
    book_->checkOpen();
    if (name.empty()) throw ExcelError("El nombre de la hoja no puede quedar vacío");
    if (utf8Length(name) > kMaxSheetNameLength)
        throw ExcelError("El nombre de hoja '" + name + "' tiene más de 31 caracteres");
    if (name.find_first_of("[]:*?/\\") != std::string::npos)
        throw ExcelError("El nombre de hoja '" + name + "' no puede contener ninguno de estos caracteres: [ ] : * ? / \\");
    if (name.front() == '\'' || name.back() == '\'')
        throw ExcelError("El nombre de hoja '" + name + "' no puede empezar ni terminar con un apóstrofo");
    if (book_->nameInUse(name, this)) throw ExcelError("Ya hay otra hoja llamada '" + name + "' en el libro");
    name_ = name;
}

void Worksheet::setText(int row, int col, const std::string& typed)
{
    if (!typed.empty() && typed.front() == '\'') {
        setValue(row, col, Variant::fromText(typed.substr(1)));
        return;
    }
    const std::string_view trimmed = trimBlanks(typed);
    if (auto number = typedNumber(trimmed)) {
        setValue(row, col, *number);
    } else if (auto date = typedDate(trimmed)) {
        setValue(row, col, *date);
    } else {
        setValue(row, col, Variant::fromText(typed));
    }
}

void Worksheet::setNumber(int row, int col, double value, const std::string& numberFormat)
{
    setValue(row, col, Variant::fromNumber(value, numberFormat));
}

void Worksheet::setValue(int row, int col, const Variant& value)
{
    book_->checkOpen();
    checkCell(row, col);
    if (value.isEmpty() || (value.kind == Variant::Kind::Text && value.text.empty())) {
        cells_->erase(row, col);
        return;
    }
    const bool hasText = value.kind == Variant::Kind::Text || value.kind == Variant::Kind::Error;
    if (hasText && excelLength(value.text) > std::size_t(kMaxTextLength))
        throw ExcelError("El texto para la celda (fila " + std::to_string(row) + ", columna " + std::to_string(col)
                         + ") pasa de 32767 caracteres, el máximo de una celda");
    if ((value.kind == Variant::Kind::Number || value.kind == Variant::Kind::Date) && !std::isfinite(value.number))
        throw ExcelError("El valor para la celda (fila " + std::to_string(row) + ", columna " + std::to_string(col)
                         + ") no es un número válido");
    Variant stored = value;
    if (stored.kind != Variant::Kind::Text && stored.kind != Variant::Kind::Error) stored.text.clear();
    if (stored.kind == Variant::Kind::Boolean) {
        stored.number = stored.number != 0 ? 1 : 0;
        stored.numberFormat.clear();
    }
    cells_->set(row, col, stored);
}

Variant Worksheet::cell(int row, int col) const
{
    book_->checkOpen();
    checkCell(row, col);
    return cells_->get(row, col);
}

int Worksheet::lastRow() const
{
    return cells_->lastRow();
}

int Worksheet::lastColumn() const
{
    return cells_->lastColumn();
}

// --- Workbook --------------------------------------------------------------

void Workbook::checkOpen() const
{
    if (closed_) throw ExcelError("El libro ya está cerrado");
}

Worksheet& Workbook::sheet(int index)
{
    return const_cast<Worksheet&>(std::as_const(*this).sheet(index));
}

const Worksheet& Workbook::sheet(int index) const
{
    checkOpen();
    if (index < 1 || index > sheetCount())
        throw ExcelError("El libro no tiene la hoja " + std::to_string(index) + " (tiene "
                         + std::to_string(sheetCount()) + ")");
    return *sheets_[index - 1];
}

Worksheet& Workbook::addSheet()
{
    checkOpen();
    int n = sheetCount() + 1;
    while (nameInUse("Hoja" + std::to_string(n), nullptr)) ++n;
    return appendSheet("Hoja" + std::to_string(n));
}

Worksheet& Workbook::appendSheet(std::string name)
{
    sheets_.push_back(std::unique_ptr<Worksheet>(new Worksheet(*this, std::move(name))));
    return *sheets_.back();
}

bool Workbook::nameInUse(const std::string& name, const Worksheet* except) const
{
    for (const auto& sheet : sheets_)
        if (sheet.get() != except && sameNameIgnoringCase(sheet->name_, name)) return true;
    return false;
}

void Workbook::saveAs(const std::filesystem::path& file)
{
    checkOpen();
    writeXlsx(*this, file);
    file_ = file;
}

void Workbook::close()
{
    // The sheets stay allocated so that references the caller still holds
    // fail with ExcelError instead of pointing at freed memory.
    for (auto& sheet : sheets_) sheet->cells_->clear();
    closed_ = true;
}

// --- Application -----------------------------------------------------------

void Application::setSheetsInNewWorkbook(int n)
{
    if (n < 1 || n > 255)
        throw ExcelError("El número de hojas de un libro nuevo debe estar entre 1 y 255 (se pidió "
                         + std::to_string(n) + ")");
    sheetsInNewWorkbook_ = n;
}

Workbook& Application::addWorkbook()
{
    std::unique_ptr<Workbook> book(new Workbook);
    for (int i = 1; i <= sheetsInNewWorkbook_; ++i) book->appendSheet("Hoja" + std::to_string(i));
    workbooks_.push_back(std::move(book));
    return *workbooks_.back();
}

Workbook& Application::open(const std::filesystem::path& file)
{
    std::unique_ptr<Workbook> book(new Workbook);
    XlsxReader::read(file, *book);
    book->file_ = file;
    workbooks_.push_back(std::move(book));
    return *workbooks_.back();
}

void Application::quit()
{
    for (auto& book : workbooks_) book->close();
    workbooks_.clear();
}

}  // namespace excel
