// What the field-by-field tests of the screens share: the texts typed into
// every declared number field, and typing them as the user does.
//
//     for (ui::TEdit* campo : CamposNumero(form))
//         for (const std::string& texto : TecleosNumero()) {
//             Teclea(campo, texto);
//             const TLecturaNumero esperado = LeeCampo(campo);  // what the field shows, read once
//             ... save, then expect the stored value or the refusal naming the field ...
//         }
#pragma once

#include <string>
#include <vector>

class QLineEdit;

namespace ui {
class TEdit;
class TStringGrid;
}

// "12", "12.0", "12,5", "-5", "1,000,000", "1,000", "0,5", "5 5" and "".
const std::vector<std::string>& TecleosNumero();
// TecleosNumero() and the texts at the end of the field's range: its
// longest value written with separators and every decimal it stores
// ("999,999,999", "9,999,999.99"), the same with one character more
// ("999,999,9999"), and the first value beyond it ("1,000,000,000").
std::vector<std::string> TecleosNumero(const ui::TEdit* campo);

// Empties the edit with real keys (select all, delete) and types `texto` key
// by key; the edit gets the focus first. A declared number field open for
// typing must then hold the whole text when it is made of digits,
// separators, blanks and minus signs: no key is dropped.
void Teclea(ui::TEdit* edit, const std::string& texto);

// Opens the editor of a cell of `grid` as a double click does, the cell
// current and the grid holding the focus; none when the cell takes no typing.
QLineEdit* AbreEditorDeCelda(ui::TStringGrid* grid, int columna, int fila);

// Types `texto` into a cell of `grid` as the user does: the cell's editor
// opened, its text selected and deleted, the keys typed, and the cell left
// for another one, which takes the typed text.
void TecleaCelda(ui::TStringGrid* grid, int columna, int fila, const std::string& texto);
