/*
 * Checks that number and date conversions follow the global FormatSettings and nothing else. One
 * helper holds the results expected under the default settings; it runs once under a C locale with
 * a decimal comma and once without touching the locale. The remaining tests change FormatSettings,
 * so they use the fixture, which restores it for the next test.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"

using namespace rtl;

namespace {

// Puts the process-wide settings back when the test ends.
class RtlSettingsTest : public ::testing::Test {
protected:
    void TearDown() override { FormatSettings = saved_; }

private:
    // Copied when the fixture is built, before the test body runs; GoogleTest builds a new fixture
    // for each test.
    TFormatSettings saved_ = FormatSettings;
};

// Runs the conversions whose results must not depend on anything but
// FormatSettings.
void expectDefaultResults()
{
    // The time is a fraction of a day: 10:30 is 10.5 / 24 = 0.4375, exact in binary, so dates can
    // be compared with EXPECT_EQ.
    const TDateTime value = EncodeDate(2026, 12, 15) + EncodeTime(10, 30, 0, 0);
    EXPECT_EQ(FloatToStr(1234.5), "1234.5");
    EXPECT_EQ(FloatToStr(1.5e-6), "1.5E-6");
    EXPECT_EQ(FormatFloat("#,##0.00", 1234.567), "1,234.57");
    EXPECT_EQ(FormatFloat("0.00E+00", 12345), "1.23E+04");
    EXPECT_EQ(StrToFloat(" 1.5 "), 1.5);
    EXPECT_EQ(StrToFloat("2.5e-3"), 0.0025);
    EXPECT_THROW(StrToFloat("1,5"), EConvertError);
    EXPECT_EQ(StrToInt("1234"), 1234);
    EXPECT_EQ(DateTimeToStr(value), "15/12/2026 10:30:00");
    EXPECT_EQ(FormatDateTime("dddd d mmmm", value), "martes 15 diciembre");
    EXPECT_EQ(StrToDateTime("15/12/2026 10:30"), value);
}

}  // namespace

TEST(RtlLocale, WorkstationLocaleChangesNothing)
{
    // Copied into a string because later setlocale calls may overwrite the buffer returned.
    std::string previous = std::setlocale(LC_ALL, nullptr);
    const char* names[] = {"es_PE.UTF-8", "es_PE.utf8", "de_DE.UTF-8", "de_DE.utf8", "es_ES.UTF-8", "es_ES.utf8", "fr_FR.UTF-8", "fr_FR.utf8"};
    const char* found = nullptr;
    for (const char* name : names)
        if (std::setlocale(LC_ALL, name) && std::string(std::localeconv()->decimal_point) == ",") {
            found = name;
            break;
        }
    // The loop may have left a locale with a decimal point active, and GTEST_SKIP returns at once,
    // so the restore comes first.
    if (!found) {
        std::setlocale(LC_ALL, previous.c_str());
        GTEST_SKIP() << "no locale with a comma decimal point is installed";
    }
    SCOPED_TRACE(found);
    expectDefaultResults();
    std::setlocale(LC_ALL, previous.c_str());
}

TEST_F(RtlSettingsTest, DefaultsAreDotDecimalAndDayMonthYear) { expectDefaultResults(); }

TEST_F(RtlSettingsTest, CommaDecimalAndIsoDates)
{
    FormatSettings.DecimalSeparator = ',';
    FormatSettings.ThousandSeparator = '.';
    FormatSettings.DateSeparator = '-';
    FormatSettings.ShortDateFormat = "yyyy-mm-dd";
    const TDateTime date = EncodeDate(2026, 12, 15);

    EXPECT_EQ(FloatToStr(1.5), "1,5");
    EXPECT_EQ(FloatToStr(-2.5e-7), "-2,5E-7");
    EXPECT_EQ(StrToFloat("1,5"), 1.5);
    EXPECT_EQ(StrToFloat("-1,5e2"), -150);
    EXPECT_THROW(StrToFloat("1.5"), EConvertError);
    EXPECT_EQ(FormatFloat("#,##0.00", 1234.5), "1.234,50");
    EXPECT_EQ(FormatFloat("0.00E+00", 12345), "1,23E+04");

    EXPECT_EQ(DateToStr(date), "2026-12-15");
    EXPECT_EQ(DateTimeToStr(date + 0.5), "2026-12-15 12:00:00");
    // The '/' in a pattern stands for DateSeparator, hence the dashes.
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy", date), "15-12-2026");
    EXPECT_EQ(StrToDate("2026-12-15"), date);
    EXPECT_EQ(StrToDate("26-12-15"), date);
    EXPECT_EQ(StrToDateTime("2026-12-15 12:00"), date + 0.5);
    EXPECT_THROW(StrToDate("15/12/2026"), EConvertError);
    // The separator is right but the order is not: year first, 2026 would land in the day's place.
    EXPECT_THROW(StrToDate("15-12-2026"), EConvertError);

    // The explicit-settings overloads leave the global alone.
    TFormatSettings dot;
    // A default-constructed TFormatSettings carries the default forms, not the global's current
    // ones.
    EXPECT_EQ(FloatToStr(1.5, dot), "1.5");
    EXPECT_EQ(StrToDate("15/12/2026", dot), date);
}

TEST_F(RtlSettingsTest, MonthFirstDatesAndOtherSeparators)
{
    FormatSettings.ShortDateFormat = "mm/dd/yyyy";
    FormatSettings.TimeSeparator = '.';
    const TDateTime value = EncodeDate(2026, 12, 15) + EncodeTime(10, 30, 0, 0);

    EXPECT_EQ(StrToDate("12/15/2026"), EncodeDate(2026, 12, 15));
    // 15 cannot be a month, and the parser must not fall back to day first.
    EXPECT_THROW(StrToDate("15/12/2026"), EConvertError);
    EXPECT_EQ(StrToDateTime("12/15/2026 10.30"), value);
    EXPECT_EQ(FormatDateTime("hh:nn", value), "10.30");
    EXPECT_EQ(DateTimeToStr(value), "12/15/2026 10.30.00");
}
