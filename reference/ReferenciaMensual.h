// What the dialogs of the month-based reference data (exchange rates, price
// index, capital stock and equity) share: the checks of the typed values and
// the versioned save, which retires the period's current row and inserts the
// new one with the next id.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "COT_Utiles.h"
#include "CampoNumero.h"
#include "rtl/DateUtils.h"

class QWidget;

namespace ui {
class TEdit;
}

namespace referencia {

// A typed value of the month-based dialogs: a declared number field
// (DeclaraNumero) and the refusal of each of its checks.
struct TValorTecleado {
    const ui::TEdit* Campo;
    std::string NoEsNumero;
    std::string NoEsPositivo;
    std::string MasDeDecimales;
    // A value above the field's range; when empty, "<name> debe estar entre
    // <lowest> y <highest>." (the field's name and reason, RechazoCampo).
    std::string FueraDeRango = {};
    // Whether the texts above name the field ("IPC ingresado ..."); when they
    // do not ("Uno de los valores ingresados ..."), " Campo: <name>." follows.
    bool TextosNombranCampo = true;
};

// The order of the checks after "is it a number".
enum class TOrdenRevision {
    DecimalesAntesDeRango,  // positive, at most its decimals, within its range
    RangoAntesDeDecimales,  // positive, within its range, at most its decimals
};

// What the checks answer: every refusal met, a line each, or the values
// read, one per typed value in order (the values sent and shown from then on).
struct TValoresLeidos {
    std::string Rechazo;
    std::vector<double> Valores;
};

// Reads every field once through its kind (LeeCampo) and checks the values in
// their order: every value must be a number (a text no number is refused with
// how to write a lone comma before three digits, in the readings the field
// takes), then every value must be greater than zero (a minus is refused
// here), then none may have more decimals than its field stores nor pass its
// range, in the order given. Every value refused is named at once, with its
// own text, the refusals in that order.
TValoresLeidos RevisaValores(const std::vector<TValorTecleado>& valores,
                             TOrdenRevision orden = TOrdenRevision::DecimalesAntesDeRango);

// The kind of an exchange rate and of a monthly series value: three
// decimals, never negative, up to 999,999,999,999.999 (fifteen digits, which
// a number keeps exactly).
TTipoNumero TipoValorMensual();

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
