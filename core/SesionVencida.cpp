#include "SesionVencida.h"

#include <QApplication>
#include <QWidget>
#include <QtDebug>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Rechazos.h"
#include "ui/Forms.h"
#include "ui/Host.h"

namespace {

const char* const kRealiceloNuevamente =
    "La operación no se realizó porque su sesión había expirado. Realícela nuevamente.";

// Stands in for the host once every screen has closed on the way back to
// the login form: what the closed screens still try to say while their
// action ends shows nothing (No, Cancel, no file) and goes to the log.
class HostSilencioso : public ui::Host {
public:
    explicit HostSilencioso(ui::Host& real) : real_(real) {}

    int MessageDlg(QWidget*, const std::string& text, ui::MsgDlgType, const ui::MsgDlgButtons& buttons) override
    {
        calla(text);
        for (ui::MsgDlgBtn boton : {ui::MsgDlgBtn::No, ui::MsgDlgBtn::Cancel, ui::MsgDlgBtn::Close})
            if (buttons.count(boton)) return ui::ResultOf(boton);
        return ui::mrOk;
    }
    int MessageBox(QWidget*, const std::string& text, const std::string&, int flags) override
    {
        calla(text);
        const ui::MsgDlgButtons buttons = ui::ButtonsOfBox(flags);
        if (buttons.count(ui::MsgDlgBtn::No)) return ui::IDNO;
        if (buttons.count(ui::MsgDlgBtn::Cancel)) return ui::IDCANCEL;
        return ui::IDOK;
    }
    bool ExecuteSave(QWidget*, ui::FileDialog&) override { return false; }
    bool ExecuteOpen(QWidget*, ui::FileDialog&) override { return false; }
    bool SelectDirectory(QWidget*, const std::string&, std::string&) override { return false; }
    int ShowModal(ui::TForm&) override { return ui::mrCancel; }
    void ShowPreview(QWidget*, const report::Report&) override {}
    void SetHourglass(bool on) override { real_.SetHourglass(on); }
    void ProcessMessages() override { real_.ProcessMessages(); }
    void ShowException(QWidget*, const std::exception& error) override { calla(error.what()); }

private:
    static void calla(const std::string& text)
    {
        qWarning("Sesión vencida; no se muestra: %s", text.c_str());
    }

    ui::Host& real_;
};

TReingreso reingreso;
// The server forgot the session and the user has not entered again.
bool vencida = false;
// The warning and the password dialog are up: only their own calls go out.
bool atendiendo = false;
// The action that met the expiry is still running: its calls are refused
// at once with this text, and no dialog asks again.
bool anulada = false;
std::string fraseAnulada;
// Every screen closed: the login form takes over.
bool vuelveAlIngreso = false;
HostSilencioso* silencioso = nullptr;
ui::Host* anterior = nullptr;

void Habla()
{
    if (!silencioso) return;
    // A test's host may have gone meanwhile, taking ours with it.
    if (&ui::host() == silencioso) ui::setHost(anterior);
    delete silencioso;
    silencioso = nullptr;
    anterior = nullptr;
}

void Calla()
{
    if (silencioso) return;
    silencioso = new HostSilencioso(ui::host());
    anterior = ui::setHost(silencioso);
}

// The rest of the action that met the expiry makes no call and asks nothing
// again; once it is over (the events waiting run), calls go out again.
void AnulaLaAccion(std::string frase)
{
    anulada = true;
    fraseAnulada = std::move(frase);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            anulada = false;
            Habla();
        },
        Qt::QueuedConnection);
}

// The forms on screen, the one on top first: a form opened from another is
// its child. The login form, hidden while a session lasts, is not among them.
std::vector<ui::TForm*> FormasAbiertas()
{
    std::vector<std::pair<int, ui::TForm*>> formas;
    for (QWidget* ventana : QApplication::topLevelWidgets()) {
        auto* forma = qobject_cast<ui::TForm*>(ventana);
        if (!forma || !forma->isVisible()) continue;
        int hondura = 0;
        for (const QWidget* padre = forma->parentWidget(); padre; padre = padre->parentWidget()) ++hondura;
        formas.push_back({hondura, forma});
    }
    std::stable_sort(formas.begin(), formas.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<ui::TForm*> lista;
    for (const auto& [hondura, forma] : formas) lista.push_back(forma);
    return lista;
}

// The user gave up: each form closes as on any close, from the top. One
// that stays (its typed values kept) keeps the ones under it open too.
void CierraLasFormas(const std::vector<ui::TForm*>& formas)
{
    for (ui::TForm* forma : formas) {
        forma->Close();
        if (forma->isVisible()) return;
    }
    vuelveAlIngreso = true;
    Calla();
}

}  // namespace

void RegistraReingreso(TReingreso nuevo)
{
    reingreso = std::move(nuevo);
}

void RevisaSesionAntesDeLlamar()
{
    if (anulada) throw ESesionVencida(fraseAnulada);
    if (vencida && !atendiendo) AtiendeSesionVencida();
}

void AtiendeSesionVencida()
{
    // A call of the warning or of the password dialog, or one made with
    // nothing on screen: the refusal is all.
    if (atendiendo || !qobject_cast<QApplication*>(QCoreApplication::instance())) throw ESesionVencida();
    const std::vector<ui::TForm*> formas = FormasAbiertas();
    if (formas.empty()) throw ESesionVencida();

    vencida = true;
    bool entro = false;
    {
        atendiendo = true;
        struct Fin {
            ~Fin() { atendiendo = false; }
        } fin;
        // No message under the hourglass, and the password is typed without it.
        ui::BusyPause pausa;
        ui::MessageDlg(FraseRechazo("SESION_DESCONOCIDA"), ui::MsgDlgType::Warning, {ui::MsgDlgBtn::OK},
                       formas.front());
        if (reingreso) entro = reingreso(formas.front());
    }
    if (entro) {
        vencida = false;
        AnulaLaAccion(kRealiceloNuevamente);
        throw ESesionVencida(kRealiceloNuevamente);
    }
    AnulaLaAccion(FraseRechazo("SESION_DESCONOCIDA"));
    CierraLasFormas(FormasAbiertas());
    throw ESesionVencida();
}

bool SesionVencida()
{
    return vencida;
}

bool VuelveAlIngreso()
{
    return vuelveAlIngreso;
}

void TerminaSesionVencida()
{
    vencida = false;
    anulada = false;
    vuelveAlIngreso = false;
    Habla();
}
