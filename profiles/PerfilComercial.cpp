/*
 * Maintains who reports to whom in the sales force: supervisors under a manager and agents under a
 * supervisor. The main screen loads the user lists, shows the associates of a picked boss with
 * each association's hidden key, ends an association by that key and writes all pairs to Excel;
 * two dialogs on a common base add new ones. Queries, texts and lists come from a TLineaComercial,
 * and screen and dialogs share the lists through its pointers. A selector's position is the index
 * into its list, so a list and the selector showing it have to be filled together.
 */
#include "PerfilComercial.h"

#include <QGridLayout>

#include "COT_GENERALES.h"
#include "COT_Rutinas.h"
#include "COT_Utiles.h"
#include "CargaPerfiles.h"
#include "Listas.h"
#include "excel/Excel.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"
#include "ui/Host.h"

using namespace comercial;
using perfiles::TCodigo;
using rutinas::Informa;
using rutinas::Pregunta;

namespace {

// Shown when a write is refused without an error text; TerminaAsociacion shows it for its other
// failures too.
const std::string kFallaGrabacion = "No se pudo actualizar la informacion.";

// Item k stands for lista[k], with no leading item as in perfiles::LlenaSelector. IdElegido
// depends on this, so adding a first "choose" item or sorting the selector would give the wrong
// user. Nothing is picked afterwards.
void Llena(ui::TComboBox* selector, const std::vector<TCodigo>& lista)
{
    selector->Items.Clear();
    for (const TCodigo& usuario : lista) selector->Items.Add(usuario.Descripcion);
    selector->ItemIndex = -1;
}

// The id of the user a selector shows; "" when none is picked.
std::string IdElegido(const ui::TComboBox* selector, const std::vector<TCodigo>& lista)
{
    // The upper bound guards against a list that was reloaded shorter than the selector still
    // shows; the answer is then "" as for no pick.
    const int k = selector->ItemIndex;
    return k >= 0 && k < static_cast<int>(lista.size()) ? rtl::Trim(lista[k].Codigo) : std::string();
}

ui::TComboBox* Selector(const char* nombre, QWidget* parent)
{
    auto* selector = new ui::TComboBox(parent);
    selector->setObjectName(nombre);
    selector->OnKeyPress = BloqueaTeclas;
    selector->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    selector->setMinimumWidth(240);
    return selector;
}

QPushButton* Boton(const char* nombre, const char* texto, QWidget* parent)
{
    auto* boton = new QPushButton(texto, parent);
    boton->setObjectName(nombre);
    return boton;
}

// The grid of one boss's subordinates: name, and the hidden key.
ui::TStringGrid* Grilla(const char* nombre, QWidget* parent)
{
    auto* grid = new ui::TStringGrid(parent);
    grid->setObjectName(nombre);
    // The width of -1 keeps the CORR column out of sight while its cells stay readable; the delete
    // command takes the association's key from there.
    PreparaGrilla(grid, {{"NOMBRES", 170}, {"CORR", -1}});
    grid->setCellPainter(DibujaCeldaCentrada);
    grid->setMinimumHeight(200);
    return grid;
}

// Leaves the heading and one blank row. The blank key in column 1 is what keeps "Eliminar
// Asociación" disabled when that row is clicked.
void VaciaGrilla(ui::TStringGrid* grid)
{
    grid->RowCount = 2;
    grid->Cells[0][1] = "";
    grid->Cells[1][1] = "";
}

}  // namespace

void comercial::CargaUsuarios(const std::string& consulta, std::vector<TCodigo>& lista, int& total,
                              ui::TComboBox* selector)
{
    // Zeroed before the query: if reading fails, the total stays 0 while the list and the selector
    // keep their former, still matching contents.
    total = 0;
    lista = perfiles::LeeCodigos(consulta, {TClave::Texto(1), TClave::Numero(0)});
    total = static_cast<int>(lista.size());
    Llena(selector, lista);
}

