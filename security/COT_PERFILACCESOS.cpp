/*
 * Lists the current access profiles of one module or of all of them, and starts their creation,
 * editing and retirement. Each filled grid row has a matching entry in the global ID vector, from
 * which a click or a command recovers the profile's id and module. Creating and editing hand their
 * target to the editor through the globals Desde, Modulo and ID_ACCES, and the list is read again
 * afterwards. Retiring first asks the server whether users still hold the profile, then marks it
 * within a transaction. A click on a valid row enables the row commands, and a finished search
 * disables them.
 */
#include "COT_PERFILACCESOS.h"

#include <QGridLayout>
#include <QGroupBox>

#include "COT_CREARPERFILACCESO.h"
#include "COT_GENERALES.h"
#include "COT_Rutinas.h"
#include "COT_Utiles.h"
#include "Listas.h"
#include "PerfilAccesoTablas.h"
#include "rtl/SysUtils.h"
#include "ui/Host.h"

TF_COT_PERFILACCESOS* F_COT_PERFILACCESOS = nullptr;

namespace COT_PERFILACCESOS {
// "Crea" or "Edita"; the editor reads it both when it is shown and when it saves, so it must be
// set before the dialog opens.
std::string Desde;
std::string Modulo;
// Zero while a new profile is being prepared; the editor replaces it with the new id when it
// saves.
int ID_ACCES = 0;
// Grid row r belongs to ID[r - 1], so rows and entries must be cleared and filled together.
std::vector<TPerfilListado> ID;
}  // namespace COT_PERFILACCESOS

using rutinas::Informa;
using rutinas::MomentoServidor;
using rutinas::Pregunta;

namespace {

// The code of the chosen item of a module selector; "TODOS" heads the
// search selector's items.
std::string CodigoElegido(const ui::TComboBox* selector, bool conTodos)
{
    int index = selector->ItemIndex;
    if (index < 0) return {};
    if (conTodos) {
        if (index == 0) return "TODOS";
        --index;
    }
    const auto& modulos = ModulosAcceso();
    return index < static_cast<int>(modulos.size()) ? modulos[static_cast<std::size_t>(index)].codigo : std::string();
}

}  // namespace

TF_COT_PERFILACCESOS::TF_COT_PERFILACCESOS(QWidget* parent) : ui::TForm(parent)
{
    setObjectName("F_COT_PERFILACCESOS");
    Panel1 = PanelTitulo("Matrices de Acceso", this, TEstiloTitulo::VerdeAzulado);
    Label1 = new QLabel("Modulo a Visualizar Permisos de accesos", this);
    Label1->setObjectName("Label1");
    CB_Modulo = new ui::TComboBox(this);
    CB_Modulo->setObjectName("CB_Modulo");
    CB_Modulo->Items.Add("Todos los Modulos");
    for (const TModuloAcceso& modulo : ModulosAcceso()) CB_Modulo->Items.Add(modulo.itemSelector);
    CB_Modulo->ItemIndex = -1;
    // Both row buttons must exist before createListado() runs further down, since it passes them
    // to the grid.
    BB_Editar = new QPushButton("Editar", this);
    BB_Editar->setObjectName("BB_Editar");
    BB_Editar->setEnabled(false);
    BB_Eliminar = new QPushButton("Eliminar", this);
    BB_Eliminar->setObjectName("BB_Eliminar");
    BB_Eliminar->setEnabled(false);
    SB_Salir = new QPushButton("Salir", this);
    SB_Salir->setObjectName("SB_Salir");

    DiscardsTyped(CB_Modulo);
    connect(CB_Modulo, &ui::TComboBox::OnChange, this, &TF_COT_PERFILACCESOS::CB_ModuloChange);
    connect(BB_Editar, &QPushButton::clicked, this, &TF_COT_PERFILACCESOS::BB_EditarClick);
    connect(BB_Eliminar, &QPushButton::clicked, this, &TF_COT_PERFILACCESOS::BB_EliminarClick);
    connect(SB_Salir, &QPushButton::clicked, this, &TF_COT_PERFILACCESOS::SB_SalirClick);

    auto* layout = new QGridLayout(this);
    layout->addWidget(Panel1, 0, 0, 1, 4);
    layout->addWidget(Label1, 1, 0);
    layout->addWidget(CB_Modulo, 1, 1);
    layout->addWidget(createListado(), 2, 0, 1, 4);
    layout->addWidget(createCrear(), 3, 0, 1, 2);
    layout->addWidget(BB_Editar, 3, 2, Qt::AlignBottom);
    layout->addWidget(BB_Eliminar, 3, 3, Qt::AlignBottom);
    layout->addWidget(SB_Salir, 4, 3);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    MinimizaAplicacion(this);
    setCaption("Set Up Accesos");
}

