/*
 * Builds a grid on QTableWidget in which the first rows and columns stay in place while the others
 * scroll. Fixed cells are ordinary items of the model; the viewport gets margins of their size,
 * and two child strips paint them there through the same delegate as the rest. The layout meets in
 * updateGeometries, which sets margins, scroll ranges, header offsets and strip positions in that
 * order and runs again when a section is resized or a fixed count changes. Moves by mouse or key
 * first pass canSelect, while the setters called from code go straight to Qt. Methods here take
 * column before row, and Qt's take row before column.
 */
#include "ui/Grid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>
#include <stdexcept>

#include "ui/Controls.h"
#include "ui/ScrollBars.h"

namespace ui {

GridOptions::GridOptions(std::initializer_list<GridOption> options)
{
    for (GridOption option : options) bits_ |= option;
}

GridOptions operator<<(GridOptions options, GridOption option)
{
    // The set is passed by value, so the caller's own set changes only when the result is assigned
    // back.
    options.bits_ |= option;
    return options;
}

GridOptions operator>>(GridOptions options, GridOption option)
{
    // Removing an option that is not set leaves the bits alone. With both set, 3 & ~1 leaves 2,
    // which is goEditing.
    options.bits_ &= ~unsigned(option);
    return options;
}

namespace {

// Hands the painting of every cell to the grid's cell painter, when it has one.
class CellDelegate : public QStyledItemDelegate {
public:
    explicit CellDelegate(TStringGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (!grid_->cellPainter()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        GridDrawState state;
        state.Selected = option.state.testFlag(QStyle::State_Selected);
        state.Focused = option.state.testFlag(QStyle::State_HasFocus);
        state.Fixed = grid_->isFixedCell(index.column(), index.row());
        // The painter is shared by the cells of one paint, so whatever a cell painter does to pen,
        // font or clip must be undone before the next cell.
        painter->save();
        painter->setClipRect(option.rect);
        grid_->cellPainter()(*grid_, *painter, option.rect, index.column(), index.row(), state);
        painter->restore();
    }

    // A grid with a key filter edits its cells in an edit that applies it.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The hook is looked up each time an editor opens, so setting it on the grid needs no new
        // delegate.
        if (!grid_->OnKeyPress) return QStyledItemDelegate::createEditor(parent, option, index);
        auto* editor = new TEdit(parent);
        editor->setFrame(false);
        editor->OnKeyPress = grid_->OnKeyPress;
        return editor;
    }

    // What the user typed in a cell's editor goes to the cell.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        // The text is compared before and after the write, so closing an editor without a change
        // emits nothing. The signal follows the write, and a receiver reading the cell gets the
        // new text.
        const std::string before = grid_->Cell(index.column(), index.row());
        QStyledItemDelegate::setModelData(editor, model, index);
        if (grid_->Cell(index.column(), index.row()) != before) emit grid_->OnCellEdited(index.column(), index.row());
    }

private:
    TStringGrid* grid_;
};

}  // namespace

// The fixed rows above the scrolling cells, or the fixed columns at their
// left: painted by the grid, never scrolled out of view.
class TStringGrid::FixedStrip : public QWidget {
public:
    // The parent is the grid and not its viewport, so Qt's scrolling of the viewport does not move
    // the strip.
    FixedStrip(TStringGrid* grid, bool rows) : QWidget(grid), grid_(grid), rows_(rows)
    {
        setObjectName(rows ? "FixedRows" : "FixedCols");
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        grid_->paintFixedCells(painter, rows_, rect());
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        // Fixed cells are not selected; a click only gives the grid the focus.
        if (grid_->focusPolicy() & Qt::ClickFocus) grid_->setFocus(Qt::MouseFocusReason);
        // Accepting ends the press here instead of passing it on to the parent widget.
        event->accept();
    }

private:
    TStringGrid* grid_;
    bool rows_;
};

