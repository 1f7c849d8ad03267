#include "Comun_Priv.h"

#include "COT_GENERALES.h"
#include "COT_Rutinas.h"
#include "ui/Grid.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"
#include "ui/Host.h"

namespace productos_priv {

void Informa(QWidget* owner, const std::string& texto)
{
    ui::MessageDlg(texto, ui::MsgDlgType::Information, {ui::MsgDlgBtn::OK}, owner);
}

void Advierte(QWidget* owner, const std::string& texto)
{
    ui::MessageDlg(texto, ui::MsgDlgType::Warning, {ui::MsgDlgBtn::OK}, owner);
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

int FilasRespuesta(const T_ComboBox_line& respuesta)
{
    int filas = 0;
    while (filas < T_ComboBox_line::Rows && !rtl::Trim(respuesta.at(filas, 0)).empty()) ++filas;
    return filas;
}

int Entero(const std::string& celda)
{
    return rtl::StrToIntDef(rtl::Trim(celda), 0);
}

double Numero(const std::string& texto)
{
    const double valor = Numero_StrtoFloat(SacarComa(texto));
    return valor == -99999 ? 0 : valor;
}

std::string FechaServidor()
{
    return rtl::FormatDateTime("dd/mm/yyyy", NOWSYS());
}

std::string MomentoServidor()
{
    return rtl::FormatDateTime("dd/mm/yyyy hh:nn:ss", NOWSYS());
}

T_Param_Query_Cliente SinParametros()
{
    T_Param_Query_Cliente params;
    Inicializa_Params(params);
    return params;
}

T_Param_Query_Cliente Pares(std::initializer_list<std::pair<const char*, std::string>> pares)
{
    T_Param_Query_Cliente params;
    Inicializa_Params(params);
    int i = 0;
    for (const auto& [nombre, valor] : pares) params[i++] = {nombre, valor};
    return params;
}

ui::TStringGrid* GrillaOpciones(QWidget* padre, const char* nombre, int ancho)
{
    auto* grilla = new ui::TStringGrid(padre);
    grilla->setObjectName(nombre);
    grilla->ColCount = 1;
    grilla->FixedCols = 0;
    grilla->FixedRows = 0;
    grilla->RowCount = 1;
    grilla->ColWidths[0] = ancho;
    grilla->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grilla->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grilla->setCellPainter(DibujaCeldaCentrada);
    return grilla;
}

}  // namespace productos_priv
