// A form knows what its user typed since its values were read, and every
// action that would throw it away asks first.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ui/Controls.h"
#include "ui/FieldRule.h"
#include "ui/Forms.h"
#include "ui/Grid.h"
#include "ui/testing/ScriptedHost.h"

namespace {

using ui::MsgDlgType;
using ui::ScriptedHost;

// The exact question the form asks; the scripted host is told to expect this text, so a change of
// wording in the form must be made here too.
const std::string kDescarta = "¿Desea descartar los valores ingresados?";

// A parameter form in small: a year that reads values, a field of each kind,
// "Consultar" that reads again, "Aceptar" that stores and ends the dialog,
// "Salir" that closes.
class TF_Valores : public ui::TForm {
public:
    // Wires the two kinds of discarding action. Picking a year and "Consultar" replace the values,
    // so they are declared with DiscardsTyped and ConnectDiscarding. "Salir" uses a plain
    // connection because the question belongs to closing itself, as the title bar's close shows.
    TF_Valores()
    {
        C_Anio = new ui::TComboBox(this);
        C_Moneda = new ui::TComboBox(this);
        E_Monto = new ui::TEdit(this);
        SG_Tasas = new ui::TStringGrid(this);
        DT_Fecha = new ui::TDateTimePicker(this);
        CB_Vigente = new ui::TCheckBox("Vigente", this);
        RG_Tipo = new ui::TRadioGroup("Tipo", this);
        BB_Consultar = new QPushButton("Consultar", this);
        BB_Aceptar = new QPushButton("Aceptar", this);
        BB_Salir = new QPushButton("Salir", this);
        for (const char* anio : {"2024", "2025", "2026"}) C_Anio->Items.Add(anio);
        for (const char* moneda : {"Soles", "Dolares"}) C_Moneda->Items.Add(moneda);
        for (const char* tipo : {"Simple", "Compuesto"}) RG_Tipo->Items.Add(tipo);
        // Adds goEditing to the options the grid already has, since the tests type into its cells.
        SG_Tasas->Options = SG_Tasas->Options << ui::goEditing;
        auto* layout = new QVBoxLayout(this);
        for (QWidget* w : std::initializer_list<QWidget*>{C_Anio, C_Moneda, E_Monto, SG_Tasas, DT_Fecha, CB_Vigente,
                                                          RG_Tipo, BB_Consultar, BB_Aceptar, BB_Salir})
            layout->addWidget(w);
        // Makes the year a key selector: picking another one asks first, and after No the old year
        // is shown again and Lee does not run. C_Moneda is left out on purpose of the tests, so a
        // pick there counts as a typed value instead.
        DiscardsTyped(C_Anio);
        connect(C_Anio, &ui::TComboBox::OnChange, this, [this] { Lee(); });
        ConnectDiscarding(BB_Consultar, [this] { Lee(); });
        // Accepting ends the dialog with mrOk, the result that closes without the question even
        // with typed values; mrCancel does ask.
        connect(BB_Aceptar, &QPushButton::clicked, this, [this] { ModalResult = ui::mrOk; });
        connect(BB_Salir, &QPushButton::clicked, this, [this] { Close(); });
        setCaption("Valores");
    }

    // Shows the values stored for the year picked.
    void Lee()
    {
        // Counts the reads, which lets a test tell whether an action went on or was stopped.
        ++lecturas;
        // The amount carries the year, so 2025 gives "100.2025" and a "4" typed after it gives
        // "100.20254".
        E_Monto->Text = "100." + C_Anio->Text.get();
        SG_Tasas->Cells[1][1] = "1.5";
        DT_Fecha->Date = 46000;
        CB_Vigente->Checked = true;
        RG_Tipo->ItemIndex = 0;
        C_Moneda->ItemIndex = 0;
        // Comes last so that the values just shown become the ones later typing is compared with.
        MarkValuesRead();
    }

