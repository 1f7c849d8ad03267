// Associates a private-annuity agent with a supervisor.
#pragma once

#include "PerfilComercial.h"

class TF_PRIV_AsocSuperAgente_Priv : public TDialogoSuperAgente {
    Q_OBJECT

public:
    explicit TF_PRIV_AsocSuperAgente_Priv(QWidget* parent = nullptr);
};

extern TF_PRIV_AsocSuperAgente_Priv* F_PRIV_AsocSuperAgente_Priv;
