// The commission screen against a real server: loading, the display of the
// values of a temporality bracket, the count rule, the saves of both bracket
// lists as new versions with a new group, and the initialisation.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QTest>

#include "COT_GENERALES.h"
#include "CamposPrueba.h"
#include "RecordingPeer.h"
#include "RegistroMenu.h"
#include "SETUP_Comisiones_Priv.h"
#include "SesionPrueba.h"
#include "TestServer.h"
#include "ui/testing/Look.h"
#include "ui/testing/ScriptedHost.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;
using Textos = std::vector<std::string>;
using ui::MsgDlgType;

// Row 0 is the header, so the data starts at 1; a grid with the header alone gives an empty list.
Textos Columna(ui::TStringGrid* grilla, int col)
{
    Textos textos;
    for (int r = 1; r < grilla->RowCount; ++r) textos.push_back(grilla->Cells[col][r]);
    return textos;
}

// Sends the focus event straight to the widget, so the window need not be active or shown. The
// reason is passed on because the form treats a Tab differently from a change of the active
// window.
void Foco(QWidget* edit, QEvent::Type tipo, Qt::FocusReason razon)
{
    QFocusEvent evento(tipo, razon);
    QApplication::sendEvent(edit, &evento);
}

// Runs the form against a server with three premium and three temporality brackets. The helpers
// queue the dialogs, call the handler and check that they were shown, so a test can chain edits
// and saves.
class SETUP_Comisiones_Pantalla : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each commission names its pair: premium 2 under temporality 3 is 23. A value shown or
        // copied to another place is visible at once.
        server.exec("UPDATE comisiones_det SET COMISION = TRAMO_PRIMA * 10 + TRAMO_PERIODO, PREMIO = 0.5 "
                    "WHERE ID_GRUPO = 1");
        server.exec("UPDATE comisiones_general SET COMISION_GA = 1.5, COMISION_SUPERV = 0.75, BENEF_LAB = 40");
    }
    // Answers the question with yes and expects `final` as the last dialog. It does not look at
    // the state of the list, so tests check for themselves whether edit mode was left.
    void guarda(TF_SETUP_Comisiones_Priv& f, TF_SETUP_Comisiones_Priv::TTramos& tramos, const std::string& lista,
                const std::string& final)
    {
        host.expectMessage("¿Desea Guardar los nuevos tramos de " + lista + "?", MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        host.expectMessage(final);
        f.GuardarClick(tramos);
        host.verifyAllShown();
    }
    // Puts one list in edit mode; its count is read-only until then.
    void modifica(TF_SETUP_Comisiones_Priv& f, TF_SETUP_Comisiones_Priv::TTramos& tramos, const std::string& lista)
    {
        host.expectMessage("¿Desea modificar los tramos de " + lista + "?", MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        f.ModificarClick(tramos);
        host.verifyAllShown();
    }
    // Sorted by pair, so the result can be compared row by row with a list built in two loops.
    Rows pares(int grupo) const
    {
        return server.query("SELECT TRAMO_PRIMA, TRAMO_PERIODO, COMISION FROM comisiones_det WHERE ID_GRUPO = " +
                            std::to_string(grupo) + " ORDER BY TRAMO_PRIMA, TRAMO_PERIODO");
    }

    zoztest::TestServer server;
    SesionPrueba sesion{server};
    ui::ScriptedHost host;
};

// Opens the form the way the menu does and checks what it shows. The limits 5 and 10 make three
// brackets, since the last has no upper end: the count shows one more than the data rows of the
// grid.
TEST_F(SETUP_Comisiones_Pantalla, SeAbreDesdeElMenuConTramosYValores)
{
    // The callback runs while the form is modal and has to close it itself, or the call that
    // opened it would not return.
    host.expectModal<TF_SETUP_Comisiones_Priv>([](TF_SETUP_Comisiones_Priv& f) {
        EXPECT_EQ(Columna(f.Prima.Grilla, 2), (Textos{"50,000.00", "150,000.00"}));
        EXPECT_EQ(Columna(f.Temporalidad.Grilla, 2), (Textos{"5", "10"}));
        EXPECT_EQ(f.Prima.Cuenta->Text.get(), "3");
        EXPECT_EQ(f.CB_TramosTemporalidad->Items.Count(), 3);
        EXPECT_EQ(f.CB_TramosTemporalidad->Text.get(), "1 año  hasta  5");
        // A premium bracket starts one cent above the limit before it: 50,000.00 is followed by
        // 50,000.01.
        EXPECT_EQ(Columna(f.SG_COMISIONES, 1), (Textos{"S/. 0.00  hasta  S/. 50,000.00",
                                                      "S/. 50,000.01  hasta  S/. 150,000.00",
                                                      "S/. 150,000.01  hasta  Infinito "}));
        EXPECT_EQ(Columna(f.SG_COMISIONES, 2), (Textos{"11.00000 %", "21.00000 %", "31.00000 %"}));
        EXPECT_EQ(Columna(f.SG_COMISIONES, 3), (Textos{"0.50000 %", "0.50000 %", "0.50000 %"}));
        EXPECT_EQ(f.CE_Comi_GA->Text.get(), "1.50");
        EXPECT_EQ(f.CE_Benef_Laborales->Text.get(), "40.00");
        EXPECT_FALSE(f.Prima.Guardar->isEnabled());
        EXPECT_TRUE(f.Prima.Cuenta->ReadOnly.get());
        f.SB_SalirClick();
    });
    AbrePantalla(F_SETUP_Comisiones_Priv, nullptr);
    host.verifyAllShown();
}

// A pair without a stored row leaves its cell blank when a later pair follows, as for premium 2
// under temporality 2, and shortens the grid when it is the last, as for 3 under 3. A premium
// number beyond the brackets is left out.
TEST_F(SETUP_Comisiones_Pantalla, UnParQueFaltaSeMuestraVacioSinValoresAnteriores)
{
    server.exec("DELETE FROM comisiones_det WHERE TRAMO_PRIMA = 2 AND TRAMO_PERIODO = 2");
    server.exec("DELETE FROM comisiones_det WHERE TRAMO_PRIMA = 3 AND TRAMO_PERIODO = 3");
    server.exec("INSERT INTO comisiones_det VALUES (1, 12, 2, 9, 9, 'S')");  // no such premium bracket
    TF_SETUP_Comisiones_Priv f;
    f.FormShow();
    // The index starts at 0, so 1 is the second bracket. The test sets it and then calls the click
    // handler itself, here and below.
    f.CB_TramosTemporalidad->ItemIndex = 1;
    f.CB_TramosTemporalidadClick();
    EXPECT_EQ(Columna(f.SG_COMISIONES, 2), (Textos{"12.00000 %", "", "32.00000 %"}));
    f.CB_TramosTemporalidad->ItemIndex = 2;
    f.CB_TramosTemporalidadClick();
    // Two rows remain; the 32 shown before in the third has to be gone.
    EXPECT_EQ(Columna(f.SG_COMISIONES, 2), (Textos{"13.00000 %", "23.00000 %"}));

    server.exec("DELETE FROM comisiones_general");
    f.CB_TramosTemporalidadClick();
    EXPECT_EQ(f.SG_COMISIONES->RowCount.get(), 1) << "no group: the header alone";
    // Without a group the general values fall to 0 as well.
    EXPECT_EQ(f.CE_Comi_GA->Text.get(), "0");
}

// Values show only under the temporality bracket they were read for: a
// bracket picked with the keyboard whose read fails shows none of the
// bracket before it; read again, it shows its own.
TEST_F(SETUP_Comisiones_Pantalla, OtroTramoNoMuestraLosValoresDelAnterior)
{
    // Shown, so that the combo box can take the focus and the arrow keys.
    TF_SETUP_Comisiones_Priv f;
    f.show();
    f.FormShow();
    ASSERT_EQ(Columna(f.SG_COMISIONES, 2), (Textos{"11.00000 %", "21.00000 %", "31.00000 %"}));
    // Renaming the table makes the next read fail while the connection and the rest of the data
    // stay usable.
    server.exec("ALTER TABLE comisiones_det RENAME TO comisiones_det_fuera");
    host.expectMessage("Problemas para recuperar la informacion. Intente nuevamente.");
    f.CB_TramosTemporalidad->setFocus();
    QTest::keyClick(f.CB_TramosTemporalidad, Qt::Key_Down);
    host.verifyAllShown();
    // The selection stays on the bracket that could not be read; only its values are missing.
    EXPECT_EQ(f.CB_TramosTemporalidad->ItemIndex.get(), 1);
    for (int c = 1; c <= 3; ++c)
        for (const std::string& celda : Columna(f.SG_COMISIONES, c))
            EXPECT_EQ(celda, "") << "nothing of bracket 1 under bracket 2";

    server.exec("ALTER TABLE comisiones_det_fuera RENAME TO comisiones_det");
    // Down goes from the failed bracket 2 to 3, and Up returns to 2, which now shows 12, 22 and
    // 32.
    QTest::keyClick(f.CB_TramosTemporalidad, Qt::Key_Down);
    EXPECT_EQ(Columna(f.SG_COMISIONES, 2), (Textos{"13.00000 %", "23.00000 %", "33.00000 %"}));
    QTest::keyClick(f.CB_TramosTemporalidad, Qt::Key_Up);
    EXPECT_EQ(Columna(f.SG_COMISIONES, 2), (Textos{"12.00000 %", "22.00000 %", "32.00000 %"}));
}

// A focus change by Tab runs the check of the count, 2 to 10, on entering and on leaving; one
// caused by a change of the active window runs nothing. Otherwise the message box itself, on
// taking and returning the focus, would set off the check again.
TEST_F(SETUP_Comisiones_Pantalla, LaReglaDeLaCuentaCorreUnaVezAlEntrarYUnaAlSalir)
{
    TF_SETUP_Comisiones_Priv f;
    f.FormShow();
    modifica(f, f.Prima, "Prima");
    // Set from code, so the 11 is already there when the focus arrives.
    f.Prima.Cuenta->Text = "11";
    host.expectMessage("Total tramos no puede ser menor a 2 ni superior a 10. Revise: Tramos de Prima debe estar "
                       "entre 2 y 10.");
    Foco(f.Prima.Cuenta, QEvent::FocusIn, Qt::TabFocusReason);
    host.verifyAllShown();
    // A refused count goes back to the one in force, two limits plus one.
    EXPECT_EQ(f.Prima.Cuenta->Text.get(), "3");

    // The message box takes the focus and gives it back: nothing runs.
    f.Prima.Cuenta->Text = "1";
    Foco(f.Prima.Cuenta, QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    Foco(f.Prima.Cuenta, QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    // The two dialogs are the question of modifica and the first refusal; a third would mean that
    // the check ran.
    EXPECT_EQ(host.shown().size(), 2u);
    host.expectMessage("Total tramos no puede ser menor a 2 ni superior a 10. Revise: Tramos de Prima debe estar "
                       "entre 2 y 10.");
    Foco(f.Prima.Cuenta, QEvent::FocusOut, Qt::TabFocusReason);
    host.verifyAllShown();
    EXPECT_EQ(f.Prima.Cuenta->Text.get(), "3");
}

// A save keeps the former rows, flags them N and adds a new version under the next CORR, together
// with a new commission group. Going from 3 to 5 brackets copies the stored pairs and fills the
// new ones with 0; going back to 3 drops the pairs beyond.
TEST_F(SETUP_Comisiones_Pantalla, SubirYBajarLaCuentaDePrimaCreaVersionesYGrupos)
{
    TF_SETUP_Comisiones_Priv f;
    f.FormShow();
    modifica(f, f.Prima, "Prima");
    EXPECT_TRUE(f.Prima.Guardar->isEnabled());
    f.Prima.Cuenta->Text = "5";
    f.CuentaClick(f.Prima);
    // Five brackets need four limits. An added limit is the one above it plus 1,000: 151,000 and
    // then 152,000.
    EXPECT_EQ(Columna(f.Prima.Grilla, 2), (Textos{"50,000.00", "150,000.00", "151,000.00", "152,000.00"}));
    EXPECT_EQ(Columna(f.Prima.Grilla, 1), (Textos{"1", "2", "3", "4"}));
    guarda(f, f.Prima, "Prima", "Se han guardado nuevos Tramos de Prima.");

    EXPECT_EQ(server.query("SELECT CORR, TRAMO, LIMITE, VIGENTE FROM tramos_prima ORDER BY CORR, TRAMO"),
              (Rows{{"1", "1", "50000", "N"}, {"1", "2", "150000", "N"}, {"2", "1", "50000", "S"},
                    {"2", "2", "150000", "S"}, {"2", "3", "151000", "S"}, {"2", "4", "152000", "S"}}));
    // The general values move to the new group unchanged.
    EXPECT_EQ(server.query("SELECT ID_GRUPO, COMISION_GA, BENEF_LAB FROM comisiones_general WHERE ID_VIGENTE = 'S'"),
              (Rows{{"2", "1.5", "40"}}));
    Rows esperados;
    // Premium 2 with temporality 3 keeps its 23, while the pairs of premium 4 and 5 start at 0.
    for (int p = 1; p <= 5; ++p)
        for (int t = 1; t <= 3; ++t)
            esperados.push_back({std::to_string(p), std::to_string(t), p <= 3 ? std::to_string(p * 10 + t) : "0"});
    EXPECT_EQ(pares(2), esperados);
    EXPECT_FALSE(f.Prima.Guardar->isEnabled()) << "the save leaves edit mode";
    EXPECT_EQ(f.Prima.Cuenta->Text.get(), "5");
    // Five brackets and the header.
    EXPECT_EQ(f.SG_COMISIONES->RowCount.get(), 6);

    modifica(f, f.Prima, "Prima");
    f.Prima.Cuenta->Text = "3";
    f.CuentaClick(f.Prima);
    guarda(f, f.Prima, "Prima", "Se han guardado nuevos Tramos de Prima.");
    // The rows are sorted by premium, so the first nine are those of brackets 1 to 3.
    esperados.resize(9);
    EXPECT_EQ(pares(3), esperados);
    EXPECT_EQ(server.query("SELECT COUNT(*) FROM tramos_prima WHERE VIGENTE = 'S'"), (Rows{{"2"}}));
}

// The limits are parsed and stored as numbers, so "5.0" ends up as 5. A refused save must store
// nothing, and the key filter must keep an exponent from arising at all.
TEST_F(SETUP_Comisiones_Pantalla, LosLimitesSeEnvianComoNumeroLeido)
{
    TF_SETUP_Comisiones_Priv f;
    f.FormShow();
    f.show();
    modifica(f, f.Temporalidad, "Temporalidad");
    // Set through Cells, which goes past the key filter; that is how the check made on saving gets
    // to see "1e1" in the next row.
    f.Temporalidad.Grilla->Cells[2][1] = "5.0";
    // No one types an exponent: a text with one is no number.
    f.Temporalidad.Grilla->Cells[2][2] = "1e1";
    host.expectMessage("¿Desea Guardar los nuevos tramos de Temporalidad?", MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    // Row 1 passes with its "5.0"; the message names row 2.
    host.expectMessage("Tramos inválidos. Revise. Fila 2, columna \"Límite Superior Años\" no corresponde a un numero.",
                       MsgDlgType::Error);
    f.GuardarClick(f.Temporalidad);
    host.verifyAllShown();
    EXPECT_EQ(server.query("SELECT TRAMO, LIMITE FROM tramos_temp WHERE VIGENTE = 'S' ORDER BY TRAMO"),
              (Rows{{"1", "5"}, {"2", "10"}}));
    // Typed, its letter never reaches the cell.
    TecleaCelda(f.Temporalidad.Grilla, 2, 2, "1e1");
    // The e is dropped and the two digits stay, so 1e1 becomes 11 and not 10.
    ASSERT_EQ(f.Temporalidad.Grilla->Cell(2, 2), "11");
    TecleaCelda(f.Temporalidad.Grilla, 2, 2, "10");
    guarda(f, f.Temporalidad, "Temporalidad", "Se han guardado nuevos Tramos de Temporalidad.");
    EXPECT_EQ(server.query("SELECT TRAMO, LIMITE FROM tramos_temp WHERE VIGENTE = 'S' ORDER BY TRAMO"),
              (Rows{{"1", "5"}, {"2", "10"}}));
    // Read again after the save, the first limit shows as 5 and no longer as "5.0".
    EXPECT_EQ(Columna(f.Temporalidad.Grilla, 2), (Textos{"5", "10"}));
}

// The key filter works on single characters, not on the whole text: e and x are dropped, while
// digits, point, comma, blank and minus pass. Whether the rest is a number is decided later, on
// saving.
TEST_F(SETUP_Comisiones_Pantalla, UnLimiteTecleadoSoloTomaLasTeclasDeUnNumero)
{
    TF_SETUP_Comisiones_Priv f;
    f.FormShow();
    f.show();
    for (TF_SETUP_Comisiones_Priv::TTramos* tramos : {&f.Prima, &f.Temporalidad}) {
        modifica(f, *tramos, tramos == &f.Prima ? "Prima" : "Temporalidad");
        TecleaCelda(tramos->Grilla, 2, 1, "1.2e1x -3,5");
        EXPECT_EQ(tramos->Grilla->Cell(2, 1), "1.21 -3,5") << "letters never reach the cell; the rest stays";
    }
}

// The cases run in order on one form and one server, and a case starts from what the one before it
// left. A refused save stores nothing and stays in edit mode, so its `guardados` repeats the
// limits of the last good save.
TEST_F(SETUP_Comisiones_Pantalla, LosLimitesSeLeenSinAdivinarYLosNoTocadosVuelvenComoSeLeyeron)
{
    // Stored with more decimals than the grid shows: it shows "50,000.13".
    server.exec("UPDATE tramos_prima SET LIMITE = 50000.125 WHERE TRAMO = 1");
    struct Caso {
        const char* nombre;
        // The number of brackets; the grid has one data row less, so 4 gives three limits.
        int cuenta;
        std::vector<std::pair<int, const char*>> celdas;  // row, text typed
        std::string mensaje;                              // after the question
        Textos guardados;                                 // the current limits afterwards
    };
    const std::string exito = "Se han guardado nuevos Tramos de Prima.";
    const std::string invalidos =
        "Tramos inválidos. Revise. Fila 2, columna \"Límite Superior (S/.)\" no corresponde a un numero.";
    // Commas are accepted when they can only be thousands, as in 1,000,000 or 200,000.5. A lone
    // comma before three digits could be either mark, so the save refuses it and suggests clear
    // spellings.
    const std::vector<Caso> casos = {
        {"un millon con comas", 4, {{3, "1,000,000"}}, exito, {"50000.125", "150000", "1000000"}},
        {"una coma antes de tres cifras", 4, {{2, "200,000"}},
         invalidos + " Escriba \"200000\" o \"200,000.00\" si son miles, o \"200.000\" si la coma es decimal.", {"50000.125", "150000", "1000000"}},
        {"un blanco entre cifras", 4, {{2, "200 000"}}, invalidos, {"50000.125", "150000", "1000000"}},
        {"el tope", 4, {{2, "200,000.5"}, {3, "9,999,999.99"}}, exito, {"50000.125", "200000.5", "9999999.99"}},
        // What the grid shows ("50,000.13", "9,999,999.99") goes back as it was read.
        {"lo mostrado vuelve igual", 4, {}, exito, {"50000.125", "200000.5", "9999999.99"}},
        {"sobre el tope", 4, {{3, "10,000,000"}},
         "Limite de prima no puede ser igual o superior a S/. 10.000.000. Fila 3, columna \"Límite Superior (S/.)\".",
         {"50000.125", "200000.5", "9999999.99"}},
    };
    TF_SETUP_Comisiones_Priv f;
    f.FormShow();
    // Two decimals are shown, but the untouched cell keeps the number behind it: sending the shown
    // text would store 50000.13 in place of 50000.125.
    ASSERT_EQ(f.Prima.Grilla->Cells[2][1].str(), "50,000.13");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // After a refusal the list is still being edited, so the question is asked again only when
        // the last case was saved.
        if (!f.Prima.Guardar->isEnabled()) modifica(f, f.Prima, "Prima");
        f.Prima.Cuenta->Text = std::to_string(c.cuenta);
        // The handler sizes the grid first, so row 3 exists before text is put into it.
        f.CuentaClick(f.Prima);
        for (const auto& [fila, texto] : c.celdas) f.Prima.Grilla->Cells[2][fila] = texto;
        host.expectMessage("¿Desea Guardar los nuevos tramos de Prima?", MsgDlgType::Confirmation).answer(ui::mrYes);
        host.expectMessage(c.mensaje, c.mensaje == exito ? MsgDlgType::Information : MsgDlgType::Error);
        f.GuardarClick(f.Prima);
        host.verifyAllShown();
        Textos guardados;
        for (const auto& fila : server.query("SELECT LIMITE FROM tramos_prima WHERE VIGENTE = 'S' ORDER BY TRAMO"))
            guardados.push_back(fila[0]);
        EXPECT_EQ(guardados, c.guardados);
    }
    // The first version and the three cases that end with `exito` make four.
    EXPECT_EQ(server.query("SELECT COUNT(DISTINCT CORR) FROM tramos_prima"), (Rows{{"4"}})) << "three saves";
}

// 100 is the first whole limit refused and 99 the last accepted. The refused one comes first, so
// the second round continues in the same edit mode and just replaces the text.
TEST_F(SETUP_Comisiones_Pantalla, LaTemporalidadLlegaHasta99)
{
    TF_SETUP_Comisiones_Priv f;
    f.FormShow();
    for (const auto& [texto, mensaje] :
         {std::pair{"100", "Limite de temporalidad no puede ser igual o superior a 100. Fila 2, columna \"Límite "
                           "Superior Años\"."},
          std::pair{"99", "Se han guardado nuevos Tramos de Temporalidad."}}) {
        SCOPED_TRACE(texto);
        if (!f.Temporalidad.Guardar->isEnabled()) modifica(f, f.Temporalidad, "Temporalidad");
        f.Temporalidad.Grilla->Cells[2][2] = texto;
        host.expectMessage("¿Desea Guardar los nuevos tramos de Temporalidad?", MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        host.expectMessage(mensaje, std::string(texto) == "99" ? MsgDlgType::Information : MsgDlgType::Error);
        f.GuardarClick(f.Temporalidad);
        host.verifyAllShown();
    }
    EXPECT_EQ(server.query("SELECT TRAMO, LIMITE FROM tramos_temp WHERE VIGENTE = 'S' ORDER BY TRAMO"),
              (Rows{{"1", "5"}, {"2", "99"}}));
    // The two limits still give three brackets in the list.
    EXPECT_EQ(f.CB_TramosTemporalidad->Items.Count(), 3);
}

// A temporality limit an earlier program stored as 5.5 shows as stored, and
// a save that changes only the row below it names it instead of storing 5;
// corrected, it saves.
TEST_F(SETUP_Comisiones_Pantalla, UnLimiteGuardadoQueNoEsEnteroSeMuestraComoEstaYSeNombraAlGuardar)
{
    // Written directly to the table, as the form itself takes only whole years here.
    server.exec("UPDATE tramos_temp SET LIMITE = 5.5 WHERE VIGENTE = 'S' AND TRAMO = 1");
    TF_SETUP_Comisiones_Priv f;
    f.FormShow();
    // Shown with its decimal; rounding it here would hide from the user what the save is about to
    // refuse.
    EXPECT_EQ(Columna(f.Temporalidad.Grilla, 2), (Textos{"5.5", "10"}));
    modifica(f, f.Temporalidad, "Temporalidad");
    f.Temporalidad.Grilla->Cells[2][2] = "12";
    host.expectMessage("¿Desea Guardar los nuevos tramos de Temporalidad?", MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    host.expectMessage("Tramos inválidos. Revise. Fila 1, columna \"Límite Superior Años\" debe ser un numero entero.",
                       MsgDlgType::Error);
    f.GuardarClick(f.Temporalidad);
    host.verifyAllShown();
    EXPECT_EQ(server.query("SELECT TRAMO, LIMITE FROM tramos_temp WHERE VIGENTE = 'S' ORDER BY TRAMO"),
              (Rows{{"1", "5.5"}, {"2", "10"}}))
        << "nothing stored";
    EXPECT_TRUE(f.Temporalidad.Guardar->isEnabled()) << "still editing";

    // A whole number in the row that was named is enough; the 12 entered before is still in row 2
    // and is saved with it.
    f.Temporalidad.Grilla->Cells[2][1] = "6";
    guarda(f, f.Temporalidad, "Temporalidad", "Se han guardado nuevos Tramos de Temporalidad.");
    EXPECT_EQ(server.query("SELECT TRAMO, LIMITE FROM tramos_temp WHERE VIGENTE = 'S' ORDER BY TRAMO"),
              (Rows{{"1", "6"}, {"2", "12"}}));
}

// What cannot be typed in looks read-only; a click there takes the focus
// (its text can be copied) and what is typed next goes nowhere, not into
// the count being edited.
TEST_F(SETUP_Comisiones_Pantalla, LoQueNoSeEditaLoPareceYNoDesviaLasTeclas)
{
    TF_SETUP_Comisiones_Priv f;
    f.FormShow();
    f.show();
    // hasFocus depends on the window being active, so the form is activated and waited for before
    // the first click.
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    // The window colour is the mark of a field that cannot be edited.
    const QColor ventana = f.palette().color(QPalette::Window);
    // Clicks the field and types into whatever has the focus afterwards, not into the field
    // itself. Keys sent to the field directly would not go where a user's keys go when the focus
    // had stayed in another one.
    auto soloLectura = [&](ui::TEdit* e) {
        SCOPED_TRACE(e->objectName().toStdString());
        EXPECT_EQ(ui::ShownBackground(*e), ventana);
        const std::string antes = e->Text;
        QTest::mouseClick(e, Qt::LeftButton);
        EXPECT_TRUE(e->hasFocus());
        QTest::keyClicks(QApplication::focusWidget(), "9");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        EXPECT_EQ(e->Text.get(), antes);
    };
    const std::vector<ui::TEdit*> generales = {f.CE_Comi_GA, f.CE_Comi_Superv, f.CE_Benef_Laborales};
    for (ui::TEdit* e : generales) soloLectura(e);
    for (ui::TEdit* e : {f.Prima.Cuenta, f.Temporalidad.Cuenta}) soloLectura(e);
    EXPECT_EQ(f.CE_Comi_GA->Text.get(), "1.50");
    EXPECT_EQ(host.shown().size(), 0u) << "a click on a count only shown runs no count rule";

    // "Modificar" makes the count typable, and it looks so; the other count
    // and the general values stay read-only, and keys typed after a click on
    // one of them do not reach the count.
    host.expectMessage("¿Desea modificar los tramos de Prima?", MsgDlgType::Confirmation).answer(ui::mrYes);
    QTest::mouseClick(f.Prima.Modificar, Qt::LeftButton);
    host.verifyAllShown();
    EXPECT_NE(ui::ShownBackground(*f.Prima.Cuenta), ventana);
    QTest::mouseClick(f.Prima.Cuenta, Qt::LeftButton);
    // Selects the 3, so that the 4 replaces it instead of being added to it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), "4");
    for (ui::TEdit* e : {f.Temporalidad.Cuenta, f.CE_Comi_GA}) soloLectura(e);
    EXPECT_EQ(f.Prima.Cuenta->Text.get(), "4");
    QTest::mouseClick(f.Prima.Cuenta, Qt::LeftButton);
    // Clicking another field takes the focus from the count, which has its check run: four
    // brackets, three rows.
    QTest::mouseClick(f.CE_Benef_Laborales, Qt::LeftButton);
    EXPECT_EQ(Columna(f.Prima.Grilla, 1), (Textos{"1", "2", "3"})) << "the count's rule ran for 4";

    guarda(f, f.Prima, "Prima", "Se han guardado nuevos Tramos de Prima.");
    EXPECT_EQ(server.query("SELECT COUNT(*) FROM tramos_prima WHERE VIGENTE = 'S'"), (Rows{{"3"}}));
    // The attempts to type into the general values left no trace in the new group either; they
    // were copied as stored.
    EXPECT_EQ(server.query("SELECT COMISION_GA, COMISION_SUPERV, BENEF_LAB FROM comisiones_general "
                           "WHERE ID_VIGENTE = 'S'"),
              (Rows{{"1.5", "0.75", "40"}}));
    // After the save the count is read-only again and looks it.
    soloLectura(f.Prima.Cuenta);
}

// A list that fails the check sends nothing: the table keeps its two rows, with no new version,
// and edit mode stays on for the correction.
TEST_F(SETUP_Comisiones_Pantalla, UnaListaInvalidaNoEnviaNadaYSigueEnEdicion)
{
    TF_SETUP_Comisiones_Priv f;
    f.FormShow();
    modifica(f, f.Prima, "Prima");
    // One cent above the 50,000.00 of row 1. The bracket would start and end at 50,000.01, while
    // the rule asks for 50,000.02 at least.
    f.Prima.Grilla->Cells[2][2] = "50,000.01";
    host.expectMessage("¿Desea Guardar los nuevos tramos de Prima?", MsgDlgType::Confirmation).answer(ui::mrYes);
    host.expectMessage("Tramos inválidos. Revise. Fila 2, columna \"Límite Superior (S/.)\" debe superar en al "
                       "menos 0.02 al de la fila 1.",
                       MsgDlgType::Error);
    f.GuardarClick(f.Prima);
    host.verifyAllShown();
    EXPECT_TRUE(f.Prima.Guardar->isEnabled());
    EXPECT_EQ(server.query("SELECT COUNT(*) FROM tramos_prima"), (Rows{{"2"}}));
}

// Initialising adds group 2 with zeros for the 3 x 3 pairs and the general commission and makes it
// current; the screen still shows three premium brackets, now at 0.
TEST_F(SETUP_Comisiones_Pantalla, InicializaCreaUnGrupoDeCeros)
{
    TF_SETUP_Comisiones_Priv f;
    f.FormShow();
    host.expectMessage("¿Desea Inicializar parametros de comisones?", MsgDlgType::Confirmation).answer(ui::mrYes);
    host.expectMessage("Proceso de inicializacion terminado con exito");
    f.BB_InicializaClick();
    host.verifyAllShown();
    EXPECT_EQ(server.query("SELECT ID_GRUPO, COMISION_GA FROM comisiones_general WHERE ID_VIGENTE = 'S'"),
              (Rows{{"2", "0"}}));
    EXPECT_EQ(server.query("SELECT COUNT(*), SUM(COMISION) FROM comisiones_det WHERE ID_GRUPO = 2"),
              (Rows{{"9", "0"}}));
    EXPECT_EQ(Columna(f.SG_COMISIONES, 2), (Textos{"0.00000 %", "0.00000 %", "0.00000 %"}));
}

// The two workbook buttons are hidden when the brackets could not be loaded; the initialisation
// remains reachable.
TEST_F(SETUP_Comisiones_Pantalla, UnaFallaAlAbrirEscondeElLibro)
{
    // Renamed before the form loads, so its first read of the temporality brackets fails.
    server.exec("ALTER TABLE tramos_temp RENAME TO tramos_temp_aparte");
    TF_SETUP_Comisiones_Priv f;
    host.expectMessage("Problemas al conectar con la base de datos. Cierre y vuelva a iniciar");
    f.FormShow();
    host.verifyAllShown();
    EXPECT_TRUE(f.BB_Descargar->isHidden());
    EXPECT_TRUE(f.BB_Cargar->isHidden());
    EXPECT_FALSE(f.BB_Inicializa->isHidden());
}

// The failure hits the pairs, not the table of the general values, and yet all three fields go to
// 0: figures of an unfinished read are not left on screen.
TEST_F(SETUP_Comisiones_Pantalla, UnaFallaAlMostrarLosValoresLosDejaEnCero)
{
    TF_SETUP_Comisiones_Priv f;
    f.FormShow();
    ASSERT_EQ(f.CE_Comi_GA->Text.get(), "1.50");
    server.exec("ALTER TABLE comisiones_det RENAME TO comisiones_det_aparte");
    host.expectMessage("Problemas para recuperar la informacion. Intente nuevamente.");
    f.CB_TramosTemporalidad->ItemIndex = 1;
    f.CB_TramosTemporalidadClick();
    host.verifyAllShown();
    for (ui::TEdit* e : {f.CE_Comi_GA, f.CE_Comi_Superv, f.CE_Benef_Laborales}) EXPECT_EQ(e->Text.get(), "0");
}

// A failed initialisation stores nothing and puts the stored values back on the screen, starting
// again from the first temporality bracket.
TEST_F(SETUP_Comisiones_Pantalla, UnaInicializacionQueFallaNoGuardaYMuestraLoVigente)
{
    const Rows antes = server.query("SELECT * FROM comisiones_general ORDER BY 1");
    TF_SETUP_Comisiones_Priv f;
    f.FormShow();
    // Renamed after the form has loaded, so the opening succeeds and the initialisation meets the
    // failure.
    server.exec("ALTER TABLE tramos_temp RENAME TO tramos_temp_aparte");
    host.expectMessage("¿Desea Inicializar parametros de comisones?", MsgDlgType::Confirmation).answer(ui::mrYes);
    host.expectMessage("Problemas para almacenar la informacion. Intente nuevamente.");
    // A bracket other than the first, so that the return to index 0 can be seen.
    f.CB_TramosTemporalidad->ItemIndex = 2;
    f.BB_InicializaClick();
    host.verifyAllShown();
    EXPECT_EQ(server.query("SELECT * FROM comisiones_general ORDER BY 1"), antes);
    EXPECT_EQ(f.CB_TramosTemporalidad->ItemIndex.get(), 0);
    EXPECT_EQ(f.CE_Comi_GA->Text.get(), "1.50");
    EXPECT_EQ(Columna(f.SG_COMISIONES, 2), (Textos{"11.00000 %", "21.00000 %", "31.00000 %"}));
}

// An added row is normally the limit above it plus 1,000. With nothing readable above, it counts
// from 0 and becomes 1,000.00 instead of 151,000.00.
TEST_F(SETUP_Comisiones_Pantalla, UnaFilaNuevaBajoUnLimiteIlegibleEmpiezaDeCero)
{
    TF_SETUP_Comisiones_Priv f;
    f.FormShow();
    modifica(f, f.Prima, "Prima");
    f.Prima.Grilla->Cells[2][2] = "";
    f.Prima.Cuenta->Text = "4";
    f.CuentaClick(f.Prima);
    EXPECT_EQ(Columna(f.Prima.Grilla, 2), (Textos{"50,000.00", "", "1,000.00"}));
}

// The status text is set for the save and cleared after it. Both changes happen within one click,
// so the test records the signal; the text read at the end would show only the blank.
TEST_F(SETUP_Comisiones_Pantalla, GrabandoSeVeMientrasSeGraba)
{
    TF_SETUP_Comisiones_Priv f;
    f.FormShow();
    std::vector<std::string> estados;
    // Connected before edit mode starts, so the list also shows that entering it leaves the panel
    // alone.
    QObject::connect(f.SBar1, &QStatusBar::messageChanged,
                     [&estados](const QString& texto) { estados.push_back(texto.toStdString()); });
    modifica(f, f.Temporalidad, "Temporalidad");
    guarda(f, f.Temporalidad, "Temporalidad", "Se han guardado nuevos Tramos de Temporalidad.");
    EXPECT_EQ(estados, (Textos{"Grabando !!", " "}));
    EXPECT_EQ(f.SBar1->Text(), " ");
    EXPECT_EQ(f.SBar1->Panel()->alignment(), Qt::AlignCenter);
}

// A save that raises on the way (the stand-in fails the pair query, which a
// server does not): rolled back, and the count and limits typed stay in edit
// mode, to be saved again; nothing stored is read over them.
TEST(SETUP_Comisiones_Falla, UnaGrabacionQueFallaEnElCaminoSigueEnEdicionConLoTecleado)
{
    RecordingPeer peer;
    peer.setScript([](const RecordedCall& call) {
        const std::string nombre = Sentencia(call);
        if (nombre == "Q_SelTramos_Comi") return PeerAnswer::rows({{"1", "1", "50000"}, {"1", "2", "150000"}});
        if (nombre == "Q_SelTramos_Temp") return PeerAnswer::rows({{"1", "1", "5"}});
        if (nombre == "Q_Comisiones") return PeerAnswer::rows({{"1", "1.5", "0.75", "40"}});
        if (nombre == "Q_FechaSystem") return PeerAnswer::rows({{"15/03/2025 10:20:30"}});
        // An error answer, not a refused result: it breaks off the save in the middle instead of
        // letting it run to its end.
        if (nombre == "Q_Comi_Det") return PeerAnswer::error("caida");
        if (call.method == "querie_in") return PeerAnswer::result("vacio");
        return PeerAnswer::result("Exito");
    });
    ClientePeer cliente(peer);
    ui::ScriptedHost host;
    TF_SETUP_Comisiones_Priv f;
    f.show();
    f.FormShow();
    host.expectMessage("¿Desea modificar los tramos de Prima?", MsgDlgType::Confirmation).answer(ui::mrYes);
    f.ModificarClick(f.Prima);
    // Typed with keys, not assigned, since the test later asks whether the form has typed values.
    Teclea(f.Prima.Cuenta, "4");
    f.CuentaClick(f.Prima);
    // Row 3 exists only after the count of 4 has been applied.
    TecleaCelda(f.Prima.Grilla, 2, 3, "900000");
    host.expectMessage("¿Desea Guardar los nuevos tramos de Prima?", MsgDlgType::Confirmation).answer(ui::mrYes);
    host.expectMessage("Problemas para almacenar la informacion. Intente nuevamente.");
    // Marks where the save begins, so the reads made on opening do not count below.
    const std::size_t antes = peer.sequence().size();
    f.GuardarClick(f.Prima);
    host.verifyAllShown();

    const std::vector<std::string> todo = peer.sequence();
    const std::vector<std::string> pasos(todo.begin() + static_cast<std::ptrdiff_t>(antes), todo.end());
    EXPECT_EQ(std::count(pasos.begin(), pasos.end(), "Q_Update_Acepta"), 0);
    // The search below starts at the rollback: a later read of the premium limits would replace
    // the 900000 and the count of 4.
    const auto rollback = std::find(pasos.begin(), pasos.end(), "Rollback_Transaction");
    ASSERT_NE(rollback, pasos.end());
    EXPECT_EQ(std::find(rollback, pasos.end(), "Q_SelTramos_Comi"), pasos.end()) << "nothing read over the typed";
    EXPECT_TRUE(f.Prima.Guardar->isEnabled());
    EXPECT_TRUE(f.Prima.Grilla->isEnabled());
    EXPECT_FALSE(f.Prima.Cuenta->ReadOnly.get());
    EXPECT_EQ(f.Prima.Cuenta->Text.get(), "4");
    EXPECT_EQ(f.Prima.Grilla->Cells[2][3].str(), "900000");
    // The input still counts as unsaved after the failure, so it is not lost without a question on
    // leaving.
    EXPECT_TRUE(f.HasTypedValues(f.Prima.Grupo));
    EXPECT_EQ(f.SBar1->Text(), " ");
}

// Each list is a part of its own: saving one reads only that one again, and
// what is typed in the other stays typed, in edit mode, until its own save.
TEST_F(SETUP_Comisiones_Pantalla, GuardarUnaListaDejaLaOtraComoSeTecleo)
{
    TF_SETUP_Comisiones_Priv f;
    f.show();
    f.FormShow();
    // Both lists are in edit mode together. What was typed is tracked by list, and HasTypedValues
    // is asked below with the group of either one.
    modifica(f, f.Prima, "Prima");
    modifica(f, f.Temporalidad, "Temporalidad");
    TecleaCelda(f.Temporalidad.Grilla, 2, 1, "7");
    TecleaCelda(f.Prima.Grilla, 2, 2, "180000");
    guarda(f, f.Prima, "Prima", "Se han guardado nuevos Tramos de Prima.");

    EXPECT_EQ(f.Temporalidad.Grilla->Cells[2][1].str(), "7") << "not read again";
    EXPECT_TRUE(f.Temporalidad.Guardar->isEnabled()) << "still in edit mode";
    EXPECT_FALSE(f.HasTypedValues(f.Prima.Grupo));
    EXPECT_TRUE(f.HasTypedValues(f.Temporalidad.Grupo));
    // The 7 in the temporality list is unsaved, so leaving asks; the answer no keeps the form open
    // with the text in place.
    host.expectMessage("¿Desea descartar los valores ingresados?", MsgDlgType::Confirmation).answer(ui::mrNo);
    f.SB_SalirClick();
    host.verifyAllShown();

    guarda(f, f.Temporalidad, "Temporalidad", "Se han guardado nuevos Tramos de Temporalidad.");
    EXPECT_EQ(server.query("SELECT LIMITE FROM tramos_temp WHERE VIGENTE = 'S' AND TRAMO = 1"), (Rows{{"7"}}));
    EXPECT_EQ(server.query("SELECT LIMITE FROM tramos_prima WHERE VIGENTE = 'S' AND TRAMO = 2"), (Rows{{"180000"}}));
    // Without an argument the question covers the whole form. Nothing is left unsaved, so leaving
    // closes it with no dialog queued.
    EXPECT_FALSE(f.HasTypedValues());
    f.SB_SalirClick();
    EXPECT_FALSE(f.isVisible());
    host.verifyAllShown();
}

// Leaving after a save, with the focus still in a count being modified:
// the count's rule does not run on the form that goes.
TEST_F(SETUP_Comisiones_Pantalla, SalirTrasGuardarConElFocoEnLaCuentaCierraSinCorrerSuRegla)
{
    // Runs inside ShowModal, which returns once SB_SalirClick has closed the form.
    host.expectModal<TF_SETUP_Comisiones_Priv>([&](TF_SETUP_Comisiones_Priv& f) {
        QApplication::setActiveWindow(&f);
        modifica(f, f.Prima, "Prima");
        TecleaCelda(f.Prima.Grilla, 2, 2, "180000");
        f.Prima.Cuenta->setFocus();
        guarda(f, f.Prima, "Prima", "Se han guardado nuevos Tramos de Prima.");
        // The save ended edit mode; the focus is put back in the count so that closing the form
        // takes it away from there.
        f.Prima.Cuenta->setFocus();
        f.SB_SalirClick();
    });
    // Created and deleted by hand, so that the destruction, with any focus change it brings, is
    // over before the dialogs are verified.
    auto* f = new TF_SETUP_Comisiones_Priv;
    EXPECT_EQ(f->ShowModal(), ui::mrCancel);
    delete f;
    host.verifyAllShown();
    EXPECT_EQ(server.query("SELECT LIMITE FROM tramos_prima WHERE VIGENTE = 'S' AND TRAMO = 2"), (Rows{{"180000"}}));
}

}  // namespace
