// Every form the main menu opens, walked as a user meets it against a server
// with the demo data: a field that takes no typing (read-only or disabled)
// runs no rule, and the wheel changes no selector without the focus. On each
// form as it shows, once its selectors are picked, after each command and
// after each later pick of another item, and on each page of its tabs:
// - a click on each such field, keys typed while it holds the focus and
//   leaving it show no message and change nothing on the form;
// - a wheel turn over each selector that does not hold the focus changes
//   nothing on the form.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <set>
#include <string>
#include <vector>

#include "RecorridoMenu.h"
#include "TestServer.h"
#include "ui/Forms.h"
#include "ui/Grid.h"
#include "ui/testing/Wheel.h"

namespace {

// What the user sees of a form's values and commands, one line per control.
std::vector<std::string> Estado(ui::TForm& form)
{
    std::vector<std::string> estado;
    for (QWidget* w : form.findChildren<QWidget*>()) {
        const std::string nombre = RecorridoMenu::Nombre(w) + ": ";
        const std::string acceso = std::string(w->isEnabled() ? "" : " disabled");
        if (auto* edit = qobject_cast<QLineEdit*>(w))
            estado.push_back(nombre + '"' + edit->text().toStdString() + '"' + acceso +
                             (edit->isReadOnly() ? " read-only" : ""));
        else if (auto* selector = qobject_cast<QComboBox*>(w))
            estado.push_back(nombre + "item " + std::to_string(selector->currentIndex()) + acceso);
        else if (auto* spin = qobject_cast<QAbstractSpinBox*>(w))
            estado.push_back(nombre + '"' + spin->text().toStdString() + '"' + acceso);
        else if (auto* pestanas = qobject_cast<QTabBar*>(w))
            estado.push_back(nombre + "tab " + std::to_string(pestanas->currentIndex()));
        else if (auto* boton = qobject_cast<QAbstractButton*>(w))
            estado.push_back(nombre + boton->text().toStdString() + acceso + (boton->isChecked() ? " checked" : ""));
        else if (auto* grid = qobject_cast<ui::TStringGrid*>(w)) {
            std::string celdas;
            for (int r = 0; r < grid->RowCount; ++r)
                for (int c = 0; c < grid->ColCount; ++c) celdas += grid->Cells[c][r].str() + "|";
            estado.push_back(nombre + celdas + acceso);
        }
    }
    return estado;
}

bool EsCampo(const QWidget* w)
{
    // A selector's or a date's own edit is the selector's.
    if (qobject_cast<const QLineEdit*>(w))
        return !qobject_cast<const QComboBox*>(w->parentWidget()) &&
               !qobject_cast<const QAbstractSpinBox*>(w->parentWidget());
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w);
}

bool SinEscritura(const QWidget* w)
{
    if (!w->isEnabled()) return true;
    if (auto* edit = qobject_cast<const QLineEdit*>(w)) return edit->isReadOnly();
    if (auto* spin = qobject_cast<const QAbstractSpinBox*>(w)) return spin->isReadOnly();
    return false;
}

bool EsSelector(const QWidget* w)
{
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QTabBar*>(w);
}

class HostCampos : public RecorridoMenu {
public:
    std::vector<std::string> fallas;
    std::set<std::string> campos;
    std::set<std::string> selectores;

