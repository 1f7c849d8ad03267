// A number typed in the reference-data dialogs is read one way and stored as
// the number it is, against a real server: typed key by key through the
// dialogs' key filter, a comma stays as typed; "3,8" is 3.8, "1,500,000"
// groups thousands, and "4,950" (one comma before three digits) is no number,
// refused with the dialog's own message and nothing stored. Every save path:
// exchange rates, price index, capital stock and equity, an AFP's rate.
#include <gtest/gtest.h>

#include <QTest>

#include <functional>
#include <string>
#include <vector>

#include "COT_GENERALES.h"
#include "SETUP_AgregarAFP.h"
#include "SETUP_CAP_SOCIAL.h"
#include "SETUP_Editar_CapSocial.h"
#include "SETUP_IPC.h"
#include "SETUP_InsertaIPC.h"
#include "SETUP_InsertaTC.h"
#include "SETUP_Inserta_Cap_Social.h"
#include "SETUP_TipoCambio.h"
#include "SesionPrueba.h"
#include "TestServer.h"
#include "ui/testing/ScriptedHost.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// What a case types into the dialog's value edits, and what follows: the
// refusal shown (nothing stored), or the row the server holds afterwards.
struct Caso {
    // One text for each edit, in the order the edits callback of revisa lists them.
    std::vector<std::string> tecleado;
    // Empty means the case is expected to be saved; revisa chooses its whole branch by this.
    std::string rechazo;
    // Compared only for saved cases. A refused case leaves it empty and is checked against the
    // rows found before it.
    Rows guardado;
};

// How the refusal of a lone comma before three digits says to write it.
std::string Como(const std::string& enteros, const std::string& decimales)
{
    // Como("4", "950") gives: Escriba "4950" o "4,950.00" si son miles, o "4.950" si la coma es
    // decimal. The leading space lets it be appended straight to the dialog's message.
    return " Escriba \"" + enteros + decimales + "\" o \"" + enteros + "," + decimales + ".00\" si son miles, o \"" + enteros +
           "." + decimales + "\" si la coma es decimal.";
}

// Each test supplies a table of cases, and revisa plays them in order against one server, with the
// messages scripted beforehand on the host.
class NumerosTecleados : public ::testing::Test {
protected:
    // Types each text into its edit as the user does, key by key.
    static void teclea(const std::vector<ui::TEdit*>& edits, const std::vector<std::string>& textos)
    {
        // textos must have at least as many entries as edits, since it is indexed by the edits'
        // count.
        for (std::size_t k = 0; k < edits.size(); ++k) {
            // The old value is cleared directly, but the new one is sent as key events so that it
            // passes through the dialog's key filter.
            edits[k]->Text = "";
            QTest::keyClicks(edits[k], QString::fromStdString(textos[k]));
            EXPECT_EQ(edits[k]->Text.get(), textos[k]) << "the edit shows what was typed";
        }
    }
    // Runs each case on a fresh dialog: a refusal leaves the dialog open and
    // `consulta` unchanged; a save answers Yes to `pregunta` (when the dialog
    // asks one) and shows `exito`.
    template <class Dialogo>
    void revisa(const std::vector<Caso>& casos, const std::string& pregunta, const std::string& exito,
                const std::string& consulta, const std::function<std::vector<ui::TEdit*>(Dialogo&)>& edits,
                const std::function<void(Dialogo&)>& graba, const std::function<void()>& limpia = {})
    {
        // Cases share the server, so a row stored by one is still there for the next unless limpia
        // removes it.
        for (const Caso& c : casos) {
            SCOPED_TRACE(::testing::PrintToString(c.tecleado));
            // Read before the dialog exists. For a refusal after a saved case this holds the saved
            // row, so "nothing is stored" means unchanged, not empty.
            const Rows antes = server.query(consulta);
            Dialogo d;
            // The edits callback may also prepare the dialog, as the AFP test does, and it runs
            // before the first key is typed.
            teclea(edits(d), c.tecleado);
            // The messages have to be scripted before graba runs, because the host answers them
            // while the save is under way. The question comes first, then the success message.
            if (c.rechazo.empty()) {
                if (!pregunta.empty())
                    host.expectMessage(pregunta, ui::MsgDlgType::Confirmation).answer(ui::mrYes);
                host.expectMessage(exito);
            } else {
                host.expectMessage(c.rechazo);
            }
            graba(d);
            // Fails the case if a scripted message was never shown, which catches a save that ends
            // silently.
            host.verifyAllShown();
            if (c.rechazo.empty()) {
                EXPECT_EQ(server.query(consulta), c.guardado);
            } else {
                EXPECT_EQ(d.ModalResult.get(), ui::mrNone) << "the dialog stays open";
                EXPECT_EQ(server.query(consulta), antes) << "nothing is stored";
            }
            // Runs after refused cases too, so it must do no harm when there is nothing to remove.
            if (limpia) limpia();
        }
    }

