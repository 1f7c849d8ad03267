// The plan editor: opening, loading and display. Its controls are built in
// Setup_PlanControles.cpp, its change rules live in Setup_PlanReglas.cpp and
// its writes in Setup_PlanGraba.cpp.
#include "Setup_Plan.h"

#include "COT_GENERALES.h"
#include "COT_Rutinas.h"
#include "CampoNumero.h"
#include "Comun_Priv.h"
#include "RevisaPlan.h"
#include "SETUP_Agrega_Opc_Plan.h"
#include "SETUP_PlanInicial.h"
#include "SETUP_PlanLog.h"
#include "Setup_PlanCeldas.h"
#include "rtl/SysUtils.h"

namespace Setup_Plan {

// The plan on screen, shared by the editor's methods: FormShow resets it, RecuperaPlan fills it
// from the stored version and MuestraOpcionesdelPlan copies it to the controls. As a global it
// outlives the form, so each opening has to start from a fresh TFilaPlan.
TFilaPlan PLAN;
// Indexed by IndiceTipo. Entry r of a list shows in row r of that type's grid, and EliminaOpcion
// deletes by that row, so a change to a list needs a redraw.
std::array<std::vector<opciones_priv::TOpcion>, opciones_priv::CantidadTipos> OpcionesPlan;
std::string Tipo_a_Agregar;

// IndiceTipo gives a negative index for an unknown type. Cast to size_t it becomes a huge number,
// so at() throws std::out_of_range instead of reaching outside the array.
std::vector<opciones_priv::TOpcion>& ListaDelTipo(const std::string& tipo)
{
    return OpcionesPlan.at(static_cast<std::size_t>(opciones_priv::IndiceTipo(tipo)));
}

}  // namespace Setup_Plan

TF_Setup_Plan* F_Setup_Plan = nullptr;

using namespace Setup_Plan;
using productos_priv::Advierte;
using productos_priv::Informa;
using productos_priv::Pregunta;

