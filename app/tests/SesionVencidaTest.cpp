// An expired session with typed values on screen, logged in through the
// login form against a real server that is restarted under the client (it
// then knows no session). "Grabar" says that the session expired and asks
// for the password of the user who logged in over the screen; once given,
// the screen is still there with its values and its mode, and "Grabar"
// again stores them. A user who gives up is asked by each screen with typed
// values, as on any close: No keeps it (the next call asks for the password
// again), Yes goes back to the login form; the program goes on.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "COT_GENERALES.h"
#include "CarpetaDePrueba.h"
#include "COT_Login.h"
#include "COT_Reingreso.h"
#include "EstadoForma.h"
#include "Form_IP_Server.h"
#include "Mod_Principal.h"
#include "SETUP_ADMI_RRVV.h"
#include "SETUP_IPC.h"
#include "SETUP_InsertaIPC.h"
#include "TestServer.h"
#include "ui/testing/ScriptedHost.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;
using ui::MsgDlgType;

const std::string kExpiro = "Su sesión expiró. Debe ingresar nuevamente al sistema.";
const std::string kDescarta = "¿Desea descartar los valores ingresados?";

void Pulsa(QPushButton* boton)
{
    ASSERT_TRUE(boton->isVisible() && boton->isEnabled()) << boton->objectName().toStdString();
    QTest::mouseClick(boton, Qt::LeftButton);
}

void Teclea(ui::TEdit* campo, const std::string& texto)
{
    ASSERT_FALSE(campo->ReadOnly.get()) << campo->objectName().toStdString();
    QApplication::setActiveWindow(campo->window());
    campo->setFocus();
    QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(campo, QString::fromStdString(texto));
    campo->clearFocus();
    ASSERT_EQ(campo->Text.get(), texto);
}

// The action that met the expiry is over once the events it left run, as
// they do before the user's next click.
void TerminaLaAccion()
{
    QCoreApplication::processEvents();
}

// The login form, whose close ends the program: here it counts its closes
// and on each the program is told to end.
class LoginVigilado : public TF_COT_login {
public:
    int cierres = 0;
    void FormClose() override { ++cierres; }
};

// Counts what tells the program to end: a quit, and the last window closed.
class FinVigilado : public QObject {
public:
    FinVigilado()
    {
        qApp->installEventFilter(this);
        connect(qApp, &QGuiApplication::lastWindowClosed, this, [this] { ++finales; });
    }
    ~FinVigilado() override { qApp->removeEventFilter(this); }
    int finales = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == qApp && event->type() == QEvent::Quit) ++finales;
        return false;
    }
};

class SesionVencida : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.setAdminPasswordFresh();
        carpeta.ApuntaA(server.port());
    }

    // Logs the administrator in through the login form; `enElMenu` drives the main menu.
    void Ingresa(TF_COT_login& login, std::function<void(TF_Mod_Principal&)> enElMenu)
    {
        host.expectModal<TF_Mod_Principal>(std::move(enElMenu));
        login.show();
        login.Edit1->Text = server.adminLogin();
        login.Edit2->Text = server.adminPassword();
        login.Button1Click();
        host.verifyAllShown();
    }

    // The password asked again: a wrong one says so and the dialog stays
    // for another try; the right one enters.
    void DaLaPassword()
    {
        host.expectModal<TF_COT_Reingreso>([this](TF_COT_Reingreso& r) {
            EXPECT_EQ(r.Edit1->Text.get(), server.adminLogin());
            EXPECT_TRUE(r.Edit1->ReadOnly.get()) << "another user logs in only through the login form";
            Teclea(r.Edit2, "no-es-esta");
            Pulsa(r.Button1);
            EXPECT_TRUE(r.isVisible());
            EXPECT_EQ(r.Edit2->Text.get(), "");
            Teclea(r.Edit2, server.adminPassword());
            Pulsa(r.Button1);
            EXPECT_EQ(r.ModalResult.get(), ui::mrOk);
        });
        host.expectMessage("Login o Clave erróneo.");
    }

    void SeRinde()
    {
        host.expectModal<TF_COT_Reingreso>([](TF_COT_Reingreso& r) { Pulsa(r.Button2); });
    }

    // The administration parameters in "Insertar", with typed values (as
    // the screen shows what it reads).
    void InsertaAdministracion(TF_SETUP_ADMI_RRVV& f)
    {
        Pulsa(f.BB_Insertar1);
        Teclea(f.CE_GS, "7,777.00");
        Teclea(f.CE_SAlud, "4.50");
        f.RX_RetieneESSALUD->ItemIndex = 1;
        ASSERT_TRUE(f.HasTypedValues());
        mes = SETUP_ADMI_RRVV::MesGraba;
        anno = SETUP_ADMI_RRVV::AnnoGraba;
    }

    Rows Administracion() const
    {
        return server.query("SELECT GASTO_SEPELIO, PORCENT_SALUD, RETIENE_SALUD FROM param_admin_rrvv "
                            "WHERE ID_VIGENTE = 'S' AND MES_PARAM = " + std::to_string(mes) +
                            " AND ANNO_PARAM = " + std::to_string(anno));
    }

    zoztest::TestServer server;
    ui::ScriptedHost host;
    CarpetaDePrueba carpeta{"zoziz-vencida-"};
    int mes = 0, anno = 0;  // the month "Insertar" prepared
};

