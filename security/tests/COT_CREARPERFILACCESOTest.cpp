// The access-profile editor: what a save stores for each module, editing as
// a new version under the same id, the name check, the statements sent and
// how a refused step ends; and a saved "SET" profile read back by the menu.
#include <gtest/gtest.h>

#include <QTabWidget>
#include <QTest>

#include "COT_CREARPERFILACCESO.h"
#include "COT_GENERALES.h"
#include "COT_PERFILACCESOS.h"
#include "PerfilAccesoPruebas.h"
#include "PerfilAccesoTablas.h"
#include "SesionPrueba.h"
#include "TestServer.h"
#include "ui/testing/ScriptedHost.h"

namespace {

using namespace perfil_pruebas;
using Textos = std::vector<std::string>;

// Graba and the tests that script the question themselves share this text, so a change of wording
// in the form is followed here once.
const char* const kConfirmacion = "Se grabara la información del Permiso de Acceso. ¿Desea continuar?";
// This is how Graba expects a save to end unless the caller passes another message, as the tests
// of refused saves do.
const char* const kExito = "El permiso de acceso se ha grabado con exito.";

// Opens the editor as the list would and lets `drive` act as the user.
void AbreEditor(ui::ScriptedHost& host, const std::string& desde, const std::string& modulo, int id,
                std::function<void(TF_COT_CREARPERFILACCESO&)> drive)
{
    // The form takes its mode, module and profile id from these statics, so they are set before it
    // is built. ID_ACCES also carries the result: a create goes in with 0 and leaves the new id
    // there, and an edit leaves it unchanged.
    COT_PERFILACCESOS::Desde = desde;
    COT_PERFILACCESOS::Modulo = modulo;
    COT_PERFILACCESOS::ID_ACCES = id;
    // The script has to be registered before ShowModal, because `drive` runs while the dialog is
    // up and the test gets control back only once it has closed.
    host.expectModal<TF_COT_CREARPERFILACCESO>(std::move(drive));
    TF_COT_CREARPERFILACCESO editor;
    editor.ShowModal();
    host.verifyAllShown();
}

// Grabar, confirmed, and the message that follows.
void Graba(ui::ScriptedHost& host, TF_COT_CREARPERFILACCESO& f, const std::string& mensaje = kExito)
{
    // Both messages are scripted before the click, since the handler is called directly and shows
    // the question and the outcome before it returns.
    host.expectMessage(kConfirmacion, ui::MsgDlgType::Confirmation).answer(ui::mrYes);
    host.expectMessage(mensaje);
    f.BB_GrabarClick();
}

// Numbers the visible tabs from 1, as the first argument of Casilla does, while the widget counts
// from 0: index 4 visible gives {5}, the tab of module "SET".
std::vector<int> PestanasVisibles(const TF_COT_CREARPERFILACCESO& f)
{
    std::vector<int> visibles;
    for (int i = 0; i < f.PC->count(); ++i)
        if (f.PC->isTabVisible(i)) visibles.push_back(i + 1);
    return visibles;
}

TEST(COT_CREARPERFILACCESO, ASetProfileWithOnlyVersionesSavesAC7AloneAndTheMenuEnablesOnlyVersiones)
{
    zoztest::TestServer server;
    ui::ScriptedHost host;
    int nuevo = 0;
    {
        // The session lives only in this block, so it has ended before the two logins further
        // down; `nuevo` carries the id out.
        SesionPrueba sesion(server);
        AbreEditor(host, "Crea", "SET", 0, [&](TF_COT_CREARPERFILACCESO& f) {
            EXPECT_EQ(f.Panel1->text().toStdString(), "Permiso de Acceso (CREA ACCESO)");
            EXPECT_EQ(f.TE_Modulo->Text.get(), " Rezuva ZozIz");
            EXPECT_EQ(PestanasVisibles(f), (std::vector<int>{5}));
            EXPECT_TRUE(f.BB_Grabar->isEnabled());
            // Real key events in lower case are needed here, because the next line checks that
            // typed text turns into capitals. Other tests assign Text already in capitals.
            QTest::keyClicks(f.TE_NombreMatriz, "solo versiones");
            EXPECT_EQ(f.TE_NombreMatriz->Text.get(), "SOLO VERSIONES");
            // The first number is the tab and the second the right, so this is right 7 on tab 5.
            f.Casilla(5, 7)->Checked = true;
            Graba(host, f);
            EXPECT_EQ(f.ModalResult.get(), ui::mrOk);
        });
        nuevo = COT_PERFILACCESOS::ID_ACCES;
    }
    // The highest id was 1, so the new profile gets 2. A different id stops the test, because the
    // queries below have 2 written into them.
    ASSERT_EQ(nuevo, 2);  // the administrators' profile is 1
    // A first version is current ("S") and not retired. Its retirement columns are not left null:
    // they hold user 1 and the date 1899-01-01 until a later edit retires it.
    EXPECT_EQ(server.query("SELECT VERS, ID_VIGENTE, USUARIO_CREA, USUARIO_ELIM, FECHA_ELIM, NOMBRE, MODULO, "
                           "FECHA_CREA = (SELECT FECHA_CREA FROM accesos WHERE ID_ACCESO = 2) FROM accesos "
                           "WHERE ID_ACCESO = 2"),
              (Filas{{"1", "S", "1", "1", "1899-01-01 00:00:00", "SOLO VERSIONES", "SET", "1"}}));
    EXPECT_EQ(Derechos(server, 2, 1), SoloDerechos({7}));

    // The main menu of a user holding the profile, next to the administrator's.
    const MenuVisto administrador = IngresaPorElLogin(host, server, server.adminLogin(), server.adminPassword());
    // The user is tied to the row the editor has just written, so the login that follows tests the
    // stored rights and not the state of the form.
    server.addUser({.login = "vquispe", .password = "Versiones-2026", .setProfile = nuevo});
    const MenuVisto menu = IngresaPorElLogin(host, server, "vquispe", "Versiones-2026");
    ASSERT_TRUE(menu.abierto);
    // The rights are indexed by their own number from 1 to 49, and slot 7 is the single one that
    // may hold "S".
    for (int n = 1; n <= 49; ++n) EXPECT_EQ(menu.accesos[n], n == 7 ? "S" : "N") << "AC_" << n;
    for (const auto& [item, habilitado] : menu.habilitados) {
        if (item.rfind("CH_", 0) != 0) continue;
        // Versiones is on exactly when it is on for every right; every other numbered item is off.
        EXPECT_EQ(habilitado, item == "CH_7" && administrador.habilitados.at("CH_7")) << item;
    }
    // The exit item follows no right, so it stays on even for a profile this narrow.
    EXPECT_TRUE(menu.habilitados.at("Salir1"));
}

TEST(COT_CREARPERFILACCESO, EachModuleSavesOnlyTheBoxesOfItsOwnTab)
{
    // One case per module: the caption expected, the one tab that may be visible, and the rights
    // that must reach the table.
    struct Caso {
        std::string modulo;
        std::string texto;
        int pestana;
        std::string derechos;  // what is stored
    };
    // In every case CH_1_1, CH_1_41, CH_2_3, CH_2_24 and CH_5_7 are checked.
    const std::vector<Caso> casos = {
        {"COTI_RRVV", " Modulo de Cotizaciones RRVV", 1, SoloDerechos({1, 41})},
        {"COTI_PRIV", " Modulo de Cotizaciones Renta Privada", 2, SoloDerechos({3, 24})},
        {"POL", " Modulo de Polizas", 3, SoloDerechos({})},
        {"PENS", " Modulo de Pensiones", 4, SoloDerechos({})},
        {"RES", " Modulo Reservas", 6, SoloDerechos({})},
    };
    // All cases share one server, so their profiles pile up in the same table and each case needs
    // a name of its own.
    zoztest::TestServer server;
    SesionPrueba sesion(server);
    ui::ScriptedHost host;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.modulo);
        AbreEditor(host, "Crea", caso.modulo, 0, [&](TF_COT_CREARPERFILACCESO& f) {
            EXPECT_EQ(f.TE_Modulo->Text.get(), caso.texto);
            EXPECT_EQ(PestanasVisibles(f), (std::vector<int>{caso.pestana}));
            f.TE_NombreMatriz->Text = "PERFIL " + caso.modulo;
            // Boxes on hidden tabs are checked as well, which is what gives the test its force.
            // For COTI_PRIV only 3 and 24 come from tab 2, so 1, 41 and 7 must be dropped; for
            // POL, PENS and RES all five must be. The first element names std::pair so that the
            // type of the list can be deduced.
            for (auto [pestana, derecho] : {std::pair{1, 1}, {1, 41}, {2, 3}, {2, 24}, {5, 7}})
                f.Casilla(pestana, derecho)->Checked = true;
            Graba(host, f);
        });
        // The id differs in each case, so it is read back from the static the form fills on
        // saving.
        const int id = COT_PERFILACCESOS::ID_ACCES;
        EXPECT_EQ(server.query("SELECT MODULO, NOMBRE, VERS FROM accesos WHERE ID_ACCESO = " + std::to_string(id)),
                  (Filas{{caso.modulo, "PERFIL " + caso.modulo, "1"}}));
        EXPECT_EQ(Derechos(server, id, 1), caso.derechos);
    }
}

