/*
 * Builds the main window's menu and enables its commands by the connected user's permissions. The
 * constructor creates the items and records most of them in items_ with a permission index;
 * FormShow then reads the user's profile id for the current module into ID, and VerAccesos loads
 * that profile's flags into Accesos and applies them to items_. The module, ID and Accesos are
 * globals, so this order matters. An unreadable or zero profile, or a blank permission answer,
 * ends in TerminaPrograma, which sets terminando_ first because closeEvent ignores a close without
 * it.
 */
#include "Mod_Principal.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QVBoxLayout>

#include "COT_CAMBIOPASS.h"
#include "COT_GENERALES.h"
#include "COT_Login.h"
#include "COT_PERFILACCESOS.h"
#include "COT_Usuarios_Busca.h"
#include "COT_Utiles.h"
#include "COT_VERSIONES.h"
#include "SETUP_AFP.h"
#include "SETUP_CAP_SOCIAL.h"
#include "SETUP_IPC.h"
#include "SETUP_Localidad.h"
#include "SETUP_Param_RRVV.h"
#include "SETUP_Sucursales.h"
#include "SETUP_TipoCambio.h"
#include "SETUP_Ubigeos.h"
#include "rtl/SysUtils.h"

TF_Mod_Principal* F_Mod_Principal = nullptr;
// Used twice: ColumnaPerfil turns it into a column of the user's row, and VerAccesos compares it
// with the module named in the permission row.
std::string Modulo = "SET";
// The user's profile id for Modulo, set by FormShow and sent by VerAccesos as ID_ACCESO; 0 means
// no access.
int ID = 0;
// When true, VerAccesos resets the loaded flags to "N". CambioPassword1 has index 0, so that reset
// does not disable it.
bool Acceso_solo_Cambio_Pass = false;
bool ResultadoInsert = false;
ACCE Accesos;

namespace {

// The column of "Q_Usuario" holding the user's profile id for each module.
int ColumnaPerfil(const std::string& modulo)
{
    if (modulo == "COTI_RRVV") return 6;
    if (modulo == "COTI_PRIV") return 7;
    if (modulo == "POL") return 8;
    if (modulo == "PENS") return 9;
    if (modulo == "SET") return 10;
    if (modulo == "RES") return 11;
    // Not a column: indexing the answer matrix with -1 raises std::out_of_range, so a new module
    // needs its own line above before Modulo can hold it.
    return -1;
}

}  // namespace

