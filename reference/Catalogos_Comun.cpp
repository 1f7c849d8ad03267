/*
 * Small stateless helpers: two work on text, one words a save's result, and the last two size a
 * grid and build a titled group box.
 */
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
    // Goes byte by byte; the bytes of a UTF-8 "ñ" fall outside a to z, so they pass unchanged.
    for (char& c : texto)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return texto;
}


int Cuenta(const std::string& celda)
{
    return rtl::StrToIntDef(rtl::Trim(celda), 0);
}






std::string TextoResultado(const TResultadoTransaccion& resultado)
{
    // Tested first, so an error text wins even when exito is true.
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
