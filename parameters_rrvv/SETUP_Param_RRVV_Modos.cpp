// The life-annuity parameter screen: showing, the period selectors, the
// consult and edit modes, the change flags and the currencies not quoted.
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabWidget>

#include "COT_GENERALES.h"
#include "COT_Rutinas.h"
#include "COT_Utiles.h"
#include "CampoNumero.h"
#include "SETUP_Param_RRVV.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"

using namespace SETUP_Param_RRVV;
using rutinas::FilasRespuesta;
using rutinas::Informa;

namespace {

bool Vacia(const std::string& celda)
{
    // A cell holding only blanks counts as empty.
    return rtl::Trim(celda).empty();
}

// Fills a period selector from a list answer: item i shows column
// `texto`, its key (column 0 as a whole number) goes to entry i.
void LlenaSelector(ui::TComboBox* selector, std::vector<int>& claves, const T_ComboBox_line& respuesta, int texto)
{
    // Item i and entry i must stay paired, so the selector has to be empty on entry: Items.Add
    // appends, while the keys are written from index 0. The InicializacionX methods clear the
    // items first.
    const int n = FilasRespuesta(respuesta);
    // The vector grows but never shrinks. After a year with twelve months, one with three leaves
    // old keys in entries 3 to 11, so a search must stop at the selector's item count, as
    // ItemDeClave does.
    if (static_cast<int>(claves.size()) < n) claves.resize(n, -1);
    for (int i = 0; i < n; ++i) {
        // The key is converted before the item is added. If the text is not a number and the
        // conversion throws, no item appears without its key.
        claves[i] = rtl::StrToInt(rtl::Trim(respuesta.at(i, 0)));
        selector->Items.Add(respuesta.at(i, texto));
    }
}

// Turns a selected item into its key. With no selection (item -1) or an index past the vector it
// gives -1, so callers can pass ItemIndex unchecked.
int Clave(const std::vector<int>& claves, int item)
{
    return item >= 0 && item < static_cast<int>(claves.size()) ? claves[item] : -1;
}

// The six change flags, in a fixed order.
std::vector<bool*> Banderas()
{
    // Pantalla saves the flags by position and Restituye writes them back by position, so both
    // depend on this one order. A new flag has to be added here to be part of the saved state.
    return {&GrabarRI, &GrabarCPK, &GrabarAFP, &GrabarParam, &GrabarInflacion, &GrabarNoCotiza};
}

// The controls whose state the screen sets: the edits, selectors, radio
// groups, buttons, labels, group boxes and grids (not their inner parts).
bool EsControl(QWidget* w)
{
    return qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QGroupBox*>(w) ||
           qobject_cast<QPushButton*>(w) || qobject_cast<QLabel*>(w) || qobject_cast<ui::TStringGrid*>(w);
}

}  // namespace

// The reverse of Clave: finds the item that carries a key, or -1. The search is bounded by the
// item count as well as the vector, because entries past the items are leftovers of a longer list.
// With keys {3, 5, 9} and two items, key 5 gives 1 and key 9 gives -1.
int TF_SETUP_Param_RRVV::ItemDeClave(const std::vector<int>& claves, int items, int clave)
{
    for (int i = 0; i < items && i < static_cast<int>(claves.size()); ++i)
        if (claves[i] == clave) return i;
    return -1;
}

