// Start-up, login and main menu against a recording peer: the messages in
// order, the version check before the outcome, and the access rights.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "COT_GENERALES.h"
#include "CarpetaDePrueba.h"
#include "COT_Login.h"
#include "COT_Reingreso.h"
#include "COT_Usuarios_Busca.h"
#include "Form_IP_Server.h"
#include "Mod_Principal.h"
#include "RecordingPeer.h"
#include "RegistroMenu.h"
#include "TestServer.h"
#include "ui/testing/ScriptedHost.h"

namespace {

using Texts = std::vector<std::string>;

// What the stand-in server knows about the user trying to log in.
struct Servidor {
    // The outcome of the login, sent as text, so a case can also send a value such as " 0" with a
    // blank in front.
    std::string flag = "0";
    // Sent as text and expected to end up as the number 12 in UsuarioConectado.
    std::string usuario = "12";
    std::string mensaje;
    std::string loginJson;  // replaces the login answer when set
    // The default matches the version the login form shows, "( SP35.03 )". When the program's
    // version changes, this value has to change with it, or the logins here stop at the version
    // message.
    std::string version = "SP35.03";  // empty: the key is unknown
    std::string admin = "N";
    // The profile number in the user's row, repeated as the first column of the profile's own row.
    // "0" means the user has no profile, and "x" stands for one that is not a number.
    std::string perfilSet = "3";
    // A profile of a module other than "SET" grants nothing, as the "POL" case shows.
    std::string moduloPerfil = "SET";
    // Entry n - 1 is the right AC_n, so AC_1 is at index 0 and AC_40 at index 39.
    Texts derechos = Texts(49, "S");
    bool perfilExiste = true;
    bool perfilRoto = false;  // the profile's answer is not one the client can read

    // Picks the answer by method first and, for queries, by the name of the statement. It reads
    // the fields at the moment of each call, so a test may change them between two logins.
    PeerAnswer responde(const RecordedCall& call) const
    {
        if (call.method == "LoginUsuario") {
            if (!loginJson.empty()) return PeerAnswer::result(loginJson);
            nlohmann::ordered_json answer;
            answer["FlagRespuesta"] = flag;
            answer["UsuarioConectado"] = usuario;
            answer["MensajeRespuesta"] = mensaje;
            return PeerAnswer::result(answer.dump());
        }
        // Calls that are neither the login nor a query, such as GetID, just succeed.
        if (call.method != "querie_in") return PeerAnswer::result("Exito");
        const std::string name = Sentencia(call);
        if (name == "Q_Usuario") {
            // The row has 14 columns, of which the name, the profile and the administrator mark
            // are filled in; the others stay blank.
            Texts row(14, "");
            row[0] = "Ana Pérez";
            row[10] = perfilSet;
            row[13] = admin;
            return PeerAnswer::rows({row});
        }
        if (name == "Q_Version_Software")
            return version.empty() ? PeerAnswer::result("vacio") : PeerAnswer::rows({{"2.0", version}});
        if (name == "Q_RecuperaAcceso") {
            if (!perfilExiste) return PeerAnswer::result("vacio");
            // JSON cut off after a key, so it cannot be parsed. This differs from "vacio", the
            // answer when there is no profile, though the user gets the same warning for both.
            if (perfilRoto) return PeerAnswer::result("{\"Limit\": \"0\", \"Limit_Fields\": ");
            // Nine columns come before the rights, so AC_n lands in column n + 8: AC_1 in column 9
            // and AC_40 in column 48. Adding or removing a leading column shifts every right.
            Texts row = {ID_perfil(), "1", "S", "1", "01/01/2026 10:00:00", "1", "01/01/1899", "Perfil", moduloPerfil};
            row.insert(row.end(), derechos.begin(), derechos.end());
            return PeerAnswer::rows({row});
        }
        // A statement not handled above finds nothing.
        return PeerAnswer::result("vacio");
    }
    std::string ID_perfil() const { return perfilSet; }
};

// What the main menu showed when it opened.
struct Menu {
    bool abierto = false;
    ACCE accesos;
    // Keyed by the action's object name. Reading an unknown name with [] adds it as false, while
    // at() throws.
    std::map<std::string, bool> habilitados;
};

// Gives each test a recording peer, a scripted host and a folder whose connection file points at
// that peer. A test adjusts `servidor`, queues the messages and forms it expects, and then calls
// ingresa(), which runs the whole login and checks that all of them were shown.
class Login : public ::testing::Test {
protected:
    void SetUp() override
    {
        carpeta.ApuntaA(peer.port());
        // The script goes back to `servidor` on every call instead of fixing the answers here, so
        // changes made later in a test take effect.
        peer.setScript([this](const RecordedCall& call) { return servidor.responde(call); });
        // These are globals that outlive a test, so whatever an earlier login left in them is
        // cleared here.
        Acceso_solo_Cambio_Pass = false;
        Cambio_Version = false;
        UsuarioConectado = 0;
    }
    void escribeIni(const std::string& text) { carpeta.EscribeIni(text); }

