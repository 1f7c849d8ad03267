// A refused bracket save on both profile screens, typed with real keys
// against a real server: the limits and the count typed stay where they
// were, the refusal names the field, the brackets stay open for changes, and
// once mended the same typing is stored.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <functional>
#include <memory>

#include "PerfilesSupport.h"
#include "SETUP_Perfiles.h"
#include "SETUP_Perfiles_Priv.h"
#include "SesionPrueba.h"
#include "TestServer.h"
#include "ui/testing/ScriptedHost.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;
using ui::MsgDlgType;
using namespace perfiles_prueba;

// What differs between the two lines' bracket editors.
struct Linea {
    std::string nombre;  // the brackets' line on the server
    std::function<std::unique_ptr<TPantallaPerfiles>()> abre;
    MsgDlgType tipoRechazo;          // how the limit check says it
    std::string rechazoServidor;     // a refused transaction
    std::string exito;               // a save of four brackets where three were stored
};

void PrintTo(const Linea& linea, std::ostream* os)
{
    *os << linea.nombre;
}

const std::vector<Linea>& Lineas()
{
    static const std::vector<Linea> lineas = {
        {"RRVV", [] { return std::make_unique<TF_SETUP_Perfiles>(); }, MsgDlgType::Information,
         "No se pudo actualizar la informacion.",
         "Se ha actualizado exitosamente la informacion\rDebe cargar los perfiles nuevamente."},
        {"PRIV", [] { return std::make_unique<TF_SETUP_Perfiles_Priv>(); }, MsgDlgType::Error,
         "No se pudo actualizar la informacion. Intente nuevamente", "Se han guardado nuevos Tramos de Prima."},
    };
    return lineas;
}

class TramosRechazados : public ::testing::TestWithParam<Linea> {
protected:
    void SetUp() override { DejaTramos(server, GetParam().nombre, {100000, 200000}); }

    std::unique_ptr<TPantallaPerfiles> abre()
    {
        std::unique_ptr<TPantallaPerfiles> f = GetParam().abre();
        f->FormShow();
        f->show();
        // Active, so that leaving a field runs its rule as for the user.
        QApplication::setActiveWindow(f.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
        host.expectMessage("¿Desea modificar los tramos?", MsgDlgType::Confirmation).answer(ui::mrYes);
        QTest::mouseClick(f->BB_tramos, Qt::LeftButton);
        host.verifyAllShown();
        return f;
    }
    // "Guardar Tramos" clicked, its question answered Yes, ending in `mensaje`.
    void guarda(TPantallaPerfiles& f, const std::string& mensaje, MsgDlgType tipo)
    {
        host.expectMessage("¿Desea Guardar los nuevos tramos?", MsgDlgType::Confirmation).answer(ui::mrYes);
        host.expectMessage(mensaje, tipo);
        QTest::mouseClick(f.BB_GuardarTramos, Qt::LeftButton);
        host.verifyAllShown();
    }
    static std::vector<std::string> limites(const TPantallaPerfiles& f)
    {
        std::vector<std::string> texto;
        for (int r = 1; r < f.SG_Tramos->RowCount; ++r) texto.push_back(f.SG_Tramos->Cell(2, r));
        return texto;
    }
    // The brackets still open for changes, showing what was typed.
    static void sigueTecleado(const TPantallaPerfiles& f, const std::vector<std::string>& tecleado)
    {
        EXPECT_EQ(f.CE_Tramos->Text, std::to_string(tecleado.size() + 1));
        EXPECT_FALSE(f.CE_Tramos->ReadOnly);
        EXPECT_EQ(limites(f), tecleado);
        EXPECT_TRUE(f.SG_Tramos->isEnabled());
        EXPECT_TRUE(f.BB_GuardarTramos->isEnabled());
    }
    Rows guardados() const
    {
        return server.query("SELECT Tramo, Limite FROM tramos WHERE LINEA = '" + GetParam().nombre +
                            "' AND Vigente = 'S' ORDER BY Tramo");
    }

    zoztest::TestServer server;
    SesionPrueba sesion{server};
    ui::ScriptedHost host;
};

TEST_P(TramosRechazados, UnLimiteRechazadoDejaTodoLoTecleadoYNombraLaCelda)
{
    std::unique_ptr<TPantallaPerfiles> f = abre();
    Teclea(f->CE_Tramos, "4");
    TecleaCelda(f->SG_Tramos, 2, 1, "120,000.00");  // leaving the count gives the grid its fourth bracket
    TecleaCelda(f->SG_Tramos, 2, 2, "1,50,000");
    TecleaCelda(f->SG_Tramos, 2, 3, "300,000.00");
    const Rows antes = guardados();

    guarda(*f, "Tramos inválidos. Revise.\rFila 2, columna Límite Superior (S/.): \"1,50,000\" no es un número.",
           GetParam().tipoRechazo);
    sigueTecleado(*f, {"120,000.00", "1,50,000", "300,000.00"});
    EXPECT_EQ(guardados(), antes);

    // Only the refused limit is typed again.
    TecleaCelda(f->SG_Tramos, 2, 2, "150,000.00");
    guarda(*f, GetParam().exito, MsgDlgType::Information);
    EXPECT_EQ(guardados(), (Rows{{"1", "120000"}, {"2", "150000"}, {"3", "300000"}}));
    EXPECT_FALSE(f->SG_Tramos->isEnabled());
    EXPECT_EQ(limites(*f), (std::vector<std::string>{"120,000.00", "150,000.00", "300,000.00"}));
}

TEST_P(TramosRechazados, UnaTransaccionRechazadaDejaTodoLoTecleado)
{
    server.exec("CREATE TRIGGER rechaza_tramo BEFORE INSERT ON tramos BEGIN SELECT RAISE(ABORT, 'rechazado'); END");
    std::unique_ptr<TPantallaPerfiles> f = abre();
    TecleaCelda(f->SG_Tramos, 2, 1, "110,000.00");
    TecleaCelda(f->SG_Tramos, 2, 2, "250,000.00");
    const Rows antes = guardados();

    guarda(*f, GetParam().rechazoServidor, MsgDlgType::Information);
    sigueTecleado(*f, {"110,000.00", "250,000.00"});
    EXPECT_EQ(guardados(), antes);

    server.exec("DROP TRIGGER rechaza_tramo");
    host.expectMessage("¿Desea Guardar los nuevos tramos?", MsgDlgType::Confirmation).answer(ui::mrYes);
    host.expectMessage(GetParam().nombre == "RRVV" ? "Se ha actualizado exitosamente la informacion"
                                                  : "Se han guardado nuevos Tramos de Prima.");
    QTest::mouseClick(f->BB_GuardarTramos, Qt::LeftButton);
    host.verifyAllShown();
    EXPECT_EQ(guardados(), (Rows{{"1", "110000"}, {"2", "250000"}}));
}

INSTANTIATE_TEST_SUITE_P(Lineas, TramosRechazados, ::testing::ValuesIn(Lineas()),
                         [](const ::testing::TestParamInfo<Linea>& info) { return info.param.nombre; });

}  // namespace
