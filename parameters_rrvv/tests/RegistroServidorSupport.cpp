#include "RegistroServidorSupport.h"

#include <sstream>

#include "TestServer.h"

namespace param_prueba {

std::vector<std::string> LlamadasServidor(const zoztest::TestServer& server)
{
    // A call's line: date, time, method, statement (empty for a method
    // without one), session, outcome, duration.
    std::vector<std::string> llamadas;
    std::istringstream log(server.log());
    for (std::string linea; std::getline(log, linea);) {
        std::istringstream campos(linea);
        std::string fecha, hora, metodo;
        campos >> fecha >> hora >> metodo;
        if (metodo == "querie_in" || metodo == "Insert_in" || metodo == "Update_in") {
            std::string sentencia;
            campos >> sentencia;
            if (sentencia != "Q_FechaSystem") llamadas.push_back(sentencia);
        } else if (metodo == "Rollback_Transaction") {
            llamadas.push_back(metodo);
        }
    }
    return llamadas;
}

std::vector<std::string> LlamadasDesde(const zoztest::TestServer& server, std::size_t desde)
{
    const std::vector<std::string> todas = LlamadasServidor(server);
    if (desde >= todas.size()) return {};
    return {todas.begin() + static_cast<std::ptrdiff_t>(desde), todas.end()};
}

}  // namespace param_prueba
