// The user editor against a recording stand-in server: the steps of a save
// in each mode, the refusals of a login and a failed password answer.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <map>

#include "COT_GENERALES.h"
#include "COT_Usuarios_Busca.h"
#include "COT_Usuarios_BuscaCrear.h"
#include "UsuariosSupport.h"
#include "ui/testing/ScriptedHost.h"

namespace {

using namespace usuarios_prueba;
using TF = TF_COT_Usuarios_BuscaCrear;

// User 7 as "Q_RecuperaUsuario" answers it.
Textos UsuarioSiete()
{
    // A row of 32 columns, blank except where set below. The form reads them by position, so the
    // indexes matter. Branch "2", locality "2" and the profile codes refer to entries in the lists
    // that Servidor answers, which is how they become names on the form.
    Textos u(32, "");
    u[0] = "7";
    u[1] = "aperez";
    u[2] = "01/03/2026 09:00:00";
    u[3] = "ANA";
    u[4] = "PEREZ";
    u[5] = "2";
    u[6] = "T0142";
    u[7] = "S";
    u[8] = "SUP";
    u[9] = "41852367";
    u[14] = "C:\\MELER";
    u[15] = "S";
    u[18] = "AGE";
    u[20] = "APEREZ@ZOZIZ.PE";
    u[21] = "5";  // COTI_RRVV
    u[25] = "1";  // SETUP
    u[26] = "0";
    u[27] = "Administrador del Sistema";
    u[30] = "2";
    u[31] = "VIGENTE";
    return u;
}

// The stand-in server: lists for the selectors, user 7, the highest numbers.
struct Servidor {
    // The highest numbers are all different (7, 10, 20 and 30), so the next ones sent, 8, 11, 21
    // and 31, show which counter each statement used. Two profiles belong to SET, one to COTI_RRVV
    // and none to the other modules.
    std::map<std::string, std::string> respuestas = {
        {"Q_FechaSystem", RespuestaConsulta({{"15/03/2026 10:20:30"}})},
        {"Q_PerfilUsuarioCrea",
         RespuestaConsulta({{"GCA", "GERENTE COMERCIAL DE AREA"}, {"SUP", "SUPERVISOR"}, {"AGE", "AGENTE"}})},
        {"Q_PerfilUsuarioPrivada",
         RespuestaConsulta({{"GAG", "GERENTE DE AGENCIA"}, {"SUP", "SUPERVISOR"}, {"AGE", "AGENTE"}})},
        {"Q_LocalidadCrearUsuario", RespuestaConsulta({{"11", "1", "LIMA"}, {"12", "2", "AREQUIPA"}})},
        {"Q_Sucursales", RespuestaConsulta({{"1", "LIMA CENTRO"}, {"2", "MIRAFLORES"}})},
        {"Q_Accesos", RespuestaConsulta({{"5", "1", "S", "01/01/2026", "Cotizador", "COTI_RRVV"},
                                         {"1", "1", "S", "01/01/2026", "Administrador", "SET"},
                                         {"6", "2", "S", "01/01/2026", "Consulta", "SET"}})},
        {"Q_RecuperaUsuario", RespuestaConsulta({UsuarioSiete()})},
        {"Q_Max_Usuario", RespuestaConsulta({{"7"}})},
        {"Q_MaxCorr_LocalidadUsuario", RespuestaConsulta({{"10"}})},
        {"Q_MaxCorr_Pass", RespuestaConsulta({{"20"}})},
        {"Q_Max_RespaldoUsuario", RespuestaConsulta({{"30"}})},
        {"Actualiza_Password", "PW_ACTUALIZADA"},
    };

