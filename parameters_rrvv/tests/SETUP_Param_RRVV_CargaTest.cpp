// Showing a version of the life-annuity parameters, against a stand-in
// server that answers each query as the case says: the row-count rules,
// missing blocks, the anchoring rate, and the layouts.
#include <gtest/gtest.h>

#include <QTabWidget>

#include <algorithm>
#include <functional>
#include <memory>

#include "COT_GENERALES.h"
#include "ParamRRVVSupport.h"
#include "RecordingPeer.h"
#include "SETUP_Param_RRVV.h"
#include "ui/testing/ScriptedHost.h"

namespace {

using namespace param_prueba;
using namespace SETUP_Param_RRVV;

// Drives the parameter form through whole loads with scripted answers and checks the grids, edits
// and shared counters it leaves. Tests start from `VersionSimulada::Completa()`, remove, shorten
// or alter row sets keyed by statement name, and mostly hand the result to `consulta`, which
// installs it as the peer's script, picks the period and presses Consultar. The peer also records
// the statements sent, so `veces` can prove that a query was left out. Those records build up on
// one peer, which is why `nuevoPeer` must run before each independent case.
class CargaVersion : public ::testing::Test {
public:
    // Serves `version`, consults December 2026 version 1 and answers the
    // messages `mensajes` in order.
    void consulta(TF_SETUP_Param_RRVV& f, const VersionSimulada& version, const std::vector<std::string>& mensajes,
                  int anno = 2026, int mes = 12)
    {
        // The lambda holds its own copy of the version, so the script does not depend on the
        // caller's object and later edits to that object do not reach it. It is installed before
        // the period is picked, so any statement sent by the pick is answered from the same
        // version.
        peer->setScript([version](const RecordedCall& call) { return version.responde(call); });
        EligePeriodo(f, anno, mes, 1);
        // Expectations are queued before the click because the load raises its messages inside it.
        for (const std::string& m : mensajes) host.expectMessage(m);
        f.BB_ConsultarClick();
        host.verifyAllShown();
        // Checked here so that loads ending in a warning or stopping early are held to it as much
        // as complete ones.
        EXPECT_TRUE(host.hourglassBalanced());
    }

    // How many times the statement was sent since the last reset.
    int veces(const std::string& sentencia) const
    {
        // Kept in a local so that begin and end belong to the same container. The comparison is on
        // whole strings: a name given without its ":" suffix does not count one recorded with it.
        const auto s = peer->sequence();
        return static_cast<int>(std::count(s.begin(), s.end(), sentencia));
    }

    // A stand-in server that has seen no call yet.
    void nuevoPeer()
    {
        // The client was built on a reference to the old peer, so it goes first; replacing the
        // peer destroys the old one. On the first call both pointers are empty and the reset does
        // nothing.
        cliente.reset();
        peer = std::make_unique<RecordingPeer>();
        cliente = std::make_unique<ClientePeer>(*peer);
    }

protected:
    // Gives the tests that run a single case their peer; the table test calls `nuevoPeer` again
    // for each case.
    void SetUp() override { nuevoPeer(); }

