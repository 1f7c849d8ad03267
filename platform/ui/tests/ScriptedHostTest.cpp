/*
 * Tests the scripted host that other UI tests rely on. Expectations are queued first; each dialog
 * the program opens is then matched with the next one, answered and recorded. A mismatch is
 * reported as a non-fatal test failure, which these tests catch with EXPECT_NONFATAL_FAILURE. The
 * program's side goes through ui::host() and the free functions, which reach the ScriptedHost
 * created last. Destroying a host reports expectations left over and puts the previous host back.
 */
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "report/Report.h"
#include "ui/Forms.h"
#include "ui/testing/ScriptedHost.h"

namespace {

using ui::MsgDlgBtn;
using ui::MsgDlgType;
using ui::ScriptedHost;

// The order matters: Yes comes first and is the answer when a script gives none. No is what a
// failed match gets.
const ui::MsgDlgButtons kYesNo{MsgDlgBtn::Yes, MsgDlgBtn::No};

TEST(UiScriptedHost, AnswersTheExpectedDialogsInOrder)
{
    ScriptedHost host;
    host.expectMessage("¿Desea grabar?", MsgDlgType::Confirmation).answer(ui::mrNo);
    host.expectMessage("¿Desea grabar?", MsgDlgType::Confirmation);
    host.expectBox("Proceso terminado", "Aviso");
    host.expectMessage("Listo.");

    EXPECT_EQ(ui::MessageDlg("¿Desea grabar?", MsgDlgType::Confirmation, kYesNo), ui::mrNo);
    EXPECT_EQ(ui::MessageDlg("¿Desea grabar?", MsgDlgType::Confirmation, kYesNo), ui::mrYes)
        << "without an answer the first button is pressed";
    EXPECT_EQ(ui::MessageBox("Proceso terminado", "Aviso"), ui::IDOK);
    EXPECT_EQ(ui::MessageDlg("Listo.", MsgDlgType::Information, {MsgDlgBtn::OK}), ui::mrOk);
    host.verifyAllShown();
    // Texts are kept in the order shown, repeats included.
    EXPECT_EQ(host.shownTexts(),
              (std::vector<std::string>{"¿Desea grabar?", "¿Desea grabar?", "Proceso terminado", "Listo."}));
}

TEST(UiScriptedHost, ADialogThatDiffersFromTheScriptFailsAndGetsTheSafeAnswer)
{
    struct Case {
        const char* name;
        std::function<void(ScriptedHost&)> script;
        const char* failure;
    };
    // Each script differs from the dialog in one respect. The answer is No in all of them, even
    // where the script asked for Yes.
    const std::vector<Case> cases = {
        {"nothing expected", [](ScriptedHost&) {}, "Unexpected message (Confirmation) \"¿Borrar?\""},
        {"other text", [](ScriptedHost& h) { h.expectMessage("¿Grabar?", MsgDlgType::Confirmation).answer(ui::mrYes); },
         "but the program showed message (Confirmation) \"¿Borrar?\""},
        {"other type", [](ScriptedHost& h) { h.expectMessage("¿Borrar?").answer(ui::mrYes); },
         "Expected message (Information) \"¿Borrar?\""},
        {"answer not offered", [](ScriptedHost& h) { h.expectMessage("¿Borrar?", MsgDlgType::Confirmation).answer(ui::mrOk); },
         "is not among its buttons"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new host for each case. Its destructor adds no failure outside the macro below, so a
        // dialog of the right kind uses up its expectation even when the text or type is wrong.
        ScriptedHost host;
        c.script(host);
        int answer = -1;
        // The answer starts at -1, so the check that follows also shows that the call returned
        // after the failure.
        EXPECT_NONFATAL_FAILURE(answer = ui::MessageDlg("¿Borrar?", MsgDlgType::Confirmation, kYesNo), c.failure);
        EXPECT_EQ(answer, ui::mrNo);
    }
}

TEST(UiScriptedHost, ADialogOfAnotherKindFailsAndLeavesTheExpectationForLater)
{
    ScriptedHost host;
    host.expectSave().choose("/tmp/x/a.xlsx");
    int answer = -1;
    EXPECT_NONFATAL_FAILURE(answer = ui::MessageDlg("¿Borrar?", MsgDlgType::Confirmation, kYesNo),
                            "Expected save dialog,\n  but the program showed message (Confirmation) \"¿Borrar?\"");
    EXPECT_EQ(answer, ui::mrNo);
    ui::FileDialog dialog;
    // The save expectation survived the wrong dialog and is met here, which also leaves the host
    // with nothing to report at its end.
    EXPECT_TRUE(ui::host().ExecuteSave(nullptr, dialog));
}

TEST(UiScriptedHost, AnExpectationNeverMetFails)
{
    // The inner block makes the host's destructor, which reports the failure, run while the macro
    // is still listening.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedHost host;
            host.expectMessage("El archivo fue creado con exito.");
        },
        "Expected message (Information) \"El archivo fue creado con exito.\" was never shown");
}

