#include "ReferenciaMensual.h"

#include "COT_GENERALES.h"
#include "NumeroTecleado.h"
#include "Proxi_DataSnap_Cliente.h"
#include "rtl/SysUtils.h"
#include "ui/Host.h"

namespace referencia {

namespace {

// The refusal `texto` of the value, naming its field when the text does not.
std::string Rechazo(const TValorTecleado& valor, const std::string& texto)
{
    return valor.Campo.empty() ? texto : texto + " Campo: " + valor.Campo + ".";
}

}  // namespace

std::string RevisaValores(const std::vector<TValorTecleado>& valores)
{
    std::vector<double> numeros;
    for (const TValorTecleado& valor : valores) {
        const std::optional<double> numero = LeeNumero(valor.Texto);
        if (!numero) return Rechazo(valor, valor.NoEsNumero) + ComoEscribirNumero(valor.Texto);
        numeros.push_back(*numero);
    }
    for (std::size_t i = 0; i < valores.size(); ++i)
        if (!(numeros[i] > 0)) return Rechazo(valores[i], valores[i].NoEsPositivo);
    for (const TValorTecleado& valor : valores)
        if (DecimalesTecleados(valor.Texto) > 3) return Rechazo(valor, valor.MasDe3Decimales);
    return {};
}

bool GrabaNuevaVersion(QWidget* owner, const TNuevaVersion& pasos, const std::string& textoExito)
{
    const TResultadoTransaccion resultado = EjecutaTransaccion([&](TTransaccion& t) {
        t.Update(pasos.Retira, pasos.ParamsRetira);

        T_Param_Query_Cliente Params1;
        Inicializa_Params(Params1);
        T_ComboBox_line Maximo;
        Call_Query(pasos.Max, Params1, Maximo);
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
