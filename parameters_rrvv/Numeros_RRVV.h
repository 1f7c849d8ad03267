// Numbers as the parameter screens write them for the server: the shortest
// plain decimal text that reads back as the very same number ("0.000001",
// never "1E-6"; "0.12345678901234567" keeps its 17 digits).
#pragma once

#include <string>

namespace numeros_rrvv {

// `valor` in plain decimal notation with a point, as few digits as read
// back exactly; "0" for zero (also -0).
std::string TextoExacto(double valor);

}  // namespace numeros_rrvv
