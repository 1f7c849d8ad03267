// The contract dialog: name, start and end dates and the companies of one
// contract, in the mode PrevisionalViene gives (view, insert, edit); the save
// checks the dates against the other current contracts.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <string>
#include <vector>

#include "ui/Controls.h"
#include "ui/Forms.h"
#include "ui/Grid.h"

namespace SETUP_SEG_Previsional_Detalle {

// The companies of the contract shown, as company codes in the order shown
// (grid row k shows Cias[k - 1]); Numero_Cias is their count.
extern std::vector<std::string> Cias;
extern int Numero_Cias;

}  // namespace SETUP_SEG_Previsional_Detalle

class TF_SETUP_SEG_Previsional_Detalle : public ui::TForm {
    Q_OBJECT

public:
    explicit TF_SETUP_SEG_Previsional_Detalle(QWidget* parent = nullptr);

    QLabel* Panel1;
    QGroupBox* GroupBox1;
    QLabel* Label1;
    ui::TEdit* TE_Nombre;
    QLabel* Label2;
    ui::TDateTimePicker* DE_FechaIni;
    QLabel* Label3;
    ui::TDateTimePicker* DE_FechaFin;
    ui::TStringGrid* SG_CIAS;
    QPushButton* BB_Insertar;
    QPushButton* BB_Eliminar;
    QPushButton* BB_Guardar;
    QPushButton* SB_Salir;

    void FormShow() override;
    void MuestraCias();
    // Whole-row selection; "Eliminar" only for a row that holds a company.
    void SG_CIASMouseUp();
    void BB_InsertarClick();
    void BB_EliminarClick();
    void BB_GuardarClick();
    void SB_SalirClick();

private:
    // After a load error nothing can be added, removed or saved.
    void Inhabilita();
    // The checks before the transaction; false when one refused the save.
    bool RevisaContrato();
    // "Q_Verif_FechaContrato" for [desde, hasta]: true when no other contract covers it.
    bool FechasLibres(const std::string& desde, const std::string& hasta);
};

extern TF_SETUP_SEG_Previsional_Detalle* F_SETUP_SEG_Previsional_Detalle;
