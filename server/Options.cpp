/*
 * Turns the argument list into an Options value, or throws a UsageError whose Spanish message
 * names the problem. parseOptions works in two steps: a loop checks and stores each value and
 * notes the option's name in a set, then the checks after the loop judge the combination. Options
 * may therefore come in any order. The password files are only named here; readPasswordFile opens
 * one in a separate call.
 */
#include "Options.h"

#include <charconv>
#include <fstream>
#include <set>

namespace zozsrv {
namespace {

// Takes the text only when all of it is a decimal integer from low to high, both included.
// from_chars skips no spaces and takes no plus sign, so " 80" and "+80" are refused.
int number(const std::string& option, const std::string& text, int low, int high)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end test catches trailing text: "80x" parses as 80 but stops at the x. A number too
    // large for an int comes back as an error, not as a wrapped value.
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high)
        throw UsageError("valor no válido para " + option + ": " + text);
    return value;
}

}  // namespace

std::string usageText()
{
    // The defaults in parentheses repeat the initial values of the Options fields (8055, 1800, 10,
    // 120), so a change to one needs the same change to the other.
    return "Uso: zoziz-server --db RUTA [opciones]\n"
           "     zoziz-server --init-db RUTA --admin USUARIO [--admin-password-file ARCH] [--demo]\n"
           "\n"
           "Servidor de aplicación de ZozIz: atiende los métodos del cliente de\n"
           "administración por HTTP y guarda los datos en un archivo SQLite.\n"
           "\n"
           "Opciones del servidor:\n"
           "  --db RUTA                   archivo de la base de datos; se crea si no existe\n"
           "                              y se le aplica el esquema que le falte\n"
           "  --host HOST                 dirección donde escuchar (127.0.0.1)\n"
           "  --port PUERTO               puerto donde escuchar (8055); 0 toma uno libre\n"
           "  --auth-user USUARIO         usuario HTTP Basic que toda llamada debe traer\n"
           "  --auth-password-file ARCH   archivo cuya primera línea es la clave de ese usuario\n"
           "                              (va junto con --auth-user)\n"
           "  --idle-timeout SEGUNDOS     una sesión inactiva por más tiempo se olvida (1800)\n"
           "  --transaction-timeout SEGUNDOS  una transacción que no graba por más tiempo se\n"
           "                              deshace (las lecturas no cuentan); la sesión sigue (10)\n"
           "  --transaction-lifetime SEGUNDOS  una transacción abierta por más tiempo se\n"
           "                              deshace aunque siga grabando; una grabación espera\n"
           "                              su turno a lo más este tiempo (120)\n"
           "  --tls-cert ARCH             certificado (PEM) para atender por HTTPS\n"
           "  --tls-key ARCH              su clave privada (PEM); va junto con --tls-cert\n"
           "  --schema-dir CARPETA        archivos de esquema (*.sql) que se aplican después de\n"
           "                              los propios, cada uno una vez; se puede repetir\n"
           "  --statements-dir CARPETA    archivos de sentencias (*.sql) que se suman al\n"
           "                              catálogo propio; se puede repetir\n"
           "\n"
           "Rehabilitación de un usuario (y fin):\n"
           "  --db RUTA --enable-user USUARIO  vuelve a habilitar al usuario vigente de ese\n"
           "                              login y borra sus intentos fallidos\n"
           "\n"
           "Creación de una base nueva (y fin):\n"
           "  --init-db RUTA              crea la base con el esquema y los datos iniciales;\n"
           "                              rechaza un archivo que ya existe\n"
           "  --admin USUARIO             login del administrador inicial\n"
           "  --admin-password-file ARCH  su clave en la primera línea; sin este archivo se\n"
           "                              genera una y se muestra una sola vez\n"
           "  --demo                      agrega usuarios y perfiles de ejemplo\n"
           "\n"
           "Para ambos:\n"
           "  --pwhash-cost interactive|min  costo de los hashes de clave nuevos (interactive;\n"
           "                              min sólo para pruebas)\n"
           "  --help                      muestra esta ayuda\n"
           "\n"
           "Cuando está listo escribe \"zoziz-server listening on HOST:PUERTO\" en la salida\n"
           "estándar. El registro (una línea por llamada) va a la salida de errores.\n";
}

