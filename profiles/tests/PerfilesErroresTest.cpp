// The error paths of both profile screens: "Verifica" against a real server
// and when its count cannot be read, the private bracket check against a
// real server, and the private save, initialisation, bracket save and
// duration limit when the server refuses a step or an error is raised, with
// what reached the server (a recording peer).
#include <gtest/gtest.h>

#include <algorithm>

#include "COT_GENERALES.h"
#include "PerfilesSupport.h"
#include "SETUP_Perfiles.h"
#include "SETUP_Perfiles_Priv.h"
#include "SesionPrueba.h"
#include "TestServer.h"
#include "ui/testing/ScriptedHost.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;
using Texts = std::vector<std::string>;
using ui::MsgDlgType;
using namespace perfiles_prueba;

// The expected texts are built from counts read straight from the database, so the test follows
// whatever rows the server holds. Only the total of 96 is fixed, and only the first screen's
// message shows it.
TEST(PerfilesVerifica, CuentaLasFilasVigentesEnAmbasPantallas)
{
    zoztest::TestServer server;
    SesionPrueba sesion{server};
    ui::ScriptedHost host;
    const std::string vida = server.query("SELECT COUNT(*) FROM perfiles_rrvv WHERE ID_VIGENTE = 'S'")[0][0];
    TF_SETUP_Perfiles f;
    f.FormShow();
    // 2 groups x 2 rent types x 2 currencies x 4 benefits x 3 brackets.
    host.expectMessage("Perfiles actualmente grabados: " + vida + "\rTotal Perfiles que deberian existir: 96");
    f.BB_VerificaClick();
    host.verifyAllShown();

    const std::string privada = server.query("SELECT COUNT(*) FROM perfiles_priv WHERE ID_VIGENTE = 'S'")[0][0];
    TF_SETUP_Perfiles_Priv p;
    p.FormShow();
    host.expectMessage("Total Perfiles Validos : " + privada);
    p.BB_VerificaClick();
    host.verifyAllShown();
}

// Covers two ways for a count to be unreadable: the first screen gets a row whose text is no
// number, the private one gets a server error. Each must end in its own message rather than an
// exception leaving the click.
TEST(PerfilesVerifica, UnaCuentaIlegibleDiceProblemas)
{
    RecordingPeer peer;
    peer.setScript([](const RecordedCall& call) {
        const std::string nombre = Sentencia(call);
        if (nombre == "Q_TotalPerfiles") return PeerAnswer::rows({{"muchos"}});
        if (nombre == "Q_TotalPerfiles_Count_Priv") return PeerAnswer::error("SQL la base no responde");
        return PeerAnswer::result("vacio");
    });
    ClientePeer cliente{peer};
    ui::ScriptedHost host;
    TF_SETUP_Perfiles f;
    host.expectMessage("Problemas");
    f.BB_VerificaClick();
    TF_SETUP_Perfiles_Priv p;
    host.expectMessage("Problemas para procesar la informacion. Intente nuevamente.");
    p.BB_VerificaClick();
    host.verifyAllShown();
}

