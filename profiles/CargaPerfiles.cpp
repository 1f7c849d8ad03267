/*
 * Checks the value cells of a workbook row against tables of rules and builds the form from which
 * a profile load starts. Cells read by CeldaValor go to RevisaFila with one of the two rule
 * tables, which answers a refusal text or the row's numbers. Rules name sheet columns, counted
 * from 1, while the vectors start at the first value column, so each lookup subtracts that column.
 * The form keeps its progress lines in one list: LineaAvance adds to it, FormShow hides what it
 * holds, and Avance writes on a line.
 */
#include "CargaPerfiles.h"

#include <QVBoxLayout>

#include "COT_GENERALES.h"
#include "COT_Rutinas.h"
#include "COT_Utiles.h"
#include "excel/Excel.h"
#include "rtl/SysUtils.h"
#include "ui/Host.h"

namespace perfiles {

// Columns 8 to 38 are 31 values, so NombresNumero needs 31 entries, entry 0 naming column 8. The
// order of the controls decides which refusal is given when several fail.
const TReglasFila ReglasRRVV = {
    8,
    38,
    {"Perdida ", "TIR Min. ", "TIR Max. ", "TIR Def. ", "TV Min. ", "TV Max. ", "TV Def. ", "Gasto Min. ",
     "Gasto Max. ", "Gasto Def. ", "Com. Min. ", "Com. Max. ", "Com. Def. ", "", "", "", "", "", "", "", "", "", "",
     "", "", "", "", "", "", "", ""},
    {{{8}, "Perdida de la Fila de Excel "},
     {{18}, "Comision Minima de la Fila de Excel "},
     {{33}, "Comision Minima de Dolares de la Fila de Excel "},
     {{36}, "Comision Minima de Soles de la Fila de Excel "},
     {{12}, "Tasa de Venta Minima de la Fila de Excel "},
     {{27}, "Tasa de Venta Minima de Dolares de la Fila de Excel "},
     {{30}, "Tasa de Venta Minima de Soles de la Fila de Excel "},
     {{15}, "Gasto de Emisión Minimo de la Fila de Excel "}},
    {{9, 10, 11, "TIR de la Fila de Excel "},
     {12, 13, 14, "TV de la Fila de Excel "},
     {15, 16, 17, "GASTO de la Fila de Excel "},
     {18, 19, 20, "Comision de la Fila de Excel "},
     {21, 22, 23, "TIR en Dolares de la Fila de Excel "},
     {24, 25, 26, "TIR en Soles de la Fila de Excel "},
     {27, 28, 29, "TV en Dolares de la Fila de Excel "},
     {30, 31, 32, "TV en Soles de la Fila de Excel "},
     {33, 34, 35, "Comision en Dolares de la Fila de Excel "},
     {36, 37, 38, "Comision en Soles de la Fila de Excel "}},
};

// Columns H .. AF; every one of them must hold a number, AB .. AF included.
const TReglasFila ReglasPriv = {
    8,
    32,
    {},
    {{{8}, "Perdida de la Fila de Excel "},
     {{18, 19, 20, 21, 22, 23, 24, 25, 26, 27}, "Comision de la Fila de Excel "},
     {{12, 13, 14}, "Tasa Tecnica de la Fila de Excel "},
     {{15, 16, 17}, "Gasto de Emisión de la Fila de Excel "},
     {{28, 29, 30}, "Gasto de Emisión como porcentaje de la prima de la Fila de Excel "}},
    {{18, 19, 0, "Comisiones de la Fila de Excel "},
     {20, 21, 0, "Comisiones de la Fila de Excel "},
     {22, 23, 0, "Comisiones de la Fila de Excel "},
     {24, 25, 0, "Comisiones de la Fila de Excel "},
     {26, 27, 0, "Comisiones de la Fila de Excel "},
     {12, 13, 14, "Tasa Tecnica de la Fila de Excel "},
     {15, 16, 17, "GASTO de la Fila de Excel "},
     {28, 29, 30, "GASTO Como porcentaje de la prima de la Fila de Excel "}},
};

std::optional<std::string> TextoCelda(const excel::Worksheet& hoja, int fila, int columna)
{
    const excel::Variant celda = hoja.cell(fila, columna);
    if (celda.isError()) return std::nullopt;
    return celda.toString();
}

// A number cell keeps its stored value without a detour through its text. Blanks are tested before
// the text is parsed, so a blank cell counts as empty and not as a bad number; -99999 is the
// answer of Numero_StrtoFloat for a text it cannot read.
TCeldaValor CeldaValor(const excel::Worksheet& hoja, int fila, int columna)
{
    const excel::Variant celda = hoja.cell(fila, columna);
    TCeldaValor leida;
    if (celda.isError()) {
        leida.Escrita = false;
        return leida;
    }
    leida.Texto = celda.toString();
    if (celda.kind == excel::Variant::Kind::Number) {
        leida.EsNumero = true;
        leida.Valor = celda.number;
    } else if (rtl::Trim(leida.Texto).empty()) {
        leida.Vacia = true;
    } else if (const double valor = Numero_StrtoFloat(leida.Texto); valor != -99999) {
        leida.EsNumero = true;
        leida.Valor = valor;
    }
    return leida;
}

std::string RevisaFila(const TReglasFila& reglas, const std::vector<TCeldaValor>& celdas, int fila,
                       std::vector<double>& valores)
{
    const std::string r = std::to_string(fila);
    // Index 0 is column Primera: with Primera 8, column 12 lands at index 4. `celdas` must hold at
    // least as many entries as this vector, since the loop reads them by the same index.
    valores.assign(reglas.Ultima - reglas.Primera + 1, 0.0);
    for (int c = reglas.Primera; c <= reglas.Ultima; ++c) {
        const TCeldaValor& celda = celdas[c - reglas.Primera];
        // An empty cell keeps the 0 from assign and still takes part in the sign and range checks
        // below.
        if (celda.Escrita && celda.Vacia) continue;
        if (!celda.Escrita || !celda.EsNumero) {
            // A table without column names, as ReglasPriv, gives one text for the whole row.
            if (reglas.NombresNumero.empty()) return "En Fila " + r + " existe un dato que no es un numero";
            return std::string(reglas.NombresNumero[c - reglas.Primera]) + " de la Fila de Excel " + r +
                   " no es un numero";
        }
        valores[c - reglas.Primera] = celda.Valor;
    }
    const auto valor = [&](int columna) { return valores[columna - reglas.Primera]; };
    // Signs are checked after all the numbers are read, so a text in the last column is reported
    // before a negative value in the first.
    for (const TControlNegativo& control : reglas.Negativos)
        for (int columna : control.Columnas)
            if (valor(columna) < 0) return control.Texto + r + " es negativa";
    for (const TControlRango& control : reglas.Rangos) {
        // Equal values pass. Defecto 0 means the control has no default column. With minimum 3,
        // maximum 5 and an empty default, the default counts as 0, 3 <= 0 fails, and the row is
        // refused.
        bool bien = valor(control.Minimo) <= valor(control.Maximo);
        if (control.Defecto != 0)
            bien = bien && valor(control.Minimo) <= valor(control.Defecto) &&
                   valor(control.Defecto) <= valor(control.Maximo);
        if (!bien) return control.Texto + r + " presenta problemas";
    }
    return {};
}

std::string RevisaNegativos(const std::vector<TControlNegativo>& controles, const std::vector<TCeldaValor>& celdas,
                            int primera, int fila)
{
    for (const TControlNegativo& control : controles)
        for (int columna : control.Columnas) {
            // `celdas` must reach the highest column named in the controls, as the index is not
            // checked here.
            const TCeldaValor& celda = celdas[columna - primera];
            if (celda.EsNumero && celda.Valor < 0) return control.Texto + std::to_string(fila) + " es negativa";
        }
    return {};
}

std::string TextoCarga(double valor)
{
    return rtl::FloatToStr(valor);
}

std::string Celda00(const std::string& consulta, const std::vector<std::pair<std::string, std::string>>& pares)
{
    T_Param_Query_Cliente Params1;
    Inicializa_Params(Params1);
    // The pairs take the slots from 0 in the order given, and go in after Inicializa_Params so
    // that it cannot undo them.
    for (std::size_t k = 0; k < pares.size(); ++k) Params1[k] = {pares[k].first, pares[k].second};
    T_ComboBox_line respuesta;
    Call_Query(consulta, Params1, respuesta);
    return rtl::Trim(respuesta[0][0]);
}

}  // namespace perfiles

