// What a screen's save refuses, the statement that stores it refuses too
// (VALOR, nothing written), with the screen's own bounds; and the values at
// those bounds still pass.
#include "RawCall.h"
#include "TestServer.h"

#include <gtest/gtest.h>

namespace zozsrv::test {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// A fixed moment, so the requests do not depend on the clock. It goes into the fields sent with a
// time; others in these requests carry the date alone.
constexpr const char* now = "15/03/2026 10:00:00";

// Every name of `names` (blank separated) with "0", then `base`, then
// `changes`.
Pairs zeros(const std::string& names, const Pairs& base, const Pairs& changes)
{
    // The pairs keep the order of the names, and an empty list gives no pairs.
    Pairs pairs;
    size_t at = 0;
    while (at < names.size()) {
        // After the last name find gives npos, which min cuts to the length of the text. For "GC
        // TD" the first name ends at 2 and the next starts at 3; that one ends at 5, at becomes 6
        // and the loop stops.
        const size_t end = std::min(names.find(' ', at), names.size());
        pairs.emplace_back(names.substr(at, end - at), "0");
        at = end + 1;
    }
    // with replaces values and adds no pairs, so a name in base or changes that is missing from
    // names is dropped without a word. changes go in last and win over base.
    return with(with(pairs, base), changes);
}

// A valid row: the return of 5 lies between its minimum of 4 and its maximum of 6. A case changes
// one of the values, so that a refusal can be put down to it. A change must use a name listed
// here, since with ignores others.
Pairs returns(const Pairs& changes = {})
{
    return with({{"ID_GRUPO_RENT", "900"}, {"ANNO", "1"}, {"ID_MONEDA", "TMS/."}, {"RENTAB", "5"},
                 {"RENTAB_MIN", "4"}, {"RENTAB_MAX", "6"}},
                changes);
}

// The period is a parameter so that two accepted rows can share the group and the AFP: one is
// stored for period 1, the other for period 10.
Pairs afpReturn(const std::string& value, const std::string& period = "1")
{
    return {{"ID_GRUPO_RENTAFP", "900"}, {"PERIODO", period}, {"ID_AFP", "AF1"}, {"RENTABILIDAD", value}};
}

// Both figures start well inside their bounds. The tests take 0 and 999.01 for INFLACION, 1 and 7
// for FACTOR_G_ADMIN; the first of each pair passes and the second is refused.
Pairs inflation(const Pairs& changes = {})
{
    return with({{"ID_GRUPO_INFLACION", "900"}, {"PERIODO", "1"}, {"INFLACION", "2"}, {"FACTOR_G_ADMIN", "0.5"}},
                changes);
}

// VECTOR starts at 30; 100 is accepted and 250 refused.
Pairs taxShield(const Pairs& changes = {})
{
    return with({{"ID_GRUPO_INFLACION", "900"}, {"PERIODO", "1"}, {"VECTOR", "30"}}, changes);
}

// Most fields can stay at "0", so the base names just those that need something else.
// EdadLimiteHijos_1 is set to 18, which the accepted cases show to pass, while 12 is refused.
// Without it a case about another field could be refused for the age limit instead.
Pairs singleValues(const Pairs& changes = {})
{
    return zeros("ID_GRUPO_PARAM ID_MONEDA GASTO_SEPELIO TM FORM_CALC GC A TD PM TA GM IMPUESTO PM_SBS TASA_AJUSTE "
                 "CIC_MINIMO EdadLimiteHijos_1 CALCULORESERVAS CALCULOTASACOSTO FACTOR_RP DESCUENTO_SALUD FORMA_EERR "
                 "TASA_JUB TASA_INV TASA_SOB TASA_P_GAR",
                 {{"ID_GRUPO_PARAM", "900"}, {"ID_MONEDA", "TMS/."}, {"FORM_CALC", "FC1"},
                  {"EdadLimiteHijos_1", "18"}, {"FORMA_EERR", "2"}},
                 changes);
}

// PORCENT_SALUD and GASTO_SEPELIO start above zero. Zero is accepted for both, so a refused -1
// expense shows that the bound lies at zero.
Pairs administration(const Pairs& changes = {})
{
    return with({{"NUM_PARAM", "900"}, {"MES_PARAM", "1"}, {"ANNO_PARAM", "2031"}, {"ID_VIGENTE", "S"},
                 {"PORCENT_SALUD", "4"}, {"GASTO_SEPELIO", "4000"}, {"FECHA_ING", now}, {"RETIENE_SALUD", "S"}},
                changes);
}

Pairs privateReturns(const Pairs& changes = {})
{
    Pairs pairs{{"MES", "1"}, {"ANNO", "2031"}, {"VERS", "1"}, {"ANNO_FLUJO", "1"}, {"TRAMO", "1"}};
    // Each currency gets a return of 5 with its own limits, for example RENT_USD 5, RENT_USD_MIN 4
    // and RENT_USD_MAX 6. That makes twelve pairs after the five above. A case that sets RENT_USD
    // to 3.9 therefore breaks the USD range and leaves the other three valid.
    for (const std::string currency : {"VAC", "USD", "NOMINAL", "PATRI"})
        pairs.insert(pairs.end(), {{"RENT_" + currency, "5"},
                                   {"RENT_" + currency + "_MIN", "4"},
                                   {"RENT_" + currency + "_MAX", "6"}});
    // The changes have to wait until the loop has added the RENT_ pairs; applied to the first five
    // alone they would find no such name.
    return with(pairs, changes);
}

// The item fills both DESC_COD and ITEM_COD. Which argument carries the figure under test depends
// on the family: PG, TP, DB, AJ and DV have it in item, so the defaults or an "S" do for value. GS
// has its amount in value and its adjustment percentage in memo, with a plain number such as 901
// as item.
Pairs option(const std::string& family, const std::string& code, const std::string& item,
             const std::string& value = " años ", const std::string& memo = "05")
{
    return {{"ID_COD", code},   {"DESC_COD", item}, {"COD", family},           {"ITEM_COD", item},
            {"VALOR", value},   {"MEMO_MELER", memo}, {"VIGENTE", "S"},       {"FECHA_CREADO", "15/03/2026"},
            {"FECHA_MOD", "01/01/1899"}, {"MOD_POR", "05"}};
}

// COMISION passes at 100 and is refused at 100.5; PREMIO passes at 0 and is refused at -1. The
// base values lie inside both ranges.
Pairs commission(const Pairs& changes = {})
{
    return with({{"ID_GRUPO", "900"}, {"TRAMO_PRIMA", "1"}, {"TRAMO_PERIODO", "1"}, {"COMISION", "2.5"},
                 {"PREMIO", "1"}},
                changes);
}

// The dates are day/month/year. The end has to come after the start: 01/10/2013 to 02/10/2013 is
// accepted, while a contract that starts and ends on 01/01/2014 is refused.
Pairs contract(const std::string& id, const std::string& from, const std::string& to)
{
    return {{"ID_SEGURO", id},           {"NOMBRE", "CONTRATO"}, {"FECHA_INI", from},   {"FECHA_FIN", to},
            {"FECHA_ING", "15/03/2026"}, {"ID_USUARIOELIM", "1"}, {"FECHA_ELIM", "01/01/1899"}, {"ID_VIGENTE", "S"}};
}

// The id is a parameter because the accepted cases store two plans, 900 and 901, in one database.
// The two sets of ages rise (40, 60, 80 and 45, 65, 85) instead of staying at the "0" that most
// fields get.
Pairs plan(const std::string& id, const Pairs& changes = {})
{
    // The compiler joins these literals into one text, so each line but the last must end in a
    // blank. Without it the last name of a line and the first of the next would run together into
    // one unknown name. A field that a case wants to change has to be in this list.
    return zeros("ID_PLAN VERS NOMBRE DESCRIPCION FECHA_CREA VITALICIA TEMPORAL UNIDAD_NEG COMERCIAL PAGO_MENS "
                 "PAGO_BIMENS PAGO_TRI PAGO_SEM PAGO_ANUAL MON_VAC MON_AJUST MON_DOL GARANT DOBLE_PENS GRATI "
                 "F_100_S_100 FALLEC SOBREV FALLEC_MIN FALLEC_MAX SOB_MIN SOB_MAX PENS_BENEF DIFERIDO DIFERIDO_MIN "
                 "DIFERIDO_MAX "
                 "F_USD100 PG_IDEM_TEMPORAL MONEDAS_IGUALES EDAD_PERMANENCIA CAPITAL_PERMANENCIA EDAD1 EDAD2 EDAD3 "
                 "SOL_L1 SOL_L2 SOL_L3 SOL_L4 SOL_L5 SOL_L6 DOL_L1 DOL_L2 DOL_L3 DOL_L4 DOL_L5 DOL_L6 SOL_C1 SOL_C2 "
                 "SOL_C3 SOL_C4 DOL_C1 DOL_C2 DOL_C3 DOL_C4 EDAD1_C EDAD2_C EDAD3_C DEVOLUCION GS MONEDADEVOLUCION "
                 "PERIODODEVOLUCION MINDEVOLUCION MAXDEVOLUCION TIPOINGDEVOLUCION MON_DEVOL_VAC MON_DEVOL_PEN "
                 "MON_DEVOL_USD GS_MIN_VAC GS_MAX_VAC GS_MIN_PEN GS_MAX_PEN GS_MIN_USD GS_MAX_USD MONEDAGS TIPOINGGS "
                 "MON_GS_VAC MON_GS_PEN MON_GS_USD PLAZO_MIN_DEVOLUCION PLAZO_MAX_DEVOLUCION TABLA_FUMADOR "
                 "TEMP_GS_VITALICIO FALLEC_PLAN SOBREV_PLAN DEVOLUCION_PLAN GS_PLAN FALLEC_O_SUPERV DOBLE_PLAN "
                 "COTI_AUTOMATICA JEFES_COMERCIAL",
                 {{"ID_PLAN", id}, {"VERS", "1"}, {"NOMBRE", "PLAN"}, {"DESCRIPCION", "PLAN"}, {"FECHA_CREA", now},
                  {"EDAD1", "40"}, {"EDAD2", "60"}, {"EDAD3", "80"}, {"EDAD1_C", "45"}, {"EDAD2_C", "65"},
                  {"EDAD3_C", "85"}},
                 changes);
}

// The minimum, maximum and default figures all start at 0, so a case needs to set just one of
// them. PERDIDA and COM_MAX are refused below zero, whereas TIR_MIN is accepted at -1.
Pairs profile(const Pairs& changes = {})
{
    return zeros("ID_PERFIL ID_MONEDA ID_PREST ID_TIPO_RENTA TRAMO FECHA PERDIDA TIR_MIN TIR_MAX TIR_DEF TV_MIN TV_MAX "
                 "TV_DEF GASTO_MIN GASTO_MAX GASTO_DEF COM_MIN COM_MAX COM_DEF",
                 {{"ID_PERFIL", "AGE"}, {"ID_MONEDA", "TMS/."}, {"ID_PREST", "JUB"}, {"ID_TIPO_RENTA", "TR1"},
                  {"TRAMO", "1"}, {"FECHA", now}},
                 changes);
}

// As with the life profile, the figures start at 0 and a case changes one. Here the commissions
// come in numbered pairs, COM0 to COM4, so the name in a case also tells which pair is being
// checked: COM2_MAX at -1 is refused, COM4_MAX at 3 passes.
Pairs privateProfile(const Pairs& changes = {})
{
    return zeros("ID_TIRTVCOM ID_PERFIL ID_MONEDA TIPO_CALCULO ID_PG ID_TEMPORALIDAD TRAMO PERDIDA TIR_MIN TIR_MAX "
                 "TIR_DEF TV_MIN TV_MAX TV_DEF GASTO_MIN GASTO_MAX GASTO_DEF COM0_MIN COM0_MAX COM1_MIN COM1_MAX "
                 "COM2_MIN COM2_MAX COM3_MIN COM3_MAX COM4_MIN COM4_MAX ID_VIGENTE FECHA_CREA GASTOPORCENT_MIN "
                 "GASTOPORCENT_MAX GASTOPORCENT_DEF TIR_DURATION_1 TIR_DURATION_2",
                 {{"ID_TIRTVCOM", "900"}, {"ID_PERFIL", "AGE"}, {"ID_MONEDA", "TMS/."}, {"TIPO_CALCULO", "S"},
                  {"ID_PG", "PG"}, {"ID_TEMPORALIDAD", "TP5"}, {"TRAMO", "1"}, {"ID_VIGENTE", "S"},
                  {"FECHA_CREA", "15/03/2026"}},
                 changes);
}

struct Refused {
    std::string label;
    std::string statement;
    // Chooses the client call: true sends the statement through insert, false through update. The
    // statements named Q_NoVig_ and Q_Delete_ go through update.
    bool insert;
    Pairs pairs;
    // The name is put straight into a SELECT, so it must be that of a real table in the server's
    // database.
    std::string table;  // where nothing may change
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Refused.
// Without it a failing case would be printed as raw bytes instead of its label.
void PrintTo(const Refused& c, std::ostream* out) { *out << c.label; }

// Instantiated cases run under a prefixed suite name, such as Dates/ScreenChecks, so the plain
// TESTs further down can use ScreenChecks as their own suite name. Those do not use this fixture.
class ScreenChecks : public testing::TestWithParam<Refused> {};

TEST_P(ScreenChecks, RefuseWhatTheScreenRefusesAndWriteNothing)
{
    // One server and one logged-in client serve all the cases of a run, which saves a start and a
    // login for each. This works because a refused statement leaves the data as it was. The client
    // is declared second since it needs the running server.
    static zoztest::TestServer server;
    static RawClient client = adminClient(server);
    // Runs once, on the first case, through the initialiser of a static. It gives both relations
    // tables a row for user 1; with no such row the Q_NoVig_ statements would have nothing to end,
    // and the unchanged table would prove nothing.
    static const bool arranged = [] {
        for (const char* table : {"relaciones_rrvv", "relaciones_privada"})
            server.exec(std::string("INSERT INTO ") + table
                        + " (ID_USUARIOJEF, ID_USUARIOSUB, ID_USUARIOING, FECHA_ING) VALUES (1, 1, 1, '2026-01-01')");
        return true;
    }();
    ASSERT_TRUE(arranged);
    const Refused& c = GetParam();
    // Read again for each case, because the tables are shared and some already hold rows.
    const Rows before = server.query("SELECT * FROM " + c.table);
    const Answer answer = c.insert ? client.insert(c.statement, c.pairs) : client.update(c.statement, c.pairs);
    // codeOf cuts at the first blank, so "VALOR El valor..." counts as "VALOR" whatever sentence
    // follows, and it reads the error text when the status is not 200.
    EXPECT_EQ(codeOf(answer), "VALOR") << answer.body;
    // Comparing whole rows catches a changed or removed row as well as an added one, which a count
    // would miss.
    EXPECT_EQ(server.query("SELECT * FROM " + c.table), before);
}

// Two kinds of bad date are covered: text that is no date (zz/yy/xxxx) and a well-formed date that
// does not exist, such as 31/02/2024, which even a leap year lacks. The contract of 30/09/2013
// misses the accepted start of 01/10/2013 by one day, and its end date is valid, so the start
// alone is at fault.
INSTANTIATE_TEST_SUITE_P(
    Dates, ScreenChecks,
    testing::Values(
        Refused{"version change on the 31st of February", "Q_Ins_Versiones", true,
                {{"ID_VERS", "900"}, {"FECHA", "31/02/2024"}, {"MODULO", "V_SET"}, {"VERSION_SERVICIO", "S1"},
                 {"VERSION_CLIENTE", "C1"}},
                "versiones"},
        Refused{"life relations ended on no date", "Q_NoVig_RelacionesRRVV", false,
                {{"ID_USUARIO", "1"}, {"FECHA_ELIM", "zz/yy/xxxx"}}, "relaciones_rrvv"},
        Refused{"private relations ended on no date", "Q_NoVig_RelacionesPrivada", false,
                {{"ID_USUARIO", "1"}, {"FECHA_ELIM", "zz/yy/xxxx"}}, "relaciones_privada"},
        Refused{"a user's locality from the 30th of February", "Q_Ins_UsuariosLocalidad", true,
                {{"ID_CORR", "900"}, {"ID_USUARIO", "1"}, {"ID_LOCALIDAD", "1"}, {"FECHA_ING", "30/02/2026"}},
                "usuarios_localidad"},
        Refused{"a contract before October 2013", "Q_Ins_Contrato", true,
                contract("900", "30/09/2013", "31/12/2014"), "contratos_previsional"},
        Refused{"a contract that ends when it starts", "Q_Ins_Contrato", true,
                contract("900", "01/01/2014", "01/01/2014"), "contratos_previsional"}));

INSTANTIATE_TEST_SUITE_P(
    LifeParameters, ScreenChecks,
    testing::Values(
        Refused{"a return of 5000", "Q_InsRentab", true, returns({{"RENTAB", "5000"}}), "rentabilidades"},
        Refused{"a negative minimum return", "Q_InsRentab", true, returns({{"RENTAB_MIN", "-0.5"}}),
                "rentabilidades"},
        Refused{"an unreadable maximum return", "Q_InsRentab", true, returns({{"RENTAB_MAX", "-99999"}}),
                "rentabilidades"},
        Refused{"an inflation of 999.01", "Q_InsInflacion", true, inflation({{"INFLACION", "999.01"}}), "inflacion"},
        Refused{"an expense factor of 7", "Q_InsInflacion", true, inflation({{"FACTOR_G_ADMIN", "7"}}), "inflacion"},
        Refused{"a tax shield of 250", "Q_InsEscudo", true, taxShield({{"VECTOR", "250"}}), "escudo_tributario"},
        Refused{"a children's age limit of 12", "Q_InsParam", true, singleValues({{"EdadLimiteHijos_1", "12"}}),
                "parametros"},
        Refused{"a negative funeral expense", "Q_Ins_ParamAdmin", true, administration({{"GASTO_SEPELIO", "-1"}}),
                "param_admin_rrvv"},
        Refused{"an unreadable health percentage", "Q_Ins_ParamAdmin", true,
                administration({{"PORCENT_SALUD", "-99999"}}), "param_admin_rrvv"},
        Refused{"an unreadable guaranteed-period rate", "Q_InsParam", true, singleValues({{"TASA_P_GAR", "-99999"}}),
                "parametros"},
        Refused{"an unreadable health discount", "Q_InsParam", true, singleValues({{"DESCUENTO_SALUD", "-99999.0"}}),
                "parametros"},
        Refused{"an AFP return that is no number", "Q_ins_RentabAFP", true, afpReturn("cinco"), "rentab_afp"},
        Refused{"an unreadable AFP return", "Q_ins_RentabAFP", true, afpReturn("-99999"), "rentab_afp"}));

// Many of these sit just past a value that TheScreensOwnBoundsPass accepts: PG 100 against 99, a
// funeral amount of 10000000.00 against 9999999.00, an adjustment of 100.00 against 99.99. When a
// bound moves, both lists have to change. Some plan cases are about form instead of size: 70.5 is
// refused as an age because of its fraction, and 1000.555 as a limit because of its third decimal.
INSTANTIATE_TEST_SUITE_P(
    PrivateAnnuities, ScreenChecks,
    testing::Values(
        Refused{"a return below its minimum", "Q_Ins_Rentab_Priv", true, privateReturns({{"RENT_USD", "3.9"}}),
                "rentab_priv"},
        Refused{"a return above its maximum", "Q_Ins_Rentab_Priv", true, privateReturns({{"RENT_PATRI", "6.5"}}),
                "rentab_priv"},
        Refused{"a count of one premium bracket", "Q_Delete_Tramos", false, {{"TRAMO", "1"}}, "perfiles_rrvv"},
        Refused{"a count of eleven private brackets", "Q_Delete_Tramos_Priv", false,
                {{"TRAMO", "11"}, {"ID_USUARIOELIM", "1"}, {"FECHA_ELIM", "15/03/2026"}}, "perfiles_priv"},
        Refused{"a negative loss of a life profile", "Q_InsTirTvCom", true, profile({{"PERDIDA", "-1"}}),
                "perfiles_rrvv"},
        Refused{"a negative commission of a life profile", "Q_InsTirTvCom", true, profile({{"COM_MAX", "-2"}}),
                "perfiles_rrvv"},
        Refused{"a negative commission of a private profile", "Q_InsTirTvCom_Priv", true,
                privateProfile({{"COM2_MAX", "-1"}}), "perfiles_priv"},
        Refused{"a negative issue expense of a private profile", "Q_InsTirTvCom_Priv", true,
                privateProfile({{"GASTOPORCENT_DEF", "-0.25"}}), "perfiles_priv"},
        Refused{"a guaranteed period of 100 years", "Q_Ins_Codigo", true, option("PG", "PG100", "100"), "codigos"},
        Refused{"a temporary period of 0 years", "Q_Ins_Codigo", true, option("TP", "TP0", "0"), "codigos"},
        Refused{"an unreadable double-pension period", "Q_Ins_Codigo", true, option("DB", "DB-99999", "-99999"),
                "codigos"},
        Refused{"an adjustment rate of 100", "Q_Ins_Codigo", true, option("AJ", "AJ100.00", "100.00", "S"),
                "codigos"},
        Refused{"a premium refund of 0", "Q_Ins_Codigo", true, option("DV", "DV000.00", "0.00", "S"), "codigos"},
        Refused{"a premium refund above 100", "Q_Ins_Codigo", true, option("DV", "DV100.50", "100.50", "S"),
                "codigos"},
        Refused{"a funeral expense of 0", "Q_Ins_Codigo", true, option("GS", "GS901", "901", "0.00", "03.00"),
                "codigos"},
        Refused{"a funeral expense above 9,999,999", "Q_Ins_Codigo", true,
                option("GS", "GS901", "901", "10000000.00", "03.00"), "codigos"},
        Refused{"a negative funeral adjustment", "Q_Ins_Codigo", true,
                option("GS", "GS901", "901", "1500.00", "-3.00"), "codigos"},
        Refused{"a funeral adjustment of 100 %", "Q_Ins_Codigo", true,
                option("GS", "GS901", "901", "1500.00", "100.00"), "codigos"},
        Refused{"a funeral adjustment of 999,999,999.99 %", "Q_Ins_Codigo", true,
                option("GS", "GS901", "901", "1500.00", "999999999.99"), "codigos"},
        Refused{"a commission of 100.5", "Q_Ins_Comi_Detalle", true, commission({{"COMISION", "100.5"}}),
                "comisiones_det"},
        Refused{"a negative premio", "Q_Ins_Comi_Detalle", true, commission({{"PREMIO", "-1"}}), "comisiones_det"},
        Refused{"a negative minimum refund of a plan", "Q_Ins_Plan", true, plan("900", {{"MINDEVOLUCION", "-1"}}),
                "planes"},
        Refused{"a negative funeral expense of a plan", "Q_Ins_Plan", true, plan("900", {{"GS_MIN_USD", "-0.5"}}),
                "planes"},
        Refused{"a permanence age with a fraction", "Q_Ins_Plan", true,
                plan("900", {{"EDAD_PERMANENCIA", "70.5"}}), "planes"},
        Refused{"a permanence capital with a fraction", "Q_Ins_Plan", true,
                plan("900", {{"CAPITAL_PERMANENCIA", "100000.5"}}), "planes"},
        Refused{"a negative permanence capital", "Q_Ins_Plan", true,
                plan("900", {{"CAPITAL_PERMANENCIA", "-1"}}), "planes"},
        Refused{"a deferral with a fraction", "Q_Ins_Plan", true, plan("900", {{"DIFERIDO_MAX", "12.5"}}),
                "planes"},
        Refused{"a death-capital percentage above 100", "Q_Ins_Plan", true,
                plan("900", {{"FALLEC_MAX", "100.5"}}), "planes"},
        Refused{"a negative survival percentage", "Q_Ins_Plan", true, plan("900", {{"SOB_MIN", "-1"}}),
                "planes"},
        Refused{"a limit of three decimals", "Q_Ins_Plan", true, plan("900", {{"DOL_L2", "1000.555"}}),
                "planes"},
        Refused{"a coverage choice that is none of its items", "Q_Ins_Plan", true,
                plan("900", {{"GARANT", "3"}}), "planes"}));

TEST(ScreenChecks, TheScreensOwnBoundsPass)
{
    // A server of its own, since these statements do write and their rows would otherwise stay in
    // the database that the refused cases share.
    zoztest::TestServer server;
    RawClient client = adminClient(server);
    server.exec("DELETE FROM codigos WHERE ID_COD IN ('AJ0.00', 'DV100.00')");  // seeded; made anew below
    // All the rows go into one database, so entries for the same statement differ in their keys:
    // periods 1 and 10, codes GS901 and GS902, plans 900 and 901. The bounds themselves are
    // included: RENT_VAC at 4 equals its minimum and RENT_USD at 6 its maximum, and both pass.
    const std::vector<std::pair<std::string, Pairs>> accepted{
        {"Q_InsRentab", returns({{"RENTAB", "999"}, {"RENTAB_MIN", "0"}, {"RENTAB_MAX", "999"}})},
        {"Q_ins_RentabAFP", afpReturn("0")},
        {"Q_ins_RentabAFP", afpReturn("-1.25", "10")},
        {"Q_InsInflacion", inflation({{"INFLACION", "0"}, {"FACTOR_G_ADMIN", "1"}})},
        {"Q_InsEscudo", taxShield({{"VECTOR", "100"}})},
        {"Q_InsParam", singleValues({{"EdadLimiteHijos_1", "18"}, {"TM", "1.5"}})},
        {"Q_Ins_ParamAdmin", administration({{"PORCENT_SALUD", "0"}, {"GASTO_SEPELIO", "0"}})},
        {"Q_Ins_Rentab_Priv", privateReturns({{"RENT_VAC", "4"}, {"RENT_USD", "6"}})},
        {"Q_InsTirTvCom", profile({{"TIR_MIN", "-1"}, {"COM_MAX", "2"}})},  // the load checks no sign of TIR
        {"Q_InsTirTvCom_Priv", privateProfile({{"TIR_DEF", "0.5"}, {"COM4_MAX", "3"}, {"GASTOPORCENT_MAX", "0"}})},
        {"Q_Ins_Codigo", option("PG", "PG99", "99")},
        {"Q_Ins_Codigo", option("AJ", "AJ0.00", "0.00", "S")},
        {"Q_Ins_Codigo", option("DV", "DV100.00", "100.00", "S")},
        {"Q_Ins_Codigo", option("GS", "GS901", "901", "9999999.00", "00.00")},
        {"Q_Ins_Codigo", option("GS", "GS902", "902", "1500.00", "99.99")},
        {"Q_Ins_Comi_Detalle", commission({{"COMISION", "100"}, {"PREMIO", "0"}})},
        {"Q_Ins_Contrato", contract("900", "01/10/2013", "02/10/2013")},
        {"Q_Ins_Plan", plan("900", {{"MINDEVOLUCION", "0"}, {"GS_MAX_USD", "12.5"}})},
        {"Q_Ins_Plan", plan("901", {{"FALLEC_MAX", "100"}, {"MAXDEVOLUCION", "99.99"}, {"DOL_L2", "12000000.25"},
                                    {"EDAD_PERMANENCIA", "120"}, {"CAPITAL_PERMANENCIA", "999999999"},
                                    {"GARANT", "2"}, {"PENS_BENEF", "1"}})},
    };
    for (const auto& [statement, pairs] : accepted)
        EXPECT_EQ(client.insert(statement, pairs).result(), "Exito") << statement;
}

TEST(ScreenChecks, AStatementsChecksRunInTheirOrder)
{
    zoztest::TestServer server;
    RawClient client = adminClient(server);
    // Another family is refused by the first check, whatever its value.
    const Answer family = client.insert("Q_Ins_Codigo", option("AF", "AF100", "100"));
    // The value 100 is also out of range for PG, as the next request shows. Getting SIN_DERECHO
    // here instead of VALOR means that the family is checked before the value.
    EXPECT_EQ(codeOf(family), "SIN_DERECHO") << family.body;
    const Answer value = client.insert("Q_Ins_Codigo", option("PG", "PG100", "100"));
    // Compares the full sentence, which codeOf would cut off, because this is the text that the
    // caller receives.
    EXPECT_EQ(value.result(), "VALOR El valor de la opción está fuera de lo que la pantalla permite.");
    // Neither refused code may have been stored. The count comes back as one row with one text
    // cell, hence "0" in quotes.
    EXPECT_EQ(server.query("SELECT COUNT(*) FROM codigos WHERE ID_COD IN ('AF100', 'PG100')"), (Rows{{"0"}}));
}

}  // namespace
}  // namespace zozsrv::test
