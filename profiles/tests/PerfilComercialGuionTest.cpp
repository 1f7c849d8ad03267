// The commercial hierarchy's statements against a recording peer, both
// lines: associating and ending in order, refused steps and commits, and a
// raised error; more than 100 agents are all offered.
#include <gtest/gtest.h>

#include <filesystem>

#include "COT_GENERALES.h"
#include "LeeLibro.h"
#include "COT_AsocSuperAgente.h"
#include "PRIV_AsocSuperAgente_Priv.h"
#include "PerfilesSupport.h"
#include "SETUP_PRIV_PerfilComercial.h"
#include "SETUP_PerfilComercial.h"
#include "ui/testing/ScriptedHost.h"

namespace {

using Texts = std::vector<std::string>;
using ui::MsgDlgType;
using namespace perfiles_prueba;

// Message for a statement or commit that the server refuses. An error raised during the
// association gives a different one.
const std::string kFalla = "No se pudo actualizar la informacion.";

// The parameter chooses the line: 0 for the first, 1 for the private one. No database is involved:
// the peer answers from `guion` and records each request, so the tests can check the exact order
// and the parameters sent. The two kinds of failure are set through `guion.rechaza`, a refusal,
// and `falla`, a raised error.
class PerfilComercial_Guion : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        peer.setScript([this](const RecordedCall& call) {
            // `falla` is looked at before `guion`, and through `this` at the time of each call, so
            // a test can set it midway and affect the requests that follow.
            if (Sentencia(call) == falla) return PeerAnswer::error("servidor caído");
            return guion.responde(call);
        });
        // This number has to turn up as the author of both new and ended associations. It is a
        // global, so TearDown puts it back to 0 for other tests.
        UsuarioConectado = 9;
        std::vector<std::vector<std::string>> agentes;
        // Ids 100 to 229 make 130 agents, above the hundred that a limited list might stop at.
        // Index i corresponds to id 100 + i.
        for (int id = 100; id < 230; ++id) agentes.push_back({std::to_string(id), "AGENTE " + std::to_string(id)});
        // Answers are keyed by the statement name of the line under test. The 11 in the last row
        // is the association's own number, which ending it must send back.
        guion.consultas = {{n("Q_CodGeren"), {{"3", "JORGE"}}},
                           {n("Q_CodSuper"), {{"2", "MARIA"}}},
                           {n("Q_CodAgen"), agentes},
                           {n("Q_SelAgen"), {{"11", "2", "4", "LUCIA"}}}};
    }
    void TearDown() override { UsuarioConectado = 0; }

    // The private line's statements carry the suffix "_Priv". The transaction and date statements
    // are common to both lines and are named without this helper.
    std::string n(const std::string& nombre) const { return GetParam() == 0 ? nombre : nombre + "_Priv"; }
    std::unique_ptr<TPantallaPerfilComercial> pantalla() const
    {
        if (GetParam() == 0) return std::make_unique<TF_SETUP_PerfilComercial>();
        return std::make_unique<TF_SETUP_PRIV_PerfilComercial>();
    }
    // Associates agent 129 with supervisor 2 through the line's dialog;
    // `mensaje` is what it says ("" nothing); answers whether it closed.
    bool asocia(TPantallaPerfilComercial& f, const std::string& mensaje, MsgDlgType tipo = MsgDlgType::Information)
    {
        // The lambda fills this in by reference while the dialog is open. That is sound because
        // the click below returns only after the dialog has ended.
        bool cerrado = false;
        const auto drive = [&](TDialogoSuperAgente& d) {
            EXPECT_EQ(d.RXDBLK_Agente->Items.Count(), 130) << "every agent answered";
            d.RXDBLK_Superv->ItemIndex = 0;
            // The last of the 130 entries, whose id is 100 + 129 = 229, the value the recorded
            // requests must show.
            d.RXDBLK_Agente->ItemIndex = 129;
            host.expectMessage("¿Seguro desea establecer esta asociación?", MsgDlgType::Confirmation)
                .answer(ui::mrYes);
            if (!mensaje.empty()) host.expectMessage(mensaje, tipo);
            d.BB_AgregarClick();
            cerrado = d.ModalResult == ui::mrOk;
        };
        // The expectation names the concrete dialog class, so opening the other line's dialog
        // would not satisfy it.
        if (GetParam() == 0)
            host.expectModal<TF_COT_AsocSuperAgente>(drive);
        else
            host.expectModal<TF_PRIV_AsocSuperAgente_Priv>(drive);
        f.BB_AgregarAgenClick();
        host.verifyAllShown();
        return cerrado;
    }
    // Picks supervisor 2 and ends the association of the grid's row 1.
    void termina(TPantallaPerfilComercial& f, const std::string& mensaje)
    {
        f.FormShow();
        f.RXDBLK_Superv->ItemIndex = 0;
        f.RXDBLK_SupervClick();
        f.DBG2->Row = 1;
        // Setting the row does not enable the command to end an association; the grid's click
        // handler does, so it is emitted by hand.
        emit f.DBG2->OnClick();
        host.expectMessage("¿Seguro desea Eliminar esta asociación?", MsgDlgType::Confirmation).answer(ui::mrYes);
        if (!mensaje.empty()) host.expectMessage(mensaje);
        f.BB_BorrarAgenClick();
        host.verifyAllShown();
    }
    Texts desde(std::size_t inicio) const
    {
        // Names of the requests from position `inicio` on. It must not exceed the number recorded
        // so far, since it is used as an iterator offset.
        const Texts todas = Nombres(Peticiones(peer));
        return Texts(todas.begin() + inicio, todas.end());
    }

    // The peer and its script come before the client that uses them, so they are still alive when
    // the client is destroyed.
    RecordingPeer peer;
    Guion guion;
    std::string falla;
    ClientePeer cliente{peer};
    ui::ScriptedHost host;
};

