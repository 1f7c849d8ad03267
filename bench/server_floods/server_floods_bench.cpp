// zoziz-server under floods, on loopback (127.0.0.0/8 only), with real
// password hashes (interactive cost):
// - another session's writes while 300 connections send logins inside one
//   logged-in session;
// - a returning user's logins while 800 connections from 16 addresses keep
//   the login queue full of unknown names;
// - the logins of a user new to the address, under a flood of one real
//   name from 249 addresses, and under one from 16 addresses that fills
//   the queue (the real name among unknown ones);
// - the administrator's login right after a restart in the middle of such
//   a flood;
// - a returning user's login after one account logged in from 20,050
//   addresses;
// - logins and another user's writes while 64 sessions loop password checks;
// - the server's peak memory while 1,000 connections hold unfinished 1 MiB
//   bodies (and logins use the hash slots), and while 1,000 connections
//   carrying one logged-in session send unfinished 1 MiB bodies;
// - the logins of a user new to the address while made-up sessions carrying
//   his name flood from 249 addresses beside a small hashed backlog;
// - the same under wrong passwords of 100 real names from 249 addresses,
//   and right after a restart in the middle of it;
// - another account's password checks while 64 sessions of 8 accounts loop
//   theirs;
// - the server's peak memory while sessions change their passwords and
//   logins hash;
// - a save while a read-only session loops reads in a transaction
//   (read_only_holder.cpp);
// - on a server of its own: one login with no flood (what a password check
//   takes on this machine now); the victim of one wrong password, from new
//   addresses, while another account loops its own right logins from 249
//   addresses: alone, beside 8 parked wrong passwords of his name from 8
//   addresses, and with the flood's logins carrying the attacker's 8
//   sessions (naming the victim); the server's peak memory;
// - a newcomer from a fresh address while 100 real names are tried once
//   each (a fresh set each round) from 16 addresses, and from 249: the
//   longest wait, the bound one check per fresh source sets (from what
//   three checks at once take here), and the longest in the later rounds;
// - 1,000 stops under traffic: how many ended otherwise than cleanly.
// Every flood runs for a bounded time; every loop is bounded in count.
#include "Figures.h"
#include "Passwords.h"
#include "PlainSocket.h"
#include "TestServer.h"
#include "read_only_holder.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace zozsrv::test;
using Clock = std::chrono::steady_clock;

constexpr auto floodLongest = std::chrono::seconds(180);  // no flood outlives this

double millisSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::string writeBody(int id)
{
    nlohmann::json names = {"ID", "NOMBRE", "MONTO"}, values = {std::to_string(id), "carga", "1"};
    while (names.size() < 151) {
        names.push_back("nnn");
        values.push_back("");
    }
    const std::string argument =
        nlohmann::json{{"Nombre_Insert", "Q_Ins_Prueba"}, {"Parametros", names}, {"Valor_Parametros", values}}.dump();
    return nlohmann::json{{"_parameters", {argument}}}.dump();
}

// One whole answer; "" when the connection closed or nothing came in 30 s.
std::string readAnswer(int fd)
{
    const std::string answer = readReply(fd, 30);
    return answer.ends_with("<EOF>") || answer.find("\r\n\r\n") == std::string::npos ? std::string() : answer;
}

// A call on a new connection from `from`: its answer.
std::string callFrom(const std::string& from, int port, const std::string& text)
{
    const int fd = openFrom(from, port);
    if (fd < 0) return {};
    const std::string answer = sendAll(fd, text) ? readAnswer(fd) : std::string();
    close(fd);
    return answer;
}

bool entered(const std::string& answer) { return answer.find(R"(\"FlagRespuesta\":\"0\")") != std::string::npos; }

std::string sessionOf(const std::string& answer)
{
    const size_t at = answer.find("dssession=");
    return at == std::string::npos ? std::string() : answer.substr(at + 10, 32);
}

