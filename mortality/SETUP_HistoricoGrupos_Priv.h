// The history of the current mortality-table groups of private annuities.
#pragma once

#include "HistoricoGrupos.h"

class TF_SETUP_HistoricoGrupos_Priv : public TF_HistoricoGrupos {
    Q_OBJECT

public:
    explicit TF_SETUP_HistoricoGrupos_Priv(QWidget* parent = nullptr);
};

extern TF_SETUP_HistoricoGrupos_Priv* F_SETUP_HistoricoGrupos_Priv;