    // Declared before the client so that it is destroyed after it, since the client refers to the
    // peer.
    std::unique_ptr<RecordingPeer> peer;
    std::unique_ptr<ClientePeer> cliente;
    ui::ScriptedHost host;
};

// Runs each row of the table as a separate load: `cambia` edits a complete version, `mensajes`
// lists the messages the load must show, in order, and `revisa` checks the screen.
TEST_F(CargaVersion, ReglasDeLaCarga)
{
    const std::string inflacion = "Problemas de datos de inflacion. Avise al Administrador";
    // `revisa` receives the fixture as well as the form, so a case can also count the statements
    // sent.
    struct Caso {
        std::string nombre;
        std::function<void(VersionSimulada&)> cambia;
        std::vector<std::string> mensajes;
        std::function<void(TF_SETUP_Param_RRVV&, CargaVersion&)> revisa;
    };
    const std::vector<Caso> casos = {
        {"completa", [](VersionSimulada&) {}, {},
         [](TF_SETUP_Param_RRVV& f, CargaVersion& t) {
             // Cells are addressed by column, then row. Column 1 carries the row's own number, so
             // row 60 reads "60".
             EXPECT_EQ(f.SG_RI->Cells[1][60].str(), "60");
             EXPECT_EQ(f.SG_RI->Cells[2][1].str(), "3.0100");   // "TMS/." expected
             EXPECT_EQ(f.SG_RI->Cells[3][1].str(), "3.5100");   // "TMUS$"
             EXPECT_EQ(f.SG_RI->Cells[4][1].str(), "5.0100");   // "TMS/.Aj."
             EXPECT_EQ(f.SG_RI->Cells[6][1].str(), "3.0100");   // hidden copy
             EXPECT_EQ(f.SG_RI_MIN->Cells[3][2].str(), "2.5200");
             EXPECT_EQ(f.SG_RI_MAX->Cells[4][60].str(), "6.6000");
             EXPECT_EQ(f.SG_RI_Patrimonio->Cells[2][1].str(), "6.0100");  // Mínima
             EXPECT_EQ(f.SG_RI_Patrimonio->Cells[3][1].str(), "7.0100");  // Esperada
             EXPECT_EQ(f.SG_CPK->Cells[2][1].str(), "6.6");
             EXPECT_EQ(f.SG_CPK->Cells[4][10].str(), "9.5");
             EXPECT_EQ(f.SG_Inflacion->Cells[2][20].str(), "2.70");
             EXPECT_EQ(f.SG_GastoAdmin->Cells[2][20].str(), "0.800");
             EXPECT_EQ(f.SG_Escudo->Cells[2][60].str(), "14.50");
             // One heading row plus one row for each of the four AFP, so row 4 is the last.
             EXPECT_EQ(f.SG_AFP->RowCount, 5);
             EXPECT_EQ(f.SG_AFP->Cells[1][4].str(), "PROFUTURO AFP");
             EXPECT_EQ(f.SG_AFP->Cells[3][4].str(), "AFPROF");
             EXPECT_EQ(f.SG_Rentabilidad_AFP->Cells[3][10].str(), "6.20");
             EXPECT_EQ(Total_NoCotiza, 2);
             EXPECT_EQ(f.SG_NoCotiza->Cells[1][1].str(), "TMUS$Aj.");
             EXPECT_EQ(f.TE_Usuario->Text.get(), "Administrador del Sistema");
             EXPECT_EQ(f.TE_Fecha->Text.get(), "17/12/2026 09:15:00");
             EXPECT_EQ(f.CE_GastosSep->Text.get(), "4,950.00");
             EXPECT_EQ(f.CE_GastoContrib->Text.get(), "0.000125");
             EXPECT_EQ(f.CE_LimiteHijo_1->Text.get(), "18");
             EXPECT_EQ(f.CE_TasaAncla_SolNominales->Text.get(), "5.10");
             EXPECT_EQ(f.CE_TM_DolaresNom->Text.get(), "0.50");
             EXPECT_EQ(f.CE_Tasaajuste_Sol->Text.get(), "2.10");
             EXPECT_EQ(f.Tasa_Merc_Sob_Dol->Text.get(), "2.98");
             EXPECT_EQ(f.Tasa_Merc_Jub_VAC->Text.get(), "3.41");
             EXPECT_EQ(f.RXDBLK_FormaCalc->ItemIndex, 1);
             EXPECT_EQ(f.CB_CalculoReservas->ItemIndex, 3);
             EXPECT_EQ(f.TR_EERR->ItemIndex, 2);
         }},
        {"diez años de inflación", [](VersionSimulada& v) { v.filas["Q_SelInflacion"] = VersionSimulada::Inflacion(10); },
         {},
         [](TF_SETUP_Param_RRVV& f, CargaVersion&) {
             // Ten rows are accepted without a message and the tenth is carried forward: rows 10
             // and 20 both read 2.60, where twenty rows gave 2.70. The numbering in column 1 still
             // goes on past row 10.
             EXPECT_EQ(f.SG_Inflacion->Cells[2][10].str(), "2.60");
             EXPECT_EQ(f.SG_Inflacion->Cells[1][11].str(), "11");
             EXPECT_EQ(f.SG_Inflacion->Cells[2][20].str(), "2.60");
             EXPECT_EQ(f.SG_GastoAdmin->Cells[2][20].str(), "0.900");
         }},
        {"quince años de inflación",
         [](VersionSimulada& v) { v.filas["Q_SelInflacion"] = VersionSimulada::Inflacion(15); }, {inflacion},
         [](TF_SETUP_Param_RRVV& f, CargaVersion&) {
             // Fifteen rows are carried forward in the same way, 2.65 in rows 15 and 16, but
             // unlike ten they also raise the inflation message.
             EXPECT_EQ(f.SG_Inflacion->Cells[2][15].str(), "2.65");
             EXPECT_EQ(f.SG_Inflacion->Cells[2][16].str(), "2.65");
             EXPECT_EQ(f.SG_GastoAdmin->Cells[2][20].str(), "0.850");
         }},
        {"sin inflación", [](VersionSimulada& v) { v.filas.erase("Q_SelInflacion"); }, {},
         [](TF_SETUP_Param_RRVV& f, CargaVersion&) {
             // No rows at all is not treated as a fault: the rows are still numbered, inflation
             // reads 0.00 and the expense column stays at 1.000 instead of falling to 0.800 by row
             // 20.
             EXPECT_EQ(f.SG_Inflacion->Cells[1][1].str(), "1");
             EXPECT_EQ(f.SG_Inflacion->Cells[2][1].str(), "0.00");
             EXPECT_EQ(f.SG_GastoAdmin->Cells[2][20].str(), "1.000");
         }},
        {"sin rentabilidad de patrimonio", [](VersionSimulada& v) { v.filas.erase("Q_SelRentabPatri_New"); }, {},
         [](TF_SETUP_Param_RRVV& f, CargaVersion&) {
             EXPECT_EQ(f.SG_RI_Patrimonio->Cells[1][60].str(), "60");
             for (int col = 2; col <= 4; ++col) EXPECT_EQ(f.SG_RI_Patrimonio->Cells[col][1].str(), "0.0000");
         }},
        {"sin curva", [](VersionSimulada&) {}, {},
         [](TF_SETUP_Param_RRVV& f, CargaVersion& t) {
             // The complete version already leads to no curve, so this case changes nothing. The
             // grid is still numbered to 1332, with "-" in place of rates.
             EXPECT_EQ(f.SG_TASA_DESC->Cells[1][1332].str(), "1332");
             EXPECT_EQ(f.SG_TASA_DESC->Cells[2][1].str(), "-");
             EXPECT_EQ(f.SG_TASA_DESC->Cells[4][1332].str(), "-");
             // Zero calls means the load skips the query, not that it was sent and came back
             // empty.
             EXPECT_EQ(t.veces("Q_Sel_TasasReserva"), 0);
         }},
        {"tres AFP", [](VersionSimulada& v) { v.AFPs(3); }, {},
         [](TF_SETUP_Param_RRVV& f, CargaVersion&) {
             // Three AFP give 1 + 3 rows here, and 2 + 3 columns in the returns grid, whose first
             // two columns belong to no AFP. The last AFP is therefore in column 4.
             EXPECT_EQ(f.SG_AFP->RowCount, 4);
             EXPECT_EQ(f.SG_Rentabilidad_AFP->ColCount, 5);
             EXPECT_EQ(f.SG_Rentabilidad_AFP->Cells[4][0].str(), "PRIMA AFP");
             EXPECT_EQ(f.SG_Rentabilidad_AFP->ColWidths[4], 110);
         }},
        {"AFP sin rentabilidades", [](VersionSimulada& v) { v.filas.erase("Q_RentAFP:AFPRIM"); }, {},
         [](TF_SETUP_Param_RRVV& f, CargaVersion&) {
             // The part of the key after the colon picks one AFP, so only its answer is missing.
             // Its column stays, filled with zeros down to row 10.
             EXPECT_EQ(f.SG_Rentabilidad_AFP->Cells[4][1].str(), "0.00");
             EXPECT_EQ(f.SG_Rentabilidad_AFP->Cells[4][10].str(), "0.00");
         }},
        {"usuario desconocido",
         [](VersionSimulada& v) { v.filas["Q_Datos_GruposValidos"][0][3] = "1"; }, {},
         [](TF_SETUP_Param_RRVV& f, CargaVersion&) {
             // Only one field of the version's row was changed, yet user and date both fall back
             // to the text, whose leading space is part of it.
             EXPECT_EQ(f.TE_Usuario->Text.get(), " Sin Informacion");
             EXPECT_EQ(f.TE_Fecha->Text.get(), " Sin Informacion");
         }},
        {"CPK incompleto y rentabilidad corta",
         [](VersionSimulada& v) {
             // Nine CPK rows and fifty-nine return rows are one short of complete. The messages
             // follow the order of the load (returns, CPK, tax shield), not the order of these
             // edits.
             v.filas["Q_SelCPK"].resize(9);
             v.filas.erase("Q_CPK_Ajust");
             v.filas["Q_SelRentab_New"].resize(59);
             v.filas["Q_SelEscudo"].resize(30);
         },
         {"Problemas de datos en Rentabilidad de Inversiones. Avise al Administrador",
          "Problemas de datos en CPK. Avise al Administrador",
          "Problemas de datos de escudo tributario. Avise al Administrador"},
         [](TF_SETUP_Param_RRVV& f, CargaVersion&) {
             // Row 60 is the one cut off, and it shows a formatted zero, not a blank.
             EXPECT_EQ(f.SG_RI->Cells[2][60].str(), "0.0000");
             EXPECT_EQ(f.SG_CPK->Cells[4][1].str(), "0");
         }},
    };
    // Peer, version and form are new on each turn, or `veces` would also count statements from
    // earlier cases. The form ends with its turn, before the next `nuevoPeer` replaces the client.
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        nuevoPeer();
        VersionSimulada version = VersionSimulada::Completa();
        caso.cambia(version);
        TF_SETUP_Param_RRVV f;
        consulta(f, version, caso.mensajes);
        caso.revisa(f, *this);
        // Asked of each case, so a load that only warns must still finish in consult mode.
        EXPECT_EQ(f.TE_ModalidadTrabajo->Text.get(), "  Consultar");
    }
}

