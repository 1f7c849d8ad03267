// The AFP screen against a real server: an AFP's whole life (creation with
// its rows in the current month's parameter groups, edit, delete, creation
// again under a new name), the refusals of the add dialog, the commands that
// need a picked AFP, and the listing.
#include <gtest/gtest.h>

#include <map>

#include <QApplication>
#include <QTest>

#include "COT_GENERALES.h"
#include "Proxi_DataSnap_Cliente.h"
#include "CatalogosSupport.h"
#include "RecordingPeer.h"
#include "SETUP_AFP.h"
#include "SETUP_AgregarAFP.h"
#include "SesionPrueba.h"
#include "TestServer.h"
#include "report/Report.h"
#include "ui/testing/ScriptedHost.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;
using ui::MsgDlgType;

// A set of values the dialog accepts; tests change one field to get a refusal. The mnemonic is
// padded on purpose: " FUTU " must be stored as "FUTU" and give the code "AFFUTU".
struct NuevaAFP {
    std::string nombre = "AFP FUTURA";
    std::string direccion = "AV. LARCO 1150, MIRAFLORES";
    std::string responsable = "PEDRO SALAS";
    std::string cargo = "GERENTE";
    std::string tasa = "4.75";
    std::string nemotecnico = " FUTU ";
};

// Runs the screen against a test server with a logged-in session, while the scripted host answers
// the dialogs. Tests queue the expected messages, call a handler or send keys, then check both the
// screen and the tables through direct SQL.
class SETUP_AFP_Pantalla : public ::testing::Test {
public:
    // Only fills the fields and saves nothing, so callers decide when to validate. It is public
    // and static because the tests of the scripted-server fixture use it too.
    static void escribe(TF_SETUP_AgregarAFP& d, const NuevaAFP& afp)
    {
        d.TE_NombreAFP->Text = afp.nombre;
        d.TE_DirAFP->Text = afp.direccion;
        d.TE_RespAFP->Text = afp.responsable;
        d.TE_CargoRepAFP->Text = afp.cargo;
        d.CE_TasaRP->Text = afp.tasa;
        d.CE_NemoMelerAFP->Text = afp.nemotecnico;
    }

protected:

    // Creates the AFP through "Agregar" and its dialog.
    void agrega(TF_SETUP_AFP& f, const NuevaAFP& afp)
    {
        // The handler runs when BB_AgregarClick opens the dialog, so it is queued before that
        // click. It holds its own copy of the values.
        host.expectModal<TF_SETUP_AgregarAFP>([afp](TF_SETUP_AgregarAFP& d) {
            escribe(d, afp);
            d.BB_GuardarClick();
        });
        host.expectMessage("Se ha actualizado exitosamente la informacion");
        f.BB_AgregarClick();
        host.verifyAllShown();
    }

    // Picks by name, so tests don't depend on list positions. A missing name fails the assertion
    // and leaves only this helper; the calling test goes on.
    static void elige(TF_SETUP_AFP& f, const std::string& nombre)
    {
        const int item = f.CB_AFP->Items.IndexOf(nombre);
        ASSERT_GE(item, 0) << nombre;
        f.CB_AFP->ItemIndex = item;
        f.CB_AFPChange();
    }

    // A second parameter version of the current month, with its own AFP group 2.
    void segundoGrupoDelMes()
    {
        // The first version is retired but stays in the month. A creation is expected to fill the
        // AFP groups of both versions, not only of the current one.
        server.exec("UPDATE grupos_validos SET ID_VIGENTE = 'N' WHERE ID_GRUPOS_VALIDOS = 1");
        // Copies the period and dates of version 1, so both rows belong to the same month. The AFP
        // group and the version become 2, while the other groups stay shared at 1.
        server.exec("INSERT INTO grupos_validos (ID_GRUPOS_VALIDOS, PERIODO_MES, PERIODO_ANNO, ID_GRUPO_CPK, "
                    "ID_GRUPO_RENT, ID_GRUPO_PARAM, ID_VIGENTE, ID_GRUPO_INFLACION, ID_USUARIOACTUALIZ, FECHA_ACTUALIZ, "
                    "ID_GRUPO_AFP, VERSION, ID_NOCOTIZA, FECHA_EFECTIVA) "
                    "SELECT 2, PERIODO_MES, PERIODO_ANNO, 1, 1, 1, 'S', 1, 1, FECHA_ACTUALIZ, 2, 2, 0, FECHA_EFECTIVA "
                    "FROM grupos_validos WHERE ID_GRUPOS_VALIDOS = 1");
    }

