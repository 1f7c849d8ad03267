// The row of a private-annuity plan version: the editor's record T_PLAN
// with the values its editor keeps in controls, and one table of its fields
// that fills "Q_Ins_Plan" and reads "Q_Recupera_Plan" back.
#pragma once

#include <map>
#include <string>

#include "COT_Utiles.h"

// The plan record, fields in declared order (S text, I whole number, D number).
struct T_PLAN {
    std::string Disponible_UN, Disponible_Comercial, Disponible_JefesComerciales;
    std::string Pension_Vitalicia, Pension_Temporal;
    std::string Pago_Mensual, Pago_BiMensual, Pago_Trimestral, Pago_Semestral, Pago_Anual;
    std::string Moneda_SolesVAC, Moneda_SolesAjustados, Moneda_Dolares;
    int Garantizado = 0, DoblePension = 0, Diferido = 0, Diferido_min = 0, Diferido_Max = 0;
    std::string Gratificacion, Fallec_100_Sob_100;
    int Seg_Fallec = 0, Seg_Sob = 0;
    double Min_Fallec = 0, Max_Fallec = 0, Min_Sob = 0, Max_Sob = 0;
    int Pension_Benef = 0;
    std::string Estado, Codigo;
    std::string Fallec_100USD, PG_Idem_Temporal, Moneda_Iguales;
    int Edad_Permanencia = 0, Capital_Permanencia = 0;
    int EDAD1 = 0, EDAD2 = 0, EDAD3 = 0, EDAD1_C = 0, EDAD2_C = 0, EDAD3_C = 0;
    double SOL_L1 = 0, SOL_L2 = 0, SOL_L3 = 0, SOL_L4 = 0, SOL_L5 = 0, SOL_L6 = 0;
    double DOL_L1 = 0, DOL_L2 = 0, DOL_L3 = 0, DOL_L4 = 0, DOL_L5 = 0, DOL_L6 = 0;
    double SOL_C1 = 0, SOL_C2 = 0, SOL_C3 = 0, SOL_C4 = 0;
    double DOL_C1 = 0, DOL_C2 = 0, DOL_C3 = 0, DOL_C4 = 0;
    int Devolucion = 0, MonedaDevolucion = 0, PeriodoDevolucion = 0;
    std::string Dev_Mon_VAC, Dev_Mon_PEN, Dev_Mon_USD;
    double Dev_min = 0, Dev_Max = 0;
    int Dev_TipoIngreso = 0;
    int GS = 0, MonedaGS = 0, GS_TipoIngreso = 0;
    std::string GS_Mon_VAC, GS_Mon_PEN, GS_Mon_USD;
    double GS_Min_VAC = 0, GS_MAx_VAC = 0, GS_Min_PEN = 0, GS_MAx_PEN = 0, GS_Min_USD = 0, GS_MAx_USD = 0;
};

// A version's row: the record and what the editor keeps in its controls.
struct TFilaPlan : T_PLAN {
    std::string Nombre;        // TE_NombrePlan
    std::string Descripcion;   // TE_Descripcion
    // The typed age and limit cells, pairs 37 to 62 (EDAD1..EDAD3, SOL_L1..,
    // DOL_L1.., SOL_C1.., DOL_C1.., EDAD1_C..EDAD3_C), as their texts.
    std::string LimEdad1, LimEdad2, LimEdad3;
    std::string LimSol_1_1, LimSol_2_1, LimSol_1_2, LimSol_2_2, LimSol_1_3, LimSol_2_3;
    std::string LimUSD_1_1, LimUSD_2_1, LimUSD_1_2, LimUSD_2_2, LimUSD_1_3, LimUSD_2_3;
    std::string LimC_Sol_1_1, LimC_Sol_1_2, LimC_Sol_1_3, LimC_Sol_1_4;
    std::string LimC_USD_1_1, LimC_USD_1_2, LimC_USD_1_3, LimC_USD_1_4;
    std::string LimEdad1_C, LimEdad2_C, LimEdad3_C;
    std::string PlazoDev_Min, PlazoDev_Max;  // CE_PLazoDev_Min, CE_PLazoDev_Max
    std::string TablaFumador = "N";          // RG_TablaFumador: "S" Si, "N" No
    std::string Temp_GS = "N";               // RG_Temp_GS
    int Fallec_Superv = 0;                   // item of RG_FALLEC_SUPERV
    std::string Coti_Automatica = "N";       // RG_Coti_Automatica
    // The stored text of each number the editor shows, by pair name, as the
    // plan row held it ("18.5" in a whole column an earlier version wrote).
    std::map<std::string, std::string> Guardados;
};

// The 99 pairs of "Q_Ins_Plan" for version `vers` of plan `plan`, created at
// `creado` ("dd/mm/yyyy hh:mm:ss"). Age and limit cells and the refund
// months go as the record holds them: the numbers the plan check read,
// written once by the save (TextoNumero), never read again; a blank cell
// goes as "0", blank months stay blank.
T_Param_Query_Cliente ParametrosInsPlan(const TFilaPlan& fila, int plan, int vers, const std::string& creado);

// Fills `fila` from an answer row of "Q_Recupera_Plan", keeping the stored
// text of every number the editor shows in `Guardados`. Whole numbers are
// read strictly (a cell that is not one raises rtl::EConvertError), but for
// those of a number edit or cell a stored fraction is taken whole, its text
// kept to be shown as stored.
void LeeFilaPlan(const T_ComboBox_line& respuesta, TFilaPlan& fila);
