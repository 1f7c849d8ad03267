#include "Setup_Plan.h"

#include "COT_GENERALES.h"
#include "Comun_Priv.h"
#include "SETUP_PlanInicial.h"
#include "rtl/SysUtils.h"

namespace Setup_Plan {

TFilaPlan PLAN;
std::array<std::vector<opciones_priv::TOpcion>, opciones_priv::CantidadTipos> OpcionesPlan;
std::string Tipo_a_Agregar;

using SETUP_PlanInicial::NUMERO_PLAN;
using SETUP_PlanInicial::NUMERO_VERSION;
using productos_priv::Pares;

std::vector<opciones_priv::TOpcion>& ListaDelTipo(const std::string& tipo)
{
    return OpcionesPlan.at(static_cast<std::size_t>(opciones_priv::IndiceTipo(tipo)));
}

namespace {

// A highest-number query: its cell [0][0] plus one, 1 when empty; a cell that
// is no whole number raises.
int Siguiente(const char* consulta, const T_Param_Query_Cliente& params)
{
    T_ComboBox_line respuesta;
    Call_Query(consulta, params, respuesta);
    const std::string celda = rtl::Trim(respuesta[0][0]);
    return celda.empty() ? 1 : rtl::StrToInt(celda) + 1;
}

std::string Usuario()
{
    return std::to_string(UsuarioConectado);
}

void NoVigente(TTransaccion& t)
{
    t.Update("Q_NoVig_Plan", Pares({{"ID_PLAN", std::to_string(NUMERO_PLAN)}}));
}

void CierraLog(TTransaccion& t)
{
    t.Update("Q_Log_Deshabilita", Pares({{"ID_PLAN", std::to_string(NUMERO_PLAN)},
                                         {"USUARIO_DESHAB", Usuario()},
                                         {"FECHA_DESHAB", productos_priv::MomentoServidor()}}));
}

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

TResultadoTransaccion GrabaVersion(bool nuevo, bool edita)
{
    return EjecutaTransaccion([&](TTransaccion& t) {
        if (nuevo) NUMERO_PLAN = Siguiente("Q_Max_Plan", productos_priv::SinParametros());
        NUMERO_VERSION = Siguiente("Q_Max_VersionPlan", Pares({{"ID_PLAN", std::to_string(NUMERO_PLAN)}}));
        NoVigente(t);
        if (edita) CierraLog(t);
        AbreLog(t);
        t.Insert("Q_Ins_Plan", ParametrosInsPlan(PLAN, NUMERO_PLAN, NUMERO_VERSION, productos_priv::MomentoServidor()));
        for (int i : opciones_priv::OrdenPestanas())
            for (const opciones_priv::TOpcion& opcion : OpcionesPlan[i])
                t.Insert("Q_Ins_PlanDet", Pares({{"ID_PLAN", std::to_string(NUMERO_PLAN)},
                                                 {"VERS", std::to_string(NUMERO_VERSION)},
                                                 {"CODIGO", rtl::Trim(opcion.Codigo)}}));
    });
}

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

TResultadoTransaccion DeshabilitaPlan()
{
    return EjecutaTransaccion([](TTransaccion& t) {
        NoVigente(t);
        CierraLog(t);
    });
}

}  // namespace Setup_Plan

// ---------------------------------------------------------------------------
// The editor.

#include "COT_Rutinas.h"
#include "RevisaPlan.h"
#include "SETUP_Agrega_Opc_Plan.h"
#include "SETUP_PlanLog.h"

TF_Setup_Plan* F_Setup_Plan = nullptr;

using Setup_Plan::PLAN;
using productos_priv::Advierte;
using productos_priv::Informa;
using productos_priv::Pregunta;

namespace {

// An entered age or limit cell of the two limit tables and its record field.
struct TCeldaLimite {
    const char* nombre;
    std::string TFilaPlan::*texto;
    int TFilaPlan::*entero;     // an age
    double TFilaPlan::*decimal;  // a limit
};

using F = TFilaPlan;

const std::vector<TCeldaLimite>& CeldasLimite()
{
    static const std::vector<TCeldaLimite> celdas = {
        {"LimEdad1", &F::LimEdad1, &F::EDAD1, nullptr},
        {"LimEdad2", &F::LimEdad2, &F::EDAD2, nullptr},
        {"LimEdad3", &F::LimEdad3, &F::EDAD3, nullptr},
        {"LimSol_1_1", &F::LimSol_1_1, nullptr, &F::SOL_L1},
        {"LimSol_2_1", &F::LimSol_2_1, nullptr, &F::SOL_L2},
        {"LimSol_1_2", &F::LimSol_1_2, nullptr, &F::SOL_L3},
        {"LimSol_2_2", &F::LimSol_2_2, nullptr, &F::SOL_L4},
        {"LimSol_1_3", &F::LimSol_1_3, nullptr, &F::SOL_L5},
        {"LimSol_2_3", &F::LimSol_2_3, nullptr, &F::SOL_L6},
        {"LimUSD_1_1", &F::LimUSD_1_1, nullptr, &F::DOL_L1},
        {"LimUSD_2_1", &F::LimUSD_2_1, nullptr, &F::DOL_L2},
        {"LimUSD_1_2", &F::LimUSD_1_2, nullptr, &F::DOL_L3},
        {"LimUSD_2_2", &F::LimUSD_2_2, nullptr, &F::DOL_L4},
        {"LimUSD_1_3", &F::LimUSD_1_3, nullptr, &F::DOL_L5},
        {"LimUSD_2_3", &F::LimUSD_2_3, nullptr, &F::DOL_L6},
        {"LimC_Sol_1_1", &F::LimC_Sol_1_1, nullptr, &F::SOL_C1},
        {"LimC_Sol_1_2", &F::LimC_Sol_1_2, nullptr, &F::SOL_C2},
        {"LimC_Sol_1_3", &F::LimC_Sol_1_3, nullptr, &F::SOL_C3},
        {"LimC_Sol_1_4", &F::LimC_Sol_1_4, nullptr, &F::SOL_C4},
        {"LimC_USD_1_1", &F::LimC_USD_1_1, nullptr, &F::DOL_C1},
        {"LimC_USD_1_2", &F::LimC_USD_1_2, nullptr, &F::DOL_C2},
        {"LimC_USD_1_3", &F::LimC_USD_1_3, nullptr, &F::DOL_C3},
        {"LimC_USD_1_4", &F::LimC_USD_1_4, nullptr, &F::DOL_C4},
        {"LimEdad1_C", &F::LimEdad1_C, &F::EDAD1_C, nullptr},
        {"LimEdad2_C", &F::LimEdad2_C, &F::EDAD2_C, nullptr},
        {"LimEdad3_C", &F::LimEdad3_C, &F::EDAD3_C, nullptr},
    };
    return celdas;
}

// The number edits the save checks besides the limit cells.
const char* const EditsNumericos[] = {"Min_Diferido",  "Max_Diferido",  "Edad_Permanencia", "Capital_Permanencia",
                                      "CE_MIn_Fallec", "CE_Max_Fallec", "CE_MIn_Sobrev",    "CE_Max_Sobrev",
                                      "CE_Dev_min",    "CE_Dev_max",    "CE_PLazoDev_Min",  "CE_PLazoDev_Max",
                                      "CE_GS_VAC_Min", "CE_GS_VAC_Max", "CE_GS_PEN_Min",    "CE_GS_PEN_Max",
                                      "CE_GS_USD_Min", "CE_GS_USD_Max"};

const QColor Aqua(0x00, 0xFF, 0xFF);

std::string SN(bool marcado)
{
    return marcado ? "S" : "N";
}

}  // namespace

// ---------------------------------------------------------------------------
// Change rules. A guarded rule does nothing while the display fills the
// controls; a tick or choice set from code runs its rule, only on change.

void TF_Setup_Plan::reglaCasilla(ui::TCheckBox* casilla, std::string TFilaPlan::*campo)
{
    connect(casilla, &ui::TCheckBox::OnClick, this, [this, casilla, campo] {
        if (EstaMostrando) return;
        PLAN.*campo = SN(casilla->Checked);
        MuestraOpcionesdelPlan();
    });
}

void TF_Setup_Plan::reglaEleccion(ui::TRadioGroup* grupo, int TFilaPlan::*campo)
{
    connect(grupo, &ui::TRadioGroup::OnClick, this, [this, grupo, campo] {
        if (EstaMostrando) return;
        PLAN.*campo = grupo->ItemIndex;
        MuestraOpcionesdelPlan();
    });
}

void TF_Setup_Plan::conectaReglas()
{
    const std::pair<ui::TCheckBox*, std::string F::*> casillas[] = {
        {CH_Vitalicia, &F::Pension_Vitalicia}, {CH_Temporal, &F::Pension_Temporal},
        {CH_UN, &F::Disponible_UN},            {Pago_Mensual, &F::Pago_Mensual},
        {Pago_Bi, &F::Pago_BiMensual},         {PAgo_Tri, &F::Pago_Trimestral},
        {Pago_sem, &F::Pago_Semestral},        {Pago_Anual, &F::Pago_Anual},
        {MON_VAC, &F::Moneda_SolesVAC},        {MON_NOMI, &F::Moneda_SolesAjustados},
        {Mon_Dol, &F::Moneda_Dolares},         {CH_100, &F::Fallec_100_Sob_100},
        {CH_USD, &F::Fallec_100USD},           {CH_Gar_Idem_Temp, &F::PG_Idem_Temporal},
        {CH_Primas_Idem, &F::Moneda_Iguales}};
    for (const auto& [casilla, campo] : casillas) reglaCasilla(casilla, campo);

    connect(CH_Comercial, &ui::TCheckBox::OnClick, this, [this] {
        if (EstaMostrando) return;
        PLAN.Disponible_Comercial = SN(CH_Comercial->Checked);
        CH_Jefes_Comercial->Checked = CH_Comercial->Checked.get();
        PLAN.Disponible_JefesComerciales = PLAN.Disponible_Comercial;
        MuestraOpcionesdelPlan();
    });
    connect(CH_Jefes_Comercial, &ui::TCheckBox::OnClick, this, [this] {
        if (EstaMostrando) return;
        if (!CH_Jefes_Comercial->Checked && CH_Comercial->Checked) {
            CH_Jefes_Comercial->Checked = true;  // its own rule runs once more, ticked
            return;
        }
        PLAN.Disponible_JefesComerciales = SN(CH_Jefes_Comercial->Checked);
        MuestraOpcionesdelPlan();
    });
    connect(R_Gratificacion, &ui::TRadioGroup::OnClick, this, [this] {
        if (EstaMostrando) return;
        PLAN.Gratificacion = R_Gratificacion->ItemIndex == 0 ? "S" : "N";
        MuestraOpcionesdelPlan();
    });
    reglaEleccion(R_Garantizado, &F::Garantizado);
    reglaEleccion(R_Doble, &F::DoblePension);
    reglaEleccion(R_Benef, &F::Pension_Benef);

    // A coverage without cover zeroes its two edits, or empties its list.
    auto sinCobertura = [this](ui::TRadioGroup* grupo, int F::*campo, std::function<void()> vacia) {
        connect(grupo, &ui::TRadioGroup::OnClick, this, [this, grupo, campo, vacia] {
            if (EstaMostrando) return;
            PLAN.*campo = grupo->ItemIndex;
            if (grupo->ItemIndex == 2) vacia();
            MuestraOpcionesdelPlan();
        });
    };
    auto ceros = [](std::initializer_list<ui::TEdit*> edits, std::initializer_list<double F::*> decimales,
                    std::initializer_list<int F::*> enteros) {
        for (ui::TEdit* e : edits) e->setText("0");
        for (auto d : decimales) PLAN.*d = 0;
        for (auto i : enteros) PLAN.*i = 0;
    };
    sinCobertura(R_Fallecimiento, &F::Seg_Fallec,
                 [=, this] { ceros({CE_MIn_Fallec, CE_Max_Fallec}, {&F::Min_Fallec, &F::Max_Fallec}, {}); });
    sinCobertura(R_Sobrev, &F::Seg_Sob,
                 [=, this] { ceros({CE_MIn_Sobrev, CE_Max_Sobrev}, {&F::Min_Sob, &F::Max_Sob}, {}); });
    sinCobertura(R_Diferido, &F::Diferido,
                 [=, this] { ceros({Min_Diferido, Max_Diferido}, {}, {&F::Diferido_min, &F::Diferido_Max}); });
    sinCobertura(R_Devolucion, &F::Devolucion, [] { Setup_Plan::ListaDelTipo("DV").clear(); });
    sinCobertura(R_GS, &F::GS, [] { Setup_Plan::ListaDelTipo("GS").clear(); });

    // Number edits: the record follows what they hold, 0 when unreadable.
    auto alCambiar = [this](std::initializer_list<ui::TEdit*> edits, std::function<void()> lee) {
        for (ui::TEdit* e : edits)
            connect(e, &QLineEdit::textChanged, this, [this, lee] {
                if (!EstaMostrando) lee();
            });
    };
    using productos_priv::Entero;
    using productos_priv::Numero;
    alCambiar({CE_MIn_Fallec, CE_Max_Fallec, CE_MIn_Sobrev, CE_Max_Sobrev}, [this] {
        PLAN.Min_Sob = Numero(CE_MIn_Sobrev->Text);
        PLAN.Max_Sob = Numero(CE_Max_Sobrev->Text);
        PLAN.Min_Fallec = Numero(CE_MIn_Fallec->Text);
        PLAN.Max_Fallec = Numero(CE_Max_Fallec->Text);
    });
    alCambiar({Min_Diferido, Max_Diferido}, [this] {
        PLAN.Diferido_min = Entero(Min_Diferido->Text);
        PLAN.Diferido_Max = Entero(Max_Diferido->Text);
    });
    alCambiar({Edad_Permanencia}, [this] { PLAN.Edad_Permanencia = Entero(Edad_Permanencia->Text); });
    alCambiar({Capital_Permanencia}, [this] { PLAN.Capital_Permanencia = Entero(Capital_Permanencia->Text); });
    alCambiar({CE_Dev_min, CE_PLazoDev_Min}, [this] { PLAN.Dev_min = Numero(CE_Dev_min->Text); });
    alCambiar({CE_Dev_max, CE_PLazoDev_Max}, [this] { PLAN.Dev_Max = Numero(CE_Dev_max->Text); });
    alCambiar({CE_GS_VAC_Min, CE_GS_VAC_Max, CE_GS_PEN_Min, CE_GS_PEN_Max, CE_GS_USD_Min, CE_GS_USD_Max},
              [this] { leeMontosGS(); });

    connect(RG_Dev_Ingreso, &ui::TRadioGroup::OnClick, this, [this] {
        if (!EstaMostrando) PLAN.Dev_TipoIngreso = RG_Dev_Ingreso->ItemIndex;
    });
    for (ui::TCheckBox* moneda : {CH_Dev_VAC, CH_Dev_PEN, CH_Dev_USD})
        connect(moneda, &ui::TCheckBox::OnClick, this, [this] {
            if (EstaMostrando) return;
            PLAN.Dev_Mon_VAC = SN(CH_Dev_VAC->Checked);
            PLAN.Dev_Mon_PEN = SN(CH_Dev_PEN->Checked);
            PLAN.Dev_Mon_USD = SN(CH_Dev_USD->Checked);
        });
    for (ui::TCheckBox* moneda : {CH_GS_VAC, CH_GS_PEN, CH_GS_USD})
        connect(moneda, &ui::TCheckBox::OnClick, this, [this] {
            if (EstaMostrando) return;
            struct TMonedaGS {
                ui::TCheckBox* casilla;
                std::string F::*bandera;
                ui::TEdit *minimo, *maximo;
                double F::*min;
                double F::*max;
            };
            const TMonedaGS monedas[] = {
                {CH_GS_VAC, &F::GS_Mon_VAC, CE_GS_VAC_Min, CE_GS_VAC_Max, &F::GS_Min_VAC, &F::GS_MAx_VAC},
                {CH_GS_PEN, &F::GS_Mon_PEN, CE_GS_PEN_Min, CE_GS_PEN_Max, &F::GS_Min_PEN, &F::GS_MAx_PEN},
                {CH_GS_USD, &F::GS_Mon_USD, CE_GS_USD_Min, CE_GS_USD_Max, &F::GS_Min_USD, &F::GS_MAx_USD}};
            for (const TMonedaGS& m : monedas) {
                PLAN.*m.bandera = SN(m.casilla->Checked);
                m.minimo->setEnabled(true);
                m.maximo->setEnabled(true);
                if (m.casilla->Checked) continue;
                m.minimo->setText("0");
                m.maximo->setText("0");
                PLAN.*m.min = 0;
                PLAN.*m.max = 0;
                m.minimo->setEnabled(false);
                m.maximo->setEnabled(false);
            }
        });

    // Unguarded: they run also while the display sets them.
    connect(RG_MonDevolucion, &ui::TRadioGroup::OnClick, this, [this] {
        GB_MonedasDev->setEnabled(true);
        if (RG_MonDevolucion->ItemIndex == 0) {
            PLAN.Dev_Mon_VAC = PLAN.Dev_Mon_PEN = PLAN.Dev_Mon_USD = "S";
            for (ui::TCheckBox* c : {CH_Dev_VAC, CH_Dev_PEN, CH_Dev_USD}) c->Checked = true;
            GB_MonedasDev->setEnabled(false);
        }
        PLAN.MonedaDevolucion = RG_MonDevolucion->ItemIndex;
    });
    connect(RG_PeriodoDevolucion, &ui::TRadioGroup::OnClick, this,
            [this] { PLAN.PeriodoDevolucion = RG_PeriodoDevolucion->ItemIndex; });
    connect(RG_MonGS, &ui::TRadioGroup::OnClick, this, [this] {
        for (ui::TCheckBox* c : {CH_GS_VAC, CH_GS_PEN, CH_GS_USD}) c->setEnabled(true);
        if (RG_MonGS->ItemIndex == 0) {
            PLAN.GS_Mon_VAC = PLAN.GS_Mon_PEN = PLAN.GS_Mon_USD = "S";
            for (ui::TCheckBox* c : {CH_GS_VAC, CH_GS_PEN, CH_GS_USD}) {
                c->setEnabled(false);
                c->Checked = true;
            }
        }
        PLAN.MonedaGS = RG_MonGS->ItemIndex;
    });
    connect(RG_GS_Ingreso, &ui::TRadioGroup::OnClick, this,
            [this] { PLAN.GS_TipoIngreso = RG_GS_Ingreso->ItemIndex; });

    for (const TCeldaLimite& c : CeldasLimite()) {
        const std::string nombre = c.nombre;
        connect(Celda(nombre), &QLineEdit::textChanged, this, [this, nombre] { celdaCambia(nombre); });
    }
}

// An entered cell typed outside a display writes its value into the record,
// so the next display shows it back instead of the value loaded.
void TF_Setup_Plan::celdaCambia(const std::string& nombre)
{
    if (!EstaMostrando)
        for (const TCeldaLimite& c : CeldasLimite())
            if (nombre == c.nombre) {
                const std::string texto = Celda(nombre)->Text;
                if (c.entero) PLAN.*c.entero = productos_priv::Entero(texto);
                if (c.decimal) PLAN.*c.decimal = productos_priv::Numero(texto);
            }
    CurrencyEdit1Change();
}

void TF_Setup_Plan::CurrencyEdit1Change()
{
    auto texto = [this](const std::string& nombre) { return Celda(nombre)->Text.get(); };
    auto pon = [this](const std::string& nombre, const std::string& valor) {
        ui::TEdit* edit = Celda(nombre);
        if (edit->Text.get() != valor) edit->Text = valor;
    };
    auto siguiente = [&](const std::string& nombre) { return std::to_string(productos_priv::Entero(texto(nombre)) + 1); };
    auto masCentavo = [&](const std::string& nombre) { return rtl::FloatToStr(productos_priv::Numero(texto(nombre)) + 0.01); };
    for (int r = 1; r <= 4; ++r) {
        const std::string n = std::to_string(r), previo = std::to_string(r - 1);
        if (r > 1) {
            pon("SUS_USD_Desde" + n, siguiente("LimEdad" + previo));
            pon("CR_USD_Desde" + n, siguiente("LimEdad" + previo + "_C"));
        }
        if (r < 4) {
            pon("SUS_SOL_Hasta" + n, texto("LimEdad" + n));
            pon("CR_SOL_Hasta" + n, texto("LimEdad" + n + "_C"));
            pon("SUS_USD_Rango" + n, masCentavo("LimUSD_2_" + n));
            pon("SUS_SOL_Rango" + n, masCentavo("LimSol_2_" + n));
        }
        pon("SUS_SOL_Desde" + n, texto("SUS_USD_Desde" + n));
        pon("CR_USD_Rango" + n, masCentavo("LimC_USD_1_" + n));
        pon("CR_SOL_Rango" + n, masCentavo("LimC_Sol_1_" + n));
    }
    pon("CR_USD_Desde1", texto("SUS_USD_Desde1"));
    pon("CR_USD_Hasta4", texto("SUS_USD_Hasta4"));
    pon("SUS_SOL_Hasta4", texto("SUS_USD_Hasta4"));
    for (const char* c : {"Desde1", "Desde2", "Desde3", "Desde4", "Hasta4"})
        pon(std::string("CR_SOL_") + c, texto(std::string("CR_USD_") + c));
}

// ---------------------------------------------------------------------------
// Opening, loading and display.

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

