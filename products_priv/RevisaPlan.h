// The checks of a plan before it is saved, in their order, on what the
// plan editor shows: the texts of its number edits and cells, its name and
// description, its coverage choices and how many options each list holds.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "CampoNumero.h"

namespace Setup_Plan {

struct TEntradaPlan {
    // The texts of the number edits and cells, by control name
    // ("Min_Diferido", "LimEdad1", "LimUSD_1_1", ...); a missing one is blank.
    std::map<std::string, std::string> Textos;
    std::string Nombre, Descripcion;
    int Devolucion = 2;       // R_Devolucion: 2 "Sin la cobertura"
    int Dev_TipoIngreso = 0;  // 0 "Opciones precreadas"
    int TotalDevolucion = 0;  // refund options of the plan
    int GS = 2;               // R_GS: 2 "Sin la Cob."
    int GS_TipoIngreso = 0;   // 0 "Mediante opciones precreadas"
    int TotalGS = 0;
    int MonedaGS = 0;         // 1 "Otra Moneda"
    bool GS_VAC = true, GS_PEN = true, GS_USD = true;
    // Each choice group the row sends: its name as the user sees it and the
    // item it shows, -1 when none (a stored choice that is none of its items).
    std::vector<std::pair<std::string, int>> Elecciones;
};

// What the user sees of a number edit or limit cell of the editor, to name
// it in a refusal: "Capital Limite (USD)", "Suscripcion (Soles), Lim. Sup.
// Requiere Ex. Med., fila 2", "Capital de Riesgo, Edad Hasta, fila 1".
std::string NombreCampo(const std::string& control);

// The kind of a number edit or entered limit cell of the editor, as the
// editor declares it where it builds the control: ages, months and the
// permanence limits whole, amounts and percentages with two decimals, none
// negative; a blank is no value and is refused.
TTipoNumero TipoCampo(const std::string& control);

// The first refusal (a choice group showing none, then checks 1 to 19), or
// empty when the plan may be saved; a refusal of the number check names
// every field whose text its kind refuses. Each text is read once through its
// field's kind; `valores`, when given, gets the number every field stands
// for, which is what the save stores.
std::string RevisaPlan(const TEntradaPlan& entrada, std::map<std::string, double>* valores = nullptr);

// The label of the field or choice each pair of "Q_Ins_Plan" comes from, to
// name what the server's value rules refused.
const std::map<std::string, std::string>& EtiquetasPlan();

}  // namespace Setup_Plan
