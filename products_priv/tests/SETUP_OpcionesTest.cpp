// The option screen against a real server: the catalogues and the valid-option
// set, adding and disabling options, saving the set as a new group, and
// creating catalogue options of every type.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include "COT_GENERALES.h"
#include "RegistroMenu.h"
#include "SETUP_Opciones.h"
#include "SesionPrueba.h"
#include "TestServer.h"
#include "ui/testing/ScriptedHost.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;
using Textos = std::vector<std::string>;
using ui::MsgDlgType;

// Reads column 0 from row 0 down, because these grids have no header row. A type without options
// comes back as {" "} and not as an empty list, since the grid then keeps one blank row.
Textos Grilla(const TF_SETUP_Opciones::TPestana& p)
{
    Textos filas;
    for (int r = 0; r < p.Grilla->RowCount; ++r) filas.push_back(p.Grilla->Cells[0][r]);
    return filas;
}

// Returns the items in the order the selector shows them, so a comparison checks the sorting as
// well as the content.
Textos Selector(const TF_SETUP_Opciones::TPestana& p)
{
    Textos items;
    for (int i = 0; i < p.Selector->Items.Count(); ++i) items.push_back(p.Selector->Items[i]);
    return items;
}

// Gives each test its own server, a session on it and a scripted host for the dialogs. The forms
// are locals of the test bodies, so they are destroyed before the session and the server they talk
// to.
class SETUP_Opciones_Pantalla : public ::testing::Test {
protected:
    // The current set as stored: group, code, in the order written.
    Rows setVigente() const
    {
        // Retired rows are filtered out and ORDEN fixes the sequence, so an expected list also
        // pins the order in which the save wrote the options.
        return server.query("SELECT ID_GRUPO, ID_COD FROM opciones_validas WHERE VIGENTE = 'S' ORDER BY ORDEN");
    }

    // Must stay ahead of the session: members are built in declaration order and the session is
    // constructed from this server.
    zoztest::TestServer server;
    SesionPrueba sesion{server};
    ui::ScriptedHost host;
};

TEST_F(SETUP_Opciones_Pantalla, SeAbreDesdeElMenuConCatalogosYOpcionesValidas)
{
    // The callback has to be queued before the screen is opened, because it runs while the dialog
    // is up. It ends by calling the exit handler, which lets AbrePantalla return.
    host.expectModal<TF_SETUP_Opciones>([](TF_SETUP_Opciones& f) {
        EXPECT_EQ(F_SETUP_Opciones, &f);
        EXPECT_EQ(f.PC->count(), 6);
        EXPECT_EQ(f.PC->tabText(0).toStdString(), "Garan.");
        EXPECT_EQ(f.PC->tabText(1).toStdString(), "Doble Pen.");
        EXPECT_EQ(f.PC->tabText(2).toStdString(), "Temporal");
        // The selector offers the catalogue, while the grid checked further down holds the options
        // now valid. The two lists come from different tables and may differ.
        EXPECT_EQ(Selector(f.Pestana("PG")), (Textos{"5 años", "10 años"}));
        EXPECT_EQ(Selector(f.Pestana("TP")), (Textos{"5 años", "10 años", "15 años", "20 años"}))
            << "the lifetime TP is no option";
        EXPECT_EQ(Selector(f.Pestana("AJ")), (Textos{"0.00 %", "2.00 %"}));
        EXPECT_EQ(Selector(f.Pestana("GS")), (Textos{"S/. VAC 1,500.00 ( 3.00 % )", "US$ 1,000.00 ( 0.00 % )"}));
        // -1 means nothing is chosen yet. Adding in this state is refused with a warning.
        EXPECT_EQ(f.Pestana("PG").Selector->ItemIndex.get(), -1);
        EXPECT_EQ(Grilla(f.Pestana("DV")), (Textos{"50.00 %", "100.00 %"}));
        // isHidden() reports an explicit hide, so it also works for a form that was never shown;
        // isVisible() needs the window and its parents on screen.
        EXPECT_TRUE(f.Mensaje_Grabar->isHidden());
        EXPECT_TRUE(f.GB_1->isVisible());
        EXPECT_EQ(f.LB_Nombre->text().toStdString(), "Periodo a Agregar");
        f.SB_SalirClick();
    });
    AbrePantalla(F_SETUP_Opciones, nullptr);
    host.verifyAllShown();
}

