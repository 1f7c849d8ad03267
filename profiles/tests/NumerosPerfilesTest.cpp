// Numbers on the profile screens against a real server: what a user types in
// the private profile grid, the bracket grids and the duration limit is read
// one way and stored as the number it is ("4,950" is no number, "3,8" is
// 3.8); a value left as the search showed it goes back as the server holds
// it, not as its rounded display.
#include <gtest/gtest.h>

#include "PerfilesSupport.h"
#include "SETUP_Perfiles.h"
#include "SETUP_Perfiles_Priv.h"
#include "SesionPrueba.h"
#include "TestServer.h"
#include "ui/testing/ScriptedHost.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;
using ui::MsgDlgType;
using namespace perfiles_prueba;

// First line of the refusal given by the private profile grid. The test appends a carriage return
// and the bracket, column and reason, so the whole message is compared.
const std::string kNoNumero =
    "Alguno de los datos ingresados no es numerico o es negativo. Revise e intente nuevamente.";

// Every test follows one pattern: type a text, script the expected message, save, then query the
// database. Refused texts must leave the rows as they were, and accepted ones must store a plain
// number.
class NumerosPerfiles : public ::testing::Test {
protected:
    zoztest::TestServer server;
    SesionPrueba sesion{server};
    ui::ScriptedHost host;
};

// A typed text and what it stores ("" when the screen refuses it).
struct Escrito {
    // `guardado` is the number as a query returns it, without grouping or trailing zeros:
    // "4,900.00" becomes "4900". Cases that give only two values leave `pista` empty, so their
    // refusal carries no advice.
    std::string texto, guardado;
    std::string pista = "";  // what a refusal adds on how to write the text
};

TEST_F(NumerosPerfiles, LaGrillaPrivadaLeeCadaTextoDeUnaManeraYDevuelveLoNoTocadoComoEstaba)
{
    // Only TP remains among these codes, so index 1 of the selector is certain to be the TP that
    // the query filters on. It has to be done before the screen loads its lists.
    server.exec("DELETE FROM codigos WHERE COD = 'TP' AND ID_COD <> 'TP'");
    TF_SETUP_Perfiles_Priv f;
    f.FormShow();
    // Searching again refills the grid from the server, so one case's typed text does not carry
    // over to the next.
    auto busca = [&] {
        f.RXDBLK_Perfil->ItemIndex = 1;
        f.RXDBLK_Moneda->ItemIndex = 1;
        f.C_TipoCalculo->ItemIndex = 0;
        f.RX_Temporalidad->ItemIndex = 1;
        f.BB_BuscarClick();
    };
    auto guarda = [&](const std::string& mensaje, MsgDlgType tipo) { GuardaPerfil(host, f, mensaje, tipo); };
    const std::string guardado = "Se guardaron los datos de este Perfil.";
    busca();
    // Saving once before the update means that the current row being changed is one this screen
    // has stored under the selected key.
    guarda(guardado, MsgDlgType::Information);
    // Values with more decimals than the grid shows (0.99, 1.23, 1.00).
    server.exec("UPDATE perfiles_priv SET TIR_MIN = 0.9876, TIR_MAX = 1.23456, TIR_DEF = 1.004 "
                "WHERE ID_VIGENTE = 'S' AND TRAMO = 1");
    // The text starts at FROM so that one filter serves both the full-row snapshot and the query
    // for single columns.
    const std::string actual = "FROM perfiles_priv WHERE ID_VIGENTE = 'S' AND ID_PERFIL = 'GAG' AND ID_MONEDA = 'NS' "
                               "AND TIPO_CALCULO = 'S' AND ID_TEMPORALIDAD = 'TP' AND TRAMO = 1";

    // "Gasto Emi. Max" of bracket 1, typed.
    const std::vector<Escrito> casos = {
        {"4,950", "", " Escriba \"4950\" o \"4,950.00\" si son miles, o \"4.950\" si la coma es decimal."},
        {"4,900", "", " Escriba \"4900\" o \"4,900.00\" si son miles, o \"4.900\" si la coma es decimal."},
        {"5 5", ""},
        {"S/.5", "5"},
        {"1,5", "1.5"},         {"4,900.00", "4900"}, {"1,000,000", "1000000"}, {"1.234,50", "1234.5"},
        {"4,950.5", "4950.5"},
    };
    for (const Escrito& caso : casos) {
        SCOPED_TRACE(caso.texto);
        busca();
        // 0.9876 must appear as 0.99 before each save; only then does the later check show that
        // the rounded display was not written back.
        ASSERT_EQ(f.SG1->Cells[3][2].str(), "0.99");
        // The snapshot is taken inside the loop because accepted cases change the row for those
        // that follow.
        const Rows antes = server.query("SELECT * " + actual);
        // Column 10, row 2 is the maximum issue expense of bracket 1, stored in GASTO_MAX.
        f.SG1->Cells[10][2] = caso.texto;
        if (caso.guardado.empty()) {
            guarda(kNoNumero + "\rTramo 1, columna Costo Emi. Max (S/.): no corresponde a un numero." + caso.pista,
                   MsgDlgType::Warning);
            EXPECT_EQ(server.query("SELECT * " + actual), antes) << "nothing stored";
            continue;
        }
        guarda(guardado, MsgDlgType::Information);
        // Just one cell was typed, yet the save writes the whole bracket. The three rates must
        // come back with all their decimals, 1.23456 and not 1.23.
        EXPECT_EQ(server.query("SELECT GASTO_MAX, TIR_MIN, TIR_MAX, TIR_DEF " + actual),
                  (Rows{{caso.guardado, "0.9876", "1.23456", "1.004"}}))
            << "the untouched values as the server held them";
    }
}

