// No number text is read a second way: every conversion of a text to a number
// in the screens and in core is either the one reading (LeeCampo,
// LeeNumeroTipo) or listed, with its reason, in ConversionesPermitidas.txt.
// A later "Buscar", a change rule, a redraw, a print or a download that reads
// a typed number with the platform's conversions (StrToInt, StrToFloat, their
// Try and Def forms), std::sto*, strtod/atoi, Qt's toInt/toDouble or the old
// readers (Numero_StrtoFloat, NumeroParaGrabar, LeeNumero, ...) fails here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kFuente = ZOZIZ_SOURCE_DIR;
const char* const kCarpetas[] = {"app",      "security",        "reference", "mortality",    "parameters_rrvv",
                                 "parameters_priv", "profiles", "products_priv", "core"};
const fs::path kPermitidas = kFuente / "core" / "tests" / "ConversionesPermitidas.txt";

// A text turned into a number.
const std::regex kConversion(
    R"(\b(Try)?StrTo(Int64|Int|Float|Curr)(Def)?\b)"
    R"(|\bstd::sto(i|l|ll|ul|ull|f|d|ld)\b)"
    R"(|\b(strto(d|f|l|ll|ul|ull|ld)|ato(i|f|l|ll)|sscanf|from_chars)\b)"
    R"(|(\.|->)to(Int|UInt|Double|Float|LongLong|ULongLong|Long|ULong|Short|UShort)\()"
    R"(|\b(Numero_StrtoFloat|NumeroParaGrabar|LeeNumero|VerificaEsNumero|DespliegueFloat|Num_Decimales)\b)");

std::string Compacta(const std::string& texto)
{
    std::istringstream palabras(texto);
    std::string palabra, compacta;
    while (palabras >> palabra) compacta += (compacta.empty() ? "" : " ") + palabra;
    return compacta;
}

struct Lugar {
    std::string archivo;  // relative to the source tree, with '/'
    int linea;
    std::string codigo;   // the line without its comment, blanks collapsed
};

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

std::vector<Lugar> Conversiones()
{
    std::vector<Lugar> lugares;
    for (const char* carpeta : kCarpetas)
        for (const fs::directory_entry& entrada : fs::recursive_directory_iterator(kFuente / carpeta)) {
            const fs::path relativo = fs::relative(entrada.path(), kFuente);
            bool deTest = false;
            for (const fs::path& parte : relativo) deTest = deTest || parte == "tests";
            const std::string extension = entrada.path().extension().string();
            if (deTest || !entrada.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
            const std::vector<std::string> lineas = Codigo(entrada.path());
            for (std::size_t i = 0; i < lineas.size(); ++i)
                if (std::regex_search(lineas[i], kConversion))
                    lugares.push_back({relativo.generic_string(), static_cast<int>(i + 1), Compacta(lineas[i])});
        }
    return lugares;
}

struct Permitida {
    std::string archivo, codigo, motivo;
    int linea;  // of the list
    bool usada = false;
};

std::vector<Permitida> Permitidas()
{
    std::ifstream entrada(kPermitidas);
    std::vector<Permitida> lista;
    int numero = 0;
    for (std::string linea; std::getline(entrada, linea);) {
        ++numero;
        if (Compacta(linea).empty() || linea[0] == '#') continue;
        const auto primera = linea.find(" | ");
        const auto ultima = linea.rfind(" | ");
        if (primera == std::string::npos || ultima == primera) {
            ADD_FAILURE() << kPermitidas.filename().string() << ":" << numero << ": not \"file | code | reason\"";
            continue;
        }
        lista.push_back({Compacta(linea.substr(0, primera)), Compacta(linea.substr(primera + 3, ultima - primera - 3)),
                         Compacta(linea.substr(ultima + 3)), numero});
    }
    return lista;
}

TEST(LecturaUnica, CadaConversionDeUnTextoANumeroEsLaLecturaUnicaOTieneSuMotivo)
{
    std::vector<Permitida> permitidas = Permitidas();
    const std::vector<Lugar> lugares = Conversiones();
    ASSERT_GT(lugares.size(), 0u) << "no source found under " << kFuente;
    std::ostringstream sinMotivo;
    for (const Lugar& lugar : lugares) {
        Permitida* permitida = nullptr;
        for (Permitida& p : permitidas)
            if (!p.usada && p.archivo == lugar.archivo && !p.codigo.empty() &&
                lugar.codigo.find(p.codigo) != std::string::npos) {
                permitida = &p;
                break;
            }
        if (permitida)
            permitida->usada = true;
        else
            sinMotivo << "\n  " << lugar.archivo << ":" << lugar.linea << ": " << lugar.codigo;
    }
    EXPECT_TRUE(sinMotivo.str().empty())
        << "A number text converted outside the one reading. A typed number (a declared field, a typed cell) is "
           "read once with LeeCampo or LeeNumeroTipo and its value used afterwards; any other text gets a line "
           "\"file | code | reason\" in "
        << kPermitidas.filename().string() << ":" << sinMotivo.str();
    for (const Permitida& p : permitidas) {
        EXPECT_TRUE(p.usada) << kPermitidas.filename().string() << ":" << p.linea << ": " << p.archivo << " no longer has \""
                             << p.codigo << "\"";
        EXPECT_FALSE(p.motivo.empty()) << kPermitidas.filename().string() << ":" << p.linea << ": no reason";
    }
}

}  // namespace
