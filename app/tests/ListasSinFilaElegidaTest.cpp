// The list screens with commands that act on a picked row, opened as the
// menu opens them against a server with the demo data: after a row is picked,
// a reload of the list leaves no row picked and those commands disabled.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

#include "RegistroMenu.h"
#include "SesionPrueba.h"
#include "TestServer.h"
#include "rtl/SysUtils.h"
#include "ui/Controls.h"
#include "ui/Forms.h"
#include "ui/Grid.h"
#include "ui/Host.h"

// Takes a table of list screens through one scenario: pick a row, check that a command becomes
// enabled, reload the list, then check that nothing is picked and the commands are off. Each table
// entry carries its own pick and reload actions, built from the small helpers that click, choose
// and search by control name. The test puts the scenario in the host's `drive` and calls the
// opener registered for the menu item; the modal form then reaches HostListas, which runs `drive`
// on the outermost form. All entries share one server and session, so changes made by one reload
// can still be there for later entries.
void RegistraMenuCarpetas();

namespace {

using Accion = std::function<void(ui::TForm&)>;

// Answers every question with Yes and every message with OK; the screen
// opened first is driven by `drive`, the dialogs its commands open are
// closed as soon as they show.
class HostListas : public ui::Host {
public:
    Accion drive;
    std::vector<std::string> mensajes;

    int MessageDlg(QWidget*, const std::string& text, ui::MsgDlgType, const ui::MsgDlgButtons& buttons) override
    {
        mensajes.push_back(text);
        return buttons.count(ui::MsgDlgBtn::Yes) ? ui::mrYes : ui::mrOk;
    }
    int MessageBox(QWidget*, const std::string& text, const std::string&, int flags) override
    {
        mensajes.push_back(text);
        return ui::ButtonsOfBox(flags).count(ui::MsgDlgBtn::Yes) ? ui::IDYES : ui::IDOK;
    }
    bool ExecuteSave(QWidget*, ui::FileDialog&) override { return false; }
    bool ExecuteOpen(QWidget*, ui::FileDialog&) override { return false; }
    bool SelectDirectory(QWidget*, const std::string&, std::string&) override { return false; }
    void ShowPreview(QWidget*, const report::Report&) override {}
    void SetHourglass(bool) override {}
    void ProcessMessages() override { QCoreApplication::processEvents(); }
    // An exception shown to the user counts as a test failure, but the scenario goes on.
    void ShowException(QWidget*, const std::exception& error) override { ADD_FAILURE() << error.what(); }

