// Routines the screens share: the title panel, the layout of labelled fields,
// how a list grid is set up and paints its cells, the key filters of number
// fields and selectors, row selection, Enter as the next-field key,
// minimising with the application, opening a dialog, and the frames of an
// Excel download and of a printed listing.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "COT_Utiles.h"
#include "ui/Grid.h"
#include "ui/Host.h"

class QGridLayout;
class QLabel;
class QStatusBar;
class QWidget;

namespace excel {
class Application;
class Workbook;
class Worksheet;
}  // namespace excel

namespace report {
class Report;
class UserDataSet;
}  // namespace report

// The look of a screen's title panel, by family of screens.
enum class TEstiloTitulo {
    Marco,          // a flat framed panel, bold, at least 32 px high (monthly reference data)
    Relieve,        // a raised panel, bold (password change, versions)
    RelieveGrande,  // a raised panel, bold and 4 points larger (catalogues)
    VerdeAzulado,   // white bold text on teal (users, access profiles)
};

// The title panel at the top of a screen ("Panel1"), its text centred.
QLabel* PanelTitulo(const std::string& texto, QWidget* parent, TEstiloTitulo estilo);

// A label and the control it names; the label may be given by its text alone.
struct TCampo {
    TCampo(QWidget* etiqueta, QWidget* control) : etiqueta(etiqueta), control(control) {}
    TCampo(const char* texto, QWidget* control) : texto(texto), control(control) {}

    QWidget* etiqueta = nullptr;
    const char* texto = nullptr;
    QWidget* control;
};

// Lays labelled controls out as a form in `layout`, from row `fila` on: each
// label left of its control, `porFila` pairs to a row, in reading order.
// Answers the first row below them.
int DisponeCampos(QGridLayout* layout, std::initializer_list<TCampo> campos, int fila = 0, int porFila = 1);

// A list grid: one fixed header row, no fixed column, rows of `altoFila` px,
// the given headers and widths (-1 hides a column), cells painted centred.
void PreparaGrilla(ui::TStringGrid* grid, std::initializer_list<std::pair<const char*, int>> columnas,
                   int altoFila = 18);

// Cell painter for grids whose texts are centred: SG->setCellPainter(DibujaCeldaCentrada);
// Fixed cells bold, window text on the button face; the others in their
// normal or selected colours; the text centred, 2 px below the cell's top.
void DibujaCeldaCentrada(ui::TStringGrid& grid, QPainter& painter, const QRect& Rect, int ACol, int ARow,
                         const ui::GridDrawState& State);

// Key filters of number fields: E_Monto->OnKeyPress = FiltraTeclaDecimal;
// A number edit keeps what is typed exactly as typed: backspace, digits,
// blanks, commas, points and the signs pass, so the text the user sees is the
// text Numero_StrtoFloat reads, and the screen takes it or refuses it with its
// message naming the field ("5 5", "4,950" and "1,2,3" are refused there,
// never turned into another number here). Letters and the other symbols, which
// never belong to a number, are swallowed.
void FiltraTeclaDecimal(QWidget* Sender, char16_t& Key);
// The same keys as FiltraTeclaDecimal: a comma, a point or a minus typed into
// a whole-number field stays, so the screen's reading refuses "0,5" or "-1"
// with its message instead of the field silently showing "05" or "1".
void FiltraTeclaEntero(QWidget* Sender, char16_t& Key);
// Every key is swallowed: a selector's value can only be picked.
void BloqueaTeclas(QWidget* Sender, char16_t& Key);

// A click on a row of the grid switches it to whole-row selection and
// enables the commands that act on a row (BB_Editar, BB_Eliminar...). Every
// reload of the list (RowCount set) leaves no row selected and those
// commands disabled until the next click (ui::TStringGrid::SetRowCommands).
// Call it once, when the form is built: later calls on the same grid do
// nothing.
void SeleccionaFila(ui::TStringGrid* grid, std::initializer_list<QWidget*> comandosDeFila = {});

// Enter on any control of the form moves to the next control in tab order
// and goes no further; other keys pass. A focused push button still clicks.
void EnterSiguienteControl(QWidget* form);

// Minimising the form minimises every window of the application.
void MinimizaAplicacion(QWidget* form);