TEST_F(NumerosPerfiles, LosLimitesDeTramosSeLeenDeUnaManeraEnAmbasLineas)
{
    server.exec("DELETE FROM codigos WHERE COD = 'TP' AND ID_COD <> 'TP'");
    // With GAG as the only private profile left, the bracket save has a single profile to deal
    // with.
    server.exec("DELETE FROM codigos WHERE COD = 'PERFIL_PRIV' AND ID_COD <> 'GAG'");
    struct Linea {
        std::string codigo, exito;
    };
    for (const Linea& linea : {Linea{"RRVV", "Se ha actualizado exitosamente la informacion"},
                               Linea{"PRIV", "Se han guardado nuevos Tramos de Prima."}}) {
        SCOPED_TRACE(linea.codigo);
        DejaTramos(server, linea.codigo, {100000, 200000});
        // The first limit holds more decimals than the grid shows ("100,000.13").
        server.exec("UPDATE tramos SET Limite = 100000.125 WHERE LINEA = '" + linea.codigo + "' AND Tramo = 1");
        // Only current limits are read, in bracket order, so the typed one is the second row of
        // the result.
        const std::string vigentes =
            "SELECT Limite FROM tramos WHERE LINEA = '" + linea.codigo + "' AND Vigente = 'S' ORDER BY Tramo";
        // The second limit, typed; the count stays 3.
        const std::vector<Escrito> casos = {
            {"400,000", "", " Escriba \"400000\" o \"400,000.00\" si son miles, o \"400.000\" si la coma es decimal."},
            {"2 000 000", ""},       {"250,000.00", "250000"},
            {"1,000,000", "1000000"}, {"300000,5", "300000.5"}, {"150.000,25", "150000.25"},
        };
        for (const Escrito& caso : casos) {
            SCOPED_TRACE(caso.texto);
            // Saves accumulate: a refused case is compared with whatever the previous accepted one
            // left, not with the initial 200000.
            const Rows antes = server.query(vigentes);
            std::unique_ptr<TPantallaPerfiles> f;
            if (linea.codigo == "RRVV") {
                // Each line opens its own screen class and then goes on through the common base,
                // so the steps after this branch are the same for both.
                auto vida = std::make_unique<TF_SETUP_Perfiles>();
                vida->FormShow();
                f = std::move(vida);
            } else {
                auto privada = std::make_unique<TF_SETUP_Perfiles_Priv>();
                privada->FormShow();
                f = std::move(privada);
            }
            // This holds in every round only if no earlier save replaced 100000.125 by something
            // that displays differently. The check on the stored value below is the stricter one.
            ASSERT_EQ(f->SG_Tramos->Cells[2][1].str(), "100,000.13");
            host.expectMessage("¿Desea modificar los tramos?", MsgDlgType::Confirmation).answer(ui::mrYes);
            f->BB_tramosClick();
            f->SG_Tramos->Cells[2][2] = caso.texto;
            host.expectMessage("¿Desea Guardar los nuevos tramos?", MsgDlgType::Confirmation).answer(ui::mrYes);
            // Both lines word the refusal alike and quote the text as typed, but the private one
            // shows it as an error and the other as information.
            if (caso.guardado.empty())
                host.expectMessage("Tramos inválidos. Revise.\rFila 2, columna Límite Superior (S/.): \"" +
                                       caso.texto + "\" no es un número." + caso.pista,
                                   linea.codigo == "RRVV" ? MsgDlgType::Information : MsgDlgType::Error);
            else
                host.expectMessage(linea.exito);
            f->BB_GuardarTramos->click();
            host.verifyAllShown();
            // An accepted save must leave the untouched first limit at 100000.125, not at its
            // displayed 100,000.13.
            EXPECT_EQ(server.query(vigentes),
                      caso.guardado.empty() ? antes : (Rows{{"100000.125"}, {caso.guardado}}));
        }
    }
}

