// The plan list against a real server: the three filters, an empty list,
// opening the selected version or a new plan, and the reload afterwards.
#include <gtest/gtest.h>

#include "COT_GENERALES.h"
#include "RecordingPeer.h"
#include "SETUP_PlanInicial.h"
#include "SesionPrueba.h"
#include "TestServer.h"
#include "ui/testing/ScriptedHost.h"

namespace {

using Textos = std::vector<std::string>;

// Starts at row 1 because row 0 is the header. Column 1 holds "plan - version", so "12 - 3" is
// version 3 of plan 12. An empty list would give one empty string, as its grid keeps a blank row.
Textos Codigos(const TF_SETUP_PlanInicial& f)
{
    Textos codigos;
    for (int r = 1; r < f.DBG_PLan->RowCount; ++r) codigos.push_back(f.DBG_PLan->Cells[1][r]);
    return codigos;
}

// Stores three versions before each test and hands the tests a session and a scripted host. What
// the list passes to the editor travels through globals of SETUP_PlanInicial, which outlive a
// single test.
class SETUP_PlanInicial_Pantalla : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Two current versions and one retired, so the three filters give 2, 1 and 3 rows. No two
        // answers have the same length.
        server.exec("INSERT INTO planes (ID_PLAN, VERS, NOMBRE, ID_VIGENTE, FECHA_CREA) VALUES "
                    "(1, 1, 'Uno', 'N', '2026-01-02 10:00:00'), (1, 2, 'Uno', 'S', '2026-01-03 10:00:00'), "
                    "(12, 3, 'Doce', 'S', '2026-01-04 10:00:00')");
    }
    // The hook is global and the tests store lambdas that capture their locals by reference. Left
    // in place, it could be called after those locals are gone.
    void TearDown() override { SETUP_PlanInicial::AbreEditorPlan = nullptr; }

    zoztest::TestServer server;
    SesionPrueba sesion{server};
    ui::ScriptedHost host;
};

TEST_F(SETUP_PlanInicial_Pantalla, LosTresFiltros)
{
    TF_SETUP_PlanInicial f;
    f.FormShow();
    EXPECT_EQ(f.RG_Estado->ItemIndex.get(), 0);
    EXPECT_EQ(Codigos(f), (Textos{"1 - 2", "12 - 3"}));
    EXPECT_EQ(f.DBG_PLan->Cells[3][1].str(), "Vigente");
    // The stored 2026-01-04 is shown day first.
    EXPECT_EQ(f.DBG_PLan->Cells[2][2].str(), "04/01/2026 10:00:00");
    // Setting the index is enough: the list reloads from the change itself, with no handler called
    // here.
    f.RG_Estado->ItemIndex = 1;
    EXPECT_EQ(Codigos(f), (Textos{"1 - 1"}));
    EXPECT_EQ(f.DBG_PLan->Cells[3][1].str(), "No Vigente");
    f.RG_Estado->ItemIndex = 2;
    EXPECT_EQ(Codigos(f), (Textos{"1 - 1", "1 - 2", "12 - 3"}));
    // Runs parallel to the grid rows. Entry 0 is -1 for the header, so the plan of row r is entry
    // r, and row 3 gives 12.
    EXPECT_EQ(SETUP_PlanInicial::Res_ID_Plan, (std::vector<int>{-1, 1, 1, 12}));
    EXPECT_FALSE(f.BB_Abrir->isEnabled());
}

TEST_F(SETUP_PlanInicial_Pantalla, UnaListaVaciaNoDejaVer)
{
    // Retiring every version leaves the initial filter, which lists current ones, with nothing to
    // show.
    server.exec("UPDATE planes SET ID_VIGENTE = 'N'");
    TF_SETUP_PlanInicial f;
    f.FormShow();
    // The header plus one blank row; the grid does not shrink to the header alone.
    EXPECT_EQ(f.DBG_PLan->RowCount.get(), 2);
    EXPECT_EQ(f.DBG_PLan->Cells[0][1].str(), "");
    EXPECT_FALSE(f.DBG_PLan->isEnabled());
    // Called directly, so the handler runs even though the grid is disabled. It must not enable
    // opening a row that holds no plan.
    f.DBG_PLanMouseUp();
    EXPECT_FALSE(f.BB_Abrir->isEnabled());
}

