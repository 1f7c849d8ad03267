// No number text is read a second way: every conversion of a text to a number
// in the screens and in core is either the one reading (LeeCampo,
// LeeNumeroTipo) or listed, with its reason, in ConversionesPermitidas.txt,
// one entry for each conversion. A later "Buscar", a change rule, a redraw, a
// print or a download that reads a typed number with the platform's
// conversions (StrToInt, StrToFloat, their Try and Def forms), std::sto* (with
// or without std::), strtod/wcstod/atoi/sscanf, Qt's toInt/toDouble, a string
// stream's >>, the old readers (Numero_StrtoFloat, NumeroParaGrabar,
// LeeNumero, ...), the screens' own wrappers of them (Entero, Numero,
// EnteroDeCampo, EnteroDeCelda, EnteroDe, LeeTasa, and any other function
// that takes a text and converts it) or a macro whose body holds any of
// these fails here, however it is spaced.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <map>
#include <set>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kFuente = ZOZIZ_SOURCE_DIR;
const std::vector<std::string> kCarpetas = {"app",      "security",        "reference", "mortality",    "parameters_rrvv",
                                            "parameters_priv", "profiles", "products_priv", "core"};
const fs::path kPermitidas = kFuente / "core" / "tests" / "ConversionesPermitidas.txt";
// A tree holding each way a second reading could hide, and its own list.
const fs::path kEvasiones = kFuente / "core" / "tests" / "lectura_unica";

// A text turned into a number by the platform, the standard library or Qt.
const char* const kConversion =
    R"(\b(Try)?StrTo(Int64|Int|Float|Curr)(Def)?\b)"
    R"(|\b(std::)?(sto(i|l|ll|ul|ull|f|d|ld)|strto(d|f|l|ll|ul|ull|ld|imax|umax)|wcsto(d|f|l|ll|ul|ull|ld|imax|umax))\s*\()"
    R"(|\b(ato(i|f|l|ll)|_?wto(i|f|l|ll)|v?f?s?w?scanf|from_chars)\b)"
    R"(|(\.|->)\s*to(Int|UInt|Double|Float|LongLong|ULongLong|Long|ULong|Short|UShort)\s*\()"
    R"(|\b(Numero_StrtoFloat|NumeroParaGrabar|LeeNumero|VerificaEsNumero|DespliegueFloat|Num_Decimales)\b)";

// The screens' own conversions: a call of one of them is a conversion too.
const char* const kEnvoltorios[] = {"Entero", "Numero", "EnteroDeCampo", "EnteroDeCelda", "EnteroDe", "LeeTasa"};

// What follows a wrapper's name where it is declared rather than called
// (its first parameter's type), or where it builds no number from a text
// (a number written in the code: a field kind's range, a plan field's pair).
const std::regex kNoEsLlamada(R"(^\s*\(\s*(const\b|int\b|double\b|float\b|long\b|unsigned\b|bool\b|char\b|[-+]?\d))");
// What comes before a wrapper's name where it is no call of it: the macro's
// own definition, or a kind's builder of the same name (a field's kind, a
// list's key column).
const std::regex kNoEsLlamadaAntes(R"((#\s*define\s+|\b(TTipoNumero|TClave)::)$)");

// A string stream, whose `>>` reads a number out of a text.
const std::regex kFlujo(R"(\b(?:std::)?(?:w?i?stringstream|QTextStream)\b\s*&?\s*(\w+)?)");

std::string Compacta(const std::string& texto)
{
    std::istringstream palabras(texto);
    std::string palabra, compacta;
    while (palabras >> palabra) compacta += (compacta.empty() ? "" : " ") + palabra;
    return compacta;
}

