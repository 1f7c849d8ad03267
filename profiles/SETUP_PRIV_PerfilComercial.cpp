/*
 * Binds the shared commercial-hierarchy screen to private annuities. It owns the user lists and
 * counters, describes the line's queries and captions in one constant, and opens this line's own
 * association dialogs from the two add buttons.
 */
#include "SETUP_PRIV_PerfilComercial.h"

#include "COT_Rutinas.h"
#include "PRIV_AsocGerenteSuper.h"
#include "PRIV_AsocSuperAgente_Priv.h"

TF_SETUP_PRIV_PerfilComercial* F_SETUP_PRIV_PerfilComercial = nullptr;

namespace SETUP_PRIV_PerfilComercial {
std::vector<perfiles::TCodigo> ID_Gerentes, ID_Supervisores, ID_Agentes;
int Total_Gerentes = 0, Total_Supervisores = 0, Total_Agentes = 0;
bool MuestraMensaje = true;
// Filled by position, and neighbouring fields are mostly plain strings, so two swapped entries
// would still compile. The lists go in by address, so a reload is seen by whoever reads them
// through the line.
const comercial::TLineaComercial LineaComercialPriv = {
    "Set-up de Perfil Comercial Privada",
    "Gerente de Agencia ",
    "Q_CodGeren_Priv",
    "Q_CodSuper_Priv",
    "Q_CodAgen_Priv",
    "Q_SelSuper_Priv",
    "Q_SelAgen_Priv",
    "Q_ExisteRel_Priv",
    "Q_InsRelac_Priv",
    "Q_ModRelac_Priv",
    "Q_relaciones_Priv",
    "Relaciones_Comerciales_Priv",
    "Relaciones Comerciales de Rentas Privadas",
    false,
    &MuestraMensaje,
    {&ID_Gerentes, &ID_Supervisores, &ID_Agentes, &Total_Gerentes, &Total_Supervisores, &Total_Agentes},
};
}  // namespace SETUP_PRIV_PerfilComercial

TF_SETUP_PRIV_PerfilComercial::TF_SETUP_PRIV_PerfilComercial(QWidget* parent)
    : TPantallaPerfilComercial(parent, SETUP_PRIV_PerfilComercial::LineaComercialPriv)
{
    setObjectName("F_SETUP_PRIV_PerfilComercial");
    SETUP_PRIV_PerfilComercial::MuestraMensaje = true;
    // Runs here and not in the base constructor, where virtual calls would not yet reach this
    // class's overrides.
    FormCreate();
}

void TF_SETUP_PRIV_PerfilComercial::BB_AgregarSuperClick()
{
    AbreDialogo(F_PRIV_AsocGerenteSuper, this);
}

void TF_SETUP_PRIV_PerfilComercial::BB_AgregarAgenClick()
{
    AbreDialogo(F_PRIV_AsocSuperAgente_Priv, this);
}
