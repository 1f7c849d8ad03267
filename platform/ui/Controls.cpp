#include "ui/Controls.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace ui {

namespace {

// The key a key-press filter sees; 0 for keys it is not offered.
char16_t classicKey(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Backspace: return u'\b';
    case Qt::Key_Return:
    case Qt::Key_Enter: return u'\r';
    case Qt::Key_Escape: return 27;
    default: break;
    }
    if (event.modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return 0;
    const QString text = event.text();
    if (text.size() != 1 || !text[0].isPrint()) return 0;
    return text[0].unicode();
}

int qtKeyOf(char16_t key)
{
    switch (key) {
    case u'\b': return Qt::Key_Backspace;
    case u'\r': return Qt::Key_Return;
    case 27: return Qt::Key_Escape;
    default: break;
    }
    const QChar upper = QChar(key).toUpper();
    return upper.unicode() < 0x100 ? upper.unicode() : int(Qt::Key_unknown);
}

// Text pasted or dropped, offered to the hook one character at a time as if
// typed: the text with the hook's replacements, or nothing when the hook
// swallows a character (or the text holds a tab or a line break inside), for
// dropping that character would leave another number than the one copied.
// The line break a copied spreadsheet cell ends with is not part of it.
std::optional<QString> filterText(const KeyPressHook& hook, QWidget* sender, QString text)
{
    if (!hook) return text;
    while (!text.isEmpty() && (text.back() == u'\n' || text.back() == u'\r')) text.chop(1);
    QString filtered;
    for (const QChar c : text) {
        if (!c.isPrint()) return std::nullopt;
        char16_t key = c.unicode();
        hook(sender, key);
        if (key == 0) return std::nullopt;
        filtered += QChar(key);
    }
    return filtered;
}

// Inserts clipboard text into `edit` at its cursor, as a paste does, once the
// hook has taken every character; otherwise the edit keeps its text and the
// user hears a beep.
void pasteFiltered(const KeyPressHook& hook, QWidget* sender, QLineEdit* edit, QClipboard::Mode mode)
{
    if (edit->isReadOnly()) return;
    const std::optional<QString> text = filterText(hook, sender, QGuiApplication::clipboard()->text(mode));
    // A paste the edit's maximum length would cut is refused too: it would
    // leave another number than the one copied.
    if (!text || edit->text().size() - edit->selectedText().size() + text->size() > edit->maxLength()) {
        QApplication::beep();
        return;
    }
    if (!text->isEmpty() || edit->hasSelectedText()) edit->insert(*text);
}

// Offers the key to the hook, then passes on the original key, a replacement
// or nothing. A paste key (Ctrl+V, Shift+Insert) into `edit` pastes only what
// the hook takes.
void filterKey(const KeyPressHook& hook, QWidget* sender, QLineEdit* edit, QKeyEvent* event,
               const std::function<void(QKeyEvent*)>& pass)
{
    if (hook && edit && event->matches(QKeySequence::Paste)) {
        pasteFiltered(hook, sender, edit, QClipboard::Clipboard);
        event->accept();
        return;
    }
    const char16_t original = classicKey(*event);
    if (!hook || original == 0) {
        pass(event);
        return;
    }
    char16_t key = original;
    hook(sender, key);
    if (key == 0) {
        event->accept();
        return;
    }
    if (key == original) {
        pass(event);
        return;
    }
    QKeyEvent replaced(QEvent::KeyPress, qtKeyOf(key), event->modifiers(), QString(QChar(key)));
    pass(&replaced);
    event->setAccepted(replaced.isAccepted());
}

constexpr int kNoLimit = 32767;  // QLineEdit's own "no limit"

}  // namespace

TEdit::TEdit(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (isReadOnly()) updateGeometry();
    });
}

