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
#include "ui/Host.h"
#include "ui/StatusBar.h"

namespace perfiles {

namespace {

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
const TTipoNumero* const M = &TipoMonto;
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

const TTipoNumero TipoPorcentaje = TTipoNumero::Decimal(2, 0, 100);
const TTipoNumero TipoMonto = TTipoNumero::Decimal(2, 0, 9999999.99);
const TTipoNumero TipoLimite = TTipoNumero::Decimal(2, 0, 999999999.99);
// Above 0 and below 100, in hundredths.
const TTipoNumero TipoDuration = TTipoNumero::Decimal(2, 0.01, 99.99);

const TLineaPerfiles LineaRRVV = {
    "Q_SelTramosN", "Q_max_Ajuste", "Q_Ins_Ajuste", {}, "Guardar Tramos", ColumnasRRVV, false, true, true, true,
};

const TLineaPerfiles LineaPriv = {
    "Q_SelTramosN_Priv", "Q_max_Ajuste_Priv", "Q_Ins_Ajuste_Priv", {"P", "V"}, "Guardar", ColumnasPriv, true, false,
    false, false,
};

std::vector<TCodigo> LeeCodigos(const std::string& consulta, std::initializer_list<int> clave)
{
    T_Param_Query_Cliente Params1;
    Inicializa_Params(Params1);
    if (clave.size() > 0) {
        std::vector<TCodigo> lista;
        for (const TFilaLista& fila : LeeLista(consulta, Params1, clave))
            if (!rtl::Trim(fila[0]).empty()) lista.push_back({fila[0], fila[1]});
        return lista;
    }
    T_ComboBox_line respuesta;
    Call_Query(consulta, Params1, respuesta);
    std::vector<TCodigo> lista;
    for (int j = 0; j < T_ComboBox_line::Rows; ++j) {
        if (rtl::Trim(respuesta.at(j, 0)).empty()) break;
        lista.push_back({respuesta.at(j, 0), respuesta.at(j, 1)});
    }
    return lista;
}

void LlenaSelector(ui::TComboBox* selector, const std::vector<TCodigo>& lista, const std::string& primero,
                   const std::function<std::string(const TCodigo&)>& texto)
{
    selector->Items.Clear();
    selector->Items.Add(primero);
    for (const TCodigo& codigo : lista) selector->Items.Add(texto ? texto(codigo) : codigo.Descripcion);
    selector->ItemIndex = 0;
}

std::string CodigoElegido(const ui::TComboBox* selector, const std::vector<TCodigo>& lista)
{
    const int item = selector->ItemIndex;
    if (item < 1 || item > static_cast<int>(lista.size())) return {};
    return lista[item - 1].Codigo;
}

std::vector<std::string> Codigos(const std::vector<TCodigo>& lista)
{
    std::vector<std::string> codigos;
    for (const TCodigo& codigo : lista) codigos.push_back(rtl::Trim(codigo.Codigo));
    return codigos;
}

std::vector<std::string> LeeLimites(const std::string& consulta)
{
    T_Param_Query_Cliente Params1;
    Inicializa_Params(Params1);
    T_ComboBox_line respuesta;
    Call_Query(consulta, Params1, respuesta);
    std::vector<std::string> limites;
    for (int j = 0; j < T_ComboBox_line::Rows; ++j) {
        if (rtl::Trim(respuesta.at(j, 0)).empty()) break;
        limites.push_back(respuesta.at(j, 2));
    }
    return limites;
}

int ConsultaEntero(const std::string& consulta)
{
    T_Param_Query_Cliente Params1;
    Inicializa_Params(Params1);
    T_ComboBox_line respuesta;
    Call_Query(consulta, Params1, respuesta);
    return rtl::StrToInt(rtl::Trim(respuesta[0][0]));
}

int Entero(const std::string& celda, int siNo)
{
    return rtl::StrToIntDef(rtl::Trim(celda), siNo);
}

bool RecorreCombinaciones(const std::vector<std::vector<std::string>>& dimensiones,
                          const std::function<bool(const std::vector<std::string>&)>& paso)
{
    for (const auto& dimension : dimensiones)
        if (dimension.empty()) return true;
    std::vector<std::size_t> posicion(dimensiones.size(), 0);
    std::vector<std::string> clave(dimensiones.size());
    while (true) {
        for (std::size_t d = 0; d < dimensiones.size(); ++d) clave[d] = dimensiones[d][posicion[d]];
        if (!paso(clave)) return false;
        std::size_t d = dimensiones.size();
        while (d > 0) {
            --d;
            if (++posicion[d] < dimensiones[d].size()) break;
            posicion[d] = 0;
            if (d == 0) return true;
        }
        if (dimensiones.empty()) return true;
    }
}

std::vector<std::string> Numeros(int desde, int hasta)
{
    std::vector<std::string> numeros;
    for (int n = desde; n <= hasta; ++n) numeros.push_back(std::to_string(n));
    return numeros;
}

TValorLeido LeeValor(const std::string& mostrado, const std::string& desplegado, const std::string& servidor,
                     const TTipoNumero& tipo)
{
    // A cell typed in has no display to compare with: what it shows, even
    // emptied, is what is read.
    if (!desplegado.empty() && mostrado == desplegado)
        if (const std::optional<double> valor = LeeNumero(servidor)) {
            TValorLeido leido;
            leido.Lectura.Valor = *valor;
            leido.Envio = servidor;
            return leido;
        }
    TValorLeido leido{LeeNumeroTipo(mostrado, tipo), {}};
    if (leido.Lectura.Valor) leido.Envio = TextoNumero(*leido.Lectura.Valor);
    return leido;
}

namespace {

// Watches the editors a grid opens: a key typed in one marks its cell.
class VigiaEditores : public QObject {
public:
    VigiaEditores(ui::TStringGrid* grid, TCeldas& celdas) : QObject(grid), grid_(grid), celdas_(celdas) {}

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::ChildPolished) return false;
        auto* editor = qobject_cast<QLineEdit*>(static_cast<QChildEvent*>(event)->child());
        if (editor == nullptr || editor->property("zoziz_vigilado").toBool()) return false;
        editor->setProperty("zoziz_vigilado", true);
        connect(editor, &QLineEdit::textEdited, this,
                [this] { celdas_.insert({grid_->currentColumn(), grid_->currentRow()}); });
        return false;
    }

private:
    ui::TStringGrid* grid_;
    TCeldas& celdas_;
};

}  // namespace

