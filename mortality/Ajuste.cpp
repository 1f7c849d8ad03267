/*
 * Shows, exports and loads mortality adjustment factors, with the texts and queries of the product
 * line supplied by the TLineaAjuste given to the constructor. FormShow must run first: it reads
 * the number of brackets, which fills the bracket selector, bounds the export and decides which
 * keys a load accepts. A search turns selector positions into a key and fills the grid by age. The
 * export walks the keys of Llaves and writes one column for each, in the layout LeeColumna reads
 * back. A load gathers columns in memory, sends them in one transaction and, once stored, runs the
 * search again.
 */
#include "Ajuste.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QStatusBar>

#include <array>
#include <chrono>
#include <stdexcept>

#include "COT_GENERALES.h"
#include "COT_Rutinas.h"
#include "COT_Utiles.h"
#include "MortalidadComun.h"
#include "excel/Excel.h"
#include "rtl/SysUtils.h"
#include "ui/Host.h"
#include "ui/StatusBar.h"

namespace {

constexpr int kEdades = 111;        // ages 0 to 110
constexpr int kPrimeraColumna = 2;  // the first key column of a sheet
// Shared by export and load: the export opens a new sheet after this column and the load reads no
// further. Columns 2 to 250 give 249 keys a sheet, so both sides have to change together.
constexpr int kUltimaColumna = 250;

// One key of the factors: class, bracket, kind and, on the private line, type.
struct TLlave {
    // Valid numbers start at 1, so 0 can stand for "no key" when a column is read.
    int clase = 0;
    int tramo = 0;
    int tabla = 0;
    std::string tipo;
};

// The keys in the order the export walks them: each type ("P" before "V";
// none on the life line), then class, bracket and kind.
std::vector<TLlave> Llaves(const TLineaAjuste& linea, int totalTramos)
{
    // A copy, because the line without types gets one empty type here; without it the outer loop
    // would not run and no key would come out. With two types and 3 brackets the result is 2 x 10
    // x 3 x 6 = 360 keys; with 0 brackets it is empty.
    std::vector<std::string> tipos = linea.tipos;
    if (tipos.empty()) tipos.push_back("");
    std::vector<TLlave> llaves;
    for (const std::string& tipo : tipos)
        for (int clase = 1; clase <= 10; ++clase)
            for (int tramo = 1; tramo <= totalTramos; ++tramo)
                for (int tabla = 1; tabla <= 6; ++tabla) llaves.push_back({clase, tramo, tabla, tipo});
    return llaves;
}

// Fills slots 0 to 2, and slot 3 only for a key with a type. CargaLibro relies on this layout when
// it puts the age in slot 3 and moves the type to slot 4.
void ParametrosLlave(T_Param_Query_Cliente& Params, const TLlave& llave)
{
    Inicializa_Params(Params);
    Params[0] = {"CLASE", std::to_string(llave.clase)};
    Params[1] = {"TRAMO", std::to_string(llave.tramo)};
    Params[2] = {"TABLA", std::to_string(llave.tabla)};
    if (!llave.tipo.empty()) Params[3] = {"TIPO_TABLA", llave.tipo};
}

// "A", "B", ... "Z", "AA", ...: the letter Excel shows for a column.
std::string LetraColumna(int columna)
{
    std::string letras;
    // Works from the last letter to the first; the -1 is there because the letters have no zero.
    // For 28: 27 % 26 = 1 gives "B", then 27 / 26 = 1 gives "A", so "AB". Column 250 gives "IP".
    for (; columna > 0; columna = (columna - 1) / 26) letras.insert(letras.begin(), char('A' + (columna - 1) % 26));
    return letras;
}

// Column 1 of a sheet: the key labels and the ages.
void EscribeRotulos(excel::Worksheet& Hoja, const TLineaAjuste& linea)
{
    // The row order is a contract with LeeColumna: kind in row 1, bracket in row 2, class in row
    // 3, type in row 4. The labels themselves are not read back, since a load starts at column 2.
    Hoja.setText(1, 1, "TABLA (1: Afil H, 2:Afil M, 3: Benef H, 4:Benef M, 5:Inv H, 6:inv M)");
    Hoja.setText(2, 1, "TRAMO (1 .. n)");
    Hoja.setText(3, 1, "NIVELACION (1 .. 10)");
    if (!linea.tipos.empty()) Hoja.setText(4, 1, "Tipo Tabla (P:Pensiones ,  V:Vida)");
    Hoja.setText(linea.filaEdad0 - 1, 1, "AÑO");
    for (int edad = 0; edad < kEdades; ++edad) Hoja.setText(linea.filaEdad0 + edad, 1, std::to_string(edad));
}

// A key column of a load workbook: its key and its 111 factors as they are sent.
struct TColumnaCargada {
    TLlave llave;
    // Indexed by age, already as the text that goes into the AJUSTE parameter.
    std::array<std::string, kEdades> factores;
};

// Reads key column `c` of sheet `hoja` into `columnas` when it holds a valid
// key; a column without one is skipped. Answers the refusal of a cell that
// holds no value a user typed, or of a factor that is no number ("" when none).
std::string LeeColumna(const excel::Worksheet& Hoja, int hoja, int c, const TLineaAjuste& linea, int totalTramos,
                       std::vector<TColumnaCargada>& columnas)
{
    // Fails only on an error value. An empty cell passes on its text, which later counts as no key
    // rather than as a refusal.
    auto celda = [&](int fila, std::string& texto) {
        const excel::Variant valor = Hoja.cell(fila, c);
        if (valor.isError()) return false;
        texto = valor.toString();
        return true;
    };
    auto donde = [&](int fila) {
        return "de la hoja " + std::to_string(hoja) + ", columna " + LetraColumna(c) + ", fila " + std::to_string(fila);
    };
    // The key rows: a cell without a typed value is never taken as no key.
    std::array<std::string, 4> llave;
    // Without types row 4 is not looked at and llave[3] stays empty.
    const int filasLlave = linea.tipos.empty() ? 3 : 4;
    for (int fila = 1; fila <= filasLlave; ++fila)
        if (!celda(fila, llave[fila - 1])) return "El dato " + donde(fila) + " no es valido. Proceso cancelado.";
    // Gives 0 for a text that is no whole number and for one outside 1 to `hasta`, so the check
    // below needs a single test per field. With no brackets read, `hasta` is 0 for the bracket row
    // and no column is accepted.
    auto entero = [&](int fila, int hasta) {
        const int valor = rtl::StrToIntDef(rtl::Trim(llave[fila - 1]), 0);
        return valor >= 1 && valor <= hasta ? valor : 0;
    };
    TColumnaCargada columna;
    // The sheet lists the fields in the reverse order of TLlave: class comes from row 3, bracket
    // from row 2 and kind from row 1.
    columna.llave = {entero(3, 10), entero(2, totalTramos), entero(1, 6), ""};
    if (!columna.llave.clase || !columna.llave.tramo || !columna.llave.tabla) return {};
    if (!linea.tipos.empty()) {
        columna.llave.tipo = rtl::Trim(llave[3]);
        // The match is exact after trimming: a lower case "p" makes the column one without a key,
        // which is skipped without a message.
        if (columna.llave.tipo != "P" && columna.llave.tipo != "V") return {};
    }
    for (int edad = 0; edad < kEdades; ++edad) {
        const int fila = edad + linea.filaEdad0;
        // A number cell is sent as read, every digit kept; a text as the number it reads as.
        const excel::Variant valor = Hoja.cell(fila, c);
        // The mark for "no number". A blank or error cell leaves it untouched, so a column with a
        // valid key must have all 111 factors: one gap refuses the whole workbook.
        double factor = -99999;
        if (valor.kind == excel::Variant::Kind::Number)
            factor = valor.number;
        else if (!valor.isError() && !rtl::Trim(valor.toString()).empty())
            factor = Numero_StrtoFloat(valor.toString());
        if (factor == -99999) return "El factor " + donde(fila) + " no es un numero valido. Proceso cancelado.";
        columna.factores[edad] = NumeroExacto(factor);
    }
    // Reached only with a valid key and every age filled, so CargaLibro can send the column
    // without further checks.
    columnas.push_back(columna);
    return {};
}

}  // namespace

