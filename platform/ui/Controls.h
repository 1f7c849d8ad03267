// Controls whose classic behaviour differs from Qt's own: key-press filters,
// selectors whose index set from code runs no change rule, and tick boxes and
// radio groups whose value set from code runs the click rule.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>

#include <functional>
#include <string>
#include <vector>

#include "ui/KeyPress.h"
#include "ui/Property.h"

class QButtonGroup;
class QGridLayout;

namespace ui {

class TEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TEdit(QWidget* parent = nullptr);

    KeyPressHook OnKeyPress;

    std::string get_Text() const { return text().toStdString(); }
    void set_Text(std::string value) { setText(QString::fromStdString(value)); }
    Property<TEdit, std::string, &TEdit::get_Text, &TEdit::set_Text> Text{this};

    // 0 means no limit.
    int get_MaxLength() const;
    void set_MaxLength(int length);
    Property<TEdit, int, &TEdit::get_MaxLength, &TEdit::set_MaxLength> MaxLength{this};

    // Takes every key whatever the text's length, now and after: a later
    // MaxLength is ignored. For fields whose text a later check judges
    // whole (a number beyond its range is refused, never cut).
    void TakeAnyLength();
    bool TakesAnyLength() const { return anyLength_; }

    // A read-only edit takes no typing and looks it: it shows the window's
    // colour where an edit to type in is white, whatever colours the screen
    // gave it. A click gives it the focus, whatever its focus policy, so
    // that its text can be selected and copied and no key typed after the
    // click goes to the field that had the focus before.
    bool get_ReadOnly() const { return isReadOnly(); }
    void set_ReadOnly(bool readOnly);
    Property<TEdit, bool, &TEdit::get_ReadOnly, &TEdit::set_ReadOnly> ReadOnly{this};

    // Any character hides the text, drawn as that character; 0 shows it.
    char16_t get_PasswordChar() const { return passwordChar_; }
    void set_PasswordChar(char16_t mask);
    Property<TEdit, char16_t, &TEdit::get_PasswordChar, &TEdit::set_PasswordChar> PasswordChar{this};

    // A read-only edit shows its whole text, as a label does.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void initStyleOption(QStyleOptionFrame* option) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    int widthForText() const;

    char16_t passwordChar_ = 0;
    bool anyLength_ = false;
};

// A selector, as wide as its longest item. Not editable unless the screen makes
// it so (setEditable).
class TComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit TComboBox(QWidget* parent = nullptr);

    KeyPressHook OnKeyPress;

    // The picked item; -1 when none (an editable selector whose text matches
    // no item has none). Setting it runs no change rule.
    int get_ItemIndex() const;
    void set_ItemIndex(int index);
    Property<TComboBox, int, &TComboBox::get_ItemIndex, &TComboBox::set_ItemIndex> ItemIndex{this};

    // Setting the text picks the item with that text, if any; an editable
    // selector otherwise shows the text as typed.
    std::string get_Text() const { return currentText().toStdString(); }
    void set_Text(std::string value);
    Property<TComboBox, std::string, &TComboBox::get_Text, &TComboBox::set_Text> Text{this};

    class ItemList {
    public:
        explicit ItemList(TComboBox* box) : box_(box) {}
        ItemList(const ItemList&) = delete;
        void Add(const std::string& item);
        void Clear();
        int Count() const;
        int IndexOf(const std::string& item) const;
        std::string operator[](int index) const;

    private:
        TComboBox* box_;
    };
    ItemList Items{this};

    // Asked when the user picks an item, before the change rule: false puts
    // back the item shown before the pick and runs no change rule. None:
    // every pick runs it.
    void SetPickGuard(std::function<bool()> guard) { pickGuard_ = std::move(guard); }
    bool HasPickGuard() const { return bool(pickGuard_); }

