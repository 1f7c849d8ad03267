// The user list: what a search sends and shows (against a recording
// stand-in), and the whole life of a user against a real zoziz-server:
// create, log in, edit, delete, re-enable, and both workbooks.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "COT_GENERALES.h"
#include "COT_Usuarios_Busca.h"
#include "COT_Usuarios_BuscaCrear.h"
#include "COT_Usuarios_Comun.h"
#include "COT_Utiles.h"
#include "LeeLibro.h"
#include "Rechazos.h"
#include "SesionPrueba.h"
#include "TestServer.h"
#include "UsuariosSupport.h"
#include "ui/testing/ScriptedHost.h"

namespace {

using namespace usuarios_prueba;
using TL = TF_COT_Usuarios_Busca;
using TF = TF_COT_Usuarios_BuscaCrear;
using Rows = std::vector<std::vector<std::string>>;

// The list is opened, `actua` acts as the user, then it is closed.
void Pantalla(ui::ScriptedHost& host, const std::function<void(TL&)>& actua)
{
    // The form is built first because the expectation is typed on it, and `actua` runs inside
    // ShowModal, while the list is open. An ASSERT that fails in `actua` returns from that lambda
    // and no further, so the closing check below still runs.
    TL lista;
    host.expectModal<TL>([&](TL& f) { actua(f); });
    lista.ShowModal();
    // Checked per opening: a test that opens the list several times learns at which opening an
    // expected dialog failed to appear.
    host.verifyAllShown();
}

// The grid's rows below the header.
Rows Grilla(const TL& f)
{
    // Columns come out as surname, name, login and state, the order of the row literals in the
    // tests. A search that lists nobody still leaves one blank row below the header, so an empty
    // list reads as {"", "", "", ""} and not as zero rows.
    Rows filas;
    for (int r = 1; r < f.DBG_Usuarios->RowCount; ++r) {
        std::vector<std::string> fila;
        for (int c = 0; c < 4; ++c) fila.push_back(f.DBG_Usuarios->Cells[c][r]);
        filas.push_back(fila);
    }
    return filas;
}

// ---------------------------------------------------------------------------
// Against a recording stand-in.

class COT_Usuarios_Busca : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Answers are chosen by statement name at the moment of each call. The lambda captures
        // `this`, so a test can change `falla` between two searches and the next one sees the new
        // value.
        peer.setScript([this](const RecordedCall& call) {
            const std::string nombre = Sentencia(call);
            if (nombre == "Q_PerfilUsuario") return PeerAnswer::rows({{"T", "TODOS"}, {"SUP", "SUPERVISOR"}});
            if (nombre == "Q_TiposUsuarios") return PeerAnswer::rows({{"AGE", "AGENTE"}, {"T", "TODOS"}});
            // The highest user id bounds the search: the form asks for ids 1 to 4 one by one, so
            // this value fixes how many Q_usuariosVig calls a search makes.
            if (nombre == "Q_Max_Usuario") return PeerAnswer::rows({{"4"}});
            if (nombre == "Q_usuariosVig") {
                const std::string id = Parametro(call, "ID_USUARIO");
                // `falla` starts empty and matches no id, so searches succeed until a test names
                // one.
                if (id == falla) return PeerAnswer::error("SQL la base de datos rechazó Q_usuariosVig");
                // Id 2 is a gap in the numbering. The search has to step over it and go on, which
                // is why ids 1, 3 and 4 give three rows.
                if (id == "2") return PeerAnswer::result("vacio");
                // The row must have 22 columns because the form reads by position. The grid shows
                // columns 4, 3, 1 and 18 as surname, name, login and state.
                Textos u(22, "");
                u[0] = id;
                u[1] = "user" + id;
                u[3] = "NOMBRE" + id;
                u[4] = "APELLIDO" + id;
                u[7] = "S";
                u[18] = "VIGENTE";
                // User 3 differs from the others here and not in the state text, so the re-enable
                // button can be shown to follow this column and not the word in the grid.
                u[21] = id == "3" ? "N" : "S";
                return PeerAnswer::rows({u});
            }
            // Statements without a case of their own get a neutral answer: no rows for a query,
            // success for the rest.
            return PeerAnswer::result(call.method == "querie_in" ? "vacio" : "Exito");
        });
    }

    std::vector<RecordedCall> Busquedas() const
    {
        // Filters out the calls that fill the combos and ask for the highest id, leaving the
        // per-user searches in the order they were sent.
        std::vector<RecordedCall> llamadas;
        for (const RecordedCall& c : peer.calls())
            if (Sentencia(c) == "Q_usuariosVig") llamadas.push_back(c);
        return llamadas;
    }

    RecordingPeer peer;
    // Declared after `peer`, which it is built from, so it is also destroyed before it.
    ClientePeer cliente{peer};
    ui::ScriptedHost host;
    std::string falla;  // the user id whose search answers an error
};

