#include "NumeroTecleado.h"

#include <algorithm>

#include "COT_GENERALES.h"
#include "rtl/SysUtils.h"

namespace referencia {

int DecimalesTecleados(const std::string& texto)
{
    const std::string t = rtl::Trim(texto);
    const auto punto = t.find('.');
    const auto coma = t.rfind(',');
    // A comma is the decimal mark after a point ("1.234,5") or when it is the
    // only comma of a text without a point ("3,8"); otherwise commas group.
    const bool comaDecimal =
        coma != std::string::npos && (punto == std::string::npos ? t.find(',') == coma : coma > punto);
    if (!comaDecimal) return Num_Decimales(t);
    std::string decimales = t.substr(coma + 1);
    while (!decimales.empty() && decimales.back() == '0') decimales.pop_back();
    return static_cast<int>(std::count_if(decimales.begin(), decimales.end(),
                                          [](char c) { return c >= '0' && c <= '9'; }));
}

std::string ComoEscribirNumero(const std::string& texto)
{
    const std::string t = rtl::Trim(texto);
    const auto coma = t.find(',');
    if (coma == std::string::npos || t.find(',', coma + 1) != std::string::npos || t.find('.') != std::string::npos)
        return {};
    const std::string enteros = t.substr(0, coma);
    const std::string decimales = t.substr(coma + 1);
    const auto digitos = [](const std::string& s) {
        return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    const std::string sinSigno = !enteros.empty() && enteros[0] == '-' ? enteros.substr(1) : enteros;
    if (decimales.size() != 3 || !digitos(decimales) || !digitos(sinSigno) || sinSigno.size() > 3) return {};
    return "Escriba \"" + enteros + decimales + "\" o \"" + enteros + "," + decimales + ".00\" si son miles, o \"" +
           enteros + "." + decimales + "\" si son decimales.";
}

}  // namespace referencia
