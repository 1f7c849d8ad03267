#include "COT_GENERALES.h"

#include <algorithm>
#include <limits>
#include <cstring>
#include <vector>

#include "COT_Utiles.h"
#include "rtl/SysUtils.h"
#include "ui/Grid.h"

int UsuarioConectado = 0;
std::string NombreConectado;
std::string aux;
std::string VersionCliente;
bool Es_Administrador = false;
bool Cambio_Version = false;
std::string Mensaje;
std::string Modulo = "SET";
int ID = 0;
bool Acceso_solo_Cambio_Pass = false;
bool ResultadoInsert = false;
ACCE Accesos;

namespace {

constexpr double kUnreadable = -99999;

void removeAll(std::string& text, const std::string& what)
{
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at))
        text.erase(at, what.size());
}

void replaceAll(std::string& text, char from, char to)
{
    std::replace(text.begin(), text.end(), from, to);
}

// Whether `grupos` (the digits between grouping marks) group thousands: a
// first group of 1 to 3 digits not starting with 0, then groups of exactly 3.
bool agrupaMiles(const std::vector<std::string>& grupos)
{
    const auto todoDigitos = [](const std::string& g) {
        return !g.empty() && std::all_of(g.begin(), g.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    bool agrupa = todoDigitos(grupos[0]) && grupos[0].size() <= 3 && grupos[0][0] != '0';
    for (std::size_t i = 1; i < grupos.size() && agrupa; ++i) agrupa = grupos[i].size() == 3 && todoDigitos(grupos[i]);
    return agrupa;
}

// The pieces of numero[desde, hasta) between the marks `marca`.
std::vector<std::string> partes(const std::string& numero, std::size_t desde, std::size_t hasta, char marca)
{
    std::vector<std::string> grupos;
    for (std::size_t from = desde;;) {
        const auto at = numero.find(marca, from);
        if (at == std::string::npos || at >= hasta) {
            grupos.push_back(numero.substr(from, hasta - from));
            return grupos;
        }
        grupos.push_back(numero.substr(from, at - from));
        from = at + 1;
    }
}

// Commas without a point. A comma that can only group thousands (two or more,
// every one followed by three digits, a first group of 1 to 3 digits not
// starting with 0) groups them; a single comma in that form ("4,950") could
// be either and is refused; any other comma is the decimal mark ("1,5",
// "0,500"), and two of those make no number.
bool leeComasSinPunto(std::string& numero)
{
    const std::size_t digitos = (numero[0] == '-' || numero[0] == '+') ? 1 : 0;
    const std::vector<std::string> grupos = partes(numero, digitos, numero.size(), ',');
    if (agrupaMiles(grupos)) {
        if (grupos.size() == 2) return false;
        removeAll(numero, ",");
    } else {
        replaceAll(numero, ',', '.');
    }
    return true;
}

// The typed text without its currency signs (which may stand anywhere) and
// the blanks around it. Blanks may stand around the number and between a
// currency sign and the number, never inside it ("5 5", "1 000"): any blank
// left makes no number.
std::string quitaMoneda(std::string numero)
{
    for (const char* what : {"S/.", "USD", "US$"})
        for (auto at = numero.find(what); at != std::string::npos; at = numero.find(what, at))
            numero.replace(at, std::strlen(what), std::string(std::strlen(what), ' '));
    const auto first = numero.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return numero.substr(first, numero.find_last_not_of(' ') - first + 1);
}

}  // namespace

namespace {

// The typed number in plain form ("-1234.5": no currency, no grouping, a
// point as the decimal mark); none when it is no number by the rules of
// Numero_StrtoFloat.
std::optional<std::string> formaSimple(std::string Numero)
{
    Numero = quitaMoneda(Numero);
    if (Numero.empty() || Numero.find(' ') != std::string::npos) return std::nullopt;

    const auto comma = Numero.find(',');
    const auto point = Numero.find('.');
    if (comma != std::string::npos && point == std::string::npos) {
        if (!leeComasSinPunto(Numero)) return std::nullopt;
    } else if (comma != std::string::npos) {
        // The mark that comes first groups, the other is the decimal mark: a
        // grouping mark after the decimal one ("1,234.5,6") or the two marks
        // side by side ("3.,8") are a typing slip, not a number.
        // The whole part must group thousands ("1,234.5", "1.234,5"):
        // "1.5,000" or "12,5.75" are no numbers.
        const std::size_t digitos = (Numero[0] == '-' || Numero[0] == '+') ? 1 : 0;
        if (comma < point) {
            if (Numero.find(',', point) != std::string::npos || Numero[point - 1] == ',') return std::nullopt;
            if (!agrupaMiles(partes(Numero, digitos, point, ','))) return std::nullopt;
            removeAll(Numero, ",");
        } else {
            if (Numero.find('.', comma) != std::string::npos || Numero[comma - 1] == '.') return std::nullopt;
            if (!agrupaMiles(partes(Numero, digitos, comma, '.'))) return std::nullopt;
            removeAll(Numero, ".");
            replaceAll(Numero, ',', '.');
        }
    }
    return Numero;
}

std::optional<double> valorDe(const std::string& simple)
{
    rtl::TFormatSettings pointDecimal = rtl::FormatSettings;
    pointDecimal.DecimalSeparator = '.';
    double value = 0;
    if (!rtl::TryStrToFloat(simple, value, pointDecimal)) return std::nullopt;
    return value;
}

}  // namespace

double Numero_StrtoFloat(std::string Numero)
{
    return LeeNumero(Numero).value_or(kUnreadable);
}

std::optional<double> LeeNumero(const std::string& Numero)
{
    const std::optional<std::string> simple = formaSimple(Numero);
    if (!simple) return std::nullopt;
    return valorDe(*simple);
}

std::optional<int> DecimalesEscritos(const std::string& Numero)
{
    const std::optional<std::string> simple = formaSimple(Numero);
    if (!simple || !valorDe(*simple)) return std::nullopt;
    const auto point = simple->find('.');
    if (point == std::string::npos) return 0;
    std::size_t fin = simple->find_first_not_of("0123456789", point + 1);
    if (fin == std::string::npos) fin = simple->size();
    std::size_t ultimo = fin;
    while (ultimo > point + 1 && (*simple)[ultimo - 1] == '0') --ultimo;
    return static_cast<int>(ultimo - point - 1);
}

std::optional<TLecturasComa> LecturasComaSola(const std::string& Numero)
{
    std::string numero = quitaMoneda(Numero);
    const std::size_t inicio = (!numero.empty() && (numero[0] == '-' || numero[0] == '+')) ? 1 : 0;
    const auto coma = numero.find(',');
    const auto esDigito = [](char c) { return c >= '0' && c <= '9'; };
    const bool comaSola = coma != std::string::npos && coma > inicio && coma - inicio <= 3 &&
                          numero[inicio] != '0' && numero.size() == coma + 4 &&
                          std::all_of(numero.begin() + inicio, numero.end(),
                                      [&](char c) { return esDigito(c) || c == ','; }) &&
                          numero.find(',', coma + 1) == std::string::npos;
    if (!comaSola) return std::nullopt;
    return TLecturasComa{numero.substr(0, coma) + numero.substr(coma + 1), numero + ".00",
                         numero.substr(0, coma) + "." + numero.substr(coma + 1)};
}

std::string ComoEscribirNumero(const std::string& Numero, bool miles, bool decimal)
{
    const std::optional<TLecturasComa> lecturas = LecturasComaSola(Numero);
    if (!lecturas || (!miles && !decimal)) return {};
    std::string hint = " Escriba ";
    if (miles) hint += "\"" + lecturas->Miles + "\" o \"" + lecturas->MilesConDecimales + "\" si son miles";
    if (miles && decimal) hint += ", o ";
    if (decimal) hint += "\"" + lecturas->Decimal + "\" si la coma es decimal";
    return hint + ".";
}

std::string NumeroParaGrabar(const std::string& Numero)
{
    return rtl::FloatToStr(Numero_StrtoFloat(Numero));
}

std::string TextoExacto(double valor)
{
    return rtl::FloatToStrExact(valor, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

bool VerificaEsNumero(const std::string& NumeroTexto)
{
    if (rtl::Trim(NumeroTexto).empty()) return true;
    return LeeNumero(NumeroTexto).has_value();
}

std::string DespliegueFloat(const std::string& Numero, int CantidadDecimales)
{
    const std::string text = rtl::Trim(Numero).empty() ? std::string("0") : Numero;
    const int decimals = std::max(CantidadDecimales, 0);
    if (decimals > 20) return {};
    std::string pattern = "#,##0";
    if (decimals > 0) pattern += "." + std::string(decimals, '0');
    return rtl::FormatFloat(pattern, Numero_StrtoFloat(text));
}

std::string SacarComa(const std::string& S)
{
    std::string result;
    result.reserve(S.size());
    for (char c : S)
        if (c != ',') result.push_back(c);
    return result;
}

int Num_Decimales(const std::string& Numero)
{
    const auto point = Numero.find('.');
    if (point == std::string::npos) return 0;
    std::string decimals = Numero.substr(point + 1);
    while (!decimals.empty() && decimals.back() == '0') decimals.pop_back();
    return static_cast<int>(decimals.size());
}

rtl::TDateTime NOWSYS()
{
    T_Param_Query_Cliente Params1;
    Inicializa_Params(Params1);
    T_ComboBox_line Arreglo_Combobox;
    Call_Query("Q_FechaSystem", Params1, Arreglo_Combobox);
    return rtl::StrToDateTime(Arreglo_Combobox[0][0]);
}

void LimpiarGrilla(ui::TStringGrid* grid)
{
    for (int col = 0; col < grid->ColCount; ++col)
        for (int row = 1; row < grid->RowCount; ++row) grid->Cells[col][row] = "";
}
