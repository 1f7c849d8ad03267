// The capital-stock screen and its dialogs against a real server: inserting
// and correcting a month's two values, the checks of both dialogs, and the
// download.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include "COT_GENERALES.h"
#include "LeeLibro.h"
#include "ReferenciaMensualSupport.h"
#include "SETUP_CAP_SOCIAL.h"
#include "SETUP_Editar_CapSocial.h"
#include "SETUP_Inserta_Cap_Social.h"
#include "SesionPrueba.h"
#include "TestServer.h"
#include "ui/testing/ScriptedHost.h"

namespace fs = std::filesystem;
using namespace referencia_prueba;
using Rows = std::vector<std::vector<std::string>>;

namespace {

// A test queues the dialogs and messages it expects on the host, in the order they will appear,
// and only then calls the button's handler, which runs through all of them before it returns. The
// server holds what the screen stored, so results are read back with SQL as well as from the grid.
class SETUP_CAP_SOCIALPantalla : public ::testing::Test {
protected:
    // Seeds one month directly, as a row in force ('S'). The date carries no time, so its length
    // is 10, which the later check on FECHA_CREADO counts on. The values are pasted between quotes
    // into the SQL, so they must be plain numbers.
    void valores(int anno, int mes, const std::string& capital, const std::string& patrimonio)
    {
        server.exec("INSERT INTO capital_social (MES, ANNO, ID_USUARIO, FECHA_CREADO, CAPITAL_SOCIAL, PATRIMONIO, "
                    "ID_VIGENTE) VALUES (" +
                    std::to_string(mes) + ", " + std::to_string(anno) + ", 1, '2024-01-01', '" + capital + "', '" +
                    patrimonio + "', 'S')");
    }