TEST_F(CargaVersion, NingunaCargaVeCeldasDeOtra)
{
    // A first load with every block, then one without equity, inflation,
    // currencies not quoted and AFP returns: nothing of the first remains.
    TF_SETUP_Param_RRVV f;
    // Both loads use the same form, since leftovers can only show on a screen that was already
    // filled.
    consulta(f, VersionSimulada::Completa(), {});
    VersionSimulada vacia = VersionSimulada::Completa();
    vacia.filas.erase("Q_SelRentabPatri_New");
    vacia.filas.erase("Q_NoCotiza");
    vacia.filas.erase("Q_SelInflacion");
    // The one AFP left also loses its returns, so its column must show zeros and not the figures
    // of the first load.
    vacia.AFPs(1);
    vacia.filas.erase("Q_RentAFP:AFHABI");
    consulta(f, vacia, {});
    EXPECT_EQ(f.SG_RI_Patrimonio->Cells[3][1].str(), "0.0000");
    EXPECT_EQ(Total_NoCotiza, 0);
    for (int fila = 0; fila < f.SG_NoCotiza->RowCount; ++fila) EXPECT_EQ(f.SG_NoCotiza->Cells[0][fila].str(), "");
    EXPECT_EQ(f.SG_Inflacion->Cells[2][20].str(), "0.00");
    EXPECT_EQ(f.SG_AFP->RowCount, 2);
    EXPECT_EQ(f.SG_Rentabilidad_AFP->ColCount, 3);
    EXPECT_EQ(f.SG_Rentabilidad_AFP->Cells[2][1].str(), "0.00");
}

