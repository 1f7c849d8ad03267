/*
 * Shows the private-annuity profile values of one key, a grid row per bracket, and writes what is
 * edited there back as new rows. FormShow fills the code lists, a search copies the chosen key
 * into the `_Busca` variables, and BuscarPefil reads that key bracket by bracket into the grid and
 * `valoresLeidos_`; the save then checks the grid and writes under the searched key. The same
 * screen stores new brackets and the Duration limit, resets every profile to zero, and exchanges
 * workbooks. Each write retires current rows and inserts their successors inside one
 * EjecutaTransaccion call, and the screen is read again after it succeeds.
 */
#include "SETUP_Perfiles_Priv.h"

#include <QGridLayout>

#include <algorithm>
#include <cmath>
#include <optional>

#include "COT_GENERALES.h"
#include "COT_Rutinas.h"
#include "CampoNumero.h"
#include "SETUP_Perfiles_Carga_Priv.h"
#include "excel/Excel.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"
#include "ui/Host.h"

TF_SETUP_Perfiles_Priv* F_SETUP_Perfiles_Priv = nullptr;

namespace SETUP_Perfiles_Priv {
// These lists are shared with the load form, which accepts a profile or currency name only when
// its code is found here. FormShow has to have filled them before a load, a search, an
// initialisation or a download runs.
std::vector<perfiles::TCodigo> Agrupacion_Perfiles;
std::vector<perfiles::TCodigo> Agrupacion_Monedas;
std::vector<perfiles::TCodigo> Agrupacion_Temporalidad;
int TotalPerfiles = 0, TotalMonedas = 0, TotalTemporalidad = 0;
// The key of the last accepted search. The save and the re-reads use it in place of the selectors,
// so moving a selector after a search does not change which profile is written.
std::string Perfil_Busca, Moneda_Busca, Temporalidad_Busca, Calculo_Busca;
int TotalFilas_Perfiles = 0;
// BitBtn1Click sets this before it opens the load dialog, whose constructor hands it to its base
// form.
std::string Nombre_Archivo;
}  // namespace SETUP_Perfiles_Priv

using namespace SETUP_Perfiles_Priv;
using namespace perfiles;
using rutinas::FechaServidor;

namespace {

// Grid columns 2..21 and 22..26 carry these values, in this order.
const char* const ValoresPerfil[] = {
    "PERDIDA",  "TIR_MIN",  "TIR_MAX",  "TIR_DEF",  "TV_MIN",   "TV_MAX",   "TV_DEF",
    "GASTO_MIN", "GASTO_MAX", "GASTO_DEF", "COM0_MIN", "COM0_MAX", "COM1_MIN", "COM1_MAX",
    "COM2_MIN", "COM2_MAX", "COM3_MIN", "COM3_MAX", "COM4_MIN", "COM4_MAX",
    "GASTOPORCENT_MIN", "GASTOPORCENT_MAX", "GASTOPORCENT_DEF", "TIR_DURATION_1", "TIR_DURATION_2"};
// This must equal the length of ValoresPerfil. Value v sits in grid column v + 2: TIR_DEF is value
// 3 and stands in column 5, TIR_DURATION_2 is value 24 and stands in column 26. Loops over the
// answers, the grid and the parameters all rely on that one order.
constexpr int CantidadValores = 25;
constexpr int PrimeraColumnaValor = 2;

// The refusals of a value cell: a text that is no number or a negative
// number, and a number its column does not take (decimals, range).
const char* const kNoNumerico =
    "Alguno de los datos ingresados no es numerico o es negativo. Revise e intente nuevamente.";
const char* const kNoValido = "Alguno de los datos ingresados no es valido. Revise e intente nuevamente.";

// The bounds checked by the save: min, max and, when given, default columns.
struct TReglaLimites {
    // Grid column numbers, not value indexes: 3, 4 and 5 are TIR_MIN, TIR_MAX and TIR_DEF. Moving
    // a column of the grid means changing these numbers too.
    int Min, Max, Def;  // Def -1: no default
    const char* Texto;
};
const TReglaLimites ReglasLimites[] = {
    {3, 4, 5, "Inconsistencia en informacion ingresada para TIR. Revise e intente nuevamente."},
    {6, 7, 8, "Inconsistencia en informacion ingresada para Tasa Tecica. Revise e intente nuevamente."},
    {9, 10, 11, "Inconsistencia en informacion ingresada para Gasto Emision. Revise e intente nuevamente."},
    {12, 13, -1, "Inconsistencia en informacion ingresada para Comision año 0. Revise e intente nuevamente."},
    {14, 15, -1, "Inconsistencia en informacion ingresada para Comision año 1. Revise e intente nuevamente."},
    {16, 17, -1, "Inconsistencia en informacion ingresada para Comision año 2. Revise e intente nuevamente."},
    {18, 19, -1, "Inconsistencia en informacion ingresada para Comision año 3. Revise e intente nuevamente."},
    {20, 21, -1, "Inconsistencia en informacion ingresada para Comision año 4. Revise e intente nuevamente."},
    {22, 23, 24,
     "Inconsistencia en informacion ingresada para Gasto Emision como porcentaje Prima. Revise e intente "
     "nuevamente."},
};

// The selector's text for a temporality. Two codes have a text of their own, the second because
// "años" would be wrong for a single year; for the others a description of "10" becomes "10 años".
std::string TextoTemporalidad(const TCodigo& temporalidad)
{
    const std::string codigo = rtl::Trim(temporalidad.Codigo);
    if (codigo == "TP") return "Vitalicio";
    if (codigo == "TP1") return "1 año";
    return rtl::Trim(temporalidad.Descripcion) + " años";
}

// The next row id, as the server answers it; an unreadable answer raises.
int SiguienteId()
{
    return ConsultaEntero("Q_Max_TIRTVCOM_Priv");
}

}  // namespace

