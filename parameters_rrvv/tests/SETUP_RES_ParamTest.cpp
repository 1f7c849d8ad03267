// Reserve parameters: each save as one transaction with its ids (against a
// stand-in server), the value checks, a closed month, and on a real server a
// new month then a correction, the values refused or stored as numbers, and
// a month without rows consulted.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <map>

#include "COT_GENERALES.h"
#include "CampoNumero.h"
#include "RecordingPeer.h"
#include "RegistroMenu.h"
#include "RegistroServidorSupport.h"
#include "SETUP_RES_Param.h"
#include "SesionPrueba.h"
#include "TestServer.h"
#include "ui/testing/Look.h"
#include "ui/testing/ScriptedHost.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;
using Pares = std::vector<std::pair<std::string, std::string>>;

const std::string Grabada = "Información grabada correctamente";
const std::string NoEsNumero = "Alguno de los datos ingresados no corresponde a un numero. Revise y vuelva a intentar";
// A number the field does not take is no "non-number".
const std::string NoEsValido = "Alguno de los datos ingresados no es valido. Revise y vuelva a intentar";

// The four rows of a month: row i's rates are base.i1, base.i2, base.i3.
Rows Mes(const std::string& base)
{
    // The base marks which month a value came from. Mes("9") gives the "TMS/." row expense 9100,
    // adjustment 92 and rates 9.01, 9.02, 9.03; the next row has 9.11, 9.12, 9.13. A rate
    // therefore shows its month, its row and its column, and a value saved in the wrong place
    // can't match by chance.
    Rows filas;
    int i = 0;
    // The save is expected to send its rows in this same order, so index 0 to 3 means the same
    // currency in the answers and in the rows the tests look at.
    for (const char* moneda : {"TMS/.", "TMUS$Aj.", "TMUS$", "TMS/.Aj."}) {
        const std::string tasa = base + "." + std::to_string(i++);
        filas.push_back({moneda, base + "100", "RES_SBS", "0", base + "2", "18", tasa + "1", tasa + "2", tasa + "3"});
    }
    return filas;
}

// Runs the screen against scripted answers, so that a test can check the exact statements and
// parameters of a save. SetUp answers each statement by its name, a test changes cerrado, falla or
// rechazoFila to bend those answers, and secuencia turns the recorded calls into a list to
// compare.
class ReservasSecuencia : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The lambda holds the fixture by `this` and reads cerrado, falla and rechazoFila at each
        // call, so a test may set them after SetUp, even between two forms.
        peer.setScript([this](const RecordedCall& call) {
            const std::string s = Sentencia(call);
            // Checked before the normal answers, so that falla can break whichever statement it
            // names.
            if (s == falla) return PeerAnswer::raw("no es una respuesta", 200);
            // The latest month is 12/2025, at the end of a year, so the next month has to change
            // the year too.
            if (s == "Q_Sel_AnnoParamRes") return PeerAnswer::rows({{"12", "2025"}});
            if (s == "Q_Recupera_Param_RES") {
                // The second parameter is the month. Month 12 gets the values of base 9 and any
                // other month those of base 1, so a test can tell from 9100 or 1100 which month is
                // on screen.
                const std::string mes = Parametros(call).at(1).second;
                return PeerAnswer::rows(mes == "12" ? Mes("9") : Mes("1"));
            }
            // A month is closed when a row comes back and open when none does.
            if (s == "Q_Sel_PerCerrado") return PeerAnswer::rows(cerrado ? Rows{{"S"}} : Rows{});
            // A new month is expected to be saved with 8 and 10, one above the 7 and the 9 given
            // here.
            if (s == "Q_Sel_Version") return PeerAnswer::rows({{"7", "1", "9"}});
            // Read when a month is corrected: the month, the year and user 42 are expected back as
            // they are, while 7 and 9 come back as 8 and 10.
            if (s == "Q_Sel_GrValid") return PeerAnswer::rows({{"7", "12", "2025", "9", "S", "42"}});
            // The update date is expected as "17/12/2026": the day is the server's, not that of
            // the machine running the test, and the time is dropped.
            if (s == "Q_FechaSystem") return PeerAnswer::rows({{"17/12/2026 10:00:00"}});
            if (s == "Q_Ins_Param_RES" && !rechazoFila.empty()) {
                // The second parameter of a row is its currency, so one save can have some rows
                // refused and others accepted.
                const std::string moneda = Parametros(call).at(1).second;
                if (const auto r = rechazoFila.find(moneda); r != rechazoFila.end()) return PeerAnswer::result(r->second);
            }
            // Whatever has no case above succeeds, the statements that open, accept or roll back
            // the transaction among them.
            return PeerAnswer::result("Exito");
        });
    }

    // The statements since call `desde`, and the pairs of each "Q_Ins_Param_RES".
    std::vector<std::string> secuencia(std::size_t desde, std::vector<Pares>* filas = nullptr,
                                       Pares* grupo = nullptr) const
    {
        std::vector<std::string> s;
        const auto calls = peer.calls();
        for (std::size_t i = desde; i < calls.size(); ++i) {
            const std::string nombre = Sentencia(calls[i]);
            // Reads of the server's date are left out, so the expected lists don't depend on when
            // or how often the screen asks for it.
            if (nombre == "Q_FechaSystem") continue;
            s.push_back(nombre);
            if (filas && nombre == "Q_Ins_Param_RES") filas->push_back(Parametros(calls[i]));
            // A new month and a correction write the group under different statement names; either
            // one fills `grupo`, and the last one wins if there are several.
            if (grupo && (nombre == "Q_Ins_GRUPOS_VALIDOS" || nombre == "Q_Ins_GrValid")) *grupo = Parametros(calls[i]);
        }
        return s;
    }

    bool cerrado = false;
    std::string falla;  // a statement whose answer cannot be read
    std::map<std::string, std::string> rechazoFila;  // the answer to the row of a currency, when not "Exito"
    RecordingPeer peer;
    // Built on `peer`, so it must stay declared after it: members are constructed in this order
    // and destroyed in reverse, which keeps the peer alive as long as its client.
    ClientePeer cliente{peer};
    ui::ScriptedHost host;
};