// Puts the screen in its starting state, loads the currencies and the years, and then tries to
// preselect the version in force for the current month. Every early exit of that last part leaves
// "Consultar" and "Editar" disabled, as they were set before it.
void TF_SETUP_Param_RRVV::FormShow()
{
    DisenoNuevo();
    GB5->setEnabled(false);
    PageControl2->setCurrentIndex(0);
    Total_NoCotiza = 0;
    BB_Agregar->setEnabled(false);
    BB_Eliminar->setEnabled(false);
    RX_Monedas->setEnabled(false);

    T_Param_Query_Cliente Params;
    Inicializa_Params(Params);
    T_ComboBox_line monedas;
    Call_Query("Q_MonedasNocotiza", Params, monedas);
    Monedas_NO_Cotiza.clear();
    RX_Monedas->Items.Clear();
    for (int i = 0; i < FilasRespuesta(monedas); ++i) {
        // Entry i of the vector and item i of the selector are the same currency; the handlers
        // below use ItemIndex directly as an index into the vector.
        Monedas_NO_Cotiza.push_back({monedas.at(i, 0), monedas.at(i, 1)});
        RX_Monedas->Items.Add(monedas.at(i, 1));
        // The entry coded "TM" is the resting choice of the selector: it is preselected here, but
        // RX_MonedasChange does not enable "Agregar" for it and BB_AgregarClick refuses it.
        if (rtl::Trim(monedas.at(i, 0)) == "TM") RX_Monedas->ItemIndex = i;
    }

    InicializacionAnno();
    BB_Consultar->setEnabled(false);
    BB_Editar->setEnabled(false);
    BB_Actualizar->setEnabled(false);
    BB_Descargar->setEnabled(false);

    // The current month's version is preselected, by value: the month item
    // is the one whose key is the month, wherever the year's list puts it.
    try {
        int anno = 0, mes = 0, dia = 0;
        rtl::DecodeDate(NOWSYS(), anno, mes, dia);
        Inicializa_Params(Params);
        Params[0] = {"PERIODO_MES", std::to_string(mes)};
        Params[1] = {"PERIODO_ANNO", std::to_string(anno)};
        T_ComboBox_line vigente;
        Call_Query("Q_Id_GrupoValido", Params, vigente);
        if (Vacia(vigente.at(0, 0))) return;
        const int ID_GrupoVista = rtl::StrToInt(rtl::Trim(vigente.at(0, 0)));
        // Each selector must be set before the next one is filled, since InicializacionMes reads
        // the chosen year and InicializacionVersion the chosen year and month. If the year is not
        // in the list, the item is -1, the month list stays empty and the check on the month below
        // ends the preselection.
        RXDBLK_Anno->ItemIndex = ItemDeClave(Resultado_Anno, RXDBLK_Anno->Items.Count(), anno);
        InicializacionMes();
        RXDBLK_Mes->ItemIndex = ItemDeClave(Resultado_Mes, RXDBLK_Mes->Items.Count(), mes);
        if (RXDBLK_Mes->ItemIndex < 0) return;
        InicializacionVersion();
        // If the valid group is not among the versions listed, the item is -1, nothing is selected
        // and both buttons stay disabled.
        const int item = ItemDeClave(Resultado_VersionParam, RXDBLK_Version->Items.Count(), ID_GrupoVista);
        RXDBLK_Version->ItemIndex = item;
        if (item >= 0) {
            BB_Consultar->setEnabled(true);
            BB_Editar->setEnabled(true);
            BB_Actualizar->setEnabled(false);
            BB_Descargar->setEnabled(false);
        }
    } catch (const std::exception&) {
        // Without a preselection the user picks the period.
    }
}

// Shared by the three period selectors: sends the name and value pairs as query parameters and
// shows column `texto` of the answer. Clearing the old items is left to the caller.
void TF_SETUP_Param_RRVV::LlenaPeriodos(ui::TComboBox* selector, std::vector<int>& claves, const char* consulta,
                                        std::vector<std::pair<std::string, std::string>> pares, int texto)
{
    try {
        T_Param_Query_Cliente Params;
        Inicializa_Params(Params);
        for (std::size_t i = 0; i < pares.size(); ++i) Params[i] = {pares[i].first, pares[i].second};
        T_ComboBox_line respuesta;
        Call_Query(consulta, Params, respuesta);
        LlenaSelector(selector, claves, respuesta, texto);
    } catch (const std::exception&) {
        // The error ends here, so a caller carries on with whatever items were added before the
        // failure, possibly none.
        Informa(this, "Problemas para ejecutar la consulta. Contacte al Administrador");
    }
    // Runs after a failure too: a refilled list starts without a selection, so an index from the
    // former list cannot point at a new item.
    selector->ItemIndex = -1;
}

void TF_SETUP_Param_RRVV::InicializacionAnno()
{
    std::fill(Resultado_Anno.begin(), Resultado_Anno.end(), -1);
    RXDBLK_Anno->Items.Clear();
    LlenaPeriodos(RXDBLK_Anno, Resultado_Anno, "Q_AnnosParam", {}, 0);
}

