// Lists of the profile and hierarchy screens longer than one answer (201
// rows) against a real server: every user, association, pair and profile is
// shown, picked, saved and downloaded.
#include <gtest/gtest.h>

#include "COT_AsocSuperAgente.h"
#include "LeeLibro.h"
#include "PRIV_AsocSuperAgente_Priv.h"
#include "SETUP_AgrupaPerfiles_Editar1.h"
#include "SETUP_PRIV_PerfilComercial.h"
#include "SETUP_PerfilComercial.h"
#include "SETUP_Perfiles.h"
#include "SETUP_Perfiles_Priv.h"
#include "SesionPrueba.h"
#include "TestServer.h"
#include "ui/testing/ScriptedHost.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;
using ui::MsgDlgType;

zoztest::ServerOptions ConDemo()
{
    zoztest::ServerOptions opciones;
    opciones.demo = true;
    return opciones;
}

// `cuantos` rows numbered desde.. through a recursive query.
std::string Numerados(int desde, int cuantos)
{
    // The count starts at desde and stops at desde + cuantos - 1, so (100, 230) gives 100 to 329.
    // cuantos has to be at least 1, since the first row comes out before the limit is tested. The
    // text ends in a space because the SELECT that reads n is appended straight to it.
    return "WITH RECURSIVE n(i) AS (SELECT " + std::to_string(desde) + " UNION ALL SELECT i + 1 FROM n WHERE i < " +
           std::to_string(desde + cuantos - 1) + ") ";
}

// Runs its test once per line, 0 for life and 1 for private. The parameter picks the relations
// table, the form and the dialog, while the test body works through their common base types.
class ListasLargasJerarquia : public ::testing::TestWithParam<int> {
protected:
    bool vida() const { return GetParam() == 0; }
    std::string tabla() const { return vida() ? "relaciones_rrvv" : "relaciones_privada"; }
    std::unique_ptr<TPantallaPerfilComercial> pantalla() const
    {
        if (vida()) return std::make_unique<TF_SETUP_PerfilComercial>();
        return std::make_unique<TF_SETUP_PRIV_PerfilComercial>();
    }
    // 230 current users of a role ("SUP", "AGE") in both lines, ids desde..,
    // named `nombre` and their number; each the subordinate of `jefe`.
    void subordinados(int desde, const std::string& nombre, const std::string& perfil, int jefe)
    {
        // Both profile columns get the same role, so the users exist in both lines, but the
        // relation goes only into the table of the line under test. The second insert reads these
        // users back by id, so it has to come after this one, and the id ranges of two calls must
        // not overlap.
        server.exec("INSERT INTO usuarios (ID_USUARIO, LOGIN, NOMBRE, APELLIDO, ID_PERFIL, ID_PERFIL_PRIVADA, FECHA_ING) " +
                    Numerados(desde, 230) + "SELECT i, 'u' || i, '" + nombre + "', i, '" + perfil + "', '" + perfil +
                    "', datetime('now') FROM n");
        server.exec("INSERT INTO " + tabla() + " (ID_USUARIOJEF, ID_USUARIOSUB, ID_USUARIOING, FECHA_ING) SELECT " +
                    std::to_string(jefe) + ", ID_USUARIO, 1, datetime('now') FROM usuarios WHERE ID_USUARIO BETWEEN " +
                    std::to_string(desde) + " AND " + std::to_string(desde + 229));
    }

    zoztest::TestServer server{ConDemo()};
    SesionPrueba sesion{server};
    ui::ScriptedHost host;
};

