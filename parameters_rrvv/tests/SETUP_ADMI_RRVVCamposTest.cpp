// Every number field of the administration parameters, typed key by key in
// "Editar" and saved against a real server: what the field's kind reads is
// what is stored; anything else is refused naming the field, nothing stored.
#include <gtest/gtest.h>

#include <map>

#include "COT_GENERALES.h"
#include "CampoNumero.h"
#include "CamposPrueba.h"
#include "SETUP_ADMI_RRVV.h"
#include "SesionPrueba.h"
#include "TestServer.h"
#include "ui/testing/ScriptedHost.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

TEST(AdministracionCampos, CadaCampoGuardaLoQueLeeOLoRechazaNombrandolo)
{
    zoztest::TestServer server;
    SesionPrueba sesion{server};
    ui::ScriptedHost host;
    server.exec("DELETE FROM param_admin_rrvv");
    server.exec("INSERT INTO param_admin_rrvv VALUES (1, 12, 2019, 'S', 4, 4900, 1, '2019-12-01 09:00:00', 'S')");
    // The column each field is stored in, and the message that refuses it.
    struct Destino {
        std::string columna, mensaje;
    };
    const std::map<std::string, Destino> destinos = {
        {"CE_GS", {"GASTO_SEPELIO", "Gasto de Sepelio no corresponde a numero valido."}},
        {"CE_SAlud", {"PORCENT_SALUD", "Porcentaje Salud no corresponde a numero valido."}},
    };
    auto guardado = [&server](const std::string& columna) {
        return server.query("SELECT " + columna + " FROM param_admin_rrvv WHERE ID_VIGENTE = 'S' AND MES_PARAM = 12 "
                            "AND ANNO_PARAM = 2019");
    };
    int probados = 0;
    TF_SETUP_ADMI_RRVV molde;
    for (const ui::TEdit* deMolde : CamposNumero(&molde)) {
        const std::string control = deMolde->objectName().toStdString();
        ASSERT_TRUE(destinos.count(control)) << control;
        const Destino& destino = destinos.at(control);
        ++probados;
        for (const std::string& texto : TecleosNumero(deMolde)) {
            SCOPED_TRACE(control + " '" + texto + "'");
            TF_SETUP_ADMI_RRVV f;
            f.show();
            f.FormShow();
            f.CB_Mes_Anno->ItemIndex = 0;  // Diciembre 2019
            f.CB_Mes_AnnoClick();
            f.BB_EditarClick();
            host.verifyAllShown();
            auto* campo = f.findChild<ui::TEdit*>(QString::fromStdString(control));
            Teclea(campo, texto);
            ASSERT_EQ(campo->Text.get(), texto) << "typed as typed";
            const TLecturaNumero lectura = LeeCampo(campo);
            const Rows antes = server.query("SELECT * FROM param_admin_rrvv ORDER BY NUM_PARAM");
            if (lectura) {
                host.expectMessage("Grabacion realizada con exito.");
            } else {
                const std::string mensaje = destino.mensaje + "\rCampo: " + RechazoCampo(campo, lectura);
                EXPECT_NE(mensaje.find(CampoNumero(campo)->Nombre), std::string::npos);
                host.expectMessage(mensaje);
            }
            f.BB_GrabarClick();
            host.verifyAllShown();
            if (!lectura) {
                EXPECT_EQ(server.query("SELECT * FROM param_admin_rrvv ORDER BY NUM_PARAM"), antes) << "nothing stored";
                continue;
            }
            EXPECT_EQ(guardado(destino.columna), (Rows{{TextoNumero(*lectura.Valor)}}));
        }
    }
    EXPECT_EQ(probados, 2);
}

}  // namespace
