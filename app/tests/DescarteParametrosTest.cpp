// The parameter screens on a real server: a value typed in an edit or an
// insert is never thrown away without a question. Each pick of a year, month
// or version, "Consultar", "Editar", "Insertar", "Salir" and closing the
// window asks first, and No leaves the screen exactly as it was (every value,
// the choice, the mode and its label); a save afterwards stores the typed
// value under the period it was typed for. Yes drops it and goes on.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

#include "EstadoForma.h"
#include "SETUP_ADMI_RRVV.h"
#include "SETUP_Param_Priv.h"
#include "SETUP_Param_RRVV.h"
#include "SETUP_RES_Param.h"
#include "SesionPrueba.h"
#include "TestServer.h"
#include "ui/testing/ScriptedHost.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;
using ui::MsgDlgType;

// Default question of an Accion, and the text the Yes steps expect. An action that asks in other
// words has to carry its own text, as "Salir" does on the Priv screen.
const std::string kDescarta = "¿Desea descartar los valores ingresados?";

// Picks the item after the one shown (before it, for the last), with the
// keys, as a user does once the selector has the focus.
void EligeOtro(ui::TComboBox* selector)
{
    // A key that cannot move the selection changes nothing, and then no question would come up, so
    // the last item goes up and the others down. With two items, index 1 goes to 0 and index 0 to
    // 1. With nothing picked (-1) Down lands on item 0. A single shown item has nowhere to go,
    // which is why tests count the items first.
    selector->setFocus();
    QTest::keyClick(selector, selector->currentIndex() == selector->count() - 1 ? Qt::Key_Up : Qt::Key_Down);
}

void Pulsa(QPushButton* boton)
{
    // Qt drops a click on a disabled button silently, so without this check the failure would
    // surface later as a question that was not asked. ASSERT returns from this helper alone; the
    // calling test goes on.
    ASSERT_TRUE(boton->isEnabled()) << boton->objectName().toStdString();
    QTest::mouseClick(boton, Qt::LeftButton);
}

void Teclea(ui::TEdit* campo, const std::string& texto)
{
    // Typing into a read-only field would be ignored, so the mode is checked before the keys are
    // sent.
    ASSERT_FALSE(campo->ReadOnly.get()) << campo->objectName().toStdString();
    campo->setFocus();
    // Selecting all first makes the typed keys replace the old value instead of being added to it.
    QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(campo, QString::fromStdString(texto));
    // Leaving the field runs whatever the form does on exit, so the text compared next is the one
    // that survives it, as when a user moves on to another control.
    campo->clearFocus();
    ASSERT_EQ(campo->Text.get(), texto);
}

// An action that would throw typed values away, and the question it asks.
struct Accion {
    // Built as an aggregate: {"the month", lambda} leaves `pregunta` at its default, and a third
    // element replaces it.
    std::string nombre;
    std::function<void()> haz;
    std::string pregunta = kDescarta;
};

class DescarteParametros : public ::testing::Test {
protected:
    void SetUp() override { server.setAdminPasswordFresh(); }

    // First cell of the first row. at() throws when the query returns no row, so a missing month
    // or parameter ends the test there instead of reading past the end.
    std::string uno(const std::string& sql) const { return server.query(sql).at(0).at(0); }
    // The period comes from SQL in local time, and the CAST turns "07" into 7, so it can be put
    // into the queries and compared with the month columns as a number.
    int mesActual() const { return std::stoi(uno("SELECT CAST(strftime('%m', 'now', 'localtime') AS INTEGER)")); }
    int annoActual() const { return std::stoi(uno("SELECT CAST(strftime('%Y', 'now', 'localtime') AS INTEGER)")); }
    // Another month of the current year.
    int otroMes() const { return mesActual() == 1 ? 2 : mesActual() - 1; }
    std::string nombreMes(int mes) const { return uno("SELECT NOMBRE FROM meses WHERE MES = " + std::to_string(mes)); }

