/*
 * Lets an operator search the system's users by name, login, status and profile, lists the matches
 * in a grid, and starts creating, editing, deleting, re-enabling or exporting them. FormShow fills
 * the selectors, MuestraUsuarios runs the search, and a mouse release on a grid row enables the
 * commands that act on one user. The grid and ResultadoUsuarios run in parallel, so the selected
 * row leads back to the user's id and flags. The user editor gets its mode and id through the
 * globals OrigenUsuario and ID_UsuarioEdita, which are set before it opens. Deleting and enabling
 * go through EjecutaTransaccion and end in TerminaCambio, which reports the result and reloads the
 * list on success.
 */
#include "COT_Usuarios_Busca.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "COT_GENERALES.h"
#include "COT_Rutinas.h"
#include "COT_Usuarios_BuscaCrear.h"
#include "COT_Usuarios_Comun.h"
#include "COT_Utiles.h"
#include "Rechazos.h"
#include "excel/Excel.h"
#include "rtl/SysUtils.h"

TF_COT_Usuarios_Busca* F_COT_Usuarios_Busca = nullptr;
// The mode handed to the editor: "CREAR", "EDITAR" or "VISUALIZA". It is set just before
// AbreEditor, after the operator has confirmed.
std::string OrigenUsuario;
// The id of the user to edit or view; 0 when creating.
int ID_UsuarioEdita = 0;
// Whether a search that finds nobody says so. AbreEditor turns it off around its own refresh, so
// closing the editor does not bring up that message.
bool SaleMensaje = true;
// The code behind each item of RXDBLK_Perfil, at the same index; ID_TipoUsuario_Privada does the
// same for RXDBLK_PerfilPrivada.
std::vector<std::string> ID_PerfilUsuario;
std::vector<std::string> ID_TipoUsuario_Privada;
// The users listed by the last search. Entry i belongs to grid row i + 1, because row 0 holds the
// titles.
std::vector<TResultadoUsuario> ResultadoUsuarios;

namespace {

QPushButton* boton(const char* nombre, const char* texto, QWidget* parent)
{
    auto* b = new QPushButton(QString::fromUtf8(texto), parent);
    b->setObjectName(nombre);
    return b;
}

// The code of the chosen item of a profile selector; "T" (all) when none is chosen.
std::string CodigoElegido(const ui::TComboBox* selector, const std::vector<std::string>& codigos)
{
    // The index is checked against the codes rather than the items, so a selector left empty by a
    // failed load also gives "T" and the search does not filter by that profile.
    const int item = selector->ItemIndex;
    if (item < 0 || item >= static_cast<int>(codigos.size())) return "T";
    return codigos[static_cast<std::size_t>(item)];
}

// "%" + text + "%", or "TODOS" for an empty criterion.
std::string Patron(const std::string& texto)
{
    const std::string t = rtl::Trim(texto);
    return t.empty() ? "TODOS" : "%" + t + "%";
}

// Fills a profile selector and its codes from a profile list; "T" is chosen.
void LlenaPerfiles(const std::string& consulta, ui::TComboBox* selector, std::vector<std::string>& codigos)
{
    // The query runs before anything is added, so if it throws, the selector and its codes both
    // stay as they were.
    const T_ComboBox_line respuesta = Consulta(consulta);
    for (int i = 0; i < FilasRespuesta(respuesta); ++i) {
        const std::string codigo = rtl::Trim(respuesta.at(i, 0));
        // The code and its item are added in the same pass, which keeps their indexes equal;
        // CodigoElegido relies on that. Skipping a row for one of them would make every later
        // choice send the wrong code.
        codigos.push_back(codigo);
        selector->Items.Add(respuesta.at(i, 1));
        if (codigo == "T") selector->ItemIndex = selector->Items.Count() - 1;
    }
}

}  // namespace