TEST(COT_CREARPERFILACCESO, TheBoxesAreBuiltFromTheRightsTable)
{
    // The form is neither shown nor given a server, so the boxes must already exist once the
    // constructor returns.
    TF_COT_CREARPERFILACCESO f;
    // Tabs 3, 4 and 6 have no boxes, which is why their modules store no rights. The sum 22 + 10 +
    // 26 gives the 58 checked at the end.
    const std::vector<int> porPestana = {22, 10, 0, 0, 26, 0};
    int total = 0;
    for (int pestana = 1; pestana <= 6; ++pestana) {
        int cuenta = 0;
        for (int derecho = 1; derecho <= 49; ++derecho) {
            // Casilla returns null where a tab has no box for a right, so trying all 49 numbers on
            // each tab counts exactly the boxes that exist.
            ui::TCheckBox* casilla = f.Casilla(pestana, derecho);
            if (!casilla) continue;
            ++cuenta;
            EXPECT_EQ(casilla->objectName().toStdString(), NombreCasilla(pestana, derecho));
            // Looking the box up by name must lead to the same object. That fails if the box is
            // outside the form's tree, or if another box with the same name is found first.
            EXPECT_EQ(f.findChild<ui::TCheckBox*>(casilla->objectName()), casilla);
        }
        EXPECT_EQ(cuenta, porPestana[static_cast<std::size_t>(pestana - 1)]) << "tab " << pestana;
        total += cuenta;
    }
    EXPECT_EQ(total, 58);
    // The trailing space belongs to the caption, as do the four that end the tab title below, so
    // trimming either one breaks the comparison.
    EXPECT_EQ(f.Casilla(5, 7)->text().toStdString(), "Versiones ");
    EXPECT_EQ(f.Casilla(5, 41)->text().toStdString(), "Administra Accesos");
    EXPECT_EQ(f.PC->tabText(0).toStdString(), "Accesos Cotizador RRVV    ");
}

