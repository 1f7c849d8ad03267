// AFPs: pick one to see its data, edit its address, responsible and role,
// retire it, print the list, and create a new AFP through its dialog.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <string>
#include <vector>

#include "report/Report.h"
#include "ui/Controls.h"
#include "ui/Forms.h"

namespace SETUP_AFP {

// One current AFP as "Q_SelAFP" answers it.
struct TDatoAFP {
    std::string Id;  // ID_COT_AFP, the row's id
    std::string Codigo;
    std::string Nombre;
    std::string Nemotecnico;
    std::string Direccion;
    std::string Responsable;
    std::string Cargo;
};

// The AFPs listed; selector item i is entry i.
extern std::vector<TDatoAFP> Datos_AFP;
extern int TotalAFP;

}  // namespace SETUP_AFP

class TF_SETUP_AFP : public ui::TForm {
    Q_OBJECT

public:
    explicit TF_SETUP_AFP(QWidget* parent = nullptr);

    QLabel* Panel1;
    QGroupBox* GroupBox1;
    QLabel* Label1;
    ui::TComboBox* CB_AFP;
    QGroupBox* GroupBox2;
    QLabel* Label2;
    ui::TEdit* TE_DirAFP;
    QLabel* Label3;
    ui::TEdit* TE_RespAFP;
    QLabel* Label4;
    ui::TEdit* TE_CargoRepAFP;
    QLabel* Label5;
    ui::TEdit* TE_NemoMelerAFP;
    QPushButton* BB_Agregar;
    QPushButton* BB_Editar;
    QPushButton* BB_Guardar;
    QPushButton* BB_Eliminar;
    QPushButton* BB_Imprimir;
    QPushButton* SB_Salir;
    report::Report frxReport1;
    report::UserDataSet frxUserDataSet1;

    void FormCreate() override;
    void RefrescarAFP();
    void LimpiarDatos();
    void CB_AFPChange();
    void BB_EditarClick();
    bool DatosValidos();
    void BB_GuardarClick();
    void BB_EliminarClick();
    void BB_AgregarClick();
    void BB_ImprimirClick();
    int ActualizarReporte();
    void frxUserDataSet1GetValue(const std::string& VarName, std::string& Value);
    void SB_SalirClick();

private:
    QGroupBox* createAFP();
    QGroupBox* createInformacion();
    // The AFP picked in the selector; nullptr when none is.
    const SETUP_AFP::TDatoAFP* AFPElegida() const;
    void DetalleSoloLectura(bool soloLectura);
    // The listing's own rows: printing never changes what the selector's items stand for.
    std::vector<SETUP_AFP::TDatoAFP> filasListado_;
};

extern TF_SETUP_AFP* F_SETUP_AFP;
