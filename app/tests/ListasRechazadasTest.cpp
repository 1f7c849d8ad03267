// A list the reading refuses (a server whose pages do not advance, a key
// repeated inside a page, a list that never ends) is named with the reason on each screen that shows its
// own message for a failed read, after that message; a read that fails
// otherwise shows the screen's message alone.
#include <gtest/gtest.h>

#include <cstdio>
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
    int paso;             // how its list's key goes from row to row: rising 1, falling -1
};

const std::vector<Pantalla>& Pantallas()
{
    static const std::vector<Pantalla> pantallas = {
        {"mortality browse", [] { return std::make_unique<TF_SETUP_TabMortalidad_RRVV>(nullptr); }, "Q_NombreTablas",
         "Problemas para recuperar la informacion. Intente nuevamente", -1},
        {"group history", [] { return std::make_unique<TF_SETUP_HistoricoGrupos_RRVV>(nullptr); }, "Q_detalle",
         "problemas para recuperar la informacion. Intente nuevamente.", -1},
        {"administration months", [] { return std::make_unique<TF_SETUP_ADMI_RRVV>(); }, "Q_Meses_Admin",
         "Problemas para recuperar la informacion.", -1},
        {"plan list", [] { return std::make_unique<TF_SETUP_PlanInicial>(); }, "Q_Planes",
         "Problemas para recuperar la informacion. Intente nuevamente.", 1},
        {"user editor", [] { return std::make_unique<TF_COT_Usuarios_BuscaCrear>(); }, "Q_LocalidadCrearUsuario",
         "Existen Problemas para acceder a la informacion. Intente nuevamente.", 1},
    };
    return pantallas;
}

// A full page of 201 rows whose first columns hold the same number, of six
// digits so that it sorts alike as a number and as a text: `primero`,
// `primero` + `paso`, ...
std::vector<std::vector<std::string>> Pagina(long long primero, int paso)
{
    std::vector<std::vector<std::string>> filas;
    for (long long i = 0; i < 201; ++i) {
        char n[16];
        std::snprintf(n, sizeof n, "%06lld", primero + i * paso);
        filas.push_back({n, n, n, n, n, n, n});
    }
    return filas;
}

// The first page of the screen's list, in its order.
std::vector<std::vector<std::string>> PrimeraPagina(const Pantalla& pantalla)
{
    return Pagina(pantalla.paso > 0 ? 1 : 500000, pantalla.paso);
}

TEST(ListasRechazadas, CadaPantallaNombraLaListaYElMotivo)
{
    struct Servidor {
        const char* caso;
        // the list's answer to its page 0, 1, ...
        std::function<PeerAnswer(const Pantalla& pantalla, int pagina)> responde;
        const char* motivo;  // empty: the screen's message alone
    };
    const std::vector<Servidor> servidores = {
        {"pages that do not advance",
         [](const Pantalla& pantalla, int) { return PeerAnswer::rows(PrimeraPagina(pantalla)); },
         ": la página siguiente no avanza más allá de la anterior."},
        {"a key repeated inside a page",
         [](const Pantalla& pantalla, int) {
             auto filas = PrimeraPagina(pantalla);
             filas[100] = filas[99];
             return PeerAnswer::rows(filas);
         },
         ": una fila de la página no avanza más allá de la anterior."},
        {"a failed read", [](const Pantalla&, int) { return PeerAnswer::error("se perdió la conexión"); }, ""},
    };
    for (const Servidor& servidor : servidores)
        for (const Pantalla& pantalla : Pantallas()) {
            SCOPED_TRACE(std::string(pantalla.nombre) + ", " + servidor.caso);
            RecordingPeer peer;
            ClientePeer cliente{peer};
            int paginas = 0;
            peer.setScript([&](const RecordedCall& call) {
                if (Sentencia(call) == pantalla.lista) return servidor.responde(pantalla, paginas++);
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