TPantallaPerfilComercial::TPantallaPerfilComercial(QWidget* parent, const TLineaComercial& linea)
    : ui::TForm(parent), linea_(linea)
{
    Panel1 = PanelTitulo(linea.Banner, this, TEstiloTitulo::Marco);
    GB1 = new QGroupBox(this);
    GB1->setObjectName("GB1");
    RXDBLK_Geren = Selector("RXDBLK_Geren", GB1);
    DBG1 = Grilla("DBG1", GB1);
    BB_AgregarSuper = Boton("BB_AgregarSuper", "Asociar", GB1);
    BB_BorrarSuper = Boton("BB_BorrarSuper", "Eliminar Asociación", GB1);
    GB2 = new QGroupBox(this);
    GB2->setObjectName("GB2");
    RXDBLK_Superv = Selector("RXDBLK_Superv", GB2);
    // Each pick lists that person's associates.
    DiscardsTyped(RXDBLK_Geren);
    DiscardsTyped(RXDBLK_Superv);
    DBG2 = Grilla("DBG2", GB2);
    BB_AgregarAgen = Boton("BB_AgregarAgen", "Asociar", GB2);
    BB_BorrarAgen = Boton("BB_BorrarAgen", "Eliminar Asociación", GB2);
    BB_Descargar = Boton("BB_Descargar", "Descargar", this);
    SB_Salir = Boton("SB_Salir", "Salir", this);

    // Both groups share one layout of two columns: title, selector and grid span both, and the two
    // commands stand side by side below.
    const auto grupo = [](QGroupBox* caja, const char* titulo, QWidget* selector, QWidget* grid, QWidget* asociar,
                          QWidget* borrar) {
        auto* layout = new QGridLayout(caja);
        layout->addWidget(new QLabel(titulo, caja), 0, 0, 1, 2);
        layout->addWidget(selector, 1, 0, 1, 2);
        layout->addWidget(grid, 2, 0, 1, 2);
        layout->addWidget(asociar, 3, 0);
        layout->addWidget(borrar, 3, 1);
    };
    grupo(GB1, linea.CaptionGerente, RXDBLK_Geren, DBG1, BB_AgregarSuper, BB_BorrarSuper);
    grupo(GB2, "Supervisor", RXDBLK_Superv, DBG2, BB_AgregarAgen, BB_BorrarAgen);
    auto* layout = new QGridLayout(this);
    layout->addWidget(Panel1, 0, 0, 1, 2);
    layout->addWidget(GB1, 1, 0);
    layout->addWidget(GB2, 1, 1);
    layout->addWidget(BB_Descargar, 2, 0, Qt::AlignLeft);
    layout->addWidget(SB_Salir, 2, 1, Qt::AlignRight);

    // "Eliminar Asociación" only for a row that holds an association; every
    // reload of a grid leaves no row picked and the command disabled.
    for (auto [grid, borrar] : {std::pair{DBG1, BB_BorrarSuper}, std::pair{DBG2, BB_BorrarAgen}}) {
        grid->SetRowCommands({borrar});
        connect(grid, &ui::TStringGrid::OnClick, this, [grid, borrar] {
            // Whole-row selection is switched on by the click itself, so the row about to be
            // deleted stands out as a unit.
            grid->Options = grid->Options << ui::goRowSelect;
            borrar->setEnabled(!rtl::Trim(grid->Cell(1, grid->Row)).empty());
        });
    }
    connect(RXDBLK_Geren, &ui::TComboBox::OnChange, this, &TPantallaPerfilComercial::RXDBLK_GerenClick);
    connect(RXDBLK_Superv, &ui::TComboBox::OnChange, this, &TPantallaPerfilComercial::RXDBLK_SupervClick);
    connect(BB_BorrarSuper, &QPushButton::clicked, this, &TPantallaPerfilComercial::BB_BorrarSuperClick);
    connect(BB_BorrarAgen, &QPushButton::clicked, this, &TPantallaPerfilComercial::BB_BorrarAgenClick);
    connect(BB_AgregarSuper, &QPushButton::clicked, this, [this] { BB_AgregarSuperClick(); });
    connect(BB_AgregarAgen, &QPushButton::clicked, this, [this] { BB_AgregarAgenClick(); });
    connect(BB_Descargar, &QPushButton::clicked, this, &TPantallaPerfilComercial::BB_DescargarClick);
    connect(SB_Salir, &QPushButton::clicked, this, &TPantallaPerfilComercial::SB_SalirClick);
    setCaption("Set Up Perfil Comercial");
    MinimizaAplicacion(this);
}

