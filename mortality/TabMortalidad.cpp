/*
 * Lets a user pick a mortality table by type, class and name, shows its qx and improvement factor
 * by age, and sends it to a workbook or a printed listing. The two upper selectors give a table
 * code, RecuperaNombres turns that code into a list of names with ID_Tablas beside it, and the
 * search and the listing find their table by the position chosen there. The download writes what
 * the grid shows, while the listing asks the server again. A change of selector blanks the grid,
 * so old values do not stay under a new name.
 */
#include "TabMortalidad.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QStatusBar>

#include <algorithm>

#include "COT_GENERALES.h"
#include "COT_Rutinas.h"
#include "COT_Utiles.h"
#include "Listas.h"
#include "MortalidadComun.h"
#include "excel/Excel.h"
#include "rtl/SysUtils.h"
#include "ui/Host.h"

namespace {

// The rows of one table as "Q_TablaMortalidad" answers them, by age.
void LeeTabla(const std::string& sentencia, const TDatoTabla& tabla, int codigo, T_ComboBox_line& respuesta)
{
    // The search and the listing both read through here, so they send the same two parameters.
    // Errors are not caught: each caller's click handler turns them into its own message.
    T_Param_Query_Cliente Params1;
    Inicializa_Params(Params1);
    Params1[0] = {"ID_TABLA", tabla.Id};
    Params1[1] = {"TIPO", std::to_string(codigo)};
    Call_Query(sentencia, Params1, respuesta);
}

}  // namespace

// The line is kept by reference, so it must outlive the form.
TF_TabMortalidad::TF_TabMortalidad(const TLineaMortalidad& linea, QWidget* parent) : ui::TForm(parent), linea_(linea)
{
    Panel1 = PanelTitulo(linea.titulo, this, TEstiloTitulo::VerdeAzulado);
    QWidget* selectores = createSelectores();

    Label6 = new QLabel("Año Base :  ", this);
    Label6->setObjectName("Label6");
    Label4 = new QLabel("Usuario Ingreso :", this);
    Label4->setObjectName("Label4");
    Label5 = new QLabel("Fecha Ingreso :", this);
    Label5->setObjectName("Label5");

    SG_Tabla = GrillaTablaMortalidad(this);

    BB_Buscar = Boton(this, "BB_Buscar", "&Buscar");
    BitBtn1 = Boton(this, "BitBtn1", "Crear Tabla");
    BB_Vigentes = Boton(this, "BB_Vigentes", "Grupos");
    BB_Descargar = Boton(this, "BB_Descargar", "Descargar");
    BB_Imprimir = Boton(this, "BB_Imprimir", "Imprimir");
    SB_Salir = Boton(this, "SB_Salir", "Salir");

    SBar1_Status = BarraEstado(this);

    MarcoListado(frxReport1, Qt::AlignRight, true);
    frxReport1.frame.footerBold = true;
    frxReport1.title = linea.tituloListado;
    // The line chooses which heading fields are printed; frxUserDataSet2GetValue fills only
    // TIPTAB, TAB, NOMTAB and ANOBASE, so a new field name needs a case there too.
    for (const TCabeceraListado& cabecera : linea.cabeceraListado)
        frxReport1.headerFields.push_back({cabecera.field, cabecera.caption});
    frxReport1.headerData = &frxUserDataSet2;
    // These field names must match the ones tested in frxUserDataSet1GetValue.
    frxReport1.columns = {{"ANO", "AÑO", 1, Qt::AlignHCenter},
                          {"QX", "QX", 2, Qt::AlignHCenter},
                          {"FACMEJOR", "FACTOR MEJORAM.", 2, Qt::AlignHCenter}};
    frxReport1.masterData = &frxUserDataSet1;
    // The callbacks capture this; the data sets are members of the form, so they do not outlive
    // it.
    frxUserDataSet1.OnGetValue = [this](const std::string& VarName, std::string& Value) {
        frxUserDataSet1GetValue(VarName, Value);
    };
    frxUserDataSet2.OnGetValue = [this](const std::string& VarName, std::string& Value) {
        frxUserDataSet2GetValue(VarName, Value);
    };

    for (ui::TComboBox* selector : {CB_tipoTabla, CB_Tabla, DBLK_NombreTabla}) {
        selector->OnKeyPress = BloqueaTeclas;
        DiscardsTyped(selector);
    }
    connect(CB_tipoTabla, &ui::TComboBox::OnChange, this, &TF_TabMortalidad::CB_tipoTablaChange);
    connect(CB_Tabla, &ui::TComboBox::OnChange, this, &TF_TabMortalidad::CB_TablaChange);
    connect(DBLK_NombreTabla, &ui::TComboBox::OnChange, this, &TF_TabMortalidad::DBLK_NombreTablaChange);
    SeleccionaFila(SG_Tabla);
    connect(BB_Buscar, &QPushButton::clicked, this, &TF_TabMortalidad::BB_BuscarClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TF_TabMortalidad::BitBtn1Click);
    connect(BB_Vigentes, &QPushButton::clicked, this, &TF_TabMortalidad::BB_VigentesClick);
    connect(BB_Descargar, &QPushButton::clicked, this, &TF_TabMortalidad::BB_DescargarClick);
    connect(BB_Imprimir, &QPushButton::clicked, this, &TF_TabMortalidad::BB_ImprimirClick);
    connect(SB_Salir, &QPushButton::clicked, this, &TF_TabMortalidad::SB_SalirClick);

    auto* layout = new QGridLayout(this);
    layout->addWidget(Panel1, 0, 0, 1, 3);
    layout->addWidget(selectores, 1, 0, 1, 3);
    // One line each: a table's user and date never widen the window.
    layout->addWidget(Label6, 2, 0, 1, 3);
    layout->addWidget(Label4, 3, 0, 1, 3);
    layout->addWidget(Label5, 4, 0, 1, 3);
    layout->addWidget(SG_Tabla, 5, 0, 1, 3);
    auto* botones = new QHBoxLayout;
    for (QPushButton* b : {BB_Buscar, BitBtn1, BB_Vigentes, BB_Descargar, BB_Imprimir, SB_Salir}) botones->addWidget(b);
    layout->addLayout(botones, 6, 0, 1, 3);
    layout->addWidget(SBar1_Status, 7, 0, 1, 3);
    // The window follows the size its contents ask for and cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setCaption("Set Up Tablas de Mortalidad");
    // Called last, because it uses buttons built above. Called from a constructor, it runs this
    // class's version even if a derived class overrides it.
    FormCreate();
}

