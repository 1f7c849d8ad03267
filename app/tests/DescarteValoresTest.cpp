// Typed work is never thrown away without a question, on every form the main
// menu opens, found from the forms themselves against a server with the demo
// data. On each form, at the first moment of the menu walk when a field takes
// typing, the test types into it and then, one by one:
// - picks another item in every enabled selector (the form's key selectors
//   and every other one),
// - clicks every command the form declares as discarding and every command
//   captioned "Consultar", "Salir", "Insertar", "Editar", "Nuevo", "Buscar",
//   "Cancelar" or "Cerrar",
// - closes the window.
// Each either asks first, and then No leaves the form exactly as it was (the
// values, the selector's item, the mode), or leaves the typed text exactly
// where it was. Then every action that asked is done again, answered Yes: it
// goes on (the typed text leaves its field, the pick stays, the form closes).
// The forms and what was found on them are printed for the record.
#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "EstadoForma.h"
#include "RecorridoMenu.h"
#include "TestServer.h"
#include "ui/Forms.h"
#include "ui/Grid.h"

namespace {

const std::string kDescarta = "¿Desea descartar los valores ingresados?";
const std::string kTecleado = "17";

// The forms whose screens do not ask yet; their failures are printed, not
// counted. Every screen asks now: none.
const std::set<std::string> kPendientes = {};

std::string Leyenda(const QAbstractButton& boton)
{
    return boton.text().remove('&').trimmed().toStdString();
}

bool EsComandoQueDescarta(const QPushButton& boton)
{
    static const std::set<std::string> leyendas = {"Consultar", "Salir",    "Insertar", "Editar",
                                                   "Nuevo",     "Buscar",   "Cancelar", "Cerrar"};
    // The exit buttons ("SB_Salir") may show only a picture.
    return ui::TForm::DeclaredDiscarding(&boton) || leyendas.count(Leyenda(boton)) > 0 ||
           boton.objectName().startsWith("SB_");
}

// A command that ends the form: its Yes is tried once the walk of the form is over.
bool Cierra(const QPushButton& boton)
{
    static const std::set<std::string> leyendas = {"Salir", "Cerrar", "Cancelar"};
    return boton.objectName().startsWith("SB_") || leyendas.count(Leyenda(boton)) > 0;
}

// One way of throwing typed values away.
struct Accion {
    std::string nombre;
    QPointer<QWidget> control;  // the selector or command; none for the window's close
    bool cierra = false;
};

class HostDescarte : public RecorridoMenu {
public:
    std::vector<std::string> fallas;
    std::vector<std::string> pendientes;
    std::vector<std::string> informe;
    std::set<std::string> probados;   // forms typed into
    std::set<std::string> sinCampo;   // forms shown without a field taking typing
    std::map<std::string, std::string> sinPregunta;  // forms that never ask, and why

