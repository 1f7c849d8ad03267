/*
 * Lets the user choose the own benefit for one Meler benefit, in the row that FilaPrestacion names
 * in the grid of F_SETUP_Prestaciones. FormShow reads the row, and "Modificar" checks the choice
 * and writes it back to the same grid. Nothing is sent to the server here; the calling form saves
 * the mapping later with its own button, which this dialog enables.
 */
#include "SETUP_Prestaciones_Editar.h"

#include <QGridLayout>

#include "COT_Rutinas.h"
#include "Mensajes_RRVV.h"
#include "SETUP_Prestaciones.h"
#include "rtl/SysUtils.h"
#include "ui/Grid.h"
#include "ui/Host.h"

TF_SETUP_Prestaciones_Editar* F_SETUP_Prestaciones_Editar = nullptr;

using namespace SETUP_Prestaciones;

namespace {

// The own codes the dialog offers, by item index.
const char* const CodigosOfrecidos[] = {"PR1", "PR2", "PR3"};

// The item a Meler code must take ("PMD" only Sobrevivencia, "PMC" only
// Invalidez); -1 when any item may be taken.
int ItemObligado(const std::string& meler)
{
    // The results are item indexes: 2 is "PR3" and 1 is "PR2" in CodigosOfrecidos.
    if (meler == "PMD") return 2;
    if (meler == "PMC") return 1;
    return -1;
}

}  // namespace

TF_SETUP_Prestaciones_Editar::TF_SETUP_Prestaciones_Editar(QWidget* parent) : ui::TForm(parent)
{
    setObjectName("F_SETUP_Prestaciones_Editar");
    Panel1 = PanelTitulo("Mantenedor de Prestaciones", this, TEstiloTitulo::RelieveGrande);
    GroupBox1 = new QGroupBox(" Edicion de Prestacion Meler ", this);
    GroupBox1->setObjectName("GroupBox1");
    Label1 = new QLabel("Nombre Prestacion Meler", GroupBox1);
    TE_PrestacionMeler = new ui::TEdit(GroupBox1);
    TE_PrestacionMeler->setObjectName("TE_PrestacionMeler");
    TE_PrestacionMeler->ReadOnly = true;
    TE_PrestacionMeler->MaxLength = 70;
    Label2 = new QLabel("Nombre Prestacion Toquel a Asociar ", GroupBox1);
    CB_PrestacionToquel = new ui::TComboBox(GroupBox1);
    CB_PrestacionToquel->setObjectName("CB_PrestacionToquel");
    // The items must keep the order of CodigosOfrecidos, since the index alone links a text to its
    // code. The name written to the grid comes from NombrePrestacion, not from these texts.
    CB_PrestacionToquel->Items.Add("Jubilacion");
    CB_PrestacionToquel->Items.Add("Invalidez ");
    CB_PrestacionToquel->Items.Add("Sobrevivencia");
    auto* grupo = new QGridLayout(GroupBox1);
    grupo->addWidget(Label1, 0, 0);
    grupo->addWidget(TE_PrestacionMeler, 1, 0);
    grupo->addWidget(Label2, 2, 0);
    grupo->addWidget(CB_PrestacionToquel, 3, 0);

    BB_Modificar = new QPushButton("Modificar", this);
    BB_Modificar->setObjectName("BB_Modificar");
    SB_Salir = new QPushButton("Salir", this);
    SB_Salir->setObjectName("SB_Salir");
    connect(CB_PrestacionToquel, &ui::TComboBox::OnChange, this,
            &TF_SETUP_Prestaciones_Editar::CB_PrestacionToquelChange);
    connect(BB_Modificar, &QPushButton::clicked, this, &TF_SETUP_Prestaciones_Editar::BB_ModificarClick);
    connect(SB_Salir, &QPushButton::clicked, this, &TF_SETUP_Prestaciones_Editar::SB_SalirClick);

    auto* layout = new QGridLayout(this);
    layout->addWidget(Panel1, 0, 0, 1, 2);
    layout->addWidget(GroupBox1, 1, 0, 1, 2);
    layout->addWidget(BB_Modificar, 2, 0);
    layout->addWidget(SB_Salir, 2, 1);
    setCaption("Set Up Prestaciones");
}

void TF_SETUP_Prestaciones_Editar::FormShow()
{
    // Needs the calling form to exist and FilaPrestacion to be a data row; BB_EditarClick checks
    // the row before opening the dialog.
    ui::TStringGrid* grid = F_SETUP_Prestaciones->SG_Prestaciones;
    TE_PrestacionMeler->Text = grid->Cells[ColNombreMeler][FilaPrestacion].str();
    const std::string codigo = rtl::Trim(grid->Cells[ColCodToquel][FilaPrestacion]);
    // A code that is not offered, such as "PR5", leaves the selector without a choice.
    int item = -1;
    for (int i = 0; i < 3; ++i)
        if (codigo == CodigosOfrecidos[i]) item = i;
    CB_PrestacionToquel->ItemIndex = item;
    // Comes after the preselection, so the button starts disabled even if that assignment ran the
    // change handler.
    BB_Modificar->setEnabled(false);
}

void TF_SETUP_Prestaciones_Editar::CB_PrestacionToquelChange()
{
    BB_Modificar->setEnabled(true);
}

void TF_SETUP_Prestaciones_Editar::BB_ModificarClick()
{
    ui::TStringGrid* grid = F_SETUP_Prestaciones->SG_Prestaciones;
    const int item = CB_PrestacionToquel->ItemIndex;
    const int obligado = ItemObligado(rtl::Trim(grid->Cells[ColCodMeler][FilaPrestacion]));
    // A Meler code of "PMD" with item 0 chosen is refused, because 2 is required. The dialog then
    // stays open for another choice.
    if (obligado >= 0 && item != obligado) {
        mensajes_rrvv::Informa(this, "No puede asociar estas prestaciones");
        return;
    }
    if (item >= 0 && item < 3) {
        // Code and display name are written together, so the two columns keep describing the same
        // benefit.
        grid->Cells[ColCodToquel][FilaPrestacion] = CodigosOfrecidos[item];
        grid->Cells[ColNombreToquel][FilaPrestacion] = NombrePrestacion(CodigosOfrecidos[item]);
        // The pick went to the screen, which holds it until it is saved.
        F_SETUP_Prestaciones->MarkValuesTyped();
    }
    F_SETUP_Prestaciones->BB_Grabar->setEnabled(true);
    F_SETUP_Prestaciones->BB_Editar->setEnabled(false);
    // Setting a modal result is what ends the dialog; the refusal above returns before reaching
    // it.
    ModalResult = ui::mrOk;
}

void TF_SETUP_Prestaciones_Editar::SB_SalirClick()
{
    // Leaves the grid row as it was, since a choice is written only by BB_ModificarClick.
    Close();
}
