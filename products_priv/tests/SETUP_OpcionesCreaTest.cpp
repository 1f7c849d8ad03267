// Creating catalogue options: the checks of what was entered, the fields of
// each type as stored, funeral duplicates, and the statements a creation
// sends (against a recording stand-in).
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "COT_GENERALES.h"
#include "CamposPrueba.h"
#include "RecordingPeer.h"
#include "SETUP_Opciones.h"
#include "SesionPrueba.h"
#include "TestServer.h"
#include "ui/testing/ScriptedHost.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;
using ui::MsgDlgType;

// One set of inputs for the creation form. The defaults let cases of the other types leave out the
// three funeral fields.
struct Entrada {
    int tipo;  // item of the type selector; -1: text typed into it
    std::string valor, devolucion;
    // -1 leaves no currency selected, which the funeral checks refuse.
    int moneda = -1;
    std::string monto = "0", ajuste = "0";
};

// Fills the form from one entry. The type goes first and the values after it, because a change of
// type can put the values back to 0.
void Entra(TF_SETUP_Opciones& f, const Entrada& e)
{
    if (e.tipo < 0) {
        // A text that is no item of the list, so the creation finds no type selected.
        // Cambia_para_Agregar is skipped, as there is no type to change to.
        f.CB_OpcionAgrega->setEditText("Otra cosa");
    } else {
        f.CB_OpcionAgrega->ItemIndex = e.tipo;
        f.Cambia_para_Agregar();
    }
    f.CE_OpcionNueva->Text = e.valor;
    f.CE_Devolucion->Text = e.devolucion;
    f.CB_Moneda->ItemIndex = e.moneda;
    f.CE_Monto_GS->Text = e.monto;
    f.CE_Ajuste_GS->Text = e.ajuste;
}

class SETUP_Opciones_Crea : public ::testing::Test {
protected:
    // Snapshot of the catalogue keys, sorted so that two of them can be compared directly. It
    // shows rows added or removed, not changes in the other columns.
    Rows codigos() const { return server.query("SELECT COD, ID_COD FROM codigos ORDER BY COD, ID_COD"); }
    // Enters an option, confirms the question and expects it created.
    void crea(TF_SETUP_Opciones& f, const Entrada& entrada, const std::string& pregunta)
    {
        Entra(f, entrada);
        host.expectMessage(pregunta, MsgDlgType::Confirmation).answer(ui::mrYes);
        host.expectMessage("Se ha creado la nueva opcion con exito.");
        // A temporary period brings a further notice after the success message, so it has to be
        // queued last.
        if (entrada.tipo == 1)
            host.expectMessage("Atencion: Debe inicializar los perfiles y las tasas de descuento en parametros");
        f.BitBtn1Click();
        host.verifyAllShown();
    }

    // Has to stay above sesion, whose initializer uses it.
    zoztest::TestServer server;
    SesionPrueba sesion{server};
    ui::ScriptedHost host;
};

