#include "ui/testing/Wheel.h"

#include <QApplication>
#include <QWheelEvent>
#include <QWidget>
#include <QtTest/qtestspontaneevent.h>

namespace ui {

void TurnWheel(QWidget& over, int notches)
{
    QWidget* window = over.window();
    const QPoint inWindow = over.mapTo(window, over.rect().center());
    QWidget* target = window->childAt(inWindow);
    if (!target) target = window;
    const QPointF at = target->mapFrom(window, inWindow);
    QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // As Qt Test sends its mouse clicks: spontaneous, straight to the
    // application, which delivers it as it delivers the window system's.
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    QApplication::instance()->notify(target, &wheel);
}

}  // namespace ui
