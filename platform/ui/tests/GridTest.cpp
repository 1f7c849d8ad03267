/*
 * Tests TStringGrid from the outside, with mouse clicks, keys, selections and the pixels it
 * paints. The grid's own interface addresses cells by column and then row, while Qt's item() takes
 * the row first; the fixture's helpers translate between the two. The fixture builds a fresh,
 * visible grid for each test and counts its OnClick signals. The scrolling tests make larger grids
 * of their own, and must let events run before they read geometry or pixels.
 */
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "ui/Grid.h"

namespace {

using ui::TStringGrid;

// A 3 x 4 grid (one header row, one fixed column), shown offscreen.
class UiGrid : public ::testing::Test {
protected:
    // At the default 64 by 24 cells the grid needs about 192 by 96 pixels, so 400 by 300 shows
    // every cell without scrolling. It has to be shown for the cells to have positions that clicks
    // can hit.
    void SetUp() override
    {
        grid.ColCount = 3;
        grid.RowCount = 4;
        grid.resize(400, 300);
        grid.show();
        // Connected after the grid is set up, so the count holds only what the test itself causes.
        QObject::connect(&grid, &TStringGrid::OnClick, [this] { ++clicks; });
    }

    // Swaps the order for Qt and answers in viewport coordinates. The cell must exist.
    QPoint centreOf(int col, int row) { return grid.visualItemRect(grid.item(row, col)).center(); }
    // Sent to the viewport, not the grid, because the cell's position is relative to the viewport.
    void click(int col, int row) { QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, centreOf(col, row)); }

    std::vector<std::pair<int, int>> selectedCells()
    {
        std::vector<std::pair<int, int>> cells;
        for (const QModelIndex& index : grid.selectionModel()->selectedIndexes())
            cells.emplace_back(index.column(), index.row());
        // Sorted by column and then row, so comparisons do not depend on the order in which cells
        // were selected.
        std::sort(cells.begin(), cells.end());
        return cells;
    }

    TStringGrid grid;
    int clicks = 0;
};

TEST_F(UiGrid, StartsAsTheClassicGrid)
{
    // Hides the fixture's grid on purpose, as that one no longer has its default size.
    TStringGrid grid;
    EXPECT_EQ(grid.ColCount, 5);
    EXPECT_EQ(grid.RowCount, 5);
    EXPECT_EQ(grid.FixedRows, 1);
    EXPECT_EQ(grid.FixedCols, 1);
    EXPECT_EQ(grid.ColWidths[2], 64);
    EXPECT_EQ(grid.RowHeights[2], 24);
    // The current cell starts at the first one outside the fixed row and column.
    EXPECT_EQ(grid.Row, 1);
    EXPECT_EQ(grid.Col, 1);
    // The header row is an ordinary row of cells, so Qt's own headers stay out of sight.
    EXPECT_TRUE(grid.horizontalHeader()->isHidden());
    EXPECT_TRUE(grid.verticalHeader()->isHidden());
}

TEST_F(UiGrid, CellsAreAddressedColumnThenRow)
{
    const std::vector<std::tuple<int, int, std::string>> cases = {
        {0, 0, "Código"}, {2, 0, "Descripción"}, {1, 3, "3.712"}, {2, 1, ""}, {0, 2, "Compañía"},
    };
    // Each text is written once and read back three ways, through Cells, Cell and Qt's item.
    // Accented texts check the conversion to and from UTF-8, and the empty one that a cell can be
    // blank.
    for (const auto& [col, row, text] : cases) {
        grid.Cells[col][row] = text;
        const std::string read = grid.Cells[col][row];
        EXPECT_EQ(read, text) << col << "," << row;
        EXPECT_EQ(grid.Cell(col, row), text);
        EXPECT_EQ(grid.item(row, col)->text().toStdString(), text) << "column " << col << " is Qt's column";
    }
    grid.Cells[1][1] = grid.Cells[1][3];  // copies the text, not the reference
    grid.Cells[1][3] = "otro";
    // The source cell now says "otro", while the copy still holds the text it had when it was
    // assigned.
    EXPECT_TRUE(grid.Cells[1][1] == "3.712");
    EXPECT_EQ("(" + grid.Cells[1][3] + ")", "(otro)");
}

