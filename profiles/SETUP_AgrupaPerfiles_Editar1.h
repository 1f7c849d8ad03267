// The group of one life-annuity sales profile: picks a group for the profile
// the grouping tab is editing (SETUP_Perfiles::PerfilEdita) and hands its code
// and name back in SETUP_Perfiles::NuevoID and DescGrupo.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "ui/Controls.h"
#include "ui/Forms.h"

class TF_SETUP_AgrupaPerfiles_Editar1 : public ui::TForm {
    Q_OBJECT

public:
    explicit TF_SETUP_AgrupaPerfiles_Editar1(QWidget* parent = nullptr);

    QLabel* Panel1;
    QGroupBox* GB1;
    ui::TEdit* TE_Perfil;
    ui::TComboBox* RXDBLK_Agrupacion;
    QPushButton* BB_Modificar;
    QPushButton* SB_Salir;

    void FormShow() override;
    void RXDBLK_AgrupacionChange();
    void BB_ModificarClick();
    void SB_SalirClick();
};

extern TF_SETUP_AgrupaPerfiles_Editar1* F_SETUP_AgrupaPerfiles_Editar1;
