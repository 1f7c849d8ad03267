/*
 * Builds a modal dialog that shows a prepared report in a Qt print preview and sends it to a
 * printer. Qt asks for the pages through a signal, and the report draws itself into the dialog's
 * own printer object; printing draws the report again into a second printer set up by the user.
 * The page label is refreshed after a button asks for a page and after scrolling changes it.
 */
#include "report/PreviewWindow.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace report {

PreviewWindow::PreviewWindow(const Report& report, QWidget* parent)
    : QDialog(parent), report_(report)
{
    // Checked here because the same error raised later by print() would be swallowed in the paint
    // slot and show only as an empty preview.
    if (!report.prepared())
        throw ReportError("El informe no está preparado.");

    setWindowTitle(QStringLiteral("Vista previa"));
    setModal(true);

    preview_ = new QPrintPreviewWidget(&previewPrinter_, this);
    connect(preview_, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* printer) {
        try {
            // An exception must not pass through Qt's signal delivery, so it is caught inside the
            // slot.
            report_.print(*printer);
        } catch (const ReportError&) {
            // Leaves the preview empty; printing reports the error itself.
        }
    });
    // Scrolling (wheel, scroll bar, keys) to another page.
    connect(preview_, &QPrintPreviewWidget::previewChanged, this, &PreviewWindow::showPosition);

    auto addButton = [this](QHBoxLayout* bar, const QString& text, auto slot) {
        auto* button = new QPushButton(text, this);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, slot);
        bar->addWidget(button);
        return button;
    };

    auto* bar = new QHBoxLayout;
    addButton(bar, QStringLiteral("Primera"), [this] { showPage(1); });
    // On page 1 this asks for page 0, which the preview ignores.
    addButton(bar, QStringLiteral("Anterior"), [this] { showPage(preview_->currentPage() - 1); });
    position_ = new QLabel(this);
    bar->addWidget(position_);
    addButton(bar, QStringLiteral("Siguiente"), [this] { showPage(preview_->currentPage() + 1); });
    addButton(bar, QStringLiteral("Última"), [this] { showPage(preview_->pageCount()); });
    bar->addSpacing(16);
    addButton(bar, QStringLiteral("Alejar"), [this] { preview_->zoomOut(); });
    addButton(bar, QStringLiteral("Acercar"), [this] { preview_->zoomIn(); });
    addButton(bar, QStringLiteral("Ajustar al ancho"), [this] { preview_->fitToWidth(); });
    addButton(bar, QStringLiteral("Página completa"), [this] { preview_->fitInView(); });
    bar->addStretch();
    auto* print = addButton(bar, QStringLiteral("Imprimir…"), [this] { printReport(); });
    print->setShortcut(QKeySequence::Print);
    // A disabled button also ignores its shortcut, so printReport() starts only with at least one
    // page, as setMinMax(1, n) needs.
    print->setEnabled(report.pageCount() > 0);
    addButton(bar, QStringLiteral("Cerrar"), [this] { reject(); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(preview_, 1);

    // A page's height where the screen has room for it, never more than the
    // screen leaves a window with its frame.
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        resize(QSize(860, 980).boundedTo(screen->availableGeometry().size().shrunkBy(QMargins(8, 32, 8, 8))));
    else
        resize(860, 980);

    preview_->setZoomMode(QPrintPreviewWidget::FitToWidth);
    // Makes the preview emit paintRequested, so the slot above must already be connected.
    preview_->updatePreview();
    showPosition();
}

void PreviewWindow::showPage(int page)
{
    // The preview tells of a new page only when scrolling brings one into
    // view, not when it is asked for one.
    preview_->setCurrentPage(page);
    showPosition();
}

void PreviewWindow::showPosition()
{
    // A report without rows that still has its one empty page does not end here; it shows as page
    // 1 of 1.
    if (report_.pageCount() == 0) {
        position_->setText(QStringLiteral("El listado no tiene registros."));
        return;
    }
    position_->setText(QStringLiteral("Página %1 de %2")
                           .arg(preview_->currentPage())
                           .arg(preview_->pageCount()));
}

void PreviewWindow::printReport()
{
    // Separate from previewPrinter_, so the dialog's choices leave the preview alone.
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Imprimir"));
    dialog.setMinMax(1, report_.pageCount());
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, true);
    if (dialog.exec() != QDialog::Accepted)
        return;

    // print() takes an end page of 0 or less as the last page, so 1 and 0 mean the whole report:
    // with 5 pages they become 1 to 5.
    int from = 1;
    int to = 0;
    if (printer.printRange() == QPrinter::PageRange) {
        from = printer.fromPage();
        to = printer.toPage();
    } else if (printer.printRange() == QPrinter::CurrentPage) {
        from = to = preview_->currentPage();
    }
    try {
        report_.print(printer, from, to);
    } catch (const ReportError& error) {
        QMessageBox::warning(this, QStringLiteral("Imprimir"), QString::fromStdString(error.what()));
    }
}

}  // namespace report
