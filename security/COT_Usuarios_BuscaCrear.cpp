/*
 * Builds the form that creates, edits or views one user and saves it. The list screen sets
 * OrigenUsuario and ID_UsuarioEdita beforehand; FormShow reads them, loads the selectors and,
 * unless a user is being created, fills the fields from the stored record. Saving runs from
 * BB_AgregarClick, which validates and asks for confirmation, to GrabaUsuario, which writes the
 * user, locality, password and history record in one transaction. The id vectors run parallel to
 * the selectors' items, and the original profiles and login kept at loading decide which extra
 * checks and updates a save needs. A separate command writes the user's history to a workbook.
 */
#include "COT_Usuarios_BuscaCrear.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <array>

#include "COT_GENERALES.h"
#include "COT_Rutinas.h"
#include "COT_Usuarios_Busca.h"
#include "COT_Usuarios_Comun.h"
#include "COT_Utiles.h"
#include "Listas.h"
#include "Proxi_DataSnap_Cliente.h"
#include "excel/Excel.h"
#include "rtl/SysUtils.h"

TF_COT_Usuarios_BuscaCrear* F_COT_Usuarios_BuscaCrear = nullptr;
// The two sales profiles as loaded, untouched while the form is open. BB_AgregarClick compares
// them with the chosen ones to learn whether commercial relations must be ended.
std::string PefilRRVV_Orig;
std::string PerfilPriv_Orig;
// True from the moment a password is generated until the form closes or is shown again.
// GrabaUsuario writes a password only when it is set, so an ordinary edit leaves the stored one
// alone.
bool GeneroPass = false;
// Entry i of each vector is the code or id of item i of its selector, so items and ids must be
// added and cleared together. They are globals and outlive the form, which is why CargaListas
// empties them before filling.
std::vector<std::string> ID_PerfilRRVV, ID_PerfilPrivada, ID_Sucursal, ID_Localidad;
std::vector<std::string> ID_RRVV, ID_Privada, ID_Polizas, ID_Pensiones, ID_SETUP, ID_Reservas;

namespace {

using TF = TF_COT_Usuarios_BuscaCrear;

// The access selector of each module of the suite, in the order of the
// user's record: module code of "Q_Accesos", parameter of the save.
struct TAccesoModulo {
    // Compared with the trimmed module column of "Q_Accesos" to decide which selector a profile
    // belongs to. It differs from the save parameter in one row: "SET" is read, "SETUP" is
    // written.
    const char* modulo;
    const char* parametro;
    // A pointer to member, because the table is static while the selectors belong to a form
    // instance; it is resolved with this->*selector.
    ui::TComboBox* TF::*selector;
    std::vector<std::string>* ids;
    // Caption on the form, and also the text handed to the validation when this selector has
    // nothing chosen.
    const char* etiqueta;
};
// The order is part of the contract. Position k selects column kColumnaAccesos + k when a user is
// loaded, the entry of `accesos` copied by number into the history record, and the caption that
// createPermisos pairs with a selector by hand. Moving a row means changing all of those together.
const std::array<TAccesoModulo, 6> kAccesos{{
    {"COTI_RRVV", "COTI_RRVV", &TF::RX_Acc_CotizadorRRVV, &ID_RRVV, "Acceso Modulo Cotizador RRVV"},
    {"COTI_PRIV", "COTI_PRIV", &TF::RX_Acc_CotizadorPrivada, &ID_Privada, "Acceso Modulo Cotizador Renta Privada"},
    {"POL", "POL", &TF::RX_Acc_Polizas, &ID_Polizas, "Acceso Modulo Polizas"},
    {"PENS", "PENS", &TF::RX_Acc_Pensiones, &ID_Pensiones, "Acceso Modulo Pensiones"},
    {"SET", "SETUP", &TF::RX_Acc_Setup, &ID_SETUP, "Acceso Rezuva ZozIz"},
    {"RES", "RES", &TF::RX_Acc_Reservas, &ID_Reservas, "Acceso Modulo Reservas"},
}};
// Column of the first module's access; the others follow in table order. Position 0 reads column
// 21 and position 5 reads column 26, just before the creator's name in column 27.
constexpr int kColumnaAccesos = 21;  // of "Q_RecuperaUsuario"

ui::TEdit* edit(const char* nombre, int largo, QWidget* parent)
{
    auto* e = new ui::TEdit(parent);
    e->setObjectName(nombre);
    // A length of 0 means that no limit is set here; soloLectura relies on this for fields that
    // are filled by code.
    if (largo > 0) e->MaxLength = largo;
    return e;
}

ui::TEdit* soloLectura(const char* nombre, QWidget* parent)
{
    ui::TEdit* e = edit(nombre, 0, parent);
    e->ReadOnly = true;
    return e;
}

QPushButton* boton(const char* nombre, const char* texto, QWidget* parent)
{
    auto* b = new QPushButton(QString::fromUtf8(texto), parent);
    b->setObjectName(nombre);
    return b;
}

// The code or id of the chosen item; empty when none is chosen.
std::string Elegido(const ui::TComboBox* selector, const std::vector<std::string>& ids)
{
    const int item = selector->ItemIndex;
    // Covers both the -1 of a selector with nothing chosen and an item without a matching id.
    // Callers get an empty string in either case, which GrabaUsuario turns into "0" for the access
    // selectors.
    if (item < 0 || item >= static_cast<int>(ids.size())) return {};
    return ids[static_cast<std::size_t>(item)];
}

// Chooses the last item whose code is exactly `valor`; a value that is not
// among the items (retired since, say) leaves no item chosen, so that a save
// cannot send another one in its place.
void Elige(ui::TComboBox* selector, const std::vector<std::string>& ids, const std::string& valor)
{
    // Searching from the end makes the last duplicate win: with ids {"0", "7", "7"} and the value
    // "7", item 2 is chosen. The comparison does not trim, so padding on either side prevents a
    // match.
    for (int i = static_cast<int>(ids.size()) - 1; i >= 0; --i) {
        if (ids[static_cast<std::size_t>(i)] == valor) {
            selector->ItemIndex = i;
            return;
        }
    }
    selector->ItemIndex = -1;
}

// Fills a selector from a short list answer (sales profiles), nothing chosen.
void Llena(const std::string& consulta, ui::TComboBox* selector, std::vector<std::string>& ids, int columnaId,
           int columnaTexto)
{
    const T_ComboBox_line respuesta = Consulta(consulta);
    for (int r = 0; r < FilasRespuesta(respuesta); ++r) {
        // Text and id are added in the same pass so that their positions agree. The function
        // appends, so the caller has to empty the selector and the vector first.
        selector->Items.Add(respuesta.at(r, columnaTexto));
        ids.push_back(respuesta.at(r, columnaId));
    }
    selector->ItemIndex = -1;
}

// Fills a selector from a list read in pages by its id column (branches,
// localities), nothing chosen.
void LlenaLista(const std::string& consulta, ui::TComboBox* selector, std::vector<std::string>& ids, int columnaId,
                int columnaTexto)
{
    // The id column serves both as the paging key and as the source of the ids, so columnaId must
    // be a numeric column.
    for (const TFilaLista& fila : LeeLista(consulta, TParametros(), {TClave::Numero(columnaId)})) {
        selector->Items.Add(fila[columnaTexto]);
        ids.push_back(fila[columnaId]);
    }
    selector->ItemIndex = -1;
}

}  // namespace

