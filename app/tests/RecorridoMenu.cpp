/*
 * Drives the application's forms without a user by standing in as the ui host. Recorre logs in,
 * installs this object as host and triggers the main menu's actions; a form that opens modally
 * then arrives at ShowModal, which lets PulsaComandos click through it. Those clicks can open
 * further forms, so ShowModal re-enters itself, with profundidad_ bounding the depth. Subclasses
 * observe each stage through the protected hooks, and message texts gather in mensajes.
 */
#include "RecorridoMenu.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QTest>

#include <optional>

#include <gtest/gtest.h>

#include "Mod_Principal.h"
#include "SesionPrueba.h"
#include "TestServer.h"
#include "ui/Forms.h"
#include "ui/Grid.h"

int RecorridoMenu::MessageDlg(QWidget*, const std::string& text, ui::MsgDlgType, const ui::MsgDlgButtons& buttons)
{
    mensajes.push_back(text);
    return buttons.count(ui::MsgDlgBtn::Yes) ? ui::mrYes : ui::mrOk;
}

int RecorridoMenu::MessageBox(QWidget*, const std::string& text, const std::string&, int flags)
{
    mensajes.push_back(text);
    return ui::ButtonsOfBox(flags).count(ui::MsgDlgBtn::Yes) ? ui::IDYES : ui::IDOK;
}

void RecorridoMenu::ProcessMessages()
{
    QCoreApplication::processEvents();
}

std::string RecorridoMenu::Nombre(const QObject* objeto)
{
    return objeto->objectName().isEmpty() ? objeto->metaObject()->className() : objeto->objectName().toStdString();
}

void RecorridoMenu::Asienta()
{
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

void RecorridoMenu::EligeVacios(ui::TForm& form)
{
    for (QComboBox* selector : form.findChildren<QComboBox*>()) {
        // Checked again for each selector, since the handlers run for an earlier pick may hide the
        // form or disable the rest.
        if (!form.isVisible() || !selector->isVisibleTo(&form) || !selector->isEnabled() ||
            selector->currentIndex() >= 0 || selector->count() == 0)
            continue;
        selector->setCurrentIndex(selector->count() - 1);
        // Qt does not emit activated for a programmatic setCurrentIndex, so handlers that wait for
        // a user's pick need it sent by hand.
        emit selector->activated(selector->count() - 1);
        Asienta();
    }
}

int RecorridoMenu::ShowModal(ui::TForm& form)
{
    form.beginModal();
    Asienta();
    Mostrada(form);
    // The commands of a screen, of its dialogs and of theirs are clicked; the
    // dialogs those open are only looked at.
    if (++profundidad_ <= 3) PulsaComandos(form);
    // Undone on the way out so sibling dialogs start at the same depth: a menu screen runs at 1,
    // its dialog at 2, the next at 3, and one at 4 gets no clicks.
    --profundidad_;
    return form.endModal();
}

void RecorridoMenu::PulsaComandos(ui::TForm& form)
{
    // A listed row first, so that the commands on a row open their dialogs too.
    for (ui::TStringGrid* grid : form.findChildren<ui::TStringGrid*>()) {
        if (!grid->isVisibleTo(&form) || grid->RowCount <= grid->FixedRows || grid->ColCount <= grid->FixedCols) continue;
        const QTableWidgetItem* primera = grid->item(grid->FixedRows, grid->FixedCols);
        // The cell has no item until something fills it. visualItemRect is in viewport
        // coordinates, hence the click on the viewport.
        if (primera) QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(primera).center());
    }
    FilaElegida(form);
    EligeVacios(form);
    if (form.isVisible()) Elegida(form);
    for (QPushButton* boton : form.findChildren<QPushButton*>()) {
        const QString texto = boton->text();
        if (!form.isVisible() || boton->objectName().startsWith("SB_") || texto == "Salir" || texto == "Cerrar")
            continue;
        if (!boton->isVisibleTo(&form) || !boton->isEnabled()) continue;
        boton->click();
        Asienta();
        if (form.isVisible()) TrasComando(form, *boton);
    }
    if (form.isVisible()) Terminada(form);
}

void RecorridoMenu::Recorre(const zoztest::TestServer& server, const std::string& host, int port)
{
    std::optional<SesionPrueba> sesion;
    if (port)
        sesion.emplace(server, host, port);
    else
        sesion.emplace(server);
    Conectado(server);
    ui::Host* anterior = ui::setHost(this);
    {
        // The inner scope destroys the main form while this host is still installed and the
        // session still open.
        TF_Mod_Principal principal;
        principal.beginModal();
        for (QAction* item : principal.findChildren<QAction*>()) {
            if (item->menu() || !item->isEnabled() || item->objectName() == "Salir1" || item->objectName().isEmpty())
                continue;
            SCOPED_TRACE(item->objectName().toStdString());
            item->trigger();
        }
        principal.endModal();
    }
    ui::setHost(anterior);
}
