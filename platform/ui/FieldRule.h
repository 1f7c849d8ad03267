// A field's own rule, run when the user clicks the field, enters it or
// leaves it, and only while the field takes typing: a read-only or disabled
// field shows what it holds and runs nothing, whatever the mouse or the
// focus does over it. Nor does a field of a form that is closing or being
// destroyed.
#pragma once

#include <functional>
#include <initializer_list>

class QWidget;

namespace ui {

enum class FieldEvent { Click, Enter, Exit };

// Runs `rule` on the `events` of `field` (a click is the mouse button coming
// up over it). Entering and leaving count once per real focus change: the
// focus a message box or a popup takes and gives back runs nothing, and
// neither does anything that arrives while the rule itself runs (its own
// message). A field takes typing while it is enabled and, being an edit, a
// date or a selector that can be typed in, not read-only.
void ConnectFieldRule(QWidget* field, std::initializer_list<FieldEvent> events, std::function<void()> rule);

// The field takes typing now.
bool TakesTyping(const QWidget* field);

// A field's rule is running now (what it changes is its answer to the
// field, shown to the user with its message).
bool FieldRuleRunning();

// For tests: the field has a rule of its own.
bool HasFieldRule(const QWidget* field);

}  // namespace ui
