// The profile screens' selectors, picked with real keys and clicks against a
// real server: values show only under the key they were read for, and a
// pick that would throw away values typed in the grid asks first (No keeps
// them and the previous choice).
#include <gtest/gtest.h>

#include <QTest>

#include "PerfilesSupport.h"
#include "SETUP_Perfiles.h"
#include "SETUP_Perfiles_Priv.h"
#include "SesionPrueba.h"
#include "TestServer.h"
#include "ui/testing/ScriptedHost.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;
using Texts = std::vector<std::string>;
using ui::MsgDlgType;
using namespace perfiles_prueba;

const std::string kDescarta = "¿Desea descartar los valores ingresados?";

// Picks the item `pasos` below (above, when negative) the one shown, with the
// arrow keys, as a user does once the selector has the focus.
void EligeConTeclas(ui::TComboBox* selector, int pasos)
{
    selector->setFocus();
    for (int k = 0; k < std::abs(pasos); ++k) QTest::keyClick(selector, pasos > 0 ? Qt::Key_Down : Qt::Key_Up);
}

// The value cells of bracket rows 2..4, columns 2..`hasta`.
Rows Valores(const TPantallaPerfiles& f, int hasta)
{
    Rows celdas;
    for (int r = 2; r < f.SG1->RowCount; ++r) {
        celdas.emplace_back();
        for (int c = 2; c <= hasta; ++c) celdas.back().push_back(f.SG1->Cell(c, r));
    }
    return celdas;
}

class ClavesPerfiles : public ::testing::Test {
protected:
    zoztest::TestServer server;
    SesionPrueba sesion{server};
    ui::ScriptedHost host;
};

TEST_F(ClavesPerfiles, PrivadaUnCambioQueBorraLoTecleadoPreguntaYNoGuardaLoTecleadoYLaEleccion)
{
    server.exec("DELETE FROM codigos WHERE COD = 'TP' AND ID_COD NOT IN ('TP', 'TP5')");
    TF_SETUP_Perfiles_Priv f;
    f.FormShow();
    f.show();
    const std::string clave = "FROM perfiles_priv WHERE ID_VIGENTE = 'S' AND ID_PERFIL = 'GAG' AND ID_MONEDA = 'NS' "
                              "AND ID_TEMPORALIDAD = 'TP' AND TRAMO = 1 AND TIPO_CALCULO = ";
    EligeConTeclas(f.RXDBLK_Perfil, 1);
    EligeConTeclas(f.RXDBLK_Moneda, 1);
    EligeConTeclas(f.RX_Temporalidad, 1);
    ASSERT_EQ(f.C_TipoCalculo->Text.get(), "Simulacion");
    f.BB_Buscar->click();
    ASSERT_TRUE(f.BB_GuardarPerfil->isEnabled());

    // "Perd Cont%" of bracket 1 typed; then "Tipo Calculo" and "Temporalidad" picked with the keys.
    TecleaCelda(f.SG1, 2, 2, "0.75");
    host.expectMessage(kDescarta, MsgDlgType::Confirmation).answer(ui::mrNo);
    EligeConTeclas(f.C_TipoCalculo, 1);
    host.verifyAllShown();
    host.expectMessage(kDescarta, MsgDlgType::Confirmation).answer(ui::mrNo);
    EligeConTeclas(f.RX_Temporalidad, 1);
    host.verifyAllShown();
    EXPECT_EQ(f.C_TipoCalculo->Text.get(), "Simulacion") << "No puts the previous choice back";
    EXPECT_EQ(f.RX_Temporalidad->Text.get(), "Vitalicio");
    EXPECT_EQ(f.SG1->Cell(2, 2), "0.75") << "and keeps what was typed";
    EXPECT_TRUE(f.SG1->isEnabled());
    EXPECT_TRUE(f.BB_GuardarPerfil->isEnabled());
    GuardaPerfil(host, f, "Se guardaron los datos de este Perfil.", MsgDlgType::Information);
    EXPECT_EQ(server.query("SELECT PERDIDA " + clave + "'S'"), (Rows{{"0.75"}}));

    // Typed again, Yes: the grid is emptied until it is read for the new key.
    TecleaCelda(f.SG1, 2, 2, "1.25");
    host.expectMessage(kDescarta, MsgDlgType::Confirmation).answer(ui::mrYes);
    EligeConTeclas(f.C_TipoCalculo, 1);
    host.verifyAllShown();
    EXPECT_EQ(f.C_TipoCalculo->Text.get(), "Cotizacion");
    EXPECT_EQ(Valores(f, 26), Rows(3, Texts(25, ""))) << "nothing of Simulacion under Cotizacion";
    EXPECT_FALSE(f.SG1->isEnabled());
    EXPECT_FALSE(f.BB_GuardarPerfil->isEnabled());
    f.BB_Buscar->click();
    EXPECT_EQ(f.SG1->Cell(2, 2), "0.00") << "Cotizacion as stored: no row yet";
    EXPECT_EQ(server.query("SELECT PERDIDA " + clave + "'S'"), (Rows{{"0.75"}})) << "the discarded value unsaved";

    // Nothing typed since the search: a pick asks nothing.
    EligeConTeclas(f.C_TipoCalculo, -1);
    host.verifyAllShown();
    EXPECT_EQ(Valores(f, 26), Rows(3, Texts(25, "")));
    EXPECT_FALSE(f.BB_GuardarPerfil->isEnabled());
}