    // Reads a single cell. A query without rows throws from at(), so an absent row ends the test
    // instead of passing as an empty text.
    std::string cuenta(const std::string& sql) const { return server.query(sql).at(0).at(0); }
    // Looks only at the current row, because an edit leaves the replaced row in the table with
    // VIGENTE 'N'.
    std::string responsable(const std::string& afp) const
    {
        return cuenta("SELECT RESPONSABLE FROM afps WHERE VIGENTE = 'S' AND NOMBRE_AFP = '" + afp + "'");
    }

    // The screen in view, with the focus, as the user meets it.
    static void muestra(TF_SETUP_AFP& f)
    {
        f.show();
        // Key and mouse events depend on focus, so the window is made active and the test waits
        // until it is exposed before it sends any.
        QApplication::setActiveWindow(&f);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    }

    // The order of these members matters: the session is built on the server, so the server must
    // be constructed first and destroyed last.
    zoztest::TestServer server;
    SesionPrueba sesion{server};
    ui::ScriptedHost host;
};

// Each stage builds on the rows left by the one before: create, edit, delete, then create again
// with the same mnemonic. The stages can't be reordered or run alone.
TEST_F(SETUP_AFP_Pantalla, CicloCompletoDeUnaAFP)
{
    segundoGrupoDelMes();
    TF_SETUP_AFP f;
    // The four AFPs the server starts with are the base for the later counts: 5 after the
    // creation, and 4 current rates after the delete.
    ASSERT_EQ(f.CB_AFP->Items.Count(), 4);

    // Creation: the AFP, its code, and a rate and ten returns in each group of the month.
    agrega(f, NuevaAFP{});
    // The code is "AF" followed by the trimmed mnemonic, so " FUTU " gives "AFFUTU", and the
    // mnemonic itself is stored without its spaces.
    EXPECT_EQ(server.query("SELECT ID_AFP, NOMBRE_AFP, MEMO_MELER_AFP, DIRECCION, RESPONSABLE, CARGO, CREADO_POR "
                           "FROM afps WHERE VIGENTE = 'S' AND NOMBRE_AFP = 'AFP FUTURA'"),
              (Rows{{"AFFUTU", "AFP FUTURA", "FUTU", "AV. LARCO 1150, MIRAFLORES", "PEDRO SALAS", "GERENTE", "1"}}));
    EXPECT_EQ(server.query("SELECT DESC_COD, ITEM_COD, VALOR, MEMO_MELER, VIGENTE, CREADO_POR FROM codigos "
                           "WHERE COD = 'AF' AND ID_COD = 'AFFUTU'"),
              (Rows{{"AFP FUTURA", "FUTU", "", "FUTU", "S", "1"}}));
    // The join compares each rate's period with that of its group. SQLite answers 1 for a true
    // comparison, so the last two columns show that month and year agree.
    EXPECT_EQ(server.query("SELECT t.ID_GRUPO_AFP, t.TASA, t.ID_USUARIO, t.PERIODO_MES = g.PERIODO_MES, "
                           "t.PERIODO_ANNO = g.PERIODO_ANNO FROM tasas_afp t JOIN grupos_validos g "
                           "ON g.ID_GRUPO_AFP = t.ID_GRUPO_AFP WHERE t.ID_AFP = 'AFFUTU' ORDER BY 1"),
              (Rows{{"1", "4.75", "1", "1", "1"}, {"2", "4.75", "1", "1", "1"}}));
    // Ten rows per group with periods from 1 to 10. MAX(ABS(...)) being 0 proves that no return
    // differs from zero, whatever its sign.
    EXPECT_EQ(server.query("SELECT ID_GRUPO_RENTAFP, COUNT(*), MIN(PERIODO), MAX(PERIODO), MAX(ABS(RENTABILIDAD)) "
                           "FROM rentab_afp WHERE ID_AFP = 'AFFUTU' GROUP BY ID_GRUPO_RENTAFP"),
              (Rows{{"1", "10", "1", "10", "0"}, {"2", "10", "1", "10", "0"}}));
    ASSERT_EQ(f.CB_AFP->Items.Count(), 5);
    // The list was refilled with the new AFP but nothing is picked, so the edit below has to pick
    // it first.
    EXPECT_EQ(f.CB_AFP->ItemIndex, -1);

    // Edit: a new row with the AFP's own code replaces the current one.
    elige(f, "AFP FUTURA");
    EXPECT_EQ(f.TE_NemoMelerAFP->Text.get(), "FUTU");
    f.BB_EditarClick();
    EXPECT_FALSE(f.TE_DirAFP->ReadOnly);
    // The mnemonic stays locked during an edit: the code is formed from it, and the code ties the
    // AFP to its rates and returns.
    EXPECT_TRUE(f.TE_NemoMelerAFP->ReadOnly);
    f.TE_DirAFP->Text = "AV. PARDO 620, MIRAFLORES";
    f.TE_CargoRepAFP->Text = "GERENTE GENERAL";
    host.expectMessage("¿Seguro desea Editar la AFP : AFP FUTURA?", MsgDlgType::Confirmation).answer(ui::mrYes);
    host.expectMessage("Se ha actualizado exitosamente la informacion");
    f.BB_GuardarClick();
    host.verifyAllShown();
    // The query leaves out the VIGENTE filter to see both rows. The old one keeps its values and
    // turns 'N', the new one is 'S', and both carry the same code.
    EXPECT_EQ(server.query("SELECT ID_AFP, MEMO_MELER_AFP, DIRECCION, CARGO, VIGENTE FROM afps "
                           "WHERE NOMBRE_AFP = 'AFP FUTURA' ORDER BY ID_COT_AFP"),
              (Rows{{"AFFUTU", "FUTU", "AV. LARCO 1150, MIRAFLORES", "GERENTE", "N"},
                    {"AFFUTU", "FUTU", "AV. PARDO 620, MIRAFLORES", "GERENTE GENERAL", "S"}}));
    // A finished save drops the pick, which disables the edit and delete buttons until another AFP
    // is chosen.
    EXPECT_EQ(f.CB_AFP->ItemIndex, -1);
    EXPECT_FALSE(f.BB_Editar->isEnabled());
    EXPECT_FALSE(f.BB_Eliminar->isEnabled());

    // Delete: the AFP, its code and its rows of the month are retired.
    elige(f, "AFP FUTURA");
    host.expectMessage("¿Seguro desea eliminar la AFP : AFP FUTURA?", MsgDlgType::Confirmation).answer(ui::mrYes);
    host.expectMessage("Se ha actualizado exitosamente la informacion");
    f.BB_EliminarClick();
    host.verifyAllShown();
    // The rows are retired rather than removed, so these checks count the ones still marked 'S'.
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM afps WHERE ID_AFP = 'AFFUTU' AND VIGENTE = 'S'"), "0");
    EXPECT_EQ(cuenta("SELECT VIGENTE FROM codigos WHERE ID_COD = 'AFFUTU'"), "N");
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM tasas_afp WHERE ID_AFP = 'AFFUTU' AND VIGENTE = 'S'"), "0");
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM rentab_afp WHERE ID_AFP = 'AFFUTU' AND VIGENTE = 'S'"), "0");
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM tasas_afp WHERE VIGENTE = 'S'"), "4") << "the other AFPs keep theirs";
    EXPECT_EQ(f.CB_AFP->Items.IndexOf("AFP FUTURA"), -1);

    // Created again under another name: its code comes back with that name.
    NuevaAFP otraVez;
    otraVez.nombre = "FUTURA AFP";
    agrega(f, otraVez);
    // No VIGENTE filter here, and exactly one row is expected: the retired code is taken up again
    // with the new name, not added a second time.
    EXPECT_EQ(server.query("SELECT DESC_COD, VIGENTE FROM codigos WHERE ID_COD = 'AFFUTU'"),
              (Rows{{"FUTURA AFP", "S"}}));
    // One rate and ten returns in each of two groups make 2 and 20. The rows retired by the delete
    // are left out by the filter.
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM tasas_afp WHERE ID_AFP = 'AFFUTU' AND VIGENTE = 'S'"), "2");
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM rentab_afp WHERE ID_AFP = 'AFFUTU' AND VIGENTE = 'S'"), "20");
    EXPECT_GE(f.CB_AFP->Items.IndexOf("FUTURA AFP"), 0);
}

