// The plan editor and its unit state: the plan record and the six lists of
// options the version being edited offers, which outlive one opening of the
// editor and its dialogs.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <array>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "COT_Utiles.h"
#include "PlanFila.h"
#include "TiposOpcion.h"
#include "ui/Controls.h"
#include "ui/Forms.h"
#include "ui/Grid.h"

namespace Setup_Plan {
extern TFilaPlan PLAN;
// The plan's options by type, in TiposOpcion() order; entry r shows in grid row r.
extern std::array<std::vector<opciones_priv::TOpcion>, opciones_priv::CantidadTipos> OpcionesPlan;
// The type the add dialog adds ("PG", ...).
extern std::string Tipo_a_Agregar;
// The list of one type ("PG", ...).
std::vector<opciones_priv::TOpcion>& ListaDelTipo(const std::string& tipo);

// The editor's writes, each one transaction; the version is the list's
// NUMERO_PLAN / NUMERO_VERSION.
// Stores PLAN and its options as the plan's new current version with an
// open log row: a new plan (`nuevo`) first takes the next plan number; an
// edited version (`edita`) first closes the plan's open log rows.
// NUMERO_PLAN and NUMERO_VERSION keep the numbers taken.
TResultadoTransaccion GrabaVersion(bool nuevo, bool edita);
// Makes the version the plan's current one, with a new open log row.
TResultadoTransaccion HabilitaVersion();
// Leaves the plan without a current version and closes its log.
TResultadoTransaccion DeshabilitaPlan();
}  // namespace Setup_Plan

// The plan editor: one version of a plan, or a new plan, shown from PLAN and
// the option lists; a viewed version opens locked until "Editar".

class TF_Setup_Plan : public ui::TForm {
    Q_OBJECT

public:
    explicit TF_Setup_Plan(QWidget* parent = nullptr);

    QLabel* Panel1;
    ui::TEdit *TE_NombrePlan, *TE_Codigo, *TE_Estado, *TE_Descripcion;
    ui::TCheckBox *CH_Vitalicia, *CH_Temporal, *Pago_Mensual, *Pago_Bi, *PAgo_Tri, *Pago_sem, *Pago_Anual;
    ui::TCheckBox *MON_VAC, *MON_NOMI, *Mon_Dol, *CH_UN, *CH_Comercial, *CH_Jefes_Comercial;
    ui::TRadioGroup *R_Fallecimiento, *R_Sobrev, *R_Benef, *RG_FALLEC_SUPERV;
    ui::TEdit *CE_MIn_Fallec, *CE_Max_Fallec, *CE_MIn_Sobrev, *CE_Max_Sobrev;
    QTabWidget* PC;
    ui::TRadioGroup *R_Garantizado, *R_Doble, *R_Diferido, *R_Gratificacion;
    ui::TRadioGroup *RG_TablaFumador, *RG_Temp_GS, *RG_Coti_Automatica;
    ui::TEdit *Min_Diferido, *Max_Diferido, *Edad_Permanencia, *Capital_Permanencia;
    ui::TCheckBox *CH_100, *CH_USD, *CH_Gar_Idem_Temp, *CH_Primas_Idem;
    QTabWidget *PC_Suscripcion, *PC_Capital;  // sheets "  Dolares  " and "  Soles  "
    ui::TRadioGroup *R_Devolucion, *RG_MonDevolucion, *RG_PeriodoDevolucion, *RG_Dev_Ingreso;
    QGroupBox* GB_MonedasDev;
    ui::TCheckBox *CH_Dev_VAC, *CH_Dev_PEN, *CH_Dev_USD;
    ui::TEdit *CE_Dev_min, *CE_Dev_max, *CE_PLazoDev_Min, *CE_PLazoDev_Max;
    ui::TRadioGroup *R_GS, *RG_MonGS, *RG_GS_Ingreso;
    ui::TCheckBox *CH_GS_VAC, *CH_GS_PEN, *CH_GS_USD;
    ui::TEdit *CE_GS_VAC_Min, *CE_GS_VAC_Max, *CE_GS_PEN_Min, *CE_GS_PEN_Max, *CE_GS_USD_Min, *CE_GS_USD_Max;
    QPushButton *BB_Grabar, *BB_LOG, *BB_deshabilita, *BB_Habilita, *BB_Editar, *SB_Salir;

