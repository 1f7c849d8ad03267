// Number routines: typed text to number, display text, decimals and commas.
#include <gtest/gtest.h>

#include "COT_GENERALES.h"

namespace {

TEST(NumberRoutines, NumeroStrtoFloatReadsTypedAmounts)
{
    const std::vector<std::pair<std::string, double>> cases = {
        {"S/. 1,234.50", 1234.5}, {"1.234,50", 1234.5}, {"1,5", 1.5},     {"US$ 2,000", 2.0},
        {"1,234,567", -99999},     {"", -99999},         {"abc", -99999},  {"USD 12.5", 12.5},
        {"-3", -3},                {"1.5E-3", 0.0015},   {" 7 ", 7},       {"1.2.3", -99999},
        {"12,500.5", 12500.5},     {"S/.", -99999},      {"+4", 4},
    };
    for (const auto& [text, expected] : cases) EXPECT_DOUBLE_EQ(Numero_StrtoFloat(text), expected) << text;
}

TEST(NumberRoutines, VerificaEsNumero)
{
    const std::vector<std::pair<std::string, bool>> cases = {
        {"", true}, {"   ", true}, {"abc", false}, {"-99999", false}, {"12.5", true}, {"1,5", true},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(VerificaEsNumero(text), expected) << text;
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