// Sets the defaults shared by both ways of opening, then branches on Origen. "CREA" presets the
// record, draws it and opens the limit cells; "VE" loads the stored version, draws it, picks the
// buttons that fit the outcome and locks the form until BB_EditarClick.
void TF_Setup_Plan::FormShow()
{
    using namespace SETUP_PlanInicial;
    RG_Coti_Automatica->ItemIndex = 1;
    // Every opening fills the record and the lists anew.
    PLAN = TFilaPlan();
    for (auto& l : Setup_Plan::OpcionesPlan) l.clear();
    PLAN.Devolucion = PLAN.GS = 2;
    PLAN.Dev_Mon_VAC = PLAN.Dev_Mon_PEN = PLAN.Dev_Mon_USD = "S";
    PLAN.GS_Mon_VAC = PLAN.GS_Mon_PEN = PLAN.GS_Mon_USD = "S";
    RG_FALLEC_SUPERV->ItemIndex = 0;
    EstaMostrando = Edita = false;

    PC->setCurrentIndex(0);
    PC_Suscripcion->setCurrentIndex(0);
    BB_Habilita->setVisible(false);
    BB_deshabilita->setVisible(false);
    BB_Editar->setVisible(false);
    RG_FALLEC_SUPERV->setEnabled(false);
    // The limit cells take typing only while the plan is created or edited.
    celdasEditables(false);

    if (Origen == "CREA") {
        RG_FALLEC_SUPERV->setEnabled(true);
        for (std::string F::*bandera :
             {&F::Disponible_UN, &F::Disponible_Comercial, &F::Disponible_JefesComerciales, &F::Pension_Vitalicia,
              &F::Pension_Temporal, &F::Pago_Mensual, &F::Pago_BiMensual, &F::Pago_Trimestral, &F::Pago_Semestral,
              &F::Pago_Anual, &F::Moneda_SolesVAC, &F::Moneda_SolesAjustados, &F::Moneda_Dolares})
            PLAN.*bandera = "S";
        // 2 is the choice aplicaReglasDeMuestra treats as no coverage, so a new plan opens with
        // the PG and DB lists shut and the death and survivor limits at 0.
        PLAN.Garantizado = PLAN.DoblePension = PLAN.Seg_Fallec = PLAN.Seg_Sob = 2;
        PLAN.Gratificacion = PLAN.Fallec_100_Sob_100 = "S";
        PLAN.Estado = " ";
        PLAN.Codigo = "";
        BB_LOG->setEnabled(false);
        PLAN.Fallec_100USD = "S";
        PLAN.PG_Idem_Temporal = PLAN.Moneda_Iguales = "N";
        MuestraOpcionesdelPlan();
        celdasEditables(true);
    }
    RG_TablaFumador->ItemIndex = 1;
    if (Origen != "VE") return;

    EstaMostrando = true;
    BB_Editar->setVisible(true);
    bool leida = false;
    // RecuperaPlan can end in three ways: true, false after showing its own warning, or an
    // exception that may leave PLAN and the lists partly filled. The last two are told apart
    // because they leave different buttons on the form.
    try {
        leida = RecuperaPlan();
    } catch (const std::exception&) {
        Advierte(this, "Problemas con la inicializacion. Intente nuevamente.");
        cargaFallida_ = true;
    }
    MuestraOpcionesdelPlan();
    if (cargaFallida_) {
        // What was loaded shows; nothing can be written from here.
        for (QPushButton* b : {BB_LOG, BB_Habilita, BB_deshabilita, BB_Grabar}) b->setVisible(false);
    } else if (!leida) {
        // Nothing of this version was read: only closing is left.
        for (QPushButton* b : {BB_Editar, BB_Grabar, BB_Habilita, BB_deshabilita}) b->setVisible(false);
        BB_LOG->setEnabled(false);
    } else {
        BB_Habilita->setVisible(VigentePlan != "S");
        BB_deshabilita->setVisible(VigentePlan == "S");
    }
    // This must follow MuestraOpcionesdelPlan: its rules enable the add and remove buttons of the
    // types with coverage, and a lock set earlier would be undone for them.
    bloquea();
    EstaMostrando = false;
}

bool TF_Setup_Plan::RecuperaPlan()
{
    using namespace SETUP_PlanInicial;
    using productos_priv::Pares;
    const T_Param_Query_Cliente version =
        Pares({{"ID_PLAN", std::to_string(NUMERO_PLAN)}, {"VERS", std::to_string(NUMERO_VERSION)}});
    T_ComboBox_line respuesta;
    Call_Query("Q_Recupera_Plan", version, respuesta);
    // A blank first cell is taken as no answer; PLAN keeps FormShow's defaults and the detail
    // queries are not run.
    if (rtl::Trim(respuesta[0][0]).empty()) {
        Advierte(this, "No se pudo recuperar la informacion. Intente nuevamente.");
        return false;
    }
    PLAN.Codigo = std::to_string(NUMERO_PLAN) + " - " + std::to_string(NUMERO_VERSION);
    {
        // The name and description show even when a later cell cannot be read.
        struct MuestraTextos {
            TF_Setup_Plan* f;
            // Runs on leaving the inner block, also while an exception from LeeFilaPlan unwinds.
            // Plain statements after that call would be skipped in that case.
            ~MuestraTextos()
            {
                f->TE_NombrePlan->Text = PLAN.Nombre;
                f->TE_Descripcion->Text = PLAN.Descripcion;
            }
        } muestraTextos{this};
        LeeFilaPlan(respuesta, PLAN);
    }
    // These six controls are set here and not in MuestraOpcionesdelPlan, so a redraw after adding
    // or removing an option leaves them as the user set them. Where a flag is compared with "N",
    // any other text, empty included, picks item 0.
    CE_PLazoDev_Min->Text = PLAN.PlazoDev_Min;
    CE_PLazoDev_Max->Text = PLAN.PlazoDev_Max;
    RG_TablaFumador->ItemIndex = PLAN.TablaFumador == "N" ? 1 : 0;
    RG_Temp_GS->ItemIndex = PLAN.Temp_GS == "N" ? 1 : 0;
    RG_Coti_Automatica->ItemIndex = PLAN.Coti_Automatica == "N" ? 1 : 0;
    RG_FALLEC_SUPERV->ItemIndex = PLAN.Fallec_Superv;

    T_ComboBox_line detalle;
    Call_Query("Q_Recupera_DetallePlan", version, detalle);
    for (auto& l : Setup_Plan::OpcionesPlan) l.clear();
    // One query per option: the detail ends at its first empty row.
    for (int i = 0; i < productos_priv::FilasRespuesta(detalle); ++i) {
        T_ComboBox_line opcion;
        Call_Query("Q_Detalle_OpcionPlan", Pares({{"ID_COD", detalle[i][2]}}), opcion);
        // Column 11 is read as the type code. An unknown type gives a negative index and its
        // option is passed over, since the array has no list for it.
        const int tipo = opciones_priv::IndiceTipo(rtl::Trim(opcion[0][11]));
        if (tipo < 0) continue;
        // The option's catalogue row holds its display texts two columns
        // right of where "Q_Opc_Plan" answers them.
        const int columna = opciones_priv::TiposOpcion()[tipo].ColumnaOpcPlan + 2;
        Setup_Plan::OpcionesPlan[tipo].push_back({rtl::Trim(opcion[0][0]), opcion[0][columna]});
    }
    return true;
}

