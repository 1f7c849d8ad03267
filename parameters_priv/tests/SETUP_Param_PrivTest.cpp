// The private-annuity parameter screen against a real server on a seeded
// database: the preselection, editing and saving a version, starting the
// next month, the bracket count and the exit.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>

#include "COT_GENERALES.h"
#include "SETUP_Param_Priv.h"
#include "SesionPrueba.h"
#include "TestServer.h"
#include "ui/testing/ScriptedHost.h"

using Rows = std::vector<std::vector<std::string>>;

namespace {

// Base of the screen tests. gtest builds it anew for every test, so a version saved, a row deleted
// or a trigger added in one test can't reach the next. A typical test opens the form, edits,
// queues the messages it expects in `host`, runs a command, and then checks both the widgets and
// the rows the server holds.
class SETUP_Param_PrivPantalla : public ::testing::Test {
protected:
    SETUP_Param_PrivPantalla()
    {
        // The constructor body runs after the members below are built, so the session on this
        // server already exists when the password is renewed.
        server.setAdminPasswordFresh();
    }

    // One part of today's date as the server's database sees it, in local time. The cast drops the
    // leading zero, so "%m" in March gives "3" and not "03", which is how the month selector's
    // data and the MES conditions are compared.
    std::string hoy(const char* formato) const
    {
        return server.query(std::string("SELECT CAST(strftime('") + formato + "', 'now', 'localtime') AS INTEGER)")
            .at(0)
            .at(0);
    }

    // Copies the seeded version into month `mes`/`anno` as its current version 1.
    void copiaVersion(int mes, int anno) const
    {
        // These two literals take the place of the first two columns of each table. For month 12
        // of 2090 the insert reads "SELECT 12, 2090, " followed by the other columns.
        const std::string destino = std::to_string(mes) + ", " + std::to_string(anno);
        for (const char* tabla : {"tasa_descuento_priv", "rentab_priv", "gasto_priv", "descuento_priv", "escudo_priv"}) {
            const auto columnas = server.query(std::string("SELECT group_concat(name, ', ') FROM pragma_table_info('") +
                                               tabla + "') WHERE cid > 1");
            // The source is version 1 of the current month. VERS is among the columns copied, so
            // the copy is version 1 of its own month.
            server.exec(std::string("INSERT INTO ") + tabla + " SELECT " + destino + ", " + columnas.at(0).at(0) +
                        " FROM " + tabla + " WHERE VERS = 1 AND MES = " + hoy("%m") + " AND ANNO = " + hoy("%Y"));
        }
        const auto columnas =
            server.query("SELECT group_concat(name, ', ') FROM pragma_table_info('param_priv') WHERE cid > 1");
        server.exec("INSERT INTO param_priv SELECT " + destino + ", " + columnas.at(0).at(0) +
                    " FROM param_priv WHERE VERS = 1 AND MES = " + hoy("%m") + " AND ANNO = " + hoy("%Y"));
    }