TStringGrid::TStringGrid(QWidget* parent)
    : QTableWidget(parent), fixedRowsStrip_(new FixedStrip(this, true)), fixedColsStrip_(new FixedStrip(this, false))
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // With Qt's own minimum, which comes from the style, narrow columns and rows would be forced
    // wider than the size asked for.
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setDefaultSectionSize(64);
    verticalHeader()->setDefaultSectionSize(defaultRowHeight_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Matches the empty option set the grid starts with; set_Options replaces these triggers.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);  // Tab leaves the grid for the next control
    setItemDelegate(new CellDelegate(this));
    StyleScrollBars(*this);  // as the form bodies' bars

    // Everything from the first new row on is restyled, not just the new rows, because the rows
    // pushed down may cross the fixed boundary. Inserting at row 0 with one fixed row turns the
    // old header into row 1, which must lose its header look and become selectable.
    connect(model(), &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int) { styleCells(first, 0); });
    connect(model(), &QAbstractItemModel::columnsInserted, this,
            [this](const QModelIndex&, int first, int) { styleCells(0, first); });
    // The view repaints only its viewport when data changes; the strips are separate widgets and
    // have to be told.
    connect(model(), &QAbstractItemModel::dataChanged, this, [this] {
        fixedRowsStrip_->update();
        fixedColsStrip_->update();
    });
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
        // A grid whose width the screen fixed to its columns follows them.
        if (minimumWidth() == maximumWidth() && horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff &&
            widthForColumns() > width())
            setFixedWidth(widthForColumns());
        updateGeometries();
        updateGeometry();  // the layout gives the columns their room
    });
    // Row heights decide the top margin and the vertical range, so a resized row needs a new
    // layout.
    connect(verticalHeader(), &QHeaderView::sectionResized, this, [this] { updateGeometries(); });
    // The fixed rows move only sideways and the fixed columns only up and down, so each strip
    // follows one bar. The empty qOverload picks the update() that takes no arguments.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, fixedRowsStrip_, qOverload<>(&QWidget::update));
    connect(verticalScrollBar(), &QScrollBar::valueChanged, fixedColsStrip_, qOverload<>(&QWidget::update));

    // These calls come after the connections so that the first cells are styled too. Adding
    // columns finds no rows yet and styles nothing; adding the 5 rows then creates all 25 items.
    setColumnCount(5);
    setRowCount(5);
}

std::string TStringGrid::Cell(int col, int row) const
{
    const QTableWidgetItem* cell = item(row, col);
    return cell ? cell->text().toStdString() : std::string();
}

// Stores the text and widens the column if needed. The column never shrinks here: a shorter text
// leaves the width as it was. The bounds are checked before anything changes.
void TStringGrid::SetCell(int col, int row, const std::string& text)
{
    if (col < 0 || col >= columnCount() || row < 0 || row >= rowCount())
        throw std::out_of_range("Celda fuera de la grilla " + objectName().toStdString() + ": [" +
                                std::to_string(col) + "][" + std::to_string(row) + "]");
    // styleCell creates the missing item, so the pointer used on the next line is not null.
    if (!item(row, col)) styleCell(col, row);
    item(row, col)->setText(QString::fromStdString(text));
    // A text that would be cut widens its column.
    if (!isColumnHidden(col) && textWidth(col, row) > columnWidth(col)) setColumnWidth(col, textWidth(col, row));
}

int TStringGrid::textWidth(int col, int row) const
{
    const QTableWidgetItem* cell = item(row, col);
    if (!cell || cell->text().isEmpty()) return 0;
    // Fixed cells are drawn bold; a few pixels on each side and the grid line.
    QFont font = this->font();
    if (isFixedCell(col, row)) font.setBold(true);
    // A text 50 pixels wide needs 50 + 8 + 1 = 59 with grid lines shown and 58 without.
    return QFontMetrics(font).horizontalAdvance(cell->text()) + 8 + (showGrid() ? 1 : 0);
}

