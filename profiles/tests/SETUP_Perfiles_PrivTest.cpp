// The private-annuity profile screen: search, the checks and the save of a
// profile, the duration limit, the lock and the bracket saves against a real
// server; the save and the initialisation against a recording peer.
#include <gtest/gtest.h>

#include <QTest>

#include "COT_GENERALES.h"
#include "PerfilesSupport.h"
#include "SETUP_Perfiles_Priv.h"
#include "SesionPrueba.h"
#include "TestServer.h"
#include "ui/testing/ScriptedHost.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;
using Texts = std::vector<std::string>;
using ui::MsgDlgType;
using namespace perfiles_prueba;

// Heading of the refusals in which each cell at fault is empty, negative or no number. The cases
// append one line for each such cell.
const std::string kNoNumero =
    "Alguno de los datos ingresados no es numerico o es negativo. Revise e intente nuevamente.";

class SETUP_Perfiles_Priv_Pantalla : public ::testing::Test {
protected:
    // Picks GERENTE DE AGENCIA, SOLES, the calculation type and the lifetime temporality, and searches.
    void busca(TF_SETUP_Perfiles_Priv& f, int calculo = 0)
    {
        f.RXDBLK_Perfil->ItemIndex = 1;
        f.RXDBLK_Moneda->ItemIndex = 1;
        f.C_TipoCalculo->ItemIndex = calculo;
        f.RX_Temporalidad->ItemIndex = 1;
        f.BB_BuscarClick();
    }
    // `tipo` is part of the check: a refusal has to come as a Warning and a completed save as
    // Information.
    void guarda(TF_SETUP_Perfiles_Priv& f, const std::string& mensaje, MsgDlgType tipo)
    {
        GuardaPerfil(host, f, mensaje, tipo);
    }
    // Fills the value cells, columns 2 to 26 from row 2 down; what lies before them are headings
    // and limits. A grid of zeros passes all the checks, so a case that changes a cell afterwards
    // fails because of that cell alone.
    void ceros(TF_SETUP_Perfiles_Priv& f)
    {
        for (int r = 2; r < f.SG1->RowCount; ++r)
            for (int c = 2; c < 27; ++c) f.SG1->Cells[c][r] = "0.00";
    }
    // Changes the number of brackets from the question to the final message. CE_TramosClick has to
    // run before the save, since it adds or removes the limit rows for the typed count; added
    // limits are the previous one plus 1000.
    void guardaTramos(TF_SETUP_Perfiles_Priv& f, const std::string& cantidad)
    {
        host.expectMessage("¿Desea modificar los tramos?", MsgDlgType::Confirmation).answer(ui::mrYes);
        f.BB_tramosClick();
        f.CE_Tramos->Text = cantidad;
        f.CE_TramosClick();
        host.expectMessage("¿Desea Guardar los nuevos tramos?", MsgDlgType::Confirmation).answer(ui::mrYes);
        host.expectMessage("Se han guardado nuevos Tramos de Prima.");
        f.BB_GuardarTramosClick();
        host.verifyAllShown();
    }

    zoztest::TestServer server;
    SesionPrueba sesion{server};
    ui::ScriptedHost host;
};

TEST_F(SETUP_Perfiles_Priv_Pantalla, UnaClaveSinFilasMuestraCerosYLaBusquedaExigeCadaSelector)
{
    TF_SETUP_Perfiles_Priv f;
    f.FormShow();
    EXPECT_FALSE(f.SG1->isEnabled());
    // The combo shows a text but no item is selected, and the search has to treat that like an
    // empty selector, although the other lists are set.
    f.RX_Temporalidad->setEditText("Quincenal");  // typed, names no item
    f.RXDBLK_Perfil->ItemIndex = 1;
    f.RXDBLK_Moneda->ItemIndex = 1;
    host.expectMessage("Búsqueda inválida. Revise los criterios de búsqueda.", MsgDlgType::Error);
    f.BB_BuscarClick();
    host.verifyAllShown();

    // The table has no row for this key. That is not an error: the grid shows zeros and is
    // enabled, so that a first profile can be typed and saved.
    busca(f);
    EXPECT_TRUE(f.SG1->isEnabled());
    EXPECT_TRUE(f.BB_GuardarPerfil->isEnabled());
    for (int r = 2; r <= 4; ++r)
        for (int c = 2; c < 27; ++c) ASSERT_EQ(f.SG1->Cells[c][r].str(), "0.00") << c << "," << r;
    // The values on screen belong to the key that was searched. Changing a selector disables the
    // save until a new search is made.
    f.C_TipoCalculo->ItemIndex = 1;
    emit f.C_TipoCalculo->OnChange();
    EXPECT_FALSE(f.BB_GuardarPerfil->isEnabled());
}

