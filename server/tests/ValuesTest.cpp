// The value rules statements declare, case by case.
#include "Values.h"

#include <gtest/gtest.h>

namespace zozsrv::test {
namespace {

struct ValueCase {
    const char* rule;
    const char* value;
    bool accepted;
};

void PrintTo(const ValueCase& c, std::ostream* out) { *out << c.rule << " / \"" << c.value << '"'; }

class ValueRules : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ValueRules, AcceptOrRefuse)
{
    const ValueCase& c = GetParam();
    EXPECT_EQ(valueProblem(parseValueRule(c.rule), c.value).empty(), c.accepted);
}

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
        ValueCase{"X integer 1..12", "12", true}, ValueCase{"X integer 1..12", "13", false},
        ValueCase{"X integer", "1; DELETE", false}, ValueCase{"X date", "30/04/2026", true},
        ValueCase{"X date", "31/04/2026", false}, ValueCase{"X text 3", "ñaé", true},
        ValueCase{"X text 3", "abcd", false}));

}  // namespace
}  // namespace zozsrv::test