    ui::TComboBox* C_Anio;
    ui::TComboBox* C_Moneda;
    ui::TEdit* E_Monto;
    ui::TStringGrid* SG_Tasas;
    ui::TDateTimePicker* DT_Fecha;
    ui::TCheckBox* CB_Vigente;
    ui::TRadioGroup* RG_Tipo;
    QPushButton* BB_Consultar;
    QPushButton* BB_Aceptar;
    QPushButton* BB_Salir;
    int lecturas = 0;
};

// Focus is set first, then the keys are sent one by one as a user's would be. They go in at the
// cursor, so the text already in the field stays.
void TecleaEn(QWidget* campo, const char* texto)
{
    campo->setFocus();
    QTest::keyClicks(campo, texto);
}

// Types into a cell through the grid's own editor and leaves the cell to store the text. The
// column after `col` must exist, because moving there is what ends the edit. A failed assertion
// here returns from this helper and not from the calling test.
void TecleaCelda(ui::TStringGrid* grid, int col, int row, const char* texto)
{
    grid->setFocus();
    // Qt takes the row before the column, the reverse of this helper's parameters.
    grid->setCurrentCell(row, col);
    grid->editItem(grid->item(row, col));
    QLineEdit* editor = nullptr;
    // The editor is a line edit inside the viewport. An earlier cell's editor may still be waiting
    // there for deletion, so the visible one is taken.
    for (QLineEdit* abierto : grid->viewport()->findChildren<QLineEdit*>())
        if (abierto->isVisible()) editor = abierto;
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, texto);
    grid->setCurrentCell(row, col + 1);
}

// The user's ways of changing a value, each seen by the form.
struct Tecleo {
    const char* que;
    std::function<void(TF_Valores&)> hace;
};

// One edit for each kind of field, shared by several tests. Every entry changes a single field and
// counts on Lee having just run: the tick box starts checked, the radio group and C_Moneda start
// at index 0, so the click or key really changes something.
const std::vector<Tecleo>& Tecleos()
{
    static const std::vector<Tecleo> tecleos = {
        {"keys in an edit", [](TF_Valores& f) { TecleaEn(f.E_Monto, "7777"); }},
        {"keys in a grid cell", [](TF_Valores& f) { TecleaCelda(f.SG_Tasas, 1, 1, "2.5"); }},
        {"a date typed",
         [](TF_Valores& f) {
             // The click lands in the text part of the picker, away from its right end, and gives
             // the focus to whatever widget takes the keys; that is why they are sent to the focus
             // widget. Tab then leaves the field.
             QTest::mouseClick(f.DT_Fecha->findChild<QLineEdit*>(), Qt::LeftButton, {},
                               QPoint(f.DT_Fecha->width() / 3, 5));
             QTest::keyClicks(QApplication::focusWidget(), "01/02/2024");
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
         }},
        {"a date half typed",
         [](TF_Valores& f) {
             QTest::mouseClick(f.DT_Fecha->findChild<QLineEdit*>(), Qt::LeftButton, {},
                               QPoint(f.DT_Fecha->width() / 3, 5));
             // Stops in the middle of the month, so the text is not a whole date when Tab is
             // pressed. It must still count as typed.
             QTest::keyClicks(QApplication::focusWidget(), "01/0");
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
         }},
        {"a tick box clicked",
         [](TF_Valores& f) { QTest::mouseClick(f.CB_Vigente, Qt::LeftButton, {}, QPoint(6, f.CB_Vigente->height() / 2)); }},
        {"a radio button clicked",
         [](TF_Valores& f) { QTest::mouseClick(f.RG_Tipo->button(1), Qt::LeftButton, {}, QPoint(4, 4)); }},
        {"an item picked in a selector that is no key",
         [](TF_Valores& f) {
             // Down moves from "Soles" at index 0, left by Lee, to "Dolares" at index 1.
             f.C_Moneda->setFocus();
             QTest::keyClick(f.C_Moneda, Qt::Key_Down);
         }},
    };
    return tecleos;
}

class TypedValues : public ::testing::Test {
protected:
    // Index 1 is "2025", which has a year on both sides: Down reaches "2026" and a pick of index 0
    // reaches "2024". Setting the index from code runs no change rule, so the test starts with
    // lecturas at 1, from the call to Lee.
    void SetUp() override
    {
        f.show();
        QApplication::setActiveWindow(&f);
        f.C_Anio->ItemIndex = 1;
        f.Lee();
    }

