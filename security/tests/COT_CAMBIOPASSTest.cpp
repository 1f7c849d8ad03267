// The password change: the rules of a new password (on the screen and again
// on the server), the order of the screen's checks and its messages, and the
// change end to end against a real server.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "COT_CAMBIOPASS.h"
#include "COT_GENERALES.h"
#include "Proxi_DataSnap_Cliente.h"
#include "RecordingPeer.h"
#include "SesionPrueba.h"
#include "TestServer.h"
#include "ui/testing/ScriptedHost.h"

namespace {

using Texts = std::vector<std::string>;

// The messages are written out in full and not taken from the screen's code, so any change of
// wording there makes a test fail.
const std::string kNoIngresada = "Password Actual no ingresada. Proceso cancelado";
const std::string kMalIngresada = "Password Actual mal ingresada. Proceso cancelado";
const std::string kNuevaNoIngresada = "Password Nueva no ingresada. Proceso cancelado";
const std::string kNoReingresada = "Password Nueva no Re-ingresada. Proceso cancelado";
const std::string kNoCoincide = "Password Nueva no coincide con Reingreso. Proceso cancelado";
const std::string kCorta = "Password Nueva debe tener al menos 8 caracteres. Proceso cancelado";
const std::string kEspacios = "Password Nueva tiene espacios en blanco. Proceso cancelado";
// The "\r" marks are the line breaks of the message box and take part in the comparison.
const std::string kCriterios =
    "Password Nueva debe cumplir al menos 3 de los siguientes criterios:\r\r- Al menos una minuscula\r"
    "- Al menos una mayuscula\r- Al menos un numero\r- Al menos un caracter especial\r\r"
    "Su nueva password no cumple lo anterior. Intente nuevamente";
const std::string kIdem = "Password Nueva es identica a una de las ultimas 6 Password. Proceso cancelado";
const std::string kProblemas = "Problemas para actualizar la informacion. Proceso cancelado";
const std::string kExito = "Password ha sido actualizada en forma exitosa";

// --- The rules, without a window -------------------------------------------

struct Regla {
    // The two new entries exactly as typed, blanks included.
    std::string nueva, reingreso;
    std::string rechazo;  // "" when the password passes
};

TEST(COT_CAMBIOPASS_Reglas, EachCheckInItsOrder)
{
    // Each case breaks the rule it names while meeting the earlier ones, or breaks several to show
    // which is reported first: "ab c" is both too short and has a blank, and the length is
    // reported.
    const std::vector<Regla> casos = {
        // Upper, lower and a digit pass; only lower and digits do not.
        {"Abcdefg1", "Abcdefg1", ""},
        {"abcdefg1", "abcdefg1", kCriterios},
        // Lower, a digit and punctuation pass; eight capitals do not.
        {"abcdef1!", "abcdef1!", ""},
        {"ABCDEFGH", "ABCDEFGH", kCriterios},
        // q and Q are letters of their case; ñ and Ñ letters; á a special character.
        {"qqqqQQQ1", "qqqqQQQ1", ""},
        {"abcdeñ12", "abcdeñ12", kCriterios},
        {"ABCDEÑ12", "ABCDEÑ12", kCriterios},
        {"ññññÑÑÑ1", "ññññÑÑÑ1", ""},
        {"abcdeá12", "abcdeá12", ""},
        {"ÁÉÍÓÚáéí", "ÁÉÍÓÚáéí", kCriterios},
        // Seven characters are too few even when the re-entry matches; 8 and 14 pass.
        {"Abcde1!", "Abcde1!", kCorta},
        {"Abcdefghijk12!", "Abcdefghijk12!", ""},
        // Entries that differ only in blanks around them match, then the blank is refused.
        {"Abcdef12 ", "Abcdef12", kEspacios},
        {" Abcdef12", " Abcdef12", kEspacios},
        {"Abcd ef12", "Abcd ef12", kEspacios},
        // The order: empty, empty re-entry, mismatch, length, blank, classes.
        {"", "", kNuevaNoIngresada},
        {"   ", "Abcdefg1", kNuevaNoIngresada},
        {"abc", "", kNoReingresada},
        {"abc", "  ", kNoReingresada},
        {"abc", "abd", kNoCoincide},
        {"Abcdefg1", "Abcdefg2", kNoCoincide},
        {"ab c", "ab c", kCorta},
        {"abcd efgh", "abcd efgh", kEspacios},
    };
    for (const Regla& c : casos) {
        // Names the pair in a failure's output; the quotes make blanks at either end visible.
        SCOPED_TRACE("\"" + c.nueva + "\" / \"" + c.reingreso + "\"");
        EXPECT_EQ(ValidaPasswordNueva(c.nueva, c.reingreso), c.rechazo);
    }
}

TEST(COT_CAMBIOPASS_Reglas, NewPasswordEditsTakeAtMostFourteenCharactersAndHideThem)
{
    TF_COT_CAMBIOPASS form;
    for (ui::TEdit* edit : {form.TE_ClaveNueva, form.TE_ClaveNuevaRe}) {
        edit->setFocus();
        // Real key presses are sent because the length limit has to act on typing. Of the 17
        // characters sent, the first 14 stay and "XYZ" is dropped.
        QTest::keyClicks(edit, "Abcdefghijk12!XYZ");
        EXPECT_EQ(edit->Text.get(), "Abcdefghijk12!");
        EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
    }
    // The current password has no such limit: all 37 characters are kept, so a longer password can
    // still be entered in order to replace it.
    QTest::keyClicks(form.TE_Clave, "Una clave actual de muchos caracteres");
    EXPECT_EQ(form.TE_Clave->Text.get(), "Una clave actual de muchos caracteres");
    EXPECT_EQ(form.TE_Clave->echoMode(), QLineEdit::Password);
}

// --- The screen against a scripted server ------------------------------------

class COT_CAMBIOPASS_Pasos : public ::testing::Test {
protected:
    void SetUp() override
    {
        // This id must come back as the first argument of the change, which EachAnswerOfTheChange
        // checks.
        UsuarioConectado = 27;
        // The script reads the fixture's fields at the time of each call, so a test may change
        // valida, cambio or cambioFalla after this point. Any other method is answered "Exito".
        peer.setScript([this](const RecordedCall& call) {
            if (call.method == "Valida_Password_SM") return PeerAnswer::result(valida);
            if (call.method == "Cambio_Paswword") return cambioFalla ? PeerAnswer::error("INTERNO Error interno del servidor.")
                                                                     : PeerAnswer::result(cambio);
            return PeerAnswer::result("Exito");
        });
    }
    // The connected user is a global, so it is put back to 0 for the tests that follow.
    void TearDown() override { UsuarioConectado = 0; }

