// What a real zoziz-server was asked, read from its log: the screen tests
// that must show that nothing (or exactly this) reached the server.
#pragma once

#include <string>
#include <vector>

namespace zoztest {
class TestServer;
}

namespace param_prueba {

// Every statement call the server has logged so far, in order: its
// statement's name, or the method for a call without one
// ("Rollback_Transaction"). The server's clock ("Q_FechaSystem") is left out.
std::vector<std::string> LlamadasServidor(const zoztest::TestServer& server);

// The calls logged after the first `desde` of them.
std::vector<std::string> LlamadasDesde(const zoztest::TestServer& server, std::size_t desde);

}  // namespace param_prueba