// The line is kept by reference and must outlive the form. createLlave has to run before the
// selectors are connected below, because it is what creates them.
TF_Ajuste::TF_Ajuste(const TLineaAjuste& linea, QWidget* parent) : ui::TForm(parent), linea_(linea)
{
    Panel1 = PanelTitulo(linea.titulo, this, TEstiloTitulo::VerdeAzulado);
    GroupBox1 = createLlave();

    SB_Ajuste = new ui::TStringGrid(this);
    SB_Ajuste->setObjectName("SB_Ajuste");
    // Row 0 is the heading, so age n sits in row n + 1 and the grid has 112 rows.
    SB_Ajuste->RowCount = kEdades + 1;
    PreparaGrilla(SB_Ajuste, {{"Año", 100}, {"Ajuste", 130}}, 16);
    SB_Ajuste->setMinimumSize(260, 400);
    SeleccionaFila(SB_Ajuste);

    BitBtn2 = Boton(this, "BitBtn2", "&Buscar");
    BB_Excel = Boton(this, "BB_Excel", "Descargar ");
    BitBtn1 = Boton(this, "BitBtn1", "Cargar");
    SB_Salir = Boton(this, "SB_Salir", "Salir");
    SBar = new ui::TStatusBar("SBar", 500, this);

    // Any selector can make the shown factors stale, so all four lead to RevisaCriterios. The type
    // selector is connected even where it is hidden; ClaveElegida leaves it out there.
    for (ui::TComboBox* selector : {C_Tramo, C_Clase, CB_Tabla, CB_TipoTabla}) {
        DiscardsTyped(selector);
        connect(selector, &ui::TComboBox::OnChange, this, &TF_Ajuste::RevisaCriterios);
    }
    connect(BitBtn2, &QPushButton::clicked, this, &TF_Ajuste::BitBtn2Click);
    connect(BB_Excel, &QPushButton::clicked, this, &TF_Ajuste::BB_ExcelClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TF_Ajuste::BitBtn1Click);
    connect(SB_Salir, &QPushButton::clicked, this, &TF_Ajuste::SB_SalirClick);

    auto* layout = new QGridLayout(this);
    layout->addWidget(Panel1, 0, 0, 1, 2);
    layout->addWidget(GroupBox1, 1, 0);
    layout->addWidget(SB_Ajuste, 1, 1);
    auto* botones = new QHBoxLayout;
    for (QPushButton* b : {BitBtn2, BB_Excel, BitBtn1, SB_Salir}) botones->addWidget(b);
    layout->addLayout(botones, 2, 0, 1, 2);
    layout->addWidget(SBar, 3, 0, 1, 2);
    // The window takes the size its layout asks for and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setCaption("Set Up Ajustes");
}

