// Pension-insurance contracts against a real server: the save's name, date
// and company rules, the company dialog's refusals, and insert, edit and
// delete from the list.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>

#include <algorithm>

#include "COT_GENERALES.h"
#include "COT_Utiles.h"
#include "ParamRRVVSupport.h"
#include "RecordingPeer.h"
#include "RegistroMenu.h"
#include "RegistroServidorSupport.h"
#include "SETUP_Prestaciones.h"
#include "SETUP_SEG_Previsional.h"
#include "SETUP_SEG_Previsional_Detalle.h"
#include "SETUP_SEG_Previsional_Inserta.h"
#include "SesionPrueba.h"
#include "TestServer.h"
#include "rtl/DateUtils.h"
#include "ui/testing/ScriptedHost.h"

namespace {

using namespace SETUP_SEG_Previsional;
using param_prueba::ClicFila;
using Rows = std::vector<std::vector<std::string>>;
using ui::MsgDlgType;

// The scripted host matches this text, so a change in the wording of the save's question must be
// made here too.
const std::string Grabara = "Grabará el contrato de Seguro Previsional. ¿Desea continuar?";
const std::string Grabado = "El proceso de Grabacion termino en forma exitosa.";

// Each test gets a new instance, so the rows SetUp adds and whatever a test saves are gone before
// the next. The dialogs' namespace-level variables are not part of it and carry over, which is why
// the tests set them again.
class Contratos : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The contract of 2021 and 2022, with two companies.
        server.exec("INSERT INTO contratos_previsional VALUES (1, 'SIS 2021-2022', '2021-01-01', '2022-12-31', 1, "
                    "'2020-12-01', '1', '1899-01-01', 'S')");
        // The order of these two rows matters: the company grid shows CIA02 in row 1 and CIA03 in
        // row 2, and the tests click rows by number.
        server.exec("INSERT INTO contratos_previsional_cias VALUES (1, 'CIA02'), (1, 'CIA03')");
    }

    // Asked of the database, in the yyyy-mm-dd form its date columns hold, so that it compares
    // directly with a stored FECHA_ELIM.
    std::string hoy() const { return server.query("SELECT date('now', 'localtime')").at(0).at(0); }

    // Declared before the session because the session is built on it: members are constructed in
    // this order and destroyed in reverse.
    zoztest::TestServer server;
    SesionPrueba sesion{server};
    ui::ScriptedHost host;
};

