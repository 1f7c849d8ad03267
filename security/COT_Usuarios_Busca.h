// The user list: searches the users of the whole suite by name, surname,
// login, both sales profiles and state; opens the user editor to create,
// edit or view a user; deletes a user logically (ending the user's
// commercial-hierarchy relations of both product lines); re-enables a user
// whom failed logins disabled; downloads the listed users to a workbook.
#pragma once

#include <string>
#include <vector>

#include "ui/Controls.h"
#include "ui/Forms.h"
#include "ui/Grid.h"

class QGroupBox;
class QLabel;
class QPushButton;
struct TResultadoTransaccion;

// What the list hands to the editor: the mode ("CREAR", "EDITAR" or
// "VISUALIZA") and the user (0 when creating).
extern std::string OrigenUsuario;
extern int ID_UsuarioEdita;

// A search that finds nobody says so, except while the list reloads after the editor.
extern bool SaleMensaje;
// The profile code of each item of the two profile selectors.
extern std::vector<std::string> ID_PerfilUsuario;
extern std::vector<std::string> ID_TipoUsuario_Privada;

// One listed user, parallel to grid rows 1, 2, ...
struct TResultadoUsuario {
    std::string Habilitado;  // "S" / "N"
    std::string Vigente;     // "S" / "N"
    std::string ID_Usuario;
};
extern std::vector<TResultadoUsuario> ResultadoUsuarios;

class TF_COT_Usuarios_Busca : public ui::TForm {
    Q_OBJECT

public:
    explicit TF_COT_Usuarios_Busca(QWidget* parent = nullptr);

    QLabel* Panel1;
    ui::TEdit* TE_Nombre;
    ui::TEdit* TE_Apellido;
    ui::TEdit* TE_Login;
    ui::TComboBox* RXDBLK_Perfil;
    ui::TComboBox* RXDBLK_PerfilPrivada;
    ui::TComboBox* CB_TipoUsuario;
    QPushButton* BB_Buscar;
    ui::TStringGrid* DBG_Usuarios;
    ui::TEdit* CE_NumUsuarios;
    QPushButton* BB_Agregar;
    QPushButton* BB_Editar;
    QPushButton* BB_Eliminar;
    QPushButton* BB_Habilita;
    QPushButton* BB_Descargar;
    QPushButton* SB_Salir;

    void FormShow() override;
    void BB_BuscarClick();
    void MuestraUsuarios();
    void DBG_UsuariosMouseUp();
    void BB_AgregarClick();
    void BB_EditarClick();
    void BB_EliminarClick();
    void BB_HabilitaClick();
    void BB_DescargarClick();
    void SB_SalirClick();

private:
    QGroupBox* createCriterios();
    QGroupBox* createUsuarios();
    // Creates the editor owned by this screen, shows it and frees it; then
    // the list reloads without saying that it found nobody.
    void AbreEditor();
    // Says how a change of the selected user ended: an error in `problemas`,
    // a refusal in the common failure text, a commit in `exito`. After an
    // error or a commit the row commands go off; a commit lists again.
    void TerminaCambio(const TResultadoTransaccion& resultado, const std::string& problemas,
                       const std::string& exito);
    // The listed user of the selected row; null when the row lists nobody.
    const TResultadoUsuario* Seleccionado() const;
    // Name, a blank and surname of the selected row.
    std::string NombreSeleccionado() const;
    void DeshabilitaComandosDeFila();
};

extern TF_COT_Usuarios_Busca* F_COT_Usuarios_Busca;