    int MessageDlg(QWidget* owner, const std::string& text, ui::MsgDlgType type,
                   const ui::MsgDlgButtons& buttons) override
    {
        if (!probando_) return RecorridoMenu::MessageDlg(owner, text, type, buttons);
        mensajes.push_back(text);
        preguntas_.push_back(buttons.count(ui::MsgDlgBtn::Yes) > 0);
        return buttons.count(ui::MsgDlgBtn::Yes) ? respuesta_ : ui::mrOk;
    }
    int MessageBox(QWidget* owner, const std::string& text, const std::string& caption, int flags) override
    {
        if (!probando_) return RecorridoMenu::MessageBox(owner, text, caption, flags);
        mensajes.push_back(text);
        preguntas_.push_back(ui::ButtonsOfBox(flags).count(ui::MsgDlgBtn::Yes) > 0);
        return ui::ButtonsOfBox(flags).count(ui::MsgDlgBtn::Yes) ? respuesta_ : ui::IDOK;
    }
    int ShowModal(ui::TForm& form) override
    {
        if (probando_) {
            abiertos_.push_back(Nombre(&form));
            return ui::mrCancel;
        }
        const std::string nombre = Nombre(&form);
        if (!form.NoDiscardQuestionReason().empty()) sinPregunta[nombre] = form.NoDiscardQuestionReason();
        const int resultado = RecorridoMenu::ShowModal(form);
        if (!probados.count(nombre) && !sinPregunta.count(nombre)) sinCampo.insert(nombre);
        return resultado;
    }

protected:
    void Mostrada(ui::TForm& form) override { Prueba(form, "as shown"); }
    void Elegida(ui::TForm& form) override { Prueba(form, "once picked"); }
    void TrasComando(ui::TForm& form, QPushButton& boton) override
    {
        // A command that emptied a selector (a list read again) leaves it to
        // be picked again, as a user does before the next command.
        for (QComboBox* selector : form.findChildren<QComboBox*>()) {
            if (!form.isVisible() || !selector->isVisibleTo(&form) || !selector->isEnabled() ||
                selector->currentIndex() >= 0 || selector->count() == 0)
                continue;
            selector->setCurrentIndex(selector->count() - 1);
            emit selector->activated(selector->count() - 1);
            Asienta();
        }
        if (form.isVisible()) Prueba(form, "after \"" + Leyenda(boton) + "\"");
    }
    // Closing, answered Yes, ends the form: tried last.
    void Terminada(ui::TForm& form) override
    {
        const std::string nombre = Nombre(&form);
        if (!cierreSiPendiente_.count(nombre)) return;
        cierreSiPendiente_.erase(nombre);
        if (!Teclea(form)) {
            informe.push_back("  " + nombre + ": closing answered Yes not tried (no field takes typing at the end)");
            return;
        }
        Accion cierre{"closing the window", nullptr, true};
        Haz(form, cierre, ui::mrYes);
        if (form.isVisible()) Falla(form, "closing the window answered Yes leaves it open");
    }

private:
    // The first field in view that takes typing and holds a value; it gets
    // the typed text and loses the focus, as when the user moves on.
    QPointer<QWidget> Teclea(ui::TForm& form)
    {
        for (QLineEdit* edit : form.findChildren<QLineEdit*>()) {
            QWidget* padre = edit->parentWidget();
            if (qobject_cast<QComboBox*>(padre) || qobject_cast<QAbstractSpinBox*>(padre)) continue;
            if (padre && qobject_cast<ui::TStringGrid*>(padre->parentWidget())) continue;  // a cell's editor
            if (!edit->isVisibleTo(&form) || !edit->isEnabled() || edit->isReadOnly()) continue;
            if (ui::TForm::TypingIgnored(edit) || edit->echoMode() != QLineEdit::Normal) continue;
            const std::size_t mostrados = mensajes.size();
            probando_ = true;
            respuesta_ = ui::mrNo;
            edit->setFocus();
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(edit, Qt::Key_Delete);
            QTest::keyClicks(edit, QString::fromStdString(kTecleado));
            edit->clearFocus();
            Asienta();
            probando_ = false;
            if (!form.isVisible()) return nullptr;
            if (mensajes.size() != mostrados || edit->text().toStdString() != kTecleado) continue;
            campo_ = RecorridoMenu::Nombre(edit);
            return edit;
        }
        // A grid whose cells take typing: the first cell past the fixed ones.
        for (ui::TStringGrid* grid : form.findChildren<ui::TStringGrid*>()) {
            if (!grid->isVisibleTo(&form) || !grid->isEnabled() || !grid->Options.get().Contains(ui::goEditing)) continue;
            if (grid->RowCount <= grid->FixedRows || grid->ColCount <= grid->FixedCols) continue;
            if (ui::TForm::TypingIgnored(grid)) continue;
            const int col = grid->FixedCols, row = grid->FixedRows;
            const std::size_t mostrados = mensajes.size();
            probando_ = true;
            respuesta_ = ui::mrNo;
            grid->setFocus();
            grid->setCurrentCell(row, col);
            grid->editItem(grid->item(row, col));
            QLineEdit* editor = nullptr;
            for (QLineEdit* abierto : grid->viewport()->findChildren<QLineEdit*>())
                if (abierto->isVisible()) editor = abierto;
            if (editor) {
                QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(editor, Qt::Key_Delete);
                QTest::keyClicks(editor, QString::fromStdString(kTecleado));
                QTest::keyClick(editor, Qt::Key_Return);
            }
            grid->clearFocus();
            Asienta();
            probando_ = false;
            if (!form.isVisible()) return nullptr;
            if (!editor || mensajes.size() != mostrados || grid->Cell(col, row) != kTecleado) continue;
            campo_ = RecorridoMenu::Nombre(grid) + " cell " + std::to_string(col) + "," + std::to_string(row);
            celda_ = {col, row};
            return grid;
        }
        return nullptr;
    }

