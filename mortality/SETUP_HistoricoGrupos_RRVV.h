// The history of the current mortality-table groups of life annuities.
#pragma once

#include "HistoricoGrupos.h"

class TF_SETUP_HistoricoGrupos_RRVV : public TF_HistoricoGrupos {
    Q_OBJECT

public:
    explicit TF_SETUP_HistoricoGrupos_RRVV(QWidget* parent = nullptr);
};

extern TF_SETUP_HistoricoGrupos_RRVV* F_SETUP_HistoricoGrupos_RRVV;
