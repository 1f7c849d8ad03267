/*
 * Drives the check box, radio group, selector, edit and date picker both as a user does, with
 * mouse and key events, and as code does, by assigning their members, and checks how the two
 * differ. Assigning a new value runs the click rule of a check box or radio group, but not the
 * change rule of a selector or picker. Lambdas connected to the signals count the runs, mostly
 * connected after the starting values are set so that these stay out of the count. Pasting goes
 * through one helper with four ways in. The clipboard is shared by the whole process, so what is
 * read from it is set or cleared first.
 */
#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "ui/Controls.h"
#include "ui/testing/Look.h"

namespace {

TEST(UiCheckBox, SettingTheTickFromCodeRunsTheClickRuleOnlyWhenItChanges)
{
    // `clicks` is the count expected from the second assignment alone.
    struct Case {
        bool initial;
        bool set;
        int clicks;
    };
    for (const Case& c : std::vector<Case>{{false, true, 1}, {true, false, 1}, {true, true, 0}, {false, false, 0}}) {
        ui::TCheckBox box("Vigente");
        box.Checked = c.initial;
        int clicks = 0;
        // Connected after the starting value is set. In the row {true, false, 1} the tick first
        // goes from false to true, and with an earlier connection that change would be counted
        // too, giving 2.
        QObject::connect(&box, &ui::TCheckBox::OnClick, [&] { ++clicks; });
        box.Checked = c.set;
        EXPECT_EQ(clicks, c.clicks) << c.initial << " -> " << c.set;
        EXPECT_EQ(box.Checked, c.set);
    }
}

TEST(UiCheckBox, AUserClickRunsTheClickRuleOnce)
{
    ui::TCheckBox box("Vigente");
    box.show();
    int clicks = 0;
    QObject::connect(&box, &ui::TCheckBox::OnClick, [&] { ++clicks; });
    QTest::mouseClick(&box, Qt::LeftButton, {}, box.rect().center());
    // One run and not two: a click also changes the tick, and a rule tied to both the click and
    // the change would run twice.
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(box.Checked);
}

class UiRadioGroup : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* item : {"Soles", "Dólares", "VAC"}) group.Items.Add(item);
        group.show();
        // Connected once the items are in, so nothing that filling or showing the group does can
        // reach the count.
        QObject::connect(&group, &ui::TRadioGroup::OnClick, [this] { ++clicks; });
    }
    ui::TRadioGroup group{"Moneda"};
    int clicks = 0;
};

TEST_F(UiRadioGroup, SettingTheChoiceFromCodeRunsTheClickRuleOnlyWhenItChanges)
{
    EXPECT_EQ(group.ItemIndex, -1);
    group.ItemIndex = 1;
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(group.button(1)->isChecked());
    group.ItemIndex = 1;
    EXPECT_EQ(clicks, 1);
    // Taking the choice away is a change like any other: the count goes from 1 to 2, and the
    // button itself has to lose its mark, not just the index.
    group.ItemIndex = -1;
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(group.ItemIndex, -1);
    EXPECT_FALSE(group.button(1)->isChecked());
}

TEST_F(UiRadioGroup, AUserPickRunsTheClickRuleOnlyWhenItChanges)
{
    QTest::mouseClick(group.button(2), Qt::LeftButton, {}, group.button(2)->rect().center());
    EXPECT_EQ(group.ItemIndex, 2);
    EXPECT_EQ(clicks, 1);
    // The same button again: it is already chosen, so the click leaves the index at 2 and the
    // count at 1.
    QTest::mouseClick(group.button(2), Qt::LeftButton, {}, group.button(2)->rect().center());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(group.Items[2], "VAC");
}