TEST_F(SETUP_PlanInicial_Pantalla, UnaFilaSinNombreSeSaltaYLasSiguientesSeListan)
{
    // The name is made of blanks. Number 5 places the row between plans 1 and 12, where a loop
    // that stopped at it would lose plan 12.
    server.exec("INSERT INTO planes (ID_PLAN, VERS, NOMBRE, ID_VIGENTE, FECHA_CREA) "
                "VALUES (5, 1, '  ', 'S', '2026-01-05 10:00:00')");
    TF_SETUP_PlanInicial f;
    f.FormShow();
    EXPECT_EQ(Codigos(f), (Textos{"1 - 2", "12 - 3"})) << "plan 5 has no name; plan 12 after it is listed";
    // The skipped row takes no entry here either. If it did, clicking plan 12 on row 2 would open
    // plan 5.
    EXPECT_EQ(SETUP_PlanInicial::Res_ID_Plan, (std::vector<int>{-1, 1, 12}));
    EXPECT_EQ(SETUP_PlanInicial::Res_Vers, (std::vector<int>{-1, 2, 3}));
    for (const auto& [c, ancho] : {std::pair{0, 321}, std::pair{1, 92}, std::pair{2, 162}, std::pair{3, 239}})
        EXPECT_EQ(static_cast<int>(f.DBG_PLan->ColWidths[c]), ancho) << "column " << c;
}

TEST_F(SETUP_PlanInicial_Pantalla, VerAbreLaFilaElegidaYLaListaSeRecarga)
{
    int aperturas = 0;
    // Takes the place of the editor window. It runs inside BB_AbrirClick, when the globals must
    // already describe the chosen row. The counter proves that it ran, since checks inside a
    // lambda that is never called cannot fail.
    SETUP_PlanInicial::AbreEditorPlan = [&](QWidget*) {
        ++aperturas;
        EXPECT_EQ(SETUP_PlanInicial::Origen, "VE");
        EXPECT_EQ(SETUP_PlanInicial::NUMERO_PLAN, 12);
        EXPECT_EQ(SETUP_PlanInicial::NUMERO_VERSION, 3);
        EXPECT_EQ(SETUP_PlanInicial::VigentePlan, "S");
        // Stored while the editor is supposedly open, so plan 13 can reach the list only if the
        // list is read again afterwards.
        server.exec("INSERT INTO planes (ID_PLAN, VERS, NOMBRE, ID_VIGENTE, FECHA_CREA) "
                    "VALUES (13, 1, 'Trece', 'S', '2026-01-05 10:00:00')");
    };
    TF_SETUP_PlanInicial f;
    f.FormShow();
    // Setting the row alone does not enable the button; the mouse handler called next does.
    f.DBG_PLan->Row = 2;
    f.DBG_PLanMouseUp();
    EXPECT_TRUE(f.BB_Abrir->isEnabled());
    f.BB_AbrirClick();
    EXPECT_EQ(aperturas, 1);
    EXPECT_EQ(Codigos(f), (Textos{"1 - 2", "12 - 3", "13 - 1"}));
    EXPECT_FALSE(f.BB_Abrir->isEnabled()) << "off until the next click";

    // The previous opening left 12, 3 and "S" in the globals. A new plan must overwrite them, or
    // the editor would take it for an existing one.
    SETUP_PlanInicial::AbreEditorPlan = [&](QWidget*) {
        EXPECT_EQ(SETUP_PlanInicial::Origen, "CREA");
        EXPECT_EQ(SETUP_PlanInicial::NUMERO_PLAN, 0);
        EXPECT_EQ(SETUP_PlanInicial::VigentePlan, "");
    };
    f.BB_CreaClick();
}

