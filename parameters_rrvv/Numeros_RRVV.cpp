#include "Numeros_RRVV.h"

#include <charconv>

namespace numeros_rrvv {

std::string TextoExacto(double valor)
{
    if (valor == 0) return "0";
    char texto[400];  // the largest double in fixed notation has 309 digits
    const auto [fin, error] = std::to_chars(texto, texto + sizeof texto, valor, std::chars_format::fixed);
    if (error != std::errc()) return "-99999";
    return std::string(texto, fin);
}

}  // namespace numeros_rrvv