TF_COT_Usuarios_BuscaCrear::TF_COT_Usuarios_BuscaCrear(QWidget* parent) : ui::TForm(parent)
{
    setObjectName("F_COT_Usuarios_BuscaCrear");
    Panel1 = PanelTitulo("Crear Usuarios", this, TEstiloTitulo::VerdeAzulado);
    Gb1 = new QGroupBox(" Crear Usuarios ", this);
    Gb1->setObjectName("Gb1");

    TE_Nombre = edit("TE_Nombre", 29, Gb1);
    TE_Apellido = edit("TE_Apellido", 29, Gb1);
    TE_Login = edit("TE_Login", 14, Gb1);
    TE_DNI = edit("TE_DNI", 8, Gb1);
    TE_CodigoTrabajador = edit("TE_CodigoTrabajador", 8, Gb1);
    TE_Mail = edit("TE_Mail", 50, Gb1);
    // The login is left out on purpose of this list: it keeps the case in which it was typed, and
    // GrabaUsuario compares it with the original exactly, so a change of case alone counts as a
    // changed login.
    for (ui::TEdit* e : {TE_Nombre, TE_Apellido, TE_DNI, TE_CodigoTrabajador, TE_Mail}) Mayusculas(e);

    const auto selector = [this](const char* nombre) {
        auto* s = new ui::TComboBox(Gb1);
        s->setObjectName(nombre);
        // All ten selectors share this handler, although it is named after one of them; a change
        // to it affects the branch, locality and access selectors too.
        s->OnKeyPress = [this](QWidget* Sender, char16_t& Key) { RXDBLK_PerfilKeyPress(Sender, Key); };
        return s;
    };
    RXDBLK_Sucursal = selector("RXDBLK_Sucursal");
    RXDBLK_Perfil = selector("RXDBLK_Perfil");
    RXDBLK_PerfilPrivada = selector("RXDBLK_PerfilPrivada");
    Rx_Localidad = selector("Rx_Localidad");
    RX_Acc_CotizadorRRVV = selector("RX_Acc_CotizadorRRVV");
    RX_Acc_CotizadorPrivada = selector("RX_Acc_CotizadorPrivada");
    RX_Acc_Polizas = selector("RX_Acc_Polizas");
    RX_Acc_Pensiones = selector("RX_Acc_Pensiones");
    RX_Acc_Setup = selector("RX_Acc_Setup");
    RX_Acc_Reservas = selector("RX_Acc_Reservas");

    TE_Directorio = soloLectura("TE_Directorio", Gb1);
    BB_Directorio = boton("BB_Directorio", "Modif. Direct.", Gb1);
    Label14 = new QLabel("Estado Usuario", Gb1);
    Label14->setObjectName("Label14");
    TE_Estado = soloLectura("TE_Estado", Gb1);
    // Read-only, so a password gets here through BitBtn1Click and not by typing. It starts masked,
    // and is unmasked when one is generated.
    TE_PASS = soloLectura("TE_PASS", Gb1);
    TE_PASS->MaxLength = 14;
    TE_PASS->PasswordChar = u'*';
    BitBtn1 = boton("BitBtn1", "Genera Pass", Gb1);
    TE_UsuarioCrea = soloLectura("TE_UsuarioCrea", Gb1);
    TE_FECHACREA = soloLectura("TE_FECHACREA", Gb1);
    TE_UsuarioElimina = soloLectura("TE_UsuarioElimina", Gb1);
    TE_FECHAElimina = soloLectura("TE_FECHAElimina", Gb1);

    BB_Agregar = boton("BB_Agregar", "Grabar", this);
    BB_Descargar = boton("BB_Descargar", "Historial", this);
    SB_Salir = boton("SB_Salir", "Salir", this);

    connect(BitBtn1, &QPushButton::clicked, this, &TF::BitBtn1Click);
    connect(BB_Directorio, &QPushButton::clicked, this, &TF::BB_DirectorioClick);
    connect(BB_Agregar, &QPushButton::clicked, this, &TF::BB_AgregarClick);
    connect(BB_Descargar, &QPushButton::clicked, this, &TF::BB_DescargarClick);
    connect(SB_Salir, &QPushButton::clicked, this, &TF::SB_SalirClick);

    // The groups are built last because the create methods place fields and buttons that must
    // already exist; called earlier, they would use uninitialised pointers.
    auto* campos = new QGridLayout(Gb1);
    campos->addWidget(createIdentidad(), 0, 0, 1, 2);
    campos->addWidget(createPermisos(), 1, 0, 1, 2);
    auto* carpeta = new QGridLayout;
    carpeta->addWidget(new QLabel("Directorio de almacenamiento de Archivos Meler que se crean", Gb1), 0, 0, 1, 2);
    carpeta->addWidget(TE_Directorio, 1, 0);
    carpeta->addWidget(BB_Directorio, 1, 1);
    carpeta->addWidget(Label14, 2, 0);
    carpeta->addWidget(TE_Estado, 3, 0);
    campos->addLayout(carpeta, 2, 0);
    campos->addWidget(createPassword(), 2, 1);
    campos->addWidget(createInformacion(" Información Creación/ Edición del Usuario ",
                                        {{"Nombre Usuario Crea / Edita", TE_UsuarioCrea}, {"Fecha Crea / Edita", TE_FECHACREA}}),
                      3, 0);
    campos->addWidget(createInformacion(" Información Eliminación del Usuario ",
                                        {{"Nombre Usuario Elimina", TE_UsuarioElimina}, {"Fecha Elimina", TE_FECHAElimina}}),
                      3, 1);

    auto* comandos = new QHBoxLayout;
    comandos->addStretch();
    for (QPushButton* b : {BB_Agregar, BB_Descargar, SB_Salir}) comandos->addWidget(b);
    auto* layout = new QGridLayout(this);
    layout->addWidget(Panel1, 0, 0);
    layout->addWidget(Gb1, 1, 0);
    layout->addLayout(comandos, 2, 0);
    // The window keeps the size its layout asks for and cannot be resized by hand. It also adapts
    // when FormShow hides fields and buttons for the current mode.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setCaption("Set Up Usuarios");
}