TFormaCargaPerfiles::TFormaCargaPerfiles(QWidget* parent, const std::string& archivo)
    : ui::TForm(parent), archivo_(archivo)
{
    Panel1 = PanelTitulo("Set-Up de Perfiles Carga", this, TEstiloTitulo::Marco);
    GB1 = new QGroupBox(" Datos para Carga de Perfiles ", this);
    GB1->setObjectName("GB1");
    // Named from the start: the form takes its size before it is shown.
    LB_Nombre = new QLabel(QString::fromStdString(archivo_), GB1);
    LB_Nombre->setObjectName("LB_Nombre");
    datos_ = new QGridLayout(GB1);
    datos_->addWidget(new QLabel("Nombre Archivo :", GB1), 0, 0);
    datos_->addWidget(LB_Nombre, 0, 1);
    GroupBox1 = new QGroupBox(" Estado de Avance del Proceso de Carga ", this);
    GroupBox1->setObjectName("GroupBox1");
    // LineaAvance adds its labels through GroupBox1->layout(), so this layout has to exist before
    // the first line is created.
    new QVBoxLayout(GroupBox1);
    BB_AbrirArchivo = new QPushButton("&Iniciar Carga", this);
    BB_AbrirArchivo->setObjectName("BB_AbrirArchivo");
    SB_Salir = new QPushButton("Salir", this);
    SB_Salir->setObjectName("SB_Salir");
    // BB_AbrirArchivoClick is pure virtual; the call is resolved at the click and reaches the load
    // of the derived form.
    connect(BB_AbrirArchivo, &QPushButton::clicked, this, [this] { BB_AbrirArchivoClick(); });
    connect(SB_Salir, &QPushButton::clicked, this, &TFormaCargaPerfiles::SB_SalirClick);

    auto* layout = new QGridLayout(this);
    layout->addWidget(Panel1, 0, 0, 1, 2);
    layout->addWidget(GB1, 1, 0, 1, 2);
    layout->addWidget(GroupBox1, 2, 0, 1, 2);
    layout->addWidget(BB_AbrirArchivo, 3, 0);
    layout->addWidget(SB_Salir, 3, 1);
    // The form follows the size its layout asks for and cannot be resized, which is why the
    // progress lines reserve their room beforehand.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    GroupBox1->setMinimumWidth(520);
    setCaption("Set Up Perfiles");
    MinimizaAplicacion(this);
}

