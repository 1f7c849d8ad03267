/*
 * Adapts the shared series dialog to editing capital stock and equity together, using the capital
 * screen's Serie.
 */
#include "SETUP_Editar_CapSocial.h"

#include "SETUP_CAP_SOCIAL.h"

TF_SETUP_Editar_CapSocial* F_SETUP_Editar_CapSocial = nullptr;

namespace {

const TFormaDialogo Forma = {
    .Edicion = true,
    .Nombre = "F_SETUP_Editar_CapSocial",
    .Caption = "Set Up CapSocial",
    .Titulo = "Set-Up Capital social",
    .Grupo = " Edita Cap.Social - Patrimonio",
    .SubGrupo = "Modifique Valores",
    .Actuales = {{"CE_CapSocial_Antiguo", "Cap.Social Actual"}, {"CE_Patrimonio_Antiguo", "Patrimonio Actual"}},
    .Nuevos = {{"CE_CapSocial_Nuevo", "Cap.Social Nuevo"}, {"CE_Patrimonio_Nuevo", "Patrimonio Nuevo"}},
    .PrefijoLB1 = "",
};

}  // namespace

TF_SETUP_Editar_CapSocial::TF_SETUP_Editar_CapSocial(QWidget* parent)
    : TF_SerieDialogo(SETUP_CAP_SOCIAL::Serie, Forma, parent)
{
    // The indexes follow the order of entries in Forma, capital at 0 and equity at 1. Reordering
    // Forma without changing these lines would swap the named fields.
    CE_CapSocial_Antiguo = Actuales[0];
    CE_Patrimonio_Antiguo = Actuales[1];
    CE_CapSocial_Nuevo = Nuevos[0];
    CE_Patrimonio_Nuevo = Nuevos[1];
    FormCreate();
}