// Copies PLAN and the option lists to the controls, on opening and again after the add dialog or a
// removal. EstaMostrando is raised meanwhile to mark that the code, not the user, is writing.
void TF_Setup_Plan::MuestraOpcionesdelPlan()
{
    EstaMostrando = true;
    const std::pair<ui::TCheckBox*, std::string F::*> banderas[] = {
        {CH_UN, &F::Disponible_UN},         {CH_Comercial, &F::Disponible_Comercial},
        {CH_Jefes_Comercial, &F::Disponible_JefesComerciales},
        {CH_Vitalicia, &F::Pension_Vitalicia}, {CH_Temporal, &F::Pension_Temporal},
        {Pago_Mensual, &F::Pago_Mensual},   {Pago_Bi, &F::Pago_BiMensual},
        {PAgo_Tri, &F::Pago_Trimestral},    {Pago_sem, &F::Pago_Semestral},
        {Pago_Anual, &F::Pago_Anual},       {MON_VAC, &F::Moneda_SolesVAC},
        {MON_NOMI, &F::Moneda_SolesAjustados}, {Mon_Dol, &F::Moneda_Dolares}};
    for (const auto& [casilla, campo] : banderas) casilla->Checked = PLAN.*campo == "S";

    R_Garantizado->ItemIndex = PLAN.Garantizado;
    R_Doble->ItemIndex = PLAN.DoblePension;
    R_Diferido->ItemIndex = PLAN.Diferido;
    muestraNumero(Min_Diferido, PLAN.Diferido_min);
    muestraNumero(Max_Diferido, PLAN.Diferido_Max);
    R_Gratificacion->ItemIndex = PLAN.Gratificacion == "S" ? 0 : 1;
    CH_Gar_Idem_Temp->Checked = PLAN.PG_Idem_Temporal == "S";
    CH_Primas_Idem->Checked = PLAN.Moneda_Iguales == "S";
    CH_100->Checked = PLAN.Fallec_100_Sob_100 == "S";
    CH_USD->Checked = PLAN.Fallec_100USD == "S";
    muestraNumero(Edad_Permanencia, PLAN.Edad_Permanencia);
    muestraNumero(Capital_Permanencia, PLAN.Capital_Permanencia);

    R_Fallecimiento->ItemIndex = PLAN.Seg_Fallec;
    R_Sobrev->ItemIndex = PLAN.Seg_Sob;
    muestraNumero(CE_MIn_Fallec, PLAN.Min_Fallec);
    muestraNumero(CE_Max_Fallec, PLAN.Max_Fallec);
    muestraNumero(CE_MIn_Sobrev, PLAN.Min_Sob);
    muestraNumero(CE_Max_Sobrev, PLAN.Max_Sob);
    R_Benef->ItemIndex = PLAN.Pension_Benef;
    R_Devolucion->ItemIndex = PLAN.Devolucion;
    R_GS->ItemIndex = PLAN.GS;
    RG_MonDevolucion->ItemIndex = PLAN.MonedaDevolucion;
    RG_PeriodoDevolucion->ItemIndex = PLAN.PeriodoDevolucion;

    const std::string devolucion[] = {PLAN.Dev_Mon_VAC, PLAN.Dev_Mon_PEN, PLAN.Dev_Mon_USD};
    const std::string sepelio[] = {PLAN.GS_Mon_VAC, PLAN.GS_Mon_PEN, PLAN.GS_Mon_USD};
    ui::TCheckBox* const casillasDev[] = {CH_Dev_VAC, CH_Dev_PEN, CH_Dev_USD};
    ui::TCheckBox* const casillasGS[] = {CH_GS_VAC, CH_GS_PEN, CH_GS_USD};
    for (int i = 0; i < 3; ++i) casillasDev[i]->Checked = false;
    for (int i = 0; i < 3; ++i) casillasDev[i]->Checked = devolucion[i] == "S";
    RG_MonGS->ItemIndex = PLAN.MonedaGS;
    RG_GS_Ingreso->ItemIndex = PLAN.GS_TipoIngreso;
    for (int i = 0; i < 3; ++i) casillasGS[i]->Checked = false;
    for (int i = 0; i < 3; ++i) casillasGS[i]->Checked = sepelio[i] == "S";
    muestraNumero(CE_GS_VAC_Min, PLAN.GS_Min_VAC);
    muestraNumero(CE_GS_VAC_Max, PLAN.GS_MAx_VAC);
    muestraNumero(CE_GS_PEN_Min, PLAN.GS_Min_PEN);
    muestraNumero(CE_GS_PEN_Max, PLAN.GS_MAx_PEN);
    muestraNumero(CE_GS_USD_Min, PLAN.GS_Min_USD);
    muestraNumero(CE_GS_USD_Max, PLAN.GS_MAx_USD);

    GB_MonedasDev->setEnabled(PLAN.MonedaDevolucion != 0);
    muestraNumero(CE_Dev_min, PLAN.Dev_min);
    muestraNumero(CE_Dev_max, PLAN.Dev_Max);
    RG_Dev_Ingreso->ItemIndex = PLAN.Dev_TipoIngreso;

    // The rules read the controls just set and may empty option lists, so they run after the
    // values above and before the grids below are drawn.
    aplicaReglasDeMuestra();
    TE_Estado->Text = PLAN.Estado;
    TE_Codigo->Text = PLAN.Codigo;

    for (const auto& [codigo, l] : listas_) {
        const std::vector<opciones_priv::TOpcion>& opciones = Setup_Plan::ListaDelTipo(codigo);
        // These grids have no heading row, so option r sits in row r. An empty list keeps one row
        // holding a space, which EliminaOpcion trims and refuses.
        l.Grilla->RowCount = std::max<int>(static_cast<int>(opciones.size()), 1);
        l.Grilla->Cells[0][0] = " ";
        for (std::size_t r = 0; r < opciones.size(); ++r) l.Grilla->Cells[0][static_cast<int>(r)] = opciones[r].Etiqueta;
    }

    // EDAD1 at 0 is taken as no limit table in the record, and the cells keep what they hold.
    // Otherwise each cell reads PLAN through its whole-number member pointer if that is set, else
    // through its decimal one.
    if (PLAN.EDAD1 != 0)
        for (const TCeldaLimite& c : CeldasLimite())
            muestraNumero(Celda(c.nombre), c.entero ? PLAN.*c.entero : PLAN.*c.decimal);
    EstaMostrando = false;
}

