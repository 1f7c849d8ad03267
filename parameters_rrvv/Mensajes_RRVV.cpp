/*
 * Picks the text that closes a save, shows it through the shared message box and hands back the
 * commit flag so callers can branch on it.
 */
#include "Mensajes_RRVV.h"

#include "COT_Utiles.h"

namespace mensajes_rrvv {

const char* const TextoProblemas = "Se han producido problemas en el proceso. Intente nuevamente";

bool InformaResultado(QWidget* owner, const TResultadoTransaccion& resultado, const std::string& exito,
                      const std::string& error, const std::string& falla)
{
    Informa(owner, resultado.exito ? exito : !resultado.error.empty() ? error : falla);
    return resultado.exito;
}

}  // namespace mensajes_rrvv