TEST_F(SETUP_AFP_Pantalla, ElDialogoRechazaCadaDatoInvalidoYQuedaAbierto)
{
    // One refusal: the field to spoil, its value, and the kind and text of the message expected.
    // The other fields keep their valid defaults, so the message can only come from that field.
    struct Caso {
        std::string campo;
        std::string valor;
        MsgDlgType tipo;
        std::string mensaje;
    };
    // The values sit around the limits: mnemonics of 3 and 5 characters fail where 4 pass, and
    // 99.9 is already refused although its message speaks of 100%. In the last case "PRIM" belongs
    // to an existing AFP, yet the message names the AFP being typed.
    const std::vector<Caso> casos = {
        {"nemotecnico", "ABC", MsgDlgType::Error, "No se puede grabar esta AFP.\rEl nemotécnico en Meler es incorrecto."},
        {"nemotecnico", "ABCDE", MsgDlgType::Error, "No se puede grabar esta AFP.\rEl nemotécnico en Meler es incorrecto."},
        {"nombre", "   ", MsgDlgType::Error, "No se puede grabar esta AFP.\rFalta el Nombre de la AFP."},
        {"direccion", "", MsgDlgType::Error, "No se puede grabar esta AFP.\rFalta la Dirección de la AFP."},
        {"responsable", " ", MsgDlgType::Error, "No se puede grabar esta AFP.\rFalta el responsable de la AFP."},
        {"cargo", "", MsgDlgType::Error, "No se puede grabar esta AFP.\rFalta el cargo del responsable de la AFP."},
        {"tasa", "", MsgDlgType::Information, "Tasa RP ingresada no corresponde a un  numero.Intente nuevamente."},
        {"tasa", "4.5.1", MsgDlgType::Information, "Tasa RP ingresada no corresponde a un  numero.Intente nuevamente."},
        {"tasa", "0", MsgDlgType::Information, "Tasa RP ingresada debe ser mayor a cero."},
        {"tasa", "99.9", MsgDlgType::Information, "Tasa RP no puede ser igual o mayor a 100%"},
        {"tasa", "100", MsgDlgType::Information, "Tasa RP no puede ser igual o mayor a 100%"},
        {"tasa", "5.123", MsgDlgType::Information, "Tasa RP ingresada tiene mas de 2 decimales.Intente nuevamente."},
        {"nemotecnico", "PRIM", MsgDlgType::Error, "No se puede grabar esta AFP : \rAFP FUTURA ya existe."},
    };
    TF_SETUP_AFP f;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.campo + "=" + caso.valor);
        NuevaAFP afp;
        if (caso.campo == "nemotecnico") afp.nemotecnico = caso.valor;
        if (caso.campo == "nombre") afp.nombre = caso.valor;
        if (caso.campo == "direccion") afp.direccion = caso.valor;
        if (caso.campo == "responsable") afp.responsable = caso.valor;
        if (caso.campo == "cargo") afp.cargo = caso.valor;
        if (caso.campo == "tasa") afp.tasa = caso.valor;
        // A new dialog for each case, so no value or result is carried over from the previous one.
        TF_SETUP_AgregarAFP d(&f);
        escribe(d, afp);
        host.expectMessage(caso.mensaje, caso.tipo);
        d.BB_GuardarClick();
        host.verifyAllShown();
        // ModalResult still mrNone means the dialog has not been closed and the user can correct
        // the field.
        EXPECT_EQ(d.ModalResult, ui::mrNone);
    }
    // Counts retired rows as well, so a refused save that had left any row behind would show up.
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM afps"), "4");

    // The accepted ends of the range: 0.01 is the smallest two-decimal rate above zero, and 99.89
    // the largest below the refused 99.9. Only the validation is called, so nothing is stored and
    // no message is queued.
    for (const std::string tasa : {"0.01", "99.89"}) {
        TF_SETUP_AgregarAFP d(&f);
        NuevaAFP afp;
        afp.tasa = tasa;
        escribe(d, afp);
        EXPECT_TRUE(d.DatosValidos()) << tasa;
    }
}

