// The browse screen of mortality tables, one implementation for the three
// product lines: the names of one table code, the table shown by age, its
// download to a workbook, its printed listing, and the screens that create
// tables and assemble groups.
#pragma once

#include <QLabel>
#include <QPushButton>

#include <string>
#include <vector>

#include "LineaMortalidad.h"
#include "report/Report.h"
#include "ui/Controls.h"
#include "ui/Forms.h"
#include "ui/Grid.h"

class QStatusBar;

// A table listed in the name selector, at the same position.
struct TDatoTabla {
    std::string Id;
    std::string Usuario;
    std::string Fecha;
    std::string AnnoBase;
};

// One row of the listing, as it is printed.
struct TFilaMortalidad {
    std::string Ano;
    std::string Qx;
    std::string Factor;
};

class TF_TabMortalidad : public ui::TForm {
    Q_OBJECT

public:
    QLabel* Panel1;
    QLabel* Label1;
    ui::TComboBox* CB_tipoTabla;
    QLabel* Label2;
    ui::TComboBox* CB_Tabla;
    QLabel* Label3;
    ui::TComboBox* DBLK_NombreTabla;
    QLabel* Label6;
    QLabel* Label4;
    QLabel* Label5;
    ui::TStringGrid* SG_Tabla;
    QPushButton* BB_Buscar;
    QPushButton* BitBtn1;
    QPushButton* BB_Vigentes;
    QPushButton* BB_Descargar;
    QPushButton* BB_Imprimir;
    QPushButton* SB_Salir;
    QStatusBar* SBar1_Status;
    report::Report frxReport1;
    report::UserDataSet frxUserDataSet1;
    report::UserDataSet frxUserDataSet2;

    // The tables in the name selector, in its order, and how many.
    std::vector<TDatoTabla> ID_Tablas;
    int Total_Tablas = 0;
    // The listing's rows, in the order the server answered them.
    std::vector<TFilaMortalidad> Datos_MORT;
    int TotalMort = 0;

    void FormCreate() override;
    void FormShow() override;
    void CB_tipoTablaChange();
    void CB_TablaChange();
    void DBLK_NombreTablaChange();
    void RecuperaNombres(int codigo);
    void LimpiaGrilla();
    void BB_BuscarClick();
    void BB_DescargarClick();
    void BB_ImprimirClick();
    int ActualizarReporte();
    void frxUserDataSet1GetValue(const std::string& VarName, std::string& Value);
    void frxUserDataSet2GetValue(const std::string& VarName, std::string& Value);
    void BitBtn1Click();
    void BB_VigentesClick();
    void SB_SalirClick();

    const TLineaMortalidad& linea() const { return linea_; }

protected:
    TF_TabMortalidad(const TLineaMortalidad& linea, QWidget* parent);

    // The creation and group screens of the same product line.
    virtual void AbreCreacion() = 0;
    virtual void AbreGrupos() = 0;

private:
    QWidget* createSelectores();
    // The code the selectors name, or -1 when the chosen table is not in ID_Tablas.
    int TipoTabla() const;
    // The table of the name selector's position; nullptr when none.
    const TDatoTabla* TablaElegida() const;
    void MuestraDatosTabla(const TDatoTabla& tabla, const std::string& annoBase);

    const TLineaMortalidad& linea_;
};
