/*
 * Binds the shared group screen to private annuities and supplies the two dialogs it can open, the
 * group editor and the assignment history.
 */
#include "SETUP_GrupoTablas_Priv.h"

#include "COT_Rutinas.h"
#include "SETUP_HistoricoGrupos_Priv.h"
#include "SETUP_TabMortalidad_Vig_Priv.h"

TF_SETUP_GrupoTablas_Priv* F_SETUP_GrupoTablas_Priv = nullptr;
// Shared state: TF_SETUP_TabMortalidad_Vig_Priv passes this same variable to its own base
// constructor.
int SETUP_GrupoTablas_Priv::ID_GRUPO_VER = 0;

TF_SETUP_GrupoTablas_Priv::TF_SETUP_GrupoTablas_Priv(QWidget* parent)
    : TF_GrupoTablas(LineaMortalidadPriv(), SETUP_GrupoTablas_Priv::ID_GRUPO_VER, parent)
{
    setObjectName("F_SETUP_GrupoTablas_Priv");
}

void TF_SETUP_GrupoTablas_Priv::AbreEditor()
{
    AbreDialogo(F_SETUP_TabMortalidad_Vig_Priv, this);
}

void TF_SETUP_GrupoTablas_Priv::AbreHistorico()
{
    AbreDialogo(F_SETUP_HistoricoGrupos_Priv, this);
}