TEST_F(SETUP_AFP_Pantalla, SinParametrosDelMesNoCreaLaAFP)
{
    // Without parameter groups the month has nowhere to put the rates and returns, so the creation
    // must stop before it writes the AFP.
    server.exec("DELETE FROM grupos_validos");
    TF_SETUP_AFP f;
    TF_SETUP_AgregarAFP d(&f);
    escribe(d, NuevaAFP{});
    host.expectMessage("No puede agregar AFP porque no se encuentran creados los parametros del mes actual");
    d.BB_GuardarClick();
    host.verifyAllShown();
    EXPECT_EQ(d.ModalResult, ui::mrNone) << "the dialog stays open";
    // Both tables are checked, since a creation writes to each of them and neither may keep a part
    // of it.
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM afps"), "4");
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM codigos WHERE ID_COD = 'AFFUTU'"), "0");
}

TEST_F(SETUP_AFP_Pantalla, LosComandosDeUnaAFPEsperanQueSeElijaUna)
{
    TF_SETUP_AFP f;
    EXPECT_TRUE(f.BB_Agregar->isEnabled());
    EXPECT_TRUE(f.BB_Imprimir->isEnabled());
    EXPECT_FALSE(f.BB_Editar->isEnabled());
    EXPECT_FALSE(f.BB_Eliminar->isEnabled());
    EXPECT_FALSE(f.BB_Guardar->isEnabled());
    // The handlers are called directly, past the disabled buttons, so this tests that they do
    // nothing by themselves when no AFP is picked.
    f.BB_EditarClick();
    f.BB_GuardarClick();
    f.BB_EliminarClick();  // nothing is asked, nothing changes
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM afps WHERE VIGENTE = 'S'"), "4");

    elige(f, "PRIMA AFP");
    EXPECT_EQ(f.TE_DirAFP->Text.get(), "CALLE CHINCHON 980, SAN ISIDRO");
    EXPECT_EQ(f.TE_NemoMelerAFP->Text.get(), "PRIM");
    EXPECT_TRUE(f.BB_Editar->isEnabled());
    EXPECT_TRUE(f.BB_Eliminar->isEnabled());

    // Printing also drops the pick, which is why the delete button is off afterwards and an AFP
    // has to be chosen again.
    host.expectPreview();
    f.BB_ImprimirClick();
    EXPECT_FALSE(f.BB_Eliminar->isEnabled());
    elige(f, "AFP INTEGRA");
    ASSERT_TRUE(f.BB_Eliminar->isEnabled());
    // Answering No must end the delete before it touches the table, so the count below is still 4.
    host.expectMessage("¿Seguro desea eliminar la AFP : AFP INTEGRA?", MsgDlgType::Confirmation).answer(ui::mrNo);
    f.BB_EliminarClick();
    host.verifyAllShown();
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM afps WHERE VIGENTE = 'S'"), "4");
}

