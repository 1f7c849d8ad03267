// The life-annuity profile screen: opening from the menu, the search, the
// bracket editor and its saves against a real server, and the
// initialisation's statements against a recording peer.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "COT_GENERALES.h"
#include "RegistroMenu.h"
#include "PerfilesSupport.h"
#include "SETUP_Perfiles.h"
#include "SETUP_Perfiles_Priv.h"
#include "SesionPrueba.h"
#include "TestServer.h"
#include "ui/testing/ScriptedHost.h"

// No header included here is relied on for this function, so it is declared by hand. The
// declaration must stay outside the unnamed namespace, or it would name another function with
// internal linkage.
void RegistraMenu_profiles();

namespace {

using Rows = std::vector<std::vector<std::string>>;
using Texts = std::vector<std::string>;
using ui::MsgDlgType;
using namespace perfiles_prueba;

// The screen is not a member: each test first leaves on the server the rows it needs and then
// builds its own form, because FormShow and the searches read what is stored at that moment.
class SETUP_Perfiles_Pantalla : public ::testing::Test {
protected:
    // A profile row of the group, currency, benefit and rent type with TIR_MIN `tir`.
    void fila(const std::string& grupo, const std::string& renta, int tramo, const std::string& tir)
    {
        // Currency NS and benefit PR01 are fixed because `elige` picks the items that stand for
        // them. `tir` goes into the statement without quotes, so it must be a numeric literal such
        // as 7 or 1.25. The other values are the same in each row, and GASTO_MAX 1500 is the one a
        // test reads back.
        server.exec("INSERT INTO perfiles_rrvv (ID_PERFIL, ID_MONEDA, ID_PREST, ID_TIPO_RENTA, TRAMO, ID_USUARIO, "
                    "FECHA, PERDIDA, TIR_MIN, TIR_MAX, TIR_DEF, TV_MIN, TV_MAX, TV_DEF, GASTO_MIN, GASTO_MAX, "
                    "GASTO_DEF, COM_MIN, COM_MAX, COM_DEF) VALUES ('" + grupo + "', 'NS', 'PR01', '" + renta + "', " +
                    std::to_string(tramo) + ", 1, '2026-12-01 10:00:00', 0.5, " + tir +
                    ", 6, 5, 2, 4, 3, 100, 1500, 250, 1, 3, 2)");
    }
    // Only sets the selectors; the caller still has to press the search. Item 1 of the profile
    // selector is GR01 and 2 is GR02, while C_TipoRenta has no leading item: 0 is TR1 and 1 is
    // TR4.
    void elige(TF_SETUP_Perfiles& f, int grupo, int renta)
    {
        f.RXDBLK_Perfil->ItemIndex = grupo;
        f.RXDBLK_Moneda->ItemIndex = 1;
        f.RXDBLK_TipoJubi->ItemIndex = 1;
        f.C_TipoRenta->ItemIndex = renta;
    }
    // Works for a save and for a refusal alike, since the screen asks for confirmation before it
    // looks at the limits; only the second message differs.
    void guardaTramos(TF_SETUP_Perfiles& f, const std::string& mensaje)
    {
        host.expectMessage("¿Desea Guardar los nuevos tramos?", MsgDlgType::Confirmation).answer(ui::mrYes);
        host.expectMessage(mensaje);
        f.BB_GuardarTramosClick();
        host.verifyAllShown();
    }
    // Unlocks the bracket editor. It must come before a change of the count or the limits, as a
    // test's user would do it.
    void modifica(TF_SETUP_Perfiles& f)
    {
        host.expectMessage("¿Desea modificar los tramos?", MsgDlgType::Confirmation).answer(ui::mrYes);
        f.BB_tramosClick();
    }