    // The session needs the server, so it is declared after it; being destroyed in reverse order,
    // it also ends first.
    zoztest::TestServer server;
    SesionPrueba sesion{server};
    ui::ScriptedHost host;
};

TEST_F(NumerosTecleados, TipoDeCambio)
{
    SETUP_TipoCambio::Seleccion = 4;
    SETUP_TipoCambio::MesSelect = 4;
    SETUP_TipoCambio::AnnoSelect = 2024;
    // The double space before "numero" is part of the dialog's text and must be kept, since the
    // expected message is the whole text.
    const std::string noCompra = "Tipo de Cambio de Compra no corresponde a un  numero.Intente nuevamente.";
    const std::string noVenta = "Tipo de Cambio de Venta no corresponde a un  numero.Intente nuevamente.";
    // A lone comma is decimal unless exactly three digits follow: "3,8150" is stored as 3.815,
    // while "3,815" is refused with both ways to write it. "3,8,1" is neither a decimal nor
    // grouped thousands, so it gets no suggestion. "3,8125" is read as a number but has four
    // decimals, one too many.
    const std::vector<Caso> casos = {
        {{"3,8", "3,81"}, "", {{"3.8", "3.81", "S"}}},
        {{"3.8", "3,8150"}, "", {{"3.8", "3.815", "S"}}},
        {{"4,950", "3.8"}, noCompra + Como("4", "950"), {}},
        {{"3,800", "3.8"}, noCompra + Como("3", "800"), {}},
        {{"3,8,1", "3.8"}, noCompra, {}},
        {{"3,8", "4,950"}, noVenta + Como("4", "950"), {}},
        {{"3,8", "3,815"}, noVenta + Como("3", "815"), {}},
        {{"3,8125", "3.8"}, "Tipo de Cambio de Compra tiene mas de 3 decimales.Intente nuevamente.", {}},
        {{"0,0", "3.8"}, "Error: Tipo de Cambio de Compra debe ser mayor a cero.", {}},
        {{"-3.8", "3.8"}, "Error: Tipo de Cambio de Compra debe ser mayor a cero.", {}},
        {{"3.8", "3 8"}, noVenta, {}},
    };
    revisa<TF_SETUP_InsertaTC>(
        casos, "Grabara el Tipo de Cambio del 4 Abril de 2024. ¿Desea Continuar?",
        "La información se actualizó correctamente.",
        "SELECT TC_COMPRA, TC, ID_VIGENTE FROM tipo_cambio WHERE ANNO = 2024 AND MES = 4 AND DIA = 4 AND ID_VIGENTE = 'S'",
        [](TF_SETUP_InsertaTC& d) { return std::vector<ui::TEdit*>{d.CE_TCNuevo, d.CE_TCNuevoVenta}; },
        [](TF_SETUP_InsertaTC& d) {
            // Called after the typing here, so it must leave the edits as they are for the stored
            // rows to match.
            d.FormShow();
            d.BB_GrabarClick();
        });
}

