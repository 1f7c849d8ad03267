/*
 * Applies schema files to a new SQLite database and checks the order, the record kept in
 * schema_applied, and what remains after a failure. The fixture gives each test an empty database
 * and an empty schema folder; a test writes its files there, collects them with schemaFiles and
 * hands them to applySchema, which applies the built-in files first. The last test goes through a
 * whole server instead, to show that a bad file keeps it from starting.
 */
#include "EmbeddedSql.h"
#include "RawCall.h"
#include "Schema.h"
#include "Sqlite.h"
#include "TestServer.h"

#include <gtest/gtest.h>

namespace zozsrv::test {
namespace {

// The names of the built-in schema files, then `extra`.
std::vector<std::string> appliedNames(std::vector<std::string> extra = {})
{
    std::vector<std::string> names;
    for (const SqlFile& file : builtinSchemaFiles()) {
        const std::string path(file.path);
        // Just the file name is kept, as schema_applied holds it. For a path without a slash rfind
        // gives npos, and npos + 1 wraps to 0, so the whole path is taken.
        names.push_back(path.substr(path.rfind('/') + 1));
    }
    names.insert(names.end(), extra.begin(), extra.end());
    return names;
}

// A database in its own temp dir, opened the way the server opens it.
class ServerSchema : public testing::Test {
protected:
    // A destructor's body runs before the members are destroyed, so the database is closed before
    // TempDir removes its folder.
    ~ServerSchema() override { sqlite3_close_v2(db); }

    std::vector<std::string> column(const char* sql)
    {
        std::vector<std::string> values;
        sqlite3_stmt* statement = nullptr;
        // A failed prepare leaves the statement null; the test is marked as failed, the loop reads
        // no row and the result is empty.
        EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &statement, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        while (sqlite3_step(statement) == SQLITE_ROW) values.push_back(cellText(statement, 0));
        sqlite3_finalize(statement);
        return values;
    }

    TempDir dir;
    TempDir schema;
    // Must stay below dir: members are initialised in the order they are declared, and this one
    // needs the folder's path.
    sqlite3* db = openDatabase(dir.path() + "/z.db");
};

TEST_F(ServerSchema, AppliesEachFileOnceInNameOrder)
{
    // Written in reverse on purpose: 920 inserts into the table that 910 creates, so applying the
    // files in the order of writing would fail.
    schema.write("920_datos.sql", "INSERT INTO tabla VALUES (1);\n");
    schema.write("910_tabla.sql", "CREATE TABLE tabla (x INTEGER);\n");
    schema.write("notas.txt", "not SQL, not read\n");

    applySchema(db, schemaFiles({schema.path()}));
    applySchema(db, schemaFiles({schema.path()}));  // would fail on CREATE TABLE if run again

    EXPECT_EQ(column("SELECT x FROM tabla"), std::vector<std::string>{"1"});
    // Ordering by rowid shows the order in which the files were recorded, not just which ones
    // were.
    EXPECT_EQ(column("SELECT file FROM schema_applied ORDER BY rowid"),
              appliedNames({"910_tabla.sql", "920_datos.sql"}));
    EXPECT_EQ(column("PRAGMA journal_mode"), std::vector<std::string>{"wal"});
}

TEST_F(ServerSchema, AFailingFileLeavesNothingAndNamesItsLine)
{
    schema.write("010_malo.sql", "CREATE TABLE buena (x INTEGER);\n\n-- then\nINSERT INTO nada VALUES (1);\n");
    try {
        applySchema(db, schemaFiles({schema.path()}));
        FAIL() << "applied";
    } catch (const SchemaError& e) {
        EXPECT_NE(std::string(e.what()).find("010_malo.sql:4: no such table: nada"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(column("SELECT name FROM sqlite_master WHERE name = 'buena'").empty());
    EXPECT_EQ(column("SELECT file FROM schema_applied ORDER BY rowid"), appliedNames());
}

TEST_F(ServerSchema, TwoFilesOfOneNameAreRefused)
{
    TempDir other;
    schema.write("010_a.sql", "CREATE TABLE a (x);\n");
    other.write("010_a.sql", "CREATE TABLE b (x);\n");
    // The record goes by file name without the folder, so two files of one name could not be told
    // apart. schemaFiles itself throws, before a database is involved.
    EXPECT_THROW(schemaFiles({schema.path(), other.path()}), SchemaError);
}

TEST(ServerSchemaStart, BadSchemaFileStopsTheStart)
{
    TempDir schema;
    schema.write("500_malo.sql", "CREATE TABLE x (a);\nCREATE TABLE x (a);\n");
    zoztest::ServerOptions options;
    options.schemaDirs = {schema.path()};
    try {
        // The constructor starts the server and throws when the start fails, with the schema
        // message in its text; hence the construction inside the try.
        zoztest::TestServer server(options);
        FAIL() << "the server started";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("500_malo.sql:2: table x already exists"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace zozsrv::test
