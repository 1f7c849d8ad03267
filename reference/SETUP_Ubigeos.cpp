/*
 * Lists the geographic codes in a grid and lets the user add, retire or print them. The
 * constructor builds the widgets and report and calls FormCreate, which loads the grid through
 * ActualizarGrilla. That method fills the shared Datos_Ubigeos and TotalUbigeos, and both adding
 * and retiring end by calling it again, so the grid rows and the shared entries keep matching.
 * Printing reads its own copy of the rows through the same query and hands them to the report
 * field by field.
 */
#include "SETUP_Ubigeos.h"

#include <QGridLayout>

#include "COT_GENERALES.h"
#include "COT_Rutinas.h"
#include "COT_Utiles.h"
#include "Catalogos_Comun.h"
#include "Listas.h"
#include "SETUP_AgregarUbigeo.h"
#include "rtl/SysUtils.h"

TF_SETUP_Ubigeos* F_SETUP_Ubigeos = nullptr;

namespace SETUP_Ubigeos {
std::vector<TDatoUbigeo> Datos_Ubigeos;
int TotalUbigeos = 0;
}  // namespace SETUP_Ubigeos

using namespace SETUP_Ubigeos;

namespace {

// Every current code as "Q_SelUbigeo" answers them, page after page (by code and row id).
std::vector<TDatoUbigeo> LeeUbigeos()
{
    T_Param_Query_Cliente Params1;
    Inicializa_Params(Params1);
    std::vector<TDatoUbigeo> filas;
    // Column 0 of the answer is the row id and column 1 the code. The id is the last member of
    // TDatoUbigeo, so fila[0] closes the initializer.
    for (const TFilaLista& fila : LeeLista("Q_SelUbigeo", Params1, {TClave::Texto(1), TClave::Numero(0)}))
        filas.push_back({fila[1], fila[2], fila[3], fila[4], fila[0]});
    return filas;
}

}  // namespace

TF_SETUP_Ubigeos::TF_SETUP_Ubigeos(QWidget* parent) : ui::TForm(parent)
{
    setObjectName("F_SETUP_Ubigeos");
    Panel1 = PanelTitulo("Ubigeos", this, TEstiloTitulo::RelieveGrande);
    SG_Ubigeos = new ui::TStringGrid(this);
    SG_Ubigeos->setObjectName("SG_Ubigeos");
    BB_Imprimir = new QPushButton("Imprimir", this);
    BB_Imprimir->setObjectName("BB_Imprimir");
    BB_Agregar = new QPushButton("Agregar", this);
    BB_Agregar->setObjectName("BB_Agregar");
    BB_Eliminar = new QPushButton("Eliminar", this);
    BB_Eliminar->setObjectName("BB_Eliminar");
    SB_Salir = new QPushButton("Salir", this);
    SB_Salir->setObjectName("SB_Salir");

    MarcoListado(frxReport1, Qt::AlignLeft, false, true);
    frxReport1.title = "Listado de Ubigeos";
    // The first text of each column is the name that frxUserDataSet1GetValue compares, so a column
    // renamed here must be renamed there too.
    frxReport1.columns = {{"UBIGEO", "Ubigeo", 1}, {"DEPTO", "Departamento", 2}, {"PROVINCIA", "Provincia", 2},
                          {"DISTRITO", "Distrito", 2}};
    frxReport1.masterData = &frxUserDataSet1;
    frxUserDataSet1.OnGetValue = [this](const std::string& VarName, std::string& Value) {
        frxUserDataSet1GetValue(VarName, Value);
    };

    // A click on a row selects it whole and enables "Eliminar".
    SeleccionaFila(SG_Ubigeos, {BB_Eliminar});
    connect(BB_Imprimir, &QPushButton::clicked, this, &TF_SETUP_Ubigeos::BB_ImprimirClick);
    connect(BB_Agregar, &QPushButton::clicked, this, &TF_SETUP_Ubigeos::BB_AgregarClick);
    connect(BB_Eliminar, &QPushButton::clicked, this, &TF_SETUP_Ubigeos::BB_EliminarClick);
    connect(SB_Salir, &QPushButton::clicked, this, &TF_SETUP_Ubigeos::SB_SalirClick);

    auto* layout = new QGridLayout(this);
    layout->addWidget(Panel1, 0, 0, 1, 4);
    layout->addWidget(SG_Ubigeos, 1, 0, 1, 4);
    layout->addWidget(BB_Imprimir, 2, 0);
    layout->addWidget(BB_Agregar, 2, 1);
    layout->addWidget(BB_Eliminar, 2, 2);
    layout->addWidget(SB_Salir, 2, 3);

    setCaption("Set Up Ubigeos");
    FormCreate();
}