TEST_F(SesionVencida, AdministracionEnInsertarPideLaPasswordSigueComoEstabaYGrabaAlGrabarDeNuevo)
{
    TF_COT_login login;
    Ingresa(login, [&](TF_Mod_Principal& principal) {
        host.expectModal<TF_SETUP_ADMI_RRVV>([&](TF_SETUP_ADMI_RRVV& f) {
            InsertaAdministracion(f);
            const std::vector<std::string> antes = EstadoForma(f);
            const std::string sesion = login.SQLConnection1.sessionId();

            server.restartOnSamePort();
            host.expectMessage(kExpiro, MsgDlgType::Warning);
            DaLaPassword();
            host.expectMessage("Problemas para realizar la grabacion. Intente nuevamente");
            Pulsa(f.BB_Grabar);
            host.verifyAllShown();
            EXPECT_TRUE(f.isVisible());
            EXPECT_TRUE(principal.isVisible());
            EXPECT_EQ(PrimeraDiferencia(antes, EstadoForma(f)), "") << "values and mode as they were";
            EXPECT_TRUE(f.HasTypedValues());
            EXPECT_NE(login.SQLConnection1.sessionId(), sesion);
            EXPECT_EQ(Administracion(), Rows{});

            TerminaLaAccion();
            host.expectMessage("Grabacion realizada con exito.");
            Pulsa(f.BB_Grabar);
            host.verifyAllShown();
            EXPECT_EQ(Administracion(), (Rows{{"7777", "4.5", "N"}}));
            Pulsa(f.SB_Salir);
        });
        principal.CH_30->trigger();
        EXPECT_TRUE(principal.isVisible());
        principal.Salir1Click();
    });
    EXPECT_EQ(host.shownTexts(),
              (std::vector<std::string>{kExpiro, "Login o Clave erróneo.", "Problemas para realizar la grabacion. Intente nuevamente",
                                        "Grabacion realizada con exito."}));
}

TEST_F(SesionVencida, ElDialogoDeInsertarIPCPideLaPasswordSigueAbiertoConSuValorYGrabaAlGrabarDeNuevo)
{
    TF_COT_login login;
    Ingresa(login, [&](TF_Mod_Principal& principal) {
        host.expectModal<TF_Setup_IPC>([&](TF_Setup_IPC& pantalla) {
            host.expectModal<TF_SETUP_InsertaIPC>([&](TF_SETUP_InsertaIPC& d) {
                Teclea(d.CE_IPC_Nuevo, "105.2");
                const std::vector<std::string> antes = EstadoForma(d);
                const std::vector<std::string> pantallaAntes = EstadoForma(pantalla);
                const std::string pregunta = "Grabara un nuevo valor de IPC para el mes de " + SETUP_IPC::MesInserta +
                                             ". ¿Desea Continuar?";

                server.restartOnSamePort();
                host.expectMessage(pregunta, MsgDlgType::Confirmation).answer(ui::mrYes);
                host.expectMessage(kExpiro, MsgDlgType::Warning);
                DaLaPassword();
                host.expectMessage("Problemas");
                Pulsa(d.BB_Grabar);
                host.verifyAllShown();
                EXPECT_TRUE(d.isVisible());
                EXPECT_TRUE(pantalla.isVisible());
                EXPECT_EQ(d.ModalResult.get(), ui::mrNone);
                EXPECT_EQ(PrimeraDiferencia(antes, EstadoForma(d)), "");
                EXPECT_EQ(PrimeraDiferencia(pantallaAntes, EstadoForma(pantalla)), "");

                TerminaLaAccion();
                host.expectMessage(pregunta, MsgDlgType::Confirmation).answer(ui::mrYes);
                host.expectMessage("Se ha actualizado exitosamente la informacion");
                Pulsa(d.BB_Grabar);
                host.verifyAllShown();
                EXPECT_EQ(d.ModalResult.get(), ui::mrOk);
            });
            Pulsa(pantalla.BB_Insertar);
            host.verifyAllShown();
            EXPECT_EQ(server.query("SELECT IPC FROM ipc WHERE ID_VIGENTE = 'S' AND MES = " +
                                   std::to_string(SETUP_IPC::Mes) + " AND ANNO = " + std::to_string(SETUP_IPC::Anno)),
                      (Rows{{"105.2"}}));
            Pulsa(pantalla.SB_Salir);
        });
        principal.CH_2->trigger();
        principal.Salir1Click();
    });
}

