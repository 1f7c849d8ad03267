// The password asked again when the server forgot the session: over the
// screen that met it, the user who logged in (shown, not to be changed)
// types the password; "Aceptar" enters again through the login's own steps,
// "Cancelar" gives up and the program goes back to the login form, where
// another user may log in.
#pragma once

#include <functional>
#include <string>

#include "ui/Controls.h"
#include "ui/Forms.h"

class QLabel;
class QPushButton;

// What one attempt with the password typed came to.
enum class TIntentoReingreso {
    Reintenta,  // the user did not enter (its message was shown): the dialog stays
    Entra,      // the same user entered again on a new session
    Sale,       // the user entered, but not with the access the open screens were opened with
};

class TF_COT_Reingreso : public ui::TForm {
    Q_OBJECT

public:
    using TIntento = std::function<TIntentoReingreso(const std::string& password, QWidget* owner)>;
    TF_COT_Reingreso(const std::string& usuario, TIntento intento, QWidget* parent = nullptr);

    QLabel* LB_Aviso;
    QLabel* Label1;
    ui::TEdit* Edit1;
    QLabel* Label2;
    ui::TEdit* Edit2;
    QPushButton* Button1;
    QPushButton* Button2;

    void FormShow() override;
    void Button1Click();
    void Button2Click();

private:
    TIntento intento_;
};
