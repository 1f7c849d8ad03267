// The profile screens' status bar: one centred panel, 500 pixels wide.
#include <gtest/gtest.h>

#include <QLabel>

#include "SETUP_Perfiles.h"
#include "SETUP_Perfiles_Priv.h"
#include "ui/StatusBar.h"

namespace {

// Finds the bar by its object name; the ASSERT leaves this function before a null pointer is used.
// The panel is measured after show() and SetText, and its centre may lie up to 8 pixels from the
// bar's.
void RevisaBarra(QWidget& pantalla)
{
    auto* barra = pantalla.findChild<ui::TStatusBar*>("SBar");
    ASSERT_NE(barra, nullptr);
    EXPECT_EQ(barra->Panel()->minimumWidth(), 500);
    EXPECT_EQ(barra->Panel()->alignment(), Qt::AlignCenter);
    pantalla.show();
    barra->SetText("Inicializando Perfiles: 12");
    EXPECT_GE(barra->Panel()->width(), 500);
    EXPECT_NEAR(barra->Panel()->geometry().center().x(), barra->rect().center().x(), 8) << "the panel fills the bar";
}

TEST(BarraEstadoPerfiles, UnPanelCentradoDeQuinientos)
{
    {
        // The inner block destroys this screen before the second is built.
        TF_SETUP_Perfiles rentasVitalicias;
        RevisaBarra(rentasVitalicias);
    }
    TF_SETUP_Perfiles_Priv rentasPrivadas;
    RevisaBarra(rentasPrivadas);
}

}  // namespace
