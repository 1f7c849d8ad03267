// Branches: the list, adding a branch, retiring one that no user has, and
// the printed listing.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <string>
#include <vector>

#include "report/Report.h"
#include "ui/Controls.h"
#include "ui/Forms.h"
#include "ui/Grid.h"

namespace SETUP_Sucursales {

struct TDatoSucursal {
    std::string Nombre;
    std::string Id;
    std::string Codigo;
};

// The branches listed, in grid order (grid row r shows entry r - 1).
extern std::vector<TDatoSucursal> Datos_Sucursales;
extern int TotalSucursales;
// The grid row of the branch being deleted.
extern int Seleccion;

}  // namespace SETUP_Sucursales

class TF_SETUP_Sucursales : public ui::TForm {
    Q_OBJECT

public:
    explicit TF_SETUP_Sucursales(QWidget* parent = nullptr);

    QLabel* Panel1;
    QGroupBox* GroupBox1;
    QLabel* Label1;
    ui::TEdit* TE_Sucu;
    QLabel* Label2;
    ui::TEdit* TE_CodigoSucursal;
    QGroupBox* GroupBox2;
    ui::TStringGrid* SG_Sucursales;
    QPushButton* BB_Agregar;
    QPushButton* BB_Eliminar;
    QPushButton* BB_Imprimir;
    QPushButton* SB_Salir;
    report::Report frxReport1;
    report::UserDataSet frxUserDataSet1;

    void FormCreate() override;
    void FormShow() override;
    void MostrarSucursales();
    void BB_AgregarClick();
    // True when the branch was stored.
    bool AgregarSucursal();
    void BB_EliminarClick();
    void BB_ImprimirClick();
    int ActualizarReporte();
    void frxUserDataSet1GetValue(const std::string& VarName, std::string& Value);
    void SB_SalirClick();

private:
    QGroupBox* createAgregar();
    QGroupBox* createListado();

    // The listing's own rows: printing never changes what the grid's rows stand for.
    std::vector<SETUP_Sucursales::TDatoSucursal> filasListado_;
};

extern TF_SETUP_Sucursales* F_SETUP_Sucursales;