    int ShowModal(ui::TForm& form) override
    {
        form.beginModal();
        QCoreApplication::processEvents();
        // The depth is raised before `drive` runs, so a dialog opened by one of its commands sees
        // depth 2, skips `drive` and closes at once. A failed ASSERT inside `drive` returns only
        // from that lambda, so the depth is still lowered and the form still ended.
        if (++profundidad_ == 1 && drive) drive(form);
        --profundidad_;
        return form.endModal();
    }

private:
    int profundidad_ = 0;
};

// Looks the control up by type and object name. A miss is recorded as a failure without ending the
// test and comes back as null, so the pointer has to be checked before use.
template <class W>
W* Control(ui::TForm& form, const char* nombre)
{
    W* control = form.findChild<W*>(nombre);
    if (!control) ADD_FAILURE() << "no " << nombre << " in " << form.objectName().toStdString();
    return control;
}

// click() does nothing on a disabled button, so a command the screen has switched off is not run
// by this helper.
void Pulsa(ui::TForm& form, const char* boton)
{
    if (QPushButton* b = Control<QPushButton>(form, boton)) b->click();
}

// The user picks item `item` of a selector.
void Elige(ui::TComboBox* selector, int item)
{
    // The index is set before the signal goes out, so that the screen's handler reads the new
    // item.
    selector->ItemIndex = item;
    emit selector->OnChange();
}

// The user clicks the last listed row of `grilla` (rows after it would move up).
Accion ClicUltimaFila(const char* grilla)
{
    // Only the pointer to the name is captured. The callers pass string literals, which live as
    // long as the program.
    return [grilla](ui::TForm& form) {
        ui::TStringGrid* grid = Control<ui::TStringGrid>(form, grilla);
        if (!grid) return;
        // Rows with a blank first cell at the bottom are skipped. With one fixed row, four rows in
        // all and row 3 blank, the search stops at row 2. It never goes above the first row under
        // the fixed ones.
        int fila = grid->RowCount - 1;
        while (fila > grid->FixedRows && rtl::Trim(grid->Cells[0][fila]).empty()) --fila;
        ASSERT_GT(fila, 0) << grilla << " lists no row";
        // The row is scrolled into view first, because the click is aimed at the item's rectangle
        // in the viewport, which is the widget that receives an item view's mouse events.
        grid->scrollToItem(grid->item(fila, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(fila, 0)).center());
    };
}

// Joins two actions in order. The second runs even when the first has reported a failure.
Accion Luego(Accion primero, Accion despues)
{
    return [primero, despues](ui::TForm& form) {
        primero(form);
        despues(form);
    };
}

// The first manager of the selector with associates listed in the grid.
Accion EligeJefeConAsociados(const char* selector, const char* grilla)
{
    return [=](ui::TForm& form) {
        auto* jefes = Control<ui::TComboBox>(form, selector);
        auto* grid = Control<ui::TStringGrid>(form, grilla);
        if (!jefes || !grid) return;
        // Each choice makes the screen list that manager's associates, and column 1 of row 1,
        // under the heading, tells whether there are any. The search stops with that manager still
        // chosen, so Reelige can later read the same list again.
        for (int item = 0; item < jefes->count(); ++item) {
            Elige(jefes, item);
            if (!rtl::Trim(grid->Cells[1][1]).empty()) return;
        }
        ADD_FAILURE() << "no one in " << selector << " has associates";
    };
}

// Choosing the item that is already chosen repeats the change signal with the same index, which
// reads the same list again.
Accion Reelige(const char* selector)
{
    return [selector](ui::TForm& form) {
        if (auto* s = Control<ui::TComboBox>(form, selector)) Elige(s, s->ItemIndex);
    };
}

struct Lista {
    std::string item;                  // the menu item that opens the screen
    std::string grilla;                // the list: a grid, or the AFP selector
    // The first command is the one that must be enabled by the pick; the others are checked only
    // after the reload, so the order matters.
    std::vector<const char*> comandos; // the commands that act on the picked row
    Accion elige;                      // what the user does to pick a row
    Accion recarga;                    // a user's action that reads the list again
};

TEST(ListasSinFilaElegida, TrasRecargarNingunaFilaQuedaElegidaNiSusComandosHabilitados)
{
    // Lists that stay empty until something is searched or chosen do that first, through Luego.
    // CH_11 has two entries because it holds two grids, each with its own selector and command.
    const std::vector<Lista> listas = {
        {"CH_3", "SG_Sucursales", {"BB_Eliminar"}, ClicUltimaFila("SG_Sucursales"),
         [](ui::TForm& form) {
             Control<ui::TEdit>(form, "TE_Sucu")->Text = "CHICLAYO";
             Control<ui::TEdit>(form, "TE_CodigoSucursal")->Text = "CHI01";
             Pulsa(form, "BB_Agregar");
         }},
        {"CH_4", "SG_Ubigeos", {"BB_Eliminar"}, ClicUltimaFila("SG_Ubigeos"),
         [](ui::TForm& form) { Pulsa(form, "BB_Agregar"); }},
        {"CH_5", "CB_AFP", {"BB_Editar", "BB_Eliminar"},
         [](ui::TForm& form) { Elige(Control<ui::TComboBox>(form, "CB_AFP"), 0); },
         [](ui::TForm& form) { Pulsa(form, "BB_Agregar"); }},
        {"CH_6", "SG_Localidades", {"BB_Editar", "BB_Eliminar"}, ClicUltimaFila("SG_Localidades"),
         [](ui::TForm& form) { Pulsa(form, "BB_Agregar"); }},
        {"CH_40", "DBG_Usuarios", {"BB_Editar", "BB_Eliminar", "BB_Habilita"},
         Luego([](ui::TForm& form) { Pulsa(form, "BB_Buscar"); }, ClicUltimaFila("DBG_Usuarios")),
         [](ui::TForm& form) { Pulsa(form, "BB_Buscar"); }},
        {"CH_41", "DGB_PerfilAccesos", {"BB_Editar", "BB_Eliminar"},
         Luego([](ui::TForm& form) { Elige(Control<ui::TComboBox>(form, "CB_Modulo"), 0); },
               ClicUltimaFila("DGB_PerfilAccesos")),
         Reelige("CB_Modulo")},
        {"CH_16", "DBG_Previsional", {"BB_Ver", "BB_Editar", "BB_Eliminar"}, ClicUltimaFila("DBG_Previsional"),
         [](ui::TForm& form) { Pulsa(form, "BB_Insertar"); }},
        {"CH_26", "DBG_PLan", {"BB_Abrir"}, ClicUltimaFila("DBG_PLan"),
         [](ui::TForm& form) { Control<ui::TRadioGroup>(form, "RG_Estado")->ItemIndex = 2; }},
        {"CH_11", "DBG1", {"BB_BorrarSuper"},
         Luego(EligeJefeConAsociados("RXDBLK_Geren", "DBG1"), ClicUltimaFila("DBG1")), Reelige("RXDBLK_Geren")},
        {"CH_11", "DBG2", {"BB_BorrarAgen"},
         Luego(EligeJefeConAsociados("RXDBLK_Superv", "DBG2"), ClicUltimaFila("DBG2")), Reelige("RXDBLK_Superv")},
        {"CH_25", "DBG1", {"BB_BorrarSuper"},
         Luego(EligeJefeConAsociados("RXDBLK_Geren", "DBG1"), ClicUltimaFila("DBG1")), Reelige("RXDBLK_Geren")},
    };

    zoztest::ServerOptions demo;
    demo.demo = true;
    zoztest::TestServer server(demo);
    // Declared after the server, so it is destroyed before it.
    SesionPrueba sesion(server);
    RegistraMenuCarpetas();
    HostListas host;
    ui::Host* anterior = ui::setHost(&host);
    for (const Lista& lista : listas) {
        SCOPED_TRACE(lista.item + " " + lista.grilla);
        TAbrePantalla abre = PantallaRegistrada(lista.item);
        ASSERT_TRUE(abre);
        // Proves that the opener really showed a form; otherwise a screen that never opened would
        // pass unnoticed.
        bool visto = false;
        host.drive = [&](ui::TForm& form) {
            visto = true;
            const auto comando = [&form](const char* nombre) { return Control<QPushButton>(form, nombre); };
            const auto elegido = [&form, &lista] {
                // A grid counts as picked when it has a selection or merely a current cell, as
                // either one can outlast the other. A name that is not a grid, such as CB_AFP, is
                // taken as a selector, picked when its index is 0 or more.
                if (auto* grid = form.findChild<ui::TStringGrid*>(QString::fromStdString(lista.grilla)))
                    return grid->selectionModel()->hasSelection() || grid->currentIndex().isValid();
                auto* selector = Control<ui::TComboBox>(form, lista.grilla.c_str());
                return selector && selector->ItemIndex >= 0;
            };

            lista.elige(form);
            // The pick must take effect before the reload means anything: with no row picked
            // beforehand, the checks after the reload would pass without proving a thing.
            ASSERT_TRUE(elegido()) << "the click picked a row";
            ASSERT_TRUE(comando(lista.comandos.front()) && comando(lista.comandos.front())->isEnabled())
                << lista.comandos.front() << " is enabled by the pick";
            lista.recarga(form);
            EXPECT_FALSE(elegido()) << "a row is still picked after the reload";
            for (const char* nombre : lista.comandos) {
                if (QPushButton* b = comando(nombre)) {
                    EXPECT_FALSE(b->isEnabled()) << nombre << " after the reload";
                }
            }
        };
        abre(nullptr);
        EXPECT_TRUE(visto);
    }
    // The last scenario refers to variables of the loop that are gone by now, so it is dropped.
    host.drive = {};
    // The host is local to this test, so the earlier one has to be back before it is destroyed.
    ui::setHost(anterior);
}

}  // namespace
