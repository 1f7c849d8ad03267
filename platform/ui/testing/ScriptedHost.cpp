/*
 * Stands in for the installed host and answers each dialog from a queue of expectations the test
 * filled beforehand. A dialog is first recorded, then next() checks its kind against the
 * expectation at the cursor, and the caller compares the texts or the form's class. The cursor
 * only moves forward, so the order of the script is the order the dialogs must come in. A dialog
 * that doesn't fit adds a test failure and still gets an answer, so the code under test runs on.
 * Failures about an expectation point at the script line that made it.
 */
#include "ui/testing/ScriptedHost.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "report/Report.h"

namespace ui {

namespace {

std::string kindName(DialogKind kind)
{
    switch (kind) {
    case DialogKind::Message: return "message";
    case DialogKind::Box: return "message box";
    case DialogKind::Save: return "save dialog";
    case DialogKind::Open: return "open dialog";
    case DialogKind::Directory: return "folder chooser";
    case DialogKind::Modal: return "modal form";
    case DialogKind::Preview: return "report preview";
    case DialogKind::Error: return "error box";
    }
    // Reached only by a value outside the enumerators.
    return "dialog";
}

std::string typeName(MsgDlgType type)
{
    switch (type) {
    case MsgDlgType::Warning: return "Warning";
    case MsgDlgType::Error: return "Error";
    case MsgDlgType::Information: return "Information";
    case MsgDlgType::Confirmation: return "Confirmation";
    case MsgDlgType::Custom: return "Custom";
    }
    return "?";
}

std::string inQuotes(const std::string& text)
{
    return "\"" + text + "\"";
}

// Words an expectation for a failure text. A message without a type reads "any type"; choosers and
// previews carry no expected text, so their kind alone names them.
std::string describe(DialogKind kind, const std::string& text,
                     const std::optional<MsgDlgType>& type, const std::string& formClass)
{
    switch (kind) {
    case DialogKind::Message: return "message (" + (type ? typeName(*type) : "any type") + ") " + inQuotes(text);
    case DialogKind::Box:
    case DialogKind::Error: return kindName(kind) + " " + inQuotes(text);
    case DialogKind::Modal: return "modal form " + formClass;
    default: return kindName(kind);
    }
}

// No, Cancel or the like when offered; otherwise the only way out there is.
int safeAnswer(const MsgDlgButtons& buttons)
{
    // The order of this list decides, not that of the set: Yes, No and Cancel together give No,
    // and OK with Cancel gives Cancel.
    for (MsgDlgBtn b : {MsgDlgBtn::No, MsgDlgBtn::Cancel, MsgDlgBtn::Abort, MsgDlgBtn::Close, MsgDlgBtn::NoToAll})
        if (buttons.count(b)) return ResultOf(b);
    return buttons.empty() ? int(mrOk) : ResultOf(*buttons.begin());
}

bool offers(const MsgDlgButtons& buttons, int result)
{
    for (MsgDlgBtn b : buttons)
        if (ResultOf(b) == result) return true;
    // No buttons at all counts as a lone OK, as in safeAnswer() and answerMessage().
    return buttons.empty() && result == mrOk;
}

// A name typed without an extension gets the default one.
std::string withDefaultExtension(const std::string& name, std::string extension)
{
    // The default extension may come with its dot or without: ".xlsx" and "xlsx" both turn "Tipo"
    // into "Tipo.xlsx".
    if (!extension.empty() && extension.front() == '.') extension.erase(0, 1);
    if (extension.empty()) return name;
    const auto slash = name.find_last_of("/\\");
    // Only the last part of the path is searched for a dot, so "v1.2/Tipo" still gets the
    // extension. Any dot there counts as one: "Tipo.v2" stays as it is.
    const std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
    return base.find('.') == std::string::npos ? name + "." + extension : name;
}

}  // namespace

Expectation& Expectation::answer(int result)
{
    answer_ = result;
    return *this;
}

Expectation& Expectation::choose(const std::filesystem::path& path)
{
    return choose(path.string());
}

Expectation& Expectation::choose(const std::string& path)
{
    chosen_ = path;
    return *this;
}

Expectation& Expectation::cancel()
{
    // Takes back an earlier choose(); of the two, the last call wins.
    chosen_.reset();
    return *this;
}

// Hosts must go in the reverse order of their making, since each one puts back the host it
// replaced.
ScriptedHost::ScriptedHost() : previous_(setHost(this)) {}

ScriptedHost::~ScriptedHost()
{
    verifyAllShown();
    setHost(previous_);
}

std::string ScriptedHost::className(const std::type_info& type)
{
    int status = 0;
    // The demangled name is allocated with malloc, hence std::free as the deleter. When demangling
    // fails, the raw name is used.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

Expectation& ScriptedHost::add(DialogKind kind, std::source_location where)
{
    // A deque keeps its elements in place when it grows at the end. The reference handed to the
    // test, and the one ShowModal() holds while nested expectations are added, therefore stay
    // valid.
    Expectation& e = expected_.emplace_back();
    e.kind_ = kind;
    e.where_ = where;
    return e;
}

Expectation& ScriptedHost::expectMessage(const std::string& text, MsgDlgType type, std::source_location where)
{
    Expectation& e = add(DialogKind::Message, where);
    e.text_ = text;
    e.type_ = type;
    return e;
}

Expectation& ScriptedHost::expectBox(const std::string& text, std::optional<std::string> caption,
                                     std::source_location where)
{
    Expectation& e = add(DialogKind::Box, where);
    e.text_ = text;
    // Without a caption here, MessageBox() accepts whatever caption the box has.
    e.caption_ = std::move(caption);
    return e;
}

Expectation& ScriptedHost::expectSave(std::source_location where)
{
    return add(DialogKind::Save, where);
}

Expectation& ScriptedHost::expectOpen(std::source_location where)
{
    return add(DialogKind::Open, where);
}

Expectation& ScriptedHost::expectDirectory(std::source_location where)
{
    return add(DialogKind::Directory, where);
}

Expectation& ScriptedHost::expectPreview(std::function<void(const report::Report&)> inspect,
                                         std::source_location where)
{
    Expectation& e = add(DialogKind::Preview, where);
    e.inspect_ = std::move(inspect);
    return e;
}

Expectation& ScriptedHost::expectError(const std::string& text, std::source_location where)
{
    Expectation& e = add(DialogKind::Error, where);
    e.text_ = text;
    return e;
}

void ScriptedHost::verifyAllShown()
{
    // The cursor moves along while reporting, so the destructor's check repeats nothing that an
    // earlier call already reported.
    for (; nextExpected_ < expected_.size(); ++nextExpected_) {
        const Expectation& e = expected_[nextExpected_];
        ADD_FAILURE_AT(e.where_.file_name(), int(e.where_.line()))
            << "Expected " << describe(e.kind_, e.text_, e.type_, e.formClass_) << " was never shown.";
    }
}

std::vector<std::string> ScriptedHost::shownTexts() const
{
    std::vector<std::string> texts;
    for (const Shown& s : shown_)
        if (s.kind == DialogKind::Message || s.kind == DialogKind::Box || s.kind == DialogKind::Error)
            texts.push_back(s.text);
    return texts;
}

std::vector<std::string> ScriptedHost::shownUnderHourglass() const
{
    std::vector<std::string> texts;
    for (const Shown& s : shown_)
        if (s.hourglass > 0 &&
            (s.kind == DialogKind::Message || s.kind == DialogKind::Box || s.kind == DialogKind::Error))
            texts.push_back(s.text);
    return texts;
}

Expectation* ScriptedHost::next(DialogKind kind, const std::string& shown)
{
    if (nextExpected_ >= expected_.size()) {
        ADD_FAILURE() << "Unexpected " << shown << ": the script expected nothing more.";
        return nullptr;
    }
    Expectation& e = expected_[nextExpected_];
    // A wrong kind leaves the cursor where it is. With a save dialog expected and a message shown,
    // the message fails and the save dialog is still the next one due.
    if (e.kind_ != kind) {
        mismatch(e, shown, "");
        return nullptr;
    }
    // Used up on its kind alone: if the caller then finds another text, this expectation is not
    // tried again.
    ++nextExpected_;
    return &e;
}

// Only adds the failure; the caller still has to pick the answer and return.
void ScriptedHost::mismatch(const Expectation& expected, const std::string& shown, const std::string& why)
{
    ADD_FAILURE_AT(expected.where_.file_name(), int(expected.where_.line()))
        << "Expected " << describe(expected.kind_, expected.text_, expected.type_, expected.formClass_)
        << ",\n  but the program showed " << shown << (why.empty() ? "" : "\n  ") << why;
}

int ScriptedHost::answerMessage(const std::string& description, Expectation* e, const MsgDlgButtons& buttons,
                                std::optional<MsgDlgBtn> defaultButton)
{
    // next() has already reported the failure, so none is added here.
    if (!e) return safeAnswer(buttons);
    const int pressed = defaultButton ? ResultOf(*defaultButton) : buttons.empty() ? int(mrOk) : ResultOf(*buttons.begin());
    const int answer = e->answer_.value_or(pressed);
    // The default button is checked too, not just a scripted answer. Answering mrCancel to a
    // message with Yes and No fails the test and returns No.
    if (!offers(buttons, answer)) {
        mismatch(*e, description, "the scripted answer " + std::to_string(answer) + " is not among its buttons");
        return safeAnswer(buttons);
    }
    return answer;
}

int ScriptedHost::MessageDlg(QWidget* owner, const std::string& text, MsgDlgType type, const MsgDlgButtons& buttons)
{
    return MessageDlgWithDefault(owner, text, type, buttons, std::nullopt);
}

int ScriptedHost::MessageDlgWithDefault(QWidget* owner, const std::string& text, MsgDlgType type,
                                        const MsgDlgButtons& buttons, MsgDlgBtn defaultButton)
{
    // The explicit optional selects the private overload; a bare button would match this same
    // method and recurse without end.
    return MessageDlgWithDefault(owner, text, type, buttons, std::optional<MsgDlgBtn>(defaultButton));
}

int ScriptedHost::MessageDlgWithDefault(QWidget*, const std::string& text, MsgDlgType type,
                                        const MsgDlgButtons& buttons, std::optional<MsgDlgBtn> defaultButton)
{
    const std::string description = "message (" + typeName(type) + ") " + inQuotes(text);
    // Recorded before it is matched, so shownTexts() also holds the messages nobody expected.
    shown_.push_back({DialogKind::Message, text, "", type, hourglassDepth_});
    Expectation* e = next(DialogKind::Message, description);
    if (e && (e->text_ != text || (e->type_ && *e->type_ != type))) {
        mismatch(*e, description, "");
        return safeAnswer(buttons);
    }
    return answerMessage(description, e, buttons, defaultButton);
}

int ScriptedHost::MessageBox(QWidget*, const std::string& text, const std::string& caption, int flags)
{
    const std::string description = "message box " + inQuotes(text) + " captioned " + inQuotes(caption);
    shown_.push_back({DialogKind::Box, text, caption, MsgDlgType::Custom, hourglassDepth_});
    // The flags count only as a set of buttons, so without a scripted answer the first button of
    // that set is pressed.
    const MsgDlgButtons buttons = ButtonsOfBox(flags);
    Expectation* e = next(DialogKind::Box, description);
    if (e && (e->text_ != text || (e->caption_ && *e->caption_ != caption))) {
        mismatch(*e, description, "");
        return safeAnswer(buttons);
    }
    return answerMessage(description, e, buttons);
}

bool ScriptedHost::chooseFile(DialogKind kind, FileDialog& dialog)
{
    shown_.push_back({kind, dialog.Title, dialog.FileName});
    // The title is recorded and named in failures but not compared; a test checks it through
    // offered().
    Expectation* e = next(kind, kindName(kind) + " " + inQuotes(dialog.Title));
    if (!e) return false;
    // Copied before FileName is overwritten, so offered() keeps the name the program proposed,
    // also when the user cancels.
    e->offered_ = dialog;
    if (!e->chosen_) return false;
    dialog.FileName = withDefaultExtension(*e->chosen_, dialog.DefaultExt);
    return true;
}

bool ScriptedHost::ExecuteSave(QWidget*, FileDialog& dialog)
{
    return chooseFile(DialogKind::Save, dialog);
}

bool ScriptedHost::ExecuteOpen(QWidget*, FileDialog& dialog)
{
    return chooseFile(DialogKind::Open, dialog);
}

bool ScriptedHost::SelectDirectory(QWidget*, const std::string& caption, std::string& directory)
{
    shown_.push_back({DialogKind::Directory, caption, directory});
    Expectation* e = next(DialogKind::Directory, "folder chooser " + inQuotes(caption));
    if (!e) return false;
    e->offeredCaption_ = caption;
    e->offeredDirectory_ = directory;
    // On a cancel the caller's directory keeps its value.
    if (!e->chosen_) return false;
    directory = *e->chosen_;
    return true;
}

int ScriptedHost::ShowModal(TForm& form)
{
    const std::string formClass = className(typeid(form));
    const std::string description = "modal form " + formClass;
    shown_.push_back({DialogKind::Modal, formClass, form.Caption()});
    Expectation* e = next(DialogKind::Modal, description);
    // An unexpected form is never begun, so its result is mrCancel without any of its modal steps
    // having run.
    if (!e) return mrCancel;
    // Tested with a dynamic_cast, so a class derived from the expected one passes as well.
    // matches_ is always set here, because only expectModal() adds this kind.
    if (!e->matches_(form)) {
        mismatch(*e, description, "");
        return mrCancel;
    }
    try {
        form.beginModal();
        // A form that set its result while being shown is already finished, so the scripted user
        // doesn't act on it.
        if (form.get_ModalResult() == mrNone && e->drive_) e->drive_(form);
    } catch (...) {
        // The form must leave its modal state even when showing or driving it throws; the
        // exception then goes on to the caller of ShowModal().
        form.endModal();
        throw;
    }
    return form.endModal();
}

void ScriptedHost::ShowPreview(QWidget*, const report::Report& prepared)
{
    shown_.push_back({DialogKind::Preview, prepared.title, ""});
    Expectation* e = next(DialogKind::Preview, "report preview " + inQuotes(prepared.title));
    // Runs while the report is still in the caller's hands; a preview has no answer to return.
    if (e && e->inspect_) e->inspect_(prepared);
}

void ScriptedHost::SetHourglass(bool on)
{
    if (on) {
        ++hourglassDepth_;
        ++hourglassCount_;
    } else if (--hourglassDepth_ < 0) {
        // The flag outlives the reset to 0. An off, an on and an off end at depth 0, yet
        // hourglassBalanced() is false.
        hourglassUnderflow_ = true;
        hourglassDepth_ = 0;
    }
}

void ScriptedHost::ProcessMessages()
{
    ++processMessagesCount_;
    // Delivers the events really pending in Qt, so handlers run here and may show dialogs that
    // take the next expectations.
    QCoreApplication::processEvents();
}

void ScriptedHost::ShowException(QWidget*, const std::exception& error)
{
    const std::string text = error.what();
    const std::string description = "error box " + inQuotes(text);
    shown_.push_back({DialogKind::Error, text, "", MsgDlgType::Custom, hourglassDepth_});
    Expectation* e = next(DialogKind::Error, description);
    // The whole text must be equal; an error box has no answer, so a difference only fails the
    // test.
    if (e && e->text_ != text) mismatch(*e, description, "");
}

}  // namespace ui
