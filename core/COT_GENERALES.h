// Number routines, the server clock and the logged-in session's state.
#pragma once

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

// Typed text to a number; -99999 when it cannot be read.
double Numero_StrtoFloat(std::string Numero);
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
