// Every number field of every reference-data dialog, found from the dialogs'
// own declarations, typed key by key with each text of TecleosNumero (and a
// few of the field's own) and saved against a real server: a text the field's
// kind takes is stored as that very value; any other is refused with the
// dialog's message naming the field, and nothing is stored.
#include <gtest/gtest.h>

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CampoNumero.h"
#include "CamposPrueba.h"
#include "SETUP_AgregarAFP.h"
#include "SETUP_CAP_SOCIAL.h"
#include "SETUP_EditTC.h"
#include "SETUP_EditarIPC.h"
#include "SETUP_Editar_CapSocial.h"
#include "SETUP_IPC.h"
#include "SETUP_InsertaIPC.h"
#include "SETUP_InsertaTC.h"
#include "SETUP_Inserta_Cap_Social.h"
#include "SETUP_TipoCambio.h"
#include "SesionPrueba.h"
#include "TestServer.h"
#include "ui/Controls.h"
#include "ui/Host.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// The user of these dialogs: answers Yes to every question and notes every
// message shown.
class UsuarioAnota : public ui::Host {
public:
    // Installing this host hands back the one that was active before, kept in anterior_ so the
    // destructor can put it back. Two such hosts must therefore be destroyed in the reverse order
    // of their creation.
    UsuarioAnota() : anterior_(ui::setHost(this)) {}
    ~UsuarioAnota() override { ui::setHost(anterior_); }

    // Questions are kept apart from messages so that revisa can tell a refusal that came straight
    // away from one that came after the user had already been asked to confirm.
    std::vector<std::string> preguntas;
    std::vector<std::string> mensajes;

    void olvida()
    {
        preguntas.clear();
        mensajes.clear();
    }

    // Only the Confirmation type counts as a question and gets a Yes. Every other type is noted as
    // a message and closed with OK.
    int MessageDlg(QWidget*, const std::string& text, ui::MsgDlgType type, const ui::MsgDlgButtons&) override
    {
        if (type == ui::MsgDlgType::Confirmation) {
            preguntas.push_back(text);
            return ui::mrYes;
        }
        mensajes.push_back(text);
        return ui::mrOk;
    }
    // Noted in the same list as MessageDlg's messages, so a test need not know which of the two
    // calls a dialog uses.
    int MessageBox(QWidget*, const std::string& text, const std::string&, int) override
    {
        mensajes.push_back(text);
        return ui::IDOK;
    }
    // No save under test should reach a file or folder dialog. Each of these fails the test and
    // answers false, so the run goes on instead of waiting for a user.
    bool ExecuteSave(QWidget*, ui::FileDialog&) override { return falla("a save dialog"); }
    bool ExecuteOpen(QWidget*, ui::FileDialog&) override { return falla("an open dialog"); }
    bool SelectDirectory(QWidget*, const std::string&, std::string&) override { return falla("a folder dialog"); }
    // falla returns false on every call, so the caller gets mrCancel, after the failure has been
    // recorded.
    int ShowModal(ui::TForm&) override { return falla("a modal form") ? ui::mrOk : ui::mrCancel; }
    void ShowPreview(QWidget*, const report::Report&) override { falla("a preview"); }
    void SetHourglass(bool) override {}
    void ProcessMessages() override {}
    void ShowException(QWidget*, const std::exception& error) override
    {
        ADD_FAILURE() << "error shown: " << error.what();
    }

private:
    // ADD_FAILURE records a failure without leaving the function, so the dialog's own code still
    // runs to its end.
    static bool falla(const char* que)
    {
        ADD_FAILURE() << "the dialog opened " << que;
        return false;
    }

    ui::Host* anterior_;
};

// One dialog, as its test drives it.
struct Pantalla {
    // Opens the dialog where its number fields are typed, each holding a
    // value it takes.
    std::function<std::unique_ptr<ui::TForm>()> abre;
    // The user's save.
    std::function<void(ui::TForm&)> graba;
    // The exact text of the single message expected after a value is stored.
    std::string exito;
    // Where the server keeps each field's value: the control's name and the
    // query answering the stored value (one row, one column).
    std::map<std::string, std::string> guardado;
    // Every row the dialog may write, to see that a refusal wrote nothing.
    std::string todo;
    // Only a value above zero is saved (the dialogs' "mayor a cero").
    bool soloPositivo = true;
    // The field's own texts, typed after TecleosNumero's.
    std::vector<std::string> propios;
    // Run after a stored case, so the next case starts from the same rows.
    std::function<void()> limpia = {};
};