TEST_F(UiRadioGroup, ItemsFillTheColumnsOneAfterTheOther)
{
    group.Items.Add("Euros");
    group.Items.Add("Otra");
    group.Columns = 2;
    group.adjustSize();
    // The buttons get their final places when the layout runs, so the pending events are handled
    // before any position is read.
    QCoreApplication::processEvents();
    // Three rows: items 0..2 in the first column, 3..4 in the second.
    EXPECT_EQ(group.button(1)->x(), group.button(0)->x());
    EXPECT_EQ(group.button(2)->x(), group.button(0)->x());
    EXPECT_GT(group.button(3)->x(), group.button(0)->x());
    // Columns are told from rows by item 3. Filled row by row, five items in two columns would put
    // it in the second row, under item 1; filled by columns it opens the second column, level with
    // item 0.
    EXPECT_EQ(group.button(3)->y(), group.button(0)->y());
    EXPECT_EQ(group.button(4)->y(), group.button(1)->y());
}

class UiComboBox : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* item : {"Enero", "Febrero", "Marzo"}) box.Items.Add(item);
        box.show();
        QObject::connect(&box, &ui::TComboBox::OnChange, [this] { ++changes; });
    }
    ui::TComboBox box;
    int changes = 0;
};

TEST_F(UiComboBox, SettingTheIndexFromCodeRunsNoChangeRule)
{
    box.ItemIndex = 2;
    box.ItemIndex = -1;
    // Assigning the text picks the item that has it: "Febrero" leads to index 1, again without
    // running the change rule.
    box.Text = "Febrero";
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(box.ItemIndex, 1);
    box.ItemIndex = 7;
    EXPECT_EQ(box.ItemIndex, -1) << "an index past the items picks none";
    EXPECT_EQ(box.Text, "");
}

TEST_F(UiComboBox, AUserPickRunsTheChangeRule)
{
    // Set from code, so it adds nothing to the count. The one change comes from the Down key,
    // which moves the closed selector to the next item.
    box.ItemIndex = 0;
    QTest::keyClick(&box, Qt::Key_Down);
    EXPECT_EQ(box.ItemIndex, 1);
    EXPECT_EQ(changes, 1);
}

TEST_F(UiComboBox, AnEditableSelectorWithoutAMatchingTextHasNoItem)
{
    box.setEditable(true);
    box.ItemIndex = 0;
    // With the whole text selected, the first typed key replaces "Enero" instead of adding to it.
    box.lineEdit()->selectAll();
    QTest::keyClicks(&box, "Marz");
    EXPECT_EQ(box.Text, "Marz");
    // The start of an item's text is not the item: "Marz" gives -1, and the "o" that completes
    // "Marzo" gives 2.
    EXPECT_EQ(box.ItemIndex, -1);
    QTest::keyClicks(&box, "o");
    EXPECT_EQ(box.ItemIndex, 2);
    // Four keys for "Marz" and one for the "o" make 5; the index set from code before them is not
    // among them.
    EXPECT_EQ(changes, 5) << "every typed key is a change";
}

TEST(UiComboBoxWidth, ASelectorFilledAfterItsFormShowsWidensToItsLongestItem)
{
    // A form the user may resize: Qt would keep the width of the first show.
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* selector = new ui::TComboBox(&form);
    layout->addWidget(selector);
    form.show();
    QCoreApplication::processEvents();
    // The width with no items, taken after the first layout, is what the growth is measured
    // against.
    const int vacio = selector->width();
    selector->Items.Add("SELECCIONE UNA COMPAÑIA DE SEGUROS");
    // Handling one event may post another, such as a layout request followed by a resize, so a
    // single round might read the width too early.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    // Half the width of a shorter text is asked for as growth, not the full width, because the
    // empty selector already has some width of its own.
    EXPECT_GT(selector->width(), vacio + selector->fontMetrics().horizontalAdvance("SELECCIONE UNA COMPAÑIA") / 2);
    EXPECT_GE(selector->width(), selector->sizeHint().width());
    // The hint has to exceed the bare text, since the frame and the arrow take room beside it.
    EXPECT_GT(selector->sizeHint().width(), selector->fontMetrics().boundingRect("SELECCIONE UNA COMPAÑIA DE SEGUROS").width());
}

