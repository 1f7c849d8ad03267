// zoziz-server under load, on loopback: 20 clients saving 50 transactions
// each at once, logins while another session runs a 13,000-step
// transaction, logins and writes while 300 connections of another address
// flood it with logins of unknown names, and one client's query while idle
// keep-alive connections and connections that send their headers slowly are
// open.
#include "Figures.h"
#include "TestServer.h"

#include "datasnap/Connection.h"

#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <chrono>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Uses the steady clock, so a change of the system time during a run can't shorten, lengthen or
// negate a figure. The result keeps its fraction of a millisecond.
double millisSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The request JSON the client sends: the pairs first, "nnn" fillers up to 151.
std::string request(const std::string& key, const std::string& name,
                    const std::vector<std::pair<std::string, std::string>>& pairs)
{
    // The two arrays are matched by position: names[i] belongs to values[i], so every push to one
    // needs a push to the other. An insert with 3 pairs gets 148 fillers with empty values. More
    // than 151 pairs would all be sent, since nothing is cut off.
    nlohmann::json names = nlohmann::json::array(), values = nlohmann::json::array();
    for (const auto& [n, v] : pairs) {
        names.push_back(n);
        values.push_back(v);
    }
    while (names.size() < 151) {
        names.push_back("nnn");
        values.push_back("");
    }
    // Each inner brace starts with a string and has two elements, which makes nlohmann build an
    // object with three keys rather than an array of arrays.
    return nlohmann::json{{key, name}, {"Parametros", names}, {"Valor_Parametros", values}}.dump();
}

// One logged-in session: a connection and three commands bound to it. The constructor connects and
// logs in, so timing the construction times both. A refused login still yields a constructed
// Client, and the caller has to look at loginAnswer.
class Client {
public:
    explicit Client(const zoztest::TestServer& server) : Client(server, server.adminLogin(), server.adminPassword()) {}
    Client(const zoztest::TestServer& server, const std::string& login, const std::string& password)
        : connection_(params(server))
    {
        connection_.Open();
        loginAnswer = logIn(login, password);
    }
    // The login's FlagRespuesta.
    std::string logIn(const std::string& login, const std::string& password)
    {
        datasnap::ServerMethodCommand command(connection_, "TServerMethods1.LoginUsuario");
        // With the last argument false, text that isn't JSON gives a discarded value instead of an
        // exception. That value is no object, so the answer becomes an empty string, as it does
        // when the key is absent.
        const auto answer = nlohmann::json::parse(command.executeString({login, password}), nullptr, false);
        return answer.is_object() ? answer.value("FlagRespuesta", "") : "";
    }
    // Set once by the constructor. A later direct call of logIn returns its flag without changing
    // this field.
    std::string loginAnswer;
    std::string update(const std::string& name, const std::vector<std::pair<std::string, std::string>>& pairs = {})
    {
        return update_.executeString({request("Nombre_Update", name, pairs)});
    }
    std::string insert(const std::string& name, const std::vector<std::pair<std::string, std::string>>& pairs)
    {
        return insert_.executeString({request("Nombre_Insert", name, pairs)});
    }
    std::string query(const std::string& name) { return query_.executeString({request("Nombre_qry", name, {})}); }

private:
    // Static because it runs in the constructor's initializer list, before the connection it
    // configures exists.
    static datasnap::ConnectionParams params(const zoztest::TestServer& server)
    {
        datasnap::ConnectionParams p;
        p.HostName = server.host();
        p.Port = std::to_string(server.port());
        return p;
    }
    // Must stay above the three commands: members are built in declaration order and destroyed in
    // reverse, and each command is initialized with this connection.
    datasnap::Connection connection_;
    datasnap::ServerMethodCommand update_{connection_, "TServerMethods1.Update_in"};
    datasnap::ServerMethodCommand insert_{connection_, "TServerMethods1.Insert_in"};
    datasnap::ServerMethodCommand query_{connection_, "TServerMethods1.querie_in"};
};