TEST_F(SETUP_Perfiles_Priv_Pantalla, ElGuardadoRevisaLosValoresYEscribeLaClaveBuscada)
{
    TF_SETUP_Perfiles_Priv f;
    f.FormShow();
    busca(f);
    // The cells are all in row 2, which is bracket 1, and the rest of the grid is zero.
    struct Caso {
        std::vector<std::pair<int, std::string>> celdas;  // column, text in bracket 1
        std::string mensaje;
    };
    // Columns 3 to 5 are minimum, maximum and default of TIR, 6 to 8 those of TV, 9 to 11 the
    // expense and 22 to 24 the expense as a percentage. In the consistency cases each number is
    // acceptable alone: a default of 1 in column 8 fails because its maximum is still 0, and 5 / 4
    // / 4.5 fails because the minimum exceeds the maximum.
    const std::vector<Caso> casos = {
        {{{2, ""}}, kNoNumero + "\rTramo 1, columna Perd Cont%: no fue ingresado."},
        {{{25, "abc"}}, kNoNumero + "\rTramo 1, columna TIR Duration 1: no corresponde a un numero."},
        {{{9, "-0.5"}}, kNoNumero + "\rTramo 1, columna Costo Emi. Min (S/.): no puede ser negativo."},
        {{{5, "100.5"}},
         "Alguno de los datos ingresados no es valido. Revise e intente nuevamente.\rTramo 1, columna TIR Def%: "
         "debe estar entre 0 y 100."},
        {{{11, "2.555"}},
         "Alguno de los datos ingresados no es valido. Revise e intente nuevamente.\rTramo 1, columna Costo Emi. "
         "Def (S/.): admite a lo mas 2 decimales."},
        // Every cell to change is named at once, each with why; the heading
        // says "no number or negative" only when every one of them is.
        {{{9, "-0.5"}, {25, "abc"}},
         kNoNumero + "\rTramo 1, columna Costo Emi. Min (S/.): no puede ser negativo.\rTramo 1, columna TIR Duration "
                     "1: no corresponde a un numero."},
        {{{2, ""}, {5, "100.5"}, {25, "abc"}},
         "Alguno de los datos ingresados no es valido. Revise e intente nuevamente.\rTramo 1, columna Perd Cont%: no "
         "fue ingresado.\rTramo 1, columna TIR Def%: debe estar entre 0 y 100.\rTramo 1, columna TIR Duration 1: no "
         "corresponde a un numero."},
        {{{3, "5"}, {4, "4"}, {5, "4.5"}},
         "Inconsistencia en informacion ingresada para TIR. Revise e intente nuevamente."},
        {{{8, "1"}}, "Inconsistencia en informacion ingresada para Tasa Tecica. Revise e intente nuevamente."},
        {{{24, "3"}},
         "Inconsistencia en informacion ingresada para Gasto Emision como porcentaje Prima. Revise e intente "
         "nuevamente."},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.mensaje);
        // A refused save leaves the typed texts in the grid, so the cells of the previous case
        // have to be cleared first.
        ceros(f);
        for (const auto& [columna, texto] : caso.celdas) f.SG1->Cells[columna][2] = texto;
        guarda(f, caso.mensaje, MsgDlgType::Warning);
    }
    EXPECT_EQ(server.query("SELECT COUNT(*) FROM perfiles_priv"), (Rows{{"0"}}));

    // Commission 2 / 2 passes; the key of the search is written, not the one picked since.
    ceros(f);
    // Columns 12 and 13 of row 3 are COM0_MIN and COM0_MAX of bracket 2, so a minimum equal to the
    // maximum is accepted. The 1,500.00 of row 2 is GASTO_MAX of bracket 1 and must reach the
    // table as 1500, without its separator.
    f.SG1->Cells[12][3] = "2";
    f.SG1->Cells[13][3] = "2";
    f.SG1->Cells[10][2] = "1,500.00";
    f.RXDBLK_Perfil->ItemIndex = 2;
    guarda(f, "Se guardaron los datos de este Perfil.", MsgDlgType::Information);
    // One row is written for each bracket, with ids counted from 1 in the empty table. A row in
    // force carries 1899-01-01 as its FECHA_ELIM.
    EXPECT_EQ(server.query("SELECT ID_TIRTVCOM, ID_PERFIL, ID_MONEDA, TIPO_CALCULO, ID_TEMPORALIDAD, TRAMO, "
                           "GASTO_MAX, COM0_MIN, COM0_MAX, ID_USUARIOCREA, FECHA_ELIM FROM perfiles_priv "
                           "WHERE ID_VIGENTE = 'S' ORDER BY TRAMO"),
              (Rows{{"1", "GAG", "NS", "S", "TP", "1", "1500", "0", "0", "1", "1899-01-01"},
                    {"2", "GAG", "NS", "S", "TP", "2", "0", "2", "2", "1", "1899-01-01"},
                    {"3", "GAG", "NS", "S", "TP", "3", "0", "0", "0", "1", "1899-01-01"}}));
    EXPECT_EQ(f.SG1->Cells[10][2].str(), "1,500.00") << "searched again";

    // A second save retires the rows of the first.
    guarda(f, "Se guardaron los datos de este Perfil.", MsgDlgType::Information);
    // The retired rows stay in the table: six rows with ids 1 to 6, of which three are in force.
    EXPECT_EQ(server.query("SELECT COUNT(*), SUM(ID_VIGENTE = 'S'), MIN(ID_TIRTVCOM), MAX(ID_TIRTVCOM) "
                           "FROM perfiles_priv"),
              (Rows{{"6", "3", "1", "6"}}));
}