// Creates the controls first and lays them out last, since createCriterios and createUsuarios
// place controls that must already exist. The commands that act on one user start disabled, as
// nothing is selected yet.
TF_COT_Usuarios_Busca::TF_COT_Usuarios_Busca(QWidget* parent) : ui::TForm(parent)
{
    setObjectName("F_COT_Usuarios_Busca");
    Panel1 = PanelTitulo("Busca Usuarios Vigentes", this, TEstiloTitulo::VerdeAzulado);

    TE_Nombre = new ui::TEdit(this);
    TE_Nombre->setObjectName("TE_Nombre");
    TE_Nombre->MaxLength = 29;
    Mayusculas(TE_Nombre);
    TE_Apellido = new ui::TEdit(this);
    TE_Apellido->setObjectName("TE_Apellido");
    TE_Apellido->MaxLength = 29;
    Mayusculas(TE_Apellido);
    TE_Login = new ui::TEdit(this);
    TE_Login->setObjectName("TE_Login");
    TE_Login->MaxLength = 14;
    RXDBLK_Perfil = new ui::TComboBox(this);
    RXDBLK_Perfil->setObjectName("RXDBLK_Perfil");
    RXDBLK_PerfilPrivada = new ui::TComboBox(this);
    RXDBLK_PerfilPrivada->setObjectName("RXDBLK_PerfilPrivada");
    CB_TipoUsuario = new ui::TComboBox(this);
    CB_TipoUsuario->setObjectName("CB_TipoUsuario");
    // The order of these three items matters: MuestraUsuarios turns the chosen index into a status
    // code through a table in the same order.
    CB_TipoUsuario->Items.Add("Sólo Usuarios Vigentes");
    CB_TipoUsuario->Items.Add("Sólo Usuarios No Vigentes");
    CB_TipoUsuario->Items.Add("Todos los Usuarios");
    BB_Buscar = boton("BB_Buscar", "Buscar", this);
    // The search criteria only choose which users are listed: nothing to keep.
    for (QWidget* criterio : std::initializer_list<QWidget*>{TE_Nombre, TE_Apellido, TE_Login, RXDBLK_Perfil,
                                                              RXDBLK_PerfilPrivada, CB_TipoUsuario})
        IgnoresTyping(criterio);

    DBG_Usuarios = new ui::TStringGrid(this);
    DBG_Usuarios->setObjectName("DBG_Usuarios");
    DBG_Usuarios->ColCount = 4;
    DBG_Usuarios->RowCount = 2;
    DBG_Usuarios->FixedRows = 1;
    DBG_Usuarios->FixedCols = 0;
    DBG_Usuarios->DefaultRowHeight = 16;
    // Clicking or tabbing does not give the grid the keyboard focus; a row is picked with the
    // mouse, and the release handler connected below enables the commands.
    DBG_Usuarios->setFocusPolicy(Qt::NoFocus);
    DBG_Usuarios->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    DBG_Usuarios->setCellPainter(DibujaCeldaCentrada);
    CE_NumUsuarios = new ui::TEdit(this);
    CE_NumUsuarios->setObjectName("CE_NumUsuarios");
    CE_NumUsuarios->ReadOnly = true;

    BB_Agregar = boton("BB_Agregar", "Crear", this);
    BB_Editar = boton("BB_Editar", "Editar", this);
    BB_Editar->setEnabled(false);
    BB_Eliminar = boton("BB_Eliminar", "Eliminar", this);
    BB_Eliminar->setEnabled(false);
    BB_Habilita = boton("BB_Habilita", "Habilitar", this);
    BB_Habilita->setEnabled(false);
    BB_Descargar = boton("BB_Descargar", "Historial", this);
    SB_Salir = boton("SB_Salir", "Salir", this);

    connect(BB_Buscar, &QPushButton::clicked, this, &TF_COT_Usuarios_Busca::BB_BuscarClick);
    // Every search leaves no user picked and the commands on one disabled.
    DBG_Usuarios->SetRowCommands({BB_Editar, BB_Eliminar, BB_Habilita});
    connect(DBG_Usuarios, &ui::TStringGrid::OnMouseUp, this, [this] { DBG_UsuariosMouseUp(); });
    connect(BB_Agregar, &QPushButton::clicked, this, &TF_COT_Usuarios_Busca::BB_AgregarClick);
    connect(BB_Editar, &QPushButton::clicked, this, &TF_COT_Usuarios_Busca::BB_EditarClick);
    connect(BB_Eliminar, &QPushButton::clicked, this, &TF_COT_Usuarios_Busca::BB_EliminarClick);
    connect(BB_Habilita, &QPushButton::clicked, this, &TF_COT_Usuarios_Busca::BB_HabilitaClick);
    connect(BB_Descargar, &QPushButton::clicked, this, &TF_COT_Usuarios_Busca::BB_DescargarClick);
    connect(SB_Salir, &QPushButton::clicked, this, &TF_COT_Usuarios_Busca::SB_SalirClick);
    MinimizaAplicacion(this);

    auto* comandos = new QHBoxLayout;
    for (QPushButton* b : {BB_Agregar, BB_Editar, BB_Eliminar, BB_Habilita, BB_Descargar, SB_Salir})
        comandos->addWidget(b);
    auto* layout = new QGridLayout(this);
    layout->addWidget(Panel1, 0, 0);
    layout->addWidget(createCriterios(), 1, 0);
    layout->addWidget(createUsuarios(), 2, 0);
    layout->addLayout(comandos, 3, 0);
    // The window keeps the size its layout asks for and cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setCaption("Set Up Usuarios");
}