TEST(COT_CREARPERFILACCESO, EditingKeepsTheIdAndAddsAVersionEvenWithNothingChanged)
{
    zoztest::TestServer server;
    SesionPrueba sesion(server);
    ui::ScriptedHost host;
    // The profile is put straight into the table as version 1 with rights 1 and 2, so the form has
    // something to load.
    const int id = server.addProfile("SET", "CONSULTA TC", SoloDerechos({1, 2}));

    AbreEditor(host, "Edita", "SET", id, [&](TF_COT_CREARPERFILACCESO& f) {
        EXPECT_EQ(f.Panel1->text().toStdString(), "Permiso de Acceso (EDITAR ACCESO)");
        EXPECT_EQ(f.TE_NombreMatriz->Text.get(), "CONSULTA TC");
        EXPECT_TRUE(f.BB_Grabar->isEnabled());
        // Every tab with boxes shows the same rights.
        for (int pestana : {1, 2, 5}) {
            EXPECT_TRUE(f.Casilla(pestana, 1)->Checked.get()) << pestana;
            EXPECT_TRUE(f.Casilla(pestana, 2)->Checked.get()) << pestana;
        }
        EXPECT_FALSE(f.Casilla(5, 7)->Checked.get());
        // Only tab 5 is changed. Right 2 stays checked on tabs 1 and 2, yet version 2 must hold
        // just 1 and 40, because a "SET" save reads tab 5 alone.
        f.Casilla(5, 2)->Checked = false;
        f.Casilla(5, 40)->Checked = true;
        Graba(host, f);
    });
    EXPECT_EQ(COT_PERFILACCESOS::ID_ACCES, id);

    // Saving again without touching anything still writes version 3, with the same rights as
    // version 2.
    AbreEditor(host, "Edita", "SET", id, [&](TF_COT_CREARPERFILACCESO& f) { Graba(host, f); });

    const std::string clave = "ID_ACCESO = " + std::to_string(id);
    // The fourth column tells whether a real retirement date replaced the 1899 one: 1 for versions
    // 1 and 2, 0 for version 3. An edit therefore keeps old rows and leaves a single current one.
    EXPECT_EQ(server.query("SELECT VERS, ID_VIGENTE, USUARIO_ELIM, FECHA_ELIM <> '1899-01-01 00:00:00', NOMBRE "
                           "FROM accesos WHERE " + clave + " ORDER BY VERS"),
              (Filas{{"1", "N", "1", "1", "CONSULTA TC"},
                     {"2", "N", "1", "1", "CONSULTA TC"},
                     {"3", "S", "1", "0", "CONSULTA TC"}}));
    EXPECT_EQ(Derechos(server, id, 1), SoloDerechos({1, 2}));
    EXPECT_EQ(Derechos(server, id, 2), SoloDerechos({1, 40}));
    EXPECT_EQ(Derechos(server, id, 3), SoloDerechos({1, 40}));
    EXPECT_EQ(server.query("SELECT COUNT(*) FROM accesos")[0][0], "4");  // the administrators' and these three
}