// "Insert. Mes" keeps the values of the month on screen and moves only the period forward, so the
// rows saved for 1/2026 must carry the base 9 values of 12/2025.
TEST_F(ReservasSecuencia, UnMesNuevoEnUnaTransaccion)
{
    TF_SETUP_RES_Param f;
    f.FormShow();
    f.BB_ConsultarClick();
    f.BB_InsertClick();
    EXPECT_EQ(f.E_MES->Text.get(), "1");
    EXPECT_EQ(f.E_ANNO->Text.get(), "2026");
    // Taken just before the press, so that secuencia leaves out the statements that loaded the
    // screen.
    const auto desde = peer.calls().size();
    // The message is scripted before the press, because the click shows it and gets its answer
    // before it returns.
    host.expectMessage(Grabada, ui::MsgDlgType::Custom);
    f.BB_GrabarClick();
    host.verifyAllShown();

    std::vector<Pares> filas;
    Pares grupo;
    // The ids are read first, then the group and its four rows are written between Q_Update_inicia
    // and Q_Update_Acepta. The latest month is read again only after the save is accepted.
    EXPECT_EQ(secuencia(desde, &filas, &grupo),
              (std::vector<std::string>{"Q_Sel_Version", "Q_Update_inicia", "Q_Ins_GRUPOS_VALIDOS", "Q_Upd_GrValid",
                                        "Q_Ins_Param_RES", "Q_Ins_Param_RES", "Q_Ins_Param_RES", "Q_Ins_Param_RES",
                                        "Q_Update_Acepta", "Q_Sel_AnnoParamRes"}));
    EXPECT_EQ(grupo, (Pares{{"ID_GRUPOS_VALIDOS", "8"}, {"MES", "1"}, {"ANNO", "2026"}, {"ID_GRUPO_PARAM", "10"},
                            {"ID_VIGENTE", "S"}, {"ID_USUARIOACTUALIZ", std::to_string(UsuarioConectado)},
                            {"FECHA_ACTUALIZ", "17/12/2026"}, {"VERSION", "1"}}));
    ASSERT_EQ(filas.size(), 4u);
    const char* monedas[] = {"TMS/.", "TMUS$Aj.", "TMUS$", "TMS/.Aj."};
    // Four rows are stored but the screen has three columns of rates. The second and third rows
    // share "En USD", which shows the 9.1x rates of "TMUS$Aj.", so both are saved with 9.11, 9.12
    // and 9.13 and the 9.2x rates that were read are not sent back.
    const int columnas[] = {0, 1, 1, 3};  // the "En USD" rates twice
    for (int i = 0; i < 4; ++i) {
        const std::string c = "9." + std::to_string(columnas[i]);
        EXPECT_EQ(filas[i], (Pares{{"ID_GRUPO_PARAM", "10"}, {"ID_MONEDA", monedas[i]}, {"GASTO_SEPELIO", "9100"},
                                   {"FORM_CALC_RES", "RES_SBS"}, {"PM_SBS", "0"}, {"TASA_AJUSTE", "92"},
                                   {"EDADLIMITEHIJOS", "18"}, {"TASA_JUB", c + "1"}, {"TASA_INV", c + "2"},
                                   {"TASA_SOB", c + "3"}}));
    }
    EXPECT_FALSE(f.BB_Grabar->isEnabled()) << "a second press cannot create a second month";
    EXPECT_TRUE(f.Btn_Editar->isEnabled());
    EXPECT_TRUE(f.CE_GastosSep->ReadOnly.get());
}

// A correction applies to the latest month, not to the one being looked at. With 11 on screen
// (1100), "Editar" must load 12 again (9100) before anything can be saved; otherwise the values of
// an older month would be stored as the latest.
TEST_F(ReservasSecuencia, EditarTrasConsultarOtroMesGrabaElUltimoMes)
{
    TF_SETUP_RES_Param f;
    f.FormShow();
    f.E_MES->Text = "11";
    f.BB_ConsultarClick();
    EXPECT_EQ(f.CE_GastosSep->Text.get(), "1100");
    f.Btn_EditarClick();
    EXPECT_EQ(f.E_MES->Text.get(), "12");
    EXPECT_EQ(f.CE_GastosSep->Text.get(), "9100");
    const auto desde = peer.calls().size();
    host.expectMessage(Grabada, ui::MsgDlgType::Custom);
    f.BB_GrabarClick();
    host.verifyAllShown();
    std::vector<Pares> filas;
    Pares grupo;
    // Unlike a new month, a correction starts from the current group's own row (Q_Sel_GrValid) and
    // updates the valid group before it inserts the one that replaces it.
    EXPECT_EQ(secuencia(desde, &filas, &grupo),
              (std::vector<std::string>{"Q_Sel_GrValid", "Q_Update_inicia", "Q_Upd_GrValid", "Q_Ins_GrValid",
                                        "Q_Ins_Param_RES", "Q_Ins_Param_RES", "Q_Ins_Param_RES", "Q_Ins_Param_RES",
                                        "Q_Update_Acepta", "Q_Sel_AnnoParamRes"}));
    // The correction is a new group for the same period: ids 8 and 10 follow the 7 and 9 that were
    // read, and VERSION carries the same number as the new ID_GRUPO_PARAM.
    EXPECT_EQ(grupo, (Pares{{"ID_GRUPOS_VALIDOS", "8"}, {"PERIODO_MES", "12"}, {"PERIODO_ANNO", "2025"},
                            {"ID_GRUPO_PARAM", "10"}, {"ID_VIGENTE", "S"}, {"ID_USUARIOACTUALIZ", "42"},
                            {"FECHA_ACTUALIZ", "17/12/2026"}, {"VERSION", "10"}}));
    ASSERT_EQ(filas.size(), 4u);
    // Position 2 of a row is GASTO_SEPELIO and position 7 is TASA_JUB. Month 11 would have given
    // 1100 and 1.01 here.
    EXPECT_EQ(filas[0].at(2).second, "9100");
    EXPECT_EQ(filas[0].at(7).second, "9.01");
}

