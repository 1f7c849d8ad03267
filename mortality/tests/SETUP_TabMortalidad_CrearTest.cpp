// Creating mortality tables from workbooks on the three product lines,
// against a real server, and the statements a private save sends.
#include <gtest/gtest.h>

#include <QStatusBar>
#include <QTemporaryDir>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>

#include "COT_GENERALES.h"
#include "MortalidadSupport.h"
#include "RecordingPeer.h"
#include "SETUP_TabMortalidad_Crear_Priv.h"
#include "SETUP_TabMortalidad_Crear_RES.h"
#include "SETUP_TabMortalidad_Crear_RRVV.h"
#include "SETUP_TabMortalidad_Priv.h"
#include "SETUP_TabMortalidad_RES.h"
#include "SETUP_TabMortalidad_RRVV.h"
#include "SesionPrueba.h"
#include "TestServer.h"
#include "ui/testing/ScriptedHost.h"

namespace {

namespace fs = std::filesystem;
using Rows = std::vector<std::vector<std::string>>;
using mortalidad_prueba::Carga;
using mortalidad_prueba::CeldasTabla;
using mortalidad_prueba::EscribeLibro;
using mortalidad_prueba::TablaSimple;
using ui::MsgDlgType;

// The beginning shared by the messages for a year out of range; the range itself follows after a
// carriage return. A blank year has a message of its own.
const std::string kAnnoInvalido = "Debe ingresar un año base valido. Intente nuevamente";

// Saves with a Yes; the save's last message is `final`.
void Graba(ui::ScriptedHost& host, TF_TabMortalidadCrear& f, const std::string& final, bool caja)
{
    // Both dialogs are queued before the click because the save runs to its end inside it. `caja`
    // tells a plain box from a message dialog, which the host expects separately.
    host.expectMessage("Se grabará la tabla de mortalidad. ¿Desea continuar?", MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    if (caja)
        host.expectBox(final);
    else
        host.expectMessage(final);
    f.BB_GrabarClick();
    host.verifyAllShown();
}

class CreacionTablas : public ::testing::Test {
protected:
    CreacionTablas()
    {
        // An EXPECT, since gtest's ASSERT macros return from the function and cannot be used in a
        // constructor.
        EXPECT_TRUE(carpeta.isValid());
        libro = fs::path(carpeta.path().toStdString()) / "tabla.xlsx";
        // The default workbook, ages 0 to 110 and all cells valid. A test that needs other cells
        // writes over it or makes its own file.
        EscribeLibro(libro, CeldasTabla(TablaSimple()));
    }

    // Lists the tables a test has created on a line. Id 1 is the seeded table of a code and is
    // left out, so an empty list means that nothing was saved.
    Rows tablas(const std::string& linea) const
    {
        return server.query("SELECT ID_TIPOTABLA, ID_TABLA, NOMBRE, ANNO_BASE, ID_USUARIO_ING FROM mortalidad_tablas "
                            "WHERE LINEA = '" + linea + "' AND ID_TABLA > 1 ORDER BY ID_TIPOTABLA, ID_TABLA");
    }

    // The session needs the server and `libro` lies inside `carpeta`, whose folder is deleted with
    // it at the end of the test.
    zoztest::TestServer server;
    SesionPrueba sesion{server};
    ui::ScriptedHost host;
    QTemporaryDir carpeta;
    fs::path libro;
};

// Holds functions and not screens, so each screen is built inside the test, when the session and
// the host already exist.
struct LineaPrueba {
    std::string nombre;  // LINEA on the server
    std::function<std::unique_ptr<TF_TabMortalidadCrear>()> creacion;
    std::function<std::unique_ptr<TF_TabMortalidad>()> consulta;
};

const std::vector<LineaPrueba>& Lineas()
{
    static const std::vector<LineaPrueba> lineas = {
        {"RRVV", [] { return std::make_unique<TF_SETUP_TabMortalidad_Crear_RRVV>(); },
         [] { return std::make_unique<TF_SETUP_TabMortalidad_RRVV>(); }},
        {"PRIV", [] { return std::make_unique<TF_SETUP_TabMortalidad_Crear_Priv>(); },
         [] { return std::make_unique<TF_SETUP_TabMortalidad_Priv>(); }},
        {"RES", [] { return std::make_unique<TF_SETUP_TabMortalidad_Crear_RES>(); },
         [] { return std::make_unique<TF_SETUP_TabMortalidad_RES>(); }},
    };
    return lineas;
}

TEST_F(CreacionTablas, CadaLineaCreaLaTablaYLaMuestraPorEdad)
{
    const std::string usuario = server.query("SELECT NOMBRE || ' ' || APELLIDO FROM usuarios WHERE ID_USUARIO = 1")[0][0];
    for (const LineaPrueba& linea : Lineas()) {
        SCOPED_TRACE(linea.nombre);
        const bool privada = linea.nombre == "PRIV";
        std::unique_ptr<TF_TabMortalidadCrear> f = linea.creacion();
        f->FormShow();
        // The type given is used where the screen shows it: type 2 with kind 2 is code 8 on RRVV
        // and RES. The private screen passes it over, and its code is 2.
        Carga(host, *f, 2, 2, " Tabla Nueva " + linea.nombre + " ", "2030", libro);
        EXPECT_EQ(f->SG_Tabla->Cells[1][1].str(), "0");
        // Row 111 is age 110, 0.0001 × 111 = 0.0111. The creation screen shows the number in its
        // short form, while the browse screen further down shows the same value with nine
        // decimals.
        EXPECT_EQ(f->SG_Tabla->Cells[2][111].str(), "0.0111");
        EXPECT_TRUE(f->BB_Grabar->isEnabled());
        Graba(host, *f, "Proceso terminado con exito.", true);
        // Save is off again after a success, so the same load cannot be written twice by a second
        // click.
        EXPECT_FALSE(f->BB_Grabar->isEnabled());

        // Private tables are official (the type is fixed) and also written as the company table.
        const std::string nombre = " Tabla Nueva " + linea.nombre + " ";
        // Id 2 follows the seeded table's id 1. The name keeps its outer blanks, as the server
        // does not trim what it stores.
        Rows esperadas = {{privada ? "2" : "8", "2", nombre, "2030", "1"}};
        if (privada) esperadas.push_back({"8", "2", nombre, "2030", "1"});
        EXPECT_EQ(tablas(linea.nombre), esperadas);
        const std::string codigo = privada ? "2" : "8";
        // With each age allowed once in a table, 111 rows between 0 and 110 leave no gap.
        EXPECT_EQ(server.query("SELECT COUNT(*), MIN(MES), MAX(MES) FROM mortalidad_filas WHERE LINEA = '" +
                               linea.nombre + "' AND ID_TIPOTABLA = " + codigo + " AND ID_TABLA = 2"),
                  (Rows{{"111", "0", "110"}}));
        // The first and last age are read as text, which shows that no tail of binary digits was
        // sent with the numbers.
        EXPECT_EQ(server.query("SELECT LX, FACTOR FROM mortalidad_filas WHERE LINEA = '" + linea.nombre +
                               "' AND ID_TIPOTABLA = " + codigo + " AND ID_TABLA = 2 AND MES IN (0, 110) ORDER BY MES"),
                  (Rows{{"0.0001", "0.01"}, {"0.0111", "0.01"}}));

        std::unique_ptr<TF_TabMortalidad> b = linea.consulta();
        b->FormShow();
        // The private screen has its type fixed, so only the kind is chosen there. The type comes
        // first elsewhere because a change of it alters the list.
        if (!privada) {
            b->CB_tipoTabla->ItemIndex = 2;
            b->CB_tipoTablaChange();
        }
        b->CB_Tabla->ItemIndex = 2;
        b->CB_TablaChange();
        // The seeded table and the new one. The test stops if they are not there, as the next
        // lines pick by position.
        ASSERT_EQ(b->DBLK_NombreTabla->Items.Count(), 2);
        b->DBLK_NombreTabla->ItemIndex = 0;  // the newest table comes first
        b->DBLK_NombreTablaChange();
        EXPECT_EQ(b->DBLK_NombreTabla->Text.get(), nombre);
        b->BB_BuscarClick();
        host.verifyAllShown();
        // The title row and 111 ages.
        EXPECT_EQ(b->SG_Tabla->RowCount, 112);
        EXPECT_EQ(b->SG_Tabla->Cells[1][1].str(), "0");
        EXPECT_EQ(b->SG_Tabla->Cells[2][1].str(), "0.000100000");
        EXPECT_EQ(b->SG_Tabla->Cells[3][1].str(), "0.010000000");
        EXPECT_EQ(b->SG_Tabla->Cells[1][111].str(), "110");
        EXPECT_EQ(b->SG_Tabla->Cells[2][111].str(), "0.011100000");
        EXPECT_EQ(b->Label4->text().toStdString(), "Usuario Ingreso : " + usuario);
        // The private screen's label has one blank after the colon and the other two lines have
        // two.
        EXPECT_EQ(b->Label6->text().toStdString(), (privada ? "Año Base : " : "Año Base :  ") + std::string("2030"));
        EXPECT_TRUE(b->BB_Descargar->isEnabled());
        EXPECT_TRUE(b->BB_Imprimir->isEnabled());
    }
}

TEST_F(CreacionTablas, LaGrabacionRevisaSusDatosEnOrden)
{
    nlohmann::json celdas = CeldasTabla(TablaSimple());
    // Rows 8 to 11 are ages 1 to 4, as row = age + 7. Each cell is a text that has to be read as a
    // number: a comma as decimal mark, two currency marks, and a comma for thousands before a
    // decimal point.
    celdas["C8"] = "0,0005";
    celdas["C9"] = "S/. 0.0003";
    celdas["D10"] = "US$ 0.02";
    celdas["D11"] = "1,234.5";
    EscribeLibro(libro, celdas);

    TF_SETUP_TabMortalidad_Crear_RRVV f;
    f.FormShow();
    Carga(host, f, 1, 3, "Tabla Revisada", "2030", libro);

    struct Caso {
        std::string que;
        std::function<void()> cambia;
        std::string mensaje;  // empty: the checks pass and the confirmation is declined
        bool caja = false;    // a plain box rather than an information dialog
    };
    // The cases run in turn on one screen and each change stays for the next, so their order
    // matters. The year remains 2050 after its last case, "kind reset" puts back a valid type and
    // "blank name" a valid kind. Each case thus has only the fault it names, and the final save is
    // of type 2, kind 3 and year 2050.
    const std::vector<Caso> casos = {
        {"1999", [&] { f.CE_AnnoBase->Text = "1999"; }, kAnnoInvalido + "\rAño Base debe estar entre 2000 y 2050."},
        {"2051", [&] { f.CE_AnnoBase->Text = "2051"; }, kAnnoInvalido + "\rAño Base debe estar entre 2000 y 2050."},
        {"0", [&] { f.CE_AnnoBase->Text = "0"; }, kAnnoInvalido + "\rAño Base debe estar entre 2000 y 2050."},
        {"blank", [&] { f.CE_AnnoBase->Text = ""; }, "Debe ingresar año base. Intente nuevamente"},
        {"2000", [&] { f.CE_AnnoBase->Text = "2000"; }, ""},
        {"2050", [&] { f.CE_AnnoBase->Text = "2050"; }, ""},
        {"type reset", [&] { f.CB_tipoTabla->ItemIndex = 0; },
         "Debe escoger un tipo de tabla a crear. Intente nuevamente", true},
        {"kind reset", [&] { f.CB_tipoTabla->ItemIndex = 2; f.CB_Tabla->ItemIndex = 0; },
         "Debe escoger una tabla a crear. Intente nuevamente", true},
        {"blank name", [&] { f.CB_Tabla->ItemIndex = 3; f.TE_NombreTabla->Text = "  "; },
         "Debe Ingresar el nombre de la tabla a crear. Intente nuevamente", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        c.cambia();
        // The case without a message is answered No, so it shows that the checks pass without
        // writing anything.
        if (c.mensaje.empty())
            host.expectMessage("Se grabará la tabla de mortalidad. ¿Desea continuar?", MsgDlgType::Confirmation)
                .answer(ui::mrNo);
        else if (c.caja)
            host.expectBox(c.mensaje);
        else
            host.expectMessage(c.mensaje);
        f.BB_GrabarClick();
        host.verifyAllShown();
        // Neither a failed check nor a declined confirmation takes the loaded table away; the user
        // can correct the field and save again.
        EXPECT_TRUE(f.BB_Grabar->isEnabled());
    }

    // An existing name, given with blanks around it.
    f.TE_NombreTabla->Text = "  RV SPP-S-2017 Afiliado Hombre ";
    host.expectMessage("Se grabará la tabla de mortalidad. ¿Desea continuar?", MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    // The repeated name is reported only after the Yes, unlike the checks on the fields, which
    // come before the confirmation. The blanks around the name do not make it a new one.
    host.expectBox("Nombre de tabla ya existe. Intente nuevamente");
    f.BB_GrabarClick();
    host.verifyAllShown();
    EXPECT_EQ(tablas("RRVV"), Rows{});

    // Comma decimals, thousands and currency marks are read and sent in general format.
    f.TE_NombreTabla->Text = "Tabla Revisada";
    Graba(host, f, "Proceso terminado con exito.", true);
    // Kind 3 with type 2 is 3 + 6 = 9; that type and the year 2050 were left by the cases above,
    // not by the load, which had type 1 and 2030.
    EXPECT_EQ(tablas("RRVV"), (Rows{{"9", "2", "Tabla Revisada", "2050", "1"}}));
    // Age 1 had "0,0005", age 2 "S/. 0.0003", age 3 the factor "US$ 0.02" and age 4 the factor
    // "1,234.5", stored as 1234.5. The other values are those of the plain table.
    EXPECT_EQ(server.query("SELECT MES, LX, FACTOR FROM mortalidad_filas WHERE LINEA = 'RRVV' AND ID_TIPOTABLA = 9 "
                           "AND ID_TABLA = 2 AND MES BETWEEN 1 AND 4 ORDER BY MES"),
              (Rows{{"1", "0.0005", "0.01"}, {"2", "0.0003", "0.01"}, {"3", "0.0004", "0.02"}, {"4", "0.0005", "1234.5"}}));
}

TEST_F(CreacionTablas, UnaCeldaVaciaONoNumericaSeRechazaAlCargarNombrandoLaCelda)
{
    // "4,950" could be 4950 or 4.95: it is no number, as an empty cell or a word.
    struct Caso {
        // Kept as JSON so that a cell can be a number, a text, a boolean or, when null, missing.
        nlohmann::json qx, factor;
        std::string donde;
    };
    // Age 50 is on row 57. Only one of the two cells is wrong in each case, so the message has to
    // name the right column: C for qx and D for the factor.
    const std::vector<Caso> casos = {{0.05, nlohmann::json(), "columna D, fila 57"},
                                     {0.05, "n/a", "columna D, fila 57"},
                                     {"4,950", 0.01, "columna C, fila 57"},
                                     {true, 0.01, "columna C, fila 57"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.qx.dump() + " " + c.factor.dump());
        std::vector<mortalidad_prueba::FilaTabla> filas = TablaSimple();
        filas[50] = {c.qx, c.factor};
        EscribeLibro(libro, CeldasTabla(filas));
        // A new screen for each case, so the grid is blank before the load and has to be blank
        // after the refusal.
        TF_SETUP_TabMortalidad_Crear_RRVV f;
        f.FormShow();
        // The fields are filled here and not with Carga, which expects the load to succeed.
        f.CB_tipoTabla->ItemIndex = 1;
        f.CB_Tabla->ItemIndex = 1;
        f.TE_NombreTabla->Text = "Tabla Incompleta";
        f.CE_AnnoBase->Text = "2020";
        host.expectMessage("Creará tabla de mortalidad utilizando Excel. ¿Desea continuar?",
                           MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        host.expectMessage(
            "El archivo Excel debe tener la misma estructura que el archivo de Descarga de las tablas de mortalidad.");
        host.expectOpen().choose(libro);
        host.expectMessage("Se han producido problemas en el proceso de carga de la información: el dato de la " +
                           c.donde + " no es valido. Intente nuevamente");
        f.BB_ActualizarClick();
        host.verifyAllShown();
        EXPECT_FALSE(f.BB_Grabar->isEnabled());
        EXPECT_EQ(f.SG_Tabla->Cells[2][1].str(), "") << "the grid is left as it was";
    }
    EXPECT_EQ(tablas("RRVV"), Rows{});
}

TEST_F(CreacionTablas, UnLibroIlegibleNoCargaNada)
{
    const fs::path roto = fs::path(carpeta.path().toStdString()) / "roto.xlsx";
    // A plain text under the extension of a workbook passes the file dialog and fails only when it
    // is opened.
    std::ofstream(roto) << "esto no es un libro";
    TF_SETUP_TabMortalidad_Crear_RRVV f;
    f.FormShow();
    f.CB_tipoTabla->ItemIndex = 1;
    f.CB_Tabla->ItemIndex = 1;
    // The base year is left unset: the load asks for type, kind and name and goes on to the file
    // without it.
    f.TE_NombreTabla->Text = "Tabla Rota";
    host.expectMessage("Creará tabla de mortalidad utilizando Excel. ¿Desea continuar?", MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    host.expectMessage(
        "El archivo Excel debe tener la misma estructura que el archivo de Descarga de las tablas de mortalidad.");
    host.expectOpen().choose(roto);
    // No cell could be read, so the message names none, unlike the one for a wrong cell.
    host.expectMessage("Se han producido problemas en el proceso de carga de la información. Intente nuevamente");
    f.BB_ActualizarClick();
    host.verifyAllShown();
    EXPECT_FALSE(f.BB_Grabar->isEnabled());
    // The failure has to give the screen back, or the user could not leave it.
    EXPECT_TRUE(f.SB_Salir->isEnabled());
}

TEST_F(CreacionTablas, UnaCeldaSinValorEscritoRechazaElLibroYDejaLaGrilla)
{
    TF_SETUP_TabMortalidad_Crear_RRVV f;
    f.FormShow();
    // A good load comes first, so that the grid holds known values a later refusal might spoil.
    Carga(host, f, 1, 1, "Tabla Buena", "2020", libro);
    const std::string qx1 = f.SG_Tabla->Cells[2][1].str();
    ASSERT_EQ(qx1, "0.0001");

    // A formula never calculated or an error value in a qx or factor cell:
    // the load's failure names the cell.
    struct Caso {
        std::string celda, valor, donde;
    };
    // openpyxl saves a formula without a calculated value, so "=3.1+0" reaches the load with
    // nothing to read, though it would make a number. The cells include the first and the last
    // age: rows 7 and 117.
    for (const Caso& c : std::vector<Caso>{{"C60", "=3.1+0", "columna C, fila 60"},
                                           {"D8", "#N/A", "columna D, fila 8"},
                                           {"C117", "=NA()", "columna C, fila 117"},
                                           {"D7", "#DIV/0!", "columna D, fila 7"}}) {
        SCOPED_TRACE(c.celda + " " + c.valor);
        // These values differ from the good workbook's in both columns, so a partly filled grid
        // would be noticed: 0.5 against 0.0001 and 0.25 against 0.01.
        std::vector<mortalidad_prueba::FilaTabla> filas(111, {0.5, 0.25});
        nlohmann::json celdas = CeldasTabla(filas);
        celdas[c.celda] = c.valor;
        const fs::path otro = fs::path(carpeta.path().toStdString()) / "sin_valor.xlsx";
        EscribeLibro(otro, celdas);
        host.expectMessage("Creará tabla de mortalidad utilizando Excel. ¿Desea continuar?", MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        host.expectMessage(
            "El archivo Excel debe tener la misma estructura que el archivo de Descarga de las tablas de mortalidad.");
        host.expectOpen().choose(otro);
        host.expectMessage("Se han producido problemas en el proceso de carga de la información: el dato de la " +
                           c.donde + " no es valido. Intente nuevamente");
        f.BB_ActualizarClick();
        host.verifyAllShown();
        // The wait cursor is already off when the failure message is shown.
        EXPECT_EQ(host.shown().back().hourglass, 0);
        // For C117 the 110 ages before it are valid, and even so the first row is unchanged:
        // nothing goes to the grid until all the cells have been read.
        EXPECT_EQ(f.SG_Tabla->Cells[2][1].str(), qx1) << "the grid keeps the workbook loaded before";
        EXPECT_EQ(f.SG_Tabla->Cells[3][111].str(), "0.01");
    }
    EXPECT_EQ(tablas("RRVV"), Rows{});

    // An age is only shown: its error value does not refuse the workbook.
    nlohmann::json celdas = CeldasTabla(TablaSimple());
    // Row 10 is age 3, which is row 4 of the grid. The text is shown as it is, and qx and factor
    // of that row are loaded as usual.
    celdas["B10"] = "#N/A";
    const fs::path edad = fs::path(carpeta.path().toStdString()) / "edad.xlsx";
    EscribeLibro(edad, celdas);
    Carga(host, f, 1, 1, "Tabla Buena", "2020", edad);
    EXPECT_EQ(f.SG_Tabla->Cells[1][4].str(), "#N/A");
    EXPECT_EQ(f.SG_Tabla->Cells[2][4].str(), "0.0004");
}

TEST_F(CreacionTablas, UnaFilaRechazadaNoDejaNadaEnElServidor)
{
    // Refuses one row midway through the table, when there is already something to undo.
    server.exec("CREATE TRIGGER rechaza_57 BEFORE INSERT ON mortalidad_filas WHEN NEW.MES = 57 "
                "BEGIN SELECT RAISE(ABORT, 'edad 57 rechazada'); END");
    TF_SETUP_TabMortalidad_Crear_RRVV f;
    f.FormShow();
    Carga(host, f, 1, 1, "Tabla Rechazada", "2020", libro);
    // This failure comes as a message dialog and not as the plain box of a success.
    Graba(host, f, "No se pudo actualizar la informacion.", false);
    EXPECT_TRUE(f.BB_Grabar->isEnabled()) << "the user may save again";
    EXPECT_EQ(tablas("RRVV"), Rows{});
    // Counts over all the lines and codes, so rows left without their header would be found too.
    EXPECT_EQ(server.query("SELECT COUNT(*) FROM mortalidad_filas WHERE ID_TABLA > 1"), (Rows{{"0"}}));
}

// The private save against a recording peer: one new id, two headers, then
// the official and the company row of each age.
TEST(CreacionTablasSecuencia, LaPrivadaDeClase2EscribeLosCodigos2y8ConUnMismoId)
{
    RecordingPeer peer;
    // Writes are answered "Exito" and queries by name. A highest id of 4 makes 5 the new one, and
    // "vacio" for the name lookup means the name is free.
    peer.setScript([](const RecordedCall& call) {
        const std::string nombre = Sentencia(call);
        if (call.method != "querie_in") return PeerAnswer::result("Exito");
        if (nombre == "Q_FechaSystem") return PeerAnswer::rows({{"15/03/2026 10:20:30"}});
        if (nombre == "Q_Max_Afil_M_SBS_Priv") return PeerAnswer::rows({{"4"}});
        return PeerAnswer::result("vacio");
    });
    ClientePeer cliente{peer};
    ui::ScriptedHost host;
    QTemporaryDir carpeta;
    const fs::path libro = fs::path(carpeta.path().toStdString()) / "tabla.xlsx";
    EscribeLibro(libro, CeldasTabla(TablaSimple()));

    TF_SETUP_TabMortalidad_Crear_Priv f;
    f.FormShow();
    // The private screen has its type fixed, so the 0 is not used; kind 2 gives codes 2 and 8.
    Carga(host, f, 0, 2, "Privada Mujer", "2024", libro);
    Graba(host, f, "Proceso terminado con exito.", true);

    // The name and the highest id are asked before Q_Update_inicia, and all the writes lie between
    // it and Q_Update_Acepta. Each header is preceded by its own question for the server's date.
    std::vector<std::string> esperados = {"Q_Nombretabla_existe_Priv", "Q_Max_Afil_M_SBS_Priv", "Q_Update_inicia",
                                          "Q_FechaSystem", "Q_Ins_Tabla_Priv", "Q_FechaSystem", "Q_Ins_Tabla_Priv"};
    // The two rows of an age go together, which makes 222 writes for 111 ages.
    for (int edad = 0; edad <= 110; ++edad) esperados.insert(esperados.end(), {"Q_Ins_AFil_M_SBS_Priv", "Q_Ins_AFil_M_CIA_Priv"});
    esperados.push_back("Q_Update_Acepta");
    std::vector<std::string> enviados;
    // Calls that are not named statements are left out, so the comparison is of the statements
    // alone.
    for (const std::string& nombre : peer.sequence())
        if (nombre.rfind("Q_", 0) == 0) enviados.push_back(nombre);
    EXPECT_EQ(enviados, esperados);

    std::vector<std::vector<std::pair<std::string, std::string>>> cabeceras, filas;
    for (const RecordedCall& call : peer.calls()) {
        if (Sentencia(call) == "Q_Ins_Tabla_Priv") cabeceras.push_back(Parametros(call));
        // Only the first two rows are kept, the official and the company row of age 0.
        if (Sentencia(call).rfind("Q_Ins_AFil_M_", 0) == 0 && filas.size() < 2) filas.push_back(Parametros(call));
    }
    using Pares = std::vector<std::pair<std::string, std::string>>;
    // The test stops here if a header is missing, since the next lines read both by position.
    ASSERT_EQ(cabeceras.size(), 2u);
    // The whole list is compared, so the order of the pairs is fixed as well as their values. The
    // id is 4 + 1 = 5.
    EXPECT_EQ(cabeceras[0], (Pares{{"ID_TIPOTABLA", "2"}, {"ID_TABLA", "5"}, {"NOMBRE", "Privada Mujer"},
                                   {"ID_USUARIO_ING", std::to_string(UsuarioConectado)},
                                   {"FECHA_ING", "15/03/2026 10:20:30"}, {"ANNO_BASE", "2024"}}));
    // The second header differs in its code, 2 + 6 = 8, and repeats the id. The id is therefore
    // taken from the official table's highest and not asked again for the company table.
    EXPECT_EQ(cabeceras[1][0], (std::pair<std::string, std::string>{"ID_TIPOTABLA", "8"}));
    EXPECT_EQ(cabeceras[1][1], (std::pair<std::string, std::string>{"ID_TABLA", "5"}));
    const Pares fila0 = {{"MES", "0"}, {"LX", "0.0001"}, {"ID_TABLA", "5"}, {"FACTOR", "0.01"}};
    // Both rows carry the same pairs: the code is in the statement's name, and the shared id ties
    // each row to its header.
    EXPECT_EQ(filas, (std::vector<Pares>{fila0, fila0}));
}

}  // namespace