int TEdit::widthForText() const
{
    if (!isReadOnly() || text().isEmpty() || echoMode() != QLineEdit::Normal) return 0;
    const QMargins margins = textMargins();
    // The text, the edit's inner margins (2 px a side) and the cursor's pixel.
    const QSize contents(fontMetrics().horizontalAdvance(text()) + 4 + 1 + margins.left() + margins.right(),
                         fontMetrics().height());
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, contents, this).width();
}

QSize TEdit::sizeHint() const
{
    const QSize hint = QLineEdit::sizeHint();
    return QSize(std::max(hint.width(), widthForText()), hint.height());
}

QSize TEdit::minimumSizeHint() const
{
    const QSize hint = QLineEdit::minimumSizeHint();
    return QSize(std::max(hint.width(), widthForText()), hint.height());
}

void TEdit::set_ReadOnly(bool readOnly)
{
    setReadOnly(readOnly);
    updateGeometry();
    update();
}

void TEdit::initStyleOption(QStyleOptionFrame* option) const
{
    QLineEdit::initStyleOption(option);
    // The read-only look: the frame is filled with the window's colour.
    if (isReadOnly()) option->palette.setBrush(QPalette::Base, option->palette.brush(QPalette::Window));
}

void TEdit::mousePressEvent(QMouseEvent* event)
{
    if (isReadOnly() && isEnabled() && !hasFocus() && event->button() == Qt::LeftButton &&
        !(focusPolicy() & Qt::ClickFocus))
        setFocus(Qt::MouseFocusReason);
    QLineEdit::mousePressEvent(event);
}

int TEdit::get_MaxLength() const
{
    return maxLength() >= kNoLimit ? 0 : maxLength();
}

void TEdit::set_MaxLength(int length)
{
    if (anyLength_) return;
    setMaxLength(length <= 0 ? kNoLimit : length);
}

void TEdit::TakeAnyLength()
{
    setMaxLength(kNoLimit);
    anyLength_ = true;
}

void TEdit::set_PasswordChar(char16_t mask)
{
    passwordChar_ = mask;
    setEchoMode(mask ? QLineEdit::Password : QLineEdit::Normal);
    // Qt draws its own mask unless the style is told which character to use.
    setStyleSheet(mask ? QString("lineedit-password-character: %1").arg(int(mask)) : QString());
}

void TEdit::keyPressEvent(QKeyEvent* event)
{
    // A read-only edit takes no typing: its keys run none of the screen's rules.
    filterKey(isReadOnly() ? KeyPressHook{} : OnKeyPress, this, this, event,
              [this](QKeyEvent* e) { QLineEdit::keyPressEvent(e); });
}

void TEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    if (!menu) return;
    if (OnKeyPress) {
        // Qt names the paste item (from 6.5 on) or only captions it "&Paste" (translated) and its key.
        const QString pegar = QCoreApplication::translate("QLineEdit", "&Paste");
        for (QAction* action : menu->actions()) {
            if (action->objectName() != QLatin1String("edit-paste") &&
                action->text().section(u'\t', 0, 0) != pegar)
                continue;
            action->setObjectName("edit-paste");
            action->disconnect();
            connect(action, &QAction::triggered, this,
                    [this] { pasteFiltered(OnKeyPress, this, this, QClipboard::Clipboard); });
        }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void TEdit::mouseReleaseEvent(QMouseEvent* event)
{
    // Where the system has a selection, a middle click pastes it.
    if (OnKeyPress && event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        deselect();
        pasteFiltered(OnKeyPress, this, this, QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void TEdit::dropEvent(QDropEvent* event)
{
    if (!OnKeyPress || !event->mimeData()->hasText() || isReadOnly()) {
        QLineEdit::dropEvent(event);
        return;
    }
    const std::optional<QString> text = filterText(OnKeyPress, this, event->mimeData()->text());
    if (!text || this->text().size() + text->size() > maxLength()) {
        QApplication::beep();
        event->ignore();
        return;
    }
    QMimeData taken;
    taken.setText(*text);
    QDropEvent filtered(event->position(), event->possibleActions(), &taken, event->buttons(), event->modifiers());
    QLineEdit::dropEvent(&filtered);
    event->setDropAction(filtered.dropAction());
    event->setAccepted(filtered.isAccepted());
}

namespace {

// Day 0 of a TDateTime.
const QDate DiaCero(1899, 12, 30);


// A typed date: day/month/year, one or two digits for the day and the month,
// four for the year.
const QRegularExpression FechaTecleada(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
// What may still become one.
const QRegularExpression FechaACompletar(QStringLiteral("^\\d{0,2}(/\\d{0,2}(/\\d{0,4})?)?$"));

QDate leeFecha(const QString& text)
{
    const QRegularExpressionMatch m = FechaTecleada.match(text);
    if (!m.hasMatch()) return {};
    return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
}

}  // namespace

TDateTimePicker::TDateTimePicker(QWidget* parent) : QDateEdit(parent)
{
    setCalendarPopup(true);
    setDisplayFormat("dd/MM/yyyy");
    // A text that is not a date yet is left as typed until the focus goes.
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    lineEdit()->installEventFilter(this);
    connect(this, &QDateEdit::dateChanged, this, [this] {
        if (!fromCode_) emit OnChange();
    });
}

QValidator::State TDateTimePicker::validate(QString& input, int& pos) const
{
    if (IsDate(input)) return QValidator::Acceptable;
    if (FechaACompletar.match(input).hasMatch() || FechaTecleada.match(input).hasMatch())
        return QValidator::Intermediate;
    return QDateEdit::validate(input, pos);
}

void TDateTimePicker::fixup(QString& input) const
{
    // A typed text is never changed into another date ("31/02" is not "28/02").
    if (FechaACompletar.match(input).hasMatch() || FechaTecleada.match(input).hasMatch()) return;
    QDateEdit::fixup(input);
}

QDateTime TDateTimePicker::dateTimeFromText(const QString& text) const
{
    const QDate typed = leeFecha(text);
    if (typed.isValid()) return QDateTime(typed, QTime(0, 0));
    return QDateEdit::dateTimeFromText(text);
}

void TDateTimePicker::focusInEvent(QFocusEvent* event)
{
    const QString typed = lineEdit()->text();
    QDateEdit::focusInEvent(event);
    keepTyped(typed);
    newText_ = true;
    focusingClick_ = event->reason() == Qt::MouseFocusReason;
}

void TDateTimePicker::focusOutEvent(QFocusEvent* event)
{
    const QString typed = lineEdit()->text();
    QDateEdit::focusOutEvent(event);
    keepTyped(typed);
}

void TDateTimePicker::keepTyped(const QString& typed)
{
    // Qt puts back the date held before when the text is not a date; the
    // text stays as typed, for the screen to refuse it. Qt is not told: it
    // would put the date back again.
    if (IsDate(typed) || lineEdit()->text() == typed) return;
    const QSignalBlocker quiet(lineEdit());
    lineEdit()->setText(typed);
}

bool TDateTimePicker::IsDate(const QString& text) const
{
    const QDate typed = leeFecha(text);
    return typed.isValid() && typed >= minimumDate() && typed <= maximumDate();
}

bool TDateTimePicker::IsDate() const
{
    return IsDate(lineEdit()->text());
}

bool TDateTimePicker::eventFilter(QObject* watched, QEvent* event)
{
    // A click that places the cursor, once the picker has the focus, edits
    // the text where it was clicked.
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonPress) {
        if (focusingClick_)
            focusingClick_ = false;
        else
            newText_ = false;
    }
    return QDateEdit::eventFilter(watched, event);
}

void TDateTimePicker::keyPressEvent(QKeyEvent* event)
{
    // Over a text that is not a date, Enter leaves it as typed (the form sees
    // the key) and Tab goes to the next field: Qt would put back the date
    // held before.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !IsDate()) {
        event->ignore();
        return;
    }
    if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) && !IsDate() &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        QWidget::focusNextPrevChild(event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
        event->accept();
        return;
    }
    const QString text = event->text();
    const bool digitOrSlash = !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) &&
                              text.size() == 1 && (text[0].isDigit() || text[0] == u'/');
    if (!digitOrSlash || isReadOnly()) {
        if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter && event->key() != Qt::Key_Tab &&
            event->key() != Qt::Key_Backtab)
            newText_ = false;
        QDateEdit::keyPressEvent(event);
        return;
    }
    // Written as typed, not by the sections of the display, over what is
    // selected (Qt's own select-all leaves the cursor at the start, where
    // the display's sections would take the key).
    if (newText_ && text[0].isDigit()) lineEdit()->selectAll();
    newText_ = false;
    if (lineEdit()->hasSelectedText()) {
        const int start = lineEdit()->selectionStart();
        lineEdit()->setSelection(start, int(lineEdit()->selectedText().size()));
    }
    lineEdit()->insert(text);
    event->accept();
}

