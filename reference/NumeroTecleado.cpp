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

}  // namespace referencia
