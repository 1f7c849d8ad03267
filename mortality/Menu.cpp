// What the main menu opens from this folder.
#include "RegistroMenu.h"
#include "SETUP_Ajuste_Priv.h"
#include "SETUP_Ajuste_RRVV.h"
#include "SETUP_TabMortalidad_Priv.h"
#include "SETUP_TabMortalidad_RES.h"
#include "SETUP_TabMortalidad_RRVV.h"

// Ties five menu entry names to the global form pointers of the three table browsers and the two
// factor screens; the creation and group dialogs are opened from the browsers instead.
void RegistraMenu_mortality()
{
    RegistraPantalla("CH_13", F_SETUP_TabMortalidad_RRVV);
    RegistraPantalla("CH_20", F_SETUP_TabMortalidad_Priv);
    RegistraPantalla("ablasdeMortalidad1", F_SETUP_TabMortalidad_RES);
    RegistraPantalla("CH_15", F_SETUP_Ajuste_RRVV);
    RegistraPantalla("CH_21", F_SETUP_Ajuste_Priv);
}
