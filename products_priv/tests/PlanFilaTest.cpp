// The plan row against a real server: a version written with the pairs of
// "Q_Ins_Plan" and read back from "Q_Recupera_Plan" comes back equal.
#include <gtest/gtest.h>

#include "PlanFila.h"
#include "SesionPrueba.h"
#include "TestServer.h"
#include "rtl/SysUtils.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// A row whose every field holds a value of its own.
TFilaPlan FilaDistinta()
{
    TFilaPlan f;
    int n = 0;
    // Numbers each text as it is made, giving "Plan 1" and then "Descripción ñ 2"; the accented
    // letters also test that text outside ASCII survives the trip.
    auto s = [&n](const char* prefijo) { return std::string(prefijo) + std::to_string(++n); };
    // The flags can only be "S" or "N", so neighbours mostly alternate: a value written to or read
    // from the next column then tends to show as a difference.
    f.Disponible_UN = "S"; f.Disponible_Comercial = "N"; f.Disponible_JefesComerciales = "S";
    f.Pension_Vitalicia = "N"; f.Pension_Temporal = "S";
    f.Pago_Mensual = "S"; f.Pago_BiMensual = "N"; f.Pago_Trimestral = "S"; f.Pago_Semestral = "N"; f.Pago_Anual = "S";
    f.Moneda_SolesVAC = "N"; f.Moneda_SolesAjustados = "S"; f.Moneda_Dolares = "N";
    f.Garantizado = 1; f.DoblePension = 2; f.Diferido = 0; f.Diferido_min = 3; f.Diferido_Max = 24;
    f.Gratificacion = "S"; f.Fallec_100_Sob_100 = "N";
    f.Seg_Fallec = 1; f.Seg_Sob = 2;
    f.Min_Fallec = 10.5; f.Max_Fallec = 99.75; f.Min_Sob = 0.5; f.Max_Sob = 99;
    f.Pension_Benef = 1;
    f.Fallec_100USD = "S"; f.PG_Idem_Temporal = "N"; f.Moneda_Iguales = "S";
    f.Edad_Permanencia = 75; f.Capital_Permanencia = 100000;
    f.EDAD1 = 40; f.EDAD2 = 60; f.EDAD3 = 80; f.EDAD1_C = 45; f.EDAD2_C = 65; f.EDAD3_C = 85;
    // The order of this list matters: the list of typed cells further down follows it position by
    // position, so a field added or moved in one must be added or moved in the other.
    double* limites[] = {&f.SOL_L1, &f.SOL_L2, &f.SOL_L3, &f.SOL_L4, &f.SOL_L5, &f.SOL_L6,
                         &f.DOL_L1, &f.DOL_L2, &f.DOL_L3, &f.DOL_L4, &f.DOL_L5, &f.DOL_L6,
                         &f.SOL_C1, &f.SOL_C2, &f.SOL_C3, &f.SOL_C4, &f.DOL_C1, &f.DOL_C2, &f.DOL_C3, &f.DOL_C4};
    // Gives every limit its own amount: SOL_L1 gets 100000.5, DOL_L1 at position 6 gets 106000.5
    // and DOL_C4 at position 19 gets 119000.5. A half is exact in binary, so turning it into text
    // and back loses nothing.
    for (int i = 0; i < 20; ++i) *limites[i] = 100000.5 + i * 1000;
    f.Devolucion = 1; f.MonedaDevolucion = 1; f.PeriodoDevolucion = 0;
    f.Dev_Mon_VAC = "S"; f.Dev_Mon_PEN = "N"; f.Dev_Mon_USD = "S";
    f.Dev_min = 5.5; f.Dev_Max = 95.5; f.Dev_TipoIngreso = 1;
    f.GS = 0; f.MonedaGS = 1; f.GS_TipoIngreso = 1;
    f.GS_Mon_VAC = "N"; f.GS_Mon_PEN = "S"; f.GS_Mon_USD = "N";
    f.GS_Min_VAC = 100; f.GS_MAx_VAC = 2000; f.GS_Min_PEN = 150; f.GS_MAx_PEN = 2500; f.GS_Min_USD = 50;
    f.GS_MAx_USD = 900;
    f.Nombre = s("Plan ");
    f.Descripcion = s("Descripción ñ ");
    f.LimEdad1 = "40"; f.LimEdad2 = "60"; f.LimEdad3 = "80";
    f.LimEdad1_C = "45"; f.LimEdad2_C = "65"; f.LimEdad3_C = "85";
    std::string* celdas[] = {&f.LimSol_1_1, &f.LimSol_2_1, &f.LimSol_1_2, &f.LimSol_2_2, &f.LimSol_1_3, &f.LimSol_2_3,
                             &f.LimUSD_1_1, &f.LimUSD_2_1, &f.LimUSD_1_2, &f.LimUSD_2_2, &f.LimUSD_1_3, &f.LimUSD_2_3,
                             &f.LimC_Sol_1_1, &f.LimC_Sol_1_2, &f.LimC_Sol_1_3, &f.LimC_Sol_1_4,
                             &f.LimC_USD_1_1, &f.LimC_USD_1_2, &f.LimC_USD_1_3, &f.LimC_USD_1_4};
    // Each typed cell gets the text of the limit at the same position, so LimSol_2_1 shows SOL_L2
    // and LimC_USD_1_4 shows DOL_C4.
    for (int i = 0; i < 20; ++i) *celdas[i] = rtl::FloatToStr(*limites[i]);
    f.PlazoDev_Min = "6"; f.PlazoDev_Max = "120";
    f.TablaFumador = "S"; f.Temp_GS = "N"; f.Fallec_Superv = 2; f.Coti_Automatica = "S";
    return f;
}

