/*
 * Binds the shared dialog for supervisor and agent to the life-annuity commercial line.
 */
#include "COT_AsocSuperAgente.h"

#include "SETUP_PerfilComercial.h"

TF_COT_AsocSuperAgente* F_COT_AsocSuperAgente = nullptr;

TF_COT_AsocSuperAgente::TF_COT_AsocSuperAgente(QWidget* parent) : TDialogoSuperAgente(parent, SETUP_PerfilComercial::LineaComercialRRVV)
{
    setObjectName("F_COT_AsocSuperAgente");
}
