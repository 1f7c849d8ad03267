// The mouse wheel changes a selector only while it has the keyboard focus;
// a turn over one without it scrolls the form and leaves the typing where it
// was.
#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/Controls.h"
#include "ui/testing/Wheel.h"

namespace {

// A form taller than its window: a name typed in, every kind of selector
// below it, and room below them, so that the form scrolls.
class UiWheel : public ::testing::Test {
protected:
    // Builds the form, gives every selector a starting value, and ends with the focus in the name
    // field and "Ana" typed. Each selector is connected after its first value is set, so the setup
    // itself adds nothing to cambios.
    void SetUp() override
    {
        auto* body = new QWidget;
        auto* layout = new QVBoxLayout(body);
        nombre = new ui::TEdit(body);
        mes = new ui::TComboBox(body);
        moneda = new ui::TComboBox(body);
        fecha = new ui::TDateTimePicker(body);
        cantidad = new QSpinBox(body);
        tipo = new ui::TRadioGroup("Moneda", body);
        paginas = new QTabWidget(body);
        auto* relleno = new QWidget(body);
        // Far taller than the 520 pixel window, which guarantees that the scroll bar has somewhere
        // to go.
        relleno->setMinimumHeight(1500);
        for (QWidget* w : std::vector<QWidget*>{nombre, mes, moneda, fecha, cantidad, tipo, paginas, relleno})
            layout->addWidget(w);

        for (ui::TComboBox* selector : {mes, moneda}) {
            for (const char* item : {"Enero", "Febrero", "Marzo"}) selector->Items.Add(item);
            selector->ItemIndex = 0;
            QObject::connect(selector, &ui::TComboBox::OnChange, [this] { ++cambios; });
        }
        // An editable combo box holds a line edit of its own, so it is tried as a separate case
        // from the plain one.
        moneda->setEditable(true);
        fecha->Date = 45458;  // 15/06/2024
        QObject::connect(fecha, &ui::TDateTimePicker::OnChange, [this] { ++cambios; });
        cantidad->setRange(0, 10);
        // In the middle of the range 0 to 10, so a notch in either direction could change it.
        cantidad->setValue(5);
        QObject::connect(cantidad, &QSpinBox::valueChanged, [this] { ++cambios; });
        for (const char* item : {"Soles", "Dólares", "VAC"}) tipo->Items.Add(item);
        tipo->ItemIndex = 0;
        QObject::connect(tipo, &ui::TRadioGroup::OnClick, [this] { ++cambios; });
        paginas->addTab(new QWidget, "Vida");
        paginas->addTab(new QWidget, "Pensiones");
        QObject::connect(paginas, &QTabWidget::currentChanged, [this] { ++cambios; });

        area = new QScrollArea(&form);
        area->setWidgetResizable(true);
        area->setWidget(body);
        (new QVBoxLayout(&form))->addWidget(area);
        form.resize(420, 520);
        form.show();
        QApplication::setActiveWindow(&form);
        // Focus and mouse input depend on the window being on screen, so nothing is clicked before
        // that.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        QTest::mouseClick(nombre, Qt::LeftButton);
        ASSERT_TRUE(nombre->hasFocus());
        QTest::keyClicks(nombre, "Ana");
    }

    // What each selector shows.
    std::vector<std::string> estado() const
    {
        // Written as texts so that one comparison covers all six selectors and a failure prints
        // what they showed.
        return {mes->Text, moneda->Text, fecha->text().toStdString(), std::to_string(cantidad->value()),
                std::to_string(tipo->ItemIndex), std::to_string(paginas->currentIndex())};
    }

    QWidget form;
    QScrollArea* area = nullptr;
    ui::TEdit* nombre = nullptr;
    ui::TComboBox* mes = nullptr;
    ui::TComboBox* moneda = nullptr;
    ui::TDateTimePicker* fecha = nullptr;
    QSpinBox* cantidad = nullptr;
    ui::TRadioGroup* tipo = nullptr;
    QTabWidget* paginas = nullptr;
    // Counts change signals from every selector; it catches a change that was made and undone,
    // which the state alone would miss.
    int cambios = 0;
};

TEST_F(UiWheel, ASelectorWithoutTheFocusStaysAsItIsAndTheFormScrolls)
{
    // The tab bar is listed and not its tab widget, because the bar is what turns the wheel into a
    // change of page.
    const std::vector<std::pair<const char*, QWidget*>> bajoElPuntero = {
        {"a selector", mes},       {"an editable selector", moneda}, {"a date picker", fecha},
        {"a spin box", cantidad},  {"a radio group", tipo},          {"a tab bar", paginas->tabBar()},
    };
    const std::vector<std::string> antes = estado();
    for (const auto& [que, widget] : bajoElPuntero) {
        for (int muescas : {-1, 1}) {
            // Down from the top, up from a little below it: the selector stays in view.
            area->verticalScrollBar()->setValue(muescas < 0 ? 0 : 30);
            // Read back from the bar after setting it, since this is the position the turn must
            // move away from.
            const int desplazado = area->verticalScrollBar()->value();
            ui::TurnWheel(*widget, muescas);
            EXPECT_EQ(estado(), antes) << que << ", " << muescas;
            EXPECT_EQ(cambios, 0) << que << ", " << muescas;
            EXPECT_TRUE(nombre->hasFocus()) << que << " took the focus";
            EXPECT_NE(area->verticalScrollBar()->value(), desplazado) << "the turn over " << que << " scrolls the form";
            area->verticalScrollBar()->setValue(0);
        }
    }
    // Sent to whichever widget has the focus. The letters complete "Ana" to "Analia" only if the
    // turns left the focus in the name field.
    QTest::keyClicks(QApplication::focusWidget(), "lia");
    EXPECT_EQ(nombre->Text, "Analia");
}

TEST_F(UiWheel, ASelectorWithTheFocusTakesTheWheel)
{
    // The selectors reached with Tab, the spin box with a click (Tab in a
    // date picker goes from day to month to year).
    for (QWidget* selector : std::vector<QWidget*>{mes, moneda, fecha, cantidad}) {
        // The inner line edit is clicked, and the spin box is the one that reports the focus, as
        // the check below requires.
        if (selector == cantidad)
            QTest::mouseClick(cantidad->findChild<QLineEdit*>(), Qt::LeftButton);
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_TRUE(selector->hasFocus()) << selector->metaObject()->className();
        const std::vector<std::string> antes = estado();
        const int cambiosAntes = cambios;
        // One notch down moves the combo boxes from "Enero" to "Febrero" and the spin box from 5
        // to 4.
        ui::TurnWheel(*selector, -1);
        EXPECT_NE(estado(), antes) << selector->metaObject()->className();
        // One notch must signal one change, neither none nor two.
        EXPECT_EQ(cambios, cambiosAntes + 1) << selector->metaObject()->className();
    }
    EXPECT_EQ(mes->Text, "Febrero");
    EXPECT_EQ(moneda->Text, "Febrero");
    EXPECT_EQ(cantidad->value(), 4);
}

}  // namespace