// Builds the whole parameter list of one current profile row, for the saves here and for the
// workbook load. `valores` must hold 25 texts in the order of ValoresPerfil, as they are indexed
// without a check. The list is cleared first, so a caller may pass one still filled from another
// query. The key arguments are all strings: a calculation type swapped with a temporality would
// compile.
void SETUP_Perfiles_Priv::FilaPerfil(T_Param_Query_Cliente& Params1, const std::string& perfil, const std::string& moneda,
                const std::string& calculo, const std::string& temporalidad, const std::string& tramo,
                const std::vector<std::string>& valores, const std::string& fecha, int id)
{
    Inicializa_Params(Params1);
    int p = 0;
    Params1[p++] = {"ID_PERFIL", perfil};
    Params1[p++] = {"ID_MONEDA", moneda};
    Params1[p++] = {"TIPO_CALCULO", calculo};
    Params1[p++] = {"ID_PG", "PG"};
    Params1[p++] = {"ID_TEMPORALIDAD", temporalidad};
    Params1[p++] = {"TRAMO", tramo};
    // The values go out in two runs with the state fields between them: values 0 to 19 take
    // positions 6 to 25, values 20 to 24 take positions 31 to 35, and the row id closes the list
    // at 36.
    for (int v = 0; v < 20; ++v) Params1[p++] = {ValoresPerfil[v], valores[v]};
    Params1[p++] = {"ID_VIGENTE", "S"};
    Params1[p++] = {"ID_USUARIOCREA", std::to_string(UsuarioConectado)};
    Params1[p++] = {"FECHA_CREA", fecha};
    // A new row goes out with a fixed elimination user and date. The updates that retire rows send
    // the connected user and the current date under these same names.
    Params1[p++] = {"ID_USUARIOELIM", "1"};
    Params1[p++] = {"FECHA_ELIM", "01/01/1899"};
    for (int v = 20; v < CantidadValores; ++v) Params1[p++] = {ValoresPerfil[v], valores[v]};
    Params1[p++] = {"ID_TIRTVCOM", std::to_string(id)};
}

// Creates, places and connects the controls. The codes, the brackets, the Duration limit and the
// lock are filled in later by FormShow, so the code selectors get no items here.
TF_SETUP_Perfiles_Priv::TF_SETUP_Perfiles_Priv(QWidget* parent) : TPantallaPerfiles(parent, LineaPriv)
{
    setObjectName("F_SETUP_Perfiles_Priv");

    RXDBLK_Perfil = Selector("RXDBLK_Perfil");
    RXDBLK_Perfil->OnKeyPress = BloqueaTeclas;
    RXDBLK_Moneda = Selector("RXDBLK_Moneda");
    C_TipoCalculo = Selector("C_TipoCalculo");
    // The order of these two items is relied on elsewhere: index 0 is turned into "S" and index 1
    // into "C" by ClaveElegida and BB_BuscarClick.
    C_TipoCalculo->Items.Add("Simulacion");
    C_TipoCalculo->Items.Add("Cotizacion");
    RX_Temporalidad = Selector("RX_Temporalidad");
    // Plain drop-down selectors: a typed text that names no item picks none.
    for (ui::TComboBox* selector : {RXDBLK_Moneda, C_TipoCalculo, RX_Temporalidad}) selector->setEditable(true);
    BB_GuardarPerfil = new QPushButton("Guardar Perfil", GB2);
    BB_GuardarPerfil->setObjectName("BB_GuardarPerfil");
    // There is no searched key to save under yet. BuscarPefil enables the button once every
    // bracket has been read, and OlvidaValores disables it again.
    BB_GuardarPerfil->setEnabled(false);

    GB_Duration = new QGroupBox(" Limite Tramo Duration ", this);
    GB_Duration->setObjectName("GB_Duration");
    DeclarePart(GB_Duration);  // stored by its own "Guardar"
    CE_LimiteDuration = new ui::TEdit(GB_Duration);
    CE_LimiteDuration->setObjectName("CE_LimiteDuration");
    DeclaraNumero(CE_LimiteDuration, "Limite de tramo Duration", TipoDuration);
    SigueTecleo(SG1, valoresTecleados_);
    BitBtn3 = new QPushButton("Modificar", GB_Duration);
    BitBtn3->setObjectName("BitBtn3");
    BitBtn2 = new QPushButton("Guardar", GB_Duration);
    BitBtn2->setObjectName("BitBtn2");
    auto* duration = new QGridLayout(GB_Duration);
    duration->addWidget(CE_LimiteDuration, 0, 0, 1, 2);
    duration->addWidget(BitBtn3, 1, 0);
    duration->addWidget(BitBtn2, 1, 1);

    RG_Bloqueo = new ui::TRadioGroup(" Bloqueo Calculos ", this);
    RG_Bloqueo->setObjectName("RG_Bloqueo");
    // The item order follows the stored number: MuestraBloqueo uses it directly as the item index,
    // so 0 means blocked and 1 means allowed.
    RG_Bloqueo->Items.Add("Calculos Bloqueados");
    RG_Bloqueo->Items.Add("Calculos Permitidos");
    IgnoresTyping(RG_Bloqueo);  // shows the stored lock; a click stores nothing

    connect(BB_Buscar, &QPushButton::clicked, this, &TF_SETUP_Perfiles_Priv::BB_BuscarClick);
    connect(BB_GuardarPerfil, &QPushButton::clicked, this, &TF_SETUP_Perfiles_Priv::BB_GuardarPerfilClick);
    connect(BB_GuardarTramos, &QPushButton::clicked, this, &TF_SETUP_Perfiles_Priv::BB_GuardarTramosClick);
    connect(BB_Inicializa, &QPushButton::clicked, this, &TF_SETUP_Perfiles_Priv::BB_InicializaClick);
    connect(BB_Verifica, &QPushButton::clicked, this, &TF_SETUP_Perfiles_Priv::BB_VerificaClick);
    connect(BitBtn3, &QPushButton::clicked, this, &TF_SETUP_Perfiles_Priv::BitBtn3Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TF_SETUP_Perfiles_Priv::BitBtn2Click);

    QGridLayout* perfil = DisponeCriterios({{"Perfil", RXDBLK_Perfil}, {"Moneda", RXDBLK_Moneda},
                                            {"Tipo Calculo", C_TipoCalculo}, {"Temporalidad", RX_Temporalidad}});
    perfil->addWidget(BB_GuardarPerfil, 1, 4);

    auto* superior = new QGridLayout;
    superior->addWidget(GB1, 0, 0, 2, 1);
    superior->addWidget(GB_Duration, 0, 1);
    superior->addWidget(RG_Bloqueo, 1, 1);
    DisponePantalla(superior);

    setCaption("Set Up Perfiles");
}

