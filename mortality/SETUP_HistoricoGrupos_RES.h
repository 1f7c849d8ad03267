// The history of the current mortality-table groups of reserves.
#pragma once

#include "HistoricoGrupos.h"

class TF_SETUP_HistoricoGrupos_RES : public TF_HistoricoGrupos {
    Q_OBJECT

public:
    explicit TF_SETUP_HistoricoGrupos_RES(QWidget* parent = nullptr);
};

extern TF_SETUP_HistoricoGrupos_RES* F_SETUP_HistoricoGrupos_RES;