    if (Origen == "CREA") {
        RG_FALLEC_SUPERV->setEnabled(true);
        for (std::string F::*bandera :
             {&F::Disponible_UN, &F::Disponible_Comercial, &F::Disponible_JefesComerciales, &F::Pension_Vitalicia,
              &F::Pension_Temporal, &F::Pago_Mensual, &F::Pago_BiMensual, &F::Pago_Trimestral, &F::Pago_Semestral,
              &F::Pago_Anual, &F::Moneda_SolesVAC, &F::Moneda_SolesAjustados, &F::Moneda_Dolares})
            PLAN.*bandera = "S";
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
    if (rtl::Trim(respuesta[0][0]).empty()) {
        Advierte(this, "No se pudo recuperar la informacion. Intente nuevamente.");
        return false;
    }
    PLAN.Codigo = std::to_string(NUMERO_PLAN) + " - " + std::to_string(NUMERO_VERSION);
    {
        // The name and description show even when a later cell cannot be read.
        struct MuestraTextos {
            TF_Setup_Plan* f;
            ~MuestraTextos()
            {
                f->TE_NombrePlan->Text = PLAN.Nombre;
                f->TE_Descripcion->Text = PLAN.Descripcion;
            }
        } muestraTextos{this};
        LeeFilaPlan(respuesta, PLAN);
    }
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
        const int tipo = opciones_priv::IndiceTipo(rtl::Trim(opcion[0][11]));
        if (tipo < 0) continue;
        // The option's catalogue row holds its display texts two columns
        // right of where "Q_Opc_Plan" answers them.
        const int columna = opciones_priv::TiposOpcion()[tipo].ColumnaOpcPlan + 2;
        Setup_Plan::OpcionesPlan[tipo].push_back({rtl::Trim(opcion[0][0]), opcion[0][columna]});
    }
    return true;
}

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
    Min_Diferido->Text = std::to_string(PLAN.Diferido_min);
    Max_Diferido->Text = std::to_string(PLAN.Diferido_Max);
    R_Gratificacion->ItemIndex = PLAN.Gratificacion == "S" ? 0 : 1;
    CH_Gar_Idem_Temp->Checked = PLAN.PG_Idem_Temporal == "S";
    CH_Primas_Idem->Checked = PLAN.Moneda_Iguales == "S";
    CH_100->Checked = PLAN.Fallec_100_Sob_100 == "S";
    CH_USD->Checked = PLAN.Fallec_100USD == "S";
    Edad_Permanencia->Text = std::to_string(PLAN.Edad_Permanencia);
    Capital_Permanencia->Text = std::to_string(PLAN.Capital_Permanencia);

    R_Fallecimiento->ItemIndex = PLAN.Seg_Fallec;
    R_Sobrev->ItemIndex = PLAN.Seg_Sob;
    CE_MIn_Fallec->Text = rtl::FloatToStr(PLAN.Min_Fallec);
    CE_Max_Fallec->Text = rtl::FloatToStr(PLAN.Max_Fallec);
    CE_MIn_Sobrev->Text = rtl::FloatToStr(PLAN.Min_Sob);
    CE_Max_Sobrev->Text = rtl::FloatToStr(PLAN.Max_Sob);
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
    CE_GS_VAC_Min->Text = rtl::FloatToStr(PLAN.GS_Min_VAC);
    CE_GS_VAC_Max->Text = rtl::FloatToStr(PLAN.GS_MAx_VAC);
    CE_GS_PEN_Min->Text = rtl::FloatToStr(PLAN.GS_Min_PEN);
    CE_GS_PEN_Max->Text = rtl::FloatToStr(PLAN.GS_MAx_PEN);
    CE_GS_USD_Min->Text = rtl::FloatToStr(PLAN.GS_Min_USD);
    CE_GS_USD_Max->Text = rtl::FloatToStr(PLAN.GS_MAx_USD);

    GB_MonedasDev->setEnabled(PLAN.MonedaDevolucion != 0);
    CE_Dev_min->Text = rtl::FloatToStr(PLAN.Dev_min);
    CE_Dev_max->Text = rtl::FloatToStr(PLAN.Dev_Max);
    RG_Dev_Ingreso->ItemIndex = PLAN.Dev_TipoIngreso;

    aplicaReglasDeMuestra();
    TE_Estado->Text = PLAN.Estado;
    TE_Codigo->Text = PLAN.Codigo;

    for (const auto& [codigo, l] : listas_) {
        const std::vector<opciones_priv::TOpcion>& opciones = Setup_Plan::ListaDelTipo(codigo);
        l.Grilla->RowCount = std::max<int>(static_cast<int>(opciones.size()), 1);
        l.Grilla->Cells[0][0] = " ";
        for (std::size_t r = 0; r < opciones.size(); ++r) l.Grilla->Cells[0][static_cast<int>(r)] = opciones[r].Etiqueta;
    }

    if (PLAN.EDAD1 != 0)
        for (const TCeldaLimite& c : CeldasLimite())
            Celda(c.nombre)->Text = c.entero ? std::to_string(PLAN.*c.entero) : rtl::FloatToStr(PLAN.*c.decimal);
    EstaMostrando = false;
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

