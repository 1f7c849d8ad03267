// Forms shown modally with a modal result, as the screens are written.
#pragma once

#include <QDialog>
#include <QPointer>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "ui/Host.h"
#include "ui/Property.h"

class QPushButton;

namespace ui {

class FormBody;
class TComboBox;
class ValueRecord;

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
// Typed work is never thrown away without a question. Typed is what differs
// from what was read: the form keeps, for every value it holds (an edit's
// text, a grid's cell, a date, a tick, a radio button, the item of a selector
// that is not a key selector), the value last shown from code, and a value is
// typed while the user's edit of it differs from that. A value typed and put
// back is typed no more; a value the code sets is read, not typed.
//
// A form may be split into parts (DeclarePart), each what one of its saves
// stores: a bracket list, a grid, one limit. Values outside every declared
// part belong to the form's own part. A save marks read only its own part
// (MarkValuesRead(part)); the whole form is the part of a form with one save.
//
// An action that would throw typed values away asks first,
// "¿Desea descartar los valores ingresados?" (No is the default answer): a
// key selector's pick or a key typed into it (DiscardsTyped), a discarding
// command (ConnectDiscarding), closing the form (title bar, Close(),
// ModalResult = mrCancel). No leaves everything as it was; Yes discards and
// goes on. A close with another result (a dialog's accepted save) does not
// ask. Code that replaces a typed value without a question answered Yes
// loses it: that is reported (SetOverwriteReport), so that tests fail on it.
//
// No field rule runs on a form that is closing or being destroyed.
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

    ~TForm() override;

    // The values inside `container` are a part of their own: what one save
    // of the form stores.
    void DeclarePart(QWidget* container);
    // The values of `part` shown are the ones stored: after a save that
    // stored them. Without a part: every value of the form.
    void MarkValuesRead(QWidget* part = nullptr);
    // A value of `part` differs from what was read, or the part holds work
    // done through a command. Without a part: any part.
    bool HasTypedValues(QWidget* part = nullptr) const;
    // Work done through a command that leaves no value the user typed (a
    // row added, a list member removed, a workbook's values put on the
    // screen) counts as typed in `part` (the form's own part without one)
    // until the part is read or its work discarded.
    void MarkValuesTyped(QWidget* part = nullptr);
    // Nothing typed in `part` (any part without one): true. Otherwise asks
    // whether to discard what was typed: Yes marks the part read and answers
    // true, No answers false.
    bool ConfirmDiscard(QWidget* part = nullptr);
    // A selector whose pick reads the values of `part` (every part without
    // one): a user's pick, or a key typed into it, first asks, and No puts
    // back what it showed before and runs no change rule.
    void DiscardsTyped(TComboBox* keySelector, QWidget* part = nullptr);
    // A command that throws the typed values of `part` (every part without
    // one) away: a click runs `handler` only when ConfirmDiscard(part) agrees.
    void ConnectDiscarding(QPushButton* command, std::function<void()> handler, QWidget* part = nullptr);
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

    // Told each time code replaces a value the user typed, and no question
    // answered Yes let it go: the form, the value and what replaced it.
    // Answers the report installed before; none reports nothing.
    using OverwriteReport = std::function<void(const std::string& what)>;
    static OverwriteReport SetOverwriteReport(OverwriteReport report);

    // True once the form is closing or being destroyed, until it shows again.
    static bool IsClosing(const QWidget* widget);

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
    void setClosing(bool closing);
    void reportOverwrite(const std::string& what) const;

    friend class ValueRecord;

    QPointer<FormBody> body_;
    int modalResult_ = 0;
    bool showingModal_ = false;
    int busy_ = 0;
    std::unique_ptr<ValueRecord> values_;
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
