#include "ui/WheelGuard.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTabBar>

namespace ui {

namespace {

// Widgets whose value or choice a wheel turn changes; a scroll bar only
// scrolls.
bool isSelector(const QWidget* widget)
{
    return qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget) ||
           qobject_cast<const QTabBar*>(widget) ||
           (qobject_cast<const QAbstractSlider*>(widget) && !qobject_cast<const QScrollBar*>(widget));
}

class WheelGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Polish && event->type() != QEvent::Wheel) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || !isSelector(widget)) return false;
        if (event->type() == QEvent::Polish) {
            // Qt gives a combo box or spin box the focus on a wheel turn
            // before the turn reaches it; it takes it by click and Tab only.
            if (widget->focusPolicy() == Qt::WheelFocus) widget->setFocusPolicy(Qt::StrongFocus);
            return false;
        }
        if (widget->hasFocus()) return false;
        // Not taken: Qt passes the turn on to the parent.
        event->ignore();
        return true;
    }
};

}  // namespace

void InstallWheelGuard(QApplication& application)
{
    static QPointer<WheelGuard> installed;
    if (installed) return;
    installed = new WheelGuard(&application);
    application.installEventFilter(installed);
}

}  // namespace ui
