/*
 * Checks the calendar, formatting and parsing functions of rtl/DateUtils.h, where a date-time is
 * one number: the whole part counts days from 30/12/1899 and the fraction is the time of day. The
 * later tests take their expected values from EncodeDate and EncodeTime, which the first
 * RtlCalendar tests compare with literal numbers, so a failure there should be looked at first. No
 * test sets FormatSettings, so the expected texts rest on its defaults: "/" and ":", day before
 * month, Spanish names. Most tests loop over a table and use SCOPED_TRACE to name the failing row.
 */
#include <gtest/gtest.h>

#include "rtl/DateUtils.h"

using namespace rtl;

namespace {

// A day has 24 * 60 * 60 * 1000 = 86400000 milliseconds. A tenth of this serves as a tolerance
// that still tells neighbouring milliseconds apart.
constexpr double kOneMs = 1.0 / 86400000;

struct Ymd { int year, month, day; };

Ymd decode(TDateTime value)
{
    Ymd d{};
    DecodeDate(value, d.year, d.month, d.day);
    return d;
}

}  // namespace

TEST(RtlCalendar, LeapYearsAndMonthLengths)
{
    struct Case { int year, month, days; };
    // 1900 and 2100 divide by 100 but not by 400, so they are common years; 1600 and 2000 divide
    // by 400 and keep 29 February.
    const Case cases[] = {
        {2024, 2, 29}, {2026, 2, 28}, {1900, 2, 28}, {2000, 2, 29}, {2100, 2, 28}, {1600, 2, 29},
        {2026, 1, 31}, {2026, 4, 30}, {2026, 12, 31},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + "/" + std::to_string(c.month));
        EXPECT_EQ(DaysInAMonth(c.year, c.month), c.days);
        EXPECT_EQ(DaysInMonth(EncodeDate(c.year, c.month, 1)), c.days);
        // The expected leap flag is derived from the row, which works because the rows for other
        // months all use 2026, a common year. A row such as {2024, 1, 31} would wrongly expect
        // false.
        EXPECT_EQ(IsLeapYear(c.year), c.month == 2 && c.days == 29);
    }
}

TEST(RtlCalendar, EncodesDaysSince30December1899)
{
    struct Case { int year, month, day; double value; };
    // 1/1/1900 is day 2, so 1/3/1900 is 2 + 31 + 28 = 61, which leaves no room for a 29 February
    // in 1900. The first and last supported days, -693593 and 2958465, are also the bounds of the
    // day-by-day test below.
    const Case cases[] = {
        {1899, 12, 30, 0},       {1899, 12, 31, 1},      {1900, 1, 1, 2},     {1900, 3, 1, 61},
        {1899, 12, 29, -1},      {1800, 1, 1, -36522},   {2000, 1, 1, 36526}, {2000, 2, 29, 36585},
        {2026, 12, 15, 46371},   {1, 1, 1, -693593},     {9999, 12, 31, 2958465},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.day) + "/" + std::to_string(c.month) + "/" + std::to_string(c.year));
        EXPECT_EQ(EncodeDate(c.year, c.month, c.day), c.value);
        Ymd d = decode(c.value);
        EXPECT_EQ(d.year, c.year);
        EXPECT_EQ(d.month, c.month);
        EXPECT_EQ(d.day, c.day);
    }
}

TEST(RtlCalendar, EveryDayRoundTripsAndFollowsThePreviousOne)
{
    // Day 1/1/0001 is decoded before the loop so that the first pass already has a previous day to
    // compare with.
    Ymd previous = decode(-693593);
    for (int n = -693592; n <= 2958465; ++n) {
        Ymd d = decode(n);
        // ASSERT ends the test at the first bad day; with EXPECT one calendar error could print
        // millions of failures.
        ASSERT_EQ(EncodeDate(d.year, d.month, d.day), n) << n;
        bool nextDay = d.year == previous.year && d.month == previous.month && d.day == previous.day + 1;
        // Ties DecodeDate to DaysInAMonth: 28/2/2026 may be followed by 1/3/2026 only because that
        // February has 28 days.
        bool nextMonth = d.year == previous.year && d.month == previous.month + 1 && d.day == 1 &&
                         previous.day == DaysInAMonth(previous.year, previous.month);
        bool nextYear = d.year == previous.year + 1 && d.month == 1 && d.day == 1 && previous.month == 12 &&
                        previous.day == 31;
        ASSERT_TRUE(nextDay || nextMonth || nextYear) << n;
        previous = d;
    }
}

