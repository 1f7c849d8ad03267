// The checks of a plan before its save, as one table of the edge cases.
#include <gtest/gtest.h>

#include "RevisaPlan.h"

namespace {

using Setup_Plan::TEntradaPlan;

// Every number edit and entered cell showing "0", as a new plan opens.
std::map<std::string, std::string> TodoEnCero()
{
    // Keys are the names of the editor's controls, the same ones the cases below use to override a
    // text.
    std::map<std::string, std::string> textos;
    for (const char* nombre : {"Min_Diferido", "Max_Diferido", "Edad_Permanencia", "Capital_Permanencia",
                               "CE_MIn_Fallec", "CE_Max_Fallec", "CE_MIn_Sobrev", "CE_Max_Sobrev", "CE_Dev_min",
                               "CE_Dev_max", "CE_PLazoDev_Min", "CE_PLazoDev_Max"})
        textos[nombre] = "0";
    // Builds six names, from CE_GS_VAC_Min to CE_GS_USD_Max.
    for (const char* moneda : {"VAC", "PEN", "USD"})
        for (const char* extremo : {"_Min", "_Max"}) textos[std::string("CE_GS_") + moneda + extremo] = "0";
    // These groups have three rows. For n = 2 the names are LimEdad2, LimEdad2_C, LimUSD_1_2,
    // LimUSD_2_2 and the same pair for LimSol_.
    for (const std::string n : {"1", "2", "3"}) {
        textos["LimEdad" + n] = textos["LimEdad" + n + "_C"] = "0";
        // The inner parentheses make "1_" + n a std::string first; without them two plain
        // character pointers would be added, which does not compile.
        for (const char* hoja : {"LimUSD_", "LimSol_"}) textos[hoja + ("1_" + n)] = textos[hoja + ("2_" + n)] = "0";
    }
    // The capital at risk limits have a fourth row and no second column, so they get their own
    // loop.
    for (const std::string n : {"1", "2", "3", "4"}) textos["LimC_USD_1_" + n] = textos["LimC_Sol_1_" + n] = "0";
    return textos;
}

// A plan that passes every check.
TEntradaPlan PlanValido()
{
    TEntradaPlan e;
    e.Nombre = "Plan";
    e.Descripcion = "Descripcion";
    e.Textos = TodoEnCero();
    // Overrides the zeros that would not pass or that the cases need as a reference. Both age
    // columns rise, and each first limit stays below its second, as 100000 below 200000. Controls
    // not named here keep "0", so Min_Diferido is 0 against a maximum of 24.
    for (const auto& [control, texto] : std::map<std::string, std::string>{{"LimEdad1", "40"},        {"LimEdad2", "60"},        {"LimEdad3", "80"},
                {"LimEdad1_C", "45"},      {"LimEdad2_C", "65"},      {"LimEdad3_C", "85"},
                {"LimUSD_1_1", "100000"},  {"LimUSD_2_1", "200000"},  {"LimSol_1_1", "300000"},
                {"LimSol_2_1", "600000"},  {"LimC_USD_1_1", "50000"}, {"Max_Diferido", "24"}})
        e.Textos[control] = texto;
    return e;
}

// Runs the table of cases through RevisaPlan, which returns the refusal text, or an empty string
// when the plan passes. A case overrides a few texts of the valid plan, so the refusal can be
// traced to them. The texts use several headings: unreadable or blank fields, numbers the field
// does not take, and one for each group of limits.
TEST(RevisaPlan, LosChequeosEnSuOrden)
{
    // textos holds just the controls that differ from the valid plan; an empty rechazo means the
    // plan must pass.
    struct Caso {
        const char* nombre;
        std::map<std::string, std::string> textos;
        std::string rechazo;
    };
    // Ends right before the row number, so a case completes it with "1.", "2." or "3.".
    const std::string edades = "Edades limite de Criterio Suscripcion mal ingresadas. Intente nuevamente. Revise: "
                               "Suscripcion, Edad Hasta, fila ";
    // Serves both for blank fields and for texts that cannot be read as a number; the reason that
    // follows the field name tells them apart.
    const std::string noNumero =
        "Al menos uno de los datos ingresados no corresponde a un numero valido. Intente nuevamente. Revise: ";
    // A number the field does not take is no "non-number".
    const std::string noValido = "Al menos uno de los datos ingresados no es valido. Intente nuevamente. Revise: ";
    // Ages must rise strictly, from 19 to 119, while equal minimum and maximum pass elsewhere. A
    // single comma followed by three digits is ambiguous: "240,000" is refused with both readings
    // offered, yet "1,000,000" reads as a million and "3,8" as a decimal.
    // "100000.0000000000000001" is refused as not whole, although a double would round it to
    // 100000. "1e5" is no number here. With several bad fields the first gives the heading and
    // each gets its own reason, so 12.5 months before an age "abc" yields the "no es valido"
    // heading.
    const std::vector<Caso> casos = {
        {"edad 19", {{"LimEdad1", "19"}}, ""},
        {"edad 18", {{"LimEdad1", "18"}}, edades + "1."},
        {"edad 119", {{"LimEdad3", "119"}}, ""},
        {"edad 120", {{"LimEdad3", "120"}}, edades + "3."},
        {"edades iguales", {{"LimEdad2", "40"}}, edades + "2."},
        {"edades en blanco, todas nombradas", {{"LimEdad1", ""}, {"LimEdad2", ""}, {"LimEdad3", ""}},
         noNumero + "Suscripcion, Edad Hasta, fila 1 no fue ingresado. Suscripcion, Edad Hasta, fila 2 no fue "
                    "ingresado. Suscripcion, Edad Hasta, fila 3 no fue ingresado."},
        {"el primero da el encabezado, cada campo su motivo", {{"Max_Diferido", "12.5"}, {"LimEdad2", "abc"}},
         noValido + "Diferido (meses), Maximo debe ser un numero entero. Suscripcion, Edad Hasta, fila 2 no "
                    "corresponde a un numero."},
        {"riesgo iguales", {{"LimEdad2_C", "45"}},
         "Edades limite de Criterio Capital de Riesgo mal ingresadas. Intente nuevamente. Revise: Capital de Riesgo, "
         "Edad Hasta, fila 2."},
        {"ok cotiza al tope", {{"LimUSD_1_2", "9999999.99"}, {"LimUSD_2_2", "9999999.99"}}, ""},
        {"ok cotiza sobre el tope", {{"LimUSD_1_2", "10000000"}, {"LimUSD_2_2", "10000000"}},
         "Limites prima de \"Suscripcion\" exceden el maximo permitido. Intente nuevamente. Revise: Suscripcion "
         "(Dolares), Limite Superior Ok Cotiza, fila 2 debe estar entre 0 y 9,999,999.99."},
        {"examen sobre el tope", {{"LimSol_2_3", "12000000"}}, ""},
        {"examen bajo ok", {{"LimSol_2_1", "100"}},
         "Limites prima de \"Suscripcion\" mal ingresadas. Intente nuevamente. Revise: Suscripcion (Soles), Lim. "
         "Sup. Requiere Ex. Med., fila 1."},
        {"riesgo sobre el tope", {{"LimC_Sol_1_4", "10000000"}},
         "Limites prima de \"Capital de Riesgo\" exceden el maximo permitido. Intente nuevamente. Revise: Capital de "
         "Riesgo (Soles), Limite Superior Ok Cotiza, fila 4 debe estar entre 0 y 9,999,999.99."},
        {"minimo en blanco", {{"CE_MIn_Fallec", ""}, {"CE_Max_Fallec", "5"}},
         noNumero + "Capital Fallecimiento, Minimo no fue ingresado."},
        {"capital limite en blanco", {{"Capital_Permanencia", " "}}, noNumero + "Capital Limite (USD) no fue ingresado."},
        {"diferido maximo en blanco", {{"Max_Diferido", ""}}, noNumero + "Diferido (meses), Maximo no fue ingresado."},
        {"edad de permanencia en blanco", {{"Edad_Permanencia", ""}},
         noNumero + "Lim. Edad Perman (años) no fue ingresado."},
        {"sepelio en blanco", {{"CE_GS_PEN_Max", ""}}, noNumero + "Gasto de Sepelio Soles PEN, Maximo no fue ingresado."},
        {"minimo sobre maximo", {{"CE_MIn_Fallec", "6"}, {"CE_Max_Fallec", "5"}},
         "Problemas con los limites de Fallecimiento. Intente nuevamente."},
        {"supervivencia", {{"CE_MIn_Sobrev", "6"}, {"CE_Max_Sobrev", "5"}},
         "Problemas con los limites de Supervivencia. Intente nuevamente."},
        {"iguales pasan", {{"CE_MIn_Sobrev", "5"}, {"CE_Max_Sobrev", "5"}, {"Min_Diferido", "24"},
                            {"CE_Dev_min", "3"}, {"CE_Dev_max", "3"}, {"CE_PLazoDev_Min", "12"},
                            {"CE_PLazoDev_Max", "12"}, {"CE_GS_PEN_Min", "9"}, {"CE_GS_PEN_Max", "9"}}, ""},
        {"diferido", {{"Min_Diferido", "30"}},
         "Problemas con los limites de los meses diferidos. Intente nuevamente."},
        {"no numero", {{"Capital_Permanencia", "abc"}}, noNumero + "Capital Limite (USD) no corresponde a un numero."},
        {"un millon pasa", {{"LimUSD_2_2", "1,000,000"}, {"CE_Max_Fallec", "3,8"}}, ""},
        {"coma sola dos filas mas abajo", {{"LimUSD_2_2", "1,000,000"}, {"LimUSD_2_3", "240,000"}},
         noNumero + "Suscripcion (Dolares), Lim. Sup. Requiere Ex. Med., fila 3 no corresponde a un numero. Escriba \"240000\" o \"240,000.00\" si son miles, o \"240.000\" si la coma es decimal."},
        {"coma sola en un porcentaje", {{"CE_Max_Fallec", "3,815"}},
         noNumero + "Capital Fallecimiento, Maximo no corresponde a un numero. Escriba \"3815\" o \"3,815.00\" si son miles, o \"3.815\" si la coma es decimal."},
        {"edad pegada con decimales", {{"LimEdad3", "119.5"}}, noValido + "Suscripcion, Edad Hasta, fila 3 debe ser un numero entero."},
        {"meses con decimales", {{"CE_PLazoDev_Max", "12,5"}}, noValido + "Lim. meses Dev. Manual, Maximo debe ser un numero entero."},
        {"meses negativos", {{"Min_Diferido", "-1"}},
         "Problemas con los limites de los meses diferidos. Intente nuevamente. Revise: Diferido (meses), Minimo no puede "
         "ser negativo."},
        {"blanco entre cifras", {{"Min_Diferido", "1 2"}}, noNumero + "Diferido (meses), Minimo no corresponde a un numero."},
        {"edad de riesgo ilegible", {{"LimEdad3_C", "8O"}}, noNumero + "Capital de Riesgo, Edad Hasta, fila 3 no corresponde a un numero."},
        {"sepelio por moneda", {{"CE_GS_USD_Min", "10"}, {"CE_GS_USD_Max", "5"}},
         "Limites de Gasto de Sepelio por moneda mal ingresados. Intente nuevamente."},
        {"devolucion minima negativa", {{"CE_Dev_min", "-1"}, {"CE_Dev_max", "3"}},
         "Limites de devolucion de prima mal ingresados. Intente nuevamente. Revise: Limite Dev. Ingreso Manual, "
         "Minimo no puede ser negativo."},
        {"devolucion maxima bajo la minima", {{"CE_Dev_min", "5"}, {"CE_Dev_max", "3"}},
         "Limites de devolucion de prima mal ingresados. Intente nuevamente."},
        {"riesgo negativo", {{"LimC_USD_1_2", "-1"}},
         "Limites prima de \"Capital de Riesgo\" mal ingresados. Intente nuevamente. Revise: Capital de Riesgo "
         "(Dolares), Limite Superior Ok Cotiza, fila 2 no puede ser negativo."},
        {"plazo minimo negativo", {{"CE_PLazoDev_Min", "-1"}, {"CE_PLazoDev_Max", "12"}},
         "Limites de plazo de devolucion de prima mal ingresados. Intente nuevamente. Revise: Lim. meses Dev. "
         "Manual, Minimo no puede ser negativo."},
        {"capital de permanencia con decimales", {{"Capital_Permanencia", "100000.5"}},
         noValido + "Capital Limite (USD) debe ser un numero entero."},
        {"capital de permanencia de un millon", {{"Capital_Permanencia", "1,000,000"}}, ""},
        {"capital de permanencia -99999", {{"Capital_Permanencia", "-99999"}},
         noValido + "Capital Limite (USD) no puede ser negativo."},
        {"capital de permanencia con 16 decimales", {{"Capital_Permanencia", "100000.0000000000000001"}},
         noValido + "Capital Limite (USD) debe ser un numero entero."},
        {"capital de permanencia con exponente", {{"Capital_Permanencia", "1e5"}},
         noNumero + "Capital Limite (USD) no corresponde a un numero."},
        {"porcentaje sobre 100", {{"CE_Max_Fallec", "100.5"}},
         "Problemas con los limites de Fallecimiento. Intente nuevamente. Revise: Capital Fallecimiento, Maximo "
         "debe estar entre 0 y 100."},
        {"limite con tres decimales", {{"LimUSD_2_1", "200000.555"}},
         noValido + "Suscripcion (Dolares), Lim. Sup. Requiere Ex. Med., fila 1 admite a lo mas 2 decimales."},
        {"plazo maximo bajo el minimo", {{"CE_PLazoDev_Min", "12"}, {"CE_PLazoDev_Max", "6"}},
         "Limites de plazo de devolucion de prima mal ingresados. Intente nuevamente."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The plan is rebuilt for each case, so an override does not carry over to the next one.
        TEntradaPlan e = PlanValido();
        // Operator [] adds a missing key, so a misspelt control name would leave the valid text in
        // place instead of failing here.
        for (const auto& [control, texto] : c.textos) e.Textos[control] = texto;
        // The whole text is compared, so a change of wording, punctuation, field name or row
        // number in RevisaPlan shows up in this table.
        EXPECT_EQ(Setup_Plan::RevisaPlan(e), c.rechazo);
    }
}

// Covers the checks that depend on choices instead of number texts. From the refund check on, the
// same entry is changed step by step, so each step keeps the earlier settings and clears the
// previous refusal before reaching the next.
TEST(RevisaPlan, NombreDescripcionOpcionesYMonedas)
{
    TEntradaPlan e = PlanValido();
    // Blanks alone count as no description.
    e.Descripcion = "  ";
    EXPECT_EQ(Setup_Plan::RevisaPlan(e), "Debe ingresar descripcion del plan. Intente nuevamente.");
    // Starting again from the valid plan restores the description, so the missing name is what
    // gets refused.
    e = PlanValido();
    e.Nombre = "";
    EXPECT_EQ(Setup_Plan::RevisaPlan(e), "Debe ingresar nombre del plan. Intente nuevamente.");

    e = PlanValido();
    // The entry has no refund options, so choosing a refund without manual input is refused.
    e.Devolucion = 1;  // "Opcional"
    EXPECT_EQ(Setup_Plan::RevisaPlan(e), "Al menos debe tener una devolucion ingresada. Intente nuevamente.");
    // Devolucion is still 1; the manual input alone lifts the refusal.
    e.Dev_TipoIngreso = 1;  // "Manual": no options needed
    EXPECT_EQ(Setup_Plan::RevisaPlan(e), "");

    e.GS = 0;
    EXPECT_EQ(Setup_Plan::RevisaPlan(e), "Al menos debe tener un Gasto de Sepelio ingresado. Intente nuevamente.");
    // One counted option gets past the refusal above, and the check of the currencies is reached.
    // MonedaGS at 1 with the three currencies off is then refused.
    e.TotalGS = 1;
    e.MonedaGS = 1;
    e.GS_VAC = e.GS_PEN = e.GS_USD = false;
    EXPECT_EQ(Setup_Plan::RevisaPlan(e),
              "Debe seleccionar al menos una moneda para Gasto de Sepelio. Intente nuevamente.");

    // Starts from a default entry instead of PlanValido. Name and description are filled so that
    // their checks do not answer first. The first age is then 0, below the lowest accepted 19, and
    // row 1 is named; the other limits, all 0 against 0, raise no earlier refusal.
    TEntradaPlan nuevo;  // a new plan's cells all "0"
    nuevo.Textos = TodoEnCero();
    nuevo.Nombre = "Nuevo";
    nuevo.Descripcion = "Nuevo";
    EXPECT_EQ(Setup_Plan::RevisaPlan(nuevo), "Edades limite de Criterio Suscripcion mal ingresadas. Intente "
                                             "nuevamente. Revise: Suscripcion, Edad Hasta, fila 1.");
}

}  // namespace