void TF_SETUP_Param_RRVV::InicializacionMes()
{
    // Cleared before the year is checked, so that without a year the list is left empty and does
    // not show another year's months.
    RXDBLK_Mes->Items.Clear();
    if (RXDBLK_Anno->ItemIndex < 0) return;
    LlenaPeriodos(RXDBLK_Mes, Resultado_Mes, "Q_MesesParam",
                  {{"ANNO", std::to_string(Clave(Resultado_Anno, RXDBLK_Anno->ItemIndex))}}, 1);
}

void TF_SETUP_Param_RRVV::InicializacionVersion()
{
    RXDBLK_Version->Items.Clear();
    // Without a chosen month the query receives 13, not the -1 that Clave would give. This is what
    // happens after a change of year, where the month list has just been refilled with nothing
    // selected. With the month whose key is 3 selected, it receives 3.
    const int mes = RXDBLK_Mes->ItemIndex >= 0 ? Clave(Resultado_Mes, RXDBLK_Mes->ItemIndex) : 13;
    LlenaPeriodos(RXDBLK_Version, Resultado_VersionParam, "Q_VersionParam",
                  {{"MES", std::to_string(mes)}, {"ANNO", std::to_string(Clave(Resultado_Anno, RXDBLK_Anno->ItemIndex))}},
                  1);
}

// The three outputs are written even when the answer is false; a selector without a choice then
// gives -1. They are usable as a period only when the method returns true.
bool TF_SETUP_Param_RRVV::PeriodoElegido(int& anno, int& mes, int& version) const
{
    anno = Clave(Resultado_Anno, RXDBLK_Anno->ItemIndex);
    mes = Clave(Resultado_Mes, RXDBLK_Mes->ItemIndex);
    version = Clave(Resultado_VersionParam, RXDBLK_Version->ItemIndex);
    return RXDBLK_Anno->ItemIndex >= 0 && RXDBLK_Mes->ItemIndex >= 0 && RXDBLK_Version->ItemIndex >= 0;
}

void TF_SETUP_Param_RRVV::RXDBLK_AnnoChange()
{
    // Months come before versions because the version query reads the month selector, which must
    // already have lost the former year's choice.
    InicializacionMes();
    InicializacionVersion();
    BB_Consultar->setEnabled(false);
    BB_Editar->setEnabled(false);
    OlvidaVersionMostrada();
}

void TF_SETUP_Param_RRVV::RXDBLK_MesChange()
{
    InicializacionVersion();
    BB_Consultar->setEnabled(false);
    BB_Editar->setEnabled(false);
    OlvidaVersionMostrada();
}

void TF_SETUP_Param_RRVV::RXDBLK_VersionChange()
{
    const bool elegida = RXDBLK_Version->ItemIndex >= 0;
    BB_Consultar->setEnabled(elegida);
    BB_Editar->setEnabled(elegida);
    OlvidaVersionMostrada();
}

void TF_SETUP_Param_RRVV::OlvidaVersionMostrada()
{
    // Values show only under the period and version they were read for:
    // another pick empties every value and grid, and nothing that would
    // save, print or download them stays enabled until "Consultar" or
    // "Editar" reads the new choice.
    LimpiarPantalla();
    // Covers the numeric fields that CamposNumero finds on the form, beyond the fixed list that
    // LimpiarParametros empties.
    for (ui::TEdit* e : CamposNumero(this)) e->Text = "";
    BB_Imprimir->setEnabled(false);
    // Lowered after the clearing, so a flag raised while the fields were being emptied is dropped
    // as well.
    GrabarRI = GrabarCPK = GrabarAFP = GrabarParam = GrabarInflacion = GrabarNoCotiza = false;
    // Must come before ConsEdit is reset, as it depends on the mode being left. ConsEdit is 0 with
    // no version on show, 1 when consulting and 2 when editing.
    if (ConsEdit == 2) SoloLectura(true);
    ConsEdit = 0;
    RX_Monedas->setEnabled(false);
    BB_Agregar->setEnabled(false);
    BB_Eliminar->setEnabled(false);
    MarkValuesRead();
}

