/*
 * Adapts the shared series dialog to editing one price-index value, with Forma describing its
 * fields and SETUP_IPC::Serie its data.
 */
#include "SETUP_EditarIPC.h"

#include "SETUP_IPC.h"

TF_SETUP_EditarIPC* F_SETUP_EditarIPC = nullptr;

namespace {

const TFormaDialogo Forma = {
    .Edicion = true,
    .Nombre = "F_SETUP_EditarIPC",
    .Caption = "Set Up IPC",
    .Titulo = "Set-Up de IPC",
    .Grupo = " Edita IPC ",
    .SubGrupo = "",
    .Actuales = {{"CE_IPC_Antiguo", "IPC Actual"}},
    .Nuevos = {{"CE_IPC_Nuevo", "Ingrese Nuevo IPC"}},
    .PrefijoLB1 = "",
};

}  // namespace

TF_SETUP_EditarIPC::TF_SETUP_EditarIPC(QWidget* parent) : TF_SerieDialogo(SETUP_IPC::Serie, Forma, parent)
{
    // Index 0 is the single entry that Forma lists in each group.
    CE_IPC_Antiguo = Actuales[0];
    CE_IPC_Nuevo = Nuevos[0];
    FormCreate();
}