TEST_F(UiGrid, OutsideTheGridReadsEmptyAndRefusesWrites)
{
    // Valid columns are 0 to 2 and valid rows 0 to 3, so 3 and 4 are the first indexes outside.
    EXPECT_EQ(grid.Cell(3, 0), "");
    EXPECT_EQ(grid.Cell(0, 4), "");
    EXPECT_EQ(grid.Cell(-1, 0), "");
    // A read outside the grid is harmlessly empty, but a write would lose the text, so it throws
    // instead.
    EXPECT_THROW(grid.Cells[3][0] = "x", std::out_of_range);
    EXPECT_THROW(grid.Cells[0][4] = "x", std::out_of_range);
    EXPECT_THROW(grid.Row = 4, std::out_of_range);
}

TEST_F(UiGrid, GrowingKeepsCellsAndShrinkingDropsThem)
{
    for (int row = 0; row < 4; ++row) grid.Cells[1][row] = "f" + std::to_string(row);
    // Rows go from 4 to 2 to 5 and columns from 3 to 2 to 3, so rows 2 to 4 and column 2 are all
    // new cells afterwards.
    grid.RowCount = 2;
    grid.ColCount = 2;
    grid.RowCount = grid.RowCount + 3;
    grid.ColCount = 3;

    EXPECT_EQ(grid.RowCount, 5);
    EXPECT_EQ(grid.Cells[1][0].str(), "f0");
    EXPECT_EQ(grid.Cells[1][1].str(), "f1");
    EXPECT_EQ(grid.Cells[1][2].str(), "") << "row 2 was dropped by the shrink";
    EXPECT_EQ(grid.Cells[1][3].str(), "");
    // New cells behave as the old ones: the header row stays fixed.
    EXPECT_FALSE(grid.item(0, 2)->flags() & Qt::ItemIsSelectable);
    // Both cells checked lie in the recreated column; only the one below the header may be
    // selected.
    EXPECT_TRUE(grid.item(4, 2)->flags() & Qt::ItemIsSelectable);
}

TEST_F(UiGrid, FixedRowsAndColumnsCannotBeSelected)
{
    // Row 1 becomes a header too, so the three clicks below hit both header rows and the fixed
    // column.
    grid.FixedRows = 2;
    click(1, 0);
    click(2, 1);
    click(0, 3);  // fixed column
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(selectedCells().empty());

    click(2, 3);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(grid.Row, 3);
    EXPECT_EQ(grid.Col, 2);

    // Moves from row 3 to row 2, the first below the two header rows, so the next Up has nowhere
    // to go.
    QTest::keyClick(&grid, Qt::Key_Up);
    EXPECT_EQ(grid.Row, 2);
    EXPECT_EQ(clicks, 2) << "moving with the keys is a click too";
    QTest::keyClick(&grid, Qt::Key_Up);
    EXPECT_EQ(grid.Row, 2) << "the header rows cannot be reached with the keys";
    // The first Left moves from column 2 to 1 and counts as the third click. The second is stopped
    // by the fixed column and, like the blocked Up, adds none.
    QTest::keyClick(&grid, Qt::Key_Left);
    QTest::keyClick(&grid, Qt::Key_Left);
    EXPECT_EQ(grid.Col, 1) << "nor the fixed column";
    EXPECT_EQ(clicks, 3);
}

TEST_F(UiGrid, ColumnWidthMinusOneHidesTheColumn)
{
    // The hidden state reads back as the same -1 that was written, so code can test for it.
    grid.ColWidths[1] = -1;
    EXPECT_TRUE(grid.isColumnHidden(1));
    EXPECT_EQ(grid.ColWidths[1], -1);

    grid.ColWidths[1] = 40;
    // A width of 0 is kept as 0 and is not turned into the -1 of a hidden column.
    grid.ColWidths[2] = 0;
    EXPECT_FALSE(grid.isColumnHidden(1));
    EXPECT_EQ(grid.ColWidths[1], 40);
    EXPECT_EQ(grid.ColWidths[2], 0);
}

