/*
 * Shows one insurance contract with its name, dates and companies, and stores it as a new record.
 * FormShow takes the mode and the entry from the variables set by the list form and loads the
 * company codes into Cias, which MuestraCias turns into names in the grid. Removing a company
 * changes the list in memory, and the database is written only by BB_GuardarClick, after
 * RevisaContrato has passed and the user has agreed. An edited contract is retired and inserted
 * again under a new id in one transaction.
 */
#include "SETUP_SEG_Previsional_Detalle.h"

#include <QGridLayout>

#include <string>
#include <utility>

#include "COT_GENERALES.h"
#include "COT_Rutinas.h"
#include "COT_Utiles.h"
#include "Mensajes_RRVV.h"
#include "SETUP_SEG_Previsional.h"
#include "SETUP_SEG_Previsional_Inserta.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"

TF_SETUP_SEG_Previsional_Detalle* F_SETUP_SEG_Previsional_Detalle = nullptr;

namespace SETUP_SEG_Previsional_Detalle {
// Holds company codes, not names: element k - 1 belongs to grid row k.
std::vector<std::string> Cias;
// Must equal Cias.size(), since it limits the grid loop and the row tests. The code here sets it
// again after each change to Cias.
int Numero_Cias = 0;
}  // namespace SETUP_SEG_Previsional_Detalle

using namespace SETUP_SEG_Previsional;
using namespace SETUP_SEG_Previsional_Detalle;
using mensajes_rrvv::Advierte;
using mensajes_rrvv::Informa;
using mensajes_rrvv::TextoProblemas;

namespace {

// Gives the dates sent to the queries one format, the same in which the list keeps the contract
// dates.
std::string Fecha(rtl::TDateTime fecha)
{
    return rtl::FormatDateTime("dd/mm/yyyy", fecha);
}

}  // namespace

TF_SETUP_SEG_Previsional_Detalle::TF_SETUP_SEG_Previsional_Detalle(QWidget* parent) : ui::TForm(parent)
{
    setObjectName("F_SETUP_SEG_Previsional_Detalle");
    Panel1 = PanelTitulo("Seguro Previsional", this, TEstiloTitulo::RelieveGrande);
    GroupBox1 = new QGroupBox(" Detalle Contrato de Seguro Previsional ", this);
    GroupBox1->setObjectName("GroupBox1");
    Label1 = new QLabel("Nombre Contrato", GroupBox1);
    TE_Nombre = new ui::TEdit(GroupBox1);
    TE_Nombre->setObjectName("TE_Nombre");
    TE_Nombre->MaxLength = 50;
    Label2 = new QLabel("Fecha Inicial", GroupBox1);
    DE_FechaIni = new ui::TDateTimePicker(GroupBox1);
    DE_FechaIni->setObjectName("DE_FechaIni");
    Label3 = new QLabel("Fecha Final", GroupBox1);
    DE_FechaFin = new ui::TDateTimePicker(GroupBox1);
    DE_FechaFin->setObjectName("DE_FechaFin");
    SG_CIAS = new ui::TStringGrid(GroupBox1);
    SG_CIAS->setObjectName("SG_CIAS");
    SG_CIAS->ColCount = 1;
    SG_CIAS->RowCount = 150;
    // The columns are set before the form is first shown, so that it is
    // centred at the size it keeps.
    PreparaGrilla(SG_CIAS, {{"Nombre Compañía", 300}});
    auto* campos = new QGridLayout(GroupBox1);
    const int filaGrilla =
        DisponeCampos(campos, {{Label1, TE_Nombre}, {Label2, DE_FechaIni}, {Label3, DE_FechaFin}});
    campos->addWidget(SG_CIAS, filaGrilla, 0, 1, 2);

    BB_Insertar = new QPushButton("Agregar Cia.", this);
    BB_Insertar->setObjectName("BB_Insertar");
    BB_Eliminar = new QPushButton("Eliminar", this);
    BB_Eliminar->setObjectName("BB_Eliminar");
    BB_Guardar = new QPushButton("&Guardar", this);
    BB_Guardar->setObjectName("BB_Guardar");
    SB_Salir = new QPushButton("Salir", this);
    SB_Salir->setObjectName("SB_Salir");

    SeleccionaFila(SG_CIAS);
    // SeleccionaFila gets no buttons here, so this handler decides about "Eliminar" and can leave
    // out the blank row.
    connect(SG_CIAS, &ui::TStringGrid::OnClick, this, &TF_SETUP_SEG_Previsional_Detalle::SG_CIASMouseUp);
    connect(BB_Insertar, &QPushButton::clicked, this, &TF_SETUP_SEG_Previsional_Detalle::BB_InsertarClick);
    connect(BB_Eliminar, &QPushButton::clicked, this, &TF_SETUP_SEG_Previsional_Detalle::BB_EliminarClick);
    connect(BB_Guardar, &QPushButton::clicked, this, &TF_SETUP_SEG_Previsional_Detalle::BB_GuardarClick);
    connect(SB_Salir, &QPushButton::clicked, this, &TF_SETUP_SEG_Previsional_Detalle::SB_SalirClick);

    auto* layout = new QGridLayout(this);
    layout->addWidget(Panel1, 0, 0, 1, 4);
    layout->addWidget(GroupBox1, 1, 0, 1, 4);
    layout->addWidget(BB_Insertar, 2, 0);
    layout->addWidget(BB_Eliminar, 2, 1);
    layout->addWidget(BB_Guardar, 2, 2);
    layout->addWidget(SB_Salir, 2, 3);
    setCaption("Set Up Seguro Previsional");
}