// One form serves all five cases, so each round also shows that edit mode can be entered again
// after a refused save.
TEST(PerfilesTramosPriv, TramosInvalidosNoEscribenNada)
{
    zoztest::TestServer server;
    SesionPrueba sesion{server};
    ui::ScriptedHost host;
    // SQL promises no row order without ORDER BY, and the comparison at the end is row by row.
    const Rows antes = server.query("SELECT * FROM tramos ORDER BY 1, 2, 3");
    TF_SETUP_Perfiles_Priv f;
    f.FormShow();
    struct Caso {
        Texts limites;
        std::string mensaje;
    };
    // The prefix stops right after "Fila ", so each case goes on with the row number. A second
    // fault in the same message starts again at "\rFila 2" without the heading.
    const std::string celda = "Tramos inválidos. Revise.\rFila ";
    const std::vector<Caso> casos = {
        {{"1,000.00", "1,000.00"},
         celda + "2, columna Límite Superior (S/.): el límite debe ser mayor que el de la fila 1."},
        {{"0", "2,000.00"}, celda + "1, columna Límite Superior (S/.): el límite debe ser mayor que cero."},
        {{"1,000.00", "mil"}, celda + "2, columna Límite Superior (S/.): \"mil\" no es un número."},
        // Every limit at fault is named at once.
        {{"5,000", "mil"}, celda + "1, columna Límite Superior (S/.): \"5,000\" no es un número."
                                   " Escriba \"5000\" o \"5,000.00\" si son miles, o \"5.000\" si la coma es decimal."
                                   "\rFila 2, columna Límite Superior (S/.): \"mil\" no es un número."},
        {{"1,000.00", "-2,000.00"}, celda + "2, columna Límite Superior (S/.): el límite debe ser mayor que cero."},
    };
    for (const Caso& caso : casos) {
        const Texts& limites = caso.limites;
        SCOPED_TRACE(::testing::PrintToString(limites));
        host.expectMessage("¿Desea modificar los tramos?", MsgDlgType::Confirmation).answer(ui::mrYes);
        f.BB_tramosClick();
        // Grid row r takes limites[r - 1] in column 2, so row 1 gets the first limit. The loop is
        // fixed at two rows, so every case must give exactly two limits.
        for (int r = 1; r <= 2; ++r) f.SG_Tramos->Cells[2][r] = limites[r - 1];
        host.expectMessage("¿Desea Guardar los nuevos tramos?", MsgDlgType::Confirmation).answer(ui::mrYes);
        host.expectMessage(caso.mensaje, MsgDlgType::Error);
        f.BB_GuardarTramosClick();
        host.verifyAllShown();
        EXPECT_TRUE(f.BB_GuardarTramos->isEnabled()) << "the user may correct the limits";
    }
    // A single comparison after the loop covers all the cases: a row added, removed or changed by
    // a refused save would make the two reads differ.
    EXPECT_EQ(server.query("SELECT * FROM tramos ORDER BY 1, 2, 3"), antes);
}

// The private screen against a recording peer: its lists, a searched key,
// and a script that refuses or fails the statements a case names.
class PerfilesPriv_Errores : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The script looks at falla and guion on each call, not when it is set, so a test can
        // change either one after SetUp and between cases.
        peer.setScript([this](const RecordedCall& call) {
            const std::string nombre = Sentencia(call);
            // The failure is decided before guion is asked. It therefore works for queries and
            // writes alike, wins over rows listed in consultas, and is not counted in guion.veces.
            if (nombre == falla) return PeerAnswer::error("SQL la base no responde");
            return guion.responde(call);
        });
        guion.consultas["Q_Max_TIRTVCOM_Priv"] = {{"41"}};
        guion.consultas["Q_SelTramosN_Priv"] = {{"1", "1", "100000"}};
        UsuarioConectado = 9;
        using namespace SETUP_Perfiles_Priv;
        // The tests of this fixture do not call FormShow, so the lists and the searched key are
        // set by hand. With one entry in each list and each total at 1, there is a single key to
        // walk: GAG, NS, TP.
        Agrupacion_Perfiles = {{"GAG", ""}};
        Agrupacion_Monedas = {{"NS", ""}};
        Agrupacion_Temporalidad = {{"TP", ""}};
        TotalPerfiles = TotalMonedas = TotalTemporalidad = 1;
        Perfil_Busca = "GAG";
        Moneda_Busca = "NS";
        Calculo_Busca = "S";
        Temporalidad_Busca = "TP";
    }
    // The connected user is a global, so it is put back to 0 to keep the 9 from reaching later
    // tests in the same process.
    void TearDown() override { UsuarioConectado = 0; }

    // Returns the names recorded since the peer was created, not just those of the last click. A
    // test that wants one click's statements notes the size first and counts from there.
    Texts enviadas() const { return Nombres(Peticiones(peer)); }
    // Nothing committed, and the transaction rolled back.
    void deshecha() const
    {
        const Texts nombres = enviadas();
        EXPECT_EQ(std::count(nombres.begin(), nombres.end(), "Q_Update_Acepta"), 0);
        EXPECT_NE(std::find(nombres.begin(), nombres.end(), "Rollback_Transaction"), nombres.end());
        // A message shown while the hourglass is up would have a count other than 0, so the screen
        // has to restore the cursor before it reports the problem.
        for (const ui::ScriptedHost::Shown& visto : host.shown())
            EXPECT_EQ(visto.hourglass, 0) << "under the hourglass: " << visto.text;
    }

    std::string falla;  // the statement answered with a server error
    RecordingPeer peer;
    Guion guion;
    // Built from peer, so it must stay declared after it: members are constructed in declaration
    // order and destroyed in reverse.
    ClientePeer cliente{peer};
    ui::ScriptedHost host;
};

