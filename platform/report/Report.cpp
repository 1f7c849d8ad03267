/*
 * Lays out a tabular report once and then paints that layout onto any paged device. prepare()
 * pulls the values from the data sets, wraps them into cells, splits the rows into pages and
 * stores the result; print() paints the stored pages, and exportPdf() runs print() on a PDF
 * writer. Measuring and painting are separate passes that share only the constants, the fonts and
 * the stored heights, so a change to spacing in one must be repeated in the other. Printing or
 * exporting before prepare() throws ReportError.
 */
#include "report/Report.h"

#include <QColor>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace report {

namespace {

// The page is laid out in points (1/72 inch) with the origin at the top left
// corner inside the margins; print() scales that onto the device.
constexpr double kPointsPerMm = 72.0 / 25.4;
// Letter paper.
constexpr double kPaperWidthMm = 215.9;
constexpr double kPaperHeightMm = 279.4;
constexpr double kMarginMm = 10.0;
// 215.9 mm less two margins of 10 mm leaves 195.9 mm, about 555.3 points; the height comes to
// 259.4 mm, about 735.3 points.
constexpr double kContentWidth = (kPaperWidthMm - 2 * kMarginMm) * kPointsPerMm;
constexpr double kContentHeight = (kPaperHeightMm - 2 * kMarginMm) * kPointsPerMm;

// Taken off both sides of a cell when wrapping and again when painting; the two must agree or the
// text no longer fits its column.
constexpr double kCellPadH = 3.0;
constexpr double kCellPadV = 2.0;
constexpr double kGap = 4.0;

// Pixel sizes are in layout units, so they come out as points on any device.
constexpr int kTitleSize = 14;
constexpr int kBodySize = 9;
constexpr int kFooterSize = 8;

QFont reportFont(int size, bool bold = false)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    // Lets Qt choose another sans serif face where the named family is not installed.
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(size);
    font.setBold(bold);
    // Unhinted glyphs scale linearly, so what was measured here is what the
    // printer or the PDF gets.
    font.setHintingPreference(QFont::PreferNoHinting);
    // No ligatures: a PDF reader must find "fi" as two letters when searching.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

// Breaks text into the lines that fit in width: at spaces when it can,
// anywhere inside a word that is too long on its own.
QStringList wrapText(const QString& text, const QFont& font, double width)
{
    QStringList lines;
    QString clean = text;
    // Text with CR LF line ends would otherwise keep a stray CR at the end of each line.
    clean.remove(QLatin1Char('\r'));
    for (const QString& paragraph : clean.split(QLatin1Char('\n'))) {
        // Keeps blank lines. Empty text splits into one empty paragraph, so the result has at
        // least one line and callers may use back().
        if (paragraph.isEmpty()) {
            lines << QString();
            continue;
        }
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // Setting the width is what decides how much text the line takes, so its start and
            // length are read only afterwards.
            line.setLineWidth(width);
            // Drops the space left at the break, and also any indentation at the start of a line.
            lines << paragraph.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
    }
    return lines;
}

// The grey band under the title's line, with a little room around the text.
double titleBandHeight()
{
    // Used for measuring in prepare() and for painting, so both passes reserve the same band.
    return QFontMetricsF(reportFont(kTitleSize, true)).lineSpacing() + 2 * kCellPadV;
}

}  // namespace

void UserDataSet::setRangeEndCount(int count)
{
    // Zero is allowed and gives a report without rows.
    if (count < 0)
        throw ReportError("Número de registros no válido: " + std::to_string(count));
    count_ = count;
}

std::string UserDataSet::valueOf(const std::string& field, int recNo)
{
    // Set before the handler runs, so that the data set already stands on the requested record.
    // Without a handler, or if it leaves the value alone, the result is empty.
    recNo_ = recNo;
    std::string value;
    if (OnGetValue)
        OnGetValue(field, value);
    return value;
}

