// What the sales-profile screens of both product lines share: the premium
// bracket group (display, count rule, limit check, neutral factors of new
// brackets), the profile grid, the code lists of the selectors, the nested
// walk over every profile key, the progress line and the commands that long
// work disables. Each line describes what differs in a TLineaPerfiles.
#pragma once

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>

#include <chrono>
#include <functional>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "COT_Rutinas.h"
#include "COT_Utiles.h"
#include "Listas.h"
#include "CampoNumero.h"
#include "ui/Controls.h"
#include "ui/Forms.h"
#include "ui/Grid.h"

namespace excel {
class Worksheet;
}

namespace perfiles {

// A code and its description, as a list query answers them.
struct TCodigo {
    std::string Codigo;
    std::string Descripcion;
};

// One column of the profile grid: its two header texts, its width and, for a
// value column the user types in, the kind of number it takes.
struct TColumnaPerfil {
    const char* Titulo;
    const char* Subtitulo;
    int Ancho;
    const TTipoNumero* Tipo = nullptr;
};

// The kinds of the typed numbers: a percentage, an amount in soles, an upper
// bracket limit in soles (above zero is the limit check's), the duration limit.
extern const TTipoNumero TipoPorcentaje;
extern const TTipoNumero TipoMonto;
extern const TTipoNumero TipoLimite;
extern const TTipoNumero TipoDuration;

// What differs between the life and the private line.
struct TLineaPerfiles {
    const char* SelTramos;          // the current brackets, limit in column 2
    const char* MaxAjuste;          // highest factor id [0][0] and block id [0][1]
    const char* InsAjuste;          // one factor row
    std::vector<std::string> TiposTabla;  // factor rows per age: none (life) or "P" then "V"
    const char* CaptionGuardarTramos;
    std::vector<TColumnaPerfil> Columnas;  // the profile grid
    bool GrillaEditable;        // the private grid takes typing, the life one does not
    bool ResaltaCeldaActual;    // the life grid paints its current value cell
    bool ResaltaLimiteActual;   // the life bracket grid paints its current limit cell
    bool CantidadEnAqua;        // "Modificar" turns the life count edit aqua
};

extern const TLineaPerfiles LineaRRVV;
extern const TLineaPerfiles LineaPriv;

// Every answered row of a code list whose trimmed code is not empty. A list
// read in pages names its key columns in `clave` (see LeeLista).
std::vector<TCodigo> LeeCodigos(const std::string& consulta, std::initializer_list<TClave> clave = {});
// Item 0 `primero`, then one item per entry (its description, or `texto`).
void LlenaSelector(ui::TComboBox* selector, const std::vector<TCodigo>& lista, const std::string& primero,
                   const std::function<std::string(const TCodigo&)>& texto = {});
// The code of the entry a selector shows (item k is entry k - 1); "" for item 0 or none.
std::string CodigoElegido(const ui::TComboBox* selector, const std::vector<TCodigo>& lista);

// The trimmed codes of a list, in list order.
std::vector<std::string> Codigos(const std::vector<TCodigo>& lista);

// The upper limits of the current brackets, as answered.
std::vector<std::string> LeeLimites(const std::string& consulta);

// Cell [0][0] of a query without parameters as a whole number; raises
// rtl::EConvertError when it is none (an empty answer included).
int ConsultaEntero(const std::string& consulta);
// A whole number the server answered; `siNo` when the cell holds none.
int Entero(const std::string& celda, int siNo = 0);

// Runs `paso` for every combination of the dimensions, the first one
// outermost, until it answers false. Answers false when it was stopped.
bool RecorreCombinaciones(const std::vector<std::vector<std::string>>& dimensiones,
                          const std::function<bool(const std::vector<std::string>&)>& paso);
// "1" to "n".
std::vector<std::string> Numeros(int desde, int hasta);

// A value shown for editing, read once as the save checks and sends it.
struct TValorLeido {
    TLecturaNumero Lectura;  // the value, or why the shown text is none
    std::string Envio;       // what goes to the server; "" when refused
};
// While the control still shows what was displayed for the server's value
// (the display may round), the value is the server's and goes back as its
// own text; otherwise the shown text is read through `tipo` and goes back as
// the number read (TextoNumero). A value the user typed in is passed with an
// empty `desplegado`: it is read as typed, even when its text equals the
// display.
TValorLeido LeeValor(const std::string& mostrado, const std::string& desplegado, const std::string& servidor,
                     const TTipoNumero& tipo);

// Cells of a grid the user typed in (an editor committed), as (column, row).
using TCeldas = std::set<std::pair<int, int>>;
// Notes in `celdas` every cell of `grid` the user types in; the screen
// empties it whenever it fills the grid anew.
void SigueTecleo(ui::TStringGrid* grid, TCeldas& celdas);

// The count rule of the bracket editor, without widgets: the new limit rows
// when the count grows from `anterior` to `nueva` (rows anterior .. nueva-1,
// each the previous limit plus 1000, "#,##0.00"). Raises
// rtl::EConvertError when a previous limit is no number.
std::vector<std::string> LimitesNuevos(const std::vector<std::string>& limites, int anterior, int nueva);
// One upper limit of the bracket grid: the text its row shows and the value
// it goes back as (LeeValor with TipoLimite).
struct TLimiteTramo {
    std::string Mostrado;
    TValorLeido Leido;
};
// The limit check: every limit is a number of its kind above zero and each
// is above the one before. Answers "" when every limit passes, else
// "Tramos inválidos. Revise." and, a line each, every limit at fault with
// the grid's row and column and the reason.
std::string RevisaLimites(const std::vector<TLimiteTramo>& limites);
// The same check on limits read as typed numbers.
bool LimitesValidos(const std::vector<std::string>& limites);

}  // namespace perfiles