double TDateTimePicker::get_Date() const
{
    if (!IsDate())
        throw std::invalid_argument("\"" + text().toStdString() + "\" no es una fecha válida.");
    return static_cast<double>(DiaCero.daysTo(date()));
}

void TDateTimePicker::set_Date(double value)
{
    fromCode_ = true;
    setDate(DiaCero.addDays(static_cast<qint64>(std::floor(value))));
    fromCode_ = false;
}

TComboBox::TComboBox(QWidget* parent) : QComboBox(parent)
{
    // As wide as its longest item, whenever its items change; in a form its
    // user may resize too (Qt keeps the minimum of the first items).
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    const auto sigueItems = [this] {
        setMinimumWidth(0);
        setMinimumWidth(sizeHint().width());
    };
    connect(model(), &QAbstractItemModel::rowsInserted, this, sigueItems);
    connect(model(), &QAbstractItemModel::rowsRemoved, this, sigueItems);
    connect(model(), &QAbstractItemModel::dataChanged, this, sigueItems);
    // A user's pick moves the current item first and then tells it: the item
    // shown before the move is the one a refused pick puts back. The move is
    // fresh only until the events of the moment are over, or the code sets
    // the item.
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        beforeShown_ = shown_;
        shown_ = index;
        if (!changeFresh_) {
            changeFresh_ = true;
            QMetaObject::invokeMethod(this, [this] { changeFresh_ = false; }, Qt::QueuedConnection);
        }
    });
    connect(this, &QComboBox::activated, this, &TComboBox::userPicked);
}

void TComboBox::userPicked(int index)
{
    ++picks_;
    const int previous = changeFresh_ && index == shown_ ? beforeShown_ : index;
    changeFresh_ = false;
    if (pickGuard_ && !pickGuard_()) {
        if (currentIndex() != previous) {
            const QSignalBlocker quiet(this);
            setCurrentIndex(previous);
        }
        shown_ = currentIndex();
        changeFresh_ = false;
        return;
    }
    emit OnChange();
}

int TComboBox::get_ItemIndex() const
{
    if (!isEditable()) return currentIndex();
    const int current = currentIndex();
    if (current >= 0 && itemText(current) == currentText()) return current;
    return findText(currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
}

void TComboBox::set_ItemIndex(int index)
{
    if (index < 0 || index >= count()) index = -1;
    setCurrentIndex(index);
    if (index < 0 && isEditable()) setEditText(QString());
    changeFresh_ = false;
}

void TComboBox::set_Text(std::string value)
{
    const QString text = QString::fromStdString(value);
    const int index = findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0) {
        setCurrentIndex(index);
    } else {
        setCurrentIndex(-1);
        if (isEditable()) setEditText(text);
    }
    changeFresh_ = false;
}