    // Declared before the form, so it is built first and still exists while the form is destroyed.
    ScriptedHost host;
    TF_Valores f;
};

TEST_F(TypedValues, EveryKindOfUserEditIsTypedAndNothingSetFromCodeIs)
{
    EXPECT_FALSE(f.HasTypedValues()) << "values set from code are read ones";
    // Three kinds of assignment from code, with values other than those read; none of them may
    // look like the user's.
    f.E_Monto->setText("5");
    f.SG_Tasas->Cells[2][2] = "9";
    f.C_Moneda->ItemIndex = 1;
    EXPECT_FALSE(f.HasTypedValues());
    for (const Tecleo& tecleo : Tecleos()) {
        SCOPED_TRACE(tecleo.que);
        f.Lee();
        tecleo.hace(f);
        EXPECT_TRUE(f.HasTypedValues());
        // Marks without reading again: the typed value stays in its field and is from now on the
        // one to compare with.
        f.MarkValuesRead();
        EXPECT_FALSE(f.HasTypedValues());
    }
    host.verifyAllShown();
}

TEST_F(TypedValues, AFieldAddedAfterTheFormShowedIsSeenToo)
{
    auto* nuevo = new ui::TEdit(&f);
    f.layout()->addWidget(nuevo);
    nuevo->show();
    TecleaEn(nuevo, "3");
    EXPECT_TRUE(f.HasTypedValues());
    // Clears what the new edit caused, so the last check can succeed through the grid cell alone.
    f.MarkValuesRead();
    // With 8 rows the last is row 7, one that was not there when the form was shown.
    f.SG_Tasas->RowCount = 8;
    TecleaCelda(f.SG_Tasas, 1, 7, "4");
    EXPECT_TRUE(f.HasTypedValues()) << "a row the grid grew";
}

// Each action that throws typed values away, with what No must leave and
// what Yes must do.
struct Descarte {
    const char* accion;
    std::function<void(TF_Valores&)> hace;
    std::function<bool(TF_Valores&)> siguio;  // the action went on (Yes)
};

// The six ways of throwing values away. The checks on lecturas expect 2, so a caller must start
// with the form visible, the year at "2025" and lecturas at 1. Actions that close are judged by
// the form's visibility instead.
const std::vector<Descarte>& Descartes()
{
    static const std::vector<Descarte> descartes = {
        {"a key selector picked with the keys",
         [](TF_Valores& f) {
             f.C_Anio->setFocus();
             QTest::keyClick(f.C_Anio, Qt::Key_Down);
         },
         [](TF_Valores& f) { return f.C_Anio->Text.get() == "2026" && f.lecturas == 2; }},
        {"a key selector picked from its list",
         [](TF_Valores& f) {
             // A combo box emits activated for a user's pick and not for setCurrentIndex, so the
             // signal is sent by hand to stand for a click in the list.
             f.C_Anio->setCurrentIndex(0);
             emit f.C_Anio->activated(0);
         },
         [](TF_Valores& f) { return f.C_Anio->Text.get() == "2024" && f.lecturas == 2; }},
        {"\"Consultar\"", [](TF_Valores& f) { QTest::mouseClick(f.BB_Consultar, Qt::LeftButton); },
         [](TF_Valores& f) { return f.lecturas == 2; }},
        {"\"Salir\"", [](TF_Valores& f) { QTest::mouseClick(f.BB_Salir, Qt::LeftButton); },
         [](TF_Valores& f) { return !f.isVisible(); }},
        {"the title bar's close", [](TF_Valores& f) { f.close(); }, [](TF_Valores& f) { return !f.isVisible(); }},
        {"ModalResult = mrCancel", [](TF_Valores& f) { f.ModalResult = ui::mrCancel; },
         [](TF_Valores& f) { return !f.isVisible(); }},
    };
    return descartes;
}

