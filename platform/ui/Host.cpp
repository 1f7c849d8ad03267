/*
 * Sends message dialogs and event processing to one current host, so screens never name the
 * toolkit. The free functions each ask host() at call time, so a host set through setHost takes
 * effect from the next call on. The message functions also hold a BusyPause around the call.
 */
#include "ui/Host.h"

#include "ui/Forms.h"
#include "ui/QtHost.h"

namespace ui {

namespace {

// Null stands for the built-in Qt host. The pointer is not owned, so an installed host must
// outlive its installation.
Host* installed = nullptr;

}  // namespace

Host& host()
{
    // Built on the first call, even when another host is installed by then.
    static QtHost qtHost;
    return installed ? *installed : qtHost;
}

Host* setHost(Host* host)
{
    // Handing back the old pointer lets a caller restore it later, null included.
    Host* before = installed;
    installed = host;
    return before;
}

int ResultOf(MsgDlgBtn button)
{
    switch (button) {
    case MsgDlgBtn::Yes: return mrYes;
    case MsgDlgBtn::No: return mrNo;
    case MsgDlgBtn::OK: return mrOk;
    case MsgDlgBtn::Cancel: return mrCancel;
    case MsgDlgBtn::Abort: return mrAbort;
    case MsgDlgBtn::Retry: return mrRetry;
    case MsgDlgBtn::Ignore: return mrIgnore;
    case MsgDlgBtn::All: return mrAll;
    case MsgDlgBtn::NoToAll: return mrNoToAll;
    case MsgDlgBtn::YesToAll: return mrYesToAll;
    case MsgDlgBtn::Help: return mrHelp;
    case MsgDlgBtn::Close: return mrClose;
    }
    return mrNone;
}

MsgDlgButtons ButtonsOfBox(int flags)
{
    // The low four bits carry the button set: MB_YESNO | MB_ICONQUESTION is 0x24, masked to 0x04,
    // so Yes and No. An unknown set falls back to OK alone.
    switch (flags & 0x0F) {
    case MB_OKCANCEL: return {MsgDlgBtn::OK, MsgDlgBtn::Cancel};
    case MB_ABORTRETRYIGNORE: return {MsgDlgBtn::Abort, MsgDlgBtn::Retry, MsgDlgBtn::Ignore};
    case MB_YESNOCANCEL: return {MsgDlgBtn::Yes, MsgDlgBtn::No, MsgDlgBtn::Cancel};
    case MB_YESNO: return {MsgDlgBtn::Yes, MsgDlgBtn::No};
    case MB_RETRYCANCEL: return {MsgDlgBtn::Retry, MsgDlgBtn::Cancel};
    default: return {MsgDlgBtn::OK};
    }
}

int MessageDlg(const std::string& text, MsgDlgType type, const MsgDlgButtons& buttons, QWidget* owner)
{
    // A named local, so the pause lasts until the host has returned the answer.
    BusyPause pause;
    return host().MessageDlg(owner, text, type, buttons);
}

int MessageDlg(const std::string& text, MsgDlgType type, const MsgDlgButtons& buttons, QWidget* owner,
               MsgDlgBtn defaultButton)
{
    BusyPause pause;
    return host().MessageDlgWithDefault(owner, text, type, buttons, defaultButton);
}

int MessageBox(const std::string& text, const std::string& caption, int flags, QWidget* owner)
{
    BusyPause pause;
    return host().MessageBox(owner, text, caption, flags);
}

void ShowMessage(const std::string& text)
{
    BusyPause pause;
    host().MessageDlg(nullptr, text, MsgDlgType::Custom, {MsgDlgBtn::OK});
}

void ProcessMessages()
{
    host().ProcessMessages();
}

}  // namespace ui
