// A call the server refuses. `code` is the stable upper-case word the answer
// begins with; `text` is Spanish, readable, and never repeats what the client
// sent. The code words:
//
//   AUTENTICACION        missing or wrong HTTP Basic credentials (HTTP 401)
//   SOLICITUD            not a well-formed HTTP request, e.g. two different
//                        Content-Length headers (HTTP 400; the connection closes)
//   METODO_DESCONOCIDO   no such server method or path (HTTP 404)
//   SESION_DESCONOCIDA   the dssession is not (or no longer) known
//   SESIONES             too many open sessions
//   DEMASIADO_GRANDE     the body is over the size limit (HTTP 413)
//   ANIDAMIENTO          the body or the request nests JSON too deep
//   JSON                 the body or the request argument is not what the method takes
//   SENTENCIA_DESCONOCIDA, SENTENCIA_TIPO   unknown statement / query sent as write or back
//   PARAMETROS           a parameter of the statement is missing from the request,
//                        or the request has more than 151 pairs
//   VALOR                a value the statement's rules or checks do not accept (Values.h)
//   EN_USO               retiring what a current user still holds
//   SIN_SESION           the session has not logged in (only the login's reads run)
//   SIN_DERECHO          the session's mode or the user's rights do not allow the statement,
//                        or a session that is no administrator's writes an administrator's rows
//   TRANSACCION          begin while one is open, commit with none open
//   TRANSACCION_VENCIDA  the transaction was rolled back by its clock (no
//                        write for the timeout, or open past its lifetime);
//                        writes and the commit are refused until a rollback
//   INTENTOS             too many wrong current passwords in one session
//   OCUPADO              the database stayed locked by another session, or too many
//                        logins (of the address, or in all) or calls of the session wait
//   REGISTRO             the user's failed logins cannot be recorded now (a full disk)
//   SQL                  the database refused the statement (and after it rolled
//                        back the session's transaction itself, every write until a rollback)
//   USUARIO_PROPIO       a session tried to retire its own user
//   ULTIMO_ADMINISTRADOR the statement would retire the last current administrator
//   INTERNO              anything unexpected
#pragma once

#include <stdexcept>
#include <string>

namespace zozsrv {

class Refusal : public std::runtime_error {
public:
    Refusal(std::string code, std::string text)
        : std::runtime_error(code + " " + text), code(std::move(code)), text(std::move(text)) {}
    std::string code;
    std::string text;
};

}  // namespace zozsrv
