/*
 * Converts integers and floating-point numbers to and from text, taking the separators from a
 * settings object instead of the system locale. For display, a double becomes a Decimal of 15
 * significant digits and is rounded on those digits. FormatFloat picks one of up to three pattern
 * sections, parses it into a Section, rounds with roundFor and writes with render; rounding has to
 * come before writing, because it can turn the value into zero or add a digit. The Try functions
 * return false and leave their output alone on bad text, and the throwing ones are built on them.
 */
#include "SysUtils.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <vector>

namespace rtl {

TFormatSettings FormatSettings;

namespace {

// The cast matters where char is signed: bytes above 127 would be negative there and count as
// blanks, so accented letters would be trimmed away.
bool isBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexValue(char c)
{
    if (isDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A finite non-negative value as decimal digits: value = 0.digits * 10^point.
// "digits" has no leading or trailing zeros; zero is an empty string.
struct Decimal {
    // 123.45 is "12345" with point 3, and 0.00123 is "123" with point -2.
    std::string digits;
    int point = 0;

    bool isZero() const { return digits.empty(); }

    // The digit at position i counted from the first significant one, with
    // the zeros past the end.
    char at(int i) const { return i >= 0 && i < int(digits.size()) ? digits[i] : '0'; }

    void trim()
    {
        while (!digits.empty() && digits.back() == '0') digits.pop_back();
        // Gives zero a single form, whatever rounding left in point.
        if (digits.empty()) point = 0;
    }

    // Keeps the first `keep` digits, rounding half away from zero.
    void roundTo(int keep)
    {
        if (keep >= int(digits.size())) return;
        // The first digit lies more than one place below the last one kept, so the value rounds to
        // zero: 0.04 shown without decimals has point -1, hence keep -1.
        if (keep < 0) {
            digits.clear();
            point = 0;
            return;
        }
        // keep may be 0, and then the first digit alone decides: 0.6 becomes 1 through the carry
        // below.
        bool up = digits[keep] >= '5';
        digits.resize(keep);
        if (up) {
            int i = keep - 1;
            while (i >= 0 && digits[i] == '9') digits[i--] = '0';
            if (i >= 0) {
                ++digits[i];
            } else {
                // The carry ran past the first digit. 9.96 kept to two digits goes from "99" to
                // "00" to "100" with point 2, which trim shortens to "1", meaning 10.
                digits.insert(digits.begin(), '1');
                ++point;
            }
        }
        trim();
    }
};

// The value's 15-significant-digit decimal form, sign dropped.
Decimal toDecimal15(double value)
{
    Decimal d;
    if (value == 0) return d;
    char buf[64];
    // Precision 14 plus the leading digit makes 15 significant digits, which hides binary noise:
    // 0.1 + 0.2 comes out as 0.3. The value must be finite, or there is no 'e' to find; FloatToStr
    // and FormatFloat check that first.
    auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
    std::string text(buf, r.ptr);  // "d.ddddddddddddddde+XX"
    size_t e = text.find('e');
    d.digits = text.substr(0, 1) + text.substr(2, e - 2);
    int exponent = 0;
    // from_chars accepts a minus but no plus, so a '+' is skipped. For 1234.5 the exponent is 3
    // and point becomes 4, as Decimal puts the point before the first digit.
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);
    d.point = exponent + 1;
    d.trim();
    return d;
}

std::string nonFinite(double value)
{
    if (std::isnan(value)) return "NAN";
    return value < 0 ? "-INF" : "INF";
}

}  // namespace

std::string Trim(const std::string& s) { return TrimLeft(TrimRight(s)); }

std::string TrimLeft(const std::string& s)
{
    size_t i = 0;
    while (i < s.size() && isBlank(s[i])) ++i;
    return s.substr(i);
}

std::string TrimRight(const std::string& s)
{
    size_t n = s.size();
    while (n > 0 && isBlank(s[n - 1])) --n;
    return s.substr(0, n);
}

// ---------------------------------------------------------------- integers

bool TryStrToInt(const std::string& s, int& value)
{
    // Blanks are skipped only in front; one after the digits fails as a non-digit.
    size_t i = 0;
    while (i < s.size() && isBlank(s[i])) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';

    bool hex = false;
    if (i < s.size() && s[i] == '$') {
        hex = true;
        ++i;
    } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    // Empty text, or a sign or prefix with nothing behind it, is no number.
    if (i == s.size()) return false;

    // Hexadecimal text is a 32-bit pattern ("$FFFFFFFF" is -1); decimal text
    // must be within the int range.
    uint64_t magnitude = 0;
    const uint64_t limit = hex ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
    for (; i < s.size(); ++i) {
        int digit = hex ? hexValue(s[i]) : (isDigit(s[i]) ? s[i] - '0' : -1);
        if (digit < 0) return false;
        magnitude = magnitude * (hex ? 16 : 10) + digit;
        // Checked after each digit, so magnitude stays far from 64-bit overflow however long the
        // text is.
        if (magnitude > limit) return false;
    }
    uint32_t bits = static_cast<uint32_t>(magnitude);
    // Negated as unsigned because 2147483648 does not fit an int; its bit pattern is its own
    // negation and reads back as -2147483648.
    if (negative) bits = 0u - bits;
    value = static_cast<int32_t>(bits);
    return true;
}

int StrToInt(const std::string& s)
{
    int value = 0;
    if (!TryStrToInt(s, value)) throw EConvertError("'" + s + "' no es un número entero válido");
    return value;
}

// Text that TryStrToInt refuses, empty text included, gives def.
int StrToIntDef(const std::string& s, int def)
{
    int value = 0;
    return TryStrToInt(s, value) ? value : def;
}

std::string IntToStr(long long value)
{
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

// ---------------------------------------------------------- floating point

bool TryStrToFloat(const std::string& s, double& value, const TFormatSettings& fs)
{
    const std::string t = Trim(s);
    size_t i = 0;
    std::string text;  // rebuilt as "-123.45e-6" for from_chars
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        if (t[i] == '-') text += '-';
        ++i;
    }

    int intDigits = 0, fracDigits = 0;
    // With a point as separator, "1234" gives 4 and "0.001" gives -2: leading zeros count for
    // nothing before the separator and subtract one each after it.
    int magnitude = 0;  // rough power of ten of the mantissa, for underflow
    bool nonZeroSeen = false;
    for (; i < t.size() && isDigit(t[i]); ++i, ++intDigits) {
        text += t[i];
        if (t[i] != '0') nonZeroSeen = true;
        if (nonZeroSeen) ++magnitude;
    }
    if (i < t.size() && t[i] == fs.DecimalSeparator) {
        text += '.';
        for (++i; i < t.size() && isDigit(t[i]); ++i, ++fracDigits) {
            text += t[i];
            if (t[i] != '0') nonZeroSeen = true;
            if (!nonZeroSeen) --magnitude;
        }
    }
    // Digits on one side are enough, so with a comma as separator both "5," and ",5" pass, but a
    // lone comma does not.
    if (intDigits + fracDigits == 0) return false;

    long long exponent = 0;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        text += 'e';
        ++i;
        bool negativeExp = false;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
            negativeExp = t[i] == '-';
            if (negativeExp) text += '-';
            ++i;
        }
        size_t start = i;
        for (; i < t.size() && isDigit(t[i]); ++i) {
            text += t[i];
            // Growth stops once 100000 is reached, so a long run of exponent digits cannot
            // overflow; text still receives them all.
            if (exponent < 100000) exponent = exponent * 10 + (t[i] - '0');
        }
        if (i == start) return false;
        if (negativeExp) exponent = -exponent;
    }
    // Thousands separators are not read: with a comma as decimal separator, "1.234,5" stops at the
    // point and fails here.
    if (i != t.size()) return false;