// Has to run before a boss is picked and before the dialogs open: TDialogoGerenteSuper shows these
// two lists without querying them again. The agents are left to TDialogoSuperAgente, which reads
// them itself.
void TPantallaPerfilComercial::FormCreate()
{
    CargaUsuarios(linea_.CodGeren, *linea_.Listas.Gerentes, *linea_.Listas.TotalGerentes, RXDBLK_Geren);
    CargaUsuarios(linea_.CodSuper, *linea_.Listas.Supervisores, *linea_.Listas.TotalSupervisores, RXDBLK_Superv);
}

void TPantallaPerfilComercial::FormShow()
{
    VaciaGrilla(DBG1);
    VaciaGrilla(DBG2);
    BB_BorrarSuper->setEnabled(false);
    BB_BorrarAgen->setEnabled(false);
}

// Besides answering a pick, this serves as the reload that TerminaAsociacion runs after a delete
// in the left grid; RXDBLK_SupervClick does the same for the right one.
void TPantallaPerfilComercial::RXDBLK_GerenClick()
{
    MuestraAsociados(RXDBLK_Geren, *linea_.Listas.Gerentes, DBG1, linea_.SelSuper,
                     "Este Gerente no tiene Supervisores asociados.", BB_AgregarSuper);
}

void TPantallaPerfilComercial::RXDBLK_SupervClick()
{
    MuestraAsociados(RXDBLK_Superv, *linea_.Listas.Supervisores, DBG2, linea_.SelAgen,
                     "Este Supervisor no tiene Agentes asociados", BB_AgregarAgen);
}

// Shared by both levels: the caller gives the selector, the list behind it, the grid and the
// query. Without a pick it returns at once and the grid keeps its contents.
void TPantallaPerfilComercial::MuestraAsociados(ui::TComboBox* selector, const std::vector<TCodigo>& jefes,
                                                ui::TStringGrid* grid, const char* consulta,
                                                const char* sinAsociados, QPushButton* asociar)
{
    if (rtl::Trim(selector->Text).empty()) return;
    // Emptied before the query, so that a failed read cannot leave the former boss's associates
    // under the new name.
    VaciaGrilla(grid);
    T_Param_Query_Cliente Params1;
    Inicializa_Params(Params1);
    Params1[0] = {"ID_USUARIOJEF", IdElegido(selector, jefes)};
    // By name and key: a boss's associations may pass one answer.
    const TLista asociados = LeeLista(consulta, Params1, {TClave::Texto(3), TClave::Numero(0)});
    // The rows count up to the first one with a blank key: keys 7, 9 and "" give 2. An empty
    // answer gives 0 and takes the branch for a boss without associates.
    int filas = 0;
    while (filas < asociados.Filas() && !rtl::Trim(asociados[filas][0]).empty()) ++filas;
    if (filas == 0) {
        // A null MuestraMensaje means the line has no such switch and the notice is shown. Where
        // there is one, TerminaAsociacion turns it off during its reload, so deleting a boss's
        // last associate does not bring up the notice.
        if (linea_.MuestraMensaje == nullptr || *linea_.MuestraMensaje) Informa(this, sinAsociados);
        if (linea_.LimpiaSelector) selector->ItemIndex = -1;
        return;
    }
    grid->RowCount = filas + 1;
    for (int r = 0; r < filas; ++r) {
        // Answer column 3 is the name, also the first sort key above, and column 0 the
        // association's key.
        grid->Cells[0][r + 1] = asociados[r][3];
        grid->Cells[1][r + 1] = asociados[r][0];
    }
    asociar->setEnabled(true);
}

