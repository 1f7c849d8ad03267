// The string grid the screens are written against: cells addressed
// [column][row], header rows that are ordinary rows of the grid, column
// widths in pixels, whole-row selection as an option.
#pragma once

#include <QPointer>
#include <QTableWidget>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "ui/KeyPress.h"
#include "ui/Property.h"

namespace ui {

enum GridOption : unsigned { goRowSelect = 1, goEditing = 2 };

class GridOptions {
public:
    GridOptions() = default;
    GridOptions(std::initializer_list<GridOption> options);
    bool Contains(GridOption option) const { return (bits_ & option) != 0; }
    bool operator==(const GridOptions&) const = default;

private:
    friend GridOptions operator<<(GridOptions options, GridOption option);
    friend GridOptions operator>>(GridOptions options, GridOption option);
    unsigned bits_ = 0;
};
// `grid->Options = grid->Options << goRowSelect;` adds, `>>` removes.
GridOptions operator<<(GridOptions options, GridOption option);
GridOptions operator>>(GridOptions options, GridOption option);

struct GridDrawState {
    bool Selected = false;
    bool Focused = false;
    bool Fixed = false;
};

class TStringGrid;
// Paints one cell (background and text) in Rect.
using CellPainter = std::function<void(TStringGrid& grid, QPainter& painter, const QRect& Rect, int ACol, int ARow,
                                       const GridDrawState& State)>;

// Starts as the classic grid does: 5 columns of 64 px, 5 rows of 24 px, one
// fixed row and one fixed column, no options. Fixed cells are painted as
// headers and cannot be selected or edited; fixed rows stay at the top and
// fixed columns at the left while the other cells scroll. A column is never
// narrower than its widest text (a width set from code is a minimum), and the
// grid asks its layout for room to show every column. Text is read-only
// unless goEditing is set. Reading a cell outside the grid gives ""; writing one
// throws std::out_of_range.
class TStringGrid : public QTableWidget {
    Q_OBJECT

public:
    explicit TStringGrid(QWidget* parent = nullptr);

    // The key filter of the cells typed in: each cell's editor is an edit
    // with this hook (keys and pasted text, as TEdit::OnKeyPress). None: every key.
    KeyPressHook OnKeyPress;

    std::string Cell(int col, int row) const;
    void SetCell(int col, int row, const std::string& text);

    // grid->Cells[col][row] = "x";  std::string s = grid->Cells[col][row];
    class CellRef {
    public:
        operator std::string() const { return grid_->Cell(col_, row_); }
        std::string str() const { return grid_->Cell(col_, row_); }
        bool empty() const { return str().empty(); }
        const CellRef& operator=(const std::string& text) const
        {
            grid_->SetCell(col_, row_, text);
            return *this;
        }
        const CellRef& operator=(const char* text) const { return *this = std::string(text); }
        const CellRef& operator=(const CellRef& other) const { return *this = other.str(); }
        friend bool operator==(const CellRef& cell, const std::string& text) { return cell.str() == text; }
        friend std::string operator+(const CellRef& cell, const std::string& text) { return cell.str() + text; }
        friend std::string operator+(const std::string& text, const CellRef& cell) { return text + cell.str(); }

    private:
        friend class TStringGrid;
        CellRef(TStringGrid* grid, int col, int row) : grid_(grid), col_(col), row_(row) {}
        TStringGrid* grid_;
        int col_;
        int row_;
    };
    class ColumnRef {
    public:
        CellRef operator[](int row) const { return CellRef(grid_, col_, row); }

    private:
        friend class TStringGrid;
        ColumnRef(TStringGrid* grid, int col) : grid_(grid), col_(col) {}
        TStringGrid* grid_;
        int col_;
    };
    class CellsProperty {
    public:
        explicit CellsProperty(TStringGrid* grid) : grid_(grid) {}
        CellsProperty(const CellsProperty&) = delete;
        ColumnRef operator[](int col) const { return ColumnRef(grid_, col); }

    private:
        TStringGrid* grid_;
    };
    CellsProperty Cells{this};

    // ColWidths[c] and RowHeights[r] in pixels; a width of -1 hides the column.
    class SizeRef {
    public:
        operator int() const { return grid_->sizeOf(columns_, index_); }
        const SizeRef& operator=(int size) const
        {
            grid_->setSizeOf(columns_, index_, size);
            return *this;
        }

    private:
        friend class TStringGrid;
        SizeRef(TStringGrid* grid, bool columns, int index) : grid_(grid), columns_(columns), index_(index) {}
        TStringGrid* grid_;
        bool columns_;
        int index_;
    };
    class SizesProperty {
    public:
        SizesProperty(TStringGrid* grid, bool columns) : grid_(grid), columns_(columns) {}
        SizesProperty(const SizesProperty&) = delete;
        SizeRef operator[](int index) const { return SizeRef(grid_, columns_, index); }