TEST_F(SETUP_PlanInicial_Pantalla, MasDeUnaRespuestaDeVersionesSeListanTodas)
{
    // 300 more plans, each with a retired version 1 and a current version 2:
    // 602 versions in all, 302 current.
    server.exec("WITH RECURSIVE n(i) AS (SELECT 100 UNION ALL SELECT i + 1 FROM n WHERE i < 399) "
                "INSERT INTO planes (ID_PLAN, VERS, NOMBRE, ID_VIGENTE, FECHA_CREA) "
                "SELECT i, v, 'Plan ' || i, CASE v WHEN 2 THEN 'S' ELSE 'N' END, '2026-02-01 10:00:00' "
                "FROM n, (SELECT 1 AS v UNION ALL SELECT 2)");
    // Builds the expected codes: the rows of the set-up first, then the generated plans in order.
    // With ambas set, vers is ignored and each plan gives two entries, "100 - 1" and "100 - 2";
    // otherwise it gives one entry for vers.
    auto esperados = [](std::initializer_list<const char*> primeros, int vers, bool ambas) {
        Textos codigos(primeros.begin(), primeros.end());
        for (int plan = 100; plan <= 399; ++plan)
            for (int v = ambas ? 1 : vers; v <= (ambas ? 2 : vers); ++v)
                codigos.push_back(std::to_string(plan) + " - " + std::to_string(v));
        return codigos;
    };
    TF_SETUP_PlanInicial f;
    f.FormShow();
    EXPECT_EQ(Codigos(f), esperados({"1 - 2", "12 - 3"}, 2, false));
    f.RG_Estado->ItemIndex = 1;
    EXPECT_EQ(Codigos(f), esperados({"1 - 1"}, 1, false));
    f.RG_Estado->ItemIndex = 2;
    // An ASSERT, because the lines below address row 603, which a shorter list would not have.
    ASSERT_EQ(Codigos(f), esperados({"1 - 1", "1 - 2", "12 - 3"}, 0, true));
    // Row 0 is the header, so 3 + 600 versions end at row 603.
    EXPECT_EQ(f.DBG_PLan->Cells[0][603].str(), "Plan 399");

    // The last row opens its own version.
    SETUP_PlanInicial::AbreEditorPlan = [&](QWidget*) {
        EXPECT_EQ(SETUP_PlanInicial::NUMERO_PLAN, 399);
        EXPECT_EQ(SETUP_PlanInicial::NUMERO_VERSION, 2);
        EXPECT_EQ(SETUP_PlanInicial::VigentePlan, "S");
    };
    // Checks that the parallel arrays stay in step with the grid to the end, even when the
    // versions arrive in more than one answer.
    f.DBG_PLan->Row = 603;
    f.DBG_PLanMouseUp();
    f.BB_AbrirClick();
}

// Uses a recording peer in place of the server, so that the answer can hold cells the real query
// would not produce.
TEST(SETUP_PlanInicial_Falla, UnaCargaFallidaSoloDejaSalir)
{
    RecordingPeer peer;
    peer.setScript([](const RecordedCall& call) {
        // The version is "x" where a number is expected, so the load fails on a row that did
        // arrive.
        if (Sentencia(call) == "Q_Planes") return PeerAnswer::rows({{"Uno", "1 - x", "S", "Vigente", "1", "x", ""}});
        return PeerAnswer::result("Exito");
    });
    ClientePeer cliente(peer);
    ui::ScriptedHost host;
    TF_SETUP_PlanInicial f;
    host.expectMessage("Problemas para recuperar la informacion. Intente nuevamente.", ui::MsgDlgType::Warning);
    f.FormShow();
    host.verifyAllShown();
    // After a failed load, creating is withdrawn along with opening, and the grid is disabled.
    EXPECT_TRUE(f.BB_Crea->isHidden());
    EXPECT_TRUE(f.BB_Abrir->isHidden());
    EXPECT_FALSE(f.DBG_PLan->isEnabled());
}

}  // namespace
