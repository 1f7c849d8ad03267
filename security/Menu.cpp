// What the main menu opens from this folder.
#include "COT_CAMBIOPASS.h"
#include "COT_PERFILACCESOS.h"
#include "COT_Usuarios_Busca.h"
#include "COT_VERSIONES.h"
#include "RegistroMenu.h"

void RegistraMenu_security()
{
    RegistraPantalla("CH_7", F_COT_VERSIONES);
    RegistraPantalla("CH_40", F_COT_Usuarios_Busca);
    RegistraPantalla("CH_41", F_COT_PERFILACCESOS);
    RegistraPantalla("CambioPassword1", F_COT_CAMBIOPASS);
}
