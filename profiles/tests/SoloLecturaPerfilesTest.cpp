// The fields of the profile screens that take no typing look read-only, and
// a click there takes the focus without letting anything be typed: the
// bracket count of the life line before "Modificar", that of both lines
// after a save, and the profile's name in the grouping dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "PerfilesSupport.h"
#include "SETUP_AgrupaPerfiles_Editar1.h"
#include "SETUP_Perfiles.h"
#include "SETUP_Perfiles_Priv.h"
#include "SesionPrueba.h"
#include "TestServer.h"
#include "ui/testing/Look.h"
#include "ui/testing/ScriptedHost.h"

namespace {

using perfiles_prueba::DejaTramos;
using ui::MsgDlgType;

// Shows the form as the user sees it.
void Muestra(QWidget& f)
{
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
}

// Looks read-only; a click takes the focus and keys change nothing.
void SoloLectura(ui::TEdit* campo)
{
    SCOPED_TRACE(campo->objectName().toStdString());
    EXPECT_EQ(ui::ShownBackground(*campo), campo->palette().color(QPalette::Window));
    const std::string antes = campo->Text;
    QTest::mouseClick(campo, Qt::LeftButton);
    EXPECT_TRUE(campo->hasFocus());
    QTest::keyClicks(QApplication::focusWidget(), "7");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    EXPECT_EQ(campo->Text.get(), antes);
}

class PerfilesSoloLectura : public ::testing::Test {
protected:
    // "Modificar", with its question answered Yes.
    void modifica(TPantallaPerfiles& f)
    {
        host.expectMessage("¿Desea modificar los tramos?", MsgDlgType::Confirmation).answer(ui::mrYes);
        QTest::mouseClick(f.BB_tramos, Qt::LeftButton);
        host.verifyAllShown();
        // Typable now: not the window's colour (the edit's own palette takes
        // the colour a style sheet gives it, so the form's is the one to compare).
        EXPECT_NE(ui::ShownBackground(*f.CE_Tramos), f.palette().color(QPalette::Window));
    }
    template <class Pantalla>
    void guarda(Pantalla& f, const std::string& mensaje)
    {
        host.expectMessage("¿Desea Guardar los nuevos tramos?", MsgDlgType::Confirmation).answer(ui::mrYes);
        host.expectMessage(mensaje);
        f.BB_GuardarTramosClick();
        host.verifyAllShown();
    }

    zoztest::TestServer server;
    SesionPrueba sesion{server};
    ui::ScriptedHost host;
};

TEST_F(PerfilesSoloLectura, LaCantidadDeTramosDeRentasVitalicias)
{
    DejaTramos(server, "RRVV", {100000, 200000, 300000});
    TF_SETUP_Perfiles f;
    Muestra(f);
    f.FormShow();
    ASSERT_EQ(f.CE_Tramos->Text, "4");
    SoloLectura(f.CE_Tramos);
    modifica(f);
    f.SG_Tramos->Cells[2][1] = "50,000.00";
    guarda(f, "Se ha actualizado exitosamente la informacion");
    SoloLectura(f.CE_Tramos);
}

TEST_F(PerfilesSoloLectura, LaCantidadDeTramosDeRentasPrivadas)
{
    DejaTramos(server, "PRIV", {100000, 200000, 300000, 400000});
    TF_SETUP_Perfiles_Priv f;
    Muestra(f);
    f.FormShow();
    ASSERT_EQ(f.CE_Tramos->Text, "5");
    EXPECT_FALSE(f.CE_Tramos->isEnabled()) << "off until \"Modificar\"";
    modifica(f);
    f.CE_Tramos->Text = "4";
    f.CE_TramosClick();
    guarda(f, "Se han guardado nuevos Tramos de Prima.");
    EXPECT_EQ(f.CE_Tramos->Text, "4");
    SoloLectura(f.CE_Tramos);
}

TEST_F(PerfilesSoloLectura, ElNombreDelPerfilEnLaAgrupacion)
{
    TF_SETUP_Perfiles f;
    Muestra(f);
    f.FormShow();
    f.SG_Prestaciones->Row = 2;
    emit f.SG_Prestaciones->OnClick();
    host.expectModal<TF_SETUP_AgrupaPerfiles_Editar1>([](TF_SETUP_AgrupaPerfiles_Editar1& d) {
        QApplication::setActiveWindow(&d);
        EXPECT_EQ(d.TE_Perfil->Text, "SUPERVISOR");
        SoloLectura(d.TE_Perfil);
        d.SB_SalirClick();
    });
    f.BB_EditarClick();
    host.verifyAllShown();
}

}  // namespace
