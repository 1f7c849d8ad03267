// The mortality-table and factor loads keep every digit of a number cell,
// against a real server; the number's written form; and the factor screens
// showing what a load stored without another search.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "COT_GENERALES.h"
#include "MortalidadComun.h"
#include "MortalidadSupport.h"
#include "SETUP_Ajuste_Priv.h"
#include "SETUP_Ajuste_RRVV.h"
#include "SETUP_TabMortalidad_Crear_Priv.h"
#include "SETUP_TabMortalidad_Crear_RRVV.h"
#include "SesionPrueba.h"
#include "TestServer.h"
#include "ui/testing/ScriptedHost.h"

namespace {

namespace fs = std::filesystem;
using Rows = std::vector<std::vector<std::string>>;
using ui::MsgDlgType;

// Checks that a double survives the trip from a worksheet cell to the stored text and back.
// NumeroExacto is tried alone first; then the fixture's two tests write a workbook, run a load
// screen on it and compare the stored rows with the texts in kExactos. That list drives both
// loads, so an entry added to it is tried in the table creation and in the factor loads of both
// lines. The host's answers are queued before the click that raises the dialogs.
TEST(NumeroExacto, EscribeLasCifrasJustasParaVolverAlMismoNumero)
{
    struct Caso {
        double valor;
        std::string texto;
    };
    // The cases sit on both sides of the change of notation: 0.0004 stays plain while 0.00001
    // becomes 1E-5, and 123456789012345.67 stays plain while 1e15 becomes 1E15. The product 0.0001
    // * 3 is not the double nearest 0.0003, so its last digit has to appear. Negative zero is
    // written without its sign and still passes the read back, because -0.0 == 0.
    const std::vector<Caso> casos = {
        {0, "0"},
        {-0.0, "0"},
        {3, "3"},
        {1234.5, "1234.5"},
        {-0.25, "-0.25"},
        {0.0004, "0.0004"},
        {0.0001 * 3, "0.00030000000000000003"},
        {0.12345678901234568, "0.12345678901234568"},
        {1.0000000000000002, "1.0000000000000002"},
        {1.2345678901234568e-05, "1.2345678901234568E-5"},
        {0.00001, "1E-5"},
        {123456789012345.67, "123456789012345.67"},
        {1e15, "1E15"},
        {-2.5e20, "-2.5E20"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(NumeroExacto(c.valor), c.texto) << c.texto;
        double leido = 0;
        const std::string texto = NumeroExacto(c.valor);
        std::from_chars(texto.data(), texto.data() + texto.size(), leido);
        EXPECT_EQ(leido, c.valor) << "reads back as the same double: " << texto;
    }
}

// Number cells of 17 significant digits, as the sheet holds them, and the
// text stored for each.
struct ValorExacto {
    std::string celda;
    std::string guardado;
};
// Cell and stored text differ just in the exponent: e-05 in the sheet becomes E-5 on the server.
const std::vector<ValorExacto> kExactos = {
    {"0.12345678901234568", "0.12345678901234568"},
    {"0.00030000000000000003", "0.00030000000000000003"},
    {"1.2345678901234568e-05", "1.2345678901234568E-5"},
    {"1.0000000000000002", "1.0000000000000002"},
};

class CargasExactas : public ::testing::Test {
protected:
    // EXPECT is used because ASSERT returns from the function, which a constructor does not allow.
    CargasExactas() { EXPECT_TRUE(carpeta.isValid()); }
    fs::path archivo(const std::string& nombre) const { return fs::path(carpeta.path().toStdString()) / nombre; }

    // The session takes the server by reference, so the server is declared first and destroyed
    // after it.
    zoztest::TestServer server;
    SesionPrueba sesion{server};
    ui::ScriptedHost host;
    QTemporaryDir carpeta;
};

TEST_F(CargasExactas, LaCreacionDeTablasGuardaCadaCifraDeLaCelda)
{
    // Month m sits on row 7 + m. The four values therefore go to C7 to C10 for months 0 to 3 and
    // to D17 to D20 for months 10 to 13, which the LX and FACTOR queries below read back.
    nlohmann::json exactos = nlohmann::json::object();
    for (std::size_t i = 0; i < kExactos.size(); ++i) {
        exactos["C" + std::to_string(7 + i)] = kExactos[i].celda;
        exactos["D" + std::to_string(17 + i)] = kExactos[i].celda;
    }
    const fs::path libro = archivo("exacta.xlsx");
    mortalidad_prueba::EscribeLibro(libro, mortalidad_prueba::CeldasTabla(mortalidad_prueba::TablaSimple()), exactos);

    TF_SETUP_TabMortalidad_Crear_Priv f;
    f.FormShow();
    mortalidad_prueba::Carga(host, f, 1, 1, "Tabla Exacta", "2030", libro);
    EXPECT_EQ(f.SG_Tabla->Cells[2][1].str(), "0.12345678901234568") << "the grid shows what will be stored";
    host.expectMessage("Se grabará la tabla de mortalidad. ¿Desea continuar?", MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    host.expectBox("Proceso terminado con exito.");
    f.BB_GrabarClick();
    host.verifyAllShown();

    // One load of type 1 on the private line is expected under both codes, 1 and 7, as table 2.
    for (const int codigo : {1, 7}) {
        SCOPED_TRACE(codigo);
        for (std::size_t i = 0; i < kExactos.size(); ++i) {
            EXPECT_EQ(server.query("SELECT LX FROM mortalidad_filas WHERE LINEA = 'PRIV' AND ID_TIPOTABLA = " +
                                   std::to_string(codigo) + " AND ID_TABLA = 2 AND MES = " + std::to_string(i)),
                      (Rows{{kExactos[i].guardado}}));
            EXPECT_EQ(server.query("SELECT FACTOR FROM mortalidad_filas WHERE LINEA = 'PRIV' AND ID_TIPOTABLA = " +
                                   std::to_string(codigo) + " AND ID_TABLA = 2 AND MES = " + std::to_string(i + 10)),
                      (Rows{{kExactos[i].guardado}}));
        }
    }
}

// A load of one key column (class 1, bracket 1, kind 1; type "P" on the
// private line): the factors keep every digit, and the screen, on that key,
// shows what was stored at once.
TEST_F(CargasExactas, LosFactoresGuardanCadaCifraYSeMuestranAlTerminar)
{
    for (const std::string linea : {"RRVV", "PRIV"}) {
        SCOPED_TRACE(linea);
        const bool vida = linea == "RRVV";
        // The private sheet has one more key row, the type in B4, so age 0 moves from row 5 to row
        // 6.
        const int filaEdad0 = vida ? 5 : 6;
        server.exec("DELETE FROM ajustes WHERE LINEA = '" + linea + "'");
        // Seeds 111 current factors of 1.25, ages 0 to 110, under the same key the sheet carries,
        // so that a grid left over from before the load can be told from a refreshed one.
        server.exec("INSERT INTO ajustes SELECT '" + linea + "', 900 + MES, 1, 1, 1, MES, '1.25', 'S', 900, '" +
                    (vida ? "" : "P") +
                    "' FROM (WITH RECURSIVE e (MES) AS (SELECT 0 UNION ALL SELECT MES + 1 FROM e WHERE MES < 110) "
                    "SELECT MES FROM e)");
        nlohmann::json celdas = nlohmann::json::object();
        celdas["B1"] = 1;
        celdas["B2"] = 1;
        celdas["B3"] = 1;
        if (!vida) celdas["B4"] = "P";
        // Every age gets 1.5, and the exact cells then replace the first four ages; age 110 keeps
        // 1.5 for the check on the last row.
        for (int edad = 0; edad <= 110; ++edad) celdas["B" + std::to_string(filaEdad0 + edad)] = 1.5;
        nlohmann::json exactos = nlohmann::json::object();
        for (std::size_t i = 0; i < kExactos.size(); ++i)
            exactos["B" + std::to_string(filaEdad0 + static_cast<int>(i))] = kExactos[i].celda;
        const fs::path libro = archivo(linea + ".xlsx");
        mortalidad_prueba::EscribeLibro(libro, celdas, exactos);

        std::unique_ptr<TF_Ajuste> f;
        if (vida)
            f = std::make_unique<TF_SETUP_Ajuste_RRVV>();
        else
            f = std::make_unique<TF_SETUP_Ajuste_Priv>();
        f->FormShow();
        // This search puts the old factors in the grid. Row 0 is the heading, so age 110 is on row
        // 111.
        f->BitBtn2Click();
        EXPECT_EQ(f->SB_Ajuste->Cells[1][111].str(), "1.25000000000000");

        host.expectMessage("Cargará nuevos factores de ajustes a las tablas de mortalidad Compañía utilizando una "
                           "planilla excel.\r¿Desea continuar?",
                           MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        host.expectMessage("Las hojas de la planilla excel deben estar numeradas desde 1 a n. \r\rSi tiene dudas "
                           "presione boton de ejemplo.");
        host.expectOpen().choose(libro);
        if (vida)
            host.expectBox("Proceso terminado");
        else
            host.expectMessage("Proceso terminado");
        f->BitBtn1Click();
        host.verifyAllShown();

        // A single row is expected for each month, so this also fails if the seeded 1.25 is still
        // current beside the new factor.
        for (std::size_t i = 0; i < kExactos.size(); ++i)
            EXPECT_EQ(server.query("SELECT AJUSTE FROM ajustes WHERE ID_VIGENTE = 'S' AND LINEA = '" + linea +
                                   "' AND MES = " + std::to_string(i)),
                      (Rows{{kExactos[i].guardado}}));
        // The grid shows the stored factors without another "Buscar".
        const std::string ultimo =
            server.query("SELECT AJUSTE FROM ajustes WHERE ID_VIGENTE = 'S' AND LINEA = '" + linea + "' AND MES = 110")
                .at(0)
                .at(0);
        EXPECT_EQ(ultimo, "1.5");
        EXPECT_EQ(f->SB_Ajuste->Cells[1][111].str(), DespliegueFloat(ultimo, 14));
        EXPECT_EQ(f->SB_Ajuste->Cells[1][1].str(), DespliegueFloat(kExactos[0].guardado, 14));
        EXPECT_EQ(f->SB_Ajuste->Cells[0][111].str(), "110");
    }
}

}  // namespace