QGroupBox* TF_COT_Usuarios_BuscaCrear::createIdentidad()
{
    auto* grupo = new QGroupBox(Gb1);
    grupo->setFlat(true);
    DisponeCampos(new QGridLayout(grupo),
                  {{"Nombre Usuario", TE_Nombre},
                   {"Apellido Usuario", TE_Apellido},
                   {"Login Usuario", TE_Login},
                   {"DNI", TE_DNI},
                   {"Codigo Trabajador", TE_CodigoTrabajador},
                   {"email", TE_Mail},
                   {"Sucursal Asociada", RXDBLK_Sucursal},
                   {"Localidad Asociada", Rx_Localidad},
                   {"Perfil del Usuario Rentas Vitalicias ", RXDBLK_Perfil},
                   {"Perfil de Usuario Pelmora ", RXDBLK_PerfilPrivada}},
                  0, 2);
    return grupo;
}

QGroupBox* TF_COT_Usuarios_BuscaCrear::createPermisos()
{
    auto* grupo = new QGroupBox(" Permisos de Acceso ", Gb1);
    DisponeCampos(new QGridLayout(grupo),
                  {{kAccesos[0].etiqueta, RX_Acc_CotizadorRRVV},
                   {kAccesos[1].etiqueta, RX_Acc_CotizadorPrivada},
                   {kAccesos[2].etiqueta, RX_Acc_Polizas},
                   {kAccesos[3].etiqueta, RX_Acc_Pensiones},
                   {kAccesos[4].etiqueta, RX_Acc_Setup},
                   {kAccesos[5].etiqueta, RX_Acc_Reservas}},
                  0, 2);
    return grupo;
}

QGroupBox* TF_COT_Usuarios_BuscaCrear::createPassword()
{
    auto* grupo = new QGroupBox(Gb1);
    auto* g = new QGridLayout(grupo);
    const int fila = DisponeCampos(g, {{"Password", TE_PASS}});
    // The button goes in the row number that DisponeCampos returns, so it follows the password
    // field without a fixed row here.
    g->addWidget(BitBtn1, fila, 1);
    return grupo;
}

// The read-only groups that show who created, changed or deleted the user.
QGroupBox* TF_COT_Usuarios_BuscaCrear::createInformacion(const char* caption, std::initializer_list<TCampo> campos)
{
    auto* grupo = new QGroupBox(QString::fromUtf8(caption), Gb1);
    // Disabling the group disables the fields inside it as well; MuestraUsuario can still set
    // their text from code.
    grupo->setEnabled(false);
    DisponeCampos(new QGridLayout(grupo), campos);
    return grupo;
}

