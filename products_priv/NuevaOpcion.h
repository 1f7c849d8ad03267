// A new option of the private-annuity catalogue: the checks of what was
// entered and the fields of its code-table row, by option type.
#pragma once

#include <string>

namespace opciones_priv {

// The row "Q_Ins_Codigo" writes, its fields in the order they are sent.
struct T_OPCION {
    std::string ID_COD;
    std::string DESC_COD;
    std::string COD;
    std::string ITEM_COD;
    std::string VALOR;
    std::string MEMO_MELER;
    std::string VIGENTE;
    std::string FECHA_CREADO;
    std::string CREADO_POR;
    std::string FECHA_MOD;
    std::string MOD_POR;
};

// What was entered in the " Agregar Opciones " group, read as numbers
// (Numero_StrtoFloat: -99999 for an unreadable or empty text).
struct TEntradaOpcion {
    std::string Tipo;     // "PG", "TP", "DB", "AJ", "DV" or "GS"
    double Valor = 0;     // period or rate (PG, TP, DB, AJ)
    double Devolucion = 0;
    int Moneda = -1;      // funeral currency item, -1 when none is picked
    double Monto = 0;
    double Ajuste = 0;
};

// The funeral currencies: item of the currency selector to code and prefix.
const char* CodigoMoneda(int moneda);

// "S/. VAC 1,500.00 ( 3.00 % )": the display text of a funeral expense.
std::string TextoSepelio(int moneda, double monto, double ajuste);

// The refusal of an entry's values, in the order they are checked; empty
// when every value passes.
std::string RevisaValores(const TEntradaOpcion& entrada);

// The fields of the new option (without the dates and user, which the
// caller fills). `totalGS` is the number of funeral options ever written.
T_OPCION ArmaOpcion(const TEntradaOpcion& entrada, int totalGS);

}  // namespace opciones_priv
