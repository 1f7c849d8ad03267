// What a field looks like on the screen, for tests.
#pragma once

#include <QColor>

class QWidget;

namespace ui {

// The colour the field is filled with as it is drawn: the field is painted
// off screen and read just inside its frame, at the middle of its top edge,
// clear of its text. An edit to type in is white (its base colour); a
// read-only one shows the window's colour.
QColor ShownBackground(QWidget& field);

}  // namespace ui