void TF_SETUP_Param_RRVV::LimpiarPantalla()
{
    OlvidaLeidos();
    for (ui::TStringGrid* g : {SG_RI, SG_RI_MIN, SG_RI_MAX, SG_RI_Patrimonio, SG_CPK, SG_AFP, SG_Inflacion,
                               SG_GastoAdmin, SG_TASA_DESC, SG_Rentabilidad_AFP, SG_Escudo})
        LimpiarGrilla(g);
    LimpiaNoCotiza();
    LimpiarParametros();
    BB_Grabar->setEnabled(false);
    BB_Actualizar->setEnabled(false);
    BB_Descargar->setEnabled(false);
}

void TF_SETUP_Param_RRVV::LimpiarParametros()
{
    // The work-mode label is emptied along with the values, so ModoConsulta and MuestraElegida
    // write it only after the clearing.
    for (ui::TEdit* e : {TE_ModalidadTrabajo, TE_Usuario, TE_Fecha, CE_TM_Soles, CE_TM_USD, CE_TM_SolesNom,
                         CE_TD_Soles, CE_TD_USD, CE_TD_SolesNominales, CE_PM_Soles, CE_PM_USD, CE_TasaAncla_Sol,
                         CE_TasaAnc_USD, CE_Tasaajuste_Sol, CE_Tasaajuste_Dol, TE_DescuentoSalud, CE_GastosSep,
                         CE_PorcAprec, CE_GastoMant, CE_GastoContrib, CE_Impuesto, CE_CICMinimo})
        e->Text = "";
}

// Takes a picture of the screen that Restituye can put back: control states, grid contents, tabs,
// mode, save period, change flags and the values last read. It keeps raw widget pointers, so it is
// valid only while the form's widgets exist.
TF_SETUP_Param_RRVV::TPantalla TF_SETUP_Param_RRVV::Pantalla() const
{
    TPantalla p;
    for (QWidget* w : findChildren<QWidget*>()) {
        if (!EsControl(w)) continue;
        // The widget's own disabled and hidden marks are stored, not isEnabled or isVisible, which
        // also depend on the parents. An edit inside the disabled GB5 would otherwise be recorded
        // as disabled itself, and would stay so after GB5 was enabled again.
        TPantalla::Control c{w, w->testAttribute(Qt::WA_ForceDisabled), w->isHidden(), false, -1, {}};
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            c.soloLectura = e->isReadOnly();
            c.texto = e->text().toStdString();
        } else if (auto* selector = qobject_cast<ui::TComboBox*>(w)) {
            // Only the index is kept, not the items, so the picture suits a selector whose list is
            // unchanged when it is restored.
            c.indice = selector->ItemIndex;
        } else if (auto* radio = qobject_cast<ui::TRadioGroup*>(w)) {
            c.indice = radio->ItemIndex;
        } else if (auto* etiqueta = qobject_cast<QLabel*>(w)) {
            c.texto = etiqueta->text().toStdString();
        }
        p.controles.push_back(std::move(c));
    }
    for (ui::TStringGrid* g : findChildren<ui::TStringGrid*>()) {
        TPantalla::Grilla grilla{g, g->RowCount, g->ColCount, 0, {}, {}};
        for (int c = 0; c < grilla.columnas; ++c) grilla.anchos.push_back(g->ColWidths[c]);
        // Cells are stored row by row: with 3 columns, column 2 of row 1 is entry 1 * 3 + 2 = 5.
        // Restituye walks them in the same order with a running index.
        for (int r = 0; r < grilla.filas; ++r)
            for (int c = 0; c < grilla.columnas; ++c) grilla.celdas.push_back(g->Cell(c, r));
        p.grillas.push_back(std::move(grilla));
    }
    for (QTabWidget* t : findChildren<QTabWidget*>()) {
        TPantalla::Paginas paginas{t, t->currentIndex(), {}};
        for (int i = 0; i < t->count(); ++i) paginas.pestanas.push_back({t->isTabVisible(i), t->tabText(i).toStdString()});
        p.paginas.push_back(std::move(paginas));
    }
    p.consEdit = ConsEdit;
    p.totalNoCotiza = Total_NoCotiza;
    p.anno = Anno_Grabar;
    p.mes = Mes_Grabar;
    p.nombreMes = NombreMes;
    for (bool* bandera : Banderas()) p.banderas.push_back(*bandera);
    p.valores = valoresLeidos_;
    p.celdas = celdasLeidas_;
    return p;
}

