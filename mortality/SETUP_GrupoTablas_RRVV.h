// The mortality-table groups of life annuities.
#pragma once

#include "GrupoTablas.h"

namespace SETUP_GrupoTablas_RRVV {
// The group "Ver" hands to the editor.
extern int ID_GRUPO_VER;
}  // namespace SETUP_GrupoTablas_RRVV

class TF_SETUP_GrupoTablas_RRVV : public TF_GrupoTablas {
    Q_OBJECT

public:
    explicit TF_SETUP_GrupoTablas_RRVV(QWidget* parent = nullptr);

protected:
    void AbreEditor() override;
    void AbreHistorico() override;
};

extern TF_SETUP_GrupoTablas_RRVV* F_SETUP_GrupoTablas_RRVV;