// The form both profile screens are built on.
class TPantallaPerfiles : public ui::TForm {
    Q_OBJECT

public:
    QLabel* Panel1;
    QGroupBox* GB1;
    ui::TStringGrid* SG_Tramos;
    QGroupBox* GroupBox1;
    ui::TEdit* CE_Tramos;
    QPushButton* BB_tramos;
    QPushButton* BB_GuardarTramos;
    QGroupBox* GB2;
    QPushButton* BB_Buscar;
    ui::TStringGrid* SG1;
    QPushButton* BB_Excel;
    QPushButton* BitBtn1;
    QPushButton* BB_Verifica;
    QPushButton* BB_Inicializa;
    QPushButton* SB_Salir;
    QStatusBar* SBar;

    // The count the bracket grid was last built for.
    int TotalTramos_old = 0;

    void BB_tramosClick();
    // Click, entry and exit of the count edit while it is editable.
    void CE_TramosClick();
    // The count rule: the count edit read (LeeCantidad), the bracket grid
    // given as many rows. Answers the count taken; none when it was refused.
    std::optional<int> AplicaCantidad();
    // The count edit read once as a whole number from 2 to 10; none when it
    // is refused (the refusal shown, the last count put back).
    std::optional<int> LeeCantidad();
    // The count a bracket save writes: LeeCantidad, the grid given the rows
    // of a greater count first.
    std::optional<int> CantidadAGrabar();
    // The limits of the bracket grid for `cantidad` brackets: the first
    // refusal (RevisaLimites), "" when they pass.
    std::string DatosValidos(int cantidad) const;
    // "Descargar Perfiles".
    virtual void BB_ExcelClick() = 0;
    // "Cargar Perfiles".
    virtual void BitBtn1Click() = 0;
    void SB_SalirClick();

protected:
    TPantallaPerfiles(QWidget* parent, const perfiles::TLineaPerfiles& linea);


