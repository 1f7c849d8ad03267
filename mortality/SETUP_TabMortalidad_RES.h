// The mortality tables of reserves: browse, download, print, and the
// screens that create tables and assemble groups.
#pragma once

#include "TabMortalidad.h"

class TF_SETUP_TabMortalidad_RES : public TF_TabMortalidad {
    Q_OBJECT

public:
    explicit TF_SETUP_TabMortalidad_RES(QWidget* parent = nullptr);

protected:
    void AbreCreacion() override;
    void AbreGrupos() override;
};

extern TF_SETUP_TabMortalidad_RES* F_SETUP_TabMortalidad_RES;
