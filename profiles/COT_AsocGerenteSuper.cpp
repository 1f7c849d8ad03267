/*
 * Binds the shared dialog for manager and supervisor to the life-annuity commercial line.
 */
#include "COT_AsocGerenteSuper.h"

#include "SETUP_PerfilComercial.h"

TF_COT_AsocGerenteSuper* F_COT_AsocGerenteSuper = nullptr;

TF_COT_AsocGerenteSuper::TF_COT_AsocGerenteSuper(QWidget* parent) : TDialogoGerenteSuper(parent, SETUP_PerfilComercial::LineaComercialRRVV)
{
    setObjectName("F_COT_AsocGerenteSuper");
}