// "Periodo a Agregar" typed, then another type or a tab's option picked with
// the arrow key: the question; No keeps the value and the type it was typed
// for, and the creation stores it under that type; Yes puts it back to 0
// under the type picked.
TEST_F(SETUP_Opciones_Crea, UnaEleccionTrasTeclearPreguntaYNoCreaLoTecleadoConSuTipo)
{
    const std::string kDescarta = "¿Desea descartar los valores ingresados?";
    TF_SETUP_Opciones f;
    f.FormShow();
    // The form is really shown and made active: the key presses below need focus, and isVisible
    // would be false for the selectors of a hidden form.
    f.show();
    QApplication::setActiveWindow(&f);
    ui::TComboBox* opcionDeLaPestana = nullptr;
    // Picks the option selector of the tab on display; those on the other tabs are not visible.
    for (TF_SETUP_Opciones::TPestana& p : f.Pestanas)
        if (p.Selector->isVisible()) opcionDeLaPestana = p.Selector;
    ASSERT_NE(opcionDeLaPestana, nullptr);

    Teclea(f.CE_OpcionNueva, "7");
    // The same answer is expected from both selectors. Because No restores the earlier state, the
    // typed 7 is still there for the second round.
    for (ui::TComboBox* selector : {f.CB_OpcionAgrega, opcionDeLaPestana}) {
        SCOPED_TRACE(selector->objectName().toStdString());
        // Taken before the key press, to prove that No returns the selector to the item it had.
        const int antes = selector->ItemIndex;
        selector->setFocus();
        host.expectMessage(kDescarta, MsgDlgType::Confirmation).answer(ui::mrNo);
        QTest::keyClick(selector, Qt::Key_Down);
        host.verifyAllShown();
        EXPECT_EQ(selector->ItemIndex, antes);
        EXPECT_EQ(f.CE_OpcionNueva->Text.get(), "7");
        EXPECT_EQ(f.LB_Nombre->text().toStdString(), "Periodo a Agregar");
    }
    // The type is still the first one after two refused changes, so the 7 is stored as PG7 and not
    // under the type the arrow key pointed to.
    host.expectMessage("Agregara Periodo Garantizado de 7 años.¿Desea continuar?", MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    host.expectMessage("Se ha creado la nueva opcion con exito.");
    QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
    host.verifyAllShown();
    EXPECT_EQ(server.query("SELECT COD, DESC_COD FROM codigos WHERE TRIM(ID_COD) = 'PG7'"), (Rows{{"PG", "7"}}));

    // The creation has used up the 7, so a new value is typed to have something to discard. With
    // Yes the selector moves from item 0 to item 1 and the 8 becomes 0.
    Teclea(f.CE_OpcionNueva, "8");
    f.CB_OpcionAgrega->setFocus();
    host.expectMessage(kDescarta, MsgDlgType::Confirmation).answer(ui::mrYes);
    QTest::keyClick(f.CB_OpcionAgrega, Qt::Key_Down);
    host.verifyAllShown();
    EXPECT_EQ(f.CB_OpcionAgrega->ItemIndex, 1);
    EXPECT_EQ(f.CE_OpcionNueva->Text.get(), "0");
}

TEST_F(SETUP_Opciones_Crea, LosChequeosRechazanEnSuOrdenSinEscribir)
{
    struct Caso {
        Entrada entrada;
        std::string mensaje;  // the refusal, or the question that follows the checks
        // True when the values pass the checks, so that mensaje is the confirmation question and
        // not a refusal.
        bool pasa = false;
    };
    const std::string valido = "Debe ingresar un valor valido. Proceso Cancelado. Revise: ";
    // Limits are tried from both sides: a period of 99 passes and 100 does not, a refund of 100
    // passes and 100.01 does not, an amount of 9999999 passes and 9,999,999.01 does not. A lone
    // comma before three digits is refused as ambiguous, since "4,950" could be 4950 or 4.950,
    // while "999,999,999.99" is read as a number and fails on the range.
    const std::vector<Caso> casos = {
        {{-1, "5", "0"}, "Debe seleccionar el tipo de opcion a agregar. Proceso Cancelado."},
        {{0, "", "0"}, valido + "Periodo a Agregar no fue ingresado."},
        {{3, "", "0"}, valido + "Tasa a Agregar no fue ingresado."},
        {{1, "abc", "0"}, valido + "Periodo a Agregar no corresponde a un numero."},
        {{2, "-3", "0"}, valido + "Periodo a Agregar no puede ser negativo."},
        {{0, "100", "0"}, "Periodo no puede ser superior a 99 años. Proceso Cancelado."},
        {{1, "0", "0"}, "Periodo no puede ser 0 años. Proceso Cancelado."},
        {{0, "99", "0"}, "Agregara Periodo Garantizado de 99 años.¿Desea continuar?", true},
        {{3, "100", "0"}, "Tasa no puede ser igual o mayor a 100%. Proceso Cancelado."},
        {{3, "99", "0"}, "Agregara la Tasa de ajuste de 99.00.¿Desea continuar?", true},
        {{4, "0", "0"}, "Devolucion de prima no puede ser menor a 0%. Proceso Cancelado."},
        {{4, "0", "100.01"}, "Devolucion de prima no puede ser mayor a 100%. Proceso Cancelado."},
        {{4, "0", "100"}, "Agregara porcentaje de devolucion de prima de 100.00.¿Desea continuar?", true},
        {{5, "0", "0", -1, "1500", "0"}, "Debe seleccionar una moneda. Proceso Cancelado."},
        {{5, "0", "0", 0, "0", "0"}, "Monto debe ser mayor a cero. Proceso Cancelado."},
        {{5, "0", "0", 0, "10000000", "0"}, "Monto no puede ser superior a 9,999,999. Proceso Cancelado."},
        {{5, "0", "0", 0, "9999999", "0"},
         "Agregara Gasto de Sepelio de  S/. VAC 9,999,999.00 ( 0.00 % ).¿Desea continuar?", true},
        {{5, "0", "0", 2, "500", "-1"}, "Ajuste no puede ser inferior a 0%. Proceso Cancelado. Revise: % Ajuste no puede ser negativo."},
        // An adjustment rate stays below 100 %, as the adjustment rate options do.
        {{5, "0", "0", 0, "1500", "100"},
         "Ajuste no puede ser igual o mayor a 100%. Proceso Cancelado. Revise: % Ajuste debe estar entre 0 y 99.99."},
        {{5, "0", "0", 0, "1500", "999,999,999.99"},
         "Ajuste no puede ser igual o mayor a 100%. Proceso Cancelado. Revise: % Ajuste debe estar entre 0 y 99.99."},
        {{5, "0", "0", 0, "1500", "99.99"},
         "Agregara Gasto de Sepelio de  S/. VAC 1,500.00 ( 99.99 % ).¿Desea continuar?", true},
        // A number typed is never guessed: these are no numbers.
        {{5, "0", "0", 0, "4,950", "0"},
         valido + "Monto no corresponde a un numero. Escriba \"4950\" o \"4,950.00\" si son miles, o \"4.950\" si la "
                  "coma es decimal."},
        {{5, "0", "0", 0, "1 500", "0"}, valido + "Monto no corresponde a un numero."},
        // Below 100 %, only "3.000" can be meant.
        {{5, "0", "0", 0, "1500", "3,000"},
         valido + "% Ajuste no corresponde a un numero. Escriba \"3.000\" si la coma es decimal."},
        {{4, "0", "4,950"},
         valido + "% Devolucion no corresponde a un numero. Escriba \"4950\" o \"4,950.00\" si son miles, o \"4.950\" "
                  "si la coma es decimal."},
        {{4, "0", ""}, valido + "% Devolucion no fue ingresado."},
        {{5, "0", "0", 0, "9,999,999.01", "0"}, "Monto no puede ser superior a 9,999,999. Proceso Cancelado."},
    };
    TF_SETUP_Opciones f;
    f.FormShow();
    // Taken after FormShow and before the first attempt, so the comparison at the end covers the
    // whole list of cases.
    const Rows antes = codigos();
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.entrada.tipo) + " " + c.entrada.valor + " " + c.entrada.devolucion + " " +
                     c.entrada.monto + " " + c.entrada.ajuste);
        Entra(f, c.entrada);
        // Accepted values are answered with No: the question proves that the checks passed, and
        // nothing gets created that would disturb the next case.
        if (c.pasa)
            host.expectMessage(c.mensaje, MsgDlgType::Confirmation).answer(ui::mrNo);
        else
            host.expectMessage(c.mensaje);
        f.BitBtn1Click();
        host.verifyAllShown();
    }
    EXPECT_EQ(codigos(), antes);
}