// The saves and the initialisation pass this list to ui::BusyScope while their transaction runs. A
// new control that starts a write, or changes what one sends, belongs here as well.
std::vector<QWidget*> TF_SETUP_Perfiles_Priv::Comandos() const
{
    std::vector<QWidget*> comandos = TPantallaPerfiles::Comandos();
    comandos.insert(comandos.end(), {BB_GuardarPerfil, BitBtn3, BitBtn2, CE_LimiteDuration});
    return comandos;
}

// Puts the screen in its starting state: grids and limit fields locked until a search or a
// "Modificar" opens them, then brackets, code lists and lock read from the server. No exception is
// caught here, so one raised by a read leaves the later steps undone.
void TF_SETUP_Perfiles_Priv::FormShow()
{
    for (QWidget* control : std::initializer_list<QWidget*>{SG_Tramos, CE_LimiteDuration, CE_Tramos, BitBtn2,
                                                            BB_GuardarTramos, SG1})
        control->setEnabled(false);
    C_TipoCalculo->ItemIndex = 0;
    MostrarTramos();

    // Each list is stored together with the selector filled from it, because CodigoElegido looks
    // up the chosen code with both. Reloading a list without refilling its selector could pair a
    // choice with another code. The totals must follow the list sizes, since BB_InicializaClick
    // multiplies them.
    Agrupacion_Perfiles = LeeCodigos("Q_CodPerfil", {TClave::Numero(2), TClave::Texto(0)});
    TotalPerfiles = static_cast<int>(Agrupacion_Perfiles.size());
    LlenaSelector(RXDBLK_Perfil, Agrupacion_Perfiles, "");
    Agrupacion_Monedas = LeeCodigos("Q_CodMonedaPerfiles");
    TotalMonedas = static_cast<int>(Agrupacion_Monedas.size());
    LlenaSelector(RXDBLK_Moneda, Agrupacion_Monedas, " ");
    Agrupacion_Temporalidad = LeeCodigos("Q_Cod_Temporal_Perfil");
    TotalTemporalidad = static_cast<int>(Agrupacion_Temporalidad.size());
    LlenaSelector(RX_Temporalidad, Agrupacion_Temporalidad, "", TextoTemporalidad);
    RXDBLK_Perfil->setFocus();
    MuestraBloqueo();
}

// Takes the lock from the second column of the answer's first row, selects that item and paints it
// red. An answer of 1 reddens "Calculos Permitidos"; a number that is neither 0 nor 1 reddens no
// item.
void TF_SETUP_Perfiles_Priv::MuestraBloqueo()
{
    T_Param_Query_Cliente Params1;
    Inicializa_Params(Params1);
    T_ComboBox_line respuesta;
    Call_Query("Q_bloqueo_Priv", Params1, respuesta);
    bloqueo_ = Entero(respuesta[0][1]);
    RG_Bloqueo->ItemIndex = bloqueo_;
    // The stored lock stays red whatever the user clicks: a click stores nothing.
    for (int i = 0; i < RG_Bloqueo->Items.Count(); ++i)
        RG_Bloqueo->button(i)->setStyleSheet(i == bloqueo_ ? "color: red;" : "");
}

// Refreshes the brackets and the Duration limit together when the screen opens. Despite the
// similar name, MuestraTramos covers the brackets alone, which is all a bracket save needs.
void TF_SETUP_Perfiles_Priv::MostrarTramos()
{
    MuestraTramos();
    MuestraLimiteDuration();
}

// Also runs after a new limit is saved, so the field then shows the server's text and not the one
// typed.
void TF_SETUP_Perfiles_Priv::MuestraLimiteDuration()
{
    T_Param_Query_Cliente Params1;
    Inicializa_Params(Params1);
    T_ComboBox_line respuesta;
    Call_Query("Q_LimiteDuration", Params1, respuesta);
    CE_LimiteDuration->Text = respuesta[0][0];
}

// The key now chosen in the selectors, in the order profile, currency, temporality, calculation
// type. BuscarPefil gives MuestraValoresDe the searched key in this same order, so a change to one
// calls for the same change to the other. A calculation index other than 0 or 1 gives "", which no
// searched key contains.
std::vector<std::string> TF_SETUP_Perfiles_Priv::ClaveElegida() const
{
    const int calculo = C_TipoCalculo->ItemIndex;
    return {CodigoElegido(RXDBLK_Perfil, Agrupacion_Perfiles), CodigoElegido(RXDBLK_Moneda, Agrupacion_Monedas),
            CodigoElegido(RX_Temporalidad, Agrupacion_Temporalidad),
            calculo == 0 ? "S" : calculo == 1 ? "C" : ""};
}

// Drops what is known about the grid's values. With `valoresLeidos_` empty, LeeValores treats
// every bracket as not read and passes no stored text along. The searched key itself is kept.
void TF_SETUP_Perfiles_Priv::OlvidaValores()
{
    // "Guardar Perfil" writes the searched key: not under another one.
    BB_GuardarPerfil->setEnabled(false);
    valoresLeidos_.clear();
    valoresTecleados_.clear();
}