void TPantallaPerfilComercial::BB_BorrarSuperClick()
{
    TerminaAsociacion(DBG1, BB_BorrarSuper, &TPantallaPerfilComercial::RXDBLK_GerenClick);
}

void TPantallaPerfilComercial::BB_BorrarAgenClick()
{
    TerminaAsociacion(DBG2, BB_BorrarAgen, &TPantallaPerfilComercial::RXDBLK_SupervClick);
}

// `recarga` is the click handler of the boss selector belonging to `grid`; calling it reads the
// associates of the boss still picked. The association is ended by an Update carrying its key, the
// connected user and the time, not by a delete call.
void TPantallaPerfilComercial::TerminaAsociacion(ui::TStringGrid* grid, QPushButton* borrar,
                                                 void (TPantallaPerfilComercial::*recarga)())
{
    if (!Pregunta(this, "¿Seguro desea Eliminar esta asociación?")) return;
    const std::string corr = grid->Cell(1, grid->Row);
    const TResultadoTransaccion resultado = EjecutaTransaccion([&](TTransaccion& t) {
        T_Param_Query_Cliente Params1;
        Inicializa_Params(Params1);
        Params1[0] = {"CORR", corr};
        Params1[1] = {"USUARIO_ELIM", std::to_string(UsuarioConectado)};
        Params1[2] = {"FECHA", rtl::FormatDateTime("dd/mm/yyyy hh:nn:ss", NOWSYS())};
        t.Update(linea_.ModRelac, Params1);
    });
    // Two kinds of failure part here: one without an error text stops, one with an error text goes
    // on to the reload, so the grid shows what is stored now.
    if (!resultado.exito) {
        Informa(this, kFallaGrabacion);
        // A refused answer keeps the grid and the command as they are.
        if (resultado.error.empty()) return;
    }
    // Off only around the reload; left off, later picks of a boss without associates would give no
    // notice.
    if (linea_.MuestraMensaje != nullptr) *linea_.MuestraMensaje = false;
    (this->*recarga)();
    if (linea_.MuestraMensaje != nullptr) *linea_.MuestraMensaje = true;
    borrar->setEnabled(false);
}

void TPantallaPerfilComercial::BB_DescargarClick()
{
    TDescarga descarga;
    descarga.Confirmacion = "Descargará la informacion a Excel. ¿Desea continuar?";
    descarga.Titulo = "Descarga Relaciones";
    descarga.NombrePropuesto = linea_.NombreDescarga;
    descarga.TextoExito = "La información se ha descargado en forma exitosa.";
    descarga.TextoFalla =
        "Se han producido problemas en el proceso de descarga de la información. Intente nuevamente";
    descarga.Comandos = {BB_AgregarSuper, BB_BorrarSuper, BB_AgregarAgen, BB_BorrarAgen, BB_Descargar, SB_Salir};
    // Runs from within DescargaExcel and writes into the workbook it is handed. A highest user id
    // that is no number raises in ConsultaEntero before a cell is written.
    descarga.Escribe = [this](excel::Application&, excel::Workbook& libro) {
        const int maximo = perfiles::ConsultaEntero("Q_Max_Usuario");
        excel::Worksheet& hoja = libro.activeSheet();
        hoja.setText(2, 2, linea_.TituloDescarga);
        hoja.setText(4, 2, "Jefe");
        hoja.setText(4, 3, "Subalterno");
        // Data starts below the headings of row 4. The row advances only when a pair is written,
        // so skipped pairs leave no gaps.
        int fila = 5;
        // A pair is written once, at the lower of its two ids.
        for (int i = 2; i <= maximo; ++i) {
            T_Param_Query_Cliente Params1;
            Inicializa_Params(Params1);
            Params1[0] = {"ID_USUARIO", std::to_string(i)};
            for (const TFilaLista& par : LeeLista(linea_.Relaciones, Params1, {TClave::Numero(4)})) {
                // A blank id marks the end of this user's pairs, hence break and not continue.
                if (rtl::Trim(par[2]).empty()) break;
                if (perfiles::Entero(par[2]) < i || perfiles::Entero(par[3]) < i) continue;
                hoja.setText(fila, 2, par[0]);
                hoja.setText(fila, 3, par[1]);
                ++fila;
            }
        }
    };
    DescargaExcel(this, descarga);
}

