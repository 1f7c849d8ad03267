// The factor load of the adjustment screens against zoziz-server on
// loopback: a one-sheet workbook of one bracket's keys (60 on the life line,
// 120 on the private line), loaded in one transaction of two statements per
// factor; bracket 1, then the open bracket above the one limit kept. A run
// that did not leave every factor current prints no figure.
#include <QApplication>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "SETUP_Ajuste_Priv.h"
#include "SETUP_Ajuste_RRVV.h"
#include "SesionPrueba.h"
#include "TestServer.h"
#include "excel/Excel.h"
#include "ui/Host.h"

namespace {

// Answers every question with Yes or OK and picks the workbook to load.
class HostBench : public ui::Host {
public:
    explicit HostBench(std::filesystem::path libro) : libro_(std::move(libro)) { anterior_ = ui::setHost(this); }
    ~HostBench() override { ui::setHost(anterior_); }

    int MessageDlg(QWidget*, const std::string& text, ui::MsgDlgType, const ui::MsgDlgButtons& buttons) override
    {
        ultimo = text;
        return buttons.count(ui::MsgDlgBtn::Yes) ? ui::mrYes : ui::mrOk;
    }
    int MessageBox(QWidget*, const std::string& text, const std::string&, int) override
    {
        ultimo = text;
        return ui::IDOK;
    }
    bool ExecuteSave(QWidget*, ui::FileDialog&) override { return false; }
    bool ExecuteOpen(QWidget*, ui::FileDialog& dialog) override
    {
        dialog.FileName = libro_.string();
        return true;
    }
    bool SelectDirectory(QWidget*, const std::string&, std::string&) override { return false; }
    int ShowModal(ui::TForm&) override { return ui::mrCancel; }
    void ShowPreview(QWidget*, const report::Report&) override {}
    void SetHourglass(bool) override {}
    void ProcessMessages() override {}
    void ShowException(QWidget*, const std::exception& error) override { ultimo = error.what(); }

    std::string ultimo;

private:
    std::filesystem::path libro_;
    ui::Host* anterior_ = nullptr;
};

// The keys of bracket `tramo` on sheet "1", every factor 1.01.
void EscribeLibro(const std::filesystem::path& libro, const std::vector<std::string>& tipos, int filaEdad0,
                  int tramo)
{
    excel::Application Excel;
    excel::Workbook& Libro = Excel.addWorkbook();
    excel::Worksheet& Hoja = Libro.sheet(1);
    Hoja.setName("1");
    int columna = 1;
    for (const std::string& tipo : tipos)
        for (int clase = 1; clase <= 10; ++clase)
            for (int tabla = 1; tabla <= 6; ++tabla) {
                ++columna;
                Hoja.setNumber(1, columna, tabla);
                Hoja.setNumber(2, columna, tramo);
                Hoja.setNumber(3, columna, clase);
                if (!tipo.empty()) Hoja.setText(4, columna, tipo);
                for (int edad = 0; edad <= 110; ++edad) Hoja.setNumber(filaEdad0 + edad, columna, 1.01);
            }
    Libro.saveAs(libro);
}

template <class F>
void Mide(const char* figura, const char* linea, const std::vector<std::string>& tipos, int filaEdad0, int tramo,
          int factores)
{
    zoztest::TestServer server;
    SesionPrueba sesion(server);
    server.exec(std::string("DELETE FROM tramos WHERE LINEA = '") + linea + "' AND Tramo > 1");
    const std::filesystem::path libro = server.tempDir() / "factores.xlsx";
    EscribeLibro(libro, tipos, filaEdad0, tramo);
    HostBench host(libro);
    F f;
    f.FormShow();
    const auto inicio = std::chrono::steady_clock::now();
    f.BitBtn1Click();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
    const auto vigentes = server.query(std::string("SELECT COUNT(*) FROM ajustes WHERE ID_VIGENTE = 'S' AND LINEA = '") +
                                       linea + "' AND AJUSTE = '1.01'");
    if (host.ultimo != "Proceso terminado" || vigentes.at(0).at(0) != std::to_string(factores)) {
        std::fprintf(stderr, "%s: the load did not commit %d factors (%s)\n", figura, factores, host.ultimo.c_str());
        return;
    }
    std::printf("%s: %.0f\n", figura, ms);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Mide<TF_SETUP_Ajuste_RRVV>("ajuste-load-1tramo-rrvv-ms", "RRVV", {""}, 5, 1, 6660);
    Mide<TF_SETUP_Ajuste_Priv>("ajuste-load-1tramo-priv-ms", "PRIV", {"P", "V"}, 6, 1, 13320);
    // The open bracket above the one limit kept: offered and loaded like any other.
    Mide<TF_SETUP_Ajuste_RRVV>("ajuste-load-tramo-abierto-rrvv-ms", "RRVV", {""}, 5, 2, 6660);
    Mide<TF_SETUP_Ajuste_Priv>("ajuste-load-tramo-abierto-priv-ms", "PRIV", {"P", "V"}, 6, 2, 13320);
    return 0;
}
