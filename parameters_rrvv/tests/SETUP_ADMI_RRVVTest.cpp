// Administration parameters: the month "Insertar" prepares (against a
// stand-in server), and the checks and versioned saves on a real one: typed
// numbers read one way, a value left as shown stored as the server held it.
#include <gtest/gtest.h>

#include <QTest>

#include "COT_GENERALES.h"
#include "CamposPrueba.h"
#include "RecordingPeer.h"
#include "RegistroMenu.h"
#include "RegistroServidorSupport.h"
#include "SETUP_ADMI_RRVV.h"
#include "SesionPrueba.h"
#include "TestServer.h"
#include "ui/testing/ScriptedHost.h"

namespace {

using namespace SETUP_ADMI_RRVV;
using Rows = std::vector<std::vector<std::string>>;

const char* const Nombres[] = {"", "Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio",
                               "Julio", "Agosto", "Septiembre", "Octubre", "Noviembre", "Diciembre"};

TEST(AdministracionInsertar, ElMesQuePrepara)
{
    struct Caso {
        std::string nombre;
        Rows meses;  // "Q_Meses_Admin"
        int mes, anno;
    };
    const std::vector<Caso> casos = {
        {"diciembre a enero", {{"12", "2019", "Diciembre 2019"}, {"11", "2019", "Noviembre 2019"}}, 1, 2020},
        {"el ultimo de varios años",
         {{"1", "2020", "Enero 2020"}, {"12", "2019", "Diciembre 2019"}, {"3", "2018", "Marzo 2018"}}, 2, 2020},
        {"sin meses: el mes del servidor", {}, 5, 2026},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        RecordingPeer peer;
        ClientePeer cliente{peer};
        ui::ScriptedHost host;
        peer.setScript([&caso](const RecordedCall& call) {
            const std::string s = Sentencia(call);
            if (s == "Q_Meses_Admin") return PeerAnswer::rows(caso.meses);
            if (s == "Q_FechaSystem") return PeerAnswer::rows({{"17/05/2026 10:00:00"}});
            if (s == "Q_MesIPC") {
                const int mes = std::stoi(Parametros(call).at(0).second);
                return PeerAnswer::rows({{std::to_string(mes), Nombres[mes]}});
            }
            return PeerAnswer::result("Exito");
        });
        TF_SETUP_ADMI_RRVV f;
        f.FormShow();
        EXPECT_EQ(f.CB_Mes_Anno->Items.Count(), static_cast<int>(caso.meses.size()));
        f.BB_Insertar1Click();
        EXPECT_EQ(MesGraba, caso.mes);
        EXPECT_EQ(AnnoGraba, caso.anno);
        EXPECT_EQ(f.LB_Inserta->text().toStdString(),
                  std::string("Insertara datos de ") + Nombres[caso.mes] + " de " + std::to_string(caso.anno));
        EXPECT_TRUE(f.BB_Grabar->isEnabled());
        EXPECT_FALSE(f.CE_GS->ReadOnly.get());
    }
}

class Administracion : public ::testing::Test {
protected:
    void SetUp() override { Restablece(); }

    // November 2019 and December 2019, each with one current row.
    void Restablece() const
    {
        server.exec("DELETE FROM param_admin_rrvv");
        server.exec("INSERT INTO param_admin_rrvv VALUES (1, 11, 2019, 'S', 4, 4850, 1, '2019-11-01 09:00:00', 'N'), "
                    "(2, 12, 2019, 'S', 4, 4900, 1, '2019-12-01 09:00:00', 'S')");
    }

