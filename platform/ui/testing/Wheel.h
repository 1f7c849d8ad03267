// The mouse wheel in tests, as the window system turns it.
#pragma once

class QWidget;

namespace ui {

// Turns the wheel `notches` notches over the middle of `over` (positive
// away from the user, which scrolls up). The turn reaches the deepest widget
// under the pointer as one from the window system does: Qt gives the focus
// as the widgets' policies say, and passes a turn not taken on to the
// parents.
void TurnWheel(QWidget& over, int notches);

}  // namespace ui
