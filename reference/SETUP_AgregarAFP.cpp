/*
 * Collects a new AFP and stores it together with its rate and return rows for the current month.
 * Guardar validates the fields, which also leaves the rate in tasa_, then reads the month's
 * groups, and only if there are some opens one transaction. That transaction inserts the AFP, a
 * rate row and ten return rows per group, and then revives or creates its entry in the code table.
 * A refused or failed step keeps the dialog open with what was typed, while success closes it
 * through ModalResult.
 */
#include "SETUP_AgregarAFP.h"

#include <QGridLayout>

#include <array>
#include <vector>

#include "COT_GENERALES.h"
#include "CampoNumero.h"
#include "COT_Rutinas.h"
#include "COT_Utiles.h"
#include "Catalogos_Comun.h"
#include "ReferenciaMensual.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"

TF_SETUP_AgregarAFP* F_SETUP_AgregarAFP = nullptr;

namespace {

// One parameter group of the current month: month, year and group id.
using TGrupo = std::array<std::string, 3>;

// The AFP groups of the current month's parameter versions; none when the
// month has no parameters.
std::vector<TGrupo> GruposMesActual()
{
    // The period is the current month by NOWSYS. An answer without rows gives an empty vector,
    // which BB_GuardarClick treats as a reason not to save.
    int anno = 0, mes = 0, dia = 0;
    rtl::DecodeDate(NOWSYS(), anno, mes, dia);
    T_Param_Query_Cliente Params1;
    Inicializa_Params(Params1);
    Params1[0] = {"PERIODO_MES", std::to_string(mes)};
    Params1[1] = {"PERIODO_ANNO", std::to_string(anno)};
    T_ComboBox_line respuesta;
    Call_Query("Q_Mes_anno_TasaAFP", Params1, respuesta);
    std::vector<TGrupo> grupos;
    // The order month, year, group is a contract: BB_GuardarClick unpacks the array by position as
    // mes, anno, grupo.
    for (int j = 0; j < catalogos::FilasRespuesta(respuesta); ++j)
        grupos.push_back({rtl::Trim(respuesta[j][0]), rtl::Trim(respuesta[j][1]), rtl::Trim(respuesta[j][2])});
    return grupos;
}

// True when a current AFP already has the code.
bool CodigoEnUso(const std::string& codigo)
{
    T_Param_Query_Cliente Params1;
    Inicializa_Params(Params1);
    T_ComboBox_line respuesta;
    Call_Query("Q_CodAFP", Params1, respuesta);
    // All rows of the fixed-size answer are scanned, filled or not. Blank rows cannot match,
    // because the code passed in starts with "AF".
    for (int j = 0; j < T_ComboBox_line::Rows; ++j)
        if (rtl::Trim(respuesta[j][0]) == codigo) return true;
    return false;
}

// Length in UTF-16 units, not bytes, so "Ñ" counts as one although UTF-8 stores it in two.
int Caracteres(const std::string& texto)
{
    return static_cast<int>(QString::fromStdString(texto).size());
}

}  // namespace

TF_SETUP_AgregarAFP::TF_SETUP_AgregarAFP(QWidget* parent) : ui::TForm(parent)
{
    setObjectName("F_SETUP_AgregarAFP");
    Panel1 = PanelTitulo("Agregar AFP", this, TEstiloTitulo::RelieveGrande);
    auto edit = [this](const char* nombre, int largo) {
        auto* e = new ui::TEdit(this);
        e->setObjectName(nombre);
        e->MaxLength = largo;
        return e;
    };
    Label1 = new QLabel("Nombre AFP :", this);
    TE_NombreAFP = edit("TE_NombreAFP", 30);
    Label2 = new QLabel("Dirección AFP :", this);
    TE_DirAFP = edit("TE_DirAFP", 50);
    Label3 = new QLabel("Responsable AFP :", this);
    TE_RespAFP = edit("TE_RespAFP", 50);
    Label4 = new QLabel("Cargo del Responsable :", this);
    TE_CargoRepAFP = edit("TE_CargoRepAFP", 20);
    Label5 = new QLabel("Tasa de Retiro Programado :", this);
    CE_TasaRP = edit("CE_TasaRP", 0);
    // A percentage above 0 and below 99.9, at most two decimals.
    DeclaraNumero(CE_TasaRP, "Tasa RP", TTipoNumero::Decimal(2, 0, 99.89));
    Label6 = new QLabel("Nemotécnico en Meler :", this);
    CE_NemoMelerAFP = edit("CE_NemoMelerAFP", 0);
    BB_Guardar = new QPushButton("&Guardar", this);
    BB_Guardar->setObjectName("BB_Guardar");
    SB_Salir = new QPushButton("Salir", this);
    SB_Salir->setObjectName("SB_Salir");

    connect(BB_Guardar, &QPushButton::clicked, this, &TF_SETUP_AgregarAFP::BB_GuardarClick);
    connect(SB_Salir, &QPushButton::clicked, this, &TF_SETUP_AgregarAFP::SB_SalirClick);

    auto* layout = new QGridLayout(this);
    layout->addWidget(Panel1, 0, 0, 1, 2);
    // Fields start at row 1, below the title; the row returned is where the two buttons go, so
    // adding a field moves them down by itself.
    const int fila = DisponeCampos(layout,
                                   {{Label1, TE_NombreAFP}, {Label2, TE_DirAFP}, {Label3, TE_RespAFP},
                                    {Label4, TE_CargoRepAFP}, {Label5, CE_TasaRP}, {Label6, CE_NemoMelerAFP}},
                                   1);
    layout->addWidget(BB_Guardar, fila, 0);
    layout->addWidget(SB_Salir, fila, 1);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setCaption("Set Up AFP");
    FormCreate();
}

