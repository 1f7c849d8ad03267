/*
 * Runs the private-annuity parameter screen, with the set last read held in Parametros. A read
 * goes through RecuperaDatos into Parametros and from there to the edits and grids.
 * ConjuntoEnPantalla makes the way back, joining what was typed with the arrays kept in memory
 * into the copy that is checked, saved or written to a workbook. The selectors depend on each
 * other in the order year, month, version, and a new pick drops what was on display. Reading a
 * version for editing, or starting the next month, fixes in MesAgrega and AnnoAgrega the month a
 * save goes to.
 */
#include "SETUP_Param_Priv.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <exception>

#include "COT_GENERALES.h"
#include "COT_Rutinas.h"
#include "CampoNumero.h"
#include "COT_Utiles.h"
#include "PlanillaParamPriv.h"
#include "excel/Excel.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"

using namespace param_priv;

TF_SETUP_Param_Priv* F_SETUP_Param_Priv = nullptr;

// --- Helpers ---------------------------------------------------------------

ui::TEdit* TF_SETUP_Param_Priv::Edit(const std::string& control) const
{
    // The lookup goes by Qt object name and gives null when no edit carries it. Callers use the
    // result untested, so each control name listed by ValoresSimples() must be the object name of
    // an edit on this form.
    return findChild<ui::TEdit*>(QString::fromStdString(control));
}

void TF_SETUP_Param_Priv::SoloLectura(ui::TEdit* e)
{
    e->ReadOnly = true;
    e->setStyleSheet("background-color: palette(window);");
}

void TF_SETUP_Param_Priv::Escribible(ui::TEdit* e)
{
    e->ReadOnly = false;
    // An empty sheet removes the local rule, so the edit falls back to the colour it inherits.
    e->setStyleSheet("");
}

// Closes again the count edit that BB_Modif_TramosClick opened. Reading, saving and the workbook
// exchanges call it, so the open edit does not outlast the step it was opened for.
void TF_SETUP_Param_Priv::NuevosTramosSoloLectura()
{
    SoloLectura(CE_TotalTramosNuevos);
}

// The widgets blocked while a read, a save or a workbook exchange runs. The three selectors are
// among them so that the choice cannot change under a running operation; a new command button
// belongs here too.
std::vector<QWidget*> TF_SETUP_Param_Priv::Comandos() const
{
    return {BB_Consultar, BB_Editar, BB_Descargar, BB_Actualizar, BB_Manual,
            BB_Grabar,    BB_Imprimir, BB_Modif_Tramos, SB_Salir, RXDBLK_Anno, RXDBLK_Mes, RXDBLK_Version};
}

// The keys come from the entries' item data, not from the text shown, so a month listed by name
// still gives its number. On false the three outputs keep the values the caller gave them.
bool TF_SETUP_Param_Priv::Selecciones(int& mes, int& anno, int& vers) const
{
    if (RXDBLK_Anno->ItemIndex < 0 || RXDBLK_Mes->ItemIndex < 0 || RXDBLK_Version->ItemIndex < 0) return false;
    anno = RXDBLK_Anno->currentData().toInt();
    mes = RXDBLK_Mes->currentData().toInt();
    vers = RXDBLK_Version->currentData().toInt();
    return true;
}

void TF_SETUP_Param_Priv::Informa(const std::string& texto)
{
    rutinas::Informa(this, texto);
}

void TF_SETUP_Param_Priv::MuestraEnEdits(const TParamPriv& set)
{
    for (const TValorSimple& valor : ValoresSimples()) Edit(valor.Control)->Text = set.Valor(valor.Control);
    // An index the list does not have is shown as no choice: with 3 entries, a stored 3 or -1
    // becomes -1. ConjuntoEnPantalla reads the control back, so it then returns -1 and not the
    // stored number. The same holds for TR_EERR.
    CB_Calculo_TIR->ItemIndex = set.CalculoTIR >= 0 && set.CalculoTIR < CB_Calculo_TIR->Items.Count() ? set.CalculoTIR : -1;
    TR_EERR->ItemIndex = set.EERR >= 0 && set.EERR < TR_EERR->Items.Count() ? set.EERR : -1;
}

void TF_SETUP_Param_Priv::MuestraTasas()
{
    const auto& tasas = Parametros.Tasas;
    // Row 0 is the heading, so 4 rates need 5 rows. ConjuntoEnPantalla rebuilds the rates from
    // these rows and columns, so a change of layout here must be made there too.
    SG_TasaDescuento->RowCount = static_cast<int>(tasas.size()) + 1;
    for (std::size_t i = 0; i < tasas.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        SG_TasaDescuento->Cells[0][r] = tasas[i].Codigo;
        SG_TasaDescuento->Cells[1][r] = tasas[i].Temporalidad;
        SG_TasaDescuento->Cells[2][r] = tasas[i].Vac;
        SG_TasaDescuento->Cells[3][r] = tasas[i].Nominal;
        SG_TasaDescuento->Cells[4][r] = tasas[i].Usd;
        SG_TasaDescuento->RowHeights[r] = 16;
    }
}

