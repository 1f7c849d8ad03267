// The plan editor's writes: the statements of a new plan, of an edited
// version, of enabling and disabling (against a recording stand-in), and
// the same writes against a real server.
#include <gtest/gtest.h>

#include "COT_GENERALES.h"
#include "RecordingPeer.h"
#include "SETUP_PlanInicial.h"
#include "SesionPrueba.h"
#include "Setup_Plan.h"
#include "TestServer.h"

namespace {

using Pasos = std::vector<std::string>;
using Rows = std::vector<std::vector<std::string>>;

// The option lists are global and shared by the tests, so they are emptied before being filled;
// codes left by an earlier test would otherwise add detail rows to a save. Five codes go in, and
// both the recorded steps and the server's row count rely on that number.
void OpcionesDePrueba()
{
    for (auto& lista : Setup_Plan::OpcionesPlan) lista.clear();
    Setup_Plan::ListaDelTipo("GS") = {{"GS001", ""}};
    Setup_Plan::ListaDelTipo("TP") = {{"TP5", ""}};
    // "PG5 " ends in a blank that is gone once the code is sent: the first test expects "PG5"
    // among the inserted codes.
    Setup_Plan::ListaDelTipo("PG") = {{"PG5 ", ""}, {"PG10", ""}};
    Setup_Plan::ListaDelTipo("DB") = {{"DB2", ""}};
}

class PlanGrabaPasos : public ::testing::Test {
protected:
    void SetUp() override
    {
        OpcionesDePrueba();
        responde("", "7");
    }
    // Sets how the peer answers from now on. The date and Q_Max_ branches come before the
    // comparison with falla, so only a statement outside those two can be made to fail here. An
    // empty falla rejects no named statement.
    void responde(const std::string& falla, const std::string& maximo)
    {
        // Both texts are captured by copy because the script runs later, when responde has already
        // returned.
        peer.setScript([falla, maximo](const RecordedCall& call) {
            const std::string nombre = Sentencia(call);
            if (nombre == "Q_FechaSystem") return PeerAnswer::rows({{"15/03/2025 10:20:30"}});
            if (nombre.starts_with("Q_Max_")) return PeerAnswer::rows({{maximo}});
            if (nombre == falla) return PeerAnswer::result("SQL no se pudo grabar");
            if (call.method == "querie_in") return PeerAnswer::result("vacio");
            return PeerAnswer::result("Exito");
        });
    }
    // Leaves out the date query and GetID so that the expected lists hold just the steps that
    // matter. The peer keeps recording across calls, so a second save in one test is appended to
    // the first.
    Pasos pasos() const
    {
        Pasos sin;
        for (const std::string& paso : peer.sequence())
            if (paso != "Q_FechaSystem" && paso != "GetID") sin.push_back(paso);
        return sin;
    }
    // Takes the option code from the third parameter of each detail insert, in sending order; at()
    // throws if a call carries fewer than three.
    std::vector<std::string> codigos() const
    {
        std::vector<std::string> enviados;
        for (const RecordedCall& call : peer.calls())
            if (Sentencia(call) == "Q_Ins_PlanDet") enviados.push_back(Parametros(call).at(2).second);
        return enviados;
    }