// One click sends one call per id, with the same criteria in each. With a highest id of 4 that
// makes four calls, of which id 2 answers empty, so the grid and the counter end at 3.
TEST_F(COT_Usuarios_Busca, ASearchSendsItsCriteriaForEveryUserId)
{
    Pantalla(host, [&](TL& f) {
        EXPECT_EQ(f.RXDBLK_Perfil->Text.get(), "TODOS");
        EXPECT_EQ(f.RXDBLK_PerfilPrivada->Text.get(), "TODOS");
        EXPECT_EQ(f.CB_TipoUsuario->Text.get(), "Sólo Usuarios Vigentes");
        EXPECT_EQ(f.DBG_Usuarios->Cells[0][0].str(), "Apellido Usuario");
        EXPECT_EQ(f.DBG_Usuarios->ColWidths[2], 130);

        f.TE_Nombre->Text = " ANA ";
        f.TE_Login->Text = " aperez ";
        // Index 0 is the first row answered for this combo, AGE, so the code "AGE" is what has to
        // be sent, not the text "AGENTE".
        f.RXDBLK_PerfilPrivada->ItemIndex = 0;
        // The third entry asks for users in every state and travels as "T". The entry before it
        // lists deleted users.
        f.CB_TipoUsuario->ItemIndex = 2;
        f.BB_BuscarClick();

        EXPECT_EQ(Grilla(f), (Rows{{"APELLIDO1", "NOMBRE1", "user1", "VIGENTE"},
                                   {"APELLIDO3", "NOMBRE3", "user3", "VIGENTE"},
                                   {"APELLIDO4", "NOMBRE4", "user4", "VIGENTE"}}));
        EXPECT_EQ(f.CE_NumUsuarios->Text.get(), "3");
    });
    const auto busquedas = Busquedas();
    // Fatal, because the loop below would say little about a wrong number of calls. Exactly four
    // also proves that opening and closing the list search for nobody.
    ASSERT_EQ(busquedas.size(), 4u);
    for (std::size_t i = 0; i < busquedas.size(); ++i) {
        // The whole list of names is compared, so an added, missing or reordered parameter fails
        // here even if the values checked below are right.
        EXPECT_EQ(NombresParametros(busquedas[i]),
                  (Textos{"VIGENTE", "NOMBRE", "APELLIDO", "LOGIN", "PERFILRRVV", "PERFILPLM", "ID_USUARIO"}));
        EXPECT_EQ(Parametro(busquedas[i], "VIGENTE"), "T");
        EXPECT_EQ(Parametro(busquedas[i], "NOMBRE"), "%ANA%");
        EXPECT_EQ(Parametro(busquedas[i], "APELLIDO"), "TODOS");
        EXPECT_EQ(Parametro(busquedas[i], "LOGIN"), "aperez");
        EXPECT_EQ(Parametro(busquedas[i], "PERFILRRVV"), "T");
        EXPECT_EQ(Parametro(busquedas[i], "PERFILPLM"), "AGE");
        // The loop counts from 0 and user ids from 1, so call 0 must carry id 1 and call 3 id 4.
        EXPECT_EQ(Parametro(busquedas[i], "ID_USUARIO"), std::to_string(i + 1));
    }
}

// The row buttons are set by the mouse handler, not by the search, so each step moves Row and then
// fires DBG_UsuariosMouseUp by hand.
TEST_F(COT_Usuarios_Busca, RowCommandsFollowTheClickedRow)
{
    Pantalla(host, [&](TL& f) {
        EXPECT_FALSE(f.BB_Editar->isEnabled());
        f.DBG_UsuariosMouseUp();  // nothing listed yet
        EXPECT_FALSE(f.BB_Editar->isEnabled());
        f.BB_BuscarClick();
        // Grid row and user id part ways after the gap: row 1 is user 1, row 2 is user 3.
        f.DBG_Usuarios->Row = 2;  // user 3, disabled
        f.DBG_UsuariosMouseUp();
        EXPECT_TRUE(f.BB_Editar->isEnabled());
        EXPECT_TRUE(f.BB_Eliminar->isEnabled());
        EXPECT_TRUE(f.BB_Habilita->isEnabled());
        f.DBG_Usuarios->Row = 1;  // user 1, enabled
        f.DBG_UsuariosMouseUp();
        EXPECT_FALSE(f.BB_Habilita->isEnabled());
        // Answering No keeps the editor from opening, and no expectation for it is set. The row
        // buttons go off all the same, so the user has to click a row again before editing or
        // deleting.
        host.expectMessage("Creará un Usuario. ¿Desea continuar?", ui::MsgDlgType::Confirmation).answer(ui::mrNo);
        f.BB_AgregarClick();
        EXPECT_FALSE(f.BB_Editar->isEnabled());
        EXPECT_FALSE(f.BB_Eliminar->isEnabled());
    });
}

TEST_F(COT_Usuarios_Busca, AFailedSearchSaysSoAndCountsOnlyTheRowsListed)
{
    Pantalla(host, [&](TL& f) {
        f.BB_BuscarClick();
        EXPECT_EQ(f.CE_NumUsuarios->Text.get(), "3");

        // Ids 1 and 3 are already listed when id 4 fails. Those rows stay and the counter says 2,
        // replacing the 3 of the search before.
        falla = "4";
        host.expectMessage("Existen Problemas para acceder a la informacion. Intente nuevamente.");
        f.BB_BuscarClick();
        EXPECT_EQ(Grilla(f), (Rows{{"APELLIDO1", "NOMBRE1", "user1", "VIGENTE"},
                                   {"APELLIDO3", "NOMBRE3", "user3", "VIGENTE"}}));
        EXPECT_EQ(f.CE_NumUsuarios->Text.get(), "2");
        // The search must give these buttons back on its error path too, or the user could neither
        // retry nor leave.
        EXPECT_TRUE(f.BB_Buscar->isEnabled());
        EXPECT_TRUE(f.SB_Salir->isEnabled());

        // The failure now comes at the first id, before a row is added. The rows of the previous
        // search must be gone, leaving the single blank row and a count of 0.
        falla = "1";
        host.expectMessage("Existen Problemas para acceder a la informacion. Intente nuevamente.");
        f.BB_BuscarClick();
        EXPECT_EQ(f.CE_NumUsuarios->Text.get(), "0");
        EXPECT_EQ(Grilla(f), (Rows{{"", "", "", ""}}));
        // That blank row must not count as data: the download stops at this message, before asking
        // anything or offering a file name.
        host.expectMessage("No existen usuarios encontrados para ingresar a excel.");
        f.BB_DescargarClick();
    });
    // Checked after two failed searches, so a wait cursor left on by the error path would show
    // here.
    EXPECT_TRUE(host.hourglassBalanced());
}

// ---------------------------------------------------------------------------
// Against a real zoziz-server, logged in as the administrator (user 1).

class COT_Usuarios_BuscaServidor : public ::testing::Test {
protected:
    // A current user with a password, branch 2, locality 2 and both profiles.
    int Agrega(const std::string& login, const std::string& nombre, const std::string& apellido,
               const std::string& perfil, const std::string& perfilPriv)
    {
        // The user is made in steps: addUser gives the basic record, and the SQL below adds what
        // it is not given here. The password is derived as "Clave-" plus the login, which is how
        // tests can later log in as this user.
        zoztest::UserSpec u;
        u.login = login;
        u.password = "Clave-" + login;
        u.name = nombre;
        u.surname = apellido;
        const int id = server.addUser(u);
        const std::string n = std::to_string(id);
        // The id is worked into the worker code and DNI to keep them distinct. User 2 gets 'T02'
        // and '41852362', values that the workbook test expects literally, so changing this
        // pattern breaks it.
        server.exec("UPDATE usuarios SET ID_SUCURSAL = '2', CODIGO_TRAB = 'T0" + n + "', DNI = '4185236" + n +
                    "', MAIL = '" + login + "@zoziz.pe', ID_PERFIL = '" + perfil + "', ID_PERFIL_PRIVADA = '" +
                    perfilPriv + "', SETUP = 1 WHERE ID_USUARIO = " + n);
        server.exec("INSERT INTO usuarios_localidad (ID_USUARIO, ID_LOCALIDAD, ID_USUARIOING, FECHA_ING)"
                    " VALUES (" + n + ", '2', 1, datetime('now', 'localtime'))");
        return id;
    }

