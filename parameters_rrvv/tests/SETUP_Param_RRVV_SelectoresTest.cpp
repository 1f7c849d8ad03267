// The life-annuity parameter screen's selectors on a real server: a stored
// value that none of a selector's items stands for shows no item, and a
// save that would send it is refused with nothing stored.
#include <gtest/gtest.h>

#include <functional>

#include "COT_GENERALES.h"
#include "ParamRRVVSupport.h"
#include "SETUP_Param_RRVV.h"
#include "SesionPrueba.h"
#include "TestServer.h"
#include "ui/testing/ScriptedHost.h"

namespace {

using namespace SETUP_Param_RRVV;
using param_prueba::PeriodoDeHoy;
using Rows = std::vector<std::vector<std::string>>;

// Each test changes stored parameters with SQL, opens a fresh form on them and saves, then
// compares the tables with a snapshot taken just before. Values have to be written before FormShow
// and BB_EditarClick, so that the form opens on them. The helpers share one server and one
// scripted host, and dialogs are queued on the host before the click that raises them. A refused
// save must leave the snapshot equal, while an accepted one is checked in the rows of group 2.
class SelectoresEnServidor : public ::testing::Test {
protected:
    // Reads the first cell of the first row; at() throws when the query returns no row, so a
    // missing record fails the test instead of yielding an empty text.
    std::string uno(const std::string& sql) const { return server.query(sql).at(0).at(0); }

    // What a refused save must leave as it was.
    Rows guardado() const
    {
        // One row of three cells: the two counts reveal an added or removed row, and the joined
        // text reveals a changed value where the counts stay the same.
        return server.query("SELECT (SELECT COUNT(*) FROM parametros), (SELECT COUNT(*) FROM grupos_validos), "
                            "(SELECT group_concat(FORM_CALC || '/' || CALCULORESERVAS || '/' || CALCULOTASACOSTO) "
                            "FROM parametros)");
    }

    // "Grabar" answered Yes, ending with `mensaje`.
    void graba(TF_SETUP_Param_RRVV& f, const std::string& periodo, const std::string& mensaje)
    {
        // Both dialogs are queued before the click because the host answers them while
        // BB_GrabarClick is still running. verifyAllShown then fails if the save stopped before
        // reaching the second one.
        host.expectMessage("Se grabaran los parametros del mes de " + periodo + ". ¿Desea continuar?",
                           ui::MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        host.expectMessage(mensaje);
        f.BB_GrabarClick();
        host.verifyAllShown();
    }

    // The session is built from the server, so the server is declared first; members are destroyed
    // in reverse order, which ends the session while its server still exists.
    zoztest::TestServer server;
    SesionPrueba sesion{server};
    ui::ScriptedHost host;
};

TEST_F(SelectoresEnServidor, UnValorGuardadoQueNingunItemRepresentaNoSeMuestraNiSeGraba)
{
    using Selector = std::function<ui::TComboBox*(TF_SETUP_Param_RRVV&)>;
    // The combo is held as a function of the form, not as a pointer, because each case builds its
    // own form.
    struct Caso {
        const char* nombre;
        const char* guardado;  // SET clause on the version's rows
        Selector selector;
        std::string mensaje;
    };
    const Selector forma = [](auto& f) { return f.RXDBLK_FormaCalc; };
    const Selector reservas = [](auto& f) { return f.CB_CalculoReservas; };
    const std::vector<Caso> casos = {
        {"forma FC3", "FORM_CALC = 'FC3'", forma, "Debe seleccionar Forma de Calculo. Revise y vuelva a intentar"},
        {"forma vacía", "FORM_CALC = ''", forma, "Debe seleccionar Forma de Calculo. Revise y vuelva a intentar"},
        {"reservas 7", "CALCULORESERVAS = 7", reservas,
         "Debe seleccionar Forma Calculo Reservas. Revise y vuelva a intentar"},
        {"reservas -1", "CALCULORESERVAS = -1", reservas,
         "Debe seleccionar Forma Calculo Reservas. Revise y vuelva a intentar"},
    };
    // The period and the original values are read before the loop spoils them; the originals are
    // needed to undo each case.
    const std::string periodo = PeriodoDeHoy(server);
    const Rows original = server.query("SELECT FORM_CALC, CALCULORESERVAS FROM parametros LIMIT 1");
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // There is no WHERE, so the version the form loads carries the value whichever it is. The
        // snapshot comes after this update, so a later difference can come only from the save.
        server.exec(std::string("UPDATE parametros SET ") + caso.guardado);
        const Rows antes = guardado();
        TF_SETUP_Param_RRVV f;
        f.show();
        f.FormShow();
        f.BB_EditarClick();
        host.verifyAllShown();
        ui::TComboBox* selector = caso.selector(f);
        // An index of -1 is the combo's "nothing selected". The stored 7 and the stored -1 must
        // both end here, with no text left over from another item.
        EXPECT_EQ(selector->ItemIndex.get(), -1);
        EXPECT_EQ(selector->currentText().toStdString(), "");

        f.CE_Impuesto->Text = "30";
        // The flag and the button are set by hand, so the click reaches the save's own check and
        // the refusal is not just a disabled button.
        GrabarParam = true;
        f.BB_Grabar->setEnabled(true);
        graba(f, periodo, caso.mensaje);
        EXPECT_EQ(guardado(), antes) << "nothing stored";
        EXPECT_TRUE(f.BB_Grabar->isEnabled()) << "the choice can still be made";
        // Both columns go back so that the next case has a single bad value. With FC3 still
        // stored, the reserve cases would have two reasons to be refused and could end with the
        // other message.
        server.exec("UPDATE parametros SET FORM_CALC = '" + original[0][0] + "', CALCULORESERVAS = " + original[0][1]);
    }