// `connections` threads, the i-th calling from `from(i)` over and over on a
// kept-alive connection (a new one when it closes) with its n-th text
// `text(i, n)`, to the port the server listens on now, until stopped (at
// the latest after floodLongest).
class Flood {
public:
    Flood(const std::atomic<int>& port, int connections, std::function<std::string(int)> from,
          std::function<std::string(int, long)> text)
    {
        const auto deadline = Clock::now() + floodLongest;
        for (int i = 0; i < connections; ++i) {
            threads_.emplace_back([this, &port, i, from, text, deadline] {
                const std::string address = from(i);
                int fd = -1;
                for (long n = 0; !stop_ && Clock::now() < deadline; ++n) {
                    if (fd < 0) fd = openFrom(address, port);
                    const std::string answer = fd < 0 || !sendAll(fd, text(i, n)) ? std::string() : readAnswer(fd);
                    if (answer.empty()) {
                        if (fd >= 0) close(fd);
                        fd = -1;
                        std::this_thread::sleep_for(std::chrono::milliseconds(5));
                        continue;
                    }
                    ++calls;
                    if (answer.find("FlagRespuesta") != std::string::npos) ++checked;
                }
                if (fd >= 0) close(fd);
            });
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // under way
    }
    ~Flood()
    {
        stop_ = true;
        for (std::thread& thread : threads_) thread.join();
    }
    std::atomic<long> calls = 0;
    std::atomic<long> checked = 0;  // logins answered with a flag (not refused)

private:
    std::atomic<bool> stop_ = false;
    std::vector<std::thread> threads_;
};

double percentile(std::vector<double> values, int p)
{
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, values.size() * static_cast<size_t>(p) / 100)];
}

void setSlowPasswords(const zoztest::TestServer& server, const std::string& loginLike, const std::string& password)
{
    server.exec("UPDATE usuarios_clave SET CLAVE_HASH = '" + zozsrv::hashPassword(password, zozsrv::HashCost::Interactive)
                + "' WHERE ID_USUARIO IN (SELECT ID_USUARIO FROM usuarios WHERE LOGIN LIKE '" + loginLike + "')");
}

std::string loginText(const std::string& name, const std::string& password)
{
    return rawRequest("LoginUsuario", loginBody(name, password));
}

// `count` logins of `name` from `from(k)`: prints the largest time.
void timedLogins(const std::atomic<int>& port, const std::string& figure, int count,
                 const std::function<std::string(int)>& from, const std::string& name, const std::string& password)
{
    std::vector<double> times;
    int in = 0;
    for (int k = 0; k < count; ++k) {
        const auto start = Clock::now();
        if (entered(callFrom(from(k), port, loginText(name, password)))) ++in;
        times.push_back(millisSince(start));
    }
    zozbench::print(figure, percentile(times, 100));
    if (in != count) std::fprintf(stderr, "%s: %d of %d logins entered\n", figure.c_str(), in, count);
}

std::string address(int a, int b, int c) { return "127." + std::to_string(a) + "." + std::to_string(b) + "." + std::to_string(c); }

// A flood from 16 addresses (127.0.0.2 to .17) of unknown names, each call a name of its own.
std::string unknownName(int i, long n) { return loginText("nadie-" + std::to_string(i) + "-" + std::to_string(n), "mala"); }
std::string sixteen(int i) { return address(0, 0, 2 + i % 16); }

// The server's peak resident memory (VmHWM), in MB.
double peakMemoryMb(const zoztest::TestServer& server)
{
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream cmdline(entry.path() / "cmdline");
        std::string text((std::istreambuf_iterator<char>(cmdline)), std::istreambuf_iterator<char>());
        if (text.find(server.dbPath().string()) == std::string::npos || text.find("--port") == std::string::npos)
            continue;
        std::ifstream status(entry.path() / "status");
        std::string line;
        while (std::getline(status, line))
            if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    }
    return -1;
}

zoztest::ServerOptions interactive()
{
    zoztest::ServerOptions options;
    options.extraArgs = {"--pwhash-cost", "interactive"};  // logins cost what they cost in production
    return options;
}

std::string flagOf(const std::string& answer)
{
    const std::string key = R"(\"FlagRespuesta\":\")";
    const size_t at = answer.find(key);
    if (at == std::string::npos) return answer.find("OCUPADO") != std::string::npos ? "OCUPADO" : "?";
    return answer.substr(at + key.size(), answer.find('\\', at + key.size()) - at - key.size());
}

// `count` logins of `name` from `from(k)`, each after `before(k)`: prints
// the largest time, and the answers' flags when not all entered.
void timedAnswers(const std::atomic<int>& port, const std::string& figure, int count,
                  const std::function<std::string(int)>& from, const std::string& name, const std::string& password,
                  const std::function<void(int)>& before)
{
    std::vector<double> times;
    std::map<std::string, int> flags;
    for (int k = 0; k < count; ++k) {
        before(k);
        const auto start = Clock::now();
        ++flags[flagOf(callFrom(from(k), port, loginText(name, password)))];
        times.push_back(millisSince(start));
    }
    zozbench::print(figure, percentile(times, 100));
    if (flags["0"] != count) {
        std::string text;
        for (const auto& [flag, n] : flags) text += " " + flag + ":" + std::to_string(n);
        std::fprintf(stderr, "%s: answers by flag%s\n", figure.c_str(), text.c_str());
    }
}

