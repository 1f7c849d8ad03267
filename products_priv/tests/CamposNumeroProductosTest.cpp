// Every number field of the product screens, typed key by key with the
// same texts and saved against a real server: when the field's kind takes
// the text, what the server stores is that one reading (a blank as 0);
// otherwise the screen refuses naming the field and stores nothing. The
// fields are found from the screens' own declarations, so a new one is
// covered without a new test.
#include <gtest/gtest.h>

#include <QTabWidget>
#include <QTest>

#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <set>
#include <tuple>

#include "COT_GENERALES.h"
#include "CampoNumero.h"
#include "CamposPrueba.h"
#include "SETUP_Comisiones_Priv.h"
#include "SETUP_MASIVAOPC.h"
#include "SETUP_Opciones.h"
#include "SETUP_PlanInicial.h"
#include "SesionPrueba.h"
#include "Setup_Plan.h"
#include "TestServer.h"
#include "ui/testing/ScriptedHost.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Answers every question Yes and every notice OK, keeping the texts shown.
class Anfitrion : public ui::ScriptedHost {
public:
    int MessageDlg(QWidget*, const std::string& text, ui::MsgDlgType type, const ui::MsgDlgButtons&) override
    {
        mensajes.push_back(text);
        return type == ui::MsgDlgType::Confirmation ? int(ui::mrYes) : int(ui::mrOk);
    }
    std::vector<std::string> mensajes;
};

std::string Nombre(const ui::TEdit* campo)
{
    return campo->objectName().toStdString();
}

// Brings forward every page the field sits on.
void MuestraCampo(ui::TEdit* campo)
{
    for (QWidget* w = campo->parentWidget(); w; w = w->parentWidget())
        if (auto* hojas = qobject_cast<QTabWidget*>(w))
            for (int i = 0; i < hojas->count(); ++i)
                if (hojas->widget(i)->isAncestorOf(campo)) hojas->setCurrentIndex(i);
}

// What one save did: the messages shown and the value stored, if any.
struct Resultado {
    std::vector<std::string> mensajes;
    std::optional<double> guardado;
};

double Numero(const std::string& celda)
{
    return celda.empty() ? 0 : std::stod(celda);
}

// For every text: `prepara` puts the screen where the field takes typing and
// answers the field, the text is typed into it, `graba` saves; each outcome
// is checked against the field's one reading of the text.
void RecorreTecleos(const std::function<ui::TEdit*()>& prepara, const std::function<Resultado()>& graba,
                    int& guardados)
{
    for (const std::string& texto : TecleosNumero(prepara())) {
        ui::TEdit* campo = prepara();
        const std::optional<TCampoNumero> declarado = CampoNumero(campo);
        ASSERT_TRUE(declarado) << Nombre(campo);
        SCOPED_TRACE(Nombre(campo) + " \"" + texto + "\"");
        MuestraCampo(campo);
        ASSERT_TRUE(campo->isEnabled() && !campo->isReadOnly()) << "the driver leaves the field typable";
        Teclea(campo, texto);
        const TLecturaNumero lectura = LeeCampo(campo);
        const Resultado r = graba();
        std::string todos;
        for (const std::string& m : r.mensajes) todos += m + " | ";
        if (!lectura) {
            EXPECT_FALSE(r.guardado) << "stored " << *r.guardado;
            EXPECT_NE(todos.find(declarado->Nombre + " " + lectura.Motivo + "."), std::string::npos)
                << "the refusal names the field and why: " << todos;
            if (!lectura.Sugerencia.empty()) {
                EXPECT_NE(todos.find(lectura.Sugerencia), std::string::npos) << todos;
            }
        } else if (r.guardado) {
            EXPECT_EQ(*r.guardado, lectura.Valor.value_or(0)) << todos;
            ++guardados;
        } else {
            // A value the kind takes and a check of the screen refuses.
            EXPECT_FALSE(r.mensajes.empty()) << "nothing stored and nothing said";
        }
    }
}