// Another AFP picked with the keys in the middle of an edit asks before it
// throws the typed values away: No keeps them, and the AFP they were typed
// for, and "Guardar" stores them there; Yes shows the AFP picked, with
// nothing left to save.
TEST_F(SETUP_AFP_Pantalla, OtraAFPElegidaPreguntaAntesDeDescartarLoTecleado)
{
    TF_SETUP_AFP f;
    muestra(f);
    elige(f, "AFP INTEGRA");
    const int integra = f.CB_AFP->ItemIndex;
    // Takes a neighbour in the list, so that one key press reaches it. At index 0 that is item 1
    // with Down; at index 2, for example, it is item 1 with Up.
    const std::string otra = f.CB_AFP->Items[integra == 0 ? 1 : integra - 1];
    const Qt::Key haciaOtra = integra == 0 ? Qt::Key_Down : Qt::Key_Up;

    // Nothing typed yet: a pick asks nothing.
    QTest::mouseClick(f.BB_Editar, Qt::LeftButton);
    // The arrow key goes to the list, which must have the focus, as it would for a user who tabs
    // to it.
    f.CB_AFP->setFocus();
    QTest::keyClick(f.CB_AFP, haciaOtra);
    EXPECT_EQ(f.CB_AFP->Text.get(), otra);
    EXPECT_FALSE(f.BB_Guardar->isEnabled()) << "the edit ended with the pick";
    elige(f, "AFP INTEGRA");

    QTest::mouseClick(f.BB_Editar, Qt::LeftButton);
    QTest::mouseClick(f.TE_RespAFP, Qt::LeftButton);
    // Ctrl+A selects the old name so that the typing replaces it; without it the new text would be
    // added to what was there.
    QTest::keyClick(f.TE_RespAFP, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(f.TE_RespAFP, "ROSA QUISPE");
    // The question comes up while the key press is being handled, so the answer is queued before
    // the key is sent.
    host.expectMessage("¿Desea descartar los valores ingresados?", MsgDlgType::Confirmation).answer(ui::mrNo);
    f.CB_AFP->setFocus();
    QTest::keyClick(f.CB_AFP, haciaOtra);
    host.verifyAllShown();
    // The key had already moved the list, so after a No it has to return to the AFP the typed
    // values belong to. Otherwise the save would store them under the neighbour.
    EXPECT_EQ(f.CB_AFP->Text.get(), "AFP INTEGRA");
    EXPECT_EQ(f.TE_RespAFP->Text.get(), "ROSA QUISPE");
    ASSERT_TRUE(f.BB_Guardar->isEnabled());
    host.expectMessage("¿Seguro desea Editar la AFP : AFP INTEGRA?", MsgDlgType::Confirmation).answer(ui::mrYes);
    host.expectMessage("Se ha actualizado exitosamente la informacion");
    QTest::mouseClick(f.BB_Guardar, Qt::LeftButton);
    host.verifyAllShown();
    // Read from the table, to show that the values went to the AFP being edited and not to the one
    // the key pointed at.
    EXPECT_EQ(responsable("AFP INTEGRA"), "ROSA QUISPE");

    elige(f, "AFP INTEGRA");
    QTest::mouseClick(f.BB_Editar, Qt::LeftButton);
    QTest::mouseClick(f.TE_RespAFP, Qt::LeftButton);
    // Nothing is selected this time: any change to the field is enough to make the next pick ask.
    QTest::keyClicks(f.TE_RespAFP, " X");
    host.expectMessage("¿Desea descartar los valores ingresados?", MsgDlgType::Confirmation).answer(ui::mrYes);
    f.CB_AFP->setFocus();
    QTest::keyClick(f.CB_AFP, haciaOtra);
    host.verifyAllShown();
    EXPECT_EQ(f.CB_AFP->Text.get(), otra);
    EXPECT_NE(f.TE_RespAFP->Text.get(), "ROSA QUISPE X");
    EXPECT_FALSE(f.BB_Guardar->isEnabled());
    // The discarded text never reached the table, which still holds the name from the earlier
    // save.
    EXPECT_EQ(responsable("AFP INTEGRA"), "ROSA QUISPE");
}

// A save the server refuses leaves the edit as it was, what was typed still
// there to be saved again; leaving then asks.
TEST_F(SETUP_AFP_Pantalla, UnaEdicionRechazadaSigueEnLaEdicionConLoTecleado)
{
    TF_SETUP_AFP f;
    muestra(f);
    elige(f, "AFP INTEGRA");
    // Taken before the save, to compare with the table after the refusal.
    const std::string antes = responsable("AFP INTEGRA");
    QTest::mouseClick(f.BB_Editar, Qt::LeftButton);
    QTest::mouseClick(f.TE_RespAFP, Qt::LeftButton);
    QTest::keyClick(f.TE_RespAFP, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(f.TE_RespAFP, "ROSA QUISPE");

    // The trigger makes inserts into afps fail while reads go on working. An edit stores its
    // values as a new row, so the save is refused at that step.
    server.exec("CREATE TRIGGER rechaza_afp BEFORE INSERT ON afps BEGIN SELECT RAISE(ABORT, 'sin espacio'); END");
    host.expectMessage("¿Seguro desea Editar la AFP : AFP INTEGRA?", MsgDlgType::Confirmation).answer(ui::mrYes);
    host.expectMessage("No se pudo actualizar la informacion.");
    QTest::mouseClick(f.BB_Guardar, Qt::LeftButton);
    host.verifyAllShown();
    // The lookup sees only current rows, so this also shows that the old row is still in force: a
    // refused edit must not leave the AFP retired without a successor.
    EXPECT_EQ(responsable("AFP INTEGRA"), antes);
    EXPECT_EQ(f.CB_AFP->Text.get(), "AFP INTEGRA");
    EXPECT_EQ(f.TE_RespAFP->Text.get(), "ROSA QUISPE");
    // The field must still accept typing and the save button must still work, or the user could
    // not try again.
    EXPECT_FALSE(f.TE_RespAFP->isReadOnly());
    EXPECT_TRUE(f.BB_Guardar->isEnabled());

    // Leaving now asks; the same save, once the server takes it, stores it.
    host.expectMessage("¿Desea descartar los valores ingresados?", MsgDlgType::Confirmation).answer(ui::mrNo);
    // Closing goes through the same question as picking another AFP, and a No keeps the window
    // open with its values.
    f.close();
    host.verifyAllShown();
    EXPECT_TRUE(f.isVisible());
    // Only the trigger goes; nothing is typed again, so the save that follows proves that the
    // screen kept the values by itself.
    server.exec("DROP TRIGGER rechaza_afp");
    host.expectMessage("¿Seguro desea Editar la AFP : AFP INTEGRA?", MsgDlgType::Confirmation).answer(ui::mrYes);
    host.expectMessage("Se ha actualizado exitosamente la informacion");
    QTest::mouseClick(f.BB_Guardar, Qt::LeftButton);
    host.verifyAllShown();
    EXPECT_EQ(responsable("AFP INTEGRA"), "ROSA QUISPE");
    // After the successful save the pick is gone and the fields are empty, as after any finished
    // edit.
    EXPECT_TRUE(f.TE_RespAFP->Text.get().empty());
}

TEST_F(SETUP_AFP_Pantalla, ImprimeElListadoDeAFPEnPdf)
{
    TF_SETUP_AFP f;
    std::string texto;
    bool pdf = false;
    catalogos_prueba::MarcoPdf marco;
    Qt::Alignment pie;
    // The callback runs when the click below opens the preview. What the checks need is copied out
    // of the report here, so they don't depend on the report after the preview has ended.
    host.expectPreview([&](const report::Report& listado) {
        texto = listado.plainText();
        pdf = catalogos_prueba::EsPdf(listado, server.tempDir() / "afp.pdf");
        marco = catalogos_prueba::LeeMarco(listado, server.tempDir() / "marco.pdf");
        pie = listado.frame.footerAlign;
    });
    f.BB_ImprimirClick();
    host.verifyAllShown();

    EXPECT_TRUE(pdf);
    // Letter paper, the server's date and the company above the title, the page count below.
    EXPECT_EQ(marco.paginas, 1);
    // A PDF point is 1/72 inch, so 612 x 792 is 8.5 by 11 inches in portrait.
    EXPECT_TRUE(marco.tamano.starts_with("612 x 792 pts")) << marco.tamano;
    EXPECT_EQ(marco.cabecera, catalogos_prueba::HoyListado(server) + " Ortivan") << marco.texto;
    EXPECT_EQ(marco.pie, "Página 1 de 1") << marco.texto;
    EXPECT_EQ(pie, Qt::AlignHCenter);
    EXPECT_NE(texto.find("Listado de AFP"), std::string::npos) << texto;
    // The plain text separates columns with tabs, so these searches also fix the order of the
    // columns.
    EXPECT_NE(texto.find("ID. AFP\tNOMBRE\tDIRECCION\tRESPONSABLE"), std::string::npos) << texto;
    EXPECT_NE(texto.find("AFHABI\tAFP HABITAT\tAV. JORGE BASADRE 310, SAN ISIDRO\tROSA MEDINA SALAS"),
              std::string::npos)
        << texto;
    EXPECT_NE(texto.find("AFPROF\tPROFUTURO AFP"), std::string::npos) << texto;
}

// The add dialog against a scripted server: the exact steps of a creation
// in a month with two parameter groups, and a refused step.
class SETUP_AFP_Secuencia : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The script must be in place before a dialog sends its first call. It counts through this
        // fixture, so it is set anew for each test.
        peer.setScript([this](const RecordedCall& call) { return responde(call); });
        UsuarioConectado = 7;
    }

    // Plays the server: writes succeed except the chosen rate insert, and queries get fixed rows
    // by name. The order of the tests matters, since the refusal has to come before the general
    // success of writes.
    PeerAnswer responde(const RecordedCall& call)
    {
        const std::string name = Sentencia(call);
        // The counter moves only for rate inserts, because && stops at the first false condition.
        // It is 1 at the first insert, so a tasaRechazada of 0 matches none.
        if (call.method == "Insert_in" && name == "Q_InsTasaAFP" && ++tasas == tasaRechazada)
            return PeerAnswer::result("SQL restricción violada");
        if (call.method != "querie_in") return PeerAnswer::result("Exito");
        if (name == "Q_FechaSystem") return PeerAnswer::rows({{"15/03/2026 10:20:30"}});
        // Neither code is "AFFUTU", so the new AFP passes the check for duplicates.
        if (name == "Q_CodAFP") return PeerAnswer::rows({{"AFHABI"}, {"AFPRIM"}});
        // Month, year and AFP group: March 2026 has groups 7 and 9, and each must receive its own
        // rate and returns.
        if (name == "Q_Mes_anno_TasaAFP") return PeerAnswer::rows({{"3", "2026", "7"}, {"3", "2026", "9"}});
        // Queries without an answer of their own find nothing. Q_CantAFPCodigos gets this too, so
        // the creation goes on to insert the code.
        return PeerAnswer::result("vacio");
    }

    // The statements sent and the roll-back, in order.
    std::vector<std::string> pasos() const
    {
        std::vector<std::string> nombres;
        for (const std::string& nombre : peer.sequence())
            if (nombre.rfind("Q_", 0) == 0 || nombre == "Rollback_Transaction") nombres.push_back(nombre);
        return nombres;
    }

    // The parameters of the n-th write named `name`, by parameter name.
    std::map<std::string, std::string> parametros(const std::string& name, int n) const
    {
        for (const RecordedCall& call : peer.calls()) {
            if (call.method != "Insert_in" && call.method != "Update_in") continue;
            // n goes down only on a matching name, as || skips the second part otherwise. With n =
            // 1 the first match is passed over and the second one is returned.
            if (Sentencia(call) != name || n-- > 0) continue;
            std::map<std::string, std::string> pairs;
            for (const auto& [parametro, valor] : Parametros(call)) pairs[parametro] = valor;
            return pairs;
        }
        // With fewer than n + 1 such writes the map is empty, so a comparison with the expected
        // pairs fails instead of throwing.
        return {};
    }

    // The proxy is built on this peer, so the peer has to be declared before it.
    RecordingPeer peer;
    ClientePeer cliente{peer};
    ui::ScriptedHost host;
    int tasas = 0;
    int tasaRechazada = 0;  // the rate insert answered with an error (1 = the first); 0: none
};

