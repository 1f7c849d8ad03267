/*
 * Sets up the private-annuity factor screen by giving TF_Ajuste the description from
 * LineaAjustePriv.
 */
#include "SETUP_Ajuste_Priv.h"

TF_SETUP_Ajuste_Priv* F_SETUP_Ajuste_Priv = nullptr;

TF_SETUP_Ajuste_Priv::TF_SETUP_Ajuste_Priv(QWidget* parent) : TF_Ajuste(LineaAjustePriv(), parent)
{
    setObjectName("F_SETUP_Ajuste_Priv");
}
