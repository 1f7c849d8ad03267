// Creating a mortality table of private annuities from a workbook.
#pragma once

#include "TabMortalidadCrear.h"

class TF_SETUP_TabMortalidad_Crear_Priv : public TF_TabMortalidadCrear {
    Q_OBJECT

public:
    explicit TF_SETUP_TabMortalidad_Crear_Priv(QWidget* parent = nullptr);
};

extern TF_SETUP_TabMortalidad_Crear_Priv* F_SETUP_TabMortalidad_Crear_Priv;