// Puts back a picture taken by Pantalla. Grids and tabs come first, then the single controls, and
// last the mode, the flags and the read values, so whatever changed in those during the restore is
// overwritten.
void TF_SETUP_Param_RRVV::Restituye(const TPantalla& antes)
{
    // Nothing given back runs a change or click rule.
    cargando_ = true;
    for (const TPantalla::Grilla& grilla : antes.grillas) {
        ui::TStringGrid* g = grilla.grid;
        const QSignalBlocker bloqueo(g);
        // The size is restored before the texts, so that every stored cell has a place in the grid
        // and the running index matches the stored column count.
        g->ColCount = grilla.columnas;
        g->RowCount = grilla.filas;
        std::size_t i = 0;
        for (int r = 0; r < grilla.filas; ++r)
            for (int c = 0; c < grilla.columnas; ++c, ++i)
                if (g->Cell(c, r) != grilla.celdas[i]) g->SetCell(c, r, grilla.celdas[i]);
        // After the texts: a column is never narrower than its texts.
        for (int c = 0; c < grilla.columnas; ++c)
            if (g->ColWidths[c] != grilla.anchos[c]) g->ColWidths[c] = grilla.anchos[c];
    }
    for (const TPantalla::Paginas& paginas : antes.paginas) {
        const QSignalBlocker bloqueo(paginas.paginas);
        for (int i = 0; i < static_cast<int>(paginas.pestanas.size()); ++i) {
            paginas.paginas->setTabVisible(i, paginas.pestanas[i].first);
            paginas.paginas->setTabText(i, QString::fromStdString(paginas.pestanas[i].second));
        }
        // The current page is set last because hiding the current tab makes Qt move to another
        // one.
        paginas.paginas->setCurrentIndex(paginas.actual);
    }
    for (const TPantalla::Control& c : antes.controles) {
        QWidget* w = c.widget;
        const QSignalBlocker bloqueo(w);
        // Compares and sets the widget's own mark, so a control that is grey only because its
        // parent is disabled is left alone.
        if (w->testAttribute(Qt::WA_ForceDisabled) != c.deshabilitado) w->setEnabled(!c.deshabilitado);
        if (w->isHidden() != c.oculto) w->setVisible(!c.oculto);
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            e->setReadOnly(c.soloLectura);
            e->setText(QString::fromStdString(c.texto));
        } else if (auto* selector = qobject_cast<ui::TComboBox*>(w)) {
            selector->ItemIndex = c.indice;
        } else if (auto* radio = qobject_cast<ui::TRadioGroup*>(w)) {
            radio->ItemIndex = c.indice;
        } else if (auto* etiqueta = qobject_cast<QLabel*>(w)) {
            etiqueta->setText(QString::fromStdString(c.texto));
        }
    }
    ConsEdit = antes.consEdit;
    Total_NoCotiza = antes.totalNoCotiza;
    Anno_Grabar = antes.anno;
    Mes_Grabar = antes.mes;
    NombreMes = antes.nombreMes;
    const std::vector<bool*> banderas = Banderas();
    // Relies on Banderas giving the same order as when the picture was taken.
    for (std::size_t i = 0; i < banderas.size(); ++i) *banderas[i] = antes.banderas[i];
    valoresLeidos_ = antes.valores;
    celdasLeidas_ = antes.celdas;
    cargando_ = false;
}

// Switches the whole form between reading and editing. Edits become read-only, while the selector
// and the groups are disabled.
void TF_SETUP_Param_RRVV::SoloLectura(bool soloLectura)
{
    for (ui::TEdit* e : ValoresEditables()) e->ReadOnly = soloLectura;
    TE_DescuentoSalud->ReadOnly = soloLectura;
    // These two stay read-only in both modes. They are set after the loop, so they keep that state
    // even if ValoresEditables includes them.
    CE_TM_DolaresNom->ReadOnly = true;
    CE_PM_SBS->ReadOnly = true;
    RXDBLK_FormaCalc->setEnabled(!soloLectura);
    GB5->setEnabled(!soloLectura);
    TR_EERR->setEnabled(!soloLectura);
}