class CamposNumero_Productos : public ::testing::Test {
protected:
    zoztest::TestServer server;
    SesionPrueba sesion{server};
    Anfitrion host;
};

// ---------------------------------------------------------------------------
// Plan editor: a version opened, "Editar", one field typed, "Grabar".

const std::map<std::string, std::string>& ColumnasPlan()
{
    static const std::map<std::string, std::string> columnas = [] {
        std::map<std::string, std::string> c = {
            {"Min_Diferido", "DIFERIDO_MIN"},       {"Max_Diferido", "DIFERIDO_MAX"},
            {"Edad_Permanencia", "EDAD_PERMANENCIA"}, {"Capital_Permanencia", "CAPITAL_PERMANENCIA"},
            {"CE_MIn_Fallec", "FALLEC_MIN"},        {"CE_Max_Fallec", "FALLEC_MAX"},
            {"CE_MIn_Sobrev", "SOB_MIN"},           {"CE_Max_Sobrev", "SOB_MAX"},
            {"CE_Dev_min", "MINDEVOLUCION"},        {"CE_Dev_max", "MAXDEVOLUCION"},
            {"CE_PLazoDev_Min", "PLAZO_MIN_DEVOLUCION"}, {"CE_PLazoDev_Max", "PLAZO_MAX_DEVOLUCION"},
            {"LimEdad1", "EDAD1"}, {"LimEdad2", "EDAD2"}, {"LimEdad3", "EDAD3"},
            {"LimEdad1_C", "EDAD1_C"}, {"LimEdad2_C", "EDAD2_C"}, {"LimEdad3_C", "EDAD3_C"}};
        for (const char* m : {"VAC", "PEN", "USD"}) {
            c[std::string("CE_GS_") + m + "_Min"] = std::string("GS_MIN_") + m;
            c[std::string("CE_GS_") + m + "_Max"] = std::string("GS_MAX_") + m;
        }
        for (int fila = 1; fila <= 3; ++fila)
            for (int col = 1; col <= 2; ++col) {
                const std::string celda = std::to_string(col) + "_" + std::to_string(fila);
                const std::string n = std::to_string(2 * (fila - 1) + col);
                c["LimSol_" + celda] = "SOL_L" + n;
                c["LimUSD_" + celda] = "DOL_L" + n;
            }
        for (int banda = 1; banda <= 4; ++banda) {
            c["LimC_Sol_1_" + std::to_string(banda)] = "SOL_C" + std::to_string(banda);
            c["LimC_USD_1_" + std::to_string(banda)] = "DOL_C" + std::to_string(banda);
        }
        return c;
    }();
    return columnas;
}

// A current version 1 of plan 1 that every field can be typed in and that
// passes the checks with most single values typed into one field.
void PlanBase()
{
    Setup_Plan::PLAN = TFilaPlan();
    TFilaPlan& p = Setup_Plan::PLAN;
    for (std::string* s : {&p.Disponible_UN, &p.Disponible_Comercial, &p.Disponible_JefesComerciales,
                           &p.Pension_Vitalicia, &p.Pension_Temporal, &p.Pago_Mensual, &p.Moneda_Dolares,
                           &p.Gratificacion, &p.Dev_Mon_VAC, &p.Dev_Mon_PEN, &p.Dev_Mon_USD, &p.GS_Mon_VAC,
                           &p.GS_Mon_PEN, &p.GS_Mon_USD})
        *s = "S";
    p.Garantizado = p.DoblePension = 2;
    p.Seg_Fallec = p.Seg_Sob = p.Diferido = 1;           // covered: their edits take typing
    p.Devolucion = p.GS = 1;
    p.Dev_TipoIngreso = p.GS_TipoIngreso = 1;            // manual entry: no options needed
    p.MonedaDevolucion = p.MonedaGS = 1;                 // another currency: its boxes enabled
    p.Max_Fallec = p.Max_Sob = p.Dev_Max = 100;
    p.Diferido_Max = 2000000;
    p.PlazoDev_Min = "0";
    p.PlazoDev_Max = "2000000";
    p.GS_MAx_VAC = p.GS_MAx_PEN = p.GS_MAx_USD = 9999999;
    p.Nombre = "Renta Segura";
    p.Descripcion = "Plan de prueba";
    p.LimEdad1 = "40"; p.LimEdad2 = "60"; p.LimEdad3 = "80";
    p.LimEdad1_C = "45"; p.LimEdad2_C = "65"; p.LimEdad3_C = "85";
    for (std::string* examen : {&p.LimUSD_2_1, &p.LimUSD_2_2, &p.LimUSD_2_3, &p.LimSol_2_1, &p.LimSol_2_2,
                                &p.LimSol_2_3})
        *examen = "9999999.99";
    for (auto& l : Setup_Plan::OpcionesPlan) l.clear();
}

