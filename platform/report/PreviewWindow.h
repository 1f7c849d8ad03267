#pragma once

#include <QDialog>
#include <QPrinter>

#include "report/Report.h"

class QLabel;
class QPrintPreviewWidget;

namespace report {

// Modal preview of a prepared report: pages at a readable zoom, buttons to
// page through, zoom, print and close. The report must outlive the window;
// ReportError when it has not been prepared.
class PreviewWindow : public QDialog {
    Q_OBJECT

public:
    explicit PreviewWindow(const Report& report, QWidget* parent = nullptr);

private:
    void printReport();
    // Shows `page` (from 1), when there is one, and says which page shows.
    void showPage(int page);
    // "Página n de m" for the page the preview shows, whichever way it got there.
    void showPosition();

    const Report& report_;
    QPrinter previewPrinter_;
    QPrintPreviewWidget* preview_ = nullptr;
    QLabel* position_ = nullptr;
};

}  // namespace report
