/*
 * Builds the profile screen that both product lines share: the bracket limits, the grid of profile
 * values, the commands and the status bar. A TLineaPerfiles record supplies what differs, such as
 * queries, columns and highlighting, and the constructor reads it while creating the widgets. The
 * layout comes afterwards, through DisponeCriterios and DisponePantalla, because both place
 * widgets that must already exist. The values in view belong to the key in claveMostrada_:
 * MuestraValoresDe records it, and RevisaCriterios empties the grid once the selectors stand for
 * another key.
 */
#include "PantallaPerfiles.h"

#include <QChildEvent>
#include <QEvent>
#include <QLineEdit>
#include <QGridLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

#include "COT_GENERALES.h"
#include "Listas.h"
#include "excel/Excel.h"
#include "COT_Rutinas.h"
#include "rtl/SysUtils.h"
#include "ui/FieldRule.h"
#include "ui/Host.h"
#include "ui/StatusBar.h"

namespace perfiles {

namespace {

// Each entry gives the two heading rows and the width of a grid column; its position in the list
// is the column number. The first two are the bracket bounds, which the grid keeps as fixed
// columns.
const std::vector<TColumnaPerfil> ColumnasRRVV = {
    {"Desde", "( S/. )", 89},     {"Hasta", "( S/. )", 89},       {"Perd", "Cont%", 45},
    {"TIR", "Min%", 45},          {"TIR", "Max%", 45},            {"TIR", "Def%", 45},
    {"TV", "Min%", 45},           {"TV", "Max%", 45},             {"TV", "Def%", 45},
    {"Costo Emi.", "Min (S/.)", 65}, {"Costo Emi.", "Max (S/.)", 65}, {"Costo Emi.", "Def (S/.)", 65},
    {"Com", "Min%", 45},          {"Com", "Max%", 45},            {"Com", "Def%", 45},
};

// The private grid's value columns take numbers of two decimals, as the
// grid shows them: percentages from 0 to 100, the issue cost in soles.
const TTipoNumero* const P = &TipoPorcentaje;
// Just the address is taken, so TipoMonto can be defined and initialised further down.
const TTipoNumero* const M = &TipoMonto;
// The 27 columns carry the type of number they take, except the two bracket bounds, which are
// fixed columns and are not typed.
const std::vector<TColumnaPerfil> ColumnasPriv = {
    {"Desde", "( S/. )", 89},        {"Hasta", "( S/. )", 89},          {"Perd", "Cont%", 45, P},
    {"TIR", "Min%", 45, P},          {"TIR", "Max%", 45, P},            {"TIR", "Def%", 45, P},
    {"Tec.", "Min%", 45, P},         {"Tec.", "Max%", 45, P},           {"Tec.", "Def%", 45, P},
    {"Costo Emi.", "Min (S/.)", 65, M}, {"Costo Emi.", "Max (S/.)", 65, M}, {"Costo Emi.", "Def (S/.)", 65, M},
    {"Com 0", "Min%", 45, P},        {"Com 0", "Max%", 45, P},          {"Com 1", "Min%", 45, P},
    {"Com 1", "Max%", 45, P},        {"Com 2", "Min%", 45, P},          {"Com 2", "Max%", 45, P},
    {"Com 3", "Min%", 45, P},        {"Com 3", "Max%", 45, P},          {"Com 4", "Min%", 45, P},
    {"Com 4", "Max%", 45, P},        {"Emi. % Prima", "Min (%)", 75, P}, {"Emi. % Prima", "Max (%)", 75, P},
    {"Emi. % Prima", "Def (%)", 75, P}, {"TIR", "Duration 1", 60, P},   {"TIR", "Duration 2", 60, P},
};

}  // namespace

// The arguments are the number of decimals, the lowest and the highest value, both ends included:
// 100 is a valid percentage.
const TTipoNumero TipoPorcentaje = TTipoNumero::Decimal(2, 0, 100);
const TTipoNumero TipoMonto = TTipoNumero::Decimal(2, 0, 9999999.99);
const TTipoNumero TipoLimite = TTipoNumero::Decimal(2, 0, 999999999.99);
// Above 0 and below 100, in hundredths.
const TTipoNumero TipoDuration = TTipoNumero::Decimal(2, 0.01, 99.99);

// The column lists must stay above this record and the next. Objects of one file are initialised
// in the order of their definition, and these two are built from the lists.
const TLineaPerfiles LineaRRVV = {
    "Q_SelTramosN", "Q_max_Ajuste", "Q_Ins_Ajuste", {}, "Guardar Tramos", ColumnasRRVV, false, true, true, true,
};

const TLineaPerfiles LineaPriv = {
    "Q_SelTramosN_Priv", "Q_max_Ajuste_Priv", "Q_Ins_Ajuste_Priv", {"P", "V"}, "Guardar", ColumnasPriv, true, false,
    false, false,
};

}  // namespace perfiles