    // The order of these members matters: the session is built on the server, so the server must
    // be constructed first and destroyed last.
    zoztest::TestServer server;
    SesionPrueba sesion{server};
    ui::ScriptedHost host;
};

TEST_F(SETUP_CAP_SOCIALPantalla, InsertarYCorregirUnMes)
{
    valores(2024, 1, "245000000", "381250000.5");

    TF_Setup_CAP_SOCIAL f;
    // The form opens on the server's year, which need not be 2024, so the test picks 2024 itself
    // to get fixed month labels.
    EXPECT_EQ(f.CB_Anno->Items[0], std::to_string(AnnoServidor(server)));
    EligeAnno(f, "2024");
    EXPECT_EQ(f.SG_CapSocial->Cells[1][0].str(), "Cap.Social");
    EXPECT_EQ(f.SG_CapSocial->Cells[2][0].str(), "Patrimonio");
    // Cells are addressed as column, then row. Row 0 holds the headings and row n holds month n,
    // so [2][1] is January's second value: 381250000.5 shown with thousands separators and three
    // decimals.
    EXPECT_EQ(f.SG_CapSocial->Cells[1][1].str(), "245,000,000.000");
    EXPECT_EQ(f.SG_CapSocial->Cells[2][1].str(), "381,250,000.500");

    std::string etiqueta;
    // The lambda plays the user while BB_InsertarClick has the dialog open. The label is copied
    // out because the dialog cannot be looked at once the handler has returned.
    host.expectModal<TF_SETUP_Inserta_CapSocial>([&](TF_SETUP_Inserta_CapSocial& d) {
        etiqueta = d.LB1->text().toStdString();
        d.CE_CapSocial_Nuevo->Text = "245000000.00";
        d.CE_Patrimonio_Nuevo->Text = "382733500.75";
        d.BB_GrabarClick();
    });
    // Nobody picks the month: with January already filled, the insertion goes to February, the
    // first month without values. The two spaces before the year belong to the label.
    host.expectMessage("Grabara un nuevo valor de Cap.Social y Patrimonio para el mes de Febrero  2024. ¿Desea Continuar?",
                       ui::MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    host.expectMessage("Se ha actualizado exitosamente la informacion");
    f.BB_InsertarClick();
    EXPECT_EQ(etiqueta, "Ingresara el Valor del Cap.Social de Febrero  2024");
    EXPECT_EQ(f.SG_CapSocial->Cells[2][2].str(), "382,733,500.750");

    // The signal carries no row number, so Row has to be set before the click is emitted.
    f.SG_CapSocial->Row = 1;
    emit f.SG_CapSocial->OnClick();
    ASSERT_TRUE(f.BB_Editar->isEnabled());
    std::vector<std::string> mostrados;
    host.expectModal<TF_SETUP_Editar_CapSocial>([&](TF_SETUP_Editar_CapSocial& d) {
        mostrados = {d.TE_Mes->Text, d.CE_CapSocial_Antiguo->Text, d.CE_Patrimonio_Antiguo->Text};
        d.CE_CapSocial_Nuevo->Text = "250000000";
        d.CE_Patrimonio_Nuevo->Text = "381300000.125";
        d.BB_GrabarClick();
    });
    host.expectMessage("Grabara un nuevo valor de Cap.Social y Patrimonio para el mes de Enero  2024. ¿Desea Continuar?",
                       ui::MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    host.expectMessage("Se ha actualizado exitosamente la informacion");
    f.BB_EditarClick();
    host.verifyAllShown();

    EXPECT_EQ(mostrados, (std::vector<std::string>{"Enero  2024", "245,000,000.000", "381,250,000.500"}));
    // Ordered by key, the rows show that a correction does not overwrite: January's first row
    // stays with 'N' and a third row takes over with 'S'. A length of 19 is a date with time,
    // stamped by the insert dialog; 10 is the date alone, stamped by the edit dialog. The typed
    // 245000000.00 is stored without its zeros.
    EXPECT_EQ(server.query("SELECT MES, CAPITAL_SOCIAL, PATRIMONIO, ID_VIGENTE, ID_USUARIO, length(FECHA_CREADO) "
                           "FROM capital_social ORDER BY ID_CAPITAL"),
              (Rows{{"1", "245000000", "381250000.5", "N", "1", "10"},
                    {"2", "245000000", "382733500.75", "S", std::to_string(sesion.usuario()), "19"},
                    {"1", "250000000", "381300000.125", "S", std::to_string(sesion.usuario()), "10"}}));
    EXPECT_EQ(f.SG_CapSocial->Cells[1][1].str(), "250,000,000.000");
}

TEST_F(SETUP_CAP_SOCIALPantalla, EditarUnMesSinValores)
{
    valores(2024, 1, "1", "2");
    TF_Setup_CAP_SOCIAL f;
    EligeAnno(f, "2024");
    f.SG_CapSocial->Row = 1;
    emit f.SG_CapSocial->OnClick();
    // June has no values. The handler must refuse by itself, so the message is the only thing
    // scripted and no edit dialog is expected.
    f.SG_CapSocial->Row = 6;
    emit f.SG_CapSocial->OnClick();
    host.expectMessage("Error: Para editar Cap.Social primero debe ser ingresado");
    f.BB_EditarClick();
    host.verifyAllShown();
}

TEST_F(SETUP_CAP_SOCIALPantalla, DescargaElAnnoComoSeMuestra)
{
    valores(2024, 1, "245000000", "381250000.5");
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const fs::path libro = fs::path(carpeta.path().toStdString()) / "capital.xlsx";

    TF_Setup_CAP_SOCIAL f;
    EligeAnno(f, "2024");
    // The click is handed over as a lambda so that the save dialog can be scripted before it runs.
    // The returned expectation keeps the title and file name the screen offered.
    ui::Expectation& guardar = Descarga(host, libro, [&] { f.BB_DescargarClick(); });

    EXPECT_EQ(guardar.offered().Title, "Descarga de CAP.SOCIAL");
    EXPECT_EQ(guardar.offered().FileName, "CAPITAL_SOCIAL");
    const nlohmann::json celdas = LeeCeldas(libro);
    EXPECT_EQ(celdas["A1"], "MES");
    EXPECT_EQ(celdas["B1"], "CAP.SOCIAL");
    EXPECT_EQ(celdas["C1"], "PATRIMONIO");
    EXPECT_EQ(celdas["A2"], "Enero  2024");
    // The cells hold numbers, not the grid's text: January reads 245000000 here and
    // 245,000,000.000 on screen.
    EXPECT_EQ(celdas["B2"], 245000000);
    EXPECT_EQ(celdas["C2"], 381250000.5);
    EXPECT_EQ(celdas["A13"], "Diciembre  2024");
    // February has no values, so its cell is absent instead of zero. It is tested with contains
    // because operator[] on a const json needs the key to exist.
    EXPECT_FALSE(celdas.contains("B3"));
}

// The checks of the two typed values, in their order, in both dialogs; both
// refused are named at once, each with its reason.
TEST(SETUP_CAP_SOCIALRevision, LasRevisionesVanEnOrdenConSusMensajes)
{
    struct Caso {
        std::string capital, patrimonio, mensaje;
    };
    const std::string noNumero = "Uno de los valores ingresados no corresponde a un  numero.Intente nuevamente.";
    const std::string noPositivo = "Los valores ingresados deben ser mayores que cero.";
    const std::string decimales = "Uno de los valores ingresados tiene mas de 3 decimales.Intente nuevamente.";
    // The checks run as number, then positive, then decimals, and each field reports the first one
    // it fails. The messages follow the order of the checks before that of the fields: with 0 and
    // an empty Patrimonio, the empty field comes first because it fails the earlier check. 6.125
    // has exactly three decimals and passes.
    const std::vector<Caso> casos = {
        {"", "5", noNumero + " Campo: Cap.Social."},
        {"5", "", noNumero + " Campo: Patrimonio."},
        {"0", "", noNumero + " Campo: Patrimonio.\r" + noPositivo + " Campo: Cap.Social."},
        {"5 5", "5", noNumero + " Campo: Cap.Social."},
        {"0", "5", noPositivo + " Campo: Cap.Social."},
        {"5", "0", noPositivo + " Campo: Patrimonio."},
        {"5", "-0.25", noPositivo + " Campo: Patrimonio."},
        {"5.1234", "0", noPositivo + " Campo: Patrimonio.\r" + decimales + " Campo: Cap.Social."},
        {"x", "y", noNumero + " Campo: Cap.Social.\r" + noNumero + " Campo: Patrimonio."},
        {"5", "5.1234", decimales + " Campo: Patrimonio."},
        {"5.1234", "5", decimales + " Campo: Cap.Social."},
        {"5.5", "6.125", "Grabara un nuevo valor de Cap.Social y Patrimonio para el mes de Mayo  2024. ¿Desea Continuar?"},
    };
    // The dialogs take their month from these globals, which the test sets itself since no screen
    // is open here. They keep these values after the test ends.
    SETUP_CAP_SOCIAL::Mes = 5;
    SETUP_CAP_SOCIAL::Anno = 2024;
    SETUP_CAP_SOCIAL::MesInserta1 = "Mayo  2024";
    for (const Caso& c : casos) {
        // The one accepted pair is recognised by its question. It is answered No, so no save is
        // attempted in a test that starts no server.
        const bool pregunta = c.mensaje.starts_with("Grabara");
        const ui::MsgDlgType tipo = pregunta ? ui::MsgDlgType::Confirmation : ui::MsgDlgType::Information;
        ui::ScriptedHost host;
        host.expectModal<TF_SETUP_Inserta_CapSocial>([&](TF_SETUP_Inserta_CapSocial& d) {
            d.CE_CapSocial_Nuevo->Text = c.capital;
            d.CE_Patrimonio_Nuevo->Text = c.patrimonio;
            d.BB_GrabarClick();
        });
        host.expectMessage(c.mensaje, tipo).answer(pregunta ? ui::mrNo : ui::mrOk);
        host.expectModal<TF_SETUP_Editar_CapSocial>([&](TF_SETUP_Editar_CapSocial& d) {
            d.CE_CapSocial_Nuevo->Text = c.capital;
            d.CE_Patrimonio_Nuevo->Text = c.patrimonio;
            d.BB_GrabarClick();
        });
        host.expectMessage(c.mensaje, tipo).answer(pregunta ? ui::mrNo : ui::mrOk);
        TF_SETUP_Inserta_CapSocial inserta;
        // The scripted user never closes the dialog, not even after a refusal; the test counts on
        // ShowModal returning once the lambda has ended.
        inserta.ShowModal();
        TF_SETUP_Editar_CapSocial edita;
        edita.ShowModal();
        host.verifyAllShown();
    }
}

}  // namespace