// The victim of one wrong password under another account's own flood.
void oneWrongPasswordUnderAnAccountsFlood()
{
    zoztest::TestServer fresh(interactive());
    std::atomic<int> port = fresh.port();
    fresh.addUser({.login = "atacante", .password = "Clave-Atacante-1"});
    for (int v = 0; v < 3; ++v) fresh.addUser({.login = "victima" + std::to_string(v), .password = "x"});
    setSlowPasswords(fresh, "victima%", "Clave-Victima-1");
    std::vector<std::string> sessions;
    for (int s = 0; s < 8; ++s) sessions.push_back(sessionOf(callFrom("127.0.0.1", port, loginText("atacante", "Clave-Atacante-1"))));
    setSlowPasswords(fresh, "atacante", "Clave-Atacante-1");
    const auto oneWrong = [&](const std::string& victim) {
        return [&port, victim](int) { callFrom("127.0.9.1", port, loginText(victim, "mala")); };
    };
    // What one login takes on this machine now, with no flood: the unit of the figures below.
    timedAnswers(port, "login-without-flood-max-ms", 5, [](int k) { return address(0, 9, 1 + k); }, "victima0",
                 "Clave-Victima-1", [](int) {});
    const auto ownLogins = [](int, long) { return loginText("atacante", "Clave-Atacante-1"); };
    const auto manyAddresses = [](int i) { return address(0, 0, 2 + i % 249); };
    {
        Flood flood(port, 500, manyAddresses, ownLogins);
        timedAnswers(port, "one-wrong-password-victim-under-own-account-flood-max-ms", 10,
                     [](int k) { return address(0, 10, 1 + k); }, "victima0", "Clave-Victima-1", oneWrong("victima0"));
        std::fprintf(stderr, "own-account flood: %ld logins answered\n", flood.calls.load());
    }
    {
        Flood flood(port, 500, manyAddresses, ownLogins);
        Flood parked(port, 8, [](int i) { return address(0, 11, 1 + i); },
                     [](int, long) { return loginText("victima1", "mala"); });
        timedAnswers(port, "one-wrong-password-victim-beside-8-parked-logins-max-ms", 10,
                     [](int k) { return address(0, 12, 1 + k); }, "victima1", "Clave-Victima-1", oneWrong("victima1"));
    }
    {
        Flood flood(port, 500, manyAddresses, ownLogins);
        Flood carried(port, 8, [](int i) { return address(0, 13, 1 + i); }, [&](int i, long) {
            return rawRequest("LoginUsuario", loginBody("victima2", "mala"), sessions[static_cast<size_t>(i)]);
        });
        timedAnswers(port, "one-wrong-password-victim-under-attackers-sessions-max-ms", 10,
                     [](int k) { return address(0, 14, 1 + k); }, "victima2", "Clave-Victima-1", oneWrong("victima2"));
    }
    zozbench::print("one-wrong-password-floods-peak-memory-mb", peakMemoryMb(fresh));
}

// What three checks at once take (one on each login worker), from fresh
// addresses of fresh names: the unit of the bound fresh sources set.
double threeChecksMs(zoztest::TestServer& fresh, int& nextName)
{
    std::vector<double> times;
    for (int round = 0; round < 3; ++round) {
        const auto start = Clock::now();
        std::vector<std::thread> callers;
        for (int i = 0; i < 3; ++i)
            callers.emplace_back([&fresh, name = nextName++, round, i] {
                callFrom(address(0, 40, 1 + 3 * round + i), fresh.port(), loginText("fresco" + std::to_string(name), "mala"));
            });
        for (std::thread& caller : callers) caller.join();
        times.push_back(millisSince(start));
    }
    return percentile(times, 50);
}

