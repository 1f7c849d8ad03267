#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "COT_GENERALES.h"
#include "COT_Rutinas.h"
#include "LeeLibro.h"
#include "excel/Excel.h"
#include "report/Report.h"
#include "ui/Controls.h"
#include "ui/Forms.h"
#include "ui/testing/ScriptedHost.h"

namespace {

namespace fs = std::filesystem;
using ui::ScriptedHost;

TEST(RutinasFiltrosDeTeclas, LosCamposNumericosGuardanLoEscritoSalvoLetrasYSimbolos)
{
    struct Case {
        const char* filtro;
        ui::KeyPressHook hook;
        const char* typed;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"decimal", FiltraTeclaDecimal, "1,5", "1,5"},
        {"decimal", FiltraTeclaDecimal, "4,950", "4,950"},
        {"decimal", FiltraTeclaDecimal, "1,000,000", "1,000,000"},
        {"decimal", FiltraTeclaDecimal, "4,900.00", "4,900.00"},
        {"decimal", FiltraTeclaDecimal, "1,\b,5", "1,5"},
        {"decimal", FiltraTeclaDecimal, "1.5", "1.5"},
        {"decimal", FiltraTeclaDecimal, "-3.712", "-3.712"},
        {"decimal", FiltraTeclaDecimal, "-0.25", "-0.25"},
        {"decimal", FiltraTeclaDecimal, "5 5", "5 5"},
        {"decimal", FiltraTeclaDecimal, "+4", "+4"},
        {"decimal", FiltraTeclaDecimal, "12a x", "12 "},
        {"decimal", FiltraTeclaDecimal, "1e3%$/", "13"},
        {"decimal", FiltraTeclaDecimal, "12\b3", "13"},
        {"entero", FiltraTeclaEntero, "0,5", "0,5"},
        {"entero", FiltraTeclaEntero, "1.5", "1.5"},
        {"entero", FiltraTeclaEntero, "-2,0", "-2,0"},
        {"entero", FiltraTeclaEntero, "5 5", "5 5"},
        {"entero", FiltraTeclaEntero, "4x5", "45"},
        {"entero", FiltraTeclaEntero, "45\b", "4"},
        {"bloqueo", BloqueaTeclas, "12", ""},
    };
    for (const Case& c : cases) {
        ui::TEdit edit;
        edit.OnKeyPress = c.hook;
        edit.show();
        QTest::keyClicks(&edit, c.typed);
        EXPECT_EQ(edit.Text, std::string(c.expected)) << c.filtro << " typed " << c.typed;
    }
}

TEST(RutinasFiltrosDeTeclas, LoPegadoEnUnCampoNumericoPasaPorSuFiltro)
{
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"-2,5", "-2,5"}, {"1,234,567.25", "1,234,567.25"}, {"5 5", "5 5"}, {"1e3", "7"}, {"S/. 5", "7"},
    };
    for (const auto& [pegado, queda] : cases) {
        ui::TEdit edit;
        edit.OnKeyPress = FiltraTeclaDecimal;
        edit.Text = "7";
        edit.show();
        edit.selectAll();
        QGuiApplication::clipboard()->setText(pegado);
        QCoreApplication::postEvent(&edit, new QKeyEvent(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier));
        QTest::qWait(20);
        EXPECT_EQ(edit.Text, std::string(queda)) << pegado;
    }
}

TEST(RutinasFiltrosDeTeclas, UnSelectorBloqueadoNoCambiaAlEscribir)
{
    for (bool bloqueado : {false, true}) {
        ui::TComboBox mes;
        for (const char* m : {"Enero", "Febrero", "Marzo"}) mes.Items.Add(m);
        mes.ItemIndex = 0;
        if (bloqueado) mes.OnKeyPress = BloqueaTeclas;
        mes.show();
        QTest::keyClicks(&mes, "F");
        EXPECT_EQ(mes.ItemIndex, bloqueado ? 0 : 1) << (bloqueado ? "bloqueado" : "libre");
    }
}

