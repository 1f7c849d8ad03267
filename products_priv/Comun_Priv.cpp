/*
 * Small helpers for reading numbers, wording refusals, filling parameter blocks and building an
 * option grid. The number readers turn unreadable text into 0, so a caller that must tell it from
 * a real zero has to check the text itself.
 */
#include "Comun_Priv.h"


#include "COT_GENERALES.h"
#include "COT_Rutinas.h"
#include "ui/Grid.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"
#include "ui/Host.h"

namespace productos_priv {

int Entero(const std::string& celda)
{
    return rtl::StrToIntDef(rtl::Trim(celda), 0);
}

double Numero(const std::string& texto)
{
    const double valor = Numero_StrtoFloat(texto);
    // -99999 is how Numero_StrtoFloat reports unreadable text.
    return valor == -99999 ? 0 : valor;
}

std::string ComoEscribir(const std::string& escrito)
{
    return ComoEscribirNumero(rtl::Trim(escrito));
}

std::string Rechazo(const std::string& texto, const std::string& campo, const std::string& escrito)
{
    // Avoids a double full stop: both "Dato errado" and "Dato errado." with field "Tasa" give
    // "Dato errado. Revise: Tasa."
    const bool punto = !texto.empty() && texto.back() == '.';
    return texto + (punto ? " " : ". ") + "Revise: " + campo + "." + ComoEscribir(escrito);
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
    // The fillers go in first, so entries after the last pair stay valid. The pairs must fit in
    // the block.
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
