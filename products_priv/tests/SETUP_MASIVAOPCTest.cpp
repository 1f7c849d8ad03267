// The maxima per coverage against a real server: loading, the two passes of
// checks, the save of the values as typed, and the screen locked after it.
#include <gtest/gtest.h>

#include "COT_GENERALES.h"
#include "RegistroMenu.h"
#include "SETUP_MASIVAOPC.h"
#include "SesionPrueba.h"
#include "TestServer.h"
#include "ui/testing/ScriptedHost.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

std::vector<std::string> Textos(const TF_SETUP_MASIVAOPC& f)
{
    std::vector<std::string> textos;
    for (ui::TEdit* tope : f.Topes()) textos.push_back(tope->Text);
    return textos;
}

void Escribe(TF_SETUP_MASIVAOPC& f, const std::vector<std::string>& textos)
{
    for (int i = 0; i < 9; ++i) f.Topes()[i]->Text = textos[i];
}

class SETUP_MASIVAOPC_Pantalla : public ::testing::Test {
protected:
    zoztest::TestServer server;
    SesionPrueba sesion{server};
    ui::ScriptedHost host;
};

TEST_F(SETUP_MASIVAOPC_Pantalla, SeAbreDesdeElMenuConElRegistroVigente)
{
    host.expectModal<TF_SETUP_MASIVAOPC>([](TF_SETUP_MASIVAOPC& f) {
        EXPECT_EQ(Textos(f), (std::vector<std::string>{"2", "3", "3", "1", "2", "1", "1", "2", "2"}));
        EXPECT_TRUE(f.BB_Grabar->isEnabled());
        f.SB_SalirClick();
    });
    AbrePantalla(F_SETUP_MASIVAOPC, nullptr);
    host.verifyAllShown();
}

TEST_F(SETUP_MASIVAOPC_Pantalla, LasDosPasadasRechazanEnSuOrden)
{
    server.exec("DELETE FROM masiva_opc");
    const std::string cero = "El numero de una opcion debe ser superior a cero. Intente nuevamente";
    const std::string seis = "El numero de una opcion debe ser inferior o igual a cinco. Intente nuevamente";
    const std::vector<std::pair<std::vector<std::string>, std::string>> casos = {
        {{"0", "0", "0", "0", "0", "0", "0", "0", "0"}, cero},
        {{"6", "1", "1", "1", "1", "1", "1", "1", "0"}, cero},
        {{"1", "1", "1", "1", "", "1", "1", "1", "1"}, cero},
        {{"1", "1", "1", "1", "1", "1", "1", "1", "6"}, seis},
        {{"5", "1", "1", "1", "1", "1", "1", "1", "10"}, seis},
    };
    TF_SETUP_MASIVAOPC f;
    f.FormShow();
    EXPECT_EQ(Textos(f), std::vector<std::string>(9, "0"));
    for (const auto& [textos, mensaje] : casos) {
        Escribe(f, textos);
        host.expectMessage(mensaje);
        f.BB_GrabarClick();
        host.verifyAllShown();
    }
    EXPECT_EQ(server.query("SELECT COUNT(*) FROM masiva_opc"), (Rows{{"0"}}));
}

TEST_F(SETUP_MASIVAOPC_Pantalla, GrabaLosNumerosLeidosYSeBloquea)
{
    TF_SETUP_MASIVAOPC f;
    f.FormShow();
    Escribe(f, {"05", "1", "2", "3", "4", "5", "1", "2", "3"});
    host.expectMessage("Grabara nuevos topes de coberturas. ¿Desea continuar?", ui::MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    host.expectMessage("Proceso terminado con exito.");
    f.BB_GrabarClick();
    host.verifyAllShown();
    EXPECT_EQ(server.query("SELECT TOPE_AJUSTE, TOPE_TEMPORALIDAD, TOPE_DEVOLUCION, ID_USUARIO FROM masiva_opc "
                           "WHERE VIGENTE = 'S'"),
              (Rows{{"5", "1", "3", "1"}}))
        << "the number each edit reads, never the text as typed";
    EXPECT_EQ(server.query("SELECT COUNT(*) FROM masiva_opc WHERE VIGENTE = 'N'"), (Rows{{"1"}}));
    EXPECT_FALSE(f.BB_Grabar->isEnabled());
    for (ui::TEdit* tope : f.Topes()) EXPECT_FALSE(tope->isEnabled());
}

}  // namespace
