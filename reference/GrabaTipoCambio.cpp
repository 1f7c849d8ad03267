/*
 * Saves a day's exchange rates in a fixed order: check both typed rates, ask the user, then retire
 * the day's current version and insert the new one. A refused rate or a declined question returns
 * false before any save step is prepared. The day comes from the shared Seleccion, MesSelect and
 * AnnoSelect; `dia` only words the question.
 */
#include "GrabaTipoCambio.h"

#include "COT_GENERALES.h"
#include "CampoNumero.h"
#include "ReferenciaMensual.h"
#include "SETUP_TipoCambio.h"
#include "rtl/SysUtils.h"
#include "ui/Forms.h"

namespace SETUP_TipoCambio {

void DeclaraTasas(ui::TEdit* compra, ui::TEdit* venta)
{
    DeclaraNumero(compra, "Tipo de Cambio de Compra", referencia::TipoValorMensual());
    DeclaraNumero(venta, "Tipo de Cambio de Venta", referencia::TipoValorMensual());
}

bool GrabaTipoCambio(ui::TForm* dialogo, const ui::TEdit* compra, const ui::TEdit* venta, const std::string& dia,
                     const TComoGraba& como)
{
    const referencia::TValoresLeidos leidos = referencia::RevisaValores({
        {compra, "Tipo de Cambio de Compra no corresponde a un  numero.Intente nuevamente.",
         "Error: Tipo de Cambio de Compra debe ser mayor a cero.",
         "Tipo de Cambio de Compra tiene mas de 3 decimales.Intente nuevamente."},
        {venta, "Tipo de Cambio de Venta no corresponde a un  numero.Intente nuevamente.",
         "Error: Tipo de Cambio de Venta debe ser mayor a cero.",
         "Tipo de Cambio de Venta tiene mas de 3 decimales.Intente nuevamente."},
    });
    // Valores is read only past this point, in the order of the list above: 0 is compra, 1 is
    // venta.
    if (!leidos.Rechazo.empty()) {
        referencia::Informa(dialogo, leidos.Rechazo);
        return false;
    }
    // The rates read are the rates sent.
    const std::string COMPRA = TextoNumero(leidos.Valores[0]);
    const std::string VENTA = TextoNumero(leidos.Valores[1]);
    if (!referencia::Confirma(dialogo, "Grabara el Tipo de Cambio del " + dia + ". ¿Desea Continuar?")) return false;

    // One copy of the day serves both the retiring and the inserting query, so the two address the
    // same date.
    const std::string DIA = std::to_string(Seleccion);
    const std::string MES = std::to_string(MesSelect);
    const std::string ANNO = std::to_string(AnnoSelect);

    referencia::TNuevaVersion pasos;
    pasos.Retira = "Q_UpdateTC";
    Inicializa_Params(pasos.ParamsRetira);
    pasos.ParamsRetira[0] = {"DIA", DIA};
    pasos.ParamsRetira[1] = {"MES", MES};
    pasos.ParamsRetira[2] = {"ANNO", ANNO};
    pasos.Max = "Q_Max_TC";
    pasos.Inserta = "Q_Ins_TC";
    // Filled in through a callback because the id and the time are handed over by the save itself.
    // It captures locals by reference, so it must not be kept beyond this call.
    pasos.LlenaInserta = [&](T_Param_Query_Cliente& Params, int id, rtl::TDateTime ahora) {
        Params[0] = {"ID_TC", std::to_string(id)};
        Params[1] = {"DIA", DIA};
        Params[2] = {"MES", MES};
        Params[3] = {"ANNO", ANNO};
        Params[4] = {"ID_USUARIO", std::to_string(UsuarioConectado)};
        Params[5] = {"FECHA_CREADO", rtl::FormatDateTime(como.FormatoFecha, ahora)};
        // TC holds the selling rate; the buying rate goes to TC_COMPRA below.
        Params[6] = {"TC", VENTA};
        Params[7] = {"ID_VIGENTE", "S"};
        Params[8] = {"TC_COMPRA", COMPRA};
    };
    return referencia::GrabaNuevaVersion(dialogo, pasos, como.TextoExito);
}

}  // namespace SETUP_TipoCambio
