// Routines the screens share: how a grid paints its cells, the key filters of
// number fields and selectors, row selection, Enter as the next-field key,
// minimising with the application, and the frames of an Excel download and
// of a printed listing.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "ui/Grid.h"

class QStatusBar;
class QWidget;

namespace excel {
class Application;
class Workbook;
}  // namespace excel

namespace report {
class Report;
class UserDataSet;
}  // namespace report

// Cell painter for grids whose texts are centred: SG->setCellPainter(DibujaCeldaCentrada);
// Fixed cells bold, window text on the button face; the others in their
// normal or selected colours; the text centred, 2 px below the cell's top.
void DibujaCeldaCentrada(ui::TStringGrid& grid, QPainter& painter, const QRect& Rect, int ACol, int ARow,
                         const ui::GridDrawState& State);

// Key filters: E_Monto->OnKeyPress = FiltraTeclaDecimal;
// Backspace, '.' and digits pass; any other key is swallowed.
void FiltraTeclaDecimal(char16_t& Key);
// Backspace and digits pass.
void FiltraTeclaEntero(char16_t& Key);
// Every key is swallowed: a selector's value can only be picked.
void BloqueaTeclas(char16_t& Key);

// A click on a row of the grid switches it to whole-row selection and
// enables the commands that act on a row (BB_Editar, BB_Eliminar...).
void SeleccionaFila(ui::TStringGrid* grid, std::initializer_list<QWidget*> comandosDeFila = {});

// Enter on any control of the form moves to the next control in tab order
// and goes no further; other keys pass. A focused push button still clicks.
void EnterSiguienteControl(QWidget* form);

// Minimising the form minimises every window of the application.
void MinimizaAplicacion(QWidget* form);

// What a screen's Excel download needs to say and write.
struct TDescarga {
    std::string Confirmacion;     // "¿Desea descargar la informacion a excel?"
    std::string Titulo;           // the save dialog's title
    std::string NombrePropuesto;  // the file name offered
    std::string TextoExito;
    std::string TextoFalla;
    QStatusBar* Estado = nullptr;       // shows "Generando Planilla Excel !!" while writing
    std::vector<QWidget*> Comandos;     // disabled while writing: the screen's commands and exit
    std::function<bool()> Precondicion;  // false ends the download (it says why itself)
    std::function<void(excel::Application&, excel::Workbook&)> Escribe;
};

// Asks, picks a new file (never overwrites one), writes the workbook with the
// screen's writer and says how it went. Errors of the writing end in the
// screen's failure text, never past this call.
void DescargaExcel(QWidget* owner, const TDescarga& descarga);

// Loads the rows (ActualizarReporte answers how many), prepares the listing
// and shows its preview. An error of the loader reaches the caller and no
// preview is shown.
void ImprimeListado(QWidget* owner, report::Report& report, report::UserDataSet& data,
                    const std::function<int()>& ActualizarReporte);