// Prepares the form for the mode in OrigenUsuario. The lists are loaded before the user is shown,
// since Elige can only choose among ids already loaded.
void TF_COT_Usuarios_BuscaCrear::FormShow()
{
    // These values survive from one opening of the editor to the next. Without the reset, a user
    // shown earlier could influence the profile and login comparisons of this one.
    PefilRRVV_Orig.clear();
    PerfilPriv_Orig.clear();
    GeneroPass = false;
    LoginOrig_.clear();

    T_ComboBox_line usuario;
    try {
        CargaListas();
        // This also runs when creating, with id 0; the answer is then unused because that branch
        // returns before MuestraUsuario.
        usuario = Consulta("Q_RecuperaUsuario", TParametros().Agrega("ID_USUARIO", rtl::IntToStr(ID_UsuarioEdita)));
    } catch (const std::exception& error) {
        Informa(this, MensajeFallaLectura("Existen Problemas para acceder a la informacion. Intente nuevamente.", error));
        // After a failed load the form stays open but cannot save: the lists may be incomplete,
        // and a selector might lack the user's real value.
        BB_Agregar->setEnabled(false);
        Gb1->setEnabled(false);
    }

    if (OrigenUsuario == "CREAR") {
        Label14->hide();
        TE_Estado->hide();
        BB_Descargar->hide();
        TE_PASS->PasswordChar = u'*';
        // A new user keeps what CargaListas left: no branch, locality or sales profile chosen, and
        // "Sin Acceso" in each module.
        return;
    }
    if (OrigenUsuario == "EDITAR") {
        Panel1->setText("Editar Usuarios");
        Gb1->setTitle(" Editar Usuarios ");
    } else {
        // Any mode other than "CREAR" and "EDITAR" lands here and is treated as viewing.
        Panel1->setText(QString::fromUtf8("Visualización Usuarios"));
        Gb1->setTitle(QString::fromUtf8(" Visualización Usuarios "));
        BB_Agregar->hide();
        BB_Directorio->hide();
        BitBtn1->hide();
        // Blocks all the fields at once. The history and exit buttons are children of the form and
        // not of Gb1, so they keep working.
        Gb1->setEnabled(false);
    }
    MuestraUsuario(usuario);
}

// Empties and refills all selectors and their id vectors. Errors are not caught here; they reach
// FormShow, which reports them and disables saving.
void TF_COT_Usuarios_BuscaCrear::CargaListas()
{
    for (auto* ids : {&ID_PerfilRRVV, &ID_PerfilPrivada, &ID_Sucursal, &ID_Localidad}) ids->clear();
    for (ui::TComboBox* s : {RXDBLK_Perfil, RXDBLK_PerfilPrivada, Rx_Localidad, RXDBLK_Sucursal}) s->Items.Clear();
    Llena("Q_PerfilUsuarioCrea", RXDBLK_Perfil, ID_PerfilRRVV, 0, 1);
    Llena("Q_PerfilUsuarioPrivada", RXDBLK_PerfilPrivada, ID_PerfilPrivada, 0, 1);
    LlenaLista("Q_LocalidadCrearUsuario", Rx_Localidad, ID_Localidad, 1, 2);
    LlenaLista("Q_Sucursales", RXDBLK_Sucursal, ID_Sucursal, 0, 1);

    for (const TAccesoModulo& acceso : kAccesos) {
        ui::TComboBox* s = this->*acceso.selector;
        s->Items.Clear();
        // "Sin Acceso" must be item 0, paired with the id "0", before any profile is added. That
        // makes it the default for a new user and the item MuestraUsuario finds for a user without
        // access.
        s->Items.Add("Sin Acceso");
        s->ItemIndex = 0;
        *acceso.ids = {"0"};
    }
    // Every current profile, page after page (by module and id).
    for (const TFilaLista& perfil : LeeLista("Q_Accesos", TParametros().Agrega("MODULO", "TODOS"), {TClave::Texto(5), TClave::Numero(0)})) {
        for (const TAccesoModulo& acceso : kAccesos) {
            // Each profile goes to the selector of its own module; one whose module is not in the
            // table is left out of the form.
            if (rtl::Trim(perfil[5]) != acceso.modulo) continue;
            (this->*acceso.selector)->Items.Add(perfil[4]);
            acceso.ids->push_back(perfil[0]);
        }
    }
}