void TF_SETUP_Param_RRVV::CierraSiCorresponde()
{
    if (!cerrarAlTerminar_) return;
    // The request is consumed before closing, so one request closes the form at most once and
    // cannot linger to close it after a later action.
    cerrarAlTerminar_ = false;
    Close();
}

void TF_SETUP_Param_RRVV::BB_ConsultarClick()
{
    MuestraElegida(false);
    CierraSiCorresponde();
}

void TF_SETUP_Param_RRVV::BB_EditarClick()
{
    MuestraElegida(true);
    CierraSiCorresponde();
}

// Common path of "Consultar" and "Editar": clears the screen, reads the chosen version and sets
// the mode. Returns true only if a period was chosen and the version was read completely.
bool TF_SETUP_Param_RRVV::MuestraElegida(bool editar)
{
    int anno = 0, mes = 0, version = 0;
    if (!PeriodoElegido(anno, mes, version)) return false;
    ui::BusyScope ocupado;
    DisenoDelPeriodo(anno, mes);
    BB_Agregar->setEnabled(false);
    BB_Eliminar->setEnabled(false);
    RX_Monedas->setEnabled(editar);
    // The old values go before the load, so a load that stops halfway cannot leave figures of the
    // former version among the new ones.
    LimpiarPantalla();
    BB_Grabar->setEnabled(false);
    GrabarRI = GrabarCPK = GrabarAFP = GrabarParam = GrabarInflacion = GrabarNoCotiza = false;

    const bool completa = CargaVersion(anno, mes, version);
    // Runs once the load is over, so the loaded values count as read and not as typed by the user.
    MarkValuesRead();
    if (!editar) {
        ModoConsulta();
        return completa;
    }

    // The period to save under is fixed at this point, separately from the selectors.
    Anno_Grabar = anno;
    Mes_Grabar = mes;
    if (completa) {
        BB_Imprimir->setEnabled(false);
        ConsEdit = 2;
        SoloLectura(false);
        BB_Actualizar->setEnabled(true);
        BB_Descargar->setEnabled(true);
        TE_ModalidadTrabajo->Text = "  Editar";
        // Item 0 is not kept when editing: it is replaced by item 1. That already differs from
        // what was read, so the parameter flag is raised and "Grabar" enabled before the user
        // touches anything.
        if (TR_EERR->ItemIndex == 0) {
            TR_EERR->ItemIndex = 1;
            GrabarParam = true;
            BB_Grabar->setEnabled(true);
        }
    } else {
        // What was shown may be partial: it is never saved.
        ModoConsulta();
        // Must follow ModoConsulta, which enables both of these buttons.
        BB_Imprimir->setEnabled(false);
        BB_Descargar->setEnabled(false);
    }
    return completa;
}

// Sets the read-only mode: printing and downloading are allowed, and everything that changes or
// saves values is disabled. MuestraElegida also falls back on it when an edit load is incomplete.
void TF_SETUP_Param_RRVV::ModoConsulta()
{
    BB_Grabar->setEnabled(false);
    BB_Imprimir->setEnabled(true);
    ConsEdit = 1;
    SoloLectura(true);
    TE_ModalidadTrabajo->Text = "  Consultar";
    BB_Actualizar->setEnabled(false);
    BB_Descargar->setEnabled(true);
    RX_Monedas->setEnabled(false);
    BB_Agregar->setEnabled(false);
    BB_Eliminar->setEnabled(false);
}

void TF_SETUP_Param_RRVV::CE_TM_SolesClick()
{
    // A change counts only when the user makes it in edit mode, not while values are being loaded
    // or restored.
    if (cargando_ || ConsEdit != 2) return;
    BB_Grabar->setEnabled(true);
    GrabarParam = true;
}

void TF_SETUP_Param_RRVV::CB_CalculoReservasClick()
{
    if (cargando_) return;
    GrabarParam = true;
    if (ConsEdit == 2) BB_Grabar->setEnabled(true);
}

