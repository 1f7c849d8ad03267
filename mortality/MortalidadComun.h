// What the mortality-table screens share: the grid of one table by age,
// the status bar, the plain message box they answer with, and the shared
// message dialogs, list answers and server time.
#pragma once

#include <string>

#include "COT_Rutinas.h"

class QPushButton;
class QStatusBar;
class QWidget;

namespace ui {
class TStringGrid;
}

// "SG_Tabla": 4 columns (the first hidden), 112 rows of 16 px, headers "Año",
// "qx", "Factor Mejoram.", vertical scrolling only, never reached by Tab.
ui::TStringGrid* GrillaTablaMortalidad(QWidget* parent);
// Sets the grid's headers and column widths again, as the screens do on show.
void PreparaGrillaTablaMortalidad(ui::TStringGrid* grid);

// A push button with its control name and caption.
QPushButton* Boton(QWidget* parent, const char* nombre, const char* texto);

// "SBar1_Status": one centred panel, no size grip.
QStatusBar* BarraEstado(QWidget* parent);
// Shows the text at once, without letting other events run.
void MuestraEstado(QStatusBar* barra, const std::string& texto);

// A plain message box with OK.
void AvisoMortalidad(QWidget* owner, const std::string& texto);

// A number as it is sent to be stored: the fewest digits that read back as
// the very same double (a cell's 17 significant digits are all kept, 0.0004
// stays "0.0004"), with a point, and as "1.5E-6" below 0.0001 or from 1E15.
std::string NumeroExacto(double valor);

// Information with OK, a Yes/No question (true for Yes), list answers and
// the server's time stamp, shared with every screen.
using rutinas::FilasRespuesta;
using rutinas::Informa;
using rutinas::MomentoServidor;
using rutinas::Pregunta;
