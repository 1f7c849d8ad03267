// The geographic-code screen against a real server: adding through the
// dialog (refused only for a listed code or a listed place), deleting, and
// the listing.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "CatalogosSupport.h"
#include "SETUP_AgregarUbigeo.h"
#include "SETUP_Ubigeos.h"
#include "SesionPrueba.h"
#include "TestServer.h"
#include "report/Report.h"
#include "ui/testing/ScriptedHost.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;
using ui::MsgDlgType;

// Runs the list form and its add dialog, and checks each action both in the grid and in the table.
// Adding passes two barriers: the dialog compares the entry with the list already loaded, and the
// server then refuses what that list could not know. Deleting marks a row and leaves it in the
// table, so counts in the table and rows in the grid may differ. A second fixture replaces the two
// starting codes with two thousand and takes one form through the same actions.
struct Lugar {
    std::string ubigeo, depto, provincia, distrito;
};

class SETUP_Ubigeos_Pantalla : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Two places that share department and province, so that only the district tells them
        // apart.
        server.exec("INSERT INTO ubigeos (UBIGEO, DEPTO, PROVINCIA, DISTRITO, ID_USUARIO_AGREG, FECHA_AGREG) VALUES "
                    "('150101', 'LIMA', 'LIMA', 'LIMA', 1, '2024-03-01'),"
                    "('150122', 'LIMA', 'LIMA', 'MIRAFLORES', 1, '2024-03-01')");
    }

    static void escribe(TF_SETUP_AgregarUbigeo& d, const Lugar& lugar)
    {
        d.TE_IdUbigeo->Text = lugar.ubigeo;
        d.TE_Dept->Text = lugar.depto;
        d.TE_Prov->Text = lugar.provincia;
        d.TE_Distri->Text = lugar.distrito;
    }

    // Adds through the list's "Agregar" and its dialog; the dialog answers `mensaje`.
    void agrega(TF_SETUP_Ubigeos& f, const Lugar& lugar, const std::string& mensaje)
    {
        // The script takes its own copy of the place and runs inside the click on Agregar below,
        // which opens the dialog.
        host.expectModal<TF_SETUP_AgregarUbigeo>([lugar](TF_SETUP_AgregarUbigeo& d) {
            escribe(d, lugar);
            d.BB_AgregarClick();
        });
        host.expectMessage(mensaje);
        f.BB_AgregarClick();
        host.verifyAllShown();
    }

    static std::vector<std::string> fila(TF_SETUP_Ubigeos& f, int r)
    {
        std::vector<std::string> celdas;
        // Cells are addressed by column first, then row. Row 0 is the heading, so codes start at
        // row 1.
        for (int c = 0; c < 4; ++c) celdas.push_back(f.SG_Ubigeos->Cells[c][r]);
        return celdas;
    }

    zoztest::TestServer server;
    SesionPrueba sesion{server};
    ui::ScriptedHost host;
};

TEST_F(SETUP_Ubigeos_Pantalla, AgregaUnLugarNuevoAunqueSuDepartamentoProvinciaODistritoYaFiguren)
{
    TF_SETUP_Ubigeos f;
    // The constructor alone loads the list: two codes and the heading.
    ASSERT_EQ(f.SG_Ubigeos->RowCount, 3);

    const std::string exito = "Se ha actualizado exitosamente la informacion";
    agrega(f, {"150131", "LIMA", "LIMA", "SAN ISIDRO"}, exito);  // department and province listed
    // Only the district name is already listed, under another department. A place counts as listed
    // when all three names match.
    agrega(f, {"070101", "CALLAO", "CALLAO", "LIMA"}, exito);     // a district named as a listed one

    EXPECT_EQ(server.query("SELECT UBIGEO, DEPTO, PROVINCIA, DISTRITO, ID_USUARIO_AGREG, FECHA_AGREG FROM ubigeos "
                           "WHERE UBIGEO IN ('150131', '070101') ORDER BY UBIGEO"),
              (Rows{{"070101", "CALLAO", "CALLAO", "LIMA", "1", catalogos_prueba::HoyIso(server)},
                    {"150131", "LIMA", "LIMA", "SAN ISIDRO", "1", catalogos_prueba::HoyIso(server)}}));
    ASSERT_EQ(f.SG_Ubigeos->RowCount, 5);
    // The list is ordered by code, so 070101 goes to the top although it was added last.
    EXPECT_EQ(fila(f, 1), (std::vector<std::string>{"070101", "CALLAO", "CALLAO", "LIMA"}));
    EXPECT_EQ(fila(f, 4), (std::vector<std::string>{"150131", "LIMA", "LIMA", "SAN ISIDRO"}));
}

