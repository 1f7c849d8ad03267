/*
 * Backs the user list and the user editor with small helpers that keep no state between calls.
 * Parameter blocks are chained together with TParametros and sent through Consulta, which answers
 * a matrix the caller owns. MensajeValidacion judges the fields before a save and leans on
 * EmailValido for the address. GeneraPassword takes its random source as an argument, so the same
 * algorithm runs on the system source or on a scripted one. GrabaRespaldo joins the pieces: it
 * reads the highest history number, then inserts the next row through the caller's transaction.
 */
#include "COT_Usuarios_Comun.h"

#include <QRandomGenerator>

#include <string_view>

#include "COT_GENERALES.h"
#include "rtl/SysUtils.h"
#include "ui/Controls.h"

// The counter moves on with each call, so pairs land at 0, 1, 2 in the order of the chain; the
// block itself is answered to let calls be chained.
TParametros& TParametros::Agrega(const std::string& nombre, const std::string& valor)
{
    auto& par = params_.at(usados_++);
    par[0] = nombre;
    par[1] = valor;
    return *this;
}

T_ComboBox_line Consulta(const std::string& nombre, const T_Param_Query_Cliente& params)
{
    T_ComboBox_line respuesta;
    Call_Query(nombre, params, respuesta);
    return respuesta;
}

int NumeroMaximo(const T_ComboBox_line& respuesta)
{
    // The cell is trimmed first, so " 41 " reads as 41. Callers that accept an empty answer must
    // test for it before calling.
    return rtl::StrToInt(rtl::Trim(respuesta.at(0, 0)));
}

void Mayusculas(ui::TEdit* edit)
{
    // textEdited fires for the user's typing but not for setText, so the replacement below does
    // not call this handler again. Text loaded by code is therefore left as it is.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& texto) {
        const QString mayusculas = texto.toUpper();
        if (mayusculas == texto) return;
        // setText moves the cursor to the end; without putting it back, a letter typed in the
        // middle of a word would send the next one to the end.
        const int cursor = edit->cursorPosition();
        edit->setText(mayusculas);
        edit->setCursorPosition(cursor);
    });
}

bool EmailValido(const std::string& mail)
{
    static constexpr std::string_view permitidos =
        "!#$%&*+-./0123456789=?@ABCDEFGHIJKLMNOPQRSTUVWXYZ^_`abcdefghijklmnopqrstuvwxyz~";
    if (mail.empty()) return false;
    // Blanks, commas and accented letters are outside the list, so an address with a trailing
    // space is refused, not trimmed.
    if (mail.find_first_not_of(permitidos) != std::string::npos) return false;
    const std::size_t arroba = mail.find('@');
    if (arroba == std::string::npos || mail.find('@', arroba + 1) != std::string::npos) return false;
    if (arroba == 0) return false;
    if (mail.find('.', arroba) == std::string::npos) return false;
    if (mail.back() == '.') return false;  // the "." at the end follows the "@"
    if (mail.find("@.") != std::string::npos) return false;
    return true;
}

std::string MensajeValidacion(const TCamposUsuario& c)
{
    std::string mensaje;
    const auto vacio = [](const std::string& texto) { return rtl::Trim(texto).empty(); };
    // The checks overwrite one another and must stay in this order: with both the name and the
    // branch missing, the branch message is the one answered.
    if (vacio(c.Nombre)) mensaje = "Nombre Usuario No Ingresado. Intente Nuevamente";
    if (vacio(c.Apellido)) mensaje = "Apellido Usuario No Ingresado. Intente Nuevamente";
    if (vacio(c.Login)) mensaje = "Login Usuario No Ingresado. Intente Nuevamente";
    if (vacio(c.DNI)) mensaje = "DNI Usuario No Ingresado. Intente Nuevamente";
    if (vacio(c.CodigoTrabajador)) mensaje = "Codigo Trabajador No Ingresado. Intente Nuevamente";
    if (c.Crea && vacio(c.Password)) mensaje = "Password No Ingresado. Intente Nuevamente";
    if (vacio(c.Mail)) mensaje = "email No Ingresado. Intente Nuevamente";
    if (!EmailValido(c.Mail)) mensaje = "email Ingresado no es valido. Intente Nuevamente";
    if (!c.ConSucursal) mensaje = "Sucursal No Ingresada. Intente Nuevamente";
    if (!c.ConPerfil) mensaje = "Perfil No Ingresado. Intente Nuevamente";
    if (!c.ConLocalidad) mensaje = "Localidad No Ingresada. Intente Nuevamente";
    if (!c.AccesoSinElegir.empty()) mensaje = c.AccesoSinElegir + " No Ingresado. Intente Nuevamente";
    return mensaje;
}

