// "Cargar Perfiles" of both profile screens against a real server: a
// downloaded workbook loads back unchanged, and every refusal of a row
// leaves the stored profile rows as they were. Workbooks are edited with
// openpyxl.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>

#include "PerfilesSupport.h"
#include "SETUP_Perfiles.h"
#include "SETUP_Perfiles_Carga.h"
#include "SETUP_Perfiles_Carga_Priv.h"
#include "SETUP_Perfiles_Priv.h"
#include "SesionPrueba.h"
#include "TestServer.h"
#include "ui/testing/ScriptedHost.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;
using ui::MsgDlgType;
using namespace perfiles_prueba;

// Both screens end a good load with this same text.
const std::string kExito = "Actualizacion de Perfiles se ha realizado con exito.";
// The private load's general failure, which names no row. The life load says "Problemas" in the
// same situations.
const std::string kFallaPriv =
    "Se han producido problemas en el proceso de carga de la información. Intente nuevamente";

// One edit of a downloaded workbook and the refusal it must bring. `celdas` is a JSON object from
// cell address to new value, so {{"H6", -1}, {"R6", -2}} changes two cells.
struct Caso {
    const char* nombre;
    nlohmann::json celdas;
    std::string mensaje;
};

// Watches an open load form: its size from the moment it shows, and each
// label's text every time a label paints.
class Vigia : public QObject {
public:
    // Sets, because the same label paints many times during a load and one entry for each finding
    // is enough.
    struct Visto {
        std::set<std::string> lineas;     // the progress lines painted with a text
        std::set<std::string> fallas;     // a size that changed, a text cut
    };

    // The size to hold is taken here, so the form must already be showing when its Vigia is made.
    // Each label gets the filter, since a paint of one is the signal to look at them all.
    explicit Vigia(TFormaCargaPerfiles& forma) : forma_(forma), tamano_(forma.size())
    {
        for (QLabel* label : forma.findChildren<QLabel*>()) label->installEventFilter(this);
    }
    Visto termina()
    {
        // Paints still waiting in the queue are delivered first, then one last look is taken;
        // otherwise a text set at the very end of the load could go unseen.
        QCoreApplication::processEvents();
        revisa();
        for (QLabel* label : forma_.findChildren<QLabel*>()) label->removeEventFilter(this);
        return visto_;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) revisa();
        // False lets the paint go on to the label, so watching does not change what is drawn.
        return false;
    }

private:
    void revisa()
    {
        // Both sizes go into the text, so a failed test shows what the form grew or shrank to.
        if (forma_.size() != tamano_)
            visto_.fallas.insert("size " + std::to_string(forma_.width()) + "x" + std::to_string(forma_.height()) +
                                    ", shown " + std::to_string(tamano_.width()) + "x" +
                                    std::to_string(tamano_.height()));
        for (QLabel* label : forma_.findChildren<QLabel*>()) {
            if (!label->isVisible() || label->text().isEmpty()) continue;
            // Only direct children of GroupBox1 count as progress lines, and they are noted by
            // object name because their text changes as the load advances.
            if (label->parentWidget() == forma_.GroupBox1) visto_.lineas.insert(label->objectName().toStdString());
            // A text is cut when its width in the label's own font is larger than the label's
            // inner width.
            if (label->fontMetrics().horizontalAdvance(label->text()) > label->contentsRect().width())
                visto_.fallas.insert("cut: " + label->text().toStdString());
        }
    }

    TFormaCargaPerfiles& forma_;
    const QSize tamano_;
    Visto visto_;
};

// Drives a profile screen as a user would against a real server: prepare the data, download a
// workbook, edit it, load it back and compare the stored rows. The prepare methods come first,
// since the row counts in the load messages (48 for life, 16 for private) hold only for the data
// they leave.
class CargaPerfiles : public ::testing::Test {
protected:
    template <class F>
    void inicializa(F& f, const std::string& exito)
    {
        Inicializa(host, f, exito);
    }
    template <class F>
    std::filesystem::path descarga(F& f)
    {
        const auto libro = server.tempDir() / "Perfiles.xlsx";
        Descarga(host, f, libro, "La información se ha descargado en forma exitosa.");
        return libro;
    }
    std::string confirmaArchivo(const std::filesystem::path& libro)
    {
        return "Cargará nuevos perfiles al sistema utilizando el archivo " + libro.string() + "\r" +
               "La estructura del archivo debe ser las misma del archivo excel de descarga." + "\r" +
               "¿Desea continuar?";
    }

