// The groups of twelve mortality tables of one product line: the list with
// each group's state, making a group current ("Asignar"), the editor of a
// group ("Ver") and the history of assignments ("Historico"). One
// implementation for the three lines.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <string>
#include <vector>

#include "LineaMortalidad.h"
#include "ui/Forms.h"
#include "ui/Grid.h"

// A listed group: its name, state text, id and current flag, as the list answers them.
struct TDatoGrupo {
    std::string Nombre;
    std::string Estado;
    std::string Id;
    std::string Vigente;
};

class TF_GrupoTablas : public ui::TForm {
    Q_OBJECT

public:
    QLabel* Panel1;
    QGroupBox* GroupBox1;
    ui::TStringGrid* DBG_Grupos;
    QPushButton* BB_Asignar;
    QPushButton* BB_Vigentes;
    QPushButton* BB_Historico;
    QPushButton* SB_Salir;

    // The listed groups; entry n - 1 is grid row n.
    std::vector<TDatoGrupo> Grupos;
    int Total_Grupos = 0;

    void FormCreate() override;
    void FormShow() override;
    void Ver_GrupoTablas();
    void DBG_GruposMouseUp();
    void BB_VigentesClick();
    void BB_AsignarClick();
    void BB_HistoricoClick();
    void SB_SalirClick();

    const TLineaMortalidad& linea() const { return linea_; }

protected:
    // `idGrupoVer` is the line's hand-over to its editor: the group "Ver" shows.
    TF_GrupoTablas(const TLineaMortalidad& linea, int& idGrupoVer, QWidget* parent);

    // The editor and the history screen of the same line.
    virtual void AbreEditor() = 0;
    virtual void AbreHistorico() = 0;

private:
    // The group of the selected row; nullptr when the row holds none.
    const TDatoGrupo* GrupoElegido() const;

    const TLineaMortalidad& linea_;
    int& ID_GRUPO_VER;
};
