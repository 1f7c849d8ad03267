// The adjustment factors of life annuities and the levelling factors of
// private annuities, one implementation for both: the factors of one key by
// age, the export of every key to a workbook, and the load of a workbook of
// factors in one transaction.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <string>
#include <vector>

#include "LineaAjuste.h"
#include "ui/Controls.h"
#include "ui/Forms.h"
#include "ui/Grid.h"

class QStatusBar;

class TF_Ajuste : public ui::TForm {
    Q_OBJECT

public:
    QLabel* Panel1;
    QGroupBox* GroupBox1;
    ui::TComboBox* C_Tramo;
    ui::TComboBox* C_Clase;
    ui::TComboBox* CB_Tabla;
    ui::TComboBox* CB_TipoTabla;  // private line only
    ui::TStringGrid* SB_Ajuste;
    QPushButton* BitBtn2;
    QPushButton* BB_Excel;
    QPushButton* BitBtn1;
    QPushButton* SB_Salir;
    QStatusBar* SBar;

    // The number of brackets, the open one above the last limit included,
    // read when the screen is shown.
    int Totaltramos = 0;

    void FormShow() override;
    void BitBtn2Click();
    void BB_ExcelClick();
    void BitBtn1Click();
    void SB_SalirClick();

    const TLineaAjuste& linea() const { return linea_; }

protected:
    TF_Ajuste(const TLineaAjuste& linea, QWidget* parent);

private:
    // What a load ends with: its message, in a plain box or as information.
    struct TResultadoCarga {
        std::string mensaje;
        bool enCaja = false;
        bool guardado = false;  // the factors were stored
    };

    QGroupBox* createLlave();
    // The key the selectors name now: the position picked in each of them
    // (-1 where none is).
    std::vector<int> ClaveElegida() const;
    // Factors stay in view only under the key they were read for: once the
    // selectors name another key the grid is emptied until the next search.
    void RevisaCriterios();
    void LimpiaFactores();
    // Reads and checks the whole workbook, then writes it in one transaction.
    TResultadoCarga CargaLibro(const std::string& Nombre_Archivo);
    std::vector<QWidget*> Comandos() const;

    const TLineaAjuste& linea_;
    // The key whose factors the grid shows; empty when it shows none.
    std::vector<int> claveMostrada_;
};
