/*
 * Converts a day-count date-time value to and from calendar fields and text. split turns a value
 * into whole days and milliseconds, and the decoding functions build on it. FormatDateTime decodes
 * into a Parts and passes it to formatInto, which walks the pattern and calls itself for patterns
 * held in the settings. Reading runs the other way: readDate and readTime move a shared position
 * through the trimmed text and hand the numbers to TryEncodeDate and TryEncodeTime, which do the
 * range checks. Overloads without a settings argument use the global FormatSettings.
 */
#include "DateUtils.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace rtl {

namespace {

constexpr int kDaysBefore30Dec1899 = 693594;  // day number of 30/12/1899 counting 1/1/0001 as 1
constexpr long long kMsPerDay = 86400000;
// The second row is for leap years, so IsLeapYear's result serves as the row index. Entry m - 1
// holds the days before month m, and entry m the days up to its end.
constexpr int kDaysBeforeMonth[2][13] = {
    {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
    {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366},
};

// Whole days and milliseconds into the day of a value: the integer part is
// the day, also for negative values, and the fraction's absolute value the time.
bool split(TDateTime value, long long& day, long long& ms)
{
    // The bound keeps the product below about 2.6e14, well inside a long long, and still covers
    // the calendar, whose last day, 31/12/9999, is 2958465. NaN and infinity have no usable
    // llround result.
    if (!std::isfinite(value) || std::fabs(value) > 3e6) return false;
    // Rounding comes before the day is cut off, so a value a hair below midnight carries into the
    // next day instead of giving 24:00. Division and remainder truncate towards zero: -1.25
    // becomes -108000000 ms, that is day -1 and 21600000 ms, or 06:00.
    long long total = std::llround(value * kMsPerDay);
    day = total / kMsPerDay;
    ms = std::llabs(total % kMsPerDay);
    return true;
}

std::string pad(int value, int width)
{
    std::string s = std::to_string(value);
    if (int(s.size()) < width) s.insert(0, width - s.size(), '0');
    return s;
}

// ASCII only: the workstation's locale must not change how a format reads.
char lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool startsWithNoCase(const std::string& s, size_t pos, const char* word)
{
    for (size_t i = 0; word[i]; ++i)
        if (pos + i >= s.size() || lower(s[pos + i]) != word[i]) return false;
    return true;
}

bool isFormatLetter(char c)
{
    switch (lower(c)) {
    case 'a': case 'c': case 'd': case 'h': case 'm': case 'n':
    case 's': case 't': case 'y': case 'z':
        return true;
    default:
        return false;
    }
}

// True when the next date-time specifier after `pos` is a seconds one, so a
// month letter just before it means minutes ("mm:ss").
bool secondsFollow(const std::string& f, size_t pos)
{
    // Separators, blanks and quoted text are stepped over, so the nearest specifier decides: for
    // "mm:ss" the scan from the colon reaches 's', for "mm/yyyy" it reaches 'y' and the run stays
    // a month.
    for (size_t i = pos; i < f.size(); ++i) {
        char c = f[i];
        if (c == '"' || c == '\'') {
            size_t end = f.find(c, i + 1);
            if (end == std::string::npos) return false;
            i = end;
        } else if (isFormatLetter(c)) {
            return lower(c) == 's';
        }
    }
    return false;
}

// The decoded value, shared by a pattern and the patterns nested in it. month and dayOfWeek count
// from 1, so name lookups subtract 1; a zero would index before the arrays, which is why
// FormatDateTime returns early when the year is 0.
struct Parts {
    int year = 0, month = 0, day = 0, dayOfWeek = 0;
    int hour = 0, min = 0, sec = 0, msec = 0;
    bool hasTime = false;
};

// Appends to out while walking the pattern from left to right. depth is 0 for the caller's pattern
// and grows by one for each pattern taken from the settings. From depth 2 on, specifiers that
// expand to another pattern write nothing, so a short date format that itself contains "c" cannot
// recurse without end.
void formatInto(std::string& out, const std::string& f, const Parts& p, const TFormatSettings& fs, int depth)
{
    // "h" shows 12-hour clock when the format has an am/pm marker.
    bool twelveHour = false;
    for (size_t i = 0; i < f.size(); ++i)
        if (startsWithNoCase(f, i, "am/pm") || startsWithNoCase(f, i, "a/p")) twelveHour = true;

    // Set by an hour specifier and kept across separators and literals, so the m run in "hh:mm" is
    // minutes. In "hh:nn dd/mm" the n and d runs clear it and mm is the month.
    bool afterHour = false;
    for (size_t i = 0; i < f.size();) {
        const char c = f[i];
        const char lc = lower(c);
        if (c == '"' || c == '\'') {
            size_t end = f.find(c, i + 1);
            if (end == std::string::npos) end = f.size();
            out += f.substr(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        if (c == '/') {
            out += fs.DateSeparator;
            ++i;
            continue;
        }
        if (c == ':') {
            out += fs.TimeSeparator;
            ++i;
            continue;
        }
        if (lc == 'a' && startsWithNoCase(f, i, "am/pm")) {
            bool upper = c == 'A';
            out += p.hour < 12 ? (upper ? "AM" : "am") : (upper ? "PM" : "pm");
            i += 5;
            afterHour = false;
            continue;
        }
        if (lc == 'a' && startsWithNoCase(f, i, "a/p")) {
            bool upper = c == 'A';
            out += p.hour < 12 ? (upper ? 'A' : 'a') : (upper ? 'P' : 'p');
            i += 3;
            afterHour = false;
            continue;
        }
        if (!isFormatLetter(c) || lc == 'a') {
            out += c;
            ++i;
            continue;
        }

        // A run of one letter, in either case, is one specifier. A case may lower count to the
        // length it uses, and the rest is then read as a new specifier: "mmmmm" writes the long
        // month name and then the month number.
        size_t count = 1;
        while (i + count < f.size() && lower(f[i + count]) == lc) ++count;
        const bool nested = depth < 2;
        switch (lc) {
        case 'c':
            count = 1;
            if (nested) {
                formatInto(out, fs.ShortDateFormat, p, fs, depth + 1);
                if (p.hasTime) {
                    out += ' ';
                    formatInto(out, fs.LongTimeFormat, p, fs, depth + 1);
                }
            }
            break;
        case 'd':
            if (count <= 2) out += pad(p.day, int(count));
            else if (count == 3) out += fs.ShortDayNames[p.dayOfWeek - 1];
            else if (count == 4) out += fs.LongDayNames[p.dayOfWeek - 1];
            else if (count == 5 && nested) formatInto(out, fs.ShortDateFormat, p, fs, depth + 1);
            else if (nested) {
                count = 6;
                formatInto(out, fs.LongDateFormat, p, fs, depth + 1);
            }
            break;
        case 'm':
            if (afterHour || secondsFollow(f, i + count)) {
                count = std::min<size_t>(count, 2);
                out += pad(p.min, int(count));
            } else if (count <= 2) {
                out += pad(p.month, int(count));
            } else if (count == 3) {
                out += fs.ShortMonthNames[p.month - 1];
            } else {
                count = 4;
                out += fs.LongMonthNames[p.month - 1];
            }
            break;
        case 'y':
            if (count <= 2) out += pad(p.year % 100, 2);
            else out += pad(p.year, 4);
            break;
        case 'h': {
            count = std::min<size_t>(count, 2);
            int hour = p.hour;
            if (twelveHour) hour = hour % 12 == 0 ? 12 : hour % 12;
            out += pad(hour, int(count));
            break;
        }
        case 'n':
            count = std::min<size_t>(count, 2);
            out += pad(p.min, int(count));
            break;
        case 's':
            count = std::min<size_t>(count, 2);
            out += pad(p.sec, int(count));
            break;
        case 'z':
            count = std::min<size_t>(count, 3);
            // Only "zzz" pads: 7 ms is "007" there, but "7" for "z" and "zz".
            out += pad(p.msec, count == 3 ? 3 : 1);
            break;
        case 't':
            count = std::min<size_t>(count, 2);
            if (nested) formatInto(out, count == 1 ? fs.ShortTimeFormat : fs.LongTimeFormat, p, fs, depth + 1);
            break;
        }
        afterHour = lc == 'h';
        i += count;
    }
}

// Reads up to maxDigits digits at pos; false when there is none.
bool readNumber(const std::string& s, size_t& pos, size_t maxDigits, int& value, size_t& digits)
{
    // The digit limit keeps value from overflowing. Further digits stay unread, so the caller's
    // separator or end-of-text check rejects them.
    value = 0;
    digits = 0;
    while (pos < s.size() && isDigit(s[pos]) && digits < maxDigits) {
        value = value * 10 + (s[pos++] - '0');
        ++digits;
    }
    return digits > 0;
}

// Reads the date at pos in the order of the short date format.
bool readDate(const std::string& s, size_t& pos, const TFormatSettings& fs, TDateTime& date)
{
    // The first appearance of each letter sets the order: "yyyy-mm-dd" gives "ymd". A format that
    // lacks one of the three falls back to day, month, year.
    std::string order;  // "dmy", "ymd", ...
    for (char c : fs.ShortDateFormat) {
        char lc = lower(c);
        if ((lc == 'd' || lc == 'm' || lc == 'y') && order.find(lc) == std::string::npos) order += lc;
    }
    if (order.size() != 3) order = "dmy";

    int year = 0, month = 0, day = 0;
    for (size_t k = 0; k < 3; ++k) {
        if (k > 0) {
            if (pos >= s.size() || s[pos] != fs.DateSeparator) return false;
            ++pos;
        }
        int value = 0;
        size_t digits = 0;
        if (!readNumber(s, pos, order[k] == 'y' ? 4 : 2, value, digits)) return false;
        if (order[k] == 'd') day = value;
        if (order[k] == 'm') month = value;
        // The number of digits decides, not the value: "26" is 2026, but "0026" is the year 26.
        if (order[k] == 'y') year = digits <= 2 ? 2000 + value : value;
    }
    return TryEncodeDate(year, month, day, date);
}

// Reads "h:n", "h:n:s" or "h:n:s.z" at pos.
bool readTime(const std::string& s, size_t& pos, const TFormatSettings& fs, TDateTime& time)
{
    int hour = 0, min = 0, sec = 0, msec = 0;
    size_t digits = 0;
    if (!readNumber(s, pos, 2, hour, digits)) return false;
    if (pos >= s.size() || s[pos] != fs.TimeSeparator) return false;
    ++pos;
    if (!readNumber(s, pos, 2, min, digits)) return false;
    if (pos < s.size() && s[pos] == fs.TimeSeparator) {
        ++pos;
        if (!readNumber(s, pos, 2, sec, digits)) return false;
        if (pos < s.size() && (s[pos] == '.' || s[pos] == fs.DecimalSeparator)) {
            ++pos;
            // A fraction of a second: ".5" is 500 ms.
            if (!readNumber(s, pos, 3, msec, digits)) return false;
            // digits now counts the fraction's digits, so "5" is scaled twice to 500 and "25" once
            // to 250. A fourth digit is left unread and fails the caller's end check.
            for (; digits < 3; ++digits) msec *= 10;
        }
    }
    return TryEncodeTime(hour, min, sec, msec, time);
}

// DecodeTime takes the time from the size of the fraction, so for a negative date the time must
// move the value away from zero: day -2 at 06:00 is -2.25, while -1.75 would read as day -1 at
// 18:00.
TDateTime combine(TDateTime date, TDateTime time) { return date < 0 ? date - time : date + time; }

}  // namespace

// ------------------------------------------------------------ calendar

bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DaysInAMonth(int year, int month)
{
    if (month < 1 || month > 12) return 0;
    const int* before = kDaysBeforeMonth[IsLeapYear(year)];
    return before[month] - before[month - 1];
}

int DaysInMonth(TDateTime date)
{
    int year, month, day;
    DecodeDate(date, year, month, day);
    return DaysInAMonth(year, month);
}

// Gives 0 when split rejects the value. The remainder takes the sign of its dividend, so it is
// shifted into 0..6 first: day 0 gives -1, then 6, and returns 7, a Saturday.
int DayOfWeek(TDateTime date)
{
    long long day = 0, ms = 0;
    if (!split(date, day, ms)) return 0;
    // 31/12/1899 (day 1) was a Sunday.
    long long r = (day - 1) % 7;
    return int(r < 0 ? r + 7 : r) + 1;
}

bool TryEncodeDate(int year, int month, int day, TDateTime& date)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInAMonth(year, month))
        return false;
    int y = year - 1;
    // Days of the full years before this one, their leap days, then the days of this year. For
    // 1/1/1900, y is 1899: 693135 + 474 - 18 + 4 + 0 + 1 = 693596, and less 693594 that is day 2.
    long long n = 365LL * y + y / 4 - y / 100 + y / 400 + kDaysBeforeMonth[IsLeapYear(year)][month - 1] + day;
    date = double(n - kDaysBefore30Dec1899);
    return true;
}

bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& time)
{
    if (hour < 0 || hour > 23 || min < 0 || min > 59 || sec < 0 || sec > 59 || msec < 0 || msec > 999)
        return false;
    // The largest input, 23:59:59.999, is 86399999 ms, so the result stays below 1 and cannot
    // reach the next day.
    time = double(((hour * 60 + min) * 60 + sec) * 1000LL + msec) / kMsPerDay;
    return true;
}

