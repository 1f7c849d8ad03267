/*
 * Lets the user move one profile to another group through a modal dialog that talks to its caller
 * only through the SETUP_Perfiles globals. The caller sets PerfilEdita and NuevoID before opening
 * it; each show rebuilds the selector from Agrupacion_Perfiles and preselects the group whose code
 * is NuevoID. Only "Modificar" writes NuevoID and DescGrupo back, so leaving by "Salir" keeps the
 * caller's values.
 */
#include "SETUP_AgrupaPerfiles_Editar1.h"

#include <QGridLayout>

#include "COT_Rutinas.h"
#include "SETUP_Perfiles.h"
#include "rtl/SysUtils.h"

TF_SETUP_AgrupaPerfiles_Editar1* F_SETUP_AgrupaPerfiles_Editar1 = nullptr;

using namespace SETUP_Perfiles;

TF_SETUP_AgrupaPerfiles_Editar1::TF_SETUP_AgrupaPerfiles_Editar1(QWidget* parent) : ui::TForm(parent)
{
    setObjectName("F_SETUP_AgrupaPerfiles_Editar1");
    Panel1 = PanelTitulo("Mantenedor de Agrupacion de Perfiles", this, TEstiloTitulo::Marco);
    GB1 = new QGroupBox(" Edicion de Agrupacion de Perfiles ", this);
    GB1->setObjectName("GB1");
    TE_Perfil = new ui::TEdit(GB1);
    TE_Perfil->setObjectName("TE_Perfil");
    TE_Perfil->ReadOnly = true;
    TE_Perfil->MaxLength = 70;
    RXDBLK_Agrupacion = new ui::TComboBox(GB1);
    RXDBLK_Agrupacion->setObjectName("RXDBLK_Agrupacion");
    RXDBLK_Agrupacion->OnKeyPress = BloqueaTeclas;
    RXDBLK_Agrupacion->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    BB_Modificar = new QPushButton("Modificar", this);
    BB_Modificar->setObjectName("BB_Modificar");
    SB_Salir = new QPushButton("Salir", this);
    SB_Salir->setObjectName("SB_Salir");

    connect(RXDBLK_Agrupacion, &ui::TComboBox::OnChange, this,
            &TF_SETUP_AgrupaPerfiles_Editar1::RXDBLK_AgrupacionChange);
    connect(BB_Modificar, &QPushButton::clicked, this, &TF_SETUP_AgrupaPerfiles_Editar1::BB_ModificarClick);
    connect(SB_Salir, &QPushButton::clicked, this, &TF_SETUP_AgrupaPerfiles_Editar1::SB_SalirClick);

    auto* grupo = new QGridLayout(GB1);
    grupo->addWidget(new QLabel("Nombre Perfil", GB1), 0, 0);
    grupo->addWidget(TE_Perfil, 1, 0);
    grupo->addWidget(new QLabel("Nombre  Agrupacion", GB1), 2, 0);
    grupo->addWidget(RXDBLK_Agrupacion, 3, 0);
    auto* layout = new QGridLayout(this);
    layout->addWidget(Panel1, 0, 0, 1, 2);
    layout->addWidget(GB1, 1, 0, 1, 2);
    layout->addWidget(BB_Modificar, 2, 0);
    layout->addWidget(SB_Salir, 2, 1);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setCaption("Set Up Perfiles");
}

void TF_SETUP_AgrupaPerfiles_Editar1::FormShow()
{
    RXDBLK_Agrupacion->Items.Clear();
    // Stays -1, nothing picked, when no group has the code in NuevoID.
    int elegido = -1;
    for (std::size_t k = 0; k < Agrupacion_Perfiles.size(); ++k) {
        // No blank item goes first here, so item k is entry k of Agrupacion_Perfiles, without the
        // shift of one that LlenaSelector makes.
        RXDBLK_Agrupacion->Items.Add(Agrupacion_Perfiles[k].Descripcion);
        // Both codes are trimmed because either may carry padding blanks that would defeat the
        // comparison.
        if (rtl::Trim(Agrupacion_Perfiles[k].Codigo) == rtl::Trim(NuevoID)) elegido = static_cast<int>(k);
    }
    RXDBLK_Agrupacion->ItemIndex = elegido;
    TE_Perfil->Text = PerfilEdita;
    // Stays disabled until RXDBLK_AgrupacionChange reports a change of group.
    BB_Modificar->setEnabled(false);
}

void TF_SETUP_AgrupaPerfiles_Editar1::RXDBLK_AgrupacionChange()
{
    BB_Modificar->setEnabled(true);
}

void TF_SETUP_AgrupaPerfiles_Editar1::BB_ModificarClick()
{
    const int elegido = RXDBLK_Agrupacion->ItemIndex;
    // Guards the index into Agrupacion_Perfiles; with nothing picked the dialog stays open and the
    // globals keep their values.
    if (elegido < 0 || elegido >= static_cast<int>(Agrupacion_Perfiles.size())) return;
    NuevoID = rtl::Trim(Agrupacion_Perfiles[elegido].Codigo);
    DescGrupo = RXDBLK_Agrupacion->Text;
    // The caller tests for mrOk to mark the grouping as changed, so it is set only after both
    // globals hold the new group.
    ModalResult = ui::mrOk;
}

void TF_SETUP_AgrupaPerfiles_Editar1::SB_SalirClick()
{
    Close();
}
