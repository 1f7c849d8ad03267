/*
 * Edits the two bracket lists, by premium and by term, and shows, resets, exports and uploads the
 * commissions kept for pairs of those brackets. Both lists go through the same methods, each with
 * its own TTramos and TListaTramos. The lists have to be loaded before the commissions, whose
 * display takes its bounds and labels from the totals and vectors that the load leaves in the
 * namespace variables. A save, a reset or an upload does not edit the current commission group: in
 * one transaction it runs Q_NoVig_Comi_General and inserts another group under the next id, and on
 * success the display is read again.
 */
#include "SETUP_Comisiones_Priv.h"

#include <QGridLayout>

#include <algorithm>
#include <set>
#include <utility>

#include "COT_GENERALES.h"
#include "COT_Rutinas.h"
#include "COT_Utiles.h"
#include "CampoNumero.h"
#include "Comun_Priv.h"
#include "excel/Excel.h"
#include "rtl/SysUtils.h"
#include "ui/FieldRule.h"
#include "ui/Host.h"

TF_SETUP_Comisiones_Priv* F_SETUP_Comisiones_Priv = nullptr;

namespace SETUP_Comisiones_Priv {
// Bracket counts as last loaded, one more than the stored limits because the last bracket is
// stored without one: 4 limits make 5 brackets. They bound the bracket numbers taken from the
// detail query and from a workbook, and a refused count goes back to them.
int TotalTramosComi_old = 0;
int TotalTramosTemp_old = 0;
std::vector<std::string> TramosPrima;
std::vector<std::string> TramosTemporalidad;
}  // namespace SETUP_Comisiones_Priv

using namespace SETUP_Comisiones_Priv;
using comisiones_priv::TListaTramos;
using productos_priv::Informa;
using productos_priv::Numero;
using productos_priv::Pares;

namespace {

// Shown when a transaction fails without an error text; a failure that brings one shows
// ProblemasAlmacenar instead.
const char* const NoSeActualizo = "No se pudo actualizar la informacion.";
const char* const ProblemasAlmacenar = "Problemas para almacenar la informacion. Intente nuevamente.";

// Cell [0][0] of a "highest key" answer as a whole number; 0 when unreadable.
int Maximo(const char* consulta)
{
    // Callers add 1 to the result to get the next key, so an unreadable answer makes that key 1.
    T_ComboBox_line respuesta;
    Call_Query(consulta, productos_priv::SinParametros(), respuesta);
    return productos_priv::Entero(respuesta[0][0]);
}

// The stored limits of a list, as the server answers them (column 2).
std::vector<std::string> LimitesGuardados(const char* consulta)
{
    T_ComboBox_line respuesta;
    Call_Query(consulta, productos_priv::SinParametros(), respuesta);
    std::vector<std::string> limites;
    // Kept as unconverted text, since CargaTramos derives both the display and the full number
    // from it, while the reset and the export just count the entries.
    for (int fila = 0; fila < productos_priv::FilasRespuesta(respuesta); ++fila) limites.push_back(respuesta[fila][2]);
    return limites;
}

std::string Porcentaje(const std::string& celda)
{
    // Five decimals are written whatever the value holds, so 7 shows five zeros after the decimal
    // sign.
    return rtl::FormatFloat("#0.00000", Numero_StrtoFloat(celda)) + " %";
}

std::string Usuario()
{
    return std::to_string(UsuarioConectado);
}

}  // namespace

TF_SETUP_Comisiones_Priv::TF_SETUP_Comisiones_Priv(QWidget* parent) : ui::TForm(parent)
{
    setObjectName("F_SETUP_Comisiones_Priv");
    Panel1 = PanelTitulo("Set-Up Comisiones", this, TEstiloTitulo::RelieveGrande);
    QGroupBox* grupoPrima = createTramos(Prima, comisiones_priv::ListaPrima(), &TotalTramosComi_old);
    QGroupBox* grupoTemporalidad =
        createTramos(Temporalidad, comisiones_priv::ListaTemporalidad(), &TotalTramosTemp_old);
    auto* vitalicio = new QLabel("Limite Superior Ultimo tramo es: Vitalicio", grupoTemporalidad);
    vitalicio->setStyleSheet("color: blue;");
    // Row 3 is the first one free in the layout that createTramos built, and the cast relies on
    // that layout being a QGridLayout.
    static_cast<QGridLayout*>(grupoTemporalidad->layout())->addWidget(vitalicio, 3, 0, 1, 3);
    QGroupBox* grupoComisiones = createComisiones();
    QGroupBox* grupoGenerales = createGenerales();

    auto boton = [this](const char* nombre, const char* texto) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(nombre);
        return b;
    };
    BB_Inicializa = boton("BB_Inicializa", "Inicializa");
    BB_Descargar = boton("BB_Descargar", "Descargar ");
    BB_Cargar = boton("BB_Cargar", "Cargar");
    SB_Salir = boton("SB_Salir", "Salir");
    SBar1 = new ui::TStatusBar("SBar1", 50, this);

    // The pointer is captured by value, so each handler keeps its own list after the loop has
    // moved on.
    for (TTramos* tramos : {&Prima, &Temporalidad}) {
        connect(tramos->Modificar, &QPushButton::clicked, this, [this, tramos] { ModificarClick(*tramos); });
        connect(tramos->Guardar, &QPushButton::clicked, this, [this, tramos] { GuardarClick(*tramos); });
        connect(tramos->Grilla, &ui::TStringGrid::OnSelectCell, this,
                [grilla = tramos->Grilla](int ACol, int, bool&) {
                    // Column 1 holds the bracket numbers, which the code writes itself. Selecting
                    // a cell there turns editing off, and selecting one in another column turns it
                    // on again.
                    grilla->Options = ACol == 1 ? grilla->Options >> ui::goEditing : grilla->Options << ui::goEditing;
                });
        // Entering and leaving a count being modified run its rule.
        ui::ConnectFieldRule(tramos->Cuenta, {ui::FieldEvent::Enter, ui::FieldEvent::Exit},
                             [this, tramos] { CuentaClick(*tramos); });
    }
    // Only which commissions are shown: nothing typed goes with a pick.
    IgnoresTyping(CB_TramosTemporalidad);
    connect(CB_TramosTemporalidad, &ui::TComboBox::OnChange, this,
            &TF_SETUP_Comisiones_Priv::CB_TramosTemporalidadClick);
    connect(BB_Inicializa, &QPushButton::clicked, this, &TF_SETUP_Comisiones_Priv::BB_InicializaClick);
    connect(BB_Descargar, &QPushButton::clicked, this, &TF_SETUP_Comisiones_Priv::BB_DescargarClick);
    connect(BB_Cargar, &QPushButton::clicked, this, &TF_SETUP_Comisiones_Priv::BB_CargarClick);
    connect(SB_Salir, &QPushButton::clicked, this, &TF_SETUP_Comisiones_Priv::SB_SalirClick);

    auto* layout = new QGridLayout(this);
    layout->addWidget(Panel1, 0, 0, 1, 4);
    layout->addWidget(grupoPrima, 1, 0, 1, 2);
    layout->addWidget(grupoTemporalidad, 1, 2, 1, 2);
    layout->addWidget(grupoComisiones, 2, 0, 1, 3);
    layout->addWidget(grupoGenerales, 2, 3);
    layout->addWidget(BB_Inicializa, 3, 0);
    layout->addWidget(BB_Descargar, 3, 1);
    layout->addWidget(BB_Cargar, 3, 2);
    layout->addWidget(SB_Salir, 3, 3);
    layout->addWidget(SBar1, 4, 0, 1, 4);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setCaption("Set Up Comisiones");
}