// Measures each row's text, hidden rows included, so the cost grows with the number of rows.
int TStringGrid::contentWidth(int col) const
{
    int width = 0;
    for (int row = 0; row < rowCount(); ++row) width = std::max(width, textWidth(col, row));
    return width;
}

int TStringGrid::widthForColumns() const
{
    int width = 2 * frameWidth();
    for (int col = 0; col < columnCount(); ++col)
        if (!isColumnHidden(col)) width += columnWidth(col);
    // The bar's width is reserved even while it is not showing, so that its appearance does not
    // take room from the columns.
    if (verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) width += verticalScrollBar()->sizeHint().width();
    // At most nine tenths of the usable screen: 1728 pixels of 1920. Wider grids scroll sideways.
    if (const QScreen* screen = this->screen()) width = std::min(width, screen->availableGeometry().width() * 9 / 10);
    return width;
}

QSize TStringGrid::sizeHint() const
{
    return QSize(std::max(QTableWidget::sizeHint().width(), widthForColumns()), QTableWidget::sizeHint().height());
}

// The minimum asks for the same column room as the hint, so a layout that respects minimums does
// not squeeze the columns.
QSize TStringGrid::minimumSizeHint() const
{
    return QSize(std::max(QTableWidget::minimumSizeHint().width(), widthForColumns()),
                 QTableWidget::minimumSizeHint().height());
}

// A plain grid only gets its new count. A list is reset even when the count is unchanged, since
// its rows may now stand for other records. Calling Qt's setRowCount directly skips this reset.
void TStringGrid::set_RowCount(int count)
{
    setRowCount(count);
    if (!isList_) return;
    // Clears the current cell as well as the selection, so get_Row falls back to the first row
    // after the fixed ones.
    selectionModel()->clear();
    // The commands belong to others; a QPointer turns null when its widget is destroyed, and those
    // are skipped.
    for (const QPointer<QWidget>& command : rowCommands_)
        if (command) command->setEnabled(false);
    // Comes last, so receivers find the selection cleared and the commands disabled, and may
    // enable some again.
    emit OnRowsReplaced();
}

// A second call replaces the commands of the first. Nothing is disabled here; that waits for the
// next set_RowCount.
void TStringGrid::SetRowCommands(std::initializer_list<QWidget*> commands)
{
    isList_ = true;
    rowCommands_.assign(commands.begin(), commands.end());
}

void TStringGrid::set_FixedRows(int count)
{
    // The count may exceed the rows present. It is stored as given, and the code that sums or
    // paints fixed lines limits it to the real count.
    fixedRows_ = count;
    styleCells(0, 0);
    updateGeometries();
}

void TStringGrid::set_FixedCols(int count)
{
    fixedCols_ = count;
    styleCells(0, 0);
    updateGeometries();
}

void TStringGrid::setCellPainter(CellPainter painter)
{
    painter_ = std::move(painter);
    // The viewport and the two strips are separate widgets, and each needs its own repaint.
    viewport()->update();
    fixedRowsStrip_->update();
    fixedColsStrip_->update();
}

int TStringGrid::fixedHeight() const
{
    int height = 0;
    // With 3 fixed rows in a grid of 2, only those 2 are added. Hidden rows count as 0.
    for (int row = 0; row < std::min(fixedRows_, rowCount()); ++row) height += rowHeight(row);
    return height;
}

int TStringGrid::fixedWidth() const
{
    int width = 0;
    for (int col = 0; col < std::min(fixedCols_, columnCount()); ++col) width += columnWidth(col);
    return width;
}

