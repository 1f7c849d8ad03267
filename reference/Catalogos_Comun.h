// What the catalogue screens (branches, geographic codes, AFPs, localities)
// share: their messages, the server's date, the reading of list answers and
// the sizing of their list grids.
#pragma once

#include <string>

#include "COT_Utiles.h"

class QGroupBox;
class QWidget;

namespace ui {
class TStringGrid;
}

namespace catalogos {

// Upper-cases the letters a to z only; accented letters and ñ stay as typed.
std::string MayusculasAZ(std::string texto);

// The number of record rows of a list answer: the rows from 0 on whose
// trimmed column 0 is not empty, up to the first that is.
int FilasRespuesta(const T_ComboBox_line& respuesta);

// A count the server answered; an unreadable or empty cell counts as 0.
int Cuenta(const std::string& celda);

// The server's date ("dd/mm/yyyy") and time ("dd/mm/yyyy hh:mm:ss").
std::string FechaServidor();
std::string MomentoServidor();

// Information and error dialogs with OK; a Yes/No question, true for Yes.
void Informa(QWidget* owner, const std::string& texto);
void Error(QWidget* owner, const std::string& texto);
bool Pregunta(QWidget* owner, const std::string& texto);

// The message that closes a save: success, failure, or "Problemas" when an
// error was raised on the way.
std::string TextoResultado(const TResultadoTransaccion& resultado);

// n rows listed: n + 1 grid rows and enabled; none: 2 rows and disabled.
void DimensionaGrilla(ui::TStringGrid* grid, int filas);

QGroupBox* Grupo(const char* nombre, const char* titulo, QWidget* parent);

}  // namespace catalogos
