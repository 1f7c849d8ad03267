#include "Listas.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "rtl/SysUtils.h"

const std::string& TFilaLista::operator[](int columna) const
{
    static const std::string vacia;
    if (columna < 0 || columna >= static_cast<int>(celdas_.size())) return vacia;
    return celdas_[static_cast<std::size_t>(columna)];
}

namespace {

using TValoresClave = std::vector<std::string>;

// The pairs DESDE_1.. go to the first free places of the block (a name
// "nnn", as Inicializa_Params leaves it), after the caller's own.
void PoneClave(T_Param_Query_Cliente& Params, const TValoresClave& valores)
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

// A whole number as its sign and its digits without leading zeros ("-0" is
// 0); nothing for any other text.
std::optional<std::pair<bool, std::string>> Entero(const std::string& texto)
{
    const std::string t = rtl::Trim(texto);
    const bool negativo = !t.empty() && t[0] == '-';
    std::size_t i = negativo ? 1 : 0;
    if (i == t.size()) return std::nullopt;
    for (std::size_t k = i; k < t.size(); ++k)
        if (t[k] < '0' || t[k] > '9') return std::nullopt;
    while (i + 1 < t.size() && t[i] == '0') ++i;
    std::string cifras = t.substr(i);
    return std::make_pair(negativo && cifras != "0", std::move(cifras));
}

// Below zero, zero or above zero as whole number a is below, equal to or
// above b; nothing when either is no whole number.
std::optional<int> ComparaEnteros(const std::string& a, const std::string& b)
{
    const auto x = Entero(a), y = Entero(b);
    if (!x || !y) return std::nullopt;
    if (x->first != y->first) return x->first ? -1 : 1;
    int orden = x->second.size() != y->second.size() ? (x->second.size() < y->second.size() ? -1 : 1)
                                                      : x->second.compare(y->second);
    return x->first ? -orden : orden;
}

// Whether key `siguiente` comes after key `anterior` in the order `clave`
// gives; an equal key does not, nor one whose number column holds no number.
bool VieneDespues(const TValoresClave& anterior, const TValoresClave& siguiente, const std::vector<TClave>& clave)
{
    for (std::size_t i = 0; i < clave.size(); ++i) {
        std::optional<int> orden = clave[i].numero ? ComparaEnteros(siguiente[i], anterior[i])
                                                   : std::optional<int>(siguiente[i].compare(anterior[i]));
        if (!orden) return false;
        if (*orden == 0) continue;
        return clave[i].desc ? *orden < 0 : *orden > 0;
    }
    return false;
}

// What row `fila` of the answer takes once it is in the list: the row, each
// of its cells, and each cell's text.
std::size_t BytesFila(const T_ComboBox_line& respuesta, int fila, int columnas)
{
    std::size_t bytes = sizeof(TFilaLista) + static_cast<std::size_t>(columnas) * sizeof(std::string);
    for (int columna = 0; columna < columnas; ++columna) bytes += respuesta.at(fila, columna).size();
    return bytes;
}

}  // namespace

TLista LeeLista(const std::string& Name_Qry, const T_Param_Query_Cliente& Params, std::initializer_list<TClave> clave,
                const std::function<void()>& entrePaginas)
{
    const std::vector<TClave> columnasClave(clave);
    const auto rechaza = [&Name_Qry](const std::string& motivo) {
        return EListaRechazada("Respuesta no válida del servidor a " + Name_Qry + ": " + motivo + ".");
    };

    TLista lista;
    T_Param_Query_Cliente pagina = Params;
    T_ComboBox_line respuesta;
    std::optional<TValoresClave> anterior;
    std::size_t bytes = 0;  // what the rows read so far take (BytesFila)
    for (;;) {
        int columnas = 0;
        const int filas = Call_QueryPagina(Name_Qry, pagina, respuesta, columnas);
        const auto claveDe = [&](int fila) {
            TValoresClave valores;
            for (const TClave& c : columnasClave)
                valores.push_back(c.columna >= 0 && c.columna < columnas ? respuesta.at(fila, c.columna) : std::string());
            return valores;
        };
        if (anterior && filas > 0 &&
            !(VieneDespues(*anterior, claveDe(0), columnasClave) &&
              VieneDespues(*anterior, claveDe(filas - 1), columnasClave)))
            throw rechaza("la página siguiente no avanza más allá de la anterior");
        for (int fila = 1; fila < filas; ++fila)
            if (!VieneDespues(claveDe(fila - 1), claveDe(fila), columnasClave))
                throw rechaza("una fila de la página no avanza más allá de la anterior");
        static_assert(MaxFilasLista == 1'000'000, "the refusal names the bound");
        if (filas > MaxFilasLista - lista.Filas()) throw rechaza("la lista pasa de 1,000,000 filas");
        std::size_t bytesPagina = 0;
        for (int fila = 0; fila < filas; ++fila) bytesPagina += BytesFila(respuesta, fila, columnas);
        static_assert(MaxBytesLista == std::size_t(64) << 20, "the refusal names the bound");
        if (bytesPagina > MaxBytesLista - bytes) throw rechaza("la lista pasa de 64 MB");
        bytes += bytesPagina;

        for (int fila = 0; fila < filas; ++fila) {
            std::vector<std::string> celdas(static_cast<std::size_t>(columnas));
            for (int columna = 0; columna < columnas; ++columna)
                celdas[static_cast<std::size_t>(columna)] = respuesta.at(fila, columna);
            lista.Agrega(TFilaLista(std::move(celdas)));
        }
        if (filas < T_ComboBox_line::Rows) return lista;

        anterior = claveDe(filas - 1);
        if (entrePaginas) entrePaginas();
        pagina = Params;
        PoneClave(pagina, *anterior);
    }
}

std::string MensajeFallaLectura(const std::string& mensaje, const std::exception& error)
{
    if (dynamic_cast<const EListaRechazada*>(&error)) return mensaje + "\r" + error.what();
    return mensaje;
}