TDateTime EncodeDate(int year, int month, int day)
{
    TDateTime date = 0;
    if (!TryEncodeDate(year, month, day, date))
        throw EConvertError("Fecha no válida: " + std::to_string(day) + "/" + std::to_string(month) + "/" +
                            std::to_string(year));
    return date;
}

TDateTime EncodeTime(int hour, int min, int sec, int msec)
{
    TDateTime time = 0;
    if (!TryEncodeTime(hour, min, sec, msec, time))
        throw EConvertError("Hora no válida: " + std::to_string(hour) + ":" + std::to_string(min) + ":" +
                            std::to_string(sec) + "." + std::to_string(msec));
    return time;
}

void DecodeDate(TDateTime date, int& year, int& month, int& day)
{
    // The zeros stay when the value cannot be decoded; a year of 0 marks that case, as no valid
    // date has it.
    year = month = day = 0;
    long long d = 0, ms = 0;
    if (!split(date, d, ms)) return;
    long long n = d + kDaysBefore30Dec1899 - 1;  // days since 1/1/0001
    if (n < 0 || n >= 3652059) return;           // outside 1/1/0001 .. 31/12/9999

    int y = 1;
    y += int(n / 146097) * 400;
    n %= 146097;
    // Four centuries of 36524 days are one day short of the 146097-day cycle, so on its last day,
    // such as 31/12/2000, the division gives 4. Without the cap that day would fall into the
    // following year.
    long long centuries = std::min<long long>(n / 36524, 3);
    y += int(centuries) * 100;
    n -= centuries * 36524;
    y += int(n / 1461) * 4;
    n %= 1461;
    // The same cap for the leap day that closes a four-year group: 1460 / 365 is 4.
    long long years = std::min<long long>(n / 365, 3);
    y += int(years);
    n -= years * 365;

    const int* before = kDaysBeforeMonth[IsLeapYear(y)];
    // n is the zero-based day of the year. In a leap year, day 59 passes 31 but not 60, so m stops
    // at 2 and the day is 59 - 31 + 1 = 29.
    int m = 1;
    while (n >= before[m]) ++m;
    year = y;
    month = m;
    day = int(n - before[m - 1]) + 1;
}

