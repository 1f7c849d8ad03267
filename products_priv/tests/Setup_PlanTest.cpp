// The plan editor against a real server: a new plan's defaults, a version
// opened locked, "Editar", the display and change rules, the derived cells,
// removing an option, the no-row and load-error states, and the saves,
// enablings and disablings the editor drives.
#include <gtest/gtest.h>

#include <QTest>

#include "COT_GENERALES.h"
#include "RecordingPeer.h"
#include "SETUP_Agrega_Opc_Plan.h"
#include "SETUP_PlanInicial.h"
#include "SETUP_PlanLog.h"
#include "SesionPrueba.h"
#include "Setup_Plan.h"
#include "TestServer.h"
#include "ui/testing/ScriptedHost.h"

namespace {

using ui::MsgDlgType;
using Rows = std::vector<std::vector<std::string>>;
using Textos = std::vector<std::string>;

// The background of a limit cell that takes typing. A cell of a locked version has another one.
const QColor Aqua(0x00, 0xFF, 0xFF);

// Reads column 0 of the type's option grid from row 0, as there is no header. A list without
// options gives {" "}.
Textos Grilla(const TF_Setup_Plan& f, const char* tipo)
{
    Textos textos;
    const ui::TStringGrid* g = f.Lista(tipo).Grilla;
    for (int r = 0; r < g->RowCount; ++r) textos.push_back(g->Cells[0][r]);
    return textos;
}

// A plan that passes the save's checks, with three guaranteed periods.
void PlanValido()
{
    // Starts from an empty record, because PLAN is global and may hold what an earlier test left.
    Setup_Plan::PLAN = TFilaPlan();
    TFilaPlan& p = Setup_Plan::PLAN;
    // The pointers refer to fields of the global plan, so one loop ticks the flags in the record
    // that the save will read.
    for (std::string* s : {&p.Disponible_UN, &p.Disponible_Comercial, &p.Disponible_JefesComerciales,
                           &p.Pension_Vitalicia, &p.Pension_Temporal, &p.Pago_Mensual, &p.Moneda_Dolares,
                           &p.Gratificacion, &p.Dev_Mon_VAC, &p.Dev_Mon_PEN, &p.Dev_Mon_USD, &p.GS_Mon_VAC,
                           &p.GS_Mon_PEN, &p.GS_Mon_USD})
        *s = "S";
    // 1 is a choice with cover, so the PG list below is kept. The 2 given to the others is without
    // cover, which goes with empty lists.
    p.Garantizado = 1;
    p.DoblePension = p.Seg_Fallec = p.Seg_Sob = p.Devolucion = p.GS = 2;
    p.Nombre = "Renta Segura";
    p.Descripcion = "Plan de prueba";
    // Each set of ages must rise: 40, 60, 80 and 45, 65, 85. The second dollar limit is likewise
    // above the first.
    p.LimEdad1 = "40"; p.LimEdad2 = "60"; p.LimEdad3 = "80";
    p.LimEdad1_C = "45"; p.LimEdad2_C = "65"; p.LimEdad3_C = "85";
    p.LimUSD_1_1 = "1000"; p.LimUSD_2_1 = "2000";
    p.LimC_Sol_1_4 = "5000";
    // The lists live outside PLAN and would otherwise carry options over from another test.
    for (auto& l : Setup_Plan::OpcionesPlan) l.clear();
    // Three periods, so that a test can remove the middle one and see both neighbours stay.
    Setup_Plan::ListaDelTipo("PG") = {{"PG5", ""}, {"PG10", ""}, {"PG20", ""}};
    Setup_Plan::ListaDelTipo("TP") = {{"TP5", ""}};
}

// A new plan opened, with a name, a description and rising ages: what a
// save needs besides the values a test types.
void AbrePlanNuevo(TF_Setup_Plan& f)
{
    SETUP_PlanInicial::Origen = "CREA";
    // Must come before the texts are set, because opening a new plan fills the cells with its
    // defaults and would overwrite them.
    f.FormShow();
    f.TE_NombrePlan->setText("Plan");
    f.TE_Descripcion->setText("Desc");
    for (const auto& [celda, texto] : std::vector<std::pair<const char*, const char*>>{
             {"LimEdad1", "40"}, {"LimEdad2", "60"}, {"LimEdad3", "80"}, {"LimEdad1_C", "45"},
             {"LimEdad2_C", "65"}, {"LimEdad3_C", "85"}})
        f.Celda(celda)->setText(texto);
}

// Holds the editor under test and the three ways into it: a stored version, that version under
// edition, and a new plan. The helpers talk to the form through the globals of SETUP_PlanInicial,
// which have to be set before FormShow.
class Setup_Plan_Pantalla : public ::testing::Test {
protected:
    // Stores a current version 1 of plan 1 and opens it.
    void Abre(const std::string& vigente = "S")
    {
        // The plan below includes PG20, and the editor needs this catalogue row to label it "20
        // años".
        server.exec("INSERT INTO codigos (COD, ID_COD, DESC_COD, ITEM_COD, VALOR, MEMO_MELER, MOD_POR) "
                    "VALUES ('PG', 'PG20', '20', 20, ' años ', '20', '20')");  // catalogued, not valid
        PlanValido();
        // On failure this leaves the helper before FormShow, but the calling test goes on with an
        // unopened form.
        ASSERT_TRUE(Setup_Plan::GrabaVersion(true, false).exito);
        SETUP_PlanInicial::Origen = "VE";
        SETUP_PlanInicial::VigentePlan = vigente;
        f.FormShow();
    }
    void Edita()
    {
        // The question quotes the plan's name, so this helper works just for plans named as
        // PlanValido names them.
        host.expectMessage("Editara el Plan : Renta Segura. ¿Desea continuar?", MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        f.BB_EditarClick();
        host.verifyAllShown();
    }
    void Crea()
    {
        SETUP_PlanInicial::Origen = "CREA";
        // These globals outlive a test, so the numbers of a plan opened earlier are cleared.
        SETUP_PlanInicial::NUMERO_PLAN = SETUP_PlanInicial::NUMERO_VERSION = 0;
        SETUP_PlanInicial::VigentePlan = "";
        f.FormShow();
    }

    zoztest::TestServer server;
    SesionPrueba sesion{server};
    ui::ScriptedHost host;
    // Declared last: it is built once the server and session exist and is destroyed before them.
    TF_Setup_Plan f;
};

TEST_F(Setup_Plan_Pantalla, UnPlanNuevo)
{
    Crea();
    for (ui::TCheckBox* c : {f.CH_UN, f.CH_Comercial, f.CH_Jefes_Comercial, f.CH_Vitalicia, f.CH_Temporal,
                             f.Pago_Mensual, f.Pago_Bi, f.PAgo_Tri, f.Pago_sem, f.Pago_Anual, f.MON_VAC, f.MON_NOMI,
                             f.Mon_Dol})
        EXPECT_TRUE(c->isChecked()) << c->objectName().toStdString();
    // The expected button of each group in a new plan. 2 stands for no cover in the groups that
    // offer it, which matches the empty option lists checked below.
    const std::vector<std::pair<ui::TRadioGroup*, int>> elecciones = {
        {f.R_Garantizado, 2}, {f.R_Doble, 2}, {f.R_Fallecimiento, 2}, {f.R_Sobrev, 2}, {f.R_Diferido, 0},
        {f.R_Benef, 0},       {f.R_Gratificacion, 0}, {f.R_Devolucion, 2}, {f.R_GS, 2},
        {f.RG_TablaFumador, 1}, {f.RG_Coti_Automatica, 1}, {f.RG_MonGS, 0}};
    for (const auto& [grupo, indice] : elecciones) EXPECT_EQ(grupo->ItemIndex.get(), indice) << grupo->objectName().toStdString();
    EXPECT_EQ(f.Min_Diferido->Text.get(), "0");
    EXPECT_EQ(f.Max_Diferido->Text.get(), "0");
    // Thirteen characters with the commas. A length limit on the field would cut the text when it
    // is set.
    f.Capital_Permanencia->setText("1,234,567,890");
    EXPECT_EQ(f.Capital_Permanencia->Text.get(), "1,234,567,890") << "no character dropped for length";
    for (const char* tipo : {"PG", "DB", "TP", "AJ", "DV", "GS"}) EXPECT_EQ(Grilla(f, tipo), (Textos{" "}));
    // A sample from both sheets, ages and amounts alike; each cell must be writable, coloured and
    // at "0".
    for (const char* celda : {"LimEdad1", "LimUSD_2_3", "LimC_Sol_1_4", "LimEdad3_C"}) {
        EXPECT_FALSE(f.Celda(celda)->isReadOnly()) << celda;
        EXPECT_EQ(f.Celda(celda)->palette().color(QPalette::Base), Aqua) << celda;
        EXPECT_EQ(f.Celda(celda)->Text.get(), "0");
    }
    EXPECT_TRUE(f.Celda("SUS_SOL_Hasta1")->isReadOnly()) << "the soles sheet repeats the ages";
    EXPECT_TRUE(f.BB_Grabar->isEnabled());
    EXPECT_FALSE(f.BB_LOG->isEnabled());
    EXPECT_TRUE(f.BB_Editar->isHidden());
    EXPECT_TRUE(f.RG_FALLEC_SUPERV->isEnabled());
    EXPECT_TRUE(f.CH_GS_VAC->isEnabled()) << "a new plan's funeral currencies stay enabled";
    // The box counts as off when either it or the group around it is disabled.
    EXPECT_FALSE(f.CH_Dev_VAC->isEnabled() && f.CH_Dev_VAC->parentWidget()->isEnabled());
}

TEST_F(Setup_Plan_Pantalla, UnaVersionAbreBloqueadaYEditarLaAbre)
{
    Abre("S");
    EXPECT_EQ(f.TE_NombrePlan->Text.get(), "Renta Segura");
    EXPECT_EQ(f.TE_Codigo->Text.get(), "1 - 1");
    EXPECT_EQ(f.TE_Estado->Text.get(), "Vigente");
    // PG20 is listed although it is no valid option now: a stored plan keeps showing what it was
    // saved with.
    EXPECT_EQ(Grilla(f, "PG"), (Textos{"5 años", "10 años", "20 años"}));
    EXPECT_EQ(f.R_Garantizado->ItemIndex.get(), 1);
    EXPECT_EQ(f.Celda("LimEdad1")->Text.get(), "40");
    // Derived from the cell above: the first range ends at 40, so the second starts at 41.
    EXPECT_EQ(f.Celda("SUS_SOL_Desde2")->Text.get(), "41");
    EXPECT_EQ(f.Celda("LimC_Sol_1_4")->Text.get(), "5000");
    EXPECT_FALSE(f.BB_Grabar->isEnabled());
    EXPECT_TRUE(f.TE_NombrePlan->isReadOnly());
    EXPECT_FALSE(f.CH_UN->isEnabled());
    // The lock disables the first page as a whole but leaves page 4 enabled.
    EXPECT_FALSE(f.PC->widget(0)->isEnabled());
    EXPECT_TRUE(f.PC->widget(4)->isEnabled());
    EXPECT_FALSE(f.Lista("TP").Agregar->isEnabled());
    // A current version offers to be disabled and not enabled.
    EXPECT_FALSE(f.BB_deshabilita->isHidden());
    EXPECT_TRUE(f.BB_Habilita->isHidden());
    EXPECT_TRUE(f.Celda("LimEdad1")->isReadOnly()) << "a version shown takes no typing in its limit cells";
    EXPECT_NE(f.Celda("LimEdad1")->palette().color(QPalette::Base), Aqua);

    Edita();
    EXPECT_TRUE(f.BB_Grabar->isEnabled());
    EXPECT_TRUE(f.Edita);
    EXPECT_FALSE(f.TE_NombrePlan->isReadOnly());
    EXPECT_TRUE(f.CH_UN->isEnabled());
    EXPECT_TRUE(f.Lista("TP").Agregar->isEnabled());
    // Code and state go blank because an edited version is saved as a new one, which has no number
    // until then.
    EXPECT_EQ(f.TE_Codigo->Text.get(), "");
    EXPECT_EQ(f.TE_Estado->Text.get(), "");
    EXPECT_TRUE(f.BB_deshabilita->isHidden());
    EXPECT_EQ(f.Celda("LimEdad1")->palette().color(QPalette::Base), Aqua);
    EXPECT_FALSE(f.Celda("LimEdad1")->isReadOnly());
}

TEST_F(Setup_Plan_Pantalla, ReglasDeCambio)
{
    Abre();
    Edita();
    // "Jefes Com." follows "Comercial" and cannot be unticked alone.
    f.CH_Jefes_Comercial->click();
    // The click is undone, in the box and in the record alike.
    EXPECT_TRUE(f.CH_Jefes_Comercial->isChecked());
    EXPECT_EQ(Setup_Plan::PLAN.Disponible_JefesComerciales, "S");
    // Unticking this box takes "Jefes Com." with it, so both fields go to "N".
    f.CH_Comercial->click();
    EXPECT_FALSE(f.CH_Jefes_Comercial->isChecked());
    EXPECT_EQ(Setup_Plan::PLAN.Disponible_Comercial, "N");
    EXPECT_EQ(Setup_Plan::PLAN.Disponible_JefesComerciales, "N");

    // Without cover: the list empties for good, the percentages become 0.
    f.R_Garantizado->button(2)->click();
    EXPECT_EQ(Grilla(f, "PG"), (Textos{" "}));
    EXPECT_FALSE(f.Lista("PG").Agregar->isEnabled());
    // Choosing cover again enables adding but does not bring back the three periods.
    f.R_Garantizado->button(1)->click();
    EXPECT_EQ(Grilla(f, "PG"), (Textos{" "}));
    EXPECT_TRUE(f.Lista("PG").Agregar->isEnabled());
    // Here a check box and not a radio group decides whether the list may have options.
    f.CH_Temporal->click();
    EXPECT_EQ(Grilla(f, "TP"), (Textos{" "}));
    EXPECT_FALSE(f.Lista("TP").Eliminar->isEnabled());
    EXPECT_FALSE(f.Lista("TP").Titulo->isEnabled());
    f.R_Fallecimiento->button(1)->click();
    // Each change of the text is read into the record at once, without waiting for the save.
    f.CE_Max_Fallec->setText("50");
    EXPECT_EQ(Setup_Plan::PLAN.Max_Fallec, 50);
    f.CE_Max_Fallec->setText("150");  // above 100%: refused at the save, the record keeps what it read
    EXPECT_EQ(Setup_Plan::PLAN.Max_Fallec, 50);
    f.R_Fallecimiento->button(2)->click();
    // Without cover, both the text and the record return to 0, so the refused 150 does not linger
    // in a disabled field.
    EXPECT_EQ(f.CE_Max_Fallec->Text.get(), "0");
    EXPECT_EQ(Setup_Plan::PLAN.Max_Fallec, 0);
    EXPECT_FALSE(f.CE_Max_Fallec->isEnabled());

    // Derived cells on both sheets.
    f.Celda("LimEdad1")->setText("65");
    EXPECT_EQ(f.Celda("SUS_USD_Desde2")->Text.get(), "66");
    EXPECT_EQ(f.Celda("SUS_SOL_Desde2")->Text.get(), "66");
    f.Celda("LimUSD_2_1")->setText("100000");
    // An amount range starts one cent above the previous limit: 100000 gives 100000.01. Ages step
    // by one whole year.
    EXPECT_EQ(f.Celda("SUS_USD_Rango1")->Text.get(), "100000.01");
    f.Celda("LimEdad2_C")->setText("70");
    EXPECT_EQ(f.Celda("CR_SOL_Desde3")->Text.get(), "71");

    // Beside a limit or age that does not read, the derived cell stays empty
    // until it does.
    struct Caso {
        const char* celda;
        const char* texto;
        const char* derivada;
        const char* muestra;
    };
    // Each bad text is followed by a good one in the same cell or a similar one, so the table
    // shows the derived cell emptying and filling again. "4,950" could mean thousands or decimals
    // and does not read, while "1,000,000" does. An empty text is no number, but "0" is, and gives
    // 0.01.
    for (const Caso& c : {Caso{"LimUSD_2_1", "4,950", "SUS_USD_Rango1", ""},
                          Caso{"LimUSD_2_1", "4950", "SUS_USD_Rango1", "4950.01"},
                          Caso{"LimSol_2_2", "1 000", "SUS_SOL_Rango2", ""},
                          Caso{"LimSol_2_2", "1,000,000", "SUS_SOL_Rango2", "1000000.01"},
                          Caso{"LimC_Sol_1_4", "abc", "CR_SOL_Rango4", ""},
                          Caso{"LimC_Sol_1_4", "", "CR_SOL_Rango4", ""},
                          Caso{"LimC_Sol_1_4", "0", "CR_SOL_Rango4", "0.01"},
                          Caso{"LimEdad1", "6 5", "SUS_USD_Desde2", ""},
                          Caso{"LimEdad1", "65", "SUS_USD_Desde2", "66"}}) {
        SCOPED_TRACE(std::string(c.celda) + " = " + c.texto);
        f.Celda(c.celda)->setText(c.texto);
        EXPECT_EQ(f.Celda(c.derivada)->Text.get(), c.muestra);
    }
}

TEST_F(Setup_Plan_Pantalla, ReglasDeDiferidoDevolucionSepelioYPermanencia)
{
    // Refers to the global record itself, so it sees what Abre loads and what each edit writes
    // afterwards.
    TFilaPlan& plan = Setup_Plan::PLAN;
    Abre();
    Edita();
    // Deferral: its months are read as typed, and "Sin Cobertura" zeroes them.
    f.R_Diferido->button(1)->click();
    f.Min_Diferido->setText("6");
    f.Max_Diferido->setText("24");
    EXPECT_EQ(plan.Diferido, 1);
    EXPECT_EQ(plan.Diferido_min, 6);
    EXPECT_EQ(plan.Diferido_Max, 24);
    // Both the fields and the record are cleared, so no months survive from 6 and 24 to be saved
    // with an uncovered deferral.
    f.R_Diferido->button(2)->click();
    EXPECT_EQ(f.Min_Diferido->Text.get(), "0");
    EXPECT_EQ(f.Max_Diferido->Text.get(), "0");
    EXPECT_EQ(plan.Diferido_min, 0);
    EXPECT_EQ(plan.Diferido_Max, 0);

    // Refund and funeral expense without cover empty their lists.
    for (const auto& [grupo, tipo] : {std::pair{f.R_Devolucion, "DV"}, std::pair{f.R_GS, "GS"}}) {
        SCOPED_TRACE(tipo);
        grupo->button(1)->click();
        // Written straight into the record, because the stored plan has no options of these two
        // types and there would be nothing to empty.
        Setup_Plan::ListaDelTipo(tipo) = {{std::string(tipo) + "50", ""}};
        grupo->button(2)->click();
        EXPECT_TRUE(Setup_Plan::ListaDelTipo(tipo).empty());
        EXPECT_EQ(Grilla(f, tipo), (Textos{" "}));
    }
    EXPECT_EQ(plan.Devolucion, 2);
    EXPECT_EQ(plan.GS, 2);

    // The funeral-expense currencies enable their amounts.
    f.R_GS->button(1)->click();
    f.RG_MonGS->button(1)->click();
    EXPECT_TRUE(f.CH_GS_PEN->isEnabled());
    f.CE_GS_PEN_Min->setText("100");
    f.CE_GS_PEN_Max->setText("900");
    EXPECT_EQ(plan.GS_MAx_PEN, 900);
    // Brings the box to ticked whatever its state, so that the next click is sure to untick it.
    if (!f.CH_GS_PEN->isChecked()) f.CH_GS_PEN->click();
    f.CH_GS_PEN->click();  // unticked
    // Unticking a currency clears its two amounts on screen and in the record, 100 and 900 here,
    // and disables them.
    EXPECT_EQ(plan.GS_Mon_PEN, "N");
    EXPECT_EQ(f.CE_GS_PEN_Min->Text.get(), "0");
    EXPECT_EQ(f.CE_GS_PEN_Max->Text.get(), "0");
    EXPECT_EQ(plan.GS_Min_PEN, 0);
    EXPECT_EQ(plan.GS_MAx_PEN, 0);
    EXPECT_FALSE(f.CE_GS_PEN_Max->isEnabled());
    f.CH_GS_PEN->click();
    EXPECT_EQ(plan.GS_Mon_PEN, "S");
    EXPECT_TRUE(f.CE_GS_PEN_Max->isEnabled());
    // For this currency the rule is checked as it stands: the amount is enabled exactly when its
    // box is ticked.
    EXPECT_TRUE(f.CE_GS_VAC_Max->isEnabled() == f.CH_GS_VAC->isChecked());

    // "Misma Moneda Pago" ticks the three currencies and locks them.
    f.RG_MonGS->button(0)->click();
    for (ui::TCheckBox* c : {f.CH_GS_VAC, f.CH_GS_PEN, f.CH_GS_USD}) {
        EXPECT_TRUE(c->isChecked());
        EXPECT_FALSE(c->isEnabled());
    }
    EXPECT_EQ(plan.MonedaGS, 0);
    f.RG_MonDevolucion->button(1)->click();
    EXPECT_TRUE(f.GB_MonedasDev->isEnabled());
    // One currency is unticked so that the return to button 0 has something to restore.
    f.CH_Dev_PEN->click();
    EXPECT_EQ(plan.Dev_Mon_PEN, "N");
    f.RG_MonDevolucion->button(0)->click();
    EXPECT_FALSE(f.GB_MonedasDev->isEnabled());
    // Restored in the box and in the record; otherwise a locked box could show one thing and the
    // save store another.
    EXPECT_TRUE(f.CH_Dev_PEN->isChecked());
    EXPECT_EQ(plan.Dev_Mon_PEN, "S");
    EXPECT_EQ(plan.MonedaDevolucion, 0);

    // The permanence edits.
    f.Edad_Permanencia->setText("70");
    f.Capital_Permanencia->setText("250000");
    EXPECT_EQ(plan.Edad_Permanencia, 70);
    EXPECT_EQ(plan.Capital_Permanencia, 250000);
    // A blank is no value: the record keeps the last one read, and the save names the field.
    f.Edad_Permanencia->setText("");
    EXPECT_EQ(plan.Edad_Permanencia, 70);
}

TEST_F(Setup_Plan_Pantalla, LasMonedasGuardadasSeMuestranAlAbrir)
{
    // Stored here and not through Abre, because the currencies must differ from the defaults
    // before the version is saved.
    PlanValido();
    Setup_Plan::PLAN.Devolucion = Setup_Plan::PLAN.GS = 1;
    Setup_Plan::PLAN.Dev_TipoIngreso = Setup_Plan::PLAN.GS_TipoIngreso = 1;
    // The refund and the funeral expense each get the separate currency choice, with one currency
    // set to "N".
    Setup_Plan::PLAN.MonedaDevolucion = 1;
    Setup_Plan::PLAN.Dev_Mon_PEN = "N";
    Setup_Plan::PLAN.MonedaGS = 1;
    Setup_Plan::PLAN.GS_Mon_USD = "N";
    ASSERT_TRUE(Setup_Plan::GrabaVersion(true, false).exito);
    SETUP_PlanInicial::Origen = "VE";
    SETUP_PlanInicial::VigentePlan = "S";
    // While opening, the form sets radio groups whose changes tick and untick currencies. Those
    // reactions must not overwrite the values just loaded.
    f.FormShow();
    EXPECT_EQ(f.RG_MonDevolucion->ItemIndex.get(), 1);
    EXPECT_FALSE(f.CH_Dev_PEN->isChecked());
    EXPECT_TRUE(f.CH_Dev_VAC->isChecked());
    EXPECT_EQ(f.RG_MonGS->ItemIndex.get(), 1);
    EXPECT_FALSE(f.CH_GS_USD->isChecked());
    EXPECT_EQ(f.CE_GS_USD_Max->Text.get(), "0");
    // The record is checked as well as the screen: showing a version must not write back into it.
    EXPECT_EQ(Setup_Plan::PLAN.MonedaDevolucion, 1);
    EXPECT_EQ(Setup_Plan::PLAN.Dev_Mon_PEN, "N");
    EXPECT_EQ(Setup_Plan::PLAN.GS_Mon_USD, "N");
}

TEST_F(Setup_Plan_Pantalla, LoTecleadoSobreviveAUnaMuestra)
{
    Abre();
    Edita();
    // One cell of each sheet, one age and one amount with decimals.
    f.Celda("LimEdad1")->setText("50");
    f.Celda("LimC_USD_1_2")->setText("777.5");
    f.CH_UN->click();  // runs the display
    EXPECT_EQ(f.Celda("LimEdad1")->Text.get(), "50");
    EXPECT_EQ(f.Celda("LimC_USD_1_2")->Text.get(), "777.5");
    // The record holds the number read from the text, so the display repeats 50 and does not
    // return to the stored 40.
    EXPECT_EQ(Setup_Plan::PLAN.EDAD1, 50);
}

TEST_F(Setup_Plan_Pantalla, QuitarLaSegundaDeTres)
{
    Abre();
    Edita();
    // The second option, counting from 0. The question must quote 10 años.
    f.Lista("PG").Grilla->Row = 1;
    host.expectMessage("Eliminara 10 años ¿Desea continuar?", MsgDlgType::Confirmation).answer(ui::mrYes);
    f.Lista("PG").Eliminar->click();
    host.verifyAllShown();
    EXPECT_EQ(Grilla(f, "PG"), (Textos{"5 años", "20 años"}));
    // An ASSERT, since the next line reads entry 1. The record must lose the same option as the
    // grid, or the save would store another set than the one shown.
    ASSERT_EQ(Setup_Plan::ListaDelTipo("PG").size(), 2u);
    EXPECT_EQ(Setup_Plan::ListaDelTipo("PG")[1].Codigo, "PG20");

    // The plan has no AJ option, so row 0 is the blank placeholder and removing it is refused
    // without a question.
    f.Lista("AJ").Grilla->Row = 0;
    host.expectMessage("Debe seleccionar una opcion. Intente nuevamente", MsgDlgType::Warning);
    f.Lista("AJ").Eliminar->click();
    host.verifyAllShown();
}

TEST_F(Setup_Plan_Pantalla, AgregarYLogAbrenSusDialogos)
{
    Abre();
    // The log takes the plan's name from the editor, and its number and version from the globals.
    host.expectModal<TF_SETUP_PlanLog>([](TF_SETUP_PlanLog& d) {
        EXPECT_EQ(d.LB_Plan->text().toStdString(), " Plan : Renta Segura  (1 - 1 )");
        EXPECT_EQ(d.DBG_PLanLog->RowCount.get(), 2);
        d.SB_SalirClick();
    });
    f.BB_LOG->click();
    host.verifyAllShown();

    Edita();
    // The question arises while this dialog is open, so it is scripted from inside the callback.
    // Index 1 is the 2.00 % option.
    host.expectModal<TF_SETUP_Agrega_Opc_Plan>([this](TF_SETUP_Agrega_Opc_Plan& d) {
        host.expectMessage("Agregara al plan Tasa de Ajuste: 2.00 % ¿Desea continuar?", MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        d.RX_Opciones->ItemIndex = 1;
        d.BB_AgregarClick();
    });
    f.Lista("AJ").Agregar->click();
    host.verifyAllShown();
    // The added option replaces the blank row instead of following it.
    EXPECT_EQ(Grilla(f, "AJ"), (Textos{"2.00 %"}));
}

TEST_F(Setup_Plan_Pantalla, SinFilaSoloQuedaCerrar)
{
    SETUP_PlanInicial::Origen = "VE";
    // Nothing is stored in this test, so plan 9 has no row to find.
    SETUP_PlanInicial::NUMERO_PLAN = 9;
    SETUP_PlanInicial::NUMERO_VERSION = 1;
    host.expectMessage("No se pudo recuperar la informacion. Intente nuevamente.", MsgDlgType::Warning);
    f.FormShow();
    host.verifyAllShown();
    // With no version read there is nothing to edit, save, enable or disable, so the commands are
    // hidden.
    for (QPushButton* b : {f.BB_Editar, f.BB_Grabar, f.BB_Habilita, f.BB_deshabilita}) EXPECT_TRUE(b->isHidden());
    EXPECT_FALSE(f.BB_LOG->isEnabled());
    EXPECT_EQ(Grilla(f, "PG"), (Textos{" "}));
}

TEST_F(Setup_Plan_Pantalla, UnErrorDeCargaDejaSoloLoLeido)
{
    PlanValido();
    // Drops PG20, whose catalogue row is added just by Abre, which this test does not use.
    Setup_Plan::ListaDelTipo("PG").pop_back();
    ASSERT_TRUE(Setup_Plan::GrabaVersion(true, false).exito);
    // The text stands where an age is expected, so the load breaks partway through the row and not
    // at the query.
    server.exec("UPDATE planes SET EDAD2 = 'x'");
    SETUP_PlanInicial::Origen = "VE";
    host.expectMessage("Problemas con la inicializacion. Intente nuevamente.", MsgDlgType::Warning);
    f.FormShow();
    host.verifyAllShown();
    for (QPushButton* b : {f.BB_LOG, f.BB_Grabar, f.BB_Habilita, f.BB_deshabilita}) EXPECT_TRUE(b->isHidden());
    // This state differs from the one with no row at all, where "Editar" is hidden too.
    EXPECT_FALSE(f.BB_Editar->isHidden());
    EXPECT_EQ(f.TE_NombrePlan->Text.get(), "Renta Segura") << "what was read before the bad cell shows";
}

TEST_F(Setup_Plan_Pantalla, CrearGrabarEditarHabilitarDeshabilitar)
{
    Crea();
    f.TE_NombrePlan->setText("Plan Nuevo");
    f.TE_Descripcion->setText("Descripcion");
    // Rising ages, and an explicit 0 in a limit, which must be stored as 0.
    const std::vector<std::pair<const char*, const char*>> celdas = {
        {"LimEdad1", "40"}, {"LimEdad2", "60"}, {"LimEdad3", "80"}, {"LimEdad1_C", "45"},
        {"LimEdad2_C", "65"}, {"LimEdad3_C", "85"}, {"LimC_USD_1_4", "0"}};
    for (const auto& [celda, texto] : celdas) f.Celda(celda)->setText(texto);
    host.expectMessage("Grabara el Plan. ¿Desea continuar?", MsgDlgType::Confirmation).answer(ui::mrYes);
    host.expectMessage("Plan grabado con exito.", MsgDlgType::Information);
    f.BB_GrabarClick();
    host.verifyAllShown();
    // The first plan becomes number 1, version 1, and is current from the start.
    EXPECT_EQ(server.query("SELECT ID_PLAN, VERS, ID_VIGENTE, NOMBRE, EDAD3_C, DOL_C4 FROM planes"),
              (Rows{{"1", "1", "S", "Plan Nuevo", "85", "0"}}));
    EXPECT_EQ(f.TE_Codigo->Text.get(), "1 - 1");
    // A saved form locks itself. Its new number is shown, but neither "Editar" nor the log is
    // offered on the form that created the plan.
    EXPECT_FALSE(f.BB_Grabar->isEnabled());
    EXPECT_TRUE(f.BB_Editar->isHidden());
    EXPECT_FALSE(f.BB_LOG->isEnabled());
    EXPECT_TRUE(f.Celda("LimEdad1")->isReadOnly());

    // The saved version, opened, edited and saved again.
    TF_Setup_Plan g;
    SETUP_PlanInicial::Origen = "VE";
    SETUP_PlanInicial::VigentePlan = "S";
    g.FormShow();
    EXPECT_EQ(g.Celda("LimC_USD_1_4")->Text.get(), "0");
    host.expectMessage("Editara el Plan : Plan Nuevo. ¿Desea continuar?", MsgDlgType::Confirmation).answer(ui::mrYes);
    g.BB_EditarClick();
    g.Celda("LimEdad1")->setText("30");
    host.expectMessage("Grabara el Plan. ¿Desea continuar?", MsgDlgType::Confirmation).answer(ui::mrYes);
    host.expectMessage("Plan grabado con exito.", MsgDlgType::Information);
    g.BB_GrabarClick();
    host.verifyAllShown();
    // Saving an edit adds version 2 and retires version 1, which keeps its own age of 40.
    EXPECT_EQ(server.query("SELECT VERS, ID_VIGENTE, EDAD1 FROM planes ORDER BY VERS"),
              (Rows{{"1", "N", "40"}, {"2", "S", "30"}}));
    // IS NULL gives 0 for a closed row and 1 for an open one: the log of version 1 was closed when
    // version 2 opened its own.
    EXPECT_EQ(server.query("SELECT VERS, FECHA_DESHAB IS NULL FROM planes_log ORDER BY ID_LOG"),
              (Rows{{"1", "0"}, {"2", "1"}}));
    EXPECT_EQ(g.TE_Codigo->Text.get(), "1 - 2");
    // After an edit the form can be edited again, unlike after the creation of a plan.
    EXPECT_FALSE(g.BB_Editar->isHidden());
    EXPECT_FALSE(g.Edita);

    // Version 1 enabled, then the plan disabled.
    TF_Setup_Plan h;
    // The plan number stays as the last save left it; just the version and its state are changed,
    // to reach the retired one.
    SETUP_PlanInicial::NUMERO_VERSION = 1;
    SETUP_PlanInicial::VigentePlan = "N";
    h.FormShow();
    host.expectMessage("Habilitara el Plan : Plan Nuevo. ¿Desea continuar?", MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    host.expectMessage("Plan Habilitado con exito.", MsgDlgType::Information);
    h.BB_Habilita->click();
    host.verifyAllShown();
    // Neither command is offered after the change, so the next one starts from a newly opened
    // form.
    EXPECT_TRUE(h.BB_Habilita->isHidden());
    EXPECT_TRUE(h.BB_deshabilita->isHidden());
    EXPECT_EQ(h.TE_Estado->Text.get(), "Vigente");
    // Enabling one version retires the other, so the plan keeps a single current version.
    EXPECT_EQ(server.query("SELECT VERS, ID_VIGENTE FROM planes ORDER BY VERS"), (Rows{{"1", "S"}, {"2", "N"}}));

    // Version 1 is still the selected one and is now current, hence "S".
    TF_Setup_Plan d;
    SETUP_PlanInicial::VigentePlan = "S";
    d.FormShow();
    host.expectMessage("Deshabilitara el Plan : Plan Nuevo. ¿Desea continuar?", MsgDlgType::Confirmation)
        .answer(ui::mrYes);
    host.expectMessage("Plan Deshabilitado con exito.", MsgDlgType::Information);
    d.BB_deshabilita->click();
    host.verifyAllShown();
    EXPECT_EQ(d.TE_Estado->Text.get(), "No Vigente");
    // Disabling does not bring another version back: the plan is left with none current.
    EXPECT_EQ(server.query("SELECT COUNT(*) FROM planes WHERE ID_VIGENTE = 'S'"), (Rows{{"0"}}));
}

TEST_F(Setup_Plan_Pantalla, LoTecleadoSeGuardaComoElNumeroLeido)
{
    // One round of typing and what it must lead to: either a refusal, with nothing stored, or the
    // values found in the columns.
    struct Caso {
        const char* nombre;
        std::vector<std::pair<const char*, const char*>> textos;  // control, text typed
        std::string aviso;                                        // a refusal; empty: saved
        std::vector<std::pair<const char*, const char*>> guardado;  // column, stored value
    };
    // The shared beginning of the refusals for texts that do not read as numbers; each case adds
    // its field and reason.
    const std::string noEsNumero =
        "Al menos uno de los datos ingresados no corresponde a un numero valido. Intente nuevamente. Revise: ";
    // Two commas mark thousands, so "1,000,000.50" is stored as 1000000.5. One comma not followed
    // by three digits is a decimal one: "1,5" is 1.5. "4,950" fits both readings and is refused.
    // "9,999,999.99" is the highest risk limit taken and "10,000,000" is refused. The typeof entry
    // checks that a number and not a text was stored.
    const std::vector<Caso> casos = {
        {"miles con comas", {{"LimUSD_1_1", "1,000,000"}, {"LimUSD_2_1", "1,000,000.50"}}, "",
         {{"DOL_L1", "1000000"}, {"DOL_L2", "1000000.5"}, {"typeof(DOL_L1)", "real"}}},
        {"coma decimal", {{"CE_Dev_min", "1,5"}, {"CE_Dev_max", "2,25"}, {"CE_GS_PEN_Min", "0,5"}, {"CE_GS_PEN_Max", "2,5"}},
         "", {{"MINDEVOLUCION", "1.5"}, {"MAXDEVOLUCION", "2.25"}, {"GS_MIN_PEN", "0.5"}, {"GS_MAX_PEN", "2.5"}}},
        {"los topes",
         {{"LimUSD_1_1", "9,999,999.99"}, {"LimUSD_2_1", "12,000,000"}, {"LimC_Sol_1_1", "9,999,999.99"},
          {"LimEdad3", "119"}, {"LimEdad3_C", "119"}, {"CE_Dev_max", "100"}, {"CE_GS_VAC_Max", "9,999,999"},
          {"CE_PLazoDev_Max", "99"}},
         "",
         {{"DOL_L1", "9999999.99"}, {"DOL_L2", "12000000"}, {"SOL_C1", "9999999.99"}, {"EDAD3", "119"},
          {"EDAD3_C", "119"}, {"MAXDEVOLUCION", "100"}, {"GS_MAX_VAC", "9999999"}, {"PLAZO_MAX_DEVOLUCION", "99"}}},
        {"ceros a la izquierda", {{"LimEdad1", "041"}, {"CE_PLazoDev_Min", "006"}, {"CE_PLazoDev_Max", "012"}}, "",
         {{"EDAD1", "41"}, {"PLAZO_MIN_DEVOLUCION", "6"}, {"PLAZO_MAX_DEVOLUCION", "12"}}},
        {"una coma antes de tres cifras", {{"LimUSD_1_1", "4,950"}},
         noEsNumero + "Suscripcion (Dolares), Limite Superior Ok Cotiza, fila 1 no corresponde a un numero. Escriba \"4950\" o \"4,950.00\" si son miles, o \"4.950\" si la coma es decimal.",
         {}},
        {"un blanco entre cifras", {{"CE_Dev_max", "1 000"}}, noEsNumero + "Limite Dev. Ingreso Manual, Maximo no corresponde a un numero.", {}},
        {"sobre el tope", {{"LimC_USD_1_2", "10,000,000"}},
         "Limites prima de \"Capital de Riesgo\" exceden el maximo permitido. Intente nuevamente. Revise: Capital de "
         "Riesgo (Dolares), Limite Superior Ok Cotiza, fila 2 debe estar entre 0 y 9,999,999.99.",
         {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const Rows antes = server.query("SELECT COUNT(*) FROM planes");
        // Each case needs its own editor, as a successful save locks the form.
        TF_Setup_Plan g;
        AbrePlanNuevo(g);
        for (const auto& [control, texto] : c.textos) {
            // The limit cells are found by Celda; other fields make it return null and are looked
            // up by object name.
            ui::TEdit* edit = g.Celda(control) ? g.Celda(control) : g.findChild<ui::TEdit*>(control);
            ASSERT_NE(edit, nullptr) << control;
            edit->setText(texto);
        }
        // A refusal comes in place of the confirmation, so the two branches script different
        // messages.
        if (c.aviso.empty()) {
            host.expectMessage("Grabara el Plan. ¿Desea continuar?", MsgDlgType::Confirmation).answer(ui::mrYes);
            host.expectMessage("Plan grabado con exito.", MsgDlgType::Information);
        } else {
            host.expectMessage(c.aviso, MsgDlgType::Warning);
        }
        g.BB_GrabarClick();
        host.verifyAllShown();
        if (!c.aviso.empty()) {
            // The count is the one taken before the form was opened, so plans saved by earlier
            // cases do not matter.
            EXPECT_EQ(server.query("SELECT COUNT(*) FROM planes"), antes) << "nothing stored";
            continue;
        }
        // Each saved case adds a plan, so the highest number is the one just stored. The column
        // may be an expression such as typeof.
        for (const auto& [columna, valor] : c.guardado)
            EXPECT_EQ(server.query(std::string("SELECT ") + columna +
                                   " FROM planes WHERE ID_PLAN = (SELECT MAX(ID_PLAN) FROM planes)"),
                      (Rows{{valor}}))
                << columna;
    }
}

TEST_F(Setup_Plan_Pantalla, LoQueNoSeTocaVuelveComoSeLeyo)
{
    PlanValido();
    ASSERT_TRUE(Setup_Plan::GrabaVersion(true, false).exito);
    // Amounts and percentages of the decimals their fields store (two).
    server.exec("UPDATE planes SET DOL_L1 = 1234567.89, DOL_L2 = 2345678.13, SOL_C1 = 0.1, MINDEVOLUCION = 0.13, "
                "MAXDEVOLUCION = 33.33, GS_MAX_USD = 1500.05, FALLEC = 1, FALLEC_MAX = 12.5, "
                "PLAZO_MIN_DEVOLUCION = '7', PLAZO_MAX_DEVOLUCION = '12'");
    SETUP_PlanInicial::Origen = "VE";
    SETUP_PlanInicial::VigentePlan = "S";
    f.FormShow();
    Edita();
    // The name is the one field touched; the rest goes from column to text and back to a number.
    f.TE_NombrePlan->setText("Renta Segura Dos");
    host.expectMessage("Grabara el Plan. ¿Desea continuar?", MsgDlgType::Confirmation).answer(ui::mrYes);
    host.expectMessage("Plan grabado con exito.", MsgDlgType::Information);
    f.BB_GrabarClick();
    host.verifyAllShown();
    const Rows versiones = server.query(
        "SELECT DOL_L1, DOL_L2, SOL_C1, MINDEVOLUCION, MAXDEVOLUCION, GS_MAX_USD, FALLEC_MAX, PLAZO_MIN_DEVOLUCION, "
        "PLAZO_MAX_DEVOLUCION, EDAD1, EDAD3_C FROM planes ORDER BY VERS");
    // Both rows must exist before they are compared.
    ASSERT_EQ(versiones.size(), 2u);
    // Version 1 is the row as prepared and version 2 the round trip of it. A value rounded or
    // reformatted on the way would differ.
    EXPECT_EQ(versiones[1], versiones[0]);
    // Ties the comparison to the literal amount, so that the two rows cannot agree on a wrong one.
    EXPECT_EQ(versiones[1][0], "1234567.89");
}

TEST_F(Setup_Plan_Pantalla, UnaEleccionGuardadaQueNingunBotonRepresentaNoSeMuestraNiSeGraba)
{
    PlanValido();
    ASSERT_TRUE(Setup_Plan::GrabaVersion(true, false).exito);
    struct Caso {
        const char* columna;
        const char* grupo;   // the radio group's name
        const char* nombre;  // as the refusal names it
    };
    // Pairs each column with the group that shows it and the wording of the refusal, which is not
    // always the name of the column.
    const Caso casos[] = {
        {"GARANT", "R_Garantizado", "Garant"},
        {"DOBLE_PENS", "R_Doble", "Doble Pension"},
        {"FALLEC", "R_Fallecimiento", "Capital Fallecimiento"},
        {"PENS_BENEF", "R_Benef", "Pension a Beneficiarios"},
        {"DIFERIDO", "R_Diferido", "Diferido (meses)"},
        {"DEVOLUCION", "R_Devolucion", "Devolucion"},
        {"PERIODODEVOLUCION", "RG_PeriodoDevolucion", "Periodo Devolucion"},
        {"TIPOINGGS", "RG_GS_Ingreso", "Opcion de Ingreso de GS"},
        {"FALLEC_O_SUPERV", "RG_FALLEC_SUPERV", "Garant identico Temporal"},
    };
    for (const Caso& c : casos) {
        // Kept so that the column can be restored after its two values. Otherwise the next case's
        // refusal would name this field as well.
        const std::string original = server.query(std::string("SELECT ") + c.columna + " FROM planes").at(0).at(0);
        // One value above the buttons and one below. -1 is also the index of a group with nothing
        // checked, so it must not pass as a valid choice.
        for (const char* guardado : {"7", "-1"}) {
            SCOPED_TRACE(std::string(c.columna) + " " + guardado);
            server.exec(std::string("UPDATE planes SET ") + c.columna + " = " + guardado);
            // Whole rows of both tables, so that a change in any column or an extra log line is
            // noticed.
            const Rows antes = server.query("SELECT * FROM planes");
            const Rows log = server.query("SELECT * FROM planes_log");
            SETUP_PlanInicial::Origen = "VE";
            SETUP_PlanInicial::VigentePlan = "S";
            // Set in each round, since the numbers are global and the form opens whatever they
            // name.
            SETUP_PlanInicial::NUMERO_PLAN = SETUP_PlanInicial::NUMERO_VERSION = 1;
            TF_Setup_Plan g;
            g.FormShow();
            const auto* grupo = g.findChild<ui::TRadioGroup*>(c.grupo);
            ASSERT_NE(grupo, nullptr);
            EXPECT_EQ(grupo->ItemIndex.get(), -1) << "no button is checked";
            host.expectMessage("Editara el Plan : Renta Segura. ¿Desea continuar?", MsgDlgType::Confirmation)
                .answer(ui::mrYes);
            g.BB_EditarClick();
            // The refusal comes first and no question to save is asked; the field is named in it.
            host.expectMessage(std::string("Debe seleccionar una opcion. Intente nuevamente. Revise: ") + c.nombre + ".",
                               MsgDlgType::Warning);
            g.BB_GrabarClick();
            host.verifyAllShown();
            EXPECT_EQ(server.query("SELECT * FROM planes"), antes) << "nothing stored";
            EXPECT_EQ(server.query("SELECT * FROM planes_log"), log);
            EXPECT_TRUE(g.BB_Grabar->isEnabled()) << "the choice can still be made";
        }
        server.exec(std::string("UPDATE planes SET ") + c.columna + " = " + original);
    }
}

// A version stored by an earlier program may hold values its fields do not
// take: they show as stored, one refusal names every field to change, and
// once corrected the version is saved.
TEST_F(Setup_Plan_Pantalla, UnPlanConValoresQueSusCamposNoTomanLosMuestraYLosNombraTodosAlGrabar)
{
    PlanValido();
    ASSERT_TRUE(Setup_Plan::GrabaVersion(true, false).exito);
    // Two fields that take whole numbers, a percentage with three decimals and an age with a half.
    // The refund terms, 6 and 12, are valid and must not be named.
    server.exec("UPDATE planes SET DIFERIDO_MAX = 12.5, EDAD_PERMANENCIA = 70.5, FALLEC = 1, FALLEC_MAX = 12.345, "
                "EDAD2 = 60.5, PLAZO_MIN_DEVOLUCION = '6', PLAZO_MAX_DEVOLUCION = '12'");
    SETUP_PlanInicial::Origen = "VE";
    SETUP_PlanInicial::VigentePlan = "S";
    f.FormShow();
    // Shown exactly as stored. Rounding 12.345 or 60.5 here would change the plan without the user
    // knowing.
    const std::pair<const char*, const char*> mostrados[] = {
        {"Max_Diferido", "12.5"}, {"Edad_Permanencia", "70.5"}, {"CE_Max_Fallec", "12.345"}, {"LimEdad2", "60.5"}};
    for (const auto& [control, texto] : mostrados)
        EXPECT_EQ(f.findChild<ui::TEdit*>(control)->Text.get(), texto) << control;

    const Rows antes = server.query("SELECT * FROM planes");
    Edita();
    // One message gathers the four fields, each with its own reason, so they can be corrected in
    // one go.
    host.expectMessage("Al menos uno de los datos ingresados no es valido. Intente nuevamente. Revise: Diferido "
                       "(meses), Maximo debe ser un numero entero. Lim. Edad Perman (años) debe ser un numero entero. "
                       "Capital Fallecimiento, Maximo admite a lo mas 2 decimales. Suscripcion, Edad Hasta, fila 2 "
                       "debe ser un numero entero.",
                       MsgDlgType::Warning);
    f.BB_GrabarClick();
    host.verifyAllShown();
    EXPECT_EQ(server.query("SELECT * FROM planes"), antes) << "nothing stored";

    const std::pair<const char*, const char*> corregidos[] = {
        {"Max_Diferido", "12"}, {"Edad_Permanencia", "70"}, {"CE_Max_Fallec", "12.35"}, {"LimEdad2", "60"}};
    for (const auto& [control, texto] : corregidos) {
        ui::TEdit* edit = f.findChild<ui::TEdit*>(control);
        // Selecting the text first makes the typed one replace it. Keystrokes go through the
        // field's own input checks, which setText passes by.
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, texto);
    }
    host.expectMessage("Grabara el Plan. ¿Desea continuar?", MsgDlgType::Confirmation).answer(ui::mrYes);
    host.expectMessage("Plan grabado con exito.", MsgDlgType::Information);
    f.BB_GrabarClick();
    host.verifyAllShown();
    // The corrected plan is version 2; the odd values remain in version 1.
    EXPECT_EQ(server.query("SELECT DIFERIDO_MAX, EDAD_PERMANENCIA, FALLEC_MAX, EDAD2 FROM planes WHERE VERS = 2"),
              (Rows{{"12", "70", "12.35", "60"}}));
}

// Against a recording stand-in: what the editor sends.
class Setup_Plan_Pasos : public ::testing::Test {
protected:
    // Declared before the client that is built on it. The recorded calls accumulate for the whole
    // test, which the counts below rely on.
    RecordingPeer peer;
    ClientePeer cliente{peer};
    ui::ScriptedHost host;
};

TEST_F(Setup_Plan_Pasos, LaCargaPideDosConsultasYUnaPorOpcion)
{
    peer.setScript([](const RecordedCall& call) {
        const std::string nombre = Sentencia(call);
        if (nombre == "Q_Recupera_Plan") {
            // A complete row of 96 cells with a readable "0" in each, so that just the cells set
            // below matter.
            std::vector<std::string> fila(96, "0");
            fila[2] = "Plan";
            fila[3] = "S";
            fila[5] = "S";  // "Temporal" admitted: its list stays
            return PeerAnswer::rows({fila});
        }
        // Two options, which is why the sequence below ends with two detail queries.
        if (nombre == "Q_Recupera_DetallePlan") return PeerAnswer::rows({{"1", "1", "PG5"}, {"1", "1", "TP5"}});
        if (nombre == "Q_Detalle_OpcionPlan") {
            // The first parameter is the option's code. The answer is built from it, and the type
            // is its first two characters: "TP5" gives "TP".
            const std::string codigo = Parametros(call).at(0).second;
            std::vector<std::string> fila(12, "");
            fila[0] = codigo;
            fila[11] = codigo.substr(0, 2);
            // The two texts differ on purpose, so the grid reveals which cell it shows: for TP it
            // is the one with the T, cell 6.
            fila[4] = "5 años";
            fila[6] = "5 años T";
            return PeerAnswer::rows({fila});
        }
        return PeerAnswer::result("vacio");
    });
    SETUP_PlanInicial::Origen = "VE";
    SETUP_PlanInicial::VigentePlan = "S";
    TF_Setup_Plan f;
    f.FormShow();
    // The order is fixed: the plan, then its list of options, then one query per option. An extra
    // round trip would show here.
    EXPECT_EQ(peer.sequence(), (std::vector<std::string>{"GetID", "Q_Recupera_Plan", "Q_Recupera_DetallePlan",
                                                         "Q_Detalle_OpcionPlan", "Q_Detalle_OpcionPlan"}));
    EXPECT_EQ(Grilla(f, "TP"), (Textos{"5 años T"}));
}

TEST_F(Setup_Plan_Pasos, UnaGrabacionFallidaDejaElEditorEditable)
{
    // What the peer answers in one attempt and the notice it must lead to.
    struct Caso {
        const char* maximo;  // what the highest-number queries answer
        const char* rechaza;  // the step answered with a refusal
        const char* aviso;
        const char* respuesta = "SQL no se pudo grabar";  // the refusal
    };
    // First a highest number that does not read, then refusals at two different steps. The last
    // case refuses with the server's own wording: each parameter name is replaced by the field's
    // name and the reason is kept.
    const Caso casos[] = {
        {"x", "", "Problemas para guardar la informacion. Intente nuevamente."},
        {"7", "Q_Ins_Plan", "No se pudo actualizar la informacion. Intente nuevamente"},
        {"7", "Q_Update_Acepta", "No se pudo actualizar la informacion. Intente nuevamente"},
        // The server's value rules name parameters; the editor names their fields.
        {"7", "Q_Ins_Plan",
         "No se pudo actualizar la informacion. Intente nuevamente. Revise: Garant está fuera del rango permitido (0 "
         "a 2). Capital Limite (USD) está fuera del rango permitido (0 a 999999999). Capital de Riesgo (Dolares), "
         "Limite Superior Ok Cotiza, fila 4 tiene más de 2 decimales.",
         "VALOR El valor de GARANT está fuera del rango permitido (0 a 2); el valor de CAPITAL_PERMANENCIA está "
         "fuera del rango permitido (0 a 999999999); el valor de DOL_C4 tiene más de 2 decimales (Q_Ins_Plan)."},
    };
    // Counts the attempts so far, to be compared with calls that add up across the loop.
    int intentos = 0;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.maximo) + " " + caso.rechaza);
        // The case is captured by value, because the peer keeps the script beyond this statement.
        peer.setScript([caso](const RecordedCall& call) {
            const std::string nombre = Sentencia(call);
            if (nombre == "Q_FechaSystem") return PeerAnswer::rows({{"15/03/2025 10:20:30"}});
            // One rule answers the different queries for a highest number, of plans and of log
            // rows alike.
            if (nombre.starts_with("Q_Max_")) return PeerAnswer::rows({{caso.maximo}});
            if (nombre == caso.rechaza) return PeerAnswer::result(caso.respuesta);
            return PeerAnswer::result("Exito");
        });
        TF_Setup_Plan f;
        AbrePlanNuevo(f);
        host.expectMessage("Grabara el Plan. ¿Desea continuar?", MsgDlgType::Confirmation).answer(ui::mrYes);
        host.expectMessage(caso.aviso, MsgDlgType::Information);
        f.BB_GrabarClick();
        host.verifyAllShown();
        EXPECT_TRUE(f.BB_Grabar->isEnabled());
        EXPECT_FALSE(f.Celda("LimEdad1")->isReadOnly());
        EXPECT_EQ(f.TE_Codigo->Text.get(), "");
        // The last call sent undoes the transaction, so a failure at a late step leaves no
        // half-saved plan.
        EXPECT_EQ(peer.sequence().back(), "Rollback_Transaction");
        const std::vector<std::string> pasos = peer.sequence();
        // The list of calls is never cleared, so after the second case it must hold two of these
        // queries, one per attempt.
        EXPECT_EQ(std::count(pasos.begin(), pasos.end(), "Q_Max_Plan"), ++intentos)
            << "a new plan tried again takes its number again";
    }
}

TEST_F(Setup_Plan_Pasos, HabilitarYDeshabilitarQueFallanNoCambianElEstado)
{
    // A command, the statement that fails and the way it fails.
    struct Caso {
        const char* comando;
        const char* falla;   // the statement that fails
        bool rechaza;        // answered with a refusal; otherwise the call fails
        std::string aviso;
    };
    const std::string noSePudo = "No se pudo actualizar la informacion. Intente nuevamente";
    const std::string problemas = "Problemas para realizar la operacion. Intente nuevamente.";
    // Each command fails once by refusal and once by a failed call. The two have different
    // notices: a refusal means the update was not done, a failed call that the operation had
    // problems.
    const Caso casos[] = {
        {"Habilita", "Q_Habilita_Plan", true, noSePudo},
        {"Habilita", "Q_Max_Log", false, problemas},
        {"Deshabilita", "Q_Log_Deshabilita", true, noSePudo},
        {"Deshabilita", "Q_FechaSystem", false, problemas},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.comando) + " " + caso.falla);
        const bool habilita = std::string(caso.comando) == "Habilita";
        peer.setScript([caso, habilita](const RecordedCall& call) {
            const std::string nombre = Sentencia(call);
            // Checked before the ordinary answers, so that it prevails for statements such as
            // Q_Max_Log that also have a good answer below.
            if (nombre == caso.falla)
                return caso.rechaza ? PeerAnswer::result("SQL no se pudo grabar") : PeerAnswer::error("caida");
            if (nombre == "Q_Recupera_Plan") {
                std::vector<std::string> fila(96, "0");
                fila[2] = "Plan";
                // The stored state has to fit the command under test: a retired version to enable,
                // a current one to disable.
                fila[3] = habilita ? "N" : "S";
                return PeerAnswer::rows({fila});
            }
            if (nombre == "Q_FechaSystem") return PeerAnswer::rows({{"15/03/2025 10:20:30"}});
            if (nombre == "Q_Max_Log") return PeerAnswer::rows({{"3"}});
            // Queries not named above answer that there are no rows, while the remaining calls
            // succeed. This leaves the chosen statement as the single failure.
            if (call.method == "querie_in") return PeerAnswer::result("vacio");
            return PeerAnswer::result("Exito");
        });
        SETUP_PlanInicial::Origen = "VE";
        SETUP_PlanInicial::VigentePlan = habilita ? "N" : "S";
        TF_Setup_Plan f;
        f.FormShow();
        QPushButton* comando = habilita ? f.BB_Habilita : f.BB_deshabilita;
        ASSERT_FALSE(comando->isHidden());
        // Copied before the click, to be compared with what the form shows after the failure.
        const std::string estado = f.TE_Estado->Text;
        host.expectMessage(std::string(habilita ? "Habilitara" : "Deshabilitara") + " el Plan : Plan. ¿Desea continuar?",
                           MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        host.expectMessage(caso.aviso, MsgDlgType::Information);
        comando->click();
        host.verifyAllShown();
        EXPECT_FALSE(comando->isHidden()) << "it can be tried again";
        EXPECT_EQ(f.TE_Estado->Text.get(), estado);
        const std::vector<std::string> pasos = peer.sequence();
        // Refused or broken, the attempt ends in a rollback.
        EXPECT_EQ(pasos.back(), "Rollback_Transaction");
        // The calls of the earlier cases are still in the list, so this also shows that none of
        // them reached that step.
        EXPECT_EQ(std::count(pasos.begin(), pasos.end(), "Q_Update_Acepta"), 0);
    }
}

}  // namespace
