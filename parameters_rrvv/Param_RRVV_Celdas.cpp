/*
 * Holds the constant tables that tie answer cells, screen controls, saved fields and sheet cells
 * together, plus two small functions that work on them. Controls are joined by the text of their
 * names, so a renamed control must change in the load tables, CamposParam and OtrosDatos alike.
 * The load tables spread values over the edits by currency, and CamposParam gathers them again
 * into four rows in the order of MonedasParam. BloquesLibro fixes where grids sit in the sheet;
 * the titles and RevisionesLibro repeat its rows, so moving a block means changing them too.
 */
#include "Param_RRVV_Celdas.h"

#include <cstring>

namespace param_rrvv {

// Fields run control, answer column, decimals. The paired soles and USD values lie eight columns
// apart, as in 3 and 11 for TM or 9 and 17 for the anchor rate. CE_GastoContrib keeps six decimals
// because two would cut it on screen, and the age limit is shown whole.
const std::vector<TCeldaValor> CeldasSelParam = {
    {"CE_TM_Soles", 3, 2},
    {"CE_TM_USD", 11, 2},
    {"CE_TD_Soles", 7, 2},
    {"CE_TD_USD", 15, 2},
    {"CE_PM_Soles", 8, 2},
    {"CE_PM_USD", 16, 2},
    {"CE_TasaAncla_Sol", 9, 2},
    {"CE_TasaAnc_USD", 17, 2},
    {"CE_GastosSep", 2, 2},
    {"CE_PorcAprec", 6, 2},
    {"CE_GastoMant", 10, 2},
    {"CE_GastoContrib", 5, 6},
    {"CE_Impuesto", 19, 2},
    {"CE_LimiteHijo_1", 21, 0},
    {"TE_DescuentoSalud", 24, 2},
};

// A column number keeps its meaning from one currency to the next: 5 is the P_GAR rate in all four
// rows, and goes to a different edit in each. CE_CICMinimo and CE_FactorRP are filled from a
// single currency's row here, although CamposParam saves them into all four. The two adjusted
// currencies, which carry the anchor rates in column 0, are the ones whose missing row is
// reported.
const std::vector<TFilaMoneda> CeldasParamAdicionales = {
    {"TMS/.Aj.", true, {
        {"CE_TasaAncla_SolNominales", 0, 2},
        {"CE_CICMinimo", 1, 2},
        {"CE_Tasa_PGar_SAj", 5, 2},
    }},
    {"TMUS$Aj.", true, {
        {"CE_TasaAnc_USDAjust", 0, 2},
        {"CE_TM_DolaresNom", 2, 2},
        {"CE_FactorRP", 3, 2},
        {"CE_PM_USDAjustados", 4, 2},
        {"CE_Tasa_PGar_USDAj", 5, 2},
    }},
    {"TMS/.", false, {
        {"CE_Tasa_PGar_Svac", 5, 2},
    }},
    {"TMUS$", false, {
        {"CE_Tasa_PGar_USD", 5, 2},
    }},
};

// Columns 4, 5 and 6 are the Jub, Inv and Sob rates in each currency listed. "TMUS$" has no entry,
// which matches the "0" that CamposParam saves for its TASA_JUB, TASA_INV and TASA_SOB. An edit
// must not be listed both here and in the tables above, or the later load would overwrite the
// earlier one.
const std::vector<TFilaMoneda> CeldasParamAdic = {
    {"TMUS$Aj.", false, {
        {"CE_Tasaajuste_Dol", 1, 2},
        {"Tasa_Merc_Jub_Dol", 4, 2},
        {"Tasa_Merc_Inv_Dol", 5, 2},
        {"Tasa_Merc_Sob_Dol", 6, 2},
    }},
    {"TMS/.Aj.", false, {
        {"CE_Tasaajuste_Sol", 1, 2},
        {"CE_TM_SolesNom", 0, 2},
        {"CE_TD_SolesNominales", 2, 2},
        {"CE_PM_SolesAjustados", 3, 2},
        {"Tasa_Merc_Jub_PEN", 4, 2},
        {"Tasa_Merc_Inv_PEN", 5, 2},
        {"Tasa_Merc_Sob_PEN", 6, 2},
    }},
    {"TMS/.", false, {
        {"Tasa_Merc_Jub_VAC", 4, 2},
        {"Tasa_Merc_Inv_VAC", 5, 2},
        {"Tasa_Merc_Sob_VAC", 6, 2},
    }},
};

//                  pair                 "TMS/."                "TMUS$"             "TMUS$Aj."              "TMS/.Aj."
const std::vector<TCampoParam> CamposParam = {
    {"ID_GRUPO_PARAM",    {IdGrupo,               IdGrupo,            IdGrupo,                IdGrupo}},
    {"ID_MONEDA",         {Moneda,                Moneda,             Moneda,                 Moneda}},
    {"GASTO_SEPELIO",     {"CE_GastosSep",        "CE_GastosSep",     "CE_GastosSep",         "CE_GastosSep"}},
    {"TM",                {"CE_TM_Soles",         "CE_TM_USD",        "CE_TM_DolaresNom",     "CE_TM_SolesNom"}, true},
    {"FORM_CALC",         {FormaCalc,             FormaCalc,          FormaCalc,              FormaCalc}},
    {"GC",                {"CE_GastoContrib",     "CE_GastoContrib",  "CE_GastoContrib",      "CE_GastoContrib"}},
    {"A",                 {"CE_PorcAprec",        "CE_PorcAprec",     "CE_PorcAprec",         "CE_PorcAprec"}},
    {"TD",                {"CE_TD_Soles",         "CE_TD_USD",        "0",                    "CE_TD_SolesNominales"}},
    {"PM",                {"CE_PM_Soles",         "CE_PM_USD",        "CE_PM_USDAjustados",   "CE_PM_SolesAjustados"}},
    {"TA",                {"CE_TasaAncla_Sol",    "CE_TasaAnc_USD",   "CE_TasaAnc_USDAjust",  "CE_TasaAncla_SolNominales"}},
    {"GM",                {"CE_GastoMant",        "CE_GastoMant",     "CE_GastoMant",         "CE_GastoMant"}},
    {"IMPUESTO",          {"CE_Impuesto",         "CE_Impuesto",      "CE_Impuesto",          "CE_Impuesto"}},
    {"PM_SBS",            {"CE_PM_SBS",           "CE_PM_SBS",        "0",                    "0"}},
    {"TASA_AJUSTE",       {"0",                   "0",                "CE_Tasaajuste_Dol",    "CE_Tasaajuste_Sol"}},
    {"CIC_MINIMO",        {"CE_CICMinimo",        "CE_CICMinimo",     "CE_CICMinimo",         "CE_CICMinimo"}},
    {"EdadLimiteHijos_1", {"CE_LimiteHijo_1",     "CE_LimiteHijo_1",  "CE_LimiteHijo_1",      "CE_LimiteHijo_1"}},
    {"CALCULORESERVAS",   {CalculoReservas,       CalculoReservas,    CalculoReservas,        CalculoReservas}},
    {"CALCULOTASACOSTO",  {CalculoTasaCosto,      CalculoTasaCosto,   CalculoTasaCosto,       CalculoTasaCosto}, true},
    {"FACTOR_RP",         {"CE_FactorRP",         "CE_FactorRP",      "CE_FactorRP",          "CE_FactorRP"}},
    {"DESCUENTO_SALUD",   {"TE_DescuentoSalud",   "TE_DescuentoSalud", "TE_DescuentoSalud",   "TE_DescuentoSalud"}},
    {"FORMA_EERR",        {FormaEERR,             FormaEERR,          FormaEERR,              FormaEERR}},
    {"TASA_JUB",          {"Tasa_Merc_Jub_VAC",   "0",                "Tasa_Merc_Jub_Dol",    "Tasa_Merc_Jub_PEN"}},
    {"TASA_INV",          {"Tasa_Merc_Inv_VAC",   "0",                "Tasa_Merc_Inv_Dol",    "Tasa_Merc_Inv_PEN"}},
    {"TASA_SOB",          {"Tasa_Merc_Sob_VAC",   "0",                "Tasa_Merc_Sob_Dol",    "Tasa_Merc_Sob_PEN"}},
    {"TASA_P_GAR",        {"CE_Tasa_PGar_Svac",   "CE_Tasa_PGar_USD", "CE_Tasa_PGar_USDAj",   "CE_Tasa_PGar_SAj"}},
};

// Columns A=1 ... Z=26, AA=27.
namespace col {
// The letters that the block and title tables below use; columns past Z are written there as plain
// numbers.
constexpr int A = 1, B = 2, C = 3, D = 4, E = 5, K = 11, L = 12, M = 13, N = 14, O = 15, S = 19, T = 20;
}

// A block covers primeraFila to primeraFila + filas - 1: SG_RI fills rows 5 to 64, SG_RI_MIN 75 to
// 134, SG_RI_MAX 145 to 204 and SG_TASA_DESC 35 to 1366. SG_RI_Patrimonio comes three times,
// giving its grid columns 3, 2 and 4 to column E beside those three rate blocks; its number column
// is 0 because the neighbouring block already numbers the rows in A. Blocks sharing a column must
// keep their row ranges apart, as Inflacion (5 to 24) and SG_TASA_DESC do in K.
const std::vector<TBloqueLibro> BloquesLibro = {
    //  grid                 first row  rows  number   grid column -> sheet column
    {"SG_RI",               5,    60,   col::A, {{2, col::B}, {3, col::C}, {4, col::D}}},
    {"SG_RI_Patrimonio",    5,    60,   0,      {{3, col::E}}},
    {"SG_RI_MIN",           75,   60,   col::A, {{2, col::B}, {3, col::C}, {4, col::D}}},
    {"SG_RI_Patrimonio",    75,   60,   0,      {{2, col::E}}},
    {"SG_RI_MAX",           145,  60,   col::A, {{2, col::B}, {3, col::C}, {4, col::D}}},
    {"SG_RI_Patrimonio",    145,  60,   0,      {{4, col::E}}},
    {"SG_Inflacion",        5,    20,   col::K, {{2, col::L}}},
    {"SG_GastoAdmin",       5,    20,   col::N, {{2, col::O}}},
    {"SG_TASA_DESC",        35,   1332, col::K, {{2, col::L}, {3, col::M}, {4, col::N}}},
    {"SG_Escudo",           35,   60,   col::S, {{2, col::T}}},
};

// Builds the check groups from pointers into BloquesLibro, so rows and columns are not written
// twice. The pointers belong to that table and must not be deleted. As the table is built at
// start-up, call this once static initialisation is over.
std::vector<TRevisionLibro> RevisionesLibro()
{
    // Finds a block by grid name and first row together, since a name alone can be ambiguous:
    // SG_RI_Patrimonio stands at rows 5, 75 and 145. A pair that matches no entry gives null, so
    // the literals below must follow any change in BloquesLibro.
    auto bloque = [](const char* grilla, int fila) {
        for (const TBloqueLibro& b : BloquesLibro)
            if (std::strcmp(b.grilla, grilla) == 0 && b.primeraFila == fila) return &b;
        // The cast gives both returns the same pointer type; a bare nullptr would break the
        // lambda's return type deduction.
        return static_cast<const TBloqueLibro*>(nullptr);
    };
    // The minimum and maximum rates form one group, and SG_TASA_DESC alone has limits, -100 to
    // 100. Where conRango is false the two zeros are fillers, not a range.
    return {
        {{bloque("SG_RI", 5)}, false, 0, 0},
        {{bloque("SG_RI_MIN", 75), bloque("SG_RI_MAX", 145)}, false, 0, 0},
        {{bloque("SG_TASA_DESC", 35)}, true, -100, 100},
        {{bloque("SG_Inflacion", 5)}, false, 0, 0},
        {{bloque("SG_Escudo", 35)}, false, 0, 0},
        {{bloque("SG_GastoAdmin", 5)}, false, 0, 0},
    };
}

// The position of an entry decides its sheet row: entry j, from 0, goes to row 5 + j, so "Forma de
// Calculo" (j = 31) lands in row 36 and the 36 entries end at row 40. Inserting one shifts those
// after it. Three entries name choice controls, not edits: RXDBLK_FormaCalc, CB_CalculoReservas
// and CB_CalculoTasaCosto.
const std::vector<TOtroDato> OtrosDatos = {
    {"Tasa Prom. Jubilacion Soles VAC", "Tasa_Merc_Jub_VAC"},
    {"Tasa Prom. Jubilacion Dolares", "Tasa_Merc_Jub_Dol"},
    {"Tasa Prom. Jubilacion Soles PEN", "Tasa_Merc_Jub_PEN"},
    {"Tasa Prom. Invalidez Soles VAC", "Tasa_Merc_Inv_VAC"},
    {"Tasa Prom. Invalidez Dolares", "Tasa_Merc_Inv_Dol"},
    {"Tasa Prom. Invalidez Soles PEN", "Tasa_Merc_Inv_PEN"},
    {"Tasa Prom. Sobrevivencia Soles VAC", "Tasa_Merc_Sob_VAC"},
    {"Tasa Prom. Sobrevivencia Dolares", "Tasa_Merc_Sob_Dol"},
    {"Tasa Prom. Sobrevivencia Soles PEN", "Tasa_Merc_Sob_PEN"},
    {"TM Soles VAC", "CE_TM_Soles"},
    {"TM Dolares", "CE_TM_USD"},
    {"TM Soles PEN", "CE_TM_SolesNom"},
    {"TM Dolares Ajustados", "CE_TM_DolaresNom"},
    {"Tasa de Descuento Soles VAC", "CE_TD_Soles"},
    {"Tasa de Descuento Dolares", "CE_TD_USD"},
    {"Tasa de Descuento Soles PEN", "CE_TD_SolesNominales"},
    {"Pension Min Cia. Soles VAC", "CE_PM_Soles"},
    {"Pension Min Cia. Dolares", "CE_PM_USD"},
    {"Pension Min Cia. Soles PEN", "CE_PM_SolesAjustados"},
    {"Pension Min SBS", "CE_PM_SBS"},
    {"Tasa de Anclaje Soles VAC", "CE_TasaAncla_Sol"},
    {"Tasa de Anclaje Dolares", "CE_TasaAnc_USD"},
    {"Tasa de Anclaje Soles PEN", "CE_TasaAncla_SolNominales"},
    {"Tasa de Anclaje Dolares Ajustados", "CE_TasaAnc_USDAjust"},
    {"Tasa de Ajuste Soles", "CE_Tasaajuste_Sol"},
    {"Tasa de Ajuste Dolares", "CE_Tasaajuste_Dol"},
    {"Limite edad hijos", "CE_LimiteHijo_1"},
    {"Gasto de Sepelio", "CE_GastosSep"},
    {"Porcentaje de Apreciacion Anual", "CE_PorcAprec"},
    {"Gasto de Mantencion Anual", "CE_GastoMant"},
    {"% Gasto de Contribucion", "CE_GastoContrib"},
    {"Forma de Calculo", "RXDBLK_FormaCalc"},
    {"Impuesto", "CE_Impuesto"},
    {"CIC Minimo Cotizar", "CE_CICMinimo"},
    {"Forma Calculo Reserva", "CB_CalculoReservas"},
    {"Calculo Tasa de Costo", "CB_CalculoTasaCosto"},
};

// Titles sit two rows above a block's first data row and column headings one above: 3 and 4 for
// data from row 5, 33 and 34 for data from row 35. The AFP title in S (19) stands over grid column
// 1, as 1 + ColumnaProyeccionAFP is 19.
const std::vector<TTextoLibro> TitulosLibro = {
    {3, col::A, "Tasas de Inversion Estimadas"},
    {73, col::A, "Tasas de Inversion Minimas"},
    {143, col::A, "Tasas de Inversion Maximas"},
    {3, col::K, "Inflacion"}, {4, col::K, "Año"}, {4, col::L, "Inflacion"},
    {3, col::N, "Vector Gasto de Administracion"}, {4, col::N, "Año"}, {4, col::O, "Factor"},
    {3, col::S, "Proyeccion Rentabilidad AFPs"},
    {33, col::K, "Tasas Libre de Riesgo"}, {34, col::K, "Mes"}, {34, col::L, "Soles Vac"},
    {34, col::M, "Dolares"}, {34, col::N, "Soles Nom."},
    {33, col::S, "Vector Escudo Tributario (%)"}, {34, col::S, "Año"}, {34, col::T, "Vector"},
};

// Columns beyond Z: 33 is AG (26 + 7), 34 is AH, 37 is AK and 40 is AN, the label column of
// OtrosDatos.
const std::vector<TTextoLibro> TitulosDetalle = {
    {3, 33, "Tasa Renta Temporal por AFP"}, {4, 33, "AFP"}, {4, 34, "Tasa Renta Temporal"},
    {3, 37, "Moneda No Cotiza"},
    {3, 40, "Otros Datos"},
};

// Compares the text, not the pointer, and accepts exactly "0". Another number such as "1" answers
// false like a control name or an "@" marker, so a new literal in CamposParam needs this test
// widened. `fuente` must not be null.
bool EsLiteral(const char* fuente)
{
    return std::strcmp(fuente, "0") == 0;
}

}  // namespace param_rrvv
