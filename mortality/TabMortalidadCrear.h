// The screen that creates a mortality table from a workbook, one
// implementation for the three product lines: the table's type, kind, name
// and base year are typed, its 111 ages loaded from the first sheet of a
// workbook laid out as the browse screen downloads it, and the whole table
// saved in one transaction.
#pragma once

#include <QLabel>
#include <QPushButton>

#include <string>

#include "LineaMortalidad.h"
#include "ui/Controls.h"
#include "ui/Forms.h"
#include "ui/Grid.h"

class QStatusBar;

class TF_TabMortalidadCrear : public ui::TForm {
    Q_OBJECT

public:
    QLabel* Panel1;
    QLabel* Label1;
    ui::TComboBox* CB_tipoTabla;
    QLabel* Label2;
    ui::TComboBox* CB_Tabla;
    QLabel* Label3;
    ui::TEdit* TE_NombreTabla;
    QLabel* Label4;
    ui::TEdit* CE_AnnoBase;
    QPushButton* BB_Actualizar;
    QPushButton* BB_Grabar;
    QPushButton* SB_Salir;
    ui::TStringGrid* SG_Tabla;
    QStatusBar* SBar1_Status;

    // During a save: the base year read, the table code, the new table's id,
    // and whether every value is a number.
    int AnnoBase = 0;
    int TipoTabla = 0;
    int Max_Id = 0;
    bool DatosOK = false;

    void FormCreate() override;
    void FormShow() override;
    void BB_ActualizarClick();
    void BB_GrabarClick();
    void SB_SalirClick();

    const TLineaMortalidad& linea() const { return linea_; }

protected:
    TF_TabMortalidadCrear(const TLineaMortalidad& linea, QWidget* parent);

private:
    QWidget* createCampos();
    // The load's checks of type, kind and name, each refusal with its message.
    bool RevisaTablaElegida();
    void CargaLibro(const std::string& archivo);
    // Writes the header(s) and rows of the new table in one transaction.
    void GrabaTabla();

    const TLineaMortalidad& linea_;
};