QGroupBox* TF_COT_Usuarios_Busca::createCriterios()
{
    auto* grupo = new QGroupBox(" Tipo de Usuario a Mostrar ", this);
    auto* g = new QGridLayout(grupo);
    // DisponeCampos returns the row where the search button is then placed, so adding a criterion
    // to this list needs no change to the button's position.
    const int fila = DisponeCampos(g,
                                   {{"Nombre Usuario", TE_Nombre},
                                    {"Apellido Usuario", TE_Apellido},
                                    {"Login Usuario", TE_Login},
                                    {"Estado ", CB_TipoUsuario},
                                    {"Perfil del Usuario Rentas Vitalicias ", RXDBLK_Perfil},
                                    {"Perfil de Usuario Pelmora ", RXDBLK_PerfilPrivada}},
                                   0, 2);
    g->addWidget(BB_Buscar, fila, 3, Qt::AlignRight);
    return grupo;
}

QGroupBox* TF_COT_Usuarios_Busca::createUsuarios()
{
    auto* grupo = new QGroupBox(" Usuarios ", this);
    auto* g = new QGridLayout(grupo);
    // The width is the sum of the four column widths set in FormShow, 549, plus 30; the height is
    // 16 rows of the default 16 pixels, 256. A change to the widths there has to be repeated here.
    DBG_Usuarios->setMinimumSize(153 + 153 + 130 + 113 + 30, 16 * 16);
    g->addWidget(DBG_Usuarios, 0, 0, 1, 2);
    g->addWidget(new QLabel("Total Usuarios ", grupo), 1, 0, Qt::AlignRight);
    g->addWidget(CE_NumUsuarios, 1, 1);
    return grupo;
}

// Prepares the window each time it is shown: titles and widths, disabled row commands, freshly
// loaded profile selectors and the status filter back on its first item. No search is run; that
// waits for the search button.
void TF_COT_Usuarios_Busca::FormShow()
{
    SaleMensaje = true;
    const char* titulos[] = {"Apellido Usuario", "Nombre Usuario", "Login", "Estado"};
    const int anchos[] = {153, 153, 130, 113};
    for (int c = 0; c < 4; ++c) {
        DBG_Usuarios->Cells[c][0] = titulos[c];
        DBG_Usuarios->ColWidths[c] = anchos[c];
    }
    DeshabilitaComandosDeFila();
    DBG_Usuarios->setEnabled(true);

    // The code lists are emptied together with the selectors. LlenaPerfiles appends, so codes left
    // from an earlier showing would push the new ones out of step with their items.
    ResultadoUsuarios.clear();
    ID_PerfilUsuario.clear();
    ID_TipoUsuario_Privada.clear();
    RXDBLK_Perfil->Items.Clear();
    RXDBLK_PerfilPrivada->Items.Clear();
    try {
        LlenaPerfiles("Q_PerfilUsuario", RXDBLK_Perfil, ID_PerfilUsuario);
        LlenaPerfiles("Q_TiposUsuarios", RXDBLK_PerfilPrivada, ID_TipoUsuario_Privada);
    } catch (const std::exception&) {
        // The selectors keep what was filled; a search then takes every profile.
    }
    CB_TipoUsuario->ItemIndex = 0;
}

