// Edit dialog of the benefit-code mapping: changes the own benefit of the
// list screen's row FilaPrestacion, within the association rules.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "ui/Controls.h"
#include "ui/Forms.h"

class TF_SETUP_Prestaciones_Editar : public ui::TForm {
    Q_OBJECT

public:
    explicit TF_SETUP_Prestaciones_Editar(QWidget* parent = nullptr);

    QLabel* Panel1;
    QGroupBox* GroupBox1;
    QLabel* Label1;
    ui::TEdit* TE_PrestacionMeler;
    QLabel* Label2;
    ui::TComboBox* CB_PrestacionToquel;
    QPushButton* BB_Modificar;
    QPushButton* SB_Salir;

    void FormShow() override;
    void CB_PrestacionToquelChange();
    void BB_ModificarClick();
    void SB_SalirClick();
};

extern TF_SETUP_Prestaciones_Editar* F_SETUP_Prestaciones_Editar;
