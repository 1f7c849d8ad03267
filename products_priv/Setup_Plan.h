// The plan editor's unit state: the plan record and the six lists of
// options the version being edited offers, which outlive one opening of the
// editor and its dialogs.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "COT_Utiles.h"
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

// The editor's writes, each one transaction; the version is the list's
// NUMERO_PLAN / NUMERO_VERSION.
// Stores PLAN and its options as the plan's new current version with an
// open log row: a new plan (`nuevo`) first takes the next plan number; an
// edited version (`edita`) first closes the plan's open log rows.
// NUMERO_PLAN and NUMERO_VERSION keep the numbers taken.
TResultadoTransaccion GrabaVersion(bool nuevo, bool edita);
// Makes the version the plan's current one, with a new open log row.
TResultadoTransaccion HabilitaVersion();
// Leaves the plan without a current version and closes its log.
TResultadoTransaccion DeshabilitaPlan();
}  // namespace Setup_Plan
