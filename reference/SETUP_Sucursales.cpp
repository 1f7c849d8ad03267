/*
 * Lists the branches in a grid and lets the user add, retire or print them. LeeSucursales is the
 * common source: the grid, the duplicate check and the printed listing each read the branches
 * afresh through it. Datos_Sucursales holds what the grid shows, and a deletion finds its branch
 * there by row number, so both must be refilled together, as MostrarSucursales does. Printing
 * keeps its rows apart in filasListado_.
 */
#include "SETUP_Sucursales.h"

#include <QGridLayout>

#include "COT_GENERALES.h"
#include "COT_Rutinas.h"
#include "COT_Utiles.h"
#include "Catalogos_Comun.h"
#include "Listas.h"
#include "rtl/SysUtils.h"

TF_SETUP_Sucursales* F_SETUP_Sucursales = nullptr;

namespace SETUP_Sucursales {
std::vector<TDatoSucursal> Datos_Sucursales;
int TotalSucursales = 0;
int Seleccion = 0;
}  // namespace SETUP_Sucursales

using namespace SETUP_Sucursales;
using catalogos::Informa;
using catalogos::Pregunta;

namespace {

// Every current branch as "Q_SelSucu" answers them, page after page (by name and id).
std::vector<TDatoSucursal> LeeSucursales()
{
    T_Param_Query_Cliente Params1;
    Inicializa_Params(Params1);
    std::vector<TDatoSucursal> filas;
    // Cells 1, 0 and 7 go to Nombre, Id and Codigo, in the order TDatoSucursal declares them. All
    // three are strings, so reordering the members would swap values without a compile error. The
    // id as second key gives branches of equal name a fixed order.
    for (const TFilaLista& fila : LeeLista("Q_SelSucu", Params1, {TClave::Texto(1), TClave::Numero(0)}))
        filas.push_back({fila[1], fila[0], fila[7]});
    return filas;
}

}  // namespace

TF_SETUP_Sucursales::TF_SETUP_Sucursales(QWidget* parent) : ui::TForm(parent)
{
    setObjectName("F_SETUP_Sucursales");
    Panel1 = PanelTitulo("Set-Up de Sucursales", this, TEstiloTitulo::RelieveGrande);
    GroupBox1 = createAgregar();
    GroupBox2 = createListado();
    BB_Agregar = new QPushButton("Agregar", this);
    BB_Agregar->setObjectName("BB_Agregar");
    BB_Eliminar = new QPushButton("Eliminar", this);
    BB_Eliminar->setObjectName("BB_Eliminar");
    BB_Imprimir = new QPushButton("Imprimir", this);
    BB_Imprimir->setObjectName("BB_Imprimir");
    SB_Salir = new QPushButton("Salir", this);
    SB_Salir->setObjectName("SB_Salir");

    MarcoListado(frxReport1, Qt::AlignLeft);
    frxReport1.title = "Listado de Sucursales";
    // The names NOMSUC and CODIGO are the ones frxUserDataSet1GetValue compares against, so a
    // column renamed here must be renamed there too.
    frxReport1.columns = {{"NOMSUC", "NOMBRE SUCURSAL", 3}, {"CODIGO", "CODIGO", 1}};
    frxReport1.masterData = &frxUserDataSet1;
    frxUserDataSet1.OnGetValue = [this](const std::string& VarName, std::string& Value) {
        frxUserDataSet1GetValue(VarName, Value);
    };

    // A click on a row selects it whole and enables "Eliminar".
    SeleccionaFila(SG_Sucursales, {BB_Eliminar});
    connect(BB_Agregar, &QPushButton::clicked, this, &TF_SETUP_Sucursales::BB_AgregarClick);
    connect(BB_Eliminar, &QPushButton::clicked, this, &TF_SETUP_Sucursales::BB_EliminarClick);
    connect(BB_Imprimir, &QPushButton::clicked, this, &TF_SETUP_Sucursales::BB_ImprimirClick);
    connect(SB_Salir, &QPushButton::clicked, this, &TF_SETUP_Sucursales::SB_SalirClick);

    auto* layout = new QGridLayout(this);
    layout->addWidget(Panel1, 0, 0, 1, 4);
    layout->addWidget(GroupBox1, 1, 0, 1, 4);
    layout->addWidget(GroupBox2, 2, 0, 1, 4);
    layout->addWidget(BB_Agregar, 3, 0);
    layout->addWidget(BB_Eliminar, 3, 1);
    layout->addWidget(BB_Imprimir, 3, 2);
    layout->addWidget(SB_Salir, 3, 3);

    setCaption("Set Up Sucursales");
    // FormCreate writes to the edit and the buttons, so it can run only once they have been
    // created.
    FormCreate();
}