// Brings the grid up to date after a load or a bracket save. When values are on show, the last
// search is repeated with its stored key, whatever the selectors say by now; otherwise the cells
// are cleared.
void TF_SETUP_Perfiles_Priv::MuestraGuardado()
{
    if (MuestraValores())
        BuscarPefil();
    else
        LimpiaValores();
}

// Checks the four criteria and stores them as the searched key before reading. A refused search
// returns before the key is touched, so the previous one stays, and the grid is locked.
void TF_SETUP_Perfiles_Priv::BB_BuscarClick()
{
    // A search shows the stored values in place of those typed in the grid.
    if (!ConfirmDiscard(SG1)) return;
    // In the three code selectors index 0 counts as no choice, just as -1 does. The calculation
    // type has no such entry: its index 0 is "Simulacion" and is accepted.
    if (RXDBLK_Perfil->ItemIndex < 1 || RXDBLK_Moneda->ItemIndex < 1 || RX_Temporalidad->ItemIndex < 1 ||
        C_TipoCalculo->ItemIndex < 0) {
        Error("Búsqueda inválida. Revise los criterios de búsqueda.");
        SG1->setEnabled(false);
        return;
    }
    Perfil_Busca = CodigoElegido(RXDBLK_Perfil, Agrupacion_Perfiles);
    Moneda_Busca = CodigoElegido(RXDBLK_Moneda, Agrupacion_Monedas);
    Temporalidad_Busca = CodigoElegido(RX_Temporalidad, Agrupacion_Temporalidad);
    Calculo_Busca = C_TipoCalculo->ItemIndex == 0 ? "S" : "C";
    BuscarPefil();
}

// Reads the stored key with one query per bracket, bracket i going to grid row i + 1. The save
// button is disabled before the first query and enabled after the last, so a read that fails
// halfway, with some rows already shown, cannot be followed by a save of that mixture.
void TF_SETUP_Perfiles_Priv::BuscarPefil()
{
    // The count is the one the bracket rule takes ("3.0" is 3); a count it
    // refuses searches nothing.
    const std::optional<int> cantidad = LeeCantidad();
    if (!cantidad) return;
    {
        ui::BusyScope reloj;
        try {
            BB_GuardarPerfil->setEnabled(false);

            const int tramos = *cantidad;
            // The server's texts are kept whole beside the display, which has two decimals. A
            // stored 4.12345 thus remains available to LeeValores although the cell shows less.
            // The table gets its full size first, because the loop fills it by index.
            valoresLeidos_.assign(tramos, std::vector<std::string>(CantidadValores));
            valoresTecleados_.clear();
            // A bracket row this search does not read shows nothing: its old
            // display never goes back as a value.
            LimpiaValores();
            for (int i = 1; i <= tramos; ++i) {
                T_Param_Query_Cliente Params1;
                Inicializa_Params(Params1);
                Params1[0] = {"ID_PERFIL", rtl::Trim(Perfil_Busca)};
                Params1[1] = {"ID_MONEDA", rtl::Trim(Moneda_Busca)};
                Params1[2] = {"TIPO_CALCULO", Calculo_Busca};
                Params1[3] = {"ID_TEMPORALIDAD", rtl::Trim(Temporalidad_Busca)};
                Params1[4] = {"TRAMO", std::to_string(i)};
                T_ComboBox_line respuesta;
                Call_Query("Q_RecuperaPerfil_Tramo", Params1, respuesta);
                std::vector<std::string>& leidos = valoresLeidos_[i - 1];
                // The answer holds the values in two runs: columns 7 to 26 give values 0 to 19,
                // and columns 32 to 36 give values 20 to 24. BB_ExcelClick reads the same
                // positions, so both change together if the query does.
                for (int c = 0; c < 20; ++c) leidos[c] = respuesta[0][7 + c];
                for (int c = 0; c < 5; ++c) leidos[20 + c] = respuesta[0][32 + c];
                for (int c = 0; c < CantidadValores; ++c)
                    SG1->Cells[PrimeraColumnaValor + c][i + 1] = DespliegueFloat(leidos[c], 2);
            }
        } catch (const std::exception&) {
            Informa("Problemas para recuperar la informacion");
            return;
        }
    }
    // Reached only when every bracket was read, since the handler above returns. The key is noted
    // as the one on show before editing and saving are opened.
    MuestraValoresDe({Perfil_Busca, Moneda_Busca, Temporalidad_Busca, Calculo_Busca});
    SG1->setEnabled(true);
    BB_GuardarPerfil->setEnabled(true);
    BB_Buscar->setEnabled(true);
}

// Reads the grid into one row per bracket, `valores[tramo - 1][c]`, each entry carrying the
// reading to check and the text to send. LeeValor receives the displayed text only for a cell that
// was read and not typed in since. A typed cell gets an empty one, so typing the same digits as
// the rounded display is not mistaken for leaving the stored value alone.
std::vector<std::vector<TValorLeido>> TF_SETUP_Perfiles_Priv::LeeValores(int tramos) const
{
    std::vector<std::vector<TValorLeido>> valores;
    for (int tramo = 1; tramo <= tramos; ++tramo) {
        std::vector<TValorLeido>& fila = valores.emplace_back();
        const bool leido = tramo <= static_cast<int>(valoresLeidos_.size());
        for (int c = 0; c < CantidadValores; ++c) {
            const int columna = PrimeraColumnaValor + c;
            const std::string servidor = leido ? valoresLeidos_[tramo - 1][c] : std::string();
            const bool tecleado = valoresTecleados_.count({columna, tramo + 1}) > 0;
            fila.push_back(LeeValor(SG1->Cell(columna, tramo + 1),
                                    leido && !tecleado ? DespliegueFloat(servidor, 2) : std::string(), servidor,
                                    *linea_.Columnas[columna].Tipo));
        }
    }
    return valores;
}