QWidget* TF_TabMortalidad::createSelectores()
{
    auto* panel = new QWidget(this);
    auto selector = [panel](const char* nombre) {
        auto* s = new ui::TComboBox(panel);
        s->setObjectName(nombre);
        return s;
    };
    CB_tipoTabla = selector("CB_tipoTabla");
    // The blank first entry makes position 0 mean "none chosen" and puts the line's first type at
    // 1; the class selector below is built the same way, and CodigoTabla receives these positions.
    CB_tipoTabla->Items.Add("");
    for (const std::string& tipo : linea_.tipos) CB_tipoTabla->Items.Add(tipo);
    CB_tipoTabla->ItemIndex = 0;
    CB_Tabla = selector("CB_Tabla");
    CB_Tabla->Items.Add("");
    for (const std::string& clase : linea_.clases) CB_Tabla->Items.Add(clase);
    CB_Tabla->ItemIndex = -1;
    DBLK_NombreTabla = selector("DBLK_NombreTabla");
    DBLK_NombreTabla->setMinimumContentsLength(40);

    Label1 = new QLabel("Tipo Tablas", panel);
    Label2 = new QLabel("Tabla", panel);
    Label3 = new QLabel("Nombre Tabla de Mortalidad", panel);
    DisponeCampos(new QGridLayout(panel), {{Label1, CB_tipoTabla}, {Label2, CB_Tabla}, {Label3, DBLK_NombreTabla}});
    // A line without a choice of type hides the selector but still uses its position: FormShow
    // sets it to 1.
    Label1->setVisible(linea_.tipoVisible);
    CB_tipoTabla->setVisible(linea_.tipoVisible);
    return panel;
}

void TF_TabMortalidad::FormCreate()
{
    // There is nothing to download or print until a table has been read; MuestraDatosTabla enables
    // both buttons.
    BB_Descargar->setEnabled(false);
    BB_Imprimir->setEnabled(false);
}

