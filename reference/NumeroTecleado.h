// How the reference-data dialogs read a number the user typed: one way, the
// way Numero_StrtoFloat reads it ("3,8" is 3.8, "1,234,567" groups
// thousands, "4,950" and "5 5" are no number), and how they send it: the
// number read, in its shortest decimal form, never the typed text.
#pragma once

#include <optional>
#include <string>

namespace referencia {

// The number the text stands for; none for a blank or unreadable text.
std::optional<double> NumeroTecleado(const std::string& texto);

// The decimals of a typed number, whichever mark it was typed with ("3,8125"
// and "3.8125" have four, "1,234.5" one, "1,234,567" none); trailing zeros
// do not count.
int DecimalesTecleados(const std::string& texto);

// The value sent for a typed number: the number read, written with the
// point and no thousands separator ("3,80" is sent "3.8").
std::string NumeroParaGrabar(const std::string& texto);

}  // namespace referencia
