/*
 * Builds the widgets the mortality screens have in common and wraps their status, message and
 * number formatting calls. The grid is created once and its headers can be set again later through
 * the same helper, so both moments give the same layout.
 */
#include "MortalidadComun.h"

#include <QPushButton>
#include <QStatusBar>

#include "COT_Rutinas.h"
#include "rtl/SysUtils.h"
#include "ui/Grid.h"
#include "ui/Host.h"
#include "ui/StatusBar.h"

ui::TStringGrid* GrillaTablaMortalidad(QWidget* parent)
{
    auto* grid = new ui::TStringGrid(parent);
    grid->setObjectName("SG_Tabla");
    grid->RowCount = 112;
    PreparaGrillaTablaMortalidad(grid);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setFocusPolicy(Qt::ClickFocus);
    grid->setMinimumSize(540, 400);
    return grid;
}

void PreparaGrillaTablaMortalidad(ui::TStringGrid* grid)
{
    // The width of -1 belongs to the hidden first column; 16 is the row height.
    PreparaGrilla(grid, {{"", -1}, {"Año", 100}, {"qx", 200}, {"Factor Mejoram.", 200}}, 16);
}

QPushButton* Boton(QWidget* parent, const char* nombre, const char* texto)
{
    auto* boton = new QPushButton(QString::fromUtf8(texto), parent);
    boton->setObjectName(nombre);
    return boton;
}

QStatusBar* BarraEstado(QWidget* parent)
{
    return new ui::TStatusBar("SBar1_Status", 50, parent);
}

void MuestraEstado(QStatusBar* barra, const std::string& texto)
{
    barra->showMessage(QString::fromStdString(texto));
    // showMessage only schedules painting, so without this the text would not appear during work
    // that keeps the event loop waiting.
    barra->repaint();
}

void AvisoMortalidad(QWidget* owner, const std::string& texto)
{
    ui::MessageBox(texto, "Set Up Tablas de Mortalidad", ui::MB_OK, owner);
}

std::string NumeroExacto(double valor)
{
    // The limits are decimal exponents: 0.0001 (exponent -4) is still written plainly, while
    // 0.00001 becomes "1E-5".
    return rtl::FloatToStrExact(valor, -4, 14);
}
