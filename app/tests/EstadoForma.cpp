/*
 * Turns a form's controls into text lines and finds the first line that differs between two such
 * lists. Lines carry no key beyond their position, so both lists must come from the same form with
 * its controls in the same order.
 */
#include "EstadoForma.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "RecorridoMenu.h"
#include "ui/Forms.h"
#include "ui/Grid.h"

std::vector<std::string> EstadoForma(const ui::TForm& form)
{
    std::vector<std::string> estado;
    // The search is recursive, so controls nested in panels are included; widgets matching no
    // branch below add no line.
    for (QWidget* w : form.findChildren<QWidget*>()) {
        const std::string nombre = RecorridoMenu::Nombre(w) + ": ";
        // Visibility is asked relative to the form, so a form not yet shown doesn't mark all its
        // controls hidden.
        const std::string acceso =
            std::string(w->isEnabled() ? "" : " disabled") + (w->isVisibleTo(&form) ? "" : " hidden");
        if (auto* edit = qobject_cast<QLineEdit*>(w))
            estado.push_back(nombre + '"' + edit->text().toStdString() + '"' + acceso +
                             (edit->isReadOnly() ? " read-only" : ""));
        else if (auto* selector = qobject_cast<QComboBox*>(w))
            estado.push_back(nombre + "item " + std::to_string(selector->currentIndex()) + " of " +
                             std::to_string(selector->count()) + acceso);
        else if (auto* spin = qobject_cast<QAbstractSpinBox*>(w))
            estado.push_back(nombre + '"' + spin->text().toStdString() + '"' + acceso);
        else if (auto* boton = qobject_cast<QAbstractButton*>(w))
            estado.push_back(nombre + boton->text().toStdString() + acceso + (boton->isChecked() ? " checked" : ""));
        else if (auto* etiqueta = qobject_cast<QLabel*>(w))
            estado.push_back(nombre + etiqueta->text().toStdString() + acceso);
        else if (auto* grid = qobject_cast<ui::TStringGrid*>(w)) {
            std::string celdas;
            // Goes row by row though Cell takes the column first: rows "a, b" and "c, d" give
            // "a|b|c|d|".
            for (int r = 0; r < grid->RowCount; ++r)
                for (int c = 0; c < grid->ColCount; ++c) celdas += grid->Cell(c, r) + "|";
            estado.push_back(nombre + celdas + acceso);
        }
    }
    return estado;
}

std::string PrimeraDiferencia(const std::vector<std::string>& antes, const std::vector<std::string>& despues)
{
    // Equal sizes keep the index below valid for both lists.
    if (antes.size() != despues.size()) return "the form's controls changed";
    // Whole lines are compared; only the message is cut, to 200 bytes a side.
    for (std::size_t i = 0; i < antes.size(); ++i)
        if (antes[i] != despues[i]) return antes[i].substr(0, 200) + " became " + despues[i].substr(0, 200);
    return {};
}