TEST(UiEdit, TheKeyHookSeesTypedKeysAndCanSwallowOrReplaceThem)
{
    struct Case {
        const char* typed;
        const char* expected;
    };
    // Digits pass, ',' becomes '.', everything else is swallowed.
    const ui::KeyPressHook hook = [](QWidget*, char16_t& Key) {
        // The key comes by reference: what the hook leaves in it is what gets typed, and 0 types
        // nothing. '\b' has to be let through by name because Backspace is offered to the hook
        // too, and a filter that zeroed it would stop the user from deleting.
        if (Key == u',')
            Key = u'.';
        else if ((Key < u'0' || Key > u'9') && Key != u'\b')
            Key = 0;
    };
    for (const Case& c : std::vector<Case>{{"12a3", "123"}, {"1,5", "1.5"}, {"-7 x", "7"}}) {
        ui::TEdit edit;
        edit.OnKeyPress = hook;
        QTest::keyClicks(&edit, c.typed);
        EXPECT_EQ(edit.Text, std::string(c.expected)) << c.typed;
    }
}

TEST(UiEdit, OnlyTypingKeysAreOfferedToTheHook)
{
    ui::TEdit edit;
    edit.Text = "123";
    std::u16string seen;
    edit.OnKeyPress = [&](QWidget* Sender, char16_t& Key) {
        EXPECT_EQ(Sender, &edit);
        seen += Key;
    };
    for (Qt::Key key : {Qt::Key_Left, Qt::Key_Home, Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_Return, Qt::Key_F2})
        QTest::keyClick(&edit, key);
    QTest::keyClick(&edit, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(&edit, Qt::Key_A);
    // Of the eight keys pressed, three arrive: Backspace as '\b', Return as '\r' and the plain A
    // as 'a'. Left, Home, Delete, F2 and Ctrl+C go past the hook, so a filter has no need to allow
    // them.
    EXPECT_EQ(seen, u"\b\ra");
}

// A rate edit that takes no minus: digits, commas and points pass, a 'x' is
// typed as '*'; anything else is swallowed.
void filtroTasa(QWidget*, char16_t& Key)
{
    // Asked first, because the range test below would swallow the 'x' before it could be replaced.
    if (Key == u'x')
        Key = u'*';
    else if ((Key < u'0' || Key > u'9') && Key != u',' && Key != u'.' && Key != u'\b')
        Key = 0;
}

// Pastes the clipboard into the edit as a user does, through the event loop.
enum class Pegado { Teclas, ShiftInsert, Menu, Soltar };

void pega(ui::TEdit& edit, Pegado como, const QString& texto)
{
    QGuiApplication::clipboard()->setText(texto);
    switch (como) {
    case Pegado::Teclas:
        // The event queue takes over a posted event and deletes it, hence the `new`. The drag and
        // drop events further down are sent, not posted, and are done with when sendEvent returns,
        // so they can live on the stack.
        QCoreApplication::postEvent(&edit, new QKeyEvent(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, "\x16"));
        break;
    case Pegado::ShiftInsert:
        QCoreApplication::postEvent(&edit, new QKeyEvent(QEvent::KeyPress, Qt::Key_Insert, Qt::ShiftModifier));
        break;
    case Pegado::Menu: {
        const QPoint at = edit.rect().center();
        QCoreApplication::postEvent(&edit, new QContextMenuEvent(QContextMenuEvent::Mouse, at, edit.mapToGlobal(at)));
        // The menu opens from the posted event, so the loop has to run before there is a menu to
        // look for.
        QTest::qWait(20);
        QMenu* menu = nullptr;
        // A context menu is a window of its own, found among the top-level widgets and not inside
        // the edit. The visible one is taken, as hidden menus may be in the list.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible()) menu = m;
        // An ASSERT leaves this function but not the test that called it: the caller goes on to
        // compare the text, so one missing menu can show up as two failures. It also obliges the
        // function to return void.
        ASSERT_NE(menu, nullptr) << "no context menu";
        // Found by object name, since the visible text of the item changes with the language.
        QAction* pegar = menu->findChild<QAction*>("edit-paste");
        ASSERT_NE(pegar, nullptr) << "no paste item";
        ASSERT_TRUE(pegar->isEnabled());
        pegar->trigger();
        menu->close();
        break;
    }
    case Pegado::Soltar: {
        auto* datos = new QMimeData;
        datos->setText(texto);
        // Close to the right edge, so the text is dropped after what the edit already holds: "2.5"
        // dropped on "1" has to give "12.5".
        const QPointF at(edit.width() - 2, edit.height() / 2);
        QDragEnterEvent entra(at.toPoint(), Qt::CopyAction, datos, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&edit, &entra);
        QDropEvent suelta(at, Qt::CopyAction, datos, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&edit, &suelta);
        // Neither event owns the data it carries, so it is deleted here, once both have been
        // handled.
        delete datos;
        break;
    }
    }
    // Lets the posted events reach the edit; without the wait the caller would read the text
    // before the paste happened.
    QTest::qWait(20);
}

TEST(UiEdit, PastedOrDroppedTextPassesTheKeyFilterOrIsRefusedWhole)
{
    struct Case {
        const char* antes;
        const char* pegado;
        const char* despues;
    };
    // `pegado` goes in after `antes`, and `despues` is the whole text left. One swallowed
    // character refuses the entire paste: "1e3" after "7" leaves "7" and not "713", and the tab
    // keeps "1\t2" from turning into "12".
    const std::vector<Case> cases = {
        {"", "3,8", "3,8"},
        {"1", "2.5", "12.5"},
        {"", "12x", "12*"},            // the filter's replacement, as if typed
        {"", "4,950\r\n", "4,950"},    // a copied spreadsheet cell ends in a line break
        {"", "-2,5", ""},              // the minus the edit never takes: nothing pasted
        {"7", "1e3", "7"},
        {"7", "12%", "7"},
        {"", "1\t2", ""},
    };
    for (Pegado como : {Pegado::Teclas, Pegado::ShiftInsert, Pegado::Menu, Pegado::Soltar}) {
        for (const Case& c : cases) {
            ui::TEdit edit;
            edit.OnKeyPress = filtroTasa;
            edit.Text = c.antes;
            edit.show();
            edit.activateWindow();
            edit.setFocus();
            // Puts the cursor at the end and drops any selection. If "1" were selected, as taking
            // the focus can do, pasting "2.5" would replace it and give "2.5" instead of "12.5".
            edit.end(false);
            pega(edit, como, c.pegado);
            EXPECT_EQ(edit.Text, std::string(c.despues)) << "way " << int(como) << ", pasted " << c.pegado;
        }
    }
}

TEST(UiEdit, APasteTheMaximumLengthWouldCutIsRefusedWhole)
{
    for (Pegado como : {Pegado::Teclas, Pegado::ShiftInsert, Pegado::Menu, Pegado::Soltar}) {
        // Five characters against a limit of four: QLineEdit by itself would cut the text to
        // "2024", a different number that looks right, so the paste has to leave nothing. Exactly
        // four still go in.
        for (const auto& [pegado, despues] : {std::pair{"20245", ""}, std::pair{"2024", "2024"}}) {
            ui::TEdit edit;
            edit.OnKeyPress = filtroTasa;
            edit.MaxLength = 4;
            edit.show();
            edit.activateWindow();
            edit.setFocus();
            pega(edit, como, pegado);
            EXPECT_EQ(edit.Text, std::string(despues)) << "way " << int(como) << ", pasted " << pegado;
        }
    }
}

TEST(UiEdit, AnEditWithoutFilterPastesAsQtDoes)
{
    ui::TEdit edit;
    edit.show();
    // The minus, the letters and the space are all characters that filtroTasa would refuse; with
    // no hook set they go in untouched.
    pega(edit, Pegado::Teclas, "-1e3 x");
    EXPECT_EQ(edit.Text, "-1e3 x");
}

TEST(UiEdit, MaxLengthLimitsTypingAndZeroMeansNoLimit)
{
    ui::TEdit edit;
    // 0 is what a new edit reports, where QLineEdit itself starts with a maxLength of 32767.
    EXPECT_EQ(edit.MaxLength, 0);
    edit.MaxLength = 3;
    QTest::keyClicks(&edit, "12345");
    EXPECT_EQ(edit.Text, "123");
    edit.PasswordChar = u'*';
    EXPECT_EQ(edit.echoMode(), QLineEdit::Password);
}

// A form with a name being typed and a read-only state beside it.
class UiReadOnlyEdit : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&form);
        nombre = new ui::TEdit(&form);
        estado = new ui::TEdit(&form);
        layout->addWidget(nombre);
        layout->addWidget(estado);
        estado->Text = "VIGENTE";
        estado->ReadOnly = true;
        form.show();
        // Widgets get the keyboard focus only in the active window, so the hasFocus checks of the
        // tests depend on this.
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        QTest::mouseClick(nombre, Qt::LeftButton);
        // Sent to whichever widget has the focus, as a keyboard does, and not straight to
        // `nombre`. That way a click that moved the focus wrongly shows up in the texts.
        QTest::keyClicks(QApplication::focusWidget(), "Grupo");
        ASSERT_EQ(nombre->Text, "Grupo");
    }

    // Owns the layout and both edits, which go with it when the test ends.
    QWidget form;
    ui::TEdit* nombre = nullptr;
    ui::TEdit* estado = nullptr;
};

