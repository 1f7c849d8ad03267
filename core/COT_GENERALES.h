// Number routines, the server clock and the logged-in session's state.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "rtl/DateUtils.h"

// The logged-in user's id (0 before a login, -10 when the login's id was unreadable).
extern int UsuarioConectado;
extern std::string NombreConectado;
// Status text of the last named insert or update.
extern std::string aux;
extern std::string VersionCliente;
extern bool Es_Administrador;
extern bool Cambio_Version;
// Text of the message dialog about to be shown.
extern std::string Mensaje;

// The 49 access rights of a profile, AC_1 to AC_49: "S" granted, "N" denied.
struct ACCE {
    std::array<std::string, 49> AC;
    // Right number n, from 1 to 49.
    std::string& operator[](int n) { return AC.at(static_cast<std::size_t>(n - 1)); }
    const std::string& operator[](int n) const { return AC.at(static_cast<std::size_t>(n - 1)); }
};

// Module code of this client, always "SET".
extern std::string Modulo;
// The user's access-profile id for this module.
extern int ID;
// The password was reset or has expired: every numbered item is off.
extern bool Acceso_solo_Cambio_Pass;
// Every step of the open transaction answered "Exito" (screens that use it).
extern bool ResultadoInsert;
// The access record applied to the menu.
extern ACCE Accesos;

// Typed text to a number; -99999 when it cannot be read. "S/.", "USD" and
// "US$" are left out, blanks may stand only around the number. With a point,
// commas group thousands ("4,900.00") unless the comma comes after the point
// ("1.234,50"); a grouping mark after the decimal one ("1,234.5,6") or the
// two marks side by side ("3.,8") make no number. Without a point, commas
// that can only group thousands group them ("1,234,567"), a comma that can
// only be the decimal mark is one ("1,5", "0,500"), and a single comma before
// three digits ("4,950") is never guessed: it is not a number.
double Numero_StrtoFloat(std::string Numero);
// A typed number as a value: none for a text Numero_StrtoFloat cannot read
// (a blank one included). "-99999" is the number it is.
std::optional<double> LeeNumero(const std::string& Numero);
// The decimals a number is written with, trailing zeros left out: 16 for
// "1.0000000000000001" (which is 1 as a double), 0 for "12.0" and "12,0";
// none when it is no number.
std::optional<int> DecimalesEscritos(const std::string& Numero);
// A typed number as it is sent to the server: the number read, in the
// shortest decimal form with a point ("3,80" goes as "3.8", "1,000,000" as
// "1000000"), never the text as typed. An unreadable text gives "-99999":
// the caller refuses it first.
std::string NumeroParaGrabar(const std::string& Numero);
// `valor` as the shortest plain decimal text with a point that reads back as
// the very same number ("0.000001", never "1E-6"; "0.12345678901234567"
// keeps its 17 digits); "0" for zero (also -0).
std::string TextoExacto(double valor);
// A single comma before three digits ("240,000", "3,815"), which
// Numero_StrtoFloat never guesses, written both ways it may be meant.
struct TLecturasComa {
    std::string Miles;              // "240000"
    std::string MilesConDecimales;  // "240,000.00"
    std::string Decimal;            // "240.000"
};
// None for any other text.
std::optional<TLecturasComa> LecturasComaSola(const std::string& Numero);
// The hint a refusal appends for such a text: how to write each reading,
// ` Escriba "100000" o "100,000.00" si son miles, o "100.000" si la coma es
// decimal.`; a screen whose field can take only one reading leaves the other
// out. Any other text gives "".
std::string ComoEscribirNumero(const std::string& Numero, bool miles = true, bool decimal = true);
// True for a blank text or a readable number.
bool VerificaEsNumero(const std::string& NumeroTexto);
// Display text with thousands separators and 0..20 decimals; empty above 20.
std::string DespliegueFloat(const std::string& Numero, int CantidadDecimales);
std::string SacarComa(const std::string& S);
int Num_Decimales(const std::string& Numero);
// The server's current date and time ("Q_FechaSystem").
rtl::TDateTime NOWSYS();

namespace ui {
class TStringGrid;
}
// Empties every cell below row 0; row 0 keeps its texts and the grid its size.
void LimpiarGrilla(ui::TStringGrid* grid);
