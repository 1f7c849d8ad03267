// Typed work is never thrown away without a question, on every form the main
// menu opens, found from the forms themselves against a server with the demo
// data. The menu walk clicks every command of the screens, their dialogs and
// those dialogs' own; at the first moment a field or a grid's cell takes
// typing, the test types into it (a text the field accepts), and on a form
// where only picks hold values, at the first moment one can be made, it
// enters one (a date stepped, a box ticked, a radio button or an item of a
// selector that is not a key picked). Then, one by one, it:
// - picks another item in every enabled selector (the form's key selectors
//   and every other one),
// - clicks every command the form declares as discarding and every command
//   captioned "Consultar", "Salir", "Insertar", "Editar", "Nuevo", "Buscar",
//   "Cancelar" or "Cerrar",
// - closes the window.
// Each either asks first, and then No leaves the form exactly as it was (the
// values, the selector's item, the mode), or leaves the value entered exactly
// where it was. After the Noes the form's save ("Grabar", "Guardar") runs,
// every question answered Yes: when it writes, a row it writes holds the
// text typed. Then every action that asked is done again, answered Yes: it
// goes on (the value leaves its control, the pick stays, the form closes).
// A form whose picks were tried before its fields took typing is tried again
// with typed text. The forms and what was found on them are printed for the
// record.
#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "CamposPrueba.h"
#include "EstadoForma.h"
#include "RecorridoMenu.h"
#include "CorteEscrituras.h"
#include "TestServer.h"
#include "ui/Controls.h"
#include "ui/FieldRule.h"
#include "ui/Forms.h"
#include "ui/Grid.h"

namespace {

const std::string kDescarta = "¿Desea descartar los valores ingresados?";
// The texts a field is given, the first one it takes and does not hold
// already: a count or a code may refuse the first ones.
const std::vector<std::string> kTextos = {"17", "3", "2", "Prueba"};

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
    bool teclea = false;  // a key typed into an editable selector, not a pick
};

class HostDescarte : public RecorridoMenu {
public:
    // With `rechazaEscrituras`, the server refuses every write once the
    // walk is logged in, and on each form typed into every command is
    // clicked instead, every question answered Yes.
    explicit HostDescarte(bool rechazaEscrituras = false) : rechazaEscrituras_(rechazaEscrituras) {}
    // Every data step of a save cut in the middle of its call by `corte`
    // (an error, not a refusal), every command clicked as with writes refused.
    explicit HostDescarte(zoztest::CorteEscrituras& corte) : rechazaEscrituras_(true), corte_(&corte) {}