void TF_COT_Usuarios_Busca::BB_BuscarClick()
{
    SaleMensaje = true;
    MuestraUsuarios();
}

// Rebuilds the grid and ResultadoUsuarios from the current criteria. It is called by the search
// button, after the editor closes and after a successful delete or enable, so pointers obtained
// earlier from Seleccionado are no longer valid once it has run.
void TF_COT_Usuarios_Busca::MuestraUsuarios()
{
    // Goes back to the title row plus one blank row. That blank first cell is how
    // DBG_UsuariosMouseUp and the Excel precondition recognise an empty list, so it has to be
    // cleared explicitly.
    DBG_Usuarios->RowCount = 2;
    for (int c = 0; c < DBG_Usuarios->ColCount; ++c) DBG_Usuarios->Cells[c][1] = "";
    ResultadoUsuarios.clear();
    CE_NumUsuarios->Text = "0";
    DeshabilitaComandosDeFila();
    // Done separately because DeshabilitaComandosDeFila does not touch this button.
    BB_Habilita->setEnabled(false);
    DBG_Usuarios->setEnabled(true);

    // Indexed by the position in CB_TipoUsuario: item 1, the users no longer in force, sends "N".
    // With no item chosen the index is out of range and "S" is sent.
    const char* estados[] = {"S", "N", "T"};
    const int estado = CB_TipoUsuario->ItemIndex;
    const std::string VIGENTE = estado >= 0 && estado < 3 ? estados[estado] : "S";
    const std::string NOMBRE = Patron(TE_Nombre->Text);
    const std::string APELLIDO = Patron(TE_Apellido->Text);
    // Unlike the names, the login goes without "%" around it: "jperez" is sent as typed, apart
    // from outer blanks.
    const std::string login = rtl::Trim(TE_Login->Text);
    const std::string LOGIN = login.empty() ? "TODOS" : login;
    const std::string PERFILRRVV = CodigoElegido(RXDBLK_Perfil, ID_PerfilUsuario);
    const std::string PERFILPLM = CodigoElegido(RXDBLK_PerfilPrivada, ID_TipoUsuario_Privada);

    int encontrados = 0;
    bool problema = false;
    {
        // The enclosing braces end this scope before the messages below are shown, also when a
        // query fails, because the exception is caught inside it.
        ui::BusyScope ocupado{BB_Buscar, BB_Agregar, BB_Descargar, SB_Salir};
        try {
            const int N = NumeroMaximo(Consulta("Q_Max_Usuario"));
            // Asks for one id at a time, from 1 to N, with the same criteria each time. The list
            // therefore comes out in ascending id order, and the number of queries grows with N,
            // not with the number of matches.
            for (int i = 1; i <= N; ++i) {
                const T_ComboBox_line usuario = Consulta("Q_usuariosVig", TParametros()
                                                                              .Agrega("VIGENTE", VIGENTE)
                                                                              .Agrega("NOMBRE", NOMBRE)
                                                                              .Agrega("APELLIDO", APELLIDO)
                                                                              .Agrega("LOGIN", LOGIN)
                                                                              .Agrega("PERFILRRVV", PERFILRRVV)
                                                                              .Agrega("PERFILPLM", PERFILPLM)
                                                                              .Agrega("ID_USUARIO", rtl::IntToStr(i)));
                // An id with no match is skipped without advancing the count, so rows and entries
                // stay contiguous. If N is 3 and only ids 1 and 3 match, they take grid rows 1 and
                // 2 and entries 0 and 1.
                if (rtl::Trim(usuario.at(0, 0)).empty()) continue;
                ++encontrados;
                DBG_Usuarios->RowCount = encontrados + 1;
                DBG_Usuarios->Cells[0][encontrados] = usuario.at(0, 4);
                DBG_Usuarios->Cells[1][encontrados] = usuario.at(0, 3);
                DBG_Usuarios->Cells[2][encontrados] = usuario.at(0, 1);
                DBG_Usuarios->Cells[3][encontrados] = usuario.at(0, 18);
                // Exactly one entry is added per grid row, in the same order; Seleccionado and the
                // Excel export find the user by row number minus one.
                ResultadoUsuarios.push_back(
                    {rtl::Trim(usuario.at(0, 21)), rtl::Trim(usuario.at(0, 7)), rtl::Trim(usuario.at(0, 0))});
                CE_NumUsuarios->Text = rtl::IntToStr(encontrados);
            }
        } catch (const std::exception&) {
            problema = true;
        }
    }
    // Written again after the loop so that the total is also right when a query failed partway.
    CE_NumUsuarios->Text = rtl::IntToStr(encontrados);
    if (problema) {
        // The rows listed so far stay, counted; the message says the list is not the whole result.
        Informa(this, "Existen Problemas para acceder a la informacion. Intente nuevamente.");
        return;
    }
    // Only a search that is allowed to speak disables the grid when it finds nobody. The silent
    // refresh after the editor leaves it enabled and empty.
    if (SaleMensaje && encontrados == 0) {
        DBG_Usuarios->setEnabled(false);
        Informa(this, "No existen Usuarios que cumplan los criterios de busqueda.");
    }
}