void SigueTecleo(ui::TStringGrid* grid, TCeldas& celdas)
{
    grid->viewport()->installEventFilter(new VigiaEditores(grid, celdas));
}

std::vector<std::string> LimitesNuevos(const std::vector<std::string>& limites, int anterior, int nueva)
{
    std::vector<std::string> nuevos;
    std::string previo = anterior >= 2 && anterior - 2 < static_cast<int>(limites.size()) ? limites[anterior - 2] : "";
    for (int r = anterior; r <= nueva - 1; ++r) {
        double valor = 0;
        if (r != 1) {
            const std::optional<double> leido = LeeNumero(previo);
            if (!leido) throw rtl::EConvertError("'" + previo + "' no es un número válido");
            valor = *leido;
        }
        previo = rtl::FormatFloat("#,##0.00", valor + 1000);
        nuevos.push_back(previo);
    }
    return nuevos;
}

std::string RevisaLimites(const std::vector<TLimiteTramo>& limites)
{
    double anterior = 0;
    for (std::size_t k = 0; k < limites.size(); ++k) {
        const std::string& mostrado = limites[k].Mostrado;
        const TLecturaNumero& lectura = limites[k].Leido.Lectura;
        const std::optional<double> numero = lectura.Valor ? lectura.Valor : LeeNumero(mostrado);
        std::string motivo;
        if (rtl::Trim(mostrado).empty() && !lectura.Valor)
            motivo = "falta el límite.";
        else if (!numero)
            motivo = "\"" + mostrado + "\" no es un número." + lectura.Sugerencia;
        else if (*numero <= 0)
            motivo = "el límite debe ser mayor que cero.";
        else if (!lectura)
            motivo = lectura.Motivo + ".";
        else if (k > 0 && *numero <= anterior)
            motivo = "el límite debe ser mayor que el de la fila " + std::to_string(k) + ".";
        if (!motivo.empty())
            return "Tramos inválidos. Revise.\rFila " + std::to_string(k + 1) + ", columna Límite Superior (S/.): " +
                   motivo;
        anterior = *numero;
    }
    return {};
}

