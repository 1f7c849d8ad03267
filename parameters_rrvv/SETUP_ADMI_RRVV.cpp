/*
 * Lets the user view a month's administration parameters, edit them or enter the following month,
 * and store the result. ConsultaBox fills the month list and finds the latest month; picking a
 * month reads its values and sets the month a save would write. Editing or inserting then opens
 * the fields through AbreIngreso, and a committed save goes back to ConsultaBox. The month to
 * write lives in the namespace globals MesGraba and AnnoGraba, which must be set before the fields
 * open and are zeroed when entry closes. The GS_Mostrado and Salud_Mostrado pairs keep the
 * server's text beside its rounded display, so an untouched value is stored with its full
 * precision.
 */
#include "SETUP_ADMI_RRVV.h"

#include <QGridLayout>

#include "COT_GENERALES.h"
#include "COT_Rutinas.h"
#include "COT_Utiles.h"
#include "CampoNumero.h"
#include "Listas.h"
#include "Mensajes_RRVV.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"

// Null until code outside the constructor assigns it; the constructor does not register itself
// here.
TF_SETUP_ADMI_RRVV* F_SETUP_ADMI_RRVV = nullptr;

namespace SETUP_ADMI_RRVV {
std::vector<TMesAnno> Resultado_CB_Mes_Anno;
int Max_Mes = 0, Max_Anno = 0;
int MesGraba = 0, AnnoGraba = 0;
}  // namespace SETUP_ADMI_RRVV

using namespace SETUP_ADMI_RRVV;
using mensajes_rrvv::Informa;

namespace {

const char* const ProblemasRecuperar = "Problemas para recuperar la informacion.";

// Blank or non-numeric text counts as 0 instead of raising. ConsultaBox and the numbering in
// BB_GrabarClick rely on this.
int Entero(const std::string& texto)
{
    int valor = 0;
    return rtl::TryStrToInt(rtl::Trim(texto), valor) ? valor : 0;
}

}  // namespace

TF_SETUP_ADMI_RRVV::TF_SETUP_ADMI_RRVV(QWidget* parent) : ui::TForm(parent)
{
    setObjectName("F_SETUP_ADMI_RRVV");
    GroupBox1 = new QGroupBox(" Periodo a Consultar ", this);
    GroupBox1->setObjectName("GroupBox1");
    Label1 = new QLabel("Mes a Visualizar", GroupBox1);
    CB_Mes_Anno = new ui::TComboBox(GroupBox1);
    CB_Mes_Anno->setObjectName("CB_Mes_Anno");
    CB_Mes_Anno->OnKeyPress = BloqueaTeclas;
    DisponeCampos(new QGridLayout(GroupBox1), {{Label1, CB_Mes_Anno}});

    Label2 = new QLabel("Gasto de Sepelio (S/.)", this);
    CE_GS = new ui::TEdit(this);
    CE_GS->setObjectName("CE_GS");
    DeclaraNumero(CE_GS, "Gasto de Sepelio (S/.)", TTipoNumero::Decimal(2, 0, 999999999.99));
    Label3 = new QLabel("Porcent. Retencion ESSALUD (%)", this);
    CE_SAlud = new ui::TEdit(this);
    CE_SAlud->setObjectName("CE_SAlud");
    DeclaraNumero(CE_SAlud, "Porcent. Retencion ESSALUD (%)", TTipoNumero::Decimal(2, 0, 100));
    Label4 = new QLabel("Retiene EESALUD cuando se ", this);
    Label5 = new QLabel("Retiene la pension", this);
    RX_RetieneESSALUD = new ui::TComboBox(this);
    RX_RetieneESSALUD->setObjectName("RX_RetieneESSALUD");
    // The order matters: reading and saving use item 0 as "S" and item 1 as "N".
    RX_RetieneESSALUD->Items.Add("Si");
    RX_RetieneESSALUD->Items.Add("No");
    LB_Inserta = new QLabel("Insertara mes ", this);
    LB_Inserta->setObjectName("LB_Inserta");

    BB_Insertar1 = new QPushButton("Insertar", this);
    BB_Insertar1->setObjectName("BB_Insertar1");
    BB_Editar = new QPushButton("Editar", this);
    BB_Editar->setObjectName("BB_Editar");
    BB_Grabar = new QPushButton("Grabar", this);
    BB_Grabar->setObjectName("BB_Grabar");
    SB_Salir = new QPushButton("Salir", this);
    SB_Salir->setObjectName("SB_Salir");

    // A month pick shows another month, and "Insertar" moves what is shown
    // to the next month: typed values go only when the user agrees, and
    // then the insert starts from the values read.
    DiscardsTyped(CB_Mes_Anno);
    connect(CB_Mes_Anno, &ui::TComboBox::OnChange, this, &TF_SETUP_ADMI_RRVV::CB_Mes_AnnoClick);
    ConnectDiscarding(BB_Insertar1, [this] {
        MuestraLeidos();
        BB_Insertar1Click();
    });
    connect(BB_Editar, &QPushButton::clicked, this, &TF_SETUP_ADMI_RRVV::BB_EditarClick);
    connect(BB_Grabar, &QPushButton::clicked, this, &TF_SETUP_ADMI_RRVV::BB_GrabarClick);
    connect(SB_Salir, &QPushButton::clicked, this, &TF_SETUP_ADMI_RRVV::SB_SalirClick);

    auto* layout = new QGridLayout(this);
    layout->addWidget(GroupBox1, 0, 0, 1, 4);
    const int fila = DisponeCampos(layout, {{Label2, CE_GS}, {Label3, CE_SAlud}, {Label4, Label5}}, 1);
    layout->addWidget(RX_RetieneESSALUD, fila, 1);
    layout->addWidget(LB_Inserta, fila + 1, 0, 1, 4);
    layout->addWidget(BB_Insertar1, fila + 2, 0);
    layout->addWidget(BB_Editar, fila + 2, 1);
    layout->addWidget(BB_Grabar, fila + 2, 2);
    layout->addWidget(SB_Salir, fila + 2, 3);
    setCaption("SetUp Administracion RRVV");
}

