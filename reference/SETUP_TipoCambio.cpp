/*
 * Shows the buying and selling exchange rates of one month, a grid row per day, and opens the
 * dialogs that insert or edit them. RescataMesesTC fills the month list, MuestraMesElegido
 * validates the chosen month and MuestraTCs queries its days and decides which commands are
 * enabled. The dialogs get their input from the variables of the SETUP_TipoCambio namespace, so
 * these must be set before AbreDialogo. Afterwards the month, or the whole month list, is read
 * again. The download copies the grid to an Excel sheet.
 */
#include "SETUP_TipoCambio.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include "COT_GENERALES.h"
#include "COT_Rutinas.h"
#include "COT_Utiles.h"
#include "Listas.h"
#include "ReferenciaMensual.h"
#include "SETUP_EditTC.h"
#include "SETUP_InsertaTC.h"
#include "excel/Excel.h"
#include "rtl/SysUtils.h"
#include "ui/StatusBar.h"

TF_SetpUP_TipoCambio* F_SetpUP_TipoCambio = nullptr;

namespace SETUP_TipoCambio {
// Entry i belongs to item i of CB_Mes_Anno. The two are filled and cleared together, and
// MesMostrado relies on that.
std::vector<TMesTC> Resultado_CB_Mes_Anno;
std::string MesAbrev_Grilla;
// A grid row, which is also the day of the month, since row d shows day d.
int Seleccion = 0;
int MesSelect = 0;
int AnnoSelect = 0;
std::string DiaSelect;
double ValorTipo_Cambio = 0;
double ValorTipo_CambioVenta = 0;
}  // namespace SETUP_TipoCambio

using namespace SETUP_TipoCambio;
using referencia::Informa;

namespace {

// These are grid columns only. The cells of the query's answer have a different order, as
// MuestraTCs shows.
constexpr int kCompra = 1;
constexpr int kVenta = 2;

// A stored rate as the grid shows it: three decimals, no thousands separator.
std::string TasaGrilla(const std::string& almacenada)
{
    // A missing rate has to stay blank, because a blank cell is how the form recognises a day
    // still to be inserted. A rate of 950.5 becomes "950.500".
    if (rtl::Trim(almacenada).empty()) return {};
    return rtl::FormatFloat("####0.000", Numero_StrtoFloat(almacenada));
}

// Reads a rate back from the grid's text, so the edit dialog starts from the three decimals
// displayed, not from any further ones stored.
double LeeTasa(const std::string& celda)
{
    double valor = 0;
    rtl::TryStrToFloat(celda, valor);
    return valor;
}

}  // namespace

TF_SetpUP_TipoCambio::TF_SetpUP_TipoCambio(QWidget* parent) : ui::TForm(parent)
{
    setObjectName("F_SetpUP_TipoCambio");

    SG_TC = new ui::TStringGrid(this);
    SG_TC->setObjectName("SG_TC");
    SG_TC->ColCount = 3;
    SG_TC->RowCount = 31;
    SG_TC->FixedRows = 1;
    SG_TC->FixedCols = 1;
    SG_TC->DefaultRowHeight = 24;
    SG_TC->ColWidths[0] = 105;
    SG_TC->ColWidths[1] = 95;
    SG_TC->ColWidths[2] = 95;
    SG_TC->Cells[0][0] = "Dia";
    SG_TC->Cells[kCompra][0] = "TC Compra";
    SG_TC->Cells[kVenta][0] = "TC Venta";
    SG_TC->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SG_TC->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The width repeats the three column widths, 295 in all, and adds the scroll bar and the
    // frame, because horizontal scrolling is off and a narrower grid would cut a column. The
    // height, 14 * 24 = 336, holds fourteen rows. A change to the widths or row height above must
    // be made here too.
    SG_TC->setMinimumSize(105 + 95 + 95 + SG_TC->verticalScrollBar()->sizeHint().width() + 2 * SG_TC->frameWidth(),
                          14 * 24);
    SG_TC->setCellPainter(DibujaCeldaCentrada);

    BB_Crear = new QPushButton("Crear Mes", this);
    BB_Crear->setObjectName("BB_Crear");
    BB_Crear->setEnabled(false);
    BB_Insertar1 = new QPushButton("Insertar", this);
    BB_Insertar1->setObjectName("BB_Insertar1");
    BB_Insertar1->setEnabled(false);
    BB_Editar1 = new QPushButton("Editar", this);
    BB_Editar1->setObjectName("BB_Editar1");
    BB_Descargar = new QPushButton("Descargar", this);
    BB_Descargar->setObjectName("BB_Descargar");
    SB_Cerrar = new QPushButton("Cerrar", this);
    SB_Cerrar->setObjectName("SB_Cerrar");
    SBar1_Status = new ui::TStatusBar("SBar1_Status", 50, this);

    connect(SG_TC, &ui::TStringGrid::OnClick, this, &TF_SetpUP_TipoCambio::SG_TCMouseUp);
    connect(BB_Crear, &QPushButton::clicked, this, &TF_SetpUP_TipoCambio::BB_CrearClick);
    connect(BB_Insertar1, &QPushButton::clicked, this, &TF_SetpUP_TipoCambio::BB_Insertar1Click);
    connect(BB_Editar1, &QPushButton::clicked, this, &TF_SetpUP_TipoCambio::BB_Editar1Click);
    connect(BB_Descargar, &QPushButton::clicked, this, &TF_SetpUP_TipoCambio::BB_DescargarClick);
    connect(SB_Cerrar, &QPushButton::clicked, this, &TF_SetpUP_TipoCambio::SB_CerrarClick);

    auto* comandos = new QVBoxLayout;
    comandos->addWidget(BB_Crear);
    comandos->addWidget(BB_Insertar1);
    comandos->addWidget(BB_Editar1);
    comandos->addWidget(BB_Descargar);
    comandos->addStretch();
    comandos->addWidget(SB_Cerrar);

    auto* layout = new QGridLayout(this);
    layout->addWidget(createBusqueda(), 0, 0);
    layout->addWidget(SG_TC, 1, 0);
    layout->addLayout(comandos, 1, 1);
    layout->addWidget(SBar1_Status, 2, 0, 1, 2);

    setCaption("Set Up Tipo de Cambio");
}