    zoztest::TestServer server;
    SesionPrueba sesion{server};
    ui::ScriptedHost host;
};

TEST_F(SETUP_Perfiles_Pantalla, LosMenusCH_10YCH_23AbrenSusPantallas)
{
    RegistraMenu_profiles();
    ASSERT_TRUE(PantallaRegistrada("CH_10"));
    ASSERT_TRUE(PantallaRegistrada("CH_23"));
    host.expectModal<TF_SETUP_Perfiles>([](TF_SETUP_Perfiles& f) {
        // The global pointer is set while the screen is open and is null again once it has closed,
        // as the last line of the test checks.
        EXPECT_EQ(F_SETUP_Perfiles, &f);
        EXPECT_EQ(f.Caption(), "Set Up Perfiles");
        EXPECT_EQ(f.PC->currentWidget(), f.TS2);
        // The limits stand in column 2 from row 1 on. The server starts with two of them, which
        // makes three brackets: the last bracket has no upper limit and so no row in this grid.
        EXPECT_EQ(f.SG_Tramos->Cells[2][2].str(), "200,000.00");
        EXPECT_EQ(f.CE_Tramos->Text, "3");
        // SG1 has two heading rows, so bracket n is in row n + 1. Row 4 is the third and last
        // bracket, whose upper limit is shown as ">>".
        EXPECT_EQ(f.SG1->Cells[1][4].str(), ">>");
        EXPECT_EQ(f.RXDBLK_Perfil->Items[2], "GRUPO 2");
        EXPECT_TRUE(f.BB_Excel->isEnabled());
        EXPECT_TRUE(f.BitBtn1->isEnabled());
        EXPECT_TRUE(f.PC->isTabEnabled(1));
        f.SB_SalirClick();
    });
    // The call returns only when the script above has closed the modal screen, so the expectation
    // has to be registered first.
    PantallaRegistrada("CH_10")(nullptr);
    host.expectModal<TF_SETUP_Perfiles_Priv>([](TF_SETUP_Perfiles_Priv& f) {
        EXPECT_EQ(F_SETUP_Perfiles_Priv, &f);
        EXPECT_EQ(f.RX_Temporalidad->Items[1], "Vitalicio");
        EXPECT_EQ(f.RX_Temporalidad->Items[2], "5 años");
        EXPECT_EQ(f.CE_LimiteDuration->Text, "15");
        EXPECT_EQ(f.RG_Bloqueo->ItemIndex, 1);
        f.SB_SalirClick();
    });
    PantallaRegistrada("CH_23")(nullptr);
    host.verifyAllShown();
    EXPECT_EQ(F_SETUP_Perfiles, nullptr);
}

TEST_F(SETUP_Perfiles_Pantalla, LaBusquedaMuestraLosValoresPorTramoYVaciaLosQueNoLlegan)
{
    // Gives brackets 1 to 3 a TIR_MIN of 1.25, 2.25 and 3.25, so that a value shown in the wrong
    // row would be noticed.
    for (int tramo = 1; tramo <= 3; ++tramo) fila("GR01", "TR4", tramo, std::to_string(tramo) + ".25");
    fila("GR01", "TR1", 1, "7");
    fila("GR01", "TR1", 2, "7");  // bracket 3 has no row
    fila("GR02", "TR1", 2, "9");  // bracket 2 answered first
    TF_SETUP_Perfiles f;
    f.FormShow();

    // Nothing has been picked yet, so the search is refused and the grid stays disabled.
    host.expectMessage("Búsqueda inválida. Revise los criterios de búsqueda.");
    f.BB_BuscarClick();
    EXPECT_FALSE(f.SG1->isEnabled());

    elige(f, 1, 1);  // "Financiera": TR4
    f.BB_BuscarClick();
    EXPECT_TRUE(f.SG1->isEnabled());
    // Column 3 is TIR_MIN and column 10 is GASTO_MAX: bracket 1 shows 1.25 in row 2, bracket 3
    // shows 3.25 in row 4, and 1500 is shown with separator and decimals.
    EXPECT_EQ(f.SG1->Cells[3][2].str(), "1.25");
    EXPECT_EQ(f.SG1->Cells[3][4].str(), "3.25");
    EXPECT_EQ(f.SG1->Cells[10][3].str(), "1,500.00");

    elige(f, 1, 0);
    f.BB_BuscarClick();
    EXPECT_EQ(f.SG1->Cells[3][3].str(), "7.00");
    EXPECT_EQ(f.SG1->Cells[3][4].str(), "") << "bracket 3 has no row: nothing of the previous search";

    // A missing last bracket just leaves its row blank, but here the first row answered is bracket
    // 2 where bracket 1 is expected. The search then reports a problem, and the grid is emptied
    // and disabled.
    elige(f, 2, 0);
    host.expectMessage("Problemas al recuperar la informacion. Intente nuevamente");
    f.BB_BuscarClick();
    host.verifyAllShown();
    EXPECT_FALSE(f.SG1->isEnabled());
    EXPECT_EQ(f.SG1->Cells[3][2].str(), "");
}

TEST_F(SETUP_Perfiles_Pantalla, LaCantidadDeTramosSeRevisaYLosNuevosSumanMil)
{
    // Three stored limits make four brackets, so the count edit shows 4 and the grid has the
    // heading and three rows.
    DejaTramos(server, "RRVV", {1000, 2000, 5000});
    TF_SETUP_Perfiles f;
    f.FormShow();
    modifica(f);
    struct Caso {
        std::string escrito, mensaje;
    };
    // 11 and 1 lie just outside the accepted range of 2 to 10, and the empty text has its own
    // message. The \r separates the general message from the detail.
    const std::vector<Caso> casos = {
        {"11", "Total tramos no puede ser menor a 2 ni superior a 10\rNumero de Tramos debe estar entre 2 y 10."},
        {"1", "Total tramos no puede ser menor a 2 ni superior a 10\rNumero de Tramos debe estar entre 2 y 10."},
        {"", "Cantidad de tramos debe ser numero Valido. Intente nuevamente\rNumero de Tramos no fue ingresado."},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.escrito);
        f.CE_Tramos->Text = caso.escrito;
        host.expectMessage(caso.mensaje);
        f.CE_TramosClick();
        host.verifyAllShown();
        // A refused count puts back the one in force and leaves the rows of the grid as they were.
        EXPECT_EQ(f.CE_Tramos->Text, "4");
        EXPECT_EQ(f.SG_Tramos->RowCount, 4);
    }
    // Going from 4 to 6 brackets adds limit rows 4 and 5. Each takes the limit above plus 1000:
    // 5,000 gives 6,000, and that gives 7,000.
    f.CE_Tramos->Text = "6";
    f.CE_TramosClick();
    EXPECT_EQ(f.SG_Tramos->RowCount, 6);
    EXPECT_EQ(f.SG_Tramos->Cells[1][5].str(), "5");
    EXPECT_EQ(f.SG_Tramos->Cells[2][4].str(), "6,000.00");
    EXPECT_EQ(f.SG_Tramos->Cells[2][5].str(), "7,000.00");