TEST_P(ListasLargasJerarquia, CadaUsuarioYCadaAsociacionSeMuestranYSeDescargan)
{
    subordinados(100, "SUPERVISOR", "SUP", 3);  // under Jorge Rojas, with María Quispe
    subordinados(400, "AGENTE", "AGE", 2);      // under María Quispe, with Lucía Flores
    auto f = pantalla();
    f->FormShow();

    ASSERT_EQ(f->RXDBLK_Superv->Items.Count(), 232) << "María, Rosa and the 230 new supervisors";
    EXPECT_EQ(f->RXDBLK_Superv->Items[231], "SUPERVISOR 329");

    f->RXDBLK_Geren->ItemIndex = f->RXDBLK_Geren->Items.IndexOf("JORGE ROJAS PAREDES");
    f->RXDBLK_GerenClick();
    ASSERT_EQ(f->DBG1->RowCount, 232) << "the header, María and 230 supervisors";
    EXPECT_EQ(f->DBG1->Cell(0, 231), "SUPERVISOR 329");

    f->RXDBLK_Superv->ItemIndex = f->RXDBLK_Superv->Items.IndexOf("MARIA QUISPE HUAMAN");
    f->RXDBLK_SupervClick();
    ASSERT_EQ(f->DBG2->RowCount, 232) << "the header, 230 agents and Lucía";
    EXPECT_EQ(f->DBG2->Cell(0, 230), "AGENTE 629");
    EXPECT_EQ(f->DBG2->Cell(0, 231), "LUCIA FLORES CHAVEZ");

    // The last agent ends his association: the key of row 230 is his.
    f->DBG2->Row = 230;
    // Agents 400 to 629 fill rows 1 to 230, so row r holds id 399 + r. If keys and rows drifted
    // apart past the first answer, another agent's association would end.
    emit f->DBG2->OnClick();
    host.expectMessage("¿Seguro desea Eliminar esta asociación?", MsgDlgType::Confirmation).answer(ui::mrYes);
    f->BB_BorrarAgenClick();
    host.verifyAllShown();
    // Ending an association marks the pair 'N' and keeps its row, which is why the later queries
    // filter on 'S'.
    EXPECT_EQ(server.query("SELECT ID_USUARIOSUB FROM " + tabla() + " WHERE ID_VALIDO = 'N'"), (Rows{{"629"}}));
    EXPECT_EQ(f->DBG2->RowCount, 231);

    // The agent, free again, is offered far down the dialog's list and associated.
    const auto asocia = [this](TDialogoSuperAgente& d) {
        // The ASSERT macros need a function returning void, which this lambda is; a failure here
        // leaves the lambda only, not the test. Its parameter is the dialogs' common base, so both
        // lines share these steps.
        ASSERT_EQ(d.RXDBLK_Agente->Items.Count(), 233) << "230 new agents and the 3 of the sample";
        d.RXDBLK_Superv->ItemIndex = d.RXDBLK_Superv->Items.IndexOf("SUPERVISOR 329");
        d.RXDBLK_Agente->ItemIndex = d.RXDBLK_Agente->Items.IndexOf("AGENTE 629");
        // Index 229 counts from 0 and lies beyond the 201 rows of one answer, so reaching it needs
        // the later rows too.
        ASSERT_EQ(d.RXDBLK_Agente->ItemIndex, 229);
        host.expectMessage("¿Seguro desea establecer esta asociación?", MsgDlgType::Confirmation).answer(ui::mrYes);
        d.BB_AgregarClick();
        EXPECT_EQ(d.ModalResult, ui::mrOk);
    };
    // The expectation names the concrete dialog type, which differs per line, and has to be in
    // place before the click that opens the dialog.
    if (vida())
        host.expectModal<TF_COT_AsocSuperAgente>([&](TF_COT_AsocSuperAgente& d) { asocia(d); });
    else
        host.expectModal<TF_PRIV_AsocSuperAgente_Priv>([&](TF_PRIV_AsocSuperAgente_Priv& d) { asocia(d); });
    f->BB_AgregarAgenClick();
    host.verifyAllShown();
    EXPECT_EQ(server.query("SELECT ID_USUARIOJEF FROM " + tabla() + " WHERE ID_VALIDO = 'S' AND ID_USUARIOSUB = 629"),
              (Rows{{"329"}}));

    // The download writes every current pair once.
    const auto libro = server.tempDir() / "Relaciones.xlsx";
    host.expectMessage("Descargará la informacion a Excel. ¿Desea continuar?", MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    host.expectSave().choose(libro);
    host.expectMessage("La información se ha descargado en forma exitosa.");
    f->BB_DescargarClick();
    host.verifyAllShown();
    const std::map<std::string, std::string> hoja = LeeHoja(libro);
    const int pares = std::stoi(server.query("SELECT COUNT(*) FROM " + tabla() + " WHERE ID_VALIDO = 'S'")[0][0]);
    // The 460 numbered pairs plus 4 of the sample; one pair ended and one was added, so the total
    // is unchanged. Written from row 5 on, they end at row 468.
    ASSERT_EQ(pares, 464);
    EXPECT_EQ(hoja.count("B" + std::to_string(4 + pares)), 1u);
    EXPECT_EQ(hoja.count("B" + std::to_string(5 + pares)), 0u);
    int agentes = 0;
    // rfind from position 0 tests only the start of the name. The moved agent counts once; writing
    // his ended pair as well would give 231.
    for (int fila = 5; fila < 5 + pares; ++fila) agentes += hoja.at("C" + std::to_string(fila)).rfind("AGENTE", 0) == 0;
    EXPECT_EQ(agentes, 230);
}

INSTANTIATE_TEST_SUITE_P(Lineas, ListasLargasJerarquia, ::testing::Values(0, 1),
                         [](const auto& info) { return std::string(info.param == 0 ? "vida" : "privada"); });

class ListasLargasPerfiles : public ::testing::Test {
protected:
    // 230 current codes of a family, numbered desde.., after every code there.
    void codigos(const std::string& familia, const std::string& prefijo, const std::string& nombre)
    {
        // The padded number makes codes such as PV001 and PV230, while the description keeps it
        // plain. ITEM_COD runs from 1001 to 1230 to place the new codes last, which is why the
        // tests look for number 230 at the end of each list.
        server.exec("INSERT INTO codigos (COD, ID_COD, DESC_COD, ITEM_COD) " + Numerados(1, 230) + "SELECT '" +
                    familia + "', '" + prefijo + "' || printf('%03d', i), '" + nombre + " ' || i, 1000 + i FROM n");
    }

    zoztest::TestServer server;
    SesionPrueba sesion{server};
    ui::ScriptedHost host;
};

TEST_F(ListasLargasPerfiles, CadaPerfilYCadaGrupoSeMuestranYLaAgrupacionLosGuardaTodos)
{
    codigos("PERFIL_RRVV", "PV", "PERFIL");
    codigos("GR", "GX", "GRUPO X");
    TF_SETUP_Perfiles f;
    f.FormShow();
    // Counted in the table because the family already holds other codes. The grid adds a header at
    // row 0, so this count is also the index of the last profile's row.
    const int perfiles = std::stoi(
        server.query("SELECT COUNT(*) FROM codigos WHERE COD = 'PERFIL_RRVV' AND VIGENTE = 'S'")[0][0]);
    ASSERT_EQ(f.SG_Prestaciones->RowCount, perfiles + 1);
    EXPECT_EQ(f.SG_Prestaciones->Cells[0][perfiles].str(), "PERFIL 230");
    ASSERT_EQ(f.RXDBLK_Perfil->Items.Count(), 233) << "the blank item, GRUPO 1, GRUPO 2 and 230 more";
    EXPECT_EQ(f.RXDBLK_Perfil->Items[232], "GRUPO X 230");
    EXPECT_EQ(f.RXDBLK_Agrupacion->Items[232], "GRUPO X 230");

    // The last profile goes to the last group; the save writes every profile.
    f.SG_Prestaciones->Row = perfiles;
    emit f.SG_Prestaciones->OnClick();
    host.expectModal<TF_SETUP_AgrupaPerfiles_Editar1>([](TF_SETUP_AgrupaPerfiles_Editar1& d) {
        // The dialog's list has no blank item, unlike the form's, so the last group is at index
        // 231 here and at 232 there.
        ASSERT_EQ(d.RXDBLK_Agrupacion->Items.Count(), 232);
        d.RXDBLK_Agrupacion->ItemIndex = 231;
        emit d.RXDBLK_Agrupacion->OnChange();
        d.BB_ModificarClick();
    });
    f.BB_EditarClick();
    host.expectMessage("Grabara la nueva agrupacion de perfiles. ¿Desea continuar?", MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    host.expectMessage("Se ha actualizado exitosamente la informacion");
    f.BB_GrabarClick();
    host.verifyAllShown();
    // One current row per profile, the unedited ones included, shows that the save covers the
    // whole grid and not just the row changed in the dialog.
    EXPECT_EQ(server.query("SELECT COUNT(*) FROM agrupacion_perfiles WHERE VIGENTE = 'S'"),
              (Rows{{std::to_string(perfiles)}}));
    EXPECT_EQ(server.query("SELECT ID_GRUPO FROM agrupacion_perfiles WHERE VIGENTE = 'S' AND ID_PERFIL = 'PV230'"),
              (Rows{{"GX230"}}));
    EXPECT_EQ(f.SG_Prestaciones->Cells[1][perfiles].str(), "GRUPO X 230");
}

TEST_F(ListasLargasPerfiles, ElSelectorPrivadoOfreceCadaPerfil)
{
    codigos("PERFIL_PRIV", "PP", "PERFIL PRIVADO");
    TF_SETUP_Perfiles_Priv f;
    f.FormShow();
    const int perfiles = std::stoi(
        server.query("SELECT COUNT(*) FROM codigos WHERE COD = 'PERFIL_PRIV' AND VIGENTE = 'S'")[0][0]);
    // The extra item comes first, so the last profile's index equals the number of profiles.
    ASSERT_EQ(f.RXDBLK_Perfil->Items.Count(), perfiles + 1);
    EXPECT_EQ(f.RXDBLK_Perfil->Items[perfiles], "PERFIL PRIVADO 230");
}

}  // namespace
