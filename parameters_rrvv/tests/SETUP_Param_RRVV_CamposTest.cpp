// Every number field of the life-annuity parameter screen, typed key by key
// and saved against a real server: what the field's kind reads is what is
// stored; anything else is refused naming the field, and nothing is stored.
// Picking another period or version empties what was shown for the last one.
#include <gtest/gtest.h>

#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>

#include "COT_GENERALES.h"
#include "CampoNumero.h"
#include "CamposPrueba.h"
#include "Param_RRVV_Celdas.h"
#include "SETUP_Param_RRVV.h"
#include "SesionPrueba.h"
#include "TestServer.h"
#include "ui/testing/ScriptedHost.h"

namespace {

using namespace SETUP_Param_RRVV;
using Rows = std::vector<std::vector<std::string>>;

const std::string NoEsNumero = "Alguno de los datos ingresados no corresponde a un numero. Revise y vuelva a intentar";
// A number the field does not take is no "non-number".
const std::string NoEsValido = "Alguno de los datos ingresados no es valido. Revise y vuelva a intentar";
const std::string Hijos = "Limite Grupo Hijo 1 no pueder inferior a 18 años. Revise y vuelva a intentar";

const char* const NombreMesLargo[] = {"Enero",   "Febrero", "Marzo",     "Abril",   "Mayo",      "Junio",
                                      "Julio",   "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre"};

// Where a single value lands: its column and the currencies of the rows it fills.
struct Destino {
    std::string columna;
    std::vector<std::string> monedas;
};

Destino DestinoDe(const ui::TEdit* edit)
{
    Destino d;
    for (const param_rrvv::TCampoParam& campo : param_rrvv::CamposParam)
        for (int m = 0; m < 4; ++m)
            if (edit->objectName().toStdString() == campo.fuente[static_cast<std::size_t>(m)]) {
                d.columna = campo.campo;
                d.monedas.push_back(param_rrvv::MonedasParam[static_cast<std::size_t>(m)]);
            }
    return d;
}

// Brings the pages that hold `campo` to the front, as a user clicks their
// tabs; a page the layout hides stays hidden.
void MuestraPagina(QWidget* campo)
{
    for (QWidget* w = campo; w && w->parentWidget(); w = w->parentWidget())
        if (qobject_cast<QStackedWidget*>(w->parentWidget()))
            if (auto* paginas = qobject_cast<QTabWidget*>(w->parentWidget()->parentWidget()))
                if (paginas->isTabVisible(paginas->indexOf(w))) paginas->setCurrentWidget(w);
}

class PantallaParametros : public ::testing::Test {
protected:
    std::string uno(const std::string& sql) const { return server.query(sql).at(0).at(0); }

    // The version's current single values of `columna` in the rows of `monedas`.
    Rows guardados(const Destino& d) const
    {
        Rows filas;
        for (const std::string& moneda : d.monedas)
            filas.push_back(server.query("SELECT " + d.columna +
                                         " FROM parametros WHERE ID_MONEDA = '" + moneda +
                                         "' AND ID_GRUPO_PARAM = (SELECT ID_GRUPO_PARAM FROM grupos_validos "
                                         "WHERE ID_VIGENTE = 'S' AND PERIODO_MES = " + std::to_string(mes) +
                                         " AND PERIODO_ANNO = " + std::to_string(anno) + ")")
                                .at(0));
        return filas;
    }

    // The period the test works on, in edit mode: the seeded version moved there.
    void editaPeriodo(TF_SETUP_Param_RRVV& f)
    {
        f.show();
        f.FormShow();
        auto elige = [](ui::TComboBox* selector, const std::vector<int>& claves, int clave) {
            for (int i = 0; i < selector->Items.Count(); ++i)
                if (claves[static_cast<std::size_t>(i)] == clave) selector->ItemIndex = i;
        };
        elige(f.RXDBLK_Anno, Resultado_Anno, anno);
        f.RXDBLK_AnnoChange();
        elige(f.RXDBLK_Mes, Resultado_Mes, mes);
        f.RXDBLK_MesChange();
        f.RXDBLK_Version->ItemIndex = 0;
        f.RXDBLK_VersionChange();
        f.BB_EditarClick();
        host.verifyAllShown();
        ASSERT_EQ(ConsEdit, 2);
    }

    void mueveVersion(int nuevoMes, int nuevoAnno)
    {
        mes = nuevoMes;
        anno = nuevoAnno;
        server.exec("UPDATE grupos_validos SET PERIODO_MES = " + std::to_string(mes) +
                    ", PERIODO_ANNO = " + std::to_string(anno) + " WHERE ID_GRUPOS_VALIDOS = 1");
    }

