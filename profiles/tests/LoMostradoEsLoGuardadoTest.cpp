// What the profile screens show after a rename, a pick or a bracket save is
// what the server holds for the key the selectors name, against a real
// server; the bracket count and limits typed with real key events.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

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

// Each test gets its own server, session and scripted host, since GoogleTest builds a new fixture
// object per test. The helpers split the work in two: one side reads the grid's cells, the other
// the current database rows, both as tables of text in the same column order, so that a single
// equality compares what is shown with what is stored.
class LoMostradoEsLoGuardado : public ::testing::Test {
protected:
    // The rows of `grupo`, "NS", "PR01", "TR1", brackets 1..3, TIR_MIN `tir`.
    void filas(const std::string& grupo, const std::string& tir)
    {
        // `tir` goes into four columns, PERDIDA, TIR_MIN, TIR_MAX and TIR_DEF, which are exactly
        // the four that the comparison reads. ID_VIGENTE is not given, so the rows rely on the
        // table's default to count as current. Three brackets match the two limits the tests set
        // up, because the last bracket has no limit of its own.
        for (int tramo = 1; tramo <= 3; ++tramo)
            server.exec("INSERT INTO perfiles_rrvv (ID_PERFIL, ID_MONEDA, ID_PREST, ID_TIPO_RENTA, TRAMO, ID_USUARIO, "
                        "FECHA, PERDIDA, TIR_MIN, TIR_MAX, TIR_DEF, TV_MIN, TV_MAX, TV_DEF, GASTO_MIN, GASTO_MAX, "
                        "GASTO_DEF, COM_MIN, COM_MAX, COM_DEF) VALUES ('" + grupo + "', 'NS', 'PR01', 'TR1', " +
                        std::to_string(tramo) + ", 1, '2026-12-01 10:00:00', " + tir + ", " + tir + ", " + tir +
                        ", " + tir + ", 2, 4, 3, 100, 1500, 250, 1, 3, 2)");
    }
    // The indexes have to select the key that `filas` writes: 1 gives NS and PR01, while the rent
    // type starts at 0 for TR1. Groups GR01 and GR02 sit at 1 and 2. The search comes last because
    // it reads the selectors as they stand.
    void busca(TF_SETUP_Perfiles& f, int grupo)
    {
        f.RXDBLK_Perfil->ItemIndex = grupo;
        f.RXDBLK_Moneda->ItemIndex = 1;
        f.RXDBLK_TipoJubi->ItemIndex = 1;
        f.C_TipoRenta->ItemIndex = 0;
        f.BB_BuscarClick();
    }
    // The value cells of the profile grid, bracket by bracket.
    static Rows valores(const TPantallaPerfiles& f)
    {
        Rows celdas;
        // Bracket 1 is on grid row 2, so bracket n is on row n + 1. Columns 2 to 5 hold PERDIDA,
        // TIR_MIN, TIR_MAX and TIR_DEF, and cells are addressed column first.
        for (int r = 2; r < f.SG1->RowCount; ++r) {
            celdas.emplace_back();
            for (int c = 2; c <= 5; ++c) celdas.back().push_back(f.SG1->Cell(c, r));
        }
        return celdas;
    }
    // What the server holds for the group, as the grid writes it (2 decimals).
    Rows guardados(const std::string& grupo)
    {
        // Formatting in SQL makes the result text that equals a cell character for character, for
        // example 5.75 as "5.75" and 0 as "0.00". The column order and ORDER BY TRAMO must stay in
        // step with `valores`, or equal data would compare as different.
        return server.query("SELECT printf('%.2f', PERDIDA), printf('%.2f', TIR_MIN), printf('%.2f', TIR_MAX), "
                            "printf('%.2f', TIR_DEF) FROM perfiles_rrvv WHERE ID_VIGENTE = 'S' AND ID_PERFIL = '" +
                            grupo + "' AND ID_MONEDA = 'NS' AND ID_PREST = 'PR01' AND ID_TIPO_RENTA = 'TR1' "
                            "ORDER BY TRAMO");
    }
    // Blank cells differ from stored zeros, which show as "0.00", so this tells "nothing shown"
    // from "zero shown".
    static Rows vacias(int tramos) { return Rows(tramos, Texts(4, "")); }
    void modifica(TPantallaPerfiles& f)
    {
        // The answer is scripted before the click because the question is asked while the handler
        // is still running.
        host.expectMessage("¿Desea modificar los tramos?", MsgDlgType::Confirmation).answer(ui::mrYes);
        f.BB_tramosClick();
    }

    // The declaration order matters: the session is built from the server and, as members are
    // destroyed in reverse, it also ends before the server does.
    zoztest::TestServer server;
    SesionPrueba sesion{server};
    ui::ScriptedHost host;
};

