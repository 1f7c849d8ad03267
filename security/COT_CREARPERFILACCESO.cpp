/*
 * Builds and runs the editor of one access profile: a name, a read-only module and check boxes
 * spread over tabs, of which only the module's own is shown. The boxes are generated from the
 * rights tables and kept in a map keyed by tab and right number, which loading and saving both
 * walk. The COT_PERFILACCESOS globals must be set before the form is shown, since FormShow uses
 * them to clear or load the boxes. Saving gathers the boxes into the shared Acceso, checks the
 * name and writes a version in one transaction; ModalResult becomes mrOk only on success.
 */
#include "COT_CREARPERFILACCESO.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QTabWidget>
#include <QValidator>

#include "COT_GENERALES.h"
#include "COT_PERFILACCESOS.h"
#include "COT_Rutinas.h"
#include "COT_Utiles.h"
#include "PerfilAccesoTablas.h"
#include "rtl/SysUtils.h"
#include "ui/Host.h"

TF_COT_CREARPERFILACCESO* F_COT_CREARPERFILACCESO = nullptr;

namespace COT_CREARPERFILACCESO {
// Indexed by right number, 1 to 49; saving marks a granted right "S" and the rest "N". Loading and
// saving both fill it with "N" first, so nothing carries over from the profile handled before.
ACCE Acceso;
}  // namespace COT_CREARPERFILACCESO

using COT_CREARPERFILACCESO::Acceso;
using rutinas::Informa;
using rutinas::MomentoServidor;

namespace {

// Must match the list of TS members in the constructor; it also bounds the loop that hides the
// tabs in FormShow.
constexpr int kPestanas = 6;
constexpr int kPanelesPorFila = 3;
constexpr int kCasillasPorColumna = 7;

// Whatever is typed or pasted into the name shows in upper case.
class Mayusculas : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        // The validator rewrites the text through the reference and accepts it whatever it holds,
        // so it converts and does not reject.
        input = input.toUpper();
        return Acceptable;
    }
};

// [0][0] of a "Q_Max…" answer as a whole number; raises when it is none.
int EnteroDe(const std::string& celda)
{
    // The exception leaves GrabaVersion before its first write, so no row is stored under a number
    // made from a bad answer.
    return rtl::StrToInt(rtl::Trim(celda));
}

}  // namespace

TF_COT_CREARPERFILACCESO::TF_COT_CREARPERFILACCESO(QWidget* parent) : ui::TForm(parent)
{
    setObjectName("F_COT_CREARPERFILACCESO");
    Panel1 = PanelTitulo(" Permiso de Acceso", this, TEstiloTitulo::VerdeAzulado);
    PC = new QTabWidget(this);
    PC->setObjectName("PC");
    BB_Grabar = new QPushButton("Grabar", this);
    BB_Grabar->setObjectName("BB_Grabar");
    SB_Salir = new QPushButton("Salir", this);
    SB_Salir->setObjectName("SB_Salir");

    // The addresses of the members let one loop fill them all. Each createPestana call adds its
    // page to PC, so PC must exist already and the order matters: tab n ends up at index n - 1,
    // which Pestana() and FormShow rely on.
    QWidget** pestanas[kPestanas] = {&TS1, &TS2, &TS3, &TS4, &TS5, &TS6};
    for (int pestana = 1; pestana <= kPestanas; ++pestana) *pestanas[pestana - 1] = createPestana(pestana);

    connect(BB_Grabar, &QPushButton::clicked, this, &TF_COT_CREARPERFILACCESO::BB_GrabarClick);
    connect(SB_Salir, &QPushButton::clicked, this, &TF_COT_CREARPERFILACCESO::SB_SalirClick);

    auto* layout = new QGridLayout(this);
    layout->addWidget(Panel1, 0, 0, 1, 3);
    layout->addWidget(createAccesosSistema(), 1, 0, 1, 3);
    layout->addWidget(PC, 2, 0, 1, 3);
    layout->addWidget(BB_Grabar, 3, 1);
    layout->addWidget(SB_Salir, 3, 2);
    layout->setColumnStretch(0, 1);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    MinimizaAplicacion(this);
    setCaption("Toquel - Módulo Cotizaciones");
}

