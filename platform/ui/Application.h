#pragma once

#include <QApplication>

namespace ui {

// The application object. It runs in Spanish (Peru): Qt's own texts
// (standard buttons, the file, folder and print dialogs) and names (months
// and days of the calendars) come in Spanish. An error that escapes an event handler
// is shown in the host's error box and the program goes on; the screen stays
// usable. A selector changes on a wheel turn only while it has the keyboard
// focus (WheelGuard.h).
class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Installs Qt's Spanish translations (qtbase_es) in the running application;
// false, with a warning in the log, when they cannot be found.
bool InstalaTraduccionesQt();

}  // namespace ui