// Enables the commands for the row just picked. On an empty list it returns at once and leaves the
// buttons as they are.
void TF_COT_Usuarios_Busca::DBG_UsuariosMouseUp()
{
    if (rtl::Trim(DBG_Usuarios->Cells[0][1]).empty()) return;
    DBG_Usuarios->Options = DBG_Usuarios->Options << ui::goRowSelect;
    // Turned off before looking at the new row, so the state from a previously picked user does
    // not carry over. It comes back only for a user whose Habilitado is "N".
    BB_Habilita->setEnabled(false);
    const TResultadoUsuario* usuario = Seleccionado();
    if (usuario && usuario->Habilitado == "N") BB_Habilita->setEnabled(true);
    DBG_Usuarios->viewport()->update();
    BB_Editar->setEnabled(true);
    BB_Eliminar->setEnabled(true);
}

void TF_COT_Usuarios_Busca::BB_AgregarClick()
{
    // Cleared before the question, so an id left from an earlier edit cannot reach the editor as
    // the user to create.
    ID_UsuarioEdita = 0;
    if (!Pregunta(this, "Creará un Usuario. ¿Desea continuar?")) {
        DeshabilitaComandosDeFila();
        return;
    }
    OrigenUsuario = "CREAR";
    AbreEditor();
}

void TF_COT_Usuarios_Busca::BB_EditarClick()
{
    const TResultadoUsuario* usuario = Seleccionado();
    if (!usuario) return;
    ID_UsuarioEdita = rtl::StrToIntDef(usuario->ID_Usuario, 0);
    bool vigente = true;
    try {
        // The status is read again from the database instead of trusting the list, which may have
        // aged since the search. Only "N" opens the editor for viewing; any other value opens it
        // for editing, and both the question and OrigenUsuario follow this result.
        vigente = Consulta("Q_Usuario", TParametros().Agrega("ID_USUARIO", rtl::IntToStr(ID_UsuarioEdita)))
                      .at(0, 5) != "N";
    } catch (const std::exception& error) {
        // Reported like any error nobody handled; the editor is not opened.
        ui::host().ShowException(this, error);
        return;
    }
    const std::string pregunta = (vigente ? "Editará Usuario " : "Visualizará Usuario ") + NombreSeleccionado() +
                                 ". ¿Desea continuar?";
    if (!Pregunta(this, pregunta)) {
        DeshabilitaComandosDeFila();
        return;
    }
    OrigenUsuario = vigente ? "EDITAR" : "VISUALIZA";
    AbreEditor();
}