    std::vector<std::string> fallas;
    std::vector<std::string> informe;
    std::set<std::string> probados;   // forms a value was entered in
    std::set<std::string> sinCampo;   // forms shown without a value the user can enter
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
    void Conectado(const zoztest::TestServer& server) override
    {
        server_ = &server;
        if (corte_) {
            corte_->arma(true);
            return;
        }
        if (!rechazaEscrituras_) return;
        const std::string tablas = "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'";
        for (const auto& fila : server.query(tablas))
            for (const char* escritura : {"INSERT", "UPDATE", "DELETE"})
                server.exec("CREATE TRIGGER rechaza_" + fila[0] + "_" + escritura + " BEFORE " + escritura + " ON " +
                            fila[0] + " BEGIN SELECT RAISE(ABORT, 'escritura rechazada'); END");
    }
    void Mostrada(ui::TForm& form) override { Prueba(form, "as shown"); }
    void Elegida(ui::TForm& form) override { Prueba(form, "once picked"); }
    void TrasComando(ui::TForm& form, QPushButton& boton) override
    {
        // A command that emptied a selector (a list read again) leaves it to
        // be picked again, as a user does before the next command.
        EligeVacios(form);
        modo_ = &boton;
        if (form.isVisible()) Prueba(form, "after \"" + Leyenda(boton) + "\"");
        modo_ = nullptr;
    }
    // Closing, answered Yes, ends the form: tried last.
    void Terminada(ui::TForm& form) override
    {
        const std::string nombre = Nombre(&form);
        if (!cierreSiPendiente_.count(nombre)) return;
        cierreSiPendiente_.erase(nombre);
        const bool entra = Reabre(form, true) != nullptr;
        if (!form.isVisible()) return;
        if (!entra) {
            informe.push_back("  " + nombre + ": closing answered Yes not tried (no value can be entered at the end)");
            return;
        }
        Accion cierre{"closing the window", nullptr, true};
        Haz(form, cierre, ui::mrYes);
        if (form.isVisible()) Falla(form, "closing the window answered Yes leaves it open");
        if (enRegla_) informe.push_back("  " + nombre + ": closed and released with the focus in " + enRegla_->objectName().toStdString() + ", a field with a rule");
    }

private:
    // Enters a value as the user does, in the first control in view that
    // takes one and holds a value: a field or a grid's cell gets a text it
    // accepts, then (`elige`) a date picker steps a day, a tick box is
    // ticked, a radio button or a selector's item is picked. The control
    // loses the focus, as when the user moves on. A value the control refuses
    // with a message, or does not keep, is not entered: the next text or
    // control is tried.
    QPointer<QWidget> Teclea(ui::TForm& form, bool elige = false)
    {
        for (QLineEdit* edit : form.findChildren<QLineEdit*>()) {
            QWidget* padre = edit->parentWidget();
            if (qobject_cast<QComboBox*>(padre) || qobject_cast<QAbstractSpinBox*>(padre)) continue;
            if (padre && qobject_cast<ui::TStringGrid*>(padre->parentWidget())) continue;  // a cell's editor
            if (!Escribible(form, edit) || edit->isReadOnly() || edit->echoMode() != QLineEdit::Normal) continue;
            for (const std::string& texto : kTextos) {
                if (MismoValor(edit->text().toStdString(), texto)) continue;  // nothing would be typed
                if (!Entra(form, [&] {
                        edit->setFocus();
                        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
                        QTest::keyClick(edit, Qt::Key_Delete);
                        QTest::keyClicks(edit, QString::fromStdString(texto));
                        edit->clearFocus();
                    }))
                    return nullptr;
                if (edit->text().toStdString() == texto) return Entrado(edit, Nombre(edit));
            }
        }
        // A grid whose cells take typing: the first cell past the fixed ones.
        for (ui::TStringGrid* grid : form.findChildren<ui::TStringGrid*>()) {
            if (!Escribible(form, grid) || !grid->Options.get().Contains(ui::goEditing)) continue;
            if (grid->RowCount <= grid->FixedRows || grid->ColCount <= grid->FixedCols) continue;
            const int col = grid->FixedCols, row = grid->FixedRows;
            celda_ = {col, row};
            for (const std::string& texto : kTextos) {
                if (MismoValor(grid->Cell(col, row), texto)) continue;
                bool abierto = false;
                if (!Entra(form, [&] {
                        if (QLineEdit* editor = AbreEditorDeCelda(grid, col, row)) {
                            abierto = true;
                            QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
                            QTest::keyClick(editor, Qt::Key_Delete);
                            QTest::keyClicks(editor, QString::fromStdString(texto));
                            QTest::keyClick(editor, Qt::Key_Return);
                        }
                        grid->clearFocus();
                    }))
                    return nullptr;
                if (!abierto) break;
                if (grid->Cell(col, row) == texto)
                    return Entrado(grid, Nombre(grid) + " cell " + std::to_string(col) + "," + std::to_string(row));
            }
        }
        if (!elige) return nullptr;
        for (ui::TDateTimePicker* fecha : form.findChildren<ui::TDateTimePicker*>()) {
            if (!Escribible(form, fecha) || fecha->isReadOnly()) continue;
            const std::string antes = Valor(fecha);
            if (!Entra(form, [&] {
                    fecha->setFocus();
                    QTest::keyClick(fecha, Qt::Key_Up);
                    fecha->clearFocus();
                }))
                return nullptr;
            if (Valor(fecha) != antes) return Entrado(fecha, Nombre(fecha) + " (a date stepped)");
        }
        for (QAbstractButton* marca : form.findChildren<QAbstractButton*>()) {
            if (!qobject_cast<QCheckBox*>(marca) && !qobject_cast<QRadioButton*>(marca)) continue;
            if (!Escribible(form, marca) || (qobject_cast<QRadioButton*>(marca) && marca->isChecked())) continue;
            const std::string antes = Valor(marca);
            if (!Entra(form, [&] { QTest::mouseClick(marca, Qt::LeftButton); })) return nullptr;
            if (Valor(marca) != antes)
                return Entrado(marca, Nombre(marca) + " \"" + Leyenda(*marca) + "\" (" +
                                          (qobject_cast<QCheckBox*>(marca) ? "ticked)" : "picked)"));
        }
        for (QComboBox* selector : form.findChildren<QComboBox*>()) {
            if (!Escribible(form, selector) || ui::TForm::DeclaredDiscarding(selector) || selector->count() < 2) continue;
            const std::string antes = Valor(selector);
            const bool ultimo = selector->currentIndex() == selector->count() - 1;
            if (!Entra(form, [&] {
                    selector->setFocus();
                    QTest::keyClick(selector, ultimo ? Qt::Key_Up : Qt::Key_Down);
                    selector->clearFocus();
                }))
                return nullptr;
            if (Valor(selector) != antes) return Entrado(selector, Nombre(selector) + " (an item picked)");
        }
        return nullptr;
    }