QGroupBox* TF_COT_PERFILACCESOS::createListado()
{
    GroupBox1 = new QGroupBox("Matrices de Acceso Disponibles ", this);
    GroupBox1->setObjectName("GroupBox1");
    DGB_PerfilAccesos = new ui::TStringGrid(GroupBox1);
    DGB_PerfilAccesos->setObjectName("DGB_PerfilAccesos");
    DGB_PerfilAccesos->ColCount = 3;
    // One fixed title row and one blank row, which is also how an empty list looks later.
    DGB_PerfilAccesos->RowCount = 2;
    DGB_PerfilAccesos->FixedRows = 1;
    DGB_PerfilAccesos->FixedCols = 0;
    DGB_PerfilAccesos->DefaultRowHeight = 16;
    DGB_PerfilAccesos->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    DGB_PerfilAccesos->setCellPainter(DibujaCeldaCentrada);
    // The first three numbers are the column widths set in FormShow, 762 together, plus 24 more; a
    // change to a width there belongs here too.
    DGB_PerfilAccesos->setMinimumSize(264 + 363 + 135 + 24, 300);
    connect(DGB_PerfilAccesos, &ui::TStringGrid::OnMouseUp, this, &TF_COT_PERFILACCESOS::DGB_PerfilAccesosMouseUp);
    // Every search leaves no profile picked and the commands on one disabled.
    DGB_PerfilAccesos->SetRowCommands({BB_Editar, BB_Eliminar});

    auto* layout = new QGridLayout(GroupBox1);
    layout->addWidget(DGB_PerfilAccesos, 0, 0);
    return GroupBox1;
}

QGroupBox* TF_COT_PERFILACCESOS::createCrear()
{
    GroupBox2 = new QGroupBox(" Crear Permisos de Accesos ", this);
    GroupBox2->setObjectName("GroupBox2");
    Label2 = new QLabel("Modulo en el que desea Crear Acceso ", GroupBox2);
    Label2->setObjectName("Label2");
    CB_ModuloCrea = new ui::TComboBox(GroupBox2);
    CB_ModuloCrea->setObjectName("CB_ModuloCrea");
    // No "all modules" entry here, since a profile is created for one module; CodigoElegido is
    // therefore called with conTodos false.
    for (const TModuloAcceso& modulo : ModulosAcceso()) CB_ModuloCrea->Items.Add(modulo.itemSelector);
    CB_ModuloCrea->ItemIndex = -1;
    // Only which module "Crear" opens the editor for: nothing to keep.
    IgnoresTyping(CB_ModuloCrea);
    BB_Crear = new QPushButton("Crear", GroupBox2);
    BB_Crear->setObjectName("BB_Crear");
    connect(BB_Crear, &QPushButton::clicked, this, &TF_COT_PERFILACCESOS::BB_CrearClick);

    auto* layout = new QGridLayout(GroupBox2);
    layout->addWidget(Label2, 0, 0);
    layout->addWidget(CB_ModuloCrea, 0, 1);
    layout->addWidget(BB_Crear, 0, 2);
    return GroupBox2;
}

void TF_COT_PERFILACCESOS::FormShow()
{
    const char* titulos[] = {"Modulo", "Nombre Permiso", "Fecha de Ingreso"};
    const int anchos[] = {264, 363, 135};
    for (int col = 0; col < 3; ++col) {
        DGB_PerfilAccesos->Cells[col][0] = titulos[col];
        DGB_PerfilAccesos->ColWidths[col] = anchos[col];
    }
    // The list starts empty until a module is chosen. ID is emptied with it, so a click on the
    // blank row finds no profile.
    DGB_PerfilAccesos->RowCount = 2;
    LimpiarGrilla(DGB_PerfilAccesos);
    COT_PERFILACCESOS::ID.clear();
}

void TF_COT_PERFILACCESOS::CB_ModuloChange()
{
    Busca();
}

