/*
 * Gives the shared history dialog the reserve statement, "Q_detalle_RES", taken from the line's
 * description.
 */
#include "SETUP_HistoricoGrupos_RES.h"

#include "LineaMortalidad.h"

TF_SETUP_HistoricoGrupos_RES* F_SETUP_HistoricoGrupos_RES = nullptr;

TF_SETUP_HistoricoGrupos_RES::TF_SETUP_HistoricoGrupos_RES(QWidget* parent)
    : TF_HistoricoGrupos(LineaMortalidadRES().detalleGrupos, parent)
{
    setObjectName("F_SETUP_HistoricoGrupos_RES");
}