// Builds the controls of one list and ties them to their description and to their total. Because
// the total is held by address, CargaTramos can update TotalTramosComi_old or TotalTramosTemp_old
// without knowing which list it has. The name, column title, key filter and field label come from
// lista, so the two lists differ by data and not by code.
QGroupBox* TF_SETUP_Comisiones_Priv::createTramos(TTramos& tramos, const TListaTramos& lista, int* totalOld)
{
    auto* grupo = new QGroupBox(lista.Grupo, this);
    // Each list is stored by its own "Guardar": a part of its own.
    DeclarePart(grupo);
    tramos.Grupo = grupo;
    tramos.Lista = &lista;
    tramos.TotalOld = totalOld;
    tramos.Grilla = new ui::TStringGrid(grupo);
    tramos.Grilla->setObjectName(lista.Grilla);
    PreparaGrilla(tramos.Grilla, {{"", -1}, {"Tramo", 50}, {lista.TituloLimite, lista.AnchoLimite}});
    tramos.Grilla->setMinimumHeight(180);
    tramos.Grilla->OnKeyPress = lista.Entera ? FiltraTeclaEntero : FiltraTeclaDecimal;  // the limits typed
    tramos.Cuenta = new ui::TEdit(grupo);
    tramos.Cuenta->setObjectName(lista.Cuenta);
    // The number of brackets: a whole number from 2 to 10.
    DeclaraNumero(tramos.Cuenta, lista.Entera ? "Tramos de Temporalidad" : "Tramos de Prima",
                  TTipoNumero::Entero(2, 10));
    tramos.Cuenta->ReadOnly = true;  // until "Modificar"
    tramos.Modificar = new QPushButton("Modificar", grupo);
    tramos.Modificar->setObjectName(lista.Modificar);
    tramos.Guardar = new QPushButton("Guardar", grupo);
    tramos.Guardar->setObjectName(lista.Guardar);

    auto* layout = new QGridLayout(grupo);
    layout->addWidget(tramos.Grilla, 0, 0, 1, 3);
    layout->addWidget(new QLabel("Tramos", grupo), 1, 0);
    layout->addWidget(tramos.Cuenta, 1, 1);
    layout->addWidget(tramos.Modificar, 2, 1);
    layout->addWidget(tramos.Guardar, 2, 2);
    return grupo;
}

QGroupBox* TF_SETUP_Comisiones_Priv::createComisiones()
{
    auto* grupo = new QGroupBox(" Visualizacion de Comisiones ", this);
    CB_TramosTemporalidad = new ui::TComboBox(grupo);
    CB_TramosTemporalidad->setObjectName("CB_TramosTemporalidad");
    CB_TramosTemporalidad->OnKeyPress = BloqueaTeclas;
    CB_TramosTemporalidad->setMinimumContentsLength(24);
    SG_COMISIONES = new ui::TStringGrid(grupo);
    SG_COMISIONES->setObjectName("SG_COMISIONES");
    PreparaGrilla(SG_COMISIONES, {{"", -1}, {"Tramo Prima", 270}, {"Comision", 78}, {"Premio", 78}});
    SG_COMISIONES->setMinimumHeight(180);

    auto* layout = new QGridLayout(grupo);
    layout->addWidget(new QLabel("Tramo de Temporalidad", grupo), 0, 0);
    layout->addWidget(CB_TramosTemporalidad, 0, 1);
    layout->addWidget(SG_COMISIONES, 1, 0, 1, 2);
    return grupo;
}

QGroupBox* TF_SETUP_Comisiones_Priv::createGenerales()
{
    auto* grupo = new QGroupBox(" Parametros Generales ", this);
    auto edit = [grupo](const char* nombre) {
        auto* e = new ui::TEdit(grupo);
        e->setObjectName(nombre);
        // Shown only: the values change through the workbook load.
        e->ReadOnly = true;
        e->Text = "0";
        return e;
    };
    CE_Comi_GA = edit("CE_Comi_GA");
    CE_Comi_Superv = edit("CE_Comi_Superv");
    CE_Benef_Laborales = edit("CE_Benef_Laborales");
    DisponeCampos(new QGridLayout(grupo), {{"Comision Ger. Agencia", CE_Comi_GA},
                                           {"Comision Supervisor", CE_Comi_Superv},
                                           {"Beneficios Laborales", CE_Benef_Laborales}});
    return grupo;
}

