// The editor of a mortality-table group of reserves.
#pragma once

#include "TabMortalidadVig.h"

class TF_SETUP_TabMortalidad_Vig_RES : public TF_TabMortalidadVig {
    Q_OBJECT

public:
    explicit TF_SETUP_TabMortalidad_Vig_RES(QWidget* parent = nullptr);
};

extern TF_SETUP_TabMortalidad_Vig_RES* F_SETUP_TabMortalidad_Vig_RES;
