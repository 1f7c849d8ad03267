// What a form's values showed when the code last set them, what its user
// typed over them since, and which part of the form each value belongs to.
// The form's own business (Forms.h); screens never include this.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace ui {

class TForm;

class ValueRecord {
public:
    explicit ValueRecord(TForm& form);

    // A widget that may hold a value: its changes are followed from now on.
    void watch(QWidget* widget);

    void declarePart(QWidget* container);
    // The part a widget's values belong to: its declared container, or the form.
    QWidget* partOf(const QWidget* widget) const;

    // `part` nullptr: every part.
    void markRead(QWidget* part);
    bool typed(QWidget* part);
    void markTyped(QWidget* part);

    // Before the user's input reaches a value: what the code showed until
    // now is what was read.
    void beforeInput();

    // The form shows again: what it shows is what was read.
    void restart();
    // The form is closing or being destroyed: nothing more is followed.
    void stop();

private:
    using Slot = std::pair<int, int>;  // a grid's (column, row); (-1, -1) for a plain value
    using Values = std::map<Slot, QString>;

    struct Followed {
        QPointer<QWidget> widget;
        Values record;  // what the code showed last
        Values typed;   // what the user typed since, by slot
    };

    // The user changed a value: the whole widget, or one cell of a grid.
    void userChanged(QWidget* widget, Slot slot);
    // The code may have changed a value: looked at once the moment's events are over.
    void codeMayHaveChanged(QWidget* widget);
    // Brings every record up to date with what the code changed, reporting
    // a typed value it replaced.
    void settle();
    void settle(Followed& followed, bool byRule = false);
    bool holdsValue(const QWidget* widget) const;
    bool inPart(const QWidget* widget, const QWidget* part) const;
    void report(const Followed& followed, Slot slot, const QString& typed, const QString& now) const;

    TForm& form_;
    // What every connection is made on: they go with the record.
    QObject context_;
    std::map<const QWidget*, Followed> followed_;
    std::set<const QWidget*> pending_;
    std::set<const QWidget*> byRule_;  // pending changes a field's rule made
    bool settlePosted_ = false;
    bool stopped_ = false;
    std::vector<QPointer<QWidget>> parts_;
    std::set<const QWidget*> forcedTyped_;  // parts with work done through a command
};

// The values a widget shows, by slot.
std::map<std::pair<int, int>, QString> ValuesOf(const QWidget* widget);

}  // namespace ui
