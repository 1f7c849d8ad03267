// The logged-in user changes his own password: the server checks the
// current one, the screen checks the new one against the password rules,
// and the server stores it unless it is one of the user's last six.
#pragma once

#include <string>

#include "ui/Controls.h"
#include "ui/Forms.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;

class TF_COT_CAMBIOPASS : public ui::TForm {
    Q_OBJECT

public:
    explicit TF_COT_CAMBIOPASS(QWidget* parent = nullptr);

    QLabel* Panel1;
    QToolButton* SB_Salir;
    QGroupBox* Gb1;
    QLabel* Label4;
    ui::TEdit* TE_Clave;
    QLabel* Label1;
    ui::TEdit* TE_ClaveNueva;
    QLabel* Label2;
    ui::TEdit* TE_ClaveNuevaRe;
    QPushButton* BB_Insertar;

    void FormShow() override;
    void BB_InsertarClick();
    void SB_SalirClick();

private:
    QGroupBox* createGb1();
    void Informa(const std::string& texto);
};

extern TF_COT_CAMBIOPASS* F_COT_CAMBIOPASS;

// The checks of a new password and its re-entry, in their order: both
// entered, equal when trimmed, at least 8 characters, no blank, at least
// three of the four character classes (digits; a-z and ñ; A-Z and Ñ; every
// other character, accented letters included). The refusal's message, or
// "" when the password passes. The server checks the same rules again.
std::string ValidaPasswordNueva(const std::string& nueva, const std::string& reingreso);
