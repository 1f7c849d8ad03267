#include "report/PreviewWindow.h"

#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QScreen>

#include <gtest/gtest.h>

using report::PreviewWindow;
using report::Report;
using report::ReportError;
using report::UserDataSet;

namespace {

TEST(ReportPreview, ShowsEveryPageOfAPreparedReport)
{
    UserDataSet data;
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
    const QSize frame = window.frameGeometry().size() - window.size();
    EXPECT_LE(window.height() + std::max(frame.height(), 40), room.height()) << "a page's height where there is room";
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

TEST(ReportPreview, RefusesAReportNotPrepared)
{
    Report report;
    EXPECT_THROW(PreviewWindow window(report), ReportError);
}

}  // namespace