    // The confirmation of a save of the month the screen is editing.
    void grabaConfirmado(TF_SETUP_Param_Priv& f, const std::string& mensaje)
    {
        // Both messages are queued before the click because the save shows them while
        // BB_GrabarClick is still running. The month and year come from the form's own fields, so
        // call this only once "Editar" or "Insert Mes" has filled them.
        host.expectMessage("Grabara los paramétros del mes " + f.Desc_MesAgrega + " de " +
                               std::to_string(f.AnnoAgrega) + ". ¿Desea continuar?",
                           ui::MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        // What the save says after the Yes: the success text, or the reason it was refused or
        // failed.
        host.expectMessage(mensaje);
        f.BB_GrabarClick();
        host.verifyAllShown();
    }

    // The texts a selector lists, in its order, so a test can compare the whole list and catch an
    // extra or missing version.
    static std::vector<std::string> Entradas(const ui::TComboBox* selector)
    {
        std::vector<std::string> entradas;
        for (int i = 0; i < selector->count(); ++i) entradas.push_back(selector->itemText(i).toStdString());
        return entradas;
    }

    // Opens the screen and edits the version in force.
    void abreYEdita(TF_SETUP_Param_Priv& f)
    {
        f.FormShow();
        // A failed ASSERT in a helper returns from the helper alone. The test that called it goes
        // on, with the form opened but not in edit.
        ASSERT_TRUE(f.BB_Editar->isEnabled());
        f.BB_EditarClick();
    }

    // Declared before the session, which is built from it. Members are destroyed in reverse order,
    // so the server outlives the session too.
    zoztest::TestServer server;
    SesionPrueba sesion{server};
    ui::ScriptedHost host;
};

// Opening chooses a version but reads none of its values: the bracket count is "0" and the grids
// hold zeros until "Consultar" or "Editar" runs.
TEST_F(SETUP_Param_PrivPantalla, AbreConLaVersionVigenteElegidaYMuestraCeros)
{
    TF_SETUP_Param_Priv f;
    f.FormShow();
    host.verifyAllShown();

    EXPECT_EQ(f.RXDBLK_Anno->Text.get(), hoy("%Y"));
    EXPECT_EQ(f.RXDBLK_Mes->currentData().toString().toStdString(), hoy("%m"));
    EXPECT_EQ(f.RXDBLK_Version->Text.get(), "1");
    EXPECT_TRUE(f.BB_Consultar->isEnabled());
    EXPECT_TRUE(f.BB_Editar->isEnabled());
    EXPECT_FALSE(f.BB_Grabar->isEnabled());
    EXPECT_FALSE(f.BB_Descargar->isEnabled());
    EXPECT_TRUE(f.BB_Manual->isEnabled());
    EXPECT_EQ(f.CE_TotalTramos->Text.get(), "0");
    // Cells takes the column first and then the row. Row 0 is the heading, so row 60 is the one
    // numbered "60".
    EXPECT_EQ(f.SG_RI_Tramo[0]->Cells[1][60].str(), "60");
    EXPECT_EQ(f.SG_RI_Tramo[0]->Cells[2][1].str(), "0.0000");
    EXPECT_EQ(f.SG_TASA_DESC->Cells[4][1332].str(), "0.0000");
    EXPECT_EQ(f.SG_Inflacion->Cells[2][20].str(), "0.000");
    // Tabs count from 0: index 4 is the fifth bracket and index 5 the sixth. Five brackets are on
    // view even though the count still reads "0".
    EXPECT_TRUE(f.PC->isTabVisible(4));
    EXPECT_FALSE(f.PC->isTabVisible(5));
}

// A full round trip: the values read by "Editar", one duration changed, and the new version
// compared in the database, with the old one kept but no longer in force.
TEST_F(SETUP_Param_PrivPantalla, EditarYGrabarDejaUnaNuevaVersionVigente)
{
    TF_SETUP_Param_Priv f;
    abreYEdita(f);
    EXPECT_EQ(f.TE_ModalidadTrabajo->Text.get(), "Edicion");
    EXPECT_EQ(f.CE_TotalTramos->Text.get(), "5");
    EXPECT_EQ(f.CE_Dur[4]->Text.get(), "20.00");
    EXPECT_EQ(f.CE_PrimaConvergencia->Text.get(), "1,000.00");
    // The heading and five discount rates. The count includes the heading row, so five stored
    // rates give 6.
    EXPECT_EQ(f.SG_TasaDescuento->RowCount.get(), 6);
    EXPECT_EQ(f.SG_TasaDescuento->Cells[1][1].str(), "Vitalicio");
    EXPECT_EQ(f.SG_TasaDescuento->Cells[1][2].str(), "5 años");
    EXPECT_EQ(f.SG_TasaDescuento->Cells[2][2].str(), "3.55");
    EXPECT_EQ(f.SG_RI_Tramo[0]->Cells[2][1].str(), "3.2900");
    EXPECT_EQ(f.SG_GastoAdmin->Cells[2][1].str(), "1.0125");
    EXPECT_EQ(f.SG_Escudo->Cells[2][60].str(), "14.5000");
    EXPECT_TRUE(f.BB_Grabar->isEnabled());
    EXPECT_FALSE(f.CE_Dur[4]->ReadOnly.get());
    // Editing does not open every field: this expense stays read-only while the durations take
    // typing.
    EXPECT_TRUE(f.CE_GastoMant->ReadOnly.get());
    EXPECT_EQ(f.SBar1_Status->Text(), " ");

    f.CE_Dur[4]->Text = "25";
    // The expected text is built here from the month selector and the server's year, not from
    // Desc_MesAgrega and AnnoAgrega as grabaConfirmado does, so this test also checks the month
    // the form took for the save.
    host.expectMessage("Grabara los paramétros del mes " + f.RXDBLK_Mes->Text.get() + " de " + hoy("%Y") +
                           ". ¿Desea continuar?",
                       ui::MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    host.expectMessage("Proceso terminado con exito.");
    f.BB_GrabarClick();
    host.verifyAllShown();
    EXPECT_TRUE(f.SeGraboParam);

    // Saving adds a version and does not overwrite: version 1 keeps its 20 and turns "N", and
    // version 2 gets the 25, the "S" and the user of this session.
    EXPECT_EQ(server.query("SELECT VERS, ID_VIGENTE, TRAMO5, FORMA_EERR, USUARIO_INGRESA FROM param_priv ORDER BY VERS"),
              (Rows{{"1", "N", "20", "1", "1"}, {"2", "S", "25", "1", std::to_string(sesion.usuario())}}));
    // One duration changed, yet the new version must carry its full set of rows in the five detail
    // tables. The 1332 and 60 match the last rows read from SG_TASA_DESC and SG_Escudo in these
    // tests, and the 5 the rates under the heading of SG_TasaDescuento.
    EXPECT_EQ(server.query("SELECT (SELECT COUNT(*) FROM rentab_priv WHERE VERS = 2),"
                           " (SELECT COUNT(*) FROM gasto_priv WHERE VERS = 2),"
                           " (SELECT COUNT(*) FROM descuento_priv WHERE VERS = 2),"
                           " (SELECT COUNT(*) FROM escudo_priv WHERE VERS = 2),"
                           " (SELECT COUNT(*) FROM tasa_descuento_priv WHERE VERS = 2)"),
              (Rows{{"600", "20", "1332", "60", "5"}}));
    // Ordered by rowid to check the order of insertion: TP is the grid's "Vitalicio" row and TP5
    // its "5 años" row.
    EXPECT_EQ(server.query("SELECT ID_TEMPORAL, TD_VAC FROM tasa_descuento_priv WHERE VERS = 2 ORDER BY rowid LIMIT 2"),
              (Rows{{"TP", "3.50"}, {"TP5", "3.55"}}));
    // The minimum return is stored as well, although the grid was showing the expected one,
    // 3.2900.
    EXPECT_EQ(server.query("SELECT RENT_VAC, RENT_VAC_MIN FROM rentab_priv WHERE VERS = 2 AND TRAMO = 1 AND ANNO_FLUJO = 1"),
              (Rows{{"3.29", "2.79"}}));
}

TEST_F(SETUP_Param_PrivPantalla, InsertMesDespuesDeDiciembreOfreceEnero)
{
    // Copied before the form opens. Being later than the seeded month, December 2090 is the month
    // the next one is counted from, so the offer must roll over to month 1 of 2091 and not to
    // month 13.
    copiaVersion(12, 2090);
    TF_SETUP_Param_Priv f;
    f.FormShow();
    host.expectMessage("Generará los paramétros del mes Enero de 2091. ¿Desea continuar?", ui::MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    host.expectMessage("Se mostrarán todos los datos del mes anterior.");
    f.BB_ManualClick();
    host.verifyAllShown();
    EXPECT_EQ(f.MesAgrega, 1);
    EXPECT_EQ(f.AnnoAgrega, 2091);
    EXPECT_EQ(f.Desc_MesAgrega, "Enero");
    EXPECT_TRUE(f.BB_Grabar->isEnabled());
    // The new month is not stored yet, so no year is selected and there is no version for "Editar"
    // to open.
    EXPECT_EQ(f.RXDBLK_Anno->ItemIndex.get(), -1);
    EXPECT_FALSE(f.BB_Editar->isEnabled());
    EXPECT_EQ(f.CE_Dur[0]->Text.get(), "2.00");
    EXPECT_EQ(f.TR_EERR->ItemIndex.get(), 1);
}

TEST_F(SETUP_Param_PrivPantalla, InsertMesRespondidoNoNoCambiaNada)
{
    TF_SETUP_Param_Priv f;
    f.FormShow();
    // Month after this one, computed in SQL: 3 % 12 + 1 is 4, and 12 % 12 + 1 is 1. The name is
    // read from the server's table, since the message carries the name and not the number.
    const std::string mes = server.query("SELECT NOMBRE FROM meses WHERE MES = " + hoy("%m") + " % 12 + 1").at(0).at(0);
    // The year moves on only from December. The comparison with "12" works because hoy gives the
    // number as plain text.
    const int anno = std::stoi(hoy("%Y")) + (hoy("%m") == "12" ? 1 : 0);
    host.expectMessage("Generará los paramétros del mes " + mes + " de " + std::to_string(anno) +
                           ". ¿Desea continuar?",
                       ui::MsgDlgType::Confirmation)
        .answer(ui::mrNo);
    f.BB_ManualClick();
    host.verifyAllShown();
    // MesAgrega stays 0 until the offer is accepted, which tells a refused offer from a month
    // being added.
    EXPECT_EQ(f.MesAgrega, 0);
    EXPECT_FALSE(f.BB_Grabar->isEnabled());
    EXPECT_EQ(f.CE_TotalTramos->Text.get(), "0") << "nothing was read";
}

TEST_F(SETUP_Param_PrivPantalla, InsertMesSinParametrosLoDice)
{
    TF_SETUP_Param_Priv f;
    f.FormShow();
    // Deleted after the opening, so that the preselection succeeds and the failure falls on the
    // command. No confirmation is queued: without a last month there is no next one to offer.
    server.exec("DELETE FROM param_priv");
    host.expectMessage("Problemas para ejecutar la consulta. Contacte al Administrador");
    f.BB_ManualClick();
    host.verifyAllShown();
    EXPECT_EQ(f.MesAgrega, 0);
    EXPECT_FALSE(f.BB_Grabar->isEnabled());
}

TEST_F(SETUP_Param_PrivPantalla, EditarPasaElCalculoAnualAMensual)
{
    // Pairs of stored value and value in the selector after "Editar": 0 becomes 1, while 2 stays
    // 2.
    for (const auto& [guardado, editado] : {std::pair{"0", 1}, std::pair{"2", 2}}) {
        SCOPED_TRACE(guardado);
        server.exec(std::string("UPDATE param_priv SET FORMA_EERR = '") + guardado + "'");
        TF_SETUP_Param_Priv f;
        abreYEdita(f);
        EXPECT_EQ(f.TR_EERR->ItemIndex.get(), editado);
        // The form is never shown here, so isVisible would be false for any child. isVisibleTo
        // asks whether the selector would show if the form did, and so proves that it is hidden
        // itself.
        EXPECT_FALSE(f.TR_EERR->isVisibleTo(&f));
    }
}

TEST_F(SETUP_Param_PrivPantalla, UnCalculoTIRGuardadoQueNoEsDelSelectorNoSeMuestraNiSeGraba)
{
    // Two numbers outside the selector's choices and a text that is no number. All three must end
    // as "nothing chosen" and not fall on some default entry.
    for (const char* guardado : {"2", "-1", "x"}) {
        SCOPED_TRACE(guardado);
        server.exec(std::string("UPDATE param_priv SET FORMA_CALC_TIR = '") + guardado + "'");
        // The whole table, to prove further down that the refused save changed no column,
        // ID_VIGENTE of the old version included.
        const Rows antes = server.query("SELECT * FROM param_priv ORDER BY VERS");
        TF_SETUP_Param_Priv f;
        abreYEdita(f);
        EXPECT_EQ(f.CB_Calculo_TIR->ItemIndex.get(), -1);
        EXPECT_EQ(f.CB_Calculo_TIR->currentText().toStdString(), "");

        // The refusal comes after the confirmation has been answered Yes, so both messages are
        // expected.
        grabaConfirmado(f, "Debe seleccionar Calculo Por TIR. Intente nuevamente.");
        EXPECT_EQ(server.query("SELECT * FROM param_priv ORDER BY VERS"), antes);
        // The detail tables are checked apart from param_priv: a save refused halfway could leave
        // rows of a version 2 that has no parameters.
        EXPECT_EQ(server.query("SELECT COUNT(*) FROM rentab_priv WHERE VERS = 2"), (Rows{{"0"}}));
        EXPECT_TRUE(f.BB_Grabar->isEnabled()) << "the choice can still be made";

        // Once chosen, the version saves with it.
        f.CB_Calculo_TIR->ItemIndex = 1;
        grabaConfirmado(f, "Proceso terminado con exito.");
        EXPECT_EQ(server.query("SELECT FORMA_CALC_TIR FROM param_priv WHERE ID_VIGENTE = 'S'"), (Rows{{"1"}}));
        // Back to the seeded state for the next value. Without this the next pass would find the
        // 600 returns of version 2 and fail the check that expects 0.
        server.exec("DELETE FROM param_priv WHERE VERS > 1");
        for (const char* tabla : {"tasa_descuento_priv", "rentab_priv", "gasto_priv", "descuento_priv", "escudo_priv"})
            server.exec(std::string("DELETE FROM ") + tabla + " WHERE VERS > 1");
        // The successful save left version 1 as "N". It must be in force again for the next form
        // to preselect it.
        server.exec("UPDATE param_priv SET ID_VIGENTE = 'S'");
    }
}

TEST_F(SETUP_Param_PrivPantalla, UnaLecturaFallidaDejaLaPantallaComoEstaba)
{
    TF_SETUP_Param_Priv f;
    abreYEdita(f);
    // The value at risk: a read that cleared the form before failing, or one that went through,
    // would lose this 25.
    f.CE_Dur[4]->Text = "25";
    server.exec("DELETE FROM tasa_descuento_priv");

    // Both commands read a version and must fail alike. They are pressed with click(), which does
    // nothing on a disabled button; in that case verifyAllShown would report the message as
    // missing.
    for (QPushButton* comando : {f.BB_Consultar, f.BB_Editar}) {
        host.expectMessage("Problemas para recuperar Tasas de Descuento. Proceso cancelado.");
        comando->click();
        host.verifyAllShown();
        EXPECT_EQ(f.TE_ModalidadTrabajo->Text.get(), "Edicion");
        EXPECT_TRUE(f.BB_Grabar->isEnabled());
        EXPECT_FALSE(f.SeGraboParam);
        EXPECT_EQ(f.CE_Dur[4]->Text.get(), "25");
        // Still the heading and five rates, though the server no longer has any: the grid is left
        // alone until a read succeeds.
        EXPECT_EQ(f.SG_TasaDescuento->RowCount.get(), 6);
    }
}

TEST_F(SETUP_Param_PrivPantalla, ConsultarDeshabilitaGrabar)
{
    TF_SETUP_Param_Priv f;
    abreYEdita(f);
    f.BB_ConsultarClick();
    host.verifyAllShown();
    EXPECT_EQ(f.TE_ModalidadTrabajo->Text.get(), "Consulta");
    EXPECT_FALSE(f.BB_Grabar->isEnabled());
    EXPECT_TRUE(f.BB_Descargar->isEnabled());
    // True although nothing was saved in this test. The flag says that no edit is waiting to be
    // saved; it is false during "Edicion".
    EXPECT_TRUE(f.SeGraboParam);
    EXPECT_TRUE(f.CE_Dur[0]->ReadOnly.get());
    EXPECT_FALSE(f.GB4->isEnabled());
}

// Follows the bracket count through refused values, growth, shrinkage and growth again, to check
// that what lies above the count is cleared and not just hidden.
TEST_F(SETUP_Param_PrivPantalla, LaCantidadDeTramos)
{
    TF_SETUP_Param_Priv f;
    abreYEdita(f);
    f.BB_Modif_TramosClick();
    EXPECT_FALSE(f.CE_TotalTramosNuevos->ReadOnly.get());

    // The count must be a whole number from 2 to 10. One below, one above, an empty text and a
    // fraction each have their own message, and after each of them the field returns to the 5 in
    // use.
    for (const auto& [tecleado, mensaje] : {std::pair<std::string, std::string>{"1", "Total Tramos no puede ser inferior a 2. Intente Nuevamente"},
                                            {"11", "Total Tramos no puede ser mayor a 10. Intente Nuevamente"},
                                            {"", "Tramos Nuevos no fue ingresado. Intente Nuevamente"},
                                            {"7.5", "Tramos Nuevos debe ser un numero entero. Intente Nuevamente"}}) {
        f.CE_TotalTramosNuevos->Text = tecleado;
        host.expectMessage(mensaje);
        // Calls the rule directly, with no focus or mouse involved.
        // LaReglaDeTramosCorreAlPulsarEntrarYSalirUnaVezPorMensaje covers the real events.
        f.CE_TotalTramosNuevosClick();
        host.verifyAllShown();
        EXPECT_EQ(f.CE_TotalTramosNuevos->Text.get(), "5");
        EXPECT_EQ(f.Parametros.Total_Tramos_Rentab, 5);
    }

    f.RG_TipoRentabilidad->ItemIndex = 1;  // minimum returns on display
    f.CE_TotalTramosNuevos->Text = "7";
    f.CE_TotalTramosNuevosClick();
    // Seven brackets use tabs 0 to 6, so index 6 shows and index 7 does not.
    EXPECT_TRUE(f.PC->isTabVisible(6));
    EXPECT_FALSE(f.PC->isTabVisible(7));
    EXPECT_EQ(f.SG_RI_Tramo[0]->Cells[2][1].str(), "3.2900") << "the grids show the expected returns again";

    // Gives the sixth bracket a return and, on the next line, a duration, so that shrinking has
    // something to clear. The model counts brackets from 1 and the edits from 0: bracket 6 goes
    // with CE_Dur[5].
    f.Parametros.Rentab(1, 1, 6) = 1.5;
    f.CE_Dur[5]->Text = "30";
    f.CE_TotalTramosNuevos->Text = "4";
    f.CE_TotalTramosNuevosClick();
    EXPECT_EQ(f.CE_TotalTramos->Text.get(), "4");
    EXPECT_FALSE(f.PC->isTabVisible(4));
    // With four brackets left, the fifth loses the duration it was read with and the sixth the 30
    // just set. The fourth, CE_Dur[3], is the last one in use.
    EXPECT_EQ(f.CE_Dur[4]->Text.get(), "0");
    EXPECT_EQ(f.CE_Dur[5]->Text.get(), "0");
    EXPECT_EQ(f.Parametros.Rentab_Max(2, 1, 5), 0);

    f.CE_TotalTramosNuevos->Text = "7";
    f.CE_TotalTramosNuevosClick();
    EXPECT_TRUE(f.PC->isTabVisible(6));
    // Neither the 1.5 set above nor the fifth bracket's stored returns come back: brackets that
    // return start from zero.
    EXPECT_EQ(f.SG_RI_Tramo[5]->Cells[2][1].str(), "0.0000");
    EXPECT_EQ(f.SG_RI_Tramo[4]->Cells[2][1].str(), "0.0000");
    // No message was queued for the sound counts, so this also confirms that 7, 4 and 7 raised no
    // question.
    host.verifyAllShown();
}

TEST_F(SETUP_Param_PrivPantalla, LaCajaDeCierrePreguntaComoSalir)
{
    TF_SETUP_Param_Priv f;
    // The form has to be on screen, because the test tells a refused exit from an accepted one by
    // whether it is still visible.
    f.show();
    abreYEdita(f);
    host.expectMessage("No ha grabado los parametro. Desea Salir?", ui::MsgDlgType::Confirmation).answer(ui::mrNo);
    // Closes as the window's own close box does, not through the exit button. Answered No, the
    // close is refused and the edit stays open.
    f.close();
    host.verifyAllShown();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.TE_ModalidadTrabajo->Text.get(), "Edicion");

    host.expectMessage("No ha grabado los parametro. Desea Salir?", ui::MsgDlgType::Confirmation).answer(ui::mrYes);
    f.close();
    host.verifyAllShown();
    EXPECT_FALSE(f.isVisible());
}

TEST_F(SETUP_Param_PrivPantalla, UnaVersionGrabadaSeMuestraComoConsultar)
{
    TF_SETUP_Param_Priv f;
    abreYEdita(f);
    f.CE_Dur[4]->Text = "25";
    grabaConfirmado(f, "Proceso terminado con exito.");

    // The list of versions is refreshed by the save, and the new one is left chosen.
    EXPECT_EQ(Entradas(f.RXDBLK_Version), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(f.RXDBLK_Version->Text.get(), "2");
    EXPECT_EQ(f.RXDBLK_Mes->currentData().toString().toStdString(), hoy("%m"));
    EXPECT_EQ(f.RXDBLK_Anno->Text.get(), hoy("%Y"));
    EXPECT_EQ(f.TE_ModalidadTrabajo->Text.get(), "Consulta");
    EXPECT_FALSE(f.BB_Grabar->isEnabled());
    EXPECT_FALSE(f.BB_Actualizar->isEnabled());
    EXPECT_TRUE(f.BB_Descargar->isEnabled());
    EXPECT_TRUE(f.BB_Consultar->isEnabled());
    EXPECT_TRUE(f.CE_Dur[4]->ReadOnly.get());
    // The field was set to "25". The two decimals show that the text on screen now comes from a
    // fresh read and not from what was typed.
    EXPECT_EQ(f.CE_Dur[4]->Text.get(), "25.00") << "read back from the server";
    EXPECT_TRUE(f.SeGraboParam);

    // As a new opening shows the version in force with "Consultar".
    TF_SETUP_Param_Priv g;
    g.FormShow();
    g.BB_ConsultarClick();
    EXPECT_EQ(g.RXDBLK_Version->Text.get(), "2");
    EXPECT_EQ(f.TE_Usuario->Text.get(), g.TE_Usuario->Text.get());
    EXPECT_EQ(f.TE_Fecha->Text.get(), g.TE_Fecha->Text.get());
    // Compares the whole set of values of both screens, so a field the save forgets to refresh
    // shows up even if no line above names it.
    EXPECT_EQ(f.ConjuntoEnPantalla().Valores, g.ConjuntoEnPantalla().Valores);
}

TEST_F(SETUP_Param_PrivPantalla, UnaGrabacionFallidaNoCambiaNada)
{
    // Rejects one row, period 60 of the escudo table, so that the failure comes in the middle of a
    // save and not before it. ABORT undoes only the statement that fails; what earlier statements
    // wrote has to be undone by the save itself.
    server.exec("CREATE TRIGGER rechaza_escudo BEFORE INSERT ON escudo_priv WHEN NEW.PERIODO = 60 "
                "BEGIN SELECT RAISE(ABORT, 'rechazada'); END");
    TF_SETUP_Param_Priv f;
    abreYEdita(f);
    f.CE_Dur[4]->Text = "25";
    grabaConfirmado(f, "No se pudo actualizar la informacion. Intente nuevamente");

    EXPECT_EQ(Entradas(f.RXDBLK_Version), (std::vector<std::string>{"1"}));
    // The screen stays in edit with the typed 25, so the user can try again without typing it once
    // more.
    EXPECT_EQ(f.TE_ModalidadTrabajo->Text.get(), "Edicion");
    EXPECT_TRUE(f.BB_Grabar->isEnabled());
    EXPECT_FALSE(f.CE_Dur[4]->ReadOnly.get());
    EXPECT_EQ(f.CE_Dur[4]->Text.get(), "25");
    EXPECT_FALSE(f.SeGraboParam);
    // Version 1 must still be "S": a failed save that had already turned it to "N" would leave the
    // month with no version in force.
    EXPECT_EQ(server.query("SELECT VERS, ID_VIGENTE FROM param_priv"), (Rows{{"1", "S"}}));
    EXPECT_EQ(server.query("SELECT COUNT(*) FROM rentab_priv WHERE VERS = 2"), (Rows{{"0"}}));
}

TEST_F(SETUP_Param_PrivPantalla, InsertMesYGrabarGuardaElPrimerMesSiguiente)
{
    TF_SETUP_Param_Priv f;
    f.FormShow();
    // Today's month plus one, wrapping at 12: December gives 12 % 12 + 1 = 1. Month 1 can only
    // come from December, which is why the next line adds a year just for it.
    const int mes = std::stoi(hoy("%m")) % 12 + 1;
    const int anno = std::stoi(hoy("%Y")) + (mes == 1 ? 1 : 0);
    const std::string nombre = server.query("SELECT NOMBRE FROM meses WHERE MES = " + std::to_string(mes)).at(0).at(0);
    host.expectMessage("Generará los paramétros del mes " + nombre + " de " + std::to_string(anno) +
                           ". ¿Desea continuar?",
                       ui::MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    host.expectMessage("Se mostrarán todos los datos del mes anterior.");
    f.BB_ManualClick();
    host.verifyAllShown();
    grabaConfirmado(f, "Proceso terminado con exito.");

    const std::string donde = " WHERE MES = " + std::to_string(mes) + " AND ANNO = " + std::to_string(anno);
    // Versions are numbered within their month, so the first one of the new month is 1 even though
    // the month it was copied from has its own 1.
    EXPECT_EQ(server.query("SELECT VERS, ID_VIGENTE, TRAMOS_DURATION, CAST(TRAMO5 AS REAL) FROM param_priv" + donde),
              (Rows{{"1", "S", "5", "20"}}));
    EXPECT_EQ(server.query("SELECT ID_VIGENTE FROM param_priv WHERE MES = " + hoy("%m") + " AND ANNO = " + hoy("%Y")),
              (Rows{{"S"}})) << "the month copied keeps its own version";
    EXPECT_EQ(server.query("SELECT (SELECT COUNT(*) FROM rentab_priv" + donde + "), (SELECT COUNT(*) FROM gasto_priv" +
                           donde + "), (SELECT COUNT(*) FROM descuento_priv" + donde +
                           "), (SELECT COUNT(*) FROM escudo_priv" + donde + "), (SELECT COUNT(*) FROM tasa_descuento_priv" +
                           donde + ")"),
              (Rows{{"600", "20", "1332", "60", "5"}}));
    // Compared by the selector's data, which holds the month number; its text is the name.
    EXPECT_EQ(f.RXDBLK_Mes->currentData().toInt(), mes) << "the new month is listed and chosen";
    EXPECT_EQ(f.RXDBLK_Anno->currentData().toInt(), anno);
    EXPECT_EQ(f.RXDBLK_Version->Text.get(), "1");
    EXPECT_EQ(f.TE_ModalidadTrabajo->Text.get(), "Consulta");
    EXPECT_FALSE(f.BB_Grabar->isEnabled());
}

TEST_F(SETUP_Param_PrivPantalla, UnImporteTecleadoSeLeeDeUnaSolaManera)
{
    struct Caso {
        const char* tecleado;
        const char* guardado;  // nullptr: refused, nothing stored
        const char* como = "";  // how the refusal says to write it
    };
    // A lone comma followed by three digits can be read two ways and is refused. Two commas can
    // only be thousands, so "2,000,000" is 2000000. A comma with one digit after it is a decimal,
    // so "1,5" is 1.5. With both signs the last one is the decimal, so "1.234,50" is 1234.5.
    const Caso casos[] = {
        // "1,500.00" with its decimals deleted: thousands or decimals, never guessed
        {"1,500", nullptr, ". Escriba \"1500\" o \"1,500.00\" si son miles, o \"1.500\" si la coma es decimal."},
        {"4,950", nullptr, ". Escriba \"4950\" o \"4,950.00\" si son miles, o \"4.950\" si la coma es decimal."},
        {"5 5", nullptr},
        {"1,500.00", "1500"},
        {"1,5", "1.5"},
        {"2,000,000", "2000000"},
        {"1.234,50", "1234.5"},
    };
    TF_SETUP_Param_Priv f;
    f.FormShow();
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.tecleado);
        const Rows antes = server.query("SELECT COUNT(*) FROM param_priv");
        // Needed on every pass: a successful save leaves the screen in "Consulta", and after a
        // refused one this reads the version again over the text that was refused.
        f.BB_EditarClick();
        f.CE_GastoMant2->Text = caso.tecleado;
        if (!caso.guardado) {
            // An empty `como` means there is no other way of writing to suggest, so the sentence
            // just ends with a full stop, as for "5 5".
            grabaConfirmado(f, std::string("Al menos un dato no corresponde a un numero valido. Intente "
                                           "nuevamente.\rCampo: Gasto Mant. Anual Secundario no corresponde a un "
                                           "numero") +
                                   (*caso.como ? caso.como : "."));
            EXPECT_EQ(server.query("SELECT COUNT(*) FROM param_priv"), antes);
            EXPECT_EQ(f.TE_ModalidadTrabajo->Text.get(), "Edicion");
            // The refused text stays as typed for the user to correct.
            EXPECT_EQ(f.CE_GastoMant2->Text.get(), caso.tecleado);
        } else {
            grabaConfirmado(f, "Proceso terminado con exito.");
            // The number is stored in its plain form, without grouping or trailing zeros:
            // "1,500.00" becomes "1500".
            EXPECT_EQ(server.query("SELECT GM2 FROM param_priv WHERE ID_VIGENTE = 'S'"), (Rows{{caso.guardado}}));
        }
    }
}

TEST_F(SETUP_Param_PrivPantalla, LoQueNoSeCambioSeGrabaComoLoDioElServidor)
{
    // Values with more decimals than the screen shows. Saving the displayed text would round them,
    // and so change data that nobody edited.
    server.exec("UPDATE param_priv SET GM = '1234567.125', GM2 = '1500', TRAMO1 = '2.125', GS_MAX = '0.9876',"
                " PORCENT_PRIMA = '2.555'");
    server.exec("UPDATE tasa_descuento_priv SET TD_VAC = '1234.5' WHERE ID_TEMPORAL = 'TP'");
    TF_SETUP_Param_Priv f;
    abreYEdita(f);
    // 1234567.125 is shown rounded to two decimals and grouped in thousands; the stored number
    // keeps its third decimal.
    EXPECT_EQ(f.CE_GastoMant->Text.get(), "1,234,567.13");
    EXPECT_EQ(f.CE_GastoMant2->Text.get(), "1,500.00");
    EXPECT_EQ(f.CE_GS_MAX->Text.get(), "0.99");
    EXPECT_EQ(f.SG_TasaDescuento->Cells[2][1].str(), "1,234.50");

    f.CE_Porcent_Prima->Text = "2.60";
    grabaConfirmado(f, "Proceso terminado con exito.");
    // Only the field that was set changes, "2.60" being stored as 2.6. GS_MAX was showing 0.99 and
    // still saves 0.9876.
    EXPECT_EQ(server.query("SELECT GM, GM2, TRAMO1, GS_MAX, PORCENT_PRIMA FROM param_priv WHERE VERS = 2"),
              (Rows{{"1234567.125", "1500", "2.125", "0.9876", "2.6"}}));
    EXPECT_EQ(server.query("SELECT TD_VAC, TD_NOMINALES FROM tasa_descuento_priv WHERE VERS = 2 AND ID_TEMPORAL = 'TP'"),
              (Rows{{"1234.5", "5.25"}}));
}

TEST_F(SETUP_Param_PrivPantalla, UnValorTecleadoIgualAlMostradoSeGrabaComoSeTecleo)
{
    server.exec("UPDATE param_priv SET GS_MAX = '0.9876', PORCENT_PRIMA = '2.555'");
    TF_SETUP_Param_Priv f;
    f.show();
    abreYEdita(f);
    ASSERT_EQ(f.CE_GS_MAX->Text.get(), "0.99");
    // Retyped as it shows: the typed number; left alone: the server's.
    f.CE_GS_MAX->selectAll();
    // The text is the same before and after, so comparing texts can't tell a retyped value from an
    // untouched one. The save has to know that the user typed. PORCENT_PRIMA, left alone, keeps
    // its 2.555 as the contrast.
    QTest::keyClicks(f.CE_GS_MAX, "0.99");
    ASSERT_EQ(f.CE_GS_MAX->Text.get(), "0.99");
    grabaConfirmado(f, "Proceso terminado con exito.");
    EXPECT_EQ(server.query("SELECT GS_MAX, PORCENT_PRIMA FROM param_priv WHERE VERS = 2"), (Rows{{"0.99", "2.555"}}));
}

// The colour an edit shows behind its text, as painted.
QColor Fondo(QWidget* edit)
{
    // Renders the edit and samples one pixel, 4 in from the right edge at half height. This
    // catches what is really painted, which the palette alone would not prove.
    return edit->grab().toImage().pixelColor(edit->width() - 4, edit->height() / 2);
}

TEST_F(SETUP_Param_PrivPantalla, LosCamposDeOtrosSiguenElModoQueSeMuestra)
{
    TF_SETUP_Param_Priv f;
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    abreYEdita(f);
    f.PageControl2->setCurrentIndex(1);  // "Otros "
    // Lets the page just brought to the front be laid out and painted before any colour is
    // sampled.
    QApplication::processEvents();
    // The reference for "takes no typing": a closed field must blend with the window and a
    // writable one must differ from it.
    const QColor ventana = f.palette().color(QPalette::Window);

    struct Escribible {
        ui::TEdit* edit;
        const char* tecleado;
        const char* columna;
        const char* guardado;
    };
    // The fields of this page that "Editar" opens, each with what is typed and what must be
    // stored. "7,5" and "1,500.50" also pass through the reading of commas: 7.5 and 1500.5.
    const Escribible escribibles[] = {
        {f.CE_VigenciaOpcion, "45", "VIGENCIA_OPCION", "45"},
        {f.CE_VigenciaCotizacion, "20", "VIGENCIA_COTIZACION", "20"},
        {f.CE_PrimaConvergencia, "2500", "PRIMA_CONVERGENCIA", "2500"},
        {f.CE_Porcent_PrimaRecalculo, "6.25", "PORCENT_PRIM_RECAL", "6.25"},
        {f.CE_Porcent_PrimaRecotiza, "7,5", "PORCENT_PRIM_RECOTIZ", "7.5"},
        {f.CE_Meses_MontoRiesgo, "24", "MESES_MONTORIESGO", "24"},
        {f.CE_GastoMant2, "1,500.50", "GM2", "1500.5"},
        {f.CE_GS_MAX, "35", "GS_MAX", "35"},
        {f.CE_Porcent_Prima, "3", "PORCENT_PRIMA", "3"},
    };
    for (const Escribible& e : escribibles) {
        SCOPED_TRACE(e.edit->objectName().toStdString());
        EXPECT_TRUE(e.edit->isEnabled());
        // A real click, so the test proves that the user can reach the field; the keys that follow
        // go to the widget with the focus.
        QTest::mouseClick(e.edit, Qt::LeftButton);
        ASSERT_TRUE(e.edit->hasFocus());
        e.edit->selectAll();
        QTest::keyClicks(e.edit, e.tecleado);
        EXPECT_EQ(e.edit->Text.get(), e.tecleado);
        EXPECT_NE(Fondo(e.edit), ventana);
    }
    // Sampled from a field already shown to be writable, for comparison with the closed ones
    // below.
    const QColor escribible = Fondo(f.CE_GS_MAX);

    // Kept from the version read: they take no key and look it.
    for (ui::TEdit* e : {f.CE_Min_com, f.CE_Max_com, f.CE_Min_Aseg, f.CE_Max_Aseg, f.Suma_Min, f.Suma_Max,
                         f.CE_VigenciaSuscripcion, f.CE_PorcAprec, f.CE_GastoMant, f.CE_GastoContrib, f.CE_Impuesto}) {
        SCOPED_TRACE(e->objectName().toStdString());
        const std::string antes = e->Text.get();
        QTest::mouseClick(e, Qt::LeftButton);
        QTest::keyClicks(e, "9");
        EXPECT_EQ(e->Text.get(), antes);
        EXPECT_EQ(Fondo(e), ventana);
        EXPECT_NE(Fondo(e), escribible);
    }

    grabaConfirmado(f, "Proceso terminado con exito.");
    // One save stores the nine values together, so each column is looked up in the same version 2.
    for (const Escribible& e : escribibles)
        EXPECT_EQ(server.query(std::string("SELECT ") + e.columna + " FROM param_priv WHERE VERS = 2"),
                  (Rows{{e.guardado}}))
            << e.columna;

    // "Consulta": nothing on the page takes a key, and nothing looks as if it would.
    ASSERT_EQ(f.TE_ModalidadTrabajo->Text.get(), "Consulta");
    QApplication::processEvents();
    // Searches the whole page, nested boxes included, so an edit added to it later is checked
    // without being listed here.
    for (ui::TEdit* e : f.PageControl2->widget(1)->findChildren<ui::TEdit*>()) {
        SCOPED_TRACE(e->objectName().toStdString());
        EXPECT_TRUE(e->ReadOnly.get());
        // Colour is asked only of the enabled edits; a disabled one already looks closed in its
        // own way.
        EXPECT_TRUE(!e->isEnabled() || Fondo(e) == ventana);
        const std::string antes = e->Text.get();
        QTest::mouseClick(e, Qt::LeftButton);
        QTest::keyClicks(e, "9");
        EXPECT_EQ(e->Text.get(), antes);
    }
    for (const Escribible& e : escribibles) EXPECT_FALSE(e.edit->isEnabled()) << e.columna;
    for (ui::TEdit* e : {f.TE_Usuario, f.TE_Fecha, f.TE_ModalidadTrabajo}) EXPECT_EQ(Fondo(e), ventana);
    EXPECT_FALSE(f.CE_VigenciaSuscripcion->isEnabled());
    EXPECT_FALSE(f.CB_Calculo_TIR->isEnabled());
}

// Runs `accion` when a save's success message shows: the version is stored
// and not yet read back.
class HostTrasGrabar : public ui::ScriptedHost {
public:
    // May be left empty, in which case the host behaves as a plain ScriptedHost.
    std::function<void()> accion;

    int MessageDlg(QWidget* owner, const std::string& text, ui::MsgDlgType type,
                   const ui::MsgDlgButtons& buttons) override
    {
        // Runs before the message is answered, while the save is waiting on it. That is the one
        // moment when the version is already stored and the screen has not started to read it
        // back.
        if (text == "Proceso terminado con exito." && accion) accion();
        // The base still matches the message against the script, so the tests keep checking texts
        // and order as usual.
        return ui::ScriptedHost::MessageDlg(owner, text, type, buttons);
    }
};

// A plain TEST and not the fixture, because each case damages the database and needs a server, a
// session and a host of its own.
TEST(SETUP_Param_PrivRelectura, UnaRelecturaFallidaTrasGrabarDejaLaConsultaConLoGrabado)
{
    struct Caso {
        const char* que;
        const char* rompe;
        // Empty when there is nothing to put back: rows deleted from version 2 are not looked at
        // again, while a renamed table must return before it can be queried.
        const char* repara;
        std::string mensaje;
    };
    // Three different points where reading back can fail: the discount rates, the risk-free rates
    // and the list of years. The screen must end the same way in all of them.
    const Caso casos[] = {
        {"the version saved has no discount rates", "DELETE FROM tasa_descuento_priv WHERE VERS = 2", "",
         "Problemas para recuperar Tasas de Descuento. Proceso cancelado."},
        {"the risk-free rates cannot be read", "ALTER TABLE descuento_priv RENAME TO descuento_priv_aparte",
         "ALTER TABLE descuento_priv_aparte RENAME TO descuento_priv", "Problemas para recuperar datos. Intenta nuevamente.1"},
        {"the years cannot be listed", "ALTER TABLE param_priv RENAME TO param_priv_aparte",
         "ALTER TABLE param_priv_aparte RENAME TO param_priv", "Problemas para ejecutar la consulta. Contacte al Administrador"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.que);
        zoztest::TestServer server;
        server.setAdminPasswordFresh();
        SesionPrueba sesion(server);
        HostTrasGrabar host;
        host.accion = [&] { server.exec(caso.rompe); };

        TF_SETUP_Param_Priv f;
        f.FormShow();
        f.BB_EditarClick();
        f.CE_Dur[4]->Text = "25";
        host.expectMessage("Grabara los paramétros del mes " + f.Desc_MesAgrega + " de " + std::to_string(f.AnnoAgrega) +
                               ". ¿Desea continuar?",
                           ui::MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        host.expectMessage("Proceso terminado con exito.");
        // Shown third, after the success message: the save itself is not taken back when the
        // reading fails.
        host.expectMessage(caso.mensaje);
        f.BB_GrabarClick();
        host.verifyAllShown();
        // Before the next query, which reads param_priv, the table that the last case has renamed.
        if (*caso.repara) server.exec(caso.repara);
        EXPECT_EQ(server.query("SELECT VERS, ID_VIGENTE, TRAMO5 FROM param_priv ORDER BY VERS"),
                  (Rows{{"1", "N", "20"}, {"2", "S", "25"}}));

        // "Consulta", over what was saved.
        EXPECT_EQ(f.TE_ModalidadTrabajo->Text.get(), "Consulta");
        EXPECT_TRUE(f.SeGraboParam);
        EXPECT_FALSE(f.BB_Grabar->isEnabled());
        EXPECT_FALSE(f.BB_Actualizar->isEnabled());
        EXPECT_FALSE(f.BB_Modif_Tramos->isEnabled());
        EXPECT_FALSE(f.GB4->isEnabled());
        EXPECT_FALSE(f.CE_Dur[4]->isEnabled());
        EXPECT_TRUE(f.CE_Dur[4]->ReadOnly.get());
        // "25" as it was set, not "25.00": no read has replaced it. Compare
        // UnaVersionGrabadaSeMuestraComoConsultar, where the reading succeeds and the decimals
        // appear.
        EXPECT_EQ(f.CE_Dur[4]->Text.get(), "25");
        EXPECT_EQ(f.CE_TotalTramos->Text.get(), "5");
        EXPECT_EQ(f.CE_TotalTramosNuevos->Text.get(), "5");
        EXPECT_EQ(f.CE_Min_com->Text.get(), "18");
        EXPECT_EQ(f.CE_GastoMant->Text.get(), "120.00");
        EXPECT_EQ(f.CE_Impuesto->Text.get(), "29.50");
        EXPECT_EQ(f.CE_PrimaConvergencia->Text.get(), "1,000.00");
        // Left blank rather than showing the user of the version that was edited, who is not the
        // one who saved this one.
        EXPECT_EQ(f.TE_Usuario->Text.get(), "");
        // From here on, the values are those loaded by "Editar", which were saved unchanged and so
        // still describe the new version.
        EXPECT_EQ(f.SG_TasaDescuento->RowCount.get(), 6);
        EXPECT_EQ(f.SG_TasaDescuento->Cells[2][2].str(), "3.55");
        EXPECT_EQ(f.SG_RI_Tramo[0]->Cells[2][1].str(), "3.2900");
        EXPECT_EQ(f.SG_GastoAdmin->Cells[2][1].str(), "1.0125");
        EXPECT_EQ(f.SG_Escudo->Cells[2][60].str(), "14.5000");
        EXPECT_TRUE(f.PC->isTabVisible(4));
        EXPECT_FALSE(f.PC->isTabVisible(5));
    }
}

// Shows every message as a real modal window, which takes the focus from
// the screen and gives it back when it closes, as a message box does.
class HostConVentanaModal : public ui::ScriptedHost {
public:
    int MessageDlg(QWidget* owner, const std::string& text, ui::MsgDlgType type,
                   const ui::MsgDlgButtons& buttons) override
    {
        QDialog ventana(owner);
        QTimer cierra;
        // Accepts the window only once it is the active one. Closing it earlier could end the
        // message before the screen had lost the focus, and the test would miss the focus events
        // it is after.
        QObject::connect(&cierra, &QTimer::timeout, &ventana, [&ventana] {
            if (QApplication::activeWindow() == &ventana) ventana.accept();
        });
        // Started before exec, which blocks here and runs the event loop that lets the timer fire.
        // It tries again every 5 ms until the window is active.
        cierra.start(5);
        ventana.exec();
        // The window manager gives the screen back its activation.
        if (owner) {
            // Waits for the activation, so that the focus has returned to the screen before the
            // code that showed the message goes on.
            owner->window()->activateWindow();
            (void)QTest::qWaitForWindowActive(owner->window());
        }
        // The scripted answer is looked up after the window has closed; the text is recorded once
        // however often the focus moved.
        return ui::ScriptedHost::MessageDlg(owner, text, type, buttons);
    }
};

// The rule hangs on three events: entering the count, leaving it and clicking on it. Its own
// message moves the focus away and back, which could set it off again, so the number of messages
// shown is checked after every step.
TEST_F(SETUP_Param_PrivPantalla, LaReglaDeTramosCorreAlPulsarEntrarYSalirUnaVezPorMensaje)
{
    TF_SETUP_Param_Priv f;
    abreYEdita(f);
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    // Created once the form is open, so the messages of the steps below go to this host and its
    // list starts empty.
    HostConVentanaModal modal;
    f.BB_Modif_TramosClick();
    ui::TEdit* nuevos = f.CE_TotalTramosNuevos;
    ui::TEdit* otro = f.CE_Dur[0];

    QTest::mouseClick(nuevos, Qt::LeftButton);
    EXPECT_TRUE(nuevos->hasFocus());
    EXPECT_TRUE(modal.shown().empty()) << "the same count: nothing to say";

    // Leaving with a count below 2.
    nuevos->Text = "1";
    modal.expectMessage("Total Tramos no puede ser inferior a 2. Intente Nuevamente");
    // Clicking another edit takes the focus from the count, which is what runs the rule.
    QTest::mouseClick(otro, Qt::LeftButton);
    modal.verifyAllShown();
    // Still one: the focus lost and regained around the message did not repeat it, and the field
    // already holds the 5 again.
    EXPECT_EQ(modal.shown().size(), 1u);
    EXPECT_EQ(nuevos->Text.get(), "5");

    // Entering (by a click) with a count above 10.
    nuevos->Text = "11";
    modal.expectMessage("Total Tramos no puede ser mayor a 10. Intente Nuevamente");
    // This click both enters the field and presses on it, two of the three events at once, and
    // must still give a single message.
    QTest::mouseClick(nuevos, Qt::LeftButton);
    modal.verifyAllShown();
    EXPECT_EQ(modal.shown().size(), 2u);
    EXPECT_EQ(nuevos->Text.get(), "5");

    // A click on the edit that has the focus.
    nuevos->Text = "12";
    modal.expectMessage("Total Tramos no puede ser mayor a 10. Intente Nuevamente");
    // The field kept the focus from the step before, so nothing is entered or left and the click
    // alone has to run the rule.
    QTest::mouseClick(nuevos, Qt::LeftButton);
    modal.verifyAllShown();
    EXPECT_EQ(modal.shown().size(), 3u);

    // A sound count typed, taken on leaving.
    QTest::mouseClick(nuevos, Qt::LeftButton);
    ASSERT_TRUE(nuevos->hasFocus());
    nuevos->selectAll();
    // Typed key by key, since an intermediate text must not set off the rule; it waits until the
    // field is left.
    QTest::keyClicks(nuevos, "7");
    EXPECT_EQ(nuevos->Text.get(), "7");
    EXPECT_EQ(f.CE_TotalTramos->Text.get(), "5") << "nothing before leaving";
    QTest::mouseClick(otro, Qt::LeftButton);
    // Still the three earlier messages: a sound count is taken without a word.
    EXPECT_EQ(modal.shown().size(), 3u);
    EXPECT_EQ(f.CE_TotalTramos->Text.get(), "7");
    EXPECT_TRUE(f.PC->isTabVisible(6));
}

TEST_F(SETUP_Param_PrivPantalla, LaBarraDeEstadoEsUnPanelCentradoDeCincuenta)
{
    TF_SETUP_Param_Priv f;
    std::vector<std::string> avance;
    // Connected before the form is opened, so that the progress texts of the first read are
    // caught; by the end the bar has been cleared.
    QObject::connect(f.SBar1_Status, &QStatusBar::messageChanged,
                     [&avance](const QString& texto) { avance.push_back(texto.toStdString()); });
    abreYEdita(f);
    EXPECT_EQ(f.SBar1_Status->Panel()->minimumWidth(), 50);
    EXPECT_EQ(f.SBar1_Status->Panel()->alignment(), Qt::AlignCenter);
    // Guards the next line, because front() on an empty vector is undefined.
    ASSERT_FALSE(avance.empty());
    EXPECT_EQ(avance.front(), "Recupera Rentabilidad Inversiones : 1");
    // The bar ends on a single blank, not on the last progress text.
    EXPECT_EQ(f.SBar1_Status->Text(), " ");
}

}  // namespace
