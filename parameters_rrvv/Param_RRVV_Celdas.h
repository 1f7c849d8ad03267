// The cell maps of the life-annuity parameter screen, one line per field:
// which answer cell fills which single-value edit when a version is shown,
// and which edit fills which pair of the block Param when it is saved. The
// load, the save and the workbooks read these tables; the screen's edits
// are named by their control names.
#pragma once

#include <array>
#include <string>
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

}  // namespace param_rrvv
