// The exchange-rate screen and its two dialogs against a real server: the
// month grid, inserting, creating the next month, correcting a day, the
// download, and how a save that fails leaves the data; the exact steps of a
// save against a recording stand-in.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include "COT_GENERALES.h"
#include "LeeLibro.h"
#include "ReferenciaMensualSupport.h"
#include "SETUP_EditTC.h"
#include "SETUP_InsertaTC.h"
#include "SETUP_TipoCambio.h"
#include "SesionPrueba.h"
#include "TestServer.h"
#include "ui/testing/ScriptedHost.h"

namespace fs = std::filesystem;
using namespace referencia_prueba;
using Rows = std::vector<std::vector<std::string>>;

namespace {

// Drives the real forms through their click handlers and compares what the grid shows with what
// the table holds. Each dialog and message is scripted on the host before the click that raises
// it, because that click runs the whole exchange before it returns. The screen passes the chosen
// day, month and year to its dialogs through variables of the SETUP_TipoCambio namespace, so tests
// that open a dialog without the screen set those first. Tests on a real server look at the stored
// rows; tests on a recording peer script each answer and check which statements were sent, in
// which order and with which parameters.
class SETUP_TipoCambioPantalla : public ::testing::Test {
protected:
    // Rates of days desde..hasta of a month, buy 3.700 + day/1000, sell 0.010 more.
    void tasas(int anno, int mes, int desde, int hasta)
    {
        // Both ends are included. Day 7 gets buy 3.707 and sell 3.717, so a value in the grid
        // tells which day it came from.
        for (int d = desde; d <= hasta; ++d) {
            const std::string compra = rtl::FormatFloat("0.000", 3.7 + d / 1000.0);
            const std::string venta = rtl::FormatFloat("0.000", 3.71 + d / 1000.0);
            tasa(anno, mes, d, compra, venta);
        }
    }
    void tasa(int anno, int mes, int dia, const std::string& compra, const std::string& venta)
    {
        // The sell rate goes to TC and the buy rate to TC_COMPRA, the reverse of the argument
        // order. ID_TC is left to the database, so ids follow the order of insertion.
        server.exec("INSERT INTO tipo_cambio (DIA, MES, ANNO, ID_USUARIO, FECHA_CREADO, TC, ID_VIGENTE, TC_COMPRA) VALUES (" +
                    std::to_string(dia) + ", " + std::to_string(mes) + ", " + std::to_string(anno) +
                    ", 1, '2024-01-01', '" + venta + "', 'S', '" + compra + "')");
    }
    void eligeMes(TF_SetpUP_TipoCambio& f, const std::string& etiqueta)
    {
        // A label that is not listed gives a negative index. The assertion then leaves this helper
        // only; the calling test goes on with the month it had before.
        const int item = f.CB_Mes_Anno->Items.IndexOf(etiqueta);
        ASSERT_GE(item, 0) << etiqueta;
        f.CB_Mes_Anno->ItemIndex = item;
        // The change handler is called by hand so that the grid is loaded for the chosen month
        // before the helper returns.
        f.CB_Mes_AnnoChange();
    }
    static void clic(ui::TStringGrid* grid, int fila)
    {
        // The row is set before the signal so that the handler finds the new selection. Row 0 is
        // the heading, so the row number equals the day of the month.
        grid->Row = fila;
        emit grid->OnClick();
    }
    Rows vigentes(int anno, int mes, int dia)
    {
        // The query does not filter on ID_VIGENTE: retired rows come back too, the older id first,
        // which lets a test see the whole history of a day.
        return server.query("SELECT TC_COMPRA, TC, ID_VIGENTE FROM tipo_cambio WHERE ANNO = " + std::to_string(anno) +
                            " AND MES = " + std::to_string(mes) + " AND DIA = " + std::to_string(dia) +
                            " ORDER BY ID_TC");
    }