QGroupBox* TF_Ajuste::createLlave()
{
    auto* grupo = new QGroupBox(QString::fromStdString(linea_.grupo), this);
    grupo->setObjectName("GroupBox1");
    auto selector = [grupo](const char* nombre) {
        auto* s = new ui::TComboBox(grupo);
        s->setObjectName(nombre);
        return s;
    };
    C_Tramo = selector("C_Tramo");
    C_Clase = selector("C_Clase");
    // The order of the items matters: a search takes position + 1 as the class number.
    for (int clase = 1; clase <= 10; ++clase) C_Clase->Items.Add(std::to_string(clase));
    C_Clase->setMaxVisibleItems(11);
    CB_Tabla = selector("CB_Tabla");
    // Position + 1 is the kind number, so this order must match the numbering in row 1 of the
    // sheets: "Tabla Invalido Hombre" is at position 4 and stands for kind 5.
    for (const char* clase : {"Tabla Afiliado Hombre", "Tabla Afiliado Mujer", "Tabla Beneficiario Hombre",
                              "Tabla beneficiario Mujer", "Tabla Invalido Hombre", "Tabla Invalido Mujer"})
        CB_Tabla->Items.Add(clase);
    // Created on both lines, so that the constructor, FormShow and Comandos can use the pointer
    // without a check. Position 0 means "P" and position 1 "V".
    CB_TipoTabla = selector("CB_TipoTabla");
    CB_TipoTabla->Items.Add("Tablas Pensiones");
    CB_TipoTabla->Items.Add("Tablas Vida");

    auto* layout = new QGridLayout(grupo);
    const int fila = DisponeCampos(layout, {{"Tramo", C_Tramo}, {"Nivelación", C_Clase}, {"Tabla ", CB_Tabla}});
    if (linea_.tipos.empty()) {
        CB_TipoTabla->setVisible(false);
    } else {
        DisponeCampos(layout, {{"Tipo Tabla ", CB_TipoTabla}}, fila);
    }
    return grupo;
}

// Holds positions, not key numbers: {1, 0, 4} is bracket 2, class 1, kind 5. The result has at
// least three entries, which is why an empty claveMostrada_ can mean that no key is shown.
std::vector<int> TF_Ajuste::ClaveElegida() const
{
    std::vector<int> clave = {C_Tramo->ItemIndex, C_Clase->ItemIndex, CB_Tabla->ItemIndex};
    if (!linea_.tipos.empty()) clave.push_back(CB_TipoTabla->ItemIndex);
    return clave;
}