    // The control still takes the user's values: typed work left in a field
    // that no longer does is as lost as work emptied.
    static bool TomaValores(ui::TForm& form, const QWidget* control)
    {
        if (!Escribible(form, control)) return false;
        if (auto* edit = qobject_cast<const QLineEdit*>(control)) return !edit->isReadOnly();
        if (auto* grid = qobject_cast<const ui::TStringGrid*>(control)) return grid->Options.get().Contains(ui::goEditing);
        if (auto* fecha = qobject_cast<const QAbstractSpinBox*>(control)) return !fecha->isReadOnly();
        return true;
    }

    static bool Escribible(ui::TForm& form, const QWidget* control)
    {
        return control->isVisibleTo(&form) && control->isEnabled() && !ui::TForm::TypingIgnored(control);
    }

    // Does what enters a value, every question answered No: false when the
    // form is gone. A message shown refuses the value.
    bool Entra(ui::TForm& form, const std::function<void()>& entra)
    {
        const std::size_t mostrados = mensajes.size();
        probando_ = true;
        respuesta_ = ui::mrNo;
        entra();
        Asienta();
        probando_ = false;
        rechazado_ = mensajes.size() != mostrados;
        return form.isVisible();
    }

    QPointer<QWidget> Entrado(QWidget* control, const std::string& nombre)
    {
        if (rechazado_) return nullptr;
        texto_ = qobject_cast<QLineEdit*>(control) || qobject_cast<ui::TStringGrid*>(control);
        campo_ = nombre;
        tecleado_ = Valor(control);
        return control;
    }

    // The same text, or the same number shown another way ("17.00" for a
    // typed "17").
    static bool MismoValor(const std::string& a, const std::string& b)
    {
        if (a == b) return true;
        bool leeA = false, leeB = false;
        const double x = QString::fromStdString(a).remove(',').toDouble(&leeA);
        const double y = QString::fromStdString(b).remove(',').toDouble(&leeB);
        return leeA && leeB && x == y;
    }

    // The value a control holds, as the user sees it.
    std::string Valor(const QWidget* campo) const
    {
        if (auto* grid = qobject_cast<const ui::TStringGrid*>(campo)) return grid->Cell(celda_.first, celda_.second);
        if (auto* edit = qobject_cast<const QLineEdit*>(campo)) return edit->text().toStdString();
        if (auto* spin = qobject_cast<const QAbstractSpinBox*>(campo)) return spin->text().toStdString();
        if (auto* marca = qobject_cast<const QAbstractButton*>(campo)) return marca->isChecked() ? "ticked" : "not ticked";
        if (auto* selector = qobject_cast<const QComboBox*>(campo))
            return "item " + std::to_string(selector->currentIndex()) + " \"" + selector->currentText().toStdString() + "\"";
        return {};
    }

