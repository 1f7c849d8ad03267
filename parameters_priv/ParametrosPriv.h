// One version of the private-annuity parameter set, as the parameter screen
// holds it, and the routines that read it from the server, check it and
// save it as a new version. None of them needs the screen: the screen hands
// its texts in and shows what comes back.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "COT_Utiles.h"
#include "CampoNumero.h"

namespace param_priv {

constexpr int Monedas = 4;      // 1 soles VAC, 2 US dollars, 3 nominal soles, 4 equity
constexpr int AnnosFlujo = 60;
constexpr int Tramos = 10;
constexpr int AnnosGasto = 20;
constexpr int MesesLibreRiesgo = 1332;
constexpr int PeriodosEscudo = 110;  // 1..60 are shown and saved
constexpr int PeriodosEscudoUsados = 60;
// A value the server did not answer, as Numero_StrtoFloat gives it.
constexpr double Indefinido = -99999;

// Returns by currency, year and bracket, indexed from 1.
class TRentabilidades {
public:
    double& operator()(int c, int y, int b) { return v_[c - 1][y - 1][b - 1]; }
    double operator()(int c, int y, int b) const { return v_[c - 1][y - 1][b - 1]; }
    void Limpia() { v_ = {}; }
    // Zeroes brackets `desde` to 10.
    void LimpiaTramosDesde(int desde);

private:
    std::array<std::array<std::array<double, Tramos>, AnnosFlujo>, Monedas> v_{};
};

// A row of the discount-rate grid, texts as shown: the temporality code,
// its text ("Vitalicio", "5 años") and the rates in soles VAC, nominal
// soles and US dollars with two decimals.
struct TTasaDescuento {
    std::string Codigo, Temporalidad, Vac, Nominal, Usd;
    bool operator==(const TTasaDescuento&) const = default;
};

struct TParamPriv {
    TRentabilidades Rentab, Rentab_Min, Rentab_Max;
    std::array<double, AnnosGasto + 1> Gasto{};      // [1..20]
    std::array<double, AnnosGasto + 1> Inflacion{};  // [1..20]
    std::vector<std::array<double, 3>> Descuento = std::vector<std::array<double, 3>>(MesesLibreRiesgo + 1);  // [1..1332][0..2]
    std::array<double, PeriodosEscudo + 1> Vector_Escudo{};  // [1..110]
    int Total_Tramos_Rentab = 0;
    std::vector<TTasaDescuento> Tasas;
    // The single values as their edits show them, by control name
    // ("CE_TotalTramos", "CE_Dur_1", "TE_Usuario", ...).
    std::map<std::string, std::string> Valores;
    // What the server answered for the values shown with two decimals, by
    // control, and for the rates of each discount-rate row (VAC, nominal,
    // US dollars): a value still shown as it was shown is stored as answered.
    std::map<std::string, std::string> Leidos;
    std::vector<std::array<std::string, 3>> TasasLeidas;
    int CalculoTIR = -1;  // item of CB_Calculo_TIR, -1 none
    int EERR = -1;        // item of TR_EERR, -1 none

    // The text of a single value ("" when it has none).
    std::string Valor(const std::string& control) const;
};

// How a single value is shown: the answer's text unchanged, or with two decimals.
enum class TMuestra { ComoViene, DosDecimales };

struct TValorSimple {
    const char* Control;  // its edit
    int Columna;          // its column in the answer of "Q_RecuperaParam_Priv"
    TMuestra Muestra;
};

// The single values a read fills, in the order of the answer.
const std::vector<TValorSimple>& ValoresSimples();

// The name of the duration edit of bracket b (1..10): "CE_Dur_1"...
std::string ControlDuracion(int b);

// A number edit of the screen: its control, its name in messages and its
// kind. The screen declares its edits from this table, and the checks and
// the save read the set's texts through the same kinds.
struct TCampoPriv {
    std::string Control;
    std::string Nombre;
    TTipoNumero Tipo;
};
// In the order the save checks them; the new bracket count, which only its
// own rule reads, comes last.
const std::vector<TCampoPriv>& CamposPriv();
// The one reading of a single value of `set` through its field's kind.
TLecturaNumero LeeValor(const TParamPriv& set, const std::string& control);

// The server's own text `leido` of a value shown rounded, while the screen
// still shows `mostrado` as it showed that text (with two decimals); ""
// when the value was changed or the server's text is no number.
std::string ComoSeLeyo(const std::string& mostrado, const std::string& leido);

// The outcome of a read. Only a complete read replaces the set.
struct TLectura {
    bool completa = false;
    std::string mensaje;  // the text to show when it is not complete
};

// Reads version `vers` of month `mes`/`anno` into a fresh set and, when the
// read is complete, puts it in `destino`; otherwise `destino` is untouched
// and the answer says why. `avance` gets each progress text ("Recupera
// Rentabilidad Inversiones : 1", ...) and " " at the end. Never raises.
TLectura RecuperaDatos(int MES_RECU, int ANNO_RECU, int VERS_RECU, TParamPriv& destino,
                       const std::function<void(const std::string&)>& avance = {});

// A check that failed: the plain boxes shown first (if any), then the message.
struct TRechazo {
    std::vector<std::string> Cajas;
    std::string Mensaje;
};

// The checks of a save before the discount rates: every number edit holds
// a number, a TIR calculation is chosen, and the months of the amount at
// risk are 1 to 120.
std::optional<TRechazo> VerificaNumeros(const TParamPriv& set);
// The discount-rate grid holds one row more than the temporality codes the
// server lists (`codigos`).
std::optional<TRechazo> VerificaTasas(const TParamPriv& set, int codigos);
// The bracket count is 2 to 10, durations increase up to the count, and
// every return lies between its minimum and maximum.
std::optional<TRechazo> VerificaTramos(const TParamPriv& set);

// How many temporality codes of temporary periods the server lists
// ("Q_Cod_Temporal_Opc_Priv"). Raises when the query fails.
int CodigosTemporales();

// Stores `set` as a new current version of month `mes`/`anno` in one
// transaction; every block is written; `version`, when given, gets the
// number of the version written. Never raises.
TResultadoTransaccion GrabaMes(const TParamPriv& set, int MesAgrega, int AnnoAgrega, int* version = nullptr);

}  // namespace param_priv