void TF_SETUP_Comisiones_Priv::FormShow()
{
    // Both lists start locked, and this comes before the reads so that it also holds when they
    // fail.
    ModoEdicion(Prima, false);
    ModoEdicion(Temporalidad, false);
    try {
        MostrarTramos();
        // MostrarTramos leaves the selector at -1, so the first item has to be chosen after it.
        // MuestraComisiones sends ItemIndex + 1, and 0 therefore asks for term bracket 1.
        CB_TramosTemporalidad->ItemIndex = 0;
        MuestraComisiones();
    } catch (const std::exception&) {
        Informa(this, "Problemas al conectar con la base de datos. Cierre y vuelva a iniciar");
        // MuestraComisiones reports its own read failures, so this branch is for lists that could
        // not be loaded. An upload checks its bracket numbers against their totals, which would
        // not be known.
        BB_Descargar->setVisible(false);
        BB_Cargar->setVisible(false);
    }
}

// Reads one list again and replaces its grid, count, total and labels. The caller has to pass the
// label vector that belongs to the list, TramosPrima with Prima and TramosTemporalidad with
// Temporalidad.
void TF_SETUP_Comisiones_Priv::CargaTramos(TTramos& tramos, std::vector<std::string>& etiquetas)
{
    const TListaTramos& lista = *tramos.Lista;
    // Read before anything is changed, so a query that throws leaves the grid, the count and the
    // total as they were.
    const std::vector<std::string> limites = LimitesGuardados(lista.Consulta);
    const int n = static_cast<int>(limites.size());
    // The n limits take n rows below the header, and they separate n + 1 brackets. With 4 limits
    // the grid has 5 rows, header included, and the count shows 5.
    tramos.Grilla->RowCount = n + 1;
    tramos.Cuenta->Text = std::to_string(n + 1);
    *tramos.TotalOld = n + 1;
    // Forgotten before the rows are filled, so that a text and value of an earlier load cannot
    // answer for a row of this one.
    tramos.Mostrados.clear();
    for (int i = 1; i <= n; ++i) {
        tramos.Grilla->Cells[1][i] = std::to_string(i);
        // The display text and the full number are passed separately, because the text may hold
        // fewer decimals than the stored limit. Rows count from 1 and the vector from 0, hence i -
        // 1.
        MuestraLimite(tramos, i, DespliegueFloat(limites[i - 1], lista.Decimales), Numero(limites[i - 1]));
    }
    const std::vector<std::string> nuevas = lista.Entera ? comisiones_priv::EtiquetasTemporalidad(limites)
                                                         : comisiones_priv::EtiquetasPrima(limites);
    etiquetas = {""};  // bracket numbers count from 1
    etiquetas.insert(etiquetas.end(), nuevas.begin(), nuevas.end());
}

void TF_SETUP_Comisiones_Priv::MostrarTramos()
{
    // The labels are dropped first, so a load that fails leaves none from an earlier one behind.
    TramosPrima.clear();
    TramosTemporalidad.clear();
    CargaTramos(Prima, TramosPrima);
    CargaTramos(Temporalidad, TramosTemporalidad);
    MuestraTemporalidades();
}

void TF_SETUP_Comisiones_Priv::MuestraTemporalidades()
{
    CB_TramosTemporalidad->Items.Clear();
    // Entry 0 of the labels is a filler, so the loop runs from 1 up to and including the total.
    // Term bracket t becomes item t - 1, which is why the detail query adds 1 to ItemIndex.
    // CargaTramos must have run for this list first.
    for (int t = 1; t <= TotalTramosTemp_old; ++t) CB_TramosTemporalidad->Items.Add(TramosTemporalidad[t]);
    CB_TramosTemporalidad->ItemIndex = -1;
}

void TF_SETUP_Comisiones_Priv::VaciaComisiones()
{
    // The cells are blanked before RowCount shrinks, since the loop reaches just the rows still
    // counted. MuestraComisiones depends on this: it writes the rows it has data for and expects
    // the rows between them to be blank.
    for (int r = 1; r < SG_COMISIONES->RowCount; ++r)
        for (int c = 0; c < SG_COMISIONES->ColCount; ++c) SG_COMISIONES->Cells[c][r] = "";
    SG_COMISIONES->RowCount = 1;
}

void TF_SETUP_Comisiones_Priv::MuestraComisiones()
{
    // The grid shows values only under the bracket they were read for: it is
    // emptied first, and stays empty when the read fails.
    VaciaComisiones();
    CE_Comi_GA->Text = "0";
    CE_Comi_Superv->Text = "0";
    CE_Benef_Laborales->Text = "0";
    try {
        T_ComboBox_line grupo;
        Call_Query("Q_Comisiones", productos_priv::SinParametros(), grupo);
        // 0 stands for no current group. The detail query is then sent with 0, and the export
        // takes the same value as a reason to stop.
        int idGrupo = 0;
        if (!rtl::Trim(grupo[0][0]).empty()) {
            idGrupo = rtl::StrToInt(rtl::Trim(grupo[0][0]));
            CE_Comi_GA->Text = DespliegueFloat(grupo[0][1], 2);
            CE_Comi_Superv->Text = DespliegueFloat(grupo[0][2], 2);
            CE_Benef_Laborales->Text = DespliegueFloat(grupo[0][3], 2);
        }
        T_ComboBox_line detalle;
        Call_Query("Q_Comisiones_Detalle",
                   Pares({{"ID_GRUPO", std::to_string(idGrupo)},
                          {"TRAMO_PERIODO", std::to_string(CB_TramosTemporalidad->ItemIndex + 1)}}),
                   detalle);
        // A bracket the premium list does not have is left out; a missing
        // pair shows empty, never the values of an earlier display.
        const int filas = productos_priv::FilasRespuesta(detalle);
        // An unreadable bracket number becomes 0, which fails the range tests below, so its row is
        // left out.
        auto tramoPrima = [&detalle](int fila) { return rtl::StrToIntDef(rtl::Trim(detalle[fila][1]), 0); };
        int mayor = 0;
        for (int fila = 0; fila < filas; ++fila)
            if (tramoPrima(fila) >= 1 && tramoPrima(fila) <= TotalTramosComi_old)
                mayor = std::max(mayor, tramoPrima(fila));
        // The grid is sized by the highest usable bracket and not by the number of rows answered,
        // because a row's position is its bracket number. With 6 premium brackets and an answer
        // for 1, 2, 5 and 7, the 7 is skipped and mayor is 5. The grid then gets 6 rows, header
        // included, and rows 3 and 4 stay blank.
        SG_COMISIONES->RowCount = mayor + 1;
        for (int fila = 0; fila < filas; ++fila) {
            const int k = tramoPrima(fila);
            if (k < 1 || k > mayor) continue;
            // k was checked against the total, which is held apart from the labels, so the label
            // index needs its own test.
            SG_COMISIONES->Cells[1][k] = k < static_cast<int>(TramosPrima.size()) ? TramosPrima[k] : "";
            SG_COMISIONES->Cells[2][k] = Porcentaje(detalle[fila][3]);
            SG_COMISIONES->Cells[3][k] = Porcentaje(detalle[fila][4]);
        }
    } catch (const std::exception&) {
        Informa(this, "Problemas para recuperar la informacion. Intente nuevamente.");
        // The general values may already be filled when the detail query fails. They go back to 0
        // so that they do not stand beside a grid that was not read.
        CE_Comi_GA->Text = "0";
        CE_Comi_Superv->Text = "0";
        CE_Benef_Laborales->Text = "0";
    }
}