TEST(RutinasSeleccionaFila, UnClicEnUnaFilaLaSeleccionaEnteraYHabilitaSusComandos)
{
    QWidget form;
    auto* SG_Lista = new ui::TStringGrid(&form);
    auto* BB_Editar = new QPushButton("Editar", &form);
    auto* BB_Eliminar = new QPushButton("Eliminar", &form);
    auto* layout = new QVBoxLayout(&form);
    layout->addWidget(SG_Lista);
    layout->addWidget(BB_Editar);
    layout->addWidget(BB_Eliminar);
    SG_Lista->ColCount = 3;
    SG_Lista->RowCount = 4;
    BB_Editar->setEnabled(false);
    BB_Eliminar->setEnabled(false);
    SeleccionaFila(SG_Lista, {BB_Editar, BB_Eliminar});
    form.resize(400, 400);
    form.show();

    auto clic = [&](int col, int row) {
        QTest::mouseClick(SG_Lista->viewport(), Qt::LeftButton, {},
                          SG_Lista->visualItemRect(SG_Lista->item(row, col)).center());
    };
    clic(1, 0);  // the header row is no row to act on
    EXPECT_FALSE(BB_Editar->isEnabled());
    EXPECT_FALSE(SG_Lista->Options.get().Contains(ui::goRowSelect));

    clic(1, 2);
    EXPECT_TRUE(BB_Editar->isEnabled());
    EXPECT_TRUE(BB_Eliminar->isEnabled());
    EXPECT_TRUE(SG_Lista->Options.get().Contains(ui::goRowSelect));
    EXPECT_EQ(SG_Lista->Row, 2);
    EXPECT_EQ(SG_Lista->selectionModel()->selectedIndexes().size(), 2) << "both non-fixed cells of row 2";
}

TEST(RutinasEnterSiguienteControl, EnterPasaAlSiguienteControlHabilitado)
{
    ui::TForm form;
    auto* E_Uno = new ui::TEdit(&form);
    auto* E_Dos = new ui::TEdit(&form);
    auto* E_Tres = new ui::TEdit(&form);
    auto* BB_Grabar = new QPushButton("Grabar", &form);
    auto* layout = new QVBoxLayout(&form);
    for (QWidget* w : std::initializer_list<QWidget*>{E_Uno, E_Dos, E_Tres, BB_Grabar}) layout->addWidget(w);
    E_Dos->setEnabled(false);
    int grabados = 0;
    QObject::connect(BB_Grabar, &QPushButton::clicked, [&] { ++grabados; });
    int enters = 0;
    QObject::connect(E_Uno, &QLineEdit::returnPressed, [&] { ++enters; });
    EnterSiguienteControl(&form);
    form.show();
    QApplication::setActiveWindow(&form);
    E_Uno->setFocus();
    ASSERT_TRUE(E_Uno->hasFocus());

    QTest::keyClicks(E_Uno, "12");
    QTest::keyClick(E_Uno, Qt::Key_Return);
    EXPECT_EQ(E_Uno->Text, "12") << "other keys pass";
    EXPECT_EQ(enters, 0) << "Enter goes no further";
    EXPECT_TRUE(E_Tres->hasFocus()) << "a disabled control is skipped";

    QTest::keyClick(E_Tres, Qt::Key_Enter);
    EXPECT_TRUE(BB_Grabar->hasFocus());
    QTest::keyClick(BB_Grabar, Qt::Key_Return);
    EXPECT_EQ(grabados, 1) << "a focused button still clicks";
}

TEST(RutinasMinimizaAplicacion, MinimizarLaPantallaMinimizaTodasLasVentanas)
{
    QWidget menu;
    QWidget pantalla;
    QWidget oculta;
    MinimizaAplicacion(&pantalla);
    menu.show();
    pantalla.show();
    pantalla.showMinimized();
    EXPECT_TRUE(menu.isMinimized());
    EXPECT_FALSE(oculta.isVisible()) << "a hidden window stays hidden";
}

TEST(RutinasLimpiarGrilla, VaciaTodoMenosLaPrimeraFila)
{
    ui::TStringGrid grid;
    grid.ColCount = 3;
    grid.RowCount = 5;
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 5; ++row) grid.Cells[col][row] = std::to_string(col) + "," + std::to_string(row);

    LimpiarGrilla(&grid);

    EXPECT_EQ(grid.ColCount, 3);
    EXPECT_EQ(grid.RowCount, 5);
    int vacias = 0;
    for (int col = 0; col < 3; ++col) {
        EXPECT_EQ(grid.Cells[col][0].str(), std::to_string(col) + ",0");
        for (int row = 1; row < 5; ++row) vacias += grid.Cells[col][row].empty();
    }
    EXPECT_EQ(vacias, 12);
}