// Runs 6 actions after each of 7 edits, 42 pairs on one form. The action is done twice per pair:
// No must leave everything as it was, and Yes must let the same action through.
TEST_F(TypedValues, EachDiscardingActionAsksNoKeepsEverythingYesGoesOn)
{
    for (const Descarte& descarte : Descartes())
        for (const Tecleo& tecleo : Tecleos()) {
            SCOPED_TRACE(std::string(descarte.accion) + " after " + tecleo.que);
            // The Yes of a closing action hid the form in the round before, so it is shown and
            // made active again.
            f.show();
            QApplication::setActiveWindow(&f);
            f.C_Anio->ItemIndex = 1;
            f.Lee();
            // Set back to 1 because the form is reused and its count goes on growing; siguio
            // compares it with 2.
            f.lecturas = 1;
            tecleo.hace(f);
            // Copied after the edit, so the copies hold the typed value and the checks below prove
            // that No keeps it.
            const std::string monto = f.E_Monto->Text, celda = f.SG_Tasas->Cells[1][1];
            const std::string moneda = f.C_Moneda->Text;
            const bool vigente = f.CB_Vigente->Checked;
            const int tipo = f.RG_Tipo->ItemIndex;

            host.expectMessage(kDescarta, MsgDlgType::Confirmation).answer(ui::mrNo);
            descarte.hace(f);
            host.verifyAllShown();
            EXPECT_FALSE(descarte.siguio(f)) << "No stops the action";
            EXPECT_TRUE(f.isVisible());
            EXPECT_EQ(f.C_Anio->Text.get(), "2025") << "the previous choice";
            EXPECT_EQ(f.lecturas, 1) << "no change rule ran";
            EXPECT_EQ(f.E_Monto->Text.get(), monto);
            EXPECT_EQ(f.SG_Tasas->Cells[1][1].str(), celda);
            EXPECT_EQ(f.C_Moneda->Text.get(), moneda);
            EXPECT_EQ(f.CB_Vigente->Checked, vigente);
            EXPECT_EQ(f.RG_Tipo->ItemIndex, tipo);
            EXPECT_TRUE(f.HasTypedValues()) << "still typed: the next action asks again";

            // Asked a second time without any new typing: the earlier No must not have marked the
            // values as read.
            host.expectMessage(kDescarta, MsgDlgType::Confirmation).answer(ui::mrYes);
            descarte.hace(f);
            host.verifyAllShown();
            EXPECT_TRUE(descarte.siguio(f)) << "Yes goes on";
            EXPECT_FALSE(f.HasTypedValues());
        }
}

TEST_F(TypedValues, NothingTypedAsksNothingAndAnAcceptedCloseNeverAsks)
{
    for (const Descarte& descarte : Descartes()) {
        SCOPED_TRACE(descarte.accion);
        f.show();
        QApplication::setActiveWindow(&f);
        f.C_Anio->ItemIndex = 1;
        f.Lee();
        f.lecturas = 1;
        // No message is announced to the host beforehand, because with nothing typed the action
        // has to go on by itself.
        descarte.hace(f);
        EXPECT_TRUE(descarte.siguio(f));
    }
    // The last action of the loop closed the form, so it is shown again before typing.
    f.show();
    TecleaEn(f.E_Monto, "1");
    QTest::mouseClick(f.BB_Aceptar, Qt::LeftButton);
    EXPECT_FALSE(f.isVisible()) << "a dialog's accepted save closes without a question";
    EXPECT_EQ(f.ModalResult, ui::mrOk);
    host.verifyAllShown();
}

TEST_F(TypedValues, AFormThatMustNotAskClosesAndPicksAtOnce)
{
    // The reason given is kept by the form and can be read back, as the next check shows.
    f.NeverAsksToDiscard("nothing it holds is kept");
    EXPECT_EQ(f.NoDiscardQuestionReason(), "nothing it holds is kept");
    TecleaEn(f.E_Monto, "1");
    f.C_Anio->setFocus();
    QTest::keyClick(f.C_Anio, Qt::Key_Down);
    // One read from SetUp and one from this pick, which ran at once although the amount was typed.
    EXPECT_EQ(f.lecturas, 2);
    // The read just made replaced the first "1" and marked the values, so something must be typed
    // again for the close to throw away.
    TecleaEn(f.E_Monto, "1");
    QTest::mouseClick(f.BB_Salir, Qt::LeftButton);
    EXPECT_FALSE(f.isVisible());
    host.verifyAllShown();
}

