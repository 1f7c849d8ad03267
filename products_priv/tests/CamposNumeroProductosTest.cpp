// Every number field of the product screens, typed key by key with the
// same texts and saved against a real server, each text with its exact
// outcome: the screen's messages and the value read back from the server,
// or the screen's own refusal naming the field and nothing stored. What a
// screen must do with a value its field takes is worked out from the
// screen's checks, so a refusal by the server of such a value fails here.
// The fields are found from the screens' own declarations, so a new one is
// covered without a new test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTabWidget>
#include <QTest>

#include <cstdio>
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

// What one save did, or must do: the messages shown and the value stored, if any.
struct Resultado {
    std::vector<std::string> mensajes;
    std::optional<double> guardado;
};

double Numero(const std::string& celda)
{
    return celda.empty() ? 0 : std::stod(celda);
}

// The exact outcome of a save after `texto` was typed into `campo`, which its
// kind reads as `lectura`.
using Oraculo = std::function<Resultado(ui::TEdit* campo, const std::string& texto, const TLecturaNumero& lectura)>;

// For every text: `prepara` puts the screen where the field takes typing and
// answers the field, the text is typed into it, `graba` saves; each outcome
// is exactly the one `esperado` gives: the value stored and read back from
// the server with the screen's messages, or the screen's own refusal and
// nothing stored.
void RecorreTecleos(const std::function<ui::TEdit*()>& prepara, const std::function<Resultado()>& graba,
                    const Oraculo& esperado, int& guardados)
{
    for (const std::string& texto : TecleosNumero(prepara())) {
        ui::TEdit* campo = prepara();
        ASSERT_TRUE(CampoNumero(campo)) << Nombre(campo);
        SCOPED_TRACE(Nombre(campo) + " \"" + texto + "\"");
        MuestraCampo(campo);
        ASSERT_TRUE(campo->isEnabled() && !campo->isReadOnly()) << "the driver leaves the field typable";
        Teclea(campo, texto);
        const TLecturaNumero lectura = LeeCampo(campo);
        const Resultado debe = esperado(campo, texto, lectura);
        const Resultado r = graba();
        EXPECT_EQ(r.mensajes, debe.mensajes);
        EXPECT_EQ(r.guardado, debe.guardado);
        if (r.guardado) ++guardados;
        // The next case starts over, as after a discard answered Yes.
        if (auto* form = qobject_cast<ui::TForm*>(campo->window())) form->MarkValuesRead();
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

bool Empieza(const std::string& texto, const char* prefijo)
{
    return texto.rfind(prefijo, 0) == 0;
}

// The plan check's head for a text a field's kind refuses: its own text for
// the field's group when the kind refuses the sign or the range, else the
// number check's.
std::string CabezaPlan(const std::string& c, const TLecturaNumero& lectura)
{
    const bool negativo = lectura.Motivo == "no puede ser negativo";
    if (!negativo && !Empieza(lectura.Motivo, "debe estar entre"))
        return lectura.Leido ? "Al menos uno de los datos ingresados no es valido. Intente nuevamente."
                             : "Al menos uno de los datos ingresados no corresponde a un numero valido. Intente "
                               "nuevamente.";
    if (Empieza(c, "CE_MIn_Fallec") || Empieza(c, "CE_Max_Fallec"))
        return "Problemas con los limites de Fallecimiento. Intente nuevamente.";
    if (Empieza(c, "CE_MIn_Sobrev") || Empieza(c, "CE_Max_Sobrev"))
        return "Problemas con los limites de Supervivencia. Intente nuevamente.";
    if (Empieza(c, "Min_Diferido") || Empieza(c, "Max_Diferido"))
        return "Problemas con los limites de los meses diferidos. Intente nuevamente.";
    if (Empieza(c, "CE_Dev_")) return "Limites de devolucion de prima mal ingresados. Intente nuevamente.";
    if (Empieza(c, "CE_PLazoDev_")) return "Limites de plazo de devolucion de prima mal ingresados. Intente nuevamente.";
    if (Empieza(c, "CE_GS_")) return "Limites de Gasto de Sepelio por moneda mal ingresados. Intente nuevamente.";
    if (Empieza(c, "LimEdad"))
        return c.ends_with("_C") ? "Edades limite de Criterio Capital de Riesgo mal ingresadas. Intente nuevamente."
                                 : "Edades limite de Criterio Suscripcion mal ingresadas. Intente nuevamente.";
    if (Empieza(c, "LimC_"))
        return negativo ? "Limites prima de \"Capital de Riesgo\" mal ingresados. Intente nuevamente."
                        : "Limites prima de \"Capital de Riesgo\" exceden el maximo permitido. Intente nuevamente.";
    if (Empieza(c, "LimUSD_") || Empieza(c, "LimSol_"))
        return negativo || c[c.size() - 3] == '2'
                   ? "Limites prima de \"Suscripcion\" mal ingresadas. Intente nuevamente."
                   : "Limites prima de \"Suscripcion\" exceden el maximo permitido. Intente nuevamente.";
    return "Al menos uno de los datos ingresados no es valido. Intente nuevamente.";
}

// The exact outcome of a save of the base plan with one field typed.
Resultado EsperadoPlan(TF_Setup_Plan& f, ui::TEdit* campo, const TLecturaNumero& lectura)
{
    const std::string c = Nombre(campo);
    const std::string nombre = CampoNumero(campo)->Nombre;
    if (!lectura)
        return {{CabezaPlan(c, lectura) + " Revise: " + nombre + " " + lectura.Motivo + "." + lectura.Sugerencia},
                std::nullopt};
    const double v = *lectura.Valor;
    // The checks of the plan that one value of the base plan can break.
    if (c == "Min_Diferido" && v > 2000000)
        return {{"Problemas con los limites de los meses diferidos. Intente nuevamente."}, std::nullopt};
    if (c == "CE_PLazoDev_Min" && v > 2000000)
        return {{"Limites de plazo de devolucion de prima mal ingresados. Intente nuevamente."}, std::nullopt};
    if (Empieza(c, "CE_GS_") && c.ends_with("_Min") && v > 9999999)
        return {{"Limites de Gasto de Sepelio por moneda mal ingresados. Intente nuevamente."}, std::nullopt};
    if (Empieza(c, "LimEdad")) {
        // Each table's ages above 18, rising, below 120; the first that is not is named.
        const std::string sufijo = c.ends_with("_C") ? "_C" : "";
        double anterior = 18;
        for (int banda = 1; banda <= 3; ++banda) {
            const std::string n = "LimEdad" + std::to_string(banda) + sufijo;
            const double edad = n == c ? v : Numero(TextoBase(n));
            const std::string cabeza =
                sufijo.empty() ? "Edades limite de Criterio Suscripcion mal ingresadas. Intente nuevamente."
                               : "Edades limite de Criterio Capital de Riesgo mal ingresadas. Intente nuevamente.";
            if (!(edad > anterior) || (banda == 3 && !(edad < 120)))
                return {{cabeza + " Revise: " + CampoNumero(f.Celda(n))->Nombre + "."}, std::nullopt};
            anterior = edad;
        }
    }
    return {{"Grabara el Plan. ¿Desea continuar?", "Plan grabado con exito."}, v};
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
        }, [&f](ui::TEdit* c, const std::string&, const TLecturaNumero& l) { return EsperadoPlan(f, c, l); },
        guardados);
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

// A number as the creation writes it: two decimals, with thousands
// separators when `miles` ("1,234.56"), a whole width when `ancho` ("012.50").
std::string DosDecimales(double valor, bool miles = false, int ancho = 0)
{
    char texto[64];
    std::snprintf(texto, sizeof texto, "%0*.2f", ancho, valor);
    std::string s = texto;
    if (miles)
        for (int i = static_cast<int>(s.find('.')) - 3; i > 0; i -= 3) s.insert(static_cast<std::size_t>(i), ",");
    return s;
}

// The exact outcome of creating an option of type `tipo` (0 PG, 1 TP, 2 DB,
// 3 AJ, 4 DV, 5 GS) with one field typed, the others as the test leaves
// them (amount 1234.56, adjustment 7, currency Soles VAC).
Resultado EsperadoOpcion(const zoztest::TestServer& server, const TF_SETUP_Opciones& f, int tipo, ui::TEdit* campo,
                         const TLecturaNumero& lectura)
{
    if (!lectura) {
        std::string texto = "Debe ingresar un valor valido. Proceso Cancelado.";
        if (lectura.Motivo == "no puede ser negativo") {
            if (tipo == 4) texto = "Devolucion de prima no puede ser menor a 0%. Proceso Cancelado.";
            if (campo == f.CE_Monto_GS) texto = "Monto debe ser mayor a cero. Proceso Cancelado.";
            if (campo == f.CE_Ajuste_GS) texto = "Ajuste no puede ser inferior a 0%. Proceso Cancelado.";
        }
        if (campo == f.CE_Ajuste_GS && lectura.Leido && *lectura.Leido >= 100)
            texto = "Ajuste no puede ser igual o mayor a 100%. Proceso Cancelado.";
        return {{texto + " Revise: " + CampoNumero(campo)->Nombre + " " + lectura.Motivo + "." + lectura.Sugerencia},
                std::nullopt};
    }
    const double v = *lectura.Valor;
    auto rechazo = [](const char* texto) { return Resultado{{texto}, std::nullopt}; };
    std::string pregunta, codigo;
    if (tipo <= 2) {
        if (v > 99) return rechazo("Periodo no puede ser superior a 99 años. Proceso Cancelado.");
        if (v == 0) return rechazo("Periodo no puede ser 0 años. Proceso Cancelado.");
        const std::string anos = std::to_string(static_cast<long long>(v));
        const char* const preguntas[] = {"Agregara Periodo Garantizado de ", "Agregara Periodo Temporal de ",
                                         "Agregara Periodo de Doble Pension de "};
        pregunta = preguntas[tipo] + anos + (tipo == 0 ? " años" : "") + ".¿Desea continuar?";
        codigo = std::string(tipo == 0 ? "PG" : tipo == 1 ? "TP" : "DB") + anos;
    } else if (tipo == 3) {
        if (v >= 100) return rechazo("Tasa no puede ser igual o mayor a 100%. Proceso Cancelado.");
        pregunta = "Agregara la Tasa de ajuste de " + DosDecimales(v) + ".¿Desea continuar?";
        codigo = "AJ" + DosDecimales(v);
    } else if (tipo == 4) {
        if (v <= 0) return rechazo("Devolucion de prima no puede ser menor a 0%. Proceso Cancelado.");
        if (v > 100) return rechazo("Devolucion de prima no puede ser mayor a 100%. Proceso Cancelado.");
        pregunta = "Agregara porcentaje de devolucion de prima de " + DosDecimales(v) + ".¿Desea continuar?";
        codigo = "DV" + DosDecimales(v, false, 6);
    } else {
        const double monto = campo == f.CE_Monto_GS ? v : 1234.56;
        const double ajuste = campo == f.CE_Ajuste_GS ? v : 7;
        if (monto <= 0) return rechazo("Monto debe ser mayor a cero. Proceso Cancelado.");
        if (monto > 9999999) return rechazo("Monto no puede ser superior a 9,999,999. Proceso Cancelado.");
        pregunta = "Agregara Gasto de Sepelio de  S/. VAC " + DosDecimales(monto, true) + " ( " +
                   DosDecimales(ajuste, true) + " % ).¿Desea continuar?";
    }
    if (!codigo.empty() && server.query("SELECT COUNT(*) FROM codigos WHERE ID_COD = '" + codigo + "'")[0][0] != "0")
        return {{pregunta, "Opcion ya se encuentra incorporada. Proceso Cancelado."}, std::nullopt};
    Resultado creada{{pregunta, "Se ha creado la nueva opcion con exito."}, v};
    if (tipo == 1) creada.mensajes.push_back("Atencion: Debe inicializar los perfiles y las tasas de descuento en parametros");
    return creada;
}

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
            }, [&, tipo = tipo](ui::TEdit* c, const std::string&, const TLecturaNumero& l) {
                return EsperadoOpcion(server, f, tipo, c, l);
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
        f.MarkValuesRead();  // each case starts over, as after a discard answered Yes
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
        f.MarkValuesRead();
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

// The exact outcome of saving the maximum options with one count typed and
// the others at 1: no whole number, then not above zero, then above five.
Resultado EsperadoTope(ui::TEdit* campo, const std::string&, const TLecturaNumero& lectura)
{
    const std::string nombre = CampoNumero(campo)->Nombre;
    const std::string cero = "El numero de una opcion debe ser superior a cero. Intente nuevamente.";
    const bool negativo = lectura.Motivo == "no puede ser negativo";
    const bool sobreCinco = Empieza(lectura.Motivo, "debe estar entre");
    const std::string revise = " Revise: " + nombre + " " + lectura.Motivo + "." + lectura.Sugerencia;
    if (!lectura && !negativo && !sobreCinco)
        return {{"El numero de una opcion debe ser un numero entero. Intente nuevamente." + revise}, std::nullopt};
    if (negativo) return {{cero + revise}, std::nullopt};
    if (lectura && !(lectura.Valor.value_or(0) > 0)) return {{cero + " Revise: " + nombre + "."}, std::nullopt};
    if (sobreCinco)
        return {{"El numero de una opcion debe ser inferior o igual a cinco. Intente nuevamente." + revise},
                std::nullopt};
    return {{"Grabara nuevos topes de coberturas. ¿Desea continuar?", "Proceso terminado con exito."}, *lectura.Valor};
}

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
        }, EsperadoTope, guardados);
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
// Commission bracket counts: "Modificar", the count typed, "Guardar" pressed
// (leaving the count runs its rule); the count stored is read back from the
// server as the current limits plus one.