TEST_F(SesionVencida, QuienSeRindeVuelveAlIngresoYCadaPantallaConValoresTecleadosPreguntaAntes)
{
    FinVigilado fin;
    LoginVigilado login;
    Ingresa(login, [&](TF_Mod_Principal& principal) {
        host.expectModal<TF_SETUP_ADMI_RRVV>([&](TF_SETUP_ADMI_RRVV& f) {
            InsertaAdministracion(f);
            const std::vector<std::string> antes = EstadoForma(f);

            // No: the screen stays with its values, on the menu.
            server.restartOnSamePort();
            host.expectMessage(kExpiro, MsgDlgType::Warning);
            SeRinde();
            host.expectMessage(kDescarta, MsgDlgType::Confirmation).answer(ui::mrNo);
            host.expectMessage("Problemas para realizar la grabacion. Intente nuevamente");
            Pulsa(f.BB_Grabar);
            host.verifyAllShown();
            EXPECT_TRUE(f.isVisible());
            EXPECT_TRUE(principal.isVisible());
            EXPECT_EQ(PrimeraDiferencia(antes, EstadoForma(f)), "");
            EXPECT_FALSE(login.isVisible());

            // The next call asks for the password again, without reaching the server; Yes leaves.
            TerminaLaAccion();
            host.expectMessage(kExpiro, MsgDlgType::Warning);
            SeRinde();
            host.expectMessage(kDescarta, MsgDlgType::Confirmation).answer(ui::mrYes);
            Pulsa(f.BB_Grabar);
            host.verifyAllShown();
            EXPECT_FALSE(f.isVisible());
            EXPECT_FALSE(principal.isVisible());
        });
        principal.CH_30->trigger();
        EXPECT_FALSE(principal.isVisible());
    });
    EXPECT_EQ(Administracion(), Rows{});
    EXPECT_TRUE(login.isVisible()) << "the login form, for this user or another";
    EXPECT_EQ(login.Edit2->Text.get(), "");
    TerminaLaAccion();
    EXPECT_EQ(login.cierres, 0) << "the program never ends on its way back to the login form";
    EXPECT_EQ(fin.finales, 0);

    // A new login enters on a new session.
    Ingresa(login, [&](TF_Mod_Principal& principal) {
        host.expectModal<TF_SETUP_ADMI_RRVV>([&](TF_SETUP_ADMI_RRVV& f) {
            InsertaAdministracion(f);
            host.expectMessage("Grabacion realizada con exito.");
            Pulsa(f.BB_Grabar);
            Pulsa(f.SB_Salir);
        });
        principal.CH_30->trigger();
        principal.Salir1Click();
    });
    EXPECT_EQ(Administracion(), (Rows{{"7777", "4.5", "N"}}));
}

// A password reset meanwhile: the login's own answer says so, and the open
// screens, opened with a full session, go as on giving up.
TEST_F(SesionVencida, UnaPasswordReseteadaMientrasTantoLoDiceYVuelveAlIngreso)
{
    TF_COT_login login;
    Ingresa(login, [&](TF_Mod_Principal& principal) {
        host.expectModal<TF_SETUP_ADMI_RRVV>([&](TF_SETUP_ADMI_RRVV& f) {
            InsertaAdministracion(f);
            server.exec("UPDATE usuarios SET PASS_RESETEADA = 'S' WHERE LOGIN = '" + server.adminLogin() + "'");
            server.restartOnSamePort();
            host.expectMessage(kExpiro, MsgDlgType::Warning);
            host.expectModal<TF_COT_Reingreso>([this](TF_COT_Reingreso& r) {
                Teclea(r.Edit2, server.adminPassword());
                Pulsa(r.Button1);
                EXPECT_FALSE(r.isVisible());
            });
            host.expectMessage("Debe modificar su password ya que esta fue reseteada.");
            host.expectMessage(kDescarta, MsgDlgType::Confirmation).answer(ui::mrYes);
            Pulsa(f.BB_Grabar);
            host.verifyAllShown();
            EXPECT_FALSE(f.isVisible());
        });
        principal.CH_30->trigger();
        EXPECT_FALSE(principal.isVisible());
    });
    EXPECT_TRUE(login.isVisible());
    EXPECT_FALSE(Acceso_solo_Cambio_Pass) << "the login form's next login decides";
    EXPECT_EQ(Administracion(), Rows{});
}

}  // namespace