// Writes a number into a field without disturbing what the user typed. A stored text waiting in
// PLAN.Guardados is considered first, and only once; after that, text that cannot be read as a
// number is left alone, and so is a field that already holds the value.
void TF_Setup_Plan::muestraNumero(ui::TEdit* edit, double valor)
{
    // Just read, a stored value that the field's kind does not take shows
    // as stored ("18.5" in a whole field); a later redraw keeps what is typed.
    const auto par = ParDeControl().find(edit->objectName().toStdString());
    if (par != ParDeControl().end())
        if (const auto guardado = PLAN.Guardados.find(par->second); guardado != PLAN.Guardados.end()) {
            const std::string texto = TextoGuardado(edit, guardado->second, TextoNumero(valor));
            // Erased after its last use, since erasing invalidates the iterator. With the entry
            // gone, the next redraw takes the normal path below.
            PLAN.Guardados.erase(guardado);
            if (texto != TextoNumero(valor)) {
                edit->Text = texto;
                return;
            }
        }
    const TLecturaNumero lectura = LeeCampo(edit);
    if (!lectura) return;
    // With 10.5 in the record, a field showing "10.50" is not rewritten. A reading that carries no
    // Valor falls through and gets the number.
    if (lectura.Valor && *lectura.Valor == valor) return;  // already shows it, as typed
    edit->Text = TextoNumero(valor);
}

