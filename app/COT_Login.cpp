/*
 * Builds the login window, connects to the server and lets a user into the main screen.
 * Construction runs FormCreate, which finds or asks for the connection file, reads host and port,
 * opens SQLConnection1 and publishes the proxy through V_ServerMethods1Client. Button1Click and
 * the re-entry dialog both go through IntentoIngreso, which writes the session state:
 * UsuarioConectado, Es_Administrador, Cambio_Version and Acceso_solo_Cambio_Pass. IntentoReingreso
 * saves that state first and puts it back unless the same user returns with the same access.
 * IngresaDeNuevo resets it once an expired session is given up.
 */
#include "COT_Login.h"

#include <QCoreApplication>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <filesystem>
#include <fstream>

#include "COT_GENERALES.h"
#include "COT_Utiles.h"
#include "Form_IP_Server.h"
#include "Mod_Principal.h"
#include "RegistroMenu.h"
#include "SesionVencida.h"
#include "rtl/SysUtils.h"

// Assigned by main when the constructor returns, so it is still null while FormCreate runs; code
// reached from there must use `this`.
TF_COT_login* F_COT_login = nullptr;
std::string Resultado_Validacion;
std::string IP_Adress_2;
std::string Puerto_2;

namespace {

// TIP_Servidor writes this same name from its own literal, so a rename has to be made in both
// places.
const char* const kArchivoConexion = "R0102.ini";

// The version key of each module of the suite.
std::string ClaveVersion(const std::string& modulo)
{
    // The key goes to the server as ID_COD in Q_Version_Software; "SET" gives "V_SET", and a
    // module not listed gives an empty key.
    if (modulo == "COTI_RRVV") return "V_RRVV";
    if (modulo == "COTI_PRIV") return "V_PRIV";
    if (modulo == "POL") return "V_POL";
    if (modulo == "PENS") return "V_PENS";
    if (modulo == "SET") return "V_SET";
    if (modulo == "RES") return "V_RES";
    return {};
}

// One line of the connection file, without its line break.
std::string LeeLinea(std::istream& in)
{
    std::string line;
    std::getline(in, line);
    // The file is opened in binary mode, so a "\r\n" ending leaves the '\r' behind: "8080\r"
    // becomes "8080". A line that is not there comes back empty.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

}  // namespace

TF_COT_login::TF_COT_login(QWidget* parent) : ui::TForm(parent)
{
    setObjectName("F_COT_login");
    NeverAsksToDiscard("the login form: a name and password typed are never kept, and closing it means leaving");
    Label4 = new QLabel("Rezuva ZozIz", this);
    Label4->setObjectName("Label4");
    QFont title = Label4->font();
    title.setPointSize(title.pointSize() * 2);
    title.setBold(true);
    title.setItalic(true);
    Label4->setFont(title);
    TE_Version = new QLabel(this);
    TE_Version->setObjectName("TE_Version");
    Label1 = new QLabel("USUARIO", this);
    Label1->setObjectName("Label1");
    Edit1 = new ui::TEdit(this);
    Edit1->setObjectName("Edit1");
    Label2 = new QLabel("PASSWORD", this);
    Label2->setObjectName("Label2");
    Edit2 = new ui::TEdit(this);
    Edit2->setObjectName("Edit2");
    Edit2->PasswordChar = u'*';
    Button1 = new QPushButton("Aceptar", this);
    Button1->setObjectName("Button1");
    Button1->setDefault(true);  // Enter in either edit logs in
    Button2 = new QPushButton("Cancelar", this);
    Button2->setObjectName("Button2");
    Label3 = new QLabel(this);
    Label3->setObjectName("Label3");
    // Kept disabled: the system runs no session-expiry check.
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(10000);

    connect(Button1, &QPushButton::clicked, this, &TF_COT_login::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TF_COT_login::Button2Click);
    // The callback holds `this`, so it may not outlive the form; the destructor replaces it with
    // an empty one.
    RegistraReingreso([this](QWidget* owner) { return Reingresa(owner); });

    auto* layout = new QGridLayout(this);
    layout->addWidget(Label4, 0, 0, 1, 2, Qt::AlignCenter);
    layout->addWidget(TE_Version, 1, 0, 1, 2, Qt::AlignCenter);
    layout->addWidget(Label1, 2, 0);
    layout->addWidget(Edit1, 2, 1);
    layout->addWidget(Label2, 3, 0);
    layout->addWidget(Edit2, 3, 1);
    layout->addWidget(Button1, 4, 0);
    layout->addWidget(Button2, 4, 1);
    layout->addWidget(Label3, 5, 0, 1, 2, Qt::AlignCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setCaption("F_COT_login_Setup");
    FormCreate();
}

TF_COT_login::~TF_COT_login()
{
    RegistraReingreso({});
    // The global is cleared only if it still points to this form's proxy, which is destroyed right
    // after this body.
    if (V_ServerMethods1Client == proxy_.get()) V_ServerMethods1Client = nullptr;
    if (F_COT_login == this) F_COT_login = nullptr;
}

void TF_COT_login::FormCreate()
{
    try {
        Connect_Server_File();
    } catch (const std::exception& error) {
        // The form still shows, without a server proxy; an attempt then says so.
        ui::host().ShowException(this, error);
    }
    // Set outside the try block, so the version is shown, and ready for the check in
    // IntentoIngreso, even when the connection failed.
    VersionCliente = "SP35.03";
    TE_Version->setText(QString::fromStdString("( " + VersionCliente + " )"));
}

void TF_COT_login::Connect_Server_File()
{
    // The order matters: Buscar_file sets Ruta, ReadFile uses it to fill the connection
    // parameters, and Open needs those. If Open throws, no proxy is made and
    // V_ServerMethods1Client is not set, which IntentoIngreso tests for.
    Buscar_file();
    ReadFile();
    SQLConnection1.Open();
    // The proxy keeps working over SQLConnection1. That member is declared before proxy_, so it is
    // destroyed after it.
    proxy_ = std::make_unique<TServerMethods1Client>(&SQLConnection1);
    V_ServerMethods1Client = proxy_.get();
}

void TF_COT_login::Buscar_file()
{
    // Joining an empty name adds the final separator: "/opt/app" becomes "/opt/app/". Ruta must be
    // set before the address form opens, since that form writes its file there.
    Ruta = (CarpetaPrograma() / "").string();
    if (std::filesystem::exists(std::filesystem::path(Ruta) / kArchivoConexion)) return;
    IP_Servidor = new TIP_Servidor(this);
    IP_Servidor->ShowModal();
    delete IP_Servidor;
    IP_Servidor = nullptr;
}

void TF_COT_login::ReadFile()
{
    std::ifstream file(std::filesystem::path(Ruta) / kArchivoConexion, std::ios::binary);
    if (!file) {
        ui::MessageBox("File R0102.ini not found", "", ui::MB_OK, this);
        return;
    }
    IP_Adress_2 = LeeLinea(file);
    Puerto_2 = LeeLinea(file);
    SQLConnection1.Params.HostName = IP_Adress_2;
    SQLConnection1.Params.Port = Puerto_2;
}

void TF_COT_login::Muestra(const std::string& texto, QWidget* owner)
{
    Mensaje = texto;
    ui::MessageDlg(Mensaje, ui::MsgDlgType::Information, {ui::MsgDlgBtn::OK}, owner);
}

// An exception counts as a refused attempt: it is shown, `entra` stays false and the form remains
// for another try. VuelveAlIngreso is asked after Ingresa, because an expired session can be given
// up while the main screen is open.
void TF_COT_login::Button1Click()
{
    bool entra = false;
    try {
        entra = IntentoIngreso(Edit1->Text, Edit2->Text, this);
    } catch (const std::exception& error) {
        ui::host().ShowException(this, error);
    }
    if (entra) Ingresa();
    if (VuelveAlIngreso()) IngresaDeNuevo();
}

void TF_COT_login::IngresaDeNuevo()
{
    // The screens and the main form have closed: a new login opens a new session.
    TerminaSesionVencida();
    // The flags of the ended session are reset before the form shows again. Edit1 keeps the user
    // name, so only the password has to be typed, or the name changed.
    UsuarioConectado = 0;
    Es_Administrador = false;
    Cambio_Version = false;
    Acceso_solo_Cambio_Pass = false;
    Label3->clear();
    Edit2->clear();
    try {
        SQLConnection1.Open();
    } catch (const std::exception& error) {
        ui::host().ShowException(this, error);
    }
    show();
    activateWindow();
    Edit2->setFocus();
}

// Runs one attempt in order: blank check, login call, user id, administrator mark, client version,
// login outcome. The first step that fails shows its message over `owner` and returns false;
// server errors may leave as exceptions, which both callers catch.
bool TF_COT_login::IntentoIngreso(const std::string& usuario, const std::string& password, QWidget* owner)
{
    if (rtl::Trim(usuario).empty() || rtl::Trim(password).empty()) {
        Muestra("Debe Ingresar Usuario y Password.Intente nuevamente.", owner);
        return false;
    }

    Modulo = "SET";
    UsuarioConectado = 0;
    Acceso_solo_Cambio_Pass = false;
    const std::string claveVersion = ClaveVersion(Modulo);

    // Happens when opening the connection failed in FormCreate; the proxy is created only there.
    if (!V_ServerMethods1Client)
        throw datasnap::DataSnapError(
            "No hay conexión con el servidor. Revise la dirección y el puerto en R0102.ini y vuelva a iniciar el programa.");
    Resultado_Validacion = V_ServerMethods1Client->LoginUsuario(usuario, password);
    JSON_Triplet_to_Record(Resultado_Validacion, User_Record1);

    // An id that is not a number is turned into -10, the value that also marks a failed answer, so
    // one test covers both.
    if (!rtl::TryStrToInt(User_Record1.UsuarioConectado, UsuarioConectado)) UsuarioConectado = -10;
    if (UsuarioConectado == -10) {
        Muestra("Se produjo un problema para recuperar la informacion. Intente nuevamente.", owner);
        return false;
    }

    T_Param_Query_Cliente Params1;
    T_ComboBox_line Arreglo_Combobox;
    // Cleared before the query, so an exception in Call_Query cannot leave the previous user's
    // administrator mark in place.
    Es_Administrador = false;
    Inicializa_Params(Params1);
    Params1[0] = {"ID_USUARIO", std::to_string(UsuarioConectado)};
    Call_Query("Q_Usuario", Params1, Arreglo_Combobox);
    // The mark is read from index 13 of the first row; it is trimmed, so "S " counts as "S".
    if (rtl::Trim(Arreglo_Combobox[0][13]) == "S") Es_Administrador = true;

    Cambio_Version = false;
    Inicializa_Params(Params1);
    Params1[0] = {"ID_COD", claveVersion};
    Call_Query("Q_Version_Software", Params1, Arreglo_Combobox);
    if (rtl::Trim(Arreglo_Combobox[0][0]).empty()) {
        Muestra("Se produjo un problema en la obtencion de la info. Intente nuevamente.", owner);
        return false;
    }
    // With VersionCliente "SP35.03", a stored "SP35.03 " passes and "SP35.02" does not. On a
    // mismatch an administrator goes on with Cambio_Version set, yet can still be refused by the
    // login outcome below.
    if (rtl::Trim(Arreglo_Combobox[0][1]) != rtl::Trim(VersionCliente)) {
        Muestra("La version del software es incorrecta. Avise al administrador.", owner);
        Cambio_Version = true;
        if (!Es_Administrador) return false;
        Muestra("Se habilitara solo menu cambio de Version.", owner);
    }

    // The login outcome, compared exactly: its message, and whether the user enters.
    struct Resultado {
        const char* flag;
        const char* texto;
        bool entra;
    };
    static const Resultado resultados[] = {
        {"-2", "Se produjo un problema en la obtencion de la info. Intente nuevamente.", false},
        {"1", "Login o Clave erróneo.", false},
        {"2", "Login o Clave erróneo.", false},
        {"3", "El Usuario no se encuantra habilitado. Avisar al Administrador del Sistema.", false},
        {"4", "Este es su cuarto intento fallido. Un intento fallido adicional y su Usuario quedara Deshabilitado.", false},
        {"5", "Este es su quinto intento fallido. Su Usuario fue Deshabilitado.", false},
        {"6", "Debe modificar su password ya que esta fue reseteada.", true},
        {"7", "Su password paso los dias de vigencia. Modifiquela y vuelva a iniciar el sistema", true},
        {"8", "Atencion su password estará vigente hasta el día ", true},
        {"17", "Ocurrio un problema de recuperación de información de usuario", true},
    };
    const std::string& flag = User_Record1.FlagRespuesta;
    for (const Resultado& resultado : resultados) {
        if (flag != resultado.flag) continue;
        // Example: "7" sets the password-only flag, shows its message and returns true, while "4"
        // shows its message and returns false. For "8" the server's MensajeRespuesta completes the
        // sentence.
        if (flag == "6" || flag == "7") Acceso_solo_Cambio_Pass = true;
        Muestra(flag == "8" ? resultado.texto + User_Record1.MensajeRespuesta : std::string(resultado.texto), owner);
        return resultado.entra;
    }
    return true;  // any other outcome enters without a message
}

bool TF_COT_login::Reingresa(QWidget* owner)
{
    // The name comes from the hidden login form's Edit1, the same field IntentoReingreso sends.
    // `sobre` is the dialog itself, so messages appear over it and not over the login form.
    TF_COT_Reingreso dialogo(
        Edit1->Text, [this](const std::string& password, QWidget* sobre) { return IntentoReingreso(password, sobre); },
        owner);
    return dialogo.ShowModal() == ui::mrOk;
}

TIntentoReingreso TF_COT_login::IntentoReingreso(const std::string& password, QWidget* owner)
{
    // The session the open screens were opened with.
    const int usuario = UsuarioConectado;
    const bool administrador = Es_Administrador;
    const bool soloVersion = Cambio_Version;
    const bool soloPassword = Acceso_solo_Cambio_Pass;
    bool entra = false;
    try {
        // A new connection: the forgotten session goes with the old one.
        SQLConnection1.Open();
        entra = IntentoIngreso(Edit1->Text, password, owner);
    } catch (const std::exception& error) {
        ui::host().ShowException(owner, error);
    }
    // The same user with the same access: the open screens go on.
    if (entra && UsuarioConectado == usuario && Cambio_Version == soloVersion &&
        Acceso_solo_Cambio_Pass == soloPassword)
        return TIntentoReingreso::Entra;
    // Puts back the state the open screens rely on. Without this, a wrong password would leave
    // changed values, and the next try would compare against those: user 12 typing correctly the
    // second time would no longer match. If user 12 enters but the password has expired,
    // Acceso_solo_Cambio_Pass differs and the result is Sale.
    UsuarioConectado = usuario;
    Es_Administrador = administrador;
    Cambio_Version = soloVersion;
    Acceso_solo_Cambio_Pass = soloPassword;
    return entra ? TIntentoReingreso::Sale : TIntentoReingreso::Reintenta;
}

void TF_COT_login::Ingresa()
{
    Label3->setText("ACCESO AUTORIZADO");
    // Hidden, not closed: closing this form runs FormClose and ends the program.
    hide();
    AbrePantalla(F_Mod_Principal, this);
}

void TF_COT_login::Button2Click()
{
    Close();
}

void TF_COT_login::FormClose()
{
    // The login form is the program's main form: closing it ends the program.
    QCoreApplication::quit();
}