    double result = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), result);
    // from_chars reports overflow and underflow with the same error, so the estimate tells them
    // apart: "1e400" gives 1 + 400 and fails, "1e-400" gives 1 - 400 and becomes zero with its
    // sign kept.
    if (r.ec == std::errc::result_out_of_range) {
        if (magnitude + exponent > 0) return false;  // too large
        result = text[0] == '-' ? -0.0 : 0.0;        // too small: zero
    } else if (r.ec != std::errc() || r.ptr != text.data() + text.size()) {
        return false;
    }
    value = result;
    return true;
}

bool TryStrToFloat(const std::string& s, double& value)
{
    return TryStrToFloat(s, value, FormatSettings);
}

double StrToFloat(const std::string& s, const TFormatSettings& fs)
{
    double value = 0;
    if (!TryStrToFloat(s, value, fs)) throw EConvertError("'" + s + "' no es un número válido");
    return value;
}

double StrToFloat(const std::string& s) { return StrToFloat(s, FormatSettings); }

std::string FloatToStr(double value, const TFormatSettings& fs)
{
    if (!std::isfinite(value)) return nonFinite(value);
    Decimal d = toDecimal15(value);
    if (d.isZero()) return "0";

    std::string out = value < 0 ? "-" : "";
    if (d.point >= -4 && d.point <= 15) {
        // Fixed: at most 15 digits before the point, at least 0.00001.
        if (d.point <= 0) {
            out += '0';
            out += fs.DecimalSeparator;
            out += std::string(-d.point, '0') + d.digits;
        } else {
            // at() supplies the zeros that trim removed: 1200 is "12" with point 4.
            for (int i = 0; i < d.point; ++i) out += d.at(i);
            if (int(d.digits.size()) > d.point) {
                out += fs.DecimalSeparator;
                out += d.digits.substr(d.point);
            }
        }
    } else {
        out += d.digits[0];
        if (d.digits.size() > 1) {
            out += fs.DecimalSeparator;
            out += d.digits.substr(1);
        }
        // The first digit stands before the separator here, hence point - 1: 1.5e20 has digits
        // "15" and point 21 and ends in "E20".
        out += 'E' + IntToStr(d.point - 1);
    }
    return out;
}