TEST_F(NumerosPerfiles, ElLimiteDurationSeLeeDeUnaManera)
{
    // One screen serves all the cases, so it must also be able to return to editing after a
    // refusal.
    TF_SETUP_Perfiles_Priv f;
    f.FormShow();
    // "4,950" is refused here as well, but the advice offers only the decimal form. "0,500" is
    // accepted as 0.5, because a group of thousands cannot follow a lone zero. The currency sign
    // in "US$ 7.50" is dropped.
    const std::vector<Escrito> casos = {
        {"4,950", "", " Escriba \"4.950\" si la coma es decimal."},
        {"5 5", ""},
        {"1,5", "1.5"},
        {"12,25", "12.25"},
        {"US$ 7.50", "7.5"},
        {"0,500", "0.5"},
    };
    for (const Escrito& caso : casos) {
        SCOPED_TRACE(caso.texto);
        // The whole table is compared, not just the current row, so a refusal may neither add a
        // row nor retire one. Ordering makes the two snapshots comparable.
        const Rows antes = server.query("SELECT * FROM limites_duration ORDER BY 1");
        host.expectMessage("¿Desea modificar el limite de tramo de Duration?", MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        // Editing has to be opened again for each case, with its own confirmation, before the text
        // is replaced.
        f.BitBtn3Click();
        f.CE_LimiteDuration->Text = caso.texto;
        // The confirmation comes before the text is judged, so it is expected even for the texts
        // that end in a refusal.
        host.expectMessage("Grabara nuevo limite de tramo de Duration. ¿Desea Continuar?", MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        if (caso.guardado.empty())
            host.expectMessage("Limite de tramo Duration no es un numero valido. Revise.\rLimite de tramo Duration no "
                               "corresponde a un numero." + caso.pista,
                               MsgDlgType::Error);
        else
            host.expectMessage("Se ha guardado nuevo limite de tramos de Duration.");
        f.BitBtn2Click();
        host.verifyAllShown();
        if (caso.guardado.empty())
            EXPECT_EQ(server.query("SELECT * FROM limites_duration ORDER BY 1"), antes);
        else
            EXPECT_EQ(server.query("SELECT DURATION FROM limites_duration WHERE VIGENTE = 'S'"),
                      (Rows{{caso.guardado}}));
    }
}

}  // namespace