QGroupBox* TF_SETUP_Sucursales::createAgregar()
{
    QGroupBox* grupo = catalogos::Grupo("GroupBox1", "Agregar Sucursal", this);
    Label1 = new QLabel("Nombre Sucursal :", grupo);
    TE_Sucu = new ui::TEdit(grupo);
    TE_Sucu->setObjectName("TE_Sucu");
    TE_Sucu->MaxLength = 30;
    Label2 = new QLabel("Codigo Sucursal :", grupo);
    TE_CodigoSucursal = new ui::TEdit(grupo);
    TE_CodigoSucursal->setObjectName("TE_CodigoSucursal");
    TE_CodigoSucursal->MaxLength = 6;

    DisponeCampos(new QGridLayout(grupo), {{Label1, TE_Sucu}, {Label2, TE_CodigoSucursal}});
    return grupo;
}

QGroupBox* TF_SETUP_Sucursales::createListado()
{
    QGroupBox* grupo = catalogos::Grupo("GroupBox2", "Listado de  Sucursales", this);
    SG_Sucursales = new ui::TStringGrid(grupo);
    SG_Sucursales->setObjectName("SG_Sucursales");
    SG_Sucursales->RowCount = 20;
    PreparaGrilla(SG_Sucursales, {{"Nombre Sucursal", 209}, {"Codigo", 99}});

    auto* layout = new QGridLayout(grupo);
    layout->addWidget(SG_Sucursales, 0, 0);
    return grupo;
}

void TF_SETUP_Sucursales::FormCreate()
{
    TE_Sucu->Text = "";
    BB_Eliminar->setEnabled(false);
    BB_Imprimir->setEnabled(true);
}

void TF_SETUP_Sucursales::FormShow()
{
    MostrarSucursales();
}

void TF_SETUP_Sucursales::MostrarSucursales()
{
    // The total is zeroed before the read. If the read throws, the old rows remain in
    // Datos_Sucursales, but BB_EliminarClick refuses every row because none is within a total of
    // 0.
    TotalSucursales = 0;
    Datos_Sucursales = LeeSucursales();
    TotalSucursales = static_cast<int>(Datos_Sucursales.size());

    catalogos::DimensionaGrilla(SG_Sucursales, TotalSucursales);
    LimpiarGrilla(SG_Sucursales);
    for (int r = 1; r <= TotalSucursales; ++r) {
        SG_Sucursales->Cells[0][r] = Datos_Sucursales[r - 1].Nombre;
        SG_Sucursales->Cells[1][r] = Datos_Sucursales[r - 1].Codigo;
    }
}

void TF_SETUP_Sucursales::BB_AgregarClick()
{
    // The converted text is put back in the fields because AgregarSucursal reads its values from
    // them, not from the local copies below.
    TE_Sucu->Text = catalogos::MayusculasAZ(TE_Sucu->Text);
    TE_CodigoSucursal->Text = catalogos::MayusculasAZ(TE_CodigoSucursal->Text);
    const std::string nombre = TE_Sucu->Text;
    const std::string codigo = TE_CodigoSucursal->Text;

    // A name or code of blanks only is as missing as an empty one.
    if (rtl::Trim(nombre).empty() || rtl::Trim(codigo).empty()) {
        Informa(this, "Favor ingrese todos los datos de la Sucursal.");
        TE_Sucu->setFocus();
        return;
    }
    if (!Pregunta(this, "Agregara la Sucursal " + nombre + ". ¿Desea Continuar?")) return;

    // The branches are read again rather than taken from Datos_Sucursales, so one added elsewhere
    // since the grid was filled is also found.
    for (const TDatoSucursal& existente : LeeSucursales()) {
        // One match is enough: with NORTE / N1 stored, both NORTE / N2 and SUR / N1 are refused.
        // Both sides are trimmed because the field text is stored with any blanks around it.
        if (rtl::Trim(nombre) == rtl::Trim(existente.Nombre) || rtl::Trim(codigo) == rtl::Trim(existente.Codigo)) {
            Informa(this, "No se puede grabar esta Sucursal : Nombre o Codigo ya existe.");
            TE_Sucu->setFocus();
            return;
        }
    }

    // A refused add keeps the name and code typed, to be added again.
    if (AgregarSucursal()) {
        TE_Sucu->Text = "";
        TE_CodigoSucursal->Text = "";
        MarkValuesRead();
    }
    // The list is shown again whether or not the add succeeded, so it also picks up changes made
    // elsewhere.
    MostrarSucursales();
    BB_Imprimir->setEnabled(true);
    TE_Sucu->setFocus();
}

