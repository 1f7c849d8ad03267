// A save while a read-only session loops reads inside a transaction: the
// session begins ("Q_Update_inicia" answers "Exito") and then reads every
// 5 s, for 40 s, never writing. Right after its begin another user saves
// (begin, one write, commit) and a third session writes 100 rows outside a
// transaction, one after the other. With the server's own bounds the reads
// do not keep the transaction: the save is stored once the reader's
// transaction has gone the transaction timeout without a write. Prints:
//   read-only-holder-save-stored-ms      the save, from its begin to its commit's answer
//   read-only-holder-other-writes-p50-ms the third session's writes
//   read-only-holder-other-writes-max-ms
#include "read_only_holder.h"

#include "Figures.h"
#include "PlainSocket.h"
#include "TestServer.h"

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace zozbench {
namespace {

using namespace zozsrv::test;
using Clock = std::chrono::steady_clock;

double millisSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::string statementBody(const char* key, const std::string& name, nlohmann::json names, nlohmann::json values)
{
    while (names.size() < 151) {
        names.push_back("nnn");
        values.push_back("");
    }
    const std::string argument = nlohmann::json{{key, name}, {"Parametros", names}, {"Valor_Parametros", values}}.dump();
    return nlohmann::json{{"_parameters", {argument}}}.dump();
}

std::string update(const std::string& name) { return statementBody("Nombre_Update", name, {}, {}); }
std::string insert(int id) { return statementBody("Nombre_Insert", "Q_Ins_Prueba", {"ID", "NOMBRE", "MONTO"}, {std::to_string(id), "carga", "1"}); }
std::string read() { return statementBody("Nombre_qry", "Q_Prueba_Lista", {}, {}); }

// One call on the kept-alive connection `fd`: its answer ("" when none came in 300 s).
std::string call(int fd, const std::string& text)
{
    if (!sendAll(fd, text)) return {};
    const std::string answer = readReply(fd, 300);
    return answer.ends_with("<EOF>") ? std::string() : answer;
}

bool exito(const std::string& answer) { return answer.find("\"Exito\"") != std::string::npos; }

std::string login(int port, const std::string& name, const std::string& password)
{
    const int fd = openFrom("127.0.0.1", port);
    const std::string answer = call(fd, rawRequest("LoginUsuario", loginBody(name, password)));
    close(fd);
    const size_t at = answer.find("dssession=");
    return at == std::string::npos ? std::string() : answer.substr(at + 10, 32);
}

double percentile(std::vector<double> values, int p)
{
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, values.size() * static_cast<size_t>(p) / 100)];
}

}  // namespace

bool readOnlyHolderCase()
{
    zoztest::ServerOptions options;
    options.extraArgs = {"--pwhash-cost", "interactive"};
    zoztest::TestServer server(options);
    server.setAdminPasswordFresh();
    const int consultaProfile = server.addProfile("SET", "CONSULTA", zoztest::rightsWith({}));
    server.addUser({.login = "consulta", .password = "Clave-Consulta-1", .setProfile = consultaProfile});
    server.addUser({.login = "graba", .password = "Clave-Graba-1", .setProfile = 1});
    const int port = server.port();
    const std::string reader = login(port, "consulta", "Clave-Consulta-1");
    const std::string saver = login(port, "graba", "Clave-Graba-1");
    const std::string writer = login(port, server.adminLogin(), server.adminPassword());
    const int readerFd = openFrom("127.0.0.1", port);
    if (reader.empty() || saver.empty() || writer.empty()
        || !exito(call(readerFd, rawRequest("Update_in", update("Q_Update_inicia"), reader)))) {
        std::fprintf(stderr, "read-only holder: the logins or the reader's begin failed\n");
        close(readerFd);
        return false;
    }

    std::atomic<bool> reading = true;
    std::thread loop([&] {
        const auto end = Clock::now() + std::chrono::seconds(40);
        while (reading && Clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::seconds(5));
            call(readerFd, rawRequest("querie_in", read(), reader));
        }
    });

    std::atomic<bool> stored = true;
    double savedMs = -1;
    std::thread save([&] {
        const int fd = openFrom("127.0.0.1", port);
        const auto start = Clock::now();
        const bool ok = exito(call(fd, rawRequest("Update_in", update("Q_Update_inicia"), saver)))
                        && exito(call(fd, rawRequest("Insert_in", insert(1), saver)))
                        && exito(call(fd, rawRequest("Update_in", update("Q_Update_Acepta"), saver)));
        savedMs = millisSince(start);
        if (!ok) stored = false;
        close(fd);
    });
    std::vector<double> writes;
    {
        const int fd = openFrom("127.0.0.1", port);
        for (int i = 0; i < 100; ++i) {
            const auto start = Clock::now();
            if (!exito(call(fd, rawRequest("Insert_in", insert(1000 + i), writer)))) stored = false;
            writes.push_back(millisSince(start));
        }
        close(fd);
    }
    save.join();
    reading = false;
    loop.join();
    close(readerFd);

    print("read-only-holder-save-stored-ms", savedMs);
    print("read-only-holder-other-writes-p50-ms", percentile(writes, 50));
    print("read-only-holder-other-writes-max-ms", percentile(writes, 100));
    if (!stored) std::fprintf(stderr, "read-only holder: a save or a write was not stored\n");
    return stored;
}

}  // namespace zozbench
