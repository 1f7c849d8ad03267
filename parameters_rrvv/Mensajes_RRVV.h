// The message boxes of the mapping and contract screens: the shared
// information and warning with OK and Yes/No question (true for Yes), and
// the message that closes a save.
#pragma once

#include <string>

#include "COT_Rutinas.h"

class QWidget;
struct TResultadoTransaccion;

namespace mensajes_rrvv {

using rutinas::Advierte;
using rutinas::Informa;
using rutinas::Pregunta;

// The message that closes a save: `exito` when it committed, `error` when
// something raised on the way, `falla` when the server refused a step.
// True when it committed.
bool InformaResultado(QWidget* owner, const TResultadoTransaccion& resultado, const std::string& exito,
                      const std::string& error, const std::string& falla);

// "Se han producido problemas en el proceso. Intente nuevamente"
extern const char* const TextoProblemas;

}  // namespace mensajes_rrvv