void TF_Ajuste::RevisaCriterios()
{
    // Picking the same item again keeps the grid; with no key shown there is nothing to check.
    if (claveMostrada_.empty() || ClaveElegida() == claveMostrada_) return;
    claveMostrada_.clear();
    LimpiaFactores();
}

void TF_Ajuste::LimpiaFactores()
{
    for (int fila = 1; fila <= kEdades; ++fila) {
        SB_Ajuste->Cells[0][fila] = "";
        SB_Ajuste->Cells[1][fila] = "";
    }
}

// The controls handed to the busy scope of a load and to the export, so that neither is started or
// given another key halfway. A new command button belongs in this list.
std::vector<QWidget*> TF_Ajuste::Comandos() const
{
    return {C_Tramo, C_Clase, CB_Tabla, CB_TipoTabla, BitBtn2, BB_Excel, BitBtn1, SB_Salir};
}

void TF_Ajuste::FormShow()
{
    PreparaGrilla(SB_Ajuste, {{"Año", 100}, {"Ajuste", 130}}, 16);
    T_Param_Query_Cliente Params1;
    Inicializa_Params(Params1);
    T_ComboBox_line tramos;
    Call_Query(linea_.selTramos, Params1, tramos);
    // Read before the selectors are filled, since the items, the export and the key check of a
    // load all depend on it.
    Totaltramos = TotalTramos(tramos);
    C_Tramo->Items.Clear();
    for (int tramo = 1; tramo <= Totaltramos; ++tramo) C_Tramo->Items.Add(std::to_string(tramo));
    C_Tramo->setMaxVisibleItems(Totaltramos + 1);
    C_Tramo->ItemIndex = 0;
    C_Clase->ItemIndex = 0;
    CB_Tabla->ItemIndex = 0;
    CB_TipoTabla->ItemIndex = 0;
    // Setting the positions above may have moved the selectors away from the key on view; this
    // empties the grid in that case.
    RevisaCriterios();
}

void TF_Ajuste::BitBtn2Click()
{
    // A key lacking some ages never shows the previous key's factors.
    claveMostrada_.clear();
    LimpiaFactores();
    // A selector without a chosen item names no key: nothing is asked.
    if (C_Tramo->ItemIndex < 0 || C_Clase->ItemIndex < 0 || CB_Tabla->ItemIndex < 0 ||
        (!linea_.tipos.empty() && CB_TipoTabla->ItemIndex < 0))
        return;
    // Positions count from 0 and keys from 1. TLlave starts with the class, while the screen
    // starts with the bracket.
    TLlave llave{C_Clase->ItemIndex + 1, C_Tramo->ItemIndex + 1, CB_Tabla->ItemIndex + 1, ""};
    if (!linea_.tipos.empty()) llave.tipo = CB_TipoTabla->ItemIndex == 0 ? "P" : "V";
    T_Param_Query_Cliente Params1;
    ParametrosLlave(Params1, llave);
    T_ComboBox_line factores;
    Call_Query(linea_.selectAjuste, Params1, factores);
    // The answer has a fixed number of rows, and those with a blank first column hold no data.
    // Column 4 is the age and column 5 the factor.
    for (int i = 0; i < T_ComboBox_line::Rows; ++i) {
        if (rtl::Trim(factores[i][0]).empty()) continue;
        const int edad = rtl::StrToInt(rtl::Trim(factores[i][4]));
        // An age outside 0 to 110 has no row in the grid.
        if (edad < 0 || edad >= kEdades) continue;
        SB_Ajuste->Cells[0][edad + 1] = rtl::FormatFloat("#,##0", edad);
        SB_Ajuste->Cells[1][edad + 1] = DespliegueFloat(factores[i][5], 14);
    }
    // Recorded last: from here on a change in a selector empties the grid.
    claveMostrada_ = ClaveElegida();
}

