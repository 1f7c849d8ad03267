/*
 * Creates databases by running the server program with --init-db in a temporary directory and
 * checks its exit code and output. Where creation succeeds, a TestServer is then started on the
 * new file and a client logs in with the password printed or supplied, so the creation has to
 * finish first. The two tests of refusal look at the disk instead: an existing file keeps its
 * content, and a failed creation leaves the directory empty.
 */
#include "RawCall.h"
#include "TestServer.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace zozsrv::test {
namespace {

std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The search resumes one character after each hit, not after its end, so overlapping hits count:
// "aa" is found twice in "aaa".
size_t count(const std::string& text, const std::string& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Cell [0][column] of a query answer; "" for "vacio".
std::string firstCell(const Answer& answer, size_t column)
{
    const std::string result = answer.result();
    if (result == "vacio") return {};
    const auto json = nlohmann::json::parse(result);
    // Two parses, because a row is JSON text inside JSON: member "0" of the answer is a string
    // that itself holds an array. A missing row or column makes at() throw, which fails the test.
    return nlohmann::json::parse(json.at("0").get<std::string>()).at(column).get<std::string>();
}

// A server on a database made outside TestServer (the later --db wins).
zoztest::ServerOptions serving(const std::string& db)
{
    zoztest::ServerOptions options;
    options.initDb = false;
    options.extraArgs = {"--db", db};
    return options;
}

TEST(ServerInitDb, RefusesAnExistingFile)
{
    TempDir dir;
    dir.write("z.db", "not ours");
    const CommandResult result = runServer({"--init-db", dir.path() + "/z.db", "--admin", "jefe"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.output.find("ya existe"), std::string::npos) << result.output;
    // The refusal must come before the file is opened for writing, or the content would be lost
    // even with exit code 1.
    EXPECT_EQ(readText(dir.path() + "/z.db"), "not ours");
}

TEST(ServerInitDb, PrintsAGeneratedPasswordOnceAndItMustBeChanged)
{
    TempDir dir;
    const std::string db = dir.path() + "/z.db";
    const CommandResult result = runServer({"--init-db", db, "--admin", "jefe", "--pwhash-cost", "min"});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    std::smatch match;
    // regex_match has to cover the whole output, so nothing else may be printed. The character
    // class leaves out 0, 1, I, O and l, which are easily confused when a password is copied by
    // hand.
    ASSERT_TRUE(std::regex_match(result.output, match,
                                 std::regex("administrador: jefe\nclave: ([A-HJ-NP-Za-km-z2-9]{16})\n")))
        << result.output;
    const std::string password = match[1];
    EXPECT_EQ(count(result.output, password), 1u);

    zoztest::TestServer server(serving(db));
    RawClient client(server.host(), server.port());
    const LoginReply first = client.login("jefe", password);
    EXPECT_EQ(first.flag, "6");
    EXPECT_EQ(first.user, "1");
    // The log does record the outcome, so the missing password on the next line is not just the
    // sign of an empty log.
    EXPECT_NE(server.log().find("respuesta:6"), std::string::npos);
    EXPECT_EQ(server.log().find(password), std::string::npos);
}

TEST(ServerInitDb, TakesTheAdministratorsPasswordFromItsFile)
{
    TempDir dir;
    // Two lines, to show that the first alone is the password, without its line end. The second
    // line is tried as a password below and gets flag 2.
    dir.write("clave", "Mi-Clave-Inicial\nsegunda línea\n");
    const std::string db = dir.path() + "/z.db";
    const CommandResult result = runServer(
        {"--init-db", db, "--admin", "jefe", "--admin-password-file", dir.path() + "/clave", "--pwhash-cost=min"});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(result.output, "administrador: jefe\n");

    zoztest::TestServer server(serving(db));
    RawClient client(server.host(), server.port());
    EXPECT_EQ(client.login("jefe", "Mi-Clave-Inicial").flag, "6");
    EXPECT_EQ(client.login("jefe", "segunda línea").flag, "2");
}

TEST(ServerInitDb, DemoAddsUsersWithTheirPasswords)
{
    TempDir dir;
    const std::string db = dir.path() + "/z.db";
    const CommandResult result = runServer({"--init-db", db, "--admin", "jefe", "--demo", "--pwhash-cost", "min"});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // One password for each of the nine users counted further down, so the administrator's and the
    // disabled user's are among them.
    EXPECT_EQ(count(result.output, "clave: "), 9u) << result.output;
    std::smatch match;
    ASSERT_TRUE(std::regex_search(result.output, match, std::regex("usuario: mquispe\nclave: (\\S+)\n")))
        << result.output;

    zoztest::TestServer server(serving(db));
    RawClient client(server.host(), server.port());
    // Sample users enter with 0, whereas the administrator of a new database gets 6 until the
    // password is changed.
    ASSERT_EQ(client.login("mquispe", match[1]).flag, "0");
    std::string enabled;
    sqlite3* file = nullptr;
    // Read from the file with SQLite, beside the running server, since this session could not list
    // the other users through it. Read-only, so the check cannot alter what it examines.
    ASSERT_EQ(sqlite3_open_v2(db.c_str(), &file, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_exec(
        file, "SELECT HABILITADO FROM usuarios ORDER BY ID_USUARIO",
        [](void* out, int, char** cells, char**) {
            *static_cast<std::string*>(out) += cells[0];
            return 0;
        },
        &enabled, nullptr);
    sqlite3_close(file);
    EXPECT_EQ(enabled, "SSSNSSSSS") << "nine users, one disabled";
    // The answer here may be "vacio", which firstCell turns into the same empty text as an empty
    // cell.
    EXPECT_EQ(firstCell(client.query("Q_Usuario", {{"ID_USUARIO", "1"}}), 4), "")
        << "another user's record needs right 40";
    EXPECT_EQ(firstCell(client.query("Q_RecuperaAcceso", {{"ID_ACCESO", "2"}}), 7), "CONSULTA");
}

TEST(ServerInitDb, AFailedCreationLeavesNoFile)
{
    TempDir dir;
    const std::string db = dir.path() + "/z.db";
    // The administrator's login is also a sample user's.
    const CommandResult result = runServer({"--init-db", db, "--admin", "mquispe", "--demo", "--pwhash-cost", "min"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.output.find("UNIQUE"), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("clave:"), std::string::npos) << result.output;
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

}  // namespace
}  // namespace zozsrv::test
