// The in-memory model: what typing into a cell stores, how values show as
// text, sheet names, and the workbook/application life cycle.
#include <gtest/gtest.h>

#include <cmath>

#include "excel/Excel.h"

namespace excel {
namespace {

using Kind = Variant::Kind;

// One text to type and the whole cell it must leave: number stays 0 for texts, text stays empty
// for numbers and dates, and an empty format means none was set.
struct TypedCase {
    std::string typed;
    Kind kind;
    double number;
    std::string text;
    std::string format;
};

TEST(ExcelTypedText, IsStoredTheWayExcelTakesWhatIsTyped)
{
    // A comma counts only between groups of three digits, so "12,5", "1,2345" and ",123" stay
    // text. With a valid comma the format gets two decimals as soon as a decimal point is typed,
    // even for "1,234,567.8". Dates are read day first: "1/2/2026" is 1 February, serial 46054. A
    // day that does not exist or a year before 1900 stays text. A leading apostrophe forces text
    // and is dropped; outer spaces are ignored around a number but kept in a text.
    const TypedCase cases[] = {
        {"1,234.50", Kind::Number, 1234.5, "", "#,##0.00"},
        {"1,234", Kind::Number, 1234, "", "#,##0"},
        {"1,234,567.8", Kind::Number, 1234567.8, "", "#,##0.00"},
        {"105.2", Kind::Number, 105.2, "", ""},
        {"-3", Kind::Number, -3, "", ""},
        {"+7", Kind::Number, 7, "", ""},
        {".5", Kind::Number, 0.5, "", ""},
        {" 42 ", Kind::Number, 42, "", ""},
        {"0012", Kind::Number, 12, "", ""},
        {"1.5E-3", Kind::Number, 0.0015, "", ""},
        {"5%", Kind::Number, 0.05, "", "0%"},
        {"12.5%", Kind::Number, 0.125, "", "0.00%"},
        {"15/12/2026", Kind::Date, 46371, "", "dd/mm/yyyy"},
        {"1/2/2026", Kind::Date, 46054, "", "dd/mm/yyyy"},
        {"'0012", Kind::Text, 0, "0012", ""},
        {"'15/12/2026", Kind::Text, 0, "15/12/2026", ""},
        {"31/02/2026", Kind::Text, 0, "31/02/2026", ""},
        {"1/1/1899", Kind::Text, 0, "1/1/1899", ""},
        {"12,5", Kind::Text, 0, "12,5", ""},
        {"1,2345", Kind::Text, 0, "1,2345", ""},
        {",123", Kind::Text, 0, ",123", ""},
        {"1,234E3", Kind::Text, 0, "1,234E3", ""},
        {"1e", Kind::Text, 0, "1e", ""},
        {"-", Kind::Text, 0, "-", ""},
        {"5 %x", Kind::Text, 0, "5 %x", ""},
        {"abc", Kind::Text, 0, "abc", ""},
        {" abc ", Kind::Text, 0, " abc ", ""},
        {"", Kind::Empty, 0, "", ""},
    };
    Application app;
    Worksheet& sheet = app.addWorkbook().sheet(1);
    // All cases go into the same cell, so each must also replace what the one before left: "105.2"
    // follows "1,234,567.8" and must end with no format.
    for (const auto& c : cases) {
        sheet.setText(1, 1, c.typed);
        const Variant v = sheet.cell(1, 1);
        EXPECT_EQ(v.kind, c.kind) << "'" << c.typed << "'";
        EXPECT_DOUBLE_EQ(v.number, c.number) << "'" << c.typed << "'";
        EXPECT_EQ(v.text, c.text) << "'" << c.typed << "'";
        EXPECT_EQ(v.numberFormat, c.format) << "'" << c.typed << "'";
    }
}

TEST(ExcelTypedText, NegativeZeroIsPlainZero)
{
    Application app;
    Worksheet& sheet = app.addWorkbook().sheet(1);
    sheet.setText(1, 1, "-0");
    // -0.0 compares equal to 0.0, so only the sign bit can tell them apart.
    EXPECT_FALSE(std::signbit(sheet.cell(1, 1).number));
    EXPECT_EQ(sheet.cell(1, 1).toString(), "0");
}

TEST(ExcelVariant, ShowsAsTheRunTimeLibraryDoes)
{
    // The number format plays no part in the text: 1234.5 gets no thousands comma, and a date
    // formatted "yyyy-mm-dd" still shows day first. The time appears only when the serial has a
    // fraction: 0.4375 of a day is 10.5 hours, hence 10:30:00.
    const std::pair<Variant, std::string> cases[] = {
        {Variant::fromNumber(1234.5, "#,##0.00"), "1234.5"},
        {Variant::fromNumber(0.1), "0.1"},
        {Variant::fromNumber(-3), "-3"},
        {Variant::fromNumber(1.5e-7), "1.5E-7"},
        {Variant::fromDate(46371, "yyyy-mm-dd"), "15/12/2026"},
        {Variant::fromDate(46371.4375), "15/12/2026 10:30:00"},
        {Variant::fromBoolean(true), "True"},
        {Variant::fromBoolean(false), "False"},
        {Variant::fromText(" texto "), " texto "},
        {Variant{}, ""},
    };
    for (const auto& [value, shown] : cases) EXPECT_EQ(value.toString(), shown);
    EXPECT_THROW(Variant::fromError("#N/A").toString(), ExcelError) << "an error value has no text form";
}

// What a load sends of a cell it does not change keeps every digit the
// cell holds, where toString keeps 15.
TEST(ExcelVariant, ShowsANumberAsReadWithEveryDigit)
{
    // The shortest digits that read back as the same double are expected, so 0.1 stays "0.1" while
    // 0.30000000000000004 needs all 17. 12345678901234567 ends in 8 because doubles of that size
    // are 2 apart. That 17-digit whole number is written out; the 18-digit one goes to exponent
    // form.
    const std::pair<Variant, std::string> cases[] = {
        {Variant::fromNumber(0.30000000000000004), "0.30000000000000004"},
        {Variant::fromNumber(0.1), "0.1"},
        {Variant::fromNumber(1.0 / 3), "0.3333333333333333"},
        {Variant::fromNumber(-2.0 / 3), "-0.6666666666666666"},
        {Variant::fromNumber(4950), "4950"},
        {Variant::fromNumber(1234.5, "#,##0.00"), "1234.5"},
        {Variant::fromNumber(0.00012345678901234567), "0.00012345678901234567"},
        {Variant::fromNumber(1.5e-7), "1.5E-7"},
        {Variant::fromNumber(-2.5e-300), "-2.5E-300"},
        {Variant::fromNumber(12345678901234567.0), "12345678901234568"},
        {Variant::fromNumber(123456789012345678.0), "1.2345678901234568E17"},
        {Variant::fromNumber(1e20), "1E20"},
        {Variant::fromNumber(0), "0"},
        {Variant::fromDate(46371, "dd/mm/yyyy"), "15/12/2026"},
        {Variant::fromText("0.30000000000000004"), "0.30000000000000004"},
        {Variant::fromBoolean(true), "True"},
        {Variant{}, ""},
    };
    for (const auto& [value, shown] : cases) {
        EXPECT_EQ(value.toStringAsRead(), shown);
        // Reading the text back must give exactly the same double, hence EXPECT_EQ without
        // tolerance; dates, texts and booleans have no such round trip.
        if (value.kind == Variant::Kind::Number) {
            EXPECT_EQ(std::stod(shown), value.number) << shown;
        }
    }
    EXPECT_THROW(Variant::fromError("#N/A").toStringAsRead(), ExcelError);
}

TEST(ExcelWorksheet, NamesFollowExcelRules)
{
    Application app;
    // The second sheet, Hoja2, is there to make "hoja2" a taken name further down.
    app.setSheetsInNewWorkbook(2);
    Workbook& book = app.addWorkbook();
    Worksheet& sheet = book.sheet(1);

    const std::string valid[] = {"Año 2026", std::string(31, 'x'), "Pérez, García & Cía. (2)", "HOJA1"};
    for (const auto& name : valid) {
        EXPECT_NO_THROW(sheet.setName(name)) << name;
        EXPECT_EQ(sheet.name(), name);
    }
    // 31 characters, not bytes: "ñ" takes two bytes.
    std::string enes(30, 'n');
    enes += "ñ";
    // In UTF-8 this name is 32 bytes long, so a limit counted in bytes would refuse it.
    EXPECT_NO_THROW(sheet.setName(enes));

    const std::string invalid[] = {"", std::string(32, 'x'), "a/b", "a\\b", "[x]", "a:b", "a*b", "a?b",
                                   "'citado", "citado'", "hoja2" /* taken by the second sheet */};
    for (const auto& name : invalid) {
        EXPECT_THROW(sheet.setName(name), ExcelError) << name;
        EXPECT_EQ(sheet.name(), enes) << "a refused name must not stick";
    }
}

TEST(ExcelWorksheet, LastRowAndColumnFollowTheCellsHoldingValues)
{
    Application app;
    Worksheet& sheet = app.addWorkbook().sheet(1);
    EXPECT_EQ(sheet.lastRow(), 0);
    EXPECT_EQ(sheet.lastColumn(), 0);

    // The last row and the last column come from different cells, so clearing (3,5) must bring the
    // column back to 2 without touching row 7.
    sheet.setText(3, 5, "a");
    sheet.setNumber(7, 2, 1);
    EXPECT_EQ(sheet.lastRow(), 7);
    EXPECT_EQ(sheet.lastColumn(), 5);

    sheet.setText(3, 5, "");  // clears, as typing nothing does
    EXPECT_TRUE(sheet.cell(3, 5).isEmpty());
    EXPECT_EQ(sheet.lastColumn(), 2);
    // An empty text given as a value clears the cell just as typing nothing does, which leaves the
    // sheet empty and both results at 0.
    sheet.setValue(7, 2, Variant::fromText(""));
    EXPECT_EQ(sheet.lastRow(), 0);
    EXPECT_EQ(sheet.lastColumn(), 0);
}

TEST(ExcelWorksheet, RefusesWhatExcelCannotHold)
{
    Application app;
    Worksheet& sheet = app.addWorkbook().sheet(1);
    // Rows run from 1 to 1048576 and columns from 1 to 16384; reading outside them is refused like
    // writing, and the far corner itself is accepted.
    EXPECT_THROW(sheet.setText(0, 1, "x"), ExcelError);
    EXPECT_THROW(sheet.setText(1, 0, "x"), ExcelError);
    EXPECT_THROW(sheet.cell(1048577, 1), ExcelError);
    EXPECT_THROW(sheet.setNumber(1, 16385, 1), ExcelError);
    EXPECT_NO_THROW(sheet.setNumber(1048576, 16384, 1));
    EXPECT_THROW(sheet.setNumber(1, 1, std::nan("")), ExcelError);
    EXPECT_THROW(sheet.setValue(1, 1, Variant::fromDate(INFINITY)), ExcelError);
    EXPECT_NO_THROW(sheet.setText(1, 1, std::string(32767, 'a')));
    EXPECT_THROW(sheet.setText(1, 1, std::string(32768, 'a')), ExcelError);

    // Excel counts UTF-16 units of what it shows: a character past U+FFFF is
    // two, a stray byte (shown as U+FFFD) one; error values count like texts.
    const auto expectFits = [&](const std::string& text, bool fits) {
        SCOPED_TRACE(text.size());
        for (const Variant& value : {Variant::fromText(text), Variant::fromError(text)}) {
            if (fits) {
                EXPECT_NO_THROW(sheet.setValue(2, 1, value));
                continue;
            }
            // EXPECT_THROW would not check the wording, which must name the row, the column and
            // the limit.
            try {
                sheet.setValue(2, 1, value);
                ADD_FAILURE() << "taken";
            } catch (const ExcelError& e) {
                EXPECT_STREQ(e.what(), "El texto para la celda (fila 2, columna 1) pasa de 32767 caracteres, el máximo de una celda");
            }
        }
    };
    const auto repeated = [](int times, const std::string& piece, const std::string& tail) {
        std::string text;
        for (int i = 0; i < times; ++i) text += piece;
        return text + tail;
    };
    // 16383 pairs plus one make 32767 units, the limit, although the text takes 65533 bytes. One
    // more pair in place of the "a" makes 32768, which a count of characters would wrongly let
    // through.
    expectFits(repeated(16383, "\xF0\x9D\x84\x9E", "a"), true);
    expectFits(repeated(16384, "\xF0\x9D\x84\x9E", ""), false);
    expectFits(repeated(32766, "a", "\x80"), true);
    expectFits(repeated(32767, "a", "\x80"), false);
    // Each stray byte counts by itself, so this is 32769 units.
    expectFits(repeated(32767, "a", "\xBF\xBF"), false);
    expectFits(repeated(32767, "_", ""), true);
}

TEST(ExcelApplication, NewWorkbooksGetTheConfiguredSheets)
{
    Application app;
    Workbook& one = app.addWorkbook();
    // ASSERT stops the test here, since the next line needs a sheet to exist.
    ASSERT_EQ(one.sheetCount(), 1);
    EXPECT_EQ(one.activeSheet().name(), "Hoja1");

    // The setting applies to workbooks added from now on; `one` keeps its single sheet, and its
    // reference must stay valid after another workbook is added.
    app.setSheetsInNewWorkbook(3);
    Workbook& three = app.addWorkbook();
    ASSERT_EQ(three.sheetCount(), 3);
    EXPECT_EQ(three.sheet(3).name(), "Hoja3");
    EXPECT_EQ(three.addSheet().name(), "Hoja4");
    EXPECT_EQ(three.sheetCount(), 4);
    EXPECT_THROW(three.sheet(0), ExcelError);
    EXPECT_THROW(three.sheet(5), ExcelError);

    // A new sheet skips names already taken.
    one.sheet(1).setName("Hoja2");
    // With one sheet present the next name would be Hoja2, but the rename above took it, so the
    // number moves on to 3.
    EXPECT_EQ(one.addSheet().name(), "Hoja3");

    EXPECT_THROW(app.setSheetsInNewWorkbook(0), ExcelError);
    EXPECT_THROW(app.setSheetsInNewWorkbook(256), ExcelError);
    EXPECT_NO_THROW(app.setSheetsInNewWorkbook(255));
}

TEST(ExcelApplication, ClosedWorkbookRefusesUseInsteadOfCrashing)
{
    Application app;
    Workbook& book = app.addWorkbook();
    Worksheet& sheet = book.sheet(1);
    sheet.setText(1, 1, "x");
    // Closing must not destroy the objects behind `book` and `sheet`: both references are used
    // afterwards and must answer with ExcelError.
    book.close();
    EXPECT_THROW(book.sheet(1), ExcelError);
    EXPECT_THROW(sheet.cell(1, 1), ExcelError);
    EXPECT_THROW(sheet.setText(1, 1, "y"), ExcelError);
    EXPECT_THROW(book.saveAs("nunca.xlsx"), ExcelError);
}

}  // namespace
}  // namespace excel