    // Answers by statement name. A statement without an entry gets "vacio" when it is a query
    // through querie_in and "Exito" otherwise. The login check has no entry, so by default a login
    // counts as free.
    PeerAnswer responde(const RecordedCall& call) const
    {
        const std::string nombre = Sentencia(call);
        const auto r = respuestas.find(nombre);
        if (r != respuestas.end()) return PeerAnswer::result(r->second);
        return PeerAnswer::result(call.method == "querie_in" ? "vacio" : "Exito");
    }
};

class COT_Usuarios_BuscaCrear : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The script reads servidor at the moment of each call. A test can therefore change an
        // answer, or replace the whole object, between two openings of the form and the next call
        // sees it.
        peer.setScript([this](const RecordedCall& call) { return servidor.responde(call); });
        // The connected user is shared state. It is set for each test and comes back as
        // ID_USUARIOING in the statements.
        UsuarioConectado = 1;
    }

    // Opens the editor in `modo` for user `id` and lets `actua` drive it.
    // `alMostrar` scripts what the form shows before `actua` drives it.
    void Abre(const std::string& modo, int id, const std::function<void(TF&)>& actua,
              const std::function<void()>& alMostrar = {})
    {
        // Mode and user id reach the form through these shared variables, so they are set before
        // it is built.
        OrigenUsuario = modo;
        ID_UsuarioEdita = id;
        TF form;
        host.expectModal<TF>([&](TF& f) {
            // The mark is taken when the form is already showing, so the queries that filled it
            // are not counted. Tests that do more before saving move the mark forward themselves.
            desde = peer.calls().size();
            actua(f);
        });
        if (alMostrar) alMostrar();
        resultado = form.ShowModal();
        host.verifyAllShown();
    }

    // The calls since the form was shown, the server clock left out.
    std::vector<RecordedCall> Llamadas() const
    {
        // The clock is left out so that the expected steps do not depend on how often the form
        // asks for the time. If nothing was sent since the mark, the list is empty.
        std::vector<RecordedCall> llamadas;
        const auto todas = peer.calls();
        for (std::size_t i = desde; i < todas.size(); ++i)
            if (Sentencia(todas[i]) != "Q_FechaSystem") llamadas.push_back(todas[i]);
        return llamadas;
    }
    Textos Pasos() const
    {
        Textos pasos;
        for (const RecordedCall& c : Llamadas()) pasos.push_back(Sentencia(c));
        return pasos;
    }
    // Returns the first call with that name. When there is none, the test is marked as failed and
    // an empty call is returned, so the remaining checks still run.
    RecordedCall Llamada(const std::string& nombre) const
    {
        for (const RecordedCall& c : Llamadas())
            if (Sentencia(c) == nombre) return c;
        ADD_FAILURE() << nombre << " was not sent";
        return {};
    }

    // Fills in a complete new user by item position. Branch 1 is MIRAFLORES with id 2, both
    // profiles at 2 are AGE, and locality 0 is LIMA, whose id is the second column, 1. The access
    // selector begins with "Sin Acceso", so its item 2 is Consulta, id 6. The password is left to
    // the caller, because generating one asks a question.
    static void LlenaNuevo(TF& f)
    {
        f.TE_Nombre->Text = "LUIS";
        f.TE_Apellido->Text = "RAMOS";
        f.TE_Login->Text = "lramos";
        f.TE_DNI->Text = "10293847";
        f.TE_CodigoTrabajador->Text = "T0300";
        f.TE_Mail->Text = "LRAMOS@ZOZIZ.PE";
        f.RXDBLK_Sucursal->ItemIndex = 1;
        f.RXDBLK_Perfil->ItemIndex = 2;
        f.RXDBLK_PerfilPrivada->ItemIndex = 2;
        f.Rx_Localidad->ItemIndex = 0;
        f.RX_Acc_Setup->ItemIndex = 2;
    }

    // The client is built on the peer and so has to be declared after it.
    RecordingPeer peer;
    Servidor servidor;
    ClientePeer cliente{peer};
    ui::ScriptedHost host;
    std::size_t desde = 0;
    int resultado = 0;
};