// A refusal is a normal answer whose text is not "Exito"; a failure is a server error. The first
// is reported as Information and the second as Error, and both must roll back.
TEST_F(PerfilesPriv_Errores, GuardarPerfil)
{
    struct Caso {
        std::string rechazada, falla, mensaje;
        MsgDlgType tipo;
    };
    // Refused or failed on the way, nothing is read again over the values typed.
    const std::vector<Caso> casos = {
        {"Q_InsTirTvCom_Priv", "", "No se pudo actualizar la informacion. Intente nuevamente",
         MsgDlgType::Information},
        {"", "Q_Max_TIRTVCOM_Priv", "No es posible grabar los datos de este Perfil.", MsgDlgType::Error},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensaje);
        // The case is captured by copy because rechaza belongs to the fixture and outlives the
        // local list. An empty return means no refusal, and guion then answers "Exito".
        guion.rechaza = [c](const std::string& nombre, int) { return nombre == c.rechazada ? "SQL rechazada" : ""; };
        falla = c.falla;
        TF_SETUP_Perfiles_Priv f;
        // Two brackets take grid rows 2 and 3, hence four rows in all. Columns 2 to 26 are filled
        // with "1", 25 cells a row, so that the save has a readable number in each.
        f.CE_Tramos->Text = "2";
        f.SG1->RowCount = 4;
        for (int fila = 2; fila <= 3; ++fila)
            for (int col = 2; col < 27; ++col) f.SG1->Cells[col][fila] = "1";
        // Taken before the click so that statements from earlier cases, or from building the form,
        // are left out of the count below.
        const std::size_t desde = enviadas().size();
        host.expectMessage("Modificará la estructura de los perfiles \r\n¿Seguro desea continuar?",
                           MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        host.expectMessage(c.mensaje, c.tipo);
        f.BB_GuardarPerfilClick();
        host.verifyAllShown();
        deshecha();
        const Texts todas = enviadas();
        EXPECT_EQ(std::count(todas.begin() + desde, todas.end(), "Q_RecuperaPerfil_Tramo"), 0);
        EXPECT_EQ(f.SG1->Cells[2][2].str(), "1");
        EXPECT_TRUE(f.SB_Salir->isEnabled());
    }
}