TEST(TypedValuesModal, AModalShowStartsWithNothingTypedAndItsExitAsks)
{
    ScriptedHost host;
    TF_Valores f;
    // The script runs while ShowModal is showing the form. Its first "Salir" is answered No and
    // leaves the form open; the second is answered Yes and closes it, so ShowModal returns
    // mrCancel.
    host.expectModal<TF_Valores>([&](TF_Valores& form) {
        EXPECT_FALSE(form.HasTypedValues());
        TecleaEn(form.E_Monto, "12");
        host.expectMessage(kDescarta, MsgDlgType::Confirmation).answer(ui::mrNo);
        form.BB_Salir->click();
        EXPECT_TRUE(form.isVisible());
        host.expectMessage(kDescarta, MsgDlgType::Confirmation).answer(ui::mrYes);
        form.BB_Salir->click();
        EXPECT_FALSE(form.isVisible());
    });
    EXPECT_EQ(f.ShowModal(), ui::mrCancel);
    // The host ends a show the user left typed in, without a question.
    host.expectModal<TF_Valores>([](TF_Valores& form) { TecleaEn(form.E_Monto, "34"); });
    EXPECT_EQ(f.ShowModal(), ui::mrCancel);
    // The same form is shown a third time, after a show that ended with "34" typed in it. This
    // show must start clean, so "Salir" closes it with no message expected.
    host.expectModal<TF_Valores>([](TF_Valores& form) {
        EXPECT_FALSE(form.HasTypedValues()) << "what a show before typed is not this show's";
        form.BB_Salir->click();
        EXPECT_FALSE(form.isVisible());
    });
    EXPECT_EQ(f.ShowModal(), ui::mrCancel);
    host.verifyAllShown();
}

TEST_F(TypedValues, AValueTypedAndPutBackOrACellEditCancelledIsNotTyped)
{
    TecleaEn(f.E_Monto, "9");
    EXPECT_TRUE(f.HasTypedValues());
    // Removes the "9" and leaves "100.2025" again. Typed therefore means different from the value
    // read, not merely touched.
    QTest::keyClick(f.E_Monto, Qt::Key_Backspace);
    EXPECT_FALSE(f.HasTypedValues()) << "the text read is back";

    f.SG_Tasas->setFocus();
    f.SG_Tasas->setCurrentCell(1, 1);
    f.SG_Tasas->editItem(f.SG_Tasas->item(1, 1));
    QLineEdit* editor = nullptr;
    // Finds the editor as TecleaCelda does. That helper cannot be used here, since it stores the
    // text by moving to the next cell and this edit has to be cancelled.
    for (QLineEdit* abierto : f.SG_Tasas->viewport()->findChildren<QLineEdit*>())
        if (abierto->isVisible()) editor = abierto;
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "8");
    QTest::keyClick(editor, Qt::Key_Escape);
    // Lets the grid finish closing the editor before the cell is read.
    QApplication::processEvents();
    EXPECT_EQ(f.SG_Tasas->Cells[1][1].str(), "1.5");
    EXPECT_FALSE(f.HasTypedValues()) << "an edit cancelled with Escape";
    host.verifyAllShown();
}

// Two parts, each stored by a save of its own: the amount with its date,
// and the rates' grid.
class TF_Partes : public TF_Valores {
public:
    // The base class has already put the grid in the form's layout. Adding it to the layout of
    // G_Tasas moves it there and makes G_Tasas its parent, and only then is that widget declared a
    // part.
    TF_Partes()
    {
        G_Tasas = new QWidget(this);
        (new QVBoxLayout(G_Tasas))->addWidget(SG_Tasas);
        layout()->addWidget(G_Tasas);
        DeclarePart(G_Tasas);
    }
    QWidget* G_Tasas;
};

