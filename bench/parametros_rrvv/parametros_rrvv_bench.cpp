// The life-annuity parameter screen's costs against zoziz-server on
// loopback: "Consultar" of the seeded version (curve of 1,332 months, four
// AFPs) on the real form, offscreen.
#include "Figures.h"
#include "SETUP_Param_RRVV.h"
#include "SesionPrueba.h"
#include "TestServer.h"
#include "ui/Application.h"
#include "ui/testing/ScriptedHost.h"

namespace {

TF_SETUP_Param_RRVV* pantalla = nullptr;

void BM_Consultar(benchmark::State& state)
{
    for (auto _ : state) pantalla->BB_ConsultarClick();
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::Application app(argc, argv);
    zoztest::TestServer server;
    SesionPrueba sesion(server);
    ui::ScriptedHost host;

    TF_SETUP_Param_RRVV f;
    f.show();
    f.FormShow();
    pantalla = &f;

    benchmark::RegisterBenchmark("param-load-full", BM_Consultar)->Unit(benchmark::kMillisecond)->Iterations(5);
    const auto us = zozbench::runAll(argc, argv);
    for (const auto& [nombre, micro] : us)
        if (nombre.rfind("param-load-full", 0) == 0) zozbench::print("param-load-full-ms", micro / 1000.0);
    return 0;
}
