#include "ui/StatusBar.h"

#include <QLabel>
#include <QPainter>
#include <QStyleOption>

namespace ui {

TStatusBar::TStatusBar(const char* name, int panelWidth, QWidget* parent) : QStatusBar(parent)
{
    setObjectName(name);
    setSizeGripEnabled(false);
    panel_ = new QLabel(this);
    panel_->setObjectName(QString(name) + "_Panel");
    panel_->setAlignment(Qt::AlignCenter);
    panel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel_->setMinimumWidth(panelWidth);
    // A permanent item stays in view while a message is shown; with its
    // stretch it fills the bar.
    addPermanentWidget(panel_, 1);
    connect(this, &QStatusBar::messageChanged, panel_, &QLabel::setText);
}

void TStatusBar::SetText(const std::string& text)
{
    showMessage(QString::fromStdString(text));
    panel_->setText(QString::fromStdString(text));
    panel_->repaint();
}

std::string TStatusBar::Text() const
{
    return panel_->text().toStdString();
}

void TStatusBar::paintEvent(QPaintEvent*)
{
    // The bar's background only: the text is the panel's.
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_PanelStatusBar, &option, &painter, this);
}

}  // namespace ui
