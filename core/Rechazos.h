// The server's refusals as the user reads them. A refused call's answer
// begins with a stable upper-case code word ("SIN_DERECHO El perfil ...");
// the user reads one plain Spanish sentence per code word, and the code word
// with the server's own text goes to the program's log.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "datasnap/Connection.h"

// The code word a server answer or error text begins with ("SIN_DERECHO"),
// also behind the connection's "Error del servidor en <método>: " prefix;
// empty when the text carries none.
std::string CodigoRechazo(const std::string& texto);

// The sentence the user reads for a code word; a word the table does not
// know gets a general sentence. A right refused to a session that must
// change its password first (Acceso_solo_Cambio_Pass) says so, not that the
// profile forbids it.
std::string FraseRechazo(const std::string& codigo);

// A refusal of the server, with the sentence for its code word as its text.
class ERechazoServidor : public datasnap::DataSnapError {
public:
    ERechazoServidor(std::string codigo, const std::string& frase)
        : datasnap::DataSnapError(frase), Codigo(std::move(codigo)) {}
    std::string Codigo;
};

// The session is no longer known to the server (it expired or the server
// was restarted): the call was not made. Its text says that the session
// expired, or the one given (once the user entered again: do it again).
class ESesionVencida : public ERechazoServidor {
public:
    ESesionVencida();
    explicit ESesionVencida(const std::string& frase);
};

// What a screen shows for a failed write answer or a raised error: the
// sentence of its code word (the raw text goes to the log), or the text as
// it is when it carries no code word.
std::string TextoParaUsuario(const std::string& texto, const std::string& llamada = "");

// A value the server's value rules refused: the parameter it went in and
// why ("debe ser un número entero"). A VALOR answer names every value of
// its statement that its rules refuse:
//     "VALOR El valor de A <problem>; el valor de B <problem> (<statement>)."
struct TValorRechazado {
    std::string Parametro;
    std::string Problema;
};
// The values a server answer refuses, in its order; none when the answer is
// no VALOR refusal of values (or names no parameter).
std::vector<TValorRechazado> ValoresRechazados(const std::string& respuesta);

// What a screen calls the value it sends in each parameter: its field's label.
using TEtiquetasCampos = std::map<std::string, std::string>;

// Each field the refusals among `respuestas` name, as the user reads it:
// "<label> <problem>.", once per field and problem, in the order refused.
// A refused parameter the screen's table lacks is named by the general
// sentence of VALOR, once.
std::vector<std::string> CamposRechazados(const std::vector<std::string>& respuestas,
                                          const TEtiquetasCampos& etiquetas);
