// The commission structure of private annuities: the premium and temporality
// bracket limits (each saved as a new version with a new commission group),
// the commission and premio of every pair of brackets, the general values,
// and the initialisation of a group of zeros.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <string>
#include <utility>
#include <vector>

#include "TramosComisiones.h"
#include "ui/Controls.h"
#include "ui/Forms.h"
#include "ui/Grid.h"
#include "ui/StatusBar.h"

namespace excel {
class Worksheet;
}

namespace SETUP_Comisiones_Priv {
// The brackets as last loaded (limits + 1) and their labels, by bracket number from 1.
extern int TotalTramosComi_old;
extern int TotalTramosTemp_old;
extern std::vector<std::string> TramosPrima;
extern std::vector<std::string> TramosTemporalidad;
}  // namespace SETUP_Comisiones_Priv

class TF_SETUP_Comisiones_Priv : public ui::TForm {
    Q_OBJECT

public:
    explicit TF_SETUP_Comisiones_Priv(QWidget* parent = nullptr);

    // One bracket list and its controls.
    struct TTramos {
        const comisiones_priv::TListaTramos* Lista = nullptr;
        QGroupBox* Grupo = nullptr;  // the part of the form one "Guardar" stores
        ui::TStringGrid* Grilla = nullptr;
        ui::TEdit* Cuenta = nullptr;
        QPushButton* Modificar = nullptr;
        QPushButton* Guardar = nullptr;
        int* TotalOld = nullptr;
        // By grid row: the text the screen itself put in the limit cell (a
        // stored or seeded limit) and the number it stands for. A cell that
        // still shows it gives that number back, not its rounded display.
        std::vector<std::pair<std::string, double>> Mostrados;
    };

    QLabel* Panel1;
    TTramos Prima;
    TTramos Temporalidad;
    ui::TComboBox* CB_TramosTemporalidad;
    ui::TStringGrid* SG_COMISIONES;
    ui::TEdit* CE_Comi_GA;
    ui::TEdit* CE_Comi_Superv;
    ui::TEdit* CE_Benef_Laborales;
    QPushButton* BB_Inicializa;
    QPushButton* BB_Descargar;
    QPushButton* BB_Cargar;
    QPushButton* SB_Salir;
    ui::TStatusBar* SBar1;

    void FormShow() override;
    void MostrarTramos();
    void MuestraComisiones();
    // Empties the values grid: no row of a bracket shows under another.
    void VaciaComisiones();
    void CB_TramosTemporalidadClick();
    // The twins: "Modificar", the count rule, cell selection and "Guardar" of one list.
    void ModificarClick(TTramos& tramos);
    void CuentaClick(TTramos& tramos);
    void GuardarClick(TTramos& tramos);
    void BB_InicializaClick();
    // The workbook of the current group: download and upload.
    void BB_DescargarClick();
    void BB_CargarClick();
    void SB_SalirClick();

protected:

private:
    QGroupBox* createTramos(TTramos& tramos, const comisiones_priv::TListaTramos& lista, int* totalOld);
    QGroupBox* createComisiones();
    QGroupBox* createGenerales();
    void CargaTramos(TTramos& tramos, std::vector<std::string>& etiquetas);
    void ModoEdicion(TTramos& tramos, bool edicion);
    // Reads again the list saved and the commissions.
    void Recarga(TTramos& guardados);
    void MuestraTemporalidades();
    void GrabaTramos(TTramos& tramos, int cuenta, const std::vector<double>& limites);
    void Estado(const std::string& texto);
    // The limit of grid row `fila`: the number shown there by the screen when
    // the cell still holds that text, otherwise the text typed, read.
    double LimiteDeFila(const TTramos& tramos, int fila) const;
    void MuestraLimite(TTramos& tramos, int fila, const std::string& texto, double valor);

    // A commission workbook as read, every cell checked.
    struct TFilaComision {
        int Prima = 0, Temporalidad = 0;
        double Comision = 0, Premio = 0;
    };
    struct TLibroComisiones {
        double Generales[3] = {0, 0, 0};
        std::vector<TFilaComision> Filas;
    };
    // Reads the general values and the data rows, showing the row in the
    // status panel; false with the refusal's text at the first that fails.
    bool LeeLibroComisiones(const excel::Worksheet& hoja, TLibroComisiones& libro, std::string& rechazo);
};

extern TF_SETUP_Comisiones_Priv* F_SETUP_Comisiones_Priv;