    // The client holds on to this peer, so the peer is declared first and outlives it.
    RecordingPeer peer;
    ClientePeer cliente{peer};
};

TEST_F(PlanGrabaPasos, UnPlanNuevoTomaNumeroYGuardaSusOpcionesEnOrden)
{
    const TResultadoTransaccion r = Setup_Plan::GrabaVersion(true, false);
    EXPECT_TRUE(r.exito);
    EXPECT_EQ(pasos(), (Pasos{"Q_Update_inicia", "Q_Max_Plan", "Q_Max_VersionPlan", "Q_NoVig_Plan", "Q_Max_Log",
                              "Q_Ins_PlanLog", "Q_Ins_Plan", "Q_Ins_PlanDet", "Q_Ins_PlanDet", "Q_Ins_PlanDet",
                              "Q_Ins_PlanDet", "Q_Ins_PlanDet", "Q_Update_Acepta"}));
    // The codes go out as PG, DB, TP, GS, not in the order OpcionesDePrueba fills them.
    EXPECT_EQ(codigos(), (std::vector<std::string>{"PG5", "PG10", "DB2", "TP5", "GS001"}));
    // The script answers 7 to both highest-number queries, so plan and version each become 7 + 1 =
    // 8.
    EXPECT_EQ(SETUP_PlanInicial::NUMERO_PLAN, 8);
    EXPECT_EQ(SETUP_PlanInicial::NUMERO_VERSION, 8);
}

TEST_F(PlanGrabaPasos, UnaVersionEditadaCierraElLogAntesDeAbrirOtro)
{
    // The plan number is global state that another test may have changed. Saving with false, true
    // keeps this 4, which is why Q_Max_Plan is absent from the steps below.
    SETUP_PlanInicial::NUMERO_PLAN = 4;
    Setup_Plan::GrabaVersion(false, true);
    const Pasos enviados = pasos();
    EXPECT_EQ(Pasos(enviados.begin(), enviados.begin() + 7),
              (Pasos{"Q_Update_inicia", "Q_Max_VersionPlan", "Q_NoVig_Plan", "Q_Log_Deshabilita", "Q_Max_Log",
                     "Q_Ins_PlanLog", "Q_Ins_Plan"}));
}

TEST_F(PlanGrabaPasos, HabilitarYDeshabilitar)
{
    SETUP_PlanInicial::NUMERO_PLAN = 4;
    SETUP_PlanInicial::NUMERO_VERSION = 2;
    EXPECT_TRUE(Setup_Plan::HabilitaVersion().exito);
    EXPECT_EQ(pasos(), (Pasos{"Q_Update_inicia", "Q_NoVig_Plan", "Q_Habilita_Plan", "Q_Max_Log", "Q_Ins_PlanLog",
                              "Q_Update_Acepta"}));
    // Counting the steps so far lets the second half of the test compare just those of the
    // disabling.
    const std::size_t antes = pasos().size();
    EXPECT_TRUE(Setup_Plan::DeshabilitaPlan().exito);
    const Pasos todo = pasos();
    EXPECT_EQ(Pasos(todo.begin() + antes, todo.end()),
              (Pasos{"Q_Update_inicia", "Q_NoVig_Plan", "Q_Log_Deshabilita", "Q_Update_Acepta"}));
}

TEST_F(PlanGrabaPasos, UnPasoRechazadoOUnErrorDeshacenTodo)
{
    // A refused step makes the save fail with an empty error text, while the unreadable maximum
    // "x" further down fills it. After the refusal the five detail inserts are still sent, and the
    // rollback comes last.
    responde("Q_Ins_Plan", "7");
    TResultadoTransaccion r = Setup_Plan::GrabaVersion(true, false);
    EXPECT_FALSE(r.exito);
    EXPECT_TRUE(r.error.empty());
    const Pasos enviados = pasos();
    EXPECT_EQ(enviados.back(), "Rollback_Transaction");
    EXPECT_EQ(std::count(enviados.begin(), enviados.end(), "Q_Ins_PlanDet"), 5) << "the steps go on";

    responde("", "x");
    r = Setup_Plan::GrabaVersion(true, false);
    EXPECT_FALSE(r.exito);
    EXPECT_FALSE(r.error.empty());
    EXPECT_EQ(pasos().back(), "Rollback_Transaction");
}

class PlanGrabaServidor : public ::testing::Test {
protected:
    zoztest::TestServer server;
    SesionPrueba sesion{server};
};

TEST_F(PlanGrabaServidor, CrearEditarHabilitarYDeshabilitar)
{
    OpcionesDePrueba();
    // The edited plan is global too, so it is reset before its fields are set.
    Setup_Plan::PLAN = TFilaPlan();
    Setup_Plan::PLAN.Nombre = "Plan Prueba";
    Setup_Plan::PLAN.LimEdad1 = "40";
    Setup_Plan::PLAN.LimEdad2 = "60";
    Setup_Plan::PLAN.LimEdad3 = "80";
    Setup_Plan::PLAN.LimEdad1_C = "45";
    Setup_Plan::PLAN.LimEdad2_C = "65";
    Setup_Plan::PLAN.LimEdad3_C = "85";
    // The blank reaches the table as 0, read back below as DOL_C4.
    Setup_Plan::PLAN.LimC_USD_1_4 = "";  // blank capital limit
    ASSERT_TRUE(Setup_Plan::GrabaVersion(true, false).exito);
    EXPECT_EQ(SETUP_PlanInicial::NUMERO_PLAN, 1);
    EXPECT_EQ(server.query("SELECT ID_PLAN, VERS, ID_VIGENTE, EDAD1, DOL_C4, EDAD2 FROM planes"),
              (Rows{{"1", "1", "S", "40", "0", "60"}}));
    EXPECT_EQ(server.query("SELECT COUNT(*) FROM planes_det WHERE ID_PLAN = 1 AND VERS = 1"), (Rows{{"5"}}));

    // The second save turns version 1 to N, closes log row 1 and opens log row 2.
    ASSERT_TRUE(Setup_Plan::GrabaVersion(false, true).exito);
    EXPECT_EQ(server.query("SELECT VERS, ID_VIGENTE FROM planes ORDER BY VERS"), (Rows{{"1", "N"}, {"2", "S"}}));
    EXPECT_EQ(server.query("SELECT ID_LOG, VERS, FECHA_DESHAB IS NULL FROM planes_log ORDER BY ID_LOG"),
              (Rows{{"1", "1", "0"}, {"2", "2", "1"}}));

    // The save above left version 2 as the current one; going back to 1 makes the old version the
    // one to enable.
    SETUP_PlanInicial::NUMERO_VERSION = 1;
    ASSERT_TRUE(Setup_Plan::HabilitaVersion().exito);
    EXPECT_EQ(server.query("SELECT VERS, ID_VIGENTE FROM planes ORDER BY VERS"), (Rows{{"1", "S"}, {"2", "N"}}));
    // Row 1 was closed by the edit, row 2 is still open and enabling adds row 3, so two rows have
    // no closing date.
    EXPECT_EQ(server.query("SELECT COUNT(*) FROM planes_log WHERE FECHA_DESHAB IS NULL"), (Rows{{"2"}}))
        << "enabling closes no log row";

    ASSERT_TRUE(Setup_Plan::DeshabilitaPlan().exito);
    EXPECT_EQ(server.query("SELECT COUNT(*) FROM planes WHERE ID_VIGENTE = 'S'"), (Rows{{"0"}}));
    EXPECT_EQ(server.query("SELECT COUNT(*) FROM planes_log WHERE FECHA_DESHAB IS NULL"), (Rows{{"0"}}));
}

}  // namespace
