/*
 * Describes the two bracket lists, turns stored limits into bracket labels and checks new limits
 * before a save. Each limit is the top of a bracket; the next one starts just above it and the
 * last is open. Typed text goes through LeeLimite, which uses the kind from TipoLimite, and the
 * resulting numbers go to RevisaLimites, whose empty answer means the list passes.
 */
#include "TramosComisiones.h"

#include <cmath>

#include "COT_GENERALES.h"
#include "Comun_Priv.h"
#include "rtl/SysUtils.h"

namespace comisiones_priv {

const TListaTramos& ListaPrima()
{
    static const TListaTramos lista{"SG_Tramos", "CE_Tramos", "BB_tramos", "BB_GuardarTramPrima",
                                    " Límite de Tramos de Capital de Pensión ", "Límite Superior (S/.) ", 250,
                                    "Q_SelTramos_Comi", "Q_NoVig_TramosPrima", "Q_Max_TramosPrima",
                                    "Q_Ins_TramosPrima", nullptr, false, false, 2, 1000, "#,##0.00",
                                    "¿Desea modificar los tramos de Prima?", "¿Desea Guardar los nuevos tramos de Prima?",
                                    "Se han guardado nuevos Tramos de Prima."};
    return lista;
}

const TListaTramos& ListaTemporalidad()
{
    static const TListaTramos lista{"SG_TramosPeriodos", "CE_TramosTemp", "BB_modifTemp", "BB_GuardarTramTemp",
                                    " Límite de Tramos de Agrupacion Temporalidad ", "Límite Superior Años ", 150,
                                    "Q_SelTramos_Temp", "Q_NoVig_TramosTemp", "Q_Max_TramosTemp",
                                    "Q_Ins_TramosTemp", "Q_Comi_NoVigTramosMayoresTemp", true, true, 0, 1, "#,##0",
                                    "¿Desea modificar los tramos de Temporalidad?",
                                    "¿Desea Guardar los nuevos tramos de Temporalidad?",
                                    "Se han guardado nuevos Tramos de Temporalidad."};
    return lista;
}

std::vector<std::string> EtiquetasPrima(const std::vector<std::string>& limites)
{
    std::vector<std::string> etiquetas;
    double anterior = 0;
    // Each bracket starts one cent above the previous limit: limits 1000 and 5000 give brackets
    // from 0.00, from 1,000.01 and, after the loop, from 5,000.01 with no end.
    for (std::size_t i = 0; i < limites.size(); ++i) {
        const std::string hasta = "  hasta  S/. " + DespliegueFloat(limites[i], 2);
        etiquetas.push_back(i == 0 ? "S/. 0.00" + hasta
                                   : "S/. " + rtl::FormatFloat("#,##0.00", anterior + 0.01) + hasta);
        anterior = Numero_StrtoFloat(limites[i]);
    }
    etiquetas.push_back("S/. " + rtl::FormatFloat("#,##0.00", anterior + 0.01) + "  hasta  Infinito ");
    return etiquetas;
}

std::vector<std::string> EtiquetasTemporalidad(const std::vector<std::string>& limites)
{
    std::vector<std::string> etiquetas;
    int anterior = 0;
    for (std::size_t i = 0; i < limites.size(); ++i) {
        const int limite = rtl::StrToIntDef(rtl::Trim(limites[i]), 0);
        const std::string desde = i == 0 ? "1 año" : rtl::FormatFloat("#,##0", anterior + 1) + " años";
        // A bracket of a single year shows only that year. Limits 1 and 5 give "1 año", then 2 to
        // 5, then 6 years to "Vitalicio".
        etiquetas.push_back(limite == anterior + 1 ? desde : desde + "  hasta  " + DespliegueFloat(limites[i], 0));
        anterior = limite;
    }
    etiquetas.push_back(rtl::FormatFloat("#,##0", anterior + 1) + " años" + "  hasta  Vitalicio ");
    return etiquetas;
}

TTipoNumero TipoLimite(const TListaTramos& lista)
{
    // These ranges reach far beyond the limits RevisaLimites accepts, so a limit that is too high
    // still reads as a number and gets that check's own text.
    return lista.Entera ? TTipoNumero::Entero(0, 999999999) : TTipoNumero::Decimal(2, 0, 999999999999.99);
}

double LeeLimite(const TListaTramos& lista, const std::string& texto)
{
    // Leido can hold a number even when the kind refuses it, so RevisaLimites can say what is
    // wrong with it. Text that is no number becomes 0, which fails there as not above 0.
    return LeeNumeroTipo(texto, TipoLimite(lista)).Leido.value_or(0);
}

std::string RevisaLimites(const TListaTramos& lista, const std::vector<double>& limites,
                          const std::vector<std::string>& textos)
{
    // The grid's row and column of limit i, and for a lone comma before three
    // digits how to write it.
    auto donde = [&](std::size_t i, const std::string& motivo = {}) {
        // The texts are optional and may be fewer than the limits.
        const std::string texto = i < textos.size() ? textos[i] : std::string();
        return " Fila " + std::to_string(i + 1) + ", columna \"" + rtl::Trim(lista.TituloLimite) + "\"" +
               (motivo.empty() ? "" : " " + motivo) + "." + productos_priv::ComoEscribir(texto);
    };
    const std::string invalidos = "Tramos inválidos. Revise.";
    // Must come first: back() and size() - 1 below need at least one limit.
    if (limites.empty()) return invalidos;
    // Every limit above 0, above the one before it (by at least 0.02 for
    // amounts), and whole for years; the first one that is not is named, with
    // why.
    for (std::size_t i = 0; i < limites.size(); ++i) {
        const double v = limites[i];
        // Rows are named from 1, so i is already the previous row's number: for i = 2 the fault is
        // in row 3 and this names row 2.
        const std::string anterior = "la fila " + std::to_string(i);
        std::string motivo;
        // The first reason that applies wins. Amounts need a gap of 0.02 because a bracket starts
        // 0.01 above the previous limit; the test uses 0.019 so that binary rounding does not
        // refuse an exact 0.02.
        if (!(v > 0))
            motivo = "debe ser mayor que 0";
        else if (lista.Entera && v != std::floor(v))
            motivo = "debe ser un numero entero";
        else if (i > 0 && !(v > limites[i - 1]))
            motivo = "debe ser mayor que el de " + anterior;
        else if (i > 0 && !lista.Entera && v - limites[i - 1] < 0.019)
            motivo = "debe superar en al menos 0.02 al de " + anterior;
        if (!motivo.empty()) return invalidos + donde(i, motivo);
    }
    // The limits are known to rise by now, so checking the last one bounds them all. 9999999.99
    // and 99 years still pass.
    const double ultimo = limites.back();
    const std::size_t fila = limites.size() - 1;
    if (!lista.Entera && ultimo > 9999999.99)
        return "Limite de prima no puede ser igual o superior a S/. 10.000.000." + donde(fila);
    if (lista.Entera && ultimo >= 100)
        return "Limite de temporalidad no puede ser igual o superior a 100." + donde(fila);
    return "";
}

}  // namespace comisiones_priv
