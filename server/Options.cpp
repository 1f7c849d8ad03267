#include "Options.h"

#include <charconv>
#include <fstream>

namespace zozsrv {
namespace {

int number(const std::string& option, const std::string& text, int low, int high)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high)
        throw UsageError("valor no válido para " + option + ": " + text);
    return value;
}

}  // namespace

std::string usageText()
{
    return "Uso: zoziz-server --db RUTA [opciones]\n"
           "\n"
           "Servidor de aplicación de ZozIz: atiende los métodos del cliente de\n"
           "administración por HTTP y guarda los datos en un archivo SQLite.\n"
           "\n"
           "Opciones:\n"
           "  --db RUTA                   archivo de la base de datos; se crea si no existe\n"
           "                              y se le aplica el esquema que le falte\n"
           "  --host HOST                 dirección donde escuchar (127.0.0.1)\n"
           "  --port PUERTO               puerto donde escuchar (8055); 0 toma uno libre\n"
           "  --auth-user USUARIO         usuario HTTP Basic que toda llamada debe traer\n"
           "  --auth-password-file ARCH   archivo cuya primera línea es la clave de ese usuario\n"
           "                              (va junto con --auth-user)\n"
           "  --idle-timeout SEGUNDOS     una sesión inactiva por más tiempo se deshace y se\n"
           "                              olvida (300)\n"
           "  --schema-dir CARPETA        archivos de esquema (*.sql) que se aplican después de\n"
           "                              los propios, cada uno una vez; se puede repetir\n"
           "  --statements-dir CARPETA    archivos de sentencias (*.sql) que se suman al\n"
           "                              catálogo propio; se puede repetir\n"
           "  --help                      muestra esta ayuda\n"
           "\n"
           "Cuando está listo escribe \"zoziz-server listening on HOST:PUERTO\" en la salida\n"
           "estándar. El registro (una línea por llamada) va a la salida de errores.\n";
}

Options parseOptions(const std::vector<std::string>& args)
{
    Options options;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string option = args[i];
        std::string value;
        bool hasValue = false;
        if (const size_t equals = option.find('='); option.rfind("--", 0) == 0 && equals != std::string::npos) {
            value = option.substr(equals + 1);
            option.resize(equals);
            hasValue = true;
        }
        if (option == "--help" || option == "-h") {
            options.help = true;
            continue;
        }
        const bool known = option == "--db" || option == "--host" || option == "--port" || option == "--auth-user"
                           || option == "--auth-password-file" || option == "--idle-timeout"
                           || option == "--schema-dir" || option == "--statements-dir";
        if (!known) throw UsageError("opción desconocida: " + option);
        if (!hasValue) {
            if (i + 1 >= args.size()) throw UsageError("falta el valor de " + option);
            value = args[++i];
        }
        if (value.empty()) throw UsageError("falta el valor de " + option);

        if (option == "--db") options.db = value;
        else if (option == "--host") options.host = value;
        else if (option == "--port") options.port = number(option, value, 0, 65535);
        else if (option == "--auth-user") options.authUser = value;
        else if (option == "--auth-password-file") options.authPasswordFile = value;
        else if (option == "--idle-timeout") options.idleTimeoutSeconds = number(option, value, 1, 7 * 24 * 3600);
        else if (option == "--schema-dir") options.schemaDirs.emplace_back(value);
        else options.statementDirs.emplace_back(value);
    }
    if (options.help) return options;
    if (options.db.empty()) throw UsageError("falta --db");
    if (options.authUser.empty() != options.authPasswordFile.empty())
        throw UsageError("--auth-user y --auth-password-file van juntos");
    return options;
}

std::string readPasswordFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("no se pudo leer el archivo de clave " + path.string());
    std::string password;
    std::getline(in, password);
    if (!password.empty() && password.back() == '\r') password.pop_back();
    if (password.empty()) throw std::runtime_error("el archivo de clave " + path.string() + " está vacío");
    return password;
}

}  // namespace zozsrv
