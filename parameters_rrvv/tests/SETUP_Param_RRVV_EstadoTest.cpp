// The life-annuity parameter screen on a real server, every control looked
// at: after a save it is in consult as "Consultar" leaves it, and a failed
// "Insert. Mes" gives back exactly what it showed before.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest/QTest>

#include "COT_GENERALES.h"
#include "ParamRRVVSupport.h"
#include "SETUP_Param_RRVV.h"
#include "SesionPrueba.h"
#include "TestServer.h"
#include "ui/testing/ScriptedHost.h"

namespace {

using namespace SETUP_Param_RRVV;
using param_prueba::PeriodoDeHoy;

// Every control of the screen as the user finds it (text, item, enabled,
// hidden, read-only; every cell and width of every grid; the pages), the
// screen's state and what a save would send for each single value.
std::vector<std::string> Estado(const TF_SETUP_Param_RRVV& f)
{
    // Lines are added in a fixed order, because `Diferencias` matches them by position.
    std::vector<std::string> estado;
    auto si = [](bool valor) { return std::string(valor ? "1" : "0"); };
    // The running number tells apart controls that share a class and an object name, or have no
    // name.
    int n = 0;
    for (QWidget* w : f.findChildren<QWidget*>()) {
        // Limits the list to what a user reads or operates; plain containers and the inner widgets
        // of grids would only add noise.
        const bool control = qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
                             qobject_cast<QGroupBox*>(w) || qobject_cast<QPushButton*>(w) ||
                             qobject_cast<QLabel*>(w) || qobject_cast<ui::TStringGrid*>(w);
        if (!control) continue;
        // `isEnabled` is false when a parent is disabled, so locking a group box shows on the
        // controls inside it. `isHidden` ignores which tab is in front, so a change of page is
        // reported once, by the page line, and not by each control on it.
        std::string linea = std::to_string(n++) + " " + w->metaObject()->className() + " " +
                            w->objectName().toStdString() + " habilitado " + si(w->isEnabled()) + " oculto " +
                            si(w->isHidden());
        // The first match decides what is added. Push buttons and plain group boxes match no
        // branch and keep only the enabled and hidden marks.
        if (auto* e = qobject_cast<QLineEdit*>(w))
            linea += " solo lectura " + si(e->isReadOnly()) + " [" + e->text().toStdString() + "]";
        else if (auto* s = qobject_cast<ui::TComboBox*>(w))
            linea += " item " + std::to_string(s->ItemIndex) + " de " + std::to_string(s->Items.Count()) + " [" +
                     s->Text.get() + "]";
        else if (auto* r = qobject_cast<ui::TRadioGroup*>(w))
            linea += " item " + std::to_string(r->ItemIndex);
        else if (auto* l = qobject_cast<QLabel*>(w))
            linea += " [" + l->text().toStdString() + "]";
        estado.push_back(linea);
        // Apart from the chain above because a grid adds many lines. Its size comes first, so a
        // resized grid is reported before the cells that no longer line up.
        if (auto* g = qobject_cast<ui::TStringGrid*>(w)) {
            const std::string nombre = g->objectName().toStdString();
            estado.push_back(nombre + " " + std::to_string(g->RowCount) + " x " + std::to_string(g->ColCount));
            for (int c = 0; c < g->ColCount; ++c)
                estado.push_back(nombre + " ancho " + std::to_string(c) + " " + std::to_string(g->ColWidths[c]));
            // Starts at row 0 and column 0, so headings are compared along with the values.
            for (int r = 0; r < g->RowCount; ++r)
                for (int c = 0; c < g->ColCount; ++c)
                    estado.push_back(nombre + "[" + std::to_string(c) + "][" + std::to_string(r) + "] " +
                                     g->Cell(c, r));
        }
    }
    for (QTabWidget* t : f.findChildren<QTabWidget*>()) {
        estado.push_back(t->objectName().toStdString() + " página " + std::to_string(t->currentIndex()));
        for (int i = 0; i < t->count(); ++i)
            estado.push_back(t->objectName().toStdString() + " pestaña " + t->tabText(i).toStdString() + " " +
                             si(t->isTabVisible(i)));
    }
    // Mode, flags and counters live outside the form object, so comparing widgets alone would miss
    // a change in them.
    estado.push_back("modo " + std::to_string(ConsEdit));
    // The six flags are written as one run of digits in this order: "banderas 000100" means that
    // only `GrabarParam` is set.
    estado.push_back("banderas " + si(GrabarRI) + si(GrabarCPK) + si(GrabarAFP) + si(GrabarParam) +
                     si(GrabarInflacion) + si(GrabarNoCotiza));
    estado.push_back("no cotiza " + std::to_string(Total_NoCotiza));
    estado.push_back("graba " + std::to_string(Mes_Grabar) + "/" + std::to_string(Anno_Grabar) + " " + NombreMes);
    // `TE_DescuentoSalud` is appended by hand so that the value it would save is compared with the
    // others.
    std::vector<ui::TEdit*> valores = f.ValoresRevisados();
    valores.push_back(f.TE_DescuentoSalud);
    // The text on screen and the value to be stored can differ, as when a figure is shown rounded,
    // so equal text alone would not prove an equal save.
    for (ui::TEdit* e : valores) estado.push_back("se grabaría " + e->objectName().toStdString() + " " + f.ValorAGrabar(e));
    return estado;
}

// The lines of two states that differ, for a readable failure.
std::vector<std::string> Diferencias(const std::vector<std::string>& antes, const std::vector<std::string>& despues)
{
    // Compares line by line up to the longer list, with "(nada)" standing in for the missing side:
    // three lines against four give one entry beginning "(nada)  ->  ". A line inserted midway
    // shifts the later ones, so the first difference is the one to read.
    std::vector<std::string> diferencias;
    for (std::size_t i = 0; i < std::max(antes.size(), despues.size()); ++i) {
        const std::string a = i < antes.size() ? antes[i] : "(nada)";
        const std::string d = i < despues.size() ? despues[i] : "(nada)";
        if (a != d) diferencias.push_back(a + "  ->  " + d);
    }
    return diferencias;
}

class EstadoPantalla : public ::testing::Test {
protected:
    // `at` throws when the query returns no row, so a missing row fails the test at once instead
    // of reading past the end.
    std::string uno(const std::string& sql) const { return server.query(sql).at(0).at(0); }