QLabel* TFormaCargaPerfiles::LineaAvance(const char* nombre, std::initializer_list<const char*> textos)
{
    auto* linea = new QLabel(GroupBox1);
    linea->setObjectName(nombre);
    // Finds the widest digit of the font. Measuring with it makes the room enough for whatever
    // number replaces the '#'.
    QChar cifra = '0';
    for (char c = '1'; c <= '9'; ++c)
        if (linea->fontMetrics().horizontalAdvance(QChar(c)) > linea->fontMetrics().horizontalAdvance(cifra))
            cifra = QChar(c);
    QSize lugar;
    for (const char* texto : textos) {
        linea->setText(QString::fromUtf8(texto).replace('#', cifra));
        // Width and height grow separately, so the room fits the widest and the tallest of the
        // texts.
        lugar = lugar.expandedTo(linea->sizeHint());
    }
    linea->clear();
    linea->setMinimumSize(lugar);
    QSizePolicy politica = linea->sizePolicy();
    // Without this the layout would drop the room of a hidden line, and the fixed-size form would
    // shrink in FormShow and grow again during the load.
    politica.setRetainSizeWhenHidden(true);
    linea->setSizePolicy(politica);
    GroupBox1->layout()->addWidget(linea);
    lineas_.push_back(linea);
    return linea;
}

// The lines are hidden at each showing. Avance does not make a line visible, so a load must show
// the line itself before its text can be seen.
void TFormaCargaPerfiles::FormShow()
{
    LB_Nombre->setText(QString::fromStdString(archivo_));
    for (QLabel* linea : lineas_) linea->setVisible(false);
}

void TFormaCargaPerfiles::Avance(QLabel* linea, const std::string& texto, bool procesa)
{
    linea->setText(QString::fromStdString(texto));
    // Paints at once; a plain update would wait for the event loop, which a running load holds up.
    linea->repaint();
    // Pending clicks and keys are handled here, in the middle of the load, so the caller must be
    // ready for other handlers to run before this returns.
    if (procesa) ui::ProcessMessages();
}

bool TFormaCargaPerfiles::ConfirmaCarga()
{
    return Pregunta("Cargará nuevos perfiles al sistema utilizando el archivo " + archivo_ + "\r" +
                    "La estructura del archivo debe ser las misma del archivo excel de descarga." + "\r" +
                    "¿Desea continuar?");
}

void TFormaCargaPerfiles::SB_SalirClick()
{
    Close();
}

void TFormaCargaPerfiles::Informa(const std::string& texto)
{
    rutinas::Informa(this, texto);
}

bool TFormaCargaPerfiles::Pregunta(const std::string& texto)
{
    return rutinas::Pregunta(this, texto);
}