std::string FloatToStr(double value) { return FloatToStr(value, FormatSettings); }

// Unlike FloatToStr, this keeps as many digits as it takes to read the same double back, and
// writes '.' whatever the settings say. Both bounds are inclusive and apply to the power of ten of
// the first digit; outside them the result takes the E form.
std::string FloatToStrExact(double value, int lowestFixed, int highestFixed)
{
    if (!std::isfinite(value)) return FloatToStr(value);
    if (value == 0) return "0";
    // "d.ddde-05": the shortest digits that read back as `value`.
    char buf[64];
    const auto end = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific).ptr;
    const std::string text(buf, end);
    const std::size_t e = text.find('e');
    // A single digit comes without a point, as in "5e-02"; e is then 1 and there is no fraction to
    // cut out.
    const std::string digits = text.substr(0, 1) + (e > 1 ? text.substr(2, e - 2) : std::string());
    int exponent = 0;
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);

    std::string out = value < 0 ? "-" : "";
    if (exponent < lowestFixed || exponent > highestFixed) {
        out += digits.substr(0, 1);
        if (digits.size() > 1) out += "." + digits.substr(1);
        return out + "E" + std::to_string(exponent);
    }
    if (exponent < 0) return out + "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    // Number of digits before the point. 1234.5 has digits "12345" and exponent 3, so it is cut
    // after 4; 1200 has only "12" and is filled with two zeros.
    const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= whole) return out + digits + std::string(whole - digits.size(), '0');
    return out + digits.substr(0, whole) + "." + digits.substr(whole);
}

// ------------------------------------------------------------ FormatFloat