Options parseOptions(const std::vector<std::string>& args)
{
    // These two sets decide both which names are known and which mode they belong to.
    // --pwhash-cost is in neither because it goes with both modes, and --enable-user is checked by
    // name. A new option with a value needs an entry here and a branch in the chain below; without
    // the branch its value would be tested as a hash cost.
    static const std::set<std::string> serving{"--db", "--host", "--port", "--auth-user", "--auth-password-file",
                                               "--idle-timeout", "--schema-dir", "--statements-dir",
                                               "--transaction-timeout", "--transaction-lifetime", "--tls-cert",
                                               "--tls-key"};
    static const std::set<std::string> creating{"--init-db", "--admin", "--admin-password-file", "--demo"};

    Options options;
    // Holds the names seen, since a field alone cannot tell a given value from its default: --port
    // 8055 with --init-db is refused although 8055 is the default.
    std::set<std::string> given;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string option = args[i];
        std::string value;
        bool hasValue = false;
        // Splits at the first equals sign, so "--db=a=b" gives the path "a=b". The value is copied
        // before resize cuts it off. An argument without leading dashes stays whole and appears in
        // full in the unknown option message.
        if (const size_t equals = option.find('='); option.rfind("--", 0) == 0 && equals != std::string::npos) {
            value = option.substr(equals + 1);
            option.resize(equals);
            hasValue = true;
        }
        if (option == "--help" || option == "-h") {
            options.help = true;
            continue;
        }
        // Handled before a value is fetched; otherwise --demo would swallow the argument after it.
        if (option == "--demo") {
            if (hasValue) throw UsageError("--demo no lleva valor");
            options.demo = true;
            given.insert(option);
            continue;
        }
        // Comes before the value is fetched, so an unknown option at the end is reported as
        // unknown and not as lacking a value.
        if (!serving.count(option) && !creating.count(option) && option != "--pwhash-cost"
            && option != "--enable-user")
            throw UsageError("opción desconocida: " + option);
        if (!hasValue) {
            // The next argument is the value whatever it looks like, so a path may begin with
            // dashes. Advancing i keeps the loop from reading it again as an option.
            if (i + 1 >= args.size()) throw UsageError("falta el valor de " + option);
            value = args[++i];
        }
        // Covers "--db=" as well as an empty argument. The checks after the loop rely on it: an
        // empty field there means the option was not given.
        if (value.empty()) throw UsageError("falta el valor de " + option);
        given.insert(option);

        // A repeated option overwrites the earlier value, except --schema-dir and
        // --statements-dir, which add to their lists in the order given. The last branches test
        // the value alone because only --pwhash-cost can still reach them.
        if (option == "--db") options.db = value;
        else if (option == "--host") options.host = value;
        else if (option == "--port") options.port = number(option, value, 0, 65535);
        else if (option == "--auth-user") options.authUser = value;
        else if (option == "--auth-password-file") options.authPasswordFile = value;
        else if (option == "--idle-timeout") options.idleTimeoutSeconds = number(option, value, 1, 7 * 24 * 3600);
        else if (option == "--transaction-timeout")
            options.transactionTimeoutSeconds = number(option, value, 1, 24 * 3600);
        else if (option == "--transaction-lifetime")
            options.transactionLifetimeSeconds = number(option, value, 1, 24 * 3600);
        else if (option == "--tls-cert") options.tlsCert = value;
        else if (option == "--tls-key") options.tlsKey = value;
        else if (option == "--enable-user") options.enableUser = value;
        else if (option == "--schema-dir") options.schemaDirs.emplace_back(value);
        else if (option == "--statements-dir") options.statementDirs.emplace_back(value);
        else if (option == "--init-db") options.initDb = value;
        else if (option == "--admin") options.adminLogin = value;
        else if (option == "--admin-password-file") options.adminPasswordFile = value;
        else if (value == "interactive") options.hashCost = HashCost::Interactive;
        else if (value == "min") options.hashCost = HashCost::Minimum;
        else throw UsageError("valor no válido para --pwhash-cost: " + value + " (interactive o min)");
    }
    // Leaves before the combination checks, so --help needs no --db. An unknown option or a bad
    // value has already thrown in the loop, even beside --help.
    if (options.help) return options;

    const bool init = !options.initDb.empty();
    // The set is sorted, so the message names the first misplaced option alphabetically: "--db x
    // --demo --admin y" complains about --admin.
    for (const std::string& option : given) {
        if (init && (serving.count(option) || option == "--enable-user")) throw UsageError(option + " no va con --init-db");
        if (!init && creating.count(option)) throw UsageError(option + " sólo va con --init-db");
    }
    if (init) {
        if (options.adminLogin.empty()) throw UsageError("--init-db necesita --admin");
        // The cast matters where char is signed: the bytes of a UTF-8 "ñ" would be negative and
        // count as control characters, while as unsigned they are above 0x7f and pass.
        for (const char c : options.adminLogin)
            if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f)
                throw UsageError("el login de --admin no puede llevar espacios ni caracteres de control");
        return options;
    }
    if (options.db.empty()) throw UsageError("falta --db");
    if (given.count("--enable-user")) {
        // --pwhash-cost is not in the serving set, so it is let through here.
        for (const std::string& option : given)
            if (option != "--db" && option != "--enable-user" && serving.count(option))
                throw UsageError(option + " no va con --enable-user");
        return options;
    }
    // The two sides differ exactly when one of the pair was given without the other.
    if (options.tlsCert.empty() != options.tlsKey.empty())
        throw UsageError("--tls-cert y --tls-key van juntos");
    if (options.authUser.empty() != options.authPasswordFile.empty())
        throw UsageError("--auth-user y --auth-password-file van juntos");
    return options;
}

std::string readPasswordFile(const std::filesystem::path& path)
{
    // Binary mode leaves line ends untouched on every platform, so the carriage return is handled
    // in one place below.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("no se pudo leer el archivo de clave " + path.string());
    std::string password;
    std::getline(in, password);
    // getline drops the line feed but leaves the carriage return of a CRLF file, which would
    // become part of the password. Other spaces are kept.
    if (!password.empty() && password.back() == '\r') password.pop_back();
    // A blank first line is refused even when later lines hold text.
    if (password.empty()) throw std::runtime_error("el archivo de clave " + path.string() + " está vacío");
    return password;
}

}  // namespace zozsrv