    zoztest::TestServer server;
    SesionPrueba sesion{server};
    ui::ScriptedHost host;
};

TEST_F(Administracion, LasRevisionesEnSuOrden)
{
    struct Caso {
        std::string gasto, salud;
        int retiene;
        std::string mensaje;
    };
    const std::vector<Caso> casos = {
        // Both refused are named at once, each with its reason.
        {"abc", "x", -1,
         "Gasto de Sepelio no corresponde a numero valido.\rCampo: Gasto de Sepelio (S/.) no corresponde a un numero."
         "\rPorcentaje Salud no corresponde a numero valido.\rCampo: Porcent. Retencion ESSALUD (%) no corresponde a "
         "un numero."},
        {"-5", "100.5", -1,
         "Gasto de Sepelio no corresponde a numero valido.\rCampo: Gasto de Sepelio (S/.) no puede ser negativo."
         "\rPorcentaje Salud no corresponde a numero valido.\rCampo: Porcent. Retencion ESSALUD (%) debe estar entre 0 "
         "y 100."},
        {"-5", "4", 0, "Gasto de Sepelio no corresponde a numero valido.\rCampo: Gasto de Sepelio (S/.) no puede ser negativo."},
        {"1234.567", "4", 0,
         "Gasto de Sepelio no corresponde a numero valido.\rCampo: Gasto de Sepelio (S/.) admite a lo mas 2 decimales."},
        {"0", "x", -1,
         "Porcentaje Salud no corresponde a numero valido.\rCampo: Porcent. Retencion ESSALUD (%) no corresponde a un numero."},
        {"0", "100.5", -1,
         "Porcentaje Salud no corresponde a numero valido.\rCampo: Porcent. Retencion ESSALUD (%) debe estar entre 0 y 100."},
        {"0", "0", -1, "Debe seleccionar tipo retencion ESSALUD."},
    };
    TF_SETUP_ADMI_RRVV f;
    f.FormShow();
    f.BB_Insertar1Click();
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.gasto + "/" + caso.salud);
        f.CE_GS->Text = caso.gasto;
        f.CE_SAlud->Text = caso.salud;
        f.RX_RetieneESSALUD->ItemIndex = caso.retiene;
        host.expectMessage(caso.mensaje);
        f.BB_GrabarClick();
        host.verifyAllShown();
    }
    EXPECT_EQ(server.query("SELECT COUNT(*) FROM param_admin_rrvv"), (Rows{{"2"}}));

    // Zero passes both checks.
    f.RX_RetieneESSALUD->ItemIndex = 1;
    host.expectMessage("Grabacion realizada con exito.");
    f.BB_GrabarClick();
    host.verifyAllShown();
    EXPECT_EQ(server.query("SELECT NUM_PARAM, MES_PARAM, ANNO_PARAM, ID_VIGENTE, PORCENT_SALUD, GASTO_SEPELIO, "
                           "USUARIO_ING, RETIENE_SALUD FROM param_admin_rrvv WHERE NUM_PARAM = 3"),
              (Rows{{"3", "1", "2020", "S", "0", "0", std::to_string(sesion.usuario()), "N"}}));
    EXPECT_EQ(f.CB_Mes_Anno->Items.Count(), 3);
    EXPECT_FALSE(f.BB_Grabar->isEnabled());
}

TEST_F(Administracion, EditarGuardaUnaVersionNuevaDelMesConDosDecimales)
{
    host.expectModal<TF_SETUP_ADMI_RRVV>([this](TF_SETUP_ADMI_RRVV& f) {
        ASSERT_EQ(f.CB_Mes_Anno->Items.Count(), 2);
        EXPECT_EQ(f.CB_Mes_Anno->Items[0], "Diciembre 2019");
        f.CB_Mes_Anno->ItemIndex = 0;
        f.CB_Mes_AnnoClick();
        EXPECT_EQ(f.CE_GS->Text.get(), "4,900.00");
        EXPECT_EQ(f.RX_RetieneESSALUD->ItemIndex.get(), 0);
        f.BB_EditarClick();
        EXPECT_EQ(f.LB_Inserta->text().toStdString(), "Editara datos de Diciembre de 2019");
        f.CE_GS->Text = "1234.57";
        host.expectMessage("Grabacion realizada con exito.");
        f.BB_GrabarClick();
        f.SB_SalirClick();
    });
    AbrePantalla(F_SETUP_ADMI_RRVV, nullptr);
    host.verifyAllShown();
    EXPECT_EQ(server.query("SELECT NUM_PARAM, MES_PARAM, ANNO_PARAM, ID_VIGENTE, GASTO_SEPELIO, RETIENE_SALUD "
                           "FROM param_admin_rrvv ORDER BY NUM_PARAM"),
              (Rows{{"1", "11", "2019", "S", "4850", "N"},
                    {"2", "12", "2019", "N", "4900", "S"},
                    {"3", "12", "2019", "S", "1234.57", "S"}}));
}