TEST(RtlCalendar, RejectsImpossibleDatesAndTimes)
{
    struct Case { int year, month, day; };
    const Case dates[] = {
        {2026, 2, 29}, {1900, 2, 29}, {2026, 4, 31}, {2026, 13, 1}, {2026, 0, 1},
        {2026, 1, 0},  {2026, 1, 32}, {0, 1, 1},     {10000, 1, 1}, {-1, 1, 1},
    };
    for (const auto& c : dates) {
        SCOPED_TRACE(std::to_string(c.day) + "/" + std::to_string(c.month) + "/" + std::to_string(c.year));
        // The 7 is a marker: a failed TryEncodeDate must leave the caller's variable as it was.
        TDateTime value = 7;
        EXPECT_FALSE(TryEncodeDate(c.year, c.month, c.day, value));
        EXPECT_EQ(value, 7);
        EXPECT_THROW(EncodeDate(c.year, c.month, c.day), EConvertError);
    }
    EXPECT_NO_THROW(EncodeDate(2024, 2, 29));
    // Each call breaks one limit only, so each range check is tested alone. Hour 24 is refused,
    // not read as the next midnight.
    EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
    EXPECT_THROW(EncodeTime(10, 60, 0, 0), EConvertError);
    EXPECT_THROW(EncodeTime(10, 0, 60, 0), EConvertError);
    EXPECT_THROW(EncodeTime(10, 0, 0, 1000), EConvertError);
    EXPECT_THROW(EncodeTime(-1, 0, 0, 0), EConvertError);
}

TEST(RtlCalendar, TimesRoundTripOnAnyDate)
{
    struct Case { int hour, min, sec, msec; };
    const Case cases[] = {{0, 0, 0, 0}, {10, 30, 0, 0}, {12, 0, 0, 1}, {23, 59, 59, 999}, {6, 7, 8, 9}};
    // The larger the day number, the fewer bits a double has left for the time, so a decode that
    // cut off the fraction instead of rounding could lose a millisecond on the last day, 2958465.
    for (double day : {0.0, 46371.0, 2958465.0}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(day) + " " + std::to_string(c.hour) + ":" + std::to_string(c.min));
            TDateTime value = day + EncodeTime(c.hour, c.min, c.sec, c.msec);
            int h, m, s, ms;
            DecodeTime(value, h, m, s, ms);
            EXPECT_EQ(h, c.hour);
            EXPECT_EQ(m, c.min);
            EXPECT_EQ(s, c.sec);
            EXPECT_EQ(ms, c.msec);
            // Guards the other side of that rounding: 23:59:59.999 must not spill into the next
            // day.
            EXPECT_EQ(decode(value).day, decode(day).day);
        }
    }
    // 10.5 / 24 is 7/16, which a double holds exactly, so an exact comparison is sound.
    EXPECT_EQ(EncodeTime(10, 30, 0, 0), 0.4375);
}

TEST(RtlCalendar, NegativeValuesKeepTheDayAndAPositiveTime)
{
    // -1.25 is 29/12/1899 at 06:00, not 28/12/1899 at 18:00.
    Ymd d = decode(-1.25);
    EXPECT_EQ(d.year, 1899);
    EXPECT_EQ(d.month, 12);
    EXPECT_EQ(d.day, 29);
    int h, m, s, ms;
    DecodeTime(-1.25, h, m, s, ms);
    EXPECT_EQ(h, 6);
    EXPECT_EQ(m, 0);
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn", -1.25), "29/12/1899 06:00");
    // On a negative day the time moves the value away from zero: -1 - 0.25 = -1.25. Plain addition
    // would give -0.75, which is 30/12/1899 at 18:00.
    EXPECT_EQ(StrToDateTime("29/12/1899 06:00"), -1.25);
}