TEST_F(LoMostradoEsLoGuardado, UnGrupoRenombradoOElegidoNoMuestraLosValoresDeOtro)
{
    DejaTramos(server, "RRVV", {100000, 200000});
    // The two groups hold different values, 5.75 and 0, so showing one group's cells under the
    // other's name cannot pass unnoticed.
    filas("GR01", "5.75");
    filas("GR02", "0");
    TF_SETUP_Perfiles f;
    f.FormShow();
    busca(f, 1);
    // These are assertions that stop the test: unless the grid is filled first, the blank grid
    // expected after the rename would prove nothing. The literal 5.75 also rules out both sides
    // being equal by both being wrong.
    ASSERT_EQ(valores(f), guardados("GR01"));
    ASSERT_EQ(f.SG1->Cell(3, 2), "5.75");

    // The group renamed is number 2 while the grid shows group 1. The rename leaves the profile
    // selector on the renamed group, so the key changes without a search and the old cells no
    // longer belong to it.
    f.RXDBLK_Agrupacion->ItemIndex = 2;
    f.TE_NuevoNombre->Text = "GRUPO DOS";
    host.expectMessage("Cambiara el nombre de la agrupacion de perfiles ¿Desea continuar?", MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    host.expectMessage("Se ha actualizado exitosamente la informacion");
    f.BitBtn2Click();
    host.verifyAllShown();
    EXPECT_EQ(f.RXDBLK_Perfil->Text, "GRUPO DOS");
    EXPECT_EQ(valores(f), vacias(3)) << "GRUPO 1's values are not shown under GRUPO DOS";
    // With no values read for the selected key, the grid does not accept edits until a search
    // fills it.
    EXPECT_FALSE(f.SG1->isEnabled());
    busca(f, 2);
    EXPECT_EQ(valores(f), guardados("GR02"));
    // Group 2 stores zeros, and after a search they appear as "0.00" rather than as blanks.
    EXPECT_EQ(f.SG1->Cell(3, 2), "0.00");

    // Renaming the group in view keeps its values; a user's pick of another key drops them.
    f.RXDBLK_Agrupacion->ItemIndex = 2;
    f.TE_NuevoNombre->Text = "GRUPO 2";
    host.expectMessage("Cambiara el nombre de la agrupacion de perfiles ¿Desea continuar?", MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    host.expectMessage("Se ha actualizado exitosamente la informacion");
    f.BitBtn2Click();
    host.verifyAllShown();
    EXPECT_EQ(valores(f), guardados("GR02"));
    // Either selector is part of the key, so each is tried alone. Every round searches group 1
    // again to start from a filled grid.
    for (ui::TComboBox* selector : {f.RXDBLK_Perfil, f.C_TipoRenta}) {
        busca(f, 1);
        ASSERT_EQ(valores(f), guardados("GR01"));
        // The new index must differ from the one `busca` left: the profile goes from 1 to 2, the
        // rent type from 0 to 1.
        selector->ItemIndex = selector == f.RXDBLK_Perfil ? 2 : 1;
        // The signal is emitted by hand to stand for the user's pick, after the index already has
        // its new value.
        emit selector->OnChange();
        EXPECT_EQ(valores(f), vacias(3)) << selector->objectName().toStdString();
    }
}

TEST_F(LoMostradoEsLoGuardado, GuardarTramosMuestraLosPerfilesGuardadosYSeApaga)
{
    DejaTramos(server, "RRVV", {100000, 200000});
    filas("GR01", "5.75");
    TF_SETUP_Perfiles f;
    f.FormShow();
    busca(f, 1);
    ASSERT_EQ(valores(f), guardados("GR01"));

    // The same count: the profile rows stay, and the grid shows them.
    modifica(f);
    // Column 2, row 2 is the upper limit of bracket 2; row 0 holds headings and row n the limit of
    // bracket n.
    f.SG_Tramos->Cells[2][2] = "250,000.00";
    host.expectMessage("¿Desea Guardar los nuevos tramos?", MsgDlgType::Confirmation).answer(ui::mrYes);
    host.expectMessage("Se ha actualizado exitosamente la informacion");
    f.BB_GuardarTramosClick();
    host.verifyAllShown();
    EXPECT_EQ(valores(f), guardados("GR01"));
    EXPECT_EQ(f.SG1->Cell(3, 2), "5.75");
    // Bracket 2 is on row 3 of the profile grid, so its new limit of 250,000.00 must have reached
    // that grid too, not just the bracket grid.
    EXPECT_EQ(f.SG1->Cell(1, 3), "250,000.00");
    // A successful save leaves edit mode: the save button goes off and the count is read-only
    // until the change is confirmed again through `modifica`.
    EXPECT_FALSE(f.BB_GuardarTramos->isEnabled());
    EXPECT_TRUE(f.CE_Tramos->ReadOnly);

    // A new count starts every profile again at zero: the grid shows the zeros stored.
    modifica(f);
    f.CE_Tramos->Text = "4";
    // Assigning the text does not settle the count; this handler reads it and resizes the bracket
    // grid before the save.
    f.CE_TramosClick();
    host.expectMessage("¿Desea Guardar los nuevos tramos?", MsgDlgType::Confirmation).answer(ui::mrYes);
    host.expectMessage("Se ha actualizado exitosamente la informacion\rDebe cargar los perfiles nuevamente.");
    f.BB_GuardarTramosClick();
    host.verifyAllShown();
    // The stored rows are checked against literal zeros first, four brackets of four values.
    // Without that, the next comparison could pass with both sides equally wrong.
    ASSERT_EQ(guardados("GR01"), Rows(4, Texts(4, "0.00")));
    EXPECT_EQ(valores(f), guardados("GR01"));
    EXPECT_FALSE(f.BB_GuardarTramos->isEnabled());
}

TEST_F(LoMostradoEsLoGuardado, LaCantidadDeTramosTecleadaSeLeeComoSeEscribio)
{
    // Three limits make four brackets, so 4 is the count that a refused text must leave in place.
    // Both lines are prepared because the loop below opens both screens.
    DejaTramos(server, "RRVV", {1000, 2000, 5000});
    DejaTramos(server, "PRIV", {1000, 2000, 5000});
    const std::string noNumero = "Cantidad de tramos debe ser numero Valido. Intente nuevamente\rNumero de Tramos ";
    const std::string rango = "Total tramos no puede ser menor a 2 ni superior a 10\rNumero de Tramos ";
    const std::string fraccion = noNumero + "debe ser un numero entero.";
    const std::string ninguno = noNumero + "no corresponde a un numero.";
    // `mostrado` is the text once the keys have been filtered, `mensaje` is empty when the count
    // is accepted, and `tramos` is the count in force afterwards.
    struct Caso {
        std::string tecleado, mostrado, mensaje;
        int tramos;
    };
    // "0,4", "0,5" and "4,5" show that fractions are refused, not rounded, and "5 5" is not joined
    // into 55. In "6a" the letter never gets in, so the count is 6. "5.0" and " 5 " are accepted
    // and keep their typed form.
    const std::vector<Caso> casos = {
        {"0,4", "0,4", fraccion, 4},
        {"0,5", "0,5", fraccion, 4},
        {"4,5", "4,5", fraccion, 4},
        {"5 5", "5 5", ninguno, 4},
        {"5.0", "5.0", "", 5},  // the whole number 5
        {"5,0", "5,0", "", 5},
        {"-3", "-3", rango + "no puede ser negativo.", 4},
        {"-", "-", ninguno, 4},
        {"11", "11", rango + "debe estar entre 2 y 10.", 4},
        {" 5 ", " 5 ", "", 5},
        {"6a", "6", "", 6},
    };
    for (int linea = 0; linea < 2; ++linea) {
        for (const Caso& caso : casos) {
            SCOPED_TRACE((linea == 0 ? "vida: " : "privada: ") + caso.tecleado);
            // A new screen per case makes every one start from the stored four brackets, whatever
            // the case before it accepted.
            std::unique_ptr<TPantallaPerfiles> f;
            if (linea == 0)
                f = std::make_unique<TF_SETUP_Perfiles>();
            else
                f = std::make_unique<TF_SETUP_Perfiles_Priv>();
            f->FormShow();
            modifica(*f);
            // The field is emptied first, as typed keys would otherwise join the "4" already
            // there.
            f->CE_Tramos->Text = "";
            // Real key events go through the field's key filter, which assigning the text would
            // not exercise.
            QTest::keyClicks(f->CE_Tramos, QString::fromStdString(caso.tecleado));
            EXPECT_EQ(f->CE_Tramos->Text.get(), caso.mostrado) << "blanks, commas, points and the minus stay";
            if (!caso.mensaje.empty()) host.expectMessage(caso.mensaje);
            f->CE_TramosClick();
            host.verifyAllShown();
            // A refused text is replaced by the count in force, while an accepted one stays as
            // typed, so " 5 " keeps its blanks.
            EXPECT_EQ(f->CE_Tramos->Text.get(), caso.mensaje.empty() ? caso.mostrado : "4");
            // The row count equals the bracket count because the heading row makes up for the last
            // bracket, which has no limit: four brackets are one heading and three limits.
            EXPECT_EQ(f->SG_Tramos->RowCount, caso.tramos);
            EXPECT_EQ(f->TotalTramos_old, caso.tramos);
        }
    }
}

TEST_F(LoMostradoEsLoGuardado, LasCeldasTecleadasSoloTomanLasTeclasDeUnNumero)
{
    TF_SETUP_Perfiles vida;
    TF_SETUP_Perfiles_Priv privada;
    struct Caso {
        const char* nombre;
        TPantallaPerfiles* f;
        ui::TStringGrid* grilla;
        int columna, fila;
    };
    // The private screen appears twice, once for each of its grids, and both cases share one
    // screen object. That is why the loop resets it before typing.
    const std::vector<Caso> casos = {
        {"vida, limite de tramo", &vida, vida.SG_Tramos, 2, 1},
        {"privada, limite de tramo", &privada, privada.SG_Tramos, 2, 1},
        {"privada, valor de perfil", &privada, privada.SG1, 3, 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        c.f->MarkValuesRead();  // each case starts over, as after a discard answered Yes
        c.f->FormShow();
        // The screen has to be visible and the grid enabled for a cell editor to open and receive
        // keys.
        c.f->show();
        c.grilla->setEnabled(true);
        TecleaCelda(c.grilla, c.columna, c.fila, "1.2e1x -3,5");
        // Filtering works key by key and not on the whole text: "1.2e1x -3,5" loses only "e" and
        // "x", which leaves "1.21 -3,5", still no number. Judging the text is left to the save.
        EXPECT_EQ(c.grilla->Cell(c.columna, c.fila), "1.21 -3,5") << "letters never reach the cell; the rest stays";
    }
}

TEST_F(LoMostradoEsLoGuardado, UnLimiteTecleadoSeGuardaComoSeEscribioAunqueIgualeLoMostrado)
{
    struct Linea {
        std::string codigo, exito;
    };
    for (const Linea& linea : {Linea{"RRVV", "Se ha actualizado exitosamente la informacion"},
                               Linea{"PRIV", "Se han guardado nuevos Tramos de Prima."}}) {
        SCOPED_TRACE(linea.codigo);
        DejaTramos(server, linea.codigo, {100000, 200000});
        // Half a cent makes display and stored value differ: 100000.125 is shown as 100,000.13.
        server.exec("UPDATE tramos SET Limite = 100000.125 WHERE LINEA = '" + linea.codigo + "' AND Tramo = 1");
        std::unique_ptr<TPantallaPerfiles> f;
        if (linea.codigo == "RRVV")
            f = std::make_unique<TF_SETUP_Perfiles>();
        else
            f = std::make_unique<TF_SETUP_Perfiles_Priv>();
        f->FormShow();
        f->show();
        modifica(*f);
        ASSERT_EQ(f->SG_Tramos->Cell(2, 1), "100,000.13") << "the display rounds the stored 100000.125";

        // The user types over the limit exactly what the display shows.
        ui::TStringGrid* grid = f->SG_Tramos;
        grid->Row = 1;
        grid->Col = 2;
        // `item` takes row then column, whereas `Cell` takes column then row, so this is the same
        // cell as Cell(2, 1).
        grid->editItem(grid->item(1, 2));
        QLineEdit* editor = nullptr;
        // The open editor is a child of the grid's viewport. Only a visible one counts, since
        // others may exist there without being in use.
        for (QLineEdit* abierto : grid->viewport()->findChildren<QLineEdit*>())
            if (abierto->isVisible()) editor = abierto;
        ASSERT_NE(editor, nullptr);
        // Selecting everything makes the typed text replace the old one instead of being added to
        // it.
        editor->selectAll();
        QTest::keyClicks(editor, "100,000.13");
        grid->setCurrentCell(2, 2);  // the user picks the next limit: the typed one is taken
        ASSERT_EQ(f->SG_Tramos->Cell(2, 1), "100,000.13");

        host.expectMessage("¿Desea Guardar los nuevos tramos?", MsgDlgType::Confirmation).answer(ui::mrYes);
        host.expectMessage(linea.exito);
        f->BB_GuardarTramos->click();
        host.verifyAllShown();
        // The cell reads the same before and after typing, so comparing texts cannot tell whether
        // the user touched it. The first limit must change from 100000.125 to 100000.13, while the
        // second stays 200000.
        EXPECT_EQ(server.query("SELECT Limite FROM tramos WHERE LINEA = '" + linea.codigo +
                               "' AND Vigente = 'S' ORDER BY Tramo"),
                  (Rows{{"100000.13"}, {"200000"}}))
            << "the typed limit as typed, the untouched one as stored";
    }
}

}  // namespace