using namespace perfiles;

namespace {

// The life grid's painter: as DibujaCeldaCentrada, with the current value
// cell bold in the hot-light colour on the info-tip colour.
void DibujaCeldaPerfil(ui::TStringGrid& grid, QPainter& painter, const QRect& Rect, int ACol, int ARow,
                       const ui::GridDrawState& State)
{
    // Headings, the two bound columns and cells without the focus go to the shared painter, so the
    // code below deals with a single value cell at a time.
    if (State.Fixed || ACol < 2 || !State.Focused) {
        DibujaCeldaCentrada(grid, painter, Rect, ACol, ARow, State);
        return;
    }
    const QPalette& paleta = grid.palette();
    // The whole rectangle is filled first, because this branch bypasses the shared painter and has
    // to cover the earlier drawing itself.
    painter.fillRect(Rect, paleta.color(QPalette::ToolTipBase));
    QFont negrita = grid.font();
    negrita.setBold(true);
    painter.setFont(negrita);
    painter.setPen(paleta.color(QPalette::Highlight));
    painter.drawText(Rect.adjusted(0, 2, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
                     QString::fromStdString(grid.Cell(ACol, ARow)));
}

// The life bracket grid's painter: as DibujaCeldaCentrada, with the limit
// column's current cell bold in the window-text colour on the button face and
// its other cells black on the window colour.
void DibujaCeldaLimite(ui::TStringGrid& grid, QPainter& painter, const QRect& Rect, int ACol, int ARow,
                       const ui::GridDrawState& State)
{
    // Column 2 holds the limits. All its cells below the heading are drawn here, focused or not;
    // the rest go to the shared painter.
    if (State.Fixed || ACol != 2) {
        DibujaCeldaCentrada(grid, painter, Rect, ACol, ARow, State);
        return;
    }
    const QPalette& paleta = grid.palette();
    QFont letra = grid.font();
    // `letra` is a copy, so the bold weight does not reach the font of the grid.
    letra.setBold(State.Focused);
    painter.fillRect(Rect, State.Focused ? paleta.color(QPalette::Button) : paleta.color(QPalette::Base));
    painter.setFont(letra);
    painter.setPen(State.Focused ? paleta.color(QPalette::WindowText) : QColor(Qt::black));
    painter.drawText(Rect.adjusted(0, 2, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
                     QString::fromStdString(grid.Cell(ACol, ARow)));
}

QPushButton* Boton(const char* nombre, const char* texto, QWidget* parent)
{
    auto* boton = new QPushButton(QString::fromUtf8(texto), parent);
    boton->setObjectName(nombre);
    return boton;
}

}  // namespace

// linea_ is set before the body because CreaGrupoTramos and PreparaGrillaPerfiles read it. GB2 and
// the screen itself get no layout here: the selectors differ by line, and DisponeCriterios and
// DisponePantalla arrange the widgets once those exist.
TPantallaPerfiles::TPantallaPerfiles(QWidget* parent, const TLineaPerfiles& linea)
    : ui::TForm(parent), linea_(linea)
{
    Panel1 = PanelTitulo("Set-Up de Perfiles", this, TEstiloTitulo::Marco);
    GB1 = CreaGrupoTramos();
    // The brackets are stored by their own command, the profile values by theirs.
    DeclarePart(GB1);

    GB2 = new QGroupBox(" Perfiles ", this);
    GB2->setObjectName("GB2");
    BB_Buscar = Boton("BB_Buscar", "&Buscar", GB2);
    SG1 = new ui::TStringGrid(GB2);
    SG1->setObjectName("SG1");
    DeclarePart(SG1);
    PreparaGrillaPerfiles();

    BB_Excel = Boton("BB_Excel", "Descargar Perfiles", this);
    BitBtn1 = Boton("BitBtn1", "Cargar Perfiles", this);
    BB_Verifica = Boton("BB_Verifica", "Verifica", this);
    BB_Inicializa = Boton("BB_Inicializa", "Inicializa", this);
    SB_Salir = Boton("SB_Salir", "Salir", this);

    SBar = new ui::TStatusBar("SBar", 500, this);

    connect(SB_Salir, &QPushButton::clicked, this, &TPantallaPerfiles::SB_SalirClick);
    connect(BB_Excel, &QPushButton::clicked, this, [this] { BB_ExcelClick(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    EnterSiguienteControl(this);
    MinimizaAplicacion(this);
}

// Builds the bracket group in its locked state: the grid and BB_GuardarTramos are disabled and the
// count is read-only, so no limit can be changed before the screen unlocks them.
QGroupBox* TPantallaPerfiles::CreaGrupoTramos()
{
    auto* grupo = new QGroupBox(QString::fromUtf8(" Límite de Tramos de Capital de Pensión "), this);
    grupo->setObjectName("GB1");
    SG_Tramos = new ui::TStringGrid(grupo);
    SG_Tramos->setObjectName("SG_Tramos");
    SG_Tramos->ColCount = 3;
    SG_Tramos->FixedCols = 0;
    SG_Tramos->FixedRows = 1;
    SG_Tramos->DefaultRowHeight = 16;
    SG_Tramos->ColWidths[0] = -1;
    SG_Tramos->ColWidths[1] = 50;
    SG_Tramos->ColWidths[2] = 250;
    SG_Tramos->Cells[1][0] = "Tramo";
    SG_Tramos->Cells[2][0] = "Límite Superior (S/.) ";
    SG_Tramos->setFocusPolicy(Qt::ClickFocus);
    SG_Tramos->setCellPainter(linea_.ResaltaLimiteActual ? ui::CellPainter(DibujaCeldaLimite)
                                                         : ui::CellPainter(DibujaCeldaCentrada));
    SG_Tramos->setEnabled(false);
    SG_Tramos->OnKeyPress = FiltraTeclaDecimal;  // a limit in soles
    SigueTecleo(SG_Tramos, limitesTecleados_);
    // Only the limits are typed: the bracket numbers are not.
    connect(SG_Tramos, &ui::TStringGrid::OnSelectCell, this, [this](int ACol, int, bool&) {
        // goEditing holds for the whole grid, so it is switched at each selection: entering column
        // 1 takes it off, and entering another column puts it back.
        SG_Tramos->Options = ACol == 1 ? SG_Tramos->Options >> ui::goEditing : SG_Tramos->Options << ui::goEditing;
    });

    GroupBox1 = new QGroupBox(" Numero de Tramos ", grupo);
    GroupBox1->setObjectName("GroupBox1");
    CE_Tramos = new ui::TEdit(GroupBox1);
    CE_Tramos->setObjectName("CE_Tramos");
    CE_Tramos->ReadOnly = true;
    CE_Tramos->setFocusPolicy(Qt::ClickFocus);
    DeclaraNumero(CE_Tramos, "Numero de Tramos", TTipoNumero::Entero(2, 10));
    // One handler serves three events. A mouse click into the field can raise Enter and then
    // Click, so CE_TramosClick has to bear running twice in a row.
    ui::ConnectFieldRule(CE_Tramos, {ui::FieldEvent::Click, ui::FieldEvent::Enter, ui::FieldEvent::Exit},
                         [this] { CE_TramosClick(); });
    auto* cantidad = new QGridLayout(GroupBox1);
    DisponeCampos(cantidad, {{"Numero de Tramos", CE_Tramos}});

    BB_tramos = Boton("BB_tramos", "Modificar", grupo);
    BB_GuardarTramos = Boton("BB_GuardarTramos", linea_.CaptionGuardarTramos, grupo);
    BB_GuardarTramos->setEnabled(false);
    connect(BB_tramos, &QPushButton::clicked, this, &TPantallaPerfiles::BB_tramosClick);

    auto* layout = new QGridLayout(grupo);
    layout->addWidget(SG_Tramos, 0, 0, 4, 1);
    layout->addWidget(GroupBox1, 0, 1);
    layout->addWidget(BB_tramos, 1, 1);
    layout->addWidget(BB_GuardarTramos, 2, 1);
    // The empty row 3 takes the spare height, which keeps the count and the two buttons at the top
    // beside the grid.
    layout->setRowStretch(3, 1);
    return grupo;
}

void TPantallaPerfiles::PreparaGrillaPerfiles()
{
    const auto& columnas = linea_.Columnas;
    SG1->ColCount = static_cast<int>(columnas.size());
    // Two heading rows and 11 rows for brackets. Other code here counts on data starting at row 2
    // and column 2.
    SG1->RowCount = 13;
    SG1->FixedRows = 2;
    SG1->FixedCols = 2;
    SG1->DefaultRowHeight = 16;
    // Row 0 takes the title and row 1 the subtitle, such as "TIR" over "Min%".
    for (int c = 0; c < static_cast<int>(columnas.size()); ++c) {
        SG1->ColWidths[c] = columnas[c].Ancho;
        SG1->Cells[c][0] = columnas[c].Titulo;
        SG1->Cells[c][1] = columnas[c].Subtitulo;
    }
    // Wider than most screens: it scrolls sideways with the limits in view.
    SG1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SG1->setProperty("desplazaColumnas", true);
    SG1->setCellPainter(linea_.ResaltaCeldaActual ? ui::CellPainter(DibujaCeldaPerfil)
                                                  : ui::CellPainter(DibujaCeldaCentrada));
    SG1->OnKeyPress = FiltraTeclaDecimal;  // every value typed is a number
    if (linea_.GrillaEditable)
        SG1->Options = SG1->Options << ui::goEditing;
    else
        SG1->Options = SG1->Options >> ui::goEditing;
    // Disabled until there are values to show; RevisaCriterios returns the grid to this state.
    SG1->setEnabled(false);
}

// Starts at row 2 and column 2, so the headings and the bracket bounds stay. With 15 columns and
// 13 rows that clears 13 by 11 cells.
void TPantallaPerfiles::LimpiaValores()
{
    for (int r = 2; r < SG1->RowCount; ++r)
        for (int c = 2; c < SG1->ColCount; ++c) SG1->Cells[c][r] = "";
}

// Call this after the grid is filled: MarkValuesRead takes the contents as those read, the base
// against which typed changes are told. The key must not be empty, because an empty one means that
// no values are shown.
void TPantallaPerfiles::MuestraValoresDe(std::vector<std::string> clave)
{
    claveMostrada_ = std::move(clave);
    MarkValuesRead(SG1);
}

void TPantallaPerfiles::RevisaCriterios()
{
    // Nothing to do when no values are shown or the selectors still stand for the same key.
    // ClaveElegida must give its parts in the order used for MuestraValoresDe, or equal choices
    // would compare as different.
    if (claveMostrada_.empty() || ClaveElegida() == claveMostrada_) return;
    // From here on, further changes return at the test above until new values are recorded. Going
    // back to the former choice therefore does not bring its values back; they have to be read
    // again.
    claveMostrada_.clear();
    LimpiaValores();
    SG1->setEnabled(false);
    OlvidaValores();
}

void TPantallaPerfiles::CriterioCambiado()
{
    RevisaCriterios();
}

// The text is set at each call, but painting and pending input run at most once every 40 ms. A
// loop that reports each millisecond repaints about 25 times a second instead of 1000.
void TPantallaPerfiles::Progreso(const std::string& texto, bool procesa)
{
    SBar->showMessage(QString::fromStdString(texto));
    const auto ahora = std::chrono::steady_clock::now();
    // This return also skips ProcessMessages, so a caller cannot count on input being handled at
    // each call.
    if (ahora - ultimoRepinte_ < std::chrono::milliseconds(40)) return;
    ultimoRepinte_ = ahora;
    SBar->repaint();
    // Lets clicks and keys through while the caller is still at work, so other handlers may run
    // before this returns.
    if (procesa) ui::ProcessMessages();
}

// GB2 and SG1 must exist already: the selector is a child of the one and guards the typed values
// of the other.
ui::TComboBox* TPantallaPerfiles::Selector(const char* nombre)
{
    auto* selector = new ui::TComboBox(GB2);
    selector->setObjectName(nombre);
    selector->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // A pick that would throw typed values away asks first; No keeps them
    // under the choices they were read for.
    DiscardsTyped(selector, SG1);
    // Each pick leads to RevisaCriterios, so values read for one choice do not stay in view under
    // another.
    connect(selector, &ui::TComboBox::OnChange, this, &TPantallaPerfiles::CriterioCambiado);
    return selector;
}

QGridLayout* TPantallaPerfiles::DisponeCriterios(std::initializer_list<TCampo> selectores)
{
    auto* perfil = new QGridLayout(GB2);
    // DisponeCampos answers the row below the selectors, so the grid moves down by itself when a
    // line has more of them.
    const int fila = DisponeCampos(perfil, selectores, 0, 2);
    perfil->addWidget(BB_Buscar, 0, 4);
    perfil->addWidget(SG1, fila, 0, 1, 5);
    return perfil;
}

// GB1 is not placed here; it appears in the layout only through `superior`, whose ownership passes
// to the grid layout.
void TPantallaPerfiles::DisponePantalla(QLayoutItem* superior)
{
    auto* comandos = new QVBoxLayout;
    // The order of this list is the order of the buttons from top to bottom; the stretch after it
    // pushes the exit to the lower end.
    for (QWidget* comando : {BB_Excel, BitBtn1, BB_Verifica, BB_Inicializa}) comandos->addWidget(comando);
    comandos->addStretch();
    comandos->addWidget(SB_Salir);

    auto* layout = new QGridLayout(this);
    layout->addWidget(Panel1, 0, 0, 1, 2);
    layout->addItem(superior, 1, 0);
    layout->addWidget(GB2, 2, 0);
    layout->addLayout(comandos, 1, 1, 2, 1);
    layout->addWidget(SBar, 3, 0, 1, 2);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Fills a TDescarga with texts and callbacks and leaves the run to DescargaExcel. The callbacks
// hold references to the parameters and locals of this method, so they are valid just until it
// returns and must not be kept for later.
void TPantallaPerfiles::DescargaPerfiles(
    const std::vector<std::pair<int, const char*>>& titulos, const std::vector<std::vector<std::string>>& dimensiones,
    const std::function<std::string(int)>& avance,
    const std::function<void(excel::Worksheet&, int, const std::vector<std::string>&)>& escribeFila,
    const std::function<void()>& lectura)
{
    TDescarga descarga;
    descarga.Confirmacion = "Descargará los perfiles vigentes a Excel. ¿Desea continuar?";
    descarga.Titulo = "Descarga de Perfiles";
    descarga.NombrePropuesto = "Perfiles";
    descarga.TextoExito = "La información se ha descargado en forma exitosa.";
    descarga.TextoFalla =
        "Se han producido problemas en el proceso de descarga de la información. Intente nuevamente";
    // The screen keeps its status bar itself: a failure leaves the last
    // progress text in view; only a download that wrote every row clears it.
    descarga.Comandos = Comandos();
    // An empty std::function throws when called, so Lectura is set just when there is something to
    // read. The wrapper supplies the true that Lectura has to answer, as `lectura` itself returns
    // nothing.
    if (lectura)
        descarga.Lectura = [&lectura] {
            lectura();
            return true;
        };
    descarga.Escribe = [&](excel::Application&, excel::Workbook& libro) {
        Progreso("Generando Planilla Excel !!", true);
        excel::Worksheet& hoja = libro.activeSheet();
        // Headings go to sheet row 2 and the data starts below it: `fila` counts from 1, so the
        // first combination is written to row 3 and the fifth to row 7.
        for (const auto& [columna, titulo] : titulos) hoja.setText(2, columna, titulo);
        int fila = 0;
        RecorreCombinaciones(dimensiones, [&](const std::vector<std::string>& clave) {
            ++fila;
            // Reported before the row is written, so the text left in view after a failure is that
            // of the row being written.
            Progreso(avance(fila), true);
            escribeFila(hoja, fila + 2, clave);
            return true;
        });
        Progreso(" ");
    };
    DescargaExcel(this, descarga);
}

// Both questions need a Yes; a No to the first ends it without asking the second.
bool TPantallaPerfiles::ConfirmaInicializacion()
{
    return Pregunta("Inicializara los perfiles ¿Desea continuar?") &&
           Pregunta("Esta seguro de ejecutar inicializacion de perfiles?");
}

// DescargaPerfiles hands this list to the download as its Comandos. A button added to the screen
// has to be added here as well to be among them.
std::vector<QWidget*> TPantallaPerfiles::Comandos() const
{
    return {BB_tramos, BB_GuardarTramos, BB_Buscar, BB_Excel, BitBtn1, BB_Verifica, BB_Inicializa, SB_Salir,
            SG_Tramos, CE_Tramos, SG1};
}

void TPantallaPerfiles::Informa(const std::string& texto)
{
    rutinas::Informa(this, texto);
}

void TPantallaPerfiles::Advierte(const std::string& texto)
{
    rutinas::Advierte(this, texto);
}

void TPantallaPerfiles::Error(const std::string& texto)
{
    rutinas::Error(this, texto);
}

bool TPantallaPerfiles::Pregunta(const std::string& texto)
{
    return rutinas::Pregunta(this, texto);
}

// A No to the confirmation and a cancelled dialog both give "", so the caller needs a single test
// for emptiness before opening the workbook.
std::string TPantallaPerfiles::EligeLibro(const std::string& confirmacion)
{
    if (!Pregunta(confirmacion)) return {};
    ui::FileDialog OpenDialog1 = DialogoExcel("Descarga de Perfiles", "");
    if (!ui::host().ExecuteOpen(this, OpenDialog1)) return {};
    // A name made of blanks alone also becomes "" and counts as no choice.
    return rtl::Trim(OpenDialog1.FileName);
}

void TPantallaPerfiles::SB_SalirClick()
{
    Close();
}
