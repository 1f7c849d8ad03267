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

TEST(Rechazos, AValueRefusalNamesEachFieldByTheScreensLabel)
{
    const TEtiquetasCampos etiquetas = {{"EdadLimiteHijos_1", "Limite Edad Hijos (años)"},
                                        {"IMPUESTO", "% Impuesto"},
                                        {"TASA_JUB", "Jubilacion Soles VAC"}};
    const std::string general = "Uno de los valores ingresados no es válido. Revise lo ingresado e intente nuevamente.";
    struct Case {
        std::string caso;
        std::vector<std::string> respuestas;
        std::vector<std::string> campos;
    };
    const std::vector<Case> cases = {
        {"one value",
         {"VALOR El valor de EdadLimiteHijos_1 debe ser un número entero (Q_InsParam)."},
         {"Limite Edad Hijos (años) debe ser un número entero."}},
        {"a problem with its own parentheses, after the connection's prefix",
         {"Error del servidor en Insert_in: VALOR El valor de IMPUESTO está fuera del rango permitido (0 a 100) "
          "(Q_InsParam)."},
         {"% Impuesto está fuera del rango permitido (0 a 100)."}},
        {"two values in one answer",
         {"VALOR El valor de IMPUESTO tiene más de 2 decimales; el valor de EdadLimiteHijos_1 falta (Q_InsParam)."},
         {"% Impuesto tiene más de 2 decimales.", "Limite Edad Hijos (años) falta."}},
        {"the same field refused by four rows, and another by a later step",
         {"VALOR El valor de EdadLimiteHijos_1 debe ser un número entero (Q_InsParam).",
          "VALOR El valor de EdadLimiteHijos_1 debe ser un número entero (Q_InsParam).", "Exito",
          "VALOR El valor de TASA_JUB debe ser un número (con punto decimal) (Q_InsParamAdic)."},
         {"Limite Edad Hijos (años) debe ser un número entero.",
          "Jubilacion Soles VAC debe ser un número (con punto decimal)."}},
        {"a parameter the screen does not name",
         {"VALOR El valor de ID_GRUPO_PARAM debe ser un número entero (Q_InsParam).",
          "VALOR El valor de FECHA debe ser una fecha que exista (dd/mm/aaaa) (Q_InsParam)."},
         {general}},
        {"no value refusal", {"Exito", "SQL La base rechazó la escritura.", "VALOR El valor de la opción está fuera "
                                                                           "de lo que la pantalla permite."},
         {}},
    };
    for (const Case& c : cases) EXPECT_EQ(CamposRechazados(c.respuestas, etiquetas), c.campos) << c.caso;
}

}  // namespace
