/*
 * Sets up the life-annuity factor screen by giving TF_Ajuste the description from LineaAjusteRRVV.
 */
#include "SETUP_Ajuste_RRVV.h"

TF_SETUP_Ajuste_RRVV* F_SETUP_Ajuste_RRVV = nullptr;

TF_SETUP_Ajuste_RRVV::TF_SETUP_Ajuste_RRVV(QWidget* parent) : TF_Ajuste(LineaAjusteRRVV(), parent)
{
    setObjectName("F_SETUP_Ajuste_RRVV");
}
