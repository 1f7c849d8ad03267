// The life-annuity parameter screen against a real server with the seeded
// current-month version: the preselection, consulting and editing it, the
// change flags and the currencies not quoted.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "COT_GENERALES.h"
#include "SETUP_Param_RRVV.h"
#include "SesionPrueba.h"
#include "TestServer.h"
#include "ui/testing/ScriptedHost.h"

namespace {

using namespace SETUP_Param_RRVV;
using Rows = std::vector<std::vector<std::string>>;

// Fixture for the tests below: each TEST_F gets its own server, session and scripted host, so SQL
// that one test runs to change the data does not reach the next. The form is not a member, because
// the tests change the tables first and only then build and open it.
class ParametrosRRVV : public ::testing::Test {
protected:
    // Returns the first column of the first row as text. A query without rows makes at() throw, so
    // a missing row fails the test instead of reading past the end.
    std::string uno(const std::string& sql) const { return server.query(sql).at(0).at(0); }
    int mesActual() const { return std::stoi(uno("SELECT CAST(strftime('%m', 'now', 'localtime') AS INTEGER)")); }
    // The month number is taken in SQL with 'localtime' and cast, since strftime gives text with a
    // leading zero: in March '03' becomes 3 and matches MES.
    std::string nombreMesActual() const
    {
        return uno("SELECT NOMBRE FROM meses WHERE MES = CAST(strftime('%m', 'now', 'localtime') AS INTEGER)");
    }

    // Opens the screen as the menu does (its show handler runs).
    void abre(TF_SETUP_Param_RRVV& f)
    {
        f.show();
        // The handler is called by hand and fills the selectors, so table changes and expected
        // messages must be in place before abre is called.
        f.FormShow();
    }

    // True when at least one of the six change flags is set. The flags are reached without a form
    // object, so a value left by one form can still be there when the next is opened; the tests
    // check them after a consult or an edit has run.
    static bool algunFlag()
    {
        return GrabarRI || GrabarCPK || GrabarAFP || GrabarParam || GrabarInflacion || GrabarNoCotiza;
    }

    // Sends one key press with the character as its text and key code 0, which is enough for a
    // line edit to insert it. sendEvent delivers at once, so the change handlers have run when
    // this returns and the event can live on the stack.
    static void teclea(QWidget* control, char caracter)
    {
        const QString texto(QChar::fromLatin1(caracter));
        QKeyEvent tecla(QEvent::KeyPress, 0, Qt::NoModifier, texto);
        QApplication::sendEvent(control, &tecla);
    }

