/*
 * Helps the catalogue tests act on a screen and check what it prints: it clicks grid rows with
 * Qt's test events, takes today's date from the server, and exports listings to PDF. To read a
 * PDF's frame it runs pdfinfo and then pdftotext on the exported file, so both must be installed
 * under /usr/bin.
 */
#include "CatalogosSupport.h"

#include <QProcess>
#include <QTest>

#include <fstream>
#include <sstream>

#include "report/Report.h"
#include "ui/Grid.h"

namespace catalogos_prueba {

void ClicFila(ui::TStringGrid* grid, int row)
{
    QWidget* ventana = grid->window();
    if (!ventana->isVisible()) ventana->show();
    // visualItemRect answers in viewport coordinates, so a row scrolled out of sight must be
    // brought in before the click.
    grid->scrollToItem(grid->item(row, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(row, 0)).center());
}

std::string HoyIso(const zoztest::TestServer& server)
{
    return server.query("SELECT date('now', 'localtime')").at(0).at(0);
}

std::string HoyListado(const zoztest::TestServer& server)
{
    return server.query("SELECT strftime('%d/%m/%Y', 'now', 'localtime')").at(0).at(0);
}

bool EsPdf(const report::Report& listado, const std::filesystem::path& pdf)
{
    listado.exportPdf(pdf);
    std::ifstream in(pdf, std::ios::binary);
    // Starts as four zero bytes, so a missing or shorter file cannot compare equal to "%PDF".
    std::string inicio(4, '\0');
    in.read(inicio.data(), 4);
    return inicio == "%PDF";
}

namespace {

std::string corre(const QString& programa, const QStringList& argumentos)
{
    QProcess proceso;
    proceso.start(programa, argumentos);
    proceso.waitForFinished(60000);
    return proceso.readAllStandardOutput().toStdString();
}

std::string aprieta(const std::string& linea)
{
    return QString::fromStdString(linea).simplified().toStdString();
}

}  // namespace

MarcoPdf LeeMarco(const report::Report& listado, const std::filesystem::path& pdf)
{
    listado.exportPdf(pdf);
    const QString archivo = QString::fromStdString(pdf.string());
    MarcoPdf marco;
    std::istringstream info(corre("/usr/bin/pdfinfo", {archivo}));
    for (std::string linea; std::getline(info, linea);) {
        if (linea.starts_with("Pages:")) marco.paginas = std::stoi(linea.substr(6));
        if (linea.starts_with("Page size:")) marco.tamano = aprieta(linea.substr(10));
    }
    marco.texto = corre("/usr/bin/pdftotext", {"-layout", archivo, "-"});
    // pdftotext ends each page with a form feed, so this keeps page one. pie is overwritten by
    // each line that is not blank and ends up holding the last.
    std::istringstream primera(marco.texto.substr(0, marco.texto.find('\f')));
    for (std::string linea; std::getline(primera, linea);) {
        if (aprieta(linea).empty()) continue;
        if (marco.cabecera.empty()) marco.cabecera = aprieta(linea);
        marco.pie = aprieta(linea);
    }
    return marco;
}

}  // namespace catalogos_prueba
