// The add-option dialog of the plan editor against a real server: only the
// valid options of the type are offered, an empty pick asks and then warns,
// a repeated option is refused, and a new one goes last in the plan's list.
#include <gtest/gtest.h>

#include "COT_GENERALES.h"
#include "SETUP_Agrega_Opc_Plan.h"
#include "SesionPrueba.h"
#include "Setup_Plan.h"
#include "TestServer.h"
#include "ui/testing/ScriptedHost.h"

namespace {

using ui::MsgDlgType;

// Each test runs the dialog without a user: the form's handlers are called directly, the options
// come from the server through the session, and the host supplies the expected messages and their
// answers. The type to add and the plan's lists are global, so SetUp puts them in a known state
// before a form reads them.
class SETUP_Agrega_Opc_Plan_Pantalla : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (auto& lista : Setup_Plan::OpcionesPlan) lista.clear();
        Setup_Plan::Tipo_a_Agregar = "PG";
    }
    zoztest::TestServer server;
    SesionPrueba sesion{server};
    ui::ScriptedHost host;
};

TEST_F(SETUP_Agrega_Opc_Plan_Pantalla, OfreceLasValidasYAgregaAlFinal)
{
    server.exec("INSERT INTO codigos (COD, ID_COD, DESC_COD, ITEM_COD, VALOR, MEMO_MELER, MOD_POR) "
                "VALUES ('PG', 'PG20', '20', 20, ' años ', '20', '20')");  // in the catalogue, not valid
    // The plan already holds PG10, which the dialog still offers; the repetition is refused on
    // adding, not hidden from the list.
    Setup_Plan::ListaDelTipo("PG") = {{"PG10", "10 años"}};
    TF_SETUP_Agrega_Opc_Plan f;
    f.FormShow();
    EXPECT_EQ(f.Titulo->text().toStdString(), "Elija opcion de Periodo Garantizado a Agregar");
    ASSERT_EQ(f.RX_Opciones->Items.Count(), 2);
    EXPECT_EQ(f.RX_Opciones->Items[0], "5 años");
    EXPECT_EQ(f.RX_Opciones->Items[1], "10 años");

    // Messages are scripted before the click that raises them. Nothing is selected yet, so the
    // option text is empty and two blanks remain after the colon; the warning comes after the user
    // has confirmed.
    host.expectMessage("Agregara al plan Periodo Garantizado:  ¿Desea continuar?", MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    host.expectMessage("Debe seleccionar Periodo Garantizado", MsgDlgType::Warning);
    f.BB_AgregarClick();
    host.verifyAllShown();

    f.RX_Opciones->ItemIndex = 1;
    host.expectMessage("Agregara al plan Periodo Garantizado: 10 años ¿Desea continuar?", MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    host.expectMessage("La opcion seleccionada ya esta incluida. Intente nuevamente", MsgDlgType::Warning);
    f.BB_AgregarClick();
    host.verifyAllShown();
    EXPECT_EQ(Setup_Plan::ListaDelTipo("PG").size(), 1u);
    // A refused option sets no result, unlike the accepted one further down, which ends with mrOk.
    EXPECT_EQ(f.ModalResult.get(), ui::mrNone);

    f.RX_Opciones->ItemIndex = 0;
    host.expectMessage("Agregara al plan Periodo Garantizado: 5 años ¿Desea continuar?", MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    f.BB_AgregarClick();
    host.verifyAllShown();
    ASSERT_EQ(Setup_Plan::ListaDelTipo("PG").size(), 2u);
    // PG5 lands behind PG10: new options are appended, not sorted.
    EXPECT_EQ(Setup_Plan::ListaDelTipo("PG")[1].Codigo, "PG5");
    EXPECT_EQ(Setup_Plan::ListaDelTipo("PG")[1].Etiqueta, "5 años");
    EXPECT_EQ(f.ModalResult.get(), ui::mrOk);
}

TEST_F(SETUP_Agrega_Opc_Plan_Pantalla, CadaTipoMuestraSuTexto)
{
    const std::vector<std::pair<std::string, std::string>> casos = {
        {"DB", "2 años"}, {"TP", "5 años"}, {"AJ", "0.00 %"}, {"DV", "50.00 %"},
        {"GS", "S/. VAC 1,500.00 ( 3.00 % )"}};
    for (const auto& [tipo, primero] : casos) {
        SCOPED_TRACE(tipo);
        // The type has to be set before FormShow, which loads the options for it; a new form per
        // type starts with an empty list.
        Setup_Plan::Tipo_a_Agregar = tipo;
        TF_SETUP_Agrega_Opc_Plan f;
        f.FormShow();
        ASSERT_GE(f.RX_Opciones->Items.Count(), 1);
        EXPECT_EQ(f.RX_Opciones->Items[0], primero);
    }
}

TEST_F(SETUP_Agrega_Opc_Plan_Pantalla, UnaConsultaFallidaSoloDejaCerrar)
{
    // Renaming the table makes the options query fail. The dialog then reports it, still shows its
    // title and leaves just the exit button usable, so nothing can be added from a list that was
    // not loaded.
    server.exec("ALTER TABLE opciones_validas RENAME TO opciones_validas_aparte");
    TF_SETUP_Agrega_Opc_Plan f;
    host.expectMessage("Problemas para realizar la operacion.");
    f.FormShow();
    host.verifyAllShown();
    EXPECT_FALSE(f.BB_Agregar->isEnabled());
    EXPECT_TRUE(f.SB_Salir->isEnabled());
    EXPECT_EQ(f.Titulo->text().toStdString(), "Elija opcion de Periodo Garantizado a Agregar");
    EXPECT_TRUE(Setup_Plan::ListaDelTipo("PG").empty());
}

}  // namespace