    // Sends only the release of the left button, at the centre of the control, with no press
    // before it. The change rule being tested must therefore hang on the release. The buttons
    // argument is NoButton because none is still down after a release.
    static void clic(QWidget* control)
    {
        const QPointF centro(control->width() / 2.0, control->height() / 2.0);
        QMouseEvent suelta(QEvent::MouseButtonRelease, centro, control->mapToGlobal(centro), Qt::LeftButton,
                           Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(control, &suelta);
    }

    // The server must stay declared before the session: members are built in this order and
    // destroyed in reverse, and the session is given the server.
    zoztest::TestServer server;
    SesionPrueba sesion{server};
    ui::ScriptedHost host;
};

TEST_F(ParametrosRRVV, PreseleccionaLaVersionDelMesActualPorSuValor)
{
    // One case: SQL run before the screen opens (empty leaves the seeded data as it is) and
    // whether a version should then be preselected.
    struct Caso {
        std::string nombre;
        std::string arreglo;
        bool preselecciona;
    };
    // Another month of the same year, so the month list has two items and the
    // current month is seldom at position month - 1.
    const std::string otroMes =
        "INSERT INTO grupos_validos (PERIODO_MES, PERIODO_ANNO, ID_GRUPO_CPK, ID_GRUPO_RENT, ID_GRUPO_PARAM, "
        "ID_VIGENTE, ID_GRUPO_INFLACION, ID_USUARIOACTUALIZ, FECHA_ACTUALIZ, ID_GRUPO_AFP, VERSION, ID_NOCOTIZA, "
        "FECHA_EFECTIVA) SELECT CASE PERIODO_MES WHEN 1 THEN 2 ELSE 1 END, PERIODO_ANNO, 1, 1, 1, 'S', 1, 1, "
        "FECHA_ACTUALIZ, 1, 1, 1, FECHA_EFECTIVA FROM grupos_validos WHERE ID_GRUPOS_VALIDOS = 1";
    // In the second case the added month is 1, or 2 when the seeded one is 1, so it never repeats
    // the current month. In March the list holds January and March, so March sits at position 0 or
    // 1 and not at 2; choosing by month - 1 would fail.
    const std::vector<Caso> casos = {
        {"el mes actual tiene versión", "", true},
        {"el año tiene otro mes", otroMes, true},
        {"el mes actual no tiene versión", "UPDATE grupos_validos SET PERIODO_ANNO = PERIODO_ANNO - 1", false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Each case needs its own server, because the SQL of one case would otherwise still be in
        // force in the next.
        zoztest::TestServer propio;
        SesionPrueba sesionPropia(propio);
        if (!caso.arreglo.empty()) propio.exec(caso.arreglo);
        TF_SETUP_Param_RRVV f;
        abre(f);
        EXPECT_EQ(f.BB_Consultar->isEnabled(), caso.preselecciona);
        EXPECT_EQ(f.BB_Editar->isEnabled(), caso.preselecciona);
        EXPECT_FALSE(f.BB_Descargar->isEnabled());
        EXPECT_FALSE(f.BB_Grabar->isEnabled());
        // Cells takes the column first and then the row, so this is column 2 of row 1.
        EXPECT_EQ(f.SG_RI->Cells[2][1].str(), "") << "nothing is shown until a command";
        if (caso.preselecciona) {
            EXPECT_EQ(f.RXDBLK_Mes->Text.get(), nombreMesActual());
            EXPECT_EQ(f.RXDBLK_Version->Text.get(), "Version 1 (Vigente)");
            // The selector shows only text; the version number comes from the entry of
            // Resultado_VersionParam at the same index, so the two lists must keep the same order.
            EXPECT_EQ(Resultado_VersionParam.at(f.RXDBLK_Version->ItemIndex), 1);
        } else {
            // The only version was moved back one year, so the year list still has its one item
            // but nothing is selected.
            EXPECT_EQ(f.RXDBLK_Anno->ItemIndex, -1);
            EXPECT_EQ(f.RXDBLK_Anno->Items.Count(), 1);
        }
        EXPECT_EQ(f.RX_Monedas->Text.get(), "Seleccione Moneda");
        EXPECT_FALSE(f.RX_Monedas->isEnabled());
    }
}

TEST_F(ParametrosRRVV, ConsultarMuestraCadaBloqueDeLaVersionSembrada)
{
    // Leaves a gap at 5 so that row 5 of the discount grid can be checked further down: it must
    // show "0" and not shift the later rows up.
    server.exec("DELETE FROM tasas_descuento WHERE ANNO = 5");
    TF_SETUP_Param_RRVV f;
    abre(f);
    f.BB_ConsultarClick();
    host.verifyAllShown();
    EXPECT_EQ(f.SG_RI->Cells[2][1].str(), "3.2125");
    EXPECT_EQ(f.SG_RI_Patrimonio->Cells[3][1].str(), "7.1125");
    EXPECT_EQ(f.SG_TASA_DESC->Cells[2][1].str(), "2.1010");
    EXPECT_EQ(f.SG_TASA_DESC->Cells[3][1332].str(), "3.8656");
    EXPECT_EQ(f.SG_TASA_DESC->Cells[2][5].str(), "0") << "a month without a row";
    EXPECT_EQ(f.SG_CPK->Cells[2][1].str(), "6.6");
    EXPECT_EQ(f.SG_Inflacion->Cells[2][1].str(), "2.49");
    EXPECT_EQ(f.SG_GastoAdmin->Cells[2][1].str(), "0.990");
    EXPECT_EQ(f.SG_Escudo->Cells[2][1].str(), "29.25");
    EXPECT_EQ(f.SG_AFP->Cells[1][1].str(), "AFP HABITAT");
    EXPECT_EQ(f.SG_AFP->Cells[2][1].str(), "4.93");
    // This grid runs across: the AFP names are in row 0 and the rates below them, while SG_AFP has
    // one AFP per row with its name in column 1.
    EXPECT_EQ(f.SG_Rentabilidad_AFP->Cells[2][0].str(), "AFP HABITAT");
    EXPECT_EQ(f.SG_Rentabilidad_AFP->Cells[2][1].str(), "6.40");
    EXPECT_EQ(f.SG_NoCotiza->Cells[0][0].str(), "Euros");
    EXPECT_EQ(Total_NoCotiza, 1);
    EXPECT_EQ(f.CE_GastosSep->Text.get(), "4,950.00");
    EXPECT_EQ(f.CE_TasaAncla_SolNominales->Text.get(), "5.10");
    EXPECT_EQ(f.Tasa_Merc_Jub_PEN->Text.get(), "5.62");
    EXPECT_EQ(f.TR_EERR->ItemIndex, 2);
    EXPECT_EQ(f.TE_Usuario->Text.get(), "Administrador del Sistema");
    EXPECT_EQ(f.TE_ModalidadTrabajo->Text.get(), "  Consultar");
    EXPECT_EQ(ConsEdit, 1);
    EXPECT_TRUE(f.BB_Imprimir->isEnabled());
    EXPECT_TRUE(f.BB_Descargar->isEnabled());
    EXPECT_FALSE(f.BB_Actualizar->isEnabled());
    EXPECT_FALSE(f.BB_Grabar->isEnabled());
    EXPECT_TRUE(f.CE_GastosSep->ReadOnly);
    EXPECT_FALSE(f.GB5->isEnabled());
    EXPECT_FALSE(f.TR_EERR->isEnabled());
    EXPECT_FALSE(f.TR_EERR->isHidden()) << "shown on its tab";
    EXPECT_FALSE(algunFlag());
    EXPECT_TRUE(host.hourglassBalanced());
}

TEST_F(ParametrosRRVV, EditarAbreLoQueDiceLaTablaDeModos)
{
    TF_SETUP_Param_RRVV f;
    abre(f);
    f.BB_EditarClick();
    host.verifyAllShown();
    EXPECT_EQ(ConsEdit, 2);
    EXPECT_EQ(f.TE_ModalidadTrabajo->Text.get(), "  Editar");
    EXPECT_FALSE(f.BB_Grabar->isEnabled());
    EXPECT_FALSE(f.BB_Imprimir->isEnabled());
    EXPECT_TRUE(f.BB_Descargar->isEnabled());
    EXPECT_TRUE(f.BB_Actualizar->isEnabled());
    EXPECT_TRUE(f.BB_Manual->isEnabled());
    EXPECT_TRUE(f.GB5->isEnabled());
    EXPECT_TRUE(f.RXDBLK_FormaCalc->isEnabled());
    EXPECT_TRUE(f.RX_Monedas->isEnabled());
    EXPECT_TRUE(f.TR_EERR->isEnabled());
    for (ui::TEdit* e : f.ValoresEditables()) EXPECT_FALSE(e->ReadOnly) << e->objectName().toStdString();
    EXPECT_FALSE(f.TE_DescuentoSalud->ReadOnly);
    EXPECT_TRUE(f.CE_TM_DolaresNom->ReadOnly);
    EXPECT_TRUE(f.CE_PM_SBS->ReadOnly);
    // Year and month are joined as one number, for example 2025 * 100 + 3 = 202503, the same form
    // as '%Y%m'. Editing the preselected version must aim the save at the current month.
    EXPECT_EQ(Anno_Grabar * 100 + Mes_Grabar, std::stoi(uno("SELECT strftime('%Y%m', 'now', 'localtime')")));
    EXPECT_FALSE(algunFlag());
}

TEST_F(ParametrosRRVV, EditarUnaVersionConResultadosAnualAntiguoLaPasaAMensual)
{
    // Stores the old form 0. Consulting shows it unchanged, while editing moves it to 1, and that
    // move alone raises the flag and enables "Grabar" without any input from the user.
    server.exec("UPDATE parametros SET FORMA_EERR = 0");
    TF_SETUP_Param_RRVV f;
    abre(f);
    f.BB_ConsultarClick();
    EXPECT_EQ(f.TR_EERR->ItemIndex, 0);
    EXPECT_FALSE(algunFlag()) << "a load sets no flag";
    f.BB_EditarClick();
    EXPECT_EQ(f.TR_EERR->ItemIndex, 1);
    EXPECT_TRUE(GrabarParam);
    EXPECT_TRUE(f.BB_Grabar->isEnabled());
}

TEST_F(ParametrosRRVV, BanderasDeCambio)
{
    TF_SETUP_Param_RRVV f;
    abre(f);

    // Consult: a click on a read-only value changes nothing.
    f.BB_ConsultarClick();
    clic(f.CE_TD_Soles);
    EXPECT_FALSE(algunFlag());
    EXPECT_FALSE(f.BB_Grabar->isEnabled());

    // Edit: a click is enough.
    f.BB_EditarClick();
    clic(f.CE_TD_Soles);
    EXPECT_TRUE(GrabarParam);
    EXPECT_TRUE(f.BB_Grabar->isEnabled());

    // Edit again: a typed change counts as a click (Enter moves between edits).
    f.BB_EditarClick();
    EXPECT_FALSE(algunFlag());
    f.CE_Impuesto->setFocus();
    teclea(f.CE_Impuesto, '5');
    // The 5 is appended to the loaded 29.50, so the text is neither rounded nor reformatted while
    // the user types.
    EXPECT_EQ(f.CE_Impuesto->Text.get(), "29.505");
    EXPECT_TRUE(GrabarParam);
    EXPECT_TRUE(f.BB_Grabar->isEnabled());
    teclea(f.CE_Impuesto, 'x');
    EXPECT_EQ(f.CE_Impuesto->Text.get(), "29.505") << "only digits and the point";

    // Consult after the edit, the typed value discarded, leaves no flag and no "Grabar".
    host.expectMessage("¿Desea descartar los valores ingresados?", ui::MsgDlgType::Confirmation).answer(ui::mrYes);
    // The answer is queued before the click because the question is asked while the click is being
    // handled.
    f.BB_Consultar->click();
    host.verifyAllShown();
    EXPECT_FALSE(algunFlag());
    EXPECT_FALSE(f.BB_Grabar->isEnabled());
    EXPECT_EQ(f.CE_Impuesto->Text.get(), "29.50");

    // The two values that stay read-only take no typing, so a click on them
    // runs no rule.
    for (ui::TEdit* soloLectura : {f.CE_TM_DolaresNom, f.CE_PM_SBS}) {
        SCOPED_TRACE(soloLectura->objectName().toStdString());
        // Consulting and editing again gives each control a fresh start, with no flag and "Grabar"
        // disabled, so a change seen afterwards can only come from the click.
        f.BB_ConsultarClick();
        f.BB_EditarClick();
        ASSERT_FALSE(f.BB_Grabar->isEnabled());
        EXPECT_TRUE(soloLectura->ReadOnly.get());
        clic(soloLectura);
        EXPECT_FALSE(GrabarParam);
        EXPECT_FALSE(f.BB_Grabar->isEnabled());
    }
}

TEST_F(ParametrosRRVV, UnaTasaGarantizadaVaciaSeRechazaSinGrabarNada)
{
    // Taken once for the four cases, since none of them may add a row. The highest id is compared
    // as well as the count, so a row replaced by a new one would also be noticed.
    const Rows antes = server.query("SELECT COUNT(*), MAX(ID_GRUPOS_VALIDOS) FROM grupos_validos");
    const Rows parametros = server.query("SELECT COUNT(*) FROM parametros");
    // Pairs the name of each control with the currency text its rejection message must carry, so a
    // message naming the wrong rate fails.
    const std::pair<const char*, const char*> casos[] = {{"CE_Tasa_PGar_Svac", "Soles VAC"},
                                                         {"CE_Tasa_PGar_USD", "En USD"},
                                                         {"CE_Tasa_PGar_SAj", "Soles Ajust."},
                                                         {"CE_Tasa_PGar_USDAj", "USD Ajust."}};
    for (const auto& [nombre, moneda] : casos) {
        SCOPED_TRACE(nombre);
        TF_SETUP_Param_RRVV f;
        abre(f);
        f.BB_EditarClick();
        ui::TEdit* tasa = f.Valor(nombre);
        ASSERT_NE(tasa, nullptr);
        EXPECT_FALSE(tasa->ReadOnly.get()) << "the user can type it";
        tasa->setFocus();
        // With the whole text selected, one Backspace empties the field. The key goes through the
        // normal typing path, which is why the flag is set below.
        tasa->selectAll();
        QKeyEvent borra(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        QApplication::sendEvent(tasa, &borra);
        ASSERT_EQ(tasa->Text.get(), "");
        EXPECT_TRUE(GrabarParam);

        host.expectMessage("Se grabaran los parametros del mes de " + nombreMesActual() + " de " +
                               f.RXDBLK_Anno->Text.get() + ". ¿Desea continuar?",
                           ui::MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        // The confirmation comes first and the validation after it: the user answers yes and only
        // then learns that the value is missing.
        host.expectMessage(std::string("Tasa Des. P. Garant. ") + moneda +
                           " no fue ingresado. Revise y vuelva a intentar");
        f.BB_GrabarClick();
        host.verifyAllShown();
        EXPECT_EQ(server.query("SELECT COUNT(*), MAX(ID_GRUPOS_VALIDOS) FROM grupos_validos"), antes);
        EXPECT_EQ(server.query("SELECT COUNT(*) FROM parametros"), parametros);
        EXPECT_EQ(uno("SELECT COUNT(*) FROM parametros WHERE TASA_P_GAR = -99999"), "0");
        EXPECT_EQ(ConsEdit, 2) << "the screen stays for a correction";
        EXPECT_TRUE(f.BB_Grabar->isEnabled());
    }
}

TEST_F(ParametrosRRVV, MonedasQueNoSeCotizan)
{
    // Adds three currencies to the selector so that there are enough to fill more than six rows of
    // the grid.
    server.exec("INSERT INTO monedas_cotizables (ID_MONEDA, NOMBRE, ORDEN) VALUES ('TMCLP', 'Pesos', 6), "
                "('TMJPY', 'Yenes', 7), ('TMGBP', 'Libras', 8)");
    TF_SETUP_Param_RRVV f;
    abre(f);
    f.BB_EditarClick();
    // Picks an item by its name and then calls the change handler by hand, so that the buttons
    // follow the new choice.
    auto elige = [&f](const std::string& nombre) {
        f.RX_Monedas->ItemIndex = f.RX_Monedas->Items.IndexOf(nombre);
        f.RX_MonedasChange();
    };

    elige("Seleccione Moneda");
    host.expectMessage("Para agregar debe elegir una moneda");
    f.BB_AgregarClick();
    elige("Euros");
    EXPECT_TRUE(f.BB_Agregar->isEnabled());
    // The button is enabled even for a currency already in the grid; the duplicate is refused only
    // on adding. Euros is there from the seeded version.
    host.expectMessage("La moneda ya se encuentra ingresada");
    f.BB_AgregarClick();
    host.expectMessage("Debe seleccionar una moneda para Eliminar");
    // Only row 0 is filled at this point, so row 3 is empty and there is nothing to remove.
    f.SG_NoCotiza->Row = 3;
    f.BB_EliminarClick();
    host.verifyAllShown();
    EXPECT_FALSE(GrabarNoCotiza);

    // Seven currencies: the grid grows past its six rows.
    for (const char* nombre : {"Soles VAC", "Dolares", "Soles Ajustados", "Dolares Ajustados", "Pesos", "Yenes"}) {
        elige(nombre);
        f.BB_AgregarClick();
    }
    host.verifyAllShown();
    EXPECT_EQ(Total_NoCotiza, 7);
    EXPECT_EQ(f.SG_NoCotiza->RowCount, 7);
    EXPECT_EQ(f.SG_NoCotiza->Cells[0][6].str(), "Yenes");
    EXPECT_EQ(f.SG_NoCotiza->Cells[1][6].str(), "TMJPY");
    EXPECT_TRUE(GrabarNoCotiza);
    // After each addition the selector goes back to its first item, the "Seleccione Moneda"
    // prompt.
    EXPECT_EQ(f.RX_Monedas->ItemIndex, 0);

    // Removing the second keeps the others in order.
    f.SG_NoCotiza->Row = 1;
    // Setting the row does not stand for a click, so the mouse handler is called too; the remove
    // button is checked right after it.
    f.SG_NoCotizaMouseUp();
    EXPECT_TRUE(f.BB_Eliminar->isEnabled());
    f.BB_EliminarClick();
    EXPECT_EQ(Total_NoCotiza, 6);
    EXPECT_EQ(f.SG_NoCotiza->Cells[0][0].str(), "Euros");
    // Row 1 held "Soles VAC". With it gone, "Dolares" moves from row 2 to 1 and "Yenes" from 6 to
    // 5, and row 6 must be blanked so that no copy stays behind.
    EXPECT_EQ(f.SG_NoCotiza->Cells[0][1].str(), "Dolares");
    EXPECT_EQ(f.SG_NoCotiza->Cells[0][5].str(), "Yenes");
    EXPECT_EQ(f.SG_NoCotiza->Cells[0][6].str(), "");
    EXPECT_FALSE(f.BB_Eliminar->isEnabled());
}

TEST_F(ParametrosRRVV, UnBloqueQueNoSeLeeMuestraErrorYNoGrabaNada)
{
    const Rows versiones = server.query("SELECT * FROM grupos_validos");
    // Breaks the reading of one block only: its grid stays empty and an error box is shown, but
    // the remaining blocks must still load.
    server.exec("DROP TABLE rentabilidades");
    TF_SETUP_Param_RRVV f;
    abre(f);
    host.expectBox("Error");
    f.BB_ConsultarClick();
    host.verifyAllShown();
    // The error box has to appear with the wait cursor already taken off, and the cursor must be
    // restored despite the failure.
    EXPECT_TRUE(host.shownUnderHourglass().empty());
    EXPECT_TRUE(host.hourglassBalanced());
    EXPECT_EQ(f.TE_ModalidadTrabajo->Text.get(), "  Consultar");
    EXPECT_EQ(f.SG_RI->Cells[2][1].str(), "");
    EXPECT_EQ(f.CE_Impuesto->Text.get(), "29.50") << "the other blocks are shown";
    EXPECT_FALSE(f.BB_Grabar->isEnabled());
    EXPECT_EQ(server.query("SELECT * FROM grupos_validos"), versiones);
}

TEST_F(ParametrosRRVV, UnSelectorQueNoSeLlenaLoDiceYNoDejaConsultar)
{
    // Without the month table the month list cannot be filled, and the version list that depends
    // on it stays empty too, so there is nothing to consult or edit.
    server.exec("DROP TABLE meses");
    TF_SETUP_Param_RRVV f;
    host.expectMessage("Problemas para ejecutar la consulta. Contacte al Administrador");
    abre(f);
    host.verifyAllShown();
    EXPECT_EQ(f.RXDBLK_Mes->Items.Count(), 0);
    EXPECT_EQ(f.RXDBLK_Version->Items.Count(), 0);
    EXPECT_FALSE(f.BB_Consultar->isEnabled());
    EXPECT_FALSE(f.BB_Editar->isEnabled());
    EXPECT_EQ(uno("SELECT COUNT(*) FROM grupos_validos"), "1");
}

TEST_F(ParametrosRRVV, UnaInflacionFueraDeRangoSeRechazaSinGrabarNada)
{
    const std::string inflacion =
        "Verifique Inflaciones ingresadas. Una Inflacion no puede ser negativa o superior al 999%.\r"
        "Puede que se haya ingresado como inflacion un caracter. Revise y vuelva a intentar";
    // 999.01 is a number just over the limit of 999, while the empty text and "abc" are not
    // numbers; all three must end in the same message.
    for (const char* valor : {"999.01", "", "abc"}) {
        SCOPED_TRACE(std::string("'") + valor + "'");
        TF_SETUP_Param_RRVV f;
        abre(f);
        f.BB_EditarClick();
        // Values start in grid row 1 and the table holds 20 rows, so row 20 makes the check reach
        // the far end of the grid.
        f.SG_Inflacion->Cells[2][20] = valor;
        // Writing to the cell directly bypasses the editing events, so the flag and the button
        // that typing would set are set by hand.
        GrabarInflacion = true;
        f.BB_Grabar->setEnabled(true);
        host.expectMessage("Se grabaran los parametros del mes de " + nombreMesActual() + " de " +
                               f.RXDBLK_Anno->Text.get() + ". ¿Desea continuar?",
                           ui::MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        host.expectMessage(inflacion);
        f.BB_GrabarClick();
        host.verifyAllShown();
        // Still the 20 seeded rows and group 1: a rejected save must not leave a new inflation
        // group behind, not even one without a version pointing to it.
        EXPECT_EQ(server.query("SELECT COUNT(*), MAX(ID_GRUPO_INFLACION) FROM inflacion"), (Rows{{"20", "1"}}));
        EXPECT_EQ(uno("SELECT COUNT(*) FROM grupos_validos"), "1");
        EXPECT_TRUE(GrabarInflacion) << "the screen stays for a correction";
        EXPECT_EQ(ConsEdit, 2);
    }
}

}  // namespace
