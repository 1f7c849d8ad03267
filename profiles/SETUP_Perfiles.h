// Life-annuity sales profiles: the premium brackets (tab "Tramos de Prima"),
// the profile of one group, currency, benefit and rent type per bracket, the
// initialisation of every profile row to zero and the count of stored rows.
#pragma once

#include <QTabWidget>

#include <string>
#include <vector>

#include "PantallaPerfiles.h"

namespace SETUP_Perfiles {

// The selectors' lists: entry k is item k + 1 of its selector.
extern std::vector<perfiles::TCodigo> Agrupacion_Perfiles;
extern std::vector<perfiles::TCodigo> Agrupacion_Monedas;
extern std::vector<perfiles::TCodigo> Agrupacion_Prestaciones;
extern int TotalPerfiles, TotalMonedas, TotalPrestaciones;
// Brackets including the open last one; the count being edited and saved.
extern int TotalTramos, TramosGrabar;
// Groups x 2 rent types x currencies x benefits x brackets.
extern int TotalFilas_Perfiles;
// The workbook "Cargar Perfiles" loads.
extern std::string Nombre_Archivo;
// The grouping tab: rows of its grid, the row being edited, and what the
// group dialog gets and hands back (group code and name, profile name).
extern int TotalFilas, FilaPrestacionPerfil;
extern std::string NuevoID, PerfilEdita, DescGrupo;
// The searched profile's display texts, [value column 0..12][bracket 0..].
extern std::vector<std::vector<std::string>> DatosTIRTVCOM;
// The values of a profile row as "Q_InsTirTvCom" names them, in order.
constexpr int CantidadValores = 13;
extern const char* const ValoresPerfil[CantidadValores];

}  // namespace SETUP_Perfiles

class TF_SETUP_Perfiles : public TPantallaPerfiles {
    Q_OBJECT

public:
    explicit TF_SETUP_Perfiles(QWidget* parent = nullptr);

    QTabWidget* PC;
    QWidget* TS2;
    QWidget* TabSheet1;
    ui::TComboBox* RXDBLK_Perfil;
    ui::TComboBox* RXDBLK_Moneda;
    ui::TComboBox* RXDBLK_TipoJubi;
    ui::TComboBox* C_TipoRenta;
    QGroupBox* GroupBox2;
    ui::TStringGrid* SG_Prestaciones;
    QPushButton* BB_Editar;
    QPushButton* BB_Grabar;
    QGroupBox* GroupBox3;
    ui::TComboBox* RXDBLK_Agrupacion;
    ui::TEdit* TE_NuevoNombre;
    QPushButton* BitBtn2;

    void FormShow() override;
    void MostrarAgrupacionPerfiles();
    void MostrarTramos();
    void LimpiarGrilla();
    void BB_BuscarClick();
    void BB_tramosClick() { TPantallaPerfiles::BB_tramosClick(); }
    void BB_GuardarTramosClick();
    void BB_InicializaClick();
    void BB_VerificaClick();
    void BB_ExcelClick() override;
    void BitBtn1Click() override;
    // The grouping tab.
    void MuestraAgrupacion();
    void BB_EditarClick();
    void BB_GrabarClick();
    void BitBtn2Click();

    // Retires every profile row and writes zero rows for every combination
    // with `tramos` brackets; stops at the first refused insert.
    void InicializaPerfiles(TTransaccion& t, int tramos);

protected:
    std::vector<std::string> ClaveElegida() const override;
    void MuestraGuardado() override;

private:
    QWidget* CreaAgrupacion();
    // The bracket save; false when it was refused (a count or a limit the
    // checks refuse, or a step the server refuses): nothing was stored and
    // the typed brackets stay, open for changes.
    bool GuardarTramos();
    void CalculaTotalFilas();
};

extern TF_SETUP_Perfiles* F_SETUP_Perfiles;
