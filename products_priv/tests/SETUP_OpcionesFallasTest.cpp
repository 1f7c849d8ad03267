// What the option screens do when the server fails them: the option screen's
// load and its creation of an option, and the maxima per coverage; against a
// real server (a table taken away, a trigger that refuses), or the recording
// stand-in where a server cannot fail that way.
#include <gtest/gtest.h>

#include "COT_GENERALES.h"
#include "RecordingPeer.h"
#include "SETUP_MASIVAOPC.h"
#include "SETUP_Opciones.h"
#include "SesionPrueba.h"
#include "TestServer.h"
#include "ui/testing/ScriptedHost.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;
using ui::MsgDlgType;

// Each test breaks one thing in the database through `server`, drives a form through its public
// members and then compares what the screen shows with what the tables hold. The dialogs a form
// will open are queued on `host` before the action that opens them, and verifyAllShown() then
// checks that they all appeared. The forms take no server argument, so the fixture's session has
// to exist before a test builds one.
class OpcionesFallas : public ::testing::Test {
protected:
    // Ordered by both columns, so two snapshots compare equal whenever the rows are the same,
    // whatever order the server would return them in.
    Rows codigos() const { return server.query("SELECT COD, ID_COD, DESC_COD FROM codigos ORDER BY 1, 2"); }

    // Declaration order matters: `sesion` is built from `server`, so the server must be
    // constructed first and destroyed last.
    zoztest::TestServer server;
    SesionPrueba sesion{server};
    ui::ScriptedHost host;
};

TEST_F(OpcionesFallas, UnaCargaFallidaAlAbrirEscondeGrabar)
{
    // Taken away before the form exists, so the very first load meets the missing table.
    server.exec("ALTER TABLE opciones_validas RENAME TO opciones_validas_aparte");
    TF_SETUP_Opciones f;
    host.expectMessage("Problemas al conectar con la base de datos. Cierre y vuelva a iniciar");
    f.FormShow();
    host.verifyAllShown();
    EXPECT_TRUE(f.BB_Grabar->isHidden());
    EXPECT_EQ(f.Pestana("GS").Selector->count(), 2) << "the catalogues before the failure are loaded";
    for (const TF_SETUP_Opciones::TPestana& p : f.Pestanas) {
        SCOPED_TRACE(p.Tipo->Codigo);
        // An empty grid keeps one row holding a single blank, so a row count of 1 does not mean
        // that the tab has an option.
        EXPECT_EQ(p.Grilla->RowCount.get(), 1);
        EXPECT_EQ(p.Grilla->Cells[0][0].str(), " ") << "the grids are drawn, empty";
    }
}

TEST_F(OpcionesFallas, AgregarSinElegirDiceQueElegir)
{
    TF_SETUP_Opciones f;
    f.FormShow();
    // Nothing is selected after the load, so each Agregar must stop at its warning. The three tabs
    // that speak of a period share one text, while DV and GS have their own.
    const std::vector<std::pair<std::string, std::string>> casos = {
        {"DB", "Debe seleccionar un periodo."},
        {"TP", "Debe seleccionar un periodo."},
        {"AJ", "Debe seleccionar un periodo."},
        {"DV", "Debe seleccionar una devolucion."},
        {"GS", "Debe seleccionar un Gasto de Sepelio."},
    };
    for (const auto& [tipo, mensaje] : casos) {
        SCOPED_TRACE(tipo);
        TF_SETUP_Opciones::TPestana& p = f.Pestana(tipo);
        const std::size_t antes = p.Validas.size();
        host.expectMessage(mensaje, MsgDlgType::Warning);
        p.Agregar->click();
        host.verifyAllShown();
        EXPECT_EQ(p.Validas.size(), antes);
    }
    // The notice of unsaved changes must stay down, since five refused additions changed nothing.
    EXPECT_TRUE(f.Mensaje_Grabar->isHidden());
}