// Runs each pair of dates through a whole opening and saving of the dialog. All cases share one
// database, so the two that save come last and their rows are still there for the final query.
TEST_F(Contratos, LasReglasDeFechasAlGrabar)
{
    const std::string antes = "Fecha Inicial del contrato no puede ser inferior a 01/10/2013";
    const std::string inferior = "Fecha final es inferior a Fecha inicial del contrato";
    const std::string cubiertas = "Fechas seleccionadas ya se encuentran cubiertas por un Contrato Ingresado";
    struct Caso {
        std::string inicio, fin;
        bool edita;           // editing the contract of 2021, else a new contract
        std::string mensaje;  // empty: saved
    };
    // 30/09/2013 is one day short of the limit and 01/10/2013 the first day accepted. The second
    // case has equal dates and is refused as well, so the end must be later than the start, not
    // just the same day.
    const std::vector<Caso> casos = {
        {"30/09/2013", "31/12/2013", false, antes},
        {"01/03/2023", "01/03/2023", false, inferior},
        {"01/03/2024", "01/03/2023", false, inferior},
        {"01/06/2022", "31/12/2023", false, cubiertas},  // start inside
        {"01/01/2020", "30/06/2021", false, cubiertas},  // end inside
        {"01/01/2020", "31/12/2025", false, cubiertas},  // encloses it
        {"01/10/2013", "31/12/2013", false, ""},
        {"01/02/2021", "31/12/2022", true, ""},  // its own dates collide with nothing
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.inicio + " - " + caso.fin);
        TF_SETUP_SEG_Previsional lista;
        lista.FormShow();
        FilaContrato = 0;
        // Entry 0 of ID_SEGURO is a filler, so the search begins at 1 and FilaContrato 0 means
        // that no contract is chosen. The list is opened again for each case because a saved edit
        // gives the contract a new id.
        for (std::size_t i = 1; caso.edita && i < ID_SEGURO.size(); ++i)
            if (ID_SEGURO[i].Nombre == "SIS 2021-2022") FilaContrato = static_cast<int>(i);
        // Set before the dialog's FormShow, together with FilaContrato: the dialog takes no
        // arguments and learns from these variables what it is opened for.
        PrevisionalViene = caso.edita ? ModoEditar : ModoInsertar;
        TF_SETUP_SEG_Previsional_Detalle d;
        d.FormShow();
        if (!caso.edita) {
            d.TE_Nombre->Text = "NUEVO";
            // Put straight into the dialog's shared state, without the company picker, so that
            // only the dates can be the cause of a refusal. It has to follow FormShow, which
            // leaves a new contract with no companies.
            SETUP_SEG_Previsional_Detalle::Cias = {"CIA01"};
            SETUP_SEG_Previsional_Detalle::Numero_Cias = 1;
        }
        d.DE_FechaIni->Date = rtl::StrToDate(caso.inicio);
        d.DE_FechaFin->Date = rtl::StrToDate(caso.fin);
        // Counted per case, since earlier cases may have added rows.
        const auto contratos = server.query("SELECT COUNT(*) FROM contratos_previsional");
        // A date refused is refused before the question.
        if (caso.mensaje.empty()) {
            host.expectMessage(Grabara, MsgDlgType::Confirmation).answer(ui::mrYes);
            host.expectMessage(Grabado);
        } else {
            host.expectMessage(caso.mensaje, MsgDlgType::Warning);
        }
        d.BB_GuardarClick();
        host.verifyAllShown();
        const int nuevos = std::stoi(server.query("SELECT COUNT(*) FROM contratos_previsional").at(0).at(0)) -
                           std::stoi(contratos.at(0).at(0));
        // An edit counts as one more row too: it inserts the contract under a new id and only
        // marks the old row as no longer in force.
        EXPECT_EQ(nuevos, caso.mensaje.empty() ? 1 : 0);
    }
    // Three rows exist by now, the first one plus two saves, but the edit set the original to 'N',
    // so two remain in force. The start of 2021-02-01 shows that the edit reached the table.
    EXPECT_EQ(server.query("SELECT NOMBRE, FECHA_INI, FECHA_FIN FROM contratos_previsional WHERE ID_VIGENTE = 'S' "
                           "ORDER BY FECHA_INI"),
              (Rows{{"NUEVO", "2013-10-01", "2013-12-31"}, {"SIS 2021-2022", "2021-02-01", "2022-12-31"}}));
}

