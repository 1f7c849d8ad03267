/*
 * Drives the mortality screens and the server's named statements for the tests. Table rows become
 * a map of cells, which a Python process turns into a workbook, and the creation screen then loads
 * that file with its dialogs scripted beforehand. Queries and writes share one parameter builder.
 * The mouse and keyboard helpers send Qt events and so show the window first, while the helpers
 * that fill fields set the controls and call their handlers directly.
 */
#include "MortalidadSupport.h"

#include <QAbstractItemView>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include "COT_Utiles.h"
#include "TabMortalidad.h"
#include "TabMortalidadCrear.h"
#include "ui/Controls.h"
#include "ui/Grid.h"
#include "ui/testing/ScriptedHost.h"

namespace mortalidad_prueba {

// Needs python3 with openpyxl at the path below. Each exact cell must be found once in the saved
// sheet or the script stops. The replacement is written \g<1> because the value's digits follow
// it: \1 followed by 0.12 would be read as group 10. A failed assertion leaves only this function,
// and the calling test goes on.
void EscribeLibro(const std::filesystem::path& libro, const nlohmann::json& celdas, const nlohmann::json& exactos)
{
    // The exact cells are written as 0 by openpyxl, then their value text is
    // put in the saved sheet.
    const std::string script =
        "import json, re, sys, zipfile, openpyxl\n"
        "datos = json.loads(sys.stdin.read())\n"
        "wb = openpyxl.Workbook()\n"
        "ws = wb.active\n"
        "for celda, valor in datos['celdas'].items():\n"
        "    ws[celda] = valor\n"
        "for celda in datos['exactos']:\n"
        "    ws[celda] = 0\n"
        "wb.save(sys.argv[1])\n"
        "if datos['exactos']:\n"
        "    with zipfile.ZipFile(sys.argv[1]) as z:\n"
        "        partes = {n: z.read(n) for n in z.namelist()}\n"
        "    hoja = partes['xl/worksheets/sheet1.xml'].decode()\n"
        "    for celda, texto in datos['exactos'].items():\n"
        "        hoja, n = re.subn('(<c r=\"' + celda + '\"[^>]*><v>)[^<]*(</v>)', r'\\g<1>' + texto + r'\\g<2>', hoja)\n"
        "        assert n == 1, celda\n"
        "    partes['xl/worksheets/sheet1.xml'] = hoja.encode()\n"
        "    with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:\n"
        "        for nombre, contenido in partes.items():\n"
        "            z.writestr(nombre, contenido)\n";
    QProcess python;
    python.start("/usr/bin/python3", {"-c", QString::fromStdString(script), QString::fromStdString(libro.string())});
    python.write(QByteArray::fromStdString(nlohmann::json{{"celdas", celdas}, {"exactos", exactos}}.dump()));
    // The script reads its input to the end, so without this it would wait until the time limit
    // and no workbook would appear.
    python.closeWriteChannel();
    python.waitForFinished(60000);
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
}

std::vector<FilaTabla> TablaSimple()
{
    std::vector<FilaTabla> filas;
    // Age 0 gives 0.0001 and age 110 gives 0.0111, so a row read at the wrong age shows up in its
    // qx.
    for (int edad = 0; edad <= 110; ++edad) filas.push_back({0.0001 * (edad + 1), 0.01});
    return filas;
}

nlohmann::json CeldasTabla(const std::vector<FilaTabla>& filas)
{
    nlohmann::json celdas = nlohmann::json::object();
    celdas["B6"] = "Año";
    celdas["C6"] = "qx";
    celdas["D6"] = "Factor Mejoram.";
    for (std::size_t edad = 0; edad < filas.size(); ++edad) {
        // Row 7 holds age 0, so row = age + 7 and age 110 falls on row 117.
        const std::string fila = std::to_string(edad + 7);
        celdas["B" + fila] = static_cast<int>(edad);
        // A null leaves the cell out of the workbook altogether, which is how a test asks for an
        // empty cell.
        if (!filas[edad].qx.is_null()) celdas["C" + fila] = filas[edad].qx;
        if (!filas[edad].factor.is_null()) celdas["D" + fila] = filas[edad].factor;
    }
    return celdas;
}

void Carga(ui::ScriptedHost& host, TF_TabMortalidadCrear& f, int tipo, int clase, const std::string& nombre,
           const std::string& anno, const std::filesystem::path& libro)
{
    if (f.linea().tipoVisible) f.CB_tipoTabla->ItemIndex = tipo;
    f.CB_Tabla->ItemIndex = clase;
    f.TE_NombreTabla->Text = nombre;
    f.CE_AnnoBase->Text = anno;
    host.expectMessage("Creará tabla de mortalidad utilizando Excel. ¿Desea continuar?",
                       ui::MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    host.expectMessage(
        "El archivo Excel debe tener la misma estructura que el archivo de Descarga de las tablas de mortalidad.");
    // The click runs the whole load before it returns, so its dialogs are queued first and in the
    // order they appear. The reference is kept because what the dialog offered can be read only
    // after it was shown.
    ui::Expectation& abrir = host.expectOpen().choose(libro);
    host.expectMessage("Proceso termina con Exito. Para Guardar la Informacion debe presionar el Boton Grabar.");
    f.BB_ActualizarClick();
    host.verifyAllShown();
    EXPECT_EQ(abrir.offered().Title, "Creacion Tabla de Mortalidad");
    EXPECT_EQ(abrir.offered().Filter, "Excel file|*.xlsx");
}

namespace {

T_Param_Query_Cliente Parametros(const Pares& pares)
{
    T_Param_Query_Cliente Params;
    Inicializa_Params(Params);
    // The pairs fill the first slots in the order given and must not outnumber the slots; the rest
    // stay as the initialisation left them.
    for (std::size_t i = 0; i < pares.size(); ++i) Params[i] = pares[i];
    return Params;
}

}  // namespace

void Consulta(const std::string& nombre, const Pares& pares, T_ComboBox_line& respuesta)
{
    Call_Query(nombre, Parametros(pares), respuesta);
}

std::string Escribe(const std::string& nombre, const Pares& pares)
{
    std::string respuesta;
    // rfind with position 0 tests the beginning of the name only. Both spellings are matched
    // because the comparison minds case.
    if (nombre.rfind("Q_Ins", 0) == 0 || nombre.rfind("Q_ins", 0) == 0)
        Call_Insert(nombre, Parametros(pares), 0, 2, 1, respuesta);
    else
        Call_Update(nombre, Parametros(pares), 0, 2, 1, respuesta);
    return respuesta;
}

void ClicFila(ui::TStringGrid* grid, int row)
{
    QWidget* ventana = grid->window();
    if (!ventana->isVisible()) ventana->show();
    // The row is scrolled into view before its rectangle is taken, since a click at a place
    // outside the viewport would not reach the item.
    grid->scrollToItem(grid->item(row, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(row, 1)).center());
}

// The item has to exist and the selector has to obey the arrow keys: the loops end only when the
// current index reaches the item.
void EligeConTeclas(ui::TComboBox* selector, int item)
{
    QWidget* ventana = selector->window();
    if (!ventana->isVisible()) ventana->show();
    selector->setFocus();
    while (selector->currentIndex() < item) QTest::keyClick(selector, Qt::Key_Down);
    while (selector->currentIndex() > item) QTest::keyClick(selector, Qt::Key_Up);
}

void EligeEnLista(ui::TComboBox* selector, int item)
{
    QWidget* ventana = selector->window();
    if (!ventana->isVisible()) ventana->show();
    QTest::mouseClick(selector, Qt::LeftButton);
    QAbstractItemView* lista = selector->view();
    // The keys below go to the open list, so a list that stayed closed must stop the helper before
    // the loops.
    ASSERT_TRUE(lista->isVisible()) << "the click opens the list";
    while (lista->currentIndex().row() < item) QTest::keyClick(lista, Qt::Key_Down);
    while (lista->currentIndex().row() > item) QTest::keyClick(lista, Qt::Key_Up);
    QTest::keyClick(lista, Qt::Key_Return);
    ASSERT_FALSE(lista->isVisible()) << "Enter picks the item and closes the list";
}

// Goes from type to kind to name because a change of type or kind refills the list of names; a
// position picked earlier would be lost. Position 0 is the newest table.
void Elige(TF_TabMortalidad& f, int tipo, int clase, int posicion)
{
    if (f.linea().tipoVisible) {
        f.CB_tipoTabla->ItemIndex = tipo;
        f.CB_tipoTablaChange();
    }
    f.CB_Tabla->ItemIndex = clase;
    f.CB_TablaChange();
    f.DBLK_NombreTabla->ItemIndex = posicion;
    f.DBLK_NombreTablaChange();
}

}  // namespace mortalidad_prueba
