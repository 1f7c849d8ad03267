// What the mortality screens' tests share: workbooks written with openpyxl,
// a table's 111 rows as a workbook, and a click on a grid row.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class T_ComboBox_line;
class TF_TabMortalidad;
class TF_TabMortalidadCrear;
namespace ui {
class ScriptedHost;
class TComboBox;
class TStringGrid;
}

namespace mortalidad_prueba {

// Writes a workbook whose first sheet holds `celdas` ({"C7": 0.0004, "B7": "0", ...}).
// `exactos` ({"C7": "0.12345678901234568"}) are number cells written with
// every digit given (openpyxl itself writes 16 significant digits).
void EscribeLibro(const std::filesystem::path& libro, const nlohmann::json& celdas,
                  const nlohmann::json& exactos = nlohmann::json::object());

// qx and factor of one age, as a workbook cell holds them.
struct FilaTabla {
    nlohmann::json qx;
    nlohmann::json factor;
};

// A table of ages 0 to 110: qx 0.0001 × (age + 1), factor 0.01 (numbers).
std::vector<FilaTabla> TablaSimple();

// The cells of the layout the download writes and the creation reads: ages in
// B7:B117, qx in C, factors in D.
nlohmann::json CeldasTabla(const std::vector<FilaTabla>& filas);

// Fills the creation screen's fields (the type only where it is shown) and
// loads `libro` as the user does, answering every dialog of the load.
void Carga(ui::ScriptedHost& host, TF_TabMortalidadCrear& f, int tipo, int clase, const std::string& nombre,
           const std::string& anno, const std::filesystem::path& libro);

// Parameter pairs in order: {"NOMBRE", "Tabla"}, ...
using Pares = std::vector<std::array<std::string, 2>>;
// Sends a named query with these pairs.
void Consulta(const std::string& nombre, const Pares& pares, T_ComboBox_line& respuesta);
// Sends a named write with these pairs, as an insert when its name begins
// "Q_Ins" or "Q_ins" and as an update otherwise; answers the status text.
std::string Escribe(const std::string& nombre, const Pares& pares);

// Picks type, kind and the name at `posicion` on the browse screen as the user does.
void Elige(TF_TabMortalidad& f, int tipo, int clase, int posicion);

// Clicks the first visible cell of `row` as the user would.
void ClicFila(ui::TStringGrid* grid, int row);

// Picks item `item` of `selector` as the user does with the keyboard: it
// takes the focus and the arrow keys move to the item.
void EligeConTeclas(ui::TComboBox* selector, int item);
// Picks item `item` of `selector` in its list, as the user does whatever key
// filter the selector has: a click opens the list, the arrow keys move to the
// item and Enter picks it.
void EligeEnLista(ui::TComboBox* selector, int item);

}  // namespace mortalidad_prueba
