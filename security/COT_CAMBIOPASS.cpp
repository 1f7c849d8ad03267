/*
 * Lets the logged-in user replace a password through a form with three masked fields. Saving runs
 * in a fixed order: the server checks the current password, a free function that touches no
 * widgets checks the new one and its re-entry, and only then is the change sent. A step that
 * refuses shows one message and ends the click with the form still open. The server's text answers
 * decide the outcome, and an exception from one of the steps is shown through the host.
 */
#include "COT_CAMBIOPASS.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <stdexcept>

#include "COT_GENERALES.h"
#include "COT_Rutinas.h"
#include "Proxi_DataSnap_Cliente.h"
#include "rtl/SysUtils.h"

TF_COT_CAMBIOPASS* F_COT_CAMBIOPASS = nullptr;

namespace {

// ValidaPasswordNueva enforces this minimum, but its message spells out the 8, so the two must
// change together. The maximum is applied as MaxLength on the two new-password fields.
constexpr int kLargoMinimo = 8;
constexpr int kLargoMaximo = 14;

const char* const kCriterios =
    "Password Nueva debe cumplir al menos 3 de los siguientes criterios:\r\r"
    "- Al menos una minuscula\r"
    "- Al menos una mayuscula\r"
    "- Al menos un numero\r"
    "- Al menos un caracter especial\r\r"
    "Su nueva password no cumple lo anterior. Intente nuevamente";

// How many of the four character classes the password uses.
int ClasesDeCaracteres(const QString& clave)
{
    // Flags instead of counters, so a repeated class counts once. "abc12345" gives 2 (minuscula,
    // numero) and "Abc12345" gives 3.
    bool numero = false, minuscula = false, mayuscula = false, especial = false;
    for (const QChar c : clave) {
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9') numero = true;
        else if ((u >= u'a' && u <= u'z') || u == u'ñ') minuscula = true;
        else if ((u >= u'A' && u <= u'Z') || u == u'Ñ') mayuscula = true;
        else especial = true;
    }
    return int(numero) + int(minuscula) + int(mayuscula) + int(especial);
}

TServerMethods1Client& Servidor()
{
    // A missing client becomes an exception, so BB_InsertarClick reports it like a failed server
    // call and the pointer is not dereferenced.
    if (!V_ServerMethods1Client) throw std::runtime_error("No hay conexión con el servidor.");
    return *V_ServerMethods1Client;
}

}  // namespace

std::string ValidaPasswordNueva(const std::string& nueva, const std::string& reingreso)
{
    if (rtl::Trim(nueva).empty()) return "Password Nueva no ingresada. Proceso cancelado";
    if (rtl::Trim(reingreso).empty()) return "Password Nueva no Re-ingresada. Proceso cancelado";
    // Outer blanks are ignored for the comparison only: "Abc12345 " matches "Abc12345" here, then
    // is refused by the blank check below, which looks at the untrimmed text.
    if (rtl::Trim(nueva) != rtl::Trim(reingreso)) return "Password Nueva no coincide con Reingreso. Proceso cancelado";
    // Lengths are taken on the QString, where ñ is one character; in the UTF-8 std::string it
    // takes two bytes.
    const QString clave = QString::fromStdString(nueva);
    if (clave.length() < kLargoMinimo) return "Password Nueva debe tener al menos 8 caracteres. Proceso cancelado";
    // ClasesDeCaracteres would count a blank as especial, so blanks are refused before the classes
    // are counted.
    if (clave.contains(u' ')) return "Password Nueva tiene espacios en blanco. Proceso cancelado";
    if (ClasesDeCaracteres(clave) < 3) return kCriterios;
    return {};
}

TF_COT_CAMBIOPASS::TF_COT_CAMBIOPASS(QWidget* parent) : ui::TForm(parent)
{
    setObjectName("F_COT_CAMBIOPASS");
    NeverAsksToDiscard("the password change: a password typed is never kept, and leaving keeps the one stored");
    Panel1 = PanelTitulo("Cambio de Password", this, TEstiloTitulo::Relieve);
    SB_Salir = new QToolButton(this);
    SB_Salir->setObjectName("SB_Salir");
    SB_Salir->setText("Salir");
    Gb1 = createGb1();
    BB_Insertar = new QPushButton("Grabar", this);
    BB_Insertar->setObjectName("BB_Insertar");

    connect(BB_Insertar, &QPushButton::clicked, this, &TF_COT_CAMBIOPASS::BB_InsertarClick);
    connect(SB_Salir, &QToolButton::clicked, this, &TF_COT_CAMBIOPASS::SB_SalirClick);

    auto* layout = new QGridLayout(this);
    layout->addWidget(Panel1, 0, 0);
    layout->addWidget(SB_Salir, 0, 1);
    layout->addWidget(Gb1, 1, 0, 1, 2);
    layout->addWidget(BB_Insertar, 2, 0, 1, 2, Qt::AlignRight);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setCaption("Set Up Cambio Password");
}

