#include "RevisaPlan.h"

#include "COT_GENERALES.h"
#include "Comun_Priv.h"

namespace Setup_Plan {

namespace {

// The number edits and cells checked first, in their order.
const char* const EditsNumericos[] = {
    "Min_Diferido", "Max_Diferido", "Edad_Permanencia", "Capital_Permanencia", "CE_MIn_Fallec", "CE_Max_Fallec",
    "CE_MIn_Sobrev", "CE_Max_Sobrev", "CE_Dev_min", "CE_Dev_max", "CE_PLazoDev_Min", "CE_PLazoDev_Max",
    "CE_GS_VAC_Min", "CE_GS_VAC_Max", "CE_GS_PEN_Min", "CE_GS_PEN_Max", "CE_GS_USD_Min", "CE_GS_USD_Max",
    "LimEdad1", "LimEdad2", "LimEdad3", "LimUSD_1_1", "LimUSD_1_2", "LimUSD_1_3", "LimUSD_2_1", "LimUSD_2_2",
    "LimUSD_2_3", "LimSol_1_1", "LimSol_1_2", "LimSol_1_3", "LimSol_2_1", "LimSol_2_2", "LimSol_2_3",
    "LimEdad1_C", "LimEdad2_C", "LimEdad3_C", "LimC_USD_1_1", "LimC_USD_1_2", "LimC_USD_1_3", "LimC_USD_1_4",
    "LimC_Sol_1_1", "LimC_Sol_1_2", "LimC_Sol_1_3", "LimC_Sol_1_4"};

constexpr double Tope = 9999999.99;

}  // namespace

std::string RevisaPlan(const TEntradaPlan& e)
{
    auto texto = [&e](const std::string& nombre) {
        const auto it = e.Textos.find(nombre);
        return it == e.Textos.end() ? std::string() : it->second;
    };
    auto v = [&texto](const std::string& nombre) { return productos_priv::Numero(texto(nombre)); };
    auto lleno = [](const std::string& s) { return s.find_first_not_of(' ') != std::string::npos; };

    for (const char* nombre : EditsNumericos)
        if (!VerificaEsNumero(texto(nombre)))
            return "Al menos uno de los datos ingresados no corresponde a un numero valido. Intente nuevamente.";
    if (v("CE_MIn_Fallec") > v("CE_Max_Fallec"))
        return "Problemas con los limites de Fallecimiento. Intente nuevamente.";
    if (v("CE_MIn_Sobrev") > v("CE_Max_Sobrev"))
        return "Problemas con los limites de Supervivencia. Intente nuevamente.";
    if (!lleno(e.Nombre)) return "Debe ingresar nombre del plan. Intente nuevamente.";
    if (!lleno(e.Descripcion)) return "Debe ingresar descripcion del plan. Intente nuevamente.";
    if (v("Min_Diferido") > v("Max_Diferido"))
        return "Problemas con los limites de los meses diferidos. Intente nuevamente.";
    if (e.Devolucion != 2 && e.TotalDevolucion == 0 && e.Dev_TipoIngreso == 0)
        return "Al menos debe tener una devolucion ingresada. Intente nuevamente.";
    if (e.GS != 2 && e.TotalGS == 0 && e.GS_TipoIngreso == 0)
        return "Al menos debe tener un Gasto de Sepelio ingresado. Intente nuevamente.";
    if (v("CE_Dev_max") < v("CE_Dev_min") || v("CE_Dev_min") < 0)
        return "Limites de devolucion de prima mal ingresados. Intente nuevamente.";

    auto edadesSuben = [&v](const std::string& sufijo) {
        const double a = v("LimEdad1" + sufijo), b = v("LimEdad2" + sufijo), c = v("LimEdad3" + sufijo);
        return a > 18 && b > a && c > b && c < 120;
    };
    if (!edadesSuben("")) return "Edades limite de Criterio Suscripcion mal ingresadas. Intente nuevamente.";
    if (!edadesSuben("_C"))
        return "Edades limite de Criterio Capital de Riesgo mal ingresadas. Intente nuevamente.";

    bool suscripcion = true, excede = false;
    for (const char* hoja : {"LimUSD_", "LimSol_"})
        for (int fila = 1; fila <= 3; ++fila) {
            const std::string n = std::to_string(fila);
            const double ok = v(hoja + ("1_" + n)), examen = v(hoja + ("2_" + n));
            if (ok < 0 || examen < ok) suscripcion = false;
            if (ok > Tope) excede = true;
        }
    if (!suscripcion) return "Limites prima de \"Suscripcion\" mal ingresadas. Intente nuevamente.";
    if (excede) return "Limites prima de \"Suscripcion\" exceden el maximo permitido. Intente nuevamente.";

    bool riesgo = true;
    excede = false;
    for (const char* hoja : {"LimC_USD_1_", "LimC_Sol_1_"})
        for (int banda = 1; banda <= 4; ++banda) {
            const double limite = v(hoja + std::to_string(banda));
            if (limite < 0) riesgo = false;
            if (limite > Tope) excede = true;
        }
    if (!riesgo) return "Limites prima de \"Capital de Riesgo\" mal ingresados. Intente nuevamente.";
    if (excede) return "Limites prima de \"Capital de Riesgo\" exceden el maximo permitido. Intente nuevamente.";

    if (v("CE_PLazoDev_Max") < v("CE_PLazoDev_Min") || v("CE_PLazoDev_Min") < 0)
        return "Limites de plazo de devolucion de prima mal ingresados. Intente nuevamente.";
    for (const char* moneda : {"VAC", "PEN", "USD"}) {
        const std::string base = std::string("CE_GS_") + moneda;
        if (v(base + "_Max") < v(base + "_Min") || v(base + "_Min") < 0)
            return "Limites de Gasto de Sepelio por moneda mal ingresados. Intente nuevamente.";
    }
    if (e.MonedaGS == 1 && !e.GS_VAC && !e.GS_PEN && !e.GS_USD)
        return "Debe seleccionar al menos una moneda para Gasto de Sepelio. Intente nuevamente.";
    return "";
}

}  // namespace Setup_Plan
