// The mortality-table groups of reserves.
#pragma once

#include "GrupoTablas.h"

namespace SETUP_GrupoTablas_RES {
// The group "Ver" hands to the editor.
extern int ID_GRUPO_VER;
}  // namespace SETUP_GrupoTablas_RES

class TF_SETUP_GrupoTablas_RES : public TF_GrupoTablas {
    Q_OBJECT

public:
    explicit TF_SETUP_GrupoTablas_RES(QWidget* parent = nullptr);

protected:
    void AbreEditor() override;
    void AbreHistorico() override;
};

extern TF_SETUP_GrupoTablas_RES* F_SETUP_GrupoTablas_RES;
