// The application speaks Spanish in the texts Qt draws itself.
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QPushButton>

#include "ui/Application.h"

namespace {

// Qt marks a button's shortcut letter with '&' inside its text, as in "&Guardar", and where it
// stands depends on the translation. Every '&' is taken out, so the comparisons hold whichever
// letter the translation picked.
QString sinAcelerador(QString text)
{
    return text.remove('&');
}

TEST(Application, StandardButtonsAreInSpanish)
{
    EXPECT_TRUE(ui::InstalaTraduccionesQt());
    QDialogButtonBox box(QDialogButtonBox::Cancel | QDialogButtonBox::Save | QDialogButtonBox::Open);
    EXPECT_EQ(sinAcelerador(box.button(QDialogButtonBox::Cancel)->text()), "Cancelar");
    EXPECT_EQ(sinAcelerador(box.button(QDialogButtonBox::Save)->text()), "Guardar");
    EXPECT_EQ(sinAcelerador(box.button(QDialogButtonBox::Open)->text()), "Abrir");
}

}  // namespace
