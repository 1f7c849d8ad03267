// The bracket lists of the private-annuity commissions: the premium limits
// (soles) and the temporality limits (whole years) are twins, described once
// each; their labels and the checks of a list to be saved.
#pragma once

#include <string>
#include <vector>

#include "CampoNumero.h"

namespace comisiones_priv {

// What differs between the premium list and the temporality list.
struct TListaTramos {
    const char* Grilla;             // "SG_Tramos"
    const char* Cuenta;             // "CE_Tramos"
    const char* Modificar;          // "BB_tramos"
    const char* Guardar;            // "BB_GuardarTramPrima"
    const char* Grupo;              // the group box's title
    const char* TituloLimite;       // header of the limit column
    int AnchoLimite;                // its width
    const char* Consulta;           // "Q_SelTramos_Comi"
    const char* Retira;             // "Q_NoVig_TramosPrima"
    const char* Maximo;             // "Q_Max_TramosPrima"
    const char* Inserta;            // "Q_Ins_TramosPrima"
    const char* PasoExtra;          // after reading the version: "Q_Comi_NoVigTramosMayoresTemp", or nullptr
    bool LimitesAlFinal;            // the limit inserts are the last data steps
    bool Entera;                    // limits are whole numbers
    int Decimales;                  // of a limit shown in the grid
    double Incremento;              // a new row's limit: the previous one plus this
    const char* FormatoSemilla;     // pattern of a new row's limit
    const char* PreguntaModificar;
    const char* PreguntaGuardar;
    const char* Exito;
};

const TListaTramos& ListaPrima();
const TListaTramos& ListaTemporalidad();

// The labels of the brackets the stored limits make (n limits, n + 1
// labels), as "Q_SelTramos_Comi" / "Q_SelTramos_Temp" answer the limits.
std::vector<std::string> EtiquetasPrima(const std::vector<std::string>& limites);
std::vector<std::string> EtiquetasTemporalidad(const std::vector<std::string>& limites);

// The kind of the limit column of a list: whole years, or an amount in
// soles of two decimals; none negative. The upper bounds are the save's
// checks, with their texts.
TTipoNumero TipoLimite(const TListaTramos& lista);

// A limit typed in the grid, read through the kind of the list's limits
// ("50,000.00" and "1,000,000" read, "50,000" and "1e5" are no number); 0 when
// it is no number.
double LeeLimite(const TListaTramos& lista, const std::string& texto);

// The refusal of a list of limits to be saved (rows 1 to c - 1 of its grid),
// empty when it passes: "Tramos inválidos. Revise." or the upper bound's
// text, followed by the grid row and column of the first limit at fault
// and, when its typed text (`textos`, by row) holds a lone comma before
// three digits, how to write it.
std::string RevisaLimites(const TListaTramos& lista, const std::vector<double>& limites,
                          const std::vector<std::string>& textos = {});

}  // namespace comisiones_priv
