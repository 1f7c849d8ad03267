// The main form: its menu is the only way into the screens. Shown once,
// maximised and modally, after the login; it enables each numbered menu
// item from the user's access profile for this module.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "ui/Forms.h"

class QAction;
class QMenu;
class QMenuBar;

// The 49 access rights of a profile, AC_1 to AC_49: "S" granted, "N" denied.
struct ACCE {
    std::array<std::string, 49> AC;
    // Right number n, from 1 to 49.
    std::string& operator[](int n) { return AC.at(static_cast<std::size_t>(n - 1)); }
    const std::string& operator[](int n) const { return AC.at(static_cast<std::size_t>(n - 1)); }
};

class TF_Mod_Principal : public ui::TForm {
    Q_OBJECT

public:
    explicit TF_Mod_Principal(QWidget* parent = nullptr);

    QMenuBar* MainMenu1;
    QMenu* General1;
    QMenu* RentasVitalicias1;
    QMenu* RentasPrivadas1;
    QMenu* SCTR1;
    QMenu* Resrvas1;
    QMenu* Usuario1;
    QAction* CH_1;
    QAction* CH_2;
    QAction* CH_3;
    QAction* CH_4;
    QAction* CH_5;
    QAction* CH_6;
    QAction* CH_7;
    QAction* CapSocial1;
    QAction* CH_10;
    QAction* CH_11;
    QAction* CH_12;
    QAction* CH_13;
    QAction* CH_14;
    QAction* CH_15;
    QAction* CH_16;
    QAction* CH_20;
    QAction* CH_21;
    QAction* CH_22;
    QAction* CH_23;
    QAction* CH_24;
    QAction* CH_25;
    QAction* CH_26;
    QAction* CH_27;
    QAction* CH_28;
    QAction* CH_30;
    QAction* ablasdeMortalidad1;
    QAction* MnParamRes1;
    QAction* CH_40;
    QAction* CH_41;
    QAction* CambioPassword1;
    QAction* Salir1;

    void FormCreate() override;
    void FormShow() override;
    void VerAccesos();
    void Salir1Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // A menu item, the access right that governs it (0: none) and how it
    // opens its screen (empty while the screen is not part of the program).
    struct ItemMenu {
        QAction* accion;
        int campo;
        std::function<void()> abre;
    };

    QAction* agrega(QMenu* menu, const char* nombre, const char* caption, int campo, std::function<void()> abre = {});
    // Ends the program: the main form and the login form close.
    void TerminaPrograma();

    std::vector<ItemMenu> items_;
    bool terminando_ = false;
};

extern TF_Mod_Principal* F_Mod_Principal;

// Module code of this client, always "SET".
extern std::string Modulo;
// The user's access-profile id for this module.
extern int ID;
// The password was reset or has expired: every numbered item is off.
extern bool Acceso_solo_Cambio_Pass;
// Every step of the open transaction answered "Exito" (screens that use it).
extern bool ResultadoInsert;
// The access record applied to the menu.
extern ACCE Accesos;

// Opens a screen from the menu: creates it owned by `owner`, keeps it in its
// global, shows it modally and releases it, also when an error ends it; the
// error is shown and the menu stays usable.
template <class F>
void AbrePantalla(F*& global, QWidget* owner)
{
    try {
        global = new F(owner);
        try {
            global->ShowModal();
        } catch (...) {
            global->Release();
            global = nullptr;
            throw;
        }
        global->Release();
        global = nullptr;
    } catch (const std::exception& error) {
        ui::host().ShowException(owner, error);
    }
}
