// Rates for a day that has none; the day comes from the exchange-rate screen
// (SETUP_TipoCambio).
#pragma once

#include "ui/Controls.h"
#include "ui/Forms.h"

class QGroupBox;
class QLabel;
class QPushButton;

class TF_SETUP_InsertaTC : public ui::TForm {
    Q_OBJECT

public:
    explicit TF_SETUP_InsertaTC(QWidget* parent = nullptr);

    QLabel* Panel1;
    QGroupBox* GroupBox1;
    QLabel* Label1;
    ui::TEdit* TE_Dia;
    QLabel* Label2;
    ui::TEdit* CE_TCNuevo;
    QLabel* Label3;
    ui::TEdit* CE_TCNuevoVenta;
    QPushButton* BB_Grabar;
    QPushButton* SB_Cerrar;

    void FormShow() override;
    void BB_GrabarClick();
    void SB_CerrarClick();

private:
    QGroupBox* createIngresa();
};

extern TF_SETUP_InsertaTC* F_SETUP_InsertaTC;
