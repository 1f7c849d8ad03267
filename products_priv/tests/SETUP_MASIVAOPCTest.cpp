// The maxima per coverage against a real server: loading, the two passes of
// checks, the save of the values as typed, and the screen locked after it.
#include <gtest/gtest.h>

#include <QTest>

#include "COT_GENERALES.h"
#include "RegistroMenu.h"
#include "SETUP_MASIVAOPC.h"
#include "SesionPrueba.h"
#include "TestServer.h"
#include "ui/testing/ScriptedHost.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Reads the texts in the order Topes() gives the edits. The expected lists, the lists passed to
// Escribe and the edit numbers in the last test all follow that order.
std::vector<std::string> Textos(const TF_SETUP_MASIVAOPC& f)
{
    std::vector<std::string> textos;
    for (ui::TEdit* tope : f.Topes()) textos.push_back(tope->Text);
    return textos;
}

// Sets the texts by assignment, so nothing passes through key handling. The loop reads nine
// entries without checking the size, so a list passed here must hold at least nine.
void Escribe(TF_SETUP_MASIVAOPC& f, const std::vector<std::string>& textos)
{
    for (int i = 0; i < 9; ++i) f.Topes()[i]->Text = textos[i];
}

class SETUP_MASIVAOPC_Pantalla : public ::testing::Test {
protected:
    // Declared before sesion, which is built from it; members are constructed in this order and
    // destroyed in reverse.
    zoztest::TestServer server;
    SesionPrueba sesion{server};
    ui::ScriptedHost host;
};

TEST_F(SETUP_MASIVAOPC_Pantalla, SeAbreDesdeElMenuConElRegistroVigente)
{
    // Registered before the screen is opened, because the callback runs while the modal form is
    // up. It finishes with SB_SalirClick so that AbrePantalla can return.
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
    // With no record to load, FormShow leaves "0" in the nine edits, and the count at the end
    // stays 0 unless a refused save wrote something.
    server.exec("DELETE FROM masiva_opc");
    const std::string cero = "El numero de una opcion debe ser superior a cero. Intente nuevamente. Revise: ";
    const std::string seis = "El numero de una opcion debe ser inferior o igual a cinco. Intente nuevamente. Revise: ";
    // The second row shows the two passes: the first edit holds 6 and the last 0, yet the message
    // names the last, so the zero check covers the nine edits before the upper limit is looked at.
    // An empty text counts as zero, and 5 is still accepted where 10 is refused.
    const std::vector<std::pair<std::vector<std::string>, std::string>> casos = {
        {{"0", "0", "0", "0", "0", "0", "0", "0", "0"}, cero + "Ajuste Pension."},
        {{"6", "1", "1", "1", "1", "1", "1", "1", "0"}, cero + "Devolucion de Prima."},
        {{"1", "1", "1", "1", "", "1", "1", "1", "1"}, cero + "Doble Pago."},
        {{"1", "1", "1", "1", "1", "1", "1", "1", "6"}, seis + "Devolucion de Prima debe estar entre 0 y 5."},
        {{"5", "1", "1", "1", "1", "1", "1", "1", "10"}, seis + "Devolucion de Prima debe estar entre 0 y 5."},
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
    // "05" must come back from the table as "5", and the two edits holding 5 show that the upper
    // limit itself can be saved.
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
    // The save adds a record instead of overwriting: one row marked 'N' stands beside the current
    // one.
    EXPECT_EQ(server.query("SELECT COUNT(*) FROM masiva_opc WHERE VIGENTE = 'N'"), (Rows{{"1"}}));
    EXPECT_FALSE(f.BB_Grabar->isEnabled());
    for (ui::TEdit* tope : f.Topes()) EXPECT_FALSE(tope->isEnabled());
}

TEST_F(SETUP_MASIVAOPC_Pantalla, LoTecleadoQuedaComoSeEscribioYSeLeeONoSeGraba)
{
    const std::string entero = "El numero de una opcion debe ser un numero entero. Intente nuevamente. Revise: ";
    const std::string cero = "El numero de una opcion debe ser superior a cero. Intente nuevamente. Revise: ";
    struct Caso {
        // Serves twice: as the index into Topes() and as the column of the SELECT below, whose
        // columns must therefore keep the order of the edits.
        int edit;
        const char* teclas;
        const char* queda;    // what the edit shows after the keys
        std::string mensaje;  // empty: saved
        // Null when the save must be refused and the table must stay empty.
        const char* guardado;
    };
    // Being whole is checked before being positive: -0.25 is refused as not whole, -1 as negative.
    // "4.0" and " 3 " read as whole numbers and are saved as 4 and 3.
    const std::vector<Caso> casos = {
        {0, "0,5", "0,5", entero + "Ajuste Pension debe ser un numero entero.", nullptr},
        {1, "3,8", "3,8", entero + "Temporalidad debe ser un numero entero.", nullptr},
        {2, "5 5", "5 5", entero + "Periodo Garantizado no corresponde a un numero.", nullptr},
        {3, "-0.25", "-0.25", entero + "Periodo Diferido debe ser un numero entero.", nullptr},
        {4, "-1", "-1", cero + "Doble Pago no puede ser negativo.", nullptr},
        {5, "a%b", "", cero + "Capital Fallecimiento.", nullptr},
        {6, "1,000", "1,000",
         entero + "Capital Supervivencia no corresponde a un numero. Escriba \"1.000\" si la coma es decimal.",
         nullptr},
        {7, "4.0", "4.0", "", "4"},
        {8, " 3 ", " 3 ", "", "3"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.teclas);
        server.exec("DELETE FROM masiva_opc");
        // A new form for each case, since a successful save leaves the edits disabled.
        TF_SETUP_MASIVAOPC f;
        f.FormShow();
        // Valid values everywhere else, so that a refusal can come only from the edit under test.
        Escribe(f, {"1", "1", "1", "1", "1", "1", "1", "1", "1"});
        ui::TEdit* edit = f.Topes()[c.edit];
        edit->Text = "";
        edit->setFocus();
        // Sent as key presses, unlike Escribe, because what the edit does with the keys is part of
        // the check: "a%b" ends as an empty text, which then counts as zero.
        QTest::keyClicks(edit, c.teclas);
        EXPECT_EQ(edit->Text.get(), c.queda);
        if (c.mensaje.empty())
            host.expectMessage("Grabara nuevos topes de coberturas. ¿Desea continuar?", ui::MsgDlgType::Confirmation)
                .answer(ui::mrYes);
        host.expectMessage(c.mensaje.empty() ? "Proceso terminado con exito." : c.mensaje);
        f.BB_GrabarClick();
        host.verifyAllShown();
        const Rows guardado = server.query("SELECT TOPE_AJUSTE, TOPE_TEMPORALIDAD, TOPE_GARANTIZADO, TOPE_DIFERIDO, "
                                           "TOPE_DOBLE, TOPE_FALLEC, TOPE_SUPERV, TOPE_SEPELIO, TOPE_DEVOLUCION "
                                           "FROM masiva_opc");
        // Must come before the comparison below, which cannot take a null expected text.
        if (!c.guardado) {
            EXPECT_TRUE(guardado.empty());
            continue;
        }
        ASSERT_EQ(guardado.size(), 1u);
        EXPECT_EQ(guardado[0][static_cast<std::size_t>(c.edit)], c.guardado);
    }
}

}  // namespace