    // Life: 2 groups x 1 currency x 3 benefits x 2 rent types x 4 brackets.
    void preparaVida(TF_SETUP_Perfiles& f)
    {
        // With US and PR04 gone the screen works out 2 x 1 x 3 x 2 x 4 = 48 rows. This has to
        // happen before FormShow, which reads the lists.
        server.exec("DELETE FROM codigos WHERE (COD = 'TM' AND ID_COD = 'US') OR (COD = 'PR' AND ID_COD = 'PR04')");
        // Three limits give four brackets, the last one open.
        DejaTramos(server, "RRVV", {100000, 200000, 500000});
        f.FormShow();
        inicializa(f, "Se ha actualizado exitosamente la informacion");
        // TIR_MAX depends on the row's own id (id 7 gives 5.07), so a value loaded under the wrong
        // key shows up in the comparison. The fraction in GASTO_MAX checks that decimals survive
        // the trip.
        server.exec("UPDATE perfiles_rrvv SET PERDIDA = 0.5, TIR_MIN = 2, TIR_MAX = 5 + ID_TIRTVCOM * 0.01, TIR_DEF = 3,"
                    " TV_MIN = 1, TV_MAX = 3, TV_DEF = 2, GASTO_MIN = 100, GASTO_MAX = 1500.25, GASTO_DEF = 250,"
                    " COM_MIN = 1, COM_MAX = 3, COM_DEF = 2 WHERE ID_VIGENTE = 'S'");
    }
    Rows fotoVida()
    {
        // The row id is not in the list because a load stores new rows under new ids. The sort
        // covers the whole key, so two snapshots compare row by row.
        return server.query("SELECT ID_PERFIL, ID_MONEDA, ID_PREST, ID_TIPO_RENTA, TRAMO, PERDIDA, TIR_MIN, TIR_MAX,"
                            " TIR_DEF, TV_MIN, TV_MAX, TV_DEF, GASTO_MIN, GASTO_MAX, GASTO_DEF, COM_MIN, COM_MAX,"
                            " COM_DEF FROM perfiles_rrvv WHERE ID_VIGENTE = 'S' ORDER BY 1, 2, 3, 4, 5");
    }
    // "Cargar Perfiles" of the life screen; answers the progress lines 2 and 7.
    std::pair<std::string, std::string> cargaVida(TF_SETUP_Perfiles& f, const std::filesystem::path& libro,
                                                  const std::string& mensaje)
    {
        std::pair<std::string, std::string> lineas;
        host.expectMessage("Cargará nuevos perfiles al sistema utilizando una planilla excel.\rLa planilla debe tener "
                           "48 filas con informacion de perfiles.\r¿Desea continuar?",
                           MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        // From here the order of the calls is the order of the screens: file dialog, load form,
        // then the confirmation and the final message, which come up while the form is open.
        host.expectOpen().choose(libro);
        host.expectModal<TF_SETUP_Perfiles_Carga>([&](TF_SETUP_Perfiles_Carga& c) {
            EXPECT_EQ(c.LB_Nombre->text().toStdString(), libro.string());
            EXPECT_EQ(c.Label4->text(), "48");
            EXPECT_FALSE(c.Label2->isVisible());
            std::optional<Vigia> vigia;
            // The watcher is made only on request, and inside the callback, where the form is
            // already showing; it is gone before the form is.
            if (vigila) vigia.emplace(c);
            c.BB_AbrirArchivoClick();
            if (vigia) visto = vigia->termina();
            EXPECT_FALSE(c.BB_AbrirArchivo->isEnabled());
            EXPECT_TRUE(c.SB_Salir->isEnabled());
            // Label7 counts only when visible, so a load that never reaches the database step
            // answers an empty second line.
            lineas = {c.Label2->text().toStdString(), c.Label7->isVisible() ? c.Label7->text().toStdString() : ""};
        });
        host.expectMessage(confirmaArchivo(libro), MsgDlgType::Confirmation).answer(ui::mrYes);
        host.expectMessage(mensaje);
        f.BitBtn1Click();
        host.verifyAllShown();
        EXPECT_TRUE(host.hourglassBalanced());
        // This `visto` hides the fixture's member of the same name: here it is one shown dialog,
        // not what the watcher saw.
        for (const ui::ScriptedHost::Shown& visto : host.shown())
            EXPECT_EQ(visto.hourglass, 0) << "under the hourglass: " << visto.text;
        return lineas;
    }

    // Private: one profile, 2 currencies, 2 calculation types, lifetime, 4 brackets.
    void preparaPriv(TF_SETUP_Perfiles_Priv& f)
    {
        // One temporality and, with the next line, one profile remain: 1 x 2 currencies x 2
        // calculation types x 1 x 4 brackets = 16 rows.
        server.exec("DELETE FROM codigos WHERE COD = 'TP' AND ID_COD <> 'TP'");
        server.exec("DELETE FROM codigos WHERE COD = 'PERFIL_PRIV' AND ID_COD <> 'GAG'");
        DejaTramos(server, "PRIV", {100000, 200000, 500000});
        // A limit with decimals, so that matching a bracket by its limit is also tried on a number
        // that is not whole.
        server.exec("UPDATE tramos SET Limite = 1500.5 WHERE LINEA = 'PRIV' AND Tramo = 1");
        f.FormShow();
        inicializa(f, "Los perfiles fueron inicializados con exito.");
        // The minimum return of 9 lies above the maximum of 1 and below the default of 20. The
        // private load must take such rows back, whereas the life load refuses a minimum over its
        // maximum. TV_MAX carries the row id and so tells the rows apart.
        server.exec("UPDATE perfiles_priv SET PERDIDA = 0.5, TIR_MIN = 9, TIR_MAX = 1, TIR_DEF = 20,"
                    " TV_MIN = 1, TV_MAX = 3 + ID_TIRTVCOM * 0.01, TV_DEF = 2, GASTO_MIN = 10, GASTO_MAX = 30.5,"
                    " GASTO_DEF = 20, COM0_MIN = 1, COM0_MAX = 2, COM4_MIN = 0.25, COM4_MAX = 0.75,"
                    " GASTOPORCENT_MIN = 1, GASTOPORCENT_MAX = 2, GASTOPORCENT_DEF = 1.5, TIR_DURATION_1 = 3.5,"
                    " TIR_DURATION_2 = 4 WHERE ID_VIGENTE = 'S'");
    }
    Rows fotoPriv()
    {
        // ID_PG is compared but left out of the sort; the other five key columns order the rows.
        return server.query("SELECT ID_PERFIL, ID_MONEDA, TIPO_CALCULO, ID_PG, ID_TEMPORALIDAD, TRAMO, PERDIDA,"
                            " TIR_MIN, TIR_MAX, TIR_DEF, TV_MIN, TV_MAX, TV_DEF, GASTO_MIN, GASTO_MAX, GASTO_DEF,"
                            " COM0_MIN, COM0_MAX, COM1_MIN, COM1_MAX, COM2_MIN, COM2_MAX, COM3_MIN, COM3_MAX,"
                            " COM4_MIN, COM4_MAX, GASTOPORCENT_MIN, GASTOPORCENT_MAX, GASTOPORCENT_DEF,"
                            " TIR_DURATION_1, TIR_DURATION_2 FROM perfiles_priv WHERE ID_VIGENTE = 'S'"
                            " ORDER BY 1, 2, 3, 5, 6");
    }
    // "Cargar Perfiles" of the private screen with `filas` rows counted
    // (-1: the workbook cannot be read); answers progress line 2.
    std::string cargaPriv(TF_SETUP_Perfiles_Priv& f, const std::filesystem::path& libro, int filas,
                          const std::string& mensaje)
    {
        std::string linea;
        host.expectMessage("Cargará nuevos perfiles al sistema utilizando una planilla excel.\r¿Desea continuar?",
                           MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        host.expectOpen().choose(libro);
        host.expectModal<TF_SETUP_Perfiles_Carga_Priv>([&](TF_SETUP_Perfiles_Carga_Priv& c) {
            EXPECT_FALSE(c.Label1->isVisible());
            std::optional<Vigia> vigia;
            // Same arrangement as in cargaVida: the watcher lives only inside the callback.
            if (vigila) vigia.emplace(c);
            c.BB_AbrirArchivoClick();
            if (vigia) visto = vigia->termina();
            EXPECT_FALSE(c.BB_AbrirArchivo->isEnabled());
            EXPECT_TRUE(c.SB_Salir->isEnabled());
            linea = c.Label2->text().toStdString();
        });
        host.expectMessage(confirmaArchivo(libro), MsgDlgType::Confirmation).answer(ui::mrYes);
        // With -1 the load fails while it is still counting, so the question with the total never
        // comes up and must not be queued.
        if (filas >= 0)
            host.expectMessage("Total Filas de excel a carga :" + std::to_string(filas) + "     ¿Desea continuar?",
                               MsgDlgType::Confirmation)
                .answer(ui::mrYes);
        host.expectMessage(mensaje);
        f.BitBtn1Click();
        host.verifyAllShown();
        EXPECT_TRUE(host.hourglassBalanced());
        for (const ui::ScriptedHost::Shown& visto : host.shown())
            EXPECT_EQ(visto.hourglass, 0) << "under the hourglass: " << visto.text;
        return linea;
    }

    zoztest::TestServer server;
    // Needs the running server, so it is declared after it and destroyed before it.
    SesionPrueba sesion{server};
    ui::ScriptedHost host;
    bool vigila = false;  // the loads watch their form, and say what it showed in `visto`
    Vigia::Visto visto;
};

TEST_F(CargaPerfiles, VidaUnLibroDescargadoVuelveSinCambios)
{
    TF_SETUP_Perfiles f;
    preparaVida(f);
    const Rows antes = fotoVida();
    const auto libro = descarga(f);
    // Spoils the stored rows after the download. Without this the comparison would also pass if
    // the load wrote nothing.
    server.exec("UPDATE perfiles_rrvv SET TIR_MAX = 99 WHERE ID_VIGENTE = 'S'");

    const auto lineas = cargaVida(f, libro, kExito);
    EXPECT_EQ(lineas.first, "- Filas del archivo : Terminado");
    EXPECT_EQ(lineas.second, "- Grabación en Base de Datos : Terminado");
    EXPECT_EQ(fotoVida(), antes);
    // 48 verification rows whose counts add up to 48: together with the refusal of duplicates,
    // each expected key was met once.
    EXPECT_EQ(server.query("SELECT COUNT(*), SUM(CANTIDAD) FROM perfiles_rrvv_verif"), (Rows{{"48", "48"}}));

    // Equal limits pass, and rows past the last one expected are not read.
    const auto editado = server.tempDir() / "Editado.xlsx";
    // The data fill rows 3 to 50 (48 rows), so row 51 lies just past the end and its nonsense must
    // not matter. Minimum, maximum and default are all 4 in row 3, the limiting case of the range
    // check.
    EditaLibro(libro, editado, {{"I3", 4}, {"J3", 4}, {"K3", 4}, {"A51", "BASURA"}, {"H51", "x"}});
    cargaVida(f, editado, kExito);
    EXPECT_EQ(server.query("SELECT TIR_MIN, TIR_MAX, TIR_DEF FROM perfiles_rrvv WHERE ID_VIGENTE = 'S' AND "
                           "ID_PERFIL = 'GR01' AND ID_PREST = 'PR01' AND ID_TIPO_RENTA = 'TR1' AND TRAMO = 1"),
              (Rows{{"4", "4", "4"}}));
}

TEST_F(CargaPerfiles, VidaCadaRechazoCancelaYDejaLasFilasAnteriores)
{
    TF_SETUP_Perfiles f;
    preparaVida(f);
    const Rows antes = fotoVida();
    const auto libro = descarga(f);
    const std::string cancelado = "\rProceso Cancelado";
    // Each case spoils one row. The wrong cells are spread over the columns so that every kind of
    // check is met once, and where two cells are wrong the message shows which check comes first:
    // with H6 and R6 negative, the loss is named. "duplicado" gives row 4 the limit of row 3, so
    // both have the same key.
    const std::vector<Caso> casos = {
        {"grupo", {{"A5", "NO EXISTE"}}, "Perfil de la Fila de Excel 5 no tiene match con la base de datos"},
        {"moneda", {{"B4", "YENES"}}, "Moneda de la Fila de Excel 4 no tiene match con la base de datos"},
        {"prestacion", {{"C3", "OTRA"}}, "Prestacion de la Fila de Excel 3 no tiene match con la base de datos"},
        {"renta", {{"D8", "Mixta"}}, "Tipo de Renta de la Fila de Excel 8 no tiene match con la base de datos"},
        {"tramo", {{"G7", 150000}}, "Tramo de la Fila de Excel 7 no posee 1 match con la base de datos"},
        {"duplicado", {{"G4", 100000}}, "Datos de la Fila de Excel 4 estan duplicados"},
        {"texto en 9", {{"I3", "abc"}}, "TIR Min.  de la Fila de Excel 3 no es un numero"},
        {"texto en 25", {{"Y3", "abc"}}, " de la Fila de Excel 3 no es un numero"},
        {"perdida antes que comision", {{"H6", -1}, {"R6", -2}}, "Perdida de la Fila de Excel 6 es negativa"},
        {"comision minima", {{"R6", -2}}, "Comision Minima de la Fila de Excel 6 es negativa"},
        {"gasto minimo", {{"O6", -2}}, "Gasto de Emisión Minimo de la Fila de Excel 6 es negativa"},
        {"tir 5 sobre 4", {{"I3", 5}, {"J3", 4}}, "TIR de la Fila de Excel 3 presenta problemas"},
        {"comision en soles", {{"AJ9", 2}}, "Comision en Soles de la Fila de Excel 9 presenta problemas"},
        // A text is read as a typed number: "4,950" and "5 5" are none.
        {"texto 4,950", {{"O3", "4,950"}}, "Gasto Min.  de la Fila de Excel 3 no es un numero"},
        {"blanco entre cifras", {{"H4", "5 5"}}, "Perdida  de la Fila de Excel 4 no es un numero"},
        {"limite 100,000 en texto", {{"G5", "100,000"}},
         "Tramo de la Fila de Excel 5 no posee 1 match con la base de datos"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Each case starts again from the untouched download, so edits do not pile up.
        const auto editado = server.tempDir() / (std::string(caso.nombre) + ".xlsx");
        EditaLibro(libro, editado, caso.celdas);
        const auto lineas = cargaVida(f, editado, caso.mensaje + cancelado);
        // The duplicate refusal is left out here: its first progress line is not held to this
        // wording.
        if (std::string(caso.nombre) != "duplicado") {
            EXPECT_EQ(lineas.first.rfind("- Filas del archivo : Proceso Cancelado.  Perfil: ", 0), 0u) << lineas.first;
        }
        // No refusal gets as far as the database line, so Label7 stays hidden.
        EXPECT_EQ(lineas.second, "");
        EXPECT_EQ(fotoVida(), antes);
    }

    const auto roto = server.tempDir() / "Roto.xlsx";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // load opens the file.
    std::ofstream(roto) << "no es un libro";
    cargaVida(f, roto, "Problemas");
    EXPECT_EQ(fotoVida(), antes);

    // A key the verification table does not hold.
    server.exec("INSERT INTO codigos (COD, ID_COD, DESC_COD, ITEM_COD) VALUES ('GR', 'GR09', 'GRUPO NUEVO', 9)");
    const auto nuevo = server.tempDir() / "Nuevo.xlsx";
    // The new group is in the database, but f read its lists earlier, so no verification row is
    // made for it. The name is found in spite of its lower case and trailing blank, which is why
    // the answer is the general "Problemas" and not a missing match.
    EditaLibro(libro, nuevo, {{"A3", "grupo nuevo "}});
    cargaVida(f, nuevo, "Problemas");
    EXPECT_EQ(fotoVida(), antes);
}

// The load form keeps the size it showed with, its progress lines hidden,
// through a whole load, and every text it shows fits its label.
TEST_F(CargaPerfiles, VidaElFormularioGuardaSuTamanoYMuestraCadaTextoEntero)
{
    TF_SETUP_Perfiles f;
    preparaVida(f);
    const auto libro = descarga(f);
    const auto rechazado = server.tempDir() / "Rechazado.xlsx";
    // Row 49 is the 47th of the 48 data rows, so the refusal comes late, after the progress line
    // has run through nearly all its values.
    EditaLibro(libro, rechazado, {{"G49", 150000}});
    vigila = true;
    cargaVida(f, libro, kExito);
    EXPECT_EQ(visto.lineas, (std::set<std::string>{"Label6", "Label1", "Label2", "Label7"}));
    EXPECT_EQ(visto.fallas, std::set<std::string>{});
    cargaVida(f, rechazado,
              "Tramo de la Fila de Excel 49 no posee 1 match con la base de datos\rProceso Cancelado");
    // Label7 belongs to the database step, which a refused row never reaches. `visto` is replaced
    // by each load, so nothing is left over from the good one.
    EXPECT_EQ(visto.lineas, (std::set<std::string>{"Label6", "Label1", "Label2"}));
    EXPECT_EQ(visto.fallas, std::set<std::string>{});
}

TEST_F(CargaPerfiles, PrivadaElFormularioGuardaSuTamanoYMuestraCadaTextoEntero)
{
    TF_SETUP_Perfiles_Priv f;
    preparaPriv(f);
    const auto libro = descarga(f);
    const auto rechazado = server.tempDir() / "Rechazado.xlsx";
    // Row 18 is the last of the 16 data rows (3 to 18), so the progress line has reached its
    // longest text when the refusal comes.
    EditaLibro(libro, rechazado, {{"G18", 150000}});
    vigila = true;
    cargaPriv(f, libro, 16, kExito);
    EXPECT_EQ(visto.lineas, (std::set<std::string>{"Label1", "Label2", "Label3"}));
    EXPECT_EQ(visto.fallas, std::set<std::string>{});
    cargaPriv(f, rechazado, 16,
              "Tramo de la Fila de Excel 18 no posee 1 match con la base de datos\rProceso Cancelado");
    // Label3 is missing for the same reason as Label7 in the life form: the load was refused
    // before that step.
    EXPECT_EQ(visto.lineas, (std::set<std::string>{"Label1", "Label2"}));
    EXPECT_EQ(visto.fallas, std::set<std::string>{});
}

TEST_F(CargaPerfiles, PrivadaUnLibroDescargadoVuelveSinCambios)
{
    TF_SETUP_Perfiles_Priv f;
    preparaPriv(f);
    const Rows antes = fotoPriv();
    const auto libro = descarga(f);
    // As in the life test, the stored rows are changed so that only a load that really writes can
    // bring them back.
    server.exec("UPDATE perfiles_priv SET TV_MAX = 99 WHERE ID_VIGENTE = 'S'");

    EXPECT_EQ(cargaPriv(f, libro, 16, kExito), "- Filas del archivo : Terminado");
    EXPECT_EQ(fotoPriv(), antes);

    // An empty B3: no rows, and the empty transaction commits.
    const auto vacio = server.tempDir() / "Vacio.xlsx";
    // Counting goes down column B from row 3 and ends at the first empty cell. The names in B4 to
    // B18 are still there, yet the count is 0.
    EditaLibro(libro, vacio, {{"B3", nullptr}});
    cargaPriv(f, vacio, 0, kExito);
    // With no rows to load nothing may be retired either, so the current rows stay.
    EXPECT_EQ(fotoPriv(), antes);
}

TEST_F(CargaPerfiles, LaGrillaDeVidaMuestraLoCargadoSinBuscarDeNuevo)
{
    const std::string tirVida = "SELECT TIR_MIN FROM perfiles_rrvv WHERE ID_VIGENTE = 'S' AND ID_PERFIL = 'GR01' AND "
                                "ID_PREST = 'PR01' AND ID_TIPO_RENTA = 'TR1' AND TRAMO = 1";
    {
        TF_SETUP_Perfiles f;
        preparaVida(f);
        const auto libro = descarga(f);
        // These choices select the rows of GR01, PR01 and TR1, the combination on row 3 of the
        // workbook, so the edit of I3 lands in a cell the grid is showing.
        f.RXDBLK_Perfil->ItemIndex = 1;
        f.RXDBLK_Moneda->ItemIndex = 1;
        f.RXDBLK_TipoJubi->ItemIndex = 1;
        f.C_TipoRenta->ItemIndex = 0;
        f.BB_BuscarClick();
        // Proves that the grid shows the old minimum before the load; the 2.50 below then has to
        // come from the load, since BB_BuscarClick is not called again.
        ASSERT_EQ(f.SG1->Cell(3, 2), "2.00");
        const auto editado = server.tempDir() / "Vida.xlsx";
        EditaLibro(libro, editado, {{"I3", 2.5}});
        cargaVida(f, editado, kExito);
        // Asks the server first, so that a failed load is not mistaken for a grid that was not
        // refreshed.
        ASSERT_EQ(server.query(tirVida), (Rows{{"2.5"}}));
        EXPECT_EQ(f.SG1->Cell(3, 2), "2.50") << "the grid shows what was loaded";
        EXPECT_TRUE(f.SG1->isEnabled());
    }
}

TEST_F(CargaPerfiles, LaGrillaPrivadaMuestraLoCargadoSinBuscarDeNuevo)
{
    {
        TF_SETUP_Perfiles_Priv f;
        preparaPriv(f);
        const auto libro = descarga(f);
        f.RXDBLK_Perfil->ItemIndex = 1;
        f.RXDBLK_Moneda->ItemIndex = 1;
        f.C_TipoCalculo->ItemIndex = 0;
        f.RX_Temporalidad->ItemIndex = 1;
        f.BB_BuscarClick();
        // The minimum return set by preparaPriv, still on screen before the load.
        ASSERT_EQ(f.SG1->Cell(3, 2), "9.00");
        const auto editado = server.tempDir() / "Privada.xlsx";
        // 7.25 is above that row's maximum of 1, which the private load allows for returns.
        EditaLibro(libro, editado, {{"I3", 7.25}});
        cargaPriv(f, editado, 16, kExito);
        // Row 3 of the workbook: the first profile, currency and temporality, simulation, bracket 1.
        ASSERT_EQ(server.query("SELECT TIR_MIN FROM perfiles_priv WHERE ID_VIGENTE = 'S' AND TIPO_CALCULO = 'S' AND "
                               "TRAMO = 1 AND ID_MONEDA = (SELECT ID_COD FROM codigos WHERE COD = 'TM' AND "
                               "VIGENTE = 'S' ORDER BY ITEM_COD, ID_COD LIMIT 1)"),
                  (Rows{{"7.25"}}));
        EXPECT_EQ(f.SG1->Cell(3, 2), "7.25") << "the grid shows what was loaded";
    }
}

TEST_F(CargaPerfiles, PrivadaCadaRechazoCancelaYDejaLasFilasAnteriores)
{
    TF_SETUP_Perfiles_Priv f;
    preparaPriv(f);
    const Rows antes = fotoPriv();
    const auto libro = descarga(f);
    // "Simulacion" is refused while the upper-case word loads, so the calculation type is compared
    // by case. With H3 and R3 both negative the loss is named first, and with AA3 and L3 the
    // commission. S5 at 0.5 puts a maximum below its minimum of 1, and N3 at 5 a default above its
    // maximum.
    const std::vector<Caso> casos = {
        {"perfil", {{"B4", "NADIE"}}, "Perfil de la Fila de Excel 4 no tiene match con la base de datos"},
        {"moneda", {{"C3", "YENES"}}, "Moneda de la Fila de Excel 3 no tiene match con la base de datos"},
        {"calculo", {{"D3", "Simulacion"}}, "Calculo de la Fila de Excel 3 no tiene match con la base de datos"},
        {"temporalidad", {{"E5", "7"}}, "Temporalidad de la Fila de Excel 5 no tiene match con la base de datos"},
        {"tramo", {{"G4", 150000}}, "Tramo de la Fila de Excel 4 no posee 1 match con la base de datos"},
        {"texto en I", {{"I3", "abc"}}, "En Fila 3 existe un dato que no es un numero"},
        {"texto en AE", {{"AE6", "abc"}}, "En Fila 6 existe un dato que no es un numero"},
        {"perdida", {{"H3", -1}, {"R3", -1}}, "Perdida de la Fila de Excel 3 es negativa"},
        {"comision", {{"AA3", -1}, {"L3", -1}}, "Comision de la Fila de Excel 3 es negativa"},
        {"gasto porcentaje", {{"AD3", -1}},
         "Gasto de Emisión como porcentaje de la prima de la Fila de Excel 3 es negativa"},
        {"comisiones fila 5", {{"S5", 0.5}}, "Comisiones de la Fila de Excel 5 presenta problemas"},
        {"tasa tecnica", {{"N3", 5}}, "Tasa Tecnica de la Fila de Excel 3 presenta problemas"},
        // A text is read as a typed number: "4,950" and "1 000" are none.
        {"texto 4,950", {{"P3", "4,950"}}, "En Fila 3 existe un dato que no es un numero"},
        {"blanco entre cifras", {{"AC4", "1 000"}}, "En Fila 4 existe un dato que no es un numero"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const auto editado = server.tempDir() / (std::string(caso.nombre) + ".xlsx");
        EditaLibro(libro, editado, caso.celdas);
        const std::string linea = cargaPriv(f, editado, 16, caso.mensaje + "\rProceso Cancelado");
        // The progress line must stop at the refused row and say so, not merely stay at its last
        // count.
        EXPECT_EQ(linea.rfind("- Filas del archivo : Proceso Cancelado.  Perfil: ", 0), 0u) << linea;
        EXPECT_EQ(fotoPriv(), antes);
    }

    // A limit that is no number ends the private load with its general failure. A number that fits
    // no bracket, such as 150000 above, gets a message naming the row.
    for (const char* limite : {"cien mil", "4,950"}) {
        SCOPED_TRACE(limite);
        const auto letras = server.tempDir() / "Letras.xlsx";
        EditaLibro(libro, letras, {{"G3", limite}});
        cargaPriv(f, letras, 16, kFallaPriv);
        EXPECT_EQ(fotoPriv(), antes);
    }


    const auto roto = server.tempDir() / "Roto.xlsx";
    std::ofstream(roto) << "no es un libro";
    // A file that is no workbook fails before the count, hence -1.
    cargaPriv(f, roto, -1, kFallaPriv);
    EXPECT_EQ(fotoPriv(), antes);
}

TEST_F(CargaPerfiles, VidaConUnaListaVaciaNoSeRetiraNada)
{
    TF_SETUP_Perfiles f;
    preparaVida(f);
    const Rows antes = fotoVida();
    const auto libro = descarga(f);
    // The verification table is compared as well: the refusal must come before the first
    // transaction, which would empty it.
    const Rows verificacion = server.query("SELECT * FROM perfiles_rrvv_verif ORDER BY 1, 2, 3, 4, 5");
    struct Caso {
        std::string familia, mensaje;
    };
    for (const Caso& c : std::vector<Caso>{{"GR", "No existen perfiles en el sistema: la planilla no puede cargarse."},
                                           {"TM", "No existen monedas en el sistema: la planilla no puede cargarse."},
                                           {"PR", "No existen prestaciones en el sistema: la planilla no puede cargarse."}}) {
        SCOPED_TRACE(c.familia);
        // Renaming the family hides its codes without deleting them: GR becomes XGR, and the list
        // read by FormShow is empty.
        server.exec("UPDATE codigos SET COD = 'X' || COD WHERE COD = '" + c.familia + "'");
        f.FormShow();
        // cargaVida cannot serve here: with an empty list the count drops to 0, and the question
        // about the file never comes up.
        host.expectMessage("Cargará nuevos perfiles al sistema utilizando una planilla excel.\rLa planilla debe tener "
                           "0 filas con informacion de perfiles.\r¿Desea continuar?",
                           MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        host.expectOpen().choose(libro);
        host.expectModal<TF_SETUP_Perfiles_Carga>([&](TF_SETUP_Perfiles_Carga& carga) {
            carga.BB_AbrirArchivoClick();
            EXPECT_FALSE(carga.Label6->isVisible());
            // Unlike after a refused row, the load button stays on, since the load stopped before
            // it began.
            EXPECT_TRUE(carga.BB_AbrirArchivo->isEnabled());
        });
        host.expectMessage(c.mensaje + "\rProceso Cancelado");
        f.BitBtn1Click();
        host.verifyAllShown();
        EXPECT_EQ(fotoVida(), antes);
        EXPECT_EQ(server.query("SELECT * FROM perfiles_rrvv_verif ORDER BY 1, 2, 3, 4, 5"), verificacion);
        // Drops the first letter again (XGR back to GR), so the next round has just its own family
        // missing.
        server.exec("UPDATE codigos SET COD = substr(COD, 2) WHERE COD = 'X" + c.familia + "'");
    }
}

TEST_F(CargaPerfiles, VidaUnaCeldaSinValorEscritoCancela)
{
    TF_SETUP_Perfiles f;
    preparaVida(f);
    const Rows antes = fotoVida();
    const auto libro = descarga(f);
    // Cells that hold no value a user typed: a formula never calculated, an error value.
    const std::vector<Caso> casos = {
        {"grupo sin calcular", {{"A4", "=3.1+0"}}, "Perfil de la Fila de Excel 4 no tiene match con la base de datos"},
        {"renta con error", {{"D6", "#N/A"}}, "Tipo de Renta de la Fila de Excel 6 no tiene match con la base de datos"},
        {"tramo con error", {{"G5", "#N/A"}}, "Tramo de la Fila de Excel 5 no posee 1 match con la base de datos"},
        {"tramo sin calcular", {{"G10", "=NA()"}}, "Tramo de la Fila de Excel 10 no posee 1 match con la base de datos"},
        {"valor con error", {{"J3", "#N/A"}}, "TIR Max.  de la Fila de Excel 3 no es un numero"},
        {"valor sin calcular en 30", {{"AD3", "=3.1+0"}}, " de la Fila de Excel 3 no es un numero"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const auto editado = server.tempDir() / (std::string(caso.nombre) + ".xlsx");
        EditaLibro(libro, editado, caso.celdas);
        const auto lineas = cargaVida(f, editado, caso.mensaje + "\rProceso Cancelado");
        // These cells count as ordinary refused rows, so the progress line names the row as in the
        // other refusals.
        EXPECT_EQ(lineas.first.rfind("- Filas del archivo : Proceso Cancelado.  Perfil: ", 0), 0u) << lineas.first;
        EXPECT_EQ(fotoVida(), antes);
    }
}

TEST_F(CargaPerfiles, PrivadaUnCodigoDeOtraFamiliaOUnaCeldaSinValorEscritoCancela)
{
    TF_SETUP_Perfiles_Priv f;
    preparaPriv(f);
    const Rows antes = fotoPriv();
    const auto libro = descarga(f);
    // In the first two cases the name is a real one, but from the other column's family, so
    // finding a code is not enough. K4 and AF3 try the first and last stretch of the number
    // columns.
    const std::vector<Caso> casos = {
        // The lookup knows profiles and currencies: each column takes only its own family.
        {"perfil que es moneda", {{"B3", "SOLES"}}, "Perfil de la Fila de Excel 3 no tiene match con la base de datos"},
        {"moneda que es perfil", {{"C4", "GERENTE DE AGENCIA"}},
         "Moneda de la Fila de Excel 4 no tiene match con la base de datos"},
        // Cells that hold no value a user typed: a formula never calculated, an error value.
        {"moneda sin calcular", {{"C4", "=3.1+0"}}, "Moneda de la Fila de Excel 4 no tiene match con la base de datos"},
        {"calculo con error", {{"D5", "#N/A"}}, "Calculo de la Fila de Excel 5 no tiene match con la base de datos"},
        {"temporalidad sin calcular", {{"E3", "=NA()"}},
         "Temporalidad de la Fila de Excel 3 no tiene match con la base de datos"},
        {"valor sin calcular", {{"K4", "=3.1+0"}}, "En Fila 4 existe un dato que no es un numero"},
        {"duracion con error", {{"AF3", "#N/A"}}, "En Fila 3 existe un dato que no es un numero"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const auto editado = server.tempDir() / (std::string(caso.nombre) + ".xlsx");
        EditaLibro(libro, editado, caso.celdas);
        const std::string linea = cargaPriv(f, editado, 16, caso.mensaje + "\rProceso Cancelado");
        EXPECT_EQ(linea.rfind("- Filas del archivo : Proceso Cancelado.  Perfil: ", 0), 0u) << linea;
        EXPECT_EQ(fotoPriv(), antes);
    }
}

TEST_F(CargaPerfiles, PrivadaUnLimiteOUnNombreContadoSinValorEscritoFalla)
{
    TF_SETUP_Perfiles_Priv f;
    preparaPriv(f);
    const Rows antes = fotoPriv();
    const auto libro = descarga(f);
    const auto limite = server.tempDir() / "LimiteSinValor.xlsx";
    // An error value as limit gives the general failure, where the life load reports a bracket
    // without a match.
    EditaLibro(libro, limite, {{"G4", "#N/A"}});
    cargaPriv(f, limite, 16, kFallaPriv);
    EXPECT_EQ(fotoPriv(), antes);
    for (const char* valor : {"#N/A", "=3.1+0"}) {
        SCOPED_TRACE(valor);
        const auto conteo = server.tempDir() / "ConteoSinValor.xlsx";
        EditaLibro(libro, conteo, {{"B7", valor}});
        // Rows 3 to 6 are counted before B7 is met, hence 4. The count fails there and does not
        // take the cell for the end of the data, which would quietly load only those four rows.
        EXPECT_EQ(cargaPriv(f, conteo, -1, kFallaPriv), "- Filas : 4");
        EXPECT_EQ(fotoPriv(), antes);
    }
}

// A text cell is read the one way typed numbers are: "4,900.00", "1,000,000"
// and "2,5" are numbers and are stored as such (the refusals of "4,950" are
// among each load's refusals above).
TEST_F(CargaPerfiles, VidaUnaCeldaDeTextoSeLeeComoUnNumeroEscrito)
{
    TF_SETUP_Perfiles f;
    preparaVida(f);
    const auto libro = descarga(f);
    const auto textos = server.tempDir() / "Textos.xlsx";
    // In "2,5" the comma is the decimal sign, while in "100,000.00" and "1,000,000" it groups
    // thousands. G3 must still match the bracket of 100000, or the row would be refused.
    EditaLibro(libro, textos, {{"P3", "1,000,000"}, {"I3", "2,5"}, {"G3", "100,000.00"}, {"Q3", "4,900.00"}});
    cargaVida(f, textos, kExito);
    // Row 3 of the workbook is this key, so the three values are the ones typed as text.
    EXPECT_EQ(server.query("SELECT TIR_MIN, GASTO_MAX, GASTO_DEF FROM perfiles_rrvv WHERE ID_VIGENTE = 'S' AND "
                           "ID_PERFIL = 'GR01' AND ID_PREST = 'PR01' AND ID_TIPO_RENTA = 'TR1' AND TRAMO = 1"),
              (Rows{{"2.5", "1000000", "4900"}}));
}

TEST_F(CargaPerfiles, PrivadaUnaCeldaDeTextoSeLeeComoUnNumeroEscrito)
{
    TF_SETUP_Perfiles_Priv f;
    preparaPriv(f);
    const auto libro = descarga(f);
    const auto textos = server.tempDir() / "Textos.xlsx";
    // The text limit goes in row 4, whose bracket ends at 200000; row 3 has the limit 1500.5.
    EditaLibro(libro, textos, {{"H3", "1,5"}, {"P3", "1,030.50"}, {"Q3", "1,000.5"}, {"G4", "200,000.00"}});
    cargaPriv(f, textos, 16, kExito);
    // Only row 3 is read back. That G4 was understood follows from the success message, since a
    // limit without a match cancels the load.
    EXPECT_EQ(server.query("SELECT PERDIDA, GASTO_MAX, GASTO_DEF FROM perfiles_priv WHERE ID_VIGENTE = 'S' AND "
                           "ID_MONEDA = 'NS' AND TIPO_CALCULO = 'S' AND TRAMO = 1"),
              (Rows{{"1.5", "1030.5", "1000.5"}}));
}

// A negative return (I .. K) or duration (AE, AF), which the server refuses,
// refuses its row before the load begins its transaction: nothing is sent.
TEST_F(CargaPerfiles, PrivadaUnaTirODurationNegativaSeRechazaAntesDeLaTransaccion)
{
    TF_SETUP_Perfiles_Priv f;
    preparaPriv(f);
    const Rows antes = fotoPriv();
    const auto libro = descarga(f);
    struct Negativo {
        const char* nombre;
        nlohmann::json celdas;
        int fila;  // the data row refused (sheet row - 2)
        std::string mensaje;
    };
    // The progress line counts data rows, so sheet row 9 is number 7. The last case has bad cells
    // in rows 6 and 7, and the upper one is reported.
    const std::vector<Negativo> casos = {
        {"tir minima", {{"I4", -1}}, 2, "TIR de la Fila de Excel 4 es negativa"},
        {"tir por defecto en texto", {{"K9", "-0,5"}}, 7, "TIR de la Fila de Excel 9 es negativa"},
        {"duration 1", {{"AE18", -0.25}}, 16, "TIR Duration de la Fila de Excel 18 es negativa"},
        {"duration 2", {{"AF6", -3}, {"AE7", -1}}, 4, "TIR Duration de la Fila de Excel 6 es negativa"},
    };
    for (const Negativo& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const auto editado = server.tempDir() / (std::string(caso.nombre) + ".xlsx");
        EditaLibro(libro, editado, caso.celdas);
        // The log grows through the whole test, so its length is noted and only the part added by
        // this load is searched.
        const std::size_t registro = server.log().size();
        const std::string linea = cargaPriv(f, editado, 16, caso.mensaje + "\rProceso Cancelado");
        EXPECT_EQ(linea, "- Filas del archivo : Proceso Cancelado.  Perfil: " + std::to_string(caso.fila) + " de 16");
        const std::string enviado = server.log().substr(registro);
        EXPECT_EQ(enviado.find("Q_Update_inicia"), std::string::npos) << "no transaction begun:\n" << enviado;
        EXPECT_EQ(enviado.find("Q_InsTirTvCom_Priv"), std::string::npos) << enviado;
        EXPECT_EQ(fotoPriv(), antes);
    }
}

// A currency whose name is also a private profile's name is the currency in
// column C: the lookup's code is matched against the currency list.
TEST_F(CargaPerfiles, PrivadaUnaMonedaConElNombreDeUnPerfilSeCarga)
{
    TF_SETUP_Perfiles_Priv f;
    preparaPriv(f);
    const Rows antes = fotoPriv();
    const auto libro = descarga(f);
    // Added after the download, so the workbook still holds only the old profile and its 16 rows.
    // From here the text "Soles" names both a profile and a currency.
    server.exec("INSERT INTO codigos (COD, ID_COD, DESC_COD, ITEM_COD) VALUES ('PERFIL_PRIV', 'PSOL', 'Soles', 0)");
    // Makes sure that the final comparison depends on what the load writes.
    server.exec("UPDATE perfiles_priv SET TV_MAX = 99 WHERE ID_VIGENTE = 'S'");
    EXPECT_EQ(cargaPriv(f, libro, 16, kExito), "- Filas del archivo : Terminado");
    EXPECT_EQ(fotoPriv(), antes) << "every row under its own currency";
}

}  // namespace