// The text of a field in the base plan.
std::string TextoBase(const std::string& nombre)
{
    static const std::map<std::string, std::string> base = {
        {"Max_Diferido", "2000000"}, {"CE_PLazoDev_Max", "2000000"}, {"CE_Max_Fallec", "100"},
        {"CE_Max_Sobrev", "100"},    {"CE_Dev_max", "100"},          {"CE_GS_VAC_Max", "9999999"},
        {"CE_GS_PEN_Max", "9999999"}, {"CE_GS_USD_Max", "9999999"},  {"LimEdad1", "40"},
        {"LimEdad2", "60"},          {"LimEdad3", "80"},             {"LimEdad1_C", "45"},
        {"LimEdad2_C", "65"},        {"LimEdad3_C", "85"}};
    if (const auto it = base.find(nombre); it != base.end()) return it->second;
    if (nombre.rfind("LimUSD_2", 0) == 0 || nombre.rfind("LimSol_2", 0) == 0) return "9999999.99";
    return "0";
}

TEST_F(CamposNumero_Productos, EditorDePlanes)
{
    PlanBase();
    ASSERT_TRUE(Setup_Plan::GrabaVersion(true, false).exito);
    SETUP_PlanInicial::Origen = "VE";
    SETUP_PlanInicial::VigentePlan = "S";
    TF_Setup_Plan f;
    f.show();
    f.FormShow();
    auto versiones = [this] { return server.query("SELECT COUNT(*) FROM planes WHERE ID_PLAN = 1")[0][0]; };
    const std::vector<ui::TEdit*> campos = CamposNumero(&f);
    EXPECT_EQ(campos.size(), ColumnasPlan().size()) << "every number edit and entered cell is declared";
    int guardados = 0;
    for (ui::TEdit* campo : campos) {
        ASSERT_TRUE(ColumnasPlan().count(Nombre(campo))) << Nombre(campo);
        const std::string columna = ColumnasPlan().at(Nombre(campo));
        auto prepara = [&] {
            if (!f.BB_Grabar->isEnabled()) f.BB_EditarClick();  // a save locks the editor
            return campo;
        };
        RecorreTecleos(prepara, [&] {
            const std::string antes = versiones();
            host.mensajes.clear();
            f.BB_GrabarClick();
            Resultado r{host.mensajes, std::nullopt};
            if (versiones() != antes)
                r.guardado = Numero(server.query("SELECT " + columna + " FROM planes WHERE ID_PLAN = 1 ORDER BY VERS DESC LIMIT 1")[0][0]);
            return r;
        }, guardados);
        Teclea(prepara(), TextoBase(Nombre(campo)));  // back to the base plan for the next field
    }
    EXPECT_GT(guardados, 100) << "most single values are stored";
}

