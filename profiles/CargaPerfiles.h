// What the profile loads of both product lines share: the checks of one
// workbook row (numbers, signs and ranges, as tables of columns and texts in
// the order they run) and the load form's frame (title, file name, progress
// lines, start and exit).
#pragma once

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ui/Forms.h"

namespace excel {
class Worksheet;
}

namespace perfiles {

// Columns whose values may not be below zero; the text names them.
struct TControlNegativo {
    std::vector<int> Columnas;
    const char* Texto;
};

// A minimum, a maximum and, when not 0, a default column: the minimum may not
// exceed the maximum, the default lies between them.
struct TControlRango {
    int Minimo, Maximo, Defecto;
    const char* Texto;
};

// How a line checks the value columns of a workbook row.
struct TReglasFila {
    int Primera, Ultima;  // the value columns read, an empty cell as 0
    // The name of each column Primera.. in the "no es un numero" refusal;
    // empty: the line's single text "En Fila r existe un dato que no es un numero".
    std::vector<const char*> NombresNumero;
    std::vector<TControlNegativo> Negativos;
    std::vector<TControlRango> Rangos;
};

extern const TReglasFila ReglasRRVV;
extern const TReglasFila ReglasPriv;

// The text a cell shows, as automation hands it over; nothing for a cell
// that holds no value a user typed (an error value, a formula never calculated).
std::optional<std::string> TextoCelda(const excel::Worksheet& hoja, int fila, int columna);

// A cell that should hold a number, as the loads read it.
struct TCeldaValor {
    bool Escrita = true;    // false: no value a user typed (an error value, a formula never calculated)
    bool Vacia = false;     // empty, or blanks only
    bool EsNumero = false;  // a number cell, or a text that reads as a number
    double Valor = 0;       // the number when EsNumero
    std::string Texto;      // the text automation hands over ("" when not Escrita)
};
// A number cell keeps its number; a text is read the one way typed numbers
// are (Numero_StrtoFloat): "4,900.00" is 4900, "4,950" and "5 5" are none.
TCeldaValor CeldaValor(const excel::Worksheet& hoja, int fila, int columna);

// Checks the value cells of sheet row `fila` (celdas[k] is column Primera + k;
// one without a typed value is no number) in the order numbers, signs,
// ranges. Answers the first refusal ("" when the row passes) and fills
// `valores` with the numbers, an empty cell as 0.
std::string RevisaFila(const TReglasFila& reglas, const std::vector<TCeldaValor>& celdas, int fila,
                       std::vector<double>& valores);

// The first of the controls a number cell of row `fila` fails (celdas[k] is
// column `primera` + k), as its refusal; "" when none. Cells that hold no
// number are left to the row's other checks.
std::string RevisaNegativos(const std::vector<TControlNegativo>& controles, const std::vector<TCeldaValor>& celdas,
                            int primera, int fila);

// A number of a workbook cell as the wire takes it (FloatToStr).
std::string TextoCarga(double valor);

// Cell [0][0], trimmed, of a query with these pairs ("" when it answers nothing).
std::string Celda00(const std::string& consulta, const std::vector<std::pair<std::string, std::string>>& pares);

}  // namespace perfiles

// The load form both lines are built on: caption "Set Up Perfiles", title
// "Set-Up de Perfiles Carga", the file name, the progress lines (hidden when
// shown, their room kept), "&Iniciar Carga" and the exit.
class TFormaCargaPerfiles : public ui::TForm {
    Q_OBJECT

public:
    QLabel* Panel1;
    QGroupBox* GB1;
    QLabel* LB_Nombre;
    QGroupBox* GroupBox1;
    QPushButton* BB_AbrirArchivo;
    QPushButton* SB_Salir;

    void FormShow() override;
    virtual void BB_AbrirArchivoClick() = 0;
    void SB_SalirClick();

protected:
    TFormaCargaPerfiles(QWidget* parent, const std::string& archivo);

    // A progress line of GroupBox1, in order of creation, with the room of
    // the longest of `textos` ('#' stands for a digit): shown or hidden, the
    // line keeps that room, and the form its size.
    QLabel* LineaAvance(const char* nombre, std::initializer_list<const char*> textos);
    // Shows a text on a progress line and repaints it; with `procesa`
    // pending input runs too.
    void Avance(QLabel* linea, const std::string& texto, bool procesa = false);
    // The confirmation before a load; true when Yes.
    bool ConfirmaCarga();
    void Informa(const std::string& texto);
    bool Pregunta(const std::string& texto);

    QGridLayout* datos_;
    std::string archivo_;

private:
    std::vector<QLabel*> lineas_;
};
