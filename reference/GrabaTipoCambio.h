// The save of the two exchange-rate dialogs: the checks of the typed rates,
// the question, and the versioned save of the day in `SETUP_TipoCambio`
// (Seleccion, MesSelect, AnnoSelect).
#pragma once

#include <string>

namespace ui {
class TForm;
}

namespace SETUP_TipoCambio {

// Where the two dialogs differ.
struct TComoGraba {
    std::string FormatoFecha;  // FECHA_CREADO from the server's time
    std::string TextoExito;
};

// `dia` is the day as the dialog shows it. True when the rates were saved.
bool GrabaTipoCambio(ui::TForm* dialogo, const std::string& compra, const std::string& venta, const std::string& dia,
                     const TComoGraba& como);

}  // namespace SETUP_TipoCambio