TEST_F(UiGrid, RowSelectSelectsTheWholeRowOutsideTheFixedColumn)
{
    using Cells = std::vector<std::pair<int, int>>;
    click(1, 2);
    EXPECT_EQ(selectedCells(), (Cells{{1, 2}}));

    // Options is read, extended and assigned back as a whole; the grid reacts to the assignment.
    // Column 0 is fixed, so a full row here means columns 1 and 2.
    grid.Options = grid.Options << ui::goRowSelect;
    EXPECT_EQ(selectedCells(), (Cells{{1, 2}, {2, 2}})) << "switching on selects the current row";
    click(2, 3);
    EXPECT_EQ(selectedCells(), (Cells{{1, 3}, {2, 3}}));
    EXPECT_TRUE(grid.Options.get().Contains(ui::goRowSelect));

    grid.Options = grid.Options >> ui::goRowSelect;
    click(1, 1);
    EXPECT_EQ(selectedCells(), (Cells{{1, 1}}));
}

TEST_F(UiGrid, ReplacingTheRowsOfAListLeavesNoRowPickedAndItsCommandsOff)
{
    QPushButton editar("Editar");
    QPushButton eliminar("Eliminar");
    int replaced = 0;
    QObject::connect(&grid, &TStringGrid::OnRowsReplaced, [&] { ++replaced; });

    // A grid that is no list keeps its current cell when it grows or shrinks.
    click(1, 3);
    // Without whole-row selection the current row survives a change of RowCount, and
    // OnRowsReplaced stays silent.
    grid.RowCount = 5;
    EXPECT_EQ(grid.currentRow(), 3);
    EXPECT_EQ(replaced, 0);

    // From here on the grid acts as a list: setting RowCount drops the picked row and turns these
    // buttons off.
    grid.SetRowCommands({&editar, &eliminar});
    grid.Options = grid.Options << ui::goRowSelect;
    for (int rows : {3, 3, 6}) {  // a row gone, the same count, rows added
        // Row 2 exists in each round, even with 3 rows, so there is a picked row to lose.
        click(1, 2);
        // Enabled by hand, so that finding the buttons off afterwards can only be the grid's
        // doing.
        editar.setEnabled(true);
        eliminar.setEnabled(true);
        ASSERT_FALSE(selectedCells().empty());
        grid.RowCount = rows;
        EXPECT_TRUE(selectedCells().empty()) << rows << " rows";
        EXPECT_EQ(grid.currentRow(), -1) << rows << " rows";
        EXPECT_FALSE(editar.isEnabled()) << rows << " rows";
        EXPECT_FALSE(eliminar.isEnabled()) << rows << " rows";
    }
    // One signal per assignment: 5 to 3, 3 to 3 and 3 to 6. Setting the same count still means the
    // rows were replaced.
    EXPECT_EQ(replaced, 3);
    EXPECT_TRUE(grid.Options.get().Contains(ui::goRowSelect)) << "whole-row selection stays on";
}

TEST_F(UiGrid, SelectCellCanRefuseTheMove)
{
    // The flag arrives by reference, and clearing it vetoes the move. Only row 2 is refused.
    QObject::connect(&grid, &TStringGrid::OnSelectCell, [](int, int row, bool& CanSelect) {
        if (row == 2) CanSelect = false;
    });
    click(1, 1);
    click(1, 2);
    EXPECT_EQ(grid.Row, 1);
    // Down from row 1 leads to the refused row 2; the move is dropped and does not skip on to row
    // 3.
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(grid.Row, 1);
    // Row 3 can still be reached directly, since the veto concerns the target and not the rows
    // between.
    click(1, 3);
    EXPECT_EQ(grid.Row, 3);
}

