// The cell maps of the life-annuity parameter screen, one line per field:
// which answer cell fills which single-value edit when a version is shown,
// and which edit fills which pair of the block Param when it is saved. The
// load, the save and the workbooks read these tables; the screen's edits
// are named by their control names.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace param_rrvv {

// An answer cell and the edit it fills, shown with `decimales` decimals.
struct TCeldaValor {
    const char* control;
    int columna;
    int decimales;
};

// "Q_SelParam": the single values of "TMS/." and "TMUS$" and the shared ones.
extern const std::vector<TCeldaValor> CeldasSelParam;

// A query of one currency's row and the edits it fills.
struct TFilaMoneda {
    const char* moneda;
    // A missing row is reported ("Problemas en la Tasa de Anclaje...").
    bool verificaAncla;
    std::vector<TCeldaValor> celdas;
};
// "Q_SelParam_Adicionales", currency by currency.
extern const std::vector<TFilaMoneda> CeldasParamAdicionales;
// "Q_SelParamAdic", currency by currency; a missing row shows "0" in each edit.
extern const std::vector<TFilaMoneda> CeldasParamAdic;

// The currencies of the four rows of block Param, in the order they are saved.
constexpr std::array<const char*, 4> MonedasParam = {"TMS/.", "TMUS$", "TMUS$Aj.", "TMS/.Aj."};

// Where a pair of "Q_InsParam" comes from, for each of the four currencies:
// an edit's control name, a literal number, or one of the markers below.
struct TCampoParam {
    const char* campo;
    std::array<const char*, 4> fuente;
    // "0" in every row in the new layout (TM, CALCULOTASACOSTO).
    bool ceroEnDisenoNuevo = false;
};
constexpr const char* IdGrupo = "@ID_GRUPO";          // the new Param group id
constexpr const char* Moneda = "@MONEDA";             // the row's currency
constexpr const char* FormaCalc = "@FORM_CALC";       // "FC2" at item 1 of RXDBLK_FormaCalc, else "FC1"
constexpr const char* CalculoReservas = "@CALCULORESERVAS";   // item index of CB_CalculoReservas
constexpr const char* CalculoTasaCosto = "@CALCULOTASACOSTO"; // item index of CB_CalculoTasaCosto
constexpr const char* FormaEERR = "@FORMA_EERR";      // item index of TR_EERR

extern const std::vector<TCampoParam> CamposParam;

// True when `fuente` is a literal number ("0").
bool EsLiteral(const char* fuente);

// The workbook "Planilla_Parametros": one block of grid cells in the sheet.
// Grid row n (from 1) goes to sheet row `primeraFila` + n - 1; the number n
// goes to column `columnaNumero` (0: none); grid column `columnas[i].first`
// goes to sheet column `columnas[i].second`. Columns are Excel's, from 1.
struct TBloqueLibro {
    const char* grilla;  // the grid's control name
    int primeraFila;
    int filas;
    int columnaNumero;
    std::vector<std::pair<int, int>> columnas;
};

// In the order the download writes them (and the upload fills them).
extern const std::vector<TBloqueLibro> BloquesLibro;

// The AFP projections: grid cell (c, r) of SG_Rentabilidad_AFP in sheet row
// r + FilaProyeccionAFP, column c + ColumnaProyeccionAFP (names in row 4).
constexpr int FilaProyeccionAFP = 4;
constexpr int ColumnaProyeccionAFP = 18;

// One group of the upload's number checks, in their order: the sheet's
// rows and columns (by blocks) whose cells must be numbers, in [minimo, maximo].
struct TRevisionLibro {
    std::vector<const TBloqueLibro*> bloques;
    bool conRango;
    double minimo, maximo;
};
std::vector<TRevisionLibro> RevisionesLibro();

// "Otros Datos" of the detail workbook: from row 5, label in AN, control in AO.
struct TOtroDato {
    const char* etiqueta;
    const char* control;
};
extern const std::vector<TOtroDato> OtrosDatos;

// A sheet text and its cell, for the fixed texts of the layout.
struct TTextoLibro {
    int fila, columna;
    const char* texto;
};
extern const std::vector<TTextoLibro> TitulosLibro;
extern const std::vector<TTextoLibro> TitulosDetalle;

}  // namespace param_rrvv