void DecodeTime(TDateTime time, int& hour, int& min, int& sec, int& msec)
{
    // The day is dropped, and a value that split rejects reads as 00:00.
    hour = min = sec = msec = 0;
    long long day = 0, ms = 0;
    if (!split(time, day, ms)) return;
    msec = int(ms % 1000);
    sec = int(ms / 1000 % 60);
    min = int(ms / 60000 % 60);
    hour = int(ms / 3600000);
}

// ------------------------------------------------------------ formatting

std::string FormatDateTime(const std::string& format, TDateTime value, const TFormatSettings& fs)
{
    Parts p;
    DecodeDate(value, p.year, p.month, p.day);
    if (p.year == 0) return "";
    DecodeTime(value, p.hour, p.min, p.sec, p.msec);
    p.dayOfWeek = DayOfWeek(value);
    p.hasTime = p.hour || p.min || p.sec || p.msec;
    std::string out;
    formatInto(out, format, p, fs, 0);
    return out;
}

std::string FormatDateTime(const std::string& format, TDateTime value)
{
    return FormatDateTime(format, value, FormatSettings);
}

std::string DateToStr(TDateTime date) { return FormatDateTime(FormatSettings.ShortDateFormat, date); }
std::string TimeToStr(TDateTime time) { return FormatDateTime(FormatSettings.LongTimeFormat, time); }
std::string DateTimeToStr(TDateTime value) { return FormatDateTime("c", value); }