    // The order of these members matters: the session is built on the server and, as members are
    // destroyed in reverse order, ends before it.
    zoztest::TestServer server;
    SesionPrueba sesion{server};
    ui::ScriptedHost host;
};

TEST_F(SETUP_TipoCambioPantalla, MuestraUnaFilaPorDiaDelMes)
{
    struct Caso {
        std::string mes;
        int dias;
        std::string ultimo;
    };
    const std::vector<Caso> casos = {
        {"Febrero 2024", 29, "29 de Feb"},  // leap year
        {"Febrero 2023", 28, "28 de Feb"},
        {"Abril 2024", 30, "30 de Abr"},
        {"Enero 2024", 31, "31 de Ene"},
    };
    // Three months get a rate on day 1 alone, which shows that the number of rows comes from the
    // calendar and not from the stored rates. Only February 2023 is filled to its last day.
    tasas(2024, 2, 1, 1);
    tasas(2023, 2, 1, 28);
    tasas(2024, 4, 1, 1);
    tasas(2024, 1, 1, 1);

    TF_SetpUP_TipoCambio f;
    f.FormShow();
    EXPECT_EQ(f.CB_Mes_Anno->Text.get(), "Abril 2024") << "newest month first";
    EXPECT_FALSE(f.BB_Descargar->isEnabled()) << "the download waits for a choice of month";
    for (const Caso& c : casos) {
        eligeMes(f, c.mes);
        // One row more than the days, for the heading: 30 rows for February 2024.
        EXPECT_EQ(f.SG_TC->RowCount, c.dias + 1) << c.mes;
        EXPECT_EQ(f.SG_TC->Cells[0][c.dias].str(), c.ultimo) << c.mes;
        EXPECT_EQ(f.SG_TC->Cells[1][1].str(), "3.701") << c.mes;
        EXPECT_EQ(f.SG_TC->Cells[2][1].str(), "3.711") << c.mes;
        // Insertar is enabled while some day lacks a rate, so the full February 2023 is the one
        // case that disables it.
        EXPECT_EQ(f.BB_Insertar1->isEnabled(), c.mes != "Febrero 2023") << c.mes << ": a day without rates";
        EXPECT_FALSE(f.BB_Crear->isEnabled()) << c.mes << ": only the newest, complete month";
        EXPECT_TRUE(f.BB_Descargar->isEnabled());
    }
    host.verifyAllShown();
}

TEST_F(SETUP_TipoCambioPantalla, InsertarLlenaElPrimerDiaSinTasa)
{
    tasas(2024, 4, 1, 3);
    // Day 4 has no row at all and day 5 has half a rate. The insert must take day 4 as the first
    // gap and still find day 5 afterwards.
    tasa(2024, 4, 5, "", "3.800");  // a sell rate without a buy rate counts as empty

    TF_SetpUP_TipoCambio f;
    f.FormShow();
    ASSERT_TRUE(f.BB_Insertar1->isEnabled());
    // Filled inside the dialog script and checked after the click, when the dialog is already
    // closed.
    std::string dia;
    host.expectModal<TF_SETUP_InsertaTC>([&](TF_SETUP_InsertaTC& d) {
        dia = d.TE_Dia->Text;
        d.CE_TCNuevo->Text = "3.750";
        d.CE_TCNuevoVenta->Text = "3.76";
        d.BB_GrabarClick();
    });
    host.expectMessage("Grabara el Tipo de Cambio del 4 Abril de 2024. ¿Desea Continuar?", ui::MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    host.expectMessage("La información se actualizó correctamente.");
    f.BB_Insertar1Click();
    host.verifyAllShown();

    EXPECT_EQ(dia, "4 Abril de 2024");
    // The grid writes three decimals whatever was typed: 3.76 shows as 3.760, while the table
    // keeps 3.76.
    EXPECT_EQ(f.SG_TC->Cells[1][4].str(), "3.750");
    EXPECT_EQ(f.SG_TC->Cells[2][4].str(), "3.760");
    // The rates travel in their shortest form; the stamp is the server's date alone.
    const Rows fila = server.query(
        "SELECT TC_COMPRA, TC, ID_VIGENTE, ID_USUARIO, FECHA_CREADO = date('now', 'localtime') FROM tipo_cambio "
        "WHERE ANNO = 2024 AND MES = 4 AND DIA = 4");
    // The last column is the result of the SQL comparison, 1 when the stored stamp equals the
    // server's date with no time after it.
    EXPECT_EQ(fila, (Rows{{"3.75", "3.76", "S", std::to_string(sesion.usuario()), "1"}}));
    EXPECT_TRUE(f.BB_Insertar1->isEnabled()) << "day 5 still has no buy rate";
}

TEST_F(SETUP_TipoCambioPantalla, UnaComaTecleadaEsLaMarcaDecimal)
{
    tasas(2024, 4, 1, 3);

    TF_SetpUP_TipoCambio f;
    f.FormShow();
    std::string compra, venta;
    host.expectModal<TF_SETUP_InsertaTC>([&](TF_SETUP_InsertaTC& d) {
        // The text is sent as key events and not assigned, so the key filter of the edits takes
        // part.
        QTest::keyClicks(d.CE_TCNuevo, "3,8");
        QTest::keyClicks(d.CE_TCNuevoVenta, "3,81");
        compra = d.CE_TCNuevo->Text;
        venta = d.CE_TCNuevoVenta->Text;
        d.BB_GrabarClick();
    });
    host.expectMessage("Grabara el Tipo de Cambio del 4 Abril de 2024. ¿Desea Continuar?", ui::MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    host.expectMessage("La información se actualizó correctamente.");
    f.BB_Insertar1Click();
    host.verifyAllShown();

    EXPECT_EQ(compra, "3,8") << "the comma stays as typed";
    EXPECT_EQ(venta, "3,81");
    // The comma becomes a point on the way to the table, not in the edit: 3,8 is stored as 3.8 and
    // shown as 3.800.
    EXPECT_EQ(vigentes(2024, 4, 4), (Rows{{"3.8", "3.81", "S"}}));
    EXPECT_EQ(f.SG_TC->Cells[1][4].str(), "3.800");
}

TEST_F(SETUP_TipoCambioPantalla, UnaCorreccionRetiraLaTasaAnteriorYMuestraLaNueva)
{
    tasas(2024, 1, 1, 6);
    // Day 7 gets rates outside the usual pattern, with three decimals and with one, so that
    // rounding or padding in the dialog would show.
    tasa(2024, 1, 7, "3.456", "3.5");

    TF_SetpUP_TipoCambio f;
    f.FormShow();
    // No day is selected after a load; the click on a row is what enables the button.
    EXPECT_FALSE(f.BB_Editar1->isEnabled());
    clic(f.SG_TC, 7);
    ASSERT_TRUE(f.BB_Editar1->isEnabled());

    std::string dia, compraActual, ventaActual;
    host.expectModal<TF_SETUP_EditTC>([&](TF_SETUP_EditTC& d) {
        dia = d.TE_Dia->Text;
        compraActual = d.CE_TCActual->Text;
        ventaActual = d.CE_TCActualVenta->Text;
        d.CE_TCNuevo->Text = "3.712";
        d.CE_TCNuevoVenta->Text = "3.718";
        d.BB_GrabarClick();
        // This runs after the question and the success message have been answered, since both are
        // shown from within the click on Grabar.
        EXPECT_EQ(d.ModalResult.get(), ui::mrOk) << "a saved correction closes the dialog";
    });
    host.expectMessage("Grabara el Tipo de Cambio del 7 de Ene del 2024. ¿Desea Continuar?", ui::MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    host.expectMessage("Se ha actualizado exitosamente la informacion");
    f.BB_Editar1Click();
    host.verifyAllShown();

    EXPECT_EQ(dia, "7 de Ene del 2024");
    EXPECT_EQ(compraActual, "3.456") << "the dialog shows the current rates as stored, not to two decimals";
    EXPECT_EQ(ventaActual, "3.5");
    EXPECT_EQ(f.SG_TC->Cells[1][7].str(), "3.712");
    EXPECT_EQ(f.SG_TC->Cells[2][7].str(), "3.718");
    // A correction never overwrites: the old row stays and turns to N, and a new row with a higher
    // id becomes the current one.
    EXPECT_EQ(vigentes(2024, 1, 7), (Rows{{"3.456", "3.5", "N"}, {"3.712", "3.718", "S"}}));
    // A stamp such as 2024-01-07 10:20:30 has 19 characters, a date alone has 10.
    EXPECT_EQ(server.query("SELECT length(FECHA_CREADO) FROM tipo_cambio WHERE ID_VIGENTE = 'S' AND DIA = 7"),
              (Rows{{"19"}}))
        << "the edit dialog stamps date and time";
    EXPECT_FALSE(f.BB_Editar1->isEnabled()) << "every load of a month disables Editar";
}

TEST_F(SETUP_TipoCambioPantalla, EditarUnDiaSinTasaPideOtro)
{
    tasas(2024, 1, 1, 5);
    TF_SetpUP_TipoCambio f;
    f.FormShow();
    // Rates end at day 5, so row 10 is a day of the month with nothing to correct. No dialog is
    // scripted, only the message.
    clic(f.SG_TC, 10);
    host.expectMessage("Debe seleccionar un campo editable. Intente nuevamente.");
    f.BB_Editar1Click();
    host.verifyAllShown();
}

TEST_F(SETUP_TipoCambioPantalla, CrearMesDespuesDeDiciembreAbreEneroSiguiente)
{
    // Both months are complete, so being the newest is the only thing that decides whether Crear
    // is enabled.
    tasas(2024, 11, 1, 30);
    tasas(2024, 12, 1, 31);

    TF_SetpUP_TipoCambio f;
    f.FormShow();
    ASSERT_TRUE(f.BB_Crear->isEnabled()) << "newest month, last day filled";
    EXPECT_FALSE(f.BB_Insertar1->isEnabled()) << "every day has rates";
    eligeMes(f, "Noviembre 2024");
    EXPECT_FALSE(f.BB_Crear->isEnabled()) << "not the newest month";
    // Going back to December shows that the button is worked out again at each change of month and
    // does not stay disabled.
    eligeMes(f, "Diciembre 2024");
    ASSERT_TRUE(f.BB_Crear->isEnabled());

    std::string dia;
    host.expectModal<TF_SETUP_InsertaTC>([&](TF_SETUP_InsertaTC& d) {
        dia = d.TE_Dia->Text;
        d.CE_TCNuevo->Text = "3.7";
        d.CE_TCNuevoVenta->Text = "3.71";
        d.BB_GrabarClick();
    });
    host.expectMessage("Grabara el Tipo de Cambio del 1 Enero de 2025. ¿Desea Continuar?", ui::MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    host.expectMessage("La información se actualizó correctamente.");
    f.BB_CrearClick();
    host.verifyAllShown();

    // Month 12 of 2024 rolls over to month 1 of 2025, and the new month starts at its first day.
    EXPECT_EQ(dia, "1 Enero de 2025");
    EXPECT_EQ(f.CB_Mes_Anno->Text.get(), "Enero 2025") << "the month list is read again";
    EXPECT_EQ(f.SG_TC->RowCount, 32);
    EXPECT_EQ(f.SG_TC->Cells[0][1].str(), "1 de Ene");
    EXPECT_EQ(f.SG_TC->Cells[1][1].str(), "3.700");
    // Days 2 to 31 are still empty, so Insertar is enabled again, and Crear has to wait until the
    // month is complete.
    EXPECT_TRUE(f.BB_Insertar1->isEnabled());
    EXPECT_FALSE(f.BB_Crear->isEnabled());
}

TEST_F(SETUP_TipoCambioPantalla, SinTasasOfreceElMesDelServidor)
{
    TF_SetpUP_TipoCambio f;
    f.FormShow();
    ASSERT_EQ(f.CB_Mes_Anno->Items.Count(), 1);
    // The cast drops the leading zero of the month, 03 becoming 3, to match the form in which the
    // screen holds it. The year stays as text.
    const Rows hoy = server.query("SELECT CAST(strftime('%m', 'now', 'localtime') AS INTEGER), strftime('%Y', 'now', 'localtime')");
    // The list of months lives in the namespace and not in the form; its entries stand in the same
    // order as the items of the combo box.
    EXPECT_EQ(SETUP_TipoCambio::Resultado_CB_Mes_Anno.at(0).Mes, hoy[0][0]);
    EXPECT_EQ(SETUP_TipoCambio::Resultado_CB_Mes_Anno.at(0).Anno, hoy[0][1]);
    EXPECT_TRUE(f.BB_Insertar1->isEnabled()) << "the first rate can be entered";
    EXPECT_EQ(f.SG_TC->Cells[1][1].str(), "");
}

TEST_F(SETUP_TipoCambioPantalla, OfreceCadaMesConTasasAunqueSeanMasDe201)
{
    // A rate on the first day of each month from January 2000 (i = 0) to February 2017 (i = 205).
    server.exec("WITH RECURSIVE n (i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 205) "
                "INSERT INTO tipo_cambio (DIA, MES, ANNO, ID_USUARIO, FECHA_CREADO, TC, ID_VIGENTE, TC_COMPRA) "
                "SELECT 1, i % 12 + 1, 2000 + i / 12, 1, '2024-01-01', '3.7', 'S', '3.7' FROM n");
    TF_SetpUP_TipoCambio f;
    f.FormShow();
    // The counter runs from 0 to 205, both included, which makes 206 months, each with one rate.
    ASSERT_EQ(f.CB_Mes_Anno->Items.Count(), 206);
    // The last counter is 205 = 17 * 12 + 1, which gives month 2 of year 2017. The list runs from
    // newest to oldest, so that month comes first.
    EXPECT_EQ(f.CB_Mes_Anno->Items[0], "Febrero 2017");
    EXPECT_EQ(f.CB_Mes_Anno->Items[205], "Enero 2000");
    eligeMes(f, "Enero 2000");
    EXPECT_EQ(f.SG_TC->Cells[1][1].str(), "3.700") << "the oldest month shows its rate";
}

TEST_F(SETUP_TipoCambioPantalla, UnPasoRechazadoNoCambiaLaBaseYLoDice)
{
    tasas(2024, 1, 1, 7);
    // The trigger refuses inserts but lets updates pass, so the save fails after the old rate has
    // been retired. It has to be created after the rates above, whose own inserts it would refuse.
    server.exec("CREATE TRIGGER falla_tc BEFORE INSERT ON tipo_cambio BEGIN SELECT RAISE(ABORT, 'sin espacio'); END");
    // Whole rows are compared later, so a retired mark left behind would show as well as an added
    // row.
    const Rows antes = server.query("SELECT * FROM tipo_cambio ORDER BY ID_TC");

    TF_SetpUP_TipoCambio f;
    f.FormShow();
    clic(f.SG_TC, 7);
    host.expectModal<TF_SETUP_EditTC>([&](TF_SETUP_EditTC& d) {
        d.CE_TCNuevo->Text = "3.9";
        d.CE_TCNuevoVenta->Text = "3.91";
        d.BB_GrabarClick();
        // The typed rates must survive a refusal so that the user can try again. The script then
        // closes the dialog itself, as nothing else would.
        EXPECT_EQ(d.ModalResult.get(), ui::mrNone) << "a failed save keeps the dialog open";
        EXPECT_EQ(d.CE_TCNuevo->Text.get(), "3.9");
        d.SB_CerrarClick();
    });
    host.expectMessage("Grabara el Tipo de Cambio del 7 de Ene del 2024. ¿Desea Continuar?", ui::MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    host.expectMessage("No se pudo actualizar la informacion.");
    f.BB_Editar1Click();
    host.verifyAllShown();

    EXPECT_EQ(server.query("SELECT * FROM tipo_cambio ORDER BY ID_TC"), antes) << "the retire step was rolled back";
    // The grid still shows 3.7 + 0.007, the rate loaded before the failed correction.
    EXPECT_EQ(f.SG_TC->Cells[1][7].str(), "3.707");
}

TEST_F(SETUP_TipoCambioPantalla, DescargaElMesComoSeMuestra)
{
    tasas(2024, 2, 1, 2);
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    // The folder is deleted when the test ends, so the workbook has to be read before that.
    const fs::path libro = fs::path(carpeta.path().toStdString()) / "febrero.xlsx";

    TF_SetpUP_TipoCambio f;
    f.FormShow();
    eligeMes(f, "Febrero 2024");
    // Runs the click with the save dialog answered by this path and returns the expectation, from
    // which the title and the file name proposed by the screen can be read.
    ui::Expectation& guardar = Descarga(host, libro, [&] { f.BB_DescargarClick(); });

    EXPECT_EQ(guardar.offered().Title, "Descarga de Tipo de Cambio");
    EXPECT_EQ(guardar.offered().FileName, "Tipo Cambio");
    const nlohmann::json celdas = LeeCeldas(libro);
    EXPECT_EQ(celdas["A1"], "DIA");
    EXPECT_EQ(celdas["B1"], "TC Compra");
    EXPECT_EQ(celdas["C1"], "TC Venta");
    // Row 1 is the heading, so day d sits in row d + 1: day 1 in A2 and day 29 in A30.
    EXPECT_EQ(celdas["A2"], "1 de Febrero 2024");
    // The comparison is with a number: the rates are written as numeric cells, not as text.
    EXPECT_EQ(celdas["B2"], 3.701);
    // C3 is the sell rate of day 2: 3.71 + 0.002.
    EXPECT_EQ(celdas["C3"], 3.712);
    EXPECT_EQ(celdas["A30"], "29 de Febrero 2024");
    // A day without a rate keeps its label and gets no rate cell, and nothing follows the last day
    // of the month.
    EXPECT_FALSE(celdas.contains("B30"));
    EXPECT_FALSE(celdas.contains("A31"));
    EXPECT_EQ(f.SBar1_Status->currentMessage().toStdString(), " ");
}

// Typed rates go through the checks in their order, every rate refused named
// at once; only a Yes saves.
TEST(SETUP_TipoCambioRevision, LasRevisionesVanEnOrdenConSusMensajes)
{
    struct Caso {
        std::string compra, venta, mensaje;
    };
    const std::string compraNoNumero = "Tipo de Cambio de Compra no corresponde a un  numero.Intente nuevamente.";
    const std::string ventaNoNumero = "Tipo de Cambio de Venta no corresponde a un  numero.Intente nuevamente.";
    const std::string compraDecimales = "Tipo de Cambio de Compra tiene mas de 3 decimales.Intente nuevamente.";
    // The messages follow the checks and not the rates: first not a number, then not above zero,
    // then too many decimals, joined by a carriage return. With 3.1234 and 0 the sell message
    // therefore comes first. A rate that is not a number gets no further message. Zeros at the end
    // do not count as decimals, so 3.1230 passes and leads to the question.
    const std::vector<Caso> casos = {
        {"", "3.7", "Tipo de Cambio de Compra no corresponde a un  numero.Intente nuevamente."},
        // Both refused: both named at once, each with its own reason.
        {".", "", compraNoNumero + "\r" + ventaNoNumero},
        {"3.7", "", ventaNoNumero},
        {"0", "", ventaNoNumero + "\rError: Tipo de Cambio de Compra debe ser mayor a cero."},
        {"0", "3.7", "Error: Tipo de Cambio de Compra debe ser mayor a cero."},
        {"0.000", "0", "Error: Tipo de Cambio de Compra debe ser mayor a cero.\rError: Tipo de Cambio de Venta debe ser "
                       "mayor a cero."},
        {"3.7", "0.000", "Error: Tipo de Cambio de Venta debe ser mayor a cero."},
        {"3.1234", "0", "Error: Tipo de Cambio de Venta debe ser mayor a cero.\r" + compraDecimales},
        {"3.1234", "3.7", compraDecimales},
        {"3.1234", "3.71234", compraDecimales + "\rTipo de Cambio de Venta tiene mas de 3 decimales.Intente nuevamente."},
        {"3.7", "3.71234", "Tipo de Cambio de Venta tiene mas de 3 decimales.Intente nuevamente."},
        {"3.1230", "3.7", "Grabara el Tipo de Cambio del 4 Abril de 2024. ¿Desea Continuar?"},
    };
    // The dialog is opened here without the screen, so the test sets the day, month and year that
    // the question names.
    SETUP_TipoCambio::Seleccion = 4;
    SETUP_TipoCambio::MesSelect = 4;
    SETUP_TipoCambio::AnnoSelect = 2024;
    for (const Caso& c : casos) {
        // A new host for each case keeps an expectation left over from one case out of the next.
        ui::ScriptedHost host;
        // Only the last case reaches the question. It is answered No, so no case saves, and the
        // test needs neither a server nor a session.
        const bool pregunta = c.mensaje.starts_with("Grabara");
        host.expectModal<TF_SETUP_InsertaTC>([&](TF_SETUP_InsertaTC& d) {
            d.CE_TCNuevo->Text = c.compra;
            d.CE_TCNuevoVenta->Text = c.venta;
            d.BB_GrabarClick();
            // Holds for refused rates and for a No alike: in both cases the dialog stays open.
            EXPECT_EQ(d.ModalResult.get(), ui::mrNone);
        });
        host.expectMessage(c.mensaje, pregunta ? ui::MsgDlgType::Confirmation : ui::MsgDlgType::Information)
            .answer(pregunta ? ui::mrNo : ui::mrOk);
        TF_SETUP_InsertaTC d;
        d.ShowModal();
        host.verifyAllShown();
    }
}

// The rate edits keep every key a number may hold, as typed (the save then
// reads the text or refuses it naming the rate); letters and other symbols
// never reach the edit.
TEST(SETUP_TipoCambioRevision, LasTasasGuardanLoTecleadoSalvoLetrasYSimbolos)
{
    TF_SETUP_EditTC d;
    for (ui::TEdit* edit : {d.CE_TCNuevo, d.CE_TCNuevoVenta}) {
        for (char16_t tecla : {u'a', u'e', u'%'}) {
            // The handler takes the key by reference and sets it to 0 to swallow it.
            edit->OnKeyPress(edit, tecla);
            EXPECT_EQ(tecla, 0);
        }
        // Backspace arrives as a character too; were it swallowed, the user could not correct a
        // rate.
        for (char16_t tecla : {u'.', u'7', u'\b', u',', u'-', u' '}) {
            const char16_t antes = tecla;
            edit->OnKeyPress(edit, tecla);
            EXPECT_EQ(tecla, antes);
        }
    }
}

// The steps of a save against a recording stand-in: begin, retire, highest
// id, server time, insert, commit; every answer is examined (also the begin's
// and the commit's, which the insert dialog once ignored).
class SETUP_TipoCambioTransaccion : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The dialogs take their date from these variables. They outlive each test, so they are
        // set again before every one.
        SETUP_TipoCambio::Seleccion = 4;
        SETUP_TipoCambio::MesSelect = 3;
        SETUP_TipoCambio::AnnoSelect = 2025;
    }
    void responde(const std::string& falla, const std::string& maximo = "41")
    {
        // The script is called long after this method has returned, so it holds its own copies of
        // both texts.
        peer.setScript([falla, maximo](const RecordedCall& call) {
            const std::string nombre = Sentencia(call);
            // The two reads are answered before `falla` is looked at, so naming one of them there
            // changes nothing. An empty `maximo` is the way to make the highest id unavailable.
            if (nombre == "Q_Max_TC")
                return maximo.empty() ? PeerAnswer::result("vacio") : PeerAnswer::rows({{maximo}});
            if (nombre == "Q_FechaSystem") return PeerAnswer::rows({{"15/03/2025 10:20:30"}});
            if (nombre == falla) return PeerAnswer::result("SQL no se pudo grabar");
            // Every other statement succeeds, the rollback included.
            return PeerAnswer::result("Exito");
        });
    }

    RecordingPeer peer;
    SesionPeer sesion{peer};
    ui::ScriptedHost host;
};

TEST_F(SETUP_TipoCambioTransaccion, CadaRespuestaDecideElFinal)
{
    // One case: the statement that fails, the highest id answered, the steps expected before any
    // rollback, and the final message.
    struct Caso {
        std::string falla;
        std::string maximo;
        std::vector<std::string> pasos;
        std::string mensaje;
    };
    const std::vector<std::string> completa = {"Q_Update_inicia", "Q_UpdateTC", "Q_Max_TC", "Q_FechaSystem",
                                               "Q_Ins_TC", "Q_Update_Acepta"};
    // A refused begin stops the save at once. A refused retire does not: the reads and the insert
    // are still sent, and only the commit is left out. Without a highest id there is no id for the
    // new row, so the save ends after that read with a message of its own.
    const std::vector<Caso> casos = {
        {"", "41", completa, "La información se actualizó correctamente."},
        {"Q_Update_Acepta", "41", completa, "No se pudo actualizar la informacion."},
        {"Q_Update_inicia", "41", {"Q_Update_inicia"}, "No se pudo actualizar la informacion."},
        {"Q_UpdateTC", "41", {completa.begin(), completa.end() - 1}, "No se pudo actualizar la informacion."},
        {"Q_Ins_TC", "41", {completa.begin(), completa.end() - 1}, "No se pudo actualizar la informacion."},
        {"", "", {"Q_Update_inicia", "Q_UpdateTC", "Q_Max_TC"}, "Problemas"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.falla.empty() ? "falla: " + c.maximo : "falla: " + c.falla);
        responde(c.falla, c.maximo);
        // The peer keeps recording across the cases, so the calls of this one start at the count
        // taken here.
        const std::size_t antes = peer.calls().size();
        host.expectModal<TF_SETUP_InsertaTC>([&](TF_SETUP_InsertaTC& d) {
            d.CE_TCNuevo->Text = "3.750";
            d.CE_TCNuevoVenta->Text = "3.76";
            d.BB_GrabarClick();
        });
        host.expectMessage("Grabara el Tipo de Cambio del 4 Marzo de 2025. ¿Desea Continuar?",
                           ui::MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        host.expectMessage(c.mensaje);
        TF_SETUP_InsertaTC d;
        d.ShowModal();
        host.verifyAllShown();

        std::vector<std::string> pasos;
        const auto calls = peer.calls();
        for (std::size_t i = antes; i < calls.size(); ++i) pasos.push_back(Sentencia(calls[i]));
        std::vector<std::string> esperados = c.pasos;
        // Every save that does not succeed ends in a rollback, even when the begin or the commit
        // was the step refused.
        if (c.mensaje != "La información se actualizó correctamente.") esperados.push_back("Rollback_Transaction");
        EXPECT_EQ(pasos, esperados);
    }
}

TEST_F(SETUP_TipoCambioTransaccion, LosDialogosMandanLaFilaCompleta)
{
    responde("");
    host.expectModal<TF_SETUP_InsertaTC>([&](TF_SETUP_InsertaTC& d) {
        d.CE_TCNuevo->Text = "3.750";
        d.CE_TCNuevoVenta->Text = "3.76";
        d.BB_GrabarClick();
    });
    host.expectMessage("Grabara el Tipo de Cambio del 4 Marzo de 2025. ¿Desea Continuar?", ui::MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    host.expectMessage("La información se actualizó correctamente.");
    TF_SETUP_InsertaTC inserta;
    inserta.ShowModal();

    // The edit dialog names the day as the grid writes it, so this text has to be set where no row
    // has been clicked.
    SETUP_TipoCambio::DiaSelect = "4 de Mar";
    host.expectModal<TF_SETUP_EditTC>([&](TF_SETUP_EditTC& d) {
        d.CE_TCNuevo->Text = "3.8";
        d.CE_TCNuevoVenta->Text = "3.805";
        d.BB_GrabarClick();
    });
    host.expectMessage("Grabara el Tipo de Cambio del 4 de Mar del 2025. ¿Desea Continuar?", ui::MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    host.expectMessage("Se ha actualizado exitosamente la informacion");
    TF_SETUP_EditTC edita;
    edita.ShowModal();
    host.verifyAllShown();

    // Calls are gathered in the order sent, so index 0 belongs to the insert dialog and index 1 to
    // the edit dialog.
    std::vector<std::vector<std::pair<std::string, std::string>>> retiros, inserciones;
    for (const RecordedCall& call : peer.calls()) {
        if (Sentencia(call) == "Q_UpdateTC") retiros.push_back(Parametros(call));
        if (Sentencia(call) == "Q_Ins_TC") inserciones.push_back(Parametros(call));
    }
    using P = std::vector<std::pair<std::string, std::string>>;
    const P retiro = {{"DIA", "4"}, {"MES", "3"}, {"ANNO", "2025"}};
    // The insert dialog sends the retire step too, so a day cannot end up with two current rates.
    EXPECT_EQ(retiros, (std::vector<P>{retiro, retiro}));
    ASSERT_EQ(inserciones.size(), 2u);
    // The new id is the highest one plus one, 41 + 1. The insert dialog cuts the server's time off
    // the stamp, and 3.750 travels as 3.75.
    EXPECT_EQ(inserciones[0], (P{{"ID_TC", "42"}, {"DIA", "4"}, {"MES", "3"}, {"ANNO", "2025"}, {"ID_USUARIO", "7"},
                                 {"FECHA_CREADO", "15/03/2025"}, {"TC", "3.76"}, {"ID_VIGENTE", "S"},
                                 {"TC_COMPRA", "3.75"}}));
    // The id is 42 again because the peer still answers 41. Here the stamp keeps its time.
    EXPECT_EQ(inserciones[1], (P{{"ID_TC", "42"}, {"DIA", "4"}, {"MES", "3"}, {"ANNO", "2025"}, {"ID_USUARIO", "7"},
                                 {"FECHA_CREADO", "15/03/2025 10:20:30"}, {"TC", "3.805"}, {"ID_VIGENTE", "S"},
                                 {"TC_COMPRA", "3.8"}}));
}

}  // namespace

namespace {

// A day that cannot be read stops the month there with one message.
TEST(SETUP_TipoCambioCarga, UnDiaIlegibleDetieneElMes)
{
    RecordingPeer peer;
    peer.setScript([](const RecordedCall& call) {
        const std::string nombre = Sentencia(call);
        if (nombre == "Q_MesTC") return PeerAnswer::rows({{"3", "2025", "Marzo 2025", "Mar"}});
        if (nombre == "Q_TipoCambio") {
            // The rates are asked for one day at a time, with the day as the first parameter; this
            // lets the script fail day 3 alone.
            const auto dia = Parametros(call).at(0).second;
            if (dia == "3") return PeerAnswer::error("SQL se perdió la conexión");
            // The sell rate comes first in the answer and the buy rate last, while the grid shows
            // buy in column 1 and sell in column 2.
            return PeerAnswer::rows({{"3.71", "1", "", "3.7"}});
        }
        return PeerAnswer::result("Exito");
    });
    SesionPeer sesion(peer);
    ui::ScriptedHost host;
    // Scripted once: the days after the failed one must not raise a message each.
    host.expectMessage("Problemas para recuperar la informacion");
    TF_SetpUP_TipoCambio f;
    f.FormShow();
    host.verifyAllShown();

    // The rows for all 31 days exist although reading stopped at day 3.
    EXPECT_EQ(f.SG_TC->RowCount, 32);
    EXPECT_EQ(f.SG_TC->Cells[1][2].str(), "3.700");
    EXPECT_EQ(f.SG_TC->Cells[2][2].str(), "3.710");
    EXPECT_EQ(f.SG_TC->Cells[1][3].str(), "");
    // Even the label of day 4 is empty, which shows that the load stopped and did not skip just
    // the failed day.
    EXPECT_EQ(f.SG_TC->Cells[0][4].str(), "");
    EXPECT_FALSE(f.BB_Crear->isEnabled());
}

// A month whose entry cannot be read shows no rate of the month shown before.
TEST(SETUP_TipoCambioCarga, UnMesIlegibleNoMuestraLasTasasDelAnterior)
{
    RecordingPeer peer;
    // The second entry has month number 13. The script would answer with a rate for any day, so a
    // blank grid can only come from the screen refusing the month.
    peer.setScript([](const RecordedCall& call) {
        const std::string nombre = Sentencia(call);
        if (nombre == "Q_MesTC")
            return PeerAnswer::rows({{"3", "2025", "Marzo 2025", "Mar"}, {"13", "2024", "Mes 13 2024", "M13"}});
        if (nombre == "Q_TipoCambio") return PeerAnswer::rows({{"3.71", "1", "", "3.7"}});
        return PeerAnswer::result("Exito");
    });
    SesionPeer sesion(peer);
    ui::ScriptedHost host;
    TF_SetpUP_TipoCambio f;
    // The form has to be visible here, as the month is picked with real mouse and key events and
    // the list must open.
    f.show();
    f.FormShow();
    // The first month must have filled the grid, otherwise the blank cells checked below would
    // prove nothing.
    ASSERT_EQ(f.SG_TC->Cells[1][1].str(), "3.700");

    // The user opens the month list and picks the second month.
    host.expectMessage("Problemas para recuperar la informacion");
    QTest::mouseClick(f.CB_Mes_Anno, Qt::LeftButton);
    ASSERT_TRUE(f.CB_Mes_Anno->view()->isVisible());
    // The list opens on the first month; Down moves to the second and Return chooses it, which
    // makes the combo box raise its own change.
    QTest::keyClick(f.CB_Mes_Anno->view(), Qt::Key_Down);
    QTest::keyClick(f.CB_Mes_Anno->view(), Qt::Key_Return);
    host.verifyAllShown();
    EXPECT_EQ(f.CB_Mes_Anno->Text.get(), "Mes 13 2024");
    // Every row is checked, since old rates could remain in any of them.
    for (int dia = 1; dia < f.SG_TC->RowCount; ++dia) {
        EXPECT_EQ(f.SG_TC->Cells[1][dia].str(), "") << dia;
        EXPECT_EQ(f.SG_TC->Cells[2][dia].str(), "") << dia;
    }
    EXPECT_FALSE(f.BB_Insertar1->isEnabled());
    EXPECT_FALSE(f.BB_Crear->isEnabled());
}

}  // namespace
