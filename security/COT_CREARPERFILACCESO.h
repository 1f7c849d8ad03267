// The access-profile editor: creates a profile for one module or edits one,
// as the access-profile list asks (COT_PERFILACCESOS::Desde, Modulo,
// ID_ACCES), and saves it as a new version.
#pragma once

#include <map>
#include <utility>

#include <QLabel>
#include <QPushButton>

#include "COT_GENERALES.h"
#include "ui/Controls.h"
#include "ui/Forms.h"

class QGroupBox;
class QTabWidget;
class TTransaccion;

namespace COT_CREARPERFILACCESO {
// The rights being edited.
extern ACCE Acceso;
}  // namespace COT_CREARPERFILACCESO

class TF_COT_CREARPERFILACCESO : public ui::TForm {
    Q_OBJECT

public:
    explicit TF_COT_CREARPERFILACCESO(QWidget* parent = nullptr);

    QLabel* Panel1;
    QGroupBox* GroupBox1;
    QLabel* Label1;
    ui::TEdit* TE_NombreMatriz;
    QLabel* Label2;
    ui::TEdit* TE_Modulo;
    QTabWidget* PC;
    QWidget* TS1;
    QWidget* TS2;
    QWidget* TS3;
    QWidget* TS4;
    QWidget* TS5;
    QWidget* TS6;
    QPushButton* BB_Grabar;
    QPushButton* SB_Salir;

    // The box of right `derecho` on tab `pestana` (CH_5_7: Casilla(5, 7));
    // nullptr where the tab has no such box.
    ui::TCheckBox* Casilla(int pestana, int derecho) const;

    void FormShow() override;
    void RecuperaAcceso();
    void BB_GrabarClick();
    void SB_SalirClick();

private:
    QGroupBox* createAccesosSistema();
    QWidget* createPestana(int pestana);
    QWidget* Pestana(int pestana) const;
    // The steps of the save's transaction.
    void GrabaVersion(TTransaccion& t);

    std::map<std::pair<int, int>, ui::TCheckBox*> casillas_;
};

extern TF_COT_CREARPERFILACCESO* F_COT_CREARPERFILACCESO;