TEST_F(SETUP_Ubigeos_Pantalla, RechazaDatosFaltantesUnCodigoListadoOUnLugarListado)
{
    struct Caso {
        Lugar lugar;
        std::string mensaje;
    };
    // A code made of spaces counts as missing. Spaces around a value and the case of letters are
    // ignored when comparing, so " 150122 " and "miraflores" are both found.
    const std::vector<Caso> casos = {
        {{"   ", "LIMA", "LIMA", "SAN ISIDRO"}, "No se pudo completar el proceso, faltan datos."},
        {{"150131", "LIMA", "", "SAN ISIDRO"}, "No se pudo completar el proceso, faltan datos."},
        {{"150101", "CALLAO", "CALLAO", "CALLAO"}, "Ubigeo ya se encuentra ingresado. Intente nuevamente"},
        {{" 150122 ", "CALLAO", "CALLAO", "CALLAO"}, "Ubigeo ya se encuentra ingresado. Intente nuevamente"},
        {{"150199", "lima", " Lima ", "miraflores"}, "Distrito ya se encuentra ingresado. Intente nuevamente"},
        // The code matches the first row and the place the second: the later one speaks.
        {{"150101", "LIMA", "LIMA", "MIRAFLORES"}, "Distrito ya se encuentra ingresado. Intente nuevamente"},
    };
    TF_SETUP_Ubigeos f;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.lugar.ubigeo + "/" + caso.lugar.distrito);
        // The dialog is built directly and never shown, so its click handler is called without a
        // modal script.
        TF_SETUP_AgregarUbigeo d(&f);
        escribe(d, caso.lugar);
        host.expectMessage(caso.mensaje);
        d.BB_AgregarClick();
        host.verifyAllShown();
        EXPECT_EQ(d.ModalResult, ui::mrNone) << "the dialog stays open";
    }
    EXPECT_EQ(server.query("SELECT COUNT(*) FROM ubigeos"), (Rows{{"2"}}));
}

TEST_F(SETUP_Ubigeos_Pantalla, UnCodigoAgregadoPorOtroDesdeLaCargaLoRechazaElServidor)
{
    TF_SETUP_Ubigeos f;
    // Added behind the form's back: the loaded list does not hold 150140, and the district is
    // spelled differently below, so the dialog finds no match and the refusal comes from the
    // server.
    server.exec("INSERT INTO ubigeos (UBIGEO, DEPTO, PROVINCIA, DISTRITO, ID_USUARIO_AGREG, FECHA_AGREG) VALUES "
                "('150140', 'LIMA', 'LIMA', 'SANTIAGO DE SURCO', 1, '2024-03-01')");
    agrega(f, {"150140", "LIMA", "LIMA", "SURCO"}, "No se pudo actualizar la informacion.");
    EXPECT_EQ(server.query("SELECT COUNT(*) FROM ubigeos WHERE UBIGEO = '150140'"), (Rows{{"1"}}));
    // Two codes loaded, the one added elsewhere and the heading: the list is read again even after
    // a failed add.
    EXPECT_EQ(f.SG_Ubigeos->RowCount, 4) << "the list shows what the server holds";
}

TEST_F(SETUP_Ubigeos_Pantalla, EliminaElCodigoDeLaFilaElegida)
{
    TF_SETUP_Ubigeos f;
    EXPECT_FALSE(f.BB_Eliminar->isEnabled());
    catalogos_prueba::ClicFila(f.SG_Ubigeos, 2);
    ASSERT_TRUE(f.BB_Eliminar->isEnabled());

    host.expectMessage("¿Seguro desea eliminar el Ubigeo : 150122?", MsgDlgType::Confirmation).answer(ui::mrYes);
    host.expectMessage("Se ha actualizado exitosamente la informacion");
    f.BB_EliminarClick();
    host.verifyAllShown();

    // Deleting stamps the user and the date on the row; the list then leaves it out.
    EXPECT_EQ(server.query("SELECT ID_USUARIOELIM, FECHA_ELIM FROM ubigeos WHERE UBIGEO = '150122'"),
              (Rows{{"1", catalogos_prueba::HoyIso(server)}}));
    EXPECT_EQ(f.SG_Ubigeos->RowCount, 2);
    EXPECT_EQ(fila(f, 1), (std::vector<std::string>{"150101", "LIMA", "LIMA", "LIMA"}));
    EXPECT_FALSE(f.BB_Eliminar->isEnabled());

    // The code deleted may be added again.
    agrega(f, {"150122", "LIMA", "LIMA", "MIRAFLORES"}, "Se ha actualizado exitosamente la informacion");
    // The retired row and the new one stand side by side, so a code has to be unique only among
    // those not deleted.
    EXPECT_EQ(server.query("SELECT COUNT(*) FROM ubigeos WHERE UBIGEO = '150122'"), (Rows{{"2"}}));
}