void TStringGrid::updateGeometries()
{
    // Qt lays the view out as if the cells began at the top left; the fixed
    // cells then take the viewport's margins and the scrolling starts after them.
    if (layingOut_) return;
    // Changing margins or scroll bars below can make Qt call this method again; the flag turns
    // those nested calls into no-ops. It must be cleared on every way out.
    layingOut_ = true;
    const int width = fixedWidth();
    const int height = fixedHeight();
    // Qt's own layout measures the scroll ranges without the fixed cells and
    // may cut the scroll bars' values: they are kept.
    const int rowValue = verticalScrollBar()->value();
    const int colValue = horizontalScrollBar()->value();
    // Showing or hiding a scroll bar resizes the viewport: lay out again.
    for (int pass = 0; pass < 3; ++pass) {
        // An unchanged viewport size means the layout has settled. The limit of three passes stops
        // a scroll bar that keeps appearing and disappearing from looping forever.
        const QSize before = viewport()->size();
        QTableWidget::updateGeometries();
        // Must follow the base call, which sets the margins for its own headers.
        setViewportMargins(width, height, 0, 0);
        limitScrolling(false);
        limitScrolling(true);
        // Restored only after both ranges are set, because setValue clamps to the range. A value
        // of 0 becomes 1 when one row is fixed.
        verticalScrollBar()->setValue(rowValue);
        horizontalScrollBar()->setValue(colValue);
        if (viewport()->size() == before) break;
    }
    const QRect port = viewport()->geometry();
    // The (hidden) headers measure the scrolling part: the viewport as it is now.
    horizontalHeader()->setGeometry(port.left(), port.top(), port.width(), 0);
    verticalHeader()->setGeometry(port.left(), port.top(), 0, port.height());
    // Needs the final viewport size and scroll ranges, so it cannot move above the loop.
    alignOffsets();
    // With a 1 pixel frame, a 64 pixel fixed column and a 24 pixel fixed row, the viewport starts
    // at (65, 25). The row strip then starts at (1, 1) and covers the corner; the column strip
    // starts at (1, 25).
    fixedRowsStrip_->setGeometry(port.x() - width, port.y() - height, width + port.width(), height);
    fixedColsStrip_->setGeometry(port.x() - width, port.y(), width, port.height());
    fixedRowsStrip_->setVisible(height > 0);
    fixedColsStrip_->setVisible(width > 0);
    fixedRowsStrip_->raise();
    fixedColsStrip_->raise();
    fixedRowsStrip_->update();
    fixedColsStrip_->update();
    layingOut_ = false;
}

void TStringGrid::scrollContentsBy(int dx, int dy)
{
    // Qt first moves the headers by its own rules; alignOffsets then puts them where this grid's
    // ranges need them.
    QTableWidget::scrollContentsBy(dx, dy);
    alignOffsets();
}

void TStringGrid::alignOffsets()
{
    // Per item, the first line shown is the scroll bar's value; at the end the
    // last line ends at the viewport's edge, never uncovering a fixed line.
    for (const bool columns : {false, true}) {
        // When scrolling by pixel the bar's value already is the offset.
        if ((columns ? horizontalScrollMode() : verticalScrollMode()) != ScrollPerItem) continue;
        QHeaderView* header = columns ? horizontalHeader() : verticalHeader();
        const QScrollBar* bar = columns ? horizontalScrollBar() : verticalScrollBar();
        const int count = columns ? columnCount() : rowCount();
        if (count == 0) continue;
        const int fixed = std::min(columns ? fixedCols_ : fixedRows_, count - 1);
        const int room = columns ? viewport()->width() : viewport()->height();
        // With rows of 24 pixels and a value of 1, the offset is 24 and row 1 sits at the top of
        // the viewport.
        int offset = header->sectionPosition(std::min(bar->value(), count - 1));
        // Take 20 rows of 24 pixels, one fixed, and 100 pixels of room. The range ends at row 16,
        // whose position is 384, but 480 - 100 gives 380, so the last row ends exactly at the
        // bottom edge and 4 pixels of row 15 show on top. When there is nothing to scroll, the
        // ordinary offset stays.
        if (bar->value() == bar->maximum() && bar->maximum() > bar->minimum())
            offset = std::max(header->sectionPosition(fixed), header->length() - room);
        if (header->offset() != offset) {
            header->setOffset(offset);
            viewport()->update();
        }
    }
}