TF_Mod_Principal::TF_Mod_Principal(QWidget* parent) : ui::TForm(parent)
{
    setObjectName("F_Mod_Principal");
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName("MainMenu1");
    // Keeps the menu bar inside the window on platforms that would otherwise move it to a global
    // one.
    MainMenu1->setNativeMenuBar(false);

    auto menu = [this](const char* nombre, const char* caption) {
        QMenu* m = MainMenu1->addMenu(QString::fromUtf8(caption));
        m->setObjectName(nombre);
        m->menuAction()->setObjectName(nombre);
        return m;
    };
    General1 = menu("General1", "General");
    RentasVitalicias1 = menu("RentasVitalicias1", "Rentas Vitalicias");
    RentasPrivadas1 = menu("RentasPrivadas1", "Rentas Privadas");
    SCTR1 = menu("SCTR1", "Administracion");
    Resrvas1 = menu("Resrvas1", "Reservas");
    Usuario1 = menu("Usuario1", "Usuario");

    // The number after the caption is the item's index in Accesos: CH_1 follows Accesos[1]. With
    // index 0, as in CapSocial1, the permission loop passes the item by and it keeps the state
    // agrega gave it, unless VerAccesos disables it by name.
    CH_1 = agrega(General1, "CH_1", "Tipo de Cambio", 1, [this] { AbrePantalla(F_SetpUP_TipoCambio, this); });
    CH_2 = agrega(General1, "CH_2", "IPC", 2, [this] { AbrePantalla(F_Setup_IPC, this); });
    CH_3 = agrega(General1, "CH_3", "Sucursales", 3, [this] { AbrePantalla(F_SETUP_Sucursales, this); });
    CH_4 = agrega(General1, "CH_4", "Ubigeos", 4, [this] { AbrePantalla(F_SETUP_Ubigeos, this); });
    CH_5 = agrega(General1, "CH_5", "AFP", 5, [this] { AbrePantalla(F_SETUP_AFP, this); });
    CH_6 = agrega(General1, "CH_6", "Localidad", 6, [this] { AbrePantalla(F_SETUP_Localidad, this); });
    CH_7 = agrega(General1, "CH_7", "Versiones", 7, [this] { AbrePantalla(F_COT_VERSIONES, this); });
    CapSocial1 = agrega(General1, "CapSocial1", "Cap. Social", 0, [this] { AbrePantalla(F_Setup_CAP_SOCIAL, this); });
    CH_10 = agrega(RentasVitalicias1, "CH_10", "Perfiles", 10);
    CH_11 = agrega(RentasVitalicias1, "CH_11", "Perfil Comercial", 11);
    CH_12 = agrega(RentasVitalicias1, "CH_12", "Parametros", 12, [this] { AbrePantalla(F_SETUP_Param_RRVV, this); });
    CH_13 = agrega(RentasVitalicias1, "CH_13", "Tablas de Mortalidad", 13);
    CH_14 = agrega(RentasVitalicias1, "CH_14", "Prestaciones", 14);
    CH_15 = agrega(RentasVitalicias1, "CH_15", "Ajuste Tablas de Mortalidad", 15);
    CH_16 = agrega(RentasVitalicias1, "CH_16", "Contrato de Seguro Previsional", 16);
    CH_20 = agrega(RentasPrivadas1, "CH_20", "Tablas de Mortalidad", 20);
    CH_21 = agrega(RentasPrivadas1, "CH_21", "Factores de Nivelacion", 21);
    CH_22 = agrega(RentasPrivadas1, "CH_22", "Comisiones", 22);
    CH_23 = agrega(RentasPrivadas1, "CH_23", "Perfiles", 23);
    CH_24 = agrega(RentasPrivadas1, "CH_24", "Parametros", 24);
    CH_25 = agrega(RentasPrivadas1, "CH_25", "Perfil Comercial", 25);
    CH_26 = agrega(RentasPrivadas1, "CH_26", "Planes", 26);
    CH_27 = agrega(RentasPrivadas1, "CH_27", "Opciones", 27);
    CH_28 = agrega(RentasPrivadas1, "CH_28", "Masiva Opciones", 28);
    CH_30 = agrega(SCTR1, "CH_30", "Rentas Vitalicias", 30);
    ablasdeMortalidad1 = agrega(Resrvas1, "ablasdeMortalidad1", "Tablas de Mortalidad", 0);
    MnParamRes1 = agrega(Resrvas1, "MnParamRes1", "Mn_Param_Res", 0);
    CH_40 = agrega(Usuario1, "CH_40", "Crear / Editar / Eliminar Usuarios", 40,
                  [this] { AbrePantalla(F_COT_Usuarios_Busca, this); });
    CH_41 = agrega(Usuario1, "CH_41", "Admistrador Permisos de Acceso", 41,
                  [this] { AbrePantalla(F_COT_PERFILACCESOS, this); });
    CambioPassword1 = agrega(Usuario1, "CambioPassword1", "Cambio Password", 0,
                             [this] { AbrePantalla(F_COT_CAMBIOPASS, this); });

    // Added straight to the menu bar and not through agrega, so it is not in items_ and no
    // permission can disable the way out.
    Salir1 = MainMenu1->addAction("Salir");
    Salir1->setObjectName("Salir1");
    connect(Salir1, &QAction::triggered, this, &TF_Mod_Principal::Salir1Click);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(MainMenu1);
    layout->addStretch();

    // Maximised; the whole screen also where no window manager maximises it.
    if (QScreen* screen = QGuiApplication::primaryScreen()) setGeometry(screen->availableGeometry());
    setWindowState(Qt::WindowMaximized);
    setCaption("F_Mod_Principal - SetUp");
    FormCreate();
}

QAction* TF_Mod_Principal::agrega(QMenu* menu, const char* nombre, const char* caption, int campo,
                                  std::function<void()> abre)
{
    QAction* accion = menu->addAction(QString::fromUtf8(caption));
    accion->setObjectName(nombre);
    if (abre)
        connect(accion, &QAction::triggered, this, abre);
    else
        accion->setEnabled(false);  // its screen is not part of the program yet
    // The move comes after connect, which took its own copy of `abre`; moving first would connect
    // an empty function. The stored one tells VerAccesos whether the item has a screen.
    items_.push_back({accion, campo, std::move(abre)});
    return accion;
}

// Belongs before the first show: in Qt, changing the flags of a visible window hides it until it
// is shown again.
void TF_Mod_Principal::FormCreate()
{
    // No close box and no Close command: "Salir" is the way out.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint);
}