TEST_F(SETUP_AFP_Secuencia, UnMesConDosGruposRecibeDosTasasYVeinteRentabilidades)
{
    TF_SETUP_AgregarAFP d;
    SETUP_AFP_Pantalla::escribe(d, NuevaAFP{});
    host.expectMessage("Se ha actualizado exitosamente la informacion");
    d.BB_GuardarClick();
    host.verifyAllShown();

    // The reads come before Q_Update_inicia, so a refusal by the checks leaves no transaction
    // open. From there to Q_Update_Acepta the writes stand or fall together.
    std::vector<std::string> esperados = {"Q_CodAFP", "Q_FechaSystem", "Q_Mes_anno_TasaAFP", "Q_Update_inicia",
                                          "Q_FechaSystem", "Q_InsAFP"};
    // Each group gets its rate and then its ten returns before the next group starts: 11 steps per
    // group, so 6 + 22 + 3 = 31 in all.
    for (int grupo = 0; grupo < 2; ++grupo) {
        esperados.push_back("Q_InsTasaAFP");
        esperados.insert(esperados.end(), 10, "Q_ins_RentabAFP");
    }
    esperados.insert(esperados.end(), {"Q_CantAFPCodigos", "Q_InsCodigos", "Q_Update_Acepta"});
    EXPECT_EQ(pasos(), esperados);

    // The stamp is the scripted answer to Q_FechaSystem, not the clock of the client, and the
    // creator is the user 7 set in SetUp.
    EXPECT_EQ(parametros("Q_InsAFP", 0),
              (std::map<std::string, std::string>{{"ID_AFP", "AFFUTU"}, {"NOMBRE_AFP", "AFP FUTURA"},
                                                  {"MEMO_MELER_AFP", "FUTU"},
                                                  {"DIRECCION", "AV. LARCO 1150, MIRAFLORES"},
                                                  {"RESPONSABLE", "PEDRO SALAS"}, {"CARGO", "GERENTE"},
                                                  {"FECHA_CREADO", "15/03/2026 10:20:30"}, {"CREADO_POR", "7"}}));
    // Counting from 0, rate 1 is the one for the second group, hence group 9. Month and year come
    // from the same row as the group.
    EXPECT_EQ(parametros("Q_InsTasaAFP", 1),
              (std::map<std::string, std::string>{{"ID_AFP", "AFFUTU"}, {"PERIODO_MES", "3"},
                                                  {"PERIODO_ANNO", "2026"}, {"TASA", "4.75"}, {"ID_USUARIO", "7"},
                                                  {"FECHA", "15/03/2026 10:20:30"}, {"ID_GRUPO_AFP", "9"}}));
    // Return 19 is the last of twenty: 0 to 9 belong to group 7 and 10 to 19 to group 9, so this
    // is period 10 of group 9.
    EXPECT_EQ(parametros("Q_ins_RentabAFP", 19),
              (std::map<std::string, std::string>{{"ID_GRUPO_RENTAFP", "9"}, {"PERIODO", "10"},
                                                  {"ID_AFP", "AFFUTU"}, {"RENTABILIDAD", "0"}}));
    // VALOR is sent although it is empty, and the mnemonic goes out twice, as ITEM_COD and as
    // MEMO_MELER.
    EXPECT_EQ(parametros("Q_InsCodigos", 0),
              (std::map<std::string, std::string>{{"ID_COD", "AFFUTU"}, {"DESC_COD", "AFP FUTURA"}, {"COD", "AF"},
                                                  {"ITEM_COD", "FUTU"}, {"VALOR", ""}, {"MEMO_MELER", "FUTU"},
                                                  {"FECHA_CREADO", "15/03/2026 10:20:30"}, {"CREADO_POR", "7"}}));
    EXPECT_EQ(d.ModalResult, ui::mrOk);
}