    // Shows the stored brackets in the bracket grid and in the limit columns
    // of the profile grid; answers the number of brackets (limits + 1).
    int MuestraTramos();
    // Empties the value cells of the profile grid.
    void LimpiaValores();
    // The search key the selectors name now (a code or "" per selector).
    virtual std::vector<std::string> ClaveElegida() const = 0;
    // The grid now shows the values of `clave`, read under what the
    // selectors show now.
    void MuestraValoresDe(std::vector<std::string> clave);
    // True while the grid shows a profile's values.
    bool MuestraValores() const { return !claveMostrada_.empty(); }
    // Values stay in view only under the key they belong to: once the
    // selectors name another key (a pick, a rename, a reload of a list) the
    // value cells are emptied and the grid disabled until the next search.
    void RevisaCriterios();
    // A selector of the profile group changed by the user (once the form
    // agreed to drop what was typed).
    void CriterioCambiado();
    // What else a screen drops with the values it showed.
    virtual void OlvidaValores() {}
    // After a load or a bracket save: the grid shows what is stored now for
    // the key it showed (a new search), or stays empty when it showed none.
    virtual void MuestraGuardado() = 0;
    // The highest factor id and block id of the line.
    std::pair<long long, long long> MaximosAjuste() const;
    // Neutral factors (1) for every bracket desde..hasta, every table kind,
    // class and age, numbered on from the highest ids read before.
    void SiembraFactores(TTransaccion& t, int desde, int hasta, std::pair<long long, long long> maximos);
    // The bracket grid's limits 1 .. count - 1 as they are checked and
    // saved: a limit still shown as read goes back as the server gave it,
    // any other is read through TipoLimite.
    std::vector<perfiles::TLimiteTramo> LimitesDeGrilla(int cantidad) const;
    // Shows a progress text; the window repaints now and then, and with
    // `procesa` pending input runs too.
    void Progreso(const std::string& texto, bool procesa = false);
    // The count edit back to read-only.
    void BloqueaCantidad();
    // A selector of the profile group, named as its control; a change the
    // user makes in it runs CriterioCambiado.
    ui::TComboBox* Selector(const char* nombre);
    // Lays the selectors out in the profile group, with "Buscar" and the grid;
    // answers the group's layout.
    QGridLayout* DisponeCriterios(std::initializer_list<TCampo> selectores);
    // Lays the form out: title, `superior` (the brackets) above the profile
    // group, the commands at the right, the status bar below.
    void DisponePantalla(QLayoutItem* superior);
    // "Descargar Perfiles": one sheet row per profile key, in the order of
    // `dimensiones`, written by `escribeFila` (sheet, row, key) under the
    // titles of row 2 (column, title); `avance` gives the progress text of row
    // n. `lectura`, when given, runs once the download is confirmed and before
    // the file is chosen (it may fill `dimensiones`); an error there ends the
    // download with its failure text. A failed download leaves the status
    // bar with its last text.
    void DescargaPerfiles(const std::vector<std::pair<int, const char*>>& titulos,
                          const std::vector<std::vector<std::string>>& dimensiones,
                          const std::function<std::string(int)>& avance,
                          const std::function<void(excel::Worksheet&, int, const std::vector<std::string>&)>&
                              escribeFila,
                          const std::function<void()>& lectura = {});
    // "Cargar Perfiles": the question, then the workbook to load, its name
    // trimmed; "" when the answer was No or nothing was picked.
    std::string EligeLibro(const std::string& confirmacion);
    // The two questions before an initialisation; true when both are Yes.
    bool ConfirmaInicializacion();
    // The commands long work disables, exit included.
    virtual std::vector<QWidget*> Comandos() const;

    void Informa(const std::string& texto);
    void Advierte(const std::string& texto);
    void Error(const std::string& texto);
    bool Pregunta(const std::string& texto);

    const perfiles::TLineaPerfiles& linea_;

private:
    QGroupBox* CreaGrupoTramos();
    void PreparaGrillaPerfiles();

    // The limits as the server gave them, in the order of the bracket grid.
    std::vector<std::string> limitesLeidos_;
    // The key whose values the grid shows; empty when it shows none.
    std::vector<std::string> claveMostrada_;
    // The limits typed in since the brackets were shown.
    perfiles::TCeldas limitesTecleados_;
    bool enReglaCantidad_ = false;
    std::chrono::steady_clock::time_point ultimoRepinte_{};
};
