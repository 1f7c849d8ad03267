// Number routines: typed text to number, display text, decimals and commas.
#include <gtest/gtest.h>

#include "COT_GENERALES.h"

namespace {

TEST(NumberRoutines, NumeroStrtoFloatReadsTypedAmounts)
{
    const double no = -99999;
    const std::vector<std::pair<std::string, double>> cases = {
        // A point and commas: the first of them that comes first groups thousands.
        {"S/. 1,234.50", 1234.5}, {"1.234,50", 1234.5}, {"4,900.00", 4900}, {"12,500.5", 12500.5},
        {"1,234,567.25", 1234567.25},
        // A grouping mark after the decimal one, or both marks side by side, is a typing slip.
        {"1,234.5,6", no}, {"3.,8", no}, {"1.234,5.6", no}, {"3,.8", no}, {"1,234.,5", no}, {"1.234,56", 1234.56},
        // The part before the decimal mark must group thousands.
        {"1.5,000", no}, {"12,5.75", no}, {"1,50.00", no}, {"1,5.", no}, {"0,500.5", no}, {"-1,234.5", -1234.5},
        // Commas that can only group thousands group them.
        {"1,234,567", 1234567}, {"-1,000,000", -1000000}, {"US$ 2,000,000", 2000000},
        // A single comma before three digits could be either: not a number.
        {"4,950", no}, {"2,000", no}, {"US$ 2,000", no}, {"4,900", no}, {"-1,500", no},
        // A comma that can only be the decimal mark is one.
        {"1,5", 1.5}, {"3,8", 3.8}, {"3,80", 3.8}, {"0,0001", 0.0001}, {"0,500", 0.5}, {"-0,500", -0.5},
        {"1234,567", 1234.567}, {"01,500", 1.5}, {"1,2345", 1.2345}, {",500", 0.5}, {"1,", 1},
        // Commas that fit neither reading.
        {"1,234,56", no}, {"1,2,3", no}, {"12,34,567", no},
        // Blanks around the number and next to a currency sign only.
        {" 7 ", 7}, {"USD 12.5", 12.5}, {"S/. 5", 5}, {"5 USD", 5}, {"5 5", no}, {"1 000", no},
        {"1 000.50", no}, {"- 5", no}, {"1 ,5", no},
        // The rest as the platform reads it.
        {"", no}, {"   ", no}, {"abc", no}, {"-3", -3}, {"+4", 4}, {"1.5E-3", 0.0015}, {"1.2.3", no},
        {"S/.", no}, {"S/.5", 5}, {"US$3", 3}, {"5USD", 5}, {"1e3", 1000},
    };
    for (const auto& [text, expected] : cases) EXPECT_DOUBLE_EQ(Numero_StrtoFloat(text), expected) << text;
}

TEST(NumberRoutines, VerificaEsNumero)
{
    const std::vector<std::pair<std::string, bool>> cases = {
        {"", true},     {"   ", true},      {"abc", false},  {"-99999", true}, {"12.5", true},
        {"1,5", true},  {"4,950", false},   {"5 5", false},  {"1,000,000", true}, {"4,900.00", true},
        {"1,234.5,6", false}, {"3.,8", false},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(VerificaEsNumero(text), expected) << text;
}

TEST(NumberRoutines, ATypedNumberGoesOutAsTheNumberRead)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"3,80", "3.8"}, {"1,000,000", "1000000"}, {"4,900.00", "4900"}, {"05", "5"}, {"0,0000015", "1.5E-6"},
    };
    for (const auto& [text, sent] : cases) {
        EXPECT_EQ(NumeroParaGrabar(text), sent) << text;
        EXPECT_EQ(LeeNumero(text), Numero_StrtoFloat(text)) << text;
    }
    for (const char* unreadable : {"", "4,950", "5 5", "abc", "1,234.5,6", "3.,8"}) EXPECT_EQ(LeeNumero(unreadable), std::nullopt) << unreadable;
}

