#include "report/PreviewWindow.h"

#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPushButton>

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
