// What the catalogue screens (branches, geographic codes, AFPs, localities)
// share: their messages, the server's date, the reading of list answers and
// the look of their list grids.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "COT_Utiles.h"

class QGroupBox;
class QLabel;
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

// A list grid: one fixed header row, no fixed column, rows of 18 px, the
// given headers and widths, cells painted centred.
void PreparaGrilla(ui::TStringGrid* grid, std::initializer_list<std::pair<const char*, int>> columnas);
// n rows listed: n + 1 grid rows and enabled; none: 2 rows and disabled.
void DimensionaGrilla(ui::TStringGrid* grid, int filas);

QGroupBox* Grupo(const char* nombre, const char* titulo, QWidget* parent);
// The title panel at the top of a screen.
QLabel* Titulo(const char* texto, QWidget* parent);

}  // namespace catalogos
