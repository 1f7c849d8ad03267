/*
 * Checks the conversions of rtl/SysUtils.h: trimming, reading whole and floating-point numbers,
 * and writing them in general format or through a pattern. Each text for a reader goes through
 * both its Try form and its raising form, which must agree on what is valid. No test sets
 * FormatSettings, so the expected texts rely on "." for decimals and "," for thousands. FloatToStr
 * is tested before FormatFloat, whose rounding starts from the same 15-digit decimal form.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "rtl/SysUtils.h"

using namespace rtl;

TEST(RtlTrim, RemovesBlanksAndControlCharactersOnly)
{
    EXPECT_EQ(Trim(" \t\r\n a b \t\r\n"), "a b");
    EXPECT_EQ(TrimLeft("  a  "), "a  ");
    EXPECT_EQ(TrimRight("  a  "), "  a");
    EXPECT_EQ(Trim(" \t "), "");
    // Bytes of UTF-8 letters are above 0x7F and must stay.
    EXPECT_EQ(Trim("\tcañón\n"), "cañón");
    // Both bytes of this letter are above 0x7F. Compared as signed char they would be negative,
    // count as below the blank, and the result would be empty.
    EXPECT_EQ(Trim("ñ"), "ñ");
}

TEST(RtlStrToInt, ReadsValidText)
{
    struct Case { const char* text; int expected; };
    // Leading zeros do not mean octal, and a sign also applies to hexadecimal, so "-$10" is -16.
    // The lowest value is written as a subtraction because 2147483648 does not fit an int literal.
    const Case cases[] = {
        {"0", 0}, {"123", 123}, {"  42", 42}, {"\t7", 7}, {"-17", -17}, {"+5", 5},
        {"007", 7}, {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
        {"$FF", 255}, {"$ff", 255}, {"0x1A", 26}, {"0X1a", 26}, {"-$10", -16},
        {"$7FFFFFFF", 2147483647}, {"$FFFFFFFF", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        int value = 0;
        // ASSERT stops at a rejected row, before StrToInt would raise on the same text.
        ASSERT_TRUE(TryStrToInt(c.text, value));
        EXPECT_EQ(value, c.expected);
        EXPECT_EQ(StrToInt(c.text), c.expected);
    }
}

TEST(RtlStrToInt, RejectsInvalidText)
{
    // Leading blanks are accepted but the trailing one in "12 " is not. The range rows lie one
    // past each limit; "$100000000" needs 33 bits, and the row of twenty nines overflows even 64
    // bits, so an unchecked sum could wrap into a valid value.
    const char* cases[] = {
        "", " ", "abc", "12 ", "1.5", "1,5", "1e3", "12a", "--1", "+", "-", "$", "0x", "$G",
        "2147483648", "-2147483649", "99999999999999999999", "$100000000",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        int value = 99;
        EXPECT_FALSE(TryStrToInt(text, value));
        // A failed read leaves the variable alone, so callers may preset it.
        EXPECT_EQ(value, 99);
        EXPECT_THROW(StrToInt(text), EConvertError);
        EXPECT_EQ(StrToIntDef(text, -5), -5);
    }
}

TEST(RtlStrToInt, ErrorQuotesTheText)
{
    try {
        StrToInt("abc");
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'abc' no es un número entero válido");
    }
}

TEST(RtlIntToStr, WritesPlainDigits)
{
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(-1234567), "-1234567");
    // The largest 64-bit value shows that nothing is narrowed to int on the way.
    EXPECT_EQ(IntToStr(9223372036854775807LL), "9223372036854775807");
}

TEST(RtlStrToFloat, ReadsValidText)
{
    struct Case { const char* text; double expected; };
    // Results are compared exactly, so the reader must give the nearest double, up to DBL_MAX.
    // Unlike StrToInt, trailing blanks are allowed, and "1e-400" underflows to zero without
    // failing.
    const Case cases[] = {
        {"1.5", 1.5}, {"  -2.5  ", -2.5}, {"\t7\r\n", 7}, {"+3", 3}, {"0", 0}, {"0001.2500", 1.25},
        {".5", 0.5}, {"5.", 5}, {"1e3", 1000}, {"1E+3", 1000}, {"2.5e-3", 0.0025}, {"-1.5E-6", -1.5e-6},
        {"1e-400", 0}, {"0.1", 0.1}, {"1234567890123456789", 1234567890123456789.0},
        {"1.7976931348623157E308", DBL_MAX},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        double value = 99;
        ASSERT_TRUE(TryStrToFloat(c.text, value));
        EXPECT_EQ(value, c.expected);
        EXPECT_EQ(StrToFloat(c.text), c.expected);
    }
}

TEST(RtlStrToFloat, RejectsInvalidText)
{
    // The C library's strtod accepts "INF", "NAN" and "0x10", so a reader built on it has to
    // refuse them itself. A mantissa needs at least one digit, and so does an exponent once "e" is
    // written.
    const char* cases[] = {
        "", " ", ".", "-", "+.", "1e", "1e+", "e5", ".e1", "1,5", "1,000.5", "1 000", "1.5.2", "abc",
        "1.5x", "INF", "-INF", "NAN", "nan", "inf", "0x10", "$10", "1e400", "--1", "1.5 e3",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        double value = 99;
        EXPECT_FALSE(TryStrToFloat(text, value));
        EXPECT_EQ(value, 99);
        EXPECT_THROW(StrToFloat(text), EConvertError);
    }
}

TEST(RtlStrToFloat, ErrorQuotesTheText)
{
    try {
        StrToFloat("abc");
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'abc' no es un número válido");
    }
}

TEST(RtlFloatToStr, GeneralFormatWithFifteenDigits)
{
    struct Case { double value; const char* expected; };
    // Fifteen digits hide binary noise: 0.1 + 0.2 is 0.30000000000000004 and prints as "0.3". The
    // switch to exponents is tested on both sides: 999999999999999 stays fixed and 1e15 does not,
    // 0.00001 stays fixed and 0.0000099 does not.
    const Case cases[] = {
        {3.0, "3"}, {0.1, "0.1"}, {1234.5, "1234.5"}, {0, "0"}, {-0.0, "0"}, {-1.5, "-1.5"},
        {100, "100"}, {1.0 / 3, "0.333333333333333"}, {2.0 / 3, "0.666666666666667"}, {0.1 + 0.2, "0.3"},
        {123456789012345678.0, "1.23456789012346E17"}, {999999999999999.0, "999999999999999"},
        {1e15, "1E15"}, {1e20, "1E20"}, {1.5e-6, "1.5E-6"}, {-2.5e-7, "-2.5E-7"},
        {0.00001, "0.00001"}, {0.0000123, "0.0000123"}, {0.0000099, "9.9E-6"}, {1e-300, "1E-300"},
        {DBL_MAX, "1.79769313486232E308"}, {46371.4375, "46371.4375"},
        {std::numeric_limits<double>::quiet_NaN(), "NAN"},
        {std::numeric_limits<double>::infinity(), "INF"}, {-std::numeric_limits<double>::infinity(), "-INF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(FloatToStr(c.value), c.expected);
    }
}

TEST(RtlFloatToStr, ReadsBackTheSameFifteenDigits)
{
    for (double v : {0.1, 1.0 / 3, 123.456, -98765.4321, 1.5e-6, 6.02214076e23}) {
        SCOPED_TRACE(v);
        // Texts are compared, not doubles: "0.333333333333333" does not read back as exactly 1.0 /
        // 3, but it must print the same again.
        EXPECT_EQ(FloatToStr(StrToFloat(FloatToStr(v))), FloatToStr(v));
    }
}

// The section is chosen after rounding. With "0.00;(0.00)", -0.001 rounds to zero and gives "0.00"
// from the first section, not "(0.00)"; when a third section exists, it is used instead.
TEST(RtlFormatFloat, Patterns)
{
    struct Case { const char* format; double value; const char* expected; };
    // The double nearest 1.005 lies slightly below it, so rounding its binary value would give
    // "1.00"; its 15-digit form is exactly 1.005 and gives "1.01". Rounding can also carry into
    // the exponent: 9.999 becomes 10.00 and prints as "1.00E+01".
    const Case cases[] = {
        // grouping and fixed decimals
        {"#,##0.00", 1234.567, "1,234.57"},
        {"#,##0", 5, "5"},
        {"#,##0.000", 0, "0.000"},
        {"#,##0.00", -99999, "-99,999.00"},
        {"#,##0", 1234567890, "1,234,567,890"},
        {"#,##0", -1000, "-1,000"},
        {"#,##0", 999.5, "1,000"},
        {"#,##0.00", 0.004, "0.00"},
        {"0,000", 12, "0,012"},
        {"#,##0.00000000000000000000", 1.5, "1.50000000000000000000"},
        // rounding on the 15-digit decimal form, half away from zero
        {"0.00", 1.005, "1.01"},
        {"0", 2.5, "3"},
        {"0", -2.5, "-3"},
        {"0", 0.5, "1"},
        {"0.0", 0.05, "0.1"},
        {"0.00", 1234567.895, "1234567.90"},
        {"0.0000", 0.00012345, "0.0001"},
        {"0.00", -0.001, "0.00"},
        {"0", -0.4, "0"},
        // optional digits
        {"#.##", 0, ""},
        {"#", 0, ""},
        {"#.##", 0.5, ".5"},
        {"0.##", 2.5, "2.5"},
        {"0.##", 2, "2"},
        {"0.0#", 2, "2.0"},
        {"00000", 42, "00042"},
        {"0", 123456, "123456"},
        {".00", 12.5, "12.50"},
        // literals
        {"'$' #,##0.00", 1234.5, "$ 1,234.50"},
        {"0.00 \"kg\"", 3, "3.00 kg"},
        {"00-00", 1234, "12-34"},
        {"0 %", 15, "15 %"},
        {"'a;b' 0", 1, "a;b 1"},
        // scientific
        {"0.00E+00", 12345, "1.23E+04"},
        {"0.00E+00", 0.000123, "1.23E-04"},
        {"0.00E+00", -12345, "-1.23E+04"},
        {"0.00E+00", 9.999, "1.00E+01"},
        {"0.00E+00", 0, "0.00E+00"},
        {"0.0E-0", 12345, "1.2E4"},
        {"0.0e-0", 0.00125, "1.3e-3"},
        {"00.0E+0", 12345, "12.3E+3"},
        {"0.###E+000", 1500, "1.5E+003"},
        // sections: positive; negative; zero
        {"0.00;(0.00)", -1.5, "(1.50)"},
        {"0.00;(0.00)", 1.5, "1.50"},
        {"0.00;(0.00);'cero'", 0, "cero"},
        {"0.00;;'cero'", -1.5, "-1.50"},
        {"0.00;(0.00);'-'", -0.001, "-"},
        {"0.00;(0.00)", -0.001, "0.00"},
        {"0.00;(0.00);", 0, "0.00"},
        {"0;-0;'cero';ignored", 0, "cero"},
        // an empty pattern is the general format
        {"", 3.5, "3.5"},
    };
    for (const auto& c : cases) {
        // Many rows share a pattern, so the label needs the value as well to identify one.
        SCOPED_TRACE(std::string(c.format) + " / " + FloatToStr(c.value));
        EXPECT_EQ(FormatFloat(c.format, c.value), c.expected);
    }
}