// A new contract starts with the current date in both pickers and no companies, while viewing and
// editing load the chosen entry. If loading fails, the form is disabled and MuestraCias is not
// reached.
void TF_SETUP_SEG_Previsional_Detalle::FormShow()
{
    try {
        DE_FechaIni->Date = NOWSYS();
        DE_FechaFin->Date = NOWSYS();
        BB_Eliminar->setEnabled(false);
        if (PrevisionalViene == ModoVer) {
            // Hidden buttons stay out of reach in view mode even if a click on the grid enables
            // "Eliminar" again.
            BB_Insertar->hide();
            BB_Eliminar->hide();
            BB_Guardar->hide();
            TE_Nombre->ReadOnly = true;
            DE_FechaIni->setEnabled(false);
            DE_FechaFin->setEnabled(false);
        }
        // These are namespace variables and would otherwise still hold the companies of the
        // contract opened before.
        Cias.clear();
        Numero_Cias = 0;
        if (PrevisionalViene == ModoVer || PrevisionalViene == ModoEditar) {
            // With at(), an index that does not fit the list throws and ends in the handler below
            // instead of reading outside the vector.
            const TContrato& contrato = ID_SEGURO.at(FilaContrato);
            TE_Nombre->Text = contrato.Nombre;
            DE_FechaIni->Date = rtl::StrToDate(contrato.FechaIni);
            DE_FechaFin->Date = rtl::StrToDate(contrato.FechaFin);
            T_Param_Query_Cliente Params1;
            Inicializa_Params(Params1);
            Params1[0] = {"ID_SEGURO", rtl::Trim(contrato.Id)};
            T_ComboBox_line respuesta;
            Call_Query("Q_ContratosPrevisionalDetalle", Params1, respuesta);
            // Blank rows are skipped and do not end the loop, so a code after a gap is still
            // taken.
            for (int i = 0; i < T_ComboBox_line::Rows; ++i)
                if (!rtl::Trim(respuesta[i][0]).empty()) Cias.push_back(rtl::Trim(respuesta[i][0]));
            Numero_Cias = static_cast<int>(Cias.size());
        }
    } catch (const std::exception&) {
        Informa(this, TextoProblemas);
        Inhabilita();
        return;
    }
    MuestraCias();
}

// "Salir" stays enabled, so the user can still leave the dialog after a failure.
void TF_SETUP_SEG_Previsional_Detalle::Inhabilita()
{
    BB_Insertar->setEnabled(false);
    BB_Eliminar->setEnabled(false);
    BB_Guardar->setEnabled(false);
    SG_CIAS->setEnabled(false);
}

// Runs one query per company to turn its code into a name. The grid is cut to two rows and cleared
// first, so a shorter list leaves no old names behind. Three codes give 4 rows, with names in rows
// 1 to 3, and an empty list keeps one blank row under the heading.
void TF_SETUP_SEG_Previsional_Detalle::MuestraCias()
{
    SG_CIAS->RowCount = 2;
    LimpiarGrilla(SG_CIAS);
    try {
        if (Numero_Cias > 0) SG_CIAS->RowCount = Numero_Cias + 1;
        for (int k = 1; k <= Numero_Cias; ++k) {
            T_Param_Query_Cliente Params1;
            Inicializa_Params(Params1);
            Params1[0] = {"ID_COD", rtl::Trim(Cias[k - 1])};
            T_ComboBox_line respuesta;
            Call_Query("Q_Codigo", Params1, respuesta);
            SG_CIAS->Cells[0][k] = respuesta[0][0];
        }
    } catch (const std::exception&) {
        Informa(this, TextoProblemas);
        Inhabilita();
    }
}