// Opens the editor and refreshes the list afterwards. The caller must already have set
// OrigenUsuario and ID_UsuarioEdita. The list is reloaded however the editor was closed, since its
// result is not looked at.
void TF_COT_Usuarios_Busca::AbreEditor()
{
    DeshabilitaComandosDeFila();
    AbreDialogo(F_COT_Usuarios_BuscaCrear, this);
    BB_Habilita->setEnabled(false);
    // Off only for this refresh and on again right after, so the next search reports an empty
    // result as usual.
    SaleMensaje = false;
    MuestraUsuarios();
    SaleMensaje = true;
}

// Retires the selected user after checking that they are still in force and are not the connected
// user, and after two confirmations. Refusing either question disables the row commands, so the
// row must be picked again.
void TF_COT_Usuarios_Busca::BB_EliminarClick()
{
    BB_Habilita->setEnabled(false);
    const TResultadoUsuario* usuario = Seleccionado();
    if (!usuario) return;
    if (usuario->Vigente == "N") {
        Informa(this, "Usuario ya se encuentra Eliminado. Proceso Cancelado.");
        DeshabilitaComandosDeFila();
        return;
    }
    if (rtl::Trim(usuario->ID_Usuario) == rtl::IntToStr(UsuarioConectado)) {
        // Deleting oneself would leave no way back in.
        Informa(this, "No puede eliminar el usuario con el que ingresó al sistema. Proceso Cancelado.");
        DeshabilitaComandosDeFila();
        return;
    }
    const std::string nombre = NombreSeleccionado();
    // The second question appears only if the first was accepted, because || stops at the first
    // refusal.
    if (!Pregunta(this, "Eliminará Usuario  " + nombre + ". ¿Desea continuar?") ||
        !Pregunta(this, "Esta seguro de Eliminar Usuario  " + nombre + ". ¿Desea continuar?")) {
        DeshabilitaComandosDeFila();
        return;
    }
    DeshabilitaComandosDeFila();

    // Copied as a string, so the statements below do not depend on the pointer into
    // ResultadoUsuarios, which the reload in TerminaCambio invalidates.
    const std::string ID_USUARIO = usuario->ID_Usuario;
    const std::string acto = rtl::IntToStr(UsuarioConectado);
    TResultadoTransaccion resultado;
    {
        ui::BusyScope ocupado{BB_Buscar, BB_Agregar, BB_Descargar, SB_Salir};
        // The user, both sets of relations and the backup record are changed in a single
        // transaction, so that a deleted user is not left with live relations or without a trace.
        // MomentoServidor is called for each statement, so their times may differ slightly.
        resultado = EjecutaTransaccion([&](TTransaccion& t) {
            t.Update("Q_UsuarioNoVig", TParametros()
                                           .Agrega("ID_USUARIO", ID_USUARIO)
                                           .Agrega("ID_USUARIOELIM", acto)
                                           .Agrega("FECHA_ELIM", MomentoServidor()));
            t.Update("Q_Elim_Relaciones_RRVV", TParametros()
                                                   .Agrega("ID_USUARIO", ID_USUARIO)
                                                   .Agrega("USUARIO_ELIM", acto)
                                                   .Agrega("FECHA", MomentoServidor()));
            t.Update("Q_Elim_Relaciones_PRIVADA", TParametros()
                                                      .Agrega("ID_USUARIO", ID_USUARIO)
                                                      .Agrega("USUARIO_ELIM", acto)
                                                      .Agrega("FECHA", MomentoServidor()));
            // The backup entry records who deleted the user and when, with the action "ELIMINA";
            // the attempts and the six access fields are stored as "0".
            TRespaldoUsuario respaldo;
            respaldo.ID_USUARIO = ID_USUARIO;
            respaldo.FECHA = MomentoServidor();
            respaldo.ID_USUARIOING = acto;
            respaldo.INTENTOS = "0";
            respaldo.COTI_RRVV = respaldo.COTI_PRIV = respaldo.POL = respaldo.PENS = respaldo.SETUP = respaldo.RES = "0";
            respaldo.ACCION = "ELIMINA";
            GrabaRespaldo(t, respaldo);
        });
    }
    TerminaCambio(resultado, "Problemas para eliminar el Usuario. Intente nuevamente.",
                  "Usuario Eliminado con Exito.");
}

