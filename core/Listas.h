// Lists of any length. The server answers a list in pages of at most 201
// rows (one answer matrix); each next page starts after the key of the
// previous page's last row, sent as DESDE_1..DESDE_n, so a row added or
// retired between two pages is neither lost nor read twice.
#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "COT_Utiles.h"

// One row of a list: its cells by column; a column the answer did not bring
// reads empty.
class TFilaLista {
public:
    TFilaLista() = default;
    explicit TFilaLista(std::vector<std::string> celdas) : celdas_(std::move(celdas)) {}
    const std::string& operator[](int columna) const;
    int Columnas() const { return static_cast<int>(celdas_.size()); }

private:
    std::vector<std::string> celdas_;
};

// Every row of a list, in the order the server answers them.
class TLista {
public:
    int Filas() const { return static_cast<int>(filas_.size()); }
    bool Vacia() const { return filas_.empty(); }
    // Raises std::out_of_range for a row the list does not hold.
    const TFilaLista& operator[](int fila) const { return filas_.at(static_cast<std::size_t>(fila)); }
    std::vector<TFilaLista>::const_iterator begin() const { return filas_.begin(); }
    std::vector<TFilaLista>::const_iterator end() const { return filas_.end(); }
    void Agrega(TFilaLista fila) { filas_.push_back(std::move(fila)); }

private:
    std::vector<TFilaLista> filas_;
};

// One key column of a list and the order its statement sorts it in: a
// number column by value (whole numbers, as the statements cast them), a
// text column byte by byte (as the server compares texts); rising, or
// falling for a column the statement sorts DESC.
//
//     LeeLista("Q_MesTC", Params1, {TClave::NumeroDesc(1), TClave::NumeroDesc(0)});
struct TClave {
    int columna = 0;
    bool numero = true;
    bool desc = false;

    static TClave Numero(int columna) { return {columna, true, false}; }
    static TClave NumeroDesc(int columna) { return {columna, true, true}; }
    static TClave Texto(int columna) { return {columna, false, false}; }
    static TClave TextoDesc(int columna) { return {columna, false, true}; }
};

// A list the reading refuses: an answer it cannot take, pages that do not
// advance, more rows than any list holds. Its text names the statement and
// the reason.
class EListaRechazada : public EQueryError {
public:
    using EQueryError::EQueryError;
};

// What a screen shows when a read fails: its own `mensaje` and, when the
// read was a list the reading refused, that refusal on a line of its own,
// so that the user learns which list failed and why.
std::string MensajeFallaLectura(const std::string& mensaje, const std::exception& error);

// No list holds more rows: far above any real one, it stops a server whose
// pages never end.
constexpr int MaxFilasLista = 1'000'000;
// Nor more bytes, counted as the rows take them in memory: each cell's text,
// each cell and each row. The longest real lists (logs, geographic codes)
// take a few megabytes, and a million rows of one short cell fit; this stops
// a server whose rows are long (4 KB rows would reach the row bound at 4 GB)
// or hold many cells with the client well under 512 MiB.
constexpr std::size_t MaxBytesLista = std::size_t(64) << 20;

// Reads the list statement `Name_Qry` page after page: the first page with
// Params as they are, each next one with the answer columns `clave` of the
// previous page's last row added as DESDE_1, DESDE_2... (in that order),
// until a page holds fewer than 201 rows. Raises EQueryError, naming the
// statement, for an answer it cannot take; and EListaRechazada for a page
// whose first or last row does not come after the previous page's last row
// in the order `clave` gives, for a row that does not come after the row
// before it in its page (a key repeated or out of order), and for a list of
// more than MaxFilasLista rows or MaxBytesLista bytes. The rows read so far
// are then dropped. `entrePaginas` (optional) runs after each full page,
// before the next is asked for.
TLista LeeLista(const std::string& Name_Qry, const T_Param_Query_Cliente& Params, std::initializer_list<TClave> clave,
                const std::function<void()>& entrePaginas = {});