// Works on local variables and assigns the members only at the end, so an error thrown on the way,
// such as a bad column width, leaves an earlier layout in place.
void Report::prepare()
{
    // Font metrics and text layout need a running QGuiApplication.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        throw ReportError("Para preparar el informe hace falta una QGuiApplication.");

    int totalWidth = 0;
    for (const Column& column : columns) {
        if (column.width <= 0)
            throw ReportError("La columna «" + column.field + "» tiene un ancho no válido.");
        totalWidth += column.width;
    }
    std::vector<ColumnBox> boxes;
    double x = 0;
    for (const Column& column : columns) {
        // Column widths are shares of the page, not points: widths 1 and 3 get a quarter and three
        // quarters of 555.3, about 138.8 and 416.5. The check above keeps the total above zero.
        const double width = kContentWidth * column.width / totalWidth;
        // Only the horizontal part is kept; paintRow() adds its own vertical alignment.
        boxes.push_back({x, width, column.align & Qt::AlignHorizontal_Mask});
        x += width;
    }

    const QFont bodyFont = reportFont(kBodySize);
    const QFont boldFont = reportFont(kBodySize, true);
    const double lineHeight = QFontMetricsF(bodyFont).lineSpacing();

    // Header block: date and company, title, header fields, rule, captions.
    // Same on every page.
    const bool topLine = frame.printDate || !frame.company.empty();
    // The plain text grows alongside the layout and takes the full cell values, before any
    // wrapping or ellipsis.
    std::string text;
    if (frame.printDate) text += date + "\n";
    if (!frame.company.empty()) text += frame.company + "\n";
    text += title + "\n";
    QStringList headerLines;
    for (const HeaderField& field : headerFields) {
        // Header fields are read from record 0; without a data set the value stays empty and only
        // the caption shows.
        const std::string value = headerData ? headerData->valueOf(field.field, 0) : std::string();
        const std::string line = field.caption.empty() ? value : field.caption + ": " + value;
        headerLines << QString::fromStdString(line);
        text += line + "\n";
    }

    // Must add up the same steps that paintPage() takes down the page: optional top line, title
    // band, one line per header field, and a gap on each side of the rule. Otherwise the rows run
    // into the footer or leave space unused.
    const double headerHeight = (topLine ? lineHeight + kGap : 0) + titleBandHeight()
                                + headerLines.size() * lineHeight + 2 * kGap;
    const double footerTop = kContentHeight - QFontMetricsF(reportFont(kFooterSize)).lineSpacing();
    const double bodyHeight = footerTop - kGap - headerHeight;

    // Wraps every cell of a row inside its column. A cell longer than
    // lineLimit lines is cut short with an ellipsis.
    auto layRow = [&](const std::vector<std::string>& cells, const QFont& font, int lineLimit) {
        Row row;
        // Starts at one so that even a row without cells has the height of a line.
        int lines = 1;
        for (size_t c = 0; c < cells.size(); ++c) {
            const double width = boxes[c].width - 2 * kCellPadH;
            QStringList cellLines = wrapText(QString::fromStdString(cells[c]), font, width);
            if (cellLines.size() > lineLimit) {
                cellLines = cellLines.mid(0, lineLimit);
                // The ellipsis is added even when the last kept line has room for it, so a cut is
                // visible; elidedText() then shortens the line if it has become too wide.
                cellLines.back() = QFontMetricsF(font).elidedText(cellLines.back() + QChar(0x2026),
                                                                  Qt::ElideRight, width);
            }
            lines = std::max(lines, int(cellLines.size()));
            row.cells.push_back(cellLines);
        }
        // Uses the regular font's line height for bold captions too, as paintRow() does.
        row.height = lines * lineHeight + 2 * kCellPadV;
        return row;
    };

    std::vector<std::string> captions;
    for (const Column& column : columns)
        captions.push_back(column.caption);
    const Row captionRow = layRow(captions, boldFont, 3);
    // Room for the rows of one page; no row may be taller than that.
    const double rowSpace = bodyHeight - captionRow.height;
    // Rounds down to whole lines. With 600 points of room and lines of 10, (600 - 4) / 10 gives 59
    // lines, a row of 594 points. At least one line is kept however little room there is.
    const int maxLines = std::max(1, int((rowSpace - 2 * kCellPadV) / lineHeight));

    std::vector<Row> rows;
    const int recordCount = masterData ? masterData->rangeEndCount() : 0;
    auto appendLine = [&text](const std::vector<std::string>& cells) {
        for (size_t c = 0; c < cells.size(); ++c)
            text += (c ? "\t" : "") + cells[c];
        text += "\n";
    };
    appendLine(captions);
    for (int r = 0; r < recordCount; ++r) {
        std::vector<std::string> cells;
        for (const Column& column : columns)
            cells.push_back(masterData->valueOf(column.field, r));
        rows.push_back(layRow(cells, bodyFont, maxLines));
        appendLine(cells);
    }

    // Rows never split: a row that does not fit starts the next page.
    std::vector<Page> pages(rows.empty() && !frame.pageWhenEmpty ? 0 : 1);
    // Height taken by the rows on the last page so far.
    double used = 0;
    for (int r = 0; r < int(rows.size()); ++r) {
        if (pages.empty() || (pages.back().rowCount > 0 && used + rows[r].height > rowSpace)) {
            // With 600 points of room and rows of 250, two rows use 500 and the third would reach
            // 750, so it opens a page with firstRow 2. A row that fills the page exactly still
            // fits, and a page without rows accepts its first row whatever the height.
            pages.push_back({r, 0});
            used = 0;
        }
        ++pages.back().rowCount;
        used += rows[r].height;
    }

    // From here on painting uses these copies, so later changes to the title, frame or columns
    // show only after another prepare().
    prepared_ = true;
    frame_ = frame;
    date_ = QString::fromStdString(date);
    title_ = QString::fromStdString(title);
    headerLines_ = headerLines;
    boxes_ = std::move(boxes);
    captionRow_ = captionRow;
    rows_ = std::move(rows);
    pages_ = std::move(pages);
    plainText_ = std::move(text);
}