// Works in two passes: first every cell on its own, then the bounds between cells. The second pass
// starts only when the first refused nothing, because it compares numbers that must exist. Returns
// "" when all is well.
std::string TF_SETUP_Perfiles_Priv::RevisaValores(const std::vector<std::vector<TValorLeido>>& valores) const
{
    // Each cell is a number of its column's kind; the refusal names every
    // cell to change at once, each with why. The heading says "no number or
    // negative" only when that is what every one of them is.
    std::vector<TCampoRechazado> rechazados;
    bool todosNoNumericos = true;
    for (std::size_t b = 0; b < valores.size(); ++b)
        for (int c = 0; c < CantidadValores; ++c) {
            TLecturaNumero lectura = valores[b][c].Lectura;
            // A reading without a refusal may still carry no value. Such a cell is rejected too,
            // and the reason "no fue ingresado" is supplied when the reading gives none.
            if (lectura && lectura.Valor) continue;
            const int columna = PrimeraColumnaValor + c;
            if (lectura.Motivo.empty()) lectura.Motivo = "no fue ingresado";
            // A number of zero or more that was still refused breaks its column's own rule, so one
            // such cell switches the heading to kNoValido. With only cells such as "abc", a blank
            // or -3 in the list, kNoNumerico stays.
            if (lectura.Leido && *lectura.Leido >= 0) todosNoNumericos = false;
            rechazados.push_back({"Tramo " + std::to_string(b + 1) + ", columna " + linea_.Columnas[columna].Titulo +
                                      " " + linea_.Columnas[columna].Subtitulo + ":",
                                  std::move(lectura)});
        }
    if (!rechazados.empty()) {
        const char* const encabezado = todosNoNumericos ? kNoNumerico : kNoValido;
        return TextoRechazos(rechazados, encabezado, encabezado, "\r");
    }
    // Turns grid coordinates back into indexes: column 5, row 2 is `valores[0][3]`, the default
    // TIR of bracket 1. The dereference depends on the pass above having returned for any cell
    // without a value.
    auto valor = [&valores](int columna, int fila) { return *valores[fila - 2][columna - PrimeraColumnaValor].Lectura.Valor; };
    const int tramos = static_cast<int>(valores.size());
    // Rules are the outer loop, so a TIR problem in bracket 3 is reported before an emission-cost
    // problem in bracket 1. Bounds are inclusive: minimum, default and maximum all at 2 pass,
    // while a minimum of 3 with a maximum of 2 does not.
    for (const TReglaLimites& regla : ReglasLimites)
        for (int fila = 2; fila <= tramos + 1; ++fila) {
            const double minimo = valor(regla.Min, fila), maximo = valor(regla.Max, fila);
            bool bien = maximo >= minimo;
            if (regla.Def >= 0) {
                const double defecto = valor(regla.Def, fila);
                bien = bien && minimo <= defecto && defecto <= maximo;
            }
            if (!bien) return regla.Texto;
        }
    return {};
}

// Replaces the searched profile's rows in all brackets or in none: values are read and checked
// before the transaction opens, and one failure inside it undoes every bracket.
void TF_SETUP_Perfiles_Priv::BB_GuardarPerfilClick()
{
    if (!Pregunta("Modificará la estructura de los perfiles \r\n¿Seguro desea continuar?")) return;
    // Every cell is read once: what is checked is what is sent.
    const int tramos = SG1->RowCount - 2;
    const std::vector<std::vector<TValorLeido>> valores = LeeValores(tramos);
    const std::string falla = RevisaValores(valores);
    if (!falla.empty()) {
        Advierte(falla);
        return;
    }

    // Declared outside the block so that the busy state ends before any message is shown.
    TResultadoTransaccion resultado;
    {
        ui::BusyScope ocupado(Comandos());
        resultado = EjecutaTransaccion([&](TTransaccion& t) {
            const std::string fecha = FechaServidor();
            for (int i = 1; i <= tramos; ++i) {
                // Asked for again on each turn, after the previous bracket's insert. Taken once
                // before the loop, the same id would go to every bracket.
                const int id = SiguienteId();
                T_Param_Query_Cliente Params1;
                Inicializa_Params(Params1);
                Params1[0] = {"ID_PERFIL", Perfil_Busca};
                Params1[1] = {"ID_MONEDA", Moneda_Busca};
                Params1[2] = {"TIPO_CALCULO", Calculo_Busca};
                Params1[3] = {"ID_TEMPORALIDAD", Temporalidad_Busca};
                Params1[4] = {"TRAMO", std::to_string(i)};
                Params1[5] = {"ID_USUARIOELIM", std::to_string(UsuarioConectado)};
                Params1[6] = {"FECHA_ELIM", fecha};
                // Must come before the insert: it names just the key and the bracket, with nothing
                // to tell the old row from the new one.
                t.Update("Q_NoVig_TIRTVCOM_Tramo_Priv", Params1);

                std::vector<std::string> envio;
                for (const TValorLeido& valor : valores[i - 1]) envio.push_back(valor.Envio);
                FilaPerfil(Params1, Perfil_Busca, Moneda_Busca, Calculo_Busca, Temporalidad_Busca,
                           std::to_string(i), envio, fecha, id);
                t.Insert("Q_InsTirTvCom_Priv", Params1);
            }
        });
    }
    if (resultado.exito) {
        Informa("Se guardaron los datos de este Perfil.");
        MarkValuesRead(SG1);
        BuscarPefil();
    } else if (resultado.error.empty()) {
        Informa("No se pudo actualizar la informacion. Intente nuevamente");
    } else {
        // Nothing was stored: the values typed stay, to be saved again.
        Error("No es posible grabar los datos de este Perfil.");
    }
}

