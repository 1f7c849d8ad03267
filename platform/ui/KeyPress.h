// The key-press hook of the controls that take typing.
#pragma once

#include <QWidget>

#include <functional>

namespace ui {

// Sees every typed key before the control does: Sender is the control typed
// in, Key the character typed, '\b' for backspace, '\r' for Enter, 27 for
// Escape. Setting Key to 0 swallows it; setting another character types that
// one instead. Navigation keys, Delete and shortcuts (Ctrl+C, Ctrl+V...) are
// not offered. Text pasted (by key, menu or middle click) or dropped into an
// edit with a hook is offered to it character by character: it goes in with
// the hook's replacements, or not at all when the hook swallows any of its
// characters (the edit keeps its text and beeps), since dropping one would
// leave another number than the one copied ("1e3" is not "13").
using KeyPressHook = std::function<void(QWidget* Sender, char16_t& Key)>;

}  // namespace ui