TEST_F(Administracion, SinPanelDeTituloYUnaGrabacionRechazadaQuedaEnIngreso)
{
    server.exec("CREATE TRIGGER rechaza_admin BEFORE INSERT ON param_admin_rrvv "
                "BEGIN SELECT RAISE(ABORT, 'rechazado'); END");
    const Rows antes = server.query("SELECT * FROM param_admin_rrvv ORDER BY NUM_PARAM");
    TF_SETUP_ADMI_RRVV f;
    EXPECT_EQ(f.findChild<QLabel*>("Panel1"), nullptr) << "the screen has no title panel";
    f.FormShow();
    f.CB_Mes_Anno->ItemIndex = 0;
    f.CB_Mes_AnnoClick();
    f.BB_EditarClick();
    f.CE_GS->Text = "5000";
    host.expectMessage("No se pudo actualizar la información. Intente nuevamente.");
    f.BB_GrabarClick();
    host.verifyAllShown();
    EXPECT_EQ(server.query("SELECT * FROM param_admin_rrvv ORDER BY NUM_PARAM"), antes);
    EXPECT_TRUE(f.BB_Grabar->isEnabled()) << "the entry stays";
    EXPECT_FALSE(f.CE_GS->ReadOnly.get());
    EXPECT_EQ(f.CE_GS->Text.get(), "5,000.00");
    EXPECT_TRUE(f.LB_Inserta->isVisibleTo(&f));
}

