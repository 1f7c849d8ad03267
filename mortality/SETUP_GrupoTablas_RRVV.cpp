/*
 * Binds the shared group screen to life annuities, with its own selected-group variable, and
 * answers the base class's two opening hooks with the life-annuity editor and assignment history.
 */
#include "SETUP_GrupoTablas_RRVV.h"

#include "COT_Rutinas.h"
#include "SETUP_HistoricoGrupos_RRVV.h"
#include "SETUP_TabMortalidad_Vig_RRVV.h"

TF_SETUP_GrupoTablas_RRVV* F_SETUP_GrupoTablas_RRVV = nullptr;
int SETUP_GrupoTablas_RRVV::ID_GRUPO_VER = 0;

TF_SETUP_GrupoTablas_RRVV::TF_SETUP_GrupoTablas_RRVV(QWidget* parent)
    : TF_GrupoTablas(LineaMortalidadRRVV(), SETUP_GrupoTablas_RRVV::ID_GRUPO_VER, parent)
{
    setObjectName("F_SETUP_GrupoTablas_RRVV");
}

void TF_SETUP_GrupoTablas_RRVV::AbreEditor()
{
    AbreDialogo(F_SETUP_TabMortalidad_Vig_RRVV, this);
}

void TF_SETUP_GrupoTablas_RRVV::AbreHistorico()
{
    AbreDialogo(F_SETUP_HistoricoGrupos_RRVV, this);
}
