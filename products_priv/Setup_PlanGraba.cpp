// The plan editor's writes: saving a version, enabling and disabling.
#include "COT_GENERALES.h"
#include "COT_Rutinas.h"
#include "CampoNumero.h"
#include "Comun_Priv.h"
#include "Rechazos.h"
#include "RevisaPlan.h"
#include "SETUP_PlanInicial.h"
#include "Setup_Plan.h"
#include "Setup_PlanCeldas.h"
#include "rtl/SysUtils.h"

namespace Setup_Plan {

using SETUP_PlanInicial::NUMERO_PLAN;
using SETUP_PlanInicial::NUMERO_VERSION;
using productos_priv::Pares;

namespace {

// A highest-number query: its cell [0][0] plus one, 1 when empty; a cell that
// is no whole number raises.
int Siguiente(const char* consulta, const T_Param_Query_Cliente& params)
{
    // The trimmed text decides the result: a cell holding "7 " gives 8, while an empty or
    // all-blank cell starts the count at 1. Plan, version and log numbers all come from here, so
    // each number query must put its highest value in the first cell of its answer.
    T_ComboBox_line respuesta;
    Call_Query(consulta, params, respuesta);
    const std::string celda = rtl::Trim(respuesta[0][0]);
    return celda.empty() ? 1 : rtl::StrToInt(celda) + 1;
}

// User number as text, the form the query parameters take; CierraLog and AbreLog both record it.
std::string Usuario()
{
    return std::to_string(UsuarioConectado);
}

// Only the plan number is passed, so this update cannot tell one version from another. Callers
// therefore run it before they insert or enable the version that is to be in force. It works on
// the caller's transaction and shares its outcome.
void NoVigente(TTransaccion& t)
{
    t.Update("Q_NoVig_Plan", Pares({{"ID_PLAN", std::to_string(NUMERO_PLAN)}}));
}

// Fills in who disabled the plan and when, at the server's time rather than the workstation's. It
// is keyed by plan alone, so a save that replaces a version must call it before AbreLog adds the
// new row, or the new row would be within its reach.
void CierraLog(TTransaccion& t)
{
    t.Update("Q_Log_Deshabilita", Pares({{"ID_PLAN", std::to_string(NUMERO_PLAN)},
                                         {"USUARIO_DESHAB", Usuario()},
                                         {"FECHA_DESHAB", productos_priv::MomentoServidor()}}));
}

// Adds the log row for the version now in NUMERO_VERSION, so both globals must hold their final
// numbers before the call. The two disabling fields get fixed values here and receive real ones
// when CierraLog runs.
void AbreLog(TTransaccion& t)
{
    const int log = Siguiente("Q_Max_Log", productos_priv::SinParametros());
    t.Insert("Q_Ins_PlanLog", Pares({{"ID_LOG", std::to_string(log)},
                                     {"ID_PLAN", std::to_string(NUMERO_PLAN)},
                                     {"VERS", std::to_string(NUMERO_VERSION)},
                                     {"USUARIO_HAB", Usuario()},
                                     {"FECHA_HAB", productos_priv::MomentoServidor()},
                                     {"USUARIO_DESHAB", "1"},
                                     {"FECHA_DESHAB", "01/01/1899"}}));
}

}  // namespace

// Every save writes a new version instead of changing a stored one. With `nuevo` the plan number
// is drawn as well; with `edita` the log row of the version being replaced is closed first. All
// writes share one transaction, so the heading, details and log stand or fall together.
TResultadoTransaccion GrabaVersion(bool nuevo, bool edita)
{
    return EjecutaTransaccion([&](TTransaccion& t) {
        // The plan number must be settled first, because the version query is asked for that plan.
        // If the highest version of plan 12 is 3, this save becomes version 4; a plan without
        // versions starts at 1. Both globals keep their new values after the transaction, and
        // BB_GrabarClick builds the displayed code from them.
        if (nuevo) NUMERO_PLAN = Siguiente("Q_Max_Plan", productos_priv::SinParametros());
        NUMERO_VERSION = Siguiente("Q_Max_VersionPlan", Pares({{"ID_PLAN", std::to_string(NUMERO_PLAN)}}));
        NoVigente(t);
        if (edita) CierraLog(t);
        AbreLog(t);
        // The row is built from PLAN, not from the controls, so tomaDePantalla and tomaCeldas must
        // have run before this function is called.
        t.Insert("Q_Ins_Plan", ParametrosInsPlan(PLAN, NUMERO_PLAN, NUMERO_VERSION, productos_priv::MomentoServidor()));
        // One detail row for each option in each tab's list, in the tab order given by
        // OrdenPestanas. A tab with an empty list adds no row, and codes are stored without
        // surrounding blanks.
        for (int i : opciones_priv::OrdenPestanas())
            for (const opciones_priv::TOpcion& opcion : OpcionesPlan[i])
                t.Insert("Q_Ins_PlanDet", Pares({{"ID_PLAN", std::to_string(NUMERO_PLAN)},
                                                 {"VERS", std::to_string(NUMERO_VERSION)},
                                                 {"CODIGO", rtl::Trim(opcion.Codigo)}}));
    });
}

// Puts the version in NUMERO_VERSION in force. The whole plan is first taken out of force, then
// this one version is marked "S"; in the opposite order the plan-wide update would also reach the
// version just enabled.
TResultadoTransaccion HabilitaVersion()
{
    return EjecutaTransaccion([](TTransaccion& t) {
        NoVigente(t);
        t.Update("Q_Habilita_Plan", Pares({{"ID_PLAN", std::to_string(NUMERO_PLAN)},
                                           {"VERS", std::to_string(NUMERO_VERSION)},
                                           {"ID_VIGENTE", "S"}}));
        AbreLog(t);
    });
}

// Takes the plan out of force and closes its log. No version is marked afterwards and no log row
// is opened, so the plan stays disabled until a version is enabled or saved.
TResultadoTransaccion DeshabilitaPlan()
{
    return EjecutaTransaccion([](TTransaccion& t) {
        NoVigente(t);
        CierraLog(t);
    });
}

}  // namespace Setup_Plan