    // An unreadable previous limit goes to the error box; the count is not taken.
    f.SG_Tramos->Cells[2][5] = "siete mil";
    f.CE_Tramos->Text = "7";
    host.expectError("'siete mil' no es un número válido");
    f.CE_TramosClick();
    host.verifyAllShown();
    EXPECT_EQ(f.CE_Tramos->Text, "6");
    EXPECT_EQ(f.SG_Tramos->RowCount, 6);
}

TEST_F(SETUP_Perfiles_Pantalla, LimitesInvalidosNoEscribenNada)
{
    // Each case lists the limits from row 1 down; the count typed is one more, for the bracket
    // without upper limit.
    struct Caso {
        Texts limites;
        std::string motivo;  // after "Tramos inválidos. Revise." and the cell
    };
    const std::string fila = "Tramos inválidos. Revise.\rFila ";
    // Equal limits are refused as well as falling ones, so the order is strict. In the last case
    // row 3 is not blamed for the bad rows above it, and row 4 is compared with row 3: 2,500
    // against 3,000.
    const std::vector<Caso> casos = {
        {{"1,000.00", "1,000.00"}, "2, columna Límite Superior (S/.): el límite debe ser mayor que el de la fila 1."},
        {{"2,000.00", "1,000.00"}, "2, columna Límite Superior (S/.): el límite debe ser mayor que el de la fila 1."},
        {{"0", "2,000.00"}, "1, columna Límite Superior (S/.): el límite debe ser mayor que cero."},
        {{"-5,000.00", "2,000.00"}, "1, columna Límite Superior (S/.): el límite debe ser mayor que cero."},
        {{"1,000.00", "-2,000.00"}, "2, columna Límite Superior (S/.): el límite debe ser mayor que cero."},
        {{"mil", "2,000.00"}, "1, columna Límite Superior (S/.): \"mil\" no es un número."},
        {{"1,000.00", "2 000"}, "2, columna Límite Superior (S/.): \"2 000\" no es un número."},
        {{""}, "1, columna Límite Superior (S/.): falta el límite."},
        {{"0"}, "1, columna Límite Superior (S/.): el límite debe ser mayor que cero."},
        // Every limit at fault is named at once, each with why.
        {{"mil", "0", "3,000.00", "2,500.00"},
         "1, columna Límite Superior (S/.): \"mil\" no es un número.\rFila 2, columna Límite Superior (S/.): el "
         "límite debe ser mayor que cero.\rFila 4, columna Límite Superior (S/.): el límite debe ser mayor que el de "
         "la fila 3."},
    };
    TF_SETUP_Perfiles f;
    f.FormShow();
    for (const Caso& caso : casos) {
        SCOPED_TRACE(::testing::PrintToString(caso.limites));
        modifica(f);
        const int cantidad = static_cast<int>(caso.limites.size()) + 1;
        // The count and the rows are set directly, without CE_TramosClick, so that no limit is
        // filled in by the screen and the grid holds exactly the texts of the case.
        f.CE_Tramos->Text = std::to_string(cantidad);
        f.SG_Tramos->RowCount = cantidad;
        for (int r = 1; r < cantidad; ++r) f.SG_Tramos->Cells[2][r] = caso.limites[r - 1];
        guardaTramos(f, fila + caso.motivo);
        EXPECT_EQ(f.CE_Tramos->Text, std::to_string(cantidad)) << "what was typed stays, to be corrected";
        for (int r = 1; r < cantidad; ++r) EXPECT_EQ(f.SG_Tramos->Cells[2][r].str(), caso.limites[r - 1]);
        EXPECT_TRUE(f.SG_Tramos->isEnabled());
        EXPECT_TRUE(f.BB_GuardarTramos->isEnabled());
    }
    // After all the refusals the table still holds the two limits of version 1 that the server
    // started with.
    EXPECT_EQ(server.query("SELECT COUNT(*), MAX(CORR) FROM tramos WHERE LINEA = 'RRVV'"), (Rows{{"2", "1"}}));
}