TEST(TypedValuesParts, ASaveMarksReadOnlyItsOwnPartAndAQuestionAboutOnePartLooksOnlyAtIt)
{
    ScriptedHost host;
    TF_Partes f;
    f.show();
    f.Lee();
    // One value typed in each part, so that marking one of them can be seen to leave the other
    // alone.
    TecleaEn(f.E_Monto, "55");
    TecleaCelda(f.SG_Tasas, 1, 1, "3");
    EXPECT_TRUE(f.HasTypedValues(f.G_Tasas));
    EXPECT_TRUE(f.HasTypedValues(&f));

    f.MarkValuesRead(f.G_Tasas);  // the rates were stored
    EXPECT_FALSE(f.HasTypedValues(f.G_Tasas));
    EXPECT_TRUE(f.HasTypedValues()) << "the amount is still typed";
    EXPECT_TRUE(f.ConfirmDiscard(f.G_Tasas)) << "nothing typed in the rates: no question";

    // No returns false and keeps the amount typed, which is why the second call asks again. Yes
    // returns true and leaves nothing typed.
    host.expectMessage(kDescarta, MsgDlgType::Confirmation).answer(ui::mrNo);
    EXPECT_FALSE(f.ConfirmDiscard(&f));
    host.expectMessage(kDescarta, MsgDlgType::Confirmation).answer(ui::mrYes);
    EXPECT_TRUE(f.ConfirmDiscard(&f));
    EXPECT_FALSE(f.HasTypedValues());
    host.verifyAllShown();
}

// Covers values that code overwrites without having asked. Each loss must be reported once, while
// replacing a value that was only read, or one given up with Yes, reports nothing.
TEST_F(TypedValues, ATypedValueTheCodeReplacesWithoutAQuestionIsReported)
{
    std::vector<std::string> perdidos;
    // The call hands back the report in force before, kept so that it can be restored at the end.
    const auto anterior = ui::TForm::SetOverwriteReport([&](const std::string& que) { perdidos.push_back(que); });
    for (const Tecleo& tecleo : Tecleos()) {
        SCOPED_TRACE(tecleo.que);
        perdidos.clear();
        f.Lee();
        tecleo.hace(f);
        // Code now replaces the value of every kind of field, but the edit touched one of them, so
        // one report is due and not six.
        f.E_Monto->Text = "0";
        f.SG_Tasas->Cells[1][1] = "0";
        f.DT_Fecha->Date = 45000;
        // Inverts whatever is shown. After the tick box edit the box goes from true, as read, to
        // false by the click and back to true here; losing the click is reported even though the
        // read value returns.
        f.CB_Vigente->Checked = !f.CB_Vigente->Checked;
        f.RG_Tipo->ItemIndex = -1;
        f.C_Moneda->ItemIndex = -1;
        // Runs pending events before counting, so that a report made from the event loop is
        // included.
        QApplication::processEvents();
        ASSERT_EQ(perdidos.size(), 1u) << "the value typed, replaced";
        // The report must name the form by its caption, "Valores".
        EXPECT_NE(perdidos[0].find("Valores"), std::string::npos) << perdidos[0];
        f.MarkValuesRead();
    }
    perdidos.clear();
    f.Lee();
    f.E_Monto->Text = "1";  // nothing typed: a read
    TecleaEn(f.E_Monto, "2");
    host.expectMessage(kDescarta, MsgDlgType::Confirmation).answer(ui::mrYes);
    ASSERT_TRUE(f.ConfirmDiscard());
    f.E_Monto->Text = "3";  // after Yes: what the code shows is read
    QApplication::processEvents();
    EXPECT_TRUE(perdidos.empty()) << perdidos.front();
    EXPECT_FALSE(f.HasTypedValues());
    // The report set above refers to a vector local to this test, so the former one is put back.
    ui::TForm::SetOverwriteReport(anterior);
    host.verifyAllShown();
}