// A caption greys with the palette's disabled text colour.
void TF_Setup_Plan::ceroYDeshabilita(bool sinCobertura, std::initializer_list<ui::TEdit*> edits,
                                     std::initializer_list<QLabel*> rotulos)
{
    for (ui::TEdit* e : edits) {
        if (sinCobertura) e->setText("0");
        e->setEnabled(!sinCobertura);
    }
    for (QLabel* r : rotulos) r->setEnabled(!sinCobertura);
}

// Works from the controls, not from PLAN, so they must already show the record. In the radio
// groups item 2 means no coverage; the TP list depends on its tick box instead.
void TF_Setup_Plan::aplicaReglasDeMuestra()
{
    auto reglaLista = [this](const char* tipo, bool sinCobertura) {
        TListaOpciones& l = lista(tipo);
        l.Agregar->setEnabled(!sinCobertura);
        l.Eliminar->setEnabled(!sinCobertura);
        l.Titulo->setEnabled(!sinCobertura);
        // The options are dropped, not hidden: choosing coverage again starts with an empty list.
        if (sinCobertura) Setup_Plan::ListaDelTipo(tipo).clear();
    };
    reglaLista("TP", !CH_Temporal->Checked);
    reglaLista("PG", R_Garantizado->ItemIndex == 2);
    reglaLista("DB", R_Doble->ItemIndex == 2);
    // Unlike the death and survivor limits below, the deferral limits keep their numbers when
    // disabled.
    const bool sinDiferido = R_Diferido->ItemIndex == 2;
    for (QWidget* w : std::initializer_list<QWidget*>{Min_Diferido, Max_Diferido, LB_MinDiferido, LB_MaxDiferido})
        w->setEnabled(!sinDiferido);
    ceroYDeshabilita(R_Fallecimiento->ItemIndex == 2, {CE_MIn_Fallec, CE_Max_Fallec}, {LB_MinFallec, LB_MaxFallec});
    // The record is zeroed with the fields; otherwise a redraw after coverage is chosen again
    // would bring the old limits back.
    if (R_Fallecimiento->ItemIndex == 2) PLAN.Min_Fallec = PLAN.Max_Fallec = 0;
    ceroYDeshabilita(R_Sobrev->ItemIndex == 2, {CE_MIn_Sobrev, CE_Max_Sobrev}, {LB_MinSobrev, LB_MaxSobrev});
    if (R_Sobrev->ItemIndex == 2) PLAN.Min_Sob = PLAN.Max_Sob = 0;
}

