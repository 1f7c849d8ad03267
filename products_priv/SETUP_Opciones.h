// The private-annuity option catalogue: one tab per option type with its
// catalogue selector and its valid options, the save of the valid-option set
// as a new group, and the creation of a new catalogue option.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <array>
#include <string>
#include <vector>

#include "TiposOpcion.h"

#include "ui/Controls.h"
#include "ui/Forms.h"
#include "ui/Grid.h"

struct TLecturaNumero;

class TF_SETUP_Opciones : public ui::TForm {
    Q_OBJECT

public:
    explicit TF_SETUP_Opciones(QWidget* parent = nullptr);

    // One tab: the type's catalogue in its selector, its valid options in its grid.
    struct TPestana {
        const opciones_priv::TTipoOpcion* Tipo = nullptr;
        ui::TComboBox* Selector = nullptr;
        ui::TStringGrid* Grilla = nullptr;
        QPushButton* Agregar = nullptr;
        QPushButton* Eliminar = nullptr;
        std::vector<opciones_priv::TOpcion> Catalogo;  // entry i is selector item i
        std::vector<opciones_priv::TOpcion> Validas;   // entry k shows in grid row k
    };

    QLabel* Panel1;
    QGroupBox* GB_Validas;
    QTabWidget* PC;
    std::array<TPestana, opciones_priv::CantidadTipos> Pestanas;  // in TiposOpcion() order
    QPushButton* BB_Grabar;
    QLabel* Mensaje_Grabar;
    QGroupBox* GB_Agregar;
    ui::TComboBox* CB_OpcionAgrega;
    QGroupBox* GB_1;
    QLabel* LB_Nombre;
    ui::TEdit* CE_OpcionNueva;
    QGroupBox* GB_2;
    ui::TEdit* CE_Devolucion;
    QGroupBox* GB_3;
    ui::TComboBox* CB_Moneda;
    ui::TEdit* CE_Monto_GS;
    ui::TEdit* CE_Ajuste_GS;
    QPushButton* BitBtn1;
    QPushButton* SB_Salir;

    // The tab of a type code ("PG", ...).
    TPestana& Pestana(const std::string& codigo);

    void FormShow() override;
    void CargaCatalogos();
    void OpcionesValidas();
    void MuestraOpciones();
    bool Opcion_Esta_en_Plan(const std::string& ID_CODPLAN);
    void Cambia_para_Agregar();
    // The add and remove families: one handler per tab, by type.
    void AgregaOpcion(TPestana& pestana);
    void EliminaOpcion(TPestana& pestana);
    void BB_GrabarClick();
    void BitBtn1Click();
    void SB_SalirClick();

private:
    QWidget* createPestana(TPestana& pestana);
    QGroupBox* createValidas();
    QGroupBox* createAgregar();
    // Loads the six catalogues and the valid-option set; false when a load failed.
    bool Recarga();
    void GrabaOpcionesValidas();
    void CreaOpcion();
    void DeclaraPeriodoOTasa(bool tasa);
    std::string RechazoLectura(const std::string& tipo, const ui::TEdit* campo, const TLecturaNumero& lectura) const;
};

extern TF_SETUP_Opciones* F_SETUP_Opciones;
