// Every form the main menu opens shows its whole content on a laptop: each
// screen, and each dialog a screen's commands open, is shown offscreen on a
// 1,366 x 768 screen against a server with the demo data; no window may be
// larger than the screen, no label, read-only field, group title, button,
// selector item, grid header or grid cell may be narrower than its text, and
// a screen keeps its width whatever command it runs after its first read.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "RecorridoMenu.h"
#include "TestServer.h"
#include "ui/Controls.h"
#include "ui/Forms.h"
#include "ui/Grid.h"
#include "ui/Host.h"

namespace {

// Walks the forms as they are shown: answers every question with Yes (the
// database is the test's own), chooses no file, and notes every text that
// does not fit.
class HostRecorrido : public RecorridoMenu {
public:
    std::vector<std::string> cortados;
    std::set<std::string> formas;

protected:
    void Mostrada(ui::TForm& form) override
    {
        formas.insert(Nombre(&form));
        revisa(form);
        cabe(form);
        desplaza(form);
    }

    // The first read is over: the screen keeps its width whatever it runs.
    void FilaElegida(ui::TForm& form) override { ancho_[&form] = form.width(); }

    void TrasComando(ui::TForm& form, QPushButton& boton) override
    {
        const int ancho = ancho_[&form];
        if (form.width() != ancho)
            corta(form, &boton,
                  "the window's width went from " + std::to_string(ancho) + " to " + std::to_string(form.width()) +
                      " px");
        revisa(form);
        cabe(form);
    }

private:
    void corta(const ui::TForm& form, const QObject* control, const std::string& que)
    {
        const std::string falla = Nombre(&form) + "." + Nombre(control) + ": " + que;
        if (std::find(cortados.begin(), cortados.end(), falla) == cortados.end()) cortados.push_back(falla);
    }

    // The whole window, its frame included, inside the screen's available area.
    void cabe(const ui::TForm& form)
    {
        const QSize pantalla = form.screen()->availableGeometry().size();
        const QSize ventana = form.frameGeometry().size();
        if (ventana.width() > pantalla.width() || ventana.height() > pantalla.height())
            corta(form, &form,
                  "the window (" + std::to_string(ventana.width()) + " x " + std::to_string(ventana.height()) +
                      " px) is larger than the screen");
    }

    // The width a selector needs to show its item `texto` whole, measured as
    // Qt measures a selector's items.
    static int anchoSelector(const QComboBox& selector, const QString& texto)
    {
        QStyleOptionComboBox opcion;
        opcion.initFrom(&selector);
        opcion.editable = selector.isEditable();
        opcion.frame = selector.hasFrame();
        const QSize contenido(selector.fontMetrics().boundingRect(texto).width(), selector.fontMetrics().height());
        return selector.style()->sizeFromContents(QStyle::CT_ComboBox, &opcion, contenido, &selector).width();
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
            if (auto* selector = qobject_cast<QComboBox*>(w)) {
                for (int i = 0; i < selector->count(); ++i) {
                    const int necesario = anchoSelector(*selector, selector->itemText(i));
                    if (necesario > selector->width()) {
                        corta(form, w, "item \"" + selector->itemText(i).toStdString() + "\" cut (" +
                                           std::to_string(selector->width()) + " < " + std::to_string(necesario) +
                                           " px)");
                        break;
                    }
                }
            }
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

    // Where the bar shows its handle: the first and last pixel of the part
    // drawn darker than the rest, along the bar's middle line, leaving out a
    // square at each end, where a style may draw arrow buttons.
    static std::pair<int, int> manija(QScrollBar& barra)
    {
        const QImage imagen = barra.grab().toImage();
        const bool lateral = barra.orientation() == Qt::Horizontal;
        const int largo = lateral ? imagen.width() : imagen.height();
        const int flecha = lateral ? imagen.height() : imagen.width();
        std::vector<int> luz(static_cast<std::size_t>(largo));
        for (int i = 0; i < largo; ++i)
            luz[static_cast<std::size_t>(i)] =
                qGray(lateral ? imagen.pixel(i, imagen.height() / 2) : imagen.pixel(imagen.width() / 2, i));
        const auto [menor, mayor] = std::minmax_element(luz.begin() + flecha, luz.end() - flecha);
        const int medio = (*menor + *mayor) / 2;
        int primero = -1, ultimo = -1;
        for (int i = flecha; i < largo - flecha; ++i)
            if (luz[static_cast<std::size_t>(i)] < medio) {
                if (primero < 0) primero = i;
                ultimo = i;
            }
        return {primero, ultimo};
    }

    // A body that scrolls opens at its left and top edges with the handles
    // there, shows what the handles point at wherever they are moved, and
    // its handle is drawn where it stands.
    void desplaza(ui::TForm& form)
    {
        for (QAbstractScrollArea* cuerpo : form.findChildren<QAbstractScrollArea*>("CuerpoDesplazable")) {
            const QWidget* contenido = cuerpo->viewport()->findChild<QWidget*>("Cuerpo", Qt::FindDirectChildrenOnly);
            if (!contenido) continue;
            for (QScrollBar* barra : {cuerpo->horizontalScrollBar(), cuerpo->verticalScrollBar()}) {
                if (!barra->isVisible() || barra->maximum() == barra->minimum()) continue;
                const bool lateral = barra == cuerpo->horizontalScrollBar();
                const auto muestra = [&] { return lateral ? -contenido->x() : -contenido->y(); };
                const std::string cual = lateral ? "sideways" : "downwards";
                const int largo = lateral ? barra->width() : barra->height();
                if (barra->value() != barra->minimum() || muestra() != 0)
                    corta(form, cuerpo,
                          "opens scrolled " + cual + ": handle at " + std::to_string(barra->value()) + " of " +
                              std::to_string(barra->minimum()) + ".." + std::to_string(barra->maximum()) +
                              ", content at " + std::to_string(muestra()));
                for (int valor : {barra->maximum(), barra->minimum()}) {
                    barra->setValue(valor);
                    QCoreApplication::processEvents();
                    if (muestra() != valor)
                        corta(form, cuerpo,
                              "the handle " + cual + " at " + std::to_string(valor) + " shows the content at " +
                                  std::to_string(muestra()));
                    const auto [primero, ultimo] = manija(*barra);
                    const bool alPrincipio = valor == barra->minimum();
                    if (alPrincipio ? primero > largo / 20 : ultimo < largo - 1 - largo / 20)
                        corta(form, cuerpo,
                              "the " + cual + " handle at " + std::to_string(valor) + " is drawn from " +
                                  std::to_string(primero) + " to " + std::to_string(ultimo) + " of " +
                                  std::to_string(largo) + " px");
                }
            }
        }
    }

    std::map<const ui::TForm*, int> ancho_;
};

TEST(FormasCompletas, EveryFormTheMenuOpensShowsItsWholeContent)
{
    ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry().size(), QSize(1366, 768))
        << "the screens are walked on a laptop's screen";
    zoztest::ServerOptions demo;
    demo.demo = true;
    zoztest::TestServer server(demo);
    HostRecorrido recorrido;
    recorrido.Recorre(server);
    std::string walked;
    for (const std::string& forma : recorrido.formas) walked += forma + " ";
    EXPECT_GE(recorrido.formas.size(), 18u) << "the screens and their dialogs were walked: " << walked;
    for (const std::string& cortado : recorrido.cortados) ADD_FAILURE() << cortado;
}

}  // namespace