QGroupBox* TF_SetpUP_TipoCambio::createBusqueda()
{
    GroupBox1 = new QGroupBox("  Tipo de Cambio  ", this);
    GroupBox1->setObjectName("GroupBox1");
    Label1 = new QLabel("Mes a Visualizar", GroupBox1);
    Label1->setObjectName("Label1");
    CB_Mes_Anno = new ui::TComboBox(GroupBox1);
    CB_Mes_Anno->setObjectName("CB_Mes_Anno");
    CB_Mes_Anno->OnKeyPress = BloqueaTeclas;
    DiscardsTyped(CB_Mes_Anno);
    connect(CB_Mes_Anno, &ui::TComboBox::OnChange, this, &TF_SetpUP_TipoCambio::CB_Mes_AnnoChange);

    auto* layout = new QGridLayout(GroupBox1);
    DisponeCampos(layout, {{Label1, CB_Mes_Anno}});
    layout->setColumnStretch(1, 1);
    return GroupBox1;
}

void TF_SetpUP_TipoCambio::FormShow()
{
    // Both commands start disabled on every showing. Choosing a month enables the download, and
    // clicking a row enables the edit.
    BB_Editar1->setEnabled(false);
    BB_Descargar->setEnabled(false);
    RescataMesesTC();
}

void TF_SetpUP_TipoCambio::RescataMesesTC()
{
    CB_Mes_Anno->Items.Clear();
    Resultado_CB_Mes_Anno.clear();
    try {
        T_Param_Query_Cliente Params1;
        Inicializa_Params(Params1);
        // Every month with rates, newest first, page after page (by year and month).
        for (const TFilaLista& mes : LeeLista("Q_MesTC", Params1, {TClave::NumeroDesc(1), TClave::NumeroDesc(0)})) {
            // A row without a month is left out of both the vector and the combo, which keeps
            // their positions paired.
            if (rtl::Trim(mes[0]).empty()) continue;
            Resultado_CB_Mes_Anno.push_back({mes[0], mes[1], mes[2], mes[3]});
            CB_Mes_Anno->Items.Add(mes[2]);
        }
    } catch (const std::exception& error) {
        // A failure halfway through discards the months already read. The empty list then takes
        // the branch below, which clears the grid and disables the commands.
        Resultado_CB_Mes_Anno.clear();
        CB_Mes_Anno->Items.Clear();
        ui::host().ShowException(this, error);
    }

    if (Resultado_CB_Mes_Anno.empty()) {
        // Nothing to show: an empty grid and no command but the exit.
        LimpiarGrilla(SG_TC);
        for (QPushButton* comando : {BB_Crear, BB_Insertar1, BB_Editar1, BB_Descargar}) comando->setEnabled(false);
        return;
    }
    // Item 0 is the newest month. Its abbreviation has to be set before MuestraMesElegido, because
    // the day labels are built from it.
    CB_Mes_Anno->ItemIndex = 0;
    MesAbrev_Grilla = Resultado_CB_Mes_Anno[0].Abreviatura;
    MuestraMesElegido();
}