void TF_SETUP_ADMI_RRVV::FormShow()
{
    ConsultaBox();
}

// Returns the screen to its starting state: no month picked, fields empty and closed, list and
// latest month read again. It runs when the form is shown and after a committed save, which is how
// a newly inserted month enters the list and moves the latest month on.
void TF_SETUP_ADMI_RRVV::ConsultaBox()
{
    BB_Editar->setEnabled(false);
    BB_Grabar->setEnabled(false);
    LB_Inserta->hide();
    CE_GS->Text = "";
    CE_SAlud->Text = "";
    // With no server text kept, ValorAGrabar cannot take an empty edit for an untouched stored
    // value.
    GS_Mostrado = {};
    Salud_Mostrado = {};
    RX_RetieneESSALUD->ItemIndex = -1;
    RetieneMostrado = -1;
    try {
        T_Param_Query_Cliente Params1;
        Inicializa_Params(Params1);
        // Every month, page after page (one a month: more than one answer holds in time).
        const TLista meses = LeeLista("Q_Meses_Admin", Params1,
                                       {TClave::NumeroDesc(1), TClave::NumeroDesc(0), TClave::NumeroDesc(3)});
        // Cleared after the read, not before, so a read that raises leaves the earlier list and
        // latest month in place.
        CB_Mes_Anno->Items.Clear();
        Resultado_CB_Mes_Anno.clear();
        Max_Anno = 0;
        Max_Mes = 0;
        for (const TFilaLista& fila : meses) {
            // The first row with a blank month ends the list; rows after it are not looked at.
            if (rtl::Trim(fila[0]).empty()) break;
            CB_Mes_Anno->Items.Add(fila[2]);
            // Added in step with the selector's item, since CB_Mes_AnnoClick uses the item index
            // to look up this vector.
            Resultado_CB_Mes_Anno.push_back({fila[0], fila[1]});
            const int mes = Entero(fila[0]);
            const int anno = Entero(fila[1]);
            // Year and month become one count of months, so the row order does not matter: 12/2023
            // gives 24288 and 1/2024 gives 24289, which is later.
            if (anno * 12 + mes > Max_Anno * 12 + Max_Mes) {
                Max_Anno = anno;
                Max_Mes = mes;
            }
        }
    } catch (const std::exception& error) {
        Informa(this, MensajeFallaLectura(ProblemasRecuperar, error));
    }
    CB_Mes_Anno->ItemIndex = -1;
    CierraIngreso();
    MarkValuesRead();
}

