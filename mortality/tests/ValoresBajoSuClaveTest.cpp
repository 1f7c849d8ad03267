// Values show only under the key they were read for: on the factor screens
// and the mortality-table browse screens, a key picked with the keyboard or
// in its list as the user does (without "Buscar") empties the grid until it is
// read for the new key; then it shows the new key's own values.
#include <gtest/gtest.h>

#include <QLabel>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "MortalidadSupport.h"
#include "SETUP_Ajuste_Priv.h"
#include "SETUP_Ajuste_RRVV.h"
#include "SETUP_TabMortalidad_Priv.h"
#include "SETUP_TabMortalidad_RES.h"
#include "SETUP_TabMortalidad_RRVV.h"
#include "SesionPrueba.h"
#include "TestServer.h"
#include "ui/testing/ScriptedHost.h"

namespace {

using Texts = std::vector<std::string>;
using mortalidad_prueba::EligeEnLista;
using mortalidad_prueba::EligeConTeclas;

// Column `col` of a grid's rows 1 .. `filas`.
Texts Columna(const ui::TStringGrid* grid, int col, int filas)
{
    Texts celdas;
    for (int fila = 1; fila <= filas; ++fila) celdas.push_back(grid->Cells[col][fila]);
    return celdas;
}

class ValoresBajoSuClave : public ::testing::Test {
protected:
    zoztest::TestServer server;
    SesionPrueba sesion{server};
    ui::ScriptedHost host;
};

// The factors of class 1, kind 1 (and type "P"), every age: bracket 1 holds
// `tramo1`, bracket 2 `tramo2`; no other key of the line holds any.
void Factores(zoztest::TestServer& server, const std::string& linea, const std::string& tramo1,
              const std::string& tramo2)
{
    const std::string tipo = linea == "PRIV" ? "P" : "";
    server.exec("DELETE FROM ajustes WHERE LINEA = '" + linea + "'");
    server.exec("WITH RECURSIVE e (MES) AS (SELECT 0 UNION ALL SELECT MES + 1 FROM e WHERE MES < 110) "
                "INSERT INTO ajustes (LINEA, ID_AJUSTE, CLASE, TRAMO, TABLA, MES, AJUSTE, ID_VIGENTE, ID_GRUPO_AJUSTE, "
                "TIPO_TABLA) SELECT '" + linea + "', t.T * 1000 + e.MES, 1, t.T, 1, e.MES, "
                "CASE t.T WHEN 1 THEN '" + tramo1 + "' ELSE '" + tramo2 + "' END, 'S', t.T, '" + tipo +
                "' FROM e, (SELECT 1 AS T UNION ALL SELECT 2) t");
}

TEST_F(ValoresBajoSuClave, FactoresDeAmbasLineas)
{
    struct Linea {
        std::string nombre;
        std::function<std::unique_ptr<TF_Ajuste>()> abre;
    };
    const std::vector<Linea> lineas = {
        {"RRVV", [] { return std::make_unique<TF_SETUP_Ajuste_RRVV>(); }},
        {"PRIV", [] { return std::make_unique<TF_SETUP_Ajuste_Priv>(); }},
    };
    const Texts vacias(111, "");
    const Texts tramo1(111, "1.25000000000000");
    const Texts tramo2(111, "0.75000000000000");
    for (const Linea& linea : lineas) {
        SCOPED_TRACE(linea.nombre);
        Factores(server, linea.nombre, "1.25", "0.75");
        std::unique_ptr<TF_Ajuste> f = linea.abre();
        f->FormShow();
        ASSERT_GE(f->C_Tramo->Items.Count(), 2);

        // Bracket 1 read, then "Tramo" changed to 2 without "Buscar".
        f->BitBtn2->click();
        ASSERT_EQ(Columna(f->SB_Ajuste, 1, 111), tramo1);
        EligeConTeclas(f->C_Tramo, 1);
        EXPECT_EQ(f->C_Tramo->Text.get(), "2");
        EXPECT_EQ(Columna(f->SB_Ajuste, 1, 111), vacias) << "nothing of bracket 1 shows under \"Tramo 2\"";
        EXPECT_EQ(Columna(f->SB_Ajuste, 0, 111), vacias);
        f->BitBtn2->click();
        EXPECT_EQ(Columna(f->SB_Ajuste, 1, 111), tramo2) << "read for bracket 2, its own factors";

        // Back to the key read before: still empty until it is read again.
        EligeEnLista(f->C_Tramo, 0);
        EXPECT_EQ(Columna(f->SB_Ajuste, 1, 111), vacias);
        f->BitBtn2->click();
        ASSERT_EQ(Columna(f->SB_Ajuste, 1, 111), tramo1);

        // Every other selector of the key, by keys and in the list.
        std::vector<ui::TComboBox*> selectores = {f->C_Clase, f->CB_Tabla};
        if (linea.nombre == "PRIV") selectores.push_back(f->CB_TipoTabla);
        for (ui::TComboBox* selector : selectores) {
            SCOPED_TRACE(selector->objectName().toStdString());
            for (const bool teclas : {true, false}) {
                if (teclas)
                    EligeConTeclas(selector, 1);
                else
                    EligeEnLista(selector, 1);
                EXPECT_EQ(Columna(f->SB_Ajuste, 1, 111), vacias);
                f->BitBtn2->click();
                EXPECT_EQ(Columna(f->SB_Ajuste, 1, 111), vacias) << "the other key holds no factors";
                EligeEnLista(selector, 0);
                f->BitBtn2->click();
                ASSERT_EQ(Columna(f->SB_Ajuste, 1, 111), tramo1);
            }
        }

        // Picking the item already picked keeps the values in view.
        EligeEnLista(f->C_Tramo, 0);
        EXPECT_EQ(Columna(f->SB_Ajuste, 1, 111), tramo1);
        host.verifyAllShown();
    }
}

TEST_F(ValoresBajoSuClave, TablasDeMortalidadDeCadaLinea)
{
    // A second table of code 1 on each line, newer than the seeded one.
    server.exec("INSERT INTO mortalidad_tablas SELECT LINEA, ID_TIPOTABLA, 2, 'Otra ' || NOMBRE, ID_USUARIO_ING, "
                "FECHA_ING, ANNO_BASE FROM mortalidad_tablas WHERE ID_TIPOTABLA = 1 AND ID_TABLA = 1");
    server.exec("INSERT INTO mortalidad_filas SELECT LINEA, ID_TIPOTABLA, 2, MES, '0.5', '0.25' FROM mortalidad_filas "
                "WHERE ID_TIPOTABLA = 1 AND ID_TABLA = 1");
    struct Linea {
        std::string nombre;
        std::function<std::unique_ptr<TF_TabMortalidad>()> abre;
    };
    const std::vector<Linea> lineas = {
        {"RRVV", [] { return std::make_unique<TF_SETUP_TabMortalidad_RRVV>(); }},
        {"PRIV", [] { return std::make_unique<TF_SETUP_TabMortalidad_Priv>(); }},
        {"RES", [] { return std::make_unique<TF_SETUP_TabMortalidad_RES>(); }},
    };
    const Texts vacias(111, "");
    for (const Linea& linea : lineas) {
        SCOPED_TRACE(linea.nombre);
        std::unique_ptr<TF_TabMortalidad> f = linea.abre();
        f->FormShow();
        if (f->linea().tipoVisible) EligeEnLista(f->CB_tipoTabla, 1);
        EligeEnLista(f->CB_Tabla, 1);
        ASSERT_EQ(f->DBLK_NombreTabla->Items.Count(), 2);
        const auto vacia = [&] {
            EXPECT_EQ(Columna(f->SG_Tabla, 2, 111), vacias);
            EXPECT_EQ(Columna(f->SG_Tabla, 3, 111), vacias);
            EXPECT_EQ(f->Label6->text().toStdString(), "Año Base : ");
            EXPECT_EQ(f->Label4->text().toStdString(), "Usuario Ingreso :");
        };

        // The newer table first, then the other name picked without "Buscar".
        f->BB_Buscar->click();
        ASSERT_EQ(Columna(f->SG_Tabla, 2, 111), Texts(111, "0.500000000"));
        EligeEnLista(f->DBLK_NombreTabla, 1);
        vacia();
        f->BB_Buscar->click();
        const Texts sembrada = Columna(f->SG_Tabla, 2, 111);
        EXPECT_NE(sembrada, vacias);
        EXPECT_NE(sembrada, Texts(111, "0.500000000")) << "read for the seeded table, its own qx";

        // Another kind, and on the lines that show it another type.
        EligeEnLista(f->CB_Tabla, 2);
        vacia();
        f->BB_Buscar->click();
        EXPECT_NE(Columna(f->SG_Tabla, 2, 111), vacias);
        EXPECT_NE(Columna(f->SG_Tabla, 2, 111), sembrada);
        if (f->linea().tipoVisible) {
            EligeEnLista(f->CB_tipoTabla, 2);
            vacia();
        }
        host.verifyAllShown();
    }
}

}  // namespace
