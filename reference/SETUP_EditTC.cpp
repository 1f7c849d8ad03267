/*
 * Shows a day with its two current rates, read-only, and takes the new buying and selling rates.
 * The day and current rates are read from SETUP_TipoCambio while the dialog is being constructed,
 * so the exchange-rate screen must set them before creating it. Saving is left to GrabaTipoCambio,
 * which the insert dialog also uses with its own format and message.
 */
#include "SETUP_EditTC.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "COT_Rutinas.h"
#include "CampoNumero.h"
#include "GrabaTipoCambio.h"
#include "SETUP_TipoCambio.h"
#include "rtl/SysUtils.h"

TF_SETUP_EditTC* F_SETUP_EditTC = nullptr;

TF_SETUP_EditTC::TF_SETUP_EditTC(QWidget* parent) : ui::TForm(parent)
{
    setObjectName("F_SETUP_EditTC");
    Panel1 = PanelTitulo("Set-Up Tipo de Cambio", this, TEstiloTitulo::Marco);
    BB_Grabar = new QPushButton("&Grabar", this);
    BB_Grabar->setObjectName("BB_Grabar");
    SB_Cerrar = new QPushButton("Cerrar", this);
    SB_Cerrar->setObjectName("SB_Cerrar");

    connect(BB_Grabar, &QPushButton::clicked, this, &TF_SETUP_EditTC::BB_GrabarClick);
    connect(SB_Cerrar, &QPushButton::clicked, this, &TF_SETUP_EditTC::SB_CerrarClick);

    auto* layout = new QGridLayout(this);
    layout->addWidget(Panel1, 0, 0, 1, 2);
    // This call creates the edits that FormCreate fills, so it has to come before the FormCreate
    // call at the end.
    layout->addWidget(createEdita(), 1, 0, 1, 2);
    layout->addWidget(BB_Grabar, 2, 0);
    layout->addWidget(SB_Cerrar, 2, 1);
    // Keeps the window at the size its layout asks for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setCaption("Set Up Tipo de Cambio");
    FormCreate();
}

// Builds the outer group and, through createNuevo, the group nested in it. GroupBox1 must be
// assigned before that call because the inner group takes it as parent.
QGroupBox* TF_SETUP_EditTC::createEdita()
{
    GroupBox1 = new QGroupBox(" Edita Tipo de Cambio ", this);
    GroupBox1->setObjectName("GroupBox1");
    Label1 = new QLabel("Fecha a Editar", GroupBox1);
    TE_Dia = new ui::TEdit(GroupBox1);
    TE_Dia->setObjectName("TE_Dia");
    TE_Dia->ReadOnly = true;
    Label2 = new QLabel("TC Compra Actual", GroupBox1);
    CE_TCActual = new ui::TEdit(GroupBox1);
    CE_TCActual->setObjectName("CE_TCActual");
    CE_TCActual->ReadOnly = true;
    Label3 = new QLabel("TC Venta Actual", GroupBox1);
    CE_TCActualVenta = new ui::TEdit(GroupBox1);
    CE_TCActualVenta->setObjectName("CE_TCActualVenta");
    CE_TCActualVenta->ReadOnly = true;

    auto* layout = new QGridLayout(GroupBox1);
    const int fila = DisponeCampos(layout, {{Label1, TE_Dia}, {Label2, CE_TCActual}, {Label3, CE_TCActualVenta}});
    // The nested group goes in the row that DisponeCampos returns, below the three read-only
    // fields, and spans both columns.
    layout->addWidget(createNuevo(), fila, 0, 1, 2);
    return GroupBox1;
}

QGroupBox* TF_SETUP_EditTC::createNuevo()
{
    GroupBox2 = new QGroupBox("Ingrese Nuevo Tipo de Cambio", GroupBox1);
    GroupBox2->setObjectName("GroupBox2");
    Label4 = new QLabel("TC Compra Nuevo", GroupBox2);
    CE_TCNuevo = new ui::TEdit(GroupBox2);
    CE_TCNuevo->setObjectName("CE_TCNuevo");
    Label5 = new QLabel("TC Venta Nuevo", GroupBox2);
    CE_TCNuevoVenta = new ui::TEdit(GroupBox2);
    CE_TCNuevoVenta->setObjectName("CE_TCNuevoVenta");
    // The insert dialog declares its two rate fields through the same call, so a change there
    // reaches both dialogs.
    SETUP_TipoCambio::DeclaraTasas(CE_TCNuevo, CE_TCNuevoVenta);

    DisponeCampos(new QGridLayout(GroupBox2), {{Label4, CE_TCNuevo}, {Label5, CE_TCNuevoVenta}});
    return GroupBox2;
}

void TF_SETUP_EditTC::FormCreate()
{
    using namespace SETUP_TipoCambio;
    // With year 2024 the text is DiaSelect followed by " del 2024"; BB_GrabarClick later passes
    // this same text on as the day.
    TE_Dia->Text = DiaSelect + " del " + std::to_string(AnnoSelect);
    // The current rates as stored (3.706, never 3.71): the grid shows every
    // decimal a rate stores.
    CE_TCActual->Text = TextoNumero(ValorTipo_Cambio);
    CE_TCActualVenta->Text = TextoNumero(ValorTipo_CambioVenta);
}

void TF_SETUP_EditTC::BB_GrabarClick()
{
    const SETUP_TipoCambio::TComoGraba como{"dd/mm/yyyy hh:mm:ss", "Se ha actualizado exitosamente la informacion"};
    // The dialog closes with mrOk when the save returns true; otherwise it stays open with the
    // typed rates.
    if (SETUP_TipoCambio::GrabaTipoCambio(this, CE_TCNuevo, CE_TCNuevoVenta, TE_Dia->Text, como))
        ModalResult = ui::mrOk;
}

void TF_SETUP_EditTC::SB_CerrarClick()
{
    Close();
}