TEST_F(CargaVersion, SinTasaDeAnclajeAvisaYCierraAlTerminar)
{
    VersionSimulada version = VersionSimulada::Completa();
    // The key joins the statement and a currency, so the row is missing for that currency alone.
    version.filas.erase("Q_SelParam_Adicionales:TMS/.Aj.");
    TF_SETUP_Param_RRVV f;
    // Without this the form would be invisible from the start and the check that it closed would
    // prove nothing.
    f.show();
    consulta(f, version, {"Problemas en la Tasa de Anclaje. Avise al Administrador."});
    EXPECT_FALSE(f.isVisible());
    // The load went on: the values after the missing row are shown.
    EXPECT_EQ(f.CE_TasaAnc_USDAjust->Text.get(), "2.95");
    EXPECT_EQ(f.CE_TD_Soles->Text.get(), "3.50");
}

TEST_F(CargaVersion, EditarTrasUnaCargaFallidaQuedaDeSoloLectura)
{
    VersionSimulada version = VersionSimulada::Completa();
    // A statement listed in `fallan` fails, which is different from erasing its rows, where the
    // query simply finds nothing.
    version.fallan = {"Q_SelCPK"};
    // Prepares the last check, which expects `TR_EERR` at 0; the complete version shows 2.
    version.filas["Q_SelParam"][0][25] = "0";
    // The script is set by hand because `consulta` presses Consultar, and this test needs the load
    // that Editar starts.
    peer->setScript([version](const RecordedCall& call) { return version.responde(call); });
    TF_SETUP_Param_RRVV f;
    EligePeriodo(f, 2026, 12, 1);
    host.expectBox("Problemas para recuperar la informacion");
    f.BB_EditarClick();
    host.verifyAllShown();
    // Mode 1 is consult and 2 is edit. A failed load must not reach 2, and the locked controls
    // below have to agree with it.
    EXPECT_EQ(ConsEdit, 1);
    EXPECT_TRUE(f.CE_TD_Soles->ReadOnly);
    EXPECT_FALSE(f.GB5->isEnabled());
    EXPECT_FALSE(f.RX_Monedas->isEnabled());
    EXPECT_FALSE(f.BB_Actualizar->isEnabled());
    EXPECT_FALSE(f.BB_Grabar->isEnabled());
    EXPECT_FALSE(GrabarParam);
    EXPECT_EQ(f.TR_EERR->ItemIndex, 0) << "no edit, no change of the result statement";
}