TEST_F(UiGrid, CellsAreReadOnlyUnlessEditingIsOn)
{
    // An open editor is a visible line edit inside the viewport. Visibility matters because Qt
    // deletes closed editors later, so a hidden one may still be found.
    auto editorOpen = [this] {
        for (QLineEdit* editor : grid.viewport()->findChildren<QLineEdit*>())
            if (editor->isVisible()) return true;
        return false;
    };
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, centreOf(1, 1));
    EXPECT_FALSE(editorOpen());

    grid.Options = grid.Options << ui::goEditing;
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, centreOf(1, 1));
    EXPECT_TRUE(editorOpen());
}

TEST_F(UiGrid, ACellTypedInTakesOnlyTheKeysOfTheGridsFilter)
{
    grid.Options = grid.Options << ui::goEditing;
    // The filter receives the key by reference and swallows it by setting it to 0; here it drops
    // lowercase letters only.
    grid.OnKeyPress = [](QWidget*, char16_t& Key) {
        if (Key >= u'a' && Key <= u'z') Key = 0;
    };
    click(1, 1);
    QTest::keyClick(&grid, '1');  // the first key opens the cell's editor
    QLineEdit* editor = nullptr;
    for (QLineEdit* abierto : grid.viewport()->findChildren<QLineEdit*>())
        if (abierto->isVisible()) editor = abierto;
    ASSERT_NE(editor, nullptr);
    // The cell already holds "1"; of "e3x,5y7" the filter lets through 3, the comma, 5 and 7,
    // which gives "13,57".
    QTest::keyClicks(editor, "e3x,5y7");
    EXPECT_EQ(editor->text().toStdString(), "13,57");
    grid.setCurrentCell(2, 1);  // another cell: the typed text is taken
    EXPECT_EQ(grid.Cell(1, 1), "13,57");
}

TEST_F(UiGrid, CellPainterPaintsEveryCellWithItsState)
{
    struct Painted {
        int col, row;
        bool fixed, selected;
    };
    std::vector<Painted> painted;
    // Selects a cell before the painter is installed, so the recorded states include one selected
    // cell.
    click(2, 2);
    grid.setCellPainter([&](TStringGrid& g, QPainter& painter, const QRect& rect, int col, int row,
                            const ui::GridDrawState& state) {
        EXPECT_EQ(&g, &grid);
        painted.push_back({col, row, state.Fixed, state.Selected});
        painter.fillRect(rect, Qt::green);
    });
    // Renders the grid at once, so the painter has run for the cells by the time this returns.
    const QImage image = grid.grab().toImage();

    // A cell that was not painted is reported as a failure, and a zeroed record is returned so
    // that the remaining checks still run.
    auto find = [&](int col, int row) {
        for (const Painted& p : painted)
            if (p.col == col && p.row == row) return p;
        ADD_FAILURE() << "cell " << col << "," << row << " not painted";
        return Painted{};
    };
    EXPECT_TRUE(find(0, 0).fixed);
    EXPECT_TRUE(find(2, 0).fixed);
    EXPECT_TRUE(find(0, 2).fixed);
    EXPECT_FALSE(find(1, 1).fixed);
    EXPECT_TRUE(find(2, 2).selected);
    EXPECT_FALSE(find(1, 2).selected);
    // The cell's centre is relative to the viewport, but the image covers the whole grid, so the
    // viewport's offset is added.
    const QPoint inside = centreOf(1, 1) + grid.viewport()->pos();
    EXPECT_EQ(image.pixelColor(inside), QColor(Qt::green));
}