void TF_SETUP_Comisiones_Priv::CB_TramosTemporalidadClick()
{
    // Another bracket: nothing of the one shown stays under it, even when
    // its read fails.
    VaciaComisiones();
    MuestraComisiones();
}

// Switches the grid, the count and "Guardar" together, so that saving is offered along with
// editing. "Modificar" is not touched and keeps its state in both modes.
void TF_SETUP_Comisiones_Priv::ModoEdicion(TTramos& tramos, bool edicion)
{
    tramos.Grilla->setEnabled(edicion);
    tramos.Cuenta->ReadOnly = !edicion;
    tramos.Cuenta->setStyleSheet(edicion ? "background-color: #00FFFF;" : "");
    tramos.Guardar->setEnabled(edicion);
}

void TF_SETUP_Comisiones_Priv::ModificarClick(TTramos& tramos)
{
    if (!productos_priv::Pregunta(this, tramos.Lista->PreguntaModificar)) return;
    ModoEdicion(tramos, true);
}

void TF_SETUP_Comisiones_Priv::CuentaClick(TTramos& tramos)
{
    // The count read once through its kind; a refused one goes back to the
    // count as last loaded.
    const TLecturaNumero cuenta = LeeCampo(tramos.Cuenta);
    // A refused count leaves c at the loaded total, so the grid goes back to its loaded size
    // together with the text of the edit.
    int c = *tramos.TotalOld;
    if (!cuenta) {
        Informa(this, "Total tramos no puede ser menor a 2 ni superior a 10. Revise: " +
                          RechazoCampo(tramos.Cuenta, cuenta));
        tramos.Cuenta->Text = std::to_string(*tramos.TotalOld);
    } else {
        // The edit was declared as a whole number from 2 to 10, so the cast drops nothing.
        c = static_cast<int>(*cuenta.Valor);
    }
    // The total is 0 until a list has been loaded, and the grid must keep at least its header row.
    c = std::max(c, 1);
    tramos.Grilla->RowCount = c;
    // A count of c means c - 1 limits, and the loaded list already has rows up to its total less
    // one. Going from 4 brackets to 6 fills rows 4 and 5 and leaves 1 to 3 as they stand. With a
    // lower count the loop does not run.
    for (int r = std::max(*tramos.TotalOld, 1); r <= c - 1; ++r) {
        tramos.Grilla->Cells[1][r] = std::to_string(r);
        // Below an unreadable limit (or the header) the new limit starts from 0.
        const double anterior = r == 1 ? 0 : LimiteDeFila(tramos, r - 1);
        // Each new limit builds on the row above, so the seeds rise in order. With an increment of
        // 5 and 20 in row 3, rows 4 and 5 get 25 and 30. The unrounded sum goes to MuestraLimite,
        // and the next pass reads that number back rather than its formatted text.
        const double semilla = anterior + tramos.Lista->Incremento;
        MuestraLimite(tramos, r, rtl::FormatFloat(tramos.Lista->FormatoSemilla, semilla), semilla);
    }
}

void TF_SETUP_Comisiones_Priv::MuestraLimite(TTramos& tramos, int fila, const std::string& texto, double valor)
{
    // A limit its column does not take (5.5 years) shows as it is, never
    // rounded to the column's display, and the save names it.
    const std::string mostrado = TextoGuardado(comisiones_priv::TipoLimite(*tramos.Lista), TextoNumero(valor), texto);
    tramos.Grilla->Cells[2][fila] = mostrado;
    // Mostrados is indexed by grid row, so entry 0 belongs to the header and row 4 needs five
    // entries. It grows when a raised count adds rows beyond the loaded ones.
    if (static_cast<int>(tramos.Mostrados.size()) <= fila) tramos.Mostrados.resize(fila + 1);
    // The text is kept beside the number it was made from. While the cell still shows that text,
    // LimiteDeFila and GuardarClick use this number, so digits that the display dropped are not
    // lost by saving an untouched limit.
    tramos.Mostrados[fila] = {mostrado, valor};
}

double TF_SETUP_Comisiones_Priv::LimiteDeFila(const TTramos& tramos, int fila) const
{
    // A cell that still shows what MuestraLimite wrote gives its remembered number. An edited or
    // empty cell, or a row without an entry in Mostrados, is read from its text.
    const std::string texto = tramos.Grilla->Cells[2][fila];
    if (fila < static_cast<int>(tramos.Mostrados.size()) && !texto.empty() && tramos.Mostrados[fila].first == texto)
        return tramos.Mostrados[fila].second;
    return comisiones_priv::LeeLimite(*tramos.Lista, texto);
}

