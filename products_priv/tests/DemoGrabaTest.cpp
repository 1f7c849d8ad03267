// The demo database as shipped: every save of the plan, option, commission
// and maximum-option screens goes through with nothing touched.
#include <gtest/gtest.h>

#include "COT_GENERALES.h"
#include "SETUP_Comisiones_Priv.h"
#include "SETUP_MASIVAOPC.h"
#include "SETUP_Opciones.h"
#include "SETUP_PlanInicial.h"
#include "SesionPrueba.h"
#include "Setup_Plan.h"
#include "TestServer.h"
#include "ui/testing/ScriptedHost.h"

namespace {

using ui::MsgDlgType;
using Rows = std::vector<std::vector<std::string>>;

// Wraps the options in a function so that the fixture can build its server in a default member
// initializer with the demo flag already on.
zoztest::ServerOptions Demo()
{
    zoztest::ServerOptions opciones;
    opciones.demo = true;
    return opciones;
}

class DemoGraba : public ::testing::Test {
protected:
    zoztest::TestServer server{Demo()};
    SesionPrueba sesion{server};
    // Holds the dialogs a test expects and the answers to give. Each one is scripted before the
    // click that raises it, and verifyAllShown then fails the test if a scripted dialog never
    // appeared.
    ui::ScriptedHost host;
};

// Opens each current plan in the editor, saves it unchanged and compares the version this creates
// with the one it came from, column by column and then by its detail codes.
TEST_F(DemoGraba, CadaPlanVigenteSeGrabaSinTocarlo)
{
    // The list is read once, before any save, so the versions created inside the loop do not add
    // further rounds.
    const Rows vigentes = server.query("SELECT ID_PLAN, VERS, NOMBRE FROM planes WHERE ID_VIGENTE = 'S' ORDER BY 1");
    // Without this stop an empty list would skip the loop and the test would pass having checked
    // nothing.
    ASSERT_FALSE(vigentes.empty());
    for (const auto& plan : vigentes) {
        SCOPED_TRACE(plan[2]);
        // The form takes no arguments: the plan to open is handed over through these shared
        // values, so they are set again for each plan before the form is created and shown.
        SETUP_PlanInicial::Origen = "VE";
        SETUP_PlanInicial::VigentePlan = "S";
        SETUP_PlanInicial::NUMERO_PLAN = std::stoi(plan[0]);
        SETUP_PlanInicial::NUMERO_VERSION = std::stoi(plan[1]);
        TF_Setup_Plan f;
        f.FormShow();
        host.expectMessage("Editara el Plan : " + plan[2] + ". ¿Desea continuar?", MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        f.BB_EditarClick();
        host.expectMessage("Grabara el Plan. ¿Desea continuar?", MsgDlgType::Confirmation).answer(ui::mrYes);
        host.expectMessage("Plan grabado con exito.", MsgDlgType::Information);
        f.BB_GrabarClick();
        host.verifyAllShown();
        // Saving writes a new version one above the opened one: opening version 1 must leave a
        // version 2 marked "S".
        const std::string nueva = std::to_string(std::stoi(plan[1]) + 1);
        EXPECT_EQ(server.query("SELECT ID_VIGENTE FROM planes WHERE ID_PLAN = " + plan[0] + " AND VERS = " + nueva),
                  (Rows{{"S"}}));
        // The new version holds what the old one held.
        const std::string columnas = "NOMBRE, DEVOLUCION, GS, EDAD1, EDAD2, EDAD3, SOL_L1, DOL_C4, DESCRIPCION";
        EXPECT_EQ(server.query("SELECT " + columnas + " FROM planes WHERE ID_PLAN = " + plan[0] +
                               " AND VERS = " + nueva),
                  server.query("SELECT " + columnas + " FROM planes WHERE ID_PLAN = " + plan[0] +
                               " AND VERS = " + plan[1]));
        // Both lists are sorted by code, so only the set of details counts and not the order in
        // which they were inserted.
        EXPECT_EQ(server.query("SELECT CODIGO FROM planes_det WHERE ID_PLAN = " + plan[0] + " AND VERS = " + nueva +
                               " ORDER BY CODIGO"),
                  server.query("SELECT CODIGO FROM planes_det WHERE ID_PLAN = " + plan[0] + " AND VERS = " +
                               plan[1] + " ORDER BY CODIGO"));
    }
}

TEST_F(DemoGraba, LasOpcionesValidasSeGrabanSinTocarlas)
{
    const std::string set = "SELECT ID_COD FROM opciones_validas WHERE VIGENTE = 'S' ORDER BY ID_COD";
    // Taken before the form opens; the save must leave the same sorted set of current codes.
    const Rows antes = server.query(set);
    TF_SETUP_Opciones f;
    f.FormShow();
    host.expectMessage("Grabara las opciones validas. ¿Desea continuar?", MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    host.expectMessage("Se ha guardado la informacion con exito.");
    f.BB_GrabarClick();
    host.verifyAllShown();
    EXPECT_EQ(server.query(set), antes);
}

TEST_F(DemoGraba, LasComisionesYLosMaximosSeGrabanSinTocarlos)
{
    // Seventeen significant digits are enough to tell any two doubles apart, so a commission that
    // drifts in its last bits during the save shows up here. The group number is left out of the
    // columns and only current rows are joined, so the comparison holds even if the save moves the
    // pairs to another group.
    const std::string pares = "SELECT TRAMO_PRIMA, TRAMO_PERIODO, printf('%!.17g', COMISION), printf('%!.17g', PREMIO) "
                              "FROM comisiones_det d JOIN comisiones_general g ON g.ID_GRUPO = d.ID_GRUPO "
                              "WHERE g.ID_VIGENTE = 'S' AND d.VIGENTE = 'S' ORDER BY 1, 2";
    const Rows antes = server.query(pares);
    TF_SETUP_Comisiones_Priv f;
    f.FormShow();
    // Both lists go through the same two handlers, so the loop pairs each list with the name its
    // dialogs show. The commissions are compared after each save, which tells which of the two
    // changed them.
    for (auto [tramos, lista] : {std::pair{&f.Prima, "Prima"}, std::pair{&f.Temporalidad, "Temporalidad"}}) {
        SCOPED_TRACE(lista);
        const std::string nombre = lista;
        host.expectMessage("¿Desea modificar los tramos de " + nombre + "?", MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        f.ModificarClick(*tramos);
        host.expectMessage("¿Desea Guardar los nuevos tramos de " + nombre + "?", MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        host.expectMessage("Se han guardado nuevos Tramos de " + nombre + ".");
        f.GuardarClick(*tramos);
        host.verifyAllShown();
        EXPECT_EQ(server.query(pares), antes);
    }

    TF_SETUP_MASIVAOPC m;
    m.FormShow();
    host.expectMessage("Grabara nuevos topes de coberturas. ¿Desea continuar?", MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    host.expectMessage("Proceso terminado con exito.");
    m.BB_GrabarClick();
    host.verifyAllShown();
}

}  // namespace