signals:
    // The user picked an item or, when editable, typed.
    void OnChange();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void userPicked(int index);

    std::function<bool()> pickGuard_;
    int shown_ = -1;       // the item shown now
    int beforeShown_ = -1; // the one shown before it, while a pick may still be coming
    bool changeFresh_ = false;
    int picks_ = 0;  // the user's picks so far
};

// A date picker: "dd/mm/yyyy" with a calendar popup. Date counts days since
// 30/12/1899 (the whole part of a TDateTime); setting it from code runs no
// change rule.
//
// A date may be typed whole, "01/01/2023" (or "1/1/2023"): the first digit
// typed after the picker takes the focus starts a new text, digits and '/'
// are written as typed (over the selection, as after Ctrl+A), and the date is
// taken as soon as the text is a real date. A text that is not one
// ("31/02/2024", "1/1/20") stays as typed when the picker loses the focus or
// on Enter: IsDate() is then false and Date cannot be read, so that the
// screen refuses it, naming the field, instead of using another date than
// the one shown. The arrows still step the day, month or year under the
// cursor.
class TDateTimePicker : public QDateEdit {
    Q_OBJECT

public:
    explicit TDateTimePicker(QWidget* parent = nullptr);

    // The date shown; std::invalid_argument when the text shown is not a
    // date (IsDate() false).
    double get_Date() const;
    void set_Date(double date);
    Property<TDateTimePicker, double, &TDateTimePicker::get_Date, &TDateTimePicker::set_Date> Date{this};

    // The text shows a real date, within the picker's range.
    bool IsDate() const;

    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;

signals:
    // The user picked or typed another date.
    void OnChange();

protected:
    QDateTime dateTimeFromText(const QString& text) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool IsDate(const QString& text) const;
    // Shows `typed` again when Qt replaced it, not being a date.
    void keepTyped(const QString& typed);

    bool fromCode_ = false;
    bool newText_ = false;        // the next digit typed starts a new text
    bool focusingClick_ = false;  // the click that gave the focus is still to come
};

// Setting Checked from code runs the click rule as a user's click does, and
// only when the tick changes.
class TCheckBox : public QCheckBox {
    Q_OBJECT

public:
    explicit TCheckBox(QWidget* parent = nullptr);
    explicit TCheckBox(const QString& caption, QWidget* parent = nullptr);

    bool get_Checked() const { return isChecked(); }
    void set_Checked(bool checked) { setChecked(checked); }
    Property<TCheckBox, bool, &TCheckBox::get_Checked, &TCheckBox::set_Checked> Checked{this};

signals:
    void OnClick();
};

// A group of radio buttons laid out in Columns columns, filled column by
// column. Setting ItemIndex from code runs the click rule as a user's pick
// does, and only when the choice changes.
class TRadioGroup : public QGroupBox {
    Q_OBJECT

public:
    explicit TRadioGroup(QWidget* parent = nullptr);
    explicit TRadioGroup(const QString& caption, QWidget* parent = nullptr);

    // -1 when nothing is picked.
    int get_ItemIndex() const;
    void set_ItemIndex(int index);
    Property<TRadioGroup, int, &TRadioGroup::get_ItemIndex, &TRadioGroup::set_ItemIndex> ItemIndex{this};

    int get_Columns() const { return columns_; }
    void set_Columns(int columns);
    Property<TRadioGroup, int, &TRadioGroup::get_Columns, &TRadioGroup::set_Columns> Columns{this};

    class ItemList {
    public:
        explicit ItemList(TRadioGroup* group) : group_(group) {}
        ItemList(const ItemList&) = delete;
        void Add(const std::string& item);
        void Clear();
        int Count() const;
        std::string operator[](int index) const;

    private:
        TRadioGroup* group_;
    };
    ItemList Items{this};

    // The button of item `index` (for tests and focus order).
    QAbstractButton* button(int index) const;

signals:
    void OnClick();

private:
    void layOut();

    QButtonGroup* group_;
    QGridLayout* grid_;
    std::vector<QAbstractButton*> buttons_;
    int columns_ = 1;
    bool settingFromCode_ = false;
};

}  // namespace ui
