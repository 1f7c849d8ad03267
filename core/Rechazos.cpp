#include "Rechazos.h"

#include <QtDebug>

#include <algorithm>
#include <string_view>

#include "COT_GENERALES.h"
#include "rtl/SysUtils.h"

namespace {

struct Rechazo {
    std::string_view codigo;
    const char* frase;
};

// Every code word the server answers with, and the user's sentence for it.
constexpr Rechazo kRechazos[] = {
    {"AUTENTICACION", "El servidor no aceptó las credenciales de la conexión. Avise al administrador del sistema."},
    {"METODO_DESCONOCIDO",
     "El servidor no reconoce la operación pedida. Verifique que el programa y el servidor sean de la misma versión."},
    {"SESION_DESCONOCIDA", "Su sesión expiró. Debe ingresar nuevamente al sistema."},
    {"SESIONES", "El servidor no admite más sesiones en este momento. Intente más tarde."},
    {"DEMASIADO_GRANDE", "La operación envía más datos de los que el servidor acepta de una vez. Avise al administrador del sistema."},
    {"ANIDAMIENTO", "El servidor no entendió la solicitud del programa. Avise al administrador del sistema."},
    {"JSON", "El servidor no entendió la solicitud del programa. Avise al administrador del sistema."},
    {"SOLICITUD", "El servidor no entendió la solicitud del programa. Avise al administrador del sistema."},
    {"SENTENCIA_DESCONOCIDA",
     "El servidor no conoce la consulta pedida. Verifique que el programa y el servidor sean de la misma versión."},
    {"SENTENCIA_TIPO", "El servidor no puede realizar la operación pedida de esa forma. Avise al administrador del sistema."},
    {"PARAMETROS", "Faltan datos o hay datos no válidos en la operación. Revise lo ingresado e intente nuevamente."},
    {"VALOR", "Uno de los valores ingresados no es válido. Revise lo ingresado e intente nuevamente."},
    {"EN_USO", "El registro está asignado a un usuario vigente y no se puede eliminar."},
    {"SIN_SESION", "Debe ingresar al sistema antes de realizar esta operación."},
    {"SIN_DERECHO", "Su perfil de acceso no le permite realizar esta operación."},
    {"TRANSACCION", "Hay una grabación anterior sin terminar. Intente nuevamente."},
    {"TRANSACCION_VENCIDA", "La grabación tardó demasiado y fue cancelada por el servidor; no se grabó nada. Intente nuevamente."},
    {"INTENTOS", "Ingresó demasiadas veces una clave actual errónea. Debe ingresar nuevamente al sistema."},
    {"OCUPADO", "La base de datos está ocupada por otro usuario. Intente nuevamente en unos momentos."},
    {"SQL", "La base de datos rechazó la operación. Revise los datos e intente nuevamente."},
    {"INTERNO", "Ocurrió un error interno en el servidor. Avise al administrador del sistema."},
    {"USUARIO_PROPIO", "No puede eliminar el usuario con el que ingresó al sistema."},
    {"ULTIMO_ADMINISTRADOR", "No se puede eliminar al último administrador vigente del sistema."},
};

constexpr const char* kFraseGeneral =
    "El servidor rechazó la operación. Intente nuevamente o avise al administrador del sistema.";

constexpr std::string_view kPrefijoConexion = "Error del servidor en ";

}  // namespace

std::string CodigoRechazo(const std::string& texto)
{
    std::string_view resto = texto;
    if (resto.starts_with(kPrefijoConexion)) {
        const auto dosPuntos = resto.find(": ");
        if (dosPuntos == std::string_view::npos) return {};
        resto.remove_prefix(dosPuntos + 2);
    }
    std::size_t largo = 0;
    while (largo < resto.size() && ((resto[largo] >= 'A' && resto[largo] <= 'Z') || resto[largo] == '_')) ++largo;
    // A word of at least two letters, alone or followed by its text.
    if (largo < 2 || (largo < resto.size() && resto[largo] != ' ')) return {};
    return std::string(resto.substr(0, largo));
}

std::string FraseRechazo(const std::string& codigo)
{
    // A session that must change its password first is refused everything
    // but the password change and the menu's own reads: its profile is not
    // the reason.
    if (codigo == "SIN_DERECHO" && Acceso_solo_Cambio_Pass)
        return "Debe cambiar su password antes de realizar esta operación: cámbiela en \"Cambio Password\" y "
               "vuelva a ingresar al sistema.";
    for (const Rechazo& rechazo : kRechazos)
        if (rechazo.codigo == codigo) return rechazo.frase;
    return kFraseGeneral;
}

ESesionVencida::ESesionVencida() : ESesionVencida(FraseRechazo("SESION_DESCONOCIDA")) {}

ESesionVencida::ESesionVencida(const std::string& frase) : ERechazoServidor("SESION_DESCONOCIDA", frase) {}

std::string TextoParaUsuario(const std::string& texto, const std::string& llamada)
{
    const std::string codigo = CodigoRechazo(texto);
    if (codigo.empty()) return texto;
    qWarning("Rechazo del servidor %s%s%s: %s", codigo.c_str(), llamada.empty() ? "" : " en ", llamada.c_str(),
             texto.c_str());
    return FraseRechazo(codigo);
}

std::vector<TValorRechazado> ValoresRechazados(const std::string& respuesta)
{
    constexpr std::string_view codigo = "VALOR ", primero = "El valor de ", siguiente = "; el valor de ";
    const std::string texto = rtl::Trim(respuesta);
    if (CodigoRechazo(texto) != "VALOR") return {};
    std::string_view resto = texto;
    resto.remove_prefix(resto.find(codigo) + codigo.size());
    // The statement's name closes the answer: " (<name>)."
    const auto cierre = resto.rfind(" (");
    if (!resto.starts_with(primero) || cierre == std::string_view::npos || !resto.ends_with(").")) return {};
    resto = resto.substr(primero.size(), cierre - primero.size());
    std::vector<TValorRechazado> valores;
    while (!resto.empty()) {
        const auto fin = std::min(resto.find(siguiente), resto.size());
        const std::string_view uno = resto.substr(0, fin);
        const auto blanco = uno.find(' ');
        if (blanco == std::string_view::npos) return {};
        valores.push_back({std::string(uno.substr(0, blanco)), std::string(uno.substr(blanco + 1))});
        resto.remove_prefix(std::min(fin + siguiente.size(), resto.size()));
    }
    return valores;
}

std::vector<std::string> CamposRechazados(const std::vector<std::string>& respuestas,
                                          const TEtiquetasCampos& etiquetas)
{
    std::vector<std::string> campos;
    auto agrega = [&campos](const std::string& texto) {
        if (std::find(campos.begin(), campos.end(), texto) == campos.end()) campos.push_back(texto);
    };
    for (const std::string& respuesta : respuestas)
        for (const TValorRechazado& valor : ValoresRechazados(respuesta)) {
            const auto etiqueta = etiquetas.find(valor.Parametro);
            agrega(etiqueta == etiquetas.end() ? FraseRechazo("VALOR") : etiqueta->second + " " + valor.Problema + ".");
        }
    return campos;
}
