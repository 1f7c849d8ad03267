// The statements of the commission saves against a recording stand-in that
// answers two premium limits, one temporality limit and group 4.
#include <gtest/gtest.h>

#include "COT_GENERALES.h"
#include "RecordingPeer.h"
#include "SETUP_Comisiones_Priv.h"
#include "ui/testing/ScriptedHost.h"

namespace {

using ui::MsgDlgType;
using Pasos = std::vector<std::string>;
using Pares = std::vector<std::pair<std::string, std::string>>;

// Drives the form without a database: the peer answers by statement name and records the calls, so
// the tests check which statements go out, in which order and with which parameters. One
// temporality limit means two brackets, two premium limits mean three.
class SETUP_Comisiones_Pasos : public ::testing::Test {
protected:
    // `falla` names the statement to be refused. The fixed answers come first, so a statement that
    // gets one of them cannot be made to fail this way.
    void responde(const std::string& falla)
    {
        peer.setScript([falla](const RecordedCall& call) {
            const std::string nombre = Sentencia(call);
            if (nombre == "Q_FechaSystem") return PeerAnswer::rows({{"15/03/2025 10:20:30"}});
            if (nombre == "Q_SelTramos_Comi") return PeerAnswer::rows({{"1", "1", "50000"}, {"1", "2", "150000"}});
            if (nombre == "Q_SelTramos_Temp") return PeerAnswer::rows({{"1", "1", "5"}});
            if (nombre == "Q_Comisiones") return PeerAnswer::rows({{"4", "1.5", "0.75", "40"}});
            if (nombre == "Q_Max_ID_Comi" || nombre == "Q_Max_TramosTemp") return PeerAnswer::rows({{"4"}});
            if (nombre == "Q_Comi_Det") {
                const Pares p = Parametros(call);
                // Only temporality bracket 1 has stored pairs; for other brackets the call falls
                // through to the general answers below.
                if (p.at(2).second == "1") return PeerAnswer::rows({{"4", "1", p.at(1).second, "2.5", "1"}});
            }
            if (nombre == falla) return PeerAnswer::result("SQL no se pudo grabar");
            if (call.method == "querie_in") return PeerAnswer::result("vacio");
            return PeerAnswer::result("Exito");
        });
    }
    // The statements since `desde`, server time left out.
    Pasos desde(std::size_t inicio) const
    {
        // `inicio` is a position in the recorded sequence, taken from the number of calls before
        // the click.
        Pasos pasos;
        const Pasos todo = peer.sequence();
        for (std::size_t i = inicio; i < todo.size(); ++i)
            if (todo[i] != "Q_FechaSystem") pasos.push_back(todo[i]);
        return pasos;
    }

