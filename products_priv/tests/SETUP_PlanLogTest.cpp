// The plan log viewer: open and closed rows, a version without rows, the
// plan's line, and a failed read that reaches the error box.
#include <gtest/gtest.h>

#include <cstdio>

#include "COT_GENERALES.h"
#include "RecordingPeer.h"
#include "SETUP_PlanInicial.h"
#include "SETUP_PlanLog.h"
#include "SesionPrueba.h"
#include "TestServer.h"
#include "ui/testing/ScriptedHost.h"

namespace {

using Textos = std::vector<std::string>;

// Takes the row as displayed: opening date and user, then closing date and user.
Textos Fila(const TF_SETUP_PlanLog& f, int r)
{
    Textos celdas;
    for (int c = 0; c < 4; ++c) celdas.push_back(f.DBG_PLanLog->Cells[c][r]);
    return celdas;
}

// A form of this screen reads the plan and version from the globals of SETUP_PlanInicial, so each
// test sets them before FormShow.
class SETUP_PlanLog_Pantalla : public ::testing::Test {
protected:
    zoztest::TestServer server;
    SesionPrueba sesion{server};
    ui::ScriptedHost host;
};

TEST_F(SETUP_PlanLog_Pantalla, FilasAbiertasYCerradas)
{
    // Version 4 - 2 has one closed row and one still open. The row of version 4 - 1 must not be
    // listed.
    server.exec("INSERT INTO planes_log VALUES (1, 4, 2, 1, '2026-01-02 10:00:00', 1, '2026-01-05 09:30:00'), "
                "(2, 4, 2, 1, '2026-01-06 11:00:00', NULL, NULL), (3, 4, 1, 1, '2026-01-01 08:00:00', NULL, NULL)");
    SETUP_PlanInicial::NUMERO_PLAN = 4;
    SETUP_PlanInicial::NUMERO_VERSION = 2;
    TF_SETUP_PlanLog f;
    // The trailing blanks are trimmed. The two blanks before the bracket belong to the line
    // itself, as a name without padding gets them too.
    f.NombrePlan = "Renta Segura   ";
    f.FormShow();
    EXPECT_EQ(f.DBG_PLanLog->RowCount.get(), 3);
    EXPECT_EQ(Fila(f, 1), (Textos{"02/01/2026 10:00:00", "Administrador del Sistema", "05/01/2026 09:30:00",
                                  "Administrador del Sistema"}));
    EXPECT_EQ(Fila(f, 2), (Textos{"06/01/2026 11:00:00", "Administrador del Sistema", "", ""}));
    EXPECT_EQ(f.LB_Plan->text().toStdString(), " Plan : Renta Segura  (4 - 2 )");

    // A version without log rows. The second form shows that this leaves a header and one blank
    // row, not an error.
    SETUP_PlanInicial::NUMERO_VERSION = 7;
    TF_SETUP_PlanLog vacio;
    vacio.FormShow();
    EXPECT_EQ(vacio.DBG_PLanLog->RowCount.get(), 2);
    EXPECT_EQ(Fila(vacio, 1), (Textos{"", "", "", ""}));
}

TEST_F(SETUP_PlanLog_Pantalla, MasDeUnaRespuestaDeFilasSeMuestranTodas)
{
    // 450 log rows of version 4 - 2 (every other one closed), among rows of
    // another version.
    server.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 900) "
                "INSERT INTO planes_log SELECT i, 4, 1 + i % 2, 1, "
                "printf('2026-01-01 %02d:%02d:00', i / 60, i % 60), "
                "CASE WHEN i % 4 = 0 THEN 1 END, CASE WHEN i % 4 = 0 THEN '2027-01-01 10:00:00' END FROM n");
    SETUP_PlanInicial::NUMERO_PLAN = 4;
    SETUP_PlanInicial::NUMERO_VERSION = 1;
    TF_SETUP_PlanLog f;
    f.FormShow();
    // 450 rows and the header. An ASSERT, since the loop below reads each of those rows.
    ASSERT_EQ(f.DBG_PLanLog->RowCount.get(), 451);
    for (int r = 1; r <= 450; ++r) {
        // Row r of the grid is log number 2r. Row 1 is log 2, opened at 00:02 and still open; row
        // 2 is log 4, closed; row 450 is log 900, opened at 15:00.
        const int log = 2 * r;
        char hab[32];
        std::snprintf(hab, sizeof hab, "01/01/2026 %02d:%02d:00", log / 60, log % 60);
        const bool cerrada = log % 4 == 0;
        // Stops at the first wrong row, so that one shift in the list does not produce hundreds of
        // failures.
        ASSERT_EQ(Fila(f, r), (Textos{hab, "Administrador del Sistema", cerrada ? "01/01/2027 10:00:00" : "",
                                      cerrada ? "Administrador del Sistema" : ""}))
            << "row " << r;
    }
}

TEST(SETUP_PlanLog_Falla, UnaFechaIlegibleVaAlCuadroDeErrorYQuedanLasFilasLeidas)
{
    RecordingPeer peer;
    peer.setScript([](const RecordedCall& call) {
        // The first row is good, and its closing date of 01/01/1899 is shown as blank. The second
        // has "ayer" as a date, so the reading breaks after one row is in the grid.
        if (Sentencia(call) == "Q_LogPlan")
            return PeerAnswer::rows({{"02/01/2026 10:00:00", "ANA", "", "01/01/1899", "", "1"},
                                     {"03/01/2026 10:00:00", "LUIS", "1", "ayer", "ANA", "2"}});
        return PeerAnswer::result("Exito");
    });
    ClientePeer cliente(peer);
    ui::ScriptedHost host;
    SETUP_PlanInicial::NUMERO_PLAN = 1;
    SETUP_PlanInicial::NUMERO_VERSION = 1;
    TF_SETUP_PlanLog f;
    f.NombrePlan = "Uno";
    // The conversion's own text goes to the error box, not to a warning of the screen.
    host.expectError("'ayer' no es una fecha y hora válida");
    f.FormShow();
    host.verifyAllShown();
    EXPECT_EQ(Fila(f, 1), (Textos{"02/01/2026 10:00:00", "ANA", "", ""}));
    // The plan's line is written although the rows failed, so the user still sees which plan the
    // log belongs to.
    EXPECT_EQ(f.LB_Plan->text().toStdString(), " Plan : Uno  (1 - 1 )");
}

}  // namespace
