// A screen that reads typed numbers a second time in every way the
// one-reading check must see through. Never compiled: LecturaUnicaTest runs
// the check over this folder and expects it to find each line marked
// "halla" (as many times as the mark says), and no other.
#include <sstream>
#include <string>

#define LEE_ENTERO(texto) std::stoi(texto)
#define LEE_TASA(texto) \
    std::strtod((texto).c_str(), nullptr)

using std::stoi;

int Entero(const std::string& celda)
{
    return rtl::StrToInt(rtl::Trim(celda));
}

double Numero(const std::string& texto, double siNo = 0);

// A wrapper of the screen's own, under a name of its own.
double LeeMonto(const std::string& texto)
{
    double monto = 0;
    return rtl::TryStrToFloat(rtl::Trim(texto), monto) ? monto : 0;
}

// A function that takes a text and converts something else.
int FilaDe(const std::string& titulo, const std::string& respuesta)
{
    if (titulo.empty()) return 0;
    return std::stoi(respuesta);
}

void TPantalla::BB_BuscarClick(const std::string& tecleado, const std::string& respuesta, const QString& celda)
{
    const int a = Entero(tecleado);  // halla
    const double b = Numero(tecleado);  // halla
    const double c = productos_priv::Numero (tecleado);  // halla
    const int d = EnteroDeCampo(CE_Limite->Text);  // halla
    const int e = EnteroDeCelda(SG_Tramos->Cells[1][2], 0);  // halla
    const int f = EnteroDe(tecleado);  // halla
    const double g = LeeTasa(CE_Tasa->Text);  // halla
    std::istringstream entrada(tecleado);
    int h = 0, i = 0;
    entrada >> h;  // halla
    entrada >> h >> i;  // halla 2
    double j = 0;
    std::istringstream(tecleado) >> j;  // halla
    const int k = stoi(tecleado);  // halla
    const int l = rtl::StrToInt (tecleado);  // halla
    const double m = celda.toDouble ();  // halla
    const double n = std::wcstod(L"1.5", nullptr);  // halla
    const int o = LEE_ENTERO(tecleado);  // halla
    const double p = LEE_TASA(tecleado);  // halla
    const int q = rtl::StrToInt(respuesta) + rtl::StrToInt(tecleado);  // halla
    const int r = std::atoi(tecleado.c_str()) /* a comment does not hide */ + Entero(tecleado);  // halla 2
    const double t = LeeMonto(tecleado);  // halla
    const int u = FilaDe(tecleado, respuesta);

    // Not conversions of a text: a field's kind, a plan field's pair.
    DeclaraNumero(CE_Limite, "Limite", TTipoNumero::Entero(0, 120));
    const TCampoPlan campo = Entero(16, "GARANT", 16, &F::Garantizado);
    // Allowed by the list.
    const double s = std::strtod(respuesta.c_str(), nullptr);
}
