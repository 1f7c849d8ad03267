// Every number field of the table-creation screens, found from the screens'
// own declarations, typed key by key with each text of TecleosNumero (and a
// few years) and saved against a real server: a text the field's kind takes
// is stored as that very value; any other is refused with the screen's
// message naming the field and why, and nothing is stored.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CampoNumero.h"
#include "CamposPrueba.h"
#include "MortalidadSupport.h"
#include "SETUP_TabMortalidad_Crear_Priv.h"
#include "SETUP_TabMortalidad_Crear_RES.h"
#include "SETUP_TabMortalidad_Crear_RRVV.h"
#include "SesionPrueba.h"
#include "TestServer.h"
#include "ui/testing/ScriptedHost.h"

namespace {

namespace fs = std::filesystem;
using Rows = std::vector<std::vector<std::string>>;
using ui::MsgDlgType;

// Why the screen refuses a year it cannot read: its own text, then the
// field's name and the reason (a range written as years are).
std::string RechazoEsperado(const ui::TEdit* campo, const TLecturaNumero& lectura)
{
    const std::string valido = "Debe ingresar un año base valido. Intente nuevamente\r";
    if (lectura.Motivo.rfind("debe estar entre", 0) == 0) return valido + "Año Base debe estar entre 2000 y 2050.";
    return valido + RechazoCampo(campo, lectura);
}

TEST(CamposNumeroMortalidad, AnnoBaseDeCadaLinea)
{
    zoztest::TestServer server;
    SesionPrueba sesion{server};
    ui::ScriptedHost host;
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const fs::path libro = fs::path(carpeta.path().toStdString()) / "tabla.xlsx";
    mortalidad_prueba::EscribeLibro(libro, mortalidad_prueba::CeldasTabla(mortalidad_prueba::TablaSimple()));

    struct Linea {
        std::string nombre;  // LINEA on the server
        std::function<std::unique_ptr<TF_TabMortalidadCrear>()> abre;
    };
    const std::vector<Linea> lineas = {
        {"RRVV", [] { return std::make_unique<TF_SETUP_TabMortalidad_Crear_RRVV>(); }},
        {"PRIV", [] { return std::make_unique<TF_SETUP_TabMortalidad_Crear_Priv>(); }},
        {"RES", [] { return std::make_unique<TF_SETUP_TabMortalidad_Crear_RES>(); }},
    };
    const std::vector<std::string> annos = {"2020", "2050", "1999", "2051", "2.05", "2,0", "-200", "2021.7", "2,020"};

    for (const Linea& linea : lineas) {
        SCOPED_TRACE(linea.nombre);
        const std::string todo = "SELECT * FROM mortalidad_tablas WHERE LINEA = '" + linea.nombre + "' ORDER BY 2, 3";
        std::unique_ptr<TF_TabMortalidadCrear> f = linea.abre();
        f->FormShow();
        const auto carga = [&] { mortalidad_prueba::Carga(host, *f, 1, 3, "Tabla Anual", "2030", libro); };
        carga();
        const std::vector<ui::TEdit*> campos = CamposNumero(f.get());
        ASSERT_EQ(campos, std::vector<ui::TEdit*>{f->CE_AnnoBase}) << "the base year is the one number field";

        for (ui::TEdit* campo : campos) {
            std::vector<std::string> textos = TecleosNumero(campo);
            textos.insert(textos.end(), annos.begin(), annos.end());
            for (const std::string& texto : textos) {
                SCOPED_TRACE("\"" + texto + "\"");
                Teclea(campo, texto);
                // What the field shows, every character typed, is what is read.
                ASSERT_EQ(campo->Text.get(), texto);
                const TLecturaNumero lectura = LeeCampo(campo);
                const Rows antes = server.query(todo);
                ASSERT_TRUE(f->BB_Grabar->isEnabled());
                if (lectura) {
                    host.expectMessage("Se grabará la tabla de mortalidad. ¿Desea continuar?", MsgDlgType::Confirmation)
                        .answer(ui::mrYes);
                    host.expectBox("Proceso terminado con exito.");
                } else if (texto.empty()) {
                    host.expectMessage("Debe ingresar año base. Intente nuevamente");
                } else {
                    host.expectMessage(RechazoEsperado(campo, lectura));
                }
                f->BB_Grabar->click();
                host.verifyAllShown();
                if (lectura) {
                    EXPECT_EQ(server.query("SELECT DISTINCT ANNO_BASE FROM mortalidad_tablas WHERE LINEA = '" +
                                           linea.nombre + "' AND NOMBRE = 'Tabla Anual'"),
                              (Rows{{TextoNumero(*lectura.Valor)}}))
                        << "the year read is the year stored";
                    // The table goes, so the next case may create it again.
                    server.exec("DELETE FROM mortalidad_filas WHERE LINEA = '" + linea.nombre +
                                "' AND ID_TABLA > 1");
                    server.exec("DELETE FROM mortalidad_tablas WHERE LINEA = '" + linea.nombre +
                                "' AND ID_TABLA > 1");
                    carga();
                } else {
                    EXPECT_EQ(server.query(todo), antes) << "nothing is stored";
                }
            }
        }
    }
}

}  // namespace