TEST_F(SETUP_Perfiles_Pantalla, DeCuatroACincoTramosSiembraFactoresYReiniciaLosPerfiles)
{
    DejaTramos(server, "RRVV", {100000, 200000, 300000});
    TF_SETUP_Perfiles f;
    f.FormShow();
    ASSERT_EQ(f.CE_Tramos->Text, "4");
    // The highest ids are noted before the save, because the new factors must continue from them.
    const auto maximos = server.query("SELECT MAX(Id_Ajuste), MAX(Id_grupo_ajuste) FROM ajustes WHERE LINEA = 'RRVV'");

    modifica(f);
    f.CE_Tramos->Text = "5";
    f.CE_TramosClick();
    EXPECT_EQ(f.SG_Tramos->Cells[2][4].str(), "301,000.00");
    // The second line of the message comes with a changed count, which resets the profiles. The
    // later save, with the count unchanged, reports only the first line.
    guardaTramos(f, "Se ha actualizado exitosamente la informacion\rDebe cargar los perfiles nuevamente.");

    EXPECT_EQ(server.query("SELECT Tramo, Limite FROM tramos WHERE LINEA = 'RRVV' AND Vigente = 'S' ORDER BY Tramo"),
              (Rows{{"1", "100000"}, {"2", "200000"}, {"3", "300000"}, {"4", "301000"}}));
    // Bracket 5 receives 6660 factors of value 1 in 60 groups, 111 in each. The ids start at the
    // old maximum plus 1 and end at it plus 6660, so the block leaves no gap.
    EXPECT_EQ(server.query("SELECT COUNT(*), COUNT(DISTINCT Id_grupo_ajuste), MIN(Id_Ajuste), MAX(Id_Ajuste), "
                           "MIN(Id_grupo_ajuste), SUM(AJUSTE = '1') FROM ajustes WHERE LINEA = 'RRVV' AND TRAMO = 5"),
              (Rows{{"6660", "60", std::to_string(std::stoi(maximos[0][0]) + 1),
                     std::to_string(std::stoi(maximos[0][0]) + 6660), std::to_string(std::stoi(maximos[0][1]) + 1),
                     "6660"}}));
    // 2 groups x 2 currencies x 4 benefits x 2 rent types x 5 brackets, all zero.
    EXPECT_EQ(server.query("SELECT COUNT(*), MAX(TRAMO), SUM(TIR_MAX <> 0), MIN(ID_USUARIO) FROM perfiles_rrvv "
                           "WHERE ID_VIGENTE = 'S'"),
              (Rows{{"160", "5", "0", "1"}}));
    EXPECT_EQ(f.CE_Tramos->Text, "5");
    EXPECT_TRUE(f.CE_Tramos->ReadOnly);
    EXPECT_FALSE(f.SG_Tramos->isEnabled());
    EXPECT_EQ(f.SBar->currentMessage().toStdString(), " ");

    // The same count with a new limit: a new version, no factors, the profiles kept.
    const auto perfiles = server.query("SELECT MAX(ID_TIRTVCOM) FROM perfiles_rrvv");
    modifica(f);
    f.SG_Tramos->Cells[2][1] = "50,000.00";
    guardaTramos(f, "Se ha actualizado exitosamente la informacion");
    EXPECT_EQ(server.query("SELECT CORR, Limite FROM tramos WHERE LINEA = 'RRVV' AND Vigente = 'S' AND Tramo = 1"),
              (Rows{{"3", "50000"}}));
    // Five brackets of 6660 factors, the same total as before this save.
    EXPECT_EQ(server.query("SELECT COUNT(*) FROM ajustes WHERE LINEA = 'RRVV' AND ID_VIGENTE = 'S'"),
              (Rows{{std::to_string(5 * 6660)}}));
    EXPECT_EQ(server.query("SELECT MAX(ID_TIRTVCOM) FROM perfiles_rrvv"), perfiles);
    // Column 0 of SG1 is where a bracket begins, so the new limit of bracket 1 appears as the
    // start of bracket 2, in row 3.
    EXPECT_EQ(f.SG1->Cells[0][3].str(), "50,000.00");
}

