/*
 * Builds the dialog that adds one geographic code with its department, province and district, and
 * saves it. Adding goes through fixed stages: the four texts must not be blank, they are compared
 * with the rows in SETUP_Ubigeos::Datos_Ubigeos, and then one insert runs inside a transaction.
 * The comparison sees just what that shared list holds at that moment, so the list must be loaded
 * before the dialog is used. A refusal at any stage shows a message and leaves the dialog open.
 */
#include "SETUP_AgregarUbigeo.h"

#include <QGridLayout>

#include "COT_GENERALES.h"
#include "COT_Rutinas.h"
#include "COT_Utiles.h"
#include "Catalogos_Comun.h"
#include "SETUP_Ubigeos.h"
#include "rtl/SysUtils.h"

TF_SETUP_AgregarUbigeo* F_SETUP_AgregarUbigeo = nullptr;

namespace {

// Compared as the list shows them: blanks around and the case of a to z do not count.
std::string Clave(const std::string& texto)
{
    // Both sides of a comparison must go through here, so that " lima" typed and "LIMA" listed
    // give the same key.
    return catalogos::MayusculasAZ(rtl::Trim(texto));
}

}  // namespace

TF_SETUP_AgregarUbigeo::TF_SETUP_AgregarUbigeo(QWidget* parent) : ui::TForm(parent)
{
    setObjectName("F_SETUP_AgregarUbigeo");
    Panel1 = PanelTitulo("Agregar Ubigeo", this, TEstiloTitulo::RelieveGrande);
    auto edit = [this](const char* nombre, int largo) {
        auto* e = new ui::TEdit(this);
        e->setObjectName(nombre);
        // The limit is part of each field's creation: 8 characters for the code, 30 for each name.
        e->MaxLength = largo;
        return e;
    };
    Label1 = new QLabel("Código Ubigeo :", this);
    TE_IdUbigeo = edit("TE_IdUbigeo", 8);
    Label2 = new QLabel("Departamento :", this);
    TE_Dept = edit("TE_Dept", 30);
    Label3 = new QLabel("Provincia :", this);
    TE_Prov = edit("TE_Prov", 30);
    Label4 = new QLabel("Distrito :", this);
    TE_Distri = edit("TE_Distri", 30);
    BB_Agregar = new QPushButton("Agregar", this);
    BB_Agregar->setObjectName("BB_Agregar");
    SB_Salir = new QPushButton("Salir", this);
    SB_Salir->setObjectName("SB_Salir");

    // The form sees the keys first: Enter moves to the next control.
    EnterSiguienteControl(this);
    connect(BB_Agregar, &QPushButton::clicked, this, &TF_SETUP_AgregarUbigeo::BB_AgregarClick);
    connect(SB_Salir, &QPushButton::clicked, this, &TF_SETUP_AgregarUbigeo::SB_SalirClick);

    auto* layout = new QGridLayout(this);
    layout->addWidget(Panel1, 0, 0, 1, 2);
    // Fields start at row 1 because the title fills row 0; the returned row takes the buttons.
    const int fila =
        DisponeCampos(layout, {{Label1, TE_IdUbigeo}, {Label2, TE_Dept}, {Label3, TE_Prov}, {Label4, TE_Distri}}, 1);
    layout->addWidget(BB_Agregar, fila, 0);
    layout->addWidget(SB_Salir, fila, 1);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setCaption("Set Up Ubigeos");
}

void TF_SETUP_AgregarUbigeo::BB_AgregarClick()
{
    const std::string ubigeo = TE_IdUbigeo->Text;
    const std::string depto = TE_Dept->Text;
    const std::string provincia = TE_Prov->Text;
    const std::string distrito = TE_Distri->Text;
    if (rtl::Trim(ubigeo).empty() || rtl::Trim(depto).empty() || rtl::Trim(provincia).empty() ||
        rtl::Trim(distrito).empty()) {
        catalogos::Informa(this, "No se pudo completar el proceso, faltan datos.");
        return;
    }

    // Only the code, or the whole department-province-district triple, may
    // not be listed yet: many districts share a department or a province.
    std::string repetido;
    // The loop runs to the end and a later match overwrites an earlier one. A row that matches
    // both the code and the triple therefore reports the district message, since that test comes
    // second.
    for (const SETUP_Ubigeos::TDatoUbigeo& listado : SETUP_Ubigeos::Datos_Ubigeos) {
        if (Clave(listado.Ubigeo) == Clave(ubigeo)) repetido = "Ubigeo ya se encuentra ingresado. Intente nuevamente";
        if (Clave(listado.Depto) == Clave(depto) && Clave(listado.Provincia) == Clave(provincia) &&
            Clave(listado.Distrito) == Clave(distrito))
            repetido = "Distrito ya se encuentra ingresado. Intente nuevamente";
    }
    if (!repetido.empty()) {
        catalogos::Informa(this, repetido);
        return;
    }

    // The lambda captures by reference, so the typed texts and the user are read while the
    // transaction runs.
    const TResultadoTransaccion resultado = EjecutaTransaccion([&](TTransaccion& t) {
        T_Param_Query_Cliente Params1;
        Inicializa_Params(Params1);
        Params1[0] = {"UBIGEO", ubigeo};
        Params1[1] = {"DEPTO", depto};
        Params1[2] = {"PROVINCIA", provincia};
        Params1[3] = {"DISTRITO", distrito};
        Params1[4] = {"ID_USUARIO_AGREG", std::to_string(UsuarioConectado)};
        Params1[5] = {"FECHA_AGREG", catalogos::FechaServidor()};
        t.Insert("Q_InsUbigeo", Params1);
    });
    // Set on success and on failure, but left as it was when a check above returns early.
    ResultadoInsert = resultado.exito;
    catalogos::Informa(this, catalogos::TextoResultado(resultado));
    // A refused add keeps the dialog open with everything typed.
    if (resultado.exito) ModalResult = ui::mrOk;
}

void TF_SETUP_AgregarUbigeo::SB_SalirClick()
{
    Close();
}
