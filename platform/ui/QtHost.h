// The host of the running application: real Qt dialogs with Spanish texts.
#pragma once

#include <QStringList>

#include "ui/Host.h"

namespace ui {

class QtHost : public Host {
public:
    int MessageDlg(QWidget* owner, const std::string& text, MsgDlgType type, const MsgDlgButtons& buttons) override;
    int MessageDlgWithDefault(QWidget* owner, const std::string& text, MsgDlgType type, const MsgDlgButtons& buttons,
                              MsgDlgBtn defaultButton) override;
    int MessageBox(QWidget* owner, const std::string& text, const std::string& caption, int flags) override;
    // Non-native dialogs; a missing initial folder ("C:\") opens the user's home.
    bool ExecuteSave(QWidget* owner, FileDialog& dialog) override;
    bool ExecuteOpen(QWidget* owner, FileDialog& dialog) override;
    bool SelectDirectory(QWidget* owner, const std::string& caption, std::string& directory) override;
    int ShowModal(TForm& form) override;
    void ShowPreview(QWidget* owner, const report::Report& prepared) override;
    void SetHourglass(bool on) override;
    void ProcessMessages() override;
    void ShowException(QWidget* owner, const std::exception& error) override;
};

// A filter as the screens write it, "Excel file|*.xlsx|Todos|*.*", as Qt's
// name filters: {"Excel file (*.xlsx)", "Todos (*.*)"}; ";" between patterns
// becomes a blank.
QStringList QtNameFilters(const std::string& filter);

}  // namespace ui
