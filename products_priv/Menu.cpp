// What the main menu opens from this folder.
#include "COT_Rutinas.h"
#include "RegistroMenu.h"
#include "SETUP_Comisiones_Priv.h"
#include "SETUP_MASIVAOPC.h"
#include "SETUP_Opciones.h"
#include "SETUP_PlanInicial.h"
#include "Setup_Plan.h"

// Ties menu codes to their screens and gives SETUP_PlanInicial the function that opens the plan
// editor as a dialog, which has to be set before that screen calls it.
void RegistraMenu_products_priv()
{
    RegistraPantalla("CH_22", F_SETUP_Comisiones_Priv);
    RegistraPantalla("CH_26", F_SETUP_PlanInicial);
    RegistraPantalla("CH_27", F_SETUP_Opciones);
    RegistraPantalla("CH_28", F_SETUP_MASIVAOPC);
    SETUP_PlanInicial::AbreEditorPlan = [](QWidget* owner) { AbreDialogo(F_Setup_Plan, owner); };
}