bool LimitesValidos(const std::vector<std::string>& limites)
{
    std::vector<TLimiteTramo> leidos;
    for (const std::string& limite : limites) leidos.push_back({limite, LeeValor(limite, {}, {}, TipoLimite)});
    return RevisaLimites(leidos).empty();
}

}  // namespace perfiles

using namespace perfiles;

namespace {

// The life grid's painter: as DibujaCeldaCentrada, with the current value
// cell bold in the hot-light colour on the info-tip colour.
void DibujaCeldaPerfil(ui::TStringGrid& grid, QPainter& painter, const QRect& Rect, int ACol, int ARow,
                       const ui::GridDrawState& State)
{
    if (State.Fixed || ACol < 2 || !State.Focused) {
        DibujaCeldaCentrada(grid, painter, Rect, ACol, ARow, State);
        return;
    }
    const QPalette& paleta = grid.palette();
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
    if (State.Fixed || ACol != 2) {
        DibujaCeldaCentrada(grid, painter, Rect, ACol, ARow, State);
        return;
    }
    const QPalette& paleta = grid.palette();
    QFont letra = grid.font();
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

TPantallaPerfiles::TPantallaPerfiles(QWidget* parent, const TLineaPerfiles& linea)
    : ui::TForm(parent), linea_(linea)
{
    Panel1 = PanelTitulo("Set-Up de Perfiles", this, TEstiloTitulo::Marco);
    GB1 = CreaGrupoTramos();

    GB2 = new QGroupBox(" Perfiles ", this);
    GB2->setObjectName("GB2");
    BB_Buscar = Boton("BB_Buscar", "&Buscar", GB2);
    SG1 = new ui::TStringGrid(GB2);
    SG1->setObjectName("SG1");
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
    SigueTecleo(SG_Tramos, limitesTecleados_);
    // Only the limits are typed: the bracket numbers are not.
    connect(SG_Tramos, &ui::TStringGrid::OnSelectCell, this, [this](int ACol, int, bool&) {
        SG_Tramos->Options = ACol == 1 ? SG_Tramos->Options >> ui::goEditing : SG_Tramos->Options << ui::goEditing;
    });

    GroupBox1 = new QGroupBox(" Numero de Tramos ", grupo);
    GroupBox1->setObjectName("GroupBox1");
    CE_Tramos = new ui::TEdit(GroupBox1);
    CE_Tramos->setObjectName("CE_Tramos");
    CE_Tramos->ReadOnly = true;
    CE_Tramos->setFocusPolicy(Qt::ClickFocus);
    DeclaraNumero(CE_Tramos, "Numero de Tramos", TTipoNumero::Entero(2, 10));
    CE_Tramos->installEventFilter(this);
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
    layout->setRowStretch(3, 1);
    return grupo;
}

void TPantallaPerfiles::PreparaGrillaPerfiles()
{
    const auto& columnas = linea_.Columnas;
    SG1->ColCount = static_cast<int>(columnas.size());
    SG1->RowCount = 13;
    SG1->FixedRows = 2;
    SG1->FixedCols = 2;
    SG1->DefaultRowHeight = 16;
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
    if (linea_.GrillaEditable)
        SG1->Options = SG1->Options << ui::goEditing;
    else
        SG1->Options = SG1->Options >> ui::goEditing;
    SG1->setEnabled(false);
}

bool TPantallaPerfiles::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == CE_Tramos && !CE_Tramos->ReadOnly &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::FocusIn ||
         event->type() == QEvent::FocusOut))
        CE_TramosClick();
    return ui::TForm::eventFilter(watched, event);
}

