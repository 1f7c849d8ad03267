/*
 * Binds the shared dialog for supervisor and agent to the private-annuity commercial line.
 */
#include "PRIV_AsocSuperAgente_Priv.h"

#include "SETUP_PRIV_PerfilComercial.h"

TF_PRIV_AsocSuperAgente_Priv* F_PRIV_AsocSuperAgente_Priv = nullptr;

TF_PRIV_AsocSuperAgente_Priv::TF_PRIV_AsocSuperAgente_Priv(QWidget* parent) : TDialogoSuperAgente(parent, SETUP_PRIV_PerfilComercial::LineaComercialPriv)
{
    setObjectName("F_PRIV_AsocSuperAgente_Priv");
}