// With no companies, row 1 fails the test 1 <= 0, so the button stays off.
void TF_SETUP_SEG_Previsional_Detalle::SG_CIASMouseUp()
{
    // A blank row has no company to remove.
    BB_Eliminar->setEnabled(SG_CIAS->Row >= 1 && SG_CIAS->Row <= Numero_Cias);
}

void TF_SETUP_SEG_Previsional_Detalle::BB_InsertarClick()
{
    // A company added is typed work of the contract until it is saved.
    if (AbreDialogo(F_SETUP_SEG_Previsional_Inserta, this) == ui::mrOk) MarkValuesTyped();
    // The grid is filled again whatever the dialog returned. The row chosen earlier may no longer
    // mean the same company, so "Eliminar" goes off until the next click.
    MuestraCias();
    BB_Eliminar->setEnabled(false);
}

// Takes the company out of the list in memory. The stored contract does not change until
// "Guardar", so leaving without saving keeps its companies.
void TF_SETUP_SEG_Previsional_Detalle::BB_EliminarClick()
{
    const int fila = SG_CIAS->Row;
    // The blank row of a contract without companies has nothing to remove.
    if (fila < 1 || fila > Numero_Cias) {
        BB_Eliminar->setEnabled(false);
        return;
    }
    if (!mensajes_rrvv::Pregunta(this, "Eliminará la Compañía : " + SG_CIAS->Cells[0][fila].str() +
                                           " ¿Desea continuar?"))
        return;
    // The heading occupies row 0, so grid row 3 is element 2 of the vector.
    Cias.erase(Cias.begin() + (fila - 1));
    Numero_Cias = static_cast<int>(Cias.size());
    MarkValuesTyped();
    MuestraCias();
    BB_Eliminar->setEnabled(false);
}

// Sends the id of the current entry with the period, which is "0" for a new contract. Only an
// answer of "0" means free, so a blank answer counts as taken. A failing query throws through
// RevisaContrato to the handler in BB_GuardarClick.
bool TF_SETUP_SEG_Previsional_Detalle::FechasLibres(const std::string& desde, const std::string& hasta)
{
    T_Param_Query_Cliente Params1;
    Inicializa_Params(Params1);
    Params1[0] = {"FECHA1", desde};
    Params1[1] = {"FECHA2", hasta};
    Params1[2] = {"ID_SEGURO", rtl::Trim(ID_SEGURO.at(FilaContrato).Id)};
    T_ComboBox_line respuesta;
    Call_Query("Q_Verif_FechaContrato", Params1, respuesta);
    return rtl::Trim(respuesta[0][0]) == "0";
}

// Stops at the first rule broken and tells the user which one. The checks on the form's own data
// come before the date queries, so an incomplete contract costs no query.
bool TF_SETUP_SEG_Previsional_Detalle::RevisaContrato()
{
    if (rtl::Trim(TE_Nombre->Text.get()).empty()) {
        Informa(this, "Debe ingresar un Nombre la el Contrato. Intente nuevamente");
        return false;
    }
    // A typed date that is not one stays as typed: it is refused, never
    // taken for the date shown before.
    const std::pair<ui::TDateTimePicker*, const char*> fechas[] = {{DE_FechaIni, "Fecha Inicial"},
                                                                   {DE_FechaFin, "Fecha Final"}};
    // Both pickers must pass this test before their Date is read below.
    for (const auto& [fecha, nombre] : fechas)
        if (!fecha->IsDate()) {
            Advierte(this, std::string(nombre) + " del contrato no es una fecha válida: \"" +
                               fecha->text().toStdString() + "\"");
            return false;
        }
    const rtl::TDateTime inicio = DE_FechaIni->Date;
    const rtl::TDateTime fin = DE_FechaFin->Date;
    // A date value of 0 counts as not entered: in Delphi's numbering it is 30/12/1899, one day
    // below this limit.
    if (inicio < rtl::EncodeDate(1899, 12, 31) || fin < rtl::EncodeDate(1899, 12, 31)) {
        Advierte(this, "Debe ingresar ambas Fechas del Contrato.");
        return false;
    }
    // Equal dates are refused too, so the end must be later than the start.
    if (fin <= inicio) {
        Advierte(this, "Fecha final es inferior a Fecha inicial del contrato");
        return false;
    }
    // Testing the start is enough, because the end has already been shown to be later.
    if (inicio < rtl::EncodeDate(2013, 10, 1)) {
        Advierte(this, "Fecha Inicial del contrato no puede ser inferior a 01/10/2013");
        return false;
    }
    if (Numero_Cias == 0) {
        Advierte(this, "Debe seleccionar al menos una Compañia de Seguros");
        return false;
    }
    // Each end alone, then the whole period: a contract lying inside this
    // one covers neither end.
    if (!FechasLibres(Fecha(inicio), Fecha(inicio)) || !FechasLibres(Fecha(fin), Fecha(fin)) ||
        !FechasLibres(Fecha(inicio), Fecha(fin))) {
        // For a typed period of days 1 to 31, a stored contract of days 10 to 20 leaves both ends
        // free, and it is the third call that finds it.
        Advierte(this, "Fechas seleccionadas ya se encuentran cubiertas por un Contrato Ingresado");
        return false;
    }
    return true;
}

