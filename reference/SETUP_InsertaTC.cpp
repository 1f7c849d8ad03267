/*
 * Asks for the buying and selling rates of a day that the exchange-rate screen has selected. The
 * day is written when the dialog is shown, from the shared variables of SETUP_TipoCambio, and the
 * rates go to GrabaTipoCambio. The constructor just builds the widgets, so it does not depend on a
 * day being selected.
 */
#include "SETUP_InsertaTC.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <array>

#include "COT_Rutinas.h"
#include "GrabaTipoCambio.h"
#include "SETUP_TipoCambio.h"

TF_SETUP_InsertaTC* F_SETUP_InsertaTC = nullptr;

TF_SETUP_InsertaTC::TF_SETUP_InsertaTC(QWidget* parent) : ui::TForm(parent)
{
    setObjectName("F_SETUP_InsertaTC");
    Panel1 = PanelTitulo("Set-Up Tipo de Cambio", this, TEstiloTitulo::Marco);
    BB_Grabar = new QPushButton("&Grabar", this);
    BB_Grabar->setObjectName("BB_Grabar");
    SB_Cerrar = new QPushButton("Cerrar", this);
    SB_Cerrar->setObjectName("SB_Cerrar");

    connect(BB_Grabar, &QPushButton::clicked, this, &TF_SETUP_InsertaTC::BB_GrabarClick);
    connect(SB_Cerrar, &QPushButton::clicked, this, &TF_SETUP_InsertaTC::SB_CerrarClick);

    auto* layout = new QGridLayout(this);
    layout->addWidget(Panel1, 0, 0, 1, 2);
    // GroupBox1 and its edits are created here, before the form can be shown, because FormShow
    // writes to TE_Dia.
    layout->addWidget(createIngresa(), 1, 0, 1, 2);
    layout->addWidget(BB_Grabar, 2, 0);
    layout->addWidget(SB_Cerrar, 2, 1);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setCaption("Set Up Tipo de Cambio");
}

QGroupBox* TF_SETUP_InsertaTC::createIngresa()
{
    GroupBox1 = new QGroupBox(" Ingresa Tipo de Cambio  ", this);
    GroupBox1->setObjectName("GroupBox1");
    Label1 = new QLabel("Dia a Ingresar", GroupBox1);
    TE_Dia = new ui::TEdit(GroupBox1);
    TE_Dia->setObjectName("TE_Dia");
    // The day is chosen on the calling screen, so the user can read it here but not change it.
    TE_Dia->ReadOnly = true;
    Label2 = new QLabel("Ingrese TC Compra", GroupBox1);
    CE_TCNuevo = new ui::TEdit(GroupBox1);
    CE_TCNuevo->setObjectName("CE_TCNuevo");
    Label3 = new QLabel("Ingrese TC Venta", GroupBox1);
    CE_TCNuevoVenta = new ui::TEdit(GroupBox1);
    CE_TCNuevoVenta->setObjectName("CE_TCNuevoVenta");
    SETUP_TipoCambio::DeclaraTasas(CE_TCNuevo, CE_TCNuevoVenta);

    DisponeCampos(new QGridLayout(GroupBox1), {{Label1, TE_Dia}, {Label2, CE_TCNuevo}, {Label3, CE_TCNuevoVenta}});
    return GroupBox1;
}

// Runs at showing time, so showing the dialog again picks up a newly selected day.
void TF_SETUP_InsertaTC::FormShow()
{
    using namespace SETUP_TipoCambio;
    static const std::array<const char*, 12> meses = {
        " Enero de ", " Febrero de ", " Marzo de ",   " Abril de ",     " Mayo de ",      " Junio de ",
        " Julio de ", " Agosto de ",  " Septiembre de ", " Octubre de ", " Noviembre de ", " Diciembre de "};
    // Months count from 1 and the array from 0: day 15, month 3, year 2024 takes index 2 and gives
    // "15 Marzo de 2024". A month outside 1 to 12 gives a single blank, as in "15 2024", instead
    // of reading past the array.
    const std::string mes = MesSelect >= 1 && MesSelect <= 12 ? meses[static_cast<std::size_t>(MesSelect - 1)] : " ";
    TE_Dia->Text = std::to_string(Seleccion) + mes + std::to_string(AnnoSelect);
}

void TF_SETUP_InsertaTC::BB_GrabarClick()
{
    const SETUP_TipoCambio::TComoGraba como{"dd/mm/yyyy", "La información se actualizó correctamente."};
    // A false result leaves the dialog open with the rates as typed.
    if (SETUP_TipoCambio::GrabaTipoCambio(this, CE_TCNuevo, CE_TCNuevoVenta, TE_Dia->Text, como))
        ModalResult = ui::mrOk;
}

void TF_SETUP_InsertaTC::SB_CerrarClick()
{
    Close();
}