void TF_SETUP_Comisiones_Priv::GuardarClick(TTramos& tramos)
{
    if (!productos_priv::Pregunta(this, tramos.Lista->PreguntaGuardar)) return;
    // The count decides how many rows are read, so it is checked first. When it is refused,
    // CuentaClick tells the user and restores the loaded count, and the save ends there.
    const TLecturaNumero leida = LeeCampo(tramos.Cuenta);
    if (!leida) {
        CuentaClick(tramos);
        return;
    }
    const int cuenta = static_cast<int>(*leida.Valor);
    std::vector<double> limites;
    std::vector<std::string> textos;
    // The last bracket has no row, so a count of 4 reads rows 1 to 3.
    for (int r = 1; r < cuenta; ++r) {
        // Each limit read once, through its column's kind.
        const std::string texto = tramos.Grilla->Cells[2][r];
        // An untouched cell takes its remembered number without passing through the reader for
        // typed text. RevisaLimites still receives it with the others.
        if (r < static_cast<int>(tramos.Mostrados.size()) && !texto.empty() && tramos.Mostrados[r].first == texto) {
            limites.push_back(tramos.Mostrados[r].second);
        } else {
            const TLecturaNumero lectura = LeeNumeroTipo(texto, comisiones_priv::TipoLimite(*tramos.Lista));
            // The first unreadable row ends the save. Edit mode and the typed limits stay, so the
            // user can correct the row named.
            if (!lectura) {
                productos_priv::Error(this, "Tramos inválidos. Revise. Fila " + std::to_string(r) + ", columna \"" +
                                                rtl::Trim(tramos.Lista->TituloLimite) + "\" " + lectura.Motivo +
                                                "." + lectura.Sugerencia);
                return;
            }
            limites.push_back(*lectura.Valor);
        }
        // Added on both branches, so limites and textos stay in step: entry r - 1 of each belongs
        // to row r.
        textos.push_back(texto);
    }
    // The list as a whole is checked once each limit has a number, and an empty answer lets the
    // save go on.
    const std::string rechazo = comisiones_priv::RevisaLimites(*tramos.Lista, limites, textos);
    if (!rechazo.empty()) {
        productos_priv::Error(this, rechazo);
        return;
    }
    GrabaTramos(tramos, cuenta, limites);
}

void TF_SETUP_Comisiones_Priv::Estado(const std::string& texto)
{
    SBar1->SetText(texto);
    // Lets the panel repaint while a long task holds the thread. Pending clicks can be delivered
    // here too, and the tasks that report progress through this method hold a BusyScope over the
    // buttons meanwhile.
    ui::ProcessMessages();
}

// Stores the limits of one list and copies the commissions into a new group that fits the new
// number of brackets. Both go into the same transaction because the commissions are keyed by
// bracket number: limits stored without their matching group would leave the two out of step. The
// caller must have checked the list, and limites must hold c - 1 values.
void TF_SETUP_Comisiones_Priv::GrabaTramos(TTramos& tramos, int c, const std::vector<double>& limites)
{
    const TListaTramos& lista = *tramos.Lista;
    // The list is recognised by its address, so callers must pass the form's own Prima or
    // Temporalidad and not a copy.
    const bool esPrima = &tramos == &Prima;
    TResultadoTransaccion resultado;
    {
        // The enclosing block ends this scope before the result is handled. ModoEdicion sets the
        // state of "Guardar", one of these buttons, and has to do so after the scope is gone.
        ui::BusyScope ocupado{Prima.Modificar, Prima.Guardar, Temporalidad.Modificar, Temporalidad.Guardar,
                              BB_Inicializa, BB_Descargar, BB_Cargar, SB_Salir};
        Estado("Grabando !!");
        resultado = EjecutaTransaccion([&](TTransaccion& t) {
            t.Update(lista.Retira,
                     Pares({{"ID_USUARIOELIM", Usuario()}, {"FECHAELIM", productos_priv::FechaServidor()}}));
            // One number is shared by the limits of this save, sent as CORR, and Tramo tells them
            // apart within it.
            const int version = Maximo(lista.Maximo) + 1;
            // An optional statement of the list, null when it has none, which takes the new
            // bracket count.
            if (lista.PasoExtra) t.Update(lista.PasoExtra, Pares({{"TRAMO_PERIODO", std::to_string(c)}}));
            // Held in a lambda because LimitesAlFinal decides whether the limits go in before or
            // after the commission group. Exactly one of the two calls below runs. Values go out
            // by FloatToStr from the checked numbers, not from the text of the cells.
            auto insertaLimites = [&] {
                for (int i = 1; i <= c - 1; ++i)
                    t.Insert(lista.Inserta,
                             Pares({{"CORR", std::to_string(version)},
                                    {"Tramo", std::to_string(i)},
                                    {"Limite", rtl::FloatToStr(limites[i - 1])},
                                    {"Vigente", "S"},
                                    {"ID_USUARIOCREA", Usuario()},
                                    {"FECHA_CREA", productos_priv::FechaServidor()},
                                    {"ID_USUARIOELIM", "1"},
                                    {"FECHAELIM", "01/01/1899"}}));
            };
            if (!lista.LimitesAlFinal) insertaLimites();

            // The next id and the current group are read before Q_NoVig_Comi_General runs, so that
            // grupo and actual describe the group being replaced. The new group takes its three
            // general values from that answer.
            const int nuevo = Maximo("Q_Max_ID_Comi") + 1;
            T_ComboBox_line grupo;
            Call_Query("Q_Comisiones", productos_priv::SinParametros(), grupo);
            const int actual = productos_priv::Entero(grupo[0][0]);
            t.Update("Q_NoVig_Comi_General", productos_priv::SinParametros());
            t.Insert("Q_Ins_Comi_General", Pares({{"ID_GRUPO", std::to_string(nuevo)},
                                                  {"COMISION_GA", rtl::FloatToStr(Numero(grupo[0][1]))},
                                                  {"COMISION_SUPERV", rtl::FloatToStr(Numero(grupo[0][2]))},
                                                  {"BENEF_LAB", rtl::FloatToStr(Numero(grupo[0][3]))},
                                                  {"ID_VIGENTE", "S"},
                                                  {"ID_USUARIO", Usuario()},
                                                  {"FECHA_CREADO", productos_priv::FechaServidor()}}));
            // The list being saved uses its new count and the other one its loaded total, even
            // when that other list is in edit mode with a different count typed.
            const int primas = esPrima ? c : TotalTramosComi_old;
            const int temporalidades = esPrima ? TotalTramosTemp_old : c;
            for (int p = 1; p <= primas; ++p)
                for (int tp = 1; tp <= temporalidades; ++tp) {
                    // Pairs are carried over by bracket number and not by limit: the percentages
                    // of bracket 2 stay with bracket 2 even if its limit has changed.
                    T_ComboBox_line par;
                    Call_Query("Q_Comi_Det",
                               Pares({{"ID_GRUPO", std::to_string(actual)},
                                      {"TRAMO_PERIODO", std::to_string(tp)},
                                      {"TRAMO_PRIMA", std::to_string(p)}}),
                               par);
                    // A pair the old group does not have starts at 0. Going from 4 to 5 premium
                    // brackets with 3 term brackets inserts 15 pairs, and the three of bracket 5
                    // get 0 if the old group lacks them. With a lower count, the pairs beyond it
                    // are not copied.
                    const bool existe = !rtl::Trim(par[0][0]).empty();
                    t.Insert("Q_Ins_Comi_Detalle",
                             Pares({{"ID_GRUPO", std::to_string(nuevo)},
                                    {"TRAMO_PRIMA", std::to_string(p)},
                                    {"TRAMO_PERIODO", std::to_string(tp)},
                                    {"COMISION", existe ? rtl::FloatToStr(Numero(par[0][3])) : "0"},
                                    {"PREMIO", existe ? rtl::FloatToStr(Numero(par[0][4])) : "0"}}));
                }
            if (lista.LimitesAlFinal) insertaLimites();
        });
        Estado(" ");
    }
    if (resultado.exito) {
        Informa(this, lista.Exito);
        // Edit mode is left before the reload, which replaces the typed limits with the stored
        // ones and moves the list's total to the count just saved.
        ModoEdicion(tramos, false);
        MarkValuesRead(tramos.Grupo);
        Recarga(tramos);
    } else if (resultado.error.empty()) {
        Informa(this, NoSeActualizo);  // edit mode stays, with the typed limits
    } else {
        // Nothing was stored: the typed limits stay in edit mode, to be saved again.
        Informa(this, ProblemasAlmacenar);
    }
}