TEST_F(CargaVersion, SinLosDatosDeLaVersionSeAvisaYNadaSeEscribe)
{
    VersionSimulada version = VersionSimulada::Completa();
    version.fallan = {"Q_Datos_GruposValidos"};
    TF_SETUP_Param_RRVV f;
    consulta(f, version, {"Problemas para obtener los datos. Informe al Administrador"});
    EXPECT_TRUE(host.shownUnderHourglass().empty());
    EXPECT_EQ(veces("Q_SelRentab_New"), 0) << "the blocks after it are not read";
    EXPECT_EQ(f.TE_Usuario->Text.get(), "");
    EXPECT_EQ(f.SG_RI->Cells[2][1].str(), "");
    EXPECT_EQ(f.TE_ModalidadTrabajo->Text.get(), "  Consultar");
    // `rfind` from position 0 can match only at the start, so this says that no recorded name
    // begins with "Q_Ins".
    for (const std::string& s : peer->sequence()) EXPECT_EQ(s.rfind("Q_Ins", 0), std::string::npos) << s;
    EXPECT_EQ(veces("Q_Update_inicia"), 0);
}

TEST_F(CargaVersion, DisenoSegunElPeriodo)
{
    struct Caso {
        int anno, mes;
        bool antiguo;
    };
    // The two months on either side of the change: November 2018 still has the old layout,
    // December 2018 the new one.
    for (const Caso& caso : {Caso{2018, 11, true}, Caso{2018, 12, false}}) {
        SCOPED_TRACE(caso.mes);
        TF_SETUP_Param_RRVV f;
        f.show();
        consulta(f, VersionSimulada::Completa(), {}, caso.anno, caso.mes);
        // `isHidden` tells whether the control itself was hidden, so controls on tab pages that
        // are not in front are judged correctly; `isVisible` would be false for them.
        EXPECT_EQ(!f.SG_CPK->isHidden(), caso.antiguo);
        EXPECT_EQ(!f.Label2->isHidden(), caso.antiguo);
        EXPECT_EQ(!f.CE_TM_Soles->isHidden(), caso.antiguo);
        EXPECT_EQ(!f.CE_TasaAncla_SolNominales->isHidden(), caso.antiguo);
        EXPECT_EQ(!f.CB_CalculoTasaCosto->isHidden(), caso.antiguo);
        // A hidden tab keeps its index, so 5 and 2 name the same pages in both layouts.
        EXPECT_EQ(f.PageControl2->isTabVisible(5), !caso.antiguo);
        EXPECT_EQ(f.PageControl2->tabText(2).toStdString(),
                  caso.antiguo ? "Monedas No Cotiz - CPK " : "Monedas No Cotiz");
    }
}

}  // namespace
