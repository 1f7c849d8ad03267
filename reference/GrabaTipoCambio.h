// The save of the two exchange-rate dialogs: the checks of the typed rates,
// the question, and the versioned save of the day in `SETUP_TipoCambio`
// (Seleccion, MesSelect, AnnoSelect).
#pragma once

#include <string>

namespace ui {
class TEdit;
class TForm;
}

namespace SETUP_TipoCambio {

// Where the two dialogs differ.
struct TComoGraba {
    std::string FormatoFecha;  // FECHA_CREADO from the server's time
    std::string TextoExito;
};

// Declares the two rate edits of a dialog: "Tipo de Cambio de Compra" and
// "Tipo de Cambio de Venta", each of the kind of a monthly value.
void DeclaraTasas(ui::TEdit* compra, ui::TEdit* venta);

// `dia` is the day as the dialog shows it. True when the rates were saved.
bool GrabaTipoCambio(ui::TForm* dialogo, const ui::TEdit* compra, const ui::TEdit* venta, const std::string& dia,
                     const TComoGraba& como);

}  // namespace SETUP_TipoCambio
