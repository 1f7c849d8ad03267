// Pension-insurance contracts: the list of current contracts, and viewing,
// inserting, editing (retire and insert again under a new id) and deleting
// (retire) one. The contract dialog is SETUP_SEG_Previsional_Detalle.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <string>
#include <vector>

#include "ui/Forms.h"
#include "ui/Grid.h"

namespace SETUP_SEG_Previsional {

struct TContrato {
    std::string Id;
    std::string Nombre;
    std::string FechaIni;  // "dd/mm/yyyy"
    std::string FechaFin;
};

// Entry 0 (id "0") stands for a new contract; entry n belongs to grid row n.
extern std::vector<TContrato> ID_SEGURO;
// The entry handed to the contract dialog.
extern int FilaContrato;
// The contract dialog's mode.
enum { ModoVer = 1, ModoInsertar = 2, ModoEditar = 3 };
extern int PrevisionalViene;

}  // namespace SETUP_SEG_Previsional

class TF_SETUP_SEG_Previsional : public ui::TForm {
    Q_OBJECT

public:
    explicit TF_SETUP_SEG_Previsional(QWidget* parent = nullptr);

    QLabel* Panel1;
    QGroupBox* GroupBox1;
    ui::TStringGrid* DBG_Previsional;
    QPushButton* BB_Ver;
    QPushButton* BB_Insertar;
    QPushButton* BB_Editar;
    QPushButton* BB_Eliminar;
    QPushButton* SB_Salir;

    void FormShow() override;
    void VerContratos();
    void BB_VerClick();
    void BB_InsertarClick();
    void BB_EditarClick();
    void BB_EliminarClick();
    void SB_SalirClick();

private:
    // Shows the contract dialog in `modo` for entry `fila`, then reloads.
    void AbreContrato(int modo, int fila);
    // The row buttons disabled and the list read again.
    void RecargaLista();
};

extern TF_SETUP_SEG_Previsional* F_SETUP_SEG_Previsional;