// Creating "Periodo Garantizado 7" (or "Años Temporal 7") when one step
// fails: nothing is stored and nothing typed is thrown away (the value, the
// unsaved change of the valid-option set), so the same creation goes through
// once the server takes it.
TEST_F(OpcionesFallas, UnaCreacionQueFallaNoGuardaNadaYDejaLoTecleado)
{
    // The cases run one after another on the same server, so `deshace` must bring back exactly
    // what `falla` took away, or the next case starts from a broken database.
    struct Caso {
        const char* que;
        int tipo;  // item of the type selector: 0 PG, 1 TP
        const char* falla;  // SQL that makes the server fail
        const char* deshace;
        std::string mensaje;
    };
    // The message tells which step failed: the existence check, the write of the code row, or the
    // reading of the commission group, where an unreadable table and a missing current group end
    // alike. The last undo marks all rows 'S', which restores the table only as long as they all
    // start as 'S'.
    const Caso casos[] = {
        {"the existence check fails", 0, "ALTER TABLE codigos RENAME TO codigos_aparte",
         "ALTER TABLE codigos_aparte RENAME TO codigos", "Problemas para procesar la informacion. Intente nuevamente."},
        {"the server refuses the code row", 0,
         "CREATE TRIGGER rechaza BEFORE INSERT ON codigos BEGIN SELECT RAISE(ABORT, 'no'); END",
         "DROP TRIGGER rechaza", "No se pudo actualizar la informacion."},
        {"the commission group cannot be read", 1,
         "ALTER TABLE comisiones_general RENAME TO comisiones_general_aparte",
         "ALTER TABLE comisiones_general_aparte RENAME TO comisiones_general",
         "Problemas para guardar la informacion. Intente nuevamente."},
        {"no current commission group", 1, "UPDATE comisiones_general SET ID_VIGENTE = 'N'",
         "UPDATE comisiones_general SET ID_VIGENTE = 'S'", "Problemas para guardar la informacion. Intente nuevamente."},
    };
    // Taken once for all cases, so each case has to remove the option it finally creates.
    const Rows antes = codigos();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        TF_SETUP_Opciones f;
        f.FormShow();
        f.CB_OpcionAgrega->ItemIndex = c.tipo;
        f.Cambia_para_Agregar();
        f.CE_OpcionNueva->Text = "7";
        // An unsaved change of the valid-option set shows whether the screen read again.
        f.Pestana("PG").Selector->ItemIndex = 0;
        f.Pestana("PG").Validas.clear();
        // Broken only after FormShow, so the load succeeds and the failure falls on the creation
        // alone.
        server.exec(c.falla);
        // The wording depends on the type: a typed 7 gives "de 7 años" for PG but just "de 7" for
        // TP.
        const std::string pregunta = c.tipo == 0 ? "Agregara Periodo Garantizado de 7 años.¿Desea continuar?"
                                                 : "Agregara Periodo Temporal de 7.¿Desea continuar?";
        host.expectMessage(pregunta, MsgDlgType::Confirmation).answer(ui::mrYes);
        host.expectMessage(c.mensaje);
        f.BitBtn1Click();
        host.verifyAllShown();
        // Repaired before the checks because they read the tables themselves: in the first case
        // `codigos` is still renamed and could not be queried.
        server.exec(c.deshace);
        EXPECT_EQ(codigos(), antes);
        // A TP creation may also touch the discount rates, so a failed one must leave no TP7 row
        // there either.
        EXPECT_EQ(server.query("SELECT COUNT(*) FROM tasa_descuento_priv WHERE TRIM(ID_TEMPORAL) = 'TP7'"),
                  (Rows{{"0"}}));
        EXPECT_TRUE(f.Pestana("PG").Validas.empty()) << "the screen did not read again";
        EXPECT_EQ(f.CE_OpcionNueva->Text.get(), "7");
        EXPECT_EQ(f.CB_OpcionAgrega->ItemIndex, c.tipo);

        // Second attempt on the same form with nothing retyped: it can only succeed if the value
        // and the type survived the failure.
        host.expectMessage(pregunta, MsgDlgType::Confirmation).answer(ui::mrYes);
        host.expectMessage("Se ha creado la nueva opcion con exito.");
        if (c.tipo == 1)
            host.expectMessage("Atencion: Debe inicializar los perfiles y las tasas de descuento en parametros");
        f.BitBtn1Click();
        host.verifyAllShown();
        // The stored code is the type's prefix followed by the typed number, so 7 becomes PG7 or
        // TP7.
        const char* codigo = c.tipo == 0 ? "PG7" : "TP7";
        EXPECT_EQ(server.query("SELECT COUNT(*) FROM codigos WHERE TRIM(ID_COD) = '" + std::string(codigo) + "'"),
                  (Rows{{"1"}}));
        // Without this the next case would find PG7 or TP7 already in `codigos`, and the
        // comparison with `antes` would fail.
        server.exec("DELETE FROM codigos WHERE TRIM(ID_COD) = '" + std::string(codigo) + "'");
        server.exec("DELETE FROM tasa_descuento_priv WHERE TRIM(ID_TEMPORAL) = 'TP7'");
    }
}

