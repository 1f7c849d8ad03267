// The adjustment factors of the company's life-annuity mortality tables.
#pragma once

#include "Ajuste.h"

class TF_SETUP_Ajuste_RRVV : public TF_Ajuste {
    Q_OBJECT

public:
    explicit TF_SETUP_Ajuste_RRVV(QWidget* parent = nullptr);
};

extern TF_SETUP_Ajuste_RRVV* F_SETUP_Ajuste_RRVV;
