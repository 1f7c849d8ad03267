// Lists longer than one answer on the mortality screens, against a real
// server: the browse screen offers a code's oldest table, the group editor
// shows and keeps a group's old table, the group list and the history reach
// every row; a stand-in answer that lacks a group's table leaves its slot
// empty and the save refused. After a save the editor shows what was stored,
// and it keeps its size while editing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLayout>

#include <string>
#include <vector>

#include "COT_GENERALES.h"
#include "COT_Utiles.h"
#include "MortalidadSupport.h"
#include "RecordingPeer.h"
#include "SETUP_GrupoTablas_Priv.h"
#include "SETUP_GrupoTablas_RES.h"
#include "SETUP_GrupoTablas_RRVV.h"
#include "SETUP_HistoricoGrupos_RRVV.h"
#include "SETUP_TabMortalidad_Priv.h"
#include "SETUP_TabMortalidad_RES.h"
#include "SETUP_TabMortalidad_RRVV.h"
#include "SETUP_TabMortalidad_Vig_Priv.h"
#include "SETUP_TabMortalidad_Vig_RRVV.h"
#include "SesionPrueba.h"
#include "TestServer.h"
#include "report/Report.h"
#include "ui/testing/ScriptedHost.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;
using ui::MsgDlgType;

const std::string kEditar = "Editará las tablas vigentes . ¿Desea continuar?";
const std::string kModifica = "Modificará las tablas vigentes . ¿Desea continuar?";
const std::string kSeguro = "¿ Esta seguro de modificar tablas vigentes ?";

// Tables 2 to `hasta` of `codigo` on `linea`, after the seed's table 1, each
// with its row of age 0.
void TablasHasta(const zoztest::TestServer& server, const std::string& linea, int codigo, int hasta)
{
    const std::string clave = "'" + linea + "', " + std::to_string(codigo);
    server.exec("WITH RECURSIVE ids (n) AS (SELECT 2 UNION ALL SELECT n + 1 FROM ids WHERE n < " +
                std::to_string(hasta) +
                ") INSERT INTO mortalidad_tablas (LINEA, ID_TIPOTABLA, ID_TABLA, NOMBRE, ID_USUARIO_ING, FECHA_ING, "
                "ANNO_BASE) SELECT " + clave + ", n, 'Tabla ' || n, 1, '2026-01-01 10:00:00', 2020 FROM ids");
}

// "Editar", a new name, "Grabar" confirmed twice, ending in `final` (a plain box).
void GrabaConNombre(ui::ScriptedHost& host, TF_TabMortalidadVig& e, const std::string& nombre,
                    const std::string& final = "Proceso terminado con exito.")
{
    host.expectMessage(kEditar, MsgDlgType::Confirmation).answer(ui::mrYes);
    e.BB_EditarClick();
    e.TE_NombreGrupoTablas->Text = nombre;
    if (final == "Proceso terminado con exito.") {
        host.expectMessage(kModifica, MsgDlgType::Confirmation).answer(ui::mrYes);
        host.expectMessage(kSeguro, MsgDlgType::Confirmation).answer(ui::mrYes);
    }
    host.expectBox(final);
    e.BB_GrabarClick();
    host.verifyAllShown();
}

class ListasMortalidad : public ::testing::Test {
protected:
    zoztest::TestServer server;
    SesionPrueba sesion{server};
    ui::ScriptedHost host;
};