TEST_F(Administracion, UnNumeroTecleadoSeLeeDeUnaSolaManera)
{
    const std::string noEsGasto =
        "Gasto de Sepelio no corresponde a numero valido.\rCampo: Gasto de Sepelio (S/.) no corresponde a un numero.";
    const std::string noEsSalud = "Porcentaje Salud no corresponde a numero valido.\rCampo: Porcent. Retencion "
                                  "ESSALUD (%) no corresponde a un numero.";
    auto escriba = [](const std::string& miles, const std::string& coma, const std::string& decimal) {
        return " Escriba \"" + miles + "\" o \"" + coma + ".00\" si son miles, o \"" + decimal +
               "\" si la coma es decimal.";
    };
    struct Caso {
        std::string gasto;  // typed key by key into the shown "4,900.00"; "<" is Backspace
        std::string salud;  // typed over the shown "4.00"; empty: left as shown
        std::string mensaje;  // empty: saved
        std::string gastoGrabado, saludGrabado;
    };
    const std::vector<Caso> casos = {
        {"4,950", "", noEsGasto + escriba("4950", "4,950", "4.950"), "", ""},  // a comma before three digits is never guessed
        {"<<<", "", noEsGasto + escriba("4900", "4,900", "4.900"), "", ""},    // "4,900.00" trimmed to "4,900"
        {"2,000", "", noEsGasto + escriba("2000", "2,000", "2.000"), "", ""},
        {"4,950.5", "", "", "4950.5", "4"},        // with a point the comma groups thousands
        {"1,234,567", "", "", "1234567", "4"},     // commas that can only group thousands
        {"4950", "3,8", "", "4950", "3.8"},        // a comma that can only be the decimal mark
        {"4950", "4,125", noEsSalud + escriba("4125", "4,125", "4.125"), "", ""},
        {"4950", "0,500", "", "4950", "0.5"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.gasto + " / " + caso.salud);
        Restablece();
        TF_SETUP_ADMI_RRVV f;
        f.show();
        f.FormShow();
        f.CB_Mes_Anno->ItemIndex = 0;  // Diciembre 2019
        f.CB_Mes_AnnoClick();
        f.BB_EditarClick();
        ASSERT_EQ(f.CE_GS->Text.get(), "4,900.00");
        if (caso.gasto.front() == '<') {
            QTest::keyClick(f.CE_GS, Qt::Key_End);
            for (std::size_t i = 0; i < caso.gasto.size(); ++i) QTest::keyClick(f.CE_GS, Qt::Key_Backspace);
            EXPECT_EQ(f.CE_GS->Text.get(), "4,900");
        } else {
            f.CE_GS->Text = "";
            QTest::keyClicks(f.CE_GS, QString::fromStdString(caso.gasto));
            EXPECT_EQ(f.CE_GS->Text.get(), caso.gasto) << "the comma stays as typed";
        }
        if (!caso.salud.empty()) {
            f.CE_SAlud->Text = "";
            QTest::keyClicks(f.CE_SAlud, QString::fromStdString(caso.salud));
        }
        const Rows antes = server.query("SELECT * FROM param_admin_rrvv ORDER BY NUM_PARAM");
        const auto desde = param_prueba::LlamadasServidor(server).size();
        host.expectMessage(caso.mensaje.empty() ? "Grabacion realizada con exito." : caso.mensaje);
        f.BB_GrabarClick();
        host.verifyAllShown();
        if (!caso.mensaje.empty()) {
            EXPECT_EQ(server.query("SELECT * FROM param_admin_rrvv ORDER BY NUM_PARAM"), antes);
            EXPECT_TRUE(param_prueba::LlamadasDesde(server, desde).empty()) << "nothing is sent";
            EXPECT_TRUE(f.BB_Grabar->isEnabled()) << "the entry stays";
            continue;
        }
        EXPECT_EQ(server.query("SELECT GASTO_SEPELIO, PORCENT_SALUD FROM param_admin_rrvv "
                               "WHERE MES_PARAM = 12 AND ANNO_PARAM = 2019 AND ID_VIGENTE = 'S'"),
                  (Rows{{caso.gastoGrabado, caso.saludGrabado}}));
    }
}

TEST_F(Administracion, UnValorQueNoSeTocaVuelveComoLoTieneElServidor)
{
    server.exec("UPDATE param_admin_rrvv SET PORCENT_SALUD = 4.125, GASTO_SEPELIO = 4900.456 WHERE NUM_PARAM = 2");
    TF_SETUP_ADMI_RRVV f;
    f.FormShow();
    f.CB_Mes_Anno->ItemIndex = 0;
    f.CB_Mes_AnnoClick();
    EXPECT_EQ(f.CE_GS->Text.get(), "4,900.46");
    EXPECT_EQ(f.CE_SAlud->Text.get(), "4.13");

    // Only the withholding changes: both amounts go back unrounded.
    f.BB_EditarClick();
    f.RX_RetieneESSALUD->ItemIndex = 1;
    host.expectMessage("Grabacion realizada con exito.");
    f.BB_GrabarClick();
    host.verifyAllShown();
    EXPECT_EQ(server.query("SELECT PORCENT_SALUD, GASTO_SEPELIO, RETIENE_SALUD FROM param_admin_rrvv "
                           "WHERE MES_PARAM = 12 AND ANNO_PARAM = 2019 AND ID_VIGENTE = 'S'"),
              (Rows{{"4.125", "4900.456", "N"}}));

    // The next month starts from the values shown: the one left as shown keeps
    // the server's value, the one typed is stored with two decimals.
    f.CB_Mes_Anno->ItemIndex = 0;
    f.CB_Mes_AnnoClick();
    f.BB_Insertar1Click();
    f.CE_GS->Text = "5000.46";
    host.expectMessage("Grabacion realizada con exito.");
    f.BB_GrabarClick();
    host.verifyAllShown();
    EXPECT_EQ(server.query("SELECT PORCENT_SALUD, GASTO_SEPELIO FROM param_admin_rrvv "
                           "WHERE MES_PARAM = 1 AND ANNO_PARAM = 2020 AND ID_VIGENTE = 'S'"),
              (Rows{{"4.125", "5000.46"}}));
}

