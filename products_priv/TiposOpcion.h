// The six types of private-annuity option, described once: their codes and
// texts, the controls of their tab on the option screen, their messages,
// their catalogue query and where "Q_OpcionesValidas" puts their label.
// The option screen, the plan editor and its add dialog all use it.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace opciones_priv {

struct TTipoOpcion {
    const char* Codigo;            // "PG"
    const char* TextoSelector;     // item of the type selector: "Periodo Garantizado"
    const char* Pestana;           // tab caption: "Garan."
    const char* TituloCatalogo;    // "Periodos Garantizados"
    const char* TituloValidas;     // "Periodos Garantizados Validos"
    const char* ConsultaCatalogo;  // "Q_Cod_Garant_Opc"
    int ColumnaCatalogo;           // label column of the catalogue answer
    int ColumnaValidas;            // label column of "Q_OpcionesValidas"
    const char* Selector;          // control names of the tab: "RX_Garantizado"
    const char* Grilla;            // "SG_Garantizado"
    const char* Agregar;           // "BB_Agregar_1"
    const char* Eliminar;          // "BB_Eliminar_1"
    const char* SinSeleccion;      // "Debe seleccionar un periodo garantizado."
    const char* NombreEnPlan;      // the type's name in the plan's add dialog: "Periodo Garantizado"
    int ColumnaOpcPlan;            // label column of "Q_Opc_Plan"
};

// In the type selector's order: PG, TP, DB, AJ, DV, GS.
constexpr int CantidadTipos = 6;
const std::array<TTipoOpcion, CantidadTipos>& TiposOpcion();

// The tabs' order, which is also the order of loading, redrawing and saving
// (PG, DB, TP, AJ, DV, GS), as indexes of TiposOpcion().
const std::array<int, CantidadTipos>& OrdenPestanas();

// The index in TiposOpcion() of a type code; -1 for any other text.
int IndiceTipo(const std::string& codigo);

// An option: its code and its label.
struct TOpcion {
    std::string Codigo;
    std::string Etiqueta;
};

// The catalogue of one type, as its query answers it (every row).
std::vector<TOpcion> LeeCatalogo(const TTipoOpcion& tipo);

// The current valid-option set, one list per type in TiposOpcion() order;
// rows of any other type are left out.
std::array<std::vector<TOpcion>, CantidadTipos> LeeOpcionesValidas();

}  // namespace opciones_priv