class MasivaFallas : public OpcionesFallas {
protected:
    // Types 4 into the nine maxima, confirms the save and expects it to end in `mensaje`. The
    // button and the fields must stay enabled afterwards, so the user can correct and try again.
    void pideGrabar(TF_SETUP_MASIVAOPC& f, ui::ScriptedHost& h, const std::string& mensaje)
    {
        for (int i = 0; i < 9; ++i) f.Topes()[i]->Text = "4";
        h.expectMessage("Grabara nuevos topes de coberturas. ¿Desea continuar?", MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        h.expectMessage(mensaje);
        f.BB_GrabarClick();
        h.verifyAllShown();
        EXPECT_TRUE(f.BB_Grabar->isEnabled());
        for (ui::TEdit* tope : f.Topes()) EXPECT_TRUE(tope->isEnabled());
    }
};

TEST_F(MasivaFallas, UnaCargaFallidaDejaGrabarDeshabilitado)
{
    server.exec("ALTER TABLE masiva_opc RENAME TO masiva_aparte");
    TF_SETUP_MASIVAOPC f;
    host.expectMessage("Problemas para descargar la informacion");
    f.FormShow();
    host.verifyAllShown();
    // This screen disables its save button after a failed load, where the option screen hides it.
    EXPECT_FALSE(f.BB_Grabar->isEnabled());
    for (ui::TEdit* tope : f.Topes()) EXPECT_EQ(tope->Text.get(), "0");
}

TEST_F(MasivaFallas, UnaGrabacionRechazadaNoGuardaYDejaEditar)
{
    // The whole table is compared, so a change to an older row left behind by the refused save
    // would show up as well as a new row.
    const Rows antes = server.query("SELECT * FROM masiva_opc ORDER BY 1");
    // Only inserts are refused, so the load still works and the save gets as far as writing.
    server.exec("CREATE TRIGGER rechaza BEFORE INSERT ON masiva_opc BEGIN SELECT RAISE(ABORT, 'no'); END");
    TF_SETUP_MASIVAOPC f;
    f.FormShow();
    pideGrabar(f, host, "No se pudo actualizar la informacion.");
    EXPECT_EQ(server.query("SELECT * FROM masiva_opc ORDER BY 1"), antes);
}

// A save whose server-time query raises (a server cannot be made to fail so).
TEST(MasivaFallasPeer, UnaGrabacionQueFallaEnElCaminoDeshaceYDejaEditar)
{
    RecordingPeer peer;
    // The load gets one row of nine values, one per maximum. The time query raises an error
    // instead of returning a refusal text, which sends the save down its exception path, and other
    // calls succeed.
    peer.setScript([](const RecordedCall& call) {
        const std::string nombre = Sentencia(call);
        if (nombre == "Q_Max_Opciones") return PeerAnswer::rows({{"2", "3", "3", "1", "2", "1", "1", "2", "2"}});
        if (nombre == "Q_FechaSystem") return PeerAnswer::error("caida");
        return PeerAnswer::result("Exito");
    });
    ClientePeer cliente(peer);
    ui::ScriptedHost host;
    TF_SETUP_MASIVAOPC f;
    f.FormShow();
    for (int i = 0; i < 9; ++i) f.Topes()[i]->Text = "4";
    host.expectMessage("Grabara nuevos topes de coberturas. ¿Desea continuar?", MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    host.expectMessage("Problemas para Almacenar la informacion");
    f.BB_GrabarClick();
    host.verifyAllShown();
    const std::vector<std::string> pasos = peer.sequence();
    // The time is asked for before anything is inserted, so neither an insert nor the accept may
    // have been sent.
    EXPECT_EQ(std::count(pasos.begin(), pasos.end(), "Q_Update_Acepta"), 0);
    EXPECT_EQ(std::count(pasos.begin(), pasos.end(), "Q_Ins_MasivaOPC"), 0);
    // The rollback must be the last call: nothing follows it, and the transaction is not left
    // open.
    EXPECT_EQ(pasos.back(), "Rollback_Transaction");
    EXPECT_TRUE(f.BB_Grabar->isEnabled());
}

}  // namespace
