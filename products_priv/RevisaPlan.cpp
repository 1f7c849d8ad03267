/*
 * Decides whether an entered plan may be saved, answering with an empty text when it passes and
 * with the message to show when it does not. RevisaPlan takes three stages in order: the choices,
 * the reading of the number texts through the kind TipoCampo gives their field, then the rules
 * between the values read. MensajeLectura and NombreCampo turn a failed reading into a message and
 * a field label, and EtiquetasPlan offers those labels by pair name. The steps are tied by the
 * control names, whose prefixes, digits and endings choose kind, message and label, so a renamed
 * control must be followed through all of them.
 */
#include "RevisaPlan.h"

#include <cmath>

#include "COT_GENERALES.h"
#include "Comun_Priv.h"
#include "Setup_PlanCeldas.h"

namespace Setup_Plan {

namespace {

// The number edits and cells checked first, in their order.
const char* const CamposRevisados[] = {
    "Min_Diferido", "Max_Diferido", "Edad_Permanencia", "Capital_Permanencia", "CE_MIn_Fallec", "CE_Max_Fallec",
    "CE_MIn_Sobrev", "CE_Max_Sobrev", "CE_Dev_min", "CE_Dev_max", "CE_PLazoDev_Min", "CE_PLazoDev_Max",
    "CE_GS_VAC_Min", "CE_GS_VAC_Max", "CE_GS_PEN_Min", "CE_GS_PEN_Max", "CE_GS_USD_Min", "CE_GS_USD_Max",
    "LimEdad1", "LimEdad2", "LimEdad3", "LimUSD_1_1", "LimUSD_1_2", "LimUSD_1_3", "LimUSD_2_1", "LimUSD_2_2",
    "LimUSD_2_3", "LimSol_1_1", "LimSol_1_2", "LimSol_1_3", "LimSol_2_1", "LimSol_2_2", "LimSol_2_3",
    "LimEdad1_C", "LimEdad2_C", "LimEdad3_C", "LimC_USD_1_1", "LimC_USD_1_2", "LimC_USD_1_3", "LimC_USD_1_4",
    "LimC_Sol_1_1", "LimC_Sol_1_2", "LimC_Sol_1_3", "LimC_Sol_1_4"};

// Shared by the kinds in TipoCampo and the excess checks in RevisaPlan, so both move together when
// it changes. Those checks compare with ">", so 9999999.99 itself is not an excess.
constexpr double Tope = 9999999.99;

// With 0 as the start position, rfind can match only at the beginning, so a prefix found further
// inside the text does not count. A whole control name also works as its own prefix, as
// MensajeLectura uses it.
bool Empieza(const std::string& texto, const char* prefijo)
{
    return texto.rfind(prefijo, 0) == 0;
}

const char* const NoNumero =
    "Al menos uno de los datos ingresados no corresponde a un numero valido. Intente nuevamente.";
// A number the field does not take: its sign, a fraction, its decimals or its range.
const char* const NoValido = "Al menos uno de los datos ingresados no es valido. Intente nuevamente.";

// The check's own text for a value its field's kind refuses for its sign or
// range, where the save has one for that field; the number check's otherwise.
std::string MensajeLectura(const std::string& c, const TLecturaNumero& lectura)
{
    // The reason is recognised by its wording, so these two literals must match the texts
    // LeeNumeroTipo puts in Motivo. If one were reworded there, its refusals would drop to the
    // general messages below.
    const bool negativo = lectura.Motivo == "no puede ser negativo";
    const bool rango = Empieza(lectura.Motivo, "debe estar entre");
    // Past this line the reason is either the sign or the range, which is why the later branches
    // test only negativo and take its absence to mean out of range.
    if (!negativo && !rango) return lectura.Leido ? NoValido : NoNumero;
    if (Empieza(c, "CE_MIn_Fallec") || Empieza(c, "CE_Max_Fallec"))
        return "Problemas con los limites de Fallecimiento. Intente nuevamente.";
    if (Empieza(c, "CE_MIn_Sobrev") || Empieza(c, "CE_Max_Sobrev"))
        return "Problemas con los limites de Supervivencia. Intente nuevamente.";
    if (Empieza(c, "Min_Diferido") || Empieza(c, "Max_Diferido"))
        return "Problemas con los limites de los meses diferidos. Intente nuevamente.";
    if (Empieza(c, "CE_Dev_")) return "Limites de devolucion de prima mal ingresados. Intente nuevamente.";
    if (Empieza(c, "CE_PLazoDev_")) return "Limites de plazo de devolucion de prima mal ingresados. Intente nuevamente.";
    if (Empieza(c, "CE_GS_")) return "Limites de Gasto de Sepelio por moneda mal ingresados. Intente nuevamente.";
    // The capital-at-risk ages end in "_C" ("LimEdad2_C") and the subscription ages in their row
    // digit ("LimEdad2"), so the last character tells the two tables apart.
    if (Empieza(c, "LimEdad"))
        return c.back() == 'C' ? "Edades limite de Criterio Capital de Riesgo mal ingresadas. Intente nuevamente."
                               : "Edades limite de Criterio Suscripcion mal ingresadas. Intente nuevamente.";
    if (Empieza(c, "LimC_"))
        return negativo ? "Limites prima de \"Capital de Riesgo\" mal ingresados. Intente nuevamente."
                        : "Limites prima de \"Capital de Riesgo\" exceden el maximo permitido. Intente nuevamente.";
    // The third character from the end is the column: '2' in "LimUSD_2_3", '1' in "LimUSD_1_3".
    // Column 2 gets the "mal ingresadas" text even for a range refusal; column 1 gets it only for
    // a negative.
    if (Empieza(c, "LimUSD_") || Empieza(c, "LimSol_"))
        return negativo || c[c.size() - 3] == '2'
                   ? "Limites prima de \"Suscripcion\" mal ingresadas. Intente nuevamente."
                   : "Limites prima de \"Suscripcion\" exceden el maximo permitido. Intente nuevamente.";
    return NoValido;
}

}  // namespace

// Goes from particular names to the general case: a name no test catches gets the last kind, two
// decimals up to Tope. A new whole-number or percentage field therefore needs its own test above
// that return.
TTipoNumero TipoCampo(const std::string& c)
{
    using T = TTipoNumero;
    if (c == "Edad_Permanencia" || Empieza(c, "LimEdad")) return T::Entero(0, 120);
    if (c == "Min_Diferido" || c == "Max_Diferido" || c == "Capital_Permanencia" || Empieza(c, "CE_PLazoDev_"))
        return T::Entero(0, 999999999);
    // Percentages of the premium.
    if (Empieza(c, "CE_MIn_") || Empieza(c, "CE_Max_") || Empieza(c, "CE_Dev_")) return T::Decimal(2, 0, 100);
    // "Requiere Ex. Med." has no upper bound of its own.
    if (Empieza(c, "LimUSD_2_") || Empieza(c, "LimSol_2_")) return T::Decimal(2, 0, 999999999999.99);
    // Funeral amounts, "Ok Cotiza" and capital-at-risk limits.
    return T::Decimal(2, 0, Tope);
}

// Looks the fixed edits up in a table and builds the label of a limit cell from its name. Any name
// outside the table is taken for a limit cell, so a new edit must be added to the table first.
std::string NombreCampo(const std::string& control)
{
    static const std::map<std::string, std::string> edits = {
        {"Min_Diferido", "Diferido (meses), Minimo"},
        {"Max_Diferido", "Diferido (meses), Maximo"},
        {"Edad_Permanencia", "Lim. Edad Perman (años)"},
        {"Capital_Permanencia", "Capital Limite (USD)"},
        {"CE_MIn_Fallec", "Capital Fallecimiento, Minimo"},
        {"CE_Max_Fallec", "Capital Fallecimiento, Maximo"},
        {"CE_MIn_Sobrev", "Capital Supervivencia, Minimo"},
        {"CE_Max_Sobrev", "Capital Supervivencia, Maximo"},
        {"CE_Dev_min", "Limite Dev. Ingreso Manual, Minimo"},
        {"CE_Dev_max", "Limite Dev. Ingreso Manual, Maximo"},
        {"CE_PLazoDev_Min", "Lim. meses Dev. Manual, Minimo"},
        {"CE_PLazoDev_Max", "Lim. meses Dev. Manual, Maximo"},
        {"CE_GS_VAC_Min", "Gasto de Sepelio Soles VAC, Minimo"},
        {"CE_GS_VAC_Max", "Gasto de Sepelio Soles VAC, Maximo"},
        {"CE_GS_PEN_Min", "Gasto de Sepelio Soles PEN, Minimo"},
        {"CE_GS_PEN_Max", "Gasto de Sepelio Soles PEN, Maximo"},
        {"CE_GS_USD_Min", "Gasto de Sepelio Dolares, Minimo"},
        {"CE_GS_USD_Max", "Gasto de Sepelio Dolares, Maximo"},
    };
    if (const auto it = edits.find(control); it != edits.end()) return it->second;
    // The limit tables: "LimEdad2", "LimEdad1_C", "LimUSD_2_3", "LimC_Sol_1_4".
    const bool capital = control.rfind("LimC_", 0) == 0 || control.find("_C") == control.size() - 2;
    const std::string tabla = capital ? "Capital de Riesgo" : "Suscripcion";
    // Position 7 is the digit right after "LimEdad", so "LimEdad1_C" gives "Capital de Riesgo,
    // Edad Hasta, fila 1". The last character would not do here, since it is 'C' in that table.
    if (control.rfind("LimEdad", 0) == 0)
        return tabla + ", Edad Hasta, fila " + control.substr(7, 1);
    const bool dolares = control.find("USD") != std::string::npos;
    const std::string hoja = dolares ? "Dolares" : "Soles";
    const std::string fila(1, control.back());
    // "LimUSD_2_3" has '2' third from the end and '3' last, which gives "Suscripcion (Dolares),
    // Lim. Sup. Requiere Ex. Med., fila 3". The capital table has no such column, so its cells
    // always take the "Ok Cotiza" wording.
    const bool examen = !capital && control[control.size() - 3] == '2';
    return tabla + " (" + hoja + "), " + (examen ? "Lim. Sup. Requiere Ex. Med." : "Limite Superior Ok Cotiza") +
           ", fila " + fila;
}

const std::map<std::string, std::string>& EtiquetasPlan()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid and later calls cost nothing.
    static const std::map<std::string, std::string> etiquetas = [] {
        std::map<std::string, std::string> e = {
            {"NOMBRE", "Nombre del Plan"},
            {"DESCRIPCION", "Descripcion"},
            {"GARANT", "Garant"},
            {"DOBLE_PENS", "Doble Pension"},
            {"FALLEC", "Capital Fallecimiento"},
            {"SOBREV", "Capital Supervivencia"},
            {"PENS_BENEF", "Pension a Beneficiarios"},
            {"DIFERIDO", "Diferido (meses)"},
            {"DEVOLUCION", "Devolucion"},
            {"MONEDADEVOLUCION", "Moneda de Devolucion"},
            {"PERIODODEVOLUCION", "Periodo Devolucion"},
            {"TIPOINGDEVOLUCION", "Devolucion, Opcion de Ingreso"},
            {"GS", "Gasto Sepelio"},
            {"MONEDAGS", "Moneda de GS"},
            {"TIPOINGGS", "Opcion de Ingreso de GS"},
            {"FALLEC_O_SUPERV", "Garant identico Temporal"},
        };
        // Labels of the number fields come from NombreCampo, so a refusal and this table name a
        // field alike. The assignment replaces any label already listed above under the same pair
        // name.
        for (const auto& [control, par] : ParDeControl()) e[par] = NombreCampo(control);
        return e;
    }();
    return etiquetas;
}

