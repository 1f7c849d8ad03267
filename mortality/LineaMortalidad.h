// What differs between the life-annuity, private-annuity and reserve
// versions of the mortality-table screens: captions, selector texts, label
// texts, the listing's title and header, whether a created table is also
// written as the company table of its kind, and every statement name.
#pragma once

#include <array>
#include <string>
#include <vector>

// A line of the listing's header: its caption (printed before the value with
// a colon; empty: the value alone) and the field of the header data set that
// gives its value.
struct TCabeceraListado {
    std::string caption;
    std::string field;
};

// One table slot of a group: the field it fills when saved, the table code
// its selector offers, and the detail answer's column that holds it.
struct TSlotGrupo {
    std::string campo;
    int tipoTabla;
    int columna;
};

struct TLineaMortalidad {
    std::string titulo;          // the browse screen's title panel
    std::string tituloCrear;     // the creation screen's title panel
    std::array<std::string, 2> tipos;   // the type selector's entries after its blank one
    std::array<std::string, 6> clases;  // the kind selector's entries after its blank one
    bool tipoVisible = true;     // false: the type selector is hidden and fixed to its first type
    std::string annoBaseBusca;   // "Año Base :" and its blanks before the year, after a search
    std::string annoBaseListado; // the same after loading the listing
    std::string tituloListado;
    std::vector<TCabeceraListado> cabeceraListado;
    bool listadoAnnoSolo = false; // the listing's "ANOBASE" is the year alone, not the label's text
    bool tablaDoble = false;     // a created table of kind t is also written as code t + 6, same id

    std::string nombreTablas;    // "Q_NombreTablas"
    std::string tablaMortalidad; // "Q_TablaMortalidad"
    std::string nombreExiste;    // "Q_Nombretabla_existe"
    std::string insTabla;        // "Q_Ins_Tabla"
    std::array<std::string, 12> maxId;   // maximum-id query of codes 1 to 12 ([code - 1])
    std::array<std::string, 12> insFila; // row insert of codes 1 to 12

    // Groups of twelve tables.
    std::string tituloGrupos;         // the groups screen's title panel
    std::array<std::string, 2> cajasGrupo;  // captions of the editor's upper and lower box of selectors
    std::array<TSlotGrupo, 12> slotsGrupo;      // selectors DBLK_Tabla1 .. DBLK_Tabla12 ([k - 1])
    std::string grupoTablas;          // "Q_GrupoTablas": the list
    std::string noVigGrupo;           // "Q_NoVig_GrupoTablas": retire the current group
    std::string vigGrupo;             // "Q_Vig_GrupoTablas": make one group current
    std::string insGrupoDetalle;      // "Q_Ins_GrupoDetalle": an assignment record
    std::string detalleGrupos;        // "Q_detalle": the assignment history
    std::string tablasGrupo;          // "Q_Tablas": one group and its slots
    std::string nombreTablasDet;      // "Q_NombreTablas_Det": the tables a slot offers
    std::string nombreGrupoExiste;    // "Q_Nombregrupotabla_existe"
    std::string maxGrupo;             // "Q_Max_Grupo"
    std::string insGrupo;             // "Q_Ins_GrupoTablas"
};

// The eighteen fields of a group in the order they are saved: ID_GRUPO,
// NOMBRE, the twelve slots AF_H .. INV_M_CIA, RP, VIGENTE, ID_USUARIO_ING, FECHA_ING.
extern const std::array<std::string, 12> kCamposSlot;

const TLineaMortalidad& LineaMortalidadRRVV();
const TLineaMortalidad& LineaMortalidadPriv();
const TLineaMortalidad& LineaMortalidadRES();

// The table code of a type (1 official, 2 company; 0 none) and a kind (1 to
// 6; 0 none): kind + 6 x (type - 1), and 0 when no kind is chosen. A blank
// type with a kind gives kind - 6, which names no table.
int CodigoTabla(int tipo, int clase);
