// The private-annuity parameter workbook ("Planilla_Parametros_Priv"): one
// sheet with the bracket count, the three return blocks by bracket, the
// expense and inflation vectors, the risk-free rates, the discount rates and
// the tax shield, and in the detail workbook the general data. Written and
// read without the screen: the screen hands in the texts it shows.
#pragma once

#include <string>

#include "ParametrosPriv.h"

namespace excel {
class Worksheet;
}

namespace param_priv {

// Writes `set` on `hoja`, every cell as typed text. `titulo` goes to B1;
// with `detalle` the general data (P214, P217:Q237) are written too, taken
// from the set's single values and its calculation choice.
void EscribePlanilla(excel::Worksheet& hoja, const TParamPriv& set, const std::string& titulo, bool detalle);

// Reads a workbook of that layout into a copy of `actual`: the bracket
// count (with both count edits), the duration labels, the three return
// blocks, expense, inflation, risk-free rates, tax shield and the rates of
// the discount-rate rows `actual` has. Answers "" and fills `nuevo` when
// every cell was read and accepted; otherwise the message that refuses the
// workbook, and `nuevo` is not touched. An error value in a cell raises
// excel::ExcelError.
std::string LeePlanilla(const excel::Worksheet& hoja, const TParamPriv& actual, TParamPriv& nuevo);

}  // namespace param_priv
