#pragma once

#include <QApplication>

namespace ui {

// The application object. An error that escapes an event handler is shown in
// the host's error box and the program goes on; the screen stays usable.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace ui
