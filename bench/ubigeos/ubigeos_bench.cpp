// Opening the geographic-code screen, offscreen against zoziz-server on
// loopback, with 200 and with 2,000 current codes (the list is read in
// pages of 201): the median of several openings of each, and the ratio of
// the larger to the smaller. An opening that does not list every code
// prints no figure.
#include <QApplication>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "Figures.h"
#include "SETUP_Ubigeos.h"
#include "SesionPrueba.h"
#include "TestServer.h"
#include "ui/testing/ScriptedHost.h"

namespace {

void Codigos(const zoztest::TestServer& server, int cuantos)
{
    server.exec("DELETE FROM ubigeos");
    server.exec("WITH RECURSIVE n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                std::to_string(cuantos) +
                ") INSERT INTO ubigeos (UBIGEO, DEPTO, PROVINCIA, DISTRITO, ID_USUARIO_AGREG, FECHA_AGREG) "
                "SELECT printf('%06d', i * 10), 'DEPARTAMENTO ' || (i / 100), 'PROVINCIA ' || (i / 10), "
                "'DISTRITO ' || i, 1, '2024-03-01' FROM n");
}

// The median milliseconds of opening the screen; a negative value when an
// opening did not list every code.
double Abre(int cuantos, int veces)
{
    std::vector<double> ms;
    for (int v = 0; v < veces; ++v) {
        const auto inicio = std::chrono::steady_clock::now();
        TF_SETUP_Ubigeos f;
        const double t = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
        if (f.SG_Ubigeos->RowCount != cuantos + 1) return -1;
        ms.push_back(t);
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zoztest::TestServer server;
    SesionPrueba sesion(server);
    ui::ScriptedHost host;

    Codigos(server, 200);
    Abre(200, 2);  // warms the server's statements and the client's fonts
    const double chico = Abre(200, 9);
    Codigos(server, 2000);
    const double grande = Abre(2000, 9);
    if (chico <= 0 || grande <= 0) return 1;
    zozbench::print("ubigeos-abrir-200-ms", chico);
    zozbench::print("ubigeos-abrir-2000-ms", grande);
    zozbench::print("ubigeos-abrir-razon", grande / chico);
    return 0;
}