void TF_TabMortalidad::FormShow()
{
    PreparaGrillaTablaMortalidad(SG_Tabla);
    // With the selector hidden the user cannot choose a type, so the first real one is set here
    // for CodigoTabla to work with.
    if (!linea_.tipoVisible) CB_tipoTabla->ItemIndex = 1;
    RecuperaNombres(0);
}

void TF_TabMortalidad::CB_tipoTablaChange()
{
    // The class goes back to its blank entry, so names are asked for with code 0 until a class is
    // chosen under the new type.
    CB_Tabla->ItemIndex = 0;
    RecuperaNombres(0);
    LimpiaGrilla();
}

void TF_TabMortalidad::CB_TablaChange()
{
    // Names are read before the grid is blanked; a failed read shows its message inside
    // RecuperaNombres and does not stop the cleaning.
    RecuperaNombres(CodigoTabla(CB_tipoTabla->ItemIndex, CB_Tabla->ItemIndex));
    LimpiaGrilla();
}

void TF_TabMortalidad::DBLK_NombreTablaChange()
{
    LimpiaGrilla();
}

void TF_TabMortalidad::RecuperaNombres(int codigo)
{
    // The names and ID_Tablas are emptied together before the query, so a failed read leaves no
    // old name pointing at a table of another code.
    DBLK_NombreTabla->Items.Clear();
    ID_Tablas.clear();
    Total_Tablas = 0;
    try {
        T_Param_Query_Cliente Params1;
        Inicializa_Params(Params1);
        Params1[0] = {"ID_TIPOTABLA", std::to_string(codigo)};
        // Every table of the code, page after page, newest first; each keeps
        // the selector's position: the list is packed.
        const TLista tablas = LeeLista(linea_.nombreTablas, Params1, {TClave::NumeroDesc(1)});
        ID_Tablas.reserve(static_cast<std::size_t>(tablas.Filas()));
        QStringList nombres;
        for (const TFilaLista& tabla : tablas) {
            // A row with a blank first column is left out of both lists, which keeps their
            // positions equal: rows A, blank, B give A at 0 and B at 1 in each.
            if (rtl::Trim(tabla[0]).empty()) continue;
            // The columns follow the order of TDatoTabla, not that of the answer: id from 1, user
            // from 5, date from 4, base year from 6. The name, column 2, goes only to the
            // selector.
            ID_Tablas.push_back({tabla[1], tabla[5], tabla[4], tabla[6]});
            nombres.append(QString::fromStdString(tabla[2]));
            ++Total_Tablas;
        }
        // All at once: the selector measures its items once, not once per table.
        DBLK_NombreTabla->addItems(nombres);
    } catch (const std::exception& error) {
        AvisoMortalidad(this, MensajeFallaLectura("Problemas para recuperar la informacion. Intente nuevamente", error));
    }
    // The first name is selected at once; an empty list gets -1, which TablaElegida answers with
    // nullptr.
    DBLK_NombreTabla->ItemIndex = DBLK_NombreTabla->Items.Count() > 0 ? 0 : -1;
    // Sized so the drop-down can show the whole list; the extra one keeps the limit above zero
    // when no table was found.
    DBLK_NombreTabla->setMaxVisibleItems(Total_Tablas + 1);
}

void TF_TabMortalidad::LimpiaGrilla()
{
    // Starts at row 1 and column 1, so the captions in row 0 and the contents of column 0 stay.
    // The number of rows is not changed.
    for (int row = 1; row < SG_Tabla->RowCount; ++row)
        for (int col = 1; col <= 3; ++col) SG_Tabla->Cells[col][row] = "";
    Label4->setText("Usuario Ingreso :");
    Label5->setText("Fecha Ingreso :");
    Label6->setText("Año Base : ");
}

int TF_TabMortalidad::TipoTabla() const
{
    return CodigoTabla(CB_tipoTabla->ItemIndex, CB_Tabla->ItemIndex);
}

const TDatoTabla* TF_TabMortalidad::TablaElegida() const
{
    // The pointer aims into ID_Tablas, so it holds only until the next RecuperaNombres empties or
    // refills that vector.
    const int posicion = DBLK_NombreTabla->ItemIndex;
    if (posicion < 0 || posicion >= static_cast<int>(ID_Tablas.size())) return nullptr;
    return &ID_Tablas[posicion];
}