TEST(RutinasDibujaCeldaCentrada, PintaLosEncabezadosComoBotonesYCentraElTexto)
{
    ui::TStringGrid grid;
    grid.ColCount = 2;
    grid.RowCount = 3;
    grid.ColWidths[1] = 200;
    grid.Cells[1][0] = "X";
    grid.Cells[1][2] = "X";
    grid.setCellPainter(DibujaCeldaCentrada);
    grid.resize(300, 200);
    grid.show();
    grid.Row = 2;
    grid.Col = 1;

    const QImage image = grid.grab().toImage();
    const QPalette& palette = grid.palette();
    auto cellRect = [&](int col, int row) {
        return grid.visualItemRect(grid.item(row, col)).translated(grid.viewport()->pos());
    };
    // The text's painted columns, relative to the cell.
    auto inkOf = [&](const QRect& cell, const QColor& background) {
        int left = cell.width(), right = -1, top = cell.height();
        for (int y = cell.top() + 1; y < cell.bottom(); ++y)
            for (int x = cell.left() + 1; x < cell.right(); ++x)
                if (image.pixelColor(x, y) != background) {
                    left = std::min(left, x - cell.left());
                    right = std::max(right, x - cell.left());
                    top = std::min(top, y - cell.top());
                }
        return std::tuple{left, right, top};
    };

    const QRect header = cellRect(1, 0);
    EXPECT_EQ(image.pixelColor(header.left() + 3, header.bottom() - 2), palette.color(QPalette::Button));
    const auto [left, right, top] = inkOf(header, palette.color(QPalette::Button));
    ASSERT_GE(right, 0) << "no text painted";
    EXPECT_NEAR((left + right) / 2.0, header.width() / 2.0, 3.0);
    EXPECT_GE(top, 2);

    const QRect selected = cellRect(1, 2);
    EXPECT_EQ(image.pixelColor(selected.left() + 3, selected.bottom() - 2), palette.color(QPalette::Highlight));
    const QRect normal = cellRect(1, 1);
    EXPECT_EQ(image.pixelColor(normal.left() + 3, normal.bottom() - 2), palette.color(QPalette::Base));
}

// A screen with a status bar and two commands, downloading its exchange rates.
class RutinasDescargaExcel : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        carpeta = fs::path(dir.path().toStdString());
        auto* layout = new QVBoxLayout(&pantalla);
        layout->addWidget(BB_Descargar);
        layout->addWidget(BB_Salir);
        layout->addWidget(Estado);
        pantalla.show();

        descarga.Confirmacion = "¿Desea descargar la informacion a excel?";
        descarga.Titulo = "Grabar Tipo de Cambio";
        descarga.NombrePropuesto = "Tipo Cambio";
        descarga.TextoExito = "El archivo fue creado con exito.";
        descarga.TextoFalla = "No se pudo crear el archivo.";
        descarga.Estado = Estado;
        descarga.Comandos = {BB_Descargar, BB_Salir};
        descarga.Escribe = [this](excel::Application&, excel::Workbook& libro) {
            ++escrituras;
            estadoAlEscribir = Estado->currentMessage().toStdString();
            hourglassAlEscribir = host.hourglassDepth();
            comandosAlEscribir = BB_Descargar->isEnabled() || BB_Salir->isEnabled();
            excel::Worksheet& hoja = libro.sheet(1);
            hoja.setText(1, 1, "Fecha");
            hoja.setText(1, 2, "Compra");
            hoja.setText(2, 1, "15/12/2026");
            hoja.setText(2, 2, "3.712");
        };
    }

    void confirma() { host.expectMessage(descarga.Confirmacion, ui::MsgDlgType::Confirmation).answer(ui::mrYes); }
    bool existe(const std::string& nombre) { return fs::exists(carpeta / nombre); }

    ScriptedHost host;
    QTemporaryDir dir;
    fs::path carpeta;
    QWidget pantalla;
    QPushButton* BB_Descargar = new QPushButton("Descargar", &pantalla);
    QPushButton* BB_Salir = new QPushButton("Salir", &pantalla);
    QStatusBar* Estado = new QStatusBar(&pantalla);
    TDescarga descarga;
    int escrituras = 0;
    std::string estadoAlEscribir;
    int hourglassAlEscribir = 0;
    bool comandosAlEscribir = true;
};