TEST(RtlCalendar, DayOfWeekStartsOnSunday)
{
    EXPECT_EQ(DayOfWeek(EncodeDate(2026, 12, 15)), 3);  // Tuesday
    EXPECT_EQ(DayOfWeek(EncodeDate(1899, 12, 30)), 7);  // Saturday
    // This date is day -6. The remainder of a negative number is negative in C++, so days before
    // the base date need their own check.
    EXPECT_EQ(DayOfWeek(EncodeDate(1899, 12, 24)), 1);  // Sunday
    EXPECT_EQ(DayOfWeek(EncodeDate(1, 1, 1)), 2);       // Monday
}

TEST(RtlFormatDateTime, Specifiers)
{
    const TDateTime value = EncodeDate(2026, 12, 15) + EncodeTime(10, 30, 5, 7);
    struct Case { const char* format; const char* expected; };
    // "mm" means minutes after an hour or before seconds, even across a quoted literal, and the
    // month elsewhere; "nn" is minutes anywhere. Letters that are no specifier are copied, so
    // "HH24:MI:SS" becomes hour 10, the text "24:", minute 30, the text "I:" and second 05.
    const Case cases[] = {
        {"dd/mm/yyyy hh:mm:ss", "15/12/2026 10:30:05"},
        {"d/m/yy", "15/12/26"},
        {"yyyy-mm-dd", "2026-12-15"},
        {"YYYY/MM/DD", "2026/12/15"},
        {"hh:nn:ss.zzz", "10:30:05.007"},
        {"h:n:s.z", "10:30:5.7"},
        {"mm:ss", "30:05"},
        {"hh 'h' mm", "10 h 30"},
        {"mmm mmmm", "dic diciembre"},
        {"ddd dddd", "mar martes"},
        {"ddddd", "15/12/2026"},
        {"dddddd", "15/12/2026"},
        {"c", "15/12/2026 10:30:05"},
        {"t", "10:30"},
        {"tt", "10:30:05"},
        {"hh:nn am/pm", "10:30 am"},
        {"h AM/PM", "10 AM"},
        {"h a/p", "10 a"},
        {"'dd' dd \"yyyy\"", "dd 15 yyyy"},
        {"dd/mm/yyyy HH24:MI:SS", "15/12/2026 1024:30I:05"},
        {"x-q!", "x-q!"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(FormatDateTime(c.format, value), c.expected);
    }

    // Day, month, hour and minute all have one digit here, so the padded and unpadded specifiers
    // give different texts.
    const TDateTime early = EncodeDate(2026, 3, 5) + EncodeTime(9, 5, 0, 0);
    EXPECT_EQ(FormatDateTime("d/m/yyyy h:n", early), "5/3/2026 9:5");
    EXPECT_EQ(FormatDateTime("dd/mm/yy hh:nn", early), "05/03/26 09:05");
    EXPECT_EQ(FormatDateTime("yyyy", EncodeDate(987, 1, 1)), "0987");
    EXPECT_EQ(FormatDateTime("h:nn am/pm", EncodeTime(22, 15, 0, 0)), "10:15 pm");
    // On the 12-hour clock hour 0 shows as 12, and the marker copies the letter case of the
    // pattern.
    EXPECT_EQ(FormatDateTime("h:nn A/P", EncodeTime(0, 15, 0, 0)), "12:15 A");
    EXPECT_EQ(FormatDateTime("hh:nn", EncodeTime(12, 0, 0, 0)), "12:00");
}

TEST(RtlFormatDateTime, ShortCutsForWholeValues)
{
    const TDateTime date = EncodeDate(2026, 12, 15);
    // A whole value prints without a time. One millisecond past midnight is enough to bring the
    // time back, although it shows as 00:00:00.
    EXPECT_EQ(DateTimeToStr(date), "15/12/2026");
    EXPECT_EQ(DateTimeToStr(date + EncodeTime(10, 30, 0, 0)), "15/12/2026 10:30:00");
    EXPECT_EQ(DateTimeToStr(date + EncodeTime(0, 0, 0, 1)), "15/12/2026 00:00:00");
    EXPECT_EQ(DateToStr(date + 0.5), "15/12/2026");
    EXPECT_EQ(TimeToStr(date + EncodeTime(8, 1, 2, 0)), "08:01:02");
    // A value a hair short of midnight is midnight of the next day.
    EXPECT_EQ(DateTimeToStr(date + 1 - kOneMs / 10), "16/12/2026");
}

TEST(RtlStrToDate, ReadsDayMonthYear)
{
    struct Case { const char* text; int year, month, day; };
    // The number of year digits matters, not just the value: "0" is 2000 and "26" is 2026, while
    // "0001" stays year 1.
    const Case cases[] = {
        {"15/12/2026", 2026, 12, 15}, {"  15/12/2026 \t", 2026, 12, 15}, {"1/2/2026", 2026, 2, 1},
        {"15/12/26", 2026, 12, 15},   {"1/1/0", 2000, 1, 1},             {"29/02/2024", 2024, 2, 29},
        {"01/01/0001", 1, 1, 1},      {"31/12/9999", 9999, 12, 31},       {"30/12/1899", 1899, 12, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const TDateTime expected = EncodeDate(c.year, c.month, c.day);
        EXPECT_EQ(StrToDate(c.text), expected);
        EXPECT_EQ(StrToDateTime(c.text), expected);
        TDateTime value = 0;
        EXPECT_TRUE(TryStrToDate(c.text, value));
        EXPECT_EQ(value, expected);
    }
}

TEST(RtlStrToDate, RejectsInvalidText)
{
    // Besides impossible dates, the rows cover wrong separators, missing parts, too many digits,
    // signs, inner blanks and leftover text. A valid time after the date also fails, since only
    // StrToDateTime accepts one.
    const char* cases[] = {
        "",           "   ",           "31/02/2026",   "29/02/2026",       "15/13/2026", "00/12/2026",
        "15/00/2026", "15/12/2026x",   "15-12-2026",   "15/12",            "15",         "a/b/c",
        "15//2026",   "123/12/2026",   "15/12/20260",  "15/12/2026 10:00", "15 /12/2026", "+15/12/2026",
        "15/12/-26",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        TDateTime value = 7;
        EXPECT_FALSE(TryStrToDate(text, value));
        EXPECT_EQ(value, 7);
        EXPECT_THROW(StrToDate(text), EConvertError);
    }
    try {
        StrToDate("31/02/2026");
        // Reached only if nothing was raised; without it a missing exception would pass unnoticed.
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'31/02/2026' no es una fecha válida");
    }
}

TEST(RtlStrToDateTime, ReadsAnOptionalTime)
{
    const TDateTime date = EncodeDate(2026, 12, 15);
    struct Case { const char* text; int hour, min, sec, msec; };
    // The digits after the seconds are a decimal fraction, not a count of milliseconds: ".5" is
    // 500.
    const Case cases[] = {
        {"15/12/2026", 0, 0, 0, 0},
        {"15/12/2026 10:30", 10, 30, 0, 0},
        {"15/12/2026 9:05", 9, 5, 0, 0},
        {"15/12/2026 10:30:05", 10, 30, 5, 0},
        {"15/12/2026 10:30:05.250", 10, 30, 5, 250},
        {"15/12/2026 10:30:05.5", 10, 30, 5, 500},
        {" 15/12/2026   23:59:59.999 ", 23, 59, 59, 999},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Adding the time parts in another order can change the last bits of the double, hence a
        // tolerance instead of equality.
        EXPECT_NEAR(StrToDateTime(c.text), date + EncodeTime(c.hour, c.min, c.sec, c.msec), kOneMs / 10);
    }
}

TEST(RtlStrToDateTime, RejectsInvalidText)
{
    // The time is optional but the date is not, so "10:30" alone fails. A time needs at least hour
    // and minute, and a fraction has one to three digits.
    const char* cases[] = {
        "x",
        "",
        "15/12/2026 25:00",
        "15/12/2026 10",
        "15/12/2026 10:60",
        "15/12/2026 10:30:60",
        "15/12/2026 10:30:05.",
        "15/12/2026 10:30:05.1234",
        "15/12/2026T10:30",
        "15/12/2026 10:30x",
        "15/12/2026 10:30 pm",
        "31/02/2026 10:30",
        "10:30",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        TDateTime value = 7;
        EXPECT_FALSE(TryStrToDateTime(text, value));
        EXPECT_EQ(value, 7);
        EXPECT_THROW(StrToDateTime(text), EConvertError);
    }
    try {
        StrToDateTime("x");
        FAIL();
    } catch (const EConvertError& e) {
        // The wording differs from that of StrToDate, so an error about the date part must still
        // be reported as a date and time.
        EXPECT_STREQ(e.what(), "'x' no es una fecha y hora válida");
    }
}
