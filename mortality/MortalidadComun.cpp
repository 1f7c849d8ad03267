#include "MortalidadComun.h"

#include <QPushButton>
#include <QStatusBar>

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "COT_Rutinas.h"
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
    barra->repaint();
}

void AvisoMortalidad(QWidget* owner, const std::string& texto)
{
    ui::MessageBox(texto, "Set Up Tablas de Mortalidad", ui::MB_OK, owner);
}

std::string NumeroExacto(double valor)
{
    if (!std::isfinite(valor)) return valor != valor ? "NAN" : valor < 0 ? "-INF" : "INF";
    if (valor == 0) return "0";
    // The shortest digits that read back as `valor`: "d.ddde-05".
    char buf[64];
    const auto fin = std::to_chars(buf, buf + sizeof buf, std::fabs(valor), std::chars_format::scientific).ptr;
    const std::string texto(buf, fin);
    const std::size_t e = texto.find('e');
    std::string digitos = texto.substr(0, 1) + (e > 1 ? texto.substr(2, e - 2) : std::string());
    const int exponente = std::atoi(texto.c_str() + e + 1);
    while (digitos.size() > 1 && digitos.back() == '0') digitos.pop_back();

    std::string numero = valor < 0 ? "-" : "";
    if (exponente < -4 || exponente >= 15) {
        numero += digitos.substr(0, 1);
        if (digitos.size() > 1) numero += "." + digitos.substr(1);
        return numero + "E" + std::to_string(exponente);
    }
    if (exponente < 0) return numero + "0." + std::string(static_cast<std::size_t>(-exponente - 1), '0') + digitos;
    const std::size_t enteros = static_cast<std::size_t>(exponente) + 1;
    if (digitos.size() <= enteros) return numero + digitos + std::string(enteros - digitos.size(), '0');
    return numero + digitos.substr(0, enteros) + "." + digitos.substr(enteros);
}