// Only describes the download; DescargaExcel is given the writer in Escribe along with the texts.
// The writer queries key by key, so its length grows with the number of brackets.
void TF_Ajuste::BB_ExcelClick()
{
    TDescarga descarga;
    descarga.Confirmacion = "Creara Archivo excel con factores de ajuste almacenados.\r¿Desea continuar?";
    descarga.Titulo = "Archivo factores de ajuste";
    descarga.NombrePropuesto = "Ejemplo";
    descarga.TextoExito = "El archivo de ejemplo se ha creado con exito.";
    descarga.TextoFalla = "Problemas para generar la informacion. Intente nuevamente.";
    descarga.Estado = SBar;
    descarga.Comandos = Comandos();
    descarga.GuardaAlFallar = true;
    descarga.Escribe = [this](excel::Application&, excel::Workbook& Libro) {
        // The factors expected if every key were complete: 3 brackets with 60 keys each give 3 x
        // 60 x 111 = 19,980. It is a double so that the percentage keeps its decimals.
        const double total = double(Totaltramos) * linea_.llavesPorTramo * kEdades;
        int factores = 0;
        // Starting at the last column makes the first key open sheet 1 through the same branch
        // that later opens the others.
        int columna = kUltimaColumna;
        int hojas = 0;
        excel::Worksheet* Hoja = nullptr;
        for (const TLlave& llave : Llaves(linea_, Totaltramos)) {
            if (columna == kUltimaColumna) {
                Hoja = ++hojas == 1 ? &Libro.sheet(1) : &Libro.addSheet();
                Hoja->setName(std::to_string(hojas));
                EscribeRotulos(*Hoja, linea_);
                // One before the first key column, because the increment below comes before the
                // writing. Key 250 thus lands in column 2 of sheet 2.
                columna = kPrimeraColumna - 1;
            }
            ++columna;
            Hoja->setText(1, columna, std::to_string(llave.tabla));
            Hoja->setText(2, columna, std::to_string(llave.tramo));
            Hoja->setText(3, columna, std::to_string(llave.clase));
            if (!llave.tipo.empty()) Hoja->setText(4, columna, llave.tipo);

            // Each key its own answer.
            T_Param_Query_Cliente Params1;
            ParametrosLlave(Params1, llave);
            T_ComboBox_line respuesta;
            Call_Query(linea_.selectAjuste, Params1, respuesta);
            for (int i = 0; i < T_ComboBox_line::Rows; ++i) {
                if (rtl::Trim(respuesta[i][0]).empty()) continue;
                ++factores;
                MuestraEstado(SBar, "Completado " + rtl::FormatFloat("#,##0.00", (factores - 1) * 100.0 / total) + "%");
                const int edad = rtl::StrToInt(rtl::Trim(respuesta[i][4]));
                Hoja->setText(edad + linea_.filaEdad0, columna, DespliegueFloat(respuesta[i][5], 14));
            }
        }
        // Without brackets there are no keys and the loop never names a sheet.
        if (hojas == 0) Libro.sheet(1).setName("1");
        MuestraEstado(SBar, "Completado " + rtl::FormatFloat("#,##0.00", 100) + "%");
    };
    DescargaExcel(this, descarga);
    SBar->showMessage(" ");
}

// Asks, picks the file, lets CargaLibro do the work and then reports. Cancelling the question or
// the file dialog leaves everything as it was.
void TF_Ajuste::BitBtn1Click()
{
    if (!Pregunta(this, "Cargará nuevos factores de ajustes a las tablas de mortalidad Compañía utilizando "
                    "una planilla excel.\r¿Desea continuar?"))
        return;
    Informa(this, "Las hojas de la planilla excel deben estar numeradas desde 1 a n. \r\rSi tiene dudas "
                  "presione boton de ejemplo.");

    ui::FileDialog OpenDialog1;
    OpenDialog1.Title = "Descarga de Factores de Ajuste";
    OpenDialog1.InitialDir = "C:\\";
    OpenDialog1.Filter = "Excel file|*.xlsx";
    OpenDialog1.DefaultExt = ".xlsx";
    OpenDialog1.FilterIndex = 1;
    if (!ui::host().ExecuteOpen(this, OpenDialog1)) return;
    const std::string Nombre_Archivo = rtl::Trim(OpenDialog1.FileName);
    if (Nombre_Archivo.empty()) return;

    // The result is said once the hourglass is gone and the commands are back.
    TResultadoCarga resultado;
    {
        ui::BusyScope ocupado(Comandos());
        resultado = CargaLibro(Nombre_Archivo);
    }
    SBar->showMessage(" ");
    // After a load that was stored, the grid shows the stored factors of the key it names.
    std::string sinMostrar;
    if (resultado.guardado) {
        // The factors are already stored at this point, so a failure to show them must not replace
        // the result of the load. Its text is kept and shown after the result message.
        try {
            BitBtn2Click();
        } catch (const std::exception& error) {
            sinMostrar = error.what();
        }
    }
    if (resultado.enCaja)
        AvisoMortalidad(this, resultado.mensaje);
    else
        Informa(this, resultado.mensaje);
    if (!sinMostrar.empty()) ui::host().ShowException(this, std::runtime_error(sinMostrar));
}