    std::string Texto(const QWidget* campo) const
    {
        if (auto* grid = qobject_cast<const ui::TStringGrid*>(campo)) return grid->Cell(celda_.first, celda_.second);
        auto* edit = qobject_cast<const QLineEdit*>(campo);
        return edit ? edit->text().toStdString() : std::string();
    }

    std::vector<Accion> Acciones(ui::TForm& form)
    {
        std::vector<Accion> acciones;
        for (QComboBox* selector : form.findChildren<QComboBox*>()) {
            if (!selector->isVisibleTo(&form) || !selector->isEnabled() || selector->count() == 0) continue;
            if (selector->count() == 1 && selector->currentIndex() == 0) continue;
            const bool clave = ui::TForm::DeclaredDiscarding(selector);
            acciones.push_back({std::string(clave ? "key selector " : "selector ") + Nombre(selector), selector});
        }
        for (QPushButton* boton : form.findChildren<QPushButton*>()) {
            if (!boton->isVisibleTo(&form) || !boton->isEnabled() || !EsComandoQueDescarta(*boton)) continue;
            const bool declarado = ui::TForm::DeclaredDiscarding(boton);
            acciones.push_back({std::string(declarado ? "discarding command " : "command ") + Nombre(boton) + " \"" +
                                    Leyenda(*boton) + "\"",
                                boton, Cierra(*boton)});
        }
        acciones.push_back({"closing the window", nullptr, true});
        return acciones;
    }

    // Does the action, every question answered `respuesta`.
    void Haz(ui::TForm& form, const Accion& accion, int respuesta)
    {
        if (QWidget* foco = QApplication::focusWidget()) foco->clearFocus();
        probando_ = true;
        respuesta_ = respuesta;
        if (!accion.control) {
            form.close();
        } else if (auto* selector = qobject_cast<QComboBox*>(accion.control.data())) {
            selector->setFocus();
            const bool ultimo = selector->currentIndex() == selector->count() - 1;
            QTest::keyClick(selector, ultimo ? Qt::Key_Up : Qt::Key_Down);
        } else if (auto* boton = qobject_cast<QPushButton*>(accion.control.data())) {
            QTest::mouseClick(boton, Qt::LeftButton);
        }
        Asienta();
        probando_ = false;
    }

    void Falla(ui::TForm& form, const std::string& texto)
    {
        const std::string nombre = Nombre(&form);
        const std::string linea = nombre + ": " + texto;
        if (kPendientes.count(nombre))
            pendientes.push_back(linea);
        else
            fallas.push_back(linea);
    }

