// What the access-profile tests share: the stored rows of a profile, a
// login through the real login form that records what the main menu
// enabled, and a recording stand-in server that answers from a table.
#pragma once

#include <gtest/gtest.h>

#include <QAction>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include "COT_Login.h"
#include "COT_Utiles.h"
#include "Form_IP_Server.h"
#include "Mod_Principal.h"
#include "RecordingPeer.h"
#include "TestServer.h"
#include "ui/testing/ScriptedHost.h"

namespace perfil_pruebas {

using Filas = std::vector<std::vector<std::string>>;

// The 49 rights of one stored version, AC_1 first, as one text ("SNN...").
inline std::string Derechos(const zoztest::TestServer& server, int id, int version)
{
    std::string columnas;
    for (int n = 1; n <= 49; ++n) columnas += (n > 1 ? " || " : "") + std::string("AC_") + std::to_string(n);
    const Filas filas = server.query("SELECT " + columnas + " FROM accesos WHERE ID_ACCESO = " + std::to_string(id) +
                                     " AND VERS = " + std::to_string(version));
    return filas.empty() ? std::string() : filas[0][0];
}

// 49 rights, "S" for the given numbers.
inline std::string SoloDerechos(std::initializer_list<int> otorgados)
{
    return zoztest::rightsWith(otorgados);
}

// What the main menu showed to a user who logged in through the login form.
struct MenuVisto {
    bool abierto = false;
    ACCE accesos;
    std::map<std::string, bool> habilitados;
};

// Logs `login` in through the real login form (its own program folder and
// R0102.ini) and answers what the main menu showed; the menu is left with "Salir".
inline MenuVisto IngresaPorElLogin(ui::ScriptedHost& host, const zoztest::TestServer& server, const std::string& login,
                                   const std::string& clave)
{
    const std::filesystem::path carpeta =
        std::filesystem::temp_directory_path() /
        ("zoziz-perfiles-" + std::to_string(::getpid()) + "-" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(carpeta);
    std::ofstream(carpeta / "R0102.ini", std::ios::binary) << "127.0.0.1\r\n" << server.port() << "\r\n";
    FijaCarpetaPrograma(carpeta);

    MenuVisto menu;
    host.expectModal<TF_Mod_Principal>([&menu](TF_Mod_Principal& f) {
        menu.abierto = true;
        menu.accesos = Accesos;
        for (QAction* action : f.findChildren<QAction*>())
            if (!action->objectName().isEmpty())
                menu.habilitados[action->objectName().toStdString()] = action->isEnabled();
        f.Salir1Click();
    });
    TServerMethods1Client* const anterior = V_ServerMethods1Client;
    {
        TF_COT_login formulario;
        formulario.Edit1->Text = login;
        formulario.Edit2->Text = clave;
        formulario.Button1Click();
    }
    V_ServerMethods1Client = anterior;
    host.verifyAllShown();
    FijaCarpetaPrograma({});
    std::filesystem::remove_all(carpeta);
    return menu;
}

// A stand-in server that answers each statement from a table (queries not
// in it "vacio", writes "Exito", the clock a fixed stamp) and records the
// calls; the program's proxy talks to it while the object lives.
class ServidorGrabador {
public:
    ServidorGrabador()
    {
        respuestas["Q_FechaSystem"] = RespuestaConsulta({{"15/03/2026 10:20:30"}});
        peer_.setScript([this](const RecordedCall& call) {
            if (call.method != "querie_in" && call.method != "Insert_in" && call.method != "Update_in")
                return PeerAnswer::result("Exito");
            const auto respuesta = respuestas.find(Sentencia(call));
            if (respuesta != respuestas.end()) return PeerAnswer::result(respuesta->second);
            return PeerAnswer::result(call.method == "querie_in" ? "vacio" : "Exito");
        });
    }

    // Statement name -> the text answered (a query's JSON, or a write's status).
    std::map<std::string, std::string> respuestas;

    // The statements and methods called, in order (the session's GetID left out).
    std::vector<std::string> secuencia() const
    {
        std::vector<std::string> nombres;
        for (const std::string& nombre : peer_.sequence())
            if (nombre != "GetID") nombres.push_back(nombre);
        return nombres;
    }
    // The (name, value) pairs that are no filler of the last call of `statement`.
    std::vector<std::pair<std::string, std::string>> parametros(const std::string& statement) const
    {
        std::vector<std::pair<std::string, std::string>> pares;
        for (const RecordedCall& call : peer_.calls())
            if (Sentencia(call) == statement) pares = Parametros(call);
        return pares;
    }

private:
    RecordingPeer peer_;
    ClientePeer cliente_{peer_};
};

}  // namespace perfil_pruebas
