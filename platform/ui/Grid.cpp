#include "ui/Grid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>
#include <stdexcept>

namespace ui {

GridOptions::GridOptions(std::initializer_list<GridOption> options)
{
    for (GridOption option : options) bits_ |= option;
}

GridOptions operator<<(GridOptions options, GridOption option)
{
    options.bits_ |= option;
    return options;
}

GridOptions operator>>(GridOptions options, GridOption option)
{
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
        painter->save();
        painter->setClipRect(option.rect);
        grid_->cellPainter()(*grid_, *painter, option.rect, index.column(), index.row(), state);
        painter->restore();
    }

private:
    TStringGrid* grid_;
};

}  // namespace

TStringGrid::TStringGrid(QWidget* parent) : QTableWidget(parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setDefaultSectionSize(64);
    verticalHeader()->setDefaultSectionSize(defaultRowHeight_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);  // Tab leaves the grid for the next control
    setItemDelegate(new CellDelegate(this));

    connect(model(), &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int) { styleCells(first, 0); });
    connect(model(), &QAbstractItemModel::columnsInserted, this,
            [this](const QModelIndex&, int first, int) { styleCells(0, first); });

    setColumnCount(5);
    setRowCount(5);
}

std::string TStringGrid::Cell(int col, int row) const
{
    const QTableWidgetItem* cell = item(row, col);
    return cell ? cell->text().toStdString() : std::string();
}

void TStringGrid::SetCell(int col, int row, const std::string& text)
{
    if (col < 0 || col >= columnCount() || row < 0 || row >= rowCount())
        throw std::out_of_range("Celda fuera de la grilla " + objectName().toStdString() + ": [" +
                                std::to_string(col) + "][" + std::to_string(row) + "]");
    if (!item(row, col)) styleCell(col, row);
    item(row, col)->setText(QString::fromStdString(text));
}

void TStringGrid::set_FixedRows(int count)
{
    fixedRows_ = count;
    styleCells(0, 0);
}

void TStringGrid::set_FixedCols(int count)
{
    fixedCols_ = count;
    styleCells(0, 0);
}

int TStringGrid::get_Row() const
{
    return currentRow() >= 0 ? currentRow() : fixedRows_;
}

void TStringGrid::set_Row(int row)
{
    if (row < 0 || row >= rowCount()) throw std::out_of_range("Fila fuera de la grilla: " + std::to_string(row));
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
    verticalHeader()->setDefaultSectionSize(height);
    for (int row = 0; row < rowCount(); ++row) setRowHeight(row, height);
}

void TStringGrid::set_Options(GridOptions options)
{
    options_ = options;
    const bool rowSelect = options.Contains(goRowSelect);
    setSelectionBehavior(rowSelect ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    if (rowSelect && currentRow() >= 0) selectRow(currentRow());
    setEditTriggers(options.Contains(goEditing)
                        ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed
                        : QAbstractItemView::NoEditTriggers);
}

int TStringGrid::sizeOf(bool columns, int index) const
{
    if (columns) return isColumnHidden(index) ? -1 : columnWidth(index);
    return isRowHidden(index) ? -1 : rowHeight(index);
}

void TStringGrid::setSizeOf(bool columns, int index, int size)
{
    if (columns) {
        setColumnHidden(index, size < 0);
        if (size >= 0) setColumnWidth(index, size);
    } else {
        setRowHidden(index, size < 0);
        if (size >= 0) setRowHeight(index, size);
    }
}

bool TStringGrid::canSelect(int col, int row)
{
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
        setItem(row, col, cell);
    }
    if (isFixedCell(col, row)) {
        cell->setFlags(Qt::ItemIsEnabled);
        cell->setBackground(palette().button());
        cell->setForeground(palette().buttonText());
    } else {
        cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
        cell->setData(Qt::BackgroundRole, QVariant());
        cell->setData(Qt::ForegroundRole, QVariant());
    }
}

void TStringGrid::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex at = indexAt(event->position().toPoint());
    if (!at.isValid() || isFixedCell(at.column(), at.row())) {
        if (focusPolicy() & Qt::ClickFocus) setFocus(Qt::MouseFocusReason);
        event->accept();
        return;
    }
    if (at != currentIndex() && !canSelect(at.column(), at.row())) {
        event->accept();
        return;
    }
    QTableWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) emit OnClick();
}

void TStringGrid::mouseMoveEvent(QMouseEvent* event)
{
    const QModelIndex at = indexAt(event->position().toPoint());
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
    emit OnMouseUp(event->button(), event->modifiers(), at.x(), at.y());
}

void TStringGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QModelIndex at = indexAt(event->position().toPoint());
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
    if (currentIndex().isValid() && currentIndex() != before) emit OnClick();
}

QModelIndex TStringGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = currentIndex();
    if (!current.isValid()) {
        const QModelIndex first = model()->index(fixedRows_, fixedCols_);
        return first.isValid() && canSelect(fixedCols_, fixedRows_) ? first : current;
    }
    const QModelIndex next = QTableWidget::moveCursor(action, modifiers);
    if (!next.isValid() || next == current) return next;
    if (isFixedCell(next.column(), next.row()) || !canSelect(next.column(), next.row())) return current;
    return next;
}

}  // namespace ui
