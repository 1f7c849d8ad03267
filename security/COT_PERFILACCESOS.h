// The access-profile list ("Matrices de Acceso"): the current profiles of one
// module or of all, create and edit through the profile editor, and retire a
// profile that no user has.
#pragma once

#include <string>
#include <vector>

#include <QLabel>
#include <QPushButton>

#include "ui/Controls.h"
#include "ui/Forms.h"
#include "ui/Grid.h"

class QGroupBox;

// What the list hands to the editor. Qualified by the unit's name, so the
// module of the profile being edited never mixes with this client's own
// module code (Mod_Principal's `Modulo`, always "SET").
namespace COT_PERFILACCESOS {

// The editor's mode: "Crea" or "Edita".
extern std::string Desde;
// The module code of the profile to create or edit; a search leaves its filter here.
extern std::string Modulo;
// The profile to edit; 0 when creating (the editor puts the new id here).
extern int ID_ACCES;

// A listed profile: its id and module code. Entry i is shown on grid row i + 1.
struct TPerfilListado {
    std::string id;
    std::string modulo;
};
extern std::vector<TPerfilListado> ID;

}  // namespace COT_PERFILACCESOS

class TF_COT_PERFILACCESOS : public ui::TForm {
    Q_OBJECT

public:
    explicit TF_COT_PERFILACCESOS(QWidget* parent = nullptr);

    QLabel* Panel1;
    QLabel* Label1;
    ui::TComboBox* CB_Modulo;
    QGroupBox* GroupBox1;
    ui::TStringGrid* DGB_PerfilAccesos;
    QGroupBox* GroupBox2;
    QLabel* Label2;
    ui::TComboBox* CB_ModuloCrea;
    QPushButton* BB_Crear;
    QPushButton* BB_Editar;
    QPushButton* BB_Eliminar;
    QPushButton* SB_Salir;

    void FormShow() override;
    void CB_ModuloChange();
    void Busca();
    void DGB_PerfilAccesosMouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void BB_CrearClick();
    void BB_EditarClick();
    void BB_EliminarClick();
    void SB_SalirClick();

private:
    QGroupBox* createListado();
    QGroupBox* createCrear();
    // The listed profile of the selected row; false when the row holds none.
    bool PerfilSeleccionado(int& id, std::string& modulo, std::string& nombre) const;
    void AbreEditor();
    // How retiring a profile ended.
    enum class TRetiro { EnUso, Error, Falla, Exito };
    // The in-use check, then the transaction that retires the current version.
    TRetiro RetiraPerfil(int id);
    // Q_Verif_Accesos_Elim: the number of users holding the profile.
    int UsuariosConPerfil(int id);
    void DeshabilitaComandosFila();
};

extern TF_COT_PERFILACCESOS* F_COT_PERFILACCESOS;