// Drives the list as a user would, with the dialogs nested: each inner callback runs while the
// outer window is still open. An expectation has to be registered before the click that opens its
// window or message.
TEST_F(Contratos, InsertaEditaYEliminaDesdeLaLista)
{
    host.expectModal<TF_SETUP_SEG_Previsional>([this](TF_SETUP_SEG_Previsional& f) {
        // Two rows are the header and one contract. Cells is indexed by column first, then row, so
        // Cells[1][1] is the second column of the first contract.
        ASSERT_EQ(f.DBG_Previsional->RowCount, 2);
        EXPECT_EQ(f.DBG_Previsional->Cells[0][1].str(), "SIS 2021-2022");
        EXPECT_EQ(f.DBG_Previsional->Cells[1][1].str(), "01/01/2021");
        // Nothing can be viewed until a row has been clicked.
        EXPECT_FALSE(f.BB_Ver->isEnabled());

        // Viewing the contract shows its companies by name and changes nothing.
        ClicFila(f.DBG_Previsional, 1);
        host.expectModal<TF_SETUP_SEG_Previsional_Detalle>([](TF_SETUP_SEG_Previsional_Detalle& d) {
            EXPECT_EQ(d.SG_CIAS->Cells[0][1].str(), "PACIFICO SEGUROS");
            EXPECT_EQ(d.SG_CIAS->Cells[0][2].str(), "INTERSEGURO");
            EXPECT_TRUE(d.BB_Guardar->isHidden());
            EXPECT_FALSE(d.DE_FechaIni->isEnabled());
            // Leaving after a look asks nothing; a question about discarding values would be a
            // message the script does not expect.
            d.SB_SalirClick();
        });
        f.BB_VerClick();
        host.verifyAllShown();

        // A new contract right after: no company; "ES" and a repeat refused.
        host.expectMessage("Ingresará un nuevo contrato de Seguro Previsional. ¿Desea continuar?",
                           MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        host.expectModal<TF_SETUP_SEG_Previsional_Detalle>([this](TF_SETUP_SEG_Previsional_Detalle& d) {
            // The company count lives outside the dialog object, so the two companies just viewed
            // would show up here if opening a new contract did not reset them.
            EXPECT_EQ(SETUP_SEG_Previsional_Detalle::Numero_Cias, 0);
            EXPECT_EQ(d.SG_CIAS->Cells[0][1].str(), "");
            d.TE_Nombre->Text = "SIS 2023";
            d.DE_FechaIni->Date = rtl::EncodeDate(2023, 1, 1);
            d.DE_FechaFin->Date = rtl::EncodeDate(2023, 12, 31);
            // Four rounds against the same contract: the first and third choose no company and are
            // refused, the second takes the count from 0 to 1, and the fourth finds its company
            // already listed. "ES" is never typed; it only marks the round that leaves the picker
            // on its opening entry.
            for (const char* cia : {"ES", "RIMAC SEGUROS", "", "RIMAC SEGUROS"}) {
                host.expectModal<TF_SETUP_SEG_Previsional_Inserta>([this, cia](TF_SETUP_SEG_Previsional_Inserta& c) {
                    SCOPED_TRACE(cia);
                    EXPECT_EQ(c.RXDBLK_Cia->Text.get(), "SELECCIONE UNA COMPAÑIA") << "the no-company entry";
                    const std::string nombre = cia;
                    if (nombre == "ES") {
                        host.expectMessage("Debe seleccionar una compañía. proceso Cancelado.");
                    } else if (nombre.empty()) {
                        // No entry selected at all, unlike the "ES" round, where the opening entry
                        // is selected. Both must end in the same refusal.
                        c.RXDBLK_Cia->ItemIndex = -1;
                        host.expectMessage("Debe seleccionar una compañía. proceso Cancelado.");
                    } else {
                        c.RXDBLK_Cia->Text = nombre;
                        // Tells the two RIMAC rounds apart: the count is 0 in the first, which is
                        // accepted without a message, and 1 in the second, which is refused as a
                        // repeat.
                        if (SETUP_SEG_Previsional_Detalle::Numero_Cias > 0)
                            host.expectMessage("La compañia se se encuentra en listado. Proceso Cancelado.");
                    }
                    c.BB_GuardarClick();
                    // If the save left the picker open, it is closed here so that the modal ends
                    // and the next round can start.
                    if (c.isVisible()) c.SB_SalirClick();
                });
                d.BB_InsertarClick();
                host.verifyAllShown();
            }
            EXPECT_EQ(d.SG_CIAS->Cells[0][1].str(), "RIMAC SEGUROS");
            // The header plus one company: none of the three refused rounds added a row.
            EXPECT_EQ(d.SG_CIAS->RowCount, 2);
            host.expectMessage(Grabara, MsgDlgType::Confirmation).answer(ui::mrYes);
            host.expectMessage(Grabado);
            d.BB_GuardarClick();
        });
        f.BB_InsertarClick();
        host.verifyAllShown();
        // The header and two contracts. The new one takes row 2, so row 1 below is still the
        // contract of 2021.
        ASSERT_EQ(f.DBG_Previsional->RowCount, 3);
        EXPECT_EQ(f.DBG_Previsional->Cells[0][2].str(), "SIS 2023");

        // Editing the contract of 2021: a new id with its companies, the old row retired.
        ClicFila(f.DBG_Previsional, 1);
        // Only the name is changed. The companies are left alone so that the final query can show
        // they were carried over to the new id.
        host.expectModal<TF_SETUP_SEG_Previsional_Detalle>([this](TF_SETUP_SEG_Previsional_Detalle& d) {
            d.TE_Nombre->Text = "SIS 2021-2022 B";
            host.expectMessage(Grabara, MsgDlgType::Confirmation).answer(ui::mrYes);
            host.expectMessage(Grabado);
            d.BB_GuardarClick();
        });
        f.BB_EditarClick();
        host.verifyAllShown();

        // Deleting the contract of 2023 only retires it.
        ClicFila(f.DBG_Previsional, 2);
        // The name in the question proves which row was chosen: the contract of 2023 is still in
        // row 2, although the edited contract now has the higher id, 3.
        host.expectMessage("Eliminará el contrato de Seguro Previsional SIS 2023 ¿Desea continuar?",
                           MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        host.expectMessage("El proceso de Eliminacion termino en forma exitosa.");
        f.BB_EliminarClick();
        host.verifyAllShown();
        // Retired contracts leave the list, so of three stored rows only the edited one remains
        // under the header.
        EXPECT_EQ(f.DBG_Previsional->RowCount, 2);
        EXPECT_EQ(f.DBG_Previsional->Cells[0][1].str(), "SIS 2021-2022 B");
        f.SB_SalirClick();
    });
    // Opens the list and so runs the callback above; everything the test does with the windows
    // happens inside this call.
    AbrePantalla(F_SETUP_SEG_Previsional, nullptr);
    host.verifyAllShown();

    const std::string usuario = std::to_string(sesion.usuario());
    // Id 1 was retired by the edit and id 2 by the deletion, both signed with the session's user
    // and today's date. The row in force keeps the fillers, user 1 and 1899-01-01, in its deletion
    // columns.
    EXPECT_EQ(server.query("SELECT ID_SEGURO, NOMBRE, ID_VIGENTE, ID_USUARIOING, ID_USUARIOELIM, FECHA_ELIM "
                           "FROM contratos_previsional ORDER BY ID_SEGURO"),
              (Rows{{"1", "SIS 2021-2022", "N", "1", usuario, hoy()},
                    {"2", "SIS 2023", "N", usuario, usuario, hoy()},
                    {"3", "SIS 2021-2022 B", "S", usuario, "1", "1899-01-01"}}));
    // Retiring a contract leaves its companies in place. Id 3 has its own copies of those of id 1,
    // and ordering by rowid checks that they were written in the same order.
    EXPECT_EQ(server.query("SELECT ID_SEGURO, ID_CIA FROM contratos_previsional_cias ORDER BY ID_SEGURO, rowid"),
              (Rows{{"1", "CIA02"}, {"1", "CIA03"}, {"2", "CIA01"}, {"3", "CIA02"}, {"3", "CIA03"}}));
}

// The contract dialog on the contract of 2021 (edit) or on a new one.
void AbreContrato(TF_SETUP_SEG_Previsional_Detalle& d, bool edita)
{
    // The list is only needed to fill ID_SEGURO and is destroyed on return; the dialog works from
    // the namespace variables that stay behind.
    TF_SETUP_SEG_Previsional lista;
    lista.FormShow();
    FilaContrato = 0;
    for (std::size_t i = 1; edita && i < ID_SEGURO.size(); ++i)
        if (ID_SEGURO[i].Nombre == "SIS 2021-2022") FilaContrato = static_cast<int>(i);
    PrevisionalViene = edita ? ModoEditar : ModoInsertar;
    // Shown before its show handler runs, the order in which the host does it. The tests also need
    // the dialog really visible, since they check isVisible after a refusal.
    d.show();
    d.FormShow();
}

// The button must follow the content of the clicked row, not just the fact that a row was clicked:
// an empty grid still has a row 1 to click.
TEST_F(Contratos, EliminarSoloParaUnaFilaConCompania)
{
    TF_SETUP_SEG_Previsional_Detalle nuevo;
    AbreContrato(nuevo, false);
    ClicFila(nuevo.SG_CIAS, 1);
    EXPECT_FALSE(nuevo.BB_Eliminar->isEnabled()) << "a contract without companies has only a blank row";

    TF_SETUP_SEG_Previsional_Detalle d;
    // Opening this dialog replaces the company list it shares with the one above, so the first
    // dialog must not be used from here on.
    AbreContrato(d, true);
    ClicFila(d.SG_CIAS, 2);
    EXPECT_TRUE(d.BB_Eliminar->isEnabled());
    host.expectMessage("Eliminará la Compañía : INTERSEGURO ¿Desea continuar?", MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    d.BB_EliminarClick();
    host.verifyAllShown();
    EXPECT_EQ(SETUP_SEG_Previsional_Detalle::Numero_Cias, 1);
    // A removal turns the button off again, so another row has to be clicked before the next one.
    // The other tests that remove companies rely on this order.
    EXPECT_FALSE(d.BB_Eliminar->isEnabled());
}

// Companies are not typed into a field, so the dialog has to count a change in their list as
// unsaved work of its own. Both directions are tried, one added and one taken out.
TEST_F(Contratos, UnaCompaniaAgregadaOQuitadaSeDescartaSoloTrasPreguntar)
{
    TF_SETUP_SEG_Previsional_Detalle d;
    AbreContrato(d, true);
    // The starting point: values merely read from the server do not count as entered, or closing
    // any contract would ask.
    ASSERT_FALSE(d.HasTypedValues());
    host.expectModal<TF_SETUP_SEG_Previsional_Inserta>([](TF_SETUP_SEG_Previsional_Inserta& c) {
        c.RXDBLK_Cia->Text = "RIMAC SEGUROS";
        c.BB_GuardarClick();
    });
    d.BB_InsertarClick();
    host.verifyAllShown();
    // The two stored companies plus the one just added.
    ASSERT_EQ(SETUP_SEG_Previsional_Detalle::Numero_Cias, 3);

    host.expectMessage("¿Desea descartar los valores ingresados?", MsgDlgType::Confirmation).answer(ui::mrNo);
    // QWidget::close lets the close event refuse, so after the answer No the dialog must still be
    // visible with its third company in place.
    d.close();
    host.verifyAllShown();
    EXPECT_TRUE(d.isVisible()) << "the company added is kept";
    EXPECT_EQ(d.SG_CIAS->Cells[0][3].str(), "RIMAC SEGUROS");

    // A company taken out, on a contract just read, asks too.
    TF_SETUP_SEG_Previsional_Detalle otro;
    // Reads the contract again from the server, where the company added above was never saved, so
    // this dialog starts with the two stored ones.
    AbreContrato(otro, true);
    ClicFila(otro.SG_CIAS, 1);
    // The name is taken from the grid before the click, while the row still exists.
    host.expectMessage("Eliminará la Compañía : " + otro.SG_CIAS->Cells[0][1].str() + " ¿Desea continuar?",
                       MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    otro.BB_EliminarClick();
    host.expectMessage("¿Desea descartar los valores ingresados?", MsgDlgType::Confirmation).answer(ui::mrYes);
    otro.close();
    host.verifyAllShown();
    EXPECT_FALSE(otro.isVisible());
}

// Also fixes the order in which the save checks its rules: name first, then dates, then companies.
// Cases that break several rules at once expect only the message of the first.
TEST_F(Contratos, SinNombreOSinCompaniaNoSeGrabaNadaYElDialogoQueda)
{
    const std::string sinNombre = "Debe ingresar un Nombre la el Contrato. Intente nuevamente";
    const std::string sinCia = "Debe seleccionar al menos una Compañia de Seguros";
    struct Caso {
        std::string descripcion;
        bool edita;                // the contract of 2021 with both companies removed, else a new one
        std::string nombre;
        std::string inicio, fin;
        // For an edited contract, true means that its two stored companies are left in place.
        bool conCompania;          // a new contract with one company
        std::string mensaje;
        MsgDlgType tipo;
    };
    // The third case breaks everything, with no name, a start before 01/10/2013, an end before the
    // start and no company, and still gets only the name's message. The fifth has a name, so its
    // early start is reported ahead of the missing company.
    const std::vector<Caso> casos = {
        {"nuevo sin nombre", false, "", "01/01/2024", "31/12/2024", true, sinNombre, MsgDlgType::Information},
        {"nuevo con blancos", false, "   ", "01/01/2024", "31/12/2024", true, sinNombre, MsgDlgType::Information},
        {"el nombre antes que las fechas", false, "", "30/09/2013", "01/01/2013", false, sinNombre,
         MsgDlgType::Information},
        {"nuevo sin compania", false, "SIS 2024", "01/01/2024", "31/12/2024", false, sinCia, MsgDlgType::Warning},
        {"las fechas antes que la compania", false, "SIS 2024", "30/09/2013", "31/12/2013", false,
         "Fecha Inicial del contrato no puede ser inferior a 01/10/2013", MsgDlgType::Warning},
        {"editado sin nombre", true, "", "01/01/2021", "31/12/2022", true, sinNombre, MsgDlgType::Information},
        {"editado sin companias", true, "SIS 2021-2022", "01/01/2021", "31/12/2022", false, sinCia,
         MsgDlgType::Warning},
    };
    // Taken once before the loop: no case may store anything, so all of them compare with the same
    // rows.
    const Rows contratos = server.query("SELECT * FROM contratos_previsional ORDER BY ID_SEGURO");
    const Rows cias = server.query("SELECT * FROM contratos_previsional_cias ORDER BY rowid");
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.descripcion);
        TF_SETUP_SEG_Previsional_Detalle d;
        AbreContrato(d, caso.edita);
        if (caso.edita && !caso.conCompania) {
            for (const char* cia : {"PACIFICO SEGUROS", "INTERSEGURO"}) {
                // Row 1 both times: once PACIFICO SEGUROS is gone, INTERSEGURO moves up into its
                // place.
                ClicFila(d.SG_CIAS, 1);
                host.expectMessage(std::string("Eliminará la Compañía : ") + cia + " ¿Desea continuar?",
                                   MsgDlgType::Confirmation)
                    .answer(ui::mrYes);
                d.BB_EliminarClick();
                host.verifyAllShown();
            }
            ASSERT_EQ(SETUP_SEG_Previsional_Detalle::Numero_Cias, 0);
        }
        if (!caso.edita && caso.conCompania) {
            SETUP_SEG_Previsional_Detalle::Cias = {"CIA01"};
            SETUP_SEG_Previsional_Detalle::Numero_Cias = 1;
            // The company was set behind the dialog's back, so the grid is filled again to agree
            // with it.
            d.MuestraCias();
        }
        d.TE_Nombre->Text = caso.nombre;
        d.DE_FechaIni->Date = rtl::StrToDate(caso.inicio);
        d.DE_FechaFin->Date = rtl::StrToDate(caso.fin);
        // Noted right before the click, so that the queries made while opening the dialog are not
        // taken for part of the save.
        const auto desde = param_prueba::LlamadasServidor(server).size();
        host.expectMessage(caso.mensaje, caso.tipo);
        d.BB_GuardarClick();
        host.verifyAllShown();
        // These rules are decided in the dialog alone; not even a query goes out for them.
        EXPECT_TRUE(param_prueba::LlamadasDesde(server, desde).empty()) << "nothing is sent";
        EXPECT_TRUE(d.isVisible()) << "the dialog stays open";
        EXPECT_EQ(d.TE_Nombre->Text.get(), caso.nombre);
        // A refusal must not touch the companies either: 2 for an edited contract that kept them,
        // 1 for a new one that was given one, otherwise 0.
        EXPECT_EQ(SETUP_SEG_Previsional_Detalle::Numero_Cias, caso.conCompania ? (caso.edita ? 2 : 1) : 0);
        EXPECT_EQ(server.query("SELECT * FROM contratos_previsional ORDER BY ID_SEGURO"), contratos);
        EXPECT_EQ(server.query("SELECT * FROM contratos_previsional_cias ORDER BY rowid"), cias);
    }
}

TEST_F(Contratos, UnaGrabacionRechazadaDejaElDialogoYElContratoComoEstaban)
{
    // Makes the database refuse the company rows while the contract's own row is still accepted.
    // The save then fails halfway, and only undoing all of it can leave the tables as they were.
    server.exec("CREATE TRIGGER rechaza_cias BEFORE INSERT ON contratos_previsional_cias "
                "BEGIN SELECT RAISE(ABORT, 'rechazado'); END");
    const Rows antes = server.query("SELECT * FROM contratos_previsional ORDER BY ID_SEGURO");
    TF_SETUP_SEG_Previsional_Detalle d;
    AbreContrato(d, true);
    d.TE_Nombre->Text = "SIS 2021-2022 B";
    host.expectMessage(Grabara, MsgDlgType::Confirmation).answer(ui::mrYes);
    // The text for a save the server refuses; an answer that cannot be read gives a different one,
    // checked in the last test.
    host.expectMessage("No se pudo actualizar la informacion.");
    d.BB_GuardarClick();
    host.verifyAllShown();
    EXPECT_TRUE(host.shownUnderHourglass().empty());
    EXPECT_TRUE(d.isVisible()) << "the dialog stays open";
    EXPECT_EQ(d.TE_Nombre->Text.get(), "SIS 2021-2022 B");
    EXPECT_EQ(server.query("SELECT * FROM contratos_previsional ORDER BY ID_SEGURO"), antes);
    // The two companies of the original contract, with none added for the new id.
    EXPECT_EQ(server.query("SELECT COUNT(*) FROM contratos_previsional_cias"), (Rows{{"2"}}));
}

// One query serves both kinds of code: SUP and AGE are answered with a sales profile and CIA04
// with a company, with only ID_COD passed in each case.
TEST_F(Contratos, QCodigoNombraPerfilesDeVentaYCompanias)
{
    for (const auto& [codigo, nombre] : std::vector<std::pair<std::string, std::string>>{
             {"SUP", "SUPERVISOR"}, {"AGE", "AGENTE"}, {"CIA04", "LA POSITIVA VIDA"}}) {
        T_Param_Query_Cliente Params1;
        Inicializa_Params(Params1);
        Params1[0] = {"ID_COD", codigo};
        T_ComboBox_line respuesta;
        Call_Query("Q_Codigo", Params1, respuesta);
        EXPECT_EQ(respuesta[0][0], nombre) << codigo;
    }
}

// Shown as the host shows a form (shown first, then its show handler), a
// form keeps the size it was centred at.
template <class F>
void MantieneSuTamano(F& f)
{
    f.show();
    // Layout and resize events are queued by Qt; without running them here and again after
    // FormShow, the sizes compared would not be the settled ones.
    QCoreApplication::processEvents();
    const QSize mostrado = f.size();
    // Compared as well because a handler that enlarges the hint would let the window grow at a
    // later layout, even if its size has not changed yet.
    const QSize pedido = f.sizeHint();
    f.FormShow();
    QCoreApplication::processEvents();
    EXPECT_EQ(f.size(), mostrado) << f.objectName().toStdString();
    EXPECT_EQ(f.sizeHint(), pedido) << f.objectName().toStdString();
}

TEST_F(Contratos, LasVentanasNoCambianDeTamanoAlMostrarse)
{
    // Names that fit their columns: a longer one widens its column, as it should.
    server.exec("UPDATE prestaciones_meler SET NOMBRE = substr(NOMBRE, 1, 12)");
    {
        // In a block of its own so that the window is destroyed before the next one is shown.
        TF_SETUP_SEG_Previsional f;
        MantieneSuTamano(f);
    }
    {
        TF_SETUP_Prestaciones f;
        MantieneSuTamano(f);
    }
    // No list is opened here, so the state it would leave is written by hand: the filler in entry
    // 0 and the stored contract, id 1, in entry 1.
    PrevisionalViene = ModoEditar;
    ID_SEGURO.assign({TContrato{"0", "", "", ""}, TContrato{"1", "SIS 2021-2022", "01/01/2021", "31/12/2022"}});
    FilaContrato = 1;
    TF_SETUP_SEG_Previsional_Detalle d;
    MantieneSuTamano(d);
}

// Types a date into the picker as the user does: a click in it, Ctrl+A, the
// date key by key, Tab to the next field.
void TecleaFecha(ui::TDateTimePicker* fecha, const std::string& texto)
{
    // The click goes to the line edit inside the picker, but the focus is then checked on the
    // picker itself, and the keys go to whichever widget holds it.
    QTest::mouseClick(fecha->findChild<QLineEdit*>(), Qt::LeftButton, {}, QPoint(fecha->width() / 4, 5));
    // A failed ASSERT leaves only this helper; the test that called it goes on.
    ASSERT_TRUE(fecha->hasFocus()) << fecha->objectName().toStdString();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QString::fromStdString(texto));
    // Leaving the field is what makes the picker take the text: after Tab, "1/1/2024" reads
    // "01/01/2024".
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
}

// Dates typed over the ones the dialog shows: a real date replaces the one
// shown and is stored; one that is not (an impossible day or month, a
// two-digit year) stays as typed and the save names its field, storing
// nothing.
TEST_F(Contratos, LasFechasTecleadasSeTomanOSeRechazanNombrandoElCampo)
{
    const std::string noEs = " del contrato no es una fecha válida: ";
    struct Caso {
        std::string inicio, fin;
        // What the fields read after Tab, which differs from the typed text only where a real date
        // was put into full form.
        std::string mostradoInicio, mostradoFin;
        std::string mensaje;  // empty: saved
    };
    // In the third case the start is real and is completed to 01/01/2024, while the end keeps its
    // two-digit year and is the one named. The last case uses 29 February of a leap year and a
    // month of one digit, and is saved as 2024-02-29 to 2025-02-28.
    const std::vector<Caso> casos = {
        {"31/02/2024", "31/12/2024", "31/02/2024", "31/12/2024", "Fecha Inicial" + noEs + "\"31/02/2024\""},
        {"01/01/2024", "31/13/2024", "01/01/2024", "31/13/2024", "Fecha Final" + noEs + "\"31/13/2024\""},
        {"1/1/2024", "1/12/24", "01/01/2024", "1/12/24", "Fecha Final" + noEs + "\"1/12/24\""},
        {"29/02/2024", "28/2/2025", "29/02/2024", "28/02/2025", ""},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.inicio + " - " + caso.fin);
        TF_SETUP_SEG_Previsional_Detalle d;
        AbreContrato(d, false);
        // Keyboard focus needs an active, exposed window; without these two steps the click in
        // TecleaFecha may not give the picker the focus.
        QApplication::setActiveWindow(&d);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        d.TE_Nombre->Text = "SIS 2024";
        SETUP_SEG_Previsional_Detalle::Cias = {"CIA01"};
        SETUP_SEG_Previsional_Detalle::Numero_Cias = 1;
        d.MuestraCias();
        TecleaFecha(d.DE_FechaIni, caso.inicio);
        TecleaFecha(d.DE_FechaFin, caso.fin);
        EXPECT_EQ(d.DE_FechaIni->text().toStdString(), caso.mostradoInicio);
        EXPECT_EQ(d.DE_FechaFin->text().toStdString(), caso.mostradoFin);

        const Rows contratos = server.query("SELECT * FROM contratos_previsional ORDER BY ID_SEGURO");
        const auto desde = param_prueba::LlamadasServidor(server).size();
        // A date refused is refused before the question.
        if (caso.mensaje.empty()) {
            host.expectMessage(Grabara, MsgDlgType::Confirmation).answer(ui::mrYes);
            host.expectMessage(Grabado);
        } else {
            host.expectMessage(caso.mensaje, MsgDlgType::Warning);
        }
        // A real click rather than a call of the handler, so the save is reached with the focus
        // and events a user would cause.
        QTest::mouseClick(d.BB_Guardar, Qt::LeftButton);
        host.verifyAllShown();
        if (caso.mensaje.empty()) {
            EXPECT_EQ(server.query("SELECT NOMBRE, FECHA_INI, FECHA_FIN FROM contratos_previsional WHERE NOMBRE = "
                                   "'SIS 2024'"),
                      (Rows{{"SIS 2024", "2024-02-29", "2025-02-28"}}));
        } else {
            EXPECT_TRUE(param_prueba::LlamadasDesde(server, desde).empty()) << "nothing is sent";
            EXPECT_EQ(server.query("SELECT * FROM contratos_previsional ORDER BY ID_SEGURO"), contratos);
            EXPECT_TRUE(d.isVisible()) << "the dialog stays open";
            EXPECT_EQ(d.DE_FechaIni->text().toStdString(), caso.mostradoInicio) << "still as typed";
            EXPECT_EQ(d.DE_FechaFin->text().toStdString(), caso.mostradoFin) << "still as typed";
        }
    }
}