int Report::pageCount() const
{
    return int(pages_.size());
}

std::string Report::plainText() const
{
    return plainText_;
}

std::string Report::footerText(int page) const
{
    // `page` counts from 1. On page 2 of 5, "[PAGE#]/[TOTALPAGES#]" becomes "2/5"; the opening
    // bracket keeps the first replacement from matching inside the second mark.
    QString footer = QString::fromStdString(frame_.footer);
    footer.replace(QLatin1String("[PAGE#]"), QString::number(page));
    footer.replace(QLatin1String("[TOTALPAGES#]"), QString::number(pageCount()));
    return footer.toStdString();
}

void Report::print(QPagedPaintDevice& device, int fromPage, int toPage) const
{
    if (!prepared_)
        throw ReportError("El informe no está preparado.");
    fromPage = std::max(1, fromPage);
    // An end of 0 or less means the last page, and a larger one is cut back: with 5 pages, both 0
    // and 9 give 5.
    toPage = toPage <= 0 ? pageCount() : std::min(toPage, pageCount());

    // Returns before the device is touched, so an empty report starts no print job.
    if (pageCount() == 0)
        return;
    // Has to come before begin(), because a printer does not take a new layout while it is being
    // painted on.
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                     QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                                     QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&device))
        throw ReportError("No se puede imprimir el informe.");
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // A printer that keeps its own paper or margins gets the page shrunk to fit.
    const double scale = std::min(device.width() / kContentWidth, device.height() / kContentHeight);
    for (int page = fromPage; page <= toPage; ++page) {
        // begin() already opened the first page; asking for a new one only between pages avoids a
        // blank sheet at either end.
        if (page > fromPage)
            device.newPage();
        // The transform outlasts newPage(), so without save and restore the scale would multiply
        // from page to page. At 1200 dots per inch it is about 16.7 (1200 / 72) on a page that
        // takes the layout as asked.
        painter.save();
        painter.scale(scale, scale);
        paintPage(painter, page - 1);
        painter.restore();
    }
    painter.end();
}

void Report::exportPdf(const std::filesystem::path& file) const
{
    if (!prepared_)
        throw ReportError("El informe no está preparado.");
    // Checked before opening, since opening truncates a file that already exists.
    if (pageCount() == 0)
        throw ReportError("El listado no tiene páginas que guardar.");
    QFile out(QString::fromStdString(file.string()));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw ReportError("No se puede escribir el archivo «" + file.string()
                          + "»: " + out.errorString().toStdString());
    {
        // The inner scope ends the writer while its file is still open.
        QPdfWriter writer(&out);
        writer.setTitle(title_);
        print(writer);
    }
    out.close();
    if (out.error() != QFileDevice::NoError)
        throw ReportError("No se puede escribir el archivo «" + file.string()
                          + "»: " + out.errorString().toStdString());
}