void TF_SETUP_Param_Priv::MuestraTramos(int total)
{
    // Brackets count from 1 and tabs from 0: a total of 5 shows tabs 0 to 4 and hides the rest. A
    // hidden tab keeps its grid and duration edit, which are still written and read.
    for (int b = 1; b <= Tramos; ++b) PC->setTabVisible(b - 1, total >= b);
}

// Currency c goes to column c + 1, which leaves columns 0 and 1 as they are. Hidden brackets are
// written too, so raising the count needs no new fill. The text is rounded for display; the
// unrounded values stay in the set.
void TF_SETUP_Param_Priv::EscribeRentabilidades(const TRentabilidades& r)
{
    for (int b = 1; b <= Tramos; ++b) {
        ui::TStringGrid* grid = SG_RI_Tramo[static_cast<std::size_t>(b - 1)];
        for (int y = 1; y <= AnnosFlujo; ++y)
            for (int c = 1; c <= Monedas; ++c) grid->Cells[c + 1][y] = rtl::FormatFloat("#0.0000", r(c, y, b));
    }
}

void TF_SETUP_Param_Priv::PermiteEdicion(bool editable)
{
    for (QWidget* grupo : {static_cast<QWidget*>(GroupBox6), static_cast<QWidget*>(GroupBox5),
                           static_cast<QWidget*>(GroupBox1), static_cast<QWidget*>(GB4)})
        grupo->setEnabled(editable);
    // The validity column has no group of its own: its edits go with the mode
    // one by one, the one never typed into included.
    CE_VigenciaSuscripcion->setEnabled(editable);
    for (ui::TEdit* e : editables_) {
        e->setEnabled(editable);
        if (editable)
            Escribible(e);
        else
            SoloLectura(e);
    }
}

void TF_SETUP_Param_Priv::ModoConsulta()
{
    // PreguntaSalir lets the user leave without a question while this is true.
    SeGraboParam = true;
    TE_ModalidadTrabajo->Text = "Consulta";
    PermiteEdicion(false);
    BB_Actualizar->setEnabled(false);
    BB_Modif_Tramos->setEnabled(false);
    BB_Descargar->setEnabled(true);
    BB_Imprimir->setEnabled(true);
    // What was edited is dropped: "Grabar" would store this version as the
    // current one of the month being edited.
    BB_Grabar->setEnabled(false);
}

TParamPriv TF_SETUP_Param_Priv::ConjuntoEnPantalla() const
{
    // Starting from Parametros brings along the returns, expense, inflation, risk-free rates and
    // tax shield. The grids show those rounded, for example to four decimals, and are not read
    // back, so saving does not lose digits.
    TParamPriv set = Parametros;
    for (const TValorSimple& valor : ValoresSimples()) {
        const ui::TEdit* edit = Edit(valor.Control);
        set.Valores[valor.Control] = edit->Text;
        // A value the user typed in is the one typed, even when it reads as shown.
        if (edit->isModified()) set.Leidos.erase(valor.Control);
    }
    // The discount rates are the exception among the grids: the list is rebuilt from the cells, so
    // what the grid holds replaces what was read. The order of the five columns must match the one
    // MuestraTasas writes.
    set.Tasas.clear();
    for (int r = 1; r < SG_TasaDescuento->RowCount; ++r)
        set.Tasas.push_back({SG_TasaDescuento->Cells[0][r], SG_TasaDescuento->Cells[1][r], SG_TasaDescuento->Cells[2][r],
                             SG_TasaDescuento->Cells[3][r], SG_TasaDescuento->Cells[4][r]});
    // Both choices are taken as list positions, with -1 standing for no choice.
    set.CalculoTIR = CB_Calculo_TIR->ItemIndex;
    set.EERR = TR_EERR->ItemIndex;
    return set;
}

// --- Showing the set -------------------------------------------------------

bool TF_SETUP_Param_Priv::RecuperaDatos(int MES_RECU, int ANNO_RECU, int VERS_RECU)
{
    NuevosTramosSoloLectura();
    // The read fills a local set, which replaces Parametros after a complete read. An incomplete
    // one leaves the set, the edits and the grids as they were.
    TParamPriv leido;
    TLectura lectura;
    {
        // The inner block ends the busy state before any message is shown or the screen is filled.
        ui::BusyScope ocupado(Comandos());
        lectura = param_priv::RecuperaDatos(MES_RECU, ANNO_RECU, VERS_RECU, leido, [this](const std::string& texto) {
            SBar1_Status->SetText(texto);
        });
    }
    if (!lectura.completa) {
        Informa(lectura.mensaje);
        return false;
    }
    Parametros = std::move(leido);
    MuestraEnEdits(Parametros);
    MuestraTasas();
    MuestraResultados();
    // Must come after the edits are filled, so that later changes count as the user's typing and
    // this fill does not.
    MarkValuesRead();
    return true;
}

