#include "Catalogos_Comun.h"

#include <QGroupBox>

#include "COT_GENERALES.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"
#include "ui/Grid.h"
#include "ui/Host.h"

namespace catalogos {

std::string MayusculasAZ(std::string texto)
{
    for (char& c : texto)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return texto;
}

int FilasRespuesta(const T_ComboBox_line& respuesta)
{
    int filas = 0;
    while (filas < T_ComboBox_line::Rows && !rtl::Trim(respuesta.at(filas, 0)).empty()) ++filas;
    return filas;
}

int Cuenta(const std::string& celda)
{
    return rtl::StrToIntDef(rtl::Trim(celda), 0);
}

std::string FechaServidor()
{
    return rtl::FormatDateTime("dd/mm/yyyy", NOWSYS());
}

std::string MomentoServidor()
{
    return rtl::FormatDateTime("dd/mm/yyyy hh:nn:ss", NOWSYS());
}

void Informa(QWidget* owner, const std::string& texto)
{
    ui::MessageDlg(texto, ui::MsgDlgType::Information, {ui::MsgDlgBtn::OK}, owner);
}

void Error(QWidget* owner, const std::string& texto)
{
    ui::MessageDlg(texto, ui::MsgDlgType::Error, {ui::MsgDlgBtn::OK}, owner);
}

bool Pregunta(QWidget* owner, const std::string& texto)
{
    return ui::MessageDlg(texto, ui::MsgDlgType::Confirmation, {ui::MsgDlgBtn::Yes, ui::MsgDlgBtn::No}, owner) ==
           ui::mrYes;
}

std::string TextoResultado(const TResultadoTransaccion& resultado)
{
    if (!resultado.error.empty()) return "Problemas";
    return resultado.exito ? "Se ha actualizado exitosamente la informacion" : "No se pudo actualizar la informacion.";
}

void DimensionaGrilla(ui::TStringGrid* grid, int filas)
{
    grid->RowCount = filas > 0 ? filas + 1 : 2;
    grid->setEnabled(filas > 0);
}

QGroupBox* Grupo(const char* nombre, const char* titulo, QWidget* parent)
{
    auto* grupo = new QGroupBox(QString::fromUtf8(titulo), parent);
    grupo->setObjectName(nombre);
    return grupo;
}

}  // namespace catalogos
