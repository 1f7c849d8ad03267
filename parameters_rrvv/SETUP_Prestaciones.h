// Benefit-code mapping: for each benefit of the outside system Meler, the
// own benefit ("PR1".."PR6") it is associated with. A row is changed in the
// edit dialog (SETUP_Prestaciones_Editar); "Grabar" writes the whole mapping
// as a new group and retires the previous one.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <string>

#include "ui/Forms.h"
#include "ui/Grid.h"

namespace SETUP_Prestaciones {

// The grid row handed to the edit dialog.
extern int FilaPrestacion;

// Grid columns: display name of the own code, Meler name, own code, Meler code.
enum Columna { ColNombreToquel = 0, ColNombreMeler = 1, ColCodToquel = 2, ColCodMeler = 3 };

// The display name of an own benefit code ("PR1" "Jubilacion"...); empty for
// any other code.
std::string NombrePrestacion(const std::string& codigo);

}  // namespace SETUP_Prestaciones

class TF_SETUP_Prestaciones : public ui::TForm {
    Q_OBJECT

public:
    explicit TF_SETUP_Prestaciones(QWidget* parent = nullptr);

    QLabel* Panel1;
    QGroupBox* GroupBox1;
    ui::TStringGrid* SG_Prestaciones;
    QPushButton* BB_Editar;
    QPushButton* BB_Grabar;
    QPushButton* SB_Salir;

    void FormShow() override;
    void BB_EditarClick();
    void BB_GrabarClick();
    void SB_SalirClick();

private:
    // Fills the grid with the current mapping; false when the load failed.
    bool CargaPrestaciones();
};

extern TF_SETUP_Prestaciones* F_SETUP_Prestaciones;