TEST_F(SETUP_Opciones_Pantalla, LaVentanaConservaSuTamanoConCualquierTipoElegido)
{
    TF_SETUP_Opciones f;
    f.FormShow();
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    // Taken once the window is exposed, when the layout has settled its real size. A size read
    // earlier could differ for reasons unrelated to the chosen type.
    const QSize tamano = f.size();
    // Item 5 is the one that shows GB_3. Starting and ending with it covers hiding the box (5 to
    // 4) and bringing it back in one jump (0 to 5).
    for (int item : {5, 4, 3, 2, 1, 0, 5}) {
        SCOPED_TRACE(item);
        f.CB_OpcionAgrega->ItemIndex = item;
        f.Cambia_para_Agregar();
        // Layout changes are posted as events. Without this call a resize caused by the new type
        // would still be pending when the size is compared.
        QCoreApplication::processEvents();
        EXPECT_EQ(f.size(), tamano);
        EXPECT_EQ(f.GB_3->isVisible(), item == 5);
    }
}

TEST_F(SETUP_Opciones_Pantalla, UnTipoSinOpcionesValidasMuestraUnaFilaEnBlanco)
{
    // Done before FormShow so that the load itself finds no valid GS option. The catalogue rows in
    // codigos stay as they are.
    server.exec("DELETE FROM opciones_validas WHERE ID_COD LIKE 'GS%'");
    TF_SETUP_Opciones f;
    f.FormShow();
    EXPECT_EQ(Grilla(f.Pestana("GS")), (Textos{" "}));
    // The blank row is a placeholder and no option, so removing it gives this warning and never
    // reaches the confirmation.
    host.expectMessage("Debe seleccionar una opcion. Intente nuevamente", MsgDlgType::Warning);
    f.EliminaOpcion(f.Pestana("GS"));
    host.verifyAllShown();
}

TEST_F(SETUP_Opciones_Pantalla, AgregaUnaOpcionYRechazaLaRepetida)
{
    TF_SETUP_Opciones f;
    f.FormShow();
    auto& pg = f.Pestana("PG");
    // No selector item is chosen after the load, so the add stops here; the wording depends on the
    // type of the tab.
    host.expectMessage("Debe seleccionar un periodo garantizado.", MsgDlgType::Warning);
    f.AgregaOpcion(pg);

    pg.Selector->ItemIndex = 1;  // 10 años, already valid
    host.expectMessage("La opcion seleccionada ya esta incluida. Intente nuevamente", MsgDlgType::Warning);
    f.AgregaOpcion(pg);
    host.verifyAllShown();
    EXPECT_EQ(Grilla(pg), (Textos{"5 años", "10 años"}));
    // A refused add changes nothing, so the notice about unsaved changes must stay hidden.
    EXPECT_TRUE(f.Mensaje_Grabar->isHidden());

    // Taking PG5 out of the stored set and loading again makes it addable. The reference pg is
    // used on both sides of the second FormShow, so a reload must keep the same tab object.
    server.exec("DELETE FROM opciones_validas WHERE ID_COD = 'PG5'");
    f.FormShow();
    pg.Selector->ItemIndex = 0;
    f.AgregaOpcion(pg);
    // An added option goes to the end of the grid: 5 años lands after 10 años, although the
    // selector lists it first.
    EXPECT_EQ(Grilla(pg), (Textos{"10 años", "5 años"}));
    EXPECT_FALSE(f.Mensaje_Grabar->isHidden());
}

