// The module versions: the current service and client version of each
// module of the suite, the history of their changes (newest first), and
// setting a module's two current versions in one transaction that also
// writes the history row.
#pragma once

#include "ui/Controls.h"
#include "ui/Forms.h"
#include "ui/Grid.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QToolButton;
class QWidget;

class TF_COT_VERSIONES : public ui::TForm {
    Q_OBJECT

public:
    explicit TF_COT_VERSIONES(QWidget* parent = nullptr);

    QLabel* Panel1;
    QToolButton* SB_Salir;
    QTabWidget* PC;
    QWidget* TS1;
    QGroupBox* GroupBox3;
    ui::TStringGrid* DBG_Solicitudes;
    QGroupBox* GroupBox1;
    QLabel* LB1;
    ui::TComboBox* RXDBLK_Modulo;
    QLabel* Label1;
    ui::TEdit* TE_Servicio;
    QLabel* Label2;
    ui::TEdit* TE_Cliente;
    QPushButton* BB_Grabar;
    QWidget* TS2;
    QGroupBox* GroupBox2;
    ui::TStringGrid* DBG_Historico;

    void FormShow() override;
    // Reads the current versions and the whole history into the grids.
    void MuestraVersiones();
    void RXDBLK_ModuloChange();
    void BB_GrabarClick();
    void SB_SalirClick();

private:
    QGroupBox* createGroupBox3();
    QGroupBox* createGroupBox1();
    QGroupBox* createGroupBox2();
    void Informa(const std::string& texto);
};

extern TF_COT_VERSIONES* F_COT_VERSIONES;
