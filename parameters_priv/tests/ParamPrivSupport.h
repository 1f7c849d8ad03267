// What the tests of the private-annuity parameter screen share: a complete
// set that passes every check of a save, the screen loaded with it, and the
// parameters a recorded statement call carried.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "ParametrosPriv.h"
#include "RecordingPeer.h"

class TF_SETUP_Param_Priv;

namespace param_priv_prueba {

// Five brackets with durations 2, 5, 8, 12, 20; min < expected < max in every
// currency, year and bracket; six discount-rate rows; every edit a number.
param_priv::TParamPriv ConjuntoValido();

// The screen showing `set` (edits, discount-rate grid, arrays), in "Editar"
// for month `mes`/`anno` ("Marzo").
void Carga(TF_SETUP_Param_Priv& f, const param_priv::TParamPriv& set, int mes = 3, int anno = 2026);

// The parameters of the n-th call (from 0) of statement `nombre`, by name.
std::map<std::string, std::string> ParametrosDe(const std::vector<RecordedCall>& llamadas, const std::string& nombre,
                                                int n = 0);

}  // namespace param_priv_prueba