TEST_F(SETUP_Opciones_Crea, SinParametrosDelMesNoSeCreaNada)
{
    // The values entered below are valid for the three types tried, which leaves the missing
    // parameters as the reason for the refusal. No question is expected, so the refusal comes
    // before the confirmation.
    server.exec("DELETE FROM param_priv");
    TF_SETUP_Opciones f;
    f.FormShow();
    for (int tipo : {0, 4, 5}) {
        Entra(f, {tipo, "5", "50", 0, "100", "1"});
        host.expectMessage("Parametros del mes no estan ingresado. Proceso Cancelado.");
        f.BitBtn1Click();
        host.verifyAllShown();
    }
}

TEST_F(SETUP_Opciones_Crea, CadaTipoGuardaSusCampos)
{
    // Removes codes the cases below are about to create; otherwise they would be refused as
    // already present.
    server.exec("DELETE FROM codigos WHERE ID_COD IN ('PG5', 'TP5', 'DB5', 'AJ0.00')");
    server.exec("DELETE FROM tasa_descuento_priv WHERE ID_TEMPORAL = 'TP5'");
    struct Caso {
        Entrada entrada;
        std::string pregunta;
        Rows fila;  // ID_COD, DESC_COD, COD, ITEM_COD, VALOR, MEMO_MELER, VIGENTE, CREADO_POR, FECHA_MOD, MOD_POR
    };
    // The same number is stored in several shapes. A refund of 0.5 gives the key DV000.50 with
    // three whole digits, the description 0.50, the item 0.5 and the memo 00.50. "05" typed for a
    // double pension is read as 5, giving DB5, while its memo is padded back to 05. The 1899 date
    // is what a new row carries as FECHA_MOD.
    const std::vector<Caso> casos = {
        {{0, "5", "0"}, "Agregara Periodo Garantizado de 5 años.¿Desea continuar?",
         {{"PG5", "5", "PG", "5", " años ", "05", "S", "1", "1899-01-01", "05"}}},
        {{1, "5", "0"}, "Agregara Periodo Temporal de 5.¿Desea continuar?",
         {{"TP5", "5", "TP", "5", " años ", "5 años", "S", "1", "1899-01-01", "05"}}},
        {{1, "25", "0"}, "Agregara Periodo Temporal de 25.¿Desea continuar?",
         {{"TP25", "25", "TP", "25", " años ", "25 años", "S", "1", "1899-01-01", "25"}}},
        {{2, "05", "0"}, "Agregara Periodo de Doble Pension de 5.¿Desea continuar?",
         {{"DB5", "5", "DB", "5", " años ", "05", "S", "1", "1899-01-01", "5"}}},
        {{3, "0", "0"}, "Agregara la Tasa de ajuste de 0.00.¿Desea continuar?",
         {{"AJ0.00", "0.00", "AJ", "0", "S", "00.00", "S", "1", "1899-01-01", "00.00"}}},
        {{4, "0", "0.5"}, "Agregara porcentaje de devolucion de prima de 0.50.¿Desea continuar?",
         {{"DV000.50", "0.50", "DV", "0.5", "S", "00.50", "S", "1", "1899-01-01", "DV000.50"}}},
        {{5, "0", "0", 0, "1500", "3"},
         "Agregara Gasto de Sepelio de  S/. VAC 1,500.00 ( 3.00 % ).¿Desea continuar?",
         {{"GS003", "TMS/.", "GS", "3", "1500.00", "03.00", "S", "1", "1899-01-01", "S/. VAC 1,500.00 ( 3.00 % )"}}},
    };
    // The seed's GS001 is the very expense the last case creates, so it is replaced by one of
    // 900.00 with no adjustment. The number GS001 stays taken and the new row still becomes GS003.
    server.exec("DELETE FROM codigos WHERE ID_COD = 'GS001'");  // GS003 is not a duplicate of it
    server.exec("INSERT INTO codigos (COD, ID_COD, DESC_COD, ITEM_COD, VALOR, MEMO_MELER) "
                "VALUES ('GS', 'GS001', 'TMS/.', 1, '900.00', '00.00')");
    TF_SETUP_Opciones f;
    f.FormShow();
    // One form creates the whole list in turn, so a creation must leave it ready for the next.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pregunta);
        crea(f, c.entrada, c.pregunta);
        EXPECT_EQ(server.query("SELECT ID_COD, DESC_COD, COD, ITEM_COD, VALOR, MEMO_MELER, VIGENTE, CREADO_POR, "
                               "FECHA_MOD, MOD_POR FROM codigos WHERE ID_COD = '" + c.fila[0][0] + "'"),
                  c.fila);
        // The creation date depends on the day of the run, so the database compares it with its
        // own local date and answers 1 when they match.
        EXPECT_EQ(server.query("SELECT FECHA_CREADO = date('now', 'localtime') FROM codigos WHERE ID_COD = '" +
                               c.fila[0][0] + "'"),
                  (Rows{{"1"}}));
        EXPECT_EQ(f.CE_OpcionNueva->Text.get(), "0");
        EXPECT_EQ(f.CE_Devolucion->Text.get(), "0");
    }
    EXPECT_EQ(f.CE_Monto_GS->Text.get(), "1500") << "the funeral fields keep their values";
    EXPECT_EQ(f.CB_Moneda->ItemIndex.get(), 0);
}