// Replaces the readable 41 from SetUp with a word. The query itself succeeds and only the
// conversion to a number fails, which must cancel the process before the first insert.
TEST_F(PerfilesPriv_Errores, InicializarConUnIdIlegible)
{
    guion.consultas["Q_Max_TIRTVCOM_Priv"] = {{"cuarenta"}};
    TF_SETUP_Perfiles_Priv f;
    host.expectMessage("Inicializara los perfiles ¿Desea continuar?", MsgDlgType::Confirmation).answer(ui::mrYes);
    host.expectMessage("Esta seguro de ejecutar inicializacion de perfiles?", MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    host.expectMessage("No se pudo continuar con el proceso. Proceso cancelado", MsgDlgType::Error);
    f.BB_InicializaClick();
    host.verifyAllShown();
    deshecha();
    const Texts nombres = enviadas();
    EXPECT_EQ(std::count(nombres.begin(), nombres.end(), "Q_InsTirTvCom_Priv"), 0);
    EXPECT_TRUE(f.BB_Inicializa->isEnabled());
}

// Edit mode has to be entered through BB_tramosClick before the limits are typed, and after a
// failed save it must still be on with the same text in the grid.
TEST_F(PerfilesPriv_Errores, GuardarTramos)
{
    struct Caso {
        std::string rechazada, falla, mensaje;
    };
    // Refused or failed on the way: the typed brackets stay, in edit mode, to be saved again.
    const std::vector<Caso> casos = {
        {"Q_Ins_Tramos_Priv", "", "No se pudo actualizar la informacion. Intente nuevamente"},
        {"", "Q_Max_Tramos_Priv", "Problemas para almacenar la informacion. Intente nuevamente."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensaje);
        guion.rechaza = [c](const std::string& nombre, int) { return nombre == c.rechazada ? "SQL rechazada" : ""; };
        // These answers let the save get as far as the statement under test. In the second case
        // the row for Q_Max_Tramos_Priv goes unused, since falla answers that query first.
        guion.consultas["Q_Max_Tramos_Priv"] = {{"1"}};
        guion.consultas["Q_max_Ajuste_Priv"] = {{"100", "10"}};
        guion.consultas["Q_Max_TramoVigente_Priv"] = {{"2"}};
        guion.consultas["Q_Max_Tramo_Perfil_Priv"] = {{"2"}};
        falla = c.falla;
        TF_SETUP_Perfiles_Priv f;
        host.expectMessage("¿Desea modificar los tramos?", MsgDlgType::Confirmation).answer(ui::mrYes);
        f.BB_tramosClick();
        f.CE_Tramos->Text = "2";
        // The last bracket is open and has no limit of its own, so two brackets need one limit: a
        // heading row plus row 1.
        f.SG_Tramos->RowCount = 2;
        f.SG_Tramos->Cells[2][1] = "150,000.00";
        host.expectMessage("¿Desea Guardar los nuevos tramos?", MsgDlgType::Confirmation).answer(ui::mrYes);
        host.expectMessage(c.mensaje);
        f.BB_GuardarTramosClick();
        host.verifyAllShown();
        deshecha();
        EXPECT_TRUE(f.BB_GuardarTramos->isEnabled());
        EXPECT_TRUE(f.CE_Tramos->isEnabled());
        EXPECT_EQ(f.CE_Tramos->Text, "2");
        // The typed limit differs from the 100000 scripted for Q_SelTramosN_Priv, so stored
        // brackets loaded over it would show here.
        EXPECT_EQ(f.SG_Tramos->Cell(2, 1), "150,000.00");
    }
}

// BitBtn3 opens the limit for editing and BitBtn2 saves it, each after its own question.
TEST_F(PerfilesPriv_Errores, GuardarLimiteDuration)
{
    struct Caso {
        std::string rechazada, falla, mensaje;
    };
    const std::vector<Caso> casos = {
        {"Q_Ins_limite_Priv", "", "No se pudo actualizar la informacion. Intente nuevamente"},
        {"", "Q_NoVig_LimiteDuration_Priv", "Problemas para almacenar la informacion. Intente nuevamente."},
    };
    // The stored limit is 15 and the typed one 42.5, so the check on the text can tell a kept
    // value from a reloaded one.
    guion.consultas["Q_LimiteDuration"] = {{"15"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensaje);
        guion.rechaza = [c](const std::string& nombre, int) { return nombre == c.rechazada ? "SQL rechazada" : ""; };
        falla = c.falla;
        TF_SETUP_Perfiles_Priv f;
        host.expectMessage("¿Desea modificar el limite de tramo de Duration?", MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        f.BitBtn3Click();
        f.CE_LimiteDuration->Text = "42.5";
        host.expectMessage("Grabara nuevo limite de tramo de Duration. ¿Desea Continuar?", MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        host.expectMessage(c.mensaje);
        f.BitBtn2Click();
        host.verifyAllShown();
        deshecha();
        // A refusal or an error keeps the typed value, to be saved again.
        EXPECT_EQ(f.CE_LimiteDuration->Text, "42.5");
        EXPECT_TRUE(f.CE_LimiteDuration->isEnabled());
    }
}

}  // namespace