// Copies row 0 of the "Q_RecuperaUsuario" answer to the form by column number. A change in that
// query's column order has to be carried over here, to kColumnaAccesos and to the history
// download, which reads the name from columns 3 and 4.
void TF_COT_Usuarios_BuscaCrear::MuestraUsuario(const T_ComboBox_line& u)
{
    TE_Nombre->Text = u.at(0, 3);
    TE_Apellido->Text = u.at(0, 4);
    TE_Login->Text = u.at(0, 1);
    TE_DNI->Text = u.at(0, 9);
    TE_CodigoTrabajador->Text = u.at(0, 6);
    TE_UsuarioCrea->Text = u.at(0, 27);
    TE_FECHACREA->Text = u.at(0, 2);
    TE_Directorio->Text = u.at(0, 14);
    TE_UsuarioElimina->Text = u.at(0, 28);
    TE_FECHAElimina->Text = u.at(0, 13);
    TE_Estado->Text = u.at(0, 31);
    TE_Mail->Text = u.at(0, 20);
    // The stored password is not shown. An empty field here means that none has been generated in
    // this session.
    TE_PASS->Text = "";
    Elige(RXDBLK_Sucursal, ID_Sucursal, u.at(0, 5));
    Elige(RXDBLK_Perfil, ID_PerfilRRVV, u.at(0, 8));
    Elige(RXDBLK_PerfilPrivada, ID_PerfilPrivada, u.at(0, 18));
    Elige(Rx_Localidad, ID_Localidad, u.at(0, 30));
    // No profile in a module (0, or nothing at all) is "Sin Acceso".
    for (std::size_t k = 0; k < kAccesos.size(); ++k) {
        const std::string acceso = rtl::Trim(u.at(0, kColumnaAccesos + int(k)));
        Elige(this->*kAccesos[k].selector, *kAccesos[k].ids, acceso.empty() ? "0" : acceso);
    }
    // Taken from the record and not from the selectors: if the stored profile is no longer listed,
    // nothing is chosen, and picking another one must still count as a change.
    PefilRRVV_Orig = u.at(0, 8);
    PerfilPriv_Orig = u.at(0, 18);
    LoginOrig_ = u.at(0, 1);
}

void TF_COT_Usuarios_BuscaCrear::FormClose()
{
    // The generated password lives only in its field, and only while the form is open.
    TE_PASS->clear();
    // Puts back the mask that BitBtn1Click removed, so a later opening does not start with a
    // readable field.
    TE_PASS->PasswordChar = u'*';
    GeneroPass = false;
}

void TF_COT_Usuarios_BuscaCrear::RXDBLK_PerfilKeyPress(QWidget* Sender, char16_t& Key)
{
    BloqueaTeclas(Sender, Key);
}

// Generates a password into the form without saving it. GrabaUsuario stores it later, if the user
// is saved; closing the form discards it.
void TF_COT_Usuarios_BuscaCrear::BitBtn1Click()
{
    const char* pregunta = OrigenUsuario == "CREAR" ? "Generará Password. ¿Desea continuar?"
                                                    : "Generará nueva Password. ¿Desea continuar?";
    if (!Pregunta(this, pregunta)) return;
    GeneroPass = true;
    // Code 0 turns masking off, so the operator can read the new password and pass it on before
    // saving.
    TE_PASS->PasswordChar = 0;
    TE_PASS->Text = GeneraPassword();
    MarkValuesTyped();  // a password to save, as if typed
    if (OrigenUsuario == "EDITAR") Informa(this, "Para que la Password sea valida debe presionar el Boton Grabar");
}

void TF_COT_Usuarios_BuscaCrear::BB_DirectorioClick()
{
    std::string carpeta = "c:\\documentos";
    // `carpeta` goes in as the starting folder and comes back as the chosen one. If the dialog is
    // cancelled, the directory field stays as it was.
    if (ui::host().SelectDirectory(this, "Seleccione una carpeta", carpeta)) {
        // Upper case is applied to the QString and not to the std::string, so accented letters in
        // a folder name are converted too.
        TE_Directorio->setText(QString::fromStdString(carpeta).toUpper());
        MarkValuesTyped();
    }
}

// Runs the save in order: required profile, general validation, confirmation, a second
// confirmation if a profile changes, then the write. Each refusal returns with the form open and
// the typed values intact.
void TF_COT_Usuarios_BuscaCrear::BB_AgregarClick()
{
    if (OrigenUsuario != "CREAR" && OrigenUsuario != "EDITAR") return;
    const bool crea = OrigenUsuario == "CREAR";
    // Checked separately because nothing put into `campos` below says whether this profile was
    // chosen.
    if (RXDBLK_PerfilPrivada->ItemIndex < 0) {
        Informa(this, "Perfil de Usuario Pelmora No ingresado. Intente nuevamente.");
        return;
    }
    TCamposUsuario campos;
    campos.Crea = crea;
    campos.Nombre = TE_Nombre->Text;
    campos.Apellido = TE_Apellido->Text;
    campos.Login = TE_Login->Text;
    campos.DNI = TE_DNI->Text;
    campos.CodigoTrabajador = TE_CodigoTrabajador->Text;
    campos.Password = TE_PASS->Text;
    campos.Mail = TE_Mail->Text;
    campos.ConSucursal = RXDBLK_Sucursal->ItemIndex >= 0;
    campos.ConPerfil = RXDBLK_Perfil->ItemIndex >= 0;
    campos.ConLocalidad = Rx_Localidad->ItemIndex >= 0;
    // Keeps the first access selector without a choice, in table order: if Polizas and Reservas
    // both lack one, the message names Polizas. This can happen when a stored access profile is no
    // longer listed, since Elige then chooses nothing.
    for (const TAccesoModulo& acceso : kAccesos)
        if (campos.AccesoSinElegir.empty() && (this->*acceso.selector)->ItemIndex < 0)
            campos.AccesoSinElegir = acceso.etiqueta;
    const std::string falla = MensajeValidacion(campos);
    if (!falla.empty()) {
        Informa(this, falla);
        return;
    }
    if (!Pregunta(this, crea ? "Creará un nuevo Usuario. ¿Desea Continuar?"
                             : "Actualizará la información del Usuario. ¿Desea Continuar?"))
        return;
    // Both sides are trimmed so that padding in the stored code is not taken for a change: "12 "
    // and "12" are equal. A new user has no earlier profile, so creation gives false for both
    // lines.
    const bool cambiaRRVV =
        !crea && rtl::Trim(Elegido(RXDBLK_Perfil, ID_PerfilRRVV)) != rtl::Trim(PefilRRVV_Orig);
    const bool cambiaPriv =
        !crea && rtl::Trim(Elegido(RXDBLK_PerfilPrivada, ID_PerfilPrivada)) != rtl::Trim(PerfilPriv_Orig);
    if ((cambiaRRVV || cambiaPriv) &&
        !Pregunta(this,
                  "Esta modificando perfil del Usuario. Si posee relaciones comerciales estan seran eliminadas. "
                  "Desea Continuar?"))
        return;
    // On failure GrabaUsuario has already told the operator why, so no further message is needed
    // here.
    if (!GrabaUsuario(cambiaRRVV, cambiaPriv)) return;
    Informa(this, crea ? "Usuario creado con exito." : "Actualización de información realizada con exito.");
    // Setting the result ends the modal form with acceptance; it is reached only after a
    // successful save.
    ModalResult = ui::mrOk;
}