// Inserts one all-zero row per combination of the dimensions. Their order is the order of
// insertion, and `orden` says where in the combination each FilaPerfil argument is found: profile,
// currency, calculation type, temporality, bracket. With {0, 1, 3, 2, 4} the type is taken from
// place 3 and the temporality from place 2. The caller must already have retired or excluded rows
// with the same keys.
void TF_SETUP_Perfiles_Priv::InsertaPerfilesEnCero(TTransaccion& t,
                                                   const std::vector<std::vector<std::string>>& dimensiones,
                                                   const std::vector<int>& orden,
                                                   const std::function<void(int, int)>& progreso)
{
    int total = 1;
    // The product of the sizes, used for progress: 2 profiles, 3 currencies, 2 types, 4
    // temporalities and 5 brackets make 240 rows.
    for (const auto& dimension : dimensiones) total *= static_cast<int>(dimension.size());
    const std::string fecha = FechaServidor();
    const std::vector<std::string> ceros(CantidadValores, "0");
    int fila = 0;
    T_Param_Query_Cliente Params1;
    RecorreCombinaciones(dimensiones, [&](const std::vector<std::string>& clave) {
        ++fila;
        progreso(fila, total);
        const int id = SiguienteId();
        FilaPerfil(Params1, clave[orden[0]], clave[orden[1]], clave[orden[2]], clave[orden[3]], clave[orden[4]],
                   ceros, fecha, id);
        t.Insert("Q_InsTirTvCom_Priv", Params1);
        return true;
    });
}

// Retires the current rows with one update and writes a zero row for every key and bracket. Both
// happen in one transaction, so a failure on a late row also brings the old values back.
void TF_SETUP_Perfiles_Priv::BB_InicializaClick()
{
    if (!ConfirmaInicializacion()) return;

    TResultadoTransaccion resultado;
    {
        ui::BusyScope ocupado(Comandos());
        resultado = EjecutaTransaccion([this](TTransaccion& t) {
            T_Param_Query_Cliente Params1;
            Inicializa_Params(Params1);
            Params1[0] = {"ID_USUARIOELIM", std::to_string(UsuarioConectado)};
            Params1[1] = {"FECHA_ELIM", FechaServidor()};
            t.Update("Q_NoVig_TIRTVCOM_Priv", Params1);
            // One bracket more than limits, because the last has no upper limit: 4 limits make 5
            // brackets.
            const int tramos = static_cast<int>(LeeLimites(linea_.SelTramos).size()) + 1;
            TotalFilas_Perfiles = TotalPerfiles * TotalMonedas * TotalTemporalidad * 2 * tramos;
            // Profile, currency, calculation type, temporality, bracket.
            InsertaPerfilesEnCero(t,
                                  {Codigos(Agrupacion_Perfiles), Codigos(Agrupacion_Monedas), {"S", "C"},
                                   Codigos(Agrupacion_Temporalidad), Numeros(1, tramos)},
                                  {0, 1, 2, 3, 4}, [this](int fila, int total) {
                                      // The factor 100.0 makes this a floating-point division, so
                                      // row 60 of 240 shows 25.00 and not a truncated figure.
                                      Progreso("Inicialización de perfiles : En Proceso (" +
                                                   rtl::FormatFloat("#,##0.00", fila * 100.0 / total) + " %)",
                                               true);
                                  });
        });
    }
    if (resultado.exito)
        Informa("Los perfiles fueron inicializados con exito.");
    else if (resultado.error.empty())
        Informa("No se pudo actualizar la informacion. Intente nuevamente");
    else
        Error("No se pudo continuar con el proceso. Proceso cancelado");
}

void TF_SETUP_Perfiles_Priv::BB_VerificaClick()
{
    try {
        T_Param_Query_Cliente Params1;
        Inicializa_Params(Params1);
        T_ComboBox_line respuesta;
        Call_Query("Q_TotalPerfiles_Count_Priv", Params1, respuesta);
        Informa("Total Perfiles Validos : " + respuesta[0][0]);
    } catch (const std::exception&) {
        Informa("Problemas para procesar la informacion. Intente nuevamente.");
    }
}

// An empty file name means no workbook was chosen, and nothing changes. The name is stored before
// the dialog opens because the load works from it. The grid is refreshed afterwards whether or not
// the load went through.
void TF_SETUP_Perfiles_Priv::BitBtn1Click()
{
    const std::string archivo =
        EligeLibro("Cargará nuevos perfiles al sistema utilizando una planilla excel.\r¿Desea continuar?");
    if (archivo.empty()) return;
    Nombre_Archivo = archivo;
    AbreDialogo(F_SETUP_Perfiles_Carga_Priv, this);
    MuestraGuardado();
}

