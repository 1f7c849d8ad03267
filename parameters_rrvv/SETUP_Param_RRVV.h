// Life-annuity parameters: pick a year, a month and a version of the monthly
// parameter set, consult it or edit it, save the edit as a new version,
// start the next month, and exchange the values with workbooks.
//
// The form is split over a few units: SETUP_Param_RRVV.cpp (controls and
// layouts), SETUP_Param_RRVV_Carga.cpp (showing a version),
// SETUP_Param_RRVV_Modos.cpp (showing the screen, selectors, modes, change
// flags, currencies not quoted), which stands on the load and never the
// other way round, and the save and workbook units on top of both.
// Param_RRVV_Celdas.h holds the cell maps they share.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "COT_Utiles.h"
#include "ui/Controls.h"
#include "ui/Forms.h"
#include "ui/Grid.h"

class QStatusBar;
class QTabWidget;

namespace excel {
class Worksheet;
}

namespace SETUP_Param_RRVV {

// Period key (year × 12 + month) of December 2018, the first period of the
// new layout.
constexpr int PeriodoCorteCPK = 24228;

// The keys of the selectors' items: entry i belongs to item i.
extern std::vector<int> Resultado_Anno;
extern std::vector<int> Resultado_Mes;
extern std::vector<int> Resultado_VersionParam;

// One item of the currency selector.
struct TMoneda {
    std::string Codigo;
    std::string Nombre;
};
extern std::vector<TMoneda> Monedas_NO_Cotiza;
// Filled rows of the grid of currencies not quoted.
extern int Total_NoCotiza;

// Screen mode: 0 none, 1 consult, 2 edit (also while creating a month).
extern int ConsEdit;
// Blocks changed since they were loaded: the save writes a new group for each.
extern bool GrabarRI, GrabarCPK, GrabarAFP, GrabarParam, GrabarInflacion, GrabarNoCotiza;
// The period the save writes, and the name of the month being created.
extern int Anno_Grabar, Mes_Grabar;
extern std::string NombreMes;
// "IMPRIMIR" (detail workbook) or "DESCARGA" (download).
extern std::string ReporteViene;

}  // namespace SETUP_Param_RRVV

class TF_SETUP_Param_RRVV : public ui::TForm {
    Q_OBJECT

public:
    explicit TF_SETUP_Param_RRVV(QWidget* parent = nullptr);