TEST_F(NumerosTecleados, IPC)
{
    SETUP_IPC::Mes = 5;
    SETUP_IPC::Anno = 2024;
    SETUP_IPC::MesInserta = "Mayo  2024";
    const std::string noEsNumero = "IPC ingresado no corresponde a un  numero.Intente nuevamente.";
    // With two commas in groups of three the thousands are certain, so "1,234,567" is stored as
    // 1234567, while "4,950" could be either and is refused. "105,1234" has four digits after its
    // comma, so it counts as a decimal and fails only for its length.
    const std::vector<Caso> casos = {
        {{"105,2"}, "", {{"105.2"}}},
        {{"105.20"}, "", {{"105.2"}}},
        {{"1,234,567.5"}, "", {{"1234567.5"}}},
        {{"1,234,567"}, "", {{"1234567"}}},
        {{"4,950"}, noEsNumero + Como("4", "950"), {}},
        {{"4,900"}, noEsNumero + Como("4", "900"), {}},
        {{"105,1234"}, "IPC ingresado tiene mas de 3 decimales.Intente nuevamente.", {}},
        {{"10 5"}, noEsNumero, {}},
        {{"-0.25"}, "IPC ingresado debe ser mayor a cero.", {}},
    };
    revisa<TF_SETUP_InsertaIPC>(
        casos, "Grabara un nuevo valor de IPC para el mes de Mayo  2024. ¿Desea Continuar?",
        "Se ha actualizado exitosamente la informacion",
        "SELECT IPC FROM ipc WHERE ANNO = 2024 AND MES = 5 AND ID_VIGENTE = 'S'",
        [](TF_SETUP_InsertaIPC& d) { return std::vector<ui::TEdit*>{d.CE_IPC_Nuevo}; },
        [](TF_SETUP_InsertaIPC& d) { d.BB_GrabarClick(); });
}

// Two amounts are saved together, so the refusals here add "Campo:" and the field's name to a
// shared message.
TEST_F(NumerosTecleados, CapitalSocialYPatrimonio)
{
    SETUP_CAP_SOCIAL::Mes = 6;
    SETUP_CAP_SOCIAL::Anno = 2024;
    SETUP_CAP_SOCIAL::MesInserta1 = "Junio  2024";
    const std::string noEsNumero = "Uno de los valores ingresados no corresponde a un  numero.Intente nuevamente.";
    // "381250000,5" has one digit after its comma and is stored as 381250000.5. When both amounts
    // are negative the dialog shows one message, not two: the sentence for each field, capital
    // first, joined by a carriage return.
    const std::vector<Caso> casos = {
        {{"1,500,000", "2,000,000.5"}, "", {{"1500000", "2000000.5"}}},
        {{"245000000.00", "381250000,5"}, "", {{"245000000", "381250000.5"}}},
        {{"2,000", "1"}, noEsNumero + " Campo: Cap.Social." + Como("2", "000"), {}},
        {{"1", "2,000"}, noEsNumero + " Campo: Patrimonio." + Como("2", "000"), {}},
        {{"5 5", "1"}, noEsNumero + " Campo: Cap.Social.", {}},
        {{"1", "-0.25"}, "Los valores ingresados deben ser mayores que cero. Campo: Patrimonio.", {}},
        {{"-0.25", "-1"},
         "Los valores ingresados deben ser mayores que cero. Campo: Cap.Social.\rLos valores ingresados deben ser "
         "mayores que cero. Campo: Patrimonio.",
         {}},
    };
    revisa<TF_SETUP_Inserta_CapSocial>(
        casos,
        "Grabara un nuevo valor de Cap.Social y Patrimonio para el mes de Junio  2024. ¿Desea Continuar?",
        "Se ha actualizado exitosamente la informacion",
        "SELECT CAPITAL_SOCIAL, PATRIMONIO FROM capital_social WHERE ANNO = 2024 AND MES = 6 AND ID_VIGENTE = 'S'",
        [](TF_SETUP_Inserta_CapSocial& d) {
            return std::vector<ui::TEdit*>{d.CE_CapSocial_Nuevo, d.CE_Patrimonio_Nuevo};
        },
        [](TF_SETUP_Inserta_CapSocial& d) { d.BB_GrabarClick(); });
}