    // Types every text into every number field of part `parte` (of `partes`)
    // that the period's layout shows and lets the user type into, and saves each.
    void recorreCampos(TF_SETUP_Param_RRVV& f, int parte, int partes)
    {
        const std::string periodo = std::string(NombreMesLargo[mes - 1]) + " de " + std::to_string(anno);
        int indice = 0;
        for (ui::TEdit* campo : CamposNumero(&f)) {
            if (indice++ % partes != parte) continue;
            const std::string nombre = campo->objectName().toStdString();
            MuestraPagina(campo);
            if (!campo->isVisible()) continue;  // another layout's, or never shown
            const std::string antes = campo->Text.get();
            if (campo->ReadOnly.get()) {
                Teclea(campo, "12");
                EXPECT_EQ(campo->Text.get(), antes) << nombre << " takes no typing";
                continue;
            }
            ++probados;
            const Destino destino = DestinoDe(campo);
            ASSERT_FALSE(destino.monedas.empty()) << nombre;
            for (const std::string& texto : TecleosNumero(campo)) {
                SCOPED_TRACE(nombre + " '" + texto + "'");
                Teclea(campo, texto);
                ASSERT_EQ(campo->Text.get(), texto) << "typed as typed";
                const TLecturaNumero lectura = LeeCampo(campo);
                const Rows previos = guardados(destino);
                const std::string versiones = uno("SELECT COUNT(*) FROM grupos_validos");
                const bool acepta = lectura && !(campo == f.CE_LimiteHijo_1 && *lectura.Valor < 18);
                std::string mensaje = "Se han actualizado los parámetros de " + periodo;
                if (!lectura) {
                    const bool garantizada = nombre.rfind("CE_Tasa_PGar", 0) == 0;
                    mensaje = garantizada ? RechazoCampo(campo, lectura) + " Revise y vuelva a intentar"
                                          : (lectura.Leido ? NoEsValido : NoEsNumero) + "\rCampo: " + RechazoCampo(campo, lectura);
                    EXPECT_NE(mensaje.find(CampoNumero(campo)->Nombre), std::string::npos);
                } else if (!acepta) {
                    mensaje = Hijos;
                }
                host.expectMessage("Se grabaran los parametros del mes de " + periodo + ". ¿Desea continuar?",
                                   ui::MsgDlgType::Confirmation)
                    .answer(ui::mrYes);
                host.expectMessage(mensaje);
                f.BB_GrabarClick();
                host.verifyAllShown();
                if (!acepta) {
                    EXPECT_EQ(uno("SELECT COUNT(*) FROM grupos_validos"), versiones);
                    EXPECT_EQ(guardados(destino), previos) << "nothing stored";
                    continue;
                }
                const Rows esperados(destino.monedas.size(), std::vector<std::string>{TextoNumero(*lectura.Valor)});
                EXPECT_EQ(guardados(destino), esperados);
                // Back to edit mode on the version just saved.
                f.BB_EditarClick();
                host.verifyAllShown();
                ASSERT_EQ(ConsEdit, 2);
            }
            Teclea(campo, antes);
        }
    }