// Stores the branch now in the fields and reports the outcome to the user. The result tells
// BB_AgregarClick whether it may clear what was typed.
bool TF_SETUP_Sucursales::AgregarSucursal()
{
    const TResultadoTransaccion resultado = EjecutaTransaccion([this](TTransaccion& t) {
        T_Param_Query_Cliente Params1;
        Inicializa_Params(Params1);
        T_ComboBox_line ultima;
        Call_Query("Q_UltimaSucu", Params1, ultima);
        // The new id is the last one plus one: an answer of 41 gives 42. It is worked out inside
        // the transaction, just before the insert that uses it.
        const int id = rtl::StrToInt(rtl::Trim(ultima[0][0])) + 1;

        Inicializa_Params(Params1);
        Params1[0] = {"ID_SUCURSAL", std::to_string(id)};
        Params1[1] = {"NOMBRE_SUCURSAL", TE_Sucu->Text};
        Params1[2] = {"ID_USUARIO", std::to_string(UsuarioConectado)};
        Params1[3] = {"FECHA_CREADO", catalogos::FechaServidor()};
        Params1[4] = {"CODIGO_SUCURSAL", TE_CodigoSucursal->Text};
        t.Insert("Q_InsSucu", Params1);
    });
    Informa(this, catalogos::TextoResultado(resultado));
    return resultado.exito;
}

void TF_SETUP_Sucursales::BB_EliminarClick()
{
    Seleccion = SG_Sucursales->Row;
    // Row 0 is the header and rows past the total hold no branch. With three branches, only rows 1
    // to 3 go on.
    if (Seleccion < 1 || Seleccion > TotalSucursales) return;
    // The entry is copied, so the check and the transaction keep to the branch that was picked
    // even if Datos_Sucursales is refilled meanwhile.
    const TDatoSucursal sucursal = Datos_Sucursales[Seleccion - 1];
    if (!Pregunta(this, "¿Seguro desea eliminar la Sucursal : " + SG_Sucursales->Cells[0][Seleccion] + "?")) return;

    try {
        T_Param_Query_Cliente Params1;
        Inicializa_Params(Params1);
        Params1[0] = {"ID_SUCURSAL", rtl::Trim(sucursal.Id)};
        T_ComboBox_line usuarios;
        Call_Query("Q_Verif_Sucursales_Elim", Params1, usuarios);
        // The count of users assigned to the branch is checked before any write, and a single one
        // is enough to refuse the deletion.
        if (catalogos::Cuenta(usuarios[0][0]) > 0) {
            Informa(this, "No se puede eliminar la sucursal ya que al menos un usuario la tiene asignada");
            return;
        }

        const TResultadoTransaccion resultado = EjecutaTransaccion([&](TTransaccion& t) {
            // Params1 still holds the values of the user check and is captured by reference, so it
            // is initialised again here.
            Inicializa_Params(Params1);
            Params1[0] = {"ID_SUCURSAL", rtl::Trim(sucursal.Id)};
            Params1[1] = {"FECHA_ELIM", catalogos::FechaServidor()};
            Params1[2] = {"ELIM_POR", std::to_string(UsuarioConectado)};
            // The branch is retired with an update that records the date and the user, not with a
            // delete.
            t.Update("Q_ModSucu", Params1);
        });
        Informa(this, catalogos::TextoResultado(resultado));
        // A failed delete leaves the list as it was displayed.
        if (!resultado.exito && resultado.error.empty()) return;
    } catch (const std::exception&) {
        Informa(this, "Problemas");
    }
    MostrarSucursales();
    TE_Sucu->setFocus();
}

void TF_SETUP_Sucursales::BB_ImprimirClick()
{
    ImprimeListado(this, frxReport1, frxUserDataSet1, [this] { return ActualizarReporte(); });
}

// Reads the rows to print and returns how many there are. ImprimeListado receives it as a
// callback, so the rows are those current when it is called, not those in the grid.
int TF_SETUP_Sucursales::ActualizarReporte()
{
    filasListado_ = LeeSucursales();
    // After this a row has to be clicked again before a deletion, since that click is what enables
    // the button.
    BB_Eliminar->setEnabled(false);
    return static_cast<int>(filasListado_.size());
}

void TF_SETUP_Sucursales::frxUserDataSet1GetValue(const std::string& VarName, std::string& Value)
{
    const int registro = frxUserDataSet1.RecNo();
    // Records count from 0: with three rows, 0 to 2 are answered. A record outside the rows, or a
    // variable name not listed below, leaves Value as it came.
    if (registro < 0 || registro >= static_cast<int>(filasListado_.size())) return;
    if (VarName == "NOMSUC") Value = filasListado_[registro].Nombre;
    if (VarName == "CODIGO") Value = filasListado_[registro].Codigo;
}

void TF_SETUP_Sucursales::SB_SalirClick()
{
    Close();
}
