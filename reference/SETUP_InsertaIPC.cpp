/*
 * Adapts the shared series dialog to inserting one price-index value, with no current value to
 * show.
 */
#include "SETUP_InsertaIPC.h"

#include "SETUP_IPC.h"

TF_SETUP_InsertaIPC* F_SETUP_InsertaIPC = nullptr;

namespace {

const TFormaDialogo Forma = {
    .Edicion = false,
    .Nombre = "F_SETUP_InsertaIPC",
    .Caption = "Set Up IPC",
    .Titulo = "",
    .Grupo = " Insertar IPC ",
    .SubGrupo = "",
    .Actuales = {},
    .Nuevos = {{"CE_IPC_Nuevo", "Ingrese IPC :"}},
    .PrefijoLB1 = "Ingresara el Valor del IPC de ",
};

}  // namespace

TF_SETUP_InsertaIPC::TF_SETUP_InsertaIPC(QWidget* parent) : TF_SerieDialogo(SETUP_IPC::Serie, Forma, parent)
{
    // Nuevos has the one entry given in Forma, and Actuales is empty, so it must not be indexed
    // here.
    CE_IPC_Nuevo = Nuevos[0];
    FormCreate();
}
