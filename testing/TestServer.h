// A real zoziz-server for end-to-end tests: its own temp dir and database,
// 127.0.0.1 on a free port, stopped and removed when the object goes.
//
//     zoztest::TestServer server;                 // fixtures on, no credentials
//     httplib::Client client(server.host(), server.port());
//     ...
//     EXPECT_EQ(server.query("SELECT nombre FROM prueba"), (Rows{{"Ana"}}));
//
// The fixtures (testing/fixtures/{schema,statements}) add the table prueba
// and its statements Q_Prueba_Lista, Q_Prueba_Uno, Q_Ins_Prueba,
// Q_Update_Prueba, Q_Max_Prueba and Q_Prueba_Filas; see the files.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace zoztest {

struct ServerOptions {
    std::string authUser, authPassword;  // empty = no Basic auth
    int idleTimeoutSeconds = 0;          // 0 = server default
    bool testFixtures = true;            // add testing/fixtures/{schema,statements}
    std::vector<std::filesystem::path> schemaDirs, statementDirs;
    std::vector<std::string> extraArgs;
};

class TestServer {
public:
    // Starts the server and waits (at most 10 s) for its listening line;
    // throws std::runtime_error with the server's standard error otherwise.
    explicit TestServer(ServerOptions options = {});
    // SIGTERM, wait, remove the temp dir.
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    std::string host() const { return "127.0.0.1"; }
    int port() const { return port_; }
    std::string baseUrl() const;  // "http://127.0.0.1:<port>"
    std::filesystem::path dbPath() const { return dbPath_; }
    std::filesystem::path tempDir() const { return tempDir_; }
    std::string log() const;  // the server's standard error so far

    // Direct access to the database file through an own connection, for
    // asserting what was stored or arranging data. Cells come as the server
    // answers them: NULL as "", reals like "2.5" and "3".
    std::vector<std::vector<std::string>> query(const std::string& sql) const;
    void exec(const std::string& sql) const;

    void kill();  // SIGKILL now (crash tests)
    int stop();   // SIGTERM and wait; the exit status (0: stopped cleanly)

private:
    void start(const ServerOptions& options);
    void cleanUp();

    std::filesystem::path tempDir_;
    std::filesystem::path dbPath_;
    pid_t pid_ = -1;
    int port_ = 0;
};

// The built server binary and the fixtures folder of the source tree.
std::filesystem::path serverBinary();
std::filesystem::path fixturesDir();

}  // namespace zoztest
