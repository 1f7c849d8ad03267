/*
 * Gives the tests a parameter set that can be saved, a way to put it on the screen and a way to
 * read back what was sent. Much of the set comes from formulas, so a test can work out the value
 * expected at an index. Loading writes the same set to the form's memory and to its controls, so
 * both agree when a test starts a save. Recorded calls are then searched by statement name and
 * turned into a map of parameters.
 */
#include "ParamPrivSupport.h"

#include "SETUP_Param_Priv.h"

using namespace param_priv;

namespace param_priv_prueba {

TParamPriv ConjuntoValido()
{
    TParamPriv set;
    set.Total_Tramos_Rentab = 5;
    const char* const duraciones[Tramos] = {"2.00", "5.00", "8.00", "12.00", "20.00", "0", "0", "0", "0", "0"};
    for (int b = 1; b <= Tramos; ++b) set.Valores[ControlDuracion(b)] = duraciones[b - 1];
    for (const auto& [control, valor] : std::map<std::string, std::string>{
             {"CE_TotalTramos", "5"}, {"CE_TotalTramosNuevos", "5"}, {"CE_GastoContrib", "1.50"},
             {"CE_PorcAprec", "2.00"}, {"CE_GastoMant", "120.00"}, {"CE_Impuesto", "29.50"}, {"CE_Min_com", "18"},
             {"CE_Max_com", "75"}, {"CE_Min_Aseg", "0"}, {"CE_Max_Aseg", "85"}, {"Suma_Min", "100"},
             {"Suma_Max", "100"}, {"TE_Usuario", "ANA PRUEBA"}, {"TE_Fecha", "01/03/2026 09:00:00"},
             {"CE_VigenciaOpcion", "30"}, {"CE_VigenciaCotizacion", "15"}, {"CE_Porcent_Prima", "2.50"},
             {"CE_VigenciaSuscripcion", "60"}, {"CE_PrimaConvergencia", "1,000.00"},
             {"CE_Porcent_PrimaRecalculo", "5.00"}, {"CE_Porcent_PrimaRecotiza", "5.00"},
             {"CE_Meses_MontoRiesgo", "12"}, {"CE_GS_MAX", "30.00"}, {"CE_GastoMant2", "80.00"}})
        set.Valores[control] = valor;
    for (int c = 1; c <= Monedas; ++c)
        for (int y = 1; y <= AnnosFlujo; ++y)
            for (int b = 1; b <= 5; ++b) {
                // Brackets 6 to 10 are not filled and stay at 0. The sum makes currency, year and
                // bracket show in the value: (2, 7, 3) is 4 + 0.3 - 0.07 + 1 = 5.23, with 4.73 and
                // 5.73 around it.
                set.Rentab(c, y, b) = 4 + 0.1 * b - 0.01 * y + 0.5 * c;
                set.Rentab_Min(c, y, b) = set.Rentab(c, y, b) - 0.5;
                set.Rentab_Max(c, y, b) = set.Rentab(c, y, b) + 0.5;
            }
    for (std::size_t y = 1; y <= AnnosGasto; ++y) {
        set.Gasto[y] = 1 + 0.0125 * static_cast<double>(y);
        set.Inflacion[y] = 2.5;
    }
    for (std::size_t m = 1; m <= MesesLibreRiesgo; ++m)
        set.Descuento[m] = {0.3 + static_cast<double>(m) / 10000, 0.45, 0.25};
    for (std::size_t t = 1; t <= PeriodosEscudoUsados; ++t) set.Vector_Escudo[t] = 29.5 - 0.25 * static_cast<double>(t);
    // Five codes with a term in years plus "TP", which has none: a save compares these six rows
    // with the five codes the server lists.
    set.Tasas = {{"TP", "Vitalicio", "3.50", "5.25", "4.10"},   {"TP5", "5 años", "3.55", "5.30", "4.15"},
                 {"TP10", "10 años", "3.60", "5.35", "4.20"}, {"TP15", "15 años", "3.65", "5.40", "4.25"},
                 {"TP20", "20 años", "3.70", "5.45", "4.30"}, {"TP25", "25 años", "3.75", "5.50", "4.35"}};
    set.CalculoTIR = 1;
    set.EERR = 1;
    return set;
}

void Carga(TF_SETUP_Param_Priv& f, const TParamPriv& set, int mes, int anno)
{
    f.Parametros = set;
    for (const TValorSimple& valor : ValoresSimples())
        f.findChild<ui::TEdit*>(QString::fromStdString(valor.Control))->Text = set.Valor(valor.Control);
    f.SG_TasaDescuento->RowCount = static_cast<int>(set.Tasas.size()) + 1;
    for (std::size_t i = 0; i < set.Tasas.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        const TTasaDescuento& t = set.Tasas[i];
        f.SG_TasaDescuento->Cells[0][r] = t.Codigo;
        f.SG_TasaDescuento->Cells[1][r] = t.Temporalidad;
        f.SG_TasaDescuento->Cells[2][r] = t.Vac;
        f.SG_TasaDescuento->Cells[3][r] = t.Nominal;
        f.SG_TasaDescuento->Cells[4][r] = t.Usd;
    }
    f.CB_Calculo_TIR->ItemIndex = set.CalculoTIR;
    f.TR_EERR->ItemIndex = set.EERR;
    f.MesAgrega = mes;
    f.AnnoAgrega = anno;
    // The month's name is fixed, so a test that passes another `mes` still meets "Marzo" in the
    // confirmation.
    f.Desc_MesAgrega = "Marzo";
    f.SeGraboParam = false;
}

std::map<std::string, std::string> ParametrosDe(const std::vector<RecordedCall>& llamadas, const std::string& nombre,
                                                int n)
{
    for (const RecordedCall& llamada : llamadas) {
        // `n--` runs only for calls of this statement, since || stops at a different name: with n
        // = 2, two matches are passed over and the third is returned.
        if (Sentencia(llamada) != nombre || n-- > 0) continue;
        std::map<std::string, std::string> pares;
        for (const auto& [parametro, valor] : Parametros(llamada)) pares[parametro] = valor;
        return pares;
    }
    // Too few calls give an empty map, on which a later at() throws.
    return {};
}

}  // namespace param_priv_prueba