    int mes = 0, anno = 0;
    int probados = 0;
    zoztest::TestServer server;
    SesionPrueba sesion{server};
    ui::ScriptedHost host;
};

// The fields are split in parts, each a test of its own, so that no test runs long.
constexpr int Partes = 8;

class CamposParametros : public PantallaParametros, public ::testing::WithParamInterface<int> {};

INSTANTIATE_TEST_SUITE_P(Partes, CamposParametros, ::testing::Range(0, Partes));

TEST_P(CamposParametros, CadaCampoDelDisenoNuevoGuardaLoQueLeeOLoRechazaNombrandolo)
{
    // Without the risk-free curve each load is quick; no field depends on it.
    server.exec("DELETE FROM tasas_descuento");
    mueveVersion(3, 2024);
    TF_SETUP_Param_RRVV f;
    editaPeriodo(f);
    ASSERT_TRUE(f.PageControl2->isTabVisible(f.PageControl2->indexOf(f.TabTasasProm)));
    recorreCampos(f, GetParam(), Partes);
    EXPECT_GE(probados, 2);
}

TEST_P(CamposParametros, CadaCampoDelDisenoAntiguoGuardaLoQueLeeOLoRechazaNombrandolo)
{
    server.exec("DELETE FROM tasas_descuento");
    mueveVersion(10, 2018);
    TF_SETUP_Param_RRVV f;
    editaPeriodo(f);
    ASSERT_FALSE(f.CE_TM_Soles->isHidden());
    recorreCampos(f, GetParam(), Partes);
    EXPECT_GE(probados, 2);
}

TEST_F(PantallaParametros, OtraVersionElegidaVaciaLoMostradoHastaConsultarla)
{
    server.exec("DELETE FROM tasas_descuento");
    mueveVersion(3, 2024);
    TF_SETUP_Param_RRVV f;
    editaPeriodo(f);
    // A second version of the period, with another tax.
    Teclea(f.CE_Impuesto, "31");
    host.expectMessage("Se grabaran los parametros del mes de Marzo de 2024. ¿Desea continuar?",
                       ui::MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    host.expectMessage("Se han actualizado los parámetros de Marzo de 2024");
    f.BB_GrabarClick();
    host.verifyAllShown();
    ASSERT_EQ(f.RXDBLK_Version->Items.Count(), 2);
    f.BB_ConsultarClick();
    host.verifyAllShown();
    const std::string mostrado = f.CE_Impuesto->Text.get();
    ASSERT_FALSE(mostrado.empty());
    ASSERT_FALSE(f.SG_RI->Cells[2][1].str().empty());

    // The user picks the other version with the keyboard, as in the list.
    const int antes = f.RXDBLK_Version->ItemIndex;
    f.RXDBLK_Version->setFocus();
    QTest::keyClick(f.RXDBLK_Version, antes == 0 ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_NE(f.RXDBLK_Version->ItemIndex, antes);
    for (ui::TEdit* campo : CamposNumero(&f)) EXPECT_EQ(campo->Text.get(), "") << campo->objectName().toStdString();
    for (ui::TStringGrid* g : {f.SG_RI, f.SG_RI_Patrimonio, f.SG_Inflacion, f.SG_Escudo, f.SG_AFP})
        EXPECT_EQ(g->Cells[2][1].str(), "") << g->objectName().toStdString();
    EXPECT_FALSE(f.BB_Grabar->isEnabled());
    EXPECT_FALSE(f.BB_Imprimir->isEnabled()) << "no detail of values not shown";
    EXPECT_FALSE(f.BB_Descargar->isEnabled());
    EXPECT_TRUE(f.BB_Consultar->isEnabled());

    // Read for the new choice, the values come back.
    f.BB_ConsultarClick();
    host.verifyAllShown();
    EXPECT_FALSE(f.CE_Impuesto->Text.get().empty());
    EXPECT_FALSE(f.SG_RI->Cells[2][1].str().empty());
    EXPECT_TRUE(f.BB_Imprimir->isEnabled());

    // In edit mode a pick over a typed value asks first: No keeps the value,
    // the version and the edit; Yes leaves nothing open for typing or saving.
    f.BB_EditarClick();
    host.verifyAllShown();
    Teclea(f.CE_Impuesto, "32");
    ASSERT_TRUE(f.BB_Grabar->isEnabled());
    f.RXDBLK_Version->setFocus();
    const int elegida = f.RXDBLK_Version->ItemIndex;
    const Qt::Key otra = elegida == 0 ? Qt::Key_Down : Qt::Key_Up;
    host.expectMessage("¿Desea descartar los valores ingresados?", ui::MsgDlgType::Confirmation).answer(ui::mrNo);
    QTest::keyClick(f.RXDBLK_Version, otra);
    host.verifyAllShown();
    EXPECT_EQ(f.RXDBLK_Version->ItemIndex, elegida);
    EXPECT_EQ(f.CE_Impuesto->Text.get(), "32");
    EXPECT_TRUE(f.BB_Grabar->isEnabled());
    EXPECT_FALSE(f.CE_Impuesto->ReadOnly.get());
    EXPECT_TRUE(GrabarParam);
    host.expectMessage("¿Desea descartar los valores ingresados?", ui::MsgDlgType::Confirmation).answer(ui::mrYes);
    QTest::keyClick(f.RXDBLK_Version, otra);
    host.verifyAllShown();
    ASSERT_NE(f.RXDBLK_Version->ItemIndex, elegida);
    EXPECT_EQ(f.CE_Impuesto->Text.get(), "");
    EXPECT_FALSE(f.BB_Grabar->isEnabled());
    EXPECT_TRUE(f.CE_Impuesto->ReadOnly.get());
    EXPECT_FALSE(GrabarParam);
}

}  // namespace
