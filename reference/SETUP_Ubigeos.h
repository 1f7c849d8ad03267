// Geographic codes ("Ubigeo"): the list, adding a code through its dialog,
// retiring one, and the printed listing.
#pragma once

#include <QLabel>
#include <QPushButton>

#include <string>
#include <vector>

#include "report/Report.h"
#include "ui/Forms.h"
#include "ui/Grid.h"

namespace SETUP_Ubigeos {

struct TDatoUbigeo {
    std::string Ubigeo;
    std::string Depto;
    std::string Provincia;
    std::string Distrito;
    std::string Id;
};

// The codes listed, in grid order (grid row r shows entry r - 1); the add
// dialog checks a new code against them.
extern std::vector<TDatoUbigeo> Datos_Ubigeos;
extern int TotalUbigeos;

}  // namespace SETUP_Ubigeos

class TF_SETUP_Ubigeos : public ui::TForm {
    Q_OBJECT

public:
    explicit TF_SETUP_Ubigeos(QWidget* parent = nullptr);

    QLabel* Panel1;
    ui::TStringGrid* SG_Ubigeos;
    QPushButton* BB_Imprimir;
    QPushButton* BB_Agregar;
    QPushButton* BB_Eliminar;
    QPushButton* SB_Salir;
    report::Report frxReport1;
    report::UserDataSet frxUserDataSet1;

    void FormCreate() override;
    void ActualizarGrilla();
    void BB_AgregarClick();
    void BB_EliminarClick();
    void BB_ImprimirClick();
    int ActualizarReporte();
    void frxUserDataSet1GetValue(const std::string& VarName, std::string& Value);
    void SB_SalirClick();

private:
    // The listing's own rows: printing never changes what the grid's rows stand for.
    std::vector<SETUP_Ubigeos::TDatoUbigeo> filasListado_;
};

extern TF_SETUP_Ubigeos* F_SETUP_Ubigeos;