// `limites`, `dimensiones` and `L` are still empty when they are handed over. `leeTramos` fills
// them and the row writer reads them by reference, so DescargaPerfiles has to call `leeTramos`
// before it walks the keys.
void TF_SETUP_Perfiles_Priv::BB_ExcelClick()
{
    // Bracket bounds: whole limits as "100,000", limits with cents with both
    // decimals. They are read once the download is confirmed.
    std::vector<std::string> limites;
    std::vector<std::vector<std::string>> dimensiones;
    int L = 0;
    auto leeTramos = [&] {
        for (const std::string& limite : LeeLimites(linea_.SelTramos)) {
            const double valor = Numero_StrtoFloat(limite);
            limites.push_back(DespliegueFloat(limite, valor == std::floor(valor) ? 0 : 2));
        }
        L = static_cast<int>(limites.size());
        dimensiones = {Codigos(Agrupacion_Perfiles), Codigos(Agrupacion_Monedas), {"S", "C"},
                       Codigos(Agrupacion_Temporalidad), Numeros(1, L + 1)};
    };

    std::vector<std::pair<int, const char*>> titulos = {
        {2, "Perfil"}, {3, "Moneda"}, {4, "Calculo"}, {5, "Temporal"}, {6, "Tramo Desde"}, {7, "Tramo Hasta"},
        {8, "Perdida (%)"}, {9, "TIR Min. (%)"}, {10, "TIR Max. (%)"}, {11, "TIR Def. (%)"}, {12, "Tecn Min. (%)"},
        {13, "Tecn Max. (%)"}, {14, "Tecn Def. (%)"}, {15, "Gasto Min. (S/.)"}, {16, "Gasto Max. (S/.)"},
        {17, "Gasto Def. (S/.)"}, {18, "Com 0 Min. (%)"}, {19, "Com 0 Max. (%)"}, {20, "Com 1 Min. (%)"},
        {21, "Com 1 Max. (%)"}, {22, "Com 2 Min. (%)"}, {23, "Com 2 Max. (%)"}, {24, "Com 3 Min. (%)"},
        {25, "Com 3 Max. (%)"}, {26, "Com 4 Min. (%)"}, {27, "Com 4 Max. (%)"}, {28, "Gasto Min. (%)"},
        {29, "Gasto Max. (%)"}, {30, "Gasto Def. (%)"}, {31, "TIR Durat 1 (%)"}, {32, "TIR Durat 2 (%)"}};
    DescargaPerfiles(
        titulos, dimensiones,
        [](int fila) { return "Generando Planilla Excel. Fila : " + rtl::FormatFloat("#,##0", fila); },
        [&limites, &L](excel::Worksheet& hoja, int fila, const std::vector<std::string>& clave) {
            T_Param_Query_Cliente Params1;
            Inicializa_Params(Params1);
            Params1[0] = {"ID_PERFIL", clave[0]};
            Params1[1] = {"ID_MONEDA", clave[1]};
            Params1[2] = {"TIPO_CALCULO", clave[2]};
            Params1[3] = {"ID_TEMPORALIDAD", clave[3]};
            Params1[4] = {"TRAMO", clave[4]};
            T_ComboBox_line respuesta;
            Call_Query("Q_RecuperaPerfil_Tramo", Params1, respuesta);
            // A key without its row has no bracket: the download stops there.
            const int tramo = rtl::StrToInt(rtl::Trim(respuesta[0][6]));
            if (tramo < 1 || tramo > L + 1) throw rtl::EConvertError("tramo fuera de rango");
            // The layout CargaFilas reads back: names in columns 2, 3 and 5, and the exact words
            // SIMULACION, COTIZACION and Infinito. Changing a column or a word here would make the
            // load refuse the download's rows.
            hoja.setText(fila, 2, respuesta[0][37]);
            hoja.setText(fila, 3, respuesta[0][38]);
            hoja.setText(fila, 4, rtl::Trim(respuesta[0][3]) == "S" ? "SIMULACION" : "COTIZACION");
            hoja.setText(fila, 5, respuesta[0][39]);
            // With limits 1,000 and 5,000 the brackets run 0 to 1,000, 1,000 to 5,000 and 5,000 to
            // Infinito. The range check above keeps both indexes inside `limites`.
            hoja.setText(fila, 6, tramo == 1 ? "0" : limites[tramo - 2]);
            hoja.setText(fila, 7, tramo <= L ? limites[tramo - 1] : "Infinito");
            // The server's own texts are written, not the grid's two-decimal display, so loading
            // the workbook again does not round the values.
            for (int c = 0; c < 20; ++c) hoja.setText(fila, 8 + c, respuesta[0][7 + c]);
            for (int c = 0; c < 5; ++c) hoja.setText(fila, 28 + c, respuesta[0][32 + c]);
        },
        leeTramos);
}

// Only opens the field and its save button; they stay open until BitBtn2Click has stored a limit.
void TF_SETUP_Perfiles_Priv::BitBtn3Click()
{
    if (!Pregunta("¿Desea modificar el limite de tramo de Duration?")) return;
    CE_LimiteDuration->setEnabled(true);
    BitBtn2->setEnabled(true);
}

void TF_SETUP_Perfiles_Priv::BitBtn2Click()
{
    if (!Pregunta("Grabara nuevo limite de tramo de Duration. ¿Desea Continuar?")) return;
    // Read once: the limit checked is the limit sent.
    const TLecturaNumero limite = LeeCampo(CE_LimiteDuration);
    if (!limite) {
        // Picks the message: a blank field, 0, -5 or 100 is told the range, while "abc", or a
        // number between 0 and 100 refused on other grounds, is told it is no valid number. The
        // field's own reason follows in either case.
        const std::optional<double> numero = limite.Leido;
        const bool fueraDeRango =
            rtl::Trim(CE_LimiteDuration->Text).empty() || (numero && (*numero <= 0 || *numero >= 100));
        Error(std::string(fueraDeRango ? "Limite de tramo Duration debe ser mayor a 0 y menor a 100. Revise."
                                       : "Limite de tramo Duration no es un numero valido. Revise.") +
              "\r" + RechazoCampo(CE_LimiteDuration, limite));
        return;
    }

    TResultadoTransaccion resultado;
    {
        ui::BusyScope ocupado(Comandos());
        // Retires the limit in force, then inserts the new one under the highest id plus one, so 7
        // is followed by 8. In one transaction, a failed insert leaves the former limit in force.
        resultado = EjecutaTransaccion([&](TTransaccion& t) {
            T_Param_Query_Cliente Params1;
            Inicializa_Params(Params1);
            t.Update("Q_NoVig_LimiteDuration_Priv", Params1);
            T_ComboBox_line maximo;
            Call_Query("Q_Max_Limite_Priv", Params1, maximo);
            Params1[0] = {"ID_LIMITE", std::to_string(Entero(maximo[0][0]) + 1)};
            Params1[1] = {"DURATION", TextoNumero(*limite.Valor)};
            t.Insert("Q_Ins_limite_Priv", Params1);
        });
    }
    if (resultado.exito) {
        Informa("Se ha guardado nuevo limite de tramos de Duration.");
        CE_LimiteDuration->setEnabled(false);
        BitBtn2->setEnabled(false);
        MarkValuesRead(GB_Duration);
        MuestraLimiteDuration();
    } else if (resultado.error.empty()) {
        Informa("No se pudo actualizar la informacion. Intente nuevamente");
    } else {
        // Nothing was stored: the limit typed stays, to be saved again.
        Informa("Problemas para almacenar la informacion. Intente nuevamente.");
    }
}

