/*
 * Gives the shared history dialog the life-annuity statement, "Q_detalle", taken from the line's
 * description.
 */
#include "SETUP_HistoricoGrupos_RRVV.h"

#include "LineaMortalidad.h"

TF_SETUP_HistoricoGrupos_RRVV* F_SETUP_HistoricoGrupos_RRVV = nullptr;

TF_SETUP_HistoricoGrupos_RRVV::TF_SETUP_HistoricoGrupos_RRVV(QWidget* parent)
    : TF_HistoricoGrupos(LineaMortalidadRRVV().detalleGrupos, parent)
{
    setObjectName("F_SETUP_HistoricoGrupos_RRVV");
}