void TF_Setup_Plan::celdasEditables(bool editables)
{
    for (const TCeldaLimite& c : CeldasLimite()) {
        ui::TEdit* edit = Celda(c.nombre);
        // Read-only rather than disabled, with the background as the sign: Aqua when open to
        // typing, the window's colour when not.
        edit->ReadOnly = !editables;
        QPalette paleta = edit->palette();
        paleta.setColor(QPalette::Base, editables ? Aqua : palette().color(QPalette::Window));
        edit->setPalette(paleta);
    }
}

// The locked state (or, unlocked, the editable one): only the adjustment
// list and the limit tables stay open.
void TF_Setup_Plan::bloquea(bool bloqueado)
{
    BB_Grabar->setEnabled(!bloqueado);
    TE_NombrePlan->ReadOnly = bloqueado;
    for (QWidget* w : std::initializer_list<QWidget*>{GB_Disponible, GB_Pension, GB_Pago, GB_Monedas, GB_Fallec,
                                                      GB_Sobrev, GB_Benef})
        w->setEnabled(!bloqueado);
    // Pages are named by position, so moving or inserting a tab means changing this list.
    // Disabling a page disables every control on it; the pages not listed keep their state.
    for (int pagina : {0, 1, 3, 6, 7}) PC->widget(pagina)->setEnabled(!bloqueado);
    for (const char* tipo : {"PG", "DB", "TP", "AJ"}) {
        lista(tipo).Agregar->setEnabled(!bloqueado);
        lista(tipo).Eliminar->setEnabled(!bloqueado);
    }
}

void TF_Setup_Plan::BB_EditarClick()
{
    if (!Pregunta(this, "Editara el Plan : " + TE_NombrePlan->Text.get() + ". ¿Desea continuar?")) return;
    bloquea(false);
    Edita = true;
    RG_FALLEC_SUPERV->setEnabled(true);
    TE_Codigo->Text = "";
    TE_Estado->Text = "";
    BB_Habilita->setVisible(false);
    BB_deshabilita->setVisible(false);
    celdasEditables(true);
}

void TF_Setup_Plan::AgregaOpcion(const std::string& tipo)
{
    // The call to AbreDialogo carries no type, so it is left in this global first. The redraw
    // follows whatever the dialog's result.
    Setup_Plan::Tipo_a_Agregar = tipo;
    if (AbreDialogo(F_SETUP_Agrega_Opc_Plan, this) == ui::mrOk) MarkValuesTyped();  // an option added, not yet saved
    MuestraOpcionesdelPlan();
}

void TF_Setup_Plan::EliminaOpcion(const std::string& tipo)
{
    const TListaOpciones& l = lista(tipo);
    std::vector<opciones_priv::TOpcion>& opciones = Setup_Plan::ListaDelTipo(tipo);
    const int r = l.Grilla->Row;
    const std::string texto = l.Grilla->Cells[0][r];
    if (rtl::Trim(texto).empty() || opciones.empty() || r < 0 || r >= static_cast<int>(opciones.size())) {
        Advierte(this, "Debe seleccionar una opcion. Intente nuevamente");
        return;
    }
    if (!Pregunta(this, "Eliminara " + texto + " ¿Desea continuar?")) return;
    // With options A, B and C and row 1 current, B goes and C moves to index 1; the redraw then
    // puts C in row 1 to match.
    opciones.erase(opciones.begin() + r);
    MarkValuesTyped();
    MuestraOpcionesdelPlan();
}

void TF_Setup_Plan::BB_LOGClick()
{
    // The editor is passed along because TF_SETUP_PlanLog's constructor looks for a parent of this
    // type to take the plan's name from.
    AbreDialogo(F_SETUP_PlanLog, this);
}

void TF_Setup_Plan::SB_SalirClick()
{
    Close();
}
