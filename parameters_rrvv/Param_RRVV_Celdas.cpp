#include "Param_RRVV_Celdas.h"

#include <cstring>

namespace param_rrvv {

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

bool EsLiteral(const char* fuente)
{
    return std::strcmp(fuente, "0") == 0;
}

}  // namespace param_rrvv
