/*
 * Gives the two scroll bars of an area a flat look through style sheets, one for each direction
 * with the measures swapped.
 */
#include "ui/ScrollBars.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

namespace ui {

void StyleScrollBars(QAbstractScrollArea& area)
{
    // The sheet sits on the bar itself, not on the area, so scroll bars of widgets inside the area
    // are not touched. It replaces any sheet the bar had. The 40px minimum keeps the handle easy
    // to grab over very long content, and the zero-sized line buttons remove the arrows.
    area.horizontalScrollBar()->setStyleSheet(
        "QScrollBar:horizontal { height: 14px; background: palette(window); border-top: 1px solid palette(midlight); }"
        "QScrollBar::handle:horizontal { background: palette(mid); min-width: 40px; margin: 3px 0; border-radius: 3px; }"
        "QScrollBar::handle:horizontal:hover { background: palette(dark); }"
        "QScrollBar::add-line:horizontal, QScrollBar::sub-line:horizontal { width: 0; }"
        "QScrollBar::add-page:horizontal, QScrollBar::sub-page:horizontal { background: none; }");
    area.verticalScrollBar()->setStyleSheet(
        "QScrollBar:vertical { width: 14px; background: palette(window); border-left: 1px solid palette(midlight); }"
        "QScrollBar::handle:vertical { background: palette(mid); min-height: 40px; margin: 0 3px; border-radius: 3px; }"
        "QScrollBar::handle:vertical:hover { background: palette(dark); }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }");
}

}  // namespace ui
