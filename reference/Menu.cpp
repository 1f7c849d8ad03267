// What the main menu opens from this folder.
#include "RegistroMenu.h"
#include "SETUP_AFP.h"
#include "SETUP_CAP_SOCIAL.h"
#include "SETUP_IPC.h"
#include "SETUP_Localidad.h"
#include "SETUP_Sucursales.h"
#include "SETUP_TipoCambio.h"
#include "SETUP_Ubigeos.h"

// Ties each menu key to the screen it opens, one call per pair, so a further screen of this folder
// needs its own line here and its header included above.
void RegistraMenu_reference()
{
    RegistraPantalla("CH_1", F_SetpUP_TipoCambio);
    RegistraPantalla("CH_2", F_Setup_IPC);
    RegistraPantalla("CH_3", F_SETUP_Sucursales);
    RegistraPantalla("CH_4", F_SETUP_Ubigeos);
    RegistraPantalla("CH_5", F_SETUP_AFP);
    RegistraPantalla("CH_6", F_SETUP_Localidad);
    RegistraPantalla("CapSocial1", F_Setup_CAP_SOCIAL);
}
