#include "Mensajes_RRVV.h"

#include "COT_Utiles.h"
#include "ui/Host.h"

namespace mensajes_rrvv {

const char* const TextoProblemas = "Se han producido problemas en el proceso. Intente nuevamente";

void Informa(QWidget* owner, const std::string& texto)
{
    ui::MessageDlg(texto, ui::MsgDlgType::Information, {ui::MsgDlgBtn::OK}, owner);
}

void Advierte(QWidget* owner, const std::string& texto)
{
    ui::MessageDlg(texto, ui::MsgDlgType::Warning, {ui::MsgDlgBtn::OK}, owner);
}

bool Pregunta(QWidget* owner, const std::string& texto)
{
    return ui::MessageDlg(texto, ui::MsgDlgType::Confirmation, {ui::MsgDlgBtn::Yes, ui::MsgDlgBtn::No}, owner) ==
           ui::mrYes;
}

bool InformaResultado(QWidget* owner, const TResultadoTransaccion& resultado, const std::string& exito,
                      const std::string& error, const std::string& falla)
{
    Informa(owner, resultado.exito ? exito : !resultado.error.empty() ? error : falla);
    return resultado.exito;
}

}  // namespace mensajes_rrvv