// Stores the typed brackets once the user agrees and every limit passes. Each return after the
// progress text appears has to blank it again, as the failure path does.
void TF_SETUP_Perfiles_Priv::BB_GuardarTramosClick()
{
    if (!Pregunta("¿Desea Guardar los nuevos tramos?")) return;
    // The profile values are read again under the new brackets.
    if (!ConfirmDiscard(SG1)) return;
    // The count and the limits are read once: what is checked is what is sent.
    const std::optional<int> cantidad = CantidadAGrabar();
    if (!cantidad) return;
    const std::vector<TLimiteTramo> limites = LimitesDeGrilla(*cantidad);
    if (const std::string falla = RevisaLimites(limites); !falla.empty()) {
        Error(falla);
        return;
    }
    Progreso("Grabando !!", true);
    if (!GuardarTramos(*cantidad, limites)) {
        Progreso(" ");
        return;
    }
    MarkValuesRead(GB1);
    // The brackets are shown again first, because a repeated search takes its number of brackets
    // from LeeCantidad.
    MuestraTramos();
    MuestraGuardado();
    Progreso(" ");
}

// Stores T brackets as a new version and adapts what depends on them, all in one transaction.
// Returns true only when it succeeded; on false the caller leaves the typed brackets as they are.
bool TF_SETUP_Perfiles_Priv::GuardarTramos(int T, const std::vector<TLimiteTramo>& limites)
{
    std::optional<ui::BusyScope> ocupado(std::in_place, Comandos());
    const TResultadoTransaccion resultado = EjecutaTransaccion([&](TTransaccion& t) {
        const std::string fecha = FechaServidor();
        T_Param_Query_Cliente Params1;
        Inicializa_Params(Params1);
        Params1[0] = {"ID_USUARIOELIM", std::to_string(UsuarioConectado)};
        Params1[1] = {"FECHAELIM", fecha};
        t.Update("Q_NoVig_Tramos_Priv", Params1);

        const int version = ConsultaEntero("Q_Max_Tramos_Priv") + 1;
        const auto maximos = MaximosAjuste();
        // Factors are seeded for the brackets above the highest current one: with M at 3 and T at
        // 5, those are brackets 4 and 5.
        const int M = ConsultaEntero("Q_Max_TramoVigente_Priv");
        SiembraFactores(t, M + 1, T, maximos);

        // T brackets need T - 1 limits, so 4 brackets insert rows 1 to 3, and the last stays open
        // upwards. The rows of one save share the same CORR number.
        for (int p = 1; p <= T - 1; ++p) {
            Inicializa_Params(Params1);
            Params1[0] = {"CORR", std::to_string(version)};
            Params1[1] = {"Tramo", std::to_string(p)};
            Params1[2] = {"Limite", limites[p - 1].Leido.Envio};
            Params1[3] = {"Vigente", "S"};
            Params1[4] = {"ID_USUARIOCREA", std::to_string(UsuarioConectado)};
            Params1[5] = {"FECHA_CREA", fecha};
            Params1[6] = {"ID_USUARIOELIM", "1"};
            Params1[7] = {"FECHAELIM", "01/01/1899"};
            t.Insert("Q_Ins_Tramos_Priv", Params1);
        }

        Inicializa_Params(Params1);
        Params1[0] = {"TRAMO", std::to_string(T)};
        t.Update("Q_Ajustes_NoVig_Priv", Params1);
        Inicializa_Params(Params1);
        Params1[0] = {"ID_USUARIOELIM", std::to_string(UsuarioConectado)};
        Params1[1] = {"FECHA_ELIM", fecha};
        Params1[2] = {"TRAMO", std::to_string(T)};
        t.Update("Q_Delete_Tramos_Priv", Params1);

        // Asked for after the two updates that carry T. Zero rows are then added just for brackets
        // P + 1 to T, so the profile values of brackets that remain are not overwritten.
        const int P = ConsultaEntero("Q_Max_Tramo_Perfil_Priv");
        // Profile, currency, temporality, calculation type, bracket.
        InsertaPerfilesEnCero(t,
                              {Codigos(Agrupacion_Perfiles), Codigos(Agrupacion_Monedas),
                               Codigos(Agrupacion_Temporalidad), {"S", "C"}, Numeros(P + 1, T)},
                              {0, 1, 3, 2, 4}, [this](int fila, int) {
                                  Progreso("Aumentando Perfiles : " + rtl::FormatFloat("#,##0", fila), true);
                              });
    });
    // Ends the busy state by hand, as the messages below must not appear while it is still on.
    ocupado.reset();

    if (resultado.exito) {
        Informa("Se han guardado nuevos Tramos de Prima.");
        // Saved: the brackets are locked again until the next "Modificar".
        SG_Tramos->setEnabled(false);
        BB_GuardarTramos->setEnabled(false);
        BloqueaCantidad();
    } else if (resultado.error.empty()) {
        // Refused and rolled back: the typed brackets stay, to be saved again.
        Informa("No se pudo actualizar la informacion. Intente nuevamente");
        return false;
    } else {
        // Nothing was stored: the typed brackets stay, to be saved again.
        Informa("Problemas para almacenar la informacion. Intente nuevamente.");
        return false;
    }
    return true;
}