void TF_Setup_Plan::aplicaReglasDeMuestra()
{
    auto reglaLista = [this](const char* tipo, bool sinCobertura) {
        TListaOpciones& l = lista(tipo);
        l.Agregar->setEnabled(!sinCobertura);
        l.Eliminar->setEnabled(!sinCobertura);
        l.Titulo->setEnabled(!sinCobertura);
        if (sinCobertura) Setup_Plan::ListaDelTipo(tipo).clear();
    };
    reglaLista("TP", !CH_Temporal->Checked);
    reglaLista("PG", R_Garantizado->ItemIndex == 2);
    reglaLista("DB", R_Doble->ItemIndex == 2);
    const bool sinDiferido = R_Diferido->ItemIndex == 2;
    for (QWidget* w : std::initializer_list<QWidget*>{Min_Diferido, Max_Diferido, LB_MinDiferido, LB_MaxDiferido})
        w->setEnabled(!sinDiferido);
    ceroYDeshabilita(R_Fallecimiento->ItemIndex == 2, {CE_MIn_Fallec, CE_Max_Fallec}, {LB_MinFallec, LB_MaxFallec});
    if (R_Fallecimiento->ItemIndex == 2) PLAN.Min_Fallec = PLAN.Max_Fallec = 0;
    ceroYDeshabilita(R_Sobrev->ItemIndex == 2, {CE_MIn_Sobrev, CE_Max_Sobrev}, {LB_MinSobrev, LB_MaxSobrev});
    if (R_Sobrev->ItemIndex == 2) PLAN.Min_Sob = PLAN.Max_Sob = 0;
}

