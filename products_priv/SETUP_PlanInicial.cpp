/*
 * Shows the plan versions that match a state filter and hands the picked one, or a blank start, to
 * the plan editor through the globals of SETUP_PlanInicial. Muestra fills the grid and three
 * parallel vectors whose index equals the grid row, so the current row is enough to find a
 * version's flag, plan and number. The buttons write the globals before AbreEditor runs, and
 * AbreEditor reloads the list when the editor returns. Reloads go through Recarga, which catches a
 * failed read and otherwise leaves the open button off until the next click in the grid.
 */
#include "SETUP_PlanInicial.h"

#include <QGridLayout>

#include "COT_Rutinas.h"
#include "COT_Utiles.h"
#include "Comun_Priv.h"
#include "Listas.h"
#include "rtl/SysUtils.h"

TF_SETUP_PlanInicial* F_SETUP_PlanInicial = nullptr;

namespace SETUP_PlanInicial {
int NUMERO_PLAN = 0;
int NUMERO_VERSION = 0;
std::string Origen;
std::string VigentePlan;
std::vector<std::string> Res_ID_Vigente;
std::vector<int> Res_ID_Plan;
std::vector<int> Res_Vers;
std::function<void(QWidget* owner)> AbreEditorPlan;
}  // namespace SETUP_PlanInicial

using namespace SETUP_PlanInicial;

TF_SETUP_PlanInicial::TF_SETUP_PlanInicial(QWidget* parent) : ui::TForm(parent)
{
    setObjectName("F_SETUP_PlanInicial");
    Panel1 = PanelTitulo("Set-Up Planes", this, TEstiloTitulo::RelieveGrande);
    RG_Estado = new ui::TRadioGroup(" Estado Plan ", this);
    RG_Estado->setObjectName("RG_Estado");
    RG_Estado->Columns = 3;
    for (const char* estado : {"Solo Vigentes", "Solo No Vigentes", "Todos"}) RG_Estado->Items.Add(estado);
    DBG_PLan = new ui::TStringGrid(this);
    DBG_PLan->setObjectName("DBG_PLan");
    PreparaGrilla(DBG_PLan, {{"Nombre Plan", 321}, {"Codigo", 92}, {"Fecha Creacion", 162}, {"Estado", 239}});
    DBG_PLan->setProperty("desplazaColumnas", true);  // sideways on a screen narrower than its columns
    DBG_PLan->setMinimumHeight(260);
    BB_Crea = new QPushButton("Crear", this);
    BB_Crea->setObjectName("BB_Crea");
    BB_Abrir = new QPushButton("Ver", this);
    BB_Abrir->setObjectName("BB_Abrir");
    SB_Salir = new QPushButton("Salir", this);
    SB_Salir->setObjectName("SB_Salir");

    IgnoresTyping(RG_Estado);  // only which plans are listed
    connect(RG_Estado, &ui::TRadioGroup::OnClick, this, &TF_SETUP_PlanInicial::RG_EstadoClick);
    connect(DBG_PLan, &ui::TStringGrid::OnMouseUp, this, &TF_SETUP_PlanInicial::DBG_PLanMouseUp);
    // A click selects the whole row; every reload leaves no plan picked and
    // "Ver" disabled.
    SeleccionaFila(DBG_PLan);
    DBG_PLan->SetRowCommands({BB_Abrir});
    connect(BB_Abrir, &QPushButton::clicked, this, &TF_SETUP_PlanInicial::BB_AbrirClick);
    connect(BB_Crea, &QPushButton::clicked, this, &TF_SETUP_PlanInicial::BB_CreaClick);
    connect(SB_Salir, &QPushButton::clicked, this, &TF_SETUP_PlanInicial::SB_SalirClick);

    auto* layout = new QGridLayout(this);
    layout->addWidget(Panel1, 0, 0, 1, 3);
    layout->addWidget(RG_Estado, 1, 0, 1, 3);
    layout->addWidget(DBG_PLan, 2, 0, 1, 3);
    layout->addWidget(BB_Crea, 3, 0);
    layout->addWidget(BB_Abrir, 3, 1);
    layout->addWidget(SB_Salir, 3, 2);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setCaption("Set Up Plan");
}

void TF_SETUP_PlanInicial::FormShow()
{
    // Picking the filter runs its click rule, which reloads.
    if (RG_Estado->ItemIndex == 0)
        Recarga();
    else
        RG_Estado->ItemIndex = 0;
}

