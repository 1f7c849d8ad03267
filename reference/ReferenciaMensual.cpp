/*
 * Reads and checks typed amounts for the monthly dialogs and stores a new version of a period's
 * row. RevisaValores reads the fields once, lets Falla sort the readings into failure classes, and
 * then either joins the refusals or hands back the numbers, so a caller never gets both.
 * GrabaNuevaVersion takes its queries from the caller and runs them as retire, highest id, insert
 * inside one transaction. Informa and Confirma put their text in the shared Mensaje before showing
 * it.
 */
#include "ReferenciaMensual.h"

#include "COT_GENERALES.h"
#include "CampoNumero.h"
#include "Proxi_DataSnap_Cliente.h"
#include "rtl/SysUtils.h"
#include "ui/Controls.h"
#include "ui/Host.h"

namespace referencia {

namespace {

// Why a value fails, in the order the checks meet it.
enum class TFalla { Ninguna, NoEsNumero, NoPositivo, Decimales, Rango };

// A failed reading is classed only by the opening words of Motivo, so these prefixes must stay in
// step with the texts LeeCampo produces. A reason that matches none of them is classed as Rango.
TFalla Falla(const TLecturaNumero& lectura)
{
    // Ninguna requires a stored value above zero, which is what lets RevisaValores dereference
    // Valor later. An accepted 0 becomes NoPositivo.
    if (lectura.Acepta()) return lectura.Valor && *lectura.Valor > 0 ? TFalla::Ninguna : TFalla::NoPositivo;
    const auto empieza = [&](const char* motivo) { return lectura.Motivo.rfind(motivo, 0) == 0; };
    if (empieza("no corresponde a un numero") || empieza("no fue ingresado")) return TFalla::NoEsNumero;
    if (empieza("no puede ser negativo")) return TFalla::NoPositivo;
    if (empieza("admite a lo mas")) return TFalla::Decimales;
    return TFalla::Rango;  // out of range; a fraction, were the field whole
}

// The refusal `texto` of the value, naming its field when the text does not.
std::string Rechazo(const TValorTecleado& valor, const std::string& texto)
{
    if (valor.TextosNombranCampo) return texto;
    const std::optional<TCampoNumero> campo = CampoNumero(valor.Campo);
    return texto + " Campo: " + (campo ? campo->Nombre : std::string()) + ".";
}

}  // namespace

TTipoNumero TipoValorMensual()
{
    return TTipoNumero::Decimal(3, 0, 999999999999.999);
}

TValoresLeidos RevisaValores(const std::vector<TValorTecleado>& valores, TOrdenRevision orden)
{
    // Both vectors run parallel to valores: index i is the same field in the three of them.
    std::vector<TLecturaNumero> lecturas;
    std::vector<TFalla> fallas;
    for (const TValorTecleado& valor : valores) {
        lecturas.push_back(LeeCampo(valor.Campo));
        fallas.push_back(Falla(lecturas.back()));
    }
    // Every value refused is named at once, each with its own text: those
    // that are no number first, then those not above zero, then the others in
    // the order given.
    const std::vector<TFalla> turnos = orden == TOrdenRevision::DecimalesAntesDeRango
                                           ? std::vector<TFalla>{TFalla::NoEsNumero, TFalla::NoPositivo,
                                                                 TFalla::Decimales, TFalla::Rango}
                                           : std::vector<TFalla>{TFalla::NoEsNumero, TFalla::NoPositivo,
                                                                 TFalla::Rango, TFalla::Decimales};
    TValoresLeidos leidos;
    // Classes outside, fields inside: for a first value out of range, a second that is no number
    // and a third of 0, the lines come out second, third, first. Ninguna is in no turn, so
    // accepted values add no text.
    for (TFalla falla : turnos)
        for (std::size_t i = 0; i < valores.size(); ++i) {
            if (fallas[i] != falla) continue;
            const TValorTecleado& valor = valores[i];
            std::string texto;
            if (falla == TFalla::NoEsNumero)
                texto = Rechazo(valor, valor.NoEsNumero) + lecturas[i].Sugerencia;
            else if (falla == TFalla::NoPositivo)
                texto = Rechazo(valor, valor.NoEsPositivo);
            else if (falla == TFalla::Decimales)
                texto = Rechazo(valor, valor.MasDeDecimales);
            else
                texto = valor.FueraDeRango.empty() ? RechazoCampo(valor.Campo, lecturas[i])
                                                   : Rechazo(valor, valor.FueraDeRango);
            leidos.Rechazo.append(leidos.Rechazo.empty() ? "" : "\r").append(texto);
        }
    // Valores stays empty on a refusal, so callers must look at Rechazo before indexing it.
    if (!leidos.Rechazo.empty()) return leidos;
    for (const TLecturaNumero& lectura : lecturas) leidos.Valores.push_back(*lectura.Valor);
    return leidos;
}

bool GrabaNuevaVersion(QWidget* owner, const TNuevaVersion& pasos, const std::string& textoExito)
{
    const TResultadoTransaccion resultado = EjecutaTransaccion([&](TTransaccion& t) {
        t.Update(pasos.Retira, pasos.ParamsRetira);

        T_Param_Query_Cliente Params1;
        Inicializa_Params(Params1);
        T_ComboBox_line Maximo;
        Call_Query(pasos.Max, Params1, Maximo);
        // An answer of "41" gives the new row id 42. A raise here leaves the callback before the
        // insert is sent.
        const int id = rtl::StrToInt(rtl::Trim(Maximo[0][0])) + 1;  // an empty answer raises

        T_Param_Query_Cliente Params2;
        Inicializa_Params(Params2);
        pasos.LlenaInserta(Params2, id, NOWSYS());
        t.Insert(pasos.Inserta, Params2);
    });

    if (resultado.exito) {
        Informa(owner, textoExito);
        return true;
    }
    Informa(owner, resultado.error.empty() ? "No se pudo actualizar la informacion." : "Problemas");
    return false;
}

void Informa(QWidget* owner, const std::string& texto)
{
    Mensaje = texto;
    ui::MessageDlg(Mensaje, ui::MsgDlgType::Information, {ui::MsgDlgBtn::OK}, owner);
}

bool Confirma(QWidget* owner, const std::string& pregunta)
{
    Mensaje = pregunta;
    return ui::MessageDlg(Mensaje, ui::MsgDlgType::Confirmation, {ui::MsgDlgBtn::Yes, ui::MsgDlgBtn::No}, owner) ==
           ui::mrYes;
}

}  // namespace referencia