TEST_F(ReservasSecuencia, LasRevisionesDeValoresYUnMesCerrado)
{
    struct Caso {
        std::string texto;
        bool edad;  // typed in the age limit, else in a rate
        std::string enviado;  // empty: refused
        std::string como = "";  // how the refusal says to write it
    };
    // The cases set the limits of two kinds of field. A rate takes a sign and up to six decimals
    // (0.000001) but refuses 1,000.5 and -99999; the age limit takes whole numbers such as "18."
    // and refuses 18.5 and -18. Spaces around a number don't count, and a point is the decimal
    // mark, so "1.000" is 1.
    const std::vector<Caso> casos = {
        {"abc", false, ""}, {"", false, ""},      {" 5.5 ", false, "5.5"}, {"1,5", false, "1.5"},
        {"18.5", true, ""}, {"1.000", false, "1"}, {" 21 ", true, "21"},
        // The one reading of a typed number: a negative rate, a decimal
        // comma and grouping commas read; a comma that could be either does not.
        {"5.", false, "5"}, {".5", false, "0.5"}, {"-0.25", false, "-0.25"}, {"1,000.5", false, ""} /* above 100 */, {"1,5.5", false, ""},
        {"18.", true, "18"}, {"1.2.3", false, ""}, {".", false, ""}, {"-18", true, ""},
        // A lone comma before three digits: the refusal says how to write it.
        {"4,950", false, "", ". Escriba \"4950\" o \"4,950.00\" si son miles, o \"4.950\" si la coma es decimal."},
        {"240,000", false, "", ". Escriba \"240000\" o \"240,000.00\" si son miles, o \"240.000\" si la coma es decimal."},
        {"0.000001", false, "0.000001"},
        // -99999 is the number it is; decimals count as written; no exponent.
        {"-99999", false, ""}, {"-99999", true, ""}, {"1e1", false, ""}, {"2E1", true, ""},
        {"1.0000000000000000001", false, ""}, {"18.0000000000000001", true, ""},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE("'" + caso.texto + "'");
        // Each case gets its own form, so the text typed in one case can't reach the next.
        TF_SETUP_RES_Param f;
        f.FormShow();
        f.Btn_EditarClick();
        (caso.edad ? f.CE_LimiteHijo_1 : f.Tasa_Merc_Inv_PEN)->Text = caso.texto;
        const auto desde = peer.calls().size();
        const std::string campo = caso.edad ? "Limite Edad Hijos (años)" : "Invalidez Soles Ajust.";
        ui::TEdit* edit = caso.edad ? f.CE_LimiteHijo_1 : f.Tasa_Merc_Inv_PEN;
        std::string rechazo;
        // The expected text is built with LeeCampo and RechazoCampo, so the two checks below
        // compare it with things written in this test: the field's name and whether there is
        // advice on how to write the number.
        if (caso.enviado.empty()) {
            // The field named, why, and for a lone comma how to write it.
            const TLecturaNumero lectura = LeeCampo(edit);
            // Text that can't be read as a number and a number the field doesn't take have
            // different headings. An empty edit falls under NoEsNumero, an age of 18.5 under
            // NoEsValido.
            const std::string cabeza = lectura.Leido ? NoEsValido : NoEsNumero;
            rechazo = cabeza + "\rCampo: " + RechazoCampo(edit, lectura);
            // Position 0 means the text starts with the heading and this field, and the space
            // after the name keeps a longer name from matching.
            EXPECT_EQ(rechazo.find(cabeza + "\rCampo: " + campo + " "), 0u);
            // `como` counts here as filled or empty: the refusal must offer a way to write the
            // number exactly for the cases that fill it, those with a lone comma before three
            // digits.
            EXPECT_EQ(rechazo.find(" Escriba ") != std::string::npos, !caso.como.empty());
        }
        host.expectMessage(caso.enviado.empty() ? rechazo : Grabada, ui::MsgDlgType::Custom);
        f.BB_GrabarClick();
        host.verifyAllShown();
        std::vector<Pares> filas;
        const auto s = secuencia(desde, &filas);
        if (caso.enviado.empty()) {
            EXPECT_TRUE(s.empty()) << "nothing is sent";
        } else {
            ASSERT_EQ(filas.size(), 4u);
            // The rate typed is the "Soles Ajust." one, which goes to the fourth row, "TMS/.Aj.".
            // Position 6 is EDADLIMITEHIJOS and position 8 is TASA_INV.
            EXPECT_EQ(filas[3].at(caso.edad ? 6 : 8).second, caso.enviado);
        }
    }

    // Set only now, because the cases above need an open month to edit. With the month closed,
    // "Editar" must leave the screen consulting: nothing to save, and the period still open to
    // typing.
    cerrado = true;
    TF_SETUP_RES_Param f;
    f.FormShow();
    host.expectMessage("Período está cerrado, no se puede editar", ui::MsgDlgType::Custom);
    f.Btn_EditarClick();
    host.verifyAllShown();
    EXPECT_FALSE(f.BB_Grabar->isEnabled());
    EXPECT_FALSE(f.E_MES->ReadOnly.get());
}

