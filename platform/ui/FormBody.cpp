/*
 * Splits a form's top layout in two: the items to scroll go into a FormBody, and the rest stay
 * where they were. MoveBodyIntoScroll lists the items with their cells (placeItems), widens the
 * body to one full rectangle (bodyCells), and moves that rectangle into an inner layout of the
 * same kind, leaving the scroll area in the gap. From then on the inner layout fixes the content's
 * size, and FormBody::sizeHint turns that size into what the form's layout gets, cut to the room
 * on the screen.
 */
#include "ui/FormBody.h"

#include <QBoxLayout>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>

#include <algorithm>
#include <vector>

#include "ui/Forms.h"
#include "ui/ScrollBars.h"

namespace ui {

FormBody::FormBody(QWidget* form, QSize around) : QScrollArea(form), around_(around)
{
    setObjectName("CuerpoDesplazable");
    setFrameShape(QFrame::NoFrame);
    // The content keeps the size its own layout fixes; the scroll area must not stretch or squeeze
    // it.
    setWidgetResizable(false);
    StyleScrollBars(*this);
}

void FormBody::setAround(QSize around)
{
    around_ = around;
    updateGeometry();
}

QSize FormBody::sizeHint() const
{
    const QWidget* content = widget();
    if (!content) return QScrollArea::sizeHint();
    const QSize need = content->sizeHint();
    // The room left for the body; never so little that nothing of it shows.
    const QSize room = (AvailableArea(window()) - around_).expandedTo(QSize(120, 120));
    const int barHeight = horizontalScrollBar()->sizeHint().height();
    const int barWidth = verticalScrollBar()->sizeHint().width();
    QSize hint = need;
    // A bar takes room from the other direction, so one can bring on the other. With a need of
    // 1190x900, a room of 1200x800 and bars of 15, the height is too much, the vertical bar makes
    // the width 1205, and that now needs a horizontal bar too.
    bool down = hint.height() > room.height();
    if (down) hint.rwidth() += barWidth;
    const bool across = hint.width() > room.width();
    if (across) hint.rheight() += barHeight;
    if (across && !down && hint.height() > room.height()) hint.rwidth() += barWidth;
    const int frame = 2 * frameWidth();
    return hint.boundedTo(room) + QSize(frame, frame);
}

// QScrollArea filters the events of the widget it holds, so the content's resizes arrive here.
bool FormBody::eventFilter(QObject* watched, QEvent* event)
{
    // The body's layout fixes its size: a new size is a new need.
    if (watched == widget() && event->type() == QEvent::Resize) updateGeometry();
    return QScrollArea::eventFilter(watched, event);
}

namespace {

// What an item of the form's layout is to the scrolling.
enum class Part {
    Body,
    InView,   // commands, status bar, title
    Neutral,  // a spacer: goes with whatever surrounds it
};

// Goes down through containers until it meets buttons. The status bar is tested before its
// children are looked at, and other buttons (a check box, a radio button) and labels count as
// content. An empty container is not a command box: all_of alone would say yes to it.
bool holdsOnlyCommands(const QWidget* widget)
{
    if (qobject_cast<const QPushButton*>(widget) || qobject_cast<const QStatusBar*>(widget)) return true;
    if (qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLabel*>(widget)) return false;
    const QList<QWidget*> children = widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    return !children.isEmpty() && std::all_of(children.begin(), children.end(), holdsOnlyCommands);
}

Part partOf(QLayoutItem* item, bool acrossForm)
{
    if (QWidget* widget = item->widget()) {
        if (holdsOnlyCommands(widget) || (acrossForm && qobject_cast<QLabel*>(widget))) return Part::InView;
        return Part::Body;
    }
    if (QLayout* layout = item->layout()) {
        Part part = Part::Neutral;
        for (int i = 0; i < layout->count(); ++i) {
            // One body item makes the whole nested layout body, since a layout moves as one. A
            // label in here never counts as a title: a row of label and button is body, a row of
            // spacer and button stays in view.
            const Part inner = partOf(layout->itemAt(i), false);
            if (inner == Part::Body) return Part::Body;
            if (inner == Part::InView) part = Part::InView;
        }
        return part;
    }
    return Part::Neutral;
}

struct Placed {
    QLayoutItem* item;
    QRect cells;  // x: column, y: row
    bool body;
};

// The layout's items with the cells they take; empty for a layout that is
// neither a grid nor a box.
std::vector<Placed> placeItems(QLayout& layout)
{
    std::vector<Placed> placed;
    if (auto* grid = qobject_cast<QGridLayout*>(&layout)) {
        for (int i = 0; i < grid->count(); ++i) {
            int row = 0, column = 0, rows = 1, columns = 1;
            grid->getItemPosition(i, &row, &column, &rows, &columns);
            // In a grid of four columns, a label that spans all four is a title; one that spans
            // three is body.
            const bool across = column == 0 && columns >= grid->columnCount();
            placed.push_back({grid->itemAt(i), QRect(column, row, columns, rows), partOf(grid->itemAt(i), across) == Part::Body});
        }
    } else if (auto* box = qobject_cast<QBoxLayout*>(&layout)) {
        const bool vertical = box->direction() == QBoxLayout::TopToBottom || box->direction() == QBoxLayout::BottomToTop;
        for (int i = 0; i < box->count(); ++i)
            placed.push_back({box->itemAt(i), vertical ? QRect(0, i, 1, 1) : QRect(i, 0, 1, 1),
                              partOf(box->itemAt(i), vertical) == Part::Body});
    }
    return placed;
}

// The cells of the body: those of its items, and of any other item that lies
// among them.
QRect bodyCells(std::vector<Placed>& placed)
{
    QRect cells;
    for (const Placed& p : placed)
        if (p.body) cells |= p.cells;
    // Taking in an item can widen the rectangle over further items, so this repeats until a pass
    // adds nothing. In a vertical box with edits at 0 and 2 and a button at 1, the edits unite to
    // rows 0 to 2 and the button joins them. It ends because an item joins only once.
    for (bool grew = true; grew && !cells.isNull();) {
        grew = false;
        for (Placed& p : placed) {
            if (p.body || !p.cells.intersects(cells)) continue;
            p.body = true;
            cells |= p.cells;
            grew = true;
        }
    }
    return cells;
}

void moveGridBody(QGridLayout& grid, const std::vector<Placed>& placed, QRect cells, FormBody& body)
{
    auto* inner = new QGridLayout(body.widget());
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setHorizontalSpacing(grid.horizontalSpacing());
    inner->setVerticalSpacing(grid.verticalSpacing());
    // Makes the content widget follow the layout's size hint, which is what sends the Resize that
    // FormBody::eventFilter waits for.
    inner->setSizeConstraint(QLayout::SetFixedSize);
    for (int row = cells.top(); row <= cells.bottom(); ++row) {
        inner->setRowStretch(row - cells.top(), grid.rowStretch(row));
        inner->setRowMinimumHeight(row - cells.top(), grid.rowMinimumHeight(row));
    }
    for (int column = cells.left(); column <= cells.right(); ++column) {
        inner->setColumnStretch(column - cells.left(), grid.columnStretch(column));
        inner->setColumnMinimumWidth(column - cells.left(), grid.columnMinimumWidth(column));
    }
    for (const Placed& p : placed) {
        if (!p.body) continue;
        // Looked up by pointer each time, because every takeAt shifts the indexes of the items
        // after it.
        QLayoutItem* item = grid.takeAt(grid.indexOf(p.item));
        const QRect at = p.cells.translated(-cells.topLeft());
        if (QWidget* widget = item->widget()) {
            inner->addWidget(widget, at.y(), at.x(), at.height(), at.width(), item->alignment());
            // addWidget makes a new item for the widget, so the old one is deleted here. A nested
            // layout or a spacer is its own item and passes to the inner layout whole.
            delete item;
        } else if (QLayout* layout = item->layout()) {
            inner->addLayout(layout, at.y(), at.x(), at.height(), at.width(), item->alignment());
        } else {
            inner->addItem(item, at.y(), at.x(), at.height(), at.width(), item->alignment());
        }
    }
    grid.addWidget(&body, cells.y(), cells.x(), cells.height(), cells.width());
}

void moveBoxBody(QBoxLayout& box, QRect cells, FormBody& body)
{
    auto* inner = new QBoxLayout(box.direction(), body.widget());
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(box.spacing());
    inner->setSizeConstraint(QLayout::SetFixedSize);
    const bool vertical = box.direction() == QBoxLayout::TopToBottom || box.direction() == QBoxLayout::BottomToTop;
    const int first = vertical ? cells.top() : cells.left();
    const int count = vertical ? cells.height() : cells.width();
    for (int n = 0; n < count; ++n) {
        // Read before takeAt, which drops the stretch along with the item. The index stays at
        // first throughout: each take brings the next body item down to it.
        const int stretch = box.stretch(first);
        QLayoutItem* item = box.takeAt(first);
        if (QWidget* widget = item->widget()) {
            inner->addWidget(widget, stretch, item->alignment());
            delete item;
        } else if (QLayout* layout = item->layout()) {
            inner->addLayout(layout, stretch);
        } else {
            inner->addItem(item);
            inner->setStretch(inner->count() - 1, stretch);
        }
    }
    box.insertWidget(first, &body);
}

}  // namespace

FormBody* MoveBodyIntoScroll(QWidget& form, QSize need)
{
    QLayout* layout = form.layout();
    if (!layout) return nullptr;
    std::vector<Placed> placed = placeItems(*layout);
    const QRect cells = bodyCells(placed);
    // Also the way out for a layout that is neither grid nor box, as placeItems gives no items for
    // it; below, what is not a grid is therefore a box.
    if (cells.isNull()) return nullptr;

    // The body's widgets move within the form's own window, so the focus
    // order stays as the screen made it.
    auto* body = new FormBody(&form, QSize());
    body->setWidget(new QWidget);
    body->widget()->setObjectName("Cuerpo");
    if (auto* grid = qobject_cast<QGridLayout*>(layout))
        moveGridBody(*grid, placed, cells, *body);
    else
        moveBoxBody(*qobject_cast<QBoxLayout*>(layout), cells, *body);
    // The content's size must be settled before it is subtracted. If the form needs 1300x900 and
    // the content 1300x800, the rest takes 0x100, and a screen room of 1000x700 then leaves the
    // body 1000x600.
    body->widget()->layout()->activate();
    body->setAround((need - body->widget()->sizeHint()).expandedTo(QSize(0, 0)));
    return body;
}

}  // namespace ui
