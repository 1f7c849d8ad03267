// Forms shown modally with a modal result, as the screens are written.
#pragma once

#include <QDialog>
#include <QPointer>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "ui/Host.h"
#include "ui/Property.h"

class QPushButton;

namespace ui {

class FormBody;
class TComboBox;

// The room a form may take: the available area of its screen less the
// window's frame (before the window manager has framed the window, room for
// a title bar and borders).
QSize AvailableArea(const QWidget* form);

// A screen. A subclass builds its controls in its constructor and, when it has
// a create handler, calls FormCreate() as the constructor's last line (a base
// constructor cannot reach the subclass's handler).
//
// Shown modally through the host: FormShow() runs once per show, with the
// form visible; setting ModalResult to anything but mrNone ends the show, and
// so does Close() (mrCancel) or the title bar's close button; FormClose() runs
// as the show ends. Escape does not close the form; Enter clicks the focused
// push button, or one the screen made default (setDefault), and no other.
//
// A form opens centred on its screen (not over the window that opened it),
// once FormShow() has filled it in.
//
// A form fits its screen (AvailableArea): when its layout needs more room,
// on showing or later when its content grows, its body moves into a scroll
// area sized to what the screen leaves, while its commands, status bar and
// title stay where the screen put them, always in view.
//
// Typed work is never thrown away without a question. The form notices what
// its user types, picks or ticks (never what the code sets): text typed in an
// edit or a grid's cell, a date picked, a tick box or radio button clicked, an
// item picked in a selector that is not a key selector. Those are its typed
// values until the screen calls MarkValuesRead(), after a read or a save that
// stored them. An action that would throw them away asks first,
// "¿Desea descartar los valores ingresados?": a key selector's pick
// (DiscardsTyped), a discarding command (ConnectDiscarding), and closing the
// form (title bar, Close(), ModalResult = mrCancel). No leaves everything as
// it was; Yes discards and goes on. A close with another result (a dialog's
// accepted save) does not ask.
class TForm : public QDialog {
    Q_OBJECT

public:
    explicit TForm(QWidget* parent = nullptr);

    int ShowModal();
    // Ends a modal show with mrCancel; hides a form shown without a modal loop.
    void Close();
    // Deletes the form once the current event is over.
    void Release();

    std::string Caption() const;
    void setCaption(const std::string& caption);

    int get_ModalResult() const { return modalResult_; }
    void set_ModalResult(int result);
    Property<TForm, int, &TForm::get_ModalResult, &TForm::set_ModalResult> ModalResult{this};

    virtual void FormCreate() {}
    virtual void FormShow() {}
    virtual void FormClose() {}

    // For hosts: beginModal() resets the result, shows the form and runs
    // FormShow(); endModal() hides it, runs FormClose() and answers the
    // result (mrCancel when none was set).
    void beginModal();
    int endModal();
    bool isShowingModal() const { return showingModal_; }
    // True while a BusyScope holds one of its widgets: closing is refused.
    bool isBusy() const { return busy_ > 0; }

    // The values shown are the ones read: after a read, a save that stored
    // them, a mode switch that reloads.
    void MarkValuesRead();
    // The user typed, picked or ticked a value since the last MarkValuesRead().
    bool HasTypedValues() const;
    // A value the user changed through a command (a row added, a list
    // member removed, a workbook's values put on the screen) counts as typed.
    void MarkValuesTyped();
    // Nothing typed: true. Otherwise asks whether to discard what was typed:
    // Yes marks the values read and answers true, No answers false.
    bool ConfirmDiscard();
    // A selector whose pick reads other values: a user's pick first asks, and
    // No puts back the item shown before and runs no change rule.
    void DiscardsTyped(TComboBox* keySelector);
    // A command that throws typed values away: a click runs `handler` only
    // when ConfirmDiscard() agrees.
    void ConnectDiscarding(QPushButton* command, std::function<void()> handler);
    // A field whose typing or pick holds no value to keep: a key typed to
    // choose what is shown, a choice of how to show it.
    static void IgnoresTyping(QWidget* field);
    // For tests and listings: a key selector or discarding command of its
    // form; a field whose typing holds no value.
    static bool DeclaredDiscarding(const QWidget* control);
    static bool TypingIgnored(const QWidget* field);
    // For a form that must never ask (nothing it holds is work to keep): the
    // reason, shown where the forms are listed. Empty when it asks.
    void NeverAsksToDiscard(std::string reason);
    const std::string& NoDiscardQuestionReason() const { return noQuestionReason_; }

    void setVisible(bool visible) override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;
    void reject() override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class BusyScope;

    void fitScreen();
    void centreOnScreen();
    // Notices the user's edits in `widget` and everything inside it, now and
    // in what is added later.
    void watchTyping(QWidget* widget);
    void noteTyped(QWidget* source);

    QPointer<FormBody> body_;
    int modalResult_ = 0;
    bool showingModal_ = false;
    int busy_ = 0;
    bool typed_ = false;
    std::string noQuestionReason_;
};

// Long work on a screen: disables the given widgets (the screen's commands
// and its exit), keeps their form from closing, and shows the hourglass;
// everything comes back when the scope ends, however it ends.
class BusyScope {
public:
    BusyScope();  // only the hourglass
    BusyScope(std::initializer_list<QWidget*> widgets);
    explicit BusyScope(const std::vector<QWidget*>& widgets);
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    friend class BusyPause;
    void release();
    void retake();

    struct Held {
        QPointer<QWidget> widget;
        bool wasEnabled;
    };
    std::vector<Held> held_;
    std::vector<QPointer<TForm>> forms_;
    bool paused_ = false;
};

// No message shows under the hourglass: while one lives, every BusyScope
// lets go (hourglass off, commands as they were before the work) and takes
// hold again when it ends, if the work goes on. The message calls of Host.h
// hold one; a screen that shows a dialog of its own under a BusyScope holds
// one around it. The forms stay unclosable meanwhile.
class BusyPause {
public:
    BusyPause();
    ~BusyPause();
    BusyPause(const BusyPause&) = delete;
    BusyPause& operator=(const BusyPause&) = delete;
};

}  // namespace ui