QGroupBox* TF_COT_CREARPERFILACCESO::createAccesosSistema()
{
    GroupBox1 = new QGroupBox(" Accesos Sistema ", this);
    GroupBox1->setObjectName("GroupBox1");
    Label1 = new QLabel("Nombre Permiso de Acceso", GroupBox1);
    Label1->setObjectName("Label1");
    TE_NombreMatriz = new ui::TEdit(GroupBox1);
    TE_NombreMatriz->setObjectName("TE_NombreMatriz");
    TE_NombreMatriz->MaxLength = 29;
    // The edit is the validator's parent, so the validator is freed together with it.
    TE_NombreMatriz->setValidator(new Mayusculas(TE_NombreMatriz));
    Label2 = new QLabel("Modulo", GroupBox1);
    Label2->setObjectName("Label2");
    TE_Modulo = new ui::TEdit(GroupBox1);
    TE_Modulo->setObjectName("TE_Modulo");
    TE_Modulo->ReadOnly = true;

    DisponeCampos(new QGridLayout(GroupBox1), {{Label1, TE_NombreMatriz}, {Label2, TE_Modulo}});
    return GroupBox1;
}

// One tab: its module's panels of check boxes, as the rights table lists them.
QWidget* TF_COT_CREARPERFILACCESO::createPestana(int pestana)
{
    auto* pagina = new QWidget(PC);
    pagina->setObjectName(QString("TS%1").arg(pestana));
    auto* layout = new QGridLayout(pagina);
    int panel = 0;
    for (const TPanelDerechos& derechos : PanelesDerechos()) {
        if (derechos.pestana != pestana) continue;
        auto* grupo = new QGroupBox(QString::fromStdString(derechos.titulo), pagina);
        auto* casillas = new QGridLayout(grupo);
        // Counts the boxes placed in this panel. It is separate from derecho.numero, so gaps in
        // the right numbers leave no holes in the grid.
        int orden = 0;
        for (const TDerechoAcceso& derecho : derechos.derechos) {
            auto* casilla = new ui::TCheckBox(QString::fromStdString(derecho.caption), grupo);
            casilla->setObjectName(QString::fromStdString(NombreCasilla(pestana, derecho.numero)));
            // The tab is part of the key, so the same right number can appear on more than one
            // tab.
            casillas_[{pestana, derecho.numero}] = casilla;
            // Fills downwards, seven to a column: orden 6 goes to row 6, column 0, and orden 7 to
            // row 0, column 1.
            casillas->addWidget(casilla, orden % kCasillasPorColumna, orden / kCasillasPorColumna);
            ++orden;
        }
        // Panels fill across instead, three to a row: panel 2 goes to row 0, column 2, and panel 3
        // to row 1, column 0.
        layout->addWidget(grupo, panel / kPanelesPorFila, panel % kPanelesPorFila, Qt::AlignTop);
        ++panel;
    }
    // An extra stretching row below the panels takes the spare height, so they stay at the top on
    // tabs with fewer panels.
    layout->setRowStretch(layout->rowCount(), 1);

    const TModuloAcceso* modulo = nullptr;
    for (const TModuloAcceso& m : ModulosAcceso())
        if (m.pestana == pestana) modulo = &m;
    // A tab that no module claims is still added, with an empty title, so the indexes of the tabs
    // after it do not shift.
    PC->addTab(pagina, modulo ? QString::fromStdString(modulo->tituloPestana) : QString());
    return pagina;
}

QWidget* TF_COT_CREARPERFILACCESO::Pestana(int pestana) const
{
    // Tabs count from 1 and widget indexes from 0. Hiding a tab does not change its index, so this
    // also holds after FormShow.
    return PC->widget(pestana - 1);
}

ui::TCheckBox* TF_COT_CREARPERFILACCESO::Casilla(int pestana, int derecho) const
{
    // A plain lookup; operator[] would add an empty entry for an unknown box, and the loops over
    // casillas_ would then dereference null.
    const auto casilla = casillas_.find({pestana, derecho});
    return casilla == casillas_.end() ? nullptr : casilla->second;
}