void TComboBox::keyPressEvent(QKeyEvent* event)
{
    const QString before = currentText();
    const int beforeIndex = currentIndex();
    const int picksBefore = picks_;
    filterKey(OnKeyPress, this, lineEdit(), event, [this](QKeyEvent* e) { QComboBox::keyPressEvent(e); });
    // A key that picked an item went through the pick and its guard already.
    if (!isEditable() || currentText() == before || picks_ != picksBefore) return;
    // A key typed into the selector's text is a pick as well: it asks first,
    // and a refusal puts back what was shown.
    if (pickGuard_ && !pickGuard_()) {
        const QSignalBlocker quiet(this);
        setCurrentIndex(beforeIndex);
        setEditText(before);
        shown_ = currentIndex();
        changeFresh_ = false;
        return;
    }
    emit OnChange();
}

void TComboBox::ItemList::Add(const std::string& item)
{
    box_->addItem(QString::fromStdString(item));
}

void TComboBox::ItemList::Clear()
{
    box_->clear();
}

int TComboBox::ItemList::Count() const
{
    return box_->count();
}

int TComboBox::ItemList::IndexOf(const std::string& item) const
{
    return box_->findText(QString::fromStdString(item), Qt::MatchExactly | Qt::MatchCaseSensitive);
}

std::string TComboBox::ItemList::operator[](int index) const
{
    return box_->itemText(index).toStdString();
}

TCheckBox::TCheckBox(QWidget* parent) : TCheckBox(QString(), parent) {}

TCheckBox::TCheckBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent)
{
    connect(this, &QCheckBox::toggled, this, &TCheckBox::OnClick);
}

TRadioGroup::TRadioGroup(QWidget* parent) : TRadioGroup(QString(), parent) {}

TRadioGroup::TRadioGroup(const QString& caption, QWidget* parent)
    : QGroupBox(caption, parent), group_(new QButtonGroup(this)), grid_(new QGridLayout(this))
{
    group_->setExclusive(true);
    connect(group_, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on && !settingFromCode_) emit OnClick();
    });
}

int TRadioGroup::get_ItemIndex() const
{
    return group_->checkedId();
}

void TRadioGroup::set_ItemIndex(int index)
{
    if (index < 0 || index >= int(buttons_.size())) index = -1;
    if (index == get_ItemIndex()) return;
    settingFromCode_ = true;
    if (index < 0) {
        group_->setExclusive(false);
        group_->checkedButton()->setChecked(false);
        group_->setExclusive(true);
    } else {
        buttons_[index]->setChecked(true);
    }
    settingFromCode_ = false;
    emit OnClick();
}

void TRadioGroup::set_Columns(int columns)
{
    columns_ = std::max(columns, 1);
    layOut();
}

QAbstractButton* TRadioGroup::button(int index) const
{
    return index >= 0 && index < int(buttons_.size()) ? buttons_[index] : nullptr;
}

void TRadioGroup::layOut()
{
    for (QAbstractButton* b : buttons_) grid_->removeWidget(b);
    const int count = int(buttons_.size());
    const int rows = std::max((count + columns_ - 1) / columns_, 1);
    for (int i = 0; i < count; ++i) grid_->addWidget(buttons_[i], i % rows, i / rows);
}

void TRadioGroup::ItemList::Add(const std::string& item)
{
    auto* b = new QRadioButton(QString::fromStdString(item), group_);
    group_->group_->addButton(b, int(group_->buttons_.size()));
    group_->buttons_.push_back(b);
    group_->layOut();
}

void TRadioGroup::ItemList::Clear()
{
    for (QAbstractButton* b : group_->buttons_) delete b;
    group_->buttons_.clear();
}

int TRadioGroup::ItemList::Count() const
{
    return int(group_->buttons_.size());
}

std::string TRadioGroup::ItemList::operator[](int index) const
{
    const QAbstractButton* b = group_->button(index);
    return b ? b->text().toStdString() : std::string();
}

}  // namespace ui
