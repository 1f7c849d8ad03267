// Loading profile workbooks, offscreen against zoziz-server on loopback: a
// life workbook of 1,000 rows (5 groups, 2 currencies, 5 benefits, 2 rent
// types, 10 brackets: 1,000 verification rows in stage 1, 8,000 calls in
// stage 2) and a private one of 960 rows (4 profiles, 2 currencies, 2
// calculation types, 6 temporalities, 10 brackets). Each workbook is the
// screen's own download of initialised rows. A load that did not commit
// prints no figure.
#include <QApplication>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "Figures.h"
#include "SETUP_Perfiles.h"
#include "SETUP_Perfiles_Carga.h"
#include "SETUP_Perfiles_Carga_Priv.h"
#include "SETUP_Perfiles_Priv.h"
#include "SesionPrueba.h"
#include "TestServer.h"
#include "ui/testing/ScriptedHost.h"

namespace {

// Carga scripts this text as the closing dialog of both loads and Exito compares the last text
// shown with it, so it must equal the screens' message to the letter.
const std::string kExito = "Actualizacion de Perfiles se ha realizado con exito.";

// Ten brackets of the line: limits 100,000 to 900,000 and the open last one.
void DiezTramos(const zoztest::TestServer& server, const std::string& linea)
{
    // The line's existing brackets go first, so that the rows below are the only ones left. Nine
    // rows make ten brackets: t = 1 stores 100000, t = 9 stores 900000, and the open tenth has no
    // row.
    server.exec("DELETE FROM tramos WHERE LINEA = '" + linea + "'");
    for (int t = 1; t <= 9; ++t)
        server.exec("INSERT INTO tramos (LINEA, CORR, Tramo, Limite, Vigente) VALUES ('" + linea + "', 1, " +
                    std::to_string(t) + ", " + std::to_string(t * 100000) + ", 'S')");
}

// Replaces a whole code family with `codigos`, numbered from 1 in the order given. The description
// is the family and the code ("GR GR01"), except in "TP": its first code is "Vitalicio" and the
// others keep what follows their first two characters ("TP10" gives "10"), so each of those needs
// at least two.
void Codigos(const zoztest::TestServer& server, const std::string& familia, const std::vector<std::string>& codigos)
{
    server.exec("DELETE FROM codigos WHERE COD = '" + familia + "'");
    for (std::size_t k = 0; k < codigos.size(); ++k)
        server.exec("INSERT INTO codigos (COD, ID_COD, DESC_COD, ITEM_COD) VALUES ('" + familia + "', '" + codigos[k] +
                    "', '" + (familia == "TP" ? (k == 0 ? std::string("Vitalicio") : codigos[k].substr(2))
                                              : familia + " " + codigos[k]) +
                    "', " + std::to_string(k + 1) + ")");
}

// Serves both profile screens, which share the two buttons and their questions and differ only in
// the message that ends the initialisation, passed as `exito`. Each dialog is scripted before the
// click that brings it up, in the order it is expected. The path returned is the workbook the load
// then reads.
template <class F>
std::filesystem::path InicializaYDescarga(ui::ScriptedHost& host, F& f, const zoztest::TestServer& server,
                                          const std::string& exito)
{
    host.expectMessage("Inicializara los perfiles ¿Desea continuar?", ui::MsgDlgType::Confirmation).answer(ui::mrYes);
    host.expectMessage("Esta seguro de ejecutar inicializacion de perfiles?", ui::MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    host.expectMessage(exito);
    f.BB_InicializaClick();
    const auto libro = server.tempDir() / "Perfiles.xlsx";
    // Both blocks of main use one server and so one path: without this the life workbook would
    // still be there when the private one is saved.
    std::filesystem::remove(libro);
    host.expectMessage("Descargará los perfiles vigentes a Excel. ¿Desea continuar?", ui::MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    host.expectSave().choose(libro);
    host.expectMessage("La información se ha descargado en forma exitosa.");
    f.BB_ExcelClick();
    return libro;
}

// Starts the load of a form and answers its questions; the milliseconds it took.
template <class C>
double Carga(ui::ScriptedHost& host, C& carga, int filas)
{
    // The question names the file through the form's own label, so the form must already have been
    // shown when this is called.
    host.expectMessage("Cargará nuevos perfiles al sistema utilizando el archivo " +
                           carga.LB_Nombre->text().toStdString() +
                           "\rLa estructura del archivo debe ser las misma del archivo excel de descarga.\r"
                           "¿Desea continuar?",
                       ui::MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    // A negative `filas` means that the form asks no second question about the row count, as in
    // the life load; the private load passes 960.
    if (filas >= 0)
        host.expectMessage("Total Filas de excel a carga :" + std::to_string(filas) + "     ¿Desea continuar?",
                           ui::MsgDlgType::Confirmation)
            .answer(ui::mrYes);
    host.expectMessage(kExito);
    // The clock starts after the scripting, so the figure holds the click alone, with the scripted
    // answers to its dialogs inside it.
    const auto inicio = std::chrono::steady_clock::now();
    carga.BB_AbrirArchivoClick();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
}

// Judges a load by the last text shown, so it must be asked right after Carga, before another
// dialog appears. The host keeps the texts of both blocks, but the private screen's download
// message comes after the life load's success, which therefore cannot pass for the private one's.
bool Exito(const ui::ScriptedHost& host)
{
    const auto textos = host.shownTexts();
    return !textos.empty() && textos.back() == kExito;
}

}  // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so this has to be set
    // before.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zoztest::TestServer server;
    SesionPrueba sesion(server);
    ui::ScriptedHost host;

    {
        Codigos(server, "GR", {"GR01", "GR02", "GR03", "GR04", "GR05"});
        Codigos(server, "TM", {"NS", "US"});
        Codigos(server, "PR", {"PR01", "PR02", "PR03", "PR04", "PR05"});
        DiezTramos(server, "RRVV");
        TF_SETUP_Perfiles f;
        f.FormShow();
        // `carga` is given no path of its own: the workbook's name goes through this shared
        // variable, which must be set before the load.
        SETUP_Perfiles::Nombre_Archivo =
            InicializaYDescarga(host, f, server, "Se ha actualizado exitosamente la informacion").string();
        TF_SETUP_Perfiles_Carga carga;
        carga.FormShow();
        const double ms = Carga(host, carga, -1);
        // The success text alone would also fit a shorter workbook; the count ties the figure to 5
        // x 2 x 5 x 2 x 10 = 1,000 rows.
        if (Exito(host) && SETUP_Perfiles::TotalFilas_Perfiles == 1000)
            zozbench::print("perfiles-carga-rrvv-ms", ms);
    }
    {
        // Four profiles, six temporalities and ten brackets make 240 rows, and two currencies by
        // two calculation types make them 960, the count Carga expects in the dialog. The "TM"
        // codes set in the block above still stand, as the server is the same.
        Codigos(server, "PERFIL_PRIV", {"GAG", "SUP", "AGE", "ADM"});
        Codigos(server, "TP", {"TP", "TP5", "TP10", "TP15", "TP20", "TP25"});
        DiezTramos(server, "PRIV");
        TF_SETUP_Perfiles_Priv f;
        f.FormShow();
        SETUP_Perfiles_Priv::Nombre_Archivo =
            InicializaYDescarga(host, f, server, "Los perfiles fueron inicializados con exito.").string();
        TF_SETUP_Perfiles_Carga_Priv carga;
        carga.FormShow();
        const double ms = Carga(host, carga, 960);
        if (Exito(host)) zozbench::print("perfiles-carga-priv-ms", ms);
    }
    host.verifyAllShown();
    return 0;
}