void TF_COT_CREARPERFILACCESO::FormShow()
{
    const TModuloAcceso* modulo = BuscaModulo(COT_PERFILACCESOS::Modulo);
    TE_Modulo->Text = modulo ? modulo->textoEditor : std::string();

    // All tabs are hidden first, so the module of an earlier showing does not stay visible. A code
    // BuscaModulo does not know leaves no tab and an empty module text.
    for (int pestana = 1; pestana <= kPestanas; ++pestana) PC->setTabVisible(pestana - 1, false);
    if (modulo) {
        PC->setTabVisible(modulo->pestana - 1, true);
        PC->setCurrentWidget(Pestana(modulo->pestana));
    }

    // The widgets outlive one showing, so creating has to wipe the name and every box, hidden tabs
    // included.
    if (COT_PERFILACCESOS::Desde == "Crea") {
        Panel1->setText("Permiso de Acceso (CREA ACCESO)");
        TE_NombreMatriz->Text = "";
        for (const auto& [clave, casilla] : casillas_) casilla->Checked = false;
        BB_Grabar->setEnabled(true);
    } else if (COT_PERFILACCESOS::Desde == "Edita") {
        Panel1->setText("Permiso de Acceso (EDITAR ACCESO)");
        try {
            RecuperaAcceso();
        } catch (const std::exception& error) {
            // Grabar stays off: there is nothing to save over.
            ui::host().ShowException(this, error);
        }
    }
}

void TF_COT_CREARPERFILACCESO::RecuperaAcceso()
{
    Acceso.AC.fill("N");

    T_Param_Query_Cliente Params;
    T_ComboBox_line Respuesta;
    Inicializa_Params(Params);
    Params[0] = {"ID_ACCESO", std::to_string(COT_PERFILACCESOS::ID_ACCES)};
    // Switched off before the query, so both an exception and an answer without a profile leave it
    // off. Only a non-blank first cell turns it on again.
    BB_Grabar->setEnabled(false);
    Call_Query("Q_RecuperaAcceso", Params, Respuesta);
    if (!rtl::Trim(Respuesta[0][0]).empty()) {
        BB_Grabar->setEnabled(true);
        TE_NombreMatriz->Text = Respuesta[0][7];
        // Right n is read from column 8 + n: right 1 from column 9, right 49 from column 57.
        for (int n = 1; n <= 49; ++n) Acceso[n] = Respuesta[0][8 + n];
    }

    // Any value but "N" ticks the box. Only the right number is looked up, so boxes with that
    // number on hidden tabs are ticked too; saving reads the module's tab alone.
    for (const auto& [clave, casilla] : casillas_) casilla->Checked = Acceso[clave.second] != "N";
}

void TF_COT_CREARPERFILACCESO::BB_GrabarClick()
{
    if (rtl::Trim(TE_NombreMatriz->Text).empty()) {
        Informa(this, "Debe ingresar nombre del acceso. Intente nuevamente.");
        return;
    }
    // If the user declines the question below, Acceso stays cleared. The boxes still hold the
    // choices, and the next click fills it again from them.
    Acceso.AC.fill("N");
    if (ui::MessageDlg("Se grabara la información del Permiso de Acceso. ¿Desea continuar?",
                       ui::MsgDlgType::Confirmation, {ui::MsgDlgBtn::Yes, ui::MsgDlgBtn::No}, this) != ui::mrYes)
        return;

    // Only the tab of the profile's module counts; a module without boxes keeps every right "N".
    if (const TModuloAcceso* modulo = BuscaModulo(COT_PERFILACCESOS::Modulo))
        for (const auto& [clave, casilla] : casillas_)
            if (clave.first == modulo->pestana && casilla->Checked) Acceso[clave.second] = "S";

    // The outcome is carried out of the block below, so BusyScope has ended before any message is
    // shown.
    enum class Fin { NombreUsado, Error, Falla, Exito };
    Fin fin;
    {
        ui::BusyScope ocupado{BB_Grabar, SB_Salir};
        try {
            T_Param_Query_Cliente Params;
            T_ComboBox_line Respuesta;
            Inicializa_Params(Params);
            Params[0] = {"ID_ACCESO", std::to_string(COT_PERFILACCESOS::ID_ACCES)};
            Params[1] = {"NOMBRE", TE_NombreMatriz->Text};
            Call_Query("Q_ValidaAcceso_Nombre", Params, Respuesta);
            // A non-blank first cell means the name is taken; this is settled before the
            // transaction begins.
            if (!rtl::Trim(Respuesta[0][0]).empty()) {
                fin = Fin::NombreUsado;
            } else {
                const TResultadoTransaccion resultado =
                    EjecutaTransaccion([this](TTransaccion& t) { GrabaVersion(t); });
                // An error text takes precedence over the flag: with no error and exito false the
                // outcome is Falla, not Error.
                fin = !resultado.error.empty() ? Fin::Error : resultado.exito ? Fin::Exito : Fin::Falla;
            }
        } catch (const std::exception&) {
            // RollBack can raise as well; its own try makes sure fin is still set to Error
            // afterwards.
            try {
                RollBack();
            } catch (const std::exception&) {
                // Nothing was begun yet; the screen's message says enough.
            }
            fin = Fin::Error;
        }
    }

    switch (fin) {
    case Fin::NombreUsado:
        Informa(this, "Nombre de acceso ya existe para este modulo. Intente nuevamente.");
        return;
    case Fin::Error:
        Informa(this, "Problemas para realizar la operacion. Intente nuevamente.");
        return;
    case Fin::Falla:
        Informa(this, "No se pudo actualizar la informacion. Intente nuevamente");
        return;
    case Fin::Exito:
        Informa(this, "El permiso de acceso se ha grabado con exito.");
        ModalResult = ui::mrOk;
        return;
    }
}