// A newcomer from a fresh address while 100 real names are tried once each
// from `addresses` addresses; five rounds, each with names of its own. In
// the first round every address is fresh too: the newcomer waits for one
// check of each, and, every other turn, for one of the calls of addresses
// whose first login failed (the bound, on paper: those checks and his own,
// shared by the 3 login workers, at what three checks at once take). In
// the later rounds the addresses are pushed back: he waits for the checks
// running and one of theirs at most.
void freshNames(zoztest::TestServer& fresh, int addresses, const std::string& figure, int& nextName,
                double threeChecks)
{
    std::vector<double> times;
    int in = 0;
    for (int round = 0; round < 5; ++round) {
        std::vector<int> fds;
        for (int i = 0; i < 100; ++i) {
            const int fd = openFrom(address(0, 20 + addresses % 7, 1 + i % addresses), fresh.port());
            if (fd < 0) continue;
            sendAll(fd, loginText("fresco" + std::to_string(nextName++), "mala"));
            fds.push_back(fd);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const auto start = Clock::now();
        if (entered(callFrom(address(0, 30 + addresses % 7, 1 + round), fresh.port(), loginText("beto", "Buena-Clave-2"))))
            ++in;
        times.push_back(millisSince(start));
        for (const int fd : fds) {
            readAnswer(fd);
            close(fd);
        }
    }
    // The fresh sources' first checks, each of which may come after a check
    // of a source's further calls (their addresses pushed back by then),
    // and his own.
    const int sources = std::min(addresses, 100);
    const int interleaved = std::min(sources, 100 - sources);
    zozbench::print(figure, percentile(times, 100));
    zozbench::print(figure + "-bound-on-paper", std::ceil((sources + interleaved + 1) / 3.0) * threeChecks);
    zozbench::print(figure + "-later-rounds",
                    percentile(std::vector<double>(times.begin() + 1, times.end()), 100));
    if (in != 5) std::fprintf(stderr, "%s: %d of 5 logins entered\n", figure.c_str(), in);
}

void freshNameFloods()
{
    zoztest::TestServer fresh(interactive());
    fresh.addUser({.login = "beto", .password = "x"});
    for (int u = 0; u < 1100; ++u) fresh.addUser({.login = "fresco" + std::to_string(u), .password = "x"});
    setSlowPasswords(fresh, "beto", "Buena-Clave-2");
    setSlowPasswords(fresh, "fresco%", "Clave-Fresca-1");
    int nextName = 0;
    const double threeChecks = threeChecksMs(fresh, nextName);
    zozbench::print("three-checks-at-once-ms", threeChecks);
    freshNames(fresh, 16, "newcomer-100-fresh-names-16-addresses-max-ms", nextName, threeChecks);
    freshNames(fresh, 249, "newcomer-100-fresh-names-249-addresses-max-ms", nextName, threeChecks);
}

// The server's binary started on `db` (port 0); its pid, and its port in `port`.
pid_t startServer(const std::filesystem::path& db, int& port)
{
    int out[2];
    if (pipe(out) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string binary = zoztest::serverBinary().string(), dbText = db.string();
    std::vector<char*> argv{const_cast<char*>(binary.c_str()), const_cast<char*>("--db"), const_cast<char*>(dbText.c_str()),
                            const_cast<char*>("--port"), const_cast<char*>("0"), const_cast<char*>("--pwhash-cost"),
                            const_cast<char*>("min"), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string line;
    char c = 0;
    while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
    close(out[0]);
    const size_t colon = line.rfind(':');
    port = colon == std::string::npos ? 0 : std::atoi(line.c_str() + colon + 1);
    return pid;
}

// 1,000 stops, each while 8 connections log in (wrong passwords of a real
// name and right ones) and read: how many did not end with status 0.
void stopsUnderTraffic()
{
    std::filesystem::path base;
    {
        zoztest::TestServer made;
        made.addUser({.login = "ana", .password = "Buena-Clave-1"});
        made.stop();
        base = std::filesystem::temp_directory_path() / ("zoziz-stops-" + std::to_string(getpid()));
        std::filesystem::create_directories(base);
        for (const auto& entry : std::filesystem::directory_iterator(made.dbPath().parent_path()))
            if (entry.path().filename().string().rfind(made.dbPath().filename().string(), 0) == 0)
                std::filesystem::copy_file(entry.path(), base / entry.path().filename());
        base /= made.dbPath().filename();
    }
    std::atomic<int> unclean = 0, started = 0;
    std::vector<std::thread> runners;
    for (int r = 0; r < 4; ++r)
        runners.emplace_back([&, r] {
            const std::filesystem::path dir = base.parent_path() / ("r" + std::to_string(r));
            std::filesystem::create_directories(dir);
            for (const auto& entry : std::filesystem::directory_iterator(base.parent_path()))
                if (entry.is_regular_file()) std::filesystem::copy_file(entry.path(), dir / entry.path().filename());
            const std::filesystem::path db = dir / base.filename();
            for (int n = 0; n < 250; ++n) {
                int port = 0;
                const pid_t pid = startServer(db, port);
                if (pid < 0 || port == 0) {
                    ++unclean;
                    if (pid > 0) waitpid(pid, nullptr, 0);
                    continue;
                }
                ++started;
                std::atomic<bool> going = true;
                std::vector<std::thread> traffic;
                for (int t = 0; t < 8; ++t)
                    traffic.emplace_back([&, t] {
                        while (going) {
                            const std::string text = t % 3 == 0 ? loginText("ana", "mala")
                                                     : t % 3 == 1 ? loginText("ana", "Buena-Clave-1")
                                                                  : rawRequest("GetID", "{\"_parameters\":[]}");
                            if (callFrom(address(0, 40 + r, 1 + t), port, text).empty()) break;
                        }
                    });
                std::this_thread::sleep_for(std::chrono::milliseconds(20 + n % 40));
                kill(pid, SIGTERM);
                int status = 0;
                waitpid(pid, &status, 0);
                going = false;
                for (std::thread& thread : traffic) thread.join();
                if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                    ++unclean;
                    std::fprintf(stderr, "stop %d of runner %d: %s %d\n", n, r,
                                 WIFSIGNALED(status) ? "signal" : "status",
                                 WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status));
                }
            }
        });
    for (std::thread& runner : runners) runner.join();
    std::filesystem::remove_all(base.parent_path());
    zozbench::print("stops-under-traffic", started.load());
    zozbench::print("stops-under-traffic-not-clean", unclean.load());
}

}  // namespace

