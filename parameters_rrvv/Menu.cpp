// What the main menu opens from this folder.
#include "RegistroMenu.h"
#include "SETUP_ADMI_RRVV.h"
#include "SETUP_Param_RRVV.h"
#include "SETUP_Prestaciones.h"
#include "SETUP_RES_Param.h"
#include "SETUP_SEG_Previsional.h"

// Pairs a menu key with the global pointer of its screen. A new screen here needs its header
// included above and a line in this list.
void RegistraMenu_parameters_rrvv()
{
    RegistraPantalla("CH_12", F_SETUP_Param_RRVV);
    RegistraPantalla("CH_14", F_SETUP_Prestaciones);
    RegistraPantalla("CH_16", F_SETUP_SEG_Previsional);
    RegistraPantalla("CH_30", F_SETUP_ADMI_RRVV);
    RegistraPantalla("MnParamRes1", F_SETUP_RES_Param);
}