void TF_Mod_Principal::FormShow()
{
    T_Param_Query_Cliente Params1;
    T_ComboBox_line Arreglo_Combobox;
    Inicializa_Params(Params1);
    Params1[0] = {"ID_USUARIO", std::to_string(UsuarioConectado)};
    try {
        Call_Query("Q_Usuario", Params1, Arreglo_Combobox);
    } catch (const std::exception&) {
        // An unreadable user shows below as an unreadable profile id.
    }

    // For "SET" this is column 10 of the first row. The matrix is new, so after a failed query the
    // cell is empty and the conversion below fails.
    const std::string perfil = rtl::Trim(Arreglo_Combobox[0][ColumnaPerfil(Modulo)]);
    if (!rtl::TryStrToInt(perfil, ID)) {
        Mensaje = "No se pudo leer el perfil de acceso del usuario. El programa se cerrará.";
        ui::MessageDlg(Mensaje, ui::MsgDlgType::Warning, {ui::MsgDlgBtn::OK}, this);
        // This asks the windows to close and then comes back, so the return is needed to keep the
        // rest of the setup from running without a profile.
        TerminaPrograma();
        return;
    }
    // Zero is a readable answer, kept apart from an unreadable one so that the user is told about
    // permissions and not about a failed read.
    if (ID == 0) {
        Mensaje = "No posee permisos de acceso para este modulo.";
        ui::MessageDlg(Mensaje, ui::MsgDlgType::Warning, {ui::MsgDlgBtn::OK}, this);
        TerminaPrograma();
        return;
    }
    NombreConectado = Arreglo_Combobox[0][0];

    // These settings are shared by the whole program and are in place before the user can open a
    // screen from the menu.
    rtl::FormatSettings.DecimalSeparator = '.';
    rtl::FormatSettings.ThousandSeparator = ',';
    rtl::FormatSettings.ShortDateFormat = "dd/mm/yyyy";
    rtl::FormatSettings.LongDateFormat = "dd/mm/yyyy HH24:MI:SS";

    VerAccesos();
}

void TF_Mod_Principal::VerAccesos()
{
    // Everything starts denied, so the flags stay "N" when the query raises or the row is for
    // another module.
    Accesos.AC.fill("N");

    T_Param_Query_Cliente Params1;
    T_ComboBox_line Arreglo_Combobox;
    Inicializa_Params(Params1);
    Params1[0] = {"ID_ACCESO", std::to_string(ID)};
    Call_Query("Q_RecuperaAcceso", Params1, Arreglo_Combobox);
    if (rtl::Trim(Arreglo_Combobox[0][0]).empty()) {
        Mensaje = "Problemas en la recuperacion de los permisos de acceso.";
        ui::MessageDlg(Mensaje, ui::MsgDlgType::Warning, {ui::MsgDlgBtn::OK}, this);
        TerminaPrograma();
        return;
    }
    // Column 8 names the row's module and the flags follow it: Accesos[1] comes from column 9 and
    // Accesos[49] from column 57.
    if (rtl::Trim(Arreglo_Combobox[0][8]) == Modulo)
        for (int n = 1; n <= 49; ++n) Accesos[n] = Arreglo_Combobox[0][8 + n];

    if (Acceso_solo_Cambio_Pass) Accesos.AC.fill("N");
    // Comes last so that it overrides both the server's flags and the password-only mode: of the
    // indexed items only number 7, "Versiones", is granted. The items with index 0 are disabled by
    // name because the loop below skips them.
    if (Cambio_Version) {
        Accesos.AC.fill("N");
        Accesos[7] = "S";
        for (QAction* item : {CapSocial1, ablasdeMortalidad1, MnParamRes1, CambioPassword1}) item->setEnabled(false);
    }

    // Testing item.abre keeps an item without a screen disabled even when its flag grants access.
    for (const ItemMenu& item : items_)
        if (item.campo > 0) item.accion->setEnabled(item.abre && Accesos[item.campo] != "N");
}

void TF_Mod_Principal::Salir1Click()
{
    TerminaPrograma();
}

void TF_Mod_Principal::TerminaPrograma()
{
    terminando_ = true;
    Close();
    // The login form is a separate window that may not exist; closing it too keeps it from staying
    // open after the main one.
    if (F_COT_login) F_COT_login->Close();
}

void TF_Mod_Principal::closeEvent(QCloseEvent* event)
{
    // The window has no close box, but a close can still arrive, for instance from the window
    // manager; it is ignored until TerminaPrograma has run.
    if (!terminando_) {
        event->ignore();
        return;
    }
    ui::TForm::closeEvent(event);
}