TEST_F(ReservasSecuencia, UnErrorAlGrabarVuelveAtrasYConservaElModo)
{
    // The answer to the first row can't be read, so the save must stop there: one Q_Ins_Param_RES,
    // then the rollback, and neither the other three rows nor Q_Update_Acepta.
    falla = "Q_Ins_Param_RES";
    TF_SETUP_RES_Param f;
    f.FormShow();
    f.Btn_EditarClick();
    f.CE_Tas_Aj->Text = "2.5";
    const auto desde = peer.calls().size();
    host.expectMessage("Problemas al grabar la información, consulte al Administrador", ui::MsgDlgType::Custom);
    f.BB_GrabarClick();
    host.verifyAllShown();
    EXPECT_EQ(secuencia(desde), (std::vector<std::string>{"Q_Sel_GrValid", "Q_Update_inicia", "Q_Upd_GrValid",
                                                          "Q_Ins_GrValid", "Q_Ins_Param_RES", "Rollback_Transaction"}));
    // The mode and the typed 2.5 outlive the failure, so the user can press "Grabar" again without
    // starting over.
    EXPECT_TRUE(SETUP_RES_Param::VienedeEditar);
    EXPECT_TRUE(f.BB_Grabar->isEnabled());
    EXPECT_FALSE(f.CE_Tas_Aj->ReadOnly.get());
    EXPECT_EQ(f.CE_Tas_Aj->Text.get(), "2.5");
}

// The server's value rules name a parameter; the screen names the field it came from.
TEST_F(ReservasSecuencia, UnValorQueElServidorRechazaSeNombraPorSuCampo)
{
    // Three of the four rows are refused, and the message below has reasons from all three: a
    // refused value doesn't stop the save at its row, as an unreadable answer does, and the
    // rollback comes after the rows have been tried.
    rechazoFila = {
        {"TMUS$Aj.", "VALOR El valor de TASA_JUB está fuera del rango permitido (-100 a 100); el valor de "
                     "EDADLIMITEHIJOS debe ser un número entero (Q_Ins_Param_RES)."},
        {"TMUS$", "VALOR El valor de TASA_JUB está fuera del rango permitido (-100 a 100) (Q_Ins_Param_RES)."},
        {"TMS/.Aj.", "VALOR El valor de EDADLIMITEHIJOS debe ser un número entero; el valor de TASA_SOB tiene más "
                     "de 6 decimales (Q_Ins_Param_RES)."}};
    TF_SETUP_RES_Param f;
    f.FormShow();
    f.Btn_EditarClick();
    // One line for each field and reason, in the order they first arrive. TASA_JUB is refused in
    // both dollar rows, but these share one edit, so "Jubilacion En USD" appears once; the age
    // limit, refused in two rows, appears once too. The statement name in parentheses is not
    // shown.
    host.expectMessage("Problemas al grabar la información, consulte al Administrador"
                       "\rCampo: Jubilacion En USD está fuera del rango permitido (-100 a 100)."
                       "\rCampo: Limite Edad Hijos (años) debe ser un número entero."
                       "\rCampo: Sobrevivencia Soles Ajust. tiene más de 6 decimales.",
                       ui::MsgDlgType::Custom);
    f.BB_GrabarClick();
    host.verifyAllShown();
    EXPECT_EQ(peer.sequence().back(), "Rollback_Transaction");
    EXPECT_TRUE(f.BB_Grabar->isEnabled());
}

// A month stored by an earlier program may hold values its fields do not
// take: they show as stored, and one refusal names every field to change.
TEST(Reservas, UnMesConValoresQueSusCamposNoTomanLosNombraTodosAlGrabar)
{
    zoztest::TestServer server;
    SesionPrueba sesion{server};
    ui::ScriptedHost host;
    // A subquery, not a fixed id, so it follows the valid group: before the save it means the old
    // one, and in the last query the one the save created.
    const std::string grupo = "(SELECT ID_GRUPO_PARAM FROM res_grupos_validos WHERE ID_VIGENTE = 'S')";
    // Written straight into the table, since the screen's own checks would refuse both values.
    server.exec("UPDATE res_param SET EDADLIMITEHIJOS = 18.5, GASTO_SEPELIO = -5 WHERE ID_GRUPO_PARAM = " + grupo);
    const Rows antes = server.query("SELECT * FROM res_param ORDER BY rowid");
    TF_SETUP_RES_Param f;
    // The form has to be visible for setFocus and the key presses further down to work on its
    // edits.
    f.show();
    f.FormShow();
    f.Btn_EditarClick();
    EXPECT_EQ(f.CE_LimiteHijo_1->Text.get(), "18.5");
    EXPECT_EQ(f.CE_GastosSep->Text.get(), "-5");
    host.expectMessage(NoEsValido + "\rCampo: Gastos Sepelio (S/.) no puede ser negativo."
                                    "\rCampo: Limite Edad Hijos (años) debe ser un numero entero.",
                       ui::MsgDlgType::Custom);
    f.BB_GrabarClick();
    host.verifyAllShown();
    EXPECT_EQ(server.query("SELECT * FROM res_param ORDER BY rowid"), antes) << "nothing stored";

    // Both corrected by real keys, the month is saved.
    for (const auto& [edit, texto] : {std::pair{f.CE_LimiteHijo_1, "18"}, std::pair{f.CE_GastosSep, "5,150.00"}}) {
        edit->setFocus();
        // With the old text selected, the first key replaces it; otherwise "18" would be added to
        // "18.5".
        edit->selectAll();
        QTest::keyClicks(edit, texto);
    }
    host.expectMessage(Grabada, ui::MsgDlgType::Custom);
    f.BB_GrabarClick();
    host.verifyAllShown();
    // A single DISTINCT row shows that the four rows got the same two values, and "5,150.00" was
    // read with its comma as grouping, as 5150.
    EXPECT_EQ(server.query("SELECT DISTINCT EDADLIMITEHIJOS, GASTO_SEPELIO FROM res_param WHERE ID_GRUPO_PARAM = " +
                           grupo),
              (Rows{{"18", "5150"}}));
}

