/*
 * Binds the shared table browser to life annuities and answers its two opening hooks with this
 * line's creation and group dialogs, each reached through its global form pointer.
 */
#include "SETUP_TabMortalidad_RRVV.h"

#include "COT_Rutinas.h"
#include "SETUP_GrupoTablas_RRVV.h"
#include "SETUP_TabMortalidad_Crear_RRVV.h"

TF_SETUP_TabMortalidad_RRVV* F_SETUP_TabMortalidad_RRVV = nullptr;

TF_SETUP_TabMortalidad_RRVV::TF_SETUP_TabMortalidad_RRVV(QWidget* parent) : TF_TabMortalidad(LineaMortalidadRRVV(), parent)
{
    setObjectName("F_SETUP_TabMortalidad_RRVV");
}

void TF_SETUP_TabMortalidad_RRVV::AbreCreacion()
{
    AbreDialogo(F_SETUP_TabMortalidad_Crear_RRVV, this);
}

void TF_SETUP_TabMortalidad_RRVV::AbreGrupos()
{
    AbreDialogo(F_SETUP_GrupoTablas_RRVV, this);
}