TEST_F(RutinasDescargaExcel, EscribeLaPlanillaEnUnArchivoNuevo)
{
    confirma();
    ui::Expectation& guardar = host.expectSave().choose(carpeta / "Tipo Cambio");
    host.expectMessage("El archivo fue creado con exito.");

    DescargaExcel(&pantalla, descarga);

    host.verifyAllShown();
    EXPECT_EQ(guardar.offered().Title, "Grabar Tipo de Cambio");
    EXPECT_EQ(guardar.offered().InitialDir, "C:\\");
    EXPECT_EQ(guardar.offered().Filter, "Excel file|*.xlsx");
    EXPECT_EQ(guardar.offered().FilterIndex, 1);
    EXPECT_EQ(guardar.offered().DefaultExt, ".xlsx");
    EXPECT_EQ(guardar.offered().FileName, "Tipo Cambio");

    ASSERT_TRUE(existe("Tipo Cambio.xlsx"));
    EXPECT_EQ(LeeCeldas(carpeta / "Tipo Cambio.xlsx"),
              nlohmann::json::parse(R"({"A1": "Fecha", "B1": "Compra", "A2": "2026-12-15 00:00:00", "B2": 3.712})"));
    EXPECT_EQ(estadoAlEscribir, "Generando Planilla Excel !!");
    EXPECT_EQ(Estado->currentMessage().toStdString(), " ");
    EXPECT_EQ(hourglassAlEscribir, 1);
    EXPECT_TRUE(host.hourglassBalanced());
    EXPECT_GE(host.processMessagesCount(), 1);
    EXPECT_FALSE(comandosAlEscribir) << "the screen's commands are off while writing";
    EXPECT_TRUE(BB_Descargar->isEnabled());
    EXPECT_TRUE(BB_Salir->isEnabled());
}

TEST_F(RutinasDescargaExcel, UnNoOUnDialogoCanceladoTerminaSinHacerNada)
{
    host.expectMessage(descarga.Confirmacion, ui::MsgDlgType::Confirmation).answer(ui::mrNo);
    DescargaExcel(&pantalla, descarga);
    confirma();
    host.expectSave().cancel();
    DescargaExcel(&pantalla, descarga);
    descarga.Precondicion = [] { return false; };
    DescargaExcel(&pantalla, descarga);

    host.verifyAllShown();
    EXPECT_EQ(escrituras, 0);
    EXPECT_TRUE(fs::is_empty(carpeta));
    EXPECT_EQ(host.hourglassCount(), 0);
    EXPECT_EQ(Estado->currentMessage().toStdString(), "");
}

TEST_F(RutinasDescargaExcel, LaLecturaTrasConfirmarPuedeTerminarLaDescarga)
{
    int pasos = 0;
    descarga.Lectura = [&pasos] {
        ++pasos;
        return false;
    };
    host.expectMessage(descarga.Confirmacion, ui::MsgDlgType::Confirmation).answer(ui::mrNo);
    DescargaExcel(&pantalla, descarga);
    EXPECT_EQ(pasos, 0) << "it runs only after Yes";
    confirma();
    DescargaExcel(&pantalla, descarga);
    EXPECT_EQ(pasos, 1);

    descarga.Lectura = []() -> bool { throw std::runtime_error("sin conexion"); };
    confirma();
    host.expectMessage(descarga.TextoFalla);
    DescargaExcel(&pantalla, descarga);

    host.verifyAllShown();
    EXPECT_EQ(escrituras, 0);
    EXPECT_TRUE(fs::is_empty(carpeta));
}