// Creates a screen's dialog owned by the screen, keeps it in its global while
// it shows modally, and frees it (and clears the global) however the show ends.
template <class F>
int AbreDialogo(F*& global, QWidget* owner)
{
    std::unique_ptr<F> dialogo(new F(owner));
    global = dialogo.get();
    struct Olvida {
        F*& global;
        ~Olvida() { global = nullptr; }
    } olvida{global};
    return dialogo->ShowModal();
}

// The file dialog of a workbook: the screen's title and proposed name, the
// folder C:\ and Excel files only.
ui::FileDialog DialogoExcel(const std::string& titulo, const std::string& nombre);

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
    std::function<void()> TrasConfirmar;  // runs after Yes, before the save dialog (optional)
    // Runs after TrasConfirmar, before the save dialog (a read of what to
    // write): false ends the download (it says why itself); an error ends it
    // with TextoFalla.
    std::function<bool()> Lectura;
    std::function<void(excel::Application&, excel::Workbook&)> Escribe;
    // An error of the writer still saves what was written under the chosen
    // name, before the failure text.
    bool GuardaAlFallar = false;
};

// A download that asks and answers in the words every screen uses:
// "¿Desea descargar la informacion a excel?", "El archivo fue creado con
// exito." and "No se pudo terminar el proceso. Intente nuevamente.".
TDescarga DescargaComun(const std::string& titulo, const std::string& nombrePropuesto);

// Asks, picks a new file (never overwrites one), writes the workbook with the
// screen's writer and says how it went. Errors of the writing end in the
// screen's failure text, never past this call, and leave no file behind.
void DescargaExcel(QWidget* owner, const TDescarga& descarga);

// The page frame of the company's listings: the print date at the top left,
// "Ortivan" at the top right (bold when companyBold), "Página 1 de 3" at
// the foot with the alignment given, as the preview counts its pages; an
// empty listing has a page unless sinPaginaVacia.
void MarcoListado(report::Report& listado, Qt::Alignment pie, bool empresaNegrita = false,
                  bool sinPaginaVacia = false);

// What a screen's Excel upload needs to say and read.
struct TCarga {
    std::string Confirmacion;  // Yes/No; anything but Yes ends the upload
    std::string Aviso;         // information shown after Yes (none when empty)
    std::string Titulo;        // the open dialog's title
    std::string TextoExito;
    std::string TextoFalla;              // the workbook cannot be opened or a cell cannot be read
    std::vector<QWidget*> Comandos;      // disabled while reading: the screen's commands and exit
    std::function<void()> TrasConfirmar;  // runs after the information, before the open dialog (optional)
    // Reads the first sheet of the opened workbook; answers "" when the
    // screen took it, or the message that refuses it. Raising ends in TextoFalla.
    std::function<std::string(const excel::Worksheet&)> Lee;
    std::function<void()> AlTerminar;  // runs once the file was read or refused (optional)
};

// Asks, informs, picks a workbook, reads it under the hourglass with the
// screen's commands disabled and says how it went. Nothing of the reading
// raises past this call.
void CargaExcel(QWidget* owner, const TCarga& carga);

// Loads the rows (ActualizarReporte answers how many), prepares the listing
// with the server's date as its print date and shows its preview. An error of
// the loader reaches the caller and no preview is shown.
void ImprimeListado(QWidget* owner, report::Report& report, report::UserDataSet& data,
                    const std::function<int()>& ActualizarReporte);

// Small pieces many screens share: their message dialogs, the server's date
// and the reading of list answers. Screen folders bring them into their own
// namespace with `using`.
namespace rutinas {

// Information, warning and error dialogs with OK; a Yes/No question, true for Yes.
void Informa(QWidget* owner, const std::string& texto);
void Advierte(QWidget* owner, const std::string& texto);
void Error(QWidget* owner, const std::string& texto);
bool Pregunta(QWidget* owner, const std::string& texto);

// The number of record rows of a list answer: the rows from 0 on whose
// trimmed column 0 is not empty, up to the first that is.
int FilasRespuesta(const T_ComboBox_line& respuesta);

// The server's date ("dd/mm/yyyy") and time ("dd/mm/yyyy hh:mm:ss").
std::string FechaServidor();
std::string MomentoServidor();

}  // namespace rutinas
