// What the access-profile tests share: the stored rows of a profile, a
// login through the real login form that records what the main menu
// enabled, and answers for the recording stand-in server.
#pragma once

#include <gtest/gtest.h>

#include <QAction>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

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

// A query answer of the given rows, as the server sends it.
inline std::string Respuesta(const Filas& filas)
{
    if (filas.empty()) return "vacio";
    nlohmann::ordered_json answer;
    answer["Limit"] = std::to_string(filas.size() - 1);
    answer["Limit_Fields"] = std::to_string(filas[0].size());
    for (std::size_t i = 0; i < filas.size(); ++i) answer[std::to_string(i)] = nlohmann::json(filas[i]).dump();
    return answer.dump();
}

// A stand-in server that answers each statement from a table (queries not
// in it "vacio", writes "Exito", the clock a fixed stamp) and records the
// calls; the program's proxy talks to it while the object lives.
class ServidorGrabador {
public:
    ServidorGrabador()
    {
        datasnap::ConnectionParams params;
        params.HostName = "127.0.0.1";
        params.Port = std::to_string(peer_.port());
        connection_ = std::make_unique<datasnap::Connection>(params);
        connection_->Open();
        proxy_ = std::make_unique<TServerMethods1Client>(connection_.get());
        anterior_ = V_ServerMethods1Client;
        V_ServerMethods1Client = proxy_.get();
        respuestas["Q_FechaSystem"] = Respuesta({{"15/03/2026 10:20:30"}});
        peer_.setScript([this](const RecordedCall& call) {
            if (call.method != "querie_in" && call.method != "Insert_in" && call.method != "Update_in")
                return PeerAnswer::result("Exito");
            const auto request = nlohmann::json::parse(call.arguments.at(0));
            const std::string nombre = request.value("Nombre_qry", request.value("Nombre_Insert", request.value("Nombre_Update", "")));
            const auto respuesta = respuestas.find(nombre);
            if (respuesta != respuestas.end()) return PeerAnswer::result(respuesta->second);
            return PeerAnswer::result(call.method == "querie_in" ? "vacio" : "Exito");
        });
    }
    ~ServidorGrabador() { V_ServerMethods1Client = anterior_; }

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
        for (const RecordedCall& call : peer_.calls()) {
            if (call.arguments.size() != 1 || call.arguments[0].find(statement) == std::string::npos) continue;
            const auto request = nlohmann::json::parse(call.arguments[0]);
            if (request.value("Nombre_qry", request.value("Nombre_Insert", request.value("Nombre_Update", ""))) !=
                statement)
                continue;
            pares.clear();
            for (std::size_t i = 0; i < request["Parametros"].size(); ++i)
                if (request["Parametros"][i] != "nnn")
                    pares.emplace_back(request["Parametros"][i], request["Valor_Parametros"][i]);
        }
        return pares;
    }

private:
    RecordingPeer peer_;
    std::unique_ptr<datasnap::Connection> connection_;
    std::unique_ptr<TServerMethods1Client> proxy_;
    TServerMethods1Client* anterior_ = nullptr;
};

}  // namespace perfil_pruebas