using namespace Setup_Plan;
using productos_priv::Advierte;
using productos_priv::Informa;
using productos_priv::Pregunta;

// ---------------------------------------------------------------------------
// Saving, enabling and disabling.

// The six funeral-expense amounts into the record, each read through its
// kind; a text the kind refuses (a blank among them) leaves its amount as it
// was.
void TF_Setup_Plan::leeMontosGS()
{
    // An accepted text replaces the amount and a refused one is skipped: with 500 in the record,
    // clearing the edit leaves 500 there until a readable number is typed.
    auto toma = [](const ui::TEdit* edit, double& destino) {
        const TLecturaNumero lectura = LeeCampo(edit);
        if (lectura) destino = *lectura.Valor;
    };
    // All six are read on each call because the change rule that calls this does not say which
    // edit changed.
    toma(CE_GS_VAC_Min, PLAN.GS_Min_VAC);
    toma(CE_GS_VAC_Max, PLAN.GS_MAx_VAC);
    toma(CE_GS_PEN_Min, PLAN.GS_Min_PEN);
    toma(CE_GS_PEN_Max, PLAN.GS_MAx_PEN);
    toma(CE_GS_USD_Min, PLAN.GS_Min_USD);
    toma(CE_GS_USD_Max, PLAN.GS_MAx_USD);
}

