// The log of a plan version: when and by whom it was enabled and disabled.
#pragma once

#include <QLabel>
#include <QPushButton>

#include <string>

#include "ui/Forms.h"
#include "ui/Grid.h"

class TF_SETUP_PlanLog : public ui::TForm {
    Q_OBJECT

public:
    explicit TF_SETUP_PlanLog(QWidget* parent = nullptr);

    // The plan's name as the editor shows it; the version is the list's
    // NUMERO_PLAN / NUMERO_VERSION.
    std::string NombrePlan;

    QLabel* Panel1;
    QLabel* LB_Plan;
    ui::TStringGrid* DBG_PLanLog;
    QPushButton* SB_Salir;

    void FormShow() override;
    void DBG_PLanLogKeyPress();
    void SB_SalirClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

extern TF_SETUP_PlanLog* F_SETUP_PlanLog;
