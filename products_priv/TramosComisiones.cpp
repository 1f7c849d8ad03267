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
        etiquetas.push_back(limite == anterior + 1 ? desde : desde + "  hasta  " + DespliegueFloat(limites[i], 0));
        anterior = limite;
    }
    etiquetas.push_back(rtl::FormatFloat("#,##0", anterior + 1) + " años" + "  hasta  Vitalicio ");
    return etiquetas;
}

double LeeLimite(const std::string& texto)
{
    return productos_priv::Numero(texto);
}

std::string RevisaLimites(const TListaTramos& lista, const std::vector<double>& limites)
{
    const std::string invalidos = "Tramos inválidos. Revise.";
    auto entero = [&lista](double v) { return !lista.Entera || v == std::floor(v); };
    if (limites.empty()) return invalidos;
    bool valido = true;
    for (std::size_t i = 0; i + 1 < limites.size(); ++i) {
        const double a = limites[i], b = limites[i + 1];
        if (!(a > 0 && b > 0 && b > a && entero(a) && entero(b))) valido = false;
        if (!lista.Entera && b - a < 0.019) valido = false;
    }
    const double ultimo = limites.back();
    if (!(ultimo > 0 && entero(ultimo))) valido = false;
    if (!valido) return invalidos;
    if (!lista.Entera && ultimo > 9999999.99) return "Limite de prima no puede ser igual o superior a S/. 10.000.000";
    if (lista.Entera && ultimo >= 100) return "Limite de temporalidad no puede ser igual o superior a 100";
    return "";
}

}  // namespace comisiones_priv
