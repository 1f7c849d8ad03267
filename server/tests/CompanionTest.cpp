// The failed-login companion PATH-ingresos: an attempt that cannot be
// recorded still counts and keeps its user out until it is; a companion
// deleted while the server runs is made again; a foreign or damaged one stops
// the start with its name; attempts left unrecorded at a stop, on a full disk
// too, count after the next start; --enable-user beside a running server
// waits for an open save and applies nothing twice. And an administrator who
// needs a place in a full session table leaves a save in progress alone.
#include "LoginLedger.h"
#include "RawCall.h"
#include "Refusal.h"
#include "Sqlite.h"
#include "TestServer.h"
#include "WriteGate.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace zozsrv::test {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// The flag of a login, or the code word of its refusal.
std::string loginOutcome(const zoztest::TestServer& server, const std::string& login, const std::string& password)
{
    RawClient client(server.host(), server.port());
    const Answer answer = client.call("LoginUsuario", loginBody(login, password));
    if (answer.status != 200) return codeOf(answer);
    const std::string result = answer.result();
    const size_t at = result.find("\"FlagRespuesta\":\"");
    return at == std::string::npos ? result : result.substr(at + 17, result.find('"', at + 17) - at - 17);
}

Rows eventually(const zoztest::TestServer& server, const std::string& sql, const Rows& expected)
{
    Rows rows = server.query(sql);
    for (int i = 0; i < 200 && rows != expected; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        rows = server.query(sql);
    }
    return rows;
}

void removeCompanion(const std::string& path)
{
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
}

Pairs prueba(int id) { return {{"ID", std::to_string(id)}, {"NOMBRE", "x"}, {"MONTO", ""}}; }

TEST(ServerCompanion, AnAttemptThatCannotBeRecordedCountsAndKeepsTheUserOut)
{
    zoztest::TestServer server;
    RawClient holder = adminClient(server);
    server.addUser({.login = "ana", .password = "Buena-Clave-1", .failedAttempts = 3});
    server.addUser({.login = "beto", .password = "Buena-Clave-1"});
    // An open save keeps the attempts from being merged, and the companion
    // cannot be written: a folder stands where its file was.
    ASSERT_EQ(holder.update("Q_Update_inicia").result(), "Exito");
    const std::string companion = server.dbPath().string() + "-ingresos";
    removeCompanion(companion);
    std::filesystem::create_directory(companion);

    EXPECT_EQ(loginOutcome(server, "ana", "mala"), "REGISTRO");
    EXPECT_EQ(loginOutcome(server, "ana", "Buena-Clave-1"), "REGISTRO") << "the right password does not enter";
    EXPECT_EQ(loginOutcome(server, "ana", "mala"), "REGISTRO");
    EXPECT_EQ(loginOutcome(server, "beto", "Buena-Clave-1"), "0") << "a user with nothing to record enters";
    EXPECT_NE(server.log().find(companion), std::string::npos) << "the log names the file";

    // Room again: both failures count, the fifth disabled ana.
    std::filesystem::remove(companion);
    EXPECT_EQ(loginOutcome(server, "ana", "Buena-Clave-1"), "3");
    ASSERT_EQ(holder.update("Q_Update_Acepta").result(), "Exito");
    const std::string counts = "SELECT INTENTOS, HABILITADO FROM usuarios WHERE LOGIN = 'ana'";
    EXPECT_EQ(eventually(server, counts, {{"5", "N"}}), (Rows{{"5", "N"}}));
}

TEST(ServerCompanion, ACompanionDeletedWhileTheServerRunsIsMadeAgain)
{
    zoztest::TestServer server;
    RawClient holder = adminClient(server);
    server.addUser({.login = "ana", .password = "Buena-Clave-1"});
    ASSERT_EQ(holder.update("Q_Update_inicia").result(), "Exito");
    EXPECT_EQ(loginOutcome(server, "ana", "mala"), "2");
    EXPECT_EQ(loginOutcome(server, "ana", "mala"), "2");
    const std::string companion = server.dbPath().string() + "-ingresos";
    removeCompanion(companion);
    EXPECT_EQ(loginOutcome(server, "ana", "mala"), "2");
    EXPECT_TRUE(std::filesystem::exists(companion));

    server.kill();
    server.restart();
    EXPECT_EQ(server.query("SELECT INTENTOS FROM usuarios WHERE LOGIN = 'ana'"), (Rows{{"3"}}))
        << "no attempt was written where nobody would read it";
}

