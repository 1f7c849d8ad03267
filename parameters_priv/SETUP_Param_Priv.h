// The private-annuity parameter screen: look at a monthly version, edit it
// or start the next month from the latest one, and save the result as a new
// current version; exchange the set with a workbook.
#pragma once

#include <array>
#include <string>

#include "ParametrosPriv.h"
#include "ui/Controls.h"
#include "ui/Forms.h"
#include "ui/Grid.h"
#include "ui/StatusBar.h"

class QCloseEvent;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;

class TF_SETUP_Param_Priv : public ui::TForm {
    Q_OBJECT

public:
    explicit TF_SETUP_Param_Priv(QWidget* parent = nullptr);

    QLabel* Panel1;
    QGroupBox* GB_Busqueda;
    ui::TComboBox* RXDBLK_Anno;
    ui::TComboBox* RXDBLK_Mes;
    ui::TComboBox* RXDBLK_Version;
    ui::TEdit* TE_Usuario;
    ui::TEdit* TE_Fecha;
    ui::TEdit* TE_ModalidadTrabajo;
    QPushButton* BB_Consultar;
    QPushButton* BB_Editar;
    QPushButton* BB_Descargar;
    QPushButton* BB_Actualizar;
    QPushButton* BB_Manual;
    QPushButton* BB_Grabar;
    QPushButton* BB_Imprimir;
    QPushButton* SB_Salir;

    QTabWidget* PageControl2;
    QWidget* P_TS1;
    QTabWidget* PC;
    std::array<QWidget*, param_priv::Tramos> TS{};
    std::array<ui::TEdit*, param_priv::Tramos> CE_Dur{};
    std::array<ui::TStringGrid*, param_priv::Tramos> SG_RI_Tramo{};
    ui::TRadioGroup* RG_TipoRentabilidad;
    QLabel* LB_TipoRentabilidad;
    QGroupBox* GroupBox6;
    ui::TEdit* CE_TotalTramos;
    ui::TEdit* CE_TotalTramosNuevos;
    QPushButton* BB_Modif_Tramos;

    QGroupBox* GroupBox5;
    ui::TEdit* CE_Min_com;
    ui::TEdit* CE_Max_com;
    ui::TEdit* CE_Min_Aseg;
    ui::TEdit* CE_Max_Aseg;
    QGroupBox* GroupBox1;
    ui::TEdit* Suma_Min;
    ui::TEdit* Suma_Max;
    QGroupBox* GB4;
    ui::TEdit* CE_GastoContrib;
    ui::TEdit* CE_PorcAprec;
    ui::TEdit* CE_GastoMant;
    ui::TEdit* CE_GastoMant2;
    ui::TEdit* CE_Impuesto;
    ui::TEdit* CE_Porcent_Prima;
    ui::TEdit* CE_GS_MAX;
    ui::TComboBox* CB_Calculo_TIR;
    ui::TEdit* CE_VigenciaOpcion;
    ui::TEdit* CE_VigenciaCotizacion;
    ui::TEdit* CE_VigenciaSuscripcion;
    ui::TEdit* CE_PrimaConvergencia;
    ui::TEdit* CE_Porcent_PrimaRecalculo;
    ui::TEdit* CE_Porcent_PrimaRecotiza;
    ui::TEdit* CE_Meses_MontoRiesgo;
    ui::TStringGrid* SG_TasaDescuento;
    ui::TStringGrid* SG_GastoAdmin;
    ui::TStringGrid* SG_Inflacion;
    ui::TStringGrid* SG_TASA_DESC;
    ui::TStringGrid* SG_Escudo;
    ui::TRadioGroup* TR_EERR;
    ui::TStatusBar* SBar1_Status;

    // The set on display (its single values and discount rates live in the
    // edits and SG_TasaDescuento; the rest only here).
    param_priv::TParamPriv Parametros;
    int MesAgrega = 0;
    int AnnoAgrega = 0;
    std::string Desc_MesAgrega;
    int MesAnterior = 0;
    int AnnoAnterior = 0;
    bool SeGraboParam = true;
    // "DESCARGA" or "IMPRIMIR": which command writes the workbook.
    std::string ReporteViene;

    void FormShow() override;
    void InicializacionAnno();
    void InicializacionMes();
    void InicializacionVersion();
    // Chooses year, month and version in the selectors, filling months and
    // versions on the way, and enables "Consultar" and "Editar"; false when
    // one of them is not listed.
    bool EligeVersion(int mes, int anno, int version);
    void RXDBLK_AnnoChange();
    void RXDBLK_MesChange();
    void RXDBLK_VersionChange();
    // A pick in a selector: nothing read for another key stays.
    void OlvidaVersionMostrada();
    void BB_ConsultarClick();
    void BB_EditarClick();
    void BB_ManualClick();
    void BB_Modif_TramosClick();
    void CE_TotalTramosNuevosClick();
    void RG_TipoRentabilidadClick();
    void BB_GrabarClick();
    void BB_DescargarClick();
    void BB_ImprimirClick();
    void BB_ActualizarClick();
    void SB_SalirClick();
    // After a save: the selectors read again, the version saved chosen and
    // shown as "Consultar" shows it; when it cannot be read back, the set
    // that was saved (`grabado`) stays on display, in "Consulta" all the same.
    void MuestraVersionGrabada(int mes, int anno, int version, const param_priv::TParamPriv& grabado);

    // Reads a version under the hourglass, the commands disabled; false
    // (after its message) when the screen kept what it showed.
    bool RecuperaDatos(int MES_RECU, int ANNO_RECU, int VERS_RECU);
    void MuestraResultados();
    void MuestraRentabilidad();
    void LimpiaDatos();
    // The set as the screen shows it: the arrays, the edits and the grid.
    param_priv::TParamPriv ConjuntoEnPantalla() const;
    // Writes the workbook: the plain one, or with the general data when
    // ReporteViene is "IMPRIMIR".
    void ReporteExcel();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    ui::TEdit* edit(const char* nombre);
    QWidget* createBusqueda();
    QWidget* createInformacion();
    QWidget* createComandos();
    QWidget* createRentabilidades();
    QWidget* createOtros();
    QWidget* createGastos();
    QWidget* createTributario();
    // The edit of a single value, by its control name.
    ui::TEdit* Edit(const std::string& control) const;
    // A read-only edit shows the window colour, so that it does not look
    // like one that takes keys; a writable one the edit colour.
    void SoloLectura(ui::TEdit* e);
    void Escribible(ui::TEdit* e);
    void NuevosTramosSoloLectura();
    void MuestraEnEdits(const param_priv::TParamPriv& set);
    void MuestraTasas();
    void MuestraTramos(int total);
    void EscribeRentabilidades(const param_priv::TRentabilidades& r);
    // The groups and the editable edits enabled and writable, or disabled
    // and read-only.
    void PermiteEdicion(bool editable);
    // The states of "Consulta" once a version is on display.
    void ModoConsulta();
    std::vector<QWidget*> Comandos() const;
    bool Selecciones(int& mes, int& anno, int& vers) const;
    void Informa(const std::string& texto);
    bool PreguntaSalir();

    param_priv::TRentabilidades RentabVi;
    bool saliendo_ = false;

    std::array<ui::TEdit*, 19> editables_{};
};

extern TF_SETUP_Param_Priv* F_SETUP_Param_Priv;