void TStringGrid::limitScrolling(bool columns)
{
    QScrollBar* bar = columns ? horizontalScrollBar() : verticalScrollBar();
    const QHeaderView* header = columns ? horizontalHeader() : verticalHeader();
    const int count = columns ? columnCount() : rowCount();
    const int fixed = std::min(columns ? fixedCols_ : fixedRows_, count);
    const int room = columns ? viewport()->width() : viewport()->height();
    const bool perItem = (columns ? horizontalScrollMode() : verticalScrollMode()) == ScrollPerItem;
    int first = 0;
    int last = 0;
    if (perItem) {
        // The first scrolling line that can be at the top: all after it fit.
        first = fixed;
        last = count;
        int used = 0;
        while (last > fixed && used + header->sectionSize(last - 1) <= room) used += header->sectionSize(--last);
        if (last == count) last = std::max(count - 1, fixed);  // not even the last line fits
    } else {
        // In pixels the range starts past the fixed part: with 24 fixed, a length of 480 and 100
        // of room it runs from 24 to 380.
        first = columns ? fixedWidth() : fixedHeight();
        last = std::max(first, header->length() - room);
    }
    bar->setRange(first, last);
    // By item, a page is the number of lines that fit at the end, 20 - 16 = 4 in a grid of 20 rows
    // ending at 16, and at least 1.
    bar->setPageStep(perItem ? std::max(1, count - last) : room);
}

int TStringGrid::get_Row() const
{
    return currentRow() >= 0 ? currentRow() : fixedRows_;
}

void TStringGrid::set_Row(int row)
{
    // Only existence is checked; a fixed row passes.
    if (row < 0 || row >= rowCount()) throw std::out_of_range("Fila fuera de la grilla: " + std::to_string(row));
    // Without a current cell get_Col gives the fixed count, which can lie past the last column: in
    // a grid of one fixed column it is 1 and is cut to 0.
    setCurrentCell(row, std::min(get_Col(), columnCount() - 1));
}

int TStringGrid::get_Col() const
{
    return currentColumn() >= 0 ? currentColumn() : fixedCols_;
}

void TStringGrid::set_Col(int col)
{
    if (col < 0 || col >= columnCount()) throw std::out_of_range("Columna fuera de la grilla: " + std::to_string(col));
    setCurrentCell(std::min(get_Row(), rowCount() - 1), col);
}

void TStringGrid::set_DefaultRowHeight(int height)
{
    defaultRowHeight_ = height;
    // The default serves rows added later; the loop also resets existing rows that were given a
    // height of their own.
    verticalHeader()->setDefaultSectionSize(height);
    for (int row = 0; row < rowCount(); ++row) setRowHeight(row, height);
}

