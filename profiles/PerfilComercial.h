// What the commercial-hierarchy screens of both product lines share: the
// screen (a manager's supervisors, a supervisor's agents, ending an
// association, the download of every pair) and the two association dialogs
// (manager-supervisor, supervisor-agent). Each line describes what differs
// in a TLineaComercial.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <string>
#include <vector>

#include "PantallaPerfiles.h"
#include "ui/Controls.h"
#include "ui/Forms.h"
#include "ui/Grid.h"

namespace comercial {

// The users a line offers, by role: entry k is item k of the selector filled
// from the same answer (user id, name).
struct TListas {
    std::vector<perfiles::TCodigo>* Gerentes;
    std::vector<perfiles::TCodigo>* Supervisores;
    std::vector<perfiles::TCodigo>* Agentes;
    int* TotalGerentes;
    int* TotalSupervisores;
    int* TotalAgentes;
};

struct TLineaComercial {
    const char* Banner;
    const char* CaptionGerente;
    const char* CodGeren;
    const char* CodSuper;
    const char* CodAgen;
    const char* SelSuper;
    const char* SelAgen;
    const char* ExisteRel;
    const char* InsRelac;
    const char* ModRelac;
    const char* Relaciones;
    const char* NombreDescarga;
    const char* TituloDescarga;
    // Life: a boss without associations clears the selector. Private: the
    // selector keeps the pick and the message shows only while the flag is
    // true (it is false for the reload after an end).
    bool LimpiaSelector;
    bool* MuestraMensaje;
    TListas Listas;
};

// Loads a user list into its entries and selector; nothing picked.
void CargaUsuarios(const std::string& consulta, std::vector<perfiles::TCodigo>& lista, int& total,
                   ui::TComboBox* selector);

}  // namespace comercial

// The screen both lines are built on.
class TPantallaPerfilComercial : public ui::TForm {
    Q_OBJECT

public:
    QLabel* Panel1;
    QGroupBox* GB1;
    ui::TComboBox* RXDBLK_Geren;
    ui::TStringGrid* DBG1;
    QPushButton* BB_AgregarSuper;
    QPushButton* BB_BorrarSuper;
    QGroupBox* GB2;
    ui::TComboBox* RXDBLK_Superv;
    ui::TStringGrid* DBG2;
    QPushButton* BB_AgregarAgen;
    QPushButton* BB_BorrarAgen;
    QPushButton* BB_Descargar;
    QPushButton* SB_Salir;

    void FormCreate() override;
    void FormShow() override;
    void RXDBLK_GerenClick();
    void RXDBLK_SupervClick();
    void BB_BorrarSuperClick();
    void BB_BorrarAgenClick();
    virtual void BB_AgregarSuperClick() = 0;
    virtual void BB_AgregarAgenClick() = 0;
    void BB_DescargarClick();
    void SB_SalirClick();

protected:
    TPantallaPerfilComercial(QWidget* parent, const comercial::TLineaComercial& linea);

    const comercial::TLineaComercial& linea_;

private:
    // Shows the current associations of the boss picked in `selector`.
    void MuestraAsociados(ui::TComboBox* selector, const std::vector<perfiles::TCodigo>& jefes,
                          ui::TStringGrid* grid, const char* consulta, const char* sinAsociados,
                          QPushButton* asociar);
    // Ends the association of the grid's selected row and reloads the grid.
    void TerminaAsociacion(ui::TStringGrid* grid, QPushButton* borrar, void (TPantallaPerfilComercial::*recarga)());
};

// One association dialog: a boss and a subordinate picked from the line's
// lists, the subordinate's existing boss checked, the pair written.
class TDialogoAsociacion : public ui::TForm {
    Q_OBJECT

public:
    QLabel* Panel1;
    QGroupBox* GB1;
    QPushButton* BB_Agregar;
    QPushButton* SB_Salir;

    void BB_AgregarClick();
    void SB_SalirClick();

protected:
    // `jefe`/`subalterno`: the selectors; `exito` "" says nothing on success.
    TDialogoAsociacion(QWidget* parent, const comercial::TLineaComercial& linea, const char* grupo,
                       ui::TComboBox*& jefe, const char* nombreJefe, const char* tituloJefe,
                       ui::TComboBox*& subalterno, const char* nombreSub, const char* tituloSub,
                       const char* yaAsociado, const char* exito);
    virtual const std::vector<perfiles::TCodigo>& Jefes() const = 0;
    virtual const std::vector<perfiles::TCodigo>& Subalternos() const = 0;

    const comercial::TLineaComercial& linea_;

private:
    ui::TComboBox* jefe_;
    ui::TComboBox* subalterno_;
    std::string yaAsociado_;
    std::string exito_;
};

// Manager-supervisor: both lists are the screen's.
class TDialogoGerenteSuper : public TDialogoAsociacion {
    Q_OBJECT

public:
    ui::TComboBox* RXDBLK_Geren;
    ui::TComboBox* RXDBLK_Superv;
    void FormShow() override;

protected:
    TDialogoGerenteSuper(QWidget* parent, const comercial::TLineaComercial& linea);
    const std::vector<perfiles::TCodigo>& Jefes() const override { return *linea_.Listas.Gerentes; }
    const std::vector<perfiles::TCodigo>& Subalternos() const override { return *linea_.Listas.Supervisores; }
};

// Supervisor-agent: the agents load on every show.
class TDialogoSuperAgente : public TDialogoAsociacion {
    Q_OBJECT

public:
    ui::TComboBox* RXDBLK_Superv;
    ui::TComboBox* RXDBLK_Agente;
    void FormShow() override;

protected:
    TDialogoSuperAgente(QWidget* parent, const comercial::TLineaComercial& linea);
    const std::vector<perfiles::TCodigo>& Jefes() const override { return *linea_.Listas.Supervisores; }
    const std::vector<perfiles::TCodigo>& Subalternos() const override { return *linea_.Listas.Agentes; }
};