    void escribe(const std::string& actual, const std::string& nueva, const std::string& reingreso)
    {
        // The text is set directly, without key presses, so the length limit of the edits plays no
        // part in these tests.
        form.TE_Clave->Text = actual;
        form.TE_ClaveNueva->Text = nueva;
        form.TE_ClaveNuevaRe->Text = reingreso;
    }

    // The server methods called, with their arguments.
    std::vector<Texts> llamadas() const
    {
        std::vector<Texts> result;
        for (const RecordedCall& call : peer.calls()) {
            // GetID is left out so that the expected lists hold only calls that concern passwords.
            if (call.method == "GetID") continue;
            Texts line{call.method};
            line.insert(line.end(), call.arguments.begin(), call.arguments.end());
            result.push_back(line);
        }
        return result;
    }

    // The order of these members matters: cliente is built on peer, so peer must be declared
    // first, and it is then also destroyed after it.
    RecordingPeer peer;
    ClientePeer cliente{peer};
    ui::ScriptedHost host;
    TF_COT_CAMBIOPASS form;
    // By default the server accepts both steps; a test changes only the answer it is about.
    std::string valida = "PW_True";
    std::string cambio = "PW_CAMBIO_ACEPTADO";
    bool cambioFalla = false;
};

TEST_F(COT_CAMBIOPASS_Pasos, AnEmptyCurrentPasswordIsRefusedBeforeAnyCall)
{
    // Blanks alone count as no password. The new entries are valid, so only the current one can
    // cause the refusal.
    escribe("   ", "Abcdefg1", "Abcdefg1");
    host.expectMessage(kNoIngresada);
    form.BB_InsertarClick();
    EXPECT_TRUE(llamadas().empty());
}

TEST_F(COT_CAMBIOPASS_Pasos, AWrongCurrentPasswordIsReportedBeforeEmptyNewEntries)
{
    // The blanks around the answer show that the screen trims it before comparing. With both new
    // entries empty, the message also proves that the current password is checked first.
    valida = " PW_False ";
    escribe("vieja ", "", "");
    host.expectMessage(kMalIngresada);
    form.BB_InsertarClick();
    // Sent as typed, trailing blank included; nothing else.
    EXPECT_EQ(llamadas(), (std::vector<Texts>{{"Valida_Password_SM", "vieja "}}));
}

TEST_F(COT_CAMBIOPASS_Pasos, ARefusedNewPasswordStopsBeforeTheChange)
{
    // Eight small letters meet the length but only one of the four criteria. The server has
    // already been asked about the current password by then, and the change is never sent.
    escribe("vieja", "abcdefgh", "abcdefgh");
    host.expectMessage(kCriterios);
    form.BB_InsertarClick();
    EXPECT_EQ(llamadas(), (std::vector<Texts>{{"Valida_Password_SM", "vieja"}}));
    EXPECT_EQ(form.TE_ClaveNueva->Text.get(), "abcdefgh");  // what was typed stays
}

TEST_F(COT_CAMBIOPASS_Pasos, EachAnswerOfTheChange)
{
    struct Caso {
        std::string respuesta;
        std::string mensaje;
        bool cierra;
    };
    // Only the accepted answer closes the form. Every other answer, even an empty one, leaves it
    // open for another try.
    const std::vector<Caso> casos = {
        {"PW_IDEM_ANTERIORES", kIdem, false},
        {"PW_CAMBIO_RECHAZADO", kProblemas, false},
        {"  PW_CAMBIO_RECHAZADO  ", kProblemas, false},
        {"Exito", kProblemas, false},  // an answer of no known kind changed nothing
        {"", kProblemas, false},
        {" PW_CAMBIO_ACEPTADO ", kExito, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE("answer \"" + c.respuesta + "\"");
        cambio = c.respuesta;
        // What to do with the form is registered before ShowModal, which does not return until the
        // form closes; the steps run while it is on screen.
        host.expectModal<TF_COT_CAMBIOPASS>([&](TF_COT_CAMBIOPASS& f) {
            f.TE_Clave->Text = "vieja";
            f.TE_ClaveNueva->Text = "Nueva#2025";
            f.TE_ClaveNuevaRe->Text = "Nueva#2025";
            host.expectMessage(c.mensaje);
            f.BB_InsertarClick();
            EXPECT_EQ(f.isVisible(), !c.cierra);
            // The button must be usable again after a refusal, so the user can correct the entry
            // and resend.
            EXPECT_EQ(f.BB_Insertar->isEnabled(), !c.cierra);
        });
        // A new form for each case, so nothing left by the previous one can influence the result.
        TF_COT_CAMBIOPASS pantalla;
        pantalla.ShowModal();
        // Fails if the expected form or message did not appear, within the case that caused it.
        host.verifyAllShown();
    }
    // The peer keeps recording across all the cases; its last call carries the user's id and the
    // new password, but not the current one.
    EXPECT_EQ(llamadas().back(), (Texts{"Cambio_Paswword", "27", "Nueva#2025"}));
}

TEST_F(COT_CAMBIOPASS_Pasos, AServerErrorIsShownAndTheFormStaysOpen)
{
    cambioFalla = true;
    host.expectModal<TF_COT_CAMBIOPASS>([&](TF_COT_CAMBIOPASS& f) {
        f.TE_Clave->Text = "vieja";
        f.TE_ClaveNueva->Text = "Nueva#2025";
        f.TE_ClaveNuevaRe->Text = "Nueva#2025";
        // The error raised by the peer is not shown word for word: its "INTERNO" text reaches the
        // user as this general message.
        host.expectError("Ocurrió un error interno en el servidor. Avise al administrador del sistema.");
        f.BB_InsertarClick();
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(f.BB_Insertar->isEnabled());
    });
    form.ShowModal();
}

TEST_F(COT_CAMBIOPASS_Pasos, TheGroupBoxNamesTheUser)
{
    NombreConectado = "MARIA QUISPE";
    host.expectModal<TF_COT_CAMBIOPASS>([](TF_COT_CAMBIOPASS& f) {
        EXPECT_EQ(f.Gb1->title().toStdString(), "Cambio Password de : MARIA QUISPE");
        EXPECT_EQ(f.Caption(), "Set Up Cambio Password");
        // Leaving by this button ends the form with mrCancel, which is checked after ShowModal
        // returns.
        f.SB_SalirClick();
    });
    EXPECT_EQ(form.ShowModal(), ui::mrCancel);
    // Another global, emptied so that the name does not appear in later tests.
    NombreConectado.clear();
}

// --- End to end against a real server -----------------------------------------

class COT_CAMBIOPASS_Servidor : public ::testing::Test {
protected:
    // Changes the password of the logged-in user through the screen.
    void cambiaPorPantalla(const std::string& actual, const std::string& nueva, const std::string& mensaje)
    {
        // The new password goes into both entries, so a mismatch can never be the reason for the
        // message. Tests that expect a refused current password can pass an empty one.
        host.expectModal<TF_COT_CAMBIOPASS>([&](TF_COT_CAMBIOPASS& f) {
            f.TE_Clave->Text = actual;
            f.TE_ClaveNueva->Text = nueva;
            f.TE_ClaveNuevaRe->Text = nueva;
            host.expectMessage(mensaje);
            f.BB_InsertarClick();
        });
        TF_COT_CAMBIOPASS form;
        form.ShowModal();
        host.verifyAllShown();
    }

    std::string flagDe(const std::string& login, const std::string& clave)
    {
        // Logs in with a session of its own, separate from the one under test, and answers the
        // login's flag. In these tests "0" is a normal login, "2" a refused one and "6" a login
        // with a password that was reset.
        SesionPrueba otra(server, login, clave);
        return otra.flag();
    }

    // The framework builds a new fixture for every test, so each one starts with its own server
    // and only the users it adds.
    zoztest::TestServer server;
    ui::ScriptedHost host;
};

TEST_F(COT_CAMBIOPASS_Servidor, AResetPasswordIsChangedThenTheNewOneLogsInAndTheOldOneDoesNot)
{
    // The reset mark is what makes the first login answer "6"; the change must remove it.
    server.addUser({.login = "mquispe", .password = "Inicial#2024", .reset = true});
    {
        SesionPrueba sesion(server, "mquispe", "Inicial#2024");
        ASSERT_EQ(sesion.flag(), "6");
        cambiaPorPantalla("Inicial#2024", "Nueva.Clave9", kExito);
    }
    // Read before the logins below, the second of which is refused on purpose. The reset mark is
    // gone and the count of failed attempts is 0.
    EXPECT_EQ(server.query("SELECT PASS_RESETEADA, INTENTOS FROM usuarios WHERE LOGIN = 'mquispe'"),
              (std::vector<Texts>{{"N", "0"}}));
    EXPECT_EQ(flagDe("mquispe", "Nueva.Clave9"), "0");
    // The password that was just replaced is refused from the next login on.
    EXPECT_EQ(flagDe("mquispe", "Inicial#2024"), "2");
    // No password reaches the log.
    EXPECT_EQ(server.log().find("Nueva.Clave9"), std::string::npos);
    // The log is searched after both passwords have been used in logins and in the change, so each
    // of these paths is covered.
    EXPECT_EQ(server.log().find("Inicial#2024"), std::string::npos);
}

TEST_F(COT_CAMBIOPASS_Servidor, AWrongCurrentPasswordIsRefusedAndIsNoFailedLogin)
{
    server.addUser({.login = "jrojas", .password = "Inicial#2024"});
    SesionPrueba sesion(server, "jrojas", "Inicial#2024");
    // Five wrong tries through the screen. The new password is empty, so the expected message
    // again shows that the current one is checked first.
    for (int i = 0; i < 5; ++i) cambiaPorPantalla("Otra#2024", "", kMalIngresada);
    // The account stays enabled with no failed attempts, since these tries were not logins.
    EXPECT_EQ(server.query("SELECT HABILITADO, INTENTOS FROM usuarios WHERE LOGIN = 'jrojas'"),
              (std::vector<Texts>{{"S", "0"}}));
    // Guessing goes no further in this session, not even with the right password.
    EXPECT_THROW(sesion.proxy().Valida_Password_SM("Inicial#2024"), std::exception);
    // The stop belongs to the session, not to the account: a new session logs in with the same
    // password.
    EXPECT_EQ(flagDe("jrojas", "Inicial#2024"), "0");
}

TEST_F(COT_CAMBIOPASS_Servidor, TheSamePasswordAgainIsOneOfTheLastSix)
{
    server.addUser({.login = "lflores", .password = "Inicial#2024"});
    SesionPrueba sesion(server, "lflores", "Inicial#2024");
    // This first change must succeed so that the history holds two passwords, the initial one and
    // "Segunda#2024".
    cambiaPorPantalla("Inicial#2024", "Segunda#2024", kExito);
    // The password in use counts among the last six, and so does the one before it, tried on the
    // next line.
    cambiaPorPantalla("Segunda#2024", "Segunda#2024", kIdem);
    cambiaPorPantalla("Segunda#2024", "Inicial#2024", kIdem);
    // Neither refusal altered anything: the password of the only accepted change still logs in.
    EXPECT_EQ(flagDe("lflores", "Segunda#2024"), "0");
}

TEST_F(COT_CAMBIOPASS_Servidor, OnlyTheLastSixPasswordsAreRemembered)
{
    const int id = server.addUser({.login = "cmendoza", .password = "Clave#000"});
    SesionPrueba sesion(server, "cmendoza", "Clave#000");
    TServerMethods1Client& servidor = sesion.proxy();
    const std::string usuario = std::to_string(id);
    // Every change confirms the current password first, as the screen does.
    std::string actual = "Clave#000";
    // Follows the password in use: it moves on only when the server accepts, since the next
    // confirmation must send the one that is really stored.
    auto cambia = [&](const std::string& nueva) {
        EXPECT_EQ(servidor.Valida_Password_SM(actual), "PW_True");
        const std::string respuesta = servidor.Cambio_Paswword(usuario, nueva);
        if (respuesta == "PW_CAMBIO_ACEPTADO") actual = nueva;
        return respuesta;
    };
    // Any refusal here ends the test at once, because the checks below depend on all six changes;
    // n tells which one failed.
    for (int n = 1; n <= 6; ++n) ASSERT_EQ(cambia("Clave#00" + std::to_string(n)), "PW_CAMBIO_ACEPTADO") << n;
    // Clave#001 to Clave#006 are the last six; Clave#000, the seventh back, may come back.
    EXPECT_EQ(cambia("Clave#006"), "PW_IDEM_ANTERIORES");
    // The oldest of the six, 001, is still refused, which fixes the lower edge of the range.
    EXPECT_EQ(cambia("Clave#001"), "PW_IDEM_ANTERIORES");
    // Accepting 000 moves the range on: the last six are now 002 to 006 and 000. So 002 is refused
    // next, while 001 has dropped out and is accepted after it.
    EXPECT_EQ(cambia("Clave#000"), "PW_CAMBIO_ACEPTADO");
    EXPECT_EQ(cambia("Clave#002"), "PW_IDEM_ANTERIORES");
    EXPECT_EQ(cambia("Clave#001"), "PW_CAMBIO_ACEPTADO");
    // The initial password, six changes and two more make nine rows: refused changes add none, and
    // passwords beyond the last six stay in the table.
    EXPECT_EQ(server.query("SELECT COUNT(*) FROM usuarios_clave WHERE ID_USUARIO = " + usuario),
              (std::vector<Texts>{{"9"}}));
    EXPECT_EQ(flagDe("cmendoza", "Clave#001"), "0");
}

TEST_F(COT_CAMBIOPASS_Servidor, TheServerChecksTheSameRulesAsTheScreen)
{
    const int id = server.addUser({.login = "ana", .password = "Inicial#2024"});
    SesionPrueba sesion(server, "ana", "Inicial#2024");
    struct Caso {
        std::string clave;
        bool valida;
    };
    // The valid passwords all differ from each other and from the initial one; a repeated one
    // would be answered "PW_IDEM_ANTERIORES" and hide what is being compared.
    const std::vector<Caso> casos = {
        {"Abcdefg1", true},       {"abcdefg1", false},       {"abcdef1!", true},
        {"ABCDEFGH", false},      {"abcdeñ12", false},       {"ññññÑÑÑ1", true},
        {"abcdeá12", true},       {"Abcde1!", false},        {"Abcdefghijk12!", true},
        {"Abcd ef12", false},     {" Abcdef12", false},      {"ÁÉÍÓÚáéí", false},
    };
    std::string actual = "Inicial#2024";
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.clave);
        // The same password goes through the screen's rule here and the server's below, and both
        // must agree with the table.
        EXPECT_EQ(ValidaPasswordNueva(c.clave, c.clave).empty(), c.valida);
        // Confirmed again before every change, with the password left by the last accepted one.
        ASSERT_EQ(sesion.proxy().Valida_Password_SM(actual), "PW_True");
        EXPECT_EQ(sesion.proxy().Cambio_Paswword(std::to_string(id), c.clave),
                  c.valida ? "PW_CAMBIO_ACEPTADO" : "PW_CAMBIO_RECHAZADO");
        if (c.valida) actual = c.clave;
    }
    // More than the edits take is refused too.
    ASSERT_EQ(sesion.proxy().Valida_Password_SM(actual), "PW_True");
    // Fifteen characters, one over the limit of the edits. It is sent straight to the server, as
    // the screen could not hold it.
    EXPECT_EQ(sesion.proxy().Cambio_Paswword(std::to_string(id), "Abcdefghijk12!X"), "PW_CAMBIO_RECHAZADO");
    // A change needs the current password confirmed in the same session, once per change.
    EXPECT_EQ(sesion.proxy().Cambio_Paswword(std::to_string(id), "Zyxwvut9!"), "PW_CAMBIO_RECHAZADO");
}

