#include "ui/Application.h"

#include <stdexcept>

#include "ui/Host.h"

namespace ui {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        host().ShowException(activeWindow(), error);
    } catch (...) {
        host().ShowException(activeWindow(), std::runtime_error("Error desconocido."));
    }
    return false;
}

}  // namespace ui