TEST_F(SETUP_Perfiles_Priv_Pantalla, UnaCantidadEscritaConDecimalesBuscaSusTramosYNadaSeGuardaRedondeado)
{
    TF_SETUP_Perfiles_Priv f;
    f.FormShow();
    busca(f);
    guarda(f, "Se guardaron los datos de este Perfil.", MsgDlgType::Information);
    // Written directly to the table because the screen itself admits at most two decimals. The
    // grid will show 4.125 as 4.13, and that difference is what the last check depends on.
    server.exec("UPDATE perfiles_priv SET TIR_MIN = 4.125, TIR_MAX = 9.5, TIR_DEF = 5 WHERE ID_VIGENTE = 'S'");
    busca(f);
    ASSERT_EQ(f.SG1->Cell(3, 2), "4.13");
    ASSERT_EQ(f.SG1->Cell(4, 2), "9.50");
    // Another session stores another maximum meanwhile.
    server.exec("UPDATE perfiles_priv SET TIR_MAX = 8.75 WHERE ID_VIGENTE = 'S'");

    host.expectMessage("¿Desea modificar los tramos?", MsgDlgType::Confirmation).answer(ui::mrYes);
    f.BB_tramosClick();
    // The count is typed key by key over the selected text, as a user would do it, instead of
    // being assigned.
    f.CE_Tramos->selectAll();
    QTest::keyClicks(f.CE_Tramos, "3.0");
    f.CE_TramosClick();  // leaving the edit: the whole number 3
    host.verifyAllShown();
    // The real button is clicked, and no message is expected from it. The search must take "3.0"
    // as three brackets and fill rows 2 to 4.
    f.BB_Buscar->click();
    host.verifyAllShown();
    for (int r = 2; r <= 4; ++r) {
        EXPECT_EQ(f.SG1->Cell(3, r), "4.13") << r;
        EXPECT_EQ(f.SG1->Cell(4, r), "8.75") << r << ": the search reads every bracket of the count";
    }

    // Nothing was typed in the grid since the search, so the save has to send 4.125 and not the
    // 4.13 on display. The maximum is 8.75 and not 9.5, because the second search replaced what
    // the first had read.
    guarda(f, "Se guardaron los datos de este Perfil.", MsgDlgType::Information);
    EXPECT_EQ(server.query("SELECT TRAMO, TIR_MIN, TIR_MAX, TIR_DEF FROM perfiles_priv WHERE ID_VIGENTE = 'S' "
                           "ORDER BY TRAMO"),
              (Rows{{"1", "4.125", "8.75", "5"}, {"2", "4.125", "8.75", "5"}, {"3", "4.125", "8.75", "5"}}))
        << "what was stored goes back as stored, never from its two-decimal display";
}

