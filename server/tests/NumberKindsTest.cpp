// The parameter statements keep the kinds of the screens' number fields: a
// whole-number column refuses a fraction, a column that cannot be negative
// refuses a minus, and a value out of the screens' range is refused too
// (VALOR, nothing written); the reserve rates take a minus.
#include "RawCall.h"
#include "TestServer.h"

#include <gtest/gtest.h>

namespace zozsrv::test {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Every name of `names` (blank separated) with `value`.
Pairs all(const std::string& names, const std::string& value)
{
    // Cuts the list at single blanks. With "MES ANNO" (8 characters) the first find gives 3, so
    // "MES" is taken and the next search starts at 4; there find gives npos, min brings it down to
    // 8, "ANNO" is taken, and the position 9 ends the loop. Two blanks in a row would add a pair
    // with an empty name.
    Pairs pairs;
    std::size_t at = 0;
    while (at < names.size()) {
        const std::size_t end = std::min(names.find(' ', at), names.size());
        pairs.emplace_back(names.substr(at, end - at), value);
        at = end + 1;
    }
    return pairs;
}

// A whole set of values for Q_InsParam that the server accepts, so that a test changes only the
// field it is about. The changes go on last, over the values set here.
Pairs lifeSingleValues(const Pairs& changes = {})
{
    // Every name starts at "1"; the inner with then gives five of them a value of their own, among
    // them the child age limit of 18, which the tests move to 18.5, 120 and 121.
    Pairs pairs = all("ID_GRUPO_PARAM ID_MONEDA GASTO_SEPELIO TM FORM_CALC GC A TD PM TA GM IMPUESTO PM_SBS "
                      "TASA_AJUSTE CIC_MINIMO EdadLimiteHijos_1 CALCULORESERVAS CALCULOTASACOSTO FACTOR_RP "
                      "DESCUENTO_SALUD FORMA_EERR TASA_JUB TASA_INV TASA_SOB TASA_P_GAR",
                      "1");
    return with(with(pairs, {{"ID_GRUPO_PARAM", "900"}, {"ID_MONEDA", "TMS/."}, {"FORM_CALC", "FC1"},
                             {"EdadLimiteHijos_1", "18"}, {"FORMA_EERR", "2"}}),
                changes);
}

// A row for Q_Ins_Param_RES. Its group 900 is also written into the COUNT query of the last test:
// with another number here, that query would find no rows whatever the server had stored.
Pairs reserveRow(const Pairs& changes = {})
{
    return with({{"ID_GRUPO_PARAM", "900"}, {"ID_MONEDA", "TMS/."}, {"GASTO_SEPELIO", "5150"},
                 {"FORM_CALC_RES", "RES_SBS"}, {"PM_SBS", "0"}, {"TASA_AJUSTE", "2"}, {"EDADLIMITEHIJOS", "18"},
                 {"TASA_JUB", "3.5"}, {"TASA_INV", "3.4"}, {"TASA_SOB", "3.3"}},
                changes);
}

// A version for Q_Ins_Param_Priv. FALLEC_O_SUPERV is -1 here and the accepted case sends it so,
// which also checks that the refusal of a minus does not reach this column.
Pairs privateVersion(const Pairs& changes = {})
{
    Pairs pairs = all("MES ANNO VERS ID_VIGENTE TRAMOS_DURATION GC APRE TD_VAC TD_NOMINALES TD_USD GM IMPUESTO "
                      "EDAD_MIN_CON EDAD_MAX_CON EDAD_MIN_ASEG EDAD_MAX_ASEG SUMA_MIN_BENEF SUMA_MAX_BENEF "
                      "FECHA_INGRESA DESDE_CUANDO TRAMO1 TRAMO2 TRAMO3 TRAMO4 TRAMO5 TRAMO6 TRAMO7 TRAMO8 TRAMO9 "
                      "TRAMO10 VIGENCIA_OPCION VIGENCIA_COTIZACION PORCENT_PRIMA FALLEC_O_SUPERV "
                      "VIGENCIA_SUSCRIPCION PRIMA_CONVERGENCIA PORCENT_PRIM_RECAL PORCENT_PRIM_RECOTIZ "
                      "MESES_MONTORIESGO PORC_GASTOEMISION GS_MAX GM2 FORMA_CALC_TIR FORMA_EERR",
                      "1");
    return with(with(pairs, {{"MES", "1"}, {"ANNO", "2031"}, {"VERS", "1"}, {"ID_VIGENTE", "N"},
                             {"TRAMOS_DURATION", "5"}, {"FECHA_INGRESA", "15/03/2026 10:00:00"},
                             {"DESDE_CUANDO", "15/03/2026 10:00:00"}, {"MESES_MONTORIESGO", "12"},
                             {"FALLEC_O_SUPERV", "-1"}}),
                changes);
}

// A row for Q_Ins_ParamAdmin. Its health percentage of 4 is the value the tests move to either
// side of the upper bound: 100 must be stored and 100.5 refused.
Pairs administration(const Pairs& changes = {})
{
    return with({{"NUM_PARAM", "900"}, {"MES_PARAM", "1"}, {"ANNO_PARAM", "2031"}, {"ID_VIGENTE", "S"},
                 {"PORCENT_SALUD", "4"}, {"GASTO_SEPELIO", "4000"}, {"FECHA_ING", "15/03/2026 10:00:00"},
                 {"RETIENE_SALUD", "S"}},
                changes);
}

// One insert to try. The table is the one compared before and after a refusal; the accepted cases
// leave it empty because their loop does not read it.
struct Caso {
    std::string label;
    std::string statement;
    Pairs pairs;
    std::string table;
};

// Each refused case differs from its builder's row in a single value, so the refusal can be put
// down to that value. This holds only while the unchanged rows are good, which the accepted cases
// check with one insert for each of the four builders. A new builder needs an accepted case too,
// or its refusals could come from a mistake in the row itself.
TEST(NumberKinds, TheParameterStatementsRefuseWhatTheFieldsKindsRefuse)
{
    zoztest::TestServer server;
    RawClient client = adminClient(server);
    // Several values lie just past a bound whose last good value is among the accepted cases: an
    // age limit of 121 against 120, a tax of 100.5 against 100. The "4,950" has a decimal comma,
    // which makes it no number at all.
    const std::vector<Caso> refused = {
        {"a children's age limit of 18.5", "Q_InsParam", lifeSingleValues({{"EdadLimiteHijos_1", "18.5"}}),
         "parametros"},
        {"a children's age limit of 121", "Q_InsParam", lifeSingleValues({{"EdadLimiteHijos_1", "121"}}),
         "parametros"},
        {"a negative funeral expense", "Q_InsParam", lifeSingleValues({{"GASTO_SEPELIO", "-5000"}}), "parametros"},
        {"a negative tax", "Q_InsParam", lifeSingleValues({{"IMPUESTO", "-30"}}), "parametros"},
        {"a negative discount rate", "Q_InsParam", lifeSingleValues({{"TD", "-2.5"}}), "parametros"},
        {"a tax of 100.5", "Q_InsParam", lifeSingleValues({{"IMPUESTO", "100.5"}}), "parametros"},
        {"a negative reserve funeral expense", "Q_Ins_Param_RES", reserveRow({{"GASTO_SEPELIO", "-5"}}),
         "res_param"},
        {"a reserve age limit of 18.5", "Q_Ins_Param_RES", reserveRow({{"EDADLIMITEHIJOS", "18.5"}}), "res_param"},
        {"a reserve rate that is no number", "Q_Ins_Param_RES", reserveRow({{"TASA_JUB", "4,950"}}), "res_param"},
        {"an option validity of 30.5 days", "Q_Ins_Param_Priv", privateVersion({{"VIGENCIA_OPCION", "30.5"}}),
         "param_priv"},
        {"a quotation validity of -7 days", "Q_Ins_Param_Priv", privateVersion({{"VIGENCIA_COTIZACION", "-7"}}),
         "param_priv"},
        {"a recalculation premium of -5%", "Q_Ins_Param_Priv", privateVersion({{"PORCENT_PRIM_RECAL", "-5"}}),
         "param_priv"},
        {"a contracting party of 18.5 years", "Q_Ins_Param_Priv", privateVersion({{"EDAD_MIN_CON", "18.5"}}),
         "param_priv"},
        {"a negative bracket duration", "Q_Ins_Param_Priv", privateVersion({{"TRAMO2", "-1"}}), "param_priv"},
        {"a health percentage of 100.5", "Q_Ins_ParamAdmin", administration({{"PORCENT_SALUD", "100.5"}}),
         "param_admin_rrvv"},
    };
    // The table's contents are read again for each case and compared whole, so a changed column
    // shows as well as an added row. The checks do not stop the loop, and the trace gives the
    // label of the case that failed.
    for (const Caso& c : refused) {
        SCOPED_TRACE(c.label);
        const Rows before = server.query("SELECT * FROM " + c.table);
        const Answer answer = client.insert(c.statement, c.pairs);
        EXPECT_EQ(codeOf(answer), "VALOR") << answer.body;
        EXPECT_EQ(server.query("SELECT * FROM " + c.table), before);
    }

    // The values sit on the bounds themselves (120, 100 and 0) or, for the reserve rates, below
    // zero: -0.25 and -2 must pass where a negative funeral expense does not.
    const std::vector<Caso> accepted = {
        {"the life screen's bounds", "Q_InsParam",
         lifeSingleValues({{"EdadLimiteHijos_1", "120"}, {"IMPUESTO", "100"}, {"GASTO_SEPELIO", "0"}}), ""},
        {"a negative reserve rate", "Q_Ins_Param_RES", reserveRow({{"TASA_JUB", "-0.25"}, {"TASA_AJUSTE", "-2"}}),
         ""},
        {"whole days and a recalculation of 0", "Q_Ins_Param_Priv",
         privateVersion({{"VIGENCIA_OPCION", "30"}, {"VIGENCIA_COTIZACION", "0"}, {"PORCENT_PRIM_RECAL", "0"}}), ""},
        {"a health percentage of 100", "Q_Ins_ParamAdmin", administration({{"PORCENT_SALUD", "100"}}), ""},
    };
    // An answer without a result text gives "" here, so a refusal sent as an error fails the
    // comparison too.
    for (const Caso& c : accepted)
        EXPECT_EQ(client.insert(c.statement, c.pairs).result(), "Exito") << c.label;
}

// Compares the whole message, so a change of wording, range or order in the server has to be made
// here as well. All the refused values share one answer, joined by semicolons, with the
// statement's name once at the end.
TEST(NumberKinds, OneRefusalNamesEveryValueTheRulesRefuse)
{
    zoztest::TestServer server;
    RawClient client = adminClient(server);
    // The second case gives its changes as TASA_SOB, EDADLIMITEHIJOS, GASTO_SEPELIO and expects
    // them named the other way round, the order they have in reserveRow. Listing them in the
    // expected order would no longer tell the two orders apart.
    const struct {
        std::string label;
        Pairs pairs;
        std::string result;
    } casos[] = {
        {"one value", reserveRow({{"EDADLIMITEHIJOS", "18.5"}}),
         "VALOR El valor de EDADLIMITEHIJOS debe ser un número entero (Q_Ins_Param_RES)."},
        {"three values, in the statement's order", reserveRow({{"TASA_SOB", "4,950"}, {"EDADLIMITEHIJOS", "18.5"},
                                                               {"GASTO_SEPELIO", "-5"}}),
         "VALOR El valor de GASTO_SEPELIO está fuera del rango permitido (0 a 999999999.99); el valor de "
         "EDADLIMITEHIJOS debe ser un número entero; el valor de TASA_SOB debe ser un número (con punto decimal) "
         "(Q_Ins_Param_RES)."},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(client.insert("Q_Ins_Param_RES", c.pairs).result(), c.result) << c.label;
        // The server is new in this test, so group 900 has no rows until an insert gets through;
        // one good value among the bad ones must not be enough to store the row.
        EXPECT_EQ(server.query("SELECT COUNT(*) FROM res_param WHERE ID_GRUPO_PARAM = 900"), (Rows{{"0"}}));
    }
}

}  // namespace
}  // namespace zozsrv::test
