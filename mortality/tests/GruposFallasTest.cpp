// The groups screen, its history and the group editor against a real server:
// the group list's row commands follow every reload of the list (driven with
// real clicks), and the error paths the server can cause: the history that
// cannot be read, a refused retire in "Asignar", and the editor's refused
// begin, failed name check and unusable highest id.
#include <gtest/gtest.h>

#include <QItemSelectionModel>

#include <functional>
#include <string>
#include <vector>

#include "COT_GENERALES.h"
#include "GrupoTablas.h"
#include "MortalidadSupport.h"
#include "SETUP_GrupoTablas_Priv.h"
#include "SETUP_GrupoTablas_RRVV.h"
#include "SETUP_HistoricoGrupos_Priv.h"
#include "SETUP_HistoricoGrupos_RRVV.h"
#include "SETUP_TabMortalidad_Vig_RRVV.h"
#include "TabMortalidadVig.h"
#include "SesionPrueba.h"
#include "TestServer.h"
#include "ui/testing/ScriptedHost.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;
using mortalidad_prueba::ClicFila;
using ui::MsgDlgType;

const std::string kModifica = "Modificará las tablas vigentes . ¿Desea continuar?";
const std::string kTerminar = "Problemas para terminar el proceso. Intente nuevamente.";

class GruposFallas : public ::testing::Test {
protected:
    // Group 2 of `linea`, not current, its slots all naming table 1.
    void SegundoGrupo(const std::string& linea)
    {
        server.exec("INSERT INTO mortalidad_grupos VALUES ('" + linea + "', 2, 'Grupo Dos', 1, 1, 1, 1, 1, 1, 1, 1, "
                    "1, 1, 1, 1, '0', 'N', 1, '2025-06-01 08:00:00')");
    }
    Rows vigentes(const std::string& linea) const
    {
        return server.query("SELECT ID_GRUPO FROM mortalidad_grupos WHERE VIGENTE = 'S' AND LINEA = '" + linea + "'");
    }
    std::string cuenta(const std::string& sql) const { return server.query(sql).at(0).at(0); }
    static bool filaElegida(ui::TStringGrid* grid) { return grid->selectionModel()->hasSelection(); }
    // "Asignar" on "Grupo Dos", clicked and confirmed twice; `resultado`
    // expects what follows.
    void asigna(TF_GrupoTablas& f, const std::function<void()>& resultado)
    {
        host.expectMessage(kModifica, MsgDlgType::Confirmation).answer(ui::mrYes);
        host.expectMessage("¿ Esta seguro de asignar como tablas vigentes el grupo Grupo Dos?",
                           MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        resultado();
        f.BB_Asignar->click();
        host.verifyAllShown();
    }
    // The editor saves "Grupo Nuevo": "Editar", the name, "Grabar" confirmed
    // twice; `antes` runs before "Grabar" and `resultado` expects what follows.
    void grabaGrupo(TF_TabMortalidadVig& e, const std::function<void()>& antes,
                    const std::function<void()>& resultado)
    {
        host.expectMessage("Editará las tablas vigentes . ¿Desea continuar?", MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        e.BB_EditarClick();
        e.TE_NombreGrupoTablas->Text = "Grupo Nuevo";
        antes();
        host.expectMessage(kModifica, MsgDlgType::Confirmation).answer(ui::mrYes);
        host.expectMessage("¿ Esta seguro de modificar tablas vigentes ?", MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        resultado();
        e.BB_GrabarClick();
        host.verifyAllShown();
    }
    void exito() { host.expectBox("Proceso terminado con exito."); }

    zoztest::TestServer server;
    SesionPrueba sesion{server};
    ui::ScriptedHost host;
};

TEST_F(GruposFallas, LosComandosDeLaListaSiguenCadaRecarga)
{
    SegundoGrupo("RRVV");
    TF_SETUP_GrupoTablas_RRVV f;
    f.show();
    f.FormShow();
    ClicFila(f.DBG_Grupos, 2);
    EXPECT_EQ(f.DBG_Grupos->selectionModel()->selectedIndexes().size(), 2) << "the first click picks the whole row";
    EXPECT_TRUE(f.BB_Vigentes->isEnabled());
    EXPECT_TRUE(f.BB_Asignar->isEnabled());

    // Back from the editor the list is read again: no group stays picked.
    host.expectModal<TF_SETUP_TabMortalidad_Vig_RRVV>([](TF_SETUP_TabMortalidad_Vig_RRVV& e) { e.SB_SalirClick(); });
    f.BB_Vigentes->click();
    host.verifyAllShown();
    EXPECT_FALSE(filaElegida(f.DBG_Grupos));
    EXPECT_FALSE(f.BB_Vigentes->isEnabled());
    EXPECT_FALSE(f.BB_Asignar->isEnabled());

    // The current group: "Ver" only.
    ClicFila(f.DBG_Grupos, 1);
    EXPECT_TRUE(f.BB_Vigentes->isEnabled());
    EXPECT_FALSE(f.BB_Asignar->isEnabled());

    // After an assignment the list is read again, with nothing picked.
    ClicFila(f.DBG_Grupos, 2);
    asigna(f, [&] { exito(); });
    EXPECT_EQ(vigentes("RRVV"), (Rows{{"2"}}));
    EXPECT_FALSE(filaElegida(f.DBG_Grupos));
    EXPECT_FALSE(f.BB_Vigentes->isEnabled());
    EXPECT_FALSE(f.BB_Asignar->isEnabled());
    EXPECT_EQ(f.DBG_Grupos->Cells[1][2].str(), "VIGENTE");

    // A click again picks a row and enables what it allows.
    ClicFila(f.DBG_Grupos, 1);
    EXPECT_TRUE(filaElegida(f.DBG_Grupos));
    EXPECT_TRUE(f.BB_Asignar->isEnabled());
}

TEST_F(GruposFallas, UnHistoricoQueNoSePuedeLeerLoDiceYConservaLoMostrado)
{
    struct Caso {
        std::string nombre;
        std::function<void()> muestra;
        ui::TStringGrid* grilla;
    };
    TF_SETUP_HistoricoGrupos_RRVV vida;
    TF_SETUP_HistoricoGrupos_Priv privada;
    const std::vector<Caso> casos = {{"RRVV", [&] { vida.FormShow(); }, vida.DBG_Grupos},
                                     {"PRIV", [&] { privada.FormShow(); }, privada.DBG_Grupos}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        c.muestra();
        host.verifyAllShown();
        ASSERT_EQ(c.grilla->Cells[0][1].str(), "Grupo Inicial " + c.nombre);
        const int filas = c.grilla->RowCount;

        server.exec("ALTER TABLE mortalidad_grupos_asignacion RENAME TO asignaciones_fuera");
        host.expectBox("problemas para recuperar la informacion. Intente nuevamente.");
        c.muestra();
        host.verifyAllShown();
        EXPECT_EQ(host.shown().back().hourglass, 0);
        EXPECT_EQ(c.grilla->Cells[0][1].str(), "Grupo Inicial " + c.nombre) << "the grid keeps what was filled";
        EXPECT_EQ(c.grilla->RowCount, filas);
        EXPECT_EQ(c.grilla->Cells[0][0].str(), "Nombre Grupo Tablas");
        server.exec("ALTER TABLE asignaciones_fuera RENAME TO mortalidad_grupos_asignacion");
    }
}

TEST_F(GruposFallas, UnRetiroRechazadoAlAsignarNoCambiaNada)
{
    SegundoGrupo("PRIV");
    server.exec("CREATE TRIGGER rechaza_retiro BEFORE UPDATE OF VIGENTE ON mortalidad_grupos "
                "WHEN NEW.VIGENTE = 'N' BEGIN SELECT RAISE(ABORT, 'rechazado'); END");
    const std::string registros = cuenta("SELECT COUNT(*) FROM mortalidad_grupos_asignacion");
    TF_SETUP_GrupoTablas_Priv f;
    f.show();
    f.FormShow();
    ClicFila(f.DBG_Grupos, 2);
    asigna(f, [&] { host.expectMessage("No se pudo actualizar la informacion."); });
    EXPECT_EQ(host.shown().back().hourglass, 0);
    EXPECT_EQ(vigentes("PRIV"), (Rows{{"1"}}));
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM mortalidad_grupos_asignacion"), registros) << "no assignment recorded";
    EXPECT_EQ(f.DBG_Grupos->Cells[1][1].str(), "VIGENTE") << "the list stays as it was";
    EXPECT_TRUE(filaElegida(f.DBG_Grupos));
    EXPECT_TRUE(f.BB_Asignar->isEnabled());
    EXPECT_TRUE(f.BB_Vigentes->isEnabled());

    // Nothing was left open: the next assignment goes through.
    server.exec("DROP TRIGGER rechaza_retiro");
    asigna(f, [&] { exito(); });
    EXPECT_EQ(vigentes("PRIV"), (Rows{{"2"}}));
}

// The editor's save failing before or at its begin: the message, nothing
// stored, and the editor left where the failure found it.
TEST_F(GruposFallas, ElEditorAnteUnInicioUnNombreOUnIdQueFallan)
{
    struct Caso {
        std::string que;
        std::function<void()> prepara, repara;
        std::string mensaje;
        bool caja, editando;
    };
    const std::vector<Caso> casos = {
        // Another transaction of this session is still open: the begin is refused.
        {"inicio", [] { mortalidad_prueba::Escribe("Q_Update_inicia", {}); }, [] {},
         "No se pudo actualizar la informacion.", false, true},
        {"nombre", [&] { server.exec("ALTER TABLE mortalidad_grupos RENAME TO grupos_fuera"); },
         [&] { server.exec("ALTER TABLE grupos_fuera RENAME TO mortalidad_grupos"); }, kTerminar, true, true},
        {"id mayor ilegible",
         [&] {
             server.exec("INSERT INTO mortalidad_grupos VALUES ('RRVV', 9223372036854775807, 'Grupo Enorme', 1, 1, 1, "
                         "1, 1, 1, 1, 1, 1, 1, 1, 1, '0', 'N', 1, '2025-06-01 08:00:00')");
         },
         [&] { server.exec("DELETE FROM mortalidad_grupos WHERE ID_GRUPO = 9223372036854775807"); }, kTerminar, true,
         true},
        {"id mayor sin siguiente",
         [&] {
             server.exec("INSERT INTO mortalidad_grupos VALUES ('RRVV', 2147483647, 'Grupo Ultimo', 1, 1, 1, 1, 1, 1, "
                         "1, 1, 1, 1, 1, 1, '0', 'N', 1, '2025-06-01 08:00:00')");
         },
         [&] { server.exec("DELETE FROM mortalidad_grupos WHERE ID_GRUPO = 2147483647"); }, kTerminar, true, true},
    };
    SETUP_GrupoTablas_RRVV::ID_GRUPO_VER = 1;
    TF_SETUP_TabMortalidad_Vig_RRVV e;
    e.FormShow();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        const std::string grupos = cuenta("SELECT COUNT(*) FROM mortalidad_grupos");
        grabaGrupo(e, c.prepara, [&] {
            if (c.caja)
                host.expectBox(c.mensaje);
            else
                host.expectMessage(c.mensaje);
        });
        c.repara();
        EXPECT_EQ(host.shown().back().hourglass, 0);
        EXPECT_EQ(cuenta("SELECT COUNT(*) FROM mortalidad_grupos"), grupos) << "nothing stored";
        EXPECT_EQ(vigentes("RRVV"), (Rows{{"1"}}));
        EXPECT_EQ(e.BB_Grabar->isEnabled(), c.editando);
        EXPECT_EQ(e.GroupBox2->isEnabled(), c.editando);
        EXPECT_TRUE(e.BB_Editar->isEnabled());
        EXPECT_TRUE(e.SB_Salir->isEnabled());
    }

    // Nothing was left open: the save goes through now.
    grabaGrupo(e, [] {}, [&] { exito(); });
    EXPECT_EQ(server.query("SELECT ID_GRUPO, NOMBRE FROM mortalidad_grupos WHERE LINEA = 'RRVV' AND VIGENTE = 'S'"),
              (Rows{{"2", "Grupo Nuevo"}}));
}

}  // namespace
