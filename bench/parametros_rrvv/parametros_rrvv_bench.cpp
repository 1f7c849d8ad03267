// The life-annuity parameter screen's costs against zoziz-server on
// loopback: "Consultar" of the seeded version (curve of 1,332 months, four
// AFPs) on the real form, offscreen; and the transaction of a month
// creation's save (six blocks, four AFPs, two currencies not quoted), from
// the hourglass that opens it to the one that closes it after the commit.

#include <chrono>

#include "Figures.h"
#include "SETUP_Param_RRVV.h"
#include "SesionPrueba.h"
#include "TestServer.h"
#include "ui/Application.h"
#include "ui/testing/ScriptedHost.h"

namespace {

TF_SETUP_Param_RRVV* pantalla = nullptr;

// Answers every dialog Yes/OK and times the first busy spell it is told of.
class HostCronometro : public ui::ScriptedHost {
public:
    int MessageDlg(QWidget*, const std::string&, ui::MsgDlgType, const ui::MsgDlgButtons& buttons) override
    {
        return buttons.count(ui::MsgDlgBtn::Yes) ? ui::mrYes : ui::mrOk;
    }
    void SetHourglass(bool on) override
    {
        const auto ahora = std::chrono::steady_clock::now();
        if (on && depth_++ == 0 && !midiendo_) {
            inicio_ = ahora;
            midiendo_ = true;
        }
        if (!on && --depth_ == 0 && midiendo_ && !medido_) {
            duracion_ = ahora - inicio_;
            medido_ = true;
        }
    }
    void empieza() { midiendo_ = medido_ = false; }
    double ms() const { return std::chrono::duration<double, std::milli>(duracion_).count(); }

private:
    int depth_ = 0;
    bool midiendo_ = false, medido_ = false;
    std::chrono::steady_clock::time_point inicio_;
    std::chrono::steady_clock::duration duracion_{};
};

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
    HostCronometro host;

    TF_SETUP_Param_RRVV f;
    f.show();
    f.FormShow();
    pantalla = &f;

    // Month creations in a row: each save writes the month after the last.
    double total = 0;
    const int meses = 3;
    for (int i = 0; i < meses; ++i) {
        TF_SETUP_Param_RRVV g;  // "Insert. Mes" works once per opening
        g.show();
        g.FormShow();
        g.BB_ManualClick();
        g.RX_Monedas->ItemIndex = g.RX_Monedas->Items.IndexOf("Dolares");
        g.BB_AgregarClick();
        host.empieza();
        g.BB_GrabarClick();
        total += host.ms();
    }
    zozbench::print("param-save-full-ms", total / meses);

    benchmark::RegisterBenchmark("param-load-full", BM_Consultar)->Unit(benchmark::kMillisecond)->Iterations(5);
    const auto us = zozbench::runAll(argc, argv);
    for (const auto& [nombre, micro] : us)
        if (nombre.rfind("param-load-full", 0) == 0) zozbench::print("param-load-full-ms", micro / 1000.0);
    return 0;
}
