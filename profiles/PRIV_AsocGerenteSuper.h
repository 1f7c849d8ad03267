// Associates a private-annuity supervisor with a manager.
#pragma once

#include "PerfilComercial.h"

class TF_PRIV_AsocGerenteSuper : public TDialogoGerenteSuper {
    Q_OBJECT

public:
    explicit TF_PRIV_AsocGerenteSuper(QWidget* parent = nullptr);
};

extern TF_PRIV_AsocGerenteSuper* F_PRIV_AsocGerenteSuper;