    QLabel* Panel1;
    // Search criteria.
    QGroupBox* GB1;
    QLabel* LB1;
    ui::TComboBox* RXDBLK_Anno;
    QLabel* LB2;
    ui::TComboBox* RXDBLK_Mes;
    QLabel* LB3;
    ui::TComboBox* RXDBLK_Version;
    QLabel* LB10;
    // Commands.
    QPushButton* BB_Consultar;
    QPushButton* BB_Editar;
    QPushButton* BB_Grabar;
    QPushButton* BB_Manual;
    QPushButton* BB_Imprimir;
    QGroupBox* GB_Excel;
    QPushButton* BB_Descargar;
    QPushButton* BB_Actualizar;
    QPushButton* SB_Salir;
    QStatusBar* SBar1_Status;
    // Update data.
    ui::TEdit* TE_Usuario;
    ui::TEdit* TE_Fecha;
    ui::TEdit* TE_ModalidadTrabajo;
    // Single values per currency.
    QGroupBox* GB4;
    QLabel* LB_SolesVAC;
    QLabel* LB_EnUSD;
    QLabel* LB_SolesAjust;
    QLabel* LB_USDAjust;
    QLabel* LB_TM;
    ui::TEdit* CE_TM_Soles;
    ui::TEdit* CE_TM_USD;
    ui::TEdit* CE_TM_SolesNom;
    ui::TEdit* CE_TM_DolaresNom;
    ui::TEdit* CE_TD_Soles;
    ui::TEdit* CE_TD_USD;
    ui::TEdit* CE_TD_SolesNominales;
    ui::TEdit* CE_PM_Soles;
    ui::TEdit* CE_PM_USD;
    ui::TEdit* CE_PM_SolesAjustados;
    ui::TEdit* CE_PM_USDAjustados;
    ui::TEdit* CE_PM_SBS;
    QLabel* LB_TasaAncla;
    ui::TEdit* CE_TasaAncla_Sol;
    ui::TEdit* CE_TasaAnc_USD;
    ui::TEdit* CE_TasaAncla_SolNominales;
    ui::TEdit* CE_TasaAnc_USDAjust;
    ui::TEdit* CE_Tasaajuste_Sol;
    ui::TEdit* CE_Tasaajuste_Dol;
    ui::TEdit* CE_Tasa_PGar_Svac;
    ui::TEdit* CE_Tasa_PGar_USD;
    ui::TEdit* CE_Tasa_PGar_SAj;
    ui::TEdit* CE_Tasa_PGar_USDAj;
    ui::TEdit* CE_LimiteHijo_1;
    ui::TEdit* CE_FactorRP;
    ui::TEdit* TE_DescuentoSalud;
    // General values.
    QGroupBox* GB5;
    ui::TEdit* CE_GastosSep;
    ui::TEdit* CE_PorcAprec;
    ui::TEdit* CE_GastoMant;
    ui::TEdit* CE_GastoContrib;
    ui::TComboBox* RXDBLK_FormaCalc;
    ui::TEdit* CE_Impuesto;
    ui::TEdit* CE_CICMinimo;
    ui::TComboBox* CB_CalculoReservas;
    QLabel* LB_CalculoTasaCosto;
    ui::TComboBox* CB_CalculoTasaCosto;
    // Tab pages.
    QTabWidget* PageControl2;
    QTabWidget* PageControl_RI;
    ui::TStringGrid* SG_RI;
    ui::TStringGrid* SG_RI_MIN;
    ui::TStringGrid* SG_RI_MAX;
    ui::TStringGrid* SG_RI_Patrimonio;
    ui::TStringGrid* SG_AFP;
    ui::TStringGrid* SG_Inflacion;
    ui::TStringGrid* SG_GastoAdmin;
    ui::TStringGrid* SG_TASA_DESC;
    ui::TStringGrid* SG_NoCotiza;
    ui::TComboBox* RX_Monedas;
    QPushButton* BB_Agregar;
    QPushButton* BB_Eliminar;
    QLabel* Label2;
    ui::TStringGrid* SG_CPK;
    ui::TStringGrid* SG_Rentabilidad_AFP;
    ui::TStringGrid* SG_Escudo;
    ui::TRadioGroup* TR_EERR;
    QWidget* TabTasasProm;
    ui::TEdit* Tasa_Merc_Jub_VAC;
    ui::TEdit* Tasa_Merc_Jub_Dol;
    ui::TEdit* Tasa_Merc_Jub_PEN;
    ui::TEdit* Tasa_Merc_Inv_VAC;
    ui::TEdit* Tasa_Merc_Inv_Dol;
    ui::TEdit* Tasa_Merc_Inv_PEN;
    ui::TEdit* Tasa_Merc_Sob_VAC;
    ui::TEdit* Tasa_Merc_Sob_Dol;
    ui::TEdit* Tasa_Merc_Sob_PEN;

    // Creation and layouts.
    void FormCreate() override;
    void CrearTitulosGrillaRI();
    void CrearTitulosGrillaCPK();
    void CrearTitulosGrillaAFP();
    void DisenoNuevo();
    void DisenoAntiguo();
    // The controls that only the old layout shows.
    std::vector<QWidget*> SoloDisenoAntiguo() const;
    // The period selectors and their labels, or the caption of the month being created.
    void MuestraSelectores(bool muestra);
    // The new layout, then the old one when the period's key is below 24228.
    void DisenoDelPeriodo(int anno, int mes);