// Empties what is shown, reads the picked month and, once that has worked, makes it the month to
// write. "Editar" is turned on in this method alone, so editing needs a month that was read.
void TF_SETUP_ADMI_RRVV::CB_Mes_AnnoClick()
{
    const int item = CB_Mes_Anno->ItemIndex;
    // Index -1 means no pick, the state ConsultaBox and BB_Insertar1Click leave behind.
    if (item < 0 || item >= static_cast<int>(Resultado_CB_Mes_Anno.size())) return;
    LB_Inserta->hide();
    // Values show only under the month they were read for: nothing of the
    // month shown before stays if this one cannot be read.
    CE_GS->Text = "";
    CE_SAlud->Text = "";
    RX_RetieneESSALUD->ItemIndex = -1;
    GS_Mostrado = {};
    Salud_Mostrado = {};
    RetieneMostrado = -1;
    BB_Editar->setEnabled(false);
    MarkValuesRead();
    const TMesAnno& mes = Resultado_CB_Mes_Anno[item];
    try {
        T_Param_Query_Cliente Params1;
        Inicializa_Params(Params1);
        Params1[0] = {"MES_PARAM", rtl::Trim(mes.Mes)};
        Params1[1] = {"ANNO_PARAM", rtl::Trim(mes.Anno)};
        T_ComboBox_line respuesta;
        // In the answer's first row, column 3 is the health percentage, 4 the funeral expense and
        // 5 the withholding flag.
        Call_Query("Q_Meses_Admin_Mes", Params1, respuesta);
        // A stored value the field's kind does not take shows as stored.
        GS_Mostrado = {rtl::Trim(respuesta[0][4]),
                       TextoGuardado(CE_GS, respuesta[0][4], DespliegueFloat(respuesta[0][4], 2))};
        Salud_Mostrado = {rtl::Trim(respuesta[0][3]),
                          TextoGuardado(CE_SAlud, respuesta[0][3], DespliegueFloat(respuesta[0][3], 2))};
        CE_GS->Text = GS_Mostrado.mostrado;
        CE_SAlud->Text = Salud_Mostrado.mostrado;
        // A withholding flag that is neither "S" nor "N" shows no choice, and a
        // save asks for one.
        const std::string retiene = rtl::Trim(respuesta[0][5]);
        RX_RetieneESSALUD->ItemIndex = retiene == "S" ? 0 : retiene == "N" ? 1 : -1;
        RetieneMostrado = RX_RetieneESSALUD->ItemIndex;
        BB_Editar->setEnabled(true);
        // Set last, after the values are on screen, so a read that raises cannot point a save at a
        // month whose values were not shown.
        MesGraba = Entero(mes.Mes);
        AnnoGraba = Entero(mes.Anno);
    } catch (const std::exception&) {
        // The month shown could not be read: nothing is saved until a read
        // succeeds, neither under it nor under the month shown before.
        CierraIngreso();
        Informa(this, ProblemasRecuperar);
    }
}

// Undoes typing by putting back the last month read. Run before an insert, it makes the new month
// start from those values; with no month read it leaves blanks and no choice.
void TF_SETUP_ADMI_RRVV::MuestraLeidos()
{
    CE_GS->Text = GS_Mostrado.mostrado;
    CE_SAlud->Text = Salud_Mostrado.mostrado;
    RX_RetieneESSALUD->ItemIndex = RetieneMostrado;
}

