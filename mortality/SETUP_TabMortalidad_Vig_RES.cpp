/*
 * Builds the shared group editor from the RES line's settings and the ID_GRUPO_VER of
 * SETUP_GrupoTablas_RES.
 */
#include "SETUP_TabMortalidad_Vig_RES.h"

#include "SETUP_GrupoTablas_RES.h"

TF_SETUP_TabMortalidad_Vig_RES* F_SETUP_TabMortalidad_Vig_RES = nullptr;

TF_SETUP_TabMortalidad_Vig_RES::TF_SETUP_TabMortalidad_Vig_RES(QWidget* parent)
    : TF_TabMortalidadVig(LineaMortalidadRES(), SETUP_GrupoTablas_RES::ID_GRUPO_VER, parent)
{
    setObjectName("F_SETUP_TabMortalidad_Vig_RES");
}