void TPantallaPerfilComercial::SB_SalirClick()
{
    Close();
}

// `jefe` and `subalterno` are references to the caller's own pointers, filled here along with the
// copies jefe_ and subalterno_ that the shared code uses. In a derived class, a default
// initialiser on such a pointer would run after this constructor and wipe the selector out.
TDialogoAsociacion::TDialogoAsociacion(QWidget* parent, const TLineaComercial& linea, const char* grupo,
                                       ui::TComboBox*& jefe, const char* nombreJefe, const char* tituloJefe,
                                       ui::TComboBox*& subalterno, const char* nombreSub, const char* tituloSub,
                                       const char* yaAsociado, const char* exito)
    : ui::TForm(parent), linea_(linea), yaAsociado_(yaAsociado), exito_(exito)
{
    Panel1 = PanelTitulo("Perfil Comercial", this, TEstiloTitulo::Marco);
    GB1 = new QGroupBox(grupo, this);
    GB1->setObjectName("GB1");
    jefe = jefe_ = Selector(nombreJefe, GB1);
    subalterno = subalterno_ = Selector(nombreSub, GB1);
    BB_Agregar = Boton("BB_Agregar", "Asociar", this);
    SB_Salir = Boton("SB_Salir", "Salir", this);
    auto* campos = new QGridLayout(GB1);
    DisponeCampos(campos, {{tituloJefe, jefe_}, {tituloSub, subalterno_}});
    auto* layout = new QGridLayout(this);
    layout->addWidget(Panel1, 0, 0, 1, 2);
    layout->addWidget(GB1, 1, 0, 1, 2);
    layout->addWidget(BB_Agregar, 2, 0);
    layout->addWidget(SB_Salir, 2, 1);
    // Ties the dialog's size to what its contents need, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(BB_Agregar, &QPushButton::clicked, this, &TDialogoAsociacion::BB_AgregarClick);
    connect(SB_Salir, &QPushButton::clicked, this, &TDialogoAsociacion::SB_SalirClick);
    setCaption("Perfil Comercial");
}

