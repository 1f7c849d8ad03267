// A session that must change its password, logged in through the login form
// against a server with the demo data: every menu item the user can click
// says that the password must be changed first, before any screen opens,
// except "Cambio Password", which opens, and "Salir"; the numbered items
// stay disabled.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "COT_CAMBIOPASS.h"
#include "COT_GENERALES.h"
#include "CarpetaDePrueba.h"
#include "COT_Login.h"
#include "Form_IP_Server.h"
#include "Mod_Principal.h"
#include "TestServer.h"
#include "ui/testing/ScriptedHost.h"

namespace {

const std::string kCambieSuPassword =
    "Debe cambiar su password antes de realizar esta operación: cámbiela en \"Cambio Password\" y vuelva a "
    "ingresar al sistema.";

class SesionCambioPassword : public ::testing::Test {
protected:
    void SetUp() override { carpeta.ApuntaA(server.port()); }
    void TearDown() override { Acceso_solo_Cambio_Pass = false; }

    zoztest::TestServer server{[] {
        zoztest::ServerOptions demo;
        demo.demo = true;
        return demo;
    }()};
    CarpetaDePrueba carpeta{"zoziz-cambio-"};
};

// Picks the item as the user does: a click on its menu in the menu bar, then
// a click on the item. A menu left open (its item disabled) is closed with
// Escape.
void Elige(QMenuBar& barra, QAction& item)
{
    auto* menu = qobject_cast<QMenu*>(item.parent());
    if (!menu) {
        QTest::mouseClick(&barra, Qt::LeftButton, {}, barra.actionGeometry(&item).center());
        return;
    }
    QTest::mouseClick(&barra, Qt::LeftButton, {}, barra.actionGeometry(menu->menuAction()).center());
    ASSERT_TRUE(menu->isVisible()) << menu->objectName().toStdString();
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(&item).center());
    if (menu->isVisible()) QTest::keyClick(menu, Qt::Key_Escape);
}

TEST_F(SesionCambioPassword, CadaItemDiceQueDebeCambiarLaPasswordAntesDeAbrirAlgo)
{
    const int consulta = std::stoi(server.query("SELECT ID_ACCESO FROM accesos WHERE NOMBRE = 'CONSULTA'")[0][0]);
    server.addUser({.login = "rdiaz", .password = "Lima-2026", .reset = true, .setProfile = consulta});
    server.addUser({.login = "jvera", .password = "Cusco-2026", .reset = true, .setProfile = 1});
    struct Caso {
        std::string quien, login, clave;
    };
    const std::vector<Caso> casos = {
        {"the administrator at its first login", server.adminLogin(), server.adminPassword()},
        {"a user of the CONSULTA profile whose password was reset", "rdiaz", "Lima-2026"},
        {"a user of the Administrador profile whose password was reset", "jvera", "Cusco-2026"},
    };
    // What the user sees after picking each item ("" for nothing at all).
    const std::map<std::string, std::string> esperado = {
        {"CapSocial1", kCambieSuPassword},
        {"ablasdeMortalidad1", kCambieSuPassword},
        {"MnParamRes1", kCambieSuPassword},
        {"CambioPassword1", "TF_COT_CAMBIOPASS"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.quien);
        ui::ScriptedHost host;
        std::map<std::string, std::string> visto;
        host.expectMessage("Debe modificar su password ya que esta fue reseteada.");
        host.expectModal<TF_Mod_Principal>([&](TF_Mod_Principal& principal) {
            for (QAction* item : principal.findChildren<QAction*>()) {
                const std::string nombre = item->objectName().toStdString();
                if (item->menu() || nombre.empty() || nombre == "Salir1") continue;
                SCOPED_TRACE(nombre);
                const auto cuanto = host.shown().size();
                const auto dice = esperado.find(nombre);
                // A numbered item is disabled: nothing to see.
                if (nombre == "CambioPassword1")
                    host.expectModal<TF_COT_CAMBIOPASS>([](TF_COT_CAMBIOPASS& f) { f.Close(); });
                else if (dice != esperado.end())
                    host.expectMessage(kCambieSuPassword, ui::MsgDlgType::Warning);
                Elige(*principal.MainMenu1, *item);
                host.verifyAllShown();
                visto[nombre] = host.shown().size() > cuanto ? host.shown()[cuanto].text : "";
                if (dice == esperado.end()) {
                    EXPECT_FALSE(item->isEnabled());
                }
            }
            Elige(*principal.MainMenu1, *principal.Salir1);
        });
        TF_COT_login login;
        login.Edit1->Text = c.login;
        login.Edit2->Text = c.clave;
        login.Button1Click();
        host.verifyAllShown();
        ASSERT_EQ(visto.size(), 30u) << "every item under the six menus";
        for (const auto& [nombre, texto] : visto) {
            const auto dice = esperado.find(nombre);
            EXPECT_EQ(texto, dice == esperado.end() ? "" : dice->second) << nombre;
        }
    }
}

}  // namespace
