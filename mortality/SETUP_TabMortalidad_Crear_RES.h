// Creating a mortality table of reserves from a workbook.
#pragma once

#include "TabMortalidadCrear.h"

class TF_SETUP_TabMortalidad_Crear_RES : public TF_TabMortalidadCrear {
    Q_OBJECT

public:
    explicit TF_SETUP_TabMortalidad_Crear_RES(QWidget* parent = nullptr);
};

extern TF_SETUP_TabMortalidad_Crear_RES* F_SETUP_TabMortalidad_Crear_RES;