TEST_P(PerfilComercial_Guion, AsociarYTerminarEnOrden)
{
    auto f = pantalla();
    // Creating the screen is enough to send these two queries; it has not been shown yet.
    EXPECT_EQ(desde(0), (Texts{n("Q_CodGeren"), n("Q_CodSuper")}));
    EXPECT_TRUE(asocia(*f, ""));
    const std::vector<Peticion> enviadas = Peticiones(peer);
    // Counting from the start, the agent list is request 2, the check for an existing boss 3, the
    // begin 4, the date 5, the insert 6 and the commit 7. The check precedes the transaction, and
    // the date is asked for inside it.
    EXPECT_EQ(desde(2), (Texts{n("Q_CodAgen"), n("Q_ExisteRel"), "Q_Update_inicia", "Q_FechaSystem", n("Q_InsRelac"),
                               "Q_Update_Acepta"}));
    // The check sends only the subordinate, because any current boss blocks the association, not
    // just the chosen one.
    EXPECT_EQ(enviadas[3].pares, (std::vector<std::pair<std::string, std::string>>{{"ID_USUARIOSUB", "229"}}));
    // Pairs are compared in order as well as by value. A new association is sent as valid and
    // already carries values in its end fields, user 1 and a date in 1899.
    EXPECT_EQ(enviadas[6].pares, (std::vector<std::pair<std::string, std::string>>{
                                     {"ID_USUARIOJEF", "2"},
                                     {"ID_USUARIOSUB", "229"},
                                     {"ID_USUARIOING", "9"},
                                     {"FECHA_ING", "17/12/2026 10:00:00"},
                                     {"ID_USUARIOELIM", "1"},
                                     {"FECHA_ELIM", "01/01/1899"},
                                     {"ID_VALIDO", "S"}}));

    const std::size_t inicio = Peticiones(peer).size();
    termina(*f, "");
    // Ending reads the list first, changes it inside a transaction and, once committed, reads it
    // again to refresh the grid.
    EXPECT_EQ(desde(inicio), (Texts{n("Q_SelAgen"), "Q_Update_inicia", "Q_FechaSystem", n("Q_ModRelac"),
                                    "Q_Update_Acepta", n("Q_SelAgen")}));
    // Three requests after `inicio`, past the list, the begin and the date, comes the statement
    // that ends the association. Its CORR of 11 is taken from the row picked in the grid.
    const Peticion fin = Peticiones(peer)[inicio + 3];
    EXPECT_EQ(fin.pares, (std::vector<std::pair<std::string, std::string>>{
                             {"CORR", "11"}, {"USUARIO_ELIM", "9"}, {"FECHA", "17/12/2026 10:00:00"}}));
    EXPECT_FALSE(f->BB_BorrarAgen->isEnabled());
}