TEST_F(COT_CAMBIOPASS_Servidor, OnlyTheSessionsOwnUserAndOnlyAfterALogin)
{
    const int ana = server.addUser({.login = "ana", .password = "Inicial#2024"});
    const int otro = server.addUser({.login = "otro", .password = "Otro#20245"});
    SesionPrueba sesion(server, "ana", "Inicial#2024");
    // The id of another user is refused even though the session is logged in and the password
    // meets the rules.
    EXPECT_EQ(sesion.proxy().Cambio_Paswword(std::to_string(otro), "Robada#2024"), "PW_CAMBIO_RECHAZADO");
    // The password is compared with that of the session's own user, so one that is right for
    // another account answers "PW_False".
    EXPECT_EQ(sesion.proxy().Valida_Password_SM("Otro#20245"), "PW_False");
    EXPECT_EQ(sesion.proxy().Valida_Password_SM("Inicial#2024"), "PW_True");
    // The other user's password still works, so the refused change left that account as it was.
    EXPECT_EQ(flagDe("otro", "Otro#20245"), "0");

    // A refused login leaves the session anonymous: nothing is checked or changed.
    SesionPrueba fuera(server, "ana", "equivocada");
    // The two calls below mean something only if this login was really refused, so the test stops
    // here otherwise.
    ASSERT_EQ(fuera.flag(), "2");
    // Without a login the calls raise an error and do not answer "PW_False" or a refusal, even
    // with the right password and the user's own id.
    EXPECT_THROW(fuera.proxy().Valida_Password_SM("Inicial#2024"), std::exception);
    EXPECT_THROW(fuera.proxy().Cambio_Paswword(std::to_string(ana), "Robada#2024"), std::exception);
    EXPECT_EQ(flagDe("ana", "Inicial#2024"), "0");
}

}  // namespace
