// The life-annuity profile load: replaces every current profile row by the
// rows of a workbook in the download's layout, in two transactions. The
// first prepares the verification table (one row per expected key and
// bracket), the second reads the workbook row by row, turns names into
// codes, checks every value and writes the rows; it stops at the first row
// refused or answer failed, and then nothing of it remains.
#pragma once

#include "CargaPerfiles.h"

class TTransaccion;

class TF_SETUP_Perfiles_Carga : public TFormaCargaPerfiles {
    Q_OBJECT

public:
    explicit TF_SETUP_Perfiles_Carga(QWidget* parent = nullptr);

    QLabel* Label4;  // the rows to read
    QLabel* Label6;  // stage 1
    QLabel* Label1;  // stage 2 title
    QLabel* Label2;  // row progress
    QLabel* Label7;  // final state

    void FormShow() override;
    void BB_AbrirArchivoClick() override;

private:
    // Stage 2 inside its transaction: the refusal of the first row that
    // fails a check ("" when none), `fila` the data row it stopped at.
    std::string CargaFilas(TTransaccion& t, int& fila, bool& duplicado);
};

extern TF_SETUP_Perfiles_Carga* F_SETUP_Perfiles_Carga;