// Re-enables the selected user after two confirmations. A refusal disables only this button; edit
// and delete stay available for the row.
void TF_COT_Usuarios_Busca::BB_HabilitaClick()
{
    const TResultadoUsuario* usuario = Seleccionado();
    if (!usuario) return;
    const std::string nombre = NombreSeleccionado();
    if (!Pregunta(this, "Habilitará Usuario  " + nombre + ". ¿Desea continuar?") ||
        !Pregunta(this, "Esta seguro de Habilitar a Usuario  " + nombre + ". ¿Desea continuar?")) {
        BB_Habilita->setEnabled(false);
        return;
    }
    const std::string ID_USUARIO = usuario->ID_Usuario;
    const TResultadoTransaccion resultado = EjecutaTransaccion([&](TTransaccion& t) {
        // The attempt counter goes back to "0" in the same statement that sets HABILITADO to "S",
        // so the user does not come back with the old count.
        t.Update("Q_UpdateIntentos",
                 TParametros().Agrega("ID_USUARIO", ID_USUARIO).Agrega("HABILITADO", "S").Agrega("INTENTOS", "0"));
    });
    TerminaCambio(resultado, "Problemas para habilitar el Usuario. Intente nuevamente.",
                  "Usuario habilitado con Exito.");
}

// Ends a delete or an enable, telling three results apart: a non-empty error is a failure, no
// error without exito is a refusal, and the rest is success. Only success reloads the list.
void TF_COT_Usuarios_Busca::TerminaCambio(const TResultadoTransaccion& resultado, const std::string& problemas,
                                          const std::string& exito)
{
    const bool problema = !resultado.error.empty();
    if (!problema && !resultado.exito) {
        // A refusal with a code word says why; anything else is worth another try.
        Informa(this, CodigoRechazo(resultado.rechazo).empty()
                          ? "No se pudo actualizar la informacion. Intente nuevamente"
                          : TextoParaUsuario(resultado.rechazo));
        // A refusal leaves the list and the buttons as they are; the steps below are for a failure
        // or a success.
        return;
    }
    Informa(this, problema ? problemas : exito);
    DeshabilitaComandosDeFila();
    BB_Habilita->setEnabled(false);
    // This is a normal search with the current criteria, so if the user just changed was the last
    // match, the message about finding nobody follows the success message.
    if (!problema) MuestraUsuarios();
}