    RecordingPeer peer;
    ClientePeer cliente{peer};
    ui::ScriptedHost host;
};

// Saves three temporality brackets where two were stored, once with success and once with the pair
// inserts refused. The statements are the same up to the last: a refused insert does not cut the
// save short, and the outcome is decided at the end by commit or rollback.
TEST_F(SETUP_Comisiones_Pasos, LaTemporalidadRetiraLosParesMayoresYPoneSusLimitesAlFinal)
{
    for (const std::string falla : {"", "Q_Ins_Comi_Detalle"}) {
        SCOPED_TRACE(falla);
        responde(falla);
        TF_SETUP_Comisiones_Priv f;
        f.FormShow();
        host.expectMessage("¿Desea modificar los tramos de Temporalidad?", MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        f.ModificarClick(f.Temporalidad);
        f.Temporalidad.Cuenta->Text = "3";
        f.CuentaClick(f.Temporalidad);
        // The count 3 needs two limits; the added one is the limit above it plus one year, 5 + 1.
        EXPECT_EQ(f.Temporalidad.Grilla->Cells[2][2].str(), "6");
        host.expectMessage("¿Desea Guardar los nuevos tramos de Temporalidad?", MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        host.expectMessage(falla.empty() ? "Se han guardado nuevos Tramos de Temporalidad."
                                         : "No se pudo actualizar la informacion.");
        const std::size_t inicio = peer.calls().size();
        f.GuardarClick(f.Temporalidad);
        host.verifyAllShown();

        Pasos esperados = {"Q_Update_inicia", "Q_NoVig_TramosTemp", "Q_Max_TramosTemp",
                           "Q_Comi_NoVigTramosMayoresTemp", "Q_Max_ID_Comi", "Q_Comisiones",
                           "Q_NoVig_Comi_General", "Q_Ins_Comi_General"};
        // Three premium by three temporality brackets make nine pairs, each looked up before it is
        // inserted.
        for (int par = 0; par < 3 * 3; ++par) esperados.insert(esperados.end(), {"Q_Comi_Det", "Q_Ins_Comi_Detalle"});
        esperados.insert(esperados.end(), {"Q_Ins_TramosTemp", "Q_Ins_TramosTemp"});
        esperados.push_back(falla.empty() ? "Q_Update_Acepta" : "Rollback_Transaction");
        Pasos enviados = desde(inicio);
        // Cut to the expected length, so what is sent after the commit or rollback is not
        // compared.
        enviados.resize(std::min(enviados.size(), esperados.size()));
        EXPECT_EQ(enviados, esperados);
        EXPECT_EQ(f.Temporalidad.Guardar->isEnabled(), !falla.empty()) << "a refused save keeps edit mode";
    }
    Pares insertados, limites;
    // Goes over the calls of both runs and keeps the parameters of the first insert of each kind,
    // which belong to the successful run.
    for (const RecordedCall& call : peer.calls()) {
        if (Sentencia(call) == "Q_Ins_Comi_Detalle" && insertados.empty()) insertados = Parametros(call);
        if (Sentencia(call) == "Q_Ins_TramosTemp" && limites.empty()) limites = Parametros(call);
        if (Sentencia(call) == "Q_Comi_NoVigTramosMayoresTemp") {
            EXPECT_EQ(Parametros(call), (Pares{{"TRAMO_PERIODO", "3"}}));
        }
    }
    // Group 5 is the highest stored number, 4, plus one. The commission 2.5 was copied from the
    // stored pair.
    EXPECT_EQ(insertados, (Pares{{"ID_GRUPO", "5"}, {"TRAMO_PRIMA", "1"}, {"TRAMO_PERIODO", "1"},
                                 {"COMISION", "2.5"}, {"PREMIO", "1"}}));
    // CORR counts on in the same way from 4 to 5, and the creation date is the server time without
    // its hour.
    EXPECT_EQ(limites, (Pares{{"CORR", "5"}, {"Tramo", "1"}, {"Limite", "5"}, {"Vigente", "S"},
                              {"ID_USUARIOCREA", std::to_string(UsuarioConectado)}, {"FECHA_CREA", "15/03/2025"},
                              {"ID_USUARIOELIM", "1"}, {"FECHAELIM", "01/01/1899"}}));
}

// The order checked is that of the inserts: temporality outside, premium inside, 2 x 3 = 6 pairs.
TEST_F(SETUP_Comisiones_Pasos, InicializaRecorreTemporalidadYDentroPrima)
{
    responde("");
    TF_SETUP_Comisiones_Priv f;
    f.FormShow();
    host.expectMessage("¿Desea Inicializar parametros de comisones?", MsgDlgType::Confirmation).answer(ui::mrYes);
    host.expectMessage("Proceso de inicializacion terminado con exito");
    const std::size_t inicio = peer.calls().size();
    f.BB_InicializaClick();
    host.verifyAllShown();
    std::vector<std::pair<std::string, std::string>> orden;
    const std::vector<RecordedCall> llamadas = peer.calls();
    for (std::size_t i = inicio; i < llamadas.size(); ++i) {
        const RecordedCall& call = llamadas[i];
        // In this insert, parameter 2 is the temporality bracket and parameter 1 the premium
        // bracket, so an entry reads as outer and inner index.
        if (Sentencia(call) == "Q_Ins_Comi_Detalle")
            orden.push_back({Parametros(call).at(2).second, Parametros(call).at(1).second});
    }
    EXPECT_EQ(orden, (std::vector<std::pair<std::string, std::string>>{
                         {"1", "1"}, {"1", "2"}, {"1", "3"}, {"2", "1"}, {"2", "2"}, {"2", "3"}}));

    // A refused initialisation reloads nothing.
    responde("Q_Ins_Comi_General");
    host.expectMessage("¿Desea Inicializar parametros de comisones?", MsgDlgType::Confirmation).answer(ui::mrYes);
    host.expectMessage("No se pudo actualizar la informacion.");
    const std::size_t antes = peer.calls().size();
    f.BB_InicializaClick();
    host.verifyAllShown();
    const Pasos pasos = desde(antes);
    // A rollback in last place means that, apart from the server time, nothing was asked for
    // afterwards.
    EXPECT_EQ(pasos.back(), "Rollback_Transaction");
    EXPECT_EQ(std::count(pasos.begin(), pasos.end(), "Q_Comisiones_Detalle"), 0);
}

}  // namespace
