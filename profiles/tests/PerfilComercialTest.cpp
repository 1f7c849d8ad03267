// The commercial hierarchy of both lines against a real server with the
// sample users (Jorge Rojas manages María Quispe, who supervises Lucía
// Flores): picking, associating through the dialogs, ending, the server's
// one-boss rule and the download read back with openpyxl. Rosa Torres
// supervises Pedro Vargas and Elena Castro; Luis Salazar manages no one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "COT_GENERALES.h"
#include "COT_AsocGerenteSuper.h"
#include "COT_AsocSuperAgente.h"
#include "COT_Utiles.h"
#include "LeeLibro.h"
#include "PRIV_AsocGerenteSuper.h"
#include "PRIV_AsocSuperAgente_Priv.h"
#include "RegistroMenu.h"
#include "SETUP_PRIV_PerfilComercial.h"
#include "SETUP_PerfilComercial.h"
#include "SesionPrueba.h"
#include "TestServer.h"
#include "ui/testing/ScriptedHost.h"

// Declared at global scope on purpose: inside the unnamed namespace below, it would name a
// different function with internal linkage, and the link would fail.
void RegistraMenu_profiles();

namespace {

using Rows = std::vector<std::vector<std::string>>;
using ui::MsgDlgType;

// The sample users are needed by every test here, as the expected ids and list positions build on
// them.
zoztest::ServerOptions ConDemo()
{
    zoztest::ServerOptions opciones;
    opciones.demo = true;
    return opciones;
}

// What the test needs of one line.
struct Linea {
    // `tabla` holds the line's associations, and the two dialog functions hide which concrete
    // dialog class each line opens. `limpiaSelector` records a real difference: whether the screen
    // clears a selector when the person picked has no one below.
    const char* nombre;
    const char* tabla;
    std::function<std::unique_ptr<TPantallaPerfilComercial>()> pantalla;
    std::function<void(ui::ScriptedHost&, std::function<void(TDialogoGerenteSuper&)>)> dialogoGerente;
    std::function<void(ui::ScriptedHost&, std::function<void(TDialogoSuperAgente&)>)> dialogoAgente;
    bool limpiaSelector;
    const char* archivo;
};

// D is the dialog class the line really opens and B the base that the tests work with. One test
// body can therefore drive either line's dialog.
template <class D, class B>
std::function<void(ui::ScriptedHost&, std::function<void(B&)>)> Dialogo()
{
    return [](ui::ScriptedHost& host, std::function<void(B&)> drive) {
        // `drive` is copied into the inner function because it runs later, when the dialog opens,
        // after this call has returned.
        host.expectModal<D>([drive](D& d) { drive(d); });
    };
}

// The position in this array is the test parameter, so 1 - GetParam() always gives the other line.
const Linea Lineas[] = {
    {"vida", "relaciones_rrvv", [] { return std::make_unique<TF_SETUP_PerfilComercial>(); },
     Dialogo<TF_COT_AsocGerenteSuper, TDialogoGerenteSuper>(), Dialogo<TF_COT_AsocSuperAgente, TDialogoSuperAgente>(),
     true, "Relaciones_Comerciales_RRVV"},
    {"privada", "relaciones_privada", [] { return std::make_unique<TF_SETUP_PRIV_PerfilComercial>(); },
     Dialogo<TF_PRIV_AsocGerenteSuper, TDialogoGerenteSuper>(),
     Dialogo<TF_PRIV_AsocSuperAgente_Priv, TDialogoSuperAgente>(), false, "Relaciones_Comerciales_Priv"},
};

// Tests go through the screens and then compare `actuales()` with the full list of current pairs,
// boss first. The sample data gives 2 over 4, 3 over 2, and 6 over 7 and 8; any lost or extra pair
// therefore shows up, not just the one being changed.
class PerfilComercial : public ::testing::TestWithParam<int> {
protected:
    const Linea& linea() const { return Lineas[GetParam()]; }
    Rows actuales()
    {
        // Ended associations stay in the table with another ID_VALIDO, so the filter is needed.
        // The ids sort as numbers, which puts 6 before 20.
        return server.query(std::string("SELECT ID_USUARIOJEF, ID_USUARIOSUB FROM ") + linea().tabla +
                            " WHERE ID_VALIDO = 'S' ORDER BY 1, 2");
    }
    // A new current user with the sales profile `perfil` in both lines.
    void usuario(int id, const std::string& nombre, const std::string& perfil)
    {
        // The user gets a profile in both lines so that either screen lists the same person. The
        // manager profile GCA is called GAG in the private line; other codes are used unchanged.
        server.exec("INSERT INTO usuarios (ID_USUARIO, LOGIN, NOMBRE, APELLIDO, ID_PERFIL, ID_PERFIL_PRIVADA, "
                    "FECHA_ING) VALUES (" + std::to_string(id) + ", 'u" + std::to_string(id) + "', '" + nombre +
                    "', 'PRUEBA', '" + perfil + "', '" + (perfil == "GCA" ? std::string("GAG") : perfil) +
                    "', datetime('now'))");
    }