    // Each action answered No leaves the form exactly as it was, typed value included.
    void NoDejaTodoComoEstaba(ui::TForm& f, ui::TEdit* campo, const std::string& texto,
                              const std::vector<Accion>& acciones)
    {
        for (const Accion& accion : acciones) {
            SCOPED_TRACE(accion.nombre);
            // Taken again on each pass, so a difference is charged to the action that made it and
            // not to an earlier one.
            const std::vector<std::string> antes = EstadoForma(f);
            // The answer is queued before the action because the question comes up, and must be
            // answered, while `haz` is still running.
            host.expectMessage(accion.pregunta, MsgDlgType::Confirmation).answer(ui::mrNo);
            accion.haz();
            // Without this an action that did nothing would pass, since the state would match
            // without any question having been asked.
            host.verifyAllShown();
            EXPECT_TRUE(f.isVisible());
            // Compared with the typed text itself, because a value lost in an earlier pass would
            // already be missing from this pass's snapshot and show no difference.
            EXPECT_EQ(campo->Text.get(), texto);
            EXPECT_EQ(PrimeraDiferencia(antes, EstadoForma(f)), "");
        }
    }

    // Declared before `sesion`, which is built from it: members are constructed in this order and
    // destroyed in reverse, so the server outlives the session.
    zoztest::TestServer server;
    SesionPrueba sesion{server};
    ui::ScriptedHost host;
};

