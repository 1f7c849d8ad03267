/*
 * Runs its checks from the cheapest to the costliest: the session's rights, the shape of the body,
 * the open transaction, then the target user's row. Only when all have passed is the password
 * hashed and its row added. A failed check leaves by throwing, so the success text is reached only
 * after addPassword returns.
 */
#include "ActualizaPassword.h"

#include "Dispatcher.h"
#include "Refusal.h"
#include "Runner.h"
#include "Sqlite.h"

#include <nlohmann/json.hpp>

#include <charconv>

namespace zozsrv {
namespace {

constexpr int userScreensRight = 40;
constexpr size_t longestPassword = 64;

struct Arguments {
    int number = 0;
    int userId = 0;
    std::string password;
};

// A positive whole number written as plain digits.
int positive(const std::string& text, const char* what)
{
    // "12a" stops before the end of the text, "-5" parses but is not above zero, and "99999999999"
    // overflows int; each is refused, as is an empty text.
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value <= 0)
        throw Refusal("PARAMETROS", std::string(what) + " no es un número entero positivo.");
    return value;
}

Arguments readArguments(const std::string& body)
{
    // With exceptions off, malformed JSON gives a discarded value, which is no object and so gets
    // the same refusal as a wrong shape. Elements after the third are ignored.
    const nlohmann::json envelope = nlohmann::json::parse(body, nullptr, false);
    const auto parameters = envelope.is_object() ? envelope.find("_parameters") : envelope.end();
    if (!envelope.is_object() || parameters == envelope.end() || !parameters->is_array() || parameters->size() < 3
        || !(*parameters)[0].is_string() || !(*parameters)[1].is_string() || !(*parameters)[2].is_string())
        throw Refusal("JSON", "Actualiza_Password lleva tres textos: el número, el usuario y la clave.");
    Arguments arguments;
    arguments.number = positive((*parameters)[0].get<std::string>(), "El número de la clave");
    arguments.userId = positive((*parameters)[1].get<std::string>(), "El usuario");
    arguments.password = (*parameters)[2].get<std::string>();
    if (arguments.password.empty() || arguments.password.size() > longestPassword)
        throw Refusal("PARAMETROS", "La clave debe tener entre 1 y 64 caracteres.");
    return arguments;
}

}  // namespace

// The try covers the whole function, so an SqlError from the lookup or from addPassword is
// converted by the same handler.
std::string actualizaPassword(Session& session, const PasswordCheck& passwords, const std::string& body)
try {
    Statement method;
    method.name = "Actualiza_Password";
    method.access = Statement::Access::Full;
    method.rights = {userScreensRight};
    checkAllowed(session, method);
    const Arguments arguments = readArguments(body);
    if (!session.inTransaction())
        throw Refusal("TRANSACCION", "Actualiza_Password solo se usa dentro de la grabación de un usuario.");

    // A missing user and one whose VIGENTE is not 'S' both yield no row, hence one shared refusal.
    SqlStatement user(session.db, "SELECT ES_ADMIN FROM usuarios WHERE ID_USUARIO = ?1 AND VIGENTE = 'S'");
    if (!user.bind(1, arguments.userId).step())
        throw Refusal("PARAMETROS", "El usuario no existe o no está vigente.");
    // The right to the user screens is not enough here: its holder could otherwise set an
    // administrator's password and log in as that administrator.
    if (user.text(0) == "S" && !session.isAdmin)
        throw Refusal("SIN_DERECHO", "Sólo un administrador cambia la clave de un administrador.");

    addPassword(session.db, arguments.userId, passwords.hash(arguments.password, Checker::Session), arguments.number);
    return "PW_ACTUALIZADA";
} catch (const SqlError& e) {
    throw sqlRefusal(e.code, "Actualiza_Password", e.what());
}

}  // namespace zozsrv