// Returns null when no item is selected or the index has no entry. The pointer refers into
// Resultado_CB_Mes_Anno and is valid only until that is refilled, so callers copy the month and
// year before opening a dialog.
const TMesTC* TF_SetpUP_TipoCambio::MesMostrado() const
{
    const int item = CB_Mes_Anno->ItemIndex;
    if (item < 0 || item >= static_cast<int>(Resultado_CB_Mes_Anno.size())) return nullptr;
    return &Resultado_CB_Mes_Anno[static_cast<std::size_t>(item)];
}

void TF_SetpUP_TipoCambio::MuestraMesElegido()
{
    const TMesTC* mes = MesMostrado();
    if (!mes) return;
    int Mes = 0;
    int Anno = 0;
    // Month and year arrive as text. Both must be whole numbers and the month within 1 to 12
    // before MuestraTCs asks for its number of days.
    if (!rtl::TryStrToInt(rtl::Trim(mes->Mes), Mes) || !rtl::TryStrToInt(rtl::Trim(mes->Anno), Anno) || Mes < 1 ||
        Mes > 12) {
        // No rate of the month shown before stays under the month chosen.
        LimpiarGrilla(SG_TC);
        for (QPushButton* comando : {BB_Crear, BB_Insertar1, BB_Editar1}) comando->setEnabled(false);
        Informa(this, "Problemas para recuperar la informacion");
        return;
    }
    MuestraTCs(Mes, Anno);
}

void TF_SetpUP_TipoCambio::CB_Mes_AnnoChange()
{
    BB_Descargar->setEnabled(true);
    BB_Crear->setEnabled(false);
    // The abbreviation is updated before the month is shown; otherwise the new days would be
    // labelled with the month chosen before.
    if (const TMesTC* mes = MesMostrado()) MesAbrev_Grilla = mes->Abreviatura;
    MuestraMesElegido();
}

void TF_SetpUP_TipoCambio::MuestraTCs(int Mes, int Anno)
{
    // Labels are emptied too: a month cut short by an error shows no day of
    // the month shown before.
    LimpiarGrilla(SG_TC);
    BB_Editar1->setEnabled(false);
    BB_Crear->setEnabled(false);
    BB_Insertar1->setEnabled(false);

    const int dias = rtl::DaysInAMonth(Anno, Mes);
    // One row more than the days, for the header: February 2024 has 29 days and takes 30 rows.
    SG_TC->RowCount = dias + 1;

    ui::BusyScope reloj;
    // Each day is a query of its own, up to 31 for a month, which is why the busy cursor covers
    // the whole loop.
    for (int d = 1; d <= dias; ++d) {
        SG_TC->Cells[0][d] = std::to_string(d) + " de " + MesAbrev_Grilla;
        try {
            T_Param_Query_Cliente Params1;
            Inicializa_Params(Params1);
            Params1[0] = {"DIA", std::to_string(d)};
            Params1[1] = {"MES", std::to_string(Mes)};
            Params1[2] = {"ANNO", std::to_string(Anno)};
            T_ComboBox_line Tasas;
            Call_Query("Q_TipoCambio", Params1, Tasas);
            SG_TC->Cells[kCompra][d] = "";
            SG_TC->Cells[kVenta][d] = "";
            // An empty selling rate is taken as no rate for the day, so both columns stay blank.
            if (!rtl::Trim(Tasas[0][0]).empty()) {
                // The buying rate comes in cell 3 of the answer and the selling rate in cell 0.
                SG_TC->Cells[kCompra][d] = TasaGrilla(Tasas[0][3]);
                SG_TC->Cells[kVenta][d] = TasaGrilla(Tasas[0][0]);
            }
        } catch (const std::exception&) {
            // The first error ends the month: days already read stay in the grid, later ones have
            // no label, and the return skips the check that could enable BB_Crear.
            Informa(this, "Problemas para recuperar la informacion");
            return;
        }
        // One day without a buying rate is enough to enable the insertion, which looks for the
        // same blank column.
        if (rtl::Trim(SG_TC->Cells[kCompra][d]).empty()) BB_Insertar1->setEnabled(true);
    }

    // A new month can be created only from the newest one, and only once its last day has a
    // selling rate: for April, row 30 must be filled. Months are thus added in sequence.
    if (CB_Mes_Anno->ItemIndex == 0 && !rtl::Trim(SG_TC->Cells[kVenta][dias]).empty()) BB_Crear->setEnabled(true);
}

void TF_SetpUP_TipoCambio::SG_TCMouseUp()
{
    SG_TC->Options = SG_TC->Options << ui::goRowSelect;
    // The button is enabled for any row clicked, even one without rates; BB_Editar1Click checks
    // the cell itself.
    BB_Editar1->setEnabled(true);
}