    // Picks the listed row whose login is `login`.
    static void Selecciona(TL& f, const std::string& login)
    {
        // Starts at 1 to skip the header and compares column 2, the login. Setting Row is not
        // enough: the mouse handler must run too, since it switches the row commands. If the login
        // is not there the failure is recorded and the test goes on with the old selection.
        for (int r = 1; r < f.DBG_Usuarios->RowCount; ++r) {
            if (f.DBG_Usuarios->Cells[2][r].str() != login) continue;
            f.DBG_Usuarios->Row = r;
            f.DBG_UsuariosMouseUp();
            return;
        }
        ADD_FAILURE() << login << " is not listed";
    }

    std::string Ingreso(const std::string& login, const std::string& clave)
    {
        // Logs in as somebody else and returns the answer code. In these tests "0" comes back for
        // a plain login, "1" for a deleted user, "2" for a wrong password, "3" for a disabled user
        // and "6" when the password was generated by the editor.
        std::string flag;
        {
            // The inner block ends this session before usa() makes the administrator's session
            // current again. Without that call the forms and calls that follow would not run as
            // the administrator.
            SesionPrueba otra(server, login, clave);
            flag = otra.flag();
        }
        sesion.usa();
        return flag;
    }

    zoztest::TestServer server;
    // Needs the server above it to exist, and being declared later it is also closed first.
    SesionPrueba sesion{server};
    ui::ScriptedHost host;
    CarpetaPrueba carpeta;
};

// Three users join the administrator: Ana is current, Luis deleted, Juan current but disabled.
// VIGENTE 'N' is shown as "NO VIGENTE", and HABILITADO 'N' on a current user as "DESHABILITADO".
TEST_F(COT_Usuarios_BuscaServidor, SearchesByStateAndCriteria)
{
    Agrega("aperez", "ANA", "PEREZ", "SUP", "SUP");
    const int luis = Agrega("lramos", "LUIS", "RAMOS", "AGE", "AGE");
    Agrega("jperez", "JUAN", "PEREZ", "AGE", "GAG");
    server.exec("UPDATE usuarios SET VIGENTE = 'N' WHERE ID_USUARIO = " + std::to_string(luis));
    server.exec("UPDATE usuarios SET HABILITADO = 'N' WHERE LOGIN = 'jperez'");

    // Each case sets criteria on a freshly opened list, so nothing typed for one carries over to
    // the next.
    struct Caso {
        std::string nombre;
        std::function<void(TL&)> criterios;
        Rows filas;
    };
    // The server starts with this user as id 1. Rows come in id order, so it leads wherever it
    // matches, ahead of Ana, Luis and Juan.
    const Rows admin = {{"del Sistema", "Administrador", "admin", "VIGENTE"}};
    const std::vector<Caso> casos = {
        {"current users", [](TL&) {},
         {admin[0], {"PEREZ", "ANA", "aperez", "VIGENTE"}, {"PEREZ", "JUAN", "jperez", "DESHABILITADO"}}},
        {"deleted users", [](TL& f) { f.CB_TipoUsuario->ItemIndex = 1; }, {{"RAMOS", "LUIS", "lramos", "NO VIGENTE"}}},
        {"all users", [](TL& f) { f.CB_TipoUsuario->ItemIndex = 2; },
         {admin[0], {"PEREZ", "ANA", "aperez", "VIGENTE"}, {"RAMOS", "LUIS", "lramos", "NO VIGENTE"},
          {"PEREZ", "JUAN", "jperez", "DESHABILITADO"}}},
        {"part of a surname", [](TL& f) { f.TE_Apellido->Text = "ERE"; },
         {{"PEREZ", "ANA", "aperez", "VIGENTE"}, {"PEREZ", "JUAN", "jperez", "DESHABILITADO"}}},
        {"a whole login", [](TL& f) { f.TE_Login->Text = "jperez"; }, {{"PEREZ", "JUAN", "jperez", "DESHABILITADO"}}},
        {"a life-annuity profile, every state",
         [](TL& f) {
             // Luis and Juan both have AGE here, but Luis is deleted, so the state combo must be
             // widened for him to appear. Ana has SUP and is left out.
             f.RXDBLK_Perfil->Text = "AGENTE";
             f.CB_TipoUsuario->ItemIndex = 2;
         },
         {{"RAMOS", "LUIS", "lramos", "NO VIGENTE"}, {"PEREZ", "JUAN", "jperez", "DESHABILITADO"}}},
        {"a Pelmora profile", [](TL& f) { f.RXDBLK_PerfilPrivada->Text = "GERENTE DE AGENCIA"; },
         {{"PEREZ", "JUAN", "jperez", "DESHABILITADO"}}},
    };
    for (const Caso& c : casos) {
        // Names the case in each failure message, since the assertions below are the same for them
        // all.
        SCOPED_TRACE(c.nombre);
        Pantalla(host, [&](TL& f) {
            c.criterios(f);
            f.BB_BuscarClick();
            EXPECT_EQ(Grilla(f), c.filas);
            EXPECT_EQ(f.CE_NumUsuarios->Text.get(), std::to_string(c.filas.size()));
            EXPECT_TRUE(f.DBG_Usuarios->isEnabled());
        });
    }

    Pantalla(host, [&](TL& f) {
        // The same kind of fragment in the surname, "ERE", did find PEREZ in the cases above. Here
        // it finds nobody, which also disables the grid.
        f.TE_Login->Text = "jper";  // a login is compared whole
        host.expectMessage("No existen Usuarios que cumplan los criterios de busqueda.");
        f.BB_BuscarClick();
        EXPECT_FALSE(f.DBG_Usuarios->isEnabled());
        EXPECT_EQ(f.CE_NumUsuarios->Text.get(), "0");
    });
}