    // The option list of a type ("PG", ...): its grid, caption and buttons.
    struct TListaOpciones {
        const opciones_priv::TTipoOpcion* Tipo = nullptr;
        QLabel* Titulo = nullptr;
        ui::TStringGrid* Grilla = nullptr;
        QPushButton* Agregar = nullptr;
        QPushButton* Eliminar = nullptr;
    };
    const TListaOpciones& Lista(const std::string& tipo) const;
    // A cell of the limit tables by name ("LimEdad1", "LimUSD_2_1", and the
    // derived "SUS_USD_Desde2", "SUS_SOL_Rango1", "CR_USD_Rango4", ...).
    ui::TEdit* Celda(const std::string& nombre) const;

    bool EstaMostrando = false;
    bool Edita = false;

    void FormShow() override;
    // False when the version could not be read (the warning was shown).
    bool RecuperaPlan();
    void MuestraOpcionesdelPlan();
    void CurrencyEdit1Change();
    void BB_EditarClick();
    void BB_GrabarClick();
    void BB_HabilitaClick();
    void BB_deshabilitaClick();
    void BB_LOGClick();
    void AgregaOpcion(const std::string& tipo);   // the add family
    void EliminaOpcion(const std::string& tipo);  // the remove family
    void SB_SalirClick();

private:
    QWidget* creaCabecera();
    QWidget* creaCoberturaPrincipal();
    QWidget* creaCapitales();
    QWidget* creaAdicionales();
    QWidget* creaPaginaLista(const char* tipo, ui::TRadioGroup* eleccion, const char* titulo);
    QWidget* creaOtros();
    QWidget* creaDevolucion();
    QWidget* creaSepelio();
    QWidget* creaHojas(bool capital);
    QWidget* creaHoja(bool capital, bool dolares);
    QWidget* creaComandos();
    ui::TEdit* numero(const std::string& nombre, bool entero, QWidget* padre, bool entrada = true);
    // Shows a record value in a number edit, unless the edit holds a text its
    // kind refuses: that stays for the save to name.
    void muestraNumero(ui::TEdit* edit, double valor);
    QLabel* rotulo(const char* texto, QWidget* padre);
    TListaOpciones& lista(const std::string& tipo);
    void conectaReglas();
    void reglaCasilla(ui::TCheckBox* casilla, std::string TFilaPlan::*campo);
    void reglaEleccion(ui::TRadioGroup* grupo, int TFilaPlan::*campo);
    void ceroYDeshabilita(bool sinCobertura, std::initializer_list<ui::TEdit*> edits, std::initializer_list<QLabel*> rotulos);
    void aplicaReglasDeMuestra();
    void celdaCambia(const std::string& nombre);
    void bloquea(bool bloqueado = true);
    void celdasEditables(bool editables);
    void tomaDePantalla(const std::map<std::string, double>& valores);
    void leeMontosGS();
    void tomaCeldas(const std::map<std::string, double>& valores);
    void CambiaVigencia(const std::string& accion, QPushButton* comando, TResultadoTransaccion (*escribe)(),
                        const std::string& exito, const std::string& estado);

    std::map<std::string, ui::TEdit*> celdas_;
    std::map<std::string, TListaOpciones> listas_;
    QGroupBox *GB_Disponible, *GB_Pension, *GB_Pago, *GB_Monedas, *GB_Fallec, *GB_Sobrev, *GB_Benef;
    QGroupBox* GB_MonedasGS;
    QLabel *LB_MinDiferido, *LB_MaxDiferido, *LB_MinFallec, *LB_MaxFallec, *LB_MinSobrev, *LB_MaxSobrev;
    bool cargaFallida_ = false;
};

extern TF_Setup_Plan* F_Setup_Plan;