void TF_SETUP_AgregarAFP::FormCreate()
{
    TE_NombreAFP->Text = "";
    TE_DirAFP->Text = "";
    TE_RespAFP->Text = "";
    TE_CargoRepAFP->Text = "";
    CE_NemoMelerAFP->Text = "";
}

// Checks on the typed texts come first and the query for the code last, so the server is asked
// only when the rest is valid. A true result also means tasa_ holds the rate just read, which
// BB_GuardarClick sends.
bool TF_SETUP_AgregarAFP::DatosValidos()
{
    auto rechaza = [this](ui::TEdit* edit, const std::string& texto) {
        catalogos::Error(this, texto);
        edit->setFocus();
        return false;
    };
    auto informa = [this](const std::string& texto) {
        catalogos::Informa(this, texto);
        return false;
    };
    const std::string nemotecnico = rtl::Trim(CE_NemoMelerAFP->Text);
    const std::string nombre = rtl::Trim(TE_NombreAFP->Text);
    if (Caracteres(nemotecnico) != 4)
        return rechaza(CE_NemoMelerAFP, "No se puede grabar esta AFP.\rEl nemotécnico en Meler es incorrecto.");
    if (Caracteres(nombre) > 48) return rechaza(TE_NombreAFP, "No se puede grabar esta AFP.\rEl nombre es muy largo.");
    if (nombre.empty()) return rechaza(TE_NombreAFP, "No se puede grabar esta AFP.\rFalta el Nombre de la AFP.");
    if (rtl::Trim(TE_DirAFP->Text).empty())
        return rechaza(TE_DirAFP, "No se puede grabar esta AFP.\rFalta la Dirección de la AFP.");
    if (rtl::Trim(TE_RespAFP->Text).empty())
        return rechaza(TE_RespAFP, "No se puede grabar esta AFP.\rFalta el responsable de la AFP.");
    if (rtl::Trim(TE_CargoRepAFP->Text).empty())
        return rechaza(TE_CargoRepAFP, "No se puede grabar esta AFP.\rFalta el cargo del responsable de la AFP.");

    const referencia::TValoresLeidos tasa = referencia::RevisaValores(
        {{.Campo = CE_TasaRP,
          .NoEsNumero = "Tasa RP ingresada no corresponde a un  numero.Intente nuevamente.",
          .NoEsPositivo = "Tasa RP ingresada debe ser mayor a cero.",
          .MasDeDecimales = "Tasa RP ingresada tiene mas de 2 decimales.Intente nuevamente.",
          .FueraDeRango = "Tasa RP no puede ser igual o mayor a 100%",
          .TextosNombranCampo = true}},
        referencia::TOrdenRevision::RangoAntesDeDecimales);
    if (!tasa.Rechazo.empty()) return informa(tasa.Rechazo);
    // One field was checked, so with an empty Rechazo there is exactly one value and index 0
    // exists.
    tasa_ = tasa.Valores[0];

    if (CodigoEnUso("AF" + nemotecnico))
        return rechaza(TE_NombreAFP, "No se puede grabar esta AFP : \r" + TE_NombreAFP->Text.get() + " ya existe.");
    return true;
}

