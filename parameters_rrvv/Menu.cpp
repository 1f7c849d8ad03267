// What the main menu opens from this folder.
#include "RegistroMenu.h"
#include "SETUP_Param_RRVV.h"

void RegistraMenu_parameters_rrvv()
{
    RegistraPantalla("CH_12", F_SETUP_Param_RRVV);
}