TEST(UiScriptedHost, FileDialogsRecordWhatWasOfferedAndAddTheDefaultExtension)
{
    ScriptedHost host;
    // The reference is read after more expectations have been queued, so the host has to keep each
    // one in place as its queue grows.
    ui::Expectation& save = host.expectSave().choose("/tmp/x/Tipo Cambio");
    host.expectSave().cancel();
    host.expectOpen().choose("/tmp/x/datos.v1.xlsx");

    ui::FileDialog dialog{"Grabar", "C:\\", "Excel file|*.xlsx", ".xlsx", "Tipo Cambio", 1};
    ASSERT_TRUE(ui::host().ExecuteSave(nullptr, dialog));
    EXPECT_EQ(dialog.FileName, "/tmp/x/Tipo Cambio.xlsx");
    EXPECT_EQ(save.offered().Title, "Grabar");
    EXPECT_EQ(save.offered().InitialDir, "C:\\");
    // The record holds the name as it was offered, although the dialog's own FileName has since
    // been replaced by the choice.
    EXPECT_EQ(save.offered().FileName, "Tipo Cambio");
    // A cancelled dialog answers false.
    EXPECT_FALSE(ui::host().ExecuteSave(nullptr, dialog));
    // The default extension has no dot this time, and the chosen name already ends in .xlsx, so
    // nothing is added to it.
    ui::FileDialog open{"Abrir", "", "Excel file|*.xlsx", "xlsx", "", 1};
    ASSERT_TRUE(ui::host().ExecuteOpen(nullptr, open));
    EXPECT_EQ(open.FileName, "/tmp/x/datos.v1.xlsx");
}

// A list whose "Detalle" button opens a detail form and reports how it ended.
class TF_Detalle : public ui::TForm {
public:
    TF_Detalle()
    {
        BB_Aceptar = new QPushButton("Aceptar", this);
        connect(BB_Aceptar, &QPushButton::clicked, this, [this] { ModalResult = ui::mrOk; });
    }
    QPushButton* BB_Aceptar;
};

class TF_Lista : public ui::TForm {
public:
    TF_Lista()
    {
        BB_Detalle = new QPushButton("Detalle", this);
        connect(BB_Detalle, &QPushButton::clicked, this, [this] {
            // Opens a second modal form from inside the first one's click handler; the handler
            // goes on only when the detail form has ended.
            TF_Detalle detalle;
            if (detalle.ShowModal() == ui::mrOk)
                ui::MessageDlg("Detalle aceptado", MsgDlgType::Information, {MsgDlgBtn::OK});
        });
    }
    QPushButton* BB_Detalle;
};