TEST(Reservas, UnaGrabacionRechazadaNoDejaNadaYConservaElModo)
{
    zoztest::TestServer server;
    SesionPrueba sesion{server};
    ui::ScriptedHost host;
    // The group is written before its rows, so by the time this trigger aborts the first row the
    // group tables have already changed. ABORT undoes just the failing statement in SQLite, so the
    // groups compare equal below only if the whole transaction is rolled back.
    server.exec("CREATE TRIGGER rechaza_res BEFORE INSERT ON res_param BEGIN SELECT RAISE(ABORT, 'rechazado'); END");
    const Rows grupos = server.query("SELECT * FROM res_grupos_validos ORDER BY ID_GRUPOS_VALIDOS");
    const Rows parametros = server.query("SELECT COUNT(*) FROM res_param");
    TF_SETUP_RES_Param f;
    f.FormShow();
    f.BB_ConsultarClick();
    f.Btn_EditarClick();
    f.CE_Tas_Aj->Text = "2.5";
    host.expectMessage("Problemas al grabar la información, consulte al Administrador", ui::MsgDlgType::Custom);
    f.BB_GrabarClick();
    host.verifyAllShown();
    EXPECT_EQ(server.query("SELECT * FROM res_grupos_validos ORDER BY ID_GRUPOS_VALIDOS"), grupos);
    EXPECT_EQ(server.query("SELECT COUNT(*) FROM res_param"), parametros);
    EXPECT_TRUE(SETUP_RES_Param::VienedeEditar);
    EXPECT_TRUE(f.BB_Grabar->isEnabled());
}

TEST(Reservas, UnMesNuevoYSuCorreccionEnElServidor)
{
    zoztest::TestServer server;
    SesionPrueba sesion{server};
    ui::ScriptedHost host;
    // Puts the stored month at the end of a year, so that the new month becomes 1/2026 whatever
    // period the test data came with.
    server.exec("UPDATE res_grupos_validos SET PERIODO_MES = 12, PERIODO_ANNO = 2025, ID_USUARIOACTUALIZ = 1");
    // Scripted before the screen is opened, because AbrePantalla shows it as a modal form: the
    // lambda plays the user while it is open, and SB_SalirClick ends it.
    host.expectModal<TF_SETUP_RES_Param>([&host](TF_SETUP_RES_Param& f) {
        EXPECT_EQ(f.E_MES->Text.get(), "12");
        f.BB_ConsultarClick();
        EXPECT_EQ(f.Tasa_Merc_Jub_Dol->Text.get(), "4.1");
        f.BB_InsertClick();
        f.Tasa_Merc_Jub_VAC->Text = "3.75";
        host.expectMessage(Grabada, ui::MsgDlgType::Custom);
        f.BB_GrabarClick();
        // After the save the screen stays on the new month, and that is the month "Editar"
        // corrects next.
        EXPECT_EQ(f.E_MES->Text.get(), "1");
        f.Btn_EditarClick();
        f.CE_Tas_Aj->Text = "2.5";
        host.expectMessage(Grabada, ui::MsgDlgType::Custom);
        f.BB_GrabarClick();
        f.SB_SalirClick();
    });
    AbrePantalla(F_SETUP_RES_Param, nullptr);
    host.verifyAllShown();
    const std::string u = std::to_string(sesion.usuario());
    // No group is overwritten: each save adds one and takes ID_VIGENTE from the one before, so
    // exactly one "S" is left. The new month starts at version 1, and its correction takes version
    // 3, the number of its own group.
    EXPECT_EQ(server.query("SELECT ID_GRUPOS_VALIDOS, PERIODO_MES, PERIODO_ANNO, ID_GRUPO_PARAM, ID_VIGENTE, "
                           "ID_USUARIOACTUALIZ, VERSION FROM res_grupos_validos ORDER BY ID_GRUPOS_VALIDOS"),
              (Rows{{"1", "12", "2025", "1", "N", "1", "1"},
                    {"2", "1", "2026", "2", "N", u, "1"},
                    {"3", "1", "2026", "3", "S", u, "3"}}));
    // 3.75 was typed for the new month and 2.5 in its correction, so finding both in group 3 shows
    // that the correction started from the saved month. The adjustment goes to the four rows, the
    // "Soles VAC" rate only to "TMS/.".
    EXPECT_EQ(server.query("SELECT ID_GRUPO_PARAM, ID_MONEDA, TASA_AJUSTE, TASA_JUB FROM res_param "
                           "WHERE ID_GRUPO_PARAM = 3 ORDER BY rowid"),
              (Rows{{"3", "TMS/.", "2.5", "3.75"},
                    {"3", "TMUS$Aj.", "2.5", "4.1"},
                    {"3", "TMUS$", "2.5", "4.1"},
                    {"3", "TMS/.Aj.", "2.5", "6.2"}}));
}

