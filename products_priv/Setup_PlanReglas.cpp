// The plan editor's change rules.
#include <optional>
#include <type_traits>

#include "COT_GENERALES.h"
#include "CampoNumero.h"
#include "Comun_Priv.h"
#include "Setup_Plan.h"
#include "Setup_PlanCeldas.h"
#include "rtl/SysUtils.h"

using namespace Setup_Plan;
using productos_priv::Advierte;
using productos_priv::Informa;
using productos_priv::Pregunta;

// ---------------------------------------------------------------------------
// Change rules. A guarded rule does nothing while the display fills the
// controls; a tick or choice set from code runs its rule, only on change.

void TF_Setup_Plan::reglaCasilla(ui::TCheckBox* casilla, std::string TFilaPlan::*campo)
{
    // The member pointer is captured by value, so this one handler serves any tick with a text
    // flag. The record is written before the redisplay; otherwise the display would put the old
    // value back over the user's click.
    connect(casilla, &ui::TCheckBox::OnClick, this, [this, casilla, campo] {
        if (EstaMostrando) return;
        PLAN.*campo = SN(casilla->Checked);
        MuestraOpcionesdelPlan();
    });
}

// Same pattern as reglaCasilla for choice groups, storing the chosen index itself, which is -1
// when nothing is chosen.
void TF_Setup_Plan::reglaEleccion(ui::TRadioGroup* grupo, int TFilaPlan::*campo)
{
    connect(grupo, &ui::TRadioGroup::OnClick, this, [this, grupo, campo] {
        if (EstaMostrando) return;
        PLAN.*campo = grupo->ItemIndex;
        MuestraOpcionesdelPlan();
    });
}

