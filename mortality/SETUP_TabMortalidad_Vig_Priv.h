// The editor of a mortality-table group of private annuities.
#pragma once

#include "TabMortalidadVig.h"

class TF_SETUP_TabMortalidad_Vig_Priv : public TF_TabMortalidadVig {
    Q_OBJECT

public:
    explicit TF_SETUP_TabMortalidad_Vig_Priv(QWidget* parent = nullptr);
};

extern TF_SETUP_TabMortalidad_Vig_Priv* F_SETUP_TabMortalidad_Vig_Priv;
