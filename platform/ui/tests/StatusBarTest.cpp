/*
 * Lays a ui::TStatusBar out in a shown form and checks its panel's width and where its text lands.
 * The text is located by comparing two grabbed images, one of the empty bar and one with the text,
 * so the second test needs no access to how the bar paints. Both ways of giving a text go through
 * the same checks.
 */
#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QWidget>

#include <string>

#include "ui/StatusBar.h"

namespace {

// The leftmost and rightmost pixel columns where the bar drawn with `text`
// differs from the bar drawn empty: where the text stands.
std::pair<int, int> ColumnasDelTexto(ui::TStatusBar& bar, const std::function<void(const std::string&)>& muestra,
                                     const std::string& text)
{
    // The empty picture is taken first, as the reference: frame and background are equal in both
    // grabs and drop out, leaving the text's pixels.
    muestra("");
    const QImage vacia = bar.grab().toImage();
    muestra(text);
    const QImage conTexto = bar.grab().toImage();
    // Start values outside the image: when no pixel differs the result is {width, -1}, which the
    // caller detects as right < left.
    int izquierda = conTexto.width(), derecha = -1;
    for (int y = 0; y < conTexto.height(); ++y)
        for (int x = 0; x < conTexto.width(); ++x)
            if (conTexto.pixel(x, y) != vacia.pixel(x, y)) {
                izquierda = std::min(izquierda, x);
                derecha = std::max(derecha, x);
            }
    return {izquierda, derecha};
}

TEST(UiStatusBar, OnePanelOfAtLeastItsWidthFillsTheBar)
{
    QWidget form;
    auto* layout = new QHBoxLayout(&form);
    auto* bar = new ui::TStatusBar("SBar", 500, &form);
    layout->addWidget(bar);
    form.resize(300, 40);
    form.show();
    EXPECT_EQ(bar->objectName().toStdString(), "SBar");
    EXPECT_FALSE(bar->isSizeGripEnabled());
    EXPECT_GE(bar->Panel()->width(), 500);
    EXPECT_GE(form.width(), 500) << "the panel's width holds the form open";

    form.resize(800, 40);
    // Lets the layout act on the new size before the widths are read.
    QCoreApplication::processEvents();
    EXPECT_GE(bar->Panel()->width(), bar->width() - 12) << "a wider form gives the panel the whole bar";
    EXPECT_EQ(bar->Panel()->alignment(), Qt::AlignCenter);
}

TEST(UiStatusBar, TheTextStandsCentredWhicheverWayItIsGiven)
{
    QWidget form;
    auto* layout = new QHBoxLayout(&form);
    auto* bar = new ui::TStatusBar("SBar1_Status", 50, &form);
    layout->addWidget(bar);
    form.resize(600, 40);
    form.show();
    QCoreApplication::processEvents();

    const std::function<void(const std::string&)> setText = [bar](const std::string& t) { bar->SetText(t); };
    const std::function<void(const std::string&)> showMessage = [bar](const std::string& t) {
        bar->showMessage(QString::fromStdString(t));
    };
    for (const auto& [como, muestra] : {std::pair{"SetText", setText}, std::pair{"showMessage", showMessage}}) {
        SCOPED_TRACE(como);
        const auto [izquierda, derecha] = ColumnasDelTexto(*bar, muestra, "Fila : 12");
        ASSERT_GE(derecha, izquierda) << "the text was drawn";
        // The middle of the drawn columns must lie within 8 pixels of the bar's middle.
        EXPECT_NEAR((izquierda + derecha) / 2.0, bar->width() / 2.0, 8);
        EXPECT_GT(izquierda, 100) << "nothing drawn at the bar's left";
        EXPECT_EQ(bar->Text(), "Fila : 12");
    }
    bar->clearMessage();
    EXPECT_EQ(bar->Text(), "");
}

}  // namespace
