// The access-profile list: the search by module, the row commands, create
// and edit through the editor, and retiring a profile that no user holds.
#include <gtest/gtest.h>

#include <QTest>

#include <algorithm>

#include "COT_CREARPERFILACCESO.h"
#include "COT_GENERALES.h"
#include "COT_PERFILACCESOS.h"
#include "PerfilAccesoPruebas.h"
#include "RegistroMenu.h"
#include "SesionPrueba.h"
#include "TestServer.h"
#include "ui/testing/ScriptedHost.h"

namespace {

using namespace perfil_pruebas;
using Textos = std::vector<std::string>;

// Items of the search selector; the create selector has the same without "Todos".
enum Item { kTodos, kCotizadorRRVV, kCotizadorPrivada, kPolizas, kPensiones, kSetUp, kReservas };

// The drive is queued before ShowModal because it runs while the list is on screen. Its assertions
// therefore see the live form, and the local lista is gone when this helper returns. Anything
// checked after the form closes has to come from the server or from shared state.
void AbreLista(ui::ScriptedHost& host, std::function<void(TF_COT_PERFILACCESOS&)> drive)
{
    host.expectModal<TF_COT_PERFILACCESOS>(std::move(drive));
    TF_COT_PERFILACCESOS lista;
    lista.ShowModal();
    host.verifyAllShown();
}

// The user picks item `index` of a selector.
void Elige(ui::TComboBox* selector, int index)
{
    // setCurrentIndex alone does not raise activated, which Qt emits only when a user picks an
    // item. The signal is sent by hand so that the form's handler runs as it would after a real
    // choice.
    selector->setCurrentIndex(index);
    emit selector->activated(index);
}

// Clicks in the middle of column 1 of the given grid row. Row 0 is the header, so profiles start
// at 1. The rectangle is in viewport coordinates, so a row below the visible part has to be
// scrolled into view first or the click misses it.
void ClickFila(TF_COT_PERFILACCESOS& f, int fila)
{
    ui::TStringGrid* grid = f.DGB_PerfilAccesos;
    const QRect celda = grid->visualRect(grid->model()->index(fila, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, celda.center());
}

// The grid's rows below the header, each as (module, name).
Filas Listado(const TF_COT_PERFILACCESOS& f)
{
    Filas filas;
    // Counting starts after the header. A list without profiles still keeps one blank row
    // (RowCount 2), so the result is then one pair of empty strings, not an empty vector.
    for (int fila = 1; fila < f.DGB_PerfilAccesos->RowCount; ++fila)
        filas.push_back({f.DGB_PerfilAccesos->Cell(0, fila), f.DGB_PerfilAccesos->Cell(1, fila)});
    return filas;
}

// Sorts a copy by module and then by name, so a test can compare the contents of a list without
// depending on the order in which the rows arrived.
Filas Ordenadas(Filas filas)
{
    std::sort(filas.begin(), filas.end());
    return filas;
}

// The grid row that shows the profile named `nombre`; 0 when none does.
int FilaDe(const TF_COT_PERFILACCESOS& f, const std::string& nombre)
{
    // The first match wins. Row 0 holds the titles and is never searched, which leaves 0 free to
    // mean that the name is not listed.
    for (int fila = 1; fila < f.DGB_PerfilAccesos->RowCount; ++fila)
        if (f.DGB_PerfilAccesos->Cell(1, fila) == nombre) return fila;
    return 0;
}

// Edit and delete have to be switched on and off together. The helper fails the test when they
// differ and otherwise lets one button answer for both.
bool ComandosDeFila(const TF_COT_PERFILACCESOS& f)
{
    EXPECT_EQ(f.BB_Editar->isEnabled(), f.BB_Eliminar->isEnabled());
    return f.BB_Editar->isEnabled();
}

class COT_PERFILACCESOS_Lista : public ::testing::Test {
protected:
    // The server comes first because the session is built on it, and members are destroyed in
    // reverse order. Each test gets a new fixture, so profiles added by one test do not show up in
    // the next.
    zoztest::TestServer server;
    SesionPrueba sesion{server};
    ui::ScriptedHost host;
};

TEST_F(COT_PERFILACCESOS_Lista, EachModuleIsListedByItsNameAndAnotherChoiceReplacesTheList)
{
    server.addProfile("COTI_RRVV", "EJECUTIVO", SoloDerechos({1}));
    server.addProfile("COTI_PRIV", "SIMULADOR", SoloDerechos({1}));
    server.addProfile("POL", "POLIZAS", SoloDerechos({}));
    const int pensiones = server.addProfile("PENS", "PENSIONES", SoloDerechos({}));
    server.addProfile("RES", "ACTUARIO", SoloDerechos({}));
    const int retirado = server.addProfile("RES", "ANTIGUO", SoloDerechos({}));
    server.exec("UPDATE accesos SET ID_VIGENTE = 'N' WHERE ID_ACCESO = " + std::to_string(retirado));

    AbreLista(host, [&](TF_COT_PERFILACCESOS& f) {
        EXPECT_EQ(f.Caption(), "Set Up Accesos");
        // Before the first search the grid has its header and one blank row, and neither selector
        // has an item chosen.
        EXPECT_EQ(f.DGB_PerfilAccesos->RowCount.get(), 2);
        EXPECT_EQ(f.DGB_PerfilAccesos->Cell(0, 0), "Modulo");
        EXPECT_EQ(f.DGB_PerfilAccesos->Cell(1, 0), "Nombre Permiso");
        EXPECT_EQ(f.DGB_PerfilAccesos->Cell(2, 0), "Fecha de Ingreso");
        EXPECT_EQ(int(f.DGB_PerfilAccesos->ColWidths[1]), 363);
        EXPECT_EQ(f.CB_Modulo->ItemIndex.get(), -1);
        EXPECT_EQ(f.CB_ModuloCrea->ItemIndex.get(), -1);
        EXPECT_FALSE(ComandosDeFila(f));

        Elige(f.CB_Modulo, kTodos);
        EXPECT_EQ(COT_PERFILACCESOS::Modulo, "TODOS");
        EXPECT_TRUE(f.DGB_PerfilAccesos->isEnabled());
        // The expected rows follow byte order: "Cotizador RRVV" sorts before "Cotizador Renta
        // Privada" because an upper-case R comes before a lower-case e.
        EXPECT_EQ(Ordenadas(Listado(f)), (Filas{{"Cotizador RRVV", "EJECUTIVO"},
                                                {"Cotizador Renta Privada", "SIMULADOR"},
                                                {"Pensiones", "PENSIONES"},
                                                {"Polizas", "POLIZAS"},
                                                {"Reservas", "ACTUARIO"},
                                                {"SetUp", "Administrador"}}));
        // Each row hands its own id and module to the commands; the date is the server's.
        ASSERT_EQ(COT_PERFILACCESOS::ID.size(), 6u);
        for (int fila = 1; fila <= 6; ++fila) {
            // ID has no entry for the header, so grid row 1 belongs to ID[0] and row 6 to ID[5].
            // If the two fell out of step, a command would act on another profile than the one on
            // the selected row.
            const auto& perfil = COT_PERFILACCESOS::ID[static_cast<std::size_t>(fila - 1)];
            const Filas guardado = server.query("SELECT NOMBRE, MODULO, strftime('%d/%m/%Y', FECHA_CREA) FROM accesos "
                                                "WHERE ID_VIGENTE = 'S' AND ID_ACCESO = " + perfil.id);
            ASSERT_EQ(guardado.size(), 1u);
            EXPECT_EQ(guardado[0][0], f.DGB_PerfilAccesos->Cell(1, fila));
            EXPECT_EQ(guardado[0][1], perfil.modulo);
            // rfind with position 0 tests for a prefix: the cell has to begin with the stored day,
            // and whatever follows it, such as a time, is not compared.
            EXPECT_EQ(f.DGB_PerfilAccesos->Cell(2, fila).rfind(guardado[0][2], 0), 0u);
        }

        Elige(f.CB_Modulo, kReservas);
        EXPECT_EQ(COT_PERFILACCESOS::Modulo, "RES");
        EXPECT_EQ(Listado(f), (Filas{{"Reservas", "ACTUARIO"}}));

        // Retiring the only profile of Pensiones leaves a module with nothing to list. The search
        // that follows has to clear the Reservas row and the ids as well, and unlike the untouched
        // form it disables the grid.
        server.exec("UPDATE accesos SET ID_VIGENTE = 'N' WHERE ID_ACCESO = " + std::to_string(pensiones));
        Elige(f.CB_Modulo, kPensiones);
        EXPECT_EQ(Listado(f), (Filas{{"", ""}}));
        EXPECT_FALSE(f.DGB_PerfilAccesos->isEnabled());
        EXPECT_TRUE(COT_PERFILACCESOS::ID.empty());
    });
}

// The form variable points at the form only while it is shown. It has to be null again afterwards,
// or later code would reach a form that has already been closed.
TEST_F(COT_PERFILACCESOS_Lista, TheMenuOpensItInItsFormVariable)
{
    host.expectModal<TF_COT_PERFILACCESOS>([](TF_COT_PERFILACCESOS& f) { EXPECT_EQ(F_COT_PERFILACCESOS, &f); });
    QWidget menu;
    AbrePantalla(F_COT_PERFILACCESOS, &menu);
    host.verifyAllShown();
    EXPECT_EQ(F_COT_PERFILACCESOS, nullptr);
}

TEST_F(COT_PERFILACCESOS_Lista, MoreThan150ProfilesAreAllListedAndTheLastOneCanBeEdited)
{
    // The recursion starts at 2 and stops at 171, which gives 170 profiles in POL, each named
    // after its own id. Id 1 is already taken by Administrador, which belongs to another module
    // and stays out of this list.
    server.exec("WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < 171) "
                "INSERT INTO accesos (ID_ACCESO, VERS, ID_VIGENTE, USUARIO_CREA, FECHA_CREA, NOMBRE, MODULO) "
                "SELECT i, 1, 'S', 1, '2026-03-01 09:00:00', printf('PERFIL %03d', i), 'POL' FROM n");
    AbreLista(host, [&](TF_COT_PERFILACCESOS& f) {
        Elige(f.CB_Modulo, kPolizas);
        // 170 profiles and the header make 171 rows, while ID holds the profiles alone.
        EXPECT_EQ(f.DGB_PerfilAccesos->RowCount.get(), 171);
        EXPECT_EQ(COT_PERFILACCESOS::ID.size(), 170u);
        const int fila = FilaDe(f, "PERFIL 171");
        // A failed ASSERT leaves the lambda here, so the click below cannot land on the header
        // row.
        ASSERT_NE(fila, 0);
        // Without the scroll the row would lie outside the viewport and the click would select
        // nothing.
        f.DGB_PerfilAccesos->scrollToBottom();
        ClickFila(f, fila);
        // The question and the editor are scripted before BB_EditarClick, because the call does
        // not return until both have been dealt with. The editor's drive checks that the id of the
        // clicked row arrived and closes without saving.
        host.expectMessage("Editará Permiso de Acceso \"PERFIL 171\". ¿Desea continuar?", ui::MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        host.expectModal<TF_COT_CREARPERFILACCESO>([](TF_COT_CREARPERFILACCESO& editor) {
            EXPECT_EQ(COT_PERFILACCESOS::ID_ACCES, 171);
            EXPECT_EQ(editor.TE_NombreMatriz->Text.get(), "PERFIL 171");
        });
        f.BB_EditarClick();
    });
}

TEST_F(COT_PERFILACCESOS_Lista, TheRowCommandsComeOnlyWithARowThatHoldsAProfile)
{
    AbreLista(host, [&](TF_COT_PERFILACCESOS& f) {
        // Before any search the grid is empty and enabled: a click enables nothing.
        EXPECT_TRUE(f.DGB_PerfilAccesos->isEnabled());
        // Row 1 exists even now, as the blank row under the header, so the click does hit a cell.
        // The commands must depend on a profile being there and not on the click alone.
        ClickFila(f, 1);
        EXPECT_FALSE(ComandosDeFila(f));

        // The server starts with one SetUp profile, Administrador, so row 1 is known without
        // looking it up.
        Elige(f.CB_Modulo, kSetUp);
        ClickFila(f, 1);
        EXPECT_TRUE(ComandosDeFila(f));
        EXPECT_TRUE(f.DGB_PerfilAccesos->Options.get().Contains(ui::goRowSelect));

        // A new search takes the selection away.
        Elige(f.CB_Modulo, kTodos);
        EXPECT_FALSE(ComandosDeFila(f));

        // No to a question leaves the commands off and sends nothing.
        ClickFila(f, 1);
        host.expectMessage("Editará Permiso de Acceso \"Administrador\". ¿Desea continuar?",
                           ui::MsgDlgType::Confirmation)
            .answer(ui::mrNo);
        f.BB_EditarClick();
        // Declining drops the selection's commands, which is why the row is clicked again before
        // the delete is tried.
        EXPECT_FALSE(ComandosDeFila(f));
        ClickFila(f, 1);
        host.expectMessage("Eliminará Permiso de Acceso Administrador. ¿Desea continuar?",
                           ui::MsgDlgType::Confirmation)
            .answer(ui::mrNo);
        f.BB_EliminarClick();
        EXPECT_FALSE(ComandosDeFila(f));
    });
    EXPECT_EQ(server.query("SELECT ID_VIGENTE FROM accesos WHERE ID_ACCESO = 1"), (Filas{{"S"}}));
}

TEST_F(COT_PERFILACCESOS_Lista, CreateNeedsAModuleAndTheListThenSearchesWithItsOwnFilter)
{
    server.addProfile("RES", "ACTUARIO", SoloDerechos({}));
    AbreLista(host, [&](TF_COT_PERFILACCESOS& f) {
        // The create button looks at its own selector, not at the search one, and with nothing
        // chosen there it warns and stops. Only one message is scripted, so no confirmation is
        // expected.
        host.expectMessage("Debe seleccionar un modulo. Intente nuevamente.", ui::MsgDlgType::Warning);
        f.BB_CrearClick();

        Elige(f.CB_Modulo, kReservas);
        Elige(f.CB_ModuloCrea, kSetUp - 1);
        host.expectMessage("Creará un nuevo Permiso de Acceso. ¿Desea continuar?", ui::MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        host.expectModal<TF_COT_CREARPERFILACCESO>([&](TF_COT_CREARPERFILACCESO& editor) {
            // List and editor share these values. While a profile is being created, Modulo holds
            // the module of the new profile (SET) and no longer the search filter, and an ID_ACCES
            // of 0 stands for a profile that has no id yet.
            EXPECT_EQ(COT_PERFILACCESOS::Desde, "Crea");
            EXPECT_EQ(COT_PERFILACCESOS::Modulo, "SET");
            EXPECT_EQ(COT_PERFILACCESOS::ID_ACCES, 0);
            EXPECT_EQ(F_COT_CREARPERFILACCESO, &editor);
            editor.TE_NombreMatriz->Text = "TESORERIA";
            editor.Casilla(5, 1)->Checked = true;
            host.expectMessage("Se grabara la información del Permiso de Acceso. ¿Desea continuar?",
                               ui::MsgDlgType::Confirmation)
                .answer(ui::mrYes);
            host.expectMessage("El permiso de acceso se ha grabado con exito.");
            editor.BB_GrabarClick();
        });
        f.BB_CrearClick();
        EXPECT_EQ(F_COT_CREARPERFILACCESO, nullptr);
        // Once the editor closes, Modulo has to return to the search filter. If it stayed at SET,
        // the refreshed list would show SetUp profiles under a selector that still says Reservas.
        EXPECT_EQ(COT_PERFILACCESOS::Modulo, "RES");
        EXPECT_EQ(Listado(f), (Filas{{"Reservas", "ACTUARIO"}}));
        EXPECT_FALSE(ComandosDeFila(f));

        // The new profile shows up only when its own module is searched, which proves that it was
        // saved and merely filtered out before.
        Elige(f.CB_Modulo, kSetUp);
        EXPECT_NE(FilaDe(f, "TESORERIA"), 0);
    });
    EXPECT_EQ(server.query("SELECT MODULO, VERS, AC_1 FROM accesos WHERE NOMBRE = 'TESORERIA'"),
              (Filas{{"SET", "1", "S"}}));
}

TEST_F(COT_PERFILACCESOS_Lista, EditOpensTheEditorOnTheSelectedProfile)
{
    const int id = server.addProfile("COTI_RRVV", "EJECUTIVO", SoloDerechos({1, 2}));
    AbreLista(host, [&](TF_COT_PERFILACCESOS& f) {
        Elige(f.CB_Modulo, kTodos);
        const int fila = FilaDe(f, "EJECUTIVO");
        ASSERT_NE(fila, 0);
        ClickFila(f, fila);
        host.expectMessage("Editará Permiso de Acceso \"EJECUTIVO\". ¿Desea continuar?", ui::MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        host.expectModal<TF_COT_CREARPERFILACCESO>([&](TF_COT_CREARPERFILACCESO& editor) {
            EXPECT_EQ(COT_PERFILACCESOS::Desde, "Edita");
            EXPECT_EQ(COT_PERFILACCESOS::Modulo, "COTI_RRVV");
            EXPECT_EQ(COT_PERFILACCESOS::ID_ACCES, id);
            EXPECT_EQ(editor.TE_NombreMatriz->Text.get(), "EJECUTIVO");
            EXPECT_TRUE(editor.Casilla(1, 2)->Checked.get());
            // One right is taken away and another given, so {1, 2} should be stored as {1, 30}.
            // Right 1 is left alone to show that unchanged boxes survive the save.
            editor.Casilla(1, 2)->Checked = false;
            editor.Casilla(1, 30)->Checked = true;
            host.expectMessage("Se grabara la información del Permiso de Acceso. ¿Desea continuar?",
                               ui::MsgDlgType::Confirmation)
                .answer(ui::mrYes);
            host.expectMessage("El permiso de acceso se ha grabado con exito.");
            editor.BB_GrabarClick();
        });
        f.BB_EditarClick();
        EXPECT_FALSE(ComandosDeFila(f));
        EXPECT_NE(FilaDe(f, "EJECUTIVO"), 0);
    });
    // An edit keeps the id and adds a version: version 1 stays in the table as not current and
    // version 2 becomes the current one.
    EXPECT_EQ(server.query("SELECT VERS, ID_VIGENTE FROM accesos WHERE ID_ACCESO = " + std::to_string(id) +
                           " ORDER BY VERS"),
              (Filas{{"1", "N"}, {"2", "S"}}));
    EXPECT_EQ(Derechos(server, id, 2), SoloDerechos({1, 30}));
}

TEST_F(COT_PERFILACCESOS_Lista, AProfileAUserHoldsCannotBeRetiredAndOneNobodyHoldsDisappears)
{
    // retirado is the expected outcome. It is false only where a current user holds the profile; a
    // user who is no longer current does not keep it from being retired.
    struct Caso {
        std::string nombre;
        std::string modulo;
        std::string columna;  // the users' column that holds it; empty: nobody
        bool usuarioVigente;
        bool retirado;
    };
    // The users' column is not always named after the module: a profile of module SET is held in
    // the column SETUP. The count has to look in the right one for each module.
    const std::vector<Caso> casos = {
        {"SETUP EN USO", "SET", "SETUP", true, false},
        {"RRVV EN USO", "COTI_RRVV", "COTI_RRVV", true, false},
        {"RESERVAS EN USO", "RES", "RES", true, false},
        {"DE UN USUARIO ELIMINADO", "POL", "POL", false, true},
        {"SIN USUARIOS", "PENS", "", true, true},
    };
    int usuario = 0;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const int id = server.addProfile(caso.modulo, caso.nombre, SoloDerechos({}));
        if (!caso.columna.empty()) {
            zoztest::UserSpec datos;
            // The counter gives every user a different login, since all cases share one server.
            datos.login = "usuario" + std::to_string(++usuario);
            datos.password = "Clave-Larga-2026";
            const int uid = server.addUser(datos);
            server.exec("UPDATE usuarios SET " + caso.columna + " = " + std::to_string(id) +
                        (caso.usuarioVigente ? "" : ", VIGENTE = 'N'") + " WHERE ID_USUARIO = " + std::to_string(uid));
        }
        AbreLista(host, [&](TF_COT_PERFILACCESOS& f) {
            Elige(f.CB_Modulo, kTodos);
            // The row is found by name because profiles that could not be retired in earlier cases
            // are still in the list.
            ClickFila(f, FilaDe(f, caso.nombre));
            host.expectMessage("Eliminará Permiso de Acceso " + caso.nombre + ". ¿Desea continuar?",
                               ui::MsgDlgType::Confirmation)
                .answer(ui::mrYes);
            host.expectMessage(caso.retirado ? "El permiso de acceso se ha eliminado con exito."
                                             : "No se puede eliminar el acceso ya que al menos un usuario lo tiene asignado");
            f.BB_EliminarClick();
            EXPECT_FALSE(ComandosDeFila(f));
            EXPECT_EQ(FilaDe(f, caso.nombre) == 0, caso.retirado);
        });
        // USUARIO_ELIM reads 1 in both outcomes, so the proof lies in the other two columns. A
        // profile still in force keeps a date in 1899, for which LIKE gives 1, and a retired one
        // has a later date, which gives 0.
        EXPECT_EQ(server.query("SELECT ID_VIGENTE, USUARIO_ELIM, FECHA_ELIM LIKE '1899%' FROM accesos WHERE ID_ACCESO = " +
                               std::to_string(id)),
                  (Filas{{caso.retirado ? "N" : "S", "1", caso.retirado ? "0" : "1"}}));
    }
}

// A stand-in server: what the retire sends, and how a refusal or an
// unreadable count ends.
TEST(COT_PERFILACCESOS_Retiro, TheStatementsSentAndHowARefusalOrABadCountEnds)
{
    struct Caso {
        std::string nombre;
        std::string conteo;       // the answer to Q_Verif_Accesos_Elim
        std::string retiro;       // the answer to Q_NoVig_Acceso
        std::string mensaje;
        bool comandosActivos;     // the row commands afterwards
        Textos secuencia;
    };
    // A refused retire comes after the begin, so it is rolled back, the list is not read again and
    // the row commands stay on for another try. An unreadable count stops everything before the
    // begin and the retire. Only a success commits and reloads the list with Q_Accesos.
    const std::vector<Caso> casos = {
        {"retired", RespuestaConsulta({{"0"}}), "Exito", "El permiso de acceso se ha eliminado con exito.", false,
         {"Q_Verif_Accesos_Elim", "Q_Update_inicia", "Q_FechaSystem", "Q_NoVig_Acceso", "Q_Update_Acepta",
          "Q_Accesos"}},
        {"retire refused", RespuestaConsulta({{"0"}}), "SQL no se pudo",
         "No se pudo actualizar la informacion. Intente nuevamente", true,
         {"Q_Verif_Accesos_Elim", "Q_Update_inicia", "Q_FechaSystem", "Q_NoVig_Acceso", "Rollback_Transaction"}},
        {"no count", "vacio", "Exito", "Problemas para realizar la operacion. Intente nuevamente.", false,
         {"Q_Verif_Accesos_Elim", "Rollback_Transaction"}},
    };
    ui::ScriptedHost host;
    // This shared value is the user the retire has to report: it comes back below as USUARIO_ELIM
    // 5.
    UsuarioConectado = 5;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        ServidorGrabador servidor;
        // One SetUp profile with id 4, the id that both the count and the retire must carry.
        servidor.respuestas["Q_Accesos"] = RespuestaConsulta({{"4", "1", "S", "02/03/2026 08:15:00", "CAJA", "SET"}});
        servidor.respuestas["Q_Verif_Accesos_Elim"] = caso.conteo;
        servidor.respuestas["Q_NoVig_Acceso"] = caso.retiro;
        AbreLista(host, [&](TF_COT_PERFILACCESOS& f) {
            Elige(f.CB_Modulo, kSetUp);
            EXPECT_EQ(Listado(f), (Filas{{"SetUp", "CAJA"}}));
            ClickFila(f, 1);
            host.expectMessage("Eliminará Permiso de Acceso CAJA. ¿Desea continuar?", ui::MsgDlgType::Confirmation)
                .answer(ui::mrYes);
            host.expectMessage(caso.mensaje);
            f.BB_EliminarClick();
            EXPECT_EQ(ComandosDeFila(f), caso.comandosActivos);
            EXPECT_TRUE(f.SB_Salir->isEnabled());
        });
        Textos secuencia = servidor.secuencia();
        ASSERT_FALSE(secuencia.empty());
        // The search made by Elige is recorded first and is the same in all cases, so it is
        // dropped before comparing.
        secuencia.erase(secuencia.begin());  // the search
        EXPECT_EQ(secuencia, caso.secuencia);
        // Only the first case passes both conditions. The parameters are compared in order, names
        // included, so a swapped or renamed one fails.
        if (caso.retiro == "Exito" && caso.conteo != "vacio") {
            using Pares = std::vector<std::pair<std::string, std::string>>;
            EXPECT_EQ(servidor.parametros("Q_NoVig_Acceso"),
                      (Pares{{"ID_ACCESO", "4"}, {"USUARIO_ELIM", "5"}, {"FECHA_ELIM", "15/03/2026 10:20:30"}}));
            EXPECT_EQ(servidor.parametros("Q_Verif_Accesos_Elim"), (Pares{{"ID_ACCESO", "4"}}));
        }
        // However the command ends, each wait cursor that was switched on has to be switched off
        // again.
        EXPECT_TRUE(host.hourglassBalanced());
    }
}

}  // namespace