TEST_F(SETUP_Opciones_Crea, UnGastoDeSepelioRepetidoSeRechazaAntesDeEscribir)
{
    TF_SETUP_Opciones f;
    f.FormShow();
    const Rows antes = codigos();
    // Equals a funeral expense already in the seed; the comma form "1,500.00" is read as 1500 and
    // must still be recognized as the same amount.
    Entra(f, {5, "0", "0", 0, "1,500.00", "3"});
    host.expectMessage("Agregara Gasto de Sepelio de  S/. VAC 1,500.00 ( 3.00 % ).¿Desea continuar?",
                       MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    // The duplicate is found after the user has said Yes, so both the question and this refusal
    // are expected, in that order.
    host.expectMessage("Opcion ya se encuentra incorporada. Proceso Cancelado.");
    f.BitBtn1Click();
    host.verifyAllShown();
    EXPECT_EQ(codigos(), antes);

    // Same amount and adjustment in another currency. This is accepted, so the currency takes part
    // in deciding what is a duplicate.
    Entra(f, {5, "0", "0", 2, "1500", "3"});
    host.expectMessage("Agregara Gasto de Sepelio de  US$ 1,500.00 ( 3.00 % ).¿Desea continuar?",
                       MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    host.expectMessage("Se ha creado la nueva opcion con exito.");
    f.BitBtn1Click();
    host.verifyAllShown();
    EXPECT_EQ(server.query("SELECT DESC_COD, VALOR, MEMO_MELER FROM codigos WHERE ID_COD = 'GS003'"),
              (Rows{{"TMUS$Aj.", "1500.00", "03.00"}}));
}

TEST_F(SETUP_Opciones_Crea, UnCodigoExistenteSeRechaza)
{
    TF_SETUP_Opciones f;
    f.FormShow();
    // PG10 is already in the catalogue. As with funeral expenses, the refusal follows the
    // confirmation.
    Entra(f, {0, "10", "0"});
    host.expectMessage("Agregara Periodo Garantizado de 10 años.¿Desea continuar?", MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    host.expectMessage("Opcion ya se encuentra incorporada. Proceso Cancelado.");
    f.BitBtn1Click();
    host.verifyAllShown();
}

// The statements of a creation, against a recording stand-in that answers as
// a server in March 2025 would.
class SETUP_Opciones_CreaPasos : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The answers are tried from specific to general. The named statements must come before
        // the querie_in line, which would otherwise answer them with "vacio"; whatever is left
        // gets "Exito".
        peer.setScript([](const RecordedCall& call) {
            const std::string nombre = Sentencia(call);
            // Carries a time as well, while the insert is expected to send just the date,
            // 15/03/2025.
            if (nombre == "Q_FechaSystem") return PeerAnswer::rows({{"15/03/2025 10:20:30"}});
            // Month, year and version, in that order; they come back as MES, ANNO and VERS in the
            // rates.
            if (nombre == "Q_RecuperaParam_Vigente") return PeerAnswer::rows({{"3", "2025", "2"}});
            if (nombre == "Q_Busca_Grupo_Vig_Comisiones") return PeerAnswer::rows({{"4"}});
            if (call.method == "querie_in") return PeerAnswer::result("vacio");
            return PeerAnswer::result("Exito");
        });
        // Expected again as CREADO_POR in the insert of the code.
        UsuarioConectado = 7;
    }
    // The statements sent from the begin to the commit.
    std::vector<std::string> transaccion() const
    {
        // Kept in a local so that both iterators below point into the same vector.
        const std::vector<std::string> todo = peer.sequence();
        // Finds the first begin recorded since the test started, so this helper suits a test with
        // a single creation.
        auto inicio = std::find(todo.begin(), todo.end(), "Q_Update_inicia");
        auto fin = std::find(todo.begin(), todo.end(), "Q_Update_Acepta");
        // The commit is included. Without one the list runs to the end, so a failed comparison
        // shows what was sent instead.
        return {inicio, fin == todo.end() ? fin : fin + 1};
    }

    // Declared ahead of cliente, which is constructed with it.
    RecordingPeer peer;
    ClientePeer cliente{peer};
    ui::ScriptedHost host;
};

TEST_F(SETUP_Opciones_CreaPasos, UnaTemporalEnviaCodigoGrupoYCincoTasasIguales)
{
    TF_SETUP_Opciones f;
    f.FormShow();
    Entra(f, {1, "5", "0"});
    host.expectMessage("Agregara Periodo Temporal de 5.¿Desea continuar?", MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    host.expectMessage("Se ha creado la nueva opcion con exito.");
    host.expectMessage("Atencion: Debe inicializar los perfiles y las tasas de descuento en parametros");
    f.BitBtn1Click();
    host.verifyAllShown();

    const std::vector<std::string> tasa(5, "Q_Ins_TasaDescuento");
    // The date, the code, the group lookup and the five rates all lie between begin and commit, so
    // the code and its rates are committed together.
    std::vector<std::string> esperada = {"Q_Update_inicia", "Q_FechaSystem", "Q_Ins_Codigo",
                                         "Q_Busca_Grupo_Vig_Comisiones"};
    esperada.insert(esperada.end(), tasa.begin(), tasa.end());
    esperada.push_back("Q_Update_Acepta");
    EXPECT_EQ(transaccion(), esperada);

    using Pares = std::vector<std::pair<std::string, std::string>>;
    std::vector<Pares> tasas;
    // Goes through the calls of the whole test, not just the transaction, because the parameters
    // are looked up outside it.
    for (const RecordedCall& call : peer.calls()) {
        if (Sentencia(call) == "Q_RecuperaParam_Vigente") {
            // Derived from the server date 15/03/2025: the month goes out as 3, without its
            // leading zero.
            EXPECT_EQ(Parametros(call), (Pares{{"MES", "3"}, {"ANNO", "2025"}}));
        }
        if (Sentencia(call) == "Q_Ins_Codigo") {
            // The pairs are compared in order as well as by value. The period appears as 5 in the
            // key, description and item, as "5 años" in the memo and as 05 in MOD_POR.
            EXPECT_EQ(Parametros(call), (Pares{{"ID_COD", "TP5"}, {"DESC_COD", "5"}, {"COD", "TP"},
                                               {"ITEM_COD", "5"}, {"VALOR", " años "}, {"MEMO_MELER", "5 años"},
                                               {"VIGENTE", "S"}, {"FECHA_CREADO", "15/03/2025"},
                                               {"CREADO_POR", "7"}, {"FECHA_MOD", "01/01/1899"},
                                               {"MOD_POR", "05"}}));
        }
        if (Sentencia(call) == "Q_Ins_TasaDescuento") tasas.push_back(Parametros(call));
    }
    // The rates start at 0, in keeping with the notice that they must be initialized. The key TP5
    // ties them to the code just inserted.
    const Pares unaTasa = {{"MES", "3"},         {"ANNO", "2025"},     {"VERS", "2"},
                           {"VAC", "0"},         {"ID_TEMPORAL", "TP5"}, {"TD_VAC", "0"},
                           {"TD_NOMINALES", "0"}, {"TD_USD", "0"}};
    EXPECT_EQ(tasas, std::vector<Pares>(5, unaTasa));
}

TEST_F(SETUP_Opciones_CreaPasos, LosDemasTiposSoloEnvianElCodigo)
{
    TF_SETUP_Opciones f;
    f.FormShow();
    // Type 1 is left out because it alone sends rates, as the test above shows.
    const std::vector<std::pair<Entrada, std::string>> casos = {
        {{0, "5", "0"}, "Agregara Periodo Garantizado de 5 años.¿Desea continuar?"},
        {{2, "5", "0"}, "Agregara Periodo de Doble Pension de 5.¿Desea continuar?"},
        {{3, "2", "0"}, "Agregara la Tasa de ajuste de 2.00.¿Desea continuar?"},
        {{4, "0", "10"}, "Agregara porcentaje de devolucion de prima de 10.00.¿Desea continuar?"},
        {{5, "0", "0", 1, "800", "0"}, "Agregara Gasto de Sepelio de  S/. PEN 800.00 ( 0.00 % ).¿Desea continuar?"},
    };
    for (const auto& [e, pregunta] : casos) {
        SCOPED_TRACE(pregunta);
        Entra(f, e);
        host.expectMessage(pregunta, MsgDlgType::Confirmation).answer(ui::mrYes);
        host.expectMessage("Se ha creado la nueva opcion con exito.");
        // The peer keeps recording across the cases, so this marks where the calls of the present
        // creation begin.
        const std::size_t antes = peer.calls().size();
        f.BitBtn1Click();
        std::vector<std::string> pasos;
        const std::vector<std::string> todo = peer.sequence();
        // Uses a count of calls as an index into sequence(), which relies on that list having one
        // entry per call.
        for (std::size_t i = antes; i < todo.size(); ++i) pasos.push_back(todo[i]);
        auto inicio = std::find(pasos.begin(), pasos.end(), "Q_Update_inicia");
        // Stops here when no transaction was begun; the range of four taken next would otherwise
        // start at the end of the list.
        ASSERT_NE(inicio, pasos.end());
        // With the commit in fourth place there is no room for a group lookup or rates between the
        // code and the end of the transaction.
        EXPECT_EQ(std::vector<std::string>(inicio, inicio + 4),
                  (std::vector<std::string>{"Q_Update_inicia", "Q_FechaSystem", "Q_Ins_Codigo", "Q_Update_Acepta"}));
        host.verifyAllShown();
    }
}

TEST_F(SETUP_Opciones_Crea, LosTopesYLasComasLleganAlServidorComoNumeros)
{
    // The refund of 100 the seed has is taken out, so it can be created again.
    server.exec("DELETE FROM opciones_validas WHERE ID_COD = 'DV100.00'");
    server.exec("DELETE FROM codigos WHERE ID_COD = 'DV100.00'");
    struct Caso {
        Entrada entrada;
        std::string pregunta;
        Rows fila;  // ID_COD, DESC_COD, ITEM_COD, VALOR, MEMO_MELER, MOD_POR
    };
    // Here the comma has one possible reading: "1,5" is 1.5 and "2,5" is 2.5, while "9,999,999"
    // has two groups of thousands and is 9999999. In the funeral row ITEM_COD is 3, the number in
    // GS003, and the adjustment is found in MEMO_MELER as 02.50.
    const std::vector<Caso> casos = {
        {{0, "99", "0"}, "Agregara Periodo Garantizado de 99 años.¿Desea continuar?",
         {{"PG99", "99", "99", " años ", "99", "99"}}},
        {{3, "99", "0"}, "Agregara la Tasa de ajuste de 99.00.¿Desea continuar?",
         {{"AJ99.00", "99.00", "99", "S", "99.00", "99.00"}}},
        {{4, "0", "100"}, "Agregara porcentaje de devolucion de prima de 100.00.¿Desea continuar?",
         {{"DV100.00", "100.00", "100", "S", "100.00", "DV100.00"}}},
        {{4, "0", "1,5"}, "Agregara porcentaje de devolucion de prima de 1.50.¿Desea continuar?",
         {{"DV001.50", "1.50", "1.5", "S", "01.50", "DV001.50"}}},
        {{5, "0", "0", 1, "9,999,999", "2,5"},
         "Agregara Gasto de Sepelio de  S/. PEN 9,999,999.00 ( 2.50 % ).¿Desea continuar?",
         {{"GS003", "TMS/.Aj.", "3", "9999999.00", "02.50", "S/. PEN 9,999,999.00 ( 2.50 % )"}}},
    };
    TF_SETUP_Opciones f;
    f.FormShow();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pregunta);
        crea(f, c.entrada, c.pregunta);
        // Looks the row up by the expected key, so a creation stored under another key returns no
        // rows and fails the comparison.
        EXPECT_EQ(server.query("SELECT ID_COD, DESC_COD, ITEM_COD, VALOR, MEMO_MELER, MOD_POR FROM codigos "
                               "WHERE ID_COD = '" + c.fila[0][0] + "'"),
                  c.fila);
    }
}

}  // namespace