// Editing retires the current version and adds the next one under the same
// id; creating adds version 1 under the next free id.
void TF_COT_CREARPERFILACCESO::GrabaVersion(TTransaccion& t)
{
    T_Param_Query_Cliente Params;
    T_ComboBox_line Respuesta;
    // Stands as it is when creating; the edit branch replaces it.
    int version = 1;
    if (COT_PERFILACCESOS::Desde == "Crea") {
        Inicializa_Params(Params);
        Call_Query("Q_Max_ID_Acces", Params, Respuesta);
        // The new id is stored in the global because the insert below reads it from there: a
        // highest id of 41 gives 42.
        COT_PERFILACCESOS::ID_ACCES = EnteroDe(Respuesta[0][0]) + 1;
    } else if (COT_PERFILACCESOS::Desde == "Edita") {
        Inicializa_Params(Params);
        Params[0] = {"ID_ACCESO", std::to_string(COT_PERFILACCESOS::ID_ACCES)};
        Call_Query("Q_Max_Vers_Acceso", Params, Respuesta);
        // The next version follows the highest stored one, so 3 gives 4, while the id stays the
        // same.
        version = EnteroDe(Respuesta[0][0]) + 1;

        Inicializa_Params(Params);
        Params[0] = {"ID_ACCESO", std::to_string(COT_PERFILACCESOS::ID_ACCES)};
        Params[1] = {"USUARIO_ELIM", std::to_string(UsuarioConectado)};
        Params[2] = {"FECHA_ELIM", MomentoServidor()};
        // If the current version could not be retired, nothing is inserted; otherwise the profile
        // could end up with two current versions.
        if (!t.Update("Q_NoVig_Acceso", Params)) return;
    }

    Inicializa_Params(Params);
    Params[0] = {"ID_ACCESO", std::to_string(COT_PERFILACCESOS::ID_ACCES)};
    Params[1] = {"VERS", std::to_string(version)};
    Params[2] = {"ID_VIGENTE", "S"};
    Params[3] = {"USUARIO_CREA", std::to_string(UsuarioConectado)};
    Params[4] = {"FECHA_CREA", MomentoServidor()};
    // The retiring update fills these two columns later; a new row starts with fixed values in
    // them.
    Params[5] = {"USUARIO_ELIM", "1"};
    Params[6] = {"FECHA_ELIM", "01/01/1899"};
    Params[7] = {"NOMBRE", TE_NombreMatriz->Text};
    Params[8] = {"MODULO", COT_PERFILACCESOS::Modulo};
    // The same offset as in RecuperaAcceso: AC_1 goes in slot 9 and AC_49 in slot 57, right after
    // the nine fixed parameters. Shifting one side means shifting the other.
    for (int n = 1; n <= 49; ++n) Params[static_cast<std::size_t>(8 + n)] = {"AC_" + std::to_string(n), Acceso[n]};
    t.Insert("Q_Ins_Accesos", Params);
}

void TF_COT_CREARPERFILACCESO::SB_SalirClick()
{
    Close();
}
