// What the profile screens' tests share: the statements a recording peer
// saw, a peer script that answers the server clock and named queries, and
// arranging brackets on a real server.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "CamposPrueba.h"
#include "RecordingPeer.h"
#include "TestServer.h"
#include "ui/testing/ScriptedHost.h"

namespace ui {
class TStringGrid;
}

namespace perfiles_prueba {

struct Peticion {
    std::string nombre;
    std::vector<std::pair<std::string, std::string>> pares;  // in the order sent
    std::string valor(const std::string& parametro) const;
};

// The statements and roll-backs the peer saw, in order.
std::vector<Peticion> Peticiones(const RecordingPeer& peer);
std::vector<std::string> Nombres(const std::vector<Peticion>& peticiones);

// A peer script: "Q_FechaSystem" answers 17/12/2026 10:00:00, the named
// queries their rows ("vacio" for any other query), and the writes "Exito"
// unless `rechaza` answers a refusal text for them.
struct Guion {
    std::map<std::string, std::vector<std::vector<std::string>>> consultas;
    std::function<std::string(const std::string& nombre, int vez)> rechaza;
    std::map<std::string, int> veces;
    PeerAnswer responde(const RecordedCall& call);
};

// Copies a workbook and sets cells of its first sheet in the copy (a JSON
// null clears the cell), with openpyxl.
void EditaLibro(const std::filesystem::path& origen, const std::filesystem::path& destino,
                const nlohmann::json& celdas);

// "Inicializa" of a profile screen, both questions answered Yes, ending in `exito`.
template <class F>
void Inicializa(ui::ScriptedHost& host, F& f, const std::string& exito)
{
    host.expectMessage("Inicializara los perfiles ¿Desea continuar?", ui::MsgDlgType::Confirmation).answer(ui::mrYes);
    host.expectMessage("Esta seguro de ejecutar inicializacion de perfiles?", ui::MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    host.expectMessage(exito);
    f.BB_InicializaClick();
}

// "Guardar Perfil" of the private screen, the question answered Yes, ending in `mensaje`.
template <class F>
void GuardaPerfil(ui::ScriptedHost& host, F& f, const std::string& mensaje, ui::MsgDlgType tipo)
{
    host.expectMessage("Modificará la estructura de los perfiles \r\n¿Seguro desea continuar?",
                       ui::MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    host.expectMessage(mensaje, tipo);
    f.BB_GuardarPerfilClick();
    host.verifyAllShown();
}

// "Descargar Perfiles" of a profile screen into `libro`, ending in `mensaje`.
template <class F>
void Descarga(ui::ScriptedHost& host, F& f, const std::filesystem::path& libro, const std::string& mensaje)
{
    host.expectMessage("Descargará los perfiles vigentes a Excel. ¿Desea continuar?", ui::MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    host.expectSave().choose(libro);
    host.expectMessage(mensaje);
    f.BB_ExcelClick();
    host.verifyAllShown();
}

// Sets the current brackets of a line ("RRVV" or "PRIV") to these limits and
// gives every bracket neutral factors.
void DejaTramos(const zoztest::TestServer& server, const std::string& linea, const std::vector<int>& limites);

}  // namespace perfiles_prueba
