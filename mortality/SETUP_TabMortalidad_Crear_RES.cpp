/*
 * Runs the shared creation screen with the reserve description, so it uses the "_RES" statements
 * under life-annuity captions.
 */
#include "SETUP_TabMortalidad_Crear_RES.h"

TF_SETUP_TabMortalidad_Crear_RES* F_SETUP_TabMortalidad_Crear_RES = nullptr;

TF_SETUP_TabMortalidad_Crear_RES::TF_SETUP_TabMortalidad_Crear_RES(QWidget* parent)
    : TF_TabMortalidadCrear(LineaMortalidadRES(), parent)
{
    setObjectName("F_SETUP_TabMortalidad_Crear_RES");
}