TEST_F(RutinasDescargaExcel, UnArchivoExistenteNoSeSobrescribe)
{
    for (const std::string elegido : {"Tipo Cambio.xlsx", "Tipo Cambio.xlsx "}) {
        SCOPED_TRACE("\"" + elegido + "\"");
        std::ofstream(carpeta / "Tipo Cambio.xlsx") << "anterior";
        confirma();
        host.expectSave().choose((carpeta / elegido).string());
        host.expectMessage("Error: Nombre de Archivo ya existe. Proceso cancelado.");

        DescargaExcel(&pantalla, descarga);

        host.verifyAllShown();
        EXPECT_EQ(escrituras, 0);
        EXPECT_EQ(host.hourglassCount(), 0);
        std::string contenido;
        std::ifstream(carpeta / "Tipo Cambio.xlsx") >> contenido;
        EXPECT_EQ(contenido, "anterior");
    }
}

TEST_F(RutinasDescargaExcel, UnaFallaAlEscribirTerminaEnElTextoDeFalla)
{
    struct Case {
        const char* falla;
        std::function<void(excel::Application&, excel::Workbook&)> escribe;
        fs::path destino;
    };
    const auto escribeBien = descarga.Escribe;
    const std::vector<Case> cases = {
        {"the writer throws",
         [&](excel::Application& a, excel::Workbook& l) {
             escribeBien(a, l);
             throw std::runtime_error("celda inválida");
         },
         carpeta / "Tipo Cambio.xlsx"},
        {"the folder is missing", escribeBien, carpeta / "no existe" / "Tipo Cambio.xlsx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.falla);
        descarga.Escribe = c.escribe;
        confirma();
        host.expectSave().choose(c.destino);
        host.expectMessage("No se pudo crear el archivo.");

        DescargaExcel(&pantalla, descarga);

        host.verifyAllShown();
        EXPECT_FALSE(fs::exists(c.destino));
        EXPECT_TRUE(host.hourglassBalanced());
        EXPECT_TRUE(host.shownUnderHourglass().empty());
        EXPECT_TRUE(BB_Descargar->isEnabled());
        EXPECT_TRUE(BB_Salir->isEnabled());
        EXPECT_EQ(Estado->currentMessage().toStdString(), " ") << "the status text goes with the failure too";
    }
}

class RutinasImprimeListado : public ::testing::Test {
protected:
    void SetUp() override
    {
        listado.title = "Tipos de Cambio";
        listado.columns = {{"fecha", "Fecha", 1}, {"compra", "Compra", 1}};
        listado.masterData = &filas;
        filas.OnGetValue = [](const std::string& VarName, std::string& Value) { Value = VarName; };
    }
    ScriptedHost host;
    report::Report listado;
    report::UserDataSet filas;
};

TEST_F(RutinasImprimeListado, UnListadoVacioSeMuestraIgual)
{
    std::string texto;
    int paginas = 0;
    host.expectPreview([&](const report::Report& r) {
        texto = r.plainText();
        paginas = r.pageCount();
    });
    ImprimeListado(nullptr, listado, filas, [] { return 0; });

    host.verifyAllShown();
    EXPECT_EQ(filas.rangeEndCount(), 0);
    EXPECT_EQ(paginas, 1);
    EXPECT_EQ(texto, "Tipos de Cambio\nFecha\tCompra\n");
}

TEST_F(RutinasImprimeListado, LasFilasCargadasSeListan)
{
    std::string texto;
    host.expectPreview([&](const report::Report& r) { texto = r.plainText(); });
    ImprimeListado(nullptr, listado, filas, [] { return 2; });
    EXPECT_EQ(texto, "Tipos de Cambio\nFecha\tCompra\nfecha\tcompra\nfecha\tcompra\n");
}

TEST_F(RutinasImprimeListado, ElPieDeLosListadosDiceLaPaginaEnCastellano)
{
    MarcoListado(listado, Qt::AlignRight);
    filas.setRangeEndCount(200);
    listado.prepare();
    ASSERT_GE(listado.pageCount(), 2);
    const std::string total = std::to_string(listado.pageCount());
    EXPECT_EQ(listado.footerText(1), "Página 1 de " + total);
    EXPECT_EQ(listado.footerText(2), "Página 2 de " + total);
}

TEST_F(RutinasImprimeListado, UnaFallaDelCargadorLlegaALaPantallaSinVistaPrevia)
{
    EXPECT_THROW(ImprimeListado(nullptr, listado, filas, []() -> int { throw std::runtime_error("sin conexión"); }),
                 std::runtime_error);
    EXPECT_TRUE(host.shown().empty());
}

}  // namespace