// The oldest of 260 tables of a code is offered, shown, downloaded and printed,
// on every line.
TEST_F(ListasMortalidad, ElNavegadorOfreceLaTablaMasAntiguaEntre260)
{
    struct Caso {
        std::string linea;
        int tipo, clase, codigo;
        std::string nombre;
        std::function<std::unique_ptr<TF_TabMortalidad>()> abre;
    };
    const std::vector<Caso> casos = {
        {"RRVV", 1, 1, 1, "RV SPP-S-2017 Afiliado Hombre", [] { return std::make_unique<TF_SETUP_TabMortalidad_RRVV>(); }},
        {"PRIV", 1, 3, 3, "RP SPP-S-2017 Beneficiario Hombre",
         [] { return std::make_unique<TF_SETUP_TabMortalidad_Priv>(); }},
        {"RES", 2, 6, 12, "RS CIA-2020 Invalido Mujer", [] { return std::make_unique<TF_SETUP_TabMortalidad_RES>(); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.linea);
        TablasHasta(server, c.linea, c.codigo, 260);
        std::unique_ptr<TF_TabMortalidad> f = c.abre();
        f->FormShow();
        mortalidad_prueba::Elige(*f, c.tipo, c.clase, 0);
        EXPECT_EQ(f->Total_Tablas, 260);
        ASSERT_EQ(f->DBLK_NombreTabla->Items.Count(), 260);
        EXPECT_EQ(f->DBLK_NombreTabla->Items[0], "Tabla 260") << "newest first";
        EXPECT_EQ(f->DBLK_NombreTabla->Items[201], "Tabla 59") << "the second page follows the first";
        EXPECT_EQ(f->DBLK_NombreTabla->Items[259], c.nombre);
        EXPECT_EQ(f->ID_Tablas.at(259).Id, "1");

        f->DBLK_NombreTabla->ItemIndex = 259;
        f->DBLK_NombreTablaChange();
        f->BB_BuscarClick();
        host.verifyAllShown();
        EXPECT_EQ(f->SG_Tabla->Cells[1][111].str(), "110");
        EXPECT_EQ(f->SG_Tabla->Cells[2][1].str(),
                  DespliegueFloat(server.query("SELECT LX FROM mortalidad_filas WHERE LINEA = '" + c.linea +
                                               "' AND ID_TIPOTABLA = " + std::to_string(c.codigo) +
                                               " AND ID_TABLA = 1 AND MES = 0")[0][0],
                                  9));
        EXPECT_TRUE(f->BB_Descargar->isEnabled());

        std::string listado;
        host.expectPreview([&](const report::Report& r) { listado = r.plainText(); });
        f->BB_ImprimirClick();
        host.verifyAllShown();
        EXPECT_EQ(f->TotalMort, 111);
        EXPECT_NE(listado.find(c.nombre), std::string::npos) << listado;
    }
}

// A group whose table is older than the newest 201 of its code shows its own
// table, and a rename and "Grabar" keep it (the private line: two slots).
TEST_F(ListasMortalidad, UnGrupoConUnaTablaAntiguaLaMuestraYLaConserva)
{
    struct Caso {
        std::string linea;
        std::vector<int> codigos;   // codes given 205 newer tables
        std::vector<int> selectores; // the selectors (0-based) that offer them
        std::string campos;          // the stored slots that must keep table 1
        std::function<std::unique_ptr<TF_TabMortalidadVig>()> abre;
    };
    const std::vector<Caso> casos = {
        {"RRVV", {1}, {0}, "AF_H", [] {
             SETUP_GrupoTablas_RRVV::ID_GRUPO_VER = 1;
             return std::make_unique<TF_SETUP_TabMortalidad_Vig_RRVV>();
         }},
        {"PRIV", {1, 4}, {0, 6, 3, 9}, "AF_H_CIA || AF_H || BENEF_M_CIA || BENEF_M", [] {
             SETUP_GrupoTablas_Priv::ID_GRUPO_VER = 1;
             return std::make_unique<TF_SETUP_TabMortalidad_Vig_Priv>();
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.linea);
        for (int codigo : c.codigos) TablasHasta(server, c.linea, codigo, 206);
        std::unique_ptr<TF_TabMortalidadVig> e = c.abre();
        e->FormShow();
        host.verifyAllShown();
        for (int k : c.selectores) {
            SCOPED_TRACE("selector " + std::to_string(k + 1));
            EXPECT_EQ(e->DBLK_Tabla[k]->Items.Count(), 206);
            EXPECT_EQ(e->DBLK_Tabla[k]->ItemIndex, 205);
            EXPECT_EQ(e->DBLK_Tabla[k]->Text.get().rfind(c.linea == "RRVV" ? "RV SPP-S-2017" : "RP SPP-S-2017", 0), 0u)
                << e->DBLK_Tabla[k]->Text.get();
        }
        GrabaConNombre(host, *e, "Grupo Renombrado");
        EXPECT_EQ(server.query("SELECT " + c.campos + " FROM mortalidad_grupos WHERE LINEA = '" + c.linea +
                               "' AND VIGENTE = 'S'"),
                  (Rows{{std::string(c.selectores.size(), '1')}}));
        EXPECT_EQ(server.query("SELECT NOMBRE FROM mortalidad_grupos WHERE LINEA = '" + c.linea + "' AND VIGENTE = 'S'"),
                  (Rows{{"Grupo Renombrado"}}));
    }
}

// Saving a group that was not current makes the new group current: the
// editor then shows it as the database holds it.
TEST_F(ListasMortalidad, TrasGrabarElEditorMuestraLoGuardado)
{
    for (const std::string linea : {"RRVV", "PRIV"}) {
        SCOPED_TRACE(linea);
        server.exec("INSERT INTO mortalidad_grupos VALUES ('" + linea + "', 2, 'Grupo Dos', 1, 1, 1, 1, 1, 1, 1, 1, "
                    "1, 1, 1, 1, '0', 'N', 1, '2025-06-01 08:00:00')");
        std::unique_ptr<TF_TabMortalidadVig> e;
        if (linea == "RRVV") {
            SETUP_GrupoTablas_RRVV::ID_GRUPO_VER = 2;
            e = std::make_unique<TF_SETUP_TabMortalidad_Vig_RRVV>();
        } else {
            SETUP_GrupoTablas_Priv::ID_GRUPO_VER = 2;
            e = std::make_unique<TF_SETUP_TabMortalidad_Vig_Priv>();
        }
        e->FormShow();
        EXPECT_EQ(e->TE_ESTADO->Text.get(), "NO VIGENTE");
        GrabaConNombre(host, *e, "Grupo Tres");

        const Rows guardado = server.query(
            "SELECT g.NOMBRE, CASE g.VIGENTE WHEN 'S' THEN 'VIGENTE' ELSE 'NO VIGENTE' END, "
            "u.NOMBRE || ' ' || u.APELLIDO, strftime('%d/%m/%Y %H:%M:%S', g.FECHA_ING) "
            "FROM mortalidad_grupos g JOIN usuarios u ON u.ID_USUARIO = g.ID_USUARIO_ING "
            "WHERE g.LINEA = '" + linea + "' AND g.ID_GRUPO = 3");
        ASSERT_EQ(guardado.size(), 1u);
        EXPECT_EQ(guardado[0][1], "VIGENTE");
        EXPECT_EQ((Rows{{e->TE_NombreGrupoTablas->Text.get(), e->TE_ESTADO->Text.get(), e->TE_Usuario->Text.get(),
                         e->TE_Fecha->Text.get()}}),
                  guardado);
        EXPECT_EQ(e->DBLK_Tabla[0]->ItemIndex, 0);
        EXPECT_FALSE(e->BB_Grabar->isEnabled());
    }
}

TEST_F(ListasMortalidad, LaListaDeGruposYElHistoricoLleganATodasLasFilas)
{
    // 250 groups besides the seed's, each assigned once, a minute apart and
    // after the seed's assignment.
    server.exec("WITH RECURSIVE ids (n) AS (SELECT 2 UNION ALL SELECT n + 1 FROM ids WHERE n < 251) "
                "INSERT INTO mortalidad_grupos SELECT 'RRVV', n, 'Grupo ' || n, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, "
                "'0', 'N', 1, '2025-06-01 08:00:00' FROM ids");
    server.exec("WITH RECURSIVE ids (n) AS (SELECT 2 UNION ALL SELECT n + 1 FROM ids WHERE n < 251) "
                "INSERT INTO mortalidad_grupos_asignacion (LINEA, ID_GRUPO, ID_USUARIO_ING, FECHA_ING) "
                "SELECT 'RRVV', n, 1, datetime('2090-06-01 08:00:00', '+' || n || ' minutes') FROM ids");
    const int registros = std::stoi(
        server.query("SELECT COUNT(*) FROM mortalidad_grupos_asignacion WHERE LINEA = 'RRVV'")[0][0]);

    TF_SETUP_GrupoTablas_RRVV f;
    f.FormShow();
    EXPECT_EQ(f.Total_Grupos, 251);
    EXPECT_EQ(f.DBG_Grupos->RowCount, 252);
    EXPECT_EQ(f.DBG_Grupos->Cells[0][1].str(), "Grupo Inicial RRVV");
    EXPECT_EQ(f.DBG_Grupos->Cells[1][1].str(), "VIGENTE");
    EXPECT_EQ(f.DBG_Grupos->Cells[0][202].str(), "Grupo 202");
    EXPECT_EQ(f.DBG_Grupos->Cells[0][251].str(), "Grupo 251");

    TF_SETUP_HistoricoGrupos_RRVV h;
    h.FormShow();
    host.verifyAllShown();
    EXPECT_EQ(h.DBG_Grupos->RowCount, registros + 1);
    EXPECT_EQ(h.DBG_Grupos->Cells[0][1].str(), "Grupo 251") << "newest first";
    EXPECT_EQ(h.DBG_Grupos->Cells[2][1].str(), "01/06/2090 12:11:00");
    EXPECT_EQ(h.DBG_Grupos->Cells[0][250].str(), "Grupo 2");
    EXPECT_EQ(h.DBG_Grupos->Cells[0][registros].str(), "Grupo Inicial RRVV");
}

// Opening the editor, "Editar" and a save never change its size.
TEST_F(ListasMortalidad, ElEditorConservaSuTamanoAlEditar)
{
    SETUP_GrupoTablas_RRVV::ID_GRUPO_VER = 1;
    TF_SETUP_TabMortalidad_Vig_RRVV e;
    e.FormShow();
    e.show();
    QApplication::processEvents();
    const QSize vista = e.size();
    const QSize grupo = e.GroupBox3->sizeHint();
    host.expectMessage(kEditar, MsgDlgType::Confirmation).answer(ui::mrYes);
    e.BB_EditarClick();
    QApplication::processEvents();
    e.layout()->activate();
    EXPECT_EQ(e.size(), vista);
    EXPECT_EQ(e.GroupBox3->sizeHint(), grupo);
    EXPECT_TRUE(e.TE_Usuario->isHidden());
}

// A list answer (from a stand-in server) that lacks one of the group's
// tables: that slot shows no table, and the save is refused before anything
// is sent.
TEST(ListasMortalidadSustituto, UnaTablaQueLaListaNoTraeDejaElSelectorVacioYNoSeGraba)
{
    RecordingPeer peer;
    peer.setScript([](const RecordedCall& call) {
        const std::string nombre = Sentencia(call);
        if (call.method != "querie_in") return PeerAnswer::result("Exito");
        if (nombre == "Q_Tablas_Priv") {
            std::vector<std::string> fila(26, "1");
            fila[1] = "Privado";
            fila[16] = "01/02/2026 09:00:00";
            fila[19] = "VIGENTE";
            fila[22] = "7";  // upper box, beneficiary man: a table its list does not bring
            return PeerAnswer::rows({fila});
        }
        if (nombre == "Q_NombreTablas_Det_Priv") return PeerAnswer::rows({{"1", "2", "Dos"}, {"1", "1", "Uno"}});
        return PeerAnswer::result("vacio");
    });
    ClientePeer cliente(peer);
    ui::ScriptedHost host;
    SETUP_GrupoTablas_Priv::ID_GRUPO_VER = 1;
    TF_SETUP_TabMortalidad_Vig_Priv e;
    e.FormShow();
    host.verifyAllShown();
    EXPECT_EQ(e.DBLK_Tabla[2]->ItemIndex, -1);
    EXPECT_EQ(e.DBLK_Tabla[2]->Text.get(), "") << "never the first table offered";
    for (int k : {0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11}) EXPECT_EQ(e.DBLK_Tabla[k]->Text.get(), "Uno") << k + 1;

    GrabaConNombre(host, e, "Privado Nuevo", "Debe escoger todas las tablas del grupo. Proceso cancelado.");
    EXPECT_TRUE(e.BB_Grabar->isEnabled()) << "still editing";
    for (const std::string& paso : peer.sequence()) {
        EXPECT_NE(paso, "Q_Update_inicia");
        EXPECT_NE(paso, "Q_Ins_GrupoTablas_Priv");
    }
}

}  // namespace
