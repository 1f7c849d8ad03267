// Adding a premium bracket, offscreen against zoziz-server on loopback with
// the sample database: the private save from 3 brackets to 4 (13,320 factor
// inserts, no profile rows, one transaction) and the life save from 3 to 4
// (6,660 factors and the profile rows written anew). A save that did not
// commit prints no figure.
#include <QApplication>

#include <chrono>
#include <cstdio>

#include "Figures.h"
#include "SETUP_Perfiles.h"
#include "SETUP_Perfiles_Priv.h"
#include "SesionPrueba.h"
#include "TestServer.h"
#include "ui/testing/ScriptedHost.h"

namespace {

// Raises the count to 4 and saves; answers the milliseconds the save took.
template <class F>
double AgregaTramo(ui::ScriptedHost& host, F& f, const std::string& exito)
{
    host.expectMessage("¿Desea modificar los tramos?", ui::MsgDlgType::Confirmation).answer(ui::mrYes);
    f.BB_tramosClick();
    f.CE_Tramos->Text = "4";
    f.CE_TramosClick();
    host.expectMessage("¿Desea Guardar los nuevos tramos?", ui::MsgDlgType::Confirmation).answer(ui::mrYes);
    host.expectMessage(exito);
    const auto inicio = std::chrono::steady_clock::now();
    f.BB_GuardarTramosClick();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zoztest::ServerOptions opciones;
    opciones.demo = true;
    zoztest::TestServer server(opciones);
    SesionPrueba sesion(server);
    ui::ScriptedHost host;

    // The fourth bracket's profile rows are there already: only factors are written.
    server.exec("UPDATE perfiles_priv SET TRAMO = 4 WHERE ID_TIRTVCOM = 1");
    {
        TF_SETUP_Perfiles_Priv f;
        f.FormShow();
        const double ms = AgregaTramo(host, f, "Se han guardado nuevos Tramos de Prima.");
        const auto filas = server.query("SELECT COUNT(*) FROM ajustes WHERE LINEA = 'PRIV' AND TRAMO = 4");
        if (filas[0][0] == "13320") zozbench::print("tramos-agrega-priv-ms", ms);
    }
    {
        TF_SETUP_Perfiles f;
        f.FormShow();
        const double ms =
            AgregaTramo(host, f, "Se ha actualizado exitosamente la informacion\rDebe cargar los perfiles nuevamente.");
        const auto filas = server.query("SELECT COUNT(*) FROM ajustes WHERE LINEA = 'RRVV' AND TRAMO = 4");
        if (filas[0][0] == "6660") zozbench::print("tramos-agrega-rrvv-ms", ms);
    }
    host.verifyAllShown();
    return 0;
}