void TF_TabMortalidad::MuestraDatosTabla(const TDatoTabla& tabla, const std::string& annoBase)
{
    Label4->setText(QString::fromStdString("Usuario Ingreso : " + tabla.Usuario));
    Label5->setText(QString::fromStdString("Fecha Ingreso : " + tabla.Fecha));
    // The caller passes the wording before the year, because the search and the listing each have
    // their own in the line.
    Label6->setText(QString::fromStdString(annoBase + tabla.AnnoBase));
    BB_Descargar->setEnabled(true);
    BB_Imprimir->setEnabled(true);
}

void TF_TabMortalidad::BB_BuscarClick()
{
    SG_Tabla->Cells[1][0] = "Año";
    SG_Tabla->Cells[2][0] = "qx";
    SG_Tabla->Cells[3][0] = "Factor Mejoram.";
    const TDatoTabla* tabla = TablaElegida();
    // Both the visible name and its position are checked, as the read below needs the id kept in
    // ID_Tablas.
    if (rtl::Trim(DBLK_NombreTabla->Text).empty() || !tabla) {
        AvisoMortalidad(this, "Debe escoger una tabla. Intente nuevamente");
        return;
    }
    try {
        T_ComboBox_line respuesta;
        LeeTabla(linea_.tablaMortalidad, *tabla, TipoTabla(), respuesta);
        const int filas = FilasRespuesta(respuesta);
        std::vector<int> edades;
        // Ages are converted before the grid is touched, so an answer that fails to convert leaves
        // the values shown as they were.
        for (int i = 0; i < filas; ++i) edades.push_back(rtl::StrToInt(rtl::Trim(respuesta[i][0])));
        // A row goes at its age; an age beyond the rows answered grows the grid.
        const int mayor = edades.empty() ? -1 : *std::max_element(edades.begin(), edades.end());
        // One row is added for the captions. Ages 0, 1 and 5 give three rows answered and a
        // highest age of 5, so max(3, 6) + 1 = 7 rows; age 5 lands on row 6 and rows 3 to 5 have
        // no data. An empty answer leaves only the caption row.
        SG_Tabla->RowCount = std::max(filas, mayor + 1) + 1;
        LimpiarGrilla(SG_Tabla);
        for (int i = 0; i < filas; ++i) {
            // Age 0 goes on row 1, below the captions. If an age comes twice, the later row
            // replaces the earlier one.
            const int fila = edades[i] + 1;
            SG_Tabla->Cells[1][fila] = DespliegueFloat(respuesta[i][0], 0);
            SG_Tabla->Cells[2][fila] = DespliegueFloat(respuesta[i][1], 9);
            SG_Tabla->Cells[3][fila] = DespliegueFloat(respuesta[i][2], 9);
        }
        MuestraDatosTabla(*tabla, linea_.annoBaseBusca);
    } catch (const std::exception&) {
        AvisoMortalidad(this, "Problemas para recuperar la informacion. Intente nuevamente");
    }
}

void TF_TabMortalidad::BB_DescargarClick()
{
    TDescarga descarga;
    descarga.Confirmacion = "Descargará los datos de la tabla de mortalidad a Excel. ¿Desea continuar?";
    descarga.Titulo = "Descarga Tabla Mortalidad";
    descarga.NombrePropuesto = "Tabla_Mortalidad";
    descarga.TextoExito = "La información se ha descargado en forma exitosa.";
    descarga.TextoFalla =
        "Se han producido problemas en el proceso de descarga de la información. Intente nuevamente";
    descarga.Estado = SBar1_Status;
    descarga.Comandos = {CB_tipoTabla, CB_Tabla, DBLK_NombreTabla, BB_Buscar,  BitBtn1,
                         BB_Vigentes,  BB_Descargar, BB_Imprimir,  SB_Salir};
    // Writes the texts on the screen, not the server's values, so the workbook holds the figures
    // as the grid formats them.
    descarga.Escribe = [this](excel::Application&, excel::Workbook& Libro) {
        excel::Worksheet& Hoja = Libro.activeSheet();
        Hoja.setText(1, 2, "Tipo Tablas :" + CB_tipoTabla->Text.get());
        Hoja.setText(2, 2, "Tabla :" + CB_Tabla->Text.get());
        Hoja.setText(3, 2, "Nombre Tabla :" + DBLK_NombreTabla->Text.get());
        Hoja.setText(4, 2, Label6->text().toStdString());
        for (int r = 0; r < SG_Tabla->RowCount; ++r) {
            // Grid row r goes to sheet row r + 6 and columns B to D: captions on row 6, age 0 on
            // row 7. The creation screen loads its values from these same positions, so both must
            // change together.
            for (int col = 1; col <= 3; ++col) Hoja.setText(r + 6, col + 1, SG_Tabla->Cells[col][r]);
            MuestraEstado(SBar1_Status, "Fila :" + std::to_string(r));
        }
    };
    DescargaExcel(this, descarga);
}