TEST_F(SETUP_Ubigeos_Pantalla, ImprimeElListadoDeUbigeosEnPdf)
{
    TF_SETUP_Ubigeos f;
    std::string texto;
    bool pdf = false;
    catalogos_prueba::MarcoPdf marco;
    Qt::Alignment pie;
    // What the report holds is copied out within the preview script and checked after it.
    host.expectPreview([&](const report::Report& listado) {
        texto = listado.plainText();
        pdf = catalogos_prueba::EsPdf(listado, server.tempDir() / "ubigeos.pdf");
        marco = catalogos_prueba::LeeMarco(listado, server.tempDir() / "marco.pdf");
        pie = listado.frame.footerAlign;
    });
    f.BB_ImprimirClick();
    host.verifyAllShown();

    EXPECT_TRUE(pdf);
    // Letter paper, the server's date and the company above the title, the page count below.
    EXPECT_EQ(marco.paginas, 1);
    // Letter is 8.5 by 11 inches; at 72 points an inch that is 612 by 792.
    EXPECT_TRUE(marco.tamano.starts_with("612 x 792 pts")) << marco.tamano;
    EXPECT_EQ(marco.cabecera, catalogos_prueba::HoyListado(server) + " Ortivan") << marco.texto;
    EXPECT_EQ(marco.pie, "Página 1 de 1") << marco.texto;
    EXPECT_EQ(pie, Qt::AlignLeft);
    EXPECT_NE(texto.find("Listado de Ubigeos"), std::string::npos) << texto;
    EXPECT_NE(texto.find("Ubigeo\tDepartamento\tProvincia\tDistrito"), std::string::npos) << texto;
    EXPECT_NE(texto.find("150101\tLIMA\tLIMA\tLIMA"), std::string::npos) << texto;
    EXPECT_NE(texto.find("150122\tLIMA\tLIMA\tMIRAFLORES"), std::string::npos) << texto;
}

TEST_F(SETUP_Ubigeos_Pantalla, UnaListaVaciaNoImprimePaginas)
{
    server.exec("DELETE FROM ubigeos");
    TF_SETUP_Ubigeos f;
    // Starts at -1 so that a 0 can only come from the preview having run.
    int paginas = -1;
    host.expectPreview([&](const report::Report& listado) { paginas = listado.pageCount(); });
    f.BB_ImprimirClick();
    host.verifyAllShown();
    EXPECT_EQ(paginas, 0);
    EXPECT_EQ(SETUP_Ubigeos::TotalUbigeos, 0);
}

// Peru alone has about 1,870 districts: a list of 2,000 codes is read in
// pages and every code is listed, checked, retired and printed.
class SETUP_Ubigeos_Largos : public SETUP_Ubigeos_Pantalla {
protected:
    // Replaces the base method without calling it, so the two starting codes are not inserted.
    void SetUp() override
    {
        // Codes 000010 .. 020000 (i = 1 .. 2000), each in its own district.
        server.exec("DELETE FROM ubigeos");
        server.exec("WITH RECURSIVE n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                    "INSERT INTO ubigeos (UBIGEO, DEPTO, PROVINCIA, DISTRITO, ID_USUARIO_AGREG, FECHA_AGREG) "
                    "SELECT printf('%06d', i * 10), 'DEP ' || (i / 100), 'PROV ' || (i / 10), 'DIST ' || i, 1, "
                    "'2024-03-01' FROM n");
    }

