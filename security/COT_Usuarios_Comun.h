// What the user list and the user editor share: building parameter blocks,
// one answer matrix per query, the checks of a user's fields, the generated
// password and the user history row; the messages, the server's time stamp
// and the reading of list answers are the shared ones.
#pragma once

#include <functional>
#include <string>

#include "COT_Rutinas.h"
#include "COT_Utiles.h"

namespace ui {
class TEdit;
}
class QWidget;

// Messages, list answers and the server's time stamp, shared with every screen.
using rutinas::FilasRespuesta;
using rutinas::Informa;
using rutinas::MomentoServidor;
using rutinas::Pregunta;

// A parameter block filled pair by pair from index 0:
//     Call_Query("Q_Usuario", TParametros().Agrega("ID_USUARIO", "7"), m);
class TParametros {
public:
    TParametros() { Inicializa_Params(params_); }
    TParametros& Agrega(const std::string& nombre, const std::string& valor);
    operator const T_Param_Query_Cliente&() const { return params_; }

private:
    T_Param_Query_Cliente params_;
    std::size_t usados_ = 0;
};

// Sends a query and answers a matrix of its own, so no cell of an earlier
// answer can be read as part of this one.
T_ComboBox_line Consulta(const std::string& nombre, const T_Param_Query_Cliente& params = TParametros());

// The highest number in use as a "Q_Max..." answers it in [0][0]; an empty
// or unreadable answer raises rtl::EConvertError.
int NumeroMaximo(const T_ComboBox_line& respuesta);

// Everything typed into an edit becomes upper case.
void Mayusculas(ui::TEdit* edit);

// The e-mail as typed: only the characters an address may hold, exactly one
// "@", a "." somewhere after it but not right after it nor at the end, and
// not beginning with "@". An empty address is not valid.
bool EmailValido(const std::string& mail);

// What the editor checks before a save.
struct TCamposUsuario {
    bool Crea = true;  // creating (a password is then required)
    std::string Nombre, Apellido, Login, DNI, CodigoTrabajador, Password, Mail;
    bool ConSucursal = false, ConPerfil = false, ConLocalidad = false;  // an item is chosen
    // The label of the first module access selector with no item chosen
    // (its stored profile is no longer current); empty when all have one.
    std::string AccesoSinElegir;
};
// Every check runs; the message of the last one that fails is answered, in
// the order name, surname, login, DNI, worker code, password (create only),
// e-mail empty, e-mail valid, branch, profile, locality, module access.
// Empty when all pass.
std::string MensajeValidacion(const TCamposUsuario& campos);

// Random(n): a uniformly distributed whole number from 0 to n - 1.
using TAzar = std::function<int(int)>;
// Eight characters: one digit and one capital letter (A to Y) at two
// different positions among 1 to 7, small letters (a to y) elsewhere.
std::string GeneraPassword(const TAzar& Random);
// The same drawn from the system's cryptographically secure source.
std::string GeneraPassword();

// A row of a user's history ("Q_Ins_Usuario_Respaldo"), in its parameter order.
struct TRespaldoUsuario {
    std::string ID_USUARIO, LOGIN, FECHA, NOMBRE, APELLIDO, ID_SUCURSAL, CODIGO_TRAB, ID_PERFIL, DNI,
        ID_MATRIZACCESO, ID_USUARIOING, DIRECTORIO, HABILITADO, INTENTOS, ID_PERFIL_PRIVADA, PASS_RESETEADA, MAIL,
        COTI_RRVV, COTI_PRIV, POL, PENS, SETUP, RES, ID_LOCALIDAD, ACCION;
};
// "Q_Max_RespaldoUsuario", then the row under the next number (1 when the
// answer is empty). Answers whether the insert answered "Exito".
bool GrabaRespaldo(TTransaccion& t, const TRespaldoUsuario& r);
