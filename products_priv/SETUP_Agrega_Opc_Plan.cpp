/*
 * Offers the options of one type, as the server answers them, and appends the chosen one to the
 * plan's list of that type. The type comes from Tipo_a_Agregar, which has to be set before the
 * form is shown because FormShow queries by it. FormShow fills the selector and ID in step, so
 * that the position picked leads BB_AgregarClick to the code to add. The change is made to the
 * list in memory, and mrOk is set once an option has been added.
 */
#include "SETUP_Agrega_Opc_Plan.h"

#include <QGridLayout>
#include <QGroupBox>

#include "COT_Rutinas.h"
#include "COT_Utiles.h"
#include "Comun_Priv.h"
#include "Setup_Plan.h"
#include "rtl/SysUtils.h"

TF_SETUP_Agrega_Opc_Plan* F_SETUP_Agrega_Opc_Plan = nullptr;

using Setup_Plan::Tipo_a_Agregar;

TF_SETUP_Agrega_Opc_Plan::TF_SETUP_Agrega_Opc_Plan(QWidget* parent) : ui::TForm(parent)
{
    setObjectName("F_SETUP_Agrega_Opc_Plan");
    Panel1 = PanelTitulo("Mantenedor de Opciones", this, TEstiloTitulo::RelieveGrande);
    auto* grupo = new QGroupBox(" Agregar Opciones ", this);
    Titulo = new QLabel(grupo);
    Titulo->setObjectName("Titulo");
    RX_Opciones = new ui::TComboBox(grupo);
    RX_Opciones->setObjectName("RX_Opciones");
    RX_Opciones->OnKeyPress = BloqueaTeclas;
    RX_Opciones->setMinimumContentsLength(28);
    auto* enGrupo = new QGridLayout(grupo);
    enGrupo->addWidget(Titulo, 0, 0);
    enGrupo->addWidget(RX_Opciones, 1, 0);
    BB_Agregar = new QPushButton("&Agregar", this);
    BB_Agregar->setObjectName("BB_Agregar");
    SB_Salir = new QPushButton("Salir", this);
    SB_Salir->setObjectName("SB_Salir");
    connect(BB_Agregar, &QPushButton::clicked, this, &TF_SETUP_Agrega_Opc_Plan::BB_AgregarClick);
    connect(SB_Salir, &QPushButton::clicked, this, &TF_SETUP_Agrega_Opc_Plan::SB_SalirClick);

    auto* layout = new QGridLayout(this);
    layout->addWidget(Panel1, 0, 0, 1, 2);
    layout->addWidget(grupo, 1, 0, 1, 2);
    layout->addWidget(BB_Agregar, 2, 0);
    layout->addWidget(SB_Salir, 2, 1);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setCaption("Set Up Plan");
}

void TF_SETUP_Agrega_Opc_Plan::FormShow()
{
    // An unknown type gives a negative index and a null tipo. The query still runs then, and its
    // items get an empty text while their codes are kept.
    const int indice = opciones_priv::IndiceTipo(rtl::Trim(Tipo_a_Agregar));
    const opciones_priv::TTipoOpcion* tipo = indice < 0 ? nullptr : &opciones_priv::TiposOpcion()[indice];
    Mensaje_Opcion = tipo ? tipo->NombreEnPlan : "";
    Titulo->setText(QString::fromStdString("Elija opcion de " + Mensaje_Opcion + " a Agregar"));
    try {
        T_ComboBox_line respuesta;
        Call_Query("Q_Opc_Plan", productos_priv::Pares({{"COD", rtl::Trim(Tipo_a_Agregar)}}), respuesta);
        // Both lists are emptied after the query has returned and then grow together, as ID[i]
        // must stay the code of item i.
        RX_Opciones->Items.Clear();
        ID.clear();
        for (int i = 0; i < productos_priv::FilasRespuesta(respuesta); ++i) {
            RX_Opciones->Items.Add(tipo ? respuesta[i][tipo->ColumnaOpcPlan] : "");
            ID.push_back(rtl::Trim(respuesta[i][0]));
        }
        RX_Opciones->ItemIndex = -1;
    } catch (const std::exception&) {
        productos_priv::Informa(this, "Problemas para realizar la operacion.");
        BB_Agregar->setEnabled(false);
    }
}

void TF_SETUP_Agrega_Opc_Plan::BB_AgregarClick()
{
    if (!productos_priv::Pregunta(this, "Agregara al plan " + Mensaje_Opcion + ": " + RX_Opciones->Text.get() +
                                            " ¿Desea continuar?"))
        return;
    // The range test also catches -1, the state FormShow leaves, before ID is indexed.
    const int item = RX_Opciones->ItemIndex;
    if (item < 0 || item >= static_cast<int>(ID.size())) {
        productos_priv::Advierte(this, "Debe seleccionar " + Mensaje_Opcion);
        return;
    }
    std::vector<opciones_priv::TOpcion>& lista = Setup_Plan::ListaDelTipo(rtl::Trim(Tipo_a_Agregar));
    // Codes are compared trimmed on both sides, so "A1 " in the plan's list still blocks a second
    // "A1".
    for (const opciones_priv::TOpcion& opcion : lista)
        if (rtl::Trim(opcion.Codigo) == ID[item]) {
            productos_priv::Advierte(this, "La opcion seleccionada ya esta incluida. Intente nuevamente");
            return;
        }
    lista.push_back({ID[item], RX_Opciones->Text});
    // The refusals above return without setting a result, so the user can pick again.
    ModalResult = ui::mrOk;
}

void TF_SETUP_Agrega_Opc_Plan::SB_SalirClick()
{
    Close();
}