TEST(Reservas, UnValorQueNoEsNumeroSeRechazaYLosDemasSeGrabanComoNumero)
{
    zoztest::TestServer server;
    SesionPrueba sesion{server};
    ui::ScriptedHost host;
    // The edit is given by its object name because every case creates a new form, so no pointer to
    // an edit could be kept in the table.
    struct Caso {
        std::string texto;
        const char* campo;     // the edit typed into
        std::string grabado;   // empty: refused
        const char* columna;   // where the value lands in each of the four rows
        std::string como = "";  // how the refusal says to write it
    };
    // The order matters, since the cases share one server and each accepted value becomes the
    // month the next case starts from. "S/.5" leaves the expense at 5 and "5150.00" right after it
    // puts 5150 back, which the cases that follow expect to find.
    const std::vector<Caso> casos = {
        {"5 5", "CE_GastosSep", "", ""},         {"1 000", "CE_GastosSep", "", ""},
        {"4,950", "CE_GastosSep", "", "", ". Escriba \"4950\" o \"4,950.00\" si son miles, o \"4.950\" si la coma es decimal."},
        {"-5", "CE_GastosSep", "", ""},
        {"18.5", "CE_LimiteHijo_1", "", ""},     {"-18", "CE_LimiteHijo_1", "", ""},
        // Read as every screen reads a typed number.
        {"US$3", "Tasa_Merc_Sob_Dol", "3", "TASA_SOB"},
        {"5USD", "Tasa_Merc_Sob_Dol", "5", "TASA_SOB"},
        {"3,8", "Tasa_Merc_Sob_Dol", "3.8", "TASA_SOB"},
        {"1e1", "CE_Tas_Aj", "", "TASA_AJUSTE"},  // no one types an exponent
        {"1e3", "CE_Tas_Aj", "", "TASA_AJUSTE"},
        {"+5", "CE_Tas_Aj", "5", "TASA_AJUSTE"},
        {"-2", "CE_Tas_Aj", "-2", "TASA_AJUSTE"},
        {"S/.5", "CE_GastosSep", "5", "GASTO_SEPELIO"},
        {"5150.00", "CE_GastosSep", "5150", "GASTO_SEPELIO"},
        {" .5 ", "CE_Tas_Aj", "0.5", "TASA_AJUSTE"},
        {"3.", "Tasa_Merc_Sob_Dol", "3", "TASA_SOB"},
        {"021", "CE_LimiteHijo_1", "21", "EDADLIMITEHIJOS"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.campo) + " '" + caso.texto + "'");
        TF_SETUP_RES_Param f;
        f.FormShow();
        f.BB_ConsultarClick();
        f.Btn_EditarClick();
        f.findChild<ui::TEdit*>(caso.campo)->Text = caso.texto;
        const Rows antes = server.query("SELECT * FROM res_param ORDER BY rowid");
        const Rows grupos = server.query("SELECT * FROM res_grupos_validos ORDER BY ID_GRUPOS_VALIDOS");
        // Counted after the form is loaded, so a refused save must add no call at all.
        const auto desde = param_prueba::LlamadasServidor(server).size();
        ui::TEdit* edit = f.findChild<ui::TEdit*>(caso.campo);
        std::string rechazo;
        if (caso.grabado.empty()) {
            const TLecturaNumero lectura = LeeCampo(edit);
            const std::string cabeza = lectura.Leido ? NoEsValido : NoEsNumero;
            rechazo = cabeza + "\rCampo: " + RechazoCampo(edit, lectura);
            EXPECT_EQ(rechazo.find(cabeza + "\rCampo: " + CampoNumero(edit)->Nombre + " "), 0u);
            EXPECT_EQ(rechazo.find(" Escriba ") != std::string::npos, !caso.como.empty());
        }
        host.expectMessage(caso.grabado.empty() ? rechazo : Grabada, ui::MsgDlgType::Custom);
        f.BB_GrabarClick();
        host.verifyAllShown();
        if (caso.grabado.empty()) {
            EXPECT_TRUE(param_prueba::LlamadasDesde(server, desde).empty()) << "nothing is sent";
            EXPECT_EQ(server.query("SELECT * FROM res_param ORDER BY rowid"), antes);
            EXPECT_EQ(server.query("SELECT * FROM res_grupos_validos ORDER BY ID_GRUPOS_VALIDOS"), grupos);
            EXPECT_TRUE(f.BB_Grabar->isEnabled()) << "the correction stays open";
            EXPECT_EQ(f.findChild<ui::TEdit*>(caso.campo)->Text.get(), caso.texto);
            // The refused cases end here; some of them have no column, and the query below could
            // not be built without one.
            continue;
        }
        // The new group's rows carry the number, the untouched values as they were.
        const Rows filas = server.query(std::string("SELECT ID_MONEDA, ") + caso.columna +
                                        ", GASTO_SEPELIO, TASA_JUB FROM res_param WHERE ID_GRUPO_PARAM = "
                                        "(SELECT ID_GRUPO_PARAM FROM res_grupos_validos WHERE ID_VIGENTE = 'S') "
                                        "ORDER BY rowid");
        ASSERT_EQ(filas.size(), 4u);
        // A rate of the "En USD" column reaches just the two rows whose currency starts with
        // "TMUS$"; the other edits in the table write the same value in the four rows.
        const bool enUSD = std::string(caso.campo).starts_with("Tasa_Merc_");  // the "En USD" column's rows
        for (const auto& fila : filas) {
            if (!enUSD || fila.at(0).starts_with("TMUS$")) {
                EXPECT_EQ(fila.at(1), caso.grabado) << fila.at(0);
            }
            // Skipped when the expense itself was typed, as its new value was already compared
            // above.
            if (std::string(caso.campo) != "CE_GastosSep") {
                EXPECT_EQ(fila.at(2), "5150");
            }
        }
        EXPECT_EQ(filas.at(0).at(3), "3.5");
        EXPECT_EQ(filas.at(1).at(3), "4.1");
    }
}