// Uses a scripted peer in place of the database, because the failure wanted is an unreadable
// answer in the middle of the save, after its checks have passed.
TEST(ContratosError, UnErrorAlGrabarVuelveAtrasYDejaElDialogoAbierto)
{
    RecordingPeer peer;
    ClientePeer cliente{peer};
    ui::ScriptedHost host;
    peer.setScript([](const RecordedCall& call) {
        const std::string s = Sentencia(call);
        if (s == "Q_FechaSystem") return PeerAnswer::rows({{"17/12/2026 10:00:00"}});
        // No contract covers these dates, which lets the save go on to its insert.
        if (s == "Q_Verif_FechaContrato") return PeerAnswer::rows({{"0"}});
        if (s == "Q_Max_Contrato") return PeerAnswer::rows({{"4"}});
        // Sent with status 200, so that the failure shows only when the body is read.
        if (s == "Q_Ins_Contrato") return PeerAnswer::raw("no es una respuesta", 200);
        return PeerAnswer::result("Exito");
    });
    // With no list opened, the filler entry is all a new contract needs.
    ID_SEGURO = {{"0", "", "", ""}};
    FilaContrato = 0;
    PrevisionalViene = ModoInsertar;
    TF_SETUP_SEG_Previsional_Detalle d;
    d.show();
    d.FormShow();
    d.TE_Nombre->Text = "SIS 2024";
    d.DE_FechaIni->Date = rtl::EncodeDate(2024, 1, 1);
    d.DE_FechaFin->Date = rtl::EncodeDate(2024, 12, 31);
    SETUP_SEG_Previsional_Detalle::Cias = {"CIA01"};
    SETUP_SEG_Previsional_Detalle::Numero_Cias = 1;
    const auto desde = peer.sequence().size();
    host.expectMessage(Grabara, MsgDlgType::Confirmation).answer(ui::mrYes);
    host.expectMessage("Se han producido problemas en el proceso. Intente nuevamente");
    d.BB_GuardarClick();
    host.verifyAllShown();
    const auto todo = peer.sequence();
    // Only the calls of the save; those that opened the dialog are cut off.
    const std::vector<std::string> grabacion(todo.begin() + desde, todo.end());
    ASSERT_FALSE(grabacion.empty());
    // The rollback must be the last call, with nothing sent after it. The insert went out once, so
    // it was not tried again, and neither the companies nor Q_Update_Acepta followed it.
    EXPECT_EQ(grabacion.back(), "Rollback_Transaction");
    EXPECT_EQ(std::count(grabacion.begin(), grabacion.end(), "Q_Ins_Contrato"), 1);
    EXPECT_EQ(std::count(grabacion.begin(), grabacion.end(), "Q_Ins_ContratoDetalle"), 0);
    EXPECT_EQ(std::count(grabacion.begin(), grabacion.end(), "Q_Update_Acepta"), 0);
    EXPECT_TRUE(d.isVisible()) << "the dialog stays open";
    EXPECT_EQ(d.TE_Nombre->Text.get(), "SIS 2024");
}

}  // namespace
