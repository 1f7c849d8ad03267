// A loopback TCP proxy for end-to-end tests that cuts saves in the middle.
// It stands between a client and a zoziz-server: every connection a client
// opens to it gets its own connection to the server, and bytes go both ways
// untouched, kept-alive connections with several calls included.
//
// Each client request is read whole (head, then Content-Length bytes of
// body; the client sends no chunked bodies) before it goes on. While armed,
// a data step of a save (an "Insert_in" or "Update_in" call whose statement
// is not "Q_Update_inicia" or "Q_Update_Acepta") is not passed on: both
// sockets are closed, so the client sees its connection end without an
// answer. Logins, queries, the begin, the commit and "Rollback_Transaction"
// pass, so the server's session and its open transaction stay as they were.
//
//     zoztest::TestServer server;
//     zoztest::CorteEscrituras corte(server);
//     SesionPrueba sesion(server, corte.host(), corte.port());
//     corte.arma(true);
//     ... a save ends in an error, and corte.cortes() == 2 ...
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zoztest {

class TestServer;

class CorteEscrituras {
public:
    // Listens on 127.0.0.1 on a free port, passing connections on to
    // serverHost:serverPort (a numeric address); throws std::runtime_error
    // when it cannot listen. It starts disarmed.
    CorteEscrituras(std::string serverHost, int serverPort);
    // In front of `server` (its port now: a restarted server is not followed).
    explicit CorteEscrituras(const TestServer& server);
    // Closes every connection and ends every thread.
    ~CorteEscrituras();
    CorteEscrituras(const CorteEscrituras&) = delete;
    CorteEscrituras& operator=(const CorteEscrituras&) = delete;

    std::string host() const { return "127.0.0.1"; }
    int port() const { return port_; }

    // Armed, it cuts the data steps of saves; disarmed, it passes everything.
    void arma(bool armado) { armado_ = armado; }
    bool armado() const { return armado_; }
    // How many calls it has cut, each with its connection. The client's
    // request layer sends a call that a kept-alive connection ended
    // unanswered once more on a fresh one: a step of a save is cut twice.
    int cortes() const { return cortes_; }

    // Whether a whole request, its head (request line and headers, without
    // the blank line) and its body, is a data step of a save.
    static bool esPasoDeDatos(const std::string& cabecera, const std::string& cuerpo);

private:
    void acepta();
    void atiende(int cliente);
    int conectaServidor() const;
    bool registra(int fd);
    void cierra(int fd);

    const std::string serverHost_;
    const int serverPort_;
    int listener_ = -1;
    int port_ = 0;
    int despertar_[2] = {-1, -1};  // written once at the stop: wakes every poll
    std::atomic<bool> armado_{false};
    std::atomic<int> cortes_{0};

    std::mutex mutex_;
    bool parando_ = false;
    std::vector<int> abiertos_;  // the sockets in use, shut down at the stop
    std::vector<std::thread> conexiones_;
    std::thread aceptador_;
};

}  // namespace zoztest