    // Showing, selectors and modes.
    void FormShow() override;
    void InicializacionAnno();
    void InicializacionMes();
    void InicializacionVersion();
    void RXDBLK_AnnoChange();
    void RXDBLK_MesChange();
    void RXDBLK_VersionChange();
    void LimpiarParametros();
    void BB_ConsultarClick();
    void BB_EditarClick();
    void SB_SalirClick();

    // Saving and the next month.
    void BB_GrabarClick();
    void BB_ManualClick();
    // The save's checks in their order: the first refusal (naming every
    // field that must change), or "" when all pass.
    std::string RevisaParaGrabar() const;
    // The edits that must hold numbers for a save, in the order they are checked.
    std::vector<ui::TEdit*> ValoresRevisados() const;
    // The pairs of one "Q_InsParam" row (currency 0..3 of param_rrvv::MonedasParam).
    void LlenaFilaParam(T_Param_Query_Cliente& P, int moneda, int grupo, bool GrabaConCpk) const;
    // The label of the field each pair of that row comes from, to name what
    // the server's value rules refused.
    std::map<std::string, std::string> EtiquetasFilaParam(int moneda) const;
    // What a save sends for a single value: the server's text while nobody
    // typed in the edit and it still shows what the load wrote for it, else
    // the number read from it in its shortest form ("-99999" when it is none).
    std::string ValorAGrabar(const ui::TEdit* edit) const;
    // The same for a grid cell; false when the cell stands for a row the
    // shown version did not have and still shows what the load wrote there.
    bool CeldaAGrabar(const ui::TStringGrid* grid, int col, int fila, std::string& valor) const;
    // False for a cell that the shown version had no row for.
    bool CeldaConFila(const ui::TStringGrid* grid, int col, int fila) const;

    // Workbooks.
    void BB_DescargarClick();
    void BB_ImprimirClick();
    // Writes the workbook: the detail blocks too when ReporteViene is "IMPRIMIR".
    void ReporteExcel();
    void EscribeLibro(excel::Worksheet& hoja, bool detalle) const;
    void BB_ActualizarClick();
    // Checks the sheet and, when every cell passes, fills the grids and sets
    // the flags of the blocks it fills; answers the refusal, or "".
    std::string ActualizaDesdeLibro(const excel::Worksheet& hoja);

    // Change flags.
    void CE_TM_SolesClick();
    void CB_CalculoReservasClick();
    void TR_EERRClick();

    // Currencies not quoted.
    void RX_MonedasChange();
    void BB_AgregarClick();
    void BB_EliminarClick();
    void SG_NoCotizaMouseUp();

    // Showing a version. Each answers whether all its server calls succeeded
    // (a row-count message is only a warning).
    bool MostrarValores(int Anno, int Mes, int ID_GRUPOVALIDO);
    bool MostrarValoresRI(int Anno, int Mes, int ID_GRUPOVALIDO);
    bool MostrarValoresCPK(int Anno, int Mes, int ID_GRUPOVALIDO);
    bool MostrarValoresAFP(int Anno, int Mes, int ID_GRUPOVALIDO);
    bool MostrarParametros(int Anno, int Mes, int ID_GRUPOVALIDO);

    // The edit that holds a single value, by its control name (nullptr for none).
    ui::TEdit* Valor(const std::string& nombre) const;
    // The single-value edits the user may type in while editing.
    std::vector<ui::TEdit*> ValoresEditables() const;
    // The commands and the exit, disabled while a long command runs.
    std::vector<QWidget*> Comandos() const;

private:
    // A pick in a period selector: nothing read for another key stays.
    void OlvidaVersionMostrada();
    // The kind of every single-value edit, declared once.
    void DeclaraValores();
    QGroupBox* createCriterios();
    QGroupBox* createValoresMoneda();
    QGroupBox* createValoresGenerales();
    QTabWidget* createPaginas();
    QWidget* createPaginaRentabilidad();
    QWidget* createPaginaAFP();
    QWidget* createPaginaMonedas();
    QWidget* createPaginaRentAFP();
    QWidget* createPaginaTributario();
    QWidget* createPaginaTasasProm();
    ui::TEdit* valor(QWidget* parent, const char* nombre);

