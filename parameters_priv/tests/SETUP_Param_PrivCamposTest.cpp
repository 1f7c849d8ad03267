// Every number field of the private-annuity parameters, typed key by key in
// "Editar" and saved against a real server: what the field's kind reads is
// what is stored; anything else is refused naming the field and why, with
// nothing stored. Picking another month or version empties what was shown.
#include <gtest/gtest.h>

#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>

#include <map>

#include "COT_GENERALES.h"
#include "CampoNumero.h"
#include "CamposPrueba.h"
#include "SETUP_Param_Priv.h"
#include "SesionPrueba.h"
#include "TestServer.h"
#include "ui/testing/ScriptedHost.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

const std::string NoEsNumero = "Al menos un dato no corresponde a un numero valido. Intente nuevamente.";
// A number the field does not take is no "non-number".
const std::string NoEsValido = "Al menos un dato no es valido. Intente nuevamente.";
const std::string Exito = "Proceso terminado con exito.";

// The column of "param_priv" each typed field is stored in.
const std::map<std::string, std::string> Columnas = {
    {"CE_VigenciaOpcion", "VIGENCIA_OPCION"},
    {"CE_VigenciaCotizacion", "VIGENCIA_COTIZACION"},
    {"CE_Porcent_Prima", "PORCENT_PRIMA"},
    {"CE_PrimaConvergencia", "PRIMA_CONVERGENCIA"},
    {"CE_Porcent_PrimaRecalculo", "PORCENT_PRIM_RECAL"},
    {"CE_Porcent_PrimaRecotiza", "PORCENT_PRIM_RECOTIZ"},
    {"CE_Meses_MontoRiesgo", "MESES_MONTORIESGO"},
    {"CE_GastoMant2", "GM2"},
    {"CE_GS_MAX", "GS_MAX"},
    {"CE_TotalTramosNuevos", "TRAMOS_DURATION"},
    {"CE_Dur_1", "TRAMO1"},
    {"CE_Dur_2", "TRAMO2"},
    {"CE_Dur_3", "TRAMO3"},
    {"CE_Dur_4", "TRAMO4"},
    {"CE_Dur_5", "TRAMO5"},
};

// Brings the pages that hold `campo` to the front, as a user clicks their tabs.
void MuestraPagina(QWidget* campo)
{
    for (QWidget* w = campo; w && w->parentWidget(); w = w->parentWidget())
        if (qobject_cast<QStackedWidget*>(w->parentWidget()))
            if (auto* paginas = qobject_cast<QTabWidget*>(w->parentWidget()->parentWidget()))
                if (paginas->isTabVisible(paginas->indexOf(w))) paginas->setCurrentWidget(w);
}

class CamposParamPriv : public ::testing::Test {
protected:
    std::string guardado(const std::string& columna) const
    {
        return server.query("SELECT " + columna + " FROM param_priv WHERE ID_VIGENTE = 'S'").at(0).at(0);
    }

    // What a save of the screen's values says once `campo` reads `valor`:
    // the durations of the brackets in use must increase, and the months of
    // the amount at risk lie from 1 to 120.
    std::string mensajeDe(TF_SETUP_Param_Priv& f, const ui::TEdit* campo, double valor) const
    {
        if (campo == f.CE_Meses_MontoRiesgo) {
            if (valor < 1) return "Meses para monto en riesgo no es valido. Intente nuevamente.";
            if (valor > 120) return "Meses para monto en riesgo no puede ser superior a 120. Intente nuevamente.";
        }
        const int tramos = std::stoi(f.CE_TotalTramos->Text.get());
        std::vector<double> duraciones;
        for (int b = 0; b < tramos; ++b) {
            const ui::TEdit* dur = f.CE_Dur[static_cast<std::size_t>(b)];
            duraciones.push_back(dur == campo ? valor : *LeeCampo(dur).Valor);
        }
        for (std::size_t b = 1; b < duraciones.size(); ++b)
            if (!(duraciones[b] > duraciones[b - 1])) return "Valores de duration mal ingresados. Intente nuevamente.";
        return Exito;
    }

