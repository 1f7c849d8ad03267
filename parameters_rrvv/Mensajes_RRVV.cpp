#include "Mensajes_RRVV.h"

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

}  // namespace mensajes_rrvv