void TF_SETUP_Param_RRVV::TR_EERRClick()
{
    if (cargando_ || ConsEdit != 2) return;
    BB_Grabar->setEnabled(true);
    GrabarParam = true;
}

void TF_SETUP_Param_RRVV::RX_MonedasChange()
{
    const int item = RX_Monedas->ItemIndex;
    if (item < 0 || item >= static_cast<int>(Monedas_NO_Cotiza.size())) return;
    // The button is only switched on here, never off, so BB_AgregarClick checks the currency
    // again.
    if (rtl::Trim(Monedas_NO_Cotiza[item].Codigo) != "TM") BB_Agregar->setEnabled(true);
}

void TF_SETUP_Param_RRVV::BB_AgregarClick()
{
    const int item = RX_Monedas->ItemIndex;
    if (item < 0 || item >= static_cast<int>(Monedas_NO_Cotiza.size()) ||
        rtl::Trim(Monedas_NO_Cotiza[item].Codigo) == "TM") {
        Informa(this, "Para agregar debe elegir una moneda");
        return;
    }
    const TMoneda& moneda = Monedas_NO_Cotiza[item];
    const std::string codigo = rtl::Trim(moneda.Codigo);
    // Total_NoCotiza, not RowCount, tells how many rows are in use, because the grid may hold
    // empty rows after them. Codes are compared trimmed, so padding does not hide a duplicate.
    for (int fila = 0; fila < Total_NoCotiza; ++fila) {
        if (rtl::Trim(SG_NoCotiza->Cells[1][fila]) == codigo) {
            Informa(this, "La moneda ya se encuentra ingresada");
            return;
        }
    }
    ++Total_NoCotiza;
    // The grid grows only when it has no spare row. With 2 currencies the total becomes 3 and the
    // new one goes to row 2, since this grid's data starts at row 0.
    if (SG_NoCotiza->RowCount < Total_NoCotiza) SG_NoCotiza->RowCount = Total_NoCotiza;
    SG_NoCotiza->Cells[0][Total_NoCotiza - 1] = moneda.Nombre;
    SG_NoCotiza->Cells[1][Total_NoCotiza - 1] = codigo;
    SG_NoCotiza->scrollToBottom();
    GrabarNoCotiza = true;
    BB_Grabar->setEnabled(true);
    RX_Monedas->ItemIndex = 0;
    MarkValuesTyped();
}

void TF_SETUP_Param_RRVV::SG_NoCotizaMouseUp()
{
    SG_NoCotiza->Options = SG_NoCotiza->Options << ui::goRowSelect;
    // Deleting is offered only after a click in the grid, in edit mode and with at least one
    // currency listed.
    if (ConsEdit == 2 && Total_NoCotiza > 0) BB_Eliminar->setEnabled(true);
}

void TF_SETUP_Param_RRVV::BB_EliminarClick()
{
    const int elegida = SG_NoCotiza->Row;
    // The selected row may be one of the empty rows after the last currency, so it is checked
    // against the total.
    if (Total_NoCotiza <= 0 || elegida < 0 || elegida >= Total_NoCotiza) {
        Informa(this, "Debe seleccionar una moneda para Eliminar");
        return;
    }
    // Closes the gap by moving the later rows up. Deleting row 1 of 3 copies row 2 into row 1,
    // empties row 2 and leaves a total of 2; the grid keeps its row count.
    for (int fila = elegida; fila < Total_NoCotiza - 1; ++fila) {
        SG_NoCotiza->Cells[0][fila] = SG_NoCotiza->Cells[0][fila + 1];
        SG_NoCotiza->Cells[1][fila] = SG_NoCotiza->Cells[1][fila + 1];
    }
    SG_NoCotiza->Cells[0][Total_NoCotiza - 1] = "";
    SG_NoCotiza->Cells[1][Total_NoCotiza - 1] = "";
    --Total_NoCotiza;
    GrabarNoCotiza = true;
    BB_Grabar->setEnabled(true);
    // Another click in the grid is needed before the next deletion, so a repeated press does not
    // remove the row that moved up.
    BB_Eliminar->setEnabled(false);
    MarkValuesTyped();
}

void TF_SETUP_Param_RRVV::SB_SalirClick()
{
    Close();
}
