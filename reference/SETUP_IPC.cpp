/*
 * Sets up the shared yearly screen for a series with one value a month and adds a printed listing.
 * Printing reads the chosen year, ActualizarReporte fills Datos_IPC with that year's months, and
 * the report then asks frxUserDataSet1GetValue for each cell. Datos_IPC and TotalIPC are shared
 * variables rebuilt at each printing.
 */
#include "SETUP_IPC.h"

#include <QPushButton>

#include "COT_GENERALES.h"
#include "COT_Rutinas.h"
#include "COT_Utiles.h"
#include "SETUP_EditarIPC.h"
#include "SETUP_InsertaIPC.h"
#include "rtl/SysUtils.h"

TF_Setup_IPC* F_Setup_IPC = nullptr;

namespace SETUP_IPC {

int Mes = 0;
int Anno = 0;
std::string MesInserta;
std::string ValorEdita;
std::vector<TDatoIPC> Datos_IPC;
int TotalIPC = 0;

// The edit and insert dialogs use this same description, and Seleccion gives it the addresses of
// the month, year, label and value above. Each list of values has one entry, where the capital
// screen has two.
const TSerieAnual Serie = {
    .Nombre = "F_Setup_IPC",
    .Caption = "Set Up IPC",
    .Titulo = "Set-Up de IPC",
    .NombreGrilla = "SG_Ipc",
    .Cabeceras = {"Mes", "IPC"},
    .Anchos = {117, 114},
    .Q_Anno = "Q_AnnoIPC",
    .Q_Valores = "Q_IPC_Mes",
    .ErrorEditar = "Error: Para editar IPC primero debe ser ingresado",
    .DescargaTitulo = "Descarga de IPC",
    .DescargaNombre = "IPC",
    .CabecerasHoja = {"MES", "IPC"},
    .NoEsNumero = "IPC ingresado no corresponde a un  numero.Intente nuevamente.",
    .NoEsPositivo = "IPC ingresado debe ser mayor a cero.",
    .MasDe3Decimales = "IPC ingresado tiene mas de 3 decimales.Intente nuevamente.",
    .NombresCampos = {"IPC"},
    .TextosNombranCampo = true,
    .Pregunta = "Grabara un nuevo valor de IPC para el mes de ",
    .Q_Retira = "Q_ModIPC",
    .Q_Max = "Q_Max_IPC",
    .Q_Ins = "Q_Ins_IPC",
    .CampoId = "ID_IPC",
    .CamposValor = {"IPC"},
    .Seleccion = {&Mes, &Anno, &MesInserta, {&ValorEdita}},
    .AbreInserta = [](QWidget* owner) { return AbreDialogo(F_SETUP_InsertaIPC, owner); },
    .AbreEdita = [](QWidget* owner) { return AbreDialogo(F_SETUP_EditarIPC, owner); },
};

}  // namespace SETUP_IPC

using namespace SETUP_IPC;

TF_Setup_IPC::TF_Setup_IPC(QWidget* parent) : TF_SerieAnual(Serie, parent)
{
    SG_Ipc = Grilla;
    BB_Imprimir = new QPushButton("Imprimir", this);
    BB_Imprimir->setObjectName("BB_Imprimir");
    agregaComando(BB_Imprimir);

    connect(SG_Ipc, &ui::TStringGrid::OnClick, this, &TF_Setup_IPC::SG_IpcMouseUp);
    connect(BB_Imprimir, &QPushButton::clicked, this, &TF_Setup_IPC::BB_ImprimirClick);

    MarcoListado(frxReport1, Qt::AlignRight);
    frxReport1.title = "Setup IPC";
    frxReport1.headerFields = {{"ANOIPC", "Año"}};
    // The report keeps pointers to data sets that are members of this form, and their callbacks
    // capture the form, so none of them may be used after it is destroyed.
    frxReport1.headerData = &frxCabecera;
    frxReport1.columns = {{"MESIPC", "MES", 1, Qt::AlignHCenter}, {"VALORIPC", "IPC", 1, Qt::AlignHCenter}};
    frxReport1.masterData = &frxUserDataSet1;
    frxUserDataSet1.OnGetValue = [this](const std::string& VarName, std::string& Value) {
        frxUserDataSet1GetValue(VarName, Value);
    };
    frxCabecera.OnGetValue = [this](const std::string& VarName, std::string& Value) {
        if (VarName == "ANOIPC") Value = annoListado_;
    };

    FormCreate();
}

void TF_Setup_IPC::SG_IpcMouseUp()
{
    GrillaMouseUp();
}

void TF_Setup_IPC::BB_ImprimirClick()
{
    try {
        // The year is stored for the page header, whose callback has no row to take it from.
        annoListado_ = AnnoElegido();
        ImprimeListado(this, frxReport1, frxUserDataSet1, [this] { return ActualizarReporte(); });
    } catch (const std::exception& error) {
        ui::host().ShowException(this, error);
    }
}

// Returns the number of rows to print, which is 0 when no year is chosen. It runs one query per
// month, twelve for a year.
int TF_Setup_IPC::ActualizarReporte()
{
    // Only the months that have a value are printed, in month order: a year
    // with a gap prints the filled months after it, not an empty one.
    Datos_IPC.clear();
    TotalIPC = 0;
    const std::string anno = AnnoElegido();
    if (anno.empty()) return TotalIPC;
    for (int m = 1; m <= 12; ++m) {
        const std::string etiqueta = DescripcionMes(m) + "  " + anno;

        T_Param_Query_Cliente Params1;
        Inicializa_Params(Params1);
        Params1[0] = {"MES", std::to_string(m)};
        Params1[1] = {"ANNO", anno};
        T_ComboBox_line Valor;
        Call_Query("Q_IPC_Mes", Params1, Valor);
        // A blank first cell means the month has no value. If March alone is missing among the
        // first four months, April becomes the third row, at index 2.
        if (rtl::Trim(Valor[0][0]).empty()) continue;
        // The value comes from column 2 and is formatted with 3 decimals.
        Datos_IPC.push_back({etiqueta, DespliegueFloat(Valor[0][2], 3), anno});
        ++TotalIPC;
    }
    return TotalIPC;
}

void TF_Setup_IPC::frxUserDataSet1GetValue(const std::string& VarName, std::string& Value)
{
    const int n = frxUserDataSet1.RecNo();
    // Record numbers start at 0, matching the vector. Outside the filled rows, Value is left
    // unchanged.
    if (n < 0 || n >= static_cast<int>(Datos_IPC.size())) return;
    const TDatoIPC& dato = Datos_IPC[static_cast<std::size_t>(n)];
    if (VarName == "MESIPC") Value = dato.Mes;
    if (VarName == "VALORIPC") Value = dato.Valor;
    if (VarName == "ANOIPC") Value = dato.Anno;
}
