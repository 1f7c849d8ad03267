// A client session for screen tests: a connection to a TestServer, the
// server proxy installed as the program's one proxy, and a user logged in.
//
//     zoztest::TestServer server;
//     SesionPrueba sesion(server);          // the administrator, full session
//     ... open a screen, drive it ...
#pragma once

#include <memory>
#include <string>

#include "COT_GENERALES.h"
#include "Proxi_DataSnap_Cliente.h"
#include "TestServer.h"
#include "datasnap/Connection.h"

class SesionPrueba {
public:
    // Logs the administrator in with a full session (outcome "0").
    explicit SesionPrueba(const zoztest::TestServer& server);
    // Logs in as `login`, whatever the outcome (see flag()).
    SesionPrueba(const zoztest::TestServer& server, const std::string& login, const std::string& password);
    // Logs the administrator in with a full session, every call going to
    // host:port (a proxy standing before the server) instead of the server.
    SesionPrueba(const zoztest::TestServer& server, const std::string& host, int port);
    ~SesionPrueba();
    SesionPrueba(const SesionPrueba&) = delete;
    SesionPrueba& operator=(const SesionPrueba&) = delete;

    // The login's outcome ("0", "6", ...) and the user's id.
    const std::string& flag() const { return flag_; }
    int usuario() const { return usuario_; }
    // Makes this session the one the request layer talks through.
    void usa();
    TServerMethods1Client& proxy() { return *proxy_; }
    const std::string& sessionId() const { return connection_->sessionId(); }

private:
    SesionPrueba(const std::string& host, int port, const std::string& login, const std::string& password);
    void ingresa(const std::string& login, const std::string& password);

    std::unique_ptr<datasnap::Connection> connection_;
    std::unique_ptr<TServerMethods1Client> proxy_;
    TServerMethods1Client* anterior_ = nullptr;
    std::string flag_;
    int usuario_ = 0;
};