void TF_SETUP_PlanInicial::Muestra()
{
    // Entry 0 stands for the heading row, so data row 1 finds its version at index 1. The vectors
    // start over on each load; entries left from an earlier list would tie a row to the wrong
    // plan.
    Res_ID_Vigente = {""};
    Res_ID_Plan = {-1};
    Res_Vers = {-1};
    static const char* const filtros[][2] = {{"S", "N"}, {"N", "N"}, {"S", "S"}};
    const int filtro = std::max(RG_Estado->ItemIndex.get(), 0);
    // Every version the filter takes, page after page (the key: plan, version).
    const TLista lista = LeeLista(
        "Q_Planes", productos_priv::Pares({{"ID_VIGENTE", filtros[filtro][0]}, {"TODOS", filtros[filtro][1]}}),
        {TClave::Numero(4), TClave::Numero(5)});
    DBG_PLan->setEnabled(true);
    // A row without a name is left out; the rows after it are still listed.
    std::vector<const TFilaLista*> conNombre;
    for (const TFilaLista& fila : lista)
        if (!rtl::Trim(fila[0]).empty()) conNombre.push_back(&fila);
    if (conNombre.empty()) {
        DBG_PLan->RowCount = 2;
        for (int c = 0; c < 4; ++c) DBG_PLan->Cells[c][1] = "";
        DBG_PLan->setEnabled(false);
        return;
    }
    DBG_PLan->RowCount = static_cast<int>(conNombre.size()) + 1;
    int r = 0;
    for (const TFilaLista* fila : conNombre) {
        ++r;
        DBG_PLan->Cells[0][r] = (*fila)[0];
        DBG_PLan->Cells[1][r] = (*fila)[1];
        DBG_PLan->Cells[2][r] = (*fila)[6];
        DBG_PLan->Cells[3][r] = (*fila)[3];
        Res_ID_Vigente.push_back((*fila)[2]);
        // StrToInt raises on text that is not a number, and Recarga catches it, so one unreadable
        // plan or version number fails the whole load.
        Res_ID_Plan.push_back(rtl::StrToInt(rtl::Trim((*fila)[4])));
        Res_Vers.push_back(rtl::StrToInt(rtl::Trim((*fila)[5])));
    }
}

void TF_SETUP_PlanInicial::Recarga()
{
    try {
        Muestra();
    } catch (const std::exception& error) {
        ui::MessageDlg(MensajeFallaLectura("Problemas para recuperar la informacion. Intente nuevamente.", error),
                       ui::MsgDlgType::Warning, {ui::MsgDlgBtn::OK}, this);
        BB_Crea->setVisible(false);
        BB_Abrir->setVisible(false);
        DBG_PLan->setEnabled(false);
        return;
    }
    // Row selection goes off so that no row looks picked while the open button is disabled.
    DBG_PLan->Options = DBG_PLan->Options >> ui::goRowSelect;
    BB_Abrir->setEnabled(false);
}

void TF_SETUP_PlanInicial::RG_EstadoClick()
{
    Recarga();
}

void TF_SETUP_PlanInicial::DBG_PLanMouseUp()
{
    // Muestra leaves nameless rows out, so a blank name in row 1 means the list is empty and there
    // is nothing to open.
    BB_Abrir->setEnabled(!rtl::Trim(DBG_PLan->Cells[0][1]).empty());
}

void TF_SETUP_PlanInicial::AbreEditor()
{
    // An empty std::function throws when called, hence the test.
    if (AbreEditorPlan) AbreEditorPlan(this);
    BB_Abrir->setEnabled(false);
    Recarga();
}

void TF_SETUP_PlanInicial::BB_AbrirClick()
{
    const int r = DBG_PLan->Row;
    // Row 0 is the heading, and after an empty load the vectors have size 1, so row 1 is turned
    // away too.
    if (r < 1 || r >= static_cast<int>(Res_ID_Plan.size())) return;
    Origen = "VE";
    VigentePlan = Res_ID_Vigente[r];
    NUMERO_PLAN = Res_ID_Plan[r];
    NUMERO_VERSION = Res_Vers[r];
    AbreEditor();
}

void TF_SETUP_PlanInicial::BB_CreaClick()
{
    // All four globals are set, as they still hold the values of the last version opened.
    NUMERO_PLAN = 0;
    NUMERO_VERSION = 0;
    VigentePlan = "";
    Origen = "CREA";
    AbreEditor();
}

void TF_SETUP_PlanInicial::SB_SalirClick()
{
    Close();
}
