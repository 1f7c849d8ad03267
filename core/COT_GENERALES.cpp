#include "COT_GENERALES.h"

#include <algorithm>

#include "COT_Utiles.h"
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

}  // namespace

double Numero_StrtoFloat(std::string Numero)
{
    for (const char* what : {" ", "S/.", "USD", "US$"}) removeAll(Numero, what);

    const auto comma = Numero.find(',');
    const auto point = Numero.find('.');
    if (comma != std::string::npos && point == std::string::npos) {
        replaceAll(Numero, ',', '.');
    } else if (comma != std::string::npos) {
        if (comma < point) {
            removeAll(Numero, ",");
        } else {
            removeAll(Numero, ".");
            replaceAll(Numero, ',', '.');
        }
    }

    rtl::TFormatSettings pointDecimal = rtl::FormatSettings;
    pointDecimal.DecimalSeparator = '.';
    double value = 0;
    if (!rtl::TryStrToFloat(Numero, value, pointDecimal)) return kUnreadable;
    return value;
}

bool VerificaEsNumero(const std::string& NumeroTexto)
{
    if (rtl::Trim(NumeroTexto).empty()) return true;
    return Numero_StrtoFloat(NumeroTexto) != kUnreadable;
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
