// What the tests of the life-annuity parameter screen share: a version as a
// stand-in server answers it (each query's rows, changed per case), and
// picking a period in the selectors as the user does.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "RecordingPeer.h"

class TF_SETUP_Param_RRVV;
namespace ui {
class TStringGrid;
}
namespace zoztest {
class TestServer;
}

namespace param_prueba {

using Filas = std::vector<std::vector<std::string>>;

// The answers of one version, by statement; a statement not listed answers
// "vacio" (a query) or "Exito" (a write). "Q_Sel_TasasReserva" answers the
// month asked for from `curva`.
struct VersionSimulada {
    std::map<std::string, Filas> filas;
    Filas curva;  // rows of "Q_Sel_TasasReserva": month, DOL, SOLESNOMINALES, SOLESVAC
    std::vector<std::string> fallan;  // statements answered with a server error

    // 60 returns and equity returns, no risk-free curve, 10 CPK periods,
    // 20 inflation and 60 tax-shield years, 4 AFPs, 2 currencies not quoted,
    // the four Param rows.
    static VersionSimulada Completa();
    // The rows of "Q_SelInflacion" for `n` years.
    static Filas Inflacion(int n);
    // The rates of `n` AFPs and each one's 10 returns.
    void AFPs(int n);

    PeerAnswer responde(const RecordedCall& call) const;
};

// The statements a recorded run sent, without the server clock.
std::vector<std::string> Secuencia(const RecordingPeer& peer);

// Puts one year, month and version in the selectors and picks them, as
// after the user's choice (no server call).
void EligePeriodo(TF_SETUP_Param_RRVV& f, int anno, int mes, int version);

// A user's click on grid row `row` (the grid's window shown first).
void ClicFila(ui::TStringGrid* grid, int row);

// Today's month as the screens name a period, "Diciembre de 2026", from the
// month names of `server`.
std::string PeriodoDeHoy(const zoztest::TestServer& server);

}  // namespace param_prueba