void TStringGrid::set_Options(GridOptions options)
{
    options_ = options;
    const bool rowSelect = options.Contains(goRowSelect);
    setSelectionBehavior(rowSelect ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    // The new behaviour applies to later selections, so the current row is selected again to cover
    // all its cells.
    if (rowSelect && currentRow() >= 0) selectRow(currentRow());
    setEditTriggers(options.Contains(goEditing)
                        ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed
                        : QAbstractItemView::NoEditTriggers);
}

int TStringGrid::sizeOf(bool columns, int index) const
{
    // Qt reports 0 for a hidden section. Returning -1 keeps it apart from a real size of 0 and
    // lets the value be written back unchanged.
    if (columns) return isColumnHidden(index) ? -1 : columnWidth(index);
    return isRowHidden(index) ? -1 : rowHeight(index);
}

void TStringGrid::setSizeOf(bool columns, int index, int size)
{
    if (columns) {
        // A negative size hides the column and any other shows it again. Asking for 40 when the
        // widest text needs 59 gives 59; row heights are taken as given.
        setColumnHidden(index, size < 0);
        // The width given is a minimum: the column's texts are never cut.
        if (size >= 0) setColumnWidth(index, std::max(size, contentWidth(index)));
    } else {
        setRowHidden(index, size < 0);
        if (size >= 0) setRowHeight(index, size);
    }
}

bool TStringGrid::canSelect(int col, int row)
{
    // Receivers get a reference to this local, so the answer is there when emit returns only if
    // they are connected directly. With no receiver the move is allowed.
    bool can = true;
    emit OnSelectCell(col, row, can);
    return can;
}

void TStringGrid::styleCells(int firstRow, int firstCol)
{
    for (int row = firstRow; row < rowCount(); ++row)
        for (int col = firstCol; col < columnCount(); ++col) styleCell(col, row);
}

void TStringGrid::styleCell(int col, int row)
{
    QTableWidgetItem* cell = item(row, col);
    if (!cell) {
        cell = new QTableWidgetItem;
        // The table takes ownership of the item.
        setItem(row, col, cell);
    }
    if (isFixedCell(col, row)) {
        // Still enabled, so the cell is not drawn greyed out, but it can be neither selected nor
        // edited.
        cell->setFlags(Qt::ItemIsEnabled);
        cell->setBackground(palette().button());
        cell->setForeground(palette().buttonText());
    } else {
        cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
        // Empty values remove the header colours left from when the cell was fixed. Colours set on
        // the cell by other code go as well.
        cell->setData(Qt::BackgroundRole, QVariant());
        cell->setData(Qt::ForegroundRole, QVariant());
    }
}

void TStringGrid::paintFixedCells(QPainter& painter, bool rows, const QRect& strip)
{
    painter.fillRect(strip, palette().base());
    const int width = fixedWidth();
    const int lastRow = std::min(fixedRows_, rowCount());
    const int lastCol = std::min(fixedCols_, columnCount());
    if (rows) {
        // Every column of the fixed rows: the fixed ones where they are, the
        // others where they have scrolled to, never over the fixed ones.
        for (int col = 0; col < columnCount(); ++col) {
            if (isColumnHidden(col)) continue;
            const bool fixedCol = col < lastCol;
            // The strip begins at the left edge of the fixed columns, the viewport one fixed width
            // further right. With 64 pixel columns, one fixed and scrolled to column 1, column 3
            // is at 128 in the viewport and at 192 here.
            const int x = fixedCol ? horizontalHeader()->sectionPosition(col) : width + columnViewportPosition(col);
            // Skips columns wholly past the right edge or wholly scrolled behind the fixed ones.
            if (x >= strip.width() || x + columnWidth(col) <= (fixedCol ? 0 : width)) continue;
            painter.save();
            painter.setClipRect(fixedCol ? strip : QRect(width, 0, strip.width() - width, strip.height()));
            for (int row = 0; row < lastRow; ++row)
                if (!isRowHidden(row))
                    paintFixedCell(painter, col, row,
                                   QRect(x, verticalHeader()->sectionPosition(row), columnWidth(col), rowHeight(row)));
            painter.restore();
        }
        return;
    }
    // Starting at the row shown at the viewport's top avoids walking the rows scrolled away. There
    // is none when no row reaches that point.
    const int top = rowAt(0);
    if (top < 0) return;
    for (int row = std::max(top, lastRow); row < rowCount(); ++row) {
        if (isRowHidden(row)) continue;
        // This strip starts level with the viewport, so the position needs no shift.
        const int y = rowViewportPosition(row);
        if (y >= strip.height()) break;
        for (int col = 0; col < lastCol; ++col)
            if (!isColumnHidden(col))
                paintFixedCell(painter, col, row,
                               QRect(horizontalHeader()->sectionPosition(col), y, columnWidth(col), rowHeight(row)));
    }
}

void TStringGrid::paintFixedCell(QPainter& painter, int col, int row, const QRect& rect)
{
    // As the view paints a cell: the delegate inside, the grid lines at the
    // right and bottom edges.
    const int line = showGrid() ? 1 : 0;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // Leaves the last pixel column and row free for the grid lines drawn below.
    option.rect = rect.adjusted(0, 0, -line, -line);
    // The options come from the view as a whole, so states that a fixed cell must not show are
    // taken out.
    option.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver);
    painter.save();
    itemDelegate()->paint(&painter, option, model()->index(row, col));
    painter.restore();
    if (!line) return;
    QStyleOptionViewItem gridOption;
    initViewItemOption(&gridOption);
    const QColor colour = QColor::fromRgb(static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &gridOption, this)));
    painter.save();
    // A pen of width 0 is cosmetic: one pixel wide whatever the painter's scale.
    painter.setPen(QPen(colour, 0, gridStyle()));
    painter.drawLine(rect.right(), rect.top(), rect.right(), rect.bottom());
    painter.drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
    painter.restore();
}