    // The main menu is expected to open; it records what it showed and leaves with "Salir".
    void esperaMenu()
    {
        // This only queues the handler, which runs when the menu opens, so it has to be called
        // before ingresa() and after queuing the messages due before the menu.
        host.expectModal<TF_Mod_Principal>([this](TF_Mod_Principal& f) {
            menu.abierto = true;
            // The rights and the state of the actions are taken while the menu is open, since the
            // form is not at hand once ingresa() returns.
            menu.accesos = Accesos;
            for (QAction* action : f.findChildren<QAction*>())
                if (!action->objectName().isEmpty()) menu.habilitados[action->objectName().toStdString()] = action->isEnabled();
            // Without this the menu would not be left and the login would not return to the test.
            f.Salir1Click();
        });
    }

    // Builds a new login form each time, so the connection file is read and the connection opened
    // again on every call.
    void ingresa(const std::string& usuario = "ana", const std::string& clave = "secreta")
    {
        TF_COT_login login;
        login.Edit1->Text = usuario;
        login.Edit2->Text = clave;
        login.Button1Click();
        // An expected message or form that never appeared is reported here, next to the login that
        // should have shown it.
        host.verifyAllShown();
    }

    // Queries appear under the name of their statement and other calls under their method.
    std::vector<std::string> llamadas() const { return peer.sequence(); }