    // Empties the grids a command names, and the single values.
    void LimpiarPantalla();
    void LimpiaNoCotiza();
    // Shows a version with the flags guarded; true when all its calls succeeded.
    bool CargaVersion(int anno, int mes, int version);
    // The period and version the selectors stand for; false when one is missing.
    bool PeriodoElegido(int& anno, int& mes, int& version) const;
    // Shows the chosen version in consult or edit mode; false when none is
    // chosen or its load did not complete.
    bool MuestraElegida(bool editar);
    // A load's text in a control and the server's text behind it.
    struct TLeido {
        std::string mostrado;
        std::string servidor;  // "0" for a blank cell
        bool hayFila = true;   // false: the version had no row for it
    };
    using TCeldaClave = std::tuple<const ui::TStringGrid*, int, int>;
    // Shows a server cell with `decimales` decimals and remembers it.
    void MuestraValor(ui::TEdit* edit, const std::string& celda, int decimales);
    void MuestraCelda(ui::TStringGrid* grid, int col, int fila, const std::string& celda, int decimales);
    // Writes `texto` in a cell that stands for the server's `celda`.
    void RecuerdaCelda(ui::TStringGrid* grid, int col, int fila, const std::string& texto, const std::string& celda);
    // Writes `texto` in a cell for a row the version does not have.
    void CeldaSinFila(ui::TStringGrid* grid, int col, int fila, const std::string& texto);
    void OlvidaLeidos();

    // Everything the screen shows and holds, to give it back as it was.
    struct TPantalla {
        struct Control {
            QWidget* widget;
            bool deshabilitado, oculto, soloLectura;
            int indice;  // the item of a selector or radio group
            std::string texto;
        };
        struct Grilla {
            ui::TStringGrid* grid;
            int filas, columnas, fila;
            std::vector<int> anchos;
            std::vector<std::string> celdas;  // row by row
        };
        struct Paginas {
            QTabWidget* paginas;
            int actual;
            std::vector<std::pair<bool, std::string>> pestanas;  // visible, caption
        };
        std::vector<Control> controles;
        std::vector<Grilla> grillas;
        std::vector<Paginas> paginas;
        int consEdit, totalNoCotiza, anno, mes;
        std::string nombreMes;
        std::vector<bool> banderas;
        std::map<const ui::TEdit*, TLeido> valores;
        std::map<TCeldaClave, TLeido> celdas;
    };
    TPantalla Pantalla() const;
    void Restituye(const TPantalla& antes);
    void SoloLectura(bool soloLectura);
    // The consult mode's controls (after "Consultar" and after a save).
    void ModoConsulta();
    // After the command: closes the screen when the load asked for it.
    void CierraSiCorresponde();
    // After a commit: the saved period in consult, and the closing text.
    void MuestraLoGrabado(const std::string& periodo);
    // False when every curve cell shows "-" (a version without a curve).
    bool TieneCurva() const;
    // Fills a period selector from a query's list; no item is chosen after.
    void LlenaPeriodos(ui::TComboBox* selector, std::vector<int>& claves, const char* consulta,
                       std::vector<std::pair<std::string, std::string>> pares, int texto);
    // The item whose key is `clave`, or -1.
    static int ItemDeClave(const std::vector<int>& claves, int items, int clave);

    std::map<const ui::TEdit*, TLeido> valoresLeidos_;
    std::map<TCeldaClave, TLeido> celdasLeidas_;
    bool cargando_ = false;        // a load is writing the controls: no flag changes
    bool cerrarAlTerminar_ = false;  // the anchoring rate was missing
};

extern TF_SETUP_Param_RRVV* F_SETUP_Param_RRVV;