// "Buscar" reads the stored values into the grid: with a value typed there it
// asks first; No keeps it, Yes shows the stored one.
TEST_F(ClavesPerfiles, PrivadaBuscarConUnValorTecleadoPreguntaPrimero)
{
    TF_SETUP_Perfiles_Priv f;
    f.FormShow();
    f.show();
    EligeConTeclas(f.RXDBLK_Perfil, 1);
    EligeConTeclas(f.RXDBLK_Moneda, 1);
    EligeConTeclas(f.RX_Temporalidad, 1);
    f.BB_Buscar->click();
    const std::string guardado = f.SG1->Cell(2, 2);
    TecleaCelda(f.SG1, 2, 2, "0.75");

    host.expectMessage(kDescarta, MsgDlgType::Confirmation).answer(ui::mrNo);
    f.BB_Buscar->click();
    host.verifyAllShown();
    EXPECT_EQ(f.SG1->Cell(2, 2), "0.75");
    EXPECT_TRUE(f.BB_GuardarPerfil->isEnabled());

    host.expectMessage(kDescarta, MsgDlgType::Confirmation).answer(ui::mrYes);
    f.BB_Buscar->click();
    host.verifyAllShown();
    EXPECT_EQ(f.SG1->Cell(2, 2), guardado);

    // Nothing typed since: a search asks nothing.
    f.BB_Buscar->click();
    host.verifyAllShown();
}

TEST_F(ClavesPerfiles, VidaCadaSelectorVaciaLaGrillaHastaLaBusquedaYNoPreguntaSinNadaTecleado)
{
    DejaTramos(server, "RRVV", {100000, 200000});
    // Group GR01, soles, first benefit: "Actuarial" TIR_MIN 5.75, "Financiera" 1.5.
    for (const auto& [renta, tir] : {std::pair{"TR1", "5.75"}, std::pair{"TR4", "1.5"}})
        for (int tramo = 1; tramo <= 3; ++tramo)
            server.exec(std::string("INSERT INTO perfiles_rrvv (ID_PERFIL, ID_MONEDA, ID_PREST, ID_TIPO_RENTA, TRAMO, "
                                    "ID_USUARIO, FECHA, PERDIDA, TIR_MIN, TIR_MAX, TIR_DEF, TV_MIN, TV_MAX, TV_DEF, "
                                    "GASTO_MIN, GASTO_MAX, GASTO_DEF, COM_MIN, COM_MAX, COM_DEF) VALUES ('GR01', 'NS', "
                                    "'PR01', '") +
                        renta + "', " + std::to_string(tramo) + ", 1, '2026-12-01 10:00:00', 0, " + tir +
                        ", 9, 6, 2, 4, 3, 100, 1500, 250, 1, 3, 2)");
    TF_SETUP_Perfiles f;
    f.FormShow();
    f.show();
    EligeConTeclas(f.RXDBLK_Perfil, 1);
    EligeConTeclas(f.RXDBLK_Moneda, 1);
    EligeConTeclas(f.RXDBLK_TipoJubi, 1);
    f.BB_Buscar->click();
    ASSERT_EQ(f.SG1->Cell(3, 2), "5.75");

    struct Caso {
        const char* selector;
        std::function<void()> elige;
    };
    const std::vector<Caso> casos = {
        {"Tipo Renta", [&] { EligeConTeclas(f.C_TipoRenta, 1); }},
        {"Moneda", [&] { EligeConTeclas(f.RXDBLK_Moneda, 1); }},
        {"Tipo Jubilación", [&] { EligeConTeclas(f.RXDBLK_TipoJubi, 1); }},
        {"Perfil", [&] { EligeConTeclas(f.RXDBLK_Perfil, 1); }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.selector);
        f.RXDBLK_Perfil->ItemIndex = 1;
        f.RXDBLK_Moneda->ItemIndex = 1;
        f.RXDBLK_TipoJubi->ItemIndex = 1;
        f.C_TipoRenta->ItemIndex = 0;
        f.BB_Buscar->click();
        ASSERT_EQ(f.SG1->Cell(3, 2), "5.75");
        caso.elige();
        host.verifyAllShown();  // the life grid takes no typing: nothing to discard, no question
        EXPECT_EQ(Valores(f, 14), Rows(3, Texts(13, ""))) << "nothing of the key read under the key picked";
        EXPECT_FALSE(f.SG1->isEnabled());
    }
    // Read for the new key: its own values.
    f.RXDBLK_Perfil->ItemIndex = 1;
    f.RXDBLK_Moneda->ItemIndex = 1;
    f.RXDBLK_TipoJubi->ItemIndex = 1;
    f.C_TipoRenta->ItemIndex = 0;
    EligeConTeclas(f.C_TipoRenta, 1);
    f.BB_Buscar->click();
    EXPECT_EQ(f.SG1->Cell(3, 2), "1.50");
    EXPECT_TRUE(f.SG1->isEnabled());
}

}  // namespace