int TPantallaPerfiles::MuestraTramos()
{
    const std::vector<std::string> limites = LeeLimites(linea_.SelTramos);
    limitesLeidos_ = limites;
    limitesTecleados_.clear();
    const int L = static_cast<int>(limites.size());
    SG_Tramos->RowCount = L + 1;
    SG1->RowCount = L + 3;
    SG1->Cells[0][2] = "0";
    for (int i = 1; i <= L; ++i) {
        const std::string limite = DespliegueFloat(limites[i - 1], 2);
        SG_Tramos->Cells[1][i] = std::to_string(i);
        SG_Tramos->Cells[2][i] = limite;
        SG1->Cells[1][i + 1] = limite;
        SG1->Cells[0][i + 2] = limite;
    }
    SG1->Cells[1][L + 2] = ">>";
    CE_Tramos->Text = std::to_string(L + 1);
    TotalTramos_old = L + 1;
    return L + 1;
}

void TPantallaPerfiles::LimpiaValores()
{
    for (int r = 2; r < SG1->RowCount; ++r)
        for (int c = 2; c < SG1->ColCount; ++c) SG1->Cells[c][r] = "";
}

void TPantallaPerfiles::MuestraValoresDe(std::vector<std::string> clave)
{
    claveMostrada_ = std::move(clave);
    elegidosMostrados_.clear();
    for (const ui::TComboBox* selector : criterios_) elegidosMostrados_.push_back(selector->ItemIndex);
}

void TPantallaPerfiles::RevisaCriterios()
{
    if (claveMostrada_.empty() || ClaveElegida() == claveMostrada_) return;
    claveMostrada_.clear();
    LimpiaValores();
    SG1->setEnabled(false);
    OlvidaValores();
}

void TPantallaPerfiles::CriterioCambiado()
{
    if (MuestraValores() && ClaveElegida() != claveMostrada_ && HayValoresTecleados() &&
        !Pregunta("¿Desea descartar los valores ingresados?")) {
        // The values stay, under the choices they were read for.
        for (std::size_t k = 0; k < criterios_.size() && k < elegidosMostrados_.size(); ++k)
            criterios_[k]->ItemIndex = elegidosMostrados_[k];
        return;
    }
    RevisaCriterios();
}

void TPantallaPerfiles::BB_tramosClick()
{
    if (!Pregunta("¿Desea modificar los tramos?")) return;
    CE_Tramos->setEnabled(true);
    CE_Tramos->ReadOnly = false;
    if (linea_.CantidadEnAqua) CE_Tramos->setStyleSheet("background-color: aqua;");
    BB_GuardarTramos->setEnabled(true);
    SG_Tramos->setEnabled(true);
}

void TPantallaPerfiles::CE_TramosClick()
{
    AplicaCantidad();
}

std::optional<int> TPantallaPerfiles::AplicaCantidad()
{
    if (enReglaCantidad_) return std::nullopt;  // the rule's own message moves the focus
    enReglaCantidad_ = true;
    struct Fin {
        bool& activo;
        ~Fin() { activo = false; }
    } fin{enReglaCantidad_};

    const std::optional<int> leida = LeeCantidad();
    if (!leida) return std::nullopt;
    const int cantidad = *leida;

    std::vector<std::string> nuevos;
    if (cantidad > TotalTramos_old) {
        try {
            std::vector<std::string> mostrados;
            for (int r = 1; r <= TotalTramos_old - 1; ++r) mostrados.push_back(SG_Tramos->Cell(2, r));
            nuevos = LimitesNuevos(mostrados, TotalTramos_old, cantidad);
        } catch (const std::exception& error) {
            // An unreadable previous limit: the count is not taken.
            CE_Tramos->Text = std::to_string(TotalTramos_old);
            ui::host().ShowException(this, error);
            return std::nullopt;
        }
    }
    const int anterior = TotalTramos_old;
    SG_Tramos->RowCount = cantidad;
    for (int r = anterior; r <= cantidad - 1; ++r) {
        SG_Tramos->Cells[1][r] = std::to_string(r);
        SG_Tramos->Cells[2][r] = nuevos[r - anterior];
    }
    TotalTramos_old = cantidad;
    return cantidad;
}