TEST_F(COT_Usuarios_BuscaServidor, CreateLogInDeleteAndTheHistoryWorkbook)
{
    // Declared out here because the generated password is readable only while the editor is open,
    // and the logins further down need it.
    std::string password;
    Pantalla(host, [&](TL& f) {
        host.expectMessage("Creará un Usuario. ¿Desea continuar?", ui::MsgDlgType::Confirmation).answer(ui::mrYes);
        // Expectations nest as the dialogs do. Those for the editor's own questions are set inside
        // its script, just before the click that raises them, in the order they appear.
        host.expectModal<TF>([&](TF& e) {
            e.TE_Nombre->Text = "ROSA";
            e.TE_Apellido->Text = "DIAZ";
            e.TE_Login->Text = "rdiaz";
            e.TE_DNI->Text = "10293847";
            e.TE_CodigoTrabajador->Text = "T0300";
            e.TE_Mail->Text = "RDIAZ@ZOZIZ.PE";
            e.RXDBLK_Sucursal->Text = "MIRAFLORES";
            e.RXDBLK_Perfil->Text = "AGENTE";
            e.RXDBLK_PerfilPrivada->Text = "SUPERVISOR";
            e.Rx_Localidad->Text = "AREQUIPA";
            e.RX_Acc_Setup->Text = "Administrador";
            host.expectMessage("Generará Password. ¿Desea continuar?", ui::MsgDlgType::Confirmation).answer(ui::mrYes);
            // Fills TE_PASS with the generated password. It must run before the save, and the text
            // must be copied before the script ends and the form goes away.
            e.BitBtn1Click();
            password = e.TE_PASS->Text;
            host.expectMessage("Creará un nuevo Usuario. ¿Desea Continuar?", ui::MsgDlgType::Confirmation)
                .answer(ui::mrYes);
            host.expectMessage("Usuario creado con exito.");
            e.BB_AgregarClick();
        });
        // No search was made in this list, yet the grid is expected to hold both users afterwards:
        // a successful creation refreshes it by itself.
        f.BB_AgregarClick();
        EXPECT_EQ(Grilla(f), (Rows{{"del Sistema", "Administrador", "admin", "VIGENTE"},
                                   {"DIAZ", "ROSA", "rdiaz", "VIGENTE"}}));
    });
    // The new user gets id 2, the next after the administrator. The texts picked in the combos are
    // stored as codes, such as MIRAFLORES as '2' and AGENTE as 'AGE', and PASS_RESETEADA is 'S'
    // because the password was generated.
    EXPECT_EQ(server.query("SELECT ID_USUARIO, LOGIN, NOMBRE, ID_SUCURSAL, ID_PERFIL, ID_PERFIL_PRIVADA, SETUP,"
                           " PASS_RESETEADA, HABILITADO, VIGENTE, ID_USUARIOING FROM usuarios WHERE LOGIN = 'rdiaz'"),
              (Rows{{"2", "rdiaz", "ROSA", "2", "AGE", "SUP", "1", "S", "S", "S", "1"}}));
    EXPECT_EQ(server.query("SELECT ID_LOCALIDAD, VIGENTE FROM usuarios_localidad WHERE ID_USUARIO = 2"),
              (Rows{{"2", "S"}}));
    // Creation must leave three traces together with the user: a locality, one password and one
    // history row marked CREA.
    EXPECT_EQ(server.query("SELECT COUNT(*) FROM usuarios_clave WHERE ID_USUARIO = 2"), (Rows{{"1"}}));
    EXPECT_EQ(server.query("SELECT ID_CORR, ACCION, LOGIN, ID_LOCALIDAD, PASS_RESETEADA FROM usuarios_respaldo"),
              (Rows{{"1", "CREA", "rdiaz", "2", "S"}}));
    // The right password answers "6" while PASS_RESETEADA is 'S', not the "0" of a user with a
    // password in normal use.
    EXPECT_EQ(Ingreso("rdiaz", password), "6");
    EXPECT_EQ(Ingreso("rdiaz", "otra"), "2");

    // The new user heads a team in both lines; deleting the user ends those relations only.
    server.exec("INSERT INTO relaciones_rrvv (ID_USUARIOJEF, ID_USUARIOSUB, ID_USUARIOING, FECHA_ING) VALUES"
                " (2, 5, 1, '2026-01-01 00:00:00'), (6, 7, 1, '2026-01-01 00:00:00')");
    // User 2 is ID_USUARIOJEF in the first table and ID_USUARIOSUB in this one, so the delete has
    // to end relations on either side. The pair 6 and 7 does not involve the user and must stay
    // valid.
    server.exec("INSERT INTO relaciones_privada (ID_USUARIOJEF, ID_USUARIOSUB, ID_USUARIOING, FECHA_ING) VALUES"
                " (8, 2, 1, '2026-01-01 00:00:00')");
    Pantalla(host, [&](TL& f) {
        f.BB_BuscarClick();
        Selecciona(f, "rdiaz");
        host.expectMessage("Eliminará Usuario  ROSA DIAZ. ¿Desea continuar?", ui::MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        host.expectMessage("Esta seguro de Eliminar Usuario  ROSA DIAZ. ¿Desea continuar?", ui::MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        host.expectMessage("Usuario Eliminado con Exito.");
        f.BB_EliminarClick();
        EXPECT_EQ(Grilla(f), (Rows{{"del Sistema", "Administrador", "admin", "VIGENTE"}}));
        EXPECT_FALSE(f.BB_Editar->isEnabled());
    });
    // A delete keeps the row and marks it, noting who did it. The date is tested for presence
    // alone, since its value depends on the clock.
    EXPECT_EQ(server.query("SELECT VIGENTE, ID_USUARIOELIM, FECHA_ELIM IS NOT NULL FROM usuarios WHERE ID_USUARIO = 2"),
              (Rows{{"N", "1", "1"}}));
    EXPECT_EQ(server.query("SELECT ID_USUARIOJEF, ID_VALIDO, ID_USUARIOELIM FROM relaciones_rrvv ORDER BY CORR"),
              (Rows{{"2", "N", "1"}, {"6", "S", "1"}}));
    EXPECT_EQ(server.query("SELECT ID_VALIDO FROM relaciones_privada"), (Rows{{"N"}}));
    // The CREA row keeps a copy of the user's data, while the ELIMINA row records little more than
    // the action and who did it: its texts read back empty and its numbers as 0.
    EXPECT_EQ(server.query("SELECT ID_CORR, ACCION, LOGIN, ID_SUCURSAL, MAIL, INTENTOS, COTI_RRVV, RES, ID_USUARIOING"
                           " FROM usuarios_respaldo ORDER BY ID_CORR"),
              (Rows{{"1", "CREA", "rdiaz", "2", "RDIAZ@ZOZIZ.PE", "0", "0", "0", "1"},
                    {"2", "ELIMINA", "", "", "", "0", "0", "0", "1"}}));
    // The correct password no longer helps: being deleted is what decides the answer.
    EXPECT_EQ(Ingreso("rdiaz", password), "1");

    // A deleted user opens in view mode; its history downloads.
    const auto archivo = carpeta / "Historial_Usuario.xlsx";
    Pantalla(host, [&](TL& f) {
        f.CB_TipoUsuario->ItemIndex = 1;
        f.BB_BuscarClick();
        Selecciona(f, "rdiaz");
        host.expectMessage("Usuario ya se encuentra Eliminado. Proceso Cancelado.");
        f.BB_EliminarClick();
        Selecciona(f, "rdiaz");
        host.expectMessage("Visualizará Usuario ROSA DIAZ. ¿Desea continuar?", ui::MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        host.expectModal<TF>([&](TF& e) {
            EXPECT_EQ(e.TE_Estado->Text.get(), "NO VIGENTE");
            EXPECT_EQ(e.TE_UsuarioElimina->Text.get(), "Administrador del Sistema");
            EXPECT_FALSE(e.TE_FECHAElimina->Text.get().empty());
            host.expectMessage("¿Desea descargar la informacion a excel?", ui::MsgDlgType::Confirmation)
                .answer(ui::mrYes);
            host.expectSave().choose(archivo);
            host.expectMessage("El archivo fue creado con exito.");
            e.BB_DescargarClick();
        });
        f.BB_EditarClick();
        // BB_EditarClick leaves the chosen mode in this shared variable, which still holds it
        // after the editor has closed. A deleted user gives "VISUALIZA".
        EXPECT_EQ(OrigenUsuario, "VISUALIZA");
    });
    // Row 1 holds the headings and the history starts at row 2, oldest first. Codes are written as
    // their texts, so branch '2' must read MIRAFLORES.
    auto hoja = LeeHoja(archivo);
    EXPECT_EQ(hoja["A1"], "ACCION");
    EXPECT_EQ(hoja["F1"], "SUCURSAL");
    EXPECT_EQ(hoja["S1"], "USUARIO REALIZA");
    EXPECT_EQ(hoja["A2"], "CREA");
    EXPECT_EQ(hoja["B2"], "rdiaz");
    EXPECT_EQ(hoja["D2"], "ROSA");
    EXPECT_EQ(hoja["F2"], "MIRAFLORES");
    EXPECT_EQ(hoja["G2"], "T0300");
    EXPECT_EQ(hoja["H2"], "AGENTE");
    EXPECT_EQ(hoja["I2"], "SUPERVISOR");
    EXPECT_EQ(hoja["J2"], "RDIAZ@ZOZIZ.PE");
    EXPECT_EQ(hoja["O2"], "Administrador");
    EXPECT_EQ(hoja.count("K2"), 0u);  // no access to that module
    EXPECT_EQ(hoja["Q2"], "AREQUIPA");
    EXPECT_EQ(hoja["R2"], "10293847");
    EXPECT_EQ(hoja["S2"], "Administrador del Sistema");
    EXPECT_EQ(hoja["A3"], "ELIMINA");
    EXPECT_EQ(hoja["S3"], "Administrador del Sistema");
    // The ELIMINA row has no data to translate, so these cells must be absent, not blank. A4 being
    // absent shows that the two actions are all there is.
    for (const char* vacia : {"F3", "H3", "I3", "J3", "K3", "O3", "P3", "A4"}) EXPECT_EQ(hoja.count(vacia), 0u) << vacia;
}

// Guards the download against stopping after the first batch of rows. It also runs from edit mode,
// where the earlier test used a deleted user.
TEST_F(COT_Usuarios_BuscaServidor, TheHistoryWorkbookHoldsEveryRowOfALongHistory)
{
    const int ana = Agrega("aperez", "ANA", "PEREZ", "SUP", "SUP");
    // 250 rows, more than one answer holds, the newest last.
    server.exec("WITH RECURSIVE n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 250) "
                "INSERT INTO usuarios_respaldo (ID_CORR, ID_USUARIO, LOGIN, FECHA, ID_USUARIOING, ACCION) "
                "SELECT i, " + std::to_string(ana) + ", 'h' || i, '2024-01-01 10:00:00', 1, 'ELIMINA' FROM n");
    const auto archivo = carpeta / "Historial_Usuario.xlsx";
    Pantalla(host, [&](TL& f) {
        f.BB_BuscarClick();
        Selecciona(f, "aperez");
        host.expectMessage("Editará Usuario ANA PEREZ. ¿Desea continuar?", ui::MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        host.expectModal<TF>([&](TF& e) {
            host.expectMessage("¿Desea descargar la informacion a excel?", ui::MsgDlgType::Confirmation)
                .answer(ui::mrYes);
            host.expectSave().choose(archivo);
            host.expectMessage("El archivo fue creado con exito.");
            e.BB_DescargarClick();
        });
        f.BB_EditarClick();
    });
    auto hoja = LeeHoja(archivo);
    // Takes both ends and two neighbours deep in the history. The heading shifts them by one, so
    // entry 250 is in row 251 and A252 must not exist.
    for (int i : {1, 201, 202, 250}) {
        EXPECT_EQ(hoja["A" + std::to_string(i + 1)], "ELIMINA") << i;
        EXPECT_EQ(hoja["B" + std::to_string(i + 1)], "h" + std::to_string(i)) << i;
    }
    EXPECT_EQ(hoja.count("A252"), 0u);
}

TEST_F(COT_Usuarios_BuscaServidor, EditingThePelmoraProfileEndsOnlyThoseRelations)
{
    const int ana = Agrega("aperez", "ANA", "PEREZ", "SUP", "SUP");
    // Ana heads user 9 in both tables, so the two lines start out alike and the changed profile is
    // the one thing that can tell them apart.
    server.exec("INSERT INTO relaciones_rrvv (ID_USUARIOJEF, ID_USUARIOSUB, ID_USUARIOING, FECHA_ING) VALUES"
                " (" + std::to_string(ana) + ", 9, 1, '2026-01-01 00:00:00')");
    server.exec("INSERT INTO relaciones_privada (ID_USUARIOJEF, ID_USUARIOSUB, ID_USUARIOING, FECHA_ING) VALUES"
                " (" + std::to_string(ana) + ", 9, 1, '2026-01-01 00:00:00')");
    Pantalla(host, [&](TL& f) {
        f.BB_BuscarClick();
        Selecciona(f, "aperez");
        host.expectMessage("Editará Usuario ANA PEREZ. ¿Desea continuar?", ui::MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        host.expectModal<TF>([&](TF& e) {
            // Stored codes must come back as texts: SUP as SUPERVISOR and locality 2 as AREQUIPA.
            EXPECT_EQ(e.RXDBLK_PerfilPrivada->Text.get(), "SUPERVISOR");
            EXPECT_EQ(e.Rx_Localidad->Text.get(), "AREQUIPA");
            e.RXDBLK_PerfilPrivada->Text = "AGENTE";
            e.Rx_Localidad->Text = "CUSCO";
            e.TE_Login->Text = "admin";  // a changed login is checked as a new one
            // Both questions are asked before the login is checked, so they are answered even
            // though this save is going to be refused.
            host.expectMessage("Actualizará la información del Usuario. ¿Desea Continuar?",
                               ui::MsgDlgType::Confirmation)
                .answer(ui::mrYes);
            host.expectMessage("Esta modificando perfil del Usuario. Si posee relaciones comerciales estan seran "
                               "eliminadas. Desea Continuar?",
                               ui::MsgDlgType::Confirmation)
                .answer(ui::mrYes);
            host.expectMessage("Login se encuentra vigente. Modifique el Login");
            e.BB_AgregarClick();

            // The refusal leaves the editor open with its changes. Going back to Ana's own login
            // passes the check, and the save starts again from the first question.
            e.TE_Login->Text = "aperez";
            host.expectMessage("Actualizará la información del Usuario. ¿Desea Continuar?",
                               ui::MsgDlgType::Confirmation)
                .answer(ui::mrYes);
            host.expectMessage("Esta modificando perfil del Usuario. Si posee relaciones comerciales estan seran "
                               "eliminadas. Desea Continuar?",
                               ui::MsgDlgType::Confirmation)
                .answer(ui::mrYes);
            host.expectMessage("Actualización de información realizada con exito.");
            e.BB_AgregarClick();
        });
        f.BB_EditarClick();
    });
    // The life-annuity profile stayed SUP, so its relation survives.
    EXPECT_EQ(server.query("SELECT ID_VALIDO FROM relaciones_rrvv"), (Rows{{"S"}}));
    EXPECT_EQ(server.query("SELECT ID_VALIDO FROM relaciones_privada"), (Rows{{"N"}}));
    EXPECT_EQ(server.query("SELECT LOGIN, ID_PERFIL, ID_PERFIL_PRIVADA FROM usuarios WHERE ID_USUARIO = " +
                           std::to_string(ana)),
              (Rows{{"aperez", "SUP", "AGE"}}));
    // A change of locality does not overwrite: the old row is set to 'N' and a new one is added,
    // which keeps the past localities.
    EXPECT_EQ(server.query("SELECT ID_LOCALIDAD, VIGENTE FROM usuarios_localidad ORDER BY ID_CORR"),
              (Rows{{"2", "N"}, {"4", "S"}}));
    // A single row, so the refused first attempt left nothing in the history.
    EXPECT_EQ(server.query("SELECT ACCION, ID_PERFIL_PRIVADA, ID_LOCALIDAD FROM usuarios_respaldo"),
              (Rows{{"EDITA", "AGE", "4"}}));
    EXPECT_EQ(server.query("SELECT COUNT(*) FROM usuarios_clave WHERE ID_USUARIO = " + std::to_string(ana)),
              (Rows{{"1"}}));  // no password was generated
}

TEST_F(COT_Usuarios_BuscaServidor, ARolledBackSaveLeavesNoPasswordBehind)
{
    const int ana = Agrega("aperez", "ANA", "PEREZ", "SUP", "SUP");
    // Sets a known starting value: a save that generated a password and was not fully undone would
    // leave 'S' here.
    server.exec("UPDATE usuarios SET PASS_RESETEADA = 'N' WHERE ID_USUARIO = " + std::to_string(ana));
    // Makes the history insert fail, which forces the save to fail as a whole without touching the
    // client or the server's code.
    server.exec("CREATE TRIGGER falla_respaldo BEFORE INSERT ON usuarios_respaldo BEGIN SELECT RAISE(ABORT, 'no'); END");
    Pantalla(host, [&](TL& f) {
        f.BB_BuscarClick();
        Selecciona(f, "aperez");
        host.expectMessage("Editará Usuario ANA PEREZ. ¿Desea continuar?", ui::MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        host.expectModal<TF>([&](TF& e) {
            host.expectMessage("Generará nueva Password. ¿Desea continuar?", ui::MsgDlgType::Confirmation)
                .answer(ui::mrYes);
            // Generating only puts the password in the form. It takes the save to store it, which
            // is why the failed save must leave the old one in force.
            host.expectMessage("Para que la Password sea valida debe presionar el Boton Grabar");
            e.BitBtn1Click();
            host.expectMessage("Actualizará la información del Usuario. ¿Desea Continuar?",
                               ui::MsgDlgType::Confirmation)
                .answer(ui::mrYes);
            host.expectMessage("No se pudo actualizar la informacion. Intente nuevamente");
            e.BB_AgregarClick();
        });
        f.BB_EditarClick();
    });
    // The one password counted is the one Ana was created with.
    EXPECT_EQ(server.query("SELECT COUNT(*) FROM usuarios_clave WHERE ID_USUARIO = " + std::to_string(ana)),
              (Rows{{"1"}}));
    EXPECT_EQ(server.query("SELECT PASS_RESETEADA FROM usuarios WHERE ID_USUARIO = " + std::to_string(ana)),
              (Rows{{"N"}}));
    EXPECT_EQ(server.query("SELECT COUNT(*) FROM usuarios_localidad"), (Rows{{"1"}}));
    // The final proof from the user's side: the old password still logs in, with the plain "0" and
    // not the answer for a generated one.
    EXPECT_EQ(Ingreso("aperez", "Clave-aperez"), "0");
}

TEST_F(COT_Usuarios_BuscaServidor, ReEnablesAUserDisabledByFiveFailures)
{
    Agrega("aperez", "ANA", "PEREZ", "SUP", "SUP");
    Agrega("jperez", "JUAN", "PEREZ", "AGE", "AGE");
    std::vector<std::string> flags;
    // Each try is a new session, so the failures must be counted on the server. The first three
    // answer "2", the fourth "4" and the fifth "5", and from then on even the right password gets
    // "3".
    for (int i = 0; i < 5; ++i) flags.push_back(Ingreso("jperez", "mala"));
    EXPECT_EQ(flags, (std::vector<std::string>{"2", "2", "2", "4", "5"}));
    EXPECT_EQ(Ingreso("jperez", "Clave-jperez"), "3");

    Pantalla(host, [&](TL& f) {
        f.BB_BuscarClick();
        Selecciona(f, "aperez");
        EXPECT_FALSE(f.BB_Habilita->isEnabled());
        Selecciona(f, "jperez");
        // Fatal because the clicks below make no sense with the button off. It leaves this lambda
        // only, and the queries after the list closes still run.
        ASSERT_TRUE(f.BB_Habilita->isEnabled());

        host.expectMessage("Habilitará Usuario  JUAN PEREZ. ¿Desea continuar?", ui::MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        host.expectMessage("Esta seguro de Habilitar a Usuario  JUAN PEREZ. ¿Desea continuar?",
                           ui::MsgDlgType::Confirmation)
            .answer(ui::mrNo);
        // Yes to the first question and No to the second must change nothing, which the query
        // below confirms while the list is still open.
        f.BB_HabilitaClick();
        EXPECT_FALSE(f.BB_Habilita->isEnabled());
        EXPECT_EQ(server.query("SELECT HABILITADO FROM usuarios WHERE LOGIN = 'jperez'"), (Rows{{"N"}}));

        // Picked again because the cancelled attempt switched the row's button off.
        Selecciona(f, "jperez");
        host.expectMessage("Habilitará Usuario  JUAN PEREZ. ¿Desea continuar?", ui::MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        host.expectMessage("Esta seguro de Habilitar a Usuario  JUAN PEREZ. ¿Desea continuar?",
                           ui::MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        host.expectMessage("Usuario habilitado con Exito.");
        f.BB_HabilitaClick();
        EXPECT_FALSE(f.BB_Habilita->isEnabled());
        // The refreshed grid shows the new state without another search. Juan has the highest id
        // and so is the last row.
        EXPECT_EQ(Grilla(f).back(), (std::vector<std::string>{"PEREZ", "JUAN", "jperez", "VIGENTE"}));

        // A No to the second question of a delete sends nothing.
        Selecciona(f, "jperez");
        host.expectMessage("Eliminará Usuario  JUAN PEREZ. ¿Desea continuar?", ui::MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        host.expectMessage("Esta seguro de Eliminar Usuario  JUAN PEREZ. ¿Desea continuar?",
                           ui::MsgDlgType::Confirmation)
            .answer(ui::mrNo);
        f.BB_EliminarClick();
        EXPECT_FALSE(f.BB_Eliminar->isEnabled());
    });
    // INTENTOS must go back to 0 along with HABILITADO, or the next wrong password would meet an
    // already full count. VIGENTE 'S' shows the cancelled delete did nothing.
    EXPECT_EQ(server.query("SELECT HABILITADO, INTENTOS, VIGENTE FROM usuarios WHERE LOGIN = 'jperez'"),
              (Rows{{"S", "0", "S"}}));
    EXPECT_EQ(Ingreso("jperez", "Clave-jperez"), "0");
}

TEST_F(COT_Usuarios_BuscaServidor, DownloadsTheListedUsers)
{
    Agrega("aperez", "ANA", "PEREZ", "SUP", "GAG");
    const int juan = Agrega("jperez", "JUAN", "PEREZ", "AGE", "AGE");
    // A user without a locality must still be listed and downloaded, with that one cell empty (Q4
    // below).
    server.exec("DELETE FROM usuarios_localidad WHERE ID_USUARIO = " + std::to_string(juan));
    const auto archivo = carpeta / "Usuarios.xlsx";
    Pantalla(host, [&](TL& f) {
        // Nothing has been searched yet, so the download refuses before it asks or offers a file.
        host.expectMessage("No existen usuarios encontrados para ingresar a excel.");
        f.BB_DescargarClick();

        f.TE_Apellido->Text = "PEREZ";
        f.BB_BuscarClick();
        host.expectMessage("¿Desea descargar la informacion a excel?", ui::MsgDlgType::Confirmation).answer(ui::mrYes);
        // The reference is kept so that, once the click has used the dialog, the title and file
        // name it was offered with can be read.
        auto& guardar = host.expectSave().choose(archivo);
        host.expectMessage("El archivo fue creado con exito.");
        f.BB_DescargarClick();
        EXPECT_EQ(guardar.offered().Title, "Descarga");
        EXPECT_EQ(guardar.offered().FileName, "Usuarios");

        // The same path a second time: an existing file is refused, not overwritten, so the
        // workbook read below is the one from the first download.
        host.expectMessage("¿Desea descargar la informacion a excel?", ui::MsgDlgType::Confirmation).answer(ui::mrYes);
        host.expectSave().choose(archivo);
        host.expectMessage("Error: Nombre de Archivo ya existe. Proceso cancelado.");
        f.BB_DescargarClick();
    });
    auto hoja = LeeHoja(archivo);
    // This sheet is laid out unlike the history one: columns A and B and row 2 stay empty,
    // headings start at C1 and users at row 3. Ana is user 2, hence T02 and 41852362.
    const std::vector<std::pair<const char*, const char*>> esperadas = {
        {"C1", "LOGIN"}, {"D1", "NOMBRE"}, {"F1", "SUCURSAL"}, {"K1", "ACCESO COT RRVV"}, {"Q1", "LOCALIDAD"},
        {"S1", "ESTADO"}, {"C3", "aperez"}, {"D3", "ANA"}, {"E3", "PEREZ"}, {"F3", "MIRAFLORES"}, {"G3", "T02"},
        {"H3", "SUPERVISOR"}, {"I3", "GERENTE DE AGENCIA"}, {"J3", "aperez@zoziz.pe"}, {"O3", "Administrador"},
        {"Q3", "AREQUIPA"}, {"R3", "41852362"}, {"S3", "Vigente"}, {"C4", "jperez"}, {"H4", "AGENTE"},
        {"S4", "Vigente"}};
    for (const auto& [celda, texto] : esperadas) EXPECT_EQ(hoja[celda], texto) << celda;
    // C5 absent means two users and no more, so the surname filter also limits what is downloaded.
    for (const char* vacia : {"A1", "B1", "T1", "C2", "K3", "Q4", "C5"}) EXPECT_EQ(hoja.count(vacia), 0u) << vacia;
}

TEST_F(COT_Usuarios_BuscaServidor, ThePasswordMethodNeedsTheRightAndAnOpenTransaction)
{
    const int ana = Agrega("aperez", "ANA", "PEREZ", "SUP", "SUP");
    const std::string id = std::to_string(ana);
    // The arguments are the ones accepted further down, so the missing transaction is the one
    // reason left for this refusal.
    EXPECT_NE(sesion.proxy().Actualiza_Password("90", id, "abCde1fg"), "PW_ACTUALIZADA");  // no transaction

    std::string aux;
    T_Param_Query_Cliente fillers;
    Inicializa_Params(fillers);
    // Opens the transaction that the password calls need. The parameters are initialised fillers,
    // since the call carries no data of its own.
    Call_Update("Q_Update_inicia", fillers, 0, 2, 0, aux);
    // Refused because there is no user 999. Just the leading code is compared, leaving the rest of
    // the answer free. The transaction survives the refusal, as the next call succeeds in it.
    EXPECT_EQ(sesion.proxy().Actualiza_Password("90", "999", "abCde1fg").substr(0, 10), "PARAMETROS");
    EXPECT_EQ(sesion.proxy().Actualiza_Password("90", id, "abCde1fg"), "PW_ACTUALIZADA");
    RollBack();
    // The password was accepted a moment ago, yet it goes with the rollback: the method writes
    // inside the caller's transaction and does not commit.
    EXPECT_EQ(server.query("SELECT COUNT(*) FROM usuarios_clave WHERE ID_CORR = 90"), (Rows{{"0"}}));

    // A profile without right 40 may not set passwords.
    const int perfil = server.addProfile("SET", "Versiones", zoztest::rightsWith({7}));
    server.addUser({.login = "consulta", .password = "Clave-consulta", .setProfile = perfil});
    SesionPrueba consulta(server, "consulta", "Clave-consulta");
    // Fatal, because without a valid login the refusal below would prove nothing about rights.
    ASSERT_EQ(consulta.flag(), "0");
    // A transaction is opened for this session as well, so that what is refused is the right and
    // not the lack of a transaction.
    Call_Update("Q_Update_inicia", fillers, 0, 2, 0, aux);
    EXPECT_EQ(consulta.proxy().Actualiza_Password("91", id, "abCde1fg").substr(0, 11), "SIN_DERECHO");
    RollBack();
}

// Nobody locks the system out: the list refuses to delete the user who is
// logged in, and the server refuses a session's own user and the last
// current administrator, whoever asks and however.
TEST_F(COT_Usuarios_BuscaServidor, NobodyDeletesTheirOwnUserNorTheLastAdministrator)
{
    Pantalla(host, [&](TL& f) {
        f.BB_BuscarClick();
        Selecciona(f, server.adminLogin());
        // The list stops here by itself, without either of the two confirmations.
        host.expectMessage("No puede eliminar el usuario con el que ingresó al sistema. Proceso Cancelado.");
        f.BB_EliminarClick();
        EXPECT_FALSE(f.BB_Eliminar->isEnabled());
    });

    // With a second administrator, so that only the rule on one's own user applies.
    const int segundo = server.addUser({.login = "admin2", .password = "Clave-admin2", .admin = true});
    // Sends the update directly, past the list's own check, so the refusal has to come from the
    // server. The user to delete and the one deleting are both the session's.
    const TResultadoTransaccion propio = EjecutaTransaccion([&](TTransaccion& t) {
        t.Update("Q_UsuarioNoVig", TParametros()
                                       .Agrega("ID_USUARIO", std::to_string(sesion.usuario()))
                                       .Agrega("ID_USUARIOELIM", std::to_string(sesion.usuario()))
                                       .Agrega("FECHA_ELIM", "17/12/2026 10:00:00"));
    });
    EXPECT_FALSE(propio.exito);
    EXPECT_EQ(CodigoRechazo(propio.rechazo), "USUARIO_PROPIO") << propio.rechazo;
    // Retires the second administrator by SQL, outside the rules under test, leaving the first as
    // the last one.
    server.exec("UPDATE usuarios SET VIGENTE = 'N', ID_USUARIOELIM = 1 WHERE ID_USUARIO = " + std::to_string(segundo));

    // A user with every right who is no administrator cannot retire the only one.
    Agrega("jrojas", "JORGE", "ROJAS", "GCA", "GAG");
    {
        // From here the list works as this other user, so the one's-own-user check does not apply
        // and both confirmations appear. The server then refuses, and the list turns that into its
        // own message.
        SesionPrueba otra(server, "jrojas", "Clave-jrojas");
        Pantalla(host, [&](TL& f) {
            f.BB_BuscarClick();
            Selecciona(f, server.adminLogin());
            host.expectMessage("Eliminará Usuario  Administrador del Sistema. ¿Desea continuar?",
                               ui::MsgDlgType::Confirmation)
                .answer(ui::mrYes);
            host.expectMessage("Esta seguro de Eliminar Usuario  Administrador del Sistema. ¿Desea continuar?",
                               ui::MsgDlgType::Confirmation)
                .answer(ui::mrYes);
            host.expectMessage("No se puede eliminar al último administrador vigente del sistema.");
            f.BB_EliminarClick();
        });
    }
    // The other session has ended with its block, so the administrator's is made current again.
    sesion.usa();
    EXPECT_EQ(server.query("SELECT VIGENTE FROM usuarios WHERE ID_USUARIO = " + std::to_string(sesion.usuario())),
              (Rows{{"S"}}));
    // Refused deletes must leave no history either. The SQL that retired admin2 wrote none, so the
    // count is exactly 0.
    EXPECT_EQ(server.query("SELECT COUNT(*) FROM usuarios_respaldo WHERE ACCION = 'ELIMINA'"), (Rows{{"0"}}));
}

}  // namespace
