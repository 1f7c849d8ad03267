// Every number field of the reserve parameters, typed key by key in a
// correction and saved against a real server: what the field's kind reads
// is what is stored; anything else is refused naming the field and why.
#include <gtest/gtest.h>

#include "COT_GENERALES.h"
#include "CampoNumero.h"
#include "CamposPrueba.h"
#include "SETUP_RES_Param.h"
#include "SesionPrueba.h"
#include "TestServer.h"
#include "ui/testing/ScriptedHost.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Types sample texts into the number fields of a form opened for correction, saves, and compares
// the database with what LeeCampo read from the field. The expected result is therefore worked out
// per text and not listed in a table. DestinoDe links a control's name to the column and currency
// rows to look at. A second test checks that typing another month clears the values shown until
// that month is consulted.
const std::string Grabada = "Información grabada correctamente";
const std::string NoEsNumero = "Alguno de los datos ingresados no corresponde a un numero. Revise y vuelva a intentar";
// A number the field does not take is no "non-number".
const std::string NoEsValido = "Alguno de los datos ingresados no es valido. Revise y vuelva a intentar";

// The column a field fills and the currency rows it fills it in.
struct Destino {
    std::string columna;
    std::vector<std::string> monedas;
};

// Control names outside the three fixed ones must follow the pattern noted below, because the
// pieces are cut by position.
Destino DestinoDe(const std::string& control)
{
    const std::vector<std::string> todas = {"TMS/.", "TMUS$Aj.", "TMUS$", "TMS/.Aj."};
    if (control == "CE_GastosSep") return {"GASTO_SEPELIO", todas};
    if (control == "CE_LimiteHijo_1") return {"EDADLIMITEHIJOS", todas};
    if (control == "CE_Tas_Aj") return {"TASA_AJUSTE", todas};
    // Tasa_Merc_<beneficio>_<columna>
    const std::string beneficio = control.substr(10, 3);
    // In "Tasa_Merc_Jub_VAC" the prefix takes 10 characters, "Jub" sits at 10 to 12 and "VAC"
    // starts at 14, which gives TASA_JUB in the row "TMS/.".
    const std::string columna = control.substr(14);
    const std::string campo = beneficio == "Jub" ? "TASA_JUB" : beneficio == "Inv" ? "TASA_INV" : "TASA_SOB";
    if (columna == "VAC") return {campo, {"TMS/."}};
    // One dollar field fills two currency rows, so both have to be checked after a save.
    if (columna == "Dol") return {campo, {"TMUS$Aj.", "TMUS$"}};
    return {campo, {"TMS/.Aj."}};
}

TEST(ReservasCampos, CadaCampoGuardaLoQueLeeOLoRechazaNombrandolo)
{
    zoztest::TestServer server;
    SesionPrueba sesion{server};
    ui::ScriptedHost host;
    // Returns one row per currency, in the order of `monedas`, from the group that is current at
    // the time of the call. A currency without a row makes at(0) throw.
    auto guardados = [&server](const Destino& d) {
        Rows filas;
        for (const std::string& moneda : d.monedas)
            filas.push_back(server
                                .query("SELECT " + d.columna + " FROM res_param WHERE ID_MONEDA = '" + moneda +
                                       "' AND ID_GRUPO_PARAM = (SELECT ID_GRUPO_PARAM FROM res_grupos_validos "
                                       "WHERE ID_VIGENTE = 'S')")
                                .at(0));
        return filas;
    };
    int probados = 0;
    // This form only supplies the list of fields and their names; the typing is done in a new form
    // for each text.
    TF_SETUP_RES_Param molde;
    for (ui::TEdit* molde_campo : CamposNumero(&molde)) {
        const std::string control = molde_campo->objectName().toStdString();
        const Destino destino = DestinoDe(control);
        ++probados;
        for (const std::string& texto : TecleosNumero(molde_campo)) {
            SCOPED_TRACE(control + " '" + texto + "'");
            TF_SETUP_RES_Param f;
            f.show();
            f.FormShow();
            f.BB_ConsultarClick();
            f.Btn_EditarClick();
            host.verifyAllShown();
            // The field found in `molde` belongs to another form, so its counterpart is looked up
            // by object name.
            auto* campo = f.findChild<ui::TEdit*>(QString::fromStdString(control));
            Teclea(campo, texto);
            // If the key handling dropped a character, the rest would test a different text from
            // the one in the trace.
            ASSERT_EQ(campo->Text.get(), texto) << "typed as typed";
            const TLecturaNumero lectura = LeeCampo(campo);
            // Read again on each pass, because an accepted text stays stored and becomes the
            // starting value of the next one.
            const Rows previos = guardados(destino);
            const Rows grupos = server.query("SELECT * FROM res_grupos_validos ORDER BY ID_GRUPOS_VALIDOS");
            if (lectura) {
                host.expectMessage(Grabada, ui::MsgDlgType::Custom);
            } else {
                // `Leido` separates a number that the field does not accept from a text that is no
                // number at all; the reason follows on a second line.
                const std::string mensaje =
                    (lectura.Leido ? NoEsValido : NoEsNumero) + "\rCampo: " + RechazoCampo(campo, lectura);
                EXPECT_NE(mensaje.find(CampoNumero(campo)->Nombre), std::string::npos);
                host.expectMessage(mensaje, ui::MsgDlgType::Custom);
            }
            f.BB_GrabarClick();
            host.verifyAllShown();
            if (!lectura) {
                EXPECT_EQ(guardados(destino), previos) << "nothing stored";
                // A refused save must not open or alter a group either.
                EXPECT_EQ(server.query("SELECT * FROM res_grupos_validos ORDER BY ID_GRUPOS_VALIDOS"), grupos);
                continue;
            }
            // Each currency row must hold the same value, written as TextoNumero formats the
            // number read and not necessarily as it was typed.
            EXPECT_EQ(guardados(destino),
                      Rows(destino.monedas.size(), std::vector<std::string>{TextoNumero(*lectura.Valor)}));
        }
    }
    // Three single fields plus three benefits times three columns make 12, so a field missing from
    // the list is noticed.
    EXPECT_EQ(probados, 12);
}

TEST(ReservasCampos, OtroMesTecleadoVaciaLoMostradoHastaConsultarlo)
{
    zoztest::TestServer server;
    SesionPrueba sesion{server};
    ui::ScriptedHost host;
    TF_SETUP_RES_Param f;
    f.show();
    f.FormShow();
    const std::string mes = f.E_MES->Text.get();
    f.BB_ConsultarClick();
    host.verifyAllShown();
    // The values must be present first, or finding them empty later would prove nothing.
    ASSERT_FALSE(f.CE_GastosSep->Text.get().empty());
    ASSERT_TRUE(f.BB_Insert->isEnabled());

    // Another month typed key by key: the values of the month read go.
    Teclea(f.E_MES, "5");
    // The fields empty on typing alone, with no consult in between, so values of one month are
    // never shown under another.
    for (ui::TEdit* campo : CamposNumero(&f)) EXPECT_EQ(campo->Text.get(), "") << campo->objectName().toStdString();
    EXPECT_FALSE(f.BB_Insert->isEnabled()) << "no new month from values not shown";
    EXPECT_FALSE(f.Btn_Editar->isEnabled());
    EXPECT_FALSE(f.BB_Grabar->isEnabled());

    // Read for the month typed, they come back.
    Teclea(f.E_MES, mes);
    f.BB_ConsultarClick();
    host.verifyAllShown();
    EXPECT_FALSE(f.CE_GastosSep->Text.get().empty());
    EXPECT_TRUE(f.BB_Insert->isEnabled());
}

}  // namespace