// Connects every control to its rule. It needs the controls and limit cells to exist already, and
// it must run once per form: a second call would connect the handlers again and each change would
// run its rule twice.
void TF_Setup_Plan::conectaReglas()
{
    // Ticks whose rule is simply to copy the flag and redisplay. Those that affect other controls
    // have their own handlers below.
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
        // Must be stored before the other tick is set: that assignment can run the other tick's
        // rule, whose redisplay would otherwise still see the old commercial flag.
        PLAN.Disponible_Comercial = SN(CH_Comercial->Checked);
        CH_Jefes_Comercial->Checked = CH_Comercial->Checked.get();
        // Needed even though the other tick has its own rule, because that rule does not run when
        // the tick already had the right value.
        PLAN.Disponible_JefesComerciales = PLAN.Disponible_Comercial;
        MuestraOpcionesdelPlan();
    });
    connect(CH_Jefes_Comercial, &ui::TCheckBox::OnClick, this, [this] {
        if (EstaMostrando) return;
        // The managers' tick cannot be removed while the commercial one is set. Ticking it again
        // triggers this handler a second time, and that nested run writes the record, so the outer
        // run has nothing left to do.
        if (!CH_Jefes_Comercial->Checked && CH_Comercial->Checked) {
            CH_Jefes_Comercial->Checked = true;  // its own rule runs once more, ticked
            return;
        }
        PLAN.Disponible_JefesComerciales = SN(CH_Jefes_Comercial->Checked);
        MuestraOpcionesdelPlan();
    });
    connect(R_Gratificacion, &ui::TRadioGroup::OnClick, this, [this] {
        if (EstaMostrando) return;
        // Only index 0 gives "S"; no choice counts as "N", the reverse of the default used in
        // tomaCeldas.
        PLAN.Gratificacion = R_Gratificacion->ItemIndex == 0 ? "S" : "N";
        MuestraOpcionesdelPlan();
    });
    reglaEleccion(R_Garantizado, &F::Garantizado);
    reglaEleccion(R_Doble, &F::DoblePension);
    reglaEleccion(R_Benef, &F::Pension_Benef);

    // A coverage without cover zeroes its two edits, or empties its list.
    auto sinCobertura = [this](ui::TRadioGroup* grupo, int F::*campo, std::function<void()> vacia) {
        // Index 2 is the choice without cover. The reset runs after the index is stored and before
        // the redisplay, so the screen is drawn from a record that is already consistent. Other
        // choices keep the limits or list as they are.
        connect(grupo, &ui::TRadioGroup::OnClick, this, [this, grupo, campo, vacia] {
            if (EstaMostrando) return;
            PLAN.*campo = grupo->ItemIndex;
            if (grupo->ItemIndex == 2) vacia();
            MuestraOpcionesdelPlan();
        });
    };
    auto ceros = [](std::initializer_list<ui::TEdit*> edits, std::initializer_list<double F::*> decimales,
                    std::initializer_list<int F::*> enteros) {
        // Changing the text also runs the edit's own rule, but an edit that already shows "0"
        // sends no signal. The record is therefore zeroed directly as well: a deferral of 12 to 60
        // becomes 0 to 0 in both places.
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
    // Refund and funeral expenses have option lists instead of limits. An emptied list reaches the
    // save check as a total of 0.
    sinCobertura(R_Devolucion, &F::Devolucion, [] { Setup_Plan::ListaDelTipo("DV").clear(); });
    sinCobertura(R_GS, &F::GS, [] { Setup_Plan::ListaDelTipo("GS").clear(); });

    // Number edits: the record follows the value each holds, read once
    // through its kind; a text the kind refuses (a blank among them) leaves
    // the record as it was, and the save names the field.
    auto alCambiar = [this](std::initializer_list<ui::TEdit*> edits, std::function<void()> lee) {
        // A change in any edit of the group runs the same reader, which reads all the fields that
        // reader covers. Nothing is redisplayed here, so the user's typing is not overwritten
        // halfway through a number.
        for (ui::TEdit* e : edits)
            connect(e, &QLineEdit::textChanged, this, [this, lee] {
                if (!EstaMostrando) lee();
            });
    };
    // Works for both integer and decimal fields by converting to the destination's own type; a
    // value going into an integer field loses its fraction, 12.9 becoming 12.
    auto toma = [](const ui::TEdit* edit, auto& destino) {
        const TLecturaNumero lectura = LeeCampo(edit);
        if (lectura) destino = static_cast<std::remove_reference_t<decltype(destino)>>(*lectura.Valor);
    };
    alCambiar({CE_MIn_Fallec, CE_Max_Fallec, CE_MIn_Sobrev, CE_Max_Sobrev}, [this, toma] {
        toma(CE_MIn_Sobrev, PLAN.Min_Sob);
        toma(CE_Max_Sobrev, PLAN.Max_Sob);
        toma(CE_MIn_Fallec, PLAN.Min_Fallec);
        toma(CE_Max_Fallec, PLAN.Max_Fallec);
    });
    alCambiar({Min_Diferido, Max_Diferido}, [this, toma] {
        toma(Min_Diferido, PLAN.Diferido_min);
        toma(Max_Diferido, PLAN.Diferido_Max);
    });
    alCambiar({Edad_Permanencia}, [this, toma] { toma(Edad_Permanencia, PLAN.Edad_Permanencia); });
    alCambiar({Capital_Permanencia}, [this, toma] { toma(Capital_Permanencia, PLAN.Capital_Permanencia); });
    // The month edits only cause the refund amount to be read again. The months themselves stay in
    // their edits until tomaCeldas takes them during the save.
    alCambiar({CE_Dev_min, CE_PLazoDev_Min}, [this, toma] { toma(CE_Dev_min, PLAN.Dev_min); });
    alCambiar({CE_Dev_max, CE_PLazoDev_Max}, [this, toma] { toma(CE_Dev_max, PLAN.Dev_Max); });
    alCambiar({CE_GS_VAC_Min, CE_GS_VAC_Max, CE_GS_PEN_Min, CE_GS_PEN_Max, CE_GS_USD_Min, CE_GS_USD_Max},
              [this] { leeMontosGS(); });

    connect(RG_Dev_Ingreso, &ui::TRadioGroup::OnClick, this, [this] {
        if (!EstaMostrando) PLAN.Dev_TipoIngreso = RG_Dev_Ingreso->ItemIndex;
    });
    // The three refund currencies share one handler, which rereads all of them instead of working
    // out which was clicked.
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
            // Handles all three currencies whichever was clicked. Each pair of edits is enabled
            // first and disabled again only if its tick is off: unticking USD with 100 to 500 sets
            // both amounts to 0 and locks them, while a ticked currency keeps its amounts.
            for (const TMonedaGS& m : monedas) {
                PLAN.*m.bandera = SN(m.casilla->Checked);
                m.minimo->setEnabled(true);
                m.maximo->setEnabled(true);
                if (m.casilla->Checked) continue;
                m.minimo->setText("0");
                m.maximo->setText("0");
                // Zeroed directly too, since an edit already at "0" would not run leeMontosGS.
                PLAN.*m.min = 0;
                PLAN.*m.max = 0;
                m.minimo->setEnabled(false);
                m.maximo->setEnabled(false);
            }
        });

    // Unguarded: they run also while the display sets them.
    connect(RG_MonDevolucion, &ui::TRadioGroup::OnClick, this, [this] {
        // Index 0 means all currencies: the three are ticked and the group is locked. Any other
        // index leaves it open with the ticks as they were.
        GB_MonedasDev->setEnabled(true);
        if (RG_MonDevolucion->ItemIndex == 0) {
            // The flags are written here because during a display the ticks' own rule returns
            // early. Outside a display that rule runs for each tick that changes and may briefly
            // store a currency not yet ticked as off; the last change finds all three ticked and
            // settles the flags.
            PLAN.Dev_Mon_VAC = PLAN.Dev_Mon_PEN = PLAN.Dev_Mon_USD = "S";
            for (ui::TCheckBox* c : {CH_Dev_VAC, CH_Dev_PEN, CH_Dev_USD}) c->Checked = true;
            GB_MonedasDev->setEnabled(false);
        }
        PLAN.MonedaDevolucion = RG_MonDevolucion->ItemIndex;
    });
    connect(RG_PeriodoDevolucion, &ui::TRadioGroup::OnClick, this,
            [this] { PLAN.PeriodoDevolucion = RG_PeriodoDevolucion->ItemIndex; });
    connect(RG_MonGS, &ui::TRadioGroup::OnClick, this, [this] {
        // Same scheme as the refund currencies, but each tick is locked separately. Outside a
        // display, a tick that changes here also unlocks its amount edits through its own rule.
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
        // The handler keeps its own copy of the name, so it does not depend on the loop's entry
        // once this function has returned.
        const std::string nombre = c.nombre;
        connect(Celda(nombre), &QLineEdit::textChanged, this, [this, nombre] { celdaCambia(nombre); });
    }
}