// Returns at the first rule broken, except that failed readings are gathered into one answer.
// `leidos` may be null; it is filled once all texts are read, before the rules between values, so
// a filled map does not mean the plan passed: only an empty return does.
std::string RevisaPlan(const TEntradaPlan& e, std::map<std::string, double>* leidos)
{
    // A control missing from Textos reads as an empty text instead of raising, and LeeNumeroTipo
    // then judges it like any blank field.
    auto texto = [&e](const std::string& nombre) {
        const auto it = e.Textos.find(nombre);
        return it == e.Textos.end() ? std::string() : it->second;
    };
    std::map<std::string, double> valores;
    // Indexing a map adds a missing name with value 0, so a name misspelt in a rule, or left out
    // of CamposRevisados, would be compared as 0 without any error.
    auto v = [&valores](const std::string& nombre) { return valores[nombre]; };
    // Only spaces count as blank: "   " is refused as a name, while a tab would pass as content.
    auto lleno = [](const std::string& s) { return s.find_first_not_of(' ') != std::string::npos; };

    auto rechazo = [&texto](const std::string& mensaje, const std::string& nombre) {
        return productos_priv::Rechazo(mensaje, NombreCampo(nombre), texto(nombre));
    };
    // A choice that shows none would go out as a value no item stands for.
    for (const auto& [grupo, item] : e.Elecciones)
        if (item < 0) return productos_priv::Rechazo("Debe seleccionar una opcion. Intente nuevamente.", grupo);
    // Each text read once, through its field's kind: what every check below
    // looks at is what the save stores. Every field to change is named at
    // once, after the message of the first.
    std::string cabeza, campos;
    for (const char* nombre : CamposRevisados) {
        const TLecturaNumero lectura = LeeNumeroTipo(texto(nombre), TipoCampo(nombre));
        if (lectura) {
            valores[nombre] = *lectura.Valor;
            continue;
        }
        // Only the first failure sets the opening message, so the order of CamposRevisados decides
        // it. If Min_Diferido and LimEdad1 both fail, the text opens with the message for
        // Min_Diferido and the list after "Revise:" names both.
        if (cabeza.empty()) cabeza = MensajeLectura(nombre, lectura);
        campos += " " + NombreCampo(nombre) + " " + lectura.Motivo + "." + lectura.Sugerencia;
    }
    // Leaves before the copy below, so after a failed reading the caller's map is untouched. It
    // also keeps the rules that follow from comparing fields that have no value.
    if (!cabeza.empty()) return cabeza + " Revise:" + campos;
    if (leidos) *leidos = valores;
    // The comparison is strict, here and in the other minimum and maximum pairs, so equal limits
    // pass: 50 and 50 allow exactly one value.
    if (v("CE_MIn_Fallec") > v("CE_Max_Fallec"))
        return "Problemas con los limites de Fallecimiento. Intente nuevamente.";
    if (v("CE_MIn_Sobrev") > v("CE_Max_Sobrev"))
        return "Problemas con los limites de Supervivencia. Intente nuevamente.";
    if (!lleno(e.Nombre)) return "Debe ingresar nombre del plan. Intente nuevamente.";
    if (!lleno(e.Descripcion)) return "Debe ingresar descripcion del plan. Intente nuevamente.";
    if (v("Min_Diferido") > v("Max_Diferido"))
        return "Problemas con los limites de los meses diferidos. Intente nuevamente.";
    // Choice 2 is the plan without this coverage, so nothing is asked of it. Otherwise an empty
    // list is refused only under entry option 0; the funeral expense below follows the same
    // pattern.
    if (e.Devolucion != 2 && e.TotalDevolucion == 0 && e.Dev_TipoIngreso == 0)
        return "Al menos debe tener una devolucion ingresada. Intente nuevamente.";
    if (e.GS != 2 && e.TotalGS == 0 && e.GS_TipoIngreso == 0)
        return "Al menos debe tener un Gasto de Sepelio ingresado. Intente nuevamente.";
    if (v("CE_Dev_max") < v("CE_Dev_min") || v("CE_Dev_min") < 0)
        return "Limites de devolucion de prima mal ingresados. Intente nuevamente.";

    // The first age of a table that breaks the rule: above 18, rising, below 120.
    auto edadMal = [&v](const std::string& sufijo) -> std::string {
        double anterior = 18;
        for (int banda = 1; banda <= 3; ++banda) {
            const std::string nombre = "LimEdad" + std::to_string(banda) + sufijo;
            const double edad = v(nombre);
            // Ages 30, 30, 60 stop at the second band, since 30 is not above 30, and 18 fails in
            // the first. Only the third band is held against 120, because rising order already
            // keeps the other two below it; the field's kind admits 120 itself, this rule does
            // not.
            if (!(edad > anterior) || (banda == 3 && !(edad < 120))) return nombre;
            anterior = edad;
        }
        return {};
    };
    if (const std::string mal = edadMal(""); !mal.empty())
        return rechazo("Edades limite de Criterio Suscripcion mal ingresadas. Intente nuevamente.", mal);
    if (const std::string mal = edadMal("_C"); !mal.empty())
        return rechazo("Edades limite de Criterio Capital de Riesgo mal ingresadas. Intente nuevamente.", mal);

    // Each variable keeps the first offending cell of its sort, dollars before soles. Both sheets
    // are scanned to the end before answering, so a badly entered limit is reported ahead of an
    // excess found in an earlier row.
    std::string malIngresado, excedido;
    for (const char* hoja : {"LimUSD_", "LimSol_"})
        for (int fila = 1; fila <= 3; ++fila) {
            const std::string n = std::to_string(fila);
            const std::string ok = hoja + ("1_" + n), examen = hoja + ("2_" + n);
            if (malIngresado.empty() && v(ok) < 0) malIngresado = ok;
            // The medical-exam limit may equal the "Ok Cotiza" limit of its row but not fall below
            // it: 1000 with 500 names the exam cell as the one to change. Rows are not compared
            // with each other.
            if (malIngresado.empty() && v(examen) < v(ok)) malIngresado = examen;
            if (excedido.empty() && v(ok) > Tope) excedido = ok;
        }
    if (!malIngresado.empty())
        return rechazo("Limites prima de \"Suscripcion\" mal ingresadas. Intente nuevamente.", malIngresado);
    if (!excedido.empty())
        return rechazo("Limites prima de \"Suscripcion\" exceden el maximo permitido. Intente nuevamente.", excedido);

    // Emptied because the capital-at-risk table reuses both variables. Its four bands are judged
    // one by one, with no rising order asked between them.
    malIngresado.clear();
    excedido.clear();
    for (const char* hoja : {"LimC_USD_1_", "LimC_Sol_1_"})
        for (int banda = 1; banda <= 4; ++banda) {
            const std::string nombre = hoja + std::to_string(banda);
            if (malIngresado.empty() && v(nombre) < 0) malIngresado = nombre;
            if (excedido.empty() && v(nombre) > Tope) excedido = nombre;
        }
    if (!malIngresado.empty())
        return rechazo("Limites prima de \"Capital de Riesgo\" mal ingresados. Intente nuevamente.", malIngresado);
    if (!excedido.empty())
        return rechazo("Limites prima de \"Capital de Riesgo\" exceden el maximo permitido. Intente nuevamente.",
                       excedido);

    if (v("CE_PLazoDev_Max") < v("CE_PLazoDev_Min") || v("CE_PLazoDev_Min") < 0)
        return "Limites de plazo de devolucion de prima mal ingresados. Intente nuevamente.";
    // All three currencies are checked, whether or not they are ticked, so inverted limits in an
    // unticked currency still refuse the plan.
    for (const char* moneda : {"VAC", "PEN", "USD"}) {
        const std::string base = std::string("CE_GS_") + moneda;
        if (v(base + "_Max") < v(base + "_Min") || v(base + "_Min") < 0)
            return "Limites de Gasto de Sepelio por moneda mal ingresados. Intente nuevamente.";
    }
    // The ticks matter only when MonedaGS is 1; with another choice the plan passes with none of
    // them set.
    if (e.MonedaGS == 1 && !e.GS_VAC && !e.GS_PEN && !e.GS_USD)
        return "Debe seleccionar al menos una moneda para Gasto de Sepelio. Intente nuevamente.";
    return "";
}

}  // namespace Setup_Plan