TEST_F(SETUP_Opciones_Pantalla, DeshabilitaLaSegundaDeTresYGrabaUnGrupoNuevo)
{
    // A third DB option gives the removed row a neighbour on each side. VALOR ends in a blank, yet
    // the grid shows "8 años" without one.
    server.exec("INSERT INTO codigos (COD, ID_COD, DESC_COD, ITEM_COD, VALOR, MEMO_MELER, MOD_POR) "
                "VALUES ('DB', 'DB8', '8', 8, ' años ', '08', '8')");
    server.exec("INSERT INTO opciones_validas (ID_GRUPO, ID_COD, ID_USUARIO, FECHA_CREADO) "
                "VALUES (1, 'DB8', 1, '2026-01-01 00:00:00')");
    TF_SETUP_Opciones f;
    f.FormShow();
    auto& db = f.Pestana("DB");
    ASSERT_EQ(Grilla(db), (Textos{"2 años", "5 años", "8 años"}));
    // Rows count from 0, so this is the second option, 5 años, and the question below must quote
    // that text.
    db.Grilla->Row = 1;
    host.expectMessage("Eliminara 5 años ¿Desea continuar?", MsgDlgType::Confirmation).answer(ui::mrYes);
    f.EliminaOpcion(db);
    host.verifyAllShown();
    EXPECT_EQ(Grilla(db), (Textos{"2 años", "8 años"}));
    EXPECT_FALSE(f.Mensaje_Grabar->isHidden());

    // A choice is left in a selector on purpose, so that its return to -1 after the save can be
    // seen.
    f.Pestana("PG").Selector->ItemIndex = 0;
    host.expectMessage("Grabara las opciones validas. ¿Desea continuar?", MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    host.expectMessage("Se ha guardado la informacion con exito.");
    f.BB_GrabarClick();
    host.verifyAllShown();
    EXPECT_TRUE(f.Mensaje_Grabar->isHidden());
    EXPECT_EQ(f.Pestana("PG").Selector->ItemIndex.get(), -1);
    // The stored group was 1, so the save writes group 2 with the whole set and not just the
    // change. The types follow one another as PG, DB, TP, AJ, DV, GS, and DB5 is gone.
    EXPECT_EQ(setVigente(), (Rows{{"2", "PG5"}, {"2", "PG10"}, {"2", "DB2"}, {"2", "DB8"}, {"2", "TP5"},
                                  {"2", "TP10"}, {"2", "AJ0.00"}, {"2", "AJ2.00"}, {"2", "DV050.00"},
                                  {"2", "DV100.00"}, {"2", "GS001"}, {"2", "GS002"}}));
    // This count does not filter on VIGENTE, so it would also reveal extra rows of group 2 stored
    // as retired. The smallest user number is that of the session.
    EXPECT_EQ(server.query("SELECT COUNT(*), MIN(ID_USUARIO) FROM opciones_validas WHERE ID_GRUPO = 2"),
              (Rows{{"12", "1"}}));
}

TEST_F(SETUP_Opciones_Pantalla, NoDeshabilitaUnaOpcionDeUnPlanVigente)
{
    // Plan 4 has a retired version 1 and a current version 2; plan 5 has just a retired version.
    // The rule must look at the version and not merely at the plan.
    server.exec("INSERT INTO planes (ID_PLAN, VERS, ID_VIGENTE) VALUES (4, 1, 'N'), (4, 2, 'S'), (5, 1, 'N')");
    // 'TP10 ' carries a trailing blank, and the check must still recognise it as TP10.
    server.exec("INSERT INTO planes_det (ID_PLAN, VERS, CODIGO) VALUES (4, 2, 'TP10 '), (5, 1, 'TP5')");
    TF_SETUP_Opciones f;
    f.FormShow();
    auto& tp = f.Pestana("TP");
    tp.Grilla->Row = 1;
    // The user is asked first and the plans are checked after the yes, so both messages appear, in
    // this order.
    host.expectMessage("Eliminara 10 años ¿Desea continuar?", MsgDlgType::Confirmation).answer(ui::mrYes);
    host.expectMessage("No puede deshabilitar esta opcion ya que esta incorporada en un plan vigente",
                       MsgDlgType::Warning);
    f.EliminaOpcion(tp);
    host.verifyAllShown();
    EXPECT_EQ(Grilla(tp), (Textos{"5 años", "10 años"}));
    EXPECT_TRUE(f.Mensaje_Grabar->isHidden());

    // Only a retired version holds TP5: it can go.
    tp.Grilla->Row = 0;
    host.expectMessage("Eliminara 5 años ¿Desea continuar?", MsgDlgType::Confirmation).answer(ui::mrYes);
    f.EliminaOpcion(tp);
    host.verifyAllShown();
    EXPECT_EQ(Grilla(tp), (Textos{"10 años"}));
}

TEST_F(SETUP_Opciones_Pantalla, ElPrimerGrupoEsElUnoYUnSetVacioSoloRetira)
{
    // With no row left there is no highest group to count from, and the next save must number its
    // group 1.
    server.exec("DELETE FROM opciones_validas");
    TF_SETUP_Opciones f;
    f.FormShow();
    f.Pestana("AJ").Selector->ItemIndex = 1;
    f.AgregaOpcion(f.Pestana("AJ"));
    host.expectMessage("Grabara las opciones validas. ¿Desea continuar?", MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    host.expectMessage("Se ha guardado la informacion con exito.");
    f.BB_GrabarClick();
    host.verifyAllShown();
    EXPECT_EQ(setVigente(), (Rows{{"1", "AJ2.00"}}));

    // This removes the last option, so the save that follows has no row to write and still reports
    // success.
    f.Pestana("AJ").Grilla->Row = 0;
    host.expectMessage("Eliminara 2.00 % ¿Desea continuar?", MsgDlgType::Confirmation).answer(ui::mrYes);
    f.EliminaOpcion(f.Pestana("AJ"));
    host.expectMessage("Grabara las opciones validas. ¿Desea continuar?", MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    host.expectMessage("Se ha guardado la informacion con exito.");
    f.BB_GrabarClick();
    host.verifyAllShown();
    EXPECT_EQ(setVigente(), Rows{});
    // The old row is retired and not deleted. A count of 1 also shows that the grid's blank
    // placeholder was not stored as an option.
    EXPECT_EQ(server.query("SELECT COUNT(*) FROM opciones_validas WHERE VIGENTE = 'N'"), (Rows{{"1"}}));
}

TEST_F(SETUP_Opciones_Pantalla, UnaOpcionTemporalNuevaSeOfreceYTieneSuTasaDeDescuento)
{
    TF_SETUP_Opciones f;
    f.FormShow();
    // The handler is called by hand after the index is set. It prepares the controls for the
    // chosen type, so the value is typed after it.
    f.CB_OpcionAgrega->ItemIndex = 1;
    f.Cambia_para_Agregar();
    f.CE_OpcionNueva->Text = "7";
    host.expectMessage("Agregara Periodo Temporal de 7.¿Desea continuar?", MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    host.expectMessage("Se ha creado la nueva opcion con exito.");
    // Shown after the success message: a new temporality also needs profiles and discount rates,
    // and the rows created for it hold zeros.
    host.expectMessage("Atencion: Debe inicializar los perfiles y las tasas de descuento en parametros");
    f.BitBtn1Click();
    host.verifyAllShown();
    // Sorted by number: 7 falls between 5 and 10. Sorted as text, "10" would come before "5".
    EXPECT_EQ(Selector(f.Pestana("TP")), (Textos{"5 años", "7 años", "10 años", "15 años", "20 años"}));
    EXPECT_EQ(f.CE_OpcionNueva->Text.get(), "0");

    // The version in force holds one discount row per temporality code, so
    // the parameter save still finds them complete.
    EXPECT_EQ(server.query("SELECT t.ID_TEMPORAL, t.TD_VAC, t.TD_NOMINALES, t.TD_USD "
                           "FROM tasa_descuento_priv t JOIN param_priv p USING (MES, ANNO, VERS) "
                           "WHERE p.ID_VIGENTE = 'S' AND t.ID_TEMPORAL = 'TP7'"),
              (Rows{{"TP7", "0", "0", "0"}}));
    // Counts TP codes without a discount row in the version in force. Zero means that the new code
    // and the older ones are covered alike.
    EXPECT_EQ(server.query("SELECT COUNT(*) FROM codigos c WHERE c.COD = 'TP' AND NOT EXISTS "
                           "(SELECT 1 FROM tasa_descuento_priv t JOIN param_priv p USING (MES, ANNO, VERS) "
                           " WHERE p.ID_VIGENTE = 'S' AND t.ID_TEMPORAL = c.ID_COD)"),
              (Rows{{"0"}}));
}

}  // namespace
