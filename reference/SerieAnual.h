// The twin screens of a monthly series shown a year at a time: the price
// index (SETUP_IPC) and capital stock and equity (SETUP_CAP_SOCIAL). Each
// screen keeps its own class, names, texts, statements and dialogs and
// describes them in a TSerieAnual; the list form and its two dialogs are
// built and run here.
#pragma once

#include <string>
#include <vector>

#include "ui/Controls.h"
#include "ui/Forms.h"
#include "ui/Grid.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QStatusBar;
class QVBoxLayout;

// The variables of the screen's unit through which it hands the month being
// inserted or edited to its dialogs.
struct TSeleccionMes {
    int* Mes;
    int* Anno;
    std::string* MesInserta;               // the month's label
    std::vector<std::string*> ValorEdita;  // its current values as shown, one per value
};

struct TSerieAnual {
    // List screen.
    std::string Nombre;                    // the form's name
    std::string Caption;
    std::string Titulo;                    // title panel
    std::string NombreGrilla;
    std::vector<std::string> Cabeceras;    // "Mes" and one per value
    std::vector<int> Anchos;
    std::string Q_Anno;                    // years: column 0
    std::string Q_Valores;                 // MES, ANNO: [0][2] the first value, [0][3] the second
    std::string ErrorEditar;               // "Editar" on a month without values
    std::string DescargaTitulo;
    std::string DescargaNombre;
    std::vector<std::string> CabecerasHoja;
    // Dialogs: the refusals of the checks, the question and the save.
    std::string NoEsNumero;
    std::string NoEsPositivo;
    std::string MasDe3Decimales;
    std::vector<std::string> NombresCampos;  // per value, the name of its field (DeclaraNumero)
    bool TextosNombranCampo;               // the refusals name the field; else " Campo: <name>." follows them
    std::string Pregunta;                  // followed by the month's label and ". ¿Desea Continuar?"
    std::string Q_Retira;                  // MES, ANNO, ID_VIGENTE "N"
    std::string Q_Max;
    std::string Q_Ins;                     // CampoId, MES, ANNO, ID_USUARIO, FECHA_CREADO, the values, ID_VIGENTE
    std::string CampoId;
    std::vector<std::string> CamposValor;
    TSeleccionMes Seleccion;
    // The screen's insert and edit dialogs, opened modally over the list.
    int (*AbreInserta)(QWidget* owner);
    int (*AbreEdita)(QWidget* owner);
};

// The month's name ("Q_Descripcion_Mes").
std::string DescripcionMes(int mes);

class TF_SerieAnual : public ui::TForm {
    Q_OBJECT

public:
    QLabel* Panel1;
    QGroupBox* GroupBox1;
    QLabel* Label1;
    ui::TComboBox* CB_Anno;
    QPushButton* BB_Insertar;
    QPushButton* BB_Descargar;
    QPushButton* BB_Editar;
    QPushButton* SB_Salir;
    QStatusBar* SBar1_Status;

    void FormCreate() override;
    void Busca_Anno();
    // Shows the year in the selector.
    void Muestra_Anno();
    void CB_AnnoChange();
    void BB_InsertarClick();
    void BB_EditarClick();
    void BB_DescargarClick();
    void SB_SalirClick();

protected:
    TF_SerieAnual(const TSerieAnual& serie, QWidget* parent);

    // A click on a month: whole-row selection, and "Editar" when it has values.
    void GrillaMouseUp();
    // Adds a command under the others, before the exit.
    void agregaComando(QPushButton* comando);
    // The year in the selector, trimmed.
    std::string AnnoElegido() const;

    const TSerieAnual& serie_;
    ui::TStringGrid* Grilla;

private:
    QGroupBox* createBusqueda();

    QVBoxLayout* comandos_;
};

// One field of a dialog: its name and its label.
struct TCampoDialogo {
    std::string Nombre;
    std::string Etiqueta;
};

struct TFormaDialogo {
    bool Edicion;                          // edit dialog (else insert dialog)
    std::string Nombre;
    std::string Caption;
    std::string Titulo;                    // title panel; none when empty
    std::string Grupo;
    std::string SubGrupo;                  // frame of the new values; none when empty
    std::vector<TCampoDialogo> Actuales;   // edit dialog: the current values, read-only
    std::vector<TCampoDialogo> Nuevos;     // the typed values
    std::string PrefijoLB1;                // insert dialog: the label, before the month
};

class TF_SerieDialogo : public ui::TForm {
    Q_OBJECT

public:
    QLabel* Panel1 = nullptr;
    QGroupBox* GroupBox1;
    QLabel* LB1 = nullptr;        // insert dialog
    ui::TEdit* TE_Mes = nullptr;  // edit dialog
    QPushButton* BB_Grabar;
    QPushButton* SB_Salir;

    void FormCreate() override;
    void BB_GrabarClick();
    void SB_SalirClick();

protected:
    TF_SerieDialogo(const TSerieAnual& serie, const TFormaDialogo& forma, QWidget* parent);

    std::vector<ui::TEdit*> Actuales;
    std::vector<ui::TEdit*> Nuevos;

private:
    QGroupBox* createGrupo();

    const TSerieAnual& serie_;
    const TFormaDialogo& forma_;
};