// Runs every pair of number field and text through a real save. GoogleTest builds a new fixture
// for each TEST_F, so rows stored by one test are not seen by the next, while cases inside one
// revisa call share the same server.
class CamposNumeroReferencia : public ::testing::Test {
protected:
    // For each field and text it opens a new dialog, types the text, lets LeeCampo say whether it
    // is an acceptable number, saves, and then compares the messages and the rows with that
    // verdict.
    void revisa(const Pantalla& p)
    {
        // This sample dialog only supplies the list of fields and their names. It must outlive the
        // loops, because campos points at its controls.
        std::unique_ptr<ui::TForm> muestra = p.abre();
        const std::vector<ui::TEdit*> campos = CamposNumero(muestra.get());
        // Together with the lookup by name below, this makes a number field added to a dialog fail
        // here until its query is added to guardado.
        ASSERT_EQ(campos.size(), p.guardado.size()) << "every number field is declared, and has its column";
        for (std::size_t k = 0; k < campos.size(); ++k) {
            std::vector<std::string> textos = TecleosNumero(campos[k]);
            textos.insert(textos.end(), p.propios.begin(), p.propios.end());
            const std::string control = campos[k]->objectName().toStdString();
            ASSERT_EQ(p.guardado.count(control), 1u) << control;
            for (const std::string& texto : textos) {
                SCOPED_TRACE(control + " \"" + texto + "\"");
                std::unique_ptr<ui::TForm> f = p.abre();
                // The field is found again by position, so CamposNumero has to list the controls
                // in the same order for every instance of a dialog.
                ui::TEdit* campo = CamposNumero(f.get())[k];
                Teclea(campo, texto);
                // Fatal on purpose: the verdict is read from the field, so if the key filter had
                // changed the text, the rest of the case would be judging a different one.
                ASSERT_EQ(campo->Text.get(), texto) << "the field shows what was typed";
                const TLecturaNumero lectura = LeeCampo(campo);
                // Valor is dereferenced only once Acepta has said yes. With soloPositivo a zero is
                // refused even though it is a number: "0,0" read as 0 fails the test 0 > 0.
                const bool toma = lectura.Acepta() && (!p.soloPositivo || *lectura.Valor > 0);
                // Taken after the dialog is open and filled, so only what the save itself writes
                // can make the comparison differ. It also holds the rows left by earlier stored
                // cases.
                const Rows antes = server.query(p.todo);

                // Drops anything shown while opening or typing, so that the counts below concern
                // the save alone.
                usuario.olvida();
                p.graba(*f);
                if (toma) {
                    // Comparing the whole list also catches a second message shown beside the
                    // expected one.
                    EXPECT_EQ(usuario.mensajes, std::vector<std::string>{p.exito});
                    // The query must answer exactly one row. A save that left the previous case's
                    // row current as well would give two and fail here.
                    EXPECT_EQ(server.query(p.guardado.at(control)), (Rows{{TextoNumero(*lectura.Valor)}}))
                        << "the value read is the value stored";
                    if (p.limpia) p.limpia();
                } else {
                    EXPECT_TRUE(usuario.preguntas.empty()) << "no question before a refusal";
                    // Fatal because the next line reads element 0.
                    ASSERT_EQ(usuario.mensajes.size(), 1u);
                    const std::string& rechazo = usuario.mensajes[0];
                    EXPECT_TRUE(QString::fromStdString(rechazo).contains(
                        QString::fromStdString(CampoNumero(campo)->Nombre)))
                        << rechazo << " names the field";
                    // Some refusals carry a suggestion of how to write the number. When there is
                    // one, the message has to end with it.
                    if (!lectura.Sugerencia.empty()) {
                        EXPECT_TRUE(rechazo.ends_with(lectura.Sugerencia)) << rechazo << " says how to write it";
                    }
                    EXPECT_EQ(f->ModalResult.get(), ui::mrNone) << "the dialog stays open";
                    EXPECT_EQ(server.query(p.todo), antes) << "nothing is stored";
                }
            }
        }
    }

    // The order of declaration matters: the session is built on the server, and members are
    // destroyed in reverse, so the earlier host is back in place before the session and the server
    // go.
    zoztest::TestServer server;
    SesionPrueba sesion{server};
    UsuarioAnota usuario;
};

// The texts a decimal field of three decimals is also tried with.
const std::vector<std::string> kPropiosTres = {"3,8125", "3.815", "0,0", "1,234,567.125", "-0,5"};

// The %s is filled in by Columna. The date matches the day, month and year that both exchange rate
// tests select.
const char* const kTC =
    "SELECT %s FROM tipo_cambio WHERE ANNO = 2024 AND MES = 4 AND DIA = 4 AND ID_VIGENTE = 'S'";

