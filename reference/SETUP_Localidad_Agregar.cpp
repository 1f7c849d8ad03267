/*
 * Adds a locality or renames an existing one in a single dialog, LocalidadDesde deciding which.
 * FormShow prepares the fields for the mode, taking the values to edit from the shared
 * Datos_Localidades. BB_GrabarClick then checks the name, asks for confirmation and writes within
 * one transaction. A rename does not overwrite the name: the current record is annulled and a new
 * one is inserted under the same id. A successful save ends the dialog with mrOk.
 */
#include "SETUP_Localidad_Agregar.h"

#include <QGridLayout>

#include "COT_GENERALES.h"
#include "COT_Rutinas.h"
#include "COT_Utiles.h"
#include "Catalogos_Comun.h"
#include "SETUP_Localidad.h"
#include "rtl/SysUtils.h"

TF_SETUP_Localidad_Agregar* F_SETUP_Localidad_Agregar = nullptr;

using namespace SETUP_Localidad;
using catalogos::Informa;

TF_SETUP_Localidad_Agregar::TF_SETUP_Localidad_Agregar(QWidget* parent) : ui::TForm(parent)
{
    setObjectName("F_SETUP_Localidad_Agregar");
    Panel1 = PanelTitulo("Set Up Localidad", this, TEstiloTitulo::RelieveGrande);
    GB_Localidad = createLocalidad();
    BB_Grabar = new QPushButton("&Grabar", this);
    BB_Grabar->setObjectName("BB_Grabar");
    SB_Salir = new QPushButton("Salir", this);
    SB_Salir->setObjectName("SB_Salir");

    MinimizaAplicacion(this);
    connect(BB_Grabar, &QPushButton::clicked, this, &TF_SETUP_Localidad_Agregar::BB_GrabarClick);
    connect(SB_Salir, &QPushButton::clicked, this, &TF_SETUP_Localidad_Agregar::SB_SalirClick);

    auto* layout = new QGridLayout(this);
    layout->addWidget(Panel1, 0, 0, 1, 2);
    layout->addWidget(GB_Localidad, 1, 0, 1, 2);
    layout->addWidget(BB_Grabar, 2, 0);
    layout->addWidget(SB_Salir, 2, 1);
    // With a fixed size constraint the dialog follows its layout's size hint, so it shrinks when
    // FormShow hides the profile origin row for an edit.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setCaption("Set Up Localidad");
}

QGroupBox* TF_SETUP_Localidad_Agregar::createLocalidad()
{
    QGroupBox* grupo = catalogos::Grupo("GB_Localidad", "", this);
    auto edit = [grupo](const char* nombre) {
        auto* e = new ui::TEdit(grupo);
        e->setObjectName(nombre);
        return e;
    };
    Label1 = new QLabel("Localidad", grupo);
    TE_Localidad = edit("TE_Localidad");
    TE_Localidad->MaxLength = 59;
    // Every letter typed shows in upper case.
    connect(TE_Localidad, &QLineEdit::textChanged, TE_Localidad, [this](const QString& texto) {
        // setText below fires textChanged again. On that second pass the text is already in upper
        // case, so the comparison returns and the recursion ends.
        const QString mayusculas = texto.toUpper();
        if (mayusculas == texto) return;
        // setText moves the cursor to the end, so its position is saved and put back. Typing "a"
        // after the S of "SNTIAGO" gives "SANTIAGO" with the cursor still at 2.
        const int cursor = TE_Localidad->cursorPosition();
        TE_Localidad->setText(mayusculas);
        TE_Localidad->setCursorPosition(cursor);
    });
    Label2 = new QLabel("Usuario Ingresa", grupo);
    TE_UsuarioIng = edit("TE_UsuarioIng");
    TE_UsuarioIng->ReadOnly = true;
    Label3 = new QLabel("Fecha Ingresa", grupo);
    TE_FechaIng = edit("TE_FechaIng");
    TE_FechaIng->ReadOnly = true;
    // This hidden field and TE_Original carry the id and the stored name from FormShow to
    // BB_GrabarClick, where they identify the record being renamed and word the question.
    TE_IDLOCALIDAD = edit("TE_IDLOCALIDAD");
    TE_IDLOCALIDAD->ReadOnly = true;
    TE_IDLOCALIDAD->hide();
    TE_Original = edit("TE_Original");
    TE_Original->ReadOnly = true;
    TE_Original->hide();
    Label4 = new QLabel("Origen de los Perfiles", grupo);
    CB_Localidad = new ui::TComboBox(grupo);
    CB_Localidad->setObjectName("CB_Localidad");
    CB_Localidad->OnKeyPress = BloqueaTeclas;

    DisponeCampos(new QGridLayout(grupo),
                  {{Label1, TE_Localidad}, {Label2, TE_UsuarioIng}, {Label3, TE_FechaIng}, {Label4, CB_Localidad}});
    return grupo;
}