TEST_F(COT_Usuarios_BuscaCrear, EachSaveSendsTheStepsOfItsMode)
{
    // The closing steps shared by every successful save: a new locality record, the backup copy of
    // the user and the commit.
    const Textos localidadYRespaldo = {"Q_MaxCorr_LocalidadUsuario", "Q_Ins_UsuariosLocalidad",
                                       "Q_Max_RespaldoUsuario", "Q_Ins_Usuario_Respaldo", "Q_Update_Acepta"};
    // Puts the steps of one mode before the shared ones and the password steps between the
    // locality and the backup. For con({A}, clave) the order is A, the two locality steps, the
    // three password steps, the two backup steps and the commit.
    const auto con = [&](Textos antes, const Textos& clave = {}) {
        Textos pasos = std::move(antes);
        const auto respaldo = std::find(localidadYRespaldo.begin(), localidadYRespaldo.end(), "Q_Max_RespaldoUsuario");
        pasos.insert(pasos.end(), localidadYRespaldo.begin(), respaldo);
        pasos.insert(pasos.end(), clave.begin(), clave.end());
        pasos.insert(pasos.end(), respaldo, localidadYRespaldo.end());
        return pasos;
    };
    const Textos clave = {"Q_UpdatePass", "Q_MaxCorr_Pass", "Actualiza_Password"};
    const Textos edicion = {"Q_UpdateUsuario", "Q_NoVig_UsuarioLocalidad"};
    // The steps of an edit open with the begin. previos holds what has to happen before the user
    // is updated, namely checking a changed login or ending relations; the old locality is retired
    // right after the update.
    const auto edita = [&](Textos previos) {
        Textos pasos = {"Q_Update_inicia"};
        pasos.insert(pasos.end(), previos.begin(), previos.end());
        pasos.insert(pasos.end(), edicion.begin(), edicion.end());
        return pasos;
    };

    struct Caso {
        std::string nombre;
        std::string modo;
        std::function<void(TF&, ui::ScriptedHost&)> cambia;  // besides confirming the save
        Textos pasos;
    };
    // User 7 starts with SUP, item 1 of the first profile list, and AGE, item 2 of the second, so
    // the indexes chosen here are real changes. Only a changed profile ends relations, only a
    // changed login is checked, and only a generated password adds the password steps. A plain
    // edit has none of these.
    const std::vector<Caso> casos = {
        {"create", "CREAR",
         [](TF& f, ui::ScriptedHost& h) {
             LlenaNuevo(f);
             h.expectMessage("Generará Password. ¿Desea continuar?", ui::MsgDlgType::Confirmation).answer(ui::mrYes);
             f.BitBtn1Click();
         },
         con({"Q_Update_inicia", "Q_Verif_Usuario", "Q_Max_Usuario", "Q_Ins_Usuario"}, clave)},
        {"edit", "EDITAR", [](TF&, ui::ScriptedHost&) {}, con(edita({}))},
        {"edit with a new life-annuity profile", "EDITAR",
         [](TF& f, ui::ScriptedHost&) { f.RXDBLK_Perfil->ItemIndex = 0; }, con(edita({"Q_NoVig_RelacionesRRVV"}))},
        {"edit with a new Pelmora profile", "EDITAR",
         [](TF& f, ui::ScriptedHost&) { f.RXDBLK_PerfilPrivada->ItemIndex = 1; },
         con(edita({"Q_NoVig_RelacionesPrivada"}))},
        {"edit with both profiles new", "EDITAR",
         [](TF& f, ui::ScriptedHost&) {
             f.RXDBLK_Perfil->ItemIndex = 0;
             f.RXDBLK_PerfilPrivada->ItemIndex = 0;
         },
         con(edita({"Q_NoVig_RelacionesRRVV", "Q_NoVig_RelacionesPrivada"}))},
        {"edit with a generated password", "EDITAR",
         [](TF& f, ui::ScriptedHost& h) {
             h.expectMessage("Generará nueva Password. ¿Desea continuar?", ui::MsgDlgType::Confirmation)
                 .answer(ui::mrYes);
             // In edit mode a second message reminds the user that the new password counts only
             // after saving; create mode does not show it.
             h.expectMessage("Para que la Password sea valida debe presionar el Boton Grabar");
             f.BitBtn1Click();
         },
         con(edita({}), clave)},
        {"edit with a changed login", "EDITAR", [](TF& f, ui::ScriptedHost&) { f.TE_Login->Text = "aperez2"; },
         con(edita({"Q_Verif_Usuario"}))},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const bool crea = c.modo == "CREAR";
        Abre(c.modo, crea ? 0 : 7, [&](TF& f) {
            c.cambia(f, host);
            host.expectMessage(crea ? "Creará un nuevo Usuario. ¿Desea Continuar?"
                                    : "Actualizará la información del Usuario. ¿Desea Continuar?",
                               ui::MsgDlgType::Confirmation)
                .answer(ui::mrYes);
            // The sum is not zero as soon as either profile changed. The warning is expected once,
            // even when both did, since a single answer covers them.
            if (std::count(c.pasos.begin(), c.pasos.end(), "Q_NoVig_RelacionesRRVV") +
                std::count(c.pasos.begin(), c.pasos.end(), "Q_NoVig_RelacionesPrivada"))
                host.expectMessage("Esta modificando perfil del Usuario. Si posee relaciones comerciales estan seran "
                                   "eliminadas. Desea Continuar?",
                                   ui::MsgDlgType::Confirmation)
                    .answer(ui::mrYes);
            host.expectMessage(crea ? "Usuario creado con exito." : "Actualización de información realizada con exito.");
            // Moves the mark to just before the save, so that whatever the changes above sent does
            // not mix with the steps under test.
            desde = peer.calls().size();
            f.BB_AgregarClick();
        });
        EXPECT_EQ(Pasos(), c.pasos);
        // A successful save closes the form by itself with mrOk; the drive never presses the exit
        // button.
        EXPECT_EQ(resultado, ui::mrOk);
    }
}

