#include "PlanFila.h"

#include <optional>
#include <vector>

#include "COT_GENERALES.h"
#include "Comun_Priv.h"
#include "rtl/SysUtils.h"

namespace {

enum class TTipo {
    Texto,         // a text or flag, both ways
    Entero,        // a whole number, both ways
    EnteroCampo,   // a whole number of a number edit, both ways; a stored fraction is taken whole
    Decimal,       // a number, both ways
    CeldaEntera,   // sent as the number its cell reads, read back as a whole number into the record
    CeldaDecimal,  // sent as the number its cell reads, read back as a number into the record
    TextoNumero,   // an edit's whole number: sent as the number it reads (blank as blank), read back as text
    SiNo,          // a choice sent as "S"/"N"; read back "N" as "N", anything else "S"
    Ofrecido,      // "N" when the coverage choice is 2 (without it), else "S"; not read back
};

struct TCampoPlan {
    int par;
    const char* nombre;
    int columna;  // of "Q_Recupera_Plan"; -1 when not read back
    TTipo tipo;
    std::string TFilaPlan::*texto = nullptr;
    int TFilaPlan::*entero = nullptr;
    double TFilaPlan::*decimal = nullptr;
};

using F = TFilaPlan;

TCampoPlan Texto(int par, const char* nombre, int col, std::string F::*campo)
{
    return {par, nombre, col, TTipo::Texto, campo};
}
TCampoPlan Entero(int par, const char* nombre, int col, int F::*campo)
{
    return {par, nombre, col, TTipo::Entero, nullptr, campo};
}
TCampoPlan EnteroCampo(int par, const char* nombre, int col, int F::*campo)
{
    return {par, nombre, col, TTipo::EnteroCampo, nullptr, campo};
}
TCampoPlan Decimal(int par, const char* nombre, int col, double F::*campo)
{
    return {par, nombre, col, TTipo::Decimal, nullptr, nullptr, campo};
}
TCampoPlan CeldaEntera(int par, const char* nombre, std::string F::*celda, int F::*campo)
{
    return {par, nombre, par, TTipo::CeldaEntera, celda, campo};
}
TCampoPlan CeldaDecimal(int par, const char* nombre, std::string F::*celda, double F::*campo)
{
    return {par, nombre, par, TTipo::CeldaDecimal, celda, nullptr, campo};
}
TCampoPlan TextoNumero(int par, const char* nombre, int col, std::string F::*campo)
{
    return {par, nombre, col, TTipo::TextoNumero, campo};
}
TCampoPlan SiNo(int par, const char* nombre, int col, std::string F::*campo)
{
    return {par, nombre, col, TTipo::SiNo, campo};
}
TCampoPlan Ofrecido(int par, const char* nombre, int F::*eleccion)
{
    return {par, nombre, -1, TTipo::Ofrecido, nullptr, eleccion};
}

// A stored whole number of a number edit or cell; one an earlier version
// stored with a fraction is taken whole here (its text shows as stored, and
// the plan check refuses it), a cell that is no number raises.
int EnteroDeCampo(const std::string& celda)
{
    const std::optional<double> numero = LeeNumero(celda);
    if (!numero) return rtl::StrToInt(rtl::Trim(celda));
    return static_cast<int>(*numero);
}

// Pairs 0 (plan), 1 (version), 3 (current flag) and 31 (creation stamp) are
// filled apart. Pairs 73 to 83 come back in columns 73 to 83 in another
// order; pairs 84 to 86 send 75 to 77 again.
const std::vector<TCampoPlan>& CamposPlan()
{
    static const std::vector<TCampoPlan> campos = {
        Texto(2, "NOMBRE", 2, &F::Nombre),
        Texto(4, "VITALICIA", 4, &F::Pension_Vitalicia),
        Texto(5, "TEMPORAL", 5, &F::Pension_Temporal),
        Texto(6, "UNIDAD_NEG", 6, &F::Disponible_UN),
        Texto(7, "COMERCIAL", 7, &F::Disponible_Comercial),
        Texto(8, "PAGO_MENS", 8, &F::Pago_Mensual),
        Texto(9, "PAGO_BIMENS", 9, &F::Pago_BiMensual),
        Texto(10, "PAGO_TRI", 10, &F::Pago_Trimestral),
        Texto(11, "PAGO_SEM", 11, &F::Pago_Semestral),
        Texto(12, "PAGO_ANUAL", 12, &F::Pago_Anual),
        Texto(13, "MON_VAC", 13, &F::Moneda_SolesVAC),
        Texto(14, "MON_AJUST", 14, &F::Moneda_SolesAjustados),
        Texto(15, "MON_DOL", 15, &F::Moneda_Dolares),
        Entero(16, "GARANT", 16, &F::Garantizado),
        Entero(17, "DOBLE_PENS", 17, &F::DoblePension),
        Texto(18, "GRATI", 18, &F::Gratificacion),
        Texto(19, "F_100_S_100", 19, &F::Fallec_100_Sob_100),
        Entero(20, "FALLEC", 20, &F::Seg_Fallec),
        Entero(21, "SOBREV", 21, &F::Seg_Sob),
        Decimal(22, "FALLEC_MIN", 22, &F::Min_Fallec),
        Decimal(23, "FALLEC_MAX", 23, &F::Max_Fallec),
        Decimal(24, "SOB_MIN", 24, &F::Min_Sob),
        Decimal(25, "SOB_MAX", 25, &F::Max_Sob),
        Entero(26, "PENS_BENEF", 26, &F::Pension_Benef),
        Entero(27, "DIFERIDO", 27, &F::Diferido),
        EnteroCampo(28, "DIFERIDO_MIN", 28, &F::Diferido_min),
        EnteroCampo(29, "DIFERIDO_MAX", 29, &F::Diferido_Max),
        Texto(30, "DESCRIPCION", 30, &F::Descripcion),
        Texto(32, "F_USD100", 32, &F::Fallec_100USD),
        Texto(33, "PG_IDEM_TEMPORAL", 33, &F::PG_Idem_Temporal),
        Texto(34, "MONEDAS_IGUALES", 34, &F::Moneda_Iguales),
        EnteroCampo(35, "EDAD_PERMANENCIA", 35, &F::Edad_Permanencia),
        EnteroCampo(36, "CAPITAL_PERMANENCIA", 36, &F::Capital_Permanencia),
        CeldaEntera(37, "EDAD1", &F::LimEdad1, &F::EDAD1),
        CeldaEntera(38, "EDAD2", &F::LimEdad2, &F::EDAD2),
        CeldaEntera(39, "EDAD3", &F::LimEdad3, &F::EDAD3),
        CeldaDecimal(40, "SOL_L1", &F::LimSol_1_1, &F::SOL_L1),
        CeldaDecimal(41, "SOL_L2", &F::LimSol_2_1, &F::SOL_L2),
        CeldaDecimal(42, "SOL_L3", &F::LimSol_1_2, &F::SOL_L3),
        CeldaDecimal(43, "SOL_L4", &F::LimSol_2_2, &F::SOL_L4),
        CeldaDecimal(44, "SOL_L5", &F::LimSol_1_3, &F::SOL_L5),
        CeldaDecimal(45, "SOL_L6", &F::LimSol_2_3, &F::SOL_L6),
        CeldaDecimal(46, "DOL_L1", &F::LimUSD_1_1, &F::DOL_L1),
        CeldaDecimal(47, "DOL_L2", &F::LimUSD_2_1, &F::DOL_L2),
        CeldaDecimal(48, "DOL_L3", &F::LimUSD_1_2, &F::DOL_L3),
        CeldaDecimal(49, "DOL_L4", &F::LimUSD_2_2, &F::DOL_L4),
        CeldaDecimal(50, "DOL_L5", &F::LimUSD_1_3, &F::DOL_L5),
        CeldaDecimal(51, "DOL_L6", &F::LimUSD_2_3, &F::DOL_L6),
        CeldaDecimal(52, "SOL_C1", &F::LimC_Sol_1_1, &F::SOL_C1),
        CeldaDecimal(53, "SOL_C2", &F::LimC_Sol_1_2, &F::SOL_C2),
        CeldaDecimal(54, "SOL_C3", &F::LimC_Sol_1_3, &F::SOL_C3),
        CeldaDecimal(55, "SOL_C4", &F::LimC_Sol_1_4, &F::SOL_C4),
        CeldaDecimal(56, "DOL_C1", &F::LimC_USD_1_1, &F::DOL_C1),
        CeldaDecimal(57, "DOL_C2", &F::LimC_USD_1_2, &F::DOL_C2),
        CeldaDecimal(58, "DOL_C3", &F::LimC_USD_1_3, &F::DOL_C3),
        CeldaDecimal(59, "DOL_C4", &F::LimC_USD_1_4, &F::DOL_C4),
        CeldaEntera(60, "EDAD1_C", &F::LimEdad1_C, &F::EDAD1_C),
        CeldaEntera(61, "EDAD2_C", &F::LimEdad2_C, &F::EDAD2_C),
        CeldaEntera(62, "EDAD3_C", &F::LimEdad3_C, &F::EDAD3_C),
        Entero(63, "DEVOLUCION", 63, &F::Devolucion),
        Entero(64, "GS", 64, &F::GS),
        Entero(65, "MONEDADEVOLUCION", 65, &F::MonedaDevolucion),
        Entero(66, "PERIODODEVOLUCION", 66, &F::PeriodoDevolucion),
        Decimal(67, "MINDEVOLUCION", 67, &F::Dev_min),
        Decimal(68, "MAXDEVOLUCION", 68, &F::Dev_Max),
        Entero(69, "TIPOINGDEVOLUCION", 69, &F::Dev_TipoIngreso),
        Texto(70, "MON_DEVOL_VAC", 70, &F::Dev_Mon_VAC),
        Texto(71, "MON_DEVOL_PEN", 71, &F::Dev_Mon_PEN),
        Texto(72, "MON_DEVOL_USD", 72, &F::Dev_Mon_USD),
        Entero(73, "TIPOINGGS", 80, &F::GS_TipoIngreso),
        Entero(74, "MONEDAGS", 79, &F::MonedaGS),
        Texto(75, "MON_GS_VAC", 81, &F::GS_Mon_VAC),
        Texto(76, "MON_GS_PEN", 82, &F::GS_Mon_PEN),
        Texto(77, "MON_GS_USD", 83, &F::GS_Mon_USD),
        Decimal(78, "GS_MIN_VAC", 73, &F::GS_Min_VAC),
        Decimal(79, "GS_MAX_VAC", 74, &F::GS_MAx_VAC),
        Decimal(80, "GS_MIN_PEN", 75, &F::GS_Min_PEN),
        Decimal(81, "GS_MAX_PEN", 76, &F::GS_MAx_PEN),
        Decimal(82, "GS_MIN_USD", 77, &F::GS_Min_USD),
        Decimal(83, "GS_MAX_USD", 78, &F::GS_MAx_USD),
        Texto(84, "MON_GS_VAC", -1, &F::GS_Mon_VAC),
        Texto(85, "MON_GS_PEN", -1, &F::GS_Mon_PEN),
        Texto(86, "MON_GS_USD", -1, &F::GS_Mon_USD),
        TextoNumero(87, "PLAZO_MIN_DEVOLUCION", 84, &F::PlazoDev_Min),
        TextoNumero(88, "PLAZO_MAX_DEVOLUCION", 85, &F::PlazoDev_Max),
        SiNo(89, "TABLA_FUMADOR", 86, &F::TablaFumador),
        SiNo(90, "TEMP_GS_VITALICIO", 87, &F::Temp_GS),
        Ofrecido(91, "FALLEC_PLAN", &F::Seg_Fallec),
        Ofrecido(92, "SOBREV_PLAN", &F::Seg_Sob),
        Ofrecido(93, "DEVOLUCION_PLAN", &F::Devolucion),
        Ofrecido(94, "GS_PLAN", &F::GS),
        Entero(95, "FALLEC_O_SUPERV", 92, &F::Fallec_Superv),
        Ofrecido(96, "DOBLE_PLAN", &F::DoblePension),
        SiNo(97, "COTI_AUTOMATICA", 94, &F::Coti_Automatica),
        Texto(98, "JEFES_COMERCIAL", 95, &F::Disponible_JefesComerciales),
    };
    return campos;
}

}  // namespace