TEST(UiGridScrolling, FixedRowsAndColumnsStayInViewWhileTheRestScrolls)
{
    TStringGrid grid;
    // At the default sizes this is 768 by 960 pixels, far more than the window below, so it
    // scrolls both ways.
    grid.ColCount = 12;
    grid.RowCount = 40;
    // One colour per region: red for the header row, blue for the rest of the fixed column and
    // green elsewhere. A single pixel then tells which part is showing.
    grid.setCellPainter([](TStringGrid&, QPainter& painter, const QRect& rect, int col, int row,
                           const ui::GridDrawState&) {
        painter.fillRect(rect, row == 0 ? Qt::red : col == 0 ? Qt::blue : Qt::green);
    });
    grid.resize(320, 220);
    grid.show();
    QCoreApplication::processEvents();

    const QRect port = grid.viewport()->geometry();
    // With the default sizes the viewport starts 24 pixels below the frame and 64 to its right;
    // the fixed cells fill that margin.
    EXPECT_EQ(port.top(), grid.frameWidth() + grid.RowHeights[0]) << "the header row sits above the scrolling cells";
    EXPECT_EQ(port.left(), grid.frameWidth() + grid.ColWidths[0]);
    EXPECT_EQ(grid.visualItemRect(grid.item(1, 1)).topLeft(), QPoint(0, 0)) << "the first data cell is right below it";

    // The steps add up: one row down, then one column right, then 100 of each, which the scroll
    // bars cut back to their ends.
    for (const auto& [rowsDown, colsRight] : std::vector<std::pair<int, int>>{{1, 0}, {0, 1}, {100, 100}}) {
        grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->value() + rowsDown);
        grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->value() + colsRight);
        QCoreApplication::processEvents();
        const QImage image = grid.grab().toImage();
        // Halfway along the scrolling area and halfway down the header row; the next point does
        // the same for the fixed column.
        const QPoint header(port.left() + port.width() / 2, grid.frameWidth() + grid.RowHeights[0] / 2);
        const QPoint fixedColumn(grid.frameWidth() + grid.ColWidths[0] / 2, port.top() + port.height() / 2);
        EXPECT_EQ(image.pixelColor(header), QColor(Qt::red)) << "scrolled " << rowsDown << "," << colsRight;
        EXPECT_EQ(image.pixelColor(fixedColumn), QColor(Qt::blue)) << "scrolled " << rowsDown << "," << colsRight;
        EXPECT_EQ(image.pixelColor(port.center()), QColor(Qt::green));
    }
    // Row 39 and column 11 are the last ones, and after the final step they must fit inside the
    // viewport.
    EXPECT_LE(grid.visualItemRect(grid.item(39, 11)).bottom(), grid.viewport()->height())
        << "the last row and column can be reached";
    EXPECT_LE(grid.visualItemRect(grid.item(39, 11)).right(), grid.viewport()->width());

    // Asking for 0 yields 1, the index of the first row and column after the fixed ones.
    grid.verticalScrollBar()->setValue(0);
    grid.horizontalScrollBar()->setValue(0);
    EXPECT_EQ(grid.verticalScrollBar()->value(), 1) << "scrolling never brings a fixed row into the scrolling part";
    EXPECT_EQ(grid.horizontalScrollBar()->value(), 1);
}

}  // namespace

namespace {

// The colour in the middle of a scroll bar's handle, at its start.
QColor colorDelAsa(QScrollBar* barra)
{
    const QImage imagen = barra->grab().toImage();
    // Samples 10 pixels in from the start and halfway across the bar, so the handle must be at the
    // start of its track.
    return barra->orientation() == Qt::Vertical ? imagen.pixelColor(barra->width() / 2, 10)
                                                : imagen.pixelColor(10, barra->height() / 2);
}

}  // namespace

// A grid's bars and a form body's bars look alike: a handle darker than its track.
TEST(UiStringGrid, ItsScrollBarsLookAsTheFormBodysBars)
{
    ui::TStringGrid grid;
    // Needs far more room than 300 by 200 pixels in both directions, so both bars appear.
    grid.ColCount = 12;
    grid.RowCount = 200;
    grid.setFixedSize(300, 200);
    grid.show();
    QApplication::processEvents();
    for (QScrollBar* barra : {grid.verticalScrollBar(), grid.horizontalScrollBar()}) {
        ASSERT_TRUE(barra->isVisible());
        // Brings the handle to the start, where colorDelAsa takes its sample.
        barra->setValue(0);
        // Compared with the bar's own palette, so the test does not fix one particular colour.
        EXPECT_EQ(colorDelAsa(barra).rgb(), barra->palette().color(QPalette::Mid).rgb()) << int(barra->orientation());
    }
}