TEST(UiScriptedHost, ExpectModalDrivesNestedForms)
{
    ScriptedHost host;
    // This click returns only after the detail form and its message are over. The script therefore
    // lists the dialogs in the order they open: list, detail, message.
    host.expectModal<TF_Lista>([](TF_Lista& f) {
        EXPECT_TRUE(f.BB_Detalle->isVisible());
        f.BB_Detalle->click();
    });
    host.expectModal<TF_Detalle>([](TF_Detalle& f) { f.BB_Aceptar->click(); });
    host.expectMessage("Detalle aceptado");

    TF_Lista lista;
    // The list's driver sets no result of its own; accepting the detail form does not carry over
    // to it.
    EXPECT_EQ(lista.ShowModal(), ui::mrCancel);
    host.verifyAllShown();
    // Stops the test if the count is wrong, because the next line reads the second entry.
    ASSERT_EQ(host.shown().size(), 3u);
    // A form is recorded under its full class name, including the anonymous namespace.
    EXPECT_EQ(host.shown()[1].text, "(anonymous namespace)::TF_Detalle");
}

TEST(UiScriptedHost, AFormOfAnotherClassFailsAndIsNotShown)
{
    TF_Detalle detalle;
    int result = -1;
    // The macro demands exactly one failure, so the host is created and destroyed inside it: the
    // wrong form is reported once, and the expectation is not reported again as left over.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedHost host;
            host.expectModal<TF_Lista>();
            result = detalle.ShowModal();
        },
        "Expected modal form (anonymous namespace)::TF_Lista");
    EXPECT_EQ(result, ui::mrCancel);
}

TEST(UiScriptedHost, PreviewsErrorsAndTheHourglassAreRecorded)
{
    ScriptedHost host;
    report::Report listing;
    listing.title = "Tipos de cambio";
    std::string previewed;
    // The callback receives the report itself, so a test can examine its contents without a
    // preview window.
    host.expectPreview([&](const report::Report& r) { previewed = r.title; });
    host.expectError("Sin conexión");

    ui::host().ShowPreview(nullptr, listing);
    ui::host().ShowException(nullptr, std::runtime_error("Sin conexión"));
    EXPECT_EQ(previewed, "Tipos de cambio");

    // The hourglass is counted, not switched: after two on and one off the depth is still 1, hence
    // unbalanced.
    ui::host().SetHourglass(true);
    ui::host().SetHourglass(true);
    ui::host().SetHourglass(false);
    EXPECT_FALSE(host.hourglassBalanced());
    ui::host().SetHourglass(false);
    EXPECT_TRUE(host.hourglassBalanced());
    ui::host().SetHourglass(false);
    EXPECT_FALSE(host.hourglassBalanced()) << "an off without its on";
}

TEST(UiScriptedHost, EachMessageRecordsTheHourglassItShowedUnder)
{
    ScriptedHost host;
    host.expectMessage("Procesando");
    host.expectBox("Listo", "Aviso");
    // Turned on directly and not through a BusyScope, so it is not lifted for the message, which
    // records a depth of 1.
    ui::host().SetHourglass(true);
    ui::MessageDlg("Procesando", ui::MsgDlgType::Information, {ui::MsgDlgBtn::OK});
    ui::host().SetHourglass(false);
    ui::MessageBox("Listo", "Aviso");
    ASSERT_EQ(host.shown().size(), 2u);
    EXPECT_EQ(host.shown()[0].hourglass, 1);
    EXPECT_EQ(host.shown()[1].hourglass, 0);
}

TEST(UiScriptedHost, PutsBackThePreviousHost)
{
    // Keeps the address so that the end of the test can check for the very same host.
    ui::Host* before = &ui::host();
    {
        ScriptedHost outer;
        {
            ScriptedHost inner;
            EXPECT_EQ(&ui::host(), &inner);
        }
        // The inner host hands control back to the one it replaced, so hosts must end in the
        // reverse order of their creation.
        EXPECT_EQ(&ui::host(), &outer);
    }
    EXPECT_EQ(&ui::host(), before);
}

}  // namespace
