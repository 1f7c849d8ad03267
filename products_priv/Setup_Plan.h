// The plan editor's unit state: the plan record and the six lists of
// options the version being edited offers, which outlive one opening of the
// editor and its dialogs.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "PlanFila.h"
#include "TiposOpcion.h"

namespace Setup_Plan {
extern TFilaPlan PLAN;
// The plan's options by type, in TiposOpcion() order; entry r shows in grid row r.
extern std::array<std::vector<opciones_priv::TOpcion>, opciones_priv::CantidadTipos> OpcionesPlan;
// The type the add dialog adds ("PG", ...).
extern std::string Tipo_a_Agregar;
// The list of one type ("PG", ...).
std::vector<opciones_priv::TOpcion>& ListaDelTipo(const std::string& tipo);
}  // namespace Setup_Plan
