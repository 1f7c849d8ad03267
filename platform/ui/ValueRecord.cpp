/*
 * Remembers for each watched control the value last read and the values the user entered, to tell
 * whether a form holds unsaved input and to report entries that code replaced. User signals are
 * stored at once in userChanged; change signals only mark the control as pending, and settle later
 * compares what is shown with what was typed. Settling runs from a queued call, or sooner when
 * beforeInput, markRead or typed needs an up-to-date state. After stop, signals are ignored until
 * restart takes a fresh record.
 */
#include "ui/ValueRecord.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDate>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>
#include <optional>
#include <vector>

#include "ui/Controls.h"
#include "ui/FieldRule.h"
#include "ui/Forms.h"
#include "ui/Grid.h"

namespace ui {

namespace {

// The slot of a control that holds a single value. Grid cells use {col, row} from 0 up, so the two
// cannot collide.
const std::pair<int, int> kWhole{-1, -1};

// An edit that is only the inside of another control: a selector's or a
// date's text, a grid's cell editor.
bool IsInnerEdit(const QWidget* widget)
{
    // Such an edit is covered by watching the outer control, and following both would count one
    // entry twice. The walk ends at the window, after testing the window itself.
    for (const QObject* o = widget->parent(); o; o = o->parent()) {
        if (qobject_cast<const QComboBox*>(o) || qobject_cast<const QAbstractSpinBox*>(o) ||
            qobject_cast<const QAbstractItemView*>(o))
            return true;
        if (o->isWidgetType() && static_cast<const QWidget*>(o)->isWindow()) break;
    }
    return false;
}

// The numbers a text may stand for as the user types it ("1,234.5",
// "12,5", "0,500" either way) and as the screen shows it ("1,234.50").
std::vector<double> AsNumbers(QString text)
{
    text = text.trimmed();
    std::vector<double> numbers;
    // Reads the comma first as a thousands separator, then as a decimal point. "12,5" gives 125
    // and 12.5; "1,234.5" gives just 1234.5, since "1.234.5" is no number. A text without a comma
    // gives the same number twice, which does no harm.
    for (const QString& reading : {QString(text).remove(','), QString(text).replace(',', '.')}) {
        bool ok = false;
        const double value = reading.toDouble(&ok);
        if (ok && !reading.isEmpty()) numbers.push_back(value);
    }
    return numbers;
}

// "1/2/2025" and "01/02/2025": the same date.
std::optional<QDate> AsDate(const QString& text)
{
    const QDate date = QDate::fromString(text.trimmed(), "d/M/yyyy");
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

// The same value shown another way: a number or a date.
bool SameValue(const QString& a, const QString& b)
{
    // One shared reading is enough: "12,5" reads as 125 or 12.5 and "12.50" as 12.5, so they
    // match. Exact comparison works because equal decimals parse to the same double.
    const std::vector<double> x = AsNumbers(a), y = AsNumbers(b);
    for (double p : x)
        for (double q : y)
            if (p == q) return true;
    // Two numbers without a common reading differ, so dates are tried only when at least one text
    // is no number.
    if (!x.empty() && !y.empty()) return false;
    const std::optional<QDate> d = AsDate(a), e = AsDate(b);
    return d && e && *d == *e;
}

}  // namespace

// A snapshot of what the control shows, by slot. Fixed grid cells are left out as headings, and a
// widget of another kind gives an empty map.
std::map<std::pair<int, int>, QString> ValuesOf(const QWidget* widget)
{
    std::map<std::pair<int, int>, QString> values;
    if (auto* grid = qobject_cast<const TStringGrid*>(widget)) {
        for (int row = 0; row < grid->rowCount(); ++row)
            for (int col = 0; col < grid->columnCount(); ++col)
                if (!grid->isFixedCell(col, row))
                    values[{col, row}] = QString::fromStdString(grid->Cell(col, row));
    } else if (auto* edit = qobject_cast<const QLineEdit*>(widget)) {
        values[kWhole] = edit->text();
    } else if (auto* selector = qobject_cast<const QComboBox*>(widget)) {
        // For a fixed list, index and text are joined: the index tells apart two items with equal
        // text, and the text shows when the list was refilled under the same index.
        values[kWhole] = selector->isEditable() ? selector->currentText()
                                                : QString::number(selector->currentIndex()) + '\x1f' +
                                                      selector->currentText();
    } else if (auto* spin = qobject_cast<const QAbstractSpinBox*>(widget)) {
        values[kWhole] = spin->text();
    } else if (auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        values[kWhole] = button->isChecked() ? "1" : "0";
    }
    return values;
}

ValueRecord::ValueRecord(TForm& form) : form_(form) {}

// Starts following a control and takes its present value as the one read. Other widgets, push
// buttons among them, and controls already followed are ignored; connecting twice would handle
// each signal twice.
void ValueRecord::watch(QWidget* widget)
{
    const bool holds = qobject_cast<TStringGrid*>(widget) || qobject_cast<QComboBox*>(widget) ||
                       qobject_cast<QAbstractSpinBox*>(widget) || qobject_cast<QCheckBox*>(widget) ||
                       qobject_cast<QRadioButton*>(widget) ||
                       (qobject_cast<QLineEdit*>(widget) && !IsInnerEdit(widget));
    if (!holds || followed_.count(widget)) return;
    Followed& followed = followed_[widget];
    followed.widget = widget;
    followed.record = ValuesOf(widget);
    // Drops the entry with the widget, so a later widget at the same address is not taken for this
    // one. Using context_ as receiver ends the connections when it is destroyed.
    QObject::connect(widget, &QObject::destroyed, &context_, [this, widget] {
        followed_.erase(widget);
        pending_.erase(widget);
    });

    // Two kinds of signal: `code` hangs on signals that fire for any change, the user's included,
    // and `user` on those meant for the user's own input. A typed key can therefore raise both,
    // and settle sorts them out by comparing values.
    const auto code = [this, widget] { codeMayHaveChanged(widget); };
    const auto user = [this, widget] { userChanged(widget, kWhole); };
    if (auto* grid = qobject_cast<TStringGrid*>(widget)) {
        QAbstractItemModel* model = grid->model();
        // Inserted or removed rows and columns count too, since they shift values to other slots
        // without any cell being edited.
        QObject::connect(model, &QAbstractItemModel::dataChanged, &context_, code);
        QObject::connect(model, &QAbstractItemModel::rowsInserted, &context_, code);
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, &context_, code);
        QObject::connect(model, &QAbstractItemModel::columnsInserted, &context_, code);
        QObject::connect(model, &QAbstractItemModel::columnsRemoved, &context_, code);
        QObject::connect(model, &QAbstractItemModel::modelReset, &context_, code);
        QObject::connect(grid, &TStringGrid::OnCellEdited, &context_,
                         [this, widget](int col, int row) { userChanged(widget, {col, row}); });
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        QObject::connect(edit, &QLineEdit::textChanged, &context_, code);
        QObject::connect(edit, &QLineEdit::textEdited, &context_, user);
    } else if (auto* selector = qobject_cast<QComboBox*>(widget)) {
        QObject::connect(selector, &QComboBox::currentIndexChanged, &context_, code);
        QObject::connect(selector, &QComboBox::currentTextChanged, &context_, code);
        if (auto* own = qobject_cast<TComboBox*>(selector))
            QObject::connect(own, &TComboBox::OnChange, &context_, user);
        else
            QObject::connect(selector, &QComboBox::activated, &context_, user);
    } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget)) {
        if (auto* picker = qobject_cast<TDateTimePicker*>(spin))
            QObject::connect(picker, &TDateTimePicker::OnChange, &context_, user);
        // The spin box writes its text with the edit's signals blocked.
        if (auto* fecha = qobject_cast<QDateTimeEdit*>(spin))
            QObject::connect(fecha, &QDateTimeEdit::dateTimeChanged, &context_, code);
        if (auto* inner = spin->findChild<QLineEdit*>()) {
            QObject::connect(inner, &QLineEdit::textChanged, &context_, code);
            QObject::connect(inner, &QLineEdit::textEdited, &context_, user);
        }
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        QObject::connect(button, &QAbstractButton::toggled, &context_, code);
        QObject::connect(button, &QAbstractButton::clicked, &context_, user);
    }
}

