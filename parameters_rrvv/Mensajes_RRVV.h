// The message boxes of the mapping and contract screens: information and
// warning with OK, and a Yes/No question (true for Yes).
#pragma once

#include <string>

class QWidget;
struct TResultadoTransaccion;

namespace mensajes_rrvv {

void Informa(QWidget* owner, const std::string& texto);
void Advierte(QWidget* owner, const std::string& texto);
bool Pregunta(QWidget* owner, const std::string& texto);

// The message that closes a save: `exito` when it committed, `error` when
// something raised on the way, `falla` when the server refused a step.
// True when it committed.
bool InformaResultado(QWidget* owner, const TResultadoTransaccion& resultado, const std::string& exito,
                      const std::string& error, const std::string& falla);

// "Se han producido problemas en el proceso. Intente nuevamente"
extern const char* const TextoProblemas;

}  // namespace mensajes_rrvv
