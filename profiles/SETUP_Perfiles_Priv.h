// Private-annuity sales profiles: the premium brackets, the values of one
// profile, currency, calculation type and temporality per bracket (edited and
// saved as new versions), their initialisation to zero, the count of current
// rows, the duration bracket limit and the calculation lock as stored.
#pragma once

#include <string>
#include <vector>

#include "PantallaPerfiles.h"

namespace SETUP_Perfiles_Priv {

// The selectors' lists: entry k - 1 is item k of its selector.
extern std::vector<perfiles::TCodigo> Agrupacion_Perfiles;
extern std::vector<perfiles::TCodigo> Agrupacion_Monedas;
extern std::vector<perfiles::TCodigo> Agrupacion_Temporalidad;
extern int TotalPerfiles, TotalMonedas, TotalTemporalidad;
// The key of the last search; the save writes it.
extern std::string Perfil_Busca, Moneda_Busca, Temporalidad_Busca, Calculo_Busca;
extern int TotalFilas_Perfiles;
// The workbook "Cargar Perfiles" loads.
extern std::string Nombre_Archivo;

// The parameters of "Q_InsTirTvCom_Priv": the key (profile, currency,
// calculation type, temporality, bracket), the 25 values in the order
// PERDIDA .. COM4_MAX, GASTOPORCENT_MIN .. TIR_DURATION_2, and the row id.
void FilaPerfil(T_Param_Query_Cliente& Params1, const std::string& perfil, const std::string& moneda,
                const std::string& calculo, const std::string& temporalidad, const std::string& tramo,
                const std::vector<std::string>& valores, const std::string& fecha, int id);

}  // namespace SETUP_Perfiles_Priv

class TF_SETUP_Perfiles_Priv : public TPantallaPerfiles {
    Q_OBJECT

public:
    explicit TF_SETUP_Perfiles_Priv(QWidget* parent = nullptr);

    ui::TComboBox* RXDBLK_Perfil;
    ui::TComboBox* RXDBLK_Moneda;
    ui::TComboBox* C_TipoCalculo;
    ui::TComboBox* RX_Temporalidad;
    QPushButton* BB_GuardarPerfil;
    QGroupBox* GB_Duration;
    ui::TEdit* CE_LimiteDuration;
    QPushButton* BitBtn3;
    QPushButton* BitBtn2;
    ui::TRadioGroup* RG_Bloqueo;

    void FormShow() override;
    void MostrarTramos();
    void MuestraLimiteDuration();
    void BB_BuscarClick();
    // Shows the stored search key's values (the last search's, also after a save).
    void BuscarPefil();
    void BB_GuardarPerfilClick();
    void BB_InicializaClick();
    void BB_VerificaClick();
    void BB_ExcelClick() override;
    void BitBtn1Click() override;
    void BitBtn3Click();
    void BitBtn2Click();
    void BB_GuardarTramosClick();

protected:
    std::vector<std::string> ClaveElegida() const override;
    void OlvidaValores() override;
    void MuestraGuardado() override;

private:
    void MuestraBloqueo();
    // The 25 values of brackets 1 .. tramos, each cell read once (LeeValor
    // with its column's kind: a cell still showing what the search displayed
    // goes back as the server gave it).
    std::vector<std::vector<perfiles::TValorLeido>> LeeValores(int tramos) const;
    // The first check the values fail, as its warning; "" when none.
    std::string RevisaValores(const std::vector<std::vector<perfiles::TValorLeido>>& valores) const;
    // The bracket transaction; false when the server refused a step: nothing
    // was stored and the typed brackets stay, open for changes.
    bool GuardarTramos(int T, const std::vector<perfiles::TLimiteTramo>& limites);
    // Zero rows for every profile key and the brackets desde..hasta, in the
    // given key order; the progress line comes from `progreso`.
    void InsertaPerfilesEnCero(TTransaccion& t, const std::vector<std::vector<std::string>>& dimensiones,
                               const std::vector<int>& orden, const std::function<void(int, int)>& progreso);
    std::vector<QWidget*> Comandos() const override;

    int bloqueo_ = 0;
    // What the last search read, by bracket (0 = bracket 1) and value, as the
    // server answered it.
    std::vector<std::vector<std::string>> valoresLeidos_;
    // The value cells typed in since the last search.
    perfiles::TCeldas valoresTecleados_;
};

extern TF_SETUP_Perfiles_Priv* F_SETUP_Perfiles_Priv;
