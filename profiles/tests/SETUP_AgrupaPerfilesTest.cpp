// The grouping tab of the life-annuity profile screen and its dialog against
// a real server: every profile listed, moving profiles and saving the whole
// mapping as one version, and renaming a group.
#include <gtest/gtest.h>

#include "SETUP_AgrupaPerfiles_Editar1.h"
#include "SETUP_Perfiles.h"
#include "SesionPrueba.h"
#include "TestServer.h"
#include "ui/testing/ScriptedHost.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;
using ui::MsgDlgType;

// The members are built in declaration order, so the server and the session exist before the
// screen is constructed, and the screen is destroyed before them. Reordering the members would
// break that.
class SETUP_AgrupaPerfiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Adds P1 to P31 with ITEM_COD 11 to 41 to the profiles the server starts with. The test
        // below finds 35 in all, so the server brings four of its own.
        for (int n = 1; n <= 31; ++n)
            server.exec("INSERT INTO codigos (COD, ID_COD, DESC_COD, ITEM_COD) VALUES ('PERFIL_RRVV', 'P" +
                        std::to_string(n) + "', 'PERFIL " + std::to_string(n) + "', " + std::to_string(10 + n) + ")");
        // The screen is shown after the inserts so that the list it loads includes them.
        f.FormShow();
    }
    // Clicks the row, "Editar", and in the dialog picks `grupo` (item of the list) and "Modificar".
    void mueve(int fila, int grupo)
    {
        f.SG_Prestaciones->Row = fila;
        emit f.SG_Prestaciones->OnClick();
        ASSERT_TRUE(f.BB_Editar->isEnabled());
        // The script is registered before the click because the dialog runs inside BB_EditarClick.
        // `grupo` counts from 0 here: item 0 gives GR01 and item 1 gives GR02.
        host.expectModal<TF_SETUP_AgrupaPerfiles_Editar1>([grupo](TF_SETUP_AgrupaPerfiles_Editar1& d) {
            EXPECT_FALSE(d.BB_Modificar->isEnabled());
            d.RXDBLK_Agrupacion->ItemIndex = grupo;
            emit d.RXDBLK_Agrupacion->OnChange();
            d.BB_ModificarClick();
        });
        f.BB_EditarClick();
        host.verifyAllShown();
    }
    // The selector of the screen has one item ahead of the groups, so `grupo` 2 is GRUPO 2 here,
    // while in mueve it is item 1. `mensaje` may be the success or a refusal, because the checks
    // answer after the confirmation.
    void renombra(int grupo, const std::string& nombre, const std::string& mensaje)
    {
        f.RXDBLK_Agrupacion->ItemIndex = grupo;
        f.TE_NuevoNombre->Text = nombre;
        host.expectMessage("Cambiara el nombre de la agrupacion de perfiles ¿Desea continuar?",
                           MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        host.expectMessage(mensaje);
        f.BitBtn2Click();
        host.verifyAllShown();
    }

    zoztest::TestServer server;
    SesionPrueba sesion{server};
    ui::ScriptedHost host;
    TF_SETUP_Perfiles f;
};

