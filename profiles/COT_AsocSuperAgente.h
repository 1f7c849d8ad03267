// Associates a life-annuity agent with a supervisor.
#pragma once

#include "PerfilComercial.h"

class TF_COT_AsocSuperAgente : public TDialogoSuperAgente {
    Q_OBJECT

public:
    explicit TF_COT_AsocSuperAgente(QWidget* parent = nullptr);
};

extern TF_COT_AsocSuperAgente* F_COT_AsocSuperAgente;
