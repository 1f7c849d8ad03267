/*
 * Binds the shared group screen to reserves, with its own selected-group variable, and answers the
 * base class's two opening hooks with the reserve editor and the reserve assignment history.
 */
#include "SETUP_GrupoTablas_RES.h"

#include "COT_Rutinas.h"
#include "SETUP_HistoricoGrupos_RES.h"
#include "SETUP_TabMortalidad_Vig_RES.h"

TF_SETUP_GrupoTablas_RES* F_SETUP_GrupoTablas_RES = nullptr;
int SETUP_GrupoTablas_RES::ID_GRUPO_VER = 0;

TF_SETUP_GrupoTablas_RES::TF_SETUP_GrupoTablas_RES(QWidget* parent)
    : TF_GrupoTablas(LineaMortalidadRES(), SETUP_GrupoTablas_RES::ID_GRUPO_VER, parent)
{
    setObjectName("F_SETUP_GrupoTablas_RES");
}

void TF_SETUP_GrupoTablas_RES::AbreEditor()
{
    AbreDialogo(F_SETUP_TabMortalidad_Vig_RES, this);
}

void TF_SETUP_GrupoTablas_RES::AbreHistorico()
{
    AbreDialogo(F_SETUP_HistoricoGrupos_RES, this);
}
