/*
 * Runs the server program with different argument lists and checks its exit code and output: 0 for
 * help, 2 for a refused command line, 1 when the line is well formed but the start fails. Refused
 * lines form a table of arguments and expected complaint, fed row by row to one parameterized
 * test.
 */
#include "RawCall.h"

#include <gtest/gtest.h>

namespace zozsrv::test {
namespace {

TEST(ServerCommandLine, HelpDocumentsEveryOption)
{
    const CommandResult result = runServer({"--help"});
    EXPECT_EQ(result.exitCode, 0);
    // EXPECT, not ASSERT, keeps the loop going, so one run names every missing option.
    for (const char* option : {"--db", "--host", "--port", "--auth-user", "--auth-password-file", "--idle-timeout",
                               "--schema-dir", "--statements-dir", "--init-db", "--admin", "--admin-password-file",
                               "--demo", "--pwhash-cost", "--help"})
        EXPECT_NE(result.output.find(option), std::string::npos) << option;
}

struct BadCommandLine {
    std::vector<std::string> args;
    // A fragment of the output, matched byte for byte, accents included.
    std::string complaint;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadCommandLine.
void PrintTo(const BadCommandLine& c, std::ostream* out)
{
    if (c.args.empty()) *out << "(nothing)";
    for (const std::string& arg : c.args) *out << arg << ' ';
}

class ServerCommandLineRefused : public testing::TestWithParam<BadCommandLine> {};

TEST_P(ServerCommandLineRefused, PrintsUsageAndExits2)
{
    const CommandResult result = runServer(GetParam().args);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.output.find(GetParam().complaint), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("Uso: zoziz-server"), std::string::npos);
}

// A new refusal needs only a new row. The port is tried as a separate word that is no number and,
// joined by an equals sign, as 70000, above the TCP limit of 65535. "ana maria" is a single
// argument with a space inside.
INSTANTIATE_TEST_SUITE_P(
    Cases, ServerCommandLineRefused,
    testing::Values(BadCommandLine{{}, "falta --db"},
                    BadCommandLine{{"--db", "x.db", "--verbose"}, "opción desconocida: --verbose"},
                    BadCommandLine{{"--db"}, "falta el valor de --db"},
                    BadCommandLine{{"--db", "x.db", "--port", "ochenta"}, "valor no válido para --port"},
                    BadCommandLine{{"--db", "x.db", "--port=70000"}, "valor no válido para --port"},
                    BadCommandLine{{"--db", "x.db", "--idle-timeout", "0"}, "valor no válido para --idle-timeout"},
                    BadCommandLine{{"--db", "x.db", "--auth-user", "admin"}, "van juntos"},
                    BadCommandLine{{"--db", "x.db", "extra"}, "opción desconocida: extra"},
                    BadCommandLine{{"--db", "x.db", "--pwhash-cost", "low"}, "valor no válido para --pwhash-cost"},
                    BadCommandLine{{"--init-db", "x.db"}, "--init-db necesita --admin"},
                    BadCommandLine{{"--init-db", "x.db", "--admin", "ana maria"}, "espacios"},
                    BadCommandLine{{"--init-db", "x.db", "--admin", "admin", "--db", "y.db"}, "--db no va con --init-db"},
                    BadCommandLine{{"--db", "x.db", "--admin", "admin"}, "--admin sólo va con --init-db"},
                    BadCommandLine{{"--db", "x.db", "--demo"}, "--demo sólo va con --init-db"}));

TEST(ServerCommandLine, UnreadablePasswordFileStopsTheStart)
{
    TempDir dir;
    // Both auth options are given, so the "van juntos" refusal does not apply; port 0 lets the
    // system pick a free one, so a busy port cannot cause the failure.
    const CommandResult result = runServer({"--db", dir.path() + "/z.db", "--port", "0", "--auth-user", "admin",
                                            "--auth-password-file", dir.path() + "/missing"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.output.find("archivo de clave"), std::string::npos) << result.output;
}

}  // namespace
}  // namespace zozsrv::test
