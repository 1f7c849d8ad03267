// The private-annuity profile load: writes the rows of a workbook in the
// download's layout as new versions of their profile rows, in one
// transaction; the first row refused cancels the whole load.
#pragma once

#include "CargaPerfiles.h"

class TTransaccion;

class TF_SETUP_Perfiles_Carga_Priv : public TFormaCargaPerfiles {
    Q_OBJECT

public:
    explicit TF_SETUP_Perfiles_Carga_Priv(QWidget* parent = nullptr);

    QLabel* Label1;  // first progress line
    QLabel* Label2;  // second
    QLabel* Label3;  // third

    void BB_AbrirArchivoClick() override;

private:
    // The rows 1..count of the sheet inside the transaction: the refusal of
    // the first row that fails a check ("" when none), `fila` the row it
    // stopped at.
    std::string CargaFilas(TTransaccion& t, const excel::Worksheet& hoja, int cantidad, int& fila);
};

extern TF_SETUP_Perfiles_Carga_Priv* F_SETUP_Perfiles_Carga_Priv;
