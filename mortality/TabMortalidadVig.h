// The editor of a mortality-table group of one product line: shows the
// group with its twelve tables, one selector per slot; "Editar" unlocks it
// and "Grabar" saves the name and the tables as a new group, which becomes
// the line's only current group. One implementation for the three lines.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <array>
#include <string>
#include <vector>

#include "LineaMortalidad.h"
#include "ui/Controls.h"
#include "ui/Forms.h"

class TF_TabMortalidadVig : public ui::TForm {
    Q_OBJECT

public:
    QLabel* Panel1;
    QGroupBox* GroupBox3;
    QLabel* Label1;
    ui::TEdit* TE_NombreGrupoTablas;
    QLabel* Label2;
    ui::TEdit* TE_ESTADO;
    QLabel* Label3;
    ui::TEdit* TE_Usuario;
    QLabel* Label4;
    ui::TEdit* TE_Fecha;
    QGroupBox* GroupBox2;  // selectors 1 to 6
    QGroupBox* GroupBox1;  // selectors 7 to 12
    std::array<ui::TComboBox*, 12> DBLK_Tabla;  // DBLK_Tabla1 .. DBLK_Tabla12
    QPushButton* BB_Editar;
    QPushButton* BB_Grabar;
    QPushButton* SB_Salir;

    // The table id of each item of each selector ([k - 1][item]).
    std::array<std::vector<int>, 12> ID_TABLAS;
    int Id_Max = 0;

    void FormCreate() override;
    void FormShow() override;
    void BB_EditarClick();
    void BB_GrabarClick();
    void SB_SalirClick();

    const TLineaMortalidad& linea() const { return linea_; }

protected:
    // `idGrupoVer`: the group to show, handed over by the line's groups screen.
    TF_TabMortalidadVig(const TLineaMortalidad& linea, const int& idGrupoVer, QWidget* parent);

private:
    QGroupBox* createGrupo();
    QGroupBox* createSelectores(const char* nombre, const std::string& titulo, int primero);
    // Shows group `idGrupo`'s name, state, creator and stamp; answers the
    // table id of each slot ([k - 1]).
    std::array<int, 12> LeeGrupo(int idGrupo);
    // Fills each selector with every table of its code.
    void LlenaSelectores();
    // Picks each slot's table, or none when its selector does not offer it.
    void EligeTablas(const std::array<int, 12>& elegidas);
    void ModoVista();
    void ModoEdicion();
    // The save after the checks: name check, new id, transaction, view mode.
    void GrabaGrupo();

    const TLineaMortalidad& linea_;
    const int& ID_GRUPO_VER;
};
