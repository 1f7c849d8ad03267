// Reading and saving a private-annuity parameter version of ten brackets
// against zoziz-server on loopback: the read is 1,936 queries, the save
// about 2,025 calls in one transaction.
#include <stdexcept>

#include "COT_GENERALES.h"
#include "Figures.h"
#include "ParametrosPriv.h"
#include "SesionPrueba.h"
#include "TestServer.h"

using namespace param_priv;

namespace {

// Filled once by PreparaVersion, before any benchmark runs; BM_Save then stores it unchanged in
// each iteration.
TParamPriv diezTramos;

// The seeded version with ten brackets, stored as version 1 of January 2090.
void PreparaVersion(const zoztest::TestServer& server)
{
    // The seeded version is looked up under the current month and year in local time, as the
    // database tells them; the casts turn a month such as "03" into 3.
    const auto hoy = server.query("SELECT CAST(strftime('%m', 'now', 'localtime') AS INTEGER),"
                                  " CAST(strftime('%Y', 'now', 'localtime') AS INTEGER)");
    if (!RecuperaDatos(std::stoi(hoy.at(0).at(0)), std::stoi(hoy.at(0).at(1)), 1, diezTramos).completa)
        throw std::runtime_error("no se pudo leer la versión sembrada");
    diezTramos.Total_Tramos_Rentab = Tramos;
    // The bracket count lives in the number above and in these two texts, which have to agree with
    // it.
    diezTramos.Valores["CE_TotalTramos"] = diezTramos.Valores["CE_TotalTramosNuevos"] = "10";
    for (int b = 1; b <= Tramos; ++b) {
        diezTramos.Valores[ControlDuracion(b)] = std::to_string(2 * b);
        for (int c = 1; c <= Monedas; ++c)
            for (int y = 1; y <= AnnosFlujo; ++y) {
                // Bracket 1 in year 1 gets 4 + 0.1 - 0.01 = 4.09, with a band from 3.59 to 4.59,
                // so the minimum stays below the value and the maximum above it.
                diezTramos.Rentab(c, y, b) = 4 + 0.1 * b - 0.01 * y;
                diezTramos.Rentab_Min(c, y, b) = diezTramos.Rentab(c, y, b) - 0.5;
                diezTramos.Rentab_Max(c, y, b) = diezTramos.Rentab(c, y, b) + 0.5;
            }
    }
    if (!GrabaMes(diezTramos, 1, 2090).exito) throw std::runtime_error("no se pudo grabar la versión de diez tramos");
}

void BM_Read(benchmark::State& state)
{
    for (auto _ : state) {
        TParamPriv set;
        if (!RecuperaDatos(1, 2090, 1, set).completa) state.SkipWithError("la lectura falló");
    }
}

// Saves under February 2090, which leaves the January version that BM_Read reads as PreparaVersion
// stored it.
void BM_Save(benchmark::State& state)
{
    for (auto _ : state)
        if (!GrabaMes(diezTramos, 2, 2090).exito) state.SkipWithError("la grabación falló");
}

}  // namespace

int main(int argc, char** argv)
{
    zoztest::TestServer server;
    server.setAdminPasswordFresh();
    SesionPrueba sesion(server);
    // Must precede runAll: BM_Read needs the stored version and BM_Save the filled set.
    PreparaVersion(server);

    benchmark::RegisterBenchmark("read", BM_Read)->Iterations(5)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("save", BM_Save)->Iterations(5)->Unit(benchmark::kMillisecond);
    const auto us = zozbench::runAll(argc, argv);

    // The library adds "/iterations:5" to the registered name, so a new iteration count above
    // needs new keys here, or at() throws. The division turns microseconds into milliseconds.
    zozbench::print("priv-param-read-ms", us.at("read/iterations:5") / 1000);
    zozbench::print("priv-param-save-ms", us.at("save/iterations:5") / 1000);
    return 0;
}
