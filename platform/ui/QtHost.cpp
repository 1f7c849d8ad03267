/*
 * Carries out the host's requests as modal Qt dialogs and turns what the user did back into plain
 * result numbers, strings and flags. The message and error boxes meet in runBox, which adds the
 * buttons and maps the clicked one to its result; opening and saving meet in runFileDialog, which
 * reads and updates the caller's FileDialog. The host keeps no state of its own between calls,
 * though the hourglass uses the application-wide cursor stack of Qt.
 */
#include "ui/QtHost.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include <map>
#include <optional>

#include "report/PreviewWindow.h"
#include "ui/Forms.h"

namespace ui {

namespace {

// A dialog without an owner goes over the active window. With no active window the result is still
// null and the dialog has no parent.
QWidget* ownerOr(QWidget* owner)
{
    return owner ? owner : QApplication::activeWindow();
}

// Custom has no title of its own and shows the application's name.
QString titleOf(MsgDlgType type)
{
    switch (type) {
    case MsgDlgType::Warning: return "Advertencia";
    case MsgDlgType::Error: return "Error";
    case MsgDlgType::Information: return "Información";
    case MsgDlgType::Confirmation: return "Confirmación";
    case MsgDlgType::Custom: break;
    }
    return QApplication::applicationName();
}

QMessageBox::Icon iconOf(MsgDlgType type)
{
    switch (type) {
    case MsgDlgType::Warning: return QMessageBox::Warning;
    case MsgDlgType::Error: return QMessageBox::Critical;
    case MsgDlgType::Information: return QMessageBox::Information;
    case MsgDlgType::Confirmation: return QMessageBox::Question;
    case MsgDlgType::Custom: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::Icon iconOfBox(int flags)
{
    switch (flags & 0xF0) {
    case MB_ICONERROR: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONWARNING: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

QString textOf(MsgDlgBtn button)
{
    switch (button) {
    case MsgDlgBtn::Yes: return "Sí";
    case MsgDlgBtn::No: return "No";
    case MsgDlgBtn::OK: return "Aceptar";
    case MsgDlgBtn::Cancel: return "Cancelar";
    case MsgDlgBtn::Abort: return "Abortar";
    case MsgDlgBtn::Retry: return "Reintentar";
    case MsgDlgBtn::Ignore: return "Ignorar";
    case MsgDlgBtn::All: return "Todos";
    case MsgDlgBtn::NoToAll: return "No a todos";
    case MsgDlgBtn::YesToAll: return "Sí a todos";
    case MsgDlgBtn::Help: return "Ayuda";
    case MsgDlgBtn::Close: return "Cerrar";
    }
    return {};
}

// The role affects how Qt arranges the button, not the answer: runBox finds that through the
// button itself. OK, Retry and Ignore take the default branch.
QMessageBox::ButtonRole roleOf(MsgDlgBtn button)
{
    switch (button) {
    case MsgDlgBtn::Yes:
    case MsgDlgBtn::All:
    case MsgDlgBtn::YesToAll: return QMessageBox::YesRole;
    case MsgDlgBtn::No:
    case MsgDlgBtn::NoToAll: return QMessageBox::NoRole;
    case MsgDlgBtn::Cancel:
    case MsgDlgBtn::Abort:
    case MsgDlgBtn::Close: return QMessageBox::RejectRole;
    case MsgDlgBtn::Help: return QMessageBox::HelpRole;
    default: return QMessageBox::AcceptRole;
    }
}

// Escape answers Cancel, else No, else the only button there is.
int escapeResult(const MsgDlgButtons& buttons)
{
    // With none of these three, the first button in enum order answers: Abort, Retry, Ignore gives
    // mrAbort. An empty set answers mrOk, matching the OK button runBox puts in.
    for (MsgDlgBtn b : {MsgDlgBtn::Cancel, MsgDlgBtn::No, MsgDlgBtn::Close})
        if (buttons.count(b)) return ResultOf(b);
    return buttons.empty() ? mrOk : ResultOf(*buttons.begin());
}

// Takes the buttons by value because an empty set is replaced by OK, so that the box can be
// answered.
int runBox(QMessageBox& box, MsgDlgButtons buttons, std::optional<MsgDlgBtn> defaultButton = std::nullopt)
{
    if (buttons.empty()) buttons = {MsgDlgBtn::OK};
    std::map<QAbstractButton*, int> results;
    for (MsgDlgBtn b : buttons) {
        QPushButton* button = box.addButton(textOf(b), roleOf(b));
        results[button] = ResultOf(b);
        // Without a requested default, the size is 1 just after the first button is added, so that
        // one becomes the default. The set is sorted by enum order, not by how the caller wrote
        // it: {Cancel, OK} defaults to OK. A requested button that is not in the set matches
        // nothing and leaves the choice to Qt.
        if (defaultButton ? b == *defaultButton : results.size() == 1) box.setDefaultButton(button);
        // Comparing results finds the right button because ResultOf gives every button a different
        // number.
        if (ResultOf(b) == escapeResult(buttons)) box.setEscapeButton(button);
    }
    box.exec();
    const auto clicked = results.find(box.clickedButton());
    // A box closed without a click on a known button counts as Escape.
    return clicked == results.end() ? escapeResult(buttons) : clicked->second;
}

bool runFileDialog(QWidget* owner, FileDialog& d, QFileDialog::AcceptMode mode)
{
    QString folder = QString::fromStdString(d.InitialDir);
    if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();

    QFileDialog dialog(ownerOr(owner), QString::fromStdString(d.Title), folder);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(mode);
    if (mode == QFileDialog::AcceptSave) {
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);  // the screen decides about existing files
    } else {
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    const QStringList filters = QtNameFilters(d.Filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // FilterIndex counts from 1, the list from 0: index 2 selects filters[1]. An index out of
        // range leaves Qt's own selection.
        if (d.FilterIndex >= 1 && d.FilterIndex <= filters.size()) dialog.selectNameFilter(filters[d.FilterIndex - 1]);
    }
    QString extension = QString::fromStdString(d.DefaultExt);
    // Both ".xlsx" and "xlsx" end up as the suffix "xlsx".
    if (extension.startsWith('.')) extension.remove(0, 1);
    dialog.setDefaultSuffix(extension);
    if (!d.FileName.empty()) dialog.selectFile(QString::fromStdString(d.FileName));

    // A cancelled dialog returns before anything is written, so the caller's FileDialog stays as
    // it was.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    d.FileName = QDir::toNativeSeparators(dialog.selectedFiles().first()).toStdString();
    // Back to counting from 1, so the same struct can reopen the dialog on the filter last used.
    if (!filters.isEmpty()) d.FilterIndex = int(filters.indexOf(dialog.selectedNameFilter())) + 1;
    return true;
}

}  // namespace

QStringList QtNameFilters(const std::string& filter)
{
    const QStringList parts = QString::fromStdString(filter).split('|');
    QStringList filters;
    // Steps over pairs of label and patterns. A label without patterns at the end is dropped, and
    // an empty filter splits into one part and gives an empty list.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        // simplified() merges blanks, so "*.jpg; *.png" becomes "*.jpg *.png" with a single one.
        filters << parts[i] + " (" + patterns.simplified() + ")";
    }
    return filters;
}

int QtHost::MessageDlg(QWidget* owner, const std::string& text, MsgDlgType type, const MsgDlgButtons& buttons)
{
    QMessageBox box(iconOf(type), titleOf(type), QString::fromStdString(text), QMessageBox::NoButton, ownerOr(owner));
    return runBox(box, buttons);
}

int QtHost::MessageDlgWithDefault(QWidget* owner, const std::string& text, MsgDlgType type,
                                  const MsgDlgButtons& buttons, MsgDlgBtn defaultButton)
{
    QMessageBox box(iconOf(type), titleOf(type), QString::fromStdString(text), QMessageBox::NoButton, ownerOr(owner));
    return runBox(box, buttons, defaultButton);
}

int QtHost::MessageBox(QWidget* owner, const std::string& text, const std::string& caption, int flags)
{
    QMessageBox box(iconOfBox(flags), QString::fromStdString(caption), QString::fromStdString(text),
                    QMessageBox::NoButton, ownerOr(owner));
    return runBox(box, ButtonsOfBox(flags));
}

bool QtHost::ExecuteSave(QWidget* owner, FileDialog& dialog)
{
    return runFileDialog(owner, dialog, QFileDialog::AcceptSave);
}

bool QtHost::ExecuteOpen(QWidget* owner, FileDialog& dialog)
{
    return runFileDialog(owner, dialog, QFileDialog::AcceptOpen);
}

bool QtHost::SelectDirectory(QWidget* owner, const std::string& caption, std::string& directory)
{
    const QString chosen = QFileDialog::getExistingDirectory(
        ownerOr(owner), QString::fromStdString(caption), QString::fromStdString(directory),
        QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    // An empty path means the user cancelled; `directory` keeps its value.
    if (chosen.isEmpty()) return false;
    directory = QDir::toNativeSeparators(chosen).toStdString();
    return true;
}

// Runs the form between beginModal and endModal and restores its former modality on both the
// normal and the throwing path. beginModal stands inside the try, so endModal also runs after a
// beginModal that threw.
int QtHost::ShowModal(TForm& form)
{
    const Qt::WindowModality before = form.windowModality();
    form.setWindowModality(Qt::ApplicationModal);  // before it shows: a visible window keeps its modality
    try {
        form.beginModal();
        // A form that already has a result once beginModal returns is not executed; that result
        // goes through endModal like one chosen by the user.
        if (form.get_ModalResult() == mrNone) form.exec();
    } catch (...) {
        form.endModal();
        form.setWindowModality(before);
        throw;
    }
    const int result = form.endModal();
    form.setWindowModality(before);
    return result;
}

void QtHost::ShowPreview(QWidget* owner, const report::Report& prepared)
{
    report::PreviewWindow window(prepared, ownerOr(owner));
    window.exec();
}

void QtHost::SetHourglass(bool on)
{
    // Qt stacks override cursors, which is what makes the calls nest: after two on and one off the
    // wait cursor still shows.
    if (on)
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QApplication::restoreOverrideCursor();
}

void QtHost::ProcessMessages()
{
    // Handlers of pending events run inside this call, so a caller's data may have changed when it
    // returns.
    QCoreApplication::processEvents();
}

void QtHost::ShowException(QWidget* owner, const std::exception& error)
{
    QMessageBox box(QMessageBox::Critical, "Error", QString::fromStdString(error.what()), QMessageBox::NoButton,
                    ownerOr(owner));
    // OK is the sole button, so Escape gives the same answer, and the result is not needed.
    runBox(box, {MsgDlgBtn::OK});
}

}  // namespace ui
