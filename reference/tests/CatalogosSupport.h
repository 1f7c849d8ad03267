// What the catalogue screens' tests share: a click on a grid row, the
// server's date, and reading back a printed listing.
#pragma once

#include <filesystem>
#include <string>

#include "TestServer.h"

namespace ui {
class TStringGrid;
}
namespace report {
class Report;
}

namespace catalogos_prueba {

// Clicks the first cell of `row` as the user would (the grid's window is shown first).
void ClicFila(ui::TStringGrid* grid, int row);

// The server's date as it stores dates ("yyyy-mm-dd").
std::string HoyIso(const zoztest::TestServer& server);

// The server's date as a listing prints it ("dd/mm/yyyy").
std::string HoyListado(const zoztest::TestServer& server);

// Writes the prepared listing to `pdf` and answers whether a PDF file came out.
bool EsPdf(const report::Report& listado, const std::filesystem::path& pdf);

// The frame of a listing written to PDF, as pdfinfo and pdftotext read it.
struct MarcoPdf {
    int paginas = 0;
    std::string tamano;      // pdfinfo's page size, "612 x 792 pts (letter)"
    std::string cabecera;    // the first line of the first page, blanks squeezed
    std::string pie;         // its last line, blanks squeezed
    std::string texto;       // all of it, as pdftotext -layout writes it
};
MarcoPdf LeeMarco(const report::Report& listado, const std::filesystem::path& pdf);

}  // namespace catalogos_prueba
