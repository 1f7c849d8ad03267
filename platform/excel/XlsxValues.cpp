#include "XlsxValues.h"

#include <charconv>
#include <algorithm>
#include <cmath>

#include "XlsxPackage.h"
#include "rtl/DateUtils.h"

namespace excel::xlsx {

namespace {

constexpr std::uint64_t kTextCost = 3 * sizeof(std::string);

}  // namespace

std::uint64_t textCost(const std::string& text)
{
    return kTextCost + (text.size() >= sizeof(std::string) / 2 ? text.size() + 17 : 0);
}

namespace {

bool isXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && isXmlSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isXmlSpace(s.back())) s.remove_suffix(1);
    return s;
}

namespace {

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

}  // namespace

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
    for (; *p >= 'A' && *p <= 'Z'; ++p) {
        col = col * 26 + (*p - 'A' + 1);
        if (col > kMaxColumns) return false;
    }
    if (p == ref) return false;
    const char* digits = p;
    if (*p == '0') return false;  // "B01" is no reference Excel writes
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

// ISO 8601 "2026-12-15", "2026-12-15T10:30:00[.000][Z]" or a time of day
// alone, "10:30[:00[.000]]" (day 0), as t="d" cells hold: digits only, hours
// 0 to 23, minutes and seconds 0 to 59. A time is kept to the millisecond,
// within its second: 23:59:59.9999 is not the next day.
bool parseIsoDate(std::string_view text, double& date, bool& timeOnly)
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
    int h = 0, mi = 0, whole = 0;
    double s = 0;
    // "hh:mm[:ss[.f]][Z]"
    auto time = [&] {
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
        return true;
    };
    rtl::TDateTime day = 0;
    timeOnly = text.size() > 2 && text[2] == ':';
    if (timeOnly) {
        if (!time()) return false;
    } else {
        int y = 0, mo = 0, d = 0;
        if (!number(4, y) || !next('-') || !number(2, mo) || !next('-') || !number(2, d)) return false;
        if (!rtl::TryEncodeDate(y, mo, d, day)) return false;
        if (p < end && (*p == 'T' || *p == ' ')) {
            ++p;
            if (!time()) return false;
        }
    }
    if (p != end || h > 23 || mi > 59 || whole > 59) return false;
    const double milliseconds = std::min(std::round(s * 1000), whole * 1000.0 + 999);
    date = day + ((h * 3600 + mi * 60) * 1000.0 + milliseconds) / 86400000.0;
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

}  // namespace excel::xlsx
