// Localities: the list of current localities, adding one or renaming one
// through the shared dialog, and retiring one that no user has.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <string>
#include <vector>

#include "ui/Forms.h"
#include "ui/Grid.h"

namespace SETUP_Localidad {

struct TDatoLocalidad {
    std::string Nombre;
    std::string Usuario;
    std::string Fecha;
    std::string Id;
};

// The localities listed, in grid order (grid row r shows entry r - 1).
extern std::vector<TDatoLocalidad> Datos_Localidades;
extern int TotalLocalidades;
// What the dialog does: 1 add a locality, 2 rename the one at grid row LocalidadSeleccionada.
extern int LocalidadDesde;
extern int LocalidadSeleccionada;

}  // namespace SETUP_Localidad

class TF_SETUP_Localidad : public ui::TForm {
    Q_OBJECT

public:
    explicit TF_SETUP_Localidad(QWidget* parent = nullptr);

    QLabel* Panel1;
    QGroupBox* GroupBox1;
    ui::TStringGrid* SG_Localidades;
    QPushButton* BB_Agregar;
    QPushButton* BB_Editar;
    QPushButton* BB_Eliminar;
    QPushButton* SB_Salir;

    void FormShow() override;
    void MuestraLocalidades();
    void BB_AgregarClick();
    void BB_EditarClick();
    void BB_EliminarClick();
    void SB_SalirClick();

private:
    // Shows the dialog in the mode already set, then lists again.
    void AbreDialogo();
};

extern TF_SETUP_Localidad* F_SETUP_Localidad;
