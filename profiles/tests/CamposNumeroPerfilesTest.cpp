// Every number field of the profile screens, typed key by key and saved
// against a real server: a text the field's kind takes is stored as the one
// value read from it; any other is refused naming the field, and nothing is
// stored. The edits are found from the screens' own declarations, the grid
// columns from the line's column table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "CampoNumero.h"
#include "CamposPrueba.h"
#include "PerfilesSupport.h"
#include "SETUP_Perfiles.h"
#include "SETUP_Perfiles_Priv.h"
#include "SesionPrueba.h"
#include "TestServer.h"
#include "rtl/SysUtils.h"
#include "ui/testing/ScriptedHost.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;
using ui::MsgDlgType;
using namespace perfiles_prueba;

// The tests share one pattern: read what the server holds, type a text, ask the screens' own
// reader whether it is taken, script the dialogs that must follow, save, and query the server
// again. The helpers read the current state from the tables, not from the screen. What one text
// stores stays for the next, so the earlier value is read anew for each text.
class CamposNumeroPerfiles : public ::testing::Test {
protected:
    // The current bracket count of a line ("RRVV" or "PRIV").
    int tramos(const std::string& linea)
    {
        // The table holds upper limits and the last bracket has none, so the count is one more
        // than the current rows: limits 100000 and 200000 make 3. Without rows it gives 1.
        return std::stoi(server.query("SELECT COUNT(*) + 1 FROM tramos WHERE LINEA = '" + linea +
                                      "' AND Vigente = 'S'")[0][0]);
    }
    std::optional<double> duration()
    {
        const Rows filas = server.query("SELECT DURATION FROM limites_duration WHERE VIGENTE = 'S'");
        if (filas.empty()) return std::nullopt;
        return std::stod(filas[0][0]);
    }

    // Declared first because the session is built on it and, members being destroyed in reverse
    // order, must be gone before it.
    zoztest::TestServer server;
    SesionPrueba sesion{server};
    ui::ScriptedHost host;
};

// How the test reaches, saves and reads back one number edit of a screen.
struct Conductor {
    std::function<void()> habilita;                    // puts the edit in the mode where it is typed
    std::function<double()> guardado;                  // the value the server holds for it
    std::function<std::string(const std::string&)> encabezado;  // the screen's text before the field's refusal
    std::function<void(const std::string& mensaje, MsgDlgType tipo)> guarda;  // saves, `mensaje` shown
    MsgDlgType tipoRechazo;
    // Called once per accepted text, just before the save, so it may compare the value with the
    // previous count and then remember it.
    std::function<std::string(double)> exito;          // the success text of a save of this value
    std::vector<std::string> masTecleos;               // texts of this field beyond TecleosNumero
};

// Types every text into every declared number edit of `form` and saves.
void RecorreCampos(ui::ScriptedHost& host, QWidget& form, const std::map<std::string, Conductor>& conductores)
{
    // Equal sizes plus the lookup by name below make the match complete: a number edit added to a
    // screen fails here until it has a driver.
    const std::vector<ui::TEdit*> campos = CamposNumero(&form);
    ASSERT_EQ(campos.size(), conductores.size()) << "a driver per declared number edit";
    for (ui::TEdit* campo : campos) {
        const std::string nombre = campo->objectName().toStdString();
        ASSERT_TRUE(conductores.count(nombre)) << "no driver for " << nombre;
        const Conductor& c = conductores.at(nombre);
        std::vector<std::string> textos = TecleosNumero(campo);
        textos.insert(textos.end(), c.masTecleos.begin(), c.masTecleos.end());
        for (const std::string& texto : textos) {
            SCOPED_TRACE(nombre + ": \"" + texto + "\"");
            const double antes = c.guardado();
            c.habilita();
            Teclea(campo, texto);
            ASSERT_EQ(campo->Text.get(), texto) << "typed as typed";
            // The expected outcome comes from the field's own reader, so the test holds no table
            // of good and bad texts: it checks that the save agrees with that reader.
            const TLecturaNumero lectura = LeeCampo(campo);
            if (lectura) {
                c.guarda(c.exito(*lectura.Valor), MsgDlgType::Information);
                EXPECT_EQ(c.guardado(), *lectura.Valor) << "the value read is the value stored";
            } else {
                c.guarda(c.encabezado(texto) + "\r" + RechazoCampo(campo, lectura), c.tipoRechazo);
                EXPECT_EQ(c.guardado(), antes) << "nothing stored";
            }
            host.verifyAllShown();
        }
    }
}

