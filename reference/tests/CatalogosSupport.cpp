#include "CatalogosSupport.h"

#include <QTest>

#include <fstream>

#include "report/Report.h"
#include "ui/Grid.h"

namespace catalogos_prueba {

void ClicFila(ui::TStringGrid* grid, int row)
{
    QWidget* ventana = grid->window();
    if (!ventana->isVisible()) ventana->show();
    grid->scrollToItem(grid->item(row, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(row, 0)).center());
}

std::string HoyIso(const zoztest::TestServer& server)
{
    return server.query("SELECT date('now', 'localtime')").at(0).at(0);
}

bool EsPdf(const report::Report& listado, const std::filesystem::path& pdf)
{
    listado.exportPdf(pdf);
    std::ifstream in(pdf, std::ios::binary);
    std::string inicio(4, '\0');
    in.read(inicio.data(), 4);
    return inicio == "%PDF";
}

}  // namespace catalogos_prueba
