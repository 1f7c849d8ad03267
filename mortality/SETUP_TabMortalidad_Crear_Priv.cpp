/*
 * Runs the shared creation screen with the private-annuity description, whose tablaDoble setting
 * calls for a second, company copy.
 */
#include "SETUP_TabMortalidad_Crear_Priv.h"

TF_SETUP_TabMortalidad_Crear_Priv* F_SETUP_TabMortalidad_Crear_Priv = nullptr;

TF_SETUP_TabMortalidad_Crear_Priv::TF_SETUP_TabMortalidad_Crear_Priv(QWidget* parent)
    : TF_TabMortalidadCrear(LineaMortalidadPriv(), parent)
{
    setObjectName("F_SETUP_TabMortalidad_Crear_Priv");
}
