/*
 * Supplies the texts that screen tests type and the key presses that type them, into edits and
 * into grid cells. The texts are a fixed list, extended for a declared field with values worked
 * out from its kind. Typing goes through real key events, so filters and editors act as they do
 * for a user, and problems are reported as test failures from inside the helpers.
 */
#include "CamposPrueba.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <cmath>

#include "COT_GENERALES.h"
#include "CampoNumero.h"
#include "ui/Controls.h"
#include "ui/Grid.h"

namespace {

// A text made only of what a number edit's filter lets through.
bool DeTeclasDeNumero(const std::string& texto)
{
    // An empty text passes too, so Teclea also checks that a field was really emptied.
    return texto.find_first_not_of("0123456789,.- ") == std::string::npos;
}

}  // namespace

const std::vector<std::string>& TecleosNumero()
{
    static const std::vector<std::string> tecleos = {"12", "12.0", "12,5", "-5", "1,000,000", "1,000", "0,5", "5 5", ""};
    return tecleos;
}

std::vector<std::string> TecleosNumero(const ui::TEdit* campo)
{
    // This is a copy; the shared static list must not grow with the limits of one field.
    std::vector<std::string> tecleos = TecleosNumero();
    const std::optional<TCampoNumero> declarado = CampoNumero(campo);
    if (!declarado) return tecleos;
    const TTipoNumero& tipo = declarado->Tipo;
    // The end of the range whose text is longest, with every decimal the field stores.
    const double extremo = tipo.Negativo && -tipo.Minimo >= tipo.Maximo ? tipo.Minimo : tipo.Maximo;
    const std::string largo = DespliegueFloat(TextoExacto(extremo), tipo.Decimales);
    // The smallest step the field can store: 0.01 with two decimals, 1 with none.
    const double paso = std::pow(10.0, -tipo.Decimales);
    // Steps away from zero, out of the range: 9999999.99 becomes 10000000.00, and a lower end of
    // -100 with four decimals becomes -100.0001.
    const double fuera = extremo < 0 ? extremo - paso : extremo + paso;
    tecleos.push_back(largo);
    tecleos.push_back(largo + "9");
    tecleos.push_back(DespliegueFloat(TextoExacto(fuera), tipo.Decimales));
    return tecleos;
}

void Teclea(ui::TEdit* edit, const std::string& texto)
{
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, QString::fromStdString(texto));
    // A number field drops no key: what was typed is what it holds.
    if (CampoNumero(edit) && edit->isEnabled() && !edit->isReadOnly() && DeTeclasDeNumero(texto)) {
        // A mismatch is recorded without stopping the caller. Disabled and read-only fields are
        // left out because they take no keys.
        EXPECT_EQ(edit->text().toStdString(), texto) << edit->objectName().toStdString() << " dropped a key";
    }
}

QLineEdit* AbreEditorDeCelda(ui::TStringGrid* grid, int columna, int fila)
{
    grid->setFocus();
    // Qt takes the row first, the reverse of this function's parameters.
    grid->setCurrentCell(fila, columna);
    grid->editItem(grid->item(fila, columna));
    QLineEdit* editor = nullptr;
    // The editor is a child of the viewport, where closed editors may linger until Qt deletes
    // them, so only a visible one counts.
    for (QLineEdit* abierto : grid->viewport()->findChildren<QLineEdit*>())
        if (abierto->isVisible()) editor = abierto;
    return editor;
}

void TecleaCelda(ui::TStringGrid* grid, int columna, int fila, const std::string& texto)
{
    QLineEdit* editor = AbreEditorDeCelda(grid, columna, fila);
    // ASSERT_NE returns from this helper only; the calling test goes on.
    ASSERT_NE(editor, nullptr) << "no editor opened on " << columna << "," << fila;
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClicks(editor, QString::fromStdString(texto));
    // Changing the current cell makes the grid commit and close the editor. The last column moves
    // left, the others right, so the grid needs at least two columns.
    grid->setCurrentCell(fila, columna == grid->columnCount() - 1 ? columna - 1 : columna + 1);
}