// The count edit's refusal: a whole number out of 2..10, or no whole number.
std::string EncabezadoCantidad(const std::string& texto)
{
    // Used for refused texts, so a whole number here is out of range: 11 equals its floor and gets
    // the range text, while 3.5 against 3, or no number, gets the other. The optional is tested
    // before it is dereferenced.
    const std::optional<double> numero = LeeNumero(texto);
    return numero && *numero == std::floor(*numero) ? "Total tramos no puede ser menor a 2 ni superior a 10"
                                                    : "Cantidad de tramos debe ser numero Valido. Intente nuevamente";
}

TEST_F(CamposNumeroPerfiles, CadaCampoDeLaPantallaDeVidaGuardaElValorLeidoORechazaNombrandolo)
{
    TF_SETUP_Perfiles f;
    f.FormShow();
    f.show();
    int vigentes = tramos("RRVV");
    Conductor cantidad;
    cantidad.habilita = [&] {
        host.expectMessage("¿Desea modificar los tramos?", MsgDlgType::Confirmation).answer(ui::mrYes);
        f.BB_tramos->click();
    };
    cantidad.guardado = [&] { return static_cast<double>(tramos("RRVV")); };
    cantidad.encabezado = EncabezadoCantidad;
    cantidad.tipoRechazo = MsgDlgType::Information;
    cantidad.exito = [&](double valor) {
        // Brackets beyond those that have factors re-initialise the profile rows, and it is said.
        const bool otra = static_cast<int>(valor) > vigentes;
        // Updated after the comparison, or it would find no growth. From 2, a text read as 3 adds
        // the reload line and leaves 3 here, so a second text read as 3 does not.
        vigentes = static_cast<int>(valor);
        return std::string("Se ha actualizado exitosamente la informacion") +
               (otra ? "\rDebe cargar los perfiles nuevamente." : "");
    };
    cantidad.guarda = [&](const std::string& mensaje, MsgDlgType tipo) {
        host.expectMessage("¿Desea Guardar los nuevos tramos?", MsgDlgType::Confirmation).answer(ui::mrYes);
        host.expectMessage(mensaje, tipo);
        f.BB_GuardarTramos->click();
    };
    cantidad.masTecleos = {"2", "3.0", "3,0"};
    RecorreCampos(host, f, {{"CE_Tramos", cantidad}});
}