// Paints one cell of the bracket grid: its background and whether its text is bold.
std::pair<QColor, bool> PintaLimite(ui::TStringGrid& grid, int columna, bool actual)
{
    QImage imagen(250, 16, QImage::Format_RGB32);
    QPainter pintor(&imagen);
    ui::GridDrawState estado;
    estado.Focused = actual;
    grid.cellPainter()(grid, pintor, QRect(0, 0, 250, 16), columna, 1, estado);
    // The font has to be read while the painter is still active; after end() it no longer tells
    // what the cell painter left set.
    const bool negrita = pintor.font().bold();
    pintor.end();
    // The pixel is near the lower left corner of the cell, to read the background and not a
    // letter.
    return {imagen.pixelColor(2, 14), negrita};
}

TEST_F(SETUP_Perfiles_Pantalla, LaVidaResaltaElLimiteActualYPoneLaCantidadEnAqua)
{
    TF_SETUP_Perfiles f;
    f.FormShow();
    modifica(f);
    // indexOf gives -1 when the text is not found, so any other result means that the unlocked
    // edit has the colour.
    EXPECT_NE(f.CE_Tramos->styleSheet().indexOf("aqua"), -1);
    const QPalette& paleta = f.SG_Tramos->palette();
    EXPECT_EQ(PintaLimite(*f.SG_Tramos, 2, true), std::make_pair(paleta.color(QPalette::Button), true));
    EXPECT_EQ(PintaLimite(*f.SG_Tramos, 2, false), std::make_pair(paleta.color(QPalette::Base), false));

    // The private line paints its limits plainly and leaves the count edit's colour.
    TF_SETUP_Perfiles_Priv p;
    p.FormShow();
    host.expectMessage("¿Desea modificar los tramos?", MsgDlgType::Confirmation).answer(ui::mrYes);
    p.BB_tramosClick();
    host.verifyAllShown();
    // The edit is unlocked here too, so the missing colour is not due to a count that is still
    // read-only.
    EXPECT_FALSE(p.CE_Tramos->ReadOnly);
    EXPECT_EQ(p.CE_Tramos->styleSheet().indexOf("aqua"), -1);
    EXPECT_EQ(PintaLimite(*p.SG_Tramos, 2, true), std::make_pair(p.SG_Tramos->palette().color(QPalette::Base), false));
}

// Replaces the server with a peer that records each request and answers from `guion`, which lets
// the tests check the exact order of the statements and refuse a chosen one.
class SETUP_Perfiles_Guion : public ::testing::Test {
protected:
    void SetUp() override
    {
        peer.setScript([this](const RecordedCall& call) { return guion.responde(call); });
        UsuarioConectado = 9;
        using namespace SETUP_Perfiles;
        // These lists belong to the screen's namespace and FormShow is not called here, so they
        // are filled by hand. With the two rent types they give 3 x 2 x 4 x 2 x 5 = 240
        // combinations.
        Agrupacion_Perfiles = {{"G1", ""}, {"G2", ""}, {"G3", ""}};
        Agrupacion_Monedas = {{"NS", ""}, {"US", ""}};
        Agrupacion_Prestaciones = {{"P1", ""}, {"P2", ""}, {"P3", ""}, {"P4", ""}};
        TotalTramos = 5;
    }
    // The connected user is a global and would otherwise stay 9 for the tests that follow.
    void TearDown() override { UsuarioConectado = 0; }