// Whatever focus policy the screen gave the field, a click takes the focus
// there: what is typed next goes nowhere, and the text can be copied.
TEST_F(UiReadOnlyEdit, AClickTakesTheFocusAndWhatIsTypedNextGoesNowhere)
{
    // By Qt's own rules a click does not give the focus to a widget with NoFocus or TabFocus, so
    // those two passes show that the edit takes it regardless.
    for (Qt::FocusPolicy politica : {Qt::StrongFocus, Qt::NoFocus, Qt::TabFocus, Qt::ClickFocus}) {
        SCOPED_TRACE(politica);
        estado->setFocusPolicy(politica);
        // Brings the focus back first; otherwise `estado` would still have it from the pass
        // before, and the check after the click would prove nothing.
        QTest::mouseClick(nombre, Qt::LeftButton);
        ASSERT_TRUE(nombre->hasFocus());
        QTest::mouseClick(estado, Qt::LeftButton);
        EXPECT_TRUE(estado->hasFocus());
        QTest::keyClicks(QApplication::focusWidget(), "XY");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        EXPECT_EQ(estado->Text, "VIGENTE");
        EXPECT_EQ(nombre->Text, "Grupo");

        // Emptied so that the "VIGENTE" copied in the pass before cannot stand in for a copy that
        // failed in this one.
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), "VIGENTE");
    }
}

