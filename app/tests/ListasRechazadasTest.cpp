// A list the reading refuses (a server whose pages do not advance, or whose
// list never ends) is named with the reason on each screen that shows its
// own message for a failed read, after that message; a read that fails
// otherwise shows the screen's message alone.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "COT_Usuarios_BuscaCrear.h"
#include "RecordingPeer.h"
#include "RecorridoMenu.h"
#include "SETUP_ADMI_RRVV.h"
#include "SETUP_HistoricoGrupos_RRVV.h"
#include "SETUP_PlanInicial.h"
#include "SETUP_TabMortalidad_RRVV.h"
#include "ui/Forms.h"

namespace {

struct Pantalla {
    const char* nombre;
    std::function<std::unique_ptr<ui::TForm>()> crea;
    const char* lista;    // the statement of the list it reads on showing
    const char* mensaje;  // its own message for a failed read
};

const std::vector<Pantalla>& Pantallas()
{
    static const std::vector<Pantalla> pantallas = {
        {"mortality browse", [] { return std::make_unique<TF_SETUP_TabMortalidad_RRVV>(nullptr); }, "Q_NombreTablas",
         "Problemas para recuperar la informacion. Intente nuevamente"},
        {"group history", [] { return std::make_unique<TF_SETUP_HistoricoGrupos_RRVV>(nullptr); }, "Q_detalle",
         "problemas para recuperar la informacion. Intente nuevamente."},
        {"administration months", [] { return std::make_unique<TF_SETUP_ADMI_RRVV>(); }, "Q_Meses_Admin",
         "Problemas para recuperar la informacion."},
        {"plan list", [] { return std::make_unique<TF_SETUP_PlanInicial>(); }, "Q_Planes",
         "Problemas para recuperar la informacion. Intente nuevamente."},
        {"user editor", [] { return std::make_unique<TF_COT_Usuarios_BuscaCrear>(); }, "Q_LocalidadCrearUsuario",
         "Existen Problemas para acceder a la informacion. Intente nuevamente."},
    };
    return pantallas;
}

// 201 rows whose first columns hold `primero`, `primero` + 1, ...: a full page.
std::vector<std::vector<std::string>> Pagina(long long primero)
{
    std::vector<std::vector<std::string>> filas;
    for (long long i = 0; i < 201; ++i) {
        const std::string n = std::to_string(primero + i);
        filas.push_back({n, n, n, n, n, n, n});
    }
    return filas;
}

TEST(ListasRechazadas, CadaPantallaNombraLaListaYElMotivo)
{
    struct Servidor {
        const char* caso;
        std::function<PeerAnswer(int pagina)> responde;  // the list's answer to its page 0, 1, ...
        const char* motivo;                              // empty: the screen's message alone
    };
    const std::vector<Servidor> servidores = {
        {"pages that do not advance", [](int) { return PeerAnswer::rows(Pagina(1)); },
         ": la página siguiente no avanza más allá de la anterior."},
        {"a failed read", [](int) { return PeerAnswer::error("se perdió la conexión"); }, ""},
    };
    for (const Servidor& servidor : servidores)
        for (const Pantalla& pantalla : Pantallas()) {
            SCOPED_TRACE(std::string(pantalla.nombre) + ", " + servidor.caso);
            RecordingPeer peer;
            ClientePeer cliente{peer};
            int paginas = 0;
            peer.setScript([&](const RecordedCall& call) {
                if (Sentencia(call) == pantalla.lista) return servidor.responde(paginas++);
                return PeerAnswer::rows({});
            });
            RecorridoMenu host;
            ui::Host* anterior = ui::setHost(&host);
            {
                const std::unique_ptr<ui::TForm> forma = pantalla.crea();
                forma->beginModal();
                forma->endModal();
            }
            ui::setHost(anterior);
            const std::string esperado =
                *servidor.motivo ? std::string(pantalla.mensaje) + "\rRespuesta no válida del servidor a " +
                                       pantalla.lista + servidor.motivo
                                 : std::string(pantalla.mensaje);
            EXPECT_EQ(host.mensajes, std::vector<std::string>{esperado});
        }
}

}  // namespace
