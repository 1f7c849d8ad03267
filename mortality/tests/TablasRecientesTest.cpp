// A code with more tables than one answer holds (206, the answer 201): the
// browse screen and the group editor list the newest tables first, the
// first page of the list answers the newest 201, and a group can be saved
// with the newest table, against a real server.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "COT_GENERALES.h"
#include "COT_Utiles.h"
#include "MortalidadSupport.h"
#include "SETUP_GrupoTablas_RRVV.h"
#include "SETUP_TabMortalidad_RRVV.h"
#include "SETUP_TabMortalidad_Vig_RRVV.h"
#include "SesionPrueba.h"
#include "TestServer.h"
#include "ui/testing/ScriptedHost.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;
using ui::MsgDlgType;

// Tables 2 to 206 of `codigo` on `linea`, after the seed's table 1.
void TablasHasta206(const zoztest::TestServer& server, const std::string& linea, int codigo)
{
    server.exec("WITH RECURSIVE ids (n) AS (SELECT 2 UNION ALL SELECT n + 1 FROM ids WHERE n < 206) "
                "INSERT INTO mortalidad_tablas (LINEA, ID_TIPOTABLA, ID_TABLA, NOMBRE, ID_USUARIO_ING, FECHA_ING, "
                "ANNO_BASE) SELECT '" + linea + "', " + std::to_string(codigo) +
                ", n, 'Tabla ' || n, 1, '2026-01-01 10:00:00', 2020 FROM ids");
}

std::vector<std::string> Items(ui::TComboBox* selector)
{
    std::vector<std::string> items;
    for (int i = 0; i < selector->Items.Count(); ++i) items.push_back(selector->Items[i]);
    return items;
}

bool Lista(const std::vector<std::string>& items, const std::string& nombre)
{
    return std::find(items.begin(), items.end(), nombre) != items.end();
}

TEST(TablasRecientes, ElNavegadorYElEditorMuestranLasMasNuevas)
{
    zoztest::TestServer server;
    SesionPrueba sesion(server);
    ui::ScriptedHost host;
    TablasHasta206(server, "RRVV", 1);

    TF_SETUP_TabMortalidad_RRVV f;
    f.FormShow();
    mortalidad_prueba::Elige(f, 1, 1, 0);
    EXPECT_EQ(f.Total_Tablas, 206) << "every table of the code";
    EXPECT_EQ(f.DBLK_NombreTabla->Text.get(), "Tabla 206") << "the newest comes first, and is the one picked";
    const std::vector<std::string> nombres = Items(f.DBLK_NombreTabla);
    for (int id = 202; id <= 206; ++id) EXPECT_TRUE(Lista(nombres, "Tabla " + std::to_string(id))) << id;
    EXPECT_EQ(f.ID_Tablas.at(0).Id, "206");
    EXPECT_EQ(f.ID_Tablas.at(200).Id, "6");
    EXPECT_EQ(f.ID_Tablas.at(205).Id, "1");

    // The editor offers the newest tables too, and saves a group with one.
    SETUP_GrupoTablas_RRVV::ID_GRUPO_VER = 1;
    TF_SETUP_TabMortalidad_Vig_RRVV e;
    e.FormShow();
    const std::vector<std::string> ofrecidas = Items(e.DBLK_Tabla[0]);
    EXPECT_EQ(ofrecidas.size(), 206u);
    for (int id = 202; id <= 206; ++id) EXPECT_TRUE(Lista(ofrecidas, "Tabla " + std::to_string(id))) << id;
    EXPECT_EQ(e.DBLK_Tabla[1]->ItemIndex, 0) << "a code with one table keeps the group's";

    host.expectMessage("Editará las tablas vigentes . ¿Desea continuar?", MsgDlgType::Confirmation).answer(ui::mrYes);
    e.BB_EditarClick();
    e.DBLK_Tabla[0]->ItemIndex = e.DBLK_Tabla[0]->Items.IndexOf("Tabla 206");
    e.TE_NombreGrupoTablas->Text = "Grupo Reciente";
    host.expectMessage("Modificará las tablas vigentes . ¿Desea continuar?", MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    host.expectMessage("¿ Esta seguro de modificar tablas vigentes ?", MsgDlgType::Confirmation).answer(ui::mrYes);
    host.expectBox("Proceso terminado con exito.");
    e.BB_GrabarClick();
    host.verifyAllShown();
    EXPECT_EQ(server.query("SELECT NOMBRE, AF_H, AF_M FROM mortalidad_grupos WHERE LINEA = 'RRVV' AND VIGENTE = 'S'"),
              (Rows{{"Grupo Reciente", "206", "1"}}));
}

// Every line's name lists, of the browse screen and of the editor, answer
// the newest table first.
TEST(TablasRecientes, CadaListaDeNombresEmpiezaPorLaMasNueva)
{
    zoztest::TestServer server;
    SesionPrueba sesion(server);
    struct Caso {
        std::string linea, sentencia;
        int codigo;
    };
    const std::vector<Caso> casos = {
        {"RRVV", "Q_NombreTablas", 7},         {"PRIV", "Q_NombreTablas_Priv", 2},
        {"RES", "Q_NombreTablas_RES", 12},     {"RRVV", "Q_NombreTablas_Det", 7},
        {"PRIV", "Q_NombreTablas_Det_Priv", 2}, {"RES", "Q_NombreTablas_Det_RES", 12},
    };
    for (const std::string linea : {"RRVV", "PRIV", "RES"})
        TablasHasta206(server, linea, linea == "RRVV" ? 7 : linea == "PRIV" ? 2 : 12);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sentencia);
        T_ComboBox_line nombres;
        mortalidad_prueba::Consulta(c.sentencia, {{"ID_TIPOTABLA", std::to_string(c.codigo)}}, nombres);
        EXPECT_EQ(nombres[0][1], "206");
        EXPECT_EQ(nombres[0][2], "Tabla 206");
        EXPECT_EQ(nombres[4][2], "Tabla 202");
        EXPECT_EQ(nombres[200][1], "6") << "201 rows, the newest";
    }
}

}  // namespace