// The frame is filled with the window's colour while the field takes no
// typing, whatever colour the screen gave it; white (or the screen's
// colour) again once it takes typing.
TEST_F(UiReadOnlyEdit, AFieldThatTakesNoTypingLooksIt)
{
    const QColor ventana = form.palette().color(QPalette::Window);
    const QColor blanco = form.palette().color(QPalette::Base);
    // If the two colours were equal, none of the comparisons below could tell a read-only field
    // from a writable one.
    ASSERT_NE(ventana, blanco);
    EXPECT_EQ(ui::ShownBackground(*estado), ventana);
    EXPECT_EQ(ui::ShownBackground(*nombre), blanco);

    const QColor aqua(0, 255, 255);
    QPalette paleta = estado->palette();
    paleta.setColor(QPalette::Base, aqua);
    // Set while the field is read-only: the colour has to be kept without being shown, and to
    // appear when ReadOnly is cleared.
    estado->setPalette(paleta);
    EXPECT_EQ(ui::ShownBackground(*estado), ventana) << "the screen's colour does not make it look typable";
    estado->ReadOnly = false;
    EXPECT_EQ(ui::ShownBackground(*estado), aqua);
    nombre->ReadOnly = true;
    EXPECT_EQ(ui::ShownBackground(*nombre), ventana);
    // `nombre` has had the focus since SetUp and loses it here, so its return to white is seen on
    // a field without the focus.
    estado->setFocus();
    nombre->ReadOnly = false;
    EXPECT_EQ(ui::ShownBackground(*nombre), blanco);
}

}  // namespace