    private:
        TStringGrid* grid_;
        bool columns_;
    };
    SizesProperty ColWidths{this, true};
    SizesProperty RowHeights{this, false};

    // Growing keeps the cells, shrinking drops the cut ones.
    int get_ColCount() const { return columnCount(); }
    void set_ColCount(int count) { setColumnCount(count); }
    Property<TStringGrid, int, &TStringGrid::get_ColCount, &TStringGrid::set_ColCount> ColCount{this};
    int get_RowCount() const { return rowCount(); }
    void set_RowCount(int count);
    Property<TStringGrid, int, &TStringGrid::get_RowCount, &TStringGrid::set_RowCount> RowCount{this};

    int get_FixedRows() const { return fixedRows_; }
    void set_FixedRows(int count);
    Property<TStringGrid, int, &TStringGrid::get_FixedRows, &TStringGrid::set_FixedRows> FixedRows{this};
    int get_FixedCols() const { return fixedCols_; }
    void set_FixedCols(int count);
    Property<TStringGrid, int, &TStringGrid::get_FixedCols, &TStringGrid::set_FixedCols> FixedCols{this};

    // The current cell; before any, the first cell after the fixed ones.
    // Setting it from code moves the current cell without OnSelectCell or
    // OnClick; out of the grid it throws std::out_of_range.
    int get_Row() const;
    void set_Row(int row);
    Property<TStringGrid, int, &TStringGrid::get_Row, &TStringGrid::set_Row> Row{this};
    int get_Col() const;
    void set_Col(int col);
    Property<TStringGrid, int, &TStringGrid::get_Col, &TStringGrid::set_Col> Col{this};

    int get_DefaultRowHeight() const { return defaultRowHeight_; }
    void set_DefaultRowHeight(int height);
    Property<TStringGrid, int, &TStringGrid::get_DefaultRowHeight, &TStringGrid::set_DefaultRowHeight>
        DefaultRowHeight{this};

    GridOptions get_Options() const { return options_; }
    void set_Options(GridOptions options);
    Property<TStringGrid, GridOptions, &TStringGrid::get_Options, &TStringGrid::set_Options> Options{this};

    bool isFixedCell(int col, int row) const { return row < fixedRows_ || col < fixedCols_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Makes the grid a list whose rows the commands given act on ("Editar",
    // "Eliminar"...). Each time the screen sets RowCount the list is read
    // again and its rows are other rows: none stays selected or current, the
    // commands are disabled and OnRowsReplaced tells the screen. Enabling
    // them when the user picks a row is the screen's.
    void SetRowCommands(std::initializer_list<QWidget*> commands);

    // The screen's own cell painting; an empty painter restores the default.
    void setCellPainter(CellPainter painter);
    const CellPainter& cellPainter() const { return painter_; }

signals:
    // The user made a cell current, by mouse or keys (never a fixed one).
    void OnClick();
    void OnDblClick();
    // Before the user moves to a cell; clearing CanSelect keeps the current one.
    void OnSelectCell(int ACol, int ARow, bool& CanSelect);
    void OnMouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    // A list's rows were replaced (SetRowCommands): no row is picked.
    void OnRowsReplaced();
    // The user typed another text into a cell.
    void OnCellEdited(int ACol, int ARow);

protected:
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    class FixedStrip;

    int sizeOf(bool columns, int index) const;
    // The height of the fixed rows and the width of the fixed columns.
    int fixedHeight() const;
    // The width the text of a cell needs, and the widest of a column's cells.
    int textWidth(int col, int row) const;
    int contentWidth(int col) const;
    // Room for every column, within the screen.
    int widthForColumns() const;
    int fixedWidth() const;
    // The scroll range that starts after the fixed rows or columns.
    void limitScrolling(bool columns);
    // The headers' offsets, which place the cells, for the scroll bars' values.
    void alignOffsets();
    // Paints the fixed cells of a strip: the fixed rows (with the corner) or
    // the fixed columns below them.
    void paintFixedCells(QPainter& painter, bool rows, const QRect& strip);
    void paintFixedCell(QPainter& painter, int col, int row, const QRect& rect);
    void setSizeOf(bool columns, int index, int size);
    bool canSelect(int col, int row);
    // Gives every cell from (firstCol, firstRow) on an item styled for its place.
    void styleCells(int firstRow, int firstCol);
    void styleCell(int col, int row);

    int fixedRows_ = 1;
    int fixedCols_ = 1;
    int defaultRowHeight_ = 24;
    GridOptions options_;
    CellPainter painter_;
    FixedStrip* fixedRowsStrip_;
    FixedStrip* fixedColsStrip_;
    bool layingOut_ = false;
    bool isList_ = false;
    std::vector<QPointer<QWidget>> rowCommands_;
};

}  // namespace ui