    RecordingPeer peer;
    Servidor servidor;
    ui::ScriptedHost host;
    CarpetaDePrueba carpeta{"zoziz-login-"};
    Menu menu;
};

TEST_F(Login, EachOutcomeShowsItsMessageAndEntersOrStops)
{
    struct Case {
        std::string flag, mensaje;
        std::string texto;  // empty: no message
        bool entra;
    };
    // Having a message and entering are independent: "17" warns and still enters. An outcome with
    // no meaning of its own, such as "99", enters in silence like "0", and " 0" is accepted
    // despite its blank.
    const std::vector<Case> cases = {
        {"-2", "", "Se produjo un problema en la obtencion de la info. Intente nuevamente.", false},
        {"1", "", "Login o Clave erróneo.", false},
        {"2", "", "Login o Clave erróneo.", false},
        {"3", "", "El Usuario no se encuantra habilitado. Avisar al Administrador del Sistema.", false},
        {"4", "", "Este es su cuarto intento fallido. Un intento fallido adicional y su Usuario quedara Deshabilitado.", false},
        {"5", "", "Este es su quinto intento fallido. Su Usuario fue Deshabilitado.", false},
        {"6", "", "Debe modificar su password ya que esta fue reseteada.", true},
        {"7", "", "Su password paso los dias de vigencia. Modifiquela y vuelva a iniciar el sistema", true},
        {"8", "30/12/2026", "Atencion su password estará vigente hasta el día 30/12/2026", true},
        {"17", "", "Ocurrio un problema de recuperación de información de usuario", true},
        {"99", "", "", true},
        {"0", "", "", true},
        {" 0", "", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("outcome " + c.flag);
        servidor.flag = c.flag;
        servidor.mensaje = c.mensaje;
        // Outcomes 6 and 7 set this global, so it is cleared before each case.
        Acceso_solo_Cambio_Pass = false;
        // Without a fresh record, a refused case that followed one that entered would still find
        // the menu marked as open.
        menu = {};
        if (!c.texto.empty()) host.expectMessage(c.texto);
        if (c.entra) esperaMenu();
        ingresa();
        EXPECT_EQ(menu.abierto, c.entra);
        // Outcomes 6 and 7 let the user in, but only to change the password.
        EXPECT_EQ(Acceso_solo_Cambio_Pass, c.flag == "6" || c.flag == "7");
    }
}

TEST_F(Login, BlankEntriesAreRefusedBeforeAnyCallAndBlanksAroundTheUserAreSent)
{
    host.expectMessage("Debe Ingresar Usuario y Password.Intente nuevamente.");
    ingresa("   ", "clave");
    host.expectMessage("Debe Ingresar Usuario y Password.Intente nuevamente.");
    ingresa("ana", " ");
    // Each GetID comes from opening a login form. Neither attempt got as far as LoginUsuario.
    EXPECT_EQ(llamadas(), (Texts{"GetID", "GetID"}));

    esperaMenu();
    ingresa(" ana ", " clave ");
    // Kept in a local so that both iterators of the search belong to the same list.
    const auto calls = peer.calls();
    const auto login = std::find_if(calls.begin(), calls.end(), [](const RecordedCall& c) { return c.method == "LoginUsuario"; });
    ASSERT_NE(login, calls.end());
    // Blanks count as empty only in the check for missing entries. The values themselves are sent
    // untouched, the password included.
    EXPECT_EQ(login->arguments, (Texts{" ana ", " clave "}));
    // The user's row is asked for twice: once before the version check and again before the rights
    // are read.
    EXPECT_EQ(llamadas(), (Texts{"GetID", "GetID", "GetID", "LoginUsuario", "Q_Usuario", "Q_Version_Software", "Q_Usuario",
                                 "Q_RecuperaAcceso"}));
    EXPECT_EQ(UsuarioConectado, 12);
    EXPECT_EQ(NombreConectado, "Ana Pérez");
}

TEST_F(Login, TheVersionCheckComesBeforeTheOutcome)
{
    servidor.version = "SP34.00";

    // Not an administrator: the version message ends the attempt; the outcome is not looked at.
    servidor.flag = "8";
    // Outcome 8 would show its own message and enter, so a login that looked at the outcome would
    // be noticed here.
    servidor.mensaje = "30/12/2026";
    host.expectMessage("La version del software es incorrecta. Avise al administrador.");
    ingresa();
    EXPECT_FALSE(menu.abierto);

    // An administrator with a refused login: both version messages, then the refusal.
    servidor.admin = "S";
    servidor.flag = "1";
    host.expectMessage("La version del software es incorrecta. Avise al administrador.");
    host.expectMessage("Se habilitara solo menu cambio de Version.");
    host.expectMessage("Login o Clave erróneo.");
    ingresa();
    EXPECT_FALSE(menu.abierto);

    // An administrator let in: only "Versiones" is granted.
    servidor.flag = "0";
    host.expectMessage("La version del software es incorrecta. Avise al administrador.");
    host.expectMessage("Se habilitara solo menu cambio de Version.");
    esperaMenu();
    ingresa();
    ASSERT_TRUE(menu.abierto);
    // The peer still sends "S" for all 49 rights, so the version restriction has to override the
    // profile, leaving AC_7 alone granted.
    for (int n = 1; n <= 49; ++n) EXPECT_EQ(menu.accesos[n], n == 7 ? "S" : "N") << n;
    EXPECT_TRUE(menu.habilitados["Salir1"]);
    EXPECT_TRUE(menu.habilitados["CH_7"]);
    EXPECT_FALSE(menu.habilitados["CH_1"]);
    // Items without a numbered right are off here too, unlike after a login with the right
    // version, where they stay available.
    EXPECT_FALSE(menu.habilitados["CambioPassword1"]);
    EXPECT_FALSE(menu.habilitados["CapSocial1"]);
}

TEST_F(Login, TheMenuFollowsTheProfileOfThisModule)
{
    struct Case {
        std::string name;
        std::function<void(Servidor&)> arrange;
        std::string flag;
        std::function<bool(int)> granted;  // which AC_n end up not "N"
    };
    const std::vector<Case> cases = {
        {"AC_1 and AC_40 only",
         [](Servidor& s) {
             // Index 0 is AC_1 and index 39 is AC_40.
             s.derechos = Texts(49, "N");
             s.derechos[0] = "S";
             s.derechos[39] = "S";
         },
         "0", [](int n) { return n == 1 || n == 40; }},
        {"empty or lower-case fields grant",
         [](Servidor& s) {
             // Only an exact "N" takes a right away. Index 1, left blank, and index 2, in lower
             // case, therefore grant AC_2 and AC_3.
             s.derechos = Texts(49, "N");
             s.derechos[1] = "";
             s.derechos[2] = "s";
         },
         "0", [](int n) { return n == 2 || n == 3; }},
        {"profile of another module", [](Servidor& s) { s.moduloPerfil = "POL"; }, "0", [](int) { return false; }},
        {"password reset", [](Servidor&) {}, "6", [](int) { return false; }},
        {"everything", [](Servidor&) {}, "0", [](int) { return true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from the default answers, so what one arrangement changes does not
        // reach the next.
        servidor = {};
        c.arrange(servidor);
        // Set after the arrangement, so the flag of the case is the one that counts.
        servidor.flag = c.flag;
        Acceso_solo_Cambio_Pass = false;
        menu = {};
        if (c.flag == "6") host.expectMessage("Debe modificar su password ya que esta fue reseteada.");
        esperaMenu();
        ingresa();
        ASSERT_TRUE(menu.abierto);
        for (int n = 1; n <= 49; ++n) EXPECT_EQ(menu.accesos[n] != "N", c.granted(n)) << "AC_" << n;
        EXPECT_TRUE(menu.habilitados["Salir1"]);
        // These two have no right of their own and stay enabled even when no AC_n is granted, as
        // after a password reset.
        EXPECT_TRUE(menu.habilitados["CambioPassword1"]);
        EXPECT_TRUE(menu.habilitados["CapSocial1"]);
        // The numbers for which a menu item is checked. They have gaps, such as 8 and 9, although
        // rights exist for all 49.
        for (int n : {1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15, 16, 20, 21, 22, 23, 24, 25, 26, 27, 28, 30, 40, 41})
            EXPECT_EQ(menu.habilitados["CH_" + std::to_string(n)], c.granted(n)) << "CH_" << n;
    }
}

TEST_F(Login, AUserWithoutAProfileOrWithAnUnreadableOneIsSentAway)
{
    struct Case {
        std::function<void(Servidor&)> arrange;
        std::string warning;
    };
    const std::vector<Case> cases = {
        {[](Servidor& s) { s.perfilSet = "0"; }, "No posee permisos de acceso para este modulo."},
        {[](Servidor& s) { s.perfilExiste = false; }, "Problemas en la recuperacion de los permisos de acceso."},
        {[](Servidor& s) { s.perfilRoto = true; }, "Problemas en la recuperacion de los permisos de acceso."},
        {[](Servidor& s) { s.perfilSet = "x"; }, "No se pudo leer el perfil de acceso del usuario. El programa se cerrará."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.warning);
        servidor = {};
        c.arrange(servidor);
        // Built here and not through ingresa(), because the form itself is examined after the
        // attempt.
        TF_COT_login login;
        login.Edit1->Text = "ana";
        login.Edit2->Text = "secreta";
        // The main menu is still run as a modal form but stays hidden, so the warning is all the
        // user sees.
        host.expectModal<TF_Mod_Principal>([](TF_Mod_Principal& f) { EXPECT_TRUE(f.isHidden()); });
        host.expectMessage(c.warning, ui::MsgDlgType::Warning);
        login.Button1Click();
        host.verifyAllShown();
        // The form was never shown in this test, so this checks that being sent away does not
        // bring it up, in contrast to an expired session, which does lead back to it.
        EXPECT_TRUE(login.isHidden());
    }
}

TEST_F(Login, BrokenAnswersAndConnectionsEndTheAttemptWithAMessage)
{
    servidor.loginJson = "esto no es JSON";
    host.expectError("Respuesta de ingreso no válida del servidor.");
    ingresa();

    // Well-formed JSON whose user number is not a number gets a different message from an answer
    // that cannot be parsed at all.
    servidor.loginJson = R"({"FlagRespuesta":"0","UsuarioConectado":"doce","MensajeRespuesta":""})";
    host.expectMessage("Se produjo un problema para recuperar la informacion. Intente nuevamente.");
    ingresa();

    // Back to the normal login answer, so that the unknown version alone ends this attempt.
    servidor.loginJson.clear();
    servidor.version = "";
    host.expectMessage("Se produjo un problema en la obtencion de la info. Intente nuevamente.");
    ingresa();
    // `menu` is not reset between the three attempts, so this covers all of them.
    EXPECT_FALSE(menu.abierto);
}

TEST_F(Login, TheConnectionFileIsReadOrAskedFor)
{
    // A one-line file gives an empty port: the connection does not open, the form still shows.
    escribeIni("127.0.0.1\r\n");
    // Queued before the form exists, because the connection is tried while the form is being
    // built.
    host.expectError("El puerto del servidor \"\" no es válido.");
    {
        TF_COT_login login;
        EXPECT_EQ(login.TE_Version->text().toStdString(), "( SP35.03 )");
        // A second message, for pressing the button without a connection. The form remains usable
        // enough to give it.
        host.expectError("No hay conexión con el servidor. Revise la dirección y el puerto en R0102.ini y vuelva a iniciar el programa.");
        login.Edit1->Text = "ana";
        login.Edit2->Text = "secreta";
        login.Button1Click();
    }

    // No file: the server-address form writes it, then the login connects with it.
    std::filesystem::remove(carpeta.Ruta() / "R0102.ini");
    // With the file gone, this form comes up while the login form is being built, so it is
    // expected ahead of the menu.
    host.expectModal<TIP_Servidor>([this](TIP_Servidor& f) {
        f.IP_Text->Text = "127.0.0.1";
        f.IngresaPuerto->Text = std::to_string(peer.port());
        f.Aceptar_BtnClick();
    });
    esperaMenu();
    ingresa();
    // Opened as binary so that line ends are compared as written, with no translation by the
    // platform.
    std::ifstream file(carpeta.Ruta() / "R0102.ini", std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The address and the port take one line each, and the port's line is ended as well.
    EXPECT_EQ(written, "127.0.0.1\r\n" + std::to_string(peer.port()) + "\r\n");
    EXPECT_TRUE(menu.abierto);
}

// The real server: the administrator's first login asks for a new password
// and leaves only the numbered items off; a user with a small profile gets
// exactly its rights.
TEST_F(Login, EndToEndAgainstTheServer)
{
    zoztest::TestServer server;
    // From here on the connection file leads to the real server, so the recording peer takes no
    // part in the logins.
    escribeIni("127.0.0.1\r\n" + std::to_string(server.port()) + "\r\n");

    host.expectMessage("Debe modificar su password ya que esta fue reseteada.");
    esperaMenu();
    ingresa(server.adminLogin(), server.adminPassword());
    ASSERT_TRUE(menu.abierto);
    // After the reset password every numbered right is off, whatever the administrator's profile
    // says.
    for (int n = 1; n <= 49; ++n) EXPECT_EQ(menu.accesos[n], "N") << n;
    EXPECT_TRUE(Acceso_solo_Cambio_Pass);

    // The first login left this on; it is cleared so that the second user starts without the
    // restriction.
    Acceso_solo_Cambio_Pass = false;
    const int perfil = server.addProfile("SET", "Tipo de cambio", zoztest::rightsWith({1, 40}));
    server.addUser({.login = "mquispe", .password = "Lima-2026", .setProfile = perfil});
    menu = {};
    esperaMenu();
    ingresa("mquispe", "Lima-2026");
    ASSERT_TRUE(menu.abierto);
    for (int n = 1; n <= 49; ++n) EXPECT_EQ(menu.accesos[n] != "N", n == 1 || n == 40) << n;
    EXPECT_EQ(NombreConectado, "ANA PRUEBA");

    // No menu is expected this time: the same user with a wrong password gets only the refusal.
    host.expectMessage("Login o Clave erróneo.");
    ingresa("mquispe", "otra");
}

// The server forgets an idle session: the next call says once that the
// session expired and asks for the password of the user who logged in; the
// user gives up, the open screen and the main menu close, the login form is
// back, and a new login works on a new session.
TEST_F(Login, AnExpiredSessionGivenUpSaysSoOnceAndLeadsBackToTheLogin)
{
    zoztest::ServerOptions breve;
    breve.idleTimeoutSeconds = 1;
    zoztest::TestServer server(breve);
    // Avoids the forced password change that the administrator's first login meets in the test
    // above, so this login opens the full menu.
    server.setAdminPasswordFresh();
    escribeIni("127.0.0.1\r\n" + std::to_string(server.port()) + "\r\n");

    TF_COT_login login;
    // Shown explicitly because the test later checks that the form is visible again.
    login.show();
    std::string primeraSesion;
    // The expectations are nested: each is queued while the screen that leads to it is open, so
    // the whole story runs inside the single Button1Click below.
    host.expectModal<TF_Mod_Principal>([&](TF_Mod_Principal& principal) {
        // Kept to show at the end that the new login did not take up the expired session again.
        primeraSesion = login.SQLConnection1.sessionId();
        host.expectModal<TF_COT_Usuarios_Busca>([&](TF_COT_Usuarios_Busca& pantalla) {
            // Twice the limit of one second, which leaves a margin for slow timing.
            std::this_thread::sleep_for(std::chrono::milliseconds(2000));  // idle past the server's limit
            host.expectMessage("Su sesión expiró. Debe ingresar nuevamente al sistema.", ui::MsgDlgType::Warning);
            host.expectModal<TF_COT_Reingreso>([&](TF_COT_Reingreso& f) {
                EXPECT_EQ(f.Edit1->Text.get(), server.adminLogin());
                EXPECT_TRUE(f.Edit1->ReadOnly.get()) << "another user logs in only through the login form";
                f.Button2Click();
            });
            // The first call after the pause is the one that discovers the expired session. By the
            // time it returns, the user has given up and the screen is closed.
            pantalla.BB_BuscarClick();
            EXPECT_FALSE(pantalla.isVisible());
            pantalla.BB_AgregarClick();  // whatever the screen still tries shows nothing more
        });
        // Opens the user search and returns only after that screen is gone; the menu must have
        // closed as well by then.
        principal.CH_40->trigger();
        EXPECT_FALSE(principal.isVisible());
    });
    login.Edit1->Text = server.adminLogin();
    login.Edit2->Text = server.adminPassword();
    login.Button1Click();
    host.verifyAllShown();
    // The full list of messages, so a second notice caused by the extra click would fail here.
    EXPECT_EQ(host.shownTexts(), (Texts{"Su sesión expiró. Debe ingresar nuevamente al sistema."}));
    EXPECT_TRUE(login.isVisible());
    EXPECT_EQ(login.Edit2->Text.get(), "") << "the password is typed again";
    EXPECT_EQ(login.Edit1->Text.get(), server.adminLogin());

    esperaMenu();
    // The same form is used again and still holds the user's name, so only the password is typed.
    login.Edit2->Text = server.adminPassword();
    login.Button1Click();
    EXPECT_TRUE(menu.abierto) << "a new login enters";
    for (int n = 1; n <= 49; ++n) EXPECT_EQ(menu.accesos[n], "S") << n;
    EXPECT_NE(login.SQLConnection1.sessionId(), primeraSesion);
}

}  // namespace

TEST_F(Login, AnItemIsEnabledExactlyWhenAScreenIsRegisteredForItAndTheProfileGrantsIt)
{
    RegistraPantallasDelMenu();
    struct Case {
        std::string item;
        int campo;  // 0: no access field
        bool registrada;
        std::string derecho;
        bool habilitado;
    };
    // Registration and right are varied separately, to show that neither is enough alone.
    // CambioPassword1 has no right, so for it registration decides.
    const std::vector<Case> cases = {
        {"CH_1", 1, true, "S", true},
        {"CH_1", 1, true, "N", false},
        {"CH_1", 1, false, "S", false},
        {"CH_10", 10, false, "S", false},
        {"CH_10", 10, true, "S", true},
        {"CH_10", 10, true, "N", false},
        {"CambioPassword1", 0, true, "", true},
        {"CambioPassword1", 0, false, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item + (c.registrada ? " registrada, derecho " : " sin registrar, derecho ") + c.derecho);
        // The registry is shared by all tests, so the present entry is kept to be put back.
        const TAbrePantalla antes = PantallaRegistrada(c.item);
        // A registered case keeps the real opener if there is one and otherwise gets one that does
        // nothing, since only the item's state matters. An empty opener takes the registration
        // away.
        RegistraPantalla(c.item, c.registrada ? (antes ? antes : TAbrePantalla([](QWidget*) {})) : TAbrePantalla());
        servidor.derechos = Texts(49, "S");
        // Rights count from 1 and the list from 0, so CH_10 changes index 9.
        if (c.campo > 0) servidor.derechos[c.campo - 1] = c.derecho;
        menu = Menu();
        esperaMenu();
        ingresa();
        // Put back right after the login and before the ASSERT, which could leave the test with
        // the altered registry.
        RegistraPantalla(c.item, antes);
        ASSERT_TRUE(menu.abierto);
        // at() makes a missing item an error instead of reading it as disabled.
        EXPECT_EQ(menu.habilitados.at(c.item), c.habilitado);
    }
}

TEST_F(Login, AnItemOpensWhatItsFolderRegistered)
{
    RegistraPantallasDelMenu();
    QWidget* abiertaPor = nullptr;
    const TAbrePantalla antes = PantallaRegistrada("CH_12");
    // Replaces the real screen with one that only notes which widget it was opened from.
    RegistraPantalla("CH_12", [&abiertaPor](QWidget* owner) { abiertaPor = owner; });
    TF_Mod_Principal* principal = nullptr;
    // Used in place of esperaMenu() because the item has to be triggered while the menu is open. A
    // disabled action ignores trigger(), so this relies on the default answers granting every
    // right.
    host.expectModal<TF_Mod_Principal>([&principal](TF_Mod_Principal& f) {
        principal = &f;
        f.CH_12->trigger();
        f.Salir1Click();
    });
    ingresa();
    // The screen the menu's folder registered is back for the tests after.
    RegistraPantalla("CH_12", antes);
    // Needed for the next check, since two null pointers would also be equal. The menu is gone by
    // now, so its address is only compared and never followed.
    EXPECT_NE(principal, nullptr);
    EXPECT_EQ(abiertaPor, principal);
}