void TF_SETUP_Ubigeos::FormCreate()
{
    BB_Eliminar->setEnabled(false);
    BB_Imprimir->setEnabled(true);
    PreparaGrilla(SG_Ubigeos, {{"Ubigeo", 80}, {"Departamento", 150}, {"Provincia", 150}, {"Distrito", 150}});
    ActualizarGrilla();
}

void TF_SETUP_Ubigeos::ActualizarGrilla()
{
    // Zeroed before the read: if LeeUbigeos throws, Datos_Ubigeos keeps its former entries, but
    // the total of 0 makes BB_EliminarClick return at its range check.
    TotalUbigeos = 0;
    try {
        Datos_Ubigeos = LeeUbigeos();
    } catch (...) {
        BB_Eliminar->setEnabled(false);
        throw;
    }
    TotalUbigeos = static_cast<int>(Datos_Ubigeos.size());

    catalogos::DimensionaGrilla(SG_Ubigeos, TotalUbigeos);
    LimpiarGrilla(SG_Ubigeos);
    for (int r = 1; r <= TotalUbigeos; ++r) {
        const TDatoUbigeo& ubigeo = Datos_Ubigeos[r - 1];
        SG_Ubigeos->Cells[0][r] = ubigeo.Ubigeo;
        SG_Ubigeos->Cells[1][r] = ubigeo.Depto;
        SG_Ubigeos->Cells[2][r] = ubigeo.Provincia;
        SG_Ubigeos->Cells[3][r] = ubigeo.Distrito;
    }
    // The reload may have moved codes to other rows, so "Eliminar" waits for a new click on a row.
    BB_Eliminar->setEnabled(false);
}

void TF_SETUP_Ubigeos::BB_AgregarClick()
{
    AbreDialogo(F_SETUP_AgregarUbigeo, this);
    ActualizarGrilla();
}

void TF_SETUP_Ubigeos::BB_EliminarClick()
{
    const int fila = SG_Ubigeos->Row;
    // Row 0 is the heading and row r shows entry r - 1: with 3 codes, rows 1 to 3 pass and row 3
    // reads entry 2. An empty list lets no row through.
    if (fila < 1 || fila > TotalUbigeos) return;
    const std::string id = rtl::Trim(Datos_Ubigeos[fila - 1].Id);
    if (!catalogos::Pregunta(this, "¿Seguro desea eliminar el Ubigeo : " + SG_Ubigeos->Cells[0][fila] + "?")) return;

    // Retiring is an update, not a delete: the row is found by its id, not by its code, and
    // receives the user and the server's date.
    const TResultadoTransaccion resultado = EjecutaTransaccion([&](TTransaccion& t) {
        T_Param_Query_Cliente Params1;
        Inicializa_Params(Params1);
        Params1[0] = {"ID_UBIGEOS", id};
        Params1[1] = {"ID_USUARIOELIM", std::to_string(UsuarioConectado)};
        Params1[2] = {"FECHA_ELIM", catalogos::FechaServidor()};
        t.Update("Q_ModUbigeo", Params1);
    });
    catalogos::Informa(this, catalogos::TextoResultado(resultado));
    // Reloads whatever the result was, so the grid shows what the server holds even after a failed
    // update.
    ActualizarGrilla();
}

void TF_SETUP_Ubigeos::BB_ImprimirClick()
{
    ImprimeListado(this, frxReport1, frxUserDataSet1, [this] { return ActualizarReporte(); });
}

// Reads the codes afresh into filasListado_ and returns how many there are.
// frxUserDataSet1GetValue then serves the report from those rows, so the two must keep using the
// same vector.
int TF_SETUP_Ubigeos::ActualizarReporte()
{
    filasListado_ = LeeUbigeos();
    BB_Eliminar->setEnabled(false);
    return static_cast<int>(filasListado_.size());
}

void TF_SETUP_Ubigeos::frxUserDataSet1GetValue(const std::string& VarName, std::string& Value)
{
    const int registro = frxUserDataSet1.RecNo();
    // RecNo is used as a zero-based index, without the - 1 of the grid rows. Outside the rows
    // read, or for an unknown field name, Value keeps what it had.
    if (registro < 0 || registro >= static_cast<int>(filasListado_.size())) return;
    const TDatoUbigeo& ubigeo = filasListado_[registro];
    if (VarName == "UBIGEO") Value = ubigeo.Ubigeo;
    if (VarName == "DEPTO") Value = ubigeo.Depto;
    if (VarName == "PROVINCIA") Value = ubigeo.Provincia;
    if (VarName == "DISTRITO") Value = ubigeo.Distrito;
}

void TF_SETUP_Ubigeos::SB_SalirClick()
{
    Close();
}
