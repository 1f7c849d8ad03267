// The request layer's costs: building a request, parsing a full answer, and
// one query round trip to zoziz-server on loopback, over the kept-alive
// connection and over a fresh connection per call. The floor they are
// measured against: a bare loopback TCP exchange of a small message between
// two threads, measured in the same run. Then a list at its bound: a
// stand-in server that sends pages as large as an answer may be, until the
// list passes its 64 MB, timed from the first call to the refusal.
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include <nlohmann/json.hpp>

#include "COT_GENERALES.h"
#include "Proxi_DataSnap_Cliente.h"
#include "datasnap/Connection.h"
#include "COT_Utiles.h"
#include "Figures.h"
#include "Listas.h"
#include "RecordingPeer.h"
#include "SesionPrueba.h"
#include "TestServer.h"

namespace {

zoztest::TestServer* server = nullptr;

void BM_RequestBuild(benchmark::State& state)
{
    T_Param_Query_Cliente params;
    Inicializa_Params(params);
    for (int i = 0; i < 10; ++i) params[i] = {"PARAMETRO_" + std::to_string(i), std::to_string(i * 1000)};
    for (auto _ : state) benchmark::DoNotOptimize(QueryRequestJson("Q_TipoCambio", params));
}

std::string fullAnswer()
{
    nlohmann::ordered_json object;
    object["Limit"] = "200";
    object["Limit_Fields"] = "151";
    for (int r = 0; r < 201; ++r) {
        nlohmann::json cells = nlohmann::json::array();
        for (int c = 0; c < 151; ++c) cells.push_back(c % 2 ? "1234.5678" : "texto de celda");
        object[std::to_string(r)] = cells.dump();
    }
    return object.dump();
}

void BM_AnswerParse(benchmark::State& state)
{
    const std::string answer = fullAnswer();
    T_ComboBox_line matrix;
    for (auto _ : state) Json_to_Matrix_Combobox(answer, matrix);
}

void BM_RoundTripKeepAlive(benchmark::State& state)
{
    T_Param_Query_Cliente params;
    Inicializa_Params(params);
    params[0] = {"ID", "1"};
    T_ComboBox_line matrix;
    for (auto _ : state) Call_Query("Q_Prueba_Uno", params, matrix);
}

// The same query through the transport alone: the request text built once,
// the answer left unparsed.
void BM_TransportRoundTrip(benchmark::State& state)
{
    datasnap::ConnectionParams params;
    params.HostName = server->host();
    params.Port = std::to_string(server->port());
    datasnap::Connection connection(params);
    connection.Open();
    T_Param_Query_Cliente query;
    Inicializa_Params(query);
    query[0] = {"ID", "1"};
    const std::vector<std::string> arguments{QueryRequestJson("Q_Prueba_Uno", query)};
    datasnap::ServerMethodCommand login(connection, "TServerMethods1.LoginUsuario");
    login.executeString({server->adminLogin(), server->adminPassword()});
    for (auto _ : state) benchmark::DoNotOptimize(connection.call("TServerMethods1", "querie_in", arguments));
}

void BM_RoundTripNewConnection(benchmark::State& state, const std::string& session)
{
    T_Param_Query_Cliente params;
    Inicializa_Params(params);
    params[0] = {"ID", "1"};
    T_ComboBox_line matrix;
    const httplib::Headers headers = {{"Pragma", "dssession=" + session}};
    for (auto _ : state) {
        httplib::Client client(server->host(), server->port());
        client.set_keep_alive(false);
        const std::string body = nlohmann::json{{"_parameters", {QueryRequestJson("Q_Prueba_Uno", params)}}}.dump();
        auto result = client.Post("/datasnap/rest/TServerMethods1/%22querie_in%22", headers, body, "application/json");
        if (!result || result->status != 200) {
            state.SkipWithError("la llamada falló");
            break;
        }
        Json_to_Matrix_Combobox(nlohmann::json::parse(result->body)["result"][0].get<std::string>(), matrix);
    }
}

// A connected loopback TCP pair (Nagle off on both ends) and an echo thread
// on one end.
class EchoPair {
public:
    EchoPair()
    {
        const int listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(listener, 1);
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        client_ = socket(AF_INET, SOCK_STREAM, 0);
        connect(client_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        server_ = accept(listener, nullptr, nullptr);
        close(listener);
        const int on = 1;
        setsockopt(client_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        setsockopt(server_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        echo_ = std::thread([this] {
            char buffer[message];
            for (;;) {
                if (!readAll(server_, buffer)) return;
                if (write(server_, buffer, message) != message) return;
            }
        });
    }
    ~EchoPair()
    {
        shutdown(client_, SHUT_RDWR);
        echo_.join();
        close(client_);
        close(server_);
    }
    bool exchange()
    {
        char buffer[message] = "{\"_parameters\":[\"ping\"]}";
        return write(client_, buffer, message) == message && readAll(client_, buffer);
    }

    static constexpr int message = 64;

private:
    static bool readAll(int fd, char* buffer)
    {
        for (int got = 0; got < message;) {
            const ssize_t n = read(fd, buffer + got, message - got);
            if (n <= 0) return false;
            got += static_cast<int>(n);
        }
        return true;
    }

    int client_ = -1;
    int server_ = -1;
    std::thread echo_;
};

void BM_TcpPingPong(benchmark::State& state)
{
    EchoPair pair;
    for (auto _ : state)
        if (!pair.exchange()) {
            state.SkipWithError("el intercambio TCP falló");
            break;
        }
}

// A page of 201 rows as large as an answer may be: a key of 7 digits and
// `columnas` - 1 cells of `celda` repeated, whose text the wire escapes
// `escape` times over (a quote: 8 bytes on the wire for 1 in the list).
// The keys are written into a copy of the body for each page.
class PaginaAlTope {
public:
    PaginaAlTope(int columnas, const std::string& celda, std::size_t escape)
    {
        // The cells' texts as long as the answer's bound leaves them.
        const std::size_t celdas = T_ComboBox_line::Rows * std::size_t(columnas - 1);
        std::size_t porCelda = datasnap::maxAnswerBytes / celdas / escape / celda.size();
        for (;;) {
            std::string texto;
            for (std::size_t i = 0; i < porCelda; ++i) texto += celda;
            std::vector<std::vector<std::string>> filas(T_ComboBox_line::Rows,
                                                        std::vector<std::string>(std::size_t(columnas), texto));
            for (auto& fila : filas) fila[0] = "#######";
            cuerpo_ = PeerAnswer::rows(filas).body;
            if (cuerpo_.size() <= datasnap::maxAnswerBytes) break;
            porCelda -= (cuerpo_.size() - datasnap::maxAnswerBytes) / celdas / escape / celda.size() + 1;
        }
        for (std::size_t at = cuerpo_.find("#######"); at != std::string::npos; at = cuerpo_.find("#######", at + 7))
            claves_.push_back(at);
        bytes_ = cuerpo_.size();
    }

    // The page after key `desde` (none: the first).
    PeerAnswer Despues(const std::string& desde) const
    {
        long long siguiente = desde.empty() ? 1 : std::stoll(desde) + 1;
        PeerAnswer pagina;
        std::string& cuerpo = pagina.body;
        cuerpo = cuerpo_;
        for (const std::size_t at : claves_) {
            char clave[24];
            std::snprintf(clave, sizeof clave, "%07lld", siguiente++ % 10'000'000);
            cuerpo.replace(at, 7, clave, 7);
        }
        return pagina;
    }
    std::size_t Bytes() const { return bytes_; }

private:
    std::string cuerpo_;
    std::vector<std::size_t> claves_;
    std::size_t bytes_ = 0;
};

double SegundosDeEsteHilo()
{
    rusage uso{};
    getrusage(RUSAGE_THREAD, &uso);
    return double(uso.ru_utime.tv_sec + uso.ru_stime.tv_sec) + double(uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) / 1e6;
}

long PicoMiB()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss / 1024;
}

// Reads the list from a stand-in server that sends `pagina` after each key
// until the list is refused; prints the time it took, the client's own
// processor time, the pages read, the slowest page and the peak memory.
void ListaAlTope(const std::string& nombre, const PaginaAlTope& pagina)
{
    RecordingPeer peer;
    peer.setScript([&pagina](const RecordedCall& call) {
        if (call.method != "querie_in") return PeerAnswer::result("Exito");
        std::string desde;
        for (const auto& [parametro, valor] : Parametros(call))
            if (parametro == "DESDE_1") desde = valor;
        return pagina.Despues(desde);
    });
    ClientePeer cliente(peer);
    T_Param_Query_Cliente params;
    Inicializa_Params(params);
    int paginas = 1;
    double paginaMasLenta = 0;
    auto inicioPagina = std::chrono::steady_clock::now();
    const auto inicio = inicioPagina;
    const double cpu = SegundosDeEsteHilo();
    std::string motivo = "leída entera";
    try {
        LeeLista("Q_Lista_Prueba", params, {TClave::Numero(0)}, [&] {
            const auto ahora = std::chrono::steady_clock::now();
            paginaMasLenta = std::max(paginaMasLenta, std::chrono::duration<double>(ahora - inicioPagina).count());
            inicioPagina = ahora;
            ++paginas;
        });
    } catch (const std::exception& e) {
        motivo = e.what();
    }
    const auto fin = std::chrono::steady_clock::now();
    paginaMasLenta = std::max(paginaMasLenta, std::chrono::duration<double>(fin - inicioPagina).count());
    std::printf("# %s: %s\n", nombre.c_str(), motivo.c_str());
    zozbench::print(nombre + "-page-MB", double(pagina.Bytes()) / 1e6);
    zozbench::print(nombre + "-pages", paginas);
    zozbench::print(nombre + "-s", std::chrono::duration<double>(fin - inicio).count());
    zozbench::print(nombre + "-client-cpu-s", SegundosDeEsteHilo() - cpu);
    zozbench::print(nombre + "-slowest-page-s", paginaMasLenta);
    zozbench::print(nombre + "-peak-MiB", double(PicoMiB()));
}

}  // namespace

int main(int argc, char** argv)
{
    zoztest::TestServer testServer;
    server = &testServer;
    testServer.exec("INSERT INTO prueba (id, nombre, monto) VALUES (1, 'uno', 1.5)");

    SesionPrueba sesion(testServer);

    benchmark::RegisterBenchmark("tcp-pingpong", BM_TcpPingPong);
    benchmark::RegisterBenchmark("request-build", BM_RequestBuild);
    benchmark::RegisterBenchmark("answer-parse", BM_AnswerParse);
    benchmark::RegisterBenchmark("roundtrip-keepalive", BM_RoundTripKeepAlive);
    benchmark::RegisterBenchmark("transport-roundtrip", BM_TransportRoundTrip);
    benchmark::RegisterBenchmark("roundtrip-newconn", BM_RoundTripNewConnection, sesion.sessionId());
    const auto us = zozbench::runAll(argc, argv);

    zozbench::print("request-build-us", us.at("request-build"));
    zozbench::print("answer-parse-201x151-us", us.at("answer-parse"));
    zozbench::print("query-roundtrip-keepalive-us", us.at("roundtrip-keepalive"));
    zozbench::print("query-roundtrip-newconn-us", us.at("roundtrip-newconn"));
    zozbench::print("transport-roundtrip-us", us.at("transport-roundtrip"));
    zozbench::print("tcp-pingpong-us", us.at("tcp-pingpong"));
    zozbench::print("roundtrip-vs-tcp", us.at("roundtrip-keepalive") / us.at("tcp-pingpong"));

    // Lists at their bound: long plain cells, cells whose every byte the
    // wire escapes, and rows of every column.
    ListaAlTope("list-at-bound-plain", PaginaAlTope(2, "x", 1));
    ListaAlTope("list-at-bound-escaped", PaginaAlTope(2, "\"", 8));
    ListaAlTope("list-at-bound-wide", PaginaAlTope(T_ComboBox_line::Columns, "x", 1));
    return 0;
}