// Locks the fields and forgets the month to write, but keeps the texts shown; callers that want
// them empty clear them first.
void TF_SETUP_ADMI_RRVV::CierraIngreso()
{
    CE_GS->ReadOnly = true;
    CE_SAlud->ReadOnly = true;
    BB_Editar->setEnabled(false);
    BB_Grabar->setEnabled(false);
    RX_RetieneESSALUD->setEnabled(false);
    MesGraba = 0;
    AnnoGraba = 0;
}

// Needs MesGraba and AnnoGraba already set. The fields open before the month's name is asked for,
// so a failure of that query costs the label and not the entry. `accion` brings its own trailing
// space: "Editara datos de " is followed by the month's name and, for 2024, " de 2024".
void TF_SETUP_ADMI_RRVV::AbreIngreso(const std::string& accion)
{
    BB_Editar->setEnabled(false);
    BB_Grabar->setEnabled(true);
    CE_GS->ReadOnly = false;
    CE_SAlud->ReadOnly = false;
    RX_RetieneESSALUD->setEnabled(true);
    try {
        T_Param_Query_Cliente Params1;
        Inicializa_Params(Params1);
        Params1[0] = {"Mes", std::to_string(MesGraba)};
        T_ComboBox_line respuesta;
        Call_Query("Q_MesIPC", Params1, respuesta);
        LB_Inserta->setText(
            QString::fromStdString(accion + rtl::Trim(respuesta[0][1]) + " de " + std::to_string(AnnoGraba)));
        LB_Inserta->show();
    } catch (const std::exception&) {
        Informa(this, ProblemasRecuperar);
    }
}

// Chooses the month to write and opens the fields. It takes the month after the latest one stored,
// whichever month was on screen, so months are added without gaps after the last.
void TF_SETUP_ADMI_RRVV::BB_Insertar1Click()
{
    // The month being entered is not in the list yet, so no listed month may stay selected beside
    // its values.
    CB_Mes_Anno->ItemIndex = -1;
    if (Max_Anno == 0 && Max_Mes == 0) {
        // Nothing stored yet: the server's current month.
        try {
            // Decoded into locals first: if the server's date cannot be had, the month to write is
            // unchanged and the return skips opening the fields.
            int anno = 0, mes = 0, dia = 0;
            rtl::DecodeDate(NOWSYS(), anno, mes, dia);
            AnnoGraba = anno;
            MesGraba = mes;
        } catch (const std::exception&) {
            Informa(this, ProblemasRecuperar);
            return;
        }
    } else {
        AnnoGraba = Max_Anno;
        MesGraba = Max_Mes + 1;
        // December rolls over: after 12/2023 comes month 13, which turns into 1/2024.
        if (MesGraba == 13) {
            MesGraba = 1;
            ++AnnoGraba;
        }
    }
    AbreIngreso("Insertara datos de ");
}

// The month to write was already set when the picked month was read, so nothing is chosen here.
void TF_SETUP_ADMI_RRVV::BB_EditarClick()
{
    AbreIngreso("Editara datos de ");
}

