// What the dialogs of the month-based reference data (exchange rates, price
// index, capital stock and equity) share: the checks of the typed values and
// the versioned save, which retires the period's current row and inserts the
// new one with the next id.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "COT_Utiles.h"
#include "rtl/DateUtils.h"

class QWidget;

namespace referencia {

// A typed value and the refusal of each of its checks.
struct TValorTecleado {
    std::string Texto;
    std::string NoEsNumero;
    std::string NoEsPositivo;
    std::string MasDe3Decimales;
    // The field's name, for refusals whose text names none ("Uno de los
    // valores ingresados..."); empty when the texts name it themselves.
    std::string Campo = {};
};

// The checks in their order: every value must read as a number (read the
// one way of NumeroTecleado: "3,8" is 3.8, "4,950" is no number), then every
// value must be greater than zero, then none may have more than three
// decimals. Answers the first refusal met, followed by " Campo: <name>."
// when the value has a name and, for a text that is no number, by how to
// write it (ComoEscribirNumero) when the text may be meant two ways; "" when
// every value passes.
std::string RevisaValores(const std::vector<TValorTecleado>& valores);

// A save that replaces a period's current row.
struct TNuevaVersion {
    std::string Retira;                // update that retires the current row
    T_Param_Query_Cliente ParamsRetira;
    std::string Max;                   // query answering the highest row id
    std::string Inserta;               // insert of the new row
    // Fills the insert's block with the new row's id and the server's time.
    std::function<void(T_Param_Query_Cliente& Params, int id, rtl::TDateTime ahora)> LlenaInserta;
};

// Runs the save as one transaction and tells the user how it went:
// `textoExito` when committed, "No se pudo actualizar la informacion." when
// the server refused a step, "Problemas" when an error cut it short. True
// when committed.
bool GrabaNuevaVersion(QWidget* owner, const TNuevaVersion& pasos, const std::string& textoExito);

void Informa(QWidget* owner, const std::string& texto);
// A Yes/No question; true only for Yes.
bool Confirma(QWidget* owner, const std::string& pregunta);

}  // namespace referencia
