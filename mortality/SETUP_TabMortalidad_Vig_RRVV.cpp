/*
 * Builds the shared group editor from the RRVV line's settings and the ID_GRUPO_VER that
 * SETUP_GrupoTablas_RRVV holds at construction.
 */
#include "SETUP_TabMortalidad_Vig_RRVV.h"

#include "SETUP_GrupoTablas_RRVV.h"

TF_SETUP_TabMortalidad_Vig_RRVV* F_SETUP_TabMortalidad_Vig_RRVV = nullptr;

TF_SETUP_TabMortalidad_Vig_RRVV::TF_SETUP_TabMortalidad_Vig_RRVV(QWidget* parent)
    : TF_TabMortalidadVig(LineaMortalidadRRVV(), SETUP_GrupoTablas_RRVV::ID_GRUPO_VER, parent)
{
    setObjectName("F_SETUP_TabMortalidad_Vig_RRVV");
}