TEST_F(COT_Usuarios_BuscaCrear, TheSaveSendsTheFieldsInTheirOrder)
{
    std::string password;
    Abre("CREAR", 0, [&](TF& f) {
        LlenaNuevo(f);
        host.expectMessage("Generará Password. ¿Desea continuar?", ui::MsgDlgType::Confirmation).answer(ui::mrYes);
        f.BitBtn1Click();
        // The password has to be copied while the form is open, because closing it empties the
        // box.
        password = f.TE_PASS->Text;
        EXPECT_EQ(f.TE_PASS->PasswordChar.get(), 0);  // shown once generated
        host.expectMessage("Creará un nuevo Usuario. ¿Desea Continuar?", ui::MsgDlgType::Confirmation).answer(ui::mrYes);
        host.expectMessage("Usuario creado con exito.");
        desde = peer.calls().size();
        f.BB_AgregarClick();
    });
    const RecordedCall alta = Llamada("Q_Ins_Usuario");
    // Names and order are both compared, so adding, dropping or moving a parameter fails here.
    EXPECT_EQ(NombresParametros(alta),
              (Textos{"ID_USUARIO", "LOGIN", "FECHA", "NOMBRE", "APELLIDO", "ID_SUCURSAL", "CODIGO_TRAB", "ID_PERFIL",
                      "DNI", "ID_MATRIZACCESO", "ID_USUARIOING", "DIRECTORIO", "HABILITADO", "INTENTOS",
                      "ID_PERFIL_PRIVADA", "PASS_RESETEADA", "MAIL", "COTI_RRVV", "COTI_PRIV", "POL", "PENS", "SETUP",
                      "RES"}));
    // The new id is the highest one plus one: 7 becomes 8. The same id has to appear in the
    // password call below.
    EXPECT_EQ(Parametro(alta, "ID_USUARIO"), "8");
    EXPECT_EQ(Parametro(alta, "FECHA"), "15/03/2026 10:20:30");
    EXPECT_EQ(Parametro(alta, "ID_SUCURSAL"), "2");
    EXPECT_EQ(Parametro(alta, "ID_PERFIL"), "AGE");
    EXPECT_EQ(Parametro(alta, "ID_PERFIL_PRIVADA"), "AGE");
    // A module left at "Sin Acceso" is sent as 0, not as a blank. SETUP carries the id of the
    // chosen profile, 6, and not its position in the list.
    EXPECT_EQ(Parametro(alta, "COTI_RRVV"), "0");
    EXPECT_EQ(Parametro(alta, "SETUP"), "6");
    EXPECT_EQ(Parametro(alta, "ID_USUARIOING"), "1");

    const RecordedCall localidad = Llamada("Q_Ins_UsuariosLocalidad");
    EXPECT_EQ(NombresParametros(localidad), (Textos{"ID_CORR", "ID_USUARIO", "ID_LOCALIDAD", "ID_USUARIOING", "FECHA_ING"}));
    // The locality has a counter of its own, 10 + 1. ID_LOCALIDAD is 1, the second column of the
    // LIMA row, and not the 11 in its first column.
    EXPECT_EQ(Parametro(localidad, "ID_CORR"), "11");
    EXPECT_EQ(Parametro(localidad, "ID_LOCALIDAD"), "1");

    const RecordedCall clave = Llamada("Actualiza_Password");
    // The password call carries its own next number (20 + 1), the new user's id and exactly the
    // text that the box showed.
    EXPECT_EQ(clave.arguments, (Textos{"21", "8", password}));

    const RecordedCall respaldo = Llamada("Q_Ins_Usuario_Respaldo");
    // The backup repeats the parameters of the insert in the same order and adds the locality, the
    // action and its own number (30 + 1) at the end.
    EXPECT_EQ(NombresParametros(respaldo),
              (Textos{"ID_USUARIO", "LOGIN", "FECHA", "NOMBRE", "APELLIDO", "ID_SUCURSAL", "CODIGO_TRAB", "ID_PERFIL",
                      "DNI", "ID_MATRIZACCESO", "ID_USUARIOING", "DIRECTORIO", "HABILITADO", "INTENTOS",
                      "ID_PERFIL_PRIVADA", "PASS_RESETEADA", "MAIL", "COTI_RRVV", "COTI_PRIV", "POL", "PENS", "SETUP",
                      "RES", "ID_LOCALIDAD", "ACCION", "ID_CORR"}));
    EXPECT_EQ(Parametro(respaldo, "ACCION"), "CREA");
    EXPECT_EQ(Parametro(respaldo, "ID_CORR"), "31");
    EXPECT_EQ(Parametro(respaldo, "ID_LOCALIDAD"), "1");
    EXPECT_EQ(Parametro(respaldo, "SETUP"), "6");
}