// ------------------------------------------------------------ reading

bool TryStrToDate(const std::string& s, TDateTime& value, const TFormatSettings& fs)
{
    const std::string t = Trim(s);
    size_t pos = 0;
    TDateTime date = 0;
    // Leftover text fails the read. The result goes through a local, so value keeps its old
    // content on failure.
    if (!readDate(t, pos, fs, date) || pos != t.size()) return false;
    value = date;
    return true;
}

bool TryStrToDateTime(const std::string& s, TDateTime& value, const TFormatSettings& fs)
{
    const std::string t = Trim(s);
    size_t pos = 0;
    TDateTime date = 0, time = 0;
    if (!readDate(t, pos, fs, date)) return false;
    if (pos < t.size()) {
        size_t start = pos;
        while (pos < t.size() && t[pos] == ' ') ++pos;
        // The text is trimmed, so whatever follows the date must be at least one space and a
        // complete time.
        if (pos == start || !readTime(t, pos, fs, time) || pos != t.size()) return false;
    }
    value = combine(date, time);
    return true;
}

bool TryStrToDate(const std::string& s, TDateTime& value) { return TryStrToDate(s, value, FormatSettings); }

bool TryStrToDateTime(const std::string& s, TDateTime& value)
{
    return TryStrToDateTime(s, value, FormatSettings);
}

TDateTime StrToDate(const std::string& s, const TFormatSettings& fs)
{
    TDateTime value = 0;
    if (!TryStrToDate(s, value, fs)) throw EConvertError("'" + s + "' no es una fecha válida");
    return value;
}

TDateTime StrToDateTime(const std::string& s, const TFormatSettings& fs)
{
    TDateTime value = 0;
    if (!TryStrToDateTime(s, value, fs)) throw EConvertError("'" + s + "' no es una fecha y hora válida");
    return value;
}

TDateTime StrToDate(const std::string& s) { return StrToDate(s, FormatSettings); }
TDateTime StrToDateTime(const std::string& s) { return StrToDateTime(s, FormatSettings); }

}  // namespace rtl
