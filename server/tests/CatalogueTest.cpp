/*
 * Checks how statement files with "-- name:" blocks become catalogue entries, and which files keep
 * the server from starting. The first test feeds text straight to a Catalogue and reads the parsed
 * entries back, with no server involved. The table-driven test writes each bad catalogue to a
 * temporary folder, starts a real server on it and looks for the file, line and reason in the
 * exception's message. The last test does the same with a folder that does not exist.
 */
#include "Catalogue.h"
#include "RawCall.h"
#include "TestServer.h"

#include <gtest/gtest.h>

namespace zozsrv::test {
namespace {

TEST(ServerCatalogueText, ReadsHeadersBodiesAndLines)
{
    Catalogue catalogue;
    catalogue.addText("a.sql",
                      "-- Statements of the test.\n"   // 1
                      "\n"                              // 2
                      "-- name: Q_Uno\n"                // 3
                      "-- kind: query\n"                // 4
                      "-- rights: AC_1 AC_7\n"          // 5
                      "-- the list, by id\n"            // 6
                      "SELECT 1;\n"                     // 7
                      "-- name: Q_Dos\n"                // 8
                      "-- kind: write\n"                // 9
                      "-- access: restricted\n"         // 10
                      "-- rights: none\n"               // 11
                      "DELETE FROM t;\n"                // 12
                      "DELETE FROM u;\n"                // 13
                      "-- name: Q_Tres\n"               // 14
                      "-- kind: query\n"                // 15
                      "-- rights: AC_7\n"               // 16
                      "-- admin: restricted-ok\n"       // 17
                      "-- access: full\n"               // 18
                      "SELECT 3;\n");                   // 19
    // Each lookup is followed by an ASSERT, not an EXPECT, because the checks after it dereference
    // the pointer and must not run on null.
    const Statement* one = catalogue.find("Q_Uno");
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->kind, Statement::Kind::Query);
    EXPECT_EQ(one->access, Statement::Access::Full);  // when not given
    // The AC_ prefix is dropped and the numbers keep the order of the header: "AC_1 AC_7" gives
    // {1, 7}. "none" gives an empty list, as Q_Dos shows.
    EXPECT_EQ(one->rights, (std::vector<int>{1, 7}));
    EXPECT_FALSE(one->adminRestrictedOk);
    EXPECT_EQ(one->line, 3);
    EXPECT_EQ(one->bodyLine, 6);
    EXPECT_EQ(one->sql, "-- the list, by id\nSELECT 1;\n");

    const Statement* two = catalogue.find("Q_Dos");
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->kind, Statement::Kind::Write);
    EXPECT_EQ(two->access, Statement::Access::Restricted);
    EXPECT_TRUE(two->rights.empty());
    // A body runs until the next "-- name:" line, so both statements stay in one text, each with
    // its line break.
    EXPECT_EQ(two->sql, "DELETE FROM t;\nDELETE FROM u;\n");

    const Statement* three = catalogue.find("Q_Tres");
    ASSERT_NE(three, nullptr);
    // Q_Tres gives its access after rights and admin, while Q_Dos gives it before rights: the
    // order of these headers is free.
    EXPECT_EQ(three->access, Statement::Access::Full);
    EXPECT_EQ(three->rights, (std::vector<int>{7}));
    EXPECT_TRUE(three->adminRestrictedOk);
    EXPECT_EQ(three->sql, "SELECT 3;\n");

    // The text above defines neither of these two names, yet both are found: the catalogue brings
    // them itself. This is also why a file that defines Q_Update_inicia is refused as reserved.
    EXPECT_NE(catalogue.find("Q_Update_inicia"), nullptr);
    EXPECT_NE(catalogue.find("Q_Update_Acepta"), nullptr);
    EXPECT_EQ(catalogue.find("Q_Cuatro"), nullptr);
}