// consulta is used as a printf format, so it needs exactly one %s and no other percent sign; a
// LIKE pattern, for instance, would have to double its own.
std::string Columna(const char* consulta, const char* columna)
{
    return QString::asprintf(consulta, columna).toStdString();
}

// The day, month and year live outside the dialog and are set before any is built.
TEST_F(CamposNumeroReferencia, TipoDeCambioAlInsertar)
{
    SETUP_TipoCambio::Seleccion = 4;
    SETUP_TipoCambio::MesSelect = 4;
    SETUP_TipoCambio::AnnoSelect = 2024;
    revisa({
        .abre =
            [] {
                auto f = std::make_unique<TF_SETUP_InsertaTC>();
                // The dialog is never shown modally here, so its FormShow is called by hand. Both
                // rates then get valid values, so a refusal can only come from the field that
                // revisa types over.
                f->FormShow();
                Teclea(f->CE_TCNuevo, "3.712");
                Teclea(f->CE_TCNuevoVenta, "3.718");
                return std::unique_ptr<ui::TForm>(std::move(f));
            },
        .graba = [](ui::TForm& f) { dynamic_cast<TF_SETUP_InsertaTC&>(f).BB_Grabar->click(); },
        .exito = "La información se actualizó correctamente.",
        .guardado = {{"CE_TCNuevo", Columna(kTC, "TC_COMPRA")}, {"CE_TCNuevoVenta", Columna(kTC, "TC")}},
        .todo = "SELECT * FROM tipo_cambio ORDER BY ID_TC",
        .soloPositivo = true,
        .propios = kPropiosTres,
    });
}

TEST_F(CamposNumeroReferencia, TipoDeCambioAlEditar)
{
    SETUP_TipoCambio::Seleccion = 4;
    SETUP_TipoCambio::MesSelect = 4;
    SETUP_TipoCambio::AnnoSelect = 2024;
    SETUP_TipoCambio::DiaSelect = "4 de Abr";
    // The values being edited are handed over as numbers here, while the price index and capital
    // tests hand them over as formatted text. The rates typed below, 3.72 and 3.73, differ from
    // both.
    SETUP_TipoCambio::ValorTipo_Cambio = 3.712;
    SETUP_TipoCambio::ValorTipo_CambioVenta = 3.718;
    revisa({
        .abre =
            [] {
                auto f = std::make_unique<TF_SETUP_EditTC>();
                Teclea(f->CE_TCNuevo, "3.72");
                Teclea(f->CE_TCNuevoVenta, "3.73");
                return std::unique_ptr<ui::TForm>(std::move(f));
            },
        .graba = [](ui::TForm& f) { dynamic_cast<TF_SETUP_EditTC&>(f).BB_Grabar->click(); },
        .exito = "Se ha actualizado exitosamente la informacion",
        .guardado = {{"CE_TCNuevo", Columna(kTC, "TC_COMPRA")}, {"CE_TCNuevoVenta", Columna(kTC, "TC")}},
        .todo = "SELECT * FROM tipo_cambio ORDER BY ID_TC",
        .soloPositivo = true,
        .propios = kPropiosTres,
    });
}

// Insert and edit run one after the other on the same server and month, so the edit pass starts
// from what the insert pass stored. There is no limpia, so each save must leave a single row with
// ID_VIGENTE 'S'.
TEST_F(CamposNumeroReferencia, IPC)
{
    SETUP_IPC::Mes = 5;
    SETUP_IPC::Anno = 2024;
    SETUP_IPC::MesInserta = "Mayo  2024";
    SETUP_IPC::ValorEdita = "105.200";
    const std::string guardado = "SELECT IPC FROM ipc WHERE ANNO = 2024 AND MES = 5 AND ID_VIGENTE = 'S'";
    for (const bool edita : {false, true}) {
        SCOPED_TRACE(edita ? "edit dialog" : "insert dialog");
        revisa({
            .abre =
                [edita]() -> std::unique_ptr<ui::TForm> {
                    // Nothing is typed on opening: guardado lists one field, and revisa types over
                    // that one. The branches build different types, which is why the lambda states
                    // its return type.
                    if (edita) return std::make_unique<TF_SETUP_EditarIPC>();
                    return std::make_unique<TF_SETUP_InsertaIPC>();
                },
            .graba = [](ui::TForm& f) { dynamic_cast<TF_SerieDialogo&>(f).BB_Grabar->click(); },
            .exito = "Se ha actualizado exitosamente la informacion",
            .guardado = {{"CE_IPC_Nuevo", guardado}},
            .todo = "SELECT * FROM ipc ORDER BY ID_IPC",
            .soloPositivo = true,
            // An index near 100 with three decimals: "100,000" may be meant either way.
            .propios = {"100,000", "105,2", "105.123", "105,1234"},
        });
    }
}

