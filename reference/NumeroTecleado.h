// How many decimals the reference-data dialogs count in a number the user
// typed; the number itself is read with LeeNumero and sent with
// NumeroParaGrabar (COT_GENERALES.h).
#pragma once

#include <string>

namespace referencia {

// The decimals of a typed number, whichever mark it was typed with ("3,8125"
// and "3.8125" have four, "1,234.5" one, "1,234,567" none); trailing zeros
// do not count.
int DecimalesTecleados(const std::string& texto);

}  // namespace referencia
