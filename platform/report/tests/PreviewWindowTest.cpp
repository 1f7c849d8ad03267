/*
 * Builds preview windows on reports and checks what the user would see: page count, window size,
 * button state, position label and notices. The tests reach into the window by widget class and by
 * Spanish caption, so those captions are part of what is checked. For paging, the label is
 * compared with the page the graphics view really shows, worked out from scene geometry by
 * pageInView(). A report has to go through prepare() before a window can be built on it, and the
 * last test covers the refusal.
 */
#include "report/PreviewWindow.h"

#include <QApplication>
#include <QGraphicsItem>
#include <QGraphicsView>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

using report::PreviewWindow;
using report::Report;
using report::ReportError;
using report::UserDataSet;

namespace {

TEST(ReportPreview, ShowsEveryPageOfAPreparedReport)
{
    UserDataSet data;
    // Reads RecNo() at the moment of the call, so record 7 answers "NOMBRE7" for the field NOMBRE.
    data.OnGetValue = [&data](const std::string& name, std::string& value) {
        value = name + std::to_string(data.RecNo());
    };
    data.setRangeEndCount(150);
    Report report;
    report.title = "Sucursales";
    report.columns = {{"CODIGO", "Código"}, {"NOMBRE", "Nombre", 4}};
    report.masterData = &data;
    report.prepare();
    ASSERT_GT(report.pageCount(), 1);

    PreviewWindow window(report);
    EXPECT_EQ(window.windowTitle(), "Vista previa");
    auto* preview = window.findChild<QPrintPreviewWidget*>();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->pageCount(), report.pageCount());
}

TEST(ReportPreview, TheWindowFitsItsScreen)
{
    UserDataSet data;
    data.OnGetValue = [](const std::string&, std::string& value) { value = "x"; };
    data.setRangeEndCount(3);
    Report report;
    report.title = "Sucursales";
    report.columns = {{"CODIGO", "Código"}};
    report.masterData = &data;
    report.prepare();

    PreviewWindow window(report);
    window.show();
    const QSize room = window.screen()->availableGeometry().size();
    // The difference is the title bar and borders the window system adds; it can be 0 where
    // windows have no decoration, which is why the next check counts at least 40 pixels for it.
    const QSize frame = window.frameGeometry().size() - window.size();
    EXPECT_LE(window.height() + std::max(frame.height(), 40), room.height()) << "a page's height where there is room";
    // On a very narrow screen the layout's own minimum wins, as the window cannot shrink below it.
    EXPECT_LE(window.width(), std::max(room.width() - 16, window.minimumSizeHint().width()));
    EXPECT_GT(window.height(), room.height() / 2) << "the page still takes the height the screen has";
}

TEST(ReportPreview, AListingWithoutPagesShowsNoneAndCannotBePrinted)
{
    UserDataSet data;
    Report report;
    report.title = "Ubigeos";
    report.columns = {{"UBIGEO", "Ubigeo"}};
    report.masterData = &data;
    // Set before prepare(), which decides the page count. The data set keeps its initial count of
    // 0, so the listing has no records.
    report.frame.pageWhenEmpty = false;
    report.prepare();

    PreviewWindow window(report);
    EXPECT_EQ(window.findChild<QPrintPreviewWidget*>()->pageCount(), 0);
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        if (button->text() == "Imprimir…") {
            EXPECT_FALSE(button->isEnabled());
        }
    }
    bool said = false;
    for (QLabel* label : window.findChildren<QLabel*>())
        said = said || label->text() == "El listado no tiene registros.";
    EXPECT_TRUE(said);
}

// A listing of exactly three pages.
class ThreePages : public ::testing::Test {
protected:
    void SetUp() override
    {
        data.OnGetValue = [this](const std::string& name, std::string& value) {
            value = name + std::to_string(data.RecNo());
        };
        report.title = "Sucursales";
        report.columns = {{"CODIGO", "Código"}, {"NOMBRE", "Nombre", 4}};
        report.masterData = &data;
        // How many rows fill three pages depends on the fonts, so the count is searched for.
        // pageCount() is 0 before the first prepare(), which lets the loop start; steps of 5 rows
        // are smaller than a page and cannot jump over the third one.
        for (int rows = 10; report.pageCount() != 3 && rows < 1000; rows += 5) {
            data.setRangeEndCount(rows);
            report.prepare();
        }
        // Also catches a search that ran out at 995 rows.
        ASSERT_EQ(report.pageCount(), 3);
    }