struct BadCatalogue {
    std::string label;
    std::vector<std::pair<std::string, std::string>> files;  // name, text
    // Relative to the temporary folder, whose path is known only when the test runs; the test puts
    // it in front.
    std::string where;                                      // "file:line"
    // A piece of the message, not the whole of it.
    std::string why;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadCatalogue. Without it a failing case would be shown as raw bytes.
void PrintTo(const BadCatalogue& c, std::ostream* out) { *out << c.label; }

const std::string header = "-- kind: query\n-- rights: none\n";

class ServerCatalogueRefused : public testing::TestWithParam<BadCatalogue> {};

TEST_P(ServerCatalogueRefused, StopsTheStartNamingFileAndLine)
{
    // Declared outside the try block so that the files outlast the server's attempt to read them.
    TempDir dir;
    for (const auto& [name, text] : GetParam().files) dir.write(name, text);
    zoztest::ServerOptions options;
    options.statementDirs = {dir.path()};
    try {
        zoztest::TestServer server(options);
        // Reached only if the constructor did not throw, that is, if the bad catalogue was
        // accepted.
        FAIL() << "the server started";
    } catch (const std::runtime_error& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("did not start (exit 1)"), std::string::npos) << message;
        // The colon at the end closes the number: without it "a.sql:1" would also match a message
        // about "a.sql:12".
        EXPECT_NE(message.find(dir.path() + "/" + GetParam().where + ":"), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().why), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ServerCatalogueRefused,
    testing::Values(
        BadCatalogue{"duplicate in one file",
                     {{"a.sql", "-- name: Q_A\n" + header + "SELECT 1;\n\n-- name: Q_A\n" + header + "SELECT 2;\n"}},
                     "a.sql:6", "Q_A ya está en el catálogo"},
        BadCatalogue{"duplicate across files",
                     {{"a.sql", "-- name: Q_A\n" + header + "SELECT 1;\n"},
                      {"b.sql", "-- x\n-- name: Q_A\n" + header + "SELECT 2;\n"}},
                     "b.sql:2", "a.sql:1"},
        BadCatalogue{"duplicate of a fixture statement",
                     {{"a.sql", "-- name: Q_Prueba_Lista\n" + header + "SELECT 1;\n"}}, "a.sql:1", "Q_Prueba_Lista"},
        BadCatalogue{"reserved name", {{"a.sql", "-- name: Q_Update_inicia\n" + header + "SELECT 1;\n"}},
                     "a.sql:1", "reservado"},
        BadCatalogue{"bad SQL in a later statement of the body",
                     {{"a.sql", "-- name: Q_W\n-- kind: write\n-- rights: none\n"
                                "UPDATE prueba SET nombre = 'x'\n WHERE id = 1;\n"
                                "DELETE FROM nada WHERE id = 1;\n"}},
                     "a.sql:6", "no such table: nada"},
        BadCatalogue{"missing kind", {{"a.sql", "-- name: Q_A\n-- rights: none\nSELECT 1;\n"}}, "a.sql:1", "kind"},
        BadCatalogue{"missing rights", {{"a.sql", "-- name: Q_A\n-- kind: query\nSELECT 1;\n"}}, "a.sql:1", "rights"},
        BadCatalogue{"unknown kind", {{"a.sql", "-- name: Q_A\n-- kind: select\n-- rights: none\nSELECT 1;\n"}},
                     "a.sql:2", "select"},
        BadCatalogue{"unknown header", {{"a.sql", "-- name: Q_A\n" + header + "-- owner: ana\nSELECT 1;\n"}},
                     "a.sql:4", "owner"},
        BadCatalogue{"unknown right", {{"a.sql", "-- name: Q_A\n-- kind: query\n-- rights: AC_1 admin\nSELECT 1;\n"}},
                     "a.sql:3", "admin"},
        BadCatalogue{"right out of range", {{"a.sql", "-- name: Q_A\n-- kind: query\n-- rights: AC_50\nSELECT 1;\n"}},
                     "a.sql:3", "AC_50"},
        BadCatalogue{"unknown access",
                     {{"a.sql", "-- name: Q_A\n-- kind: query\n-- access: todos\n-- rights: none\nSELECT 1;\n"}},
                     "a.sql:3", "todos"},
        BadCatalogue{"rights on a public statement",
                     {{"a.sql", "-- name: Q_A\n-- kind: query\n-- access: public\n-- rights: AC_1\nSELECT 1;\n"}},
                     "a.sql:1", "access: full"},
        BadCatalogue{"admin exception on a restricted statement",
                     {{"a.sql", "-- name: Q_A\n-- kind: query\n-- access: restricted\n-- admin: restricted-ok\n"
                                "-- rights: none\nSELECT 1;\n"}},
                     "a.sql:1", "access: full"},
        BadCatalogue{"unknown admin value",
                     {{"a.sql", "-- name: Q_A\n" + header + "-- admin: yes\nSELECT 1;\n"}}, "a.sql:4", "yes"},
        BadCatalogue{"SQL before the first block", {{"a.sql", "-- ok\nSELECT 1;\n-- name: Q_A\n" + header + "SELECT 1;\n"}},
                     "a.sql:2", "fuera de un bloque"},
        BadCatalogue{"block without SQL", {{"a.sql", "-- name: Q_A\n" + header + "-- nothing\n"}}, "a.sql:1",
                     "no tiene SQL"},
        BadCatalogue{"positional parameter",
                     {{"a.sql", "-- name: Q_A\n" + header + "SELECT nombre FROM prueba WHERE id = ?;\n"}}, "a.sql:1",
                     ":NOMBRE"},
        BadCatalogue{"query without rows",
                     {{"a.sql", "-- name: Q_A\n" + header + "UPDATE prueba SET nombre = 'x';\n"}}, "a.sql:1",
                     "no devuelve columnas"},
        BadCatalogue{"a date without its rule",
                     {{"a.sql", "-- name: Q_A\n-- kind: write\n-- rights: none\n-- value: FECHA_ALTA text 19\n"
                                "UPDATE prueba SET nombre = :Fecha_Alta;\n"}},
                     "a.sql:1", ":Fecha_Alta es una fecha"},
        BadCatalogue{"two checks and no write",
                     {{"a.sql", "-- name: Q_A\n-- kind: write\n-- rights: none\n-- refuse: UNO Uno.\n"
                                "-- refuse: DOS Dos.\nSELECT 1 FROM prueba;\nSELECT 2 FROM prueba;\n"}},
                     "a.sql:1", "sentencia de verificación por cada una"},
        BadCatalogue{"pages on a write",
                     {{"a.sql", "-- name: Q_A\n-- kind: write\n-- rights: none\n-- page: 1\nDELETE FROM prueba;\n"}},
                     "a.sql:4", "sólo va en una consulta"},
        BadCatalogue{"pages before the kind of a write",
                     {{"a.sql", "-- name: Q_A\n-- page: 1\n-- kind: write\n-- rights: none\nDELETE FROM prueba;\n"}},
                     "a.sql:1", "sólo va en una consulta"},
        BadCatalogue{"pages without their key",
                     {{"a.sql", "-- name: Q_A\n" + header + "-- page: 2\n"
                                "SELECT id FROM prueba WHERE :DESDE_1 IS NULL OR id > :DESDE_1 LIMIT 201;\n"}},
                     "a.sql:1", "no usa :DESDE_2"},
        BadCatalogue{"transaction control in a body",
                     {{"a.sql", "-- name: Q_A\n-- kind: write\n-- rights: none\nDELETE FROM prueba;\nCOMMIT;\n"}},
                     "a.sql:1", "transacción"}));

TEST(ServerCatalogueStart, MissingFolderStopsTheStart)
{
    zoztest::ServerOptions options;
    // Nothing creates this path, and the test relies on its absence.
    options.statementDirs = {"/nonexistent/zoziz-statements"};
    try {
        zoztest::TestServer server(options);
        FAIL() << "the server started";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/zoziz-statements no existe"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace zozsrv::test