TEST_F(SETUP_AgrupaPerfiles, DosPerfilesMovidosGuardanTodaLaAgrupacionComoUnaVersion)
{
    // Row 0 is the heading, so 36 rows are 35 profiles and the last one, PERFIL 31, stands in row
    // 35.
    ASSERT_EQ(f.SG_Prestaciones->RowCount, 36) << "every profile, past the 31st too";
    EXPECT_EQ(f.SG_Prestaciones->Cells[0][1].str(), "GERENTE COMERCIAL DE AREA");
    EXPECT_EQ(f.SG_Prestaciones->Cells[1][1].str(), "");
    EXPECT_EQ(f.SG_Prestaciones->Cells[0][35].str(), "PERFIL 31");
    EXPECT_FALSE(f.BB_Grabar->isEnabled());

    mueve(1, 1);
    EXPECT_EQ(f.SG_Prestaciones->Cells[1][1].str(), "GRUPO 2");
    EXPECT_TRUE(f.BB_Grabar->isEnabled());
    EXPECT_FALSE(f.BB_Editar->isEnabled());
    mueve(35, 0);

    // The dialog's close button keeps the row's group but "Grabar" stays on.
    f.SG_Prestaciones->Row = 2;
    emit f.SG_Prestaciones->OnClick();
    host.expectModal<TF_SETUP_AgrupaPerfiles_Editar1>([](TF_SETUP_AgrupaPerfiles_Editar1& d) {
        EXPECT_EQ(d.TE_Perfil->Text, "SUPERVISOR");
        d.SB_SalirClick();
    });
    f.BB_EditarClick();
    EXPECT_EQ(f.SG_Prestaciones->Cells[1][2].str(), "");

    // The mapping is saved twice, the second time with nothing moved in between. The first save
    // writes CORR 1, and the second writes CORR 2 and retires the first, which the queries below
    // check.
    for (int vez = 1; vez <= 2; ++vez) {
        host.expectMessage("Grabara la nueva agrupacion de perfiles. ¿Desea continuar?", MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        host.expectMessage("Se ha actualizado exitosamente la informacion");
        f.BB_GrabarClick();
        host.verifyAllShown();
    }
    // Profiles without a group are written too: 35 live rows, of which SUM counts the two with a
    // group. MIN(CORR) being 2 shows that no row of the first save is still live.
    EXPECT_EQ(server.query("SELECT COUNT(*), MIN(CORR), SUM(ID_GRUPO <> ''), MIN(ID_USUARIOING) "
                           "FROM agrupacion_perfiles WHERE VIGENTE = 'S'"),
              (Rows{{"35", "2", "2", "1"}}));
    EXPECT_EQ(server.query("SELECT ID_PERFIL, ID_GRUPO FROM agrupacion_perfiles WHERE VIGENTE = 'S' AND "
                           "ID_GRUPO <> '' ORDER BY ID_PERFIL"),
              (Rows{{"GCA", "GR02"}, {"P31", "GR01"}}));
    EXPECT_EQ(server.query("SELECT COUNT(*) FROM agrupacion_perfiles WHERE CORR = 1 AND VIGENTE = 'N'"),
              (Rows{{"35"}}));
    EXPECT_EQ(f.SG_Prestaciones->Cells[1][1].str(), "GRUPO 2");
    EXPECT_FALSE(f.BB_Grabar->isEnabled());
}

TEST_F(SETUP_AgrupaPerfiles, UnaAgrupacionRechazadaQuedaParaGrabarseOtraVez)
{
    // The trigger makes SQLite abort each insert into the table, so the save fails at the server
    // and not in a check of the screen.
    server.exec("CREATE TRIGGER rechaza_agrupacion BEFORE INSERT ON agrupacion_perfiles "
                "BEGIN SELECT RAISE(ABORT, 'rechazado'); END");
    mueve(1, 1);
    host.expectMessage("Grabara la nueva agrupacion de perfiles. ¿Desea continuar?", MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    host.expectMessage("No se pudo actualizar la informacion.");
    f.BB_GrabarClick();
    host.verifyAllShown();
    EXPECT_EQ(f.SG_Prestaciones->Cells[1][1].str(), "GRUPO 2") << "the moved profile keeps its new group";
    // Column 3 carries the group's code beside the name in column 1, and both survive the failed
    // save.
    EXPECT_EQ(f.SG_Prestaciones->Cells[3][1].str(), "GR02");
    EXPECT_TRUE(f.BB_Grabar->isEnabled());
    EXPECT_EQ(server.query("SELECT COUNT(*) FROM agrupacion_perfiles WHERE VIGENTE = 'S' AND ID_GRUPO <> ''"),
              (Rows{{"0"}}));

    // With the trigger gone the same click succeeds without moving the profile again, so the
    // pending change was still held by the screen.
    server.exec("DROP TRIGGER rechaza_agrupacion");
    host.expectMessage("Grabara la nueva agrupacion de perfiles. ¿Desea continuar?", MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    host.expectMessage("Se ha actualizado exitosamente la informacion");
    f.BB_GrabarClick();
    host.verifyAllShown();
    EXPECT_EQ(server.query("SELECT ID_PERFIL, ID_GRUPO FROM agrupacion_perfiles WHERE VIGENTE = 'S' AND "
                           "ID_GRUPO <> ''"),
              (Rows{{"GCA", "GR02"}}));
}

TEST_F(SETUP_AgrupaPerfiles, ElNuevoNombreViajaConSusBlancosYAmbosSelectoresLoMuestran)
{
    // Three blanks count as no name, although the blanks around a real name are stored as typed
    // further down.
    renombra(2, "   ", "Debe ingresar un nuevo nombre. Proceso Cancelado.");
    renombra(0, "NORTE", "Debe seleccionar una agrupacion. Proceso Cancelado.");
    EXPECT_EQ(server.query("SELECT DESC_COD FROM codigos WHERE COD = 'GR' ORDER BY ID_COD"),
              (Rows{{"GRUPO 1"}, {"GRUPO 2"}}));

    renombra(2, "  GRUPO NORTE ", "Se ha actualizado exitosamente la informacion");
    EXPECT_EQ(server.query("SELECT DESC_COD FROM codigos WHERE COD = 'GR' AND ID_COD = 'GR02'"),
              (Rows{{"  GRUPO NORTE "}}));
    // Both selectors reload their texts after the rename, stay on item 2 and show the blanks too,
    // while the name edit is emptied for the next one.
    EXPECT_EQ(f.RXDBLK_Agrupacion->ItemIndex, 2);
    EXPECT_EQ(f.RXDBLK_Agrupacion->Text, "  GRUPO NORTE ");
    EXPECT_EQ(f.RXDBLK_Perfil->ItemIndex, 2);
    EXPECT_EQ(f.RXDBLK_Perfil->Text, "  GRUPO NORTE ");
    EXPECT_EQ(f.TE_NuevoNombre->Text, "");
}

}  // namespace
