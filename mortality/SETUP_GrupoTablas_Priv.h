// The mortality-table groups of private annuities.
#pragma once

#include "GrupoTablas.h"

namespace SETUP_GrupoTablas_Priv {
// The group "Ver" hands to the editor.
extern int ID_GRUPO_VER;
}  // namespace SETUP_GrupoTablas_Priv

class TF_SETUP_GrupoTablas_Priv : public TF_GrupoTablas {
    Q_OBJECT

public:
    explicit TF_SETUP_GrupoTablas_Priv(QWidget* parent = nullptr);

protected:
    void AbreEditor() override;
    void AbreHistorico() override;
};

extern TF_SETUP_GrupoTablas_Priv* F_SETUP_GrupoTablas_Priv;
