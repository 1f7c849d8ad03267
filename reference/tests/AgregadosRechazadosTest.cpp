// Adds the server refuses on the catalogue screens, against a real server:
// nothing is stored, everything typed stays where it was (the branch's name
// and code, the geographic code dialog still open), and once the server
// takes it the same typing is stored.
#include <gtest/gtest.h>

#include "SETUP_AgregarUbigeo.h"
#include "SETUP_Sucursales.h"
#include "SETUP_Ubigeos.h"
#include "SesionPrueba.h"
#include "TestServer.h"
#include "ui/testing/ScriptedHost.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;
using ui::MsgDlgType;

// Holds the server, the session opened on it and the scripted answers for messages. The session
// takes the server by reference, so the server must stay declared first: members are built in
// order and destroyed in reverse.
class AgregadosRechazados : public ::testing::Test {
protected:
    void rechaza(const std::string& tabla)
    {
        // The trigger aborts the insert inside the database, so the screen meets a real server
        // error rather than a simulated one. Its name is fixed: acepta must drop it before another
        // table can be refused.
        server.exec("CREATE TRIGGER rechaza_alta BEFORE INSERT ON " + tabla +
                    " BEGIN SELECT RAISE(ABORT, 'rechazado'); END");
    }
    void acepta() { server.exec("DROP TRIGGER rechaza_alta"); }

    zoztest::TestServer server;
    SesionPrueba sesion{server};
    ui::ScriptedHost host;
};

TEST_F(AgregadosRechazados, LaSucursalRechazadaQuedaEscrita)
{
    TF_SETUP_Sucursales f;
    f.FormShow();
    // Taken before the refusal, so the later comparison covers the whole table and not just the
    // new name.
    const Rows antes = server.query("SELECT * FROM sucursales ORDER BY 1");
    rechaza("sucursales");
    f.TE_Sucu->Text = "CUSCO";
    f.TE_CodigoSucursal->Text = "CUS01";
    // The messages are declared before the click because they are answered while BB_AgregarClick
    // runs. The same steps serve the refused and the accepted attempt, and only the final message
    // differs.
    const auto agrega = [&](const std::string& mensaje) {
        host.expectMessage("Agregara la Sucursal CUSCO. ¿Desea Continuar?", MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        host.expectMessage(mensaje);
        f.BB_AgregarClick();
        host.verifyAllShown();
    };
    agrega("No se pudo actualizar la informacion.");
    EXPECT_EQ(server.query("SELECT * FROM sucursales ORDER BY 1"), antes);
    EXPECT_EQ(f.TE_Sucu->Text, "CUSCO");
    EXPECT_EQ(f.TE_CodigoSucursal->Text, "CUS01");

    acepta();
    // Nothing is typed again between the two attempts, so the row stored comes from the text that
    // survived the refusal.
    agrega("Se ha actualizado exitosamente la informacion");
    EXPECT_EQ(server.query("SELECT NOMBRE_SUCURSAL, CODIGO_SUCURSAL FROM sucursales WHERE NOMBRE_SUCURSAL = 'CUSCO'"),
              (Rows{{"CUSCO", "CUS01"}}));
    // The fields are emptied after a successful save, the opposite of what the refused attempt
    // must do.
    EXPECT_EQ(f.TE_Sucu->Text, "");
    EXPECT_EQ(f.TE_CodigoSucursal->Text, "");
}

TEST_F(AgregadosRechazados, ElUbigeoRechazadoDejaElDialogoAbiertoConLoEscrito)
{
    // Building the list loads Datos_Ubigeos, against which the dialog checks a new code, so it
    // comes before the dialog.
    TF_SETUP_Ubigeos f;
    f.FormShow();
    rechaza("ubigeos");
    TF_SETUP_AgregarUbigeo d(&f);
    d.TE_IdUbigeo->Text = "080101";
    d.TE_Dept->Text = "CUSCO";
    d.TE_Prov->Text = "CUSCO";
    d.TE_Distri->Text = "WANCHAQ";
    host.expectMessage("No se pudo actualizar la informacion.");
    d.BB_AgregarClick();
    host.verifyAllShown();
    // A ModalResult still at mrNone is how the test sees that the dialog didn't close; the
    // accepted attempt below sets mrOk.
    EXPECT_EQ(d.ModalResult, ui::mrNone) << "the dialog stays open";
    EXPECT_EQ(d.TE_Distri->Text, "WANCHAQ");
    EXPECT_EQ(server.query("SELECT COUNT(*) FROM ubigeos WHERE UBIGEO = '080101'"), (Rows{{"0"}}));

    acepta();
    host.expectMessage("Se ha actualizado exitosamente la informacion");
    d.BB_AgregarClick();
    host.verifyAllShown();
    EXPECT_EQ(d.ModalResult, ui::mrOk);
    EXPECT_EQ(server.query("SELECT DEPTO, PROVINCIA, DISTRITO FROM ubigeos WHERE UBIGEO = '080101'"),
              (Rows{{"CUSCO", "CUSCO", "WANCHAQ"}}));
}

}  // namespace