    // The month after the latest one, as "Insert. Mes" names it ("Enero 2027").
    std::pair<std::string, std::string> mesSiguiente() const
    {
        // Month and year come from the version row with id 1. The step wraps at the year's end: 12
        // % 12 + 1 is 1 and the year goes up by one, while 11 gives 12 in the same year.
        const int mes = std::stoi(uno("SELECT PERIODO_MES FROM grupos_validos WHERE ID_GRUPOS_VALIDOS = 1"));
        const int anno = std::stoi(uno("SELECT PERIODO_ANNO FROM grupos_validos WHERE ID_GRUPOS_VALIDOS = 1"));
        const int mesNuevo = mes % 12 + 1;
        const std::string nombre = uno("SELECT NOMBRE FROM meses WHERE MES = " + std::to_string(mesNuevo));
        const std::string annoNuevo = std::to_string(mes == 12 ? anno + 1 : anno);
        // Two spellings of one month: "Enero 2027" for the question that creates it, "Enero de
        // 2027" for the messages of the save.
        return {nombre + " " + annoNuevo, nombre + " de " + annoNuevo};
    }

    // "Insert. Mes" confirmed: its question and the note before the load.
    void preguntaMes(const std::string& mes)
    {
        host.expectMessage("Generará los paramétros del mes " + mes + ". ¿Desea continuar?",
                           ui::MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        host.expectMessage("Se mostrarán los datos del mes anterior.");
    }

    // "Insert. Mes" pressed and confirmed, its load complete.
    void insertaMes(TF_SETUP_Param_RRVV& f, const std::string& mes)
    {
        // All three messages are queued before the press, in the order they appear, because the
        // whole load runs inside the click.
        preguntaMes(mes);
        host.expectMessage("Modifique y luego Grabe los Parametros.");
        pulsa(f.BB_Manual);
    }

    // Presses with a real mouse event, which a disabled button ignores. The check comes first so
    // that the failure names the button instead of surfacing later as a message that never came. A
    // failed ASSERT leaves only this helper; the calling test goes on.
    static void pulsa(QPushButton* boton)
    {
        ASSERT_TRUE(boton->isEnabled()) << boton->objectName().toStdString();
        QTest::mouseClick(boton, Qt::LeftButton);
    }

    // Declared before the session, which is built on it and must be destroyed first.
    zoztest::TestServer server;
    SesionPrueba sesion{server};
    ui::ScriptedHost host;
};

TEST_F(EstadoPantalla, TrasGrabarLaPantallaQuedaComoLaDejaConsultar)
{
    // Both names are read once, before any case has saved.
    const auto [mes, periodo] = mesSiguiente();
    const std::string periodoActual = PeriodoDeHoy(server);
    struct Caso {
        std::string nombre;
        bool insertaMes;
    };
    // The cases share one server but not one form: "Insert. Mes" runs after the version saved by
    // the first case is already stored.
    for (const Caso& caso : {Caso{"tras Editar", false}, Caso{"tras Insert. Mes", true}}) {
        SCOPED_TRACE(caso.nombre);
        TF_SETUP_Param_RRVV f;
        f.show();
        f.FormShow();
        if (caso.insertaMes) {
            insertaMes(f, mes);
        } else {
            pulsa(f.BB_Editar);
        }
        host.verifyAllShown();
        ASSERT_EQ(ConsEdit, 2);
        f.PageControl2->setCurrentIndex(0);
        QTest::mouseClick(f.CE_Impuesto, Qt::LeftButton);
        // Selecting everything makes the keys replace the value; otherwise "30" would be inserted
        // into the text already there.
        f.CE_Impuesto->selectAll();
        QTest::keyClicks(f.CE_Impuesto, "30");
        ASSERT_EQ(f.CE_Impuesto->Text.get(), "30");
        ASSERT_TRUE(f.BB_Grabar->isEnabled());

        // Editing saves into the current period and inserting into the new month, and both
        // messages must name the right one.
        const std::string grabado = caso.insertaMes ? periodo : periodoActual;
        host.expectMessage("Se grabaran los parametros del mes de " + grabado + ". ¿Desea continuar?",
                           ui::MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        host.expectMessage("Se han actualizado los parámetros de " + grabado);
        pulsa(f.BB_Grabar);
        host.verifyAllShown();

        EXPECT_EQ(f.TE_ModalidadTrabajo->Text.get(), "  Consultar");
        // The typed "30" now reads "30.00", the form in which a consulted value is shown, so the
        // save did not leave the raw text behind.
        EXPECT_EQ(f.CE_Impuesto->Text.get(), "30.00");
        EXPECT_FALSE(f.BB_Actualizar->isEnabled());
        EXPECT_FALSE(f.GB5->isEnabled());
        for (ui::TEdit* e : f.ValoresEditables()) EXPECT_TRUE(e->ReadOnly) << e->objectName().toStdString();
        // A key in the lower box reaches nothing.
        QTest::mouseClick(f.CE_GastosSep, Qt::LeftButton);
        QTest::keyClicks(f.CE_GastosSep, "9");
        EXPECT_EQ(f.CE_GastosSep->Text.get(), "4,950.00");
        EXPECT_FALSE(f.BB_Grabar->isEnabled());
        EXPECT_EQ(f.BB_Manual->isEnabled(), !caso.insertaMes) << "a month is created once per opening";

        // "Consultar" on the version shown changes nothing a user can see.
        const std::vector<std::string> trasGrabar = Estado(f);
        pulsa(f.BB_Consultar);
        host.verifyAllShown();
        // Comparing with an empty list, not just testing for equality, makes a failure print
        // exactly the lines that changed.
        EXPECT_EQ(Diferencias(trasGrabar, Estado(f)), std::vector<std::string>{});
    }
}

TEST_F(EstadoPantalla, UnaEdadTecleadaIgualALaMostradaSeGrabaComoSeTecleo)
{
    // Stored 17.6, shown as stored (a whole field does not round it to "18"):
    // typing "18" sends 18, not the 17.6 the save refuses.
    server.exec("UPDATE parametros SET EdadLimiteHijos_1 = 17.6");
    const std::string periodo = PeriodoDeHoy(server);
    TF_SETUP_Param_RRVV f;
    f.show();
    f.FormShow();
    pulsa(f.BB_Editar);
    host.verifyAllShown();
    ASSERT_EQ(f.CE_LimiteHijo_1->Text.get(), "17.6");
    f.CE_LimiteHijo_1->selectAll();
    QTest::keyClicks(f.CE_LimiteHijo_1, "18");
    ASSERT_EQ(f.CE_LimiteHijo_1->Text.get(), "18");
    host.expectMessage("Se grabaran los parametros del mes de " + periodo + ". ¿Desea continuar?",
                       ui::MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    host.expectMessage("Se han actualizado los parámetros de " + periodo);
    pulsa(f.BB_Grabar);
    host.verifyAllShown();
    // The saved rows are those of group 2. DISTINCT folds equal values, so a single "18" means
    // that no row of the group kept 17.6.
    EXPECT_EQ(server.query("SELECT DISTINCT EdadLimiteHijos_1 FROM parametros WHERE ID_GRUPO_PARAM = 2"),
              (std::vector<std::vector<std::string>>{{"18"}}));
}

TEST_F(EstadoPantalla, UnInsertarMesFallidoDevuelveLaPantallaRecienAbiertaTalCual)
{
    const auto [mes, periodo] = mesSiguiente();
    struct Caso {
        std::string tabla;  // made unreadable while the month is read
        std::string aviso;  // what the load says of it
        bool caja;          // a plain box rather than an information message
    };
    // Two tables read by different parts of the load, each with its own first notice. Both
    // failures must end in the same closing message and the same restored screen.
    const std::vector<Caso> casos = {
        {"rentabilidades", "Error", true},
        {"rentab_afp", "Problemas para obtener los datos. Informe al Administrador", false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.tabla);
        TF_SETUP_Param_RRVV f;
        f.show();
        f.FormShow();
        host.verifyAllShown();
        // Taken once the opening is complete and before the table is moved, so it records a screen
        // that loaded normally.
        const std::vector<std::string> antes = Estado(f);

        // With the table renamed its queries fail outright, whereas an emptied table would merely
        // return no rows.
        server.exec("ALTER TABLE " + caso.tabla + " RENAME TO " + caso.tabla + "_fuera");
        preguntaMes(mes);
        if (caso.caja) host.expectBox(caso.aviso);
        else host.expectMessage(caso.aviso);
        // Follows the block's own notice, so the user gets two messages: what failed, then that
        // the recovery as a whole did not work.
        host.expectMessage("Problemas en la recuperacion de la Informacion. Avise al Administrador");
        pulsa(f.BB_Manual);
        host.verifyAllShown();
        EXPECT_TRUE(host.hourglassBalanced());
        EXPECT_EQ(Diferencias(antes, Estado(f)), std::vector<std::string>{});

        // Nothing is lost: once the month reads, it can be created.
        server.exec("ALTER TABLE " + caso.tabla + "_fuera RENAME TO " + caso.tabla);
        // The table is back under its name, which also leaves the server whole for the next case.
        // The month is loaded but not saved, so that case can insert the same one.
        insertaMes(f, mes);
        host.verifyAllShown();
        // Edit mode and a loaded value together show that the earlier failure left nothing that
        // blocks a new attempt on the same form.
        EXPECT_EQ(ConsEdit, 2);
        EXPECT_EQ(f.CE_PM_SBS->Text.get(), "415.00");
    }
}

}  // namespace