TEST(COT_CREARPERFILACCESO, ANameInUseIsRefusedBeforeAnyWriteButAProfileKeepsItsOwn)
{
    zoztest::TestServer server;
    SesionPrueba sesion(server);
    ui::ScriptedHost host;
    // This name belongs to another module, so the refusal below shows that names are compared
    // across modules.
    server.addProfile("COTI_RRVV", "EJECUTIVO", SoloDerechos({1}));
    const int propio = server.addProfile("SET", "TESORERIA", SoloDerechos({1}));

    AbreEditor(host, "Crea", "SET", 0, [&](TF_COT_CREARPERFILACCESO& f) {
        // The spaces on both sides must not make the name count as a new one.
        f.TE_NombreMatriz->Text = " EJECUTIVO ";
        // The question comes first and the name check runs only after a yes, so the user sees both
        // messages.
        host.expectMessage(kConfirmacion, ui::MsgDlgType::Confirmation).answer(ui::mrYes);
        host.expectMessage("Nombre de acceso ya existe para este modulo. Intente nuevamente.");
        f.BB_GrabarClick();
        EXPECT_EQ(f.ModalResult.get(), ui::mrNone);
    });
    // Saving under its own name passes, because the check also receives the profile's id and can
    // leave its own rows out.
    AbreEditor(host, "Edita", "SET", propio, [&](TF_COT_CREARPERFILACCESO& f) { Graba(host, f); });

    // Profile 1 is left out of the query. The refused create has added no row, while the accepted
    // edit has added version 2 of TESORERIA.
    EXPECT_EQ(server.query("SELECT NOMBRE, VERS, ID_VIGENTE FROM accesos WHERE ID_ACCESO > 1 ORDER BY ID_ACCESO, VERS"),
              (Filas{{"EJECUTIVO", "1", "S"}, {"TESORERIA", "1", "N"}, {"TESORERIA", "2", "S"}}));
}