T_Param_Query_Cliente ParametrosInsPlan(const TFilaPlan& fila, int plan, int vers, const std::string& creado)
{
    T_Param_Query_Cliente params;
    Inicializa_Params(params);
    params[0] = {"ID_PLAN", std::to_string(plan)};
    params[1] = {"VERS", std::to_string(vers)};
    params[3] = {"ID_VIGENTE", "S"};
    params[31] = {"FECHA_CREA", creado};
    for (const TCampoPlan& c : CamposPlan()) {
        std::string valor;
        switch (c.tipo) {
        case TTipo::Texto:
            valor = fila.*c.texto;
            break;
        case TTipo::CeldaEntera:
        case TTipo::CeldaDecimal:
            // The number the plan check read, as the save wrote it into the
            // record (never the text as typed: "1,000,000" goes as 1000000);
            // a cell the record leaves blank goes as 0.
            valor = rtl::Trim(fila.*c.texto).empty() ? "0" : fila.*c.texto;
            break;
        case TTipo::TextoNumero:
            valor = fila.*c.texto;  // the number the plan check read, or blank
            break;
        case TTipo::SiNo:
            valor = fila.*c.texto == "N" ? "N" : "S";
            break;
        case TTipo::Entero:
        case TTipo::EnteroCampo:
            valor = std::to_string(fila.*c.entero);
            break;
        case TTipo::Decimal:
            valor = rtl::FloatToStr(fila.*c.decimal);
            break;
        case TTipo::Ofrecido:
            valor = fila.*c.entero == 2 ? "N" : "S";
            break;
        }
        params[c.par] = {c.nombre, valor};
    }
    return params;
}

void LeeFilaPlan(const T_ComboBox_line& respuesta, TFilaPlan& fila)
{
    fila.Estado = respuesta.at(0, 3) == "S" ? "Vigente" : "No Vigente";
    fila.Guardados.clear();
    for (const TCampoPlan& c : CamposPlan()) {
        if (c.columna < 0) continue;
        const std::string& celda = respuesta.at(0, c.columna);
        switch (c.tipo) {
        case TTipo::Texto:
        case TTipo::TextoNumero:
            fila.*c.texto = celda;
            break;
        case TTipo::SiNo:
            fila.*c.texto = celda == "N" ? "N" : "S";
            break;
        case TTipo::Entero:
            fila.*c.entero = rtl::StrToInt(rtl::Trim(celda));
            break;
        case TTipo::EnteroCampo:
        case TTipo::CeldaEntera:
            fila.*c.entero = EnteroDeCampo(celda);
            fila.Guardados[c.nombre] = rtl::Trim(celda);
            break;
        case TTipo::Decimal:
        case TTipo::CeldaDecimal:
            fila.*c.decimal = Numero_StrtoFloat(celda);
            fila.Guardados[c.nombre] = rtl::Trim(celda);
            break;
        case TTipo::Ofrecido:
            break;
        }
    }
}