// Shows the part of the set that has no edits of its own, and goes back to the first bracket tab.
// The vectors are read from index 1, which lines up with the grid rows below the heading.
void TF_SETUP_Param_Priv::MuestraResultados()
{
    PC->setCurrentIndex(0);
    MuestraTramos(Parametros.Total_Tramos_Rentab);
    MuestraRentabilidad();
    for (int r = 1; r <= AnnosGasto; ++r) {
        SG_GastoAdmin->Cells[2][r] = rtl::FormatFloat("#0.0000", Parametros.Gasto[static_cast<std::size_t>(r)]);
        SG_Inflacion->Cells[2][r] = rtl::FormatFloat("#0.000", Parametros.Inflacion[static_cast<std::size_t>(r)]);
    }
    // The three rates of a month are indexed 0 to 2 and land in columns 2 to 4.
    for (int r = 1; r <= MesesLibreRiesgo; ++r)
        for (int c = 0; c < 3; ++c)
            SG_TASA_DESC->Cells[c + 2][r] =
                rtl::FormatFloat("#0.0000", Parametros.Descuento[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
    for (int r = 1; r <= PeriodosEscudoUsados; ++r)
        SG_Escudo->Cells[2][r] = rtl::FormatFloat("#0.0000", Parametros.Vector_Escudo[static_cast<std::size_t>(r)]);
}

// Expected returns are the default case, so they also appear when the radio group has no choice
// (-1). RentabVi is a copy for display; saving takes the three blocks from Parametros.
void TF_SETUP_Param_Priv::MuestraRentabilidad()
{
    switch (RG_TipoRentabilidad->ItemIndex) {
    case 1:
        LB_TipoRentabilidad->setText("Rentabilidad Visualizada : Minima");
        RentabVi = Parametros.Rentab_Min;
        break;
    case 2:
        LB_TipoRentabilidad->setText("Rentabilidad Visualizada : Maxima");
        RentabVi = Parametros.Rentab_Max;
        break;
    default:
        LB_TipoRentabilidad->setText("Rentabilidad Visualizada : Esperada");
        RentabVi = Parametros.Rentab;
        break;
    }
    EscribeRentabilidades(RentabVi);
}

// A selector that was refilled without error ends here, so a version on display has to be read
// again afterwards, as MuestraVersionGrabada does. The grids are redrawn from Parametros, not
// blanked directly.
void TF_SETUP_Param_Priv::LimpiaDatos()
{
    PageControl2->setCurrentIndex(0);
    for (ui::TEdit* e : {CE_TotalTramos, CE_TotalTramosNuevos, CE_Min_com, CE_Max_com, CE_Min_Aseg, CE_Max_Aseg, Suma_Min,
                         Suma_Max, CE_PorcAprec, CE_GastoMant, CE_GastoContrib, CE_Impuesto})
        e->Text = "0";
    for (ui::TEdit* e : {TE_Usuario, TE_Fecha, TE_ModalidadTrabajo}) e->Text = "";
    Parametros.Rentab.Limpia();
    MuestraResultados();
}

// --- Showing the screen and the selectors ----------------------------------

void TF_SETUP_Param_Priv::FormShow()
{
    SeGraboParam = true;
    RG_TipoRentabilidad->ItemIndex = 0;
    CB_Calculo_TIR->ItemIndex = 0;

    PageControl2->setCurrentIndex(0);
    for (QWidget* comando : {BB_Consultar, BB_Editar, BB_Actualizar, BB_Descargar, BB_Modif_Tramos, BB_Imprimir})
        comando->setEnabled(false);

    // A fresh set with five brackets gives the screen its starting tabs before any version is
    // read.
    Parametros = TParamPriv{};
    Parametros.Total_Tramos_Rentab = 5;
    CE_TotalTramos->Text = "5";
    PC->setCurrentIndex(0);
    MuestraTramos(5);
    BB_Grabar->setEnabled(false);

    InicializacionAnno();

    // The version in force today, selected but not read.
    try {
        int anno = 0, mes = 0, dia = 0;
        rtl::DecodeDate(NOWSYS(), anno, mes, dia);
        T_Param_Query_Cliente Params1;
        Inicializa_Params(Params1);
        Params1[0] = {"MES", std::to_string(mes)};
        Params1[1] = {"ANNO", std::to_string(anno)};
        T_ComboBox_line vigente;
        Call_Query("Q_Ve_PARAM_Vigente", Params1, vigente);
        // The answer row holds month, year and version in that order. A blank first cell means no
        // version was found, and the screen opens with nothing chosen.
        if (rtl::Trim(vigente[0][0]).empty()) return;
        // A part that is not a number becomes 0. If a key is not listed, EligeVersion stops there
        // and "Consultar" and "Editar" stay disabled, so its result needs no test here.
        EligeVersion(rtl::StrToIntDef(vigente[0][0], 0), rtl::StrToIntDef(vigente[0][1], 0),
                     rtl::StrToIntDef(vigente[0][2], 0));
    } catch (const std::exception& error) {
        // The error is shown and the screen opens all the same; a version can still be picked by
        // hand.
        ui::host().ShowException(this, error);
    }
}

namespace {

// Fills a selector from the answer rows of `sentencia`: the entry's text and
// its key (item data) from the given columns. False after the message when
// the query or a key failed; the entries added so far stay.
bool LlenaSelector(QWidget* owner, ui::TComboBox* selector, const std::string& sentencia,
                   const T_Param_Query_Cliente& Params1, int columnaTexto, int columnaClave)
{
    selector->clear();
    try {
        T_ComboBox_line respuesta;
        Call_Query(sentencia, Params1, respuesta);
        // The first row with a blank column 0 ends the list, even if rows follow, and Rows is the
        // limit when none is blank. A key that is not a whole number throws, which ends the fill
        // through the handler below.
        for (int j = 0; j < T_ComboBox_line::Rows && !rtl::Trim(respuesta[j][0]).empty(); ++j)
            selector->addItem(QString::fromStdString(respuesta[j][columnaTexto]),
                              rtl::StrToInt(rtl::Trim(respuesta[j][columnaClave])));
    } catch (const std::exception&) {
        selector->ItemIndex = -1;
        ui::MessageDlg("Problemas para ejecutar la consulta. Contacte al Administrador", ui::MsgDlgType::Information,
                       {ui::MsgDlgBtn::OK}, owner);
        return false;
    }
    // A Qt combo box selects its first entry when it is filled from empty; this takes that
    // selection away so that the choice is left to the user or to EligeVersion.
    selector->ItemIndex = -1;
    return true;
}

}  // namespace

void TF_SETUP_Param_Priv::InicializacionAnno()
{
    T_Param_Query_Cliente Params1;
    Inicializa_Params(Params1);
    // The year is both text and key, so both come from column 0. Months show column 1 under the
    // key in column 0, and versions show column 3 under the key in column 2.
    if (LlenaSelector(this, RXDBLK_Anno, "Q_AnnosParam_Priv", Params1, 0, 0)) LimpiaDatos();
}

void TF_SETUP_Param_Priv::InicializacionMes()
{
    // Without a year no query runs and the month list keeps its former entries.
    if (RXDBLK_Anno->ItemIndex < 0) return;
    T_Param_Query_Cliente Params1;
    Inicializa_Params(Params1);
    Params1[0] = {"ANNO", std::to_string(RXDBLK_Anno->currentData().toInt())};
    if (LlenaSelector(this, RXDBLK_Mes, "Q_MesesParam_Priv", Params1, 1, 0)) LimpiaDatos();
}

void TF_SETUP_Param_Priv::InicializacionVersion()
{
    if (RXDBLK_Anno->ItemIndex < 0 || RXDBLK_Mes->ItemIndex < 0) return;
    T_Param_Query_Cliente Params1;
    Inicializa_Params(Params1);
    Params1[0] = {"MES", std::to_string(RXDBLK_Mes->currentData().toInt())};
    Params1[1] = {"ANNO", std::to_string(RXDBLK_Anno->currentData().toInt())};
    if (LlenaSelector(this, RXDBLK_Version, "Q_VersionParam_Priv", Params1, 3, 2)) LimpiaDatos();
}

bool TF_SETUP_Param_Priv::EligeVersion(int mes, int anno, int version)
{
    // Chosen from the code: no change rule runs.
    auto elige = [](ui::TComboBox* selector, int clave) {
        // findData gives -1 for a key that is not listed, which also clears the selector.
        selector->ItemIndex = selector->findData(clave);
        return selector->ItemIndex >= 0;
    };
    if (!elige(RXDBLK_Anno, anno)) return false;
    // The months must be filled for the chosen year before the month can be looked up, and the
    // versions likewise after the month. A failure halfway leaves the selectors found so far set.
    InicializacionMes();
    if (!elige(RXDBLK_Mes, mes)) return false;
    InicializacionVersion();
    if (!elige(RXDBLK_Version, version)) return false;
    BB_Consultar->setEnabled(true);
    BB_Editar->setEnabled(true);
    return true;
}

void TF_SETUP_Param_Priv::RXDBLK_AnnoChange()
{
    InicializacionMes();
    RXDBLK_Mes->ItemIndex = -1;
    // This drops the choice but not the entries, which belong to the earlier month until a month
    // is picked and InicializacionVersion refills them.
    RXDBLK_Version->ItemIndex = -1;
    for (QWidget* comando : {BB_Consultar, BB_Editar, BB_Grabar, BB_Actualizar, BB_Descargar, BB_Modif_Tramos})
        comando->setEnabled(false);
    OlvidaVersionMostrada();
}

void TF_SETUP_Param_Priv::RXDBLK_MesChange()
{
    InicializacionVersion();
    RXDBLK_Version->ItemIndex = -1;
    for (QWidget* comando : {BB_Consultar, BB_Editar, BB_Grabar, BB_Actualizar, BB_Descargar, BB_Modif_Tramos})
        comando->setEnabled(false);
    OlvidaVersionMostrada();
}

void TF_SETUP_Param_Priv::RXDBLK_VersionChange()
{
    // A version entry left from an earlier month names no version of its own.
    int mes = 0, anno = 0, vers = 0;
    // The buttons follow the three selectors together: picking a version while the month is empty
    // leaves both disabled.
    const bool elegida = Selecciones(mes, anno, vers);
    BB_Consultar->setEnabled(elegida);
    BB_Editar->setEnabled(elegida);
    OlvidaVersionMostrada();
}

void TF_SETUP_Param_Priv::OlvidaVersionMostrada()
{
    // Values show only under the month and version they were read for:
    // another pick empties every value and grid, and nothing that would
    // save, print or download them stays enabled until "Consultar" or
    // "Editar" reads the new choice.
    const int tramos = Parametros.Total_Tramos_Rentab;
    // Everything but the bracket count is emptied; the count is kept so that it still agrees with
    // the tabs on view.
    Parametros = TParamPriv{};
    Parametros.Total_Tramos_Rentab = tramos;
    for (const TValorSimple& valor : ValoresSimples()) Edit(valor.Control)->Text = "";
    TE_ModalidadTrabajo->Text = "";
    // These grids keep row 0 and columns 0 and 1, which hold no values of the set. The
    // discount-rate grid is cleared from column 0, because its codes and terms come from the set
    // as well.
    std::vector<ui::TStringGrid*> grillas(SG_RI_Tramo.begin(), SG_RI_Tramo.end());
    grillas.insert(grillas.end(), {SG_GastoAdmin, SG_Inflacion, SG_TASA_DESC, SG_Escudo});
    for (ui::TStringGrid* grilla : grillas)
        for (int r = 1; r < grilla->RowCount; ++r)
            for (int c = 2; c < grilla->ColCount; ++c) grilla->Cells[c][r] = "";
    for (int r = 1; r < SG_TasaDescuento->RowCount; ++r)
        for (int c = 0; c < SG_TasaDescuento->ColCount; ++c) SG_TasaDescuento->Cells[c][r] = "";
    PermiteEdicion(false);
    NuevosTramosSoloLectura();
    for (QWidget* comando : {BB_Grabar, BB_Actualizar, BB_Descargar, BB_Imprimir, BB_Modif_Tramos})
        comando->setEnabled(false);
    // The edits were dropped with the pick, so leaving must not ask about them.
    SeGraboParam = true;
    MarkValuesRead();
}

// --- Commands --------------------------------------------------------------

void TF_SETUP_Param_Priv::BB_ConsultarClick()
{
    int mes = 0, anno = 0, vers = 0;
    // When the read fails the mode and the buttons stay as they were, in keeping with the set
    // still on display.
    if (!Selecciones(mes, anno, vers) || !RecuperaDatos(mes, anno, vers)) return;
    ModoConsulta();
}

void TF_SETUP_Param_Priv::BB_EditarClick()
{
    int mes = 0, anno = 0, vers = 0;
    if (!Selecciones(mes, anno, vers) || !RecuperaDatos(mes, anno, vers)) return;
    SeGraboParam = false;
    // The save goes to the month that was read, whatever the selectors show later. These fields
    // are set after the read succeeded, so a failed one does not redirect a save.
    MesAgrega = mes;
    AnnoAgrega = anno;
    Desc_MesAgrega = RXDBLK_Mes->Text;
    TE_ModalidadTrabajo->Text = "Edicion";
    BB_Actualizar->setEnabled(true);
    BB_Modif_Tramos->setEnabled(true);
    BB_Grabar->setEnabled(true);
    BB_Descargar->setEnabled(false);
    BB_Imprimir->setEnabled(false);
    PermiteEdicion(true);
    // A stored choice at position 0 moves to position 1 when editing begins. ConjuntoEnPantalla
    // reads the control, so a save stores 1 even if the user touches nothing.
    if (TR_EERR->ItemIndex == 0) TR_EERR->ItemIndex = 1;
}

void TF_SETUP_Param_Priv::BB_ManualClick()
{
    NuevosTramosSoloLectura();
    int mes = 0, anno = 0, version = 0;
    std::string descripcion;
    try {
        T_Param_Query_Cliente Params1;
        Inicializa_Params(Params1);
        T_ComboBox_line ultimo;
        Call_Query("Q_Max_Mes_Param_Priv", Params1, ultimo);
        // StrToInt throws on a blank cell, so a table with no month yet ends in the handler's
        // message and nothing on display changes.
        MesAnterior = rtl::StrToInt(rtl::Trim(ultimo[0][0]));
        AnnoAnterior = rtl::StrToInt(rtl::Trim(ultimo[0][1]));
        version = rtl::StrToInt(rtl::Trim(ultimo[0][2]));
        // The new month follows the latest stored one: month 4 gives 5 of the same year, while
        // month 12 gives 13, which becomes month 1 of the next year.
        mes = MesAnterior + 1;
        anno = AnnoAnterior;
        if (mes == 13) {
            mes = 1;
            anno = AnnoAnterior + 1;
        }
        Inicializa_Params(Params1);
        Params1[0] = {"Mes", std::to_string(mes)};
        T_ComboBox_line nombre;
        Call_Query("Q_MesIPC", Params1, nombre);
        descripcion = nombre[0][1];
    } catch (const std::exception&) {
        Informa("Problemas para ejecutar la consulta. Contacte al Administrador");
        return;
    }
    if (ui::MessageDlg("Generará los paramétros del mes " + descripcion + " de " + std::to_string(anno) +
                           ". ¿Desea continuar?",
                       ui::MsgDlgType::Confirmation, {ui::MsgDlgBtn::Yes, ui::MsgDlgBtn::No}, this) != ui::mrYes)
        return;
    // The month before replaces what is shown: typed values go only when the user agrees.
    if (!ConfirmDiscard()) return;
    Informa("Se mostrarán todos los datos del mes anterior.");

    if (!RecuperaDatos(MesAnterior, AnnoAnterior, version)) return;
    // The values shown now serve a month that is not the one they were read for, so the selectors
    // are emptied and the two commands that need a selection are disabled.
    for (ui::TComboBox* selector : {RXDBLK_Version, RXDBLK_Mes, RXDBLK_Anno}) selector->ItemIndex = -1;
    BB_Consultar->setEnabled(false);
    BB_Editar->setEnabled(false);
    // Set after both questions and the read, so backing out at any of them leaves the previous
    // save target in place.
    MesAgrega = mes;
    AnnoAgrega = anno;
    Desc_MesAgrega = descripcion;
    BB_Grabar->setEnabled(true);
    if (TR_EERR->ItemIndex == 0) TR_EERR->ItemIndex = 1;
}

// Opens the edit for typing and changes nothing in the set; CE_TotalTramosNuevosClick checks and
// applies the count.
void TF_SETUP_Param_Priv::BB_Modif_TramosClick()
{
    CE_TotalTramosNuevos->ReadOnly = false;
    CE_TotalTramosNuevos->setStyleSheet("background-color: palette(tooltip-base);");
}

// A refused count puts the current one back in the edit and leaves the set alone. An equal count
// ends without doing anything, so no bracket is cleared by it.
void TF_SETUP_Param_Priv::CE_TotalTramosNuevosClick()
{
    const int actual = rtl::StrToIntDef(CE_TotalTramos->Text, 0);
    // The count typed is read once, as a whole number.
    const TLecturaNumero lectura = LeeCampo(CE_TotalTramosNuevos);
    if (!lectura) {
        std::string mensaje = RechazoCampo(CE_TotalTramosNuevos, lectura);
        Informa(mensaje.append(" Intente Nuevamente"));
        CE_TotalTramosNuevos->Text = CE_TotalTramos->Text;
        return;
    }
    const int nuevo = static_cast<int>(*lectura.Valor);
    if (nuevo == actual) return;
    if (nuevo < 2 || nuevo > Tramos) {
        Informa(nuevo < 2 ? "Total Tramos no puede ser inferior a 2. Intente Nuevamente"
                          : "Total Tramos no puede ser mayor a 10. Intente Nuevamente");
        CE_TotalTramosNuevos->Text = CE_TotalTramos->Text;
        return;
    }
    // Going from 5 to 3 hides tabs 4 and 5, sets their durations to "0" and clears their returns
    // in all three blocks. Raising the count to 5 again shows the tabs, but the old values do not
    // come back.
    Parametros.Total_Tramos_Rentab = nuevo;
    CE_TotalTramos->Text = std::to_string(nuevo);
    MuestraTramos(nuevo);
    for (int b = nuevo + 1; b <= Tramos; ++b) CE_Dur[static_cast<std::size_t>(b - 1)]->Text = "0";
    Parametros.Rentab.LimpiaTramosDesde(nuevo + 1);
    Parametros.Rentab_Min.LimpiaTramosDesde(nuevo + 1);
    Parametros.Rentab_Max.LimpiaTramosDesde(nuevo + 1);
    // The bracket grids show the expected returns again, whatever variant is chosen.
    EscribeRentabilidades(Parametros.Rentab);
}

void TF_SETUP_Param_Priv::RG_TipoRentabilidadClick()
{
    MuestraRentabilidad();
}

void TF_SETUP_Param_Priv::BB_GrabarClick()
{
    if (ui::MessageDlg("Grabara los paramétros del mes " + Desc_MesAgrega + " de " + std::to_string(AnnoAgrega) +
                           ". ¿Desea continuar?",
                       ui::MsgDlgType::Confirmation, {ui::MsgDlgBtn::Yes, ui::MsgDlgBtn::No}, this) != ui::mrYes)
        return;
    // One copy serves the checks, the save and the fallback display, so what was checked is what
    // is stored.
    const TParamPriv set = ConjuntoEnPantalla();
    // The texts in Cajas appear first, one box at a time, and then the message that refuses the
    // save.
    auto rechaza = [this](const TRechazo& rechazo) {
        for (const std::string& caja : rechazo.Cajas) ui::MessageBox(caja, Caption(), ui::MB_OK, this);
        Informa(rechazo.Mensaje);
    };
    // The checks run in sequence and the first refusal ends the save before anything is stored:
    // numbers, then rates, then brackets. The rate check needs the number of term codes, so a
    // failure to get it ends the save as well.
    if (auto rechazo = VerificaNumeros(set)) return rechaza(*rechazo);
    NuevosTramosSoloLectura();
    int codigos = 0;
    try {
        codigos = CodigosTemporales();
    } catch (const std::exception& error) {
        ui::host().ShowException(this, error);
        return;
    }
    if (auto rechazo = VerificaTasas(set, codigos)) return rechaza(*rechazo);
    if (auto rechazo = VerificaTramos(set)) return rechaza(*rechazo);

    TResultadoTransaccion resultado;
    int version = 0;
    {
        ui::BusyScope ocupado(Comandos());
        resultado = GrabaMes(set, MesAgrega, AnnoAgrega, &version);
    }
    // There are three outcomes: stored, failed with an error text, and not stored without one. In
    // the last two the typed values and SeGraboParam stay as they are, so the user can try again.
    if (resultado.exito) {
        Informa("Proceso terminado con exito.");
        SeGraboParam = true;
        MarkValuesRead();
        MuestraVersionGrabada(MesAgrega, AnnoAgrega, version, set);
    } else if (!resultado.error.empty()) {
        Informa("Problemas para terminar el proceso. Intente nuevamente.");
    } else {
        Informa("No se pudo actualizar la informacion. Intente nuevamente");
    }
}

void TF_SETUP_Param_Priv::MuestraVersionGrabada(int mes, int anno, int version, const TParamPriv& grabado)
{
    // The selectors are read again: a first version of a month (or of a
    // year) is not among their entries yet.
    InicializacionAnno();
    const bool elegida = EligeVersion(mes, anno, version);
    if (!elegida) {
        BB_Consultar->setEnabled(false);
        BB_Editar->setEnabled(false);
    }
    // The read is tried when the version could be chosen; otherwise the saved set is shown
    // directly.
    if (!elegida || !RecuperaDatos(mes, anno, version)) {
        // Stored but not read back (the read said why): what was sent stays
        // on display; who saved it and when are not known here.
        Parametros = grabado;
        Parametros.Valores["TE_Usuario"] = "";
        Parametros.Valores["TE_Fecha"] = "";
        MuestraEnEdits(Parametros);
        MuestraTasas();
        MuestraResultados();
    }
    ModoConsulta();
}

// --- The workbook ----------------------------------------------------------

void TF_SETUP_Param_Priv::BB_DescargarClick()
{
    // Must be set before the call, since ReporteExcel picks the file name and the level of detail
    // from it.
    ReporteViene = "DESCARGA";
    ReporteExcel();
}

void TF_SETUP_Param_Priv::BB_ImprimirClick()
{
    ReporteViene = "IMPRIMIR";
    ReporteExcel();
}

void TF_SETUP_Param_Priv::ReporteExcel()
{
    const bool detalle = ReporteViene == "IMPRIMIR";
    // Taken before the dialogs, so the workbook holds the screen as it stood at the click,
    // including values typed but not saved.
    const TParamPriv set = ConjuntoEnPantalla();
    const std::string titulo = RXDBLK_Mes->Text.get() + " / " + RXDBLK_Anno->Text.get() + " / " + RXDBLK_Version->Text.get();

    TDescarga descarga;
    descarga.Confirmacion = "Descargará la informacion de Parametros a Excel. ¿Desea continuar?";
    descarga.Titulo = "Descarga de Parametros";
    descarga.NombrePropuesto = detalle ? "DetalleParametros" : "Parametros";
    descarga.TextoExito = "La información se ha descargado en forma exitosa.";
    descarga.TextoFalla = "Se han producido problemas en el proceso de descarga de la información. Intente nuevamente";
    descarga.Comandos = Comandos();
    descarga.TrasConfirmar = [this] { NuevosTramosSoloLectura(); };
    // Captures this method's local variables by reference, so it must run before ReporteExcel
    // returns.
    descarga.Escribe = [&](excel::Application&, excel::Workbook& libro) {
        EscribePlanilla(libro.activeSheet(), set, titulo, detalle);
    };
    DescargaExcel(this, descarga);
}

void TF_SETUP_Param_Priv::BB_ActualizarClick()
{
    TCarga carga;
    carga.Confirmacion = "Actualizara en pantalla las Rentabilidad de Inversiones y Gastos de administracion del mes de " +
                         rtl::Trim(RXDBLK_Mes->Text) + " " + rtl::Trim(RXDBLK_Anno->Text) +
                         " utilizando Excel. ¿Desea continuar?";
    carga.Aviso = "El archivo Excel debe tener la misma estructura que el archivo de Descarga.";
    carga.Titulo = "Actualizacion de Rentabilidad y CPK";
    carga.TextoExito = "Proceso termina con Exito. Para Guardar la Informacion debe presionar el Boton Grabar.";
    carga.TextoFalla = "Se han producido problemas en el proceso de carga de la información. Intente nuevamente";
    carga.Comandos = Comandos();
    carga.TrasConfirmar = [this] { NuevosTramosSoloLectura(); };
    carga.Lee = [this](const excel::Worksheet& hoja) {
        TParamPriv nuevo;
        // The screen's set is the base, so typed values that the workbook does not carry survive
        // the load. A refusal returns its message while Parametros and the controls are still
        // untouched.
        const std::string rechazo = LeePlanilla(hoja, ConjuntoEnPantalla(), nuevo);
        if (!rechazo.empty()) return rechazo;
        Parametros = std::move(nuevo);
        // Of the single values, the workbook supplies the two counts and the durations, so the
        // other edits are left with what the user typed. An empty text at the end reports success.
        for (const char* control : {"CE_TotalTramos", "CE_TotalTramosNuevos"}) Edit(control)->Text = Parametros.Valor(control);
        for (int b = 1; b <= Tramos; ++b) Edit(ControlDuracion(b))->Text = Parametros.Valor(ControlDuracion(b));
        MuestraTasas();
        MuestraResultados();
        // The workbook's values are the user's work until they are saved.
        MarkValuesTyped();
        return std::string();
    };
    carga.AlTerminar = [this] { BB_Imprimir->setEnabled(false); };
    CargaExcel(this, carga);
}

// --- Exit ------------------------------------------------------------------

bool TF_SETUP_Param_Priv::PreguntaSalir()
{
    // Unsaved edits get the screen's own question; a Yes there drops what was
    // typed too, and the form asks nothing more.
    if (SeGraboParam) return true;
    if (ui::MessageDlg("No ha grabado los parametro. Desea Salir?", ui::MsgDlgType::Confirmation,
                       {ui::MsgDlgBtn::Yes, ui::MsgDlgBtn::No}, this) != ui::mrYes)
        return false;
    MarkValuesRead();
    return true;
}

void TF_SETUP_Param_Priv::SB_SalirClick()
{
    if (!PreguntaSalir()) return;
    // Close() leads to closeEvent, which would ask a second time; the flag tells it the question
    // was answered. It is reset afterwards because the form object may live on and be closed
    // again.
    saliendo_ = true;
    Close();
    saliendo_ = false;
}

void TF_SETUP_Param_Priv::closeEvent(QCloseEvent* event)
{
    // While an operation runs the question is skipped and the base form handles the event.
    // Ignoring the event on a No keeps the window open.
    if (!saliendo_ && !isBusy() && !PreguntaSalir()) {
        event->ignore();
        return;
    }
    ui::TForm::closeEvent(event);
}
