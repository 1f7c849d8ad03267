// The code lists of the profile selectors, the current brackets and the walk
// over every profile key, as the profile screens of both lines read them.
#include "PantallaPerfiles.h"

#include "COT_GENERALES.h"
#include "Listas.h"
#include "rtl/SysUtils.h"

namespace perfiles {

// With a sort key, the rows come through LeeLista and a row with a blank code is skipped. Without
// one, a single Call_Query answer is read and the first blank code ends the list, so rows after a
// gap are not returned.
std::vector<TCodigo> LeeCodigos(const std::string& consulta, std::initializer_list<TClave> clave)
{
    T_Param_Query_Cliente Params1;
    Inicializa_Params(Params1);
    if (clave.size() > 0) {
        std::vector<TCodigo> lista;
        for (const TFilaLista& fila : LeeLista(consulta, Params1, clave))
            if (!rtl::Trim(fila[0]).empty()) lista.push_back({fila[0], fila[1]});
        return lista;
    }
    T_ComboBox_line respuesta;
    Call_Query(consulta, Params1, respuesta);
    std::vector<TCodigo> lista;
    for (int j = 0; j < T_ComboBox_line::Rows; ++j) {
        if (rtl::Trim(respuesta.at(j, 0)).empty()) break;
        lista.push_back({respuesta.at(j, 0), respuesta.at(j, 1)});
    }
    return lista;
}

// Item 0 is `primero`, so entry k of the list becomes item k + 1. CodigoElegido depends on that
// shift.
void LlenaSelector(ui::TComboBox* selector, const std::vector<TCodigo>& lista, const std::string& primero,
                   const std::function<std::string(const TCodigo&)>& texto)
{
    selector->Items.Clear();
    selector->Items.Add(primero);
    for (const TCodigo& codigo : lista) selector->Items.Add(texto ? texto(codigo) : codigo.Descripcion);
    selector->ItemIndex = 0;
}

std::string CodigoElegido(const ui::TComboBox* selector, const std::vector<TCodigo>& lista)
{
    const int item = selector->ItemIndex;
    // With three entries, items 1 to 3 give a code; item 0, no pick (-1) or an item past the list
    // gives an empty string.
    if (item < 1 || item > static_cast<int>(lista.size())) return {};
    return lista[item - 1].Codigo;
}

std::vector<std::string> Codigos(const std::vector<TCodigo>& lista)
{
    std::vector<std::string> codigos;
    for (const TCodigo& codigo : lista) codigos.push_back(rtl::Trim(codigo.Codigo));
    return codigos;
}

std::vector<std::string> LeeLimites(const std::string& consulta)
{
    T_Param_Query_Cliente Params1;
    Inicializa_Params(Params1);
    T_ComboBox_line respuesta;
    Call_Query(consulta, Params1, respuesta);
    std::vector<std::string> limites;
    for (int j = 0; j < T_ComboBox_line::Rows; ++j) {
        // Column 0 only marks where the answer ends; the limit itself is in column 2.
        if (rtl::Trim(respuesta.at(j, 0)).empty()) break;
        limites.push_back(respuesta.at(j, 2));
    }
    return limites;
}

int ConsultaEntero(const std::string& consulta)
{
    T_Param_Query_Cliente Params1;
    Inicializa_Params(Params1);
    T_ComboBox_line respuesta;
    Call_Query(consulta, Params1, respuesta);
    // There is no fallback for a blank or non-numeric answer, unlike Entero.
    return rtl::StrToInt(rtl::Trim(respuesta[0][0]));
}

int Entero(const std::string& celda, int siNo)
{
    return rtl::StrToIntDef(rtl::Trim(celda), siNo);
}

// Counts like an odometer with the last dimension moving fastest: {A,B} and {1,2} give A1, A2, B1,
// B2. Returns false only when `paso` stops the walk; an empty dimension means no combinations, so
// it returns true without calling `paso`.
bool RecorreCombinaciones(const std::vector<std::vector<std::string>>& dimensiones,
                          const std::function<bool(const std::vector<std::string>&)>& paso)
{
    for (const auto& dimension : dimensiones)
        if (dimension.empty()) return true;
    std::vector<std::size_t> posicion(dimensiones.size(), 0);
    std::vector<std::string> clave(dimensiones.size());
    while (true) {
        for (std::size_t d = 0; d < dimensiones.size(); ++d) clave[d] = dimensiones[d][posicion[d]];
        if (!paso(clave)) return false;
        std::size_t d = dimensiones.size();
        while (d > 0) {
            --d;
            // A position that still fits ends the carry. Otherwise it returns to 0 and the
            // dimension to its left advances; a carry out of dimension 0 ends the walk.
            if (++posicion[d] < dimensiones[d].size()) break;
            posicion[d] = 0;
            if (d == 0) return true;
        }
        // With no dimensions `paso` has run once with an empty key, and nothing is left to
        // advance.
        if (dimensiones.empty()) return true;
    }
}

// Both ends are included: 1 and 3 give "1", "2", "3". If `desde` is above `hasta` the list is
// empty, and RecorreCombinaciones then visits nothing.
std::vector<std::string> Numeros(int desde, int hasta)
{
    std::vector<std::string> numeros;
    for (int n = desde; n <= hasta; ++n) numeros.push_back(std::to_string(n));
    return numeros;
}

}  // namespace perfiles