// Checks in order that both people are picked, that the user confirms and that the subordinate has
// no boss yet, then inserts. ModalResult is set on success only; after a warning or a failure the
// dialog stays open with its picks.
void TDialogoAsociacion::BB_AgregarClick()
{
    if (rtl::Trim(jefe_->Text).empty() || rtl::Trim(subalterno_->Text).empty()) {
        ui::MessageDlg("Falta ingresar uno de los cargos.", ui::MsgDlgType::Warning, {ui::MsgDlgBtn::OK}, this);
        return;
    }
    if (!Pregunta(this, "¿Seguro desea establecer esta asociación?")) return;
    // Ids are found by position, so Jefes and Subalternos must answer the very lists the two
    // selectors were filled from in FormShow.
    const std::string jefe = IdElegido(jefe_, Jefes());
    const std::string subalterno = IdElegido(subalterno_, Subalternos());

    TResultadoTransaccion resultado;
    // The lookup sits inside the try as well, so an error there is reported in the same way as a
    // failed insert.
    try {
        // Asked by subordinate alone: a person can have one boss, while a boss may have many
        // subordinates. Any answered value refuses the new association, whichever boss it belongs
        // to.
        if (!perfiles::Celda00(linea_.ExisteRel, {{"ID_USUARIOSUB", subalterno}}).empty()) {
            ui::MessageDlg(yaAsociado_, ui::MsgDlgType::Warning, {ui::MsgDlgBtn::OK}, this);
            return;
        }
        resultado = EjecutaTransaccion([&](TTransaccion& t) {
            T_Param_Query_Cliente Params1;
            Inicializa_Params(Params1);
            Params1[0] = {"ID_USUARIOJEF", jefe};
            Params1[1] = {"ID_USUARIOSUB", subalterno};
            Params1[2] = {"ID_USUARIOING", std::to_string(UsuarioConectado)};
            Params1[3] = {"FECHA_ING", rtl::FormatDateTime("dd/mm/yyyy hh:nn:ss", NOWSYS())};
            // The two ELIM fields go in with fixed values; a user and time for the end of an
            // association are sent by TerminaAsociacion.
            Params1[4] = {"ID_USUARIOELIM", "1"};
            Params1[5] = {"FECHA_ELIM", "01/01/1899"};
            Params1[6] = {"ID_VALIDO", "S"};
            t.Insert(linea_.InsRelac, Params1);
        });
    } catch (const std::exception& e) {
        resultado.error = e.what();
    }
    // Three outcomes: success, a refusal without error text, and an error, whose own text is not
    // shown. An empty exito_ means the dialog ends without a message.
    if (resultado.exito) {
        if (!exito_.empty()) Informa(this, exito_);
        ModalResult = ui::mrOk;
    } else if (resultado.error.empty()) {
        Informa(this, kFallaGrabacion);
    } else {
        ui::MessageDlg("No es posible grabar los datos de esta Asociación.", ui::MsgDlgType::Error,
                       {ui::MsgDlgBtn::OK}, this);
    }
}

void TDialogoAsociacion::SB_SalirClick()
{
    Close();
}

TDialogoGerenteSuper::TDialogoGerenteSuper(QWidget* parent, const TLineaComercial& linea)
    : TDialogoAsociacion(parent, linea, "Asociación Gerente/Supervisor", RXDBLK_Geren, "RXDBLK_Geren", "Gerente",
                         RXDBLK_Superv, "RXDBLK_Superv", "Supervisor", "Supervisor ya posee Gerente Asociado.",
                         "Se guardaron los datos de esta Asociación.")
{
}

// Refilled on every showing from the lists in memory, which also clears the picks of the time
// before.
void TDialogoGerenteSuper::FormShow()
{
    Llena(RXDBLK_Geren, *linea_.Listas.Gerentes);
    Llena(RXDBLK_Superv, *linea_.Listas.Supervisores);
}

// The empty last argument is the success text: this dialog confirms nothing after saving, unlike
// the manager one.
TDialogoSuperAgente::TDialogoSuperAgente(QWidget* parent, const TLineaComercial& linea)
    : TDialogoAsociacion(parent, linea, "Asociación Supervisor/Agente", RXDBLK_Superv, "RXDBLK_Superv", "Supervisor",
                         RXDBLK_Agente, "RXDBLK_Agente", "Agente", "Agente ya tiene asociado un Supervisor", "")
{
}

// Supervisors come from the shared list, while agents are queried on each showing; the call also
// renews the shared agent list and its total.
void TDialogoSuperAgente::FormShow()
{
    Llena(RXDBLK_Superv, *linea_.Listas.Supervisores);
    CargaUsuarios(linea_.CodAgen, *linea_.Listas.Agentes, *linea_.Listas.TotalAgentes, RXDBLK_Agente);
}