    int ShowModal(ui::TForm& form) override
    {
        if (!tocando_.empty()) {
            fallas.push_back(tocando_ + " opens " + Nombre(&form));
            return ui::mrCancel;
        }
        return RecorridoMenu::ShowModal(form);
    }

protected:
    void Mostrada(ui::TForm& form) override { Revisa(form, "as shown"); }
    void Elegida(ui::TForm& form) override { Revisa(form, "once picked"); }
    void TrasComando(ui::TForm& form, QPushButton& boton) override
    {
        Revisa(form, "after \"" + boton.text().toStdString() + "\"");
    }
    // Then each selector gets another item, as a user picks another key
    // once values are shown.
    void Terminada(ui::TForm& form) override
    {
        for (QComboBox* selector : form.findChildren<QComboBox*>()) {
            if (!form.isVisible()) return;
            if (!selector->isVisibleTo(&form) || !selector->isEnabled() || selector->count() < 2) continue;
            const int otro = (selector->currentIndex() + 1) % selector->count();
            selector->setCurrentIndex(otro);
            emit selector->activated(otro);
            Asienta();
            if (form.isVisible()) Revisa(form, "after picking " + Nombre(selector) + " item " + std::to_string(otro));
        }
    }

private:
    // Each field and selector in view, page by page of the form's tabs.
    void Revisa(ui::TForm& form, const std::string& momento)
    {
        std::set<QWidget*> vistos;
        RevisaVisibles(form, momento, vistos);
        for (QTabWidget* pestanas : form.findChildren<QTabWidget*>()) {
            if (!pestanas->isVisibleTo(&form) || !pestanas->isEnabled()) continue;
            const int antes = pestanas->currentIndex();
            for (int i = 0; i < pestanas->count(); ++i) {
                if (!pestanas->isTabEnabled(i)) continue;
                pestanas->setCurrentIndex(i);
                Asienta();
                RevisaVisibles(form, momento, vistos);
            }
            pestanas->setCurrentIndex(antes);
            Asienta();
        }
    }

    void RevisaVisibles(ui::TForm& form, const std::string& momento, std::set<QWidget*>& vistos)
    {
        for (QWidget* w : form.findChildren<QWidget*>()) {
            if (!form.isVisible()) return;
            if (!w->isVisibleTo(&form) || !vistos.insert(w).second) continue;
            const std::string donde = Nombre(&form) + "." + Nombre(w) + " " + momento;
            if (EsCampo(w) && SinEscritura(w)) {
                campos.insert(Nombre(&form) + "." + Nombre(w));
                Toca(form, *w, donde, [w] {
                    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
                    if (w->hasFocus()) {
                        QTest::keyClicks(w, "7a,");
                        QTest::keyClick(w, Qt::Key_Backspace);
                        QTest::keyClick(w, Qt::Key_Delete);
                        w->clearFocus();
                    }
                });
            }
            if (EsSelector(w) && w->isEnabled()) {
                selectores.insert(Nombre(&form) + "." + Nombre(w));
                Toca(form, *w, donde + " (wheel)", [w] {
                    ui::TurnWheel(*w, -1);
                    ui::TurnWheel(*w, 2);
                });
            }
        }
    }

    // Runs `toca` over `w` with the focus nowhere, and notes any message,
    // dialog or change it brings.
    template <class Toque>
    void Toca(ui::TForm& form, QWidget& w, const std::string& donde, Toque toca)
    {
        if (QWidget* foco = QApplication::focusWidget()) foco->clearFocus();
        Asienta();
        const std::vector<std::string> antes = Estado(form);
        const std::size_t mostrados = mensajes.size();
        tocando_ = donde;
        toca();
        Asienta();
        tocando_.clear();
        for (std::size_t i = mostrados; i < mensajes.size(); ++i)
            fallas.push_back(donde + " shows \"" + mensajes[i] + "\"");
        if (!form.isVisible()) {
            fallas.push_back(donde + " closes the form");
            return;
        }
        const std::vector<std::string> despues = Estado(form);
        if (despues.size() != antes.size()) {
            fallas.push_back(donde + " changes the form's controls");
            return;
        }
        for (std::size_t i = 0; i < antes.size(); ++i)
            if (antes[i] != despues[i]) fallas.push_back(donde + " changes " + antes[i] + " to " + despues[i]);
        (void)w;
    }

    std::string tocando_;
};

TEST(CamposSinEscritura, NoFieldWithoutTypingRunsARuleAndNoWheelTurnChangesASelector)
{
    zoztest::ServerOptions demo;
    demo.demo = true;
    zoztest::TestServer server(demo);
    HostCampos recorrido;
    recorrido.Recorre(server);
    EXPECT_GE(recorrido.campos.size(), 100u) << "the read-only and disabled fields were found";
    EXPECT_GE(recorrido.selectores.size(), 30u) << "the selectors were found";
    for (const std::string& falla : recorrido.fallas) ADD_FAILURE() << falla;
}

}  // namespace