void TStringGrid::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex at = indexAt(event->position().toPoint());
    if (!at.isValid() || isFixedCell(at.column(), at.row())) {
        if (focusPolicy() & Qt::ClickFocus) setFocus(Qt::MouseFocusReason);
        event->accept();
        return;
    }
    // Pressing the cell that is already current asks nobody, since nothing would move.
    if (at != currentIndex() && !canSelect(at.column(), at.row())) {
        event->accept();
        return;
    }
    QTableWidget::mousePressEvent(event);
    // Emitted after the base call, so Row and Col already give the pressed cell. Pressing the
    // current cell again emits it too.
    if (event->button() == Qt::LeftButton) emit OnClick();
}

void TStringGrid::mouseMoveEvent(QMouseEvent* event)
{
    const QModelIndex at = indexAt(event->position().toPoint());
    // While a button is held, the base class would carry the selection to the cell under the
    // pointer, so dragging has to pass the same checks as a press.
    if (at.isValid() && at != currentIndex() &&
        (isFixedCell(at.column(), at.row()) || !canSelect(at.column(), at.row()))) {
        event->accept();
        return;
    }
    QTableWidget::mouseMoveEvent(event);
}

void TStringGrid::mouseReleaseEvent(QMouseEvent* event)
{
    QTableWidget::mouseReleaseEvent(event);
    const QPoint at = event->position().toPoint();
    // Sent for every button, and also when the pointer is over no cell. The position is relative
    // to the viewport.
    emit OnMouseUp(event->button(), event->modifiers(), at.x(), at.y());
}

void TStringGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QModelIndex at = indexAt(event->position().toPoint());
    // Returning before the base call also keeps an editor from opening there.
    if (!at.isValid() || isFixedCell(at.column(), at.row())) {
        event->accept();
        return;
    }
    QTableWidget::mouseDoubleClickEvent(event);
    emit OnDblClick();
}

void TStringGrid::keyPressEvent(QKeyEvent* event)
{
    const QModelIndex before = currentIndex();
    QTableWidget::keyPressEvent(event);
    // The base call goes through moveCursor, so a refused move leaves the index as it was and
    // emits nothing.
    if (currentIndex().isValid() && currentIndex() != before) emit OnClick();
}

QModelIndex TStringGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = currentIndex();
    if (!current.isValid()) {
        // With no current cell, whichever movement key is pressed leads to the first cell after
        // the fixed ones. If the grid has none the index is invalid and nothing becomes current.
        const QModelIndex first = model()->index(fixedRows_, fixedCols_);
        return first.isValid() && canSelect(fixedCols_, fixedRows_) ? first : current;
    }
    const QModelIndex next = QTableWidget::moveCursor(action, modifiers);
    if (!next.isValid() || next == current) return next;
    // A refused target is not skipped in search of another: with one fixed row, Up from row 1
    // leads to row 0 and the cursor stays on row 1.
    if (isFixedCell(next.column(), next.row()) || !canSelect(next.column(), next.row())) return current;
    return next;
}

}  // namespace ui
