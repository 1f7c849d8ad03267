// Administration parameters of life annuities: the funeral expense, the
// health-contribution percentage and whether it is withheld, per month.
// Shows a month, enters the month after the latest, and saves a month as a
// new version of it.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <string>
#include <vector>

#include "ui/Controls.h"
#include "ui/Forms.h"

namespace SETUP_ADMI_RRVV {

struct TMesAnno {
    std::string Mes;
    std::string Anno;
};
// The months listed; item j of the selector stands for entry j.
extern std::vector<TMesAnno> Resultado_CB_Mes_Anno;
// The latest month with parameters (0 and 0 when there is none).
extern int Max_Mes, Max_Anno;
// The month a save writes.
extern int MesGraba, AnnoGraba;

}  // namespace SETUP_ADMI_RRVV

class TF_SETUP_ADMI_RRVV : public ui::TForm {
    Q_OBJECT

public:
    explicit TF_SETUP_ADMI_RRVV(QWidget* parent = nullptr);

    QGroupBox* GroupBox1;
    QLabel* Label1;
    ui::TComboBox* CB_Mes_Anno;
    QLabel* Label2;
    ui::TEdit* CE_GS;
    QLabel* Label3;
    ui::TEdit* CE_SAlud;
    QLabel* Label4;
    QLabel* Label5;
    ui::TComboBox* RX_RetieneESSALUD;
    QLabel* LB_Inserta;
    QPushButton* BB_Insertar1;
    QPushButton* BB_Editar;
    QPushButton* BB_Grabar;
    QPushButton* SB_Salir;

    void FormShow() override;
    void ConsultaBox();
    void CB_Mes_AnnoClick();
    void BB_Insertar1Click();
    void BB_EditarClick();
    void BB_GrabarClick();
    void SB_SalirClick();

private:
    // What a shown month put in an edit: the server's text and its display.
    struct TValorMostrado {
        std::string servidor;
        std::string mostrado;
    };
    TValorMostrado GS_Mostrado, Salud_Mostrado;
    int RetieneMostrado = -1;
    // The edits and the withholding choice as the month shown was read.
    void MuestraLeidos();

    // Answers the value to store: the server's own text while nobody typed
    // in the edit and it still shows what the month showed, else `valor`,
    // the edit's one reading, which the edit then shows with two decimals.
    static std::string ValorAGrabar(ui::TEdit* edit, const TValorMostrado& mostrado, double valor);

    // Edits writable, "Grabar" on, and LB_Inserta naming MesGraba/AnnoGraba after `accion`.
    void AbreIngreso(const std::string& accion);
    void CierraIngreso();
};

extern TF_SETUP_ADMI_RRVV* F_SETUP_ADMI_RRVV;