    void graba(TF_SETUP_Param_Priv& f, const std::string& mensaje)
    {
        host.expectMessage("Grabara los paramétros del mes " + f.Desc_MesAgrega + " de " +
                               std::to_string(f.AnnoAgrega) + ". ¿Desea continuar?",
                           ui::MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        host.expectMessage(mensaje);
        f.BB_GrabarClick();
        host.verifyAllShown();
    }

    zoztest::TestServer server;
    SesionPrueba sesion{server};
    ui::ScriptedHost host;
};

// The fields are split in parts, each a test of its own, so that no test runs long.
constexpr int Partes = 6;

class CamposParamPrivPorPartes : public CamposParamPriv, public ::testing::WithParamInterface<int> {};

INSTANTIATE_TEST_SUITE_P(Partes, CamposParamPrivPorPartes, ::testing::Range(0, Partes));

TEST_P(CamposParamPrivPorPartes, CadaCampoGuardaLoQueLeeOLoRechazaNombrandolo)
{
    TF_SETUP_Param_Priv f;
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));  // leaving the count runs its rule
    f.FormShow();
    f.BB_EditarClick();
    host.verifyAllShown();
    int probados = 0;
    int indice = 0;
    for (ui::TEdit* campo : CamposNumero(&f)) {
        if (indice++ % Partes != GetParam()) continue;
        const std::string nombre = campo->objectName().toStdString();
        MuestraPagina(campo);
        const bool cantidad = campo == f.CE_TotalTramosNuevos;
        if (cantidad) f.BB_Modif_TramosClick();  // the count takes typing after "Modif"
        if (!campo->isVisible()) continue;  // a bracket above the count
        const std::string antes = campo->Text.get();
        if (campo->ReadOnly.get()) {
            Teclea(campo, "12");
            EXPECT_EQ(campo->Text.get(), antes) << nombre << " takes no typing";
            continue;
        }
        ++probados;
        ASSERT_TRUE(Columnas.count(nombre)) << nombre;
        const std::string columna = Columnas.at(nombre);
        for (const std::string& texto : TecleosNumero(campo)) {
            SCOPED_TRACE(nombre + " '" + texto + "'");
            Teclea(campo, texto);
            ASSERT_EQ(campo->Text.get(), texto) << "typed as typed";
            const TLecturaNumero lectura = LeeCampo(campo);
            const std::string previo = guardado(columna);
            const std::string versiones = server.query("SELECT COUNT(*) FROM param_priv").at(0).at(0);
            if (cantidad) {
                // Its rule runs as the user leaves it; no count typed here is one to keep.
                if (!lectura)
                    host.expectMessage(RechazoCampo(campo, lectura) + " Intente Nuevamente");
                else
                    host.expectMessage(*lectura.Valor < 2 ? "Total Tramos no puede ser inferior a 2. Intente Nuevamente"
                                                          : "Total Tramos no puede ser mayor a 10. Intente Nuevamente");
                QTest::keyClick(campo, Qt::Key_Tab);
                host.verifyAllShown();
                EXPECT_EQ(campo->Text.get(), f.CE_TotalTramos->Text.get()) << "the count shown comes back";
                graba(f, Exito);
                EXPECT_EQ(guardado(columna), previo);
                f.BB_EditarClick();
                f.BB_Modif_TramosClick();
                continue;
            }
            std::string mensaje;
            if (!lectura) {
                mensaje = (lectura.Leido ? NoEsValido : NoEsNumero) + "\rCampo: " + RechazoCampo(campo, lectura);
                EXPECT_NE(mensaje.find(CampoNumero(campo)->Nombre), std::string::npos);
            } else {
                mensaje = mensajeDe(f, campo, *lectura.Valor);
            }
            graba(f, mensaje);
            if (mensaje != Exito) {
                EXPECT_EQ(server.query("SELECT COUNT(*) FROM param_priv").at(0).at(0), versiones);
                EXPECT_EQ(guardado(columna), previo) << "nothing stored";
                continue;
            }
            EXPECT_EQ(guardado(columna), TextoNumero(*lectura.Valor));
            f.BB_EditarClick();
            host.verifyAllShown();
            MuestraPagina(campo);
        }
        Teclea(campo, antes);
    }
    EXPECT_GE(probados, 1);
}

