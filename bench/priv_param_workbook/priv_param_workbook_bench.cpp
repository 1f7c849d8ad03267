// The private-annuity parameter workbook of a ten-bracket set: writing the
// "Detalle" workbook and saving it, and reading that file back into a set.
#include <filesystem>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "Figures.h"
#include "ParametrosPriv.h"
#include "PlanillaParamPriv.h"
#include "excel/Excel.h"

using namespace param_priv;
namespace fs = std::filesystem;

namespace {

// The source of each workbook written and also an argument of each read; built in memory by
// PreparaConjunto, with no server involved.
TParamPriv diezTramos;
fs::path carpeta;

void PreparaConjunto()
{
    diezTramos.Total_Tramos_Rentab = Tramos;
    diezTramos.Valores["CE_TotalTramos"] = diezTramos.Valores["CE_TotalTramosNuevos"] = "10";
    for (int b = 1; b <= Tramos; ++b) {
        // Durations go in as text with two decimals, from "2.00" for bracket 1 to "20.00" for
        // bracket 10.
        diezTramos.Valores[ControlDuracion(b)] = std::to_string(2 * b) + ".00";
        for (int c = 1; c <= Monedas; ++c)
            for (int y = 1; y <= AnnosFlujo; ++y) {
                diezTramos.Rentab(c, y, b) = 4 + 0.1 * b - 0.01 * y;
                diezTramos.Rentab_Min(c, y, b) = diezTramos.Rentab(c, y, b) - 0.5;
                diezTramos.Rentab_Max(c, y, b) = diezTramos.Rentab(c, y, b) + 0.5;
            }
    }
    // These vectors are filled from index 1, the first year, month or period; index 0 is left
    // alone. Year 1 gets 1.01 in both vectors.
    for (std::size_t y = 1; y <= AnnosGasto; ++y) diezTramos.Gasto[y] = diezTramos.Inflacion[y] = 1.0 + 0.01 * double(y);
    for (std::size_t m = 1; m <= MesesLibreRiesgo; ++m) diezTramos.Descuento[m] = {0.3, 0.45, 0.25};
    for (std::size_t t = 1; t <= PeriodosEscudoUsados; ++t) diezTramos.Vector_Escudo[t] = 29.5;
    for (int i = 0; i < 20; ++i)
        diezTramos.Tasas.push_back({"TP" + std::to_string(i), std::to_string(i) + " años", "3.50", "5.25", "4.10"});
    // Gives every remaining simple value some text, so that none goes into the workbook unset. The
    // count() test keeps those assigned above, such as the "10" of the bracket count.
    for (const TValorSimple& valor : ValoresSimples())
        if (!diezTramos.Valores.count(valor.Control)) diezTramos.Valores[valor.Control] = "12.50";
    diezTramos.CalculoTIR = 1;
}

// Writes workbook number `n` under a name of its own. `book` is a reference to a workbook held by
// `excel`, so it must be saved before that object goes; creating and destroying the application is
// part of the time measured.
fs::path Descarga(int n)
{
    const fs::path libro = carpeta / ("DetalleParametros" + std::to_string(n) + ".xlsx");
    excel::Application excel;
    excel::Workbook& book = excel.addWorkbook();
    EscribePlanilla(book.activeSheet(), diezTramos, "Marzo / 2026 / 1", true);
    book.saveAs(libro);
    return libro;
}

void BM_Download(benchmark::State& state)
{
    // Numbering starts at 1, so five iterations write files 1 to 5 and leave number 0 to
    // BM_Upload.
    int n = 0;
    for (auto _ : state) Descarga(++n);
}

void BM_Upload(benchmark::State& state)
{
    // Written before the loop, so the upload time holds no writing and the benchmark does not
    // depend on BM_Download having run.
    const fs::path libro = Descarga(0);
    for (auto _ : state) {
        // A new application and an empty set each time make every iteration open and read the file
        // in full.
        excel::Application excel;
        TParamPriv leido;
        // An empty result means that the workbook was accepted; anything else marks the run as
        // failed.
        if (!LeePlanilla(excel.open(libro).sheet(1), diezTramos, leido).empty()) state.SkipWithError("libro rechazado");
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // The process id keeps the folders of simultaneous runs apart, so one run's clean-up cannot
    // delete another's files.
    carpeta = fs::temp_directory_path() / ("priv_param_workbook_" + std::to_string(::getpid()));
    fs::create_directories(carpeta);
    PreparaConjunto();

    benchmark::RegisterBenchmark("download", BM_Download)->Iterations(5)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("upload", BM_Upload)->Iterations(5)->Unit(benchmark::kMillisecond);
    const auto us = zozbench::runAll(argc, argv);
    // Both benchmarks use the folder, so it goes only after runAll, but before the at() calls,
    // which would leave it behind if a key were missing and they threw.
    fs::remove_all(carpeta);

    zozbench::print("priv-param-download-ms", us.at("download/iterations:5") / 1000);
    zozbench::print("priv-param-upload-ms", us.at("upload/iterations:5") / 1000);
    return 0;
}