int main()
{
    // Only the newest scenarios: ZOZIZ_BENCH_ONLY=admission.
    if (const char* only = std::getenv("ZOZIZ_BENCH_ONLY"); only && std::string(only) == "admission") {
        oneWrongPasswordUnderAnAccountsFlood();
        freshNameFloods();
        stopsUnderTraffic();
        return 0;
    }
    zoztest::TestServer server(interactive());
    std::atomic<int> port = server.port();
    server.setAdminPasswordFresh();
    server.addUser({.login = "consulta", .password = "x"});
    server.addUser({.login = "lento", .password = "x"});
    server.addUser({.login = "ana", .password = "x"});
    server.addUser({.login = "beto", .password = "x"});
    server.addUser({.login = "muchas", .password = "Clave-Rapida-1"});  // a cheap hash: 20,050 logins
    for (int u = 0; u < 8; ++u) server.addUser({.login = "sesion" + std::to_string(u), .password = "Clave-Sesion-1"});
    for (int u = 0; u < 100; ++u) server.addUser({.login = "victima" + std::to_string(u), .password = "x"});
    setSlowPasswords(server, "consulta", "Clave-Lenta-1");
    setSlowPasswords(server, "lento", "Clave-Lenta-1");
    setSlowPasswords(server, "ana", "Buena-Clave-1");
    setSlowPasswords(server, "beto", "Buena-Clave-2");
    setSlowPasswords(server, "victima%", "Clave-Victima-1");
    const std::string admin =
        sessionOf(callFrom("127.0.0.1", port, loginText(server.adminLogin(), server.adminPassword())));
    const std::string consulta = sessionOf(callFrom("127.0.0.1", port, loginText("consulta", "Clave-Lenta-1")));
    const bool anaIn = entered(callFrom("127.0.0.1", port, loginText("ana", "Buena-Clave-1")));
    if (admin.empty() || consulta.empty() || !anaIn) {
        std::fprintf(stderr, "the logins before the floods failed\n");
        return 1;
    }

    // Another session's writes during 300 connections of logins inside one session.
    {
        Flood flood(port, 300, [](int) { return "127.0.0.2"; },
                    [&](int, long) { return rawRequest("LoginUsuario", loginBody("consulta", "Clave-Lenta-1"), consulta); });
        const int fd = openFrom("127.0.0.1", port);
        std::vector<double> times;
        int stored = 0;
        std::string last;
        for (int i = 0; i < 100; ++i) {
            const auto start = Clock::now();
            last = sendAll(fd, rawRequest("Insert_in", writeBody(1000 + i), admin)) ? readAnswer(fd) : "";
            if (last.find("Exito") != std::string::npos) ++stored;
            times.push_back(millisSince(start));
        }
        close(fd);
        zozbench::print("session-flood-write-p99-ms", percentile(times, 99));
        if (stored != 100) std::fprintf(stderr, "session flood: %d of 100 writes stored (%s)\n", stored, last.c_str());
    }

    // A returning user under a queue-filling flood of unknown names from 16 addresses.
    {
        Flood flood(port, 800, sixteen, unknownName);
        timedLogins(port, "returning-login-unknown-names-16-addresses-max-ms", 10, [](int) { return "127.0.0.1"; },
                    "ana", "Buena-Clave-1");
    }

    // A user new to the address (a fresh one each time) under a flood of one real name.
    {
        Flood flood(port, 500, [](int i) { return address(0, 0, 2 + i % 249); },
                    [](int, long) { return loginText("lento", "mala"); });
        timedLogins(port, "new-address-login-one-name-249-addresses-max-ms", 20,
                    [](int k) { return address(0, 1, 1 + k); }, "beto", "Buena-Clave-2");
    }
    const auto queueFilling = [](int i, long n) { return i % 2 ? unknownName(i, n) : loginText("lento", "mala"); };
    {
        Flood flood(port, 1000, sixteen, queueFilling);
        timedLogins(port, "new-address-login-one-name-queue-full-max-ms", 20,
                    [](int k) { return address(0, 2, 1 + k); }, "beto", "Buena-Clave-2");

        // The administrator, right after a restart in the middle of it.
        server.restart();
        port = server.port();
        std::this_thread::sleep_for(std::chrono::seconds(1));  // the flood is back
        timedLogins(port, "admin-login-after-restart-max-ms", 5, [](int) { return "127.0.0.1"; },
                    server.adminLogin(), server.adminPassword());
    }

    // One account logs in from 20,050 addresses; then ana, returning, under a flood.
    {
        std::atomic<int> next = 0, in = 0;
        std::vector<std::thread> senders;
        for (int t = 0; t < 4; ++t)  // a name's logins hold at most 4 places of the queue
            senders.emplace_back([&] {
                for (int k = next++; k < 20050; k = next++)
                    if (entered(callFrom(address(1 + k / 65536, (k / 256) % 256, k % 256), port,
                                         loginText("muchas", "Clave-Rapida-1"))))
                        ++in;
            });
        for (std::thread& sender : senders) sender.join();
        if (in != 20050) std::fprintf(stderr, "one account: %d of 20050 logins entered\n", in.load());
        Flood flood(port, 800, sixteen, unknownName);
        timedLogins(port, "returning-login-after-one-account-20050-addresses-max-ms", 10,
                    [](int) { return "127.0.0.1"; }, "ana", "Buena-Clave-1");
    }

    // 64 sessions (8 users, 8 sessions each) loop password checks.
    {
        std::vector<std::string> sessions;
        for (int s = 0; s < 64; ++s)
            sessions.push_back(sessionOf(callFrom("127.0.0.1", port, loginText("sesion" + std::to_string(s / 8), "Clave-Sesion-1"))));
        setSlowPasswords(server, "sesion%", "Clave-Sesion-1");
        const std::string adminNow =
            sessionOf(callFrom("127.0.0.1", port, loginText(server.adminLogin(), server.adminPassword())));
        Flood flood(port, 64, [](int) { return "127.0.0.3"; }, [&](int i, long) {
            return rawRequest("Valida_Password_SM", R"({"_parameters":["Clave-Sesion-1"]})", sessions[static_cast<size_t>(i)]);
        });
        timedLogins(port, "login-during-64-sessions-password-checks-max-ms", 10, [](int) { return "127.0.0.1"; }, "ana",
                    "Buena-Clave-1");
        // Another account's own check, in a session of its own.
        const std::string anaSession = sessionOf(callFrom("127.0.0.1", port, loginText("ana", "Buena-Clave-1")));
        std::vector<double> checks;
        int confirmed = 0;
        for (int k = 0; k < 10; ++k) {
            const auto start = Clock::now();
            const std::string answer = callFrom(
                "127.0.0.1", port, rawRequest("Valida_Password_SM", R"({"_parameters":["Buena-Clave-1"]})", anaSession));
            if (answer.find("PW_True") != std::string::npos) ++confirmed;
            checks.push_back(millisSince(start));
        }
        zozbench::print("other-account-check-during-64-sessions-password-checks-max-ms", percentile(checks, 100));
        if (confirmed != 10) std::fprintf(stderr, "other account: %d of 10 checks confirmed\n", confirmed);
        const int fd = openFrom("127.0.0.1", port);
        std::vector<double> times;
        for (int i = 0; i < 100; ++i) {
            const auto start = Clock::now();
            if (sendAll(fd, rawRequest("Insert_in", writeBody(5000 + i), adminNow))) readAnswer(fd);
            times.push_back(millisSince(start));
        }
        close(fd);
        zozbench::print("write-during-64-sessions-password-checks-p50-ms", percentile(times, 50));
        std::fprintf(stderr, "password checks during the logins and writes: %ld\n", flood.calls.load());
    }

    // 1,000 connections hold unfinished 1 MiB bodies, on a server of its own,
    // while logins use the hash slots.
    {
        zoztest::TestServer fresh(interactive());
        for (int u = 0; u < 8; ++u) fresh.addUser({.login = "u" + std::to_string(u), .password = "x"});
        setSlowPasswords(fresh, "u%", "Buena-Clave-1");
        const std::string part = std::string(64 * 1024, 'x');
        const char* methods[] = {"LoginUsuario", "querie_in", "Valida_Password_SM", "Insert_in"};
        std::vector<int> fds;
        for (int i = 0; i < 1000; ++i) {
            const std::string whole = rawRequest(methods[i % 4], std::string(1024 * 1024, 'x'),
                                                 i % 8 == 7 ? std::string(32, 'a') : std::string());
            const int fd = openFrom(address(0, 3, 1 + i % 16), fresh.port());
            if (fd < 0) continue;
            sendAll(fd, whole.substr(0, whole.find("\r\n\r\n") + 4) + part);
            fds.push_back(fd);
        }
        std::vector<std::thread> logins;
        for (int u = 0; u < 8; ++u)
            logins.emplace_back([&, u] {
                for (int k = 0; k < 3; ++k)
                    callFrom(address(0, 4, 1 + u), fresh.port(), loginText("u" + std::to_string(u), "Buena-Clave-1"));
            });
        for (std::thread& login : logins) login.join();
        zozbench::print("unfinished-bodies-1000-peak-memory-mb", peakMemoryMb(fresh));
        for (const int fd : fds) close(fd);
    }

    // 1,000 connections carrying one logged-in session each send the headers
    // and the first 64 KiB of a 1 MiB query, on a server of its own.
    {
        zoztest::TestServer fresh(interactive());
        fresh.addUser({.login = "lector", .password = "Clave-Lector-1"});
        const std::string session =
            sessionOf(callFrom("127.0.0.1", fresh.port(), loginText("lector", "Clave-Lector-1")));
        if (session.empty()) {
            std::fprintf(stderr, "the reader's login failed\n");
            return 1;
        }
        const std::string whole = rawRequest("querie_in", std::string(1024 * 1024, 'x'), session);
        const std::string unfinished = whole.substr(0, whole.find("\r\n\r\n") + 4) + std::string(64 * 1024, 'x');
        std::vector<int> fds;
        for (int i = 0; i < 1000; ++i) {
            const int fd = openFrom(address(0, 5, 1 + i % 16), fresh.port());
            if (fd < 0) continue;
            sendAll(fd, unfinished);
            fds.push_back(fd);
        }
        std::this_thread::sleep_for(std::chrono::seconds(1));  // every connection read
        zozbench::print("session-unfinished-bodies-1000-peak-memory-mb", peakMemoryMb(fresh));
        for (const int fd : fds) close(fd);
    }

    // A user new to the address (a fresh one each time) while made-up
    // sessions carrying his name flood from 249 addresses, beside a small
    // hashed backlog of unknown names.
    {
        Flood backlog(port, 24, [](int) { return "127.0.0.2"; }, unknownName);
        Flood flood(port, 500, [](int i) { return address(0, 0, 2 + i % 249); }, [](int i, long) {
            return rawRequest("LoginUsuario", loginBody("beto", "mala"), std::string(24, 'f') + std::to_string(10000000 + i));
        });
        timedLogins(port, "new-address-login-made-up-sessions-249-addresses-max-ms", 20,
                    [](int k) { return address(0, 5, 1 + k); }, "beto", "Buena-Clave-2");
    }

    // The same under wrong passwords of 100 real names from 249 addresses
    // (they end disabled and go on), and right after a restart in the middle of it.
    {
        Flood flood(port, 700, [](int i) { return address(0, 0, 2 + i % 249); },
                    [](int i, long) { return loginText("victima" + std::to_string(i % 100), "mala"); });
        // Each address's first wrong password is checked among the turns of
        // the callers whose logins did not fail; from then on its attempts
        // take every other turn: measured once every name has failed and
        // the flood has had twice as many checks as it has addresses
        // (within a minute and a half).
        const auto failed = [&] {
            return server.query("SELECT COUNT(*) FROM usuarios WHERE LOGIN LIKE 'victima%' AND INTENTOS > 0")[0][0];
        };
        const auto warmed = Clock::now() + std::chrono::seconds(90);
        while ((failed() != "100" || flood.checked < 2 * 249) && Clock::now() < warmed)
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        std::fprintf(stderr, "names that failed before the logins: %s of 100, after %ld checks\n", failed().c_str(),
                     flood.checked.load());
        timedLogins(port, "new-address-login-100-failing-names-249-addresses-max-ms", 20,
                    [](int k) { return address(0, 6, 1 + k); }, "beto", "Buena-Clave-2");
        // Right after a restart every address is fresh again: the turns of
        // its first checks are the bound one check per fresh source sets.
        server.restart();
        port = server.port();
        std::this_thread::sleep_for(std::chrono::seconds(1));  // the flood is back
        timedLogins(port, "new-address-login-100-failing-names-after-restart-max-ms", 20,
                    [](int k) { return address(0, 7, 1 + k); }, "beto", "Buena-Clave-2");
    }

    // Sessions change their passwords over and over (each change checks the
    // current password and the last six, and hashes the new one) while
    // logins hash, on a server of its own.
    {
        zoztest::TestServer fresh(interactive());
        for (int u = 0; u < 8; ++u) fresh.addUser({.login = "cambia" + std::to_string(u), .password = "Clave-Cambio-0"});
        std::atomic<bool> changing = true;
        std::atomic<int> changes = 0;
        // Each changer's session, and its user id.
        std::vector<std::pair<std::string, std::string>> changerSessions;
        for (int u = 0; u < 8; ++u) {
            const std::string in = callFrom("127.0.0.1", fresh.port(), loginText("cambia" + std::to_string(u), "Clave-Cambio-0"));
            const size_t at = in.find("UsuarioConectado");
            changerSessions.emplace_back(sessionOf(in), at == std::string::npos
                                                            ? std::string()
                                                            : in.substr(at + 21, in.find('\\', at + 21) - at - 21));
        }
        // Logins that hash all the while (names nobody has are checked
        // against a hash as costly as a user's).
        std::vector<std::thread> threads;
        for (int u = 0; u < 16; ++u)
            threads.emplace_back([&, u] {
                for (long n = 0; changing; ++n) callFrom(address(0, 8, 1 + u), fresh.port(), unknownName(u, n));
            });
        std::vector<std::thread> changers;
        for (int u = 0; u < 8; ++u)
            changers.emplace_back([&, u] {
                const auto& [session, user] = changerSessions[static_cast<size_t>(u)];
                std::string current = "Clave-Cambio-0";
                for (int n = 1; n <= 8; ++n) {
                    const std::string next = "Clave-Cambio-" + std::to_string(n);
                    callFrom("127.0.0.1", fresh.port(),
                             rawRequest("Valida_Password_SM", nlohmann::json{{"_parameters", {current}}}.dump(), session));
                    const std::string answer = callFrom(
                        "127.0.0.1", fresh.port(),
                        rawRequest("Cambio_Paswword", nlohmann::json{{"_parameters", {user, next}}}.dump(), session));
                    if (answer.find("PW_CAMBIO_ACEPTADO") == std::string::npos) break;
                    current = next;
                    ++changes;
                }
            });
        for (std::thread& changer : changers) changer.join();
        changing = false;
        for (std::thread& thread : threads) thread.join();
        zozbench::print("password-changes-while-logins-hash-peak-memory-mb", peakMemoryMb(fresh));
        if (changes != 64) std::fprintf(stderr, "password changes: %d of 64 accepted\n", changes.load());
    }
    zozbench::readOnlyHolderCase();
    oneWrongPasswordUnderAnAccountsFlood();
    freshNameFloods();
    stopsUnderTraffic();
    return 0;
}