TEST(NumberRoutines, ComoEscribirNumeroSayHowToWriteALoneCommaBeforeThreeDigits)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        // Both readings, whatever the digits: three zeros may be a decimal comma too.
        {"240,000", " Escriba \"240000\" o \"240,000.00\" si son miles, o \"240.000\" si la coma es decimal."},
        {"100,000", " Escriba \"100000\" o \"100,000.00\" si son miles, o \"100.000\" si la coma es decimal."},
        {"-1,000", " Escriba \"-1000\" o \"-1,000.00\" si son miles, o \"-1.000\" si la coma es decimal."},
        {" S/. 2,000 ", " Escriba \"2000\" o \"2,000.00\" si son miles, o \"2.000\" si la coma es decimal."},
        {"3,815", " Escriba \"3815\" o \"3,815.00\" si son miles, o \"3.815\" si la coma es decimal."},
        {"999,999", " Escriba \"999999\" o \"999,999.00\" si son miles, o \"999.999\" si la coma es decimal."},
        // Readable numbers and texts that are not numbers for another reason.
        {"", ""}, {"3,8", ""}, {"0,500", ""}, {"1,234,567", ""}, {"4,900.00", ""}, {"1234,567", ""},
        {"1,2345", ""}, {"5 5", ""}, {"5 5,000", ""}, {"abc", ""}, {",500", ""}, {"-,500", ""}, {"1,000,0", ""},
        {"1,00a", ""}, {"1.5,000", ""},
    };
    for (const auto& [text, hint] : cases) {
        EXPECT_EQ(ComoEscribirNumero(text), hint) << text;
        EXPECT_EQ(LecturasComaSola(text).has_value(), !hint.empty()) << text;
        if (!hint.empty()) {
            EXPECT_EQ(LeeNumero(text), std::nullopt) << text;
        }
    }
}

TEST(NumberRoutines, ComoEscribirNumeroLeavesOutAReadingTheFieldCannotTake)
{
    EXPECT_EQ(ComoEscribirNumero("3,815", true, false), " Escriba \"3815\" o \"3,815.00\" si son miles.");
    EXPECT_EQ(ComoEscribirNumero("3,815", false, true), " Escriba \"3.815\" si la coma es decimal.");
    EXPECT_EQ(ComoEscribirNumero("3,8", true, true), "");
}

TEST(NumberRoutines, TextoExactoIsThePlainDecimalThatReadsBackTheSameNumber)
{
    const std::vector<std::pair<double, std::string>> cases = {
        {0.0, "0"}, {-0.0, "0"}, {0.000001, "0.000001"}, {-0.25, "-0.25"}, {3.8, "3.8"}, {1000000, "1000000"},
        {0.1 + 0.2, "0.30000000000000004"}, {0.12345678901234567, "0.12345678901234566"}, {1e21, "1000000000000000000000"},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(TextoExacto(value), expected) << value;
        EXPECT_EQ(std::stod(TextoExacto(value)), value) << value;
    }
}

TEST(NumberRoutines, DespliegueFloat)
{
    struct Case {
        std::string text;
        int decimals;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"1234.567", 2, "1,234.57"}, {"", 3, "0.000"},   {"5", 0, "5"},        {"5", -1, "5"},
        {"5", 21, ""},               {"abc", 2, "-99,999.00"}, {"1234567.891", 0, "1,234,568"},
        {"0.5", 20, "0.50000000000000000000"}, {"-1234.5", 1, "-1,234.5"},
    };
    for (const Case& c : cases) EXPECT_EQ(DespliegueFloat(c.text, c.decimals), c.expected) << c.text << " " << c.decimals;
}

TEST(NumberRoutines, NumDecimalesAndSacarComa)
{
    const std::vector<std::pair<std::string, int>> decimals = {
        {"10", 0}, {"1.050", 2}, {"1.1001", 4}, {"2.000", 0}, {"12.500", 1}, {"0.0001", 4}, {"3.", 0},
    };
    for (const auto& [text, expected] : decimals) EXPECT_EQ(Num_Decimales(text), expected) << text;

    EXPECT_EQ(SacarComa("12,500.5"), "12500.5");
    EXPECT_EQ(SacarComa("125"), "125");
    const std::string longText(5000, ',');
    EXPECT_EQ(SacarComa(longText + "1" + longText), "1");
}

}  // namespace
