// New rates for a day that has rates; the day and its current rates come
// from the exchange-rate screen (SETUP_TipoCambio).
#pragma once

#include "ui/Controls.h"
#include "ui/Forms.h"

class QGroupBox;
class QLabel;
class QPushButton;

class TF_SETUP_EditTC : public ui::TForm {
    Q_OBJECT

public:
    explicit TF_SETUP_EditTC(QWidget* parent = nullptr);

    QLabel* Panel1;
    QGroupBox* GroupBox1;
    QLabel* Label1;
    ui::TEdit* TE_Dia;
    QLabel* Label2;
    ui::TEdit* CE_TCActual;
    QLabel* Label3;
    ui::TEdit* CE_TCActualVenta;
    QGroupBox* GroupBox2;
    QLabel* Label4;
    ui::TEdit* CE_TCNuevo;
    QLabel* Label5;
    ui::TEdit* CE_TCNuevoVenta;
    QPushButton* BB_Grabar;
    QPushButton* SB_Cerrar;

    void FormCreate() override;
    void BB_GrabarClick();
    void SB_CerrarClick();

private:
    QGroupBox* createEdita();
    QGroupBox* createNuevo();
};

extern TF_SETUP_EditTC* F_SETUP_EditTC;
