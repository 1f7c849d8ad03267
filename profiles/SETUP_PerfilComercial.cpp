/*
 * Binds the shared commercial-hierarchy screen to life annuities. It holds the line's user lists
 * and counters, names its queries and captions, and supplies the two dialogs that add
 * associations.
 */
#include "SETUP_PerfilComercial.h"

#include "COT_AsocGerenteSuper.h"
#include "COT_AsocSuperAgente.h"
#include "COT_Rutinas.h"

TF_SETUP_PerfilComercial* F_SETUP_PerfilComercial = nullptr;

namespace SETUP_PerfilComercial {
std::vector<perfiles::TCodigo> ID_Gerentes, ID_Supervisores, ID_Agentes;
int Total_Gerentes = 0, Total_Supervisores = 0, Total_Agentes = 0;
// The order must follow the fields of TLineaComercial. This line clears the selector of a boss
// without associations, so it has no message flag and passes a null pointer that must not be read
// without a check.
const comercial::TLineaComercial LineaComercialRRVV = {
    "Set-up de Perfil Comercial Rentas Vitalicias",
    "Gerente Comercial de Area",
    "Q_CodGeren",
    "Q_CodSuper",
    "Q_CodAgen",
    "Q_SelSuper",
    "Q_SelAgen",
    "Q_ExisteRel",
    "Q_InsRelac",
    "Q_ModRelac",
    "Q_relaciones_RRVV",
    "Relaciones_Comerciales_RRVV",
    "Relaciones Comerciales de Rentas Vitalicias",
    true,
    nullptr,
    {&ID_Gerentes, &ID_Supervisores, &ID_Agentes, &Total_Gerentes, &Total_Supervisores, &Total_Agentes},
};
}  // namespace SETUP_PerfilComercial

TF_SETUP_PerfilComercial::TF_SETUP_PerfilComercial(QWidget* parent)
    : TPantallaPerfilComercial(parent, SETUP_PerfilComercial::LineaComercialRRVV)
{
    setObjectName("F_SETUP_PerfilComercial");
    // Called once the base part is built, so virtual calls made from it resolve to this class.
    FormCreate();
}

void TF_SETUP_PerfilComercial::BB_AgregarSuperClick()
{
    AbreDialogo(F_COT_AsocGerenteSuper, this);
}

void TF_SETUP_PerfilComercial::BB_AgregarAgenClick()
{
    AbreDialogo(F_COT_AsocSuperAgente, this);
}
