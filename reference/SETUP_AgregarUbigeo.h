// The dialog of the geographic-code list that adds a new code.
#pragma once

#include <QLabel>
#include <QPushButton>

#include "ui/Controls.h"
#include "ui/Forms.h"

class TF_SETUP_AgregarUbigeo : public ui::TForm {
    Q_OBJECT

public:
    explicit TF_SETUP_AgregarUbigeo(QWidget* parent = nullptr);

    // The form is passed as the parent of these widgets, so Qt deletes them with it.
    QLabel* Panel1;
    QLabel* Label1;
    ui::TEdit* TE_IdUbigeo;
    QLabel* Label2;
    ui::TEdit* TE_Dept;
    QLabel* Label3;
    ui::TEdit* TE_Prov;
    QLabel* Label4;
    ui::TEdit* TE_Distri;
    QPushButton* BB_Agregar;
    QPushButton* SB_Salir;

    // Sets ModalResult to mrOk after a successful insert alone, which tells the opener that the
    // list has changed.
    void BB_AgregarClick();
    void SB_SalirClick();
};

extern TF_SETUP_AgregarUbigeo* F_SETUP_AgregarUbigeo;