void TF_TabMortalidad::BB_ImprimirClick()
{
    // This check must come before the listing starts, because ActualizarReporte uses the chosen
    // table without testing for nullptr.
    if (rtl::Trim(DBLK_NombreTabla->Text).empty() || !TablaElegida()) {
        AvisoMortalidad(this, "Debe escoger una tabla. Intente nuevamente");
        return;
    }
    try {
        // ActualizarReporte is handed over as a callback that loads the rows and returns how many
        // there are.
        ImprimeListado(this, frxReport1, frxUserDataSet1, [this] { return ActualizarReporte(); });
    } catch (const std::exception&) {
        AvisoMortalidad(this, "Problemas para recuperar la informacion de listado. Intente nuevamente");
    }
}

int TF_TabMortalidad::ActualizarReporte()
{
    // Needs a chosen table. It is copied, so the labels set at the end do not depend on ID_Tablas
    // staying unchanged during the query.
    const TDatoTabla tabla = *TablaElegida();
    T_ComboBox_line respuesta;
    LeeTabla(linea_.tablaMortalidad, tabla, TipoTabla(), respuesta);
    // Emptied only after the query has returned; a failed query leaves the previous listing's rows
    // in place.
    Datos_MORT.clear();
    TotalMort = 0;
    for (int i = 0; i < FilasRespuesta(respuesta); ++i) {
        Datos_MORT.push_back({DespliegueFloat(respuesta[i][0], 0), DespliegueFloat(respuesta[i][1], 9),
                              DespliegueFloat(respuesta[i][2], 9)});
        ++TotalMort;
    }
    // Label6 takes the listing's wording here, and the ANOBASE heading may be read from that
    // label.
    MuestraDatosTabla(tabla, linea_.annoBaseListado);
    return TotalMort;
}

void TF_TabMortalidad::frxUserDataSet1GetValue(const std::string& VarName, std::string& Value)
{
    const int n = frxUserDataSet1.RecNo();
    // Outside the loaded rows Value is left as it came; RecNo counts from 0, like Datos_MORT.
    if (n < 0 || n >= static_cast<int>(Datos_MORT.size())) return;
    if (VarName == "ANO") Value = Datos_MORT[n].Ano;
    if (VarName == "QX") Value = Datos_MORT[n].Qx;
    if (VarName == "FACMEJOR") Value = Datos_MORT[n].Factor;
}

void TF_TabMortalidad::frxUserDataSet2GetValue(const std::string& VarName, std::string& Value)
{
    if (VarName == "TIPTAB") Value = CB_tipoTabla->Text.get() + " " + CB_Tabla->Text.get();
    if (VarName == "TAB") Value = CB_Tabla->Text;
    if (VarName == "NOMTAB") Value = DBLK_NombreTabla->Text;
    if (VarName == "ANOBASE") {
        const TDatoTabla* tabla = TablaElegida();
        // Some lines print the bare year, such as "2020"; the others print the whole label,
        // wording included.
        if (linea_.listadoAnnoSolo)
            Value = tabla ? tabla->AnnoBase : "";
        else
            Value = Label6->text().toStdString();
    }
}

void TF_TabMortalidad::BitBtn1Click()
{
    // The derived class of each product line opens its own creation screen; AbreGrupos below does
    // the same for groups.
    AbreCreacion();
}

void TF_TabMortalidad::BB_VigentesClick()
{
    AbreGrupos();
}

void TF_TabMortalidad::SB_SalirClick()
{
    Close();
}