    UserDataSet data;
    Report report;
};

// The page the preview shows: the one that takes most of its view, pages
// counted from the top.
int pageInView(const QGraphicsView& view)
{
    // Items without a parent are taken as the pages; child items are parts of a page and would be
    // counted twice.
    std::vector<QRectF> pages;
    for (const QGraphicsItem* item : view.scene()->items())
        if (!item->parentItem()) pages.push_back(item->sceneBoundingRect());
    // items() returns the items in stacking order, so they are sorted by position to make index 0
    // the first page.
    std::sort(pages.begin(), pages.end(), [](const QRectF& a, const QRectF& b) { return a.top() < b.top(); });
    const QRect shown = view.viewport()->rect();
    int best = 0;
    // Starting below 0 lets the first page win even when nothing overlaps, so 0 is returned only
    // for a scene without pages. On a tie the upper page stays.
    int bestArea = -1;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const QRect overlap = view.mapFromScene(pages[i]).boundingRect() & shown;
        const int area = overlap.isEmpty() ? 0 : overlap.width() * overlap.height();
        if (area > bestArea) {
            bestArea = area;
            best = int(i) + 1;
        }
    }
    return best;
}

TEST_F(ThreePages, ThePositionFollowsThePageShownWhicheverWayItWasReached)
{
    PreviewWindow window(report);
    window.show();
    // Scroll positions and overlaps mean something only once the view has its real size on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QLabel* position = nullptr;
    for (QLabel* label : window.findChildren<QLabel*>())
        if (label->text().startsWith(QStringLiteral("Página"))) position = label;
    ASSERT_NE(position, nullptr);
    auto* view = window.findChild<QPrintPreviewWidget*>()->findChild<QGraphicsView*>();
    ASSERT_NE(view, nullptr);
    const auto says = [&](int page) { return QStringLiteral("Página %1 de 3").arg(page); };
    EXPECT_EQ(position->text(), says(1));
    ASSERT_EQ(pageInView(*view), 1);

    // The buttons, clicked as the user does.
    const auto button = [&](const QString& text) -> QPushButton* {
        for (QPushButton* b : window.findChildren<QPushButton*>())
            if (b->text() == text) return b;
        return nullptr;
    };
    struct Click {
        const char* button;
        int page;
    };
    // The repeated "Siguiente" on page 3 and "Anterior" on page 1 check that both ends hold. The
    // list ends on page 1, where the scrolling below begins.
    const std::vector<Click> clicks = {{"Siguiente", 2}, {"Siguiente", 3}, {"Siguiente", 3}, {"Anterior", 2},
                                       {"Primera", 1},   {"Anterior", 1},  {"Última", 3},    {"Primera", 1}};
    for (const Click& c : clicks) {
        QPushButton* b = button(QString::fromUtf8(c.button));
        ASSERT_NE(b, nullptr) << c.button;
        QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_EQ(pageInView(*view), c.page) << c.button;
        EXPECT_EQ(position->text(), says(c.page)) << c.button;
    }

    // Page Down in the view until the last page, then the wheel back up.
    view->setFocus();
    // The limit of 40 keys turns a view that does not scroll into a failed check instead of an
    // endless loop.
    for (int key = 0; key < 40 && view->verticalScrollBar()->value() < view->verticalScrollBar()->maximum(); ++key) {
        QTest::keyClick(view, Qt::Key_PageDown);
        EXPECT_EQ(position->text(), says(pageInView(*view))) << "after " << key + 1 << " Page Down";
    }
    EXPECT_EQ(position->text(), says(3));
    for (int notch = 0; notch < 200 && view->verticalScrollBar()->value() > 0; ++notch) {
        const QPointF at = view->viewport()->rect().center();
        // An angle delta of 120 is one notch away from the user, which scrolls up. The event goes
        // to the viewport, where a scroll area receives its wheel input.
        QWheelEvent wheel(at, view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view->viewport(), &wheel);
        EXPECT_EQ(position->text(), says(pageInView(*view))) << "after " << notch + 1 << " wheel notches";
    }
    EXPECT_EQ(position->text(), says(1));
}

TEST(ReportPreview, RefusesAReportNotPrepared)
{
    Report report;
    EXPECT_THROW(PreviewWindow window(report), ReportError);
}

}  // namespace