// The record takes what the save reads from the screen: the choices, the
// flags and the numbers the checks read (`valores`, by control name).
void TF_Setup_Plan::tomaDePantalla(const std::map<std::string, double>& valores)
{
    // `at` throws when a name is missing, so `valores` must hold every control name used below.
    // BB_GrabarClick meets this by calling only after RevisaPlan has accepted the input and filled
    // the map.
    auto v = [&valores](const char* nombre) { return valores.at(nombre); };
    // From here on the record holds what the screen shows, no longer what was stored.
    PLAN.Guardados.clear();
    // Only part of the record is taken here. Fields such as the payment frequencies and the
    // pension types are not reread, because their change rules wrote them when the user clicked.
    PLAN.Devolucion = R_Devolucion->ItemIndex;
    PLAN.GS = R_GS->ItemIndex;
    PLAN.MonedaDevolucion = RG_MonDevolucion->ItemIndex;
    PLAN.PeriodoDevolucion = RG_PeriodoDevolucion->ItemIndex;
    PLAN.Dev_TipoIngreso = RG_Dev_Ingreso->ItemIndex;
    PLAN.GS_TipoIngreso = RG_GS_Ingreso->ItemIndex;
    PLAN.MonedaGS = RG_MonGS->ItemIndex;
    PLAN.Dev_min = v("CE_Dev_min");
    PLAN.Dev_Max = v("CE_Dev_max");
    PLAN.GS_Min_VAC = v("CE_GS_VAC_Min");
    PLAN.GS_MAx_VAC = v("CE_GS_VAC_Max");
    PLAN.GS_Min_PEN = v("CE_GS_PEN_Min");
    PLAN.GS_MAx_PEN = v("CE_GS_PEN_Max");
    PLAN.GS_Min_USD = v("CE_GS_USD_Min");
    PLAN.GS_MAx_USD = v("CE_GS_USD_Max");
    PLAN.Min_Fallec = v("CE_MIn_Fallec");
    PLAN.Max_Fallec = v("CE_Max_Fallec");
    PLAN.Min_Sob = v("CE_MIn_Sobrev");
    PLAN.Max_Sob = v("CE_Max_Sobrev");
    // Whole-number fields drop any fraction instead of rounding: 12.9 would be kept as 12.
    PLAN.Diferido_min = static_cast<int>(v("Min_Diferido"));
    PLAN.Diferido_Max = static_cast<int>(v("Max_Diferido"));
    PLAN.Edad_Permanencia = static_cast<int>(v("Edad_Permanencia"));
    PLAN.Capital_Permanencia = static_cast<int>(v("Capital_Permanencia"));
    PLAN.Dev_Mon_VAC = SN(CH_Dev_VAC->Checked);
    PLAN.Dev_Mon_PEN = SN(CH_Dev_PEN->Checked);
    PLAN.Dev_Mon_USD = SN(CH_Dev_USD->Checked);
    PLAN.GS_Mon_VAC = SN(CH_GS_VAC->Checked);
    PLAN.GS_Mon_PEN = SN(CH_GS_PEN->Checked);
    PLAN.GS_Mon_USD = SN(CH_GS_USD->Checked);
}

// The values the row sends from controls rather than from the record: the
// limit cells and the refund months as the numbers the checks read.
void TF_Setup_Plan::tomaCeldas(const std::map<std::string, double>& valores)
{
    // Each limit cell has a text field in the record and may also have an integer or a decimal
    // one; a null member pointer means it has none. Text and number are both written from the same
    // checked value, so they cannot disagree.
    for (const TCeldaLimite& c : CeldasLimite()) {
        const double valor = valores.at(c.nombre);
        PLAN.*c.texto = TextoNumero(valor);
        if (c.entero) PLAN.*c.entero = static_cast<int>(valor);
        if (c.decimal) PLAN.*c.decimal = valor;
    }
    PLAN.Nombre = TE_NombrePlan->Text;
    PLAN.Descripcion = TE_Descripcion->Text;
    // A blank month limit goes as blank, as the record keeps it.
    auto meses = [&valores](const ui::TEdit* edit, const char* nombre) {
        return rtl::Trim(edit->Text).empty() ? std::string() : TextoNumero(valores.at(nombre));
    };
    PLAN.PlazoDev_Min = meses(CE_PLazoDev_Min, "CE_PLazoDev_Min");
    PLAN.PlazoDev_Max = meses(CE_PLazoDev_Max, "CE_PLazoDev_Max");
    // Only index 1 means "N"; any other index, including -1 for no choice, becomes "S".
    PLAN.TablaFumador = RG_TablaFumador->ItemIndex == 1 ? "N" : "S";
    PLAN.Temp_GS = RG_Temp_GS->ItemIndex == 1 ? "N" : "S";
    PLAN.Coti_Automatica = RG_Coti_Automatica->ItemIndex == 1 ? "N" : "S";
    PLAN.Fallec_Superv = RG_FALLEC_SUPERV->ItemIndex;
}

