/*
 * Binds the shared table browser to reserves and answers its two opening hooks with this line's
 * creation and group dialogs, so both stay on the "_RES" statements.
 */
#include "SETUP_TabMortalidad_RES.h"

#include "COT_Rutinas.h"
#include "SETUP_GrupoTablas_RES.h"
#include "SETUP_TabMortalidad_Crear_RES.h"

TF_SETUP_TabMortalidad_RES* F_SETUP_TabMortalidad_RES = nullptr;

TF_SETUP_TabMortalidad_RES::TF_SETUP_TabMortalidad_RES(QWidget* parent) : TF_TabMortalidad(LineaMortalidadRES(), parent)
{
    setObjectName("F_SETUP_TabMortalidad_RES");
}

void TF_SETUP_TabMortalidad_RES::AbreCreacion()
{
    AbreDialogo(F_SETUP_TabMortalidad_Crear_RES, this);
}

void TF_SETUP_TabMortalidad_RES::AbreGrupos()
{
    AbreDialogo(F_SETUP_GrupoTablas_RES, this);
}
