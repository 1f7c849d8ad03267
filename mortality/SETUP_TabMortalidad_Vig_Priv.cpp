/*
 * Binds the shared group editor to private annuities and to the selected-group variable owned by
 * the private group screen, which opens it.
 */
#include "SETUP_TabMortalidad_Vig_Priv.h"

#include "SETUP_GrupoTablas_Priv.h"

TF_SETUP_TabMortalidad_Vig_Priv* F_SETUP_TabMortalidad_Vig_Priv = nullptr;

TF_SETUP_TabMortalidad_Vig_Priv::TF_SETUP_TabMortalidad_Vig_Priv(QWidget* parent)
    : TF_TabMortalidadVig(LineaMortalidadPriv(), SETUP_GrupoTablas_Priv::ID_GRUPO_VER, parent)
{
    setObjectName("F_SETUP_TabMortalidad_Vig_Priv");
}
