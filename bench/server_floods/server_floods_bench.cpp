// zoziz-server under floods, on loopback, with real password hashes:
// - another session's writes while 300 connections send logins inside one
//   logged-in session;
// - the logins of a user who logged in before from his address while 300
//   connections from 250 addresses (127.0.0.2 to .251) log in as unknown
//   names, and while 1,000 connections from 16 addresses keep the login
//   queue full;
// - the server's peak memory while 512 connections send 1 MiB logins.
#include "Figures.h"
#include "Passwords.h"
#include "PlainSocket.h"
#include "TestServer.h"

#include <nlohmann/json.hpp>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace zozsrv::test;
using Clock = std::chrono::steady_clock;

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

// `connections` threads, the i-th calling from `from(i)` over and over on a
// kept-alive connection (a new one when it closes), until stopped.
class Flood {
public:
    Flood(int port, int connections, std::function<std::string(int)> from, std::string text)
    {
        for (int i = 0; i < connections; ++i) {
            threads_.emplace_back([this, port, i, from, text] {
                const std::string address = from(i);
                int fd = -1;
                while (!stop_) {
                    if (fd < 0) fd = openFrom(address, port);
                    if (fd < 0 || !sendAll(fd, text) || readAnswer(fd).empty()) {
                        if (fd >= 0) close(fd);
                        fd = -1;
                        std::this_thread::sleep_for(std::chrono::milliseconds(5));
                        continue;
                    }
                    ++calls;
                }
                if (fd >= 0) close(fd);
            });
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));  // under way
    }
    ~Flood()
    {
        stop_ = true;
        for (std::thread& thread : threads_) thread.join();
    }
    std::atomic<long> calls = 0;

private:
    std::atomic<bool> stop_ = false;
    std::vector<std::thread> threads_;
};

double percentile(std::vector<double> values, int p)
{
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, values.size() * static_cast<size_t>(p) / 100)];
}

void setSlowPassword(const zoztest::TestServer& server, int id, const std::string& password)
{
    server.exec("UPDATE usuarios_clave SET CLAVE_HASH = '" + zozsrv::hashPassword(password, zozsrv::HashCost::Interactive)
                + "' WHERE ID_USUARIO = " + std::to_string(id));
}

std::string sessionOf(const std::string& answer)
{
    const size_t at = answer.find("dssession=");
    return at == std::string::npos ? std::string() : answer.substr(at + 10, 32);
}

// Logins of ana from 127.0.0.1 (where she logged in before): p50 and max.
void returningLogins(const zoztest::TestServer& server, const std::string& name)
{
    std::vector<double> times;
    int entered = 0;
    for (int i = 0; i < 20; ++i) {
        const auto start = Clock::now();
        const std::string answer = callFrom("127.0.0.1", server.port(),
                                            rawRequest("LoginUsuario", loginBody("ana", "Buena-Clave-1")));
        times.push_back(millisSince(start));
        if (answer.find(R"(\"FlagRespuesta\":\"0\")") != std::string::npos) ++entered;
    }
    zozbench::print(name + "-p50-ms", percentile(times, 50));
    zozbench::print(name + "-max-ms", percentile(times, 100));
    if (entered != 20) std::fprintf(stderr, "%s: %d of 20 logins entered\n", name.c_str(), entered);
}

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

}  // namespace

int main()
{
    zoztest::ServerOptions options;
    options.extraArgs = {"--pwhash-cost", "interactive"};  // logins cost what they cost in production
    zoztest::TestServer server(options);
    server.setAdminPasswordFresh();
    setSlowPassword(server, server.addUser({.login = "consulta", .password = "x"}), "Clave-Lenta-1");
    setSlowPassword(server, server.addUser({.login = "lento", .password = "x"}), "Clave-Lenta-1");
    setSlowPassword(server, server.addUser({.login = "ana", .password = "x"}), "Buena-Clave-1");
    const std::string admin = sessionOf(
        callFrom("127.0.0.1", server.port(), rawRequest("LoginUsuario", loginBody(server.adminLogin(), server.adminPassword()))));
    const std::string consulta =
        sessionOf(callFrom("127.0.0.1", server.port(), rawRequest("LoginUsuario", loginBody("consulta", "Clave-Lenta-1"))));
    if (admin.empty() || consulta.empty()) {
        std::fprintf(stderr, "the logins before the floods failed\n");
        return 1;
    }

    // Another session's writes during 300 connections of logins inside one session.
    {
        Flood flood(server.port(), 300, [](int) { return "127.0.0.2"; },
                    rawRequest("LoginUsuario", loginBody("consulta", "Clave-Lenta-1"), consulta));
        const int fd = openFrom("127.0.0.1", server.port());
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

    // ana logs in once from 127.0.0.1; then floods.
    callFrom("127.0.0.1", server.port(), rawRequest("LoginUsuario", loginBody("ana", "Buena-Clave-1")));
    {
        Flood flood(server.port(), 300, [](int i) { return "127.0.0." + std::to_string(2 + i % 250); },
                    rawRequest("LoginUsuario", loginBody("nadie", "mala")));
        returningLogins(server, "returning-login-250-addresses");
    }
    {
        Flood flood(server.port(), 1000, [](int i) { return "127.0.0." + std::to_string(2 + i % 16); },
                    rawRequest("LoginUsuario", loginBody("lento", "Clave-Lenta-1")));
        returningLogins(server, "returning-login-queue-full");
    }

    // 512 logins of 1 MiB each, on a server of its own (whose hashes hold no memory).
    {
        zoztest::TestServer fresh;
        fresh.addUser({.login = "ana", .password = "Buena-Clave-1"});
        const std::string big = R"({"_parameters":["ana","Buena-Clave-1"],"relleno":")"
                                + std::string(1024 * 1024, 'x') + "\"}";
        const std::string text = rawRequest("LoginUsuario", big);
        std::vector<std::thread> senders;
        for (int i = 0; i < 512; ++i)
            senders.emplace_back([&, i] { callFrom("127.0.0." + std::to_string(2 + i % 16), fresh.port(), text); });
        for (std::thread& sender : senders) sender.join();
        zozbench::print("big-logins-512-peak-memory-mb", peakMemoryMb(fresh));
    }
    return 0;
}