// Both dialogs share the base TF_SerieDialogo, so one opening lambda and one save lambda serve the
// two passes.
TEST_F(CamposNumeroReferencia, CapitalSocialYPatrimonio)
{
    SETUP_CAP_SOCIAL::Mes = 6;
    SETUP_CAP_SOCIAL::Anno = 2024;
    SETUP_CAP_SOCIAL::MesInserta1 = "Junio  2024";
    SETUP_CAP_SOCIAL::ValorEdita1 = "245,000,000.000";
    SETUP_CAP_SOCIAL::ValorEdita2 = "381,250,000.000";
    const char* const guardado =
        "SELECT %s FROM capital_social WHERE ANNO = 2024 AND MES = 6 AND ID_VIGENTE = 'S'";
    for (const bool edita : {false, true}) {
        SCOPED_TRACE(edita ? "edit dialog" : "insert dialog");
        revisa({
            .abre =
                [edita] {
                    std::unique_ptr<TF_SerieDialogo> f;
                    if (edita)
                        f = std::make_unique<TF_SETUP_Editar_CapSocial>();
                    else
                        f = std::make_unique<TF_SETUP_Inserta_CapSocial>();
                    // The base type is all that is known here, so the two edits are reached by
                    // position, and at() throws if a dialog declares fewer than two. Each gets a
                    // valid amount, leaving only the field under test to cause a refusal.
                    const std::vector<ui::TEdit*> campos = CamposNumero(f.get());
                    Teclea(campos.at(0), "245,000,000");
                    Teclea(campos.at(1), "381,250,000.5");
                    return std::unique_ptr<ui::TForm>(std::move(f));
                },
            .graba = [](ui::TForm& f) { dynamic_cast<TF_SerieDialogo&>(f).BB_Grabar->click(); },
            .exito = "Se ha actualizado exitosamente la informacion",
            .guardado = {{"CE_CapSocial_Nuevo", Columna(guardado, "CAPITAL_SOCIAL")},
                         {"CE_Patrimonio_Nuevo", Columna(guardado, "PATRIMONIO")}},
            .todo = "SELECT * FROM capital_social ORDER BY ID_CAPITAL",
            .soloPositivo = true,
            .propios = kPropiosTres,
        });
    }
}

// The rate is the only number field, but the dialog also needs its text fields filled before it
// will save.
TEST_F(CamposNumeroReferencia, TasaDeRetiroProgramadoDeUnaAFP)
{
    revisa({
        .abre =
            [] {
                auto f = std::make_unique<TF_SETUP_AgregarAFP>();
                f->TE_NombreAFP->Text = "AFP FUTURA";
                f->TE_DirAFP->Text = "AV. LARCO 1150, MIRAFLORES";
                f->TE_RespAFP->Text = "PEDRO SALAS";
                f->TE_CargoRepAFP->Text = "GERENTE";
                // The stored rows are looked up under 'AFFUTU', the id this short name is expected
                // to lead to. Changing it means changing the query and the deletes below.
                f->CE_NemoMelerAFP->Text = "FUTU";
                Teclea(f->CE_TasaRP, "4.75");
                return std::unique_ptr<ui::TForm>(std::move(f));
            },
        .graba = [](ui::TForm& f) { dynamic_cast<TF_SETUP_AgregarAFP&>(f).BB_Guardar->click(); },
        .exito = "Se ha actualizado exitosamente la informacion",
        .guardado = {{"CE_TasaRP", "SELECT TASA FROM tasas_afp WHERE ID_AFP = 'AFFUTU' AND VIGENTE = 'S'"}},
        .todo = "SELECT * FROM tasas_afp ORDER BY ID_TASA_AFP",
        .soloPositivo = true,
        .propios = {"99,89", "99,9", "4,950", "0,125", "0,0"},
        // Each stored AFP is removed, so the next case may create it again.
        .limpia =
            [this] {
                // The id is cleared from four tables: the rates before the AFP itself, and its
                // code entry last. A row left in any of them would be carried into the next case.
                for (const char* tabla : {"rentab_afp", "tasas_afp", "afps"})
                    server.exec(std::string("DELETE FROM ") + tabla + " WHERE ID_AFP = 'AFFUTU'");
                server.exec("DELETE FROM codigos WHERE ID_COD = 'AFFUTU'");
            },
    });
}

}  // namespace
