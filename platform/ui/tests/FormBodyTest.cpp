/*
 * Checks when a form moves its content into a scroll area: not while it fits the screen, and from
 * the first show, or from a later growth, once it does not. TF_Larga builds a form whose height
 * and width are chosen by the test, muestra shows it and lets the pending events settle, and the
 * two `espera` helpers judge the result. The outcome depends on the screen the tests run on, which
 * must hold ten rows but neither sixty rows nor a field 2000 pixels wide.
 */
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>

#include <gtest/gtest.h>

#include <vector>

#include "ui/Controls.h"
#include "ui/Forms.h"

namespace {

// A title across the form, `filas` rows of label and field, a row of
// commands and a status bar, as the screens lay themselves out.
class TF_Larga : public ui::TForm {
public:
    // `filas` makes the form tall and `anchoCampo` makes it wide, so a test can outgrow the screen
    // in one direction alone. The title takes grid row 0, which shifts field i to row i + 1 and
    // puts the commands and the status bar on the two rows after the last field.
    explicit TF_Larga(int filas, int anchoCampo = 200)
    {
        auto* layout = new QGridLayout(this);
        Titulo = new QLabel("Set-Up de Prueba", this);
        layout->addWidget(Titulo, 0, 0, 1, 2);
        for (int i = 0; i < filas; ++i) {
            auto* etiqueta = new QLabel(QString("Campo %1").arg(i), this);
            auto* campo = new ui::TEdit(this);
            campo->setMinimumWidth(anchoCampo);
            layout->addWidget(etiqueta, i + 1, 0);
            layout->addWidget(campo, i + 1, 1);
            Etiquetas.push_back(etiqueta);
            Campos.push_back(campo);
        }
        BB_Grabar = new QPushButton("Grabar", this);
        BB_Salir = new QPushButton("Salir", this);
        auto* comandos = new QHBoxLayout;
        comandos->addWidget(BB_Grabar);
        comandos->addStretch();
        comandos->addWidget(BB_Salir);
        layout->addLayout(comandos, filas + 1, 0, 1, 2);
        Barra = new QStatusBar(this);
        layout->addWidget(Barra, filas + 2, 0, 1, 2);
        // Ties the form's size to what the layout asks for, so showing hidden rows makes the form
        // grow by itself.
        layout->setSizeConstraint(QLayout::SetFixedSize);
    }

    QLabel* Titulo;
    std::vector<QLabel*> Etiquetas;
    std::vector<ui::TEdit*> Campos;
    QPushButton* BB_Grabar;
    QPushButton* BB_Salir;
    QStatusBar* Barra;
};

bool desplaza(const QWidget* widget)
{
    // Every ancestor is looked at, not just the parent, because a scroll area holds its content at
    // least two levels down, under its viewport.
    for (const QWidget* p = widget->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QScrollArea*>(p)) return true;
    return false;
}

// Shown whole inside the form, not behind a scroll.
void esperaEnVista(const ui::TForm& form, const QWidget* widget)
{
    EXPECT_FALSE(desplaza(widget)) << widget->metaObject()->className();
    EXPECT_TRUE(widget->isVisible());
    // The widget's rectangle is brought into the form's coordinates first, so one that is cut off
    // by an edge fails as well.
    EXPECT_TRUE(form.rect().contains(QRect(widget->mapTo(&form, QPoint()), widget->size())));
}

void esperaDentroDeLaPantalla(const ui::TForm& form)
{
    // The available area leaves out panels and docks, and frameGeometry counts the window's title
    // and borders, so the whole window has to fit.
    const QSize pantalla = form.screen()->availableGeometry().size();
    EXPECT_LE(form.frameGeometry().width(), pantalla.width());
    EXPECT_LE(form.frameGeometry().height(), pantalla.height());
}

void muestra(ui::TForm& form)
{
    form.show();
    // Several rounds, as fitting the form may take events that post further ones.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

TEST(UiFormBody, AFormThatFitsItsScreenStaysAsTheScreenMadeIt)
{
    TF_Larga form(5);
    muestra(form);
    EXPECT_EQ(form.findChild<QScrollArea*>(), nullptr);
    EXPECT_EQ(form.Campos[0]->parentWidget(), &form);
}

TEST(UiFormBody, ATallFormScrollsItsBodyAndKeepsTitleCommandsAndStatusInView)
{
    TF_Larga form(60);
    muestra(form);
    esperaDentroDeLaPantalla(form);
    const auto* cuerpo = form.findChild<QScrollArea*>();
    ASSERT_NE(cuerpo, nullptr);
    for (const QWidget* w : {static_cast<QWidget*>(form.Titulo), static_cast<QWidget*>(form.BB_Grabar),
                             static_cast<QWidget*>(form.BB_Salir), static_cast<QWidget*>(form.Barra)})
        esperaEnVista(form, w);
    EXPECT_TRUE(desplaza(form.Campos[0]));
    // The last label, next to the first field above: both ends of the rows have to be in the body.
    EXPECT_TRUE(desplaza(form.Etiquetas[59]));
    EXPECT_GT(cuerpo->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(cuerpo->horizontalScrollBar()->maximum(), 0) << "only the height is short: nothing scrolls sideways";
    EXPECT_GE(form.Campos[0]->width(), 200) << "the body keeps its own sizes";
}

TEST(UiFormBody, AWideFormScrollsSideways)
{
    TF_Larga form(3, 2000);
    muestra(form);
    esperaDentroDeLaPantalla(form);
    const auto* cuerpo = form.findChild<QScrollArea*>();
    ASSERT_NE(cuerpo, nullptr);
    EXPECT_GT(cuerpo->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(cuerpo->verticalScrollBar()->maximum(), 0);
    esperaEnVista(form, form.BB_Salir);
}

TEST(UiFormBody, AFormWhoseContentGrowsPastTheScreenScrollsFromThen)
{
    TF_Larga form(60);
    // A layout gives hidden widgets no room, so of the 60 rows the first 10 count and the form
    // starts out fitting.
    for (int i = 10; i < 60; ++i) {
        form.Etiquetas[i]->hide();
        form.Campos[i]->hide();
    }
    muestra(form);
    EXPECT_EQ(form.findChild<QScrollArea*>(), nullptr);
    for (int i = 10; i < 60; ++i) {
        form.Etiquetas[i]->show();
        form.Campos[i]->show();
    }
    // Showing the rows asks for a new layout through posted events; the scroll area can be looked
    // for once these have run.
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    ASSERT_NE(form.findChild<QScrollArea*>(), nullptr);
    esperaDentroDeLaPantalla(form);
    esperaEnVista(form, form.BB_Salir);
    EXPECT_TRUE(form.Campos[59]->isVisible()) << "what was shown stays shown in the body";
}

}  // namespace