void TF_SETUP_Comisiones_Priv::Recarga(TTramos& guardados)
{
    // The list saved is read again; the other one keeps what it shows,
    // typed or in edit mode, as its own "Guardar" stores it.
    try {
        if (&guardados == &Prima) {
            CargaTramos(Prima, TramosPrima);
        } else {
            // The term selector is built from this list's labels, so it is refilled here and left
            // alone when the premium list was saved.
            CargaTramos(Temporalidad, TramosTemporalidad);
            MuestraTemporalidades();
        }
    } catch (const std::exception&) {
        Informa(this, "Problemas para recuperar la informacion. Intente nuevamente.");
    }
    // Done for either list, and also when the list could not be read again, because the save has
    // already made a new commission group. The selection comes after the refill, which leaves it
    // at -1.
    CB_TramosTemporalidad->ItemIndex = 0;
    MuestraComisiones();
}

void TF_SETUP_Comisiones_Priv::BB_InicializaClick()
{
    if (!productos_priv::Pregunta(this, "¿Desea Inicializar parametros de comisones?")) return;
    TResultadoTransaccion resultado;
    {
        ui::BusyScope ocupado{Prima.Modificar, Prima.Guardar, Temporalidad.Modificar, Temporalidad.Guardar,
                              BB_Inicializa, BB_Descargar, BB_Cargar, SB_Salir};
        resultado = EjecutaTransaccion([](TTransaccion& t) {
            // The counts come from the stored limits and not from the form, so a count typed but
            // not saved plays no part. With 3 term limits and 4 premium limits there are 4 by 5
            // brackets, hence 20 pairs inserted at 0. The limits themselves are not changed.
            const int temporalidades = static_cast<int>(LimitesGuardados("Q_SelTramos_Temp").size()) + 1;
            const int primas = static_cast<int>(LimitesGuardados("Q_SelTramos_Comi").size()) + 1;
            const int nuevo = Maximo("Q_Max_ID_Comi") + 1;
            t.Update("Q_NoVig_Comi_General", productos_priv::SinParametros());
            t.Insert("Q_Ins_Comi_General", Pares({{"ID_GRUPO", std::to_string(nuevo)},
                                                  {"COMISION_GA", "0"},
                                                  {"COMISION_SUPERV", "0"},
                                                  {"BENEF_LAB", "0"},
                                                  {"ID_VIGENTE", "S"},
                                                  {"ID_USUARIO", Usuario()},
                                                  {"FECHA_CREADO", productos_priv::FechaServidor()}}));
            for (int tp = 1; tp <= temporalidades; ++tp)
                for (int p = 1; p <= primas; ++p)
                    t.Insert("Q_Ins_Comi_Detalle", Pares({{"ID_GRUPO", std::to_string(nuevo)},
                                                          {"TRAMO_PRIMA", std::to_string(p)},
                                                          {"TRAMO_PERIODO", std::to_string(tp)},
                                                          {"COMISION", "0"},
                                                          {"PREMIO", "0"}}));
        });
    }
    // A failure without an error text leaves the display as it was. The other outcomes, a failure
    // with a text included, go on to read the commissions again.
    if (!resultado.exito && resultado.error.empty()) {
        Informa(this, NoSeActualizo);
        return;
    }
    Informa(this, resultado.exito ? "Proceso de inicializacion terminado con exito" : ProblemasAlmacenar);
    CB_TramosTemporalidad->ItemIndex = 0;
    MuestraComisiones();
}

