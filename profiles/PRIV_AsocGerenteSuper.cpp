/*
 * Binds the shared dialog for manager and supervisor to the private-annuity commercial line.
 */
#include "PRIV_AsocGerenteSuper.h"

#include "SETUP_PRIV_PerfilComercial.h"

TF_PRIV_AsocGerenteSuper* F_PRIV_AsocGerenteSuper = nullptr;

TF_PRIV_AsocGerenteSuper::TF_PRIV_AsocGerenteSuper(QWidget* parent) : TDialogoGerenteSuper(parent, SETUP_PRIV_PerfilComercial::LineaComercialPriv)
{
    setObjectName("F_PRIV_AsocGerenteSuper");
}
