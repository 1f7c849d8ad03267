/*
 * Runs the shared creation screen with the life-annuity description, where official and company
 * tables are separate choices.
 */
#include "SETUP_TabMortalidad_Crear_RRVV.h"

TF_SETUP_TabMortalidad_Crear_RRVV* F_SETUP_TabMortalidad_Crear_RRVV = nullptr;

TF_SETUP_TabMortalidad_Crear_RRVV::TF_SETUP_TabMortalidad_Crear_RRVV(QWidget* parent)
    : TF_TabMortalidadCrear(LineaMortalidadRRVV(), parent)
{
    setObjectName("F_SETUP_TabMortalidad_Crear_RRVV");
}
