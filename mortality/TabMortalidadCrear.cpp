/*
 * Creates a mortality table from a workbook in two steps, load and save. The load checks type,
 * class and name, reads 111 rows into a buffer and fills the grid only if every qx and factor is a
 * number; that also enables the save button. The save checks the fields again, reads the base
 * year, verifies the grid, refuses a name already in use and takes the next id. GrabaTabla then
 * writes the header and the ages in one transaction, using the AnnoBase, TipoTabla and Max_Id that
 * BB_GrabarClick has just set.
 */
#include "TabMortalidadCrear.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QStatusBar>

#include <array>
#include <optional>
#include <vector>

#include "COT_GENERALES.h"
#include "CampoNumero.h"
#include "COT_Rutinas.h"
#include "COT_Utiles.h"
#include "MortalidadComun.h"
#include "excel/Excel.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"
#include "ui/Host.h"

namespace {

constexpr int kEdades = 111;  // ages 0 to 110
// Matches the download, which puts its captions on row 6: age 0 is on row 7 and age 110 on row
// 117.
constexpr int kPrimeraFilaLibro = 7;
constexpr double kIlegible = -99999;  // what Numero_StrtoFloat gives for no number

// A qx or factor cell as a number: a number cell's value as it is stored, a
// text typed as a number ("0,0005", "1,234.5") read as the grid reads one;
// none for an empty cell, an error value, a text that is no number ("4,950"
// could be either) or any other kind of value.
std::optional<double> NumeroCelda(const excel::Variant& celda)
{
    if (celda.kind == excel::Variant::Kind::Number) return celda.number;
    if (celda.kind != excel::Variant::Kind::Text) return std::nullopt;
    const double valor = Numero_StrtoFloat(celda.text);
    // The reader reports failure through this one value, so a text that really says -99999 is
    // refused as well.
    if (valor == kIlegible) return std::nullopt;
    return valor;
}

// Why a typed year is refused, naming the field; its range is written as
// years are, "entre 2000 y 2050".
std::string RechazoAnno(const ui::TEdit* campo, const TLecturaNumero& lectura)
{
    const std::optional<TCampoNumero> declarado = CampoNumero(campo);
    // Tests whether the reason starts with these words. They must stay equal to the wording
    // LeeCampo gives for a range, or the year falls through to the general message below. With the
    // range declared in createCampos the result is "Año Base debe estar entre 2000 y 2050."
    if (declarado && lectura.Motivo.rfind("debe estar entre", 0) == 0)
        return declarado->Nombre + " debe estar entre " + TextoNumero(declarado->Tipo.Minimo) + " y " +
               TextoNumero(declarado->Tipo.Maximo) + ".";
    return RechazoCampo(campo, lectura);
}

}  // namespace

