// The levelling factors of the private-annuity mortality tables.
#pragma once

#include "Ajuste.h"

class TF_SETUP_Ajuste_Priv : public TF_Ajuste {
    Q_OBJECT

public:
    explicit TF_SETUP_Ajuste_Priv(QWidget* parent = nullptr);
};

extern TF_SETUP_Ajuste_Priv* F_SETUP_Ajuste_Priv;