TEST(COT_CREARPERFILACCESO, TheStatementsOfACreateAndOfAnEditInOrder)
{
    ServidorGrabador servidor;
    ui::ScriptedHost host;
    // No session is opened in this test, so the user is set by hand; 12 must come back as creator
    // here and as the retiring user in the edit.
    UsuarioConectado = 12;
    // The highest id in use is 8, so the create must insert 9.
    servidor.respuestas["Q_Max_ID_Acces"] = RespuestaConsulta({{"8"}});
    AbreEditor(host, "Crea", "COTI_PRIV", 0, [&](TF_COT_CREARPERFILACCESO& f) {
        f.TE_NombreMatriz->Text = "SIMULADOR ";
        f.Casilla(2, 20)->Checked = true;
        Graba(host, f);
    });
    // The name is checked before the transaction opens, and the highest id is read inside it. The
    // insert comes last before the commit.
    EXPECT_EQ(servidor.secuencia(), (Textos{"Q_ValidaAcceso_Nombre", "Q_Update_inicia", "Q_Max_ID_Acces",
                                            "Q_FechaSystem", "Q_Ins_Accesos", "Q_Update_Acepta"}));
    using Pares = std::vector<std::pair<std::string, std::string>>;
    // A create sends id 0, which is no profile's own. The trailing space of the name is sent as it
    // was entered.
    EXPECT_EQ(servidor.parametros("Q_ValidaAcceso_Nombre"), (Pares{{"ID_ACCESO", "0"}, {"NOMBRE", "SIMULADOR "}}));
    // The comparison covers order as well as values: nine fixed columns, then AC_1 to AC_49, with
    // only AC_20 set to "S".
    Pares insercion = {{"ID_ACCESO", "9"}, {"VERS", "1"}, {"ID_VIGENTE", "S"}, {"USUARIO_CREA", "12"},
                       {"FECHA_CREA", "15/03/2026 10:20:30"}, {"USUARIO_ELIM", "1"}, {"FECHA_ELIM", "01/01/1899"},
                       {"NOMBRE", "SIMULADOR "}, {"MODULO", "COTI_PRIV"}};
    for (int n = 1; n <= 49; ++n) insercion.emplace_back("AC_" + std::to_string(n), n == 20 ? "S" : "N");
    EXPECT_EQ(servidor.parametros("Q_Ins_Accesos"), insercion);
    EXPECT_EQ(COT_PERFILACCESOS::ID_ACCES, 9);

    ServidorGrabador edicion;
    // One stored row in column order: id 7, version 3, current, creation and retirement data, name
    // and module, followed by the 49 rights, of which only the first is "S".
    Textos perfil = {"7", "3", "S", "1", "01/03/2026 09:00:00", "1", "01/01/1899 00:00:00", "SIMULADOR", "COTI_PRIV"};
    for (int n = 1; n <= 49; ++n) perfil.push_back(n == 1 ? "S" : "N");
    edicion.respuestas["Q_RecuperaAcceso"] = RespuestaConsulta({perfil});
    // The new version is this highest number plus one, so 3 leads to the 4 checked below.
    edicion.respuestas["Q_Max_Vers_Acceso"] = RespuestaConsulta({{"3"}});
    AbreEditor(host, "Edita", "COTI_PRIV", 7, [&](TF_COT_CREARPERFILACCESO& f) { Graba(host, f); });
    // The current version is retired before the new one is inserted, and both steps lie in one
    // transaction, so a failure between them can be undone. The server's date is asked for once
    // for each step.
    EXPECT_EQ(edicion.secuencia(),
              (Textos{"Q_RecuperaAcceso", "Q_ValidaAcceso_Nombre", "Q_Update_inicia", "Q_Max_Vers_Acceso",
                      "Q_FechaSystem", "Q_NoVig_Acceso", "Q_FechaSystem", "Q_Ins_Accesos", "Q_Update_Acepta"}));
    EXPECT_EQ(edicion.parametros("Q_ValidaAcceso_Nombre"), (Pares{{"ID_ACCESO", "7"}, {"NOMBRE", "SIMULADOR"}}));
    EXPECT_EQ(edicion.parametros("Q_NoVig_Acceso"),
              (Pares{{"ID_ACCESO", "7"}, {"USUARIO_ELIM", "12"}, {"FECHA_ELIM", "15/03/2026 10:20:30"}}));
    const Pares enviada = edicion.parametros("Q_Ins_Accesos");
    // Nine columns and 49 rights make 58. The size must hold before positions are read, and index
    // 9 is the first right.
    ASSERT_EQ(enviada.size(), 58u);
    EXPECT_EQ(enviada[0], (std::pair<std::string, std::string>{"ID_ACCESO", "7"}));
    EXPECT_EQ(enviada[1], (std::pair<std::string, std::string>{"VERS", "4"}));
    EXPECT_EQ(enviada[9], (std::pair<std::string, std::string>{"AC_1", "S"}));
}