namespace {

// One ";"-separated part of a FormatFloat pattern, read into the pieces the
// output is built from.
struct Section {
    enum Kind { IntDigit, FracDigit, Point, Exponent, Literal };
    struct Item {
        Kind kind;
        std::string text;  // Literal: the text; Exponent: "E+" / "e-" ...
        int digits = 0;    // Exponent: minimum exponent digits
    };
    // Kept in pattern order, as render walks it once; the counters describe the pattern as a
    // whole. "#,##0.0#" gives intPlaces 4, intZeros 1, fracPlaces 2, fracZeros 1 and thousands
    // set.
    std::vector<Item> items;
    int intPlaces = 0;     // "0" and "#" before the point
    int intZeros = 0;      // placeholders from the first "0" before the point
    int fracPlaces = 0;    // "0" and "#" after the point
    int fracZeros = 0;     // up to the last "0" after the point
    bool thousands = false;
    bool scientific = false;
    // Lets FormatFloat leave out the minus for a section that is only text.
    bool hasDigits = false;
};

Section parseSection(const std::string& f)
{
    Section sec;
    bool afterPoint = false;
    bool afterExponent = false;
    auto literal = [&](const std::string& text) {
        if (!sec.items.empty() && sec.items.back().kind == Section::Literal)
            sec.items.back().text += text;
        else
            sec.items.push_back({Section::Literal, text});
    };

    for (size_t i = 0; i < f.size(); ++i) {
        char c = f[i];
        if (c == '"' || c == '\'') {
            size_t end = f.find(c, i + 1);
            if (end == std::string::npos) end = f.size();
            literal(f.substr(i + 1, end - i - 1));
            i = end;
        } else if (afterExponent) {
            // Past the exponent a '0' or '#' is printed as it stands and takes no digit.
            literal(std::string(1, c));
        } else if (c == '0' || c == '#') {
            sec.hasDigits = true;
            if (afterPoint) {
                ++sec.fracPlaces;
                if (c == '0') sec.fracZeros = sec.fracPlaces;
                sec.items.push_back({Section::FracDigit, ""});
            } else {
                ++sec.intPlaces;
                // From the first '0' on, a '#' forces a digit too: "#0#" shows at least two.
                if (c == '0' && sec.intZeros == 0) sec.intZeros = 1;
                else if (sec.intZeros > 0) ++sec.intZeros;
                sec.items.push_back({Section::IntDigit, ""});
            }
        } else if (c == '.' && !afterPoint) {
            afterPoint = true;
            sec.items.push_back({Section::Point, ""});
        } else if (c == ',') {
            // A comma anywhere before the point turns on grouping for the whole number; it is
            // never printed as text.
            if (!afterPoint) sec.thousands = true;
        } else if ((c == 'E' || c == 'e') && i + 1 < f.size() && (f[i + 1] == '+' || f[i + 1] == '-')) {
            Section::Item item{Section::Exponent, f.substr(i, 2)};
            i += 2;
            while (i < f.size() && f[i] == '0') {
                ++item.digits;
                ++i;
            }
            // The inner loop stopped one past the last zero, and the outer ++i will step again.
            --i;
            sec.items.push_back(item);
            sec.scientific = true;
            afterExponent = true;
        } else {
            literal(std::string(1, c));
        }
    }
    return sec;
}

std::vector<std::string> splitSections(const std::string& format)
{
    // There is at least one part, even for an empty format. Quotes stay in the parts for
    // parseSection to remove, and a ';' inside them does not split.
    std::vector<std::string> parts(1);
    char quote = 0;
    for (char c : format) {
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == ';') {
            if (parts.size() == 3) break;
            parts.emplace_back();
            continue;
        }
        parts.back() += c;
    }
    return parts;
}