void TF_COT_PERFILACCESOS::Busca()
{
    // Read from the selector every time, so after a command has put a profile's module here the
    // search filter is restored.
    COT_PERFILACCESOS::Modulo = CodigoElegido(CB_Modulo, true);

    // The whole list is read before the grid is touched. If the query raises, the old rows and ID
    // still match each other.
    T_Param_Query_Cliente Params;
    Inicializa_Params(Params);
    Params[0] = {"MODULO", COT_PERFILACCESOS::Modulo};
    // Every current profile, page after page (by module and id).
    const TLista perfiles = LeeLista("Q_Accesos", Params, {TClave::Texto(5), TClave::Numero(0)});

    // The old rows go, and with them what a row command could act on.
    DGB_PerfilAccesos->RowCount = 2;
    LimpiarGrilla(DGB_PerfilAccesos);
    // Stays disabled unless the loop below finds at least one profile, so the blank row of an
    // empty list cannot be clicked.
    DGB_PerfilAccesos->setEnabled(false);
    DeshabilitaComandosFila();
    COT_PERFILACCESOS::ID.clear();

    // Ends at the last row or at the first one with a blank id, whichever comes first.
    for (int i = 0; i < perfiles.Filas() && !rtl::Trim(perfiles[i][0]).empty(); ++i) {
        // Row 0 holds the titles, so entry i goes to row i + 1 and needs i + 2 rows: the first
        // entry needs 2, the fifth 6.
        DGB_PerfilAccesos->RowCount = i + 2;
        DGB_PerfilAccesos->setEnabled(true);
        const std::string codigo = perfiles[i][5];
        const TModuloAcceso* modulo = BuscaModulo(rtl::Trim(codigo));
        // A module code missing from the table is shown as the code itself, so the profile is
        // still listed.
        DGB_PerfilAccesos->Cells[0][i + 1] = modulo ? modulo->nombreLista : rtl::Trim(codigo);
        DGB_PerfilAccesos->Cells[1][i + 1] = perfiles[i][4];
        DGB_PerfilAccesos->Cells[2][i + 1] = perfiles[i][3];
        // Added once for each row filled, which keeps the pairing with the grid. The id stays text
        // here and is parsed in PerfilSeleccionado.
        COT_PERFILACCESOS::ID.push_back({perfiles[i][0], rtl::Trim(codigo)});
    }
}

void TF_COT_PERFILACCESOS::DGB_PerfilAccesosMouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
    int id = 0;
    std::string modulo, nombre;
    if (!PerfilSeleccionado(id, modulo, nombre)) {
        DeshabilitaComandosFila();
        return;
    }
    // Highlights the whole row once a real profile is picked, not just the clicked cell.
    DGB_PerfilAccesos->Options = DGB_PerfilAccesos->Options << ui::goRowSelect;
    BB_Editar->setEnabled(true);
    BB_Eliminar->setEnabled(true);
}

bool TF_COT_PERFILACCESOS::PerfilSeleccionado(int& id, std::string& modulo, std::string& nombre) const
{
    const int fila = DGB_PerfilAccesos->Row;
    // Turns away the title row and the blank row of an empty list: there Row is 1 while ID holds 0
    // entries.
    if (fila < 1 || fila > static_cast<int>(COT_PERFILACCESOS::ID.size())) return false;
    const COT_PERFILACCESOS::TPerfilListado& perfil = COT_PERFILACCESOS::ID[static_cast<std::size_t>(fila - 1)];
    // An id that is not a number counts as no selection; modulo and nombre are then left
    // untouched.
    if (!rtl::TryStrToInt(rtl::Trim(perfil.id), id)) return false;
    modulo = perfil.modulo;
    nombre = DGB_PerfilAccesos->Cells[1][fila];
    return true;
}

void TF_COT_PERFILACCESOS::BB_CrearClick()
{
    COT_PERFILACCESOS::Modulo = CodigoElegido(CB_ModuloCrea, false);
    // No profile exists yet; GrabaVersion works out the real id inside the save.
    COT_PERFILACCESOS::ID_ACCES = 0;
    if (COT_PERFILACCESOS::Modulo.empty()) {
        ui::MessageDlg("Debe seleccionar un modulo. Intente nuevamente.", ui::MsgDlgType::Warning,
                       {ui::MsgDlgBtn::OK}, this);
        return;
    }
    if (!Pregunta(this, "Creará un nuevo Permiso de Acceso. ¿Desea continuar?")) {
        DeshabilitaComandosFila();
        return;
    }
    // Set only after the user agrees and before the dialog opens, because the editor's FormShow
    // picks its mode from it.
    COT_PERFILACCESOS::Desde = "Crea";
    AbreEditor();
}

void TF_COT_PERFILACCESOS::BB_EditarClick()
{
    std::string nombre;
    // The selection is checked again instead of trusting that the button was enabled. The globals
    // are passed as the outputs, so success already sets the target for the editor.
    if (!PerfilSeleccionado(COT_PERFILACCESOS::ID_ACCES, COT_PERFILACCESOS::Modulo, nombre)) {
        DeshabilitaComandosFila();
        return;
    }
    if (!Pregunta(this, "Editará Permiso de Acceso \"" + nombre + "\". ¿Desea continuar?")) {
        DeshabilitaComandosFila();
        return;
    }
    COT_PERFILACCESOS::Desde = "Edita";
    AbreEditor();
}