// Writes everything about the user in one transaction and reports any failure itself. The two
// flags say which product lines lose their commercial relations; they matter only when editing.
// Returns true only if the transaction succeeded.
bool TF_COT_Usuarios_BuscaCrear::GrabaUsuario(bool cambiaRRVV, bool cambiaPriv)
{
    const bool crea = OrigenUsuario == "CREAR";
    const std::string acto = rtl::IntToStr(UsuarioConectado);
    const std::string LOGIN = TE_Login->Text;
    const std::string ID_SUCURSAL = Elegido(RXDBLK_Sucursal, ID_Sucursal);
    const std::string ID_PERFIL = Elegido(RXDBLK_Perfil, ID_PerfilRRVV);
    const std::string ID_PERFIL_PRIVADA = Elegido(RXDBLK_PerfilPrivada, ID_PerfilPrivada);
    const std::string ID_LOCALIDAD = Elegido(Rx_Localidad, ID_Localidad);
    std::array<std::string, 6> accesos;
    for (std::size_t k = 0; k < kAccesos.size(); ++k) {
        accesos[k] = Elegido(this->*kAccesos[k].selector, *kAccesos[k].ids);
        // An access without an id is sent as "0", the same code as "Sin Acceso", so the parameter
        // is not left empty.
        if (accesos[k].empty()) accesos[k] = "0";
    }
    // A new login, or a changed one, must hold no blank and be free among the current users.
    const bool revisaLogin = crea || LOGIN != LoginOrig_;

    // Carries the reason for a login refusal out of the transaction body, where t.Falla() alone
    // would say only that it failed.
    std::string rechazo;
    // The user id for all later steps. When creating, 0 is a placeholder until the transaction
    // body works out the new number.
    int U = crea ? 0 : ID_UsuarioEdita;
    TResultadoTransaccion resultado;
    {
        // The buttons are covered while the transaction runs. The enclosing block ends before the
        // messages below, so the scope is already released when they appear.
        ui::BusyScope ocupado{BB_Agregar, BB_Descargar, BitBtn1, BB_Directorio, SB_Salir};
        resultado = EjecutaTransaccion([&](TTransaccion& t) {
            if (revisaLogin) {
                // Tested before the query, so a malformed login costs no trip to the server. It
                // looks for the space character anywhere, including at the ends.
                if (LOGIN.find(' ') != std::string::npos) {
                    rechazo = "Login tiene espacios en blanco. Proceso cancelado";
                    t.Falla();
                    return;
                }
                // Any non-blank first cell means the login is taken. An edit that keeps its login
                // skips this check, because it would find the user's own record and be refused.
                if (!rtl::Trim(Consulta("Q_Verif_Usuario", TParametros().Agrega("LOGIN", LOGIN)).at(0, 0)).empty()) {
                    rechazo = "Login se encuentra vigente. Modifique el Login";
                    t.Falla();
                    return;
                }
            }
            TParametros usuario;
            if (crea) {
                // The new id is one above the highest: a maximum of 41 gives 42. It is stored in U
                // because the locality, password and history steps below need it.
                U = NumeroMaximo(Consulta("Q_Max_Usuario")) + 1;
                usuario.Agrega("ID_USUARIO", rtl::IntToStr(U))
                    .Agrega("LOGIN", LOGIN)
                    .Agrega("FECHA", MomentoServidor())
                    .Agrega("NOMBRE", TE_Nombre->Text)
                    .Agrega("APELLIDO", TE_Apellido->Text)
                    .Agrega("ID_SUCURSAL", ID_SUCURSAL)
                    .Agrega("CODIGO_TRAB", TE_CodigoTrabajador->Text)
                    .Agrega("ID_PERFIL", ID_PERFIL)
                    .Agrega("DNI", TE_DNI->Text)
                    .Agrega("ID_MATRIZACCESO", "")
                    .Agrega("ID_USUARIOING", acto)
                    .Agrega("DIRECTORIO", TE_Directorio->Text)
                    .Agrega("HABILITADO", "S")
                    .Agrega("INTENTOS", "0")
                    .Agrega("ID_PERFIL_PRIVADA", ID_PERFIL_PRIVADA)
                    .Agrega("PASS_RESETEADA", "S")
                    .Agrega("MAIL", TE_Mail->Text);
                // The access parameters are added in a loop from the same table that loaded them,
                // so insert and update use identical names and order.
                for (std::size_t k = 0; k < kAccesos.size(); ++k) usuario.Agrega(kAccesos[k].parametro, accesos[k]);
                t.Insert("Q_Ins_Usuario", usuario);
            } else {
                const TParametros fin = TParametros()
                                            .Agrega("ID_USUARIOELIM", acto)
                                            .Agrega("ID_USUARIO", rtl::IntToStr(U))
                                            .Agrega("FECHA_ELIM", MomentoServidor());
                // Each product line is handled on its own: changing only the private profile
                // leaves the RRVV relations in force, and the reverse.
                if (cambiaRRVV) t.Update("Q_NoVig_RelacionesRRVV", fin);
                if (cambiaPriv) t.Update("Q_NoVig_RelacionesPrivada", fin);
                usuario.Agrega("LOGIN", LOGIN)
                    .Agrega("NOMBRE", TE_Nombre->Text)
                    .Agrega("APELLIDO", TE_Apellido->Text)
                    .Agrega("ID_SUCURSAL", ID_SUCURSAL)
                    .Agrega("CODIGO_TRAB", TE_CodigoTrabajador->Text)
                    .Agrega("ID_PERFIL", ID_PERFIL)
                    .Agrega("DNI", TE_DNI->Text)
                    .Agrega("ID_MATRIZACCESO", "")
                    .Agrega("ID_USUARIOING", acto)
                    .Agrega("DIRECTORIO", TE_Directorio->Text)
                    .Agrega("ID_USUARIO", rtl::IntToStr(U))
                    .Agrega("ID_PERFIL_PRIVADA", ID_PERFIL_PRIVADA)
                    .Agrega("MAIL", TE_Mail->Text)
                    .Agrega("FECHA", MomentoServidor());
                for (std::size_t k = 0; k < kAccesos.size(); ++k) usuario.Agrega(kAccesos[k].parametro, accesos[k]);
                t.Update("Q_UpdateUsuario", usuario);
                // The locality is kept as a series of rows. Each edit ends the current one, and
                // the shared insert below adds a new one, even if the locality did not change.
                t.Update("Q_NoVig_UsuarioLocalidad", TParametros()
                                                         .Agrega("ID_USUARIO", rtl::IntToStr(U))
                                                         .Agrega("ID_USUARIOELIM", acto)
                                                         .Agrega("FECHA_ELIM", MomentoServidor()));
            }

            // Common to both modes: a new user gets a first locality row, an edited one gets the
            // replacement for the row just ended.
            const int corrLocalidad = NumeroMaximo(Consulta("Q_MaxCorr_LocalidadUsuario")) + 1;
            t.Insert("Q_Ins_UsuariosLocalidad", TParametros()
                                                    .Agrega("ID_CORR", rtl::IntToStr(corrLocalidad))
                                                    .Agrega("ID_USUARIO", rtl::IntToStr(U))
                                                    .Agrega("ID_LOCALIDAD", ID_LOCALIDAD)
                                                    .Agrega("ID_USUARIOING", acto)
                                                    .Agrega("FECHA_ING", MomentoServidor()));

            // Comes after the user is written because both password calls refer to the user by U,
            // which for a new user has only just been inserted.
            if (GeneroPass) {
                t.Update("Q_UpdatePass", TParametros().Agrega("ID_USUARIO", rtl::IntToStr(U)));
                const int corrPass = NumeroMaximo(Consulta("Q_MaxCorr_Pass")) + 1;
                if (!V_ServerMethods1Client) throw std::runtime_error("No hay conexión con el servidor.");
                aux = V_ServerMethods1Client->Actualiza_Password(rtl::IntToStr(corrPass), rtl::IntToStr(U),
                                                                 TE_PASS->Text);
                // Any other answer marks the transaction as failed. The call does not leave the
                // body, so the history step below still runs before the outcome is decided.
                if (rtl::Trim(aux) != "PW_ACTUALIZADA") t.Falla();
            }

            // A full copy of the values being saved, not just the changed ones, goes to the
            // history in the same transaction. A field added to the user's record should be
            // considered here too.
            TRespaldoUsuario respaldo;
            respaldo.ID_USUARIO = rtl::IntToStr(U);
            respaldo.LOGIN = LOGIN;
            respaldo.FECHA = MomentoServidor();
            respaldo.NOMBRE = TE_Nombre->Text;
            respaldo.APELLIDO = TE_Apellido->Text;
            respaldo.ID_SUCURSAL = ID_SUCURSAL;
            respaldo.CODIGO_TRAB = TE_CodigoTrabajador->Text;
            respaldo.ID_PERFIL = ID_PERFIL;
            respaldo.DNI = TE_DNI->Text;
            respaldo.ID_USUARIOING = acto;
            respaldo.DIRECTORIO = TE_Directorio->Text;
            respaldo.HABILITADO = "S";
            respaldo.INTENTOS = "0";
            respaldo.ID_PERFIL_PRIVADA = ID_PERFIL_PRIVADA;
            respaldo.PASS_RESETEADA = "S";
            respaldo.MAIL = TE_Mail->Text;
            // Fixed positions of kAccesos: 0 is the RRVV quoting module and 5 is reserves. The
            // compiler cannot detect a mismatch if the table is reordered.
            respaldo.COTI_RRVV = accesos[0];
            respaldo.COTI_PRIV = accesos[1];
            respaldo.POL = accesos[2];
            respaldo.PENS = accesos[3];
            respaldo.SETUP = accesos[4];
            respaldo.RES = accesos[5];
            respaldo.ID_LOCALIDAD = ID_LOCALIDAD;
            respaldo.ACCION = crea ? "CREA" : "EDITA";
            GrabaRespaldo(t, respaldo);
        });
    }
    // Tested first because a refused login also leaves the transaction failed; otherwise the
    // operator would get the general text instead of the real reason.
    if (!rechazo.empty()) {
        Informa(this, rechazo);
        return false;
    }
    if (!resultado.error.empty()) {
        Informa(this, "Problemas para realizar la operacion. Intente Nuevamente");
        return false;
    }
    // No error was raised, but the transaction did not succeed, for instance because the password
    // answer was not the expected one.
    if (!resultado.exito) {
        Informa(this, "No se pudo actualizar la informacion. Intente nuevamente");
        return false;
    }
    return true;
}