void ValueRecord::declarePart(QWidget* container)
{
    parts_.push_back(container);
}

// The nearest declared container around the widget, so the inner one wins when parts are nested. A
// widget in no part belongs to the form itself.
QWidget* ValueRecord::partOf(const QWidget* widget) const
{
    for (const QWidget* w = widget; w && w != &form_; w = w->parentWidget())
        for (const QPointer<QWidget>& part : parts_)
            if (part == w) return part;
    return &form_;
}

// A null part means the whole form, whereas the form passed as part means just the controls
// outside every declared part.
bool ValueRecord::inPart(const QWidget* widget, const QWidget* part) const
{
    return !part || partOf(widget) == part;
}

bool ValueRecord::holdsValue(const QWidget* widget) const
{
    if (TForm::TypingIgnored(widget)) return false;
    // A key selector's item is the choice of what is shown, not a value.
    if (auto* selector = qobject_cast<const TComboBox*>(widget); selector && selector->HasPickGuard()) return false;
    return true;
}

// Stores what the control shows now, read from the control and not from the signal. It has to
// happen at once, before settle runs, or the entry would pass for a change by code.
void ValueRecord::userChanged(QWidget* widget, Slot slot)
{
    if (stopped_) return;
    const auto found = followed_.find(widget);
    if (found == followed_.end()) return;
    const auto values = ValuesOf(widget);
    if (slot == kWhole) {
        for (const auto& [at, value] : values) found->second.typed[at] = value;
    } else if (const auto value = values.find(slot); value != values.end()) {
        found->second.typed[slot] = value->second;
    }
    // The click on one radio button moves the others of its group.
    if (auto* radio = qobject_cast<QRadioButton*>(widget); radio && radio->autoExclusive() && radio->parentWidget())
        for (QRadioButton* other : radio->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
            if (auto it = followed_.find(other); other != radio && it != followed_.end())
                it->second.typed[kWhole] = other->isChecked() ? "1" : "0";
}

void ValueRecord::codeMayHaveChanged(QWidget* widget)
{
    if (stopped_) return;
    pending_.insert(widget);
    // Asked now, because the rule will have finished by the time the queued settle runs.
    if (FieldRuleRunning()) byRule_.insert(widget);
    // One queued call serves a whole batch: code that fills 500 cells causes one comparison.
    if (settlePosted_) return;
    settlePosted_ = true;
    // Queued so that the signals of one change, and the code that follows it, finish first. Only
    // the final value is compared, not the steps in between.
    QMetaObject::invokeMethod(
        &context_,
        [this] {
            settlePosted_ = false;
            settle();
        },
        Qt::QueuedConnection);
}

void ValueRecord::settle()
{
    // Works on local copies, so changes signalled during the pass gather for the next one. The
    // members are cleared as well because a moved-from set has no guaranteed content.
    const std::set<const QWidget*> pending = std::move(pending_);
    const std::set<const QWidget*> byRule = std::move(byRule_);
    pending_.clear();
    byRule_.clear();
    for (const QWidget* widget : pending)
        if (auto found = followed_.find(widget); found != followed_.end()) settle(found->second, byRule.count(widget) > 0);
}

// Compares typed values with those shown, then renews the record. Read "5", typed "7": if code
// shows "7.00", the entry stays typed as "7.00"; if code shows "9", the "7" is reported and
// dropped, and "9" becomes the value read.
void ValueRecord::settle(Followed& followed, bool byRule)
{
    if (!followed.widget) return;
    const auto now = ValuesOf(followed.widget);
    // A typed value still shown stays typed; so does one a field's rule
    // answered (a refused value put back is the value read again) or one
    // shown another way. One the code replaced otherwise is gone.
    for (auto typed = followed.typed.begin(); typed != followed.typed.end();) {
        const auto shown = now.find(typed->first);
        if (shown != now.end() && shown->second == typed->second) {
            ++typed;
            continue;
        }
        // A slot that no longer exists, as after a removed row, counts as replaced by an empty
        // text.
        const QString replacement = shown == now.end() ? QString() : shown->second;
        if (shown != now.end() && (byRule || SameValue(typed->second, replacement))) {
            // Adopting the shown text lets a refused entry that was put back equal the record
            // again, so typed() no longer counts it.
            typed->second = replacement;
            ++typed;
            continue;
        }
        const auto read = followed.record.find(typed->first);
        const QString before = read == followed.record.end() ? QString() : read->second;
        // An entry equal to what was read loses nothing when replaced, so it goes without a
        // report.
        if (typed->second != before && holdsValue(followed.widget)) report(followed, typed->first, typed->second, replacement);
        typed = followed.typed.erase(typed);
    }
    // What the code set is what was read.
    Values record;
    // Built anew from the slots shown, so removed cells leave the record. With "5" read and "7"
    // typed and still shown, the record keeps "5"; taking "7" would hide the entry from typed().
    for (const auto& [slot, value] : now) {
        const bool typed = followed.typed.count(slot) > 0;
        const auto read = followed.record.find(slot);
        // A typed slot keeps what was read there; a new one was empty.
        record[slot] = !typed ? value : read != followed.record.end() ? read->second : QString();
    }
    followed.record = std::move(record);
}

void ValueRecord::report(const Followed& followed, Slot slot, const QString& typed, const QString& now) const
{
    // A form that never asks keeps nothing typed to lose.
    if (!form_.NoDiscardQuestionReason().empty()) return;
    // Control and form fall back to their class names when they have no object name. A cell is
    // appended as [col][row], so [2][5] is column 2, row 5.
    std::string where = followed.widget->objectName().toStdString();
    if (where.empty()) where = followed.widget->metaObject()->className();
    if (slot != kWhole) where += "[" + std::to_string(slot.first) + "][" + std::to_string(slot.second) + "]";
    std::string form = form_.objectName().toStdString();
    if (form.empty()) form = form_.metaObject()->className();
    form_.reportOverwrite(form + " (" + form_.Caption() + "): " + where + ": el valor ingresado \"" +
                          typed.toStdString() + "\" fue reemplazado por \"" + now.toStdString() +
                          "\" sin preguntar");
}

// Settles code changes before the next input mixes with them. Otherwise a new key could overwrite
// the stored entry that code had just replaced, and that loss would go unreported.
void ValueRecord::beforeInput()
{
    if (!stopped_ && !pending_.empty()) settle();
}

void ValueRecord::markRead(QWidget* part)
{
    // Must come first: it judges pending changes against the old record, so a lost entry is still
    // reported before the typed values are cleared.
    settle();
    for (auto& [widget, followed] : followed_) {
        if (!followed.widget || !inPart(widget, part)) continue;
        followed.typed.clear();
        followed.record = ValuesOf(followed.widget);
    }
    if (part)
        forcedTyped_.erase(part);
    else
        forcedTyped_.clear();
}

bool ValueRecord::typed(QWidget* part)
{
    // The queued settle may not have run yet, and without this an entry already replaced by code
    // would still count.
    settle();
    for (const QWidget* forced : forcedTyped_)
        if (!part || forced == part) return true;
    for (auto& [widget, followed] : followed_) {
        if (!followed.widget || followed.typed.empty() || !holdsValue(widget) || !inPart(widget, part)) continue;
        for (const auto& [slot, value] : followed.typed) {
            const auto read = followed.record.find(slot);
            // Having typed is not enough, the value must differ: "5" changed to "7" and back to
            // "5" answers false.
            if (read == followed.record.end() || read->second != value) return true;
        }
    }
    return false;
}

void ValueRecord::markTyped(QWidget* part)
{
    // A null part is stored as the form itself. typed() without a part sees that mark, but typed()
    // for a declared part does not.
    forcedTyped_.insert(part ? part : &form_);
}

// Unlike markRead, it does not settle first: pending changes are dropped unreported, forced marks
// go, and every control starts again from what it shows.
void ValueRecord::restart()
{
    stopped_ = false;
    pending_.clear();
    byRule_.clear();
    forcedTyped_.clear();
    for (auto& [widget, followed] : followed_) {
        followed.typed.clear();
        if (followed.widget) followed.record = ValuesOf(followed.widget);
    }
}

void ValueRecord::stop()
{
    // A settle already queued still runs but finds nothing pending. Records and typed values stay,
    // so typed() keeps answering from the state before the stop.
    stopped_ = true;
    pending_.clear();
    byRule_.clear();
}

}  // namespace ui
