// Every form the main menu opens shows its whole content: each screen, and
// each dialog a screen's commands open, is shown offscreen against a server
// with the demo data, and no label, read-only field, group title, button,
// grid header or grid cell may be narrower than its text.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTest>

#include <set>
#include <string>
#include <vector>

#include "Mod_Principal.h"
#include "SesionPrueba.h"
#include "TestServer.h"
#include "ui/Controls.h"
#include "ui/Forms.h"
#include "ui/Grid.h"
#include "ui/Host.h"

namespace {

std::string nombre(const QObject* objeto)
{
    return objeto->objectName().isEmpty() ? objeto->metaObject()->className() : objeto->objectName().toStdString();
}

// Walks the forms as they are shown: answers every question with Yes (the
// database is the test's own), chooses no file, and notes every text that
// does not fit.
class HostRecorrido : public ui::Host {
public:
    std::vector<std::string> cortados;
    std::set<std::string> formas;

    int MessageDlg(QWidget*, const std::string&, ui::MsgDlgType, const ui::MsgDlgButtons& buttons) override
    {
        return buttons.count(ui::MsgDlgBtn::Yes) ? ui::mrYes : ui::mrOk;
    }
    int MessageBox(QWidget*, const std::string&, const std::string&, int flags) override
    {
        return ui::ButtonsOfBox(flags).count(ui::MsgDlgBtn::Yes) ? ui::IDYES : ui::IDOK;
    }
    bool ExecuteSave(QWidget*, ui::FileDialog&) override { return false; }
    bool ExecuteOpen(QWidget*, ui::FileDialog&) override { return false; }
    bool SelectDirectory(QWidget*, const std::string&, std::string&) override { return false; }
    void ShowPreview(QWidget*, const report::Report&) override {}
    void SetHourglass(bool) override {}
    void ProcessMessages() override { QCoreApplication::processEvents(); }
    void ShowException(QWidget*, const std::exception&) override {}

    int ShowModal(ui::TForm& form) override
    {
        form.beginModal();
        QCoreApplication::processEvents();
        formas.insert(nombre(&form));
        revisa(form);
        // The screens' commands open their dialogs; the dialogs are only looked at.
        if (++profundidad_ == 1) pulsaComandos(form);
        --profundidad_;
        return form.endModal();
    }

private:
    void corta(const ui::TForm& form, const QObject* control, const std::string& que)
    {
        cortados.push_back(nombre(&form) + "." + nombre(control) + ": " + que);
    }

    void revisa(ui::TForm& form)
    {
        if (form.width() < form.minimumSizeHint().width() || form.height() < form.minimumSizeHint().height())
            corta(form, &form, "the form is smaller than its layout needs");
        for (QWidget* w : form.findChildren<QWidget*>()) {
            if (!w->isVisibleTo(&form)) continue;
            const bool conTexto =
                qobject_cast<QLabel*>(w) || qobject_cast<QGroupBox*>(w) || qobject_cast<QAbstractButton*>(w);
            if (auto* label = qobject_cast<QLabel*>(w); label && label->wordWrap()) continue;
            if (conTexto && w->width() < w->minimumSizeHint().width())
                corta(form, w, "text cut (" + std::to_string(w->width()) + " < " +
                                   std::to_string(w->minimumSizeHint().width()) + " px)");
            // A read-only field is read as a label: its frame, 2 px a side and the text.
            auto* campo = qobject_cast<QLineEdit*>(w);
            if (campo && campo->isReadOnly() && !campo->text().isEmpty() &&
                campo->fontMetrics().horizontalAdvance(campo->text()) + 4 +
                        2 * campo->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) >
                    campo->width())
                corta(form, w, "\"" + campo->text().toStdString() + "\" cut");
        }
        for (ui::TStringGrid* grid : form.findChildren<ui::TStringGrid*>()) {
            if (!grid->isVisibleTo(&form)) continue;
            // A grid made to scroll sideways (its fixed columns stay in view) says so itself.
            if (grid->horizontalScrollBar()->maximum() > grid->horizontalScrollBar()->minimum() &&
                !grid->property("desplazaColumnas").toBool())
                corta(form, grid, "columns out of view");
            for (int col = 0; col < grid->ColCount; ++col) {
                if (grid->ColWidths[col] < 0) continue;
                for (int row = 0; row < grid->RowCount; ++row) {
                    QFont font = grid->font();
                    font.setBold(grid->isFixedCell(col, row));
                    const int needed = QFontMetrics(font).horizontalAdvance(QString::fromStdString(grid->Cells[col][row])) + 4;
                    if (needed > grid->ColWidths[col])
                        corta(form, grid, "cell [" + std::to_string(col) + "][" + std::to_string(row) + "] \"" +
                                              grid->Cells[col][row].str() + "\" cut");
                }
            }
        }
    }

    void pulsaComandos(ui::TForm& form)
    {
        // A listed row first, so that the commands on a row open their dialogs too.
        for (ui::TStringGrid* grid : form.findChildren<ui::TStringGrid*>()) {
            if (!grid->isVisibleTo(&form) || grid->RowCount <= grid->FixedRows || grid->ColCount <= grid->FixedCols) continue;
            const QTableWidgetItem* primera = grid->item(grid->FixedRows, grid->FixedCols);
            if (primera) QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(primera).center());
        }
        for (QPushButton* boton : form.findChildren<QPushButton*>()) {
            const QString texto = boton->text();
            if (!form.isVisible() || boton->objectName().startsWith("SB_") || texto == "Salir" || texto == "Cerrar")
                continue;
            if (boton->isVisibleTo(&form) && boton->isEnabled()) boton->click();
        }
    }

    int profundidad_ = 0;
};

TEST(FormasCompletas, EveryFormTheMenuOpensShowsItsWholeContent)
{
    zoztest::ServerOptions demo;
    demo.demo = true;
    zoztest::TestServer server(demo);
    SesionPrueba sesion(server);
    HostRecorrido recorrido;
    ui::Host* anterior = ui::setHost(&recorrido);
    {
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
    std::string walked;
    for (const std::string& forma : recorrido.formas) walked += forma + " ";
    EXPECT_GE(recorrido.formas.size(), 18u) << "the screens and their dialogs were walked: " << walked;
    for (const std::string& cortado : recorrido.cortados) ADD_FAILURE() << cortado;
}

}  // namespace