// Ends in one of four ways: a refusal naming the cell, a general problem, an update that did not
// succeed, or success. Only the last sets `guardado`, which makes the caller search again.
TF_Ajuste::TResultadoCarga TF_Ajuste::CargaLibro(const std::string& Nombre_Archivo)
{
    const TResultadoCarga problemas{"Problemas en el proceso. Intente nuevamente", true};
    // The whole workbook is read and checked before anything is sent.
    std::vector<TColumnaCargada> columnas;
    try {
        excel::Application Excel;
        excel::Workbook& Libro = Excel.open(Nombre_Archivo);
        for (int s = 1; s <= Libro.sheetCount(); ++s) {
            const excel::Worksheet& Hoja = Libro.sheet(s);
            for (int c = kPrimeraColumna; c <= kUltimaColumna; ++c) {
                const std::string rechazo = LeeColumna(Hoja, s, c, linea_, Totaltramos, columnas);
                // The first refusal ends the load; the columns gathered so far are dropped, none
                // of them sent.
                if (!rechazo.empty()) return {rechazo, false};
            }
        }
        Excel.quit();
    } catch (const std::exception&) {
        return problemas;
    }

    // Counts every possible key, so a workbook with only some of them finishes below this figure.
    const int estimado = Totaltramos * linea_.llavesPorTramo * kEdades;
    int filas = 0;
    auto pintado = std::chrono::steady_clock::now();
    const TResultadoTransaccion resultado = EjecutaTransaccion([&](TTransaccion& t) {
        T_Param_Query_Cliente Params1;
        Inicializa_Params(Params1);
        T_ComboBox_line maximo;
        Call_Query(linea_.maxAjuste, Params1, maximo);
        // The highest ids in use; numbering goes on from them. From 500, two columns take ids 501
        // to 722, one per age, and two group ids, one per column.
        int idAjuste = rtl::StrToInt(rtl::Trim(maximo[0][0]));
        int idGrupo = rtl::StrToInt(rtl::Trim(maximo[0][1]));
        for (const TColumnaCargada& columna : columnas) {
            ++idGrupo;
            for (int edad = 0; edad < kEdades; ++edad) {
                ++filas;
                // The count goes up every row; the bar is painted at most every 50 ms.
                SBar->showMessage(QString::fromStdString("Ingresando " + rtl::FormatFloat("#,##0", filas) +
                                                         "     Total Estimado : " + rtl::FormatFloat("#,##0", estimado)));
                if (std::chrono::steady_clock::now() - pintado > std::chrono::milliseconds(50)) {
                    SBar->repaint();
                    pintado = std::chrono::steady_clock::now();
                }
                ParametrosLlave(Params1, columna.llave);
                // The age travels as MES and takes slot 3, where ParametrosLlave had put the type;
                // hence the type is set again in slot 4.
                Params1[3] = {"MES", std::to_string(edad)};
                if (!columna.llave.tipo.empty()) Params1[4] = {"TIPO_TABLA", columna.llave.tipo};
                // Has to come before the insert: it addresses the same key and age as the new row.
                // If a key appears twice in the workbook, the later column is written last.
                if (!t.Update(linea_.noVigAjuste, Params1)) return;

                Inicializa_Params(Params1);
                Params1[0] = {"Id_Ajuste", std::to_string(++idAjuste)};
                Params1[1] = {"CLASE", std::to_string(columna.llave.clase)};
                Params1[2] = {"TRAMO", std::to_string(columna.llave.tramo)};
                Params1[3] = {"TABLA", std::to_string(columna.llave.tabla)};
                Params1[4] = {"MES", std::to_string(edad)};
                Params1[5] = {"AJUSTE", columna.factores[edad]};
                Params1[6] = {"ID_VIGENTE", "S"};
                Params1[7] = {"Id_grupo_ajuste", std::to_string(idGrupo)};
                if (!columna.llave.tipo.empty()) Params1[8] = {"TIPO_TABLA", columna.llave.tipo};
                if (!t.Insert(linea_.insAjuste, Params1)) return;
            }
        }
    });
    // An error is told apart from a transaction that merely did not succeed, and each gets its own
    // message.
    if (!resultado.error.empty()) return problemas;
    if (!resultado.exito) return {"No se pudo actualizar la informacion.", false};
    return {"Proceso terminado", linea_.terminadoEnCaja, true};
}

void TF_Ajuste::SB_SalirClick()
{
    Close();
}