// An entered cell typed outside a display writes its value into the record,
// so the next display shows it back instead of the value loaded.
void TF_Setup_Plan::celdaCambia(const std::string& nombre)
{
    // The display guard covers only the write to the record. The derived cells are recalculated in
    // either case, so they also follow values being loaded.
    if (!EstaMostrando)
        for (const TCeldaLimite& c : CeldasLimite())
            if (nombre == c.nombre) {
                const TLecturaNumero lectura = LeeCampo(Celda(nombre));
                // A refused text leaves the stored number alone, yet the recalculation below still
                // runs and blanks the cells derived from it.
                if (!lectura) continue;
                const double valor = *lectura.Valor;
                // Only the numeric fields are updated while typing; the matching text field is
                // written by tomaCeldas at save time.
                if (c.entero) PLAN.*c.entero = static_cast<int>(valor);
                if (c.decimal) PLAN.*c.decimal = valor;
            }
    CurrencyEdit1Change();
}

// Recalculates every derived cell of the limit tables on each call, whichever entered cell
// changed. Later steps copy cells filled by earlier ones, so their order matters.
void TF_Setup_Plan::CurrencyEdit1Change()
{
    auto texto = [this](const std::string& nombre) { return Celda(nombre)->Text.get(); };
    auto pon = [this](const std::string& nombre, const std::string& valor) {
        ui::TEdit* edit = Celda(nombre);
        // Writing only a differing text avoids needless change signals. If a written cell has a
        // change rule of its own, the nested recalculation stops once the texts agree.
        if (edit->Text.get() != valor) edit->Text = valor;
    };
    // A derived cell shows the value its entered cell reads through the
    // cell's kind, plus a step; nothing beside a blank cell or one its kind
    // refuses: no made-up age or limit.
    auto derivado = [this](const std::string& nombre, double paso) {
        const TLecturaNumero lectura = LeeCampo(Celda(nombre));
        return lectura.Valor ? TextoNumero(*lectura.Valor + paso) : std::string();
    };
    // Four age bands. A band starts one year after the previous one ends: a first limit of 65
    // makes the second band start at 66. The first band has no predecessor, so its start is not
    // derived.
    for (int r = 1; r <= 4; ++r) {
        const std::string n = std::to_string(r), previo = std::to_string(r - 1);
        if (r > 1) {
            pon("SUS_USD_Desde" + n, derivado("LimEdad" + previo, 1));
            pon("CR_USD_Desde" + n, derivado("LimEdad" + previo + "_C", 1));
        }
        // The fourth band takes its upper age from the copies after the loop, not from an entered
        // limit.
        if (r < 4) {
            pon("SUS_SOL_Hasta" + n, derivado("LimEdad" + n, 0));
            pon("CR_SOL_Hasta" + n, derivado("LimEdad" + n + "_C", 0));
            // Amount ranges continue a hundredth above the entered limit, so 1000 gives 1000.01
            // and two ranges never share a value.
            pon("SUS_USD_Rango" + n, derivado("LimUSD_2_" + n, 0.01));
            pon("SUS_SOL_Rango" + n, derivado("LimSol_2_" + n, 0.01));
        }
        // Copies the start age as text, so it must follow the step above that may just have
        // derived it.
        pon("SUS_SOL_Desde" + n, texto("SUS_USD_Desde" + n));
        pon("CR_USD_Rango" + n, derivado("LimC_USD_1_" + n, 0.01));
        pon("CR_SOL_Rango" + n, derivado("LimC_Sol_1_" + n, 0.01));
    }
    // The first start and last end are copied as they stand, blank included, from the table that
    // holds them.
    pon("CR_USD_Desde1", texto("SUS_USD_Desde1"));
    pon("CR_USD_Hasta4", texto("SUS_USD_Hasta4"));
    pon("SUS_SOL_Hasta4", texto("SUS_USD_Hasta4"));
    // Must come last: it copies cells filled by the loop and by the copies just above. The final
    // upper age thus passes from SUS_USD to CR_USD and then to CR_SOL within one call.
    for (const char* c : {"Desde1", "Desde2", "Desde3", "Desde4", "Hasta4"})
        pon(std::string("CR_SOL_") + c, texto(std::string("CR_USD_") + c));
}