// Checks the fields and the choice, settles the texts to store, then writes in one transaction. If
// a check or the transaction fails, the fields stay open with what was typed, so the user can
// correct or repeat.
void TF_SETUP_ADMI_RRVV::BB_GrabarClick()
{
    // Each value is read once, through its field's kind; both refused are
    // named at once, each under its own heading.
    std::string rechazo;
    // Refused edits are passed on one at a time, so each gets its own heading; a carriage return
    // separates the two texts when both fail.
    for (const auto& rechazado : LecturasRechazadas({CE_GS, CE_SAlud})) {
        const std::string encabezado = rechazado.first == CE_GS ? "Gasto de Sepelio no corresponde a numero valido."
                                                                : "Porcentaje Salud no corresponde a numero valido.";
        rechazo.append(rechazo.empty() ? "" : "\r").append(TextoRechazos({rechazado}, encabezado, encabezado));
    }
    if (!rechazo.empty()) {
        Informa(this, rechazo);
        return;
    }
    const TLecturaNumero gastoLeido = LeeCampo(CE_GS);
    const TLecturaNumero saludLeida = LeeCampo(CE_SAlud);
    const int retiene = RX_RetieneESSALUD->ItemIndex;
    if (retiene < 0) {
        Informa(this, "Debe seleccionar tipo retencion ESSALUD.");
        return;
    }
    // Reading Valor without a test relies on the return above for refused edits; keep that check
    // ahead of these lines.
    const std::string gasto = ValorAGrabar(CE_GS, GS_Mostrado, *gastoLeido.Valor);
    const std::string salud = ValorAGrabar(CE_SAlud, Salud_Mostrado, *saludLeida.Valor);

    // The update of the month's rows and the insert of its new row belong together: in one
    // transaction, a failure in between does not leave the update standing without the new
    // version.
    const TResultadoTransaccion resultado = EjecutaTransaccion([&](TTransaccion& t) {
        T_Param_Query_Cliente Params1;
        Inicializa_Params(Params1);
        Params1[0] = {"MES_PARAM", std::to_string(MesGraba)};
        Params1[1] = {"ANNO_PARAM", std::to_string(AnnoGraba)};
        t.Update("Q_Update_ParamAdmin", Params1);

        // The parameters are reset between queries, so the month and year of the update do not
        // travel with the next one.
        Inicializa_Params(Params1);
        T_ComboBox_line maximo;
        Call_Query("Q_Max_ParamAdmin", Params1, maximo);
        // The new row takes the highest number plus one: 41 gives 42, and an empty answer counts
        // as 0 and gives 1.
        const int numero = Entero(maximo[0][0]) + 1;

        Inicializa_Params(Params1);
        Params1[0] = {"NUM_PARAM", std::to_string(numero)};
        Params1[1] = {"MES_PARAM", std::to_string(MesGraba)};
        Params1[2] = {"ANNO_PARAM", std::to_string(AnnoGraba)};
        Params1[3] = {"ID_VIGENTE", "S"};
        Params1[4] = {"PORCENT_SALUD", salud};
        Params1[5] = {"GASTO_SEPELIO", gasto};
        Params1[6] = {"USUARIO_ING", std::to_string(UsuarioConectado)};
        // In this format "nn" stands for minutes, as "mm" is the month.
        Params1[7] = {"FECHA_ING", rtl::FormatDateTime("dd/mm/yyyy hh:nn:ss", NOWSYS())};
        // No choice (-1) was turned away earlier, so whatever is not item 1 is item 0, "Si".
        Params1[8] = {"RETIENE_SALUD", retiene == 1 ? "N" : "S"};
        t.Insert("Q_Ins_ParamAdmin", Params1);
    });
    // The screen is read again on a commit alone; otherwise a reload would wipe the values the
    // user needs for another try.
    if (mensajes_rrvv::InformaResultado(this, resultado, "Grabacion realizada con exito.",
                                        "Problemas para realizar la grabacion. Intente nuevamente",
                                        "No se pudo actualizar la información. Intente nuevamente.")) {
        MarkValuesRead();  // stored
        ConsultaBox();
    }
}

std::string TF_SETUP_ADMI_RRVV::ValorAGrabar(ui::TEdit* edit, const TValorMostrado& mostrado, double valor)
{
    // A month's value shown with two decimals is never stored rounded; a
    // value the user typed in is the one typed, even when it reads as shown.
    const bool tecleado = edit->isModified();
    // All three conditions are needed. If the server holds 12.3456 and the edit shows 12.35,
    // leaving it alone stores 12.3456, while typing 12.35 over it stores 12.35. An empty server
    // text means there is no original to keep.
    const bool intacto = !mostrado.servidor.empty() && !tecleado && edit->Text.get() == mostrado.mostrado;
    if (intacto) return mostrado.servidor;
    // The value read is the one shown and stored.
    edit->Text = DespliegueFloat(TextoNumero(valor), 2);
    // Setting the text can clear the edit's modified mark, so it is put back. Without it, a second
    // try after a failed save could find 12.35 looking untouched and store the server's 12.3456
    // instead of the typed value.
    edit->setModified(tecleado);
    return TextoNumero(valor);
}

void TF_SETUP_ADMI_RRVV::SB_SalirClick()
{
    Close();
}