// The line is held by reference and must live as long as the form.
TF_TabMortalidadCrear::TF_TabMortalidadCrear(const TLineaMortalidad& linea, QWidget* parent)
    : ui::TForm(parent), linea_(linea)
{
    Panel1 = PanelTitulo(linea.tituloCrear, this, TEstiloTitulo::VerdeAzulado);
    QWidget* campos = createCampos();

    BB_Actualizar = new QPushButton("Cargar", this);
    BB_Actualizar->setObjectName("BB_Actualizar");
    BB_Grabar = new QPushButton("Grabar", this);
    BB_Grabar->setObjectName("BB_Grabar");
    SB_Salir = new QPushButton("Salir", this);
    SB_Salir->setObjectName("SB_Salir");

    SG_Tabla = GrillaTablaMortalidad(this);
    SBar1_Status = BarraEstado(this);

    SeleccionaFila(SG_Tabla);
    connect(BB_Actualizar, &QPushButton::clicked, this, &TF_TabMortalidadCrear::BB_ActualizarClick);
    connect(BB_Grabar, &QPushButton::clicked, this, &TF_TabMortalidadCrear::BB_GrabarClick);
    connect(SB_Salir, &QPushButton::clicked, this, &TF_TabMortalidadCrear::SB_SalirClick);

    auto* layout = new QGridLayout(this);
    layout->addWidget(Panel1, 0, 0);
    layout->addWidget(campos, 1, 0);
    auto* botones = new QHBoxLayout;
    for (QPushButton* b : {BB_Actualizar, BB_Grabar, SB_Salir}) botones->addWidget(b);
    layout->addLayout(botones, 2, 0);
    layout->addWidget(SG_Tabla, 3, 0);
    layout->addWidget(SBar1_Status, 4, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setCaption("Set Up Tablas de Mortalidad");
    // Runs after the widgets exist, since it disables one of them. In a constructor the call
    // reaches this class's version, not a derived one.
    FormCreate();
}

QWidget* TF_TabMortalidadCrear::createCampos()
{
    auto* panel = new QWidget(this);
    CB_tipoTabla = new ui::TComboBox(panel);
    CB_tipoTabla->setObjectName("CB_tipoTabla");
    // The blank entry takes position 0, so real types and classes count from 1. RevisaTablaElegida
    // and CodigoTabla rely on that.
    CB_tipoTabla->Items.Add("");
    for (const std::string& tipo : linea_.tipos) CB_tipoTabla->Items.Add(tipo);
    CB_tipoTabla->ItemIndex = 0;
    CB_Tabla = new ui::TComboBox(panel);
    CB_Tabla->setObjectName("CB_Tabla");
    CB_Tabla->Items.Add("");
    for (const std::string& clase : linea_.clases) CB_Tabla->Items.Add(clase);
    // Starts on the blank entry or on nothing at all; RevisaTablaElegida refuses both, so the user
    // has to choose a class.
    CB_Tabla->ItemIndex = linea_.tipoVisible ? 0 : -1;
    TE_NombreTabla = new ui::TEdit(panel);
    TE_NombreTabla->setObjectName("TE_NombreTabla");
    TE_NombreTabla->MaxLength = 59;
    TE_NombreTabla->setMinimumWidth(320);
    CE_AnnoBase = new ui::TEdit(panel);
    CE_AnnoBase->setObjectName("CE_AnnoBase");
    // The name and range declared here are what LeeCampo checks and what RechazoAnno quotes when
    // it refuses a year.
    DeclaraNumero(CE_AnnoBase, "Año Base", TTipoNumero::Entero(2000, 2050));

    Label1 = new QLabel("Tipo Tablas", panel);
    Label2 = new QLabel("Tabla", panel);
    Label3 = new QLabel("Nombre Tabla de Mortalidad", panel);
    Label4 = new QLabel("Año Base", panel);
    DisponeCampos(new QGridLayout(panel),
                  {{Label1, CB_tipoTabla}, {Label2, CB_Tabla}, {Label3, TE_NombreTabla}, {Label4, CE_AnnoBase}});
    Label1->setVisible(linea_.tipoVisible);
    CB_tipoTabla->setVisible(linea_.tipoVisible);
    return panel;
}

void TF_TabMortalidadCrear::FormCreate()
{
    // Saving stays closed until CargaLibro has filled the grid with a complete table.
    BB_Grabar->setEnabled(false);
}

void TF_TabMortalidadCrear::FormShow()
{
    PreparaGrillaTablaMortalidad(SG_Tabla);
    // Without this, a line that hides its type selector would have every load refused for a field
    // the user cannot see.
    if (!linea_.tipoVisible) CB_tipoTabla->ItemIndex = 1;
}

bool TF_TabMortalidadCrear::RevisaTablaElegida()
{
    // Position 0 is the blank entry and -1 means no selection; both count as not chosen. The
    // checks stop at the first failure, so one message is shown at a time.
    if (CB_tipoTabla->ItemIndex <= 0) {
        AvisoMortalidad(this, "Debe escoger un tipo de tabla a crear. Intente nuevamente");
        return false;
    }
    if (CB_Tabla->ItemIndex <= 0) {
        AvisoMortalidad(this, "Debe escoger una tabla a crear. Intente nuevamente");
        return false;
    }
    if (rtl::Trim(TE_NombreTabla->Text).empty()) {
        AvisoMortalidad(this, "Debe Ingresar el nombre de la tabla a crear. Intente nuevamente");
        return false;
    }
    return true;
}

void TF_TabMortalidadCrear::BB_ActualizarClick()
{
    // Checked before the file is asked for, so the user does not pick a workbook only to be
    // refused for a missing field.
    if (!RevisaTablaElegida()) return;
    if (!Pregunta(this, "Creará tabla de mortalidad utilizando Excel. ¿Desea continuar?")) return;
    Informa(this, "El archivo Excel debe tener la misma estructura que el archivo de Descarga de las tablas de "
                  "mortalidad.");

    ui::FileDialog OpenDialog1;
    OpenDialog1.Title = "Creacion Tabla de Mortalidad";
    OpenDialog1.InitialDir = "C:\\";
    OpenDialog1.Filter = "Excel file|*.xlsx";
    OpenDialog1.DefaultExt = ".xlsx";
    OpenDialog1.FilterIndex = 1;
    // Cancelling the dialog, or returning a blank name, ends the load without a message and leaves
    // the grid unchanged.
    if (!ui::host().ExecuteOpen(this, OpenDialog1)) return;
    const std::string archivo = rtl::Trim(OpenDialog1.FileName);
    if (archivo.empty()) return;
    CargaLibro(archivo);
}

void TF_TabMortalidadCrear::CargaLibro(const std::string& archivo)
{
    bool exito = false;
    std::string celdaInvalida;  // "columna C, fila 60": a qx or factor that holds no number
    {
        // The inner block ends this scope and the Excel object before the result messages are
        // shown.
        ui::BusyScope ocupado({CB_tipoTabla, CB_Tabla, TE_NombreTabla, CE_AnnoBase, BB_Actualizar, BB_Grabar, SB_Salir});
        excel::Application Excel;
        try {
            // The whole sheet is read first: a qx or factor cell that holds
            // no number refuses the workbook and leaves the grid as it was.
            const excel::Worksheet& Hoja = Excel.open(archivo).sheet(1);
            // A buffer of age, qx and factor texts, copied to the grid only once all rows have
            // passed.
            std::vector<std::array<std::string, 3>> filas(kEdades);
            // The first bad cell ends both loops: break leaves the columns, and this condition
            // leaves the rows.
            for (int n = 0; n < kEdades && celdaInvalida.empty(); ++n) {
                const excel::Variant edad = Hoja.cell(n + kPrimeraFilaLibro, 2);
                // The age is only shown: its error value is shown as it is.
                filas[n][0] = edad.isError() ? edad.text : edad.toString();
                // Sheet columns count from 1, so col 2 reads column 3, letter C, and its text goes
                // to position 1 of the row. For n = 53 and col = 2 a bad cell is reported as
                // "columna C, fila 60", since 53 + 7 = 60.
                for (int col = 2; col <= 3; ++col) {
                    const excel::Variant celda = Hoja.cell(n + kPrimeraFilaLibro, col + 1);
                    const std::optional<double> valor = NumeroCelda(celda);
                    if (!valor) {
                        celdaInvalida = "columna ";
                        celdaInvalida += char('A' + col);
                        celdaInvalida += ", fila " + std::to_string(n + kPrimeraFilaLibro);
                        break;
                    }
                    // A number cell is shown as read, every digit, so that the
                    // save sends that very number; a typed text as typed.
                    filas[n][col - 1] =
                        celda.kind == excel::Variant::Kind::Number ? NumeroExacto(*valor) : celda.toString();
                }
            }
            if (celdaInvalida.empty()) {
                for (int n = 0; n < kEdades; ++n) {
                    for (int col = 1; col <= 3; ++col) SG_Tabla->Cells[col][n + 1] = filas[n][col - 1];
                    MuestraEstado(SBar1_Status, "Fila :" + std::to_string(n));
                }
                MuestraEstado(SBar1_Status, " ");
                // Set only after the last row is in the grid. An exception skips it, and the empty
                // catch leaves the reporting to the test after the block.
                exito = true;
            }
        } catch (const std::exception&) {
        }
        // Reached after a good load, a bad cell or a caught exception, so Excel is closed in each
        // case.
        Excel.quit();
    }
    // Tested before exito, which is false here too; the other order would lose the message that
    // names the cell.
    if (!celdaInvalida.empty()) {
        Informa(this, "Se han producido problemas en el proceso de carga de la información: el dato de la " +
                          celdaInvalida + " no es valido. Intente nuevamente");
        return;
    }
    if (!exito) {
        Informa(this, "Se han producido problemas en el proceso de carga de la información. Intente nuevamente");
        return;
    }
    // Every failure has returned by now, so a refused workbook does not open the save button.
    BB_Grabar->setEnabled(true);
    MarkValuesTyped();  // the workbook's table is on the screen, not yet saved
    Informa(this, "Proceso termina con Exito. Para Guardar la Informacion debe presionar el Boton Grabar.");
}

void TF_TabMortalidadCrear::BB_GrabarClick()
{
    // The fields may have changed since the load: they are checked again first.
    if (!RevisaTablaElegida()) return;
    if (rtl::Trim(CE_AnnoBase->Text).empty()) {
        Informa(this, "Debe ingresar año base. Intente nuevamente");
        return;
    }
    // The year read is the year stored: "2020", however it was typed.
    const TLecturaNumero anno = LeeCampo(CE_AnnoBase);
    if (!anno) {
        Informa(this, "Debe ingresar un año base valido. Intente nuevamente\r" + RechazoAnno(CE_AnnoBase, anno));
        return;
    }
    // The reading was tested above, so Valor holds a year inside the declared range.
    AnnoBase = static_cast<int>(*anno.Valor);
    if (!Pregunta(this, "Se grabará la tabla de mortalidad. ¿Desea continuar?")) return;

    // Only qx and factor are tested. The age column is not, because the save takes each age from
    // its row position and never from the text shown.
    DatosOK = true;
    for (int fila = 1; fila <= kEdades; ++fila)
        for (int col = 2; col <= 3; ++col)
            if (Numero_StrtoFloat(SG_Tabla->Cells[col][fila]) == kIlegible) DatosOK = false;
    if (!DatosOK) {
        Informa(this, "Alguno de los numeros ingresados no corresponde a un dato valido. Intente Nuevamente.");
        return;
    }

    try {
        T_Param_Query_Cliente Params1;
        Inicializa_Params(Params1);
        Params1[0] = {"NOMBRE", rtl::Trim(TE_NombreTabla->Text)};
        T_ComboBox_line existe;
        Call_Query(linea_.nombreExiste, Params1, existe);
        // A non-blank first cell means the name is already taken; the query receives it without
        // surrounding spaces.
        if (!rtl::Trim(existe[0][0]).empty()) {
            AvisoMortalidad(this, "Nombre de tabla ya existe. Intente nuevamente");
            return;
        }
        // Codes count from 1 while the line's statements count from 0, hence the - 1 here and in
        // GrabaTabla.
        TipoTabla = CodigoTabla(CB_tipoTabla->ItemIndex, CB_Tabla->ItemIndex);
        // Params1 served the name query, so it is initialised again before the next one.
        Inicializa_Params(Params1);
        T_ComboBox_line maximo;
        Call_Query(linea_.maxId[TipoTabla - 1], Params1, maximo);
        // The new id follows the highest one: 41 gives 42. A blank answer counts as 0, so the
        // first table gets 1.
        Max_Id = rtl::StrToIntDef(rtl::Trim(maximo[0][0]), 0) + 1;
    } catch (const std::exception&) {
        AvisoMortalidad(this, "Problemas para terminar el proceso. Intente nuevamente.");
        return;
    }
    // Outside the try, because GrabaTabla reports the outcome of its own transaction.
    GrabaTabla();
}

void TF_TabMortalidadCrear::GrabaTabla()
{
    // The private line stores each table as the official and the company table of its kind.
    std::vector<int> codigos = {TipoTabla};
    // Code 2 also writes code 8, both under the same Max_Id. A line with tablaDoble therefore
    // needs row statements in insFila up to its highest code plus 6.
    if (linea_.tablaDoble) codigos.push_back(TipoTabla + 6);

    TResultadoTransaccion resultado;
    {
        ui::BusyScope ocupado({CB_tipoTabla, CB_Tabla, TE_NombreTabla, CE_AnnoBase, BB_Actualizar, BB_Grabar, SB_Salir});
        // The header of each code goes in before its ages, all through the same transaction. One
        // code makes 1 header and 111 rows; a double table makes 2 headers and 222 rows. The
        // outcome comes back in resultado.
        resultado = EjecutaTransaccion([&](TTransaccion& t) {
            T_Param_Query_Cliente Params1;
            for (int codigo : codigos) {
                Inicializa_Params(Params1);
                Params1[0] = {"ID_TIPOTABLA", std::to_string(codigo)};
                Params1[1] = {"ID_TABLA", std::to_string(Max_Id)};
                Params1[2] = {"NOMBRE", TE_NombreTabla->Text};
                Params1[3] = {"ID_USUARIO_ING", std::to_string(UsuarioConectado)};
                Params1[4] = {"FECHA_ING", rtl::FormatDateTime("dd/mm/yyyy hh:mm:ss", NOWSYS())};
                Params1[5] = {"ANNO_BASE", TextoNumero(AnnoBase)};
                t.Insert(linea_.insTabla, Params1);
            }
            for (int n = 0; n < kEdades; ++n) {
                MuestraEstado(SBar1_Status, "Fila :" + std::to_string(n));
                for (int codigo : codigos) {
                    Inicializa_Params(Params1);
                    // MES carries the age, 0 to 110, taken from the position in the grid, and LX
                    // carries the qx of column 2. Age n sits on grid row n + 1, below the
                    // captions.
                    Params1[0] = {"MES", std::to_string(n)};
                    // Every digit of the number read is sent.
                    Params1[1] = {"LX", NumeroExacto(Numero_StrtoFloat(SG_Tabla->Cells[2][n + 1]))};
                    Params1[2] = {"ID_TABLA", std::to_string(Max_Id)};
                    Params1[3] = {"FACTOR", NumeroExacto(Numero_StrtoFloat(SG_Tabla->Cells[3][n + 1]))};
                    t.Insert(linea_.insFila[codigo - 1], Params1);
                }
            }
        });
    }
    // Both failure exits return before the state below changes, so the table stays on the screen
    // and the save button stays enabled for another try.
    if (!resultado.error.empty()) {
        AvisoMortalidad(this, "Problemas para terminar el proceso. Intente nuevamente.");
        return;
    }
    if (!resultado.exito) {
        Informa(this, "No se pudo actualizar la informacion.");
        return;
    }
    MuestraEstado(SBar1_Status, " ");
    // Undoes the mark CargaLibro set with MarkValuesTyped: the table on the screen is now stored.
    MarkValuesRead();
    AvisoMortalidad(this, "Proceso terminado con exito.");
    // Another save needs another load, so a second click cannot store the same grid again.
    BB_Grabar->setEnabled(false);
}

void TF_TabMortalidadCrear::SB_SalirClick()
{
    Close();
}
