// The user editor, opened by the user list in the mode it hands over
// (OrigenUsuario): "CREAR" creates a user, "EDITAR" edits a current one,
// "VISUALIZA" shows a deleted one. It keeps the user's identity, branch,
// locality, both sales profiles, the access profile of each module and the
// folder of the user's "Meler" files; generates the initial or a new
// password, stored only when the user is saved; writes the user's history
// with every save, and downloads that history to a workbook.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "COT_Rutinas.h"
#include "ui/Controls.h"
#include "ui/Forms.h"

class QGroupBox;
class QLabel;
class QPushButton;
class T_ComboBox_line;

// The user's sales-profile codes as loaded (empty when creating).
extern std::string PefilRRVV_Orig;
extern std::string PerfilPriv_Orig;
// A password was generated since the form was shown.
extern bool GeneroPass;
// The code or id of each item of the selectors, in item order. Each access
// list starts with "0", the item "Sin Acceso".
extern std::vector<std::string> ID_PerfilRRVV, ID_PerfilPrivada, ID_Sucursal, ID_Localidad;
extern std::vector<std::string> ID_RRVV, ID_Privada, ID_Polizas, ID_Pensiones, ID_SETUP, ID_Reservas;

class TF_COT_Usuarios_BuscaCrear : public ui::TForm {
    Q_OBJECT

public:
    explicit TF_COT_Usuarios_BuscaCrear(QWidget* parent = nullptr);

    QLabel* Panel1;
    QGroupBox* Gb1;
    ui::TEdit* TE_Nombre;
    ui::TEdit* TE_Apellido;
    ui::TEdit* TE_Login;
    ui::TEdit* TE_DNI;
    ui::TEdit* TE_CodigoTrabajador;
    ui::TEdit* TE_Mail;
    ui::TComboBox* RXDBLK_Sucursal;
    ui::TComboBox* RXDBLK_Perfil;
    ui::TComboBox* RXDBLK_PerfilPrivada;
    ui::TComboBox* Rx_Localidad;
    ui::TComboBox* RX_Acc_CotizadorRRVV;
    ui::TComboBox* RX_Acc_CotizadorPrivada;
    ui::TComboBox* RX_Acc_Polizas;
    ui::TComboBox* RX_Acc_Pensiones;
    ui::TComboBox* RX_Acc_Setup;
    ui::TComboBox* RX_Acc_Reservas;
    ui::TEdit* TE_Directorio;
    QPushButton* BB_Directorio;
    QLabel* Label14;
    ui::TEdit* TE_Estado;
    ui::TEdit* TE_PASS;
    QPushButton* BitBtn1;
    ui::TEdit* TE_UsuarioCrea;
    ui::TEdit* TE_FECHACREA;
    ui::TEdit* TE_UsuarioElimina;
    ui::TEdit* TE_FECHAElimina;
    QPushButton* BB_Agregar;
    QPushButton* BB_Descargar;
    QPushButton* SB_Salir;

    void FormShow() override;
    void FormClose() override;
    void RXDBLK_PerfilKeyPress(QWidget* Sender, char16_t& Key);
    void BitBtn1Click();
    void BB_DirectorioClick();
    void BB_AgregarClick();
    void BB_DescargarClick();
    void SB_SalirClick();

private:
    QGroupBox* createIdentidad();
    QGroupBox* createPermisos();
    QGroupBox* createPassword();
    QGroupBox* createInformacion(const char* caption, std::initializer_list<TCampo> campos);
    void CargaListas();
    void MuestraUsuario(const T_ComboBox_line& usuario);
    // The save's one transaction; shows its failure message and answers
    // whether it committed.
    bool GrabaUsuario(bool cambiaRRVV, bool cambiaPriv);

    std::string LoginOrig_;  // the login as loaded, to check a changed one
};

extern TF_COT_Usuarios_BuscaCrear* F_COT_Usuarios_BuscaCrear;
