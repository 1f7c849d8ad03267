/*
 * Lists the current localities and lets the user add, edit or retire one. MuestraLocalidades loads
 * the rows into Datos_Localidades and then paints the grid from them, so grid row r always stands
 * for element r - 1. Adding and editing share one dialog, which is told what to do through the
 * variables of the SETUP_Localidad namespace. The list is reloaded after the dialog closes and
 * after most removals, and each reload disables the buttons that need a selected row.
 */
#include "SETUP_Localidad.h"

#include <QGridLayout>

#include "COT_GENERALES.h"
#include "COT_Rutinas.h"
#include "COT_Utiles.h"
#include "Catalogos_Comun.h"
#include "Listas.h"
#include "SETUP_Localidad_Agregar.h"
#include "rtl/SysUtils.h"

TF_SETUP_Localidad* F_SETUP_Localidad = nullptr;

namespace SETUP_Localidad {
std::vector<TDatoLocalidad> Datos_Localidades;
int TotalLocalidades = 0;
// BB_AgregarClick sets 1 to add and BB_EditarClick sets 2 to edit, before the dialog opens.
int LocalidadDesde = 1;
// A grid row counted from 1, so its record is at this number minus 1. Adding leaves the previous
// value in place.
int LocalidadSeleccionada = 0;
}  // namespace SETUP_Localidad

using namespace SETUP_Localidad;
using catalogos::Informa;

TF_SETUP_Localidad::TF_SETUP_Localidad(QWidget* parent) : ui::TForm(parent)
{
    setObjectName("F_SETUP_Localidad");
    Panel1 = PanelTitulo("Set Up Localidad", this, TEstiloTitulo::RelieveGrande);
    GroupBox1 = catalogos::Grupo("GroupBox1", " Localidades Vigentes ", this);
    SG_Localidades = new ui::TStringGrid(GroupBox1);
    SG_Localidades->setObjectName("SG_Localidades");
    // A starting size; MuestraLocalidades fits the grid to the number of localities.
    SG_Localidades->RowCount = 20;
    PreparaGrilla(SG_Localidades, {{"Localidad", 206}, {"Usuario Ingresa", 201}, {"Fecha Ingresa", 141}});
    auto* grupo = new QGridLayout(GroupBox1);
    grupo->addWidget(SG_Localidades, 0, 0);
    BB_Agregar = new QPushButton("&Agregar", this);
    BB_Agregar->setObjectName("BB_Agregar");
    BB_Editar = new QPushButton("Editar", this);
    BB_Editar->setObjectName("BB_Editar");
    BB_Eliminar = new QPushButton("Eliminar", this);
    BB_Eliminar->setObjectName("BB_Eliminar");
    SB_Salir = new QPushButton("Salir", this);
    SB_Salir->setObjectName("SB_Salir");

    // A click on a row selects it whole and enables "Editar" and "Eliminar".
    SeleccionaFila(SG_Localidades, {BB_Editar, BB_Eliminar});
    MinimizaAplicacion(this);
    connect(BB_Agregar, &QPushButton::clicked, this, &TF_SETUP_Localidad::BB_AgregarClick);
    connect(BB_Editar, &QPushButton::clicked, this, &TF_SETUP_Localidad::BB_EditarClick);
    connect(BB_Eliminar, &QPushButton::clicked, this, &TF_SETUP_Localidad::BB_EliminarClick);
    connect(SB_Salir, &QPushButton::clicked, this, &TF_SETUP_Localidad::SB_SalirClick);

    auto* layout = new QGridLayout(this);
    layout->addWidget(Panel1, 0, 0, 1, 4);
    layout->addWidget(GroupBox1, 1, 0, 1, 4);
    layout->addWidget(BB_Agregar, 2, 0);
    layout->addWidget(BB_Editar, 2, 1);
    layout->addWidget(BB_Eliminar, 2, 2);
    layout->addWidget(SB_Salir, 2, 3);

    setCaption("Set Up Localidad");
}

void TF_SETUP_Localidad::FormShow()
{
    MuestraLocalidades();
}