QGroupBox* TF_COT_CAMBIOPASS::createGb1()
{
    auto* box = new QGroupBox(this);
    box->setObjectName("Gb1");
    Label4 = new QLabel("Ingrese Password Actual", box);
    Label4->setObjectName("Label4");
    TE_Clave = new ui::TEdit(box);
    TE_Clave->setObjectName("TE_Clave");
    TE_Clave->PasswordChar = u'*';
    Label1 = new QLabel("Ingrese Password Nueva", box);
    Label1->setObjectName("Label1");
    TE_ClaveNueva = new ui::TEdit(box);
    TE_ClaveNueva->setObjectName("TE_ClaveNueva");
    TE_ClaveNueva->PasswordChar = u'*';
    TE_ClaveNueva->MaxLength = kLargoMaximo;
    Label2 = new QLabel("Re-Ingrese Password Nueva", box);
    Label2->setObjectName("Label2");
    TE_ClaveNuevaRe = new ui::TEdit(box);
    TE_ClaveNuevaRe->setObjectName("TE_ClaveNuevaRe");
    TE_ClaveNuevaRe->PasswordChar = u'*';
    TE_ClaveNuevaRe->MaxLength = kLargoMaximo;

    DisponeCampos(new QGridLayout(box), {{Label4, TE_Clave}, {Label1, TE_ClaveNueva}, {Label2, TE_ClaveNuevaRe}});
    return box;
}

void TF_COT_CAMBIOPASS::FormShow()
{
    // Set on each show, not in the constructor, so the title names whoever is connected at that
    // moment.
    Gb1->setTitle(QString::fromStdString("Cambio Password de : " + NombreConectado));
}

void TF_COT_CAMBIOPASS::Informa(const std::string& texto)
{
    rutinas::Informa(this, texto);
}

void TF_COT_CAMBIOPASS::BB_InsertarClick()
{
    // Informa returns nothing, so "return Informa(...)" shows the message and leaves the handler
    // in one step.
    try {
        if (rtl::Trim(TE_Clave->Text).empty()) return Informa("Password Actual no ingresada. Proceso cancelado");

        // The current password goes to the server before the new one is looked at.
        if (rtl::Trim(Servidor().Valida_Password_SM(TE_Clave->Text)) == "PW_False")
            return Informa("Password Actual mal ingresada. Proceso cancelado");

        // An empty text means the password passed; otherwise the text is the message to show.
        const std::string rechazo = ValidaPasswordNueva(TE_ClaveNueva->Text, TE_ClaveNuevaRe->Text);
        if (!rechazo.empty()) return Informa(rechazo);

        // The new password is sent as typed; the blank check has already made sure it holds no
        // spaces. Only the answer is trimmed, so padding around it does not upset the comparisons.
        const std::string respuesta =
            rtl::Trim(Servidor().Cambio_Paswword(std::to_string(UsuarioConectado), TE_ClaveNueva->Text));
        if (respuesta == "PW_IDEM_ANTERIORES")
            return Informa("Password Nueva es identica a una de las ultimas 6 Password. Proceso cancelado");
        // Anything but the acceptance is a refusal: the password did not change.
        if (respuesta != "PW_CAMBIO_ACEPTADO")
            return Informa("Problemas para actualizar la informacion. Proceso cancelado");

        Informa("Password ha sido actualizada en forma exitosa");
        BB_Insertar->setEnabled(false);
        Close();
    } catch (const std::exception& error) {
        // Reached by the missing connection raised in Servidor() as well as by failing calls; the
        // form stays open for another try.
        ui::host().ShowException(this, error);
    }
}

void TF_COT_CAMBIOPASS::SB_SalirClick()
{
    Close();
}