TEST(UiDateTimePicker, ShowsDayMonthYearAndCountsDaysFromTheEndOf1899)
{
    ui::TDateTimePicker picker;
    int changes = 0;
    QObject::connect(&picker, &ui::TDateTimePicker::OnChange, [&changes] { ++changes; });
    EXPECT_TRUE(picker.calendarPopup());
    picker.Date = 41548.0;  // 01/10/2013
    EXPECT_EQ(picker.text().toStdString(), "01/10/2013");
    EXPECT_EQ(picker.Date, 41548.0);
    // Day 0 is 30/12/1899, so two whole days later is 01/01/1900; the .75 does not carry it into
    // the next day.
    picker.Date = 2.75;  // the time of day is left out
    EXPECT_EQ(picker.text().toStdString(), "01/01/1900");
    EXPECT_EQ(changes, 0) << "a date set from code runs no change rule";

    picker.show();
    picker.setFocus();
    // The arrow keys step the current section, so with the day chosen Up goes from 01/01 to 02/01;
    // on the month it would go to 01/02.
    picker.setCurrentSection(QDateTimeEdit::DaySection);
    QTest::keyClick(&picker, Qt::Key_Up);
    EXPECT_EQ(picker.text().toStdString(), "02/01/1900");
    EXPECT_EQ(changes, 1);
}