TEST(ServerCompanion, ACompanionReplacedByACopyOfItselfTakesTheNextAttempts)
{
    zoztest::TestServer server;
    RawClient holder = adminClient(server);
    server.addUser({.login = "ana", .password = "Buena-Clave-1"});
    // An open save keeps the attempts in the companion, unmerged.
    ASSERT_EQ(holder.update("Q_Update_inicia").result(), "Exito");
    EXPECT_EQ(loginOutcome(server, "ana", "mala"), "2");
    EXPECT_EQ(loginOutcome(server, "ana", "mala"), "2");

    // A copy of the companion, whole, put in its place.
    const std::string companion = server.dbPath().string() + "-ingresos";
    const std::string copy = server.tempDir().string() + "/copia";
    sqlite3* own = openDatabase(companion);
    execSql(own, "PRAGMA wal_checkpoint(TRUNCATE)");
    sqlite3_close_v2(own);
    std::filesystem::copy_file(companion, copy);
    std::filesystem::rename(copy, companion);

    EXPECT_EQ(loginOutcome(server, "ana", "mala"), "2");
    EXPECT_EQ(loginOutcome(server, "ana", "mala"), "4");
    ASSERT_EQ(holder.update("Q_Update_Acepta").result(), "Exito");
    const std::string counts = "SELECT INTENTOS, HABILITADO FROM usuarios WHERE LOGIN = 'ana'";
    EXPECT_EQ(eventually(server, counts, {{"4", "S"}}), (Rows{{"4", "S"}})) << "each attempt counted once";
}

