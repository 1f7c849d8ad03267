// What the private-annuity product screens share: their message dialogs,
// the server's date and time, and the reading of list answers.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "COT_Utiles.h"

class QWidget;
namespace ui {
class TStringGrid;
}

namespace productos_priv {

// Information, warning and error dialogs with OK; a Yes/No question, true for Yes.
void Informa(QWidget* owner, const std::string& texto);
void Advierte(QWidget* owner, const std::string& texto);
void Error(QWidget* owner, const std::string& texto);
bool Pregunta(QWidget* owner, const std::string& texto);

// The number of record rows of a list answer: the rows from 0 on whose
// trimmed column 0 is not empty, up to the first that is.
int FilasRespuesta(const T_ComboBox_line& respuesta);

// A whole number the server answered; an empty or unreadable cell counts as 0.
int Entero(const std::string& celda);

// A typed or answered number, commas removed; 0 when it cannot be read.
double Numero(const std::string& texto);

// The server's date ("dd/mm/yyyy") and time ("dd/mm/yyyy hh:mm:ss").
std::string FechaServidor();
std::string MomentoServidor();

// A list of options: a grid of one column `ancho` px wide, no fixed row or
// column, no scroll bars, its cells painted centred.
ui::TStringGrid* GrillaOpciones(QWidget* padre, const char* nombre, int ancho);

// A parameter block of fillers only.
T_Param_Query_Cliente SinParametros();

// A parameter block holding these pairs from index 0 on.
T_Param_Query_Cliente Pares(std::initializer_list<std::pair<const char*, std::string>> pares);

}  // namespace productos_priv