void TF_COT_PERFILACCESOS::AbreEditor()
{
    AbreDialogo(F_COT_CREARPERFILACCESO, this);
    // Runs however the dialog ended, so a saved version shows up at once, and Modulo goes back to
    // the search filter.
    Busca();
    DeshabilitaComandosFila();
}

void TF_COT_PERFILACCESOS::BB_EliminarClick()
{
    std::string nombre;
    if (!PerfilSeleccionado(COT_PERFILACCESOS::ID_ACCES, COT_PERFILACCESOS::Modulo, nombre)) {
        DeshabilitaComandosFila();
        return;
    }
    if (!Pregunta(this, "Eliminará Permiso de Acceso " + nombre + ". ¿Desea continuar?")) {
        DeshabilitaComandosFila();
        return;
    }

    // Declared outside the block so that BusyScope has ended before a message appears.
    TRetiro retiro;
    {
        ui::BusyScope ocupado{BB_Crear, BB_Editar, BB_Eliminar, SB_Salir};
        retiro = RetiraPerfil(COT_PERFILACCESOS::ID_ACCES);
    }
    switch (retiro) {
    case TRetiro::EnUso:
        Informa(this, "No se puede eliminar el acceso ya que al menos un usuario lo tiene asignado");
        DeshabilitaComandosFila();
        return;
    case TRetiro::Error:
        Informa(this, "Problemas para realizar la operacion. Intente nuevamente.");
        DeshabilitaComandosFila();
        return;
    case TRetiro::Falla:
        Informa(this, "No se pudo actualizar la informacion. Intente nuevamente");
        return;
    // The one outcome that goes on to reload the list; the others return with their message.
    case TRetiro::Exito:
        break;
    }
    try {
        Busca();
    } catch (const std::exception& error) {
        // The profile is retired; only the new list could not be read.
        ui::host().ShowException(this, error);
    }
    Informa(this, "El permiso de acceso se ha eliminado con exito.");
    DeshabilitaComandosFila();
}

TF_COT_PERFILACCESOS::TRetiro TF_COT_PERFILACCESOS::RetiraPerfil(int id)
{
    try {
        // Profiles still assigned to users are refused here, before the transaction starts.
        if (UsuariosConPerfil(id) > 0) return TRetiro::EnUso;
    } catch (const std::exception&) {
        // A failing RollBack must not replace the result, so it has its own try and Error is
        // returned either way.
        try {
            RollBack();
        } catch (const std::exception&) {
            // Nothing was begun yet; the screen's message says enough.
        }
        return TRetiro::Error;
    }
    const TResultadoTransaccion resultado = EjecutaTransaccion([&](TTransaccion& t) {
        T_Param_Query_Cliente Params;
        Inicializa_Params(Params);
        Params[0] = {"ID_ACCESO", std::to_string(id)};
        Params[1] = {"USUARIO_ELIM", std::to_string(UsuarioConectado)};
        Params[2] = {"FECHA_ELIM", MomentoServidor()};
        // The same query the editor uses to retire the previous version before adding the next. No
        // new version follows here, so the profile is left without a current one.
        t.Update("Q_NoVig_Acceso", Params);
    });
    // The error text is looked at first; Falla means that no error was reported but the
    // transaction did not succeed either.
    if (!resultado.error.empty()) return TRetiro::Error;
    return resultado.exito ? TRetiro::Exito : TRetiro::Falla;
}

int TF_COT_PERFILACCESOS::UsuariosConPerfil(int id)
{
    T_Param_Query_Cliente Params;
    T_ComboBox_line Respuesta;
    Inicializa_Params(Params);
    Params[0] = {"ID_ACCESO", std::to_string(id)};
    // The first cell holds the count: "0" lets the retirement go on and "2" gives EnUso. A blank
    // cell makes StrToInt raise, which RetiraPerfil turns into Error.
    Call_Query("Q_Verif_Accesos_Elim", Params, Respuesta);
    // An answer that is no count must not let a profile in use go.
    return rtl::StrToInt(rtl::Trim(Respuesta[0][0]));
}

void TF_COT_PERFILACCESOS::SB_SalirClick()
{
    Close();
}

void TF_COT_PERFILACCESOS::DeshabilitaComandosFila()
{
    // Called after refusals and declined questions too, so the user has to click a row again
    // before the next command.
    BB_Editar->setEnabled(false);
    BB_Eliminar->setEnabled(false);
}
