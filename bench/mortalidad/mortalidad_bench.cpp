// Opening the life-annuity mortality browse on a code of 200 and of 1,000
// tables, offscreen against zoziz-server on loopback: the screen is made,
// shown, and the code chosen, which lists every table of it (one page for
// 200, five for 1,000). Prints each time (the best of several openings) and
// the ratio of the larger to the smaller; an opening that did not list every
// table prints no figure.
#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "Figures.h"
#include "SETUP_TabMortalidad_RRVV.h"
#include "SesionPrueba.h"
#include "TestServer.h"
#include "ui/testing/ScriptedHost.h"

namespace {

constexpr int kAperturas = 7;

// The time, in ms, of the fastest opening with `tablas` tables of code 1; a
// negative one when an opening did not list them all.
double Abre(int tablas)
{
    zoztest::TestServer server;
    SesionPrueba sesion(server);
    ui::ScriptedHost host;
    server.exec("WITH RECURSIVE ids (n) AS (SELECT 2 UNION ALL SELECT n + 1 FROM ids WHERE n < " +
                std::to_string(tablas) +
                ") INSERT INTO mortalidad_tablas (LINEA, ID_TIPOTABLA, ID_TABLA, NOMBRE, ID_USUARIO_ING, FECHA_ING, "
                "ANNO_BASE) SELECT 'RRVV', 1, n, 'Tabla de mortalidad ' || n, 1, '2026-01-01 10:00:00', 2020 FROM ids");
    double mejor = 1e300;
    for (int vez = 0; vez < kAperturas; ++vez) {
        const auto inicio = std::chrono::steady_clock::now();
        TF_SETUP_TabMortalidad_RRVV f;
        f.FormShow();
        f.CB_tipoTabla->ItemIndex = 1;
        f.CB_tipoTablaChange();
        f.CB_Tabla->ItemIndex = 1;
        f.CB_TablaChange();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
        if (f.Total_Tablas != tablas || f.DBLK_NombreTabla->Items.Count() != tablas) {
            std::fprintf(stderr, "the browse listed %d of %d tables\n", f.Total_Tablas, tablas);
            return -1;
        }
        mejor = std::min(mejor, ms);
    }
    return mejor;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const double pocas = Abre(200);
    const double muchas = Abre(1000);
    if (pocas <= 0 || muchas <= 0) return 1;
    zozbench::print("mortalidad-navegador-200-tablas-ms", pocas);
    zozbench::print("mortalidad-navegador-1000-tablas-ms", muchas);
    zozbench::print("mortalidad-navegador-razon-1000-200", muchas / pocas);
    return 0;
}
