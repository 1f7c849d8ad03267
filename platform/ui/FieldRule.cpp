/*
 * Hangs a callback on a field by way of an event filter. ConnectFieldRule makes a FieldRule, which
 * reads mouse releases and focus changes as Click, Enter or Exit and calls the rule for the ones
 * asked for; the event itself then goes on to the field. The filter is a named child of the field,
 * so it goes when the field goes, and HasFieldRule finds it by that name.
 */
#include "ui/FieldRule.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QWidget>

#include "ui/Forms.h"

#include <algorithm>
#include <vector>

namespace ui {

namespace {

const char* const kRuleName = "zozizFieldRule";
// A count and not a flag: the rule of one field may move the focus and start the rule of another
// before it ends.
int rulesRunning = 0;

class FieldRule : public QObject {
public:
    FieldRule(QWidget* field, std::initializer_list<FieldEvent> events, std::function<void()> rule)
        : QObject(field), events_(events), rule_(std::move(rule))
    {
        setObjectName(kRuleName);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Events that the rule itself causes on its field stop here, or the rule would start again
        // inside itself.
        if (running_ || !runs(*event)) return false;
        // A form that is closing or going runs none of its rules: the focus
        // its fields lose then is nobody's work, and the screen may be gone.
        auto* field = static_cast<QWidget*>(watched);
        if (TForm::IsClosing(field) || !TakesTyping(field)) return false;
        const QScopedValueRollback<bool> running(running_, true);
        ++rulesRunning;
        // Takes the count down even when the rule throws, as the rollback above does for running_.
        struct Ends {
            ~Ends() { --rulesRunning; }
        } ends;
        rule_();
        return false;
    }

private:
    bool runs(const QEvent& event) const
    {
        switch (event.type()) {
        case QEvent::MouseButtonRelease:
            return runsOn(FieldEvent::Click);
        case QEvent::FocusIn:
        case QEvent::FocusOut: {
            const Qt::FocusReason reason = static_cast<const QFocusEvent&>(event).reason();
            if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
            return runsOn(event.type() == QEvent::FocusIn ? FieldEvent::Enter : FieldEvent::Exit);
        }
        default:
            return false;
        }
    }

    bool runsOn(FieldEvent wanted) const { return std::find(events_.begin(), events_.end(), wanted) != events_.end(); }

    std::vector<FieldEvent> events_;
    std::function<void()> rule_;
    bool running_ = false;
};

}  // namespace

bool TakesTyping(const QWidget* field)
{
    if (!field->isEnabled()) return false;
    if (auto* edit = qobject_cast<const QLineEdit*>(field)) return !edit->isReadOnly();
    if (auto* spin = qobject_cast<const QAbstractSpinBox*>(field)) return !spin->isReadOnly();
    // A selector without a line edit has no read-only state to ask about, so it falls through to
    // true.
    if (auto* selector = qobject_cast<const QComboBox*>(field); selector && selector->lineEdit())
        return !selector->lineEdit()->isReadOnly();
    return true;
}

bool FieldRuleRunning()
{
    return rulesRunning > 0;
}

bool HasFieldRule(const QWidget* field)
{
    return field->findChild<QObject*>(kRuleName, Qt::FindDirectChildrenOnly) != nullptr;
}

void ConnectFieldRule(QWidget* field, std::initializer_list<FieldEvent> events, std::function<void()> rule)
{
    field->installEventFilter(new FieldRule(field, events, std::move(rule)));
}

}  // namespace ui