// Makes a folder take no new file while it lives, as a full disk would:
// immutable for the superuser, without write permission for anyone else.
// Files already in it keep the room they have.
class NoNewFiles {
public:
    explicit NoNewFiles(std::string folder) : folder_(std::move(folder))
    {
        if (::geteuid() != 0) {
            held_ = ::chmod(folder_.c_str(), 0500) == 0;
            return;
        }
        const int fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        int flags = 0;
        held_ = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0
                && (flags |= FS_IMMUTABLE_FL, ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
        if (fd >= 0) ::close(fd);
    }
    ~NoNewFiles()
    {
        if (!held_) return;
        if (::geteuid() != 0) {
            ::chmod(folder_.c_str(), 0700);
            return;
        }
        const int fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        int flags = 0;
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags &= ~FS_IMMUTABLE_FL;
            ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        ::close(fd);
    }
    NoNewFiles(const NoNewFiles&) = delete;
    NoNewFiles& operator=(const NoNewFiles&) = delete;

    // Whether the folder really takes no new file.
    bool holds() const
    {
        const std::string probe = folder_ + "/prueba";
        if (!std::ofstream(probe)) return held_;
        std::filesystem::remove(probe);
        return false;
    }

private:
    std::string folder_;
    bool held_ = false;
};

struct Disk {
    std::string label;
    bool full;  // at the stop no new file can be made beside the database
};

void PrintTo(const Disk& d, std::ostream* out) { *out << d.label; }

class ServerLeftovers : public testing::TestWithParam<Disk> {};

// The companion cannot be made (a folder stands in its place) and another
// process's save holds the database, so a failed login is neither recorded
// nor merged when the ledger stops.
TEST_P(ServerLeftovers, AttemptsLeftUnrecordedAtAStopAreMergedAtTheNextStart)
{
    zoztest::TestServer server;
    if (GetParam().full && !NoNewFiles(server.tempDir().string()).holds())
        GTEST_SKIP() << "this file system cannot refuse new files in a folder";
    const int ana = server.addUser({.login = "ana", .password = "Buena-Clave-1"});
    ASSERT_EQ(server.stop(), 0);
    const std::string db = server.dbPath().string();
    const std::string companion = LoginLedger::companionPath(db);
    const std::string leftovers = LoginLedger::leftoverPath(db);
    WriteGate gate(std::chrono::seconds(15));
    sqlite3* save = openDatabase(db);
    sqlite3* reader = openDatabase(db);
    {
        std::optional<NoNewFiles> full;
        LoginLedger ledger(db, gate);
        struct stat room{};
        EXPECT_EQ(::stat(leftovers.c_str(), &room), 0) << "the start keeps room for the leftovers";
        EXPECT_GE(static_cast<std::size_t>(room.st_blocks) * 512, LoginLedger::leftoverRoom) << "on disk, no hole";
        removeCompanion(companion);
        std::filesystem::create_directory(companion);
        execSql(save, "BEGIN IMMEDIATE");
        if (GetParam().full) full.emplace(server.tempDir().string());
        EXPECT_THROW(ledger.countFailure(reader, ana), Refusal) << "REGISTRO: counted, not recorded";
        EXPECT_TRUE(ledger.keepLeftovers());
        EXPECT_THROW(ledger.countFailure(reader, ana), Refusal) << "one more, answered after the leftovers were written";
    }  // stops while the save still holds the database and the disk is full
    sqlite3_close_v2(reader);
    execSql(save, "ROLLBACK");
    sqlite3_close_v2(save);

    std::filesystem::remove(companion);  // room again
    { LoginLedger next(db, gate); }
    EXPECT_EQ(server.query("SELECT INTENTOS FROM usuarios WHERE LOGIN = 'ana'"), (Rows{{"2"}}));
    std::ifstream kept(leftovers, std::ios::binary);
    const std::string held((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
    EXPECT_EQ(held.size(), LoginLedger::leftoverRoom) << "its room kept";
    EXPECT_EQ(held.find_first_not_of('\0'), std::string::npos) << "merged, and emptied";
}

// A leftover file holds only zeros (room) or begins with its heading: one
// whose first byte is NUL and that holds more is damaged, and stops the
// start naming it.
TEST(ServerLeftoverFile, OneThatBeginsWithANulStopsTheStart)
{
    TempDir dir;
    const std::string db = dir.path() + "/base.db";
    const CommandResult made = runServer({"--init-db", db, "--admin", "admin", "--pwhash-cost", "min"});
    ASSERT_EQ(made.exitCode, 0) << made.output;
    const std::string leftovers = LoginLedger::leftoverPath(db);
    std::ofstream(leftovers, std::ios::binary) << std::string(1, '\0') + "zoziz-ingresos-pendientes x\n1 1 F\n";

    const CommandResult started = runServer({"--db", db, "--port", "0"}, {}, 15);
    EXPECT_EQ(started.exitCode, 1) << started.output;
    EXPECT_NE(started.output.find(leftovers), std::string::npos) << started.output;
    EXPECT_NE(started.output.find("dañado"), std::string::npos) << started.output;
}

INSTANTIATE_TEST_SUITE_P(Cases, ServerLeftovers,
                         testing::Values(Disk{"RoomForNewFiles", false}, Disk{"FullDisk", true}),
                         [](const testing::TestParamInfo<Disk>& info) { return info.param.label; });

struct BadCompanion {
    std::string label;
    bool foreign;  // changes of another database; else a file that is no database
    std::string says;
};

void PrintTo(const BadCompanion& c, std::ostream* out) { *out << c.label; }

class ServerCompanionAtStart : public testing::TestWithParam<BadCompanion> {};

TEST_P(ServerCompanionAtStart, StopsTheStartNamingTheFile)
{
    TempDir dir;
    const std::string db = dir.path() + "/base.db";
    const std::string companion = db + "-ingresos";
    if (GetParam().foreign) {
        // Left by an earlier database of the same path: five failures of user 1.
        sqlite3* old = openDatabase(companion);
        execSql(old, "CREATE TABLE cambios (numero INTEGER PRIMARY KEY, id_usuario INTEGER NOT NULL,"
                     " cambio TEXT NOT NULL)");
        execSql(old, "INSERT INTO cambios VALUES (1, 1, 'F'), (2, 1, 'F'), (3, 1, 'F'), (4, 1, 'F'), (5, 1, 'F')");
        sqlite3_close_v2(old);
    }
    const CommandResult made = runServer({"--init-db", db, "--admin", "admin", "--pwhash-cost", "min"});
    ASSERT_EQ(made.exitCode, 0) << made.output;
    if (!GetParam().foreign) std::ofstream(companion) << std::string(4096, 'x');

    const CommandResult started = runServer({"--db", db, "--port", "0"}, {}, 15);
    EXPECT_EQ(started.exitCode, 1) << started.output;
    EXPECT_NE(started.output.find(companion), std::string::npos) << started.output;
    EXPECT_NE(started.output.find(GetParam().says), std::string::npos) << started.output;

    sqlite3* check = openDatabase(db);
    SqlStatement enabled(check, "SELECT HABILITADO, COALESCE(INTENTOS, 0) FROM usuarios WHERE ID_USUARIO = 1");
    ASSERT_TRUE(enabled.step());
    EXPECT_EQ(enabled.text(0), "S");
    EXPECT_EQ(enabled.text(1), "0");
    enabled.reset();
    sqlite3_close_v2(check);
}

INSTANTIATE_TEST_SUITE_P(Cases, ServerCompanionAtStart,
                         testing::Values(BadCompanion{"foreign", true, "no es de la base de datos"},
                                         BadCompanion{"damaged", false, "muévalo a otra carpeta"}),
                         [](const testing::TestParamInfo<BadCompanion>& info) { return info.param.label; });

TEST(ServerCompanion, EnableUserBesideARunningServerWaitsForASaveAndAppliesOnce)
{
    zoztest::TestServer server;
    RawClient holder = adminClient(server);
    server.addUser({.login = "ana", .password = "Buena-Clave-1"});
    ASSERT_EQ(holder.update("Q_Update_inicia").result(), "Exito");
    ASSERT_EQ(holder.insert("Q_Ins_Prueba", prueba(1)).result(), "Exito");
    RawClient client(server.host(), server.port());
    for (const char* flag : {"2", "2", "2", "4", "5"}) EXPECT_EQ(client.login("ana", "mala").flag, flag);

    CommandResult enabled;
    std::thread operatorRun([&] { enabled = runServer({"--db", server.dbPath().string(), "--enable-user", "ana"}); });
    // Longer than SQLite's own wait for a lock.
    std::this_thread::sleep_for(std::chrono::milliseconds(6500));
    ASSERT_EQ(holder.update("Q_Update_Acepta").result(), "Exito");
    operatorRun.join();
    EXPECT_EQ(enabled.exitCode, 0) << enabled.output;
    EXPECT_NE(enabled.output.find("esperando"), std::string::npos) << enabled.output;

    const std::string counts = "SELECT INTENTOS, HABILITADO FROM usuarios WHERE LOGIN = 'ana'";
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // the server merges what it had pending
    EXPECT_EQ(server.query(counts), (Rows{{"0", "S"}})) << "the five failures were applied once";
    EXPECT_EQ(loginOutcome(server, "ana", "Buena-Clave-1"), "0");
}

TEST(ServerCompanion, AnAdministratorTakesAnIdleSessionsPlaceBeforeASaves)
{
    // The save stays open through a thousand logins, however slow the machine.
    zoztest::ServerOptions options;
    options.extraArgs = {"--transaction-timeout", "600"};
    zoztest::TestServer server(options);
    server.setAdminPasswordFresh();
    constexpr int users = 125, perUser = 8;
    for (int u = 0; u < users; ++u)
        server.addUser({.login = "u" + std::to_string(u), .password = "Buena-Clave-1", .setProfile = 1});
    // The session used least recently is in the middle of a save.
    RawClient saver(server.host(), server.port());
    ASSERT_EQ(saver.login("u0", "Buena-Clave-1").flag, "0");
    ASSERT_EQ(saver.update("Q_Update_inicia").result(), "Exito");
    ASSERT_EQ(saver.insert("Q_Ins_Prueba", prueba(1)).result(), "Exito");
    RawClient client(server.host(), server.port());
    for (int n = 1; n < users * perUser; ++n) {
        client.session.clear();
        ASSERT_EQ(client.login("u" + std::to_string(n / perUser), "Buena-Clave-1").flag, "0") << n;
    }

    RawClient admin(server.host(), server.port());
    EXPECT_EQ(admin.login(server.adminLogin(), server.adminPassword()).flag, "0");
    EXPECT_EQ(saver.update("Q_Update_Acepta").result(), "Exito") << "the save in progress kept its session";
    EXPECT_EQ(server.query("SELECT id FROM prueba"), (Rows{{"1"}}));
}

}  // namespace
}  // namespace zozsrv::test