    void Prueba(ui::TForm& form, const std::string& momento)
    {
        const std::string nombre = Nombre(&form);
        if (probados.count(nombre) || !form.NoDiscardQuestionReason().empty() || !form.isVisible()) return;
        QPointer<QWidget> campo = Teclea(form);
        if (!campo) return;
        probados.insert(nombre);
        sinCampo.erase(nombre);
        const std::vector<Accion> acciones = Acciones(form);
        informe.push_back(nombre + " (" + form.Caption() + "), typed into " + campo_ + " " + momento + ":");
        for (const Accion& accion : acciones) informe.push_back("    " + accion.nombre);

        // No: every action that asks leaves the form as it was.
        std::vector<Accion> preguntan;
        for (const Accion& accion : acciones) {
            if (!form.isVisible()) break;
            if (accion.control && (!accion.control->isVisibleTo(&form) || !accion.control->isEnabled())) continue;
            QPointer<QWidget> tecleado = Teclea(form);
            if (!tecleado) {
                informe.push_back("  " + nombre + ": no field takes typing before " + accion.nombre);
                break;
            }
            const std::vector<std::string> antes = EstadoForma(form);
            const std::size_t mostrados = mensajes.size();
            abiertos_.clear();
            const std::size_t preguntados = preguntas_.size();
            Haz(form, accion, ui::mrNo);
            if (preguntas_.size() > preguntados && preguntas_[preguntados]) {
                const std::string pregunta = mensajes[mostrados];
                informe.push_back("  " + accion.nombre + " asks \"" + pregunta + "\"");
                if (!form.isVisible()) {
                    Falla(form, accion.nombre + " answered No closes the form");
                    break;
                }
                const std::string cambio = PrimeraDiferencia(antes, EstadoForma(form));
                if (!cambio.empty()) Falla(form, accion.nombre + " answered No changes " + cambio);
                if (!abiertos_.empty()) Falla(form, accion.nombre + " answered No opens " + abiertos_.front());
                if (!accion.cierra) preguntan.push_back(accion);
                else cierreSiPendiente_.insert(nombre);
                continue;
            }
            if (!form.isVisible()) {
                Falla(form, accion.nombre + " closes the form without a question, throwing \"" + kTecleado +
                                "\" in " + campo_ + " away");
                break;
            }
            if (!tecleado || Texto(tecleado) != kTecleado)
                Falla(form, accion.nombre + " throws \"" + kTecleado + "\" typed in " + campo_ +
                                " away without a question (now \"" + (tecleado ? Texto(tecleado) : "") + "\")");
            else
                informe.push_back("  " + accion.nombre + " keeps the typed text" +
                                  (abiertos_.empty() ? "" : " (opens " + abiertos_.front() + ")"));
        }

        // Yes: the action goes on.
        for (const Accion& accion : preguntan) {
            if (!form.isVisible()) break;
            if (!accion.control || !accion.control->isVisibleTo(&form) || !accion.control->isEnabled()) continue;
            QPointer<QWidget> tecleado = Teclea(form);
            if (!tecleado) {
                informe.push_back("  " + nombre + ": Yes not tried from " + accion.nombre + " on (no field takes typing)");
                break;
            }
            auto* selector = qobject_cast<QComboBox*>(accion.control.data());
            const int item = selector ? selector->currentIndex() : -1;
            const std::size_t preguntados = preguntas_.size();
            Haz(form, accion, ui::mrYes);
            if (preguntas_.size() == preguntados || !preguntas_[preguntados]) {
                Falla(form, accion.nombre + " asked once and not again");
                continue;
            }
            const bool siguio = !form.isVisible() || !tecleado || Texto(tecleado) != kTecleado ||
                                (selector && selector->currentIndex() != item);
            if (!siguio) Falla(form, accion.nombre + " answered Yes keeps the typed value and does nothing");
        }
    }

    bool probando_ = false;
    int respuesta_ = ui::mrYes;
    std::string campo_;
    std::pair<int, int> celda_;
    std::vector<bool> preguntas_;  // each message of `mensajes` shown while probing: a question?
    std::vector<std::string> abiertos_;
    std::set<std::string> cierreSiPendiente_;
};

TEST(DescarteValores, EveryFormAsksBeforeThrowingTypedValuesAwayAndNoKeepsThemAsTheyWere)
{
    zoztest::ServerOptions demo;
    demo.demo = true;
    zoztest::TestServer server(demo);
    HostDescarte recorrido;
    recorrido.Recorre(server);

    std::cout << "Forms typed into, with the selectors and commands that could throw typed values away:\n";
    for (const std::string& linea : recorrido.informe) std::cout << linea << '\n';
    std::cout << "Forms without a field taking typing:";
    for (const std::string& nombre : recorrido.sinCampo) std::cout << ' ' << nombre;
    std::cout << "\nForms that never ask:\n";
    for (const auto& [nombre, razon] : recorrido.sinPregunta) std::cout << "  " << nombre << ": " << razon << '\n';
    for (const std::string& pendiente : recorrido.pendientes) std::cout << "pending: " << pendiente << '\n';

    EXPECT_GE(recorrido.probados.size(), 20u) << "the forms with fields taking typing were found";
    for (const char* pantalla : {"F_SETUP_Param_RRVV", "F_SETUP_Param_Priv", "F_SETUP_ADMI_RRVV", "F_SETUP_RES_Param"})
        EXPECT_TRUE(recorrido.probados.count(pantalla)) << pantalla << " was typed into";
    for (const std::string& falla : recorrido.fallas) ADD_FAILURE() << falla;
}

}  // namespace