// Describes the export and hands it to DescargaExcel: the buttons involved, a check that there is
// something to export, and the function that fills the sheet. Both functions read the grid left by
// the last search.
void TF_COT_Usuarios_Busca::BB_DescargarClick()
{
    TDescarga descarga = DescargaComun("Descarga", "Usuarios");
    descarga.Comandos = {BB_Buscar, BB_Agregar, BB_Editar, BB_Eliminar, BB_Habilita, BB_Descargar, SB_Salir};
    descarga.Precondicion = [this] {
        if (!rtl::Trim(DBG_Usuarios->Cells[0][1]).empty()) return true;
        Informa(this, "No existen usuarios encontrados para ingresar a excel.");
        return false;
    };
    descarga.Escribe = [this](excel::Application&, excel::Workbook& libro) {
        excel::Worksheet& hoja = libro.activeSheet();
        const char* titulos[] = {"LOGIN", "NOMBRE", "APELLIDO", "SUCURSAL", "CODIGO TRABAJADOR", "PERFIL RRVV",
                                 "PERFIL PRIVADA", "MAIL", "ACCESO COT RRVV", "ACCESO COT PRIVADA", "ACCESO POLIZAS",
                                 "ACCESO PENSIONES", "ACCESO SETUP", "ACCESO RESERVAS", "LOCALIDAD", "DNI", "ESTADO"};
        // The 17 titles go in row 1, columns 3 to 19. The cell writes below use fixed column
        // numbers, so moving a title means moving its value too.
        for (int c = 0; c < 17; ++c) hoja.setText(1, c + 3, titulos[c]);
        // Looks up one value by id and returns the given column of the first row, the first column
        // unless told otherwise. Each call is a query of its own, so a user costs ten queries
        // besides the main one.
        const auto texto = [](const std::string& consulta, const std::string& parametro, const std::string& valor,
                              int columna = 0) {
            return Consulta(consulta, TParametros().Agrega(parametro, valor)).at(0, columna);
        };
        // Bounded by both the grid and ResultadoUsuarios, so the blank row of an empty list never
        // indexes past the entries.
        for (int i = 1; i < DBG_Usuarios->RowCount && i <= static_cast<int>(ResultadoUsuarios.size()); ++i) {
            const T_ComboBox_line u = Consulta(
                "Q_Usuarios_Excel", TParametros().Agrega("ID_USUARIO", ResultadoUsuarios[std::size_t(i - 1)].ID_Usuario));
            // The sheet row comes from the grid row, so a user that is no longer found leaves a
            // gap instead of moving the others up.
            if (rtl::Trim(u.at(0, 0)).empty()) continue;
            // Grid row 1 goes to sheet row 3, which leaves row 2 blank under the titles.
            const int fila = i + 2;
            hoja.setText(fila, 3, u.at(0, 2));
            hoja.setText(fila, 4, u.at(0, 4));
            hoja.setText(fila, 5, u.at(0, 5));
            hoja.setText(fila, 7, u.at(0, 7));
            hoja.setText(fila, 17, texto("Q_LocalidadUsuario", "ID_LOCALIDAD", u.at(0, 28)));
            hoja.setText(fila, 18, u.at(0, 10));
            hoja.setText(fila, 6, texto("Q_SucursalUsuario", "ID_SUCURSAL", u.at(0, 6)));
            hoja.setText(fila, 8, texto("Q_Codigo", "ID_COD", u.at(0, 9)));
            hoja.setText(fila, 9, texto("Q_Codigo_Privada", "ID_COD", u.at(0, 19)));
            hoja.setText(fila, 10, u.at(0, 21));
            // The six access columns are consecutive on both sides: m = 0 reads the id in column
            // 22 and writes to sheet column 11, and m = 5 reads column 27 and writes to column 16.
            // The text shown is column 7 of the access profile.
            for (int m = 0; m < 6; ++m)
                hoja.setText(fila, 11 + m, texto("Q_RecuperaAcceso", "ID_ACCESO", u.at(0, 22 + m), 7));
            hoja.setText(fila, 19, rtl::Trim(u.at(0, 8)) == "S" ? "Vigente" : "No Vigente");
        }
    };
    DescargaExcel(this, descarga);
}

void TF_COT_Usuarios_Busca::SB_SalirClick()
{
    Close();
}

// Gives the user of the current grid row, or null on the title row or a row without an entry, such
// as the blank one of an empty list. The pointer leads into ResultadoUsuarios and is valid only
// until the next search.
const TResultadoUsuario* TF_COT_Usuarios_Busca::Seleccionado() const
{
    const int fila = DBG_Usuarios->Row;
    if (fila < 1 || fila > static_cast<int>(ResultadoUsuarios.size())) return nullptr;
    return &ResultadoUsuarios[static_cast<std::size_t>(fila - 1)];
}

// First name and then surname, the reverse of the grid's column order. The row is not checked
// here, so callers make sure first that Seleccionado returned a user.
std::string TF_COT_Usuarios_Busca::NombreSeleccionado() const
{
    const int fila = DBG_Usuarios->Row;
    return DBG_Usuarios->Cells[1][fila] + " " + DBG_Usuarios->Cells[0][fila];
}

// Covers only edit and delete. BB_Habilita depends on the user's state as well, so callers that
// need it off disable it themselves.
void TF_COT_Usuarios_Busca::DeshabilitaComandosDeFila()
{
    BB_Editar->setEnabled(false);
    BB_Eliminar->setEnabled(false);
}
