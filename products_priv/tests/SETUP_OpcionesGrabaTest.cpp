// Saving the valid-option set against a recording stand-in: the statements
// of a save, and what a refused step or a raised error leave on screen.
#include <gtest/gtest.h>

#include "COT_GENERALES.h"
#include "RecordingPeer.h"
#include "SETUP_Opciones.h"
#include "ui/testing/ScriptedHost.h"

namespace {

using ui::MsgDlgType;
using Pasos = std::vector<std::string>;

// The tests choose the server's answers with responde(), load a form, change its option set in
// memory and let graba() press save and return the statements sent. `peer` keeps recording across
// cases and forms, so graba() cuts out only its own part. `cliente` is built on `peer` and must be
// declared after it.
class SETUP_Opciones_Graba : public ::testing::Test {
protected:
    // A server whose set holds PG5 and AJ2.00; `falla` answers a refusal,
    // and a highest group of "x" is no number.
    void responde(const std::string& falla, const std::string& maximo)
    {
        // Captured by value because the script runs long after responde() has returned. The order
        // of the tests counts: the time, the option set and the highest group are answered before
        // `falla` is looked at, so naming one of those there has no effect.
        peer.setScript([falla, maximo](const RecordedCall& call) {
            const std::string nombre = Sentencia(call);
            if (nombre == "Q_FechaSystem") return PeerAnswer::rows({{"15/03/2025 10:20:30"}});
            if (nombre == "Q_OpcionesValidas")
                return PeerAnswer::rows({{"PG5", "1", "PG", "5 años", "", "", "", "", ""},
                                         {"AJ2.00", "1", "AJ", "", "", "", "2.00 %", "", ""}});
            // Three situations: "" means no group exists yet, "3" is a normal highest group, and
            // "x" comes back as a row that cannot be converted.
            if (nombre == "Q_Max_OpcionesOpc")
                return maximo.empty() ? PeerAnswer::result("vacio") : PeerAnswer::rows({{maximo}});
            if (nombre == falla) return PeerAnswer::result("SQL no se pudo grabar");
            if (call.method == "querie_in") return PeerAnswer::result("vacio");
            return PeerAnswer::result("Exito");
        });
    }
    // What the save sent, from the begin on.
    Pasos graba(TF_SETUP_Opciones& f, const std::string& mensaje)
    {
        // The number of calls so far is the index where this save starts, which leaves out the
        // load and earlier saves.
        const std::size_t antes = peer.calls().size();
        host.expectMessage("Grabara las opciones validas. ¿Desea continuar?", MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        host.expectMessage(mensaje);
        f.BB_GrabarClick();
        host.verifyAllShown();
        Pasos pasos;
        const Pasos todo = peer.sequence();
        // The time query is dropped, so the expected lists hold only the steps of the transaction.
        for (std::size_t i = antes; i < todo.size(); ++i)
            if (todo[i] != "Q_FechaSystem") pasos.push_back(todo[i]);
        return pasos;
    }

    RecordingPeer peer;
    ClientePeer cliente{peer};
    ui::ScriptedHost host;
};

TEST_F(SETUP_Opciones_Graba, CadaRespuestaDecideElFinalYUnFalloDejaElAviso)
{
    struct Caso {
        std::string falla, maximo;
        Pasos pasos;
        std::string mensaje;
        bool aviso;  // the notice still shows: nothing was saved
    };
    // Three inserts, one per option in the set: PG5, PG10 and the AJ2.00 that came with the load.
    const Pasos completa = {"Q_Update_inicia", "Q_Max_OpcionesOpc", "Q_NoVig_Opciones", "Q_Ins_Opciones", "Q_Ins_Opciones",
                            "Q_Ins_Opciones"};
    // Takes the list by value, so `completa` stays unchanged and calls can be nested to append two
    // endings.
    auto con = [](Pasos pasos, const std::string& fin) {
        pasos.push_back(fin);
        return pasos;
    };
    // A refused insert does not cut the save short: all three are still sent and the rollback
    // replaces the accept. A refused accept is itself followed by a rollback. With "x" the save
    // stops before the old set is retired, and the message differs because an error was raised,
    // not a refusal returned.
    const std::vector<Caso> casos = {
        {"", "3", con(completa, "Q_Update_Acepta"), "Se ha guardado la informacion con exito.", false},
        {"Q_Ins_Opciones", "3", con(completa, "Rollback_Transaction"), "No se pudo actualizar la informacion.", true},
        {"Q_Update_Acepta", "3", con(con(completa, "Q_Update_Acepta"), "Rollback_Transaction"),
         "No se pudo actualizar la informacion.", true},
        {"", "x", {"Q_Update_inicia", "Q_Max_OpcionesOpc", "Rollback_Transaction"},
         "Problemas para guardar la informacion. Intente nuevamente.", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.falla + "/" + c.maximo);
        responde(c.falla, c.maximo);
        TF_SETUP_Opciones f;
        f.FormShow();
        f.Pestana("PG").Grilla->Row = 0;
        host.expectMessage("Eliminara 5 años ¿Desea continuar?", MsgDlgType::Confirmation).answer(ui::mrYes);
        // Removing through the screen's own method puts the notice up, so the check after the save
        // can tell a kept notice from a cleared one.
        f.EliminaOpcion(f.Pestana("PG"));  // the plan check answers "vacio"
        // Having no selection does not drop the tab's options: AJ2.00 is still among the three
        // inserts.
        f.Pestana("AJ").Selector->ItemIndex = -1;
        f.Pestana("PG").Validas = {{"PG5", "5 años"}, {"PG10", "10 años"}};
        f.Pestana("DV").Selector->ItemIndex = -1;
        EXPECT_EQ(graba(f, c.mensaje), c.pasos);
        EXPECT_EQ(!f.Mensaje_Grabar->isHidden(), c.aviso);
        // The wait cursor must be released on the failing paths too.
        EXPECT_TRUE(host.hourglassBalanced());
    }
}

TEST_F(SETUP_Opciones_Graba, ElPrimerGrupoEsUnoYUnSetVacioSoloRetira)
{
    // An empty maximum stands for a server without any group, so numbering has to start at 1.
    responde("", "");
    TF_SETUP_Opciones f;
    f.FormShow();
    f.Pestana("AJ").Validas.clear();
    graba(f, "Se ha guardado la informacion con exito.");
    for (const RecordedCall& call : peer.calls())
        if (Sentencia(call) == "Q_Ins_Opciones") {
            EXPECT_EQ(Parametros(call).at(0), (std::pair<std::string, std::string>{"ID_GRUPO", "1"}));
            // The rows carry the server's time exactly as the script answered it, not the local
            // clock.
            EXPECT_EQ(Parametros(call).at(3).second, "15/03/2025 10:20:30");
        }

    // With the last option gone the save still begins, retires the previous set and accepts, but
    // inserts nothing.
    f.Pestana("PG").Validas.clear();
    EXPECT_EQ(graba(f, "Se ha guardado la informacion con exito."),
              (Pasos{"Q_Update_inicia", "Q_Max_OpcionesOpc", "Q_NoVig_Opciones", "Q_Update_Acepta"}));
}

TEST_F(SETUP_Opciones_Graba, UnaFallaDeLaConsultaDePlanesVaAlCuadroDeErrorYNoQuitaNada)
{
    responde("", "3");
    TF_SETUP_Opciones f;
    f.FormShow();
    // Replaced after FormShow, so PG5 is already on the tab when the plan query fails.
    peer.setScript([](const RecordedCall& call) {
        if (Sentencia(call) == "Q_Opcion_Esta_en_Plan") return PeerAnswer::error("SQL sin conexion");
        return PeerAnswer::result("Exito");
    });
    host.expectMessage("Eliminara 5 años ¿Desea continuar?", MsgDlgType::Confirmation).answer(ui::mrYes);
    // The user sees a general text in the error box, not the server's own "SQL sin conexion".
    host.expectError("La base de datos rechazó la operación. Revise los datos e intente nuevamente.");
    f.EliminaOpcion(f.Pestana("PG"));
    host.verifyAllShown();
    // PG5 stays because the removal needs an answer from the plan query first, and with nothing
    // removed there is no unsaved change to announce.
    EXPECT_EQ(f.Pestana("PG").Validas.size(), 1u);
    EXPECT_TRUE(f.Mensaje_Grabar->isHidden());
}

}  // namespace