TEST(COT_CREARPERFILACCESO, AnEmptyNameOrANoSendsNothing)
{
    ServidorGrabador servidor;
    ui::ScriptedHost host;
    AbreEditor(host, "Crea", "SET", 0, [&](TF_COT_CREARPERFILACCESO& f) {
        // Blanks alone count as an empty name, and that message comes without the question having
        // been asked.
        f.TE_NombreMatriz->Text = "   ";
        host.expectMessage("Debe ingresar nombre del acceso. Intente nuevamente.");
        f.BB_GrabarClick();
        f.TE_NombreMatriz->Text = "GERENCIA";
        f.Casilla(5, 1)->Checked = true;
        // After a no the form stays open with the box still checked, so the user can carry on from
        // there.
        host.expectMessage(kConfirmacion, ui::MsgDlgType::Confirmation).answer(ui::mrNo);
        f.BB_GrabarClick();
        EXPECT_TRUE(f.Casilla(5, 1)->Checked.get());
        EXPECT_EQ(f.ModalResult.get(), ui::mrNone);
    });
    // Not even the name check may have gone out, and opening the form for a create sends nothing
    // either.
    EXPECT_TRUE(servidor.secuencia().empty());
}

TEST(COT_CREARPERFILACCESO, ARefusedStepRollsBackAndKeepsTheFormOpen)
{
    struct Caso {
        std::string nombre;
        std::string desde;
        // Replies by statement name. A case scripts only those it needs, including the error text
        // for the step that is to fail.
        std::map<std::string, std::string> respuestas;
        std::string mensaje;
        Textos secuencia;
    };
    const std::string fallaSql = "SQL no se pudo grabar";
    // Each expected sequence stops at the failing step and then goes to Rollback_Transaction, even
    // when the begin or the commit was what failed. With no highest id the insert is not reached,
    // and the message is a different one.
    const std::vector<Caso> casos = {
        {"insert refused", "Crea", {{"Q_Max_ID_Acces", RespuestaConsulta({{"4"}})}, {"Q_Ins_Accesos", fallaSql}},
         "No se pudo actualizar la informacion. Intente nuevamente",
         {"Q_ValidaAcceso_Nombre", "Q_Update_inicia", "Q_Max_ID_Acces", "Q_FechaSystem", "Q_Ins_Accesos",
          "Rollback_Transaction"}},
        {"retire refused", "Edita",
         {{"Q_Max_Vers_Acceso", RespuestaConsulta({{"1"}})}, {"Q_NoVig_Acceso", fallaSql}},
         "No se pudo actualizar la informacion. Intente nuevamente",
         {"Q_ValidaAcceso_Nombre", "Q_Update_inicia", "Q_Max_Vers_Acceso", "Q_FechaSystem", "Q_NoVig_Acceso",
          "Rollback_Transaction"}},
        {"begin refused", "Crea", {{"Q_Update_inicia", fallaSql}},
         "No se pudo actualizar la informacion. Intente nuevamente",
         {"Q_ValidaAcceso_Nombre", "Q_Update_inicia", "Rollback_Transaction"}},
        {"commit refused", "Crea", {{"Q_Max_ID_Acces", RespuestaConsulta({{"4"}})}, {"Q_Update_Acepta", fallaSql}},
         "No se pudo actualizar la informacion. Intente nuevamente",
         {"Q_ValidaAcceso_Nombre", "Q_Update_inicia", "Q_Max_ID_Acces", "Q_FechaSystem", "Q_Ins_Accesos",
          "Q_Update_Acepta", "Rollback_Transaction"}},
        {"no highest id", "Crea", {}, "Problemas para realizar la operacion. Intente nuevamente.",
         {"Q_ValidaAcceso_Nombre", "Q_Update_inicia", "Q_Max_ID_Acces", "Rollback_Transaction"}},
    };
    ui::ScriptedHost host;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // A new recorder for each case keeps replies and recorded statements from carrying over
        // into the next.
        ServidorGrabador servidor;
        for (const auto& [nombre, texto] : caso.respuestas) servidor.respuestas[nombre] = texto;
        AbreEditor(host, caso.desde, "SET", caso.desde == "Edita" ? 3 : 0, [&](TF_COT_CREARPERFILACCESO& f) {
            f.TE_NombreMatriz->Text = "CAJA";
            f.BB_Grabar->setEnabled(true);  // an edited profile the stand-in did not return
            Graba(host, f, caso.mensaje);
            EXPECT_EQ(f.ModalResult.get(), ui::mrNone);
            // Both buttons must be usable again after the failure, so the user can retry or leave.
            EXPECT_TRUE(f.BB_Grabar->isEnabled());
            EXPECT_TRUE(f.SB_Salir->isEnabled());
        });
        Textos secuencia = servidor.secuencia();
        if (caso.desde == "Edita") secuencia.erase(secuencia.begin());  // the profile's load
        EXPECT_EQ(secuencia, caso.secuencia);
        EXPECT_TRUE(host.hourglassBalanced());
    }
}

