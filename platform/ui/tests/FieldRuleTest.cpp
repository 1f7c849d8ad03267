// A field's rule runs on the user's click, entering and leaving, and only
// while the field takes typing; focus taken and given back by another
// window, and whatever arrives while the rule runs, run nothing.
#include <QApplication>
#include <QFocusEvent>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/Controls.h"
#include "ui/FieldRule.h"

namespace {

class UiFieldRule : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        field = new ui::TEdit(&window);
        other = new ui::TEdit(&window);
        layout->addWidget(field);
        layout->addWidget(other);
        ui::ConnectFieldRule(field, {ui::FieldEvent::Click, ui::FieldEvent::Enter, ui::FieldEvent::Exit},
                             [this] { ++runs; });
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        other->setFocus();
        runs = 0;
    }

    QWidget window;
    ui::TEdit* field = nullptr;
    ui::TEdit* other = nullptr;
    int runs = 0;
};

TEST_F(UiFieldRule, RunsOnClickEnterAndExitOnlyWhileTheFieldTakesTyping)
{
    struct Case {
        std::string state;
        bool readOnly, enabled;
        int runs;  // a click that gives the focus (enter and click), then leaving
    };
    for (const Case& c : std::vector<Case>{{"writable", false, true, 3},
                                           {"read-only", true, true, 0},
                                           {"disabled", false, false, 0},
                                           {"read-only and disabled", true, false, 0}}) {
        SCOPED_TRACE(c.state);
        field->ReadOnly = c.readOnly;
        field->setEnabled(c.enabled);
        other->setFocus();
        runs = 0;
        QTest::mouseClick(field, Qt::LeftButton, {}, field->rect().center());
        QTest::keyClicks(field, "7");
        other->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(runs, c.runs);
    }
}

TEST_F(UiFieldRule, FocusAnotherWindowTakesAndGivesBackRunsNothing)
{
    field->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(runs, 1);
    for (QEvent::Type type : {QEvent::FocusOut, QEvent::FocusIn}) {
        QFocusEvent event(type, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(field, &event);
    }
    EXPECT_EQ(runs, 1);
}

TEST_F(UiFieldRule, WhatArrivesWhileTheRuleRunsRunsNothing)
{
    runs = 0;
    ui::TEdit guarded(&window);
    int nested = 0;
    ui::ConnectFieldRule(&guarded, {ui::FieldEvent::Enter, ui::FieldEvent::Exit}, [&] {
        ++nested;
        // As a message box of the rule would: the focus leaves and comes back.
        QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
        QApplication::sendEvent(&guarded, &out);
    });
    guarded.show();
    guarded.setFocus(Qt::TabFocusReason);
    EXPECT_EQ(nested, 1);
}

}  // namespace
