// The mouse wheel changes no selector by accident: a combo box, date
// picker, spin box, tab bar or slider reacts to the wheel only while it has
// the keyboard focus. A turn over one without it goes on to what holds it
// (a form that scrolls scrolls) and leaves the focus where it was.
#pragma once

class QApplication;

namespace ui {

// Installs the guard on the application, once; the application object does
// it when it starts.
void InstallWheelGuard(QApplication& application);

}  // namespace ui