TEST_F(CamposNumero_Productos, ComisionesCuentaDeTramos)
{
    TF_SETUP_Comisiones_Priv f;
    f.show();
    f.FormShow();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    EXPECT_EQ(CamposNumero(&f), (std::vector<ui::TEdit*>{f.Prima.Cuenta, f.Temporalidad.Cuenta}));
    struct Lista {
        TF_SETUP_Comisiones_Priv::TTramos& tramos;
        const char* tabla;
        std::string guardar, guardados;
    };
    const Lista listas[] = {
        {f.Prima, "tramos_prima", "¿Desea Guardar los nuevos tramos de Prima?", "Se han guardado nuevos Tramos de Prima."},
        {f.Temporalidad, "tramos_temp", "¿Desea Guardar los nuevos tramos de Temporalidad?",
         "Se han guardado nuevos Tramos de Temporalidad."}};
    for (const Lista& l : listas) {
        auto cuenta = [&] {
            return Numero(server.query(std::string("SELECT COUNT(*) + 1 FROM ") + l.tabla + " WHERE VIGENTE = 'S'")[0][0]);
        };
        for (const std::string texto : {"5", "3", "5.0", "4,0", "12", "1", "2.5", "-3", "", "4,000"}) {
            SCOPED_TRACE(std::string(l.tabla) + " \"" + texto + "\"");
            f.ModificarClick(l.tramos);
            Teclea(l.tramos.Cuenta, texto);
            const TLecturaNumero lectura = LeeCampo(l.tramos.Cuenta);
            const double antes = cuenta();
            host.mensajes.clear();
            l.tramos.Guardar->setFocus();  // pressing "Guardar" leaves the count
            f.GuardarClick(l.tramos);
            if (lectura) {
                EXPECT_EQ(host.mensajes, (std::vector<std::string>{l.guardar, l.guardados}));
                EXPECT_EQ(cuenta(), *lectura.Valor);
            } else {
                // The rule refuses the count and shows the last one loaded, which is saved again.
                EXPECT_EQ(host.mensajes,
                          (std::vector<std::string>{"Total tramos no puede ser menor a 2 ni superior a 10. Revise: " +
                                                        RechazoCampo(l.tramos.Cuenta, lectura),
                                                    l.guardar, l.guardados}));
                EXPECT_EQ(cuenta(), antes);
            }
        }
    }
}

}  // namespace