TEST_F(Administracion, UnValorTecleadoIgualAlMostradoSeGrabaComoSeTecleo)
{
    server.exec("UPDATE param_admin_rrvv SET PORCENT_SALUD = 4.125, GASTO_SEPELIO = 4900.456 WHERE NUM_PARAM = 2");
    TF_SETUP_ADMI_RRVV f;
    f.show();
    f.FormShow();
    f.CB_Mes_Anno->ItemIndex = 0;
    f.CB_Mes_AnnoClick();
    f.BB_EditarClick();
    // The amount retyped as it shows; the percentage left alone.
    f.CE_GS->selectAll();
    QTest::keyClicks(f.CE_GS, "4,900.46");
    ASSERT_EQ(f.CE_GS->Text.get(), "4,900.46");
    host.expectMessage("Grabacion realizada con exito.");
    f.BB_GrabarClick();
    host.verifyAllShown();
    EXPECT_EQ(server.query("SELECT PORCENT_SALUD, GASTO_SEPELIO FROM param_admin_rrvv "
                           "WHERE MES_PARAM = 12 AND ANNO_PARAM = 2019 AND ID_VIGENTE = 'S'"),
              (Rows{{"4.125", "4900.46"}}));
}

TEST_F(Administracion, TodosLosMesesSeListanAunqueSeanMasDe201)
{
    // Twenty-five years of months before November 2019.
    server.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                "INSERT INTO param_admin_rrvv SELECT 2 + i, (10 - i % 12 + 12) % 12 + 1, 2019 - (i + 1) / 12, 'S', 4, "
                "4850, 1, '2019-01-01 09:00:00', 'S' FROM n");
    const auto meses = server.query("SELECT COUNT(*) FROM param_admin_rrvv WHERE ID_VIGENTE = 'S'");
    TF_SETUP_ADMI_RRVV f;
    f.FormShow();
    ASSERT_EQ(std::to_string(f.CB_Mes_Anno->Items.Count()), meses.at(0).at(0));
    EXPECT_EQ(SETUP_ADMI_RRVV::Max_Mes, 12);
    EXPECT_EQ(SETUP_ADMI_RRVV::Max_Anno, 2019);
    const auto oldest = server.query("SELECT MES_PARAM, ANNO_PARAM FROM param_admin_rrvv ORDER BY ANNO_PARAM, "
                                     "MES_PARAM LIMIT 1");
    const auto& ultimo = SETUP_ADMI_RRVV::Resultado_CB_Mes_Anno.back();
    EXPECT_EQ(ultimo.Mes, oldest.at(0).at(0));
    EXPECT_EQ(ultimo.Anno, oldest.at(0).at(1));
}