void TF_Setup_Plan::celdasEditables(bool editables)
{
    for (const TCeldaLimite& c : CeldasLimite()) {
        ui::TEdit* edit = Celda(c.nombre);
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
    Setup_Plan::Tipo_a_Agregar = tipo;
    AbreDialogo(F_SETUP_Agrega_Opc_Plan, this);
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
    opciones.erase(opciones.begin() + r);
    MuestraOpcionesdelPlan();
}

void TF_Setup_Plan::BB_LOGClick()
{
    AbreDialogo(F_SETUP_PlanLog, this);
}

void TF_Setup_Plan::SB_SalirClick()
{
    Close();
}

// ---------------------------------------------------------------------------
// Saving, enabling and disabling.

// The six funeral-expense amounts into the record, 0 when unreadable.
void TF_Setup_Plan::leeMontosGS()
{
    using productos_priv::Numero;
    PLAN.GS_Min_VAC = Numero(CE_GS_VAC_Min->Text);
    PLAN.GS_MAx_VAC = Numero(CE_GS_VAC_Max->Text);
    PLAN.GS_Min_PEN = Numero(CE_GS_PEN_Min->Text);
    PLAN.GS_MAx_PEN = Numero(CE_GS_PEN_Max->Text);
    PLAN.GS_Min_USD = Numero(CE_GS_USD_Min->Text);
    PLAN.GS_MAx_USD = Numero(CE_GS_USD_Max->Text);
}

// The record takes what the save reads from the screen.
void TF_Setup_Plan::tomaDePantalla()
{
    using productos_priv::Numero;
    PLAN.Devolucion = R_Devolucion->ItemIndex;
    PLAN.GS = R_GS->ItemIndex;
    PLAN.MonedaDevolucion = RG_MonDevolucion->ItemIndex;
    PLAN.PeriodoDevolucion = RG_PeriodoDevolucion->ItemIndex;
    PLAN.Dev_TipoIngreso = RG_Dev_Ingreso->ItemIndex;
    PLAN.GS_TipoIngreso = RG_GS_Ingreso->ItemIndex;
    PLAN.MonedaGS = RG_MonGS->ItemIndex;
    PLAN.Dev_min = Numero(CE_Dev_min->Text);
    PLAN.Dev_Max = Numero(CE_Dev_max->Text);
    leeMontosGS();
    PLAN.Dev_Mon_VAC = SN(CH_Dev_VAC->Checked);
    PLAN.Dev_Mon_PEN = SN(CH_Dev_PEN->Checked);
    PLAN.Dev_Mon_USD = SN(CH_Dev_USD->Checked);
    PLAN.GS_Mon_VAC = SN(CH_GS_VAC->Checked);
    PLAN.GS_Mon_PEN = SN(CH_GS_PEN->Checked);
    PLAN.GS_Mon_USD = SN(CH_GS_USD->Checked);
}

// The values the row sends from controls rather than from the record.
void TF_Setup_Plan::tomaCeldas()
{
    for (const TCeldaLimite& c : CeldasLimite()) PLAN.*c.texto = Celda(c.nombre)->Text;
    PLAN.Nombre = TE_NombrePlan->Text;
    PLAN.Descripcion = TE_Descripcion->Text;
    PLAN.PlazoDev_Min = CE_PLazoDev_Min->Text;
    PLAN.PlazoDev_Max = CE_PLazoDev_Max->Text;
    PLAN.TablaFumador = RG_TablaFumador->ItemIndex == 1 ? "N" : "S";
    PLAN.Temp_GS = RG_Temp_GS->ItemIndex == 1 ? "N" : "S";
    PLAN.Coti_Automatica = RG_Coti_Automatica->ItemIndex == 1 ? "N" : "S";
    PLAN.Fallec_Superv = RG_FALLEC_SUPERV->ItemIndex;
}

void TF_Setup_Plan::BB_GrabarClick()
{
    Setup_Plan::TEntradaPlan entrada;
    for (const char* nombre : EditsNumericos)
        entrada.Textos[nombre] = findChild<ui::TEdit*>(nombre)->Text.get();
    for (const TCeldaLimite& c : CeldasLimite()) entrada.Textos[c.nombre] = Celda(c.nombre)->Text.get();
    entrada.Nombre = TE_NombrePlan->Text;
    entrada.Descripcion = TE_Descripcion->Text;
    entrada.Devolucion = R_Devolucion->ItemIndex;
    entrada.Dev_TipoIngreso = RG_Dev_Ingreso->ItemIndex;
    entrada.TotalDevolucion = static_cast<int>(Setup_Plan::ListaDelTipo("DV").size());
    entrada.GS = R_GS->ItemIndex;
    entrada.GS_TipoIngreso = RG_GS_Ingreso->ItemIndex;
    entrada.TotalGS = static_cast<int>(Setup_Plan::ListaDelTipo("GS").size());
    entrada.MonedaGS = RG_MonGS->ItemIndex;
    entrada.GS_VAC = CH_GS_VAC->Checked;
    entrada.GS_PEN = CH_GS_PEN->Checked;
    entrada.GS_USD = CH_GS_USD->Checked;
    const std::string rechazo = Setup_Plan::RevisaPlan(entrada);
    if (!rechazo.empty()) {
        Advierte(this, rechazo);
        return;
    }
    tomaDePantalla();
    if (!Pregunta(this, "Grabara el Plan. ¿Desea continuar?")) return;
    tomaCeldas();

    TResultadoTransaccion resultado;
    {
        ui::BusyScope ocupado{BB_Grabar, BB_LOG, BB_Editar, SB_Salir};
        resultado = Setup_Plan::GrabaVersion(SETUP_PlanInicial::Origen == "CREA", Edita);
    }
    if (!resultado.exito) {
        // Refused or broken off, nothing was stored: the editor stays
        // editable, so the same input can be saved again.
        Informa(this, resultado.error.empty() ? "No se pudo actualizar la informacion. Intente nuevamente"
                                              : "Problemas para guardar la informacion. Intente nuevamente.");
        return;
    }
    Informa(this, "Plan grabado con exito.");
    bloquea();
    celdasEditables(false);
    Edita = false;
    RG_FALLEC_SUPERV->setEnabled(false);
    PLAN.Codigo = std::to_string(SETUP_PlanInicial::NUMERO_PLAN) + " - " +
                  std::to_string(SETUP_PlanInicial::NUMERO_VERSION);
    TE_Codigo->Text = PLAN.Codigo;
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
    if (!Pregunta(this, accion + " el Plan : " + TE_NombrePlan->Text.get() + ". ¿Desea continuar?")) return;
    TResultadoTransaccion resultado;
    {
        ui::BusyScope ocupado{comando, BB_LOG, BB_Editar, SB_Salir};
        resultado = escribe();
    }
    if (!resultado.exito) {
        Informa(this, resultado.error.empty() ? "No se pudo actualizar la informacion. Intente nuevamente"
                                              : "Problemas para realizar la operacion. Intente nuevamente.");
        return;
    }
    Informa(this, exito);
    comando->setVisible(false);
    PLAN.Estado = estado;
    MuestraOpcionesdelPlan();
}

void TF_Setup_Plan::BB_HabilitaClick()
{
    CambiaVigencia("Habilitara", BB_Habilita, Setup_Plan::HabilitaVersion, "Plan Habilitado con exito.", "Vigente");
}

void TF_Setup_Plan::BB_deshabilitaClick()
{
    CambiaVigencia("Deshabilitara", BB_deshabilita, Setup_Plan::DeshabilitaPlan, "Plan Deshabilitado con exito.",
                   "No Vigente");
}