TEST(Reservas, ConsultarUnMesSinFilasNoMuestraValoresDeOtroMes)
{
    zoztest::TestServer server;
    SesionPrueba sesion{server};
    ui::ScriptedHost host;
    const Rows grupos = server.query("SELECT * FROM res_grupos_validos ORDER BY ID_GRUPOS_VALIDOS");
    const Rows parametros = server.query("SELECT * FROM res_param ORDER BY rowid");
    struct Caso {
        std::string mes, anno;
    };
    // A real period without rows, a month that doesn't exist and text that is no number must end
    // alike: one query, empty values and no message.
    for (const Caso& caso : std::vector<Caso>{{"5", "2019"}, {" 13 ", "2025"}, {"abc", ""}}) {
        SCOPED_TRACE(caso.mes + "/" + caso.anno);
        TF_SETUP_RES_Param f;
        f.FormShow();
        f.BB_ConsultarClick();
        // Makes sure there are values on screen first; without them, the empty edits checked below
        // would prove nothing.
        ASSERT_EQ(f.Tasa_Merc_Jub_VAC->Text.get(), "3.5") << "the latest month shows first";
        f.E_MES->Text = caso.mes;
        f.E_ANNO->Text = caso.anno;
        const auto desde = param_prueba::LlamadasServidor(server).size();
        f.BB_ConsultarClick();  // no message
        EXPECT_EQ(param_prueba::LlamadasDesde(server, desde), (std::vector<std::string>{"Q_Recupera_Param_RES"}));
        for (ui::TEdit* edit : {f.Tasa_Merc_Jub_VAC, f.Tasa_Merc_Inv_VAC, f.Tasa_Merc_Sob_VAC, f.Tasa_Merc_Jub_Dol,
                                f.Tasa_Merc_Inv_Dol, f.Tasa_Merc_Sob_Dol, f.Tasa_Merc_Jub_PEN, f.Tasa_Merc_Inv_PEN,
                                f.Tasa_Merc_Sob_PEN, f.CE_GastosSep, f.CE_LimiteHijo_1, f.CE_Tas_Aj}) {
            EXPECT_EQ(edit->Text.get(), "") << edit->objectName().toStdString();
            EXPECT_TRUE(edit->ReadOnly.get()) << edit->objectName().toStdString();
        }
        // The period stays as typed, with the spaces of " 13 ", so the user can see and correct
        // what was consulted.
        EXPECT_EQ(f.E_MES->Text.get(), caso.mes);
        EXPECT_EQ(f.E_ANNO->Text.get(), caso.anno);
        EXPECT_FALSE(f.E_MES->ReadOnly.get());
        EXPECT_TRUE(f.Btn_Editar->isEnabled());
        EXPECT_TRUE(f.BB_Insert->isEnabled());
        EXPECT_FALSE(f.BB_Grabar->isEnabled());

        // A next month started from the empty edits is refused whole, every edit named.
        f.BB_InsertClick();
        // Empty edits count as "not a number", and the refusal lists the twelve fields in the
        // order of the screen, not just the first.
        std::string vacios = NoEsNumero;
        for (const char* campo : {"Jubilacion Soles VAC", "Invalidez Soles VAC", "Sobrevivencia Soles VAC",
                                  "Jubilacion En USD", "Invalidez En USD", "Sobrevivencia En USD",
                                  "Jubilacion Soles Ajust.", "Invalidez Soles Ajust.", "Sobrevivencia Soles Ajust.",
                                  "Gastos Sepelio (S/.)", "Limite Edad Hijos (años)", "Tasa de Ajuste"})
            vacios += std::string("\rCampo: ") + campo + " no fue ingresado.";
        host.expectMessage(vacios, ui::MsgDlgType::Custom);
        f.BB_GrabarClick();
        host.verifyAllShown();
        EXPECT_EQ(server.query("SELECT * FROM res_grupos_validos ORDER BY ID_GRUPOS_VALIDOS"), grupos);
        EXPECT_EQ(server.query("SELECT * FROM res_param ORDER BY rowid"), parametros);
    }

    // The month "Insert. Mes" prepares has no rows yet: consulting it empties
    // the values and ends the new month with "Grabar": the values are only
    // shown, another period may be typed.
    TF_SETUP_RES_Param f;
    f.FormShow();
    f.BB_ConsultarClick();
    f.BB_InsertClick();
    // No value was typed after "Insert. Mes", so no question about dropping values is scripted
    // here; a typed value does bring one, as the last test shows.
    f.BB_ConsultarClick();
    for (ui::TEdit* edit : {f.Tasa_Merc_Jub_VAC, f.Tasa_Merc_Sob_PEN, f.CE_GastosSep, f.CE_LimiteHijo_1}) {
        EXPECT_EQ(edit->Text.get(), "") << edit->objectName().toStdString();
        EXPECT_TRUE(edit->ReadOnly.get()) << edit->objectName().toStdString();
    }
    EXPECT_FALSE(SETUP_RES_Param::VienedeInsert);
    EXPECT_FALSE(f.E_MES->ReadOnly.get());
    EXPECT_FALSE(f.BB_Grabar->isEnabled());
    EXPECT_TRUE(f.Btn_Editar->isEnabled());
    EXPECT_EQ(server.query("SELECT * FROM res_grupos_validos ORDER BY ID_GRUPOS_VALIDOS"), grupos);
}

TEST(Reservas, UnaTasaNegativaUnaComaDecimalYUnValorPequenoSeGrabanYSeVuelvenAGrabarSinCambios)
{
    zoztest::TestServer server;
    SesionPrueba sesion{server};
    ui::ScriptedHost host;
    // Selects the valid group each time it runs, so the second use reads the rows of the new
    // version and not the ones already compared.
    const std::string filas = "SELECT ID_MONEDA, GASTO_SEPELIO, TASA_AJUSTE, EDADLIMITEHIJOS, TASA_JUB, TASA_INV, "
                              "TASA_SOB FROM res_param WHERE ID_GRUPO_PARAM = (SELECT ID_GRUPO_PARAM FROM "
                              "res_grupos_validos WHERE ID_VIGENTE = 'S') ORDER BY rowid";
    TF_SETUP_RES_Param f;
    f.FormShow();
    f.BB_ConsultarClick();
    f.Btn_EditarClick();
    f.Tasa_Merc_Inv_VAC->Text = "-0.25";
    f.CE_Tas_Aj->Text = "3,8";
    f.Tasa_Merc_Sob_PEN->Text = "0.000001";
    host.expectMessage(Grabada, ui::MsgDlgType::Custom);
    f.BB_GrabarClick();
    host.verifyAllShown();
    const Rows grabadas = server.query(filas);
    ASSERT_EQ(grabadas.size(), 4u);
    EXPECT_EQ(grabadas[0].at(5), "-0.25");
    for (const auto& fila : grabadas) EXPECT_EQ(fila.at(2), "3.8") << fila.at(0);
    // Row 3 is "TMS/.Aj." and position 6 is TASA_SOB, where the "Soles Ajust." survivor rate goes.
    EXPECT_EQ(grabadas[3].at(6), "0.000001");

    // The month corrected again without a change: every value goes back as it reads.
    f.Btn_EditarClick();
    EXPECT_EQ(f.Tasa_Merc_Inv_VAC->Text.get(), "-0.25");
    EXPECT_EQ(f.CE_Tas_Aj->Text.get(), "3.8");
    // A value this small must come back in plain decimals: in exponent form the screen would
    // refuse its own text at the next save.
    EXPECT_EQ(f.Tasa_Merc_Sob_PEN->Text.get(), "0.000001");
    const Rows grupos = server.query("SELECT COUNT(*) FROM res_grupos_validos");
    host.expectMessage(Grabada, ui::MsgDlgType::Custom);
    f.BB_GrabarClick();
    host.verifyAllShown();
    // Equal values alone could mean that nothing was saved; the count of groups below tells a real
    // second save apart from that.
    EXPECT_EQ(server.query(filas), grabadas);
    EXPECT_NE(server.query("SELECT COUNT(*) FROM res_grupos_validos"), grupos) << "a new version was written";
}