std::optional<int> TPantallaPerfiles::LeeCantidad()
{
    // A whole number only: "0,4", "4.5" or "5 5" is refused, never read as 4, 45 or 55.
    const TLecturaNumero lectura = LeeCampo(CE_Tramos);
    if (!lectura) {
        const std::optional<double> numero = LeeNumero(CE_Tramos->Text);
        const bool fueraDeRango = numero && *numero == std::floor(*numero);
        Informa(std::string(fueraDeRango ? "Total tramos no puede ser menor a 2 ni superior a 10"
                                         : "Cantidad de tramos debe ser numero Valido. Intente nuevamente") +
                "\r" + RechazoCampo(CE_Tramos, lectura));
        CE_Tramos->Text = std::to_string(TotalTramos_old);
        return std::nullopt;
    }
    return static_cast<int>(*lectura.Valor);
}

std::optional<int> TPantallaPerfiles::CantidadAGrabar()
{
    const std::optional<int> cantidad = LeeCantidad();
    // A count typed and not yet applied to the grid (its edit kept the
    // focus) gets its new rows as on leaving the edit.
    if (cantidad && SG_Tramos->RowCount < *cantidad) return AplicaCantidad();
    return cantidad;
}

std::vector<TLimiteTramo> TPantallaPerfiles::LimitesDeGrilla(int cantidad) const
{
    std::vector<TLimiteTramo> limites;
    for (int r = 1; r <= cantidad - 1; ++r) {
        const bool leido = r <= static_cast<int>(limitesLeidos_.size());
        const bool tecleado = limitesTecleados_.count({2, r}) > 0;
        const std::string servidor = leido ? limitesLeidos_[r - 1] : std::string();
        const std::string mostrado = SG_Tramos->Cell(2, r);
        limites.push_back({mostrado, LeeValor(mostrado, leido && !tecleado ? DespliegueFloat(servidor, 2) : std::string(),
                                              servidor, TipoLimite)});
    }
    return limites;
}

std::string TPantallaPerfiles::DatosValidos(int cantidad) const
{
    return RevisaLimites(LimitesDeGrilla(cantidad));
}

std::pair<long long, long long> TPantallaPerfiles::MaximosAjuste() const
{
    T_Param_Query_Cliente Params1;
    Inicializa_Params(Params1);
    T_ComboBox_line maximo;
    Call_Query(linea_.MaxAjuste, Params1, maximo);
    return {rtl::StrToInt(rtl::Trim(maximo[0][0])), rtl::StrToInt(rtl::Trim(maximo[0][1]))};
}