TEST_F(CamposParamPriv, OtraVersionElegidaVaciaLoMostradoHastaConsultarla)
{
    TF_SETUP_Param_Priv f;
    f.show();
    f.FormShow();
    f.BB_EditarClick();
    host.verifyAllShown();
    Teclea(f.CE_GastoMant2, "90");
    graba(f, Exito);
    ASSERT_EQ(f.RXDBLK_Version->count(), 2);
    f.BB_ConsultarClick();
    host.verifyAllShown();
    ASSERT_FALSE(f.CE_GastoMant2->Text.get().empty());
    ASSERT_FALSE(f.SG_RI_Tramo[0]->Cells[2][1].str().empty());

    // The other version, picked with the keyboard as a user does.
    const int antes = f.RXDBLK_Version->ItemIndex;
    f.RXDBLK_Version->setFocus();
    QTest::keyClick(f.RXDBLK_Version, antes == 0 ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_NE(f.RXDBLK_Version->ItemIndex, antes);
    for (ui::TEdit* campo : CamposNumero(&f)) EXPECT_EQ(campo->Text.get(), "") << campo->objectName().toStdString();
    for (ui::TStringGrid* g : {f.SG_RI_Tramo[0], f.SG_GastoAdmin, f.SG_Inflacion, f.SG_TASA_DESC, f.SG_Escudo})
        EXPECT_EQ(g->Cells[2][1].str(), "") << g->objectName().toStdString();
    EXPECT_EQ(f.SG_TasaDescuento->Cells[2][1].str(), "");
    for (QWidget* comando : {f.BB_Grabar, f.BB_Imprimir, f.BB_Descargar, f.BB_Actualizar, f.BB_Modif_Tramos})
        EXPECT_FALSE(comando->isEnabled()) << comando->objectName().toStdString();
    EXPECT_TRUE(f.BB_Consultar->isEnabled());

    f.BB_ConsultarClick();
    host.verifyAllShown();
    EXPECT_FALSE(f.CE_GastoMant2->Text.get().empty());
    EXPECT_FALSE(f.SG_RI_Tramo[0]->Cells[2][1].str().empty());

    // From "Editar" a pick over a typed value asks first: No keeps the value,
    // the version and the edit; Yes drops it with the values it was typed over.
    f.BB_EditarClick();
    host.verifyAllShown();
    Teclea(f.CE_GastoMant2, "95");
    const int elegida = f.RXDBLK_Version->ItemIndex;
    f.RXDBLK_Version->setFocus();
    const Qt::Key otra = elegida == 0 ? Qt::Key_Down : Qt::Key_Up;
    host.expectMessage("¿Desea descartar los valores ingresados?", ui::MsgDlgType::Confirmation).answer(ui::mrNo);
    QTest::keyClick(f.RXDBLK_Version, otra);
    host.verifyAllShown();
    EXPECT_EQ(f.RXDBLK_Version->ItemIndex, elegida);
    EXPECT_EQ(f.CE_GastoMant2->Text.get(), "95");
    EXPECT_TRUE(f.BB_Grabar->isEnabled());
    EXPECT_EQ(f.TE_ModalidadTrabajo->Text.get(), "Edicion");
    host.expectMessage("No ha grabado los parametro. Desea Salir?", ui::MsgDlgType::Confirmation).answer(ui::mrNo);
    f.SB_SalirClick();
    host.verifyAllShown();
    EXPECT_TRUE(f.isVisible()) << "leaving still warns after the pick answered No";
    host.expectMessage("¿Desea descartar los valores ingresados?", ui::MsgDlgType::Confirmation).answer(ui::mrYes);
    QTest::keyClick(f.RXDBLK_Version, otra);
    host.verifyAllShown();
    ASSERT_NE(f.RXDBLK_Version->ItemIndex, elegida);
    EXPECT_EQ(f.CE_GastoMant2->Text.get(), "");
    EXPECT_FALSE(f.BB_Grabar->isEnabled());
    EXPECT_FALSE(f.CE_GastoMant2->isEnabled() && !f.CE_GastoMant2->ReadOnly.get()) << "nothing open for typing";
}

// A save names every field to change at once, each with why; the heading
// says "no number" only when none of them is one.
TEST_F(CamposParamPriv, UnGuardadoNombraCadaCampoRechazadoConSuMotivo)
{
    TF_SETUP_Param_Priv f;
    f.show();
    f.FormShow();
    f.BB_EditarClick();
    host.verifyAllShown();
    const std::string versiones = server.query("SELECT COUNT(*) FROM param_priv").at(0).at(0);
    struct Caso {
        std::vector<std::pair<ui::TEdit*, std::string>> tecleos;
        std::string encabezado;
    };
    const std::vector<Caso> casos = {
        {{{f.CE_VigenciaOpcion, "abc"}, {f.CE_GS_MAX, "100.5"}, {f.CE_GastoMant2, "12.345"}}, NoEsValido},
        {{{f.CE_VigenciaOpcion, "abc"}, {f.CE_GastoMant2, "1 2"}}, NoEsNumero},
    };
    for (const Caso& caso : casos) {
        std::map<ui::TEdit*, std::string> antes;
        for (const auto& [campo, texto] : caso.tecleos) {
            MuestraPagina(campo);
            antes[campo] = campo->Text.get();
            Teclea(campo, texto);
        }
        // The fields in the order the save reads them (that of the cases).
        std::string mensaje = caso.encabezado;
        for (const auto& [campo, texto] : caso.tecleos) mensaje += "\rCampo: " + RechazoCampo(campo, LeeCampo(campo));
        SCOPED_TRACE(mensaje);
        graba(f, mensaje);
        EXPECT_EQ(server.query("SELECT COUNT(*) FROM param_priv").at(0).at(0), versiones) << "nothing stored";
        for (const auto& [campo, texto] : antes) Teclea(campo, texto);
    }
}

}  // namespace