TEST_F(COT_Usuarios_BuscaCrear, EditShowsTheUserAndSendsItsUpdate)
{
    // Each selector has to turn a stored code into the matching name: branch 2 into MIRAFLORES,
    // locality 2 into AREQUIPA, access 5 into Cotizador. An access without a profile reads "Sin
    // Acceso". The password box stays empty, because an edit does not change the password unless
    // one is generated.
    Abre("EDITAR", 7, [&](TF& f) {
        EXPECT_EQ(f.Panel1->text().toStdString(), "Editar Usuarios");
        EXPECT_EQ(f.TE_Login->Text.get(), "aperez");
        EXPECT_EQ(f.TE_Mail->Text.get(), "APEREZ@ZOZIZ.PE");
        EXPECT_EQ(f.TE_Estado->Text.get(), "VIGENTE");
        EXPECT_EQ(f.TE_UsuarioCrea->Text.get(), "Administrador del Sistema");
        EXPECT_EQ(f.RXDBLK_Sucursal->Text.get(), "MIRAFLORES");
        EXPECT_EQ(f.RXDBLK_Perfil->Text.get(), "SUPERVISOR");
        EXPECT_EQ(f.RXDBLK_PerfilPrivada->Text.get(), "AGENTE");
        EXPECT_EQ(f.Rx_Localidad->Text.get(), "AREQUIPA");
        EXPECT_EQ(f.RX_Acc_CotizadorRRVV->Text.get(), "Cotizador");
        EXPECT_EQ(f.RX_Acc_Setup->Text.get(), "Administrador");
        EXPECT_EQ(f.RX_Acc_Polizas->Text.get(), "Sin Acceso");
        EXPECT_TRUE(f.TE_PASS->Text.get().empty());
        EXPECT_FALSE(f.BB_Descargar->isHidden());
        f.TE_Nombre->Text = "ANA MARIA";
        host.expectMessage("Actualizará la información del Usuario. ¿Desea Continuar?", ui::MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        host.expectMessage("Actualización de información realizada con exito.");
        desde = peer.calls().size();
        f.BB_AgregarClick();
    });
    const RecordedCall cambio = Llamada("Q_UpdateUsuario");
    // The order differs from the insert: ID_USUARIO comes after DIRECTORIO, and FECHA after MAIL.
    // HABILITADO, INTENTOS and PASS_RESETEADA are not sent, so an edit leaves them out of the
    // update.
    EXPECT_EQ(NombresParametros(cambio),
              (Textos{"LOGIN", "NOMBRE", "APELLIDO", "ID_SUCURSAL", "CODIGO_TRAB", "ID_PERFIL", "DNI",
                      "ID_MATRIZACCESO", "ID_USUARIOING", "DIRECTORIO", "ID_USUARIO", "ID_PERFIL_PRIVADA", "MAIL",
                      "FECHA", "COTI_RRVV", "COTI_PRIV", "POL", "PENS", "SETUP", "RES"}));
    EXPECT_EQ(Parametro(cambio, "NOMBRE"), "ANA MARIA");
    EXPECT_EQ(Parametro(cambio, "ID_USUARIO"), "7");
    // Only the name was changed. The access id and the folder have to travel back as they were
    // loaded, or a small edit would wipe them.
    EXPECT_EQ(Parametro(cambio, "COTI_RRVV"), "5");
    EXPECT_EQ(Parametro(cambio, "DIRECTORIO"), "C:\\MELER");
    EXPECT_EQ(Parametro(Llamada("Q_Ins_Usuario_Respaldo"), "ACCION"), "EDITA");
}

TEST_F(COT_Usuarios_BuscaCrear, RefusedLoginsAndFailedAnswersRollBackAndKeepTheFormOpen)
{
    struct Caso {
        std::string nombre;
        std::string modo;
        std::function<void(TF&)> cambia;
        // The answers that differ from the defaults in this case, by statement name; an empty map
        // means that the typed data alone causes the refusal.
        std::map<std::string, std::string> respuestas;
        std::string mensaje;
        Textos pasos;
    };
    // The point of failure decides how far the save gets. A login with a blank stops after the
    // begin without a check on the server. A failed password answer does not stop the later steps,
    // but a rollback takes the place of the commit. An unreadable highest number stops at once, as
    // the next number cannot be worked out. Each case ends with Rollback_Transaction, even after a
    // refused begin or commit.
    const std::vector<Caso> casos = {
        {"a login with a blank", "CREAR", [](TF& f) { f.TE_Login->Text = "l ramos"; }, {},
         "Login tiene espacios en blanco. Proceso cancelado", {"Q_Update_inicia", "Rollback_Transaction"}},
        {"a login in use", "CREAR", [](TF&) {}, {{"Q_Verif_Usuario", RespuestaConsulta({{"3"}})}},
         "Login se encuentra vigente. Modifique el Login",
         {"Q_Update_inicia", "Q_Verif_Usuario", "Rollback_Transaction"}},
        {"an edited login with a blank", "EDITAR", [](TF& f) { f.TE_Login->Text = "ana perez"; }, {},
         "Login tiene espacios en blanco. Proceso cancelado", {"Q_Update_inicia", "Rollback_Transaction"}},
        {"an edited login in use", "EDITAR", [](TF& f) { f.TE_Login->Text = "jrojas"; },
         {{"Q_Verif_Usuario", RespuestaConsulta({{"3"}})}}, "Login se encuentra vigente. Modifique el Login",
         {"Q_Update_inicia", "Q_Verif_Usuario", "Rollback_Transaction"}},
        {"a refused begin", "EDITAR", [](TF&) {}, {{"Q_Update_inicia", "TRANSACCION Ya hay una transacción abierta"}},
         "No se pudo actualizar la informacion. Intente nuevamente", {"Q_Update_inicia", "Rollback_Transaction"}},
        {"a failed password answer", "CREAR", [](TF&) {}, {{"Actualiza_Password", "SIN_DERECHO no"}},
         "No se pudo actualizar la informacion. Intente nuevamente",
         {"Q_Update_inicia", "Q_Verif_Usuario", "Q_Max_Usuario", "Q_Ins_Usuario", "Q_MaxCorr_LocalidadUsuario",
          "Q_Ins_UsuariosLocalidad", "Q_UpdatePass", "Q_MaxCorr_Pass", "Actualiza_Password", "Q_Max_RespaldoUsuario",
          "Q_Ins_Usuario_Respaldo", "Rollback_Transaction"}},
        {"a refused commit", "EDITAR", [](TF&) {}, {{"Q_Update_Acepta", "SQL no"}},
         "No se pudo actualizar la informacion. Intente nuevamente",
         {"Q_Update_inicia", "Q_UpdateUsuario", "Q_NoVig_UsuarioLocalidad", "Q_MaxCorr_LocalidadUsuario",
          "Q_Ins_UsuariosLocalidad", "Q_Max_RespaldoUsuario", "Q_Ins_Usuario_Respaldo", "Q_Update_Acepta",
          "Rollback_Transaction"}},
        {"an unreadable highest number", "EDITAR", [](TF&) {}, {{"Q_MaxCorr_LocalidadUsuario", "vacio"}},
         "Problemas para realizar la operacion. Intente Nuevamente",
         {"Q_Update_inicia", "Q_UpdateUsuario", "Q_NoVig_UsuarioLocalidad", "Q_MaxCorr_LocalidadUsuario",
          "Rollback_Transaction"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Starts again from the default answers, so that a failure scripted for one case does not
        // carry over into the next.
        Servidor base;
        servidor = base;
        for (const auto& [nombre, respuesta] : c.respuestas) servidor.respuestas[nombre] = respuesta;
        const bool crea = c.modo == "CREAR";
        Abre(c.modo, crea ? 0 : 7, [&](TF& f) {
            if (crea) {
                LlenaNuevo(f);
                host.expectMessage("Generará Password. ¿Desea continuar?", ui::MsgDlgType::Confirmation)
                    .answer(ui::mrYes);
                f.BitBtn1Click();
            }
            // Runs after LlenaNuevo, so the login that a case types replaces the valid one.
            c.cambia(f);
            host.expectMessage(crea ? "Creará un nuevo Usuario. ¿Desea Continuar?"
                                    : "Actualizará la información del Usuario. ¿Desea Continuar?",
                               ui::MsgDlgType::Confirmation)
                .answer(ui::mrYes);
            host.expectMessage(c.mensaje);
            desde = peer.calls().size();
            f.BB_AgregarClick();
            // A failed save has to leave the buttons usable, so that the user can correct the data
            // and try again or leave.
            EXPECT_TRUE(f.BB_Agregar->isEnabled());
            EXPECT_TRUE(f.SB_Salir->isEnabled());
        });
        EXPECT_EQ(Pasos(), c.pasos);
        EXPECT_EQ(resultado, ui::mrCancel);  // still open until the user leaves
        // The wait cursor has to be restored on the failure paths too, where the save ends early.
        EXPECT_TRUE(host.hourglassBalanced());
    }
}

TEST_F(COT_Usuarios_BuscaCrear, ChecksComeBeforeAnyQuestionAndSendNothing)
{
    Abre("CREAR", 0, [&](TF& f) {
        // Each click stops at the first check that fails and shows just that message, so the
        // sequence fixes the order of the checks. Filling in one value moves the save on to the
        // next message.
        host.expectMessage("Perfil de Usuario Pelmora No ingresado. Intente nuevamente.");
        f.BB_AgregarClick();
        f.RXDBLK_PerfilPrivada->ItemIndex = 0;
        host.expectMessage("Localidad No Ingresada. Intente Nuevamente");
        f.BB_AgregarClick();
        LlenaNuevo(f);
        // An address needs more than text on both sides of the at sign: without an ending such as
        // .PE it is refused.
        f.TE_Mail->Text = "LRAMOS@ZOZIZ";
        host.expectMessage("email Ingresado no es valido. Intente Nuevamente");
        f.BB_AgregarClick();
        f.TE_Mail->Text = "LRAMOS@ZOZIZ.PE";
        host.expectMessage("Password No Ingresado. Intente Nuevamente");
        f.BB_AgregarClick();
        // With a typed password all checks pass and the question is reached at last. Answering no
        // ends the save there, so the whole test sends nothing.
        host.expectMessage("Creará un nuevo Usuario. ¿Desea Continuar?", ui::MsgDlgType::Confirmation)
            .answer(ui::mrNo);
        f.TE_PASS->Text = "x";
        f.BB_AgregarClick();
    });
    EXPECT_EQ(Pasos(), Textos{});
}

// A stored value the selector's list does not hold (a branch, locality,
// sales profile or access profile no longer current) shows no item, never
// another one, and the save refuses to send it.
TEST_F(COT_Usuarios_BuscaCrear, AStoredValueNotListedShowsNoItemAndIsNotSaved)
{
    // columna is the position in the row of UsuarioSiete that gets the unlisted valor. selector is
    // a pointer to a member, so one loop can look at a different box of the form in each case.
    struct Caso {
        int columna;
        std::string valor;
        ui::TComboBox* TF::*selector;
        std::string mensaje;
    };
    const std::vector<Caso> casos = {
        {5, "9", &TF::RXDBLK_Sucursal, "Sucursal No Ingresada. Intente Nuevamente"},
        {30, "9", &TF::Rx_Localidad, "Localidad No Ingresada. Intente Nuevamente"},
        {8, "XYZ", &TF::RXDBLK_Perfil, "Perfil No Ingresado. Intente Nuevamente"},
        {21, "8", &TF::RX_Acc_CotizadorRRVV, "Acceso Modulo Cotizador RRVV No Ingresado. Intente Nuevamente"},
        {25, "8", &TF::RX_Acc_Setup, "Acceso Rezuva ZozIz No Ingresado. Intente Nuevamente"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensaje);
        // Each case starts from a fresh copy of user 7, so exactly one value is unlisted and the
        // message can only come from that one.
        Textos usuario = UsuarioSiete();
        usuario[static_cast<std::size_t>(c.columna)] = c.valor;
        servidor.respuestas["Q_RecuperaUsuario"] = RespuestaConsulta({usuario});
        Abre("EDITAR", 7, [&](TF& f) {
            // An index of -1 is what makes the save refuse. If the box fell back to its first
            // item, the save would quietly store another branch or access for the user.
            EXPECT_EQ((f.*c.selector)->ItemIndex, -1);
            EXPECT_EQ((f.*c.selector)->Text.get(), "");
            host.expectMessage(c.mensaje);
            f.BB_AgregarClick();
        });
        EXPECT_EQ(Pasos(), Textos{}) << "nothing is sent";
    }
}

TEST_F(COT_Usuarios_BuscaCrear, ViewModeShowsTheUserAndOffersNoChange)
{
    Abre("VISUALIZA", 7, [&](TF& f) {
        EXPECT_EQ(f.Panel1->text().toStdString(), "Visualización Usuarios");
        EXPECT_EQ(f.Gb1->title().toStdString(), " Visualización Usuarios ");
        EXPECT_FALSE(f.Gb1->isEnabled());
        EXPECT_TRUE(f.BB_Agregar->isHidden());
        EXPECT_TRUE(f.BitBtn1->isHidden());
        EXPECT_TRUE(f.BB_Directorio->isHidden());
        EXPECT_FALSE(f.BB_Descargar->isHidden());
        EXPECT_EQ(f.TE_Nombre->Text.get(), "ANA");
        // No message is scripted and no call is expected: the handler has to return at once even
        // when it is called directly, since hiding the button does not prevent that.
        f.BB_AgregarClick();  // nothing to save in this mode
    });
    EXPECT_EQ(Pasos(), Textos{});
}

TEST_F(COT_Usuarios_BuscaCrear, CreateModeStartsEmptyAndALoadFailureDisablesTheSave)
{
    Abre("CREAR", 0, [&](TF& f) {
        EXPECT_TRUE(f.TE_Estado->isHidden());
        EXPECT_TRUE(f.Label14->isHidden());
        EXPECT_TRUE(f.BB_Descargar->isHidden());
        EXPECT_EQ(f.RXDBLK_Perfil->ItemIndex.get(), -1);
        EXPECT_EQ(f.RXDBLK_Perfil->Items.Count(), 3);
        EXPECT_EQ(f.RX_Acc_Setup->Text.get(), "Sin Acceso");
        // "Sin Acceso" and the two SET profiles make three items. Pensiones has no profile in the
        // answers and is left with "Sin Acceso" alone, so an unused module can still be saved.
        EXPECT_EQ(f.RX_Acc_Setup->Items.Count(), 3);
        EXPECT_EQ(f.RX_Acc_Pensiones->Items.Count(), 1);
        EXPECT_EQ(f.TE_PASS->PasswordChar.get(), u'*');
        EXPECT_TRUE(f.BB_Agregar->isEnabled());
    });

    // An answer that cannot be read makes the load fail. The form still opens, but with its fields
    // and the save disabled, so half-loaded data cannot overwrite the user.
    servidor.respuestas["Q_Accesos"] = "no es json";
    // The load message comes up while the form is being shown, before the drive gets control, so
    // it is scripted through the last argument.
    Abre(
        "EDITAR", 7,
        [&](TF& f) {
            EXPECT_FALSE(f.BB_Agregar->isEnabled());
            EXPECT_FALSE(f.Gb1->isEnabled());
        },
        [&] { host.expectMessage("Existen Problemas para acceder a la informacion. Intente nuevamente."); });
}

TEST_F(COT_Usuarios_BuscaCrear, TheGeneratedPasswordIsGoneWhenTheFormCloses)
{
    // The form is built here and not through Abre, whose form no longer exists once it returns.
    // This one has to outlive ShowModal so that its password box can be read after closing.
    OrigenUsuario = "CREAR";
    ID_UsuarioEdita = 0;
    TF form;
    host.expectModal<TF>([&](TF& f) {
        host.expectMessage("Generará Password. ¿Desea continuar?", ui::MsgDlgType::Confirmation).answer(ui::mrYes);
        f.BitBtn1Click();
        EXPECT_EQ(f.TE_PASS->Text.get().size(), 8u);
        // GeneroPass is shared and outlives the form. It has to be false again after closing, or
        // the next form opened could take a password as generated when none was.
        EXPECT_TRUE(GeneroPass);
        // A generated password not yet saved is typed work: leaving asks first.
        host.expectMessage("¿Desea descartar los valores ingresados?", ui::MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        f.SB_SalirClick();
    });
    form.ShowModal();
    host.verifyAllShown();
    EXPECT_TRUE(form.TE_PASS->Text.get().empty());
    EXPECT_FALSE(GeneroPass);
}

}  // namespace