    // Goes through both confirmations and the final message. The last two checks hold for success
    // and failure alike: the exit button is usable again and the wait cursor was restored as often
    // as it was set.
    void inicializa(const std::string& mensaje)
    {
        TF_SETUP_Perfiles f;
        host.expectMessage("Inicializara los perfiles ¿Desea continuar?", MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        host.expectMessage("Esta seguro de ejecutar inicializacion de perfiles?", MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        host.expectMessage(mensaje);
        f.BB_InicializaClick();
        host.verifyAllShown();
        EXPECT_TRUE(f.SB_Salir->isEnabled());
        EXPECT_TRUE(host.hourglassBalanced());
    }

    RecordingPeer peer;
    Guion guion;
    ClientePeer cliente{peer};
    ui::ScriptedHost host;
};

TEST_F(SETUP_Perfiles_Guion, LaInicializacionEscribeCadaCombinacionEnOrden)
{
    inicializa("Se ha actualizado exitosamente la informacion");
    const std::vector<Peticion> enviadas = Peticiones(peer);
    // The four besides the inserts are the start of the transaction, the retiring of the old rows,
    // the request for the date and the commit.
    ASSERT_EQ(enviadas.size(), 4u + 240u);
    EXPECT_EQ(Nombres(enviadas)[0], "Q_Update_inicia");
    EXPECT_EQ(Nombres(enviadas)[1], "Q_NoVig_TIRTVCOM");
    EXPECT_EQ(Nombres(enviadas)[2], "Q_FechaSystem");
    EXPECT_EQ(Nombres(enviadas).back(), "Q_Update_Acepta");
    Texts claves;
    for (size_t i = 3; i < 3 + 240; ++i) {
        ASSERT_EQ(enviadas[i].nombre, "Q_InsTirTvCom");
        const Peticion& p = enviadas[i];
        claves.push_back(p.valor("ID_PERFIL") + p.valor("ID_MONEDA") + p.valor("ID_PREST") +
                         p.valor("ID_TIPO_RENTA") + p.valor("TRAMO"));
    }
    // The bracket varies fastest, then the rent type, the benefit, the currency and the profile.
    // Each benefit therefore takes 2 x 5 = 10 rows, and P2 begins at index 10.
    EXPECT_EQ(Texts(claves.begin(), claves.begin() + 7),
              (Texts{"G1NSP1TR11", "G1NSP1TR12", "G1NSP1TR13", "G1NSP1TR14", "G1NSP1TR15", "G1NSP1TR41", "G1NSP1TR42"}));
    EXPECT_EQ(claves[10], "G1NSP2TR11");
    EXPECT_EQ(claves.back(), "G3USP4TR45");
    const Peticion& primera = enviadas[3];
    // The order of the pairs is checked as well as their values: five for the key, the user, the
    // date, and then the amounts from PERDIDA to COM_DEF, which start at zero.
    ASSERT_EQ(primera.pares.size(), 20u);
    EXPECT_EQ(primera.pares[5], (std::pair<std::string, std::string>{"ID_USUARIO", "9"}));
    EXPECT_EQ(primera.pares[6], (std::pair<std::string, std::string>{"FECHA", "17/12/2026 10:00:00"}));
    EXPECT_EQ(primera.pares[7], (std::pair<std::string, std::string>{"PERDIDA", "0"}));
    EXPECT_EQ(primera.pares[19], (std::pair<std::string, std::string>{"COM_DEF", "0"}));
}

TEST_F(SETUP_Perfiles_Guion, UnInsertRechazadoDetieneLaInicializacionYDeshace)
{
    // The hook receives the name of the statement and how many times it has come. A text refuses
    // the request and an empty one lets it through, so only the tenth insert fails.
    guion.rechaza = [](const std::string& nombre, int vez) {
        return nombre == "Q_InsTirTvCom" && vez == 10 ? std::string("SQL la base rechazó la fila") : std::string();
    };
    inicializa("No se pudo actualizar la informacion.");
    const Texts nombres = Nombres(Peticiones(peer));
    // Three requests come before the inserts, so the tenth insert is at index 12. The rollback
    // follows it directly: the eleventh insert is not sent, and neither is a commit.
    ASSERT_EQ(nombres.size(), 3u + 10u + 1u);
    EXPECT_EQ(nombres[12], "Q_InsTirTvCom");
    EXPECT_EQ(nombres.back(), "Rollback_Transaction");
}

}  // namespace
