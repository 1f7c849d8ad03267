// A real zoziz-server for end-to-end tests: its own temp dir and database,
// 127.0.0.1 on a free port, stopped and removed when the object goes.
//
//     zoztest::TestServer server;                 // fixtures on, no credentials
//     server.setAdminPasswordFresh();             // the admin logs in fully ("0")
//     ... log in with server.adminLogin() / server.adminPassword() ...
//     EXPECT_EQ(server.query("SELECT nombre FROM prueba"), (Rows{{"Ana"}}));
//
// The database is made by `zoziz-server --init-db` with the administrator
// "admin" (access profile 1, "Administrador", every right; password reset,
// so its first login answers "6"). Both runs use the cheapest password
// hashes (--pwhash-cost min).
//
// The fixtures (testing/fixtures/{schema,statements}) add the table prueba
// and its statements Q_Prueba_Lista, Q_Prueba_Uno, Q_Ins_Prueba,
// Q_Update_Prueba, Q_Max_Prueba and Q_Prueba_Filas; see the files. They are
// "access: restricted": a session must log in (either mode) to run them.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace zoztest {

struct ServerOptions {
    bool initDb = true;                  // create the database with --init-db first
    bool demo = false;                   // with the demo seed (--demo): sample users and data
    std::string authUser, authPassword;  // empty = no Basic auth
    int idleTimeoutSeconds = 0;          // 0 = server default
    bool testFixtures = true;            // add testing/fixtures/{schema,statements}
    std::vector<std::filesystem::path> schemaDirs, statementDirs;
    std::vector<std::string> extraArgs;
};

// A user written straight into the database (TestServer::addUser).
struct UserSpec {
    std::string login = "";
    std::string password = "";
    std::string name = "ANA";
    std::string surname = "PRUEBA";
    bool enabled = true;           // HABILITADO
    bool reset = false;            // PASS_RESETEADA: the next login answers "6"
    std::string passwordDate = ""; // when the password was set, "yyyy-mm-dd"; empty: today
    int failedAttempts = 0;        // INTENTOS
    int setProfile = 0;            // access-profile id for the module "SET"; 0: none
    bool admin = false;            // ES_ADMIN
};

// 49 rights, "S" for the given right numbers and "N" for the others.
std::string rightsWith(std::initializer_list<int> granted);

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

    // The administrator made by --init-db, and its password.
    std::string adminLogin() const { return "admin"; }
    std::string adminPassword() const { return "Clave-De-Prueba-2024"; }
    // Clears the administrator's reset flag, so its login answers "0".
    void setAdminPasswordFresh() const;
    // Adds a current user and its password (hashed here, at the cheapest
    // cost); answers the new user id.
    int addUser(const UserSpec& user) const;
    // Adds a current access profile of `module` ("SET", "POL", ...) whose
    // `rights` are 49 characters, AC_1 first; answers the new profile id.
    int addProfile(const std::string& module, const std::string& name, const std::string& rights) const;

    void kill();  // SIGKILL now (crash tests)
    int stop();   // SIGTERM and wait; the exit status (0: stopped cleanly)
    // Starts the server again on the same database (stopping it first when
    // it runs); it listens on a new port.
    void restart();
    // Starts the server again on the same database and the same port, as a
    // server restarted where its clients know it: it knows no session.
    void restartOnSamePort();

private:
    void initDatabase(bool demo);
    void start(const ServerOptions& options, int port = 0);
    void cleanUp();

    ServerOptions options_;
    std::filesystem::path tempDir_;
    std::filesystem::path dbPath_;
    pid_t pid_ = -1;
    int port_ = 0;
};

// The built server binary and the fixtures folder of the source tree.
std::filesystem::path serverBinary();
std::filesystem::path fixturesDir();

}  // namespace zoztest
