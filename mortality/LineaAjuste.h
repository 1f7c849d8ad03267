// What differs between the adjustment-factor screen of life annuities and
// the levelling-factor screen of private annuities: captions, the table
// types of a key ("P" pensions then "V" life, private only), the sheet row
// of age 0, the keys per bracket, how "Proceso terminado" is said, and the
// statement names.
#pragma once

#include <string>
#include <vector>

class T_ComboBox_line;

struct TLineaAjuste {
    std::string titulo;            // title panel
    std::string grupo;             // caption of the group box
    std::vector<std::string> tipos;  // TIPO_TABLA values walked in order; none on the life line
    int filaEdad0 = 5;             // sheet row of age 0 (the key rows above it)
    int llavesPorTramo = 60;       // class x kind (x type)
    bool terminadoEnCaja = true;   // "Proceso terminado" in a plain box (else an information dialog)

    std::string selTramos;         // "Q_SelTramosN"
    std::string selectAjuste;      // "Q_selectAjuste"
    std::string maxAjuste;         // "Q_max_Ajuste"
    std::string noVigAjuste;       // "Q_NoVigAjuste"
    std::string insAjuste;         // "Q_Ins_Ajuste"
};

const TLineaAjuste& LineaAjusteRRVV();
const TLineaAjuste& LineaAjustePriv();

// The number of brackets: one per stored limit (the rows of the bracket
// answer whose column 0 is not blank) and the open one above the last limit.
int TotalTramos(const T_ComboBox_line& tramos);
