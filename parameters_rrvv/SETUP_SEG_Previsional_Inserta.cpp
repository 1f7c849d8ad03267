#include "SETUP_SEG_Previsional_Inserta.h"

#include <QGridLayout>

#include <algorithm>

#include "COT_Rutinas.h"
#include "COT_Utiles.h"
#include "Mensajes_RRVV.h"
#include "SETUP_SEG_Previsional_Detalle.h"
#include "rtl/SysUtils.h"

TF_SETUP_SEG_Previsional_Inserta* F_SETUP_SEG_Previsional_Inserta = nullptr;

namespace SETUP_SEG_Previsional_Inserta {
std::vector<TCompania> CompaniasDisponibles;
}  // namespace SETUP_SEG_Previsional_Inserta

using namespace SETUP_SEG_Previsional_Inserta;
using mensajes_rrvv::Informa;

TF_SETUP_SEG_Previsional_Inserta::TF_SETUP_SEG_Previsional_Inserta(QWidget* parent) : ui::TForm(parent)
{
    setObjectName("F_SETUP_SEG_Previsional_Inserta");
    Panel1 = PanelTitulo("Seguro Previsional", this, TEstiloTitulo::RelieveGrande);
    GroupBox1 = new QGroupBox(" Seleccione Compañía de Seguros ", this);
    GroupBox1->setObjectName("GroupBox1");
    Label1 = new QLabel("Compañia de Seguros Seleccionada ", GroupBox1);
    RXDBLK_Cia = new ui::TComboBox(GroupBox1);
    RXDBLK_Cia->setObjectName("RXDBLK_Cia");
    DisponeCampos(new QGridLayout(GroupBox1), {{Label1, RXDBLK_Cia}});

    BB_Guardar = new QPushButton("Agregar", this);
    BB_Guardar->setObjectName("BB_Guardar");
    SB_Salir = new QPushButton("Salir", this);
    SB_Salir->setObjectName("SB_Salir");
    connect(BB_Guardar, &QPushButton::clicked, this, &TF_SETUP_SEG_Previsional_Inserta::BB_GuardarClick);
    connect(SB_Salir, &QPushButton::clicked, this, &TF_SETUP_SEG_Previsional_Inserta::SB_SalirClick);

    auto* layout = new QGridLayout(this);
    layout->addWidget(Panel1, 0, 0, 1, 2);
    layout->addWidget(GroupBox1, 1, 0, 1, 2);
    layout->addWidget(BB_Guardar, 2, 0);
    layout->addWidget(SB_Salir, 2, 1);
    setCaption("Set Up Seguro Previsional");
}

void TF_SETUP_SEG_Previsional_Inserta::FormShow()
{
    RXDBLK_Cia->Items.Clear();
    CompaniasDisponibles.clear();
    try {
        T_Param_Query_Cliente Params1;
        Inicializa_Params(Params1);
        T_ComboBox_line respuesta;
        Call_Query("Q_Cod_Cias", Params1, respuesta);
        int ninguna = -1;
        for (int i = 0; i < T_ComboBox_line::Rows; ++i) {
            const auto fila = respuesta[i];
            const std::string codigo = rtl::Trim(fila[0]);
            if (codigo.empty()) continue;
            if (codigo == "ES") ninguna = RXDBLK_Cia->Items.Count();
            CompaniasDisponibles.push_back({codigo, fila[2]});
            RXDBLK_Cia->Items.Add(fila[2]);
        }
        RXDBLK_Cia->ItemIndex = ninguna;
    } catch (const std::exception&) {
        Informa(this, mensajes_rrvv::TextoProblemas);
        BB_Guardar->setEnabled(false);
        RXDBLK_Cia->setEnabled(false);
    }
}

void TF_SETUP_SEG_Previsional_Inserta::BB_GuardarClick()
{
    using namespace SETUP_SEG_Previsional_Detalle;
    const int item = RXDBLK_Cia->ItemIndex;
    // No entry chosen is as no company.
    const std::string codigo =
        item >= 0 && item < static_cast<int>(CompaniasDisponibles.size()) ? CompaniasDisponibles[item].Codigo : "ES";
    if (codigo == "ES") {
        Informa(this, "Debe seleccionar una compañía. proceso Cancelado.");
        return;
    }
    if (std::any_of(Cias.begin(), Cias.end(), [&codigo](const std::string& c) { return rtl::Trim(c) == codigo; })) {
        Informa(this, "La compañia se se encuentra en listado. Proceso Cancelado.");
        return;
    }
    Cias.push_back(codigo);
    Numero_Cias = static_cast<int>(Cias.size());
    // The company goes to the contract's list, which holds it until the
    // contract is saved.
    ModalResult = ui::mrOk;
}

void TF_SETUP_SEG_Previsional_Inserta::SB_SalirClick()
{
    Close();
}