void TF_SETUP_Comisiones_Priv::BB_DescargarClick()
{
    // Filled by Lectura and used by Escribe. Both lambdas hold it by reference, so they may run
    // only while this method is active.
    struct TEstructura {
        int primas = 0, temporalidades = 0, grupo = 0;
        double generales[3] = {0, 0, 0};
    } leida;
    TDescarga descarga;
    descarga.Confirmacion = "Descargará la estructura de comisiones a Excel. ¿Desea continuar?";
    descarga.Titulo = "Descarga de Comisiones";
    descarga.NombrePropuesto = "Comisiones";
    descarga.TextoExito = "La información se ha descargado en forma exitosa.";
    descarga.TextoFalla = "Se han producido problemas en el proceso de descarga de la información. Intente nuevamente";
    descarga.Comandos = {Prima.Modificar, Prima.Guardar, Temporalidad.Modificar, Temporalidad.Guardar,
                         BB_Inicializa, BB_Descargar, BB_Cargar, SB_Salir};
    descarga.Lectura = [this, &leida] {
        // The brackets are counted from the server at the time of the export, so the totals of the
        // form are not used here.
        leida.primas = static_cast<int>(LimitesGuardados("Q_SelTramos_Comi").size()) + 1;
        leida.temporalidades = static_cast<int>(LimitesGuardados("Q_SelTramos_Temp").size()) + 1;
        T_ComboBox_line grupo;
        Call_Query("Q_Comisiones", productos_priv::SinParametros(), grupo);
        leida.grupo = productos_priv::Entero(grupo[0][0]);
        for (int i = 0; i < 3; ++i) leida.generales[i] = Numero(grupo[0][i + 1]);
        // Without a current group there are no commissions to write, so the user is told here and
        // the read answers false.
        if (leida.grupo != 0) return true;
        Informa(this, "Problemas para recuperar la informacion. Intente nuevamente.");
        return false;
    };
    descarga.Escribe = [this, &leida](excel::Application&, excel::Workbook& libro) {
        excel::Worksheet& hoja = libro.activeSheet();
        // The positions written here are the ones LeeLibroComisiones reads: general values in rows
        // 4 to 6 of column 4, and pairs from row 10 in columns 1 to 4. A change to one has to be
        // made in the other. The labels in columns 8 and 11 are for the reader of the sheet and
        // are not taken back by an upload.
        hoja.setText(2, 1, "Comisiones");
        const char* generales[] = {"Comision Gerente Agencia", "Comision Supervisor", "Beneficios Laborales"};
        for (int i = 0; i < 3; ++i) {
            hoja.setText(4 + i, 2, generales[i]);
            hoja.setText(4 + i, 4, rtl::FloatToStr(leida.generales[i]));
        }
        hoja.setText(7, 8, "Informacion de limites de Prima y de tramos de temporalidad no se actualiza mediante "
                           "planilla excel.");
        hoja.setText(9, 1, "Tramo Prima");
        hoja.setText(9, 2, "Tramo Temporalidad");
        hoja.setText(9, 3, "Comision");
        hoja.setText(9, 4, "Premio");
        hoja.setText(9, 8, "Tramo de Prima");
        hoja.setText(9, 11, "Tramo de Temporalidad");
        // A bracket beyond the labels last loaded gets an empty label.
        auto etiqueta = [](const std::vector<std::string>& etiquetas, int tramo) {
            return tramo < static_cast<int>(etiquetas.size()) ? etiquetas[tramo] : std::string();
        };
        // The rows must follow without a gap, as an upload ends where column 2 is empty. With 3
        // premium and 4 term brackets they fill rows 10 to 21, and the pair of premium 2 and term
        // 1 falls in row 14.
        int fila = 10;
        for (int p = 1; p <= leida.primas; ++p)
            for (int t = 1; t <= leida.temporalidades; ++t, ++fila) {
                T_ComboBox_line par;
                Call_Query("Q_Comi_Det",
                           Pares({{"ID_GRUPO", std::to_string(leida.grupo)},
                                  {"TRAMO_PERIODO", std::to_string(t)},
                                  {"TRAMO_PRIMA", std::to_string(p)}}),
                           par);
                // A missing pair is written as 0 and not left blank, because an upload refuses a
                // row with an empty commission or premio cell.
                const bool existe = !rtl::Trim(par[0][0]).empty();
                hoja.setText(fila, 1, std::to_string(p));
                hoja.setText(fila, 2, std::to_string(t));
                hoja.setText(fila, 3, existe ? rtl::FloatToStr(Numero(par[0][3])) : "0");
                hoja.setText(fila, 4, existe ? rtl::FloatToStr(Numero(par[0][4])) : "0");
                hoja.setText(fila, 8, etiqueta(TramosPrima, p));
                hoja.setText(fila, 11, etiqueta(TramosTemporalidad, t));
            }
        // Written whole: the status panel no longer tells of an earlier upload.
        Estado(" ");
    };
    DescargaExcel(this, descarga);
}

namespace {

// A value of the workbook as a number; -1 when the cell is empty, unreadable
// or holds no value anyone typed (an error value, a formula nobody calculated).
double ValorCelda(const excel::Worksheet& hoja, int fila, int columna)
{
    // A cell that really holds -1 gives the same answer as an unusable one, and the callers refuse
    // both.
    const excel::Variant celda = hoja.cell(fila, columna);
    if (celda.isError()) return -1;
    // A number cell keeps every digit it holds; only a text is read as typed.
    if (celda.kind == excel::Variant::Kind::Number) return celda.number;
    const std::string texto = rtl::Trim(celda.toString());
    // Numero_StrtoFloat answering -99999 is taken as unreadable. An empty text is given the same
    // number, so the one test below covers both cases.
    const double valor = texto.empty() ? -99999 : Numero_StrtoFloat(texto);
    return valor == -99999 ? -1 : valor;
}

// A bracket number of the workbook: a whole number from 1 to `hasta`; 0 otherwise.
int TramoCelda(const excel::Worksheet& hoja, int fila, int columna, int hasta)
{
    const excel::Variant celda = hoja.cell(fila, columna);
    if (celda.isError()) return 0;
    const std::string texto = rtl::Trim(celda.toString());
    const int tramo = rtl::StrToIntDef(texto, 0);
    // The text must give the same number when read as an integer and as a decimal, and that number
    // must lie in range. With hasta at 5, "3" gives 3, while "2.5" and "6" give 0.
    const bool valido = tramo >= 1 && Numero_StrtoFloat(texto) == tramo && tramo <= hasta;
    return valido ? tramo : 0;
}

// Whether the cell ends the data rows: empty, or blank text.
bool CeldaVacia(const excel::Worksheet& hoja, int fila, int columna)
{
    const excel::Variant celda = hoja.cell(fila, columna);
    // An error value does not count as the end of the data. Its row is read and refused, where
    // ending there would drop the rows below it without a word.
    return !celda.isError() && rtl::Trim(celda.toString()).empty();
}

}  // namespace

