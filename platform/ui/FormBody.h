// A form too large for its screen keeps its commands in view and scrolls the
// rest. Only Forms.cpp uses this.
#pragma once

#include <QScrollArea>

namespace ui {

// The scroll area that holds a form's body: as large as the body, but never
// larger than leaves the form inside its screen's room.
class FormBody : public QScrollArea {
    Q_OBJECT

public:
    // `around` is the room the rest of the form takes beside the body.
    FormBody(QWidget* form, QSize around);
    void setAround(QSize around);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QSize around_;
};

// Moves the body of the form's layout into a FormBody and answers it. The
// body is every item but the commands (push buttons, and boxes or rows that
// hold only push buttons), the status bar and a title label across the whole
// form, together with whatever of those lies between body items; it keeps
// its own arrangement. `need` is the size the form needs without scrolling.
// Answers nullptr when the form has no layout or no body.
FormBody* MoveBodyIntoScroll(QWidget& form, QSize need);

}  // namespace ui
