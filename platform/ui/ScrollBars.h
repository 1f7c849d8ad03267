// One look for every scroll bar of the forms: form bodies and grids alike.
#pragma once

class QAbstractScrollArea;

namespace ui {

// Draws the area's scroll bars with a handle darker than its track. In the
// default style the handle is the light part: content a little larger than
// its area gets a handle nearly as long as the bar, and the short dark track
// beside it reads as the handle, at the wrong end.
void StyleScrollBars(QAbstractScrollArea& area);

}  // namespace ui