// A value edit takes typing only while "Grabar" can save it, and looks so:
// after "Consultar", also when pressed in the middle of a correction, every
// value is only shown (read-only look, a click and keys change nothing) and
// nothing is saved.
TEST(Reservas, SoloSeVeEscribibleLoQueSePuedeEscribir)
{
    zoztest::TestServer server;
    SesionPrueba sesion{server};
    ui::ScriptedHost host;
    TF_SETUP_RES_Param f;
    f.show();
    // Clicks and keys depend on the focus, which Qt gives only in the active window, so the form
    // is activated and waited for before the first click.
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.FormShow();
    QTest::mouseClick(f.BB_Consultar, Qt::LeftButton);
    const std::vector<ui::TEdit*> valores = {f.Tasa_Merc_Jub_VAC, f.Tasa_Merc_Inv_Dol, f.Tasa_Merc_Sob_PEN,
                                             f.CE_GastosSep,      f.CE_LimiteHijo_1,   f.CE_Tas_Aj};
    const QColor ventana = f.palette().color(QPalette::Window);
    // Checks that one edit behaves as it looks: its ReadOnly, its background, which matches the
    // window's when read-only, and what a real key does to it.
    auto revisa = [&](ui::TEdit* edit, bool escribible) {
        SCOPED_TRACE(edit->objectName().toStdString());
        EXPECT_EQ(edit->ReadOnly.get(), !escribible);
        EXPECT_EQ(ui::ShownBackground(*edit) == ventana, !escribible);
        const std::string antes = edit->Text;
        QTest::mouseClick(edit, Qt::LeftButton);
        EXPECT_TRUE(edit->hasFocus()) << "a click takes the focus";
        // Keys go to whichever widget has the focus, as a user's would. End puts the cursor last,
        // so that "7" is added after the text wherever the click landed.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        QTest::keyClicks(QApplication::focusWidget(), "7");
        EXPECT_EQ(edit->Text.get(), escribible ? antes + "7" : antes);
        // Takes the "7" back, so that the check leaves the value as it was; otherwise an age of 18
        // would go on to the save as 187.
        if (escribible) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    };
    // Consulting: the period is typed, the values only shown. A key typed
    // in empties the values until the period is consulted again.
    for (ui::TEdit* edit : valores) revisa(edit, false);
    revisa(f.E_MES, true);
    QTest::mouseClick(f.BB_Consultar, Qt::LeftButton);
    QTest::mouseClick(f.Btn_Editar, Qt::LeftButton);
    // While a month is being corrected its period is locked, so the values can't be saved under
    // another one.
    revisa(f.E_MES, false);
    revisa(f.E_ANNO, false);
    for (ui::TEdit* edit : valores) revisa(edit, true);
    f.CE_Tas_Aj->Text = "2.5";
    host.expectMessage(Grabada, ui::MsgDlgType::Custom);
    QTest::mouseClick(f.BB_Grabar, Qt::LeftButton);
    host.verifyAllShown();
    for (ui::TEdit* edit : valores) revisa(edit, false);

    // "Consultar" in the middle of a correction ends it, once the user
    // agrees to drop what was typed.
    QTest::mouseClick(f.Btn_Editar, Qt::LeftButton);
    for (ui::TEdit* edit : valores) revisa(edit, true);
    const Rows guardado = server.query("SELECT * FROM res_param ORDER BY 1, 2, 3");
    // Each key above was put back: a value typed and kept is what is asked about.
    f.CE_Tas_Aj->setFocus();
    QTest::keyClick(f.CE_Tas_Aj, Qt::Key_End);
    QTest::keyClicks(f.CE_Tas_Aj, "1");
    // The question comes because 2.51 now differs from the stored 2.5. The answer "yes" must bring
    // 2.5 back and end the correction without saving.
    host.expectMessage("¿Desea descartar los valores ingresados?", ui::MsgDlgType::Confirmation).answer(ui::mrYes);
    QTest::mouseClick(f.BB_Consultar, Qt::LeftButton);
    host.verifyAllShown();
    EXPECT_FALSE(f.BB_Grabar->isEnabled());
    for (ui::TEdit* edit : valores) revisa(edit, false);
    EXPECT_EQ(f.CE_Tas_Aj->Text.get(), "2.5");
    // Checked after the values, since typing in the period empties them.
    revisa(f.E_MES, true);
    revisa(f.E_ANNO, true);
    const std::size_t mostrados = host.shown().size();
    // Called directly because the button is disabled and a click would not reach it; the handler
    // itself must do nothing outside a new month or a correction.
    f.BB_GrabarClick();
    EXPECT_EQ(host.shown().size(), mostrados) << "nothing to save";
    EXPECT_EQ(server.query("SELECT * FROM res_param ORDER BY 1, 2, 3"), guardado);
}

}  // namespace