// Every field the row reads back, as texts, to compare two rows.
std::vector<std::string> Campos(const TFilaPlan& f)
{
    // Reuses the pairs that the insert sends, so a field added there is compared without touching
    // this function. The two numbers and the date are fixed, so they are equal for both rows and
    // say nothing about the key that was stored.
    const T_Param_Query_Cliente p = ParametrosInsPlan(f, 1, 1, "01/01/2026 00:00:00");
    std::vector<std::string> textos;
    for (const auto& par : p) textos.push_back(par[0] + "=" + par[1]);
    // Ages and a sample of the limits are added straight from the numeric fields. The test copies
    // the typed cells from the written row, so pairs built from those cells would match by
    // themselves; these numbers can only match if they were really read.
    for (int e : {f.EDAD1, f.EDAD2, f.EDAD3, f.EDAD1_C, f.EDAD2_C, f.EDAD3_C}) textos.push_back(std::to_string(e));
    for (double d : {f.SOL_L1, f.SOL_L6, f.DOL_L3, f.SOL_C4, f.DOL_C1, f.DOL_C4}) textos.push_back(rtl::FloatToStr(d));
    return textos;
}

class PlanFila : public ::testing::Test {
protected:
    zoztest::TestServer server;
    SesionPrueba sesion{server};
};

TEST_F(PlanFila, UnaVersionEscritaSeLeeIgual)
{
    const TFilaPlan escrita = FilaDistinta();
    const TResultadoTransaccion r = EjecutaTransaccion([&](TTransaccion& t) {
        t.Insert("Q_Ins_Plan", ParametrosInsPlan(escrita, 12, 3, "15/03/2025 10:20:30"));
    });
    // Stops here if the write failed, since reading the version back would then only add
    // misleading failures.
    ASSERT_TRUE(r.exito) << r.error << r.rechazo;

    T_Param_Query_Cliente clave;
    // The block is initialised before the two key pairs are set, so no slot is left undefined.
    Inicializa_Params(clave);
    clave[0] = {"ID_PLAN", "12"};
    clave[1] = {"VERS", "3"};
    T_ComboBox_line respuesta;
    Call_Query("Q_Recupera_Plan", clave, respuesta);
    TFilaPlan leida;
    LeeFilaPlan(respuesta, leida);
    // FilaDistinta never sets Estado, so this text can only come from reading the row.
    EXPECT_EQ(leida.Estado, "Vigente");
    // The typed cells are not read back: the editor shows the record's values.
    for (std::string TFilaPlan::*celda : {&TFilaPlan::LimEdad1, &TFilaPlan::LimEdad2, &TFilaPlan::LimEdad3,
                                          &TFilaPlan::LimEdad1_C, &TFilaPlan::LimEdad2_C, &TFilaPlan::LimEdad3_C,
                                          &TFilaPlan::LimSol_1_1, &TFilaPlan::LimSol_2_1, &TFilaPlan::LimSol_1_2,
                                          &TFilaPlan::LimSol_2_2, &TFilaPlan::LimSol_1_3, &TFilaPlan::LimSol_2_3,
                                          &TFilaPlan::LimUSD_1_1, &TFilaPlan::LimUSD_2_1, &TFilaPlan::LimUSD_1_2,
                                          &TFilaPlan::LimUSD_2_2, &TFilaPlan::LimUSD_1_3, &TFilaPlan::LimUSD_2_3,
                                          &TFilaPlan::LimC_Sol_1_1, &TFilaPlan::LimC_Sol_1_2, &TFilaPlan::LimC_Sol_1_3,
                                          &TFilaPlan::LimC_Sol_1_4, &TFilaPlan::LimC_USD_1_1, &TFilaPlan::LimC_USD_1_2,
                                          &TFilaPlan::LimC_USD_1_3, &TFilaPlan::LimC_USD_1_4})
        leida.*celda = escrita.*celda;
    EXPECT_EQ(Campos(leida), Campos(escrita));
    // The refund months are not among the cells copied above, so both values have made the trip
    // through the server.
    EXPECT_EQ(leida.PlazoDev_Min, "6") << "the refund months go as the record holds them";
    EXPECT_EQ(leida.PlazoDev_Max, "120");
    // Looks at the stored columns directly, as the round trip alone would miss an error made
    // equally in writing and reading. The date sent as 15/03/2025 is kept year first, with its
    // time. There is no WHERE, so the single expected row also shows that the insert wrote one
    // version and that the table was empty before it.
    EXPECT_EQ(server.query("SELECT FECHA_CREA, MON_GS_PEN, FALLEC_PLAN, SOBREV_PLAN, DOBLE_PLAN FROM planes"),
              (Rows{{"2025-03-15 10:20:30", "S", "S", "N", "N"}}));
}

}  // namespace