// What a field reads is what its derived cells show, what a redraw keeps and
// what the save stores: "65.0" is the age 65, "100,000.0" the capital 100000.
TEST_F(CamposNumero_Productos, EditorDePlanesDerivaYRedibujaLoLeido)
{
    PlanBase();
    ASSERT_TRUE(Setup_Plan::GrabaVersion(true, false).exito);
    SETUP_PlanInicial::Origen = "VE";
    SETUP_PlanInicial::VigentePlan = "S";
    TF_Setup_Plan f;
    f.show();
    f.FormShow();
    f.BB_EditarClick();
    auto teclea = [&f](ui::TEdit* campo, const std::string& texto) {
        MuestraCampo(campo);
        Teclea(campo, texto);
    };
    teclea(f.Celda("LimEdad2"), "65.0");
    teclea(f.Celda("LimUSD_2_1"), "100,000.0");
    teclea(f.Celda("LimC_Sol_1_4"), "2,500.5");
    teclea(f.Capital_Permanencia, "100,000.0");
    teclea(f.Edad_Permanencia, "70.0");
    teclea(f.Max_Diferido, "12,0");
    auto derivadas = [&f] {
        return std::vector<std::string>{f.Celda("SUS_USD_Desde3")->Text, f.Celda("SUS_SOL_Desde3")->Text,
                                        f.Celda("SUS_SOL_Hasta2")->Text, f.Celda("SUS_USD_Rango1")->Text,
                                        f.Celda("CR_SOL_Rango4")->Text};
    };
    const std::vector<std::string> esperadas = {"66", "66", "65", "100000.01", "2500.51"};
    EXPECT_EQ(derivadas(), esperadas);
    // A click on a tick redraws the editor from its record: what was typed stays.
    QTest::mouseClick(f.Pago_Bi, Qt::LeftButton);
    EXPECT_EQ(f.Celda("LimEdad2")->Text.get(), "65.0");
    EXPECT_EQ(f.Capital_Permanencia->Text.get(), "100,000.0");
    EXPECT_EQ(f.Max_Diferido->Text.get(), "12,0");
    EXPECT_EQ(derivadas(), esperadas);
    host.mensajes.clear();
    f.BB_GrabarClick();
    EXPECT_EQ(host.mensajes, (std::vector<std::string>{"Grabara el Plan. ¿Desea continuar?", "Plan grabado con exito."}));
    EXPECT_EQ(server.query("SELECT EDAD2, DOL_L2, SOL_C4, CAPITAL_PERMANENCIA, EDAD_PERMANENCIA, DIFERIDO_MAX "
                           "FROM planes WHERE ID_PLAN = 1 ORDER BY VERS DESC LIMIT 1"),
              (Rows{{"65", "100000", "2500.5", "100000", "70", "12"}}));
}

// ---------------------------------------------------------------------------
// Option creation: the period or rate of each type, the refund, the funeral
// amount and adjustment; each created option is taken out again.

