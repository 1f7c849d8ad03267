/*
 * Runs a screen from show to result, guards what the user typed, and locks the screen during long
 * work. beginModal() and endModal() bracket a modal show; cancelling by set_ModalResult() or
 * reject() passes through ConfirmDiscard() first. Those two and endModal() set the closing mark
 * before they hide the form, so the focus lost in hiding starts no field rule. watchTyping() hands
 * widgets to the ValueRecord, and eventFilter() tells it when input is coming. Each BusyScope
 * raises busy_ on the forms of its widgets, which reject() and closeEvent() obey, and BusyPause
 * lifts the live scopes for a while.
 */
#include "ui/Forms.h"

#include <QChildEvent>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include <algorithm>

#include "ui/Controls.h"
#include "ui/FormBody.h"
#include "ui/ValueRecord.h"

namespace ui {

QSize AvailableArea(const QWidget* form)
{
    const QScreen* screen = form->screen();
    if (!screen) return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    // The least frame allowed for; a real frame replaces it side by side only where it is wider.
    // With these margins, an available area of 1920x1040 leaves 1904x1000.
    QMargins frame(8, 32, 8, 8);
    if (const QWindow* window = form->window()->windowHandle()) {
        const QMargins framed = window->frameMargins();
        frame = QMargins(std::max(frame.left(), framed.left()), std::max(frame.top(), framed.top()),
                         std::max(frame.right(), framed.right()), std::max(frame.bottom(), framed.bottom()));
    }
    return screen->availableGeometry().size().shrunkBy(frame);
}

TForm::TForm(QWidget* parent) : QDialog(parent), values_(std::make_unique<ValueRecord>(*this)) {}

TForm::~TForm()
{
    // The screen's own part is gone already: nothing of it may run while
    // the widgets go (a focus leaving a field runs no rule).
    setClosing(true);
    // values_ is a member, destroyed before the base class deletes the child widgets, so it is
    // stopped while both still exist.
    values_->stop();
}

int TForm::ShowModal()
{
    return host().ShowModal(*this);
}

void TForm::Close()
{
    // Both ways ask about typed values: the first in set_ModalResult(), the second when QDialog's
    // close handling calls reject().
    if (showingModal_)
        set_ModalResult(mrCancel);
    else
        close();
}

void TForm::Release()
{
    deleteLater();
}

std::string TForm::Caption() const
{
    return windowTitle().toStdString();
}

void TForm::setCaption(const std::string& caption)
{
    setWindowTitle(QString::fromStdString(caption));
}

void TForm::set_ModalResult(int result)
{
    // A No leaves the old result in place and the form open. A form that is not visible is not
    // asked about.
    if (result == mrCancel && isVisible() && !ConfirmDiscard()) return;
    if (result != mrNone && isVisible()) setClosing(true);
    modalResult_ = result;
    // Calls the base directly: TForm::done() would work out modalResult_ anew.
    if (result != mrNone && isVisible()) QDialog::done(result);
}

void TForm::beginModal()
{
    modalResult_ = mrNone;
    setClosing(false);
    values_->restart();
    showingModal_ = true;
    show();
    FormShow();
    // What FormShow filled in may have grown the form.
    centreOnScreen();
}

void TForm::centreOnScreen()
{
    // Layout changes still queued would resize the form after it is centred, so they are carried
    // out first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (layout()) layout()->activate();
    const QScreen* screen = this->screen();
    if (!screen || !isWindow()) return;
    const QRect area = screen->availableGeometry();
    QRect frame = frameGeometry();
    frame.moveCenter(area.center());
    // A frame larger than the area keeps its top left corner in view: 1200 wide on an area of 1000
    // starting at 0 would centre at -100 and is put at 0.
    move(std::max(frame.left(), area.left()), std::max(frame.top(), area.top()));
}

int TForm::endModal()
{
    // A show that ended without a result counts as cancelled, and nothing is asked at this point.
    if (modalResult_ == mrNone) modalResult_ = mrCancel;
    setClosing(true);
    if (isVisible()) QDialog::done(modalResult_);
    showingModal_ = false;
    FormClose();
    return modalResult_;
}

void TForm::fitScreen()
{
    if (body_ || !layout()) return;
    // Measured before the move, because MoveBodyIntoScroll works out from it what the rest of the
    // form takes. The move happens once; later growth is taken up by the scroll area.
    const QSize need = sizeHint();
    const QSize room = AvailableArea(this);
    if (need.width() <= room.width() && need.height() <= room.height()) return;
    body_ = MoveBodyIntoScroll(*this, need);
}

namespace {

const char* const kWatched = "zozizTypingWatched";
const char* const kIgnored = "zozizTypingIgnored";
const char* const kDiscards = "zozizDiscardsTyped";
const std::string kDiscardQuestion = "¿Desea descartar los valores ingresados?";

// The widget a ChildPolished event brings, when it is one inside its window.
QWidget* PolishedChild(QEvent* event)
{
    if (event->type() != QEvent::ChildPolished) return nullptr;
    QObject* child = static_cast<QChildEvent*>(event)->child();
    if (!child->isWidgetType() || static_cast<QWidget*>(child)->isWindow()) return nullptr;
    return static_cast<QWidget*>(child);
}

}  // namespace

void TForm::DeclarePart(QWidget* container)
{
    values_->declarePart(container);
}

void TForm::MarkValuesRead(QWidget* part)
{
    values_->markRead(part);
}

void TForm::MarkValuesTyped(QWidget* part)
{
    values_->markTyped(part);
}

bool TForm::HasTypedValues(QWidget* part) const
{
    return values_->typed(part);
}

bool TForm::ConfirmDiscard(QWidget* part)
{
    if (!noQuestionReason_.empty() || !HasTypedValues(part)) return true;
    if (MessageDlg(kDiscardQuestion, MsgDlgType::Confirmation, {MsgDlgBtn::Yes, MsgDlgBtn::No}, this, MsgDlgBtn::No) !=
        mrYes)
        return false;
    // Once the values count as read, a later check in the same close does not ask again.
    MarkValuesRead(part);
    return true;
}

void TForm::DiscardsTyped(TComboBox* keySelector, QWidget* part)
{
    // The QPointer turns null if the part is deleted, and a null part means the whole form to
    // ConfirmDiscard().
    keySelector->SetPickGuard([this, part = QPointer<QWidget>(part)] { return ConfirmDiscard(part); });
}

void TForm::ConnectDiscarding(QPushButton* command, std::function<void()> handler, QWidget* part)
{
    command->setProperty(kDiscards, true);
    connect(command, &QAbstractButton::clicked, this,
            [this, handler = std::move(handler), part = QPointer<QWidget>(part)] {
                if (ConfirmDiscard(part)) handler();
            });
}

namespace {

// One report for all forms, made on first use. While it is empty, reportOverwrite() does nothing.
TForm::OverwriteReport& overwriteReport()
{
    static TForm::OverwriteReport report;
    return report;
}

const char* const kClosing = "zozizClosing";

}  // namespace

TForm::OverwriteReport TForm::SetOverwriteReport(OverwriteReport report)
{
    std::swap(overwriteReport(), report);
    return report;
}

void TForm::reportOverwrite(const std::string& what) const
{
    if (overwriteReport()) overwriteReport()(what);
}

void TForm::setClosing(bool closing)
{
    setProperty(kClosing, closing);
}

bool TForm::IsClosing(const QWidget* widget)
{
    // A property, not a cast: it holds while the form's own destructor is
    // over and its widgets are being deleted.
    const QWidget* window = widget->window();
    return window && window->property(kClosing).toBool();
}

void TForm::IgnoresTyping(QWidget* field)
{
    field->setProperty(kIgnored, true);
}

bool TForm::DeclaredDiscarding(const QWidget* control)
{
    if (auto* selector = qobject_cast<const TComboBox*>(control)) return selector->HasPickGuard();
    return control->property(kDiscards).toBool();
}

bool TForm::TypingIgnored(const QWidget* field)
{
    // Starts at the field and climbs its parents, so marking a container covers everything inside
    // it.
    for (const QObject* o = field; o; o = o->parent())
        if (o->property(kIgnored).toBool()) return true;
    return false;
}

void TForm::NeverAsksToDiscard(std::string reason)
{
    noQuestionReason_ = std::move(reason);
}

void TForm::watchTyping(QWidget* widget)
{
    // A widget can come here more than once, from the walk below and from its own ChildPolished
    // event; the mark keeps it from being registered twice.
    if (widget->property(kWatched).toBool()) return;
    widget->setProperty(kWatched, true);
    // The form's own events reach event(), so it needs no filter on itself.
    if (widget != this) widget->installEventFilter(this);
    values_->watch(widget);
    // A form or popup inside keeps its own account.
    for (QObject* child : widget->children())
        if (child->isWidgetType() && !static_cast<QWidget*>(child)->isWindow()) watchTyping(static_cast<QWidget*>(child));
}

bool TForm::eventFilter(QObject* watched, QEvent* event)
{
    // A widget added inside one watched (a grid's cell editor, a grown row)
    // is watched once it is ready to show.
    if (QWidget* child = PolishedChild(event)) watchTyping(child);
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::InputMethod:
    case QEvent::Drop:
        // A filter runs before the widget gets the event, so the record hears of the input before
        // any value changes.
        values_->beforeInput();
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

bool TForm::event(QEvent* event)
{
    if (event->type() == QEvent::Polish) watchTyping(this);
    if (QWidget* child = PolishedChild(event)) watchTyping(child);
    const bool handled = QDialog::event(event);
    // The layout has just taken the content's new needs.
    if (event->type() == QEvent::LayoutRequest && isVisible()) fitScreen();
    return handled;
}

void TForm::setVisible(bool visible)
{
    if (visible) {
        setClosing(false);
        fitScreen();
    }
    // Qt makes the first push button the default one when a dialog shows;
    // here only a button the screen made default answers Enter.
    QList<QPushButton*> madeDefault;
    for (QPushButton* button : findChildren<QPushButton*>())
        if (button->isDefault()) madeDefault << button;
    QDialog::setVisible(visible);
    if (!visible) return;
    // Centred on the screen, never over its owner.
    centreOnScreen();
    for (QPushButton* button : findChildren<QPushButton*>())
        if (button->isDefault() && !madeDefault.contains(button)) button->setDefault(false);
}

// accept() and reject() end here through the virtual call. Rejected is stored as mrCancel; other
// results are kept as they are.
void TForm::done(int result)
{
    // Qt's ways to end a dialog (accept(), reject(), the close button) land here.
    modalResult_ = result == QDialog::Rejected ? int(mrCancel) : result;
    QDialog::done(modalResult_);
}

void TForm::reject()
{
    // Returning without hiding is the refusal: QDialog's close handling sees the form still
    // visible and ignores the close event.
    if (!isBusy() && ConfirmDiscard()) {
        setClosing(true);
        QDialog::reject();
    }
}

void TForm::closeEvent(QCloseEvent* event)
{
    if (isBusy()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
    if (!event->isAccepted()) return;
    setClosing(true);
    // In a modal show endModal() runs FormClose(), so running it here too would run it twice.
    if (!showingModal_) FormClose();
}

void TForm::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    // Accepted and dropped, because QDialog would answer Escape with reject().
    case Qt::Key_Escape:
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        for (QPushButton* button : findChildren<QPushButton*>()) {
            if (button->isDefault() && button->isVisible() && button->isEnabled()) {
                button->click();
                break;
            }
        }
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

namespace {

// The scopes alive, outermost first.
std::vector<BusyScope*>& liveScopes()
{
    static std::vector<BusyScope*> scopes;
    return scopes;
}

// BusyPause objects alive; only the first one releases the scopes and only the last one retakes
// them.
int pauses = 0;

}  // namespace

BusyScope::BusyScope()
{
    host().SetHourglass(true);
    liveScopes().push_back(this);
}

BusyScope::BusyScope(std::initializer_list<QWidget*> widgets) : BusyScope(std::vector<QWidget*>(widgets)) {}

BusyScope::BusyScope(const std::vector<QWidget*>& widgets)
{
    for (QWidget* widget : widgets) {
        if (!widget) continue;
        // Asks whether the widget was disabled in its own right, not whether it is enabled now. If
        // a panel and a button inside it are both held, disabling the panel already makes the
        // button's isEnabled() false, yet the button must come back enabled.
        held_.push_back({widget, !widget->testAttribute(Qt::WA_ForceDisabled)});
        widget->setEnabled(false);
        TForm* form = qobject_cast<TForm*>(widget->window());
        if (form && std::find(forms_.begin(), forms_.end(), form) == forms_.end()) {
            // Once per form and scope, however many of its widgets are held, to match the single
            // decrement in the destructor.
            ++form->busy_;
            forms_.push_back(form);
        }
    }
    host().SetHourglass(true);
    liveScopes().push_back(this);
}

BusyScope::~BusyScope()
{
    auto& scopes = liveScopes();
    scopes.erase(std::remove(scopes.begin(), scopes.end(), this), scopes.end());
    // A scope that ends under a pause has let go already; releasing again would switch the
    // hourglass off twice.
    if (!paused_) release();
    for (const QPointer<TForm>& form : forms_)
        if (form) --form->busy_;
}

void BusyScope::release()
{
    // Backwards, so that the oldest record wins. A widget listed twice is recorded as enabled,
    // then as disabled; undone in reverse, it ends enabled. BusyPause goes from the innermost
    // scope outwards for the same reason.
    for (auto held = held_.rbegin(); held != held_.rend(); ++held)
        if (held->widget) held->widget->setEnabled(held->wasEnabled);
    host().SetHourglass(false);
    paused_ = true;
}

void BusyScope::retake()
{
    // wasEnabled is not recorded again: it still holds the state from before the work. busy_ is
    // untouched by both release() and retake(), so the form cannot be closed during a pause.
    for (const Held& held : held_)
        if (held.widget) held.widget->setEnabled(false);
    host().SetHourglass(true);
    paused_ = false;
}

BusyPause::BusyPause()
{
    if (pauses++ > 0) return;
    const auto& scopes = liveScopes();
    for (auto scope = scopes.rbegin(); scope != scopes.rend(); ++scope)
        if (!(*scope)->paused_) (*scope)->release();
}

BusyPause::~BusyPause()
{
    if (--pauses > 0) return;
    // Scopes that ended during the pause have left the list, and one begun during it is not
    // paused, so neither is retaken.
    for (BusyScope* scope : liveScopes())
        if (scope->paused_) scope->retake();
}

}  // namespace ui
