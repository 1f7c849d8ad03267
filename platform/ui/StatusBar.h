// A status bar of one panel whose text stands centred, as the classic
// single-panel bar of a form: the panel is at least the given width and
// takes the whole bar when the form is wider.
//
//   SBar = new ui::TStatusBar("SBar", 500, this);
//   SBar->SetText("Grabando !!");
//
// It stays a QStatusBar: a text given with showMessage() (as the shared
// download routine does) goes to the panel too, never to a left-aligned
// message of its own.
#pragma once

#include <QStatusBar>

#include <string>

class QLabel;

namespace ui {

class TStatusBar : public QStatusBar {
    Q_OBJECT

public:
    TStatusBar(const char* name, int panelWidth, QWidget* parent = nullptr);

    // Shows the text in the panel and repaints it at once.
    void SetText(const std::string& text);
    std::string Text() const;
    QLabel* Panel() const { return panel_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* panel_;
};

}  // namespace ui
