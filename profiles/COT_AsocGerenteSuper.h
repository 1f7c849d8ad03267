// Associates a life-annuity supervisor with a manager.
#pragma once

#include "PerfilComercial.h"

class TF_COT_AsocGerenteSuper : public TDialogoGerenteSuper {
    Q_OBJECT

public:
    explicit TF_COT_AsocGerenteSuper(QWidget* parent = nullptr);
};

extern TF_COT_AsocGerenteSuper* F_COT_AsocGerenteSuper;
