// What the main menu opens from this folder.
#include "RegistroMenu.h"
#include "SETUP_Param_Priv.h"

void RegistraMenu_parameters_priv()
{
    RegistraPantalla("CH_24", F_SETUP_Param_Priv);
}
