// The mortality tables of private annuities: browse, download, print, and the
// screens that create tables and assemble groups.
#pragma once

#include "TabMortalidad.h"

class TF_SETUP_TabMortalidad_Priv : public TF_TabMortalidad {
    Q_OBJECT

public:
    explicit TF_SETUP_TabMortalidad_Priv(QWidget* parent = nullptr);

protected:
    void AbreCreacion() override;
    void AbreGrupos() override;
};

extern TF_SETUP_TabMortalidad_Priv* F_SETUP_TabMortalidad_Priv;
