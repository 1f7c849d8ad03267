// Benefit-code mapping: the list, the association rules of the edit dialog,
// the save as a new group (its sequence against a stand-in server, its rows
// on a real one) and a failed load that leaves nothing to save.
#include <gtest/gtest.h>

#include "COT_GENERALES.h"
#include "ParamRRVVSupport.h"
#include "RecordingPeer.h"
#include "RegistroMenu.h"
#include "SETUP_Prestaciones.h"
#include "SETUP_Prestaciones_Editar.h"
#include "SesionPrueba.h"
#include "TestServer.h"
#include "rtl/SysUtils.h"
#include "ui/testing/ScriptedHost.h"

namespace {

using namespace SETUP_Prestaciones;
using param_prueba::ClicFila;
using Rows = std::vector<std::vector<std::string>>;

// Follows a benefit association from the grid through the edit dialog and back, then to the
// database as a whole new group. FormShow loads the grid, a clicked row opens the dialog, an
// accepted change rewrites that grid row and enables saving, and the save writes the listed rows
// again under the next group number. Tests with local forms that open the dialog first point the
// global F_SETUP_Prestaciones at the form and clear it afterwards. Results are checked on a real
// server, while the order and parameters of the calls are checked on a recording peer.
const std::string Confirma = "Se grabara la nueva asociacion de Prestaciones. ¿Desea continuar?";

// The grid row whose hidden Meler code is `meler`; 0 when none.
int FilaDe(TF_SETUP_Prestaciones& f, const std::string& meler)
{
    // Cells are addressed by column and then row, and the search starts at 1 because row 0 is not
    // a data row.
    for (int r = 1; r < f.SG_Prestaciones->RowCount; ++r)
        if (f.SG_Prestaciones->Cells[ColCodMeler][r].str() == meler) return r;
    // Row 0 is never searched, so 0 cannot be mistaken for a match; callers that assert on the
    // result test for more than 0.
    return 0;
}

// Row `fila` clicked, "Editar", and the dialog driven by `drive`.
void Edita(TF_SETUP_Prestaciones& f, ui::ScriptedHost& host, int fila,
           std::function<void(TF_SETUP_Prestaciones_Editar&)> drive)
{
    // The row is clicked first because that is what enables "Editar". The modal is queued before
    // the button click since the dialog runs inside it: when BB_EditarClick returns, `drive` has
    // finished and the grid can be checked.
    ClicFila(f.SG_Prestaciones, fila);
    host.expectModal<TF_SETUP_Prestaciones_Editar>(std::move(drive));
    f.BB_EditarClick();
    host.verifyAllShown();
}

// The session needs the server at construction and destruction, hence the order of the members.
class Prestaciones : public ::testing::Test {
protected:
    zoztest::TestServer server;
    SesionPrueba sesion{server};
    ui::ScriptedHost host;
};

TEST_F(Prestaciones, MuestraLaAsociacionVigenteYUnaFilaPR5AbreSinEleccion)
{
    // A row the dialog cannot choose, as another module may have stored it.
    server.exec("UPDATE asoc_prestaciones SET ID_PRESTTOQUEL = 'PR5' WHERE ID_PRESTMELER = 'PJA'");
    // This body does not run here but when AbrePantalla opens the screen at the end of the test.
    // The final verifyAllShown is what proves that these checks were executed.
    host.expectModal<TF_SETUP_Prestaciones>([this](TF_SETUP_Prestaciones& f) {
        EXPECT_FALSE(f.BB_Editar->isEnabled());
        EXPECT_FALSE(f.BB_Grabar->isEnabled());
        // Seven rows are the heading plus six associations.
        ASSERT_EQ(f.SG_Prestaciones->RowCount, 7);
        const int pr5 = FilaDe(f, "PJA");
        ASSERT_GT(pr5, 0);
        // The grid can name PR5 although the dialog has no item for it, so the name shown is no
        // sign that the row can be chosen.
        EXPECT_EQ(f.SG_Prestaciones->Cells[ColNombreToquel][pr5].str(), "Jubilacion Anticipada");
        EXPECT_EQ(f.SG_Prestaciones->Cells[ColNombreMeler][pr5].str(), "PENSION DE JUBILACION ANTICIPADA");
        EXPECT_EQ(f.SG_Prestaciones->Cells[ColCodToquel][pr5].str(), "PR5");
        ClicFila(f.SG_Prestaciones, pr5);
        EXPECT_TRUE(f.BB_Editar->isEnabled());

        // Nothing chosen: "Modificar" waits for a choice; without one the row stays.
        Edita(f, host, pr5, [](TF_SETUP_Prestaciones_Editar& d) {
            EXPECT_EQ(d.TE_PrestacionMeler->Text.get(), "PENSION DE JUBILACION ANTICIPADA");
            EXPECT_EQ(d.CB_PrestacionToquel->ItemIndex.get(), -1);
            EXPECT_FALSE(d.BB_Modificar->isEnabled());
            // The change handler is called with the index still at -1. It enables "Modificar"
            // without looking at the choice, so BB_ModificarClick has to cope with no selection,
            // and it does so by keeping PR5.
            d.CB_PrestacionToquelChange();
            EXPECT_TRUE(d.BB_Modificar->isEnabled());
            d.BB_ModificarClick();
        });
        EXPECT_EQ(f.SG_Prestaciones->Cells[ColCodToquel][pr5].str(), "PR5");
        // Saving becomes possible even though the row kept its code, and "Editar" is off again
        // after the edit.
        EXPECT_TRUE(f.BB_Grabar->isEnabled());
        EXPECT_FALSE(f.BB_Editar->isEnabled());
        f.SB_SalirClick();
    });
    AbrePantalla(F_SETUP_Prestaciones, nullptr);
    host.verifyAllShown();
}

// The rows of a new database, and of the demo one, each open in the dialog
// with its own benefit chosen.
TEST(PrestacionesSembradas, CadaFilaAbreConSuPrestacionElegida)
{
    // The server is created inside the loop, so the two kinds of seed data never share a database.
    for (const bool demo : {false, true}) {
        SCOPED_TRACE(demo ? "demo" : "init-db");
        zoztest::ServerOptions opciones;
        opciones.demo = demo;
        zoztest::TestServer server(opciones);
        SesionPrueba sesion{server};
        ui::ScriptedHost host;
        TF_SETUP_Prestaciones f;
        // The form is a local variable, so the global is set by hand and cleared at the end of the
        // pass, before the form is destroyed.
        F_SETUP_Prestaciones = &f;
        f.FormShow();
        // A failed load leaves two rows, the heading and a blank one. Requiring more than two
        // keeps the loop below from passing on an empty list.
        ASSERT_GT(f.SG_Prestaciones->RowCount, 2);
        for (int fila = 1; fila < f.SG_Prestaciones->RowCount; ++fila) {
            const std::string nombre = f.SG_Prestaciones->Cells[ColNombreToquel][fila];
            SCOPED_TRACE(f.SG_Prestaciones->Cells[ColCodMeler][fila].str() + " " + nombre);
            Edita(f, host, fila, [&](TF_SETUP_Prestaciones_Editar& d) {
                EXPECT_GE(d.CB_PrestacionToquel->ItemIndex.get(), 0);
                // Only the item's text is trimmed, so padding in the combo is tolerated but
                // padding in the grid's name would fail.
                EXPECT_EQ(rtl::Trim(d.CB_PrestacionToquel->Text.get()), nombre);
                // Leaving without "Modificar" keeps the grid as loaded for the next row.
                d.SB_SalirClick();
            });
        }
        F_SETUP_Prestaciones = nullptr;
    }
}

TEST_F(Prestaciones, LasReglasDeAsociacion)
{
    struct Caso {
        std::string meler;
        int item;
        bool acepta;
        std::string codigo, nombre;  // the row afterwards when accepted
    };
    // Items 0, 1 and 2 stand for PR1, PR2 and PR3. PMD takes only PR3 and PMC only PR2, so each
    // has one accepted and two refused cases; the other codes are tried with one accepted item
    // each.
    const std::vector<Caso> casos = {
        {"PMD", 2, true, "PR3", "Sobrevivencia"},  {"PMD", 0, false, "", ""}, {"PMD", 1, false, "", ""},
        {"PMC", 1, true, "PR2", "Invalidez"},      {"PMC", 2, false, "", ""}, {"PMC", 0, false, "", ""},
        {"PJN", 2, true, "PR3", "Sobrevivencia"},  {"PSV", 0, true, "PR1", "Jubilacion"},
        {"PJA", 1, true, "PR2", "Invalidez"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.meler + " item " + std::to_string(caso.item));
        // A new form reloads the stored association, so a change accepted in an earlier case,
        // which was never saved, does not carry over.
        TF_SETUP_Prestaciones f;
        F_SETUP_Prestaciones = &f;
        f.FormShow();
        const int fila = FilaDe(f, caso.meler);
        ASSERT_GT(fila, 0);
        // A refused case must leave both the code and the name of the row untouched, so both are
        // kept for comparison.
        const std::string antes = f.SG_Prestaciones->Cells[ColCodToquel][fila].str();
        const std::string nombreAntes = f.SG_Prestaciones->Cells[ColNombreToquel][fila].str();
        Edita(f, host, fila, [&](TF_SETUP_Prestaciones_Editar& d) {
            d.CB_PrestacionToquel->ItemIndex = caso.item;
            d.CB_PrestacionToquelChange();
            if (!caso.acepta) {
                // The refusal appears while the dialog is still open, so it is queued from inside
                // the driver; the verifyAllShown in Edita checks it. SB_SalirClick is then needed
                // to end the modal.
                host.expectMessage("No puede asociar estas prestaciones");
                d.BB_ModificarClick();
                EXPECT_TRUE(d.isVisible()) << "the dialog stays open";
                d.SB_SalirClick();
            } else {
                d.BB_ModificarClick();
            }
        });
        EXPECT_EQ(f.SG_Prestaciones->Cells[ColCodToquel][fila].str(), caso.acepta ? caso.codigo : antes);
        EXPECT_EQ(f.SG_Prestaciones->Cells[ColNombreToquel][fila].str(), caso.acepta ? caso.nombre : nombreAntes);
        // A refused attempt is no change, so it must not make saving possible.
        EXPECT_EQ(f.BB_Grabar->isEnabled(), caso.acepta);
        F_SETUP_Prestaciones = nullptr;
    }
}

TEST_F(Prestaciones, GrabaLaAsociacionComoUnGrupoNuevo)
{
    TF_SETUP_Prestaciones f;
    F_SETUP_Prestaciones = &f;
    f.FormShow();
    // Item 0 gives PJA the code PR1, the one edit that the saved group has to show.
    Edita(f, host, FilaDe(f, "PJA"), [](TF_SETUP_Prestaciones_Editar& d) {
        d.CB_PrestacionToquel->ItemIndex = 0;
        d.CB_PrestacionToquelChange();
        d.BB_ModificarClick();
    });
    host.expectMessage(Confirma, ui::MsgDlgType::Confirmation).answer(ui::mrYes);
    host.expectMessage("La actualizacion se ha realizado con exito.");
    f.BB_GrabarClick();
    host.verifyAllShown();
    F_SETUP_Prestaciones = nullptr;

    EXPECT_FALSE(f.BB_Grabar->isEnabled());
    // The old group is kept as history: its six rows remain and are marked 'N' instead of being
    // deleted or overwritten.
    EXPECT_EQ(server.query("SELECT COUNT(*) FROM asoc_prestaciones WHERE ID_GRUPO = 1 AND ID_VIGENTE = 'N'"),
              (Rows{{"6"}}));
    // The new group holds all six rows and not just the edited PJA. Ordering by rowid gives the
    // order of insertion, so the grid's order is checked too.
    EXPECT_EQ(server.query("SELECT ID_PRESTMELER, ID_PRESTTOQUEL, ID_USUARIO FROM asoc_prestaciones "
                           "WHERE ID_GRUPO = 2 AND ID_VIGENTE = 'S' ORDER BY rowid"),
              (Rows{{"PJN", "PR1", "1"},
                    {"PJA", "PR1", "1"},
                    {"PIT", "PR2", "1"},
                    {"PMC", "PR2", "1"},
                    {"PMD", "PR3", "1"},
                    {"PSV", "PR3", "1"}}));
}

TEST(PrestacionesGrabacion, UnaGrabacionRechazadaOUnGrupoIlegibleDejanLaAsociacionVigente)
{
    ui::ScriptedHost host;
    struct Caso {
        std::string nombre;
        std::string preparacion;  // SQL run on the test's database first
        std::string mensaje;
    };
    // The trigger aborts the first insert, when the old rows have already been marked as not
    // current, so that marking has to be rolled back. In the second case SQLite sorts the text
    // 'dos' above the numbers, so it is the largest group and no next number can be derived from
    // it.
    const std::vector<Caso> casos = {
        {"rechazada",
         "CREATE TRIGGER rechaza_asoc BEFORE INSERT ON asoc_prestaciones BEGIN SELECT RAISE(ABORT, 'rechazado'); END",
         "No se pudo actualizar la informacion."},
        {"grupo que no es un numero entero",
         "INSERT INTO asoc_prestaciones VALUES ('dos', 'PR1', 'PJN', '2020-01-01 00:00:00', 1, 'N')",
         "No puede grabar informacion. Intente nuevamente"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Each case gets its own server, so the trigger of the first cannot affect the second.
        zoztest::TestServer servidor;
        SesionPrueba conectado{servidor};
        servidor.exec(caso.preparacion);
        // Taken after the preparation, because the second case adds a row of its own. Comparing
        // whole rows also shows that the current marks came back.
        const Rows antes = servidor.query("SELECT * FROM asoc_prestaciones ORDER BY rowid");
        TF_SETUP_Prestaciones f;
        F_SETUP_Prestaciones = &f;
        f.FormShow();
        Edita(f, host, FilaDe(f, "PJA"), [](TF_SETUP_Prestaciones_Editar& d) {
            d.CB_PrestacionToquel->ItemIndex = 0;
            d.CB_PrestacionToquelChange();
            d.BB_ModificarClick();
        });
        host.expectMessage(Confirma, ui::MsgDlgType::Confirmation).answer(ui::mrYes);
        host.expectMessage(caso.mensaje);
        f.BB_GrabarClick();
        host.verifyAllShown();
        F_SETUP_Prestaciones = nullptr;
        // No message may appear while the wait cursor is on, so the save has to restore the cursor
        // before it reports the failure.
        EXPECT_TRUE(host.shownUnderHourglass().empty());
        EXPECT_EQ(servidor.query("SELECT * FROM asoc_prestaciones ORDER BY rowid"), antes);
        EXPECT_TRUE(f.BB_Grabar->isEnabled()) << "the change can be saved again";
        // The edit stays in the grid, so a retry does not need the dialog again.
        EXPECT_EQ(f.SG_Prestaciones->Cells[ColCodToquel][FilaDe(f, "PJA")].str(), "PR1");
    }
}

// Against a stand-in server: what the save sends, and a failed load.
class PrestacionesSecuencia : public ::testing::Test {
protected:
    // The client is built on the peer, so the peer has to be declared first.
    RecordingPeer peer;
    ClientePeer cliente{peer};
    ui::ScriptedHost host;
};

TEST_F(PrestacionesSecuencia, UnInsertPorFilaConUnMismoGrupoYSuPropiaHora)
{
    // The counter advances with each date request: the first answer ends in :00 and the second in
    // :01, which makes it visible whether a time was reused.
    int reloj = 0;
    peer.setScript([&reloj](const RecordedCall& call) {
        const std::string s = Sentencia(call);
        // The three rows cover a code with a trailing space, a code without a known name and a row
        // lacking its Meler code.
        if (s == "Q_Equiv_Prestaciones")
            return PeerAnswer::rows({{"4", "PR1 ", "PJN", "", "1", "S", "PENSION DE JUBILACION"},
                                     {"4", "PR9", "PXX", "", "1", "S", "OTRA"},
                                     {"4", "PR3", "", "", "1", "S", "SIN CODIGO MELER"}});
        // The highest group is 7, so the inserts must carry 8.
        if (s == "Q_Max_AsocPrestacion") return PeerAnswer::rows({{"7"}});
        if (s == "Q_FechaSystem")
            return PeerAnswer::rows({{"17/12/2026 10:00:0" + std::to_string(reloj++)}});
        return PeerAnswer::result("Exito");
    });
    TF_SETUP_Prestaciones f;
    f.FormShow();
    ASSERT_EQ(f.SG_Prestaciones->RowCount, 3) << "a row without a Meler code is not listed";
    EXPECT_EQ(f.SG_Prestaciones->Cells[ColNombreToquel][2].str(), "") << "an unknown own code has no name";
    // Nothing was edited in this test, so the button is enabled by hand.
    f.BB_Grabar->setEnabled(true);

    // Remembers how many calls the load made, so that the sequence below starts with the save.
    const auto antes = peer.calls().size();
    host.expectMessage(Confirma, ui::MsgDlgType::Confirmation).answer(ui::mrYes);
    host.expectMessage("La actualizacion se ha realizado con exito.");
    f.BB_GrabarClick();
    host.verifyAllShown();

    const auto calls = peer.calls();
    std::vector<std::string> secuencia;
    std::vector<std::vector<std::pair<std::string, std::string>>> inserts;
    // Keeps the order of the statements and, for the inserts alone, their parameters.
    for (std::size_t i = antes; i < calls.size(); ++i) {
        secuencia.push_back(Sentencia(calls[i]));
        if (secuencia.back() == "Q_Ins_AsocPrestaciones") inserts.push_back(Parametros(calls[i]));
    }
    // The old rows are retired and the highest group is read once, inside the transaction and
    // before the inserts; that is why both rows share a group. Each insert asks for the date just
    // before it, and the accept comes last.
    EXPECT_EQ(secuencia, (std::vector<std::string>{"Q_Update_inicia", "Q_NoVig_Prestaciones", "Q_Max_AsocPrestacion",
                                                   "Q_FechaSystem", "Q_Ins_AsocPrestaciones", "Q_FechaSystem",
                                                   "Q_Ins_AsocPrestaciones", "Q_Update_Acepta"}));
    const std::string usuario = std::to_string(UsuarioConectado);
    using Pares = std::vector<std::pair<std::string, std::string>>;
    ASSERT_EQ(inserts.size(), 2u);
    // The code loaded as "PR1 " is sent without its space, and the group is 7 + 1 = 8.
    EXPECT_EQ(inserts[0], (Pares{{"Id_grupo", "8"}, {"ID_PrestToquel", "PR1"}, {"ID_prestMeler", "PJN"},
                                 {"Fecha", "17/12/2026 10:00:00"}, {"Id_usuario", usuario}, {"Id_vigente", "S"}}));
    // PR9 is saved as it came although the grid has no name for it, and its time is one second
    // later because it was requested separately.
    EXPECT_EQ(inserts[1], (Pares{{"Id_grupo", "8"}, {"ID_PrestToquel", "PR9"}, {"ID_prestMeler", "PXX"},
                                 {"Fecha", "17/12/2026 10:00:01"}, {"Id_usuario", usuario}, {"Id_vigente", "S"}}));
}

TEST_F(PrestacionesSecuencia, UnaCargaFallidaNoDejaNadaQueGrabar)
{
    peer.setScript([](const RecordedCall& call) {
        if (Sentencia(call) == "Q_Equiv_Prestaciones") return PeerAnswer::error("se perdió la conexión");
        return PeerAnswer::result("Exito");
    });
    TF_SETUP_Prestaciones f;
    // Queued before FormShow, since the load runs there and reports its error at once.
    host.expectMessage("Se han producido problemas en el proceso. Intente nuevamente");
    f.FormShow();
    host.verifyAllShown();
    // What remains is the heading and one blank row.
    EXPECT_EQ(f.SG_Prestaciones->RowCount, 2);
    EXPECT_EQ(f.SG_Prestaciones->Cells[ColCodMeler][1].str(), "");
    // The blank row can be clicked, but it must not enable the edit, which would open the dialog
    // on no benefit.
    ClicFila(f.SG_Prestaciones, 1);
    EXPECT_FALSE(f.BB_Editar->isEnabled());
    EXPECT_FALSE(f.BB_Grabar->isEnabled());
}

}  // namespace