    // Repeats in C++ the formulas of the insert above, with the same integer division; the two
    // must change together. For i = 1950 it gives 019500, DEP 19, PROV 195, DIST 1950.
    static std::vector<std::string> lugar(int i)
    {
        char codigo[16];
        std::snprintf(codigo, sizeof codigo, "%06d", i * 10);
        return {codigo, "DEP " + std::to_string(i / 100), "PROV " + std::to_string(i / 10),
                "DIST " + std::to_string(i)};
    }
};

TEST_F(SETUP_Ubigeos_Largos, ListaAgregaRechazaRetiraEImprimeDosMilCodigos)
{
    TF_SETUP_Ubigeos f;
    ASSERT_EQ(SETUP_Ubigeos::TotalUbigeos, 2000);
    ASSERT_EQ(f.SG_Ubigeos->RowCount, 2001);
    // Codes are padded to six digits and so sort as numbers do: row i holds code i * 10.
    for (int i : {1, 201, 202, 1870, 2000}) EXPECT_EQ(fila(f, i), lugar(i)) << "row " << i;

    // A code and a place that sit far down the list are refused by the dialog.
    for (const auto& [repetido, mensaje] :
         std::vector<std::pair<Lugar, std::string>>{
             {{"019500", "NUEVO", "NUEVO", "NUEVO"}, "Ubigeo ya se encuentra ingresado. Intente nuevamente"},
             {{"020010", "DEP 19", "PROV 199", "DIST 1990"}, "Distrito ya se encuentra ingresado. Intente nuevamente"}}) {
        // The first entry repeats the code of row 1950 with a new place. The second has an unused
        // code, one step past 020000, and the place of row 1990.
        SCOPED_TRACE(repetido.ubigeo);
        TF_SETUP_AgregarUbigeo d(&f);
        escribe(d, repetido);
        host.expectMessage(mensaje);
        d.BB_AgregarClick();
        host.verifyAllShown();
    }
    EXPECT_EQ(server.query("SELECT COUNT(*) FROM ubigeos"), (Rows{{"2000"}}));

    // The 2,001st comes in through the dialog and is listed last.
    agrega(f, {"020010", "NUEVO", "NUEVO", "NUEVO"}, "Se ha actualizado exitosamente la informacion");
    // 2,001 codes and the heading.
    ASSERT_EQ(f.SG_Ubigeos->RowCount, 2002);
    EXPECT_EQ(fila(f, 2001), (std::vector<std::string>{"020010", "NUEVO", "NUEVO", "NUEVO"}));

    // One far down is retired.
    catalogos_prueba::ClicFila(f.SG_Ubigeos, 1950);
    ASSERT_TRUE(f.BB_Eliminar->isEnabled());
    host.expectMessage("¿Seguro desea eliminar el Ubigeo : 019500?", MsgDlgType::Confirmation).answer(ui::mrYes);
    host.expectMessage("Se ha actualizado exitosamente la informacion");
    f.BB_EliminarClick();
    host.verifyAllShown();
    EXPECT_EQ(server.query("SELECT ID_USUARIOELIM FROM ubigeos WHERE UBIGEO = '019500'"), (Rows{{"1"}}));
    ASSERT_EQ(f.SG_Ubigeos->RowCount, 2001);
    // The rows below the retired code move up by one, so row 1950 now shows what was in row 1951.
    EXPECT_EQ(fila(f, 1950), lugar(1951));

    // The listing holds every current code.
    std::string texto;
    host.expectPreview([&](const report::Report& listado) { texto = listado.plainText(); });
    f.BB_ImprimirClick();
    host.verifyAllShown();
    std::size_t filas = 0;
    // Counts data rows by their district. The heading is not counted, as it reads Distrito, nor is
    // the code added above, whose district is NUEVO: 2,000 less the one retired leaves 1,999.
    for (std::size_t at = texto.find("\tDIST "); at != std::string::npos; at = texto.find("\tDIST ", at + 1)) ++filas;
    EXPECT_EQ(filas, 1999u);
    // The first and the last code, and the two neighbours of the retired one.
    for (int i : {1, 1949, 1951, 2000}) {
        const std::vector<std::string> l = lugar(i);
        EXPECT_NE(texto.find(l[0] + "\t" + l[1] + "\t" + l[2] + "\t" + l[3] + "\n"), std::string::npos) << i;
    }
    EXPECT_EQ(texto.find("019500\t"), std::string::npos);
    EXPECT_NE(texto.find("020010\tNUEVO\tNUEVO\tNUEVO"), std::string::npos);
}

}  // namespace