TEST_F(SETUP_Perfiles_Priv_Pantalla, ElLimiteDurationDebeSerMayorACeroYMenorACien)
{
    TF_SETUP_Perfiles_Priv f;
    f.FormShow();
    host.expectMessage("¿Desea modificar el limite de tramo de Duration?", MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    // Opens the limit for editing. The loop below does not repeat this, so the edit has to stay
    // open after each refusal.
    f.BitBtn3Click();
    ASSERT_TRUE(f.CE_LimiteDuration->isEnabled());
    const std::string rango = "Limite de tramo Duration debe ser mayor a 0 y menor a 100. Revise.";
    const std::string campo = "\rLimite de tramo Duration ";
    // The limit is strictly between 0 and 100 and has two decimals at most, which makes 0.01 and
    // 99.99 the ends named in the detail. An empty text gets the heading of the range, while a
    // malformed number and a third decimal get the one about an invalid number.
    const std::vector<std::pair<std::string, std::string>> casos = {
        {"0", rango + campo + "debe estar entre 0.01 y 99.99."},
        {"100", rango + campo + "debe estar entre 0.01 y 99.99."},
        {"", rango + campo + "no fue ingresado."},
        {"9.9.9", "Limite de tramo Duration no es un numero valido. Revise." + campo + "no corresponde a un numero."},
        {"12.345", "Limite de tramo Duration no es un numero valido. Revise." + campo + "admite a lo mas 2 decimales."}};
    for (const auto& [escrito, mensaje] : casos) {
        SCOPED_TRACE(escrito);
        f.CE_LimiteDuration->Text = escrito;
        // The question comes before the check, so even a value that will be refused is confirmed
        // first.
        host.expectMessage("Grabara nuevo limite de tramo de Duration. ¿Desea Continuar?", MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        host.expectMessage(mensaje, MsgDlgType::Error);
        f.BitBtn2Click();
        host.verifyAllShown();
    }
    f.CE_LimiteDuration->Text = "99.5";
    host.expectMessage("Grabara nuevo limite de tramo de Duration. ¿Desea Continuar?", MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    host.expectMessage("Se ha guardado nuevo limite de tramos de Duration.");
    f.BitBtn2Click();
    host.verifyAllShown();
    // A new limit does not overwrite the old one: row 1 with 15 is kept as no longer in force and
    // 99.5 is added with the next id.
    EXPECT_EQ(server.query("SELECT ID_LIMITE, DURATION, VIGENTE FROM limites_duration ORDER BY ID_LIMITE"),
              (Rows{{"1", "15", "N"}, {"2", "99.5", "S"}}));
    EXPECT_FALSE(f.CE_LimiteDuration->isEnabled());
    EXPECT_EQ(f.CE_LimiteDuration->Text, "99.5");
}

// The profile values and the Duration limit are parts of their own: the
// limit's save leaves a value typed in the profile grid typed, and leaving
// asks before it goes.
TEST_F(SETUP_Perfiles_Priv_Pantalla, GuardarElLimiteDurationNoOlvidaUnValorTecleadoEnElPerfil)
{
    TF_SETUP_Perfiles_Priv f;
    // The form has to be really visible, because the test ends by checking that it did not close.
    f.show();
    f.FormShow();
    busca(f);
    // Types into the cell instead of assigning it, so that the screen notes the value as entered
    // by the user; the next line depends on that.
    TecleaCelda(f.SG1, 2, 2, "5.5");
    ASSERT_TRUE(f.HasTypedValues());
    host.expectMessage("¿Desea modificar el limite de tramo de Duration?", MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    f.BitBtn3Click();
    f.CE_LimiteDuration->Text = "20";
    host.expectMessage("Grabara nuevo limite de tramo de Duration. ¿Desea Continuar?", MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    host.expectMessage("Se ha guardado nuevo limite de tramos de Duration.");
    f.BitBtn2Click();
    host.verifyAllShown();

    EXPECT_EQ(f.SG1->Cells[2][2].str(), "5.5");
    // With the grid as argument the question is about that grid alone, so the limit that was just
    // saved cannot influence the answer.
    EXPECT_TRUE(f.HasTypedValues(f.SG1)) << "the profile value is still to be saved";
    // The answer is No, so leaving is cancelled: the screen stays open and the cell keeps its 5.5.
    host.expectMessage("¿Desea descartar los valores ingresados?", MsgDlgType::Confirmation).answer(ui::mrNo);
    f.SB_Salir->click();
    host.verifyAllShown();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.SG1->Cells[2][2].str(), "5.5");
}

TEST_F(SETUP_Perfiles_Priv_Pantalla, ElBloqueoSeMuestraComoEstaYUnClicNoLoGuarda)
{
    // Set before FormShow, which reads the lock; without this line the other test finds the
    // selector at 1.
    server.exec("UPDATE bloqueo_priv SET BLOQUEO = 0");
    TF_SETUP_Perfiles_Priv f;
    f.FormShow();
    EXPECT_EQ(f.RG_Bloqueo->ItemIndex, 0);
    // A click moves the selection only. Button 0 keeps the red that marks the stored state, and
    // the table still holds 0.
    f.RG_Bloqueo->button(1)->click();
    EXPECT_EQ(f.RG_Bloqueo->ItemIndex, 1);
    EXPECT_NE(f.RG_Bloqueo->button(0)->styleSheet().indexOf("red"), -1) << "the stored lock stays red";
    EXPECT_EQ(server.query("SELECT BLOQUEO FROM bloqueo_priv"), (Rows{{"0"}}));
}

TEST_F(SETUP_Perfiles_Priv_Pantalla, DeCincoASeisYDeSeisACuatroTramos)
{
    // Four limits, which make the five brackets the screen must show.
    DejaTramos(server, "PRIV", {100000, 200000, 300000, 400000});
    TF_SETUP_Perfiles_Priv f;
    f.FormShow();
    ASSERT_EQ(f.CE_Tramos->Text, "5");
    const auto maximos = server.query("SELECT MAX(Id_Ajuste), MAX(Id_grupo_ajuste) FROM ajustes WHERE LINEA = 'PRIV'");
    // The save continues both numberings from these maxima, so the checks below are written as
    // offsets from them.
    const long long id = std::stoll(maximos[0][0]), grupo = std::stoll(maximos[0][1]);

    guardaTramos(f, "6");
    // Bracket 6 gets 13320 factors in 60 groups, 222 in each: every group holds its factors for
    // both tables, "P" and "V". The ids run without a gap from the old maximum plus 1.
    EXPECT_EQ(server.query("SELECT COUNT(*), COUNT(DISTINCT Id_grupo_ajuste), MIN(Id_Ajuste), MAX(Id_Ajuste), "
                           "MIN(Id_grupo_ajuste), MAX(Id_grupo_ajuste) FROM ajustes WHERE LINEA = 'PRIV' AND TRAMO = 6"),
              (Rows{{"13320", "60", std::to_string(id + 1), std::to_string(id + 13320), std::to_string(grupo + 1),
                     std::to_string(grupo + 60)}}));
    // Age by age, "P" before "V", sharing the block id.
    EXPECT_EQ(server.query("SELECT Id_Ajuste - " + std::to_string(id) + ", TIPO_TABLA, TABLA, CLASE, MES, "
                           "Id_grupo_ajuste - " + std::to_string(grupo) + " FROM ajustes WHERE LINEA = 'PRIV' AND "
                           "TRAMO = 6 ORDER BY Id_Ajuste LIMIT 3"),
              (Rows{{"1", "P", "1", "1", "0", "1"}, {"2", "V", "1", "1", "0", "1"}, {"3", "P", "1", "1", "1", "1"}}));
    // No profile rows before: profiles x currencies x temporalities x 2 types x 6 brackets.
    const int claves = std::stoi(server.query("SELECT (SELECT COUNT(*) FROM codigos WHERE COD = 'PERFIL_PRIV') * "
                                              "(SELECT COUNT(*) FROM codigos WHERE COD = 'TM') * "
                                              "(SELECT COUNT(*) FROM codigos WHERE COD = 'TP') * 2")[0][0]);
    // As many different ids as rows, so no two new rows share one.
    EXPECT_EQ(server.query("SELECT COUNT(*), MAX(TRAMO), COUNT(DISTINCT ID_TIRTVCOM) FROM perfiles_priv "
                           "WHERE ID_VIGENTE = 'S'"),
              (Rows{{std::to_string(claves * 6), "6", std::to_string(claves * 6)}}));
    // The fifth limit was not typed: it is 400,000 plus the 1000 that the screen adds for a new
    // row.
    EXPECT_EQ(server.query("SELECT Tramo, Limite FROM tramos WHERE LINEA = 'PRIV' AND Vigente = 'S' ORDER BY Tramo"),
              (Rows{{"1", "100000"}, {"2", "200000"}, {"3", "300000"}, {"4", "400000"}, {"5", "401000"}}));
    EXPECT_FALSE(f.SG_Tramos->isEnabled());
    EXPECT_EQ(f.CE_Tramos->Text, "6");

    // Going down, three limits remain for four brackets, and the factors and profiles in force end
    // at bracket 4: 4 x 13320 factors and four rows for each key.
    guardaTramos(f, "4");
    EXPECT_EQ(server.query("SELECT COUNT(*) FROM tramos WHERE LINEA = 'PRIV' AND Vigente = 'S'"), (Rows{{"3"}}));
    EXPECT_EQ(server.query("SELECT MAX(TRAMO), COUNT(*) FROM ajustes WHERE LINEA = 'PRIV' AND ID_VIGENTE = 'S'"),
              (Rows{{"4", std::to_string(4 * 13320)}}));
    EXPECT_EQ(server.query("SELECT MAX(TRAMO), COUNT(*) FROM perfiles_priv WHERE ID_VIGENTE = 'S'"),
              (Rows{{"4", std::to_string(claves * 4)}}));
    // The total is still six rows for each key, so those of brackets 5 and 6 were retired and not
    // deleted.
    EXPECT_EQ(server.query("SELECT COUNT(*) FROM perfiles_priv"), (Rows{{std::to_string(claves * 6)}}))
        << "no profile row added";
    // Two heading rows and four brackets. The ">>" of the open bracket has moved up to row 5.
    EXPECT_EQ(f.SG1->RowCount, 6);
    EXPECT_EQ(f.SG1->Cells[1][5].str(), ">>");
}

// Runs the save and the initialisation against the recording peer, without FormShow or a search.
// What those would have left in the screen's globals is therefore set in SetUp and in the tests.
class SETUP_Perfiles_Priv_Guion : public ::testing::Test {
protected:
    void SetUp() override
    {
        peer.setScript([this](const RecordedCall& call) { return guion.responde(call); });
        // The peer gives this same answer each time the id is asked for, which happens once for
        // each bracket.
        guion.consultas["Q_Max_TIRTVCOM_Priv"] = {{"41"}};
        UsuarioConectado = 9;
        using namespace SETUP_Perfiles_Priv;
        // The save takes its key from these four values, which a search normally fills, and not
        // from the selectors.
        Perfil_Busca = "GAG";
        Moneda_Busca = "NS";
        Calculo_Busca = "C";
        Temporalidad_Busca = "TP5";
    }
    void TearDown() override { UsuarioConectado = 0; }

    // Two brackets of values 5 (a few others in bracket 1) in the grid, saved.
    void guarda(TF_SETUP_Perfiles_Priv& f, const std::string& mensaje)
    {
        // Two heading rows and two brackets. This has to agree with the "2" that the tests put in
        // CE_Tramos before calling.
        f.SG1->RowCount = 4;
        // With 5 in each cell, minimum, default and maximum are equal and pass the checks. The
        // three cells changed next differ from it, so a value sent under the wrong parameter would
        // show.
        for (int r = 2; r <= 3; ++r)
            for (int c = 2; c < 27; ++c) f.SG1->Cells[c][r] = "5";
        f.SG1->Cells[2][2] = "1";
        f.SG1->Cells[21][2] = "20";
        f.SG1->Cells[26][2] = "25";
        host.expectMessage("Modificará la estructura de los perfiles \r\n¿Seguro desea continuar?",
                           MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        host.expectMessage(mensaje);
        f.BB_GuardarPerfilClick();
        host.verifyAllShown();
    }

    RecordingPeer peer;
    Guion guion;
    ClientePeer cliente{peer};
    ui::ScriptedHost host;
};

TEST_F(SETUP_Perfiles_Priv_Guion, ElGuardadoEnviaSusPasosYLos37Parametros)
{
    TF_SETUP_Perfiles_Priv f;
    f.CE_Tramos->Text = "2";
    guarda(f, "Se guardaron los datos de este Perfil.");
    const std::vector<Peticion> enviadas = Peticiones(peer);
    const Texts nombres = Nombres(enviadas);
    ASSERT_GE(nombres.size(), 10u);
    // The date is asked for once. Each bracket then takes three requests in this order: the id,
    // the retiring of its old row and the insert of the new one. A single commit closes both
    // brackets.
    EXPECT_EQ(Texts(nombres.begin(), nombres.begin() + 9),
              (Texts{"Q_Update_inicia", "Q_FechaSystem", "Q_Max_TIRTVCOM_Priv", "Q_NoVig_TIRTVCOM_Tramo_Priv",
                     "Q_InsTirTvCom_Priv", "Q_Max_TIRTVCOM_Priv", "Q_NoVig_TIRTVCOM_Tramo_Priv",
                     "Q_InsTirTvCom_Priv", "Q_Update_Acepta"}));
    EXPECT_EQ(nombres[9], "Q_RecuperaPerfil_Tramo") << "searched again";
    // Request 3 retires bracket 1. It names the whole key and the bracket, so no other row is
    // touched, and it records the connected user and the date of the server.
    EXPECT_EQ(enviadas[3].pares, (std::vector<std::pair<std::string, std::string>>{
                                     {"ID_PERFIL", "GAG"}, {"ID_MONEDA", "NS"}, {"TIPO_CALCULO", "C"},
                                     {"ID_TEMPORALIDAD", "TP5"}, {"TRAMO", "1"}, {"ID_USUARIOELIM", "9"},
                                     {"FECHA_ELIM", "17/12/2026"}}));
    const Peticion& fila = enviadas[4];
    ASSERT_EQ(fila.pares.size(), 37u);
    Texts parametros;
    for (const auto& par : fila.pares) parametros.push_back(par.first);
    // The names are compared in order as well, so a parameter that is moved, dropped or renamed
    // fails here.
    EXPECT_EQ(parametros,
              (Texts{"ID_PERFIL", "ID_MONEDA", "TIPO_CALCULO", "ID_PG", "ID_TEMPORALIDAD", "TRAMO", "PERDIDA",
                     "TIR_MIN", "TIR_MAX", "TIR_DEF", "TV_MIN", "TV_MAX", "TV_DEF", "GASTO_MIN", "GASTO_MAX",
                     "GASTO_DEF", "COM0_MIN", "COM0_MAX", "COM1_MIN", "COM1_MAX", "COM2_MIN", "COM2_MAX", "COM3_MIN",
                     "COM3_MAX", "COM4_MIN", "COM4_MAX", "ID_VIGENTE", "ID_USUARIOCREA", "FECHA_CREA",
                     "ID_USUARIOELIM", "FECHA_ELIM", "GASTOPORCENT_MIN", "GASTOPORCENT_MAX", "GASTOPORCENT_DEF",
                     "TIR_DURATION_1", "TIR_DURATION_2", "ID_TIRTVCOM"}));
    EXPECT_EQ(fila.valor("ID_PG"), "PG");
    EXPECT_EQ(fila.valor("PERDIDA"), "1");
    // Columns 2, 21 and 26 of the grid arrive as PERDIDA, COM4_MAX and TIR_DURATION_2, the first
    // and last of the value columns among them.
    EXPECT_EQ(fila.valor("COM4_MAX"), "20");
    EXPECT_EQ(fila.valor("ID_USUARIOCREA"), "9");
    EXPECT_EQ(fila.valor("FECHA_CREA"), "17/12/2026");
    // The new row is not retired, so these two are fixed fillers: user 1 and not the connected 9,
    // and the date 01/01/1899.
    EXPECT_EQ(fila.valor("ID_USUARIOELIM"), "1");
    EXPECT_EQ(fila.valor("FECHA_ELIM"), "01/01/1899");
    EXPECT_EQ(fila.valor("GASTOPORCENT_MIN"), "5");
    EXPECT_EQ(fila.valor("TIR_DURATION_2"), "25");
    EXPECT_EQ(fila.valor("ID_TIRTVCOM"), "41") << "the id as answered";
}

TEST_F(SETUP_Perfiles_Priv_Guion, UnCommitRechazadoDeshaceYNoBuscaDeNuevo)
{
    // The hook ignores the occurrence, so the commit is refused whenever it comes, after all the
    // inserts have been accepted.
    guion.rechaza = [](const std::string& nombre, int) {
        return nombre == "Q_Update_Acepta" ? std::string("SQL no se pudo confirmar") : std::string();
    };
    TF_SETUP_Perfiles_Priv f;
    f.CE_Tramos->Text = "2";
    guarda(f, "No se pudo actualizar la informacion. Intente nuevamente");
    const Texts nombres = Nombres(Peticiones(peer));
    EXPECT_EQ(nombres.back(), "Rollback_Transaction");
    // A new search would replace the grid with the stored values, so none may follow a save that
    // was undone.
    EXPECT_EQ(std::count(nombres.begin(), nombres.end(), "Q_RecuperaPerfil_Tramo"), 0);
}

TEST_F(SETUP_Perfiles_Priv_Guion, LaInicializacionMuestraSuAvanceHastaElCien)
{
    using namespace SETUP_Perfiles_Priv;
    // Three profiles, two currencies and four temporalities, with two calculation types and five
    // brackets, give 3 x 2 x 2 x 4 x 5 = 240 rows.
    Agrupacion_Perfiles = {{"GAG", ""}, {"SUP", ""}, {"AGE", ""}};
    Agrupacion_Monedas = {{"NS", ""}, {"US", ""}};
    Agrupacion_Temporalidad = {{"TP", ""}, {"TP5", ""}, {"TP10", ""}, {"TP15", ""}};
    // The totals are kept apart from the lists and have to match their sizes, since FormShow is
    // not there to set them.
    TotalPerfiles = 3;
    TotalMonedas = 2;
    TotalTemporalidad = 4;
    // The bracket count comes from this answer: four limits, so five brackets.
    guion.consultas["Q_SelTramosN_Priv"] = {{"1", "1", "1000"}, {"1", "2", "2000"}, {"1", "3", "3000"},
                                            {"1", "4", "4000"}};
    TF_SETUP_Perfiles_Priv f;
    host.expectMessage("Inicializara los perfiles ¿Desea continuar?", MsgDlgType::Confirmation).answer(ui::mrYes);
    host.expectMessage("Esta seguro de ejecutar inicializacion de perfiles?", MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    host.expectMessage("Los perfiles fueron inicializados con exito.");
    f.BB_InicializaClick();
    host.verifyAllShown();

    const std::vector<Peticion> enviadas = Peticiones(peer);
    // Points into `enviadas`, which is const and outlives the list, so the pointers remain valid.
    std::vector<const Peticion*> filas;
    for (const Peticion& p : enviadas)
        if (p.nombre == "Q_InsTirTvCom_Priv") filas.push_back(&p);
    ASSERT_EQ(filas.size(), 240u);
    EXPECT_EQ(SETUP_Perfiles_Priv::TotalFilas_Perfiles, 240);
    auto clave = [](const Peticion* p) {
        return p->valor("ID_PERFIL") + p->valor("ID_MONEDA") + p->valor("TIPO_CALCULO") +
               p->valor("ID_TEMPORALIDAD") + p->valor("TRAMO");
    };
    // The bracket varies fastest, then the temporality, the calculation type, the currency and the
    // profile. Row 5 is TP5 with bracket 1, and row 20, after 4 x 5 rows, begins type C. The last
    // key ends in TP15 and bracket 5.
    EXPECT_EQ(clave(filas[0]), "GAGNSSTP1");
    EXPECT_EQ(clave(filas[5]), "GAGNSSTP51");
    EXPECT_EQ(clave(filas[20]), "GAGNSCTP1");
    EXPECT_EQ(clave(filas.back()), "AGEUSCTP155");
    EXPECT_EQ(filas[0]->valor("TIR_DURATION_2"), "0");
    // The status bar keeps the last progress text, so 100.00 % means that the rows written reached
    // the computed total exactly.
    EXPECT_EQ(f.SBar->currentMessage().toStdString(), "Inicialización de perfiles : En Proceso (100.00 %)");
    EXPECT_EQ(Nombres(enviadas).back(), "Q_Update_Acepta");
}

}  // namespace

namespace {

// Sends the statements without any screen, so the checks made in the grid cannot be what refuses
// them.
TEST(PerfilesServidor, LosValoresQueLaPantallaRevisaTambienLosRevisaElServidor)
{
    zoztest::TestServer server;
    SesionPrueba sesion{server};
    struct Caso {
        std::string sentencia;
        std::vector<std::pair<std::string, std::string>> pares;
    };
    // The values are a limit at the excluded end 100, words where a number belongs, a bracket
    // limit of zero and an empty bracket. The other parameters are plausible, so that the refusal
    // is due to the value under test.
    const std::vector<Caso> casos = {
        {"Q_Ins_limite_Priv", {{"ID_LIMITE", "2"}, {"DURATION", "100"}}},
        {"Q_Ins_limite_Priv", {{"ID_LIMITE", "2"}, {"DURATION", "cinco"}}},
        {"Q_Ins_Tramos_Priv",
         {{"CORR", "2"}, {"Tramo", "1"}, {"Limite", "0"}, {"Vigente", "S"}, {"ID_USUARIOCREA", "1"},
          {"FECHA_CREA", "17/12/2026"}, {"ID_USUARIOELIM", "1"}, {"FECHAELIM", "01/01/1899"}}},
        {"Q_Delete_Tramos", {{"TRAMO", "todos"}}},
        {"Q_Ajustes_NoVig_Priv", {{"TRAMO", ""}}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.sentencia);
        T_Param_Query_Cliente Params1;
        Inicializa_Params(Params1);
        // The parameters are filled from position 0 after the array has been initialised, so the
        // positions beyond the pairs stay as Inicializa_Params left them.
        for (size_t i = 0; i < caso.pares.size(); ++i) Params1[i] = {caso.pares[i].first, caso.pares[i].second};
        std::string respuesta;
        // rfind with position 0 matches only at the start of the name: statements beginning with
        // Q_Ins go through the insert call, and the others through the update call.
        if (caso.sentencia.rfind("Q_Ins", 0) == 0)
            Call_Insert(caso.sentencia, Params1, 0, 2, 1, respuesta);
        else
            Call_Update(caso.sentencia, Params1, 0, 2, 1, respuesta);
        // The answer has to begin with VALOR; an error of another kind would fail here and be
        // printed.
        EXPECT_EQ(respuesta.rfind("VALOR", 0), 0u) << respuesta;
    }
    // The tables are as the server started: one duration limit, four bracket limits over both
    // lines, and no factor retired by the statement with the empty bracket.
    EXPECT_EQ(server.query("SELECT COUNT(*) FROM limites_duration"), (Rows{{"1"}}));
    EXPECT_EQ(server.query("SELECT COUNT(*) FROM tramos WHERE Vigente = 'S'"), (Rows{{"4"}}));
    EXPECT_EQ(server.query("SELECT COUNT(*) FROM ajustes WHERE ID_VIGENTE = 'N'"), (Rows{{"0"}}));
}

}  // namespace