// The edit dialog refuses the same texts, typed key by key, naming the field.
TEST_F(NumerosTecleados, CapitalSocialYPatrimonioAlEditar)
{
    SETUP_CAP_SOCIAL::Mes = 6;
    SETUP_CAP_SOCIAL::Anno = 2024;
    SETUP_CAP_SOCIAL::MesInserta1 = "Junio  2024";
    // The values being edited arrive as text with grouped thousands and three decimals.
    SETUP_CAP_SOCIAL::ValorEdita1 = "1,500,000.000";
    SETUP_CAP_SOCIAL::ValorEdita2 = "2,000,000.000";
    const std::string noEsNumero = "Uno de los valores ingresados no corresponde a un  numero.Intente nuevamente.";
    const std::string noPositivo = "Los valores ingresados deben ser mayores que cero.";
    // Every case here is a refusal, so each one is checked only for its message and for leaving
    // the table unchanged.
    const std::vector<Caso> casos = {
        {{"5 5", "1"}, noEsNumero + " Campo: Cap.Social.", {}},
        {{"1", "5 5"}, noEsNumero + " Campo: Patrimonio.", {}},
        {{"-0.25", "1"}, noPositivo + " Campo: Cap.Social.", {}},
        {{"1", "-0.25"}, noPositivo + " Campo: Patrimonio.", {}},
        {{"1", "2,500"}, noEsNumero + " Campo: Patrimonio." + Como("2", "500"), {}},
    };
    // The question and the success text are empty because no case reaches them. Adding a case that
    // saves means supplying both.
    revisa<TF_SETUP_Editar_CapSocial>(
        casos, "", "",
        "SELECT CAPITAL_SOCIAL, PATRIMONIO FROM capital_social WHERE ANNO = 2024 AND MES = 6 AND ID_VIGENTE = 'S'",
        [](TF_SETUP_Editar_CapSocial& d) {
            return std::vector<ui::TEdit*>{d.CE_CapSocial_Nuevo, d.CE_Patrimonio_Nuevo};
        },
        [](TF_SETUP_Editar_CapSocial& d) { d.BB_GrabarClick(); });
}

TEST_F(NumerosTecleados, TasaDeRetiroProgramadoDeUnaAFP)
{
    const std::string noEsNumero = "Tasa RP ingresada no corresponde a un  numero.Intente nuevamente.";
    // "0,125" has three digits after its comma, yet a group of thousands cannot start from 0, so
    // it is read as 0.125 and refused for having more than two decimals. "99,9" is read as 99.9
    // and already meets the upper limit.
    const std::vector<Caso> casos = {
        {{"4,75"}, "", {{"4.75"}}},
        {{"0,5"}, "", {{"0.5"}}},
        // A rate of at most two decimals below 99.9: only "4.950" can be meant.
        {{"4,950"}, noEsNumero + " Escriba \"4.950\" si la coma es decimal.", {}},
        {{"1,255"}, noEsNumero + Como("1", "255"), {}},
        {{"0,125"}, "Tasa RP ingresada tiene mas de 2 decimales.Intente nuevamente.", {}},
        {{"99,9"}, "Tasa RP no puede ser igual o mayor a 100%", {}},
    };
    // The empty question means that this dialog is expected to save without asking, so only the
    // success message is scripted.
    revisa<TF_SETUP_AgregarAFP>(
        casos, "", "Se ha actualizado exitosamente la informacion",
        "SELECT TASA FROM tasas_afp WHERE ID_AFP = 'AFFUTU' AND VIGENTE = 'S'",
        [](TF_SETUP_AgregarAFP& d) {
            // Filled here because this callback runs on each new dialog before the rate is typed.
            // The short name FUTU leads to the id 'AFFUTU' used in the query and the deletes.
            d.TE_NombreAFP->Text = "AFP FUTURA";
            d.TE_DirAFP->Text = "AV. LARCO 1150, MIRAFLORES";
            d.TE_RespAFP->Text = "PEDRO SALAS";
            d.TE_CargoRepAFP->Text = "GERENTE";
            d.CE_NemoMelerAFP->Text = "FUTU";
            return std::vector<ui::TEdit*>{d.CE_TasaRP};
        },
        [](TF_SETUP_AgregarAFP& d) { d.BB_GuardarClick(); },
        // Each stored AFP is removed, so the next case may create it again.
        [this] {
            // After a refused case these deletes simply match no rows.
            for (const char* tabla : {"rentab_afp", "tasas_afp", "afps"})
                server.exec(std::string("DELETE FROM ") + tabla + " WHERE ID_AFP = 'AFFUTU'");
            server.exec("DELETE FROM codigos WHERE ID_COD = 'AFFUTU'");
        });
}

}  // namespace