void TF_SETUP_AgregarAFP::BB_GuardarClick()
{
    std::vector<TGrupo> grupos;
    // Both calls query the server and can raise; an exception ends in a message with nothing
    // written yet.
    try {
        if (!DatosValidos()) return;
        grupos = GruposMesActual();
    } catch (const std::exception&) {
        catalogos::Informa(this, "Problemas");
        return;
    }
    // Without a group there would be no rate row to insert, so the AFP would be stored without a
    // rate.
    if (grupos.empty()) {
        catalogos::Informa(this, "No puede agregar AFP porque no se encuentran creados los parametros del mes actual");
        return;
    }

    // The mnemonic is kept trimmed wherever it is stored.
    const std::string nemotecnico = rtl::Trim(CE_NemoMelerAFP->Text);
    const std::string codigo = "AF" + nemotecnico;
    const std::string nombre = TE_NombreAFP->Text;
    // Built from the checked number rather than the typed text, so the decimal mark the user chose
    // does not reach the server.
    const std::string tasa = TextoNumero(tasa_);
    const TResultadoTransaccion resultado = EjecutaTransaccion([&](TTransaccion& t) {
        // Taken once so that the AFP, its rates and a new code entry carry the same moment.
        const std::string momento = catalogos::MomentoServidor();
        T_Param_Query_Cliente Params1;
        Inicializa_Params(Params1);
        Params1[0] = {"ID_AFP", codigo};
        Params1[1] = {"NOMBRE_AFP", nombre};
        Params1[2] = {"MEMO_MELER_AFP", nemotecnico};
        Params1[3] = {"DIRECCION", TE_DirAFP->Text};
        Params1[4] = {"RESPONSABLE", TE_RespAFP->Text};
        Params1[5] = {"CARGO", TE_CargoRepAFP->Text};
        Params1[6] = {"FECHA_CREADO", momento};
        Params1[7] = {"CREADO_POR", std::to_string(UsuarioConectado)};
        t.Insert("Q_InsAFP", Params1);

        // Two groups give two rate rows and 2 x 10 = 20 return rows, for periods 1 to 10 with a
        // return of 0.
        for (const auto& [mes, anno, grupo] : grupos) {
            // The block is reused and must be reset first: Q_InsAFP fills eight entries and this
            // insert seven, so CREADO_POR would otherwise remain in the last one.
            Inicializa_Params(Params1);
            Params1[0] = {"ID_AFP", codigo};
            Params1[1] = {"PERIODO_MES", mes};
            Params1[2] = {"PERIODO_ANNO", anno};
            Params1[3] = {"TASA", tasa};
            Params1[4] = {"ID_USUARIO", std::to_string(UsuarioConectado)};
            Params1[5] = {"FECHA", momento};
            Params1[6] = {"ID_GRUPO_AFP", grupo};
            t.Insert("Q_InsTasaAFP", Params1);
            for (int periodo = 1; periodo <= 10; ++periodo) {
                Inicializa_Params(Params1);
                Params1[0] = {"ID_GRUPO_RENTAFP", grupo};
                Params1[1] = {"PERIODO", std::to_string(periodo)};
                Params1[2] = {"ID_AFP", codigo};
                Params1[3] = {"RENTABILIDAD", "0"};
                t.Insert("Q_ins_RentabAFP", Params1);
            }
        }

        Inicializa_Params(Params1);
        Params1[0] = {"ID_COD", codigo};
        T_ComboBox_line enTabla;
        Call_Query("Q_CantAFPCodigos", Params1, enTabla);
        // A first cell with text means the code table already has this code; inserting would then
        // add a second row for it.
        if (!rtl::Trim(enTabla[0][0]).empty()) {
            // An AFP retired earlier comes back under the new name.
            Inicializa_Params(Params1);
            // Undoes the N that deleting an AFP sends through the same query.
            Params1[0] = {"VIGENTE", "S"};
            Params1[1] = {"ID_COD", codigo};
            t.Update("Q_ModCodigos", Params1);
            Inicializa_Params(Params1);
            Params1[0] = {"DESC_COD", nombre};
            Params1[1] = {"ID_COD", codigo};
            t.Update("Q_Mod_nombre_AFP", Params1);
        } else {
            // ID_COD is COD and ITEM_COD joined, "AF" and the mnemonic, so the three must change
            // together.
            Inicializa_Params(Params1);
            Params1[0] = {"ID_COD", codigo};
            Params1[1] = {"DESC_COD", rtl::Trim(nombre)};
            Params1[2] = {"COD", "AF"};
            Params1[3] = {"ITEM_COD", nemotecnico};
            Params1[4] = {"VALOR", ""};
            Params1[5] = {"MEMO_MELER", nemotecnico};
            Params1[6] = {"FECHA_CREADO", momento};
            Params1[7] = {"CREADO_POR", std::to_string(UsuarioConectado)};
            t.Insert("Q_InsCodigos", Params1);
        }
    });
    catalogos::Informa(this, catalogos::TextoResultado(resultado));
    // A refused add keeps the dialog open with everything typed.
    if (resultado.exito) ModalResult = ui::mrOk;
}

void TF_SETUP_AgregarAFP::SB_SalirClick()
{
    Close();
}