// Saves in stages: copy the screen into `entrada`, have it checked, update the record, ask, write,
// then lock the editor. Each early return leaves the editor open for another attempt, and nothing
// is written before the user agrees.
void TF_Setup_Plan::BB_GrabarClick()
{
    Setup_Plan::TEntradaPlan entrada;
    // Each name in EditsNumericos must be the object name of a ui::TEdit on this form, because the
    // lookup result is used at once. Renaming a control means changing that list too.
    for (const char* nombre : EditsNumericos)
        entrada.Textos[nombre] = findChild<ui::TEdit*>(nombre)->Text.get();
    for (const TCeldaLimite& c : CeldasLimite()) entrada.Textos[c.nombre] = Celda(c.nombre)->Text.get();
    entrada.Nombre = TE_NombrePlan->Text;
    entrada.Descripcion = TE_Descripcion->Text;
    entrada.Devolucion = R_Devolucion->ItemIndex;
    entrada.Dev_TipoIngreso = RG_Dev_Ingreso->ItemIndex;
    // The size of the option list goes along with the choice, so the check can compare the two.
    entrada.TotalDevolucion = static_cast<int>(Setup_Plan::ListaDelTipo("DV").size());
    entrada.GS = R_GS->ItemIndex;
    entrada.GS_TipoIngreso = RG_GS_Ingreso->ItemIndex;
    entrada.TotalGS = static_cast<int>(Setup_Plan::ListaDelTipo("GS").size());
    entrada.MonedaGS = RG_MonGS->ItemIndex;
    entrada.GS_VAC = CH_GS_VAC->Checked;
    entrada.GS_PEN = CH_GS_PEN->Checked;
    entrada.GS_USD = CH_GS_USD->Checked;
    // Pairs each choice group with the label that goes with its index into the check. A new group
    // that needs checking has to be added here.
    const std::pair<const ui::TRadioGroup*, const char*> elecciones[] = {
        {R_Fallecimiento, "Capital Fallecimiento"},
        {R_Sobrev, "Capital Supervivencia"},
        {R_Benef, "Pension a Beneficiarios"},
        {RG_FALLEC_SUPERV, "Garant identico Temporal"},
        {R_Garantizado, "Garant"},
        {R_Doble, "Doble Pension"},
        {R_Diferido, "Diferido (meses)"},
        {R_Devolucion, "Devolucion"},
        {RG_MonDevolucion, "Moneda de Devolucion"},
        {RG_PeriodoDevolucion, "Periodo Devolucion"},
        {RG_Dev_Ingreso, "Devolucion, Opcion de Ingreso"},
        {R_GS, "Gasto Sepelio"},
        {RG_MonGS, "Moneda de GS"},
        {RG_GS_Ingreso, "Opcion de Ingreso de GS"}};
    for (const auto& [grupo, nombre] : elecciones) entrada.Elecciones.push_back({nombre, grupo->ItemIndex});
    std::map<std::string, double> valores;
    // An empty answer means accepted; anything else is the message to show. `valores` is used only
    // after acceptance, when it holds the parsed numbers by control name.
    const std::string rechazo = Setup_Plan::RevisaPlan(entrada, &valores);
    if (!rechazo.empty()) {
        Advierte(this, rechazo);
        return;
    }
    // The record takes the screen's values before the question, so answering no stores nothing but
    // leaves PLAN matching the screen. The limit cells, names and months follow only after a yes.
    tomaDePantalla(valores);
    if (!Pregunta(this, "Grabara el Plan. ¿Desea continuar?")) return;
    tomaCeldas(valores);

    TResultadoTransaccion resultado;
    {
        // The inner block ends the busy state as soon as the transaction returns, before any
        // message box opens.
        ui::BusyScope ocupado{BB_Grabar, BB_LOG, BB_Editar, SB_Salir};
        resultado = Setup_Plan::GrabaVersion(SETUP_PlanInicial::Origen == "CREA", Edita);
    }
    if (!resultado.exito) {
        // Refused or broken off, nothing was stored: the editor stays
        // editable, so the same input can be saved again. Each value the
        // server's rules refused is named by its field.
        std::string mensaje = resultado.error.empty() ? "No se pudo actualizar la informacion. Intente nuevamente"
                                                      : "Problemas para guardar la informacion. Intente nuevamente.";
        // Translates the refused values into field labels. When there are none the general message
        // stands alone; otherwise the labels follow "Revise:", separated by blanks.
        const std::vector<std::string> campos = CamposRechazados(resultado.rechazos, Setup_Plan::EtiquetasPlan());
        if (!campos.empty()) mensaje += ". Revise:";
        for (const std::string& campo : campos) mensaje += " " + campo;
        Informa(this, mensaje);
        return;
    }
    MarkValuesRead();
    Informa(this, "Plan grabado con exito.");
    bloquea();
    celdasEditables(false);
    // The edit is finished, so the flag that makes GrabaVersion close the previous log row is
    // dropped along with the editable state.
    Edita = false;
    RG_FALLEC_SUPERV->setEnabled(false);
    // Uses the numbers GrabaVersion just assigned, so it must follow a successful save: plan 12,
    // version 4 reads "12 - 4".
    PLAN.Codigo = std::to_string(SETUP_PlanInicial::NUMERO_PLAN) + " - " +
                  std::to_string(SETUP_PlanInicial::NUMERO_VERSION);
    TE_Codigo->Text = PLAN.Codigo;
    // After creating a plan, the commands for editing, enabling and disabling are withdrawn and
    // the log button is switched off.
    if (SETUP_PlanInicial::Origen == "CREA") {
        for (QPushButton* b : {BB_Editar, BB_Habilita, BB_deshabilita}) b->setVisible(false);
        BB_LOG->setEnabled(false);
    }
}