// A month picked in "Editar" whose read fails leaves nothing to save, neither
// under it nor under the month edited before, until a read succeeds.
TEST_F(Administracion, UnMesQueNoSePuedeLeerNoDejaNadaQueGrabar)
{
    TF_SETUP_ADMI_RRVV f;
    f.beginModal();
    auto elige = [&f](int item) {
        f.CB_Mes_Anno->setFocus();
        while (f.CB_Mes_Anno->currentIndex() < item) QTest::keyClick(f.CB_Mes_Anno, Qt::Key_Down);
        while (f.CB_Mes_Anno->currentIndex() > item) QTest::keyClick(f.CB_Mes_Anno, Qt::Key_Up);
    };
    ASSERT_EQ(f.CB_Mes_Anno->Items[0], "Diciembre 2019");
    elige(0);
    QTest::mouseClick(f.BB_Editar, Qt::LeftButton);
    ASSERT_TRUE(f.BB_Grabar->isEnabled());

    server.exec("ALTER TABLE param_admin_rrvv RENAME TO param_admin_fuera");
    host.expectMessage("Problemas para recuperar la informacion.");
    elige(1);
    host.verifyAllShown();
    server.exec("ALTER TABLE param_admin_fuera RENAME TO param_admin_rrvv");
    EXPECT_FALSE(f.BB_Grabar->isEnabled());
    EXPECT_FALSE(f.BB_Editar->isEnabled());
    EXPECT_FALSE(f.RX_RetieneESSALUD->isEnabled());
    for (ui::TEdit* campo : {f.CE_GS, f.CE_SAlud}) {
        EXPECT_TRUE(campo->ReadOnly.get()) << campo->objectName().toStdString();
        Teclea(campo, "7777");
        EXPECT_EQ(campo->Text.get(), "") << campo->objectName().toStdString();
    }
    QTest::mouseClick(f.BB_Grabar, Qt::LeftButton);
    EXPECT_EQ(server.query("SELECT COUNT(*) FROM param_admin_rrvv"), (Rows{{"2"}})) << "nothing saved";

    // The month read now is the one edited and saved.
    elige(0);
    elige(1);
    EXPECT_EQ(f.CE_GS->Text.get(), "4,850.00");
    QTest::mouseClick(f.BB_Editar, Qt::LeftButton);
    Teclea(f.CE_GS, "5150");
    host.expectMessage("Grabacion realizada con exito.");
    QTest::mouseClick(f.BB_Grabar, Qt::LeftButton);
    host.verifyAllShown();
    EXPECT_EQ(server.query("SELECT MES_PARAM, ANNO_PARAM, GASTO_SEPELIO FROM param_admin_rrvv WHERE NUM_PARAM = 3"),
              (Rows{{"11", "2019", "5150"}}));
    f.endModal();
}

TEST(AdministracionError, UnErrorEnLaGrabacionVuelveAtrasYQuedaEnIngreso)
{
    RecordingPeer peer;
    ClientePeer cliente{peer};
    ui::ScriptedHost host;
    peer.setScript([](const RecordedCall& call) {
        const std::string s = Sentencia(call);
        if (s == "Q_Meses_Admin") return PeerAnswer::rows({{"12", "2019", "Diciembre 2019"}});
        if (s == "Q_MesIPC") return PeerAnswer::rows({{"1", "Enero"}});
        if (s == "Q_FechaSystem") return PeerAnswer::rows({{"17/12/2026 10:00:00"}});
        if (s == "Q_Max_ParamAdmin") return PeerAnswer::error("se perdió la conexión");
        return PeerAnswer::result("Exito");
    });
    TF_SETUP_ADMI_RRVV f;
    f.FormShow();
    f.BB_Insertar1Click();
    f.CE_GS->Text = "4850";
    f.CE_SAlud->Text = "4";
    f.RX_RetieneESSALUD->ItemIndex = 0;
    const auto desde = peer.sequence().size();
    host.expectMessage("Problemas para realizar la grabacion. Intente nuevamente");
    f.BB_GrabarClick();
    host.verifyAllShown();
    const auto todo = peer.sequence();
    EXPECT_EQ(std::vector<std::string>(todo.begin() + desde, todo.end()),
              (std::vector<std::string>{"Q_Update_inicia", "Q_Update_ParamAdmin", "Q_Max_ParamAdmin",
                                        "Rollback_Transaction"}));
    EXPECT_TRUE(f.BB_Grabar->isEnabled());
    EXPECT_FALSE(f.CE_GS->ReadOnly.get());
    EXPECT_EQ(MesGraba, 1);
    EXPECT_EQ(AnnoGraba, 2020);
}

}  // namespace
