/*
 * Gives the shared history dialog the private-annuity statement, "Q_detalle_Priv", taken from the
 * line's description.
 */
#include "SETUP_HistoricoGrupos_Priv.h"

#include "LineaMortalidad.h"

TF_SETUP_HistoricoGrupos_Priv* F_SETUP_HistoricoGrupos_Priv = nullptr;

TF_SETUP_HistoricoGrupos_Priv::TF_SETUP_HistoricoGrupos_Priv(QWidget* parent)
    : TF_HistoricoGrupos(LineaMortalidadPriv().detalleGrupos, parent)
{
    setObjectName("F_SETUP_HistoricoGrupos_Priv");
}
