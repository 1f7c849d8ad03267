// Creating a mortality table of life annuities from a workbook.
#pragma once

#include "TabMortalidadCrear.h"

class TF_SETUP_TabMortalidad_Crear_RRVV : public TF_TabMortalidadCrear {
    Q_OBJECT

public:
    explicit TF_SETUP_TabMortalidad_Crear_RRVV(QWidget* parent = nullptr);
};

extern TF_SETUP_TabMortalidad_Crear_RRVV* F_SETUP_TabMortalidad_Crear_RRVV;