// A date typed whole into a picker of a form, reached by Tab or by a click
// (and then Ctrl+A or not), is taken; what is not a date stays as typed, and
// the picker says it holds no date.
TEST(UiDateTimePicker, ADateTypedWholeIsTaken)
{
    enum Reach { Tab, Click, ClickCtrlA, TabCtrlA };
    struct Case {
        Reach reach;
        const char* typed;
        const char* shown;
        bool date;
    };
    // The day comes first: "1/2/2023" is the first of February and is shown padded, as 01/02/2023.
    // Letters are left out of what is typed, so "1a/1b/2023x" reads as 1/1/2023. A year of two
    // digits, a 31st of February and a month 13 make no date.
    const std::vector<Case> cases = {
        {Tab, "01/01/2023", "01/01/2023", true},         {Click, "01/01/2023", "01/01/2023", true},
        {Tab, "1/2/2023", "01/02/2023", true},           {Click, "31/12/1999", "31/12/1999", true},
        {ClickCtrlA, "01/01/2023", "01/01/2023", true},  {TabCtrlA, "1/2/2023", "01/02/2023", true},
        {Tab, "31/02/2023", "31/02/2023", false},        {ClickCtrlA, "31/02/2024", "31/02/2024", false},
        {Tab, "01/01/20", "01/01/20", false},            {Click, "31/13/2024", "31/13/2024", false},
        {Tab, "1a/1b/2023x", "01/01/2023", true},
    };
    for (const Case& c : cases) {
        QWidget form;
        auto* antes = new QLineEdit(&form);
        auto* picker = new ui::TDateTimePicker(&form);
        auto* despues = new QLineEdit(&form);
        auto* layout = new QVBoxLayout(&form);
        for (QWidget* w : {static_cast<QWidget*>(antes), static_cast<QWidget*>(picker), static_cast<QWidget*>(despues)})
            layout->addWidget(w);
        // A date that none of the cases types, so a picker that ignored the typing would be caught
        // still showing it.
        picker->Date = 45458;  // 15/06/2024
        int changes = 0;
        QObject::connect(picker, &ui::TDateTimePicker::OnChange, [&changes] { ++changes; });
        form.show();
        QApplication::setActiveWindow(&form);
        if (c.reach == Click || c.reach == ClickCtrlA) {
            // The text of the picker is edited by a line edit inside it, which is where a user's
            // click lands. A third of the way across falls on the text, short of the calendar
            // button.
            QTest::mouseClick(picker->findChild<QLineEdit*>(), Qt::LeftButton, {}, QPoint(picker->width() / 3, 5));
        } else {
            antes->setFocus();
            QTest::keyClick(antes, Qt::Key_Tab);
        }
        ASSERT_TRUE(picker->hasFocus());
        if (c.reach == ClickCtrlA || c.reach == TabCtrlA)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), c.typed);
        // Leaving the picker ends the entry, and the text, the date and the count are judged from
        // there.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        SCOPED_TRACE(std::string(c.typed) + " after reach " + std::to_string(c.reach));
        EXPECT_TRUE(despues->hasFocus());
        EXPECT_EQ(picker->text().toStdString(), c.shown);
        EXPECT_EQ(picker->IsDate(), c.date);
        if (c.date) {
            const QDate shown = QDate::fromString(QString::fromUtf8(c.shown), "dd/MM/yyyy");
            // Counted from 30/12/1899 apart from the picker, so an error in its own conversion
            // shows up.
            EXPECT_EQ(picker->Date, double(QDate(1899, 12, 30).daysTo(shown)));
        } else {
            EXPECT_THROW((void)picker->Date.get(), std::invalid_argument) << "no date read but the one shown";
        }
        // How many changes the typing makes is left open, but a text that is no date must make
        // none.
        EXPECT_EQ(changes > 0, c.date);

        // Enter over it changes nothing either; a click back in and the
        // date typed again is taken.
        despues->setFocus();
        picker->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(picker->text().toStdString(), c.shown);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), "20/10/2025");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(picker->text().toStdString(), "20/10/2025");
        EXPECT_TRUE(picker->IsDate());
    }
}

TEST(UiDateTimePicker, TheCalendarSpeaksTheSpanishOfPeru)
{
    // Nothing in this test sets the default locale: es_PE has to be in place already, and the
    // month and day names expected below follow from it.
    EXPECT_EQ(QLocale().name(), "es_PE");
    ui::TDateTimePicker picker;
    picker.Date = 45627;  // 01/12/2024
    QCalendarWidget* calendario = picker.calendarWidget();
    ASSERT_NE(calendario, nullptr);
    // The calendar is not popped up here, so its page is moved to the picker's month by hand.
    calendario->setSelectedDate(picker.date());
    // An object name that Qt gives its own inner widget, not one set by the picker; the assertion
    // after it stops the test if the name is not there.
    auto* mes = calendario->findChild<QToolButton*>("qt_calendar_monthbutton");
    ASSERT_NE(mes, nullptr);
    EXPECT_EQ(mes->text().toLower(), "diciembre");
    auto* dias = calendario->findChild<QTableView*>("qt_calendar_calendarview");
    ASSERT_NE(dias, nullptr);
    QStringList cabecera;
    // Row 0 of the calendar's model holds the day names. Monday to Friday are compared and the
    // weekend is left out, so the test accepts a week that starts on Sunday as well as one that
    // starts on Monday.
    for (int col = 0; col < dias->model()->columnCount(); ++col)
        cabecera << dias->model()->index(0, col).data().toString();
    EXPECT_TRUE(cabecera.join(' ').contains("lun mar mié jue vie")) << cabecera.join(' ').toStdString();
}
