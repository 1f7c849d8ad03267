// Exchange rates: one buy and one sell rate per day, shown a month at a time.
// "Insertar" fills the first day without rates, "Crear Mes" opens the month
// after the newest one, "Editar" corrects a day, "Descargar" writes the
// month to a workbook.
#pragma once

#include <string>
#include <vector>

#include "ui/Controls.h"
#include "ui/Forms.h"
#include "ui/Grid.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QStatusBar;

// What the screen hands to its dialogs.
namespace SETUP_TipoCambio {

// One month of the selector: month, year, its label and its abbreviation.
struct TMesTC {
    std::string Mes;
    std::string Anno;
    std::string Etiqueta;
    std::string Abreviatura;
};
// Entry i is item i of the month selector.
extern std::vector<TMesTC> Resultado_CB_Mes_Anno;
extern std::string MesAbrev_Grilla;
// The day being inserted or edited, its month and year.
extern int Seleccion;
extern int MesSelect;
extern int AnnoSelect;
// The grid label of the day being edited ("7 de Ene") and its current rates.
extern std::string DiaSelect;
extern double ValorTipo_Cambio;       // buy
extern double ValorTipo_CambioVenta;  // sell

}  // namespace SETUP_TipoCambio

class TF_SetpUP_TipoCambio : public ui::TForm {
    Q_OBJECT

public:
    explicit TF_SetpUP_TipoCambio(QWidget* parent = nullptr);

    QGroupBox* GroupBox1;
    QLabel* Label1;
    ui::TComboBox* CB_Mes_Anno;
    ui::TStringGrid* SG_TC;
    QPushButton* BB_Crear;
    QPushButton* BB_Insertar1;
    QPushButton* BB_Editar1;
    QPushButton* BB_Descargar;
    QPushButton* SB_Cerrar;
    QStatusBar* SBar1_Status;

    void FormShow() override;
    void RescataMesesTC();
    void MuestraTCs(int Mes, int Anno);
    void CB_Mes_AnnoChange();
    void SG_TCMouseUp();
    void BB_Insertar1Click();
    void BB_CrearClick();
    void BB_Editar1Click();
    void BB_DescargarClick();
    void SB_CerrarClick();

private:
    QGroupBox* createBusqueda();
    // The month shown: the selector's entry, or nullptr when there is none.
    const SETUP_TipoCambio::TMesTC* MesMostrado() const;
    void MuestraMesElegido();
};

extern TF_SetpUP_TipoCambio* F_SetpUP_TipoCambio;