TEST_F(DescarteParametros, VidaEnEditarCadaEleccionConsultarEditarYSalirPreguntanYLoTecleadoSeGrabaEnSuMes)
{
    // Another year, another month of this year and another version of this month, to pick.
    const std::string copia = "INSERT INTO grupos_validos (ID_GRUPOS_VALIDOS, PERIODO_MES, PERIODO_ANNO, ID_GRUPO_CPK, "
                              "ID_GRUPO_RENT, ID_GRUPO_PARAM, ID_VIGENTE, ID_GRUPO_INFLACION, ID_USUARIOACTUALIZ, "
                              "FECHA_ACTUALIZ, ID_GRUPO_AFP, VERSION, ID_NOCOTIZA, FECHA_EFECTIVA) SELECT ";
    // The '?' is a mark in the string, not a bound parameter: `fila` replaces it with the quoted
    // ID_VIGENTE. The other columns are copied from row 1, so the new periods share its parameter
    // group.
    const std::string resto = ", ID_GRUPO_CPK, ID_GRUPO_RENT, ID_GRUPO_PARAM, ?, ID_GRUPO_INFLACION, "
                              "ID_USUARIOACTUALIZ, FECHA_ACTUALIZ, ID_GRUPO_AFP, 0, ID_NOCOTIZA, FECHA_EFECTIVA "
                              "FROM grupos_validos WHERE ID_GRUPOS_VALIDOS = 1";
    // fila(90, 11, 2018, "S") selects 90, 11, 2018, the three group columns, 'S' and the rest, in
    // the order of the column list in `copia`.
    auto fila = [&](int id, int mes, int anno, const char* vigente) {
        std::string r = resto;
        r.replace(r.find('?'), 1, std::string("'") + vigente + "'");
        server.exec(copia + std::to_string(id) + ", " + std::to_string(mes) + ", " + std::to_string(anno) + r);
    };
    fila(90, 11, 2018, "S");
    fila(91, otroMes(), annoActual(), "S");
    // Marked "N" so that the month has a second version to pick while the queries on ID_VIGENTE =
    // 'S' skip it.
    fila(92, mesActual(), annoActual(), "N");
    const std::string periodo = nombreMes(mesActual()) + " de " + std::to_string(annoActual());

    TF_SETUP_Param_RRVV f;
    f.show();
    // Qt gives the keyboard focus to a widget only in the active window; without this the setFocus
    // and clearFocus calls of the helpers would not act as a user's moves do.
    QApplication::setActiveWindow(&f);
    f.FormShow();
    Pulsa(f.BB_Editar);
    host.verifyAllShown();
    // The month's own version and row 92. With one version the pick would not move and nothing
    // would be asked.
    ASSERT_EQ(f.RXDBLK_Version->Items.Count(), 2);
    Teclea(f.CE_LimiteHijo_1, "21");
    ASSERT_TRUE(f.BB_Grabar->isEnabled());

    NoDejaTodoComoEstaba(f, f.CE_LimiteHijo_1, "21",
                         {{"the version", [&] { EligeOtro(f.RXDBLK_Version); }},
                          {"the month", [&] { EligeOtro(f.RXDBLK_Mes); }},
                          {"the year", [&] { EligeOtro(f.RXDBLK_Anno); }},
                          {"\"Consultar\"", [&] { Pulsa(f.BB_Consultar); }},
                          {"\"Editar\"", [&] { Pulsa(f.BB_Editar); }},
                          {"\"Salir\"", [&] { Pulsa(f.SB_Salir); }},
                          {"the window's close", [&] { f.close(); }}});
    EXPECT_EQ(f.TE_ModalidadTrabajo->Text.get(), "  Editar");

    host.expectMessage("Se grabaran los parametros del mes de " + periodo + ". ¿Desea continuar?",
                       MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    host.expectMessage("Se han actualizado los parámetros de " + periodo);
    Pulsa(f.BB_Grabar);
    host.verifyAllShown();
    // DISTINCT folds the group's rows into one when they agree, so a single "21" shows that all of
    // them hold it; a row left with another value would add a second result.
    const std::string vigente = "SELECT DISTINCT p.EdadLimiteHijos_1 FROM parametros p JOIN grupos_validos g ON "
                                "g.ID_GRUPO_PARAM = p.ID_GRUPO_PARAM WHERE g.ID_VIGENTE = 'S' AND g.PERIODO_MES = " +
                                std::to_string(mesActual()) + " AND g.PERIODO_ANNO = " + std::to_string(annoActual());
    EXPECT_EQ(server.query(vigente), (Rows{{"21"}}));

    // Typed again, Yes: the pick goes on and nothing of it is kept.
    Pulsa(f.BB_Editar);
    // Differs from the 21 just stored, so there is a change to ask about.
    Teclea(f.CE_LimiteHijo_1, "22");
    const std::string version = f.RXDBLK_Version->Text.get();
    host.expectMessage(kDescarta, MsgDlgType::Confirmation).answer(ui::mrYes);
    EligeOtro(f.RXDBLK_Version);
    host.verifyAllShown();
    EXPECT_NE(f.RXDBLK_Version->Text.get(), version);
    // Empty, neither 22 nor the stored 21: after the pick the screen holds no values until they
    // are read, which is also why "Grabar" is off.
    EXPECT_EQ(f.CE_LimiteHijo_1->Text.get(), "");
    EXPECT_FALSE(f.BB_Grabar->isEnabled());
    EXPECT_EQ(server.query(vigente), (Rows{{"21"}}));
    f.close();
    EXPECT_FALSE(f.isVisible()) << "nothing typed is left to ask about";
}

TEST_F(DescarteParametros, PrivadaEnEditarCadaEleccionYConsultarPreguntanSalirSigueAdvirtiendoYLoTecleadoSeGrabaEnSuMes)
{
    // Another year, another month of this year and another version of this month, to pick.
    const auto columnas = server.query("SELECT name FROM pragma_table_info('param_priv') ORDER BY cid");
    // Copies the current month's version 1 under another key. Each column name selects itself,
    // except the four replaced by literals, so the list needs no change when the table gains a
    // column. INSERT without column names fills by position, hence the ORDER BY cid above.
    auto copia = [&](int mes, int anno, int vers, const char* vigente) {
        std::string lista;
        for (const auto& c : columnas) {
            const std::string& n = c.at(0);
            std::string valor = n;
            if (n == "MES") valor = std::to_string(mes);
            if (n == "ANNO") valor = std::to_string(anno);
            if (n == "VERS") valor = std::to_string(vers);
            if (n == "ID_VIGENTE") valor = std::string("'") + vigente + "'";
            lista += (lista.empty() ? "" : ", ") + valor;
        }
        server.exec("INSERT INTO param_priv SELECT " + lista + " FROM param_priv WHERE VERS = 1 AND MES = " +
                    std::to_string(mesActual()) + " AND ANNO = " + std::to_string(annoActual()));
    };
    copia(11, 2018, 1, "S");
    copia(otroMes(), annoActual(), 1, "S");
    // Version 7 does not match the VERS = 1 of the copy's WHERE, so that source stays a single
    // row.
    copia(mesActual(), annoActual(), 7, "N");

    TF_SETUP_Param_Priv f;
    f.show();
    QApplication::setActiveWindow(&f);
    f.FormShow();
    Pulsa(f.BB_Editar);
    host.verifyAllShown();
    ASSERT_EQ(f.RXDBLK_Version->Items.Count(), 2);
    Teclea(f.CE_GS_MAX, "0.75");
    const std::string salir = "No ha grabado los parametro. Desea Salir?";

    // The picks answered No leave the edit unsaved: "Salir" still warns.
    NoDejaTodoComoEstaba(f, f.CE_GS_MAX, "0.75",
                         {{"the version", [&] { EligeOtro(f.RXDBLK_Version); }},
                          {"the month", [&] { EligeOtro(f.RXDBLK_Mes); }},
                          {"the year", [&] { EligeOtro(f.RXDBLK_Anno); }},
                          {"\"Consultar\"", [&] { Pulsa(f.BB_Consultar); }},
                          {"\"Editar\"", [&] { Pulsa(f.BB_Editar); }},
                          {"\"Salir\"", [&] { Pulsa(f.SB_Salir); }, salir},
                          {"the window's close", [&] { f.close(); }, salir}});
    EXPECT_EQ(f.TE_ModalidadTrabajo->Text.get(), "Edicion");

    // The month's name is taken from the form, so this text alone does not prove the period; the
    // query below, built from the server's month, does.
    host.expectMessage("Grabara los paramétros del mes " + f.Desc_MesAgrega + " de " + std::to_string(annoActual()) +
                           ". ¿Desea continuar?",
                       MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    host.expectMessage("Proceso terminado con exito.");
    Pulsa(f.BB_Grabar);
    host.verifyAllShown();
    const std::string vigente = "SELECT GS_MAX FROM param_priv WHERE ID_VIGENTE = 'S' AND MES = " +
                                std::to_string(mesActual()) + " AND ANNO = " + std::to_string(annoActual());
    EXPECT_EQ(server.query(vigente), (Rows{{"0.75"}}));

    // Typed again, Yes: the pick goes on, and leaving asks nothing more.
    Pulsa(f.BB_Editar);
    Teclea(f.CE_GS_MAX, "0.5");
    const std::string mes = f.RXDBLK_Mes->Text.get();
    host.expectMessage(kDescarta, MsgDlgType::Confirmation).answer(ui::mrYes);
    EligeOtro(f.RXDBLK_Mes);
    host.verifyAllShown();
    EXPECT_NE(f.RXDBLK_Mes->Text.get(), mes);
    EXPECT_EQ(f.CE_GS_MAX->Text.get(), "");
    EXPECT_EQ(server.query(vigente), (Rows{{"0.75"}}));
    // No answer is queued: after the Yes nothing typed remains, and "Salir" must close without its
    // warning.
    Pulsa(f.SB_Salir);
    EXPECT_FALSE(f.isVisible());
}

TEST_F(DescarteParametros, AdministracionEnInsertarUnMesElegidoInsertarYSalirPreguntanYLoTecleadoSeGrabaEnElMesNuevo)
{
    TF_SETUP_ADMI_RRVV f;
    f.show();
    QApplication::setActiveWindow(&f);
    f.FormShow();
    EligeOtro(f.CB_Mes_Anno);
    // The selector starts with nothing picked, so Down reaches the first item. The insert needs a
    // month on screen to start from.
    ASSERT_EQ(f.CB_Mes_Anno->ItemIndex, 0);
    Pulsa(f.BB_Insertar1);
    host.verifyAllShown();
    ASSERT_TRUE(f.LB_Inserta->isVisible());
    const std::string etiqueta = f.LB_Inserta->text().toStdString();
    // These live outside the form object and hold the period the insert will write. They are
    // copied now so that a refused action that moved them is noticed, and so the final query looks
    // in the right month.
    const int mes = SETUP_ADMI_RRVV::MesGraba, anno = SETUP_ADMI_RRVV::AnnoGraba;
    Teclea(f.CE_GS, "7777");

    NoDejaTodoComoEstaba(f, f.CE_GS, "7777",
                         {{"a month", [&] { EligeOtro(f.CB_Mes_Anno); }},
                          {"\"Insertar\"", [&] { Pulsa(f.BB_Insertar1); }},
                          {"\"Salir\"", [&] { Pulsa(f.SB_Salir); }},
                          {"the window's close", [&] { f.close(); }}});
    EXPECT_EQ(f.LB_Inserta->text().toStdString(), etiqueta) << "the insert stays an insert";
    // During the insert no month is picked, so No must take the selector back to -1, not to the
    // month shown before "Insertar".
    EXPECT_EQ(f.CB_Mes_Anno->ItemIndex, -1);
    EXPECT_EQ(SETUP_ADMI_RRVV::MesGraba, mes);
    EXPECT_EQ(SETUP_ADMI_RRVV::AnnoGraba, anno);

    host.expectMessage("Grabacion realizada con exito.");
    Pulsa(f.BB_Grabar);
    host.verifyAllShown();
    EXPECT_EQ(server.query("SELECT GASTO_SEPELIO FROM param_admin_rrvv WHERE ID_VIGENTE = 'S' AND MES_PARAM = " +
                           std::to_string(mes) + " AND ANNO_PARAM = " + std::to_string(anno)),
              (Rows{{"7777"}}));

    // Shown month, "Insertar", typed, "Insertar" again answered Yes: the insert starts from the values read.
    EligeOtro(f.CB_Mes_Anno);
    // Read before "Insertar", as the value the second insert must return to once 1234 is dropped.
    const std::string mostrado = f.CE_GS->Text.get();
    Pulsa(f.BB_Insertar1);
    Teclea(f.CE_GS, "1234");
    host.expectMessage(kDescarta, MsgDlgType::Confirmation).answer(ui::mrYes);
    Pulsa(f.BB_Insertar1);
    host.verifyAllShown();
    EXPECT_EQ(f.CE_GS->Text.get(), mostrado);
    EXPECT_TRUE(f.LB_Inserta->isVisible());
}

TEST_F(DescarteParametros, ReservasEnInsertarConsultarYSalirPreguntanYLoTecleadoSeGrabaEnElMesNuevo)
{
    TF_SETUP_RES_Param f;
    f.show();
    QApplication::setActiveWindow(&f);
    f.FormShow();
    Pulsa(f.BB_Consultar);
    Pulsa(f.BB_Insert);
    host.verifyAllShown();
    // The new period is read from the screen, not from the clock, since the insert chooses it;
    // both texts go into the query as numbers.
    const std::string mes = f.E_MES->Text.get(), anno = f.E_ANNO->Text.get();
    Teclea(f.Tasa_Merc_Jub_VAC, "3.75");

    NoDejaTodoComoEstaba(f, f.Tasa_Merc_Jub_VAC, "3.75",
                         {{"\"Consultar\"", [&] { Pulsa(f.BB_Consultar); }},
                          {"\"Salir\"", [&] { Pulsa(f.SB_Salir); }},
                          {"the window's close", [&] { f.close(); }}});
    EXPECT_TRUE(f.BB_Grabar->isEnabled()) << "the insert stays an insert";

    host.expectMessage("Información grabada correctamente", MsgDlgType::Custom);
    Pulsa(f.BB_Grabar);
    host.verifyAllShown();
    // The currency filter picks out the row this field is stored in; the group's rows for other
    // currencies would add results.
    EXPECT_EQ(server.query("SELECT p.TASA_JUB FROM res_param p JOIN res_grupos_validos g ON g.ID_GRUPO_PARAM = "
                           "p.ID_GRUPO_PARAM WHERE g.ID_VIGENTE = 'S' AND p.ID_MONEDA = 'TMS/.' AND g.PERIODO_MES = " +
                           mes + " AND g.PERIODO_ANNO = " + anno),
              (Rows{{"3.75"}}));

    // "Editar" on the month just saved, typed, "Consultar" answered Yes: read again.
    Pulsa(f.Btn_Editar);
    Teclea(f.Tasa_Merc_Jub_VAC, "9.5");
    host.expectMessage(kDescarta, MsgDlgType::Confirmation).answer(ui::mrYes);
    Pulsa(f.BB_Consultar);
    host.verifyAllShown();
    // 3.75 is the value saved above, so it shows both that the screen was read again and that 9.5
    // never reached the table.
    EXPECT_EQ(f.Tasa_Merc_Jub_VAC->Text.get(), "3.75");
    EXPECT_FALSE(f.BB_Grabar->isEnabled());
}

}  // namespace