// Works in a fixed order: check, question, new id, transaction, result message. Stopping at any of
// these steps leaves the dialog open with the typed data still in it.
void TF_SETUP_SEG_Previsional_Detalle::BB_GuardarClick()
{
    // Everything is checked before the question: a contract refused is
    // never one the user was asked to confirm.
    try {
        if (!RevisaContrato()) return;
    } catch (const std::exception&) {
        Informa(this, TextoProblemas);
        return;
    }
    if (!mensajes_rrvv::Pregunta(this, "Grabará el contrato de Seguro Previsional. ¿Desea continuar?")) return;
    int nuevoId = 0;
    try {
        T_Param_Query_Cliente Params1;
        Inicializa_Params(Params1);
        T_ComboBox_line maximo;
        Call_Query("Q_Max_Contrato", Params1, maximo);
        const std::string ultimo = rtl::Trim(maximo[0][0]);
        // The new id is the highest one plus one, so "37" gives 38. A blank answer means there is
        // no highest id yet, and numbering starts at 1.
        nuevoId = ultimo.empty() ? 1 : rtl::StrToInt(ultimo) + 1;
    } catch (const std::exception&) {
        Informa(this, TextoProblemas);
        return;
    }

    // For a new contract this is entry 0, whose id is not used below, as only the edit branch
    // sends it.
    const TContrato contrato = ID_SEGURO.at(FilaContrato);
    const bool edita = PrevisionalViene == ModoEditar;
    const TResultadoTransaccion resultado = [&] {
        ui::BusyScope espera;
        return EjecutaTransaccion([&](TTransaccion& t) {
            const std::string usuario = std::to_string(UsuarioConectado);
            T_Param_Query_Cliente Params1;
            // Retiring the old contract belongs to the same transaction as the insert, so a
            // failure cannot leave it retired without its replacement.
            if (edita) {
                Inicializa_Params(Params1);
                Params1[0] = {"ID_SEGURO", rtl::Trim(contrato.Id)};
                Params1[1] = {"ID_USUARIOELIM", usuario};
                Params1[2] = {"FECHA_ELIM", Fecha(NOWSYS())};
                Params1[3] = {"ID_VIGENTE", "N"};
                t.Update("Q_Update_Contrato", Params1);
            }
            Inicializa_Params(Params1);
            Params1[0] = {"ID_SEGURO", std::to_string(nuevoId)};
            Params1[1] = {"NOMBRE", TE_Nombre->Text.get()};
            Params1[2] = {"FECHA_INI", Fecha(DE_FechaIni->Date)};
            Params1[3] = {"FECHA_FIN", Fecha(DE_FechaFin->Date)};
            Params1[4] = {"ID_USUARIOING", usuario};
            Params1[5] = {"FECHA_ING", Fecha(NOWSYS())};
            // A contract in force has no deletion yet, so these two fields get fixed values.
            // "Q_Update_Contrato" later sends the real user and date when the contract is retired.
            Params1[6] = {"ID_USUARIOELIM", "1"};
            Params1[7] = {"FECHA_ELIM", "01/01/1899"};
            Params1[8] = {"ID_VIGENTE", "S"};
            t.Insert("Q_Ins_Contrato", Params1);
            // Each company is written under the new id after the contract itself. An edit
            // therefore stores the unchanged companies again too, since the old rows belong to the
            // old id.
            for (const std::string& cia : Cias) {
                Inicializa_Params(Params1);
                Params1[0] = {"ID_SEGURO", std::to_string(nuevoId)};
                Params1[1] = {"ID_CIA", rtl::Trim(cia)};
                t.Insert("Q_Ins_ContratoDetalle", Params1);
            }
        });
    }();
    if (mensajes_rrvv::InformaResultado(this, resultado, "El proceso de Grabacion termino en forma exitosa.",
                                        TextoProblemas, "No se pudo actualizar la informacion.")) {
        // The typed values are now stored, so they are marked as read before the form closes and
        // no longer count as unsaved work. If the save failed, neither step runs and the dialog
        // stays open.
        MarkValuesRead();
        Close();
    }
}

void TF_SETUP_SEG_Previsional_Detalle::SB_SalirClick()
{
    Close();
}
