// Walks every form the main menu opens, as a user would meet them: each
// screen the menu opens and each dialog the commands of a screen, of its
// dialogs and of theirs open (those last ones are only looked at).
// On each form a listed row is clicked, each selector with nothing picked
// gets its last item and each command but "Salir" and "Cerrar" is clicked;
// a test looks at the form as it shows, once the picks are made, after each
// command and once they have all run. Every question is answered Yes (the database is the test's
// own) and no file is chosen.
#pragma once

#include <string>
#include <vector>

#include "ui/Host.h"

class QObject;
class QPushButton;

namespace zoztest {
class TestServer;
}

class RecorridoMenu : public ui::Host {
public:
    // The messages and questions shown, in order.
    std::vector<std::string> mensajes;

    int MessageDlg(QWidget*, const std::string& text, ui::MsgDlgType, const ui::MsgDlgButtons& buttons) override;
    int MessageBox(QWidget*, const std::string& text, const std::string&, int flags) override;
    bool ExecuteSave(QWidget*, ui::FileDialog&) override { return false; }
    bool ExecuteOpen(QWidget*, ui::FileDialog&) override { return false; }
    bool SelectDirectory(QWidget*, const std::string&, std::string&) override { return false; }
    void ShowPreview(QWidget*, const report::Report&) override {}
    void SetHourglass(bool) override {}
    void ProcessMessages() override;
    void ShowException(QWidget*, const std::exception&) override {}
    int ShowModal(ui::TForm& form) override;

    // Logs in on `server` and opens every menu item this host's way; with a
    // port, every call goes through host:port (a proxy before the server).
    void Recorre(const zoztest::TestServer& server, const std::string& host = "", int port = 0);

    // The control's name, or its class's when it has none.
    static std::string Nombre(const QObject* objeto);
    // Lets the window take the size its new content asks for, as the event
    // loop would before the user sees it.
    static void Asienta();
    // Each selector in view with nothing picked gets its last item, as a user
    // picks one before a search.
    static void EligeVacios(ui::TForm& form);

protected:
    virtual void Mostrada(ui::TForm&) {}
    // After the row click, before the picks.
    virtual void FilaElegida(ui::TForm&) {}
    virtual void Elegida(ui::TForm&) {}
    virtual void TrasComando(ui::TForm&, QPushButton&) {}
    // Once every command has run.
    virtual void Terminada(ui::TForm&) {}
    // Once logged in, before the first menu item.
    virtual void Conectado(const zoztest::TestServer&) {}

private:
    void PulsaComandos(ui::TForm& form);

    int profundidad_ = 0;
};