TEST_F(CamposNumero_Productos, CreacionDeOpciones)
{
    TF_SETUP_Opciones f;
    f.show();
    f.FormShow();
    const Rows inicial = server.query("SELECT ID_COD FROM codigos");
    std::set<std::string> antes;
    for (const auto& fila : inicial) antes.insert(fila[0]);
    // The value a created row stores for the field typed.
    auto creado = [&](const char* columna) -> std::optional<double> {
        std::optional<double> valor;
        for (const auto& fila : server.query(std::string("SELECT ID_COD, ") + columna + " FROM codigos"))
            if (!antes.count(fila[0])) {
                valor = Numero(fila[1]);
                server.exec("DELETE FROM codigos WHERE ID_COD = '" + fila[0] + "'");
                server.exec("DELETE FROM tasa_descuento_priv WHERE ID_TEMPORAL = '" + fila[0] + "'");
            }
        return valor;
    };
    const std::vector<ui::TEdit*> campos = CamposNumero(&f);
    EXPECT_EQ(campos.size(), 4u);
    int guardados = 0;
    for (ui::TEdit* campo : campos) {
        // The types whose input group holds the field, and the column it is stored in.
        std::vector<std::pair<int, const char*>> modos;
        if (campo == f.CE_OpcionNueva) modos = {{0, "ITEM_COD"}, {1, "ITEM_COD"}, {2, "ITEM_COD"}, {3, "ITEM_COD"}};
        if (campo == f.CE_Devolucion) modos = {{4, "ITEM_COD"}};
        if (campo == f.CE_Monto_GS) modos = {{5, "VALOR"}};
        if (campo == f.CE_Ajuste_GS) modos = {{5, "MEMO_MELER"}};
        ASSERT_FALSE(modos.empty()) << Nombre(campo);
        for (const auto& [tipo, columna] : modos) {
            SCOPED_TRACE("tipo " + std::to_string(tipo));
            auto prepara = [&, tipo = tipo] {
                f.CB_OpcionAgrega->ItemIndex = tipo;
                f.Cambia_para_Agregar();
                f.CB_Moneda->ItemIndex = 0;
                f.CE_Monto_GS->Text = "1234.56";
                f.CE_Ajuste_GS->Text = "7";
                return campo;
            };
            RecorreTecleos(prepara, [&, columna = columna] {
                host.mensajes.clear();
                f.BitBtn1Click();
                return Resultado{host.mensajes, creado(columna)};
            }, guardados);
        }
    }
    EXPECT_GT(guardados, 15);
}