    // Once an item is picked the version saves with it.
    server.exec("UPDATE parametros SET CALCULORESERVAS = 7");
    TF_SETUP_Param_RRVV f;
    f.show();
    f.FormShow();
    f.BB_EditarClick();
    // Item 2 replaces the unmatched 7, and the query below expects the same number 2 in the saved
    // group.
    f.CB_CalculoReservas->ItemIndex = 2;
    GrabarParam = true;
    f.BB_Grabar->setEnabled(true);
    graba(f, periodo, "Se han actualizado los parámetros de " + periodo);
    // DISTINCT folds the group's rows into one, so a single "2" shows that none of them kept the
    // 7.
    EXPECT_EQ(server.query("SELECT DISTINCT CALCULORESERVAS FROM parametros WHERE ID_GRUPO_PARAM = 2"),
              (Rows{{"2"}}));
}

// The same stored 5, which no item stands for, is tried on both sides of the date limit: harmless
// where the selector is hidden, a refusal where it is visible.
TEST_F(SelectoresEnServidor, LaTasaDeCostoSoloSeRevisaDondeSeGraba)
{
    server.exec("UPDATE parametros SET CALCULOTASACOSTO = 5");

    // From December 2018 on the selector is hidden and the save sends 0.
    {
        const std::string periodo = PeriodoDeHoy(server);
        TF_SETUP_Param_RRVV f;
        f.show();
        f.FormShow();
        f.BB_EditarClick();
        host.verifyAllShown();
        ASSERT_TRUE(f.CB_CalculoTasaCosto->isHidden());
        f.CE_Impuesto->Text = "30";
        GrabarParam = true;
        f.BB_Grabar->setEnabled(true);
        graba(f, periodo, "Se han actualizado los parámetros de " + periodo);
        // The loaded version held 5, so a 0 across group 2 shows that the save did not copy the
        // old value.
        EXPECT_EQ(server.query("SELECT DISTINCT CALCULOTASACOSTO FROM parametros WHERE ID_GRUPO_PARAM = 2"),
                  (Rows{{"0"}}));
    }

    // Before it, the selector shows none and the save is refused.
    server.exec("UPDATE parametros SET CALCULOTASACOSTO = 5");
    // With the groups placed in October 2018, the next month to generate is November 2018, the
    // last one before the limit. The 5 is stored again just above because the first save wrote
    // zeros.
    server.exec("UPDATE grupos_validos SET PERIODO_MES = 10, PERIODO_ANNO = 2018");
    // The month name comes from the server's own table, since the expected dialogs contain it.
    const std::string noviembre = uno("SELECT NOMBRE FROM meses WHERE MES = 11");
    const Rows antes = guardado();
    TF_SETUP_Param_RRVV f;
    f.show();
    f.FormShow();
    host.expectMessage("Generará los paramétros del mes " + noviembre + " 2018. ¿Desea continuar?",
                       ui::MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    host.expectMessage("Se mostrarán los datos del mes anterior.");
    host.expectMessage("Modifique y luego Grabe los Parametros.");
    f.BB_ManualClick();
    host.verifyAllShown();
    ASSERT_FALSE(f.CB_CalculoTasaCosto->isHidden()) << "November 2018 shows the cost-rate choice";
    EXPECT_EQ(f.CB_CalculoTasaCosto->ItemIndex.get(), -1);
    EXPECT_EQ(f.CB_CalculoTasaCosto->currentText().toStdString(), "");
    graba(f, noviembre + " de 2018", "Debe seleccionar Calculo Tasa de Costo. Revise y vuelva a intentar");
    EXPECT_EQ(guardado(), antes) << "nothing stored";
    // The snapshot only counts the groups; this also catches an existing group being moved to
    // November.
    EXPECT_EQ(uno("SELECT COUNT(*) FROM grupos_validos WHERE PERIODO_MES = 11 AND PERIODO_ANNO = 2018"), "0");
}

}  // namespace
