// Every dialog a screen shows goes through one host: message boxes, file and
// folder choosers, modal forms, report previews, the hourglass and the error
// box. The application runs on the Qt host; a test installs a scripted host
// that answers the dialogs it expects and records what was shown.
#pragma once

#include <exception>
#include <set>
#include <string>

class QWidget;

namespace report {
class Report;
}

namespace ui {

class TForm;

enum class MsgDlgType { Warning, Error, Information, Confirmation, Custom };
// In the order a dialog lays its buttons out; the first one offered is the default.
enum class MsgDlgBtn { Yes, No, OK, Cancel, Abort, Retry, Ignore, All, NoToAll, YesToAll, Help, Close };
using MsgDlgButtons = std::set<MsgDlgBtn>;

enum ModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrClose = 8,
    mrHelp = 9,
    mrAll = 12,
    mrNoToAll = 13,
    mrYesToAll = 14,
};

// The answer a message dialog gives for each of its buttons.
int ResultOf(MsgDlgBtn button);

// Plain message boxes: one button set, optionally one icon.
constexpr int MB_OK = 0x00;
constexpr int MB_OKCANCEL = 0x01;
constexpr int MB_ABORTRETRYIGNORE = 0x02;
constexpr int MB_YESNOCANCEL = 0x03;
constexpr int MB_YESNO = 0x04;
constexpr int MB_RETRYCANCEL = 0x05;
constexpr int MB_ICONERROR = 0x10;
constexpr int MB_ICONQUESTION = 0x20;
constexpr int MB_ICONWARNING = 0x30;
constexpr int MB_ICONINFORMATION = 0x40;
// What a message box answers; the same numbers as the modal results.
constexpr int IDOK = mrOk, IDCANCEL = mrCancel, IDABORT = mrAbort, IDRETRY = mrRetry, IDIGNORE = mrIgnore,
              IDYES = mrYes, IDNO = mrNo;

// The buttons of a message box's flags (MB_YESNO | MB_ICONQUESTION -> Yes, No).
MsgDlgButtons ButtonsOfBox(int flags);

struct FileDialog {
    std::string Title;
    std::string InitialDir;
    std::string Filter;      // "Excel file|*.xlsx|All files|*.*"
    std::string DefaultExt;  // ".xlsx" or "xlsx": added to a name typed without an extension
    std::string FileName;    // proposed name in, chosen full name out
    int FilterIndex = 1;     // from 1
};

class Host {
public:
    virtual ~Host() = default;

    // Returns the result of the pressed button (mrYes, mrOk, ...).
    virtual int MessageDlg(QWidget* owner, const std::string& text, MsgDlgType type, const MsgDlgButtons& buttons) = 0;
    // As MessageDlg, with `defaultButton` the one Enter presses (a question
    // whose Yes loses work defaults to No). Hosts that press no keys need
    // not tell the two apart.
    virtual int MessageDlgWithDefault(QWidget* owner, const std::string& text, MsgDlgType type,
                                      const MsgDlgButtons& buttons, MsgDlgBtn /*defaultButton*/)
    {
        return MessageDlg(owner, text, type, buttons);
    }
    // A box with the caller's caption; flags as MB_*; returns IDOK, IDYES, ...
    virtual int MessageBox(QWidget* owner, const std::string& text, const std::string& caption, int flags) = 0;
    // True and dialog.FileName set when the user chose a file.
    virtual bool ExecuteSave(QWidget* owner, FileDialog& dialog) = 0;
    virtual bool ExecuteOpen(QWidget* owner, FileDialog& dialog) = 0;
    // True and `directory` set when the user chose a folder.
    virtual bool SelectDirectory(QWidget* owner, const std::string& caption, std::string& directory) = 0;
    // Shows the form modally and returns its modal result.
    virtual int ShowModal(TForm& form) = 0;
    virtual void ShowPreview(QWidget* owner, const report::Report& prepared) = 0;
    // Nests: every on has its off.
    virtual void SetHourglass(bool on) = 0;
    // Lets the windows repaint and pending input run.
    virtual void ProcessMessages() = 0;
    // The error box for an error nobody handled.
    virtual void ShowException(QWidget* owner, const std::exception& error) = 0;
};

// The installed host; the Qt host when none was installed.
Host& host();
// Installs `host` (nullptr goes back to the Qt host) and answers the one
// installed before (nullptr for the Qt host). The caller keeps ownership.
Host* setHost(Host* host);

// The calls as the screens write them. No message shows under the hourglass:
// each holds a BusyPause (Forms.h) while it shows.
int MessageDlg(const std::string& text, MsgDlgType type, const MsgDlgButtons& buttons, QWidget* owner = nullptr);
int MessageDlg(const std::string& text, MsgDlgType type, const MsgDlgButtons& buttons, QWidget* owner,
               MsgDlgBtn defaultButton);
int MessageBox(const std::string& text, const std::string& caption, int flags = MB_OK, QWidget* owner = nullptr);
// A message with only an OK button and no icon (type Custom).
void ShowMessage(const std::string& text);
void ProcessMessages();

}  // namespace ui