std::string GeneraPassword(const TAzar& Random)
{
    // Positions count from 1 to 7, so the eighth character is a small letter whatever is drawn.
    // With a = 3 and d = 5 the result has the shape "xxXx9xxx". The second position is redrawn
    // until it differs from the first, so a scripted Random that keeps answering one number would
    // never leave that loop.
    const int a = Random(7) + 1;  // position of the capital letter
    int d = Random(7) + 1;        // position of the digit
    while (d == a) d = Random(7) + 1;
    std::string password;
    for (int j = 1; j <= 8; ++j) {
        if (j == d)
            password += static_cast<char>('0' + Random(10));
        else if (j == a)
            password += static_cast<char>(65 + Random(25));
        else
            password += static_cast<char>(97 + Random(25));
    }
    return password;
}

std::string GeneraPassword()
{
    // bounded(n) answers 0 to n - 1, the range that TAzar promises.
    return GeneraPassword([](int n) { return static_cast<int>(QRandomGenerator::system()->bounded(n)); });
}

bool GrabaRespaldo(TTransaccion& t, const TRespaldoUsuario& r)
{
    const T_ComboBox_line maximo = Consulta("Q_Max_RespaldoUsuario");
    // The blank case is decided here because NumeroMaximo raises on it. An answer of "41" gives
    // the new row number 42.
    const int ID_CORR = rtl::Trim(maximo.at(0, 0)).empty() ? 1 : NumeroMaximo(maximo) + 1;
    return t.Insert("Q_Ins_Usuario_Respaldo", TParametros()
                                                  .Agrega("ID_USUARIO", r.ID_USUARIO)
                                                  .Agrega("LOGIN", r.LOGIN)
                                                  .Agrega("FECHA", r.FECHA)
                                                  .Agrega("NOMBRE", r.NOMBRE)
                                                  .Agrega("APELLIDO", r.APELLIDO)
                                                  .Agrega("ID_SUCURSAL", r.ID_SUCURSAL)
                                                  .Agrega("CODIGO_TRAB", r.CODIGO_TRAB)
                                                  .Agrega("ID_PERFIL", r.ID_PERFIL)
                                                  .Agrega("DNI", r.DNI)
                                                  .Agrega("ID_MATRIZACCESO", r.ID_MATRIZACCESO)
                                                  .Agrega("ID_USUARIOING", r.ID_USUARIOING)
                                                  .Agrega("DIRECTORIO", r.DIRECTORIO)
                                                  .Agrega("HABILITADO", r.HABILITADO)
                                                  .Agrega("INTENTOS", r.INTENTOS)
                                                  .Agrega("ID_PERFIL_PRIVADA", r.ID_PERFIL_PRIVADA)
                                                  .Agrega("PASS_RESETEADA", r.PASS_RESETEADA)
                                                  .Agrega("MAIL", r.MAIL)
                                                  .Agrega("COTI_RRVV", r.COTI_RRVV)
                                                  .Agrega("COTI_PRIV", r.COTI_PRIV)
                                                  .Agrega("POL", r.POL)
                                                  .Agrega("PENS", r.PENS)
                                                  .Agrega("SETUP", r.SETUP)
                                                  .Agrega("RES", r.RES)
                                                  .Agrega("ID_LOCALIDAD", r.ID_LOCALIDAD)
                                                  .Agrega("ACCION", r.ACCION)
                                                  .Agrega("ID_CORR", rtl::IntToStr(ID_CORR)));
}