TEST_P(PerfilComercial_Guion, UnPasoOUnCommitRechazadoDeshaceYElDialogoSigueAbierto)
{
    auto f = pantalla();
    // One failure at each stage: begin, insert and commit. All go through the same screen, so a
    // failed attempt must not spoil the next.
    for (const std::string rechazado : {"Q_Update_inicia", "Q_InsRelac", "Q_Update_Acepta"}) {
        SCOPED_TRACE(rechazado);
        const std::string nombre = rechazado == "Q_InsRelac" ? n(rechazado) : rechazado;
        // The name is captured by value because `guion` keeps the function after this round's
        // local variable is gone.
        guion.rechaza = [nombre](const std::string& enviado, int) {
            return enviado == nombre ? std::string("SQL rechazado") : std::string();
        };
        EXPECT_FALSE(asocia(*f, kFalla));
        // A rollback is the last request in each case, even when the begin itself was refused.
        EXPECT_EQ(Nombres(Peticiones(peer)).back(), "Rollback_Transaction");
    }

    // A refused end: the message, no reload, the command stays.
    guion.rechaza = [this](const std::string& enviado, int) {
        return enviado == n("Q_ModRelac") ? std::string("SQL rechazado") : std::string();
    };
    termina(*f, kFalla);
    // With the rollback last, the list was not read again, so the grid still shows the association
    // and it can be tried again.
    EXPECT_EQ(Nombres(Peticiones(peer)).back(), "Rollback_Transaction");
    EXPECT_TRUE(f->BB_BorrarAgen->isEnabled());

    // A raised error while associating.
    guion.rechaza = {};
    // The refusal is cleared first, so that the raised error is the only failure at work.
    falla = n("Q_InsRelac");
    EXPECT_FALSE(asocia(*f, "No es posible grabar los datos de esta Asociación.", MsgDlgType::Error));
    EXPECT_EQ(Nombres(Peticiones(peer)).back(), "Rollback_Transaction");
}

TEST_P(PerfilComercial_Guion, ConElUsuario1SoloSeEscribenTituloYEncabezados)
{
    // The highest user id sets how far the download goes; with 1 there are no relations to ask
    // for.
    guion.consultas["Q_Max_Usuario"] = {{"1"}};
    auto f = pantalla();
    // The line is part of the name, so the two instances of this test do not share a workbook.
    const auto libro = std::filesystem::temp_directory_path() /
                       ("relaciones_" + std::to_string(GetParam()) + "_" +
                        std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".xlsx");
    // A leftover workbook has to go first, because the download refuses a name that already
    // exists.
    std::filesystem::remove(libro);
    host.expectMessage("Descargará la informacion a Excel. ¿Desea continuar?", MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    host.expectSave().choose(libro);
    host.expectMessage("La información se ha descargado en forma exitosa.");
    f->BB_DescargarClick();
    host.verifyAllShown();
    EXPECT_EQ(desde(2), (Texts{"Q_Max_Usuario"}));
    const std::map<std::string, std::string> hoja = LeeHoja(libro);
    // Exactly the title and two headings are written, so an empty download still gives a readable
    // sheet.
    EXPECT_EQ(hoja.size(), 3u);
    EXPECT_EQ(hoja.at("C4"), "Subalterno");
    std::filesystem::remove(libro);
}

// The generator gives the instances readable names instead of the numbers 0 and 1.
INSTANTIATE_TEST_SUITE_P(Lineas, PerfilComercial_Guion, ::testing::Values(0, 1),
                         [](const auto& info) { return std::string(info.param == 0 ? "vida" : "privada"); });

}  // namespace