// A loopback connection, from the address `from` when given.
int connectTo(int port, const char* from = nullptr)
{
    // The caller owns the returned descriptor and must close it; -1 means that binding or
    // connecting failed and nothing is left open.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (from) {
        // The port stays zero, so the system picks a free one and many sockets can share the same
        // source address. The bind has to come before connect, which would otherwise choose the
        // source address itself.
        sockaddr_in local{};
        local.sin_family = AF_INET;
        inet_pton(AF_INET, from, &local.sin_addr);
        if (bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
            close(fd);
            return -1;
        }
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

int main()
{
    // Declared first, so it outlives every client and thread of the phases below, which run one
    // after the other against this one server.
    zoztest::TestServer server;
    server.setAdminPasswordFresh();

    // 20 clients (each its own user) x 50 full transactions.
    constexpr int clients = 20, perClient = 50;
    for (int c = 0; c < clients; ++c)
        server.addUser({.login = "carga" + std::to_string(c), .password = "Buena-Clave-1", .setProfile = 1});
    std::vector<double> latencies;
    std::mutex latencyMutex;
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        // c is copied because the loop changes it while the threads run; the rest is taken by
        // reference, which holds because main joins the threads before those variables go away.
        threads.emplace_back([&, c] {
            Client client(server, "carga" + std::to_string(c), "Buena-Clave-1");
            // Collected per thread and merged once under the lock, so waiting for the mutex is in
            // no measured time.
            std::vector<double> mine;
            for (int i = 0; i < perClient; ++i) {
                const auto start = Clock::now();
                // Gives each client its own range of ids: client 0 uses 1 to 50, client 19 uses
                // 19001 to 19050. The ranges stay apart as long as perClient doesn't exceed 1000.
                const std::string id = std::to_string(c * 1000 + i + 1);
                bool ok = client.update("Q_Update_inicia") == "Exito";
                ok = ok && client.insert("Q_Ins_Prueba", {{"ID", id}, {"NOMBRE", "carga"}, {"MONTO", "1.5"}}) == "Exito";
                ok = ok && client.update("Q_Update_Acepta") == "Exito";
                // A failed step skips the later ones, and the rollback ends whatever was begun
                // before the next round starts in the same session. Its time counts in the
                // latency, and failed rounds are recorded too.
                if (!ok) client.update("Rollback_Transaction");
                mine.push_back(millisSince(start));
            }
            std::lock_guard lock(latencyMutex);
            latencies.insert(latencies.end(), mine.begin(), mine.end());
        });
    }
    for (std::thread& thread : threads) thread.join();
    std::sort(latencies.begin(), latencies.end());
    // Counts the rows in the table instead of trusting the clients' answers. Each complete
    // transaction adds one row, so the phase contributes 1000 when all succeed.
    const std::string committed = server.query("SELECT COUNT(*) FROM prueba").at(0).at(0);
    zozbench::print("load-20x50-committed", std::stod(committed));
    // With 1000 samples the index is 1000 * 99 / 100 = 990, which leaves nine slower ones above
    // it. Multiplying first keeps the integer division from giving zero.
    zozbench::print("load-20x50-p99-ms", latencies[latencies.size() * 99 / 100]);

    // 20 logins, each with something to record (a failure, or clearing a
    // count), while another session runs a 13,000-step transaction.
    for (int i = 0; i < 20; ++i)
        server.addUser({.login = "ingreso" + std::to_string(i), .password = "Buena-Clave-1",
                        .failedAttempts = i % 2 == 0 ? 1 : 0, .setProfile = 1});
    {
        Client loader(server);
        std::atomic<int> steps = 0;
        std::atomic<bool> loginsDone = false;
        std::thread load([&] {
            loader.update("Q_Update_inicia");
            // Ids run from 100000 to 112999, clear of the first phase's, so the DELETE afterwards
            // removes only this phase's rows.
            for (int i = 0; i < 13000; ++i) {
                loader.insert("Q_Ins_Prueba", {{"ID", std::to_string(100000 + i)}, {"NOMBRE", "factor"}, {"MONTO", "1"}});
                ++steps;
            }
            while (!loginsDone) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            // Accepted only after the logins are done, so the transaction stays open through all
            // of them even if the inserts finish first.
            loader.update("Q_Update_Acepta");
        });
        while (steps < 200) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        double worstLogin = 0;
        int answered = 0;
        for (int i = 0; i < 20; ++i) {
            const auto start = Clock::now();
            // Even users carry one failed attempt and give the right password, expecting "0"; odd
            // ones give a wrong password, expecting "2".
            Client client(server, "ingreso" + std::to_string(i), i % 2 == 0 ? "Buena-Clave-1" : "mala");
            worstLogin = std::max(worstLogin, millisSince(start));
            if (client.loginAnswer == (i % 2 == 0 ? "0" : "2")) ++answered;
        }
        // Must be read before the join, after which steps has reached 13000 in any case.
        const bool stillLoading = steps < 13000;
        // Has to precede the join: the load thread waits for this flag before it ends its
        // transaction.
        loginsDone = true;
        load.join();
        zozbench::print("login-during-load-ms", worstLogin);
        server.exec("DELETE FROM prueba WHERE id >= 100000");  // the list below stays short
        if (answered != 20 || !stillLoading)
            std::fprintf(stderr, "login-during-load: %d of 20 logins answered as expected%s\n", answered,
                         stillLoading ? "" : " (the load ended before the logins)");
    }

    // 300 connections from another address logging in as unknown names
    // over and over; meanwhile 20 logins of a known user and 50 writes of a
    // logged-in session.
    {
        server.addUser({.login = "conocido", .password = "Buena-Clave-1", .setProfile = 1});
        // Logs in before the flood starts, so only its writes meet the flood.
        Client writer(server);
        std::atomic<bool> flooding = true;
        std::atomic<long> floodCalls = 0;
        std::vector<std::thread> flood;
        for (int i = 0; i < 300; ++i) {
            flood.emplace_back([&, i] {
                const std::string body = "{\"_parameters\":[\"nadie" + std::to_string(i) + "\",\"mala\"]}";
                const std::string login = "POST /datasnap/rest/TServerMethods1/%22LoginUsuario%22 HTTP/1.1\r\n"
                                          "Host: x\r\nContent-Type: application/json\r\nContent-Length: "
                                          + std::to_string(body.size()) + "\r\n\r\n" + body;
                int fd = -1;
                char answer[4096];
                while (flooding) {
                    if (fd < 0) fd = connectTo(server.port(), "127.0.0.2");
                    if (fd < 0 || write(fd, login.data(), login.size()) < 0 || read(fd, answer, sizeof answer) <= 0) {
                        if (fd >= 0) close(fd);
                        fd = -1;
                        // Keeps a thread whose connection is refused or closed from spinning and
                        // taking processor time from the measurement.
                        std::this_thread::sleep_for(std::chrono::milliseconds(1));
                        continue;
                    }
                    ++floodCalls;
                }
                if (fd >= 0) close(fd);
            });
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        double worstLogin = 0;
        int entered = 0;
        for (int i = 0; i < 20; ++i) {
            const auto start = Clock::now();
            Client client(server, "conocido", "Buena-Clave-1");
            worstLogin = std::max(worstLogin, millisSince(start));
            if (client.loginAnswer == "0") ++entered;
        }
        double worstWrite = 0;
        int written = 0;
        for (int i = 0; i < 50; ++i) {
            const auto start = Clock::now();
            const std::string id = std::to_string(200000 + i);
            if (writer.insert("Q_Ins_Prueba", {{"ID", id}, {"NOMBRE", "inundacion"}, {"MONTO", "1"}}) == "Exito")
                ++written;
            worstWrite = std::max(worstWrite, millisSince(start));
        }
        // Cleared only after both measurements, so the flood lasts through them. Each thread sees
        // it once its current call returns.
        flooding = false;
        for (std::thread& thread : flood) thread.join();
        zozbench::print("login-under-flood-ms", worstLogin);
        zozbench::print("write-under-flood-ms", worstWrite);
        // Zero flooding calls would mean that the figures were taken without any load, so that is
        // reported as well.
        if (entered != 20 || written != 50 || floodCalls == 0)
            std::fprintf(stderr, "flood: %d of 20 logins entered, %d of 50 writes stored, %ld flooding calls\n", entered,
                         written, floodCalls.load());
        server.exec("DELETE FROM prueba WHERE id >= 200000");
    }

    // 64 idle keep-alive connections (each made one call and stays open) and
    // 32 that send one header line every 2 s.
    const std::string call = "POST /datasnap/rest/TServerMethods1/%22Hora_Server%22 HTTP/1.1\r\nHost: x\r\n"
                             "Content-Type: application/json\r\nContent-Length: 17\r\n\r\n{\"_parameters\":[]}";
    std::vector<int> idle;
    for (int i = 0; i < 64; ++i) {
        const int fd = connectTo(server.port());
        if (fd < 0) continue;
        if (write(fd, call.data(), call.size()) < 0) continue;
        char answer[1024];
        (void)!read(fd, answer, sizeof answer);
        idle.push_back(fd);
    }
    std::atomic<bool> stop = false;
    std::vector<std::thread> slow;
    for (int i = 0; i < 32; ++i) {
        slow.emplace_back([&] {
            const int fd = connectTo(server.port());
            if (fd < 0) return;
            const std::string start = "POST /datasnap/rest/TServerMethods1/%22Hora_Server%22 HTTP/1.1\r\n";
            (void)!write(fd, start.data(), start.size());
            // Sends header lines without the blank line that would end them, so the request stays
            // incomplete for as long as the thread runs.
            for (int line = 0; !stop; ++line) {
                const std::string header = "X-Lento-" + std::to_string(line) + ": 1\r\n";
                if (write(fd, header.data(), header.size()) < 0) break;
                // Twenty waits of 100 ms make the 2 s pause; splitting it lets the thread notice
                // stop within about 100 ms, which keeps the join short.
                for (int tick = 0; tick < 20 && !stop; ++tick) std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
            close(fd);
        });
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    double worst = 0;
    for (int i = 0; i < 5; ++i) {
        // Each round uses a new Client, so the figure covers connecting, the administrator's login
        // and the query together, and the slowest of five is printed.
        const auto start = Clock::now();
        Client client(server);
        client.query("Q_Prueba_Lista");
        worst = std::max(worst, millisSince(start));
    }
    zozbench::print("stalled-call-ms", worst);
    // Set before the join, since the slow threads otherwise run until a write fails.
    stop = true;
    for (std::thread& thread : slow) thread.join();
    for (const int fd : idle) close(fd);
    return 0;
}