TEST_F(TypedValues, TheQuestionsDefaultAnswerIsNo)
{
    TecleaEn(f.E_Monto, "4");
    // No answer is scripted, so the dialog takes its default button. The form staying open with
    // the "4" in place shows that this is No.
    host.expectMessage(kDescarta, MsgDlgType::Confirmation);  // Enter: the default button
    QTest::mouseClick(f.BB_Salir, Qt::LeftButton);
    host.verifyAllShown();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.E_Monto->Text.get(), "100.20254");
}

TEST_F(TypedValues, AKeyTypedIntoAnEditableKeySelectorAsksAsItsPickDoes)
{
    f.C_Anio->setEditable(true);
    f.C_Anio->ItemIndex = 1;
    f.Lee();
    f.lecturas = 1;
    TecleaEn(f.E_Monto, "4");
    // Deleting and adding a character are both changes of the key. The question comes at the first
    // keystroke, without waiting for the field to be left, and No brings "2025" back each time.
    for (int tecla : {int(Qt::Key_Backspace), int(Qt::Key_3)}) {
        SCOPED_TRACE(tecla);
        host.expectMessage(kDescarta, MsgDlgType::Confirmation).answer(ui::mrNo);
        f.C_Anio->setFocus();
        QTest::keyClick(f.C_Anio, Qt::Key(tecla));
        host.verifyAllShown();
        EXPECT_EQ(f.C_Anio->Text.get(), "2025") << "the text shown before";
        EXPECT_EQ(f.lecturas, 1) << "no change rule ran";
        EXPECT_EQ(f.E_Monto->Text.get(), "100.20254");
    }
    host.expectMessage(kDescarta, MsgDlgType::Confirmation).answer(ui::mrYes);
    QTest::keyClick(f.C_Anio, Qt::Key_Backspace);
    host.verifyAllShown();
    // The count was 1 before the loop and both answers of No left it there, so the single
    // keystroke accepted makes it 2.
    EXPECT_EQ(f.lecturas, 2) << "Yes runs the change rule";
}

// A rule on leaving a field that uses another control of the form, as the
// screens' rules do.
class TF_Regla : public ui::TForm {
public:
    TF_Regla()
    {
        // Created before the edit, and Qt deletes children in the order they were added. When the
        // form is destroyed the grid is gone while the edit still has the focus, so a rule run at
        // that moment would use a deleted grid.
        SG_Lista = new ui::TStringGrid(this);
        E_Limite = new ui::TEdit(this);
        BB_Salir = new QPushButton("Salir", this);
        auto* layout = new QVBoxLayout(this);
        for (QWidget* w : std::initializer_list<QWidget*>{SG_Lista, E_Limite, BB_Salir}) layout->addWidget(w);
        ui::ConnectFieldRule(E_Limite, {ui::FieldEvent::Exit}, [this] {
            ++reglas;
            SG_Lista->RowCount = 3;
        });
        connect(BB_Salir, &QPushButton::clicked, this, [this] { Close(); });
    }
    ui::TStringGrid* SG_Lista;
    ui::TEdit* E_Limite;
    QPushButton* BB_Salir;
    // Static, so the count can still be read once the form has been deleted.
    static inline int reglas = 0;
};

TEST(TypedValuesClosing, NoFieldRuleRunsOnAFormThatIsClosingOrBeingDestroyed)
{
    ScriptedHost host;
    host.expectModal<TF_Regla>([](TF_Regla& form) {
        QApplication::setActiveWindow(&form);
        form.E_Limite->setFocus();
        // Reset after the focus is placed, so that what is counted comes from the closing alone.
        TF_Regla::reglas = 0;
        form.BB_Salir->click();
    });
    auto* f = new TF_Regla;
    EXPECT_EQ(f->ShowModal(), ui::mrCancel);
    EXPECT_EQ(TF_Regla::reglas, 0) << "closing";

    auto* g = new TF_Regla;
    g->show();
    QApplication::setActiveWindow(g);
    // The rule waits for this field to lose the focus, which destroying the form would bring
    // about.
    g->E_Limite->setFocus();
    TF_Regla::reglas = 0;
    delete g;  // its grid goes before the field that has the focus
    EXPECT_EQ(TF_Regla::reglas, 0) << "destroying";
    delete f;
    host.verifyAllShown();
}

}  // namespace
