// The message boxes of the mapping and contract screens: information and
// warning with OK, and a Yes/No question (true for Yes).
#pragma once

#include <string>

class QWidget;

namespace mensajes_rrvv {

void Informa(QWidget* owner, const std::string& texto);
void Advierte(QWidget* owner, const std::string& texto);
bool Pregunta(QWidget* owner, const std::string& texto);

// "Se han producido problemas en el proceso. Intente nuevamente"
extern const char* const TextoProblemas;

}  // namespace mensajes_rrvv