void Report::paintPage(QPainter& painter, int pageIndex) const
{
    const QFont titleFont = reportFont(kTitleSize, true);
    const QFont bodyFont = reportFont(kBodySize);
    const QFont footerFont = reportFont(kFooterSize);
    const double lineHeight = QFontMetricsF(bodyFont).lineSpacing();
    painter.setPen(Qt::black);

    // y runs down the page in points, and its steps up to the captions must match headerHeight in
    // prepare().
    double y = 0;
    if (frame_.printDate || !frame_.company.empty()) {
        const QRectF line(0, y, kContentWidth, lineHeight);
        painter.setFont(bodyFont);
        if (frame_.printDate)
            painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, date_);
        painter.setFont(reportFont(kBodySize, frame_.companyBold));
        painter.drawText(line, Qt::AlignRight | Qt::AlignVCenter, QString::fromStdString(frame_.company));
        y += lineHeight + kGap;
    }

    const double titleHeight = titleBandHeight();
    painter.fillRect(QRectF(0, y, kContentWidth, titleHeight), QColor(192, 192, 192));
    painter.setFont(titleFont);
    // Title and header fields are elided rather than wrapped, because prepare() reserved exactly
    // one line for each.
    painter.drawText(QRectF(0, y, kContentWidth, titleHeight), Qt::AlignCenter,
                     QFontMetricsF(titleFont).elidedText(title_, Qt::ElideRight, kContentWidth - 2 * kCellPadH));
    y += titleHeight;

    painter.setFont(bodyFont);
    for (const QString& line : headerLines_) {
        painter.drawText(QRectF(0, y, kContentWidth, lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         QFontMetricsF(bodyFont).elidedText(line, Qt::ElideRight, kContentWidth));
        y += lineHeight;
    }
    y += kGap;
    painter.setPen(QPen(Qt::black, 0.8));
    painter.drawLine(QPointF(0, y), QPointF(kContentWidth, y));
    y += kGap;

    // Filled first so that the captions are drawn on top of the grey.
    painter.fillRect(QRectF(0, y, kContentWidth, captionRow_.height), QColor(225, 225, 225));
    paintRow(painter, captionRow_, y, true);
    y += captionRow_.height;
    painter.setPen(QPen(Qt::black, 0.5));
    painter.drawLine(QPointF(0, y), QPointF(kContentWidth, y));

    const Page& page = pages_[pageIndex];
    // A page kept for an empty report has no rows, so only its header, captions and footer appear.
    for (int r = page.firstRow; r < page.firstRow + page.rowCount; ++r) {
        paintRow(painter, rows_[r], y, false);
        y += rows_[r].height;
        // paintRow() sets the pen back to black, so the grey of this rule does not reach the next
        // row's text.
        painter.setPen(QPen(QColor(190, 190, 190), 0.3));
        painter.drawLine(QPointF(0, y), QPointF(kContentWidth, y));
    }

    // Measured with the regular font, as in prepare(), even when the footer is painted bold.
    const double footerHeight = QFontMetricsF(footerFont).lineSpacing();
    QFont footer = footerFont;
    footer.setBold(frame_.footerBold);
    painter.setPen(Qt::black);
    painter.setFont(footer);
    // Tied to the bottom of the page, not to the last row, so it sits at the same height on a
    // half-filled page.
    painter.drawText(QRectF(0, kContentHeight - footerHeight, kContentWidth, footerHeight),
                     (frame_.footerAlign & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter,
                     QString::fromStdString(footerText(pageIndex + 1)));
}

void Report::paintRow(QPainter& painter, const Row& row, double y, bool bold) const
{
    painter.setPen(Qt::black);
    // Lines are spaced as in prepare(), by the regular font.
    const double lineHeight = QFontMetricsF(reportFont(kBodySize)).lineSpacing();
    painter.setFont(reportFont(kBodySize, bold));
    for (size_t c = 0; c < row.cells.size(); ++c) {
        const ColumnBox& box = boxes_[c];
        const Qt::Alignment align = box.align | Qt::AlignVCenter;
        // Each cell starts at the top of the row, so shorter cells leave their free space below.
        double lineTop = y + kCellPadV;
        for (const QString& line : row.cells[c]) {
            painter.drawText(QRectF(box.x + kCellPadH, lineTop, box.width - 2 * kCellPadH, lineHeight),
                             align, line);
            lineTop += lineHeight;
        }
    }
}

}  // namespace report