// Reads first and paints afterwards, so the vector, the total and the grid agree when it ends.
void TF_SETUP_Localidad::MuestraLocalidades()
{
    TotalLocalidades = 0;
    T_Param_Query_Cliente Params1;
    Inicializa_Params(Params1);
    // Every current locality, page after page (by name and locality id).
    const TLista localidades = LeeLista("Q_LocalidadVigente", Params1, {TClave::Texto(2), TClave::Numero(1)});
    Datos_Localidades.clear();
    // The query's columns are reordered here for the record; columns 2 and 1 are also the name and
    // id that order the pages.
    for (const TFilaLista& fila : localidades) Datos_Localidades.push_back({fila[2], fila[6], fila[5], fila[1]});
    TotalLocalidades = static_cast<int>(Datos_Localidades.size());

    catalogos::DimensionaGrilla(SG_Localidades, TotalLocalidades);
    LimpiarGrilla(SG_Localidades);
    // Row 0 holds the headings, so row 3 shows Datos_Localidades[2].
    for (int r = 1; r <= TotalLocalidades; ++r) {
        const TDatoLocalidad& localidad = Datos_Localidades[r - 1];
        SG_Localidades->Cells[0][r] = localidad.Nombre;
        SG_Localidades->Cells[1][r] = localidad.Usuario;
        SG_Localidades->Cells[2][r] = localidad.Fecha;
    }
    // Repainting drops the earlier selection, so the user must click a row before editing or
    // removing.
    BB_Editar->setEnabled(false);
    BB_Eliminar->setEnabled(false);
}

void TF_SETUP_Localidad::BB_AgregarClick()
{
    LocalidadDesde = 1;
    AbreDialogo();
}

void TF_SETUP_Localidad::BB_EditarClick()
{
    const int fila = SG_Localidades->Row;
    // The grid can have rows with no locality behind them; this keeps the heading and such rows
    // out.
    if (fila < 1 || fila > TotalLocalidades) return;
    LocalidadSeleccionada = fila;
    LocalidadDesde = 2;
    AbreDialogo();
}

// The leading :: calls the shared function, since this member hides it by name. The list is
// reloaded whatever way the dialog closes.
void TF_SETUP_Localidad::AbreDialogo()
{
    ::AbreDialogo(F_SETUP_Localidad_Agregar, this);
    BB_Editar->setEnabled(false);
    BB_Eliminar->setEnabled(false);
    MuestraLocalidades();
}

void TF_SETUP_Localidad::BB_EliminarClick()
{
    const int fila = SG_Localidades->Row;
    if (fila < 1 || fila > TotalLocalidades) return;
    const std::string nombre = SG_Localidades->Cells[0][fila];
    // The id is not shown in the grid, so it comes from the record behind the row.
    const std::string id = rtl::Trim(Datos_Localidades[fila - 1].Id);
    // Two confirmations are asked, and a no to either leaves the buttons enabled and the row
    // selected.
    if (!catalogos::Pregunta(this, "Eliminará la Localidad " + nombre + ". ¿Desea continuar?")) return;
    if (!catalogos::Pregunta(this, "Está Seguro que desea eliminar la Localidad " + nombre + ". ¿Desea continuar?"))
        return;
    BB_Editar->setEnabled(false);
    BB_Eliminar->setEnabled(false);

    try {
        T_Param_Query_Cliente Params1;
        Inicializa_Params(Params1);
        Params1[0] = {"ID_LOCALIDAD", id};
        T_ComboBox_line usuarios;
        Call_Query("Q_Verif_Localidad_Elim", Params1, usuarios);
        // A locality assigned to at least one user is refused, before any transaction starts.
        if (catalogos::Cuenta(usuarios[0][0]) > 0) {
            Informa(this, "No se eliminar el acceso ya que al menos un usuario lo tiene asignado");
            return;
        }

        const TResultadoTransaccion resultado = EjecutaTransaccion([&](TTransaccion& t) {
            // The same parameter array served the check above, so it is reset before the update's
            // values go in.
            Inicializa_Params(Params1);
            Params1[0] = {"ID_LOCALIDAD", id};
            Params1[1] = {"ID_USUARIO_ANUL", std::to_string(UsuarioConectado)};
            Params1[2] = {"FECHA_ANUL", catalogos::MomentoServidor()};
            // The row is updated with the user and moment of the removal, not deleted.
            t.Update("Q_NoVig_Localidad", Params1);
        });
        Informa(this, catalogos::TextoResultado(resultado));
        // A failure without error text ends here and keeps the list as shown; a success, or a
        // failure with text, goes on to the reload.
        if (!resultado.exito && resultado.error.empty()) return;
    } catch (const std::exception&) {
        Informa(this, "Problemas");
    }
    MuestraLocalidades();
}

void TF_SETUP_Localidad::SB_SalirClick()
{
    Close();
}
