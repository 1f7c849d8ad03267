// The server's refusals as the user reads them: one sentence per code word,
// found at the start of an answer or behind the connection's prefix.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Rechazos.h"

namespace {

TEST(Rechazos, EachCodeWordHasItsSentence)
{
    struct Case {
        std::string texto, codigo, frase;
    };
    const std::vector<Case> cases = {
        {"Error del servidor en querie_in: SIN_DERECHO El perfil de acceso del usuario no permite Q_Versiones.",
         "SIN_DERECHO", "Su perfil de acceso no le permite realizar esta operación."},
        {"Error del servidor en Update_in: SESION_DESCONOCIDA La sesión no existe o venció; ingrese de nuevo.",
         "SESION_DESCONOCIDA", "Su sesión expiró. Debe ingresar nuevamente al sistema."},
        {"SIN_SESION Debe ingresar al sistema antes de usar Q_Prueba_Lista.", "SIN_SESION",
         "Debe ingresar al sistema antes de realizar esta operación."},
        {"OCUPADO La base de datos está ocupada por otra sesión; intente de nuevo.", "OCUPADO",
         "La base de datos está ocupada por otro usuario. Intente nuevamente en unos momentos."},
        {"USUARIO_PROPIO Un usuario no puede eliminarse a sí mismo.", "USUARIO_PROPIO",
         "No puede eliminar el usuario con el que ingresó al sistema."},
        {"ULTIMO_ADMINISTRADOR No se puede eliminar al último administrador vigente.", "ULTIMO_ADMINISTRADOR",
         "No se puede eliminar al último administrador vigente del sistema."},
        {"INTERNO", "INTERNO", "Ocurrió un error interno en el servidor. Avise al administrador del sistema."},
        // A word the table does not know yet: a general sentence.
        {"VALOR_FUERA_DE_RANGO El mes 13 no existe.", "VALOR_FUERA_DE_RANGO",
         "El servidor rechazó la operación. Intente nuevamente o avise al administrador del sistema."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(CodigoRechazo(c.texto), c.codigo);
        EXPECT_EQ(FraseRechazo(c.codigo), c.frase);
        EXPECT_EQ(TextoParaUsuario(c.texto), c.frase) << "the code word never reaches the user";
    }
}

TEST(Rechazos, TextsWithoutACodeWordAreLeftAsTheyAre)
{
    for (const std::string texto : {"Exito", "vacio", "", "No se pudo conectar con el servidor 127.0.0.1:8055.",
                                    "Error del servidor en querie_in sin código", "A", "SQLno"}) {
        EXPECT_EQ(CodigoRechazo(texto), "") << texto;
        EXPECT_EQ(TextoParaUsuario(texto), texto);
    }
}

}  // namespace
