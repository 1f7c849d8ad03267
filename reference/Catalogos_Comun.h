// What the catalogue screens (branches, geographic codes, AFPs, localities)
// share: their messages, the server's date, the reading of list answers and
// the sizing of their list grids.
#pragma once

#include <string>

#include "COT_Rutinas.h"
#include "COT_Utiles.h"

class QGroupBox;
class QWidget;

namespace ui {
class TStringGrid;
}

namespace catalogos {

// Messages, list answers and the server's date, shared with every screen.
using rutinas::FilasRespuesta;
using rutinas::FechaServidor;
using rutinas::MomentoServidor;
using rutinas::Informa;
using rutinas::Error;
using rutinas::Pregunta;

// Upper-cases the letters a to z only; accented letters and ñ stay as typed.
std::string MayusculasAZ(std::string texto);

// A count the server answered; an unreadable or empty cell counts as 0.
int Cuenta(const std::string& celda);

// The message that closes a save: success, failure, or "Problemas" when an
// error was raised on the way.
std::string TextoResultado(const TResultadoTransaccion& resultado);

// n rows listed: n + 1 grid rows and enabled; none: 2 rows and disabled.
void DimensionaGrilla(ui::TStringGrid* grid, int filas);

QGroupBox* Grupo(const char* nombre, const char* titulo, QWidget* parent);

}  // namespace catalogos
