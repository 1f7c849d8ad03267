#include "TestServer.h"

#include "Sqlite.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace zoztest {
namespace {

using namespace std::chrono_literals;

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::filesystem::path makeTempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "zoziz-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("TestServer: no temp dir");
    return pattern;
}

// The exit status of `pid` once it ends within `timeout`, or -1.
int waitFor(pid_t pid, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        if (done < 0) return -1;
        if (std::chrono::steady_clock::now() > deadline) return -1;
        std::this_thread::sleep_for(2ms);
    }
}

class Connection {
public:
    explicit Connection(const std::filesystem::path& path)
    {
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            const std::string message = sqlite3_errmsg(db);
            sqlite3_close_v2(db);
            throw std::runtime_error("TestServer: cannot open " + path.string() + ": " + message);
        }
        sqlite3_busy_timeout(db, 10000);
        sqlite3_exec(db, "PRAGMA foreign_keys=ON", nullptr, nullptr, nullptr);
    }
    ~Connection() { sqlite3_close_v2(db); }
    sqlite3* db = nullptr;
};

}  // namespace

std::filesystem::path serverBinary() { return ZOZIZ_SERVER_PATH; }
std::filesystem::path fixturesDir() { return std::filesystem::path(ZOZIZ_SOURCE_DIR) / "testing" / "fixtures"; }

TestServer::TestServer(ServerOptions options)
{
    tempDir_ = makeTempDir();
    dbPath_ = tempDir_ / "zoziz.db";
    try {
        start(options);
    } catch (...) {
        cleanUp();
        throw;
    }
}

TestServer::~TestServer() { cleanUp(); }

void TestServer::start(const ServerOptions& options)
{
    std::vector<std::string> args{serverBinary().string(), "--db", dbPath_.string(), "--host", host(), "--port", "0"};
    if (!options.authUser.empty()) {
        const auto passwordFile = tempDir_ / "auth-password";
        std::ofstream(passwordFile) << options.authPassword << "\n";
        args.insert(args.end(), {"--auth-user", options.authUser, "--auth-password-file", passwordFile.string()});
    }
    if (options.idleTimeoutSeconds > 0)
        args.insert(args.end(), {"--idle-timeout", std::to_string(options.idleTimeoutSeconds)});
    if (options.testFixtures)
        args.insert(args.end(), {"--schema-dir", (fixturesDir() / "schema").string(), "--statements-dir",
                                 (fixturesDir() / "statements").string()});
    for (const auto& dir : options.schemaDirs) args.insert(args.end(), {"--schema-dir", dir.string()});
    for (const auto& dir : options.statementDirs) args.insert(args.end(), {"--statements-dir", dir.string()});
    args.insert(args.end(), options.extraArgs.begin(), options.extraArgs.end());

    // Everything the child needs is ready before fork: it only opens, dups and execs.
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const std::string outPath = (tempDir_ / "server.out").string();
    const std::string errPath = (tempDir_ / "server.log").string();
    const pid_t parent = getpid();

    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("TestServer: fork failed");
    if (pid_ == 0) {
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0) _exit(126);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        // The server goes with the test process (and its starting thread),
        // even when that one crashes.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent) _exit(125);
        execv(argv[0], argv.data());
        _exit(127);
    }

    const auto deadline = std::chrono::steady_clock::now() + 10s;
    const std::string marker = "listening on ";
    for (;;) {
        const std::string out = readFile(outPath);
        const size_t at = out.find(marker);
        const size_t eol = out.find('\n', at);
        if (at != std::string::npos && eol != std::string::npos) {
            const std::string address = out.substr(at + marker.size(), eol - at - marker.size());
            port_ = std::atoi(address.substr(address.rfind(':') + 1).c_str());
            return;
        }
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            throw std::runtime_error("zoziz-server did not start (exit " + std::to_string(code) + "):\n" + log());
        }
        if (std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error("zoziz-server did not say it was listening within 10 s:\n" + log());
        std::this_thread::sleep_for(5ms);
    }
}

void TestServer::cleanUp()
{
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        if (waitFor(pid_, 15s) < 0) {
            ::kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        pid_ = -1;
    }
    std::error_code ignored;
    std::filesystem::remove_all(tempDir_, ignored);
}

std::string TestServer::baseUrl() const { return "http://" + host() + ":" + std::to_string(port_); }

std::string TestServer::log() const { return readFile(tempDir_ / "server.log"); }

std::vector<std::vector<std::string>> TestServer::query(const std::string& sql) const
{
    Connection connection(dbPath_);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(connection.db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
        throw std::runtime_error("TestServer::query: " + std::string(sqlite3_errmsg(connection.db)));
    std::vector<std::vector<std::string>> rows;
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        std::vector<std::string>& row = rows.emplace_back();
        for (int c = 0; c < sqlite3_column_count(statement); ++c) row.push_back(zozsrv::cellText(statement, c));
    }
    const std::string message = sqlite3_errmsg(connection.db);
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE) throw std::runtime_error("TestServer::query: " + message);
    return rows;
}

void TestServer::exec(const std::string& sql) const
{
    Connection connection(dbPath_);
    char* message = nullptr;
    if (sqlite3_exec(connection.db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string text = message ? message : "?";
        sqlite3_free(message);
        throw std::runtime_error("TestServer::exec: " + text);
    }
}

void TestServer::kill()
{
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

int TestServer::stop()
{
    if (pid_ <= 0) return -1;
    ::kill(pid_, SIGTERM);
    int status = waitFor(pid_, 15s);
    if (status < 0) {
        ::kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
    return status;
}

}  // namespace zoztest