TEST_F(CamposNumeroPerfiles, CadaCampoDeLaPantallaPrivadaGuardaElValorLeidoORechazaNombrandolo)
{
    TF_SETUP_Perfiles_Priv f;
    f.FormShow();
    f.show();
    Conductor cantidad;
    cantidad.habilita = [&] {
        host.expectMessage("¿Desea modificar los tramos?", MsgDlgType::Confirmation).answer(ui::mrYes);
        f.BB_tramos->click();
    };
    cantidad.guardado = [&] { return static_cast<double>(tramos("PRIV")); };
    cantidad.encabezado = EncabezadoCantidad;
    cantidad.tipoRechazo = MsgDlgType::Information;
    cantidad.exito = [](double) { return std::string("Se han guardado nuevos Tramos de Prima."); };
    cantidad.guarda = [&](const std::string& mensaje, MsgDlgType tipo) {
        host.expectMessage("¿Desea Guardar los nuevos tramos?", MsgDlgType::Confirmation).answer(ui::mrYes);
        host.expectMessage(mensaje, tipo);
        f.BB_GuardarTramos->click();
    };
    cantidad.masTecleos = {"2", "3.0", "3,0"};

    Conductor limite;
    limite.habilita = [&] {
        host.expectMessage("¿Desea modificar el limite de tramo de Duration?", MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        f.BitBtn3->click();
    };
    // -1 stands for no current limit: it lies outside the accepted range, so it can't be taken for
    // a stored one, and a refusal with no current row still compares equal.
    limite.guardado = [&] { return duration().value_or(-1); };
    // A blank or a number outside the open range 0 to 100 gets the range text, 0 and 100 included.
    // A number inside it that is refused for another reason, or a text that is no number, gets the
    // second.
    limite.encabezado = [](const std::string& texto) {
        const std::optional<double> numero = LeeNumero(texto);
        return rtl::Trim(texto).empty() || (numero && (*numero <= 0 || *numero >= 100))
                   ? "Limite de tramo Duration debe ser mayor a 0 y menor a 100. Revise."
                   : "Limite de tramo Duration no es un numero valido. Revise.";
    };
    limite.tipoRechazo = MsgDlgType::Error;
    limite.exito = [](double) { return std::string("Se ha guardado nuevo limite de tramos de Duration."); };
    limite.guarda = [&](const std::string& mensaje, MsgDlgType tipo) {
        host.expectMessage("Grabara nuevo limite de tramo de Duration. ¿Desea Continuar?", MsgDlgType::Confirmation)
            .answer(ui::mrYes);
        host.expectMessage(mensaje, tipo);
        f.BitBtn2->click();
    };
    // The order counts: 0.01 must be the last text accepted and 99.995 be refused after it, for
    // the closing query to find 0.01.
    limite.masTecleos = {"99,99", "12.345", "0.01", "99.995"};
    RecorreCampos(host, f, {{"CE_Tramos", cantidad}, {"CE_LimiteDuration", limite}});
    EXPECT_EQ(server.query("SELECT DURATION FROM limites_duration WHERE VIGENTE = 'S'"), (Rows{{"0.01"}}))
        << "sent as the number read";
}

// The server column of each value column of the private grid, from column 2.
const char* const kColumnas[] = {
    "PERDIDA",  "TIR_MIN",  "TIR_MAX",  "TIR_DEF",  "TV_MIN",   "TV_MAX",   "TV_DEF",    "GASTO_MIN", "GASTO_MAX",
    "GASTO_DEF", "COM0_MIN", "COM0_MAX", "COM1_MIN", "COM1_MAX", "COM2_MIN", "COM2_MAX", "COM3_MIN", "COM3_MAX",
    "COM4_MIN", "COM4_MAX", "GASTOPORCENT_MIN", "GASTOPORCENT_MAX", "GASTOPORCENT_DEF", "TIR_DURATION_1",
    "TIR_DURATION_2"};
// Columns checked together (min, max, default): a value typed in one of them
// is typed in the others too, so that the bounds between them hold.
const std::vector<std::vector<int>> kGrupos = {{3, 4, 5},   {6, 7, 8},   {9, 10, 11},  {12, 13},   {14, 15},
                                               {16, 17},    {18, 19},    {20, 21},     {22, 23, 24}};

// Works on grid row 2, which is bracket 1. Each text starts with a fresh search, so the other
// cells hold stored values when the save checks them.
TEST_F(CamposNumeroPerfiles, CadaColumnaDeLaGrillaPrivadaGuardaElValorLeidoORechazaNombrandoLaCelda)
{
    // Leaves 'TP' as the sole temporality before the screen opens, so that item 1 of its selector
    // is the one named in `clave`.
    server.exec("DELETE FROM codigos WHERE COD = 'TP' AND ID_COD <> 'TP'");
    TF_SETUP_Perfiles_Priv f;
    f.FormShow();
    f.show();
    // The key must stay in step with the selector items set below: items 1, 1, 0 and 1 stand for
    // GAG, NS, S and TP.
    const std::string clave = " FROM perfiles_priv WHERE ID_VIGENTE = 'S' AND ID_PERFIL = 'GAG' AND ID_MONEDA = 'NS' "
                              "AND TIPO_CALCULO = 'S' AND ID_TEMPORALIDAD = 'TP'";
    const auto& columnas = perfiles::LineaPriv.Columnas;
    int probadas = 0;
    bool rechazado = false;  // a refused value is still typed in the grid
    for (int columna = 0; columna < static_cast<int>(columnas.size()); ++columna) {
        if (!columnas[columna].Tipo) continue;
        ++probadas;
        const std::string nombre = std::string(columnas[columna].Titulo) + " " + columnas[columna].Subtitulo;
        for (const std::string& texto : TecleosNumero()) {
            SCOPED_TRACE(nombre + ": \"" + texto + "\"");
            f.RXDBLK_Perfil->ItemIndex = 1;
            f.RXDBLK_Moneda->ItemIndex = 1;
            f.C_TipoCalculo->ItemIndex = 0;
            f.RX_Temporalidad->ItemIndex = 1;
            // A search over a refused typed value asks before it goes.
            if (rechazado)
                host.expectMessage("¿Desea descartar los valores ingresados?", MsgDlgType::Confirmation)
                    .answer(ui::mrYes);
            f.BB_BuscarClick();
            host.verifyAllShown();
            // The search has replaced the refused text, so the next one must not expect the
            // discard question unless this text is refused too.
            rechazado = false;
            const Rows antes = server.query("SELECT *" + clave + " ORDER BY TRAMO");
            TecleaCelda(f.SG1, columna, 2, texto);
            const TLecturaNumero lectura = perfiles::LeeValor(f.SG1->Cell(columna, 2), {}, {}, *columnas[columna].Tipo).Lectura;
            if (lectura && lectura.Valor) {
                // Typing the maximum alone could break its order with the minimum and default and
                // get a good text refused; the same text in the whole group makes them equal. For
                // column 7 that fills 6 and 8. Columns 2, 25 and 26 are in no group and are saved
                // alone.
                for (const auto& grupo : kGrupos)
                    if (std::find(grupo.begin(), grupo.end(), columna) != grupo.end())
                        for (int otra : grupo)
                            if (otra != columna) f.SG1->Cells[otra][2] = texto;
                GuardaPerfil(host, f, "Se guardaron los datos de este Perfil.", MsgDlgType::Information);
                // Grid column 2 is the first value, so column 7 reads kColumnas[5], TV_MAX.
                const Rows guardado = server.query(std::string("SELECT ") + kColumnas[columna - 2] + clave +
                                                   " AND TRAMO = 1");
                // More than one row would mean an older version is still current; none would make
                // the next line read past the end.
                ASSERT_EQ(guardado.size(), 1u);
                EXPECT_EQ(std::stod(guardado[0][0]), *lectura.Valor) << "the value read is the value stored";
            } else {
                // The heading follows the number read, not the field's reason: no number, or one
                // below zero such as -1, gets the first; a number the column's kind refuses for
                // another reason gets the second.
                const std::optional<double> numero = LeeNumero(texto);
                const std::string encabezado =
                    !numero || *numero < 0
                        ? "Alguno de los datos ingresados no es numerico o es negativo. Revise e intente nuevamente."
                        : "Alguno de los datos ingresados no es valido. Revise e intente nuevamente.";
                GuardaPerfil(host, f,
                             encabezado + "\rTramo 1, columna " + nombre + ": " + lectura.Motivo + "." +
                                 lectura.Sugerencia,
                             MsgDlgType::Warning);
                EXPECT_EQ(server.query("SELECT *" + clave + " ORDER BY TRAMO"), antes) << "nothing stored";
                rechazado = true;
            }
        }
    }
    // Guards against columns skipped unnoticed: 25 is the number of entries in kColumnas.
    EXPECT_EQ(probadas, 25);
}

// Retypes the first of two limits, so both the text itself and its order against the limit in row
// 2 are tested.
TEST_F(CamposNumeroPerfiles, ElLimiteDeTramoTecleadoGuardaElValorLeidoEnAmbasLineas)
{
    for (const std::string linea : {"RRVV", "PRIV"}) {
        SCOPED_TRACE(linea);
        // Run once per line: an accepted text stays stored and becomes `antes` of the next, while
        // the second limit stays 200000.
        DejaTramos(server, linea, {100000, 200000});
        const std::string limite1 =
            "SELECT Limite FROM tramos WHERE LINEA = '" + linea + "' AND Vigente = 'S' AND Tramo = 1";
        for (const std::string& texto : TecleosNumero()) {
            SCOPED_TRACE("\"" + texto + "\"");
            // A new screen per text, so a refused one leaves nothing typed behind; the base class
            // has the buttons and the grid used here.
            std::unique_ptr<TPantallaPerfiles> f;
            if (linea == "RRVV")
                f = std::make_unique<TF_SETUP_Perfiles>();
            else
                f = std::make_unique<TF_SETUP_Perfiles_Priv>();
            f->FormShow();
            f->show();
            const Rows antes = server.query(limite1);
            host.expectMessage("¿Desea modificar los tramos?", MsgDlgType::Confirmation).answer(ui::mrYes);
            f->BB_tramos->click();
            TecleaCelda(f->SG_Tramos, 2, 1, texto);
            const TLecturaNumero lectura = LeeNumeroTipo(texto, perfiles::TipoLimite);
            const std::optional<double> numero = LeeNumero(texto);
            // The reasons are tried in the order the screen gives them. A zero or negative number
            // is reported as such even when its kind would refuse it too, and the optionals are
            // dereferenced after their own tests. A good number can still clash with the next row:
            // 200000 or 250000 puts the fault on row 2, since its 200000 is not greater. Left
            // empty, the text must be accepted.
            std::string motivo;
            if (rtl::Trim(texto).empty())
                motivo = "Fila 1, columna Límite Superior (S/.): falta el límite.";
            else if (!numero)
                motivo = "Fila 1, columna Límite Superior (S/.): \"" + texto + "\" no es un número." + lectura.Sugerencia;
            else if (*numero <= 0)
                motivo = "Fila 1, columna Límite Superior (S/.): el límite debe ser mayor que cero.";
            else if (!lectura)
                motivo = "Fila 1, columna Límite Superior (S/.): " + lectura.Motivo + ".";
            else if (*lectura.Valor >= 200000)
                motivo = "Fila 2, columna Límite Superior (S/.): el límite debe ser mayor que el de la fila 1.";
            host.expectMessage("¿Desea Guardar los nuevos tramos?", MsgDlgType::Confirmation).answer(ui::mrYes);
            // The RRVV text has no reload line here: the count stays at three brackets, so none is
            // added.
            if (motivo.empty())
                host.expectMessage(linea == "RRVV" ? "Se ha actualizado exitosamente la informacion"
                                                   : "Se han guardado nuevos Tramos de Prima.");
            else
                host.expectMessage("Tramos inválidos. Revise.\r" + motivo,
                                   linea == "RRVV" ? MsgDlgType::Information : MsgDlgType::Error);
            f->BB_GuardarTramos->click();
            host.verifyAllShown();
            if (motivo.empty())
                EXPECT_EQ(std::stod(server.query(limite1)[0][0]), *lectura.Valor);
            else
                EXPECT_EQ(server.query(limite1), antes);
        }
    }
}

}  // namespace