void TF_SETUP_Localidad_Agregar::FormShow()
{
    CB_Localidad->Items.Clear();
    CB_Localidad->hide();
    for (const TDatoLocalidad& localidad : Datos_Localidades) CB_Localidad->Items.Add(localidad.Nombre);
    CB_Localidad->ItemIndex = 0;

    if (LocalidadDesde == 1) {
        GB_Localidad->setTitle(" Ingreso Nueva Localidad ");
        Label4->show();
        CB_Localidad->show();
        TE_Localidad->setFocus();
        return;
    }
    GB_Localidad->setTitle(" Editar Localidad ");
    // LocalidadSeleccionada counts grid rows from 1, so row 1 reads entry 0. at() throws on a row
    // outside the list instead of reading past its end.
    const TDatoLocalidad& localidad = Datos_Localidades.at(LocalidadSeleccionada - 1);
    TE_Localidad->Text = localidad.Nombre;
    TE_UsuarioIng->Text = localidad.Usuario;
    TE_FechaIng->Text = localidad.Fecha;
    TE_IDLOCALIDAD->Text = localidad.Id;
    TE_Original->Text = localidad.Nombre;
    Label4->hide();
    CB_Localidad->hide();
    CB_Localidad->setFocusPolicy(Qt::NoFocus);
}

// Nothing is written until the name has passed the blank and duplicate checks and the user has
// confirmed. Each earlier exit leaves the dialog open with the text as typed.
void TF_SETUP_Localidad_Agregar::BB_GrabarClick()
{
    // The name is kept without blanks around it, checked and stored so.
    const std::string nombre = rtl::Trim(TE_Localidad->Text);
    if (nombre.empty()) {
        Informa(this, "Debe ingresar Nombre de la Localidad");
        return;
    }
    try {
        T_Param_Query_Cliente Params1;
        Inicializa_Params(Params1);
        Params1[0] = {"NOMBRE_LOCALIDAD", nombre};
        T_ComboBox_line existente;
        Call_Query("Q_ChequeaLocalidad", Params1, existente);
        // An empty first cell means the name is free. The check runs in both modes, before the
        // question, so a taken name is refused without asking for confirmation.
        if (!rtl::Trim(existente[0][0]).empty()) {
            Informa(this, "Nombre de la Localidad ya se encuentra ingresado en la base de datos. Proceso suspendido.");
            return;
        }
    } catch (const std::exception&) {
        // A name that could not be checked is not stored: a failed lookup ends the save here.
        Informa(this, "Problemas");
        return;
    }

    const bool agregando = LocalidadDesde == 1;
    const std::string pregunta =
        agregando ? "Creará la Localidad " + nombre + " utilizando los perfiles de la Localidad " +
                        CB_Localidad->Text.get() + ". ¿Desea continuar?"
                  : "Modificará el nombre de la Localidad " + TE_Original->Text.get() + " reemplazandolo por el nombre " +
                        nombre + ". ¿Desea continuar?";
    if (!catalogos::Pregunta(this, pregunta)) return;

    const std::string propio = rtl::Trim(TE_IDLOCALIDAD->Text);
    TResultadoTransaccion resultado;
    {
        ui::BusyScope reloj;
        resultado = EjecutaTransaccion([&](TTransaccion& t) {
            // The server time is read once, so in a rename the annulment and the new record carry
            // the same moment.
            const std::string momento = catalogos::MomentoServidor();
            T_Param_Query_Cliente Params1;
            // The annulment goes before the insert because both use the same id. In the reverse
            // order, an update that finds its record by id could reach the new one as well.
            if (!agregando) {
                Inicializa_Params(Params1);
                Params1[0] = {"ID_LOCALIDAD", propio};
                Params1[1] = {"ID_USUARIO_ANUL", std::to_string(UsuarioConectado)};
                Params1[2] = {"FECHA_ANUL", momento};
                t.Update("Q_NoVig_Localidad", Params1);
            }
            // The server answers the id a new locality takes.
            Inicializa_Params(Params1);
            T_ComboBox_line maximo;
            Call_Query("Q_Max_IDLocalidad", Params1, maximo);
            const int nuevo = rtl::StrToInt(rtl::Trim(maximo[0][0]));

            // Params1 serves several queries in turn, so it is initialised again before it is
            // filled for the next one.
            Inicializa_Params(Params1);
            // The server's answer is the new id itself, with nothing added: an answer of 12 stores
            // the locality as 12. A rename keeps the id it had.
            Params1[0] = {"ID_LOCALIDAD", agregando ? std::to_string(nuevo) : propio};
            Params1[1] = {"NOMBRE_LOCALIDAD", nombre};
            Params1[2] = {"ID_USUARIO_ING", std::to_string(UsuarioConectado)};
            Params1[3] = {"FECHA_ING", momento};
            t.Insert("Q_InsLocalidad", Params1);
        });
    }
    Informa(this, catalogos::TextoResultado(resultado));
    // ModalResult is set only on success. After a failed save the dialog stays open, and the user
    // can correct the name or try again.
    if (resultado.exito) ModalResult = ui::mrOk;
}

void TF_SETUP_Localidad_Agregar::SB_SalirClick()
{
    const std::string pregunta = LocalidadDesde == 1 ? "No se ha agregado una nueva Localidad. ¿Desea continuar?"
                                                     : "No se ha editado la Localidad. ¿Desea continuar?";
    // Its own question is the one about leaving what was typed.
    if (!catalogos::Pregunta(this, pregunta)) return;
    // The user has already agreed to leave, so the typed values are marked as read before Close
    // rather than after it.
    MarkValuesRead();
    Close();
}