    // "Agregar" on the dialog's selection, confirmed: saved, the dialog closes.
    void asociaConExito(TDialogoGerenteSuper& d)
    {
        // Both messages are scripted before the click and in the order they appear. The caller
        // must have made both selections already.
        host.expectMessage("¿Seguro desea establecer esta asociación?", MsgDlgType::Confirmation).answer(ui::mrYes);
        host.expectMessage("Se guardaron los datos de esta Asociación.");
        d.BB_AgregarClick();
        EXPECT_EQ(d.ModalResult, ui::mrOk);
    }

    // The session is built from the server, so it must be declared after it.
    zoztest::TestServer server{ConDemo()};
    SesionPrueba sesion{server};
    ui::ScriptedHost host;
};

TEST_P(PerfilComercial, AsociarTerminarYLasAdvertencias)
{
    // Users are added before the screen is created, so that its lists include them.
    usuario(20, "ANA", "SUP");
    usuario(21, "BETO", "GCA");
    auto f = linea().pantalla();
    f->FormShow();
    // The new manager joins two from the sample data. Lists are in name order, so the new users,
    // whose names start with A and B, take index 0, and the later indexes depend on that.
    ASSERT_EQ(f->RXDBLK_Geren->Items.Count(), 3);
    EXPECT_EQ(f->RXDBLK_Superv->Items[0], "ANA PRUEBA");
    EXPECT_EQ(f->RXDBLK_Superv->Items[1], "MARIA QUISPE HUAMAN");
    EXPECT_EQ(f->RXDBLK_Superv->Items[2], "ROSA TORRES LEON");
    EXPECT_FALSE(f->BB_BorrarSuper->isEnabled());

    // A manager without supervisors.
    host.expectMessage("Este Gerente no tiene Supervisores asociados.");
    f->RXDBLK_Geren->ItemIndex = 0;  // BETO
    f->RXDBLK_GerenClick();
    // One line clears the selector after the message, and the other keeps the pick.
    EXPECT_EQ(f->RXDBLK_Geren->ItemIndex, linea().limpiaSelector ? -1 : 0);
    host.verifyAllShown();

    // The supervisor already has a manager; ANA has none: the success message, the dialog closes.
    linea().dialogoGerente(host, [this](TDialogoGerenteSuper& d) {
        d.RXDBLK_Geren->ItemIndex = 0;
        // Index 1 is user 2, who already answers to user 3. The warning leaves the dialog open, so
        // the same dialog goes on to index 0, user 20, who is free.
        d.RXDBLK_Superv->ItemIndex = 1;
        host.expectMessage("¿Seguro desea establecer esta asociación?", MsgDlgType::Confirmation).answer(ui::mrYes);
        host.expectMessage("Supervisor ya posee Gerente Asociado.", MsgDlgType::Warning);
        d.BB_AgregarClick();
        d.RXDBLK_Superv->ItemIndex = 0;
        asociaConExito(d);
    });
    f->BB_AgregarSuperClick();
    host.verifyAllShown();
    // Only 21 over 20 is new; the refused attempt added nothing.
    EXPECT_EQ(actuales(), (Rows{{"2", "4"}, {"3", "2"}, {"6", "7"}, {"6", "8"}, {"21", "20"}}));

    // An agent: the dialog closes silently; the agent with a supervisor is refused.
    usuario(22, "CARLA", "AGE");
    linea().dialogoAgente(host, [this](TDialogoSuperAgente& d) {
        // The three sample agents and the new one, again in name order: index 0 is user 22 and
        // index 2 is user 4, already under user 2.
        ASSERT_EQ(d.RXDBLK_Agente->Items.Count(), 4);
        d.RXDBLK_Superv->ItemIndex = 0;  // ANA
        d.RXDBLK_Agente->ItemIndex = 2;  // LUCIA
        host.expectMessage("¿Seguro desea establecer esta asociación?", MsgDlgType::Confirmation).answer(ui::mrYes);
        host.expectMessage("Agente ya tiene asociado un Supervisor", MsgDlgType::Warning);
        d.BB_AgregarClick();
        d.RXDBLK_Agente->ItemIndex = 0;  // CARLA
        host.expectMessage("¿Seguro desea establecer esta asociación?", MsgDlgType::Confirmation).answer(ui::mrYes);
        // Unlike the manager dialog, a successful association shows no message here, so only the
        // question is scripted.
        d.BB_AgregarClick();
        EXPECT_EQ(d.ModalResult, ui::mrOk);
    });
    f->BB_AgregarAgenClick();
    host.verifyAllShown();
    EXPECT_EQ(actuales(), (Rows{{"2", "4"}, {"3", "2"}, {"6", "7"}, {"6", "8"}, {"20", "22"}, {"21", "20"}}));

    // Ending María's only agent.
    f->RXDBLK_Superv->ItemIndex = 1;
    f->RXDBLK_SupervClick();
    // Two rows are the heading and one agent, so ending row 1 leaves the supervisor with no one.
    ASSERT_EQ(f->DBG2->RowCount, 2);
    EXPECT_EQ(f->DBG2->Cell(0, 1), "LUCIA FLORES CHAVEZ");
    f->DBG2->Row = 1;
    emit f->DBG2->OnClick();
    ASSERT_TRUE(f->BB_BorrarAgen->isEnabled());
    host.expectMessage("¿Seguro desea Eliminar esta asociación?", MsgDlgType::Confirmation).answer(ui::mrYes);
    // The reload after ending finds nobody. Just one of the lines announces it and clears the
    // selector; the other keeps index 1 with an empty grid.
    if (linea().limpiaSelector) host.expectMessage("Este Supervisor no tiene Agentes asociados");
    f->BB_BorrarAgenClick();
    host.verifyAllShown();
    EXPECT_EQ(f->RXDBLK_Superv->ItemIndex, linea().limpiaSelector ? -1 : 1);
    EXPECT_EQ(f->DBG2->Cell(0, 1), "");
    EXPECT_FALSE(f->BB_BorrarAgen->isEnabled());
    EXPECT_EQ(actuales(), (Rows{{"3", "2"}, {"6", "7"}, {"6", "8"}, {"20", "22"}, {"21", "20"}}));
    // The association is marked as ended, not deleted: its row remains and records who ended it.
    EXPECT_EQ(server.query(std::string("SELECT ID_USUARIOELIM FROM ") + linea().tabla + " WHERE ID_USUARIOSUB = 4"),
              (Rows{{std::to_string(UsuarioConectado)}}));

    // The empty row enables nothing.
    emit f->DBG2->OnClick();
    // After the reload, row 1 is blank. Clicking it must not enable the command, as there is no
    // association to end.
    EXPECT_FALSE(f->BB_BorrarAgen->isEnabled());
}

TEST_P(PerfilComercial, UnJefeEnLaOtraLineaNoImpideAsociar)
{
    usuario(20, "ANA", "SUP");
    usuario(21, "BETO", "GCA");
    // The current boss is planted in the other line's table, directly in the database, so the
    // screen under test has no part in it.
    const std::string otra = Lineas[1 - GetParam()].tabla;
    server.exec("INSERT INTO " + otra + " (ID_USUARIOJEF, ID_USUARIOSUB, ID_USUARIOING, FECHA_ING)"
                " VALUES (21, 20, 1, datetime('now'))");
    auto f = linea().pantalla();
    f->FormShow();
    linea().dialogoGerente(host, [this](TDialogoGerenteSuper& d) {
        d.RXDBLK_Geren->ItemIndex = 0;   // BETO
        d.RXDBLK_Superv->ItemIndex = 0;  // ANA, whose manager in the other line does not count here
        asociaConExito(d);
    });
    f->BB_AgregarSuperClick();
    host.verifyAllShown();
    EXPECT_EQ(actuales(), (Rows{{"2", "4"}, {"3", "2"}, {"6", "7"}, {"6", "8"}, {"21", "20"}}));
    // The other line's row must be left alone: the same pair now exists once in each table.
    EXPECT_EQ(server.query("SELECT ID_USUARIOJEF, ID_USUARIOSUB FROM " + otra + " WHERE ID_USUARIOSUB = 20"),
              (Rows{{"21", "20"}}));
}

TEST_P(PerfilComercial, ElServidorRechazaUnSegundoJefeVigente)
{
    // The insert is sent without a dialog, so the screen's own check is skipped and the rule has
    // to be enforced by the server.
    const TResultadoTransaccion resultado = EjecutaTransaccion([this](TTransaccion& t) {
        T_Param_Query_Cliente Params1;
        Inicializa_Params(Params1);
        // User 4 already answers to user 2, so naming 3 as boss would be a second current one. The
        // failure is reported through `exito`, and the stored pairs stay as they were.
        Params1[0] = {"ID_USUARIOJEF", "3"};
        Params1[1] = {"ID_USUARIOSUB", "4"};
        Params1[2] = {"ID_USUARIOING", "1"};
        Params1[3] = {"FECHA_ING", "17/12/2026 10:00:00"};
        t.Insert(GetParam() == 0 ? "Q_InsRelac" : "Q_InsRelac_Priv", Params1);
    });
    EXPECT_FALSE(resultado.exito);
    EXPECT_EQ(actuales(), (Rows{{"2", "4"}, {"3", "2"}, {"6", "7"}, {"6", "8"}}));
}

TEST_P(PerfilComercial, LaDescargaEscribeCadaParUnaVez)
{
    for (int id = 10; id <= 12; ++id) usuario(id, "U" + std::to_string(id), "SUP");
    // User 7 moves from boss 6 to boss 12. This gives a boss with a higher id than the subordinate
    // and leaves an ended association that must not be written.
    server.exec(std::string("UPDATE ") + linea().tabla + " SET ID_VALIDO = 'N' WHERE ID_USUARIOSUB = 7");
    server.exec(std::string("INSERT INTO ") + linea().tabla +
                " (ID_USUARIOJEF, ID_USUARIOSUB, ID_USUARIOING, FECHA_ING) VALUES (12, 7, 1, '2026-12-17 10:00:00')");
    auto f = linea().pantalla();
    f->FormShow();
    // The server's temporary folder starts without this file, so the first download is not refused
    // for an existing name.
    const auto libro = server.tempDir() / (std::string(linea().archivo) + ".xlsx");
    host.expectMessage("Descargará la informacion a Excel. ¿Desea continuar?", MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    host.expectSave().choose(libro);
    host.expectMessage("La información se ha descargado en forma exitosa.");
    f->BB_DescargarClick();
    host.verifyAllShown();

    const std::map<std::string, std::string> hoja = LeeHoja(libro);
    EXPECT_EQ(hoja.at("B2"), GetParam() == 0 ? "Relaciones Comerciales de Rentas Vitalicias"
                                             : "Relaciones Comerciales de Rentas Privadas");
    EXPECT_EQ(hoja.at("B4"), "Jefe");
    EXPECT_EQ(hoja.at("C4"), "Subalterno");
    // Rows follow the lower id of each pair: 3 over 2 and 2 over 4 come at 2, then 6 over 8 at 6,
    // and 12 over 7 at 7. Following boss ids alone would put 2 over 4 first.
    EXPECT_EQ(hoja.at("B5"), "JORGE ROJAS PAREDES");
    EXPECT_EQ(hoja.at("C5"), "MARIA QUISPE HUAMAN");
    EXPECT_EQ(hoja.at("B6"), "MARIA QUISPE HUAMAN");
    EXPECT_EQ(hoja.at("C6"), "LUCIA FLORES CHAVEZ");
    EXPECT_EQ(hoja.at("B7"), "ROSA TORRES LEON");
    EXPECT_EQ(hoja.at("C7"), "ELENA CASTRO DIAZ");
    EXPECT_EQ(hoja.at("B8"), "U12 PRUEBA") << "12 over 7, written at 7";
    EXPECT_EQ(hoja.at("C8"), "PEDRO VARGAS SOTO");
    // `count` is used because `at` throws for a missing cell. A pair written once for the boss and
    // again for the subordinate would spill into this row.
    EXPECT_EQ(hoja.count("B9"), 0u) << "every pair once";

    host.expectMessage("Descargará la informacion a Excel. ¿Desea continuar?", MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    // The same name is chosen again. The file exists by now, so the download stops with an error
    // after the save dialog instead of overwriting it.
    host.expectSave().choose(libro);
    host.expectMessage("Error: Nombre de Archivo ya existe. Proceso cancelado.");
    f->BB_DescargarClick();
    host.verifyAllShown();
}

TEST_P(PerfilComercial, UnCargoVacioNoSeAsocia)
{
    auto f = linea().pantalla();
    f->FormShow();
    for (const bool jefe : {false, true}) {
        SCOPED_TRACE(jefe ? "sin subalterno" : "sin jefe");
        linea().dialogoAgente(host, [this, jefe](TDialogoSuperAgente& d) {
            // Exactly one side is left at -1, nothing picked: with `jefe` true the agent is
            // missing, with false the supervisor.
            d.RXDBLK_Superv->ItemIndex = jefe ? 0 : -1;
            d.RXDBLK_Agente->ItemIndex = jefe ? -1 : 0;
            // No confirmation is scripted, since the missing selection is noticed before the
            // question would be asked.
            host.expectMessage("Falta ingresar uno de los cargos.", MsgDlgType::Warning);
            d.BB_AgregarClick();
            EXPECT_EQ(d.ModalResult, ui::mrNone) << "the dialog stays open";
            // The refusal does not end the dialog, so it has to be closed here for the click that
            // opened it to return.
            d.SB_SalirClick();
        });
        f->BB_AgregarAgenClick();
        host.verifyAllShown();
    }
    EXPECT_EQ(actuales(), (Rows{{"2", "4"}, {"3", "2"}, {"6", "7"}, {"6", "8"}}));
}

TEST(PerfilComercialMenu, CH_11YCH_25AbrenSusPantallas)
{
    zoztest::TestServer server{ConDemo()};
    SesionPrueba sesion{server};
    ui::ScriptedHost host;
    // The screens can be found by their menu code only after this registration.
    RegistraMenu_profiles();
    // These stop the test if a code is unknown, so an empty entry is not called further down.
    ASSERT_TRUE(PantallaRegistrada("CH_11"));
    ASSERT_TRUE(PantallaRegistrada("CH_25"));
    host.expectModal<TF_SETUP_PerfilComercial>([](TF_SETUP_PerfilComercial& f) {
        // While the screen is open, the global pointer refers to that very instance.
        EXPECT_EQ(F_SETUP_PerfilComercial, &f);
        EXPECT_EQ(f.Caption(), "Set Up Perfil Comercial");
        EXPECT_GT(f.RXDBLK_Geren->Items.Count(), 0);
        f.SB_SalirClick();
    });
    // The call returns only when the screen closes, which the function above brings about through
    // its exit button.
    PantallaRegistrada("CH_11")(nullptr);
    host.expectModal<TF_SETUP_PRIV_PerfilComercial>([](TF_SETUP_PRIV_PerfilComercial& f) {
        EXPECT_EQ(F_SETUP_PRIV_PerfilComercial, &f);
        EXPECT_EQ(f.Caption(), "Set Up Perfil Comercial");
        EXPECT_GT(f.RXDBLK_Geren->Items.Count(), 0);
        f.SB_SalirClick();
    });
    PantallaRegistrada("CH_25")(nullptr);
    host.verifyAllShown();
    // The global pointers must be null again after closing, or later code could reach a destroyed
    // screen.
    EXPECT_EQ(F_SETUP_PerfilComercial, nullptr) << "released when closed";
    EXPECT_EQ(F_SETUP_PRIV_PerfilComercial, nullptr);
}

// The suite runs once per entry of `Lineas`, and the entry's name becomes the suffix of each test,
// so names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Lineas, PerfilComercial, ::testing::Values(0, 1),
                         [](const auto& info) { return std::string(Lineas[info.param].nombre); });

}  // namespace
