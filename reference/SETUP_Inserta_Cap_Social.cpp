/*
 * Adapts the shared series dialog to inserting capital stock and equity together for a month that
 * has neither.
 */
#include "SETUP_Inserta_Cap_Social.h"

#include "SETUP_CAP_SOCIAL.h"

TF_SETUP_Inserta_CapSocial* F_SETUP_Inserta_CapSocial = nullptr;

namespace {

const TFormaDialogo Forma = {
    .Edicion = false,
    .Nombre = "F_SETUP_Inserta_CapSocial",
    .Caption = "Set Cap_Social",
    .Titulo = "",
    .Grupo = " Insertar Capital Social y Patrimonio",
    .SubGrupo = "",
    .Actuales = {},
    .Nuevos = {{"CE_CapSocial_Nuevo", "Ingrese Cap_Social :"}, {"CE_Patrimonio_Nuevo", "Ingrese Patrimonio :"}},
    .PrefijoLB1 = "Ingresara el Valor del Cap.Social de ",
};

}  // namespace

TF_SETUP_Inserta_CapSocial::TF_SETUP_Inserta_CapSocial(QWidget* parent)
    : TF_SerieDialogo(SETUP_CAP_SOCIAL::Serie, Forma, parent)
{
    // The order is that of Nuevos in Forma, capital first and equity second; both places must
    // change together.
    CE_CapSocial_Nuevo = Nuevos[0];
    CE_Patrimonio_Nuevo = Nuevos[1];
    FormCreate();
}
