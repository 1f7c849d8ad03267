// What the private-annuity product screens share: their message dialogs,
// the server's date and time, and the reading of list answers.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "COT_Rutinas.h"
#include "COT_Utiles.h"

class QWidget;
namespace ui {
class TStringGrid;
}

namespace productos_priv {

// Messages, list answers and the server's date, shared with every screen.
using rutinas::FilasRespuesta;
using rutinas::FechaServidor;
using rutinas::MomentoServidor;
using rutinas::Informa;
using rutinas::Error;
using rutinas::Pregunta;
using rutinas::Advierte;

// A whole number the server answered; an empty or unreadable cell counts as 0.
int Entero(const std::string& celda);

// A typed or answered number read as Numero_StrtoFloat reads it ("4,950"
// is no number, "1,000,000" is a million, "1,5" one and a half); 0 when it
// cannot be read.
double Numero(const std::string& texto);

// A refusal that says where to look: the screen's own text, then the field
// or grid cell it is about; when the typed text holds a lone comma before
// three digits ("240,000", "3,815"), also how to write the number meant.
std::string Rechazo(const std::string& texto, const std::string& campo, const std::string& escrito = {});

// How to write a number typed with a lone comma before three digits (the
// core hint, the text trimmed first), empty for any other text.
std::string ComoEscribir(const std::string& escrito);

// A list of options: a grid of one column `ancho` px wide, no fixed row or
// column, no scroll bars, its cells painted centred.
ui::TStringGrid* GrillaOpciones(QWidget* padre, const char* nombre, int ancho);

// A parameter block of fillers only.
T_Param_Query_Cliente SinParametros();

// A parameter block holding these pairs from index 0 on.
T_Param_Query_Cliente Pares(std::initializer_list<std::pair<const char*, std::string>> pares);

}  // namespace productos_priv