void TF_SetpUP_TipoCambio::BB_Insertar1Click()
{
    const TMesTC* mes = MesMostrado();
    if (!mes) return;
    Seleccion = 0;
    // Finds the first day without a buying rate, the loop ending as soon as Seleccion is set. With
    // days 1 to 9 filled it stops at 10, and with no gap it stays at 0 and no dialog opens.
    for (int d = 1; d < SG_TC->RowCount && Seleccion == 0; ++d)
        if (rtl::Trim(SG_TC->Cells[kCompra][d]).empty()) Seleccion = d;
    if (Seleccion == 0) return;
    MesSelect = rtl::StrToIntDef(rtl::Trim(mes->Mes), 0);
    AnnoSelect = rtl::StrToIntDef(rtl::Trim(mes->Anno), 0);

    AbreDialogo(F_SETUP_InsertaTC, this);
    // Only the month is read again, not the month list, so the user stays on the month chosen.
    MuestraMesElegido();
}

void TF_SetpUP_TipoCambio::BB_CrearClick()
{
    const TMesTC* mes = MesMostrado();
    if (!mes) return;
    Seleccion = 1;
    MesSelect = rtl::StrToIntDef(rtl::Trim(mes->Mes), 0) + 1;
    AnnoSelect = rtl::StrToIntDef(rtl::Trim(mes->Anno), 0);
    // December rolls over to the next year: from 12 of 2024, MesSelect reaches 13 and becomes 1,
    // and AnnoSelect becomes 2025.
    if (MesSelect > 12) {
        MesSelect = 1;
        ++AnnoSelect;
    }

    AbreDialogo(F_SETUP_InsertaTC, this);
    // The month list itself may have grown, so it is read again in full, which also selects the
    // newest month.
    RescataMesesTC();
}

void TF_SetpUP_TipoCambio::BB_Editar1Click()
{
    const TMesTC* mes = MesMostrado();
    if (!mes) return;
    Seleccion = SG_TC->Row;
    // A day without a buying rate has nothing to edit and is refused here; such days are filled
    // through the insertion.
    if (rtl::Trim(SG_TC->Cells[kCompra][Seleccion]).empty()) {
        Informa(this, "Debe seleccionar un campo editable. Intente nuevamente.");
        return;
    }
    // The dialog gets the day as its whole label, "5 de" and the abbreviation, while Seleccion
    // holds the number.
    DiaSelect = SG_TC->Cells[0][Seleccion];
    MesSelect = rtl::StrToIntDef(rtl::Trim(mes->Mes), 0);
    AnnoSelect = rtl::StrToIntDef(rtl::Trim(mes->Anno), 0);
    ValorTipo_Cambio = LeeTasa(SG_TC->Cells[kCompra][Seleccion]);
    ValorTipo_CambioVenta = LeeTasa(SG_TC->Cells[kVenta][Seleccion]);

    AbreDialogo(F_SETUP_EditTC, this);
    MuestraMesElegido();
}

void TF_SetpUP_TipoCambio::BB_DescargarClick()
{
    TDescarga descarga = DescargaComun("Descarga de Tipo de Cambio", "Tipo Cambio");
    descarga.Estado = SBar1_Status;
    descarga.Comandos = {CB_Mes_Anno, BB_Crear, BB_Insertar1, BB_Editar1, BB_Descargar, SB_Cerrar};
    // The rows are copied from the grid without a new query, so the sheet holds the rates as
    // displayed, three decimals included.
    descarga.Escribe = [this](excel::Application&, excel::Workbook& Libro) {
        excel::Worksheet& Hoja = Libro.activeSheet();
        Hoja.setText(1, 1, "DIA");
        Hoja.setText(1, 2, "TC Compra");
        Hoja.setText(1, 3, "TC Venta");
        // The day labels use the month as the combo shows it, not the abbreviation used in the
        // grid.
        const std::string mes = CB_Mes_Anno->Text;
        for (int r = 1; r < SG_TC->RowCount; ++r) {
            // Sheet rows count from 1 and the first holds the headings, so day 1 goes to row 2 and
            // day 31 to row 32.
            Hoja.setText(r + 1, 1, std::to_string(r) + " de " + mes);
            Hoja.setText(r + 1, 2, SG_TC->Cells[kCompra][r]);
            Hoja.setText(r + 1, 3, SG_TC->Cells[kVenta][r]);
        }
    };
    DescargaExcel(this, descarga);
}

void TF_SetpUP_TipoCambio::SB_CerrarClick()
{
    Close();
}
