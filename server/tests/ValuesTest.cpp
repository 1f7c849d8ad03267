// The value rules statements declare, case by case.
#include "Values.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace zozsrv::test {
namespace {

// One rule text with one value tried against it. `accepted` is true where valueProblem must return
// an empty text, whatever the wording of a refusal.
struct ValueCase {
    const char* rule;
    const char* value;
    bool accepted;
};

// GoogleTest finds this by argument lookup, so it has to stay in ValueCase's namespace; without it
// a failing case would be printed as raw bytes.
void PrintTo(const ValueCase& c, std::ostream* out) { *out << c.rule << " / \"" << c.value << '"'; }

class ValueRules : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ValueRules, AcceptOrRefuse)
{
    const ValueCase& c = GetParam();
    // The rule is parsed anew for each case, so one that cannot be parsed throws here and fails
    // its case, even where `accepted` is false.
    EXPECT_EQ(valueProblem(parseValueRule(c.rule), c.value).empty(), c.accepted);
}

// Values are judged by the number they stand for, not by their spelling: -99999 is refused under a
// plain decimal rule also as " -99999.00" and "-9.9999E4", while -99998.5 passes. Decimals are
// counted once the exponent is applied, so 1.25E-1 is 0.125 and fits decimals:3. An upper date
// bound takes in its whole last day, 23:59:59 included. Text length counts characters: "ñaé" fits
// in 3, though UTF-8 needs five bytes for it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValueRules,
    ::testing::Values(
        ValueCase{"X decimal", "3.712", true}, ValueCase{"X decimal", "-0.5", true},
        ValueCase{"X decimal", "1.5E-6", true},  // how the client writes tiny values
        ValueCase{"X decimal", "2E20", true}, ValueCase{"X decimal", "1E+3", true},
        ValueCase{"X decimal", "1E", false}, ValueCase{"X decimal", "E5", false},
        ValueCase{"X decimal", "1E9999", false}, ValueCase{"X decimal", "nan", false},
        ValueCase{"X decimal", "1,5", false}, ValueCase{"X decimal", "1; DELETE", false},
        ValueCase{"X decimal >0 decimals:3", "1.5E-6", false},  // six decimals
        ValueCase{"X decimal >0 decimals:3", "1.25E-1", true},  // 0.125
        ValueCase{"X decimal >0 decimals:3", "0", false},
        ValueCase{"X decimal 0..999", "999", true}, ValueCase{"X decimal 0..999", "0", true},
        ValueCase{"X decimal 0..999", "999.01", false}, ValueCase{"X decimal 0..999", "-0.5", false},
        ValueCase{"X decimal 0..999", "-99999", false}, ValueCase{"X decimal 0..999", "", false},
        ValueCase{"X decimal", "-99999", false}, ValueCase{"X decimal", " -99999.00", false},
        ValueCase{"X decimal", "-9.9999E4", false}, ValueCase{"X decimal", "-99998.5", true},
        ValueCase{"X decimal 0..1", "1E-3", true}, ValueCase{"X decimal -1.5..1", "-1.5", true},
        ValueCase{"X decimal >=18", "18", true}, ValueCase{"X decimal >=18", "17.5", false},
        ValueCase{"X decimal >=0 <=9999999.99", "9999999.99", true},
        ValueCase{"X decimal >=0 <=9999999.99", "10000000", false},
        ValueCase{"X decimal >0 <100", "100", false}, ValueCase{"X decimal >0 <100", "99.99", true},
        ValueCase{"X date >=01/10/2013", "01/10/2013", true}, ValueCase{"X date >=01/10/2013", "30/09/2013", false},
        ValueCase{"X date <=31/12/2030", "31/12/2030 23:59:59", true},
        ValueCase{"X date <=31/12/2030", "01/01/2031", false},
        ValueCase{"X integer 1..12", "12", true}, ValueCase{"X integer 1..12", "13", false},
        ValueCase{"X integer", "1; DELETE", false}, ValueCase{"X date", "30/04/2026", true},
        ValueCase{"X date", "31/04/2026", false}, ValueCase{"X text 3", "ñaé", true},
        ValueCase{"X text 3", "abcd", false}));

// A rule fails when it is parsed, before any value is seen: a reversed range (5..1), two bounds on
// the same side, a range with a further bound, a missing or infinite limit, a day that does not
// exist.
TEST(ValueRules, BoundsThatCannotBeReadAreRefusedAtLoad)
{
    for (const char* rule : {"X decimal 5..1", "X decimal >a", "X decimal >0 >1", "X decimal 0..1 <2", "X integer >=1",
                             "X decimal 0..", "X decimal <=inf", "X date >=31/02/2013",
                             "X date >01/10/2013"})
        EXPECT_THROW(parseValueRule(rule), std::invalid_argument) << rule;
}

// The whole text is compared, so a change of wording has to be made here too. The refused 250 must
// not appear, only the bounds 0 and 100; a bound of zero is written as a word.
TEST(ValueRules, SayWhichBoundAValueMissesWithoutRepeatingIt)
{
    EXPECT_EQ(valueProblem(parseValueRule("X decimal 0..100"), "250"), "está fuera del rango permitido (0 a 100)");
    EXPECT_EQ(valueProblem(parseValueRule("X decimal >=18"), "12"), "debe ser mayor o igual que 18");
    EXPECT_EQ(valueProblem(parseValueRule("X decimal >0"), "0"), "debe ser mayor que cero");
    EXPECT_EQ(valueProblem(parseValueRule("X decimal >0 <99.9"), "99.9"), "debe ser menor que 99.9");
}

}  // namespace
}  // namespace zozsrv::test
