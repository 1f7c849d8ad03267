#include "SesionVencida.h"

#include <QApplication>
#include <QWidget>
#include <QtDebug>

#include "Rechazos.h"
#include "ui/Forms.h"
#include "ui/Host.h"

namespace {

// Stands in for the host while the session is gone: shows nothing, answers
// every dialog the way that does nothing (No, Cancel, no file), and leaves
// what it swallowed in the log.
class HostSilencioso : public ui::Host {
public:
    explicit HostSilencioso(ui::Host& real) : real_(real) {}
    ui::Host& real() { return real_; }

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

HostSilencioso* silencioso = nullptr;
ui::Host* anterior = nullptr;

}  // namespace

void AvisaSesionVencida()
{
    // Without a form on screen (no login form, no main form) there is nothing
    // to say or to close: the caller gets the refusal and that is all.
    if (silencioso || !qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    bool formaVisible = false;
    for (QWidget* ventana : QApplication::topLevelWidgets())
        if (qobject_cast<ui::TForm*>(ventana) && ventana->isVisible()) formaVisible = true;
    if (!formaVisible) return;
    ui::Host& real = ui::host();
    silencioso = new HostSilencioso(real);
    // Installed before the warning: whatever the warning's own loop runs stays quiet.
    anterior = ui::setHost(silencioso);
    real.MessageDlg(QApplication::activeWindow(), FraseRechazo("SESION_DESCONOCIDA"), ui::MsgDlgType::Warning,
                    {ui::MsgDlgBtn::OK});
    for (QWidget* ventana : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<ui::TForm*>(ventana); form && form->isShowingModal()) form->Close();
}

bool SesionVencida()
{
    return silencioso != nullptr;
}

void TerminaSesionVencida()
{
    if (!silencioso) return;
    ui::setHost(anterior);
    delete silencioso;
    silencioso = nullptr;
    anterior = nullptr;
}