    // The actions that could throw the value entered in `campo` away; picking
    // in `campo` itself enters another value.
    std::vector<Accion> Acciones(ui::TForm& form, const QWidget* campo)
    {
        std::vector<Accion> acciones;
        for (QComboBox* selector : form.findChildren<QComboBox*>()) {
            if (selector == campo || !selector->isVisibleTo(&form) || !selector->isEnabled() || selector->count() == 0) continue;
            if (selector->count() == 1 && selector->currentIndex() == 0) continue;
            const bool clave = ui::TForm::DeclaredDiscarding(selector);
            acciones.push_back({std::string(clave ? "key selector " : "selector ") + Nombre(selector), selector});
            // A selector that takes keys: one key typed into its text.
            if (selector->isEditable() && selector->lineEdit() && !selector->lineEdit()->isReadOnly())
                acciones.push_back({std::string("a key typed into ") + (clave ? "key selector " : "selector ") +
                                        Nombre(selector),
                                    selector, false, true});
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
            // The focus stays in a field with a rule of its own, as a user
            // leaves it: no rule may run on the form going.
            enRegla_ = nullptr;
            for (QWidget* campo : form.findChildren<QWidget*>())
                if (ui::HasFieldRule(campo) && ui::TakesTyping(campo) && campo->isVisibleTo(&form)) {
                    QApplication::setActiveWindow(&form);
                    campo->setFocus();
                    enRegla_ = campo;
                    break;
                }
            form.close();
        } else if (auto* selector = qobject_cast<QComboBox*>(accion.control.data()); selector && accion.teclea) {
            selector->setFocus();
            selector->lineEdit()->end(false);
            QTest::keyClick(selector, selector->currentText().isEmpty() ? Qt::Key_1 : Qt::Key_Backspace);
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

    void Falla(ui::TForm& form, const std::string& texto) { fallas.push_back(Nombre(&form) + ": " + texto); }

    void Prueba(ui::TForm& form, const std::string& momento)
    {
        const std::string nombre = Nombre(&form);
        // A form whose picks were tried before its fields took typing is
        // tried again once they do.
        if (porTexto_.count(nombre) || !form.NoDiscardQuestionReason().empty() || !form.isVisible()) return;
        elige_ = !probados.count(nombre);
        QPointer<QWidget> campo = Teclea(form, elige_);
        if (!campo) return;
        probados.insert(nombre);
        if (texto_) porTexto_.insert(nombre);
        modos_[nombre] = modo_;
        elige_ = !texto_;
        sinCampo.erase(nombre);
        const std::vector<Accion> acciones = Acciones(form, campo);
        informe.push_back(nombre + " (" + form.Caption() + "), " + (texto_ ? "typed into " : "entered in ") + campo_ +
                          " " + momento + ":");
        if (rechazaEscrituras_) {
            ProbadaConEscriturasRechazadas(form);
            return;
        }
        for (const Accion& accion : acciones) informe.push_back("    " + accion.nombre);

        // No: every action that asks leaves the form as it was.
        std::vector<Accion> preguntan;
        for (const Accion& accion : acciones) {
            if (!form.isVisible()) break;
            if (accion.control && (!accion.control->isVisibleTo(&form) || !accion.control->isEnabled())) continue;
            QPointer<QWidget> tecleado = Teclea(form, elige_);
            if (!tecleado) {
                informe.push_back("  " + nombre + ": no value can be entered before " + accion.nombre);
                break;
            }
            // A field's rule may answer the text with the value read (a
            // refused count put back): then nothing is typed to keep.
            if (!form.HasTypedValues()) {
                informe.push_back("  " + accion.nombre + " not tried: " + campo_ + " holds " + Valor(tecleado) +
                                  ", the value read");
                continue;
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
                Falla(form, accion.nombre + " closes the form without a question, throwing " + tecleado_ +
                                " in " + campo_ + " away");
                break;
            }
            if (!tecleado || Valor(tecleado) != tecleado_)
                Falla(form, accion.nombre + " throws " + tecleado_ + " entered in " + campo_ +
                                " away without a question (now " + (tecleado ? Valor(tecleado) : "") + ")");
            else if (!TomaValores(form, tecleado))
                Falla(form, accion.nombre + " leaves " + tecleado_ + " in " + campo_ +
                                " but no longer lets it be changed, without a question");
            else
                informe.push_back("  " + accion.nombre + " keeps the typed text" +
                                  (abiertos_.empty() ? "" : " (opens " + abiertos_.front() + ")"));
        }

        if (form.isVisible()) GrabaTrasNo(form);

        // Yes: the action goes on.
        for (const Accion& accion : preguntan) {
            if (!form.isVisible()) break;
            QPointer<QWidget> tecleado = Reabre(form, elige_);
            if (!tecleado) {
                informe.push_back("  " + nombre + ": Yes not tried from " + accion.nombre + " on (no value can be entered)");
                break;
            }
            if (!accion.control || !accion.control->isVisibleTo(&form) || !accion.control->isEnabled()) continue;
            // The value entered again may be the one the form read (a save
            // stored it): nothing is typed, and nothing is asked.
            if (!form.HasTypedValues()) {
                informe.push_back("  " + accion.nombre + " answered Yes not tried: " + campo_ + " holds " +
                                  Valor(tecleado) + ", the value read");
                continue;
            }
            auto* selector = qobject_cast<QComboBox*>(accion.control.data());
            const int item = selector ? selector->currentIndex() : -1;
            const QString texto = selector ? selector->currentText() : QString();
            const std::size_t preguntados = preguntas_.size();
            Haz(form, accion, ui::mrYes);
            if (preguntas_.size() == preguntados || !preguntas_[preguntados]) {
                Falla(form, accion.nombre + " asked once and not again (" + campo_ + " holds " +
                                (tecleado ? Valor(tecleado) : std::string("nothing")) + ", typed " + tecleado_ + ")");
                continue;
            }
            const bool siguio = !form.isVisible() || !tecleado || Valor(tecleado) != tecleado_ ||
                                (selector && (selector->currentIndex() != item || selector->currentText() != texto));
            if (!siguio) Falla(form, accion.nombre + " answered Yes keeps the typed value and does nothing");
        }
    }

    // Every command but the ones that close the form (tried by the other
    // walk), each after the value is entered again, every question answered
    // Yes while the server refuses every write: each either asked to discard
    // or leaves the value where it was, still taking the user's values.
    void ProbadaConEscriturasRechazadas(ui::TForm& form)
    {
        const std::string nombre = Nombre(&form);
        std::vector<QPointer<QPushButton>> comandos;
        for (QPushButton* boton : form.findChildren<QPushButton*>())
            if (boton->isVisibleTo(&form) && boton->isEnabled() && !Cierra(*boton)) comandos.push_back(boton);
        // The commands declared to discard ask and, answered Yes, leave
        // nothing typed for the rest: they come last.
        std::stable_partition(comandos.begin(), comandos.end(),
                              [](const QPointer<QPushButton>& boton) { return !ui::TForm::DeclaredDiscarding(boton); });
        for (const QPointer<QPushButton>& boton : comandos) {
            if (!form.isVisible()) break;
            if (!boton || !boton->isVisibleTo(&form) || !boton->isEnabled()) continue;
            QPointer<QWidget> tecleado = Reabre(form, elige_);
            if (!tecleado) {
                informe.push_back("  no value can be entered before " + Nombre(boton) + " \"" + Leyenda(*boton) + "\"");
                break;
            }
            const std::string comando = "command " + Nombre(boton) + " \"" + Leyenda(*boton) + "\"";
            const std::size_t mostrados = mensajes.size();
            const std::size_t preguntados = preguntas_.size();
            abiertos_.clear();
            Haz(form, Accion{comando, QPointer<QWidget>(boton.data()), false}, ui::mrYes);
            const bool informo = std::find(preguntas_.begin() + static_cast<std::ptrdiff_t>(preguntados),
                                           preguntas_.end(), false) != preguntas_.end();
            std::vector<std::string> vistos(mensajes.begin() + static_cast<std::ptrdiff_t>(mostrados), mensajes.end());
            std::string linea = "  " + comando;
            for (const std::string& visto : vistos) linea += " | " + visto.substr(0, 80);
            for (const std::string& abierto : abiertos_) linea += " | opens " + abierto;
            informe.push_back(linea);
            if (std::find(vistos.begin(), vistos.end(), kDescarta) != vistos.end()) continue;
            // A dialog may hand its value to the form that opened it: it
            // closes accepted, with nothing to report.
            if (!form.isVisible() && form.ModalResult == ui::mrOk && !informo) {
                informe.back() += " | closes accepted";
                break;
            }
            if (!form.isVisible()) {
                Falla(form, comando + " closes the form without a question, throwing " + tecleado_ + " in " + campo_ +
                                " away");
                break;
            }
            if (!tecleado || !MismoValor(Valor(tecleado), tecleado_))
                Falla(form, comando + " with every write refused throws " + tecleado_ + " entered in " + campo_ +
                                " away without a question (now " + (tecleado ? Valor(tecleado) : "") + ")");
            else if (!TomaValores(form, tecleado))
                Falla(form, comando + " with every write refused leaves " + tecleado_ + " in " + campo_ +
                                " but no longer lets it be changed");
        }
    }

    // Every row of every table, as "table|cell|cell|...".
    std::set<std::string> Filas() const
    {
        std::set<std::string> filas;
        const std::string tablas = "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'";
        for (const auto& tabla : server_->query(tablas))
            for (const auto& fila : server_->query("SELECT * FROM \"" + tabla[0] + "\"")) {
                std::string linea = tabla[0];
                for (const std::string& celda : fila) linea += "|" + celda;
                filas.insert(linea);
            }
        return filas;
    }

    // After every No, the form's save stores the text typed: the first
    // command captioned "Grabar" or "Guardar", every question answered Yes;
    // a row written holds the text (or the number it is).
    void GrabaTrasNo(ui::TForm& form)
    {
        QPushButton* graba = nullptr;
        for (QPushButton* boton : form.findChildren<QPushButton*>()) {
            const std::string leyenda = Leyenda(*boton);
            if (!graba && boton->isVisibleTo(&form) && boton->isEnabled() &&
                (leyenda.rfind("Grabar", 0) == 0 || leyenda.rfind("Guardar", 0) == 0))
                graba = boton;
        }
        if (!graba || !texto_ || !Teclea(form, false)) return;
        // A value entered that is the one read is nothing to look for in the rows.
        if (!form.HasTypedValues()) return;
        const std::set<std::string> antes = Filas();
        const std::size_t mostrados = mensajes.size();
        const std::string comando = "command " + Nombre(graba) + " \"" + Leyenda(*graba) + "\"";
        Haz(form, Accion{comando, QPointer<QWidget>(graba), false}, ui::mrYes);
        std::vector<std::string> escritas;
        for (const std::string& fila : Filas())
            if (!antes.count(fila)) escritas.push_back(fila);
        std::string linea = "  after the Noes, " + comando;
        for (std::size_t i = mostrados; i < mensajes.size(); ++i) linea += " | " + mensajes[i].substr(0, 80);
        bool guardado = false;
        for (const std::string& fila : escritas) {
            const QStringList celdas = QString::fromStdString(fila).split('|');
            for (int i = 1; i < celdas.size(); ++i) guardado = guardado || MismoValor(celdas[i].toStdString(), tecleado_);
        }
        if (escritas.empty())
            linea += " | stores nothing";
        else
            linea += " | writes " + std::to_string(escritas.size()) + " rows" + (guardado ? ", one holding " + tecleado_ : "");
        informe.push_back(linea);
        if (!escritas.empty() && !guardado)
            Falla(form, "after the Noes, " + comando + " writes rows none of which holds " + tecleado_ + " typed in " +
                            campo_ + ": " + escritas.front().substr(0, 200));
        // The form takes values again for the Yes that follow.
        if (form.isVisible()) Reabre(form, elige_);
    }

    // Brings the form back to taking a value as the walk found it: the
    // selectors left with nothing picked get an item, then the command after
    // which the form first took a value is clicked again, once a discarding
    // command (a read) has let it; every question answered Yes. True when a
    // value is entered: the control it is in.
    QPointer<QWidget> Reabre(ui::TForm& form, bool elige)
    {
        QPointer<QPushButton> modo = modos_[Nombre(&form)];
        // Every question of those picks answered Yes, no dialog walked.
        const auto eligeVacios = [&] {
            probando_ = true;
            respuesta_ = ui::mrYes;
            EligeVacios(form);
            probando_ = false;
        };
        const auto pulsa = [&](QPushButton* boton) {
            if (boton && form.isVisible() && boton->isVisibleTo(&form) && boton->isEnabled())
                Haz(form, Accion{"", QPointer<QWidget>(boton), false}, ui::mrYes);
        };
        if (QPointer<QWidget> campo = Teclea(form, elige)) return campo;
        eligeVacios();
        if (!form.isVisible()) return nullptr;
        if (QPointer<QWidget> campo = Teclea(form, elige)) return campo;
        pulsa(modo);
        if (!form.isVisible()) return nullptr;
        if (QPointer<QWidget> campo = Teclea(form, elige)) return campo;
        for (QPushButton* boton : form.findChildren<QPushButton*>()) {
            if (!form.isVisible()) return nullptr;
            if (!ui::TForm::DeclaredDiscarding(boton)) continue;
            pulsa(boton);
            eligeVacios();
            pulsa(modo);
            if (!form.isVisible()) return nullptr;
            if (QPointer<QWidget> campo = Teclea(form, elige)) return campo;
        }
        return nullptr;
    }

    const zoztest::TestServer* server_ = nullptr;
    const bool rechazaEscrituras_;
    zoztest::CorteEscrituras* corte_ = nullptr;
    bool probando_ = false;
    int respuesta_ = ui::mrYes;
    bool elige_ = false;       // values are entered by picks too
    bool rechazado_ = false;   // the last value entered was refused
    bool texto_ = false;       // the last value entered was typed text
    std::string campo_;        // where the last value was entered
    std::string tecleado_;     // and the value it holds
    std::pair<int, int> celda_;
    std::set<std::string> porTexto_;  // forms typed into with text
    QPointer<QPushButton> modo_;      // the command the walk has just clicked
    std::map<std::string, QPointer<QPushButton>> modos_;  // and the one each form took its value after
    std::vector<bool> preguntas_;  // each message of `mensajes` shown while probing: a question?
    std::vector<std::string> abiertos_;
    std::set<std::string> cierreSiPendiente_;
    QPointer<QWidget> enRegla_;  // the field with a rule that held the focus at the last close
};

TEST(DescarteValores, EveryFormAsksBeforeThrowingTypedValuesAwayAndNoKeepsThemAsTheyWere)
{
    zoztest::ServerOptions demo;
    demo.demo = true;
    zoztest::TestServer server(demo);
    HostDescarte recorrido;
    recorrido.Recorre(server);

    std::cout << "Forms a value was entered in, with the selectors and commands that could throw it away:\n";
    for (const std::string& linea : recorrido.informe) std::cout << linea << '\n';
    std::cout << "Forms without a value the user can enter at any point of the walk:";
    for (const std::string& nombre : recorrido.sinCampo) std::cout << ' ' << nombre;
    std::cout << "\nForms that never ask:\n";
    for (const auto& [nombre, razon] : recorrido.sinPregunta) std::cout << "  " << nombre << ": " << razon << '\n';

    EXPECT_GE(recorrido.probados.size(), 30u) << "the forms with fields taking typing were found";
    for (const char* pantalla : {"F_SETUP_Param_RRVV", "F_SETUP_Param_Priv", "F_SETUP_ADMI_RRVV", "F_SETUP_RES_Param"})
        EXPECT_TRUE(recorrido.probados.count(pantalla)) << pantalla << " was typed into";
    for (const std::string& falla : recorrido.fallas) ADD_FAILURE() << falla;
}

// A save the server refuses, and every other command, keeps what was typed:
// only a question answered Yes throws it away.
TEST(DescarteValores, WithEveryWriteRefusedNoCommandThrowsTypedValuesAwayWithoutAQuestion)
{
    zoztest::ServerOptions demo;
    demo.demo = true;
    zoztest::TestServer server(demo);
    HostDescarte recorrido(true);
    recorrido.Recorre(server);

    std::cout << "Forms a value was entered in, and each command clicked with every write refused, with what it showed:\n";
    for (const std::string& linea : recorrido.informe) std::cout << linea << '\n';
    EXPECT_GE(recorrido.probados.size(), 30u) << "the forms with fields taking typing were found";
    for (const std::string& falla : recorrido.fallas) ADD_FAILURE() << falla;
}

// A save that fails on the way (its connection cut in the middle of a data
// step: an error, not a refusal), and every other command, keeps what was
// typed: nothing read again over it, only a question answered Yes throws
// it away.
TEST(DescarteValores, WithEveryWriteCutMidCallNoCommandThrowsTypedValuesAwayWithoutAQuestion)
{
    zoztest::ServerOptions demo;
    demo.demo = true;
    zoztest::TestServer server(demo);
    zoztest::CorteEscrituras corte(server);
    HostDescarte recorrido(corte);
    recorrido.Recorre(server, corte.host(), corte.port());

    std::cout << "Forms a value was entered in, and each command clicked with every save cut mid-call, with what it showed:\n";
    for (const std::string& linea : recorrido.informe) std::cout << linea << '\n';
    std::cout << "Calls cut: " << corte.cortes() << '\n';
    EXPECT_GE(recorrido.probados.size(), 30u) << "the forms with fields taking typing were found";
    EXPECT_GT(corte.cortes(), 0) << "saves were cut";
    for (const std::string& falla : recorrido.fallas) ADD_FAILURE() << falla;
}

}  // namespace