void TPantallaPerfiles::SiembraFactores(TTransaccion& t, int desde, int hasta,
                                        std::pair<long long, long long> maximos)
{
    auto [idAjuste, idGrupo] = maximos;
    T_Param_Query_Cliente Params1;

    const std::vector<std::string> tipos = linea_.TiposTabla.empty() ? std::vector<std::string>{""}
                                                                      : linea_.TiposTabla;
    for (int tramo = desde; tramo <= hasta; ++tramo) {
        Progreso("Agregando Tramo " + std::to_string(tramo));
        int agregados = 0;
        for (int tabla = 1; tabla <= 6; ++tabla)
            for (int clase = 1; clase <= 10; ++clase) {
                ++idGrupo;
                for (int mes = 0; mes <= 110; ++mes) {
                    ++agregados;
                    Progreso("Agregando Tramo " + std::to_string(tramo) + "       " + std::to_string(agregados));
                    for (const std::string& tipo : tipos) {
                        ++idAjuste;
                        Inicializa_Params(Params1);
                        Params1[0] = {"Id_Ajuste", std::to_string(idAjuste)};
                        Params1[1] = {"CLASE", std::to_string(clase)};
                        Params1[2] = {"TRAMO", std::to_string(tramo)};
                        Params1[3] = {"TABLA", std::to_string(tabla)};
                        Params1[4] = {"MES", std::to_string(mes)};
                        Params1[5] = {"AJUSTE", "1"};
                        Params1[6] = {"ID_VIGENTE", "S"};
                        Params1[7] = {"Id_grupo_ajuste", std::to_string(idGrupo)};
                        if (!linea_.TiposTabla.empty()) Params1[8] = {"TIPO_TABLA", tipo};
                        t.Insert(linea_.InsAjuste, Params1);
                    }
                }
            }
    }
}

void TPantallaPerfiles::Progreso(const std::string& texto, bool procesa)
{
    SBar->showMessage(QString::fromStdString(texto));
    const auto ahora = std::chrono::steady_clock::now();
    if (ahora - ultimoRepinte_ < std::chrono::milliseconds(40)) return;
    ultimoRepinte_ = ahora;
    SBar->repaint();
    if (procesa) ui::ProcessMessages();
}

void TPantallaPerfiles::BloqueaCantidad()
{
    CE_Tramos->setStyleSheet({});
    CE_Tramos->ReadOnly = true;
}

ui::TComboBox* TPantallaPerfiles::Selector(const char* nombre)
{
    auto* selector = new ui::TComboBox(GB2);
    selector->setObjectName(nombre);
    selector->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    criterios_.push_back(selector);
    connect(selector, &ui::TComboBox::OnChange, this, &TPantallaPerfiles::CriterioCambiado);
    return selector;
}

QGridLayout* TPantallaPerfiles::DisponeCriterios(std::initializer_list<TCampo> selectores)
{
    auto* perfil = new QGridLayout(GB2);
    const int fila = DisponeCampos(perfil, selectores, 0, 2);
    perfil->addWidget(BB_Buscar, 0, 4);
    perfil->addWidget(SG1, fila, 0, 1, 5);
    return perfil;
}

void TPantallaPerfiles::DisponePantalla(QLayoutItem* superior)
{
    auto* comandos = new QVBoxLayout;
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
    if (lectura)
        descarga.Lectura = [&lectura] {
            lectura();
            return true;
        };
    descarga.Escribe = [&](excel::Application&, excel::Workbook& libro) {
        Progreso("Generando Planilla Excel !!", true);
        excel::Worksheet& hoja = libro.activeSheet();
        for (const auto& [columna, titulo] : titulos) hoja.setText(2, columna, titulo);
        int fila = 0;
        RecorreCombinaciones(dimensiones, [&](const std::vector<std::string>& clave) {
            ++fila;
            Progreso(avance(fila), true);
            escribeFila(hoja, fila + 2, clave);
            return true;
        });
        Progreso(" ");
    };
    DescargaExcel(this, descarga);
}

bool TPantallaPerfiles::ConfirmaInicializacion()
{
    return Pregunta("Inicializara los perfiles ¿Desea continuar?") &&
           Pregunta("Esta seguro de ejecutar inicializacion de perfiles?");
}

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

std::string TPantallaPerfiles::EligeLibro(const std::string& confirmacion)
{
    if (!Pregunta(confirmacion)) return {};
    ui::FileDialog OpenDialog1 = DialogoExcel("Descarga de Perfiles", "");
    if (!ui::host().ExecuteOpen(this, OpenDialog1)) return {};
    return rtl::Trim(OpenDialog1.FileName);
}

void TPantallaPerfiles::SB_SalirClick()
{
    Close();
}