// Describes the download and hands it to DescargaExcel; the lambda reads the history and fills the
// sheet when it is called.
void TF_COT_Usuarios_BuscaCrear::BB_DescargarClick()
{
    TDescarga descarga = DescargaComun("Descarga de Historial", "Historial_Usuario");
    descarga.Comandos = {BB_Agregar, BB_Descargar, BitBtn1, BB_Directorio, SB_Salir};
    descarga.Escribe = [](excel::Application&, excel::Workbook& libro) {
        // Every row of the history, page after page (by row number).
        const TLista historial =
            LeeLista("Q_Detalle_Historial", TParametros().Agrega("ID_USUARIO", rtl::IntToStr(ID_UsuarioEdita)),
                     {TClave::Numero(0)});
        excel::Worksheet& hoja = libro.activeSheet();
        const char* titulos[] = {"ACCION", "LOGIN", "FECHA", "NOMBRE", "APELLIDO", "SUCURSAL", "CODIGO TRABAJADOR",
                                 "PERFIL RRVV", "PERFIL PRIVADA", "MAIL", "ACCESO COT RRVV", "ACCESO COT PRIVADA",
                                 "ACCESO POLIZAS", "ACCESO PENSIONES", "ACCESO SETUP", "ACCESO RESERVAS",
                                 "LOCALIDAD", "DNI", "USUARIO REALIZA"};
        // The 19 here must match the number of titles, and each title's position must match the
        // column numbers used below.
        for (int c = 0; c < 19; ++c) hoja.setText(1, c + 1, titulos[c]);
        // Turns a stored code into its text with one query per cell. An ordinary history row costs
        // 11 queries counting the acting user's, a deletion row 2, so a long history takes
        // noticeably longer.
        const auto texto = [](const std::string& consulta, const std::string& parametro, const std::string& valor,
                              int columna = 0) {
            return Consulta(consulta, TParametros().Agrega(parametro, valor)).at(0, columna);
        };
        for (int p = 0; p < historial.Filas(); ++p) {
            const auto h = [&](int columna) { return historial[p][columna]; };
            // Row 1 holds the titles and sheet rows count from 1, so history entry 0 goes to row
            // 2.
            const int fila = p + 2;
            hoja.setText(fila, 1, h(29));
            hoja.setText(fila, 2, h(2));
            hoja.setText(fila, 3, h(3));
            hoja.setText(fila, 4, h(4));
            hoja.setText(fila, 5, h(5));
            hoja.setText(fila, 7, h(7));
            hoja.setText(fila, 17, texto("Q_LocalidadUsuario", "ID_LOCALIDAD", h(28)));
            hoja.setText(fila, 18, h(10));
            // Queried once and kept, because name and surname come from two columns of the same
            // answer.
            const T_ComboBox_line acto = Consulta("Q_RecuperaUsuario", TParametros().Agrega("ID_USUARIO", h(12)));
            hoja.setText(fila, 19, acto.at(0, 3) + " " + acto.at(0, 4));
            // Deletion rows stop here, leaving columns 6 and 8 to 16 blank. Anything that must
            // appear for deletions too has to be written above this line, which is why columns 17
            // to 19 are filled early.
            if (rtl::Trim(h(29)) == "ELIMINA") continue;
            hoja.setText(fila, 6, texto("Q_SucursalUsuario", "ID_SUCURSAL", h(6)));
            hoja.setText(fila, 8, texto("Q_Codigo", "ID_COD", h(9)));
            hoja.setText(fila, 9, texto("Q_Codigo_Privada", "ID_COD", h(19)));
            hoja.setText(fila, 10, h(21));
            // The six accesses run in step: m = 0 reads history column 22 into sheet column 11,
            // and m = 5 reads 27 into 16. The text comes from column 7 of the answer, not from the
            // default 0.
            for (int m = 0; m < 6; ++m)
                hoja.setText(fila, 11 + m, texto("Q_RecuperaAcceso", "ID_ACCESO", h(22 + m), 7));
        }
    };
    DescargaExcel(this, descarga);
}

void TF_COT_Usuarios_BuscaCrear::SB_SalirClick()
{
    Close();
}
