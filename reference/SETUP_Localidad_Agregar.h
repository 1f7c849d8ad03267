// The dialog of the locality list that adds a locality (mode 1) or renames
// the one picked in the list (mode 2), as SETUP_Localidad::LocalidadDesde says.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "ui/Controls.h"
#include "ui/Forms.h"

class TF_SETUP_Localidad_Agregar : public ui::TForm {
    Q_OBJECT

public:
    explicit TF_SETUP_Localidad_Agregar(QWidget* parent = nullptr);

    QLabel* Panel1;
    QGroupBox* GB_Localidad;
    QLabel* Label1;
    ui::TEdit* TE_Localidad;
    QLabel* Label2;
    ui::TEdit* TE_UsuarioIng;
    QLabel* Label3;
    ui::TEdit* TE_FechaIng;
    ui::TEdit* TE_IDLOCALIDAD;
    ui::TEdit* TE_Original;
    QLabel* Label4;
    ui::TComboBox* CB_Localidad;
    QPushButton* BB_Grabar;
    QPushButton* SB_Salir;

    void FormShow() override;
    void BB_GrabarClick();
    void SB_SalirClick();

private:
    QGroupBox* createLocalidad();
};

extern TF_SETUP_Localidad_Agregar* F_SETUP_Localidad_Agregar;
