// What the plan editor's units share: the entered cells of the two limit
// tables with their record fields, the number edits a save checks, and the
// small conversions of the display and the save.
#pragma once

#include <QColor>

#include <map>
#include <string>
#include <vector>

#include "PlanFila.h"

namespace Setup_Plan {


// An entered age or limit cell of the two limit tables and its record field.
struct TCeldaLimite {
    // The control's object name, which is also the key creaHoja registers the cell under. The
    // match is exact and case-sensitive, so renaming a cell means changing it here, in
    // ParDeControl() and in creaHoja together.
    const char* nombre;
    // Set in every row of the table, for ages and limits alike, so it can be used without a null
    // check.
    std::string TFilaPlan::*texto;
    // Null for a limit row. Each row sets exactly one of entero and decimal, so the non-null
    // pointer tells which kind of cell it is; test it before applying it to a record.
    int TFilaPlan::*entero;     // an age
    // Null for an age row.
    double TFilaPlan::*decimal;  // a limit
};

using F = TFilaPlan;

// Built on the first call and shared afterwards. The rows hold pointers to members, not to one
// record, so the same table serves whatever TFilaPlan it is applied to.
inline const std::vector<TCeldaLimite>& CeldasLimite()
{
    // In the subscription names the first digit is the column and the second the age row, while
    // the record numbers its limits row by row: field = (row - 1) * 2 + column. LimSol_1_3 is
    // column 1 of row 3, so (3 - 1) * 2 + 1 gives SOL_L5. The LimC_ cells have one column, so
    // their last digit is the field number: LimC_USD_1_4 is DOL_C4.
    static const std::vector<TCeldaLimite> celdas = {
        {"LimEdad1", &F::LimEdad1, &F::EDAD1, nullptr},
        {"LimEdad2", &F::LimEdad2, &F::EDAD2, nullptr},
        {"LimEdad3", &F::LimEdad3, &F::EDAD3, nullptr},
        {"LimSol_1_1", &F::LimSol_1_1, nullptr, &F::SOL_L1},
        {"LimSol_2_1", &F::LimSol_2_1, nullptr, &F::SOL_L2},
        {"LimSol_1_2", &F::LimSol_1_2, nullptr, &F::SOL_L3},
        {"LimSol_2_2", &F::LimSol_2_2, nullptr, &F::SOL_L4},
        {"LimSol_1_3", &F::LimSol_1_3, nullptr, &F::SOL_L5},
        {"LimSol_2_3", &F::LimSol_2_3, nullptr, &F::SOL_L6},
        {"LimUSD_1_1", &F::LimUSD_1_1, nullptr, &F::DOL_L1},
        {"LimUSD_2_1", &F::LimUSD_2_1, nullptr, &F::DOL_L2},
        {"LimUSD_1_2", &F::LimUSD_1_2, nullptr, &F::DOL_L3},
        {"LimUSD_2_2", &F::LimUSD_2_2, nullptr, &F::DOL_L4},
        {"LimUSD_1_3", &F::LimUSD_1_3, nullptr, &F::DOL_L5},
        {"LimUSD_2_3", &F::LimUSD_2_3, nullptr, &F::DOL_L6},
        {"LimC_Sol_1_1", &F::LimC_Sol_1_1, nullptr, &F::SOL_C1},
        {"LimC_Sol_1_2", &F::LimC_Sol_1_2, nullptr, &F::SOL_C2},
        {"LimC_Sol_1_3", &F::LimC_Sol_1_3, nullptr, &F::SOL_C3},
        {"LimC_Sol_1_4", &F::LimC_Sol_1_4, nullptr, &F::SOL_C4},
        {"LimC_USD_1_1", &F::LimC_USD_1_1, nullptr, &F::DOL_C1},
        {"LimC_USD_1_2", &F::LimC_USD_1_2, nullptr, &F::DOL_C2},
        {"LimC_USD_1_3", &F::LimC_USD_1_3, nullptr, &F::DOL_C3},
        {"LimC_USD_1_4", &F::LimC_USD_1_4, nullptr, &F::DOL_C4},
        {"LimEdad1_C", &F::LimEdad1_C, &F::EDAD1_C, nullptr},
        {"LimEdad2_C", &F::LimEdad2_C, &F::EDAD2_C, nullptr},
        {"LimEdad3_C", &F::LimEdad3_C, &F::EDAD3_C, nullptr},
    };
    return celdas;
}

// The number edits the save checks besides the limit cells.
inline const char* const EditsNumericos[] = {"Min_Diferido",  "Max_Diferido",  "Edad_Permanencia", "Capital_Permanencia",
                                      "CE_MIn_Fallec", "CE_Max_Fallec", "CE_MIn_Sobrev",    "CE_Max_Sobrev",
                                      "CE_Dev_min",    "CE_Dev_max",    "CE_PLazoDev_Min",  "CE_PLazoDev_Max",
                                      "CE_GS_VAC_Min", "CE_GS_VAC_Max", "CE_GS_PEN_Min",    "CE_GS_PEN_Max",
                                      "CE_GS_USD_Min", "CE_GS_USD_Max"};

// The pair of "Q_Ins_Plan" (and column name of the plan row) each number
// edit and limit cell of the editor stands for.
inline const std::map<std::string, std::string>& ParDeControl()
{
    // Covers the 18 names of EditsNumericos and the 26 cells of CeldasLimite(). For the cells, the
    // value must name the same field as the pointer in CeldasLimite(), for example LimUSD_1_2 with
    // DOL_L3 in both. The map is const, so look names up with find or at; at throws on a name that
    // is not listed, and the odd capitals of keys such as CE_MIn_Fallec count.
    static const std::map<std::string, std::string> pares = {
        {"Min_Diferido", "DIFERIDO_MIN"},  {"Max_Diferido", "DIFERIDO_MAX"},
        {"Edad_Permanencia", "EDAD_PERMANENCIA"}, {"Capital_Permanencia", "CAPITAL_PERMANENCIA"},
        {"CE_MIn_Fallec", "FALLEC_MIN"},   {"CE_Max_Fallec", "FALLEC_MAX"},
        {"CE_MIn_Sobrev", "SOB_MIN"},      {"CE_Max_Sobrev", "SOB_MAX"},
        {"CE_Dev_min", "MINDEVOLUCION"},   {"CE_Dev_max", "MAXDEVOLUCION"},
        {"CE_PLazoDev_Min", "PLAZO_MIN_DEVOLUCION"}, {"CE_PLazoDev_Max", "PLAZO_MAX_DEVOLUCION"},
        {"CE_GS_VAC_Min", "GS_MIN_VAC"},   {"CE_GS_VAC_Max", "GS_MAX_VAC"},
        {"CE_GS_PEN_Min", "GS_MIN_PEN"},   {"CE_GS_PEN_Max", "GS_MAX_PEN"},
        {"CE_GS_USD_Min", "GS_MIN_USD"},   {"CE_GS_USD_Max", "GS_MAX_USD"},
        {"LimEdad1", "EDAD1"},             {"LimEdad2", "EDAD2"},             {"LimEdad3", "EDAD3"},
        {"LimSol_1_1", "SOL_L1"},          {"LimSol_2_1", "SOL_L2"},          {"LimSol_1_2", "SOL_L3"},
        {"LimSol_2_2", "SOL_L4"},          {"LimSol_1_3", "SOL_L5"},          {"LimSol_2_3", "SOL_L6"},
        {"LimUSD_1_1", "DOL_L1"},          {"LimUSD_2_1", "DOL_L2"},          {"LimUSD_1_2", "DOL_L3"},
        {"LimUSD_2_2", "DOL_L4"},          {"LimUSD_1_3", "DOL_L5"},          {"LimUSD_2_3", "DOL_L6"},
        {"LimC_Sol_1_1", "SOL_C1"},        {"LimC_Sol_1_2", "SOL_C2"},        {"LimC_Sol_1_3", "SOL_C3"},
        {"LimC_Sol_1_4", "SOL_C4"},        {"LimC_USD_1_1", "DOL_C1"},        {"LimC_USD_1_2", "DOL_C2"},
        {"LimC_USD_1_3", "DOL_C3"},        {"LimC_USD_1_4", "DOL_C4"},
        {"LimEdad1_C", "EDAD1_C"},         {"LimEdad2_C", "EDAD2_C"},         {"LimEdad3_C", "EDAD3_C"},
    };
    return pares;
}

// Red 0 with green and blue at 255. Being inline, it is one object shared by the units that
// include this header.
inline const QColor Aqua(0x00, 0xFF, 0xFF);

inline std::string SN(bool marcado)
{
    // Gives one of two letters, never an empty text, so an unticked box is stored as an explicit
    // "N".
    return marcado ? "S" : "N";
}


}  // namespace Setup_Plan
