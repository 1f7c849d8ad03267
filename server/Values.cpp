/*
 * Reads the text of a "-- value:" declaration into a ValueRule, and checks single values against
 * such a rule. parseValueRule splits the text at blanks, takes the kind from the second word and
 * lets each further word narrow the rule, throwing at the first one that does not fit.
 * valueProblem reads a value the way its kind asks and returns either nothing or a Spanish reason.
 * Both use the same number and date helpers, so a bound and the value held against it are read
 * alike. No state is kept between calls.
 */
#include "Values.h"

#include <charconv>
#include <cmath>
#include <chrono>
#include <stdexcept>
#include <vector>

namespace zozsrv {
namespace {

// What the screens send for a cell or edit that holds no number.
constexpr double unreadableNumber = -99999;

// Strips the space character only, so a tab or line break stays and makes a number unreadable
// later. The result points into the caller's text.
std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

std::vector<std::string_view> words(std::string_view text)
{
    std::vector<std::string_view> out;
    while (true) {
        text = trimmed(text);
        if (text.empty()) return out;
        const size_t end = text.find(' ');
        out.push_back(text.substr(0, end));
        // The last word has no blank after it, so it must return here: npos is no length that
        // remove_prefix could take.
        if (end == std::string_view::npos) return out;
        text.remove_prefix(end);
    }
}

// from_chars stops at the first character it cannot use, so comparing `end` with the end of the
// text is what refuses "12x". A number too large for T comes back as an error and leaves `out` as
// it was.
template <typename T>
bool parseWhole(std::string_view text, T& out)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

bool allDigits(std::string_view text)
{
    // Empty text must fail: this is how a lone "-" or the missing fraction of "5." is refused in
    // valueProblem.
    if (text.empty()) return false;
    for (const char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// "dd/mm/yyyy" or "dd/mm/yyyy hh:mm:ss" naming a day that exists.
bool realDate(std::string_view text)
{
    // The length goes first because the fixed positions read below exist only in texts of 10 or 19
    // characters.
    if (text.size() != 10 && text.size() != 19) return false;
    if (text[2] != '/' || text[5] != '/') return false;
    unsigned day = 0, month = 0;
    int year = 0;
    if (!allDigits(text.substr(0, 2)) || !allDigits(text.substr(3, 2)) || !allDigits(text.substr(6, 4))) return false;
    // These results can go unchecked: two or four digits, already tested, always fit.
    parseWhole(text.substr(0, 2), day);
    parseWhole(text.substr(3, 2), month);
    parseWhole(text.substr(6, 4), year);
    // ok() knows month lengths and leap years: 29/02/2024 passes, 29/02/2023 does not.
    if (!std::chrono::year_month_day(std::chrono::year(year), std::chrono::month(month), std::chrono::day(day)).ok())
        return false;
    if (text.size() == 10) return true;
    if (text[10] != ' ' || text[13] != ':' || text[16] != ':') return false;
    unsigned hour = 0, minute = 0, second = 0;
    for (const size_t at : {11u, 14u, 17u})
        if (!allDigits(text.substr(at, 2))) return false;
    parseWhole(text.substr(11, 2), hour);
    parseWhole(text.substr(14, 2), minute);
    parseWhole(text.substr(17, 2), second);
    return hour < 24 && minute < 60 && second < 60;
}

// The day of a real date "dd/mm/yyyy..." as yyyymmdd, for comparing.
double dayNumber(std::string_view date)
{
    // Needs a date that realDate accepted. "01/10/2013" gives 20130000 + 1000 + 1 = 20131001, so
    // comparing numbers compares days; a time after the date is ignored.
    int day = 0, month = 0, year = 0;
    parseWhole(date.substr(0, 2), day);
    parseWhole(date.substr(3, 2), month);
    parseWhole(date.substr(6, 4), year);
    return year * 10000.0 + month * 100.0 + day;
}

// Counts the bytes that do not continue a UTF-8 character (those not of the form 10xxxxxx), so
// "año" is 3 characters although it takes 4 bytes.
size_t characters(std::string_view utf8)
{
    size_t count = 0;
    for (const char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

// A decimal bound as written after "<", ">", "<=", ">=" or around "..".
bool parseBound(std::string_view text, bool included, std::optional<ValueRule::Bound>& out)
{
    double value = 0;
    // from_chars also reads "inf" and "nan" as doubles, hence the isfinite test.
    if (text.empty() || !parseWhole(text, value) || !std::isfinite(value)) return false;
    out = ValueRule::Bound{value, std::string(text), included};
    return true;
}

// A bound that is not set counts as met. The text shown for a bound is the one written in the
// rule, not the number formatted again.
std::string boundProblem(const ValueRule& rule, double value)
{
    const auto& low = rule.low;
    const auto& high = rule.high;
    const bool aboveLow = !low || (low->included ? value >= low->value : value > low->value);
    const bool belowHigh = !high || (high->included ? value <= high->value : value < high->value);
    if (aboveLow && belowHigh) return {};
    // The range wording fits only when both ends are allowed. With ">0 <99.9" a value of 100
    // passes the low side and gets the message of the high one.
    if (low && high && low->included && high->included)
        return "está fuera del rango permitido (" + low->text + " a " + high->text + ")";
    if (!aboveLow)
        return low->value == 0 && !low->included ? "debe ser mayor que cero"
               : low->included                   ? "debe ser mayor o igual que " + low->text
                                                 : "debe ser mayor que " + low->text;
    // Only a failed high bound gets this far, so `high` is set.
    return high->included ? "debe ser menor o igual que " + high->text : "debe ser menor que " + high->text;
}

}  // namespace

ValueRule parseValueRule(std::string_view text)
{
    const std::vector<std::string_view> parts = words(text);
    if (parts.size() < 2) throw std::invalid_argument("\"-- value:\" lleva el parámetro y su tipo");
    ValueRule rule;
    rule.parameter = std::string(parts[0]);
    const std::string_view kind = parts[1];
    if (kind == "integer") rule.kind = ValueRule::Kind::Integer;
    else if (kind == "decimal") rule.kind = ValueRule::Kind::Decimal;
    else if (kind == "date") rule.kind = ValueRule::Kind::Date;
    else if (kind == "text") rule.kind = ValueRule::Kind::Text;
    else throw std::invalid_argument("tipo de valor desconocido (integer, decimal, date o text)");

    for (size_t i = 2; i < parts.size(); ++i) {
        const std::string_view part = parts[i];
        const size_t dots = part.find("..");
        // Stays false when no branch takes the word, so a condition of another kind, such as
        // "decimals:2" on an integer, is refused.
        bool ok = false;
        if (rule.kind == ValueRule::Kind::Integer && dots != std::string_view::npos) {
            long long low = 0, high = 0;
            ok = parseWhole(part.substr(0, dots), low) && parseWhole(part.substr(dots + 2), high) && low <= high;
            rule.min = low;
            rule.max = high;
        } else if (rule.kind == ValueRule::Kind::Decimal && dots != std::string_view::npos) {
            // A range sets both bounds at once, so it is refused after any earlier bound, and a
            // later ">" or "<" finds its bound taken.
            ok = !rule.low && !rule.high && parseBound(part.substr(0, dots), true, rule.low)
                 && parseBound(part.substr(dots + 2), true, rule.high) && rule.low->value <= rule.high->value;
        } else if (rule.kind == ValueRule::Kind::Decimal && (part[0] == '>' || part[0] == '<')) {
            // Decides how many signs to skip: ">=5" and ">5" both leave "5". A lone ">" leaves
            // nothing, which parseBound refuses.
            const bool included = part.size() > 1 && part[1] == '=';
            std::optional<ValueRule::Bound>& bound = part[0] == '>' ? rule.low : rule.high;
            ok = !bound && parseBound(part.substr(included ? 2 : 1), included, bound);
        } else if (rule.kind == ValueRule::Kind::Date && part.size() == 12 && part[1] == '='
                   && (part[0] == '>' || part[0] == '<') && realDate(part.substr(2))) {
            // The 12 characters are two signs and a ten-character date, so a bound never carries a
            // time.
            std::optional<ValueRule::Bound>& bound = part[0] == '>' ? rule.low : rule.high;
            ok = !bound;
            bound = ValueRule::Bound{dayNumber(part.substr(2)), std::string(part.substr(2)), true};
        } else if (rule.kind == ValueRule::Kind::Decimal && part.substr(0, 9) == "decimals:") {
            // Negative counts are refused, which keeps -1 free to mean that no limit was given.
            ok = parseWhole(part.substr(9), rule.decimals) && rule.decimals >= 0;
        } else if (rule.kind == ValueRule::Kind::Text && i == 2) {
            ok = parseWhole(part, rule.maxLength) && rule.maxLength > 0;
        }
        if (!ok) throw std::invalid_argument("condición de valor no válida para " + rule.parameter);
    }
    // Reached with 0 only when no length was written, since the loop refuses a length of 0.
    if (rule.kind == ValueRule::Kind::Text && rule.maxLength == 0)
        throw std::invalid_argument("\"text\" lleva el largo máximo");
    return rule;
}

std::string valueProblem(const ValueRule& rule, std::string_view value)
{
    switch (rule.kind) {
    case ValueRule::Kind::Integer: {
        const std::string_view digits = trimmed(value);
        long long number = 0;
        // The condition inside substr is 0 or 1 and so skips one leading minus. allDigits settles
        // the form; parseWhole then refuses what does not fit a long long.
        if (!allDigits(digits.substr(!digits.empty() && digits[0] == '-')) || !parseWhole(digits, number))
            return "debe ser un número entero";
        // parseValueRule sets min and max together, so when either is set the message can read
        // both.
        if ((rule.min && number < *rule.min) || (rule.max && number > *rule.max))
            return "está fuera del rango permitido (" + std::to_string(*rule.min) + " a " + std::to_string(*rule.max)
                   + ")";
        return {};
    }
    case ValueRule::Kind::Decimal: {
        // Plain ("-12.345") or with the exponent the client writes for very
        // small or large values ("1.5E-6").
        const std::string_view number = trimmed(value);
        const size_t mark = number.find_first_of("Ee");
        const std::string_view mantissa = number.substr(0, mark);
        int exponent = 0;
        if (mark != std::string_view::npos) {
            const std::string_view power = number.substr(mark + 1);
            const std::string_view powerDigits = power.substr(!power.empty() && (power[0] == '-' || power[0] == '+'));
            // Three digits at most keep the exponent well within an int. An empty power fails here
            // too, so power[0] exists further down.
            if (!allDigits(powerDigits) || powerDigits.size() > 3) return "debe ser un número (con punto decimal)";
            parseWhole(powerDigits, exponent);
            if (power[0] == '-') exponent = -exponent;
        }
        const std::string_view unsigned_ = mantissa.substr(!mantissa.empty() && mantissa[0] == '-');
        const size_t point = unsigned_.find('.');
        const std::string_view whole = unsigned_.substr(0, point);
        const std::string_view fraction =
            point == std::string_view::npos ? std::string_view() : unsigned_.substr(point + 1);
        // Digits are required on both sides of a point, so ".5" and "5." are refused, and so are
        // words like "inf" that from_chars would read.
        if (!allDigits(whole) || (point != std::string_view::npos && !allDigits(fraction)))
            return "debe ser un número (con punto decimal)";
        double parsed = 0;
        if (!parseWhole(number, parsed) || !std::isfinite(parsed)) return "debe ser un número (con punto decimal)";
        // Compares the parsed number, not the text, so "-99999.0" and "-9.9999E4" are recognized
        // as well.
        if (parsed == unreadableNumber) return "es el de una celda o casilla sin número";
        if (const std::string problem = boundProblem(rule, parsed); !problem.empty()) return problem;
        // The exponent shifts the decimal mark: "1.5E-6" has 1 + 6 = 7 decimals and "1.25E1" has 2
        // - 1 = 1. Zeros at the end count, so "1.500" has 3.
        const long decimals = static_cast<long>(fraction.size()) - exponent;
        if (rule.decimals >= 0 && decimals > rule.decimals)
            return "tiene más de " + std::to_string(rule.decimals) + " decimales";
        return {};
    }
    case ValueRule::Kind::Date:
        // Dates are not trimmed, unlike numbers: a blank around one changes its length and refuses
        // it.
        if (!realDate(value)) return "debe ser una fecha que exista (dd/mm/aaaa)";
        if (rule.low && dayNumber(value) < rule.low->value) return "debe ser una fecha desde el " + rule.low->text;
        // Only days are compared, so any time on the last allowed day still passes.
        if (rule.high && dayNumber(value) > rule.high->value) return "debe ser una fecha hasta el " + rule.high->text;
        return {};
    case ValueRule::Kind::Text:
        return characters(value) <= rule.maxLength
                   ? std::string()
                   : "tiene más de " + std::to_string(rule.maxLength) + " caracteres";
    }
    return {};
}

}  // namespace zozsrv