TEST_F(SETUP_AFP_Secuencia, UnPasoRechazadoTerminaEnRollBackYDejaElDialogoConLoTecleado)
{
    // The first rate is accepted and the second refused, so the AFP and the rows of group 7 have
    // already been written when the error comes and must be undone.
    tasaRechazada = 2;
    TF_SETUP_AgregarAFP d;
    SETUP_AFP_Pantalla::escribe(d, NuevaAFP{});
    host.expectMessage("No se pudo actualizar la informacion.");
    d.BB_GuardarClick();
    host.verifyAllShown();

    const std::vector<std::string> enviados = pasos();
    ASSERT_FALSE(enviados.empty());
    // The roll-back has to be the last step, since a write sent after it would no longer be
    // covered by it.
    EXPECT_EQ(enviados.back(), "Rollback_Transaction");
    EXPECT_EQ(std::count(enviados.begin(), enviados.end(), "Q_Update_Acepta"), 0) << "never committed";
    EXPECT_EQ(std::count(enviados.begin(), enviados.end(), "Q_InsTasaAFP"), 2) << "the steps go on after a refusal";
    EXPECT_EQ(d.ModalResult, ui::mrNone) << "the dialog stays open, to be saved again";
    // A refused save must not clear the fields; the user can press save again without typing
    // everything anew.
    EXPECT_EQ(d.TE_NombreAFP->Text, "AFP FUTURA");
    EXPECT_EQ(d.CE_TasaRP->Text, "4.75");
}

}  // namespace
