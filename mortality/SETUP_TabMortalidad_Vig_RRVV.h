// The editor of a mortality-table group of life annuities.
#pragma once

#include "TabMortalidadVig.h"

class TF_SETUP_TabMortalidad_Vig_RRVV : public TF_TabMortalidadVig {
    Q_OBJECT

public:
    explicit TF_SETUP_TabMortalidad_Vig_RRVV(QWidget* parent = nullptr);
};

extern TF_SETUP_TabMortalidad_Vig_RRVV* F_SETUP_TabMortalidad_Vig_RRVV;
