// The dialog of the AFP screen that creates a new AFP with its
// programmed-withdrawal rate, seeding its rows into the current month's
// parameter groups.
#pragma once

#include <QLabel>
#include <QPushButton>

#include "ui/Controls.h"
#include "ui/Forms.h"

class TF_SETUP_AgregarAFP : public ui::TForm {
    Q_OBJECT

public:
    explicit TF_SETUP_AgregarAFP(QWidget* parent = nullptr);

    QLabel* Panel1;
    QLabel* Label1;
    ui::TEdit* TE_NombreAFP;
    QLabel* Label2;
    ui::TEdit* TE_DirAFP;
    QLabel* Label3;
    ui::TEdit* TE_RespAFP;
    QLabel* Label4;
    ui::TEdit* TE_CargoRepAFP;
    QLabel* Label5;
    ui::TEdit* CE_TasaRP;
    QLabel* Label6;
    ui::TEdit* CE_NemoMelerAFP;
    QPushButton* BB_Guardar;
    QPushButton* SB_Salir;

    void FormCreate() override;
    // The checks of a new AFP, in order; false after showing the first refusal.
    bool DatosValidos();
    void BB_GuardarClick();
    void SB_SalirClick();

private:
    // The rate as DatosValidos read it, which is the rate sent.
    double tasa_ = 0;
};

extern TF_SETUP_AgregarAFP* F_SETUP_AgregarAFP;