// Enabling or disabling: asks, runs the transaction with the screen held,
// and on success sets the state and hides the command.
void TF_Setup_Plan::CambiaVigencia(const std::string& accion, QPushButton* comando,
                                   TResultadoTransaccion (*escribe)(), const std::string& exito,
                                   const std::string& estado)
{
    // A no returns before anything is written. `escribe` is a plain function without arguments, so
    // the plan and version it acts on are those in the shared globals, not the name shown in the
    // question.
    if (!Pregunta(this, accion + " el Plan : " + TE_NombrePlan->Text.get() + ". ¿Desea continuar?")) return;
    TResultadoTransaccion resultado;
    {
        ui::BusyScope ocupado{comando, BB_LOG, BB_Editar, SB_Salir};
        resultado = escribe();
    }
    // On failure the command stays visible and PLAN.Estado keeps its value, so the user can try
    // again. The wording depends on whether the transaction reported an error text.
    if (!resultado.exito) {
        Informa(this, resultado.error.empty() ? "No se pudo actualizar la informacion. Intente nuevamente"
                                              : "Problemas para realizar la operacion. Intente nuevamente.");
        return;
    }
    Informa(this, exito);
    comando->setVisible(false);
    // The state goes into the record before the redisplay, which works from the record.
    PLAN.Estado = estado;
    MuestraOpcionesdelPlan();
}

// The state text passed here must agree with what HabilitaVersion writes, since the screen takes
// it without reading the plan again.
void TF_Setup_Plan::BB_HabilitaClick()
{
    CambiaVigencia("Habilitara", BB_Habilita, Setup_Plan::HabilitaVersion, "Plan Habilitado con exito.", "Vigente");
}

void TF_Setup_Plan::BB_deshabilitaClick()
{
    CambiaVigencia("Deshabilitara", BB_deshabilita, Setup_Plan::DeshabilitaPlan, "Plan Deshabilitado con exito.",
                   "No Vigente");
}
