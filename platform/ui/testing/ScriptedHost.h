// The host of screen tests. The test scripts, in order, the dialogs it
// expects and how the user answers each; everything shown is recorded.
//
//   ui::ScriptedHost host;
//   host.expectMessage("¿Desea grabar?", ui::MsgDlgType::Confirmation).answer(ui::mrYes);
//   host.expectSave().choose(dir / "Tipo Cambio.xlsx");
//   host.expectModal<TF_Editar>([](TF_Editar& f) { f.E_Monto->setText("3.712"); f.BB_GrabarClick(); });
//   host.expectMessage("El archivo fue creado con exito.");
//
// A dialog nobody expected, or one that differs from the next expectation,
// fails the test and gets a safe answer (No, Cancel, nothing chosen).
// Expectations still pending fail at verifyAllShown() and on destruction.
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <source_location>
#include <string>
#include <typeinfo>
#include <vector>

#include "ui/Forms.h"
#include "ui/Host.h"

namespace ui {

enum class DialogKind { Message, Box, Save, Open, Directory, Modal, Preview, Error };

// One expected dialog and the user's answer to it.
class Expectation {
public:
    // The button pressed on a message (mrYes...) or box (IDOK...). Without it
    // the dialog's default button is pressed: the first one offered.
    Expectation& answer(int result);
    // The file or folder the user picks. A file name without an extension
    // gets the dialog's default one, as the real dialog adds it.
    Expectation& choose(const std::filesystem::path& path);
    Expectation& choose(const std::string& path);
    Expectation& choose(const char* path) { return choose(std::string(path)); }
    // The user closes the chooser without picking (also when nothing is scripted).
    Expectation& cancel();

    // What the program offered: a file dialog as it arrived (title, folder,
    // filter, proposed name); a folder chooser's caption and start folder.
    const FileDialog& offered() const { return offered_; }
    const std::string& offeredCaption() const { return offeredCaption_; }
    const std::string& offeredDirectory() const { return offeredDirectory_; }

private:
    friend class ScriptedHost;

    DialogKind kind_ = DialogKind::Message;
    std::string text_;                       // message, box text, error text
    std::optional<std::string> caption_;     // a box's caption, when given
    std::optional<MsgDlgType> type_;         // a message's type
    std::optional<int> answer_;
    std::optional<std::string> chosen_;
    std::string formClass_;                  // a modal form's expected class
    std::function<bool(TForm&)> matches_;
    std::function<void(TForm&)> drive_;
    std::function<void(const report::Report&)> inspect_;
    std::source_location where_;
    FileDialog offered_;
    std::string offeredCaption_;
    std::string offeredDirectory_;
};

class ScriptedHost : public Host {
public:
    struct Shown {
        DialogKind kind;
        std::string text;      // message text, file dialog title, form class, error text
        std::string caption;   // box caption, proposed file name, form caption
        MsgDlgType type = MsgDlgType::Custom;
        int hourglass = 0;     // the hourglass's depth while a message, box or error showed
    };

    // Installs itself; the destructor checks the script and puts back the
    // host that was installed before.
    ScriptedHost();
    ~ScriptedHost() override;
    ScriptedHost(const ScriptedHost&) = delete;
    ScriptedHost& operator=(const ScriptedHost&) = delete;

    Expectation& expectMessage(const std::string& text, MsgDlgType type = MsgDlgType::Information,
                               std::source_location where = std::source_location::current());
    // A plain box; its caption is checked only when given.
    Expectation& expectBox(const std::string& text, std::optional<std::string> caption = std::nullopt,
                           std::source_location where = std::source_location::current());
    Expectation& expectSave(std::source_location where = std::source_location::current());
    Expectation& expectOpen(std::source_location where = std::source_location::current());
    Expectation& expectDirectory(std::source_location where = std::source_location::current());
    Expectation& expectPreview(std::function<void(const report::Report&)> inspect = {},
                               std::source_location where = std::source_location::current());
    // An error that reached the error box (ShowException) with this text.
    Expectation& expectError(const std::string& text, std::source_location where = std::source_location::current());

    // A form of class F shown modally. It is shown (offscreen), its FormShow
    // runs, then `drive` acts as the user (clicking the form's own buttons);
    // the form is hidden and the show answers the form's modal result, or
    // mrCancel when nothing set one. Forms shown meanwhile take the next
    // expectations, so nested dialogs are scripted in the order they appear.
    template <class F>
    Expectation& expectModal(std::function<void(F&)> drive = {},
                             std::source_location where = std::source_location::current())
    {
        Expectation& e = add(DialogKind::Modal, where);
        e.formClass_ = className(typeid(F));
        e.matches_ = [](TForm& form) { return dynamic_cast<F*>(&form) != nullptr; };
        if (drive) e.drive_ = [drive](TForm& form) { drive(dynamic_cast<F&>(form)); };
        return e;
    }

    // Fails the test for every expectation not met yet, and forgets them.
    void verifyAllShown();
    // Every dialog shown so far, in order.
    const std::vector<Shown>& shown() const { return shown_; }
    // The texts of the messages, boxes and errors shown so far.
    std::vector<std::string> shownTexts() const;
    // Those of them that showed under the hourglass (none should).
    std::vector<std::string> shownUnderHourglass() const;

    // Every hourglass on had its off, and never an off without an on.
    bool hourglassBalanced() const { return hourglassDepth_ == 0 && !hourglassUnderflow_; }
    int hourglassDepth() const { return hourglassDepth_; }
    int hourglassCount() const { return hourglassCount_; }
    int processMessagesCount() const { return processMessagesCount_; }

    int MessageDlg(QWidget* owner, const std::string& text, MsgDlgType type, const MsgDlgButtons& buttons) override;
    // A message answered without a scripted button presses its default one.
    int MessageDlgWithDefault(QWidget* owner, const std::string& text, MsgDlgType type, const MsgDlgButtons& buttons,
                              MsgDlgBtn defaultButton) override;
    int MessageBox(QWidget* owner, const std::string& text, const std::string& caption, int flags) override;
    bool ExecuteSave(QWidget* owner, FileDialog& dialog) override;
    bool ExecuteOpen(QWidget* owner, FileDialog& dialog) override;
    bool SelectDirectory(QWidget* owner, const std::string& caption, std::string& directory) override;
    int ShowModal(TForm& form) override;
    void ShowPreview(QWidget* owner, const report::Report& prepared) override;
    void SetHourglass(bool on) override;
    void ProcessMessages() override;
    void ShowException(QWidget* owner, const std::exception& error) override;

    static std::string className(const std::type_info& type);

private:
    Expectation& add(DialogKind kind, std::source_location where);
    // The next expectation if it is of `kind`; otherwise the test fails and
    // the answer is nullptr.
    Expectation* next(DialogKind kind, const std::string& shown);
    void mismatch(const Expectation& expected, const std::string& shown, const std::string& why);
    int answerMessage(const std::string& description, Expectation* e, const MsgDlgButtons& buttons,
                      std::optional<MsgDlgBtn> defaultButton = std::nullopt);
    int MessageDlgWithDefault(QWidget* owner, const std::string& text, MsgDlgType type, const MsgDlgButtons& buttons,
                              std::optional<MsgDlgBtn> defaultButton);
    bool chooseFile(DialogKind kind, FileDialog& dialog);

    Host* previous_;
    std::deque<Expectation> expected_;
    std::size_t nextExpected_ = 0;
    std::vector<Shown> shown_;
    int hourglassDepth_ = 0;
    int hourglassCount_ = 0;
    bool hourglassUnderflow_ = false;
    int processMessagesCount_ = 0;
};

}  // namespace ui
