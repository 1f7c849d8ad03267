// Who made which mortality-table group of a line current, and when.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <string>

#include "ui/Forms.h"
#include "ui/Grid.h"

class TF_HistoricoGrupos : public ui::TForm {
    Q_OBJECT

public:
    QLabel* Panel1;
    QGroupBox* GroupBox1;
    ui::TStringGrid* DBG_Grupos;
    QPushButton* SB_Salir;

    void FormShow() override;
    void SB_SalirClick();

protected:
    // `detalle` is the line's history statement ("Q_detalle", ...).
    TF_HistoricoGrupos(std::string detalle, QWidget* parent);

private:
    std::string detalle_;
};