TEST(COT_CREARPERFILACCESO, AProfileTheServerDoesNotReturnLeavesGrabarOff)
{
    zoztest::TestServer server;
    SesionPrueba sesion(server);
    ui::ScriptedHost host;
    // No profile has id 99, so the load finds nothing. Grabar has to stay off, or a save could
    // write a version of a profile that was never loaded.
    AbreEditor(host, "Edita", "SET", 99, [](TF_COT_CREARPERFILACCESO& f) {
        EXPECT_EQ(f.TE_NombreMatriz->Text.get(), "");
        EXPECT_FALSE(f.BB_Grabar->isEnabled());
        for (int derecho : {1, 7, 41}) EXPECT_FALSE(f.Casilla(5, derecho)->Checked.get());
    });
}

TEST(COT_CREARPERFILACCESO, ProfileWritesNeedTheRightToAdministerProfiles)
{
    zoztest::TestServer server;
    ui::ScriptedHost host;
    // This profile holds right 40 but not 41, whose box on tab 5 reads "Administra Accesos".
    const int perfil = server.addProfile("SET", "SOLO USUARIOS", SoloDerechos({40}));
    server.addUser({.login = "rtorres", .password = "Usuarios-2026", .setProfile = perfil});

    SesionPrueba sesion(server, "rtorres", "Usuarios-2026");
    ASSERT_EQ(sesion.flag(), "0");
    // The form itself lets the user get as far as confirming; the refusal shows only in the
    // message after the save.
    AbreEditor(host, "Crea", "SET", 0, [&](TF_COT_CREARPERFILACCESO& f) {
        f.TE_NombreMatriz->Text = "NUEVO";
        Graba(host, f, "Problemas para realizar la operacion. Intente nuevamente.");
    });
    T_Param_Query_Cliente Params;
    Inicializa_Params(Params);
    std::string respuesta;
    // The statement is sent here without the form, to show that the server refuses it by itself.
    // The reply must begin with SIN_DERECHO, as rfind from position 0 matches only at the start.
    Call_Update("Q_NoVig_Acceso", Params, 0, 2, 1, respuesta);
    EXPECT_EQ(respuesta.rfind("SIN_DERECHO", 0), 0u) << respuesta;
    // The two rows are the administrators' profile and SOLO USUARIOS, so the refused create has
    // stored nothing.
    EXPECT_EQ(server.query("SELECT COUNT(*) FROM accesos")[0][0], "2");
}

}  // namespace
