// What the main menu opens from this folder.
#include "RegistroMenu.h"
#include "SETUP_PRIV_PerfilComercial.h"
#include "SETUP_PerfilComercial.h"
#include "SETUP_Perfiles.h"
#include "SETUP_Perfiles_Priv.h"

// Ties four menu codes to the screens they open; a code must match the one the menu uses for that
// entry.
void RegistraMenu_profiles()
{
    RegistraPantalla("CH_10", F_SETUP_Perfiles);
    RegistraPantalla("CH_11", F_SETUP_PerfilComercial);
    RegistraPantalla("CH_23", F_SETUP_Perfiles_Priv);
    RegistraPantalla("CH_25", F_SETUP_PRIV_PerfilComercial);
}