// Writes a non-negative value (already rounded) through the section.
std::string render(const Section& sec, const Decimal& d, const TFormatSettings& fs)
{
    // The integer digits, the fraction digits and, in scientific form, the
    // exponent of the value.
    std::string intText, fracText;
    int exponent = 0;
    if (sec.scientific) {
        // The integer digits run from the first '0' placeholder on. With "0.00E+00", 1234.5
        // arrives as "123" with point 4 and gives "1", "23" and exponent 4 - 1 = 3.
        int intCount = sec.intPlaces == 0 ? 0 : std::max(1, sec.intZeros);
        for (int i = 0; i < intCount; ++i) intText += d.at(i);
        for (int i = 0; i < sec.fracPlaces; ++i) fracText += d.at(intCount + i);
        exponent = d.isZero() ? 0 : d.point - intCount;
    } else {
        for (int i = 0; i < d.point; ++i) intText += d.at(i);
        // Negative positions read as '0', which supplies the zeros after the point: 0.05 is "5"
        // with point -1, so two places read positions -1 and 0 as "05".
        for (int i = 0; i < sec.fracPlaces; ++i) fracText += d.at(d.point + i);
        if (int(intText.size()) < sec.intZeros)
            intText.insert(0, sec.intZeros - intText.size(), '0');
    }
    while (int(fracText.size()) > sec.fracZeros && fracText.back() == '0') fracText.pop_back();

    const bool group = sec.thousands && !sec.scientific && fs.ThousandSeparator != 0;
    const int length = int(intText.size());
    std::string out;
    auto putIntDigit = [&](int i) {
        out += intText[i];
        int remaining = length - 1 - i;
        if (group && remaining > 0 && remaining % 3 == 0) out += fs.ThousandSeparator;
    };

    int intSeen = 0, fracSeen = 0;
    for (const auto& item : sec.items) {
        switch (item.kind) {
        case Section::IntDigit: {
            // Placeholders line up with the digits from the right; digits
            // beyond the placeholders all go out at the first one.
            int index = intSeen - (sec.intPlaces - length);
            // For four placeholders and 1234567, the first writes 1, 2 and 3 here and then the
            // digit at index 3. For 12, the first two placeholders have a negative index and write
            // nothing.
            if (intSeen == 0)
                for (int i = 0; i < length - sec.intPlaces; ++i) putIntDigit(i);
            if (index >= 0) putIntDigit(index);
            ++intSeen;
            break;
        }
        case Section::Point:
            if (sec.intPlaces == 0)  // a pattern like ".00": whole part before the point
                for (int i = 0; i < length; ++i) putIntDigit(i);
            // "0.##" with 3 has no fraction left, so the separator is dropped too.
            if (!fracText.empty()) out += fs.DecimalSeparator;
            break;
        case Section::FracDigit:
            if (fracSeen < int(fracText.size())) out += fracText[fracSeen];
            ++fracSeen;
            break;
        case Section::Exponent: {
            out += item.text[0];
            if (exponent < 0) out += '-';
            else if (item.text[1] == '+') out += '+';
            std::string digits = std::to_string(std::abs(exponent));
            if (int(digits.size()) < item.digits) digits.insert(0, item.digits - digits.size(), '0');
            out += digits;
            break;
        }
        case Section::Literal:
            out += item.text;
            break;
        }
    }
    return out;
}

// The value rounded as the section shows it.
Decimal roundFor(const Section& sec, double value)
{
    Decimal d = toDecimal15(value);
    if (sec.scientific) {
        int intCount = sec.intPlaces == 0 ? 0 : std::max(1, sec.intZeros);
        // Must keep as many digits as render writes, or the last ones would be cut off without
        // rounding.
        d.roundTo(intCount + sec.fracPlaces);
    } else {
        // Rounding works on the decimal digits, not the binary value: 1.005 is stored slightly
        // low, but here it is "1005", and at two places it becomes 1.01.
        d.roundTo(d.point + sec.fracPlaces);
    }
    return d;
}

}  // namespace

std::string FormatFloat(const std::string& format, double value, const TFormatSettings& fs)
{
    if (!std::isfinite(value)) return nonFinite(value);
    const std::vector<std::string> parts = splitSections(format);
    auto has = [&](size_t i) { return i < parts.size() && !parts[i].empty(); };

    // A negative value shown by its own section prints its absolute value;
    // one that rounds to zero is shown as zero, by the zero section if any.
    size_t index = 0;
    if (value < 0 && has(1)) index = 1;
    if (value == 0 && has(2)) index = 2;
    // Only the first section can be empty at this point, as the others were chosen for having
    // text.
    if (!has(index)) return FloatToStr(value, fs);

    Section sec = parseSection(parts[index]);
    Decimal d = roundFor(sec, value);
    // With "0.00;(0.00)", -0.001 rounds to zero and moves to the first section, so it shows
    // neither brackets nor a minus. d needs no second rounding, since zero is the same in any
    // section.
    if (d.isZero() && index != 2) {
        index = has(2) ? 2 : 0;
        sec = parseSection(parts[index]);
    }
    const bool minus = value < 0 && index == 0 && !d.isZero() && sec.hasDigits;
    return (minus ? "-" : "") + render(sec, d, fs);
}

std::string FormatFloat(const std::string& format, double value)
{
    return FormatFloat(format, value, FormatSettings);
}

}  // namespace rtl
