#include "Listas.h"

#include <algorithm>
#include <stdexcept>

const std::string& TFilaLista::operator[](int columna) const
{
    static const std::string vacia;
    if (columna < 0 || columna >= static_cast<int>(celdas_.size())) return vacia;
    return celdas_[static_cast<std::size_t>(columna)];
}

namespace {

// The pairs DESDE_1.. go to the first free places of the block (a name
// "nnn", as Inicializa_Params leaves it), after the caller's own.
void PoneClave(T_Param_Query_Cliente& Params, const std::vector<std::string>& valores)
{
    std::size_t libre = Params.size();
    while (libre > 0 && (Params[libre - 1][0] == "nnn" || Params[libre - 1][0].empty())) --libre;
    if (libre + valores.size() > Params.size())
        throw EQueryError("No queda lugar en los parámetros para leer la lista por páginas.");
    for (std::size_t i = 0; i < valores.size(); ++i) {
        Params[libre + i][0] = "DESDE_" + std::to_string(i + 1);
        Params[libre + i][1] = valores[i];
    }
}

}  // namespace

TLista LeeLista(const std::string& Name_Qry, const T_Param_Query_Cliente& Params, std::initializer_list<int> clave,
                const std::function<void()>& entrePaginas)
{
    TLista lista;
    T_Param_Query_Cliente pagina = Params;
    T_ComboBox_line respuesta;
    std::vector<std::string> anterior;
    for (;;) {
        int columnas = 0;
        const int filas = Call_QueryPagina(Name_Qry, pagina, respuesta, columnas);
        for (int fila = 0; fila < filas; ++fila) {
            std::vector<std::string> celdas(static_cast<std::size_t>(columnas));
            for (int columna = 0; columna < columnas; ++columna)
                celdas[static_cast<std::size_t>(columna)] = respuesta.at(fila, columna);
            lista.Agrega(TFilaLista(std::move(celdas)));
        }
        if (filas < T_ComboBox_line::Rows) return lista;

        std::vector<std::string> desde;
        const TFilaLista& ultima = lista[lista.Filas() - 1];
        for (int columna : clave) desde.push_back(ultima[columna]);
        if (desde == anterior)
            throw EQueryError("Respuesta no válida del servidor a " + Name_Qry +
                              ": la página siguiente no avanza más allá de la anterior.");
        anterior = desde;
        if (entrePaginas) entrePaginas();
        pagina = Params;
        PoneClave(pagina, desde);
    }
}