// Reads and checks the sheet without sending anything. It stops at the first problem with a
// message in rechazo, and libro may then be partly filled, so it is to be used only after a true
// answer. Bracket numbers are checked against the totals last loaded into the form.
bool TF_SETUP_Comisiones_Priv::LeeLibroComisiones(const excel::Worksheet& hoja, TLibroComisiones& libro,
                                                  std::string& rechazo)
{
    const char* problemas[] = {"Problemas con Comision Agente. Proceso Cancelado",
                               "Problemas con Comision Supervisor. Proceso Cancelado",
                               "Problemas con Beneficios Laborales. Proceso Cancelado"};
    for (int i = 0; i < 3; ++i) {
        libro.Generales[i] = ValorCelda(hoja, 4 + i, 4);
        if (libro.Generales[i] == -1) {
            rechazo = problemas[i];
            return false;
        }
    }
    std::set<std::pair<int, int>> pares;
    for (int r = 10;; ++r) {
        // Counts data rows from 1, so sheet row 10 shows as 1, while the refusals below give the
        // row number of the sheet.
        Estado("Fila : " + std::to_string(r - 9));
        TFilaComision fila;
        fila.Prima = TramoCelda(hoja, r, 1, TotalTramosComi_old);
        fila.Temporalidad = TramoCelda(hoja, r, 2, TotalTramosTemp_old);
        fila.Comision = ValorCelda(hoja, r, 3);
        fila.Premio = ValorCelda(hoja, r, 4);
        // 0 and 100 are accepted. The helpers answer 0 for an unusable bracket and -1 for an
        // unusable value, so these tests also refuse empty, unreadable and error cells.
        if (fila.Prima == 0 || fila.Temporalidad == 0 || fila.Comision < 0 || fila.Comision > 100 ||
            fila.Premio < 0 || fila.Premio > 100) {
            rechazo = "Problemas en la Fila " + std::to_string(r) + ". Proceso Cancelado";
            return false;
        }
        // The group holds one value per pair of brackets.
        if (!pares.insert({fila.Prima, fila.Temporalidad}).second) {
            rechazo = "Tramo de Prima y Tramo de Temporalidad repetidos en la Fila " + std::to_string(r) +
                      ". Proceso Cancelado";
            return false;
        }
        libro.Filas.push_back(fila);
        // The end is looked for after a row has been accepted, so row 10 is required and a sheet
        // without data is refused. From then on column 2 of the next row decides: with rows 10 to
        // 21 filled and row 22 empty there, twelve rows are taken.
        if (CeldaVacia(hoja, r + 1, 2)) return true;
    }
}

void TF_SETUP_Comisiones_Priv::BB_CargarClick()
{
    if (ui::MessageDlg("Actualizara las comisiones utilizando Excel. ¿Desea continuar?",
                       ui::MsgDlgType::Confirmation, {ui::MsgDlgBtn::Yes, ui::MsgDlgBtn::No}, this) == ui::mrNo)
        return;
    ui::FileDialog OpenDialog1;
    OpenDialog1.Title = "Descarga de Comisiones";
    OpenDialog1.InitialDir = "C:\\";
    OpenDialog1.Filter = "Excel file|*.xlsx";
    OpenDialog1.FilterIndex = 1;
    OpenDialog1.DefaultExt = ".xlsx";
    if (!ui::host().ExecuteOpen(this, OpenDialog1)) return;
    const std::string archivo = rtl::Trim(OpenDialog1.FileName);
    if (archivo.empty()) return;

    // The whole workbook is read and checked before anything is sent: a
    // refused workbook begins no transaction.
    std::string rechazo;
    TResultadoTransaccion resultado;
    {
        ui::BusyScope ocupado{Prima.Modificar, Prima.Guardar, Temporalidad.Modificar, Temporalidad.Guardar,
                              BB_Inicializa, BB_Descargar, BB_Cargar, SB_Salir};
        TLibroComisiones libro;
        bool leido = false;
        // A workbook that cannot be opened or read leaves its message in resultado.error and leido
        // false. No transaction starts, and the user gets the same notice as for a transaction
        // that failed with an error.
        try {
            excel::Application Excel;
            leido = LeeLibroComisiones(Excel.open(archivo).sheet(1), libro, rechazo);
        } catch (const std::exception& error) {
            resultado.error = error.what();
        }
        if (leido) {
            resultado = EjecutaTransaccion([&](TTransaccion& t) {
                // The id is taken before the current group is changed, in the same order as in the
                // reset.
                const int nuevo = Maximo("Q_Max_ID_Comi") + 1;
                t.Update("Q_NoVig_Comi_General", productos_priv::SinParametros());
                t.Insert("Q_Ins_Comi_General", Pares({{"ID_GRUPO", std::to_string(nuevo)},
                                                      {"COMISION_GA", TextoExacto(libro.Generales[0])},
                                                      {"COMISION_SUPERV", TextoExacto(libro.Generales[1])},
                                                      {"BENEF_LAB", TextoExacto(libro.Generales[2])},
                                                      {"ID_VIGENTE", "S"},
                                                      {"ID_USUARIO", Usuario()},
                                                      {"FECHA_CREADO", productos_priv::FechaServidor()}}));
                // The pairs come from the workbook alone; unlike in GrabaTramos, nothing is
                // carried over from the previous group.
                for (const TFilaComision& fila : libro.Filas)
                    t.Insert("Q_Ins_Comi_Detalle", Pares({{"ID_GRUPO", std::to_string(nuevo)},
                                                          {"TRAMO_PRIMA", std::to_string(fila.Prima)},
                                                          {"TRAMO_PERIODO", std::to_string(fila.Temporalidad)},
                                                          {"COMISION", TextoExacto(fila.Comision)},
                                                          {"PREMIO", TextoExacto(fila.Premio)}}));
            });
        }
    }
    // Tested first because a refused workbook never reaches the transaction. Its resultado has no
    // error text, and the later branches would show the wrong message.
    if (!rechazo.empty()) {
        Informa(this, rechazo);  // the status panel keeps the row it stopped at
    } else if (resultado.exito) {
        Informa(this, "Proceso terminado exitosamente");
        Estado(" ");
        MuestraComisiones();
    } else if (resultado.error.empty()) {
        Informa(this, NoSeActualizo);
    } else {
        Informa(this, "Problemas en el proceso. Intente nuevamente");
        Estado(" ");
        // The display is read again after an error as well, so it shows what the server holds and
        // not what the upload meant to store.
        MuestraComisiones();
    }
}

void TF_SETUP_Comisiones_Priv::SB_SalirClick()
{
    Close();
}
