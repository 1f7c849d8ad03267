/*
 * Binds the shared table browser to private annuities and answers its two opening hooks with this
 * line's creation and group dialogs, each reached through its global form pointer.
 */
#include "SETUP_TabMortalidad_Priv.h"

#include "COT_Rutinas.h"
#include "SETUP_GrupoTablas_Priv.h"
#include "SETUP_TabMortalidad_Crear_Priv.h"

TF_SETUP_TabMortalidad_Priv* F_SETUP_TabMortalidad_Priv = nullptr;

TF_SETUP_TabMortalidad_Priv::TF_SETUP_TabMortalidad_Priv(QWidget* parent) : TF_TabMortalidad(LineaMortalidadPriv(), parent)
{
    setObjectName("F_SETUP_TabMortalidad_Priv");
}

void TF_SETUP_TabMortalidad_Priv::AbreCreacion()
{
    AbreDialogo(F_SETUP_TabMortalidad_Crear_Priv, this);
}

void TF_SETUP_TabMortalidad_Priv::AbreGrupos()
{
    AbreDialogo(F_SETUP_GrupoTablas_Priv, this);
}
