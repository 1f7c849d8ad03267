// The main form: its menu is the only way into the screens. Shown once,
// maximised and modally, after the login; it enables each numbered menu
// item from the user's access profile for this module.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "COT_GENERALES.h"
#include "RegistroMenu.h"
#include "ui/Forms.h"

class QAction;
class QMenu;
class QMenuBar;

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
    // opens its screen (empty while no screen folder registered it).
    struct ItemMenu {
        QAction* accion;
        int campo;
        std::function<void()> abre;
    };

    QAction* agrega(QMenu* menu, const char* nombre, const char* caption, int campo);
    // Ends the program: the main form and the login form close.
    void TerminaPrograma();

    std::vector<ItemMenu> items_;
    bool terminando_ = false;
};

extern TF_Mod_Principal* F_Mod_Principal;

// Registers, once, what every screen folder opens from the menu; the main
// form does it when it is created.
void RegistraPantallasDelMenu();