// The code of a source file, comments left out, line by line.
std::vector<std::string> Codigo(const fs::path& archivo)
{
    std::ifstream entrada(archivo);
    std::vector<std::string> lineas;
    bool enComentario = false;
    for (std::string linea; std::getline(entrada, linea);) {
        std::string codigo;
        for (std::size_t i = 0; i < linea.size(); ++i) {
            if (enComentario) {
                if (linea.compare(i, 2, "*/") == 0) {
                    enComentario = false;
                    ++i;
                }
            } else if (linea.compare(i, 2, "/*") == 0) {
                enComentario = true;
                ++i;
            } else if (linea.compare(i, 2, "//") == 0) {
                break;
            } else {
                codigo += linea[i];
            }
        }
        lineas.push_back(codigo);
    }
    return lineas;
}

struct Fuente {
    std::string archivo;              // relative to the tree, with '/'
    std::vector<std::string> lineas;  // its code
};

// The sources (.cpp, .h) of the folders, test folders left out.
std::vector<Fuente> Fuentes(const fs::path& raiz, const std::vector<std::string>& carpetas)
{
    std::vector<Fuente> fuentes;
    for (const std::string& carpeta : carpetas)
        for (const fs::directory_entry& entrada : fs::recursive_directory_iterator(raiz / carpeta)) {
            const fs::path relativo = fs::relative(entrada.path(), raiz);
            bool deTest = false;
            for (const fs::path& parte : relativo) deTest = deTest || parte == "tests";
            const std::string extension = entrada.path().extension().string();
            if (deTest || !entrada.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
            fuentes.push_back({relativo.generic_string(), Codigo(entrada.path())});
        }
    return fuentes;
}

// What counts as a conversion: the plain forms, the wrappers named above,
// and those found in the sources themselves: every macro whose body holds a
// conversion, and every function that takes a text and converts it (the one
// reading aside). A function found so counts in its own file, and in every
// file when the header of its name declares it.
class Conversiones {
public:
    explicit Conversiones(const std::vector<Fuente>& fuentes) : directas_(kConversion)
    {
        envoltorios_[""] = std::set<std::string>(std::begin(kEnvoltorios), std::end(kEnvoltorios));
        const std::regex define(R"(^\s*#\s*define\s+(\w+))");
        const std::regex funcion(
            R"(^(?:static\s+|inline\s+)*[\w:<>,]+[\s&*]+(?:\w+::)*(\w+)\s*\(\s*(?:const\s+)?(?:std::string|std::string_view|QString)\s*&?\s*(\w+)[^;]*$)");
        const std::set<std::string> lecturaUnica = {"LeeCampo", "LeeNumeroTipo"};
        std::map<std::string, const Fuente*> porArchivo;
        for (const Fuente& fuente : fuentes) porArchivo[fuente.archivo] = &fuente;
        for (bool nuevas = true; nuevas;) {
            nuevas = false;
            Compila();
            for (const Fuente& fuente : fuentes)
                for (std::size_t i = 0; i < fuente.lineas.size(); ++i) {
                    const std::string& linea = fuente.lineas[i];
                    std::smatch nombre;
                    std::string cuerpo, alcance;
                    if (std::regex_search(linea, nombre, define)) {
                        cuerpo = linea.substr(std::size_t(nombre.position(0) + nombre.length(0)));
                        for (std::size_t j = i; j + 1 < fuente.lineas.size() && !fuente.lineas[j].empty() &&
                                                fuente.lineas[j].back() == '\\';)
                            cuerpo += fuente.lineas[++j];
                    } else if (std::regex_search(linea, nombre, funcion) && !lecturaUnica.count(nombre[1]) &&
                               !std::regex_search(nombre[1].str() + "(", directas_)) {
                        // The lines of its body (up to the closing brace at the
                        // start of a line) that use the text it takes.
                        const std::regex texto("\\b" + nombre[2].str() + "\\b");
                        for (std::size_t j = i + 1; j < fuente.lineas.size() && fuente.lineas[j].rfind('}', 0) != 0; ++j)
                            if (std::regex_search(fuente.lineas[j], texto)) cuerpo += fuente.lineas[j] + "\n";
                        alcance = fuente.archivo;
                        const std::string cabecera = fs::path(fuente.archivo).replace_extension(".h").generic_string();
                        if (const auto h = porArchivo.find(cabecera); h != porArchivo.end()) {
                            const std::regex declarada("\\b" + nombre[1].str() + "\\s*\\(");
                            for (const std::string& l : h->second->lineas)
                                if (std::regex_search(l, declarada)) alcance.clear();
                        }
                    } else {
                        continue;
                    }
                    if (!envoltorios_[""].count(nombre[1]) && Cuenta(cuerpo, {}, fuente.archivo) > 0 &&
                        envoltorios_[alcance].insert(nombre[1]).second)
                        nuevas = true;
                }
        }
    }

    // How many conversions the line of `archivo` makes; `flujos` are the
    // names of the file's string streams.
    int Cuenta(const std::string& linea, const std::set<std::string>& flujos, const std::string& archivo) const
    {
        int cuantas = static_cast<int>(std::distance(std::sregex_iterator(linea.begin(), linea.end(), directas_),
                                                     std::sregex_iterator()));
        for (const std::string& alcance : {std::string(), archivo}) {
            const auto envoltorios = llamadas_.find(alcance);
            if (envoltorios == llamadas_.end()) continue;
            for (std::sregex_iterator m(linea.begin(), linea.end(), envoltorios->second), fin; m != fin; ++m) {
                const auto nombre = std::size_t(m->position(0)), parentesis = nombre + std::size_t(m->length(0)) - 1;
                if (!std::regex_search(linea.substr(parentesis), kNoEsLlamada) &&
                    !std::regex_search(linea.substr(0, nombre), kNoEsLlamadaAntes))
                    ++cuantas;
            }
        }
        // Each `>>` after a string stream, or one of the file's, reads a number.
        std::size_t desde = std::string::npos;
        if (std::smatch flujo; std::regex_search(linea, flujo, kFlujo)) desde = std::size_t(flujo.position(0));
        for (const std::string& nombre : flujos)
            if (std::smatch uso; std::regex_search(linea, uso, std::regex("\\b" + nombre + "\\b")))
                desde = std::min(desde, std::size_t(uso.position(0)));
        for (std::size_t at = desde == std::string::npos ? desde : linea.find(">>", desde); at != std::string::npos;
             at = linea.find(">>", at + 2))
            ++cuantas;
        return cuantas;
    }

private:
    // A call of any wrapper of each scope ("": every file).
    void Compila()
    {
        llamadas_.clear();
        for (const auto& [alcance, nombres] : envoltorios_) {
            std::string todos;
            for (const std::string& nombre : nombres) todos += (todos.empty() ? "" : "|") + nombre;
            if (!todos.empty()) llamadas_[alcance] = std::regex("\\b(" + todos + ")\\s*\\(");
        }
    }

    const std::regex directas_;
    std::map<std::string, std::set<std::string>> envoltorios_;  // by scope
    std::map<std::string, std::regex> llamadas_;
};

struct Permitida {
    std::string archivo, codigo, motivo;
    int linea;  // of the list
    bool usada = false;
};

std::vector<Permitida> Permitidas(const fs::path& lista, std::vector<std::string>& errores)
{
    std::ifstream entrada(lista);
    std::vector<Permitida> permitidas;
    int numero = 0;
    for (std::string linea; std::getline(entrada, linea);) {
        ++numero;
        if (Compacta(linea).empty() || linea[0] == '#') continue;
        const auto primera = linea.find(" | ");
        const auto ultima = linea.rfind(" | ");
        if (primera == std::string::npos || ultima == primera) {
            errores.push_back(lista.filename().string() + ":" + std::to_string(numero) + ": not \"file | code | reason\"");
            continue;
        }
        permitidas.push_back({Compacta(linea.substr(0, primera)),
                              Compacta(linea.substr(primera + 3, ultima - primera - 3)),
                              Compacta(linea.substr(ultima + 3)), numero});
    }
    return permitidas;
}

struct Revision {
    std::vector<std::string> sinMotivo;  // "file:line: code", once for each conversion without its entry
    std::vector<std::string> errores;    // entries that allow nothing, or give no reason
};

// Each conversion of the folders' sources needs an entry of the list of its
// own: an entry, "file | code | reason", allows one conversion of a line of
// that file holding that code; a line of two conversions needs two.
Revision Revisa(const fs::path& raiz, const std::vector<std::string>& carpetas, const fs::path& lista)
{
    Revision revision;
    std::vector<Permitida> permitidas = Permitidas(lista, revision.errores);
    const std::vector<Fuente> fuentes = Fuentes(raiz, carpetas);
    const Conversiones conversiones(fuentes);
    for (const Fuente& fuente : fuentes) {
        std::set<std::string> flujos;
        for (const std::string& linea : fuente.lineas)
            for (std::sregex_iterator m(linea.begin(), linea.end(), kFlujo), fin; m != fin; ++m)
                if ((*m)[1].matched) flujos.insert((*m)[1]);
        for (std::size_t i = 0; i < fuente.lineas.size(); ++i) {
            const std::string codigo = Compacta(fuente.lineas[i]);
            for (int n = conversiones.Cuenta(fuente.lineas[i], flujos, fuente.archivo); n > 0; --n) {
                const auto permitida = std::find_if(permitidas.begin(), permitidas.end(), [&](const Permitida& p) {
                    return !p.usada && p.archivo == fuente.archivo && !p.codigo.empty() &&
                           codigo.find(p.codigo) != std::string::npos;
                });
                if (permitida != permitidas.end())
                    permitida->usada = true;
                else
                    revision.sinMotivo.push_back(fuente.archivo + ":" + std::to_string(i + 1) + ": " + codigo);
            }
        }
    }
    for (const Permitida& p : permitidas) {
        const std::string donde = lista.filename().string() + ":" + std::to_string(p.linea) + ": ";
        if (!p.usada) revision.errores.push_back(donde + p.archivo + " no longer has \"" + p.codigo + "\"");
        if (p.motivo.empty()) revision.errores.push_back(donde + "no reason");
    }
    return revision;
}

TEST(LecturaUnica, CadaConversionDeUnTextoANumeroEsLaLecturaUnicaOTieneSuMotivo)
{
    const Revision revision = Revisa(kFuente, kCarpetas, kPermitidas);
    std::ostringstream sinMotivo;
    for (const std::string& lugar : revision.sinMotivo) sinMotivo << "\n  " << lugar;
    EXPECT_TRUE(revision.sinMotivo.empty())
        << "A number text converted outside the one reading. A typed number (a declared field, a typed cell) is "
           "read once with LeeCampo or LeeNumeroTipo and its value used afterwards; any other text gets a line "
           "\"file | code | reason\" in "
        << kPermitidas.filename().string() << " for each conversion:" << sinMotivo.str();
    for (const std::string& error : revision.errores) ADD_FAILURE() << error;
}

// The check over a tree that hides a second reading in each way it could:
// it finds every line marked "// halla" (as many times as the mark says,
// "// halla 2"), and nothing else.
TEST(LecturaUnica, HallaCadaConversionEscondida)
{
    std::multiset<std::string> esperados;
    for (const fs::directory_entry& entrada : fs::recursive_directory_iterator(kEvasiones)) {
        if (entrada.path().extension() != ".cpp") continue;
        std::ifstream archivo(entrada.path());
        int numero = 0;
        for (std::string linea; std::getline(archivo, linea);) {
            ++numero;
            const auto marca = linea.find("// halla");
            if (marca == std::string::npos) continue;
            const int veces = std::max(1, std::atoi(linea.c_str() + marca + 8));
            for (int v = 0; v < veces; ++v)
                esperados.insert(fs::relative(entrada.path(), kEvasiones).generic_string() + ":" + std::to_string(numero));
        }
    }
    ASSERT_FALSE(esperados.empty());
    const Revision revision = Revisa(kEvasiones, {"pantalla"}, kEvasiones / "Permitidas.txt");
    std::multiset<std::string> hallados;
    for (const std::string& lugar : revision.sinMotivo) hallados.insert(lugar.substr(0, lugar.find(": ")));
    EXPECT_EQ(hallados, esperados);
    EXPECT_TRUE(revision.errores.empty()) << revision.errores.front();
}

}  // namespace