TEST_F(CamposNumero_Productos, OpcionesConfirmanLoQueSeGuarda)
{
    TF_SETUP_Opciones f;
    f.show();
    f.FormShow();
    server.exec("DELETE FROM codigos WHERE ID_COD IN ('PG12', 'AJ2.50', 'DV050.50')");
    struct Caso {
        int tipo;
        ui::TEdit* campo;
        std::string texto, pregunta, codigo;
    };
    const std::vector<Caso> casos = {
        {0, f.CE_OpcionNueva, "12.0", "Agregara Periodo Garantizado de 12 años.¿Desea continuar?", "PG12"},
        {3, f.CE_OpcionNueva, "2,5", "Agregara la Tasa de ajuste de 2.50.¿Desea continuar?", "AJ2.50"},
        {4, f.CE_Devolucion, "50.5", "Agregara porcentaje de devolucion de prima de 50.50.¿Desea continuar?", "DV050.50"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        f.CB_OpcionAgrega->ItemIndex = c.tipo;
        f.Cambia_para_Agregar();
        Teclea(c.campo, c.texto);
        host.mensajes.clear();
        f.BitBtn1Click();
        ASSERT_FALSE(host.mensajes.empty());
        EXPECT_EQ(host.mensajes[0], c.pregunta);
        EXPECT_EQ(server.query("SELECT COUNT(*) FROM codigos WHERE ID_COD = '" + c.codigo + "'"), (Rows{{"1"}}));
    }
    // A period with a fraction and a rate with three decimals never reach the question.
    for (const auto& [tipo, texto, motivo] : std::vector<std::tuple<int, std::string, std::string>>{
             {0, "2.5", "Periodo a Agregar debe ser un numero entero."},
             {3, "99.999", "Tasa a Agregar admite a lo mas 2 decimales."}}) {
        f.CB_OpcionAgrega->ItemIndex = tipo;
        f.Cambia_para_Agregar();
        Teclea(f.CE_OpcionNueva, texto);
        host.mensajes.clear();
        f.BitBtn1Click();
        EXPECT_EQ(host.mensajes, (std::vector<std::string>{"Debe ingresar un valor valido. Proceso Cancelado. Revise: " + motivo}));
    }
    // A rate of 100 or more keeps the check's own text.
    Teclea(f.CE_OpcionNueva, "100");
    host.mensajes.clear();
    f.BitBtn1Click();
    EXPECT_EQ(host.mensajes, (std::vector<std::string>{"Tasa no puede ser igual o mayor a 100%. Proceso Cancelado."}));
}

// ---------------------------------------------------------------------------
// Maximum options per coverage: one screen per save (a save locks it).

TEST_F(CamposNumero_Productos, MasivaOpciones)
{
    const std::vector<std::string> columnas = {"TOPE_AJUSTE", "TOPE_TEMPORALIDAD", "TOPE_GARANTIZADO",
                                               "TOPE_DIFERIDO", "TOPE_DOBLE", "TOPE_FALLEC", "TOPE_SUPERV",
                                               "TOPE_SEPELIO", "TOPE_DEVOLUCION"};
    {
        TF_SETUP_MASIVAOPC f;
        EXPECT_EQ(CamposNumero(&f).size(), columnas.size());
    }
    int guardados = 0;
    for (std::size_t i = 0; i < columnas.size(); ++i) {
        auto f = std::make_unique<TF_SETUP_MASIVAOPC>();
        f->show();
        f->FormShow();
        auto cuantos = [this] { return server.query("SELECT COUNT(*) FROM masiva_opc")[0][0]; };
        auto prepara = [&] {
            if (!f->BB_Grabar->isEnabled()) {  // a save locks the screen: open it again
                f = std::make_unique<TF_SETUP_MASIVAOPC>();
                f->show();
                f->FormShow();
            }
            for (ui::TEdit* tope : f->Topes()) tope->Text = "1";
            return CamposNumero(f.get())[i];
        };
        RecorreTecleos(prepara, [&] {
            const std::string antes = cuantos();
            host.mensajes.clear();
            f->BB_GrabarClick();
            Resultado r{host.mensajes, std::nullopt};
            if (cuantos() != antes)
                r.guardado = Numero(server.query("SELECT " + columnas[i] + " FROM masiva_opc WHERE VIGENTE = 'S'")[0][0]);
            return r;
        }, guardados);
    }
    EXPECT_EQ(guardados, static_cast<int>(columnas.size())) << "of the texts, only the end of the range, 5, is a count";
    // A whole number written with zero decimals is stored as that number.
    auto f = std::make_unique<TF_SETUP_MASIVAOPC>();
    f->FormShow();
    for (ui::TEdit* tope : f->Topes()) tope->Text = "1";
    Teclea(f->CE_GARANT, "3,0");
    f->BB_GrabarClick();
    EXPECT_EQ(server.query("SELECT TOPE_GARANTIZADO FROM masiva_opc WHERE VIGENTE = 'S'"), (Rows{{"3"}}));
}

// ---------------------------------------------------------------------------
// Commission bracket counts: "Modificar", the count typed, "Guardar".

TEST_F(CamposNumero_Productos, ComisionesCuentaDeTramos)
{
    TF_SETUP_Comisiones_Priv f;
    f.show();
    f.FormShow();
    const std::vector<ui::TEdit*> campos = CamposNumero(&f);
    EXPECT_EQ(campos, (std::vector<ui::TEdit*>{f.Prima.Cuenta, f.Temporalidad.Cuenta}));
    auto versiones = [this] {
        return server.query("SELECT (SELECT COUNT(*) FROM tramos_prima) + (SELECT COUNT(*) FROM tramos_temp)")[0][0];
    };
    int guardados = 0;
    for (ui::TEdit* campo : campos) {
        TF_SETUP_Comisiones_Priv::TTramos& tramos = campo == f.Prima.Cuenta ? f.Prima : f.Temporalidad;
        host.mensajes.clear();
        f.ModificarClick(tramos);
        RecorreTecleos([campo] { return campo; }, [&] {
            const std::string antes = versiones();
            host.mensajes.clear();
            f.GuardarClick(tramos);
            Resultado r{host.mensajes, std::nullopt};
            if (versiones() != antes) r.guardado = std::stod(campo->Text.get());
            return r;
        }, guardados);
    }
}

}  // namespace
